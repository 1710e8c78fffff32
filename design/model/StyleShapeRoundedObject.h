#pragma once

#include "design/model/IStyleRoundedShape.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeObject.h"
#include "design/model/StyleSharedValue.h"

// A painted shape with corner radii and per-side borders.
class StyleShapeRoundedObject : public StyleShapeObject, public IStyleRoundedShape
{
public:
    ~StyleShapeRoundedObject() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;

    const StyleShapeCorners &corners() const override { return m_corners.value(); }
    void setCorners(const StyleShapeCorners &corners) override;
    QMarginsF borders() const override { return m_borders.value(); }
    void setBorders(const QMarginsF &borders) override;

protected:
    StyleShapeRoundedObject(StyleObjectTree *tree, int kind);

private:
    // Square corners and no borders are the rule: apart, shared by copies.
    StyleSharedValue<StyleShapeCorners> m_corners;
    StyleSharedValue<QMarginsF> m_borders;
};
