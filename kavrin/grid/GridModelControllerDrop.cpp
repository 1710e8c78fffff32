#include "kavrin/grid/GridModelController.h"

#include "kavrin/grid/GridModelDataBinding.h"

#include <QAbstractItemModel>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace Kavrin {

namespace {
const QString itemModelDataListType = QStringLiteral("application/x-qabstractitemmodeldatalist");
// The only role an auto-value column hands out in a drag.
constexpr int AutoValueRole = Qt::UserRole + 1000;
} // namespace

QMimeData *GridModelController::createMimeData(const QList<QModelIndex> &indexes) const
{
    if (!m_model)
        return nullptr;
    // A model whose only format is the data list would encode every role of
    // every cell just for the list replaced below: the controller starts
    // from empty data then. Models with formats of their own make them.
    const QStringList types = m_model->mimeTypes();
    QMimeData *data = nullptr;
    if (types.size() == 1 && types.constFirst() == itemModelDataListType) {
        if (indexes.isEmpty())
            return nullptr;
        data = new QMimeData;
    } else {
        data = m_model->mimeData(indexes);
        if (!data || !data->hasFormat(itemModelDataListType))
            return data;
    }

    // Only what the grid's bindings expose leaves the grid.
    QByteArray encoded;
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    for (const QModelIndex &index : indexes) {
        if (index.model() != m_model)
            continue;
        const int column = index.column();
        GridModelDataBinding *binding = column >= 0 && column < m_bindings.size() ? m_bindings.at(column) : nullptr;
        if (!binding)
            continue;
        QMap<int, QVariant> roles;
        if (binding->isAutoValue()) {
            const QVariant value = index.data(AutoValueRole);
            if (value.isValid())
                roles.insert(AutoValueRole, value);
        } else {
            roles = m_model->itemData(index);
        }
        stream << qint32(index.row()) << qint32(column) << roles;
    }
    data->setData(itemModelDataListType, encoded);
    return data;
}

bool GridModelController::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                          const QModelIndex &parent) const
{
    return m_model && m_model->canDropMimeData(data, action, row, column, parent);
}

QList<QModelIndex> GridModelController::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                                     int column, const QModelIndex &parent)
{
    QList<QModelIndex> result;
    if (!m_model)
        return result;
    m_dropAction = int(action);
    m_droppedIndexes.clear();
    const bool accepted = m_model->dropMimeData(data, action, row, column, parent);
    m_dropAction = 0;
    if (accepted) {
        result.reserve(m_droppedIndexes.size());
        for (const QPersistentModelIndex &index : std::as_const(m_droppedIndexes)) {
            // A row the same drop removed again is no longer reported.
            if (index.isValid())
                result.append(index);
        }
    }
    m_droppedIndexes.clear();
    return result;
}

} // namespace Kavrin
