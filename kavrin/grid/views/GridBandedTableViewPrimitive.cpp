#include "kavrin/grid/views/GridBandedTableViewPrimitive.h"

namespace Kavrin {

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *viewport)
    : GridTableViewPrimitive(viewport)
{
}

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

} // namespace Kavrin
