#include "kavrin/grid/primitives/GridShadedPath.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

namespace Kavrin {

namespace {

constexpr double ShadeOpacity = 0.85;

} // namespace

void kvr_drawShadedPath(QPainter *painter, const QPainterPath &path, const QBrush &brush, const QPen &pen, bool shade)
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
        const double opacity = painter->opacity();
        painter->setOpacity(opacity * ShadeOpacity);
        painter->fillPath(path, GridBase::themeManager()->shadeGradient(path.boundingRect().toRect()));
        painter->setOpacity(opacity);
    }
    painter->fillPath(ring, pen.brush());
    painter->restore();
}

QColor kvr_shadedPathGroundColor(const QPainterPath &path, const QBrush &brush, const QPen &pen, const QRect &rect)
{
    if (rect.isEmpty())
        return Qt::white;
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-rect.topLeft());
        kvr_drawShadedPath(&painter, path, brush, pen, true);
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

} // namespace Kavrin
