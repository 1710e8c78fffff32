#pragma once

#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"

#include <QMetaType>

// Value of a theme font in one theme: the font and the text colour.
class StyleThemeFontValue
{
public:
    StyleThemeFontValue() = default;
    StyleThemeFontValue(const StyleShapeFont &font, const StyleShapeFill &fill) : m_font(font), m_fill(fill) {}

    const StyleShapeFont &font() const { return m_font; }
    void setFont(const StyleShapeFont &font) { m_font = font; }
    const StyleShapeFill &fill() const { return m_fill; }
    void setFill(const StyleShapeFill &fill) { m_fill = fill; }

    // A default value in a theme other than the base one shows the base value.
    bool isDefault() const { return m_font.isDefault() && m_fill.isDefault(); }

    bool operator==(const StyleThemeFontValue &other) const
    {
        return m_font == other.m_font && m_fill == other.m_fill;
    }
    bool operator!=(const StyleThemeFontValue &other) const { return !(*this == other); }

private:
    StyleShapeFont m_font;
    StyleShapeFill m_fill;
};

Q_DECLARE_METATYPE(StyleThemeFontValue)
