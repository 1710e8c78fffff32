/*
 * Converts a stroke description into a QPen and tells how far the stroke reaches beyond an
 * outline. A fill that is absent or transparent means no stroke in both cases: toPen gives a pen
 * without a line, and adjustRect leaves the rectangle alone.
 */
#include "design/model/StyleShapeStroke.h"

#include "design/model/IStyleObjectTree.h"

namespace {

Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case StyleShapeStroke::DashLine: return Qt::DashLine;
    case StyleShapeStroke::DotLine: return Qt::DotLine;
    case StyleShapeStroke::DashDotLine: return Qt::DashDotLine;
    case StyleShapeStroke::DashDotDotLine: return Qt::DashDotDotLine;
    // An unknown number falls back to a solid line; caps and joins likewise fall back to square
    // and miter.
    default: return Qt::SolidLine;
    }
}

Qt::PenCapStyle penCap(int cap)
{
    switch (cap) {
    case StyleShapeStroke::FlatCap: return Qt::FlatCap;
    case StyleShapeStroke::RoundCap: return Qt::RoundCap;
    default: return Qt::SquareCap;
    }
}

Qt::PenJoinStyle penJoin(int join)
{
    switch (join) {
    case StyleShapeStroke::BevelJoin: return Qt::BevelJoin;
    case StyleShapeStroke::RoundJoin: return Qt::RoundJoin;
    default: return Qt::MiterJoin;
    }
}

} // namespace

QPen StyleShapeStroke::toPen(const IStyleObjectTree *tree) const
{
    // Without a tree the fill is resolved without a theme.
    return toPen(tree ? tree->theme() : nullptr);
}

QPen StyleShapeStroke::toPen(const StyleObjectTheme *theme) const
{
    // Most strokes paint nothing: no brush is made for them.
    if (m_fill.fillType() == StyleShapeFill::NoFill || m_fill.isTransparent())
        return QPen(Qt::NoPen);
    // Relative gradient points and texture scaling refer to a square of the
    // stroke width.
    const QBrush brush = m_fill.toBrush(QSizeF(m_width, m_width), theme);
    // The fill can still come out without a brush, and a pen built on it would count as a visible
    // stroke elsewhere.
    if (brush.style() == Qt::NoBrush)
        return QPen(Qt::NoPen);
    QPen pen(brush, m_width, penStyle(m_style), penCap(m_cap), penJoin(m_join));
    pen.setMiterLimit(m_miterLimit);
    return pen;
}

void StyleShapeStroke::adjustRect(QRectF &rect) const
{
    if (m_fill.fillType() == StyleShapeFill::NoFill || m_fill.isTransparent())
        return;
    // A width of 4 grows each side by 2 when centred and by 4 when outside; an inside stroke adds
    // nothing.
    double grow = 0.0;
    if (m_alignType == Central)
        grow = m_width / 2.0;
    else if (m_alignType == Outside)
        grow = m_width;
    if (grow != 0.0)
        rect.adjust(-grow, -grow, grow, grow);
}

bool StyleShapeStroke::operator==(const StyleShapeStroke &other) const
{
    return m_style == other.m_style && m_alignType == other.m_alignType && m_cap == other.m_cap
        && m_join == other.m_join && m_fill == other.m_fill && m_width == other.m_width
        && m_miterLimit == other.m_miterLimit;
}
