/*
 * Shows a row or stack of items, called columns, on a view widget that can be longer than the bar,
 * and scrolls by moving that view. firstColumn is the state the rest follows: the move methods
 * change it, startScrollAnimation slides the view to the offset it gives, and updateLayout derives
 * the visible run, the arrows and the view's mask from it. updateLayout runs at the start of a
 * slide and again at its end, and leaves the view's geometry to the animation in between. Column
 * counts and sizes are not stored, so a change in them shows after the next updateLayout.
 */
#include "kavrin/widgets/AbstractScrollWidgetBar.h"

#include "kavrin/widgets/AbstractScrollWidgetBar_p.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QRegion>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <cstdlib>

namespace Kavrin {

AbstractScrollWidgetBar::AbstractScrollWidgetBar(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
    , m_d(new AbstractScrollWidgetBarPrivate(this))
{
    m_d->orientation = orientation;
    m_d->prevButton = new ScrollWidgetBarButton(this);
    m_d->nextButton = new ScrollWidgetBarButton(this);
    // Nothing to scroll until the first layout says otherwise.
    m_d->prevButton->setVisible(false);
    // Hidden explicitly, so that showing the bar does not show the arrows along with its other
    // children.
    m_d->nextButton->setVisible(false);
    connect(m_d->prevButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::movePrev);
    connect(m_d->nextButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::moveNext);

    // Has no parent and no target yet: the destructor deletes it, and viewWidget() sets the target
    // when it creates the view.
    m_d->animation = new QPropertyAnimation();
    m_d->animation->setPropertyName("geometry");
    m_d->animation->setDuration(150);
    m_d->animation->setEasingCurve(QEasingCurve::InOutExpo);
    connect(m_d->animation, &QAbstractAnimation::finished, this,
            &AbstractScrollWidgetBar::scrollAnimationFinished);
    setFocusPolicy(Qt::WheelFocus);
}

AbstractScrollWidgetBar::~AbstractScrollWidgetBar()
{
    // The animation goes before the view it drives, and both go before m_d: events of the view
    // pass through eventFilter, which reads m_d.
    delete m_d->animation;
    m_d->animation = nullptr;
    delete m_d->viewWidget;
    m_d->viewWidget = nullptr;
    delete m_d->prevButton;
    m_d->prevButton = nullptr;
    delete m_d->nextButton;
    m_d->nextButton = nullptr;
    delete m_d;
}

// Creates the view on first use and ties it to the animation and the event filter, so code here
// reaches the view through this method rather than through the field.
QWidget *AbstractScrollWidgetBar::viewWidget()
{
    if (!m_d->viewWidget) {
        m_d->viewWidget = createViewWidget();
        m_d->animation->setTargetObject(m_d->viewWidget);
        // The slide moves the view: the part cut away under the arrows
        // moves with it.
        m_d->viewWidget->installEventFilter(this);
    }
    return m_d->viewWidget;
}

QWidget *AbstractScrollWidgetBar::createViewWidget()
{
    auto *widget = new QWidget(this);
    // Qt does not erase the view's background, so the bar shows through wherever the view paints
    // nothing.
    widget->setAttribute(Qt::WA_NoSystemBackground);
    return widget;
}

QColor AbstractScrollWidgetBar::getButtonColor()
{
    return QColor();
}

Qt::Orientation AbstractScrollWidgetBar::orientation() const { return m_d->orientation; }
// Like the other plain setters, this only stores the value. Orientation, indents and margins take
// effect at the next updateLayout, and the item limit at the next sizeHint; only
// setScrollButtonsBeside lays out at once.
void AbstractScrollWidgetBar::setOrientation(Qt::Orientation orientation) { m_d->orientation = orientation; }
AbstractScrollWidgetBar::MoveType AbstractScrollWidgetBar::moveType() const { return m_d->moveType; }
void AbstractScrollWidgetBar::setMoveType(MoveType type) { m_d->moveType = type; }
int AbstractScrollWidgetBar::maxViewItemCount() const { return m_d->maxViewItemCount; }
void AbstractScrollWidgetBar::setMaxViewItemCount(int count) { m_d->maxViewItemCount = count; }
int AbstractScrollWidgetBar::itemIndent() const { return m_d->itemIndent; }
void AbstractScrollWidgetBar::setItemIndent(int indent) { m_d->itemIndent = indent; }
QMargins AbstractScrollWidgetBar::margins() const { return m_d->margins; }
void AbstractScrollWidgetBar::setMargins(const QMargins &margins) { m_d->margins = margins; }
void AbstractScrollWidgetBar::setPageIndent(int indent) { m_d->pageIndent = indent; }
bool AbstractScrollWidgetBar::scrollButtonsBeside() const { return m_d->scrollButtonsBeside; }
int AbstractScrollWidgetBar::firstColumn() const { return m_d->firstColumn; }
int AbstractScrollWidgetBar::firstVisibleColumn() const { return m_d->firstVisibleColumn; }
int AbstractScrollWidgetBar::endVisibleColumn() const { return m_d->endVisibleColumn; }
ScrollWidgetBarButton *AbstractScrollWidgetBar::prevButton() const { return m_d->prevButton; }
ScrollWidgetBarButton *AbstractScrollWidgetBar::nextButton() const { return m_d->nextButton; }

int AbstractScrollWidgetBar::pageIndent() const
{
    // -1 stands for the height of the arrow button's size hint, in both orientations. This room is
    // kept free at each end of the bar, whether or not an arrow shows there.
    return m_d->pageIndent == -1 ? m_d->prevButton->sizeHint().height() : m_d->pageIndent;
}

void AbstractScrollWidgetBar::setScrollButtonsBeside(bool beside)
{
    if (m_d->scrollButtonsBeside == beside)
        return;
    m_d->scrollButtonsBeside = beside;
    // The style draws the arrows' edge before the pair rather than between.
    setProperty("kvr_scrollButtonsBeside", beside);
    updateLayout();
}

void AbstractScrollWidgetBar::setAmimationSettings(int duration, const QEasingCurve &curve)
{
    m_d->animation->setDuration(duration);
    m_d->animation->setEasingCurve(curve);
}

int AbstractScrollWidgetBar::animationDuration() const
{
    return m_d->animation->duration();
}

QEasingCurve AbstractScrollWidgetBar::animationEasingCurve() const
{
    return m_d->animation->easingCurve();
}

bool AbstractScrollWidgetBar::isScrollAnimationRunning() const
{
    return m_d->animation->state() == QAbstractAnimation::Running;
}

namespace {

int barLength(const AbstractScrollWidgetBar *bar)
{
    return bar->orientation() == Qt::Horizontal ? bar->width() : bar->height();
}

// The end (exclusive) of the run of columns that fits from column `start`; the
// first column tried always counts, even when it alone is too long.
int fitPage(AbstractScrollWidgetBar *bar, int start, int space, int indent,
            const std::function<int(int)> &length)
{
    const int count = bar->getColumnCount();
    int column = start;
    // Each column is charged its indent as well. With 100 of space, lengths of 40 and an indent of
    // 5, the rest goes 55, 10, -35, so two columns fit and the result is start + 2. Without any
    // space the result is start itself, an empty run that callers must expect.
    while (space > 0 && column < count) {
        space -= length(column) + indent;
        if (space < 0 && column != start)
            break;
        ++column;
    }
    return column;
}

} // namespace

int AbstractScrollWidgetBar::getColumnLength(int column)
{
    const QSize size = getColumnSize(column);
    return m_d->orientation == Qt::Horizontal ? size.width() : size.height();
}

// Both ends are included and the indents are not. A `to` below `from` gives 0, which callers rely
// on when they pass first - 1 for column 0.
int AbstractScrollWidgetBar::calcColumnsLength(int from, int to)
{
    int length = 0;
    for (int column = from; column <= to; ++column)
        length += getColumnLength(column);
    return length;
}

QPoint AbstractScrollWidgetBar::getViewOffset()
{
    const int first = m_d->firstColumn;
    // Places the first column right after the room kept for the arrow, apart from the view's
    // margin. With a page indent of 20, an item indent of 5 and first column 2 after lengths of 40
    // and 60, the offset is 20 - (10 + 100) = -90.
    const int offset = pageIndent() - (first * m_d->itemIndent + calcColumnsLength(0, first - 1));
    return m_d->orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset);
}

bool AbstractScrollWidgetBar::isColumnFirst(int column) const
{
    return column < m_d->firstColumn;
}

bool AbstractScrollWidgetBar::isColumnLast(int column) const
{
    return m_d->endVisibleColumn < column;
}

// Forward, the result is the start of the following page and equals the column count when the page
// reaches the end, so it need not be a valid column. Backward, it stops at 0. The first step is
// always taken when there is space, so a column longer than the bar cannot block paging.
int AbstractScrollWidgetBar::nextPageColumn(int column, bool backward)
{
    const int count = getColumnCount();
    int space = barLength(this) - 2 * pageIndent();
    bool firstStep = true;
    while (space > 0) {
        if (backward ? column == 0 : column == count)
            break;
        space -= getColumnLength(column) + m_d->itemIndent;
        if (space < 0 && !firstStep)
            break;
        column += backward ? -1 : 1;
        firstStep = false;
    }
    return column;
}

int AbstractScrollWidgetBar::nextColumn(int column, bool backward)
{
    if (m_d->moveType == MovePage)
        return nextPageColumn(column, backward);
    // Stepping by single columns is clamped to existing ones, unlike the page result above.
    if (backward)
        return qMax(0, column - 1);
    return qMin(getColumnCount() - 1, column + 1);
}

void AbstractScrollWidgetBar::updateLayout()
{
    const int count = getColumnCount();
    // Columns may have gone since the last layout; a first column that no longer exists falls back
    // to the start.
    if (m_d->firstColumn < 0 || m_d->firstColumn >= count)
        m_d->firstColumn = 0;
    const bool hasPrev = m_d->firstColumn > 0;

    const auto length = [this](int column) { return getColumnLength(column); };
    const int end = fitPage(this, m_d->firstColumn, barLength(this) - 2 * pageIndent(), m_d->itemIndent, length);
    // While a slide runs these already describe the page it is heading for, not what is on screen.
    m_d->firstVisibleColumn = m_d->firstColumn;
    m_d->endVisibleColumn = end;
    const bool hasNext = end < count;

    // A running animation owns the geometry, and setting it here would make the view jump.
    // scrollAnimationFinished lays out again once the slide is over.
    if (!isScrollAnimationRunning()) {
        QWidget *view = viewWidget();
        const QPoint offset = getViewOffset();
        // The view is long enough for all columns, not just the visible ones, with an indent
        // between neighbours; across, it fills the bar.
        const int along = (count - 1) * m_d->itemIndent + calcColumnsLength(0, count - 1);
        if (m_d->orientation == Qt::Horizontal)
            view->setGeometry(QRect(offset, QSize(m_d->margins.left() + m_d->margins.right() + along, height())));
        else
            view->setGeometry(QRect(offset, QSize(width(), m_d->margins.top() + m_d->margins.bottom() + along)));
    }

    if (!m_d->scrollButtonsBeside) {
        setPrevButtonVisible(hasPrev, true);
        setNextButtonVisible(hasNext, true);
    } else {
        // Side by side, the arrows come and go as a pair; the one with nowhere to go is disabled
        // instead of hidden, so the other keeps its place.
        setTogetherButtonsVisible(hasPrev || hasNext, hasPrev, hasNext);
    }
    // The arrows draw only an arrow: what lies under them is cut away, or a
    // column's text would run on under the arrow.
    maskViewUnderButtons();
}

void AbstractScrollWidgetBar::setPrevButtonVisible(bool visible, bool enabled)
{
    ScrollWidgetBarButton *button = m_d->prevButton;
    if (visible) {
        const bool horizontal = m_d->orientation == Qt::Horizontal;
        QSize size = button->sizeHint();
        if (horizontal)
            size.setHeight(height());
        else
            size.setWidth(width());
        QRect area = rect();
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
        if (m_d->scrollButtonsBeside) {
            const QSize next = m_d->nextButton->sizeHint();
            if (horizontal) {
                // Moves the area back by the next arrow's width, so that right alignment puts this
                // arrow directly before it. In a bar 300 wide with arrows of 20, next takes 280 to
                // 300 and prev 260 to 280.
                area.translate(-next.width(), 0);
                alignment = Qt::AlignRight | Qt::AlignTop;
            } else {
                area.translate(0, -next.height());
                alignment = Qt::AlignLeft | Qt::AlignBottom;
            }
            button->setEnabled(enabled);
        }
        // The direction is fixed to left-to-right so that alignedRect does not mirror the arrows
        // in right-to-left layouts.
        button->setGeometry(QStyle::alignedRect(Qt::LeftToRight, alignment, size, area));
        // The view is created after the arrows and would otherwise be stacked above them.
        button->raise();
    }
    button->setVisible(visible);
}

void AbstractScrollWidgetBar::setNextButtonVisible(bool visible, bool enabled)
{
    ScrollWidgetBarButton *button = m_d->nextButton;
    if (visible) {
        const bool horizontal = m_d->orientation == Qt::Horizontal;
        QSize size = button->sizeHint();
        if (horizontal)
            size.setHeight(height());
        else
            size.setWidth(width());
        const Qt::Alignment alignment = horizontal ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignBottom;
        if (m_d->scrollButtonsBeside)
            button->setEnabled(enabled);
        button->setGeometry(QStyle::alignedRect(Qt::LeftToRight, alignment, size, rect()));
        button->raise();
    }
    button->setVisible(visible);
}

void AbstractScrollWidgetBar::setTogetherButtonsVisible(bool visible, bool prevEnabled, bool nextEnabled)
{
    setPrevButtonVisible(visible, prevEnabled);
    setNextButtonVisible(visible, nextEnabled);
}

void AbstractScrollWidgetBar::moveNext()
{
    // A disabled button (beside mode) means there is nothing further either.
    if (m_d->nextButton->isHidden() || !m_d->nextButton->isEnabled() || isScrollAnimationRunning())
        return;
    const int count = getColumnCount();
    if (m_d->moveType != MovePage) {
        if (m_d->firstColumn < count - 1)
            ++m_d->firstColumn;
    } else {
        const auto length = [this](int column) { return getColumnLength(column); };
        // The end of the present run is the first column that did not fit, and so the start of the
        // next page.
        m_d->firstColumn = fitPage(this, m_d->firstColumn, barLength(this) - 2 * pageIndent(), m_d->itemIndent, length);
    }
    startScrollAnimation();
}

void AbstractScrollWidgetBar::movePrev()
{
    if (m_d->prevButton->isHidden() || !m_d->prevButton->isEnabled() || isScrollAnimationRunning())
        return;
    if (m_d->moveType != MovePage) {
        if (m_d->firstColumn > 0)
            --m_d->firstColumn;
    } else {
        int space = barLength(this) - 2 * pageIndent();
        int column = m_d->firstColumn;
        bool firstStep = true;
        // Walks back one page from the first column. From column 4, with lengths of 40, no indent
        // and 100 of space, the rest goes 60, 20, -20 and the new first column is 2. The first
        // step counts even when it overruns the space, so a very long column can still be left.
        while (space > 0 && column > 0) {
            space -= getColumnLength(column) + m_d->itemIndent;
            if (space < 0 && !firstStep)
                break;
            --column;
            firstStep = false;
        }
        m_d->firstColumn = column;
    }
    startScrollAnimation();
}

// Searches from column 0, so that in page mode the result is a page start that repeated moveNext
// calls from the beginning would also reach. With ten columns of 40, no indent and 100 of space,
// column 5 lies on the page starting at 4. In the other mode it finds the smallest start that
// shows the column. A column out of range is ignored.
void AbstractScrollWidgetBar::moveTo(int column)
{
    const int count = getColumnCount();
    if (column < 0 || column >= count)
        return;
    const auto length = [this](int c) { return getColumnLength(c); };
    const int space = barLength(this) - 2 * pageIndent();
    int start = 0;
    for (;;) {
        const int end = fitPage(this, start, space, m_d->itemIndent, length);
        if (start <= column && column < end)
            break;
        // An empty run means there is no room at all; in page mode the search would never advance
        // from here.
        if (end == start)
            return;
        start = m_d->moveType != MovePage ? qMin(start + 1, count - 1) : end;
    }
    if (start != m_d->firstColumn) {
        // A slide already under way is not waited for: startScrollAnimation redirects it.
        m_d->firstColumn = start;
        startScrollAnimation();
    }
}

void AbstractScrollWidgetBar::ensureVisible(int column)
{
    const int first = m_d->firstVisibleColumn;
    const int end = m_d->endVisibleColumn;
    // Judged by the last layout. When that left an empty run, only the first column itself counts
    // as visible.
    const bool outside = end <= first ? column != first : column < first || column >= end;
    if (outside)
        moveTo(column);
}

// Expects firstColumn to hold the new target already, since getViewOffset reads it. Starting from
// the view's present geometry lets an interrupted slide carry on from where it stands.
void AbstractScrollWidgetBar::startScrollAnimation()
{
    QWidget *view = viewWidget();
    const QRect from = view->geometry();
    QRect to = from;
    to.moveTopLeft(getViewOffset());
    m_d->animation->stop();
    m_d->animation->setStartValue(from);
    m_d->animation->setEndValue(to);
    m_d->animation->start();
    // Must follow start(): updateLayout then sees the slide running and leaves the view in place,
    // where before it the view would jump straight to the target.
    updateLayout();
}

void AbstractScrollWidgetBar::maskViewUnderButtons()
{
    QWidget *view = viewWidget();
    QRegion visible(rect());
    bool covered = false;
    for (QWidget *button : { static_cast<QWidget *>(m_d->prevButton), static_cast<QWidget *>(m_d->nextButton) }) {
        // isHidden tells whether an arrow is meant to show, even while the bar is not on screen
        // yet.
        if (!button->isHidden()) {
            visible -= button->geometry();
            covered = true;
        }
    }
    // A page at rest shows whole columns only: the room its run leaves before
    // an arrow would show a sliver of the column beyond (half a menu item's
    // text above the arrow). While the view slides, everything passing shows.
    const int count = getColumnCount();
    if (covered && m_d->moveType == MovePage && !isScrollAnimationRunning() && m_d->firstVisibleColumn < count) {
        const bool horizontal = m_d->orientation == Qt::Horizontal;
        const int first = m_d->firstVisibleColumn;
        // The count may have dropped since the run was worked out.
        const int end = qMin(m_d->endVisibleColumn, count);
        const int viewStart = horizontal ? view->x() + m_d->margins.left() : view->y() + m_d->margins.top();
        // Continuing the numbers from getViewOffset without margins: the view at -90 puts the
        // run's start at -90 + 10 + 100 = 20. Columns 2 and 3 with lengths of 50 and 30 end it at
        // 20 + 5 + 80 = 105. In a bar of 160 with more columns to come, 0 to 20 and 105 to 160 are
        // cut away.
        const int runStart = viewStart + first * m_d->itemIndent + calcColumnsLength(0, first - 1);
        const int runEnd = runStart + (end - first - 1) * m_d->itemIndent + calcColumnsLength(first, end - 1);
        const auto band = [&](int from, int to) {
            return horizontal ? QRect(from, 0, to - from, height()) : QRect(0, from, width(), to - from);
        };
        if (first > 0 && runStart > 0)
            visible -= band(0, runStart);
        if (end < count && runEnd < barLength(this))
            visible -= band(runEnd, barLength(this));
    }
    // The region was built in the bar's coordinates, while a mask is in those of the view. It
    // therefore goes out of date whenever the view moves, which is why eventFilter renews it.
    if (covered)
        view->setMask(visible.translated(-view->pos()));
    else
        view->clearMask();
}

// Watches without consuming: each step of a slide moves the view and so renews the mask, and the
// event still reaches the view.
bool AbstractScrollWidgetBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_d->viewWidget
        && watched == m_d->viewWidget)
        maskViewUnderButtons();
    return QWidget::eventFilter(watched, event);
}

void AbstractScrollWidgetBar::scrollAnimationFinished()
{
    // With the animation stopped, this layout sets the final geometry and lets the mask cut
    // partial columns again.
    updateLayout();
}

QSize AbstractScrollWidgetBar::sizeHint() const
{
    // getColumnSize is not const; the cast only serves to call it.
    auto *self = const_cast<AbstractScrollWidgetBar *>(this);
    const int count = getColumnCount();
    // A limit of 0 or less means no limit. It applies to the length alone: the thickness takes in
    // every column, so it does not change as the bar scrolls.
    const int shown = m_d->maxViewItemCount > 0 ? qMin(m_d->maxViewItemCount, count) : count;
    const bool horizontal = m_d->orientation == Qt::Horizontal;
    int along = 0;
    int across = 0;
    for (int column = 0; column < count; ++column) {
        const QSize size = self->getColumnSize(column);
        if (column < shown) {
            if (along > 0)
                along += m_d->itemIndent;
            along += horizontal ? size.width() : size.height();
        }
        across = qMax(across, horizontal ? size.height() : size.width());
    }
    // Room for both arrows is always included. Three columns of 40 with an item indent of 5 and a
    // page indent of 20 give 40 + 45 + 45 + 40 = 170, before margins.
    along += 2 * pageIndent();
    QSize size = horizontal ? QSize(along, across) : QSize(across, along);
    size += QSize(m_d->margins.left() + m_d->margins.right(), m_d->margins.top() + m_d->margins.bottom());
    return size;
}

void AbstractScrollWidgetBar::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    int step = 0;
    // The stronger axis decides, in either orientation. A mostly vertical or evenly diagonal
    // movement over a horizontal bar goes to the base class instead.
    if (std::abs(delta.x()) > std::abs(delta.y())) {
        step = delta.x();
    } else if (delta.x() != 0 && m_d->orientation == Qt::Horizontal) {
        QWidget::wheelEvent(event);
        return;
    } else {
        step = delta.y();
    }
    // One event makes one move, however large its delta.
    if (step < 0)
        moveNext();
    else
        movePrev();
    // With an arrow showing, the event is kept even if no move came of it, so that a scrollable
    // parent does not scroll at the end of the bar or during a slide. Without arrows it is left to
    // the parent.
    event->setAccepted(!m_d->prevButton->isHidden() || !m_d->nextButton->isHidden());
}

void AbstractScrollWidgetBar::keyPressEvent(QKeyEvent *event)
{
    const bool horizontal = m_d->orientation == Qt::Horizontal;
    const int key = event->key();
    // Only the two keys along the bar's orientation are used; the other arrow keys stay free for
    // the base class.
    if (key == (horizontal ? Qt::Key_Left : Qt::Key_Up))
        movePrev();
    else if (key == (horizontal ? Qt::Key_Right : Qt::Key_Down))
        moveNext();
    else
        QWidget::keyPressEvent(event);
}

// The bar draws nothing itself; what shows on it comes from the view and the arrows.
void AbstractScrollWidgetBar::paintEvent(QPaintEvent *)
{
}

void AbstractScrollWidgetBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new length changes how many columns fit and where the arrows sit. During a slide the
    // view's own geometry waits for the end of the animation.
    updateLayout();
}

} // namespace Kavrin
