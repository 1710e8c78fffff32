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
    QRectF calculateRects(QRectF &paintedBounds) override;

    QPointF p1() const { return m_p1; }
    void setP1(const QPointF &p);
    QPointF p2() const { return m_p2; }
    void setP2(const QPointF &p);

    static StyleLine *cast(StyleObject *object);
    static const StyleLine *cast(const StyleObject *object);

private:
    QPointF m_p1;
    QPointF m_p2;
};
