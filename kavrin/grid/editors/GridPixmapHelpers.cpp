/*
 * Prepares icons and pixmaps for cells and draws them. A plain glyph is recoloured at paint time:
 * kvr_paintKindGlyph fills its shape with a given colour, and the icon from kvr_penGlyphIcon calls
 * it with the painter's current pen colour. Where there is no paint device, the pixel ratio counts
 * as 1.
 */
#include "kavrin/grid/editors/GridPixmapHelpers.h"

#include <QBitmap>
#include <QPaintDevice>
#include <QIconEngine>
#include <QPainter>
#include <QString>
#include <QStyle>

#include <cmath>

namespace Kavrin {

QPixmap kvr_createPixmapForPainter(QPainter *painter, const QSize &size)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    // Rounded, not cut: 15 logical pixels at ratio 1.5 make 22.5, so the pixmap gets 23.
    QPixmap pixmap(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon kvr_keyedIcon(const QString &resource)
{
    QPixmap pixmap(resource);
    if (!pixmap.isNull())
        pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
    return QIcon(pixmap);
}

void kvr_paintKindIcon(QPainter &painter, const QIcon &icon, const QRect &rect, bool enabled)
{
    icon.paint(&painter, rect, Qt::AlignHCenter | Qt::AlignVCenter, enabled ? QIcon::Normal : QIcon::Disabled,
               QIcon::Off);
}

void kvr_paintKindGlyph(QPainter &painter, const QIcon &icon, const QRect &rect, const QColor &color)
{
    const QSize size = icon.actualSize(rect.size());
    if (size.isEmpty())
        return;
    const QPaintDevice *device = painter.device();
    QPixmap glyph = icon.pixmap(size, device ? device->devicePixelRatioF() : 1.0);
    {
        // The block ends this painter before the glyph is drawn. SourceIn keeps the glyph's alpha
        // and replaces its colour, so soft edges survive.
        QPainter tint(&glyph);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRect(QPoint(0, 0), glyph.deviceIndependentSize().toSize()), color);
    }
    painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect), glyph);
}

namespace {

class PenGlyphEngine : public QIconEngine
{
public:
    explicit PenGlyphEngine(const QIcon &glyph)
        : m_glyph(glyph)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        kvr_paintKindGlyph(*painter, m_glyph, rect, painter->pen().color());
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_glyph.actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // No painter is at hand here, so the glyph comes back in its own colours.
        return m_glyph.pixmap(size, mode, state);
    }

    QIconEngine *clone() const override { return new PenGlyphEngine(m_glyph); }

private:
    QIcon m_glyph;
};

} // namespace

QIcon kvr_penGlyphIcon(const QIcon &glyph)
{
    // A null glyph gives a null icon, so callers can still test isNull(); otherwise QIcon owns the
    // engine.
    return glyph.isNull() ? QIcon() : QIcon(new PenGlyphEngine(glyph));
}

} // namespace Kavrin
