#pragma once

#include "kavrin/grid/editors/GridCheckBox.h"

namespace Kavrin {

// The grid's hidden check box that cells measure and paint their check
// boxes with, so that a style sheet aimed at it reaches every cell.
class GridRowCheckBox : public GridCheckBox
{
    Q_OBJECT
public:
    GridRowCheckBox(GridBase *grid, QWidget *parent);

private:
    Q_DISABLE_COPY_MOVE(GridRowCheckBox)
};

} // namespace Kavrin
