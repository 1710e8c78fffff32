/*
 * Keeps a rounded rectangle's geometry as one stored rectangle, so a resize replaces it and has no
 * points to scale. doSetRect ends in setRect, and rectAfter foretells the outcome without changing
 * anything; both rest on the same fuzzy comparison, so forecast and result agree.
 */
#include "design/model/StyleRect.h"

StyleRect::StyleRect(StyleObjectTree *tree) : StyleShapeRoundedObject(tree, StyleObjectKind::Rect) {}

StyleRect::~StyleRect() = default;

void StyleRect::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeRoundedObject::copyFrom(source, mask);
    if (const StyleRect *other = cast(&source)) {
        // Neither value has a mask bit tested here: both are taken from any other rectangle,
        // whatever the mask holds.
        m_rect = other->m_rect;
        m_proportional = other->m_proportional;
    }
}

bool StyleRect::equals(const StyleObject &other) const
{
    if (!StyleShapeRoundedObject::equals(other))
        return false;
    const StyleRect *rect = cast(&other);
    return rect && m_rect == rect->m_rect && m_proportional == rect->m_proportional;
}

bool StyleRect::holdsRect(const QRectF &rect) const
{
    return rect == m_rect;
}

std::optional<QRectF> StyleRect::rectAfter(const QRectF &rect) const
{
    // The comparison setRect makes: a rect within its fuzz keeps the old one.
    return holdsRect(rect) ? m_rect : rect;
}

void StyleRect::doSetRect(const QRectF &rect, int flags)
{
    Q_UNUSED(flags);
    // Reads the current size, so it has to run before setRect replaces it.
    captureCanonicalSize();
    setRect(rect);
}

QRectF StyleRect::calculateRects(QRectF &paintedBounds)
{
    paintedBounds = m_rect;
    // Only the painted bounds take the stroke into account; the returned geometry leaves it out.
    stroke().adjustRect(paintedBounds);
    return m_rect;
}

void StyleRect::setRect(const QRectF &rect)
{
    if (rect == m_rect)
        return;
    changeValue(m_rect, rect, StyleObjectProperty::None);
}

void StyleRect::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    // Goes out with the same empty mask as a new rectangle, so the mask alone does not tell the
    // two apart.
    changeValue(m_proportional, proportional, StyleObjectProperty::None);
}

StyleRect *StyleRect::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Rect ? static_cast<StyleRect *>(object) : nullptr;
}

const StyleRect *StyleRect::cast(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Rect ? static_cast<const StyleRect *>(object) : nullptr;
}
