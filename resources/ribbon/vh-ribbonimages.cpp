// Draws the ribbon's generated images into a folder:
//   vh-ribbonimages <folder>
// Run by the build; the files are compiled in under ":/res/". Only filled
// shapes, no text: the output does not depend on the fonts installed.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cstdio>

namespace {

// The family logo: a white K on a blue rounded square.
QImage drawLogo(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    QPainterPath square;
    square.addRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    painter.fillPath(square, QColor(0x2b, 0x57, 0x9a));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8, 7, 4.5, 18));
    painter.drawPolygon(QPolygonF({QPointF(12, 16.5), QPointF(19.5, 7), QPointF(25, 7), QPointF(16.5, 17.5)}));
    painter.drawPolygon(QPolygonF({QPointF(14.5, 15.5), QPointF(25.5, 25), QPointF(19.8, 25), QPointF(12, 18.5)}));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh-ribbonimages <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vh-ribbonimages: cannot create %s\n", argv[1]);
        return 1;
    }
    const QString file = folder + QStringLiteral("/kavrinlogo32x32.png");
    if (!drawLogo(32).save(file, "PNG")) {
        std::fprintf(stderr, "vh-ribbonimages: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
