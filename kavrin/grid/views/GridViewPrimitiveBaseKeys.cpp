// The view's keys: navigation, editing and selection by keyboard.

#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QKeyEvent>
#include <QTimer>

namespace Kavrin {

namespace {

// Keys that type something into a cell: a letter, digit, symbol, space or
// punctuation first, never a control character.
bool startsWithTypedChar(const QKeyEvent *event)
{
    const QString text = event->text();
    // The empty test comes first because at(0) needs a character. The control test must precede
    // the class tests below, since isSpace() also accepts tab and carriage return.
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control)
        return false;
    const QChar first = text.at(0);
    return first.isLetterOrNumber() || first.isSymbol() || first.isSpace() || first.isPunct();
}

// A typed key opens the focused cell's editor and, when its repository
// asks for it, reaches the editor as its first input.
void typeIntoEditor(GridViewBase *view, QKeyEvent *event)
{
    // With an editor already open, typing is not activation. A return here or below leaves the
    // event ignored, as keyPressEvent set it.
    if (view->isEditing() || !view->checkActivationEditorPolicy(GridEditor::TypingKey) || !startsWithTypedChar(event))
        return;
    const bool pass = view->checkActivationEditorPolicy(GridEditor::PassKeyToEditor);
    // The reason carries PassKeyToEditor only when the policy allows it, so showEditor learns
    // whether the key will follow.
    const auto reason =
        GridEditor::ActivationPolicyFlag(GridEditor::TypingKey | (pass ? GridEditor::PassKeyToEditor : 0));
    if (!view->showEditor(reason))
        return;
    // The editing cell is looked up only now, after showEditor succeeded, and may still be null.
    // The key counts as used either way, because it opened the editor.
    if (GridTableCellPrimitive *cell = pass ? view->editingCell() : nullptr)
        cell->keyPressEvent(event);
    event->accept();
}

} // namespace

void GridViewPrimitiveBase::flushRowsScroll()
{
    if (!m_rowsScrollTimer || !m_rowsScrollTimer->isActive())
        return;
    // Stopped before the slot is called directly, so the pending timeout does not run the same row
    // layout a second time.
    m_rowsScrollTimer->stop();
    updateRowsScrollTimeout();
}

void GridViewPrimitiveBase::keyPressEvent(QKeyEvent *event)
{
    // Ignored up front, so that each early return leaves the key unhandled; only paths that used
    // the key accept it.
    event->ignore();
    GridViewBase *view = m_view;
    if (!view || !view->modelController() || !view->options())
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();

    // Tested before the switch, whose default branch would offer the space to typeIntoEditor. The
    // modifiers must be exactly Ctrl.
    if (key == Qt::Key_Space && modifiers == Qt::ControlModifier) {
        view->setCellFocus(view->focusedRowIndex(), view->focusedColumnIndex(), modifiers,
                           GridEditor::ToggleSelection);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        if (!view->options()->isMultiSelect())
            return;
        view->selectAll();
        event->accept();
        return;
    }
    // The navigation results are not looked at: these keys are accepted even when the focus has
    // nowhere to go.
    switch (key) {
    case Qt::Key_Tab:
        view->navigateTab(modifiers);
        break;
    case Qt::Key_Backtab:
        view->navigateBacktab(modifiers);
        break;
    case Qt::Key_Left:
        view->navigateLeft(modifiers);
        break;
    case Qt::Key_Up:
        view->navigateUp(modifiers);
        break;
    case Qt::Key_Right:
        view->navigateRight(modifiers);
        break;
    case Qt::Key_Down:
        view->navigateDown(modifiers);
        break;
    case Qt::Key_PageUp:
        view->navigatePageUp(modifiers);
        break;
    case Qt::Key_PageDown:
        view->navigatePageDown(modifiers);
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int rows = view->getRowCount();
        // Without rows, End would ask for row -1. With 10 rows Home goes to row 0 and End to row
        // 9.
        if (rows <= 0)
            return;
        view->setFocusedRowIndex(key == Qt::Key_Home ? 0 : rows - 1, modifiers, GridEditor::TypingKey);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter has three uses, tried in order: stepping through find results while nothing is
        // edited, closing the open editor, and opening one. While the find panel shows and nothing
        // is edited, Enter therefore opens no editor.
        if (!view->isEditing() && !view->isNewRowEditing() && view->isFindPanelVisible()) {
            if (modifiers == Qt::NoModifier) {
                view->findNext();
            } else if (modifiers == Qt::ShiftModifier) {
                view->hideFindPanel(false);
                view->showRowOnScreen(view->focusedRowIndex(), view->focusedRowIndex());
            } else {
                return;
            }
        } else if (GridEditor *editor = view->activeEditor()) {
            // Closing validates in its place among the editor's signals; a
            // value the validator refused keeps the editor open, and the key
            // goes on to the window.
            const GridTableCellPrimitive *cell = view->editingCell();
            // The column and its validation setting are read before closeEditor, while the cell is
            // still the one being edited.
            auto *column = cell ? qobject_cast<GridColumn *>(cell->column()) : nullptr;
            const bool validates = column && column->hasEditorRepository()
                && column->editorRepository()->validateOnEnter();
            // The key stays unhandled only if closing failed, the same editor is still active, its
            // repository validates on Enter and the value is not validated. The pointer comparison
            // comes before isValidated(), so the editor is touched only while the view still holds
            // it.
            if (!view->closeEditor() && view->activeEditor() == editor && validates && !editor->isValidated())
                return;
        } else if (view->checkActivationEditorPolicy(GridEditor::EnterKey)) {
            view->showEditor(GridEditor::EnterKey);
        }
        break;
    case Qt::Key_F2:
        if (view->isEditing() || !view->checkActivationEditorPolicy(GridEditor::F2Key))
            return;
        view->showEditor(GridEditor::F2Key);
        break;
    case Qt::Key_Escape:
        // One press undoes one thing, the first that applies in this order. With nothing to close,
        // the key is left ignored.
        if (view->isNewRowEditing())
            view->hideNewRowEditor();
        else if (view->isEditing())
            view->hideEditor();
        else if (view->isFieldChooserVisible())
            view->hideFieldChooser();
        else if (view->isFindPanelVisible())
            view->hideFindPanel(true);
        else
            return;
        break;
    default:
        // typeIntoEditor accepts the event itself when it uses the key, so this branch must return
        // before the common accept below.
        typeIntoEditor(view, event);
        return;
    }
    event->accept();
}

} // namespace Kavrin
