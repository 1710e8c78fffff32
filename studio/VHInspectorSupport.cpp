#include "studio/VHInspectorSupport.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyledObjectRender.h"
#include "design/document/StyleDocumentModel.h"
#include "design/model/StyleObject.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "studio/AdobeXdWidget.h"
#include "studio/VHPreviewBase.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QtGlobal>

#include <algorithm>

using namespace Kavrin;

namespace VHInspectorSupport {

void applyViewOptions(GridViewBase *view, bool dragAndDrop)
{
    GridViewOptions *options = view->options();
    options->setScrollBarsTransparent(true);
    options->setScrollRowStyle(ScrollByPixel);
    options->setFieldChooserEnabled(false);
    options->setFilterEnabled(false);
    options->setGroupingEnabled(false);
    options->setColumnHidingEnabled(false);
    if (dragAndDrop) {
        options->setDragDropMode(QAbstractItemView::InternalMove);
        options->setSupportedDropActions(Qt::CopyAction);
    }
    options->setGridLines(LinesHorizontal);
    QFont font = options->groupsHeaderTextFont();
    font.setWeight(QFont::Bold);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.1);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * 1.1));
    options->setGroupsHeaderTextFont(font);
}

void applyTableOptions(GridTableView *view)
{
    view->tableOptions()->setColumnAutoWidth(true);
    view->tableOptions()->setColumnsQuickCustomization(false);
}

void applyCardOptions(GridCardView *view)
{
    view->options()->setCellWidth(170);
    view->cardOptions()->setItemTitleHeight(0);
    view->cardOptions()->setItemAlignment(Qt::AlignCenter);
}

void bestFit(GridViewBase *view)
{
    view->bestFit(BestFitMode(BestFitHeader | BestFitRowsOnScreen));
    auto *table = qobject_cast<GridTableView *>(view);
    GridViewPrimitiveBase *layout = view->layout();
    if (!table || !table->tableOptions()->columnAutoWidth() || !layout || !view->grid())
        return;
    // Best fit keeps room for a small icon in every cell; these cells show
    // none, so that room is not part of what they need.
    // The first column, the name, takes what the others leave: they grow no
    // wider than their best fit.
    const double zoom = view->options()->zoomFactor();
    const int icon = qRound(view->grid()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view->grid()) * zoom);
    bool first = true;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        GridColumnBase *column = view->getColumn(i);
        if (!column || !column->isVisible())
            continue;
        const int cells = layout->bestFitSize(column, int(BestFitRowsOnScreen)).width() - icon;
        if (cells > 0)
            column->setMinWidth(qRound(cells / zoom));
        const int fit = layout->bestFitSize(column, int(BestFitHeader | BestFitRowsOnScreen)).width();
        if (!first && fit > 0)
            column->setMaxWidth(std::max(column->minWidth(), qRound(fit / zoom)));
        first = false;
    }
}

void fitOnChanges(GridViewBase *view, QAbstractItemModel *model)
{
    // Rows added or renamed after the page was fitted would be cut: the
    // page fits again once the view has laid them out.
    const auto refit = [view] {
        if (view->grid() && view->grid()->isVisible())
            bestFit(view);
    };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model, signal, view, refit, Qt::QueuedConnection);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, refit, Qt::QueuedConnection);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, refit, Qt::QueuedConnection);
}

GridColumn *modelColumn(GridViewBase *view, int column)
{
    return qobject_cast<GridColumn *>(view->getColumnByModelColumn(column));
}

void setupObjectColumns(GridViewBase *view)
{
    for (int i = 0; i < 3; ++i) {
        GridColumn *column = modelColumn(view, i);
        if (!column)
            continue;
        column->setFilterButtonVisible(false);
        if (i == 2) {
            column->setEditorType(GridEditor::CheckBox);
            column->editorRepository()->setImmediatePost(true);
            column->setTextAlignment(Qt::AlignCenter);
        }
    }
}

void fillMenuHead(QMenu *menu, GridViewBase *view)
{
    menu->clear();
    menu->addAction(view->action(GridViewBase::FindPanelAction));
    menu->addSeparator();
    menu->addAction(view->action(GridViewBase::BestFitAction));
    menu->addAction(view->action(GridViewBase::ZoomInAction));
    menu->addAction(view->action(GridViewBase::ZoomOutAction));
}

void addRemoveRow(QMenu *menu, GridViewBase *view, const QString &text)
{
    QAction *remove = view->action(GridViewBase::RemoveRowAction);
    if (!remove)
        return;
    menu->addSeparator();
    remove->setText(text);
    menu->addAction(remove);
}

StyleObject *rowObject(GridViewBase *view, const GridRow &row)
{
    auto *model = dynamic_cast<StyleDocumentModel *>(view->model());
    if (!model || !row.isValid())
        return nullptr;
    const QModelIndex index = row.modelIndex(0);
    return index.isValid() ? model->objectOf(index) : nullptr;
}

bool showPreview(IStyleDocument *document, StyleObject *object)
{
    if (!document || !object)
        return false;
    IStyledObjectRender *render = document->createRender(StyleObjectRef(object));
    if (!render)
        return false;
    auto *preview = new AdobeXdWidget(render);
    // Nothing else would ever delete it, nor the copy of the object it draws.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(object->name());
    VHPreviewBase::showWindow(preview, nullptr);
    return true;
}

} // namespace VHInspectorSupport
