#pragma once

#include "kavrin/grid/views/GridViewOptionsAbstract.h"

namespace Kavrin {

// The options of the tree views. The indent of one tree level is the style's,
// so that the branch lines meet the style's own expand marks.
class GridTreeViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridTreeViewOptions(GridViewBase *view);
    ~GridTreeViewOptions() override;

    // The tree options of a tree view or banded tree view; null for any other
    // view.
    static GridTreeViewOptions *get(GridViewBase *view);

    void updateOptions(Changes changes) override;

    // The width of one tree level in the grid widget's current style.
    int indentation() const;

private:
    Q_DISABLE_COPY_MOVE(GridTreeViewOptions)
};

} // namespace Kavrin
