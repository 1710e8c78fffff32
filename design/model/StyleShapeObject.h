#pragma once

#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleSharedValue.h"

// A shape that paints itself: composition, opacity, fill and stroke.
class StyleShapeObject : public StyleShape
{
public:
    ~StyleShapeObject() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    bool hasLinks() const override;
    void unlink(const QUuid &id) override;

    Composition composition() const override { return m_composition; }
    void setComposition(Composition composition) override;
    double opacity() const override { return m_opacity; }
    void setOpacity(double opacity) override;
    const StyleShapeFill &fill() const override { return m_fill.value(); }
    void setFill(const StyleShapeFill &fill) override;
    const StyleShapeStroke &stroke() const override { return m_stroke.value(); }
    void setStroke(const StyleShapeStroke &stroke) override;

protected:
    StyleShapeObject(StyleObjectTree *tree, int kind);

private:
    // First, so that it fills the padding at the end of the base class.
    Composition m_composition = Normal;
    double m_opacity = 1.0;
    // Many shapes of a file paint without fill or stroke; copies share them.
    StyleSharedValue<StyleShapeFill> m_fill;
    StyleSharedValue<StyleShapeStroke> m_stroke;
};
