/*
 * A plain value of four distances, all zero by default, that converts to Qt margins. Nothing is
 * checked or clamped, so negative distances are stored as given.
 */
#pragma once

#include <QMarginsF>
#include <QMetaType>

// Space a container keeps between its frame and its content.
class StyleShapePaddings
{
public:
    StyleShapePaddings() = default;
    // The order is left, top, right, bottom, the same as in QMarginsF, which lets toMarginsF pass
    // the values straight on.
    StyleShapePaddings(double left, double top, double right, double bottom)
        : m_paddingLeft(left), m_paddingTop(top), m_paddingRight(right), m_paddingBottom(bottom)
    {
    }

    double paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(double padding) { m_paddingLeft = padding; }
    double paddingTop() const { return m_paddingTop; }
    void setPaddingTop(double padding) { m_paddingTop = padding; }
    double paddingRight() const { return m_paddingRight; }
    void setPaddingRight(double padding) { m_paddingRight = padding; }
    double paddingBottom() const { return m_paddingBottom; }
    void setPaddingBottom(double padding) { m_paddingBottom = padding; }

    QMarginsF toMarginsF() const { return QMarginsF(m_paddingLeft, m_paddingTop, m_paddingRight, m_paddingBottom); }

    bool operator==(const StyleShapePaddings &other) const
    {
        // Compares exactly, without tolerance: a padding computed as 0.1 + 0.2 differs from 0.3.
        return m_paddingLeft == other.m_paddingLeft && m_paddingTop == other.m_paddingTop
            && m_paddingRight == other.m_paddingRight && m_paddingBottom == other.m_paddingBottom;
    }
    bool operator!=(const StyleShapePaddings &other) const { return !(*this == other); }

private:
    double m_paddingLeft = 0.0;
    double m_paddingTop = 0.0;
    double m_paddingRight = 0.0;
    double m_paddingBottom = 0.0;
};

// Lets the paddings be stored in a QVariant, which needs the default constructor.
Q_DECLARE_METATYPE(StyleShapePaddings)
