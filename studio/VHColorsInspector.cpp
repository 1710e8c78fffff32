/*
 * Shows a theme's colours in a table grid that fills the page. The constructor sets up the view
 * without a model; the first setTheme creates the model, binds it and chooses the column editors,
 * and later calls only renew the header text. Changes in the model come back through
 * modelDataChanged, which passes them on to the document editor if there is one.
 */
#include "studio/VHColorsInspector.h"

#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocumentThemeColorModel.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHInspectorSupport.h"

#include <QMenu>
#include <QVBoxLayout>

using namespace Kavrin;

VHColorsInspector::VHColorsInspector(VHDocumentPanel *panel, QWidget *parent)
    : QWidget(parent), m_panel(panel), m_grid(new Grid(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setViewType(Grid::TableView);
    GridTableView *view = this->view();
    view->beginUpdate();
    VHInspectorSupport::applyViewOptions(view, true);
    VHInspectorSupport::applyTableOptions(view);
    view->options()->setGroupsHeaderText(tr("Colors"));
    view->endUpdate();
    connect(view, &GridViewBase::contextMenu, this, &VHColorsInspector::contextMenu);
    connect(view, &GridViewBase::focusRowChanged, this, &VHColorsInspector::rowChanged);
    connect(view, &GridViewBase::cellDblClicked, this, &VHColorsInspector::objectDblClicked);
}

VHColorsInspector::~VHColorsInspector()
{
    // Cleared first, so that model() returns null while the grid is torn down. The grid is deleted
    // here and not left to ~QWidget, which runs only after this class's own part is gone.
    m_model = nullptr;
    delete m_grid;
    m_grid = nullptr;
}

GridTableView *VHColorsInspector::view() const
{
    // The cast is unchecked and relies on the constructor having set the view type to TableView.
    return static_cast<GridTableView *>(m_grid->rootView());
}

void VHColorsInspector::setTheme(IStyleDocumentTheme *theme)
{
    GridTableView *view = this->view();
    if (!m_model) {
        m_model = new StyleDocumentThemeColorModel(m_panel->document(), theme, m_grid);
        connect(m_model, &QAbstractItemModel::dataChanged, this, &VHColorsInspector::modelDataChanged);
        VHInspectorSupport::fitOnChanges(view, m_model);
        view->beginUpdate();
        view->setModel(m_model, QModelIndex());
        // The editors can be set only once the model is bound, as the columns are looked up by
        // model column: 0 is the name, 1 the colour.
        if (GridColumn *name = VHInspectorSupport::modelColumn(view, 0)) {
            name->setEditorType(GridEditor::String);
            // A name is a word: it reads from the left.
            name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (GridColumn *color = VHInspectorSupport::modelColumn(view, 1)) {
            color->setEditorType(GridEditor::Color);
            color->editorRepository()->setImmediatePost(true);
        }
        view->endUpdate();
        // A page still hidden is fitted later, in showEvent.
        if (m_grid->isVisible())
            VHInspectorSupport::bestFit(view);
    }
    // Without a theme the name is empty and the header ends after the dash.
    const QString name = theme ? theme->themeName(theme->currentTheme()) : QString();
    view->options()->setGroupsHeaderText(tr("Colors for theme - %1").arg(name));
    update();
}

void VHColorsInspector::contextMenu(ContextMenuEventArgs *args)
{
    QMenu *menu = args ? args->contextMenu() : nullptr;
    if (!menu)
        return;
    VHInspectorSupport::fillMenuHead(menu, view());
    VHInspectorSupport::addRemoveRow(menu, view(), tr("Remove Color"));
}

void VHColorsInspector::rowChanged(int, int)
{
}

void VHColorsInspector::objectDblClicked(CellClickEventArgs *)
{
}

void VHColorsInspector::modelDataChanged(const QModelIndex &, const QModelIndex &)
{
    // A colour belongs to no single object, so the editor gets an empty handle and an empty
    // rectangle.
    if (VHDocumentEditor *editor = m_panel->documentEditor())
        editor->invalidateObject(StyleObjectRef(), QRectF());
}

void VHColorsInspector::showEvent(QShowEvent *event)
{
    m_grid->setFocus(Qt::OtherFocusReason);
    VHInspectorSupport::bestFit(view());
    QWidget::showEvent(event);
}
