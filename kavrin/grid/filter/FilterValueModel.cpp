/*
 * Serves a flat table of two columns, a check mark and a text, over a list of entries of which
 * only some may be visible. A row is translated through the visible list to its entry, so a check
 * belongs to the entry and not to the row. The row count is a copy taken when a change ends, so
 * entries and visible rows are to be replaced between beginChange() and endChange().
 */
#include "kavrin/grid/filter/FilterValueModel.h"

#include "kavrin/grid/GridSelection.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

FilterValueModel::FilterValueModel(GridColumn *column, QObject *parent)
    : QAbstractItemModel(parent), m_column(column)
{
}

FilterValueModel::~FilterValueModel() = default;

void FilterValueModel::beginChange()
{
    beginResetModel();
}

void FilterValueModel::endChange()
{
    // Must precede endResetModel(), upon which views read the row count again.
    m_count = int(m_visible.size());
    endResetModel();
}

QModelIndex FilterValueModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_count || column < 0 || column >= 2)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FilterValueModel::parent(const QModelIndex &index) const
{
    Q_UNUSED(index);
    return QModelIndex();
}

int FilterValueModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children; a count for a valid parent would make the table look like an endless
    // tree.
    return parent.isValid() ? 0 : m_count;
}

int FilterValueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant FilterValueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return QVariant();
    // With visible entries 0, 3 and 4, row 1 shows entry 3.
    const Entry &entry = m_entries.at(m_visible.at(index.row()));
    if (index.column() == 0) {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::CheckStateRole)
            return entry.checked;
        return QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The column's repository turns the value into text; without a column or repository the
        // variant's own conversion is used.
        if (GridEditorRepository *repository = m_column ? m_column->editorRepository() : nullptr)
            return repository->valueToText(entry.value);
        return entry.value.toString();
    }
    return QVariant();
}

bool FilterValueModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Writes are accepted under EditRole only, though data() also answers CheckStateRole.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_count)
        return false;
    if (index.column() == 0) {
        const bool checked = value.toBool();
        m_entries[m_visible.at(index.row())].checked = checked;
        // Once a value view is set, the check is mirrored as the selection of its row.
        if (m_valueView)
            m_valueView->selectRow(index.row(), checked ? SelectionOperators(SelectionOperator::Select)
                                                        : SelectionOperators(SelectionOperator::Deselect));
    }
    emit dataChanged(index, index);
    return true;
}

QVariant FilterValueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation);
    Q_UNUSED(role);
    if (section == 0)
        return QStringLiteral("Boolean");
    if (section == 1)
        return QStringLiteral("Integer");
    return QVariant();
}

Qt::ItemFlags FilterValueModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The check is editable but not user-checkable, so it changes through an editor; neither
    // column carries the selectable flag.
    if (index.column() == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

} // namespace Kavrin
