#pragma once

#include "kavrin/grid/views/GridBandedTableView.h"

namespace Kavrin {

// The banded table view turned by a quarter turn: bands and columns stand at
// the left, records run from left to right.
class GridBandedTableViewVertical : public GridBandedTableView
{
    Q_OBJECT
public:
    ~GridBandedTableViewVertical() override;

    static GridBandedTableViewVertical *create(GridBase *grid);

protected:
    explicit GridBandedTableViewVertical(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableViewVertical)
};

} // namespace Kavrin
