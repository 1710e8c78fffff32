#pragma once

#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"

namespace Kavrin {

class GridTableBand;

// The header of a band: a column header whose right click opens the quick
// bands list.
class GridTableBandPrimitive : public GridTableColumnPrimitive
{
public:
    static constexpr int PrimitiveId = 7;

    GridTableBandPrimitive(GraphicPrimitive *parent, GridTableBand *band);
    ~GridTableBandPrimitive() override;

    GridTableBand *band() const;

    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridTableBandPrimitive)
};

} // namespace Kavrin
