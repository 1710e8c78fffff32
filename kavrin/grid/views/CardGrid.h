#pragma once

#include "kavrin/grid/views/GridBase.h"

namespace Kavrin {

// The grid widget of card views.
class CardGrid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType {
        UndefinedView = 0,
        CardView = 1,
        CardViewVertical = 2
    };
    Q_ENUM(GridViewType)

    explicit CardGrid(QWidget *parent = nullptr);
    ~CardGrid() override;

    GridViewType viewType() const { return GridViewType(GridBase::viewType()); }
    void setViewType(GridViewType type);

protected:
    // The horizontal card view for CardView, the vertical one for
    // CardViewVertical, none otherwise.
    virtual GridViewBase *createView(GridViewType type);

private:
    Q_DISABLE_COPY_MOVE(CardGrid)
};

} // namespace Kavrin
