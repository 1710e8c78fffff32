// In-place editing: the focused cell's editor opened, posted through the
// column's binding and closed again, and the row being added at the new-row
// line.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <QAbstractItemModel>

namespace Kavrin {

namespace {

// Zero sets no activation flag. It fills the reason of the posting, stopping and stopped events,
// and it is also the reason given when the new row's first cell takes the focus.
constexpr auto ClosingReason = GridEditor::ActivationPolicyFlag(0);

// The row item that shows the row being edited, laid out anew when the last
// pass left the focus elsewhere: an editor never opens in another row's cell.
GridRowLayoutItem *editorItemFor(GridViewPrimitiveBase *layout, const GridRow &row)
{
    GridRowsLayoutEngine *engine = layout ? layout->rowsLayoutEngine() : nullptr;
    if (!engine)
        return nullptr;
    // The kind is tested before the index, so an Unbound item never counts as a match, even if its
    // row index happens to equal the wanted one.
    const auto showsRow = [&row](const GridRowLayoutItem *item) {
        return item && item->kind() != GridRowLayoutItem::Unbound && item->rowIndex() == row.rowIndex();
    };
    if (!showsRow(engine->editorItem()))
        layout->layoutRows(false);
    // The item is read again because the layout pass may have replaced it. If it still shows
    // another row the result is null, and the caller opens no editor.
    GridRowLayoutItem *item = engine->editorItem();
    return showsRow(item) ? item : nullptr;
}

} // namespace

// Scrolls the focused row into view before opening, except while a new row is being added. Focus
// moves in setCellFocus call showEditorInternal directly and so skip this scrolling.
bool GridViewBase::showEditor(GridEditor::ActivationPolicyFlag reason)
{
    if (!isNewRowEditing())
        showRowOnScreen(focusedRowIndex(), focusedRowIndex());
    return showEditorInternal(reason);
}

// Checks the focused cell, asks the handlers, then builds the editor and records the editing
// state. True does not prove that an editor is open: a handler that marks the starting event as
// handled also gives true.
bool GridViewBase::showEditorInternal(GridEditor::ActivationPolicyFlag reason)
{
    if (m_d->activeEditor)
        return true;
    GridModelController *controller = m_d->controller;
    if (!controller)
        return false;
    const GridRow row = controller->getGridRow(focusedRowIndex());
    if (!row.isValid() || row.type() != GridRow::DataRow)
        return false;
    auto *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    if (!column)
        return false;

    // Sent before any state changes, so a handler that takes over leaves nothing here to undo.
    EditorEventArgs starting(column, row, reason);
    emit editorStarting(&starting);
    if (starting.isHandled())
        return true;
    // A handler may have moved the focus or opened an editor itself.
    if (m_d->activeEditor)
        return true;

    // Without a binding the index stays invalid and has no model, so the test below refuses to
    // edit. The repository and the model's item flags must both allow editing; either one alone
    // can keep the cell read-only.
    GridModelDataBinding *binding = column->dataBinding();
    GridEditorRepository *repository = column->editorRepository();
    const QModelIndex index = binding ? row.modelIndex(binding->column()) : QModelIndex();
    const Qt::ItemFlags flags = index.model() ? index.model()->flags(index) : Qt::ItemFlags();
    if (!repository || !repository->isEnabled() || !index.model() || !flags.testFlag(Qt::ItemIsEnabled)
        || !repository->isEditable() || !flags.testFlag(Qt::ItemIsEditable)) {
        return false;
    }
    GridRowLayoutItem *item = editorItemFor(m_d->layout, row);
    GridTableCellPrimitive *cell = item ? item->getCellGP(column) : nullptr;
    if (!cell)
        return false;
    GridEditor *editor = cell->createEditor();
    if (!editor)
        return false;

    // The bracket lasts until the function returns, so the remaining setup and both closing events
    // happen inside one update.
    GridViewUpdateBracket bracket(this);
    m_d->editingCellPrimitive = cell;
    // The row is held persistently because the model can change while the editor is open.
    // postEditor and the closing events use this row, not the focused one. The object is owned
    // here and deleted in cancelEditing.
    m_d->editingRow = new GridPersistentRow(controller, QModelIndex());
    m_d->editingRow->set(row);
    m_d->activeEditor = editor;
    editor->setEditMode(true);
    cell->setDirty();
    cell->updateData();
    cell->updateEditorFont();
    cell->setFocus();
    cell->update(false);

    // All editing members are set by now, so handlers of this event and of editorStarted see
    // isEditing() as true.
    emit editorEditModeChanged(editor);
    m_d->editorActivated = true;
    EditorEventArgs started(column, row, reason);
    emit editorStarted(&started);
    return true;
}

bool GridViewBase::isEditing() const
{
    return m_d->activeEditor != nullptr;
}

bool GridViewBase::isModified() const
{
    return m_d->activeEditor && m_d->activeEditor->isContextModified();
}

// False also when no editor is open, so a caller that needs to tell this from invalid input must
// check isEditing() first.
bool GridViewBase::validateEditor()
{
    return m_d->activeEditor && m_d->activeEditor->validate();
}

GridEditor *GridViewBase::activeEditor() const
{
    return m_d->activeEditor;
}

GridTableCellPrimitive *GridViewBase::editingCell() const
{
    return m_d->editingCellPrimitive;
}

// Writes the editor's value to the model and leaves the editor open. True means that nothing
// stands in the way of closing, not that a value was written: an unmodified editor, a row that is
// gone or a column without a binding also gives true.
bool GridViewBase::postEditor()
{
    GridEditor *editor = m_d->activeEditor;
    GridTableCellPrimitive *cell = m_d->editingCellPrimitive;
    auto *column = cell ? qobject_cast<GridColumn *>(cell->column()) : nullptr;
    if (!editor || !column || !column->hasEditorRepository() || !m_d->editingRow)
        return false;
    const GridRow row = m_d->editingRow->row();
    GridModelDataBinding *binding = column->dataBinding();
    if (!editor->isContextModified() || !row.isValid() || !binding)
        return true;
    if (!editor->validate())
        return false;

    // The value is taken before editorPosting is sent, so what a handler changes in the editor
    // afterwards does not reach this write.
    const QVariant value = editor->getContextValue();
    EditorEventArgs args(column, row, ClosingReason);
    emit editorPosting(&args);
    // A handler that ended editing took the value with it.
    if (m_d->activeEditor != editor)
        return false;
    const QModelIndex index = row.modelIndex(binding->column());
    // On a refused value the editor stays open with the user's input, and closeEditorInternal
    // stops there as well.
    if (!binding->setValue(index, binding->editRole(), value)) {
        cell->showToolTip(GridBase::tr_compatible("Can't set value to model."));
        return false;
    }
    emit editorPosted(&args);
    // The model may store something other than what was typed, so the editor is reloaded from it.
    // The row is asked for again because the write may have moved it, and the editor is compared
    // again because an editorPosted handler may have ended editing.
    if (m_d->activeEditor == editor) {
        QVariant stored;
        binding->getValue(m_d->editingRow->row().modelIndex(binding->column()), binding->editRole(), stored);
        editor->updateContext(stored);
    }
    // This flag decides the fate of the new row: closeNewRowEditor submits a modified row and
    // discards an untouched one.
    if (isNewRowEditing()) {
        m_d->newRowModified = true;
        if (GridRowsLayoutEngine *engine = m_d->layout ? m_d->layout->rowsLayoutEngine() : nullptr)
            engine->stopNewRowPulse();
    }
    return true;
}

bool GridViewBase::closeEditor()
{
    GridViewUpdateBracket bracket(this);
    return closeEditorInternal();
}

// Asks the handlers, posts, and only then tears the editor down, so a veto or a failed post leaves
// it open with its input. With no editor open there is nothing to close, and that counts as
// success.
bool GridViewBase::closeEditorInternal()
{
    if (!m_d->activeEditor)
        return true;
    GridTableCellPrimitive *cell = m_d->editingCellPrimitive;
    EditorEventArgs stopping(cell ? cell->column() : nullptr, m_d->editingRow ? m_d->editingRow->row() : GridRow(),
                             ClosingReason);
    emit editorStoping(&stopping);
    if (stopping.isHandled())
        return false;
    if (!postEditor())
        return false;
    cancelEditing();
    return true;
}

// Ends editing without posting, so input that was not yet posted is lost.
void GridViewBase::hideEditor()
{
    GridViewUpdateBracket bracket(this);
    cancelEditing();
}

// The common teardown, used after a successful post as well as for discarding. It writes nothing
// to the model and does nothing when no editor is open.
void GridViewBase::cancelEditing()
{
    GridEditor *editor = m_d->activeEditor;
    if (!editor)
        return;
    GridTableCellPrimitive *cell = m_d->editingCellPrimitive;
    editor->setEditMode(false);
    if (cell) {
        cell->setDirty();
        cell->setWidget(nullptr);
        if (GridRowLayoutItem *item = cell->item())
            item->update();
    }
    // Sent while the editor is still recorded as active; editorStoped follows once the members are
    // cleared. A handler of this event therefore still sees isEditing() as true, and one of
    // editorStoped sees false.
    emit editorEditModeChanged(editor);

    // The row and column are copied into the arguments before the persistent row is deleted, so
    // editorStoped can still name the cell.
    const GridRow row = m_d->editingRow ? m_d->editingRow->row() : GridRow();
    EditorEventArgs stopped(cell ? getColumn(cell->columnIndex()) : nullptr, row, ClosingReason);
    m_d->editingCellPrimitive = nullptr;
    delete std::exchange(m_d->editingRow, nullptr);
    m_d->activeEditor = nullptr;
    m_d->editorActivated = true;
    emit editorStoped(&stopped);
}

// Rebuilds the column's cells. An editor open in another column is left alone.
void GridViewBase::resetEditor(const GridColumn *column)
{
    GridRowsLayoutEngine *engine = m_d->layout ? m_d->layout->rowsLayoutEngine() : nullptr;
    if (!engine || !column)
        return;
    // The cells go, and with them their editors: none may stay in edit mode.
    if (m_d->editingCellPrimitive && m_d->editingCellPrimitive->column() == column)
        cancelEditing();
    auto *own = const_cast<GridColumn *>(column);
    engine->removeColumnCells(own);
    engine->addColumn(own);
    // The new cells take their places in the rows.
    m_d->layout->layoutRows(true);
}

bool GridViewBase::isNewRowEditing() const
{
    return m_d->controller && m_d->controller->isNewRowMode();
}

bool GridViewBase::isNewRowModified() const
{
    return isNewRowEditing() && m_d->newRowModified;
}

// Adds a row to the model, makes it visible and focuses its first column. A new row already under
// way, or a handler that deals with the event, gives true without adding anything.
bool GridViewBase::showNewRowEditor()
{
    setPendingClick(nullptr);
    GridModelController *controller = m_d->controller;
    if (!controller || !controller->model())
        return false;
    if (controller->isNewRowMode())
        return true;
    if (!m_d->options || m_d->options->newRowPlace() == NoPosition)
        return false;

    NewRowEventArgs args;
    emit newRowEditorClicked(&args);
    if (args.isHandled())
        return true;

    // The new row becomes a sibling of the focused row. When no valid row has the focus, it goes
    // under the controller's own parent index.
    const QModelIndex focused = focusedRow().modelIndex(0);
    const QModelIndex parent = focused.isValid() ? focused.parent() : controller->parentIndex();
    bool added = false;
    {
        // The inner scope ends the update before an error is raised.
        GridViewUpdateBracket bracket(this);
        added = controller->addNewRow(parent);
    }
    if (!added) {
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
        return false;
    }
    // A row without a visual position cannot take the focus, so the addition is taken back with
    // endAddRow(true), the same call hideNewRowEditor makes.
    const int visualRow = controller->ensureVisible(controller->newRowModelIndex());
    if (visualRow == -1) {
        {
            GridViewUpdateBracket bracket(this);
            controller->endAddRow(true);
        }
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. The row is not visible."));
        return false;
    }

    // A handler that marked the arguments as modified gets the row submitted on closing, even if
    // the user edits nothing.
    m_d->newRowModified = args.isModified();
    GridColumn *first = getFirstColumn();
    if (first && setCellFocus(visualRow, getColumnIndex(first), Qt::NoModifier, ClosingReason)) {
        requestUpdateLayout();
        return true;
    }
    // With no column, or with the focus refused, new-row mode must not linger. Closing submits or
    // discards the row according to the flag set above.
    closeNewRowEditor();
    return false;
}

// Ends new-row mode by submitting or discarding; setCellFocus calls it when the focus leaves the
// new row. False means that the row is still being added and the focus should stay.
bool GridViewBase::closeNewRowEditor()
{
    GridModelController *controller = m_d->controller;
    if (!controller)
        return false;
    if (!controller->isNewRowMode())
        return true;
    if (!closeEditorInternal())
        return false;
    // An example: the user opens the new row and leaves without typing. Nothing was posted, the
    // flag is false, and the row is removed without a submit.
    if (!m_d->newRowModified) {
        hideNewRowEditor();
        return true;
    }
    bool submitted = false;
    {
        GridViewUpdateBracket bracket(this);
        // The mode ends only after a successful submit. On failure both the mode and the modified
        // flag remain, so the user can correct the row and close it again.
        submitted = controller->submitData();
        if (submitted) {
            controller->endAddRow(false);
            m_d->newRowModified = false;
            requestUpdateLayout();
        }
    }
    if (!submitted)
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
    return submitted;
}

void GridViewBase::hideNewRowEditor()
{
    GridModelController *controller = m_d->controller;
    if (!controller || !controller->isNewRowMode())
        return;
    GridViewUpdateBracket bracket(this);
    {
        GridViewUpdateBracket nested(this);
        // The editor goes first, while the row it belongs to still exists; endAddRow(true) then
        // drops that row.
        cancelEditing();
    }
    controller->endAddRow(true);
    m_d->newRowModified = false;
}

} // namespace Kavrin
