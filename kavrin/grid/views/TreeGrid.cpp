#include "kavrin/grid/views/TreeGrid.h"

namespace Kavrin {

TreeGrid::TreeGrid(QWidget *parent)
    : GridBase(parent)
{
}

TreeGrid::~TreeGrid() = default;

void TreeGrid::setViewType(GridViewType type)
{
    switchViewType(int(type), [this](int value) { return createView(GridViewType(value)); });
}

GridViewBase *TreeGrid::createView(GridViewType type)
{
    Q_UNUSED(type);
    return nullptr;
}

} // namespace Kavrin
