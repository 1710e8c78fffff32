/*
 * Keeps a view's columns and bands as a tree of header items and works out their widths,
 * rectangles, cell rows and navigation order. The hash m_items owns the items, while m_rootItems
 * and each band's child list give their order. Moves between lists go through moveItem(), which
 * keeps columns and bands out of the same list. After a change reset() drops what was derived,
 * then updateLayout() shares out the widths first and places the items second, along x or, in
 * vertical layouts, along y. During that pass the zoom and header heights are held in the m_pass
 * fields, where -1 means not held.
 */
#include "kavrin/grid/views/GridColumnHeaderLayout.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"


#include <algorithm>

namespace Kavrin {

namespace {

// Depth first over the items (a band before its children). A band's search
// ends at the first column at the top: bands never stand beside columns
// below it.
template <typename Match>
GridColumnHeaderItem *findFirst(const QList<GridColumnHeaderItem *> &list, bool top, bool stopAtTopColumn,
                                int depth, const Match &match, bool &stopped)
{
    for (GridColumnHeaderItem *item : list) {
        // Only the top list can end the search: the recursive call passes false for top, so a
        // column inside a band is just passed over when it does not match.
        if (stopAtTopColumn && top && !item->isGroup()) {
            stopped = true;
            return nullptr;
        }
        if (match(item, depth))
            return item;
        if (item->isGroup()) {
            const auto &children = static_cast<GridGroupColumnHeaderItem *>(item)->children();
            // The level grows by one per band, starting from the 1 the callers pass, so it agrees
            // with depth() of the items.
            if (GridColumnHeaderItem *found = findFirst(children, false, stopAtTopColumn, depth + 1, match, stopped))
                return found;
            if (stopped)
                return nullptr;
        }
    }
    return nullptr;
}

} // namespace

GridColumnHeaderLayout::GridColumnHeaderLayout(GridViewBase *view)
    : GridColumnHeaderLayout(view, true)
{
}

GridColumnHeaderLayout::GridColumnHeaderLayout(GridViewBase *view, bool markChanged)
    : m_view(view)
{
    // clone() passes false: building a copy changes nothing in the view, so the view must not hear
    // that its columns changed.
    if (markChanged)
        markColumnsChanged();
}

GridColumnHeaderLayout::~GridColumnHeaderLayout()
{
    // The hash holds each item once, nested ones included, so this frees the whole tree. The root
    // and child lists only point into it.
    qDeleteAll(m_items);
}

void GridColumnHeaderLayout::markColumnsChanged()
{
    if (m_view)
        m_view->markColumnsChanged();
}

// A null parent stands for the top level. The result is the live list, which callers change in
// place.
QList<GridColumnHeaderItem *> &GridColumnHeaderLayout::listOf(GridGroupColumnHeaderItem *parent)
{
    return parent ? parent->m_children : m_rootItems;
}

// ---- structure ----

void GridColumnHeaderLayout::addColumn(GridColumnBase *column)
{
    // A second add of the same object would replace its hash entry, lose the first item and leave
    // a stale pointer to it in the list.
    if (!column || m_items.contains(column))
        return;
    auto *item = new GridColumnHeaderItem(this, column);
    m_items.insert(column, item);
    m_rootItems.append(item);
    markColumnsChanged();
}

void GridColumnHeaderLayout::addBand(GridColumnBase *band)
{
    if (!band || m_items.contains(band))
        return;
    auto *item = new GridGroupColumnHeaderItem(this, band);
    m_items.insert(band, item);
    m_rootItems.append(item);
}

void GridColumnHeaderLayout::removeItem(const GridColumnBase *object)
{
    // take() gives null for an unknown object, which makes a repeated removal harmless.
    GridColumnHeaderItem *item = m_items.take(object);
    if (!item)
        return;
    // Out of its list first, so that its children never come back into it.
    listOf(item->m_parent).removeOne(item);
    if (item->isGroup()) {
        auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
        // Each move takes the first child out of this list, so the loop ends. A column need not
        // land at the top: when the top list starts with a band, moveItem() sends it on to that
        // band's first bottom band.
        while (!band->m_children.isEmpty())
            moveItem(band->m_children.first(), nullptr);
    }
    // The navigation list and the sizing mark hold bare pointers, so both must let go of the item
    // before it is deleted.
    m_navigationColumns.removeOne(item);
    if (m_sizingItem == item)
        m_sizingItem = nullptr;
    delete item;
    markColumnsChanged();
}

void GridColumnHeaderLayout::setParentItem(const GridColumnBase *object, const GridColumnBase *parentObject)
{
    GridColumnHeaderItem *item = getItem(object);
    if (!item)
        return;
    GridColumnHeaderItem *target = parentObject ? getItem(parentObject) : nullptr;
    // A null parentObject means the top level, but one that is unknown or is no band leaves the
    // tree untouched.
    if (parentObject && (!target || !target->isGroup()))
        return;
    // moveItem() appends at the end, so without this test setting the parent an item already has
    // would move it behind its siblings.
    if (target == item->m_parent)
        return;
    // A band under itself or one of its own bands would close a loop that
    // every walk up the tree follows for ever.
    if (target && kvr_isDescendantItem(target, item))
        return;
    // The target may not be the final parent: a column sent to a band that holds bands ends up in
    // the first bottom band below it.
    moveItem(item, static_cast<GridGroupColumnHeaderItem *>(target));
    markColumnsChanged();
}

GridColumnBase *GridColumnHeaderLayout::getParentObject(const GridColumnBase *object) const
{
    const GridColumnHeaderItem *item = getItem(object);
    return item && item->m_parent ? item->m_parent->m_object : nullptr;
}

void GridColumnHeaderLayout::setVisualIndex(const GridColumnBase *object, int index)
{
    GridColumnHeaderItem *item = getItem(object);
    if (!item)
        return;
    item->setIndex(index);
    markColumnsChanged();
}

int GridColumnHeaderLayout::getVisualIndex(const GridColumnBase *object) const
{
    const GridColumnHeaderItem *item = getItem(object);
    return item ? int(item->siblings().indexOf(item)) : -1;
}

void GridColumnHeaderLayout::setRowIndex(const GridColumnBase *column, int rowIndex)
{
    GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return;
    const int old = item->m_rowIndex;
    item->setRowIndex(rowIndex);
    // Compared after the setter, which turns negative rows into 0: asking for -3 on an item in row
    // 0 changes nothing and does not mark the view.
    if (item->m_rowIndex != old)
        markColumnsChanged();
}

int GridColumnHeaderLayout::getRowIndex(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    return item ? item->m_rowIndex : -1;
}

void GridColumnHeaderLayout::setVertical(bool vertical)
{
    if (m_vertical == vertical)
        return;
    m_vertical = vertical;
    // Limits and masters mean something else once turned.
    for (GridColumnHeaderItem *item : std::as_const(m_items))
        item->markDirty();
}

void GridColumnHeaderLayout::reset()
{
    // Both summaries are gathered anew from all items: the deepest band level, 0 without bands,
    // and whether any column's caption runs vertically, which lets verticalCaptionHeight() skip
    // its measuring.
    m_bandDepth = 0;
    m_verticalCaptions = false;
    for (GridColumnHeaderItem *item : std::as_const(m_items)) {
        item->markDirty();
        if (item->isGroup())
            m_bandDepth = std::max(m_bandDepth, item->depth());
        else if (item->m_object->textOrientation() == Qt::Vertical)
            m_verticalCaptions = true;
    }
    // The list is refilled either by the next updateLayout() or by navigationColumns(), whichever
    // comes first; both append, so it has to be empty before.
    m_rebuildNavigation = true;
    m_navigationColumns.clear();
}

GridColumnHeaderLayout *GridColumnHeaderLayout::clone() const
{
    auto *copy = new GridColumnHeaderLayout(m_view, false);
    copy->m_totalSize = m_totalSize;
    copy->m_bandAreaSize = m_bandAreaSize;
    copy->m_columnAreaSize = m_columnAreaSize;
    copy->m_vertical = m_vertical;
    copy->m_bandDepth = m_bandDepth;
    copy->m_verticalCaptions = m_verticalCaptions;
    copy->m_cellColumnCount = m_cellColumnCount;
    copy->m_cellRowCount = m_cellRowCount;
    copy->m_availableSize = m_availableSize;
    copy->m_fixedLeftExtent = m_fixedLeftExtent;
    copy->m_fixedRightExtent = m_fixedRightExtent;
    copy->m_rebuildNavigation = m_rebuildNavigation;

    QHash<const GridColumnHeaderItem *, GridColumnHeaderItem *> copies;
    copies.reserve(m_items.size());
    // The first pass only makes the copies and the second links them. The hash has no useful
    // order, so a parent may not have been copied yet when its child is.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        GridColumnHeaderItem *item = it.value()->clone(copy);
        copies.insert(it.value(), item);
        copy->m_items.insert(it.key(), item);
    }
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        const GridColumnHeaderItem *original = it.key();
        GridColumnHeaderItem *item = it.value();
        // For a top item the lookup of its null parent finds nothing and gives null, which is the
        // right parent for the copy too.
        item->m_parent = static_cast<GridGroupColumnHeaderItem *>(copies.value(original->m_parent));
        if (original->isGroup()) {
            auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
            for (const GridColumnHeaderItem *child : static_cast<const GridGroupColumnHeaderItem *>(original)->m_children)
                band->m_children.append(copies.value(child));
        }
    }
    // The order comes from the original list, since the hash would give the top items in arbitrary
    // order.
    for (const GridColumnHeaderItem *item : m_rootItems)
        copy->m_rootItems.append(copies.value(item));
    return copy;
}

// ---- geometry ----

GridColumnHeaderItem *GridColumnHeaderLayout::getItem(const GridColumnBase *object) const
{
    return object ? m_items.value(object) : nullptr;
}

QList<GridColumnHeaderItem *> GridColumnHeaderLayout::allItems() const
{
    QList<GridColumnHeaderItem *> result;
    result.reserve(m_items.size());
    // Depth first without recursion: each band's children follow the band.
    QList<QPair<const QList<GridColumnHeaderItem *> *, qsizetype>> stack{{&m_rootItems, 0}};
    while (!stack.isEmpty()) {
        auto &[list, index] = stack.last();
        if (index >= list->size()) {
            stack.removeLast();
            continue;
        }
        // The index moves on before a band's children are pushed. That push can reallocate the
        // stack and leave list and index dangling, so neither is read after it.
        GridColumnHeaderItem *item = list->at(index++);
        result.append(item);
        if (item->isGroup())
            stack.append({&static_cast<GridGroupColumnHeaderItem *>(item)->m_children, 0});
    }
    return result;
}

double GridColumnHeaderLayout::zoomFactor() const
{
    // Inside a layout pass the zoom read at its start is used throughout, so all the pixels of one
    // pass agree.
    if (m_passZoom >= 0)
        return m_passZoom;
    return m_view && m_view->options() ? m_view->options()->zoomFactor() : 1.0;
}

QSize GridColumnHeaderLayout::zoomedCellSize() const
{
    const GridViewPrimitiveBase *primitive = m_view ? m_view->layout() : nullptr;
    if (!primitive)
        return QSize();
    const QSize cell = primitive->cellMetrics().cellSize;
    const double zoom = zoomFactor();
    // Cut down, not rounded as kvr_zoomedExtent() does: 19 at a zoom of 1.5 is 28.5 and gives 28
    // here, 29 there.
    return QSize(int(cell.width() * zoom), int(cell.height() * zoom));
}

int GridColumnHeaderLayout::columnHeaderHeight() const
{
    if (m_passColumnHeight >= 0)
        return m_passColumnHeight;
    // A result of 0 also covers a missing view or missing options, so the test for 0 must come
    // before m_view->options() is read.
    const int height = headerLineHeight();
    // A height the options give is kept; a caption that does not fit is cut.
    if (height == 0 || m_view->options()->columnHeight() > 0 || !GridTableViewOptions::get(m_view))
        return height;
    return std::max(height, verticalCaptionHeight());
}

int GridColumnHeaderLayout::headerLineHeight() const
{
    if (m_passLineHeight >= 0)
        return m_passLineHeight;
    if (!m_view || !m_view->options() || !isColumnsHeaderVisible())
        return 0;
    const GridViewOptions *options = m_view->options();
    const double zoom = zoomFactor();
    if (options->columnHeight() > 0) {
        const double height = options->columnHeight() * zoom;
        return int(height + 0.5);
    }
    // Without a height from the options, one line of the column font decides, measured on a fixed
    // sample so that the captions themselves have no influence.
    return kvr_getItemSizeHint(m_view->grid(), nullptr, options->columnFont(), zoom, QStringLiteral("Ag"), nullptr)
        .height();
}

int GridColumnHeaderLayout::verticalCaptionHeight() const
{
    // A caption that runs bottom to top needs its length in height: the
    // header's best fit, turned as the header turns it.
    GridViewPrimitiveBase *primitive = m_view->layout();
    // The view is read above without a test because columnHeaderHeight() comes here only with a
    // line height other than 0, and that needs a view.
    if (!primitive || !m_verticalCaptions)
        return 0;
    int height = 0;
    for (GridColumnHeaderItem *item : std::as_const(m_items)) {
        if (item->isGroup() || item->m_object->textOrientation() != Qt::Vertical || !item->isVisible())
            continue;
        const int rows = std::max(1, item->rowSpan());
        const int fit = primitive->bestFitSize(item->m_object, int(BestFitHeader)).height();
        // A caption that spans rows shares its length out over them.
        height = std::max(height, (fit + rows - 1) / rows);
    }
    return height;
}

int GridColumnHeaderLayout::bandHeaderHeight() const
{
    // Only the banded views give bands a header of their own; the columns'
    // captions do not make it taller.
    const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
    if (!banded)
        return headerLineHeight();
    // A hidden band header takes no height at all, even when the options give one.
    if (!banded->bandsHeader())
        return 0;
    const double zoom = zoomFactor();
    if (banded->bandHeight() > 0)
        return kvr_zoomedExtent(banded->bandHeight(), zoom);
    return kvr_getItemSizeHint(m_view->grid(), nullptr, banded->bandFont(), zoom, QStringLiteral("Ag"), nullptr)
        .height();
}

bool GridColumnHeaderLayout::isColumnsHeaderVisible() const
{
    const GridTableViewOptions *table = GridTableViewOptions::get(m_view);
    // A view without table options counts as showing its column header; only table options can
    // hide it.
    return !table || table->columnsHeader();
}

bool GridColumnHeaderLayout::isBandsHeaderVisible() const
{
    const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
    return !banded || banded->bandsHeader();
}

bool GridColumnHeaderLayout::ignoreRowSpanForCells() const
{
    const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
    return banded && banded->ignoreRowSpanForCells();
}

bool GridColumnHeaderLayout::isAutoWidthView() const
{
    const GridTableViewOptions *table = GridTableViewOptions::get(m_view);
    return table && table->columnAutoWidth();
}

void GridColumnHeaderLayout::setAvailableSize(const QSize &size)
{
    m_availableSize = size;
    updateLayout();
}

void GridColumnHeaderLayout::updateLayout()
{
    // Turned, the top items stand below one another and do not compete for the available width, so
    // auto width has no part in the pass.
    const bool autoWidth = isAutoWidthView() && !m_vertical;
    // One measure of the header font for the whole pass.
    m_passColumnHeight = -1;
    // All three are cleared before the first is filled, or the getters would hand back kept values
    // instead of reading the options. The line height comes first because columnHeaderHeight()
    // builds on it.
    m_passLineHeight = -1;
    m_passZoom = -1;
    m_passLineHeight = headerLineHeight();
    m_passColumnHeight = columnHeaderHeight();
    m_passZoom = zoomFactor();
    // Widths must be settled before the loop below asks for size hints. Without auto width this
    // call shares nothing out; it only brings each width within its limits.
    distributeRowWidth(m_rootItems, m_availableSize.width(), 0, !autoWidth);

    m_fixedLeftExtent = 0;
    m_fixedRightExtent = 0;
    m_totalSize = QSize(0, 0);
    m_bandAreaSize = QSize(0, 0);
    m_columnAreaSize = QSize(0, 0);
    m_cellColumnCount = 0;
    m_cellRowCount = 0;
    int x = 0;
    int y = 0;
    int cellRow = 0;
    bool fixedRightMet = false;
    const qsizetype count = m_rootItems.size();
    for (qsizetype i = 0; i < count; ++i) {
        GridColumnHeaderItem *item = m_rootItems.at(i);
        // Reset before the visibility test, so that a hidden column does not keep the cell it had
        // in an earlier pass. updateState() then has to run before m_visible is read.
        item->m_cellColumn = -1;
        item->m_cellRow = -1;
        item->updateState();
        if (!item->m_visible)
            continue;
        if (!item->isGroup()) {
            // Skipped when navigationColumns() has filled the list since the last reset; otherwise
            // the top columns would stand in it twice.
            if (m_rebuildNavigation)
                m_navigationColumns.append(item);
            item->m_cellColumn = 0;
            item->m_cellRow = cellRow;
            m_cellColumnCount = 1;
            // Turned, each top column takes cell rows of its own: spans of 1, 2 and 1 start at
            // rows 0, 1 and 3 and make 4 rows in all. Otherwise the top columns share row 0 and
            // the count stays 1.
            if (m_vertical) {
                cellRow += item->rowSpan();
                m_cellRowCount = cellRow;
            } else {
                m_cellRowCount = cellRow + 1;
            }
        }
        const ItemPosition position = m_view ? m_view->getColumnFixedPosition(item->m_object) : NoPosition;
        if (position == AtEnd && !fixedRightMet) {
            // Pinned to the far edge, but never over the block fixed at the start.
            fixedRightMet = true;
            // From the first item fixed at the end, all visible items to the end of the list
            // belong to the far block, whatever their own position. isVisible() is asked instead
            // of m_visible because updateState() has not yet run for the later ones in this pass.
            for (qsizetype j = i; j < count; ++j) {
                GridColumnHeaderItem *rest = m_rootItems.at(j);
                if (rest->isVisible()) {
                    const QSize hint = rest->sizeHint();
                    m_fixedRightExtent += m_vertical ? hint.height() : hint.width();
                }
            }
            // With 500 available, 80 fixed at the start and 120 at the end, an offset of 450 is
            // pulled back to 380, so the block ends at the edge. An offset of 200 stays, leaving
            // no gap before the block. With only 150 available the limit would be 30, and the
            // start block lifts it to 80.
            if (m_vertical)
                y = std::max(m_fixedLeftExtent, std::min(y, m_availableSize.height() - m_fixedRightExtent));
            else
                x = std::max(m_fixedLeftExtent, std::min(x, m_availableSize.width() - m_fixedRightExtent));
        }
        item->setRect(QRect(QPoint(x, y), item->sizeHint()));
        const QRect &rect = item->m_rect;
        if (position == AtBeginning)
            m_fixedLeftExtent += m_vertical ? rect.height() : rect.width();
        if (m_vertical) {
            y += rect.height();
            m_totalSize.rheight() += rect.height();
            m_totalSize.setWidth(std::max(m_totalSize.width(), rect.width()));
            m_bandAreaSize.setHeight(m_totalSize.height());
            m_columnAreaSize = QSize(m_totalSize.width() - m_bandAreaSize.width(), m_totalSize.height());
        } else {
            x += rect.width();
            // Extents are added up rather than taken from x, because x may have been pulled back
            // for the far block. The total thus still counts the columns that block covers.
            m_totalSize.rwidth() += rect.width();
            m_totalSize.setHeight(std::max(m_totalSize.height(), rect.height()));
            m_bandAreaSize.setWidth(m_totalSize.width());
            // Only the width of the band area is written here. Its height was set to 0 at the
            // start of the pass, so the columns get the full height unless placing an item has
            // raised it.
            m_columnAreaSize = QSize(m_totalSize.width(), m_totalSize.height() - m_bandAreaSize.height());
        }
    }
    // Has to wait until all items are placed, because the total width it fills up to grows until
    // the last one.
    if (m_vertical)
        fillBandsAcross(m_rootItems);
    m_rebuildNavigation = false;
    // Dropped again so that questions asked between passes read the current options instead of
    // this pass's values.
    m_passColumnHeight = -1;
    m_passLineHeight = -1;
    m_passZoom = -1;
}

void GridColumnHeaderLayout::fillBandsAcross(const QList<GridColumnHeaderItem *> &list)
{
    // Turned, a bottom band with fewer rows than the widest leaves a hole
    // beside its last row, in the captions and in every record: that row's
    // columns reach across to the end.
    for (GridColumnHeaderItem *item : list) {
        if (!item->isGroup() || !item->m_visible)
            continue;
        auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
        if (!band->isBottomBand()) {
            fillBandsAcross(band->m_children);
            continue;
        }
        // Hidden children are left out, so the row that gets stretched is the last one that can be
        // seen.
        int last = -1;
        for (const GridColumnHeaderItem *child : std::as_const(band->m_children)) {
            if (child->m_visible)
                last = std::max(last, child->m_rowIndex);
        }
        for (GridColumnHeaderItem *child : std::as_const(band->m_children)) {
            if (!child->m_visible || child->m_rowIndex != last || child->m_rect.right() >= m_totalSize.width() - 1)
                continue;
            QRect rect = child->m_rect;
            // QRect::right() is the last pixel inside, one less than left plus width. With a total
            // width of 300, a child at 100 that is 80 wide ends at 179; moved to 299 it becomes
            // 200 wide.
            rect.setRight(m_totalSize.width() - 1);
            child->setRect(rect);
        }
    }
}

GridColumnHeaderItem *GridColumnHeaderLayout::findMaster(const GridColumnHeaderItem *item) const
{
    bool stopped = false;
    // Bands are matched by depth and columns by row index. Visibility is not asked, so a hidden
    // item can be the master, unlike in firstColumnWidthAt().
    if (item->isGroup()) {
        const int depth = item->depth();
        return findFirst(m_rootItems, true, true, 1,
                         [depth](const GridColumnHeaderItem *each, int level) {
                             return each->isGroup() && level == depth;
                         },
                         stopped);
    }
    const int row = item->m_rowIndex;
    // Searches bands at every depth and does not stop at top columns. The item passes its own
    // test, so for one that is in the tree the search ends there at the latest.
    return findFirst(m_rootItems, true, false, 1,
                     [row](const GridColumnHeaderItem *each, int) { return !each->isGroup() && each->rowIndex() == row; },
                     stopped);
}

GridColumnHeaderItem *GridColumnHeaderLayout::findFirstBandAt(int depth) const
{
    bool stopped = false;
    return findFirst(m_rootItems, true, true, 1,
                     [depth](const GridColumnHeaderItem *each, int level) { return each->isGroup() && level == depth; },
                     stopped);
}

int GridColumnHeaderLayout::firstColumnWidthAt(int rowIndex)
{
    bool stopped = false;
    GridColumnHeaderItem *first = findFirst(m_rootItems, true, false, 1,
                                            [rowIndex](GridColumnHeaderItem *each, int) {
                                                return !each->isGroup() && each->rowIndex() == rowIndex
                                                    && each->isVisible();
                                            },
                                            stopped);
    // A row without visible columns takes no width.
    return first ? first->sizeHint().width() : 0;
}

GridGroupColumnHeaderItem *GridColumnHeaderLayout::findBottomBand(const QList<GridColumnHeaderItem *> &list) const
{
    // Columns and bands never share a list, so the first item tells what the whole list holds.
    // Null means it is empty or holds columns.
    if (list.isEmpty() || !list.first()->isGroup())
        return nullptr;
    auto *band = static_cast<GridGroupColumnHeaderItem *>(list.first());
    // Follows the first child at each level. An empty band counts as a bottom band, so first() is
    // never asked of an empty list.
    while (!band->isBottomBand())
        band = static_cast<GridGroupColumnHeaderItem *>(band->m_children.first());
    return band;
}

// ---- widths ----

int GridColumnHeaderLayout::getWidth(const GridColumnBase *object) const
{
    GridColumnHeaderItem *item = getItem(object);
    return item ? item->zoomedWidth() : -1;
}

bool GridColumnHeaderLayout::setWidth(const GridColumnBase *object, int width)
{
    GridColumnHeaderItem *item = getItem(object);
    if (!item)
        return false;
    // A visual column has one shared width, so it is the master that takes it, and no neighbours
    // have to make room.
    if (m_vertical)
        return item->masterItem()->setZoomedWidth(width);
    const int old = item->zoomedWidth();
    item->setZoomedWidth(width);
    // Measured after the fact because setZoomedWidth() clamps: a request beyond a limit may move
    // the item less than asked, or not at all.
    const int delta = item->zoomedWidth() - old;
    if (delta == 0)
        return false;

    // Set for the one redistribution below and cleared right after it, before the recursive call
    // for the band sets it anew. It stays unset while the view is updating.
    if (!m_view || !m_view->isUpdating())
        m_sizingItem = item;
    GridGroupColumnHeaderItem *band = item->m_parent;
    // The neighbours in the item's row or at the top take up the change first. What comes back is
    // the row's excess over its space, negative when it falls short.
    int overflow = band ? distributeChildWidths(band, band->zoomedWidth()) : distributeRootWidth(m_availableSize.width());
    m_sizingItem = nullptr;
    if (overflow == 0)
        return true;
    // A row left narrower than its band shrinks the band only when the band
    // has no other line: the band's other lines would be squeezed for it.
    if (band && (overflow > 0 || band->m_rowCount <= 1)) {
        // The band grows by what its row could not take, as far as it can.
        const int before = band->zoomedWidth();
        // The band goes through this same method, so its own neighbours and parents adapt in turn.
        // If a row is 30 too wide and the band can only grow from 200 to 215, the remaining 15 is
        // taken back from the item below.
        setWidth(band->m_object, before + overflow);
        overflow -= band->zoomedWidth() - before;
        if (overflow == 0)
            return true;
    }
    item->setZoomedWidth(item->zoomedWidth() - overflow);
    // When the item had to give back all it gained, say 30 of 30, it has its old width again and
    // nothing has changed.
    return delta != overflow;
}

int GridColumnHeaderLayout::distributeRowWidth(const QList<GridColumnHeaderItem *> &list, int available,
                                               int rowIndex, bool fixedOnly)
{
    // The zoom, the zoomed widths and their limits read once into one flat
    // array; the shares are worked out there and written back at the end.
    using Slot = WidthSlot;
    const double zoom = zoomFactor();
    // One buffer for every call: the calls never overlap, and a wide row
    // would allocate on every pass otherwise.
    std::vector<Slot> &row = m_widthSlots;
    row.clear();
    row.reserve(size_t(list.size()));
    int total = 0;
    for (GridColumnHeaderItem *item : list) {
        // Items of other rows and hidden ones get no share and keep their stored width.
        if (item->m_rowIndex != rowIndex || !item->isVisible())
            continue;
        // In vertical layouts this brings in the shared width, so it has to come before m_width is
        // read for the slot.
        item->followMaster();
        const Slot slot{item, kvr_zoomedExtent(item->m_width, zoom), kvr_zoomedExtent(item->minWidth(), zoom),
                        kvr_zoomedExtent(item->maxWidth(), zoom), -1};
        row.push_back(slot);
        total += slot.width;
    }
    // The space handed in is kept because available shrinks as items are settled, while the result
    // is measured against the original.
    const int given = available;
    for (Slot &slot : row) {
        if (fixedOnly || slot.item->isFixedWidth()) {
            // A fixed item is settled at its clamped width, which leaves the space to share. Its
            // unclamped width leaves the total, so the other items keep their proportions among
            // themselves. From here on an autoWidth other than -1 means settled.
            slot.autoWidth = std::min(std::max(slot.width, slot.minWidth), slot.maxWidth);
            available -= slot.autoWidth;
            total -= slot.width;
        }
    }
    if (!fixedOnly) {
        // Cumulative rounding: the shares of one pass add up to what it had.
        // Items that hit a limit keep it and the rest share again.
        bool final = false;
        for (;;) {
            // Both values are frozen for the pass, although available and total change within it,
            // so every item is measured by the same ratio. Each pass settles at least one item or
            // makes the next one final, so the loop ends.
            const int share = available;
            const int of = total;
            int running = 0;
            int before = kvr_mulDiv(0, share, of);
            bool changed = false;
            for (Slot &slot : row) {
                if (slot.autoWidth != -1)
                    continue;
                running += slot.width;
                // Each part is the difference of two rounded running sums. Three equal widths
                // sharing 100 add up to exactly 100, where rounding each alone would give 33 three
                // times and lose a pixel.
                const int upTo = kvr_mulDiv(running, share, of);
                const int part = upTo - before;
                before = upTo;
                if (final) {
                    slot.autoWidth = part;
                    continue;
                }
                // Three widths of 100 share 150, so each would get 50. If the third has a minimum
                // of 80 it is settled there, leaving 70 for a total of 200. The next pass gives
                // the others 35 each, hits no limit and makes the following pass final, which
                // writes 35 and 35.
                int limit = slot.minWidth;
                if (part > limit) {
                    limit = slot.maxWidth;
                    if (part < limit)
                        continue;
                }
                slot.autoWidth = limit;
                available -= limit;
                total -= slot.width;
                changed = true;
            }
            // A total of 0 means no width is left to share in proportion, and it would be the
            // divisor of the next pass.
            if (total == 0 || final)
                break;
            if (!changed)
                final = true;
        }
    }
    int sum = 0;
    for (Slot &slot : row) {
        GridColumnHeaderItem *item = slot.item;
        // Should the limits cross, the maximum wins, here as for the fixed items above.
        const int width = std::min(std::max(slot.autoWidth, slot.minWidth), slot.maxWidth);
        item->m_autoWidth = slot.autoWidth;
        // An unchanged width keeps its unzoomed value (see setZoomedWidth).
        if (width != slot.width)
            item->m_width = zoom > 0 ? width / zoom : width;
        // Summed from the stored value, so the result counts the pixels the layout will give out,
        // for kept and for new widths alike.
        sum += kvr_zoomedExtent(item->m_width, zoom);
    }
    // Above 0 the limits kept the row wider than its space, below 0 narrower; 0 is an exact fit.
    return sum - given;
}

int GridColumnHeaderLayout::distributeRootWidth(int available)
{
    const int overflow = distributeRowWidth(m_rootItems, available, 0, !(isAutoWidthView() && !m_vertical));
    // Without auto width the top row may be as wide as it likes, so there is no overflow for
    // setWidth() to give back.
    return isAutoWidthView() ? overflow : 0;
}

int GridColumnHeaderLayout::distributeChildWidths(GridGroupColumnHeaderItem *band, int bandWidth)
{
    band->updateState();
    int overflow = 0;
    for (int row = 0; row < band->m_rowCount; ++row) {
        // Horizontal bands always fill their width, auto width or not.
        const int rowOverflow = distributeRowWidth(band->m_children, bandWidth, row, m_vertical);
        // When several rows miss the width, the result is that of the last such row, not a sum.
        if (rowOverflow != 0)
            overflow = rowOverflow;
    }
    return overflow;
}

QSize GridColumnHeaderLayout::bestFitSize(GridColumnHeaderItem *item, BestFitMode mode)
{
    GridViewPrimitiveBase *primitive = m_view ? m_view->layout() : nullptr;
    if (!primitive)
        return QSize();
    if (!m_vertical)
        return primitive->bestFitSize(item->m_object, int(mode));
    // Turned: the widest of the items sharing the visual column.
    QSize widest;
    const int depth = item->depth();
    for (GridColumnHeaderItem *sibling : item->siblings()) {
        if (sibling->isGroup() != item->isGroup() || !sibling->isVisible())
            continue;
        if (item->isGroup() ? sibling->depth() != depth : sibling->m_rowIndex != item->m_rowIndex)
            continue;
        const QSize size = primitive->bestFitSize(sibling->m_object, int(mode));
        // Sizes that could not be measured are passed over; with none left the result stays
        // invalid, and bestFitItem() then changes nothing.
        if (size.isValid() && (!widest.isValid() || size.width() > widest.width()))
            widest = size;
    }
    return widest;
}

void GridColumnHeaderLayout::bestFitItem(GridColumnHeaderItem *item, BestFitMode mode)
{
    GridColumnHeaderItem *master = item->masterItem();
    // The shared width is fitted once, through the master, which already takes in the siblings of
    // its visual column.
    if (m_vertical && master != item)
        return;
    QSize size = bestFitSize(master, mode);
    if (item->isGroup()) {
        const QSize children = bestFitItems(static_cast<GridGroupColumnHeaderItem *>(item)->m_children, mode);
        // A band must hold its caption and its widest row. If the caption gave no size, its width
        // of -1 loses to that of the children, so the band is still fitted.
        if (!m_vertical && children.width() > 0)
            size.setWidth(std::max(size.width(), children.width()));
    }
    // Nothing measured (no header on screen yet): the width stays as it is.
    if (size.width() < 0)
        return;
    master->setZoomedWidth(size.width());
}

QSize GridColumnHeaderLayout::bestFitItems(const QList<GridColumnHeaderItem *> &list, BestFitMode mode)
{
    int widest = 0;
    const int last = kvr_lastRowIndex(list);
    for (int row = 0; row <= last; ++row) {
        int width = 0;
        for (GridColumnHeaderItem *item : list) {
            if (item->m_rowIndex != row || !item->isVisible())
                continue;
            bestFitItem(item, mode);
            // Read back after the fit, because the limits may have kept the item from its measured
            // width.
            width += item->zoomedWidth();
        }
        // Rows stand below one another, so the widest counts: rows of 80 + 60 and of 120 give 140.
        widest = std::max(widest, width);
    }
    return QSize(widest, 0);
}

void GridColumnHeaderLayout::bestFit(BestFitMode mode)
{
    bestFitItems(m_rootItems, mode);
}

void GridColumnHeaderLayout::bestFitColumn(const GridColumnBase *object, BestFitMode mode)
{
    // Goes in through the master because, in a vertical layout, bestFitItem() ignores any other
    // item of the visual column.
    if (GridColumnHeaderItem *item = getItem(object))
        bestFitItem(item->masterItem(), mode);
}

// ---- navigation ----

GridColumnBase *GridColumnHeaderLayout::getNext(const GridColumnBase *object) const
{
    const GridColumnHeaderItem *item = getItem(object);
    if (!item)
        return nullptr;
    const QList<GridColumnHeaderItem *> &list = item->siblings();
    // Looks only among the siblings, in list order and regardless of rows. There is no
    // wrap-around: past the last visible one the answer is null.
    for (qsizetype i = list.indexOf(item) + 1; i < list.size(); ++i) {
        if (list.at(i)->isVisible())
            return list.at(i)->m_object;
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::getPrevious(const GridColumnBase *object) const
{
    const GridColumnHeaderItem *item = getItem(object);
    if (!item)
        return nullptr;
    const QList<GridColumnHeaderItem *> &list = item->siblings();
    for (qsizetype i = list.indexOf(item) - 1; i >= 0; --i) {
        if (list.at(i)->isVisible())
            return list.at(i)->m_object;
    }
    return nullptr;
}

const QList<GridColumnHeaderItem *> &GridColumnHeaderLayout::navigationColumns() const
{
    // Asked before the layout pass after a reset (the focus is settled
    // first): the order is the one that pass will find.
    if (m_rebuildNavigation) {
        m_navigationColumns.clear();
        appendNavigation(m_rootItems, true);
        // Cleared here as well, so that the layout pass that follows does not append the same
        // columns again.
        m_rebuildNavigation = false;
    }
    return m_navigationColumns;
}

void GridColumnHeaderLayout::appendNavigation(const QList<GridColumnHeaderItem *> &list, bool columns) const
{
    // The top items in their order; inside a band row by row.
    const bool top = &list == &m_rootItems;
    // Row indexes are ignored at the top, where one round in list order does. Inside a band,
    // children with rows 1, 0, 1 come out as second, first, third.
    const int last = top ? 0 : kvr_lastRowIndex(list);
    for (int row = 0; row <= last; ++row) {
        for (GridColumnHeaderItem *item : list) {
            if ((!top && item->m_rowIndex != row) || !item->isVisible())
                continue;
            if (item->isGroup()) {
                auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
                // Columns are collected only from bottom bands, besides those at the top level,
                // for which the caller passes true.
                appendNavigation(band->m_children, band->isBottomBand());
            } else if (columns) {
                m_navigationColumns.append(item);
            }
        }
    }
}

GridColumnBase *GridColumnHeaderLayout::stepColumn(const GridColumnBase *column, int step) const
{
    const QList<GridColumnHeaderItem *> &navigation = navigationColumns();
    // The order is the last pass's; a column hidden since then is passed
    // over and counts as outside it.
    const auto shown = [this](const GridColumnHeaderItem *item) {
        // Asks the view directly, because the items' own visibility is derived once per reset and
        // may be older.
        return !m_view || m_view->isColumnVisible(item->m_object);
    };
    const qsizetype count = navigation.size();
    qsizetype index = navigation.indexOf(getItem(column));
    // From outside, the walk enters at the near end: with step 1 it starts at the first column,
    // with step -1 at the last. A null or unknown column is treated the same way, so it yields the
    // first or last visible one. Testing the index first keeps at() from a position of -1.
    if (index < 0 || !shown(navigation.at(index)))
        index = step > 0 ? -1 : count;
    for (index += step; index >= 0 && index < count; index += step) {
        if (shown(navigation.at(index)))
            return navigation.at(index)->m_object;
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::getNextColumn(const GridColumnBase *column) const
{
    return stepColumn(column, 1);
}

GridColumnBase *GridColumnHeaderLayout::getPrevColumn(const GridColumnBase *column) const
{
    return stepColumn(column, -1);
}

GridColumnBase *GridColumnHeaderLayout::getLastVisibleSibling(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    // A null or unknown column asks about the top items instead.
    const QList<GridColumnHeaderItem *> &list = item ? item->siblings() : m_rootItems;
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if ((*it)->isVisible())
            return (*it)->m_object;
    }
    return nullptr;
}

bool GridColumnHeaderLayout::isShowingFirst(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return false;
    for (GridColumnHeaderItem *each : item->siblings()) {
        // Only items in the same row compete. A hidden item is passed over itself, so it never
        // counts as the first.
        if (each->m_rowIndex == item->m_rowIndex && each->isVisible())
            return each == item;
    }
    return false;
}

bool GridColumnHeaderLayout::isShowingLast(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return false;
    const QList<GridColumnHeaderItem *> &list = item->siblings();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if ((*it)->m_rowIndex == item->m_rowIndex && (*it)->isVisible())
            return *it == item;
    }
    return false;
}

void GridColumnHeaderLayout::getFixedBorderColumns(GridColumnBase **lastStart, GridColumnBase **firstEnd) const
{
    GridColumnBase *start = nullptr;
    GridColumnBase *end = nullptr;
    for (GridColumnHeaderItem *item : m_rootItems) {
        if (!item->isVisible() || !m_view)
            continue;
        const ItemPosition position = m_view->getColumnFixedPosition(item->m_object);
        // Stops at the first visible item fixed at the end, just where updateLayout() begins the
        // far block; a start item after it does not count. Without fixed columns both answers are
        // null.
        if (position == AtEnd) {
            end = item->m_object;
            break;
        }
        if (position == AtBeginning)
            start = item->m_object;
    }
    if (lastStart)
        *lastStart = start;
    if (firstEnd)
        *firstEnd = end;
}

// ---- moves ----

void GridColumnHeaderLayout::moveItem(GridColumnHeaderItem *item, GridGroupColumnHeaderItem *target)
{
    if (!item || item == target)
        return;
    GridGroupColumnHeaderItem *oldParent = item->m_parent;
    QList<GridColumnHeaderItem *> &oldList = listOf(oldParent);
    // The position is remembered before the removal because a child band may have to take it over
    // below.
    const qsizetype oldPosition = oldList.indexOf(item);
    if (oldPosition >= 0)
        oldList.removeAt(oldPosition);

    if (item->isGroup() && target && kvr_isDescendantItem(target, item)) {
        // Under its own descendant: the child band on the way there first
        // takes the moved band's place.
        auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
        for (qsizetype i = 0; i < band->m_children.size(); ++i) {
            GridColumnHeaderItem *child = band->m_children.at(i);
            if (!child->isGroup() || !kvr_isDescendantItem(target, child))
                continue;
            // With B in A and C in B, moving A under C first puts B in A's old place; A then joins
            // C, giving B, C, A from the top down. Otherwise the three would hang below one
            // another in a closed loop. The other children stay with the moved band.
            band->m_children.removeAt(i);
            child->m_parent = oldParent;
            oldList.insert(std::clamp<qsizetype>(oldPosition, 0, oldList.size()), child);
            break;
        }
    }

    if (!item->isGroup()) {
        // Columns never stand beside bands.
        if (GridGroupColumnHeaderItem *bottom = findBottomBand(listOf(target)))
            target = bottom;
    } else {
        QList<GridColumnHeaderItem *> &targetList = listOf(target);
        // Columns met in the target list go into the arriving band first: with columns a and b at
        // the top, a band moved there ends up holding both. Each inner move takes one out of the
        // list, so the loop ends.
        if (!targetList.isEmpty() && !targetList.first()->isGroup()) {
            auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
            while (!targetList.isEmpty())
                moveItem(targetList.first(), band);
        }
    }
    // Appended only now that the columns are out. With the band already in the list, the loop
    // above would reach it, try to move it into itself and never finish. The item always lands
    // last; setVisualIndex() can place it afterwards.
    listOf(target).append(item);
    // The view is not told here: a move may call itself several times, so removeItem() and
    // setParentItem() mark the change once at their end.
    item->m_parent = target;
}

} // namespace Kavrin
