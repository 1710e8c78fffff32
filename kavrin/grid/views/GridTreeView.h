#pragma once

#include "kavrin/grid/views/GridTableView.h"

#include <QModelIndex>

namespace Kavrin {

class GridRow;
class GridTreeViewOptions;

// A table view over a hierarchical model: records nest under their parents
// and the cells of the model's first column carry the tree's indent and
// expand marks (the tree grid's cells draw and click them).
class GridTreeView : public GridTableView
{
    Q_OBJECT
public:
    ~GridTreeView() override;

    // Builds and initializes a view of the grid.
    static GridTreeView *create(GridBase *grid);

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
    explicit GridTreeView(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridTreeView)
    GridTreeViewOptions *m_treeOptions = nullptr;
};

} // namespace Kavrin
