#pragma once

#include "kavrin/grid/GridPersistentRow.h"

namespace Kavrin {

class GridCell;
class GridModelController;
class GridRow;

// A rectangle of cells whose corners are persistent rows: it follows its
// corner records through sorting, grouping and model changes, and its rows
// are resolved anew at every use.
class GridCellSelectionRange
{
public:
    GridCellSelectionRange(GridModelController *controller, const GridCell &a, const GridCell &b);

    int top() const;
    int bottom() const;
    int left() const { return m_topLeft.columnIndex(); }
    int right() const { return m_bottomRight.columnIndex(); }
    GridCell topLeft() const;
    GridCell bottomRight() const;
    int width() const { return right() - left() + 1; }
    int height() const { return bottom() - top() + 1; }

    bool isValid() const;
    bool contains(const GridCellSelectionRange &range) const;
    bool contains(const GridCell &cell) const;
    bool contains(const GridRow &row) const;
    bool intersects(const GridCellSelectionRange &range) const;
    GridCellSelectionRange intersected(const GridCellSelectionRange &range) const;
    GridCellSelectionRange unite(const GridCellSelectionRange &range) const;

    GridModelController *controller() const { return m_controller; }

private:
    GridModelController *m_controller;
    GridPersistentRow m_topLeft;
    GridPersistentRow m_bottomRight;
};

} // namespace Kavrin
