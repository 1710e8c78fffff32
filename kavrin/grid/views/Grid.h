#pragma once

#include "kavrin/grid/views/GridBase.h"

namespace Kavrin {

// The grid widget of table views: setting a view type replaces the root view
// (columns, options and the model binding of the old view go with it).
class Grid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType {
        UndefinedView = 0,
        TableView = 1,
        BandedTableView = 2,
        TableViewVertical = 3,
        BandedTableViewVertical = 4
    };
    Q_ENUM(GridViewType)

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    GridViewType viewType() const { return GridViewType(GridBase::viewType()); }
    void setViewType(GridViewType type);

protected:
    // A new view of the type; null for a type this widget has no view for.
    virtual GridViewBase *createView(GridViewType type);

private:
    Q_DISABLE_COPY_MOVE(Grid)
};

} // namespace Kavrin
