/*
 * Supplies the object for a new polyline: a polygon with five relative points around (0.5, 0.5),
 * the last repeating the first to close the outline, or null when none could be made.
 */
#include "studio/VHDocumentPolylineInplaceEdit.h"

#include "design/model/StylePolygon.h"
#include "design/model/StyleShapeStroke.h"

#include <QPolygonF>

StyleObject *VHDocumentPolylineInplaceEdit::createObject(StyleObject *parent, int index)
{
    StylePolygon *polygon = StylePolygon::cast(createDocumentObject(StyleObjectKind::Polygon, parent, index));
    if (!polygon)
        return nullptr;
    // Relative points: the diamond scales with the rect the drag gives.
    polygon->setPolygon(QPolygonF({QPointF(0.4, 0.5), QPointF(0.5, 0.4), QPointF(0.6, 0.5), QPointF(0.5, 0.6),
                                   QPointF(0.4, 0.5)}));
    polygon->setStroke(strokeOf(Qt::darkGray));
    return polygon;
}
