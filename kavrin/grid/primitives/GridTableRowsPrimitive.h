#pragma once

#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"

namespace Kavrin {

// The rows area of the table views: the new-row line above or below the
// scrolled rows, the rows pinned at either end, and a table rows engine.
class GridTableRowsPrimitive : public GridRowsPrimitiveAbstract
{
public:
    enum { PrimitiveId = 11 };

    GridTableRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridTableRowsPrimitive() override;

    void updateLayout() override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;
    void calculatePinnedExtents() override;
    GridRowsLayoutEngine *createLayoutEngine() override;

private:
    Q_DISABLE_COPY_MOVE(GridTableRowsPrimitive)
};

} // namespace Kavrin
