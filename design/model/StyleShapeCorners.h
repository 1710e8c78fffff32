/*
 * Holds four independent corner radii as plain doubles, all zero unless set. Values are stored as
 * given: nothing clamps them, relates them to a shape's size or rejects negative ones, so code
 * that draws with them has to do that. Registered as a metatype so that it can travel in a
 * QVariant.
 */
#pragma once

#include <QMetaType>

// Corner radii of a rounded shape.
class StyleShapeCorners
{
public:
    StyleShapeCorners() = default;
    // The order runs row by row, not clockwise: (1, 2, 3, 4) puts 3 at the bottom left and 4 at
    // the bottom right.
    StyleShapeCorners(double topLeft, double topRight, double bottomLeft, double bottomRight)
        : m_radiusTopLeft(topLeft), m_radiusTopRight(topRight), m_radiusBottomLeft(bottomLeft),
          m_radiusBottomRight(bottomRight)
    {
    }

    double radiusTopLeft() const { return m_radiusTopLeft; }
    void setRadiusTopLeft(double radius) { m_radiusTopLeft = radius; }
    double radiusTopRight() const { return m_radiusTopRight; }
    void setRadiusTopRight(double radius) { m_radiusTopRight = radius; }
    double radiusBottomLeft() const { return m_radiusBottomLeft; }
    void setRadiusBottomLeft(double radius) { m_radiusBottomLeft = radius; }
    double radiusBottomRight() const { return m_radiusBottomRight; }
    void setRadiusBottomRight(double radius) { m_radiusBottomRight = radius; }

    // Exact comparison with no tolerance: 0.1 + 0.2 differs from 0.3 here.
    bool operator==(const StyleShapeCorners &other) const
    {
        return m_radiusTopLeft == other.m_radiusTopLeft && m_radiusTopRight == other.m_radiusTopRight
            && m_radiusBottomLeft == other.m_radiusBottomLeft && m_radiusBottomRight == other.m_radiusBottomRight;
    }
    bool operator!=(const StyleShapeCorners &other) const { return !(*this == other); }

private:
    double m_radiusTopLeft = 0.0;
    double m_radiusTopRight = 0.0;
    double m_radiusBottomLeft = 0.0;
    double m_radiusBottomRight = 0.0;
};

Q_DECLARE_METATYPE(StyleShapeCorners)
