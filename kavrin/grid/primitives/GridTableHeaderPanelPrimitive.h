#pragma once

#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include <QHash>

namespace Kavrin {

class GridColumnBase;
class GridColumnQuickButtonPrimitive;
class GridColumnPrimitive;
class GridTableColumnPrimitive;
class GridTableView;
class GridViewBase;

// The strip of column headers of a table view (at the left of a vertical
// one): one header primitive per column placed from the view's header
// layout, scrolled with the view's columns; headers of fixed columns stay
// while the others pass under them. It also answers the row extents of the
// table, which follow from the same cell metrics and header layout.
class GridTableHeaderPanelPrimitive : public ScrollableGraphicPrimitive
{
public:
    GridTableHeaderPanelPrimitive(GridTableView *view, GraphicPrimitive *parent);
    ~GridTableHeaderPanelPrimitive() override;

    GridTableView *view() const { return m_view; }
    // The columns button of the corner.
    GridColumnQuickButtonPrimitive *quickButton() const { return m_quickButton; }

    virtual void columnAdded(GridColumnBase *column);
    virtual void columnRemoved(GridColumnBase *column);
    virtual GridColumnPrimitive *getColumnPrimitive(const GridColumnBase *column) const;
    virtual QSize updateHeaderLayout();
    virtual void updateQuickButtonSize();
    virtual void setQuickButtonFixed(bool horizontal, bool fixed);

    void updateLayout() override;
    QSize sizeHint() const override;
    int scrollX() const override;
    int scrollY() const override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

    // Row extents: across a record in horizontal views, along it in
    // vertical ones.
    int calculateRowHeight(const GridRow &row, bool useRowHeights) const;
    int calculateRowWidth(const GridRow &row) const;
    int calculateSummaryRowSize(const GridRow &row) const;
    int calculateNewRowSize() const;
    static int calculatePreviewRowSize(GridViewBase *view, const GridRow &row, int lineWidth);

    // The width (horizontal views) or height of the corner cell: the quick
    // button's when there is one, else what the row header's options ask.
    int quickButtonExtent() const;
    // The row header's size for a row (an invalid row for the corner): a
    // margin before and after each of the pin or pinned-place button, the
    // select box and the drop-down glyph's room the options show; no width
    // when none shows, and then no height either in vertical views.
    QSize rowHeaderSizeHint(const GridRow &row) const;

protected:
    bool isHorizontal() const;
    int groupIndent() const;
    // Places every header from its header layout item.
    void updateColumnsLayout();
    // A corner button stays in the corner unless it scrolls away with the headers.
    static void applyQuickButtonFixed(GraphicPrimitive *button, bool horizontal, bool fixed);

private:
    Q_DISABLE_COPY_MOVE(GridTableHeaderPanelPrimitive)
    int rowHeaderWidth(const GridRow &row) const;
    QSize cornerSize() const;

    GridColumnQuickButtonPrimitive *m_quickButton;
    QSize m_size;
    QHash<const GridColumnBase *, GridTableColumnPrimitive *> m_columns;
    GridTableView *m_view;
};

} // namespace Kavrin
