#pragma once

#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"

namespace Kavrin {

// The close button of a grouped column's tab: ungroups the column and shows
// it in the header again.
class GridTabColumnCloseButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    // The parent is the tab whose column the button closes.
    explicit GridTabColumnCloseButtonPrimitive(GraphicPrimitive *tab);
    ~GridTabColumnCloseButtonPrimitive() override;

    void click(QMouseEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridTabColumnCloseButtonPrimitive)
};

} // namespace Kavrin
