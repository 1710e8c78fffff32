/*
 * Holds four margins as plain doubles, zero by default, and converts them to Qt's QMarginsF.
 * Negative values are stored unchanged, and the layout that applies them is not involved here.
 */
#pragma once

#include <QMarginsF>
#include <QMetaType>

// Space a shape keeps around itself in its parent's auto layout.
class StyleShapeMargins
{
public:
    StyleShapeMargins() = default;
    // Same order as QMarginsF: left, top, right, bottom. All four are doubles, so swapped
    // arguments compile without complaint.
    StyleShapeMargins(double left, double top, double right, double bottom)
        : m_marginLeft(left), m_marginTop(top), m_marginRight(right), m_marginBottom(bottom)
    {
    }

    double marginLeft() const { return m_marginLeft; }
    void setMarginLeft(double margin) { m_marginLeft = margin; }
    double marginTop() const { return m_marginTop; }
    void setMarginTop(double margin) { m_marginTop = margin; }
    double marginRight() const { return m_marginRight; }
    void setMarginRight(double margin) { m_marginRight = margin; }
    double marginBottom() const { return m_marginBottom; }
    void setMarginBottom(double margin) { m_marginBottom = margin; }

    QMarginsF toMarginsF() const { return QMarginsF(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom); }

    // Exact on every side, unlike QMarginsF, whose own equality is fuzzy; comparing the toMarginsF
    // results instead could call slightly different margins equal.
    bool operator==(const StyleShapeMargins &other) const
    {
        return m_marginLeft == other.m_marginLeft && m_marginTop == other.m_marginTop
            && m_marginRight == other.m_marginRight && m_marginBottom == other.m_marginBottom;
    }
    bool operator!=(const StyleShapeMargins &other) const { return !(*this == other); }

private:
    double m_marginLeft = 0.0;
    double m_marginTop = 0.0;
    double m_marginRight = 0.0;
    double m_marginBottom = 0.0;
};

Q_DECLARE_METATYPE(StyleShapeMargins)
