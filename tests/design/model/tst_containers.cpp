/*
 * Exercises the container objects of the design model (groups, artboards, component states, grids,
 * masks, links) through real object trees and compares what they store and measure with expected
 * values. A recording listener attached to a tree turns each notification into a line of text; a
 * test gives its objects aliases, may set a probe that adds a live reading to the line, clears the
 * record, makes one change and takes the lines to compare. That order matters, because building
 * the objects reports too. The randomised and stepwise tests check incrementally kept bounds
 * against a fresh walk over the children.
 */
#include "RecordingListener.h"

#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeStroke.h"

#include <QHash>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace {

// Fifteen significant digits without padding zeros: 0.5 prints as "0.5" and -1 as "-1", so the
// expected texts in the tables can be written by hand.
QString num(double value)
{
    return QString::number(value, 'g', 15);
}

// A default QSizeF is -1 by -1, so a frame size that was never set prints as "-1x-1". The tables
// rely on that text.
QString sizeText(const QSizeF &s)
{
    return num(s.width()) + QLatin1Char('x') + num(s.height());
}

// The order is left, top, right, bottom, the same as the constructor's arguments, so
// StyleShapePaddings(1, 2, 3, 4) reads back as "1,2,3,4". Two swapped sides would show up in the
// text.
QString paddingsText(const StyleShapePaddings &p)
{
    return QStringList{num(p.paddingLeft()), num(p.paddingTop()), num(p.paddingRight()), num(p.paddingBottom())}
        .join(QLatin1Char(','));
}

// One setter of the table: applies a new value and reads the watched one.
struct SetterCase
{
    // Both functions take the plain object and cast it themselves, so that one table can hold
    // setters from unrelated classes and interfaces.
    std::function<void(StyleObject *)> apply;
    // Returns text because the same reading is used three ways: as the probe inside the recorded
    // lines, and against the row's before and after columns.
    std::function<QString(StyleObject *)> read;
};

// A plain tree that answers as a meta tree would for isMeta.
class MetaAnsweringTree : public RecordingTree
{
public:
    bool isMeta() const override { return true; }
};

// A plain tree with a small uuid index, so that links can find their
// targets: entries are added by the test and dropped when the object goes.
class IndexedTree : public RecordingTree
{
public:
    using RecordingTree::RecordingTree;

    // Borrowed pointers, keyed by the uuid a link asks for. The key is the test's own choice and
    // need not be the object's uuid: linkFollowsTargetRemoval creates its targets with a null uuid
    // and files them here.
    QHash<QUuid, StyleObject *> index;

    // An unknown uuid gives a null pointer from QHash::value, and so a reference built from null
    // rather than an error.
    StyleObjectRef find(const QUuid &uuid) const override { return StyleObjectRef(index.value(uuid)); }
    // Entries go before the base class is told, so a lookup made while the removal is being
    // reported no longer finds the object that is leaving.
    void objectAboutToBeRemoved(StyleObject *object) override
    {
        // The hash is searched by value, and the walk goes on after a hit, since one object may be
        // filed under several uuids. QHash::erase returns the next position, so the iterator is
        // advanced by hand only when nothing was erased.
        for (auto it = index.begin(); it != index.end();) {
            if (it.value() == object)
                it = index.erase(it);
            else
                ++it;
        }
        RecordingTree::objectAboutToBeRemoved(object);
    }
};

// The counterpart of tst_Containers::newRect for tests that bring their own tree. The rect is set
// outside an update bracket; placedRect is the variant that sets it inside one.
StyleRect *newRectIn(StyleObjectTree &tree, StyleObject *parent, const QRectF &rect)
{
    auto *shape = static_cast<StyleRect *>(tree.createRect(QUuid(), StyleObjectRef(parent)));
    shape->setRect(rect);
    return shape;
}

// Objects built outside the factory: never attached, so they change silently.
std::unique_ptr<StyleObject> looseObject(StyleObjectTree *tree, int kind)
{
    // Every kind used in a row of setters_data needs a case here: a kind that falls through to the
    // default gives null and fails the check in setters().
    switch (kind) {
    case StyleObjectKind::Link:
        return std::make_unique<StyleObjectLink>(tree);
    case StyleObjectKind::ComponentState:
        return std::make_unique<StyleComponentState>(tree);
    case StyleObjectKind::Component:
        return std::make_unique<StyleComponent>(tree);
    case StyleObjectKind::Artboard:
        return std::make_unique<StyleArtboard>(tree);
    case StyleObjectKind::Group:
        return std::make_unique<StyleGroup>(tree);
    case StyleObjectKind::Compound:
        return std::make_unique<StyleCompound>(tree);
    case StyleObjectKind::Grid:
        return std::make_unique<StyleGrid>(tree);
    case StyleObjectKind::Mask:
        return std::make_unique<StyleMask>(tree);
    default:
        return nullptr;
    }
}

// A group on a new artboard of tree, for the tests of its children's bounds.
StyleShapeContainer *groupOnBoard(StyleObjectTree &tree)
{
    tree.reset();
    StyleObject *board = tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Artboard, tree.artboards()));
    return StyleShapeContainer::cast(
        tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Group, StyleObjectRef(board))));
}

// A change inside the shape's update bracket: reported once, at its end.
void changeShape(StyleShape *shape, const std::function<void()> &what)
{
    // The callback runs at once, between the two calls, so it may capture the caller's locals by
    // reference.
    shape->beginUpdate();
    what();
    shape->endUpdate();
}

// A rect child of parent with its local rect and position set in one change.
StyleRect *placedRect(StyleObjectTree &tree, StyleObject *parent, const QRectF &local, const QPointF &position)
{
    auto *rect =
        StyleRect::cast(tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(parent))));
    // Setting both inside one bracket means the parent never hears of a rect with its new size
    // still at its old position.
    changeShape(rect, [&] {
        rect->setRect(local);
        rect->setPosition(position);
    });
    return rect;
}

// One step of a free child's life in a laid-out group: a move through its
// position setter, or its removal.
struct BoundsStep
{
    // An index into the test's list as it stands at this step. Removals shorten that list, so
    // after child 1 of three is removed, index 1 means the former child 2.
    int child = 0;
    QPointF to;
    // When set, the target position above is ignored.
    bool remove = false;
};

} // namespace

// Lets Qt Test carry these types in data columns. The macro specialises a template of Qt's, so it
// has to stand at global scope, outside the unnamed namespace, and before the first use in
// addColumn or QFETCH.
Q_DECLARE_METATYPE(SetterCase)
Q_DECLARE_METATYPE(BoundsStep)

class tst_Containers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every data row, not just around every test function,
    // so rows cannot influence each other through the tree.
    void init();
    void cleanup();

    // Qt Test finds the table for a test by name: the slot with the _data suffix runs first and
    // fills the rows for the slot of the same name without it.
    void setters_data();
    void setters();
    void casts();
    void workspaceArtboardIgnoresFrame();
    void frameOffInsideBracket();
    void contentAware();
    void paddingsKeepContentSize_data();
    void paddingsKeepContentSize();
    void framedResizeWithoutLayout();
    void movingOnlyChild_data();
    void movingOnlyChild();
    void gridCells_data();
    void gridCells();
    void gridResizeReportsGridSize();
    void maskChildren();
    void listOperations();
    void childrenBoundsFollowEveryChange_data();
    void childrenBoundsFollowEveryChange();
    void freeChildMovesKeepBounds_data();
    void freeChildMovesKeepBounds();
    void foreseenMoveKeepsBounds_data();
    void foreseenMoveKeepsBounds();
    void wholeContentTellsWhetherChildrenFit_data();
    void wholeContentTellsWhetherChildrenFit();
    void detachRemovesChildrenFirst();
    void copyAndEquality();
    void linksInDifferentTreesDiffer();
    void linkFollowsTargetRemoval();

private:
    StyleObject *create(int kind, StyleObject *parent = nullptr);
    StyleRect *newRect(StyleObject *parent, const QRectF &rect);

    // The tree made in init() holds this member's address. Tests that need other lookups or a meta
    // tree build their own local one and leave m_tree alone.
    RecordingListener m_listener;
    RecordingTree *m_tree = nullptr;
};

void tst_Containers::init()
{
    // Replacing the listener also discards the aliases and the probe of the row before, which
    // refer to objects and locals that are gone.
    m_listener = RecordingListener();
    m_tree = new RecordingTree(&m_listener);
    // The root is asked for before the record is cleared, so whatever that first call reports
    // cannot turn up in a test's expected lines.
    m_tree->root();
    m_listener.clear();
}

void tst_Containers::cleanup()
{
    // Deleting the tree here, and not in the next init(), lets each row end with its objects
    // released while the listener they report to still exists.
    delete m_tree;
    m_tree = nullptr;
}

StyleObject *tst_Containers::create(int kind, StyleObject *parent)
{
    // Without a parent, a component state gets a freshly made component, and every other kind goes
    // straight under the tree's artboards node. The call recurses at most once, since the inner
    // one passes a parent.
    if (!parent) {
        if (kind == StyleObjectKind::ComponentState)
            parent = create(StyleObjectKind::Component, m_tree->object(m_tree->components()));
        else
            parent = m_tree->object(m_tree->artboards());
    }
    return m_tree->object(m_tree->create(QUuid(), QUuid(), kind, StyleObjectRef(parent), -1));
}

// A null parent is not replaced here as it is in create(); the callers name the container. Setting
// the rect reports, so tests clear the record after building their children.
StyleRect *tst_Containers::newRect(StyleObject *parent, const QRectF &rect)
{
    auto *shape = static_cast<StyleRect *>(m_tree->createRect(QUuid(), StyleObjectRef(parent)));
    shape->setRect(rect);
    return shape;
}

void tst_Containers::setters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<SetterCase>("setter");
    // The property bits expected in both hooks. The value 0 is legitimate: setters whose field has
    // no bit of its own still report a pair.
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Lines expected after the setter's own pair, for setters that cause a second change on the
    // same object. Empty for a setter that stands alone.
    QTest::addColumn<QStringList>("followUp");

    auto add = [](const char *name, int kind, quint64 mask, const QString &before, const QString &after,
                  std::function<void(StyleObject *)> apply, std::function<QString(StyleObject *)> read,
                  const QStringList &followUp = QStringList()) {
        // The values are streamed in the order in which the columns were added above; Qt Test
        // checks each one's type against its column.
        QTest::newRow(name) << kind << SetterCase{apply, read} << mask << before << after << followUp;
    };
    // These small casts are captured by value in the rows below. The rows run in setters(), long
    // after this function has returned, so a capture by reference would point at dead locals.
    auto frame = [](StyleObject *o) { return IStyleFrame::cast(o); };
    auto appearance = [](StyleObject *o) { return IStyleShapeAppearance::cast(o); };
    auto rounded = [](StyleObject *o) { return IStyleRoundedShape::cast(o); };

    const struct
    {
        const char *prefix;
        int kind;
    } framed[] = {{"group", StyleObjectKind::Group}, {"state", StyleObjectKind::ComponentState}};
    // A group is a shape and a component state is not, yet both offer the frame interface, so one
    // loop covers the same setters on both.
    for (const auto &f : framed) {
        const QByteArray p(f.prefix);
        add(p + " clipping", f.kind, 0x4000000, "0", "1", [=](StyleObject *o) { frame(o)->setClipping(true); },
            [=](StyleObject *o) { return QString::number(frame(o)->isClipping()); });
        // A group's own auto layout takes the frame flag and fixes the frame
        // size at the content size; a state stores the flag alone.
        const QStringList frameSizeFixed = f.kind == StyleObjectKind::Group
            ? QStringList({"objectAboutToChange(obj,0x10000000) [1]", "objectChanged(obj,0x10000000) [1]"})
            : QStringList();
        // The follow-up lines read [1] although they concern the frame size: the probe of this row
        // reads the frame flag, which is already on by then.
        add(p + " frame", f.kind, 0x8000000, "0", "1", [=](StyleObject *o) { frame(o)->setFrame(true); },
            [=](StyleObject *o) { return QString::number(frame(o)->isFrame()); }, frameSizeFixed);
        // The object is not a frame here. The size is stored and reported all the same, so a
        // caller may set it before or after the flag.
        add(p + " frame size", f.kind, 0x10000000, "-1x-1", "30x40",
            [=](StyleObject *o) { frame(o)->setSize(QSizeF(30, 40)); },
            [=](StyleObject *o) { return sizeText(frame(o)->size()); });
        add(p + " paddings", f.kind, 0x20000000, "0,0,0,0", "1,2,3,4",
            [=](StyleObject *o) { frame(o)->setPaddings(StyleShapePaddings(1, 2, 3, 4)); },
            [=](StyleObject *o) { return paddingsText(frame(o)->paddings()); });
        // In a plain tree every container counts as content-aware.
        add(p + " content aware", f.kind, 0x100000000, "1", "1",
            [=](StyleObject *o) { frame(o)->setContentAware(true); },
            [=](StyleObject *o) { return QString::number(frame(o)->isContentAware()); });
    }
    // An artboard starts out as a frame, so this row goes the other way, from "1" to "0", with the
    // same property bit as the group's and the state's flag.
    add("artboard frame off", StyleObjectKind::Artboard, 0x8000000, "1", "0",
        [=](StyleObject *o) { frame(o)->setFrame(false); },
        [=](StyleObject *o) { return QString::number(frame(o)->isFrame()); });
    // The mask count has no property bit, hence the 0x0. The mask has no children in this row, so
    // a count of 2 is stored as given and not cut to what exists.
    add("mask count", StyleObjectKind::Mask, 0x0, "0", "2",
        [](StyleObject *o) { StyleMask::cast(o)->setMaskCount(2); },
        [](StyleObject *o) { return QString::number(StyleMask::cast(o)->maskCount()); });
    add("component published", StyleObjectKind::Component, 0x400000000, "1", "0",
        [](StyleObject *o) { StyleComponent::cast(o)->setPublished(false); },
        [](StyleObject *o) { return QString::number(StyleComponent::cast(o)->isPublished()); });
    add("state composition", StyleObjectKind::ComponentState, 0x4, "0", "5",
        [=](StyleObject *o) { appearance(o)->setComposition(IStyleShapeAppearance::Overlay); },
        [=](StyleObject *o) { return QString::number(appearance(o)->composition()); });
    add("state opacity", StyleObjectKind::ComponentState, 0x8, "1", "0.5",
        [=](StyleObject *o) { appearance(o)->setOpacity(0.5); },
        [=](StyleObject *o) { return num(appearance(o)->opacity()); });
    // Setting a colour on a default fill also changes its type, from 0 to 1. The row watches the
    // type, so the blue itself is not checked.
    add("state fill", StyleObjectKind::ComponentState, 0x400000, "0", "1",
        [=](StyleObject *o) {
            StyleShapeFill fill;
            fill.setColor(Qt::blue);
            appearance(o)->setFill(fill);
        },
        [=](StyleObject *o) { return QString::number(appearance(o)->fill().fillType()); });
    add("state stroke", StyleObjectKind::ComponentState, 0x800000, "1", "2.5",
        [=](StyleObject *o) {
            StyleShapeStroke stroke;
            stroke.setWidth(2.5);
            appearance(o)->setStroke(stroke);
        },
        [=](StyleObject *o) { return num(appearance(o)->stroke().width()); });
    // The first radius is the top left one. The other three stay 0, so a reading of 6 also shows
    // that the corners were not mixed up.
    add("state corners", StyleObjectKind::ComponentState, 0x40000000, "0", "6",
        [=](StyleObject *o) { rounded(o)->setCorners(StyleShapeCorners(6, 0, 0, 0)); },
        [=](StyleObject *o) { return num(rounded(o)->corners().radiusTopLeft()); });
    // QMarginsF takes left, top, right, bottom, so the 3 in third place is the right border.
    add("state borders", StyleObjectKind::ComponentState, 0x80000000, "0", "3",
        [=](StyleObject *o) { rounded(o)->setBorders(QMarginsF(0, 0, 3, 0)); },
        [=](StyleObject *o) { return num(rounded(o)->borders().right()); });
}

// Every setter reports one before/after pair with its mask on the object
// itself, the new value stored between the two hooks; the same value again,
// or any value on a detached object, reports nothing.
void tst_Containers::setters()
{
    QFETCH(int, kind);
    QFETCH(SetterCase, setter);
    QFETCH(quint64, mask);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, followUp);

    StyleObject *object = create(kind);
    QVERIFY(object);
    // The alias has to be known before the setter runs, since the expected lines name the object
    // "obj".
    m_listener.alias(object, QStringLiteral("obj"));
    m_listener.clear();
    // The probe reads the live object at each hook. For the opacity row that gives
    // "objectAboutToChange(obj,0x8) [1]" and then "objectChanged(obj,0x8) [0.5]", which proves
    // that the value is stored between the two calls.
    m_listener.probe = [&](StyleObject *o) { return setter.read(o); };
    // Checks the default first, so a wrong starting value is not mistaken for a broken setter. In
    // the content aware rows both texts are "1": there the recorded pair alone shows that the
    // stored flag changed.
    QCOMPARE(setter.read(object), before);

    setter.apply(object);
    const QString m = RecordingListener::mask(mask);
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToChange(obj,%1) [%2]").arg(m, before),
                                              QStringLiteral("objectChanged(obj,%1) [%2]").arg(m, after)})
                                    + followUp);
    QCOMPARE(setter.read(object), after);

    // The same value again must stay silent. For the content aware rows this means the comparison
    // is with the stored flag, not with what the getter answers.
    setter.apply(object);
    QCOMPARE(m_listener.take(), QStringList());

    // Built on the same tree but never placed in it, so it could reach the same listener; the
    // empty record below shows that it does not. The value must still be stored.
    std::unique_ptr<StyleObject> loose = looseObject(m_tree, kind);
    QVERIFY(loose && loose->isDetached());
    setter.apply(loose.get());
    QCOMPARE(setter.read(loose.get()), after);
    QCOMPARE(m_listener.take(), QStringList());
}

// Pins down which casts succeed for which kinds. The rest of these tests, and code that dispatches
// on a cast returning null, depend on this table.
void tst_Containers::casts()
{
    StyleObject *group = create(StyleObjectKind::Group);
    StyleObject *link = create(StyleObjectKind::Link);
    StyleObject *rect = newRect(group, QRectF(0, 0, 10, 10));
    StyleObject *state = create(StyleObjectKind::ComponentState);

    // A link counts as a shape container although it is not a group, so code that casts to the
    // container must be ready for either.
    QCOMPARE(StyleShapeContainer::cast(group), group);
    QCOMPARE(StyleShapeContainer::cast(link), link);
    QVERIFY(!StyleShapeContainer::cast(rect));
    // A component state holds children and has a frame, but it is no shape and so no shape
    // container. Its properties are reached through the interfaces, as the rows of setters_data
    // do.
    QVERIFY(!StyleShapeContainer::cast(state));
    QVERIFY(StyleGroup::cast(group) && !StyleGroup::cast(link));
    QVERIFY(StyleObjectLink::cast(link) && !StyleObjectLink::cast(group));
    QVERIFY(IStyleFrame::cast(link) && IStyleClient::cast(link) && IStyleObjectContainer::cast(link));
    // A link is a rounded shape but does not offer the interface.
    QVERIFY(!IStyleRoundedShape::cast(link));
    QVERIFY(IStyleRoundedShape::cast(group));
    QVERIFY(IStyleFrame::cast(state) && IStyleShapeAppearance::cast(state));
    QVERIFY(!StyleShape::cast(state));
}

void tst_Containers::workspaceArtboardIgnoresFrame()
{
    auto *artboard = static_cast<StyleArtboard *>(m_tree->createArtboard(QUuid()));
    QVERIFY(artboard->isFrame());
    // Switching the workspace flag may report, so the record is cleared only afterwards; the empty
    // record expected below then covers the two setFrame calls alone.
    artboard->setWorkspace(true);
    m_listener.clear();

    // The getter answers no for a workspace whatever is stored. Both directions are then tried,
    // because a setter that compared with this answer could let one of them through.
    QVERIFY(!artboard->isFrame());
    artboard->setFrame(true);
    artboard->setFrame(false);
    QVERIFY(!artboard->isFrame());
    QCOMPARE(m_listener.take(), QStringList());
    QVERIFY(isWorkspaceArtboard(artboard));
    // With no frame in effect there is no layout for the artboard either, even though its stored
    // flag is still on.
    QVERIFY(!StyleLayoutSupport::layoutOf(artboard, true));

    // The stored flag was never touched.
    artboard->setWorkspace(false);
    // If setFrame(false) had been stored above, the artboard would now come back without its
    // frame.
    QVERIFY(artboard->isFrame());
    QVERIFY(!isWorkspaceArtboard(artboard));
}

// Turning a frame off is two changes, and a listener sees two pairs even inside one bracket: first
// the flag, with the size still 100x50, then the size going back to the unset -1x-1. A listener
// that needs the old size can read it during the first pair.
void tst_Containers::frameOffInsideBracket()
{
    auto *group = static_cast<StyleGroup *>(create(StyleObjectKind::Group));
    m_listener.alias(group, QStringLiteral("group"));
    group->setFrame(true);
    group->setSize(QSizeF(100, 50));
    m_listener.clear();
    // Shows the flag and the size together, so each expected line tells the state of both at that
    // moment.
    m_listener.probe = [group](StyleObject *) {
        return QString::number(group->isFrame()) + QLatin1Char(' ') + sizeText(group->size());
    };

    group->beginUpdate();
    group->setFrame(false);
    group->endUpdate();
    QCOMPARE(m_listener.take(), QStringList({
                                    "objectAboutToChange(group,0x8000000) [1 100x50]",
                                    "objectChanged(group,0x8000000) [0 100x50]",
                                    "objectAboutToChange(group,0x10000000) [0 100x50]",
                                    "objectChanged(group,0x10000000) [0 -1x-1]",
                                }));
}

void tst_Containers::contentAware()
{
    auto *group = static_cast<StyleGroup *>(create(StyleObjectKind::Group));
    QVERIFY(group->isContentAware());
    auto *state = static_cast<StyleComponentState *>(create(StyleObjectKind::ComponentState));
    QVERIFY(state->isContentAware());

    // Only a meta tree asks for the flag.
    MetaAnsweringTree meta;
    // Created through the tree, while the state below is built directly on it; both take the
    // tree's answer to isMeta into account.
    auto *metaGroup = static_cast<StyleGroup *>(meta.createGroup(QUuid(), meta.artboards()));
    QVERIFY(!metaGroup->isContentAware());
    metaGroup->setContentAware(true);
    QVERIFY(metaGroup->isContentAware());
    // Declared after the tree, so it is destroyed before the tree it points to.
    StyleComponentState metaState(&meta);
    QVERIFY(!metaState.isContentAware());
}

void tst_Containers::paddingsKeepContentSize_data()
{
    // The two rows must give the same rectangles. In the first the content's size is the stored
    // frame size, in the second it is measured from the child.
    QTest::addColumn<bool>("framed");
    QTest::newRow("framed") << true;
    QTest::newRow("wrapping its child") << false;
}

// New paddings keep the content's size: the container grows around it and
// the children move inside the paddings.
void tst_Containers::paddingsKeepContentSize()
{
    QFETCH(bool, framed);

    auto *group = static_cast<StyleGroup *>(create(StyleObjectKind::Group));
    m_listener.alias(group, QStringLiteral("group"));
    StyleRect *child = newRect(group, QRectF(0, 0, 100, 50));
    if (framed) {
        group->setFrame(true);
        group->setSize(QSizeF(100, 50));
    }
    QCOMPARE(group->rect(), QRectF(0, 0, 100, 50));
    m_listener.clear();

    // The content stays 100x50, so the outer rect becomes 100 + 10 + 10 by 50 + 10 + 10, which is
    // 120x70. One pair is reported, for the paddings alone.
    group->setPaddings(StyleShapePaddings(10, 10, 10, 10));
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(group,0x20000000)",
                                              "objectChanged(group,0x20000000)"}));
    QCOMPARE(group->rect(), QRectF(0, 0, 120, 70));
    // Maps the child's own origin into the group's coordinates, so the check holds whether the
    // offset comes from the child's position or from the group's transform.
    QCOMPARE(objectTransformTo(child, group).map(QPointF(0, 0)), QPointF(10, 10));

    // New paddings replace the old ones and do not add to them: 100 + 0 + 0 by 50 + 5 + 0 gives
    // 100x55.
    group->setPaddings(StyleShapePaddings(0, 5, 0, 0));
    QCOMPARE(group->rect(), QRectF(0, 0, 100, 55));
}

void tst_Containers::framedResizeWithoutLayout()
{
    auto *group = static_cast<StyleGroup *>(create(StyleObjectKind::Group));
    m_listener.alias(group, QStringLiteral("group"));
    group->setFrame(true);
    // The frame size is the content without paddings. With 10 left and right and 5 above and
    // below, 40x20 becomes an outer rect of 60x30.
    group->setSize(QSizeF(40, 20));
    group->setPaddings(StyleShapePaddings(10, 5, 10, 5));
    QCOMPARE(group->rect(), QRectF(0, 0, 60, 30));
    m_listener.clear();
    m_listener.probe = [group](StyleObject *) { return sizeText(group->size()); };

    // A resize names the outer rect, so the paddings are taken off before storing: 200 - 20 = 180
    // and 100 - 10 = 90. The report carries the frame size's bit and nothing about a layout.
    group->setRect(QRectF(0, 0, 200, 100));
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(group,0x10000000) [40x20]",
                                              "objectChanged(group,0x10000000) [180x90]"}));
    QCOMPARE(group->rect(), QRectF(0, 0, 200, 100));

    // Paddings beyond the size leave an empty content, never a negative one.
    group->setRect(QRectF(0, 0, 8, 4));
    // 8 - 20 and 4 - 10 are both negative and are cut to 0. A stored -1 would be dangerous to tell
    // from an unset size.
    QCOMPARE(group->size(), QSizeF(0, 0));
}

void tst_Containers::movingOnlyChild_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QPointF>("childAt");
    QTest::addColumn<QPointF>("groupAt");

    // A framed group keeps its place and size: the child moves inside it.
    QTest::newRow("framed group") << true << QPointF(30, 40) << QPointF(100, 100);
    // A hugging group wraps its only child: it moves there, the child stays
    // at the group's origin.
    QTest::newRow("hugging group") << false << QPointF(0, 0) << QPointF(130, 140);
}

void tst_Containers::movingOnlyChild()
{
    QFETCH(bool, framed);
    QFETCH(QPointF, childAt);
    QFETCH(QPointF, groupAt);

    // The group needs a parent shape that leaves it free to move; the board is far larger than the
    // 20x20 child and the positions used.
    StyleObject *board = create(StyleObjectKind::Artboard);
    StyleShape::cast(board)->setRect(QRectF(0, 0, 500, 500));
    auto *group = static_cast<StyleGroup *>(create(StyleObjectKind::Group, board));
    StyleRect *child = newRect(group, QRectF(0, 0, 20, 20));
    // Built as a loader builds it, inside the objects' update brackets.
    group->beginUpdate();
    // The child's bracket closes inside the group's, so by the time the group reports, the child
    // already stands at (10, 10) and the group's own position and frame are set with it.
    child->beginUpdate();
    child->setPosition(QPointF(10, 10));
    child->endUpdate();
    group->setPosition(QPointF(100, 100));
    group->setFrame(framed);
    if (framed)
        group->setSize(QSizeF(100, 100));
    group->endUpdate();
    // Taken after the build and before the move, for the comparison of sizes below. In both rows
    // moving the child must not resize the group.
    const QRectF groupRect = group->rect();
    m_listener.alias(child, QStringLiteral("child"));
    m_listener.alias(group, QStringLiteral("group"));
    m_listener.clear();

    // Outside a bracket, the setter goes through the group's layout. In the hugging row the
    // child's offset is passed on to the group: (100, 100) plus (30, 40) gives (130, 140), and the
    // child ends at (0, 0).
    child->setPosition(QPointF(30, 40));
    // Keeps the position reports of either object. The closing parenthesis in the filter matters:
    // without it, masks such as 0x80000 would match too.
    const QStringList moves = m_listener.take().filter(QStringLiteral(",0x80)"));
    QCOMPARE(child->position(), childAt);
    QCOMPARE(group->position(), groupAt);
    QCOMPARE(group->rect().size(), groupRect.size());
    if (framed) {
        // The layout sets the position once, inside the child's bracket.
        QCOMPARE(moves, QStringList({"objectAboutToChange(child,0x80)", "objectChanged(child,0x80)"}));
        QCOMPARE(group->size(), QSizeF(100, 100));
        // The new place is the child's reference from now on.
        group->setRect(QRectF(0, 0, 100, 100), 4);
        // Giving the group its own rect again makes it place its children once more. A reference
        // still at (10, 10) would send the child back there.
        QCOMPARE(child->position(), childAt);
    } else {
        // Only the group's report is required here; how many position reports the child makes on
        // the way is left open.
        QVERIFY(moves.contains(QStringLiteral("objectChanged(group,0x80)")));
    }
}

void tst_Containers::gridCells_data()
{
    QTest::addColumn<QSizeF>("cell");
    QTest::addColumn<double>("gapX");
    QTest::addColumn<double>("gapY");
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    // Columns are 200 / (50 + 10) = 3.33, rounded up to 4; rows are 100 / (50 + 0) = 2 exactly. A
    // partly visible cell counts as a whole one.
    QTest::newRow("ceiling of area over cell and gap") << QSizeF(50, 50) << 10.0 << 0.0 << QSizeF(200, 100) << 4 << 2;
    // An invalid size stands for a grid without a child, because the test then adds none.
    QTest::newRow("no children") << QSizeF() << 10.0 << 0.0 << QSizeF(200, 100) << 0 << 0;
    // Cell plus gap is 0 in both directions, 0 + 0 and 20 - 20, so there is no step to divide by.
    // The expected answer is no cells at all, not an endless or infinite count.
    QTest::newRow("cell that does not advance") << QSizeF(0, 20) << 0.0 << -20.0 << QSizeF(200, 100) << 0 << 0;
    QTest::newRow("no grid area yet") << QSizeF(50, 50) << 0.0 << 0.0 << QSizeF(-1, -1) << 0 << 0;
    QTest::newRow("tiny cell, huge area") << QSizeF(0.001, 0.001) << 0.0 << 0.0 << QSizeF(1e9, 1e9)
                                          << StyleGrid::MaximumCellCount << StyleGrid::MaximumCellCount;
}

void tst_Containers::gridCells()
{
    QFETCH(QSizeF, cell);
    QFETCH(double, gapX);
    QFETCH(double, gapY);
    QFETCH(QSizeF, area);
    QFETCH(int, columns);
    QFETCH(int, rows);

    auto *grid = static_cast<StyleGrid *>(create(StyleObjectKind::Grid));
    // QSizeF::isValid accepts a zero side, so the row with the 0x20 cell does get its child.
    if (cell.isValid())
        newRect(grid, QRectF(QPointF(0, 0), cell));
    grid->setGridSize(area);
    grid->setGridPaddingX(gapX);
    grid->setGridPaddingY(gapY);

    // The rect is the grid's area, not the extent of the child, and an area that was never set
    // comes back as it is, with sides of -1.
    QCOMPARE(grid->rect(), QRectF(QPointF(0, 0), area));
    QCOMPARE(grid->columns(), columns);
    QCOMPARE(grid->rows(), rows);
    if (cell.isValid())
        QCOMPARE(grid->cellRect(), QRectF(QPointF(0, 0), cell));
}

void tst_Containers::gridResizeReportsGridSize()
{
    auto *grid = static_cast<StyleGrid *>(create(StyleObjectKind::Grid));
    m_listener.alias(grid, QStringLiteral("grid"));
    newRect(grid, QRectF(0, 0, 50, 50));
    grid->setGridSize(QSizeF(100, 100));
    m_listener.clear();
    // The probe reads the grid's size for whichever object reports, so the lines of the Rect show
    // it too. They read 100x100, which proves that they come before the grid stores its new size.
    m_listener.probe = [grid](StyleObject *) { return sizeText(grid->gridSize()); };

    grid->setRect(QRectF(0, 0, 300, 150));
    // The grid's layout first derives the cell's missing canonical values.
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(Rect,0x80000) [100x100]",
                                              "objectChanged(Rect,0x80000) [100x100]",
                                              "objectAboutToChange(grid,0x0) [100x100]",
                                              "objectChanged(grid,0x0) [300x150]"}));
    // With no gaps set, 300 / 50 gives 6 columns and 150 / 50 gives 3 rows: the cell keeps its
    // size and a resize changes the number of cells.
    QCOMPARE(grid->columns(), 6);
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->adjustedSize(QSizeF(40, 30)), QSizeF(40, 30));
    grid->setPaddings(StyleShapePaddings(30, 0, 30, 0));
    // The width asked for, 40, is less than the paddings' 30 + 30, so it is raised to 60. Nothing
    // is set above or below, so the height of 30 stands.
    QCOMPARE(grid->adjustedSize(QSizeF(40, 30)), QSizeF(60, 30));
}

void tst_Containers::maskChildren()
{
    // The first children in the list, as many as the count says, are the mask shapes and the rest
    // is content. The order in which the children are created below is therefore part of the test.
    auto *mask = static_cast<StyleMask *>(create(StyleObjectKind::Mask));
    StyleRect *shape = newRect(mask, QRectF(0, 0, 30, 20));
    // Placed as a loader does: the mask's layout does not move it.
    shape->beginUpdate();
    shape->setPosition(QPointF(5, 5));
    shape->endUpdate();
    StyleRect *first = newRect(mask, QRectF(0, 0, 200, 200));
    StyleRect *second = newRect(mask, QRectF(0, 0, 300, 10));
    mask->setMaskCount(1);

    QCOMPARE(mask->maskChildren(), QList<StyleObject *>({shape}));
    QCOMPARE(mask->contentChildren(), QList<StyleObject *>({first, second}));
    QVERIFY(mask->isMaskChild(shape));
    QVERIFY(!mask->isMaskChild(first));
    // The mask shapes alone give the area.
    QCOMPARE(mask->rect(), QRectF(5, 5, 30, 20));

    // A count beyond the children takes them all, never more.
    mask->setMaskCount(7);
    // A count of 7 for three children: the list stops at what exists, and nothing is left over as
    // content.
    QCOMPARE(mask->maskChildren().size(), 3);
    QVERIFY(mask->contentChildren().isEmpty());
    // Now all three shapes give the area: the union of 30x20 at (5, 5), 200x200 and 300x10 at the
    // origin is 300x200 at the origin.
    QCOMPARE(mask->rect(), QRectF(0, 0, 300, 200));
}

void tst_Containers::listOperations()
{
    auto *group = static_cast<StyleGroup *>(create(StyleObjectKind::Group));
    StyleRect *a = newRect(group, QRectF(0, 0, 10, 10));
    StyleRect *b = newRect(group, QRectF(0, 0, 10, 10));
    StyleRect *c = newRect(group, QRectF(0, 0, 10, 10));
    IStyleObjectContainer *list = IStyleObjectContainer::cast(group);

    QCOMPARE(list->count(), 3);
    // The index equal to the count is already outside. Such indexes answer with a null reference,
    // so callers may probe without checking the range first.
    QVERIFY(list->childAt(3).isNull());
    QVERIFY(list->childAt(-1).isNull());
    // The target index is counted after the child has been taken out: from a, b, c, moving index 0
    // to 2 gives b, c, a. The return value is the new index.
    QCOMPARE(list->move(0, 2), 2);
    QCOMPARE(group->children(), QList<StyleObject *>({b, c, a}));
    // A move beyond the end is refused with -1, unlike insert below, which accepts 99 and puts the
    // child at the end.
    QCOMPARE(list->move(0, 9), -1);

    // Moving within the parent goes through the same list.
    QVERIFY(a->setParent(group, 0));
    QCOMPARE(group->children(), QList<StyleObject *>({a, b, c}));

    // List changes leave the container's geometry to the re-parenting code.
    QVERIFY(!group->rect().isEmpty());
    // The rect was asked for just before, so the group's measured values were current at this
    // point; the check that follows could not tell anything otherwise. The removed child stays
    // alive and is inserted again below.
    QVERIFY(list->remove(c));
    QVERIFY(!group->isPaintInfoOutdated());
    QVERIFY(!list->remove(c));
    QCOMPARE(list->insert(99, c), 2);
    QCOMPARE(list->indexOf(c), 2);
}

void tst_Containers::childrenBoundsFollowEveryChange_data()
{
    QTest::addColumn<bool>("meta");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("seed");
    // The upper limit of children in a row. Half of them exist before the first step; after that
    // the test adds children until the limit and then removes one instead.
    QTest::addColumn<int>("most");
    // Returns a pointer because QTestData cannot be copied and a lambda's deduced return type
    // would drop the reference. The callers dereference it to stream the columns.
    const auto row = [](const char *name, quint32 seed) {
        return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(seed)));
    };
    for (quint32 seed : {1u, 2u, 3u}) {
        *row("plain group", seed) << false << int(StyleObjectKind::Group) << seed << 12;
        *row("meta group", seed) << true << int(StyleObjectKind::Group) << seed << 12;
        *row("meta artboard", seed) << true << int(StyleObjectKind::Artboard) << seed << 12;
    }
    // Enough children that the parts' table grows several times and its
    // removals close long probe runs.
    *row("meta group, many children", 4) << true << int(StyleObjectKind::Group) << 4u << 80;
}

// The container keeps its children's bounds child by child; after any mix of
// moves, resizes, hidden docked children, rotations, additions, removals and
// reorders (ties at +0 and -0 included), canonical sizes reset, and the whole
// content shifted, they must equal, bit for bit, the bounds walked afresh over
// the list.
void tst_Containers::childrenBoundsFollowEveryChange()
{
    QFETCH(bool, meta);
    QFETCH(int, kind);
    QFETCH(quint32, seed);
    QFETCH(int, most);
    // Both kinds of tree run the same steps. Held by unique_ptr, the tree goes away even when a
    // failing QCOMPARE returns from the middle of the test.
    std::unique_ptr<StyleObjectTree> tree(meta ? new StyleObjectTreeMeta : new StyleObjectTree);
    tree->reset();
    quint32 next = 1;
    // For the meta tree, a counter in the first field gives each object its own uuid; a plain tree
    // gets null ones.
    const auto uuid = [&] { return meta ? QUuid(next++, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7) : QUuid(); };
    StyleObject *board = tree->object(tree->create(uuid(), QUuid(), StyleObjectKind::Artboard, tree->artboards()));
    auto *container = StyleShapeContainer::cast(
        kind == StyleObjectKind::Artboard ? board
                                          : tree->object(tree->create(uuid(), QUuid(), kind, StyleObjectRef(board))));
    QVERIFY(container);

    // The generator's output for a given seed is fixed by the C++ standard, so a failing row can
    // be run again with the same numbers.
    std::mt19937 random(seed);
    // Few values on purpose: they repeat often, so many children share an edge. 0.0 and -0.0
    // compare equal but have different bits, which makes the choice between tied edges visible.
    const double values[] = {0.0, -0.0, 5.0, -5.0, 12.5, 40.0};
    const auto value = [&] { return values[random() % 6]; };
    // The order the container is expected to have, kept in step by hand. After a re-parenting it
    // is read back from the container instead.
    QList<StyleObject *> children;
    const auto addChild = [&] {
        // One more than the size, so that appending is as likely as any other place.
        const int at = children.isEmpty() ? 0 : int(random() % (children.size() + 1));
        StyleObject *child =
            tree->object(tree->create(uuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(container), at));
        StyleRect::cast(child)->setRect(QRectF(0, 0, value(), value()));
        children.insert(at, child);
    };
    for (int i = 0; i < most / 2; ++i)
        addChild();

    // QCOMPARE on a QRectF compares loosely and takes -0 for 0. The hex text of the four doubles
    // differs when any single bit does.
    const auto bits = [](const QRectF &r) {
        const double v[4] = {r.x(), r.y(), r.width(), r.height()};
        QByteArray out(reinterpret_cast<const char *>(v), sizeof v);
        return out.toHex();
    };
    for (int step = 0; step < 300; ++step) {
        const int op = int(random() % 10);
        // Null when the container has run empty, so each case below checks it before use. An empty
        // container is a state worth reaching too.
        StyleShape *child = children.isEmpty() ? nullptr : StyleShape::cast(children.at(random() % children.size()));
        // Cases 0 to 6 change the child itself and are bracketed, so the container hears of each
        // once. The others add, remove, reset or re-parent; a removed child must not be touched
        // again, so no bracket may be left open on it.
        if (child && op <= 6)
            child->beginUpdate();
        switch (op) {
        case 0:
        case 1:
            if (child)
                child->setPosition(QPointF(value(), value()));
            break;
        case 2:
            // A rect may start at -0: with a position of -0 its edge is -0.
            if (child)
                StyleRect::cast(child)->setRect(QRectF(value(), value(), value(), value()));
            break;
        case 3:
            if (child)
                child->setVisible(!child->isVisible());
            break;
        case 4:
            // The first argument is the alignment, here one of three values, so children turn
            // docked and free again. Together with the visibility case this produces children that
            // are docked and hidden.
            if (child)
                child->setConstraint(StyleShapeConstraint(int(random() % 3), false, false, false, false, false,
                                                          false, 0, 0));
            break;
        case 5:
            // A turned rect has other bounds than its own rect, so the container cannot get by
            // with adding the position to the child's size.
            if (child)
                child->setRotation(random() % 2 ? 0.0 : 30.0);
            break;
        case 6:
            if (child) {
                StyleShapeStroke stroke;
                stroke.setWidth(double(random() % 3));
                StyleRect::cast(child)->setStroke(stroke);
            }
            break;
        case 7:
            // Below the limit this adds; at the limit it removes the picked child, so the number
            // of children never passes the row's maximum.
            if (children.size() < most)
                addChild();
            else if (child) {
                children.removeOne(child);
                tree->remove(StyleObjectRef(child));
            }
            break;
        case 8:
            // What a layout does to every child it places: no move, but the
            // child's next change must still reach the bounds.
            if (child)
                child->resetCanonicalSize();
            break;
        default:
            if (child && random() % 2) {
                children.removeOne(child);
                tree->remove(StyleObjectRef(child));
            } else if (child) {
                // The same parent with a new index, which is a reorder. The container decides
                // where the child ends up, so the expected list is taken from it afterwards.
                child->setParent(container, int(random() % (children.size() + 1)));
                children = container->children();
            }
            break;
        }
        // The same condition as at the opening, so the brackets always balance; the picked child
        // still exists in these cases.
        if (child && op <= 6)
            child->endUpdate();
        // A layout placing the whole content says so first: every child is
        // taken again, those left where they stand included.
        if (step % 20 == 19) {
            // The announcement must come before the moves. It runs at steps 19, 39 and so on up to
            // 299, fifteen times in a row of the table.
            container->allChildrenChanging();
            const QPointF offset(value(), value());
            for (StyleObject *each : std::as_const(children)) {
                // About a quarter of the children are announced but left in place, the case in
                // which bounds taken again from the moved children alone would come out wrong.
                if (random() % 4 == 0)
                    continue;
                StyleShape *shape = StyleShape::cast(each);
                shape->beginUpdate();
                shape->setPosition(shape->position() + offset);
                shape->endUpdate();
            }
        }
        // Checked at every step, before some of the steps skip the bounds, so a wrong order is
        // caught where it arises.
        QCOMPARE(container->children(), children);
        // Changes pile up between some of the checks.
        if (random() % 3 == 0)
            continue;
        // Filled by the call below as its second result, the bounds of what is painted; it has to
        // be read after that call.
        QRectF painted;
        const QRectF expected =
            StyleShapeContainer::frameRects(container->children(), *container, container->stroke(), painted);
        QCOMPARE(bits(container->rect()), bits(expected));
        // The painted bounds are kept apart from the rect and are compared for themselves, since a
        // stroke or a turned child can affect one and not the other.
        QCOMPARE(bits(container->boundingRect()), bits(painted));
    }
}

void tst_Containers::freeChildMovesKeepBounds_data()
{
    QTest::addColumn<QList<QRectF>>("geometries");
    QTest::addColumn<QList<BoundsStep>>("steps");
    QTest::addColumn<QSizeF>("size");
    const auto move = [](int child, double x, double y) { return BoundsStep{child, QPointF(x, y), false}; };
    const auto remove = [](int child) { return BoundsStep{child, QPointF(), true}; };
    // c alone holds the right and bottom edges; in tied, b and c share the right one.
    const QList<QRectF> spread{QRectF(0, 0, 20, 10), QRectF(30, 0, 20, 10), QRectF(60, 20, 20, 10)};
    const QList<QRectF> tied{QRectF(0, 0, 20, 10), QRectF(60, 0, 20, 10), QRectF(60, 20, 20, 10)};

    // The child ends at 35 to 55 by 5 to 15, well within 80x30, so no edge may move.
    QTest::newRow("inside") << spread << QList<BoundsStep>{move(1, 35, 5)} << QSizeF(80, 30);
    QTest::newRow("grows past the right edge") << spread << QList<BoundsStep>{move(1, 100, 0)} << QSizeF(120, 30);
    // The left edge moves to -15 while the right one stays at 80, so the width is 95. Growth to
    // this side changes the origin as well as the size.
    QTest::newRow("grows past the left edge") << spread << QList<BoundsStep>{move(0, -15, 0)} << QSizeF(95, 30);
    // The hard case for bounds kept child by child: with the third child inside, the edges fall
    // back to the others, 50 from the second child and 15 from the moved one at 5 + 10.
    QTest::newRow("the extreme child moves in") << spread << QList<BoundsStep>{move(2, 10, 5)} << QSizeF(50, 15);
    QTest::newRow("a tied child moves in, then the other")
        << tied << QList<BoundsStep>{move(1, 20, 0), move(2, 30, 20)} << QSizeF(50, 30);
    QTest::newRow("the extreme child goes") << spread << QList<BoundsStep>{remove(2)} << QSizeF(50, 10);
    // Both steps name index 1: the first removes b, after which c has taken its place. While c is
    // still there the right edge must stay at 80, and at the end only the 20x10 child is left.
    QTest::newRow("a tied child goes, then the other")
        << tied << QList<BoundsStep>{remove(1), remove(1)} << QSizeF(20, 10);
    QTest::newRow("moved out, back in, then gone")
        << spread << QList<BoundsStep>{move(1, 100, 40), move(1, 30, 0), remove(2)} << QSizeF(50, 10);
}

// Free children of a group placed through its auto layout, as an editor
// moves them: the bounds kept child by child must equal, after every step,
// those walked afresh over the list.
void tst_Containers::freeChildMovesKeepBounds()
{
    QFETCH(QList<QRectF>, geometries);
    QFETCH(QList<BoundsStep>, steps);
    QFETCH(QSizeF, size);
    StyleObjectTreeMeta tree;
    tree.reset();
    quint32 next = 1;
    const auto uuid = [&] { return QUuid(next++, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9); };
    StyleObject *board = tree.createArtboard(uuid());
    auto *group = StyleShapeContainer::cast(tree.createGroup(uuid(), StyleObjectRef(board)));
    QVERIFY(group);
    QList<StyleShape *> children;
    for (const QRectF &geometry : std::as_const(geometries)) {
        auto *rect = StyleRect::cast(tree.createRect(uuid(), StyleObjectRef(group)));
        // The size goes into the local rect and the place into the position, so a later
        // setPosition moves the whole child without an offset in its rect.
        rect->setRect(QRectF(QPointF(), geometry.size()));
        rect->setPosition(geometry.topLeft());
        children.append(rect);
    }
    // Guards the premise: without a layout on the group, the position setters below would take
    // another path and the test would pass for the wrong reason.
    QVERIFY(StyleLayoutSupport::layoutOf(group, false));
    for (const BoundsStep &step : std::as_const(steps)) {
        // takeAt drops the child from the test's list in the same statement, so no later step can
        // reach it by its index.
        if (step.remove)
            tree.remove(StyleObjectRef(children.takeAt(step.child)));
        else
            children.at(step.child)->setPosition(step.to);
        QRectF painted;
        // The group has neither a frame nor paddings nor a stroke of its own here, so the bounds
        // of its children are its rect.
        const QRectF fresh = childrenRect(group->children(), painted);
        QCOMPARE(group->rect(), fresh);
        QCOMPARE(group->boundingRect(), painted);
    }
    // A size worked out by hand in the table. It catches an error that the kept bounds and the
    // fresh walk might share.
    QCOMPARE(group->rect().size(), size);
}

void tst_Containers::foreseenMoveKeepsBounds_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("otherMoves");
    QTest::addColumn<bool>("otherGoes");
    // c, alone on the right and bottom edges, is foreseen at (10, 5).
    QTest::newRow("moved as foreseen") << QPointF(10, 5) << false << false;
    QTest::newRow("moved elsewhere") << QPointF(12, 6) << false << false;
    QTest::newRow("moved as foreseen, another moved too") << QPointF(10, 5) << true << false;
    QTest::newRow("moved as foreseen, another gone") << QPointF(10, 5) << false << true;
}

// Bounds asked with a child standing elsewhere (as a layout asks before a
// move), then the child's own change: after it, the bounds must equal, bit
// for bit, those walked afresh, however the move and the changes around it
// differ from what was asked.
void tst_Containers::foreseenMoveKeepsBounds()
{
    QFETCH(QPointF, to);
    QFETCH(bool, otherMoves);
    QFETCH(bool, otherGoes);
    StyleObjectTree tree;
    StyleShapeContainer *group = groupOnBoard(tree);
    QList<StyleRect *> rects;
    // The same three places as the spread rows of freeChildMovesKeepBounds: bounds of 80x30, with
    // the third child alone on the right and bottom edges.
    for (const QPointF &at : {QPointF(0, 0), QPointF(30, 0), QPointF(60, 20)})
        rects << placedRect(tree, group, QRectF(0, 0, 20, 10), at);
    // The first report keeps the parts from the next walk on.
    (void)group->rect();
    // An opacity change moves nothing but counts as a report, so the next request for the rect has
    // to walk the children.
    changeShape(rects[0], [&] { rects[0]->setOpacity(0.5); });
    (void)group->rect();

    // A question, not a change: the child still stands at (60, 20). With it at (10, 5) the right
    // edge comes from the second child, 30 + 20 = 50, and the bottom from the asked place, 5 + 10
    // = 15.
    const std::optional<QRectF> foreseen = group->childrenBoundsWith(rects[2], QRectF(10, 5, 20, 10));
    QCOMPARE(foreseen, std::optional<QRectF>(QRectF(0, 0, 50, 15)));
    changeShape(rects[2], [&] { rects[2]->setPosition(to); });
    // The second child goes to (40, 30), so its bottom at 40 lies outside what was foreseen. An
    // answer kept from the question and used as it is would be wrong here.
    if (otherMoves)
        changeShape(rects[1], [&] { rects[1]->setPosition(QPointF(40, 30)); });
    if (otherGoes)
        tree.remove(StyleObjectRef(rects[1]));
    const auto bits = [](const QRectF &r) {
        const double v[4] = {r.x(), r.y(), r.width(), r.height()};
        return QByteArray(reinterpret_cast<const char *>(v), sizeof v).toHex();
    };
    QRectF painted;
    const QRectF fresh = StyleShapeContainer::frameRects(group->children(), *group, group->stroke(), painted);
    QCOMPARE(bits(group->rect()), bits(fresh));
    // Worked out apart from the walk: 15 when moved as foreseen, 16 when moved to y = 6, and 40
    // when the second child went lower.
    QCOMPARE(group->rect().bottom(), otherMoves ? 40.0 : to.y() + 10);
}

void tst_Containers::wholeContentTellsWhetherChildrenFit_data()
{
    QTest::addColumn<double>("far");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("fits");
    // A QRectF stores a start and an extent, not its far side, so the far side read back is a
    // rounded sum. For an infinite child, the margin is infinity minus infinity, which is not a
    // number and passes no comparison.
    QTest::addColumn<bool>("reaches");
    // The children span 0.1 to far: the bounds' far side, 0.1 plus their
    // extent, rounds below 0.46 and 0.45, and lands on 0.5.
    QTest::newRow("far side exact") << 0.5 << int(StyleShapeConstraint::AlignNone) << true << true;
    QTest::newRow("far side rounds below, 0.46") << 0.46 << int(StyleShapeConstraint::AlignNone) << false << false;
    QTest::newRow("far side rounds below, 0.45") << 0.45 << int(StyleShapeConstraint::AlignNone) << false << false;
    // Same numbers as the exact row, so the far sides are reached; the alignment alone makes the
    // child no longer free, and the two answers part.
    QTest::newRow("a docked child") << 0.5 << int(StyleShapeConstraint::AlignTop) << false << true;
    // Its margins have no sign: such a child never stands settled.
    QTest::newRow("an infinite child") << qInf() << int(StyleShapeConstraint::AlignNone) << false << false;
}

// Bounds taking a container's content whole know whether every child is
// free and stands without a margin of a sign in them; any later report
// makes that unknown. Whether the bounds reach every far side is known
// from bounds taken child by child as well, until the next report.
void tst_Containers::wholeContentTellsWhetherChildrenFit()
{
    QFETCH(double, far);
    QFETCH(int, alignment);
    QFETCH(bool, fits);
    QFETCH(bool, reaches);
    StyleObjectTree tree;
    StyleShapeContainer *group = groupOnBoard(tree);
    StyleRect *low = placedRect(tree, group, QRectF(0, 0, 0.1, 0.1), QPointF(0.1, 0.1));
    // The far value sits in the local rect with no extent and a position of zero, so this child's
    // own edge is exactly the value from the table and any rounding comes from the bounds.
    StyleRect *high = placedRect(tree, group, QRectF(far, far, 0, 0), QPointF(0, 0));
    changeShape(high, [&] {
        high->setConstraint(StyleShapeConstraint(alignment, false, false, false, false, false, false, 0, 0));
    });
    // The first report keeps the parts from the next walk on.
    (void)group->rect();
    // As in foreseenMoveKeepsBounds, a change that moves nothing but makes the second request for
    // the rect go over the children.
    changeShape(low, [&] { low->setOpacity(0.5); });
    (void)group->rect();
    // These bounds were not taken whole, so whether the children fit is unknown, and unknown is
    // answered with false even in the row where they do fit.
    QVERIFY(!group->childrenFitBounds());
    QCOMPARE(group->childrenReachBounds(), reaches);

    // Announcing every child first makes the next request take the content whole; asked without
    // it, the bounds would not settle whether the children fit.
    group->allChildrenChanging();
    (void)group->childrenBounds();
    QCOMPARE(group->childrenFitBounds(), fits);
    QCOMPARE(group->childrenReachBounds(), reaches);
    // The move makes both answers unknown again, since the bounds have not been asked for since.
    // False therefore means "not known to", not "known not to".
    changeShape(low, [&] { low->setPosition(QPointF(0.2, 0.1)); });
    QVERIFY(!group->childrenFitBounds());
    QVERIFY(!group->childrenReachBounds());
}

// Children are reported before the container that holds them, depth first and in list order: a,
// then b inside inner, then inner, and the mask last. A listener can thus still reach the parent
// named in each line.
void tst_Containers::detachRemovesChildrenFirst()
{
    auto *mask = static_cast<StyleMask *>(create(StyleObjectKind::Mask));
    m_listener.alias(mask, QStringLiteral("mask"));
    m_listener.alias(newRect(mask, QRectF(0, 0, 5, 5)), QStringLiteral("a"));
    auto *inner = static_cast<StyleGroup *>(create(StyleObjectKind::Group, mask));
    m_listener.alias(inner, QStringLiteral("inner"));
    m_listener.alias(newRect(inner, QRectF(0, 0, 5, 5)), QStringLiteral("b"));
    mask->setMaskCount(1);
    m_listener.clear();

    m_tree->remove(StyleObjectRef(mask));
    QCOMPARE(m_listener.take(), QStringList({
                                    "objectAboutToBeRemoved(a)",
                                    "objectRemoved(a,mask)",
                                    "objectAboutToBeRemoved(b)",
                                    "objectRemoved(b,inner)",
                                    "objectAboutToBeRemoved(inner)",
                                    "objectRemoved(inner,mask)",
                                    "objectAboutToBeRemoved(mask)",
                                    "objectRemoved(mask,Artboards)",
                                }));
    // The mask had been created under the artboards node, which must be left with no trace of it.
    QCOMPARE(m_tree->object(m_tree->artboards())->childCount(), 0);
}

void tst_Containers::copyAndEquality()
{
    auto *source = static_cast<StyleGroup *>(create(StyleObjectKind::Group));
    source->setClipping(true);
    source->setPaddings(StyleShapePaddings(1, 2, 3, 4));
    source->setFrame(true);
    source->setSize(QSizeF(30, 40));
    auto *target = static_cast<StyleGroup *>(create(StyleObjectKind::Group));

    // The mask picks the fields: clipping and paddings arrive, while the frame flag and size stay
    // at their defaults, which is why the two are still unequal.
    target->copyFrom(*source, StyleObjectProperty::Clipping | StyleObjectProperty::Paddings);
    QVERIFY(target->isClipping());
    QCOMPARE(target->paddings(), StyleShapePaddings(1, 2, 3, 4));
    QVERIFY(!target->isFrame());
    QVERIFY(!target->equals(*source));
    target->copyFrom(*source, StyleObjectProperty::All);
    QVERIFY(target->equals(*source));
    QCOMPARE(target->size(), QSizeF(30, 40));

    // The class fields without a bit are copied whatever the mask.
    auto *grid = static_cast<StyleGrid *>(create(StyleObjectKind::Grid));
    grid->setGridSize(QSizeF(200, 100));
    grid->setGridPaddingX(4);
    auto *gridCopy = static_cast<StyleGrid *>(create(StyleObjectKind::Grid));
    gridCopy->copyFrom(*grid, 0);
    QCOMPARE(gridCopy->gridSize(), QSizeF(200, 100));
    QCOMPARE(gridCopy->gridPaddingX(), 4.0);
    QVERIFY(gridCopy->equals(*grid));

    auto *compound = static_cast<StyleCompound *>(create(StyleObjectKind::Compound));
    compound->setOperation(StyleCompound::Subtract);
    auto *compoundCopy = static_cast<StyleCompound *>(create(StyleObjectKind::Compound));
    // Checked before copying, so that the copy is shown to change something: two new compounds
    // would be equal but for the operation.
    QVERIFY(!compoundCopy->equals(*compound));
    compoundCopy->copyFrom(*compound, 0);
    QCOMPARE(compoundCopy->operation(), int(StyleCompound::Subtract));

    auto *mask = static_cast<StyleMask *>(create(StyleObjectKind::Mask));
    mask->setMaskCount(2);
    auto *maskCopy = static_cast<StyleMask *>(create(StyleObjectKind::Mask));
    maskCopy->copyFrom(*mask, 0);
    QCOMPARE(maskCopy->maskCount(), 2);

    auto *workspace = static_cast<StyleArtboard *>(m_tree->createArtboard(QUuid()));
    workspace->setWorkspace(true);
    auto *artboard = static_cast<StyleArtboard *>(m_tree->createArtboard(QUuid()));
    // The two artboards differ in the workspace flag alone, so the flag takes part in the
    // comparison. It is also copied with an empty mask.
    QVERIFY(!artboard->equals(*workspace));
    artboard->copyFrom(*workspace, 0);
    QVERIFY(artboard->isWorkspace());
    // Different kinds never compare equal.
    QVERIFY(!source->equals(*grid));
}

void tst_Containers::linksInDifferentTreesDiffer()
{
    const QUuid target = QUuid::createUuid();
    auto *first = static_cast<StyleObjectLink *>(create(StyleObjectKind::Link));
    first->setTargetUuid(target);
    auto *second = static_cast<StyleObjectLink *>(create(StyleObjectKind::Link));
    QVERIFY(!second->equals(*first));
    // The target uuid has no property bit, so even a mask of 0 copies it, and within one tree that
    // is enough to make the links equal.
    second->copyFrom(*first, 0);
    QCOMPARE(second->targetUuid(), target);
    QVERIFY(second->equals(*first));

    RecordingTree other;
    auto *foreign = static_cast<StyleObjectLink *>(other.createLink(QUuid(), other.artboards()));
    foreign->setTargetUuid(target);
    // Same uuid, but each link looks it up in its own tree, so the two may show different things.
    // The check is made both ways, since equals is called on one side.
    QVERIFY(!foreign->equals(*first));
    QVERIFY(!first->equals(*foreign));

    // A plain tree finds nothing: the link shows nothing and ignores resizes.
    QVERIFY(!first->target());
    QVERIFY(first->rect().isEmpty());
    first->setRect(QRectF(0, 0, 10, 10));
    QVERIFY(!first->target());
}

// The link finds its target through the tree every time: once the target is
// removed the link shows nothing, and an object that takes the uuid later is
// found instead.
void tst_Containers::linkFollowsTargetRemoval()
{
    // Declared before the tree, so that it is destroyed after it and outlives any report the tree
    // makes on its way out.
    RecordingListener listener;
    IndexedTree tree(&listener);
    StyleObject *artboards = tree.object(tree.artboards());
    const QUuid uuid = QUuid::createUuid();

    auto *target = static_cast<StyleRect *>(tree.createRect(QUuid(), StyleObjectRef(artboards)));
    target->setName(QStringLiteral("button"));
    // A name and a hidden state that differ from a new link's, so that taking them over shows in
    // the record.
    target->setVisible(false);
    target->setRect(QRectF(0, 0, 40, 30));
    tree.index.insert(uuid, target);

    auto *link = static_cast<StyleObjectLink *>(tree.createLink(QUuid(), StyleObjectRef(artboards)));
    listener.alias(link, QStringLiteral("link"));
    // Setting the uuid is cleared from the record; the lines expected below come from the first
    // call to target(), so a getter here can report changes.
    link->setTargetUuid(uuid);
    listener.clear();

    QCOMPARE(link->target(), target);
    // The first resolution takes the target's name and visibility.
    QCOMPARE(listener.take(), QStringList({"objectAboutToChange(link,0x1)", "objectChanged(link,0x1)",
                                            "objectAboutToChange(link,0x2)", "objectChanged(link,0x2)"}));
    QCOMPARE(link->name(), QStringLiteral("button"));
    QVERIFY(!link->isVisible());
    QCOMPARE(link->rect(), QRectF(0, 0, 40, 30));
    // A name given to the link itself survives later lookups of the same target: only the first
    // resolution copies it.
    link->setName(QStringLiteral("mine"));
    QCOMPARE(link->target(), target);
    QCOMPARE(link->name(), QStringLiteral("mine"));

    // The tree drops its index entry while the removal is announced, so from here on a lookup of
    // the uuid finds nothing.
    tree.remove(StyleObjectRef(target));
    QVERIFY(!link->target());
    QVERIFY(!link->resolve());
    // Asks for the link to be measured anew; with no target and no children of its own the result
    // is an empty rect.
    link->invalidate();
    QCOMPARE(link->rect(), QRectF());
    // With nothing to resize, this must leave no trace: the replacement added next keeps its own
    // 12x8 until the link is resized on purpose.
    link->setRect(QRectF(0, 0, 90, 90));

    auto *replacement = static_cast<StyleRect *>(tree.createRect(QUuid(), StyleObjectRef(artboards)));
    replacement->setName(QStringLiteral("replacement"));
    replacement->setRect(QRectF(0, 0, 12, 8));
    tree.index.insert(uuid, replacement);
    QCOMPARE(link->target(), replacement);
    // Losing the target makes the next resolution count as a first one, so the replacement's name
    // overwrites "mine" and its visibility is taken over as well.
    QCOMPARE(link->name(), QStringLiteral("replacement"));
    QVERIFY(link->isVisible());

    // A resize reaches the target.
    link->setRect(QRectF(0, 0, 24, 16));
    QCOMPARE(replacement->rect(), QRectF(0, 0, 24, 16));

    // A container target: the link measures its own children instead.
    auto *group = static_cast<StyleGroup *>(tree.createGroup(QUuid(), StyleObjectRef(artboards)));
    // Far larger than the link's own child, so a link that measured its target's children would
    // give 500x500 and not 7x9.
    newRectIn(tree, group, QRectF(0, 0, 500, 500));
    newRectIn(tree, link, QRectF(0, 0, 7, 9));
    tree.index.insert(uuid, group);
    QCOMPARE(link->rect(), QRectF(0, 0, 7, 9));

    // An object that is not a shape is found but not shown.
    tree.index.insert(uuid, tree.object(tree.components()));
    // QHash::insert replaced the group under the same uuid. The lookup now succeeds with the
    // components node, and the link has to reject it by type, not by null.
    QVERIFY(!link->target());
}

// Generates the main function that runs the slots. The include after it is needed because a class
// with Q_OBJECT is defined in this source file, so its generated code has to be compiled here.
QTEST_MAIN(tst_Containers)
#include "tst_containers.moc"
