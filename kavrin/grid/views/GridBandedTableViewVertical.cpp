/*
 * Makes a banded table view and, once it is initialized, sets its layout to vertical. Callers go
 * through create(), as the bare constructor does neither step.
 */
#include "kavrin/grid/views/GridBandedTableViewVertical.h"

#include "kavrin/grid/views/GridTableViewPrimitive.h"

namespace Kavrin {

GridBandedTableViewVertical::GridBandedTableViewVertical(GridBase *grid)
    : GridBandedTableView(grid)
{
}

GridBandedTableViewVertical::~GridBandedTableViewVertical() = default;

GridBandedTableViewVertical *GridBandedTableViewVertical::create(GridBase *grid)
{
    auto *view = new GridBandedTableViewVertical(grid);
    view->initialize();
    view->layout()->setOrientation(Qt::Vertical);
    return view;
}

} // namespace Kavrin
