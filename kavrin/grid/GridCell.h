/*
 * Keeps a controller pointer it doesn't own and two plain indexes, -1 by default, and resolves
 * them only on request. Nothing here tracks changes, so a stored cell means whatever row holds
 * that index when row() is called.
 */
#pragma once

#include <QModelIndex>

namespace Kavrin {

class GridModelController;
class GridRow;

// A grid row index and a view column index.
class GridCell
{
public:
    GridCell() = default;
    GridCell(const GridRow &row, int column);
    GridCell(GridModelController *controller, int rowIndex, int columnIndex)
        : m_controller(controller), m_rowIndex(rowIndex), m_columnIndex(columnIndex)
    {}

    GridModelController *controller() const { return m_controller; }
    int rowIndex() const { return m_rowIndex; }
    int columnIndex() const { return m_columnIndex; }

    GridRow row() const;
    QModelIndex modelIndex() const;

    // Cells at equal indexes still differ when their controllers do.
    bool operator==(const GridCell &other) const
    {
        return m_controller == other.m_controller && m_rowIndex == other.m_rowIndex
            && m_columnIndex == other.m_columnIndex;
    }

private:
    GridModelController *m_controller = nullptr;
    int m_rowIndex = -1;
    int m_columnIndex = -1;
};

} // namespace Kavrin
