/*
 * Maps the plain and banded table view types, each horizontal or vertical, to the views that show
 * them, and leaves the switching to the base class.
 */
#include "kavrin/grid/views/Grid.h"

#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewVertical.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewVertical.h"

namespace Kavrin {

Grid::Grid(QWidget *parent)
    : GridBase(parent)
{
}

Grid::~Grid() = default;

void Grid::setViewType(GridViewType type)
{
    // The lambda turns the base's int back into this class's enum and calls the virtual
    // createView(), so a subclass can supply other views.
    switchViewType(int(type), [this](int value) { return createView(GridViewType(value)); });
}

GridViewBase *Grid::createView(GridViewType type)
{
    switch (type) {
    case TableView:
        return GridTableView::create(this);
    case TableViewVertical:
        return GridTableViewVertical::create(this);
    case BandedTableView:
        return GridBandedTableView::create(this);
    case BandedTableViewVertical:
        return GridBandedTableViewVertical::create(this);
    default:
        return nullptr;
    }
}

} // namespace Kavrin
