/*
 * Paints a path in layers, white, brush, optional theme shade and border, and finds text and edge
 * colours that stand out on it. kvr_shadedPathTextColor measures the unshaded brush; given that
 * text colour, drawing weakens the shade until the text reads. The ground and edge functions draw
 * the path into an image and sample its pixels, so they need the same brush, pen and text as the
 * real drawing.
 */
#include "kavrin/grid/primitives/GridShadedPath.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace Kavrin {

namespace {

constexpr double ShadeOpacity = 0.85;
// Text on the shade reads at 4.5:1; a little above it, for the smoothing
// between the gradient's bands.
constexpr double ShadeTextContrast = 4.6;
// What the text colour asks of the unshaded ground, leaving the shade room.
constexpr double GroundTextContrast = 16.0;

// The colour the brush shows over white where it is plainest: a gradient
// brush counts by its darkest stop.
QColor brushGround(const QBrush &brush)
{
    // Stays white for a brush that is neither solid nor gradient, such as a texture.
    QColor ground = Qt::white;
    if (brush.style() == Qt::SolidPattern) {
        ground = kvr_mixColors(ground, brush.color(), brush.color().alphaF());
    } else if (const QGradient *gradient = brush.gradient()) {
        double darkest = 2.0;
        for (const QGradientStop &stop : gradient->stops()) {
            const QColor mixed = kvr_mixColors(Qt::white, stop.second, stop.second.alphaF());
            if (mixed.lightnessF() < darkest) {
                darkest = mixed.lightnessF();
                ground = mixed;
            }
        }
    }
    return ground;
}

// The shade's opacity, lowered from its usual strength until text reads on
// both ends of the gradient.
double shadeOpacity(const QGradient &gradient, const QBrush &brush, const QColor &text)
{
    if (!text.isValid())
        return ShadeOpacity;
    const QColor ground = brushGround(brush);
    const QGradientStops stops = gradient.stops();
    for (int step = 0; step <= 17; ++step) {
        // Goes down in steps of 0.05: 0.85, 0.80 and so on to 0 at step 17. The first to pass is
        // the strongest shade the text allows.
        const double opacity = ShadeOpacity * (17 - step) / 17.0;
        const bool reads = std::all_of(stops.cbegin(), stops.cend(), [&](const QGradientStop &stop) {
            const QColor shown = kvr_mixColors(ground, stop.second, opacity * stop.second.alphaF());
            return kvr_contrastRatio(shown, text) >= ShadeTextContrast;
        });
        if (reads)
            return opacity;
    }
    return 0.0;
}

} // namespace

void kvr_drawShadedPath(QPainter *painter, const QPainterPath &path, const QBrush &brush, const QPen &pen, bool shade,
                        const QColor &text)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A stroke is centred on its path, so doubling the width puts one full pen width inside: a pen
    // of 1.5 gives a stroke of 3. Taking away the stroke's outer part leaves the ring inside the
    // path.
    QPainterPathStroker stroker(pen);
    stroker.setWidth(pen.widthF() * 2);
    const QPainterPath stroke = stroker.createStroke(path);
    const QPainterPath ring = stroke.subtracted(stroke.subtracted(path));
    // White lies under a translucent brush because brushGround measures it over white.
    painter->fillPath(path, Qt::white);
    painter->fillPath(path, brush);
    if (shade) {
        const QGradient gradient = GridBase::themeManager()->shadeGradient(path.boundingRect().toRect());
        const double opacity = painter->opacity();
        // Scales the caller's opacity rather than replacing it, and is undone before the ring is
        // filled so that the border is not weakened with the shade.
        painter->setOpacity(opacity * shadeOpacity(gradient, brush, text));
        painter->fillPath(path, gradient);
        painter->setOpacity(opacity);
    }
    painter->fillPath(ring, pen.brush());
    painter->restore();
}

QColor kvr_shadedPathGroundColor(const QPainterPath &path, const QBrush &brush, const QPen &pen, const QRect &rect,
                                 const QColor &text)
{
    if (rect.isEmpty())
        return Qt::white;
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-rect.topLeft());
        kvr_drawShadedPath(&painter, path, brush, pen, true, text);
    }
    // These are 64-bit because, at 255 a pixel, an int would overflow past about 8.4 million
    // pixels. Parts of rect outside the path count as white.
    qint64 red = 0, green = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    const qint64 count = qint64(image.width()) * image.height();
    return QColor(int(red / count), int(green / count), int(blue / count));
}

QColor kvr_shadedPathTextColor(const QBrush &brush, const QColor &preferred)
{
    return kvr_colorWithContrast(preferred, brushGround(brush), GroundTextContrast);
}

QColor kvr_shadedPathEdgeColor(const QPainterPath &path, const QBrush &brush, const QPen &pen, bool shade,
                               const QColor &text, const QColor &outside)
{
    const QColor edge = pen.color();
    const QRect bounds = path.boundingRect().toAlignedRect();
    if (bounds.isEmpty())
        return edge;
    // The ground as drawn, without its border: a shade gradient or a textured
    // brush has no one colour to measure against.
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    // Transparent, not white: the scans below find the path by its opaque pixels.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-bounds.topLeft());
        // A transparent brush leaves the border ring unpainted, so the samples show the ground
        // only.
        QPen none = pen;
        none.setBrush(Qt::transparent);
        kvr_drawShadedPath(&painter, path, brush, none, shade, text);
    }
    // Just inside the border, from each side, the ground beside the edge.
    const int inset = qMax(1, int(std::ceil(pen.widthF()))) + 2;
    QList<QColor> grounds;
    if (outside.isValid())
        grounds.append(outside);
    const auto opaque = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) == 255; };
    for (int y = 0; y < image.height(); y += 3) {
        int left = 0;
        while (left < image.width() && !opaque(left, y))
            ++left;
        int right = image.width() - 1;
        while (right >= 0 && !opaque(right, y))
            --right;
        // Skips rows the path misses or hardly fills. A pen of 1.5 gives an inset of 4, so a span
        // from 0 to 8 is left out, as both samples would fall on pixel 4, while 0 to 9 gives 4 and
        // 5.
        if (right - left <= 2 * inset)
            continue;
        grounds.append(QColor(image.pixel(left + inset, y)));
        grounds.append(QColor(image.pixel(right - inset, y)));
    }
    // Rows only meet the left and right sides; columns add the top and bottom.
    for (int x = 0; x < image.width(); x += 3) {
        int top = 0;
        while (top < image.height() && !opaque(x, top))
            ++top;
        int bottom = image.height() - 1;
        while (bottom >= 0 && !opaque(x, bottom))
            --bottom;
        if (bottom - top <= 2 * inset)
            continue;
        grounds.append(QColor(image.pixel(x, top + inset)));
        grounds.append(QColor(image.pixel(x, bottom - inset)));
    }
    const auto weakest = [&grounds](const QColor &color) {
        // The highest contrast there is, 21:1, stays when there is no ground to compare, so the
        // pen's colour is then kept.
        double ratio = 21.0;
        for (const QColor &ground : std::as_const(grounds))
            ratio = std::min(ratio, kvr_contrastRatio(color, ground));
        return ratio;
    };
    constexpr double EdgeContrast = 3.0;
    if (weakest(edge) >= EdgeContrast)
        return edge;
    QColor best = edge;
    // Black is tried to the end before white, so a darker edge wins even where a lighter one would
    // need a smaller move.
    for (const QColor &end : {QColor(Qt::black), QColor(Qt::white)}) {
        for (int step = 1; step <= 20; ++step) {
            QColor moved = kvr_mixColors(edge, end, step / 20.0);
            moved.setAlpha(edge.alpha());
            if (weakest(moved) >= EdgeContrast)
                return moved;
            // Remembers the colour with the best contrast on its weakest ground, for when neither
            // direction reaches 3:1.
            if (weakest(moved) > weakest(best))
                best = moved;
        }
    }
    return best;
}

} // namespace Kavrin
