/*
 * Maps the tree view types to concrete view objects and leaves the exchange of the current view to
 * the base grid, which gets a creation callback.
 */
#include "kavrin/grid/views/TreeGrid.h"

#include "kavrin/grid/views/GridBandedTreeView.h"
#include "kavrin/grid/views/GridTreeView.h"

namespace Kavrin {

TreeGrid::TreeGrid(QWidget *parent)
    : GridBase(parent)
{
}

TreeGrid::~TreeGrid() = default;

void TreeGrid::setViewType(GridViewType type)
{
    // The callback reaches the virtual createView(), so overrides take effect.
    switchViewType(int(type), [this](int value) { return createView(GridViewType(value)); });
}

GridViewBase *TreeGrid::createView(GridViewType type)
{
    switch (type) {
    case TreeView:
        return GridTreeView::create(this);
    case BandedTreeView:
        return GridBandedTreeView::create(this);
    default:
        return nullptr;
    }
}

} // namespace Kavrin
