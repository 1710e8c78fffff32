/*
 * Adds corner radii and per-side borders to a painted shape, following the same pattern as its
 * base: copy by mask, compare, and set through changeValue only on a real change. Borders are
 * compared with a tolerance, corners by their own operator.
 */
#include "design/model/StyleShapeRoundedObject.h"

namespace {

// Qt's point and size comparison for one value: near zero by absolute
// difference, otherwise relative.
bool fuzzyEqual(double a, double b)
{
    // A relative comparison fails against zero, so 0 and 1e-13 are compared by their difference
    // and count as equal.
    return (a == 0.0 || b == 0.0) ? qFuzzyIsNull(a - b) : qFuzzyCompare(a, b);
}

bool fuzzyEqual(const QMarginsF &a, const QMarginsF &b)
{
    return fuzzyEqual(a.left(), b.left()) && fuzzyEqual(a.top(), b.top()) && fuzzyEqual(a.right(), b.right())
        && fuzzyEqual(a.bottom(), b.bottom());
}

} // namespace

StyleShapeRoundedObject::StyleShapeRoundedObject(StyleObjectTree *tree, int kind) : StyleShapeObject(tree, kind) {}

StyleShapeRoundedObject::~StyleShapeRoundedObject() = default;

void StyleShapeRoundedObject::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeObject::copyFrom(source, mask);
    // Guards the cast below; a source of another kind has only gone through the base class copy.
    if (source.kind() != kind())
        return;
    const StyleShapeRoundedObject &other = static_cast<const StyleShapeRoundedObject &>(source);
    if (mask & StyleObjectProperty::Corners)
        m_corners = other.m_corners;
    if (mask & StyleObjectProperty::Borders)
        m_borders = other.m_borders;
}

bool StyleShapeRoundedObject::equals(const StyleObject &other) const
{
    if (!StyleShapeObject::equals(other))
        return false;
    const StyleShapeRoundedObject &shape = static_cast<const StyleShapeRoundedObject &>(other);
    return m_corners == shape.m_corners && fuzzyEqual(m_borders.value(), shape.m_borders.value());
}

void StyleShapeRoundedObject::setCorners(const StyleShapeCorners &corners)
{
    if (corners == m_corners.value())
        return;
    changeValue(m_corners, corners, StyleObjectProperty::Corners);
}

void StyleShapeRoundedObject::setBorders(const QMarginsF &borders)
{
    // The same comparison as in equals, so a difference too small to be seen there leaves the old
    // borders in place.
    if (fuzzyEqual(borders, m_borders.value()))
        return;
    changeValue(m_borders, borders, StyleObjectProperty::Borders);
}
