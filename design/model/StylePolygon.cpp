/*
 * Scales the points of a shape from its present rectangle to a requested one, and keeps a polygon
 * whose rectangle follows from its points. A resize turns the two rectangles into factors, maps
 * the points and stores them between aboutToChange and changed; calculateRects later reads the
 * bounds back from them.
 */
#include "design/model/StylePolygon.h"

#include <algorithm>
#include <cmath>

bool styleScaleFactors(const QRectF &oldRect, const QRectF &newRect, double &sx, double &sy)
{
    // The floor keeps a factor from becoming 0, so a flattened shape can grow again: 100 to 0 wide
    // scales by 0.00001 and leaves 0.001 to scale up from.
    const double width = std::max(newRect.width(), 0.001);
    const double height = std::max(newRect.height(), 0.001);
    sx = std::abs(oldRect.width()) <= 1e-12 ? 1.0 : width / oldRect.width();
    // Each axis is decided alone: a line of 50 by 0 taken to 100 by 20 gets sx 2 and sy 1, and
    // stays flat.
    sy = std::abs(oldRect.height()) <= 1e-12 ? 1.0 : height / oldRect.height();
    return std::isfinite(sx) && std::isfinite(sy);
}

bool styleScaleTransform(const QRectF &oldRect, const QRectF &newRect, QTransform &transform)
{
    double sx = 1.0;
    double sy = 1.0;
    if (!styleScaleFactors(oldRect, newRect, sx, sy)) {
        transform.reset();
        return false;
    }
    // Scaling comes before the shift, which puts the old left edge on the new one: x 10 to 30
    // taken to 5 to 45 gives sx 2 and shift -15.
    transform = QTransform::fromScale(sx, sy)
        * QTransform::fromTranslate(newRect.x() - oldRect.x() * sx, newRect.y() - oldRect.y() * sy);
    return true;
}

StylePolygon::StylePolygon(StyleObjectTree *tree) : StyleShapeObject(tree, StyleObjectKind::Polygon) {}

StylePolygon::~StylePolygon() = default;

void StylePolygon::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeObject::copyFrom(source, mask);
    if (const StylePolygon *other = cast(&source))
        m_polygon = other->m_polygon;
}

bool StylePolygon::equals(const StyleObject &other) const
{
    if (!StyleShapeObject::equals(other))
        return false;
    const StylePolygon *polygon = cast(&other);
    return polygon && m_polygon == polygon->m_polygon;
}

void StylePolygon::doSetRect(const QRectF &rect, int flags)
{
    Q_UNUSED(flags);
    // Must come before the points change, as it records the size the shape still has.
    captureCanonicalSize();
    const QRectF current = this->rect();
    if (rect == current)
        return;
    QPolygonF polygon = m_polygon;
    QTransform transform;
    if (styleScaleTransform(current, rect, transform))
        polygon = transform.map(m_polygon);
    aboutToChange(StyleObjectProperty::None);
    m_polygon = polygon;
    changed(StyleObjectProperty::None);
}

QRectF StylePolygon::calculateRects(QRectF &paintedBounds)
{
    const QRectF rect = m_polygon.boundingRect();
    paintedBounds = rect;
    stroke().adjustRect(paintedBounds);
    return rect;
}

StylePolygon *StylePolygon::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Polygon ? static_cast<StylePolygon *>(object) : nullptr;
}

const StylePolygon *StylePolygon::cast(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Polygon ? static_cast<const StylePolygon *>(object)
                                                                : nullptr;
}
