// The view's focus moves and the click a cell keeps between press and
// release.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/primitives/CellMouseClickHandler.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"

namespace Kavrin {

bool GridViewBase::setCellFocus(int rowIndex, int columnIndex, Qt::KeyboardModifiers modifiers,
                                GridEditor::ActivationPolicyFlag reason)
{
    Q_UNUSED(modifiers);
    GridModelController *controller = m_d->controller;
    if (!controller)
        return false;
    const GridRow row = controller->getGridRow(rowIndex);
    if (!row.isValid() && m_d->options && m_d->options->isKeepFocusedRow())
        return false;
    // Submitting may change the model: the row is found again afterwards.
    GridPersistentRow target(controller, QModelIndex());
    target.set(row);

    const int oldRow = controller->focusedRowIndex();
    const int oldColumn = controller->focusedColumnIndex();
    const bool cellChanges = rowIndex != oldRow || columnIndex != oldColumn;
    if (!controller->isNewRowMode() && cellChanges) {
        const EditStrategy strategy = controller->editStrategy();
        const bool submit = strategy == SubmitOnCellChange
                            || (rowIndex != oldRow && strategy == SubmitOnRowChange);
        if (submit && !controller->submitData()) {
            raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
            return false;
        }
    }

    beginUpdate();
    if (controller->setFocusCell(target.row(), columnIndex))
        m_d->state |= FocusedCellChanged;
    endUpdate();

    m_d->editorActivated = false;
    if (checkActivationEditorPolicy(reason))
        showEditorInternal(reason);
    return true;
}

bool GridViewBase::setFocusedRowIndex(int rowIndex, Qt::KeyboardModifiers modifiers,
                                      GridEditor::ActivationPolicyFlag reason)
{
    return setCellFocus(rowIndex, focusedColumnIndex(), modifiers, reason);
}

bool GridViewBase::setFocusedColumnIndex(int columnIndex, Qt::KeyboardModifiers modifiers,
                                         GridEditor::ActivationPolicyFlag reason)
{
    return setCellFocus(focusedRowIndex(), columnIndex, modifiers, reason);
}

CellMouseClickHandler *GridViewBase::pendingClick() const
{
    return m_d->pendingClick;
}

void GridViewBase::setPendingClick(CellMouseClickHandler *handler)
{
    if (m_d->pendingClick == handler)
        return;
    delete std::exchange(m_d->pendingClick, handler);
}

bool GridViewBase::isEditorActivated() const
{
    return m_d->editorActivated;
}

void GridViewBase::setEditorActivated(bool activated)
{
    m_d->editorActivated = activated;
}

bool GridViewBase::isApplyingChanges() const
{
    return m_d->applyingChanges;
}

} // namespace Kavrin
