/*
 * Runs the ordinary table view: it creates its columns, options and layout, steps the focus, fixes
 * columns at the edges, scrolls them into sight and decides which may be resized by mouse. Most of
 * this depends on the layout's orientation, which decides whether columns run across or down and
 * so which scroll bar and which coordinates apply. Scrolling works by comparing a column's header
 * with the area left between the fixed columns. Use create() to get a ready view, because the
 * constructor alone leaves the options unset.
 */
#include "kavrin/grid/views/GridTableView.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QScrollBar>

namespace Kavrin {

GridTableView::GridTableView(GridBase *grid)
    : GridViewBase(grid)
{
}

GridTableView::~GridTableView()
{
    // The view owns its options. The pointer is cleared because updateOptions() and
    // checkHorSizing() test it before use.
    delete m_tableOptions;
    m_tableOptions = nullptr;
}

GridTableView *GridTableView::create(GridBase *grid)
{
    auto *view = new GridTableView(grid);
    // Called after construction because a virtual call made inside the constructor would not reach
    // a derived class's override.
    view->initialize();
    return view;
}

GridTableViewPrimitive *GridTableView::layout() const
{
    return static_cast<GridTableViewPrimitive *>(GridViewBase::layout());
}

void GridTableView::initialize()
{
    insertFieldChooserProvider(new GridFieldChooserColumnProvider(this));
    // Made before the base initialization, so an options update raised from there already finds
    // them.
    m_tableOptions = new GridTableViewOptions(this);
    GridViewBase::initialize();
}

GridViewPrimitiveBase *GridTableView::createLayout()
{
    return new GridTableViewPrimitive(grid()->gridViewport());
}

GridColumnBase *GridTableView::createColumn(int modelColumn, const QString &caption)
{
    return new GridTableColumn(this, modelColumn, caption);
}

GridTableColumn *GridTableView::addColumn(const QString &modelColumnName, const QString &caption)
{
    // The cast holds while the base hands back what createColumn() makes, so an override of
    // createColumn() must return a GridTableColumn or a class derived from it.
    return static_cast<GridTableColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

GridTableColumn *GridTableView::addColumn(int modelColumn, const QString &caption)
{
    return static_cast<GridTableColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

void GridTableView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridViewBase::updateOptions(changes);
    // The pointer is null until initialize() has run, and an update arriving earlier goes to the
    // base alone.
    if (m_tableOptions)
        m_tableOptions->updateOptions(changes);
}

// ---- keyboard ----

void GridTableView::navigateRows(bool forward, Qt::KeyboardModifiers modifiers)
{
    if (forward)
        doNavigateNextRow(modifiers);
    else
        doNavigatePrevRow(modifiers);
}

void GridTableView::navigateColumns(bool forward, Qt::KeyboardModifiers modifiers)
{
    if (forward)
        doNavigateNextColumn(modifiers);
    else
        doNavigatePrevColumn(modifiers);
}

void GridTableView::navigateUp(Qt::KeyboardModifiers modifiers)
{
    // In a horizontal layout records are stacked downwards, so up means the previous row. In the
    // other orientation the columns are stacked and up means the previous column. The other three
    // arrow methods follow the same swap.
    if (layout()->orientation() == Qt::Horizontal)
        navigateRows(false, modifiers);
    else
        navigateColumns(false, modifiers);
}

void GridTableView::navigateDown(Qt::KeyboardModifiers modifiers)
{
    if (layout()->orientation() == Qt::Horizontal)
        navigateRows(true, modifiers);
    else
        navigateColumns(true, modifiers);
}

void GridTableView::navigateLeft(Qt::KeyboardModifiers modifiers)
{
    if (layout()->orientation() == Qt::Horizontal)
        navigateColumns(false, modifiers);
    else
        navigateRows(false, modifiers);
}

void GridTableView::navigateRight(Qt::KeyboardModifiers modifiers)
{
    if (layout()->orientation() == Qt::Horizontal)
        navigateColumns(true, modifiers);
    else
        navigateRows(true, modifiers);
}

// ---- fixed columns ----

int GridTableView::getMaximumVisualIndex(const GridColumnBase *column) const
{
    GridTableViewPrimitive *layout = this->layout();
    if (!layout || !layout->headerLayout())
        return 0;
    const GridColumnBase *last = layout->headerLayout()->getLastVisibleSibling(column);
    // A sibling with a negative visual index is reported as 0, so the result can always serve as a
    // position.
    return last ? qMax(0, layout->headerLayout()->getVisualIndex(last)) : 0;
}

void GridTableView::setColumnFixedPosition(GridColumnBase *column, ItemPosition position)
{
    if (!column || column->fixedPosition() == position)
        return;
    GridTableViewPrimitive *layout = this->layout();
    GridColumnHeaderLayout *header = layout ? layout->headerLayout() : nullptr;
    // Lives until the function returns, so it spans the move, the change of position and the
    // layout request.
    GridViewUpdateBracket bracket(this);
    if (header) {
        GridColumnBase *lastStart = nullptr;
        GridColumnBase *firstEnd = nullptr;
        // Read while the column still has its old position: lastStart is the last column fixed at
        // the beginning, firstEnd the first one fixed at the end.
        header->getFixedBorderColumns(&lastStart, &firstEnd);
        const ItemPosition current = column->fixedPosition();
        // Stays -1, leaving the order alone, when a column is released and no border column is
        // found on its side.
        int target = -1;
        // Keeps fixed columns together at their edge. With A and B fixed at indexes 0 and 1,
        // fixing D gives target 2, right after B. Releasing A gives target 1, the last fixed
        // place, next to the columns that scroll. At the far end the first fixed column's index
        // serves for both fixing and releasing.
        if (position == AtBeginning)
            target = lastStart ? header->getVisualIndex(lastStart) + 1 : 0;
        else if (position == AtEnd)
            target = firstEnd ? header->getVisualIndex(firstEnd) : getMaximumVisualIndex(column);
        else if (current == AtEnd && firstEnd)
            target = header->getVisualIndex(firstEnd);
        else if (current == AtBeginning && lastStart)
            target = header->getVisualIndex(lastStart);
        if (target >= 0)
            header->setVisualIndex(column, target);
    }
    // Comes after the move because the target was worked out from the old position.
    GridViewBase::setColumnFixedPosition(column, position);
    markColumnsChanged();
    requestUpdateLayout(false);
}

// ---- bringing columns on screen ----

namespace {

// The layout must not be null here, so callers check it first. The result is null when there is no
// header panel or the panel has no header for the column.
const GraphicPrimitive *headerOf(const GridTableViewPrimitive *layout, const GridColumnBase *column)
{
    return layout->headerPanelGP() ? layout->headerPanelGP()->getColumnPrimitive(column) : nullptr;
}

// A stretch along the direction in which columns run: x and width in a horizontal layout, y and
// height otherwise.
struct ColumnsArea
{
    int start = 0;
    int extent = 0;
};

} // namespace

static ColumnsArea visibleColumnsArea(const GridTableViewPrimitive *layout)
{
    // Past the row header and the columns fixed at either edge.
    const QRect area = layout->columnsViewRect();
    const int fixedStart = layout->fixedLeftExtent();
    const int fixedEnd = layout->fixedRightExtent();
    // With the area starting at 20 and 400 wide, and fixed extents of 100 and 50, the result
    // starts at 120 and is 250 long. When fixed columns take more than the whole area, the extent
    // stops at 0 instead of going negative.
    if (layout->orientation() == Qt::Horizontal)
        return {area.left() + fixedStart, qMax(0, area.width() - fixedStart - fixedEnd)};
    return {area.top() + fixedStart, qMax(0, area.height() - fixedStart - fixedEnd)};
}

bool GridTableView::isColumnOnScreen(const GridColumnBase *column) const
{
    GridTableViewPrimitive *layout = this->layout();
    if (!column || !layout || !layout->headerPanelGP())
        return false;
    const GraphicPrimitive *header = headerOf(layout, column);
    if (!header || !header->visibility())
        return false;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    int start = horizontal ? header->left() : header->top();
    int end = start + (horizontal ? header->width() : header->height());
    const bool fixed = horizontal ? ScrollableGraphicPrimitive::isGPFixedX(header)
                                  : ScrollableGraphicPrimitive::isGPFixedY(header);
    // Headers that scroll are placed in content coordinates, so the slider position is taken off
    // to compare them with the visible area. Fixed headers do not move with the bar.
    if (!fixed) {
        const QScrollBar *bar = horizontal ? grid()->horizontalScrollBar() : grid()->verticalScrollBar();
        start -= bar->sliderPosition();
        end -= bar->sliderPosition();
    }
    // The area below leaves out the fixed strips, so a fixed column would fail the comparison
    // although it is in view.
    if (fixed)
        return true;
    const ColumnsArea area = visibleColumnsArea(layout);
    // For an area from 120 to 370, a header at 300 that is 100 wide fits with the slider at 50, as
    // it spans 250 to 350. With the slider at 0 it ends at 400 and does not fit.
    return start >= area.start && area.start + area.extent >= end;
}

void GridTableView::scrollToColumn(int columnIndex, bool alignStart)
{
    GridTableViewPrimitive *layout = this->layout();
    GridColumnBase *column = getColumn(columnIndex);
    if (!column || !layout || !layout->headerPanelGP())
        return;
    const GraphicPrimitive *header = headerOf(layout, column);
    if (!header)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const ColumnsArea area = visibleColumnsArea(layout);
    const int start = horizontal ? header->left() : header->top();
    const int end = start + (horizontal ? header->width() : header->height());
    // For an area from 120 to 370 and a header from 600 to 700, aligning the start gives 480 and
    // aligning the end gives 330. Subtracting these from the header's edges puts them at 120 and
    // 370.
    const int position = alignStart ? start - area.start : end - (area.start + area.extent);
    QScrollBar *bar = horizontal ? grid()->horizontalScrollBar() : grid()->verticalScrollBar();
    // Qt keeps the value within the bar's range, so a column near either end may stop short of the
    // requested edge.
    bar->setSliderPosition(position);
}

void GridTableView::showColumnOnScreen(int oldColumnIndex, int columnIndex)
{
    GridColumnBase *column = getColumn(columnIndex);
    // A column already in full view causes no scrolling, so moving between visible columns leaves
    // the view still.
    if (!column || isColumnOnScreen(column))
        return;
    GridTableViewPrimitive *layout = this->layout();
    const GridTableHeaderPanelPrimitive *panel = layout ? layout->headerPanelGP() : nullptr;
    bool alignStart = true;
    GridColumnBase *old = getColumn(oldColumnIndex);
    if (old && panel) {
        const GraphicPrimitive *newHeader = headerOf(layout, column);
        const GraphicPrimitive *oldHeader = headerOf(layout, old);
        if (newHeader && oldHeader) {
            const bool horizontal = layout->orientation() == Qt::Horizontal;
            // Moving towards the beginning brings the new column in at the start of the area, and
            // moving towards the end brings it in at the far side, which keeps the scroll short.
            // Without a header for the old column the start is used.
            alignStart = horizontal ? newHeader->left() < oldHeader->left() : newHeader->top() < oldHeader->top();
        }
    }
    scrollToColumn(columnIndex, alignStart);
}

void GridTableView::showQuickColumnsCustomization(const QPoint &globalPos)
{
    GridTableViewPrimitive *layout = this->layout();
    if (GridTableHeaderPanelPrimitive *panel = layout ? layout->headerPanelGP() : nullptr)
        panel->quickButton()->showPopup(globalPos);
}

// ---- sizing by mouse ----

bool GridTableView::checkHorSizing(const GridColumnBase *column) const
{
    // The cast gives null for a null column as well as for another column type, so the later call
    // on the column is reached only with a real one.
    return qobject_cast<const GridTableColumn *>(column) && m_tableOptions
        && m_tableOptions->isColumnHorSizingEnabled() && column->isHorSizingEnabled();
}

bool GridTableView::isHorizontalResizable(const GridColumnBase *column) const
{
    // Also guarantees that the column and the options exist for the lines below, which an override
    // of checkHorSizing() has to preserve.
    if (!checkHorSizing(column))
        return false;
    // In a horizontal layout the last shown column gives up resizing while automatic column width
    // is on.
    if (layout()->orientation() == Qt::Horizontal && column->isShowingLast())
        return !m_tableOptions->columnAutoWidth();
    return true;
}

bool GridTableView::isVerticalResizable(const GridColumnBase *column) const
{
    Q_UNUSED(column);
    return false;
}

GridColumnBase *GridTableView::getNextResizeColumn(GridColumnBase *column) const
{
    return column;
}

GridColumnBase *GridTableView::getPreviousResizeColumn(GridColumnBase *column) const
{
    GridTableViewPrimitive *layout = this->layout();
    if (!column || !layout || layout->orientation() != Qt::Horizontal || !layout->headerLayout())
        return nullptr;
    GridColumnBase *previous = layout->headerLayout()->getPrevious(column);
    // The first column fixed at the end has a neighbour from outside its group, and resizing must
    // not reach across that border. With C fixed at the end after a scrolling B, asking for the
    // one before C gives null.
    if (column->fixedPosition() == AtEnd && previous && previous->fixedPosition() != AtEnd)
        return nullptr;
    return previous;
}

} // namespace Kavrin
