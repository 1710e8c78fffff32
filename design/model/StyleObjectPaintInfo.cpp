#include "design/model/StyleObjectPaintInfo.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleShapePaintInfo.h"
#include "design/model/StyleTextPaintInfo.h"

StyleObjectPaintInfo::~StyleObjectPaintInfo() = default;

void StyleObjectPaintInfo::paint(QPainter *, const QRegion &) {}

void StyleObjectPaintInfo::update(StyleObject *object, int parts)
{
    if (parts & Geometry)
        updateGeometry(object);
}

void StyleObjectPaintInfo::resolvePaintedBounds() const
{
    m_boundsPending = false;
}

void StyleObjectPaintInfo::updateGeometry(StyleObject *object)
{
    QRectF bounds;
    m_rect = object->calculateRects(bounds);
    m_paintedBounds = bounds;
}

void StyleObjectPaintInfo::invalidate(bool all)
{
    if (all)
        m_validParts = 0;
    else
        m_validParts &= ~Appearance;
}

StyleObjectPaintInfo *StyleObjectPaintInfo::create(int kind)
{
    switch (kind) {
    case StyleObjectKind::Root:
    case StyleObjectKind::Artboards:
    case StyleObjectKind::ComponentState:
        return new StyleObjectPaintInfo;
    case StyleObjectKind::Link:
    case StyleObjectKind::Component:
    case StyleObjectKind::Rect:
    case StyleObjectKind::Line:
    case StyleObjectKind::Ellipse:
    case StyleObjectKind::Polygon:
    case StyleObjectKind::Path:
    case StyleObjectKind::Group:
    case StyleObjectKind::Compound:
    case StyleObjectKind::Grid:
    case StyleObjectKind::Mask:
        return new StyleShapePaintInfo;
    case StyleObjectKind::Artboard:
        return new StyleArtboardPaintInfo;
    case StyleObjectKind::Text:
        return new StyleTextPaintInfo;
    default:
        return nullptr;
    }
}
