// Scrolling along the rows and the row virtualisation pass.

#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridResources.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTimer>

namespace Kavrin {

namespace {

// Row scrolling counts this many scroll units a row; also both bars' step.
constexpr int RowScrollUnits = 24;
// A burst of scroll events is laid out once, this long after its first.
constexpr int RowsScrollDelay = 25;
// A drag resting this near an edge scrolls the view: first after the delay,
// then every step.
constexpr int AutoScrollZone = 50;
constexpr int AutoScrollDelay = 500;
constexpr int AutoScrollStep = 30;

// Column moves scroll only across the columns; the view recognises them by
// class, as the drop targets do.
bool isColumnMove(const GridDragDropObject *drag)
{
    // A null drag is not a column move, so callers may pass whatever the control returns.
    return drag && drag->inherits("Kavrin::GridTableDragColumnObject");
}


} // namespace

// The edge a point rests near, in one direction: -1 towards the start, 1
// towards the end, 0 none; distance is how far inside the edge it is.
struct GridViewPrimitiveBase::AutoScrollHits
{
    struct Hit
    {
        // At 0 there is no hit and distance carries no meaning; readers check towards first.
        int towards = 0;
        int distance = 0;
    };
    Hit across;
    Hit along;
    bool any() const { return across.towards != 0 || along.towards != 0; }

    // A point outside the rectangle gives no hit at all, even one pixel beyond an edge. With left
    // 0 and right 199, x = 30 gives {-1, 30}, x = 160 gives {1, 39} and x = 100 gives none.
    static Hit test(const QRect &rect, const QPoint &point, Qt::Orientation direction)
    {
        Hit hit;
        if (!rect.contains(point))
            return hit;
        const bool x = direction == Qt::Horizontal;
        const int position = x ? point.x() : point.y();
        const int start = x ? rect.left() : rect.top();
        // QRect's right and bottom are the last pixels inside it, so a point on either edge has
        // distance 0.
        const int end = x ? rect.right() : rect.bottom();
        // The start is tested first and wins where the two zones overlap: in a rectangle 60 wide,
        // a point 40 from the start counts as near the start although the end is closer.
        if (position - start < AutoScrollZone)
            hit = {-1, position - start};
        else if (end - position < AutoScrollZone)
            hit = {1, end - position};
        return hit;
    }
};

bool GridViewPrimitiveBase::isPixelScrolling() const
{
    // Without a view or options the answer is false, which callers treat as scrolling by whole
    // rows.
    return m_view && m_view->options() && m_view->options()->scrollRowStyle() == ScrollByPixel;
}

GridRowsLayoutEngine *GridViewPrimitiveBase::rowsLayoutEngine() const
{
    return m_rowsGP ? m_rowsGP->layoutEngine() : nullptr;
}

int GridViewPrimitiveBase::scrolledRowsExtent() const
{
    // The rows are stacked down in horizontal views and to the right in vertical ones, so the
    // extent is the rectangle's size in that direction.
    const QRect rows = scrollableRowsRect();
    return orientation() == Qt::Horizontal ? rows.height() : rows.width();
}

bool GridViewPrimitiveBase::isScrolledRow(int rowIndex) const
{
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller)
        return false;
    // With 10 rows, 2 pinned at the beginning and 1 at the end, rows 2 to 8 qualify. The same
    // bounds refuse -1 and indexes past the last row.
    return rowIndex >= controller->getPinnedGridRowAtBeginningCount()
        && rowIndex < controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount();
}

// Needs a view, a controller and options, none of which are checked here. Invalid rows are
// skipped, so a line without a valid row has height 0.
int GridViewPrimitiveBase::lineHeight(int lineStartIndex, int count) const
{
    const GridModelController *controller = m_view->modelController();
    const bool footers = m_view->options()->groupSummaryPlace() == GridViewOptions::SummaryInGroupFooter;
    // With automatic heights the tallest row sets the line's height; otherwise the line's first
    // row is measured for all of them.
    const int rows = m_view->options()->isRowAutoHeight() ? count : 1;
    int height = 0;
    for (int i = 0; i < rows; ++i) {
        const GridRow row = controller->getGridRow(lineStartIndex + i);
        if (row.isValid())
            height = qMax(height, rowHeight(row, footers));
    }
    return height;
}

// Fills the table of pixel positions as a side effect and returns the total height. Rows sharing a
// line share a position: two lines of three rows, 20 and 30 high with nothing pinned, give 0, 0,
// 0, 20, 20, 20 and a total of 50. Callers keep the total in m_rowsExtent, where -1 means both
// must be computed again.
int GridViewPrimitiveBase::computeRowScrollPositions() const
{
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller || !m_view->options())
        return 0;
    const int rowCount = controller->getGridRowCount();
    if (m_rowScrollPositions.size() != rowCount)
        m_rowScrollPositions.fill(0, rowCount);
    int b = controller->getPinnedGridRowAtBeginningCount();
    // Rows pinned at the end follow the scrolled ones: told by place, not by
    // asking each row's index for its pin.
    const int scrolledEnd = rowCount - controller->getPinnedGridRowAtEndCount();
    int sum = 0;
    while (b >= 0 && b < rowCount) {
        int count = 1;
        const int start = lineStart(b, &count);
        count = qMax(1, count);
        // Counts from b to the end of its line, so the height stays right if b is not the line's
        // first row.
        const int height = lineHeight(b, count - (b - start));
        for (int i = b; i < b + count && i < rowCount; ++i)
            m_rowScrollPositions[i] = sum;
        sum += height;
        // The height is added before these checks, so the last line is part of the total. A next
        // index that does not advance ends the walk instead of looping forever.
        const int next = start + count;
        if (next <= b || next >= rowCount)
            break;
        if ((next >= scrolledEnd) != (b >= scrolledEnd))
            break;
        b = next;
    }
    return sum;
}

int GridViewPrimitiveBase::getRowScrollPosition(int rowIndex) const
{
    // The table is empty until computeRowScrollPositions has run, and then every index gives -1.
    if (rowIndex < 0 || rowIndex >= m_rowScrollPositions.size())
        return -1;
    return m_rowScrollPositions.at(rowIndex);
}

// Turns the scroll value into the grid index of the first row of the line at the top, counting the
// rows pinned at the beginning. The offset is how many pixels of that line are already scrolled
// away; it stays 0 when scrolling by rows. A result of -1 means there is nothing to show.
int GridViewPrimitiveBase::firstVisibleRow(int *offset)
{
    if (offset)
        *offset = 0;
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller || !m_view->options())
        return -1;
    const int value = orientation() == Qt::Horizontal ? scrollY() : scrollX();
    const int pinnedBegin = controller->getPinnedGridRowAtBeginningCount();
    // A value of 72 with 2 pinned rows gives 72 / 24 + 2 = row 5, then the start of the line
    // holding it. Values between two multiples of 24 round down to the same row.
    if (!isPixelScrolling())
        return lineStart(value / RowScrollUnits + pinnedBegin, nullptr);

    // Must come before the search, which reads the table this call fills.
    if (m_rowsExtent == -1)
        m_rowsExtent = computeRowScrollPositions();
    const int last = controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount() - 1;
    if (last < pinnedBegin)
        return -1;
    // Positions grow along the scrolled rows: the last row starting at or
    // before the value holds it.
    int low = pinnedBegin;
    int high = last;
    int found = -1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        // Equal positions move the search on, so it ends at the last row of a line and lineStart
        // goes back to the first. With positions 0, 0, 20, 20 and value 25 it finds row 3, then
        // row 2, and 5 pixels are past.
        if (getRowScrollPosition(middle) <= value) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (found == -1)
        return -1;
    const int first = lineStart(found, nullptr);
    const GridRow row = controller->getGridRow(first);
    if (!row.isValid())
        return first;
    const int height =
        rowHeight(row, m_view->options()->groupSummaryPlace() == GridViewOptions::SummaryInGroupFooter);
    const int past = value - getRowScrollPosition(first);
    // Stale positions may put the value past the row: it shows to its end.
    if (offset)
        *offset = qBound(0, past, height);
    return first;
}

// Steps from the line holding rowIndex to the one before or after it. For a line of rows 4 to 6,
// down gives 7, up gives 3 and count is 3. The outputs are written even when the result is false,
// so next may then be -1 or the row count and must not be used as a row.
bool GridViewPrimitiveBase::nextLine(int rowIndex, bool up, int *next, int *lineHeightOut, int *count) const
{
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    int rows = 1;
    const int start = lineStart(rowIndex, &rows);
    rows = qMax(1, rows);
    if (count)
        *count = rows;
    // Measured from rowIndex to the end of its line, so callers wanting the whole line's height
    // pass its first row.
    if (lineHeightOut)
        *lineHeightOut = controller ? lineHeight(rowIndex, rows - (rowIndex - start)) : 0;
    const int target = up ? start - 1 : start + rows;
    if (next)
        *next = target;
    if (!controller || target < 0 || target >= controller->getGridRowCount())
        return false;
    // Pinned and scrolled rows are separate stretches: a neighbour with another pin position ends
    // the walk.
    return controller->getGridRow(target).pinnedPosition() == controller->getGridRow(rowIndex).pinnedPosition();
}

// Walks line by line from rowIndex, taking each height off the visible extent. With extent 100 and
// lines of 30 from row 0, it leaves 70, 40, 10 and then -20, and returns row 3, the line that no
// longer fits. A negative remainder tells of such a cut line; a positive one means the rows ran
// out first.
int GridViewPrimitiveBase::getPageRow(int rowIndex, bool up, int *remaining) const
{
    if (remaining)
        *remaining = 0;
    if (!isScrolledRow(rowIndex))
        return -1;
    int extent = scrolledRowsExtent();
    int row = rowIndex;
    while (isScrolledRow(row)) {
        int next = -1;
        int height = 0;
        const bool valid = nextLine(row, up, &next, &height, nullptr);
        extent -= height;
        if (!valid || extent < 0)
            break;
        row = next;
    }
    if (remaining)
        *remaining = extent;
    return lineStart(row, nullptr);
}

// The counterpart of firstVisibleRow: the scroll value that puts this row at the top. By rows, row
// 7 with 2 pinned gives 5 * 24 = 120; rows pinned at the beginning give 0.
int GridViewPrimitiveBase::scrollValueOfRow(int rowIndex) const
{
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller)
        return 0;
    if (isPixelScrolling()) {
        if (m_rowsExtent == -1)
            m_rowsExtent = computeRowScrollPositions();
        return qMax(0, getRowScrollPosition(rowIndex));
    }
    return qMax(0, rowIndex - controller->getPinnedGridRowAtBeginningCount()) * RowScrollUnits;
}

// Finds the smallest scroll value at which the row's line shows to its end. Pinned rows and
// indexes out of range give 0.
int GridViewPrimitiveBase::calcScrollToRow(int rowIndex) const
{
    if (!isScrolledRow(rowIndex))
        return 0;
    const int extent = scrolledRowsExtent();
    int rows = 1;
    const int start = lineStart(rowIndex, &rows);
    const int height = lineHeight(start, qMax(1, rows));
    // A line at 300 that is 20 high, in an extent of 200, gives 120, which puts its lower edge at
    // the end of the area. Lines that already fit from the top give 0.
    if (isPixelScrolling())
        return qMax(0, scrollValueOfRow(start) + height - extent);
    // The first row that still lets the whole row show below it.
    int first = start;
    int sum = height;
    for (;;) {
        int previous = -1;
        if (!nextLine(first, true, &previous, nullptr, nullptr) || !isScrolledRow(previous))
            break;
        int previousRows = 1;
        const int previousStart = lineStart(previous, &previousRows);
        const int previousHeight = lineHeight(previousStart, qMax(1, previousRows));
        // By rows the top must be a line start, so earlier lines are added while they fit whole.
        // With extent 100 and lines of 30, two earlier lines fit (90) and a third would make 120.
        // A line taller than the extent becomes the top itself.
        if (sum + previousHeight > extent)
            break;
        sum += previousHeight;
        first = previousStart;
    }
    return scrollValueOfRow(first);
}

// Adds up lines from the last scrolled row backwards until they overflow the extent, so deciding
// whether to scroll costs about one page of lines, not all rows. Returns false with an empty range
// when everything fits.
bool GridViewPrimitiveBase::rowsScrollRange(int *min, int *max, int *page, int *step)
{
    auto answer = [&](int lo, int hi, int pg) {
        if (min)
            *min = lo;
        if (max)
            *max = hi;
        if (page)
            *page = pg;
        if (step)
            *step = RowScrollUnits;
    };
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller || !m_view->options()) {
        answer(0, 0, 0);
        return false;
    }
    // Pinned extents are refreshed before the room for rows is read, the same order layoutRows
    // keeps.
    if (m_rowsGP)
        m_rowsGP->calculatePinnedExtents();
    const int extent = scrolledRowsExtent();
    const int pinnedBegin = controller->getPinnedGridRowAtBeginningCount();
    int row = controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount() - 1;
    int sum = 0;
    while (row >= pinnedBegin) {
        int rows = 1;
        const int start = lineStart(row, &rows);
        rows = qMax(1, rows);
        sum += lineHeight(start, rows);
        if (sum > extent) {
            int maximum = 0;
            if (isPixelScrolling()) {
                if (m_rowsExtent == -1)
                    m_rowsExtent = computeRowScrollPositions();
                // Content of 1000 in an extent of 300 stops at 700, where the last row ends at the
                // edge of the area.
                maximum = m_rowsExtent - extent;
            } else {
                // The line that overflowed must scroll out, so the maximum puts the line after it
                // at the top. With 20 single rows of 30, none pinned, and extent 100, row 16
                // overflows and the maximum is 17 * 24 = 408, showing rows 17 to 19.
                maximum = (start + rows - 1 - pinnedBegin + 1) * RowScrollUnits;
            }
            answer(0, qMax(0, maximum), extent);
            return true;
        }
        row = start - 1;
    }
    answer(0, 0, 0);
    return false;
}

void GridViewPrimitiveBase::areasLaidOut(int panelsBottom, int rowsTop)
{
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    // A view that is not the grid's root leaves the bar's inset alone, since the bar belongs to
    // the whole grid.
    if (grid && grid->rootView() == m_view)
        grid->setRowsBarInset(panelsBottom, rowsTop);
}

void GridViewPrimitiveBase::updateScrollBars()
{
    setHorScrollBarVisible(overflowX() == ScrollOverflowVisible);
    setVerScrollBarVisible(overflowY() == ScrollOverflowVisible);
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    if (!grid)
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    // The grid's two bars swap roles with the orientation; the ranges are computed per role, not
    // per bar.
    QScrollBar *columnsBar = horizontal ? grid->horizontalScrollBar() : grid->verticalScrollBar();
    QScrollBar *rowsBar = horizontal ? grid->verticalScrollBar() : grid->horizontalScrollBar();
    int min = 0;
    int max = 0;
    int page = 0;
    int step = 0;
    columnsScrollRange(&min, &max, &page, &step);
    // QScrollBar clamps its value into the new range, so a shrinking range can itself move the
    // view.
    columnsBar->setRange(min, max);
    columnsBar->setPageStep(page);
    columnsBar->setSingleStep(step);
    rowsScrollRange(&min, &max, &page, &step);
    rowsBar->setRange(min, max);
    rowsBar->setPageStep(page);
    rowsBar->setSingleStep(step);
}

// Offers the engine the rows from the first visible one onwards until it refuses, so the work
// follows the visible area rather than the row count. Skipped while the view is in an update. An
// engine exists only through m_rowsGP, so that pointer is valid past the guard.
void GridViewPrimitiveBase::layoutRows(bool forceItemLayout)
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    GridRowsLayoutEngine *engine = rowsLayoutEngine();
    if (!controller || !controller->model() || !engine || m_view->isUpdating())
        return;
    ++m_rowsLayoutPasses;
    m_rowsGP->calculatePinnedExtents();
    const QRect rows = scrollableRowsRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int extent = horizontal ? rows.height() : rows.width();
    const int rowWidth = horizontal ? columnsWidth() : columnsHeight();
    int offset = 0;
    const int first = firstVisibleRow(&offset);
    // Opened and closed even when there is no first row, so the engine still gets a pass, with no
    // rows in it.
    engine->beginLayout(rowWidth, extent, offset, forceItemLayout);
    if (first != -1) {
        const int count = controller->getGridRowCount();
        const int pinnedBegin = controller->getPinnedGridRowAtBeginningCount();
        const int pinnedEnd = controller->getPinnedGridRowAtEndCount();
        // Both pinned groups are offered before the scrolled rows. A refusal ends its own loop;
        // the following groups are still offered.
        for (int i = 0; i < pinnedBegin; ++i) {
            if (!engine->addPinnedRow(controller->getGridRow(i), true))
                break;
        }
        for (int i = count - pinnedEnd; i < count; ++i) {
            if (!engine->addPinnedRow(controller->getGridRow(i), false))
                break;
        }
        for (int i = first; i <= count - pinnedEnd - 1; ++i) {
            if (!engine->addRowWithFooters(controller->getGridRow(i)))
                break;
        }
    }
    engine->endLayout();
    // A focused row that showed keeps showing when the rows area shrinks
    // or grows, as when a window first takes its size (one focused before
    // the rows had any room is scrolled to once they get some); one a
    // grouping or a sort moved is scrolled to. A focus that merely moves, as
    // one following the mouse does, scrolls nothing here.
    const int focused = m_view->focusedRowIndex();
    // For example, an extent going from 0 to 300 counts as resized and, as the old one had no
    // room, as shown before, so a focused row outside the new area is scrolled to.
    const bool resized = extent != m_laidOutRowsExtent;
    const bool wasShown = m_focusedRowShown || m_laidOutRowsExtent <= 0;
    const bool rearranged = m_showFocusedRow && extent > 0;
    // The request is used up once there is room; with an extent of 0 it waits for a later pass.
    if (rearranged)
        m_showFocusedRow = false;
    // Stored before showRowOnScreen, so a layout started from inside that call compares with this
    // pass and does not see the same resize again.
    m_laidOutRowsExtent = extent;
    m_focusedRowShown = engine->isRowVisible(focused);
    if (((resized && wasShown) || rearranged) && !m_focusedRowShown && extent > 0 && focused >= 0)
        m_view->showRowOnScreen(focused, focused);
}

void GridViewPrimitiveBase::layoutRowsAndRepaint()
{
    layoutRows(false);
    if (m_view && !m_view->isUpdating() && m_rowsGP && !m_rowsGP->isUpdating())
        m_rowsGP->update();
}

// Lays out at once for pixel scrolling, the fast scroll effect or a running drag, and otherwise
// hands the work to a single-shot timer.
void GridViewPrimitiveBase::requestLayoutRows()
{
    if (!m_view || !m_view->options())
        return;
    const GridViewOptions &options = *m_view->options();
    const bool dragging = control() && control()->dragDropState() == 2;
    if (options.scrollRowStyle() != ScrollByItem || options.isFastScrollEffect() || dragging) {
        layoutRowsAndRepaint();
        return;
    }
    if (!m_rowsScrollTimer) {
        m_rowsScrollTimer = new QTimer(this);
        m_rowsScrollTimer->setSingleShot(true);
        connect(m_rowsScrollTimer, &QTimer::timeout, this, &GridViewPrimitiveBase::updateRowsScrollTimeout);
    }
    // A running timer is not restarted, so steady scrolling cannot keep putting the layout off:
    // events at 0, 10 and 20 ms share the layout at 25, and one at 30 starts a new wait.
    if (!m_rowsScrollTimer->isActive())
        m_rowsScrollTimer->start(RowsScrollDelay);
}

void GridViewPrimitiveBase::updateRowsScrollTimeout()
{
    layoutRowsAndRepaint();
}

// The point is global, so both rectangles must be in global coordinates as well. Each direction
// also needs its own option switched on.
GridViewPrimitiveBase::AutoScrollHits GridViewPrimitiveBase::autoScrollHits(const QPoint &globalPos, bool columnMove)
{
    AutoScrollHits hits;
    const GridViewOptions *options = m_view ? m_view->options() : nullptr;
    if (!options)
        return hits;
    // Across the columns is left and right in horizontal views.
    const Qt::Orientation across = orientation() == Qt::Horizontal ? Qt::Horizontal : Qt::Vertical;
    const Qt::Orientation along = across == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    QRect area;
    if (columnMove) {
        dragScrollRect(&area);
        if (options->isColumnAutoScroll())
            hits.across = AutoScrollHits::test(area, globalPos, across);
        return hits;
    }
    rowsScrollRect(&area);
    if (options->isColumnAutoScroll())
        hits.across = AutoScrollHits::test(area, globalPos, across);
    if (options->isRowsAutoScroll())
        hits.along = AutoScrollHits::test(area, globalPos, along);
    return hits;
}

// Arms the delay when the point enters a zone and cancels it when the point leaves before it ran
// out. Once scrolling is on, the timeout reads the cursor itself and this does nothing.
void GridViewPrimitiveBase::checkAutoScroll(const QPoint &globalPos)
{
    if (m_autoScrolling || !m_view || !m_view->options())
        return;
    const GridViewOptions &options = *m_view->options();
    if (!options.isColumnAutoScroll() && !options.isRowsAutoScroll())
        return;
    GridDragDropObject *drag = control() ? control()->getDragDropObject() : nullptr;
    if (!autoScrollHits(globalPos, isColumnMove(drag)).any()) {
        if (m_autoScrollTimer)
            m_autoScrollTimer->stop();
        return;
    }
    if (!m_autoScrollTimer) {
        m_autoScrollTimer = new QTimer(this);
        m_autoScrollTimer->setObjectName(QStringLiteral("autoScrollTimer"));
        m_autoScrollTimer->setSingleShot(true);
        connect(m_autoScrollTimer, &QTimer::timeout, this, &GridViewPrimitiveBase::autoScrollToCursorTimeout);
    }
    // Moves inside the zone keep the first hit's delay running.
    if (!m_autoScrollTimer->isActive())
        m_autoScrollTimer->start(AutoScrollDelay);
}

// May be called at any time, also with no drag or with nothing scrolling. The drag's cursors are
// reset only if scrolling had begun.
void GridViewPrimitiveBase::stopAutoScroll(GridDragDropObject *drag)
{
    if (m_autoScrolling && drag) {
        drag->setDefaultCursor();
        drag->setDefaultAcceptedCursor();
    }
    m_autoScrolling = false;
    m_autoScrollCursor = QCursor();
    if (m_autoScrollTimer)
        m_autoScrollTimer->stop();
}

void GridViewPrimitiveBase::autoScrollToCursorTimeout()
{
    GraphicControl *control = this->control();
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    GridDragDropObject *drag = control ? control->getDragDropObject() : nullptr;
    // A drag that ended (or never ran) scrolls nothing more, wherever the
    // cursor rests.
    if (!grid || !drag || control->dragDropState() != GridDragDropObject::Running) {
        stopAutoScroll(drag);
        return;
    }
    // Read anew at each step, since the cursor may have moved since the timer was started.
    const QPoint cursor = QCursor::pos();
    const bool columnMove = isColumnMove(drag);
    const AutoScrollHits hits = autoScrollHits(cursor, columnMove);
    const bool horizontal = orientation() == Qt::Horizontal;
    if (!m_autoScrolling && hits.any()) {
        m_autoScrolling = true;
        if (columnMove && hits.across.towards != 0) {
            // The picture points left at 0 degrees, so 180 serves the right edge, and 90 and -90
            // the top and bottom ones in vertical views.
            const int degrees = horizontal ? (hits.across.towards < 0 ? 0 : 180) : (hits.across.towards < 0 ? 90 : -90);
            // The arrow points towards the edge.
            m_autoScrollCursor = kvr_gridCursor(QStringLiteral("scroll_left_cursor"), degrees);
            drag->setCursor(m_autoScrollCursor);
            drag->setAcceptedCursor(m_autoScrollCursor);
        }
    }

    // Tells whether the bar really moved: at the end of its range setValue changes nothing and the
    // result is false.
    auto move = [](QScrollBar *bar, const AutoScrollHits::Hit &hit, int step) {
        if (hit.towards == 0)
            return false;
        const int before = bar->value();
        bar->setValue(before + hit.towards * step);
        return bar->value() != before;
    };
    QScrollBar *columnsBar = horizontal ? grid->horizontalScrollBar() : grid->verticalScrollBar();
    QScrollBar *rowsBar = horizontal ? grid->verticalScrollBar() : grid->horizontalScrollBar();
    // The nearer the edge, the larger the step: distance 0 gives 50 / 7 + 1 = 8 and distance 49
    // gives 1. By pixels the rows go from 51 down to 2. By rows, 8 units a step means three steps
    // for one row of 24.
    const bool columnsMoved = move(columnsBar, hits.across, (AutoScrollZone - hits.across.distance) / 7 + 1);
    const int rowsStep = isPixelScrolling() ? AutoScrollZone - hits.along.distance + 1
                                            : (AutoScrollZone - hits.along.distance) / 7 + 1;
    const bool rowsMoved = !columnMove && move(rowsBar, hits.along, rowsStep);
    // The timer is single-shot, so scrolling goes on only by starting it again here; when neither
    // bar moves, it ends.
    if (columnsMoved || rowsMoved)
        m_autoScrollTimer->start(AutoScrollStep);
    else
        stopAutoScroll(drag);

    // The drag follows the content that scrolled under the resting cursor.
    QWidget *viewport = grid->viewport();
    const QPoint local = viewport->mapFromGlobal(cursor);
    QMouseEvent moved(QEvent::MouseMove, QPointF(local), QPointF(local), QPointF(cursor), Qt::NoButton,
                      Qt::MouseButtonMask, Qt::KeyboardModifierMask, QPointingDevice::primaryPointingDevice());
    // sendEvent delivers the event before it returns, which is why it can live on the stack.
    QCoreApplication::sendEvent(viewport, &moved);
}

void GridViewPrimitiveBase::scrollXEvent(int offset)
{
    GridViewLayoutPrimitive::scrollXEvent(offset);
    // In vertical views the rows run along x, so other rows come into sight and need a layout. In
    // horizontal ones the same rows stay and a repaint of the header, rows and footer is enough.
    if (orientation() == Qt::Vertical) {
        requestLayoutRows();
        return;
    }
    columnsGP()->update();
    if (m_rowsGP)
        m_rowsGP->update();
    if (m_footerSummaryGP)
        m_footerSummaryGP->update();
}

void GridViewPrimitiveBase::scrollYEvent(int offset)
{
    GridViewLayoutPrimitive::scrollYEvent(offset);
    // The mirror of scrollXEvent: here horizontal views are the ones that need new rows laid out.
    if (orientation() == Qt::Horizontal) {
        requestLayoutRows();
        return;
    }
    columnsGP()->update();
    if (m_rowsGP)
        m_rowsGP->update();
    if (m_footerSummaryGP)
        m_footerSummaryGP->update();
}

} // namespace Kavrin
