/*
 * Works out which range a focus move selects and with which operators, then hands both to the
 * view's selectRange(). The modifiers, activation policy and keep flag must be set before
 * selectTo(), which reads them. The anchor and the select-or-deselect direction persist between
 * calls, so a later Shift move builds on an earlier click.
 */
#include "kavrin/grid/primitives/GridViewSelectionTracker.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

namespace Kavrin {

// The view is not owned and is used unchecked, so it must be non-null and outlive the tracker's
// use.
GridViewSelectionTracker::GridViewSelectionTracker(GridViewBase *view)
    : m_view(view)
{
}

void GridViewSelectionTracker::selectTo(int row, int column)
{
    GridModelController *controller = m_view->modelController();
    const GridViewOptions *options = m_view->options();
    if (!controller || !options)
        return;
    const GridViewOptions::SelectionPolicy policy = options->selectionPolicy();
    const bool wholeRows = policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
    const bool cells = policy == GridViewOptions::CellSelection || policy == GridViewOptions::MultiCellSelection;

    const GridRow gridRow = controller->getGridRow(row);
    bool wasSelected = false;
    if (gridRow.isValid()) {
        if (wholeRows)
            wasSelected = controller->isRowSelected(gridRow);
        else if (cells)
            wasSelected = controller->isCellSelected(GridCell(gridRow, column));
    }
    // Returns before the anchor is touched, so a later Shift move still extends from the old one.
    if (wasSelected && m_keepSelected)
        return;

    SelectionOperators operators;
    if (!options->isMultiSelect()) {
        // Without multi-selection Shift cannot extend; the stored modifiers change too, not just
        // this call's.
        m_modifiers &= ~Qt::ShiftModifier;
        operators |= SelectionOperator::Clear;
    }
    const bool shift = m_modifiers.testFlag(Qt::ShiftModifier);
    const bool control = m_modifiers.testFlag(Qt::ControlModifier);
    if (!shift && !control) {
        operators |= SelectionOperator::Clear | SelectionOperator::Select;
        m_anchorColumn = column;
        m_anchorRow = row;
        // A plain move onto a selected row keeps the selection, so that it
        // can still be dragged; Shift then extends from there.
        if (wasSelected)
            return;
    }
    if (control) {
        if ((m_activationPolicy & GridEditor::ToggleSelection) && !shift) {
            // The direction is remembered: after a Ctrl click that deselected a cell, Ctrl+Shift
            // deselects the whole range from there.
            m_selecting = !wasSelected;
            operators |= m_selecting ? SelectionOperator::Select : SelectionOperator::Deselect;
            m_anchorColumn = column;
            m_anchorRow = row;
        }
    } else {
        m_selecting = true;
    }
    if (shift)
        operators |= SelectionOperator::Current
            | (m_selecting ? SelectionOperator::Select : SelectionOperator::Deselect);

    // From anchor row 3, column 1, a Shift move to row 6, column 4 passes rows 3..6 and columns
    // 1..4. A move above the anchor passes the larger row first. Without an anchor the range
    // starts at the target itself.
    const int fromRow = m_anchorRow == -1 ? row : m_anchorRow;
    int fromColumn = m_anchorColumn == -1 ? column : m_anchorColumn;
    int toColumn = column;
    // Row policies ignore the column moved to and span the first to the last column.
    if (wholeRows) {
        if (const GridColumn *first = m_view->getFirstColumn())
            fromColumn = m_view->getColumnIndex(first);
        if (const GridColumn *last = m_view->getLastColumn())
            toColumn = m_view->getColumnIndex(last);
    }
    m_view->selectRange(fromRow, row, fromColumn, toColumn, operators);
}

} // namespace Kavrin
