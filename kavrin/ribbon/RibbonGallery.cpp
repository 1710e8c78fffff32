/*
 * Shows the items of a RibbonGalleryGroup as wrapped rows under caption lines, inside the ribbon
 * or in a popup menu, and turns mouse, wheel and key input into selection, current item, scrolling
 * and drags. The private object lays the items out once in unscrolled coordinates; painting, hit
 * testing and itemRect then subtract the same offset. The selected index follows the pointer,
 * while the current item is what a click sets. Galleries sharing a group keep both in step through
 * the group's list of galleries. After a change of size, font or columns, updateLayout has to run:
 * items first, then scroll bars and buttons.
 */
#include "RibbonGallery.h"
#include "RibbonGallery_p.h"

#include "kavrin/ribbon/OfficePopupMenu.h"
#include "kavrin/ribbon/RibbonGalleryButton.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryGroup_p.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAction>
#include <QDrag>
#include <QMimeData>
#include <QWheelEvent>
#include <QApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>

#include <cmath>

namespace Kavrin {

RibbonGalleryPrivate::RibbonGalleryPrivate(RibbonGallery *gallery)
    : QObject(gallery)
    , m_gallery(gallery)
{
    m_scrollAnimation.setDuration(500);
    m_scrollAnimation.setEasingCurve(QEasingCurve::OutExpo);
}

RibbonGalleryPrivate::~RibbonGalleryPrivate()
{
    // The group's list holds plain widget pointers, so a gallery that stayed in it after its end
    // would be followed by the next syncGroupSelection of a sibling.
    if (m_group && !m_group->kvr_d()->galleries.isEmpty())
        m_group->kvr_d()->galleries.removeAll(m_gallery);
    m_scrollAnimation.stop();
}

// Height the label adds to an item, 0 with labels off. It is measured once and kept until
// layoutItems sets the cache back to -1, which is how a font change reaches it.
int RibbonGalleryPrivate::labelHeight() const
{
    if (!m_showLabels)
        return 0;
    if (m_labelHeight == -1)
        m_labelHeight = QFontMetrics(m_gallery->font()).boundingRect(QStringLiteral("XX")).height();
    return m_labelHeight;
}

// The label comes from font metrics, so it is added after the scaling and not scaled with the
// item: an item scaled to 64 x 64 with a label of 17 takes 64 x 81.
QSize RibbonGalleryPrivate::scaledItemSize() const
{
    QSize size = kvr_DPIScaled(m_itemSize, m_gallery);
    size.rheight() += labelHeight();
    return size;
}

int RibbonGalleryPrivate::itemCount() const
{
    return m_group ? m_group->itemCount() : 0;
}

// The area inside the borders where items are placed and shown, in unscrolled coordinates. With a
// column limit set, its width follows the column count instead of the widget.
QRect RibbonGalleryPrivate::itemsRect() const
{
    const QMargins b = m_gallery->borders();
    QRect r = m_gallery->rect().marginsRemoved(b);
    if (itemCount() > 0 && (m_minimumColumnCount != -1 || m_maximumColumnCount != -1))
        r.setWidth(b.left() + m_columnCount * scaledItemSize().width() + b.right());
    if (r.isNull()) {
        r.setWidth(32000);
        r.setHeight(32000);
    }
    return r;
}

// Rounds a fractional offset up, 12.2 to 13, so that painting, hit testing and the scroll buttons
// all work from the same whole pixel.
int RibbonGalleryPrivate::currentOffset() const
{
    return int(std::ceil(m_gallery->verticalOffset()));
}

// Places the items from left to right and wraps them into rows, with each visible separator on a
// line of its own across the full width. The rectangles ignore scrolling, so a scroll needs no new
// layout. The total height goes to m_contentHeight, which viewportSizeHint reports.
void RibbonGalleryPrivate::layoutItems()
{
    m_labelHeight = -1;
    const QSize s = scaledItemSize();
    const QMargins b = m_gallery->borders();
    QRect r = itemsRect();
    if (m_autoWidth && itemCount() > 0 && m_columnCount != -1)
        r.setWidth(b.left() + m_columnCount * s.width() + b.right());

    int x = r.left();
    int y = r.top();
    int rowHeight = 0;
    bool rowStart = true;
    const int count = itemCount();
    // Hidden items keep an entry with a null rectangle, so an index into m_layout is also the
    // item's index in the group. The selection, hitTest and ensureVisible rely on that.
    m_layout.resize(count);
    for (int i = 0; i < count; ++i) {
        RibbonGalleryItem *item = m_group->item(i);
        Entry &entry = m_layout[i];
        entry.item = item;
        if (!item->isVisible()) {
            entry.rect = QRect();
            continue;
        }
        if (item->isSeparator()) {
            QFont font = m_gallery->font();
            // Captions in a popup menu are measured in bold, since a bold font can have other
            // metrics than the gallery's own.
            if (qobject_cast<OfficePopupMenu *>(m_gallery->parentWidget()))
                font.setWeight(QFont::Bold);
            QString text = item->data(Qt::DisplayRole).toString();
            // An empty caption is measured as if it had text, so it still gets a full line.
            if (text.isEmpty())
                text = QStringLiteral("XX");
            const int h = QFontMetrics(font).boundingRect(text).height()
                + 2 * m_gallery->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
            // A caption closes a row that is still open. Directly after another caption, or at the
            // top, there is no row height to add.
            if (!rowStart)
                y += rowHeight;
            entry.rect = QRect(QPoint(r.left(), y), QPoint(r.right(), y + h));
            y += h;
            rowHeight = 0;
            x = r.left();
            rowStart = true;
            continue;
        }
        QSize size = s;
        // An item width of 0 means one item per row, as wide as the area.
        if (size.width() == 0)
            size.setWidth(r.width());
        // QRect::right() is the last pixel inside, so right() + 1 is the outer edge. In an area of
        // 100 from x 0, items of 50 sit at 0 and 50, because 50 + 50 does not exceed 100, and the
        // third wraps. The rowStart test lets an item wider than the area stay on its row instead
        // of leaving an empty one above it.
        if (!rowStart && x + size.width() > r.right() + 1) {
            y += rowHeight;
            x = r.left();
            rowHeight = 0;
        }
        entry.rect = QRect(QPoint(x, y), size);
        rowHeight = qMax(rowHeight, size.height());
        rowStart = false;
        x += size.width();
    }
    // After a caption y already lies below everything, otherwise the open row is still to be
    // added. A caption of 20 followed by three items of 50 x 50, two to a row, gives 70 + 50 =
    // 120.
    m_contentHeight = rowStart ? y - r.top() : y + rowHeight - r.top();
}

// Brings the scroll bars up to date, then stacks the three buttons along the right edge. Callers
// run updateScrollButtons afterwards, as that reads the bar's maximum.
void RibbonGalleryPrivate::layoutScrollButtons()
{
    m_gallery->updateScrollBars();
    // Without scroll buttons only the bar tells that there are more items than
    // show: while they do not all fit it stays drawn in the room the borders
    // keep for it, instead of fading out as an overlay bar does.
    if (!m_buttonScrollUp && m_gallery->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        const bool overflows = m_gallery->verticalScrollBar()->maximum() > 0;
        // The bar has to be transparent exactly when nothing overflows, so equal values mean the
        // flag is out of date. Testing first spares a call when nothing changed.
        if (m_gallery->isScrollBarsTransparent() == overflows)
            m_gallery->setScrollBarsTransparent(!overflows);
    }
    if (!m_buttonScrollUp || !m_buttonScrollDown || !m_buttonPopup)
        return;
    QRect r = m_gallery->rect();
    r.setLeft(r.right() - m_gallery->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_gallery));
    // The popup button takes whatever the rounding leaves. At a height of 60 the third is 20: up
    // covers 0 to 20, down 21 to 40 and popup 41 to 59, with no gap or overlap.
    const int t = int(std::lround(r.height() / 3.0));
    const QRect up(QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + t));
    const QRect down(QPoint(r.left(), up.bottom() + 1), QPoint(r.right(), up.bottom() + t));
    const QRect popup(QPoint(r.left(), down.bottom() + 1), QPoint(r.right(), r.bottom()));
    m_buttonScrollUp->setGeometry(up);
    m_buttonScrollDown->setGeometry(down);
    m_buttonPopup->setGeometry(popup);
}

// Greys out the button whose direction has nothing left to scroll. It has to run after any change
// of the offset, the scroll range or the buttons themselves.
void RibbonGalleryPrivate::updateScrollButtons()
{
    if (!m_buttonScrollUp || !m_buttonScrollDown || !m_buttonPopup)
        return;
    const bool enabled = m_gallery->isEnabled();
    const int offset = currentOffset();
    m_buttonScrollUp->setEnabled(enabled && offset > 0);
    m_buttonScrollDown->setEnabled(enabled && offset < m_gallery->verticalScrollBar()->maximum());
}

// Index of the enabled item under a viewport point, or -1 over a caption, a gap or a disabled
// gallery. The optional rect receives the scrolled rectangle of the entry that was hit.
int RibbonGalleryPrivate::hitTest(const QPoint &point, QRect *rect) const
{
    if (!m_gallery->isEnabled())
        return -1;
    const QRect r = itemsRect();
    const int offset = currentOffset();
    for (int i = 0; i < m_layout.size(); ++i) {
        const Entry &entry = m_layout.at(i);
        if (!entry.item->isEnabled())
            continue;
        const QRect v = entry.rect.translated(0, -offset);
        // Entries run from top to bottom, so the first one starting below the visible area ends
        // the search.
        if (v.top() >= r.bottom())
            return -1;
        if (v.contains(point)) {
            if (rect)
                *rect = v;
            return entry.item->isSeparator() ? -1 : i;
        }
    }
    return -1;
}

// Closes the menu this gallery sits in, if it has one, and then hides a menu that is still the
// active popup, such as the one opened from the popup button.
void RibbonGalleryPrivate::closePopup()
{
    if (auto *menu = qobject_cast<OfficePopupMenu *>(m_gallery->parentWidget()))
        menu->close();
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        menu->hide();
}

// Jumps to a position after clamping it to the scroll range, so callers may pass values beyond
// either end. The offset changes before updateScrollButtons, which reads it back.
void RibbonGalleryPrivate::setScrollPos(int nScrollPos)
{
    const int pos = qBound(0, nScrollPos, qMax(0, m_gallery->verticalScrollBar()->maximum()));
    if (pos == currentOffset())
        return;
    m_gallery->setVerticalOffset(pos);
    updateScrollButtons();
    m_gallery->invalidate(QRect());
}

// Scrolls smoothly, or jumps when animation is off. The target is clamped first, so the animation
// does not spend its time on a distance that setScrollPos would cut away.
void RibbonGalleryPrivate::animateTo(int target)
{
    if (!m_animatedScrolling) {
        setScrollPos(target);
        return;
    }
    target = qBound(0, target, qMax(0, m_gallery->verticalScrollBar()->maximum()));
    m_scrollAnimation.stop();
    // The new run starts from where the content is now, so interrupting an animation causes no
    // jump.
    m_scrollAnimation.setStartValue(QVariant(currentOffset()));
    m_scrollAnimation.setEndValue(QVariant(target));
    m_scrollAnimation.start();
}

// Carries out a slider action: single steps move one row through animateTo, while page steps and
// the two ends jump.
void RibbonGalleryPrivate::actionTriggered(int action)
{
    const int current = currentOffset();
    const int step = scaledItemSize().height();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        animateTo(current + step);
        return;
    case QAbstractSlider::SliderSingleStepSub:
        animateTo(current - step);
        return;
    case QAbstractSlider::SliderPageStepAdd:
        setScrollPos(current + itemsRect().height());
        return;
    case QAbstractSlider::SliderPageStepSub:
        setScrollPos(current - itemsRect().height());
        return;
    case QAbstractSlider::SliderToMinimum:
        setScrollPos(0);
        return;
    case QAbstractSlider::SliderToMaximum:
        // The full content height lies beyond the last scroll position; setScrollPos cuts it down
        // to the maximum.
        setScrollPos(m_gallery->viewportSizeHint().height());
        return;
    default:
        // Keeps the offset, except that one beyond a range that has since shrunk is pulled back
        // into it.
        setScrollPos(current);
        return;
    }
}

void RibbonGalleryPrivate::pressedScrollUp()
{
    // The step counts from the offset shown, not from the target of a running animation. With rows
    // of 48, a press while the content passes 100 aims for 52.
    animateTo(currentOffset() - scaledItemSize().height());
}

void RibbonGalleryPrivate::pressedScrollDown()
{
    actionTriggered(QAbstractSlider::SliderSingleStepAdd);
}

// Receives each value of the scroll animation, so animated scrolling passes through the same
// clamping and button update as a jump.
void RibbonGalleryPrivate::scrollValueChanged(const QVariant &value)
{
    setScrollPos(value.toInt());
}

// Replaces the scroll bars with the two scroll buttons and the popup button that opens the menu. A
// null menu still gets the buttons.
void RibbonGalleryPrivate::equip(QMenu *menu)
{
    // With the bar off, borders() reserves the right side for the buttons instead of for the bar.
    m_gallery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gallery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_menu)
        m_menu->removeEventFilter(this);
    m_menu = menu;
    // The filter lets eventFilter place the menu over the gallery when it is shown.
    if (menu)
        menu->installEventFilter(this);

    m_buttonScrollUp = new RibbonGalleryButton(m_gallery);
    m_buttonScrollUp->setProperty("ScrollUpButtonGallery", true);
    m_buttonScrollDown = new RibbonGalleryButton(m_gallery);
    m_buttonScrollDown->setProperty("ScrollDownButtonGallery", true);
    m_buttonPopup = new RibbonGalleryButton(m_gallery);
    m_buttonPopup->setProperty("PopupButtonGallery", true);
    for (RibbonGalleryButton *button : { m_buttonScrollUp, m_buttonScrollDown, m_buttonPopup })
        button->show();

    // Layout and enabling both return early until all three buttons exist, so they come after the
    // last one is created.
    layoutScrollButtons();
    updateScrollButtons();

    m_buttonPopup->setPopupMode(QToolButton::InstantPopup);
    m_buttonPopup->setMenu(menu);
    connect(m_buttonScrollUp, SIGNAL(pressed()), this, SLOT(pressedScrollUp()));
    connect(m_buttonScrollDown, SIGNAL(pressed()), this, SLOT(pressedScrollDown()));
}

void RibbonGalleryPrivate::dropButtons()
{
    delete m_buttonScrollUp;
    delete m_buttonScrollDown;
    delete m_buttonPopup;
    // borders(), the layout and updateFrame take a null button as none present, so the pointers
    // must not outlive the buttons.
    m_buttonScrollUp = m_buttonScrollDown = m_buttonPopup = nullptr;
    if (m_menu)
        m_menu->removeEventFilter(this);
    m_menu = nullptr;
}

bool RibbonGalleryPrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *menu = qobject_cast<OfficePopupMenu *>(watched)) {
            // The popup covers the in-ribbon gallery from its top left corner.
            const QPoint origin = m_gallery->mapToGlobal(m_gallery->rect().topLeft());
            menu->setGeometry(QRect(origin, menu->sizeHint()));
        }
    }
    // The show event is passed on after the menu has been moved, so the menu still handles it as
    // usual.
    return QObject::eventFilter(watched, event);
}

RibbonGallery::RibbonGallery(QWidget *parent)
    : RibbonScrollArea(parent)
    , m_d(new RibbonGalleryPrivate(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setScrollBarsTransparent(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFrameShape(QFrame::NoFrame);
    setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(&m_d->m_scrollAnimation, SIGNAL(valueChanged(QVariant)), m_d, SLOT(scrollValueChanged(QVariant)));
}

RibbonGallery::~RibbonGallery()
{
    // The private object is also a child of the gallery, but deleting it here takes the gallery
    // out of its group before the base classes are torn down.
    delete m_d;
}

// Moves the gallery from one group to another, or out of any group when given null, and takes over
// the new group's item size. Setting the same group again does nothing.
void RibbonGallery::setGalleryGroup(RibbonGalleryGroup *group)
{
    if (group == m_d->m_group)
        return;
    RibbonGalleryGroup *old = m_d->m_group;
    if (old) {
        // The entries point at items of the old group, so they go before the group is let go.
        m_d->m_layout.clear();
        old->kvr_d()->galleries.removeAll(this);
        m_d->m_group = nullptr;
    }
    if (group) {
        m_d->m_group = group;
        group->kvr_d()->galleries.append(this);
        if (group->size() == m_d->m_itemSize) {
            m_d->layoutItems();
        } else {
            m_d->m_itemSize = group->size();
            // Margins are a twentieth of the longer side, rounded up: an item of 32 x 48 gives 2.4
            // and so 3.
            const int m = int(std::ceil(0.05 * qMax(m_d->m_itemSize.width(), m_d->m_itemSize.height())));
            m_d->m_itemMargins = QMargins(m, m, m, m);
            m_d->layoutItems();
            invalidate(QRect());
        }
    } else if (old) {
        // Without a group the layout comes out empty with a content height of 0, which leaves
        // nothing to scroll.
        m_d->layoutItems();
    }
    m_d->layoutScrollButtons();
    m_d->updateScrollButtons();
    invalidate(QRect());
}

RibbonGalleryGroup *RibbonGallery::galleryGroup() const
{
    return m_d->m_group;
}

QSize RibbonGallery::itemSize() const
{
    return m_d->m_itemSize;
}

void RibbonGallery::setItemSize(const QSize &size)
{
    if (size == m_d->m_itemSize)
        return;
    m_d->m_itemSize = size;
    const int m = int(std::ceil(0.05 * qMax(size.width(), size.height())));
    m_d->m_itemMargins = QMargins(m, m, m, m);
    m_d->layoutItems();
    invalidate(QRect());
}

bool RibbonGallery::isBorderVisible() const
{
    return m_d->m_borderVisible;
}

void RibbonGallery::setBorderVisible(bool visible)
{
    if (visible == m_d->m_borderVisible)
        return;
    m_d->m_borderVisible = visible;
    invalidate(QRect());
}

bool RibbonGallery::isTransparent() const
{
    return m_d->m_transparent;
}

void RibbonGallery::setTransparent(bool transparent)
{
    if (transparent == m_d->m_transparent)
        return;
    m_d->m_transparent = transparent;
    invalidate(QRect());
}

bool RibbonGallery::isLabelsVisible() const
{
    return m_d->m_showLabels;
}

void RibbonGallery::setLabelsVisible(bool visible)
{
    if (visible == m_d->m_showLabels)
        return;
    m_d->m_showLabels = visible;
    updateLayout();
}

int RibbonGallery::minimumColumnCount() const
{
    return m_d->m_minimumColumnCount;
}

void RibbonGallery::setMinimumColumnCount(int count)
{
    if (count == m_d->m_minimumColumnCount)
        return;
    // Raises the column count to the new minimum. An unset count of -1 is below any positive
    // minimum, so a minimum of 4 also fixes the count at 4.
    m_d->m_minimumColumnCount = count;
    if (m_d->m_columnCount < count)
        m_d->m_columnCount = count;
    updateLayout();
}

int RibbonGallery::maximumColumnCount() const
{
    return m_d->m_maximumColumnCount;
}

void RibbonGallery::setMaximumColumnCount(int count)
{
    if (count == m_d->m_maximumColumnCount)
        return;
    // Lowers the count to the new limit, and an unset count takes the limit itself. Passing -1
    // removes the limit and also releases a fixed count, as -1 is less than any count.
    m_d->m_maximumColumnCount = count;
    if (count < m_d->m_columnCount || m_d->m_columnCount == -1)
        m_d->m_columnCount = count;
    updateLayout();
}

int RibbonGallery::columnCount() const
{
    return m_d->m_columnCount;
}

// Keeps the count within the limits, where -1 stands for no limit. With a minimum of 3, asking for
// -1 gives 3, not a free count.
void RibbonGallery::setColumnCount(int count)
{
    if (m_d->m_maximumColumnCount != -1 && count > m_d->m_maximumColumnCount)
        m_d->m_columnCount = m_d->m_maximumColumnCount;
    else if (m_d->m_minimumColumnCount != -1 && count < m_d->m_minimumColumnCount)
        m_d->m_columnCount = m_d->m_minimumColumnCount;
    else
        m_d->m_columnCount = count;
    if (m_d->m_autoWidth)
        updateLayout();
}

int RibbonGallery::rowCount() const
{
    return m_d->m_rowCount;
}

void RibbonGallery::setRowCount(int count)
{
    // Zero and negative counts are ignored. The row count is read by the size hints, so nothing
    // has to be laid out again.
    if (count > 0)
        m_d->m_rowCount = count;
}

bool RibbonGallery::isAutoWidth() const
{
    return m_d->m_autoWidth;
}

void RibbonGallery::setAutoWidth(bool autoWidth)
{
    // Stores the flag alone; resizeEvent is where the column count is worked out from the width.
    m_d->m_autoWidth = autoWidth;
}

Qt::ScrollBarPolicy RibbonGallery::scrollBarPolicy() const
{
    return verticalScrollBarPolicy();
}

void RibbonGallery::setScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(policy);
    // The bar and the buttons share the right side, so a bar that is always on removes the buttons
    // and lets go of the popup menu.
    if (policy == Qt::ScrollBarAlwaysOn)
        m_d->dropButtons();
}

bool RibbonGallery::isResizable() const
{
    const QSizePolicy::Policy policy = sizePolicy().horizontalPolicy();
    return policy == QSizePolicy::Expanding || policy == QSizePolicy::MinimumExpanding;
}

// Makes an item the current one, reports the change with the item before it, then scrolls to it
// and passes it to the other galleries of the group. With updates disabled it stops after the
// signal.
void RibbonGallery::setCurrentIndex(int index)
{
    const int old = m_d->m_currentItem ? m_d->m_currentItem->getIndex() : -1;
    if (index == old)
        return;
    RibbonGalleryItem *previous = old != -1 && m_d->m_group ? m_d->m_group->item(old) : nullptr;
    RibbonGalleryItem *current = m_d->m_group ? m_d->m_group->item(index) : nullptr;
    // Stored before the galleries are synchronised: each of them calls back with the same index,
    // and the early return above ends that exchange once the values agree.
    m_d->m_currentItem = current;
    emit currentItemChanged(current, previous);
    if (updatesEnabled()) {
        ensureVisible(index);
        syncGroupCurrentItem();
        invalidate(QRect());
    }
}

RibbonGalleryItem *RibbonGallery::currentItem() const
{
    return m_d->m_currentItem;
}

int RibbonGallery::selectedIndex() const
{
    return m_d->m_selected;
}

// Changes the highlighted item, with -1 for none. The pressed state is dropped even when the index
// stays the same. With updates disabled the signal is still sent, but the group is not
// synchronised.
void RibbonGallery::setSelectedIndex(int index)
{
    m_d->m_pressed = false;
    if (index == m_d->m_selected)
        return;
    m_d->m_selected = index;
    emit selectionChanged(index);
    if (updatesEnabled()) {
        syncGroupSelection();
        invalidate(QRect());
    }
}

void RibbonGallery::clearSelection()
{
    m_d->m_pressed = false;
    if (m_d->m_selected == -1)
        return;
    setSelectedIndex(-1);
}

RibbonGalleryItem *RibbonGallery::item(int index) const
{
    return m_d->m_group ? m_d->m_group->item(index) : nullptr;
}

// The part of an item that is visible at the current offset. It is empty for an item scrolled out
// of view and for an index out of range.
QRect RibbonGallery::itemRect(int index) const
{
    if (index < 0 || index >= m_d->m_layout.size())
        return QRect(0, 0, 0, 0);
    return m_d->m_layout.at(index).rect.translated(0, -m_d->currentOffset()).intersected(m_d->itemsRect());
}

QMenu *RibbonGallery::popupMenu() const
{
    return m_d->m_menu;
}

// Gives the gallery its buttons and the menu they open. The returned action belongs to the gallery
// and becomes the default action of a menu that is not null.
QAction *RibbonGallery::setPopupMenu(QMenu *menu)
{
    auto *action = new QAction(this);
    m_d->equip(menu);
    if (auto *office = qobject_cast<OfficePopupMenu *>(menu))
        office->setPopupWidget(this);
    if (menu)
        menu->setDefaultAction(action);
    return action;
}

void RibbonGallery::updateLayout()
{
    // Items come first so that the content height is current when the scroll bars are updated; the
    // buttons' enabled state depends on the resulting range and comes last.
    m_d->layoutItems();
    m_d->layoutScrollButtons();
    m_d->updateScrollButtons();
}

// Space kept free around the items. The right side also holds either the scroll bar or the button
// column: a frame of 5 and a bar of 17 make 22.
QMargins RibbonGallery::borders() const
{
    const int side = m_d->m_borderVisible ? kvr_DPIScaled(5, this) : 0;
    QMargins b(side, side, side, side);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        b.setRight(b.right() + verticalScrollBar()->sizeHint().width());
    else if (m_d->m_buttonScrollUp)
        b.setRight(b.right() + m_d->m_buttonScrollUp->width());
    return b;
}

void RibbonGallery::syncGroupSelection()
{
    if (!m_d->m_group)
        return;
    // Works on a copy of the list, so a slot that adds or removes a gallery does not disturb the
    // loop.
    const QList<QWidget *> galleries = m_d->m_group->kvr_d()->galleries;
    for (QWidget *widget : galleries) {
        auto *other = qobject_cast<RibbonGallery *>(widget);
        if (!other || other == this)
            continue;
        // With its updates off the other gallery neither syncs back nor repaints.
        other->setUpdatesEnabled(false);
        other->m_d->m_pressed = false;
        if (other->m_d->m_selected != m_d->m_selected) {
            other->m_d->m_selected = m_d->m_selected;
            emit other->selectionChanged(m_d->m_selected);
        }
        other->setUpdatesEnabled(true);
    }
}

void RibbonGallery::syncGroupCurrentItem()
{
    if (!m_d->m_group)
        return;
    const QList<QWidget *> galleries = m_d->m_group->kvr_d()->galleries;
    const int index = m_d->m_currentItem ? m_d->m_currentItem->getIndex() : -1;
    for (QWidget *widget : galleries) {
        auto *other = qobject_cast<RibbonGallery *>(widget);
        // The other gallery runs its full setCurrentIndex and so scrolls its own view to the item.
        if (other && other != this)
            other->setCurrentIndex(index);
    }
}

QMimeData *RibbonGallery::createMimeData(RibbonGalleryItem *)
{
    // With no data startDrag returns false, so items cannot be dragged.
    return nullptr;
}

bool RibbonGallery::event(QEvent *event)
{
    // Label and caption heights are measured from the font, so every rectangle may change with it.
    if (event->type() == QEvent::FontChange)
        updateLayout();
    return RibbonScrollArea::event(event);
}

void RibbonGallery::mousePressEvent(QMouseEvent *event)
{
    // The selection follows the pointer, so -1 means that no item is under it and the press is
    // left to the base class.
    if (m_d->m_selected == -1) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_d->m_pressed = true;
    m_d->m_pressPos = event->position().toPoint();
    const int index = m_d->hitTest(event->position().toPoint());
    if (index != -1)
        emit itemPressed(m_d->m_layout.at(index).item);
    invalidate(QRect());
}

void RibbonGallery::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_d->m_pressed && m_d->m_selected == -1)
        return;
    m_d->m_pressed = false;
    // The item under the release point counts, even if the press began on another one.
    const int index = m_d->hitTest(event->position().toPoint());
    if (index == -1)
        return;
    invalidate(QRect());
    RibbonGalleryItem *item = m_d->m_layout.at(index).item;
    // The current item is set before the click signals, so their slots already see the new one.
    if (item->getIndex() != -1)
        setCurrentIndex(item->getIndex());
    bool handled = false;
    emit itemClicking(item, handled);
    // A slot that sets handled keeps the popup open and suppresses itemClicked. Otherwise the
    // popup is closed first, and itemClicked follows.
    if (!handled) {
        m_d->closePopup();
        emit itemClicked(item);
    }
}

// Lets the selection follow the pointer and starts a drag once a pressed item has been pulled far
// enough. With a drag distance of 10, a press at (40, 40) and a move to (46, 45) make 6 + 5 = 11
// and start it.
void RibbonGallery::mouseMoveEvent(QMouseEvent *event)
{
    RibbonScrollArea::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const int index = m_d->hitTest(pos);
    if (index == -1) {
        clearSelection();
        return;
    }
    if (index != m_d->m_selected) {
        m_d->m_pressed = false;
        setSelectedIndex(index);
        invalidate(QRect());
    }
    // Moving onto another item clears the pressed flag: a drag starts only
    // from the pressed item.
    if (m_d->m_pressed && !m_d->m_pressPos.isNull() && m_d->m_selected != -1
        && (pos - m_d->m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        if (startDrag(item(m_d->m_selected)))
            clearSelection();
        // Forgetting the press point limits this to one attempt per press, even when startDrag had
        // nothing to drag.
        m_d->m_pressPos = QPoint();
    }
}

void RibbonGallery::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
}

void RibbonGallery::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_d->updateFrame();
}

void RibbonGallery::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_d->m_selected != -1)
        clearSelection();
    m_d->updateFrame();
}

// The frame shows whether the pointer is over the gallery, and the buttons
// draw its part of it along their column.
void RibbonGalleryPrivate::updateFrame()
{
    m_gallery->viewport()->update();
    for (RibbonGalleryButton *button : { m_buttonScrollUp, m_buttonScrollDown, m_buttonPopup }) {
        if (button)
            button->update();
    }
}

// The frame description shared by paintEvent and paintFrameOver. Flat asks for the ground to be
// filled as well, which a transparent gallery leaves out.
QStyleOptionFrame RibbonGalleryPrivate::frameOption() const
{
    RibbonGallery *q = m_gallery;
    QStyleOptionFrame frame;
    frame.initFrom(q);
    frame.lineWidth = m_borderVisible ? kvr_DPIScaled(5, q) : 0;
    if (!m_transparent)
        frame.features |= QStyleOptionFrame::Flat;
    return frame;
}

// The scroll and popup buttons lie over the gallery's right side, where their
// own frames would break its outline: each button draws the gallery's frame,
// without its ground, over the part of the outline it covers.
void RibbonGalleryPrivate::paintFrameOver(QPainter *painter, const QWidget *button) const
{
    QStyleOptionFrame frame = frameOption();
    // A menu holding the gallery fills it whole, frame and all.
    if (frame.lineWidth <= 0 || qobject_cast<const QMenu *>(m_gallery->parentWidget()))
        return;
    frame.features &= ~QStyleOptionFrame::Flat;
    // The frame is drawn on the viewport, in the gallery's own rectangle.
    frame.rect.translate(m_gallery->viewport()->pos() - button->pos());
    // The painter works in the button's coordinates, and the clip leaves just the part of the
    // gallery's outline that crosses this button.
    painter->save();
    painter->setClipRect(button->rect());
    m_gallery->style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &frame, painter,
                                      m_gallery);
    painter->restore();
}

void RibbonGallery::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    const QStyleOptionFrame frame = m_d->frameOption();
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &frame, &painter, this);

    if (!m_d->m_group || !event->region().intersects(m_d->itemsRect()))
        return;
    const int offset = m_d->currentOffset();
    for (int i = 0; i < m_d->m_layout.size(); ++i) {
        const RibbonGalleryPrivate::Entry &entry = m_d->m_layout.at(i);
        // Hidden items have a null rectangle and are passed over here.
        if (entry.rect.isEmpty())
            continue;
        const QRect rect = entry.rect.translated(0, -offset);
        const QRegion visible = event->region().intersected(rect);
        if (visible.isEmpty())
            continue;
        painter.save();
        painter.setClipRegion(visible, Qt::IntersectClip);
        const bool selected = i == m_d->m_selected;
        // The pressed look needs the item to be selected as well, so the flag alone does not mark
        // other items.
        entry.item->paint(&painter, this, rect, entry.item->isEnabled() && isEnabled(), selected,
                          selected && m_d->m_pressed, entry.item == m_d->m_currentItem);
        painter.restore();
    }
}

void RibbonGallery::resizeEvent(QResizeEvent *event)
{
    RibbonScrollArea::resizeEvent(event);
    if (m_d->m_autoWidth && m_d->itemCount() > 0) {
        const QMargins b = borders();
        const int available = width() - b.left() - b.right();
        const int itemWidth = m_d->scaledItemSize().width();
        // Whole items that fit: a width of 200 with borders of 5 and 22 leaves 173, so items of 50
        // give 3 columns. If no more than one fits, or the item width is 0, the count is left free
        // with -1, which also avoids dividing by zero.
        setColumnCount(itemWidth > 0 && itemWidth < available ? available / itemWidth : -1);
    }
    updateLayout();
}

QSize RibbonGallery::minimumSizeHint() const
{
    const QSize s = m_d->scaledItemSize();
    const QMargins b = borders();
    // Without a minimum column count there has to be room for one item, and at least 16 pixels,
    // between the borders.
    const int width = m_d->m_minimumColumnCount == -1 ? qMax(s.width(), 16) + b.left() + b.right()
                                                       : s.width() * m_d->m_minimumColumnCount;
    const int height = (m_d->m_rowCount == -1 ? s.height() : s.height() * m_d->m_rowCount) + b.top() + b.bottom();
    return QSize(width, qMax(height, 32));
}

// A known column count gives an exact width. A gallery not yet sized estimates a block from its
// items, and otherwise the present size plus borders is the answer.
QSize RibbonGallery::sizeHint() const
{
    const QSize s = m_d->scaledItemSize();
    const QMargins b = borders();
    if (m_d->m_columnCount != -1) {
        const int width = b.left() + m_d->m_columnCount * s.width() + b.right();
        // Without a row count the whole content of the last layout is asked for, so nothing needs
        // scrolling.
        const int height = m_d->m_rowCount == -1 ? m_d->m_contentHeight + b.top() + b.bottom()
                                                 : minimumSizeHint().height();
        return QSize(width, height);
    }
    if (!testAttribute(Qt::WA_Resized) && m_d->m_group && s.width() > 0 && s.height() > 0) {
        // Not sized yet (a gallery about to open in its popup): its own size
        // is Qt's default 640 x 480, which opened a popup of 16 swatches at
        // 700 x 521. It asks for a squarish block that holds its items.
        int items = 0;
        int captions = 0;
        for (int i = 0; i < m_d->itemCount(); ++i) {
            const RibbonGalleryItem *item = m_d->m_group->item(i);
            if (!item->isVisible())
                continue;
            if (item->isSeparator())
                ++captions;
            else
                ++items;
        }
        // The rounded-up square root gives a nearly square block: 10 items make 4 columns. The
        // minimum is applied after the maximum and wins if they conflict; an unset minimum of -1
        // has no effect.
        int columns = qMax(1, int(std::ceil(std::sqrt(double(items)))));
        if (m_d->m_maximumColumnCount > 0)
            columns = qMin(columns, m_d->m_maximumColumnCount);
        columns = qMax(columns, m_d->m_minimumColumnCount);
        // Each caption after the first may leave a row part empty.
        const int rows = (items + columns - 1) / columns + qMax(0, captions - 1);
        const int captionHeight = captions > 0 ? fontMetrics().height() : 0;
        const int width = qMax(b.left() + columns * s.width() + b.right(), minimumSizeHint().width());
        // With 10 items in 4 columns and 2 captions, rows is 3 + 1 = 4, and the two caption lines
        // are added on top of that.
        return QSize(width, b.top() + rows * s.height() + captions * captionHeight + b.bottom());
    }
    const int width = qMax(b.left() + this->width() + b.right(), isResizable() ? minimumSizeHint().width() : 0);
    return QSize(width, b.top() + height() + b.bottom());
}

QSize RibbonGallery::viewportSizeHint() const
{
    const QMargins b = borders();
    // The width is 0 because the gallery scrolls vertically only.
    return QSize(0, m_d->m_contentHeight + b.top() + b.bottom());
}

void RibbonGallery::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // The axis that moved further decides the direction, so a sideways wheel scrolls too. The
    // amount is not used: one event moves one row.
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    if (delta == 0)
        return;
    if (delta > 0)
        m_d->pressedScrollUp();
    else
        m_d->pressedScrollDown();
    event->accept();
}

void RibbonGallery::keyPressEvent(QKeyEvent *event)
{
    // Ignoring the event first makes its accepted flag tell, at the end, whether a key was used
    // here; unused keys go to the base class.
    event->ignore();
    switch (event->key()) {
    case Qt::Key_Enter:
        if (m_d->m_selected != -1)
            setCurrentIndex(m_d->m_selected);
        event->accept();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int selected = m_d->m_selected;
        // Stops at both ends without wrapping round. From no selection, -1, either key goes to
        // item 0. At an end nothing changes, so the event stays ignored and is passed on.
        const int next = event->key() == Qt::Key_Left ? qMax(selected - 1, 0)
                                                      : qMin(selected + 1, m_d->itemCount() - 1);
        if (next != selected) {
            event->accept();
            setSelectedIndex(next);
        }
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        m_d->pressedScrollUp();
        event->accept();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        m_d->pressedScrollDown();
        event->accept();
        break;
    default:
        break;
    }
    if (!event->isAccepted())
        QAbstractScrollArea::keyPressEvent(event);
}

// Scrolls an item into view by the shortest way: one above the area goes to its top edge, one
// below to its bottom edge. Does nothing without a group or with an index outside the layout.
void RibbonGallery::ensureVisible(int index)
{
    if (!m_d->m_group || m_d->itemCount() == 0 || index == -1 || index >= m_d->itemCount()
        || index >= m_d->m_layout.size())
        return;
    const QRect r = m_d->itemsRect();
    // A gallery smaller than its borders has not been laid out for real yet:
    // scrolling it now would leave a hidden gallery at an arbitrary offset.
    if (r.isEmpty())
        return;
    const QRect e = m_d->m_layout.at(index).rect;
    const QRect v = e.translated(0, -m_d->currentOffset());
    // Any overlap counts as visible, so a partly shown item does not make the view move.
    if (v.intersects(r))
        return;
    int target;
    if (v.top() < r.top()) {
        target = e.top() - r.top();
        // Scrolling up to an item also shows its group caption when both fit.
        for (int i = index - 1; i >= 0; --i) {
            const RibbonGalleryPrivate::Entry &before = m_d->m_layout.at(i);
            // In an area 100 high, an item of 50 leaves 50 for what lies above it. A caption 20
            // higher still fits and becomes the target; one 70 higher does not, and the item
            // itself goes to the top.
            if (e.top() - before.rect.top() > r.height() - v.height())
                break;
            if (before.item->isSeparator()) {
                target = before.rect.top() - r.top();
                break;
            }
        }
    } else {
        // With an area from 0 to 99 and an item from 200 to 249, the offset becomes 150 and the
        // item ends on the last visible line.
        target = e.bottom() - r.bottom();
    }
    m_d->setScrollPos(target);
}

// Runs a drag for the item and returns whether one was started, not whether it was dropped
// anywhere. The caller clears the selection on true.
bool RibbonGallery::startDrag(RibbonGalleryItem *item)
{
    QMimeData *mime = item ? createMimeData(item) : nullptr;
    if (!mime)
        return false;
    m_d->closePopup();
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // drag and the mime data take it.
        QPainter painter(&pixmap);
        item->paint(&painter, this, QRect(0, 0, 100, 100), true, false, false, false);
    }
    auto *drag = new QDrag(this);
    drag->setPixmap(pixmap);
    // The hot spot is at the middle of the lower edge, so the picture hangs above the pointer and
    // leaves the drop place in view.
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height()));
    mime->setImageData(pixmap);
    // The drag takes ownership of the mime data, so it is not deleted here.
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    return true;
}

} // namespace Kavrin
