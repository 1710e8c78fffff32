/*
 * Creates table views that lie on their side: the constructor is protected, and create()
 * initializes the new view before turning its layout to vertical.
 */
#include "kavrin/grid/views/GridTableViewVertical.h"

#include "kavrin/grid/views/GridTableViewPrimitive.h"

namespace Kavrin {

GridTableViewVertical::GridTableViewVertical(GridBase *grid)
    : GridTableView(grid)
{
}

GridTableViewVertical::~GridTableViewVertical() = default;

GridTableViewVertical *GridTableViewVertical::create(GridBase *grid)
{
    auto *view = new GridTableViewVertical(grid);
    view->initialize();
    view->layout()->setOrientation(Qt::Vertical);
    return view;
}

} // namespace Kavrin
