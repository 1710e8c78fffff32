#pragma once

#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridViewLayoutPrimitive.h"

#include <QCursor>
#include <QList>

class QPrinter;

namespace Kavrin {

class GridColumnBase;
class GridColumnEditor;
class GridColumnHeaderLayout;
class GridNativeDragObject;
class GridFilterPanelPrimitive;
class GridFindPanelPrimitive;
class GridGroupPanelPrimitive;
class GridRowsLayoutEngine;
class GridRowsPrimitiveAbstract;
class GridViewBase;
class GridZoomIndicatorPrimitive;

// The root primitive of a grid view: the area layout of its base plus what
// every view kind shares, the cell metrics, the zoom indicator, scrolling and
// keyboard handling, printing, and the hooks columns call. Views derive their
// own (table, banded, card).
class GridViewPrimitiveBase : public GridViewLayoutPrimitive
{
    Q_OBJECT
public:
    explicit GridViewPrimitiveBase(GraphicControl *control);
    ~GridViewPrimitiveBase() override;

    GridViewBase *view() const { return m_view; }
    GridRowsPrimitiveAbstract *rowsGP() const { return m_rowsGP; }
    GraphicPrimitive *footerSummaryGP() const { return m_footerSummaryGP; }
    GridFindPanelPrimitive *findPanelGP() const { return m_findPanelGP; }
    GridGroupPanelPrimitive *groupPanelGP() const { return m_groupPanelGP; }
    GridFilterPanelPrimitive *filterPanelGP() const { return m_filterPanelGP; }
    GridColumnHeaderLayout *headerLayout() const { return m_headerLayout; }
    GridZoomIndicatorPrimitive *zoomIndicatorGP() const { return m_zoomIndicatorGP; }
    const GridCellMetrics &cellMetrics() const { return m_cellMetrics; }

    // Recomputes the cell metrics (and the widths of the cell buttons).
    void updateMetrics();
    // On a zoom change: new metrics and the indicator, when it is active.
    void showZoomIndicator();

    // The group indent of a row: 15 pixels a level, whatever the zoom.
    int getGroupIndent(const GridRow &row) const;

    // Paints the view onto a printer.
    void print(QPrinter *printer);

    // Virtual operations, in the order every view primitive keeps them.
    virtual void paintPanelBackground(QPainter *painter, const QRect &rect);
    virtual void initialize(GridViewBase *view);
    virtual void columnAdded(GridColumnBase *column);
    virtual void columnRemoved(GridColumnBase *column);
    virtual void columnCaptionChanged(GridColumnBase *column) = 0;
    virtual void columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor) = 0;
    virtual void setBandVisible(GridColumnBase *band, bool visible) = 0;
    virtual void reservedHook() = 0;
    virtual int getVisualIndex(const GridColumnBase *column) const;
    virtual void setVisualIndex(const GridColumnBase *column, int visualIndex);
    virtual int columnsWidth() const = 0;
    virtual int columnsHeight() const = 0;
    int rowHeaderWidth() const override = 0;
    virtual int fixedLeftExtent() const = 0;
    virtual int fixedRightExtent() const = 0;
    virtual GridNativeDragObject *createCellDragObject(const QPoint &point) = 0;
    virtual bool isColumnAfter(const GridColumnBase *column, const GridColumnBase *other) const = 0;
    virtual void calculateAutoRowHeights(const GridRow &row, quint16 *heights) = 0;
    virtual int calculateAutoHeightCellRowCount() = 0;
    virtual GridDragDropObject *createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                                       GraphicPrimitive *source) = 0;
    virtual int rowHeight(const GridRow &row, bool withGroupFooters) const = 0;
    virtual int groupFooterHeight(const GridRow &row) const = 0;
    virtual int newRowHeight() const = 0;
    virtual void setHeaderMaskRect(const QRect &rect);
    virtual void dragScrollRect(QRect *rect);
    virtual void rowsScrollRect(QRect *rect);
    virtual QSize bestFitSize(GridColumnBase *column, int flags) = 0;
    virtual int lineStart(int rowIndex, int *count) const;
    virtual bool isAlternateRow(const GridRow &row) const;
    virtual bool printHeader(QPainter *painter, int *extent, int *column);
    virtual GridRowsPrimitiveAbstract *createRowsPrimitive(GraphicPrimitive *parent) = 0;
    virtual GraphicPrimitive *createFooterSummaryPrimitive(GraphicPrimitive *parent) = 0;
    virtual void columnsScrollRange(int *min, int *max, int *page, int *step) = 0;
    virtual void rowsScrollRange(int *min, int *max, int *page, int *step);
    virtual int firstVisibleRow(int *offset);

    // The rows primitive's reserves for the pinned rows and the new-row line.
    int topPinnedExtent() const override;
    int bottomPinnedExtent() const override;
    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    void wheelEvent(const QPoint &point, QWheelEvent *event) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *event) override;

protected:
    void updateBorders();

private:
    Q_DISABLE_COPY_MOVE(GridViewPrimitiveBase)
    GridViewBase *m_view = nullptr;
    GridFindPanelPrimitive *m_findPanelGP = nullptr;
    GridGroupPanelPrimitive *m_groupPanelGP = nullptr;
    GridRowsPrimitiveAbstract *m_rowsGP = nullptr;
    GridFilterPanelPrimitive *m_filterPanelGP = nullptr;
    GraphicPrimitive *m_footerSummaryGP = nullptr;
    GridColumnHeaderLayout *m_headerLayout = nullptr;
    GridZoomIndicatorPrimitive *m_zoomIndicatorGP = nullptr;
    QCursor m_autoScrollCursor;
    bool m_autoScrolling = false;
    GridCellMetrics m_cellMetrics;
};

} // namespace Kavrin
