/*
 * Binds one column of the controller's model and reads and writes cell data for it. Callers pass
 * an index from any column of a row, which columnIndex moves to the bound column before the model
 * is asked. In RelationLookup mode, supported roles are read from and written to a row of the
 * related model instead. Column name and id come from the horizontal header of the controller's
 * model.
 */
#include "kavrin/grid/GridModelDataBinding.h"

#include "kavrin/grid/GridModelController.h"

#include <QAbstractItemModel>

namespace Kavrin {

namespace {
constexpr int ColumnIdRole = Qt::UserRole + 101;
}

// The controller may be null: the header lookups then return empty results, and setValue skips the
// modified mark.
GridModelDataBinding::GridModelDataBinding(GridModelController *controller, int column)
    : m_controller(controller)
    , m_column(column)
{
}

GridModelDataBinding::~GridModelDataBinding() = default;

void GridModelDataBinding::setAutoValue(bool autoValue)
{
    if (m_autoValue != autoValue)
        m_autoValue = autoValue;
}

QString GridModelDataBinding::columnName() const
{
    const QAbstractItemModel *model = m_controller ? m_controller->model() : nullptr;
    if (m_column < 0 || !model)
        return QString();
    return model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant GridModelDataBinding::id() const
{
    // Without a column or model the result is a valid variant holding an empty string, not an
    // invalid variant.
    const QAbstractItemModel *model = m_controller ? m_controller->model() : nullptr;
    if (m_column < 0 || !model)
        return QVariant(QString());
    return model->headerData(m_column, Qt::Horizontal, ColumnIdRole);
}

// The sibling keeps the row and parent, so this works in tree models too. An invalid result means
// there is no cell to use, and callers test for it.
QModelIndex GridModelDataBinding::columnIndex(const QModelIndex &index) const
{
    if (!index.model() || m_column < 0)
        return QModelIndex();
    if (index.column() == m_column)
        return index;
    return index.siblingAtColumn(m_column);
}

bool GridModelDataBinding::getValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &value) const
{
    if (m_relationMode == RelationLookup && isRelationModelColumnRoleSupported(role)) {
        // Passed by reference, so the lookup can choose a different role for the related model
        // than the one asked for.
        Qt::ItemDataRole relationRole = role;
        const QModelIndex found = getRelationModelIndex(index, role, relationRole);
        // A failed lookup does not fall back to the grid's own key; value stays untouched.
        if (!found.isValid())
            return false;
        value = found.model()->data(found, relationRole);
        return true;
    }
    const QModelIndex sibling = columnIndex(index);
    if (!sibling.isValid())
        return false;
    value = sibling.model()->data(sibling, role);
    return true;
}

bool GridModelDataBinding::setValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value)
{
    if (!index.isValid())
        return false;
    if (m_relationMode == RelationLookup && isRelationModelColumnRoleSupported(role)) {
        // The value belongs to the looked-up row; the grid's key stays.
        Qt::ItemDataRole relationRole = role;
        const QModelIndex found = getRelationModelIndex(index, role, relationRole);
        if (!found.isValid())
            return false;
        return const_cast<QAbstractItemModel *>(found.model())->setData(found, value, relationRole);
    }
    const QModelIndex sibling = columnIndex(index);
    if (!sibling.isValid())
        return false;
    const bool ok = const_cast<QAbstractItemModel *>(sibling.model())->setData(sibling, value, role);
    // Marks the data modified only once the grid's model has accepted the value. Writes to a
    // related model return earlier and do not reach this.
    if (ok && m_controller)
        m_controller->setDataModified();
    return ok;
}

// Lets the model fill several roles in one call. It reads the bound column itself, even in
// RelationLookup mode.
bool GridModelDataBinding::getMultiValue(const QModelIndex &index, QModelRoleDataSpan &span) const
{
    const QModelIndex sibling = columnIndex(index);
    if (!sibling.isValid())
        return false;
    sibling.model()->multiData(sibling, span);
    return true;
}

// Without a matching cell no flags are set, so it counts as neither enabled nor editable.
Qt::ItemFlags GridModelDataBinding::getFlags(const QModelIndex &index) const
{
    const QModelIndex sibling = columnIndex(index);
    if (!sibling.isValid())
        return Qt::ItemFlags();
    return sibling.model()->flags(sibling);
}

} // namespace Kavrin
