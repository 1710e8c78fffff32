// Draws the grid's built-in images into a folder:
//   vh-gridimages <folder>
// Run by the build; the files are compiled in as ":/res/grid_glass_bg.png",
// ":/res/glass_background.png" and ":/res/Grid/<name>.png". Only shapes, no
// text, so the output does not depend on the fonts installed. Cursors and menu icons are drawn without
// anti-aliasing on magenta, which their users make transparent; the glass
// pictures are translucent highlights over a transparent ground, whose outline
// their users take as the mask of a colour fill.

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

const QColor Key = Qt::magenta;
const QColor Ink(0x30, 0x30, 0x30);
const QColor Accent(0x2b, 0x57, 0x9a);

QImage keyedImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Key);
    return image;
}

// A closed polygon filled with fill and outlined one pixel wide with outline.
void drawShape(QPainter &p, const QPolygon &shape, const QColor &fill, const QColor &outline)
{
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPolygon(shape);
}

// A cursor arrow pointing left across a 24-pixel square; the right one is
// its mirror.
QImage scrollCursor(bool left)
{
    QImage image = keyedImage(24);
    {
        QPainter p(&image);
        const QPolygon arrow({ { 2, 11 }, { 10, 3 }, { 10, 8 }, { 21, 8 }, { 21, 15 }, { 10, 15 }, { 10, 20 } });
        drawShape(p, arrow, Qt::black, Qt::white);
    }
    return left ? image : image.mirrored(true, false);
}

// The cursor over a column dragged off the header: a cross that says remove.
QImage removeCursor()
{
    QImage image = keyedImage(24);
    QPainter p(&image);
    const QPolygon cross({ { 4, 7 }, { 7, 4 }, { 12, 9 }, { 17, 4 }, { 20, 7 }, { 15, 12 },
                           { 20, 17 }, { 17, 20 }, { 12, 15 }, { 7, 20 }, { 4, 17 }, { 9, 12 } });
    drawShape(p, cross, Qt::black, Qt::white);
    return image;
}

// Three bars of a summary menu icon, the marked one in the accent colour.
void drawBars(QPainter &p, int marked)
{
    const int heights[] = { 6, 10, 8 };
    for (int i = 0; i < 3; ++i) {
        const int h = heights[i];
        p.fillRect(2 + 4 * i, 14 - h, 3, h, i == marked ? Accent : Ink);
    }
}

QImage summaryIcon(const std::function<void(QPainter &)> &draw)
{
    QImage image = keyedImage(16);
    QPainter p(&image);
    draw(p);
    return image;
}

QImage summarySum()
{
    return summaryIcon([](QPainter &p) {
        // A sigma: top bar, the two diagonals, bottom bar.
        p.fillRect(3, 2, 10, 2, Ink);
        p.fillRect(3, 12, 10, 2, Ink);
        p.setPen(QPen(Ink, 2));
        p.drawLine(4, 4, 8, 8);
        p.drawLine(8, 8, 4, 12);
    });
}

// Three bars on a base line, one marked, or a line across them for the mean.
QImage summaryBars(int marked, bool meanLine)
{
    return summaryIcon([marked, meanLine](QPainter &p) {
        drawBars(p, marked);
        p.fillRect(1, 14, 14, 1, Ink);
        if (meanLine)
            p.fillRect(1, 6, 14, 1, Accent);
    });
}

QImage summaryCount()
{
    return summaryIcon([](QPainter &p) {
        // Four tally marks struck through.
        for (int i = 0; i < 4; ++i)
            p.fillRect(3 + 3 * i, 3, 1, 10, Ink);
        p.setPen(QPen(Accent, 1));
        p.drawLine(1, 11, 14, 4);
    });
}

QImage comboTable()
{
    return summaryIcon([](QPainter &p) {
        p.setPen(Ink);
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.fillRect(2, 3, 12, 3, Accent);
        for (int y : { 8, 10 })
            p.fillRect(2, y, 12, 1, Ink);
        p.fillRect(6, 6, 1, 7, Ink);
        p.fillRect(10, 6, 1, 7, Ink);
    });
}

QImage comboText()
{
    return summaryIcon([](QPainter &p) {
        const int widths[] = { 12, 9, 12, 6 };
        for (int i = 0; i < 4; ++i)
            p.fillRect(2, 3 + 3 * i, widths[i], 2, Ink);
    });
}

QImage comboImage()
{
    return summaryIcon([](QPainter &p) {
        p.setPen(Ink);
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.fillRect(10, 4, 3, 3, QColor(0xe0, 0xa0, 0x20));
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawPolygon(QPolygon({ { 2, 13 }, { 6, 7 }, { 9, 11 }, { 11, 9 }, { 14, 13 } }));
    });
}

// The scroll arrows of the widget strips: a chevron on a transparent ground.
QImage barArrow(bool previous)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(10, 3.5), QPointF(5.5, 8), QPointF(10, 12.5) }));
    }
    return previous ? image : image.mirrored(true, false);
}

// A glass face: an outlined rounded rectangle whose top shines. Every
// pixel inside the outline is visibly not the ground, so the outline is the
// mask a colour fill takes.
QImage glass(int width, int height, qreal radius)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF face = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The shine fades before the caption's rows: through a brighter
        // middle no caption colour would stand out from every ground.
        QLinearGradient shine(0, 0, 0, height);
        shine.setColorAt(0.0, QColor(255, 255, 255, 170));
        shine.setColorAt(0.2, QColor(255, 255, 255, 70));
        shine.setColorAt(0.45, QColor(255, 255, 255, 30));
        shine.setColorAt(0.52, QColor(255, 255, 255, 12));
        shine.setColorAt(1.0, QColor(255, 255, 255, 45));
        p.setPen(QPen(QColor(0, 0, 0, 110), 1));
        p.setBrush(shine);
        p.drawRoundedRect(face, radius, radius);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The tile behind views that show no rows: faint diagonal hatching.
QImage backgroundPattern()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int i = 0; i < 8; ++i)
        image.setPixel(i, 7 - i, qRgba(0, 0, 0, 24));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh-gridimages <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder + QStringLiteral("/Grid"))) {
        std::fprintf(stderr, "vh-gridimages: cannot create %s/Grid\n", argv[1]);
        return 1;
    }
    const struct
    {
        const char *name;
        QImage image;
    } images[] = {
        { "grid_glass_bg.png", glass(24, 22, 4) },
        // Stretched with 2 px borders: a smaller radius keeps its corners inside them.
        { "glass_background.png", glass(16, 16, 2) },
        { "Grid/remove_cursor.png", removeCursor() },
        { "Grid/scroll_left_cursor.png", scrollCursor(true) },
        { "Grid/scroll_right_cursor.png", scrollCursor(false) },
        { "Grid/summaryMenuSum.png", summarySum() },
        { "Grid/summaryMenuMin.png", summaryBars(0, false) },
        { "Grid/summaryMenuMax.png", summaryBars(1, false) },
        { "Grid/summaryMenuAvg.png", summaryBars(-1, true) },
        { "Grid/summaryMenuCount.png", summaryCount() },
        { "Grid/preview_row_button.png", glass(16, 16, 3) },
        { "Grid/widget_bar_arrow_prev.png", barArrow(true) },
        { "Grid/widget_bar_arrow_next.png", barArrow(false) },
        { "Grid/combobox_table_icon.png", comboTable() },
        { "Grid/combobox_text_icon.png", comboText() },
        { "Grid/combobox_image_icon.png", comboImage() },
        { "Grid/default_background_pattern.png", backgroundPattern() },
    };
    for (const auto &entry : images) {
        const QString file = folder + QLatin1Char('/') + QLatin1String(entry.name);
        if (!entry.image.save(file, "PNG")) {
            std::fprintf(stderr, "vh-gridimages: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
