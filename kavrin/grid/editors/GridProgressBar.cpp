/*
 * A progress bar whose value can be changed in place, through spin buttons or a dial drawn by the
 * style and not by child widgets. Buttons, keys and the wheel go through stepBy, which bounds the
 * new value before setValue; the dial turns a point straight into a value. Holding a button runs
 * two timers in turn: spin_updateState takes the first step and starts the threshold timer,
 * timerEvent replaces it with the repeating one, and spin_reset ends the hold. Mouse, keyboard and
 * timers share buttonState in the private object.
 */
#include "kavrin/grid/editors/GridProgressBar.h"

#include "kavrin/base/ColorHelpers.h"

#include "kavrin/grid/editors/GridProgressBar_p.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QStyleHints>
#include <QStyleOptionProgressBar>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QStylePainter>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kavrin {

namespace {

constexpr double Pi = std::numbers::pi;
// Below this an accelerating auto-repeat stops getting faster.
constexpr int MinimumRepeatPeriod = 10;

bool isLeftButtonAlone(const QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
}

} // namespace

GridProgressBarPrivate::GridProgressBarPrivate(GridProgressBar *owner)
    : m_owner(owner)
{
}

void GridProgressBarPrivate::readSpinIntervals()
{
    QStyleOptionSpinBox option;
    m_owner->spin_initStyleOption(&option);
    const QStyle *style = m_owner->style();
    spinClickTimerInterval = style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, &option, m_owner);
    spinClickThresholdTimerInterval =
        style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, &option, m_owner);
}

// Answers from the hover control last stored, so callers run updateSpiBoxHoverControl first. The
// result is 1 for up, -1 for down and 0 when no enabled button is there.
int GridProgressBarPrivate::enabledButtonUnderMouse() const
{
    if (buttonSymbols == QAbstractSpinBox::NoButtons)
        return 0;
    const QAbstractSpinBox::StepEnabled enabled = m_owner->spin_stepEnabled();
    if (hoverControl == QStyle::SC_SpinBoxUp && (enabled & QAbstractSpinBox::StepUpEnabled))
        return 1;
    if (hoverControl == QStyle::SC_SpinBoxDown && (enabled & QAbstractSpinBox::StepDownEnabled))
        return -1;
    return 0;
}

void GridProgressBarPrivate::turnDialTo(const QPoint &pos)
{
    // The dial's square is at the right end; outside it the dial does not turn.
    const int side = m_owner->height();
    // Moves the dial's square to the origin. With width 200 and height 20, x = 190 becomes 10 and
    // can turn the dial, while x = 170 becomes -10 and does nothing.
    const QPoint inSquare = pos + QPoint(side - m_owner->width(), 0);
    if (QRect(0, 0, side, side).contains(inSquare))
        m_owner->setValue(m_owner->dial_valueFromPoint(inSquare));
}

// Runs on the timer ticks of a hold; once the bound is reached, the reset stops the timers as
// well.
void GridProgressBarPrivate::spinStep()
{
    const QAbstractSpinBox::StepEnabled enabled = m_owner->spin_stepEnabled();
    if (buttonState & Up) {
        if (enabled & QAbstractSpinBox::StepUpEnabled)
            m_owner->stepBy(1);
        else
            m_owner->spin_reset();
    } else if (buttonState & Down) {
        if (enabled & QAbstractSpinBox::StepDownEnabled)
            m_owner->stepBy(-1);
        else
            m_owner->spin_reset();
    }
}

GridProgressBar::GridProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , m_d(new GridProgressBarPrivate(this))
{
    setAttribute(Qt::WA_MouseTracking);
    // Needs m_d already set, because it calls back into spin_initStyleOption, which reads it; the
    // private object's own constructor would be too early.
    m_d->readSpinIntervals();
}

GridProgressBar::~GridProgressBar()
{
    delete m_d;
}

GridProgressBar::EditFieldKind GridProgressBar::editFieldKind() const
{
    return m_d->editFieldKind;
}

void GridProgressBar::setEditFieldKind(EditFieldKind kind)
{
    if (m_d->editFieldKind == kind)
        return;
    // Stops a hold on the old field first: its timers would otherwise go on stepping under the new
    // kind.
    spin_reset();
    m_d->editFieldKind = kind;
    m_d->hoverControl = QStyle::SC_None;
    m_d->hoverRect = QRect();
    update();
}

double GridProgressBar::singleStep() const
{
    return m_d->singleStep;
}

void GridProgressBar::setSingleStep(double step)
{
    m_d->singleStep = step;
}

bool GridProgressBar::wrapping() const
{
    return m_d->wrapping;
}

void GridProgressBar::setWrapping(bool wrapping)
{
    if (m_d->wrapping == wrapping)
        return;
    m_d->wrapping = wrapping;
    update();
}

void GridProgressBar::stepBy(int steps)
{
    const int old = value();
    // QProgressBar ignores a value outside its range, so the step is bounded first: with step 5
    // and maximum 100, 98 goes to 103 and then to 100.
    setValue(bound(QVariant(old + steps * m_d->singleStep), QVariant(old), steps).toInt());
}

int GridProgressBar::bound(int value) const
{
    const int min = minimum();
    const int max = maximum();
    // An empty range has nothing to wrap around in.
    if (min == max)
        return min;
    if (!m_d->wrapping)
        return std::clamp(value, min, max);
    if (value >= min && value <= max)
        return value;
    // In 64 bits, as the distance between two ints can overflow an int. Minimum and maximum count
    // as one point of the circle: in 0 to 100, 103 becomes 3.
    const qint64 range = qint64(max) - min;
    qint64 wrapped = min + (qint64(value) - min) % range;
    // The remainder keeps the sign of the dividend: -5 leaves -5 and needs one more turn, giving
    // 95.
    if (wrapped < min)
        wrapped += range;
    return int(wrapped);
}

QVariant GridProgressBar::bound(const QVariant &value, const QVariant &old, int steps) const
{
    const double v = value.toDouble();
    const QVariant min(minimum());
    const QVariant max(maximum());
    const bool wrap = m_d->wrapping;
    // Without a step direction to go by, a value past one end goes to the other end when wrapping,
    // or to the nearer end when not.
    if (!wrap || steps == 0 || old.isNull()) {
        if (v < minimum())
            return wrap ? max : min;
        if (v > maximum())
            return wrap ? min : max;
        return value;
    }
    const double o = old.toDouble();
    const bool wasMin = o == minimum();
    const bool wasMax = o == maximum();
    const bool wrapped = (v > o && steps < 0) || (v < o && steps > 0);
    // A wrapping step first stops at the end and goes round from there: in 0 to 100 with step 5,
    // 98 gives 103 and becomes 100, then 100 gives 105 and becomes 0. Downwards, 3 becomes 0 and
    // the next step gives 100.
    if (v > maximum())
        return ((wasMax && !wrapped && steps > 0) || (steps < 0 && !wasMin && wrapped)) ? min : max;
    if (wrapped && v < minimum())
        return ((wasMax && steps > 0) || (!wasMin && steps < 0)) ? min : max;
    if (v < minimum())
        return (!wasMin && !wasMax) ? min : max;
    return value;
}

void GridProgressBar::spin_initStyleOption(QStyleOptionSpinBox *option) const
{
    option->initFrom(this);
    option->buttonSymbols = m_d->buttonSymbols;
    option->subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (m_d->buttonSymbols != QAbstractSpinBox::NoButtons)
        option->subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    // A held button wins over the one under the pointer, so it stays drawn as pressed.
    if (m_d->buttonState & GridProgressBarPrivate::Up) {
        option->activeSubControls = QStyle::SC_SpinBoxUp;
        option->state |= QStyle::State_Sunken;
    } else if (m_d->buttonState & GridProgressBarPrivate::Down) {
        option->activeSubControls = QStyle::SC_SpinBoxDown;
        option->state |= QStyle::State_Sunken;
    } else {
        option->activeSubControls = m_d->hoverControl;
    }
    option->stepEnabled = style()->styleHint(QStyle::SH_SpinControls_DisableOnBounds, nullptr, this)
                              ? spin_stepEnabled()
                              : (QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);
    option->frame = false;
}

QAbstractSpinBox::StepEnabled GridProgressBar::spin_stepEnabled() const
{
    QAbstractSpinBox::StepEnabled enabled = QAbstractSpinBox::StepNone;
    // StepNone here is what keeps the wheel from changing a plain bar.
    if (m_d->editFieldKind == NoEditField)
        return enabled;
    if (value() < maximum())
        enabled |= QAbstractSpinBox::StepUpEnabled;
    if (value() > minimum())
        enabled |= QAbstractSpinBox::StepDownEnabled;
    return enabled;
}

void GridProgressBar::spin_updateState(bool up, bool fromKeyboard)
{
    // Already held in this direction: the timers go on undisturbed, since a drag over the button
    // calls this again and again.
    if ((up && (m_d->buttonState & GridProgressBarPrivate::Up))
        || (!up && (m_d->buttonState & GridProgressBarPrivate::Down)))
        return;
    spin_reset();
    const QAbstractSpinBox::StepEnabled enabled = spin_stepEnabled();
    if (!(enabled & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled)))
        return;
    // The first step is taken at once below; more follow when this timer runs out.
    m_d->spinClickThresholdTimerId = startTimer(m_d->spinClickThresholdTimerInterval);
    m_d->buttonState = (up ? GridProgressBarPrivate::Up : GridProgressBarPrivate::Down)
                       | (fromKeyboard ? GridProgressBarPrivate::Keyboard : GridProgressBarPrivate::Mouse);
    stepBy(up ? 1 : -1);
}

void GridProgressBar::spin_reset()
{
    m_d->buttonState = 0;
    // -1 marks a timer that is not running, so the reset can be called with nothing held.
    for (int *id : {&m_d->spinClickTimerId, &m_d->spinClickThresholdTimerId}) {
        if (*id != -1)
            killTimer(*id);
        *id = -1;
    }
    m_d->acceleration = 0;
    update();
}

QStyle::SubControl GridProgressBar::newSpinBoxHoverControl(const QPoint &pos)
{
    QStyleOptionSpinBox option;
    spin_initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    m_d->hoverControl = style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, this);
    m_d->hoverRect = style()->subControlRect(QStyle::CC_SpinBox, &option, m_d->hoverControl, this);
    return m_d->hoverControl;
}

void GridProgressBar::updateSpiBoxHoverControl(const QPoint &pos)
{
    // Copied first, because newSpinBoxHoverControl overwrites both fields; the old rectangle needs
    // repainting to lose its highlight.
    const QRect lastRect = m_d->hoverRect;
    const QStyle::SubControl lastControl = m_d->hoverControl;
    if (lastControl != newSpinBoxHoverControl(pos)) {
        update(lastRect);
        update(m_d->hoverRect);
    }
}

void GridProgressBar::dial_initStyleOption(QStyleOptionSlider *option) const
{
    option->initFrom(this);
    option->minimum = minimum();
    option->maximum = maximum();
    option->sliderPosition = value();
    option->sliderValue = value();
    option->singleStep = int(m_d->singleStep);
    option->pageStep = int(m_d->pageStep);
    option->upsideDown = !invertedAppearance();
    option->notchTarget = m_d->notchTarget;
    option->dialWrapping = m_d->wrapping;
    option->activeSubControls = QStyle::SC_None;
    option->subControls = QStyle::SubControls(QStyle::SC_All) & ~QStyle::SubControls(QStyle::SC_DialTickmarks);
    option->tickPosition = QSlider::TicksAbove;
    option->tickInterval = notchSize();
}

int GridProgressBar::dial_valueFromPoint(const QPoint &point) const
{
    const double half = height() / 2.0;
    const double x = point.x() - half;
    const double y = half - point.y();
    double angle = (x == 0 && y == 0) ? 0.0 : std::atan2(y, x);
    // atan2 jumps at the left of the dial; shifting the lower left quarter puts the jump at the
    // bottom, giving angles from -90 to just below 270 degrees.
    if (angle < -Pi / 2)
        angle += 2 * Pi;

    int min = minimum();
    int max = maximum();
    int dist = 0;
    // int() cuts towards zero, so adding 0.5 rounds positive numbers to the nearest but not
    // negative ones. A range of -50 to 50 is therefore worked out as 0 to 100 with dist = 50.
    if (min < 0) {
        dist = -min;
        max += dist;
        min = 0;
    }
    const double span = double(max) - min;
    // Without wrapping the minimum sits at 240 degrees and the maximum 300 degrees clockwise from
    // it. Straight up, at 90, is (240 - 90) / 300, half of the span: 50 for 0 to 100. Straight
    // down gives 110, which bound() cuts to 100.
    const int raw = m_d->wrapping ? int(min + 0.5 + span * (Pi * 3 / 2 - angle) / (2 * Pi))
                                  : int(min + 0.5 + span * (Pi * 4 / 3 - angle) / (Pi * 5 / 3));
    const int result = bound(raw - dist);
    return invertedAppearance() ? maximum() - result : result;
}

int GridProgressBar::notchSize() const
{
    const int radius = height() / 2;
    const double pageStep = m_d->pageStep;
    const double singleStep = m_d->singleStep;
    // With height 40, range 0 to 100, page step 10, single step 1, notch target 4 and no wrapping,
    // length runs 52, 5, 1, then 4, and the result is 4. The floor of 1 keeps the division by
    // length valid.
    int length = int(radius * (m_d->wrapping ? 6 : 5) * Pi / 6);
    if (maximum() > minimum() + pageStep)
        length = int(length * pageStep / (double(maximum()) - minimum()) + 0.5);
    length = std::max(int(length * singleStep / (pageStep == 0 ? 1 : pageStep)), 1);
    length = int(m_d->notchTarget / length + 0.5);
    if (length == 0)
        length = 1;
    return int(length * singleStep);
}

void GridProgressBar::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id != -1 && id == m_d->spinClickThresholdTimerId) {
        // The threshold runs once; the repeating timer takes its place before the step, so that a
        // reset inside spinStep finds it and kills it.
        killTimer(id);
        m_d->spinClickThresholdTimerId = -1;
        m_d->effectiveSpinRepeatRate = (m_d->buttonState & GridProgressBarPrivate::Keyboard)
                                           ? QGuiApplication::styleHints()->keyboardAutoRepeatRate()
                                           : m_d->spinClickTimerInterval;
        m_d->spinClickTimerId = startTimer(m_d->effectiveSpinRepeatRate);
        m_d->spinStep();
        return;
    }
    if (id != -1 && id == m_d->spinClickTimerId) {
        if (m_d->accelerate) {
            // Each tick shortens the period by 5 percent of the starting rate: 100 ms goes to 95,
            // 90 and so on down to 10, then stays. Below 20 ms the integer division adds nothing.
            m_d->acceleration += m_d->effectiveSpinRepeatRate * 5 / 100;
            const int period = m_d->effectiveSpinRepeatRate - m_d->acceleration;
            if (period >= MinimumRepeatPeriod) {
                killTimer(m_d->spinClickTimerId);
                m_d->spinClickTimerId = startTimer(period);
            }
        }
        // Comes after the timer is restarted: the step may reset the hold, and a timer started
        // after that would run with no button held.
        m_d->spinStep();
        return;
    }
    QObject::timerEvent(event);
}

void GridProgressBar::mousePressEvent(QMouseEvent *event)
{
    // With an empty range there is nothing to set; the ignored press goes on to the parent.
    if (minimum() == maximum() || !isLeftButtonAlone(event)) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    switch (m_d->editFieldKind) {
    case NoEditField:
        event->accept();
        return;
    case SpinEditField: {
        updateSpiBoxHoverControl(pos);
        const int direction = m_d->enabledButtonUnderMouse();
        if (direction != 0)
            spin_updateState(direction > 0, false);
        // A press on the bar itself or on a disabled button is passed to the parent.
        event->setAccepted(direction != 0);
        return;
    }
    case DialEditField:
        m_d->turnDialTo(pos);
        event->accept();
        return;
    }
}

void GridProgressBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_d->buttonState & GridProgressBarPrivate::Mouse)
        spin_reset();
    event->accept();
}

void GridProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Mouse tracking is on so that the spin buttons light up under the
    // pointer before any press.
    if (m_d->editFieldKind == SpinEditField)
        updateSpiBoxHoverControl(pos);
    if (!(event->buttons() & Qt::LeftButton) || minimum() == maximum()) {
        event->ignore();
        return;
    }
    if (m_d->editFieldKind == SpinEditField) {
        // Dragging counts once the repeat has begun. Moving to the other button starts a new hold
        // there; leaving the buttons ends the hold, and coming back does nothing until the next
        // press.
        if (m_d->spinClickTimerId != -1) {
            const int direction = m_d->enabledButtonUnderMouse();
            if (direction != 0)
                spin_updateState(direction > 0, false);
            else
                spin_reset();
        }
    } else if (m_d->editFieldKind == DialEditField) {
        m_d->turnDialTo(pos);
    }
    event->accept();
}

void GridProgressBar::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    const bool up = delta > 0;
    const int steps = (event->modifiers() & Qt::ControlModifier) ? 10 : 1;
    if (spin_stepEnabled() & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled))
        stepBy(up ? steps : -steps);
    // Accepted even at a bound, so the turn does not reach the parent.
    event->accept();
}

void GridProgressBar::keyPressEvent(QKeyEvent *event)
{
    if (m_d->editFieldKind == NoEditField) {
        QProgressBar::keyPressEvent(event);
        return;
    }
    int steps = 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Left to the cell to cancel the edit.
        event->ignore();
        return;
    case Qt::Key_Up:
        steps = 1;
        break;
    case Qt::Key_Down:
        steps = -1;
        break;
    case Qt::Key_PageUp:
        steps = 10;
        break;
    case Qt::Key_PageDown:
        steps = -10;
        break;
    default:
        QProgressBar::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool up = steps > 0;
    const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (!(spin_stepEnabled() & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled)))
        return;
    if (style()->styleHint(QStyle::SH_SpinBox_AnimateButton, nullptr, this))
        m_d->buttonState = GridProgressBarPrivate::Keyboard
                           | (up ? GridProgressBarPrivate::Up : GridProgressBarPrivate::Down);
    // While the repeat timer runs it does the stepping, and the key's own repeats must not add to
    // it.
    if (m_d->spinClickTimerId == -1)
        stepBy(steps);
    // Page keys stay off the timers, because spinStep moves by one step, not ten.
    if (event->isAutoRepeat() && !page && m_d->spinClickThresholdTimerId == -1 && m_d->spinClickTimerId == -1)
        spin_updateState(up, true);
}

void GridProgressBar::keyReleaseEvent(QKeyEvent *event)
{
    // Some platforms send a release with each auto-repeat; just the final one ends the hold.
    if (m_d->editFieldKind != NoEditField && (m_d->buttonState & GridProgressBarPrivate::Keyboard)
        && !event->isAutoRepeat()) {
        spin_reset();
        return;
    }
    QProgressBar::keyReleaseEvent(event);
}

GridProgressBar::BarRects GridProgressBar::barRects() const
{
    QRect barRect = rect();
    if (m_d->editFieldKind == SpinEditField) {
        QStyleOptionSpinBox spin;
        spin_initStyleOption(&spin);
        barRect = style()->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField, this);
    } else if (m_d->editFieldKind == DialEditField) {
        barRect.setWidth(barRect.width() - height());
    }
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.rect = barRect;
    BarRects rects{style()->subElementRect(QStyle::SE_ProgressBarGroove, &option, this),
                   style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this),
                   style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, this)};
    // A label whose middle lies on the groove is drawn over the bar and stays where the style put
    // it.
    if (!isTextVisible() || orientation() != Qt::Horizontal || rects.groove.contains(rects.label.center()))
        return rects;
    // The label stands beside the bar, on the field's ground: a few pixels
    // off the groove's end and as wide as its text, the groove shortened to
    // make room where the field is narrow. The chunk keeps its inset.
    const int gap = qMax(2, fontMetrics().averageCharWidth() / 2);
    const int needed = fontMetrics().horizontalAdvance(option.text) + 2;
    const bool labelAtLeft = rects.label.center().x() < rects.groove.center().x();
    if (labelAtLeft) {
        const int left = qMin(rects.groove.left(), barRect.left() + needed + gap);
        const int inset = rects.contents.left() - rects.groove.left();
        rects.groove.setLeft(qMax(rects.groove.left(), qMin(left, rects.groove.right())));
        rects.contents.setLeft(qMax(rects.contents.left(), rects.groove.left() + inset));
        rects.label.setLeft(barRect.left());
        rects.label.setRight(rects.groove.left() - gap);
    } else {
        const int right = qMax(rects.groove.right(), barRect.right() - needed - gap);
        const int inset = rects.groove.right() - rects.contents.right();
        rects.groove.setRight(qMin(rects.groove.right(), qMax(right, rects.groove.left())));
        rects.contents.setRight(qMin(rects.contents.right(), rects.groove.right() - inset));
        rects.label.setLeft(rects.groove.right() + gap);
        rects.label.setRight(barRect.right());
    }
    return rects;
}

void GridProgressBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QRect barRect = rect();
    if (m_d->editFieldKind == SpinEditField) {
        QStyleOptionSpinBox option;
        spin_initStyleOption(&option);
        barRect = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
        painter.drawComplexControl(QStyle::CC_SpinBox, option);
    } else if (m_d->editFieldKind == DialEditField) {
        barRect.setWidth(barRect.width() - height());
        QStyleOptionSlider option;
        dial_initStyleOption(&option);
        option.rect.setWidth(option.rect.height());
        painter.save();
        // The style draws the dial at the origin, so the painter moves: by 180 in a field of 200
        // by 20. Restoring it keeps the bar from moving too.
        painter.translate(barRect.width(), 0);
        painter.drawComplexControl(QStyle::CC_Dial, option);
        painter.restore();
    }

    const BarRects rects = barRects();
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // A disabled bar fills in the disabled text's gray: the enabled blue
    // would tell nothing of its state. A gray as dark as the blue is moved
    // off it, so the two states differ without telling them by hue.
    if (!isEnabled())
        option.palette.setColor(QPalette::Disabled, QPalette::Highlight,
                                kvr_colorWithContrast(option.palette.color(QPalette::Disabled, QPalette::Text),
                                                      option.palette.color(QPalette::Active, QPalette::Highlight),
                                                      1.5));
    option.rect = rects.groove;
    painter.drawControl(QStyle::CE_ProgressBarGroove, option);
    option.rect = barRect;

    const QRect contents = rects.contents;
    if (hasFocus()) {
        option.rect = contents;
        painter.drawControl(QStyle::CE_ProgressBarContents, option);
    } else {
        // One chunk for the filled share, where the style would draw steps.
        const qint64 span = std::max<qint64>(qint64(option.maximum) - option.minimum, 1);
        // progress lies below the minimum after a reset, which counts as 0 here. With 0 to 200 and
        // progress 50 the share is 0.25, so 120 pixels of contents fill 30.
        const double share = double(std::max(option.progress, option.minimum) - qint64(option.minimum)) / span;
        QRect chunk = contents;
        const bool inverted = option.invertedAppearance;
        if (orientation() == Qt::Horizontal) {
            const int filled = int(contents.width() * share);
            // Right-to-left layout and inverted appearance cancel each other out.
            const bool fromRight = (option.direction == Qt::RightToLeft) != inverted;
            // QRect's right edge is its last pixel, hence the + 1: contents from 0 to 119 with 30
            // filled start the chunk at 90.
            if (fromRight)
                chunk.setLeft(contents.right() - filled + 1);
            else
                chunk.setWidth(filled);
        } else {
            const int filled = int(contents.height() * share);
            if (inverted)
                chunk.setHeight(filled);
            else
                chunk.setTop(contents.bottom() - filled + 1);
        }
        // The inset leaves nothing of a chunk 2 pixels or less across, and isValid() then skips
        // it.
        chunk.adjust(1, 1, -1, -1);
        if (share > 0 && chunk.isValid()) {
            option.rect = chunk;
            painter.drawPrimitive(QStyle::PE_IndicatorProgressChunk, option);
        }
    }

    if (isTextVisible()) {
        option.rect = rects.label;
        painter.drawControl(QStyle::CE_ProgressBarLabel, option);
    }
}

void GridProgressBar::changeEvent(QEvent *event)
{
    // A disabled widget gets no mouse release, so a held button would go on stepping.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        spin_reset();
    } else if (event->type() == QEvent::StyleChange) {
        // Both intervals come from the style, and a hold still running on the old ones is stopped.
        m_d->readSpinIntervals();
        spin_reset();
    }
    QProgressBar::changeEvent(event);
}

} // namespace Kavrin
