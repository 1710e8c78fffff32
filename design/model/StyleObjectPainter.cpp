#include "design/model/StyleObjectPainter.h"

#include "design/model/IStyleFrame.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectContainer.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapePaintInfo.h"

#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>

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

} // namespace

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

void StyleObjectPainter::paintChildren(QPainter *painter, const QList<StyleObject *> &children,
                                       const QRegion &exposed)
{
    // Children are first tested against the region's bounding rect, which
    // rejects most of them without any region arithmetic.
    const QRect exposedBounds = exposed.boundingRect();
    const bool exposedIsRect = exposed.rectCount() == 1;
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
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
        paint(painter, child, region);
        painter->restore();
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
        if (info)
            info->paint(painter, exposed);
        paintChildren(painter, *childList(object), exposed);
        break;
    case StyleObjectKind::Group:
        if (!visible)
            break;
        if (info)
            info->paint(painter, exposed);
        paintContainerContent(painter, object, *childList(object), exposed);
        break;
    case StyleObjectKind::Component: {
        if (!visible)
            break;
        if (info)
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
