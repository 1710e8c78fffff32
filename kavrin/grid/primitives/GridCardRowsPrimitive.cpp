/*
 * Sets up the rows area of a card view with its new-row line and its on-screen layout engine, and
 * hands out further engines, without a rows primitive, for printing. A layout update places the
 * fixed rows before the base class handles the rest, and space for the new-row line is reserved at
 * the beginning or the end as the view's options say.
 */
#include "kavrin/grid/primitives/GridCardRowsPrimitive.h"

#include "kavrin/grid/primitives/GridCardRowsLayoutEngine.h"
#include "kavrin/grid/primitives/GridRowSplitterPrimitive.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QStyle>

namespace Kavrin {

GridCardNewRowPrimitive::GridCardNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridNewRowPrimitive(view, parent)
{
}

// Without a view or its layout the whole line is the content. Otherwise a card of the empty card's
// size is centred in it: 200 wide in a line of 600, it starts 200 in.
QRect GridCardNewRowPrimitive::contentRect() const
{
    auto *layout = view() ? static_cast<GridCardViewPrimitive *>(view()->layout()) : nullptr;
    if (!layout)
        return rect();
    const QSize card(layout->cardWidth(), layout->cardHeight(GridRow()));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, card, rect());
}

GridCardRowsPrimitive::GridCardRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridRowsPrimitiveAbstract(view, parent)
{
    setId(PrimitiveId);
    auto *newRow = new GridCardNewRowPrimitive(view, this);
    newRow->setVisibility(false);
    setNewRowGP(newRow);
    auto *engine = new GridCardRowsLayoutEngine(view, this);
    setLayoutEngine(engine);
    engine->initialize();
}

GridCardRowsPrimitive::~GridCardRowsPrimitive()
{
    // Called here while the object is still a GridCardRowsPrimitive; from the base destructor,
    // virtual calls would no longer reach this class.
    deleteFixedParts();
}

void GridCardRowsPrimitive::updateLayout()
{
    layoutFixedRows();
    GridRowsPrimitiveAbstract::updateLayout();
}

int GridCardRowsPrimitive::scrollX() const
{
    const GridViewPrimitiveBase *layout = viewGP();
    return layout && layout->orientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridCardRowsPrimitive::scrollY() const
{
    const GridViewPrimitiveBase *layout = viewGP();
    return layout && layout->orientation() == Qt::Vertical ? layout->scrollY() : 0;
}

void GridCardRowsPrimitive::calculatePinnedExtents()
{
    GridViewPrimitiveBase *layout = viewGP();
    if (!layout || !view() || !view()->options()) {
        setPinnedExtents(0, 0);
        return;
    }
    // The same sum as newRowLine in the engine's beginLayout, so a change to one needs the other.
    const int newRow = layout->newRowHeight() + GridRowSplitterPrimitive::Thickness;
    const int place = view()->options()->newRowPlace();
    setPinnedExtents(place == AtBeginning ? newRow : 0, place == AtEnd ? newRow : 0);
}

// The caller owns the returned engine and has to delete it.
GridRowsLayoutEngine *GridCardRowsPrimitive::createLayoutEngine()
{
    auto *engine = new GridCardRowsLayoutEngine(view(), nullptr);
    engine->initialize();
    return engine;
}

} // namespace Kavrin
