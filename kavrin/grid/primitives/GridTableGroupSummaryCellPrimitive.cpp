/*
 * Shows and sets a column's summary for the group whose row the layout engine currently holds. The
 * row index is turned into a row and its group afresh on each call, so the cell keeps no group
 * pointer that could go stale. Hover events go to the base cell first and then, for an in-row
 * summary, to the row around it.
 */
#include "kavrin/grid/primitives/GridTableGroupSummaryCellPrimitive.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

GridTableGroupSummaryCellPrimitive::GridTableGroupSummaryCellPrimitive(GridSummaryLayoutEngine *engine,
                                                                       GridColumn *column)
    : GridSummaryCellPrimitive(engine, column)
{
    setId(CellId);
}

int GridTableGroupSummaryCellPrimitive::rowIndex() const
{
    GridRowLayoutItem *item = engine()->rowItem();
    return item ? item->rowIndex() : -1;
}

void GridTableGroupSummaryCellPrimitive::setSummaryType(int type)
{
    GridModelController *controller = view()->modelController();
    // Without a controller the row is a default, invalid one, so the group stays null and the
    // check below ends the call.
    const GridRow row = controller ? controller->getGridRow(rowIndex()) : GridRow();
    GridModelGroup *group = row.isValid() ? row.modelGroup() : nullptr;
    GridModelDataBinding *binding = column()->dataBinding();
    if (!group || !binding)
        return;
    // The setting is keyed by the group's binding and the column's, with no row, so it is not tied
    // to this one group.
    controller->summary()->setGroupSetting(group->binding, binding, binding->summaryRole(),
                                           GridSummary::SummaryType(type));
    setChanged(true);
}

void GridTableGroupSummaryCellPrimitive::updateText()
{
    GridModelController *controller = view()->modelController();
    const GridRow row = controller ? controller->getGridRow(rowIndex()) : GridRow();
    GridModelDataBinding *binding = column()->dataBinding();
    // A valid row also proves that there is a controller, which is used below without another
    // test.
    if (!row.isValid() || !binding) {
        clearSummary();
        return;
    }
    const GridModelGroup *group = row.modelGroup();
    takeSummary(binding, controller->summary()->getGroupSummaryValue(group, binding), row.groupColumn());
}

void GridTableGroupSummaryCellPrimitive::updateRowPrimitive()
{
    // The row primitive is the parent's parent: the group row holds the
    // cells of an in-row summary.
    if (!isInRow())
        return;
    GraphicPrimitive *rowPrimitive = parentGP() ? parentGP()->parentGP() : nullptr;
    if (rowPrimitive)
        rowPrimitive->update();
}

void GridTableGroupSummaryCellPrimitive::mouseOverEvent(const QPoint &point)
{
    GridSummaryCellPrimitive::mouseOverEvent(point);
    updateRowPrimitive();
}

void GridTableGroupSummaryCellPrimitive::mouseOutEvent()
{
    GridSummaryCellPrimitive::mouseOutEvent();
    updateRowPrimitive();
}

} // namespace Kavrin
