#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QModelIndex>

class QAbstractItemModel;

namespace Kavrin {

// Format under which a grid puts the dragged cells for drags inside the grid.
// The payload carries internal identifiers of model indexes and is therefore
// meaningful only inside the process that wrote it.
inline const QLatin1String kavrinIndexListMimeType("application/kavrin-internalIndexList");

// The index-list payload: per index, row and column as qint32 and the
// internal identifier as qint64, big-endian, no header. model is not used.
QByteArray kvr_indexListToData(const QAbstractItemModel *model, const QList<QModelIndex> &indexes);

// The indexes of a payload on model, one per complete entry, in payload
// order; a trailing partial entry is dropped. Every index returned is one
// that the model's own index() gives for the entry's row and column, at the
// top level or under a column-0 parent, with the entry's internal
// identifier. An entry that names no such index (stale, forged, or written
// for another model or process) gives an invalid index in its place.
// Finding an entry may walk the model's tree, so callers still check the
// format and the source of the data before decoding.
QList<QModelIndex> kvr_dataToIndexList(const QAbstractItemModel *model, const QByteArray &data);

// One column-0 index (same model, row and internal identifier) per distinct
// row of the valid indexes, in order of first appearance.
QList<QModelIndex> kvr_getRowsFromIndexList(const QList<QModelIndex> &indexes);

} // namespace Kavrin
