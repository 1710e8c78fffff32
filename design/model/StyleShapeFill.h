#pragma once

#include "design/model/StyleShapeGradient.h"
#include "design/model/StyleShapeTexture.h"
#include "design/model/StyleSharedValue.h"

#include <QBrush>
#include <QColor>
#include <QMetaType>
#include <QSizeF>
#include <QUuid>

#include <cstddef>

class IStyleObjectTree;
class StyleObjectTheme;

// How a shape's area (or a stroke) is painted. Every part is kept whatever
// the type, so switching types and back loses nothing.
class StyleShapeFill
{
public:
    enum FillType { NoFill = 0, Solid = 1, Gradient = 2, Texture = 3 };

    StyleShapeFill() = default;

    int fillType() const { return m_fillType; }
    void setFillType(int type) { m_fillType = type; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    const QColor &color() const { return m_color; }
    const StyleShapeTexture &texture() const { return m_texture.value(); }
    const StyleShapeGradient &gradient() const { return m_gradient.value(); }
    const QUuid &colorLink() const { return m_colorLink; }

    // Solid, visible fill of the colour normalised to 8-bit RGBA.
    void setColor(const QColor &color);
    void setGradient(const StyleShapeGradient &gradient);
    void setTexture(const StyleShapeTexture &texture);
    void setColorLink(const QUuid &link) { m_colorLink = link; }

    bool isDefault() const;
    bool hasLink() const;
    bool isLinkedTo(const QUuid &id) const;
    // Resolves the colour link (or drops the texture resource) equal to id;
    // a null id matches any colour link.
    void unlink(const IStyleObjectTree *tree, const QUuid &id);
    void unlink(const StyleObjectTheme *theme, const QUuid &id);
    void unlink(std::nullptr_t, const QUuid &id) { unlink(static_cast<const StyleObjectTheme *>(nullptr), id); }

    QBrush toBrush(const QSizeF &size, const IStyleObjectTree *tree = nullptr) const;
    QBrush toBrush(const QSizeF &size, const StyleObjectTheme *theme) const;
    QBrush toBrush(const QSizeF &size, std::nullptr_t) const
    {
        return toBrush(size, static_cast<const StyleObjectTheme *>(nullptr));
    }

    bool operator==(const StyleShapeFill &other) const;
    bool operator!=(const StyleShapeFill &other) const { return !(*this == other); }

private:
    QBrush ownBrush(const QSizeF &size, const StyleObjectTheme *theme) const;

    // Gradients and textures are rare: kept apart, and shared between copies.
    QColor m_color;
    QUuid m_colorLink;
    double m_opacity = 1.0;
    StyleSharedValue<StyleShapeTexture> m_texture;
    StyleSharedValue<StyleShapeGradient> m_gradient;
    int m_fillType = NoFill;
    bool m_transparent = true;
};

Q_DECLARE_METATYPE(StyleShapeFill)
