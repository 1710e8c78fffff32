#pragma once

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridRow.h"

#include <QModelIndex>
#include <QRect>

namespace Kavrin {

class GraphicPrimitive;
class GridViewBase;

// What lies under a point of a grid view: the kind of the primitive found
// (its primitive id), its rectangle in viewport coordinates and the cell it
// stands for. A plain value, kept by event arguments.
class GridHitInfo
{
public:
    // The primitive ids the grid's primitives carry.
    enum Info {
        None = 0,
        GroupByBox = 1,
        FieldChooser = 2,
        ColumnHeader = 4,
        ColumnTab = 5,
        ColumnFilterButton = 6,
        BandHeader = 7,
        Cell = 8,
        PreviewRow = 9,
        Row = 10,
        RowsArea = 11,
        CellButton = 12,
        GroupSummaryCell = 13,
        FooterSummaryCell = 14,
        GroupRow = 16,
    };

    GridHitInfo(Info info, GridViewBase *view, const QRect &rect, int row, int column);
    // What a primitive of the view's tree stands for (None for null).
    static GridHitInfo fromPrimitive(GridViewBase *view, GraphicPrimitive *primitive);

    Info info() const { return m_info; }
    GridViewBase *view() const { return m_view; }
    const QRect &rect() const { return m_rect; }
    GridRow row() const;
    int columnIndex() const { return m_cell.columnIndex(); }
    QModelIndex modelIndex() const { return m_cell.modelIndex(); }
    const GridCell &cell() const { return m_cell; }

private:
    Info m_info;
    GridViewBase *m_view;
    QRect m_rect;
    GridCell m_cell;
};

} // namespace Kavrin
