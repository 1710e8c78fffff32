#include "design/model/StyleShapeGradient.h"

bool StyleShapeGradient::operator==(const StyleShapeGradient &other) const
{
    // QPointF equality is the fuzzy comparison the gradient points want; the
    // stop list compares offsets exactly and colours by QColor equality.
    return m_type == other.m_type && m_p1 == other.m_p1 && m_p2 == other.m_p2 && m_center == other.m_center
        && m_focal == other.m_focal && m_radius == other.m_radius && m_angle == other.m_angle
        && m_units == other.m_units && m_stops == other.m_stops;
}
