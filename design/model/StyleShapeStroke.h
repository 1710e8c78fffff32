/*
 * Describes a stroke as a plain value: line form, alignment, width and a fill that supplies colour
 * and theme links. Colour and link calls are passed on to that fill, so the stroke keeps no link
 * state of its own. The setters check nothing; numbers are interpreted when a pen or a band is
 * built.
 */
#pragma once

#include "design/model/StyleShapeFill.h"

#include <QMetaType>
#include <QPen>
#include <QRectF>

// Outline of a shape; painted with its own fill, which may link a theme colour.
class StyleShapeStroke
{
public:
    enum Style { SolidLine = 0, DashLine = 1, DotLine = 2, DashDotLine = 3, DashDotDotLine = 4 };
    // Inside and Outside are relative to the outline. Only Central and Outside make adjustRect
    // grow a rectangle.
    enum AlignType { Central = 0, Inside = 1, Outside = 2 };
    enum Cap { FlatCap = 0, SquareCap = 1, RoundCap = 2 };
    enum Join { MiterJoin = 0, BevelJoin = 1, RoundJoin = 2 };

    StyleShapeStroke() = default;

    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    int alignType() const { return m_alignType; }
    void setAlignType(int alignType) { m_alignType = alignType; }
    int cap() const { return m_cap; }
    void setCap(int cap) { m_cap = cap; }
    int join() const { return m_join; }
    void setJoin(int join) { m_join = join; }
    const StyleShapeFill &fill() const { return m_fill; }
    void setFill(const StyleShapeFill &fill) { m_fill = fill; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double miterLimit() const { return m_miterLimit; }
    void setMiterLimit(double limit) { m_miterLimit = limit; }

    void setColor(const QColor &color) { m_fill.setColor(color); }
    void setColorLink(const QUuid &link) { m_fill.setColorLink(link); }
    bool hasLink() const { return m_fill.hasLink(); }
    bool isLinkedTo(const QUuid &id) const { return m_fill.isLinkedTo(id); }
    void unlink(const IStyleObjectTree *tree, const QUuid &id) { m_fill.unlink(tree, id); }
    void unlink(const StyleObjectTheme *theme, const QUuid &id) { m_fill.unlink(theme, id); }
    // A bare nullptr would fit both pointer overloads equally well and be ambiguous, so it has its
    // own.
    void unlink(std::nullptr_t, const QUuid &id) { m_fill.unlink(nullptr, id); }

    // Called without arguments, this overload is chosen and works without a theme.
    QPen toPen(const IStyleObjectTree *tree = nullptr) const;
    QPen toPen(const StyleObjectTheme *theme) const;
    // The cast selects the theme overload; passing nullptr on would call this method again without
    // end.
    QPen toPen(std::nullptr_t) const { return toPen(static_cast<const StyleObjectTheme *>(nullptr)); }
    // Grows rect by the part of the stroke lying outside the outline.
    void adjustRect(QRectF &rect) const;

    bool operator==(const StyleShapeStroke &other) const;
    bool operator!=(const StyleShapeStroke &other) const { return !(*this == other); }

private:
    int m_style = SolidLine;
    int m_alignType = Central;
    int m_cap = SquareCap;
    int m_join = MiterJoin;
    StyleShapeFill m_fill;
    double m_width = 1.0;
    // Set explicitly on each visible pen, in place of Qt's own default of 2.
    double m_miterLimit = 1.0;
};

Q_DECLARE_METATYPE(StyleShapeStroke)
