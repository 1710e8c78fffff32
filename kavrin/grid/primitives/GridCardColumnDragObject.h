#pragma once

#include "kavrin/grid/primitives/GridTableDragColumnObject.h"

namespace Kavrin {

// Moves a field of a card view by its caption or its field chooser tab: the
// captions stand one below the other, so the arrows stand at their sides,
// and the view never scrolls for it.
class GridCardColumnDragObject : public GridTableDragColumnObject
{
    Q_OBJECT
public:
    GridCardColumnDragObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *source);
    ~GridCardColumnDragObject() override;

    bool isHorizontal() const override;
    void autoScroll(const QPoint &globalPos) override;

private:
    Q_DISABLE_COPY_MOVE(GridCardColumnDragObject)
};

} // namespace Kavrin
