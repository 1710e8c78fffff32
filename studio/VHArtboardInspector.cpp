/*
 * Shows the objects of one artboard as a tree and keeps the tree's focused row in step with the
 * document's selection. setArtboard() gives the tree a new model, selectObject() carries a
 * selection into the tree, and rowChanged() carries a focused row back to the document. Both
 * directions share m_following, which keeps a focus change made by this code from returning as a
 * user's choice. The context menu offers the panel's object actions, and changes to the model's
 * data are reported to the document editor.
 */
#include "studio/VHArtboardInspector.h"

#include "design/document/ArtboardDocumentModel.h"
#include "design/document/IStyleDocument.h"
#include "design/model/StyleObject.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "studio/ComboBoxEdit.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHInspectorSupport.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolBox>
#include <QVBoxLayout>

#include <utility>

using namespace Kavrin;

VHArtboardInspector::VHArtboardInspector(VHDocumentPanel *panel, QWidget *parent)
    : QWidget(parent), m_panel(panel), m_grid(new TreeGrid(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setViewType(TreeGrid::TreeView);
    GridTreeView *view = this->view();
    // Removing a row would remove objects outside any undo step: deleting
    // is the document window's Delete command.
    if (QAction *remove = view->action(GridViewBase::RemoveRowAction))
        remove->setEnabled(false);
    view->beginUpdate();
    VHInspectorSupport::applyViewOptions(view, true);
    view->options()->setKeepFocusedRow(false);
    view->options()->setGestureEnabled(true);
    VHInspectorSupport::applyTableOptions(view);
    view->options()->setGroupsHeaderText(tr("Artboard"));
    view->endUpdate();
    connect(view, &GridViewBase::contextMenu, this, &VHArtboardInspector::contextMenu);
    connect(view, &GridViewBase::focusRowChanged, this, &VHArtboardInspector::rowChanged);
    connect(view, &GridViewBase::cellDblClicked, this, &VHArtboardInspector::objectDblClicked);
}

VHArtboardInspector::~VHArtboardInspector()
{
    // The model is the grid's child and goes with it.
    m_model = nullptr;
    delete m_grid;
    m_grid = nullptr;
}

GridTreeView *VHArtboardInspector::view() const
{
    // The cast is unchecked: it relies on the constructor having set the TreeView type before the
    // first call.
    return static_cast<GridTreeView *>(m_grid->rootView());
}

void VHArtboardInspector::setArtboard(StyleObjectRef artboard)
{
    // A new model can move the focused row; with this set, rowChanged() does not turn that into a
    // selection.
    const QScopedValueRollback<bool> following(m_following, true);
    IStyleDocument *document = m_panel->document();
    auto *model = new ArtboardDocumentModel(document, artboard, m_grid);
    connect(model, &QAbstractItemModel::dataChanged, this, &VHArtboardInspector::modelDataChanged);
    GridTreeView *view = this->view();
    VHInspectorSupport::fitOnChanges(view, model);
    view->beginUpdate();
    view->setModel(model, QModelIndex());
    view->expandToLevel(4);
    StyleObject *board = document->object(artboard);
    view->options()->setGroupsHeaderText(tr(" %1").arg(board ? board->name() : tr("Empty")));
    VHInspectorSupport::setupObjectColumns(view);
    view->endUpdate();
    // The old model goes only after the view has taken the new one, and m_model already points to
    // the new one while the old is destroyed.
    delete std::exchange(m_model, model);
    // A hidden grid is fitted later, by showEvent().
    if (m_grid->isVisible())
        VHInspectorSupport::bestFit(view);
}

void VHArtboardInspector::selectObject(StyleObject *object)
{
    // The rollback restores the earlier value, not false, so a nested call to setArtboard() leaves
    // the flag set until this method returns.
    const QScopedValueRollback<bool> following(m_following, true);
    GridTreeView *view = this->view();
    if (!object) {
        view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
        return;
    }
    IStyleDocument *document = m_panel->document();
    QModelIndex index;
    // An object missing from the shown model may belong to another artboard: that one is made
    // current before the row is looked up. With -1 the artboard stays, and focusObjectRow() clears
    // the focus.
    if (m_model && !m_model->indexOfObject(object, index)) {
        const int artboard = document->artboardIndexOf(StyleObjectRef(object));
        if (artboard != -1) {
            if (SDDocumentStatusBarPanel *status = m_panel->statusPanel()) {
                if (ComboBoxEdit *box = status->artboardBox(); box && artboard < box->count()) {
                    // The box only has to show the new index; the switch itself is the explicit
                    // call below, so its signal is held back.
                    const QSignalBlocker blocker(box);
                    box->setCurrentIndex(artboard);
                }
            }
            m_panel->setCurrentArtboard(artboard);
        }
    }
    focusObjectRow(object);
    if (!document->isBusy())
        m_panel->showInspector(this);
}

void VHArtboardInspector::focusObjectRow(StyleObject *object)
{
    GridTreeView *view = this->view();
    QModelIndex index;
    if (!m_model || !m_model->indexOfObject(object, index)) {
        view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
        return;
    }
    // The model can know an object for which the view has no row yet. Opening the parent is then
    // tried, and the row is asked for a second time.
    GridRow row = index.isValid() ? view->getRow(index) : GridRow();
    // Expanding an open parent would still refresh the whole tree.
    if (index.isValid() && !row.isValid()) {
        view->expand(index.parent());
        row = view->getRow(index);
    }
    if (row.isValid()) {
        view->setFocusedRowIndex(row.rowIndex(), Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
        return;
    }
    // Still without a row, the tree drops its focus and returns to the top, so that no other
    // object looks selected.
    view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    if (view->getRowCount() > 0)
        view->scrollToRow(view->getRow(0), true);
}

void VHArtboardInspector::rowChanged(int, int rowIndex)
{
    if (m_following || !m_model)
        return;
    // A row that stands for no object selects the model's root object instead.
    StyleObject *object = VHInspectorSupport::rowObject(view(), view()->getRow(rowIndex));
    if (!object)
        object = m_model->rootObject();
    IStyleDocument *document = m_panel->document();
    // Focusing the row of the object already selected must not open another command.
    if (!object || document->object(document->selectedObject()) == object)
        return;
    document->beginCommand(0, object->name());
    document->select(StyleObjectRef(object));
    document->endCommand(false);
}

void VHArtboardInspector::objectDblClicked(CellClickEventArgs *args)
{
    // Only a double click in column 1 opens the preview; other columns are ignored.
    if (!args || args->cell().columnIndex() != 1)
        return;
    VHInspectorSupport::showPreview(m_panel->document(),
                                    VHInspectorSupport::rowObject(view(), args->cell().row()));
}

void VHArtboardInspector::contextMenu(ContextMenuEventArgs *args)
{
    QMenu *menu = args ? args->contextMenu() : nullptr;
    if (!menu)
        return;
    GridTreeView *view = this->view();
    VHInspectorSupport::fillMenuHead(menu, view);
    menu->addSeparator();
    const QList<QAction *> actions = m_panel->objectActions();
    for (QAction *action : actions) {
        // A null entry in the panel's list marks the place of a separator.
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
    // The view enabled its row removal for this menu, which does not offer it.
    if (QAction *remove = view->action(GridViewBase::RemoveRowAction))
        remove->setEnabled(false);
}

void VHArtboardInspector::modelDataChanged(const QModelIndex &, const QModelIndex &)
{
    if (VHDocumentEditor *editor = m_panel->documentEditor())
        editor->invalidateObject(StyleObjectRef(), QRectF());
}

void VHArtboardInspector::showEvent(QShowEvent *event)
{
    m_grid->setFocus(Qt::OtherFocusReason);
    VHInspectorSupport::bestFit(view());
    QWidget::showEvent(event);
}

QSize VHArtboardInspector::sizeHint() const
{
    QSize hint = m_grid->sizeHint();
    // The width follows the font alone, so long object names do not ask for a wider panel; the
    // height stays the grid's own.
    hint.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXXXXXXXXXXX")));
    return hint;
}
