/*
 * Turns a point inside a primitive into a drop position relative to it. The cell variant looks at
 * both axes, the row variant only at the one the rows follow, and the orientation decides which
 * coordinate plays which part. A null primitive gives the outside position in both.
 */
#include "kavrin/grid/primitives/GridDropPosition.h"

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QPoint>
#include <QRect>

namespace Kavrin {

namespace {

// One test for both orientations: along is the axis the columns follow,
// across the one the rows follow.
int movePosition(int along, int alongExtent, int across, int acrossExtent, bool withAcross)
{
    // The edge bands are tested first and so win over before and after. For an extent of 25, 0 to
    // 4 is above and 21 to 25 below; under 5 the bands vanish.
    if (withAcross) {
        const int fifth = acrossExtent / 5;
        if (across >= 0 && across < fifth)
            return DropAbove;
        if (across > acrossExtent - fifth && across <= acrossExtent)
            return DropBelow;
    }
    // The halves share their middle: for 100, a point at 50 meets both tests and counts as before.
    const int half = alongExtent / 2;
    if (along >= 0 && along <= half)
        return DropBefore;
    if (along >= half && along <= alongExtent)
        return DropAfter;
    return DropOutside;
}

} // namespace

int kvr_getMovePosition(const GraphicPrimitive *primitive, const QPoint &point, int orientation, bool withVertical)
{
    if (!primitive)
        return DropOutside;
    const int w = primitive->width();
    const int h = primitive->height();
    if (orientation == Qt::Horizontal)
        return movePosition(point.x(), w, point.y(), h, withVertical);
    return movePosition(point.y(), h, point.x(), w, withVertical);
}

int kvr_getRowMovePosition(const GraphicPrimitive *primitive, const QPoint &point, int orientation, bool rowMode)
{
    if (!rowMode)
        return kvr_getMovePosition(primitive, point, orientation, true);
    if (!primitive)
        return DropOutside;
    const int w = primitive->width();
    const int h = primitive->height();
    // The far edge is the primitive's too: a row dropped on it goes below.
    if (point.x() < 0 || point.y() < 0 || point.x() > w || point.y() > h)
        return DropOutside;
    const int across = orientation == Qt::Horizontal ? point.y() : point.x();
    const int extent = orientation == Qt::Horizontal ? h : w;
    // For a height of 25 the half is 12, so 0 to 11 is above and 12 to 25 below.
    return across < extent / 2 ? DropAbove : DropBelow;
}

// Starting one border width outside the origin makes the result cover the borders too. The
// primitive must not be null.
QRect kvr_siteRect(const GraphicPrimitive *primitive)
{
    return QRect(primitive->mapToSite(QPoint(-primitive->borderLeft(), -primitive->borderTop())),
                 primitive->rect().size());
}

} // namespace Kavrin
