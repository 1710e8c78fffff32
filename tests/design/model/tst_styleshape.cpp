/*
 * Exercises the shape objects of the style model through Qt Test: which changes reach a listener,
 * under which property mask, and which values are stored afterwards. Each test function or data
 * row gets a fresh tree and listener from init(), and its shapes come from newRect(), which
 * empties the log so that a later take() shows only what the test itself caused. The table-driven
 * tests carry lambdas in their data columns, so one test body covers many properties. The
 * remaining tests cover size limits, origin, canonical size, copying, equality, theme links and
 * the paint info that geometry is read through.
 */
#include "RecordingListener.h"

#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"

#include <QTest>

#include <functional>

namespace {

// Fifteen significant digits keep expected texts short and exact: 0.25 gives "0.25", and the
// default maximum gives "1000000", where the default precision of 6 would give "1e+06". Digits
// beyond the fifteenth, where doubles carry rounding noise, are dropped.
QString num(double value)
{
    return QString::number(value, 'g', 15);
}

QString pointText(const QPointF &p)
{
    return num(p.x()) + QLatin1Char(',') + num(p.y());
}

QString sizeText(const QSizeF &s)
{
    return num(s.width()) + QLatin1Char('x') + num(s.height());
}

StyleShape *shapeOf(StyleObject *object)
{
    return StyleShape::cast(object);
}

// One setter of the table: applies a new value and reads the watched one.
struct SetterCase
{
    std::function<void(StyleShape *)> apply;
    std::function<QString(StyleShape *)> read;
};

// Only the alignment, the top flag and the vertical spacing can vary; the rest stays false or 0.
// Two constraints built here thus differ in nothing but these arguments, which lets the setter
// table expect a mask with just the bits of the changed parts.
StyleShapeConstraint constraintWith(int alignment, bool top, double verticalSpacing)
{
    return StyleShapeConstraint(alignment, false, false, false, top, false, false, verticalSpacing, 0.0);
}

// Setting a colour on a default fill also settles its type: the "fill" row of setters_data()
// expects fillType() to go from 0 to 1.
StyleShapeFill solidFill(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// A value stored apart from the shape: set to a value chosen by a number,
// read back as text; for a partial copy, a neighbour value the target is
// given first and the copy must leave.
struct ApartCase
{
    std::function<void(StyleShape *, double)> set;
    std::function<QString(StyleShape *)> read;
    // Left empty in rows that copy a whole value. The test checks both of these optional functions
    // before calling them, because calling an empty std::function throws.
    std::function<void(StyleShape *)> prepare = {};
    std::function<QString(StyleShape *)> neighbour = {};
};

} // namespace

// The test tables keep their cells by meta type, so both structs must be declared to it. The macro
// specialises a Qt template and has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SetterCase)
Q_DECLARE_METATYPE(ApartCase)

class tst_StyleShape : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: init() and cleanup() run around every test function and
    // every data row, and a slot ending in _data fills the table for the test of the same name.
    void init();
    void cleanup();

    void setters_data();
    void setters();
    void sizeClamps_data();
    void sizeClamps();
    void originFromPoint_data();
    void originFromPoint();
    void scaleAlgorithmKeepsGeometry();
    void resetCanonicalSizeAlwaysReports();
    void canonicalSizeReportsFuzzyChanges_data();
    void canonicalSizeReportsFuzzyChanges();
    void canonicalCaptureOnFirstResize();
    void applyCanonicalSize();
    void copyFromMask();
    void copiesKeepTheirOwnValues_data();
    void copiesKeepTheirOwnValues();
    void equalsComparesStoredValues();
    void setGeometryWithoutLayout();
    void unlinkThemeColor();
    void geometryAndPaintInfo();

private:
    StyleRect *newRect(const QRectF &rect = QRectF(0, 0, 100, 50));

    // The tree is given the address of this member, so init() resets the listener by assignment
    // and never replaces the object.
    RecordingListener m_listener;
    RecordingTree *m_tree = nullptr;
};

// Assigning a new listener also drops the aliases and the probe of the row before. That matters
// for setters(), whose probe refers to a local variable that is gone once the function returns.
// The result of root() is unused, and whatever that call reports is removed by the clear() after
// it.
void tst_StyleShape::init()
{
    m_listener = RecordingListener();
    m_tree = new RecordingTree(&m_listener);
    m_tree->root();
    m_listener.clear();
}

void tst_StyleShape::cleanup()
{
    delete m_tree;
    m_tree = nullptr;
}

// Creates a rectangle below the artboards object, so it is attached and its changes are reported.
// The alias makes log entries read "rect" whichever object they concern; a test that needs to tell
// two shapes apart must give one another alias. Creation and the first setRect() are cleared from
// the log, along with anything logged before, so take() must be called before a further newRect()
// if its entries matter.
StyleRect *tst_StyleShape::newRect(const QRectF &rect)
{
    auto *shape = static_cast<StyleRect *>(m_tree->createRect(QUuid(), m_tree->artboards()));
    m_listener.alias(shape, QStringLiteral("rect"));
    shape->setRect(rect);
    m_listener.clear();
    return shape;
}

void tst_StyleShape::setters_data()
{
    QTest::addColumn<SetterCase>("setter");
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The functions are taken as std::function so that lambdas of different types fit one column
    // type. "before" is the text read from a fresh shape, "after" the text once the setter has
    // run.
    auto add = [](const char *name, quint64 mask, const QString &before, const QString &after,
                  std::function<void(StyleShape *)> apply, std::function<QString(StyleShape *)> read) {
        QTest::newRow(name) << SetterCase{apply, read} << mask << before << after;
    };
    // The rows outlive this function, so the lambdas that use these two helpers capture them by
    // value with [=]; a capture by reference would dangle by the time setters() runs.
    auto appearance = [](StyleShape *s) { return IStyleShapeAppearance::cast(s); };
    auto rounded = [](StyleShape *s) { return IStyleRoundedShape::cast(s); };

    add("name", 0x1, "", "box", [](StyleShape *s) { s->setName(QStringLiteral("box")); },
        [](StyleShape *s) { return s->name(); });
    add("visible", 0x2, "1", "0", [](StyleShape *s) { s->setVisible(false); },
        [](StyleShape *s) { return QString::number(s->isVisible()); });
    add("composition", 0x4, "0", "3",
        [=](StyleShape *s) { appearance(s)->setComposition(IStyleShapeAppearance::Multiply); },
        [=](StyleShape *s) { return QString::number(appearance(s)->composition()); });
    add("opacity", 0x8, "1", "0.25", [=](StyleShape *s) { appearance(s)->setOpacity(0.25); },
        [=](StyleShape *s) { return num(appearance(s)->opacity()); });
    add("rotation", 0x10, "0", "45", [](StyleShape *s) { s->setRotation(45); },
        [](StyleShape *s) { return num(s->rotation()); });
    add("originX", 0x20, "0.5", "0", [](StyleShape *s) { s->setOriginX(0); },
        [](StyleShape *s) { return num(s->originX()); });
    add("originY", 0x40, "0.5", "1", [](StyleShape *s) { s->setOriginY(1); },
        [](StyleShape *s) { return num(s->originY()); });
    // Position, x and y share mask 0x80. The x and y rows read the whole point, which shows that
    // setting one coordinate leaves the other at 0.
    add("position", 0x80, "0,0", "10,20", [](StyleShape *s) { s->setPosition(QPointF(10, 20)); },
        [](StyleShape *s) { return pointText(s->position()); });
    add("x", 0x80, "0,0", "7,0", [](StyleShape *s) { s->setX(7); },
        [](StyleShape *s) { return pointText(s->position()); });
    add("y", 0x80, "0,0", "0,-3", [](StyleShape *s) { s->setY(-3); },
        [](StyleShape *s) { return pointText(s->position()); });
    add("margins", 0x100, "0", "4", [](StyleShape *s) { s->setMargins(StyleShapeMargins(1, 2, 3, 4)); },
        [](StyleShape *s) { return num(s->margins().marginBottom()); });
    // A constraint reports by part, not as a whole: alignment alone is 0x200, the top flag alone
    // is 0x4000, and top with spacing gives 0x4000 | 0x10000 = 0x14000.
    add("constraint alignment", 0x200, "0", "1",
        [](StyleShape *s) { s->setConstraint(constraintWith(1, false, 0)); },
        [](StyleShape *s) { return QString::number(s->constraint().alignment()); });
    add("constraint top", 0x4000, "0", "1", [](StyleShape *s) { s->setConstraint(constraintWith(0, true, 0)); },
        [](StyleShape *s) { return QString::number(s->constraint().constraintTop()); });
    add("constraint top and spacing", 0x14000, "0", "1",
        [](StyleShape *s) { s->setConstraint(constraintWith(0, true, 8)); },
        [](StyleShape *s) { return QString::number(s->constraint().constraintTop()); });
    // A width of -1 is what a shape without a canonical size reads as.
    add("canonical size", 0x80000, "-1", "30",
        [](StyleShape *s) { s->setCanonicalSize(StyleCanonicalSize(30, 40)); },
        [](StyleShape *s) { return num(s->canonicalSize().canonicalWidth); });
    add("scale algorithm x", 0x100000, "0", "1", [](StyleShape *s) { s->setScaleAlgorithmX(1); },
        [](StyleShape *s) { return QString::number(s->scaleAlgorithmX()); });
    add("scale algorithm y", 0x200000, "0", "1", [](StyleShape *s) { s->setScaleAlgorithmY(1); },
        [](StyleShape *s) { return QString::number(s->scaleAlgorithmY()); });
    add("fill", 0x400000, "0", "1", [=](StyleShape *s) { appearance(s)->setFill(solidFill(Qt::red)); },
        [=](StyleShape *s) { return QString::number(appearance(s)->fill().fillType()); });
    add("stroke", 0x800000, "1", "3",
        [=](StyleShape *s) {
            StyleShapeStroke stroke;
            stroke.setWidth(3);
            appearance(s)->setStroke(stroke);
        },
        [=](StyleShape *s) { return num(appearance(s)->stroke().width()); });
    // The defaults expected in this row and the next, 0.001 and 1000000, are also the bounds that
    // sizeClamps() checks.
    add("minimum size", 0x1000000, "0.001x0.001", "5x6",
        [](StyleShape *s) { s->setMinimumSize(QSizeF(5, 6)); },
        [](StyleShape *s) { return sizeText(s->minimumSize()); });
    add("maximum size", 0x2000000, "1000000x1000000", "500x600",
        [](StyleShape *s) { s->setMaximumSize(QSizeF(500, 600)); },
        [](StyleShape *s) { return sizeText(s->maximumSize()); });
    add("corners", 0x40000000, "0", "4",
        [=](StyleShape *s) { rounded(s)->setCorners(StyleShapeCorners(1, 2, 3, 4)); },
        [=](StyleShape *s) { return num(rounded(s)->corners().radiusBottomRight()); });
    // QMarginsF takes left, top, right, bottom, so the top border read back is the second number,
    // 2.
    add("borders", 0x80000000, "0", "2",
        [=](StyleShape *s) { rounded(s)->setBorders(QMarginsF(1, 2, 3, 4)); },
        [=](StyleShape *s) { return num(rounded(s)->borders().top()); });
}

// Every setter reports one before/after pair with its mask, the new value
// stored between the two hooks; the same value again, or any value on a
// detached object, reports nothing.
void tst_StyleShape::setters()
{
    QFETCH(SetterCase, setter);
    QFETCH(quint64, mask);
    QFETCH(QString, before);
    QFETCH(QString, after);

    StyleRect *shape = newRect();
    // The listener runs the probe inside both hooks and appends its text in brackets, so the log
    // shows what was stored at that moment. The "x" row, for example, gives [0,0] for
    // objectAboutToChange and [7,0] for objectChanged.
    m_listener.probe = [&](StyleObject *object) { return setter.read(shapeOf(object)); };
    QCOMPARE(setter.read(shape), before);

    setter.apply(shape);
    const QString m = RecordingListener::mask(mask);
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToChange(rect,%1) [%2]").arg(m, before),
                                              QStringLiteral("objectChanged(rect,%1) [%2]").arg(m, after)}));
    QCOMPARE(setter.read(shape), after);

    // The shape already holds this value, so the setter must return without calling either hook.
    setter.apply(shape);
    QCOMPARE(m_listener.take(), QStringList());

    // An object built outside the factory stays detached: it changes silently.
    StyleRect loose(m_tree);
    QVERIFY(loose.isDetached());
    setter.apply(&loose);
    QCOMPARE(setter.read(&loose), after);
    QCOMPARE(m_listener.take(), QStringList());
}

void tst_StyleShape::sizeClamps_data()
{
    // "minimum" picks the setter under test, "reported" says whether the hooks are called, and
    // "stored" is the size after clamping.
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QSizeF>("value");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QSizeF>("stored");

    // The raw value is compared, so (0, 0) reports although (0.001, 0.001) is stored again.
    QTest::newRow("min zero") << true << QSizeF(0, 0) << true << QSizeF(0.001, 0.001);
    // Each dimension is clamped by itself: -5 rises to 0.001 while 3 stays.
    QTest::newRow("min negative") << true << QSizeF(-5, 3) << true << QSizeF(0.001, 3);
    // Qt's fuzzy comparison treats doubles as equal when their difference times 1e12 is at most
    // the smaller of the two. Here 1e-16 * 1e12 = 0.0001, which is below 0.001, so nothing is
    // reported.
    QTest::newRow("min fuzzy equal") << true << QSizeF(0.001 + 1e-16, 0.001) << false << QSizeF(0.001, 0.001);
    QTest::newRow("max above") << false << QSizeF(2000000, 10) << true << QSizeF(1000000, 10);
    QTest::newRow("max inside") << false << QSizeF(20, 30) << true << QSizeF(20, 30);
}

void tst_StyleShape::sizeClamps()
{
    QFETCH(bool, minimum);
    QFETCH(QSizeF, value);
    QFETCH(bool, reported);
    QFETCH(QSizeF, stored);

    StyleRect *shape = newRect();
    if (minimum)
        shape->setMinimumSize(value);
    else
        shape->setMaximumSize(value);
    // One change logs two entries, one for each hook.
    QCOMPARE(m_listener.take().size(), reported ? 2 : 0);
    QCOMPARE(minimum ? shape->minimumSize() : shape->maximumSize(), stored);
}

void tst_StyleShape::originFromPoint_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("originX");
    QTest::addColumn<double>("originY");

    // With a height of 0 there is no ratio to take for y, and the expected 0.5 is the value a
    // fresh shape has. For x, 30 / 60 gives 0.5 as well.
    QTest::newRow("height zero") << QRectF(0, 0, 60, 0) << QPointF(30, 0) << 0.5 << 0.5;
    // The origin is stored as a fraction of the size: 25 / 100 = 0.25 and 40 / 50 = 0.8.
    QTest::newRow("inside") << QRectF(0, 0, 100, 50) << QPointF(25, 40) << 0.25 << 0.8;
    // The ratios 1.5 and 1.2 are both cut to 1. The next row shows there is no matching lower
    // limit: -10 / 100 stays -0.1.
    QTest::newRow("capped") << QRectF(0, 0, 100, 50) << QPointF(150, 60) << 1.0 << 1.0;
    QTest::newRow("negative") << QRectF(0, 0, 100, 50) << QPointF(-10, 0) << -0.1 << 0.0;
}

void tst_StyleShape::originFromPoint()
{
    QFETCH(QRectF, rect);
    QFETCH(QPointF, point);
    QFETCH(double, originX);
    QFETCH(double, originY);

    StyleRect *shape = newRect(rect);
    shape->setOrigin(point);
    QCOMPARE(shape->originX(), originX);
    QCOMPARE(shape->originY(), originY);
    // origin() turns the fractions back into a point, so a capped origin does not return what was
    // set: (150, 60) comes back as (100, 50).
    QCOMPARE(shape->origin(), QPointF(originX * rect.width(), originY * rect.height()));
}

void tst_StyleShape::scaleAlgorithmKeepsGeometry()
{
    StyleRect *shape = newRect();
    // Reading the rectangle also builds the paint info, which the next check needs to find up to
    // date. Without this read the later checks would not start from a valid state.
    QCOMPARE(shape->rect(), QRectF(0, 0, 100, 50));
    QVERIFY(!shape->isPaintInfoOutdated());

    shape->setScaleAlgorithmX(1);
    shape->setCanonicalSize(StyleCanonicalSize(1, 2));
    QVERIFY(!shape->isPaintInfoOutdated());

    // The counterpart to the two setters above: a rotation does outdate the paint info, so the
    // earlier checks are not passing merely because nothing ever does.
    shape->setRotation(10);
    QVERIFY(shape->isPaintInfoOutdated());
}

// Unlike the setters, which stay silent when the value is unchanged, the reset reports even on a
// shape that has no canonical size. No probe is set here, so the entries end without a bracketed
// value.
void tst_StyleShape::resetCanonicalSizeAlwaysReports()
{
    StyleRect *shape = newRect();
    QVERIFY(!shape->hasCanonicalSize());
    shape->resetCanonicalSize();
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToChange(rect,0x80000)"),
                                              QStringLiteral("objectChanged(rect,0x80000)")}));
    QVERIFY(!shape->hasCanonicalSize());
}

void tst_StyleShape::canonicalSizeReportsFuzzyChanges_data()
{
    // Each list holds the six constructor arguments of StyleCanonicalSize in order: width, height,
    // then four margins. The unset size is -1 by -1 with margins of 0.
    QTest::addColumn<QList<double>>("before");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<bool>("reports");
    const QList<double> unset{-1, -1, 0, 0, 0, 0};
    QTest::newRow("unset to a width of 0") << unset << QList<double>{0, 5, 0, 0, 0, 0} << true;
    QTest::newRow("unset to a derived size") << unset << QList<double>{30, 40, 1, 2, 3, 4} << true;
    QTest::newRow("unset to its own values") << unset << unset << false;
    // The width stays -1 and only the height changes, so a comparison that took a width of -1 to
    // mean "still unset" and stopped there would miss this change.
    QTest::newRow("unset to a width of -1 alone") << unset << QList<double>{-1, 5, 0, 0, 0, 0} << true;
    QTest::newRow("width -1 to a width of no sign") << QList<double>{-1, 7, 0, 0, 0, 0}
                                                    << QList<double>{2, 7, 0, 0, 0, 0} << true;
    QTest::newRow("the same size") << QList<double>{30, 40, 1, 2, 3, 4} << QList<double>{30, 40, 1, 2, 3, 4}
                                   << false;
    // The difference of 1e-13 times 1e12 is 0.1, well below 30, so the widths count as equal.
    QTest::newRow("a fuzzily equal size") << QList<double>{30, 40, 1, 2, 3, 4}
                                          << QList<double>{30 + 1e-13, 40, 1, 2, 3, 4} << false;
    QTest::newRow("one margin moved") << QList<double>{30, 40, 1, 2, 3, 4} << QList<double>{30, 40, 1, 2, 3, 5}
                                      << true;
}

// setCanonicalSize reports a change only where a value differs beyond Qt's
// fuzzy comparison, whatever held before (the unset size included).
void tst_StyleShape::canonicalSizeReportsFuzzyChanges()
{
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, after);
    QFETCH(bool, reports);
    const auto size = [](const QList<double> &v) { return StyleCanonicalSize(v[0], v[1], v[2], v[3], v[4], v[5]); };
    StyleRect *shape = newRect();
    // The reset gives the unset starting state; any other start is then put in place by the
    // setter. Both may log entries, so the log is cleared before the change under test.
    shape->resetCanonicalSize();
    if (before != QList<double>{-1, -1, 0, 0, 0, 0})
        shape->setCanonicalSize(size(before));
    QCOMPARE(shape->canonicalSize(), size(before));
    m_listener.clear();
    shape->setCanonicalSize(size(after));
    QCOMPARE(!m_listener.take().isEmpty(), reports);
    // Where no change is reported, the size from before must still be the one held.
    QCOMPARE(shape->canonicalSize(), reports ? size(after) : size(before));
}

// A free shape takes its size, margins included, as its canonical size on
// its first resize and gives up its margins; a placed one does not.
void tst_StyleShape::canonicalCaptureOnFirstResize()
{
    StyleRect loose(m_tree);
    loose.setRect(QRectF(0, 0, 40, 30));
    loose.setMargins(StyleShapeMargins(1, 2, 3, 4));
    // The cast selects setRect() as StyleShape declares it. The earlier call through StyleRect
    // captured nothing: a size taken then would have been kept, and could not include the margins
    // set after it.
    static_cast<StyleShape &>(loose).setRect(QRectF(0, 0, 80, 60));
    // The captured size is the one before this resize, with margins of left 1, top 2, right 3 and
    // bottom 4 added: 40 + 1 + 3 = 44 and 30 + 2 + 4 = 36.
    QCOMPARE(loose.canonicalSize(), StyleCanonicalSize(44, 36));
    QCOMPARE(loose.margins(), StyleShapeMargins());
    QCOMPARE(loose.rect(), QRectF(0, 0, 80, 60));

    // Already captured: a further resize keeps it.
    static_cast<StyleShape &>(loose).setRect(QRectF(0, 0, 10, 10));
    QCOMPARE(loose.canonicalSize(), StyleCanonicalSize(44, 36));

    // The same steps on a shape created through the tree: it is resized too, but captures nothing
    // and keeps its margins.
    StyleRect *placed = newRect(QRectF(0, 0, 40, 30));
    placed->setMargins(StyleShapeMargins(1, 2, 3, 4));
    static_cast<StyleShape *>(placed)->setRect(QRectF(0, 0, 80, 60));
    QVERIFY(!placed->hasCanonicalSize());
    QCOMPARE(placed->margins(), StyleShapeMargins(1, 2, 3, 4));
}

void tst_StyleShape::applyCanonicalSize()
{
    StyleRect *shape = newRect(QRectF(5, 6, 10, 10));
    // Without a canonical size the call leaves the rectangle alone. With one, only width and
    // height are replaced and the corner stays at (5, 6).
    shape->applyCanonicalSize();
    QCOMPARE(shape->rect(), QRectF(5, 6, 10, 10));
    shape->setCanonicalSize(StyleCanonicalSize(30, 20));
    shape->applyCanonicalSize();
    QCOMPARE(shape->rect(), QRectF(5, 6, 30, 20));
}

// The three copies go onto the same target one after another, with a wider mask each time, so each
// group of checks builds on the state left by the one before.
void tst_StyleShape::copyFromMask()
{
    StyleRect *source = newRect();
    source->setOriginX(0.1);
    source->setRotation(30);
    source->setPosition(QPointF(3, 4));
    source->setName(QStringLiteral("src"));
    source->setFill(solidFill(Qt::blue));
    StyleRect *target = newRect();
    m_listener.alias(target, QStringLiteral("target"));
    m_listener.clear();

    // The origin is never copied.
    target->copyFrom(*source, StyleObjectProperty::OriginX | StyleObjectProperty::OriginY);
    QCOMPARE(target->originX(), 0.5);
    QCOMPARE(target->rotation(), 0.0);
    QVERIFY(target->name().isEmpty());

    // Only the two named properties may move over; the position and name set on the source must
    // not appear yet.
    target->copyFrom(*source, StyleObjectProperty::Rotation | StyleObjectProperty::Fill);
    QCOMPARE(target->rotation(), 30.0);
    QCOMPARE(target->fill(), source->fill());
    QCOMPARE(target->position(), QPointF());
    QVERIFY(target->name().isEmpty());

    target->copyFrom(*source, StyleObjectProperty::All);
    QCOMPARE(target->position(), QPointF(3, 4));
    QCOMPARE(target->name(), QStringLiteral("src"));
    // Copying reports nothing; the origins still differ, and equality ignores them.
    QCOMPARE(m_listener.take(), QStringList());
    QCOMPARE(target->originX(), 0.5);
    QVERIFY(target->equals(*source));
}

void tst_StyleShape::copiesKeepTheirOwnValues_data()
{
    QTest::addColumn<ApartCase>("value");
    QTest::addColumn<quint64>("mask");

    auto appearance = [](StyleShape *s) { return IStyleShapeAppearance::cast(s); };
    auto rounded = [](StyleShape *s) { return IStyleRoundedShape::cast(s); };
    auto add = [](const char *name, quint64 mask, ApartCase value) { QTest::newRow(name) << value << mask; };

    // The text joins type and colour, so a change in either shows: 7 reads as "1#070000". The
    // number becomes the red channel and must stay within 0 to 255.
    add("fill", StyleObjectProperty::Fill,
        {[=](StyleShape *s, double v) { appearance(s)->setFill(solidFill(QColor(int(v), 0, 0))); },
         [=](StyleShape *s) {
             const StyleShapeFill &fill = appearance(s)->fill();
             return QString::number(fill.fillType()) + fill.color().name();
         }});
    add("stroke", StyleObjectProperty::Stroke,
        {[=](StyleShape *s, double v) {
             StyleShapeStroke stroke;
             stroke.setWidth(v);
             appearance(s)->setStroke(stroke);
         },
         [=](StyleShape *s) { return num(appearance(s)->stroke().width()); }});
    add("corners", StyleObjectProperty::Corners,
        {[=](StyleShape *s, double v) { rounded(s)->setCorners(StyleShapeCorners(v, 0, 0, 0)); },
         [=](StyleShape *s) { return num(rounded(s)->corners().radiusTopLeft()); }});
    add("borders", StyleObjectProperty::Borders,
        {[=](StyleShape *s, double v) { rounded(s)->setBorders(QMarginsF(0, v, 0, 0)); },
         [=](StyleShape *s) { return num(rounded(s)->borders().top()); }});
    add("margins", StyleObjectProperty::Margins,
        {[](StyleShape *s, double v) { s->setMargins(StyleShapeMargins(0, v, 0, 0)); },
         [](StyleShape *s) { return num(s->margins().marginTop()); }});
    add("canonical size", StyleObjectProperty::CanonicalSize,
        {[](StyleShape *s, double v) { s->setCanonicalSize(StyleCanonicalSize(v, 40)); },
         [](StyleShape *s) { return num(s->canonicalSize().canonicalWidth); }});
    // The remainder keeps the alignment between 0 and 4 while the spacing takes the full number.
    // The test's values 7, 9 and 11 read as "2/7", "4/9" and "1/11", so both parts differ each
    // time.
    add("whole constraint", StyleObjectProperty::Constraint,
        {[](StyleShape *s, double v) { s->setConstraint(constraintWith(int(v) % 5, true, v)); },
         [](StyleShape *s) {
             return QString::number(s->constraint().alignment()) + QLatin1Char('/')
                 + num(s->constraint().verticalSpacing());
         }});
    // The source keeps alignment 0 and the target is prepared with 2, so a copy that took the
    // whole constraint would show at once. The setter passes the shape's present alignment back
    // in, so that it changes the spacing alone.
    add("constraint spacing alone", StyleShapeConstraint::VerticalSpacingPart,
        {[](StyleShape *s, double v) { s->setConstraint(constraintWith(s->constraint().alignment(), false, v)); },
         [](StyleShape *s) { return num(s->constraint().verticalSpacing()); },
         [](StyleShape *s) { s->setConstraint(constraintWith(2, false, 0)); },
         [](StyleShape *s) { return QString::number(s->constraint().alignment()); }});
    // The target's maximum is prepared as 300x300 while the source still has the default, so
    // copying both limits together would overwrite it. The next row does the same the other way
    // round.
    add("minimum size alone", StyleObjectProperty::MinimumSize,
        {[](StyleShape *s, double v) { s->setMinimumSize(QSizeF(v, v)); },
         [](StyleShape *s) { return sizeText(s->minimumSize()); },
         [](StyleShape *s) { s->setMaximumSize(QSizeF(300, 300)); },
         [](StyleShape *s) { return sizeText(s->maximumSize()); }});
    add("maximum size alone", StyleObjectProperty::MaximumSize,
        {[](StyleShape *s, double v) { s->setMaximumSize(QSizeF(v, v)); },
         [](StyleShape *s) { return sizeText(s->maximumSize()); },
         [](StyleShape *s) { s->setMinimumSize(QSizeF(3, 3)); },
         [](StyleShape *s) { return sizeText(s->minimumSize()); }});
    add("both size limits", StyleObjectProperty::MinimumSize | StyleObjectProperty::MaximumSize,
        {[](StyleShape *s, double v) {
             s->setMinimumSize(QSizeF(v, v));
             s->setMaximumSize(QSizeF(2 * v, 2 * v));
         },
         [](StyleShape *s) { return sizeText(s->minimumSize()) + QLatin1Char('/') + sizeText(s->maximumSize()); }});
}

// Copies may share what they copied; a later change to either side, by a
// setter or by copying another shape over it, shows on that side alone.
void tst_StyleShape::copiesKeepTheirOwnValues()
{
    QFETCH(ApartCase, value);
    QFETCH(quint64, mask);

    StyleRect *blank = newRect();
    // Read from an untouched shape, this is the text that the target must return to when the blank
    // shape is copied over it at the end.
    const QString unset = value.read(blank);
    StyleRect *source = newRect();
    value.set(source, 7);
    const QString seven = value.read(source);
    // Guards the test itself: if setting 7 read the same as unset, the checks after the copy would
    // prove nothing.
    QVERIFY(seven != unset);

    StyleRect *target = newRect();
    // Preparation has to come before both the neighbour's reading and the copy; the neighbour's
    // text is then compared across the copy.
    if (value.prepare)
        value.prepare(target);
    const QString neighbour = value.neighbour ? value.neighbour(target) : QString();
    target->copyFrom(*source, mask);
    QCOMPARE(value.read(target), seven);
    // Rows with a neighbour make the target differ from the source on purpose, so full equality
    // can be expected only in the others.
    if (value.neighbour)
        QCOMPARE(value.neighbour(target), neighbour);
    else
        QVERIFY(target->equals(*source));

    // First the source changes and the target must keep 7; then the target changes and the source
    // must keep 9. Together they show that neither side writes into a value the other still uses.
    value.set(source, 9);
    QVERIFY(value.read(source) != seven);
    QCOMPARE(value.read(target), seven);

    const QString nine = value.read(source);
    value.set(target, 11);
    const QString eleven = value.read(target);
    QVERIFY(eleven != seven);
    QCOMPARE(value.read(source), nine);

    // Copying over a shape whose value a copy shares, a set value and then an
    // unset one; the copy keeps what it had.
    StyleRect *copy = newRect();
    copy->copyFrom(*target, mask);
    target->copyFrom(*source, mask);
    QCOMPARE(value.read(target), nine);
    QCOMPARE(value.read(copy), eleven);
    target->copyFrom(*blank, mask);
    QCOMPARE(value.read(target), unset);
    QCOMPARE(value.read(copy), eleven);
    // With the only property that was set now back to unset, the target must equal the blank shape
    // as a whole.
    if (!value.neighbour)
        QVERIFY(target->equals(*blank));
}

void tst_StyleShape::equalsComparesStoredValues()
{
    StyleRect *a = newRect();
    StyleRect *b = newRect();
    QVERIFY(a->equals(*b));
    a->setOriginX(0.9); // not compared
    QVERIFY(a->equals(*b));
    a->setPosition(QPointF(1, 1));
    QVERIFY(!a->equals(*b));
    // 1 and 1 + 1e-13 are equal under Qt's fuzzy comparison, so the two positions match again.
    b->setPosition(QPointF(1 + 1e-13, 1));
    QVERIFY(a->equals(*b));
    // A plain qFuzzyCompare(0, 1e-13) is false, because it scales the tolerance by the smaller
    // value, which is 0. The comparison of borders must therefore accept tiny differences near
    // zero in another way.
    b->setBorders(QMarginsF(0, 0, 0, 1e-13));
    QVERIFY(a->equals(*b));
    b->setOpacity(0.5);
    QVERIFY(!a->equals(*b));
}

void tst_StyleShape::setGeometryWithoutLayout()
{
    StyleRect *shape = newRect(QRectF(0, 0, 100, 50));
    shape->setPosition(QPointF(10, 10));
    m_listener.clear();

    shape->setGeometry(QRectF(20, 30, 40, 60));
    // The corner of the geometry goes into the position and only the size into the rectangle,
    // which stays local at (0, 0). geometry() puts them together again as the rectangle moved by
    // the position.
    QCOMPARE(shape->rect(), QRectF(0, 0, 40, 60));
    QCOMPARE(shape->position(), QPointF(20, 30));
    QCOMPARE(shape->geometry(), QRectF(20, 30, 40, 60));

    // An equal geometry (fuzzily) does nothing.
    m_listener.clear();
    shape->setGeometry(QRectF(20, 30 + 1e-13, 40, 60));
    QCOMPARE(m_listener.take(), QStringList());
}

void tst_StyleShape::unlinkThemeColor()
{
    StyleObjectTheme *theme = m_tree->theme();
    const QUuid colorId = QUuid::createUuid();
    theme->addColor(QStringLiteral("Accent"), colorId, solidFill(Qt::green), -1);

    StyleRect *shape = newRect();
    // The fill's own colour is black while the linked theme colour is green. The green found after
    // unlinking can therefore only have come from the theme.
    StyleShapeFill linked = solidFill(Qt::black);
    linked.setColorLink(colorId);
    shape->setFill(linked);
    QVERIFY(shape->hasLinks());
    QVERIFY(theme->linkedObjects().contains(shape));
    m_listener.clear();

    // A random id that the fill does not use must leave it untouched and unreported.
    shape->unlink(QUuid::createUuid());
    QCOMPARE(m_listener.take(), QStringList());

    // Unlinking writes the theme's colour into the fill, clears the link and takes the shape out
    // of the theme's linked objects. It is reported as one ordinary fill change, mask 0x400000.
    shape->unlink(colorId);
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToChange(rect,0x400000)"),
                                              QStringLiteral("objectChanged(rect,0x400000)")}));
    QVERIFY(!shape->hasLinks());
    QVERIFY(shape->fill().colorLink().isNull());
    QCOMPARE(shape->fill().color(), QColor(Qt::green));
    QVERIFY(!theme->linkedObjects().contains(shape));
}

// Geometry is read through the lazily made paint info; a change drops it for
// the object and its ancestors, stopping at the first one already outdated. A
// move alone keeps the object's own, which is local to it.
void tst_StyleShape::geometryAndPaintInfo()
{
    StyleRect *shape = newRect(QRectF(0, 0, 10, 10));
    QVERIFY(shape->existingPaintInfo() == nullptr || shape->isPaintInfoOutdated());
    StyleShapeStroke stroke;
    stroke.setWidth(4);
    stroke.setColor(Qt::black);
    shape->setStroke(stroke);
    QCOMPARE(shape->rect(), QRectF(0, 0, 10, 10));
    // The stroke is centred on the outline, so half its width of 4 lies outside on each side: the
    // corner moves to -2 and each side grows to 10 + 2 + 2 = 14.
    QCOMPARE(shape->boundingRect(), QRectF(-2, -2, 14, 14));
    // Reading the two rectangles fills in the geometry part and no other.
    QCOMPARE(shape->paintInfo()->validParts(), int(StyleObjectPaintInfo::Geometry));

    StyleObject *artboards = m_tree->object(m_tree->artboards());
    // Called for its effect: it brings the parent's paint info up to date, so that the checks
    // after the move can see it dropped.
    artboards->rect();
    QVERIFY(!artboards->isPaintInfoOutdated());
    shape->setPosition(QPointF(1, 1));
    QVERIFY(!shape->isPaintInfoOutdated());
    QVERIFY(artboards->isPaintInfoOutdated());
    QCOMPARE(shape->geometry(), QRectF(1, 1, 10, 10));

    // The move left the parent outdated. Without this read the check after the resize would pass
    // whether or not the resize reached the parent.
    artboards->rect();
    shape->setRect(QRectF(0, 0, 20, 10));
    QVERIFY(shape->isPaintInfoOutdated());
    QVERIFY(artboards->isPaintInfoOutdated());
    QCOMPARE(shape->geometry(), QRectF(1, 1, 20, 10));

    // Deleting the paint info loses no data: the next rect() builds it again from the stored
    // values.
    shape->deletePaintInfo();
    QVERIFY(shape->existingPaintInfo() == nullptr);
    QCOMPARE(shape->rect(), QRectF(0, 0, 20, 10));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included because the Q_OBJECT class is defined in this source file, and it must follow the
// class.
QTEST_GUILESS_MAIN(tst_StyleShape)
#include "tst_styleshape.moc"
