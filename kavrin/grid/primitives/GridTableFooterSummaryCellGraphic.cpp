/*
 * Ties a footer cell to the controller's summary through the column's data binding: setSummaryType
 * stores the type chosen for that binding, and updateText fetches the value and hands it to the
 * base cell.
 */
#include "kavrin/grid/primitives/GridTableFooterSummaryCellGraphic.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

GridTableFooterSummaryCellGraphic::GridTableFooterSummaryCellGraphic(GridSummaryLayoutEngine *engine,
                                                                     GridColumn *column)
    : GridSummaryCellPrimitive(engine, column)
{
    setId(CellId);
}

void GridTableFooterSummaryCellGraphic::setSummaryType(int type)
{
    GridModelController *controller = view()->modelController();
    GridModelDataBinding *binding = column()->dataBinding();
    // Without a controller or a binding there is nowhere to keep the setting, so the call changes
    // nothing.
    if (!controller || !binding)
        return;
    controller->summary()->setFooterSetting(binding, binding->summaryRole(), GridSummary::SummaryType(type));
    setChanged(true);
}

void GridTableFooterSummaryCellGraphic::updateText()
{
    GridModelController *controller = view()->modelController();
    GridModelDataBinding *binding = column()->dataBinding();
    if (!controller || !binding) {
        clearSummary();
        return;
    }
    // The -1 takes the place of the group column that a group cell passes.
    takeSummary(binding, controller->summary()->getFooterSummaryValue(binding), -1);
}

} // namespace Kavrin
