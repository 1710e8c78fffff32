#pragma once

#include "design/model/IStyleClient.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectContainer.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleSharedValue.h"

#include <QMarginsF>
#include <QSizeF>

class StyleObjectLayout;

// One named state of a component: the shapes drawn in that state, with the
// state's own appearance, corners, borders, paddings, frame and auto layout.
class StyleComponentState : public StyleObjectContainer,
                            public IStyleShapeAppearance,
                            public IStyleRoundedShape,
                            public IStyleFrame,
                            public IStyleClient
{
public:
    explicit StyleComponentState(StyleObjectTree *tree);
    ~StyleComponentState() override;

    // Null here; meta states answer their stored state id.
    virtual const QUuid &stateId() const;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    QRectF calculateRects(QRectF &paintedBounds) override;
    void detach() override;
    // Theme links are answered from the fill and the stroke, as a shape
    // object does, so removing a theme colour unlinks states too.
    bool hasLinks() const override;
    void unlink(const QUuid &id) override;

    // The state its component shows.
    bool isActive() const;

    // IStyleShapeAppearance
    Composition composition() const override { return m_composition; }
    void setComposition(Composition composition) override;
    double opacity() const override { return m_opacity; }
    void setOpacity(double opacity) override;
    const StyleShapeFill &fill() const override { return m_fill.value(); }
    void setFill(const StyleShapeFill &fill) override;
    const StyleShapeStroke &stroke() const override { return m_stroke.value(); }
    void setStroke(const StyleShapeStroke &stroke) override;

    // IStyleRoundedShape
    const StyleShapeCorners &corners() const override { return m_corners.value(); }
    void setCorners(const StyleShapeCorners &corners) override;
    QMarginsF borders() const override { return m_borders.value(); }
    void setBorders(const QMarginsF &borders) override;

    // IStyleFrame. Unlike a shape container's, the frame flag is stored
    // directly and new paddings resize nothing.
    bool isClipping() const override { return m_clipping; }
    void setClipping(bool clipping) override;
    bool isFrame() const override { return m_frame; }
    void setFrame(bool frame) override;
    QSizeF size() const override { return m_frameSize; }
    void setSize(const QSizeF &size) override;
    const StyleShapePaddings &paddings() const override { return m_paddings; }
    void setPaddings(const StyleShapePaddings &paddings) override;
    bool isContentAware() const override;
    void setContentAware(bool contentAware) override;

    // IStyleClient, through the state's own auto layout.
    QRectF clientRect() override;
    void setClientRect(const QRectF &rect, int flags) override;

    // Where the auto layout is kept; the layout support creates it on demand.
    StyleObjectLayout **layoutSlot() { return &m_layout; }

    static StyleComponentState *cast(StyleObject *object);
    static const StyleComponentState *cast(const StyleObject *object);

private:
    template<typename T>
    void changeValue(T &field, const T &value, quint64 mask)
    {
        aboutToChange(mask);
        field = value;
        changed(mask);
    }
    template<typename T>
    void changeValue(StyleSharedValue<T> &field, const T &value, quint64 mask)
    {
        aboutToChange(mask);
        field.setValue(value);
        changed(mask);
    }
    void updateThemeLinks();

    StyleObjectLayout *m_layout = nullptr;
    StyleShapePaddings m_paddings;
    double m_opacity = 1.0;
    // Shared between the copies of a state, as instances copy their master's.
    StyleSharedValue<StyleShapeFill> m_fill;
    StyleSharedValue<StyleShapeStroke> m_stroke;
    StyleSharedValue<StyleShapeCorners> m_corners;
    StyleSharedValue<QMarginsF> m_borders;
    QSizeF m_frameSize{-1.0, -1.0};
    Composition m_composition = Normal;
    bool m_frame = false;
    bool m_clipping = false;
    bool m_contentAware = false;
};
