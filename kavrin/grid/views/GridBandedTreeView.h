#pragma once

#include "kavrin/grid/views/GridBandedTableView.h"

#include <QModelIndex>

namespace Kavrin {

class GridRow;
class GridTreeViewOptions;

// A banded table view over a hierarchical model: the tree view's records,
// indent and expand marks under the banded view's header.
class GridBandedTreeView : public GridBandedTableView
{
    Q_OBJECT
public:
    ~GridBandedTreeView() override;

    // Builds and initializes a view of the grid.
    static GridBandedTreeView *create(GridBase *grid);

    GridTreeViewOptions *treeOptions() const { return m_treeOptions; }

    void expand(const QModelIndex &index);
    void collapse(const QModelIndex &index);
    void expandRow(const GridRow &row);
    void collapseRow(const GridRow &row);
    // Expands every record above the level, from the top of the tree.
    void expandToLevel(int level);

    void initialize() override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;

protected:
    explicit GridBandedTreeView(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridBandedTreeView)
    GridTreeViewOptions *m_treeOptions = nullptr;
};

} // namespace Kavrin
