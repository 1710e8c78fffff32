/*
 * Makes the edges of a table column's header work as sizing handles. One hit test, sizingEdgeAt,
 * maps a point to a kind of sizing and the column it applies to; the cursor on mouse moves and the
 * drag object both rest on it, so they agree on where an edge is. Points off the edges go on to
 * the base column primitive, which handles them as an ordinary header.
 */
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableColumnSizingObject.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QContextMenuEvent>

namespace Kavrin {

GridTableColumnPrimitive::GridTableColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitive(parent, column)
{
}

GridTableColumnPrimitive::~GridTableColumnPrimitive() = default;

GridTableView *GridTableColumnPrimitive::view() const
{
    // Null when the column belongs to a view that is not a table view; callers test for it.
    return qobject_cast<GridTableView *>(GridColumnPrimitive::view());
}

GridTableColumnPrimitive::SizingKind GridTableColumnPrimitive::sizingEdgeAt(const QPoint &point,
                                                                            GridColumnBase **target) const
{
    // Cleared first, so a NoSizing result leaves no stale column with the caller.
    if (target)
        *target = nullptr;
    GridTableView *view = this->view();
    if (!view)
        return NoSizing;
    const int e = kvr_DPIScaled(4, control());
    const int W = width();
    const int H = height();
    const int x = point.x();
    const int y = point.y();
    GridColumnBase *column = this->column();
    // Tested first, so the bottom corners size the height. With a strip of 4 and a height of 30 it
    // takes y from 27 to 30, the last being just below the header's final pixel row.
    if (H - e < y && y <= H && view->isVerticalResizable(column)) {
        if (target)
            *target = column;
        return HeightSizing;
    }
    // The left edge sizes the column before this one: with a strip of 4 it takes x from 0 to 3. If
    // that column cannot be resized, the test goes on to the right edge, which matters only when
    // the header is narrower than both strips.
    if (0 <= x && x < e) {
        GridColumnBase *previous = view->getPreviousResizeColumn(column);
        if (previous && view->isHorizontalResizable(previous)) {
            if (target)
                *target = previous;
            return WidthSizing;
        }
    }
    // For a width of 100 and a strip of 4 this takes x from 96 to 99. The view picks the column
    // this edge sizes.
    if (W - e <= x && x < W) {
        GridColumnBase *next = view->getNextResizeColumn(column);
        if (next && view->isHorizontalResizable(next)) {
            if (target)
                *target = next;
            return WidthSizing;
        }
    }
    return NoSizing;
}

bool GridTableColumnPrimitive::isCheckBoxVisible() const
{
    auto *bound = qobject_cast<GridColumn *>(column());
    return bound && bound->isCheckable();
}

bool GridTableColumnPrimitive::isMenuButtonVisible() const
{
    auto *bound = qobject_cast<GridColumn *>(column());
    return bound && bound->isMenuButtonVisible();
}

bool GridTableColumnPrimitive::isFilterButtonVisible() const
{
    auto *bound = qobject_cast<GridColumn *>(column());
    return bound && bound->isFilterButtonVisible();
}

void GridTableColumnPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    switch (sizingEdgeAt(point, nullptr)) {
    case WidthSizing:
        setCursor(Qt::SplitHCursor);
        break;
    case HeightSizing:
        setCursor(Qt::SplitVCursor);
        break;
    case NoSizing:
        GridColumnPrimitive::mouseMoveEvent(point, event);
        break;
    }
}

void GridTableColumnPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *event)
{
    GridTableView *view = this->view();
    GridTableViewOptions *options = view ? view->tableOptions() : nullptr;
    // The quick popup replaces the usual context menu only while the quick customization option is
    // off and its menu option is on; accepting the event marks it as handled.
    if (options && !options->columnsQuickCustomization() && options->columnsQuickMenuVisible()) {
        view->showQuickColumnsCustomization(kvr_cursor(control()));
        event->accept();
        return;
    }
    GridColumnPrimitive::showContextMenuEvent(point, event);
}

GridDragDropObject *GridTableColumnPrimitive::createDragDropObject(const QPoint &point)
{
    GridColumnBase *target = nullptr;
    const SizingKind kind = sizingEdgeAt(point, &target);
    if (kind == NoSizing)
        return GridColumnPrimitive::createDragDropObject(point);
    update();
    GridTableView *view = this->view();
    GridTableHeaderPanelPrimitive *panel = view && view->layout() ? view->layout()->headerPanelGP() : nullptr;
    // The column to size may be the neighbour, so its own header is looked up in the panel.
    // Without one no drag object is made.
    GridColumnPrimitive *targetGP = panel ? panel->getColumnPrimitive(target) : nullptr;
    if (!targetGP)
        return nullptr;
    // The kind is passed as a plain number, so WidthSizing and HeightSizing must keep the same
    // values as the sizing object's WidthMode and SpanMode. The point is mapped to the control's
    // coordinates, in which later moves are measured.
    return new GridTableColumnSizingObject(this, targetGP, int(kind), mapToSite(point));
}

} // namespace Kavrin
