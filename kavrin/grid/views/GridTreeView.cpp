/*
 * Builds a table view that also owns one set of tree options, and hands expanding and collapsing
 * on to the model controller. A view comes from create, which runs initialize after construction,
 * so the controller exists before one of the expand calls needs it.
 */
#include "kavrin/grid/views/GridTreeView.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridTreeViewOptions.h"

namespace Kavrin {

GridTreeView::GridTreeView(GridBase *grid)
    : GridTableView(grid)
{
}

GridTreeView::~GridTreeView()
{
    // Goes before the base class destructors run, which no longer see a tree view.
    delete m_treeOptions;
    m_treeOptions = nullptr;
}

GridTreeView *GridTreeView::create(GridBase *grid)
{
    auto *view = new GridTreeView(grid);
    view->initialize();
    return view;
}

void GridTreeView::initialize()
{
    // Made before the base initialize, so that whatever runs in there already finds the tree
    // options.
    m_treeOptions = new GridTreeViewOptions(this);
    GridTableView::initialize();
}

void GridTreeView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridTableView::updateOptions(changes);
    // Null until initialize has run; an option change before that reaches the base part alone.
    if (m_treeOptions)
        m_treeOptions->updateOptions(changes);
}

void GridTreeView::expand(const QModelIndex &index)
{
    modelController()->expand(index);
}

void GridTreeView::collapse(const QModelIndex &index)
{
    modelController()->collapse(index);
}

void GridTreeView::expandRow(const GridRow &row)
{
    modelController()->expandRow(row);
}

void GridTreeView::collapseRow(const GridRow &row)
{
    modelController()->collapseRow(row);
}

void GridTreeView::expandToLevel(int level)
{
    // The invalid index stands for the root, so the levels are counted from the top of the whole
    // tree.
    modelController()->expandToLevel(level, QModelIndex());
}

} // namespace Kavrin
