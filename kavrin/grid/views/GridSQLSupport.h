#pragma once

#include <QString>

class QAbstractItemModel;
class QObject;
class QSqlDatabase;
class QSqlTableModel;

namespace Kavrin {

class GridColumnBase;

// Connects grids to Qt SQL tables. No SQL text is ever built here: the
// table is named to Qt, whose driver escapes it and looks it up.
class GridSQLSupport
{
public:
    GridSQLSupport() = delete;

    // A selected table model over the database's table, owned by the caller
    // (or by parent). The table name is a trusted identifier chosen by the
    // application, never text a user typed. A closed database is opened and
    // left open. Null when the name is empty (the database is not touched),
    // when the database cannot be opened, or when the table cannot be
    // selected (the database keeps the error); no model is left behind then.
    static QSqlTableModel *createSQLModel(QSqlDatabase &database, const QString &tableName, QObject *parent);

    // Marks the column's binding as an auto value when the column shows an
    // auto-increment field of the table's primary key. Other models and
    // columns are left alone; the mark is never taken away.
    static void setPrimaryKey(QAbstractItemModel *model, GridColumnBase *column);
};

} // namespace Kavrin
