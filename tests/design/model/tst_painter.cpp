/*
 * Checks how StyleObjectPainter renders a StyleObjectTree by painting small scenes into an
 * in-memory image and reading single pixels back. Most tests build shapes under the artboard that
 * init() prepares, paint through paintInto(), and compare colours or alpha at points chosen to lie
 * inside or outside those shapes. Where the number of painted objects matters, a counting subclass
 * records each visit. The tree is rebuilt around every test, so nothing placed in one scene can
 * reach the next.
 */
#include "design/model/StyleArtboard.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectPainter.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleRect.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

QImage blankImage(int width = 200, int height = 200)
{
    // QImage leaves its pixels uninitialised, so the fill is required. Alpha 0 then means that
    // nothing was painted there, which many checks rely on.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Counts every object the painter visits, and where the painter stood.
class CountingPainter : public StyleObjectPainter
{
public:
    using StyleObjectPainter::StyleObjectPainter;

    // Records the visit before handing over to the base class, which does the drawing and descends
    // to the children. Because that descent comes back through this virtual method, nested objects
    // are counted too; without the base call the walk would end at the first object.
    void paint(QPainter *painter, StyleObject *object, const QRegion &exposed) override
    {
        visits[object] += 1;
        // Maps the local point (0, 0) through the current transform, giving the object's origin in
        // image pixels. An object painted several times in a pass, such as grid content, gets one
        // entry per visit.
        origins[object].append(painter->transform().map(QPointF()));
        StyleObjectPainter::paint(painter, object, exposed);
    }

    QHash<StyleObject *, int> visits;
    QHash<StyleObject *, QList<QPointF>> origins;
};

} // namespace

// Qt Test finds the tests through the private slots. A slot named like a test with _data appended
// fills that test's table, and init() and cleanup() run around each test function and each table
// row.
class tst_Painter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opacityMultipliesDownTheTree();
    void compositionTable_data();
    void compositionTable();
    void compositionIsApplied();
    void firstChildIsOnTop();
    void culledChildrenAreNotVisited();
    void gridRepeatsContent();
    void gridWalksOnlyExposedCells();
    void gridCellCountIsBounded();
    void maskClipsToVisibleMaskShapes();
    void groupClipping();
    void stripAtFractionalOffset();
    void linkPaintsItsTarget();
    void rootPaintsArtboards();

private:
    StyleObject *create(int kind, StyleObject *parent);
    StyleRect *addRect(StyleObject *parent, const QRectF &rect, const QColor &color,
                       const QPointF &position = QPointF());
    void paintInto(QImage &image, StyleObject *object, StyleObjectPainter *painter = nullptr,
                   const QRegion &exposed = QRegion(0, 0, 200, 200));

    // Owned by the fixture: created in init() and deleted in cleanup(). Objects returned by
    // create() and addRect() are used only while this tree exists.
    StyleObjectTree *m_tree = nullptr;
    StyleObject *m_board = nullptr;
};

void tst_Painter::init()
{
    m_tree = new StyleObjectTree;
    m_tree->root();
    m_board = m_tree->createArtboard(QUuid());
    StyleArtboard::cast(m_board)->setWorkspace(true);
}

void tst_Painter::cleanup()
{
    delete m_tree;
    m_tree = nullptr;
}

StyleObject *tst_Painter::create(int kind, StyleObject *parent)
{
    // The tree's create() gives a reference, not a pointer, so it is resolved through object()
    // before use.
    StyleObject *object = m_tree->object(m_tree->create(QUuid(), QUuid(), kind, StyleObjectRef(parent)));
    Q_ASSERT(object && object->kind() == kind);
    return object;
}

// The rect is in the shape's own coordinates and the position moves the shape within its parent,
// so a test can vary either one.
StyleRect *tst_Painter::addRect(StyleObject *parent, const QRectF &rect, const QColor &color, const QPointF &position)
{
    auto *shape = StyleRect::cast(create(StyleObjectKind::Rect, parent));
    shape->setRect(rect);
    shape->setPosition(position);
    shape->setFill(solid(color));
    return shape;
}

void tst_Painter::paintInto(QImage &image, StyleObject *object, StyleObjectPainter *painter, const QRegion &exposed)
{
    // The fallback painter is bound to m_tree, so a caller with another tree can't use this helper
    // without passing its own painter.
    StyleObjectPainter plain(m_tree);
    // The painter ends when this function returns, so callers can read or replace the image
    // straight away. No antialiasing is requested, which keeps whole-pixel edges sharp for exact
    // colour checks.
    QPainter p(&image);
    p.save();
    (painter ? painter : &plain)->paint(&p, object, exposed);
    p.restore();
}

void tst_Painter::opacityMultipliesDownTheTree()
{
    auto *group = StyleGroup::cast(create(StyleObjectKind::Group, m_board));
    group->setOpacity(0.5);
    StyleRect *rect = addRect(group, QRectF(0, 0, 10, 10), Qt::red);
    rect->setOpacity(0.5);
    QImage image = blankImage();
    paintInto(image, m_board);
    // Opacities multiply: 0.5 * 0.5 = 0.25, and 0.25 * 255 is about 64. The tolerance of 2 absorbs
    // rounding in 8-bit alpha.
    QVERIFY(qAbs(qAlpha(image.pixel(5, 5)) - 64) <= 2);
    QCOMPARE(qAlpha(image.pixel(15, 5)), 0);
}

void tst_Painter::compositionTable_data()
{
    QTest::addColumn<int>("composition");
    QTest::addColumn<bool>("sets");
    QTest::addColumn<int>("mode");
    // The mode column is not compared when sets is false, so its 0 is only a filler.
    QTest::newRow("Normal keeps the mode") << 0 << false << 0;
    QTest::newRow("PassThrough") << 1 << true << int(QPainter::CompositionMode_SourceOver);
    QTest::newRow("Plus") << 2 << true << int(QPainter::CompositionMode_Plus);
    QTest::newRow("Multiply") << 3 << true << int(QPainter::CompositionMode_Multiply);
    QTest::newRow("Screen") << 4 << true << int(QPainter::CompositionMode_Screen);
    QTest::newRow("Overlay") << 5 << true << int(QPainter::CompositionMode_Overlay);
    QTest::newRow("Darken") << 6 << true << int(QPainter::CompositionMode_Darken);
    QTest::newRow("Lighten") << 7 << true << int(QPainter::CompositionMode_Lighten);
    QTest::newRow("Color Dodge") << 8 << true << int(QPainter::CompositionMode_ColorDodge);
    QTest::newRow("Color Burn") << 9 << true << int(QPainter::CompositionMode_ColorBurn);
    QTest::newRow("Hard Light") << 10 << true << int(QPainter::CompositionMode_HardLight);
    QTest::newRow("Soft Light") << 11 << true << int(QPainter::CompositionMode_SoftLight);
    QTest::newRow("Difference") << 12 << true << int(QPainter::CompositionMode_Difference);
    QTest::newRow("Exclusion") << 13 << true << int(QPainter::CompositionMode_Exclusion);
    // QPainter has no hue, saturation, colour or luminosity modes; these four rows pin Plus as the
    // substitute.
    QTest::newRow("Hue") << 14 << true << int(QPainter::CompositionMode_Plus);
    QTest::newRow("Saturation") << 15 << true << int(QPainter::CompositionMode_Plus);
    QTest::newRow("Color") << 16 << true << int(QPainter::CompositionMode_Plus);
    QTest::newRow("Luminosity") << 17 << true << int(QPainter::CompositionMode_Plus);
    // The named values run from 0 to 17, so 18 and -1 probe just past both ends. Both must still
    // report true and yield SourceOver.
    QTest::newRow("out of range") << 18 << true << int(QPainter::CompositionMode_SourceOver);
    QTest::newRow("negative") << -1 << true << int(QPainter::CompositionMode_SourceOver);
}

void tst_Painter::compositionTable()
{
    QFETCH(int, composition);
    QFETCH(bool, sets);
    QFETCH(int, mode);
    // No row expects Xor, so it serves as a marker: if it is still there after the call, the
    // function left the output untouched.
    QPainter::CompositionMode actual = QPainter::CompositionMode_Xor;
    QCOMPARE(StyleObjectPainter::compositionMode(composition, &actual), sets);
    if (sets)
        QCOMPARE(int(actual), mode);
    else
        QCOMPARE(actual, QPainter::CompositionMode_Xor);
}

void tst_Painter::compositionIsApplied()
{
    // Saturation over blue adds up to magenta: the Plus mode.
    addRect(m_board, QRectF(0, 0, 10, 10), Qt::red)->setComposition(IStyleShapeAppearance::Saturation);
    QImage image = blankImage();
    // An opaque blue backdrop tells the modes apart: SourceOver would leave plain red, while Plus
    // keeps the blue channel as well.
    image.fill(Qt::blue);
    paintInto(image, m_board);
    QCOMPARE(QColor::fromRgba(image.pixel(5, 5)), QColor(255, 0, 255));

    // Normal leaves whatever mode the painter had.
    StyleRect *normal = addRect(m_board, QRectF(0, 0, 10, 10), Qt::red);
    // Multiply differs from QPainter's default SourceOver, so a reset to the default would be
    // noticed. The painter is used directly because paintInto() keeps its own painter private, and
    // the mode must be read after the call.
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    StyleObjectPainter(m_tree).paintObject(&p, normal, QRegion(0, 0, 10, 10));
    QCOMPARE(p.compositionMode(), QPainter::CompositionMode_Multiply);
}

void tst_Painter::firstChildIsOnTop()
{
    // Red covers x 0 to 20 and blue x 10 to 30. In the overlap at x = 15 the child added first
    // must win; x = 25 proves that blue was painted at all.
    addRect(m_board, QRectF(0, 0, 20, 20), Qt::red);
    addRect(m_board, QRectF(10, 0, 20, 20), Qt::blue);
    QImage image = blankImage();
    paintInto(image, m_board);
    QCOMPARE(QColor::fromRgba(image.pixel(15, 5)), QColor(Qt::red));
    QCOMPARE(QColor::fromRgba(image.pixel(25, 5)), QColor(Qt::blue));
}

void tst_Painter::culledChildrenAreNotVisited()
{
    // Each culled group gets a child of its own, so a zero count for the child shows that the walk
    // stopped at the group.
    auto *hidden = StyleGroup::cast(create(StyleObjectKind::Group, m_board));
    StyleRect *insideHidden = addRect(hidden, QRectF(0, 0, 10, 10), Qt::red);
    hidden->setVisible(false);
    auto *far = StyleGroup::cast(create(StyleObjectKind::Group, m_board));
    StyleRect *insideFar = addRect(far, QRectF(0, 0, 10, 10), Qt::red);
    // Moves the group's content to 150..160 on both axes, outside the first exposed region of
    // 0..100 but inside the image.
    far->setPosition(QPointF(150, 150));
    StyleRect *seen = addRect(m_board, QRectF(0, 0, 10, 10), Qt::green);

    CountingPainter counter(m_tree);
    QImage image = blankImage();
    paintInto(image, m_board, &counter, QRegion(0, 0, 100, 100));
    // Guards against a pass that visits nothing, which would satisfy all the zero counts below.
    QCOMPARE(counter.visits.value(seen), 1);
    QCOMPARE(counter.visits.value(hidden), 0);
    QCOMPARE(counter.visits.value(insideHidden), 0);
    QCOMPARE(counter.visits.value(far), 0);
    QCOMPARE(counter.visits.value(insideFar), 0);

    // Once exposed, the far group and its child are drawn where they stand.
    counter.visits.clear();
    paintInto(image, m_board, &counter, QRegion(0, 0, 200, 200));
    QCOMPARE(counter.visits.value(far), 1);
    QCOMPARE(counter.visits.value(insideFar), 1);
    // The origins are not cleared between passes, but the first pass never reached this child, so
    // entry 0 comes from the second.
    QCOMPARE(counter.origins.value(insideFar).value(0), QPointF(150, 150));
    QCOMPARE(QColor::fromRgba(image.pixel(155, 155)), QColor(Qt::red));
}

void tst_Painter::gridRepeatsContent()
{
    auto *grid = StyleGrid::cast(create(StyleObjectKind::Grid, m_board));
    StyleRect *content = addRect(grid, QRectF(0, 0, 20, 10), Qt::red);
    grid->setGridPaddingX(10);
    grid->setGridSize(QSizeF(50, 30));
    // Content 20 wide plus 10 of padding repeats every 30, so columns cover x 0..20 and 30..50 and
    // two fit in 50. Rows have no padding: 30 / 10 = 3.
    QCOMPARE(grid->columns(), 2);
    QCOMPARE(grid->rows(), 3);

    CountingPainter counter(m_tree);
    QImage image = blankImage();
    paintInto(image, m_board, &counter);
    // 2 columns * 3 rows = 6 visits of the single content object, each under a different
    // transform.
    QCOMPARE(counter.visits.value(content), 6);
    const QList<QPointF> origins = counter.origins.value(content);
    for (const QPointF &expected : {QPointF(0, 0), QPointF(30, 0), QPointF(0, 10), QPointF(30, 20)})
        QVERIFY(origins.contains(expected));
    QCOMPARE(QColor::fromRgba(image.pixel(35, 25)), QColor(Qt::red));
    QCOMPARE(qAlpha(image.pixel(25, 5)), 0); // the spacing between columns
}

void tst_Painter::gridWalksOnlyExposedCells()
{
    // A hundred thousand columns and rows of 10 x 10 cells: only the cells
    // meeting the exposed region may be walked.
    auto *grid = StyleGrid::cast(create(StyleObjectKind::Grid, m_board));
    StyleRect *content = addRect(grid, QRectF(0, 0, 10, 10), Qt::red);
    grid->setGridSize(QSizeF(1e6, 1e6));
    QCOMPARE(grid->columns(), StyleGrid::MaximumCellCount);

    CountingPainter counter(m_tree);
    QImage image = blankImage();
    paintInto(image, m_board, &counter, QRegion(0, 0, 25, 25));
    // Along each axis the cells starting at 0, 10 and 20 meet the 25 pixel region, the last one
    // only partly: 3 * 3 = 9. The exact count also rules out extra cells walked as a margin.
    QCOMPARE(counter.visits.value(content), 9);
}

void tst_Painter::gridCellCountIsBounded()
{
    // Cells of a thousandth of a pixel: far more than a paint may walk.
    auto *grid = StyleGrid::cast(create(StyleObjectKind::Grid, m_board));
    StyleRect *content = addRect(grid, QRectF(0, 0, 0.001, 0.001), Qt::red);
    grid->setGridSize(QSizeF(1e6, 1e6));

    CountingPainter counter(m_tree);
    QImage image = blankImage();
    paintInto(image, m_board, &counter, QRegion(0, 0, 100, 100));
    // The lower bound matters as well: a painter that gave up on oversized grids would pass the
    // upper limit alone. Unbounded, 100 pixels at 0.001 per cell would mean 100000 cells along
    // each axis.
    QVERIFY(counter.visits.value(content) > 0);
    QVERIFY(counter.visits.value(content) <= StyleObjectPainter::MaximumPaintedCells);
}

void tst_Painter::maskClipsToVisibleMaskShapes()
{
    auto *mask = StyleMask::cast(create(StyleObjectKind::Mask, m_board));
    addRect(mask, QRectF(0, 0, 50, 50), Qt::red);
    StyleRect *hidden = addRect(mask, QRectF(50, 0, 50, 50), Qt::red);
    hidden->setVisible(false);
    addRect(mask, QRectF(0, 0, 100, 100), Qt::blue);
    // The first two children become mask shapes and the third, blue one is the content. The hidden
    // shape still takes up one of the two places although it adds nothing to the clip.
    mask->setMaskCount(2);
    mask->setFill(solid(Qt::green));

    QImage image = blankImage();
    paintInto(image, m_board);
    // Blue, rather than the mask's green fill or the mask shape's red, shows that the content is
    // drawn over both.
    QCOMPARE(QColor::fromRgba(image.pixel(25, 25)), QColor(Qt::blue)); // content, clipped in
    QCOMPARE(qAlpha(image.pixel(75, 25)), 0);               // under the hidden mask shape
    QCOMPARE(qAlpha(image.pixel(25, 75)), 0);               // content outside the mask
}

void tst_Painter::groupClipping()
{
    auto *group = StyleGroup::cast(create(StyleObjectKind::Group, m_board));
    addRect(group, QRectF(0, 0, 40, 40), Qt::red);
    addRect(group, QRectF(30, 0, 40, 40), Qt::blue);
    group->setFrame(true);
    // The blue child spans x 30 to 70, so it sticks out of the 50 wide frame. Frame and size alone
    // must not cut it; only the clipping flag does.
    group->setSize(QSizeF(50, 50));

    QImage image = blankImage();
    paintInto(image, m_board);
    QCOMPARE(QColor::fromRgba(image.pixel(60, 5)), QColor(Qt::blue));

    group->setClipping(true);
    // A fresh image is needed, since blue left at x = 60 by the first pass would hide whether
    // clipping works.
    image = blankImage();
    paintInto(image, m_board);
    QCOMPARE(QColor::fromRgba(image.pixel(45, 5)), QColor(Qt::blue));
    QCOMPARE(qAlpha(image.pixel(60, 5)), 0);
}

// A strip that only touches a child's antialiased edge still paints it: a
// child at a fractional offset was dropped, leaving a seam after scrolling.
void tst_Painter::stripAtFractionalOffset()
{
    auto *group = StyleGroup::cast(create(StyleObjectKind::Group, m_board));
    addRect(group, QRectF(0, 0, 20.65, 11.9), Qt::red);
    // The left edge at 41.65 covers only 0.35 of pixel column 41. Rounding it to 42 would place
    // the group outside the strip, which spans columns 40 and 41.
    group->setPosition(QPointF(41.65, 45.43));
    auto paintRegion = [this](const QRegion &exposed) {
        QImage image = blankImage();
        QPainter p(&image);
        // Without antialiasing column 41 would stay empty, because its centre at 41.5 lies left of
        // the edge. paintInto() doesn't set this hint, hence the separate lambda.
        p.setRenderHint(QPainter::Antialiasing);
        StyleObjectPainter(m_tree).paint(&p, m_board, exposed);
        return image;
    };
    const QImage full = paintRegion(QRegion(0, 0, 200, 200));
    // Makes sure the edge pixel has some coverage; otherwise the comparison below could pass with
    // both pixels transparent.
    QVERIFY(qAlpha(full.pixel(41, 50)) > 0);
    const QImage strip = paintRegion(QRegion(40, 0, 2, 200));
    QCOMPARE(strip.pixel(41, 50), full.pixel(41, 50));
}

void tst_Painter::linkPaintsItsTarget()
{
    // Builds its own tree instead of using m_tree, and gives the target a known id because the
    // link refers to it by uuid.
    StyleObjectTreeMeta tree;
    tree.root();
    StyleObject *board = tree.createArtboard(QUuid::createUuid());
    StyleArtboard::cast(board)->setWorkspace(true);
    const QUuid targetId = QUuid::createUuid();
    auto *target = StyleRect::cast(tree.object(tree.create(targetId, QUuid(), StyleObjectKind::Rect,
                                                           StyleObjectRef(board))));
    target->setRect(QRectF(0, 0, 10, 10));
    target->setFill(solid(Qt::red));
    auto *link = StyleObjectLink::cast(tree.object(tree.create(QUuid::createUuid(), QUuid(),
                                                               StyleObjectKind::Link, StyleObjectRef(board))));
    link->setTargetUuid(targetId);
    // The target appears twice: at its own place, 0..10, and through the link at x 100..110, y
    // 50..60. The point (115, 55) lies just past the linked copy.
    link->setPosition(QPointF(100, 50));

    QImage image = blankImage();
    QPainter p(&image);
    StyleObjectPainter(&tree).paint(&p, board, QRegion(0, 0, 200, 200));
    // The painter stays in scope, so it must be ended explicitly before the image is read and
    // later replaced.
    p.end();
    QCOMPARE(QColor::fromRgba(image.pixel(5, 5)), QColor(Qt::red));
    QCOMPARE(QColor::fromRgba(image.pixel(105, 55)), QColor(Qt::red));
    QCOMPARE(qAlpha(image.pixel(115, 55)), 0);

    // Without a target, the link draws nothing.
    link->setTargetUuid(QUuid::createUuid());
    image = blankImage();
    QPainter q(&image);
    StyleObjectPainter(&tree).paint(&q, board, QRegion(0, 0, 200, 200));
    q.end();
    QCOMPARE(qAlpha(image.pixel(105, 55)), 0);
}

void tst_Painter::rootPaintsArtboards()
{
    // A second artboard beside m_board, which stays in the tree but has no children here. Painting
    // starts at the root this time, so the artboard's own position has to be applied on the way
    // down.
    auto *artboard = StyleArtboard::cast(m_tree->createArtboard(QUuid()));
    artboard->setSize(QSizeF(40, 40));
    artboard->setFill(solid(Qt::white));
    artboard->setPosition(QPointF(100, 100));
    addRect(artboard, QRectF(0, 0, 10, 10), Qt::red);

    QImage image = blankImage();
    paintInto(image, m_tree->object(m_tree->root()));
    QCOMPARE(QColor::fromRgba(image.pixel(105, 105)), QColor(Qt::red));
    // The artboard covers 100..140 and its red child 100..110, so (135, 135) shows the artboard's
    // fill and (95, 95) lies outside both.
    QCOMPARE(QColor::fromRgba(image.pixel(135, 135)), QColor(Qt::white));
    QCOMPARE(qAlpha(image.pixel(95, 95)), 0);
}

// Generates main(). The moc include after it is needed because a Q_OBJECT class is defined in this
// source file rather than in a header.
QTEST_MAIN(tst_Painter)
#include "tst_painter.moc"
