#pragma once

#include "kavrin/grid/views/GridTableViewPrimitive.h"

namespace Kavrin {

// The primitive tree of banded table views. Until the banded views have
// their own header panel, column drag and header print, it lays out as the
// table's does.
class GridBandedTableViewPrimitive : public GridTableViewPrimitive
{
    Q_OBJECT
public:
    explicit GridBandedTableViewPrimitive(GraphicControl *viewport);
    ~GridBandedTableViewPrimitive() override;

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableViewPrimitive)
};

} // namespace Kavrin
