/*
 * Turns a primitive found in a view's tree into a plain record of kind, rectangle and cell.
 * fromPrimitive() switches on the primitive's id, casts to the class that goes with it and reads
 * row and column there. The constructor then ties both to the view's model controller, with -1 for
 * what the primitive does not give.
 */
#include "kavrin/grid/views/GridHitInfo.h"

#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableGroupSummaryCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellButtonGraphic.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

GridHitInfo::GridHitInfo(Info info, GridViewBase *view, const QRect &rect, int row, int column)
    : m_info(info), m_view(view), m_rect(rect),
      m_cell(view ? view->modelController() : nullptr, row, column)
{
}

GridHitInfo GridHitInfo::fromPrimitive(GridViewBase *view, GraphicPrimitive *primitive)
{
    if (!primitive)
        return GridHitInfo(None, view, QRect(), -1, -1);
    const QRect rect(primitive->mapToSite(QPoint(0, 0)), primitive->size());
    // A header without a column still names the first one.
    auto headerColumn = [view](const GridColumnBase *column) {
        // A null view gives 0 as well, since only the view can tell a column's index.
        return column && view ? view->getColumnIndex(column) : 0;
    };
    auto itemRow = [](const GridRowLayoutItem *item) { return item ? item->rowIndex() : -1; };
    int row = -1;
    int column = -1;
    // A cast that yields null leaves row and column at -1, while the kind is still reported.
    switch (primitive->id()) {
    case ColumnHeader:
        if (GridColumnPrimitive *header = kvr_columnGPCast(primitive))
            column = headerColumn(header->column());
        break;
    case ColumnFilterButton:
        if (auto *button = dynamic_cast<GridTableColumnFilterButton *>(primitive))
            column = headerColumn(button->column());
        break;
    case Cell:
        if (GridTableCellPrimitive *cell = kvr_cellGPCast(primitive)) {
            row = itemRow(cell->item());
            column = cell->columnIndex();
        }
        break;
    case Row:
        if (GridDataRowPrimitive *dataRow = kvr_dataRowGPCast(primitive))
            row = itemRow(dataRow->item());
        break;
    case CellButton:
        // The button takes its place from the cell it belongs to; without one, both stay -1.
        if (auto *button = dynamic_cast<GridTableCellButtonGraphic *>(primitive); button && button->cell()) {
            row = itemRow(button->cell()->item());
            column = button->cell()->columnIndex();
        }
        break;
    case GroupSummaryCell:
    case FooterSummaryCell:
        if (auto *summary = dynamic_cast<GridSummaryCellPrimitive *>(primitive)) {
            // Only a group summary has a row. Any other summary over the column with index 2 gives
            // row -1, column 2.
            if (auto *group = dynamic_cast<GridTableGroupSummaryCellPrimitive *>(summary))
                row = group->rowIndex();
            if (summary->column() && view)
                column = view->getColumnIndex(summary->column());
        }
        break;
    default:
        break;
    }
    // The id is cast straight to Info, so primitive ids and the enum must keep the same numbers.
    return GridHitInfo(Info(primitive->id()), view, rect, row, column);
}

GridRow GridHitInfo::row() const
{
    return m_cell.row();
}

} // namespace Kavrin
