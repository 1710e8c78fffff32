/*
 * Checks primitives for painting, hit testing, masks, borders, geometry and coordinate mapping,
 * mostly without showing a window. Trees are painted into an image whose pixels are compared, and
 * the same scenes are hit tested through a control, because what is seen and what is clicked must
 * follow the same order, clipping and scrolling. Only the test for update requests shows the
 * control, as it needs real paint events. Nodes record their paint calls and count their resizes,
 * which the tests read back.
 */
#include "RecordingPrimitive.h"

#include <QtTest>

#include <memory>

using namespace GraphicsTest;
using Kavrin::ScrollableGraphicPrimitive;

namespace {

// Paints the tree without a window. The background is white, so a white pixel means that nothing
// coloured was drawn there, and the region covers the whole image, so only the tree itself can
// clip.
QImage paintTree(GraphicPrimitive *root, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    root->paint(painter, 0, 0, 0, 0, 1.0, QRegion(image.rect()));
    return image;
}

// Fills the control and owns the tree through it.
struct Scene
{
    Scene()
    {
        control.resize(100, 100);
        // The root is a scrollable node because several tests scroll it or fix children in it.
        root = new ScrollNode(&log, QStringLiteral("root"), &control, QRect(0, 0, 100, 100), Qt::white);
        control.setRoot(root);
    }
    // The control does not delete its root, so this must run before the control member is
    // destroyed.
    ~Scene() { delete control.rootPrimitive(); }
    // First member, hence destroyed last; the nodes hold a pointer to it.
    QStringList log;
    TestControl control;
    ScrollNode *root;
};

// Lets hit results be compared as text, including a null result. The static_cast is valid only
// because the trees here consist of nothing but Node and ScrollNode; a third type would need its
// own branch.
QString nameOf(GraphicPrimitive *primitive)
{
    if (!primitive)
        return QStringLiteral("none");
    if (auto *node = dynamic_cast<Node *>(primitive))
        return node->name();
    return static_cast<ScrollNode *>(primitive)->name();
}

} // namespace

class tst_GraphicPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintOrderAndClipping_data();
    void paintOrderAndClipping();
    void fixedChildInScrolledParent_data();
    void fixedChildInScrolledParent();
    void maskFollowsParent_data();
    void maskFollowsParent();
    void borders_data();
    void borders();
    void hitTestSiblings_data();
    void hitTestSiblings();
    void hitTestManyChildren_data();
    void hitTestManyChildren();
    void setLeftResizesOnce();
    void updatesCoalesce();
    void mappingRoundTrips();
};

// root 100x100 white; A red (10,10 50x50) with a green child C reaching out
// of it; B blue (50,5 40x30) over A's right part.
void tst_GraphicPrimitive::paintOrderAndClipping_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("color");
    QTest::addRow("A alone") << QPoint(20, 20) << QColor(Qt::red);
    QTest::addRow("B over A") << QPoint(55, 20) << QColor(Qt::blue);
    // C starts at (45,45) in the root and reaches to 74, but A ends at 59. So (52,52) shows C,
    // while (65,65) lies in C's rectangle and is clipped away.
    QTest::addRow("C inside A") << QPoint(52, 52) << QColor(Qt::green);
    QTest::addRow("C clipped outside A") << QPoint(65, 65) << QColor(Qt::white);
    QTest::addRow("nothing") << QPoint(95, 95) << QColor(Qt::white);
}

void tst_GraphicPrimitive::paintOrderAndClipping()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, color);
    QStringList log;
    // The cast picks the constructor that takes a control; a bare nullptr would not say which kind
    // of parent is meant. The root lives on the stack and deletes the children created below.
    Node root(&log, QStringLiteral("root"), static_cast<GraphicControl *>(nullptr), QRect(0, 0, 100, 100), Qt::white);
    auto *a = new Node(&log, QStringLiteral("A"), &root, QRect(10, 10, 50, 50), Qt::red);
    new Node(&log, QStringLiteral("C"), a, QRect(35, 35, 30, 30), Qt::green);
    new Node(&log, QStringLiteral("B"), &root, QRect(50, 5, 40, 30), Qt::blue);
    const QImage image = paintTree(&root, QSize(100, 100));
    QCOMPARE(image.pixelColor(point), color);
    // A's whole subtree is painted before its sibling B, which is why B covers A and would also
    // cover C.
    QCOMPARE(log, QStringList({"root paint", "A paint", "C paint", "B paint"}));
}

// A scrollable root scrolled down by 40: F (fixed in y, red) stays at the
// top; M (blue, at y 50) moves up to y 10, under F.
void tst_GraphicPrimitive::fixedChildInScrolledParent_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("hit");
    // F covers y 0 to 19 and M, after scrolling, y 10 to 29. The second row uses y 25, where M is
    // not hidden by F.
    QTest::addRow("fixed child in place") << QPoint(50, 5) << QColor(Qt::red) << "F";
    QTest::addRow("sibling moved up") << QPoint(50, 25) << QColor(Qt::blue) << "M";
    QTest::addRow("sibling's old place") << QPoint(50, 55) << QColor(Qt::white) << "root";
}

void tst_GraphicPrimitive::fixedChildInScrolledParent()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, color);
    QFETCH(QString, hit);
    Scene scene;
    new Node(&scene.log, QStringLiteral("M"), scene.root, QRect(0, 50, 100, 20), Qt::blue);
    auto *fixed = new Node(&scene.log, QStringLiteral("F"), scene.root, QRect(0, 0, 100, 20), Qt::red);
    ScrollableGraphicPrimitive::setFixedGPY(fixed, true);
    // M moves from y 50 to 10. Without the fixed flag F would move to y -40 and out of view.
    scene.root->setScrollY(40);
    QCOMPARE(paintTree(scene.root, QSize(100, 100)).pixelColor(point), color);
    // The hit test has to apply scrolling and the fixed flag just as painting does.
    QCOMPARE(nameOf(scene.control.hitTest(point)), hit);
}

void tst_GraphicPrimitive::maskFollowsParent_data()
{
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QColor>("insideMask");
    QTest::addColumn<QColor>("outsideMask");
    QTest::addRow("masked") << false << QColor(Qt::red) << QColor(Qt::white);
    // The mask belongs to the parent, so a new parent clears the child's masked flag, and the
    // child shows on both sides of x 50.
    QTest::addRow("after setParentGP") << true << QColor(Qt::red) << QColor(Qt::red);
}

void tst_GraphicPrimitive::maskFollowsParent()
{
    QFETCH(bool, moved);
    QFETCH(QColor, insideMask);
    QFETCH(QColor, outsideMask);
    Scene scene;
    auto *first = new Node(&scene.log, QStringLiteral("P"), scene.root, QRect(0, 0, 100, 100), Qt::white);
    auto *second = new Node(&scene.log, QStringLiteral("Q"), scene.root, QRect(0, 0, 100, 100), Qt::white);
    first->mask().setRect(QRect(0, 0, 50, 100));
    // The new parent has a mask as well, so an unmasked child after the move is due to the cleared
    // flag and not to a missing mask.
    second->mask().setRect(QRect(0, 0, 50, 100));
    auto *child = new Node(&scene.log, QStringLiteral("K"), first, QRect(0, 0, 100, 100), Qt::red);
    child->setMasked(true);
    // Q is a later sibling of the same size and would paint white over P and its child.
    second->setVisibility(false);
    if (moved) {
        // Swap the visibility so that the child is seen under its new parent.
        second->setVisibility(true);
        first->setVisibility(false);
        child->setParentGP(second);
    }
    QCOMPARE(child->isMasked(), !moved);
    const QImage image = paintTree(scene.root, QSize(100, 100));
    QCOMPARE(image.pixelColor(25, 50), insideMask);
    QCOMPARE(image.pixelColor(75, 50), outsideMask);
    // A masked-out part is not hit either: at x 75 the click goes to P behind the child until the
    // child has moved.
    QCOMPARE(nameOf(scene.control.hitTest(QPoint(75, 50))), moved ? "K" : "P");
}

void tst_GraphicPrimitive::borders_data()
{
    QTest::addColumn<QList<int>>("widths"); // left, right, top, bottom
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("defaultPen");
    QTest::addRow("left and bottom") << QList<int>{1, 0, 0, 1} << QStringList{"left", "bottom"} << false;
    QTest::addRow("none") << QList<int>{0, 0, 0, 0} << QStringList{} << false;
    QTest::addRow("all four") << QList<int>{1, 1, 1, 1} << QStringList{"left", "right", "top", "bottom"} << false;
    // Widths only choose the sides; the pen sets the thickness.
    QTest::addRow("top, width 3") << QList<int>{0, 0, 3, 0} << QStringList{"top"} << false;
    // The default pen is a cosmetic one of width 0: one pixel, inside the primitive too.
    QTest::addRow("all four, default pen") << QList<int>{1, 1, 1, 1} << QStringList{"left", "right", "top", "bottom"}
                                           << true;
}

void tst_GraphicPrimitive::borders()
{
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, lines);
    QFETCH(bool, defaultPen);
    Node node(nullptr, QString(), static_cast<GraphicControl *>(nullptr), QRect(0, 0, 20, 20));
    node.setBorder(widths[0], widths[1], widths[2], widths[3]);
    if (!defaultPen)
        node.setBorderPen(QPen(Qt::black, 1));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        node.paintBorder(painter);
    }
    const auto black = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
    // True if all 20 pixels of one line are black; at is an x for a column and a y for a row. The
    // far lines are at 19, the last pixel inside the primitive.
    const auto full = [&](bool column, int at) {
        for (int i = 0; i < 20; ++i) {
            if (!(column ? black(at, i) : black(i, at)))
                return false;
        }
        return true;
    };
    QStringList found;
    if (full(true, 0))
        found << "left";
    if (full(true, 19))
        found << "right";
    if (full(false, 0))
        found << "top";
    if (full(false, 19))
        found << "bottom";
    // Sides are found in a fixed order that need not match the row's, so both lists are sorted.
    std::sort(found.begin(), found.end());
    std::sort(lines.begin(), lines.end());
    QCOMPARE(found, lines);
    // Nothing but those lines.
    int count = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool onLine = (lines.contains("left") && x == 0) || (lines.contains("right") && x == 19)
                || (lines.contains("top") && y == 0) || (lines.contains("bottom") && y == 19);
            // Counts mismatches both ways, a black pixel off the lines and a missing one on them.
            // For left and bottom, 39 pixels must be black, 20 + 20 less the shared corner.
            count += black(x, y) != onLine;
        }
    }
    QCOMPARE(count, 0);
}

// A (0,0 60x60) and B (40,40 60x60) overlap at (50,50).
void tst_GraphicPrimitive::hitTestSiblings_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QColor>("color");
    // An empty change leaves the tree as built, with B created after A and therefore on top.
    QTest::addRow("later sibling on top") << "" << "B" << QColor(Qt::blue);
    QTest::addRow("after raise") << "raise A" << "A" << QColor(Qt::red);
    QTest::addRow("after lower") << "lower B" << "A" << QColor(Qt::red);
    // Painted, never hit: the click goes through to what lies below.
    QTest::addRow("transparent on top") << "transparent B" << "A" << QColor(Qt::blue);
    QTest::addRow("hidden") << "hide B" << "A" << QColor(Qt::red);
}

void tst_GraphicPrimitive::hitTestSiblings()
{
    QFETCH(QString, change);
    QFETCH(QString, hit);
    QFETCH(QColor, color);
    Scene scene;
    auto *a = new Node(&scene.log, QStringLiteral("A"), scene.root, QRect(0, 0, 60, 60), Qt::red);
    auto *b = new Node(&scene.log, QStringLiteral("B"), scene.root, QRect(40, 40, 60, 60), Qt::blue);
    // Has no colour, so B's blue still shows through it. It covers (40,40) to (59,59) and so lies
    // under both points checked below.
    new Node(&scene.log, QStringLiteral("B1"), b, QRect(0, 0, 20, 20));
    if (change == "raise A")
        a->raise();
    else if (change == "lower B")
        b->lower();
    else if (change == "transparent B")
        b->setTransparent(true);
    else if (change == "hide B")
        b->setVisibility(false);
    // A hit in B is expected to return its child B1. When B is transparent or hidden, B1 is
    // skipped along with it.
    QCOMPARE(nameOf(scene.control.hitTest(QPoint(50, 50))), hit == "B" ? "B1" : hit);
    QCOMPARE(paintTree(scene.root, QSize(100, 100)).pixelColor(55, 55), color);
}

// An 8 x 8 sheet of 10 x 10 cells named "row,column", enough children for the
// hit test to look them up by place; each change comes after a hit test.
void tst_GraphicPrimitive::hitTestManyChildren_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("hit");
    // Names give the row first, so x 25, y 35 is column 2 of row 3.
    QTest::addRow("cell") << "" << QPoint(25, 35) << "3,2";
    QTest::addRow("right and bottom edges") << "" << QPoint(79, 79) << "7,7";
    QTest::addRow("off the cells") << "" << QPoint(85, 50) << "root";
    QTest::addRow("moved away") << "move 0,0" << QPoint(5, 5) << "root";
    // Cell 0,0 was created before 3,2 and stays below it when moved to the same place; 7,7 was
    // created last and ends up on top. Moving must not change the order.
    QTest::addRow("moved under a later cell") << "move 0,0" << QPoint(25, 35) << "3,2";
    QTest::addRow("last moved over another") << "move 7,7" << QPoint(25, 35) << "7,7";
    QTest::addRow("moved and raised") << "move 0,0 raise" << QPoint(25, 35) << "0,0";
    QTest::addRow("cover added") << "cover" << QPoint(25, 35) << "cover";
    QTest::addRow("cover lowered") << "cover lower" << QPoint(45, 45) << "4,4";
    QTest::addRow("deleted") << "delete 3,2" << QPoint(25, 35) << "root";
    // The neighbours of a removed cell must still be found under their own places.
    QTest::addRow("deleted, the next") << "delete 3,2" << QPoint(35, 35) << "3,3";
    QTest::addRow("taken to another parent") << "reparent 3,2" << QPoint(25, 35) << "root";
    QTest::addRow("taken away, the next") << "reparent 3,2" << QPoint(35, 35) << "3,3";
    // Scrolled by 20, y 15 shows the content at y 35, which is row 3.
    QTest::addRow("scrolled") << "scroll" << QPoint(25, 15) << "3,2";
    // Cell 7,2 stays at y 70 to 79. Unfixed, y 75 would show content at 95, below the last row,
    // and hit the root.
    QTest::addRow("fixed while scrolled") << "scroll fix 7,2" << QPoint(25, 75) << "7,2";
}

void tst_GraphicPrimitive::hitTestManyChildren()
{
    QFETCH(QString, change);
    QFETCH(QPoint, point);
    QFETCH(QString, hit);
    Scene scene;
    QHash<QString, Node *> cells;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const QString name = QStringLiteral("%1,%2").arg(row).arg(column);
            cells.insert(name, new Node(&scene.log, name, scene.root, QRect(column * 10, row * 10, 10, 10)));
        }
    }
    // Hit test once before changing anything, so that a lookup built now would give stale answers
    // if a change failed to refresh it.
    QCOMPARE(nameOf(scene.control.hitTest(QPoint(5, 5))), "0,0");
    Node *other = nullptr;
    // A change is a small script of words run from left to right. Skipping empty parts makes the
    // empty change do nothing.
    const QStringList words = change.split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        if (word == "move") {
            // Takes the next word as the cell to move and skips it in the loop. The target is the
            // place of cell 3,2.
            cells[words[++i]]->setRect(QRect(20, 30, 10, 10));
        } else if (word == "raise") {
            cells["0,0"]->raise();
        } else if (word == "cover") {
            new Node(&scene.log, QStringLiteral("cover"), scene.root, QRect(0, 0, 100, 100));
        } else if (word == "lower") {
            // The cover was added just before, so it is the last child.
            static_cast<Node *>(scene.root->childrenGP().last())->lower();
        } else if (word == "delete") {
            // take also removes the cell from the hash, so no dangling pointer stays behind.
            delete cells.take(words[++i]);
        } else if (word == "reparent") {
            if (!other) {
                other = new Node(&scene.log, QStringLiteral("other"), scene.root, QRect(90, 90, 10, 10));
                // Adding a child is a change of its own; this hit test makes the move to the new
                // parent start from an up-to-date state.
                scene.control.hitTest(point);
            }
            // The cell keeps its rectangle at (20,30), now relative to a parent of only 10 x 10,
            // so it is clipped entirely and can no longer be hit.
            cells[words[++i]]->setParentGP(other);
        } else if (word == "scroll") {
            scene.root->setScrollY(20);
        } else if (word == "fix") {
            ScrollableGraphicPrimitive::setFixedGPY(cells[words[++i]], true);
        }
        scene.control.hitTest(point);
    }
    QCOMPARE(nameOf(scene.control.hitTest(point)), hit);
}

void tst_GraphicPrimitive::setLeftResizesOnce()
{
    Node node(nullptr, QString(), static_cast<GraphicControl *>(nullptr), QRect(5, 0, 20, 10));
    // Moves the primitive and keeps its width of 20, unlike QRect::setLeft, which would keep the
    // right edge and shrink it to 15. The second call changes nothing and must not be counted.
    node.setLeft(10);
    node.setLeft(10);
    QCOMPARE(node.resizes(), 1);
    QCOMPARE(node.rect(), QRect(10, 0, 20, 10));
    node.setWidth(20);
    QCOMPARE(node.resizes(), 1);
}

void tst_GraphicPrimitive::updatesCoalesce()
{
    Scene scene;
    auto *node = new Node(&scene.log, QStringLiteral("N"), scene.root, QRect(10, 50, 20, 20), Qt::red);
    // A focus change repaints the whole control.
    scene.control.setFocusPolicy(Qt::NoFocus);
    scene.control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.control));
    QTRY_VERIFY(!scene.control.paintRegions.isEmpty());
    QCoreApplication::processEvents();
    // Paints from showing the window must be finished, since the test counts the regions that
    // follow.
    scene.control.paintRegions.clear();

    node->update();
    // The primitive moves before the pending paint: a second request would add its new place.
    scene.root->setScrollY(5);
    node->update();
    QTRY_COMPARE(scene.control.paintRegions.size(), 1);
    // The second request was dropped while the first was pending, so only the old place at y 50 is
    // painted. Scrolling itself requests no repaint.
    QCOMPARE(scene.control.paintRegions.first(), QRegion(QRect(10, 50, 20, 20)));
    QVERIFY(!node->isUpdating());

    // Painted: the next request goes out again.
    node->update();
    QTRY_COMPARE(scene.control.paintRegions.size(), 2);
    // Scrolled by 5, the primitive is now at y 45.
    QCOMPARE(scene.control.paintRegions.last(), QRegion(QRect(10, 45, 20, 20)));
}

void tst_GraphicPrimitive::mappingRoundTrips()
{
    Scene scene;
    // Different widths and scroll offsets for x and y, so that mixing up the axes or leaving out a
    // term changes the result.
    scene.root->setBorder(2, 0, 3, 0);
    scene.root->setScrollX(7);
    scene.root->setScrollY(11);
    auto *inner = new ScrollNode(&scene.log, QStringLiteral("I"), scene.root, QRect(20, 30, 50, 50));
    inner->setBorder(1);
    inner->setScrollY(4);
    // Content origin: root border (2,3) + inner rect (20,30) - root scroll (7,11) + inner border (1,1).
    QCOMPARE(inner->mapToSite(QPoint(0, 0)), QPoint(16, 23));
    QCOMPARE(inner->mapFromSite(QPoint(16, 23)), QPoint(0, 0));
    // The viewport origin leaves out the inner border and takes off the inner scroll: 2 + 20 - 7 =
    // 15 and 3 + 30 - 11 - 4 = 18.
    QCOMPARE(inner->mapViewportToSite(QPoint(0, 0)), QPoint(15, 18));
    QCOMPARE(inner->mapViewportFromSite(QPoint(15, 18)), QPoint(0, 0));
    ScrollableGraphicPrimitive::setFixedGPX(inner, true);
    // Fixed in x, the root's scroll of 7 no longer applies, so 16 becomes 23; y still follows the
    // scroll.
    QCOMPARE(inner->mapToSite(QPoint(0, 0)), QPoint(23, 23));
}

QTEST_MAIN(tst_GraphicPrimitive)
#include "tst_graphicprimitive.moc"
