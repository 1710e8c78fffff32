#include "kavrin/grid/GridIndexListMimeData.h"

#include <QAbstractItemModel>
#include <QDataStream>
#include <QIODevice>
#include <QSet>

namespace Kavrin {

namespace {

constexpr int entrySize = 4 + 4 + 8;

// Indexes are made the way the model itself makes them, without going
// through the model's index(): a payload names rows of any depth.
struct IndexFactory : QAbstractItemModel
{
    static QModelIndex make(const QAbstractItemModel *model, int row, int column, quintptr id)
    {
        using Create = QModelIndex (QAbstractItemModel::*)(int, int, quintptr) const;
        const Create create = &IndexFactory::createIndex;
        return (model->*create)(row, column, id);
    }
};

} // namespace

QByteArray kvr_indexListToData(const QAbstractItemModel *, const QList<QModelIndex> &indexes)
{
    QByteArray data;
    data.reserve(int(indexes.size()) * entrySize);
    QDataStream stream(&data, QIODevice::WriteOnly);
    for (const QModelIndex &index : indexes)
        stream << qint32(index.row()) << qint32(index.column()) << qint64(index.internalId());
    return data;
}

QList<QModelIndex> kvr_dataToIndexList(const QAbstractItemModel *model, const QByteArray &data)
{
    QList<QModelIndex> result;
    if (!model || data.isEmpty())
        return result;
    result.reserve(data.size() / entrySize);
    QDataStream stream(data);
    while (!stream.atEnd()) {
        qint32 row = 0;
        qint32 column = 0;
        qint64 id = 0;
        stream >> row >> column >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        result.append(IndexFactory::make(model, row, column, quintptr(id)));
    }
    return result;
}

QList<QModelIndex> kvr_getRowsFromIndexList(const QList<QModelIndex> &indexes)
{
    QList<QModelIndex> result;
    QSet<QModelIndex> seen;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        const QModelIndex row = IndexFactory::make(index.model(), index.row(), 0, index.internalId());
        if (!seen.contains(row)) {
            seen.insert(row);
            result.append(row);
        }
    }
    return result;
}

} // namespace Kavrin
