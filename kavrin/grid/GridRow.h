#pragma once

#include "kavrin/grid/GridGlobal.h"

#include <QModelIndex>
#include <QVariant>

namespace Kavrin {

class GridCell;
class GridModelController;
class GridModelGroup;

// A snapshot of one visible row of a controller: a record row or a group
// row. Valid until the controller rebuilds its rows; keep a
// GridPersistentRow to follow a row across rebuilds.
class GridRow
{
public:
    enum Type {
        DataRow = 0,
        GroupRow = 1
    };

    GridRow() = default;

    GridModelController *controller() const { return m_controller; }
    Type type() const { return m_type; }
    int rowIndex() const { return m_rowIndex; }
    GridModelGroup *modelGroup() const { return m_group; }
    bool isValid() const { return m_controller != nullptr; }

    QModelIndex modelIndex(int column) const;
    GridCell cell(int column) const;

    int depth() const;
    int groupColumn() const;
    GridRow groupRow() const;
    GridRow parentGroupRow() const;
    QVariant groupValue() const;
    bool isGroupExpanded() const;
    bool setGroupExpanded(bool expanded);
    bool last() const;

    ItemPosition pinnedPosition() const;
    bool isPinned() const { return isValid() && pinnedPosition() != NoPosition; }
    void setPinnedPosition(ItemPosition position);
    void setPinned(bool pinned);

    void reset();
    static const GridRow &empty();

protected:
    void initialize(GridModelController *controller, Type type, GridModelGroup *group, int rowIndex);
    int record() const;

private:
    friend class GridModelController;
    friend class GridPersistentRow;

    GridModelController *m_controller = nullptr;
    Type m_type = DataRow;
    int m_rowIndex = -1;
    // Painting asks for every cell of a row: the record is looked up once
    // and the other columns are built from the cached row and identifier.
    mutable int m_cachedRow = -1;
    mutable int m_cachedColumn = -1;
    mutable quintptr m_cachedId = 0;
    mutable const QAbstractItemModel *m_cachedModel = nullptr;
    GridModelGroup *m_group = nullptr;
};

} // namespace Kavrin
