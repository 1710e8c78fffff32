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

// Rebuilds the indexes of a payload on model, in payload order. A trailing
// partial entry is dropped. Nothing is dereferenced here, but the internal
// identifiers are whatever the payload says: callers check the source of the
// data and every identifier before they use one.
QList<QModelIndex> kvr_dataToIndexList(const QAbstractItemModel *model, const QByteArray &data);

// One column-0 index (same model, row and internal identifier) per distinct
// row of the valid indexes, in order of first appearance.
QList<QModelIndex> kvr_getRowsFromIndexList(const QList<QModelIndex> &indexes);

} // namespace Kavrin
