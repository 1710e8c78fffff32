/*
 * Runs an on/off button whose look and hit area come from the style. initStyleOption gathers the
 * state, labels and track size into one option, and painting, measuring and hit testing all start
 * from it. Clicks and the default action change the state through setOn, which starts the slide,
 * passes the state to the action and drops the cached size hint. Changes of the action come back
 * through actionEvent and syncFromAction.
 */
#include "kavrin/widgets/ToggleSwitch.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/ToggleSwitch_p.h"

#include <QAction>
#include <QActionEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace Kavrin {

SwitchAnimation::SwitchAnimation(ToggleSwitchPrivate *d)
    : m_d(d)
{
}

void SwitchAnimation::updateCurrentValue(const QVariant &value)
{
    // Setting the end points can change the current value before the start; taking it then would
    // move the thumb while nothing runs.
    if (state() != QAbstractAnimation::Running)
        return;
    m_d->animationProgress = value.toReal();
    m_d->kvr_p()->update();
}

void SwitchAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == QAbstractAnimation::Stopped) {
        stop();
        // Reached at the natural end and on an early stop alike: 0 means no travel is left, so the
        // thumb rests at its new end.
        m_d->animationProgress = 0.0;
        m_d->kvr_p()->update();
    }
}

ToggleSwitchPrivate::ToggleSwitchPrivate(ToggleSwitch *owner)
    : m_owner(owner)
    , labelOff(ToggleSwitch::tr("Off"))
    , labelOn(ToggleSwitch::tr("On"))
{
}

ToggleSwitchPrivate::~ToggleSwitchPrivate()
{
    delete animation;
}

void ToggleSwitchPrivate::initStyleOption(ToggleSwitchStyleOption *option) const
{
    ToggleSwitch *q = m_owner;
    option->initFrom(q);
    if (q->isDown())
        option->state |= QStyle::State_Sunken;
    // Hovering the text alone does not highlight the switch.
    if (q->underMouse()) {
        if (overSwitch)
            option->state |= QStyle::State_MouseOver;
        else
            option->state &= ~QStyle::State_MouseOver;
    }
    if (q->isChecked()) {
        option->state |= QStyle::State_On;
        option->stateText = labelOn;
    } else {
        option->state |= QStyle::State_Off;
        option->stateText = labelOff;
    }
    // The bit 0x4 is present only while the labels are shown.
    option->subControls = visibleLabels ? 0x7 : 0x3;

    const QStyle *style = q->style();
    const int x = kvr_horizontalAdvanceFont(option->fontMetrics, QChar(QLatin1Char('X')));
    QSize labelSize;
    // Both labels are measured, so the track keeps its length when toggled: widths 20 and 14 with
    // an X of 7 give 27.
    for (const QString &label : {labelOn, labelOff}) {
        const QSize size =
            style->itemTextRect(option->fontMetrics, QRect(), Qt::TextShowMnemonic, false, label).size();
        labelSize = labelSize.expandedTo(QSize(size.width() + x, size.height()));
    }
    const double o = std::max(labelSize.height(), style->pixelMetric(QStyle::PM_IndicatorHeight, option, q));
    // For o = 18 the thumb is 17 in shapes 4 and 5 and 12 in the others. With a label width of 27,
    // a track of shape 4 is 27 + 2 + 17 = 46 by 18, and a thin horizontal one with labels is 2 *
    // 18 + 27 = 63 by 18.
    const double thumb = shape == 4 || shape == 5 ? o - 1 : 2 * o / 3;
    // A thin track has no room for its label at the font's size, and shrunk
    // into it the letters were 5 pixels tall: the label stands beside the
    // track, which is twice as long as it is tall, about as long as a full
    // track less its label.
    const bool thin = shape == 1 || shape == 3 || shape == 5;
    if (thin && visibleLabels && orientation == Qt::Horizontal)
        option->switchSize = QSize(int(2 * o + labelSize.width()), int(o));
    else
        option->switchSize = QSize(int(labelSize.width() + 2 + thumb), int(o));

    option->shape = shape;
    option->animated = animated;
    option->animationProgress = animationProgress;
    option->orientation = orientation;
    option->textAlignment = textAlignment;
    option->text = q->text();
}

QRect ToggleSwitchPrivate::trackRect(const ToggleSwitchStyleOption &option) const
{
    // As the painter places it: inside the frame, on the side away from the text.
    const int f = m_owner->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_owner);
    const QRect content = option.rect.adjusted(f, f, -f, -f);
    QSize size = option.switchSize;
    size.setHeight(std::min(size.height(), content.height()));
    // Text aligned left puts the track on the right, and alignedRect mirrors this for
    // right-to-left layouts. Left to right, a 200 by 24 widget with a frame of 2 holds a 46 by 18
    // track at x 152, y 3.
    const Qt::Alignment side = (option.textAlignment & Qt::AlignLeft) ? Qt::AlignRight : Qt::AlignLeft;
    return QStyle::alignedRect(option.direction, side | Qt::AlignVCenter, size, content);
}

// Copies the action onto the switch; defaultAction must not be null here. setOn writes the state
// back to the action, but by then both agree, so the exchange ends after one round.
void ToggleSwitchPrivate::syncFromAction()
{
    ToggleSwitch *q = m_owner;
    QAction *action = defaultAction;
    q->setText(action->iconText());
    q->setToolTip(action->toolTip());
    q->setStatusTip(action->statusTip());
    q->setOn(action->isChecked());
    q->setEnabled(action->isEnabled());
    q->setFont(action->font());
    // A switch that is its own window is not shown or hidden by the action.
    if (!q->isWindow())
        q->setVisible(action->isVisible());
}

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
    , m_d(new ToggleSwitchPrivate(this))
{
    setAttribute(Qt::WA_MouseTracking);
    setCheckable(true);
    setFocusPolicy(Qt::FocusPolicy(style()->styleHint(QStyle::SH_Button_FocusPolicy, nullptr, this)));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // setSizePolicy marks the policy as explicitly set; clearing the mark keeps it a default.
    setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    setForegroundRole(QPalette::ButtonText);
    setBackgroundRole(QPalette::Button);
}

ToggleSwitch::ToggleSwitch(QAction *action, QWidget *parent)
    : ToggleSwitch(parent)
{
    setDefaultAction(action);
}

ToggleSwitch::~ToggleSwitch()
{
    delete m_d;
}

bool ToggleSwitch::isOn() const
{
    return isChecked();
}

void ToggleSwitch::setOn(bool on)
{
    // An unchanged state starts no new slide, and this also stops the echo from the action.
    if (on == isChecked())
        return;
    setChecked(on);
    if (m_d->animated) {
        // A slide still running is stopped before its values are set anew, so a quick second
        // toggle starts from a full travel of 1.
        if (m_d->animation)
            m_d->animation->stop();
        m_d->animationProgress = 0.0;
        if (m_d->duration != 0) {
            if (!m_d->animation) {
                m_d->animation = new SwitchAnimation(m_d);
                m_d->animation->setEasingCurve(QEasingCurve::Linear);
            }
            // Counts the remaining travel down: with 200 ms, progress is 0.75 after 50 ms and 0 at
            // the end.
            m_d->animation->setStartValue(1.0);
            m_d->animation->setEndValue(0.0);
            m_d->animation->setDuration(m_d->duration);
            m_d->animation->start();
        }
    }
    // Comes after setChecked: the action's change event calls back into setOn, which must find the
    // switch already in the new state.
    if (m_d->defaultAction)
        m_d->defaultAction->setChecked(on);
    m_d->cachedSizeHint = QSize();
    update();
}

QString ToggleSwitch::labelOn() const
{
    return m_d->labelOn;
}

void ToggleSwitch::setLabelOn(const QString &label)
{
    m_d->labelOn = label;
    m_d->cachedSizeHint = QSize();
}

QString ToggleSwitch::labelOff() const
{
    return m_d->labelOff;
}

void ToggleSwitch::setLabelOff(const QString &label)
{
    m_d->labelOff = label;
    m_d->cachedSizeHint = QSize();
}

bool ToggleSwitch::isVisibleLabels() const
{
    return m_d->visibleLabels;
}

void ToggleSwitch::setVisibleLabels(bool visible)
{
    if (m_d->visibleLabels == visible)
        return;
    m_d->visibleLabels = visible;
    m_d->cachedSizeHint = QSize();
    update();
}

bool ToggleSwitch::isAnimated() const
{
    return m_d->animated;
}

void ToggleSwitch::setAnimated(bool animated)
{
    m_d->animated = animated;
}

ToggleSwitch::Shape ToggleSwitch::shape() const
{
    return Shape(m_d->shape);
}

void ToggleSwitch::setShape(Shape shape)
{
    if (m_d->shape == shape)
        return;
    m_d->shape = shape;
    m_d->cachedSizeHint = QSize();
    update();
}

Qt::Alignment ToggleSwitch::textAlignment() const
{
    return m_d->textAlignment;
}

void ToggleSwitch::setTextAlignment(Qt::Alignment alignment)
{
    if (m_d->textAlignment == alignment)
        return;
    m_d->textAlignment = alignment;
    m_d->cachedSizeHint = QSize();
    update();
}

QAction *ToggleSwitch::defaultAction() const
{
    return m_d->defaultAction;
}

void ToggleSwitch::setDefaultAction(QAction *action)
{
    // A null action only ends the link; text and state stay as they are.
    m_d->defaultAction = action;
    if (!action)
        return;
    // Being in the widget's action list is what brings the action's change events to actionEvent.
    if (!actions().contains(action))
        addAction(action);
    m_d->syncFromAction();
}

QSize ToggleSwitch::sizeHint() const
{
    if (m_d->cachedSizeHint.isValid() && m_d->cachedSizeHintText == text())
        return m_d->cachedSizeHint;
    ensurePolished();
    ToggleSwitchStyleOption option;
    m_d->initStyleOption(&option);
    const QSize text = style()->itemTextRect(fontMetrics(), QRect(), Qt::TextShowMnemonic, false, this->text()).size();
    m_d->cachedSizeHintText = this->text();
    m_d->cachedSizeHint =
        style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_ToggleSwitch), &option, text, this);
    return m_d->cachedSizeHint;
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

bool ToggleSwitch::event(QEvent *event)
{
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletMove:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
            // Returning true ends these events here, so a click on a disabled switch does not fall
            // through to its parent.
            return true;
        default:
            break;
        }
    }
    // Without hover events nothing else would clear the highlight once the
    // pointer has left.
    if (event->type() == QEvent::Leave && m_d->overSwitch) {
        m_d->overSwitch = false;
        update();
    }
    return QWidget::event(event);
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of another button while the left one is held ends nothing.
    if (event->buttons() & Qt::LeftButton)
        return;
    QAbstractButton::mouseReleaseEvent(event);
}

void ToggleSwitch::mouseMoveEvent(QMouseEvent *event)
{
    const bool hit = underMouse() && hitButton(event->position().toPoint());
    // Repaints only when the pointer crosses the edge of the hit area, not on each move.
    if (hit != m_d->overSwitch) {
        m_d->overSwitch = hit;
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ToggleSwitchStyleOption option;
    m_d->initStyleOption(&option);
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, this);
}

void ToggleSwitch::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    if (event->type() == QEvent::ActionChanged && action == m_d->defaultAction) {
        m_d->syncFromAction();
    } else if (event->type() == QEvent::ActionRemoved) {
        // Qt also reports a removal when an action is destroyed, so the pointer is dropped in that
        // case too.
        if (action == m_d->defaultAction)
            m_d->defaultAction = nullptr;
        disconnect(action, nullptr, this, nullptr);
    }
    QWidget::actionEvent(event);
}

void ToggleSwitch::changeEvent(QEvent *event)
{
    // Font, style and enabled changes arrive here, and the hint may depend on them.
    m_d->cachedSizeHint = QSize();
    QWidget::changeEvent(event);
}

// Shared by QAbstractButton's click handling and mouseMoveEvent, so the highlighted area and the
// clickable one are the same.
bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    ToggleSwitchStyleOption option;
    m_d->initStyleOption(&option);
    // The style answers the option's rectangle: given the whole widget, a
    // click on the text would toggle too, so it is asked about the track.
    const QRect track = m_d->trackRect(option);
    option.rect = track;
    QRect area = style()->subElementRect(QStyle::SubElement(CommonStyle::SE_ToggleSwitchHitArea), &option, this);
    if (area.isNull())
        area = track;
    return area.contains(pos);
}

// QAbstractButton calls this on a click; going through setOn rather than setChecked brings the
// slide and the action along.
void ToggleSwitch::nextCheckState()
{
    if (isCheckable())
        setOn(!isChecked());
}

} // namespace Kavrin
