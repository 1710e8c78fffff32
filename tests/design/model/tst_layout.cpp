/*
 * Builds small object trees, lets layouts place the children and compares rects, limits, part
 * structures and change notices with worked-out values. Other tests reach one result by two routes
 * and compare them bit for bit. Helpers turn a child description into a constraint and a rect
 * inside an update bracket; a recording tree then supplies layouts and a listener logs what
 * changes. Most tests use the tree that is made anew for every run, while some build a second tree
 * whose containers are not content-aware. A layout is updated before its items, parts or canonical
 * values are read, since those come from the last update.
 */
#include "RecordingListener.h"

#include "design/model/IStyleObjectContainer.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/VHCentralLayout.h"
#include "design/model/VHStyleShapeLayoutItem.h"

#include <QSet>
#include <QTest>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The tolerance is absolute and applies to one coordinate at a time. It absorbs the rounding of
// shares such as 10/3 or 50/7, which have no exact double; tests that need exact equality compare
// bits instead.
constexpr double Tolerance = 1e-9;

// Fifteen significant digits show a difference just above the tolerance for coordinates in the
// hundreds, so a failure text does not print two rects that look alike.
QString num(double value)
{
    return QString::number(value, 'g', 15);
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(num(r.x()), num(r.y()), num(r.width()), num(r.height()));
}

// Position and size are compared value by value. A NaN in either rect makes its comparison false,
// so the rects then count as different.
bool near(const QRectF &a, const QRectF &b)
{
    return std::fabs(a.x() - b.x()) <= Tolerance && std::fabs(a.y() - b.y()) <= Tolerance
        && std::fabs(a.width() - b.width()) <= Tolerance && std::fabs(a.height() - b.height()) <= Tolerance;
}

// The arguments are copied first, so a call with side effects such as setGeometry runs once. QFAIL
// returns from the enclosing function, which must therefore return void, and the do-while makes
// the macro a single statement that can follow an if without braces. The text of the first
// argument names the failing expression.
#define COMPARE_RECT(actual, expected)                                                                          \
    do {                                                                                                        \
        const QRectF a_ = (actual);                                                                             \
        const QRectF e_ = (expected);                                                                           \
        if (!near(a_, e_))                                                                                      \
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3").arg(QLatin1String(#actual), rectText(a_),     \
                                                                       rectText(e_))));                         \
    } while (false)

// One child of a scenario: where it stands and how it is docked.
struct ChildSetup
{
    // With AlignNone the child is free and belongs to the central area; the other values dock it
    // to a side.
    int alignment = StyleShapeConstraint::AlignNone;
    QRectF geometry;
    // The rows with an automatic gap pass -1 here; 0 and above is a fixed distance to the next
    // child.
    double spacing = 0.0; // along the dock
    bool pinWidth = false;
    bool pinHeight = false;
    bool pinLeft = false;
    bool pinRight = false;
    bool visible = true;
    // By default the maximum is as large as the model allows, so a child is clamped just where a
    // row lowers it.
    QSizeF maximum{StyleShape::MaximumExtent, StyleShape::MaximumExtent};
};

// No extent is pinned here, so a docked child takes part in sharing out extra room unless
// pinnedHeight is wrapped around it.
ChildSetup docked(int alignment, const QRectF &geometry, double spacing = 0.0)
{
    ChildSetup setup;
    setup.alignment = alignment;
    setup.geometry = geometry;
    setup.spacing = spacing;
    return setup;
}

// The setup is taken by value and handed back, so calls nest as in pinnedHeight(docked(...))
// without changing a setup kept elsewhere.
ChildSetup pinnedHeight(ChildSetup setup)
{
    setup.pinHeight = true;
    return setup;
}

// The alignment and spacing stay in the setup, which lets a row show that a hidden child's spacing
// is dropped along with its height.
ChildSetup hidden(ChildSetup setup)
{
    setup.visible = false;
    return setup;
}

// The alignment keeps its default, AlignNone. The flags come in the order left, right, width,
// unlike the constraint's own constructor, which takes the width first; mixing them up compiles
// without complaint.
ChildSetup free(const QRectF &geometry, bool pinLeft = false, bool pinRight = false, bool pinWidth = false)
{
    ChildSetup setup;
    setup.geometry = geometry;
    setup.pinLeft = pinLeft;
    setup.pinRight = pinRight;
    setup.pinWidth = pinWidth;
    return setup;
}

// A dock has one spacing, but the constraint stores two, one per axis. A top dock with spacing 5
// ends in (5, 0), a left dock in (0, 5). A free child takes the first form, with the 0 that free()
// leaves in place. The two flags without a field in ChildSetup are passed as false.
StyleShapeConstraint constraintOf(const ChildSetup &setup)
{
    const bool horizontal =
        setup.alignment == StyleShapeConstraint::AlignLeft || setup.alignment == StyleShapeConstraint::AlignRight;
    return StyleShapeConstraint(setup.alignment, setup.pinWidth, setup.pinHeight, setup.pinLeft, false, setup.pinRight,
                                false, horizontal ? 0.0 : setup.spacing, horizontal ? setup.spacing : 0.0);
}

// Objects are set up inside their update brackets, so no layout sees the set-up.
StyleRect *addRect(StyleObjectTree &tree, StyleObject *parent, const ChildSetup &setup)
{
    // The index -1 puts the new child behind the existing ones, so child order follows the order
    // of the calls. Tests that pair childAt(i) with their i-th setup depend on this. The cast is
    // valid because the kind asked for is Rect.
    auto *rect = static_cast<StyleRect *>(
        tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(parent), -1)));
    // The bracket is opened by hand and closed when the guard leaves its scope. All setters below
    // must stay between the two, or a layout would react to a half-described child.
    rect->beginUpdate();
    StyleObjectUpdateGuard guard(rect);
    // The rect starts at the origin and the position carries the corner. A geometry of (0,10
    // 100x20) is stored as rect (0,0 100x20) at position (0,10), and geometry() puts the two
    // together again.
    rect->setRect(QRectF(QPointF(0, 0), setup.geometry.size()));
    rect->setPosition(setup.geometry.topLeft());
    rect->setConstraint(constraintOf(setup));
    rect->setVisible(setup.visible);
    rect->setMaximumSize(setup.maximum);
    return rect;
}

// The group gets no size, so it hugs its children until setFramed gives it one.
StyleGroup *addGroup(StyleObjectTree &tree, StyleObject *parent, const QPointF &position = QPointF())
{
    auto *group = static_cast<StyleGroup *>(
        tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Group, StyleObjectRef(parent), -1)));
    group->beginUpdate();
    StyleObjectUpdateGuard guard(group);
    group->setPosition(position);
    return group;
}

// Frame and size change within one bracket, so no layout sees a framed group that still lacks its
// size.
void setFramed(StyleGroup *group, const QSizeF &size)
{
    group->beginUpdate();
    StyleObjectUpdateGuard guard(group);
    group->setFrame(true);
    group->setSize(size);
}

// The dock structure of a layout: "V[top,central]", "V[top,M[left,central]]",
// "H[left]": the layout's orientation and parts, a middle row as M[...].
QString structureOf(const StyleObjectLayout &layout)
{
    // Parts are recognised by identity with the layout's own part for each alignment. The names
    // are indexed by alignment value, 0 central, 1 top, 2 bottom, 3 left, 4 right, so their order
    // must match those values. An item that is none of the parts becomes a question mark and fails
    // the comparison instead of passing unnoticed.
    const auto name = [&layout](const VHLayoutItem *item) -> QString {
        static const char *const names[] = {"central", "top", "bottom", "left", "right"};
        for (int alignment = 0; alignment <= 4; ++alignment) {
            if (item == layout.existingPart(alignment))
                return QString::fromLatin1(names[alignment]);
        }
        return QStringLiteral("?");
    };
    QStringList parts;
    for (const VHLayoutItem *item : layout.items()) {
        // The middle row counts as central in its column but is not the central part itself. Both
        // conditions together single it out, and they are what justifies the cast to VHLayout
        // below.
        if (item->isCentral() && item != layout.existingPart(StyleShapeConstraint::AlignNone)) {
            QStringList inner;
            for (const VHLayoutItem *child : static_cast<const VHLayout *>(item)->items())
                inner.append(name(child));
            parts.append(QStringLiteral("M[") + inner.join(QLatin1Char(',')) + QLatin1Char(']'));
        } else {
            parts.append(name(item));
        }
    }
    // The orientation is what tells a single column from a single row: one top part gives V[top],
    // one left part H[left].
    return (layout.orientation() == VHRowLayout::Vertical ? QStringLiteral("V[") : QStringLiteral("H["))
        + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A recording tree whose containers get their auto layouts on demand.
class LayoutTree : public RecordingTree
{
public:
    using RecordingTree::RecordingTree;
    StyleObjectLayout *createLayout(StyleObject *container) override
    {
        // Each call makes a new layout bound to this tree; without a container there is nothing to
        // lay out and the result is null.
        return container ? new StyleObjectLayout(container, this) : nullptr;
    }
};

// Containers of a meta tree are not content-aware unless asked: a placed
// child alone takes its requested rect and the others keep theirs.
class MetaAnsweringTree : public LayoutTree
{
public:
    using LayoutTree::LayoutTree;
    bool isMeta() const override { return true; }
};

// Every value of a rect, bit for bit (zeros' signs included).
QString rectBits(const QRectF &r)
{
    QStringList parts;
    // The bits are compared because == takes zeros of either sign as equal: +0 prints as 0 here
    // and -0 as 8000000000000000. The order is x, y, width, height.
    for (double v : {r.x(), r.y(), r.width(), r.height()})
        parts << QString::number(std::bit_cast<quint64>(v), 16);
    return parts.join(QLatin1Char(' '));
}

// The match is a plain substring, so the needle has to carry its punctuation: ",0x80)" finds a
// notice with the flags 0x80 but not one with 0x800 or 0x80000.
QStringList linesWith(const QStringList &log, const QString &needle)
{
    QStringList result;
    for (const QString &line : log) {
        if (line.contains(needle))
            result.append(line);
    }
    return result;
}

// Whether every shape child of container has an item of its own, standing for it.
bool eachChildHasItsItem(StyleObjectLayout &layout, StyleObject *container)
{
    // The set catches two children that share one item, which the check of the item's shape alone
    // would also refuse but only for one of them. The container must really be one, since the cast
    // result is used without a test; one without children passes.
    QSet<const VHLayoutItem *> seen;
    const auto *children = IStyleObjectContainer::cast(container);
    for (int i = 0; i < children->count(); ++i) {
        StyleObject *child = children->childAt(i).data();
        const VHStyleShapeLayoutItem *item = layout.findItem(child);
        if (!item || item->shape() != child || seen.contains(item))
            return false;
        seen.insert(item);
    }
    return true;
}

} // namespace

// The macro specialises a template of Qt, so it has to stand at global scope, outside the unnamed
// namespace, and after the type is complete.
Q_DECLARE_METATYPE(ChildSetup)

class tst_Layout : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after every test function, and again for each data row,
    // so a row cannot see objects or notices left by another.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot of the same name without the
    // ending, which then runs once per row. Column names and types must agree with the QFETCH
    // lines there.
    void fitRectMovesTheEdgeThatMoved_data();
    void fitRectMovesTheEdgeThatMoved();
    void marginsInMeasuresInwards();

    void scenario_data();
    void scenario();
    void rebuildStructure_data();
    void rebuildStructure();
    void itemsFollowChildrenThroughRebuilds();
    void repeatedChildFindsItsFirstItem();
    void centralArea();
    void centralRefreshJoinsAsItsWalks();
    void placeTakesArrangesSteps_data();
    void placeTakesArrangesSteps();
    void identicalTellsBitsApart_data();
    void identicalTellsBitsApart();
    void hintMeasureJoinsKeptRectsAsItsItems();
    void loneShareOutTakesGeneralSteps_data();
    void loneShareOutTakesGeneralSteps();

    void layoutOfContainers();
    void alignmentChangeResetsDockValues();
    void flagChangeKeepsDockValues();
    void frameOnFixesContentSize();
    void frameOffRebasesFreeChildren();
    void interactiveOffResetsCanonicals();
    void paddingsKeepContentSize_data();
    void paddingsKeepContentSize();
    void placementThroughNestedContainers_data();
    void placementThroughNestedContainers();
    void setPositionReportsOnce();
    void parentItemFollowsTheItemsAbove_data();
    void parentItemFollowsTheItemsAbove();
    void hidingDockedChildMovesFollowers();
    void hidingFreeChildMovesNothing();
    void childrenRectOfHiddenTopDock();
    void limitsComputedLazily();
    void clientRectIsTheCentralArea();

private:
    // Looked up on each call, so it follows the tree that init has just made.
    StyleObject *artboards() { return m_tree->object(m_tree->artboards()); }

    // The tree keeps a pointer to this listener, so the listener must outlive it. Trees local to a
    // test point here too and are gone by the end of that test.
    RecordingListener m_listener;
    LayoutTree *m_tree = nullptr;
};

void tst_Layout::init()
{
    // Assigning a new listener drops the log along with the aliases and the probe a previous test
    // may have set. It happens while no tree exists, so nothing can report in between.
    m_listener = RecordingListener();
    m_tree = new LayoutTree(&m_listener);
    // The root is asked for before the log is cleared, so that notices from setting up the tree do
    // not show up in a test's log.
    m_tree->root();
    m_listener.clear();
}

void tst_Layout::cleanup()
{
    delete m_tree;
    m_tree = nullptr;
}

// fitRect brings a rect to a given size by moving its edges back in proportion to how far each had
// moved from the reference. The rows cover one moving edge, both edges, none, and a size that
// already fits.
void tst_Layout::fitRectMovesTheEdgeThatMoved_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("reference");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("expected");

    const QRectF reference(0, 0, 100, 50);
    // The rect is 10 too wide. The left edge still stands at 0, so the right edge gives up all of
    // it, going from 120 to 110.
    QTest::newRow("only the right edge moved") << QRectF(0, 0, 120, 50) << reference << QSizeF(110, 50)
                                               << QRectF(0, 0, 110, 50);
    QTest::newRow("only the left edge moved") << QRectF(-20, 0, 120, 50) << reference << QSizeF(110, 50)
                                              << QRectF(-10, 0, 110, 50);
    // The top moved by 10 and the bottom by 30, from 50 to 80. The surplus height of 20 is split
    // 1:3, so the top returns by 5 to -5 and the bottom by 15 to 65.
    QTest::newRow("bottom moved three times the top")
        << QRectF(0, -10, 100, 90) << reference << QSizeF(100, 70) << QRectF(0, -5, 100, 70);
    // Without any movement there is no proportion to follow, so the surplus is halved: 20 in each
    // direction gives 10 per side.
    QTest::newRow("neither moved: halves") << QRectF(0, 0, 100, 50) << reference << QSizeF(80, 30)
                                           << QRectF(10, 10, 80, 30);
    // Both corners are away from the reference here, yet nothing is taken back because the size
    // already matches.
    QTest::newRow("size reached: unchanged") << QRectF(3, 4, 10, 20) << reference << QSizeF(10, 20)
                                             << QRectF(3, 4, 10, 20);
}

void tst_Layout::fitRectMovesTheEdgeThatMoved()
{
    QFETCH(QRectF, rect);
    QFETCH(QRectF, reference);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, expected);
    COMPARE_RECT(fitRect(rect, reference, size), expected);
}

void tst_Layout::marginsInMeasuresInwards()
{
    // Each margin is the distance from the outer edge inwards. The right one is 100 - (10 + 30) =
    // 60 and the bottom one 100 - (20 + 40) = 40.
    const QMarginsF m = marginsIn(QRectF(10, 20, 30, 40), QRectF(0, 0, 100, 100));
    QCOMPARE(m, QMarginsF(10, 20, 60, 40));
    // An inner rect that sticks out gives a negative margin: its left edge lies 5 outside, and its
    // right edge at 5 leaves 5 of 10.
    QCOMPARE(marginsIn(QRectF(-5, 0, 10, 10), QRectF(0, 0, 10, 10)), QMarginsF(-5, 0, 5, 0));
}

// A group with the given children is laid out by a layout of its own at
// containerRect; the children's geometries must match the golden rects (a
// null golden rect is not checked).
void tst_Layout::scenario_data()
{
    QTest::addColumn<QList<ChildSetup>>("children");
    QTest::addColumn<QSizeF>("frameSize"); // invalid: hugging group
    QTest::addColumn<QRectF>("containerRect");
    QTest::addColumn<QList<QRectF>>("expected");
    QTest::addColumn<QRectF>("taken");

    const int top = StyleShapeConstraint::AlignTop;
    const int left = StyleShapeConstraint::AlignLeft;
    // A negative size is invalid for QSizeF, which scenario() reads as a group that is not to be
    // framed.
    const QSizeF hugging(-1, -1);

    // The heights add up to 60 and 90 are offered. The extra 30 is shared in the ratio of the
    // heights, 5, 10 and 15, which gives 15, 30 and 45.
    QTest::newRow("heights 10/20/30 share 30 extra")
        << QList<ChildSetup>{docked(top, QRectF(0, 0, 100, 10)), docked(top, QRectF(0, 10, 100, 20)),
                            docked(top, QRectF(0, 30, 100, 30))}
        << hugging << QRectF(0, 0, 100, 90)
        << QList<QRectF>{QRectF(0, 0, 100, 15), QRectF(0, 15, 100, 30), QRectF(0, 45, 100, 45)}
        << QRectF(0, 0, 100, 90);

    // An equal share would take this child to 30, but it stops at 25. The other two then share the
    // remaining 65 in the ratio 10:30, which gives 16.25 and 48.75.
    ChildSetup clamped = docked(top, QRectF(0, 10, 100, 20));
    clamped.maximum = QSizeF(StyleShape::MaximumExtent, 25);
    QTest::newRow("middle clamped at its maximum")
        << QList<ChildSetup>{docked(top, QRectF(0, 0, 100, 10)), clamped, docked(top, QRectF(0, 30, 100, 30))}
        << hugging << QRectF(0, 0, 100, 90)
        << QList<QRectF>{QRectF(0, 0, 100, 16.25), QRectF(0, 16.25, 100, 25), QRectF(0, 41.25, 100, 48.75)}
        << QRectF(0, 0, 100, 90);

    // The same shares as for the heights, now along the other axis; the height of 50 stays as it
    // is.
    QTest::newRow("widths 10/20/30 share 30 extra")
        << QList<ChildSetup>{docked(left, QRectF(0, 0, 10, 50)), docked(left, QRectF(10, 0, 20, 50)),
                            docked(left, QRectF(30, 0, 30, 50))}
        << hugging << QRectF(0, 0, 90, 50)
        << QList<QRectF>{QRectF(0, 0, 15, 50), QRectF(15, 0, 30, 50), QRectF(45, 0, 45, 50)}
        << QRectF(0, 0, 90, 50);

    // Both heights are pinned, 10 and 20, so any extra room can only go to the gap. The -1 on the
    // first child makes the gap behind it automatic.
    const QList<ChildSetup> autoGapPair{pinnedHeight(docked(top, QRectF(0, 0, 100, 10), -1)),
                                       pinnedHeight(docked(top, QRectF(0, 50, 100, 20)))};
    // Of 100 the children take 30, so the gap becomes 70 and the second child starts at 80. The
    // gap of 40 in the set-up plays no part.
    QTest::newRow("automatic gap takes the room left")
        << autoGapPair << hugging << QRectF(0, 0, 100, 100)
        << QList<QRectF>{QRectF(0, 0, 100, 10), QRectF(0, 80, 100, 20)} << QRectF(0, 0, 100, 100);
    QTest::newRow("automatic gap 0 when the items fill the row")
        << autoGapPair << hugging << QRectF(0, 0, 100, 30)
        << QList<QRectF>{QRectF(0, 0, 100, 10), QRectF(0, 10, 100, 20)} << QRectF(0, 0, 100, 30);
    // Pinned heights do not shrink, so 25 is too little for the 30 needed. The gap stops at 0 and
    // the rect taken is higher than the one offered.
    QTest::newRow("automatic gap never negative")
        << autoGapPair << hugging << QRectF(0, 0, 100, 25)
        << QList<QRectF>{QRectF(0, 0, 100, 10), QRectF(0, 10, 100, 20)} << QRectF(0, 0, 100, 30);

    // The spacing of 5 is set aside before sharing. The remaining 40 against heights of 30 leaves
    // 10 extra, split 10/3 and 20/3; the second child starts after the grown first one and the
    // unchanged spacing.
    QTest::newRow("fixed spacing kept out of the share")
        << QList<ChildSetup>{docked(top, QRectF(0, 0, 100, 10), 5), docked(top, QRectF(0, 15, 100, 20))} << hugging
        << QRectF(0, 0, 100, 45)
        << QList<QRectF>{QRectF(0, 0, 100, 10 + 10.0 / 3), QRectF(0, 15 + 10.0 / 3, 100, 20 + 20.0 / 3)}
        << QRectF(0, 0, 100, 45);

    // The hidden child brings neither its 20 nor its own spacing of 5, so 10 + 5 + 30 = 45 fills
    // the row exactly. Its null golden rect leaves its geometry unchecked.
    QTest::newRow("hidden docked child takes no height and no spacing")
        << QList<ChildSetup>{docked(top, QRectF(0, 0, 100, 10), 5), hidden(docked(top, QRectF(0, 15, 100, 20), 5)),
                            docked(top, QRectF(0, 15, 100, 30))}
        << hugging << QRectF(0, 0, 100, 45) << QList<QRectF>{QRectF(0, 0, 100, 10), QRectF(), QRectF(0, 15, 100, 30)}
        << QRectF(0, 0, 100, 45);

    // The pinned child keeps its 10. A framed group has a centre even without free children, and
    // that centre takes the other 90, so all of the rect offered is taken.
    QTest::newRow("pinned top child leaves the rest to the framed centre")
        << QList<ChildSetup>{pinnedHeight(docked(top, QRectF(0, 0, 100, 10)))} << QSizeF(100, 100)
        << QRectF(0, 0, 100, 100) << QList<QRectF>{QRectF(0, 0, 100, 10)} << QRectF(0, 0, 100, 100);

    // The margins of 10 and 60 are held, so the 50 of extra width goes entirely to the child: 30 +
    // 50 = 80.
    QTest::newRow("free, pinned left and right: width takes the change")
        << QList<ChildSetup>{free(QRectF(10, 10, 30, 30), true, true)} << QSizeF(100, 100)
        << QRectF(0, 0, 150, 100) << QList<QRectF>{QRectF(10, 10, 80, 30)} << QRectF(0, 0, 150, 100);
    // The width is held, so the 50 is shared by the margins in their ratio 10:60. The left one
    // grows by 50/7.
    QTest::newRow("free, fixed width: margins take the change")
        << QList<ChildSetup>{free(QRectF(10, 10, 30, 30), false, false, true)} << QSizeF(100, 100)
        << QRectF(0, 0, 150, 100) << QList<QRectF>{QRectF(10 + 50.0 / 7, 10, 30, 30)} << QRectF(0, 0, 150, 100);
    // Left margin, width and right margin of 10, 30 and 60 all scale by 150/100, giving 15, 45 and
    // 90. The height offered is unchanged, so the vertical parts are too.
    QTest::newRow("free, nothing pinned: shares by canonical parts")
        << QList<ChildSetup>{free(QRectF(10, 10, 30, 30))} << QSizeF(100, 100) << QRectF(0, 0, 150, 100)
        << QList<QRectF>{QRectF(15, 10, 45, 30)} << QRectF(0, 0, 150, 100);
    // The children span a 100x100 box, which doubles in both directions. Margins of 0 stay 0, so
    // the first child stays in the top left corner and the second reaches the far edges.
    QTest::newRow("hugging: a free child touching a side keeps touching it")
        << QList<ChildSetup>{free(QRectF(0, 0, 30, 30)), free(QRectF(50, 50, 50, 50))} << hugging
        << QRectF(0, 0, 200, 200) << QList<QRectF>{QRectF(0, 0, 60, 60), QRectF(100, 100, 100, 100)}
        << QRectF(0, 0, 200, 200);
}

void tst_Layout::scenario()
{
    QFETCH(QList<ChildSetup>, children);
    QFETCH(QSizeF, frameSize);
    QFETCH(QRectF, containerRect);
    QFETCH(QList<QRectF>, expected);
    QFETCH(QRectF, taken);

    StyleGroup *group = addGroup(*m_tree, artboards());
    if (frameSize.isValid())
        setFramed(group, frameSize);
    QList<StyleRect *> shapes;
    for (const ChildSetup &setup : std::as_const(children))
        shapes.append(addRect(*m_tree, group, setup));

    // The layout is made after the children, so its first pass finds them all. It is a local
    // object, so it is gone before cleanup deletes the tree.
    StyleObjectLayout layout(group, m_tree);
    // The return value is the rect actually taken, which can exceed the one offered when the
    // children cannot shrink far enough.
    COMPARE_RECT(layout.setGeometry(containerRect), taken);
    QCOMPARE(shapes.size(), expected.size());
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        if (!expected.at(i).isNull())
            COMPARE_RECT(shapes.at(i)->geometry(), expected.at(i));
    }
}

void tst_Layout::rebuildStructure_data()
{
    QTest::addColumn<QList<int>>("alignments");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QString>("structure");

    // The numbers are alignments: 0 free, 1 top, 2 bottom, 3 left, 4 right. The structure depends
    // on which of them occur, not on the order in which the children are listed.
    QTest::newRow("top and free: a column") << QList<int>{1, 0} << false << QStringLiteral("V[top,central]");
    // Next to a top dock the layout stays a column, so the left dock and the centre have to share
    // a nested middle row.
    QTest::newRow("adding a left dock: top, middle") << QList<int>{1, 0, 3} << false
                                                     << QStringLiteral("V[top,M[left,central]]");
    // Children with the same dock share one part, so three left docks give a single part. Without
    // a top or bottom dock the layout itself becomes a row.
    QTest::newRow("all left: a single row") << QList<int>{3, 3, 3} << false << QStringLiteral("H[left]");
    QTest::newRow("left, free, right: a row") << QList<int>{4, 0, 3} << false
                                              << QStringLiteral("H[left,central,right]");
    QTest::newRow("bottom listed first stays last") << QList<int>{2, 0, 1} << false
                                                    << QStringLiteral("V[top,central,bottom]");
    QTest::newRow("every dock") << QList<int>{0, 4, 3, 2, 1} << false
                                << QStringLiteral("V[top,M[left,central,right],bottom]");
    // In a hugging group the centre exists for free children, and there is none here. The framed
    // row below has the same child and does get one.
    QTest::newRow("hugging without free child: no centre") << QList<int>{1} << false << QStringLiteral("V[top]");
    QTest::newRow("framed: the centre always exists") << QList<int>{1} << true << QStringLiteral("V[top,central]");
    // Alignment 7 belongs to no part. The child gets no item, and the other child is laid out as
    // if it stood alone.
    QTest::newRow("unknown alignment left out") << QList<int>{7, 1} << false << QStringLiteral("V[top]");
}

void tst_Layout::rebuildStructure()
{
    QFETCH(QList<int>, alignments);
    QFETCH(bool, framed);
    QFETCH(QString, structure);

    StyleGroup *group = addGroup(*m_tree, artboards());
    if (framed)
        setFramed(group, QSizeF(100, 100));
    for (int alignment : std::as_const(alignments))
        addRect(*m_tree, group, docked(alignment, QRectF(0, 0, 10, 10)));
    StyleObjectLayout layout(group, m_tree);
    // A new layout starts out without its structure; update() builds it and clears the flag.
    // Reading parts or items before that would find nothing built.
    QVERIFY(layout.needsRebuild());
    layout.update();
    QVERIFY(!layout.needsRebuild());
    QCOMPARE(structureOf(layout), structure);

    // Every shape child with a dock part has exactly one item, in child order.
    int found = 0;
    for (int i = 0; i < group->count(); ++i) {
        StyleObject *child = group->childAt(i).data();
        VHStyleShapeLayoutItem *item = layout.findItem(child);
        // Children come back in the order they were added, so index i finds the alignment the
        // child was given. Values above 4 have no part, and such a child must have no item either.
        if (alignments.at(i) > 4) {
            QVERIFY(!item);
            continue;
        }
        QVERIFY(item);
        QCOMPARE(item->shape(), child);
        ++found;
    }
    // Guards against a table row in which every child is skipped and the loop proves nothing.
    QVERIFY(found > 0);
}

void tst_Layout::itemsFollowChildrenThroughRebuilds()
{
    // Items live in room the layout keeps and hands out again: children
    // added one at a time, removed ones, a docked one and many added at once
    // each leave every child with an item of its own.
    StyleGroup *group = addGroup(*m_tree, artboards());
    // The second argument asks for a layout to be created when the group has none yet.
    StyleObjectLayout *layout = layoutOf(group, true);
    QList<StyleRect *> rects;
    for (int i = 0; i < 20; ++i) {
        rects.append(addRect(*m_tree, group, free(QRectF(i, i, 10, 10))));
        // Updating after every single child makes the items' room grow in many small steps, in
        // contrast to the 40 children added below before one update.
        layout->update();
    }
    QVERIFY(eachChildHasItsItem(*layout, group));
    // The indices 0, 3, up to 18 are removed, 7 of 20, which leaves 13. The list keeps its
    // pointers to removed rects, so it may be used afterwards only at other indices.
    for (int i = 0; i < rects.size(); i += 3)
        m_tree->remove(StyleObjectRef(rects.at(i)));
    layout->update();
    QCOMPARE(group->count(), 13);
    QVERIFY(eachChildHasItsItem(*layout, group));
    // Index 1 is not among the removed ones. Docking this child adds a top part beside the centre,
    // so its item has to move to another part.
    rects.at(1)->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignTop, false, false, false, false, false,
                                                    false, 0, 0));
    layout->update();
    QCOMPARE(structureOf(*layout), QStringLiteral("V[top,central]"));
    QVERIFY(eachChildHasItsItem(*layout, group));
    // No update runs inside the loop, so the next one must make room for 53 items at once, up from
    // 13.
    for (int i = 0; i < 40; ++i)
        addRect(*m_tree, group, free(QRectF(i, 0, 5, 5)));
    layout->update();
    QCOMPARE(group->count(), 53);
    QVERIFY(eachChildHasItsItem(*layout, group));
}

// A raw list may name a child twice, which then has two items: its own is
// the first, the one its first entry placed.
void tst_Layout::repeatedChildFindsItsFirstItem()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *twice = addRect(*m_tree, group, free(QRectF(0, 0, 10, 10)));
    addRect(*m_tree, group, free(QRectF(20, 0, 10, 10)));
    StyleObjectLayout *layout = layoutOf(group, true);
    layout->update();
    // This adds a second entry for the same child without creating an object. The rebuild is then
    // requested explicitly so that the update remakes the items from all three entries.
    IStyleObjectContainer::cast(group)->append(twice);
    layout->requestRebuild();
    layout->update();
    QCOMPARE(group->count(), 3);
    const QList<VHLayoutItem *> &items = layout->centralPart()->items();
    QCOMPARE(items.size(), 3);
    // findItem must give the item of the first entry. The entries run twice, other, twice, so the
    // items at both ends stand for the same child and still have to be different objects.
    QCOMPARE(static_cast<VHLayoutItem *>(layout->findItem(twice)), items.first());
    QVERIFY(items.first() != items.last());
}

void tst_Layout::centralArea()
{
    // A framed centre without items is the stretch item: canonical
    // magnitude (0, 0), measured at the size it is offered.
    StyleGroup *framed = addGroup(*m_tree, artboards());
    setFramed(framed, QSizeF(100, 80));
    addRect(*m_tree, framed, pinnedHeight(docked(StyleShapeConstraint::AlignTop, QRectF(0, 0, 100, 10))));
    StyleObjectLayout framedLayout(framed, m_tree);
    framedLayout.update();
    VHCentralLayout *centre = framedLayout.centralPart();
    QVERIFY(centre);
    QCOMPARE(centre->canonicalMagnitude(), QSizeF(0, 0));
    // The pinned top child takes 10 of the 80, so the centre starts at 10 and is 70 high.
    COMPARE_RECT(centre->geometry(), QRectF(0, 10, 100, 70));
    // In Measure mode an area without items answers with the rect it is offered, here one
    // unrelated to its real place.
    COMPARE_RECT(centre->arrange(QRectF(5, 6, 7, 8), VHLayoutItem::Measure), QRectF(5, 6, 7, 8));

    // Masked content does not widen the measured bounds; the mask shape does.
    auto *mask = static_cast<StyleMask *>(
        m_tree->object(m_tree->create(QUuid(), QUuid(), StyleObjectKind::Mask, StyleObjectRef(artboards()), -1)));
    addRect(*m_tree, mask, free(QRectF(10, 10, 50, 50)));
    addRect(*m_tree, mask, free(QRectF(0, 0, 200, 20)));
    addRect(*m_tree, mask, free(QRectF(40, 40, 100, 100)));
    // With a count of 1 the first child is the mask shape and the two after it are masked content.
    // The bounds stay at its (10,10 50x50), although the content reaches 200 to the right and 140
    // down.
    mask->setMaskCount(1);
    StyleObjectLayout maskLayout(mask, m_tree);
    maskLayout.update();
    COMPARE_RECT(maskLayout.centralPart()->geometry(), QRectF(10, 10, 50, 50));
    // The exclusion is a property of the items: the mask shape's item counts for the bounds, the
    // content's item does not.
    QVERIFY(!maskLayout.findItem(mask->childAt(0).data())->isExcludedFromBounds());
    QVERIFY(maskLayout.findItem(mask->childAt(2).data())->isExcludedFromBounds());
    // Without mask shapes every child is content: they count rather than
    // collapsing the mask's content to nothing.
    auto *bare = static_cast<StyleMask *>(
        m_tree->object(m_tree->create(QUuid(), QUuid(), StyleObjectKind::Mask, StyleObjectRef(artboards()), -1)));
    StyleRect *content = addRect(*m_tree, bare, free(QRectF(0, 0, 30, 20)));
    StyleObjectLayout bareLayout(bare, m_tree);
    COMPARE_RECT(bareLayout.setGeometry(QRectF(0, 0, 30, 20)), QRectF(0, 0, 30, 20));
    COMPARE_RECT(content->geometry(), QRectF(0, 0, 30, 20));
    // All of the content counts, not only the first child.
    auto *bareTwo = static_cast<StyleMask *>(
        m_tree->object(m_tree->create(QUuid(), QUuid(), StyleObjectKind::Mask, StyleObjectRef(artboards()), -1)));
    addRect(*m_tree, bareTwo, free(QRectF(0, 0, 30, 20)));
    addRect(*m_tree, bareTwo, free(QRectF(40, 10, 20, 30)));
    StyleObjectLayout bareTwoLayout(bareTwo, m_tree);
    bareTwoLayout.update();
    // The union of (0,0 30x20) and (40,10 20x30) ends at 60 and 40, so both children must have
    // been joined.
    COMPARE_RECT(bareTwoLayout.centralPart()->geometry(), QRectF(0, 0, 60, 40));

    // A hidden free child still counts; canonical extent is the widest child's.
    StyleGroup *hugging = addGroup(*m_tree, artboards());
    addRect(*m_tree, hugging, free(QRectF(0, 0, 30, 30)));
    addRect(*m_tree, hugging, hidden(free(QRectF(50, 50, 50, 50))));
    StyleObjectLayout huggingLayout(hugging, m_tree);
    huggingLayout.update();
    // For a free child, being hidden does not make its item empty, in contrast to a hidden docked
    // child. The box therefore still reaches to (100,100).
    QVERIFY(!huggingLayout.findItem(hugging->childAt(1).data())->isEmpty());
    COMPARE_RECT(huggingLayout.centralPart()->geometry(), QRectF(0, 0, 100, 100));
    QCOMPARE(huggingLayout.centralPart()->canonicalSize(), QSizeF(100, 100));
}

// Each row sends one shape to a target through both routes. They differ in whether the target
// moves the shape, resizes it, meets a limit, a margin or a pin, or leaves it where it is, since a
// direct move is possible in some cases and the full steps are needed in others.
void tst_Layout::placeTakesArrangesSteps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QSizeF>("minimum");
    QTest::addColumn<double>("margin");
    QTest::addColumn<bool>("pinWidth");
    QTest::addColumn<int>("mode");
    // The smallest extent the model names serves as a minimum that holds nothing back at the sizes
    // used here.
    const QSizeF none(StyleShape::MinimumExtent, StyleShape::MinimumExtent);
    const int canonical = VHLayoutItem::FromCanonical;
    // The shape stands at (10,20 20x10).
    QTest::newRow("moved whole") << int(StyleObjectKind::Rect) << QRectF(30.25, 40.5, 20, 10) << none << 0.0
                                 << false << canonical;
    QTest::newRow("moved, no mode") << int(StyleObjectKind::Ellipse) << QRectF(-3.5, 7, 20, 10) << none << 0.0
                                    << false << 0;
    QTest::newRow("where it stands") << int(StyleObjectKind::Rect) << QRectF(10, 20, 20, 10) << none << 0.0
                                     << false << canonical;
    // The target is 1e-13 off, far below any visible move but not bit-equal. Both routes must
    // agree on whether that counts as a move.
    QTest::newRow("standing within the fuzz") << int(StyleObjectKind::Rect) << QRectF(10 + 1e-13, 20, 20, 10)
                                           << none << 0.0 << false << canonical;
    QTest::newRow("resized within the fuzz") << int(StyleObjectKind::Rect) << QRectF(30, 40, 20 * (1 + 1e-14), 10)
                                             << none << 0.0 << false << canonical;
    // The target keeps the size of 20x10, but the minimum of 25x12 asks for more, so treating this
    // as a plain move would give a different result.
    QTest::newRow("grown to its minimum") << int(StyleObjectKind::Rect) << QRectF(30, 40, 20, 10)
                                          << QSizeF(25, 12) << 0.0 << false << canonical;
    QTest::newRow("resized") << int(StyleObjectKind::Line) << QRectF(30, 40, 8, 6) << none << 0.0 << false
                             << canonical;
    // Margins of 2.5 on each side of a 20x10 shape make 25x15. The target is thus a move to
    // (30,40) once the margins are taken off.
    QTest::newRow("with margins") << int(StyleObjectKind::Rect) << QRectF(27.5, 37.5, 25, 15) << none << 2.5
                                  << false << canonical;
    QTest::newRow("pinned width") << int(StyleObjectKind::Rect) << QRectF(30, 40, 26, 10) << none << 0.0 << true
                                  << canonical;
    // The kind Group takes the other branch of the set-up below; minimum, margin and pin are not
    // applied there.
    QTest::newRow("a group") << int(StyleObjectKind::Group) << QRectF(30, 40, 20, 10) << none << 0.0 << false
                             << canonical;
}

void tst_Layout::placeTakesArrangesSteps()
{
    QFETCH(int, kind);
    QFETCH(QRectF, target);
    QFETCH(QSizeF, minimum);
    QFETCH(double, margin);
    QFETCH(bool, pinWidth);
    QFETCH(int, mode);
    // The same shape in two trees, one placed through place and one through
    // arrange: every notice, value and measured rect must be the same.
    struct Side
    {
        // Members are destroyed in reverse order, so the tree goes first and can still reach the
        // listener it was given.
        RecordingListener listener;
        std::unique_ptr<MetaAnsweringTree> tree;
        StyleShape *shape = nullptr;
    } sides[2];
    for (Side &side : sides) {
        side.tree = std::make_unique<MetaAnsweringTree>(&side.listener);
        side.tree->root();
        StyleGroup *group = addGroup(*side.tree, side.tree->object(side.tree->artboards()));
        // The group gets its 20x10 from a child and its place from its position, so it starts at
        // the same geometry as the plain shapes, which the check further down confirms for both
        // branches.
        if (kind == StyleObjectKind::Group) {
            StyleGroup *inner = addGroup(*side.tree, group, QPointF(10, 20));
            addRect(*side.tree, inner, free(QRectF(0, 0, 20, 10)));
            side.shape = inner;
        } else {
            side.shape = StyleShape::cast(side.tree->object(
                side.tree->create(QUuid(), QUuid(), kind, StyleObjectRef(group), -1)));
            side.shape->beginUpdate();
            StyleObjectUpdateGuard guard(side.shape);
            side.shape->setRect(QRectF(0, 0, 20, 10));
            side.shape->setPosition(QPointF(10, 20));
            side.shape->setMinimumSize(minimum);
            side.shape->setMargins(StyleShapeMargins(margin, margin, margin, margin));
            side.shape->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignNone, pinWidth, false, false,
                                                           false, false, false, 0.0, 0.0));
        }
        StyleShape *shape = side.shape;
        // The probe answers with the exact geometry at the moment of a notice about the shape. The
        // logs can then differ not only in which notices came but also in what the geometry was
        // when they came.
        side.listener.probe = [shape](StyleObject *object) {
            return object == shape ? rectBits(shape->geometry()) : QString();
        };
        QCOMPARE(rectBits(shape->geometry()), rectBits(QRectF(10, 20, 20, 10)));
        side.listener.clear();
    }
    // The items are made directly on the shapes, without going through a layout, so the two calls
    // below differ in nothing but the route taken.
    VHStyleShapeLayoutItem placed(sides[0].shape);
    VHStyleShapeLayoutItem arranged(sides[1].shape);
    placed.place(target, mode);
    (void)arranged.arrange(target, mode);
    // Equal logs mean the same notices in the same order, so a route that reports a change twice
    // or not at all fails here even if both end at the same geometry.
    QCOMPARE(sides[0].listener.log, sides[1].listener.log);
    QCOMPARE(sides[0].shape->hasValidPaintInfo(), sides[1].shape->hasValidPaintInfo());
    QCOMPARE(rectBits(sides[0].shape->geometry()), rectBits(sides[1].shape->geometry()));
    // The rows that move the shape must move it, or the comparison shows nothing.
    if (QByteArray(QTest::currentDataTag()).startsWith("moved"))
        QCOMPARE_NE(sides[0].listener.log.size(), 0);
}

void tst_Layout::identicalTellsBitsApart_data()
{
    QTest::addColumn<QRectF>("a");
    QTest::addColumn<QRectF>("b");
    // The column whole is the answer for the full rects; corner is the answer when the sizes are
    // left out of the comparison.
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("corner");
    const QRectF r(1.5, -2, 30, 40);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("the same") << r << r << true << true;
    // nextafter gives the neighbouring double, the smallest difference possible, which no
    // tolerance may swallow.
    QTest::newRow("left a bit apart") << r << QRectF(std::nextafter(1.5, 2.0), -2, 30, 40) << false << false;
    QTest::newRow("top apart") << r << r.translated(0, -1e-9) << false << false;
    QTest::newRow("width apart") << r << QRectF(1.5, -2, 31, 40) << false << true;
    QTest::newRow("height apart") << r << QRectF(1.5, -2, 30, 39) << false << true;
    // The two zeros are equal under == but have different sign bits, so they must be told apart.
    // In the width, further down, this spoils the whole rect but not the corner.
    QTest::newRow("zeros of either sign, left") << QRectF(0.0, 0, 1, 1) << QRectF(-0.0, 0, 1, 1) << false << false;
    QTest::newRow("zeros of either sign, top") << QRectF(0, 0.0, 1, 1) << QRectF(0, -0.0, 1, 1) << false << false;
    QTest::newRow("zeros of either sign, width") << QRectF(0, 0, 0.0, 1) << QRectF(0, 0, -0.0, 1) << false << true;
    // A NaN is not equal to itself under ==, yet its bits are the same, so a comparison of bits
    // has to answer true.
    QTest::newRow("the same NaN") << QRectF(nan, 0, 1, 1) << QRectF(nan, 0, 1, 1) << true << true;
}

void tst_Layout::identicalTellsBitsApart()
{
    QFETCH(QRectF, a);
    QFETCH(QRectF, b);
    QFETCH(bool, whole);
    QFETCH(bool, corner);
    QCOMPARE(StyleLayoutSupport::identical(a, b), whole);
    // The answer must not depend on which rect comes first.
    QCOMPARE(StyleLayoutSupport::identical(b, a), whole);
    // The third argument, false, limits the comparison to the top left corner.
    QCOMPARE(StyleLayoutSupport::identical(a, b, false), corner);
}

void tst_Layout::hintMeasureJoinsKeptRectsAsItsItems()
{
    // While a child is placed, the area's size hint measure follows its self
    // measure and joins the rects that one kept, moved: bit for bit what
    // joining its items gives. Two groups alike, one measured at once and one
    // after a third area measured itself; values whose moves round.
    MetaAnsweringTree tree(&m_listener);
    tree.root();
    StyleObject *boards = tree.object(tree.artboards());
    // Decimal fractions such as 0.1 and 0.7 have no exact double, so moving these rects rounds.
    // Joining moved rects and joining the items afresh could then differ in the last bit, which
    // whole numbers would hide.
    const QList<QRectF> rects = {QRectF(0.1, 0.2, 0.3, 0.7), QRectF(0.7, 1.1, 0.2, 0.1),
                                 QRectF(1e-3, 0.37, 0.5, 0.123)};
    QRectF measured[2];
    StyleGroup *other = addGroup(tree, boards);
    StyleRect *otherChild = addRect(tree, other, free(QRectF(3, 4, 5, 6)));
    StyleGroup *groups[2] = {};
    StyleRect *moved[2] = {};
    for (int i = 0; i < 2; ++i) {
        groups[i] = addGroup(tree, boards);
        // After the loop this holds the last child added, so both groups place the child with the
        // same rect.
        for (const QRectF &r : rects)
            moved[i] = addRect(tree, groups[i], free(r));
        StyleLayoutSupport::layoutOf(groups[i], true)->update();
    }
    StyleObjectLayout *otherLayout = StyleLayoutSupport::layoutOf(other, true);
    otherLayout->update();
    VHCentralLayout *otherCentre = otherLayout->centralPart();
    VHStyleShapeLayoutItem *otherItem = otherLayout->findItem(otherChild);
    QVERIFY(otherCentre && otherItem);
    for (int i = 0; i < 2; ++i) {
        StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(groups[i], true);
        VHCentralLayout *centre = layout->centralPart();
        VHStyleShapeLayoutItem *item = layout->findItem(moved[i]);
        QVERIFY(centre && item);
        const QRectF asked(0.15, 0.05, 0.33, 0.9);
        // The order matters: the item is made active with the rect it asks for, then the area
        // measures itself for it, and the hint measure comes last. What the self measure kept is
        // the input of the last step.
        centre->setActive(item, asked);
        const QRectF self = centre->itemRectFor(item, asked, VHLayoutItem::Placing);
        // For the second group another area measures itself in between. If what was kept then
        // belongs to that area, the second group has to reach its result without it, and the
        // result must not change.
        if (i == 1) {
            otherCentre->setActive(otherItem, QRectF(1, 1, 2, 2));
            (void)otherCentre->itemRectFor(otherItem, QRectF(1, 1, 2, 2), VHLayoutItem::Placing);
            // The active item has to be cleared again, or the area would go on treating the child
            // as being placed.
            otherCentre->setActive(nullptr, QRectF());
        }
        // The rect offered has the size the self measure found but starts at the origin, so the
        // kept rects must be shifted before they can be joined.
        measured[i] = centre->arrange(QRectF(QPointF(), self.size()), VHLayoutItem::Measure);
        centre->setActive(nullptr, QRectF());
    }
    QCOMPARE(rectBits(measured[0]), rectBits(measured[1]));
    // Equal results alone could both be wrong in the same way; the corner shows that the measure
    // really starts where it was offered.
    QCOMPARE(measured[0].topLeft(), QPointF(0, 0));
}

namespace {

// An item of fixed geometry whose size hint answers what it is offered,
// changed by a set amount.
class HintingItem : public VHLayoutItem
{
public:
    HintingItem(const QRectF &geometry, const QSizeF &change, bool empty)
        : m_measured(geometry), m_change(change), m_empty(empty)
    {
    }
    QRectF arrange(const QRectF &rect, int) override { return rect; }
    bool isEmpty() const override { return m_empty; }
    // Every size offered is recorded before the answer, which lets the test compare not just the
    // results but also what the row asked for on the way. With a change of (-5,0) an offer of
    // 50x70 is answered by 45x70.
    QSizeF sizeHint(const QSizeF &available) override
    {
        offered.append(available);
        return available + m_change;
    }
    QRectF itemRectFor(VHLayoutItem *, const QRectF &childRect, int) override { return childRect; }
    // Both spacings are written because the caller passes them by reference and reads them
    // afterwards. At 0 they leave the shares to the extents alone.
    QRectF measureGeometry(double &spacing, double &autoGap) override
    {
        spacing = 0.0;
        autoGap = 0.0;
        return m_measured;
    }
    QList<QSizeF> offered;

private:
    QRectF m_measured;
    QSizeF m_change;
    bool m_empty;
};

} // namespace

// A row with one item can be shared out by shorter steps, which must give the same as the general
// ones. The table varies the orientation, the size offered, how the hint departs from it, and
// whether the item is active or empty.
void tst_Layout::loneShareOutTakesGeneralSteps_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("available");
    QTest::addColumn<QSizeF>("change");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QRectF>("geometry");
    const int vertical = VHRowLayout::Vertical;
    const int horizontal = VHRowLayout::Horizontal;
    const QRectF geometry(3, 4, 30, 20);
    const QSizeF none(0, 0);
    // The -1 leaves the extent along the row open, so it has to come from the rect the item was
    // made active with; 40 is the extent across.
    QTest::newRow("sized from the active rect") << vertical << QSizeF(40, -1) << none << true << false
                                                << geometry;
    QTest::newRow("sized from the active rect, across") << horizontal << QSizeF(-1, 25) << none << true
                                                        << false << geometry;
    QTest::newRow("active, grown by the available size") << vertical << QSizeF(50, 70) << none << true
                                                         << false << geometry;
    QTest::newRow("not active: its own size") << horizontal << QSizeF(50, 70) << none << false << false
                                              << geometry;
    // The item answers 45 where 50 was offered across the row, so the hint, not the offer, has to
    // show in the total and the record.
    QTest::newRow("hint narrower across") << vertical << QSizeF(50, 70) << QSizeF(-5, 0) << true << false
                                          << geometry;
    QTest::newRow("hint longer along") << vertical << QSizeF(40, -1) << QSizeF(0, 6) << true << false
                                       << geometry;
    QTest::newRow("hint apart on both axes") << horizontal << QSizeF(50, 70) << QSizeF(2, -3) << false
                                             << false << geometry;
    QTest::newRow("empty item") << vertical << QSizeF(50, 70) << none << false << true << geometry;
    // A size of -0 along the row: the sum starts from +0.
    QTest::newRow("zero extent of either sign") << vertical << QSizeF(50, 70) << none << false << false
                                                << QRectF(3, 4, 30, -0.0);
}

void tst_Layout::loneShareOutTakesGeneralSteps()
{
    QFETCH(int, orientation);
    QFETCH(QSizeF, available);
    QFETCH(QSizeF, change);
    QFETCH(bool, active);
    QFETCH(bool, empty);
    QFETCH(QRectF, geometry);
    // The same row of one item shared out through the lone steps and the
    // general ones: every record, the sums and what the item was offered
    // must be the same, bit for bit.
    struct Side
    {
        QString result;
        QList<QSizeF> offered;
    } sides[2];
    for (int i = 0; i < 2; ++i) {
        VHRowLayout row(orientation);
        // The pointer is kept beside the row because the sizes offered are read from the item
        // after sharing out, while the row still exists.
        auto *item = new HintingItem(geometry, change, empty);
        row.addItem(item);
        // The row takes the item's measured geometry here, so this must come before the item is
        // made active and the row is shared out.
        row.refresh(false);
        if (active)
            row.setActive(item, QRectF(1, 2, 41, 23));
        // The first pass runs the lone steps and the second the general ones. The switch is
        // static, so it acts on all rows and not just this one.
        VHRowLayout::setLoneShareOut(i == 0);
        VHRowLayout::Shares records;
        const QSizeF total = row.distribute(available, records, 0);
        // Restored before the first check, since a failing QCOMPARE returns from the function and
        // would leave the switch off for the tests that follow.
        VHRowLayout::setLoneShareOut(true);
        QCOMPARE(records.size(), 1);
        // The sizes are written as bits, so a total of -0 differs from +0. The record's fixed
        // value and spacing are added to the same text, and one comparison covers them all.
        sides[i].result = rectBits(QRectF(QPointF(), total)) + rectBits(QRectF(QPointF(), records[0].size))
            + QString::number(records[0].fixed) + QString::number(records[0].spacingAfter);
        sides[i].offered = item->offered;
    }
    QCOMPARE(sides[0].result, sides[1].result);
    QCOMPARE(sides[0].offered, sides[1].offered);
    // One offer means the item is asked for its hint once on either route, since the two lists are
    // already known to be equal.
    QCOMPARE(sides[0].offered.size(), 1);
}

void tst_Layout::centralRefreshJoinsAsItsWalks()
{
    // A refresh joins the area's bounds and canonical extent as it refreshes
    // the items: bit for bit what the area's own walks give, in their order.
    // Two children reach the left edge at zero, the first with +0, the
    // second with -0: the walk keeps the first one's sign.
    StyleGroup *group = addGroup(*m_tree, artboards());
    // Canonical values of their own give the children extents apart.
    addRect(*m_tree, group, free(QRectF(0, 3, 10, 10)))->setCanonicalSize(StyleCanonicalSize(10, 10, 1, 2, 3, 40));
    StyleRect *negative = addRect(*m_tree, group, free(QRectF(0, 1, 5, 20)));
    {
        negative->beginUpdate();
        StyleObjectUpdateGuard guard(negative);
        // Stored from values apart: equal ones would be kept as they are.
        negative->setRect(QRectF(3, 0, 5, 20));
        negative->setRect(QRectF(-0.0, 0, 5, 20));
        negative->setPosition(QPointF(5, 1));
        negative->setPosition(QPointF(-0.0, 1));
    }
    addRect(*m_tree, group, free(QRectF(7, -2, 30, 4)))->setCanonicalSize(StyleCanonicalSize(30, 4, 7, 90, 0, 1));
    auto *mask = static_cast<StyleMask *>(
        m_tree->object(m_tree->create(QUuid(), QUuid(), StyleObjectKind::Mask, StyleObjectRef(artboards()), -1)));
    addRect(*m_tree, mask, free(QRectF(10, 10, 50, 50)));
    addRect(*m_tree, mask, free(QRectF(0, 0, 200, 20)));
    mask->setMaskCount(1);
    // The group joins all of its children, while the mask leaves out its content, so the joining
    // during a refresh is checked with and without excluded items.
    for (StyleObject *container : {static_cast<StyleObject *>(group), static_cast<StyleObject *>(mask)}) {
        StyleObjectLayout layout(container, m_tree);
        layout.update();
        VHCentralLayout *centre = layout.centralPart();
        QVERIFY(centre);
        double spacing = 0.0, autoGap = 0.0;
        // The left side holds what update() joined while refreshing the items. The right side
        // walks the items again, so a different order of joining would show in the bits.
        QCOMPARE(rectBits(centre->geometry()), rectBits(centre->measureGeometry(spacing, autoGap)));
        QSizeF magnitude, size;
        // This fills in both values afresh without going through the stored ones, which the next
        // two lines compare with it.
        centre->computeCanonicalSize(magnitude, size);
        QCOMPARE(rectBits(QRectF(QPointF(), centre->canonicalSize())), rectBits(QRectF(QPointF(), size)));
        QCOMPARE(rectBits(QRectF(QPointF(), centre->canonicalMagnitude())), rectBits(QRectF(QPointF(), magnitude)));
    }
    // Makes sure the second child really ended up at -0. If the setters had kept a +0, the sign
    // check at the end would pass without testing anything.
    QVERIFY(std::signbit(negative->geometry().left()));
    StyleObjectLayout layout(group, m_tree);
    layout.update();
    QCOMPARE(layout.centralPart()->geometry().left(), 0.0);
    // The child with +0 comes first in the list, so its sign must remain even though a later child
    // reaches the same edge with -0.
    QVERIFY(!std::signbit(layout.centralPart()->geometry().left()));
}

void tst_Layout::layoutOfContainers()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    // With false the layout is just looked up, so a group that has never needed one gives null.
    // The call with true creates it, and later lookups find that same object.
    QVERIFY(!layoutOf(group, false));
    StyleObjectLayout *layout = layoutOf(group, true);
    QVERIFY(layout);
    QCOMPARE(layoutOf(group, false), layout);
    QCOMPARE(layout->container(), group);
    // A plain rect is no container, so even a request to create gives no layout.
    QVERIFY(!layoutOf(addRect(*m_tree, group, free(QRectF(0, 0, 1, 1))), true));

    auto *workspace = static_cast<StyleArtboard *>(m_tree->createArtboard(QUuid()));
    workspace->setWorkspace(true);
    // An artboard marked as a workspace does not arrange its children, so it is refused as well.
    QVERIFY(!layoutOf(workspace, true));

    auto *component = static_cast<StyleComponent *>(
        m_tree->createComponent(QUuid(), m_tree->components(), QUuid()));
    // A component hands the question on to its state. Before the first state is made there is
    // nothing to hand it to, and afterwards both answer with the same layout.
    QVERIFY(!layoutOf(component, true));
    StyleComponentState *state = component->createState(QUuid(), QUuid());
    QVERIFY(state);
    QCOMPARE(layoutOf(component, true), layoutOf(state, false));
    QVERIFY(layoutOf(state, false));
}

void tst_Layout::alignmentChangeResetsDockValues()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *child = addRect(*m_tree, group, free(QRectF(10, 10, 30, 30), true, true));
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child);
        // Every flag, both spacings, the margins and the limits are set away from their defaults,
        // so that a value the reset misses cannot go unnoticed.
        child->setConstraint(StyleShapeConstraint(0, true, true, true, true, true, true, 4, 6));
        child->setMargins(StyleShapeMargins(1, 2, 3, 4));
        child->setMinimumSize(QSizeF(5, 6));
        child->setMaximumSize(QSizeF(500, 600));
    }
    StyleObjectLayout *layout = layoutOf(group, true);
    // The layout must exist and know the child as free before the change, or there would be no old
    // alignment to compare the new one with.
    layout->updateChain();

    // The new constraint asks for a pinned width, a pinned left side and spacings of 7 and 8. Just
    // the alignment survives, because pins and spacings made for the old dock mean nothing in the
    // new one.
    child->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignTop, true, false, true, false, false, false,
                                              7, 8));
    QCOMPARE(child->constraint(), StyleShapeConstraint(StyleShapeConstraint::AlignTop, false, false, false, false,
                                                       false, false, 0, 0));
    QCOMPARE(child->margins(), StyleShapeMargins(0, 0, 0, 0));
    QCOMPARE(child->minimumSize(), QSizeF(0.001, 0.001));
    QCOMPARE(child->maximumSize(), QSizeF(1000000, 1000000));
    layout->update();
    // The child was the last free one and the group hugs, so the centre disappears together with
    // its change to the top dock.
    QCOMPARE(structureOf(*layout), QStringLiteral("V[top]"));
    QVERIFY(layout->findItem(child));
}

void tst_Layout::flagChangeKeepsDockValues()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *child = addRect(*m_tree, group, docked(StyleShapeConstraint::AlignTop, QRectF(0, 0, 100, 10), 3));
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child);
        child->setMargins(StyleShapeMargins(1, 2, 3, 4));
        child->setMinimumSize(QSizeF(5, 6));
    }
    layoutOf(group, true)->updateChain();
    // Notices from the set-up and the first pass are dropped, so the count at the end covers the
    // flag change alone.
    m_listener.clear();

    // A copy of the current constraint with one flag changed keeps the alignment, and with it the
    // spacing of 3, the margins and the minimum. Compare the reset that a new alignment brings.
    StyleShapeConstraint pinned = child->constraint();
    pinned.setConstraintHeight(true);
    child->setConstraint(pinned);
    QCOMPARE(child->constraint(), pinned);
    QCOMPARE(child->margins(), StyleShapeMargins(1, 2, 3, 4));
    QCOMPARE(child->minimumSize(), QSizeF(5, 6));
    // The change is reported once, by the setter the layout calls inside the bracket.
    QCOMPARE(linesWith(m_listener.log, QStringLiteral("0x800)")).size(), 2);
}

void tst_Layout::frameOnFixesContentSize()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *child = addRect(*m_tree, group, free(QRectF(0, 0, 100, 50)));
    {
        group->beginUpdate();
        StyleObjectUpdateGuard guard(group);
        group->setPaddings(StyleShapePaddings(10, 5, 10, 5));
    }
    // The paddings surround the content: 10 on the left and right and 5 above and below turn
    // 100x50 into 120x60.
    COMPARE_RECT(group->rect(), QRectF(0, 0, 120, 60));

    group->setFrame(true);
    QVERIFY(group->isFrame());
    // The fixed size is that of the content without paddings. Taking the outer 120x60 instead
    // would add the paddings a second time and make the group grow when framed.
    QCOMPARE(group->size(), QSizeF(100, 50));
    COMPARE_RECT(group->rect(), QRectF(0, 0, 120, 60));
    COMPARE_RECT(child->geometry(), QRectF(0, 0, 100, 50));
    QCOMPARE(structureOf(*layoutOf(group, false)), QStringLiteral("V[central]"));
}

void tst_Layout::frameOffRebasesFreeChildren()
{
    // Two free children of a framed 100 x 100 group span a 70 x 60 box. With
    // the frame off they are measured from that box, so laying the group out
    // again at 100 x 100 scales them up to fill it.
    StyleGroup *group = addGroup(*m_tree, artboards());
    setFramed(group, QSizeF(100, 100));
    StyleRect *a = addRect(*m_tree, group, free(QRectF(10, 10, 20, 20)));
    StyleRect *b = addRect(*m_tree, group, free(QRectF(50, 40, 30, 30)));
    layoutOf(group, true)->updateChain();
    // In the 100 wide frame the child is 20 wide, with 10 before it and 70 after it, and the same
    // holds vertically.
    QCOMPARE(a->canonicalSize(), StyleCanonicalSize(20, 20, 10, 70, 10, 70));

    group->setFrame(false);
    QVERIFY(!group->isFrame());
    // Without a frame the group goes back to the invalid size that marks it as hugging.
    QCOMPARE(group->size(), QSizeF(-1, -1));
    // The box runs from (10,10) to (80,70), so the factors are 100/70 and 100/60. This child sits
    // in the corner of the box and becomes 20 * 100/70 = 200/7 wide and 20 * 100/60 = 100/3 high.
    COMPARE_RECT(a->geometry(), QRectF(0, 0, 200.0 / 7, 100.0 / 3));
    // Measured from the corner of the box this child starts at (40,30), which scales to 400/7 and
    // 50; its size of 30x30 becomes 300/7 by 50.
    COMPARE_RECT(b->geometry(), QRectF(400.0 / 7, 50, 300.0 / 7, 50));
    COMPARE_RECT(group->rect(), QRectF(0, 0, 100, 100));
    // The geometry reached is the next reference.
    QVERIFY(!a->hasCanonicalSize());
    QVERIFY(!b->hasCanonicalSize());
}

void tst_Layout::interactiveOffResetsCanonicals()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *a = addRect(*m_tree, group, docked(StyleShapeConstraint::AlignTop, QRectF(0, 0, 100, 10)));
    StyleRect *b = addRect(*m_tree, group, free(QRectF(0, 20, 50, 50)));
    m_listener.alias(a, QStringLiteral("a"));
    m_listener.alias(b, QStringLiteral("b"));
    StyleObjectLayout *layout = layoutOf(group, true);
    // The first pass takes the canonical sizes from the present geometry, which the two checks
    // that follow confirm.
    layout->updateChain();
    QVERIFY(a->hasCanonicalSize());
    QVERIFY(b->hasCanonicalSize());
    m_listener.clear();

    layout->setInteractive(true);
    // Turning it on a second time must change nothing, and turning it on at all reports nothing
    // and keeps the canonical sizes.
    layout->setInteractive(true);
    QVERIFY(layout->isInteractive());
    QVERIFY(m_listener.log.isEmpty());
    QVERIFY(a->hasCanonicalSize());

    layout->setInteractive(false);
    QVERIFY(!layout->isInteractive());
    QVERIFY(!a->hasCanonicalSize());
    QVERIFY(!b->hasCanonicalSize());
    // The reset reports one pair of notices per child, in child order. Switching off again further
    // down finds nothing to reset and stays silent.
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(a,0x80000)", "objectChanged(a,0x80000)",
                                              "objectAboutToChange(b,0x80000)", "objectChanged(b,0x80000)"}));
    layout->setInteractive(false);
    QVERIFY(m_listener.log.isEmpty());
    // The next update takes the current geometry as the reference.
    layout->update();
    // The docked child is taken as 100x10, without any margins, in contrast to free children,
    // whose canonical sizes include them.
    QCOMPARE(a->canonicalSize(), StyleCanonicalSize(100, 10));
}

void tst_Layout::paddingsKeepContentSize_data()
{
    QTest::addColumn<bool>("framed");
    QTest::newRow("hugging") << false;
    QTest::newRow("framed") << true;
}

void tst_Layout::paddingsKeepContentSize()
{
    QFETCH(bool, framed);
    StyleGroup *group = addGroup(*m_tree, artboards());
    if (framed)
        setFramed(group, QSizeF(100, 50));
    StyleRect *child = addRect(*m_tree, group, free(QRectF(0, 0, 100, 50)));
    // The layout has to exist before the paddings change, since it is the layout that adjusts the
    // group to them.
    QVERIFY(layoutOf(group, true));

    group->setPaddings(StyleShapePaddings(10, 10, 10, 10));
    // The outer rect grows by 10 on each side to 120x70 in both rows, while the content keeps its
    // 100x50 whether the group is framed or not.
    COMPARE_RECT(group->rect(), QRectF(0, 0, 120, 70));
    COMPARE_RECT(child->geometry(), QRectF(0, 0, 100, 50));
    if (framed)
        QCOMPARE(group->size(), QSizeF(100, 50));
}

void tst_Layout::placementThroughNestedContainers_data()
{
    QTest::addColumn<bool>("contentAware");
    QTest::addColumn<QList<QRectF>>("expected"); // inner a, inner b, inner group, outer sibling, outer group

    // Content-aware containers scale their whole content with the child.
    QTest::newRow("content-aware") << true
                                   << QList<QRectF>{QRectF(0, 0, 100, 40), QRectF(0, 40, 100, 60),
                                                    QRectF(0, 0, 100, 100), QRectF(0, 100, 100, 20),
                                                    QRectF(0, 0, 100, 120)};
    // Otherwise only the placed child changes and the containers follow it.
    QTest::newRow("not content-aware") << false
                                       << QList<QRectF>{QRectF(0, 0, 100, 40), QRectF(0, 40, 100, 30),
                                                        QRectF(0, 0, 100, 70), QRectF(0, 70, 100, 10),
                                                        QRectF(0, 0, 100, 80)};
}

void tst_Layout::placementThroughNestedContainers()
{
    QFETCH(bool, contentAware);
    QFETCH(QList<QRectF>, expected);

    MetaAnsweringTree metaTree(&m_listener);
    // The second tree is built in either case but used just for the row that is not content-aware;
    // the first tree is the one from init.
    StyleObjectTree &tree = contentAware ? static_cast<StyleObjectTree &>(*m_tree) : metaTree;
    tree.root();
    const int top = StyleShapeConstraint::AlignTop;
    StyleGroup *outer = addGroup(tree, tree.object(tree.artboards()));
    StyleGroup *inner = addGroup(tree, outer);
    {
        inner->beginUpdate();
        StyleObjectUpdateGuard guard(inner);
        // The geometry is left empty because constraintOf reads nothing but alignment, pins and
        // spacing. The group's extent comes from its children.
        inner->setConstraint(constraintOf(docked(top, QRectF())));
    }
    StyleRect *a = addRect(tree, inner, docked(top, QRectF(0, 0, 100, 20)));
    StyleRect *b = addRect(tree, inner, docked(top, QRectF(0, 20, 100, 30)));
    StyleRect *sibling = addRect(tree, outer, docked(top, QRectF(0, 50, 100, 10)));
    // Reading the rect first confirms the starting heights, 20 + 30 + 10 = 60, before the change
    // below.
    COMPARE_RECT(outer->rect(), QRectF(0, 0, 100, 60));

    // The qualified call runs the setter of StyleShape itself and not one a derived class may put
    // in its place.
    a->StyleShape::setRect(QRectF(0, 0, 100, 40));
    COMPARE_RECT(a->geometry(), expected.at(0));
    COMPARE_RECT(b->geometry(), expected.at(1));
    COMPARE_RECT(inner->geometry(), expected.at(2));
    COMPARE_RECT(sibling->geometry(), expected.at(3));
    COMPARE_RECT(outer->geometry(), expected.at(4));
    // No placement is left half-done.
    StyleObjectLayout *innerLayout = layoutOf(inner, false);
    // An item is active while its placement is under way. One left behind at any level would
    // distort later measures, so both layouts and the child's own item are checked.
    QVERIFY(innerLayout && !innerLayout->activeItem());
    QVERIFY(!layoutOf(outer, false)->activeItem());
    QVERIFY(!innerLayout->findItem(a)->activeItem());
}

void tst_Layout::setPositionReportsOnce()
{
    MetaAnsweringTree tree(&m_listener);
    tree.root();
    StyleGroup *group = addGroup(tree, tree.object(tree.artboards()));
    StyleRect *a = addRect(tree, group, free(QRectF(0, 0, 50, 50)));
    StyleRect *b = addRect(tree, group, free(QRectF(100, 100, 50, 50)));
    m_listener.alias(a, QStringLiteral("a"));
    m_listener.alias(b, QStringLiteral("b"));
    m_listener.alias(group, QStringLiteral("group"));
    // Bringing the chain up to date before the log is cleared keeps the first pass out of the
    // notices counted below.
    layoutOf(group, true)->updateChain();
    m_listener.clear();

    b->setPosition(QPointF(110, 100));
    // The leading comma and closing bracket keep longer flag values out of the match. One pair is
    // expected, and none for the other child or the group.
    QCOMPARE(linesWith(m_listener.log, QStringLiteral(",0x80)")),
             QStringList({"objectAboutToChange(b,0x80)", "objectChanged(b,0x80)"}));
    COMPARE_RECT(b->geometry(), QRectF(110, 100, 50, 50));
    COMPARE_RECT(a->geometry(), QRectF(0, 0, 50, 50));
    // The group follows the moved child: its right edge goes to 110 + 50 = 160, and the bottom
    // stays at 150.
    COMPARE_RECT(group->geometry(), QRectF(0, 0, 160, 150));
}

void tst_Layout::parentItemFollowsTheItemsAbove_data()
{
    QTest::addColumn<bool>("realign");
    // No rebuild follows: the item must be looked for in the new dock.
    QTest::newRow("realigned inside its bracket") << true;
    // The items above are made again and the group's old one is freed.
    QTest::newRow("a later sibling removed") << false;
}

void tst_Layout::parentItemFollowsTheItemsAbove()
{
    QFETCH(bool, realign);
    StyleGroup *outer = addGroup(*m_tree, artboards());
    StyleGroup *inner = addGroup(*m_tree, outer);
    addRect(*m_tree, inner, free(QRectF(0, 0, 10, 10)));
    addRect(*m_tree, outer, free(QRectF(20, 0, 10, 10)));
    StyleRect *last = addRect(*m_tree, outer, free(QRectF(40, 0, 10, 10)));
    StyleObjectLayout *above = layoutOf(outer, true);
    StyleObjectLayout *layout = layoutOf(inner, true);
    QVERIFY(layout->parentItem());
    // The inner group's parent item is the item that stands for it in the outer layout. Checking
    // it before the change means an answer is already known, so that a stale one would show
    // afterwards.
    QCOMPARE(layout->parentItem(), static_cast<VHLayoutItem *>(above->findItem(inner)));

    if (realign) {
        inner->beginUpdate();
        StyleObjectUpdateGuard guard(inner);
        // The group leaves the free children for the top dock. The brackets keep the outer layout
        // from rebuilding, so the old item still stands in the centre, but the top dock holds none
        // for this group.
        inner->setConstraint(constraintOf(docked(StyleShapeConstraint::AlignTop, QRectF())));
    } else {
        m_tree->remove(StyleObjectRef(last));
    }
    // Looked for above first: the items there are made again before the
    // group asks.
    VHLayoutItem *expected = above->findItem(inner);
    // If an earlier answer were kept without a check, it would name the wrong dock in one row and
    // a freed item in the other.
    QCOMPARE(layout->parentItem(), expected);
    // Null is the right answer for the realigned group alone; after the removal an item must be
    // found. This keeps two matching nulls from passing in the second row.
    QCOMPARE(expected == nullptr, realign);
}

void tst_Layout::hidingDockedChildMovesFollowers()
{
    const int top = StyleShapeConstraint::AlignTop;
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *a = addRect(*m_tree, group, docked(top, QRectF(0, 0, 100, 10)));
    StyleRect *b = addRect(*m_tree, group, docked(top, QRectF(0, 10, 100, 20)));
    StyleRect *c = addRect(*m_tree, group, docked(top, QRectF(0, 30, 100, 30)));
    layoutOf(group, true)->updateChain();

    b->setVisible(false);
    QVERIFY(!b->isVisible());
    COMPARE_RECT(a->geometry(), QRectF(0, 0, 100, 10));
    // The hidden child gives up its 20, so the one below moves from 30 to 10 and keeps its height.
    // The group shrinks to 10 + 30 = 40.
    COMPARE_RECT(c->geometry(), QRectF(0, 10, 100, 30));
    COMPARE_RECT(group->rect(), QRectF(0, 0, 100, 40));
}

void tst_Layout::hidingFreeChildMovesNothing()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *a = addRect(*m_tree, group, free(QRectF(0, 0, 30, 30)));
    StyleRect *b = addRect(*m_tree, group, free(QRectF(50, 50, 50, 50)));
    layoutOf(group, true)->updateChain();

    b->setVisible(false);
    QVERIFY(!b->isVisible());
    COMPARE_RECT(a->geometry(), QRectF(0, 0, 30, 30));
    COMPARE_RECT(b->geometry(), QRectF(50, 50, 50, 50));
    // A hidden free child keeps its place in the box, so neither its neighbour nor the group's
    // extent of 100x100 changes.
    COMPARE_RECT(group->rect(), QRectF(0, 0, 100, 100));
}

void tst_Layout::childrenRectOfHiddenTopDock()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *visible = addRect(*m_tree, group, free(QRectF(0, 0, 100, 50)));
    StyleRect *hiddenTop =
        addRect(*m_tree, group, hidden(docked(StyleShapeConstraint::AlignTop, QRectF(-50, 200, 300, 10))));
    StyleRect *hiddenLeft =
        addRect(*m_tree, group, hidden(docked(StyleShapeConstraint::AlignLeft, QRectF(10, -30, 20, 40))));
    QRectF painted;
    // A hidden top dock counts across but not along its dock. It widens the result to run from -50
    // to 250, while its place at 200 and its height of 10 are left out.
    COMPARE_RECT(childrenRect({visible, hiddenTop}, painted), QRectF(-50, 0, 300, 50));
    // The painted rect joins the hidden child in full, so it reaches down to 200 + 10 = 210.
    COMPARE_RECT(painted, QRectF(-50, 0, 300, 210));
    // With nothing else to join, the result has the dock's width and no height, and it lies at 0
    // and not at the dock's own 200.
    COMPARE_RECT(childrenRect({hiddenTop}, painted), QRectF(-50, 0, 300, 0));
    // For a left dock the roles of the axes change: the height counts, from -30 to 10, which
    // together with the visible child's 50 makes 80. The width of 20 is ignored.
    COMPARE_RECT(childrenRect({visible, hiddenLeft}, painted), QRectF(0, -30, 100, 80));
    QCOMPARE(shapeMarginsIn(visible, QRectF(-10, -10, 200, 100)), QMarginsF(10, 10, 90, 40));
}

void tst_Layout::limitsComputedLazily()
{
    const int top = StyleShapeConstraint::AlignTop;
    StyleGroup *group = addGroup(*m_tree, artboards());
    StyleRect *a = addRect(*m_tree, group, docked(top, QRectF(0, 0, 100, 10)));
    StyleRect *b = addRect(*m_tree, group, docked(top, QRectF(0, 10, 100, 20)));
    {
        a->beginUpdate();
        StyleObjectUpdateGuard guard(a);
        a->setMinimumSize(QSizeF(50, 20));
        a->setMaximumSize(QSizeF(400, 300));
    }
    {
        b->beginUpdate();
        StyleObjectUpdateGuard guard(b);
        b->setMinimumSize(QSizeF(10, 30));
        b->setMaximumSize(QSizeF(200, 1000));
        b->setMargins(StyleShapeMargins(1, 2, 3, 4));
    }
    // A column: heights add up, widths take the widest minimum and the
    // narrowest maximum (margins included).
    QCOMPARE(group->effectiveMinimumSize(), QSizeF(50, 56));
    // The second child's margins add 1 + 3 across and 2 + 4 along. The widths allow 400 and 204,
    // of which the smaller holds, and the heights add up to 300 + 1006.
    QCOMPARE(group->effectiveMaximumSize(), QSizeF(204, 1306));

    // A changed limit reaches the container's limits on the next read.
    a->setMinimumSize(QSizeF(80, 5));
    // The first child now needs 80x5 and the second, with margins, 14x36, so the width is 80 and
    // the height 5 + 36 = 41. No update is called in between, so the read itself has to notice the
    // change.
    QCOMPARE(group->effectiveMinimumSize(), QSizeF(80, 41));

    // Laid out, the container is not clamped to the default minimum.
    group->StyleShape::setRect(QRectF(0, 0, 100, 60));
    // The size set lies between the limits just worked out, from 80x41 up to 204x1306, so it must
    // be kept as it is.
    COMPARE_RECT(group->rect(), QRectF(0, 0, 100, 60));
}

void tst_Layout::clientRectIsTheCentralArea()
{
    StyleGroup *group = addGroup(*m_tree, artboards());
    setFramed(group, QSizeF(100, 80));
    {
        group->beginUpdate();
        StyleObjectUpdateGuard guard(group);
        group->setPaddings(StyleShapePaddings(4, 6, 0, 0));
    }
    addRect(*m_tree, group, pinnedHeight(docked(StyleShapeConstraint::AlignTop, QRectF(0, 0, 100, 10))));
    addRect(*m_tree, group, docked(StyleShapeConstraint::AlignLeft, QRectF(0, 10, 20, 70)));
    // The corner is the left padding of 4 plus the left dock's 20, and the top padding of 6 plus
    // the top dock's 10. The size is the frame's 100x80 less the two docks; the paddings do not
    // reduce it because they lie outside the framed size.
    COMPARE_RECT(group->clientRect(), QRectF(24, 16, 80, 70));
}

// This main creates no GUI application, so the tests run without a display. The include after it
// is needed because a class with Q_OBJECT is defined in a source file, and the generated code must
// come after that class.
QTEST_GUILESS_MAIN(tst_Layout)

#include "tst_layout.moc"
