#include "studio/VHDocumentEditor.h"

#include "studio/VHDocumentInplaceEdit.h"
#include "studio/VHImagePixels.h"

#include "design/document/IStyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapePaintInfo.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/AbstractScrollArea_p.h"
#include "kavrin/widgets/KineticSupport_p.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QStyleOption>
#include <QMetaObject>
#include <QScopeGuard>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Rounded half away from zero.
int roundHalfAway(double value)
{
    const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    return int(qBound(double(std::numeric_limits<int>::min()), rounded, double(std::numeric_limits<int>::max())));
}

// Each rectangle grown by `grow` viewport pixels first.
QRegion toDocumentRegion(const QRegion &region, const QPointF &v, double z, const QPointF &o, int grow)
{
    QRegion result;
    for (const QRect &r : region) {
        const QRectF g = QRectF(r).adjusted(-grow, -grow, grow, grow);
        const QRectF d(g.topLeft() + v, g.size());
        const QRectF scaled(d.topLeft() / z + o, d.size() / z);
        result += scaled.toAlignedRect();
    }
    return result;
}

// What a move by delta keeps of kept, less the band along the edges across
// the move: pixels there were rendered beside neighbours that lay on the
// other side of the old border, and a render at the new place need not
// draw them alike (antialiased edges, text that overhangs its bounds, the
// objects a render leaves out beyond its border). Along the move the
// neighbours stay the same.
QRect withoutBand(const QRect &kept, const QPointF &delta, int band)
{
    const int x = delta.x() != 0 ? band : 0;
    const int y = delta.y() != 0 ? band : 0;
    return kept.adjusted(x, y, -x, -y);
}

// The band along moved edges that renders again after a move: at least a
// pixel, as small text along the viewport's edges is not drawn there as it
// is drawn inside, and would otherwise move inside.
int moveBand(double z)
{
    return std::max(1, roundHalfAway(2.0 * z));
}

qint64 areaOf(const QRegion &region)
{
    qint64 area = 0;
    for (const QRect &r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

// Calls f(tile rect, region within it) for each tile of a grid of size t
// fixed to the viewport that region meets, in rows from the top, until f
// answers false.
template <typename F>
void forEachTile(const QRegion &region, int t, F f)
{
    const QRect span = region.boundingRect();
    auto floorDiv = [t](int a) { return a >= 0 ? a / t : -((-a + t - 1) / t); };
    for (int ty = floorDiv(span.top()); ty <= floorDiv(span.bottom()); ++ty) {
        for (int tx = floorDiv(span.left()); tx <= floorDiv(span.right()); ++tx) {
            const QRect tileRect(tx * t, ty * t, t, t);
            const QRegion tile = region & tileRect;
            if (!tile.isEmpty() && !f(tileRect, tile))
                return;
        }
    }
}

// Moves the pixels of area within image by (dx, dy) in place; whatever
// falls outside area is dropped, and what is uncovered keeps old pixels.
void scrollImageInPlace(QImage &image, const QRect &area, int dx, int dy)
{
    const QRect source = area.intersected(area.translated(-dx, -dy)).intersected(image.rect());
    if (source.isEmpty() || (dx == 0 && dy == 0))
        return;
    const int depth = image.depth() / 8;
    const qsizetype bytes = qsizetype(source.width()) * depth;
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    // Rows are walked against the direction of the move, so that no row is
    // overwritten before it is read.
    for (int i = 0; i < source.height(); ++i) {
        const int y = dy > 0 ? source.bottom() - i : source.top() + i;
        const uchar *from = bits + qsizetype(y) * stride + qsizetype(source.left()) * depth;
        uchar *to = bits + qsizetype(y + dy) * stride + qsizetype(source.left() + dx) * depth;
        std::memmove(to, from, size_t(bytes));
    }
}

// The cache is a ring: the viewport's device pixel p lives at cache pixel
// p + shift, wrapped around the cache's size, so that a scroll by whole
// pixels moves none. Calls f(piece, at) for each of the up to four pieces of
// a device rect of the viewport, `at` being the piece's top-left in the cache.
template <typename F>
void forEachCachePiece(const QRect &rect, const QPoint &shift, const QSize &size, F f)
{
    struct Span
    {
        int start;
        int length;
        int at;
    };
    auto split = [](int start, int length, int offset, int extent, Span *spans) {
        int at = (start + offset) % extent;
        if (at < 0)
            at += extent;
        if (at + length <= extent) {
            spans[0] = {start, length, at};
            return 1;
        }
        spans[0] = {start, extent - at, at};
        spans[1] = {start + extent - at, length - (extent - at), 0};
        return 2;
    };
    const QRect r = rect & QRect(QPoint(), size);
    if (r.isEmpty())
        return;
    Span xs[2];
    Span ys[2];
    const int nx = split(r.x(), r.width(), shift.x(), size.width(), xs);
    const int ny = split(r.y(), r.height(), shift.y(), size.height(), ys);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i)
            f(QRect(xs[i].start, ys[j].start, xs[i].length, ys[j].length), QPoint(xs[i].at, ys[j].at));
    }
}

// The pixels of rect within an opaque premultiplied image, without a copy,
// as an image without alpha: the same bytes, which a screen without alpha
// takes by a plain copy instead of a conversion.
QImage opaqueView(const QImage &image, const QRect &rect)
{
    const QRect r = rect & image.rect();
    if (r.isEmpty())
        return QImage();
    const uchar *bits = image.constBits() + qsizetype(r.y()) * image.bytesPerLine() + qsizetype(r.x()) * 4;
    return QImage(bits, r.width(), r.height(), image.bytesPerLine(), QImage::Format_RGB32);
}

// Draws image, which a view at scale z0 with origins v0 and o0 showed, where
// a view at z1, v1 and o1 shows the same document points. A point p0 of the
// image shows the document point (p0 + v0) / z0 + o0.
void drawRescaled(QPainter *painter, const QImage &image, double z0, const QPointF &v0, const QPointF &o0, double z1,
                  const QPointF &v1, const QPointF &o1, const QRegion &region)
{
    if (image.isNull() || !(z0 > 0) || region.isEmpty())
        return;
    const QPointF t = (v0 / z0 + o0 - o1) * z1 - v1;
    painter->save();
    // One rect at a time: a transformed image through the clip of a region
    // of several rects takes the slow path of the raster engine.
    for (const QRect &r : region) {
        painter->setClipRect(r);
        painter->save();
        painter->translate(t);
        painter->scale(z1 / z0, z1 / z0);
        painter->drawImage(QPointF(0, 0), image);
        painter->restore();
    }
    painter->restore();
}

// How far, in document units, an object may paint beyond its bounds: the
// glyphs of a text over its line box.
constexpr double OverhangUnits = 24.0;

double gridThreshold(double size)
{
    if (size < 1.0)
        return 5.0;
    if (size < 5.0)
        return 3.0;
    return 2.0;
}

} // namespace

// Invalidation ---------------------------------------------------------------------

void VHDocumentEditor::invalidate(const QRect &rect)
{
    if (rect.isEmpty()) {
        // A scroll moves what the cache holds and what the screen shows; only
        // other changes discard them.
        if (m_scrolling) {
            scrollShown();
            return;
        }
        m_shownCurrent = false;
        m_validRegion = QRegion();
        m_cacheWhole = false;
        dropWalk();
        viewport()->update();
        return;
    }
    // What a walk cut short drew may show what changed.
    dropWalk();
    m_validRegion -= rect;
    m_cacheWhole = false;
    m_shownCurrent = false;
    viewport()->update(rect);
}

void VHDocumentEditor::scrollContentsBy(int, int)
{
    // The bars hold whole offsets; the origin may lie between them.
    scrollShown();
}

void VHDocumentEditor::scrollShown()
{
    const QPointF v = scrollOrigin();
    const QPointF delta = m_screenOrigin - v;
    if (delta.isNull())
        return;
    m_screenOrigin = v;
    const double ratio = viewport()->devicePixelRatioF();
    const QPointF device = delta * ratio;
    auto whole = [](double value) { return value == std::floor(value); };
    const bool movable = m_screenScale == m_scale && m_screenContentOrigin == contentOrigin() && !m_previewShown
        && !isScaleAnimating() && whole(delta.x()) && whole(delta.y()) && whole(device.x()) && whole(device.y())
        && std::abs(delta.x()) < viewport()->width() && std::abs(delta.y()) < viewport()->height();
    // Parts still waiting for their render move on screen too; they paint
    // again where they went, as the cache's valid part moves with the view.
    const QPointF sincePaint = m_lastViewportOrigin - v;
    const bool pendingMovable = !m_slicePending
        || (whole(sincePaint.x()) && whole(sincePaint.y()) && std::abs(sincePaint.x()) < viewport()->width()
            && std::abs(sincePaint.y()) < viewport()->height());
    if (!movable || !pendingMovable) {
        viewport()->update();
        return;
    }
    // Qt moves no pixels under a widget that lies over the moved area: the
    // scroll bars that float over the viewport's edges repaint with what
    // lies under them instead.
    const QRect view = viewport()->rect();
    QRect moved = view;
    for (const QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        const QWidget *container = bar->parentWidget();
        if (!container || container == this || !container->isVisible())
            continue;
        const QRect over(container->mapTo(this, QPoint()) - viewport()->mapTo(this, QPoint()), container->size());
        if (!over.intersects(moved))
            continue;
        if (over.left() <= moved.left() && over.right() >= moved.right()) {
            if (over.top() > moved.top())
                moved.setBottom(over.top() - 1);
            else
                moved.setTop(over.bottom() + 1);
        } else if (over.left() > moved.left()) {
            moved.setRight(over.left() - 1);
        } else {
            moved.setLeft(over.right() + 1);
        }
    }
    viewport()->scroll(int(delta.x()), int(delta.y()), moved);
    if (moved != view)
        viewport()->update(QRegion(view) - moved);
    // The band along the moved pixels' edges renders again, as the cache
    // takes it (paintEvent).
    const int band = moveBand(m_scale);
    if (band > 0) {
        const QRect kept = moved.intersected(moved.translated(delta.toPoint()));
        viewport()->update(QRegion(moved) - withoutBand(kept, delta, band));
    }
    if (m_slicePending) {
        // What the paint will keep of the cache (paintEvent); the rest paints.
        QRegion kept;
        const QPoint d = sincePaint.toPoint();
        for (const QRect &q : std::as_const(m_validRegion))
            kept += withoutBand(q.translated(d) & q, sincePaint, band);
        viewport()->update(QRegion(view) - kept);
    }
}

void VHDocumentEditor::invalidateObject(StyleObjectRef object, const QRectF &rect)
{
    StyleObject *o = object.data();
    bool wholeObject = rect.isNull();
    if (o) {
        // A grid repeats its content: a change in one cell repaints the grid.
        StyleObject *grid = nullptr;
        for (StyleObject *up = o->parent(); up && up->kind() != StyleObjectKind::Artboard; up = up->parent()) {
            if (up->kind() == StyleObjectKind::Grid)
                grid = up;
        }
        if (grid) {
            o = grid;
            wholeObject = true;
        }
    }
    if (!o) {
        invalidate(QRect());
        return;
    }
    const QRectF area = wholeObject ? o->rect().united(o->boundingRect()) : rect;
    invalidateDocumentRect(objectTransformTo(o, nullptr).mapRect(area));
}

void VHDocumentEditor::invalidateDocumentRect(const QRectF &documentRect)
{
    const QPointF origin = contentOrigin();
    const QPointF v = scrollOrigin();
    QRectF r((documentRect.topLeft() - origin) * m_scale, documentRect.size() * m_scale);
    r.adjust(-5, -5, 5, 5);
    r.translate(-v);
    // Only what the viewport shows can need a repaint.
    r = r.intersected(QRectF(viewport()->rect()).adjusted(-1, -1, 1, 1));
    if (r.isEmpty())
        return;
    invalidate(r.toAlignedRect());
}

VHDocumentEditor::ShownArea VHDocumentEditor::shownAreaOf(StyleObject *object, bool always)
{
    const QTransform t = objectTransformTo(object, nullptr);
    const QRectF r = object->rect();
    return {object->uuid(), t.mapRect(r), t.mapRect(r.united(object->boundingRect())), always};
}

void VHDocumentEditor::collectShownAreas(VHDocumentInplaceEdit *edit, QList<ShownArea> *areas) const
{
    StyleObject *object = edit ? edit->object() : nullptr;
    if (!object)
        return;
    areas->append(shownAreaOf(object, true));
    // The handles and whatever else the editor draws over its object.
    areas->append({QUuid(), QRectF(), objectTransformTo(object, nullptr).mapRect(edit->boundingRect()), true});

    // Containers that resize with the object, and the siblings their auto
    // layouts move, count where their frames changed; containers that draw
    // their children together repaint whole. The siblings count before their
    // container's layout is made too: the first move makes it, and siblings
    // that were not known before would all repaint. The copies that follow
    // the object through its components are the ones a step changes
    // (noteComponentChange): a component may have a great many instances,
    // nested in others, and most of them never change with this object.
    StyleObject *child = object;
    for (StyleObject *up = object->parent(); up && up->kind() >= StyleObjectKind::ComponentState; up = up->parent()) {
        const int kind = up->kind();
        areas->append(shownAreaOf(up, kind == StyleObjectKind::Grid || kind == StyleObjectKind::Mask
                                          || kind == StyleObjectKind::Compound));
        if (StyleLayoutSupport::canHoldLayout(up)) {
            const int count = up->childCount();
            for (int i = 0; i < count; ++i) {
                StyleObject *sibling = up->childAt(i).data();
                if (sibling && sibling != child && sibling->isShape())
                    areas->append(shownAreaOf(sibling, false));
            }
        }
        child = up;
    }
}

void VHDocumentEditor::noteComponentChange(StyleObject *object)
{
    // Only a step of the in-place editor repaints by areas; otherwise the
    // record is dropped at the next paint unused.
    if (!m_inplaceEdit || !m_shownValid)
        return;
    StyleObject *outermost = nullptr;
    for (StyleObject *up = object; up; up = up->parent()) {
        if (up->kind() == StyleObjectKind::Component)
            outermost = up;
    }
    // Its area covers everything inside it, the nested copies too.
    if (!outermost || outermost->uuid().isNull() || m_changedComponentSet.contains(outermost))
        return;
    m_changedComponentSet.insert(outermost);
    m_changedComponents.append(shownAreaOf(outermost, true));
}

void VHDocumentEditor::invalidateEditChange(VHDocumentInplaceEdit *edit)
{
    // The components the step changed, where they were and where they are.
    const QList<ShownArea> changed = m_changedComponents;
    m_changedComponents.clear();
    m_changedComponentSet.clear();
    StyleObject *object = edit ? edit->object() : nullptr;
    if (!object || !m_shownValid || object->uuid().isNull() || object->uuid() != m_shownObject) {
        m_shownValid = false;
        invalidate(QRect());
        return;
    }
    QList<ShownArea> now;
    collectShownAreas(edit, &now);
    const QPointF origin = contentOrigin();
    if (origin != m_shownContentOrigin) {
        // Everything shown moves with the content's origin.
        m_shownValid = false;
        invalidate(QRect());
        return;
    }
    // An object that counts by its frame and kept it, on both sides, needs
    // nothing; everything else repaints where it was and where it is.
    auto kept = [](const ShownArea &area, const QList<ShownArea> &other) {
        if (area.always || area.id.isNull())
            return false;
        for (const ShownArea &o : other) {
            if (o.id == area.id)
                return !o.always && o.frame == area.frame;
        }
        return false;
    };
    for (const ShownArea &area : std::as_const(m_shownAreas)) {
        if (!kept(area, now))
            invalidateDocumentRect(area.area);
    }
    for (const ShownArea &area : std::as_const(now)) {
        if (!kept(area, m_shownAreas))
            invalidateDocumentRect(area.area);
    }
    IStyleDocument *doc = document();
    IStyleObjectTree *tree = doc ? doc->objectTree() : nullptr;
    for (const ShownArea &before : changed) {
        invalidateDocumentRect(before.area);
        // A step may have removed it.
        if (StyleObject *component = tree ? tree->find(before.id).data() : nullptr)
            invalidateDocumentRect(shownAreaOf(component, true).area);
    }
    m_editStepAreaCount = int(m_shownAreas.size() + now.size() + 2 * changed.size());
    m_shownAreas = now;
    m_shownContentOrigin = origin;
}

// Cache ----------------------------------------------------------------------------

void VHDocumentEditor::ensureCache() const
{
    const double r = viewport()->devicePixelRatioF();
    const bool ratioChanged = r != m_cacheDevicePixelRatio;
    m_cacheDevicePixelRatio = r;
    const QSize needed(roundHalfAway(viewport()->width() * r), roundHalfAway(viewport()->height() * r));
    if (!ratioChanged && !m_cacheImage.isNull() && m_cacheImage.width() >= needed.width()
        && m_cacheImage.height() >= needed.height())
        return;
    // Pixels rendered at another ratio are never reused, even when they fit.
    m_validRegion = QRegion();
    dropWalk();
    m_cacheShift = QPoint();
    m_cacheImage = QImage();
    m_scratchImage = QImage();
    m_previewImage = QImage();
    m_previewActive = false;
    if (needed.isEmpty())
        return;
    const qint64 bytes = qint64(needed.width()) * needed.height() * 4;
    if (s_cacheByteLimit > 0 && bytes > s_cacheByteLimit)
        return;
    QImage cache(needed, QImage::Format_ARGB32_Premultiplied);
    QImage scratch(needed, QImage::Format_ARGB32_Premultiplied);
    // A failed allocation leaves a null image; then there is no cache at all.
    if (cache.isNull() || scratch.isNull())
        return;
    cache.fill(Qt::transparent);
    scratch.fill(Qt::transparent);
    m_cacheImage = cache;
    m_scratchImage = scratch;
}

void VHDocumentEditor::unwrapCache()
{
    if (m_cacheShift.isNull() || m_cacheImage.isNull())
        return;
    const QSize size = m_cacheImage.size();
    forEachCachePiece(QRect(QPoint(), size), m_cacheShift, size, [this](const QRect &piece, const QPoint &at) {
        copyImagePixels(m_scratchImage, piece.topLeft(), m_cacheImage, QRect(at, piece.size()));
    });
    m_cacheImage.swap(m_scratchImage);
    m_cacheShift = QPoint();
}

// Painting -------------------------------------------------------------------------

void VHDocumentEditor::paintBackground(QPainter *painter)
{
    IStyleDocument *doc = document();
    if (!doc)
        return;
    StyleObject *workspace = doc->object(doc->workspaceArtboard());
    if (!workspace || (m_shownArtboard && m_shownArtboard.data() != workspace))
        return;
    const IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(workspace);
    if (!appearance || appearance->fill().isDefault())
        return;
    const QSizeF size = viewport()->size();
    painter->fillRect(viewport()->rect(), appearance->fill().toBrush(size, doc->objectTree()));
}

void VHDocumentEditor::paintBackdrop(QPainter *painter, const QRegion &region)
{
    // The viewport is opaque: a style that draws no workspace of its own
    // leaves the workspace colour here.
    painter->save();
    painter->setClipRegion(region);
    if (!qobject_cast<const Kavrin::CommonStyle *>(style()))
        painter->fillRect(viewport()->rect(), viewport()->palette().color(QPalette::Dark));
    QStyleOption option;
    option.initFrom(viewport());
    style()->drawPrimitive(QStyle::PrimitiveElement(Kavrin::CommonStyle::PE_Workspace), &option, painter, this);
    paintBackground(painter);
    painter->restore();
}

bool VHDocumentEditor::BackdropProbe::drawnFrom(const BackdropProbe &other) const
{
    return style && style == other.style && palette == other.palette && state == other.state
        && direction == other.direction && fill == other.fill;
}

QColor VHDocumentEditor::uniformBackdrop()
{
    // Drawn small: a backdrop of one opaque colour is the same at any size,
    // unless the workspace's own fill is more than a colour.
    IStyleDocument *doc = document();
    StyleObject *workspace = doc ? doc->object(doc->workspaceArtboard()) : nullptr;
    // As paintBackground: another artboard shown alone has no workspace behind it.
    if (m_shownArtboard && m_shownArtboard.data() != workspace)
        workspace = nullptr;
    const IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(workspace);
    const bool filled = appearance && !appearance->fill().isDefault();
    const QBrush fill = filled ? appearance->fill().toBrush(viewport()->size(), doc->objectTree()) : QBrush();
    if (filled && fill.style() != Qt::SolidPattern)
        return QColor();
    QStyleOption option;
    option.initFrom(viewport());
    BackdropProbe now{style(), option.palette.cacheKey(), int(option.state), int(option.direction), fill, QColor()};
    if (m_backdropProbe.drawnFrom(now))
        return m_backdropProbe.colour;
    QImage probe(4, 4, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        if (!qobject_cast<const Kavrin::CommonStyle *>(style()))
            painter.fillRect(probe.rect(), viewport()->palette().color(QPalette::Dark));
        option.rect = probe.rect();
        style()->drawPrimitive(QStyle::PrimitiveElement(Kavrin::CommonStyle::PE_Workspace), &option, &painter, this);
        if (filled)
            painter.fillRect(probe.rect(), fill);
    }
    const QRgb first = probe.pixel(0, 0);
    bool uniform = true;
    for (int y = 0; uniform && y < probe.height(); ++y) {
        for (int x = 0; uniform && x < probe.width(); ++x)
            uniform = probe.pixel(x, y) == first;
    }
    if (uniform && qAlpha(first) == 255)
        now.colour = QColor::fromRgba(first);
    m_backdropProbe = now;
    return now.colour;
}

void VHDocumentEditor::paintEvent(QPaintEvent *event)
{
    startPreparing();
    const QRegion exposed = event->region();
    QPainter painter(viewport());
    painter.setClipRegion(exposed);

    QRegion pending = exposed;
    QRegion unrendered;
    ensureCache();
    const QPointF v = scrollOrigin();
    const double z = m_scale;
    const QRect viewRect = viewport()->rect();
    const bool viewKept = v == m_lastViewportOrigin && z == m_lastPaintScale && contentOrigin() == m_lastContentOrigin;
    const bool preview = z != m_lastPaintScale && m_cacheWhole && !m_cacheImage.isNull() && isScaleAnimating();
    // Over a backdrop of one colour the cache holds it too, and shows by a
    // plain copy; otherwise the cache holds the content alone.
    const QColor backdrop = m_cacheImage.isNull() ? QColor() : uniformBackdrop();
    const QRgb cacheBackdrop = backdrop.isValid() ? backdrop.rgba() : 0;
    const bool backdropChanged = !preview && cacheBackdrop != m_cacheBackdrop;
    if (backdropChanged) {
        m_cacheBackdrop = cacheBackdrop;
        m_validRegion = QRegion();
        m_cacheWhole = false;
        // Pictures over the old backdrop are not shown again.
        m_previewActive = false;
    }
    if (!backdrop.isValid() || preview)
        paintBackdrop(&painter, exposed);

    if (preview) {
        // A frame of a running zoom: the last render, rescaled. The cache
        // and what it was rendered for stay as they are.
        unwrapCache();
        m_cacheImage.setDevicePixelRatio(m_cacheDevicePixelRatio);
        paintRescaled(&painter, m_cacheImage, m_lastPaintScale, m_lastViewportOrigin, m_lastContentOrigin, exposed);
        m_previewShown = true;
        m_sliceLeft = QRegion();
        dropWalk();
        m_lastRendered = QRegion();
        paintOverlay(&painter, exposed);
        recordShownAreas();
        // Rescaled pixels are never moved on screen.
        m_screenScale = 0.0;
        return;
    }
    if (m_previewShown) {
        // The zoom has settled: rescaled pixels are never kept.
        m_previewShown = false;
        m_validRegion = QRegion();
    }
    if (z != m_lastPaintScale) {
        // Until the render at the new zoom is done, what showed before shows
        // rescaled under the tiles it has not drawn.
        if (!backdropChanged)
            keepPreview(m_shownRendered);
        m_validRegion = QRegion();
    }

    // A walk cut short goes on only over the pixels it drew, for the view
    // and backdrop it drew them for.
    if (!viewKept || backdropChanged || m_cacheImage.isNull() || s_renderBudgetMs < 0)
        dropWalk();
    if (m_cacheImage.isNull()) {
        // No cache could be had: paint straight to the screen.
        m_validRegion = QRegion();
        painter.save();
        renderContent(&painter, exposed);
        painter.restore();
        m_lastRendered = exposed;
        ++m_renderCount;
    } else {
        const double ratio = m_cacheDevicePixelRatio;
        m_cacheImage.setDevicePixelRatio(ratio);
        m_scratchImage.setDevicePixelRatio(ratio);
        QRegion correct;
        const QPointF delta = m_lastViewportOrigin - v;
        const int band = moveBand(z);
        QList<QRect> moving;
        for (const QRect &q : m_validRegion) {
            const QRectF moved = QRectF(q).translated(delta);
            if (moved == QRectF(q))
                correct += q;
            else
                moving.append(q);
        }
        // A move by whole device pixels shifts the ring of the cache; at a
        // fractional device pixel ratio it shifts the cache in place, in one
        // pass over what the valid region spans: what lies between its
        // rectangles is not valid before and is not counted after.
        const QPointF deviceDelta = delta * ratio;
        const bool wholePixels = deviceDelta.x() == std::floor(deviceDelta.x())
            && deviceDelta.y() == std::floor(deviceDelta.y()) && std::abs(deviceDelta.x()) < 1e6
            && std::abs(deviceDelta.y()) < 1e6;
        if (!moving.isEmpty() && wholePixels) {
            if (ratio == std::floor(ratio)) {
                const QSize size = m_cacheImage.size();
                m_cacheShift = QPoint(int((m_cacheShift.x() - qint64(deviceDelta.x())) % size.width()),
                                      int((m_cacheShift.y() - qint64(deviceDelta.y())) % size.height()));
            } else {
                QRect span;
                for (const QRect &q : std::as_const(moving))
                    span |= q;
                const QRect deviceSpan =
                    QRectF(QRectF(span).topLeft() * ratio, QRectF(span).size() * ratio).toAlignedRect();
                scrollImageInPlace(m_cacheImage, deviceSpan, int(deviceDelta.x()), int(deviceDelta.y()));
            }
            // Only whole viewport pixels count; the edges of moved content
            // render again, as after any move: text and antialiased edges
            // cut by the old border need not match a render at the new one.
            correct = QRegion();
            for (const QRect &q : std::as_const(moving)) {
                const QRectF moved = QRectF(q).translated(delta).intersected(QRectF(q));
                const QRect kept = withoutBand(
                    QRect(QPoint(int(std::ceil(moved.left())), int(std::ceil(moved.top()))),
                          QPoint(int(std::floor(moved.right())) - 1, int(std::floor(moved.bottom())) - 1)),
                    delta, band);
                if (!kept.isEmpty())
                    correct += kept;
            }
        } else if (!moving.isEmpty()) {
            // A sub-pixel move draws the cache laid out flat.
            unwrapCache();
            // All sources are saved before any target is written: the moved
            // rectangles may overlap each other's old places.
            QPainter scratch(&m_scratchImage);
            scratch.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect &q : std::as_const(moving))
                scratch.drawImage(QRectF(q), m_cacheImage, QRectF(QRectF(q).topLeft() * ratio, QRectF(q).size() * ratio));
            scratch.end();
            QPainter cache(&m_cacheImage);
            cache.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect &q : std::as_const(moving)) {
                const QRectF moved = QRectF(q).translated(delta);
                cache.drawImage(moved, m_scratchImage, QRectF(QRectF(q).topLeft() * ratio, QRectF(q).size() * ratio));
                const QRect kept = withoutBand(moved.intersected(QRectF(q)).toAlignedRect(), delta, band);
                if (!kept.isEmpty())
                    correct += kept;
            }
        }
        correct &= viewRect;
        pending -= correct;
        // With nothing kept the ring starts over flat, and a full render
        // goes straight into the cache.
        if (correct.isEmpty() && !m_cacheShift.isNull()) {
            m_cacheShift = QPoint();
            // What the walk drew lies where the ring had it.
            dropWalk();
        }
        // The walk cut short goes on when this paint renders all of its
        // part; a paint over some of it starts that part anew.
        QRegion goOn;
        if (!m_walkRegion.isEmpty() && pending.intersects(m_walkRegion)) {
            if ((m_walkRegion - pending).isEmpty())
                goOn = m_walkRegion;
            else
                dropWalk();
        }
        if (!pending.isEmpty()) {
            // A wrapped cache takes the render from the scratch image, so
            // that the ring's seams never split the render.
            const bool wrapped = !m_cacheShift.isNull();
            QImage &target = wrapped ? m_scratchImage : m_cacheImage;
            // The walk goes on over what it drew, there too: only a moved
            // or zoomed view, which starts it anew, draws anything else into
            // the scratch image.
            QPainter cache(&target);
            cache.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect &r : pending - goOn)
                cache.fillRect(r, backdrop.isValid() ? backdrop : QColor(Qt::transparent));
            cache.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const QRegion rendered = renderSlice(&cache, pending, goOn);
            cache.end();
            unrendered = pending - rendered;
            if (wrapped) {
                const int r = int(ratio);
                for (const QRect &q : pending) {
                    const QRect device(q.topLeft() * r, q.size() * r);
                    forEachCachePiece(device, m_cacheShift, m_cacheImage.size(),
                                      [this](const QRect &piece, const QPoint &at) {
                                          copyImagePixels(m_cacheImage, at, m_scratchImage, piece);
                                      });
                }
            }
            m_lastRendered = pending - unrendered;
            ++m_renderCount;
        } else {
            m_lastRendered = QRegion();
        }
        if (backdrop.isValid())
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        // One rect at a time under a rect clip: an image drawn through the
        // clip of a region of several rects takes the slow path of the
        // raster engine.
        auto show = [&](const QRectF &target, const QRect &source) {
            painter.setClipRect(target);
            if (backdrop.isValid())
                painter.drawImage(target, opaqueView(m_cacheImage, source), QRectF(QPointF(), source.size()));
            else
                painter.drawImage(target, m_cacheImage, source);
        };
        for (const QRect &u : exposed) {
            if (m_cacheShift.isNull()) {
                show(QRectF(u), QRectF(QRectF(u).topLeft() * ratio, QRectF(u).size() * ratio).toRect());
                continue;
            }
            const int r = int(ratio);
            forEachCachePiece(QRect(u.topLeft() * r, u.size() * r), m_cacheShift, m_cacheImage.size(),
                              [&](const QRect &piece, const QPoint &at) {
                                  show(QRectF(QPointF(piece.topLeft()) / r, QSizeF(piece.size()) / r),
                                       QRect(at, piece.size()));
                              });
        }
        painter.setClipRegion(exposed);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (m_previewActive)
            paintRescaled(&painter, m_previewImage, m_previewScale, m_previewOrigin, m_previewContentOrigin,
                          unrendered & exposed);
        // What the cache holds now: the kept pixels and everything just shown.
        m_validRegion = (correct | exposed) & viewRect;
    }
    // What the budget left shows the backdrop, or the picture before the
    // zoom, until a later paint renders it.
    m_validRegion -= unrendered;
    // A moved or zoomed view asks for every part that waits.
    m_sliceLeft = viewKept && !m_cacheImage.isNull() ? m_sliceLeft - exposed - m_validRegion : QRegion();
    m_shownRendered = m_validRegion;
    m_cacheWhole = m_validRegion == QRegion(viewRect);
    m_slicePending = !unrendered.isEmpty() || !m_sliceLeft.isEmpty();
    // A render of most of the viewport, done, tells what a pixel costs at
    // this zoom on average.
    if (!m_slicePending && m_renderPixels > 0) {
        if (m_renderPixels * 2 >= qint64(viewRect.width()) * viewRect.height())
            m_renderCostAverage = double(m_renderNs) / double(m_renderPixels);
        m_renderNs = 0;
        m_renderPixels = 0;
    }
    if (m_slicePending)
        scheduleNextSlice();
    else
        m_previewActive = false;

    if (m_gridVisible && z >= gridThreshold(m_gridSize)) {
        painter.save();
        painter.translate(-v);
        painter.scale(z, z);
        painter.translate(-contentOrigin());
        const QRectF documentRect(mapToViewport(QPointF(0, 0)),
                                  mapToViewport(QPointF(viewRect.width(), viewRect.height())));
        QColor color = m_gridColor;
        color.setAlphaF(0.3f);
        paintGrid(&painter, documentRect, m_gridSize, 1.0, color);
        painter.restore();
    }

    paintOverlay(&painter, exposed);
    m_lastViewportOrigin = v;
    m_lastContentOrigin = contentOrigin();
    m_lastPaintScale = z;
    m_screenOrigin = v;
    m_screenContentOrigin = m_lastContentOrigin;
    m_screenScale = z;
    recordShownAreas();
}

bool VHDocumentEditor::isScaleAnimating() const
{
    const Kavrin::KineticSupport *kinetic = kvr_d()->kinetic.get();
    return kinetic && kinetic->isScaling();
}

void VHDocumentEditor::paintRescaled(QPainter *painter, const QImage &image, double z0, const QPointF &v0,
                                     const QPointF &o0, const QRegion &region)
{
    drawRescaled(painter, image, z0, v0, o0, m_scale, scrollOrigin(), contentOrigin(), region);
}

void VHDocumentEditor::keepPreview(const QRegion &rendered)
{
    if (m_cacheImage.isNull() || !(m_lastPaintScale > 0))
        return;
    const QSize size = m_cacheImage.size();
    if (m_previewImage.size() != size) {
        m_previewActive = false;
        m_previewImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (m_previewImage.isNull())
            return;
    }
    // Laid out flat; over an older preview still showing, into the scratch
    // image first, as the older one is drawn under what was not rendered.
    QImage &target = m_previewActive ? m_scratchImage : m_previewImage;
    forEachCachePiece(QRect(QPoint(), size), m_cacheShift, size, [&](const QRect &piece, const QPoint &at) {
        copyImagePixels(target, piece.topLeft(), m_cacheImage, QRect(at, piece.size()));
    });
    target.setDevicePixelRatio(m_cacheDevicePixelRatio);
    if (m_previewActive) {
        QPainter painter(&target);
        drawRescaled(&painter, m_previewImage, m_previewScale, m_previewOrigin, m_previewContentOrigin,
                     m_lastPaintScale, m_lastViewportOrigin, m_lastContentOrigin,
                     QRegion(viewport()->rect()) - rendered);
        painter.end();
        m_previewImage.swap(m_scratchImage);
    }
    m_previewImage.setDevicePixelRatio(m_cacheDevicePixelRatio);
    m_previewScale = m_lastPaintScale;
    m_previewOrigin = m_lastViewportOrigin;
    m_previewContentOrigin = m_lastContentOrigin;
    m_previewActive = true;
}

void VHDocumentEditor::recordShownAreas()
{
    // What the next step of the in-place editor starts from. A paint that
    // only scrolled leaves it as it was: the areas are the document's.
    StyleObject *edited = m_inplaceEdit ? m_inplaceEdit->object() : nullptr;
    m_changedComponents.clear();
    m_changedComponentSet.clear();
    if (m_shownCurrent && m_shownValid && edited && edited->uuid() == m_shownObject
        && m_shownContentOrigin == contentOrigin())
        return;
    m_shownAreas.clear();
    m_shownValid = edited != nullptr;
    if (edited) {
        collectShownAreas(m_inplaceEdit, &m_shownAreas);
        m_shownObject = edited->uuid();
        m_shownContentOrigin = contentOrigin();
    }
    m_shownCurrent = true;
}

void VHDocumentEditor::dropWalk() const
{
    m_walk.restart();
    m_walkRegion = QRegion();
}

QRegion VHDocumentEditor::renderPieces(QPainter *painter, const QRegion &region, int grow)
{
    // Thin pieces far apart (a scroll's strip and the bands along the moved
    // edges) span the whole view together: each object in the view would
    // take region arithmetic and a clip of several rects. Apart, each piece
    // meets only the objects it shows. Many pieces, or pieces that fill
    // their span, are walked once.
    constexpr int MaxPieces = 8;
    const QRect span = region.boundingRect();
    const qint64 covered = areaOf(region);
    if (region.rectCount() < 2 || region.rectCount() > MaxPieces
        || covered * 4 > qint64(span.width()) * span.height()) {
        if (renderContent(painter, region, grow))
            return region;
        m_walkRegion = region;
        return QRegion();
    }
    QRegion done;
    for (const QRect &r : region) {
        if (!renderContent(painter, QRegion(r), grow)) {
            m_walkRegion = QRegion(r);
            break;
        }
        done += r;
    }
    return done;
}

QRegion VHDocumentEditor::renderSlice(QPainter *painter, const QRegion &region, const QRegion &goOn)
{
    m_lastRenderWalks = 0;
    m_lastRenderObjects = 0;
    if (s_renderBudgetMs < 0 && s_renderBudgetTiles <= 0) {
        dropWalk();
        const QRegion rendered = renderPieces(painter, region);
        m_lastRenderWalks = 1;
        return rendered;
    }
    // Tiles on a grid fixed to the viewport, in rows from the top: a render
    // cut short leaves whole tiles behind, and the next picks up there.
    constexpr int T = RenderTileSize;
    // A tile's neighbours are rendered apart: objects that paint beyond
    // their bounds (text overhanging its box) count within a margin, so
    // that the seams match one render of the whole.
    const int margin = 2 + int(std::ceil(OverhangUnits * m_scale));
    // Zoomed out, a pixel shows more of the document: the cost known from
    // another zoom grows with the area a pixel covers, so that the first
    // tiles after a zoom out (a fit) are not rendered whole on an estimate
    // made for far fewer objects.
    if (m_renderCostScale > 0 && m_renderCostScale != m_scale) {
        const double ratio = m_renderCostScale / m_scale;
        m_renderCostPerPixel *= std::max(1.0, ratio * ratio);
        m_renderCostAverage *= std::max(1.0, ratio * ratio);
    }
    m_renderCostScale = m_scale;
    const bool timed = s_renderBudgetMs >= 0;
    const double budgetNs = double(s_renderBudgetMs) * 1e6;
    QElapsedTimer clock;
    clock.start();
    // A walk stops between two objects once the budget is spent, whatever
    // the cost known foretold: at fit-all one walk meets a great many.
    m_walk.setDeadline(timed ? &clock : nullptr, timed ? qint64(budgetNs) : -1);
    const auto noDeadline = qScopeGuard([this] { m_walk.setDeadline(nullptr, -1); });
    // Every walk of the document costs its own besides the pixels: tiles
    // render together in one walk as far as the cost known allows. Returns
    // what it rendered whole; a walk cut short leaves its part in
    // m_walkRegion.
    auto render = [&](const QRegion &part, bool resumed) {
        const qint64 start = clock.nsecsElapsed();
        QRegion done;
        if (!resumed) {
            done = renderPieces(painter, part, margin);
        } else if (renderContent(painter, part, margin, true)) {
            done = part;
            m_walkRegion = QRegion();
        }
        const qint64 spentNs = clock.nsecsElapsed() - start;
        const qint64 area = areaOf(part);
        m_renderNs += spentNs;
        m_renderPixels += areaOf(done);
        // Over a tile's area at least: a walk costs its own however small
        // the part, and that cost must not make the next parts smaller yet.
        const double perPixel = double(spentNs) / double(std::max<qint64>(T * T, area));
        // Rises at once, falls by halves: one sparse part says little about
        // the next.
        m_renderCostPerPixel = std::max(perPixel, m_renderCostPerPixel * 0.5);
        ++m_lastRenderWalks;
        return done;
    };
    QRegion rendered;
    QRegion rest = region;
    // The walk the budget cut short goes on first: its part shows what it
    // drew so far until it ends.
    if (!goOn.isEmpty()) {
        rest -= goOn;
        rendered += render(goOn, true);
        if (!m_walkRegion.isEmpty() || rest.isEmpty())
            return rendered;
    } else {
        dropWalk();
    }
    // share: of what is left of the budget.
    auto fits = [&](qint64 area, double share) {
        const double cost = std::max(m_renderCostPerPixel, m_renderCostAverage);
        return cost > 0 && cost * double(area) <= (budgetNs - double(clock.nsecsElapsed())) * share;
    };
    auto spent = [&] { return timed && m_lastRenderWalks > 0 && clock.nsecsElapsed() >= budgetNs; };
    // What the painter draws within the budget is drawn in one go.
    if (timed && s_renderBudgetTiles <= 0 && !spent() && fits(areaOf(rest), 1.0))
        return rendered + render(rest, false);
    QRegion run;
    qint64 runArea = 0;
    qint64 done = 0;
    int tiles = 0;
    // False once a walk is cut short: the render ends there.
    auto flush = [&] {
        if (run.isEmpty())
            return true;
        rendered += render(run, false);
        done += runArea;
        run = QRegion();
        runArea = 0;
        return m_walkRegion.isEmpty();
    };
    forEachTile(rest, T, [&](const QRect &tileRect, const QRegion &tile) {
        if (s_renderBudgetTiles > 0 && tiles >= s_renderBudgetTiles)
            return false;
        const qint64 area = areaOf(tile);
        // Without an average known, the tiles gathered take half of what
        // is left and grow at most twofold a walk: a cost learnt over empty
        // tiles need not hold for the next ones.
        const bool averaged = m_renderCostAverage > 0;
        if (!run.isEmpty() && timed
            && (!fits(runArea + area, averaged ? 1.0 : 0.5)
                || (!averaged && runArea + area > std::max<qint64>(T * T, done)))
            && !flush())
            return false;
        if (run.isEmpty()) {
            if (spent())
                return false;
            // Where the last ones were dense (a first render makes each
            // object's drawing as it meets it), a tile renders in quarters
            // or sixteenths, so that one piece stays within the budget and
            // the paint can stop between them.
            int size = T;
            while (timed && size > MinimumRenderPiece
                   && std::max(m_renderCostPerPixel, m_renderCostAverage) * double(size) * size > budgetNs * 0.5)
                size /= 2;
            if (size < T) {
                ++tiles;
                for (int y = tileRect.top(); y <= tileRect.bottom(); y += size) {
                    for (int x = tileRect.left(); x <= tileRect.right(); x += size) {
                        const QRegion piece = tile & QRect(x, y, size, size);
                        if (piece.isEmpty())
                            continue;
                        if (spent())
                            return false;
                        const QRegion drawn = render(piece, false);
                        rendered += drawn;
                        done += areaOf(drawn);
                        if (!m_walkRegion.isEmpty())
                            return false;
                    }
                }
                return true;
            }
        }
        run += tile;
        runArea += area;
        ++tiles;
        return true;
    });
    flush();
    return rendered;
}

QRegion VHDocumentEditor::nextSlice(const QRegion &rest) const
{
    const bool timed = s_renderBudgetMs >= 0;
    const double budgetNs = double(s_renderBudgetMs) * 1e6;
    const double cost = std::max(m_renderCostPerPixel, m_renderCostAverage);
    if (s_renderBudgetTiles <= 0 && (!timed || cost * double(areaOf(rest)) <= budgetNs))
        return rest;
    // A walk cut short goes on first, whatever its part's size.
    QRegion slice = m_walkRegion & rest;
    qint64 area = areaOf(slice);
    int tiles = slice.isEmpty() ? 0 : 1;
    forEachTile(rest - slice, RenderTileSize, [&](const QRect &, const QRegion &tile) {
        const qint64 a = areaOf(tile);
        if (tiles > 0
            && ((s_renderBudgetTiles > 0 && tiles >= s_renderBudgetTiles)
                || (timed && cost * double(area + a) > budgetNs)))
            return false;
        slice += tile;
        area += a;
        ++tiles;
        return true;
    });
    return slice;
}

void VHDocumentEditor::scheduleNextSlice()
{
    if (m_sliceScheduled)
        return;
    m_sliceScheduled = true;
    // Posted, not timed: the next slice follows at the next turn of the
    // event loop, once the input that came meanwhile (which may move the
    // view first) is handled, without waiting for a frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_sliceScheduled = false;
            renderNextSlice();
        },
        Qt::QueuedConnection);
}

void VHDocumentEditor::renderNextSlice()
{
    // The render stays pending: the release goes on with it.
    if (!m_slicePending || isBackgroundWorkHeld())
        return;
    const QRegion rest = QRegion(viewport()->rect()) - m_validRegion;
    if (rest.isEmpty())
        return;
    const bool viewKept = scrollOrigin() == m_lastViewportOrigin && m_scale == m_lastPaintScale
        && contentOrigin() == m_lastContentOrigin;
    if (viewKept && isViewportExposed()) {
        // Only the slice's tiles paint: the rest shows what it showed.
        const QRegion slice = nextSlice(rest);
        m_sliceLeft = rest - slice;
        const int rendered = m_renderCount;
        viewport()->repaint(slice);
        if (m_renderCount != rendered)
            return;
    }
    // A moved or zoomed view has asked for its paint already; what lies
    // covered paints when it is seen, and then decides what is left.
    m_sliceLeft = QRegion();
    viewport()->update(rest);
}

bool VHDocumentEditor::renderContent(QPainter *painter, const QRegion &region, int grow, bool goOn)
{
    IStyleDocument *doc = document();
    if (!doc)
        return true;
    if (!goOn)
        m_walk.restart();
    const QPointF v = scrollOrigin();
    const QPointF o = contentOrigin();
    const double z = m_scale;
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRegion(region);
    painter->save();
    painter->translate(-v);
    painter->scale(z, z);
    painter->translate(-o);
    // The painter skips objects by their bounds, which leave out the edge
    // pixels antialiasing adds; grown, the region keeps the objects whose
    // edges reach into it, and the clip keeps everything else as it was.
    const QRegion documentRegion = toDocumentRegion(region, v, z, o, grow);
    if (!m_shownArtboard) {
        doc->paint(painter, m_contentObject, documentRegion, z, &m_walk);
    } else if (StyleArtboard *artboard = StyleArtboard::cast(m_shownArtboard.data())) {
        QTransform t;
        t.translate(artboard->x(), artboard->y());
        const QRect area = t.mapRect(artboard->boundingRect().united(artboard->rect())).toAlignedRect();
        QRegion clip = documentRegion.intersected(area);
        bool invertible = false;
        const QTransform inverse = t.inverted(&invertible);
        if (invertible)
            clip = inverse.map(clip);
        else
            clip.translate(-roundHalfAway(t.dx()), -roundHalfAway(t.dy()));
        if (!clip.isEmpty()) {
            painter->save();
            painter->setTransform(t, true);
            doc->paint(painter, StyleObjectRef(artboard), clip, z, &m_walk);
            painter->restore();
        }
    }
    painter->restore();
    m_lastRenderObjects += m_walk.objectsDrawn();
    return !m_walk.isStopped();
}

void VHDocumentEditor::paintArtboardEdges(QPainter *painter, const QRegion &region)
{
    // A white artboard on a light canvas all but vanished: each one gets a
    // hairline just outside its edge that stands out from the canvas ground.
    IStyleDocument *doc = document();
    const QColor ground = uniformBackdrop();
    if (!doc || !ground.isValid())
        return;
    const QColor edge = Kavrin::kvr_colorWithContrast(palette().color(QPalette::Mid), ground, ArtboardEdgeContrast);
    const QPointF v = scrollOrigin();
    const QPointF o = contentOrigin();
    const double z = m_scale;
    // In the viewport's coordinates, over the rendered content at every
    // paint: the rendered tiles keep to the boards' own pixels.
    painter->save();
    painter->setClipRegion(region);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const auto outline = [&](StyleObject *object) {
        const StyleArtboard *artboard = StyleArtboard::cast(object);
        if (!artboard || !artboard->isVisible() || isWorkspaceArtboard(object))
            return;
        const QRectF r = artboard->geometry();
        const QRectF shown(((r.topLeft() - o) * z) - v, r.size() * z);
        // Filled: a stroked line leaves out its end pixel where a clip cuts it.
        const QRect e = shown.toAlignedRect().adjusted(-1, -1, 1, 1);
        if (!region.intersects(e))
            return;
        painter->fillRect(QRect(e.left(), e.top(), e.width(), 1), edge);
        painter->fillRect(QRect(e.left(), e.bottom(), e.width(), 1), edge);
        painter->fillRect(QRect(e.left(), e.top(), 1, e.height()), edge);
        painter->fillRect(QRect(e.right(), e.top(), 1, e.height()), edge);
    };
    if (m_shownArtboard) {
        outline(m_shownArtboard.data());
    } else {
        for (int i = 0; i < doc->artboardCount(); ++i)
            outline(doc->artboardAt(i).data());
    }
    painter->restore();
}

void VHDocumentEditor::paintOverlay(QPainter *painter, const QRegion &region)
{
    paintArtboardEdges(painter, region);
    const double z = m_scale;
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRegion(region);
    painter->translate(-scrollOrigin());
    painter->scale(z, z);
    painter->translate(-contentOrigin());
    StyleObject *hover = m_hoverObject.data();
    if (m_inplaceEdit) {
        StyleObject *edited = m_inplaceEdit->object();
        const QTransform t = edited ? objectTransformTo(edited, nullptr) : QTransform();
        // The editor draws within its bounds (what its changes repaint): a
        // paint elsewhere, such as a scroll's strip, leaves it out.
        const QRectF documentBounds = t.mapRect(m_inplaceEdit->boundingRect());
        const QRectF shown(mapFromViewport(documentBounds.topLeft()), documentBounds.size() * z);
        if (!edited || region.intersects(shown.toAlignedRect().adjusted(-2, -2, 2, 2))) {
            painter->save();
            painter->setTransform(t, true);
            m_inplaceEdit->paint(painter);
            painter->restore();
        }
        if (hover && hover != edited && !isWorkspaceArtboard(hover)) {
            painter->save();
            painter->setTransform(objectTransformTo(hover, nullptr), true);
            painter->scale(1.0 / z, 1.0 / z);
            paintHoverOutline(painter, hover, z, palette().color(QPalette::Highlight));
            painter->restore();
        }
    }
    painter->restore();
}

void paintGrid(QPainter *painter, const QRectF &documentRect, double step, double lineWidth, const QColor &color)
{
    if (!painter || !(step > 0) || !std::isfinite(step))
        return;
    const double r = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const double sx = painter->transform().m11();
    const double sy = painter->transform().m22();
    const int w = roundHalfAway(documentRect.width() * sx * r);
    const int h = roundHalfAway(documentRect.height() * sy * r);
    if (w < 1 || h < 1)
        return;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.fill(0);
    const QRgb pixel = qPremultiply(color.rgba());
    const int n = qMax(1, roundHalfAway(lineWidth));
    const int half = n / 2;

    // Lines closer than a device pixel would cover every pixel; the loops
    // below are then bounded by the image instead of by the line count.
    if (step * sx * r < 1.0 || step * sy * r < 1.0) {
        image.fill(pixel);
    } else {
        const double left = documentRect.left();
        const double right = documentRect.right();
        const double first = std::floor(left / step) * step;
        for (qint64 i = 0;; ++i) {
            const double x = first + double(i) * step;
            if (x > right + 0.001)
                break;
            const int j = roundHalfAway(sx * r * (x - left)) - half;
            for (int c = j; c < j + n; ++c) {
                if (c < 0 || c >= w)
                    continue;
                for (int y = 0; y < h; ++y)
                    reinterpret_cast<QRgb *>(image.scanLine(y))[c] = pixel;
            }
        }
        const double top = documentRect.top();
        const double bottom = documentRect.bottom();
        const double firstY = std::floor(top / step) * step;
        for (qint64 i = 0;; ++i) {
            const double y = firstY + double(i) * step;
            if (y > bottom + 0.001)
                break;
            const int j = roundHalfAway((y - top) * sy * r) - half;
            for (int row = j; row < j + n; ++row) {
                if (row < 0 || row >= h)
                    continue;
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(row));
                for (int c = 0; c < w; ++c) {
                    if (line[c] != pixel)
                        line[c] = pixel;
                }
            }
        }
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(documentRect, image);
}

void paintHoverOutline(QPainter *painter, StyleObject *object, double scale, const QColor &color)
{
    if (!painter || !object)
        return;
    QColor stroke = object->kind() == StyleObjectKind::Component ? QColor(Qt::green) : color;
    QColor fill = stroke;
    stroke.setAlphaF(0.5f);
    fill.setAlphaF(0.02f);
    QPainterPath path;
    if (object->isShape()) {
        // Every shape kind paints through the shape paint info.
        if (const auto *info = static_cast<const StyleShapePaintInfo *>(object->paintInfo(StyleObject::AllParts))) {
            path = info->outline().isEmpty() ? info->strokePath() : info->outline();
            path = QTransform::fromScale(scale, scale).map(path);
        }
    }
    if (path.isEmpty()) {
        const QRectF r = object->rect();
        path.addRect(QRectF(r.topLeft() * scale, r.size() * scale));
    }
    painter->strokePath(path, QPen(stroke, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (!object->isContainer())
        painter->fillPath(path, fill);
}
