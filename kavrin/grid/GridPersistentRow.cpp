/*
 * Holds on to a grid row through its model index, with the row index kept as a cache that may be
 * empty. Each object registers itself with its controller when it is built and unregisters when it
 * is destroyed or assigned from an object of another controller. Setting a new model index empties
 * the cache, and the next rowIndex() asks the controller again; row() builds on that result, while
 * record() works from the model index alone.
 */
#include "kavrin/grid/GridPersistentRow.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridRow.h"

namespace Kavrin {

namespace {

// Gives -1 for anything but a group row with a binding. equal() needs this to tell a group row
// from its first record, since both yield the same model index.
int groupColumnOf(const GridRow &row)
{
    if (!row.isValid() || row.type() != GridRow::GroupRow || !row.modelGroup() || !row.modelGroup()->binding)
        return -1;
    return row.modelGroup()->binding->column();
}

bool sameIndex(const QModelIndex &a, const QModelIndex &b)
{
    return a.row() == b.row() && a.column() == b.column() && a.internalId() == b.internalId()
        && a.model() == b.model();
}

} // namespace

GridPersistentRow::GridPersistentRow(GridModelController *controller, const QModelIndex &index)
    : m_index(index)
{
    attach(controller);
}

GridPersistentRow::GridPersistentRow(const GridRow &row)
    : m_index(row.modelIndex(0)), m_cachedRowIndex(row.isValid() ? row.rowIndex() : -1),
      m_groupModelColumn(groupColumnOf(row))
{
    attach(row.controller());
}

GridPersistentRow::GridPersistentRow(const GridPersistentRow &other)
    : m_columnIndex(other.m_columnIndex), m_index(other.m_index), m_cachedRowIndex(other.m_cachedRowIndex),
      m_groupModelColumn(other.m_groupModelColumn)
{
    attach(other.m_controller);
}

// Registration moves only when the controllers differ. The values in m_values are not taken from
// other; this object keeps its own.
GridPersistentRow &GridPersistentRow::operator=(const GridPersistentRow &other)
{
    if (this == &other)
        return *this;
    if (m_controller != other.m_controller) {
        detach();
        attach(other.m_controller);
    }
    m_columnIndex = other.m_columnIndex;
    m_index = other.m_index;
    m_cachedRowIndex = other.m_cachedRowIndex;
    m_groupModelColumn = other.m_groupModelColumn;
    return *this;
}

GridPersistentRow::~GridPersistentRow()
{
    detach();
}

void GridPersistentRow::attach(GridModelController *controller)
{
    m_controller = controller;
    if (m_controller)
        m_controller->registerPersistentRow(this);
}

void GridPersistentRow::detach()
{
    if (m_controller)
        m_controller->unregisterPersistentRow(this);
    m_controller = nullptr;
}

int GridPersistentRow::rowIndex() const
{
    if (!isValid() || !m_controller)
        return -1;
    // -1 stands for "not known", so a lookup that finds no row is not remembered and runs again on
    // the next call.
    if (m_cachedRowIndex == -1)
        m_cachedRowIndex = m_controller->getRowIndexByPersistentRow(this);
    return m_cachedRowIndex;
}

GridRow GridPersistentRow::row() const
{
    return m_controller ? m_controller->getGridRow(rowIndex()) : GridRow();
}

int GridPersistentRow::record() const
{
    if (!isValid() || !m_controller)
        return -1;
    return m_controller->records()->getIndex(m_index);
}

// Only the row is replaced: the controller, the column index and the stored values stay, even when
// an invalid row empties the reference.
void GridPersistentRow::set(const GridRow &row)
{
    if (row.isValid()) {
        m_groupModelColumn = groupColumnOf(row);
        m_index = row.modelIndex(0);
        m_cachedRowIndex = row.rowIndex();
    } else {
        m_groupModelColumn = -1;
        m_index = QModelIndex();
        m_cachedRowIndex = -1;
    }
}

void GridPersistentRow::setModelIndex(const QModelIndex &index)
{
    m_index = index;
    m_cachedRowIndex = -1;
}

void GridPersistentRow::clear()
{
    m_cachedRowIndex = -1;
    m_groupModelColumn = -1;
    m_index = QModelIndex();
    m_columnIndex = -1;
}

// An invalid row equals an invalid reference.
bool GridPersistentRow::equal(const GridRow &row) const
{
    const bool indexValid = m_index.isValid();
    if (!row.isValid())
        return !indexValid;
    return sameIndex(row.modelIndex(0), m_index) && groupColumnOf(row) == m_groupModelColumn;
}

// The reference points into m_values or at one shared invalid value, so it must not be kept across
// a setValue() call.
const QVariant &GridPersistentRow::getValue(int key) const
{
    static const QVariant invalid;
    const auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? invalid : it.value();
}

// Storing an invalid value removes the key, so hasValue() is true only for keys with a valid
// value.
void GridPersistentRow::setValue(int key, const QVariant &value)
{
    if (value.isValid())
        m_values.insert(key, value);
    else
        m_values.remove(key);
}

} // namespace Kavrin
