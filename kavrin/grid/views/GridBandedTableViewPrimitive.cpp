#include "kavrin/grid/views/GridBandedTableViewPrimitive.h"

#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"

namespace Kavrin {

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *viewport)
    : GridTableViewPrimitive(viewport)
{
}

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

GridTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridBandedTableHeaderPanelPrimitive(tableView(), parent);
}

} // namespace Kavrin
