#pragma once

#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"

#include <QHash>

namespace Kavrin {

class GridColumnBase;
class GridTableCellPrimitive;
class GridTablePreviewRowPrimitive;

// The row of a record: one cell per column and the preview strip. The cells
// and the preview row are its children and are deleted with it; a strip at
// the row's end sizes the row when the grid shows row lines.
class GridDataRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    static constexpr int PrimitiveId = 10;

    GridDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridDataRowPrimitive() override;

    const QHash<GridColumnBase *, GridTableCellPrimitive *> &cells() const { return m_cells; }
    GridTableCellPrimitive *cell(const GridColumnBase *column) const;
    GridTablePreviewRowPrimitive *previewRow() const { return m_previewRow; }

    // A hidden cell for the column (a tree cell in tree grids) with a button
    // per cell button of the column.
    GridTableCellPrimitive *createCell(GridColumnBase *column);
    // Deletes the column's cell; the row header and the expand button, which
    // may live inside it, are taken out first.
    void removeCell(GridColumnBase *column);
    // Drops the cell's editor and its embedded widget.
    void resetCellEditor(GridColumnBase *column);
    // Every cell and the preview re-read their data at their next paint.
    void updateCells();
    // The sizing strip at the row's end, in the row's own coordinates.
    QRect rowGripRect() const;

    void paintEvent(QPainter &painter) override;
    // Over the grip the cursor turns into a splitter.
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    // Outside the grip a left click focuses the row.
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

private:
    QHash<GridColumnBase *, GridTableCellPrimitive *> m_cells;
    GridTablePreviewRowPrimitive *m_previewRow;
};

// The data row of table views: it follows the view's scrolling across the
// columns.
class GridTableDataRowPrimitive : public GridDataRowPrimitive
{
public:
    GridTableDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);

    void paintEvent(QPainter &painter) override;
    int scrollX() const override;
    int scrollY() const override;
};

// The primitive as a data row, else null.
GridDataRowPrimitive *kvr_dataRowGPCast(GraphicPrimitive *primitive);

} // namespace Kavrin
