/*
 * Lays out a row of tab widgets between optional side widgets, and runs its selection, drag
 * reordering and scrolling. The tabs list holds the order, and stored indexes into it (current,
 * pressed, each tab's previous current) have to be corrected when tabs come, go or move.
 * updateLayout() calls calcSizeHint(), which rebuilds visibleTabs, the list whose places serve as
 * the scrolling strip's columns. A tab's geometry is its slot plus a dragOffset: the layout sets
 * the slot, while the mouse and the slide animations change the offset until it is back at 0.
 */
#include "kavrin/widgets/AbstractTabBar.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/widgets/AbstractTab.h"
#include "kavrin/widgets/AbstractTabBar_p.h"
#include "kavrin/widgets/AbstractTab_p.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QTabBar>
#include <QStyleOptionTabBarBase>
#include <QRegularExpression>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidgetAction>

#include <numeric>

namespace Kavrin {

// MovableTabWidget

MovableTabWidget::MovableTabWidget(QWidget *parent)
    : QWidget(parent)
{
}

void MovableTabWidget::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

// A dragged tab lifted from the row: a soft shadow falls on either side of
// it, so that it reads above its neighbours, not as one more tab lying over
// the next one's icon.
void MovableTabWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pixmap's width is in device pixels, while painting uses logical ones: 240 pixels at a
    // ratio of 2 make a tab 120 wide.
    const int tabWidth = qRound(m_pixmap.width() / m_pixmap.devicePixelRatio());
    for (int step = 0; step < ShadowWidth; ++step) {
        // The alpha is 72 right beside the tab and falls evenly with each step outwards.
        const QColor shade(0, 0, 0, 72 * (ShadowWidth - step) / ShadowWidth);
        painter.fillRect(QRect(m_offset - 1 - step, 1, 1, height() - 1), shade);
        painter.fillRect(QRect(m_offset + tabWidth + step, 1, 1, height() - 1), shade);
    }
    painter.drawPixmap(m_offset, 0, m_pixmap);
}

// DragTabAnimation

DragTabAnimation::DragTabAnimation(AbstractTab *tab, AbstractTabBar *bar)
    : m_tab(tab)
    , m_bar(bar)
{
    setEasingCurve(QEasingCurve::InOutQuad);
}

// The flag keeps updateState() from calling moveTabStopped(), for callers that restart the slide
// or reset the drag by themselves.
void DragTabAnimation::stopQuietly()
{
    m_quiet = true;
    stop();
    m_quiet = false;
}

void DragTabAnimation::updateCurrentValue(const QVariant &value)
{
    // Qt can also compute a value while the animation is not running, for example when its end
    // values are set, and that must not move the tab. The index is looked up at each step, since
    // the tab may change place during its slide.
    if (state() == QAbstractAnimation::Running)
        m_bar->moveTabOffset(m_tab->index(), value.toInt());
}

void DragTabAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // Reached at the natural end of a slide and on a plain stop().
    if (newState == QAbstractAnimation::Stopped && !m_quiet)
        m_bar->kvr_d()->moveTabStopped(m_tab->index());
}

// ScrollContainer

ScrollContainer::ScrollContainer(AbstractTabBar *bar)
    : AbstractScrollWidgetBar(bar, Qt::Horizontal)
    , m_bar(bar)
{
    setFocusPolicy(Qt::NoFocus);
    // The bar sets the tabs edge to edge from x 0 of the view, so the strip gets no indents or
    // margins of its own.
    setPageIndent(0);
    setItemIndent(0);
    setMargins(QMargins());
    setMoveType(MoveItem);
}

// Columns are places in visibleTabs, not in tabs: with tab 0 hidden, tab 1 is column 0. Calls to
// ensureVisible() and moveTo() need the same conversion.
int ScrollContainer::getColumnCount() const
{
    return int(m_bar->kvr_d()->visibleTabs.size());
}

QSize ScrollContainer::getColumnSize(int column)
{
    const QList<AbstractTab *> &tabs = m_bar->kvr_d()->visibleTabs;
    if (column < 0 || column >= tabs.size())
        return QSize();
    return tabs.at(column)->size();
}

void ScrollContainer::updateItemsLayout()
{
    // The bar places the tabs.
}

void ScrollContainer::wheelEvent(QWheelEvent *event)
{
    // With the current tab wholly in view the wheel switches tabs instead.
    const QRect current = m_bar->tabRect(m_bar->currentIndex()).adjusted(0, 1, 0, -1);
    // Both rectangles are in the bar's coordinates. An ignored event goes on to the bar, whose
    // wheelEvent() steps the current tab. Without a current tab the rectangle is invalid and the
    // strip scrolls.
    if (current.isValid() && geometry().contains(current)) {
        event->ignore();
        return;
    }
    AbstractScrollWidgetBar::wheelEvent(event);
}

// AbstractTabBarPrivate

AbstractTabBarPrivate::~AbstractTabBarPrivate() = default;

void AbstractTabBarPrivate::init()
{
    q->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    elideMode = Qt::TextElideMode(q->style()->styleHint(QStyle::SH_TabBar_ElideMode, nullptr, q));
}

bool AbstractTabBarPrivate::mouseButtonsDown() const
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

// The common last step after a change to the row. A press left over with no mouse button down is
// settled first. A hidden bar just keeps its dirty mark, and showEvent() does the layout later.
void AbstractTabBarPrivate::refresh()
{
    if (pressedIndex != -1 && movable && !mouseButtonsDown()) {
        moveTabStopped(pressedIndex);
        // moveTabStopped() leaves pressedIndex alone while a slide is running, so an index that no
        // longer names a tab is dropped here.
        if (!q->isIndexValid(pressedIndex))
            pressedIndex = -1;
    }
    q->setLayoutDirty();
    if (q->isVisible()) {
        q->updateLayout(false);
        q->update();
    }
}

// A newly shown tab just widens the range: with 2 to 4 visible, showing tab 1 gives 1 to 4. Other
// calls scan the whole list. With no visible tab the range is 0 to -1.
void AbstractTabBarPrivate::calcFirstLastVisible(int index, bool visible, bool remove)
{
    if (visible && !remove && index >= 0) {
        // While lastVisible is negative, firstVisible is a placeholder 0 and must not take part in
        // the minimum.
        firstVisible = lastVisible < 0 ? index : qMin(firstVisible, index);
        lastVisible = qMax(lastVisible, index);
        return;
    }
    firstVisible = 0;
    lastVisible = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (!tabs.at(i)->isHidden()) {
            firstVisible = i;
            break;
        }
    }
    for (int i = int(tabs.size()) - 1; i >= 0; --i) {
        if (!tabs.at(i)->isHidden()) {
            lastVisible = i;
            break;
        }
    }
}

// Tries from and the tabs after it, then goes back from the tab before it: with five tabs and from
// 3 the order is 3, 4, 2, 1, 0. Returns -1 if no tab is both shown and enabled.
int AbstractTabBarPrivate::selectNewCurrentIndexFrom(int from) const
{
    const auto usable = [this](int i) {
        const AbstractTab *tab = tabs.at(i);
        // isHidden() tells whether the tab itself is hidden, so the test also works while the
        // whole bar is off screen.
        return !tab->isHidden() && !tab->testAttribute(Qt::WA_Disabled);
    };
    for (int i = qMax(from, 0); i < tabs.size(); ++i) {
        if (usable(i))
            return i;
    }
    for (int i = qMin(from, int(tabs.size())) - 1; i >= 0; --i) {
        if (usable(i))
            return i;
    }
    return -1;
}

// Passes over hidden and disabled tabs and stops at the end of the row without wrapping. A step of
// 0 would never leave the loop on an unusable tab.
void AbstractTabBarPrivate::setCurrentNextEnabledIndex(int step)
{
    if (step == 0)
        return;
    for (int i = currentIndex + step; i >= 0 && i < tabs.size(); i += step) {
        const AbstractTab *tab = tabs.at(i);
        if (!tab->isHidden() && !tab->testAttribute(Qt::WA_Disabled)) {
            q->setCurrentIndex(i);
            return;
        }
    }
}

// Takes a position in the bar's coordinates and goes by slots, not by where a dragged tab is
// drawn. The current tab is tried first, so it wins where rectangles overlap.
int AbstractTabBarPrivate::tabAt(const QPoint &pos) const
{
    if (q->isIndexValid(currentIndex) && q->tabRect(currentIndex).contains(pos))
        return currentIndex;
    for (int i = 0; i < tabs.size(); ++i) {
        if (q->tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

// Like tabAt(), but disabled tabs are passed over, so mousePressEvent() cannot start a drag on
// one.
int AbstractTabBarPrivate::indexAtPos(const QPoint &pos) const
{
    const auto enabled = [this](int i) { return !tabs.at(i)->testAttribute(Qt::WA_Disabled); };
    if (q->isIndexValid(currentIndex) && enabled(currentIndex) && q->tabRect(currentIndex).contains(pos))
        return currentIndex;
    for (int i = 0; i < tabs.size(); ++i) {
        if (enabled(i) && q->tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

// Tells where the tab at index ends up once the tab at from has been put at to. Moving 1 to 3
// sends 2 to 1 and 3 to 2; moving 3 to 1 sends 1 to 2 and 2 to 3. Places outside the span stay.
int AbstractTabBarPrivate::calcPosition(int from, int to, int index)
{
    if (index == from)
        return to;
    if (from < to && index > from && index <= to)
        return index - 1;
    if (from > to && index >= to && index < from)
        return index + 1;
    return index;
}

// Gives a widget made by an action back to that action. Other widgets are not deleted here; just
// the record is.
void AbstractTabBarPrivate::releaseSideWidget(TabBarSideWidget *record)
{
    if (record->createdForAction) {
        if (auto *action = qobject_cast<QWidgetAction *>(record->action))
            action->releaseWidget(record->widget);
    }
    delete record;
}

// The tab's geometry without its drag offset, in its parent's coordinates: drawn at x 130 with an
// offset of 30, its slot is at x 100. setSlotRect() is the reverse.
QRect AbstractTabBarPrivate::slotRect(const AbstractTab *tab) const
{
    return tab->geometry().translated(-tab->kvr_d()->dragOffset, 0);
}

void AbstractTabBarPrivate::setSlotRect(AbstractTab *tab, const QRect &rect)
{
    tab->setGeometry(rect.translated(tab->kvr_d()->dragOffset, 0));
}

void AbstractTabBarPrivate::setDragOffset(AbstractTab *tab, int offset)
{
    // Has to be read before the offset changes, as slotRect() subtracts the stored one.
    const QRect slot = slotRect(tab);
    tab->kvr_d()->dragOffset = offset;
    tab->setGeometry(slot.translated(offset, 0));
    if (dragging && movableTabWidget && q->isIndexValid(pressedIndex) && tabs.at(pressedIndex) == tab)
        placeMovableTab();
}

// Needs a valid pressedIndex and an existing movableTabWidget.
void AbstractTabBarPrivate::placeMovableTab()
{
    const AbstractTab *tab = tabs.at(pressedIndex);
    QStyleOptionTab option;
    option.shape = QTabBar::RoundedNorth;
    const int overlap = q->style()->pixelMetric(QStyle::PM_TabBarTabOverlap, &option, q);
    const QRect rect = q->tabRect(pressedIndex).translated(tab->kvr_d()->dragOffset, 0);
    const int margin = overlap + MovableTabWidget::ShadowWidth;
    // The widget is wider than the tab to leave room for the shadow, and the pixmap offset makes
    // up for it: with a tab at x 100 and a margin of 12, the widget starts at 88 and draws the
    // image 12 further in, at 100 again.
    movableTabWidget->setGeometry(rect.adjusted(-margin, 0, margin, 0));
    movableTabWidget->setPixmapOffset(margin);
}

bool AbstractTabBarPrivate::isAnimated() const
{
    return q->style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, q) > 0;
}

bool AbstractTabBarPrivate::isTabAnimationRunning() const
{
    for (const AbstractTab *tab : tabs) {
        const DragTabAnimation *animation = tab->kvr_d()->animation;
        // Animation objects are kept for reuse after a slide, so their presence alone says
        // nothing.
        if (animation && animation->state() == QAbstractAnimation::Running)
            return true;
    }
    return false;
}

void AbstractTabBarPrivate::createMovableTab()
{
    if (!q->isIndexValid(pressedIndex))
        return;
    if (!movableTabWidget) {
        movableTabWidget = new MovableTabWidget(q);
        movableTabWidget->setFont(q->font());
    }
    AbstractTab *tab = tabs.at(pressedIndex);
    const QRect rect = q->tabRect(pressedIndex);
    const qreal ratio = q->devicePixelRatioF();
    // The size is in device pixels, and the ratio set below lets the painter use logical ones: a
    // tab of 120 by 30 at a ratio of 1.5 needs 180 by 45.
    QPixmap pixmap(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed on.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(tab->font());
        StyleOptionTab option;
        tab->initStyleOption(&option);
        option.rect = QRect(QPoint(0, 0), rect.size());
        option.position = QStyleOptionTab::OnlyOneTab;
        // Calls paint() directly, because the tab's paintEvent() draws nothing for the pressed tab
        // while dragging is set.
        tab->paint(&painter, &option);
    }
    movableTabWidget->setPixmap(pixmap);
    placeMovableTab();
    movableTabWidget->raise();
    movableTabWidget->show();
}

// Ends a drag that is under way by letting the tab slide home, and returns false if there was
// none. mouseReleaseEvent() emits tabMoved only after a true result.
bool AbstractTabBarPrivate::stopAnimation()
{
    if (!movable || !dragging || !q->isIndexValid(pressedIndex))
        return false;
    AbstractTab *tab = tabs.at(pressedIndex);
    // The time grows with the distance, up to 250 ms: for a tab 100 wide, an offset of 40 takes
    // 100 ms and one of 150 takes the full 250.
    const int width = q->tabRect(pressedIndex).width();
    // A zero-width tab has nothing to slide over: it is home at once.
    const int duration = width > 0 ? qMin(qAbs(tab->kvr_d()->dragOffset) * 250 / width, 250) : 0;
    // Cleared before the slide starts, so that the tab paints itself again and setDragOffset() no
    // longer moves the floating image.
    dragging = false;
    tab->startAnimation(q, duration);
    if (movableTabWidget)
        movableTabWidget->hide();
    dragStartPosition = QPoint(0, 0);
    return true;
}

// Reorders during a drag by shifting slots directly, without a layout. mouseMoveEvent() passes a
// neighbour as from and the pressed tab as to, so the neighbour jumps over the pressed tab. No
// signal is sent for such a step.
void AbstractTabBarPrivate::moveTabPosition(int from, int to)
{
    if (from == to || !q->isIndexValid(from) || !q->isIndexValid(to))
        return;
    // Both positions are taken before any slot changes; the offsets worked out further down are
    // differences from them.
    const int fromX = q->tabRect(from).x();
    const int pressedX = q->isIndexValid(pressedIndex) ? slotRect(tabs.at(pressedIndex)).x() : 0;
    AbstractTab *moved = tabs.at(from);
    const int width = slotRect(moved).width();
    const bool forward = from < to;
    const bool rightToLeft = q->layoutDirection() == Qt::RightToLeft;

    // The tabs passed over close the gap by the moved tab's width. With three tabs of 100, moving
    // tab 2 to 1 shifts tab 1 from x 100 to 200, and the moved tab then takes x 100.
    const int shift = forward ? -width : width;
    for (int i = qMin(from, to); i <= qMax(from, to); ++i) {
        if (i == from)
            continue;
        AbstractTab *tab = tabs.at(i);
        const QRect slot = slotRect(tab).translated(shift, 0);
        // In a left-to-right row the offset loses what the slot gains, so a dragged tab stays
        // where it is drawn: its slot going from 100 to 200 turns an offset of 60 into -40, and
        // both give x 160.
        if (tab->kvr_d()->dragOffset != 0)
            tab->kvr_d()->dragOffset -= rightToLeft ? -shift : shift;
        setSlotRect(tab, slot);
    }
    // Read after the loop, when the tab at to has already made room; the moved tab is set against
    // its edge.
    const QRect toSlot = slotRect(tabs.at(to));
    QRect slot = slotRect(moved);
    if (forward)
        slot.moveLeft(toSlot.right() + 1);
    else
        slot.moveRight(toSlot.left() - 1);
    setSlotRect(moved, slot);

    tabs.move(from, to);
    // The links between tabs, currentIndex and pressedIndex name places in the old order. Each is
    // mapped to the new place of the same tab.
    for (AbstractTab *tab : std::as_const(tabs)) {
        int &previous = tab->kvr_d()->previousCurrentIndex;
        if (previous != -1)
            previous = calcPosition(from, to, previous);
    }
    if (currentIndex != -1)
        currentIndex = calcPosition(from, to, currentIndex);
    if (pressedIndex != -1)
        pressedIndex = calcPosition(from, to, pressedIndex);

    if (q->isIndexValid(pressedIndex)) {
        // Mouse x minus the drag start has to give the offset from the new slot. If the slot goes
        // from 100 to 200 in a left-to-right row, a start of 110 becomes 210, and a mouse at 170
        // gives -40 instead of 60.
        const int displacement = slotRect(tabs.at(pressedIndex)).x() - pressedX;
        dragStartPosition.rx() += rightToLeft ? -displacement : displacement;
    }
    // The moved tab is still drawn where it was and slides home.
    setDragOffset(moved, moved->kvr_d()->dragOffset + fromX - q->tabRect(to).x());
    if (dragging && q->isIndexValid(pressedIndex))
        placeMovableTab();
    moved->startAnimation(q, 250);
}

// Called when a slide is over. The drag state is reset here only when no other slide is running
// and no other tab is pressed; until then just this tab goes back to its slot.
void AbstractTabBarPrivate::moveTabStopped(int index)
{
    const bool pressedElsewhere = pressedIndex != -1 && index != pressedIndex && q->isIndexValid(index);
    if (isTabAnimationRunning() || pressedElsewhere) {
        if (q->isIndexValid(index))
            setDragOffset(tabs.at(index), 0);
        q->update();
        return;
    }
    if (movableTabWidget)
        movableTabWidget->hide();
    for (AbstractTab *tab : std::as_const(tabs))
        setDragOffset(tab, 0);
    // In a row that is not movable the press is left alone, and mouseReleaseEvent() clears it.
    if (pressedIndex != -1 && movable) {
        pressedIndex = -1;
        dragStartPosition = QPoint(0, 0);
        dragging = false;
    }
    q->update();
}

void AbstractTabBarPrivate::endDrag()
{
    // Stopped quietly, since a plain stop() would call moveTabStopped() for each tab while the
    // state is half reset. Unlike that method, this one does not wait for other slides to finish.
    for (AbstractTab *tab : std::as_const(tabs)) {
        if (DragTabAnimation *animation = tab->kvr_d()->animation)
            animation->stopQuietly();
    }
    if (movableTabWidget)
        movableTabWidget->hide();
    for (AbstractTab *tab : std::as_const(tabs))
        setDragOffset(tab, 0);
    pressedIndex = -1;
    dragStartIndex = -1;
    dragStartPosition = QPoint(0, 0);
    dragging = false;
}

// Without a right-side record this is the list's size, so the result serves both as an insert
// position and as a loop end.
int AbstractTabBarPrivate::firstRightSide() const
{
    for (int i = 0; i < sideWidgets.size(); ++i) {
        if (sideWidgets.at(i)->rightSide)
            return i;
    }
    return int(sideWidgets.size());
}

int AbstractTabBarPrivate::insertSideWidget(int index, QWidget *widget, int stretch, Qt::Alignment alignment,
                                            bool rightSide)
{
    // Tells a widget hidden on purpose from a new one that has not been shown yet; the former
    // stays hidden. It must be read before setParent(), which hides the widget as well.
    const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (widget->parentWidget() != q)
        widget->setParent(q);
    if (!hidden)
        widget->show();
    auto *record = new TabBarSideWidget;
    record->stretch = stretch;
    record->widget = widget;
    record->rightSide = rightSide;
    record->alignment = alignment;
    sideWidgets.insert(index, record);
    q->updateLayoutWidgets();
    refresh();
    return index;
}

// AbstractTabBar

AbstractTabBar::AbstractTabBar(QWidget *parent)
    : QWidget(parent)
    , m_d(new AbstractTabBarPrivate)
{
    // init() sets the size policy and asks the style through q, so q comes first.
    m_d->q = this;
    m_d->init();
}

// Takes over dd, which must come from new, as the destructor deletes it.
AbstractTabBar::AbstractTabBar(AbstractTabBarPrivate &dd, QWidget *parent)
    : QWidget(parent)
    , m_d(&dd)
{
    m_d->q = this;
    m_d->init();
}

AbstractTabBar::~AbstractTabBar()
{
    // The tabs and the strip read this object while they go, so they go first.
    const QList<AbstractTab *> tabs = m_d->tabs;
    // With the lists emptied, each tab's destructor finds itself in none and leaves the bar's
    // state alone.
    m_d->tabs.clear();
    m_d->visibleTabs.clear();
    qDeleteAll(tabs);
    delete m_d->scrollContainer;
    m_d->scrollContainer = nullptr;
    // The side layout is created without a parent, so nothing else deletes it.
    delete m_d->sideLayout;
    for (TabBarSideWidget *record : std::as_const(m_d->sideWidgets))
        m_d->releaseSideWidget(record);
    m_d->sideWidgets.clear();
    delete m_d;
}

int AbstractTabBar::addTab(const QString &text, QObject *object)
{
    return insertTab(-1, QIcon(), text, object);
}

int AbstractTabBar::addTab(const QIcon &icon, const QString &text, QObject *object)
{
    return insertTab(-1, icon, text, object);
}

int AbstractTabBar::insertTab(int index, const QString &text, QObject *object)
{
    return insertTab(index, QIcon(), text, object);
}

int AbstractTabBar::insertTab(int index, const QIcon &icon, const QString &text, QObject *object)
{
    AbstractTabBarPrivate *d = m_d;
    QIcon tabIcon = icon;
    if (tabIcon.isNull()) {
        // Black, unless the bar's ground is too dark for it.
        QColor ink(Qt::black);
        if (kvr_contrastRatio(ink, palette().color(QPalette::Window)) < 3.0)
            ink = palette().color(QPalette::WindowText);
        const QPixmap pixmap = SegoeMDL2Font::pixmap(SegoeMDL2Font::Document, iconSize(), ink);
        if (!pixmap.isNull())
            tabIcon = QIcon(pixmap);
    }
    AbstractTab *tab = createTab(tabIcon, text, object);
    // A null result ends the insert before any list has changed.
    if (!tab)
        return -1;
    if (!tab->object())
        tab->setObject(object);
    // With scrolling on, tabs are children of the strip's view. setParent() hides a widget, so
    // show() has to follow.
    if (tab->parentWidget() != scrollView())
        tab->setParent(scrollView());
    tab->show();

    // A negative or too large index appends; addTab() relies on this by passing -1.
    if (index < 0 || index >= d->tabs.size())
        index = int(d->tabs.size());
    d->tabs.insert(index, tab);
    d->calcFirstLastVisible(index, true, false);
    // The call above only widened the old range. The insert also moved later tabs up, a last tab
    // from 3 to 4 say, and the rescan takes that in.
    d->calcFirstLastVisible(-1, false, false);

    // The first tab becomes current by itself. Otherwise the same tab stays current: inserting at
    // 1 while 2 is current makes it 3, with no signal.
    if (d->tabs.size() == 1) {
        setCurrentIndex(index);
    } else if (d->currentIndex >= index) {
        ++d->currentIndex;
    }
    for (AbstractTab *other : std::as_const(d->tabs)) {
        int &previous = other->kvr_d()->previousCurrentIndex;
        // The index is at least 0 here, so links of -1, meaning none, fail the test and stay as
        // they are.
        if (other != tab && previous >= index)
            ++previous;
    }
    d->refresh();
    return index;
}

void AbstractTabBar::removeTab(int index)
{
    AbstractTabBarPrivate *d = m_d;
    if (!isIndexValid(index))
        return;
    // A drag and its slides work with places in the list that is about to change, so they end
    // first.
    if (d->pressedIndex != -1 || d->dragging || d->isTabAnimationRunning())
        d->endDrag();

    AbstractTab *tab = d->tabs.at(index);
    const int removedPrevious = tab->kvr_d()->previousCurrentIndex;
    // visibleTabs is rebuilt only by calcSizeHint(), which a hidden bar may not run for a while.
    // The pointer has to go now, before the tab is deleted.
    d->visibleTabs.removeAll(tab);
    if (tab->kvr_d()->shortcutId != 0) {
        releaseShortcut(tab->kvr_d()->shortcutId);
        tab->kvr_d()->shortcutId = 0;
    }
    d->tabs.removeAt(index);
    // The tab may be the one whose close button asked for this: it goes once
    // its own event is over.
    tab->hide();
    // Without this link the tab's destructor does not touch the bar when the delayed deletion
    // comes.
    tab->kvr_d()->tabBar = nullptr;
    tab->deleteLater();

    // Links to the removed tab become -1, and links past it follow their tabs down by one.
    for (AbstractTab *other : std::as_const(d->tabs)) {
        int &previous = other->kvr_d()->previousCurrentIndex;
        if (previous == index)
            previous = -1;
        else if (previous > index)
            --previous;
    }
    d->calcFirstLastVisible(index, false, true);

    if (index == d->currentIndex) {
        // setCurrentIndex() returns early for an unchanged index. Removing current tab 1 of three
        // may select 1 again, now a different tab, and without this reset the switch would be
        // missed.
        d->currentIndex = -1;
        if (d->tabs.isEmpty()) {
            emit currentChanged(-1);
        } else {
            // If the tabs that remain are all hidden, the range is 0 to -1, and the clamps below
            // need a last value that is not under the first.
            if (d->lastVisible < d->firstVisible)
                d->lastVisible = d->firstVisible;
            // Picks the tab that took the removed one's place, held within the visible range:
            // removing 0 selects the new 0, while removing 3, the last of four, selects 2.
            const auto rightRule = [d, index] { return qMax(d->firstVisible, qMin(d->lastVisible, index)); };
            int k = -1;
            switch (d->selectionBehaviorOnRemove) {
            case SelectLeftTab: k = qMax(0, qMax(d->firstVisible, qMin(d->lastVisible, index - 1))); break;
            case SelectRightTab: k = rightRule(); break;
            case SelectPreviousTab:
                // The link dates from before the removal, so it drops by one if it lies past the
                // removed tab: previous 4 with 2 removed gives 3. If that tab is gone or hidden,
                // the right-hand rule decides.
                k = removedPrevious > index ? removedPrevious - 1 : removedPrevious;
                if (!isIndexValid(k) || d->tabs.at(k)->isHidden())
                    k = rightRule();
                break;
            default: k = removedPrevious; break;
            }
            if (k >= 0 && k < d->tabs.size()) {
                // setCurrentIndex() would record -1 as the previous index, because currentIndex
                // has just been reset. Putting the old link back keeps the chain of earlier tabs
                // for later removals.
                const int keep = d->tabs.at(k)->kvr_d()->previousCurrentIndex;
                setCurrentIndex(k);
                d->tabs.at(k)->kvr_d()->previousCurrentIndex = keep;
            }
        }
    } else if (index < d->currentIndex && !(d->dragging && d->pressedIndex != -1)) {
        // The same tab stays current under a lower number, 2 instead of 3 for example, yet the
        // change is announced with the two signals of a real switch.
        bool changed = true;
        emit currentAboutToBeChanged(d->currentIndex - 1, changed);
        if (changed) {
            update();
            const int old = d->currentIndex;
            d->currentIndex = old - 1;
            d->tabs.at(d->currentIndex)->kvr_d()->previousCurrentIndex = old;
            emit currentChanged(d->currentIndex);
            if (d->scrollContainer)
                d->scrollContainer->ensureVisible(int(d->visibleTabs.indexOf(d->tabs.at(d->currentIndex))));
        }
    }
    d->refresh();
}

// The move for callers in code: it reorders the list and leaves the positions to the layout,
// without slides. currentChanged follows when the current tab's number changes, even though the
// tab is the same: moving 0 to 2 while 1 is current makes it 0.
void AbstractTabBar::moveTab(int from, int to)
{
    AbstractTabBarPrivate *d = m_d;
    if (from == to || !isIndexValid(from) || !isIndexValid(to))
        return;
    const int oldCurrent = d->currentIndex;
    d->tabs.move(from, to);
    if (d->currentIndex != -1)
        d->currentIndex = AbstractTabBarPrivate::calcPosition(from, to, d->currentIndex);
    for (AbstractTab *tab : std::as_const(d->tabs)) {
        int &previous = tab->kvr_d()->previousCurrentIndex;
        if (previous != -1)
            previous = AbstractTabBarPrivate::calcPosition(from, to, previous);
    }
    // The tabs are widgets of their own: they change places only by a layout.
    d->refresh();
    update();
    emit tabMoved(from, to);
    if (d->currentIndex != oldCurrent)
        emit currentChanged(d->currentIndex);
}

int AbstractTabBar::count() const
{
    return int(m_d->tabs.size());
}

// Gives the list as the last calcSizeHint() left it, so a change since then may not show yet.
QList<AbstractTab *> AbstractTabBar::visibleTabs() const
{
    return m_d->visibleTabs;
}

AbstractTab *AbstractTabBar::tabAt(int index)
{
    return isIndexValid(index) ? m_d->tabs.at(index) : nullptr;
}

const AbstractTab *AbstractTabBar::tabAt(int index) const
{
    return isIndexValid(index) ? m_d->tabs.at(index) : nullptr;
}

int AbstractTabBar::tabIndex(const AbstractTab *tab) const
{
    return int(m_d->tabs.indexOf(const_cast<AbstractTab *>(tab)));
}

bool AbstractTabBar::isIndexValid(int index) const
{
    return index >= 0 && index < m_d->tabs.size();
}

int AbstractTabBar::currentIndex() const
{
    return isIndexValid(m_d->currentIndex) ? m_d->currentIndex : -1;
}

AbstractTab *AbstractTabBar::currentTab() const
{
    return isIndexValid(m_d->currentIndex) ? m_d->tabs.at(m_d->currentIndex) : nullptr;
}

// A slot of currentAboutToBeChanged can refuse the switch through its second argument. Nothing
// changes while a tab is being dragged, and an index out of range leaves the current tab in place.
void AbstractTabBar::setCurrentIndex(int index)
{
    AbstractTabBarPrivate *d = m_d;
    if (index == d->currentIndex || (d->dragging && d->pressedIndex != -1))
        return;
    bool changed = true;
    emit currentAboutToBeChanged(index, changed);
    if (!changed)
        return;
    update();
    if (isIndexValid(index)) {
        const int old = d->currentIndex;
        d->currentIndex = index;
        // The index and the link back are stored before currentChanged, so slots see the new
        // state.
        d->tabs.at(index)->kvr_d()->previousCurrentIndex = old;
        emit currentChanged(index);
    }
    if (d->scrollContainer && isIndexValid(d->currentIndex)) {
        const int column = int(d->visibleTabs.indexOf(d->tabs.at(d->currentIndex)));
        // A tab that was just inserted is not in visibleTabs until the next layout, hence the test
        // for -1.
        if (column != -1)
            d->scrollContainer->ensureVisible(column);
    }
}

// Gives the slot in the bar's coordinates, without the drag offset. Hidden tabs get a null
// rectangle, which contains no point, so hit tests pass them by.
QRect AbstractTabBar::tabRect(int index) const
{
    if (!isIndexValid(index))
        return QRect();
    const AbstractTab *tab = m_d->tabs.at(index);
    if (tab->isHidden())
        return QRect();
    QRect rect = m_d->slotRect(tab);
    // In a scrolling row the slot is relative to the strip's view, so the view's own place is
    // added: slot x 300 in a view at x -120 gives 180.
    if (m_d->scrollContainer)
        rect.translate(scrollView()->mapTo(this, QPoint(0, 0)));
    return rect;
}

bool AbstractTabBar::isTabEnabled(int index) const
{
    return isIndexValid(index) && !m_d->tabs.at(index)->testAttribute(Qt::WA_Disabled);
}

void AbstractTabBar::setTabEnabled(int index, bool enabled)
{
    AbstractTabBarPrivate *d = m_d;
    if (!isIndexValid(index) || isTabEnabled(index) == enabled)
        return;
    AbstractTab *tab = d->tabs.at(index);
    tab->setEnabled(enabled);
    if (tab->shortcutId() != 0)
        setShortcutEnabled(tab->shortcutId(), enabled);
    // Disabling the current tab hands the selection to the next usable tab on the right, then on
    // the left; with none, it stays. Enabling a tab while no shown tab is current tries that tab
    // first.
    if (!enabled && index == d->currentIndex) {
        const int next = d->selectNewCurrentIndexFrom(index + 1);
        if (next != -1)
            setCurrentIndex(next);
    } else if (enabled && (!isIndexValid(d->currentIndex) || d->tabs.at(d->currentIndex)->isHidden())) {
        const int next = d->selectNewCurrentIndexFrom(index);
        if (next != -1)
            setCurrentIndex(next);
    }
    update();
}

bool AbstractTabBar::isTabVisible(int index) const
{
    return isIndexValid(index) && !m_d->tabs.at(index)->isHidden();
}

void AbstractTabBar::setTabVisible(int index, bool visible)
{
    AbstractTabBarPrivate *d = m_d;
    if (!isIndexValid(index) || isTabVisible(index) == visible)
        return;
    AbstractTab *tab = d->tabs.at(index);
    tab->setVisible(visible);
    // The bar holds the shortcut, and hiding the tab does not switch it off; its key would still
    // select the hidden tab.
    if (tab->shortcutId() != 0)
        setShortcutEnabled(tab->shortcutId(), visible);
    d->calcFirstLastVisible(index, visible, false);
    if (!visible && index == d->currentIndex) {
        const int next = d->selectNewCurrentIndexFrom(index + 1);
        if (next != -1)
            setCurrentIndex(next);
    }
    d->refresh();
}

QString AbstractTabBar::tabToolTip(int index) const
{
    return isIndexValid(index) ? m_d->tabs.at(index)->kvr_d()->toolTip : QString();
}

void AbstractTabBar::setTabToolTip(int index, const QString &tip)
{
    if (isIndexValid(index))
        m_d->tabs.at(index)->kvr_d()->toolTip = tip;
}

// Without a valid size set, the style's tab icon size is used, so it follows a style change.
QSize AbstractTabBar::iconSize() const
{
    if (m_d->iconSize.isValid())
        return m_d->iconSize;
    const int extent = style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, this);
    return QSize(extent, extent);
}

void AbstractTabBar::setIconSize(const QSize &size)
{
    m_d->iconSize = size;
    updateLayout(true);
    update();
}

Qt::TextElideMode AbstractTabBar::elideMode() const
{
    return m_d->elideMode;
}

void AbstractTabBar::setElideMode(Qt::TextElideMode mode)
{
    m_d->elideMode = mode;
    m_d->refresh();
}

bool AbstractTabBar::tabsClosable() const
{
    return m_d->tabsClosable;
}

void AbstractTabBar::setTabsClosable(bool closable)
{
    if (m_d->tabsClosable == closable)
        return;
    m_d->tabsClosable = closable;
    updateLayout(true);
    update();
}

bool AbstractTabBar::isMovable() const
{
    return m_d->movable;
}

void AbstractTabBar::setMovable(bool movable)
{
    m_d->movable = movable;
}

AbstractTabBar::SelectionBehavior AbstractTabBar::selectionBehaviorOnRemove() const
{
    return m_d->selectionBehaviorOnRemove;
}

void AbstractTabBar::setSelectionBehaviorOnRemove(SelectionBehavior behavior)
{
    m_d->selectionBehaviorOnRemove = behavior;
}

bool AbstractTabBar::isScrollable() const
{
    return m_d->scrollContainer != nullptr;
}

void AbstractTabBar::setScrollable(bool scrollable)
{
    AbstractTabBarPrivate *d = m_d;
    if (scrollable == isScrollable())
        return;
    const auto moveTabs = [d](QWidget *parent) {
        for (AbstractTab *tab : std::as_const(d->tabs)) {
            // Changing the parent hides a tab, so its own state is read first and tabs that were
            // hidden stay so.
            const bool hidden = tab->isHidden();
            tab->setParent(parent);
            if (!hidden)
                tab->show();
        }
    };
    if (scrollable) {
        d->scrollContainer = new ScrollContainer(this);
        moveTabs(d->scrollContainer->viewWidget());
        d->scrollContainer->show();
    } else {
        // The tabs must leave the view before the strip is deleted, or they would be deleted along
        // with it as children.
        moveTabs(this);
        delete d->scrollContainer;
        d->scrollContainer = nullptr;
    }
    // A strip made just now lies above its older siblings, so the floating image is raised again.
    if (d->movableTabWidget)
        d->movableTabWidget->raise();
    // The layout comes before moveTo(), since the strip's column sizes are the tab widths set
    // there.
    updateLayout(true);
    if (d->scrollContainer && isIndexValid(d->currentIndex)) {
        const int column = int(d->visibleTabs.indexOf(d->tabs.at(d->currentIndex)));
        if (column != -1)
            d->scrollContainer->moveTo(column);
    }
    update();
}

QWidget *AbstractTabBar::scrollView() const
{
    if (m_d->scrollContainer)
        return m_d->scrollContainer->viewWidget();
    return const_cast<AbstractTabBar *>(this);
}

bool AbstractTabBar::scrollButtonsBeside() const
{
    return m_d->scrollContainer ? m_d->scrollContainer->scrollButtonsBeside() : false;
}

// Has no effect without a strip, and the value is not kept for a strip made later.
void AbstractTabBar::setScrollButtonsBeside(bool beside)
{
    if (m_d->scrollContainer)
        m_d->scrollContainer->setScrollButtonsBeside(beside);
}

// Each call inserts at the front: adding A and then B gives B, A from left to right.
void AbstractTabBar::addWidgetToLeftSide(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (widget)
        insertWidgetToLeftSide(0, widget, stretch, alignment);
}

// A new widget goes before the right-side ones already there, so the first one added stays
// outermost.
void AbstractTabBar::addWidgetToRightSide(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (widget)
        insertWidgetToRightSide(m_d->firstRightSide(), widget, stretch, alignment);
}

int AbstractTabBar::insertWidgetToLeftSide(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (!widget)
        return -1;
    const int size = int(m_d->sideWidgets.size());
    // Left-side places run from 0 to firstRightSide(); another index warns and goes to the end of
    // the list.
    if (index < 0 || index > size || index > m_d->firstRightSide()) {
        qWarning("AbstractTabBar::insertWidgetToLeftSide: Index out of range (%d), appending widget", index);
        index = size;
    }
    return m_d->insertSideWidget(index, widget, stretch, alignment, false);
}

int AbstractTabBar::insertWidgetToRightSide(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (!widget)
        return -1;
    const int size = int(m_d->sideWidgets.size());
    const int firstRight = m_d->firstRightSide();
    // Right-side places run from the first right-side record to the end of the list; another index
    // warns and becomes that first place.
    if (index < 0 || index > size || index < firstRight) {
        qWarning("AbstractTabBar::insertWidgetToRightSide: Index out of range (%d), appending widget", index);
        index = firstRight;
    }
    return m_d->insertSideWidget(index, widget, stretch, alignment, true);
}

// Hides the widget but does not delete it; one that an action created goes back to the action. A
// widget that has no record here is left alone.
void AbstractTabBar::removeWidget(QWidget *widget)
{
    AbstractTabBarPrivate *d = m_d;
    for (int i = 0; i < d->sideWidgets.size(); ++i) {
        TabBarSideWidget *record = d->sideWidgets.at(i);
        if (record->widget != widget)
            continue;
        d->sideWidgets.removeAt(i);
        widget->hide();
        d->releaseSideWidget(record);
        updateLayout(true);
        return;
    }
}

QBoxLayout::Direction AbstractTabBar::directionRightSide() const
{
    return m_d->directionRightSide;
}

void AbstractTabBar::setDirectionRightSide(QBoxLayout::Direction direction)
{
    if (m_d->directionRightSide == direction)
        return;
    m_d->directionRightSide = direction;
    updateLayout(true);
}

// The height covers both the tabs and the side widgets, while the width counts the tabs alone.
QSize AbstractTabBar::sizeHint() const
{
    QSize size = calcSizeHint();
    if (QHBoxLayout *layout = m_d->sideLayout) {
        // Drops sizes the layout has cached, so the side widgets count with the hints they have
        // now.
        layout->invalidate();
        size.setHeight(qMax(size.height(), layout->sizeHint().height()));
    }
    return size;
}

// The number of pixels that updateLayout() cuts off the bottom of the side widgets' area.
int AbstractTabBar::overlapping() const
{
    return 0;
}

void AbstractTabBar::setLayoutDirty()
{
    m_d->layoutDirty = true;
}

// Despite being const, this rebuilds visibleTabs and stores a fresh hint and minimum size in each
// visible tab. updateLayout() relies on these side effects as much as on the result.
QSize AbstractTabBar::calcSizeHint() const
{
    AbstractTabBarPrivate *d = m_d;
    d->visibleTabs.clear();
    for (AbstractTab *tab : std::as_const(d->tabs)) {
        if (!tab->isHidden())
            d->visibleTabs.append(tab);
    }
    int width = 0;
    int height = 0;
    for (AbstractTab *tab : std::as_const(d->visibleTabs)) {
        AbstractTabPrivate *td = tab->kvr_d();
        td->sizeHint = tab->sizeHint();
        width += td->sizeHint.width();
        height = qMax(height, td->sizeHint.height());
        // A title that may not be elided needs its full width, so such a tab cannot shrink below
        // its hint.
        td->minSize = d->elideMode == Qt::ElideNone ? td->sizeHint : tab->minimumSizeHint();
    }
    // The row's height is known only after the first pass; this one gives it to each visible tab.
    for (AbstractTab *tab : std::as_const(d->visibleTabs)) {
        tab->kvr_d()->sizeHint.setHeight(height);
        tab->kvr_d()->minSize.setHeight(height);
    }
    return QSize(width, height);
}

// The free span between the side widgets, measured from their present geometry, so the side layout
// has to be applied first. It is 0 wide when the two sides meet.
QRect AbstractTabBar::calcCenterRect() const
{
    int left = 0;
    int right = width();
    bool rightFound = false;
    for (const TabBarSideWidget *record : std::as_const(m_d->sideWidgets)) {
        if (!record->widget || record->widget->isHidden())
            continue;
        const QRect geometry = record->widget->geometry();
        if (record->rightSide) {
            right = rightFound ? qMin(right, geometry.left()) : geometry.left();
            rightFound = true;
        } else {
            // QRect::right() is the last pixel inside: a widget at x 0 that is 40 wide ends at 39,
            // and the tabs may start at 40.
            left = qMax(left, geometry.right() + 1);
        }
    }
    return QRect(left, 0, qMax(0, right - left), height());
}

// Works out the smallest size by the widget's policy: a shrinkable one may go down to its minimum
// hint, others need their full hint, and an ignored direction counts as 0. With hints of 80 and
// 50, Fixed gives 80 and Preferred 50.
QSize AbstractTabBar::calcMinSize(QWidget *widget)
{
    QSize size(0, 0);
    if (!widget)
        return size;
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minHint = widget->minimumSizeHint();
    if (policy.horizontalPolicy() != QSizePolicy::Ignored) {
        size.setWidth((policy.horizontalPolicy() & QSizePolicy::ShrinkFlag) ? minHint.width()
                                                                            : qMax(hint.width(), minHint.width()));
    }
    if (policy.verticalPolicy() != QSizePolicy::Ignored) {
        size.setHeight((policy.verticalPolicy() & QSizePolicy::ShrinkFlag) ? minHint.height()
                                                                          : qMax(hint.height(), minHint.height()));
    }
    // The maximum caps the hint first, then an explicit minimum overrides the result, so the
    // minimum wins if the two conflict.
    size = size.boundedTo(widget->maximumSize());
    if (widget->minimumWidth() > 0)
        size.setWidth(widget->minimumWidth());
    if (widget->minimumHeight() > 0)
        size.setHeight(widget->minimumHeight());
    // A widget without a hint reports -1, which becomes 0 here.
    return size.expandedTo(QSize(0, 0));
}

// Returns the place of the last record that is not on the right side, or -1 if there is none.
int AbstractTabBar::indexToLastRightWidget() const
{
    for (int i = int(m_d->sideWidgets.size()) - 1; i >= 0; --i) {
        if (!m_d->sideWidgets.at(i)->rightSide)
            return i;
    }
    return -1;
}

// The bar just passes the request on; removing the tab is up to the receiver. A tab the bar has
// dropped reports -1 and is passed over.
void AbstractTabBar::closeButtonPressed(int index)
{
    if (index != -1)
        emit tabCloseRequested(index);
}

// The slide animation comes through here at each step. A tab that is no longer in the list has
// index -1 and is not moved.
void AbstractTabBar::moveTabOffset(int index, int offset)
{
    if (!isIndexValid(index))
        return;
    m_d->setDragOffset(m_d->tabs.at(index), offset);
    update();
}

void AbstractTabBar::updateLayoutWidgets()
{
    AbstractTabBarPrivate *d = m_d;
    setLayoutDirty();
    // Deleting a layout leaves its widgets alive, so it can be rebuilt from the records. It is not
    // installed on the bar; updateLayout() sets its geometry by hand.
    delete d->sideLayout;
    d->sideLayout = new QHBoxLayout;
    d->sideLayout->setContentsMargins(0, 0, 0, 0);
    d->sideLayout->setSpacing(0);
    const int firstRight = d->firstRightSide();
    for (int i = 0; i < firstRight; ++i) {
        const TabBarSideWidget *record = d->sideWidgets.at(i);
        d->sideLayout->addWidget(record->widget, record->stretch, record->alignment);
    }
    // The stretch pushes the two groups apart, and calcCenterRect() later finds the room for the
    // tabs between them.
    d->sideLayout->addStretch();
    // Records that follow the first right-side one stay in list order, so a
    // left-side widget appended out of range shows after the right side.
    for (int i = firstRight; i < d->sideWidgets.size(); ++i) {
        const TabBarSideWidget *record = d->sideWidgets.at(i);
        d->sideLayout->addWidget(record->widget, record->stretch, record->alignment);
    }
}

// An even shrink cut every title, the current one too, to a few letters:
// the current tab is the one the user reads most, so it keeps its whole
// title, the widest others giving up the room, none below its minimum.
void AbstractTabBarPrivate::giveCurrentTabRoom(QList<int> &widths, int current) const
{
    if (current < 0 || widths.size() < 2)
        return;
    const AbstractTab *tab = visibleTabs.at(current);
    // A hint may hold more than the title needs; the title is what counts.
    const int wanted = qMin(tab->kvr_d()->sizeHint.width(), tab->sizeForText(tab->text()).width());
    int missing = wanted - widths.at(current);
    // Each round takes one pixel from the widest other tab, so the total stays the same. Widths
    // 60, 50 and 40 with the last one current and wanting 55 end as 47, 48 and 55, if the minimums
    // allow it.
    while (missing > 0) {
        int donor = -1;
        for (int i = 0; i < widths.size(); ++i) {
            if (i == current || widths.at(i) <= visibleTabs.at(i)->kvr_d()->minSize.width())
                continue;
            if (donor < 0 || widths.at(i) > widths.at(donor))
                donor = i;
        }
        // With the other tabs at their minimum, the current tab has to stay short of its title.
        if (donor < 0)
            break;
        --widths[donor];
        ++widths[current];
        --missing;
    }
}

void AbstractTabBar::updateLayout(bool force)
{
    AbstractTabBarPrivate *d = m_d;
    if (!force && !d->layoutDirty)
        return;
    d->layoutDirty = false;
    // Must come before the rest, since it fills visibleTabs and the stored sizes that the steps
    // below read.
    const int tabsWidth = calcSizeHint().width();
    const int n = int(d->visibleTabs.size());
    const int ov = overlapping();

    if (QHBoxLayout *layout = d->sideLayout) {
        QRect rect = this->rect().adjusted(0, 0, 0, -ov);
        // RightToLeft gives the side widgets the whole width, so the right-hand group sits at the
        // far edge. LeftToRight limits the area to what is wanted, so that group follows the tabs:
        // tabs of 200 and widgets of 100 in a bar of 600 use 300.
        if (d->directionRightSide == QBoxLayout::RightToLeft) {
            layout->setGeometry(rect);
        } else if (d->directionRightSide == QBoxLayout::LeftToRight) {
            int wanted = tabsWidth;
            for (const TabBarSideWidget *record : std::as_const(d->sideWidgets)) {
                const QWidget *widget = record->widget;
                if (widget && !widget->isHidden())
                    wanted += widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize()).width();
            }
            if (wanted < rect.width())
                rect.setWidth(wanted);
            layout->setGeometry(rect);
        }
    }

    // Reads where the side widgets are, so it has to follow the side layout above.
    const QRect center = calcCenterRect();
    // Cuts each tab by the same amount, with 1 added so that rounding cannot leave the row too
    // wide. Four tabs of 500 in a room of 440 lose 60 / 4 + 1 = 16 each and take 436, unless a
    // minimum stops them.
    const int shrink = (tabsWidth > center.width() && n > 0)
                           ? qRound(double(tabsWidth - center.width()) / n) + 1
                           : 0;
    QList<int> widths;
    widths.reserve(n);
    for (AbstractTab *tab : std::as_const(d->visibleTabs)) {
        const AbstractTabPrivate *td = tab->kvr_d();
        widths.append(qMax(td->sizeHint.width() - shrink, td->minSize.width()));
    }
    // With no current tab, or a hidden one, indexOf() gives -1 and giveCurrentTabRoom() changes
    // nothing.
    const AbstractTab *current = isIndexValid(d->currentIndex) ? d->tabs.at(d->currentIndex) : nullptr;
    d->giveCurrentTabRoom(widths, int(d->visibleTabs.indexOf(current)));
    // Shrunk tabs that still overflow a scrolling row read "Vi…" for "View"
    // and gain nothing: the row scrolls anyway, so they keep their whole names.
    if (d->scrollContainer && std::accumulate(widths.cbegin(), widths.cend(), 0) > center.width()) {
        for (int i = 0; i < n; ++i)
            widths[i] = d->visibleTabs.at(i)->kvr_d()->sizeHint.width();
    }
    // Without the strip the tabs share the bar with the side widgets.
    int x = d->scrollContainer ? 0 : center.left();
    for (int i = 0; i < n; ++i) {
        AbstractTab *tab = d->visibleTabs.at(i);
        const int height = tab->kvr_d()->sizeHint.height();
        // Tabs stand on the bottom edge: a tab 32 high in a bar of 40 gets y 8. Using the slot
        // keeps a drag offset in force through a layout.
        d->setSlotRect(tab, QRect(x, center.height() - height, widths.at(i), height));
        x += widths.at(i);
    }

    if (ScrollContainer *container = d->scrollContainer) {
        // Setting an unchanged rectangle sends no resize event, so the strip has to be told
        // directly that tab widths may have changed.
        if (container->geometry() == center)
            container->updateLayout();
        else
            container->setGeometry(center);
    }
}

bool AbstractTabBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = m_d->tabAt(help->pos());
        if (index != -1) {
            AbstractTab *tab = m_d->tabs.at(index);
            QString tip = tab->kvr_d()->toolTip;
            // A shrunk tab shows part of its title: the tip gives all of it.
            if (tip.isEmpty()) {
                StyleOptionTab option;
                tab->initStyleOption(&option);
                // The option holds the elided text, so a difference means that the title is cut.
                // The pattern drops each & that no other & follows: "Save && E&xit" becomes "Save
                // & Exit".
                if (option.text != tab->text())
                    tip = QString(tab->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
            }
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, this, QRect());
                return true;
            }
        }
        break;
    }
    // The tabs grab their shortcuts on the bar, so the events arrive here and the id tells which
    // tab is meant.
    case QEvent::Shortcut: {
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        for (int i = 0; i < m_d->tabs.size(); ++i) {
            if (m_d->tabs.at(i)->shortcutId() == shortcut->shortcutId()) {
                setCurrentIndex(i);
                break;
            }
        }
        event->accept();
        return true;
    }
    default: break;
    }
    return QWidget::event(event);
}

void AbstractTabBar::mousePressEvent(QMouseEvent *event)
{
    AbstractTabBarPrivate *d = m_d;
    // Ignored until an enabled tab is found under the pointer, so other presses go on to the
    // parent.
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    if (d->pressedIndex != -1 && d->movable)
        d->moveTabStopped(d->pressedIndex);
    const QPoint pos = event->position().toPoint();
    const int index = d->indexAtPos(pos);
    if (index == -1)
        return;
    event->accept();
    d->pressedIndex = index;
    if (d->movable) {
        d->dragStartPosition = pos;
        // Remembers where the drag began, for the tabMoved signal, while pressedIndex follows the
        // tab as it changes places.
        d->dragStartIndex = index;
    }
    update();
}

void AbstractTabBar::mouseMoveEvent(QMouseEvent *event)
{
    AbstractTabBarPrivate *d = m_d;
    if (d->movable) {
        const QPoint pos = event->position().toPoint();
        // A move with no button down means that the release never arrived here, so the drag is
        // ended now.
        if (d->pressedIndex != -1 && event->buttons() == Qt::NoButton)
            d->moveTabStopped(d->pressedIndex);
        // The pointer has to travel past the platform's drag distance first, so a slightly shaky
        // click does not start a drag.
        if (!d->dragging && d->pressedIndex != -1
            && (pos - d->dragStartPosition).manhattanLength() > QApplication::startDragDistance()) {
            d->dragging = true;
            d->createMovableTab();
        }
        if (event->buttons() == Qt::LeftButton && d->dragging && isIndexValid(d->pressedIndex)) {
            const int dx = pos.x() - d->dragStartPosition.x();
            AbstractTab *pressed = d->tabs.at(d->pressedIndex);
            d->setDragOffset(pressed, dx);
            const QRect moved = tabRect(d->pressedIndex).translated(dx, 0);
            // The leading edge of the dragged tab picks the target: a slot from 100 to 199 dragged
            // by 60 has its right edge at 259, over the next tab.
            const int target = d->tabAt(dx < 0 ? moved.topLeft() : moved.topRight());
            if (target != -1 && target != d->pressedIndex) {
                const AbstractTab *targetTab = d->tabs.at(target);
                int step = dx < 0 ? -1 : 1;
                if (layoutDirection() == Qt::RightToLeft)
                    step = -step;
                // Each tab on the way jumps over the pressed one in turn, and moveTabPosition()
                // updates pressedIndex between the steps. From 1 towards 3, tab 2 goes to 1, then
                // tab 3 goes to 2.
                for (int f = d->pressedIndex; f != target && isIndexValid(f + step);) {
                    f += step;
                    // Tabs give way once the drag has passed half the target's width: more than 50
                    // for a tab 100 wide.
                    if (targetTab->width() / 2 < qAbs(dx))
                        d->moveTabPosition(f, d->pressedIndex);
                }
            }
            update();
        }
    }
    if (event->buttons() != Qt::LeftButton)
        event->ignore();
}

void AbstractTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    AbstractTabBarPrivate *d = m_d;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Read first: without animations the drag is cleaned up at once.
    const int pressed = d->pressedIndex;
    const int start = d->dragStartIndex;
    // A whole drag gives one signal, from the place of the press to the place of the release, and
    // none if the tab ends where it began.
    if (d->stopAnimation() && pressed != start && pressed != -1 && start != -1)
        emit tabMoved(start, pressed);
    // The slide home may still be running, but it finds its tab by itself and does not need these
    // indexes.
    d->pressedIndex = -1;
    d->dragStartIndex = -1;
    update();
}

void AbstractTabBar::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Uses the stronger axis, so a sideways wheel works too. A downward turn, with a negative
    // value, goes to the next tab and an upward one to the previous.
    const int value = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    m_d->setCurrentNextEnabledIndex(value <= 0 ? 1 : -1);
    event->accept();
}

void AbstractTabBar::keyPressEvent(QKeyEvent *event)
{
    AbstractTabBarPrivate *d = m_d;
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (d->stopAnimation()) {
            d->moveTabPosition(d->pressedIndex, d->dragStartIndex);
            d->pressedIndex = -1;
            d->dragStartIndex = -1;
        }
        // Left ignored, so that Escape also reaches the parent.
        event->ignore();
        return;
    case Qt::Key_Left:
        // In a right-to-left layout the two arrows swap their steps: Left gives 1 and Right gives
        // -1.
        d->setCurrentNextEnabledIndex(mirrored ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_Right:
        d->setCurrentNextEnabledIndex(mirrored ? -1 : 1);
        event->accept();
        return;
    default: event->ignore(); return;
    }
}

// Draws just the base of the row, since the tabs are widgets that paint themselves.
void AbstractTabBar::paintEvent(QPaintEvent *)
{
    AbstractTabBarPrivate *d = m_d;
    QStyleOptionTabBarBase option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.documentMode = false;
    if (parentWidget()) {
        QStyleOptionTab tabOption;
        tabOption.shape = QTabBar::RoundedNorth;
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &tabOption, this);
        if (overlap > 0)
            option.rect = QRect(0, height() - overlap, width(), overlap);
    }
    QRect tabs;
    // Hidden tabs give null rectangles, which leave the union unchanged.
    for (int i = 0; i < d->tabs.size(); ++i)
        tabs |= tabRect(i);
    option.tabBarRect = tabs;
    // During a drag the pressed tab's slot counts as the selected one.
    option.selectedTabRect = tabRect(d->dragging && d->pressedIndex != -1 ? d->pressedIndex : d->currentIndex);
    QPainter painter(this);
    paintTabBarBase(&painter, &option);
}

void AbstractTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Forced, because a new size does not set the dirty mark. The current tab is then brought back
    // into view, as a narrower strip may have pushed it out.
    updateLayout(true);
    if (m_d->scrollContainer && isIndexValid(m_d->currentIndex)) {
        const int column = int(m_d->visibleTabs.indexOf(m_d->tabs.at(m_d->currentIndex)));
        if (column != -1)
            m_d->scrollContainer->moveTo(column);
    }
}

void AbstractTabBar::showEvent(QShowEvent *event)
{
    // Tabs added while the bar was hidden are laid out now.
    updateLayout(false);
    QWidget::showEvent(event);
}

void AbstractTabBar::changeEvent(QEvent *event)
{
    // Both changes alter text widths and style metrics, so stored sizes no longer hold. The side
    // layout keeps cached hints and is reset before the new layout reads them.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        if (m_d->sideLayout)
            m_d->sideLayout->invalidate();
        updateLayout(true);
    }
    QWidget::changeEvent(event);
}

} // namespace Kavrin
