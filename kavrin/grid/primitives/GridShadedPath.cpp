#include "kavrin/grid/primitives/GridShadedPath.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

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
    QPainterPathStroker stroker(pen);
    stroker.setWidth(pen.widthF() * 2);
    const QPainterPath stroke = stroker.createStroke(path);
    const QPainterPath ring = stroke.subtracted(stroke.subtracted(path));
    painter->fillPath(path, Qt::white);
    painter->fillPath(path, brush);
    if (shade) {
        const QGradient gradient = GridBase::themeManager()->shadeGradient(path.boundingRect().toRect());
        const double opacity = painter->opacity();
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

} // namespace Kavrin
