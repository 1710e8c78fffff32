// The view's selection operations: blocks of rows and columns become cell
// ranges for the model controller.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <utility>

namespace Kavrin {

// The tracker is held by a smart pointer in the private data. The caller borrows it and must not
// delete it.
GridViewSelectionTracker *GridViewBase::selectionTracker() const
{
    return m_d->selectionTracker.get();
}

// Turns two corners, given in any order, into a top row, a bottom row and a list of visible
// columns. selectRow(), selectRowRange() and selectAll() come through here, and
// selectColumnRange() makes the ranges. Rows 8 and 3, for example, become top 3 and bottom 8.
void GridViewBase::selectRange(int fromRow, int toRow, int fromColumnIndex, int toColumnIndex,
                               const SelectionOperators &operators)
{
    GridModelController *controller = m_d->controller;
    if (!controller)
        return;
    const GridRow top = controller->getGridRow(qMin(fromRow, toRow));
    const GridRow bottom = controller->getGridRow(qMax(fromRow, toRow));
    GridColumn *first = qobject_cast<GridColumn *>(getColumn(fromColumnIndex));
    GridColumn *last = qobject_cast<GridColumn *>(getColumn(toColumnIndex));
    // The walk below goes forward, so it meets the last column only when the first one stands
    // before it. Without the swap a selection dragged leftwards would run on to the final column.
    if (first && last && m_d->layout && m_d->layout->isColumnAfter(first, last))
        std::swap(first, last);

    QList<GridColumn *> columns;
    // Hidden columns are passed over but do not stop the walk. If the first column is not found
    // the list stays empty, which selectColumnRange() handles.
    for (GridColumn *column = first; column; column = getNextColumn(column)) {
        if (isColumnVisible(column))
            columns.append(column);
        if (column == last)
            break;
    }
    selectColumnRange(top, bottom, columns, operators);
}

void GridViewBase::selectRow(int rowIndex, const SelectionOperators &operators)
{
    selectRowRange(rowIndex, rowIndex, operators);
}

void GridViewBase::selectRowRange(int fromRow, int toRow, const SelectionOperators &operators)
{
    const GridColumn *first = getFirstColumn();
    const GridColumn *last = getLastColumn();
    if (!first || !last)
        return;
    // Without multiple selection the range shrinks to its starting row: 2 to 6 becomes 2 to 2.
    const int lastRow = m_d->options && m_d->options->isMultiSelect() ? toRow : fromRow;
    selectRange(fromRow, lastRow, getColumnIndex(first), getColumnIndex(last), operators);
}

// Makes one range for each column, from the top row to the bottom row, so gaps left by hidden
// columns stay unselected. Three columns over rows 2 to 5 give three ranges of four rows.
void GridViewBase::selectColumnRange(const GridRow &top, const GridRow &bottom, const QList<GridColumn *> &columns,
                                     const SelectionOperators &operators)
{
    GridModelController *controller = m_d->controller;
    if (!controller)
        return;
    QList<GridCellSelectionRange> ranges;
    ranges.reserve(qMax<qsizetype>(1, columns.size()));
    for (const GridColumn *column : columns) {
        const int index = getColumnIndex(column);
        ranges.append(GridCellSelectionRange(controller, GridCell(top, index), GridCell(bottom, index)));
    }
    // With no columns the rows are still passed on, in a single range whose column index is -1.
    if (ranges.isEmpty())
        ranges.append(GridCellSelectionRange(controller, GridCell(top, -1), GridCell(bottom, -1)));
    selectCurrentRanges(ranges, operators);
}

void GridViewBase::selectCurrentRanges(const QList<GridCellSelectionRange> &ranges,
                                       const SelectionOperators &operators)
{
    if (!m_d->controller)
        return;
    // The whole list goes to the controller in one call, under one set of operators, before the
    // rows are repainted.
    m_d->controller->selectRanges(ranges, operators);
    if (GridRowsPrimitiveAbstract *rows = m_d->layout ? m_d->layout->rowsGP() : nullptr)
        rows->update();
}

void GridViewBase::selectAll()
{
    const GridColumn *first = getFirstColumn();
    const GridColumn *last = getLastColumn();
    if (!first || !last || !m_d->controller)
        return;
    selectRange(0, m_d->controller->getGridRowCount() - 1, getColumnIndex(first), getColumnIndex(last),
                SelectionOperator::Select);
    if (m_d->layout)
        m_d->layout->update();
}

void GridViewBase::deselectAll()
{
    if (!m_d->controller)
        return;
    // Clearing needs no range, so the list is empty.
    m_d->controller->selectRanges({}, SelectionOperator::Clear);
    if (m_d->layout)
        m_d->layout->update();
}

} // namespace Kavrin
