/*
 * Imports small lists of FRAME nodes and checks the groups that come out: their size, clipping,
 * paddings, constraints, margins, child order and size limits. Each import test builds node JSON
 * with frame(), wraps it in a page with pageWith(), runs importNodes() into a fresh
 * StyleObjectTreeMeta and finds the result through byGuid(). The importer is kept alive beside the
 * tree, since its stack tables are read after the import. The tests for unit values and for
 * placement call static functions of FigmaImporter and need no tree.
 */
#include "FigmaNodeFixture.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"

#include <QPolygonF>
#include <QTransform>
#include <QtTest>

#include <limits>

using namespace FigmaTest;

namespace {

// Relies on the importer deriving an object's uuid from the node's guid. The session part is 0 for
// the nodes looked up here, so the local id is enough.
StyleObject *byGuid(StyleObjectTreeMeta &tree, int local)
{
    return tree.object(tree.find(guidToUuid(local, 0)));
}

// The parent is given by its local id, and 1 is the page in these tests. The position text decides
// the order among siblings.
QJsonObject frame(int local, const QString &name, int parent, const QString &position, QJsonObject extra = {})
{
    return figmaNode(local, QStringLiteral("FRAME"), name, parent, position, extra);
}

// Returns the names in the container's stored order, which is what stackChildren() checks, not the
// order in the node list.
QStringList childNames(StyleObject *container)
{
    QStringList names;
    for (int i = 0; i < container->childCount(); ++i)
        names.append(container->childAt(i).data()->name());
    return names;
}

} // namespace

class TestFigmaFrames : public QObject
{
    Q_OBJECT

private slots:
    void frameSizing_data();
    void frameSizing();
    void stackChildren();
    void constraints_data();
    void constraints();
    void sizeLimits();
    void unitValues_data();
    void unitValues();
    void placementAsCornerList();
};

void TestFigmaFrames::frameSizing_data()
{
    // The members are the whole JSON of the frame apart from what frame() adds. The frame size
    // counts only in rows where framed is true.
    QTest::addColumn<QJsonObject>("members");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QSizeF>("frameSize");
    QTest::addColumn<bool>("clipping");
    QTest::addColumn<StyleShapePaddings>("paddings");

    const QJsonObject size{{QStringLiteral("size"), vec(100, 50)}};
    // Starts from the common 100 x 50 size and inserts the row's members over it. The size is
    // captured by reference, so the lambda must not outlive this function.
    auto with = [&size](std::initializer_list<QPair<QString, QJsonValue>> members) {
        QJsonObject object = size;
        for (const auto &m : members)
            object.insert(m.first, m.second);
        return object;
    };
    QTest::newRow("plain frame: fixed, no clipping without frameMaskDisabled")
        << size << true << QSizeF(100, 50) << false << StyleShapePaddings();
    // Clipping needs the member to be present and false. The row above leaves it out and does not
    // clip.
    QTest::newRow("frameMaskDisabled false clips")
        << with({{QStringLiteral("frameMaskDisabled"), false}}) << true << QSizeF(100, 50) << true
        << StyleShapePaddings();
    // The size of -1 x -1 is only a filler for rows without a frame, which frameSizing() does not
    // compare.
    QTest::newRow("resize to fit: no frame, never clips")
        << with({{QStringLiteral("resizeToFit"), true}, {QStringLiteral("frameMaskDisabled"), false}}) << false
        << QSizeF(-1, -1) << false << StyleShapePaddings();
    // With a stack mode and no sizing members, both directions follow the content, so no fixed
    // frame remains.
    QTest::newRow("auto layout hugging both ways: no frame")
        << with({{QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL")}}) << false << QSizeF(-1, -1) << false
        << StyleShapePaddings();
    // The content size is what is left inside the paddings: 100 - 10 - 20 = 70 wide and 50 - 5 -
    // 15 = 30 high. The horizontal and vertical members supply the left and top values, the other
    // two right and bottom.
    QTest::newRow("auto layout hugging one way only: fixed, paddings taken off")
        << with({{QStringLiteral("stackMode"), QStringLiteral("VERTICAL")},
                 {QStringLiteral("stackPrimarySizing"), QStringLiteral("FIXED")},
                 {QStringLiteral("stackHorizontalPadding"), 10},
                 {QStringLiteral("stackVerticalPadding"), 5},
                 {QStringLiteral("stackPaddingRight"), 20},
                 {QStringLiteral("stackPaddingBottom"), 15}})
        << true << QSizeF(70, 30) << false << StyleShapePaddings(10, 5, 20, 15);
    QTest::newRow("wrapping stack is a plain frame")
        << with({{QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL")},
                 {QStringLiteral("stackWrap"), QStringLiteral("WRAP")}})
        << true << QSizeF(100, 50) << false << StyleShapePaddings();
}

void TestFigmaFrames::frameSizing()
{
    QFETCH(QJsonObject, members);
    QFETCH(bool, framed);
    QFETCH(QSizeF, frameSize);
    QFETCH(bool, clipping);
    QFETCH(StyleShapePaddings, paddings);

    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, pageWith({frame(2, QStringLiteral("Card"), 1, QStringLiteral("a"), members)})));
    // The frame gets local id 2 because the page that holds it is 1.
    StyleObject *group = byGuid(tree, 2);
    QVERIFY(group);
    QCOMPARE(group->kind(), int(StyleObjectKind::Group));
    QCOMPARE(group->name(), QStringLiteral("Card"));
    const IStyleFrame *f = IStyleFrame::cast(group);
    QCOMPARE(f->isFrame(), framed);
    // A frame that hugs takes its size from its content.
    if (framed)
        QCOMPARE(f->size(), frameSize);
    QCOMPARE(f->isClipping(), clipping);
    QCOMPARE(f->paddings(), paddings);
    // The wrapping stack takes part in no auto layout.
    if (QTest::currentDataTag() == QByteArray("wrapping stack is a plain frame")) {
        // The stack mode is HORIZONTAL in this row, yet neither table may list the group, or its
        // children would be laid out as a stack.
        QVERIFY(!importer.horizontalStackTable().contains(group));
        QVERIFY(!importer.verticalStackTable().contains(group));
    }
}

void TestFigmaFrames::stackChildren()
{
    // A horizontal stack of 100 x 50 whose children are listed out of x order;
    // two of them share x = 10.
    const QJsonObject stack{{QStringLiteral("size"), vec(100, 50)},
                            {QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL")},
                            {QStringLiteral("stackPrimarySizing"), QStringLiteral("FIXED")},
                            {QStringLiteral("stackCounterSizing"), QStringLiteral("FIXED")},
                            {QStringLiteral("stackPrimaryAlignItems"), QStringLiteral("SPACE_EVENLY")},
                            {QStringLiteral("stackSpacing"), 8}};
    // Adds a child of the stack, whose local id 2 is fixed here. Each is 20 wide and only the
    // height varies; extra is a copy, so changing it leaves the caller's object alone.
    auto child = [](int local, const QString &name, const QString &position, double x, double y, double h,
                    QJsonObject extra = {}) {
        extra.insert(QStringLiteral("size"), vec(20, h));
        extra.insert(QStringLiteral("transform"), translation(x, y));
        return frame(local, name, 2, position, extra);
    };
    const QJsonArray nodes = pageWith({
        frame(2, QStringLiteral("Stack"), 1, QStringLiteral("a"), stack),
        child(3, QStringLiteral("Right"), QStringLiteral("a"), 40, 10, 10),
        child(4, QStringLiteral("LeftFirst"), QStringLiteral("b"), 10, 5, 20),
        child(5, QStringLiteral("LeftSecond"), QStringLiteral("c"), 10, 5, 20),
        child(6, QStringLiteral("Pinned"), QStringLiteral("d"), 70, 30, 10,
              {{QStringLiteral("stackPositioning"), QStringLiteral("ABSOLUTE")},
               {QStringLiteral("horizontalConstraint"), QStringLiteral("MAX")},
               {QStringLiteral("verticalConstraint"), QStringLiteral("STRETCH")}}),
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    StyleObject *group = byGuid(tree, 2);
    QVERIFY(importer.horizontalStackTable().contains(group));
    // The node asks for a spacing of 8, but with SPACE_EVENLY that number is not used: the table
    // holds -1 instead, and the child's constraint below carries the same value.
    QCOMPARE(importer.horizontalStackTable().value(group).spacing, -1.0);

    // By x; of the two at x = 10 the later one in the list comes first.
    QCOMPARE(childNames(group), QStringList({QStringLiteral("LeftSecond"), QStringLiteral("LeftFirst"),
                                             QStringLiteral("Right"), QStringLiteral("Pinned")}));

    // The free space around the content went into the paddings: content spans
    // (10, 5) to (90, 40) of the 100 x 50 frame.
    const IStyleFrame *f = IStyleFrame::cast(group);
    // Left is 10 and top 5, the least x and y of the children. Right is 100 - 90 = 10 and bottom
    // 50 - 40 = 10. The far corner comes from Pinned, at 70 + 20 and 30 + 10, so the absolutely
    // placed child counts as content too.
    QCOMPARE(f->paddings(), StyleShapePaddings(10, 5, 10, 10));
    // Paddings and size add up to the original frame again: 10 + 80 + 10 = 100 and 5 + 35 + 10 =
    // 50.
    QCOMPARE(f->size(), QSizeF(80, 35));

    const StyleShape *right = StyleShape::cast(byGuid(tree, 3));
    // A child that flows with the stack is aligned to the left and keeps its own width and height.
    QCOMPARE(right->constraint().alignment(), int(StyleShapeConstraint::AlignLeft));
    QCOMPARE(right->constraint().horizontalSpacing(), -1.0);
    QVERIFY(right->constraint().constraintWidth());
    QVERIFY(right->constraint().constraintHeight());
    // Right sits 5 below the content top and 20 above its bottom.
    QCOMPARE(right->margins(), StyleShapeMargins(0, 5, 0, 20));

    const StyleShape *pinned = StyleShape::cast(byGuid(tree, 6));
    const StyleShapeConstraint k = pinned->constraint();
    // An ABSOLUTE child stays out of the flow: it has no alignment and takes its constraints from
    // its own members instead.
    QCOMPARE(k.alignment(), int(StyleShapeConstraint::AlignNone));
    // MAX pins the right edge and keeps the width, leaving the left edge free.
    QVERIFY(k.constraintRight() && k.constraintWidth() && !k.constraintLeft());
    // STRETCH pins both edges, so the height must stay free or the three would conflict.
    QVERIFY(k.constraintTop() && k.constraintBottom() && !k.constraintHeight());
    // Margins express the place within the stack's cross direction, so a child outside the flow
    // has none.
    QCOMPARE(pinned->margins(), StyleShapeMargins());
}

void TestFigmaFrames::constraints_data()
{
    QTest::addColumn<bool>("insideFrame");
    QTest::addColumn<QJsonObject>("members");
    QTest::addColumn<QList<bool>>("flags"); // width, height, left, top, right, bottom

    // MIN keeps the size and pins the near edge, in both directions.
    QTest::newRow("no constraint in a plain frame means MIN")
        << true << QJsonObject() << QList<bool>{true, true, true, true, false, false};
    // The page is no frame to hold on to, so the default of the row above must not apply here.
    QTest::newRow("no constraint directly on a page: none")
        << false << QJsonObject() << QList<bool>{false, false, false, false, false, false};
    // CENTER keeps the width but pins no edge; SCALE keeps neither the height nor an edge.
    QTest::newRow("CENTER and SCALE")
        << true
        << QJsonObject{{QStringLiteral("horizontalConstraint"), QStringLiteral("CENTER")},
                       {QStringLiteral("verticalConstraint"), QStringLiteral("SCALE")}}
        << QList<bool>{true, false, false, false, false, false};
    QTest::newRow("STRETCH both ways")
        << true
        << QJsonObject{{QStringLiteral("horizontalConstraint"), QStringLiteral("STRETCH")},
                       {QStringLiteral("verticalConstraint"), QStringLiteral("STRETCH")}}
        << QList<bool>{false, false, true, true, true, true};
}

void TestFigmaFrames::constraints()
{
    QFETCH(bool, insideFrame);
    QFETCH(QJsonObject, members);
    QFETCH(QList<bool>, flags);

    // The size is added for each row here, so the rows list nothing but their constraints.
    members.insert(QStringLiteral("size"), vec(10, 10));
    QJsonArray nodes;
    if (insideFrame) {
        // Outer has no stack mode, so Inner's constraints are read as those of a plain frame.
        // Inner has local id 3 in both branches, which lets the lookup below serve both.
        nodes.append(frame(2, QStringLiteral("Outer"), 1, QStringLiteral("a"), {{QStringLiteral("size"), vec(50, 50)}}));
        nodes.append(frame(3, QStringLiteral("Inner"), 2, QStringLiteral("a"), members));
    } else {
        nodes.append(frame(3, QStringLiteral("Inner"), 1, QStringLiteral("a"), members));
    }
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, pageWith(nodes)));
    const StyleShapeConstraint k = StyleShape::cast(byGuid(tree, 3))->constraint();
    QCOMPARE(k.alignment(), 0);
    // The order must match the comment on the flags column, since the lists are compared element
    // by element.
    const QList<bool> actual{k.constraintWidth(), k.constraintHeight(), k.constraintLeft(),
                             k.constraintTop(),   k.constraintRight(),  k.constraintBottom()};
    QCOMPARE(actual, flags);
}

void TestFigmaFrames::sizeLimits()
{
    // A 0 in a limit means no limit in that direction. The minimum of (0, 40) leaves the width at
    // the smallest extent allowed, and the maximum of (300, 0) leaves the height at the largest.
    const QJsonObject members{{QStringLiteral("size"), vec(10, 10)},
                              {QStringLiteral("minSize"), QJsonObject{{QStringLiteral("value"), vec(0, 40)}}},
                              {QStringLiteral("maxSize"), QJsonObject{{QStringLiteral("value"), vec(300, 0)}}},
                              {QStringLiteral("visible"), false}};
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, pageWith({frame(2, QStringLiteral("F"), 1, QStringLiteral("a"), members)})));
    const StyleShape *shape = StyleShape::cast(byGuid(tree, 2));
    QCOMPARE(shape->minimumSize(), QSizeF(StyleShape::MinimumExtent, 40));
    QCOMPARE(shape->maximumSize(), QSizeF(300, StyleShape::MaximumExtent));
    // A hidden frame is still imported as an object and only marked invisible.
    QVERIFY(!shape->isVisible());
}

void TestFigmaFrames::unitValues_data()
{
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("value");

    // The unit codes are 2 for percent, 1 for pixels and 0 for raw. The name is matched in any
    // letter case.
    QTest::newRow("percent, any case") << QJsonObject{{QStringLiteral("units"), QStringLiteral("percent")},
                                                      {QStringLiteral("value"), 120}}
                                       << true << 2 << 120.0;
    QTest::newRow("pixels") << QJsonObject{{QStringLiteral("units"), QStringLiteral("PIXELS")},
                                           {QStringLiteral("value"), 1.5}}
                            << true << 1 << 1.5;
    QTest::newRow("raw without value") << QJsonObject{{QStringLiteral("units"), QStringLiteral("RAW")}} << true << 0
                                       << 0.0;
    // A unit that is present but unknown gives -1, and the call still succeeds and reads the
    // value.
    QTest::newRow("unknown unit") << QJsonObject{{QStringLiteral("units"), QStringLiteral("EM")},
                                                 {QStringLiteral("value"), 3}}
                                  << true << -1 << 3.0;
    // Without units the call fails and sets the unit to -2. The value stays 0 even though the
    // object holds a 3.
    QTest::newRow("no units") << QJsonObject{{QStringLiteral("value"), 3}} << false << -2 << 0.0;
}

void TestFigmaFrames::unitValues()
{
    QFETCH(QJsonObject, object);
    QFETCH(bool, result);
    QFETCH(int, unit);
    QFETCH(double, value);
    // The pair starts as 0 and 0.0, so a unit of -1 or -2 can only have been written by the call.
    QPair<int, double> read;
    QCOMPARE(FigmaImporter::readUnitValue(object, read), result);
    QCOMPARE(read.first, unit);
    QCOMPARE(read.second, value);
}

// The macro defines main() and needs only the class declaration above, so a test function may
// still be defined after it.
QTEST_GUILESS_MAIN(TestFigmaFrames)
void TestFigmaFrames::placementAsCornerList()
{
    // The placement is the least corner of the size's rectangle as the
    // transform maps it as a list of points, to the bit: signed zeros,
    // translations too small for the transform's type, projections,
    // infinities and NaN included.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The list goes from identity and plain translations through scaling, rotation and shear to
    // projective matrices and ones with NaN or infinite members, because QTransform maps points
    // differently for each type.
    const QList<QTransform> transforms{
        QTransform(),
        QTransform::fromTranslate(12.5, -3.25),
        QTransform::fromTranslate(1e-13, 0),
        QTransform::fromTranslate(-0.0, 0.0),
        QTransform::fromTranslate(0, -1e-300),
        QTransform::fromScale(-2, 0.5),
        QTransform(1, 0, 0, 1, 0, 0).rotate(33).translate(7, -9),
        QTransform(1, 0.25, 0, 1, 4, 5),
        QTransform(0.8, 0.1, 0.001, -0.2, 1.1, 0.002, 30, 40, 1),
        QTransform(1, 0, 0.5, 0, 1, 0, 0, 0, -3),
        QTransform(nan, 0, 0, 1, 0, 0),
        QTransform(1, 0, 0, 1, inf, -inf),
    };
    // Besides an ordinary size there are negative zeros, a negative width, for which the origin is
    // not the least corner, a height too small for a normal double, and NaN and infinity.
    const QList<QSizeF> sizes{QSizeF(100, 50), QSizeF(-0.0, -0.0), QSizeF(0, 0), QSizeF(-20, 1e-320),
                              QSizeF(nan, 3), QSizeF(inf, -inf)};
    // Compares the raw bytes, since == calls 0.0 and -0.0 equal and a NaN unequal to itself.
    auto bits = [](double value) { return QByteArray(reinterpret_cast<const char *>(&value), sizeof value); };
    for (const QTransform &transform : transforms) {
        for (const QSizeF &size : sizes) {
            // The polygon of a rectangle is closed: its fifth point repeats the first.
            const QPolygonF corners = transform.map(QPolygonF(QRectF(QPointF(0, 0), size)));
            double x = corners.first().x();
            double y = corners.first().y();
            for (const QPointF &corner : corners) {
                // The argument order matters. qMin() returns its second argument unless the first
                // is smaller, so a NaN held in x gives way to the next corner, and of two zeros
                // with different signs the later one is kept.
                x = qMin(x, corner.x());
                y = qMin(y, corner.y());
            }
            QPointF position;
            double rotation = 0;
            // The rotation is an output that the call requires; only the position is compared.
            FigmaImporter::transformPlacement(transform, size, position, rotation);
            QCOMPARE(bits(position.x()), bits(x));
            QCOMPARE(bits(position.y()), bits(y));
        }
    }
}

#include "tst_figmaframes.moc"
