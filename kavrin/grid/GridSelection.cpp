/*
 * Turns the selected ranges into a sorted list of distinct cells and walks it with a single
 * cursor. The list is built lazily: m_dirty marks it stale, and each reader goes through
 * ensureCells() first. Code that changes m_ranges must therefore set m_dirty, or the iteration
 * goes on over the old cells. The cursor is shared state, so rebuilding the list or fetching the
 * index lists moves it back to the first cell.
 */
#include "kavrin/grid/GridSelection.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"

#include <algorithm>

namespace Kavrin {

void GridSelection::clear()
{
    m_ranges.clear();
    m_cells.clear();
    m_cursor = 0;
    m_dirty = true;
}

void GridSelection::reset()
{
    m_cells.clear();
    for (const GridCellSelectionRange &range : std::as_const(m_ranges)) {
        const int top = range.top(), bottom = range.bottom();
        // A range with a negative top has no rows to add.
        if (top < 0)
            continue;
        for (int r = top; r <= bottom; ++r) {
            for (int k = range.left(); k <= range.right(); ++k)
                m_cells.append(GridCell(m_controller, r, k));
        }
    }
    std::sort(m_cells.begin(), m_cells.end(), [](const GridCell &a, const GridCell &b) {
        return a.rowIndex() != b.rowIndex() ? a.rowIndex() < b.rowIndex() : a.columnIndex() < b.columnIndex();
    });
    // Overlapping ranges add a cell more than once, and std::unique drops only neighbours, so the
    // sort has to come first. Columns 1 to 2 and 2 to 3 of one row give 1, 2, 2, 3 and end as 1,
    // 2, 3.
    m_cells.erase(std::unique(m_cells.begin(), m_cells.end()), m_cells.end());
    m_dirty = false;
    m_cursor = 0;
}

void GridSelection::ensureCells()
{
    if (m_dirty)
        reset();
}

void GridSelection::toFirst()
{
    ensureCells();
    m_cursor = 0;
}

// Moves on and tells whether a cell is there. The first cell is current right after toFirst(), so
// a loop must read it before calling next().
bool GridSelection::next()
{
    ensureCells();
    if (m_cursor < m_cells.size())
        ++m_cursor;
    return m_cursor < m_cells.size();
}

bool GridSelection::end()
{
    ensureCells();
    return m_cursor >= m_cells.size();
}

GridCell GridSelection::cell()
{
    ensureCells();
    // Past the last cell an empty cell is returned.
    return m_cursor < m_cells.size() ? m_cells.at(m_cursor) : GridCell();
}

GridRow GridSelection::row()
{
    const GridCell current = cell();
    return m_controller ? m_controller->getGridRow(current.rowIndex()) : GridRow();
}

QList<QModelIndex> GridSelection::selectedIndexes()
{
    ensureCells();
    QList<QModelIndex> indexes;
    for (const GridCell &current : std::as_const(m_cells)) {
        // Cells of group rows are left out, as they stand for no record of their own.
        if (m_controller->getGridRow(current.rowIndex()).type() == GridRow::GroupRow)
            continue;
        indexes.append(current.modelIndex());
    }
    m_cursor = 0;
    return indexes;
}

QList<QModelIndex> GridSelection::selectedRowIndexes()
{
    ensureCells();
    QList<QModelIndex> indexes;
    int previous = -1;
    for (const GridCell &current : std::as_const(m_cells)) {
        // Cells are in row order, so comparing with the previous row is enough to take each row
        // once. The row is remembered before the group check, so a group row with many selected
        // cells is fetched once too.
        if (current.rowIndex() == previous)
            continue;
        previous = current.rowIndex();
        const GridRow gridRow = m_controller->getGridRow(previous);
        if (gridRow.type() == GridRow::GroupRow)
            continue;
        const QModelIndex index = gridRow.modelIndex(0);
        if (index.isValid())
            indexes.append(index);
    }
    m_cursor = 0;
    return indexes;
}

} // namespace Kavrin
