// The view's focus moves and the click a cell keeps between press and
// release.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/CellMouseClickHandler.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

namespace Kavrin {

namespace {

// Whether the mouse press under way lies on a data row other than the new
// row's line.
bool isPressOnOtherDataRow(const GridViewBase *view)
{
    GraphicControl *control = view->grid() ? view->grid()->gridViewport() : nullptr;
    GridRowsLayoutEngine *engine = view->layout() ? view->layout()->rowsLayoutEngine() : nullptr;
    if (!control || !engine)
        return false;
    for (GraphicPrimitive *p = control->pressedGP(); p; p = p->parentGP()) {
        if (const GridDataRowPrimitive *row = kvr_dataRowGPCast(p))
            return row->item() != engine->newRowItem();
    }
    return false;
}

} // namespace

bool GridViewBase::setCellFocus(int rowIndex, int columnIndex, Qt::KeyboardModifiers modifiers,
                                GridEditor::ActivationPolicyFlag reason)
{
    GridModelController *controller = m_d->controller;
    if (!controller)
        return false;
    const GridRow row = controller->getGridRow(rowIndex);
    if (!row.isValid() && m_d->options && m_d->options->isKeepFocusedRow())
        return false;
    // Closing editors and submitting may change the model: the row is found
    // again afterwards.
    GridPersistentRow target(controller, QModelIndex());
    target.set(row);

    bool leavingNewRow = false;
    if (controller->isNewRowMode()) {
        // The new row's own grid row may still be left by a press on another
        // data row line.
        leavingNewRow = !row.isValid() || row.modelIndex(0) != controller->newRowModelIndex()
                        || isPressOnOtherDataRow(this);
    }

    const int oldRow = controller->focusedRowIndex();
    const int oldColumn = controller->focusedColumnIndex();
    const bool cellChanges = rowIndex != oldRow || columnIndex != oldColumn;
    if (m_d->activeEditor && cellChanges && !closeEditorInternal())
        return false;
    bool submit = false;
    if (controller->isNewRowMode() && leavingNewRow) {
        if (!closeNewRowEditor())
            return false;
        submit = true;
    }
    if (!controller->isNewRowMode() && cellChanges) {
        const EditStrategy strategy = controller->editStrategy();
        if (strategy == SubmitOnCellChange || (rowIndex != oldRow && strategy == SubmitOnRowChange))
            submit = true;
    }
    if (submit && !controller->submitData()) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
        return false;
    }

    // The tracker reads why the focus moved while the change is applied.
    GridViewSelectionTracker *tracker = m_d->selectionTracker.get();
    beginUpdate();
    if (controller->setFocusCell(target.row(), columnIndex))
        m_d->state |= FocusedCellChanged;
    if (tracker) {
        tracker->setModifiers(modifiers);
        tracker->setActivationPolicy(reason);
    }
    endUpdate();
    if (tracker) {
        tracker->setModifiers(Qt::NoModifier);
        tracker->setActivationPolicy(0);
    }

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

void GridViewBase::updateFocusedGP()
{
    GridViewPrimitiveBase *layout = m_d->layout;
    if (!layout)
        return;
    // Typing in the find panel moves the cell focus; the keys stay there.
    if (layout->findPanelGP() && layout->findPanelGP()->hasEditorFocus())
        return;
    GridRowsLayoutEngine *engine = layout->rowsLayoutEngine();
    if (!engine)
        return;
    // Items follow the focus only in a rows pass: one that shows no row, or
    // another row, is bound anew first.
    const GridRowLayoutItem *shown = engine->editorItem();
    if (!shown || (!m_d->controller->isNewRowMode() && shown->rowIndex() != focusedRowIndex()))
        layout->layoutRows(false);
    GridRowLayoutItem *item = engine->editorItem();
    if (!item)
        return;
    GraphicPrimitive *target = nullptr;
    if (item->isRecordRow())
        target = item->getCellGP(getColumn(focusedColumnIndex()));
    else if (item->isGroupRow())
        target = item->groupRowGP();
    if (!target)
        target = layout;
    target->setFocus();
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
