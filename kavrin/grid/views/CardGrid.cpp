#include "kavrin/grid/views/CardGrid.h"

namespace Kavrin {

CardGrid::CardGrid(QWidget *parent)
    : GridBase(parent)
{
}

CardGrid::~CardGrid() = default;

void CardGrid::setViewType(GridViewType type)
{
    switchViewType(int(type), [this](int value) { return createView(GridViewType(value)); });
}

GridViewBase *CardGrid::createView(GridViewType type)
{
    Q_UNUSED(type);
    return nullptr;
}

} // namespace Kavrin
