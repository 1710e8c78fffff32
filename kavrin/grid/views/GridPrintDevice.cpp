/*
 * Replays painting onto another, already active QPainter. A painter opened on the device drives
 * the engine, whose updateState() only records state; a draw call then runs sync(), which puts on
 * the target what differs, and repeats the call there. The target's transform at construction lies
 * beneath every later one. The clip is kept in the target's device coordinates, so later transform
 * changes do not move it. Device and engine borrow the target, which must outlive them.
 */
#include "kavrin/grid/views/GridPrintDevice_p.h"

#include <QRegion>

namespace Kavrin {

namespace {

// A rectangle stays one under translation and scaling only.
bool keepsRects(const QTransform &transform)
{
    // Transform types are ordered by complexity, so none, translation and scaling pass, while
    // rotation, even by 90 degrees, shear and projection do not.
    return transform.type() <= QTransform::TxScale;
}

bool isRectPath(const QPainterPath &path)
{
    // addRect() makes five elements: one move and four lines, the last back to the start. A
    // rectangle built from another corner or in the other direction fails the comparison below and
    // is handled as a general path.
    if (path.elementCount() != 5)
        return false;
    QPainterPath rect;
    rect.addRect(path.boundingRect());
    return rect == path;
}

} // namespace

// ---- device ----

GridPrintDevice::GridPrintDevice(QPainter *target)
    : m_target(target), m_engine(std::make_unique<GridPrintEngine>(target))
{
}

GridPrintDevice::~GridPrintDevice() = default;

QPaintEngine *GridPrintDevice::paintEngine() const
{
    return m_engine.get();
}

int GridPrintDevice::metric(PaintDeviceMetric metric) const
{
    // Sizes and resolution come from the target's device, so layout matches the real output. The
    // target must be active, or it has no device to ask.
    const QPaintDevice *device = m_target->device();
    switch (metric) {
    case PdmWidth:
        return device->width();
    case PdmHeight:
        return device->height();
    case PdmWidthMM:
        return device->widthMM();
    case PdmHeightMM:
        return device->heightMM();
    case PdmNumColors:
        return device->colorCount();
    case PdmDepth:
        return device->depth();
    case PdmDpiX:
        return device->logicalDpiX();
    case PdmDpiY:
        return device->logicalDpiY();
    case PdmPhysicalDpiX:
        return device->physicalDpiX();
    case PdmPhysicalDpiY:
        return device->physicalDpiY();
    case PdmDevicePixelRatio:
        // This metric is a whole number, so a ratio of 1.5 becomes 1; the scaled metric below
        // carries the fraction.
        return int(device->devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        return int(device->devicePixelRatio() * devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

// ---- clip ----

QPainterPath GridPrintEngine::Clip::toPath() const
{
    if (!isRect)
        return path;
    QPainterPath result;
    result.addRect(rect);
    return result;
}

// Two clips that are off are equal whatever they hold. A rectangle and a path differ even when
// they cover the same area, which costs no more than setting the target's clip again.
bool GridPrintEngine::Clip::operator==(const Clip &other) const
{
    if (on != other.on)
        return false;
    if (!on)
        return true;
    if (isRect != other.isRect)
        return false;
    return isRect ? rect == other.rect : path == other.path;
}

namespace {

// Combines two clips given in the same coordinates. Spans 0 to 100 and 50 to 150 leave 50 to 100;
// rectangles that do not meet leave an empty one with the clip still on, which is not the same as
// no clip.
template<typename C>
C intersect(const C &a, const C &b)
{
    C result;
    result.on = true;
    if (a.isRect && b.isRect) {
        result.rect = a.rect.intersected(b.rect);
        return result;
    }
    result.isRect = false;
    result.path = a.toPath().intersected(b.toPath());
    return result;
}

template<typename Point>
void drawPolygonOn(QPainter *painter, const Point *points, int count, QPaintEngine::PolygonDrawMode mode)
{
    switch (mode) {
    case QPaintEngine::PolylineMode:
        painter->drawPolyline(points, count);
        break;
    case QPaintEngine::ConvexMode:
        painter->drawConvexPolygon(points, count);
        break;
    case QPaintEngine::WindingMode:
        painter->drawPolygon(points, count, Qt::WindingFill);
        break;
    case QPaintEngine::OddEvenMode:
        painter->drawPolygon(points, count, Qt::OddEvenFill);
        break;
    }
}

} // namespace

// ---- engine ----

GridPrintEngine::GridPrintEngine(QPainter *target)
    : QPaintEngine(AllFeatures), m_target(target)
{
    // Whatever the caller set up beforehand, such as a page offset, becomes the base. The target's
    // clip is read in logical coordinates and mapped through it to device coordinates.
    m_base = target->transform();
    if (!target->hasClipping())
        return;
    // m_applied mirrors the clip the target already has, so that sync() can tell whether to set
    // another.
    m_applied.on = true;
    const QRegion region = target->clipRegion();
    if (region.rectCount() == 1 && keepsRects(m_base)) {
        m_applied.rect = m_base.mapRect(QRectF(region.boundingRect()));
    } else {
        m_applied.isRect = false;
        m_applied.path = m_base.map(target->clipPath());
    }
}

bool GridPrintEngine::begin(QPaintDevice *)
{
    setActive(true);
    return true;
}

bool GridPrintEngine::end()
{
    // The target is neither ended nor restored here; it keeps the state the last sync() gave it.
    setActive(false);
    return true;
}

void GridPrintEngine::updateState(const QPaintEngineState &state)
{
    // Only the parts flagged as changed are copied, and the target is not touched until something
    // is drawn. The transform has to be taken before the clip, because clip() maps through it.
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyBrushOrigin)
        m_brushOrigin = state.brushOrigin();
    if (flags & DirtyFont)
        m_font = state.font();
    if (flags & DirtyBackground)
        m_background = state.backgroundBrush();
    if (flags & DirtyBackgroundMode)
        m_backgroundMode = state.backgroundMode();
    if (flags & DirtyHints)
        m_hints = state.renderHints();
    if (flags & DirtyCompositionMode)
        m_composition = state.compositionMode();
    if (flags & DirtyOpacity)
        m_opacity = state.opacity();
    // The clip arrives in the transformation of this same update.
    if (flags & DirtyClipPath) {
        clip(QRectF(), state.clipPath(), state.clipOperation());
    } else if (flags & DirtyClipRegion) {
        const QRegion region = state.clipRegion();
        if (region.rectCount() == 1) {
            clip(QRectF(region.boundingRect()), QPainterPath(), state.clipOperation());
        } else {
            // The rectangles of a region do not overlap, so the path's odd-even fill leaves no
            // holes. An empty region gives an empty path and ends as an empty clip, still on.
            QPainterPath path;
            for (const QRect &rect : region)
                path.addRect(rect);
            clip(QRectF(), path, state.clipOperation());
        }
    } else if (flags & DirtyClipEnabled) {
        // m_clip is kept while clipping is off, so switching it on again brings the same clip
        // back.
        m_clipEnabled = state.isClipEnabled();
    }
}

void GridPrintEngine::clip(const QRectF &rect, const QPainterPath &path, Qt::ClipOperation operation)
{
    if (operation == Qt::NoClip) {
        m_clipEnabled = false;
        m_clip = Clip();
        return;
    }
    m_clipEnabled = true;
    // The painter's own transform applies first, then the base: with a shift of 10 over a base
    // that doubles, x = 5 lands on 30.
    const QTransform toDevice = m_transform * m_base;
    Clip mapped;
    mapped.on = true;
    // An empty path means that the clip is in rect. An empty clip path comes with an empty rect,
    // so it still clips.
    if (path.isEmpty() && keepsRects(toDevice)) {
        mapped.rect = toDevice.mapRect(rect);
    } else if (isRectPath(path) && keepsRects(toDevice)) {
        mapped.rect = toDevice.mapRect(path.boundingRect());
    } else {
        // Shaped or rotated clips stay paths, as their bounding rectangle would let through more
        // than was asked.
        mapped.isRect = false;
        if (path.isEmpty())
            mapped.path.addRect(rect);
        else
            mapped.path = path;
        mapped.path = toDevice.map(mapped.path);
    }
    // Intersecting needs a stored clip; otherwise the new one stands alone.
    m_clip = operation == Qt::IntersectClip && m_clip.on ? intersect(m_clip, mapped) : mapped;
}

// Brings the target to the recorded state just before a draw. Comparing first keeps a run of
// similar draws from sending the same settings again.
void GridPrintEngine::sync()
{
    const QTransform transform = m_transform * m_base;
    const Clip effective = m_clipEnabled ? m_clip : Clip();
    // Must come before the clip, which the target reads in the transform then in force.
    if (m_target->transform() != transform)
        m_target->setTransform(transform);
    if (!(effective == m_applied)) {
        if (!effective.on) {
            m_target->setClipping(false);
        } else if (effective.isRect && keepsRects(transform)) {
            // Given in the coordinates drawn in, as the printer maps it back.
            m_target->setClipRect(transform.inverted().mapRect(effective.rect));
        } else {
            // Mapping back cancels the target's own mapping: under a scale of 2, a device edge at
            // 30 is handed over as 15 and lands on 30 again.
            m_target->setClipPath(transform.inverted().map(effective.toPath()));
        }
        m_applied = effective;
    }
    if (m_target->pen() != m_pen)
        m_target->setPen(m_pen);
    if (m_target->brush() != m_brush)
        m_target->setBrush(m_brush);
    if (m_target->brushOrigin() != m_brushOrigin)
        m_target->setBrushOrigin(m_brushOrigin);
    if (m_target->background() != m_background)
        m_target->setBackground(m_background);
    if (m_target->backgroundMode() != m_backgroundMode)
        m_target->setBackgroundMode(m_backgroundMode);
    if (m_target->renderHints() != m_hints) {
        // Setting hints to true only adds them, so those the target has beyond m_hints are
        // switched off first.
        m_target->setRenderHints(m_target->renderHints() & ~m_hints, false);
        m_target->setRenderHints(m_hints, true);
    }
    if (m_target->compositionMode() != m_composition)
        m_target->setCompositionMode(m_composition);
    if (m_target->opacity() != m_opacity)
        m_target->setOpacity(m_opacity);
}

void GridPrintEngine::drawRects(const QRect *rects, int count)
{
    // The draw functions share this pattern: after sync() the target carries the transform, so
    // coordinates are passed on unchanged.
    sync();
    m_target->drawRects(rects, count);
}

void GridPrintEngine::drawRects(const QRectF *rects, int count)
{
    sync();
    m_target->drawRects(rects, count);
}

void GridPrintEngine::drawLines(const QLine *lines, int count)
{
    sync();
    m_target->drawLines(lines, count);
}

void GridPrintEngine::drawLines(const QLineF *lines, int count)
{
    sync();
    m_target->drawLines(lines, count);
}

void GridPrintEngine::drawEllipse(const QRectF &rect)
{
    sync();
    m_target->drawEllipse(rect);
}

void GridPrintEngine::drawEllipse(const QRect &rect)
{
    sync();
    m_target->drawEllipse(rect);
}

void GridPrintEngine::drawPath(const QPainterPath &path)
{
    sync();
    m_target->drawPath(path);
}

void GridPrintEngine::drawPoints(const QPointF *points, int count)
{
    sync();
    m_target->drawPoints(points, count);
}

void GridPrintEngine::drawPoints(const QPoint *points, int count)
{
    sync();
    m_target->drawPoints(points, count);
}

void GridPrintEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    sync();
    drawPolygonOn(m_target, points, count, mode);
}

void GridPrintEngine::drawPolygon(const QPoint *points, int count, PolygonDrawMode mode)
{
    sync();
    drawPolygonOn(m_target, points, count, mode);
}

void GridPrintEngine::drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source)
{
    sync();
    m_target->drawPixmap(rect, pixmap, source);
}

void GridPrintEngine::drawTextItem(const QPointF &point, const QTextItem &item)
{
    // Text the clip hides wholly stays out of the printout: a reader of the
    // file would find it where the paper shows nothing.
    if (m_clipEnabled && m_clip.on) {
        // The point lies on the baseline: at y = 20, an ascent of 12 and a descent of 4 give a box
        // from 8 to 24.
        const QRectF box(point.x(), point.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRectF device = (m_transform * m_base).mapRect(box);
        // A path clip is tested by its bounding box, so text in a notch of the path is still sent
        // and left to the target's clip.
        const QRectF clipBox = m_clip.isRect ? m_clip.rect : m_clip.path.boundingRect();
        if (!device.intersects(clipBox))
            return;
    }
    sync();
    // Compared here and not in sync(), as only text depends on the font.
    if (m_target->font() != m_font)
        m_target->setFont(m_font);
    m_target->drawTextItem(point, item);
}

void GridPrintEngine::drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset)
{
    sync();
    // Passed on as one call, so the target decides how to repeat the pixmap.
    m_target->drawTiledPixmap(rect, pixmap, offset);
}

void GridPrintEngine::drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                                Qt::ImageConversionFlags flags)
{
    sync();
    m_target->drawImage(rect, image, source, flags);
}

} // namespace Kavrin
