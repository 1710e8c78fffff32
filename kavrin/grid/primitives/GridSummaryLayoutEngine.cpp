/*
 * Creates, keeps and deletes the summary cells of one row, choosing group or footer cells by
 * whether it was given a row item. A hash finds a cell by its column and a list keeps the order of
 * arrival; both hold the same pointers and must change together.
 */
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridTableFooterSummaryCellGraphic.h"
#include "kavrin/grid/primitives/GridTableGroupSummaryCellPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"

namespace Kavrin {

GridSummaryLayoutEngine::GridSummaryLayoutEngine(GridViewBase *view)
    : m_view(view)
{
}

GridSummaryLayoutEngine::GridSummaryLayoutEngine(GridViewBase *view, GridRowLayoutItem *rowItem)
    : m_view(view), m_rowItem(rowItem)
{
}

// Deleting through the list alone is enough; going through the hash too would delete each cell
// twice.
GridSummaryLayoutEngine::~GridSummaryLayoutEngine()
{
    qDeleteAll(m_order);
}

void GridSummaryLayoutEngine::setParentPrimitive(GraphicPrimitive *primitive)
{
    if (primitive == m_parentPrimitive)
        return;
    // Stored as well as passed on, because cells added later read it in their constructor.
    m_parentPrimitive = primitive;
    for (GridSummaryCellPrimitive *cell : std::as_const(m_order))
        cell->setParentGP(primitive);
}

// Columns that are not a GridColumn, and those that already have a cell, are ignored.
void GridSummaryLayoutEngine::addColumn(GridColumnBase *column)
{
    auto *gridColumn = qobject_cast<GridColumn *>(column);
    if (!gridColumn || m_cells.contains(column))
        return;
    GridSummaryCellPrimitive *cell = nullptr;
    if (m_rowItem)
        cell = new GridTableGroupSummaryCellPrimitive(this, gridColumn);
    else
        cell = new GridTableFooterSummaryCellGraphic(this, gridColumn);
    ScrollableGraphicPrimitive::setFixedGPY(cell, true);
    m_cells.insert(column, cell);
    m_order.append(cell);
}

// Cells keep a plain pointer to their column, so this has to run before the column is destroyed.
// An unknown column does nothing.
void GridSummaryLayoutEngine::removeColumn(GridColumnBase *column)
{
    GridSummaryCellPrimitive *cell = m_cells.take(column);
    if (!cell)
        return;
    m_order.removeOne(cell);
    delete cell;
}

GridSummaryCellPrimitive *GridSummaryLayoutEngine::cell(const GridColumnBase *column) const
{
    return m_cells.value(column);
}

// Only marks the cells; formatting and signals wait until each one takes its summary again.
void GridSummaryLayoutEngine::updateValues()
{
    for (GridSummaryCellPrimitive *cell : std::as_const(m_order))
        cell->setChanged(true);
}

} // namespace Kavrin
