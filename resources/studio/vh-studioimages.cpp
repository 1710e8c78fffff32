// Draws the studio's command images into a folder:
//   vh-studioimages <folder>
// Run by the build; the files are compiled in under ":/res/". Only filled
// shapes and strokes, no text: the output does not depend on installed fonts.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The side of each image in pixels. The drawings below use fixed coordinates for a 32-pixel square
// and nothing scales the painter, so a larger value would only add an empty margin at the right
// and bottom, and a smaller one would clip them.
constexpr int imageSize = 32;

const QColor paper(0xfa, 0xfa, 0xfa);
const QColor outline(0x5a, 0x5a, 0x5a);
const QColor blue(0x2b, 0x6c, 0xc4);
const QColor green(0x2e, 0x9e, 0x4f);
const QColor red(0xd1, 0x3b, 0x3b);
const QColor amber(0xe8, 0xb0, 0x3a);
const QColor violet(0x7b, 0x4d, 0xc8);
const QColor teal(0x1f, 0x9e, 0x9a);

// A sheet with a folded top-right corner.
void drawPage(QPainter &p, const QRectF &r)
{
    // The fold follows the width: a page 19 wide with its right edge at 25 folds 5.7, so the
    // slanted edge starts at x = 19.3.
    const qreal fold = r.width() * 0.3;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(outline, 1.2));
    p.setBrush(paper);
    p.drawPath(page);
    // The flap's path stays open. The brush fills it as if it were closed, but the pen strokes
    // only its two inner edges; the slanted one already has the page's outline.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(0xdd, 0xdd, 0xdd));
    p.drawPath(corner);
}

void drawPlus(QPainter &p, const QPointF &centre, qreal radius, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::white);
    // Both bars scale with the disc: a radius of 7 gives an arm of 4.2 and a bar of 1.96, so the
    // cross spans 8.4 of the disc's 14.
    const qreal arm = radius * 0.6, bar = radius * 0.28;
    p.drawRect(QRectF(centre.x() - arm, centre.y() - bar / 2, 2 * arm, bar));
    p.drawRect(QRectF(centre.x() - bar / 2, centre.y() - arm, bar, 2 * arm));
}

void drawFloppy(QPainter &p, const QRectF &r, const QColor &body)
{
    QPainterPath disk;
    const qreal cut = r.width() * 0.18;
    disk.moveTo(r.topLeft());
    disk.lineTo(r.right() - cut, r.top());
    disk.lineTo(r.right(), r.top() + cut);
    disk.lineTo(r.bottomRight());
    disk.lineTo(r.bottomLeft());
    disk.closeSubpath();
    // A deep outline: on a menu's bright blue hover row the disk's own blue
    // and its lighter outline faded into the row (2.5:1).
    p.setPen(QPen(body.darker(320), 1.6));
    p.setBrush(body);
    p.drawPath(disk);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    // The label ends at 93% of the height (0.55 + 0.38), which leaves a strip of the body below
    // it.
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55, r.width() * 0.6,
                      r.height() * 0.38));
    p.setBrush(QColor(0xd8, 0xe2, 0xf0));
    // The top offset is a fixed 1.5, not a share of the height, because the outline reaches 0.8
    // into the body at any size. The right end, at 70% of the width, stays clear of the cut
    // corner, which begins at 82%.
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + 1.5, r.width() * 0.45, r.height() * 0.3));
}

void drawArrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &color, qreal width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    // With both points the same there is no direction, and the division below would be by zero.
    if (length <= 0)
        return;
    const QPointF u = d / length, n(-u.y(), u.x());
    const qreal head = width * 2.2;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The tip goes beyond the given end point, so callers must leave room for it. For the import
    // arrow, width 3 gives a head of 6.6: the shaft ends at x = 17, the tip lies at 20.96 and the
    // head's base at 10.4, from y = 10.4 to 23.6.
    p.drawPolygon(QPolygonF({to + u * head * 0.6, to - u * head + n * head, to - u * head - n * head}));
}

// A rounded tile in a solid colour: the base of the import format images.
void drawTile(QPainter &p, const QColor &color)
{
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.fillPath(tile, color);
}

// Each entry pairs a file name with its drawing. A drawing may leave any pen and brush behind,
// since main gives every entry a new painter.
const struct
{
    const char *file;
    std::function<void(QPainter &)> draw;
} images[] = {
    {"document-new.png", [](QPainter &p) {
         drawPage(p, QRectF(6, 3, 19, 25));
         drawPlus(p, QPointF(22.5, 23.5), 7, green);
     }},
    {"document-open.png", [](QPainter &p) {
         // A darker() factor is a percentage: 140 divides the brightness by 1.4 and 110 by 1.1, so
         // the back stands between the outline and the plain amber front.
         p.setPen(QPen(amber.darker(140), 1.2));
         p.setBrush(amber.darker(110));
         QPainterPath back;
         back.moveTo(3, 8);
         back.lineTo(12, 8);
         back.lineTo(14, 11);
         back.lineTo(28, 11);
         back.lineTo(28, 27);
         back.lineTo(3, 27);
         back.closeSubpath();
         p.drawPath(back);
         p.setBrush(amber);
         p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(7, 15), QPointF(31, 15), QPointF(27, 27)}));
     }},
    {"document-save.png", [](QPainter &p) { drawFloppy(p, QRectF(4, 4, 24, 24), blue); }},
    {"document-save-com.png", [](QPainter &p) {
         // The disk is smaller than in the plain save image, so that the diamond fits over its
         // lower right corner and still ends at 30.
         drawFloppy(p, QRectF(3, 3, 22, 22), blue);
         p.setPen(QPen(violet.darker(130), 1));
         p.setBrush(violet);
         p.drawPolygon(QPolygonF({QPointF(23, 16), QPointF(30, 23), QPointF(23, 30), QPointF(16, 23)}));
     }},
    {"document-import.png", [](QPainter &p) {
         drawPage(p, QRectF(10, 3, 18, 25));
         drawArrow(p, QPointF(2, 17), QPointF(17, 17), teal, 3);
     }},
    {"close.png", [](QPainter &p) {
         p.setPen(Qt::NoPen);
         p.setBrush(red);
         p.drawEllipse(QRectF(3, 3, 26, 26));
         p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(11, 11), QPointF(21, 21));
         p.drawLine(QPointF(21, 11), QPointF(11, 21));
     }},
    {"adobe-xd.png", [](QPainter &p) {
         drawTile(p, violet.darker(150));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0xf2, 0x7a, 0xd8));
         p.drawRect(QRectF(8, 9, 7, 14));
         p.drawEllipse(QRectF(17, 9, 8, 14));
     }},
    {"figma.png", [](QPainter &p) {
         drawTile(p, QColor(0x30, 0x30, 0x38));
         p.setPen(Qt::NoPen);
         const QColor dots[] = {red, amber, green, blue};
         for (int i = 0; i < 4; ++i) {
             p.setBrush(dots[i]);
             // The remainder picks the column and the quotient the row: i = 2 lands at (7, 17),
             // the lower left.
             p.drawEllipse(QRectF(7 + (i % 2) * 10, 7 + (i / 2) * 10, 8, 8));
         }
     }},
    {"arrangeicons.png", [](QPainter &p) {
         p.setPen(QPen(outline, 1));
         for (int i = 0; i < 4; ++i) {
             p.setBrush(i == 0 ? blue : paper);
             // A step of 13 with squares 11 wide leaves a gap of 2, of which the outlines take
             // half.
             p.drawRect(QRectF(4 + (i % 2) * 13, 4 + (i / 2) * 13, 11, 11));
         }
     }},
    {"circle.png", [](QPainter &p) {
         p.setPen(QPen(violet.darker(130), 1.5));
         p.setBrush(violet);
         p.drawEllipse(QRectF(4, 4, 24, 24));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(255, 255, 255, 140));
         p.drawEllipse(QRectF(9, 8, 9, 7));
     }},
    {"printpreview.png", [](QPainter &p) {
         drawPage(p, QRectF(4, 3, 18, 24));
         p.setPen(QPen(outline, 1));
         for (int y = 9; y <= 18; y += 3)
             p.drawLine(QPointF(7, y), QPointF(16, y));
         // The handle comes before the lens, whose rim then covers the handle's inner end: that
         // lies 5.66 from the centre, and the rim spans 4.5 to 6.5.
         p.setPen(QPen(outline.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(24, 24), QPointF(29, 29));
         p.setPen(QPen(outline.darker(130), 2));
         // Slightly translucent, so the page's edge shows through the lens.
         p.setBrush(QColor(0xcf, 0xe6, 0xfa, 220));
         p.drawEllipse(QPointF(20, 20), 5.5, 5.5);
     }},
    {"fullscreen.png", [](QPainter &p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0xd8, 0xe2, 0xf0));
         p.drawRect(QRectF(8, 8, 16, 16));
         p.setPen(QPen(blue, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
         p.setBrush(Qt::NoBrush);
         p.drawPolyline(QPolygonF({QPointF(4, 11), QPointF(4, 4), QPointF(11, 4)}));
         p.drawPolyline(QPolygonF({QPointF(21, 4), QPointF(28, 4), QPointF(28, 11)}));
         p.drawPolyline(QPolygonF({QPointF(28, 21), QPointF(28, 28), QPointF(21, 28)}));
         p.drawPolyline(QPolygonF({QPointF(11, 28), QPointF(4, 28), QPointF(4, 21)}));
     }},
};

} // namespace

// Returns 2 for a wrong call and 1 for a failed folder or file. The first failure ends the run,
// and images already written stay in the folder.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh-studioimages <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vh-studioimages: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto &entry : images) {
        QImage image(imageSize, imageSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before anything is blended
        // onto it.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is converted and saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            entry.draw(painter);
        }
        const QString file = folder + QLatin1Char('/') + QLatin1String(entry.file);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            std::fprintf(stderr, "vh-studioimages: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
