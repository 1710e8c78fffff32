#pragma once

#include "design/model/StyleShapeObject.h"

#include <QPolygonF>
#include <QTransform>

// Mapping of a shape's points from its old local rectangle onto a new one:
// the new size is kept at least 0.001 per side, and an old side of (about)
// zero length scales by 1. False when the factors are not finite, in which
// case the points must stay as they are.
bool styleScaleFactors(const QRectF &oldRect, const QRectF &newRect, double &sx, double &sy);
bool styleScaleTransform(const QRectF &oldRect, const QRectF &newRect, QTransform &transform);

// An open polyline through its points (painted filled with the odd-even rule).
class StylePolygon : public StyleShapeObject
{
public:
    explicit StylePolygon(StyleObjectTree *tree);
    ~StylePolygon() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    // The bounds of the points: the geometry follows the outline.
    QRectF calculateRects(QRectF &paintedBounds) override;

    QPolygonF polygon() const { return m_polygon; }
    // Store only, without any report: for readers, importers and the studio.
    void setPolygon(const QPolygonF &polygon) { m_polygon = polygon; }

    static StylePolygon *cast(StyleObject *object);
    static const StylePolygon *cast(const StyleObject *object);

private:
    QPolygonF m_polygon;
};
