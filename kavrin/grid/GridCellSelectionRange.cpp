/*
 * Builds a rectangle from two cells given in either order, then answers containment and overlap
 * queries from its two corners. The constructor orders rows and columns separately, so a stored
 * corner need not be either of the cells given. The combining methods compute new bounds and pass
 * them through the same constructor, leaving both operands unchanged.
 */
#include "kavrin/grid/GridCellSelectionRange.h"

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"

#include <algorithm>

namespace Kavrin {

namespace {

GridRow rowOf(const GridCell &cell)
{
    return cell.controller() ? cell.controller()->getGridRow(cell.rowIndex()) : GridRow();
}

} // namespace

GridCellSelectionRange::GridCellSelectionRange(GridModelController *controller, const GridCell &a,
                                               const GridCell &b)
    : m_controller(controller), m_topLeft(controller, QModelIndex()), m_bottomRight(controller, QModelIndex())
{
    // Cells at row 5, column 1 and row 2, column 4 give the corners (2, 1) and (5, 4).
    const bool aFirst = a.rowIndex() <= b.rowIndex();
    m_topLeft.set(rowOf(aFirst ? a : b));
    m_topLeft.setColumnIndex(std::min(a.columnIndex(), b.columnIndex()));
    m_bottomRight.set(rowOf(aFirst ? b : a));
    m_bottomRight.setColumnIndex(std::max(a.columnIndex(), b.columnIndex()));
}

int GridCellSelectionRange::top() const
{
    return m_topLeft.rowIndex();
}

int GridCellSelectionRange::bottom() const
{
    return m_bottomRight.rowIndex();
}

GridCell GridCellSelectionRange::topLeft() const
{
    const int row = top();
    // A corner without a row yields a cell with no controller, which resolves to a default row;
    // its column is kept.
    return row == -1 ? GridCell(nullptr, -1, left()) : GridCell(m_controller, row, left());
}

GridCell GridCellSelectionRange::bottomRight() const
{
    const int row = bottom();
    return row == -1 ? GridCell(nullptr, -1, right()) : GridCell(m_controller, row, right());
}

bool GridCellSelectionRange::isValid() const
{
    const int t = top();
    // Each corner follows its own record, so a sort can move the bottom one above the top one; the
    // range then counts as invalid, as it does when a corner has no row.
    return t != -1 && bottom() >= t && left() != -1 && right() >= left();
}

bool GridCellSelectionRange::contains(const GridCellSelectionRange &range) const
{
    return isValid() && range.isValid() && range.top() >= top() && bottom() >= range.bottom()
        && range.left() >= left() && right() >= range.right();
}

bool GridCellSelectionRange::contains(const GridCell &cell) const
{
    return cell.rowIndex() >= top() && cell.rowIndex() <= bottom() && cell.columnIndex() >= left()
        && cell.columnIndex() <= right();
}

bool GridCellSelectionRange::contains(const GridRow &row) const
{
    return row.rowIndex() >= top() && row.rowIndex() <= bottom();
}

bool GridCellSelectionRange::intersects(const GridCellSelectionRange &range) const
{
    if (!isValid() || !range.isValid())
        return false;
    const int t = top(), b = bottom(), rt = range.top(), rb = range.bottom();
    // Two spans overlap when either one starts inside the other: rows 2-5 and 4-9 meet because 4
    // lies within 2-5.
    const bool rows = (rt >= t && rt <= b) || (t >= rt && t <= rb);
    const bool columns = (range.left() >= left() && range.left() <= right())
        || (left() >= range.left() && left() <= range.right());
    return rows && columns;
}

GridCellSelectionRange GridCellSelectionRange::intersected(const GridCellSelectionRange &range) const
{
    // Takes the later start and the earlier end: rows 2-5 and 4-9 give 4-5.
    return GridCellSelectionRange(
        m_controller, GridCell(m_controller, std::max(top(), range.top()), std::max(left(), range.left())),
        GridCell(m_controller, std::min(bottom(), range.bottom()), std::min(right(), range.right())));
}

GridCellSelectionRange GridCellSelectionRange::unite(const GridCellSelectionRange &range) const
{
    // The bounding rectangle can take in cells of neither range: rows 1-2 and 5-6 give 1-6.
    return GridCellSelectionRange(
        m_controller, GridCell(m_controller, std::min(top(), range.top()), std::min(left(), range.left())),
        GridCell(m_controller, std::max(bottom(), range.bottom()), std::max(right(), range.right())));
}

} // namespace Kavrin
