/*
 * Answers a column's questions about its place in the header by asking its view, which finds band
 * and row in the header layout. The column stores neither, so without a header layout it has no
 * parent band, and both its band index and its row index read -1.
 */
#include "kavrin/grid/views/GridBandedTableColumn.h"

#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridTableBand.h"

namespace Kavrin {

GridBandedTableColumn::GridBandedTableColumn(GridBandedTableView *view, int modelColumn, const QString &caption)
    : GridTableColumn(view, modelColumn, caption)
{
}

GridBandedTableColumn::~GridBandedTableColumn() = default;

GridBandedTableView *GridBandedTableColumn::view() const
{
    // The cast holds because the constructor takes nothing but a GridBandedTableView.
    return static_cast<GridBandedTableView *>(GridTableColumn::view());
}

int GridBandedTableColumn::bandIndex() const
{
    return view()->getBandIndex(parentBand());
}

void GridBandedTableColumn::setBandIndex(int index)
{
    view()->setParentBandIndex(this, index);
}

GridTableBand *GridBandedTableColumn::parentBand() const
{
    return view()->parentBandOf(this);
}

bool GridBandedTableColumn::isDescendant(const GridTableBand *band) const
{
    return view()->isBandAbove(this, band);
}

int GridBandedTableColumn::rowIndex() const
{
    return view()->getColumnRowIndex(this);
}

void GridBandedTableColumn::setRowIndex(int rowIndex)
{
    view()->setColumnRowIndex(this, rowIndex);
}

} // namespace Kavrin
