/*
 * Owns the pins of a grid and answers which area a row belongs to. The pins are the source of
 * truth; m_table is a lookup built from them, with true for the beginning and false for the end.
 * Queries call update() first, which rebuilds the table only when m_dirty is set, so whatever
 * moves the pins' indexes has to call markDirty() before the next query.
 */
#include "kavrin/grid/GridRecordsPinnedRowsRule.h"

#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridPersistentPinnedRow.h"

namespace Kavrin {

GridRecordsPinnedRowsRule::GridRecordsPinnedRowsRule(GridModelRecordsAbstract *records)
    : m_records(records)
{
}

GridRecordsPinnedRowsRule::~GridRecordsPinnedRowsRule()
{
    clear();
}

void GridRecordsPinnedRowsRule::update()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_table.clear();
    // The index advances only when a pin is kept, because removeAt() moves the next pin into the
    // current slot.
    for (int i = 0; i < m_pinnedRows.size();) {
        GridPersistentPinnedRow *pin = m_pinnedRows.at(i);
        if (pin->isValid() && pin->position() != NoPosition) {
            m_table.insert(pin->modelIndex(), pin->position() == AtBeginning);
            ++i;
        } else {
            // The pinned row was removed from the model.
            delete pin;
            m_pinnedRows.removeAt(i);
        }
    }
}

ItemPosition GridRecordsPinnedRowsRule::getPinnedPosition(const QModelIndex &index)
{
    update();
    if (m_table.isEmpty())
        return NoPosition;
    // A row under a pinned row shares its ancestor's position.
    QModelIndex current = index;
    while (current.isValid() && current != m_records->rootParentIndex()) {
        const auto it = m_table.constFind(current);
        if (it != m_table.constEnd())
            return it.value() ? AtBeginning : AtEnd;
        current = current.parent();
    }
    return NoPosition;
}

void GridRecordsPinnedRowsRule::setPinnedPosition(const QModelIndex &index, ItemPosition position)
{
    // The comparison uses the effective position, so a row that already has it through a pinned
    // ancestor gets no pin of its own. This query also brings the table up to date before the pins
    // change.
    if (!index.isValid() || m_records->hasChildren(index) || position == getPinnedPosition(index))
        return;
    for (int i = 0; i < m_pinnedRows.size(); ++i) {
        if (m_pinnedRows.at(i)->modelIndex() == index) {
            delete m_pinnedRows.takeAt(i);
            break;
        }
    }
    if (position != NoPosition)
        m_pinnedRows.append(new GridPersistentPinnedRow(m_records->controller(), index, position));
    // Take the record out and put it back: the comparison now sees the new
    // position and places it in its area.
    const QModelIndex parent = index.parent();
    // Removal comes before m_dirty is set, so a lookup made during it still finds the old
    // position, the one the record was placed by. Setting the flag earlier would make the table
    // disagree with the current record order.
    m_records->removeModelRecords(parent, index.row(), index.row());
    m_dirty = true;
    m_records->insertModelRecords(parent, index.row(), index.row());
}

// Drops the pins without moving any records. An empty table matches an empty list, so nothing is
// left to rebuild.
void GridRecordsPinnedRowsRule::clear()
{
    qDeleteAll(m_pinnedRows);
    m_pinnedRows.clear();
    m_table.clear();
    m_dirty = false;
}

QList<QModelIndex> GridRecordsPinnedRowsRule::pinnedIndexes()
{
    update();
    QList<QModelIndex> indexes;
    indexes.reserve(m_pinnedRows.size());
    for (const GridPersistentPinnedRow *pin : std::as_const(m_pinnedRows))
        indexes.append(pin->modelIndex());
    return indexes;
}

} // namespace Kavrin
