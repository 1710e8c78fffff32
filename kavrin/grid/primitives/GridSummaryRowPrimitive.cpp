/*
 * Paints the row that closes a group, leaving the summaries to child cells. The table variant adds
 * the table's scroll offsets and shifts the painter by them before the shared painting runs.
 */
#include "kavrin/grid/primitives/GridSummaryRowPrimitive.h"

#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QPainter>

namespace Kavrin {

GridSummaryRowPrimitive::GridSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
{
    setOverflow(ScrollOverflowHidden);
}

void GridSummaryRowPrimitive::paintEvent(QPainter &painter)
{
    // The group summary cells are children and paint their own ground.
    GridRowPrimitiveAbstract::paintEvent(painter);
}

GridTableSummaryRowPrimitive::GridTableSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridSummaryRowPrimitive(parent, item)
{
}

void GridTableSummaryRowPrimitive::paintEvent(QPainter &painter)
{
    // The whole row is shifted only when no extent is fixed at the left; otherwise the painter
    // keeps its origin. The shift is not undone here, so it is still on the painter after the
    // return.
    if (viewPrimitive()->fixedLeftExtent() <= 0)
        painter.translate(-scrollX(), -scrollY());
    GridSummaryRowPrimitive::paintEvent(painter);
}

int GridTableSummaryRowPrimitive::scrollX() const
{
    return kvr_tableRowScrollX(this);
}

int GridTableSummaryRowPrimitive::scrollY() const
{
    return kvr_tableRowScrollY(this);
}

} // namespace Kavrin
