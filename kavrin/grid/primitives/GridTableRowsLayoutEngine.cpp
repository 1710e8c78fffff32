/*
 * Hands out row rectangles from three cursors, one for each band, that stand where the next row
 * goes. beginLayout() sets the cursors and must run before the first placeRow() of a pass;
 * placeRow() then gives out the cursor of the row's band and moves it on by the row's extent. Only
 * scrolled rows use up the remaining extent. Column changes are passed on to the recycled items
 * and to the new-row item.
 */
#include "kavrin/grid/primitives/GridTableRowsLayoutEngine.h"

#include "kavrin/grid/primitives/GridRowSplitterPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

GridTableRowsLayoutEngine::GridTableRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rowsGP)
    : GridRowsLayoutEngine(view, rowsGP)
{
}

void GridTableRowsLayoutEngine::beginLayout(int rowWidth, int extent, int firstRowOffset, bool forceItemLayout)
{
    GridRowsLayoutEngine::beginLayout(rowWidth, extent, firstRowOffset, forceItemLayout);
    GridViewPrimitiveBase *layout = view()->layout();
    const QRect scrolled = layout->scrollableRowsRect();
    const bool print = isPrintMode();
    // The print engine has no new-row line and starts its rows at 0.
    const int newRowLine = !print && view()->options()->newRowPlace() == AtBeginning
        ? layout->newRowHeight() + GridRowSplitterPrimitive::Thickness
        : 0;
    if (layout->orientation() == Qt::Horizontal) {
        const int start = print ? 0 : scrolled.top();
        // The first row starts before the area by the part scrolled away: with the area's top at
        // 40 and an offset of 15, it starts at 25.
        scrolledCursor = QRect(0, start - firstRowOffset, rowWidth, 0);
        beginPinnedCursor = QRect(0, newRowLine, rowWidth, 0);
        endPinnedCursor = QRect(0, scrolled.top() + scrolled.height() + GridRowSplitterPrimitive::Thickness,
                                  rowWidth, 0);
    } else {
        const int start = print ? 0 : scrolled.left();
        scrolledCursor = QRect(start - firstRowOffset, 0, 0, rowWidth);
        beginPinnedCursor = QRect(newRowLine, 0, 0, rowWidth);
        endPinnedCursor = QRect(scrolled.left() + scrolled.width() + GridRowSplitterPrimitive::Thickness, 0, 0,
                                  rowWidth);
    }
}

bool GridTableRowsLayoutEngine::placeRow(const GridRow &row, bool groupFooter, int pinnedPosition, QRect *rect)
{
    GridViewPrimitiveBase *layout = view()->layout();
    // Pinning picks the cursor and the footer flag picks the extent.
    const int extent = groupFooter ? layout->groupFooterHeight(row) : layout->rowHeight(row, false);
    QRect &cursor = pinnedPosition == AtBeginning ? beginPinnedCursor
        : pinnedPosition == AtEnd                 ? endPinnedCursor
                                                  : scrolledCursor;
    if (layout->orientation() == Qt::Horizontal) {
        cursor.setHeight(extent);
        // The caller may pass no rect; the cursor still moves on, so the rows after it keep their
        // places.
        if (rect)
            *rect = cursor;
        cursor.translate(0, extent);
    } else {
        cursor.setWidth(extent);
        if (rect)
            *rect = cursor;
        cursor.translate(extent, 0);
    }
    // Pinned rows never end their band here and leave the scrolled extent untouched.
    if (pinnedPosition != NoPosition)
        return true;
    // The row that starts at or past the end is still placed, and ends the band.
    const bool result = remainingExtent() + firstRowOffset() > 0;
    // Taken off after the test above, which must see the extent left before this row. With 50
    // left, no offset and rows of 25, the tests see 50, 25 and 0, so the third row gets its
    // rectangle and returns false.
    setRemainingExtent(remainingExtent() - extent);
    return result;
}

void GridTableRowsLayoutEngine::removeColumnCells(GridColumnBase *column)
{
    for (int i = 0; i < itemCount(); ++i)
        itemAt(i)->removeColumn(column);
    // The new-row item is held apart from the indexed items, so the loop does not reach it.
    if (newRowItem())
        newRowItem()->removeColumn(column);
}

void GridTableRowsLayoutEngine::updateColumnCells(GridColumnBase *column)
{
    // The cast relies on the items having come from createItem(), which makes this type.
    for (int i = 0; i < itemCount(); ++i)
        static_cast<GridTableRowLayoutItem *>(itemAt(i))->updateCellButtons(column);
    if (newRowItem())
        static_cast<GridTableRowLayoutItem *>(newRowItem())->updateCellButtons(column);
}

GridRowLayoutItem *GridTableRowsLayoutEngine::createItem()
{
    return new GridTableRowLayoutItem(this);
}

} // namespace Kavrin
