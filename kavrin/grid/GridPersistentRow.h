#pragma once

#include <QHash>
#include <QModelIndex>
#include <QVariant>

namespace Kavrin {

class GridModelController;
class GridRow;

// A reference to a grid row that survives sorting, filtering, grouping,
// expanding and changes of the item model: the controller keeps its model
// index current and resolves its row index on demand.
class GridPersistentRow
{
public:
    GridPersistentRow(GridModelController *controller, const QModelIndex &index);
    explicit GridPersistentRow(const GridRow &row);
    // Copies start without per-row values.
    GridPersistentRow(const GridPersistentRow &other);
    GridPersistentRow &operator=(const GridPersistentRow &other);
    virtual ~GridPersistentRow();

    GridModelController *controller() const { return m_controller; }
    int columnIndex() const { return m_columnIndex; }
    void setColumnIndex(int column) { m_columnIndex = column; }
    int groupModelColumn() const { return m_groupModelColumn; }
    const QModelIndex &modelIndex() const { return m_index; }

    bool isValid() const { return m_index.row() >= 0 && m_index.column() >= 0 && m_index.model(); }
    int rowIndex() const;
    GridRow row() const;
    int record() const;
    void set(const GridRow &row);
    void clear();
    bool equal(const GridRow &row) const;

    const QVariant &getValue(int key) const;
    void setValue(int key, const QVariant &value);
    bool hasValue(int key) const { return m_values.contains(key); }
    bool hasValues() const { return !m_values.isEmpty(); }

protected:
    void setModelIndex(const QModelIndex &index);

private:
    friend class GridModelController;

    void attach(GridModelController *controller);
    void detach();

    GridModelController *m_controller = nullptr;
    int m_columnIndex = -1;
    QModelIndex m_index;
    mutable int m_cachedRowIndex = -1;
    int m_groupModelColumn = -1;
    QHash<int, QVariant> m_values;
};

} // namespace Kavrin
