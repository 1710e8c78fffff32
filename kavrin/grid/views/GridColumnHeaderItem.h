#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace Kavrin {

class GridColumnBase;
class GridColumnHeaderLayout;
class GridGroupColumnHeaderItem;

// One column's place in a view's header: its width and limits, the row of
// its band it stands in, its span and its rectangle. Widths are kept
// unzoomed; whatever the item answers in pixels is zoomed. Visibility, the
// first-cell flag and the limits are derived lazily, once per reset of the
// layout.
class GridColumnHeaderItem
{
public:
    GridColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *object);
    virtual ~GridColumnHeaderItem();

    virtual bool isGroup() const;
    virtual void setRect(const QRect &rect);
    virtual int rowSpan() const;
    // A copy of every field but the parent, for another layout.
    virtual GridColumnHeaderItem *clone(GridColumnHeaderLayout *layout) const;
    virtual QSize sizeHint();
    virtual bool isInLastRow() const;
    virtual void updateWidthLimits();

    GridColumnHeaderLayout *layout() const { return m_layout; }
    GridColumnBase *object() const { return m_object; }
    GridGroupColumnHeaderItem *parent() const { return m_parent; }
    // The list the item stands in: its band's children, or the layout's top items.
    const QList<GridColumnHeaderItem *> &siblings() const;
    // 1 at the top, one more per band above.
    int depth() const;

    const QRect &rect() const { return m_rect; }
    // The item's cell inside its record; empty for bands.
    QRect cellRect();
    QRect groupSummaryCellRect();
    QRect footerSummaryCellRect();

    bool isVisible();
    // The first visible cell of a record row.
    bool isFirstCell();

    // Values below 1 become 1.
    void setRowSpan(int rowSpan);
    int rowIndex() const { return m_rowIndex; }
    // Negative rows (they can come from a saved layout) become 0.
    void setRowIndex(int rowIndex);
    int cellColumn() const { return m_cellColumn; }
    int cellRow() const { return m_cellRow; }

    // The unzoomed width as stored; a saved layout sets it directly.
    double width() const { return m_width; }
    void setWidth(double width);
    int minWidth();
    int maxWidth();
    int zoomedWidth();
    int zoomedMinWidth();
    int zoomedMaxWidth();
    // Clamps to the zoomed limits; false when the zoomed width stays the same.
    bool setZoomedWidth(int width);

    // In vertical layouts the item whose width a whole visual column shares;
    // the item itself otherwise.
    GridColumnHeaderItem *masterItem();
    // Whether the auto width must leave this item's width alone.
    bool isFixedWidth();
    // Moves the item among its siblings; the items in between shift by one.
    void setIndex(int index);

    void markDirty() { m_dirty = true; }
    void updateState();

protected:
    GridColumnHeaderItem(const GridColumnHeaderItem &other, GridColumnHeaderLayout *layout);
    // The limits from the item's own object, intersected over its visual
    // column in vertical layouts.
    void updateOwnWidthLimits();
    // The width of the master, copied in before a vertical layout reads it.
    void followMaster();

private:
    friend class GridColumnHeaderLayout;
    friend class GridGroupColumnHeaderItem;
    GridColumnHeaderItem &operator=(const GridColumnHeaderItem &) = delete;

    GridColumnHeaderLayout *m_layout;
    GridColumnBase *m_object;
    GridGroupColumnHeaderItem *m_parent = nullptr;
    bool m_dirty = true;
    bool m_firstCell = false;
    QRect m_rect;
    QRect m_cellRect;
    double m_width = 65.0;
    int m_maxWidth = 10000;
    int m_minWidth = 20;
    int m_autoWidth = -1;
    int m_rowSpan = 1;
    int m_rowIndex = 0;
    bool m_visible = true;
    int m_cellColumn = -1;
    int m_cellRow = -1;
};

// The item of a band: its children stand in rows under its header.
class GridGroupColumnHeaderItem : public GridColumnHeaderItem
{
public:
    GridGroupColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *object);

    bool isGroup() const override;
    void setRect(const QRect &rect) override;
    int rowSpan() const override;
    GridColumnHeaderItem *clone(GridColumnHeaderLayout *layout) const override;
    QSize sizeHint() override;
    bool isInLastRow() const override;
    void updateWidthLimits() override;

    const QList<GridColumnHeaderItem *> &children() const { return m_children; }
    // Rows that hold visible children.
    int rowCount() const { return m_rowCount; }
    // A band that holds columns (or nothing), not bands.
    bool isBottomBand() const;

private:
    friend class GridColumnHeaderLayout;
    friend class GridColumnHeaderItem;
    GridGroupColumnHeaderItem(const GridGroupColumnHeaderItem &other, GridColumnHeaderLayout *layout);
    void layoutChildren();

    QList<GridColumnHeaderItem *> m_children;
    int m_rowCount = 0;
};

// Widths are stored unzoomed; every pixel the layout gives out is the width
// times the zoom, rounded half away from zero. Inline: the layout pass asks
// it several times for every item.
inline int kvr_zoomedExtent(double value, double zoom)
{
    const double x = value * zoom;
    return x >= 0 ? int(x + 0.5) : int(x - 0.5);
}
// The largest row index of the list (-1 for none), so that a walk over the
// rows has an end whatever the indexes are.
int kvr_lastRowIndex(const QList<GridColumnHeaderItem *> &list);
// Whether ancestor is met walking up from the item (a band counts as its own
// descendant).
bool kvr_isDescendantItem(const GridColumnHeaderItem *item, const GridColumnHeaderItem *ancestor);

} // namespace Kavrin
