/*
 * A small value pairing a type with two sizes, compared exactly. It stores what it is given, so
 * writing -1 on the automatic side is left to its users.
 */
#pragma once

#include <QMetaType>
#include <QtGlobal>

// Which dimensions of a text are fixed; -1 in a size means it follows the text.
class StyleTextFrame
{
public:
    // AutoWidth fixes the height, AutoHeight the width, Area both: an AutoHeight frame of 200 x -1
    // wraps at 200.
    enum Type : quint8 { AutoWidth = 0, AutoHeight = 1, Area = 2 };

    StyleTextFrame() = default;
    StyleTextFrame(Type type, double width, double height) : m_type(type), m_width(width), m_height(height) {}

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }

    bool operator==(const StyleTextFrame &other) const
    {
        return m_type == other.m_type && m_width == other.m_width && m_height == other.m_height;
    }
    bool operator!=(const StyleTextFrame &other) const { return !(*this == other); }

private:
    Type m_type = Area;
    double m_width = 0.0;
    double m_height = 0.0;
};

Q_DECLARE_METATYPE(StyleTextFrame)
