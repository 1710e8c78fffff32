#pragma once

class QPoint;
class QRect;

namespace Kavrin {

class GraphicPrimitive;

// Where a dragged column or row would land on a primitive: 0 outside,
// 1 before (left or top half), 2 after, 3 above (the first fifth across the
// rows; the first half for rows), 4 below. The point is in the primitive's
// own coordinates; the edges belong to the primitive.
enum DropPosition {
    DropOutside = 0,
    DropBefore = 1,
    DropAfter = 2,
    DropAbove = 3,
    DropBelow = 4
};

// orientation 1 for horizontal views, else vertical; withVertical lets the
// fifths across the rows answer above and below.
int kvr_getMovePosition(const GraphicPrimitive *primitive, const QPoint &point, int orientation, bool withVertical);
// rowMode splits the primitive into two halves along the rows only.
int kvr_getRowMovePosition(const GraphicPrimitive *primitive, const QPoint &point, int orientation, bool rowMode);
// Where the primitive shows on its control, borders included.
QRect kvr_siteRect(const GraphicPrimitive *primitive);

} // namespace Kavrin
