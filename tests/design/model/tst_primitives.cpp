/*
 * Checks the basic shapes on their own: what their setters store and report, how they take a new
 * rect, how a path turns into an outline, and how objects are copied and compared. A RecordingTree
 * passes change notifications to a RecordingListener, whose log the tests compare line by line; a
 * probe adds a value read from the object at the time of each notification. Because the log is
 * part of the result, create() and the tests clear it before the call under test. The path tests
 * also check that the bounds found without building an outline are bit for bit those of the built
 * one.
 */
#include "RecordingListener.h"

#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleText.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

// Uses Qt's default number format, which rounds to a few digits. That keeps the expected strings
// short, but differences like 1e-13 do not show; sameBits() is there for those.
QString pointText(const QPointF &p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Reads type, width, height: an Area of 50 x 20 gives "2:50,20". A side of -1 is one that is
// measured instead of fixed.
QString frameText(const StyleTextFrame &f)
{
    return QStringLiteral("%1:%2,%3").arg(int(f.type())).arg(f.width()).arg(f.height());
}

QString pathText(const QPainterPath &path)
{
    // Indexed by QPainterPath::ElementType: move, line, curve, curve data. A cubic therefore
    // prints as one C followed by two D entries.
    static const char *const names[] = {"M", "L", "C", "D"};
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        parts << QStringLiteral("%1 %2").arg(QLatin1String(names[e.type]), pointText(e));
    }
    return parts.join(QStringLiteral("; "));
}

// Bit for bit: a negative zero or a last bit differs.
bool sameBits(const QRectF &a, const QRectF &b)
{
    // Comparing the doubles with == would take 0.0 and -0.0 as equal and a NaN as different from
    // itself; comparing the raw bits does neither.
    const double av[] = {a.x(), a.y(), a.width(), a.height()};
    const double bv[] = {b.x(), b.y(), b.width(), b.height()};
    for (int i = 0; i < 4; ++i) {
        if (std::bit_cast<quint64>(av[i]) != std::bit_cast<quint64>(bv[i]))
            return false;
    }
    return true;
}

// Prints the stored elements, not the outline made from them, so it also shows points the outline
// leaves out, such as the one in a Close element ("4 99,99").
QString elementsText(const QList<StylePathElement> &elements)
{
    QStringList parts;
    for (const auto &e : elements)
        parts << QStringLiteral("%1 %2").arg(int(e.type)).arg(pointText(e.point));
    return parts.join(QStringLiteral("; "));
}

// The red fill tells these blocks from the one ensureDefaultBlock() makes, whose fill is default.
StyleTextBlock block(int pos, int len)
{
    StyleTextBlock b;
    b.pos = pos;
    b.len = len;
    b.fill.setColor(Qt::red);
    return b;
}

// One setter call on a fresh object: what it does and how to read the value.
struct SetterCase
{
    int kind = 0;
    // Brings the object to its starting state; what it logs is dropped before apply runs.
    std::function<void(StyleObject *)> prepare;
    std::function<void(StyleObject *)> apply;
    // Read by the listener at each notification, which puts the value before and after the change
    // into the log. The rows that leave it null expect an empty log.
    std::function<QString(StyleObject *)> probe;
};

} // namespace

// Lets the type be used as a test data column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SetterCase)
Q_DECLARE_METATYPE(StylePathElement)

class tst_Primitives : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setters_data();
    void setters();
    void detachedObjectsAreSilent();

    void lineResize_data();
    void lineResize();
    void lineLocalRect();
    void ellipseResize();
    void rectBounds();
    void polygonResize();
    void scalingFromZeroWidth();
    void pathResize();
    void pathResizeAfterRectAfter_data();
    void pathResizeAfterRectAfter();
    void pathOutlineFollowsElements();
    void toPainterPath_data();
    void toPainterPath();
    void outlineBounds_data();
    void outlineBounds();
    void outlineBoundsOfRandomSteps();

    void copyAndEquality_data();
    void copyAndEquality();

    void textSetTextDropsBlocks();
    void textFrameCompletion_data();
    void textFrameCompletion();
    void textResize_data();
    void textResize();
    void textLinks();
    void textCopyWithMaskZero();

private:
    // The alias is the name under which the object appears in the log; a test with several objects
    // gives each its own.
    StyleObject *create(int kind, const QString &alias = QStringLiteral("obj"));

    RecordingListener *m_listener = nullptr;
    RecordingTree *m_tree = nullptr;
};

void tst_Primitives::init()
{
    m_listener = new RecordingListener;
    // The tree is given the listener when it is built, so the listener has to exist first.
    m_tree = new RecordingTree(m_listener);
    m_tree->root();
    // Drops whatever making the root may have logged, so each test starts from an empty log.
    m_listener->clear();
}

void tst_Primitives::cleanup()
{
    // The tree goes first, so the listener outlives the object that was given it.
    delete m_tree;
    delete m_listener;
    m_tree = nullptr;
    m_listener = nullptr;
}

StyleObject *tst_Primitives::create(int kind, const QString &alias)
{
    // Goes through the factory, which attaches the object to the tree. An object built with its
    // constructor instead logs nothing, as detachedObjectsAreSilent() shows.
    StyleObject *object = m_tree->object(m_tree->create(QUuid(), QUuid(), kind, m_tree->root()));
    Q_ASSERT(object && object->kind() == kind);
    // The alias is set before the clear and the creation itself is dropped from the log, so the
    // tests see only their own calls.
    m_listener->alias(object, alias);
    m_listener->clear();
    return object;
}

// --- setters ------------------------------------------------------------------

void tst_Primitives::setters_data()
{
    QTest::addColumn<SetterCase>("setter");
    QTest::addColumn<QStringList>("expected");

    // A reported change makes exactly two lines, one before with the old value and one after with
    // the new. A setter that stored its value too early or too late would put the wrong value in
    // one of them.
    const auto changeLines = [](const QString &before, const QString &after) {
        return QStringList{QStringLiteral("objectAboutToChange(obj,0x0) [%1]").arg(before),
                           QStringLiteral("objectChanged(obj,0x0) [%1]").arg(after)};
    };
    // These helpers are captured by value throughout, because the rows run after this function has
    // returned.
    const auto rect = [](StyleObject *o) { return StyleRect::cast(o); };
    const auto line = [](StyleObject *o) { return StyleLine::cast(o); };
    const auto ellipse = [](StyleObject *o) { return StyleEllipse::cast(o); };
    const auto path = [](StyleObject *o) { return StylePath::cast(o); };
    const auto text = [](StyleObject *o) { return StyleText::cast(o); };
    const auto noop = [](StyleObject *) {};

    const auto rectProbe = [rect](StyleObject *o) { return rectText(rect(o)->localRect()); };
    QTest::newRow("rect setRect")
        << SetterCase{StyleObjectKind::Rect, noop, [rect](StyleObject *o) { rect(o)->setRect(QRectF(1, 2, 30, 40)); },
                      rectProbe}
        << changeLines("0,0 0x0", "1,2 30x40");
    // 1e-13 on a width of 30 is a relative difference of about 3e-15, far below the 1e-12 of Qt's
    // fuzzy comparison, so the setter takes the rect as unchanged.
    QTest::newRow("rect setRect fuzzy-equal")
        << SetterCase{StyleObjectKind::Rect, [rect](StyleObject *o) { rect(o)->setRect(QRectF(1, 2, 30, 40)); },
                      [rect](StyleObject *o) { rect(o)->setRect(QRectF(1, 2, 30 + 1e-13, 40)); }, rectProbe}
        << QStringList();
    QTest::newRow("rect setProportional")
        << SetterCase{StyleObjectKind::Rect, noop, [rect](StyleObject *o) { rect(o)->setProportional(true); },
                      [rect](StyleObject *o) { return QString::number(rect(o)->isProportional()); }}
        << changeLines("0", "1");
    // False is the starting value, so nothing changes. Without a log line there is nothing to
    // probe.
    QTest::newRow("rect setProportional same")
        << SetterCase{StyleObjectKind::Rect, noop, [rect](StyleObject *o) { rect(o)->setProportional(false); },
                      nullptr}
        << QStringList();

    // Both points are printed, so a setter that touched the other end as well would be noticed.
    const auto lineProbe = [line](StyleObject *o) {
        return pointText(line(o)->p1()) + QLatin1Char(' ') + pointText(line(o)->p2());
    };
    QTest::newRow("line setP1")
        << SetterCase{StyleObjectKind::Line, noop, [line](StyleObject *o) { line(o)->setP1(QPointF(4, 5)); },
                      lineProbe}
        << changeLines("0,0 0,0", "4,5 0,0");
    QTest::newRow("line setP2")
        << SetterCase{StyleObjectKind::Line, noop, [line](StyleObject *o) { line(o)->setP2(QPointF(-4, 5)); },
                      lineProbe}
        << changeLines("0,0 0,0", "0,0 -4,5");
    // 1e-12 on 20 is a relative 5e-14, again below the fuzzy threshold.
    QTest::newRow("line setP2 fuzzy-equal")
        << SetterCase{StyleObjectKind::Line, [line](StyleObject *o) { line(o)->setP2(QPointF(10, 20)); },
                      [line](StyleObject *o) { line(o)->setP2(QPointF(10, 20 + 1e-12)); }, lineProbe}
        << QStringList();

    QTest::newRow("ellipse setProportional")
        << SetterCase{StyleObjectKind::Ellipse, noop,
                      [ellipse](StyleObject *o) { ellipse(o)->setProportional(true); },
                      [ellipse](StyleObject *o) { return QString::number(ellipse(o)->isProportional()); }}
        << changeLines("0", "1");
    // These two setters store without a notification, unlike those of rect and line. The value is
    // therefore checked in apply: 3 - 5 = -2 and 4 - 6 = -2, with sides of 10 and 12. A failing
    // QCOMPARE leaves only the lambda but still fails the row.
    QTest::newRow("ellipse setCenter and setRadius store silently")
        << SetterCase{StyleObjectKind::Ellipse, noop,
                      [ellipse](StyleObject *o) {
                          ellipse(o)->setCenter(QPointF(3, 4));
                          ellipse(o)->setRadius(QPointF(5, 6));
                          QCOMPARE(ellipse(o)->ellipseRect(), QRectF(-2, -2, 10, 12));
                      },
                      nullptr}
        << QStringList();
    // Like the ellipse's setters this one tells no one, so a caller who changes a measured polygon
    // has to see to the paint info; polygonResize() does so.
    QTest::newRow("polygon setPolygon stores silently")
        << SetterCase{StyleObjectKind::Polygon, noop,
                      [](StyleObject *o) {
                          StylePolygon::cast(o)->setPolygon(QPolygonF({QPointF(1, 1), QPointF(2, 2)}));
                          QCOMPARE(StylePolygon::cast(o)->polygon().size(), 2);
                      },
                      nullptr}
        << QStringList();

    const QList<StylePathElement> elements{{StylePathElement::Move, QPointF(0, 0)},
                                           {StylePathElement::Line, QPointF(5, 5)}};
    const auto pathProbe = [path](StyleObject *o) { return QString::number(path(o)->elements().size()); };
    QTest::newRow("path setElements")
        << SetterCase{StyleObjectKind::Path, noop, [path, elements](StyleObject *o) { path(o)->setElements(elements); },
                      pathProbe}
        << changeLines("0", "2");
    // Unlike the other reporting setters tested here, setElements() does not compare first: the
    // same list gives the pair of lines again, with 2 elements before and after.
    QTest::newRow("path setElements with the same list still reports")
        << SetterCase{StyleObjectKind::Path, [path, elements](StyleObject *o) { path(o)->setElements(elements); },
                      [path, elements](StyleObject *o) { path(o)->setElements(elements); }, pathProbe}
        << changeLines("2", "2");

    const auto textProbe = [text](StyleObject *o) { return text(o)->text(); };
    QTest::newRow("text setText")
        << SetterCase{StyleObjectKind::Text, noop, [text](StyleObject *o) { text(o)->setText("Hello"); }, textProbe}
        << changeLines("", "Hello");
    // An equal text returns early. This also keeps the text's blocks, which a real change drops.
    QTest::newRow("text setText same")
        << SetterCase{StyleObjectKind::Text, [text](StyleObject *o) { text(o)->setText("Hello"); },
                      [text](StyleObject *o) { text(o)->setText("Hello"); }, textProbe}
        << QStringList();
    const auto fontProbe = [text](StyleObject *o) { return QString::number(text(o)->font().weight()); };
    // The probe shows the weight because a new object starts at 400, so 700 is a visible change.
    QTest::newRow("text setFont")
        << SetterCase{StyleObjectKind::Text, noop,
                      [text](StyleObject *o) {
                          StyleShapeFont font;
                          font.setWeight(700);
                          text(o)->setFont(font);
                      },
                      fontProbe}
        << changeLines("400", "700");
    // A PostScript name set on one side only does not count as a difference between fonts, so the
    // setter sees no change and reports none.
    QTest::newRow("text setFont equal (PostScript name on one side only)")
        << SetterCase{StyleObjectKind::Text, noop,
                      [text](StyleObject *o) {
                          StyleShapeFont font;
                          font.setPostscriptName("DejaVuSans");
                          text(o)->setFont(font);
                      },
                      fontProbe}
        << QStringList();
    const auto paragraphProbe = [text](StyleObject *o) { return QString::number(text(o)->paragraph().align); };
    // Only the alignment differs from a new paragraph; the 132 expected before the change is the
    // starting value of that field.
    QTest::newRow("text setParagraph align")
        << SetterCase{StyleObjectKind::Text, noop,
                      [text](StyleObject *o) {
                          StyleTextParagraph paragraph;
                          paragraph.align = 1;
                          text(o)->setParagraph(paragraph);
                      },
                      paragraphProbe}
        << changeLines("132", "1");
    QTest::newRow("text setParagraph same")
        << SetterCase{StyleObjectKind::Text, noop,
                      [text](StyleObject *o) { text(o)->setParagraph(StyleTextParagraph()); }, paragraphProbe}
        << QStringList();
    const auto frameProbe = [text](StyleObject *o) { return frameText(text(o)->textFrame()); };
    // A new text starts as an Area (type 2) of 0 x 0, which is why the next row, setting just
    // that, logs nothing.
    QTest::newRow("text setTextFrame")
        << SetterCase{StyleObjectKind::Text, noop,
                      [text](StyleObject *o) { text(o)->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 50, 20)); },
                      frameProbe}
        << changeLines("2:0,0", "2:50,20");
    QTest::newRow("text setTextFrame same")
        << SetterCase{StyleObjectKind::Text, noop,
                      [text](StyleObject *o) { text(o)->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 0, 0)); },
                      frameProbe}
        << QStringList();
    // The blocks are stored without a notification, so a caller who needs one has to cause it in
    // another way.
    QTest::newRow("text setBlocks is silent")
        << SetterCase{StyleObjectKind::Text, noop,
                      [text](StyleObject *o) {
                          text(o)->setBlocks({block(0, 2), block(2, 3)});
                          QCOMPARE(text(o)->blocks().size(), 2);
                      },
                      nullptr}
        << QStringList();
    QTest::newRow("text ensureDefaultBlock is silent")
        << SetterCase{StyleObjectKind::Text, noop, [text](StyleObject *o) { text(o)->ensureDefaultBlock(); }, nullptr}
        << QStringList();
}

void tst_Primitives::setters()
{
    QFETCH(SetterCase, setter);
    QFETCH(QStringList, expected);

    StyleObject *object = create(setter.kind);
    // The order matters: prepare runs before the probe is installed and before the log is cleared,
    // so the log holds only what apply causes.
    setter.prepare(object);
    m_listener->probe = setter.probe;
    m_listener->clear();
    setter.apply(object);
    // Compares the whole list, so an extra or repeated notification fails a row as much as a
    // missing one.
    QCOMPARE(m_listener->log, expected);
}

void tst_Primitives::detachedObjectsAreSilent()
{
    // Built outside the factory the objects are never attached.
    StyleRect rect(m_tree);
    rect.setRect(QRectF(0, 0, 5, 5));
    StyleText text(m_tree);
    text.setText("quiet");
    text.setTextFrame(StyleTextFrame(StyleTextFrame::AutoHeight, 10, 10));
    StylePath path(m_tree);
    path.setElements({{StylePathElement::Move, QPointF(1, 1)}});
    // The setters still store their values, as the checks after this one show; only the
    // notifications are missing.
    QVERIFY(m_listener->log.isEmpty());
    QCOMPARE(rect.localRect(), QRectF(0, 0, 5, 5));
    QCOMPARE(text.text(), QString("quiet"));
    QCOMPARE(path.elements().size(), 1);
}

// --- geometry ----------------------------------------------------------------

void tst_Primitives::lineResize_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("newP1");
    QTest::addColumn<QPointF>("newP2");
    QTest::addColumn<bool>("reports");

    // The new ends are the rect's top-left and bottom-right corners, whichever way the line ran
    // before: (10, 0) to (0, 10) turns into (0, 0) to (10, 10).
    QTest::newRow("anti-diagonal becomes diagonal")
        << QPointF(10, 0) << QPointF(0, 10) << QRectF(0, 0, 10, 10) << QPointF(0, 0) << QPointF(10, 10) << true;
    // A height of 0.0005 counts as none, so both ends get y = 3 and no tiny slope is left.
    QTest::newRow("flat height is horizontal")
        << QPointF(0, 0) << QPointF(10, 10) << QRectF(2, 3, 50, 0.0005) << QPointF(2, 3) << QPointF(52, 3) << true;
    // A width of exactly 0.001, the extent that a vertical line's own rect reports, also counts as
    // none. The line thus stays vertical when it is given back its own rect.
    QTest::newRow("flat width is vertical")
        << QPointF(0, 0) << QPointF(10, 10) << QRectF(2, 3, 0.001, 40) << QPointF(2, 3) << QPointF(2, 43) << true;
    // From (1, 1) to (11, 21) is already this rect's diagonal, so neither the points nor the log
    // change.
    QTest::newRow("already there")
        << QPointF(1, 1) << QPointF(11, 21) << QRectF(1, 1, 10, 20) << QPointF(1, 1) << QPointF(11, 21) << false;
}

void tst_Primitives::lineResize()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QRectF, rect);
    QFETCH(QPointF, newP1);
    QFETCH(QPointF, newP2);
    QFETCH(bool, reports);

    auto *line = StyleLine::cast(create(StyleObjectKind::Line));
    line->setP1(p1);
    line->setP2(p2);
    // The two setters above each log a pair of lines, which must not mix with those of the resize.
    m_listener->clear();
    line->doSetRect(rect, 0);
    QCOMPARE(line->p1(), newP1);
    QCOMPARE(line->p2(), newP2);
    // Both ends move, yet only one pair of lines may appear: the resize is one change, not one for
    // each point.
    QCOMPARE(m_listener->log,
             reports ? QStringList({"objectAboutToChange(obj,0x0)", "objectChanged(obj,0x0)"}) : QStringList());
}

void tst_Primitives::lineLocalRect()
{
    auto *line = StyleLine::cast(create(StyleObjectKind::Line));
    // A vertical line drawn upwards: the rect must still start at the smaller y and have a
    // positive height.
    line->setP1(QPointF(5, 20));
    line->setP2(QPointF(5, 0));
    // The points stay as they are; only the computed rect keeps an extent.
    QCOMPARE(line->rect(), QRectF(5, 0, 0.001, 20));
    StyleShapeStroke stroke;
    stroke.setColor(Qt::black);
    stroke.setWidth(2);
    line->setStroke(stroke);
    // The stroke of 2 reaches 1 to each side: 5 - 1 = 4, 0 - 1 = -1, 0.001 + 2 = 2.001 and 20 + 2
    // = 22.
    QCOMPARE(line->boundingRect(), QRectF(4, -1, 2.001, 22));
}

void tst_Primitives::ellipseResize()
{
    auto *ellipse = StyleEllipse::cast(create(StyleObjectKind::Ellipse));
    m_listener->probe = [](StyleObject *o) {
        return pointText(StyleEllipse::cast(o)->center()) + QLatin1Char(' ')
            + pointText(StyleEllipse::cast(o)->radius());
    };
    // Goes through the setRect() of StyleShape, which has to reach the ellipse's own centre and
    // radius: 10 + 40 / 2 = 30, 20 + 30 / 2 = 35, and half the sides, 20 and 15.
    static_cast<StyleShape *>(ellipse)->setRect(QRectF(10, 20, 40, 30));
    QCOMPARE(ellipse->center(), QPointF(30, 35));
    QCOMPARE(ellipse->radius(), QPointF(20, 15));
    QCOMPARE(ellipse->ellipseRect(), QRectF(10, 20, 40, 30));
    QCOMPARE(ellipse->rect(), QRectF(10, 20, 40, 30));
    // setCenter() and setRadius() are silent on their own; a resize reports, once, with both
    // values old in the first line and both new in the second.
    QCOMPARE(m_listener->take(), (QStringList{"objectAboutToChange(obj,0x0) [0,0 0,0]",
                                              "objectChanged(obj,0x0) [30,35 20,15]"}));
    // The same rectangle again: nothing, also when forced past the shape's own check.
    static_cast<StyleShape *>(ellipse)->setRect(QRectF(10, 20, 40, 30));
    // Calls the ellipse's resize directly, so the ellipse too has to notice that nothing changes.
    ellipse->doSetRect(QRectF(10, 20, 40, 30), 0);
    QVERIFY(m_listener->log.isEmpty());
}

void tst_Primitives::rectBounds()
{
    auto *rect = StyleRect::cast(create(StyleObjectKind::Rect));
    // The cast picks the setRect() of StyleShape instead of the one StyleRect declares; for a
    // shape without a position both lead to the same local rect.
    static_cast<StyleShape *>(rect)->setRect(QRectF(0, 0, 100, 50));
    QCOMPARE(rect->localRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(rect->rect(), QRectF(0, 0, 100, 50));
    QCOMPARE(rect->boundingRect(), QRectF(0, 0, 100, 50)); // the default stroke paints nothing
    StyleShapeStroke stroke;
    stroke.setColor(Qt::black);
    stroke.setWidth(4);
    stroke.setAlignType(2);
    rect->setStroke(stroke);
    // Alignment 2 puts the band outside, so the full 4 is added on each side: 100 + 8 and 50 + 8.
    QCOMPARE(rect->boundingRect(), QRectF(-4, -4, 108, 58));
}

void tst_Primitives::polygonResize()
{
    auto *polygon = StylePolygon::cast(create(StyleObjectKind::Polygon));
    polygon->setPolygon(QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}));
    // setPolygon() is silent and leaves the paint info as it was. Dropping the info makes rect()
    // measure the points just set.
    polygon->deletePaintInfo();
    QCOMPARE(polygon->rect(), QRectF(0, 0, 10, 10));
    m_listener->clear();

    static_cast<StyleShape *>(polygon)->setRect(QRectF(5, 5, 20, 40));
    // The points scale about the old corner and then move to the new one: factors 20 / 10 = 2 and
    // 40 / 10 = 4 take (10, 10) to (5 + 20, 5 + 40) = (25, 45).
    QCOMPARE(polygon->polygon(), QPolygonF({QPointF(5, 5), QPointF(25, 5), QPointF(25, 45)}));
    QCOMPARE(polygon->rect(), QRectF(5, 5, 20, 40));
    // One pair of lines, however many points moved.
    QCOMPARE(m_listener->take(), (QStringList{"objectAboutToChange(obj,0x0)", "objectChanged(obj,0x0)"}));

    // A collapsed target keeps a minimum extent of 0.001.
    polygon->doSetRect(QRectF(0, 0, 0, 10), 0);
    // The minimum extent keeps the points apart: with x = 0 for all of them the shape would lose
    // its width for good, as a later resize would have nothing to scale.
    QCOMPARE(polygon->polygon(), QPolygonF({QPointF(0, 0), QPointF(0.001, 0), QPointF(0.001, 10)}));
}

void tst_Primitives::scalingFromZeroWidth()
{
    // A vertical polyline: no width to scale, so x offsets stay as they are.
    auto *polygon = StylePolygon::cast(create(StyleObjectKind::Polygon));
    // Three points on x = 3, so the source rect has a height of 10 and no width of its own.
    polygon->setPolygon(QPolygonF({QPointF(3, 0), QPointF(3, 10), QPointF(3, 5)}));
    polygon->deletePaintInfo();
    polygon->doSetRect(QRectF(7, 2, 20, 20), 0);
    // Down, the factor is 20 / 10 = 2, so the offsets 0, 10 and 5 become 0, 20 and 10 from y = 2.
    // Across, the points only move from 3 to 7.
    QCOMPARE(polygon->polygon(), QPolygonF({QPointF(7, 2), QPointF(7, 22), QPointF(7, 12)}));

    // The two outputs are reused by the calls below. A source width of 0 gives the factor 1 rather
    // than a division by zero, and 8 / 4 gives 2. In the last call the target width 1e300 * 1e10
    // overflows to infinity, and the function answers false instead of handing out a factor that
    // would ruin the points.
    double sx = 0;
    double sy = 0;
    QVERIFY(styleScaleFactors(QRectF(1, 1, 0, 4), QRectF(0, 0, 10, 8), sx, sy));
    QCOMPARE(sx, 1.0);
    QCOMPARE(sy, 2.0);
    // Non-finite factors leave the points alone.
    QVERIFY(!styleScaleFactors(QRectF(0, 0, 1e-300 * 1e-10 + 1e-11, 1), QRectF(0, 0, 1e300 * 1e10, 1), sx, sy));
    QTransform transform;
    QVERIFY(styleScaleTransform(QRectF(0, 0, 10, 10), QRectF(5, 5, 20, 40), transform));
    // Scales by 2 and 4 and then adds the target's corner: 10 * 2 + 5 = 25 and 10 * 4 + 5 = 45.
    QCOMPARE(transform.map(QPointF(10, 10)), QPointF(25, 45));
}

void tst_Primitives::pathResize()
{
    auto *path = StylePath::cast(create(StyleObjectKind::Path));
    // The point of the Close element lies far outside on purpose: it must not count in the rect,
    // and a resize must not scale it.
    path->setElements({{StylePathElement::Move, QPointF(0, 0)},
                       {StylePathElement::Line, QPointF(10, 0)},
                       {StylePathElement::Line, QPointF(10, 10)},
                       {StylePathElement::Close, QPointF(99, 99)}});
    // This read also makes the path measure itself, so the checks after the resize would notice an
    // outline kept from before it.
    QCOMPARE(path->rect(), QRectF(0, 0, 10, 10));
    m_listener->clear();
    path->doSetRect(QRectF(5, 5, 20, 40), 0);
    // The three corners are scaled by 2 and 4 and moved by 5, while the Close element keeps its
    // (99, 99).
    QCOMPARE(elementsText(path->elements()), QString("0 5,5; 1 25,5; 1 25,45; 4 99,99"));
    QCOMPARE(m_listener->log.size(), 2);
    // The outline read before the resize is not the one answered after it.
    QCOMPARE(path->rect(), QRectF(5, 5, 20, 40));
    // In the outline the close shows up as a line back to the start, (5, 5).
    QCOMPARE(pathText(path->toPainterPath()), QString("M 5,5; L 25,5; L 25,45; L 5,5"));
    // Unchanged rect: nothing.
    path->doSetRect(QRectF(5, 5, 20, 40), 0);
    // Still the two lines of the first resize: the second one adds none.
    QCOMPARE(m_listener->log.size(), 2);
}

void tst_Primitives::pathResizeAfterRectAfter_data()
{
    // The rect that is actually set. It may differ from the one asked about through rectAfter(),
    // which is (5, 5, 20, 40) in each row.
    QTest::addColumn<QRectF>("set");
    QTest::addColumn<bool>("reshaped"); // new elements between the question and the resize
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("outline");

    // The plain case: the question and the resize use the same rect.
    QTest::newRow("the rect asked") << QRectF(5, 5, 20, 40) << false
                                    << "0 5,5; 1 25,5; 1 25,45; 4 99,99"
                                    << "M 5,5; L 25,5; L 25,45; L 5,5";
    // The resize must not take over the answer for the other rect: the triangle halves to 5 x 5 at
    // the origin.
    QTest::newRow("another rect") << QRectF(0, 0, 5, 5) << false << "0 0,0; 1 5,0; 1 5,5; 4 99,99"
                                  << "M 0,0; L 5,0; L 5,5; L 0,0";
    // The elements asked about are gone by then. The line to (20, 20) has to be scaled by 1 and 2,
    // which gives (25, 45); taking over the earlier answer would bring the triangle back.
    QTest::newRow("the rect asked, new elements since") << QRectF(5, 5, 20, 40) << true << "0 5,5; 1 25,45"
                                                        << "M 5,5; L 25,45";
}

void tst_Primitives::pathResizeAfterRectAfter()
{
    QFETCH(QRectF, set);
    QFETCH(bool, reshaped);
    QFETCH(QString, elements);
    QFETCH(QString, outline);
    auto *path = StylePath::cast(create(StyleObjectKind::Path));
    path->setElements({{StylePathElement::Move, QPointF(0, 0)},
                       {StylePathElement::Line, QPointF(10, 0)},
                       {StylePathElement::Line, QPointF(10, 10)},
                       {StylePathElement::Close, QPointF(99, 99)}});
    // The optional holds the rect the path would have after the resize; for this triangle that is
    // just the rect asked for.
    QCOMPARE(path->rectAfter(QRectF(5, 5, 20, 40)), std::optional<QRectF>(QRectF(5, 5, 20, 40)));
    if (reshaped)
        path->setElements({{StylePathElement::Move, QPointF(0, 0)}, {StylePathElement::Line, QPointF(20, 20)}});
    path->doSetRect(set, 0);
    QCOMPARE(elementsText(path->elements()), elements);
    // Checked as well as the elements, since the outline could be left over from the question
    // while the elements are right.
    QCOMPARE(pathText(path->toPainterPath()), outline);
    // Whatever happened in between, the rect must end up as the one that was set.
    QCOMPARE(path->rect(), set);
}

void tst_Primitives::pathOutlineFollowsElements()
{
    auto *path = StylePath::cast(create(StyleObjectKind::Path));
    path->setElements({{StylePathElement::Move, QPointF(0, 0)}, {StylePathElement::Line, QPointF(10, 10)}});
    // Rect and outline are both read before the elements change, so anything still kept from these
    // first elements would show in the next checks.
    QCOMPARE(path->rect(), QRectF(0, 0, 10, 10));
    QCOMPARE(pathText(path->toPainterPath()), QString("M 0,0; L 10,10"));

    path->setElements({{StylePathElement::Move, QPointF(2, 3)}, {StylePathElement::Line, QPointF(4, 9)}});
    // From (2, 3) to (4, 9): 2 wide and 6 high, with nothing left of the first line.
    QCOMPARE(path->rect(), QRectF(2, 3, 2, 6));
    QCOMPARE(pathText(path->toPainterPath()), QString("M 2,3; L 4,9"));

    // A copy takes the source's outline, not the one it had read before.
    auto *source = StylePath::cast(create(StyleObjectKind::Path, QStringLiteral("source")));
    source->setElements({{StylePathElement::Move, QPointF(-1, -1)}, {StylePathElement::Line, QPointF(1, 1)}});
    // Mask 0 copies no masked properties, but the elements come over all the same, and with them
    // what was measured from the old ones has to go.
    path->copyFrom(*source, 0);
    QCOMPARE(path->rect(), QRectF(-1, -1, 2, 2));
    QCOMPARE(pathText(path->toPainterPath()), QString("M -1,-1; L 1,1"));
}

void tst_Primitives::toPainterPath_data()
{
    QTest::addColumn<QList<StylePathElement>>("elements");
    QTest::addColumn<QString>("expected");

    using E = StylePathElement;
    // The Curve element holds the end point and is followed by the two control points, while
    // QPainterPath wants the control points first. So (10, 10) is written first here and printed
    // last.
    QTest::newRow("cubic") << QList<E>{{E::Move, {0, 0}}, {E::Curve, {10, 10}}, {E::CurveData, {0, 10}},
                                       {E::CurveData, {10, 0}}}
                           << "M 0,0; C 0,10; D 10,0; D 10,10";
    // A curve needs two elements after it. With only one the conversion stops, keeps what it had
    // so far and reads nothing past the end of the list.
    QTest::newRow("truncated curve ends the walk")
        << QList<E>{{E::Move, {0, 0}}, {E::Line, {5, 5}}, {E::Curve, {10, 10}}, {E::CurveData, {0, 10}}}
        << "M 0,0; L 5,5";
    QTest::newRow("curve with nothing after it")
        << QList<E>{{E::Move, {0, 0}}, {E::Curve, {10, 10}}} << "M 0,0";
    // Curve data without a curve and the unknown type 9 are passed over, and the walk goes on: the
    // line to (2, 2) after them is drawn. The close then returns to (1, 1), not to its own point.
    QTest::newRow("stray data and unknown types add nothing")
        << QList<E>{{E::Move, {1, 1}}, {E::CurveData, {3, 3}}, {9, {4, 4}}, {E::Line, {2, 2}}, {E::Close, {0, 0}}}
        << "M 1,1; L 2,2; L 1,1";
    QTest::newRow("two subpaths") << QList<E>{{E::Move, {0, 0}}, {E::Line, {1, 0}}, {E::Move, {5, 5}},
                                              {E::Line, {6, 5}}}
                                  << "M 0,0; L 1,0; M 5,5; L 6,5";
    // No elements give a path without any, not one with a lone move to the origin.
    QTest::newRow("empty") << QList<E>{} << "";
}

void tst_Primitives::toPainterPath()
{
    QFETCH(QList<StylePathElement>, elements);
    QFETCH(QString, expected);
    // The static function works on a bare list and the member on the path's stored elements; both
    // have to give the same outline.
    QCOMPARE(pathText(StylePath::toPainterPath(elements)), expected);
    auto *path = StylePath::cast(create(StyleObjectKind::Path));
    path->setElements(elements);
    QCOMPARE(pathText(path->toPainterPath()), expected);
}

void tst_Primitives::outlineBounds_data()
{
    QTest::addColumn<QList<StylePathElement>>("elements");
    // False is no failure: it says that the quick walk gives up and the bounds must come from the
    // built outline.
    QTest::addColumn<bool>("straight"); // found without building the outline

    using E = StylePathElement;
    // Used for a point that QPainterPath refuses to add.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("empty") << QList<E>{} << true;
    // Drawing without a first move starts at (0, 0), so the bounds take in the origin: 5 x 6
    // instead of a single point.
    QTest::newRow("a leading line starts at the origin") << QList<E>{{E::Line, {5, 6}}} << true;
    // QPainterPath replaces a move that is followed directly by another, so (-10, -10) must not
    // count and the bounds are 2 x 2 at (2, 2).
    QTest::newRow("a move after a move takes its place")
        << QList<E>{{E::Move, {-10, -10}}, {E::Move, {2, 2}}, {E::Line, {4, 4}}} << true;
    // The last move draws nothing but is still an element of the outline, so the bounds run from
    // (1, -9) to (9, 2).
    QTest::newRow("a trailing move counts") << QList<E>{{E::Move, {1, 1}}, {E::Line, {2, 2}}, {E::Move, {9, -9}}}
                                            << true;
    // QPainterPath leaves out a line to the point it is already at, compared fuzzily. The extra
    // 1e-13 must therefore not widen the bounds.
    QTest::newRow("a line to about the last point adds nothing")
        << QList<E>{{E::Move, {0, 0}}, {E::Line, {3, 3}}, {E::Line, {3 + 1e-13, 3}}} << true;
    // The last point is 1e-13 away from the start, so closing moves that point onto the start
    // instead of adding a line. That alters a point already counted, and so this case is left to
    // the built outline.
    QTest::newRow("a close snaps a nearly met start")
        << QList<E>{{E::Move, {1, 1}}, {E::Line, {5, 5}}, {E::Line, {1 - 1e-13, 1}}, {E::Close, {99, 99}}} << false;
    QTest::newRow("a close meets the start") << QList<E>{{E::Move, {1, 1}}, {E::Line, {5, 5}}, {E::Line, {1, 1}},
                                                         {E::Close, {99, 99}}, {E::Move, {0.5, 2}}}
                                             << true;
    QTest::newRow("a close after a move") << QList<E>{{E::Line, {4, 4}}, {E::Move, {-2, 1}}, {E::Close, {0, 0}},
                                                      {E::Move, {3, 3}}}
                                          << true;
    // The close belongs to the second subpath and leads back to (7, 7), which is already counted;
    // its own (0, 0) must not be.
    QTest::newRow("a close adds the line back to the start")
        << QList<E>{{E::Move, {1, 1}}, {E::Line, {5, 1}}, {E::Move, {7, 7}}, {E::Line, {8, 0}}, {E::Close, {0, 0}}}
        << true;
    // After a close the current point is the start, (2, 2), so the bounds run from there to (-6,
    // 6) and still include (4, 2).
    QTest::newRow("a line after a close goes on from the start")
        << QList<E>{{E::Move, {2, 2}}, {E::Line, {4, 2}}, {E::Close, {0, 0}}, {E::Line, {-6, 6}}} << true;
    QTest::newRow("closes with nothing drawn") << QList<E>{{E::Close, {5, 5}}, {E::Close, {5, 5}}} << true;
    QTest::newRow("a close after the origin alone") << QList<E>{{E::Close, {1, 1}}, {E::Line, {3, -2}}}
                                                    << true;
    // Which zero ends up as the minimum depends on the order of the comparisons. As the bits are
    // compared, the quick walk has to choose as QPainterPath does.
    QTest::newRow("negative zeros") << QList<E>{{E::Move, {-0.0, 0.0}}, {E::Line, {0.0, -0.0}}, {E::Line, {-0.0, 2}}}
                                    << true;
    // Neither (50, 50) nor (60, 60) may count: the bounds are those of (1, 1) and (2, 3).
    QTest::newRow("stray data and unknown types") << QList<E>{{E::Move, {1, 1}}, {E::CurveData, {50, 50}},
                                                              {9, {60, 60}}, {E::Line, {2, 3}}}
                                                  << true;
    // The bounds of a curve are not those of its points: the control point at y = 20 pulls the
    // curve but need not be reached by it.
    QTest::newRow("a curve") << QList<E>{{E::Move, {0, 0}}, {E::Curve, {10, 10}}, {E::CurveData, {0, 20}},
                                         {E::CurveData, {10, 0}}}
                             << false;
    // QPainterPath does not add a point that is not finite. Instead of repeating that rule, the
    // quick walk hands such lists over.
    QTest::newRow("an infinite point") << QList<E>{{E::Move, {0, 0}}, {E::Line, {inf, 1}}, {E::Line, {3, 3}}}
                                       << false;
    QTest::newRow("a point out of range") << QList<E>{{E::Line, {1, 1e200}}, {E::Line, {3, 3}}} << false;
    QTest::newRow("not a number") << QList<E>{{E::Move, {std::nan(""), 0}}, {E::Line, {3, 3}}} << false;
}

void tst_Primitives::outlineBounds()
{
    QFETCH(QList<StylePathElement>, elements);
    QFETCH(bool, straight);
    // The built outline is the reference; both the quick walk and the path's own rect are measured
    // against it.
    const QRectF expected = StylePath::toPainterPath(elements).boundingRect();
    // Starts with values no outline here gives, so a function that answers true without filling
    // the rect in does not pass for the empty case.
    QRectF bounds(-1, -1, -1, -1);
    QCOMPARE(StylePath::straightOutlineBounds(elements, bounds), straight);
    if (straight)
        QVERIFY2(sameBits(bounds, expected), qPrintable(rectText(bounds) + " / " + rectText(expected)));

    // The path's own rect, and again after a move and a resize found through
    // rectAfter, follow its outline.
    auto *path = StylePath::cast(create(StyleObjectKind::Path));
    path->setElements(elements);
    // Checked for the rows marked false too: there the path has to fall back on the outline by
    // itself.
    QVERIFY(sameBits(path->rect(), expected));
    QVERIFY(sameBits(path->outlineBounds(), expected));
    // First a small move by amounts that have no exact binary form, then a real resize. Both
    // targets are worked out before the loop starts, so the second pass resizes an already moved
    // path.
    for (const QRectF &target : {path->rect().translated(0.1, -0.3), QRectF(3, 4, 50, 70)}) {
        const std::optional<QRectF> after = path->rectAfter(target);
        QVERIFY(after);
        path->doSetRect(target, 0);
        const QRectF outline = path->toPainterPath().boundingRect();
        QVERIFY2(sameBits(path->rect(), outline), qPrintable(rectText(path->rect()) + " / " + rectText(outline)));
        // The answer was given before the resize, so it must foretell the outcome to the last bit,
        // rounding included.
        QVERIFY(sameBits(*after, outline));
    }
}

void tst_Primitives::outlineBoundsOfRandomSteps()
{
    // Few values, so that points repeat, nearly meet and share zeros.
    const double values[] = {0.0, -0.0, 1.0, 1.0 + 1e-13, 1.0 - 1e-15, -3.0, 2.5, 7.25};
    using E = StylePathElement;
    // Lines come up three times in six, so most lists have something to measure. Curve is left
    // out, as the quick walk gives up on curves, while a stray CurveData stays in as an element to
    // be passed over.
    const qint8 types[] = {E::Move, E::Line, E::Line, E::Line, E::Close, E::CurveData};
    // A fixed seed: std::mt19937 gives the same sequence in each run.
    std::mt19937 random(20261215);
    int straight = 0;
    for (int round = 0; round < 4000; ++round) {
        QList<E> elements;
        // From 0 to 8 elements, so the empty list comes up as well.
        const int count = int(random() % 9);
        for (int i = 0; i < count; ++i) {
            const QPointF point(values[random() % std::size(values)], values[random() % std::size(values)]);
            elements.append(E(types[random() % std::size(types)], point));
        }
        QRectF bounds;
        // Only a last point that nearly meets its start leaves the close to
        // the outline.
        if (!StylePath::straightOutlineBounds(elements, bounds))
            continue;
        // Counts the rounds that were really compared; the others have left the loop body before
        // this.
        ++straight;
        const QRectF expected = StylePath::toPainterPath(elements).boundingRect();
        QVERIFY2(sameBits(bounds, expected),
                 qPrintable(elementsText(elements) + ": " + rectText(bounds) + " / " + rectText(expected)));
    }
    // Keeps the test from passing emptily: if the quick walk gave up too often, the comparisons
    // above would hardly run.
    QVERIFY(straight > 3000);
}

// --- copy and equality --------------------------------------------------------

void tst_Primitives::copyAndEquality_data()
{
    QTest::addColumn<int>("kind");
    // The second argument shifts one coordinate, so the same function makes equal, nearly equal
    // and different shapes.
    QTest::addColumn<std::function<void(StyleObject *, double)>>("shape");

    using Shaper = std::function<void(StyleObject *, double)>;
    QTest::newRow("rect") << int(StyleObjectKind::Rect) << Shaper([](StyleObject *o, double d) {
        StyleRect::cast(o)->setRect(QRectF(1, 2, 30 + d, 40));
        StyleRect::cast(o)->setProportional(true);
    });
    QTest::newRow("line") << int(StyleObjectKind::Line) << Shaper([](StyleObject *o, double d) {
        StyleLine::cast(o)->setP1(QPointF(1, 2));
        StyleLine::cast(o)->setP2(QPointF(3 + d, 4));
    });
    QTest::newRow("ellipse") << int(StyleObjectKind::Ellipse) << Shaper([](StyleObject *o, double d) {
        StyleEllipse::cast(o)->setCenter(QPointF(5, 5));
        StyleEllipse::cast(o)->setRadius(QPointF(2, 3 + d));
    });
    QTest::newRow("polygon") << int(StyleObjectKind::Polygon) << Shaper([](StyleObject *o, double d) {
        StylePolygon::cast(o)->setPolygon(QPolygonF({QPointF(0, 0), QPointF(4 + d, 4)}));
    });
    QTest::newRow("path") << int(StyleObjectKind::Path) << Shaper([](StyleObject *o, double d) {
        StylePath::cast(o)->setElements({{StylePathElement::Move, QPointF(0, 0)},
                                         {StylePathElement::Line, QPointF(4 + d, 4)}});
    });
}

void tst_Primitives::copyAndEquality()
{
    QFETCH(int, kind);
    QFETCH(std::function<void(StyleObject *, double)>, shape);

    StyleObject *source = create(kind, "source");
    StyleObject *copy = create(kind, "copy");
    shape(source, 0.0);
    // A freshly made copy must differ from the shaped source, or the equality after copyFrom()
    // would prove nothing.
    QVERIFY(!copy->equals(*source));

    // The class's own geometry is copied whatever the mask.
    copy->copyFrom(*source, 0);
    // Asked in both directions, as each object runs its own comparison.
    QVERIFY(copy->equals(*source));
    QVERIFY(source->equals(*copy));

    // Below Qt's fuzzy threshold the geometry still compares equal ...
    shape(copy, 1e-13);
    // The shift is added to values from 3 to 30, so it is at most a relative 3e-14. For the rect,
    // setRect() itself already takes so small a change as none.
    QVERIFY(copy->equals(*source));
    // ... above it, not.
    shape(copy, 1e-3);
    // 0.001 on a value of 30 or less is far above the threshold, so the copy must now differ.
    QVERIFY(!copy->equals(*source));

    // Different kinds never compare equal.
    StyleObject *other = create(kind == StyleObjectKind::Rect ? StyleObjectKind::Line : StyleObjectKind::Rect);
    // The rect is compared with a line and the other kinds with a rect, so no row compares a kind
    // with itself.
    QVERIFY(!other->equals(*source));
}

// --- text ---------------------------------------------------------------------

void tst_Primitives::textSetTextDropsBlocks()
{
    auto *text = StyleText::cast(create(StyleObjectKind::Text));
    text->setText("abcdef");
    // Three blocks cover the six characters. They refer to positions in the text, so they mean
    // nothing once the text is replaced.
    text->setBlocks({block(0, 2), block(2, 2), block(4, 2)});
    m_listener->probe = [](StyleObject *o) { return QString::number(StyleText::cast(o)->blocks().size()); };
    m_listener->clear();

    text->setText("xyz");
    QVERIFY(text->blocks().isEmpty());
    // The probe still sees 3 blocks in the first line and none in the second: the blocks are
    // dropped between the two notifications, as part of the same change.
    QCOMPARE(m_listener->take(), (QStringList{"objectAboutToChange(obj,0x0) [3]", "objectChanged(obj,0x0) [0]"}));

    // With no blocks left, one is made that spans the whole text, from 0 with the 3 characters of
    // "xyz", in the default look.
    text->ensureDefaultBlock();
    QCOMPARE(text->blocks().size(), 1);
    const StyleTextBlock &b = text->blocks().first();
    QCOMPARE(b.pos, 0);
    QCOMPARE(b.len, 3);
    QVERIFY(b.font.isDefault());
    QVERIFY(b.fill.isDefault());
    QCOMPARE(b.stroke, StyleShapeStroke());
    // Already has a block: unchanged.
    text->setBlocks({block(1, 1)});
    text->ensureDefaultBlock();
    // The block from 1 with length 1 stays although it does not cover the text: only an empty list
    // is filled.
    QCOMPARE(text->blocks(), QList<StyleTextBlock>{block(1, 1)});
    // The log was emptied by take() above, so this covers the calls to setBlocks() and
    // ensureDefaultBlock() since then.
    QVERIFY(m_listener->log.isEmpty());
}

void tst_Primitives::textFrameCompletion_data()
{
    QTest::addColumn<StyleTextFrame>("frame");
    QTest::addColumn<QString>("stored");

    // The text starts as an Area of 120 x 30.
    QTest::newRow("AutoHeight 200,50") << StyleTextFrame(StyleTextFrame::AutoHeight, 200, 50) << "1:200,-1";
    // A width of -1 is filled in from the current frame, 120. The height becomes -1 whatever is
    // passed, since this type measures it.
    QTest::newRow("AutoHeight -1,50") << StyleTextFrame(StyleTextFrame::AutoHeight, -1, 50) << "1:120,-1";
    // The mirror case: the width is the measured side, and the missing height is filled in as 30.
    QTest::newRow("AutoWidth 200,-1") << StyleTextFrame(StyleTextFrame::AutoWidth, 200, -1) << "0:-1,30";
    QTest::newRow("AutoWidth 200,44") << StyleTextFrame(StyleTextFrame::AutoWidth, 200, 44) << "0:-1,44";
    // An Area has two fixed sides, so both are filled in from the current frame.
    QTest::newRow("Area -1,-1") << StyleTextFrame(StyleTextFrame::Area, -1, -1) << "2:120,30";
    QTest::newRow("Area 50,-1") << StyleTextFrame(StyleTextFrame::Area, 50, -1) << "2:50,30";
    // A type outside the known ones gets no completion at all, and its -1 sides are stored as they
    // come.
    QTest::newRow("unknown type kept") << StyleTextFrame(StyleTextFrame::Type(7), -1, -1) << "7:-1,-1";
}

void tst_Primitives::textFrameCompletion()
{
    QFETCH(StyleTextFrame, frame);
    QFETCH(QString, stored);

    auto *text = StyleText::cast(create(StyleObjectKind::Text));
    // The starting frame that the rows are completed from; it also puts the "2:120,30" into the
    // first log line.
    text->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 120, 30));
    QCOMPARE(text->rect(), QRectF(0, 0, 120, 30));
    m_listener->probe = [](StyleObject *o) { return frameText(StyleText::cast(o)->textFrame()); };
    m_listener->clear();

    text->setTextFrame(frame);
    QCOMPARE(frameText(text->textFrame()), stored);
    QCOMPARE(m_listener->take(), (QStringList{"objectAboutToChange(obj,0x0) [2:120,30]",
                                              QString("objectChanged(obj,0x0) [%1]").arg(stored)}));
    // The local rect shows the fixed sides as stored; automatic sides are measured.
    const StyleTextFrame f = text->textFrame();
    // For the unknown type there is no rule saying which side is fixed, so its rect is not
    // checked.
    if (f.type() > StyleTextFrame::Area)
        return;
    // A fixed side has to come back exactly. A measured one depends on the fonts of the machine,
    // so only its sign can be checked.
    if (f.width() >= 0)
        QCOMPARE(text->rect().width(), f.width());
    else
        QVERIFY(text->rect().width() >= 0);
    if (f.height() >= 0)
        QCOMPARE(text->rect().height(), f.height());
    else
        QVERIFY(text->rect().height() >= 0);
}

void tst_Primitives::textResize_data()
{
    QTest::addColumn<StyleTextFrame>("frame");
    QTest::addColumn<QString>("stored");

    // Only fixed sides take the new size: AutoWidth keeps its -1 and takes the height of 40,
    // AutoHeight takes the width of 300, and Area takes both.
    QTest::newRow("AutoWidth") << StyleTextFrame(StyleTextFrame::AutoWidth, -1, 30) << "0:-1,40";
    QTest::newRow("AutoHeight") << StyleTextFrame(StyleTextFrame::AutoHeight, 120, -1) << "1:300,-1";
    QTest::newRow("Area") << StyleTextFrame(StyleTextFrame::Area, 120, 30) << "2:300,40";
}

void tst_Primitives::textResize()
{
    QFETCH(StyleTextFrame, frame);
    QFETCH(QString, stored);

    auto *text = StyleText::cast(create(StyleObjectKind::Text));
    text->setTextFrame(frame);
    // Resizes through StyleShape as the other shapes do; the text turns the rect into a frame of
    // its current type.
    static_cast<StyleShape *>(text)->setRect(QRectF(0, 0, 300, 40));
    QCOMPARE(frameText(text->textFrame()), stored);
    // Holds for each of the three types, also for the one whose width is measured.
    QVERIFY(text->hasHeightForWidth());
}

void tst_Primitives::textLinks()
{
    auto *text = StyleText::cast(create(StyleObjectKind::Text));
    StyleObjectTheme *theme = m_tree->theme();
    const QUuid heading = QUuid::createUuid();
    StyleShapeFont headingFont;
    headingFont.setWeight(800);
    // The theme holds the font under an id; a text refers to it by that id and not by the name.
    theme->addFont("Heading", heading, headingFont);
    QVERIFY(!text->hasLinks());

    StyleShapeFont linked;
    // Only the link is set, not the weight of 800, so the weight found after unlinking can only
    // come from the theme.
    linked.setFontLink(heading);
    text->setFont(linked);
    QVERIFY(text->hasLinks());
    // Setting a linked font also enters the text in the theme's list of linked objects.
    QVERIFY(theme->linkedObjects().contains(text));

    // Another id leaves the font alone.
    m_listener->clear();
    // Unlinking goes by id, so a new random one must neither touch the font nor log anything.
    text->unlink(QUuid::createUuid());
    QVERIFY(m_listener->log.isEmpty());
    QCOMPARE(text->font().fontLink(), heading);

    text->unlink(heading);
    // The text takes over the theme's font as its own value and drops the link.
    QCOMPARE(text->font(), headingFont);
    QVERIFY(!text->hasLinks());
    // The theme's list has to follow, or the theme would go on counting the text as linked.
    QVERIFY(!theme->linkedObjects().contains(text));
    // Taking the font over and dropping the link count as one change.
    QCOMPARE(m_listener->take(), (QStringList{"objectAboutToChange(obj,0x0)", "objectChanged(obj,0x0)"}));
}

void tst_Primitives::textCopyWithMaskZero()
{
    auto *source = StyleText::cast(create(StyleObjectKind::Text, "source"));
    // Name and fill are the two properties here that follow the mask; the rest set on the source
    // belongs to the text itself.
    source->setName("named");
    source->setText("copy me");
    StyleShapeFont font;
    font.setSize(33);
    source->setFont(font);
    StyleTextParagraph paragraph;
    paragraph.lineHeight = 1.5;
    source->setParagraph(paragraph);
    source->setTextFrame(StyleTextFrame(StyleTextFrame::AutoHeight, 80, -1));
    source->setBlocks({block(0, 4), block(4, 3)});
    // The lambda is called on the spot, so the fill is built within the argument and no extra
    // variable stays behind.
    source->setFill([] {
        StyleShapeFill fill;
        fill.setColor(Qt::red);
        return fill;
    }());

    auto *copy = StyleText::cast(create(StyleObjectKind::Text, "copy"));
    m_listener->clear();
    copy->copyFrom(*source, 0);
    // Copying sends no notifications, even though the copy is attached to the tree.
    QVERIFY(m_listener->log.isEmpty());
    QCOMPARE(copy->text(), source->text());
    QCOMPARE(copy->font(), source->font());
    QCOMPARE(copy->paragraph(), source->paragraph());
    QCOMPARE(copy->textFrame(), source->textFrame());
    QCOMPARE(copy->blocks(), source->blocks());
    // Properties with a bit follow the mask: neither name nor fill came over.
    QCOMPARE(copy->name(), QString());
    QVERIFY(copy->fill().isDefault());
    // All the text's own values are the same by now, so it is the missing name and fill that keep
    // the two unequal.
    QVERIFY(!copy->equals(*source));

    // With both bits set, the remaining properties come over and the two become equal.
    copy->copyFrom(*source, StyleObjectProperty::Name | StyleObjectProperty::Fill);
    QVERIFY(copy->equals(*source));
    // Any difference in a block breaks equality.
    copy->setBlocks({block(0, 4), block(4, 2)});
    // The last block is 2 long instead of 3; text, font and frame are still the same.
    QVERIFY(!copy->equals(*source));
}

QTEST_MAIN(tst_Primitives)
#include "tst_primitives.moc"
