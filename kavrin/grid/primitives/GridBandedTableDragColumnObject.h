#pragma once

#include "kavrin/grid/primitives/GridTableDragColumnObject.h"

namespace Kavrin {

class GridBandedTableView;

// Moves a column or a band of a banded table view: beside another column or
// band, into another band, into a new row of columns (a drop on the first or
// last fifth across a header) or, for a band, into a new level of bands.
class GridBandedTableDragColumnObject : public GridTableDragColumnObject
{
    Q_OBJECT
public:
    GridBandedTableDragColumnObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *source);
    ~GridBandedTableDragColumnObject() override;

    GridBandedTableView *bandedView() const;
    // The band the column or band goes into; -1 when it stays in its own.
    int targetBandIndex() const { return m_targetBandIndex; }
    // The row of columns the column goes to; -1 when it keeps its row.
    int targetRowIndex() const { return m_targetRowIndex; }
    // The index of a new row of columns made for the column; -1 for none.
    int newRowIndex() const { return m_newRowIndex; }
    // 3 or 4 when the band becomes a new level above (3) or below (4) the
    // target band; 0 otherwise.
    int bandRowPosition() const { return m_bandRowPosition; }

    void acceptEvent() override;
    bool checkColumnTarget(const QPoint &point, GraphicPrimitive *primitive) override;
    void resetTarget() override;
    GridColumnBase *lastColumn() const override;

protected:
    // The arrows at the ends of the line above (position 3) or below (4) a
    // header, as long as the extent header (the whole view without one),
    // both never beyond the view.
    void showBandArrows(GraphicPrimitive *primitive, int position, GraphicPrimitive *extent);

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableDragColumnObject)
    bool checkBandTarget(const QPoint &point, GraphicPrimitive *primitive);
    bool checkBandedColumnTarget(const QPoint &point, GraphicPrimitive *primitive);
    // The header of the band that holds a column or band; null at the top.
    GraphicPrimitive *parentBandHeader(const GridColumnBase *object) const;

    int m_targetBandIndex = -1;
    int m_targetRowIndex = -1;
    int m_newRowIndex = -1;
    int m_bandRowPosition = 0;
};

} // namespace Kavrin
