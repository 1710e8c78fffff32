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
#include "kavrin/grid/views/GridViewport.h"
#include "studio/AdobeXdWidget.h"
#include "studio/VHPreviewBase.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QStyle>
#include <QtGlobal>

#include <algorithm>

using namespace Kavrin;

namespace {

// Fits the view's columns again once a resize of its grid has been laid out.
class RefitOnResize : public QObject
{
public:
    explicit RefitOnResize(GridViewBase *view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            QMetaObject::invokeMethod(
                m_view,
                [view = m_view] {
                    if (view->grid() && view->grid()->isVisible())
                        VHInspectorSupport::bestFit(view);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    GridViewBase *m_view;
};

} // namespace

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
    // Best fit keeps room for a small icon in every cell and header; these
    // show none, so that room is not part of what they need.
    // The first column, the name, takes what the others leave. The others
    // show whole, their headers included, as long as the name keeps its
    // header's width: a long name is elided rather than pushing Type and Hide
    // out of a narrow page. Only where even that does not fit do the others
    // give way, down to their cells, the name keeping what it needs.
    const double zoom = view->options()->zoomFactor();
    const int icon = qRound(view->grid()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view->grid()) * zoom);
    const int margin = view->grid()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->grid());
    struct Need
    {
        GridColumnBase *column;
        int cells;
        int whole;
    };
    QList<Need> others;
    GridColumnBase *name = nullptr;
    int nameCells = 0;
    int nameLeast = 0;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        GridColumnBase *column = view->getColumn(i);
        if (!column || !column->isVisible())
            continue;
        const int cells = std::max(0, layout->bestFitSize(column, int(BestFitRowsOnScreen)).width() - icon);
        // The caption between the header's margins: the header's own best fit
        // keeps room for buttons these headers do not show.
        const int header = qRound(QFontMetricsF(view->getColumnFont(column)).horizontalAdvance(column->caption()) * zoom)
            + 2 * margin + 2;
        if (!name) {
            name = column;
            nameCells = cells;
            nameLeast = header > 0 ? std::min(cells, header) : cells;
        } else {
            others.append({column, cells, std::max(cells, header)});
        }
    }
    if (!name)
        return;
    const int available = view->grid()->gridViewport()->width();
    int wholes = 0;
    int least = 0;
    for (const Need &need : std::as_const(others)) {
        wholes += need.whole;
        least += need.cells;
    }
    const bool othersWhole = available - wholes >= nameLeast;
    const int room = available - (othersWhole ? wholes : least);
    const int nameMin = std::max(nameLeast, std::min(nameCells, room));
    if (nameMin > 0)
        name->setMinWidth(qRound(nameMin / zoom));
    for (const Need &need : std::as_const(others)) {
        const int min = othersWhole ? need.whole : need.cells;
        if (min > 0)
            need.column->setMinWidth(qRound(min / zoom));
        if (need.whole > 0)
            need.column->setMaxWidth(std::max(need.column->minWidth(), qRound(need.whole / zoom)));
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
    // How far a long name gives way depends on the page's width.
    if (view->grid() && !view->grid()->property("vh_refitOnResize").toBool()) {
        view->grid()->setProperty("vh_refitOnResize", true);
        view->grid()->installEventFilter(new RefitOnResize(view));
    }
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
