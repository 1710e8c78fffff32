// The grid's drawing framework on a tree of 10,000 primitives (100 x 100
// bordered cells with text) in a 1920 x 1080 control, against the work it
// stands for done without it:
//   vs-qpainter: the whole tree rendered into a 1920 x 1080 image, against a
//     plain QPainter loop drawing the same rectangles, borders and texts;
//   vs-fullpaint: the same tree scrolled so that a tenth of it shows, against
//     the full paint;
//   vs-graphicsscene: 100,000 seeded random hit tests through the control,
//     against QGraphicsScene::itemAt over the same rectangles, BSP-indexed.
// Prints one "vs-<peer>: <case> <ours ms> <peer ms> <ours/peer>" line per
// comparison (medians of --repeat rounds after a warm-up; each round runs
// every case of a comparison in turn, so that a load on the machine falls on
// both sides alike), plus "check:" lines;
// exits with 1 when the two images or the two hit answers differ. Never run by
// CTest.
//   bench_gridprimitives [--repeat N] [--hits N] [--png DIR]

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include "BenchCases.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Kavrin;
using BenchCases::Case;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int Rows = 100;
constexpr int Columns = 100;
constexpr int CellWidth = 19;
constexpr int CellHeight = 10;
const QSize ImageSize(1920, 1080);

// What both sides draw for one cell.
struct CellLook
{
    QRect rect;
    QColor fill;
    QString text;
};

QPen cellBorderPen()
{
    return QPen(QBrush(QColor(0x80, 0x80, 0x80)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont cellFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    return font;
}

std::vector<CellLook> cellLooks()
{
    std::vector<CellLook> cells;
    cells.reserve(size_t(Rows * Columns));
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QColor fill = (row + column) % 2 ? QColor(0xf0, 0xf0, 0xf0) : QColor(Qt::white);
            cells.push_back({QRect(column * CellWidth, row * CellHeight, CellWidth, CellHeight), fill,
                             QString::number((row * 7 + column) % 100)});
        }
    }
    return cells;
}

// A cell as a grid view's would be: fills itself and writes its text inside
// its right and bottom borders.
class Cell : public GraphicPrimitive
{
public:
    Cell(GraphicPrimitive *parent, const CellLook &look)
        : GraphicPrimitive(parent)
        , m_fill(look.fill)
        , m_text(look.text)
    {
        setRect(look.rect);
        setBorder(0, 1, 0, 1);
        setBorderPen(cellBorderPen());
    }
    void paintEvent(QPainter &painter) override
    {
        painter.fillRect(QRect(QPoint(0, 0), size()), m_fill);
        kvr_drawText(&painter, m_text, boundedRect(), Qt::AlignCenter);
    }

private:
    QColor m_fill;
    QString m_text;
};

class Sheet : public ScrollableGraphicPrimitive
{
public:
    using ScrollableGraphicPrimitive::ScrollableGraphicPrimitive;
};

class Control : public GraphicControl
{
public:
    Control()
    {
        setFont(cellFont());
        setGeometry(0, 0, ImageSize.width(), ImageSize.height());
    }
    ~Control() override { delete rootPrimitive(); }
    using GraphicControl::setRoot;
};

Sheet *buildTree(Control &control, const std::vector<CellLook> &cells)
{
    auto *sheet = new Sheet(&control, nullptr);
    control.setRoot(sheet);
    sheet->setRect(QRect(QPoint(0, 0), ImageSize));
    sheet->setViewSize(QSize(Columns * CellWidth, Rows * CellHeight));
    for (size_t i = 0; i < cells.size(); ++i)
        (new Cell(sheet, cells[i]))->setId(int(i) + 1);
    return sheet;
}

// The peer: the same cells drawn straight onto the painter.
void paintPlain(QPainter &painter, const std::vector<CellLook> &cells)
{
    const QPen border = cellBorderPen();
    const QPen text(Qt::black);
    const qreal h = border.widthF() / 2.0;
    for (const CellLook &cell : cells) {
        const QRect &r = cell.rect;
        painter.fillRect(r, cell.fill);
        painter.setPen(border);
        const qreal l = r.left(), t = r.top(), w = r.width(), ht = r.height();
        painter.drawLine(QPointF(l + h, t + ht - h), QPointF(l + w - h, t + ht - h));
        painter.drawLine(QPointF(l + w - h, t + ht - h), QPointF(l + w - h, t + h));
        painter.setPen(text);
        painter.drawText(r.adjusted(0, 0, -1, -1), Qt::AlignCenter, cell.text);
    }
}

QImage blankImage()
{
    QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void renderControl(Control &control, QImage &image)
{
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

void renderPlain(const std::vector<CellLook> &cells, QImage &image)
{
    QPainter painter(&image);
    painter.setFont(cellFont());
    paintPlain(painter, cells);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    int repeat = 9;
    int hits = 100000;
    QString pngDir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--repeat"))
            repeat = std::clamp(args[i + 1].toInt(), 1, 1000);
        else if (args[i] == QLatin1String("--hits"))
            hits = std::clamp(args[i + 1].toInt(), 1, 100000000);
        else if (args[i] == QLatin1String("--png"))
            pngDir = args[i + 1];
    }
    int failures = 0;

    const std::vector<CellLook> cells = cellLooks();
    Control control;
    Sheet *sheet = buildTree(control, cells);

    // The full paint, the plain loop, and the tree scrolled by nine tenths of
    // its rows so that the last ten show at the top.
    QImage ours = blankImage();
    QImage plain = blankImage();
    QImage scrolled = blankImage();
    const std::vector<double> paints = medianMs(repeat, {
        {[&] { ours.fill(Qt::white); sheet->setScrollY(0); }, [&] { renderControl(control, ours); }},
        {[&] { plain.fill(Qt::white); }, [&] { renderPlain(cells, plain); }},
        {[&] { scrolled.fill(Qt::white); sheet->setScrollY(Rows * CellHeight * 9 / 10); },
         [&] { renderControl(control, scrolled); }},
    });
    sheet->setScrollY(0);
    report("qpainter", "paint-10000-cells", paints[0], paints[1]);
    const bool same = ours == plain;
    std::printf("check: images %s\n", same ? "identical" : "differ");
    failures += same ? 0 : 1;
    report("fullpaint", "paint-scrolled-tenth", paints[2], paints[0]);

    if (!pngDir.isEmpty()) {
        QDir().mkpath(pngDir);
        ours.save(QDir(pngDir).filePath(QStringLiteral("gridprimitives-ours.png")));
        plain.save(QDir(pngDir).filePath(QStringLiteral("gridprimitives-plain.png")));
        scrolled.save(QDir(pngDir).filePath(QStringLiteral("gridprimitives-scrolled.png")));
    }

    // Hit tests at the same seeded points; a point off every cell finds the
    // sheet on our side and nothing in the scene. The scene is asked at the
    // pixel's centre: its rectangles hold their right and bottom edges.
    QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(ImageSize)));
    scene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    for (size_t i = 0; i < cells.size(); ++i) {
        auto *item = scene.addRect(QRectF(cells[i].rect), Qt::NoPen, QBrush(cells[i].fill));
        item->setData(0, int(i) + 1);
    }
    std::vector<QPoint> points;
    points.reserve(size_t(hits));
    QRandomGenerator random(20260101);
    for (int i = 0; i < hits; ++i)
        points.emplace_back(random.bounded(ImageSize.width()), random.bounded(ImageSize.height()));

    std::vector<int> ourIds(points.size());
    std::vector<int> sceneIds(points.size());
    const std::vector<double> hitTimes = medianMs(repeat, {
        {[] {},
         [&] {
             for (size_t i = 0; i < points.size(); ++i) {
                 GraphicPrimitive *hit = control.hitTest(points[i]);
                 ourIds[i] = hit && hit != sheet ? hit->id() : 0;
             }
         }},
        {[] {},
         [&] {
             for (size_t i = 0; i < points.size(); ++i) {
                 QGraphicsItem *item = scene.itemAt(QPointF(points[i]) + QPointF(0.5, 0.5), QTransform());
                 sceneIds[i] = item ? item->data(0).toInt() : 0;
             }
         }},
    });
    const QByteArray what = QByteArray("hit-tests-") + QByteArray::number(hits);
    report("graphicsscene", what.constData(), hitTimes[0], hitTimes[1]);
    const bool agree = ourIds == sceneIds;
    std::printf("check: hits %s\n", agree ? "agree" : "differ");
    failures += agree ? 0 : 1;
    return failures ? 1 : 0;
}
