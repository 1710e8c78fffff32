#pragma once

#include "kavrin/grid/GridSummary.h"

#include <QHash>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QObject>
#include <QVariant>

class QAbstractItemModel;
class QModelRoleDataSpan;

namespace Kavrin {

class GridModelController;

// The grid's handle on one model column of the root level: the roles that
// serve for display, editing, sorting and summaries, and the default values
// of new rows. Bindings belong to the view columns that asked for them.
class GridModelDataBinding : public QObject
{
    Q_OBJECT

public:
    enum RelationMode {
        NoRelation = 0,
        RelationLookup = 1,
        // For the editors: the cell's key selects detail records of the
        // relation model. Reading and writing treat it as no relation.
        RelationDetail = 2
    };

    GridModelDataBinding(GridModelController *controller, int column);
    ~GridModelDataBinding() override;

    GridModelController *controller() const { return m_controller; }
    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }

    Qt::ItemDataRole displayRole() const { return m_displayRole; }
    void setDisplayRole(Qt::ItemDataRole role) { m_displayRole = role; }
    Qt::ItemDataRole editRole() const { return m_editRole; }
    void setEditRole(Qt::ItemDataRole role) { m_editRole = role; }
    Qt::ItemDataRole sortRole() const { return m_sortRole; }
    void setSortRole(Qt::ItemDataRole role) { m_sortRole = role; }
    Qt::ItemDataRole summaryRole() const { return m_summaryRole; }
    void setSummaryRole(Qt::ItemDataRole role) { m_summaryRole = role; }
    // The summaries the views offer for this column.
    GridSummary::SummaryTypes supportedSummaryTypes() const { return m_supportedSummaryTypes; }
    void setSupportedSummaryTypes(GridSummary::SummaryTypes types) { m_supportedSummaryTypes = types; }

    RelationMode relationMode() const { return m_relationMode; }
    void setRelationMode(RelationMode mode) { m_relationMode = mode; }

    // Lookups through a second model: the grid model holds a key, mapped
    // roles are answered by the relation model's row with that key. The
    // relation model is not watched and must outlive its use here.
    QAbstractItemModel *relationModel();
    void setRelationModel(QAbstractItemModel *model, QModelIndex parent = QModelIndex());
    QModelIndex relationParentIndex() const { return m_relationParent; }
    void setRoleMapping(Qt::ItemDataRole role, const QString &columnName, Qt::ItemDataRole relationRole);
    void setRoleMapping(Qt::ItemDataRole role, int column, Qt::ItemDataRole relationRole);
    Qt::ItemDataRole getRoleMapping(Qt::ItemDataRole role) const;
    int getColumnMapping(Qt::ItemDataRole role) const;
    QString getColumnNameMapping(Qt::ItemDataRole role) const;
    void setForeignKey(const QString &columnName, Qt::ItemDataRole role, Qt::ItemDataRole masterRole);
    void setForeignKey(int column, Qt::ItemDataRole role, Qt::ItemDataRole masterRole);
    int foreignKeyColumn() const { return m_foreignKeyColumn; }
    Qt::ItemDataRole foreignKeyRole() const { return m_foreignKeyRole; }
    Qt::ItemDataRole foreignKeyMasterRole() const { return m_foreignKeyMasterRole; }
    QString foreignKeyColumnName() const;
    QModelIndex findRelationModelIndex(const QVariant &key, Qt::ItemDataRole role,
                                       Qt::ItemDataRole &relationRole);
    // The relation model's answer for role in the row of key; invalid without
    // a relation model or such a row.
    QVariant relationValue(const QVariant &key, Qt::ItemDataRole role);
    // The key of the first relation row that shows displayValue; invalid
    // without a relation model or such a row.
    QVariant relationKey(const QVariant &displayValue);
    // The role a filter condition built from this column's editor compares:
    // the edited value, that is the key, of a lookup column (the names it
    // shows may repeat, and the editor takes keys), else the display role.
    Qt::ItemDataRole filterRole() const
    {
        return m_relationMode == RelationLookup ? m_editRole : m_displayRole;
    }

    bool isAutoValue() const { return m_autoValue; }
    void setAutoValue(bool autoValue);

    // Header data of the column: display text, and the identifier (role 357).
    QString columnName() const;
    QVariant id() const;

    // This column's value in the row of index; false (value untouched) for a
    // detached binding or an index without a model.
    bool getValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &value) const;
    bool setValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value);
    bool getMultiValue(const QModelIndex &index, QModelRoleDataSpan &span) const;
    Qt::ItemFlags getFlags(const QModelIndex &index) const;

    QVariant defaultValue(Qt::ItemDataRole role) const { return m_defaultValues.value(role); }
    const QHash<Qt::ItemDataRole, QVariant> &defaultValues() const { return m_defaultValues; }
    void setDefaultValue(const QVariant &value, Qt::ItemDataRole role) { m_defaultValues.insert(role, value); }
    void removeDefaultValue(Qt::ItemDataRole role) { m_defaultValues.remove(role); }
    void removeDefaultValues() { m_defaultValues.clear(); }

    // The index of this column in the row of index (same parent), invalid
    // when detached or without a model.
    QModelIndex columnIndex(const QModelIndex &index) const;

private:
    struct RelationColumnRole
    {
        int column = 0;
        Qt::ItemDataRole role = Qt::DisplayRole;
    };

    QModelIndex getRelationModelIndex(const QModelIndex &index, Qt::ItemDataRole role,
                                      Qt::ItemDataRole &relationRole) const;
    bool isRelationModelColumnRoleSupported(Qt::ItemDataRole role) const;
    int columnByColumnName(const QString &name) const;
    QString relationHeaderText(int column) const;

    GridModelController *m_controller;
    int m_column;
    Qt::ItemDataRole m_displayRole = Qt::DisplayRole;
    Qt::ItemDataRole m_editRole = Qt::EditRole;
    Qt::ItemDataRole m_sortRole = Qt::DisplayRole;
    Qt::ItemDataRole m_summaryRole = Qt::DisplayRole;
    GridSummary::SummaryTypes m_supportedSummaryTypes;
    RelationMode m_relationMode = NoRelation;
    QAbstractItemModel *m_relationModel = nullptr;
    QPersistentModelIndex m_relationParent;
    int m_foreignKeyColumn = -1;
    Qt::ItemDataRole m_foreignKeyMasterRole = Qt::EditRole;
    Qt::ItemDataRole m_foreignKeyRole = Qt::DisplayRole;
    QHash<Qt::ItemDataRole, RelationColumnRole> m_roleMapping;
    bool m_autoValue = false;
    QHash<Qt::ItemDataRole, QVariant> m_defaultValues;
};

} // namespace Kavrin
