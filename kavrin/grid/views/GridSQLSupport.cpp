/*
 * Opens a database table as a Qt table model, and marks grid columns whose bound field the
 * database numbers by itself, read from that model's primary key.
 */
#include "kavrin/grid/views/GridSQLSupport.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/views/GridColumn.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlTableModel>

namespace Kavrin {

QSqlTableModel *GridSQLSupport::createSQLModel(QSqlDatabase &database, const QString &tableName, QObject *parent)
{
    if (tableName.isEmpty() || !database.isValid())
        return nullptr;
    if (!database.isOpen() && !database.open())
        return nullptr;
    auto *model = new QSqlTableModel(parent, database);
    model->setTable(tableName);
    model->select();
    // The result of select() is not looked at: the model's last error tells of a failed selection.
    if (model->lastError().type() != QSqlError::NoError) {
        delete model;
        return nullptr;
    }
    return model;
}

void GridSQLSupport::setPrimaryKey(QAbstractItemModel *model, GridColumnBase *column)
{
    // A null or other kind of model casts to null and ends the call below.
    auto *table = qobject_cast<QSqlTableModel *>(model);
    auto *bound = qobject_cast<GridColumn *>(column);
    if (!table || !bound || !bound->dataBinding())
        return;
    GridModelDataBinding *binding = bound->dataBinding();
    const QString name = binding->columnName();
    const QSqlIndex key = table->primaryKey();
    // A key may span several fields: with (id, line) and only id automatic, a column bound to line
    // stays unmarked.
    for (int i = 0; i < key.count(); ++i) {
        const QSqlField field = key.field(i);
        if (field.name() == name && field.isAutoValue())
            binding->setAutoValue(true);
    }
}

} // namespace Kavrin
