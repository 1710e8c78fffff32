// Renders a few composed design scenes to PNG files for visual checks:
//   vh-renderscenes <output folder>
// Every kind of shape, strokes (central, inside, outside, per-side borders),
// gradients, rich text, a grid, a mask, a compound and a link.
//
// Or paints every artboard of a design file (XML or Fast Infoset), one PNG
// each, named by its place and its name, for comparisons with other renderers:
//   vh-renderscenes --design <design file> <output folder> [--max-size N]

#include "design/format/StyleObjectMetaReader.h"
#include "design/model/IStyleFrame.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectPainter.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleText.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

#include <cstdio>

namespace {

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// The end points are fractions of the shape's bounding box, so one fill suits a shape of whatever
// size. On the 120 by 70 rectangle at (20, 20), the axis runs from (20, 20) to (140, 90).
StyleShapeFill linear(const QColor &from, const QColor &to)
{
    StyleShapeGradient gradient;
    gradient.setType(StyleShapeGradient::Linear);
    gradient.setUnits(StyleShapeGradient::ObjectBoundingBox);
    gradient.setP1(QPointF(0, 0));
    gradient.setP2(QPointF(1, 1));
    gradient.setStops({{0.0, from}, {1.0, to}});
    StyleShapeFill fill;
    fill.setGradient(gradient);
    return fill;
}

// Centre and focal point coincide, so the rings are concentric. Radius 0.5 is half the bounding
// box, so the outer colour is reached at the middle of each side of the box.
StyleShapeFill radial(const QColor &inner, const QColor &outer)
{
    StyleShapeGradient gradient;
    gradient.setType(StyleShapeGradient::Radial);
    gradient.setUnits(StyleShapeGradient::ObjectBoundingBox);
    gradient.setCenter(QPointF(0.5, 0.5));
    gradient.setFocal(QPointF(0.5, 0.5));
    gradient.setRadius(0.5);
    gradient.setStops({{0.0, inner}, {1.0, outer}});
    StyleShapeFill fill;
    fill.setGradient(gradient);
    return fill;
}

// The alignment is a plain int, which lets shapesScene pass its loop counter straight in.
StyleShapeStroke stroke(const QColor &color, double width, int align = StyleShapeStroke::Central)
{
    StyleShapeStroke s;
    s.setColor(color);
    s.setWidth(width);
    s.setAlignType(align);
    return s;
}

StyleShapeFont font(double size, int weight = 400)
{
    StyleShapeFont f;
    f.setFamily(QStringLiteral("DejaVu Sans"));
    f.setSize(size);
    f.setWeight(weight);
    return f;
}

// Holds the tree by value and hands out pointers to objects in it, so a builder has to stay alive
// until its scene has been rendered. Shapes are added to a parent in call order, and the mask and
// compound scenes depend on that order.
class SceneBuilder
{
public:
    SceneBuilder()
    {
        m_tree.root();
        // The workspace is made ahead of the scene's own artboard and flagged as such. The scenes
        // put nothing on it.
        m_workspace = m_tree.createArtboard(QUuid::createUuid());
        StyleArtboard::cast(m_workspace)->setWorkspace(true);
    }

    StyleObjectTreeMeta &tree() { return m_tree; }

    // The board's position is left untouched here. Each scene sets it just before rendering, to
    // leave a margin around the board.
    StyleArtboard *artboard(const QSizeF &size, const QColor &color)
    {
        auto *board = StyleArtboard::cast(m_tree.createArtboard(QUuid::createUuid()));
        board->setSize(size);
        board->setFill(solid(color));
        return board;
    }

    // The kind has to match the class the caller casts the result to, because the callers use the
    // cast pointer without a check. Pass a uuid only when something else must refer to the object,
    // as the link in containersScene does; otherwise a fresh one is made.
    StyleObject *create(int kind, StyleObject *parent, const QUuid &uuid = QUuid::createUuid())
    {
        return m_tree.object(m_tree.create(uuid, QUuid(), kind, StyleObjectRef(parent)));
    }

    StyleRect *rect(StyleObject *parent, const QRectF &r, const StyleShapeFill &fill)
    {
        auto *shape = StyleRect::cast(create(StyleObjectKind::Rect, parent));
        shape->setRect(r);
        shape->setFill(fill);
        return shape;
    }

    // The radius is a pair of half-axes, not a point: (60, 35) gives an ellipse 120 wide and 70
    // high.
    StyleEllipse *ellipse(StyleObject *parent, const QPointF &centre, const QPointF &radius,
                          const StyleShapeFill &fill)
    {
        auto *shape = StyleEllipse::cast(create(StyleObjectKind::Ellipse, parent));
        shape->setCenter(centre);
        shape->setRadius(radius);
        shape->setFill(fill);
        return shape;
    }

    // The align value combines a horizontal and a vertical Qt alignment flag. In the frame, -1
    // stands in for the side that the text itself determines: the width for AutoWidth, the height
    // for AutoHeight. The position is not a parameter, so callers set it on the returned object.
    StyleText *text(StyleObject *parent, const QString &string, const StyleTextFrame &frame, const StyleShapeFont &f,
                    const QColor &color, int align)
    {
        auto *shape = StyleText::cast(create(StyleObjectKind::Text, parent));
        shape->setFont(f);
        shape->setFill(solid(color));
        StyleTextParagraph paragraph;
        paragraph.align = align;
        shape->setParagraph(paragraph);
        shape->setText(string);
        shape->setTextFrame(frame);
        return shape;
    }

private:
    StyleObjectTreeMeta m_tree;
    StyleObject *m_workspace = nullptr;
};

// Paints at one unit per pixel with no offset. The grey ground makes the area outside a white
// artboard visible in the picture.
bool render(StyleObjectTree &tree, StyleObject *object, const QSize &size, const QString &file)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(230, 230, 230));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    StyleObjectPainter objectPainter(&tree);
    painter.save();
    objectPainter.paint(&painter, object, QRegion(QRect(QPoint(), size)));
    painter.restore();
    // Painting has to be finished before the image is saved, and the painter would otherwise stay
    // active on it until the function returns.
    painter.end();
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    // Written files are listed on stdout and failures go to stderr, so the output can be used as a
    // list of pictures.
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Every primitive kind with fills, gradients and the three stroke alignments.
bool shapesScene(const QString &folder)
{
    SceneBuilder b;
    StyleArtboard *board = b.artboard(QSizeF(480, 360), Qt::white);
    board->setStroke(stroke(QColor(60, 60, 60), 2, StyleShapeStroke::Inside));

    StyleRect *rounded = b.rect(board, QRectF(20, 20, 120, 70), linear(QColor(255, 120, 80), QColor(200, 40, 120)));
    rounded->setCorners(StyleShapeCorners(16, 16, 4, 30));
    rounded->setStroke(stroke(Qt::black, 3));

    // The counter doubles as the stroke's align type, so the loop relies on the three alignments
    // having the values 0 to 2. The bands start at x = 170, 270 and 370 and are 70 wide. The gap
    // of 30 leaves room even for two outside strokes of 8.
    for (int align = 0; align < 3; ++align) {
        StyleRect *band = b.rect(board, QRectF(170 + align * 100, 30, 70, 50), solid(QColor(120, 180, 255)));
        // The stroke is partly transparent (alpha 160), so the fill shows through wherever the two
        // overlap and the alignment can be read from the picture.
        band->setStroke(stroke(QColor(20, 40, 120, 160), 8, align));
    }
    StyleRect *sides = b.rect(board, QRectF(20, 120, 120, 60), solid(QColor(255, 240, 180)));
    sides->setStroke(stroke(QColor(200, 120, 0), 4));
    // The margins are in the order left, top, right, bottom, so only the top and bottom sides get
    // a border, 4 wide.
    sides->setBorders(QMarginsF(0, 4, 0, 4));

    b.ellipse(board, QPointF(230, 150), QPointF(60, 35), radial(Qt::yellow, QColor(0, 140, 60)))
        ->setStroke(stroke(QColor(0, 80, 30), 4, StyleShapeStroke::Outside));
    StyleRect *proportional = b.rect(board, QRectF(320, 115, 120, 70), solid(QColor(140, 90, 200)));
    proportional->setProportional(true);
    proportional->setCorners(StyleShapeCorners(12, 12, 12, 12));

    auto *line = StyleLine::cast(b.create(StyleObjectKind::Line, board));
    line->setP1(QPointF(20, 210));
    line->setP2(QPointF(200, 250));
    line->setStroke(stroke(QColor(220, 30, 30), 5));

    auto *polygon = StylePolygon::cast(b.create(StyleObjectKind::Polygon, board));
    // The first point is repeated at the end to close the triangle's outline.
    polygon->setPolygon(QPolygonF({QPointF(250, 210), QPointF(330, 210), QPointF(290, 280), QPointF(250, 210)}));
    polygon->setFill(solid(QColor(255, 200, 0)));
    polygon->setStroke(stroke(Qt::black, 2));

    auto *path = StylePath::cast(b.create(StyleObjectKind::Path, board));
    // One curve takes three elements in a row, a Curve followed by two CurveData, so they must
    // stay together and in this order. Close needs no position and gets an empty point.
    path->setElements({StylePathElement(StylePathElement::Move, QPointF(360, 280)),
                       StylePathElement(StylePathElement::Curve, QPointF(460, 280)),
                       StylePathElement(StylePathElement::CurveData, QPointF(380, 200)),
                       StylePathElement(StylePathElement::CurveData, QPointF(440, 200)),
                       StylePathElement(StylePathElement::Close, QPointF())});
    path->setFill(linear(QColor(0, 200, 255), QColor(0, 60, 160)));
    path->setStroke(stroke(QColor(0, 30, 90), 2));

    StyleText *caption = b.text(board, QStringLiteral("Shapes, strokes and gradients"),
                                StyleTextFrame(StyleTextFrame::AutoWidth, -1, 30), font(18, 700),
                                QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter);
    caption->setPosition(QPointF(20, 310));

    // The offset of 20 centres the board in the picture: 20 + 480 + 20 = 520 wide and 20 + 360 +
    // 20 = 400 high. Rendering starts at the root rather than the board, because the board's
    // position only counts when its parent is painted.
    board->setPosition(QPointF(20, 20));
    return render(b.tree(), b.tree().object(b.tree().root()), QSize(520, 400), folder + "/shapes.png");
}

// Rich and plain text: alignment, automatic sides, styled blocks, outline.
bool textScene(const QString &folder)
{
    SceneBuilder b;
    StyleArtboard *board = b.artboard(QSizeF(480, 360), Qt::white);
    const QString lorem = QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank");

    StyleText *area = b.text(board, lorem, StyleTextFrame(StyleTextFrame::Area, 200, 120), font(15),
                             Qt::black, Qt::AlignHCenter | Qt::AlignVCenter);
    area->setPosition(QPointF(20, 20));
    // Outlines the text area so that the centring can be judged by eye. It repeats the position
    // and size given to the text above, so change both together.
    b.rect(board, QRectF(20, 20, 200, 120), StyleShapeFill())->setStroke(stroke(QColor(200, 200, 255), 1));

    StyleText *autoHeight = b.text(board, lorem, StyleTextFrame(StyleTextFrame::AutoHeight, 200, -1), font(13),
                                   QColor(0, 90, 160), Qt::AlignRight | Qt::AlignTop);
    autoHeight->setPosition(QPointF(260, 20));

    StyleText *autoWidth = b.text(board, QStringLiteral("Auto width over two lines"),
                                  StyleTextFrame(StyleTextFrame::AutoWidth, -1, 44), font(16), QColor(120, 0, 0),
                                  Qt::AlignLeft | Qt::AlignTop);
    autoWidth->setPosition(QPointF(20, 170));

    StyleText *styled = b.text(board, QStringLiteral("Bold red, outlined, small"),
                               StyleTextFrame(StyleTextFrame::AutoWidth, -1, 40), font(22), Qt::black,
                               Qt::AlignLeft | Qt::AlignVCenter);
    // The blocks cover the 25 characters without gap or overlap: 0 to 8 is "Bold red,", 9 to 19 is
    // " outlined, " with both its spaces, and 20 to 24 is "small". If the string changes, recount
    // every pos and len.
    StyleTextBlock bold;
    bold.pos = 0;
    bold.len = 9;
    bold.font = font(22, 700);
    bold.fill.setColor(Qt::red);
    StyleTextBlock outlined;
    outlined.pos = 9;
    outlined.len = 11;
    outlined.font = font(26, 700);
    outlined.fill.setColor(Qt::yellow);
    outlined.stroke = stroke(Qt::black, 1);
    StyleTextBlock small;
    small.pos = 20;
    small.len = 5;
    small.font = font(11);
    styled->setBlocks({bold, outlined, small});
    styled->setPosition(QPointF(20, 250));

    board->setPosition(QPointF(20, 20));
    return render(b.tree(), b.tree().object(b.tree().root()), QSize(520, 400), folder + "/text.png");
}

// Containers: grid repeat, mask, compound, clipping group, link, opacity and
// a composition mode.
bool containersScene(const QString &folder)
{
    SceneBuilder b;
    StyleArtboard *board = b.artboard(QSizeF(480, 360), QColor(250, 250, 245));

    auto *grid = StyleGrid::cast(b.create(StyleObjectKind::Grid, board));
    b.rect(grid, QRectF(0, 0, 30, 20), linear(QColor(255, 160, 0), QColor(255, 60, 0)))
        ->setCorners(StyleShapeCorners(5, 5, 5, 5));
    // A 30 by 20 tile plus 8 of padding makes a step of 38 by 28. That does not divide 180 by 100
    // evenly, so the picture also shows what happens at the grid's far edges.
    grid->setGridPaddingX(8);
    grid->setGridPaddingY(8);
    grid->setGridSize(QSizeF(180, 100));
    grid->setPosition(QPointF(20, 20));

    auto *mask = StyleMask::cast(b.create(StyleObjectKind::Mask, board));
    b.ellipse(mask, QPointF(60, 60), QPointF(55, 55), solid(Qt::black));
    b.rect(mask, QRectF(0, 0, 120, 120), linear(QColor(40, 200, 255), QColor(160, 0, 200)));
    b.rect(mask, QRectF(0, 50, 120, 20), solid(Qt::white));
    // The count makes the first child, the ellipse, the mask and leaves the two rectangles as
    // content, so the ellipse must be created first. It spans 5 to 115 on both axes, so the
    // corners of the 120 by 120 content are cut off.
    mask->setMaskCount(1);
    mask->setPosition(QPointF(240, 20));

    auto *compound = StyleCompound::cast(b.create(StyleObjectKind::Compound, board));
    // The square spans 30 to 70 and lies wholly inside the disc, which spans 0 to 100. Subtraction
    // is not symmetric: one way round leaves a disc with a square hole, the other leaves nothing.
    // Keep the order of the two children.
    b.rect(compound, QRectF(30, 30, 40, 40), solid(Qt::black));
    b.ellipse(compound, QPointF(50, 50), QPointF(50, 50), solid(Qt::black));
    compound->setOperation(StyleCompound::Subtract);
    compound->setFill(solid(QColor(0, 150, 120)));
    compound->setStroke(stroke(QColor(0, 60, 50), 2));
    compound->setPosition(QPointF(380, 20));

    auto *group = StyleGroup::cast(b.create(StyleObjectKind::Group, board));
    b.rect(group, QRectF(0, 0, 100, 60), solid(QColor(255, 0, 0)));
    b.rect(group, QRectF(40, 30, 100, 60), solid(QColor(0, 0, 255)));
    // The children reach 140 by 90 but the frame is 110 by 80, so clipping has something to cut:
    // 30 off the right of the blue rectangle and 10 off its bottom.
    group->setFrame(true);
    group->setSize(QSizeF(110, 80));
    group->setClipping(true);
    group->setFill(solid(QColor(220, 220, 220)));
    group->setPosition(QPointF(20, 160));

    auto *faded = StyleGroup::cast(b.create(StyleObjectKind::Group, board));
    // Opacity is set on both the rectangle and its group. The two multiply, so the blue ends up at
    // 0.5 * 0.5 = 0.25.
    b.rect(faded, QRectF(0, 0, 80, 80), solid(QColor(0, 120, 255)))->setOpacity(0.5);
    faded->setOpacity(0.5);
    faded->setPosition(QPointF(160, 160));
    // Overlaps the faded square from x = 200 to 240 and the plain board beyond that, so the blend
    // shows on two backdrops. It has to be created after the faded group to lie above it. Over the
    // board's (250, 250, 245) the product is about (250, 196, 0).
    StyleRect *multiplied = b.rect(board, QRectF(200, 180, 60, 60), solid(QColor(255, 200, 0)));
    multiplied->setComposition(IStyleShapeAppearance::Multiply);

    const QUuid starId = QUuid::createUuid();
    auto *star = StylePolygon::cast(b.create(StyleObjectKind::Polygon, board, starId));
    QPolygonF points;
    // Ten corners 36 degrees apart alternate between radius 40 (even i) and 18 (odd i), and i = 10
    // repeats the first to close the star. Subtracting a quarter turn puts the first tip straight
    // up, since y grows downwards: i = 0 gives (340, 170).
    for (int i = 0; i <= 10; ++i) {
        const double radius = i % 2 ? 18 : 40;
        const double angle = i * M_PI / 5 - M_PI / 2;
        points << QPointF(340 + radius * std::cos(angle), 210 + radius * std::sin(angle));
    }
    star->setPolygon(points);
    star->setFill(solid(QColor(255, 210, 0)));
    star->setStroke(stroke(QColor(120, 80, 0), 2));
    auto *link = StyleObjectLink::cast(b.create(StyleObjectKind::Link, board));
    link->setTargetUuid(starId);
    // The star's place is in its points, centred on (340, 210), so the link's offset puts the copy
    // around (420, 290), still inside the board.
    link->setPosition(QPointF(80, 80));

    board->setPosition(QPointF(20, 20));
    return render(b.tree(), b.tree().object(b.tree().root()), QSize(520, 400), folder + "/containers.png");
}

// A file name from an artboard's name: letters, digits, '-' and '.' kept,
// everything else one '_', never empty, never hidden, never too long. The
// place in front keeps equal names apart and the listing in document order.
QString artboardFileName(int place, const QString &name)
{
    QString stem;
    for (const QChar c : name) {
        // The limit of 128 is needed because isLetterOrNumber also accepts letters of other
        // scripts. A run of replaced characters gives a single '_': "Home / Main" becomes
        // "Home_Main" and "Größe" becomes "Gr_e".
        const bool kept = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (kept)
            stem += c;
        else if (!stem.endsWith(QLatin1Char('_')))
            stem += QLatin1Char('_');
    }
    // Slashes are already '_' at this point, so "../x" arrives as ".._x" and leaves as "x".
    while (stem.startsWith(QLatin1Char('.')) || stem.startsWith(QLatin1Char('_')))
        stem.remove(0, 1);
    // Cut before trimming the end, because the cut itself can leave a '.' or '_' as the last
    // character.
    stem.truncate(60);
    while (stem.endsWith(QLatin1Char('.')) || stem.endsWith(QLatin1Char('_')))
        stem.chop(1);
    if (stem.isEmpty())
        stem = QStringLiteral("artboard");
    // Two digits are a minimum, not a limit: 7 gives "07" and 123 stays "123". The stem cannot
    // contain '%', so it cannot be mistaken for a placeholder.
    return QStringLiteral("%1-%2.png").arg(place, 2, 10, QLatin1Char('0')).arg(stem);
}

// Paints one artboard alone, at its own origin, scaled down when a side
// would exceed maxSide pixels.
bool renderArtboard(StyleObjectTree &tree, StyleObject *artboard, int maxSide, const QString &file)
{
    const IStyleFrame *frame = IStyleFrame::cast(artboard);
    // The painter draws an object in its own coordinates: its position only
    // matters to its parent.
    QRectF area(QPointF(), frame ? frame->size() : QSizeF());
    // Covers objects that are not frames, where the default QSizeF is invalid, as well as frames
    // with an empty size. A bounding rectangle need not start at (0, 0), which is why the painter
    // is translated below.
    if (!area.isValid() || area.isEmpty())
        area = artboard->boundingRect();
    if (!area.isValid() || area.isEmpty() || !qIsFinite(area.width()) || !qIsFinite(area.height())) {
        // Returns true because a board without a size is not a failure: renderDesign stops at the
        // first false and would leave out the boards after it.
        std::fprintf(stderr, "%s: the artboard has no size, skipped\n", qPrintable(file));
        return true;
    }
    // Capped at 1, so small boards are not enlarged. With maxSide 4096, a board of 8192 by 2048
    // gets scale 0.5 and becomes 4096 by 1024. Rounding up keeps a partly covered last row or
    // column.
    const double scale = qMin(1.0, double(maxSide) / qMax(area.width(), area.height()));
    const QSize size(qMax(1, qCeil(area.width() * scale)), qMax(1, qCeil(area.height() * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter applies the later call to a point first: the area's corner moves to the origin,
    // then everything is scaled. With the corner at (10, 20) and scale 0.5, the point (30, 40)
    // lands on (10, 10); in the reverse order it would land on (5, 0).
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    StyleObjectPainter objectPainter(&tree);
    painter.save();
    // The region is in the artboard's coordinates, not in pixels, and is rounded outwards so that
    // fractional edges are included.
    objectPainter.paint(&painter, artboard, QRegion(area.toAlignedRect()));
    painter.restore();
    painter.end();
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s (%dx%d%s)\n", qPrintable(file), size.width(), size.height(), scale < 1 ? ", scaled down" : "");
    return true;
}

// Opens the file as the studio does and paints each artboard; the workspace
// only when something is on it.
int renderDesign(const QString &fileName, const QString &folder, int maxSide)
{
    // Declared before the reader, which keeps to this tree by pointer, so the tree is destroyed
    // last.
    StyleObjectTreeMeta tree;
    StyleObjectMetaReader reader(&tree, nullptr);
    if (!reader.load(fileName)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(fileName), qPrintable(reader.errorString()));
        return 1;
    }
    StyleObject *boards = tree.object(tree.artboards());
    const int count = boards ? boards->childCount() : 0;
    int place = 0;
    for (int i = 0; i < count; ++i) {
        StyleObject *artboard = boards->childAt(i).data();
        const StyleArtboard *board = StyleArtboard::cast(artboard);
        // Skipped entries take no number, because place is only raised further down. A child that
        // is not a StyleArtboard is still painted, since only an empty workspace is left out.
        if (!artboard || (board && board->isWorkspace() && artboard->childCount() == 0))
            continue;
        const QString file = QDir(folder).filePath(artboardFileName(++place, artboard->name()));
        if (!renderArtboard(tree, artboard, maxSide, file))
            return 1;
    }
    // A design with nothing to paint gets a message but still counts as success.
    if (place == 0)
        std::fprintf(stderr, "%s has no artboard to paint\n", qPrintable(fileName));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any text is painted, since Qt's fonts depend on it. It also removes the
    // options Qt itself handles, such as -platform, from argc and argv, so the checks below see
    // only this program's arguments.
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 4 && arguments.at(1) == QLatin1String("--design")) {
        int maxSide = 4096;
        // Text that is not a number converts to 0 and so ends up as 16, while 20000 is lowered to
        // 16384. The option is recognised only directly after the output folder.
        if (arguments.size() >= 6 && arguments.at(4) == QLatin1String("--max-size"))
            maxSide = qBound(16, arguments.at(5).toInt(), 16384);
        if (!QDir().mkpath(arguments.at(3))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(arguments.at(3)));
            return 1;
        }
        return renderDesign(arguments.at(2), arguments.at(3), maxSide);
    }
    // Also catches --design with too few arguments, which fails the size check above. Wrong usage
    // exits with 2, failures while working with 1.
    if (argc < 2 || arguments.value(1).startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: %s <output folder>\n"
                             "       %s --design <design file> <output folder> [--max-size N]\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The scenes run in order and the first one that cannot be written stops the rest.
    const bool ok = shapesScene(folder) && textScene(folder) && containersScene(folder);
    return ok ? 0 : 1;
}
