// Grouping, grid rows, pinned rows, the new row and the persistent-row
// registry of GridModelController.

#include "kavrin/grid/GridModelController.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelIndex_p.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridRecordsPinnedRowsRule.h"
#include "kavrin/grid/GridViewInterface.h"

#include <QAbstractItemModel>
#include <QVarLengthArray>

#include <algorithm>

namespace Kavrin {

namespace {

// Turns the sorted, filtered records into the numbered rows a grid shows, and keeps the row
// references held elsewhere valid while the model changes. A change is made inside an update
// bracket that marks pending work. A regrouping then cuts the records into nested runs in
// m_groups, and a second pass gives each group its row number. Lookups between row numbers,
// records and model indexes are binary searches over that numbering, so they rely on both passes
// having run. Persistent rows hold plain model indexes, which the handlers for inserted, removed
// and moved rows shift by hand.
class Bracket
{
public:
    explicit Bracket(GridModelController *controller) : m_controller(controller) { m_controller->beginUpdate(); }
    ~Bracket() { m_controller->endUpdate(); }
    Bracket(const Bracket &) = delete;
    Bracket &operator=(const Bracket &) = delete;

private:
    GridModelController *m_controller;
};

// Two invalid indexes compare equal here, so a top-level row's parent matches an invalid parent
// argument.
bool sameIndex(const QModelIndex &a, const QModelIndex &b)
{
    return a.row() == b.row() && a.column() == b.column() && a.internalId() == b.internalId()
        && a.model() == b.model();
}

} // namespace

// Column and type go into the hash because equality tests them too: the int 42 and the string "42"
// are different keys.
size_t qHash(const GridModelController::GroupingKey &key, size_t seed)
{
    // Equal values of one type print alike; values of different types that
    // compare equal merely land in different buckets.
    return qHashMulti(seed, key.column, key.value.typeId(), key.value.toString());
}

// ---------------------------------------------------------------- grouping

void GridModelController::setGroupOrder(GridModelDataBinding *binding, int index, SortOrder order,
                                        bool caseSensitive, bool localeAware)
{
    // The pending flags are set while the bracket is open, so they are in place before its
    // destructor calls endUpdate.
    Bracket bracket(this);
    sortRules()->setGroupRule(binding, index, order, caseSensitive, localeAware);
    // Groups are runs of neighbouring records, so a new group rule needs the records sorted again
    // before they are cut into groups.
    m_sortPending = true;
    m_groupingPending = true;
}

SortOrder GridModelController::getGroupOrder(GridModelDataBinding *binding) const
{
    // A binding that takes no part in the grouping has no group rule and answers SortNone.
    const GridSortColumnRule *rule = sortRules()->groupRuleByColumn(binding);
    return rule ? rule->order : SortNone;
}

void GridModelController::clearGrouping()
{
    Bracket bracket(this);
    sortRules()->clearGrouping();
    m_sortPending = true;
}

int GridModelController::groupingDepth() const
{
    return sortRules()->groupRuleCount();
}

void GridModelController::clearGroups()
{
    clearModelGroups();
}

// The returned pointer lasts only until a later append reallocates the list. That is why callers
// keep group->index, and why parents are stored as positions and not as pointers.
GridModelGroup *GridModelController::appendModelGroup()
{
    // Capacity grows 8, 16, 32 and so on, so building many groups does not reallocate at each
    // append.
    if (m_groups.size() == m_groups.capacity())
        m_groups.reserve(std::max<qsizetype>(8, m_groups.capacity() * 2));
    GridModelGroup group;
    group.index = int(m_groups.size());
    m_groups.append(group);
    return &m_groups.last();
}

// Rebuilds m_groups in one walk over the unpinned records. Each record is compared with the next
// one at each level; where a value changes, the groups of that level and below are closed, and the
// next record opens new ones. Groups are therefore appended parent first, followed directly by
// their descendants, an order that updateGroupRows and findGroup depend on. Row numbers are not
// set here.
void GridModelController::createModelGroups()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        // Row numbers change with the groups, so the cached one is dropped for data rows as well.
        row->m_cachedRowIndex = -1;
        if (row->m_groupModelColumn == -1)
            continue;
        // A persistent row that stands for a group row stays meaningful only while its column is
        // still grouped. Otherwise it is made invalid, as resetting the column alone would turn it
        // into a reference to a data row.
        bool bound = false;
        for (int i = 0; i < sortRules()->groupRuleCount() && !bound; ++i) {
            const GridModelDataBinding *binding = sortRules()->groupRule(i)->binding;
            bound = binding && binding->column() == row->m_groupModelColumn;
        }
        if (!bound) {
            row->m_groupModelColumn = -1;
            row->m_index = QModelIndex();
        }
    }

    GridSortColumnRules *rules = sortRules();
    const int levels = rules->groupRuleCount();
    if (levels == 0) {
        clearModelGroups();
        return;
    }

    // Remember the open groups whose ancestors are all open; a state that
    // was loaded (from the rows XML) before this regrouping takes precedence.
    if (m_groupingState.isEmpty()) {
        for (const GridModelGroup &group : std::as_const(m_groups)) {
            bool open = group.expanded;
            for (int p = group.parent; open && p != -1; p = m_groups.at(p).parent)
                open = m_groups.at(p).expanded;
            // The key holds value and column but not the parent, so groups of equal value under
            // different parents share one entry: if one of them was open, all of them open again.
            if (open && group.binding)
                m_groupingState.insert(GroupingKey{group.value, group.binding->column()}, true);
        }
    }
    clearModelGroups();
    const qsizetype savedStates = m_groupingState.size();
    if (m_view)
        m_view->keepGroupLevelExpanded();

    const GridRecordsPinnedRowsRule *pins = m_records->pinnedRowsRule();
    // Pinned records stay outside the groups. With 10 records, 1 pinned at the beginning and 2 at
    // the end, records 1 to 7 are grouped. If all records are pinned, this falls below
    // countAtBeginning and the loop makes no group.
    const int lastUnpinned = m_records->count() - pins->countAtEnd - 1;
    const QModelIndex &root = m_records->rootParentIndex();
    // The record's row raised to its top-level ancestor, so that in a tree
    // the children share their top-level row's groups. Records of top-level
    // rows are known as such without asking the model for parents.
    const auto *list = dynamic_cast<const GridModelRecords *>(m_records);
    const auto topLevel = [&](int record) {
        if (list) {
            const GridModelRecords::Record &entry = list->records().at(record);
            if (entry.parent == list->rootNode())
                return m_model->index(entry.row, 0, root);
        }
        QModelIndex index = m_records->getModelIndex(record, 0);
        // If the chain of parents ends without meeting the root, the index comes back invalid and
        // readValue then leaves the value empty.
        while (index.isValid()) {
            const QModelIndex parent = index.parent();
            if (parent == root)
                break;
            index = parent;
        }
        return index;
    };
    // Leaves value as it was when there is no binding, no column or no valid index, so such a
    // record is grouped under an invalid QVariant.
    const auto readValue = [](const QModelIndex &index, GridModelDataBinding *binding, QVariant &value) {
        if (!binding || binding->column() < 0 || !index.isValid())
            return;
        // The binding is handed its own column, so it reads without looking
        // for the sibling.
        const QModelIndex cell = binding->column() == index.column()
            ? index : kvr_makeModelIndex(index.model(), index.row(), binding->column(), index.internalId());
        binding->getValue(cell, binding->displayRole(), value);
    };
    // Without a focused row this is -1, which lies in no group's record range.
    const int focusRecord = m_focusRow.isValid() ? m_records->getIndex(m_focusRow.modelIndex()) : -1;

    // A stack of positions in m_groups, outermost first, with one entry for each level whose run
    // is still going on.
    QVarLengthArray<int, 8> open;
    // The value of the next record read while looking for the end of a run
    // is the current record's value on the next step.
    QVarLengthArray<QVariant, 8> carried(levels);
    QVarLengthArray<bool, 8> haveCarried(levels);
    // QVarLengthArray does not initialise elements of a primitive type, so the flags must be
    // cleared before the first read.
    std::fill(haveCarried.begin(), haveCarried.end(), false);

    QModelIndex index = pins->countAtBeginning <= lastUnpinned ? topLevel(pins->countAtBeginning) : QModelIndex();
    for (int d = pins->countAtBeginning; d <= lastUnpinned; ++d) {
        const QModelIndex next = d < lastUnpinned ? topLevel(d + 1) : QModelIndex();
        // Neighbouring records below the same top-level row read the same values, so they cannot
        // start a new group and need no comparison.
        const bool nextDiffers = next.isValid() && !sameIndex(next, index);
        // The outermost level at which the next record differs, or -1 if it continues every run.
        // Levels below it are not compared, since their groups close anyway.
        int change = -1;
        for (int i = 0; i < levels; ++i) {
            const GridSortColumnRule *rule = rules->groupRule(i);
            QVariant value;
            if (haveCarried[i]) {
                value = std::move(carried[i]);
                haveCarried[i] = false;
            } else {
                readValue(index, rule->binding, value);
            }
            // The level has no running group, either at the first record or because the previous
            // record closed it. Levels are visited from the outside in, so the last entry of the
            // stack is the parent.
            if (open.size() < i + 1) {
                GridModelGroup *group = appendModelGroup();
                group->binding = rule->binding;
                group->level = i;
                group->parent = open.isEmpty() ? -1 : open.last();
                group->firstRecord = d;
                group->lastRecord = -1;
                // A group starts collapsed unless its value was remembered as open; the focus may
                // still open it when it is closed below.
                group->expanded = savedStates > 0 && rule->binding
                    && m_groupingState.contains(GroupingKey{value, rule->binding->column()});
                group->value = value;
                open.append(group->index);
            }
            if (change == -1 && nextDiffers) {
                QVariant nextValue;
                readValue(next, rule->binding, nextValue);
                // Runs follow the order the records were sorted in, so that
                // values the sort keeps together (NaN, mixed types) stay in
                // one group.
                if (kvr_compareSortValues(value, nextValue,
                                          rule->caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive,
                                          rule->localeAware) != 0) {
                    change = i;
                } else {
                    carried[i] = std::move(nextValue);
                    haveCarried[i] = true;
                }
            }
        }
        // The last unpinned record closes every level, as there is no next record to differ from.
        const int t = d == lastUnpinned ? 0 : change;
        if (t != -1) {
            // Closes from the innermost level outwards down to level t. With two levels and the
            // values (A,1), (A,2), (B,2), the first record closes only the group 1, and the second
            // closes 2 and then A. The group 2 gets last set because its parent closes with it,
            // while 1 does not.
            while (open.size() > t) {
                GridModelGroup &group = m_groups[open.last()];
                open.removeLast();
                group.lastRecord = d;
                group.last = open.size() > t || open.isEmpty();
                // Opens the groups around the focused record so that its row stays visible. The
                // group whose own row has the focus is left as it is, since that row shows even
                // when the group is collapsed.
                if (focusRecord >= group.firstRecord && focusRecord <= d
                    && !(group.binding && m_focusRow.groupModelColumn() == group.binding->column()))
                    group.expanded = true;
            }
        }
        index = next;
    }
    // The remembered state serves one regrouping; left in place, it would keep the next one from
    // recording the groups open by then.
    m_groupingState.clear();
}

// Numbers the group rows and counts all grid rows. Take 7 records with one pinned at each end, an
// open group over records 1 to 3 and a collapsed one over 4 to 5. The first group gets row 1 and
// its records rows 2 to 4, the second gets row 5, the pinned record at the end row 6, and the
// count is 7.
void GridModelController::updateGroupRows()
{
    const int recordCount = m_records->count();
    m_gridRowCount = recordCount;
    if (m_groups.isEmpty())
        return;
    const GridRecordsPinnedRowsRule *pins = m_records->pinnedRowsRule();
    const int levels = groupingDepth();
    // n is the last row number given out so far; the rows pinned at the beginning come before any
    // group.
    int n = pins->countAtBeginning - 1;
    const qsizetype count = m_groups.size();
    for (qsizetype i = 0; i < count;) {
        GridModelGroup &group = m_groups[i];
        group.rowIndex = n + 1;
        if (group.expanded && group.level + 1 == levels) {
            // One row for the group and one for each record: records 3 to 5 take 5 - 3 + 2 = 4
            // rows.
            n += group.lastRecord - group.firstRecord + 2;
            ++i;
        } else if (group.expanded) {
            // An open group above the innermost level adds only its own row, as its subgroups
            // follow in the list and count themselves.
            ++n;
            ++i;
        } else {
            // Descendants of a collapsed group take its row number and use no rows. This keeps
            // rowIndex from ever decreasing along the list, which the binary search in findGroup
            // needs.
            qsizetype j = i + 1;
            for (; j < count && m_groups.at(j).level > group.level; ++j)
                m_groups[j].rowIndex = group.rowIndex;
            ++n;
            i = j;
        }
    }
    m_gridRowCount = pins->countAtEnd + n + 1;
}

// Needs at least one group and a row not above the first group's row; getGridRow checks both
// before calling.
GridModelGroup *GridModelController::findGroup(int row, int &position) const
{
    // Last group whose row is at most row, then back to the outermost group
    // of a collapsed chain sharing that row.
    qsizetype lo = 0;
    qsizetype hi = m_groups.size();
    while (hi - lo > 1) {
        const qsizetype mid = (lo + hi) / 2;
        if (m_groups.at(mid).rowIndex <= row)
            lo = mid;
        else
            hi = mid;
    }
    // With row numbers 0, 1, 1, 2 the search for row 1 ends at position 2, a subgroup hidden in
    // the collapsed group at position 1. Stepping back finds the group that is really shown.
    while (lo > 0 && m_groups.at(lo - 1).rowIndex == m_groups.at(lo).rowIndex)
        --lo;
    position = int(lo);
    return const_cast<GridModelGroup *>(&m_groups.at(lo));
}

// A row number out of range gives a default GridRow. Pinned rows are data rows without a group,
// and so are all rows when nothing is grouped.
GridRow GridModelController::getGridRow(int row) const
{
    GridRow gridRow;
    if (row < 0 || row >= m_gridRowCount)
        return gridRow;
    GridModelGroup *group = nullptr;
    GridRow::Type type = GridRow::DataRow;
    if (!m_groups.isEmpty()) {
        const GridRecordsPinnedRowsRule *pins = m_records->pinnedRowsRule();
        if (row >= pins->countAtBeginning && row < m_gridRowCount - pins->countAtEnd) {
            int position = -1;
            group = findGroup(row, position);
            // Only a group's own row number makes a group row; any later row up to the next group
            // is one of its records.
            if (group->rowIndex == row)
                type = GridRow::GroupRow;
        }
    }
    gridRow.initialize(const_cast<GridModelController *>(this), type, group, row);
    return gridRow;
}

// Finds the last row whose record is not greater than the one asked for. For a record in an open
// group that is its data row, as the group row sharing the same record comes earlier. For a record
// hidden in a collapsed group it is the row of that group.
int GridModelController::findRowIndexByRecord(int record) const
{
    const int recordCount = m_records->count();
    if (record < 0 || record >= recordCount)
        return -1;
    // Without groups, row numbers and record numbers are the same.
    if (m_groups.isEmpty())
        return record;
    int lo = -1;
    int hi = m_gridRowCount;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (getGridRow(mid).record() <= record)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

GridRow GridModelController::getGridRowByModelIndex(const QModelIndex &index) const
{
    const int record = m_records->getIndex(index);
    // An index that has no record gives an empty row.
    if (record < 0)
        return GridRow();
    return getGridRow(findRowIndexByRecord(record));
}

// Returns true if the group is open afterwards, including when it already was, and false if the
// view refused through allow. The bool parameter has no effect.
bool GridModelController::expandGroup(GridModelGroup *group, bool)
{
    Bracket bracket(this);
    if (group->expanded)
        return true;
    bool allow = true;
    m_view->raiseGroupExpanding(group, allow);
    if (!allow)
        return false;
    group->expanded = true;
    // Only marks the work. The rows are counted again when the outermost bracket closes, so
    // handlers of the expanded event run before the new numbering.
    m_changes |= RowsChanged;
    m_view->raiseGroupExpanded(group);
    return true;
}

// The counterpart of expandGroup, with the same veto and the same delayed renumbering.
bool GridModelController::collapseGroup(GridModelGroup *group, bool)
{
    Bracket bracket(this);
    if (!group->expanded)
        return true;
    bool allow = true;
    m_view->raiseGroupCollapsing(group, allow);
    if (!allow)
        return false;
    group->expanded = false;
    m_changes |= RowsChanged;
    m_view->raiseGroupCollapsed(group);
    return true;
}

void GridModelController::expandAllGroup()
{
    // The outer bracket holds back the row update until the loop is done, so the groups are
    // renumbered once. A group the view refuses to open is skipped and the others still open.
    Bracket bracket(this);
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        if (!m_groups.at(i).expanded)
            expandGroup(&m_groups[i], false);
    }
}

void GridModelController::collapseAllGroup()
{
    Bracket bracket(this);
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i).expanded)
            collapseGroup(&m_groups[i], false);
    }
}

// ------------------------------------------------------ pinned rows, new row

void GridModelController::setIndexPinnedPosition(const QModelIndex &index, ItemPosition position)
{
    Bracket bracket(this);
    m_records->pinnedRowsRule()->setPinnedPosition(index, position);
    // Pinning moves a record into or out of the grouped range, so the groups must be cut again.
    m_groupingPending = true;
    markSummariesDirty();
}

ItemPosition GridModelController::indexPinnedPosition(const QModelIndex &index) const
{
    return m_records->pinnedRowsRule()->getPinnedPosition(index);
}

void GridModelController::setDefaultPinnedPosition(ItemPosition position)
{
    // The default must name a real place, so NoPosition is turned into AtBeginning.
    m_defaultPinnedPosition = position == NoPosition ? AtBeginning : position;
}

int GridModelController::getPinnedGridRowAtBeginningCount() const
{
    // Pinned records are never grouped, so each takes exactly one grid row and the record count
    // serves as the row count.
    return m_records->pinnedRowsRule()->countAtBeginning;
}

int GridModelController::getPinnedGridRowAtEndCount() const
{
    return m_records->pinnedRowsRule()->countAtEnd;
}

bool GridModelController::addNewRow(const QModelIndex &parent)
{
    if (!m_model)
        return false;
    // An adding still open is kept, as ending it without cancelling would.
    if (m_newRow)
        endAddRow(false);
    // Created without an index before the model inserts: newRowInserted fills in the index during
    // the insertion, and only if an invalid new row is waiting.
    m_newRow = new GridPersistentRow(this, QModelIndex());
    if (insertModelRow(parent, m_model->rowCount(parent)))
        return true;
    delete m_newRow;
    m_newRow = nullptr;
    return false;
}

// Returns false only if there is no model or it refuses the insertion. A default value the model
// rejects does not undo the row; it just leaves m_dataModified unset by that write.
bool GridModelController::insertModelRow(const QModelIndex &parent, int row)
{
    if (!m_model || !m_model->insertRow(row, parent))
        return false;
    for (GridModelDataBinding *binding : std::as_const(m_bindings)) {
        if (!binding || binding->isAutoValue())
            continue;
        // Roles in ascending order, so that the model sees the same sequence
        // of writes every time.
        QList<Qt::ItemDataRole> roles = binding->defaultValues().keys();
        std::sort(roles.begin(), roles.end());
        for (Qt::ItemDataRole role : std::as_const(roles)) {
            const QModelIndex index = m_model->index(row, binding->column(), parent);
            if (index.isValid() && m_model->setData(index, binding->defaultValue(role), role))
                m_dataModified = true;
        }
    }
    return true;
}

// Ends the adding. Cancelling removes the row from the model again, while otherwise the row stays
// and only the reference to it is given up.
void GridModelController::endAddRow(bool cancel)
{
    if (!m_newRow)
        return;
    if (cancel && m_newRow->isValid() && m_model) {
        // Copied before the removal, since persistent rows inside removed rows are cleared along
        // the way.
        const QModelIndex index = m_newRow->modelIndex();
        if (m_model->removeRows(index.row(), 1, index.parent()))
            m_dataModified = true;
    }
    delete m_newRow;
    m_newRow = nullptr;
}

QModelIndex GridModelController::newRowModelIndex() const
{
    return m_newRow ? m_newRow->modelIndex() : QModelIndex();
}

void GridModelController::newRowInserted(const QModelIndex &parent, int start)
{
    // Only the first insertion after addNewRow is taken as the new row; once the index is valid,
    // later insertions leave it alone.
    if (m_newRow && !m_newRow->isValid() && m_model)
        m_newRow->setModelIndex(m_model->index(start, 0, parent));
}

// ---------------------------------------------------------- persistent rows

void GridModelController::registerPersistentRow(GridPersistentRow *row)
{
    m_persistentRows.insert(row);
}

void GridModelController::unregisterPersistentRow(GridPersistentRow *row)
{
    // All three containers hold raw pointers, so a row must leave each of them before it goes
    // away.
    m_persistentRows.remove(row);
    m_savedIndexes.remove(row);
    m_movingRows.remove(row);
}

// Returns the grid row now showing a persistent row, or -1 if it is invalid, filtered out or
// hidden in a collapsed group. The search ends at the last row whose record is not greater than
// the wanted one.
int GridModelController::getRowIndexByPersistentRow(const GridPersistentRow *row) const
{
    if (!row->m_index.isValid())
        return -1;
    const int record = m_records->getIndex(row->m_index);
    if (record < 0)
        return -1;
    int lo = -1;
    int hi = m_gridRowCount;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (record < getGridRow(mid).record())
            hi = mid;
        else
            lo = mid;
    }
    if (lo == -1)
        return -1;
    // For a data row, ending on a group row means that the record is hidden inside that collapsed
    // group.
    if (row->m_groupModelColumn == -1)
        return getGridRow(lo).type() == GridRow::DataRow ? lo : -1;
    // A group row shares its record with the rows below it: walk up the rows
    // of that record to the group row of the persistent row's column.
    for (int r = lo; r >= 0; --r) {
        const GridRow gridRow = getGridRow(r);
        // The walk stops where the record changes, so a group row is found only if the group still
        // starts with the stored record.
        if (gridRow.record() != record)
            return -1;
        if (gridRow.type() == GridRow::GroupRow && gridRow.modelGroup()->binding
            && gridRow.modelGroup()->binding->column() == row->m_groupModelColumn)
            return r;
    }
    return -1;
}

// Shifts the rows directly below parent after an insertion or a removal. Inserting rows 3 to 4
// moves row 5 to 7; removing them moves it to 3. Rows inside the removed range must have been
// cleared, or listed in m_movingRows, beforehand. Deeper rows keep their own row number and are
// not touched.
void GridModelController::updatePersistentRows(bool inserted, const QModelIndex &parent, int first, int last)
{
    const int n = last - first + 1;
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        if (!row->m_index.isValid() || m_movingRows.contains(row))
            continue;
        const QModelIndex index = row->m_index;
        if (index.row() < first || !sameIndex(index.parent(), parent))
            continue;
        row->m_index = m_model->index(inserted ? index.row() + n : index.row() - n, index.column(), parent);
        row->m_cachedRowIndex = -1;
    }
    m_records->pinnedRowsRule()->markDirty();
}

// Checks each ancestor as well as the row itself, so a reference deep inside a removed subtree is
// cleared too. It has to run before the model removes the rows, while their parents can still be
// asked for.
void GridModelController::removePersistentRows(const QModelIndex &parent, int first, int last)
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        for (QModelIndex index = row->m_index; index.isValid(); index = index.parent()) {
            if (index.row() >= first && index.row() <= last && sameIndex(index.parent(), parent)) {
                row->clear();
                break;
            }
        }
    }
}

void GridModelController::persistentRowsInserted(const QModelIndex &parent, int first, int last)
{
    updatePersistentRows(true, parent, first, last);
}

void GridModelController::persistentRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    removePersistentRows(parent, first, last);
}

void GridModelController::persistentRowsRemoved(const QModelIndex &parent, int first, int last)
{
    updatePersistentRows(false, parent, first, last);
}

// Collects the rows that travel with the block. They keep their source row numbers until
// persistentRowsMoved, which works out their offset in the block from them.
void GridModelController::persistentRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last)
{
    m_movingRows.clear();
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        const QModelIndex &index = row->m_index;
        if (index.isValid() && index.row() >= first && index.row() <= last
            && sameIndex(index.parent(), sourceParent))
            m_movingRows.insert(row);
    }
}

// Treats the move as a removal followed by an insertion. Moving rows 2 to 3 before row 6 of the
// same parent gives n = 2 and landing = 4: row 5 becomes 3, row 6 goes to 4 and back to 6, and
// moved row 2 becomes 2 - 2 + 4 = 4.
void GridModelController::persistentRowsMoved(const QModelIndex &sourceParent, int first, int last,
                                              const QModelIndex &destinationParent, int destinationRow)
{
    const int n = last - first + 1;
    const bool sameParent = sameIndex(sourceParent, destinationParent);
    // The destination row counts the moved rows when they come from above it
    // in the same parent; after their removal the block lands n rows higher.
    const int landing = sameParent && last < destinationRow ? destinationRow - n : destinationRow;
    // The removal comes first because landing is counted in the numbering without the block.
    updatePersistentRows(false, sourceParent, first, last);
    updatePersistentRows(true, destinationParent, landing, landing + n - 1);
    for (GridPersistentRow *row : std::as_const(m_movingRows)) {
        const QModelIndex index = row->m_index;
        row->m_index = m_model->index(index.row() - first + landing, index.column(), destinationParent);
        row->m_cachedRowIndex = -1;
    }
    m_movingRows.clear();
}

// Empties the rows but leaves them registered, so they can be given a new index later.
void GridModelController::resetPersistRows()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows))
        row->clear();
}

// Detaches the rows for good. They are not deleted here; the null controller keeps them from
// reaching back to this one.
void GridModelController::clearPersistRows()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows))
        row->m_controller = nullptr;
    m_persistentRows.clear();
    m_savedIndexes.clear();
    m_movingRows.clear();
}

void GridModelController::dropCachedRowIndexes()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows))
        row->m_cachedRowIndex = -1;
}

// Lets Qt's persistent indexes follow the rows through a change that reorders the model, where
// shifting by row number cannot work. Invalid rows are not saved, so restoring leaves them as they
// are.
void GridModelController::saveIndexes()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        if (row->m_index.isValid())
            m_savedIndexes.insert(row, QPersistentModelIndex(row->m_index));
    }
}

void GridModelController::restoreIndexes()
{
    for (auto it = m_savedIndexes.cbegin(); it != m_savedIndexes.cend(); ++it) {
        // If the model dropped the row meanwhile, the persistent index is invalid and the row
        // becomes invalid with it.
        it.key()->m_index = QModelIndex(it.value());
        it.key()->m_cachedRowIndex = -1;
    }
    m_savedIndexes.clear();
    m_records->pinnedRowsRule()->markDirty();
}

} // namespace Kavrin
