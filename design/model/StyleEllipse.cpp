/*
 * Keeps an ellipse as a centre and two radii and converts between that form and the rectangles the
 * shape interface deals in. A new rect arrives in doSetRect, which stores centre and radii;
 * calculateRects turns them back into a rect and lets the stroke widen only the painted bounds.
 * holdsRect is the shared test for "nothing would change": doSetRect stops on it and rectAfter
 * uses it to predict the same outcome.
 */
#include "design/model/StyleEllipse.h"

StyleEllipse::StyleEllipse(StyleObjectTree *tree) : StyleShapeObject(tree, StyleObjectKind::Ellipse) {}

StyleEllipse::~StyleEllipse() = default;

void StyleEllipse::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeObject::copyFrom(source, mask);
    // A source of another kind casts to null, and then only the base class part is copied.
    if (const StyleEllipse *other = cast(&source)) {
        m_proportional = other->m_proportional;
        m_center = other->m_center;
        m_radius = other->m_radius;
    }
}

bool StyleEllipse::equals(const StyleObject &other) const
{
    if (!StyleShapeObject::equals(other))
        return false;
    const StyleEllipse *ellipse = cast(&other);
    return ellipse && m_proportional == ellipse->m_proportional && m_center == ellipse->m_center
        && m_radius == ellipse->m_radius;
}

bool StyleEllipse::holdsRect(const QRectF &rect) const
{
    return rect.center() == m_center && QPointF(rect.width() / 2.0, rect.height() / 2.0) == m_radius;
}

// Foretells the rect after doSetRect without changing anything. QPointF compares fuzzily, so a
// rect that counts as held may differ slightly from the stored values; doSetRect would keep those,
// hence they are the answer.
std::optional<QRectF> StyleEllipse::rectAfter(const QRectF &rect) const
{
    if (holdsRect(rect))
        return ellipseRect();
    return rectOf(rect.center(), QPointF(rect.width() / 2.0, rect.height() / 2.0));
}

void StyleEllipse::doSetRect(const QRectF &rect, int flags)
{
    Q_UNUSED(flags);
    captureCanonicalSize();
    if (holdsRect(rect))
        return;
    // A rect at (10, 20) of 100 by 40 gives centre (60, 40) and radii (50, 20); rectOf undoes this
    // exactly.
    const QPointF center = rect.center();
    const QPointF radius(rect.width() / 2.0, rect.height() / 2.0);
    // One pair of calls encloses both assignments, so centre and radius change as a single report.
    aboutToChange(StyleObjectProperty::None);
    m_center = center;
    m_radius = radius;
    changed(StyleObjectProperty::None);
}

QRectF StyleEllipse::calculateRects(QRectF &paintedBounds)
{
    const QRectF rect = ellipseRect();
    paintedBounds = rect;
    stroke().adjustRect(paintedBounds);
    return rect;
}

QRectF StyleEllipse::rectOf(const QPointF &center, const QPointF &radius)
{
    return QRectF(center.x() - radius.x(), center.y() - radius.y(), 2.0 * radius.x(), 2.0 * radius.y());
}

void StyleEllipse::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    changeValue(m_proportional, proportional, StyleObjectProperty::None);
}

StyleEllipse *StyleEllipse::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Ellipse ? static_cast<StyleEllipse *>(object) : nullptr;
}

const StyleEllipse *StyleEllipse::cast(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Ellipse ? static_cast<const StyleEllipse *>(object)
                                                                : nullptr;
}
