/*
 * A click on the cross hides its parent primitive and has the area repainted; the helper that does
 * so also shows primitives for other code, and does nothing when there is no primitive.
 */
#include "kavrin/grid/primitives/GridFilterHistoryCloseButtonPrimitive.h"

namespace Kavrin {

GridFilterHistoryCloseButtonPrimitive::GridFilterHistoryCloseButtonPrimitive(GraphicPrimitive *parent)
    : GridCloseButtonPrimitive(parent)
{
}

GridFilterHistoryCloseButtonPrimitive::~GridFilterHistoryCloseButtonPrimitive() = default;

void GridFilterHistoryCloseButtonPrimitive::click(QMouseEvent *event)
{
    Q_UNUSED(event);
    kvr_setPrimitiveVisible(parentGP(), false);
}

void kvr_setPrimitiveVisible(GraphicPrimitive *primitive, bool visible)
{
    if (!primitive)
        return;
    // Before and after: a hidden primitive's area would not be repainted.
    primitive->update();
    primitive->setVisibility(visible);
    primitive->update();
}

} // namespace Kavrin
