#pragma once

#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridViewLayoutPrimitive.h"

#include <QCursor>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QRect>
#include <QVariant>

class QPrinter;
class QTimer;

namespace Kavrin {

class GridColumnBase;
class GridColumnEditor;
class GridColumnHeaderLayout;
class GridNativeDragObject;
class GridPersistentRow;
class GridFieldChooserPrimitive;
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
    // The group-by box's field chooser.
    GridFieldChooserPrimitive *fieldChooserGP() const;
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

    // What a row keeps across model changes, by kind.
    enum RowValueKind {
        PreviewExpandedValue = 1,
        RowHeightValue = 2
    };
    const QVariant &getRowValue(const GridRow &row, int kind) const;
    void setRowValue(const GridRow &row, int kind, const QVariant &value);
    bool isPreviewRowExpanded(const GridRow &row) const;
    void setPreviewRowExpanded(const GridRow &row, bool expanded);
    // Drops the values of rows that are gone and of options turned off; all
    // of them when forced.
    void cleanupRowValues(bool force);
    // The user's height of a row, zoomed; -1 when none is stored.
    int userRowHeight(const GridRow &row) const;
    // Stores a height the user sized a row to, never below the row's natural
    // height, unzoomed; nothing while the row's preview is collapsed.
    void setUserRowHeight(const GridRow &row, int height, int natural);

    // Automatic row heights: cell rows per record (0 when off) and their
    // 16-bit heights, computed only for the rows asked for.
    int autoHeightCellRowCount() const { return m_autoHeightCellRowCount; }
    const QList<quint16> &rowHeightCache() const { return m_rowHeights; }
    int getRowHeight(const GridRow &row) const;
    // The cached cell-row heights of a row, computed first when not yet.
    const quint16 *autoRowHeights(const GridRow &row) const;
    void resetRowHeights();

    // Pixel scrolling: each row's offset from the first scrolled row.
    int computeRowScrollPositions() const;
    int getRowScrollPosition(int rowIndex) const;
    bool nextLine(int rowIndex, bool up, int *next, int *lineHeight, int *count) const;
    // The row a page step from rowIndex reaches; -1 outside the scrolled rows.
    int getPageRow(int rowIndex, bool up, int *remaining) const;
    // The scroll value that shows a row whole at the bottom of the rows area.
    int calcScrollToRow(int rowIndex) const;
    // The scroll value that shows a row first.
    int scrollValueOfRow(int rowIndex) const;
    bool isPixelScrolling() const;
    // The row virtualisation pass: binds the row items to the rows in view.
    void layoutRows(bool forceItemLayout);
    // A grouping or a sort moved the focused record without focusing it
    // anew: the next row layout with room for rows scrolls to it.
    void showFocusedRowAfterRearranging() { m_showFocusedRow = true; }
    // After a scroll: at once, or once for a burst of scroll events.
    void requestLayoutRows();
    // A row layout still waiting out the scroll delay runs now.
    void flushRowsScroll();
    int rowsLayoutPasses() const { return m_rowsLayoutPasses; }
    GridRowsLayoutEngine *rowsLayoutEngine() const;

    // Prints the view page by page at 96 dpi: the header on the first page,
    // the rows, the footer summary after the last rows; columns that do not
    // fit across a sheet go on further sheets of the same page. The screen's
    // layout and scroll positions are left as they were.
    void print(QPrinter *printer);
    // Prints the print engine's placed rows on as many sheets as the header
    // slices need; the first page's header decides the slices.
    void printPage(GridRowsLayoutEngine *engine, int extent, QPainter *painter, QPrinter *printer, bool withHeader,
                   bool lastRows, QList<int> *sliceOffsets, bool *rowsFit, bool *footerDone);
    // Draws a primitive through an image of its own, at its place.
    void printPrimitiveImage(QPainter *painter, GraphicPrimitive *primitive);

    // The view filter's condition made anew, with a history entry, from the
    // value conditions of the columns' filter popups (all of them must hold);
    // false, with the filter unchanged, when no column has one.
    bool applyColumnFilters();
    void deleteColumnFilterPopups();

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
    virtual void calculateAutoRowHeights(const GridRow &row, quint16 *heights);
    virtual int calculateAutoHeightCellRowCount();
    virtual GridDragDropObject *createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                                       GraphicPrimitive *source) = 0;
    // The row's extent; the base counts only the group footers that follow
    // a row closing its groups.
    virtual int rowHeight(const GridRow &row, bool withGroupFooters) const;
    virtual int groupFooterHeight(const GridRow &row) const = 0;
    virtual int newRowHeight() const = 0;
    virtual void setHeaderMaskRect(const QRect &rect);
    // The areas whose edges scroll a drag, in global coordinates: the view
    // for column moves, the rows for every other drag.
    virtual void dragScrollRect(QRect *rect);
    virtual void rowsScrollRect(QRect *rect);
    virtual QSize bestFitSize(GridColumnBase *column, int flags) = 0;
    virtual int lineStart(int rowIndex, int *count) const;
    virtual bool isAlternateRow(const GridRow &row) const;
    virtual bool printHeader(QPainter *painter, int *extent, int *column);
    virtual GridRowsPrimitiveAbstract *createRowsPrimitive(GraphicPrimitive *parent) = 0;
    virtual GraphicPrimitive *createFooterSummaryPrimitive(GraphicPrimitive *parent) = 0;
    virtual void columnsScrollRange(int *min, int *max, int *page, int *step) = 0;
    virtual bool rowsScrollRange(int *min, int *max, int *page, int *step);
    virtual int firstVisibleRow(int *offset);
    virtual int rowSplitterSize() const;

    // The rows primitive's reserves for the pinned rows and the new-row line.
    int topPinnedExtent() const override;
    int bottomPinnedExtent() const override;
    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    void wheelEvent(const QPoint &point, QWheelEvent *event) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void updateScrollBars() override;
    void areasLaidOut(int panelsBottom, int rowsTop) override;
    void scrollXEvent(int offset) override;
    void scrollYEvent(int offset) override;

    // Called by a drag object while it moves: a cursor resting near an edge
    // of the view scrolls it, after a delay, in steps, until it leaves the
    // edge, the bars reach their ends or the drag ends.
    void checkAutoScroll(const QPoint &globalPos);
    bool isAutoScrolling() const { return m_autoScrolling; }

public Q_SLOTS:
    void updateRowsScrollTimeout();
    void autoScrollToCursorTimeout();
    // The group-by box's tool buttons: each shows its panel, or hides it
    // when shown; the filter button runs the custom filter dialog.
    void fieldChooserButtonClicked();
    void filterButtonClicked();
    void findButtonClicked();

protected:
    void updateBorders();
    // Places the group-by box's tool widgets and the field chooser; the last
    // step of a view primitive's layout pass.
    void updateToolWidgets();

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
    // The line height of the row as scrolling counts it: the tallest row of
    // its line with automatic heights, else its first row.
    int lineHeight(int lineStartIndex, int count) const;
    // The extent of the last line a print engine placed.
    int lastPrintedLineExtent(const GridRowsLayoutEngine *engine) const;
    // Starts a print engine's pass for one page.
    void layoutPrintPage(GridRowsLayoutEngine *engine, const QSizeF &pageSize, int headerWidth, int headerHeight,
                         int extent);
    // Lays out a print page with the rows from `from` up to `until` that
    // the page takes; returns the index of the first row not placed.
    int placePrintRows(GridRowsLayoutEngine *engine, const QSizeF &pageSize, int headerWidth, int headerHeight,
                       int extent, int from, int until);
    // The first row a print engine placed past the extent, or -1.
    int firstCutPrintRow(const GridRowsLayoutEngine *engine, int extent) const;
    // Where a print engine's placed lines end.
    int printedRowsExtent(const GridRowsLayoutEngine *engine) const;
    // The extent the footer summary takes on paper, 0 when none is printed.
    int printedFooterExtent() const;
    // Widens the footer's summary cells whose text does not fit; returns
    // the cells with the rectangles to give back.
    QList<QPair<GraphicPrimitive *, QRect>> widenPrintedSummaries(GraphicPrimitive *footer) const;
    // The footer summary below the printed rows, when it fits the page.
    void printFooterSummary(GridRowsLayoutEngine *engine, QPainter *painter, int extent, int *used, bool *footerDone);
    int scrolledRowsExtent() const;
    bool isScrolledRow(int rowIndex) const;
    void layoutRowsAndRepaint();
    struct AutoScrollHits;
    AutoScrollHits autoScrollHits(const QPoint &globalPos, bool columnMove);
    void stopAutoScroll(GridDragDropObject *drag);

    QHash<QModelIndex, GridPersistentRow *> m_rowValues;
    int m_autoHeightCellRowCount = 0;
    // Caches filled lazily by const readers.
    mutable QList<quint16> m_rowHeights;
    mutable int m_rowsExtent = -1;
    mutable QList<int> m_rowScrollPositions;
    QTimer *m_rowsScrollTimer = nullptr;
    QTimer *m_autoScrollTimer = nullptr;
    int m_rowsLayoutPasses = 0;
    QCursor m_autoScrollCursor;
    bool m_autoScrolling = false;
    // The rows area's extent at the last row layout, and whether the
    // focused row showed whole in it.
    int m_laidOutRowsExtent = -1;
    bool m_focusedRowShown = false;
    bool m_showFocusedRow = false;
    GridCellMetrics m_cellMetrics;
};

} // namespace Kavrin
