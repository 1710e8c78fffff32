/*
 * Exercises the style object tree from the outside: tests build a small tree, change it, and
 * compare its state, its geometry and the notifications it sends. A fresh tree is made before each
 * test and wired to one shared listener, which writes notifications down as text lines. Objects
 * appear in those lines under an alias once a test has given them one. Building a scene logs lines
 * too, so a test empties the log before the step it wants to check, then reads it with a call that
 * also drains it. Data functions supply the rows for the table-driven tests.
 */
#include "RecordingListener.h"

#include "design/model/IStyleClient.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/ICloneObjectHandler.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleArtboards.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleComponents.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleRoot.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleText.h"

#include <QTest>

namespace {

// Logs what clone hands to its handler.
class RecordingCloneHandler : public ICloneObjectHandler
{
public:
    // The listener is borrowed for its name table only, so it has to outlive the handler.
    explicit RecordingCloneHandler(RecordingListener *names) : m_names(names) {}
    void copied(StyleObject *source, StyleObject *copy) override { add("copied", source, copy); }
    void created(StyleObject *source, StyleObject *copy) override { add("created", source, copy); }
    void finished(StyleObject *source, StyleObject *copy) override { add("finished", source, copy); }

    // Null by default, and then calls are dropped without a trace. The list belongs to the test,
    // which must keep it alive while a clone runs.
    QStringList *log = nullptr;

private:
    // Entries look like "created(src,Rect)": the source by its alias, the fresh copy by its
    // default name, because no test can alias a copy before clone has made it.
    void add(const char *what, StyleObject *source, StyleObject *copy)
    {
        if (log)
            log->append(QStringLiteral("%1(%2,%3)").arg(QLatin1String(what), m_names->nameOf(source),
                                                        m_names->nameOf(copy)));
    }
    RecordingListener *m_names;
};

// Gives the children by alias in list order, so an expected order can be written as plain strings.
// For an object that is no container childCount() is -1, the loop does not run and the list is
// empty.
QStringList namesOf(const StyleObject *container, const RecordingListener &names)
{
    QStringList result;
    for (int i = 0; i < container->childCount(); ++i)
        result << names.nameOf(container->childAt(i).data());
    return result;
}

} // namespace

class tst_StyleObject : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row of a
    // function that has a _data partner.
    void init();
    void cleanup();

    void factoryKinds_data();
    void factoryKinds();
    void emptyKinds_data();
    void emptyKinds();
    void fixedContainers();
    void resetLeavesOneUnnamedTheme();
    void nameChangeProtocol();
    void setParent_data();
    void setParent();
    void setParentAcrossParents();
    void detachOrder_data();
    void detachOrder();
    void removeContainerRemovesChildrenFirst();
    void repeatedEntryLeavesOnce_data();
    void repeatedEntryLeavesOnce();
    void rootRectFollowsArtboards();
    void containerLists();
    void nonContainerAccess();
    void assignReportsOnce();
    void cloneWithinTree();
    void cloneSingletons();
    void updateBrackets();
    void equalsByKindAndName();
    void alignedRect_data();
    void alignedRect();
    void rotatedTransform();
    void transformThroughPaddings();
    void artboardsRect();
    void objectAt_data();
    void objectAt();

private:
    StyleRect *newRect(const QString &alias, StyleObject *parent, const QRectF &rect = QRectF(0, 0, 100, 50));

    // Shared by the tests and known to the tree by address, so it is reset by assignment in init
    // and has to stay in place while a tree exists.
    RecordingListener m_listener;
    RecordingTree *m_tree = nullptr;
};

// Assigning a new listener drops the aliases, the log and the probe left by the previous test. It
// comes before the tree is built so that whatever the tree reports lands in the clean log.
void tst_StyleObject::init()
{
    m_listener = RecordingListener();
    m_tree = new RecordingTree(&m_listener);
}

// Deleting the tree here and not in the tests matters because a failing QVERIFY or QCOMPARE
// returns from the test at once, while cleanup still runs.
void tst_StyleObject::cleanup()
{
    delete m_tree;
    m_tree = nullptr;
}

namespace {

// Stores a position as the auto layout itself would: inside the object's
// update bracket, so the parent's layout does not re-place anything.
void place(StyleShape *shape, const QPointF &position)
{
    // The caller needs no open bracket of its own: this one opens, stores and closes, and closing
    // it marks the cached geometry outdated, as updateBrackets checks.
    shape->beginUpdate();
    shape->setPosition(position);
    shape->endUpdate();
}

} // namespace

// Adds a rectangle at the end of the parent's children. The alias is set after creation, so the
// insertion is logged under the default name and only later lines use the alias. Both steps can
// leave lines in the log, which is why callers clear it before the part they check.
StyleRect *tst_StyleObject::newRect(const QString &alias, StyleObject *parent, const QRectF &rect)
{
    auto *shape = static_cast<StyleRect *>(m_tree->createRect(QUuid(), StyleObjectRef(parent)));
    m_listener.alias(shape, alias);
    shape->setRect(rect);
    return shape;
}

// One row per kind that the tree can build; the gap at 5 belongs to emptyKinds. The traits are
// added bits, so "rect" is 2 + 8 + 16 + 256 = 282, and factoryKinds tests them one at a time.
void tst_StyleObject::factoryKinds_data()
{
    QTest::addColumn<int>("kind");
    // Bits: 1 plain container, 2 shape, 4 object container, 8 appearance,
    // 16 rounded, 32 frame, 64 client, 128 shape container, 256 radius object.
    QTest::addColumn<int>("traits");

    QTest::newRow("root") << 1 << (1 | 4);
    QTest::newRow("components") << 2 << (1 | 4);
    QTest::newRow("artboards") << 3 << (1 | 4);
    // A link is built on the shape container class but is no shape by kind.
    QTest::newRow("link") << 4 << (4 | 32 | 64 | 128);
    // A state is the one row that is both a plain container and a frame with an appearance. It has
    // no shape bit, while the component that holds it does.
    QTest::newRow("state") << 6 << (1 | 4 | 8 | 16 | 32 | 64 | 256);
    // No 128 here: a component is a shape and a container, yet not built on the shape container
    // class.
    QTest::newRow("component") << 7 << (2 | 4 | 8 | 16 | 32 | 64);
    QTest::newRow("artboard") << 8 << (2 | 4 | 8 | 16 | 32 | 64 | 128);
    QTest::newRow("rect") << 9 << (2 | 8 | 16 | 256);
    QTest::newRow("line") << 10 << (2 | 8);
    QTest::newRow("ellipse") << 11 << (2 | 8);
    QTest::newRow("polygon") << 12 << (2 | 8);
    QTest::newRow("path") << 13 << (2 | 8);
    QTest::newRow("text") << 14 << (2 | 8);
    QTest::newRow("group") << 15 << (2 | 4 | 8 | 16 | 32 | 64 | 128 | 256);
    QTest::newRow("compound") << 16 << (2 | 4 | 8 | 16 | 32 | 64 | 128);
    QTest::newRow("grid") << 17 << (2 | 4 | 8 | 16 | 32 | 64 | 128 | 256);
    QTest::newRow("mask") << 18 << (2 | 4 | 8 | 16 | 32 | 64 | 128);
}

// Every kind is built with its class; the class casts answer only their own
// kind, and the interface getters follow the kind table.
void tst_StyleObject::factoryKinds()
{
    QFETCH(int, kind);
    QFETCH(int, traits);

    // The fixed containers exist once; they are made without a parent here.
    StyleObject *parent = kind > 3 ? m_tree->artboards().data() : nullptr;
    // Asking for the artboards above may just have created them, which is logged. Without this
    // clear the check for a single insertion line below would fail.
    m_listener.clear();
    const StyleObjectRef ref = m_tree->create(QUuid(), QUuid(), kind, StyleObjectRef(parent), -1);
    StyleObject *object = m_tree->object(ref);
    QVERIFY(object);
    QCOMPARE(object->kind(), kind);
    QCOMPARE(ref.kind(), kind);
    QVERIFY(!object->isDetached());
    QCOMPARE(object->tree(), m_tree);
    // Kinds 1 to 3 were made without a parent, so their place in the tree is left to
    // fixedContainers.
    if (kind > 3) {
        QCOMPARE(object->parent(), parent);
        QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectInserted(%1)").arg(m_listener.nameOf(object))}));
    }

    using Cast = StyleObject *(*)(StyleObject *);
    // The lambdas name StyleObject * as return type because each cast returns its own class;
    // without it they would not convert to the one function pointer type. Kind 5 has no class and
    // so no entry.
    const QList<QPair<int, Cast>> classCasts = {
        {1, [](StyleObject *o) -> StyleObject * { return StyleRoot::cast(o); }},
        {2, [](StyleObject *o) -> StyleObject * { return StyleComponents::cast(o); }},
        {3, [](StyleObject *o) -> StyleObject * { return StyleArtboards::cast(o); }},
        {4, [](StyleObject *o) -> StyleObject * { return StyleObjectLink::cast(o); }},
        {6, [](StyleObject *o) -> StyleObject * { return StyleComponentState::cast(o); }},
        {7, [](StyleObject *o) -> StyleObject * { return StyleComponent::cast(o); }},
        {8, [](StyleObject *o) -> StyleObject * { return StyleArtboard::cast(o); }},
        {9, [](StyleObject *o) -> StyleObject * { return StyleRect::cast(o); }},
        {10, [](StyleObject *o) -> StyleObject * { return StyleLine::cast(o); }},
        {11, [](StyleObject *o) -> StyleObject * { return StyleEllipse::cast(o); }},
        {12, [](StyleObject *o) -> StyleObject * { return StylePolygon::cast(o); }},
        {13, [](StyleObject *o) -> StyleObject * { return StylePath::cast(o); }},
        {14, [](StyleObject *o) -> StyleObject * { return StyleText::cast(o); }},
        {15, [](StyleObject *o) -> StyleObject * { return StyleGroup::cast(o); }},
        {16, [](StyleObject *o) -> StyleObject * { return StyleCompound::cast(o); }},
        {17, [](StyleObject *o) -> StyleObject * { return StyleGrid::cast(o); }},
        {18, [](StyleObject *o) -> StyleObject * { return StyleMask::cast(o); }},
    };
    // One comparison covers both directions: the cast must give the object back when the kinds
    // match, and must not when they differ. A rect therefore passes one cast and fails the other
    // sixteen.
    for (const auto &[castKind, cast] : classCasts)
        QCOMPARE(cast(object) == object, castKind == kind);

    // The bool() turns a bit value such as 128 into true, so that QCOMPARE gets the same type on
    // both sides.
    QCOMPARE(StyleObjectContainer::cast(object) != nullptr, bool(traits & 1));
    QCOMPARE(StyleShape::cast(object) != nullptr, bool(traits & 2));
    QCOMPARE(object->isShape(), bool(traits & 2));
    QCOMPARE(IStyleObjectContainer::cast(object) != nullptr, bool(traits & 4));
    QCOMPARE(object->isContainer(), bool(traits & 4));
    QCOMPARE(ref.isContainer(), bool(traits & 4));
    // A third way to ask the same question: childCount() is -1 for what is no container and 0 or
    // more for a container, even an empty one.
    QCOMPARE(object->childCount() >= 0, bool(traits & 4));
    QCOMPARE(IStyleShapeAppearance::cast(object) != nullptr, bool(traits & 8));
    QCOMPARE(IStyleRoundedShape::cast(object) != nullptr, bool(traits & 16));
    QCOMPARE(IStyleFrame::cast(object) != nullptr, bool(traits & 32));
    QCOMPARE(IStyleClient::cast(object) != nullptr, bool(traits & 64));
    QCOMPARE(StyleShapeContainer::cast(object) != nullptr, bool(traits & 128));
    // The cast is compared with the object itself and not just with null, so a pointer to
    // something else would fail as well.
    QCOMPARE(radiusObjectCast(object) == object, bool(traits & 256));

    // The interface pointers are the object's own: a setter through them lands on it.
    // A component keeps its appearance and frame in its active state.
    if (StyleComponent *component = StyleComponent::cast(object)) {
        // The new component gets its first state, and index 0 makes that one active. Without an
        // active state the setters below would have no place to store opacity and clipping.
        component->createState(QUuid(), QUuid());
        component->setActiveStateIndex(0);
        QVERIFY(component->activeState());
    }
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object)) {
        appearance->setOpacity(0.5);
        QCOMPARE(appearance->opacity(), 0.5);
    }
    if (IStyleFrame *frame = IStyleFrame::cast(object)) {
        frame->setClipping(true);
        QVERIFY(frame->isClipping());
    }
    // (A component lists only its states and refuses other children.)
    IStyleObjectContainer *container = IStyleObjectContainer::cast(object);
    if (container && kind != StyleObjectKind::Component) {
        // The old count doubles as the expected index, since newRect appends: with 0 children
        // before, the new one is at index 0 and the count becomes 1.
        const int before = container->count();
        StyleRect *child = newRect(QStringLiteral("child"), object);
        QCOMPARE(container->count(), before + 1);
        QCOMPARE(container->indexOf(child), before);
    }
}

// The rows take the values next to the valid range (0 and 19), the gap inside it (5) and a
// negative number.
void tst_StyleObject::emptyKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("19") << 19;
    QTest::newRow("-1") << -1;
}

// A kind without a class gives a null reference instead of an object. The reference can still be
// asked: it answers kind 0, no shape and no container. The parent gains no child and the listener
// hears nothing.
void tst_StyleObject::emptyKinds()
{
    QFETCH(int, kind);
    // Fetched before the log is cleared, because the first request for the artboards creates them
    // and is reported.
    const StyleObjectRef parent = m_tree->artboards();
    m_listener.clear();
    const StyleObjectRef ref = m_tree->create(QUuid(), QUuid(), kind, parent, -1);
    QVERIFY(ref.isNull());
    QCOMPARE(ref.kind(), 0);
    QVERIFY(!ref.isShape());
    QVERIFY(!ref.isContainer());
    QCOMPARE(m_listener.log, QStringList());
    QCOMPARE(m_tree->object(parent)->childCount(), 0);
}

// The root and its two containers are made on first request. The order of the requests here
// matters: it decides the log lines and the child indexes that are checked.
void tst_StyleObject::fixedContainers()
{
    QCOMPARE(m_tree->objectCount(), -1);
    QVERIFY(!m_tree->isMeta());
    QVERIFY(m_tree->find(QUuid::createUuid()).isNull());

    StyleObject *root = m_tree->root().data();
    QVERIFY(StyleRoot::cast(root));
    // The alias comes too late for the line already logged, so the check below expects "Root"; the
    // later insertion is logged as "root".
    m_listener.alias(root, QStringLiteral("root"));
    // The filter keeps only lines containing "object", leaving out whatever else the listener
    // wrote while the root was made.
    QCOMPARE(m_listener.take().filter(QStringLiteral("object")), QStringList({QStringLiteral("objectInserted(Root)")}));

    StyleObject *artboards = m_tree->artboards().data();
    QVERIFY(StyleArtboards::cast(artboards));
    QCOMPARE(artboards->parent(), root);
    // Index 0 because the artboards were requested before the components, which then follow at
    // index 1.
    QCOMPARE(root->indexOf(artboards), 0);
    StyleObject *components = m_tree->components().data();
    QVERIFY(StyleComponents::cast(components));
    QCOMPARE(root->indexOf(components), 1);
    QCOMPARE(m_tree->artboards().data(), artboards);
    // Plain objects keep no uuid; the fixed ones are known all the same.
    QVERIFY(artboards->uuid().isNull());
    QCOMPARE(StyleObjectTree::artboardsUuid(), QUuid(QStringLiteral("{ff000000-0000-0000-0000-000000000001}")));
    QCOMPARE(StyleObjectTree::componentsUuid(), QUuid(QStringLiteral("{ff000000-0000-0000-0000-000000000002}")));

    // Kind 1 again gives the existing root, attached (and reported) again.
    m_listener.clear();
    QCOMPARE(m_tree->create(QUuid(), QUuid(), StyleObjectKind::Root, StyleObjectRef(), -1).data(), root);
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectInserted(root)")}));

    // Removing a fixed container is allowed. The next request builds it again below the same root,
    // so a pointer kept from before the removal must not be used afterwards.
    m_tree->remove(m_tree->components());
    QCOMPARE(root->childCount(), 1);
    StyleObject *again = m_tree->components().data();
    QVERIFY(StyleComponents::cast(again));
    QCOMPARE(again->parent(), root);
}

// A reset empties the tree and the theme list but leaves both usable: one theme without a name,
// and a new root without children.
void tst_StyleObject::resetLeavesOneUnnamedTheme()
{
    StyleObjectTheme *theme = m_tree->theme();
    m_tree->root();
    QCOMPARE(theme->themeCount(), 1);
    QCOMPARE(theme->themeName(0), QString());
    theme->insertTheme(QStringLiteral("Dark"), -1);
    newRect(QStringLiteral("a"), m_tree->artboards().data());
    m_listener.clear();

    m_tree->reset();
    QCOMPARE(theme->themeCount(), 1);
    QCOMPARE(theme->themeName(0), QString());
    // Taken before root() is called again below, so the closing insertion line proves that reset
    // itself made the new root. Single lines are looked up because other removals are logged
    // between them.
    const QStringList log = m_listener.take();
    QVERIFY(log.contains(QStringLiteral("objectRemoved(a,Artboards)")));
    QVERIFY(log.contains(QStringLiteral("objectRemoved(Root,null)")));
    QCOMPARE(log.last(), QStringLiteral("objectInserted(Root)"));
    // No children: the artboards and components are not rebuilt by the reset but wait for their
    // next request.
    QCOMPARE(m_tree->root().data()->childCount(), 0);
}

// A change is announced before and confirmed after it happens, with the same property mask in both
// lines. Setting the value an object already has reports nothing.
void tst_StyleObject::nameChangeProtocol()
{
    StyleObject *artboards = m_tree->artboards().data();
    m_listener.clear();
    // The listener adds the probe's result in square brackets to the change lines. The first line
    // shows the old, empty name and the second the new one, which proves that the two calls
    // enclose the change.
    m_listener.probe = [](StyleObject *object) { return object->name(); };

    artboards->setName(QStringLiteral("Boards"));
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToChange(Artboards,0x1) []"),
                                              QStringLiteral("objectChanged(Artboards,0x1) [Boards]")}));
    artboards->setName(QStringLiteral("Boards"));
    QCOMPARE(m_listener.take(), QStringList());

    // After detach the object is silent: renamed, moved, changed.
    StyleRect *rect = newRect(QStringLiteral("r"), artboards);
    m_listener.clear();
    // Detaching takes the object out of its parent and reports it like a removal, but does not
    // destroy it. From here on the test owns the rectangle and deletes it at the end.
    rect->detach();
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToBeRemoved(r)"),
                                              QStringLiteral("objectRemoved(r,Artboards)")}));
    QVERIFY(rect->isDetached());
    QCOMPARE(rect->parent(), nullptr);
    QCOMPARE(artboards->childCount(), 0);
    // The single take() further down covers five calls: rename, move, in under a parent, out
    // again, and a second detach. Each must work and yet leave the log empty.
    rect->setName(QStringLiteral("x"));
    rect->setPosition(QPointF(1, 2));
    QVERIFY(rect->setParent(artboards, -1));
    QVERIFY(rect->setParent(nullptr, -1));
    rect->detach();
    QCOMPARE(m_listener.take(), QStringList());
    QCOMPARE(rect->name(), QStringLiteral("x"));
    delete rect;
}

// "index" is the value passed to setParent, not the place where the object ends up; "order" shows
// the result.
void tst_StyleObject::setParent_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QStringList>("order");

    const QStringList start{"a", "b", "c", "d"};
    QTest::newRow("same index") << 1 << 1 << false << start;
    // The target is index - 1 when moving forward: 1 to 3 lands at 2.
    QTest::newRow("forward") << 1 << 3 << true << QStringList{"a", "c", "b", "d"};
    // Moving backward needs no correction: taking d out at 3 does not shift index 0, so d lands
    // exactly there.
    QTest::newRow("backward") << 3 << 0 << true << QStringList{"d", "a", "b", "c"};
    // An index past the end is treated like an append, so a goes from 0 to the last place.
    QTest::newRow("beyond the end") << 0 << 10 << true << QStringList{"b", "c", "d", "a"};
    QTest::newRow("append") << 1 << -1 << true << QStringList{"a", "c", "d", "b"};
}

// Moves one of four siblings within the same parent. The call also succeeds when nothing has to
// move, and then sends no report.
void tst_StyleObject::setParent()
{
    QFETCH(int, from);
    QFETCH(int, index);
    QFETCH(bool, reported);
    QFETCH(QStringList, order);

    StyleObject *parent = m_tree->artboards().data();
    m_listener.alias(parent, QStringLiteral("P"));
    for (const char *name : {"a", "b", "c", "d"})
        newRect(QString::fromLatin1(name), parent);
    StyleObject *moved = parent->childAt(from).data();
    m_listener.clear();

    QVERIFY(moved->setParent(parent, index));
    QCOMPARE(namesOf(parent, m_listener), order);
    QCOMPARE(moved->parent(), parent);
    const QString name = m_listener.nameOf(moved);
    // Both lines carry the index as it was requested, not the final one. In the "forward" row they
    // say 3 although b ends at 2, and in the "append" row they say -1.
    const QStringList expected = reported
        ? QStringList{QStringLiteral("objectAboutToBeMoved(%1,P,%2)").arg(name).arg(index),
                      QStringLiteral("objectMoved(%1,P,P,%2)").arg(name).arg(index)}
        : QStringList();
    QCOMPARE(m_listener.take(), expected);
}

// Follows one rectangle to another parent, out of the tree and back in, then tries moves that
// would make a cycle.
void tst_StyleObject::setParentAcrossParents()
{
    StyleObject *boards = m_tree->artboards().data();
    StyleObject *components = m_tree->components().data();
    m_listener.alias(boards, QStringLiteral("A"));
    m_listener.alias(components, QStringLiteral("C"));
    StyleRect *a = newRect(QStringLiteral("a"), boards);
    newRect(QStringLiteral("b"), components);
    m_listener.clear();

    // Index 0 puts a in front of the b that is already there. Both parents' lists change, yet
    // there is one pair of reports, naming the old and the new parent.
    QVERIFY(a->setParent(components, 0));
    QCOMPARE(namesOf(components, m_listener), QStringList({"a", "b"}));
    QCOMPARE(boards->childCount(), 0);
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToBeMoved(a,C,0)"),
                                              QStringLiteral("objectMoved(a,A,C,0)")}));

    // A null parent counts as a move and not as a removal: the object leaves the list, is reported
    // as moved to null and can be placed again, as the next call does.
    QVERIFY(a->setParent(nullptr, -1));
    QCOMPARE(a->parent(), nullptr);
    QCOMPARE(namesOf(components, m_listener), QStringList({"b"}));
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToBeMoved(a,null,-1)"),
                                              QStringLiteral("objectMoved(a,C,null,-1)")}));
    QVERIFY(StyleObjectTree::setObjectParent(a, boards, -1));
    // The static form accepts a null object and answers false, where a member call would not be
    // possible.
    QVERIFY(!StyleObjectTree::setObjectParent(nullptr, boards, -1));
    QCOMPARE(a->parent(), boards);

    // No cycles: an object is never placed below itself, and nothing is reported.
    StyleObject *root = m_tree->root().data();
    m_listener.clear();
    QVERIFY(!root->setParent(boards, -1));
    QVERIFY(!boards->setParent(boards, 0));
    // Asking for a root below the artboards gives back the existing root. The insertion is
    // reported, but the parent is refused, since the artboards are themselves a child of the root.
    QCOMPARE(m_tree->create(QUuid(), QUuid(), StyleObjectKind::Root, StyleObjectRef(boards), -1).data(), root);
    QCOMPARE(root->parent(), nullptr);
    QCOMPARE(boards->parent(), root);
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectInserted(Root)")}));
}

void tst_StyleObject::detachOrder_data()
{
    QTest::addColumn<bool>("componentsFirst");
    QTest::newRow("components first") << true;
    QTest::newRow("artboards first") << false;
}

// Removing the root takes the artboards (with their content) first and the
// components container last, whatever the child order.
void tst_StyleObject::detachOrder()
{
    QFETCH(bool, componentsFirst);
    StyleObject *root = m_tree->root().data();
    m_listener.alias(root, QStringLiteral("root"));
    // The artboards are requested first so that they start at index 0; the first row then moves
    // the components in front of them.
    StyleObject *artboards = m_tree->artboards().data();
    StyleObject *components = m_tree->components().data();
    QCOMPARE(root->indexOf(artboards), 0);
    if (componentsFirst)
        components->setParent(root, 0);
    QCOMPARE(root->indexOf(components), componentsFirst ? 0 : 1);
    newRect(QStringLiteral("shape"), artboards);
    newRect(QStringLiteral("master"), components);
    m_listener.clear();

    m_tree->remove(m_tree->root());
    // One expected log serves both rows, which shows that the child order has no influence. Within
    // each container the content goes first, and the root, having no parent, is reported as
    // removed from null.
    QCOMPARE(m_listener.take(),
             QStringList({QStringLiteral("objectAboutToBeRemoved(shape)"),
                          QStringLiteral("objectRemoved(shape,Artboards)"),
                          QStringLiteral("objectAboutToBeRemoved(Artboards)"),
                          QStringLiteral("objectRemoved(Artboards,root)"),
                          QStringLiteral("objectAboutToBeRemoved(master)"),
                          QStringLiteral("objectRemoved(master,Components)"),
                          QStringLiteral("objectAboutToBeRemoved(Components)"),
                          QStringLiteral("objectRemoved(Components,root)"),
                          QStringLiteral("objectAboutToBeRemoved(root)"),
                          QStringLiteral("objectRemoved(root,null)")}));
    // The tree forgets all three; the next request builds them anew.
    QVERIFY(m_tree->root().data());
    QCOMPARE(m_tree->root().data()->childCount(), 0);
}

// The artboards container gives up its children from the last to the first, then goes itself. A
// listener therefore still finds the parent in the tree while the children leave.
void tst_StyleObject::removeContainerRemovesChildrenFirst()
{
    StyleObject *boards = m_tree->artboards().data();
    newRect(QStringLiteral("a"), boards);
    newRect(QStringLiteral("b"), boards);
    m_listener.clear();
    m_tree->remove(StyleObjectRef(boards));
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToBeRemoved(b)"),
                                              QStringLiteral("objectRemoved(b,Artboards)"),
                                              QStringLiteral("objectAboutToBeRemoved(a)"),
                                              QStringLiteral("objectRemoved(a,Artboards)"),
                                              QStringLiteral("objectAboutToBeRemoved(Artboards)"),
                                              QStringLiteral("objectRemoved(Artboards,Root)")}));
    // Removing a null reference does nothing and reports nothing.
    m_tree->remove(StyleObjectRef());
    QCOMPARE(m_listener.take(), QStringList());

    // A child listed twice (through the raw list) still leaves once.
    StyleObject *again = m_tree->artboards().data();
    StyleRect *twice = newRect(QStringLiteral("twice"), again);
    // The raw list neither looks for duplicates nor changes the parent, so the same rectangle is
    // now listed at 0 and 1.
    IStyleObjectContainer::cast(again)->append(twice);
    QCOMPARE(again->childCount(), 2);
    m_listener.clear();
    m_tree->remove(StyleObjectRef(again));
    QCOMPARE(m_listener.take().filter(QStringLiteral("twice")),
             QStringList({QStringLiteral("objectAboutToBeRemoved(twice)"),
                          QStringLiteral("objectRemoved(twice,Artboards)")}));

    // The same in long lists, where the repeat is found another way: of the
    // artboards and of a group.
    for (const bool group : {false, true}) {
        // Requested in each round, because the first round removes the artboards container and the
        // second needs a new one to hold the group.
        StyleObject *longer = m_tree->artboards().data();
        if (group) {
            longer = m_tree->createGroup(QUuid(), StyleObjectRef(longer));
            m_listener.alias(longer, QStringLiteral("Group"));
        }
        StyleRect *repeated = newRect(QStringLiteral("repeated"), longer);
        for (int i = 0; i < 20; ++i)
            newRect(QStringLiteral("n%1").arg(i), longer);
        IStyleObjectContainer::cast(longer)->append(repeated);
        // 22 entries: the repeated child, 20 fillers and the repeated child once more.
        QCOMPARE(longer->childCount(), 22);
        m_listener.clear();
        m_tree->remove(StyleObjectRef(longer));
        const QStringList removed = m_listener.take();
        const QString parent = group ? QStringLiteral("Group") : QStringLiteral("Artboards");
        QCOMPARE(removed.filter(QStringLiteral("repeated")),
                 QStringList({QStringLiteral("objectAboutToBeRemoved(repeated)"),
                              QStringLiteral("objectRemoved(repeated,%1)").arg(parent)}));
        // The fillers n0 to n19 must each leave as well, so skipping the repeat costs no other
        // child its removal.
        QCOMPARE(removed.filter(QStringLiteral("objectRemoved(n")).size(), 20);
    }
}

namespace {

// How a container's raw list comes to name x twice.
enum class Repeat {
    InsertListed, // x listed here, inserted again at the front
    MovedInAfterAppend, // x appended here while under another parent, then moved here
    AppendedFromElsewhere, // x, under another parent, appended here twice
};

} // namespace

// "order" is the sequence in which a, b and x are expected to leave, and "xParent" the parent
// named in the report for x.
void tst_StyleObject::repeatedEntryLeavesOnce_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<bool>("longList");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("xParent");

    // The artboards list removes from the back, a group from the front; both
    // keep the first entry of a repeated child.
    const QStringList back = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("x")};
    // For the list x, a, x, b the second x is skipped: from the back that gives b, a, x, and from
    // the front x, a, b.
    const QStringList front = {QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b")};
    // For the list a, b, x, x only the first x counts, but no other entry stands between the two:
    // from the back x, b, a and from the front a, b, x.
    const QStringList xLastBack = {QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("a")};
    const QStringList xLastFront = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x")};
    for (const bool longList : {false, true}) {
        const char *length = longList ? "long" : "short";
        // x ends under its first list's owner, or under the other parent where
        // it was only ever appended raw.
        const auto addPair = [&](const char *how, Repeat repeat, const QStringList &fromBack,
                                 const QStringList &fromFront, bool stays) {
            // Each call adds two rows, one for the artboards and one for a group, so three ways of
            // repeating in two lengths make twelve rows.
            QTest::addRow("artboards, %s, %s", how, length)
                << false << int(repeat) << longList << fromBack
                << (stays ? QStringLiteral("Components") : QStringLiteral("Artboards"));
            QTest::addRow("group, %s, %s", how, length)
                << true << int(repeat) << longList << fromFront
                << (stays ? QStringLiteral("Components") : QStringLiteral("Group"));
        };
        addPair("inserted again", Repeat::InsertListed, back, front, false);
        addPair("appended then moved in", Repeat::MovedInAfterAppend, xLastBack, xLastFront, false);
        addPair("appended twice from elsewhere", Repeat::AppendedFromElsewhere, xLastBack, xLastFront, true);
    }
}

// However a raw list came to repeat a child, removing the container removes
// that child once, in the place of its first entry.
void tst_StyleObject::repeatedEntryLeavesOnce()
{
    QFETCH(bool, group);
    QFETCH(int, repeat);
    QFETCH(bool, longList);
    QFETCH(QStringList, order);
    QFETCH(QString, xParent);

    StyleObject *target = m_tree->artboards().data();
    if (group) {
        target = m_tree->createGroup(QUuid(), StyleObjectRef(target));
        m_listener.alias(target, QStringLiteral("Group"));
    }
    // Past 16 entries the repeat is looked for another way.
    for (int i = 0; longList && i < 20; ++i)
        newRect(QStringLiteral("n%1").arg(i), target);
    // A second parent for x. It is fetched before the log is cleared, so its creation does not
    // show among the removals.
    StyleObject *elsewhere = m_tree->components().data();
    IStyleObjectContainer *list = IStyleObjectContainer::cast(target);
    StyleRect *a = newRect(QStringLiteral("a"), target);
    StyleRect *x = nullptr;
    if (Repeat(repeat) == Repeat::InsertListed) {
        x = newRect(QStringLiteral("x"), target);
        newRect(QStringLiteral("b"), target);
        // Inserting does not move the entry that is already there: a, x, b becomes x, a, x, b,
        // with any fillers between the first x and a.
        list->insert(0, x);
    } else {
        newRect(QStringLiteral("b"), target);
        x = newRect(QStringLiteral("x"), elsewhere);
        // Only the list of the target changes here; x keeps the components as its parent until
        // setParent is called, if it is.
        list->append(x);
        if (Repeat(repeat) == Repeat::MovedInAfterAppend)
            QVERIFY(x->setParent(target));
        else
            list->append(x);
    }
    // Four entries besides the fillers: a, b and twice x. That makes 4 in a short list and 24 in a
    // long one.
    QCOMPARE(target->childCount(), (longList ? 20 : 0) + 4);
    QCOMPARE(x->parent(), Repeat(repeat) == Repeat::AppendedFromElsewhere ? elsewhere : target);
    QVERIFY(a->parent() == target);

    m_listener.clear();
    m_tree->remove(StyleObjectRef(target));
    const QStringList removed = m_listener.take();
    QStringList named;
    // Picks the announcements for a, b and x by exact match, so fillers and the container itself
    // do not disturb the order. A second announcement for x would make the list too long and fail.
    for (const QString &line : removed) {
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x")}) {
            if (line == QStringLiteral("objectAboutToBeRemoved(%1)").arg(name))
                named << name;
        }
    }
    QCOMPARE(named, order);
    const QString parent = group ? QStringLiteral("Group") : QStringLiteral("Artboards");
    // The comma in the pattern ends the name, so a search for "a" cannot match a longer name that
    // starts with it.
    const auto removal = [&removed](const QString &name) {
        return removed.filter(QStringLiteral("objectRemoved(%1,").arg(name));
    };
    // The report names the parent x really had. In the "appended twice from elsewhere" rows that
    // is the components container, although x leaves because the target is removed.
    QCOMPARE(removal(QStringLiteral("x")), QStringList{QStringLiteral("objectRemoved(x,%1)").arg(xParent)});
    QCOMPARE(removal(QStringLiteral("a")), QStringList{QStringLiteral("objectRemoved(a,%1)").arg(parent)});
    QCOMPARE(removal(QStringLiteral("b")), QStringList{QStringLiteral("objectRemoved(b,%1)").arg(parent)});
    QCOMPARE(removed.filter(QStringLiteral("objectRemoved(n")).size(), longList ? 20 : 0);
    // x left the other parent too.
    QCOMPARE(elsewhere->childCount(), 0);
}

// Without content the containers answer an empty rectangle, and so does the root above them, both
// before and after the artboards exist.
void tst_StyleObject::rootRectFollowsArtboards()
{
    StyleObject *root = m_tree->root().data();
    QCOMPARE(root->rect(), QRectF());
    StyleObject *components = m_tree->components().data();
    QCOMPARE(components->rect(), QRectF());
    QVERIFY(components->existingPaintInfo() == nullptr); // never drawn
    StyleObject *boards = m_tree->artboards().data();
    QCOMPARE(boards->rect(), QRectF());
    QCOMPARE(root->rect(), QRectF());
}

// Works on the raw child list behind the container interface. It keeps entries only: setting
// parents and reporting are the business of setParent.
void tst_StyleObject::containerLists()
{
    auto *components = static_cast<StyleComponents *>(m_tree->components().data());
    IStyleObjectContainer *list = IStyleObjectContainer::cast(components);
    QCOMPARE(list, static_cast<IStyleObjectContainer *>(components));

    // No kind check: a rectangle is accepted.
    StyleRect loose(m_tree);
    // append returns the index of the new entry, 0 in an empty list. The rectangle lives on the
    // stack, so it must be out of the lists again before this function ends.
    QCOMPARE(list->append(&loose), 0);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->indexOf(&loose), 0);
    QCOMPARE(list->childAt(0).data(), &loose);
    // An index outside the list gives a null reference, past the end as well as below zero.
    QVERIFY(list->childAt(1).isNull());
    QVERIFY(list->childAt(-1).isNull());
    QCOMPARE(loose.parent(), nullptr); // the list does not touch the parent pointer

    QCOMPARE(list->insert(0, &loose), 0);
    QCOMPARE(list->count(), 2);
    // One call takes out both entries of the same object, so the count drops from 2 to 0 and a
    // second call finds nothing.
    QVERIFY(list->remove(&loose));
    QCOMPARE(list->count(), 0);
    QVERIFY(!list->remove(&loose));

    // A list change drops the container's cached geometry.
    components->rect();
    // Accepts two cases: geometry that is up to date, or a container that keeps none.
    QVERIFY(!components->isPaintInfoOutdated() || components->existingPaintInfo() == nullptr);
    StyleObject *boards = m_tree->artboards().data();
    // Asking for the rectangle fills the cache. Only then does the later check show that the
    // append made it outdated.
    boards->rect();
    QVERIFY(!boards->isPaintInfoOutdated());
    IStyleObjectContainer::cast(boards)->append(&loose);
    QVERIFY(boards->isPaintInfoOutdated());
    // Needed before the end of the function: otherwise the artboards would still list the stack
    // rectangle when cleanup deletes the tree.
    IStyleObjectContainer::cast(boards)->remove(&loose);
}

// Child access on an object without children answers -1 or a null reference. That keeps it apart
// from an empty container, whose count is 0. The static forms give the same answers for a null
// object.
void tst_StyleObject::nonContainerAccess()
{
    StyleRect *rect = newRect(QStringLiteral("r"), m_tree->artboards().data());
    QVERIFY(!rect->isContainer());
    QCOMPARE(rect->childCount(), -1);
    QCOMPARE(rect->indexOf(rect), -1);
    QCOMPARE(rect->childAt(0).kind(), 0);
    QCOMPARE(StyleObject::childCount(nullptr), -1);
    QCOMPARE(StyleObject::indexOf(nullptr, rect), -1);
    QVERIFY(StyleObject::childAt(nullptr, 0).isNull());
    QVERIFY(!StyleObjectRef(rect).isContainer());
    QVERIFY(StyleObjectRef(rect).isShape());
    QVERIFY(m_tree->artboards().isContainer());
    QVERIFY(!m_tree->artboards().isShape());
}

void tst_StyleObject::assignReportsOnce()
{
    StyleObject *boards = m_tree->artboards().data();
    StyleRect *a = newRect(QStringLiteral("a"), boards);
    StyleRect *b = newRect(QStringLiteral("b"), boards);
    m_listener.clear();

    // The first argument receives and the second gives. Both rectangles are alike, so even a
    // request for all properties finds nothing to change and stays silent.
    m_tree->assign(a, b, StyleObjectProperty::All);
    QCOMPARE(m_listener.take(), QStringList());

    b->setRotation(15);
    b->setName(QStringLiteral("named"));
    m_listener.clear();
    // Only the rotation is asked for, and the mask 0x10 in the report says so. The name set on b
    // is left behind, as the empty name of a shows below.
    m_tree->assign(a, b, StyleObjectProperty::Rotation);
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectAboutToChange(a,0x10)"),
                                              QStringLiteral("objectChanged(a,0x10)")}));
    QCOMPARE(a->rotation(), 15.0);
    QVERIFY(a->name().isEmpty());
}

// A clone inside one tree makes a new object at the requested place and tells both the tree's
// listener and the optional handler about it.
void tst_StyleObject::cloneWithinTree()
{
    StyleObject *boards = m_tree->artboards().data();
    StyleRect *source = newRect(QStringLiteral("src"), boards);
    source->setRotation(20);
    QStringList handlerLog;
    RecordingCloneHandler handler(&m_listener);
    handler.log = &handlerLog;
    m_listener.clear();

    StyleObjectRef copyRef = m_tree->clone(StyleObjectRef(source), StyleObjectRef(boards), 0, true, &handler);
    StyleObject *copy = copyRef.data();
    QVERIFY(copy && copy != source);
    // Index 0 puts the copy in front of its source, which moves to 1.
    QCOMPARE(boards->indexOf(copy), 0);
    QVERIFY(copy->equals(*source));
    QCOMPARE(static_cast<StyleRect *>(copy)->rotation(), 20.0);
    // The copy is inserted while still blank, then announced as a clone, then filled in one change
    // with the mask for all properties, and finished last. A listener that needs the final values
    // must wait for the change or the finish line.
    QCOMPARE(m_listener.take(), QStringList({QStringLiteral("objectInserted(Rect)"),
                                              QStringLiteral("objectCloned(src,Rect)"),
                                              QStringLiteral("objectAboutToChange(Rect,0xffffffffffffffff)"),
                                              QStringLiteral("objectChanged(Rect,0xffffffffffffffff)"),
                                              QStringLiteral("objectCloneFinished(src,Rect)")}));
    // The handler hears of the new object before its values are copied, and of the end last.
    QCOMPARE(handlerLog, QStringList({QStringLiteral("created(src,Rect)"), QStringLiteral("copied(src,Rect)"),
                                      QStringLiteral("finished(src,Rect)")}));
    // Without a source there is nothing to copy, and the result is a null reference.
    QVERIFY(m_tree->clone(StyleObjectRef(), StyleObjectRef(boards), -1, true, nullptr).isNull());
}

// There is one root and one artboards container per tree, so they cannot be copied as objects,
// only their content can.
void tst_StyleObject::cloneSingletons()
{
    StyleObject *boards = m_tree->artboards().data();
    newRect(QStringLiteral("a"), boards);
    m_listener.clear();
    // Within one tree the fixed containers would alias themselves.
    QVERIFY(m_tree->clone(StyleObjectRef(boards), m_tree->root(), -1, true, nullptr).isNull());
    QVERIFY(m_tree->clone(m_tree->root(), StyleObjectRef(), -1, true, nullptr).isNull());
    // The refused clones leave no trace: no report and no extra child.
    QCOMPARE(m_listener.take(), QStringList());
    QCOMPARE(boards->childCount(), 1);

    // From another tree the content lands in this tree's own container.
    StyleObjectTree other;
    StyleObject *otherBoards = other.artboards().data();
    auto *otherRect = static_cast<StyleRect *>(other.createRect(QUuid(), StyleObjectRef(otherBoards)));
    otherRect->setRect(QRectF(1, 2, 3, 4));
    // The result is the existing container and not a new one. The foreign rectangle joins the one
    // already there, at index 1, with its geometry kept.
    StyleObject *copy = m_tree->clone(StyleObjectRef(otherBoards), m_tree->root(), -1, true, nullptr).data();
    QCOMPARE(copy, boards);
    QCOMPARE(boards->childCount(), 2);
    QCOMPARE(static_cast<StyleRect *>(boards->childAt(1).data())->localRect(), QRectF(1, 2, 3, 4));
    // The copy must belong to this tree, because the other one is destroyed when the function
    // ends.
    QCOMPARE(boards->childAt(1).data()->tree(), m_tree);
}

// The update count is -1 at rest. Two begins take it to 0 and 1, and two ends back to 0 and -1;
// only the step to -1 marks the geometry outdated.
void tst_StyleObject::updateBrackets()
{
    StyleObject *boards = m_tree->artboards().data();
    StyleRect *rect = newRect(QStringLiteral("r"), boards);
    // Both rectangles are computed first, so that the caches start valid and an outdated one can
    // only come from the brackets.
    rect->rect();
    boards->rect();

    rect->beginUpdate();
    rect->beginUpdate();
    rect->endUpdate();
    QVERIFY(!rect->isPaintInfoOutdated()); // only the outermost end invalidates
    rect->endUpdate();
    QVERIFY(rect->isPaintInfoOutdated());
    // The mark reaches the parent too, whose bounds depend on the child.
    QVERIFY(boards->isPaintInfoOutdated());

    rect->rect();
    // An end without a begin does not push the count below -1, but it still marks the geometry
    // outdated.
    rect->endUpdate();
    QCOMPARE(rect->updateCount(), -1);
    QVERIFY(rect->isPaintInfoOutdated());

    {
        // The guard only closes a bracket, it does not open one. The comma expression therefore
        // calls beginUpdate first and then hands over the object; leaving the scope brings the
        // count from 0 back to -1.
        StyleObjectUpdateGuard guard((rect->beginUpdate(), rect));
        QCOMPARE(rect->updateCount(), 0);
    }
    QCOMPARE(rect->updateCount(), -1);

    // The tree counts in the same way: a surplus end leaves it at -1.
    m_tree->endUpdate();
    QCOMPARE(m_tree->updateCount(), -1);
    m_tree->beginUpdate();
    {
        m_tree->beginUpdate();
        // Two begins have brought the count to 1, and the guard adds nothing. Its end takes away
        // one level, so the outer bracket is still open at 0.
        StyleObjectTreeUpdateGuard guard(m_tree);
        QCOMPARE(m_tree->updateCount(), 1);
    }
    QCOMPARE(m_tree->updateCount(), 0);
}

// Objects of different kinds are unequal. The two rectangles share their kind and geometry, so the
// name decides; the aliases "a" and "b" are labels in the listener and do not count.
void tst_StyleObject::equalsByKindAndName()
{
    StyleObject *boards = m_tree->artboards().data();
    StyleObject *components = m_tree->components().data();
    QVERIFY(!boards->equals(*components));
    QVERIFY(boards->equals(*boards));
    StyleRect *a = newRect(QStringLiteral("a"), boards);
    StyleRect *b = newRect(QStringLiteral("b"), boards);
    QVERIFY(a->equals(*b));
    a->setName(QStringLiteral("n"));
    QVERIFY(!a->equals(*b));
    b->setName(QStringLiteral("n"));
    QVERIFY(a->equals(*b));
}

// The far edges follow from the sizes: right is 100 + 60 - 20 = 140 and bottom is 200 + 40 - 10 =
// 230. The centre is 100 + 40 / 2 = 120 across and 200 + 30 / 2 = 215 down.
void tst_StyleObject::alignedRect_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRectF>("expected");

    const int ltr = Qt::LeftToRight;
    const int rtl = Qt::RightToLeft;
    // A 20 x 10 box in (100, 200, 60, 40).
    QTest::newRow("none is left top") << ltr << 0 << QRectF(100, 200, 20, 10);
    QTest::newRow("right") << ltr << int(Qt::AlignRight) << QRectF(140, 200, 20, 10);
    QTest::newRow("centre") << ltr << int(Qt::AlignCenter) << QRectF(120, 215, 20, 10);
    QTest::newRow("bottom") << ltr << int(Qt::AlignBottom) << QRectF(100, 230, 20, 10);
    // In a right-to-left layout left means the right edge and the other way round, unless
    // AlignAbsolute is set. Centring is the same in both directions.
    QTest::newRow("rtl swaps left") << rtl << int(Qt::AlignLeft) << QRectF(140, 200, 20, 10);
    QTest::newRow("rtl swaps right") << rtl << int(Qt::AlignRight | Qt::AlignBottom) << QRectF(100, 230, 20, 10);
    QTest::newRow("rtl default is right") << rtl << 0 << QRectF(140, 200, 20, 10);
    QTest::newRow("rtl absolute keeps left") << rtl << int(Qt::AlignAbsolute | Qt::AlignLeft)
                                             << QRectF(100, 200, 20, 10);
    // Only the horizontal part is given, so the vertical one falls back to the top, at 200.
    QTest::newRow("rtl centre") << rtl << int(Qt::AlignHCenter) << QRectF(120, 200, 20, 10);
}

void tst_StyleObject::alignedRect()
{
    QFETCH(int, direction);
    QFETCH(int, alignment);
    QFETCH(QRectF, expected);
    // The leading :: is needed because this test function has the same name and would hide the
    // free function.
    QCOMPARE(::alignedRect(Qt::LayoutDirection(direction), Qt::Alignment(alignment), QSizeF(20, 10),
                           QRectF(100, 200, 60, 40)),
             expected);
}

void tst_StyleObject::rotatedTransform()
{
    StyleRect *rect = newRect(QStringLiteral("r"), m_tree->artboards().data(), QRectF(0, 0, 100, 50));
    rect->setPosition(QPointF(10, 20));
    rect->setRotation(90);
    const QPointF rotated = objectTransform(rect, true).map(QPointF(0, 0));
    // The rotation is about the centre. At (10, 20) the centre of the 100 x 50 rectangle is (60,
    // 45), and its corner lies at (-50, -25) from there. A quarter turn makes that (25, -50), so
    // the corner lands at (85, -5). The tolerance allows for rounding.
    QVERIFY(qAbs(rotated.x() - 85) < 1e-9);
    QVERIFY(qAbs(rotated.y() + 5) < 1e-9);
    // With false the rotation is left out and only the position remains.
    QCOMPARE(objectTransform(rect, false).map(QPointF(0, 0)), QPointF(10, 20));
    // Where there is no shape to take a position from, the transform is the identity; a null
    // object is accepted as well.
    QVERIFY(objectTransform(m_tree->root().data(), true).isIdentity());
    QVERIFY(objectTransform(nullptr, true).isIdentity());
    QVERIFY(objectTransformTo(rect, rect).isIdentity());
    // Plain containers have no frame: the mapping stops at the shape's parent content.
    QCOMPARE(objectTransformTo(rect, m_tree->root().data()).map(QPointF(0, 0)), rotated);
}

void tst_StyleObject::transformThroughPaddings()
{
    StyleObject *artboard = m_tree->createArtboard(QUuid());
    auto *group = static_cast<StyleGroup *>(m_tree->createGroup(QUuid(), StyleObjectRef(artboard)));
    StyleRect *child = newRect(QStringLiteral("child"), group, QRectF(0, 0, 10, 10));
    place(child, QPointF(5, 5));
    place(group, QPointF(100, 100));
    // Set inside a bracket for the same reason as in place(): the positions stored above must stay
    // as they are.
    group->beginUpdate();
    group->setPaddings(StyleShapePaddings(10, 20, 0, 0));
    group->endUpdate();
    // Position, paddings and the child's position add up: 100 + 10 + 5 = 115 across and 100 + 20 +
    // 5 = 125 down.
    QCOMPARE(objectTransformTo(child, artboard).map(QPointF(0, 0)), QPointF(115, 125));
    // The paddings move the content of the group but not the group itself.
    QCOMPARE(objectTransformTo(group, artboard).map(QPointF(0, 0)), QPointF(100, 100));
    QCOMPARE(child->frameParent(), group);
    // A group is a frame, so it is its own frame object. The artboards container is none and has
    // none above it, which gives null.
    QCOMPARE(group->frameObject(), group);
    QCOMPARE(m_tree->artboards().data()->frameObject(), nullptr);
}

namespace {

// Plain pointers into the tree, which owns the objects; they are valid only as long as it exists.
struct Scene
{
    StyleArtboard *workspace;
    StyleArtboard *artboard;
    StyleRect *inArtboard;
    StyleRect *inWorkspace;
};

// Builds a workspace and a 200 x 100 artboard at the origin. The artboard holds a 30 x 30 shape at
// (50, 20), the workspace a 10 x 10 shape at (300, 300). The numbers in the tests below rest on
// these values.
Scene buildScene(StyleObjectTree *tree)
{
    Scene scene;
    scene.workspace = static_cast<StyleArtboard *>(tree->createArtboard(QUuid()));
    scene.workspace->setWorkspace(true);
    scene.artboard = static_cast<StyleArtboard *>(tree->createArtboard(QUuid()));
    scene.artboard->setSize(QSizeF(200, 100));
    scene.inArtboard = static_cast<StyleRect *>(tree->createRect(QUuid(), StyleObjectRef(scene.artboard)));
    scene.inArtboard->setRect(QRectF(0, 0, 30, 30));
    place(scene.inArtboard, QPointF(50, 20));
    scene.inWorkspace = static_cast<StyleRect *>(tree->createRect(QUuid(), StyleObjectRef(scene.workspace)));
    scene.inWorkspace->setRect(QRectF(0, 0, 10, 10));
    place(scene.inWorkspace, QPointF(300, 300));
    return scene;
}

} // namespace

// The artboards' bounds: the workspace counts by its content, any other
// artboard by itself; the root answers the same.
void tst_StyleObject::artboardsRect()
{
    Scene scene = buildScene(m_tree);
    StyleRect *farAway = static_cast<StyleRect *>(m_tree->createRect(QUuid(), StyleObjectRef(scene.workspace)));
    farAway->setRect(QRectF(0, 0, 10, 10));
    place(farAway, QPointF(-50, -20));
    QCOMPARE(scene.artboard->rect(), QRectF(0, 0, 200, 100));
    // Joins the artboard (0, 0, 200, 100) with the two workspace shapes, which reach from (-50,
    // -20) to (310, 310). That makes the width 310 + 50 = 360 and the height 310 + 20 = 330.
    const QRectF expected(-50, -20, 360, 330);
    QCOMPARE(m_tree->artboards().data()->rect(), expected);
    QCOMPARE(m_tree->root().data()->rect(), expected);

    // A change inside walks up and drops the cached bounds on the way.
    scene.inWorkspace->setPosition(QPointF(400, 300));
    // The shape now ends at 410 instead of 310, so the width grows by 100 to 460 while the height
    // stays.
    QCOMPARE(m_tree->root().data()->rect(), QRectF(-50, -20, 460, 330));
}

// "local" is the point in the coordinates of the object that was hit: (60, 30) in the shape at
// (50, 20) is (10, 10). For the artboard at the origin it stays (60, 30).
void tst_StyleObject::objectAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("hideArtboard");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QPointF>("local");

    QTest::newRow("shape in artboard") << QPointF(60, 30) << 0 << false << "inArtboard" << QPointF(10, 10);
    QTest::newRow("its artboard") << QPointF(60, 30) << 5 << false << "artboard" << QPointF(60, 30);
    // Filter 8 is the kind number of an artboard, as listed in factoryKinds_data.
    QTest::newRow("artboard by kind") << QPointF(60, 30) << 8 << false << "artboard" << QPointF(60, 30);
    // The point is inside the artboard but beside its shape, which ends at (80, 50). With filter 0
    // the artboard itself is no answer.
    QTest::newRow("empty artboard area") << QPointF(150, 80) << 0 << false << "null" << QPointF();
    // The point lies outside the artboard and both shapes, and the workspace still takes it, so it
    // has no outer limit here.
    QTest::newRow("only workspace, containers") << QPointF(1000, 1000) << 5 << false << "workspace"
                                                << QPointF(1000, 1000);
    QTest::newRow("only workspace, shapes") << QPointF(1000, 1000) << 0 << false << "null" << QPointF();
    QTest::newRow("shape in workspace") << QPointF(305, 302) << 0 << false << "inWorkspace" << QPointF(5, 2);
    QTest::newRow("hidden artboard hides its shape") << QPointF(60, 30) << 0 << true << "null" << QPointF();
    // The hidden artboard is passed over, and the search goes on to the workspace at the same
    // point.
    QTest::newRow("hidden artboard gives way") << QPointF(60, 30) << 5 << true << "workspace" << QPointF(60, 30);
}

void tst_StyleObject::objectAt()
{
    QFETCH(QPointF, point);
    QFETCH(int, filter);
    QFETCH(bool, hideArtboard);
    QFETCH(QString, expected);
    QFETCH(QPointF, local);

    Scene scene = buildScene(m_tree);
    m_listener.alias(scene.workspace, QStringLiteral("workspace"));
    m_listener.alias(scene.artboard, QStringLiteral("artboard"));
    m_listener.alias(scene.inArtboard, QStringLiteral("inArtboard"));
    m_listener.alias(scene.inWorkspace, QStringLiteral("inWorkspace"));
    if (hideArtboard)
        scene.artboard->setVisible(false);

    // Starts at a value no row expects, so a hit that failed to fill in the point would be
    // noticed.
    QPointF localPoint(-1, -1);
    StyleObject *hit = m_tree->objectAt(point, &localPoint, StyleObjectRef(), filter);
    QCOMPARE(m_listener.nameOf(hit), expected);
    // A miss is checked by its name "null" alone; what the point holds then is left open.
    if (hit)
        QCOMPARE(localPoint, local);
}

// Runs the tests on a QCoreApplication, so nothing here may need a GUI application or a display.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(tst_StyleObject)
#include "tst_styleobject.moc"
