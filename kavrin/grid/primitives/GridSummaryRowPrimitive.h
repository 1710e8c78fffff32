#pragma once

#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"

namespace Kavrin {

// The footer that closes a group; its summary cells are child primitives
// that paint themselves.
class GridSummaryRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    GridSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);

    void paintEvent(QPainter &painter) override;
};

class GridTableSummaryRowPrimitive : public GridSummaryRowPrimitive
{
public:
    GridTableSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);

    void paintEvent(QPainter &painter) override;
    int scrollX() const override;
    int scrollY() const override;
};

} // namespace Kavrin
