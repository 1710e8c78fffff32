/*
 * Turns a design object into what a painter needs: an outline, a brush, a pen and the area its
 * stroke covers. An update rebuilds the requested parts in order of dependence, geometry first and
 * the stroke area last, and paint then only fills the finished paths. Outlines are chosen by kind;
 * compounds and masks combine the outlines of their children, whose paint info is updated on the
 * way. A path's outline may stay pending after a geometry update and is then built by the first
 * call of outline(), so code here reads it through that method unless it has just set the member
 * itself.
 */
#include "design/model/StyleShapePaintInfo.h"

#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleObjectTree.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double CurveThreshold = 0.75;
// Extents and borders up to this size count as zero, which keeps rectMapping from dividing by a
// vanishing width or height.
constexpr double Negligible = 1e-12;

// Kinds whose outline is a rounded rectangle and whose stroke follows borders.
bool isRoundedKind(int kind)
{
    switch (kind) {
    case StyleObjectKind::Component:
    case StyleObjectKind::Artboard:
    case StyleObjectKind::Rect:
    case StyleObjectKind::Group:
    case StyleObjectKind::Grid:
        return true;
    default:
        return false;
    }
}

// The outline of a child mapped into its parent's content coordinates, with
// the child's paint info brought fully up to date first.
QPainterPath mappedOutline(StyleObject *child)
{
    // All parts are requested because the outline is read right below; a child without paint info
    // gives an empty path.
    const auto *info = static_cast<const StyleShapePaintInfo *>(child->paintInfo(StyleObjectPaintInfo::AllParts));
    if (!info)
        return QPainterPath();
    return objectTransform(child, true).map(info->outline());
}

// What a child adds to a compound: its own outline, except that a group
// stands for the shapes it draws, not for its frame.
QPainterPath contributedOutline(StyleObject *child)
{
    StyleGroup *group = StyleGroup::cast(child);
    if (!group)
        return mappedOutline(child);
    // Painted the same way as the group's content: paddings move it, a
    // clipping frame cuts it.
    const StyleShapePaddings &paddings = group->paddings();
    QPainterPath content;
    for (StyleObject *member : group->children()) {
        const StyleShape *shape = StyleShape::cast(member);
        if (!shape || !shape->isVisible())
            continue;
        content = content.united(contributedOutline(member));
    }
    // The order matters: paddings first, then the frame, then the group's own transform. With a
    // left padding of 10 and a frame from 0 to 100, a member spanning 95 to 120 moves to 105 to
    // 130 and is cut away whole. The cut uses the plain rectangle, without corner radii.
    content.translate(paddings.paddingLeft(), paddings.paddingTop());
    if (group->isClipping()) {
        QPainterPath frame;
        frame.addRect(group->rect());
        content = content.intersected(frame);
    }
    return objectTransform(group, true).map(content);
}

QPainterPath compoundOutline(StyleCompound *compound)
{
    const QList<StyleObject *> &children = compound->children();
    QPainterPath result;
    bool first = true;
    // Runs from the last child to the first, and the first one accepted is the base for the
    // others. Subtracting children A, B, C in list order therefore gives C minus B minus A.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        StyleObject *child = children.at(i);
        StyleShape *shape = StyleShape::cast(child);
        if (!shape)
            continue;
        // Being hidden excludes a shape only if it also has an alignment; a hidden shape without
        // one still takes part in the operation.
        if (shape->constraint().alignment() != StyleShapeConstraint::AlignNone && !shape->isVisible())
            continue;
        const QPainterPath outline = contributedOutline(child);
        // A flag, not a test for an empty result: a base with an empty outline must remain the
        // base, or Subtract would start from the next child instead.
        if (first) {
            result = outline;
            first = false;
            continue;
        }
        switch (compound->operation()) {
        case StyleCompound::Add:
            result = result.united(outline);
            break;
        case StyleCompound::Subtract:
            result = result.subtracted(outline);
            break;
        case StyleCompound::Intersect:
            result = result.intersected(outline);
            break;
        case StyleCompound::Exclude:
            // Both uses of result on the right still see the old value, so this is the union less
            // the common area.
            result = result.united(outline).subtracted(result.intersected(outline));
            break;
        default:
            break;
        }
    }
    return result;
}

QPainterPath maskOutline(StyleMask *mask)
{
    const QList<StyleObject *> masks = mask->maskChildren();
    QPainterPath result;
    for (qsizetype i = masks.size() - 1; i >= 0; --i) {
        StyleShape *shape = StyleShape::cast(masks.at(i));
        if (!shape || !shape->isVisible())
            continue;
        // Takes mappedOutline directly, so a group counts here by its own outline and not by the
        // shapes inside it, unlike in a compound.
        result = result.united(mappedOutline(shape));
    }
    return result;
}

double limitedRadius(double radius, double limit)
{
    // The inner max keeps the upper bound from dropping below zero for a rectangle of negative
    // size; std::clamp requires ordered bounds.
    return std::clamp(radius, 0.0, std::max(limit, 0.0));
}

// The rounded rectangle walk shared by the outline and the border stroke;
// sides (left, bottom, right, top) are drawn only where drawSide says so.
QPainterPath roundedWalk(const QRectF &r, const StyleShapeCorners &corners, const bool drawSide[4], bool closed)
{
    // No radius may exceed half the smaller side, or neighbouring arcs would overlap: on a 100 by
    // 40 rectangle a radius of 30 becomes 20.
    const double m = std::min(r.width() / 2.0, r.height() / 2.0);
    const double tl = limitedRadius(corners.radiusTopLeft(), m);
    const double tr = limitedRadius(corners.radiusTopRight(), m);
    const double bl = limitedRadius(corners.radiusBottomLeft(), m);
    const double br = limitedRadius(corners.radiusBottomRight(), m);
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();

    QPainterPath path;
    // A side that is not drawn is skipped with moveTo, which starts a new subpath and so leaves a
    // gap in the band. The corner arcs are drawn whatever sides are missing.
    const auto side = [&path](bool draw, const QPointF &to) {
        if (draw)
            path.lineTo(to);
        else
            path.moveTo(to);
    };
    // Runs counter-clockwise from the right end of the top-left arc: left side, bottom, right
    // side, top. Each arc starts exactly where the previous step ended, so arcTo adds no
    // connecting line of its own.
    path.moveTo(x + tl, y);
    if (tl > 0.0)
        path.arcTo(QRectF(x, y, 2 * tl, 2 * tl), 90.0, 90.0);
    side(drawSide[0], QPointF(x, y + h - bl));
    if (bl > 0.0)
        path.arcTo(QRectF(x, y + h - 2 * bl, 2 * bl, 2 * bl), 180.0, 90.0);
    side(drawSide[1], QPointF(x + w - br, y + h));
    if (br > 0.0)
        path.arcTo(QRectF(x + w - 2 * br, y + h - 2 * br, 2 * br, 2 * br), 270.0, 90.0);
    side(drawSide[2], QPointF(x + w, y + tr));
    if (tr > 0.0)
        path.arcTo(QRectF(x + w - 2 * tr, y, 2 * tr, 2 * tr), 0.0, 90.0);
    side(drawSide[3], QPointF(x + tl, y));
    // A band all the way round must not end in two caps at its start point.
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath strokeOf(const QPainterPath &path, const QPen &pen)
{
    // The stroker takes width, dashes, caps, joins and miter limit from the pen; the pen's brush
    // is applied later, when paint fills the band.
    QPainterPathStroker stroker(pen);
    stroker.setCurveThreshold(CurveThreshold);
    return stroker.createStroke(path);
}

// Maps from onto to, an axis of no extent keeping its scale and its centre.
QTransform rectMapping(const QRectF &from, const QRectF &to)
{
    double sx = 1.0;
    double sy = 1.0;
    double dx = to.center().x() - from.center().x();
    double dy = to.center().y() - from.center().y();
    // For x from 10 to 110 mapped onto 15 to 105, sx is 0.9 and dx is 15 - 9 = 6, so 10 lands on
    // 15 and 110 on 105.
    if (std::fabs(from.width()) > Negligible) {
        sx = to.width() / from.width();
        dx = to.x() - from.x() * sx;
    }
    if (std::fabs(from.height()) > Negligible) {
        sy = to.height() / from.height();
        dy = to.y() - from.y() * sy;
    }
    return QTransform(sx, 0.0, 0.0, sy, dx, dy);
}

} // namespace

StyleShapePaintInfo::~StyleShapePaintInfo() = default;

void StyleShapePaintInfo::paint(QPainter *painter, const QRegion &)
{
    // The brush is tested before outline() is called, so a pending outline is not built just to be
    // filled with nothing. The fill comes before the stroke, which thus lies on top.
    if (m_brush.style() != Qt::NoBrush) {
        if (m_brush.style() == Qt::TexturePattern) {
            painter->save();
            // A container's painted bounds may still wait to be worked out.
            painter->setClipRect(paintedBounds(), Qt::IntersectClip);
            // Anchors the texture to the shape's painted bounds, so it moves along with the shape.
            // The surrounding save and restore keep origin and clip from reaching whatever is
            // painted next.
            painter->setBrushOrigin(paintedBounds().topLeft());
            painter->fillPath(outline(), m_brush);
            painter->restore();
        } else {
            painter->fillPath(outline(), m_brush);
        }
    }
    if (m_pen.style() != Qt::NoPen && !m_strokePath.isEmpty())
        painter->fillPath(m_strokePath, m_pen.brush());
}

void StyleShapePaintInfo::updateAppearance(StyleObject *object, const QSizeF &size)
{
    const IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
    const IStyleObjectTree *tree = object->tree();
    // With neither brush nor pen, paint draws nothing for an object that has no appearance.
    if (!appearance) {
        m_brush = QBrush(Qt::NoBrush);
        m_pen = QPen(Qt::NoPen);
        return;
    }
    m_brush = appearance->fill().toBrush(size, tree);
    m_pen = appearance->stroke().toPen(tree);
}

void StyleShapePaintInfo::resolveOutline() const
{
    // Once the flag is cleared, later reads return the stored outline without coming here again.
    m_outlinePending = false;
    if (const StylePath *path = StylePath::cast(m_paintedBy))
        const_cast<StyleShapePaintInfo *>(this)->m_outline = path->takePaintedOutline();
}

void StyleShapePaintInfo::update(StyleObject *object, int parts)
{
    // A valid outline left pending is built before the geometry forgets
    // where it comes from.
    if (m_outlinePending && (parts & Geometry) && (m_validParts & Paths))
        resolveOutline();
    // Geometry comes first, since the brush is sized by m_rect. The outline and the pen follow,
    // and the stroke area is last because it needs both.
    if (parts & Geometry)
        updateGeometry(object);
    // An object that is not a shape keeps its geometry but drops all it could paint, including an
    // outline still pending.
    if (!object->isShape()) {
        m_strokePath = QPainterPath();
        m_outline = QPainterPath();
        m_outlinePending = false;
        m_pen = QPen(Qt::NoPen);
        m_brush = QBrush(Qt::NoBrush);
        return;
    }
    if (parts & Paths) {
        m_outline = outlinePath(object, object->tree());
        m_outlinePending = false;
    }

    const int kind = object->kind();
    // These kinds take their rectangle from the outline itself, replacing what updateGeometry set.
    if ((parts & Geometry)
        && (kind == StyleObjectKind::Path || kind == StyleObjectKind::Polygon || kind == StyleObjectKind::Compound)) {
        // Missing means neither requested in this call nor valid from an earlier one. A first
        // update of a path with Geometry alone gets its bounds and leaves the outline pending,
        // while a polygon or compound builds it at once. A path whose appearance is already valid
        // builds it too, because its stroke area has to follow.
        const bool outlineMissing = !(parts & Paths) && !(m_validParts & Paths);
        if (outlineMissing && kind == StyleObjectKind::Path && !(m_validParts & Appearance)) {
            // Placing measures a path far more often than anything draws it:
            // its outline, valid from now on, is built when first read, from
            // the elements measured now.
            const StylePath *path = StylePath::cast(object);
            path->holdPaintedElements();
            m_paintedBy = object;
            m_outlinePending = true;
            m_validParts |= Paths;
            m_rect = path->outlineBounds();
        } else {
            if (outlineMissing) {
                m_outline = outlinePath(object, object->tree());
                m_outlinePending = false;
                // The caller did not ask for this part, so it is recorded here; otherwise the next
                // geometry update would build the outline again.
                m_validParts |= Paths;
                // The stroke follows the new outline too when the pen is current.
                if ((m_validParts & Appearance) && !(parts & Appearance))
                    m_strokePath = ::strokePath(object, m_outline, m_pen);
            }
            m_rect = outline().boundingRect();
        }
        // Starts from the bare rectangle and grows by the stroke's outer part: 100 by 50 with a
        // visible centred stroke of 4 becomes 104 by 54.
        m_paintedBounds = m_rect;
        if (const IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object))
            appearance->stroke().adjustRect(m_paintedBounds);
    }

    if (parts & Appearance) {
        // The brush is sized by the geometry: make sure it is current.
        if (!(parts & Geometry) && !(m_validParts & Geometry)) {
            // The qualified name keeps the call in this class even for a derived object, and it
            // cannot recurse further because Appearance is not among the parts.
            StyleShapePaintInfo::update(object, Geometry);
            m_validParts |= Geometry;
        }
        updateAppearance(object, m_rect.size());
    }
    // The leading colons are needed because the member strokePath() hides the free function.
    // Calling outline() here builds a pending outline, even when the pen turns out to paint
    // nothing.
    if (parts & (Appearance | Paths))
        m_strokePath = ::strokePath(object, outline(), m_pen);
}

StyleArtboardPaintInfo::~StyleArtboardPaintInfo() = default;

void StyleArtboardPaintInfo::update(StyleObject *object, int parts)
{
    if (parts & Geometry)
        updateGeometry(object);
    const StyleArtboard *artboard = StyleArtboard::cast(object);
    // A workspace ends with its geometry alone. On a new paint info the brush is then still empty
    // and so is the stroke area, which is why paint draws nothing although a default QPen is
    // solid.
    if (!artboard || artboard->isWorkspace())
        return;
    // The frame starts at the local origin and takes its size from the artboard, so the brush does
    // not depend on m_rect being current.
    const QRectF frameRect(0.0, 0.0, artboard->frameWidth(), artboard->frameHeight());
    if (parts & Appearance)
        updateAppearance(object, frameRect.size());
    if (parts & Paths) {
        m_outline = QPainterPath();
        m_outline.addRect(frameRect);
        m_outlinePending = false;
    }
    // A new pen (a theme colour that now paints, say) needs its band too.
    if (parts & (Paths | Appearance))
        m_strokePath = ::strokePath(object, m_outline, m_pen);
}

QRectF shapeRect(StyleObject *object)
{
    const QRectF &local = object->rect();
    const StyleRect *rect = StyleRect::cast(object);
    if (!rect || !rect->isProportional())
        return local;
    // A rectangle of 100 by 40 at the origin gives a side of 40 around the centre (50, 20), that
    // is x from 30 to 70 and y from 0 to 40.
    const double side = std::min(local.width(), local.height());
    return QRectF(local.center().x() - side / 2.0, local.center().y() - side / 2.0, side, side);
}

QPainterPath outlinePath(StyleObject *object, const IStyleObjectTree *)
{
    QPainterPath path;
    switch (object->kind()) {
    case StyleObjectKind::Component:
    case StyleObjectKind::Artboard:
    case StyleObjectKind::Rect:
    case StyleObjectKind::Group:
    case StyleObjectKind::Grid:
        if (const IStyleRoundedShape *rounded = IStyleRoundedShape::cast(object))
            return roundedRectPath(shapeRect(object), rounded->corners());
        path.addRect(shapeRect(object));
        return path;
    case StyleObjectKind::Line: {
        // An open path of two points encloses no area, so a line shows only through its stroke.
        const StyleLine *line = StyleLine::cast(object);
        path.moveTo(line->p1());
        path.lineTo(line->p2());
        return path;
    }
    case StyleObjectKind::Ellipse: {
        const StyleEllipse *ellipse = StyleEllipse::cast(object);
        // The radius is a point holding one radius per axis. Centre (50, 50) with radii 40 and 20
        // gives a box at (10, 30) of 80 by 40; a proportional ellipse shrinks it to 40 by 40 at
        // (30, 30).
        QRectF r(ellipse->center() - ellipse->radius(), QSizeF(2 * ellipse->radius().x(), 2 * ellipse->radius().y()));
        if (ellipse->isProportional()) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2.0, r.center().y() - side / 2.0, side, side);
        }
        path.addEllipse(r);
        return path;
    }
    case StyleObjectKind::Polygon: {
        const QPolygonF polygon = StylePolygon::cast(object)->polygon();
        // An empty polygon has no first point to read and yields an empty path.
        if (!polygon.isEmpty()) {
            path.moveTo(polygon.first());
            for (qsizetype i = 1; i < polygon.size(); ++i)
                path.lineTo(polygon.at(i));
        }
        path.setFillRule(Qt::OddEvenFill);
        return path;
    }
    case StyleObjectKind::Path:
        return StylePath::cast(object)->toPainterPath();
    case StyleObjectKind::Compound:
        return compoundOutline(StyleCompound::cast(object));
    case StyleObjectKind::Mask:
        return maskOutline(StyleMask::cast(object));
    default:
        return path;
    }
}

QPainterPath strokePath(StyleObject *object, const QPainterPath &outline, const QPen &pen)
{
    const IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
    // A pen that paints nothing covers nothing; its band would never be drawn.
    if (!appearance || pen.style() == Qt::NoPen)
        return QPainterPath();
    const StyleShapeStroke &stroke = appearance->stroke();
    // Rounded kinds build their band from the rectangle and corners, not from the outline passed
    // in, because single sides can be left out.
    if (isRoundedKind(object->kind())) {
        const IStyleRoundedShape *rounded = IStyleRoundedShape::cast(object);
        if (!rounded)
            return alignedStrokePath(outline, stroke, pen);
        QMarginsF borders = rounded->borders();
        if (std::fabs(borders.left()) <= Negligible && std::fabs(borders.top()) <= Negligible
            && std::fabs(borders.right()) <= Negligible && std::fabs(borders.bottom()) <= Negligible) {
            // Without any border of its own the shape is stroked on all four sides. Otherwise
            // borders only select sides: with just the bottom one set, only that side is drawn,
            // and its thickness still comes from the pen.
            const double width = stroke.width();
            borders = QMarginsF(width, width, width, width);
        }
        return roundedStrokePath(shapeRect(object), rounded->corners(), borders, pen, stroke.alignType());
    }
    return alignedStrokePath(outline, stroke, pen);
}

QPainterPath roundedRectPath(const QRectF &rect, const StyleShapeCorners &corners)
{
    if (corners.radiusTopLeft() == 0.0 && corners.radiusTopRight() == 0.0 && corners.radiusBottomLeft() == 0.0
        && corners.radiusBottomRight() == 0.0) {
        QPainterPath path;
        path.addRect(rect);
        return path;
    }
    static const bool allSides[4] = {true, true, true, true};
    return roundedWalk(rect, corners, allSides, false);
}

QPainterPath roundedStrokePath(const QRectF &rect, const StyleShapeCorners &corners, const QMarginsF &borders,
                               const QPen &pen, int alignType)
{
    // A band is centred on its path, so moving the path by half the pen width puts one edge on the
    // rectangle. With a pen of 4 inside 100 by 50, the path runs on 96 by 46 at (2, 2). The radii
    // are not adjusted to the moved rectangle.
    const double h = pen.widthF() / 2.0;
    QRectF r = rect;
    if (alignType == StyleShapeStroke::Inside)
        r.adjust(h, h, -h, -h);
    else if (alignType == StyleShapeStroke::Outside)
        r.adjust(-h, -h, h, h);
    // The order left, bottom, right, top is the one roundedWalk expects and differs from that of
    // QMarginsF.
    const bool sides[4] = {borders.left() > 0.0, borders.bottom() > 0.0, borders.right() > 0.0, borders.top() > 0.0};
    return strokeOf(roundedWalk(r, corners, sides, sides[0] && sides[1] && sides[2] && sides[3]), pen);
}

QPainterPath alignedStrokePath(const QPainterPath &outline, const StyleShapeStroke &stroke, const QPen &pen)
{
    if (outline.isEmpty() || stroke.fill().fillType() == StyleShapeFill::NoFill || stroke.fill().isTransparent())
        return QPainterPath();
    const int align = stroke.alignType();
    if (align != StyleShapeStroke::Inside && align != StyleShapeStroke::Outside)
        return strokeOf(outline, pen);
    const QRectF b = outline.boundingRect();
    const double h = pen.widthF() / 2.0;
    // The outline is scaled as a whole to the larger or smaller box, which gives an exact offset
    // for a rectangle; other forms are only fitted to that box.
    QRectF t = align == StyleShapeStroke::Outside ? b.adjusted(-h, -h, h, h) : b.adjusted(h, h, -h, -h);
    // A pen wider than the shape would turn the size negative and mirror the outline: 6 wide with
    // an inside pen of 10 gives -4, which becomes 0.001.
    t.setSize(t.size().expandedTo(QSizeF(0.001, 0.001)));
    return strokeOf(rectMapping(b, t).map(outline), pen);
}
