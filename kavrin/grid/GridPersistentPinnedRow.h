#pragma once

#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridPersistentRow.h"

namespace Kavrin {

// One pin: a persistent row with the area it is pinned to.
class GridPersistentPinnedRow : public GridPersistentRow
{
public:
    GridPersistentPinnedRow(GridModelController *controller, const QModelIndex &index,
                            ItemPosition position)
        : GridPersistentRow(controller, index), m_position(position)
    {}

    ItemPosition position() const { return m_position; }

private:
    ItemPosition m_position;
};

} // namespace Kavrin
