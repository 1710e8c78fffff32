#pragma once

#include "kavrin/grid/views/GridTableView.h"

namespace Kavrin {

// The table view turned by a quarter turn: records run from left to right,
// fields from top to bottom, the column header stands at the left.
class GridTableViewVertical : public GridTableView
{
    Q_OBJECT
public:
    ~GridTableViewVertical() override;

    static GridTableViewVertical *create(GridBase *grid);

protected:
    explicit GridTableViewVertical(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridTableViewVertical)
};

} // namespace Kavrin
