/*
 * Turns a stored fill description into a QBrush for a given painted size, and keeps its links to
 * theme colours and texture resources. The setters select the fill type and make the fill visible;
 * toBrush follows a colour link through the theme at most once, then ownBrush builds a solid,
 * texture or gradient brush from the fill that was reached. Whatever cannot be resolved, such as a
 * missing theme or resource, yields a brush that paints nothing. Unlinking replaces a reference
 * with the theme's value or drops it.
 */
#include "design/model/StyleShapeFill.h"

#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObjectTheme.h"

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// Texture images never grow beyond this per side, whatever the painted size.
constexpr double MaxTextureSide = 5000.0;

// Multiplies the colour's own alpha, so alpha 0.5 at opacity 0.5 gives 0.25. An invalid colour
// passes through unchanged.
QColor withOpacity(QColor color, double opacity)
{
    if (color.isValid())
        color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}

QImage withOpacity(const QImage &image, double opacity)
{
    // Opaque formats have no alpha to scale: work in premultiplied ARGB, where
    // scaling every channel scales the alpha and keeps the colour.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The clamp keeps channels within 0 to 255 and, since all four shrink by the same factor, no
    // colour channel ends up above its alpha, as the premultiplied format requires.
    const double factor = std::clamp(opacity, 0.0, 1.0);
    for (int y = 0; y < result.height(); ++y) {
        // Non-const scanLine detaches the image first, so the caller's pixels stay untouched even
        // when the conversion had nothing to do and shared them.
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(qRound(qRed(p) * factor), qRound(qGreen(p) * factor), qRound(qBlue(p) * factor),
                            qRound(qAlpha(p) * factor));
        }
    }
    return result;
}

// Each side is capped on its own, so the aspect ratio can change: 10000 x 2500 becomes 5000 x
// 2500.
QSizeF cappedSize(const QSizeF &size)
{
    return QSizeF(std::min(size.width(), MaxTextureSide), std::min(size.height(), MaxTextureSide));
}

// A painted size a texture can be scaled to: positive and finite.
bool isPaintableSize(const QSizeF &size)
{
    return size.width() > 0 && size.height() > 0 && std::isfinite(size.width()) && std::isfinite(size.height());
}

// Relative points are fractions of the painted size: (0.5, 0.5) on 200 x 100 maps to (100, 50).
// Absolute ones are used as they are.
QPointF mapPoint(const QPointF &p, const QSizeF &size, bool absolute)
{
    return absolute ? p : QPointF(p.x() * size.width(), p.y() * size.height());
}

} // namespace

// The round trip through rgba() also brings HSV and other colour specs to RGB, which matters
// because QColor equality compares the spec too. A colour link is left in place and still takes
// precedence in toBrush.
void StyleShapeFill::setColor(const QColor &color)
{
    m_fillType = Solid;
    m_transparent = false;
    // An invalid colour stays invalid: it means "no explicit colour" to its users.
    m_color = color.isValid() ? QColor::fromRgba(color.rgba()) : QColor();
}

void StyleShapeFill::setGradient(const StyleShapeGradient &gradient)
{
    m_fillType = Gradient;
    m_transparent = false;
    m_gradient.setValue(gradient);
}

void StyleShapeFill::setTexture(const StyleShapeTexture &texture)
{
    m_fillType = Texture;
    m_transparent = false;
    m_texture.setValue(texture);
}

// Compares every part, so a fill that paints nothing but has a changed opacity is not default.
bool StyleShapeFill::isDefault() const
{
    return *this == StyleShapeFill();
}

// Texture uids count whatever the current fill type is, since an inactive texture is still stored.
bool StyleShapeFill::hasLink() const
{
    return !m_colorLink.isNull() || !texture().uid().isNull();
}

bool StyleShapeFill::isLinkedTo(const QUuid &id) const
{
    return m_colorLink == id || texture().uid() == id;
}

// At most one reference is handled per call, the colour link being tried first.
void StyleShapeFill::unlink(const StyleObjectTheme *theme, const QUuid &id)
{
    if (!m_colorLink.isNull() && (id.isNull() || m_colorLink == id)) {
        // Takes over the whole theme value, including type, opacity and gradient. Without a theme
        // the fill keeps its own stored values and only loses the link.
        if (theme)
            *this = theme->colorValue(m_colorLink);
        // Must follow the assignment, because the copied theme value may bring a link of its own.
        m_colorLink = QUuid();
    } else if (texture().uid() == id) {
        // Only the uid is cleared; the texture's other settings stay. A fill of another type, say
        // Solid, keeps painting as before.
        m_texture.edit().setUid(QUuid());
        if (m_fillType == Texture) {
            m_fillType = NoFill;
            m_transparent = true;
        }
    }
}

void StyleShapeFill::unlink(const IStyleObjectTree *tree, const QUuid &id)
{
    unlink(tree ? tree->theme() : nullptr, id);
}

QBrush StyleShapeFill::toBrush(const QSizeF &size, const IStyleObjectTree *tree) const
{
    return toBrush(size, tree ? tree->theme() : nullptr);
}

QBrush StyleShapeFill::toBrush(const QSizeF &size, const StyleObjectTheme *theme) const
{
    // A link wins over the fill's own type and opacity; those of the theme value are used instead.
    // A transparent fill skips the lookup and ends as an empty brush in ownBrush.
    if (!m_transparent && !m_colorLink.isNull()) {
        // One level only: a link stored inside a theme value is not followed,
        // so a value that names itself (or a cycle of values) cannot recurse.
        if (!theme)
            return QBrush(Qt::NoBrush);
        return theme->colorValue(m_colorLink).ownBrush(size, theme);
    }
    return ownBrush(size, theme);
}

// Ignores m_colorLink, which is what limits link following to one level. The theme is needed only
// to find texture images.
QBrush StyleShapeFill::ownBrush(const QSizeF &size, const StyleObjectTheme *theme) const
{
    if (m_fillType == NoFill || m_transparent)
        return QBrush(Qt::NoBrush);

    switch (m_fillType) {
    case Solid:
        return QBrush(withOpacity(m_color, m_opacity), Qt::SolidPattern);

    case Texture: {
        const StyleShapeTexture &texture = m_texture.value();
        // A default QBrush has the NoBrush style, so each early return below paints nothing.
        QBrush brush;
        if (texture.uid().isNull() || !theme)
            return brush;
        const int index = theme->resourceIndex(texture.uid());
        if (index < 0)
            return brush;
        QImage image = theme->resource(index).image();
        if (image.isNull())
            return brush;
        // Full opacity skips the copy and the per-pixel pass.
        if (m_opacity != 1.0)
            image = withOpacity(image, m_opacity);

        switch (texture.scaleBehavior()) {
        case StyleShapeTexture::Fill: {
            if (!isPaintableSize(size))
                return brush;
            // toSize rounds, so a positive side under half a pixel becomes 0; the check below
            // catches that.
            const QSize target = cappedSize(size).toSize();
            if (target.isEmpty())
                return brush;
            // Stretches to the painted size without keeping proportions: a 100 x 100 image on 200
            // x 50 is squashed to 200 x 50.
            brush.setTextureImage(image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            return brush;
        }
        case StyleShapeTexture::Cover:
            // The image keeps its own pixel size, and a texture brush repeats it over larger
            // areas.
            brush.setTextureImage(image);
            return brush;
        case StyleShapeTexture::Fit: {
            // The canvas is capped like the other cases; the brush transform
            // stretches it back over the painted size.
            if (!isPaintableSize(size))
                return brush;
            const QSize canvasSize = cappedSize(size).toSize();
            if (canvasSize.isEmpty())
                return brush;
            // The image covers the painted rect keeping its aspect ratio, centred;
            // it is drawn straight from the source, so no oversized intermediate
            // image is made.
            const QSizeF covered = QSizeF(image.size()).scaled(size, Qt::KeepAspectRatioByExpanding);
            // Canvas pixels per painted unit: 10000 wide on a 5000 canvas gives 0.5, and rounding
            // alone can also move it slightly off 1.
            const double sx = canvasSize.width() / size.width();
            const double sy = canvasSize.height() / size.height();
            // A 100 x 100 image on 200 x 100 is covered by 200 x 200, placed at y = -50, so the
            // canvas edges cut 50 off the top and bottom.
            const QRectF placed((size.width() - covered.width()) / 2.0 * sx,
                                (size.height() - covered.height()) / 2.0 * sy, covered.width() * sx,
                                covered.height() * sy);
            QImage canvas(canvasSize, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            {
                // The inner scope ends the painter before the canvas is handed to the brush.
                QPainter painter(&canvas);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(placed, image);
            }
            brush.setTextureImage(canvas);
            // With sx = 0.5 the brush is scaled by 2, so the canvas spans the painted width again.
            if (!qFuzzyCompare(sx, 1.0) || !qFuzzyCompare(sy, 1.0))
                brush.setTransform(QTransform::fromScale(1.0 / sx, 1.0 / sy));
            return brush;
        }
        default:
            return brush;
        }
    }

    case Gradient: {
        const StyleShapeGradient &source = m_gradient.value();
        // Unknown units count as relative.
        const bool absolute = source.units() == StyleShapeGradient::Space;
        // The specific gradient classes add no data to QGradient, so assigning them to the base
        // loses nothing.
        QGradient gradient;
        switch (source.type()) {
        case StyleShapeGradient::Linear:
            gradient = QLinearGradient(mapPoint(source.p1(), size, absolute),
                                       mapPoint(source.p2(), size, absolute));
            break;
        case StyleShapeGradient::Radial: {
            // A relative radius is a fraction of the shorter side: 0.5 on 200 x 100 gives 50.
            const double radius = absolute ? source.radius()
                                           : source.radius() * std::min(size.width(), size.height());
            gradient = QRadialGradient(mapPoint(source.center(), size, absolute), radius,
                                       mapPoint(source.focal(), size, absolute));
            break;
        }
        case StyleShapeGradient::Angular:
            gradient = QConicalGradient(mapPoint(source.center(), size, absolute), source.angle());
            break;
        default:
            return QBrush(Qt::NoBrush);
        }
        QGradientStops stops = source.stops();
        // Opacity is applied to each stop, since the brush has no overall alpha.
        for (auto &stop : stops)
            stop.second = withOpacity(stop.second, m_opacity);
        gradient.setStops(stops);
        return QBrush(gradient);
    }

    default:
        return QBrush(Qt::NoBrush);
    }
}

bool StyleShapeFill::operator==(const StyleShapeFill &other) const
{
    // Inactive parts count too: two solid fills of one colour differ if their stored gradients do.
    return m_fillType == other.m_fillType && m_color == other.m_color && m_texture == other.m_texture
        && m_gradient == other.m_gradient && m_transparent == other.m_transparent && m_opacity == other.m_opacity
        && m_colorLink == other.m_colorLink;
}
