/*
 * A card field as a grid column: it narrows the base view pointer to the card view and routes best
 * fitting through that view's header layout.
 */
#include "kavrin/grid/views/GridCardColumn.h"

#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"

namespace Kavrin {

GridCardColumn::GridCardColumn(GridCardView *view, int modelColumn, const QString &caption)
    : GridColumn(view, modelColumn, caption)
{
}

GridCardColumn::~GridCardColumn() = default;

GridCardView *GridCardColumn::view() const
{
    return static_cast<GridCardView *>(GridColumn::view());
}

QString GridCardColumn::getToolTipText() const
{
    return toolTip();
}

void GridCardColumn::updateActions()
{
}

void GridCardColumn::bestFit(BestFitMode mode)
{
    GridViewPrimitiveBase *layout = view()->layout();
    // Before the view has a layout and a header layout there is nothing to fit, and the request is
    // dropped.
    if (!layout || !layout->headerLayout())
        return;
    layout->headerLayout()->bestFitColumn(this, mode);
    view()->requestUpdateLayout(false);
}

} // namespace Kavrin
