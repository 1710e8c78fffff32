#pragma once

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridCellSelectionRange.h"

#include <QFlags>
#include <QList>
#include <QModelIndex>

namespace Kavrin {

class GridModelController;
class GridRow;

enum class SelectionOperator {
    Clear = 1,
    Select = 2,
    Deselect = 4,
    Toggle = 8,
    Current = 16
};
Q_DECLARE_FLAGS(SelectionOperators, SelectionOperator)
Q_DECLARE_OPERATORS_FOR_FLAGS(SelectionOperators)

// The selected cells of a grid as ranges, with the cells built from them on
// demand (in row, then column order) for callers that iterate.
class GridSelection
{
public:
    const QList<GridCellSelectionRange> &ranges() const { return m_ranges; }
    bool isEmpty() const { return m_ranges.isEmpty(); }

    void reset();
    void toFirst();
    bool next();
    bool end();
    GridCell cell();
    GridRow row();

    QList<QModelIndex> selectedIndexes();
    QList<QModelIndex> selectedRowIndexes();

protected:
    explicit GridSelection(GridModelController *controller) : m_controller(controller) {}

private:
    friend class GridModelController;

    void clear();
    void ensureCells();

    GridModelController *m_controller;
    QList<GridCellSelectionRange> m_ranges;
    int m_cursor = 0;
    QList<GridCell> m_cells;
    bool m_dirty = true;
};

} // namespace Kavrin
