#pragma once

#include "kavrin/grid/views/GridTableViewPrimitive.h"

namespace Kavrin {

class GridTableBand;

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
    // The header part of one sheet: the bands and columns that fall in it,
    // each where the header shows it, the corner buttons on the first sheet.
    bool printHeader(QPainter *painter, int *extent, int *column) override;

protected:
    // Prints the band's header and, below it, its bands or columns that
    // overlap the sheet's span [from, to) along the columns direction; the
    // painter's origin stands for the header position from.
    void printBand(QPainter *painter, int from, int to, GridTableBand *band);

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableViewPrimitive)
};

} // namespace Kavrin
