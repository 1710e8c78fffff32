#include "studio/VHResourceInspector.h"

#include "design/document/IStyleDocument.h"
#include "design/document/StyleDocumentResourceModel.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridPictureEditor.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHInspectorSupport.h"

#include <QMenu>
#include <QVBoxLayout>

#include <utility>

using namespace Kavrin;

VHResourceInspector::VHResourceInspector(VHDocumentPanel *panel, QWidget *parent)
    : QWidget(parent), m_panel(panel), m_grid(new CardGrid(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setViewType(CardGrid::CardView);
    GridCardView *view = this->view();
    view->beginUpdate();
    VHInspectorSupport::applyViewOptions(view, true);
    VHInspectorSupport::applyCardOptions(view);
    // The picture cells draw the image; the model's decoration would draw it twice.
    view->options()->setModelDecoration(false);
    view->options()->setGroupsHeaderText(tr("Assets"));
    view->endUpdate();
    connect(view, &GridViewBase::contextMenu, this, &VHResourceInspector::contextMenu);
    connect(view, &GridViewBase::focusRowChanged, this, &VHResourceInspector::rowChanged);
    initModel();
}

VHResourceInspector::~VHResourceInspector()
{
    m_model = nullptr;
    delete m_grid;
    m_grid = nullptr;
}

GridCardView *VHResourceInspector::view() const
{
    return static_cast<GridCardView *>(m_grid->rootView());
}

void VHResourceInspector::initModel()
{
    IStyleDocument *document = m_panel->document();
    auto *model = new StyleDocumentResourceModel(document, document->documentTheme(), m_grid);
    connect(model, &QAbstractItemModel::dataChanged, this, &VHResourceInspector::modelDataChanged);
    GridCardView *view = this->view();
    view->beginUpdate();
    view->setModel(model, QModelIndex());
    delete std::exchange(m_model, model);
    if (GridColumn *image = view->getColumnByModelColumnName(QStringLiteral("Image"))) {
        image->setRowSpan(5);
        // The model keeps its display role for text, as item views expect;
        // the picture is its edit value.
        image->dataBinding()->setDisplayRole(Qt::EditRole);
        image->setEditorType(GridEditor::Picture);
        image->editorRepository()->setEditable(false);
        // A thumbnail: in the middle of its cell, never blown up past its own
        // size, and smooth where it has to shrink. Aligned to a side, the
        // cell's ground showed as a strip beside it.
        image->setTextAlignment(Qt::AlignCenter);
        if (auto *picture = qobject_cast<GridPictureEditorRepository *>(image->editorRepository())) {
            picture->setTransformMode(Qt::SmoothTransformation);
            picture->setEnlarges(false);
        }
    }
    // A name reads from the start of the line; the card's text cells lean right.
    if (GridColumn *name = view->getColumnByModelColumnName(QStringLiteral("Name")))
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (GridColumn *size = view->getColumnByModelColumnName(QStringLiteral("Size"))) {
        size->setTextAlignment(Qt::AlignCenter);
        size->editorRepository()->setEditable(false);
    }
    view->endUpdate();
    if (m_grid->isVisible())
        VHInspectorSupport::bestFit(view);
    update();
}

void VHResourceInspector::contextMenu(ContextMenuEventArgs *args)
{
    QMenu *menu = args ? args->contextMenu() : nullptr;
    if (!menu)
        return;
    VHInspectorSupport::fillMenuHead(menu, view());
    VHInspectorSupport::addRemoveRow(menu, view(), tr("Remove Pixmap"));
}

void VHResourceInspector::rowChanged(int, int)
{
}

void VHResourceInspector::modelDataChanged(const QModelIndex &, const QModelIndex &)
{
}

void VHResourceInspector::showEvent(QShowEvent *event)
{
    m_grid->setFocus(Qt::OtherFocusReason);
    VHInspectorSupport::bestFit(view());
    QWidget::showEvent(event);
}
