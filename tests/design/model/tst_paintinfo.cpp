/*
 * Checks what paint info computes for design objects (outline, stroke band, brush, pen, rect and
 * painted bounds) and which of these parts stay valid after a change. Tests build shapes in a
 * tree, read the results mostly through shapeInfo(), which asks for the parts before handing the
 * info out, and compare them with points and rects worked out by hand or with a second
 * computation. init() makes a new tree with a workspace artboard before each test and cleanup()
 * deletes it, so nothing created in m_tree may be used after the test. The tests on kept geometry
 * compare doubles bit for bit, through rectBits() and keptAsWalked().
 */
#include "design/model/StyleArtboard.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapePaintInfo.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextPaintInfo.h"

#include <QRandomGenerator>
#include <QtTest>

#include <bit>
#include <functional>
#include <memory>

namespace {

// The colour is what makes the stroke paint; strokeBands() shows that one with a default fill
// covers nothing. In the values of strokeBands_data(), align 0 centres the band on the outline, 1
// puts it inside and 2 outside.
StyleShapeStroke solidStroke(double width, int align)
{
    StyleShapeStroke stroke;
    stroke.setColor(Qt::black);
    stroke.setWidth(width);
    stroke.setAlignType(align);
    return stroke;
}

// Asks for all parts, so outline, stroke path, brush and pen are up to date when the caller reads
// them. The cast is unchecked: pass only objects whose info is a StyleShapePaintInfo, such as
// rects, masks, links or artboards. The info belongs to the object, so a change to the object
// makes it stale until the next call.
const StyleShapePaintInfo *shapeInfo(StyleObject *object)
{
    return static_cast<const StyleShapePaintInfo *>(object->paintInfo(StyleObjectPaintInfo::AllParts));
}

// A rect's values bit for bit: zeros of either sign differ.
QString rectBits(const QRectF &r)
{
    // The hexadecimal form of the 64 raw bits avoids decimal rounding: 0.0 gives "0" while -0.0
    // gives "8000000000000000", though the two compare equal as doubles.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::number(std::bit_cast<quint64>(r.x()), 16), QString::number(std::bit_cast<quint64>(r.y()), 16),
             QString::number(std::bit_cast<quint64>(r.width()), 16),
             QString::number(std::bit_cast<quint64>(r.height()), 16));
}

// Whether a group's kept rect and painted bounds are those a walk of its
// children gives.
bool keptAsWalked(StyleObject *object)
{
    // The walk computes both rects from the children again: the frame's rect is the return value,
    // the painted bounds come back through the last argument. A stale rect kept by the group shows
    // up as a difference in either pair.
    auto *group = StyleGroup::cast(object);
    QRectF painted;
    const QRectF walked = StyleShapeContainer::frameRects(group->children(), *group, group->stroke(), painted);
    return rectBits(group->rect()) == rectBits(walked) && rectBits(group->boundingRect()) == rectBits(painted);
}

// Visits children before their parent. The test that drops all paint info relies on this order, so
// turning it round would change what that test checks.
void forEachObject(StyleObject *object, const std::function<void(StyleObject *)> &f)
{
    // An empty child reference is skipped rather than passed on, so the callback can use its
    // argument without a null check.
    for (int i = 0; i < object->childCount(); ++i) {
        if (StyleObject *child = object->childAt(i).data())
            forEachObject(child, f);
    }
    f(object);
}

} // namespace

// The slots are found by name through the meta-object, so a new test only has to be declared under
// private slots to run.
class tst_PaintInfo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and for a data-driven test
    // around each row, so no row sees objects left by another.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus "_data", which fills the table
    // first; the test then runs once per row. Renaming only one of the two breaks the pair.
    void classByKind_data();
    void classByKind();
    void cornerRadiusIsClamped();
    void proportionalRectOutline();
    void strokeBands_data();
    void strokeBands();
    void bordersStrokeOnlyTheirSides();
    void compoundCombinesLastToFirst_data();
    void compoundCombinesLastToFirst();
    void compoundGroupCountsAsItsShapes_data();
    void compoundGroupCountsAsItsShapes();
    void maskOutlineIgnoresHiddenAndContent();
    void pathGeometryFollowsOutline();
    void pathOutlineIsTheMeasuredOne_data();
    void pathOutlineIsTheMeasuredOne();
    void appearanceInvalidationKeepsPaths();
    void artboardAndLinkPaintInfo();
    void keptGeometryMatchesAFreshMeasure();
    void containerRectIsItsFrameRect_data();
    void containerRectIsItsFrameRect();

private:
    StyleObject *create(int kind, StyleObject *parent);
    StyleRect *addRect(StyleObject *parent, const QRectF &rect, const QPointF &position = QPointF());

    // Made by init() and deleted by cleanup(). Objects built directly on it, like the path in
    // pathOutlineIsTheMeasuredOne(), must be gone before cleanup() runs.
    StyleObjectTree *m_tree = nullptr;
    // Found through m_tree and set anew by init(); use it only while that tree lives.
    StyleObject *m_board = nullptr;
};

void tst_PaintInfo::init()
{
    m_tree = new StyleObjectTree;
    m_tree->root();
    m_board = m_tree->createArtboard(QUuid());
    // A workspace artboard paints nothing itself, as artboardAndLinkPaintInfo() checks, so it
    // serves here as a plain parent for the shapes.
    StyleArtboard::cast(m_board)->setWorkspace(true);
}

void tst_PaintInfo::cleanup()
{
    delete m_tree;
    m_tree = nullptr;
}

// Makes an object of the given kind through the tree's factory, appended under parent with null
// ids passed in, and resolves the result to a pointer. The assert stops at once when the factory
// yields nothing or another kind, instead of letting a cast fail later in a test; it acts only in
// builds with Qt asserts on.
StyleObject *tst_PaintInfo::create(int kind, StyleObject *parent)
{
    StyleObject *object = m_tree->object(m_tree->create(QUuid(), QUuid(), kind, StyleObjectRef(parent)));
    Q_ASSERT(object && object->kind() == kind);
    return object;
}

// The rect is in the shape's own coordinates and the position shifts it in the parent: a 30 wide
// rect at (70, 0) covers 70 to 100. The order of calls is the order in the child list, which the
// compound and mask tests depend on. The shape is returned so that a caller can go on to set a
// stroke or hide it.
StyleRect *tst_PaintInfo::addRect(StyleObject *parent, const QRectF &rect, const QPointF &position)
{
    auto *shape = StyleRect::cast(create(StyleObjectKind::Rect, parent));
    shape->setRect(rect);
    // Placed as a loader places it, so the parent's layout leaves it there.
    shape->beginUpdate();
    shape->setPosition(position);
    shape->endUpdate();
    return shape;
}

// "none" stands for a factory that returns no info at all, "base" for an info that is neither
// text, artboard nor shape. The int() casts are needed because QTest checks that the streamed type
// is exactly that of the column.
void tst_PaintInfo::classByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root") << int(StyleObjectKind::Root) << "base";
    QTest::newRow("artboards") << int(StyleObjectKind::Artboards) << "base";
    QTest::newRow("state") << int(StyleObjectKind::ComponentState) << "base";
    QTest::newRow("components") << int(StyleObjectKind::Components) << "none";
    QTest::newRow("kind 5") << 5 << "none";
    QTest::newRow("kind 19") << 19 << "none";
    QTest::newRow("link") << int(StyleObjectKind::Link) << "shape";
    QTest::newRow("rect") << int(StyleObjectKind::Rect) << "shape";
    QTest::newRow("mask") << int(StyleObjectKind::Mask) << "shape";
    QTest::newRow("artboard") << int(StyleObjectKind::Artboard) << "artboard";
    QTest::newRow("text") << int(StyleObjectKind::Text) << "text";
}

void tst_PaintInfo::classByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // The factory hands over ownership here, so the unique_ptr deletes the info at the end of the
    // row; for the "none" rows it holds null.
    std::unique_ptr<StyleObjectPaintInfo> info(StyleObjectPaintInfo::create(kind));
    QString actual = QStringLiteral("none");
    // The narrower types are tried before StyleShapePaintInfo. An artboard's info is also read
    // through that type in shapeInfo(), so asking for a shape first could name it "shape". A
    // dynamic_cast of null gives null, so a missing info falls through all branches and stays
    // "none".
    if (dynamic_cast<StyleTextPaintInfo *>(info.get()))
        actual = QStringLiteral("text");
    else if (dynamic_cast<StyleArtboardPaintInfo *>(info.get()))
        actual = QStringLiteral("artboard");
    else if (dynamic_cast<StyleShapePaintInfo *>(info.get()))
        actual = QStringLiteral("shape");
    else if (info)
        actual = QStringLiteral("base");
    QCOMPARE(actual, expected);
}

void tst_PaintInfo::cornerRadiusIsClamped()
{
    StyleRect *rect = addRect(m_board, QRectF(0, 0, 8, 30));
    // Only the top-left corner gets a radius. The box is 8 wide, so 10 is cut to half the shorter
    // side, 8 / 2 = 4.
    rect->setCorners(StyleShapeCorners(10, 0, 0, 0));
    const QPainterPath &outline = shapeInfo(rect)->outline();
    QCOMPARE(outline.boundingRect(), QRectF(0, 0, 8, 30));
    // The walk starts where the clamped top-left arc ends: radius 4, not 10.
    QCOMPARE(QPointF(outline.elementAt(0)), QPointF(4, 0));
    // With the arc centred at (4, 4) and radius 4, this point and the next are 3.5 from the centre
    // and so inside. (0.6, 0.6) is 3.4 away on both axes, about 4.8 in all, and falls in the cut
    // corner.
    QVERIFY(outline.contains(QPointF(4, 0.5)));
    QVERIFY(outline.contains(QPointF(0.5, 4)));
    QVERIFY(!outline.contains(QPointF(0.6, 0.6)));
    // The other corners stay square.
    QVERIFY(outline.contains(QPointF(7.9, 0.1)));
    // A radius of 4 on this corner would leave the point out: it would be 3.9 from the arc's
    // centre on both axes, about 5.5.
    QVERIFY(outline.contains(QPointF(0.1, 29.9)));
}

void tst_PaintInfo::proportionalRectOutline()
{
    StyleRect *rect = addRect(m_board, QRectF(0, 0, 40, 20));
    // A proportional rect draws the largest centred square: the side is the shorter one, 20, and
    // the left edge moves in by (40 - 20) / 2 = 10.
    rect->setProportional(true);
    QCOMPARE(shapeInfo(rect)->outline().boundingRect(), QRectF(10, 0, 20, 20));
    // shapeRect() has to agree with the outline, or the shape's geometry and its painting would
    // part.
    QCOMPARE(shapeRect(rect), QRectF(10, 0, 20, 20));
    rect->setProportional(false);
    // Switching back must drop the square outline computed above and give the full box again.
    QCOMPARE(shapeInfo(rect)->outline().boundingRect(), QRectF(0, 0, 40, 20));
}

void tst_PaintInfo::strokeBands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("align");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QPointF>("inBand");
    QTest::addColumn<QPointF>("outOfBand");

    // A 100 x 50 box, stroke width 4: the band's centre line runs on the
    // outline (central), 2 inside it or 2 outside it.
    for (int kind : {int(StyleObjectKind::Rect), int(StyleObjectKind::Ellipse)}) {
        // Both shapes fill the same box and are probed at y = 25, half its height, where the
        // ellipse touches x = 100 just as the rect's side does. So one set of points serves both
        // kinds.
        const QByteArray name = kind == StyleObjectKind::Rect ? "rect " : "ellipse ";
        // The central band reaches 2 to either side of the right edge, 98 to 102: 101 is in it and
        // 96 is not. The bounds grow by 2 on each side, from 100 x 50 to 104 x 54.
        QTest::newRow(name + "central") << kind << 0 << QRectF(-2, -2, 104, 54) << QPointF(101, 25)
                                        << QPointF(96, 25);
        // The inside band covers 96 to 100, so the bounds remain those of the box.
        QTest::newRow(name + "inside") << kind << 1 << QRectF(0, 0, 100, 50) << QPointF(98, 25) << QPointF(101, 25);
        // The outside band covers 100 to 104, which adds the whole width of 4 on each side: 108 x
        // 58.
        QTest::newRow(name + "outside") << kind << 2 << QRectF(-4, -4, 108, 58) << QPointF(102, 25)
                                        << QPointF(99, 25);
    }
}

void tst_PaintInfo::strokeBands()
{
    QFETCH(int, kind);
    QFETCH(int, align);
    QFETCH(QRectF, bounds);
    QFETCH(QPointF, inBand);
    QFETCH(QPointF, outOfBand);

    StyleShapeObject *shape = nullptr;
    if (kind == StyleObjectKind::Rect) {
        shape = addRect(m_board, QRectF(0, 0, 100, 50));
    } else {
        // Centre and radius take the place of a rect: 50 - 50 = 0 to 50 + 50 = 100 across and 0 to
        // 50 down, the same box as the rect's.
        auto *ellipse = StyleEllipse::cast(create(kind, m_board));
        ellipse->setCenter(QPointF(50, 25));
        ellipse->setRadius(QPointF(50, 25));
        shape = ellipse;
    }
    shape->setStroke(solidStroke(4, align));
    const QRectF actual = shapeInfo(shape)->strokePath().boundingRect();
    // Half a unit leaves room for the way a curved band is approximated, yet still tells the three
    // alignments apart, whose widths differ by 4.
    QVERIFY2(qAbs(actual.left() - bounds.left()) < 0.5 && qAbs(actual.top() - bounds.top()) < 0.5
                 && qAbs(actual.width() - bounds.width()) < 0.5 && qAbs(actual.height() - bounds.height()) < 0.5,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(actual.width())
                            .arg(actual.height())));
    QVERIFY(shapeInfo(shape)->strokePath().contains(inBand));
    QVERIFY(!shapeInfo(shape)->strokePath().contains(outOfBand));

    // A stroke without paint covers nothing.
    StyleShapeStroke none = solidStroke(4, align);
    // The width stays 4; only the paint goes. The stroke path must then be empty, not a band that
    // happens to have no colour.
    none.setFill(StyleShapeFill());
    shape->setStroke(none);
    QVERIFY(shapeInfo(shape)->strokePath().isEmpty());
}

void tst_PaintInfo::bordersStrokeOnlyTheirSides()
{
    StyleRect *rect = addRect(m_board, QRectF(0, 0, 100, 50));
    rect->setStroke(solidStroke(2, StyleShapeStroke::Central));
    // QMarginsF takes left, top, right, bottom, so this asks for a border at the top and the
    // bottom only.
    rect->setBorders(QMarginsF(0, 2, 0, 2));
    const QPainterPath stroke = shapeInfo(rect)->strokePath();
    // A central stroke of width 2 reaches 1 to each side of an edge. All four points lie half a
    // unit inside theirs, so each is covered exactly when its side is stroked.
    QVERIFY(stroke.contains(QPointF(50, 0.5)));
    QVERIFY(stroke.contains(QPointF(50, 49.5)));
    QVERIFY(!stroke.contains(QPointF(0.5, 25)));
    QVERIFY(!stroke.contains(QPointF(99.5, 25)));

    // No borders at all: every side takes the stroke.
    rect->setBorders(QMarginsF());
    const QPainterPath all = shapeInfo(rect)->strokePath();
    QVERIFY(all.contains(QPointF(0.5, 25)));
    QVERIFY(all.contains(QPointF(99.5, 25)));
    QVERIFY(all.contains(QPointF(50, 0.5)));
    // The middle stays empty: the path is the band along the sides, not the filled box.
    QVERIFY(!all.contains(QPointF(50, 25)));
}

void tst_PaintInfo::compoundCombinesLastToFirst_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QList<QPointF>>("inside");
    QTest::addColumn<QList<QPointF>>("outside");

    // Children in list order: P (70..100, placed by position), Q (0..30),
    // R (0..100 wide, 0..100 high). The walk starts at R.
    const QPointF inP(85, 50), inQ(15, 50), inROnly(50, 50), outsideAll(150, 50);
    // R alone already covers P and Q, so the union has the same inside points as R.
    QTest::newRow("add") << 1 << QList<QPointF>{inP, inQ, inROnly} << QList<QPointF>{outsideAll};
    // R - Q - P leaves the strip from 30 to 70. Starting from P would leave nothing, because R
    // covers it; this is the row that pins the direction of the walk.
    QTest::newRow("subtract gives R-Q-P") << 2 << QList<QPointF>{inROnly} << QList<QPointF>{inP, inQ};
    // R and Q share 0 to 30, which P, starting at 70, does not touch, so the result is empty.
    QTest::newRow("intersect") << 3 << QList<QPointF>{} << QList<QPointF>{inP, inQ, inROnly};
    // An operation without a meaning here combines nothing: the outline is the starting shape, and
    // the points are those of the "add" row because R covers the others.
    QTest::newRow("unknown keeps R") << 0 << QList<QPointF>{inP, inQ, inROnly} << QList<QPointF>{outsideAll};
}

void tst_PaintInfo::compoundCombinesLastToFirst()
{
    QFETCH(int, operation);
    QFETCH(QList<QPointF>, inside);
    QFETCH(QList<QPointF>, outside);

    auto *compound = StyleCompound::cast(create(StyleObjectKind::Compound, m_board));
    // These three calls make P, Q and R in that order; swapping them changes what "subtract"
    // yields.
    addRect(compound, QRectF(0, 0, 30, 100), QPointF(70, 0));
    addRect(compound, QRectF(0, 0, 30, 100));
    addRect(compound, QRectF(0, 0, 100, 100));
    compound->setOperation(operation);

    // Read only after the operation is set, as the outline depends on it. The reference points
    // into the paint info and is good until the compound changes.
    const QPainterPath &outline = shapeInfo(compound)->outline();
    for (const QPointF &p : inside)
        QVERIFY2(outline.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPointF &p : outside)
        QVERIFY2(!outline.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The compound's geometry follows its outline.
    QCOMPARE(compound->rect(), outline.boundingRect());
}

void tst_PaintInfo::compoundGroupCountsAsItsShapes_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QList<QPointF>>("inside");
    QTest::addColumn<QList<QPointF>>("outside");

    // Children in list order: a group at (10, 10) holding a nested group with
    // A (10..30 across) and B (70..90 across), then R (0..120 x 0..60). The
    // gap between A and B lies inside the group's frame but is no shape.
    const QPointF inA(20, 20), inB(80, 20), gap(50, 20), rOnly(50, 50);
    // If the group counted by its frame, which spans 10 to 90, the gap at x = 50 would be inside.
    // It must not be, since neither A nor B covers it.
    QTest::newRow("intersect") << 3 << QList<QPointF>{inA, inB} << QList<QPointF>{gap, rOnly};
    // The reverse: only A and B are cut out of R, and the gap between them remains.
    QTest::newRow("subtract") << 2 << QList<QPointF>{gap, rOnly} << QList<QPointF>{inA, inB};
}

void tst_PaintInfo::compoundGroupCountsAsItsShapes()
{
    QFETCH(int, operation);
    QFETCH(QList<QPointF>, inside);
    QFETCH(QList<QPointF>, outside);

    auto *compound = StyleCompound::cast(create(StyleObjectKind::Compound, m_board));
    auto *group = StyleGroup::cast(create(StyleObjectKind::Group, compound));
    // The position is set inside an update for the same reason as in addRect().
    group->beginUpdate();
    group->setPosition(QPointF(10, 10));
    group->endUpdate();
    // The nested group stays at the origin of the outer one, so A lands at 10 to 30 only through
    // the outer group's offset; B adds its own 60 and lands at 70 to 90.
    auto *nested = create(StyleObjectKind::Group, group);
    addRect(nested, QRectF(0, 0, 20, 20));
    addRect(group, QRectF(0, 0, 20, 20), QPointF(60, 0));
    // A hidden member is not drawn, so it fills nothing either.
    StyleRect *hidden = addRect(group, QRectF(0, 0, 20, 20), QPointF(30, 0));
    // Once shown, it covers 10 + 30 = 40 to 60 across, right over the gap point (50, 20).
    hidden->setVisible(false);
    addRect(compound, QRectF(0, 0, 120, 60));
    compound->setOperation(operation);

    // Asks for the outline on each call, so the second round sees the state after the change. The
    // QVERIFY2 macros return only from this lambda, which is why the test itself has to ask
    // currentTestFailed() before it goes on.
    const auto check = [compound](const QList<QPointF> &in, const QList<QPointF> &out) {
        const QPainterPath &outline = shapeInfo(compound)->outline();
        for (const QPointF &p : in)
            QVERIFY2(outline.contains(p), qPrintable(QStringLiteral("%1,%2 outside").arg(p.x()).arg(p.y())));
        for (const QPointF &p : out)
            QVERIFY2(!outline.contains(p), qPrintable(QStringLiteral("%1,%2 inside").arg(p.x()).arg(p.y())));
    };
    check(inside, outside);
    if (QTest::currentTestFailed())
        return;

    // Showing the member fills the gap: the outline follows the group's content.
    hidden->setVisible(true);
    const QPointF gap(50, 20);
    // In an intersection the shown member lets R through at the gap; in a subtraction it cuts the
    // gap out.
    if (operation == 3)
        check({gap}, {});
    else
        check({}, {gap});
}

void tst_PaintInfo::maskOutlineIgnoresHiddenAndContent()
{
    auto *mask = StyleMask::cast(create(StyleObjectKind::Mask, m_board));
    addRect(mask, QRectF(0, 0, 50, 50));
    StyleRect *hidden = addRect(mask, QRectF(0, 0, 50, 50), QPointF(50, 0));
    hidden->setVisible(false);
    addRect(mask, QRectF(0, 0, 200, 200));
    // The first two children form the mask, and the 200 x 200 rect after them is content. The
    // hidden one keeps its place in the count; were it skipped, the content would move up and the
    // outline would be 200 x 200.
    mask->setMaskCount(2);

    const QPainterPath &outline = shapeInfo(mask)->outline();
    QCOMPARE(outline.boundingRect(), QRectF(0, 0, 50, 50));
    // The point lies in the hidden rect, which covers 50 to 100 across.
    QVERIFY(!outline.contains(QPointF(75, 25)));

    hidden->setVisible(true);
    // Shown again, the second rect joins the first: 0 to 50 and 50 to 100 make 100 x 50.
    QCOMPARE(shapeInfo(mask)->outline().boundingRect(), QRectF(0, 0, 100, 50));
}

void tst_PaintInfo::pathGeometryFollowsOutline()
{
    auto *path = StylePath::cast(create(StyleObjectKind::Path, m_board));
    // A triangle whose corners span 10 to 60 and 10 to 40. The point given with the closing
    // element is not part of the shape.
    path->setElements({StylePathElement(StylePathElement::Move, QPointF(10, 10)),
                       StylePathElement(StylePathElement::Line, QPointF(60, 10)),
                       StylePathElement(StylePathElement::Line, QPointF(60, 40)),
                       StylePathElement(StylePathElement::Close, QPointF())});
    path->setStroke(solidStroke(4, StyleShapeStroke::Outside));
    // Asks for the geometry alone, so that the next check can tell which other parts were computed
    // with it.
    StyleObjectPaintInfo *info = path->paintInfo(StyleObjectPaintInfo::Geometry);
    // Computing the geometry of a path also validates its outline.
    QCOMPARE(info->validParts(), int(StyleObjectPaintInfo::Geometry | StyleObjectPaintInfo::Paths));
    QCOMPARE(info->rect(), QRectF(10, 10, 50, 30));
    // The painted bounds are the rect grown by the outside stroke's 4 on each side: 10 - 4 = 6, 50
    // + 8 = 58 and 30 + 8 = 38.
    QCOMPARE(info->paintedBounds(), QRectF(6, 6, 58, 38));
}

void tst_PaintInfo::pathOutlineIsTheMeasuredOne_data()
{
    // What happens between measuring the path's geometry and reading its
    // outline, giving the outline the paint info must answer: that of the
    // elements last measured, as if built along with the geometry.
    using Step = std::function<QPainterPath(StylePath *, StylePath *)>;
    // Each step gets the path under test and a second path to take elements from, and returns a
    // copy of the outline that is expected.
    QTest::addColumn<Step>("between");

    QTest::newRow("nothing") << Step([](StylePath *path, StylePath *) { return path->toPainterPath(); });
    // Changed without a new measure: the paint info, invalid now, keeps what
    // it measured.
    QTest::newRow("elements copied in") << Step([](StylePath *path, StylePath *other) {
        // Taken before the copy, because toPainterPath() follows the elements as they are now and
        // would give the new outline afterwards.
        const QPainterPath measured = path->toPainterPath();
        path->copyFrom(*other, 0);
        return measured;
    });
    QTest::newRow("measured again, then resized") << Step([](StylePath *path, StylePath *other) {
        path->setElements(other->elements());
        // This measure makes the other path's elements the last measured ones. The resize that
        // follows is not measured and so must not show.
        path->paintInfo(StyleObjectPaintInfo::Geometry);
        const QPainterPath measured = path->toPainterPath();
        path->doSetRect(QRectF(1, 2, 30, 40), 0);
        return measured;
    });
    QTest::newRow("elements set and measured") << Step([](StylePath *path, StylePath *other) {
        path->setElements(other->elements());
        path->paintInfo(StyleObjectPaintInfo::Geometry);
        return path->toPainterPath();
    });
    QTest::newRow("moved through rectAfter and measured") << Step([](StylePath *path, StylePath *) {
        // The shifts 0.3 and 0.7 have no exact binary form, so an outline moved in another way
        // than the elements could differ in the last bits.
        const QRectF target = path->rect().translated(0.3, 0.7);
        path->rectAfter(target);
        path->doSetRect(target, 0);
        path->paintInfo(StyleObjectPaintInfo::Geometry);
        return path->toPainterPath();
    });
}

// The info pointer is taken once and kept through the whole test: changes to the path invalidate
// the info but do not replace it.
void tst_PaintInfo::pathOutlineIsTheMeasuredOne()
{
    QFETCH(std::function<QPainterPath(StylePath *, StylePath *)>, between);
    // Outside any container: nothing measures it unasked.
    StylePath path(m_tree);
    // A second path in the tree, which only lends its elements to the steps.
    auto *other = StylePath::cast(create(StyleObjectKind::Path, m_board));
    using E = StylePathElement;
    path.setElements({E(E::Move, QPointF(10, 10)), E(E::Line, QPointF(60, 10)), E(E::Line, QPointF(60, 40)),
                      E(E::Close, QPointF())});
    // A curve from (-5, 0) to (5, 5): the Curve element carries the end point and the two
    // CurveData elements the control points.
    other->setElements({E(E::Move, QPointF(-5, 0)), E(E::Curve, QPointF(5, 5)), E(E::CurveData, QPointF(0, 9)),
                        E(E::CurveData, QPointF(9, 0))});
    path.setStroke(solidStroke(2, StyleShapeStroke::Central));

    const auto *info = static_cast<const StyleShapePaintInfo *>(path.paintInfo(StyleObjectPaintInfo::Geometry));
    QCOMPARE(info->validParts(), int(StyleObjectPaintInfo::Geometry | StyleObjectPaintInfo::Paths));
    // The step has to run before the outline is read, since the question is what the info answers
    // after it.
    const QPainterPath expected = between(&path, other);
    QCOMPARE(info->outline(), expected);
    // Painting asks for the rest (measuring again what changed since): the
    // stroke follows the outline of the elements as they are.
    path.paintInfo(StyleObjectPaintInfo::AllParts);
    // Now that all parts were asked for, the outline is the current one in each row, also where
    // the step had left it behind.
    QCOMPARE(info->outline(), path.toPainterPath());
    QCOMPARE(rectBits(info->rect()), rectBits(path.toPainterPath().boundingRect()));
    // The stroke must be the one built from this same outline and the info's own pen, not from an
    // outline measured earlier.
    QCOMPARE(info->strokePath(), alignedStrokePath(path.toPainterPath(), path.stroke(), info->pen()));
}

void tst_PaintInfo::appearanceInvalidationKeepsPaths()
{
    StyleRect *rect = addRect(m_board, QRectF(0, 0, 20, 20));
    StyleShapeFill fill;
    fill.setColor(Qt::red);
    rect->setFill(fill);
    const StyleShapePaintInfo *info = shapeInfo(rect);
    QCOMPARE(info->brush().color(), QColor(Qt::red));
    // A copy, so the outline from before the invalidation can be compared with the one after it.
    const QPainterPath outline = info->outline();

    // With false only the appearance is dropped: geometry and paths stay valid, which saves
    // measuring again when just colours changed.
    rect->paintInfo()->invalidate(false);
    QCOMPARE(info->validParts(), int(StyleObjectPaintInfo::Geometry | StyleObjectPaintInfo::Paths));
    rect->paintInfo(StyleObjectPaintInfo::AllParts);
    QCOMPARE(info->validParts(), int(StyleObjectPaintInfo::AllParts));
    QCOMPARE(info->outline(), outline);

    // A property change drops everything; the new brush shows the new fill.
    fill.setColor(Qt::blue);
    rect->setFill(fill);
    // Without an argument paintInfo() hands the info out uncomputed; asking for parts here would
    // hide that the setter had dropped them.
    QCOMPARE(rect->paintInfo()->validParts(), 0);
    QCOMPARE(shapeInfo(rect)->brush().color(), QColor(Qt::blue));
}

void tst_PaintInfo::artboardAndLinkPaintInfo()
{
    auto *artboard = StyleArtboard::cast(m_tree->createArtboard(QUuid()));
    // The outline comes from this size, with its corner at the origin.
    artboard->setSize(QSizeF(120, 80));
    StyleShapeFill fill;
    fill.setColor(Qt::white);
    artboard->setFill(fill);
    const StyleShapePaintInfo *info = shapeInfo(artboard);
    QCOMPARE(info->outline().boundingRect(), QRectF(0, 0, 120, 80));
    QCOMPARE(info->brush().color(), QColor(Qt::white));

    // The workspace artboard paints nothing.
    const StyleShapePaintInfo *workspace = shapeInfo(m_board);
    QVERIFY(workspace->outline().isEmpty());
    // No outline and no brush: nothing is drawn for the board that init() made.
    QCOMPARE(workspace->brush().style(), Qt::NoBrush);

    // A link is not a shape itself: no outline, no brush, no pen.
    StyleObject *link = create(StyleObjectKind::Link, m_board);
    // The info of a link is still of the shape class, as classByKind() checks, which makes the
    // cast in shapeInfo() valid for it.
    const StyleShapePaintInfo *linkInfo = shapeInfo(link);
    QVERIFY(linkInfo->outline().isEmpty());
    QCOMPARE(linkInfo->brush().style(), Qt::NoBrush);
    QCOMPARE(linkInfo->pen().style(), Qt::NoPen);
}

// Shapes sized, then named, then placed, in hugging groups whose origin moves
// as new ones grow to their minimum size, inside framed artboards; then
// renamed and changed again. Every rect and painted bound kept through all
// that must be what measuring every object from nothing gives.
void tst_PaintInfo::keptGeometryMatchesAFreshMeasure()
{
    // A tree of its own instead of m_tree, with a method for each kind of object that also takes
    // the id.
    StyleObjectTreeMeta tree;
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // Gives 0.00 to 399.99 in steps of 0.01. Few of these are exact in binary, so sums taken in
    // another order tend to differ in the last bits, which the comparison would notice.
    auto coordinate = [&] { return double(random.bounded(40000)) / 100.0; };
    quint32 next = 1;
    // Counts up from 1, so no id is null and none repeats.
    auto uuid = [&] { return QUuid(next++, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3); };
    QList<StyleText *> texts;
    QList<StyleObject *> groups;
    for (int board = 0; board < 2; ++board) {
        StyleObject *artboard = tree.createArtboard(uuid());
        for (int g = 0; g < 3; ++g) {
            StyleObject *group = tree.createGroup(uuid(), StyleObjectRef(artboard));
            // The group is placed before it has children, so it has to keep its measure right
            // while each one is added.
            StyleShape::cast(group)->setPosition(QPointF(coordinate(), coordinate()));
            groups << group;
            for (int i = 0; i < 24; ++i) {
                const StyleObjectRef parent(group);
                StyleShape *shape = nullptr;
                // Cycles through rect, ellipse, text and path: 24 shapes make 6 of each in a
                // group.
                switch (i % 4) {
                case 0:
                    shape = StyleShape::cast(tree.createRect(uuid(), parent));
                    // C++ leaves the order in which these arguments are evaluated open, so the
                    // sizes may differ between compilers. The test needs no particular values,
                    // only the same shapes for both measures.
                    StyleRect::cast(shape)->setRect(QRectF(0, 0, coordinate(), coordinate()));
                    break;
                case 1: {
                    auto *ellipse = StyleEllipse::cast(tree.createEllipse(uuid(), parent));
                    ellipse->setCenter(QPointF(coordinate(), coordinate()));
                    ellipse->setRadius(QPointF(coordinate() / 4, coordinate() / 4));
                    ellipse->setStroke(solidStroke(1.5, StyleShapeStroke::Outside));
                    shape = ellipse;
                    break;
                }
                case 2: {
                    auto *text = StyleText::cast(tree.createText(uuid(), parent));
                    text->setText(QStringLiteral("Label number %1").arg(i));
                    texts << text;
                    shape = text;
                    break;
                }
                default: {
                    auto *path = StylePath::cast(tree.createPath(uuid(), parent));
                    path->setElements({StylePathElement(StylePathElement::Move, QPointF(coordinate(), coordinate())),
                                       StylePathElement(StylePathElement::Line, QPointF(coordinate(), coordinate())),
                                       StylePathElement(StylePathElement::Line, QPointF(coordinate(), coordinate()))});
                    shape = path;
                    break;
                }
                }
                shape->setName(QStringLiteral("Shape %1").arg(i));
                // Placing comes last, when the shape already has a size and the group has taken it
                // in, so the group must follow a move of a measured child.
                shape->setPosition(QPointF(coordinate(), coordinate()));
                // Checked after each shape and not only at the end, so a failure names the first
                // shape that broke the kept values.
                QVERIFY2(keptAsWalked(group),
                         qPrintable(QStringLiteral("board %1 group %2 shape %3").arg(board).arg(g).arg(i)));
            }
        }
    }
    // Renamed once measured, then changed: the change is measured anew.
    for (qsizetype i = 0; i < texts.size(); i += 3) {
        // Takes every third of the 36 texts. A new name must not disturb what was measured.
        texts.at(i)->setName(QStringLiteral("Renamed %1").arg(i));
        // Of the indexes 0, 3, 6 and so on, the odd ones also get a longer text, so some texts are
        // only renamed and others change size too.
        if (i % 2)
            texts.at(i)->setText(QStringLiteral("A longer label, number %1").arg(i));
    }
    // The negative x can move the artboard's content to the left of where it began.
    StyleShape::cast(groups.at(1))->setPosition(QPointF(-30.25, 12.5));
    groups.at(2)->setName(QStringLiteral("Renamed group"));
    for (StyleObject *group : std::as_const(groups))
        QVERIFY(keptAsWalked(group));

    StyleObject *artboards = tree.artboards().data();
    // The values are turned into text before any paint info is dropped, so this list holds what
    // was kept through the changes.
    QStringList kept;
    forEachObject(artboards, [&](StyleObject *object) {
        kept << QStringLiteral("%1 %2: %3 / %4")
                    .arg(object->kind())
                    .arg(object->name(), rectBits(object->rect()), rectBits(object->boundingRect()));
    });
    // Children first: each tells its container to take it again.
    forEachObject(artboards, [](StyleObject *object) { object->deletePaintInfo(); });
    QStringList fresh;
    forEachObject(artboards, [&](StyleObject *object) {
        fresh << QStringLiteral("%1 %2: %3 / %4")
                     .arg(object->kind())
                     .arg(object->name(), rectBits(object->rect()), rectBits(object->boundingRect()));
    });
    // One container, 2 artboards, and 2 x 3 groups with 24 shapes each: 1 + 2 + 150 = 153 objects.
    // A walk that missed some could otherwise pass.
    QCOMPARE(kept.size(), 1 + 2 + 2 * 3 * 25);
    // Both lists come from the same walk over an unchanged tree, so equal indexes mean the same
    // object.
    for (qsizetype i = 0; i < kept.size(); ++i)
        QCOMPARE(kept.at(i), fresh.at(i));
}

void tst_PaintInfo::containerRectIsItsFrameRect_data()
{
    // The rect a group is measured by, taken on its own, against the rect
    // and painted bounds of frameRects.
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<StyleShapePaddings>("paddings");
    QTest::addColumn<bool>("clipping");

    // The size is read only when frame is true, so the frameless rows can leave it invalid.
    QTest::newRow("plain") << false << QSizeF() << StyleShapePaddings() << false;
    // Four different paddings, so that mixing up two sides changes the rect.
    QTest::newRow("paddings") << false << QSizeF() << StyleShapePaddings(3, 5, 7, 11) << false;
    QTest::newRow("frame") << true << QSizeF(120, 45) << StyleShapePaddings() << false;
    QTest::newRow("frame with paddings") << true << QSizeF(30, 65) << StyleShapePaddings(3, 5, 7, 11) << false;
    // The frame is smaller than its content, so clipping has something to cut away from the
    // painted bounds.
    QTest::newRow("clipping frame") << true << QSizeF(20, 15) << StyleShapePaddings(2, 0, 0, 4) << true;
}

void tst_PaintInfo::containerRectIsItsFrameRect()
{
    QFETCH(bool, frame);
    QFETCH(QSizeF, size);
    QFETCH(StyleShapePaddings, paddings);
    QFETCH(bool, clipping);
    auto *group = StyleGroup::cast(create(StyleObjectKind::Group, m_board));
    // The two children span -6 to 34 across and -4 to 66 down, on both sides of the origin. The
    // outside stroke of the second reaches 3 further, so rect and painted bounds are not the same.
    addRect(group, QRectF(0, 0, 40, 10), QPointF(-6, 3));
    addRect(group, QRectF(0, 0, 9, 70), QPointF(25, -4))->setStroke(solidStroke(3, StyleShapeStroke::Outside));
    group->setPaddings(paddings);
    group->setClipping(clipping);
    if (frame) {
        group->setFrame(true);
        group->setSize(size);
    }
    QVERIFY(keptAsWalked(group));
    // A frame's size is that of its inside: the paddings are added around it. Without a frame the
    // size follows from the children, and the walk above is the check.
    if (frame)
        QCOMPARE(group->rect().size(),
                 QSizeF(size.width() + paddings.paddingLeft() + paddings.paddingRight(),
                        size.height() + paddings.paddingTop() + paddings.paddingBottom()));
}

// The .moc file is included because the class with Q_OBJECT is declared in this source file, not
// in a header.
QTEST_MAIN(tst_PaintInfo)
#include "tst_paintinfo.moc"
