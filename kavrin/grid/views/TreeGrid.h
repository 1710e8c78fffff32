#pragma once

#include "kavrin/grid/views/GridBase.h"

namespace Kavrin {

// The grid widget of tree views.
class TreeGrid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType {
        UndefinedView = 0,
        TreeView = 1,
        BandedTreeView = 2
    };
    Q_ENUM(GridViewType)

    explicit TreeGrid(QWidget *parent = nullptr);
    ~TreeGrid() override;

    GridViewType viewType() const { return GridViewType(GridBase::viewType()); }
    void setViewType(GridViewType type);

protected:
    // A new view of the type; null for a type this widget has no view for.
    virtual GridViewBase *createView(GridViewType type);

private:
    Q_DISABLE_COPY_MOVE(TreeGrid)
};

} // namespace Kavrin
