/*
 * Translates a visible row into a record, and the record into a model index, through the
 * controller and, in a grouped grid, the row's group. record() does the arithmetic and
 * modelIndex() caches its outcome; cell values, pinning and persistent rows rest on that index.
 * The row holds plain pointers to the controller and the group and owns neither. A default row has
 * no controller, and its methods then return empty results or do nothing.
 */
#include "kavrin/grid/GridRow.h"

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridModelIndex_p.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridRecordsPinnedRowsRule.h"

#include <QAbstractItemModel>

namespace Kavrin {

void GridRow::initialize(GridModelController *controller, Type type, GridModelGroup *group, int rowIndex)
{
    m_controller = controller;
    m_type = type;
    m_group = group;
    m_rowIndex = rowIndex;
    // A negative cached row makes the next modelIndex() look the record up again.
    m_cachedRow = -1;
    m_cachedColumn = -1;
    m_cachedId = 0;
    m_cachedModel = nullptr;
}

int GridRow::record() const
{
    if (!m_controller)
        return -1;
    // A group row stands for its first record, and its records follow directly below it. With the
    // group at row 4 and firstRecord 10, row 4 gives 10, and row 6 gives 10 + (6 - 4 - 1) = 11.
    if (m_group) {
        if (m_rowIndex == m_group->rowIndex)
            return m_group->firstRecord;
        return m_group->firstRecord + (m_rowIndex - m_group->rowIndex - 1);
    }
    const int rowCount = m_controller->getGridRowCount();
    const int atEnd = m_controller->getPinnedGridRowAtEndCount();
    // Rows pinned at the end are counted back from the last record. With 100 records, 60 grid rows
    // and 2 of them pinned at the end, row 58 gives 100 - 60 + 58 = 98 and row 59 gives 99.
    if (atEnd > 0 && m_rowIndex >= rowCount - atEnd)
        return m_controller->getRecordCount() - rowCount + m_rowIndex;
    return m_rowIndex;
}

QModelIndex GridRow::modelIndex(int column) const
{
    if (!m_controller)
        return QModelIndex();
    if (m_cachedRow < 0 || m_cachedColumn < 0 || !m_cachedModel) {
        const int r = record();
        if (r < 0)
            return QModelIndex();
        const QModelIndex index = m_controller->records()->getModelIndex(r, column);
        if (!index.isValid())
            return QModelIndex();
        m_cachedRow = index.row();
        m_cachedColumn = index.column();
        m_cachedId = index.internalId();
        m_cachedModel = index.model();
    }
    if (column < 0)
        return QModelIndex();
    // Only the column varies here; the row and internal id come from the first successful lookup.
    // This relies on the model using one internal id for all columns of a row.
    return kvr_makeModelIndex(m_cachedModel, m_cachedRow, column, m_cachedId);
}

GridCell GridRow::cell(int column) const
{
    return GridCell(*this, column);
}

int GridRow::depth() const
{
    return m_group ? m_group->level : -1;
}

int GridRow::groupColumn() const
{
    if (!m_controller || !m_group || !m_group->binding)
        return -1;
    return m_group->binding->column();
}

GridRow GridRow::groupRow() const
{
    if (!m_controller || !m_group || m_group->index == -1)
        return GridRow();
    // The group's row index is read from the controller's list, where index is its place and -1
    // means it has none.
    return m_controller->getGridRow(m_controller->groups().at(m_group->index).rowIndex);
}

GridRow GridRow::parentGroupRow() const
{
    if (!m_controller || !m_group || m_group->parent == -1)
        return GridRow();
    return m_controller->getGridRow(m_controller->groups().at(m_group->parent).rowIndex);
}

QVariant GridRow::groupValue() const
{
    if (!m_controller || !m_group || !m_group->binding)
        return QVariant();
    QVariant value;
    // The value is read from the group's first record, in the column the group is bound to.
    const QModelIndex index =
        m_controller->records()->getModelIndex(m_group->firstRecord, m_group->binding->column());
    m_group->binding->getValue(index, Qt::DisplayRole, value);
    return value;
}

// A row without a group counts as expanded.
bool GridRow::isGroupExpanded() const
{
    return m_group ? m_group->expanded : true;
}

// Returns true only if the state had to change, so a caller can skip further work otherwise.
bool GridRow::setGroupExpanded(bool expanded)
{
    if (!m_controller || !m_group || m_group->expanded == expanded)
        return false;
    if (expanded)
        m_controller->expandGroup(m_group, false);
    else
        m_controller->collapseGroup(m_group, false);
    return true;
}

bool GridRow::last() const
{
    if (!m_group)
        return false;
    if (m_type == GroupRow)
        return m_group->last;
    // For a group at row 4 with records 10 to 12, the last record row is 4 + 1 + (12 - 10) = 7.
    return m_rowIndex == m_group->rowIndex + 1 + (m_group->lastRecord - m_group->firstRecord);
}

ItemPosition GridRow::pinnedPosition() const
{
    if (!m_controller)
        return NoPosition;
    return m_controller->indexPinnedPosition(modelIndex(0));
}

void GridRow::setPinnedPosition(ItemPosition position)
{
    // Only record rows can be pinned; the call is ignored for group rows.
    if (!m_controller || m_type != DataRow)
        return;
    m_controller->setIndexPinnedPosition(modelIndex(0), position);
}

void GridRow::setPinned(bool pinned)
{
    if (!m_controller)
        return;
    setPinnedPosition(pinned ? m_controller->defaultPinnedPosition() : NoPosition);
}

void GridRow::reset()
{
    initialize(nullptr, DataRow, nullptr, -1);
}

const GridRow &GridRow::empty()
{
    static const GridRow row;
    return row;
}

} // namespace Kavrin
