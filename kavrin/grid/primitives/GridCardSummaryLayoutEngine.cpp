/*
 * Stacks summary cells in one column at the right edge of their parent, using the group settings
 * when there is a row item and the footer settings when there is none. Cells whose column has no
 * matching summary setting are hidden and take no space in the stack.
 */
#include "kavrin/grid/primitives/GridCardSummaryLayoutEngine.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

namespace Kavrin {

void GridCardSummaryLayoutEngine::updateCellsLayout()
{
    GridModelController *controller = view()->modelController();
    if (!controller || !parentPrimitive())
        return;
    const GridViewOptions *options = view()->options();
    const bool group = rowItem() != nullptr;
    const int h = kvr_getSummaryItemHeight(view()->grid(), *options, group);
    // Stays 0 unless group summaries stand under the caption, whose height the stack then has to
    // clear.
    int caption = 0;
    if (group && options->groupSummaryPlace() == GridViewOptions::SummaryUnderGroupCaption)
        caption = kvr_getGroupRowHeight(-1, view()->grid(), *options);
    const GridSummary *summary = controller->summary();
    // A parent 400 wide puts the cells at x = 400 - 4 - 170 = 226. With a cell height of 20 and no
    // caption they start at y = 4, 28 and 52.
    const int x = parentPrimitive()->width() - Gap - CellWidth;
    int y = caption + Gap;
    for (GridSummaryCellPrimitive *cell : cells()) {
        GridModelDataBinding *binding = cell->column()->dataBinding();
        const bool shown = binding
            && (group ? summary->groupSettingsExists(binding) : summary->footerSettingsExists(binding));
        cell->setVisibility(shown);
        cell->setFirstCell(false);
        if (!shown)
            continue;
        cell->setRect(QRect(x, y, CellWidth, h));
        y += h + Gap;
    }
}

} // namespace Kavrin
