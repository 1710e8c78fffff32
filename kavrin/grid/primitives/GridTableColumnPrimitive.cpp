#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"

#include "kavrin/grid/views/GridColumn.h"

namespace Kavrin {

GridTableColumnPrimitive::GridTableColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitive(parent, column)
{
}

GridTableColumnPrimitive::~GridTableColumnPrimitive() = default;

GridTableColumnPrimitive::SizingKind GridTableColumnPrimitive::sizingEdgeAt(const QPoint &point,
                                                                            GridColumnBase **target) const
{
    Q_UNUSED(point);
    if (target)
        *target = nullptr;
    return NoSizing;
}

bool GridTableColumnPrimitive::isCheckBoxVisible() const
{
    auto *bound = qobject_cast<GridColumn *>(column());
    return bound && bound->isCheckable();
}

bool GridTableColumnPrimitive::isMenuButtonVisible() const
{
    auto *bound = qobject_cast<GridColumn *>(column());
    return bound && bound->isMenuButtonVisible();
}

bool GridTableColumnPrimitive::isFilterButtonVisible() const
{
    auto *bound = qobject_cast<GridColumn *>(column());
    return bound && bound->isFilterButtonVisible();
}

void GridTableColumnPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    GridColumnBase *target = nullptr;
    switch (sizingEdgeAt(point, &target)) {
    case WidthSizing:
        setCursor(Qt::SplitHCursor);
        break;
    case HeightSizing:
        setCursor(Qt::SplitVCursor);
        break;
    case NoSizing:
        GridColumnPrimitive::mouseMoveEvent(point, event);
        break;
    }
}

void GridTableColumnPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *event)
{
    GridColumnPrimitive::showContextMenuEvent(point, event);
}

GridDragDropObject *GridTableColumnPrimitive::createDragDropObject(const QPoint &point)
{
    return GridColumnPrimitive::createDragDropObject(point);
}

} // namespace Kavrin
