/*
 * Fills the geometry part of an object's paint cache and picks the cache class for each kind.
 * update() stores the rect at once but may leave the painted bounds pending until paintedBounds()
 * asks for them.
 */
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
    // Cleared before the calculation, so a nested paintedBounds() call returns the stored value
    // instead of recursing.
    m_boundsPending = false;
    if (m_paintedBy)
        const_cast<StyleObjectPaintInfo *>(this)->m_paintedBounds = m_paintedBy->calculatePaintedBounds();
}

void StyleObjectPaintInfo::updateGeometry(StyleObject *object)
{
    // Most containers are placed and laid out long before anything asks
    // what they paint, which may mean measuring every text inside.
    if (object->calculateRectAlone(m_rect)) {
        m_paintedBy = object;
        m_boundsPending = true;
        return;
    }
    // Starts empty because calculateRects() may leave it untouched, as a link without a target
    // does; old bounds must not survive.
    QRectF bounds;
    m_rect = object->calculateRects(bounds);
    m_paintedBounds = bounds;
    m_paintedBy = nullptr;
    m_boundsPending = false;
}

void StyleObjectPaintInfo::invalidate(bool all)
{
    m_summaryCurrent = false;
    if (all)
        m_validParts = 0;
    else
        m_validParts &= ~Appearance;
}

namespace {

template<typename Info>
StyleObjectPaintInfo *makeInfo(void *room, size_t roomSize)
{
    // The room is aligned only for a pointer, so a stricter class could not be built there.
    static_assert(alignof(Info) <= alignof(void *));
    // An object built in the room must be destroyed by a destructor call, never by delete; one
    // from the heap needs delete.
    if (room && sizeof(Info) <= roomSize)
        return new (room) Info;
    return new Info;
}

} // namespace

StyleObjectPaintInfo *StyleObjectPaintInfo::create(int kind, void *room, size_t roomSize)
{
    switch (kind) {
    case StyleObjectKind::Root:
    case StyleObjectKind::Artboards:
    case StyleObjectKind::ComponentState:
        return makeInfo<StyleObjectPaintInfo>(room, roomSize);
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
        return makeInfo<StyleShapePaintInfo>(room, roomSize);
    case StyleObjectKind::Artboard:
        return makeInfo<StyleArtboardPaintInfo>(room, roomSize);
    case StyleObjectKind::Text:
        return makeInfo<StyleTextPaintInfo>(room, roomSize);
    default:
        return nullptr;
    }
}
