// The view's keyboard steps across rows and columns, and bringing rows on
// screen.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QScrollBar>

namespace Kavrin {

namespace {

// Stepping past the last row adds a row only without Shift or Ctrl: those
// keys extend or keep the selection.
bool keepsOffNewRow(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

} // namespace

// Without a controller the result is a default-constructed GridRow, so a caller tests isValid()
// before using it. The overload for a model index answers the same way.
GridRow GridViewBase::getRow(int rowIndex) const
{
    return m_d->controller ? m_d->controller->getGridRow(rowIndex) : GridRow();
}

GridRow GridViewBase::getRow(const QModelIndex &index) const
{
    return m_d->controller ? m_d->controller->getGridRowByModelIndex(index) : GridRow();
}

int GridViewBase::getRowCount() const
{
    return m_d->controller ? m_d->controller->getGridRowCount() : 0;
}

QScrollBar *GridViewBase::horizontalScrollBar() const
{
    return m_d->grid ? m_d->grid->horizontalScrollBar() : nullptr;
}

QScrollBar *GridViewBase::verticalScrollBar() const
{
    return m_d->grid ? m_d->grid->verticalScrollBar() : nullptr;
}

bool GridViewBase::isPreviewRowExpanded(const GridRow &row) const
{
    return m_d->layout && m_d->layout->isPreviewRowExpanded(row);
}

void GridViewBase::setPreviewRowExpanded(const GridRow &row, bool expanded)
{
    if (m_d->layout)
        m_d->layout->setPreviewRowExpanded(row, expanded);
}

// ---- keyboard steps ----

void GridViewBase::navigatePageUp(Qt::KeyboardModifiers modifiers)
{
    // getPageRow() finds the row one page away. Its last argument takes the part of the page left
    // over, which scrollToRow() needs and the page keys do not, so null is passed. A negative
    // result leaves the focus alone, and the focused column is kept in either case.
    const GridRow row = focusedRow();
    if (!row.isValid() || !m_d->layout)
        return;
    // Pinned rows have no page: the focus stays.
    const int target = m_d->layout->getPageRow(row.rowIndex(), true, nullptr);
    if (target >= 0)
        setCellFocus(target, focusedColumnIndex(), modifiers, GridEditor::NavigationKey);
}

void GridViewBase::navigatePageDown(Qt::KeyboardModifiers modifiers)
{
    const GridRow row = focusedRow();
    if (!row.isValid() || !m_d->layout)
        return;
    const int target = m_d->layout->getPageRow(row.rowIndex(), false, nullptr);
    if (target >= 0)
        setCellFocus(target, focusedColumnIndex(), modifiers, GridEditor::NavigationKey);
}

// Within a data row the focus moves to the next column. From the last column, or from a row of
// another type such as a group row, it goes to the first column of the row below. Nothing happens
// without a focused row and a focused column.
void GridViewBase::navigateTab(Qt::KeyboardModifiers modifiers)
{
    const GridRow row = focusedRow();
    if (!row.isValid() || row.rowIndex() == -1 || focusedColumnIndex() == -1)
        return;
    if (row.type() == GridRow::DataRow) {
        auto *current = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
        if (GridColumn *next = getNextColumn(current)) {
            setCellFocus(row.rowIndex(), getColumnIndex(next), modifiers, GridEditor::NavigationKey);
            return;
        }
    }
    GridColumn *first = getFirstColumn();
    if (!first)
        return;
    // Past the last row the step wraps to the top: with 10 rows, Tab out of row 9 gives 10, which
    // becomes 0.
    int target = row.rowIndex() + 1;
    if (target >= getRowCount())
        target = 0;
    setCellFocus(target, getColumnIndex(first), modifiers, GridEditor::NavigationKey);
}

// The mirror of navigateTab(): previous column first, then the last column of the row above.
void GridViewBase::navigateBacktab(Qt::KeyboardModifiers modifiers)
{
    const GridRow row = focusedRow();
    if (!row.isValid() || row.rowIndex() == -1 || focusedColumnIndex() == -1)
        return;
    if (row.type() == GridRow::DataRow) {
        auto *current = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
        if (GridColumn *previous = getPrevColumn(current)) {
            setCellFocus(row.rowIndex(), getColumnIndex(previous), modifiers, GridEditor::NavigationKey);
            return;
        }
    }
    GridColumn *last = getLastColumn();
    if (!last)
        return;
    // Above the first row the step wraps to the bottom: with 10 rows, row 0 gives -1, which
    // becomes 9.
    int target = row.rowIndex() - 1;
    if (target < 0)
        target = getRowCount() - 1;
    setCellFocus(target, getColumnIndex(last), modifiers, GridEditor::NavigationKey);
}

// The new row is dealt with before the plain step. On the last row, with the new row placed at the
// end, the step opens its editor; while a new row is being entered at the beginning, the step
// closes it. In both cases no other row is focused by this method.
void GridViewBase::doNavigateNextRow(Qt::KeyboardModifiers modifiers)
{
    GridModelController *controller = m_d->controller;
    if (!controller || !m_d->options)
        return;
    const int index = focusedRowIndex();
    // An index of -1 in an empty grid also matches, since -1 equals 0 - 1, so the step can open
    // the new row when there are no rows yet.
    if (index == getRowCount() - 1 && m_d->options->newRowPlace() == AtEnd) {
        if (!keepsOffNewRow(modifiers))
            showNewRowEditor();
        return;
    }
    if (controller->isNewRowMode()) {
        if (m_d->options->newRowPlace() == AtBeginning)
            closeNewRowEditor();
        return;
    }
    // With no focused row, -1 leads to row 0. On the last row the range check fails and the focus
    // stays: unlike Tab, this step does not wrap.
    const int next = index + 1;
    if (next >= 0 && next < getRowCount())
        setFocusedRowIndex(next, modifiers, GridEditor::NavigationKey);
}

void GridViewBase::doNavigatePrevRow(Qt::KeyboardModifiers modifiers)
{
    GridModelController *controller = m_d->controller;
    if (!controller || !m_d->options)
        return;
    int index = focusedRowIndex();
    // With no focused row the step starts just past the end, so it lands on the last row: with 5
    // rows the index becomes 5 and the step goes to 4. In an empty grid it becomes 0, which can
    // open a new row placed at the beginning.
    if (index == -1)
        index = getRowCount();
    if (index == 0 && m_d->options->newRowPlace() == AtBeginning) {
        if (!keepsOffNewRow(modifiers))
            showNewRowEditor();
        return;
    }
    if (controller->isNewRowMode()) {
        if (m_d->options->newRowPlace() == AtEnd)
            closeNewRowEditor();
        return;
    }
    const int previous = index - 1;
    if (previous >= 0 && previous < getRowCount())
        setFocusedRowIndex(previous, modifiers, GridEditor::NavigationKey);
}

// What the step does depends on the row. A group row is expanded, and when setGroupExpanded()
// returns false the focus goes to the next row instead. In a tree grid the column with model
// column 0 first tries to expand the row. Otherwise the focus moves one column on.
void GridViewBase::doNavigateNextColumn(Qt::KeyboardModifiers modifiers)
{
    GridRow row = focusedRow();
    if (!row.isValid())
        return;
    if (row.type() == GridRow::GroupRow) {
        if (!row.setGroupExpanded(true))
            doNavigateNextRow(modifiers);
        return;
    }
    auto *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    // A true result from expandRow() uses up the key press, so the focus moves on only when the
    // row was not expanded by it.
    if (column && column->modelColumn() == 0 && kvr_isTreeGrid(this) && m_d->controller->expandRow(row))
        return;
    GridColumn *next = getNextColumn(column);
    // After the last column the step returns to the first one in the same row, where Tab would go
    // to the next row.
    if (!next)
        next = getFirstColumn();
    if (!next)
        return;
    setFocusedColumnIndex(getColumnIndex(next), modifiers, GridEditor::NavigationKey);
    if (m_d->layout)
        m_d->layout->update();
}

// The mirror of doNavigateNextColumn(): it collapses where that one expands, falls back to the
// previous row, and wraps from the first column to the last.
void GridViewBase::doNavigatePrevColumn(Qt::KeyboardModifiers modifiers)
{
    GridRow row = focusedRow();
    if (!row.isValid())
        return;
    if (row.type() == GridRow::GroupRow) {
        if (!row.setGroupExpanded(false))
            doNavigatePrevRow(modifiers);
        return;
    }
    auto *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    if (column && column->modelColumn() == 0 && kvr_isTreeGrid(this) && m_d->controller->collapseRow(row))
        return;
    GridColumn *previous = getPrevColumn(column);
    if (!previous)
        previous = getLastColumn();
    if (!previous)
        return;
    setFocusedColumnIndex(getColumnIndex(previous), modifiers, GridEditor::NavigationKey);
    if (m_d->layout)
        m_d->layout->update();
}

// ---- rows on screen ----

bool GridViewBase::isRowShowing(const GridRow &row) const
{
    // With no layout or no rows engine no row counts as showing, whatever its index.
    GridRowsLayoutEngine *engine = m_d->layout ? m_d->layout->rowsLayoutEngine() : nullptr;
    return row.isValid() && engine && engine->isRowVisible(row.rowIndex());
}

void GridViewBase::scrollToIndex(const QModelIndex &index, bool atTop)
{
    const GridRow row = getRow(index);
    if (row.isValid())
        scrollToRow(row, atTop);
}

// With atTop the row itself becomes the first on the page. Without it, the row that starts the
// page ending at the given row is looked up and scrolled to, so the given row comes to the bottom.
// Pinned rows are left out.
void GridViewBase::scrollToRow(const GridRow &row, bool atTop)
{
    GridViewPrimitiveBase *layout = m_d->layout;
    GridModelController *controller = m_d->controller;
    if (!layout || !controller || !m_d->options || !row.isValid() || row.isPinned())
        return;
    GridRow target = row;
    // What the page from the row upwards leaves over: negative when the
    // row overflows it, so the scroll goes that much further.
    int overflow = 0;
    if (!atTop)
        target = controller->getGridRow(layout->getPageRow(row.rowIndex(), true, &overflow));
    // Rows of a horizontal layout are scrolled by the vertical bar, those of the other orientation
    // by the horizontal one.
    QScrollBar *bar = layout->orientation() == Qt::Horizontal ? verticalScrollBar() : horizontalScrollBar();
    if (!target.isValid() || !bar)
        return;
    int position = 0;
    if (m_d->options->scrollRowStyle() == ScrollByPixel) {
        // A position of -1 means it is not known yet. The positions are then computed and asked
        // for again, and a second -1 gives up without moving the bar.
        if (layout->getRowScrollPosition(target.rowIndex()) == -1)
            layout->computeRowScrollPositions();
        position = layout->getRowScrollPosition(target.rowIndex());
        if (position == -1)
            return;
        // Subtracting a negative overflow moves further on: position 300 with an overflow of -12
        // becomes 312, which brings the end of the row into view.
        if (overflow < 0)
            position -= overflow;
    } else {
        // The index of the last row before those pinned at the end: 100 rows with 2 pinned there
        // give 97. Scrolling by row instead of by pixel uses it to tell whether the page start
        // found above is still short of the end.
        const int lastScrolled = controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount() - 1;
        if (!atTop && target.rowIndex() < row.rowIndex() && target.rowIndex() < lastScrolled)
            position = layout->calcScrollToRow(row.rowIndex());
        else
            position = layout->scrollValueOfRow(target.rowIndex());
    }
    bar->setSliderPosition(position);
}

// Brings the newly focused row into view. A row already showing is repainted without a scroll, so
// the view does not jump at each step.
void GridViewBase::showRowOnScreen(int oldRowIndex, int rowIndex)
{
    GridViewPrimitiveBase *layout = m_d->layout;
    const GridRow row = getRow(rowIndex);
    if (!layout || !row.isValid())
        return;
    if (isRowShowing(row)) {
        if (layout->rowsGP())
            layout->rowsGP()->update();
    } else {
        // Table views keep rows in index order: the index is the row's place.
        scrollToRow(row, oldRowIndex >= rowIndex);
    }
    // The focused row's item must exist now, not after the scroll delay.
    layout->flushRowsScroll();
}

} // namespace Kavrin
