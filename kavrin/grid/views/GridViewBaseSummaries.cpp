/*
 * Gives each kind of summary its own method on the view, all of which set the type of one summary
 * cell through a shared helper. The helper puts the change between the controller's beginUpdate()
 * and endUpdate(), which must stay paired. With a null cell or no controller it returns before the
 * pair is opened, so nothing changes.
 */
#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"

namespace Kavrin {

namespace {

void applySummaryType(GridModelController *controller, GridSummaryCellPrimitive *cell, GridSummary::SummaryType type)
{
    if (!cell || !controller)
        return;
    // One bracket: the summaries are computed once, after the setting.
    controller->beginUpdate();
    cell->setSummaryType(int(type));
    controller->endUpdate();
}

} // namespace

void GridViewBase::summaryNone(GridSummaryCellPrimitive *cell)
{
    applySummaryType(modelController(), cell, GridSummary::SummaryNone);
}

void GridViewBase::summarySum(GridSummaryCellPrimitive *cell)
{
    applySummaryType(modelController(), cell, GridSummary::SummarySum);
}

void GridViewBase::summaryMin(GridSummaryCellPrimitive *cell)
{
    applySummaryType(modelController(), cell, GridSummary::SummaryMin);
}

void GridViewBase::summaryMax(GridSummaryCellPrimitive *cell)
{
    applySummaryType(modelController(), cell, GridSummary::SummaryMax);
}

void GridViewBase::summaryCount(GridSummaryCellPrimitive *cell)
{
    applySummaryType(modelController(), cell, GridSummary::SummaryCount);
}

void GridViewBase::summaryAvg(GridSummaryCellPrimitive *cell)
{
    applySummaryType(modelController(), cell, GridSummary::SummaryAvg);
}

} // namespace Kavrin
