/*
 * Adds expanding and collapsing of tree records to the banded table view by handing each request
 * to the model controller, and owns the tree options that are updated after the inherited ones.
 */
#include "kavrin/grid/views/GridBandedTreeView.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridTreeViewOptions.h"

namespace Kavrin {

GridBandedTreeView::GridBandedTreeView(GridBase *grid)
    : GridBandedTableView(grid)
{
}

GridBandedTreeView::~GridBandedTreeView()
{
    delete m_treeOptions;
    m_treeOptions = nullptr;
}

GridBandedTreeView *GridBandedTreeView::create(GridBase *grid)
{
    auto *view = new GridBandedTreeView(grid);
    view->initialize();
    return view;
}

void GridBandedTreeView::initialize()
{
    // Made before the base initialization, so that an options update during it already finds them.
    m_treeOptions = new GridTreeViewOptions(this);
    GridBandedTableView::initialize();
}

void GridBandedTreeView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridBandedTableView::updateOptions(changes);
    // Null until initialize() has run; an earlier update stops at the base options.
    if (m_treeOptions)
        m_treeOptions->updateOptions(changes);
}

void GridBandedTreeView::expand(const QModelIndex &index)
{
    modelController()->expand(index);
}

void GridBandedTreeView::collapse(const QModelIndex &index)
{
    modelController()->collapse(index);
}

void GridBandedTreeView::expandRow(const GridRow &row)
{
    modelController()->expandRow(row);
}

void GridBandedTreeView::collapseRow(const GridRow &row)
{
    modelController()->collapseRow(row);
}

void GridBandedTreeView::expandToLevel(int level)
{
    modelController()->expandToLevel(level, QModelIndex());
}

} // namespace Kavrin
