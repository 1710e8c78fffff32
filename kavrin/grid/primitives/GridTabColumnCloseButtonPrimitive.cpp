#include "kavrin/grid/primitives/GridTabColumnCloseButtonPrimitive.h"

#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

namespace Kavrin {

GridTabColumnCloseButtonPrimitive::GridTabColumnCloseButtonPrimitive(GraphicPrimitive *tab)
    : GridCloseButtonPrimitive(tab)
{
    // The tab keeps its hovered look while the mouse is on the button.
    setHoverToParent(true);
}

GridTabColumnCloseButtonPrimitive::~GridTabColumnCloseButtonPrimitive() = default;

void GridTabColumnCloseButtonPrimitive::click(QMouseEvent *event)
{
    Q_UNUSED(event);
    const GridTabColumnPrimitiveBase *tab = kvr_tabColumnGPCast(parentGP());
    GridColumnBase *column = tab ? tab->column() : nullptr;
    if (!column || !column->view())
        return;
    // One update of the view for both changes. The tab (and this button)
    // may be gone when the bracket closes: nothing of them is touched after.
    GridViewUpdateBracket bracket(column->view());
    if (auto *grouped = qobject_cast<GridColumn *>(column); grouped && grouped->isGroupingEnabled())
        grouped->setGroupIndex(-1);
    column->setVisible(true);
}

} // namespace Kavrin
