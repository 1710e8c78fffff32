/*
 * Paints a widget as an acrylic surface: a backdrop first, then a tiled brush of tint and noise.
 * The backdrop is either the title bar's window background or a blurred copy of what the window's
 * backing store already holds under the widget. In the second case paintBackground() grabs the
 * pixels, and blurs them again only if the grab changed something. The grabbed image, the blurred
 * image and the brush are cached in the private object, so whatever alters the tint or an opacity
 * has to rebuild the brush.
 */
#include "kavrin/frame/MaterialWidget.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/FrameFunctions.h"
#include "kavrin/frame/MaterialWidget_p.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/frame/WindowTitleBar_p.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QVariant>

#include <cmath>

// QtWidgets exports this function but declares it in no public header. The declaration must match
// the library's own signature, or linking fails.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QImage &blurImage, qreal radius, bool quality, int transposed = 0);
QT_END_NAMESPACE

namespace Kavrin {

const QImage &MaterialWidgetPrivate::noiseImage()
{
    static const QImage noise(QStringLiteral(":/res/acrylic_noise.png"));
    return noise;
}

MaterialWidget::MaterialWidget(QWidget *parent, Qt::WindowFlags flags)
    : MaterialWidget(*new MaterialWidgetPrivate, parent, flags)
{
}

// Lets a derived class supply its own private object. The widget takes ownership and deletes it in
// the destructor.
MaterialWidget::MaterialWidget(MaterialWidgetPrivate &d, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_d(&d)
{
    m_d->m_q = this;
    kvr_initializeDrawingResources();
    // Native siblings would take the widget out of its window's backing
    // store, which the in-app blend reads.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    // With auto-fill, Qt would paint the palette colour into the backing store before
    // paintEvent(), and the in-app blend would grab that instead of the content beneath.
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Window);
    setBlendType(InAppBlend);
    m_d->acrylicBrush = createAcrylicBrush();
}

MaterialWidget::~MaterialWidget()
{
    delete m_d;
}

MaterialWidget::BlendType MaterialWidget::blendType() const
{
    return m_d->blendType;
}

void MaterialWidget::setBlendType(BlendType type)
{
    if (m_d->blendType == type)
        return;
    m_d->blendType = type;
    // An opaque widget spares Qt from painting what lies beneath it. The in-app blend needs
    // exactly that content, so the attribute is set for the background blend alone.
    setAttribute(Qt::WA_OpaquePaintEvent, type == BackgroundBlend);
    if (QGraphicsEffect *effect = graphicsEffect())
        effect->setEnabled(type == InAppBlend);
    update();
}

const QColor &MaterialWidget::tintColor() const
{
    // Transparent stands for "no tint set", and the palette's background colour takes its place.
    if (m_d->tintColor == QColor(Qt::transparent))
        return palette().color(backgroundRole());
    return m_d->tintColor;
}

void MaterialWidget::setTintColor(const QColor &color)
{
    // The colour is stored before setPalette(), because the resulting PaletteChange event rebuilds
    // the brush in changeEvent(), which reads it through tintColor().
    m_d->tintColor = color;
    QPalette copy = palette();
    copy.setBrush(QPalette::All, backgroundRole(), QBrush(color));
    setPalette(copy);
    update();
}

double MaterialWidget::tintOpacity() const
{
    return m_d->tintOpacity;
}

void MaterialWidget::setTintOpacity(double opacity)
{
    if (m_d->tintOpacity == opacity)
        return;
    m_d->tintOpacity = opacity;
    m_d->acrylicBrush = createAcrylicBrush();
    update();
}

double MaterialWidget::noiseOpacity() const
{
    return m_d->noiseOpacity;
}

void MaterialWidget::setNoiseOpacity(double opacity)
{
    if (m_d->noiseOpacity == opacity)
        return;
    m_d->noiseOpacity = opacity;
    m_d->acrylicBrush = createAcrylicBrush();
    update();
}

void MaterialWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintBackground(&painter, event->region());
}

void MaterialWidget::resizeEvent(QResizeEvent *)
{
}

void MaterialWidget::showEvent(QShowEvent *)
{
}

void MaterialWidget::hideEvent(QHideEvent *)
{
}

void MaterialWidget::changeEvent(QEvent *event)
{
    // The brush has the tint baked into its pixels, and that tint may come from the palette.
    if (event->type() == QEvent::PaletteChange)
        m_d->acrylicBrush = createAcrylicBrush();
    QWidget::changeEvent(event);
}

void MaterialWidget::paintBackground(QPainter *painter, const QRegion &region)
{
    const QRect r(0, 0, width(), height());
    // An empty region means the whole widget.
    const QRegion clip = region.isEmpty() ? QRegion(r) : region;
    painter->setClipRegion(clip, Qt::ReplaceClip);
    // A disabled surface is a plain panel of its tint: what moved behind it
    // would read as live content, and without the tint it vanished.
    if (!isEnabled() && m_d->blendType != DisabledBlend) {
        painter->fillRect(r, tintColor());
        return;
    }
    switch (m_d->blendType) {
    case BackgroundBlend:
        // The widget paints opaquely: without a desktop picture behind it the
        // tint would fall on whatever the window showed there before.
        painter->fillRect(r, palette().color(backgroundRole()));
        if (WindowTitleBar *titleBar = WindowTitleBar::find(window()))
            titleBar->kvr_d()->paintWindowBackground(painter, this);
        break;
    case InAppBlend:
        // If the grab changed nothing or could not be made, the last blurred image is drawn again.
        if (grabBackstageToBuffer(clip))
            makeBlur();
        if (!m_d->blurred.isNull()) {
            // The target rectangle is in widget coordinates, the source rectangle in the pixels of
            // the blurred image.
            for (const QRect &q : clip)
                painter->drawImage(q, m_d->blurred, kvr_toNativeDPI(q, this, false));
        }
        break;
    default:
        // With blending disabled nothing is painted, not even the tint.
        return;
    }
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(1.0);
    painter->fillRect(r, m_d->acrylicBrush);
    painter->restore();
}

// Bakes tint and noise into one 64x64 tile that the brush repeats, so a paint needs a single fill.
// The noise goes over the tint, each with its own opacity: an opaque tint at 0.8 gives the tile an
// alpha of about 204. Without the noise image the tile holds the tint alone.
QBrush MaterialWidget::createAcrylicBrush()
{
    ++m_d->brushBuilds;
    const QImage &noise = MaterialWidgetPrivate::noiseImage();
    QImage tile(64, 64, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setOpacity(m_d->tintOpacity);
    painter.fillRect(tile.rect(), tintColor());
    if (!noise.isNull()) {
        painter.setOpacity(m_d->noiseOpacity);
        painter.fillRect(tile.rect(), QBrush(noise));
    }
    painter.end();
    return QBrush(tile);
}

bool MaterialWidget::grabBackstageToBuffer(const QRegion &region)
{
    const QSize size = kvr_toNativeDPI(this->size(), this, true);
    if (m_d->backstage.size() != size) {
        // A new size starts from a transparent image, so old pixels never mix with the new layout.
        m_d->backstage = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_d->backstage.fill(Qt::transparent);
    }
    QBackingStore *store = window()->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    // The cast below is valid only for a raster store, whose paint device is a QImage.
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage &source = *static_cast<QImage *>(device);
    m_d->backstage.setDevicePixelRatio(source.devicePixelRatio());
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    bool changed = false;
    for (const QRect &q : region) {
        // The same rectangle is needed in two places: shifted by the widget's offset to read from
        // the window, and unshifted to write to the widget's own image. At a scale of 2, a point
        // at (10, 10) in a widget at (100, 50) is read from (220, 120) and written to (20, 20).
        const QRect wanted = kvr_toNativeDPI(q.translated(offset), this, true);
        QImage chunk = source.copy(wanted);
        if (chunk.format() != QImage::Format_ARGB32_Premultiplied)
            chunk = chunk.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Beyond the window's edge (a part only a grab shows) nothing lies
        // behind the widget: its own ground stands in for copy()'s black,
        // which the blur and the tint turned into a dark band.
        const QRegion beyond = QRegion(wanted) - QRegion(source.rect());
        if (!beyond.isEmpty()) {
            const qreal chunkRatio = chunk.devicePixelRatio();
            // With a ratio of 1 the painter works in raw pixels, the unit of the rectangles in
            // beyond.
            chunk.setDevicePixelRatio(1);
            QPainter painter(&chunk);
            for (const QRect &b : beyond)
                painter.fillRect(b.translated(-wanted.topLeft()), palette().color(backgroundRole()));
            painter.end();
            chunk.setDevicePixelRatio(chunkRatio);
        }
        // The copy runs for each rectangle, even once a change has been found; otherwise later
        // parts would keep old pixels.
        if (kvr_image_copy(m_d->backstage, kvr_toNativeDPI(q.topLeft(), this, true), chunk))
            changed = true;
    }
    return changed;
}

// The reverse of grabBackstageToBuffer(): writes an image laid out in the widget's native pixels
// back into the window's raster store. Other kinds of store are left untouched.
void MaterialWidget::setBackstageToWindow(const QImage &image, const QRegion &region)
{
    QBackingStore *store = window()->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    QImage &target = *static_cast<QImage *>(device);
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    // The byte copy serves the 32-bit ARGB stores; any other store (an
    // opaque RGB32 one, say) is painted over, or the call would do nothing.
    const auto copyTo = [&target](const QPoint &pos, const QImage &source) {
        if (target.format() == QImage::Format_ARGB32 || target.format() == QImage::Format_ARGB32_Premultiplied) {
            kvr_image_copy(target, pos, source.format() == target.format() ? source
                                                                            : source.convertToFormat(target.format()));
            return;
        }
        QImage chunk = source;
        const qreal ratio = target.devicePixelRatio();
        chunk.setDevicePixelRatio(ratio);
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The painter scales by the target's ratio, so the pixel position is divided by it first:
        // (200, 100) at a ratio of 2 becomes (100, 50).
        painter.drawImage(QPointF(pos) / ratio, chunk);
    };
    // A region that spans the whole widget is copied in one piece, without cutting the image up.
    if (region.boundingRect() == rect()) {
        copyTo(kvr_toNativeDPI(offset, this, true), image);
        return;
    }
    for (const QRect &q : region)
        copyTo(kvr_toNativeDPI(q.topLeft() + offset, this, true), image.copy(kvr_toNativeDPI(q, this, true)));
}

QRect MaterialWidget::clipRect() const
{
    return inputMethodQuery(Qt::ImInputItemClipRectangle).toRect();
}

void MaterialWidget::makeBlur()
{
    ++m_d->blurs;
    const QImage &backstage = m_d->backstage;
    QImage &blurred = m_d->blurred;
    if (blurred.size() != backstage.size() || blurred.format() != backstage.format()
        || blurred.devicePixelRatio() != backstage.devicePixelRatio()) {
        blurred = QImage(backstage.size(), backstage.format());
        blurred.setDevicePixelRatio(backstage.devicePixelRatio());
    }
    // A new QImage has undefined contents and a reused one still holds the last blur, which would
    // show through.
    blurred.fill(Qt::transparent);
    QPainter painter(&blurred);
    // Blurring at a quarter of the size costs far less and spreads the radius: 400x200 shrinks to
    // 100x50, where a radius of 24 corresponds to about 96 at full size.
    const QSize smallSize(qRound(backstage.width() / 4.0), qRound(backstage.height() / 4.0));
    QImage small = backstage.scaled(smallSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A picture one pixel wide rounds to a width of 0, which gives a null image; the result then
    // stays transparent.
    if (small.isNull())
        return;
    // The blur fades the picture into transparency towards its edges (to
    // 55 % at the sides), and through the faded layer the window's own sharp
    // pixels showed: text behind the surface stayed readable. A picture with
    // no transparency of its own keeps none after the blur.
    bool opaque = true;
    for (int y = 0; y < small.height() && opaque; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(small.constScanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                opaque = false;
                break;
            }
        }
    }
    qt_blurImage(small, 24.0, false, 0);
    // RGB32 has no alpha, so the fading at the edges is dropped.
    if (opaque && small.format() == QImage::Format_ARGB32_Premultiplied)
        small = small.convertToFormat(QImage::Format_RGB32);
    // Undoes the reduction to a quarter. Dividing by the pixel ratio gives the logical size: at a
    // ratio of 2, 100 pixels are 50 units, scaled to 200, which is 400 pixels again.
    painter.scale(4, 4);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), small.size() / small.devicePixelRatio()), small);
}

} // namespace Kavrin
