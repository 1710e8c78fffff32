/*
 * Declares an ellipse shape whose rectangle is derived from centre and radii each time it is asked
 * for, so no second copy has to be kept in step.
 */
#pragma once

#include "design/model/StyleShapeObject.h"

// An ellipse given by its centre and its horizontal and vertical radii.
class StyleEllipse : public StyleShapeObject
{
public:
    explicit StyleEllipse(StyleObjectTree *tree);
    ~StyleEllipse() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    bool holdsRect(const QRectF &rect) const override;
    std::optional<QRectF> rectAfter(const QRectF &rect) const override;
    QRectF calculateRects(QRectF &paintedBounds) override;

    QPointF center() const { return m_center; }
    QPointF radius() const { return m_radius; }
    // Store only, without any report: for readers and importers.
    void setCenter(const QPointF &center) { m_center = center; }
    // Radii are half extents: a radius of (50, 20) spans 100 by 40.
    void setRadius(const QPointF &radius) { m_radius = radius; }
    QRectF ellipseRect() const { return rectOf(m_center, m_radius); }
    bool isProportional() const { return m_proportional; }
    // Unlike the two setters above, goes through changeValue, and does nothing when the flag
    // already has that value.
    void setProportional(bool proportional);

    static StyleEllipse *cast(StyleObject *object);
    static const StyleEllipse *cast(const StyleObject *object);

private:
    static QRectF rectOf(const QPointF &center, const QPointF &radius);

    // Copied and compared with the rest, but not read by the rect calculations of this class.
    bool m_proportional = false;
    QPointF m_center;
    QPointF m_radius;
};
