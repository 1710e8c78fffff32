#pragma once

#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QList>
#include <QRect>

namespace Kavrin {

class GridTableColumnPrimitive;
class GridTableHeaderPanelPrimitive;
class GridTableView;
class GridTableViewFixedSeparatorPrimitive;

// The primitive tree of a table view: the view areas with the column header
// panel in the columns area and the separator of the fixed columns drawn
// over the whole view. It keeps the header layout, the header panel, the row
// items and the footer summary in step as columns come and go.
class GridTableViewPrimitive : public GridViewPrimitiveBase
{
    Q_OBJECT
public:
    explicit GridTableViewPrimitive(GraphicControl *viewport);
    ~GridTableViewPrimitive() override;

    GridTableView *tableView() const;
    // The column header panel; null before initialize.
    GridTableHeaderPanelPrimitive *headerPanelGP() const { return m_headerPanelGP; }
    GridTableViewFixedSeparatorPrimitive *fixedSeparatorGP() const { return m_fixedSeparatorGP; }
    // The header primitive of a column, or null.
    GridTableColumnPrimitive *columnPrimitive(const GridColumnBase *column) const;

    void initialize(GridViewBase *view) override;
    void columnAdded(GridColumnBase *column) override;
    void columnRemoved(GridColumnBase *column) override;
    void columnCaptionChanged(GridColumnBase *column) override;
    void columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor) override;
    void setBandVisible(GridColumnBase *band, bool visible) override;
    void reservedHook() override;
    int columnsWidth() const override;
    int columnsHeight() const override;
    int rowHeaderWidth() const override;
    int fixedLeftExtent() const override;
    int fixedRightExtent() const override;
    GridNativeDragObject *createCellDragObject(const QPoint &point) override;
    bool isColumnAfter(const GridColumnBase *column, const GridColumnBase *other) const override;
    GridDragDropObject *createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                               GraphicPrimitive *source) override;
    int rowHeight(const GridRow &row, bool withGroupFooters) const override;
    int groupFooterHeight(const GridRow &row) const override;
    int newRowHeight() const override;
    void setHeaderMaskRect(const QRect &rect) override;
    QSize bestFitSize(GridColumnBase *column, int flags) override;
    GridRowsPrimitiveAbstract *createRowsPrimitive(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFooterSummaryPrimitive(GraphicPrimitive *parent) override;
    void columnsScrollRange(int *min, int *max, int *page, int *step) override;
    bool printHeader(QPainter *painter, int *extent, int *column) override;
    // The header panel of the view kind.
    virtual GridTableHeaderPanelPrimitive *createHeaderPanel(GraphicPrimitive *parent);

    void updateLayout() override;

    // The row sizing grip's thickness: only while the table's row sizing is on.
    int rowSplitterSize() const override;
    // Stores the extent the user sized a record row to, never below the
    // row's natural one.
    void setRowHeight(const GridRow &row, int height);

private:
    Q_DISABLE_COPY_MOVE(GridTableViewPrimitive)
    // Clips what scrolls across the columns to the part between the fixed
    // columns: the headers, the footer summary and the rows.
    void updateMasks();
    // Where the header puts each shown column's cells, in column order.
    QList<QRect> columnCellRects() const;
    GridTableHeaderPanelPrimitive *m_headerPanelGP = nullptr;
    QList<QRect> m_rowsColumnCells;
    GridTableViewFixedSeparatorPrimitive *m_fixedSeparatorGP = nullptr;
};

} // namespace Kavrin
