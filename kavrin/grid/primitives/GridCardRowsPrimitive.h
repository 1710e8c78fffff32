#pragma once

#include "kavrin/grid/primitives/GridNewRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"

namespace Kavrin {

// The new-row line of card views: the card being added stands in its middle.
class GridCardNewRowPrimitive : public GridNewRowPrimitive
{
public:
    GridCardNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent);

    QRect contentRect() const override;
};

// The rows area of the card views. Across the lines the rows are never
// scrolled by pixels: the engine places them from the first visible row.
// Along the lines the area follows the view's scrolling.
class GridCardRowsPrimitive : public GridRowsPrimitiveAbstract
{
public:
    enum { PrimitiveId = 11 };

    GridCardRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridCardRowsPrimitive() override;

    void updateLayout() override;
    int scrollX() const override;
    int scrollY() const override;
    // Only the new-row line is reserved: pinned cards flow with the others.
    void calculatePinnedExtents() override;
    GridRowsLayoutEngine *createLayoutEngine() override;

private:
    Q_DISABLE_COPY_MOVE(GridCardRowsPrimitive)
};

} // namespace Kavrin
