#pragma once

#include "design/model/StyleShapeRoundedObject.h"

// A rectangle with corner radii; its geometry is one local rectangle.
class StyleRect : public StyleShapeRoundedObject
{
public:
    explicit StyleRect(StyleObjectTree *tree);
    ~StyleRect() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    bool holdsRect(const QRectF &rect) const override;
    std::optional<QRectF> rectAfter(const QRectF &rect) const override;
    QRectF calculateRects(QRectF &paintedBounds) override;

    // The stored rectangle, in local coordinates.
    const QRectF &localRect() const { return m_rect; }
    // Stores the rectangle directly (no auto-layout route), reporting with mask 0.
    void setRect(const QRectF &rect);
    bool isProportional() const { return m_proportional; }
    void setProportional(bool proportional);

    static StyleRect *cast(StyleObject *object);
    static const StyleRect *cast(const StyleObject *object);

private:
    QRectF m_rect;
    bool m_proportional = false;
};
