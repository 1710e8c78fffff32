/*
 * Maps the card view types to the views that show them and lets the base class do the switching.
 */
#include "kavrin/grid/views/CardGrid.h"

#include "kavrin/grid/views/GridCardView.h"

namespace Kavrin {

CardGrid::CardGrid(QWidget *parent)
    : GridBase(parent)
{
}

CardGrid::~CardGrid() = default;

void CardGrid::setViewType(GridViewType type)
{
    // The base works with plain ints; the lambda restores the enum and reaches subclass overrides
    // of the virtual createView().
    switchViewType(int(type), [this](int value) { return createView(GridViewType(value)); });
}

GridViewBase *CardGrid::createView(GridViewType type)
{
    switch (type) {
    case CardView:
        return GridCardView::create(this);
    case CardViewVertical:
        return GridCardViewVertical::create(this);
    default:
        return nullptr;
    }
}

} // namespace Kavrin
