/*
 * Plain storage for every gradient kind at once: the linear points, the radial centre, focal point
 * and radius, and the angular angle sit side by side, and the type decides which of them are read
 * when a brush is built. Setters change one value each and check nothing.
 */
#pragma once

#include <QGradientStops>
#include <QMetaType>
#include <QPointF>

// Gradient part of a fill. Points are relative to the painted size unless
// the units say "space" (absolute coordinates).
class StyleShapeGradient
{
public:
    enum Type { Linear = 0, Radial = 1, Angular = 2 };
    // Only Space makes points and radius absolute; the brush code treats the other two alike, as
    // fractions of the painted size.
    enum Units { UnknownUnits = 0, ObjectBoundingBox = 1, Space = 2 };

    StyleShapeGradient() = default;

    const QGradientStops &stops() const { return m_stops; }
    void setStops(const QGradientStops &stops) { m_stops = stops; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    QPointF p1() const { return m_p1; }
    void setP1(const QPointF &p) { m_p1 = p; }
    QPointF p2() const { return m_p2; }
    void setP2(const QPointF &p) { m_p2 = p; }
    QPointF center() const { return m_center; }
    void setCenter(const QPointF &p) { m_center = p; }
    double radius() const { return m_radius; }
    void setRadius(double radius) { m_radius = radius; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    QPointF focal() const { return m_focal; }
    void setFocal(const QPointF &p) { m_focal = p; }
    int units() const { return m_units; }
    void setUnits(int units) { m_units = units; }

    bool operator==(const StyleShapeGradient &other) const;
    bool operator!=(const StyleShapeGradient &other) const { return !(*this == other); }

private:
    QGradientStops m_stops;
    // Held as an int, so a value outside Type can be stored; it then paints nothing.
    int m_type = 0;
    QPointF m_p1;
    QPointF m_p2;
    QPointF m_center;
    double m_radius = 0.0;
    double m_angle = 0.0;
    QPointF m_focal;
    int m_units = 0;
};

Q_DECLARE_METATYPE(StyleShapeGradient)
