#pragma once

#include "kavrin/grid/GridGlobal.h"

#include <QHash>
#include <QList>
#include <QModelIndex>

namespace Kavrin {

class GridModelRecordsAbstract;
class GridPersistentPinnedRow;

// The rows pinned to the beginning or the end of a grid. Each pin is a
// persistent row, so it follows its row through inserts, removals and moves;
// the lookup table is rebuilt from the pins' current indexes when dirty.
class GridRecordsPinnedRowsRule
{
public:
    explicit GridRecordsPinnedRowsRule(GridModelRecordsAbstract *records);
    virtual ~GridRecordsPinnedRowsRule();

    GridRecordsPinnedRowsRule(const GridRecordsPinnedRowsRule &) = delete;
    GridRecordsPinnedRowsRule &operator=(const GridRecordsPinnedRowsRule &) = delete;

    void update();
    ItemPosition getPinnedPosition(const QModelIndex &index);
    void setPinnedPosition(const QModelIndex &index, ItemPosition position);
    void clear();

    void markDirty() { m_dirty = true; }
    bool isEmpty() { update(); return m_table.isEmpty(); }
    // The current index of every pin, in the order pinned.
    QList<QModelIndex> pinnedIndexes();

    int countAtBeginning = 0;
    int countAtEnd = 0;

private:
    GridModelRecordsAbstract *m_records;
    QList<GridPersistentPinnedRow *> m_pinnedRows;
    QHash<QModelIndex, bool> m_table;
    bool m_dirty = false;
};

} // namespace Kavrin
