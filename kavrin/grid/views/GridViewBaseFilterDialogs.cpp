// The view's commands that run the filter dialogs.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/filter/FilterDialog.h"
#include "kavrin/grid/filter/FilterEditor.h"
#include "kavrin/grid/filter/FilterEditorDialog.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <QPointer>

namespace Kavrin {

namespace {

// Centred over the view's area on screen.
void centreOverLayout(const GridViewBase *view, QWidget *dialog)
{
    const GridViewPrimitiveBase *layout = view->layout();
    if (!layout)
        return;
    const QSize hint = dialog->sizeHint();
    const QPoint origin = layout->mapToGlobal(QPoint(0, 0));
    // An 800 by 600 area and a 300 by 200 hint give an offset of 250 and 200. A hint larger than
    // the area gives a negative offset, so the dialog overlaps evenly on both sides.
    dialog->move(origin + QPoint((layout->width() - hint.width()) / 2, (layout->height() - hint.height()) / 2));
}

} // namespace

void GridViewBase::executeFilterDialog()
{
    showFilterDialog(focusedColumnIndex());
}

// Runs one dialog that is kept between calls and created again only after it was destroyed.
void GridViewBase::showFilterDialog(int columnIndex)
{
    GridFilter *userFilter = filter();
    if (!userFilter)
        return;
    auto *dialog = qobject_cast<FilterDialog *>(m_d->filterDialog.data());
    if (!dialog) {
        dialog = new FilterDialog(this, userFilter->condition(), m_d->grid);
        m_d->filterDialog = dialog;
    }
    dialog->selectColumn(columnIndex);
    centreOverLayout(this, dialog);

    // exec() runs its own event loop, in which the dialog can be deleted. The guarded pointer then
    // becomes null and nothing more is touched.
    QPointer<FilterDialog> running(dialog);
    const int result = dialog->exec();
    if (!running)
        return;
    if (result == QDialog::Accepted) {
        // The condition is cloned first because the dialog's own copy does not outlive the dialog.
        auto *condition = static_cast<GridFilterGroupCondition *>(running->condition()->clone());
        GridViewUpdateBracket bracket(this);
        // Hiding the panel deletes the dialog.
        hideFilterPanel();
        userFilter->setCondition(condition, true);
        showFilterPanel();
    } else if (!userFilter->isActive()) {
        // With an active filter a cancelled dialog is kept for the next call; without one it is
        // dropped.
        destroyFilterDialog();
    }
}

void GridViewBase::destroyFilterDialog()
{
    delete m_d->filterDialog.data();
    m_d->filterDialog = nullptr;
}

// Builds a new modal dialog for each call, filled with the current condition only when the filter
// is active.
void GridViewBase::showFilterEditor()
{
    FilterEditorDialog dialog(this, m_d->grid);
    centreOverLayout(this, &dialog);
    GridFilter *userFilter = filter();
    if (userFilter && userFilter->isActive())
        dialog.editor()->setCondition(userFilter->condition());
    dialog.exec();
}

} // namespace Kavrin
