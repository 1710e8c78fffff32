/*
 * Shows the document's components in a tree grid and offers commands on their rows. The
 * constructor builds view, model and Edit Component action in one go, so the panel must already
 * have a document. The context menu and editComponent both go by the focused row, while a double
 * click goes by the clicked cell and opens a preview.
 */
#include "studio/VHComponentsInspector.h"

#include "design/document/ComponentsDocumentModel.h"
#include "design/document/IStyleDocument.h"
#include "design/model/StyleObject.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHInspectorSupport.h"

#include <QAction>
#include <QMenu>
#include <QResizeEvent>

using namespace Kavrin;

VHComponentsInspector::VHComponentsInspector(VHDocumentPanel *panel, QWidget *parent)
    : QWidget(parent), m_panel(panel), m_grid(new TreeGrid(this))
{
    // Must come before the first view() call, which casts the root view to GridTreeView without a
    // check.
    m_grid->setViewType(TreeGrid::TreeView);
    GridTreeView *view = this->view();
    // Disabled at first, so that removal is not on offer before contextMenu has looked at the
    // focused row.
    if (QAction *remove = view->action(GridViewBase::RemoveRowAction))
        remove->setEnabled(false);
    view->beginUpdate();
    VHInspectorSupport::applyViewOptions(view, false);
    // A component dragged out is placed as an instance; a move would take
    // the component itself away from the document.
    view->options()->setSupportedDropActions(Qt::CopyAction);
    VHInspectorSupport::applyTableOptions(view);
    view->options()->setGroupsHeaderText(tr("Components"));
    view->endUpdate();

    IStyleDocument *document = panel->document();
    m_model = new ComponentsDocumentModel(document, document->componentRepository(), m_grid);
    // The model is bound before the calls below, because expanding and column setup work on the
    // rows and columns it brings.
    view->setModel(m_model, QModelIndex());
    VHInspectorSupport::fitOnChanges(view, m_model);
    view->expandToLevel(2);
    VHInspectorSupport::setupObjectColumns(view);

    // Owned by the inspector: nothing else would delete it.
    m_editComponentAction = new QAction(tr("Edit Component"), this);
    connect(m_editComponentAction, &QAction::triggered, this, &VHComponentsInspector::editComponent);
    m_editComponentAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The shortcut works only while this page or one of its children has the focus, and only
    // because addAction attaches the action to the page.
    m_editComponentAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_editComponentAction);

    connect(view, &GridViewBase::contextMenu, this, &VHComponentsInspector::contextMenu);
    connect(view, &GridViewBase::cellDblClicked, this, &VHComponentsInspector::objectDblClicked);
}

VHComponentsInspector::~VHComponentsInspector()
{
    // Cleared first, so model() returns null while the grid is torn down. Deleting the grid here
    // has that happen while this class's members still exist.
    m_model = nullptr;
    delete m_grid;
    m_grid = nullptr;
}

GridTreeView *VHComponentsInspector::view() const
{
    return static_cast<GridTreeView *>(m_grid->rootView());
}

void VHComponentsInspector::contextMenu(ContextMenuEventArgs *args)
{
    QMenu *menu = args ? args->contextMenu() : nullptr;
    if (!menu)
        return;
    GridTreeView *view = this->view();
    VHInspectorSupport::fillMenuHead(menu, view);
    // The menu is built for the focused row; the cell in the event is not consulted.
    StyleObject *object = VHInspectorSupport::rowObject(view, view->focusedRow());
    if (!object || object->kind() != StyleObjectKind::Component) {
        // Offered only for components; states and their objects stay.
        if (QAction *remove = view->action(GridViewBase::RemoveRowAction))
            remove->setEnabled(false);
        return;
    }
    menu->addSeparator();
    menu->addAction(m_editComponentAction);
    VHInspectorSupport::addRemoveRow(menu, view, tr("Remove Component"));
}

void VHComponentsInspector::objectDblClicked(CellClickEventArgs *args)
{
    // Only a double click in column 1 opens the preview; other columns are left alone.
    if (!args || args->cell().columnIndex() != 1)
        return;
    VHInspectorSupport::showPreview(m_panel->document(),
                                    VHInspectorSupport::rowObject(view(), args->cell().row()));
}

void VHComponentsInspector::editComponent()
{
    VHDocumentEditor *editor = m_panel->documentEditor();
    if (!editor)
        return;
    StyleObject *object = VHInspectorSupport::rowObject(view(), view()->focusedRow());
    // The shortcut can fire on any row or on none, unlike the menu entry, so the kind is checked
    // again here. For anything but a component the editor is called with an empty handle.
    const bool component = object && object->kind() == StyleObjectKind::Component;
    editor->startEditComponent(StyleObjectRef(component ? object : nullptr));
}

void VHComponentsInspector::showEvent(QShowEvent *event)
{
    // Focus inside the page also makes the Edit Component shortcut work as soon as the page is
    // shown.
    m_grid->setFocus(Qt::OtherFocusReason);
    VHInspectorSupport::bestFit(view());
    QWidget::showEvent(event);
}

void VHComponentsInspector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page has no layout, so the grid is resized by hand to cover it.
    m_grid->setGeometry(QRect(QPoint(0, 0), size()));
}
