/*
 * Hands the grid and the parent to GridCheckBox unchanged.
 */
#include "kavrin/grid/editors/GridRowCheckBox.h"

namespace Kavrin {

GridRowCheckBox::GridRowCheckBox(GridBase *grid, QWidget *parent)
    : GridCheckBox(grid, parent)
{
}

} // namespace Kavrin
