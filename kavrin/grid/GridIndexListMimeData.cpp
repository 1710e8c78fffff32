#include "kavrin/grid/GridIndexListMimeData.h"

#include "kavrin/grid/GridModelIndex_p.h"

#include <QAbstractItemModel>
#include <QDataStream>
#include <QIODevice>
#include <QSet>

namespace Kavrin {

namespace {

constexpr int entrySize = 4 + 4 + 8;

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
    struct Entry
    {
        qint32 row = 0;
        qint32 column = 0;
        quintptr id = 0;
    };
    QList<Entry> entries;
    entries.reserve(data.size() / entrySize);
    QDataStream stream(data);
    while (!stream.atEnd()) {
        qint32 row = 0;
        qint32 column = 0;
        qint64 id = 0;
        stream >> row >> column >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        entries.append({row, column, quintptr(id)});
    }

    // The identifiers are never turned into indexes directly: a payload may
    // come from another process or another model, and its identifiers would
    // then be foreign pointers. Each entry is matched against the indexes the
    // model itself hands out, top level first, then under each parent in turn,
    // until every entry is found or the whole model has been seen.
    result.resize(entries.size());
    qsizetype open = entries.size();
    QList<QModelIndex> parents{QModelIndex()};
    for (qsizetype p = 0; p < parents.size() && open > 0; ++p) {
        const QModelIndex parent = parents.at(p);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries.at(i);
            if (result.at(i).isValid() || !model->hasIndex(entry.row, entry.column, parent))
                continue;
            const QModelIndex index = model->index(entry.row, entry.column, parent);
            if (index.isValid() && index.internalId() == entry.id) {
                result[i] = index;
                --open;
            }
        }
        if (open == 0)
            break;
        const int rows = model->rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex child = model->index(r, 0, parent);
            if (child.isValid() && model->hasChildren(child))
                parents.append(child);
        }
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
        const QModelIndex row = kvr_makeModelIndex(index.model(), index.row(), 0, index.internalId());
        if (!seen.contains(row)) {
            seen.insert(row);
            result.append(row);
        }
    }
    return result;
}

} // namespace Kavrin
