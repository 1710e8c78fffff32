#include "studio/VHDocumentEditor.h"

#include "studio/VHDocumentInplaceEdit.h"

#include "design/document/IStyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapePaintInfo.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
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
        // A scroll moves what the cache holds; only other changes discard it.
        if (!m_scrolling)
            m_validRegion = QRegion();
        viewport()->update();
        return;
    }
    m_validRegion -= rect;
    viewport()->update(rect);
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

void VHDocumentEditor::collectShownAreas(VHDocumentInplaceEdit *edit, QList<ShownArea> *areas) const
{
    StyleObject *object = edit ? edit->object() : nullptr;
    if (!object)
        return;
    auto add = [areas](StyleObject *o, bool always) {
        const QTransform t = objectTransformTo(o, nullptr);
        const QRectF r = o->rect();
        areas->append({o->uuid(), t.mapRect(r), t.mapRect(r.united(o->boundingRect())), always});
    };
    add(object, true);
    // The handles and whatever else the editor draws over its object.
    areas->append({QUuid(), QRectF(), objectTransformTo(object, nullptr).mapRect(edit->boundingRect()), true});

    // Containers that resize with the object, and the siblings their auto
    // layouts move, count where their frames changed; containers that draw
    // their children together repaint whole.
    QList<QUuid> components;
    StyleObject *child = object;
    for (StyleObject *up = object; up && up->kind() >= StyleObjectKind::ComponentState; up = up->parent()) {
        if (const StyleComponent *component = StyleComponent::cast(up)) {
            if (!component->componentId().isNull() && !components.contains(component->componentId()))
                components.append(component->componentId());
        }
        if (up == object)
            continue;
        const int kind = up->kind();
        add(up, kind == StyleObjectKind::Grid || kind == StyleObjectKind::Mask || kind == StyleObjectKind::Compound);
        if (StyleLayoutSupport::layoutOf(up, false)) {
            const int count = up->childCount();
            for (int i = 0; i < count; ++i) {
                StyleObject *sibling = up->childAt(i).data();
                if (sibling && sibling != child && sibling->isShape())
                    add(sibling, false);
            }
        }
        child = up;
    }

    // Synchronisation carries a change inside a component to its master, its
    // linked instance and every instance, and on to the components that hold
    // those.
    StyleObjectTreeMeta *tree = object->tree() && object->tree()->isMeta()
        ? static_cast<StyleObjectTreeMeta *>(object->tree())
        : nullptr;
    for (int i = 0; tree && i < components.size(); ++i) {
        const StyleComponentEntry *entry = tree->findComponentEntry(components.at(i));
        if (!entry)
            continue;
        QList<StyleObject *> members = entry->instances;
        members.append(entry->master);
        members.append(entry->linkedInstance);
        for (StyleObject *member : std::as_const(members)) {
            if (!member)
                continue;
            add(member, true);
            for (StyleObject *up = member->parent(); up && up->kind() >= StyleObjectKind::ComponentState;
                 up = up->parent()) {
                const StyleComponent *holder = StyleComponent::cast(up);
                if (holder && !holder->componentId().isNull() && !components.contains(holder->componentId()))
                    components.append(holder->componentId());
            }
        }
    }
}

void VHDocumentEditor::invalidateEditChange(VHDocumentInplaceEdit *edit)
{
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
    m_cacheImage = QImage();
    m_scratchImage = QImage();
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

void VHDocumentEditor::paintEvent(QPaintEvent *event)
{
    Kavrin::RibbonWorkspace::paintEvent(event);
    const QRegion exposed = event->region();
    QPainter painter(viewport());
    painter.setClipRegion(exposed);
    paintBackground(&painter);

    QRegion pending = exposed;
    ensureCache();
    const QPointF v = scrollOrigin();
    const double z = m_scale;
    if (z != m_lastPaintScale)
        m_validRegion = QRegion();
    const QRect viewRect = viewport()->rect();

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
        const int band = roundHalfAway(2.0 * z);
        QList<QRect> moving;
        for (const QRect &q : m_validRegion) {
            const QRectF moved = QRectF(q).translated(delta);
            if (moved == QRectF(q))
                correct += q;
            else
                moving.append(q);
        }
        if (!moving.isEmpty()) {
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
                const QRect kept = moved.intersected(QRectF(q)).toAlignedRect().adjusted(band, band, -band, -band);
                if (!kept.isEmpty())
                    correct += kept;
            }
        }
        correct &= viewRect;
        pending -= correct;
        if (!pending.isEmpty()) {
            QPainter cache(&m_cacheImage);
            cache.setCompositionMode(QPainter::CompositionMode_Clear);
            for (const QRect &r : pending)
                cache.fillRect(r, Qt::transparent);
            cache.setCompositionMode(QPainter::CompositionMode_SourceOver);
            renderContent(&cache, pending);
            m_lastRendered = pending;
            ++m_renderCount;
        } else {
            m_lastRendered = QRegion();
        }
        for (const QRect &u : exposed) {
            const QRect source = QRectF(QRectF(u).topLeft() * ratio, QRectF(u).size() * ratio).toRect();
            painter.drawImage(u, m_cacheImage, source);
        }
        // What the cache holds now: the kept pixels and everything just shown.
        m_validRegion = (correct | exposed) & viewRect;
    }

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
    m_lastPaintScale = z;

    // What the next step of the in-place editor starts from.
    m_shownAreas.clear();
    StyleObject *edited = m_inplaceEdit ? m_inplaceEdit->object() : nullptr;
    m_shownValid = edited != nullptr;
    if (edited) {
        collectShownAreas(m_inplaceEdit, &m_shownAreas);
        m_shownObject = edited->uuid();
        m_shownContentOrigin = contentOrigin();
    }
}

void VHDocumentEditor::renderContent(QPainter *painter, const QRegion &region)
{
    IStyleDocument *doc = document();
    if (!doc)
        return;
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
    const QRegion documentRegion = toDocumentRegion(region, v, z, o, 1);
    if (!m_shownArtboard) {
        doc->paint(painter, m_contentObject, documentRegion, z);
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
            doc->paint(painter, StyleObjectRef(artboard), clip, z);
            painter->restore();
        }
    }
    painter->restore();
}

void VHDocumentEditor::paintOverlay(QPainter *painter, const QRegion &region)
{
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
        painter->save();
        if (edited)
            painter->setTransform(objectTransformTo(edited, nullptr), true);
        m_inplaceEdit->paint(painter);
        painter->restore();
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
