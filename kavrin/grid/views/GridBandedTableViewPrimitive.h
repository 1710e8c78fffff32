#pragma once

#include "kavrin/grid/views/GridTableViewPrimitive.h"

namespace Kavrin {

// The primitive tree of banded table views: a table's, with the banded
// header panel that draws the bands above the columns.
class GridBandedTableViewPrimitive : public GridTableViewPrimitive
{
    Q_OBJECT
public:
    explicit GridBandedTableViewPrimitive(GraphicControl *viewport);
    ~GridBandedTableViewPrimitive() override;

    GridDragDropObject *createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                               GraphicPrimitive *source) override;
    GridTableHeaderPanelPrimitive *createHeaderPanel(GraphicPrimitive *parent) override;

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableViewPrimitive)
};

} // namespace Kavrin
