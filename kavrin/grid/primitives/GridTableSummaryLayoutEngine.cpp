/*
 * Places each summary cell under its column's header, for the view's footer or for one group row
 * or group footer. The rectangles come from the header layout, which must be up to date first;
 * they are then shifted past the indent and the row header and, under a caption, past the group
 * row's own line. The presence of a row item tells the group case from the footer.
 */
#include "kavrin/grid/primitives/GridTableSummaryLayoutEngine.h"

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

void GridTableSummaryLayoutEngine::updateCellsLayout()
{
    GridViewPrimitiveBase *layout = view()->layout();
    GridColumnHeaderLayout *header = layout ? layout->headerLayout() : nullptr;
    if (!header)
        return;
    const GridViewOptions *options = view()->options();
    const int place = options->groupSummaryPlace();
    const bool group = rowItem() != nullptr;
    const bool inRow = group && place == GridViewOptions::SummaryInGroupRow;
    const bool horizontal = layout->orientation() == Qt::Horizontal;

    const int indent = layout->getGroupIndent(GridRow());
    const int qb = layout->rowHeaderWidth();
    int rowIndent = 0;
    if (group) {
        const bool inGroupRow = place == GridViewOptions::SummaryInGroupRow
            || place == GridViewOptions::SummaryUnderGroupCaption;
        rowIndent = inGroupRow ? indent : layout->getGroupIndent(rowItem()->row());
    }
    int lead = qb;
    if (group)
        lead = rowItem()->hasRowStyle1() ? qb + rowIndent : rowIndent;
    // Under a caption, the summaries start below the group row's own line.
    int caption = 0;
    if (group && place == GridViewOptions::SummaryUnderGroupCaption) {
        // A row item without a valid row asks for the height at depth -1.
        const int depth = rowItem()->row().isValid() ? rowItem()->row().depth() : -1;
        caption = kvr_getGroupRowHeight(depth, view()->grid(), *options);
    }

    const GridCellMetrics &metrics = layout->cellMetrics();
    const QPen linePen = options->gridLinePen();
    // The row's indent cancels out, which keeps the columns aligned at every group level. With an
    // indent of 30, a row header of 12 and hasRowStyle1() true, row indents of 10 and 20 give
    // leads of 22 and 32, but a shift of 42 both times.
    const int shift = indent + lead - rowIndent;
    for (GridSummaryCellPrimitive *cell : cells()) {
        GridColumn *column = cell->column();
        if (inRow) {
            cell->setBorder(0, metrics.verticalLineWidth, 0, metrics.horizontalLineWidth);
            cell->setBorderPen(linePen);
        } else {
            cell->setBorder(0);
        }
        GridColumnHeaderItem *item = header->getItem(column);
        const bool shown = item && item->isVisible();
        cell->setVisibility(shown);
        // Cleared before the visibility test, since a hidden cell skips the rest of the loop and
        // would keep an old flag.
        cell->setFirstCell(false);
        if (!shown)
            continue;
        QRect rect = group ? item->groupSummaryCellRect() : item->footerSummaryCellRect();
        if (horizontal) {
            rect.translate(shift, caption);
            // Moves only the left edge, so the first cell widens back to the lead while its right
            // edge stays under the header.
            if (item->isFirstCell())
                rect.setLeft(lead);
        } else {
            rect.translate(caption, shift);
            if (item->isFirstCell())
                rect.setTop(lead);
        }
        cell->setRect(rect);
        cell->setFirstCell(inRow && !view()->getPrevious(column));
        const bool fixed = column->fixedKind() != NoPosition;
        // A cell scrolls only along the axis the columns run on, and only if its column is not
        // fixed. In a horizontal view a free column is fixed in y alone, a fixed column in both.
        ScrollableGraphicPrimitive::setFixedGPX(cell, !(horizontal && !fixed));
        ScrollableGraphicPrimitive::setFixedGPY(cell, !(!horizontal && !fixed));
        cell->setMasked(!fixed);
    }
}

} // namespace Kavrin
