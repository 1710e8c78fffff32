#pragma once

#include "design/model/StyleObjectPaintInfo.h"

#include <QBrush>
#include <QMarginsF>
#include <QPainterPath>
#include <QPen>

class IStyleObjectTree;
class StyleShapeCorners;
class StyleShapeStroke;

// Paint info of every drawn shape: besides the geometry it keeps the outline,
// the area the stroke covers, and the brush and pen built from fill and stroke.
class StyleShapePaintInfo : public StyleObjectPaintInfo
{
public:
    StyleShapePaintInfo() = default;
    ~StyleShapePaintInfo() override;

    // Fills the outline with the brush, then the stroke area with the pen's
    // brush; the exposed region is not needed here.
    void paint(QPainter *painter, const QRegion &exposed) override;
    void update(StyleObject *object, int parts) override;

    const QPainterPath &outline() const
    {
        if (m_outlinePending)
            resolveOutline();
        return m_outline;
    }
    const QPainterPath &strokePath() const { return m_strokePath; }
    const QPen &pen() const { return m_pen; }
    const QBrush &brush() const { return m_brush; }

protected:
    // Appearance of a drawn object sized size: brush from the fill, pen from
    // the stroke (the theme resolves links).
    void updateAppearance(StyleObject *object, const QSizeF &size);
    // Builds the outline a path's geometry left pending.
    void resolveOutline() const;

    QPainterPath m_outline;
    // Filled with the pen's brush when painting; strokes are areas, never
    // painted with QPainter::strokePath.
    QPainterPath m_strokePath;
    QPen m_pen;
    QBrush m_brush;
};

// Artboards paint their frame rectangle; the workspace artboard paints nothing.
class StyleArtboardPaintInfo : public StyleShapePaintInfo
{
public:
    StyleArtboardPaintInfo() = default;
    ~StyleArtboardPaintInfo() override;

    void update(StyleObject *object, int parts) override;
};

// The rectangle an object's outline is built on: its local rect, or for a
// proportional rectangle the centred square of its smaller side.
QRectF shapeRect(StyleObject *object);
// The outline of a shape by its kind, in local coordinates.
QPainterPath outlinePath(StyleObject *object, const IStyleObjectTree *tree);
// The area the stroke covers for a shape with that outline and pen.
QPainterPath strokePath(StyleObject *object, const QPainterPath &outline, const QPen &pen);
// A rectangle with its four corner radii, each limited to half the smaller side.
QPainterPath roundedRectPath(const QRectF &rect, const StyleShapeCorners &corners);
// The stroke band of a rounded rectangle whose sides are stroked only where
// their border is positive; alignType 0 centres it on rect, 1 puts it inside,
// 2 outside.
QPainterPath roundedStrokePath(const QRectF &rect, const StyleShapeCorners &corners, const QMarginsF &borders,
                               const QPen &pen, int alignType);
// The stroke band of any outline, moved inside or outside by half the pen
// width according to the stroke's alignment.
QPainterPath alignedStrokePath(const QPainterPath &outline, const StyleShapeStroke &stroke, const QPen &pen);
