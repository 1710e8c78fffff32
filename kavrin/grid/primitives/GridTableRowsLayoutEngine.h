#pragma once

#include "kavrin/grid/views/GridRowsLayoutEngine.h"

namespace Kavrin {

class GridColumnBase;
class GridRowsPrimitiveAbstract;
class GridViewBase;

// Places table rows one after the other along the view's orientation, in
// three bands: the rows pinned at the beginning, the scrolled rows and the
// rows pinned at the end. Without a rows primitive it is a print engine.
class GridTableRowsLayoutEngine : public GridRowsLayoutEngine
{
    Q_OBJECT
public:
    GridTableRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rowsGP);

    void beginLayout(int rowWidth, int extent, int firstRowOffset, bool forceItemLayout) override;
    void removeColumnCells(GridColumnBase *column) override;
    void updateColumnCells(GridColumnBase *column) override;
    GridRowLayoutItem *createItem() override;
    // Gives the next row of the band its rectangle; false ends the band. A
    // scrolled row that starts exactly at the end of the area is still
    // placed, and ends it.
    bool placeRow(const GridRow &row, bool groupFooter, int pinnedPosition, QRect *rect) override;

private:
    Q_DISABLE_COPY_MOVE(GridTableRowsLayoutEngine)
};

} // namespace Kavrin
