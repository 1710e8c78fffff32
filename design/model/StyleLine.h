#pragma once

#include "design/model/StyleShapeObject.h"

// A straight line between two local points.
class StyleLine : public StyleShapeObject
{
public:
    explicit StyleLine(StyleObjectTree *tree);
    ~StyleLine() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    // A resize always leaves the line running from top-left to bottom-right.
    void doSetRect(const QRectF &rect, int flags) override;
    bool holdsRect(const QRectF &rect) const override;
    std::optional<QRectF> rectAfter(const QRectF &rect) const override;
    QRectF calculateRects(QRectF &paintedBounds) override;

    QPointF p1() const { return m_p1; }
    void setP1(const QPointF &p);
    QPointF p2() const { return m_p2; }
    void setP2(const QPointF &p);

    static StyleLine *cast(StyleObject *object);
    static const StyleLine *cast(const StyleObject *object);

private:
    // The ends a resize to rect gives.
    static std::pair<QPointF, QPointF> endsFor(const QRectF &rect);
    static QRectF rectOf(const QPointF &p1, const QPointF &p2);

    QPointF m_p1;
    QPointF m_p2;
};
