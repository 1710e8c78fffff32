// Removing rows from the model, and exchanging cells with the clipboard.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridSelection.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QMap>
#include <QMimeData>
#include <QPersistentModelIndex>

#include <algorithm>
#include <memory>
#include <vector>

namespace Kavrin {

namespace {

bool inSameModelRow(const QModelIndex &a, const QModelIndex &b)
{
    return a.row() == b.row() && a.parent() == b.parent();
}

} // namespace

bool GridViewBase::removeRow(const GridRow &row)
{
    return removeRows(row, 1);
}

bool GridViewBase::removeRowByIndex(int rowIndex)
{
    return removeRowsByIndex(rowIndex, 1);
}

bool GridViewBase::removeRowsByIndex(int rowIndex, int count)
{
    GridModelController *controller = m_d->controller;
    return controller && removeRows(controller->getGridRow(rowIndex), count);
}

bool GridViewBase::removeRows(const GridRow &row, int count)
{
    GridModelController *controller = m_d->controller;
    if (!controller || controller->isNewRowMode() || !row.isValid())
        return false;
    QList<QModelIndex> indexes;
    const int last = std::min(controller->getGridRowCount(), row.rowIndex() + std::max(count, 0));
    for (int rowIndex = row.rowIndex(); rowIndex < last; ++rowIndex)
        indexes.append(rowIndex == row.rowIndex() ? row.modelIndex(0) : controller->getGridRow(rowIndex).modelIndex(0));
    return removeModelIndexes(indexes);
}

void GridViewBase::removeSelectedRows()
{
    if (GridSelection *selection = this->selection())
        removeModelIndexes(selection->selectedIndexes());
}

bool GridViewBase::removeModelIndexes(const QList<QModelIndex> &indexes)
{
    const QAbstractItemModel *model = this->model();
    QMap<QModelIndex, QList<int>> rowsByParent;
    for (const QModelIndex &index : indexes) {
        // Another model's index would name a parent this model does not know.
        if (index.row() < 0 || index.column() < 0 || !index.model() || index.model() != model)
            continue;
        rowsByParent[index.parent()].append(index.row());
    }
    // Removing a parent takes its children along and moves the rows after
    // it: every parent is held so that a later one is found again, or
    // skipped once it is gone.
    struct Group
    {
        QPersistentModelIndex parent;
        bool root;
        QList<int> rows;
    };
    std::vector<Group> groups;
    groups.reserve(size_t(rowsByParent.size()));
    for (auto it = rowsByParent.begin(); it != rowsByParent.end(); ++it) {
        QList<int> &rows = it.value();
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        groups.push_back({QPersistentModelIndex(it.key()), !it.key().isValid(), std::move(rows)});
    }
    for (Group &group : groups) {
        if (!group.root && !group.parent.isValid())
            continue;
        if (!removeModelRows(group.parent, group.rows))
            return false;
    }
    return true;
}

bool GridViewBase::removeModelRows(const QModelIndex &parent, QList<int> &rows)
{
    GridModelController *controller = m_d->controller;
    if (!controller)
        return false;
    std::sort(rows.begin(), rows.end());
    RowRemovingEventArgs args(this, rows);
    emit rowRemoving(&args);
    if (args.isHandled())
        return false;

    // Runs are taken from the last row up, so that no removal moves a row
    // still to come; the handler's list may come in any order.
    QList<int> remaining = rows;
    std::sort(remaining.begin(), remaining.end());
    remaining.erase(std::unique(remaining.begin(), remaining.end()), remaining.end());
    bool refused = false;
    beginUpdate();
    for (qsizetype end = remaining.size(); end > 0 && !refused;) {
        qsizetype first = end - 1;
        while (first > 0 && remaining.at(first - 1) == remaining.at(first) - 1)
            --first;
        refused = !controller->removeModelRows(parent, remaining.at(first), int(end - first));
        end = first;
    }
    endUpdate();

    if (refused) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't remove row."));
        return false;
    }
    if (!controller->submitData()) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
        return false;
    }
    return true;
}

void GridViewBase::slot_removeRow()
{
    // The option forbids removal from every path, the shortcut included.
    if (!m_d->options || !m_d->options->isRowRemoveEnabled())
        return;
    const GridViewOptions::SelectionPolicy policy = m_d->options->selectionPolicy();
    if (policy == GridViewOptions::MultiRowSelection || policy == GridViewOptions::MultiCellSelection) {
        removeSelectedRows();
        return;
    }
    const GridRow row = m_d->contextPrimitive ? kvr_contextRow(m_d->contextPrimitive) : focusedRow();
    if (row.isValid())
        removeRows(row, 1);
}

void GridViewBase::copy()
{
    GridModelController *controller = m_d->controller;
    GridSelection *selection = this->selection();
    if (!controller || !selection)
        return;
    const QList<QModelIndex> indexes = selection->selectedIndexes();
    if (indexes.isEmpty())
        return;
    std::unique_ptr<QMimeData> mime(controller->createMimeData(indexes));
    // A model without MIME types of its own still copies its text.
    if (!mime)
        mime = std::make_unique<QMimeData>();
    addTextToMimeData(mime.get(), indexes);
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void GridViewBase::addTextToMimeData(QMimeData *mime, const QList<QModelIndex> &indexes)
{
    if (!mime)
        return;
    const bool horizontal = !m_d->layout || m_d->layout->orientation() == Qt::Horizontal;
    QList<QModelIndex> ordered = indexes;
    // Vertical views show a model row as a column: the output follows the
    // columns, each in the order given.
    if (!horizontal) {
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const QModelIndex &a, const QModelIndex &b) { return a.column() < b.column(); });
    }

    // What turns a model column's value into text, found once per column.
    struct Source
    {
        bool found = false;
        GridModelDataBinding *binding = nullptr;
        GridEditorRepository *repository = nullptr;
    };
    std::vector<Source> sources;
    auto sourceOf = [&](int modelColumn) -> const Source & {
        if (size_t(modelColumn) >= sources.size())
            sources.resize(size_t(modelColumn) + 1);
        Source &source = sources[size_t(modelColumn)];
        if (!source.found) {
            source.found = true;
            if (auto *column = qobject_cast<GridColumn *>(getColumnByModelColumn(modelColumn))) {
                source.binding = column->dataBinding();
                source.repository = source.binding ? column->editorRepository() : nullptr;
            }
        }
        return source;
    };

    QString html = QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>");
    QString text;
    QModelIndex previous = ordered.isEmpty() ? QModelIndex() : ordered.first();
    for (const QModelIndex &index : std::as_const(ordered)) {
        const bool rowChanged = !inSameModelRow(index, previous);
        const bool columnChanged = index.column() != previous.column();
        if (horizontal ? rowChanged : columnChanged) {
            html += QLatin1String("</td></tr><tr><td>");
            text += QLatin1Char('\n');
        } else if (horizontal ? columnChanged : rowChanged) {
            html += QLatin1String("</td><td>");
            text += QLatin1Char('\t');
        }
        previous = index;

        // A column the view does not have leaves its cell empty.
        if (index.column() < 0)
            continue;
        const Source &source = sourceOf(index.column());
        if (!source.repository)
            continue;
        QVariant value;
        source.binding->getValue(index, source.binding->displayRole(), value);
        const QString s = source.repository->valueToText(value);
        text += s;
        // Cell text is data, never markup.
        html += s.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    }
    html += QLatin1String("</td></tr>");
    mime->setHtml(html);
    mime->setText(text);
}

void GridViewBase::paste()
{
    GridModelController *controller = m_d->controller;
    QAbstractItemModel *model = controller ? controller->model() : nullptr;
    if (!model)
        return;
    const QModelIndex focus = focusedRow().modelIndex(0);
    const int startRow = focus.isValid() ? focus.row() + 1 : 0;
    // Without a focused row the rows go where the grid shows its own.
    const QModelIndex parent = focus.isValid() ? focus.parent() : controller->parentIndex();

    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    if ((model->supportedDropActions() & Qt::CopyAction)
        && controller->canDropMimeData(mime, Qt::CopyAction, startRow, 0, parent)) {
        controller->dropMimeData(mime, Qt::CopyAction, startRow, 0, parent);
        model->submit();
        return;
    }

    const QString text = mime->text();
    if (text.isEmpty())
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Without new rows the cells would land on rows that are there already.
    if (!model->insertRows(startRow, int(lines.size()), parent))
        return;
    const int columnCount = model->columnCount(parent);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int row = startRow + int(i);
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        const int count = std::min(int(cells.size()), columnCount);
        for (int j = 0; j < count; ++j) {
            // Cells past the view's columns, and automatic values, are left alone.
            auto *column = qobject_cast<GridColumn *>(getColumnByModelColumn(j));
            GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
            if (!binding || binding->isAutoValue())
                continue;
            model->setData(model->index(row, j, parent), QVariant(cells.at(j)), Qt::EditRole);
        }
    }
    model->submit();
}

} // namespace Kavrin
