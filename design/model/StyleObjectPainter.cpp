#include "design/model/StyleObjectPainter.h"

#include "design/model/IStyleFrame.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleContainerSummary.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectContainer.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StylePaintWalk.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapePaintInfo.h"
#include "design/model/StyleShapeStroke.h"

#include <QGradient>
#include <QPainterPath>
#include <QRegion>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

// The child list of any container kind; null for objects without children.
const QList<StyleObject *> *childList(StyleObject *object)
{
    switch (object ? object->kind() : 0) {
    case StyleObjectKind::Root:
    case StyleObjectKind::Components:
    case StyleObjectKind::Artboards:
    case StyleObjectKind::ComponentState:
        return &static_cast<StyleObjectContainer *>(object)->children();
    case StyleObjectKind::Link:
    case StyleObjectKind::Artboard:
    case StyleObjectKind::Group:
    case StyleObjectKind::Compound:
    case StyleObjectKind::Grid:
    case StyleObjectKind::Mask:
        return &static_cast<StyleShapeContainer *>(object)->children();
    default:
        return nullptr;
    }
}

// Links are shape containers by class although their kind is below the
// shape kinds; both answer visibility the same way.
StyleShape *paintedShape(StyleObject *object)
{
    if (!object)
        return nullptr;
    if (object->kind() == StyleObjectKind::Link)
        return static_cast<StyleShape *>(static_cast<StyleShapeContainer *>(object));
    return StyleShape::cast(object);
}

// The full transform of a child to its parent. Links carry a position and a
// rotation like every shape although their kind is below the shape kinds.
QTransform childTransform(StyleObject *child)
{
    if (child->kind() != StyleObjectKind::Link)
        return objectTransform(child, true);
    const StyleShape *shape = paintedShape(child);
    QTransform transform = QTransform::fromTranslate(shape->x(), shape->y());
    if (shape->rotation() != 0.0) {
        const QPointF origin = shape->origin();
        transform.translate(origin.x(), origin.y());
        transform.rotate(shape->rotation());
        transform.translate(-origin.x(), -origin.y());
    }
    return transform;
}

int roundedToInt(double value)
{
    constexpr double low = double(std::numeric_limits<int>::min());
    constexpr double high = double(std::numeric_limits<int>::max());
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::round(value), low, high));
}

int truncatedToInt(double value)
{
    constexpr double low = double(std::numeric_limits<int>::min());
    constexpr double high = double(std::numeric_limits<int>::max());
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::trunc(value), low, high));
}

// Index range [first, last] of cells of extent size repeated every step from
// start that can meet the span [from, to); empty when first > last.
void cellRange(double start, double size, double step, int count, double from, double to, int &first, int &last)
{
    const double lo = std::floor((from - start - size) / step);
    const double hi = std::floor((to - start) / step);
    first = int(std::clamp(lo, 0.0, double(count)));
    last = int(std::clamp(hi, -1.0, double(count - 1)));
}

// A region carried into a child's coordinates. QRegion's own mapping rounds
// fractional offsets to whole pixels, which can drop a child whose
// antialiased edge lies in the exposed strip and leave a seam on screen; each
// rectangle is mapped exactly and widened to the pixels it touches instead.
QRegion mapRegionOutward(const QRegion &region, const QTransform &transform)
{
    if (region.rectCount() == 1)
        return QRegion(transform.mapRect(QRectF(region.boundingRect())).toAlignedRect());
    QRegion mapped;
    for (const QRect &rect : region)
        mapped += transform.mapRect(QRectF(rect)).toAlignedRect();
    return mapped;
}

// The colour a brush leaves on average; false for a texture, whose average
// would need its image.
bool averageColor(const QBrush &brush, QColor *color)
{
    switch (brush.style()) {
    case Qt::NoBrush:
        *color = Qt::transparent;
        return true;
    case Qt::TexturePattern:
        return false;
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern:
    case Qt::ConicalGradientPattern: {
        const QGradientStops stops = brush.gradient() ? brush.gradient()->stops() : QGradientStops();
        if (stops.isEmpty())
            return false;
        double r = 0, g = 0, b = 0, a = 0;
        for (const QGradientStop &stop : stops) {
            const double alpha = stop.second.alphaF();
            r += stop.second.redF() * alpha;
            g += stop.second.greenF() * alpha;
            b += stop.second.blueF() * alpha;
            a += alpha;
        }
        const double n = double(stops.size());
        *color = a > 0 ? QColor::fromRgbF(float(r / a), float(g / a), float(b / a), float(a / n))
                       : QColor(Qt::transparent);
        return true;
    }
    default:
        *color = brush.color();
        return true;
    }
}

// The area and edge length a rectangle with those corners leaves under a
// pixel, where the painter flattens each corner to two chords; each radius
// is held to half the smaller side, as the outline holds it.
double roundedRectArea(const QRectF &rect, const StyleShapeCorners &corners, double *length)
{
    const double w = std::abs(rect.width());
    const double h = std::abs(rect.height());
    const double limit = std::min(w, h) / 2;
    double area = w * h;
    *length = 2 * (w + h);
    for (double r : {corners.radiusTopLeft(), corners.radiusTopRight(), corners.radiusBottomLeft(),
                     corners.radiusBottomRight()}) {
        r = std::clamp(r, 0.0, limit);
        area -= r * r * (1.0 - std::numbers::sqrt2 / 2.0);
        *length -= r * (2.0 - 2.0 * std::sqrt(2.0 - std::numbers::sqrt2));
    }
    return area;
}

// Of a text's box, the share its glyphs cover, about.
constexpr double TextInk = 0.18;

} // namespace

// Premultiplied colour spread evenly over an area; what stands over it is
// mixed in by its share of that area, as independent coverage composes.
struct StyleObjectPainter::Ink
{
    double r = 0, g = 0, b = 0, a = 0;

    void over(const QColor &color, double share)
    {
        const double alpha = std::clamp(color.alphaF() * share, 0.0, 1.0);
        if (!(alpha > 0.0))
            return;
        r = color.redF() * alpha + r * (1 - alpha);
        g = color.greenF() * alpha + g * (1 - alpha);
        b = color.blueF() * alpha + b * (1 - alpha);
        a = alpha + a * (1 - alpha);
    }
    // Ink beside what there is, covering none of it.
    void beside(const QColor &color, double share)
    {
        const double alpha = std::clamp(color.alphaF() * share, 0.0, 1.0 - a);
        if (!(alpha > 0.0))
            return;
        r += color.redF() * alpha;
        g += color.greenF() * alpha;
        b += color.blueF() * alpha;
        a += alpha;
    }
    void over(const Ink &top, double opacity)
    {
        const double o = std::clamp(opacity, 0.0, 1.0);
        r = top.r * o + r * (1 - top.a * o);
        g = top.g * o + g * (1 - top.a * o);
        b = top.b * o + b * (1 - top.a * o);
        a = top.a * o + a * (1 - top.a * o);
    }
    QColor color() const
    {
        if (!(a > 0.0))
            return QColor(Qt::transparent);
        const double alpha = std::min(a, 1.0);
        return QColor::fromRgbF(float(std::clamp(r / a, 0.0, 1.0)), float(std::clamp(g / a, 0.0, 1.0)),
                                float(std::clamp(b / a, 0.0, 1.0)), float(alpha));
    }
};

StyleObjectPainter::StyleObjectPainter(StyleObjectTree *tree) : m_tree(tree) {}

StyleObjectPainter::~StyleObjectPainter() = default;

bool StyleObjectPainter::compositionMode(int composition, QPainter::CompositionMode *mode)
{
    QPainter::CompositionMode result = QPainter::CompositionMode_SourceOver;
    switch (composition) {
    case IStyleShapeAppearance::Normal: return false;
    case IStyleShapeAppearance::PassThrough: result = QPainter::CompositionMode_SourceOver; break;
    case IStyleShapeAppearance::Plus: result = QPainter::CompositionMode_Plus; break;
    case IStyleShapeAppearance::Multiply: result = QPainter::CompositionMode_Multiply; break;
    case IStyleShapeAppearance::Screen: result = QPainter::CompositionMode_Screen; break;
    case IStyleShapeAppearance::Overlay: result = QPainter::CompositionMode_Overlay; break;
    case IStyleShapeAppearance::Darken: result = QPainter::CompositionMode_Darken; break;
    case IStyleShapeAppearance::Lighten: result = QPainter::CompositionMode_Lighten; break;
    case IStyleShapeAppearance::ColorDodge: result = QPainter::CompositionMode_ColorDodge; break;
    case IStyleShapeAppearance::ColorBurn: result = QPainter::CompositionMode_ColorBurn; break;
    case IStyleShapeAppearance::HardLight: result = QPainter::CompositionMode_HardLight; break;
    case IStyleShapeAppearance::SoftLight: result = QPainter::CompositionMode_SoftLight; break;
    case IStyleShapeAppearance::Difference: result = QPainter::CompositionMode_Difference; break;
    case IStyleShapeAppearance::Exclusion: result = QPainter::CompositionMode_Exclusion; break;
    // The painter has no hue, saturation, colour or luminosity blending.
    case IStyleShapeAppearance::Hue:
    case IStyleShapeAppearance::Saturation:
    case IStyleShapeAppearance::Color:
    case IStyleShapeAppearance::Luminosity: result = QPainter::CompositionMode_Plus; break;
    default: result = QPainter::CompositionMode_SourceOver; break;
    }
    if (mode)
        *mode = result;
    return true;
}

void StyleObjectPainter::paint(QPainter *painter, StyleObject *object, const QRegion &exposed)
{
    if (!object)
        return;
    object->paintInfo(StyleObject::AllParts);
    const int kind = object->kind();
    if (object->isShape() || kind == StyleObjectKind::Link) {
        paintObject(painter, object, exposed);
    } else if (kind == StyleObjectKind::Root) {
        if (m_tree) {
            if (const QList<StyleObject *> *boards = childList(m_tree->object(m_tree->artboards())))
                paintChildren(painter, *boards, exposed);
        }
    } else if (kind == StyleObjectKind::Artboards) {
        paintChildren(painter, *childList(object), exposed);
    }
}

void StyleObjectPainter::paintWalk(QPainter *painter, StyleObject *object, const QRegion &exposed,
                                   StylePaintWalk *walk)
{
    if (!walk) {
        paint(painter, object, exposed);
        return;
    }
    walk->m_resume = std::exchange(walk->m_stop, {});
    walk->m_path.clear();
    walk->m_drawn = 0;
    // The object itself was drawn by the walk that stopped inside it.
    walk->m_entering = !walk->m_resume.isEmpty();
    StylePaintWalk *outer = std::exchange(m_walk, walk);
    paint(painter, object, exposed);
    m_walk = outer;
    walk->m_resume.clear();
    walk->m_entering = false;
}

void StyleObjectPainter::paintChildren(QPainter *painter, const QList<StyleObject *> &children,
                                       const QRegion &exposed)
{
    // Children are first tested against the region's bounding rect, which
    // rejects most of them without any region arithmetic.
    const QRect exposedBounds = exposed.boundingRect();
    const bool exposedIsRect = exposed.rectCount() == 1;
    double deviceScale = 0.0;
    if (m_detailLimit > 0.0) {
        const QTransform &device = painter->deviceTransform();
        deviceScale = std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
    }
    StylePaintWalk *walk = m_walk;
    qsizetype from = children.size() - 1;
    // A walk that goes on starts at the child it stopped before or inside.
    const qsizetype depth = walk ? walk->m_path.size() : 0;
    bool resumed = walk && depth < walk->m_resume.size();
    if (walk) {
        walk->m_entering = false;
        if (resumed)
            from = std::min(from, walk->m_resume.at(depth));
    }
    for (qsizetype i = from; i >= 0; --i) {
        // The child the walk goes on at: the one it stopped before is drawn
        // anew, the one it stopped inside is entered without its own fill.
        bool entering = false;
        if (resumed) {
            resumed = false;
            if (i == from && depth + 1 < walk->m_resume.size())
                entering = true;
            else
                walk->m_resume.clear();
        }
        // Whatever the entered child did not go on with is void.
        if (walk && i < from && !walk->m_resume.isEmpty())
            walk->m_resume.clear();
        // Passing by costs little, but a container may hold a great many
        // children out of sight.
        if (walk && !entering && (++walk->m_passed & 255) == 0 && walk->isDue()) {
            walk->m_stop = walk->m_path;
            walk->m_stop.append(i);
            return;
        }
        StyleObject *child = children.at(i);
        if (!child || child->kind() == StyleObjectKind::Components)
            continue;
        if (m_tree)
            child = m_tree->object(StyleObjectRef(child));
        if (!child)
            continue;
        if (const StyleShape *shape = StyleShape::cast(child)) {
            if (!shape->isVisible())
                continue;
        }
        const QRectF bounds = child->boundingRect().united(child->rect());
        const QTransform t = childTransform(child);
        const QRect mapped = t.mapRect(bounds).toAlignedRect();
        if (!mapped.intersects(exposedBounds))
            continue;
        if (walk && !entering) {
            if (walk->isDue()) {
                walk->m_stop = walk->m_path;
                walk->m_stop.append(i);
                return;
            }
            ++walk->m_drawn;
        }
        // A child entered again was walked into, not drawn as a whole.
        if (deviceScale > 0.0 && !entering) {
            const QRectF area = t.mapRect(bounds);
            if (area.width() * deviceScale < m_detailLimit && area.height() * deviceScale < m_detailLimit
                && paintInk(painter, child, t, area))
                continue;
            if (area.width() * deviceScale <= m_summaryLimit && area.height() * deviceScale <= m_summaryLimit
                && paintSummary(painter, child, t, deviceScale))
                continue;
        }
        QRegion region = exposedIsRect ? QRegion(mapped.intersected(exposedBounds)) : exposed.intersected(mapped);
        if (region.isEmpty())
            continue;
        if (t.isInvertible())
            region = mapRegionOutward(region, t.inverted());
        else
            region.translate(-truncatedToInt(t.dx()), -truncatedToInt(t.dy()));
        if (region.isEmpty())
            continue;
        painter->save();
        painter->setTransform(t, true);
        if (walk) {
            walk->m_path.append(i);
            walk->m_entering = entering;
        }
        paint(painter, child, region);
        painter->restore();
        if (walk) {
            walk->m_path.removeLast();
            walk->m_entering = false;
            if (walk->isStopped())
                return;
        }
    }
}

void StyleObjectPainter::paintContainerContent(QPainter *painter, StyleObject *object,
                                               const QList<StyleObject *> &children, QRegion exposed)
{
    const IStyleFrame *frame = IStyleFrame::cast(object);
    const bool clipping = frame && frame->isClipping();
    if (clipping) {
        // The clip is the container's own rect, before the paddings move the content.
        painter->save();
        painter->setClipRect(object->rect(), Qt::IntersectClip);
    }
    if (frame) {
        const StyleShapePaddings &paddings = frame->paddings();
        if (paddings.paddingLeft() != 0.0 || paddings.paddingTop() != 0.0 || paddings.paddingRight() != 0.0
            || paddings.paddingBottom() != 0.0) {
            painter->translate(paddings.paddingLeft(), paddings.paddingTop());
            exposed = mapRegionOutward(exposed,
                                       QTransform::fromTranslate(-paddings.paddingLeft(), -paddings.paddingTop()));
        }
    }
    paintChildren(painter, children, exposed);
    if (clipping)
        painter->restore();
}

void StyleObjectPainter::paintGridCells(QPainter *painter, StyleObject *object, const QRegion &exposed)
{
    StyleGrid *grid = StyleGrid::cast(object);
    const int columns = grid->columns();
    const int rows = grid->rows();
    const QRectF cell = grid->cellRect();
    const double stepX = cell.width() + grid->gridPaddingX();
    const double stepY = cell.height() + grid->gridPaddingY();
    if (columns <= 0 || rows <= 0 || exposed.isEmpty() || !(stepX > 0.0) || !(stepY > 0.0))
        return;

    // Only the cells meeting the exposed area are walked, and never more
    // than a bounded number of them, whatever the counts and cell size.
    const QRect area = exposed.boundingRect();
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;
    cellRange(cell.x(), cell.width(), stepX, columns, area.left(), area.left() + area.width(), firstColumn,
              lastColumn);
    cellRange(cell.y(), cell.height(), stepY, rows, area.top(), area.top() + area.height(), firstRow, lastRow);

    const QList<StyleObject *> &children = grid->children();
    int painted = 0;
    // A walk does not stop among the cells (it would have to find the cell
    // again): they are drawn as one object.
    StylePaintWalk *walk = std::exchange(m_walk, nullptr);
    const auto restoreWalk = qScopeGuard([this, walk] { m_walk = walk; });
    for (int i = firstRow; i <= lastRow; ++i) {
        for (int j = firstColumn; j <= lastColumn; ++j) {
            if (painted >= MaximumPaintedCells)
                return;
            const QPointF offset(j * stepX, i * stepY);
            QRegion region = exposed.intersected(cell.translated(offset).toAlignedRect());
            if (region.isEmpty())
                continue;
            ++painted;
            region.translate(-roundedToInt(offset.x()), -roundedToInt(offset.y()));
            painter->save();
            painter->translate(offset);
            paintChildren(painter, children, region);
            painter->restore();
        }
    }
}

void StyleObjectPainter::paintObject(QPainter *painter, StyleObject *object, const QRegion &exposed)
{
    StyleShape *shape = paintedShape(object);
    if (!shape)
        return;
    if (const IStyleShapeAppearance *appearance = shape) {
        painter->setOpacity(painter->opacity() * appearance->opacity());
        QPainter::CompositionMode mode;
        if (compositionMode(appearance->composition(), &mode))
            painter->setCompositionMode(mode);
    }
    StyleObjectPaintInfo *info = object->paintInfo(StyleObject::AllParts);
    const bool visible = shape->isVisible();
    // A container a walk goes on inside has its own fill drawn already.
    const bool entered = m_walk && std::exchange(m_walk->m_entering, false);

    switch (object->kind()) {
    case StyleObjectKind::Rect:
    case StyleObjectKind::Line:
    case StyleObjectKind::Ellipse:
    case StyleObjectKind::Polygon:
    case StyleObjectKind::Path:
    case StyleObjectKind::Text:
    case StyleObjectKind::Compound:
        // A compound's children live on in its outline; they are not drawn.
        if (visible && info)
            info->paint(painter, exposed);
        break;
    case StyleObjectKind::Artboard:
        if (info && !entered)
            info->paint(painter, exposed);
        paintChildren(painter, *childList(object), exposed);
        break;
    case StyleObjectKind::Group:
        if (!visible)
            break;
        if (info && !entered)
            info->paint(painter, exposed);
        paintContainerContent(painter, object, *childList(object), exposed);
        break;
    case StyleObjectKind::Component: {
        if (!visible)
            break;
        if (info && !entered)
            info->paint(painter, exposed);
        if (StyleComponentState *state = StyleComponent::cast(object)->activeState())
            paintContainerContent(painter, object, state->children(), exposed);
        break;
    }
    case StyleObjectKind::Grid: {
        if (!visible)
            break;
        if (info)
            info->paint(painter, exposed);
        painter->setClipRect(object->rect(), Qt::IntersectClip);
        QRegion region = exposed;
        const StyleShapePaddings &paddings = StyleGrid::cast(object)->paddings();
        if (paddings.paddingLeft() != 0.0 || paddings.paddingTop() != 0.0 || paddings.paddingRight() != 0.0
            || paddings.paddingBottom() != 0.0) {
            painter->translate(paddings.paddingLeft(), paddings.paddingTop());
            region = mapRegionOutward(region,
                                      QTransform::fromTranslate(-paddings.paddingLeft(), -paddings.paddingTop()));
        }
        paintGridCells(painter, object, region);
        break;
    }
    case StyleObjectKind::Mask: {
        if (!visible)
            break;
        StyleMask *mask = StyleMask::cast(object);
        QRegion region = exposed;
        const StyleShapePaddings &paddings = mask->paddings();
        if (paddings.paddingLeft() != 0.0 || paddings.paddingTop() != 0.0 || paddings.paddingRight() != 0.0
            || paddings.paddingBottom() != 0.0) {
            painter->translate(paddings.paddingLeft(), paddings.paddingTop());
            region = mapRegionOutward(region,
                                      QTransform::fromTranslate(-paddings.paddingLeft(), -paddings.paddingTop()));
        }
        // The masking shapes give only the clip; neither they nor the mask's
        // own fill and stroke are drawn.
        if (info)
            painter->setClipPath(static_cast<StyleShapePaintInfo *>(info)->outline(), Qt::IntersectClip);
        paintChildren(painter, mask->contentChildren(), region);
        break;
    }
    case StyleObjectKind::Link: {
        if (!visible)
            break;
        StyleObjectLink *link = StyleObjectLink::cast(object);
        StyleObject *target = link->target();
        if (!target)
            break;
        if (!target->isContainer())
            paint(painter, target, exposed);
        else
            paintChildren(painter, link->children(), exposed);
        break;
    }
    default:
        break;
    }
}

bool StyleObjectPainter::paintInk(QPainter *painter, StyleObject *child, const QTransform &transform,
                                  const QRectF &mapped)
{
    if (leavesOut(child))
        return true;
    const double area = mapped.width() * mapped.height();
    // Bounds without area leave nothing a pixel would show.
    if (!(area > 0.0))
        return true;
    const StyleShape *shape = paintedShape(child);
    if (shape && shape->composition() != IStyleShapeAppearance::Normal)
        return false;
    // Only shapes whose ink their area tells where it lies. Ellipses and
    // outlines spread over their bounds leave the picture too far from the
    // full walk (0.2 and 0.3 of a level a channel more at fit-all, from 0.6):
    // they are drawn, and containers are summarised or walked.
    const int kind = child->kind();
    if (kind != StyleObjectKind::Rect && kind != StyleObjectKind::Line && kind != StyleObjectKind::Text)
        return false;
    Ink ink;
    if (!addInk(child, std::abs(transform.determinant()), area, ink))
        return false;
    if (ink.a > 0.0) {
        // Filled as a path, as the shapes are: the rasteriser leaves a path
        // far under a pixel more than its area, a rectangle fill does not
        // (from the full walk at fit-all 0.47 levels a channel, against 0.57).
        QPainterPath box;
        box.addRect(mapped);
        painter->fillPath(box, ink.color());
    }
    return true;
}

bool StyleObjectPainter::addInk(StyleObject *object, double areaScale, double area, Ink &ink) const
{
    if (!object || leavesOut(object))
        return true;
    StyleShape *shape = paintedShape(object);
    if (!shape || !shape->isVisible())
        return true;
    Ink own;
    if (!shapeInk(object, areaScale / area, own))
        return false;
    ink.over(own, shape->opacity());
    return true;
}

bool StyleObjectPainter::shapeInk(StyleObject *object, double share, Ink &own) const
{
    StyleShape *shape = paintedShape(object);
    if (!shape)
        return true;
    const int kind = object->kind();
    QColor color;
    if (kind == StyleObjectKind::Text) {
        // A text's drawing (its laid-out document) is made only where it is
        // drawn in full: its box and brush tell its ink.
        auto *info = static_cast<StyleShapePaintInfo *>(object->paintInfo(StyleObject::GeometryPart));
        if (!info)
            return true;
        if (!averageColor(info->brush(), &color))
            return false;
        own.over(color, TextInk * info->rect().width() * info->rect().height() * share);
        return true;
    }
    if (kind != StyleObjectKind::Rect && kind != StyleObjectKind::Line)
        return false;
    // Their area follows from their geometry: the outline and stroke band
    // are built only where they are drawn in full.
    auto *info = static_cast<StyleShapePaintInfo *>(object->paintInfo(StyleObject::GeometryPart));
    if (!info)
        return true;
    QBrush brush;
    QPen pen;
    if (info->validParts() & StyleObject::AppearancePart) {
        brush = info->brush();
        pen = info->pen();
    } else {
        brush = shape->fill().toBrush(info->rect().size(), object->tree());
        pen = shape->stroke().toPen(object->tree());
    }
    double edges = 0.0;
    double filled = 0.0;
    if (kind == StyleObjectKind::Rect) {
        filled = roundedRectArea(shapeRect(object), StyleRect::cast(object)->corners(), &edges);
    } else {
        const StyleLine *line = StyleLine::cast(object);
        edges = std::hypot(line->p2().x() - line->p1().x(), line->p2().y() - line->p1().y());
    }
    const bool stroked = pen.style() != Qt::NoPen && pen.widthF() > 0.0 && edges > 0.0;
    // The stroke's band covers the fill's edge: half of it lies inside.
    const double band = stroked ? edges * pen.widthF() : 0.0;
    if (brush.style() != Qt::NoBrush) {
        if (!averageColor(brush, &color))
            return false;
        own.over(color, std::max(0.0, filled - band / 2) * share);
    }
    if (stroked) {
        if (!averageColor(pen.brush(), &color))
            return false;
        own.beside(color, band * share);
    }
    return true;
}

bool StyleObjectPainter::paintSummary(QPainter *painter, StyleObject *child, const QTransform &transform,
                                      double deviceScale)
{
    const int kind = child->kind();
    if (kind != StyleObjectKind::Group && kind != StyleObjectKind::Artboard)
        return false;
    if (leavesOut(child))
        return true;
    // A composition above lies between each shape and what is below it, not
    // between the picture and what is below.
    const StyleShape *shape = paintedShape(child);
    if (!shape || shape->composition() != IStyleShapeAppearance::Normal || leavesOutWithin(child)
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const auto *container = static_cast<const StyleShapeContainer *>(shape);
    StyleContainerSummary *summary = container->currentSummary();
    if (!summary || !summary->surveyed) {
        summary = container->takeSummary();
        summary->largestShape = 0.0;
        summary->complete = survey(child, summary->largestShape);
        summary->surveyed = true;
    }
    // Only where every shape inside is under the detail limit: a picture of
    // larger ones, laid over what is below, rounds their ink otherwise than
    // the walk (0.27 of a level a channel more from the full walk at 0.03).
    if (!summary->complete || !(summary->largestShape * deviceScale < m_detailLimit))
        return false;
    // The picture is made on the device's pixel grid and laid on it as it is:
    // no resampling moves ink between pixels.
    const QTransform device = transform * painter->deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0.0 || device.m22() <= 0.0)
        return false;
    const QRectF area = child->boundingRect().united(child->rect());
    const QPointF corner = device.map(area.topLeft());
    const QPointF phase(corner.x() - std::floor(corner.x()), corner.y() - std::floor(corner.y()));
    const QSizeF scale(device.m11(), device.m22());
    if (summary->map.isNull() || summary->scale != scale || summary->phase != phase || summary->area != area) {
        // A picture costs more than a walk: it is made where the container
        // is drawn at the same scale and phase a second time, not on every
        // step of a zoom.
        if (summary->seenScale != scale || summary->seenPhase != phase) {
            summary->seenScale = scale;
            summary->seenPhase = phase;
            return false;
        }
        const QSize size(int(std::ceil(area.width() * scale.width() + phase.x())),
                         int(std::ceil(area.height() * scale.height() + phase.y())));
        if (size.isEmpty() || size.width() > m_summaryLimit + 1 || size.height() > m_summaryLimit + 1)
            return false;
        summary->area = area;
        summary->scale = scale;
        summary->phase = phase;
        summary->map = QImage(size, QImage::Format_ARGB32_Premultiplied);
        summary->map.fill(Qt::transparent);
        // Drawn as the walk would draw it at this zoom: what is under a pixel
        // inside as its ink. Pictures laid into pictures round the faint ink
        // of many tiny shapes once more each (3 levels a channel from the
        // walk where groups are under a pixel, against 0.6): groups inside
        // are walked.
        QPainter mapPainter(&summary->map);
        mapPainter.setRenderHints(painter->renderHints());
        mapPainter.translate(phase);
        mapPainter.scale(scale.width(), scale.height());
        mapPainter.translate(-area.topLeft());
        const int limit = m_summaryLimit;
        m_summaryLimit = 0;
        // Made whole: a picture cut short would be kept as it is.
        StylePaintWalk *walk = std::exchange(m_walk, nullptr);
        paintObject(&mapPainter, child, QRegion(area.toAlignedRect()));
        m_walk = walk;
        m_summaryLimit = limit;
    }
    // The picture holds the container's opacity.
    painter->save();
    painter->resetTransform();
    // What lies between the painter's coordinates and the device's stays.
    const QPointF origin = painter->deviceTransform().map(QPointF());
    painter->drawImage(QPointF(std::floor(corner.x()), std::floor(corner.y())) - origin, summary->map);
    painter->restore();
    return true;
}

bool StyleObjectPainter::survey(StyleObject *container, double &largest) const
{
    for (StyleObject *child : *childList(container)) {
        if (!child || child->kind() == StyleObjectKind::Components)
            continue;
        if (m_tree)
            child = m_tree->object(StyleObjectRef(child));
        StyleShape *shape = paintedShape(child);
        if (!shape || !shape->isVisible())
            continue;
        if (shape->composition() != IStyleShapeAppearance::Normal)
            return false;
        const int kind = child->kind();
        if (kind == StyleObjectKind::Group) {
            if (!survey(child, largest))
                return false;
            continue;
        }
        if ((kind < StyleObjectKind::Rect || kind > StyleObjectKind::Text) && kind != StyleObjectKind::Compound)
            return false;
        const QRectF bounds = child->boundingRect().united(child->rect());
        largest = std::max({largest, bounds.width(), bounds.height()});
    }
    return true;
}
