#include "kavrin/grid/views/GridBandedTableViewPrimitive.h"

#include "kavrin/grid/primitives/GridBandedTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"

namespace Kavrin {

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *viewport)
    : GridTableViewPrimitive(viewport)
{
}

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

GridDragDropObject *GridBandedTableViewPrimitive::createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                                                          GraphicPrimitive *source)
{
    return new GridBandedTableDragColumnObject(point, column, source);
}

GridTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridBandedTableHeaderPanelPrimitive(tableView(), parent);
}

} // namespace Kavrin
