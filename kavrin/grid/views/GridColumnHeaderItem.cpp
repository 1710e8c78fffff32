/*
 * Computes geometry, width limits and visibility for header items: plain columns and the bands
 * that nest them. State is evaluated on demand: updateState clears the dirty flag and then
 * consults the view, the siblings, the parent and, for a band, its children. Placement runs top
 * down, as setRect on a band lays out its children, while cell counts, the band area and the total
 * size gather in the shared header layout. Widths are stored unzoomed and scaled when read through
 * the zoomed getters. In a vertical layout rows of items become visual columns, and an item takes
 * its width and limits from a master item.
 */
#include "kavrin/grid/views/GridColumnHeaderItem.h"

#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <algorithm>

namespace Kavrin {

namespace {

// Null when the layout has no view or the view has no layout primitive; callers must test for it.
const GridCellMetrics *cellMetricsOf(const GridColumnHeaderLayout *layout)
{
    const GridViewPrimitiveBase *primitive = layout->view() ? layout->view()->layout() : nullptr;
    return primitive ? &primitive->cellMetrics() : nullptr;
}

// The summary cell of an item: the rows of the summary item size, each with
// a 4 pixel frame.
QRect summaryRect(GridColumnHeaderItem *item, bool group)
{
    if (item->isGroup())
        return QRect();
    GridColumnHeaderLayout *layout = item->layout();
    const GridCellMetrics *metrics = cellMetricsOf(layout);
    const QSize size = metrics ? (group ? metrics->groupSummaryItemSize : metrics->footerSummaryItemSize) : QSize();
    QRect rect = item->rect();
    if (layout->isVertical()) {
        // A width of -1 means the cells are as wide as the header item. The band area is taken off
        // so that cells start at 0, and each earlier column adds its 4 pixel frame: left 150,
        // column 1 and a band area of 100 give 54.
        if (size.width() == -1) {
            rect.moveLeft(rect.left() + 4 * item->cellColumn() - layout->bandAreaSize().width());
            rect.setWidth(rect.width() + 4);
        } else {
            rect.moveLeft((size.width() + 4) * item->cellColumn());
            rect.setWidth(size.width() + 4);
        }
    } else {
        // With a height of 20 a row takes 24 pixels, so an item in cell row 2 with a span of 3
        // starts at 48 and is 72 high.
        const int h = size.height() + 4;
        const int span = layout->ignoreRowSpanForCells() ? 1 : item->rowSpan();
        rect.moveTop(h * item->cellRow());
        rect.setHeight(span * h);
    }
    return rect;
}

} // namespace

GridColumnHeaderItem::GridColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *object)
    : m_layout(layout), m_object(object)
{
}

// The parent is not copied, and a band's copy does not take over the children either: whoever
// clones must link the copies into the new layout's tree.
GridColumnHeaderItem::GridColumnHeaderItem(const GridColumnHeaderItem &other, GridColumnHeaderLayout *layout)
    : m_layout(layout),
      m_object(other.m_object),
      m_dirty(other.m_dirty),
      m_firstCell(other.m_firstCell),
      m_rect(other.m_rect),
      m_cellRect(other.m_cellRect),
      m_width(other.m_width),
      m_maxWidth(other.m_maxWidth),
      m_minWidth(other.m_minWidth),
      m_autoWidth(other.m_autoWidth),
      m_rowSpan(other.m_rowSpan),
      m_rowIndex(other.m_rowIndex),
      m_visible(other.m_visible),
      m_cellColumn(other.m_cellColumn),
      m_cellRow(other.m_cellRow)
{
}

GridColumnHeaderItem::~GridColumnHeaderItem() = default;

bool GridColumnHeaderItem::isGroup() const
{
    return false;
}

void GridColumnHeaderItem::setRect(const QRect &rect)
{
    m_rect = rect;
    // A null rectangle makes cellRect compute its value again.
    m_cellRect = QRect();
}

int GridColumnHeaderItem::rowSpan() const
{
    return m_rowSpan;
}

GridColumnHeaderItem *GridColumnHeaderItem::clone(GridColumnHeaderLayout *layout) const
{
    return new GridColumnHeaderItem(*this, layout);
}

QSize GridColumnHeaderItem::sizeHint()
{
    return QSize(zoomedWidth(), m_layout->columnHeaderHeight() * rowSpan());
}

bool GridColumnHeaderItem::isInLastRow() const
{
    if (m_layout->isVertical())
        return m_cellColumn == m_layout->cellColumnCount() - 1;
    // The item ends where the rows end: cell row 1 with a span of 2 is last among 3 rows.
    return m_cellRow + rowSpan() == m_layout->cellRowCount();
}

void GridColumnHeaderItem::updateWidthLimits()
{
    updateOwnWidthLimits();
}

void GridColumnHeaderItem::updateOwnWidthLimits()
{
    if (!m_layout->isVertical()) {
        // The buttons' width is added to both limits: a minimum of 20 with 18 pixels of buttons
        // becomes 38.
        const int extra = m_object->extraWidth();
        m_minWidth = extra + m_object->minWidth();
        m_maxWidth = extra + m_object->maxWidth();
        return;
    }
    // A visual column fits every item that stands in it.
    m_minWidth = 20;
    m_maxWidth = 10000;
    // The list includes this item, and hidden siblings count too. The largest minimum and the
    // smallest maximum of the row win.
    for (const GridColumnHeaderItem *sibling : siblings()) {
        if (sibling->m_rowIndex != m_rowIndex)
            continue;
        const int extra = sibling->m_object->extraWidth();
        m_minWidth = std::max(m_minWidth, extra + sibling->m_object->minWidth());
        m_maxWidth = std::min(m_maxWidth, extra + sibling->m_object->maxWidth());
    }
}

const QList<GridColumnHeaderItem *> &GridColumnHeaderItem::siblings() const
{
    return m_parent ? m_parent->m_children : m_layout->m_rootItems;
}

int GridColumnHeaderItem::depth() const
{
    // A root item has depth 1.
    int depth = 1;
    for (const GridColumnHeaderItem *parent = m_parent; parent; parent = parent->m_parent)
        ++depth;
    return depth;
}

QRect GridColumnHeaderItem::cellRect()
{
    if (isGroup())
        return QRect();
    // The result is kept until the next setRect.
    if (!m_cellRect.isNull())
        return m_cellRect;
    const GridCellMetrics *metrics = cellMetricsOf(m_layout);
    const QSize cell = m_layout->zoomedCellSize();
    QRect rect = m_rect;
    if (!m_layout->isVertical()) {
        const int line = metrics ? metrics->horizontalLineWidth : 0;
        const int span = m_layout->ignoreRowSpanForCells() ? 1 : rowSpan();
        // Each row above adds its height and one grid line: with 20 pixel cells and a 1 pixel
        // line, cell row 2 starts at 42.
        rect.moveTop(m_cellRow * (cell.height() + line));
        rect.setHeight((cell.height() + line) * span);
    } else {
        const int line = metrics ? metrics->verticalLineWidth : 0;
        if (cell.width() == -1) {
            // The header's own position is reused without the band area, plus one grid line for
            // each earlier column.
            rect.moveLeft(m_rect.left() + line * m_cellColumn - m_layout->bandAreaSize().width());
            rect.setWidth(m_rect.width() + line);
        } else {
            rect.moveLeft((cell.width() + line) * m_cellColumn);
            rect.setWidth(cell.width() + line);
        }
    }
    m_cellRect = rect;
    return rect;
}

QRect GridColumnHeaderItem::groupSummaryCellRect()
{
    return summaryRect(this, true);
}

QRect GridColumnHeaderItem::footerSummaryCellRect()
{
    return summaryRect(this, false);
}

bool GridColumnHeaderItem::isVisible()
{
    updateState();
    return m_visible;
}

bool GridColumnHeaderItem::isFirstCell()
{
    updateState();
    return m_firstCell;
}

void GridColumnHeaderItem::setRowSpan(int rowSpan)
{
    m_rowSpan = std::max(1, rowSpan);
}

void GridColumnHeaderItem::setRowIndex(int rowIndex)
{
    m_rowIndex = std::max(0, rowIndex);
}

void GridColumnHeaderItem::setWidth(double width)
{
    // Takes an unzoomed width and applies no limits; setZoomedWidth is the setter that clamps.
    m_width = width;
}

int GridColumnHeaderItem::minWidth()
{
    updateState();
    return m_minWidth;
}

int GridColumnHeaderItem::maxWidth()
{
    updateState();
    return m_maxWidth;
}

int GridColumnHeaderItem::zoomedWidth()
{
    // In a vertical layout the own width may be outdated, so the master's is copied before
    // scaling.
    followMaster();
    return kvr_zoomedExtent(m_width, m_layout->zoomFactor());
}

int GridColumnHeaderItem::zoomedMinWidth()
{
    return kvr_zoomedExtent(minWidth(), m_layout->zoomFactor());
}

int GridColumnHeaderItem::zoomedMaxWidth()
{
    return kvr_zoomedExtent(maxWidth(), m_layout->zoomFactor());
}

bool GridColumnHeaderItem::setZoomedWidth(int width)
{
    // The maximum is applied last, so it wins should the limits contradict each other.
    width = std::min(std::max(width, zoomedMinWidth()), zoomedMaxWidth());
    // An unchanged width keeps its unzoomed value: storing it back divided
    // by the zoom would drift at every pass (65 at 0.5 would come back 66).
    if (width == zoomedWidth())
        return false;
    const double zoom = m_layout->zoomFactor();
    // A width of 65 at zoom 0.5 is stored as 130. The test keeps a zero zoom from dividing.
    m_width = zoom > 0 ? width / zoom : width;
    return true;
}

GridColumnHeaderItem *GridColumnHeaderItem::masterItem()
{
    if (!m_layout->isVertical())
        return this;
    GridColumnHeaderItem *master = m_layout->findMaster(this);
    // Falls back to the item itself, so callers never get null.
    return master ? master : this;
}

void GridColumnHeaderItem::followMaster()
{
    if (!m_layout->isVertical())
        return;
    const GridColumnHeaderItem *master = m_layout->findMaster(this);
    if (master && master != this)
        m_width = master->m_width;
}

bool GridColumnHeaderItem::isFixedWidth()
{
    const GridColumnHeaderItem *sizing = m_layout->m_sizingItem;
    const bool autoWidth = m_object->isAutoWidth();
    // Outside a resize by dragging, only the auto width setting decides.
    if (!sizing)
        return !autoWidth;
    const QList<GridColumnHeaderItem *> &list = siblings();
    if (!autoWidth) {
        // The last visible item of its row takes what is left, auto width or not.
        bool last = true;
        // Looks for a later visible sibling in the same row; finding one means this item is not
        // the last.
        for (qsizetype i = list.indexOf(this) + 1; i < list.size() && last; ++i) {
            GridColumnHeaderItem *next = list.at(i);
            last = next->m_rowIndex != m_rowIndex || !next->isVisible();
        }
        if (!last)
            return true;
    }
    if (sizing == this)
        return true;
    if (sizing->m_rowIndex != m_rowIndex)
        return false;
    // Left of the dragged border the widths stay; right of it they give.
    return list.indexOf(this) < list.indexOf(sizing);
}

void GridColumnHeaderItem::setIndex(int index)
{
    QList<GridColumnHeaderItem *> &list = m_layout->listOf(m_parent);
    const qsizetype from = list.indexOf(this);
    if (from < 0)
        return;
    // The list holds at least this item, so the upper bound is never negative.
    const qsizetype to = std::clamp<qsizetype>(index, 0, list.size() - 1);
    if (from != to)
        list.move(from, to);
}

void GridColumnHeaderItem::updateState()
{
    if (!m_dirty)
        return;
    // Cleared before anything else because the siblings, parent and children evaluated below can
    // call back into this item; with the flag still set the recursion would not end.
    m_dirty = false;
    GridViewBase *view = m_layout->view();
    // Without a view an item counts as visible.
    m_visible = view ? view->isColumnVisible(m_object) : true;

    // The limits come first, so that a band evaluated from one of its
    // children below sums limits that are already current.
    GridColumnHeaderItem *master = m_layout->isVertical() ? masterItem() : this;
    if (master != this) {
        // The master must be current before its limits are copied.
        master->updateState();
        m_minWidth = master->m_minWidth;
        m_maxWidth = master->m_maxWidth;
    } else {
        updateWidthLimits();
    }

    m_firstCell = false;
    // The first visible item of the row decides, and the search stops there. Inside a band it is a
    // first cell only if the band is one too, so each row of the leftmost band can have its own.
    for (GridColumnHeaderItem *sibling : siblings()) {
        if (sibling->m_rowIndex != m_rowIndex)
            continue;
        sibling->updateState();
        if (!sibling->m_visible)
            continue;
        if (sibling == this)
            m_firstCell = m_parent ? m_parent->isFirstCell() : true;
        break;
    }
}

// ---- bands ----

GridGroupColumnHeaderItem::GridGroupColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *object)
    : GridColumnHeaderItem(layout, object)
{
}

GridGroupColumnHeaderItem::GridGroupColumnHeaderItem(const GridGroupColumnHeaderItem &other,
                                                     GridColumnHeaderLayout *layout)
    : GridColumnHeaderItem(other, layout), m_rowCount(other.m_rowCount)
{
}

bool GridGroupColumnHeaderItem::isGroup() const
{
    return true;
}

bool GridGroupColumnHeaderItem::isBottomBand() const
{
    // Only the first child is examined, so this relies on a band holding either bands or columns,
    // not a mix. An empty band counts as a bottom band.
    return m_children.isEmpty() || !m_children.first()->isGroup();
}

void GridGroupColumnHeaderItem::setRect(const QRect &rect)
{
    // The rectangle must be set first, since the children are placed relative to it.
    GridColumnHeaderItem::setRect(rect);
    layoutChildren();
}

int GridGroupColumnHeaderItem::rowSpan() const
{
    // Every bottom band reaches down to the lowest band level.
    if (!isBottomBand())
        return 1;
    // With 3 band levels, a bottom band at depth 2 spans 3 - 2 + 1 = 2 levels.
    return m_layout->bandDepth() - depth() + 1;
}

GridColumnHeaderItem *GridGroupColumnHeaderItem::clone(GridColumnHeaderLayout *layout) const
{
    return new GridGroupColumnHeaderItem(*this, layout);
}

QSize GridGroupColumnHeaderItem::sizeHint()
{
    const int height = m_layout->bandHeaderHeight();
    if (!m_layout->isVertical())
        return QSize(zoomedWidth(), height * rowSpan());
    // Turned, a band that reaches down several levels is as wide as the
    // levels it covers.
    int width = zoomedWidth();
    const int ownDepth = depth();
    // Adds the width of each level below the band's own, measured by the first band found there.
    for (int level = ownDepth + rowSpan() - 1; level > ownDepth; --level) {
        if (GridColumnHeaderItem *first = m_layout->findFirstBandAt(level))
            width += first->zoomedWidth();
    }
    return QSize(width, height);
}

bool GridGroupColumnHeaderItem::isInLastRow() const
{
    return isBottomBand();
}

void GridGroupColumnHeaderItem::updateWidthLimits()
{
    // The band's own limits are the starting point; each row of children can then only raise the
    // minimum or lower the maximum.
    updateOwnWidthLimits();
    const bool vertical = m_layout->isVertical();
    m_rowCount = 0;
    const qsizetype count = m_children.size();
    int last = kvr_lastRowIndex(m_children);
    qsizetype met = 0;
    int row = 0;
    // Ends as soon as all children have been met. Children in one row add up: minimums of 50 and
    // 60 require a band of at least 110.
    while (met < count && row <= last) {
        int minSum = 0;
        int maxSum = 0;
        bool any = false;
        for (GridColumnHeaderItem *child : std::as_const(m_children)) {
            if (child->m_rowIndex != row)
                continue;
            any = true;
            ++met;
            child->updateState();
            if (!child->m_visible)
                continue;
            // Counts up to the last row that has a visible child.
            m_rowCount = std::max(m_rowCount, row + 1);
            minSum += child->m_minWidth;
            maxSum += child->m_maxWidth;
        }
        if (!any) {
            // An empty row disappears for good.
            for (GridColumnHeaderItem *child : std::as_const(m_children)) {
                // Moves later rows up by one, and the same row number is examined again: indexes 0
                // and 2 become 0 and 1.
                if (child->m_rowIndex > row)
                    --child->m_rowIndex;
            }
            --last;
            continue;
        }
        if (!vertical) {
            m_minWidth = std::max(m_minWidth, minSum);
            // A row whose children are all hidden sums to 0 and must not press the band's maximum
            // down to nothing.
            if (maxSum > 0)
                m_maxWidth = std::min(m_maxWidth, maxSum);
        }
        ++row;
    }
}

void GridGroupColumnHeaderItem::layoutChildren()
{
    GridColumnHeaderLayout *layout = m_layout;
    const bool vertical = layout->isVertical();
    if (vertical)
        followMaster();
    // Must precede the placing below, where the children's size hints read the widths shared out
    // here.
    layout->distributeChildWidths(this, zoomedWidth());
    const bool bottom = isBottomBand();

    int x = m_rect.left();
    int y = m_rect.top();
    if (vertical) {
        x += m_rect.width();
        // Only bottom bands extend the band area, as the columns start right after them.
        if (bottom)
            layout->m_bandAreaSize.setWidth(std::max(layout->m_bandAreaSize.width(), x));
    } else {
        y += m_rect.height();
        if (bottom)
            layout->m_bandAreaSize.setHeight(std::max(layout->m_bandAreaSize.height(), y));
    }
    // Turned, bands stand below one another, so their cell rows continue after those already
    // counted; otherwise each band starts at cell row 0.
    int firstCellRow = vertical ? layout->m_cellRowCount : 0;
    int cellColumn = 0;
    // Turned, the last column of each of the band's rows, which reaches
    // down to the band's end once every row stands.
    QList<GridColumnHeaderItem *> rowEnds;
    const bool ignoreSpan = layout->ignoreRowSpanForCells();
    const qsizetype count = m_children.size();
    const int last = kvr_lastRowIndex(m_children);
    qsizetype met = 0;
    for (int row = 0; met < count && row <= last; ++row) {
        int span = !vertical && ignoreSpan ? 1 : 0;
        int rowWidth = 0;
        int rowHeight = 0;
        for (GridColumnHeaderItem *child : std::as_const(m_children)) {
            if (child->m_rowIndex != row)
                continue;
            ++met;
            // Bands and hidden columns keep -1, as they have no cell.
            child->m_cellColumn = -1;
            child->m_cellRow = -1;
            child->updateState();
            if (!child->m_visible)
                continue;
            if (!child->isGroup()) {
                child->m_cellColumn = cellColumn;
                child->m_cellRow = firstCellRow;
                // Columns enter the navigation list in the order they are placed: row by row
                // within each band.
                if (layout->m_rebuildNavigation && bottom)
                    layout->m_navigationColumns.append(child);
            }
            if (vertical)
                span += child->rowSpan();
            else if (!ignoreSpan)
                span = std::max(span, child->rowSpan());
            const QSize hint = child->sizeHint();
            child->setRect(QRect(QPoint(x, y), hint));
            if (vertical) {
                if (!child->isGroup()) {
                    if (rowEnds.isEmpty() || rowEnds.last()->m_rowIndex != row)
                        rowEnds.append(child);
                    else
                        rowEnds.last() = child;
                }
                // A band reaches down over its own children: the next item
                // stands below all of them.
                y += child->m_rect.height();
                // QRect's bottom is inclusive, hence the -1: three items of 20 below a top of 0
                // bring y to 60 and the bottom to 59.
                if (m_rect.bottom() < y - 1)
                    m_rect.setBottom(y - 1);
                rowWidth = std::max(rowWidth, hint.width());
            } else {
                x += hint.width();
                rowHeight = std::max(rowHeight, hint.height());
            }
        }
        if (vertical) {
            // A row with nothing visible asks the layout for a width, so that the rows after it
            // can still keep their distance.
            if (rowWidth == 0 && bottom)
                rowWidth = layout->firstColumnWidthAt(row);
            layout->m_totalSize.setWidth(std::max(layout->m_totalSize.width(), x + rowWidth));
            y = m_rect.top();
            x += rowWidth;
        } else {
            y += rowHeight;
            layout->m_totalSize.setHeight(std::max(layout->m_totalSize.height(), y));
            x = m_rect.left();
        }
        // Rows that took no space get no cell column.
        if (rowWidth > 0 || rowHeight > 0)
            ++cellColumn;
        layout->m_cellRowCount = std::max(layout->m_cellRowCount, firstCellRow + span);
        // Rows stacked in a band add their spans: spans of 1 and 2 start at cell rows 0 and 1 and
        // need 3 rows. Turned, the rows stand side by side and share the first cell row.
        if (!vertical)
            firstCellRow += span;
    }
    layout->m_cellColumnCount = std::max(layout->m_cellColumnCount, cellColumn);
    // A row shorter than the band's longest would leave a hole under it, in
    // the captions and in every record: its last column takes the rest.
    for (GridColumnHeaderItem *end : std::as_const(rowEnds)) {
        if (end->m_rect.bottom() < m_rect.bottom()) {
            QRect rect = end->m_rect;
            rect.setBottom(m_rect.bottom());
            // Goes through setRect so that the stored cell rectangle is dropped as well.
            end->setRect(rect);
        }
    }
}

int kvr_lastRowIndex(const QList<GridColumnHeaderItem *> &list)
{
    // An empty list gives -1, so loops running up to the last row do not start.
    int last = -1;
    for (const GridColumnHeaderItem *item : list)
        last = std::max(last, item->rowIndex());
    return last;
}

bool kvr_isDescendantItem(const GridColumnHeaderItem *item, const GridColumnHeaderItem *ancestor)
{
    if (!item || !ancestor)
        return false;
    // A band counts as its own descendant, while a column starts from its parent and so does not.
    for (const GridColumnHeaderItem *each = item->isGroup() ? item : item->parent(); each; each = each->parent()) {
        if (each == ancestor)
            return true;
    }
    return false;
}

} // namespace Kavrin
