#pragma once

#include "design/model/StyleShapeFill.h"

#include <QMetaType>

// Value of a theme colour in one theme. A value that is not exclusive shows
// the base theme's value instead.
class StyleThemeColorValue
{
public:
    StyleThemeColorValue() = default;
    StyleThemeColorValue(const StyleShapeFill &fill, bool exclusive) : m_fill(fill), m_exclusive(exclusive) {}

    const StyleShapeFill &fill() const { return m_fill; }
    void setFill(const StyleShapeFill &fill) { m_fill = fill; }
    bool isExclusive() const { return m_exclusive; }
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }

    bool operator==(const StyleThemeColorValue &other) const
    {
        return m_fill == other.m_fill && m_exclusive == other.m_exclusive;
    }
    bool operator!=(const StyleThemeColorValue &other) const { return !(*this == other); }

private:
    StyleShapeFill m_fill;
    bool m_exclusive = false;
};

Q_DECLARE_METATYPE(StyleThemeColorValue)
