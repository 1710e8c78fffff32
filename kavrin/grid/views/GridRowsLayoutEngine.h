#pragma once

#include "kavrin/grid/GridRow.h"

#include <QList>
#include <QObject>
#include <QRect>

class QPainter;
class QTimer;

namespace Kavrin {

class GridColumnBase;
class GridRowLayoutItem;
class GridRowsPrimitiveAbstract;
class GridViewBase;
class GraphicPrimitive;
class ScrollableGraphicPrimitive;

// Keeps the recycled pool of row items of one rows primitive. Every layout
// pass places the visible rows into slots (the subclass says where) and
// binds pool items to them, keeping the item that already shows a row, so
// that a scroll by one row re-binds one item. The pool only grows; items not
// needed are hidden, never deleted.
//
// Constructed without a rows primitive the engine prints: it hosts its items
// on a primitive of its own, and its items show no focus, hover or selection.
class GridRowsLayoutEngine : public QObject
{
    Q_OBJECT
public:
    // One placed row of a pass.
    struct RowSlot
    {
        QRect rect;
        int kind = 0;
        GridRow row;
        bool focused = false;
        GridRowLayoutItem *item = nullptr;
    };

    // Where a placed row goes: the scrolled rows or one of the pinned ends.
    enum PinnedPosition {
        Scrolled = 0,
        PinnedAtBeginning = 1,
        PinnedAtEnd = 2
    };

    GridRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rowsGP);
    ~GridRowsLayoutEngine() override;

    // Builds the new-row item; called once right after construction.
    void initialize();

    GridViewBase *view() const { return m_view; }
    GridRowsPrimitiveAbstract *rowsGP() const { return m_rowsGP; }
    // The primitive the items' primitives live on: the rows primitive, or
    // the print engine's own.
    GraphicPrimitive *hostGP() const;
    bool isPrintMode() const { return m_printMode; }
    bool useFastScrollEffect() const;

    // Virtual operations, in the order every engine keeps them.
    virtual void beginLayout(int rowWidth, int extent, int firstRowOffset, bool forceItemLayout);
    virtual void endLayout();
    virtual bool isRowVisible(int rowIndex) const;
    virtual void removeColumnCells(GridColumnBase *column) = 0;
    virtual void updateColumnCells(GridColumnBase *column) = 0;
    virtual GridRowLayoutItem *createItem() = 0;
    virtual bool placeRow(const GridRow &row, bool groupFooter, int pinnedPosition, QRect *rect) = 0;

    // Placement between beginLayout and endLayout; false ends the sequence.
    bool addPinnedRow(const GridRow &row, bool atBeginning);
    bool addRowWithFooters(const GridRow &row);

    GridRowLayoutItem *editorItem() const;
    GridRowLayoutItem *findItem(int rowIndex, bool groupFooter) const;
    int firstScrolledRowIndex() const;
    GridRowLayoutItem *firstScrolledItem() const { return m_firstScrolledItem; }
    GridRowLayoutItem *lastScrolledItem() const { return m_lastScrolledItem; }
    GridRowLayoutItem *itemAt(int index) const { return m_items.value(index); }
    int itemCount() const { return int(m_items.size()); }
    GridRowLayoutItem *newRowItem() const { return m_newRowItem; }
    GridRowLayoutItem *focusItem() const { return m_focusItem; }
    GridRowLayoutItem *flashItem() const { return m_flashItem; }
    // The row being added shows in the normal row look from now on: a value
    // of it was posted.
    void stopNewRowPulse();
    int focusedRowIndex() const { return m_focusedRowIndex; }

    void addColumn(GridColumnBase *column);
    void removeColumn(GridColumnBase *column);
    void updateSummaryLayouts();
    // Re-reads the row of every bound item (the rows' values changed, not
    // their places) and marks their content for a new paint.
    void updateItemRows();
    // Unbinds every item; the view calls it when its controller applied changes.
    void resetItems();
    const QRect &maskRect() const { return m_maskRect; }
    void setMaskRect(const QRect &rect);
    void setRowsAreaSize(int width, int height);

    // The slots of the current pass: the capacity is one less than the pool.
    int slotCapacity() const { return int(m_slots.size()); }
    int slotCount() const { return m_slotCount; }
    const RowSlot &slotAt(int index) const { return m_slots.at(index); }
    QList<GridRowLayoutItem *> slotItems() const;
    void printRows(QPainter &painter, int *extent);

    int rowWidth() const { return m_rowWidth; }
    int remainingExtent() const { return m_remainingExtent; }
    int firstRowOffset() const { return m_firstRowOffset; }
    bool isForceItemLayout() const { return m_forceItemLayout; }

public Q_SLOTS:
    void updateNewRowOpacity();

protected:
    void setRemainingExtent(int extent) { m_remainingExtent = extent; }
    // How many items the rows need that fit in an extent, when the
    // shortest row is sizingHeight (above 0): one a row by default.
    virtual int poolItemsFor(int extent, int sizingHeight) const { return extent / sizingHeight; }
    // A slot of the current pass, for engines that move placed rows again
    // (the card lines align once they are complete).
    RowSlot &slotRef(int index) { return m_slots[index]; }
    // The placement cursors of the scrolled rows and of both pinned ends;
    // only a subclass's placeRow reads and moves them.
    QRect scrolledCursor;
    QRect beginPinnedCursor;
    QRect endPinnedCursor;

private:
    Q_DISABLE_COPY_MOVE(GridRowsLayoutEngine)
    void growPool(int extent);
    GridRowLayoutItem *makeItem();
    bool addRow(const GridRow &row, bool groupFooter, int pinnedPosition);
    bool isNewRowEditing() const;
    // The row being added pulses in its place among the rows until a value
    // is posted to it; from then on that copy is a record like the others
    // and shows in the normal row look, readable.
    bool isNewRowPulsing() const;
    // Where the rows primitive's new-row line shows the row being added.
    QRect newRowRect() const;
    void pulseStep();
    void setItemOpacity(GridRowLayoutItem *item, double opacity);

    GridViewBase *m_view;
    GridRowsPrimitiveAbstract *m_rowsGP;
    ScrollableGraphicPrimitive *m_printHostGP = nullptr;
    GridRowLayoutItem *m_newRowItem = nullptr;
    GridRowLayoutItem *m_flashItem = nullptr;
    GridRowLayoutItem *m_focusItem = nullptr;
    GridRowLayoutItem *m_firstScrolledItem = nullptr;
    GridRowLayoutItem *m_lastScrolledItem = nullptr;
    QRect m_maskRect;
    QList<GridRowLayoutItem *> m_items;
    QList<RowSlot> m_slots;
    int m_slotCount = 0;
    int m_rowWidth = 0;
    int m_remainingExtent = 0;
    int m_firstRowOffset = 0;
    bool m_forceItemLayout = false;
    QTimer *m_newRowTimer;
    int m_focusedRowIndex = -1;
    double m_savedOpacity = 1.0;
    bool m_pulseFalling = false;
    bool m_printMode;
};

} // namespace Kavrin
