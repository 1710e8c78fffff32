/*
 * Resolves a column's cells through a second model: the key held in the grid's row picks a row of
 * the relation model, and the role mapping names the column and role there that answer. Mapping,
 * foreign key and relation parent are set up beforehand; the finders read them afresh at each call
 * and keep no cache of found rows. relationKey() goes the opposite way, from a displayed value
 * back to the key. The model may also arrive late, from the view's connecting event, once a lookup
 * needs it.
 */
#include "kavrin/grid/GridModelDataBinding.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/grid/RelationEventArgs.h"

#include <QAbstractItemModel>

namespace Kavrin {

namespace {
// Answered for a role that has no mapping.
constexpr Qt::ItemDataRole UnmappedRole = Qt::ItemDataRole(Qt::UserRole + 1000);
}

QAbstractItemModel *GridModelDataBinding::relationModel()
{
    // As long as no model is known the event is raised again at each call, so a handler that gives
    // none now can still give one later. Once a model is set, the event stays silent.
    if (!m_relationModel && m_controller && m_controller->view()) {
        RelationEventArgs args(m_controller, this);
        m_controller->view()->raiseRelationConnecting(&args);
        if (args.model())
            setRelationModel(args.model(), QModelIndex());
    }
    return m_relationModel;
}

void GridModelDataBinding::setRelationModel(QAbstractItemModel *model, QModelIndex parent)
{
    m_relationModel = model;
    // A parent of another model would be used with this one's index().
    m_relationParent = (parent.isValid() && parent.model() == model) ? parent : QModelIndex();
    // A display mapping made before the model arrived is kept; without one, display text comes
    // from column 0.
    if (!m_roleMapping.contains(Qt::DisplayRole))
        m_roleMapping.insert(Qt::DisplayRole, RelationColumnRole{0, Qt::DisplayRole});
    // A mode chosen earlier, such as RelationDetail, stays as it is.
    if (m_relationMode == NoRelation)
        m_relationMode = RelationLookup;
}

void GridModelDataBinding::setRoleMapping(Qt::ItemDataRole role, const QString &columnName,
                                          Qt::ItemDataRole relationRole)
{
    // The name is resolved now, against the headers of the relation model set at this moment.
    // Without a model or a matching header, column -1 is stored, and lookups of this role then end
    // at hasIndex() with an invalid index.
    setRoleMapping(role, columnByColumnName(columnName), relationRole);
}

void GridModelDataBinding::setRoleMapping(Qt::ItemDataRole role, int column, Qt::ItemDataRole relationRole)
{
    m_roleMapping.insert(role, RelationColumnRole{column, relationRole});
}

Qt::ItemDataRole GridModelDataBinding::getRoleMapping(Qt::ItemDataRole role) const
{
    const auto it = m_roleMapping.constFind(role);
    return it == m_roleMapping.constEnd() ? UnmappedRole : it->role;
}

int GridModelDataBinding::getColumnMapping(Qt::ItemDataRole role) const
{
    const auto it = m_roleMapping.constFind(role);
    return it == m_roleMapping.constEnd() ? -1 : it->column;
}

QString GridModelDataBinding::getColumnNameMapping(Qt::ItemDataRole role) const
{
    const auto it = m_roleMapping.constFind(role);
    return it == m_roleMapping.constEnd() ? QString() : relationHeaderText(it->column);
}

void GridModelDataBinding::setForeignKey(const QString &columnName, Qt::ItemDataRole role,
                                         Qt::ItemDataRole masterRole)
{
    // A name that is not found gives column -1, the value by which the finders take the key for a
    // row number. Set the relation model before naming columns.
    setForeignKey(columnByColumnName(columnName), role, masterRole);
}

void GridModelDataBinding::setForeignKey(int column, Qt::ItemDataRole role, Qt::ItemDataRole masterRole)
{
    m_foreignKeyColumn = column;
    m_foreignKeyRole = role;
    m_foreignKeyMasterRole = masterRole;
}

QString GridModelDataBinding::foreignKeyColumnName() const
{
    return relationHeaderText(m_foreignKeyColumn);
}

QModelIndex GridModelDataBinding::findRelationModelIndex(const QVariant &key, Qt::ItemDataRole role,
                                                         Qt::ItemDataRole &relationRole)
{
    QAbstractItemModel *model = relationModel();
    if (!model)
        return QModelIndex();
    // An unmapped role is read under its own number from column 0 of the found row.
    relationRole = role;
    int lookupColumn = 0;
    const auto it = m_roleMapping.constFind(role);
    if (it != m_roleMapping.constEnd()) {
        lookupColumn = it->column;
        relationRole = it->role;
    }
    const QModelIndex parent = m_relationParent;
    if (m_foreignKeyColumn == -1) {
        // The key is the row number; a key that is no number means row 0.
        const int row = key.toInt();
        // The range test also catches negative rows: key 7 in a relation model of 5 rows gives an
        // invalid index.
        return model->hasIndex(row, lookupColumn, parent) ? model->index(row, lookupColumn, parent)
                                                          : QModelIndex();
    }
    // match() needs a valid start index; an empty relation model or a column out of range ends
    // here.
    if (!model->hasIndex(0, m_foreignKeyColumn, parent))
        return QModelIndex();
    // The search starts at row 0 and stops at the first hit, so of several rows with the same key
    // the topmost answers.
    const QModelIndexList hits = model->match(model->index(0, m_foreignKeyColumn, parent), m_foreignKeyRole,
                                              key, 1, Qt::MatchExactly);
    if (hits.isEmpty())
        return QModelIndex();
    const QModelIndex hit = hits.first();
    // The mapped column may be -1 or lie beyond the model's columns although the row was found.
    return model->hasIndex(hit.row(), lookupColumn, hit.parent())
        ? model->index(hit.row(), lookupColumn, hit.parent())
        : QModelIndex();
}

QVariant GridModelDataBinding::relationValue(const QVariant &key, Qt::ItemDataRole role)
{
    Qt::ItemDataRole relationRole = role;
    const QModelIndex found = findRelationModelIndex(key, role, relationRole);
    return found.isValid() ? found.model()->data(found, relationRole) : QVariant();
}

QVariant GridModelDataBinding::relationKey(const QVariant &displayValue)
{
    QAbstractItemModel *model = relationModel();
    if (!model)
        return QVariant();
    int column = 0;
    // The mapping of the binding's display role is read backwards here, so the searched cell is
    // the one that relationValue() reads for that role.
    Qt::ItemDataRole role = m_displayRole;
    const auto it = m_roleMapping.constFind(m_displayRole);
    if (it != m_roleMapping.constEnd()) {
        column = it->column;
        role = it->role;
    }
    const QModelIndex parent = m_relationParent;
    if (!model->hasIndex(0, column, parent))
        return QVariant();
    const QModelIndexList hits = model->match(model->index(0, column, parent), role, displayValue, 1,
                                              Qt::MatchExactly);
    if (hits.isEmpty())
        return QVariant();
    const QModelIndex hit = hits.first();
    // Without a foreign key column the row number is the key, as findRelationModelIndex() reads
    // it: a hit in row 3 gives key 3.
    if (m_foreignKeyColumn == -1)
        return hit.row();
    return model->hasIndex(hit.row(), m_foreignKeyColumn, hit.parent())
        ? model->data(model->index(hit.row(), m_foreignKeyColumn, hit.parent()), m_foreignKeyRole)
        : QVariant();
}

QModelIndex GridModelDataBinding::getRelationModelIndex(const QModelIndex &index, Qt::ItemDataRole role,
                                                        Qt::ItemDataRole &relationRole) const
{
    const QModelIndex keyIndex = columnIndex(index);
    if (!keyIndex.isValid())
        return QModelIndex();
    // The master role belongs to the grid model's side of the key; m_foreignKeyRole is the one
    // compared in the relation model.
    const QVariant key = keyIndex.model()->data(keyIndex, m_foreignKeyMasterRole);
    // Reading may ask the application for the relation model on demand.
    return const_cast<GridModelDataBinding *>(this)->findRelationModelIndex(key, role, relationRole);
}

bool GridModelDataBinding::isRelationModelColumnRoleSupported(Qt::ItemDataRole role) const
{
    return m_roleMapping.contains(role);
}

int GridModelDataBinding::columnByColumnName(const QString &name) const
{
    if (!m_relationModel)
        return -1;
    // Columns are counted at the relation model's top level, not below m_relationParent.
    const int columns = m_relationModel->columnCount(QModelIndex());
    for (int c = 0; c < columns; ++c) {
        // The comparison is exact, case included, and the first of several equal headers wins.
        if (m_relationModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == name)
            return c;
    }
    return -1;
}

QString GridModelDataBinding::relationHeaderText(int column) const
{
    // Column -1, a foreign key not set or a name not found, gives an empty name.
    if (!m_relationModel || column < 0)
        return QString();
    return m_relationModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

} // namespace Kavrin
