#pragma once

#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"

namespace Kavrin {

// The filter history popup's cross: it hides the popup instead of
// announcing a click.
class GridFilterHistoryCloseButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridFilterHistoryCloseButtonPrimitive(GraphicPrimitive *parent);
    ~GridFilterHistoryCloseButtonPrimitive() override;

    void click(QMouseEvent *event) override;
};

// Sets the primitive's visibility and repaints it.
void kvr_setPrimitiveVisible(GraphicPrimitive *primitive, bool visible);

} // namespace Kavrin
