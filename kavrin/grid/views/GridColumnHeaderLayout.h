#pragma once

#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"

#include <QHash>
#include <QList>
#include <QSize>

#include <vector>

namespace Kavrin {

class GridColumnBase;
class GridViewBase;

// The geometric model of a view's column header: a tree of items, one per
// column and per band, in visual order. The view primitive owns it and lays
// it out over the space it has; the header panel, the rows and the summaries
// place themselves by its rectangles, and the keyboard walks its navigation
// order. In vertical layouts x and y trade places and every visual column
// shares the width of its master item.
//
// Items are addressed by their column or band; an object without an item
// gives null, -1 or false.
class GridColumnHeaderLayout
{
public:
    explicit GridColumnHeaderLayout(GridViewBase *view);
    ~GridColumnHeaderLayout();

    GridViewBase *view() const { return m_view; }

    // Structure. Every change that alters it marks the view's columns changed.
    void addColumn(GridColumnBase *column);
    void addBand(GridColumnBase *band);
    void removeItem(const GridColumnBase *object);
    // Moves the item under the band's item (null: to the top).
    void setParentItem(const GridColumnBase *object, const GridColumnBase *parentObject);
    GridColumnBase *getParentObject(const GridColumnBase *object) const;
    void setVisualIndex(const GridColumnBase *object, int index);
    int getVisualIndex(const GridColumnBase *object) const;
    void setRowIndex(const GridColumnBase *column, int rowIndex);
    int getRowIndex(const GridColumnBase *column) const;
    bool isVertical() const { return m_vertical; }
    void setVertical(bool vertical);
    // Everything derived is evaluated again; the next layout pass rebuilds
    // the navigation order.
    void reset();
    // A deep copy for the same view (the column sizing works on one).
    GridColumnHeaderLayout *clone() const;

    // Geometry.
    void setAvailableSize(const QSize &size);
    const QSize &availableSize() const { return m_availableSize; }
    const QSize &totalSize() const { return m_totalSize; }
    const QSize &bandAreaSize() const { return m_bandAreaSize; }
    const QSize &columnAreaSize() const { return m_columnAreaSize; }
    int fixedLeftExtent() const { return m_fixedLeftExtent; }
    int fixedRightExtent() const { return m_fixedRightExtent; }
    int cellRowCount() const { return qMax(1, m_cellRowCount); }
    int cellColumnCount() const { return qMax(1, m_cellColumnCount); }
    int bandDepth() const { return m_bandDepth; }
    GridColumnHeaderItem *getItem(const GridColumnBase *object) const;
    const QList<GridColumnHeaderItem *> &topItems() const { return m_rootItems; }
    // Every item, depth first in visual order.
    QList<GridColumnHeaderItem *> allItems() const;
    // The visible column items, left to right and inside bands row by row.
    const QList<GridColumnHeaderItem *> &navigationColumns() const;
    double zoomFactor() const;
    QSize zoomedCellSize() const;
    // The height of a column header row: one line of the header font, or the
    // options' column height, and in table views, unless the options set a
    // height, as tall as the longest visible vertical caption needs.
    int columnHeaderHeight() const;
    int bandHeaderHeight() const;
    bool isColumnsHeaderVisible() const;
    bool isBandsHeaderVisible() const;
    bool ignoreRowSpanForCells() const;
    // Runs the layout pass over the available size.
    void updateLayout();

    // Widths.
    int getWidth(const GridColumnBase *object) const;
    // Sets a zoomed width; the items after it absorb the change. False when
    // nothing changed.
    bool setWidth(const GridColumnBase *object, int width);
    void bestFit(BestFitMode mode);
    void bestFitColumn(const GridColumnBase *object, BestFitMode mode);
    // Auto width of the top row over the available width: the overflow when
    // the view's columns share its width, else 0.
    int distributeRootWidth(int available);
    // The band's rows over its width: the overflow of the last row that has one.
    int distributeChildWidths(GridGroupColumnHeaderItem *band, int bandWidth);
    // The item whose width setWidth is changing, while it re-distributes.
    GridColumnHeaderItem *sizingItem() const { return m_sizingItem; }

    // Navigation.
    GridColumnBase *getNext(const GridColumnBase *object) const;
    GridColumnBase *getPrevious(const GridColumnBase *object) const;
    // In navigation order; for a column outside it the first (last) visible one.
    GridColumnBase *getNextColumn(const GridColumnBase *column) const;
    GridColumnBase *getPrevColumn(const GridColumnBase *column) const;
    // The last visible item among the column's siblings (of the top items
    // when it has no item).
    GridColumnBase *getLastVisibleSibling(const GridColumnBase *column) const;
    bool isShowingFirst(const GridColumnBase *column) const;
    bool isShowingLast(const GridColumnBase *column) const;
    // Over the visible top items: the last fixed at the start and the first
    // fixed at the end.
    void getFixedBorderColumns(GridColumnBase **lastStart, GridColumnBase **firstEnd) const;

    // Moves an item under a band (null: to the top), keeping bands and
    // columns apart.
    void moveItem(GridColumnHeaderItem *item, GridGroupColumnHeaderItem *target);

private:
    friend class GridColumnHeaderItem;
    void fillBandsAcross(const QList<GridColumnHeaderItem *> &list);
    GridColumnHeaderLayout(GridViewBase *view, bool markChanged);
    void markColumnsChanged();
    friend class GridGroupColumnHeaderItem;
    Q_DISABLE_COPY_MOVE(GridColumnHeaderLayout)

    QList<GridColumnHeaderItem *> &listOf(GridGroupColumnHeaderItem *parent);
    int distributeRowWidth(const QList<GridColumnHeaderItem *> &list, int available, int rowIndex, bool fixedOnly);
    bool isAutoWidthView() const;
    int headerLineHeight() const;
    int verticalCaptionHeight() const;
    GridGroupColumnHeaderItem *findBottomBand(const QList<GridColumnHeaderItem *> &list) const;
    GridColumnHeaderItem *findMaster(const GridColumnHeaderItem *item) const;
    QSize bestFitSize(GridColumnHeaderItem *item, BestFitMode mode);
    void bestFitItem(GridColumnHeaderItem *item, BestFitMode mode);
    QSize bestFitItems(const QList<GridColumnHeaderItem *> &list, BestFitMode mode);
    // Depth first over the top items: the first band of a level, and the
    // size-hint width of the first visible column of a row index.
    GridColumnHeaderItem *findFirstBandAt(int depth) const;
    int firstColumnWidthAt(int rowIndex);
    GridColumnBase *stepColumn(const GridColumnBase *column, int step) const;
    void appendNavigation(const QList<GridColumnHeaderItem *> &list, bool columns) const;

    QHash<const GridColumnBase *, GridColumnHeaderItem *> m_items;
    QList<GridColumnHeaderItem *> m_rootItems;
    mutable QList<GridColumnHeaderItem *> m_navigationColumns;
    GridViewBase *m_view;
    QSize m_totalSize;
    QSize m_bandAreaSize;
    QSize m_columnAreaSize;
    bool m_vertical = false;
    int m_bandDepth = 0;
    int m_cellColumnCount = 0;
    int m_cellRowCount = 0;
    QSize m_availableSize;
    int m_fixedLeftExtent = 0;
    int m_fixedRightExtent = 0;
    GridColumnHeaderItem *m_sizingItem = nullptr;
    mutable bool m_rebuildNavigation = false;
    // Whether a column's caption ran vertically at the last reset (the
    // orientation's setter marks the columns changed, which resets).
    bool m_verticalCaptions = false;
    // The header heights measured and the zoom read once per layout pass;
    // -1 outside one.
    mutable int m_passColumnHeight = -1;
    mutable int m_passLineHeight = -1;
    double m_passZoom = -1;
    // The scratch row of distributeRowWidth: an item, its zoomed width and
    // limits, and its share.
    struct WidthSlot
    {
        GridColumnHeaderItem *item;
        int width;
        int minWidth;
        int maxWidth;
        int autoWidth;
    };
    std::vector<WidthSlot> m_widthSlots;
};

} // namespace Kavrin
