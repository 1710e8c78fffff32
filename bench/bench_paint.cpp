// Painting cost of a large artboard: 10,000 mixed shapes into a 1920 x 1080
// image, cold (paint info built on the way) and warm (cached), and for an
// exposed region of a tenth of the area. Prints milliseconds; never run by
// CTest.
//   bench_paint [repetitions]

#include "design/model/StyleArtboard.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleObjectPainter.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills one artboard with a repeatable scene and times its painting into an image. main() builds
// the scene once with buildScene() and then calls paintOnce() on the same tree and image
// throughout. The order matters: the first paint is the cold one, and the later ones profit from
// what it left behind. Repeated cases are reduced to a median.
constexpr int ShapeCount = 10000;
const QSize ImageSize(1920, 1080);

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// A deterministic mix: rectangles (some rounded, some stroked), ellipses,
// polygons and a few short texts, in groups of ten.
StyleObject *buildScene(StyleObjectTreeMeta &tree)
{
    // Ensures that the root exists before the artboard is created.
    tree.root();
    auto *board = StyleArtboard::cast(tree.createArtboard(QUuid::createUuid()));
    board->setSize(QSizeF(ImageSize));
    board->setFill(solid(Qt::white));
    // The fixed seed gives the same geometry and colours on each run; only the uuids differ.
    QRandomGenerator random(7);
    StyleObject *group = nullptr;
    for (int i = 0; i < ShapeCount; ++i) {
        // Every second group holds ten rectangles; the others hold six ellipses, three polygons
        // and a text.
        if (i % 10 == 0) {
            group = tree.object(tree.create(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                            StyleObjectRef(board)));
        }
        // Position stays below 1880 x 1040 and size below 40 x 40, so the box x, y, w, h ends
        // inside the 1920 x 1080 image. All five values are drawn before the kind is chosen, so
        // changing one branch doesn't shift the random sequence for later shapes.
        const double x = random.bounded(1880.0);
        const double y = random.bounded(1040.0);
        const double w = 8 + random.bounded(32.0);
        const double h = 8 + random.bounded(32.0);
        const QColor color = QColor::fromHsv(int(random.bounded(360)), 180, 220);
        // Of each 20 shapes, 0 to 9 are rectangles, 10 to 15 ellipses, 16 to 18 polygons and 19 a
        // text: 5,000, 3,000, 1,500 and 500 in all.
        const int pick = i % 20;
        StyleShapeObject *shape = nullptr;
        if (pick < 10) {
            auto *rect = StyleRect::cast(tree.object(tree.create(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                                                 StyleObjectRef(group))));
            rect->setRect(QRectF(x, y, w, h));
            // True for picks 0, 3, 6 and 9, four rectangles in ten.
            if (pick % 3 == 0)
                rect->setCorners(StyleShapeCorners(4, 4, 4, 4));
            shape = rect;
        } else if (pick < 16) {
            auto *ellipse = StyleEllipse::cast(tree.object(tree.create(QUuid::createUuid(), QUuid(),
                                                                       StyleObjectKind::Ellipse, StyleObjectRef(group))));
            // Centre and radii are chosen so that the ellipse fills the same box a rectangle
            // would.
            ellipse->setCenter(QPointF(x + w / 2, y + h / 2));
            ellipse->setRadius(QPointF(w / 2, h / 2));
            shape = ellipse;
        } else if (pick < 19) {
            auto *polygon = StylePolygon::cast(tree.object(tree.create(QUuid::createUuid(), QUuid(),
                                                                       StyleObjectKind::Polygon, StyleObjectRef(group))));
            polygon->setPolygon(QPolygonF({QPointF(x, y + h), QPointF(x + w / 2, y), QPointF(x + w, y + h)}));
            shape = polygon;
        } else {
            auto *text = StyleText::cast(tree.object(tree.create(QUuid::createUuid(), QUuid(), StyleObjectKind::Text,
                                                                 StyleObjectRef(group))));
            StyleShapeFont font;
            font.setFamily(QStringLiteral("DejaVu Sans"));
            font.setSize(11);
            text->setFont(font);
            // The index makes each label different, so no two texts have the same content.
            text->setText(QStringLiteral("Label %1").arg(i));
            text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 16));
            text->setPosition(QPointF(x, y));
            shape = text;
        }
        shape->setFill(solid(color));
        // Picks 1, 5, 9, 13 and 17 get a stroke, a quarter of the shapes, with align types 1, 2,
        // 0, 1 and 2. Texts (pick 19) get none.
        if (pick % 4 == 1) {
            StyleShapeStroke stroke;
            stroke.setColor(color.darker(160));
            stroke.setWidth(2);
            stroke.setAlignType(pick % 3);
            shape->setStroke(stroke);
        }
    }
    return tree.object(tree.root());
}

// Times the object painter alone: clearing the image and setting up the QPainter happen before the
// timer starts. The object painter is new on each call, so anything that makes a later paint
// faster is kept outside it.
double paintOnce(StyleObjectTree &tree, StyleObject *root, QImage &image, const QRegion &exposed)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An empty region means no clip at all, whereas setting an empty clip region would suppress
    // all drawing.
    if (exposed.rectCount() > 0)
        painter.setClipRegion(exposed);
    StyleObjectPainter objectPainter(&tree);
    QElapsedTimer timer;
    timer.start();
    painter.save();
    objectPainter.paint(&painter, root, exposed);
    painter.restore();
    // Read before end(), which leaves the closing of the painter out of the result.
    const double ms = timer.nsecsElapsed() / 1e6;
    painter.end();
    return ms;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count yields the upper middle
// value: of ten samples, the sixth smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // atoi() gives 0 for text that is no number, which becomes one repetition.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    StyleObjectTreeMeta tree;
    QElapsedTimer build;
    build.start();
    StyleObject *root = buildScene(tree);
    std::printf("scene: %d shapes built in %.1f ms\n", ShapeCount, build.nsecsElapsed() / 1e6);

    QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
    const QRegion full(QRect(QPoint(), ImageSize));
    // Has to be the first paint of this tree; a single sample, since it can't be repeated without
    // a new scene.
    std::printf("cold full paint: %.1f ms\n", paintOnce(tree, root, image, full));

    std::vector<double> warm;
    for (int i = 0; i < repetitions; ++i)
        warm.push_back(paintOnce(tree, root, image, full));
    std::printf("warm full paint: %.1f ms (median of %d)\n", median(warm), repetitions);

    // A tenth of the area: 607 x 342, in the middle, and a strip along the top.
    const QRegion middle(QRect(656, 369, 607, 342));
    // 207,360 pixels, nearly the same as the 207,594 of the middle block, but spread over the full
    // width.
    const QRegion strip(QRect(0, 0, 1920, 108));
    for (const auto &[name, region] : {std::pair{"middle tenth", middle}, std::pair{"top strip tenth", strip}}) {
        std::vector<double> times;
        for (int i = 0; i < repetitions; ++i)
            times.push_back(paintOnce(tree, root, image, region));
        std::printf("warm region paint (%s): %.2f ms (median of %d)\n", name, median(times), repetitions);
    }
    // 20,736 pixels, a hundredth of the image.
    const QRegion corner(QRect(0, 0, 192, 108));
    std::vector<double> small;
    for (int i = 0; i < repetitions; ++i)
        small.push_back(paintOnce(tree, root, image, corner));
    std::printf("warm region paint (hundredth, corner): %.2f ms (median of %d)\n", median(small), repetitions);
    return 0;
}
