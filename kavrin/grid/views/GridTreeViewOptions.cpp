/*
 * Finds the tree options of a view and answers how wide one tree level is. Nothing is stored: the
 * width is read from the grid widget's style on each call, which is why an option change leaves
 * nothing to update.
 */
#include "kavrin/grid/views/GridTreeViewOptions.h"

#include "kavrin/grid/views/GridBandedTreeView.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridTreeView.h"

#include <QStyle>

namespace Kavrin {

GridTreeViewOptions::GridTreeViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view)
{
}

GridTreeViewOptions::~GridTreeViewOptions() = default;

GridTreeViewOptions *GridTreeViewOptions::get(GridViewBase *view)
{
    // The two view classes are tried one after the other; a null view fails both casts and gives
    // null.
    if (auto *tree = qobject_cast<GridTreeView *>(view))
        return tree->treeOptions();
    auto *banded = qobject_cast<GridBandedTreeView *>(view);
    return banded ? banded->treeOptions() : nullptr;
}

void GridTreeViewOptions::updateOptions(Changes changes)
{
    Q_UNUSED(changes);
}

int GridTreeViewOptions::indentation() const
{
    // Asked every time: a style change needs no notice here.
    GridBase *grid = view() ? view()->grid() : nullptr;
    if (!grid)
        return 0;
    // The grid goes along as the widget, so a style that answers differently per widget can do so
    // here.
    return grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, grid);
}

} // namespace Kavrin
