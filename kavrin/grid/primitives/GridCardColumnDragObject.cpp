#include "kavrin/grid/primitives/GridCardColumnDragObject.h"

namespace Kavrin {

GridCardColumnDragObject::GridCardColumnDragObject(const QPoint &point, GridColumnBase *column,
                                                   GraphicPrimitive *source)
    : GridTableDragColumnObject(point, column, source)
{
}

GridCardColumnDragObject::~GridCardColumnDragObject() = default;

bool GridCardColumnDragObject::isHorizontal() const
{
    return false;
}

void GridCardColumnDragObject::autoScroll(const QPoint &globalPos)
{
    Q_UNUSED(globalPos);
}

} // namespace Kavrin
