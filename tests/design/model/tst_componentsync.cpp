#include "RecordingListener.h"

#include "design/model/StyleCanonicalSize.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleComponentSync.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QUuid id(uint n)
{
    return QUuid(n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

StyleObjectRef ref(StyleObject *object)
{
    return StyleObjectRef(object);
}

// An object's names from its top-level component or artboard child down,
// e.g. "U1/A/G/R2".
QString path(const StyleObject *object)
{
    if (!object)
        return QStringLiteral("null");
    QStringList names;
    for (const StyleObject *up = object; up; up = up->parent()) {
        names.prepend(up->name().isEmpty() ? objectKindName(const_cast<StyleObject *>(up)) : up->name());
        const StyleObject *parent = up->parent();
        if (!parent || parent->kind() == StyleObjectKind::Components || parent->kind() == StyleObjectKind::Artboard)
            break;
    }
    return names.join(QLatin1Char('/'));
}

QColor fillColor(StyleObject *object)
{
    return IStyleShapeAppearance::cast(object)->fill().color();
}

void setFillColor(StyleObject *object, const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    IStyleShapeAppearance::cast(object)->setFill(fill);
}

// Logs the object notifications by path.
class PathListener : public RecordingListener
{
public:
    QStringList events;

    // The events that contain filter, sorted; they leave the log.
    QStringList takeEvents(const QString &filter)
    {
        QStringList taken, kept;
        for (const QString &event : std::as_const(events))
            (event.contains(filter) ? taken : kept).append(event);
        events = kept;
        taken.sort();
        return taken;
    }

    void objectInserted(StyleObject *object) override
    {
        events.append(QStringLiteral("inserted %1 @%2").arg(path(object)).arg(object->parent()->indexOf(object)));
    }
    void objectAboutToBeRemoved(StyleObject *object) override
    {
        events.append(QStringLiteral("removed %1").arg(path(object)));
    }
    void objectAboutToChange(StyleObject *object, quint64 mask) override
    {
        if (object->kind() != StyleObjectKind::Component)
            events.append(QStringLiteral("aboutToChange %1 %2").arg(path(object), RecordingListener::mask(mask)));
    }
    void objectChanged(StyleObject *object, quint64 mask) override
    {
        // Link bookkeeping is reported as changes of components with mask 0.
        if (object->kind() != StyleObjectKind::Component)
            events.append(QStringLiteral("changed %1 %2").arg(path(object), RecordingListener::mask(mask)));
    }
    void objectMoved(StyleObject *object, StyleObject *, StyleObject *newParent, int) override
    {
        if (newParent)
            events.append(QStringLiteral("moved %1 @%2").arg(path(object)).arg(newParent->indexOf(object)));
    }
};

// One master M (default state A with R, G and G/R2, and state B cloned from
// A), its linked instance L, instances U1 and U2 on the board, and a second
// master O whose state holds an instance IM of M, with O's instance IO on
// the board. Synchronisation is on, as inside a document command.
struct Fixture
{
    StyleObjectTreeMeta tree;
    PathListener listener;
    StyleObject *board = nullptr;
    StyleComponentMeta *M = nullptr;
    StyleComponentState *A = nullptr;
    StyleComponentState *B = nullptr;
    StyleObject *R = nullptr;
    StyleObject *G = nullptr;
    StyleObject *R2 = nullptr;
    StyleComponentMeta *L = nullptr;
    StyleComponentMeta *U1 = nullptr;
    StyleComponentMeta *U2 = nullptr;
    StyleComponentMeta *O = nullptr;
    StyleComponentMeta *IM = nullptr;
    StyleComponentMeta *IO = nullptr;

    Fixture()
    {
        tree.setListener(&listener);
        board = tree.createArtboard(id(1));
        board->setName(QStringLiteral("board"));
        M = StyleComponentMeta::cast(tree.createComponent(id(10), tree.components(), id(100)));
        A = M->createState(id(11), id(100));
        R = tree.createRect(id(12), ref(A));
        G = tree.createGroup(id(13), ref(A));
        R2 = tree.createRect(id(14), ref(G));
        name(M, "M");
        name(A, "A");
        name(R, "R");
        name(G, "G");
        name(R2, "R2");
        setFillColor(R, Qt::white);

        tree.setSyncEnabled(true);
        B = M->cloneDefaultState(id(101));
        name(B, "B");
        // The studio's way to the linked instance: an instance marked linked,
        // which then receives the master's other states.
        L = M->createInstance(board);
        L->setLinked(true);
        L->ensureComponentStates();
        U1 = M->createInstance(board);
        U2 = M->createInstance(board);
        name(L, "L");
        name(U1, "U1");
        name(U2, "U2");

        O = StyleComponentMeta::cast(tree.createComponent(id(20), tree.components(), id(200)));
        StyleComponentState *OA = O->createState(id(21), id(200));
        name(O, "O");
        name(OA, "OA");
        IM = M->createInstance(OA);
        name(IM, "IM");
        IO = O->createInstance(board);
        name(IO, "IO");
        listener.events.clear();
    }
    ~Fixture() { tree.setListener(nullptr); }

    // Renames without mirroring.
    void name(StyleObject *object, const char *text)
    {
        const bool sync = tree.isSyncEnabled();
        tree.setSyncEnabled(false);
        object->setName(QString::fromLatin1(text));
        tree.setSyncEnabled(sync);
    }

    StyleObject *at(const QString &where)
    {
        return findPath(tree.root().data(), where);
    }
    StyleObject *findPath(StyleObject *from, const QString &where)
    {
        if (from->parent() && path(from) == where && from->kind() != StyleObjectKind::Artboards)
            return from;
        const int count = from->childCount();
        for (int i = 0; i < count; ++i) {
            if (StyleObject *found = findPath(from->childAt(i).data(), where))
                return found;
        }
        return nullptr;
    }

    // Every Inherited link of every component, as "owner: key -> value".
    QStringList graph()
    {
        QStringList lines;
        collect(tree.root().data(), lines);
        lines.sort();
        return lines;
    }
    void collect(StyleObject *object, QStringList &lines)
    {
        if (const StyleComponentMeta *component = StyleComponentMeta::cast(object)) {
            const StyleInheritedLinks &links = component->metainfo().Inherited;
            for (auto it = links.cbegin(); it != links.cend(); ++it) {
                lines.append(QStringLiteral("%1: %2 -> %3")
                                 .arg(path(component), path(tree.find(it.key()).data()),
                                      path(tree.find(it.value()).data())));
            }
        }
        const int count = object->childCount();
        for (int i = 0; i < count; ++i)
            collect(object->childAt(i).data(), lines);
    }
};

QStringList minus(QStringList a, const QStringList &b)
{
    for (const QString &line : b)
        a.removeOne(line);
    return a;
}

QStringList links(const QString &owner, const QString &from, const QString &to, const QStringList &rest)
{
    QStringList lines;
    for (const QString &tail : rest)
        lines.append(QStringLiteral("%1: %2%4 -> %3%4").arg(owner, from, to, tail));
    return lines;
}

} // namespace

class tst_ComponentSync : public QObject
{
    Q_OBJECT

private slots:
    void fixtureLinks();
    void masterChangeReachesEveryTargetOnce();
    void linkedInstanceChangeFlowsBack();
    void nestedInstanceEditReachesItsCopies();
    void canonicalSizeResetWithoutValueWritesNoCopy();
    void insertionMirrors();
    void insertionIntoLinkedInstanceFlowsBack();
    void stateInsertionIsNotPushed();
    void removalMirrors();
    void linkedInstanceStructureFlowsBack();
    void removingMasterStates();
    void movesWithinAState();
    void moveAcrossStates();
    void createInstance();
    void cloneDefaultStateAndRemoveMasterState();
    void randomEditsKeepCopiesInStep_data();
    void randomEditsKeepCopiesInStep();
    void nothingMirrorsWhenOff_data();
    void nothingMirrorsWhenOff();
    void changeVisitsOnlyInstancesHoldingACopy();
    void indexGivesTheWalksResult_data();
    void indexGivesTheWalksResult();
};

void tst_ComponentSync::fixtureLinks()
{
    Fixture f;
    const QStringList objects{"", "/R", "/G", "/G/R2"};
    QStringList expected;
    expected += links("M", "M/A", "M/B", objects);
    expected += links("L", "M/A", "L/A", objects);
    expected += links("L", "M/B", "L/B", objects);
    expected += links("U1", "M/A", "U1/A", objects);
    expected += links("U2", "M/A", "U2/A", objects);
    // The instance nested in O has every state (O is a master); O's own
    // instance copies it with O's active state only.
    expected += links("O/OA/IM", "M/A", "O/OA/IM/A", objects);
    expected += links("O/OA/IM", "M/B", "O/OA/IM/B", objects);
    expected += QStringLiteral("O: M -> O/OA/IM");
    expected += links("IO", "O/OA", "IO/OA", {""});
    expected += links("IO", "O/OA/IM", "IO/OA/IM", {""});
    expected += links("IO/OA/IM", "O/OA/IM/A", "IO/OA/IM/A", objects);
    expected.sort();
    QCOMPARE(f.graph(), expected);

    const StyleComponentEntry *entry = f.tree.findComponentEntry(id(100));
    QCOMPARE(entry->master, f.M);
    QCOMPARE(entry->linkedInstance, f.L);
    QCOMPARE(entry->instances.size(), 4);
    QCOMPARE(f.L->states().size(), 2);
    QCOMPARE(f.U1->states().size(), 1);
    // Copies of instances nested in a master are reached only through it.
    QVERIFY(StyleComponentSync::isNestedCopy(f.IM));
    QVERIFY(StyleComponentSync::isNestedCopy(StyleComponentMeta::cast(f.at(QStringLiteral("IO/OA/IM")))));
    QVERIFY(!StyleComponentSync::isNestedCopy(f.U1));
}

void tst_ComponentSync::masterChangeReachesEveryTargetOnce()
{
    Fixture f;
    setFillColor(f.R, Qt::red);
    // Nested copies (inside O and IO) are reached only through O's changes.
    const QStringList targets{"L/A/R", "L/B/R", "M/A/R", "M/B/R", "U1/A/R", "U2/A/R"};
    QStringList expectedChanged, expectedAbout;
    for (const QString &target : targets) {
        expectedChanged.append(QStringLiteral("changed %1 0x400000").arg(target));
        expectedAbout.append(QStringLiteral("aboutToChange %1 0x400000").arg(target));
    }
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")), expectedChanged);
    QCOMPARE(f.listener.takeEvents(QStringLiteral("aboutToChange ")), expectedAbout);
    for (const QString &target : targets)
        QCOMPARE(fillColor(f.at(target)), QColor(Qt::red));
    QCOMPARE(fillColor(f.at(QStringLiteral("O/OA/IM/A/R"))), QColor(Qt::white));
}

void tst_ComponentSync::linkedInstanceChangeFlowsBack()
{
    Fixture f;
    setFillColor(f.at(QStringLiteral("L/A/R")), Qt::green);
    // The master and through it every other target; the linked instance's
    // own rectangle is not written a second time.
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")),
             (QStringList{"changed L/A/R 0x400000", "changed L/B/R 0x400000", "changed M/A/R 0x400000",
                          "changed M/B/R 0x400000", "changed U1/A/R 0x400000", "changed U2/A/R 0x400000"}));
    QCOMPARE(fillColor(f.R), QColor(Qt::green));
    QCOMPARE(fillColor(f.at(QStringLiteral("U2/A/R"))), QColor(Qt::green));
    QVERIFY(!f.tree.findComponentEntry(id(100))->busy);

    // An edit of an unlinked instance stays there.
    setFillColor(f.at(QStringLiteral("U1/A/R")), Qt::blue);
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")), QStringList{"changed U1/A/R 0x400000"});
}

void tst_ComponentSync::nestedInstanceEditReachesItsCopies()
{
    Fixture f;
    setFillColor(f.at(QStringLiteral("O/OA/IM/A/R")), Qt::yellow);
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")),
             (QStringList{"changed IO/OA/IM/A/R 0x400000", "changed O/OA/IM/A/R 0x400000"}));
    QCOMPARE(fillColor(f.R), QColor(Qt::white));
}

// A layout resets the canonical size of every child it places, reporting
// even where none was set. Such a reset changes no value: it is reported,
// but no copy is written, where one that clears or sets a value reaches
// every copy. An instance that differs from the master elsewhere (here U1's
// fill) would otherwise take a write, and that write is a change inside
// whatever holds the instance.
void tst_ComponentSync::canonicalSizeResetWithoutValueWritesNoCopy()
{
    Fixture f;
    StyleShape *R = StyleShape::cast(f.R);
    const bool sync = f.tree.isSyncEnabled();
    f.tree.setSyncEnabled(false);
    setFillColor(f.at(QStringLiteral("U1/A/R")), Qt::blue);
    f.tree.setSyncEnabled(sync);
    f.listener.events.clear();
    const QStringList targets{"L/A/R", "L/B/R", "M/A/R", "M/B/R", "U1/A/R", "U2/A/R"};
    const auto canonicalOf = [&](const QString &where) { return StyleShape::cast(f.at(where))->canonicalSize(); };

    QVERIFY(!R->hasCanonicalSize());
    R->resetCanonicalSize();
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")), QStringList{"changed M/A/R 0x80000"});
    QCOMPARE(f.listener.takeEvents(QStringLiteral("aboutToChange ")), QStringList{"aboutToChange M/A/R 0x80000"});

    const StyleCanonicalSize size(40, 30, 1, 2, 3, 4);
    R->setCanonicalSize(size);
    QStringList expected;
    for (const QString &target : targets)
        expected.append(QStringLiteral("changed %1 0x80000").arg(target));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")), expected);
    for (const QString &target : targets)
        QCOMPARE(canonicalOf(target), size);

    // A reset that clears a value reaches the copies as before.
    R->resetCanonicalSize();
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")), expected);
    for (const QString &target : targets)
        QVERIFY(!StyleShape::cast(f.at(target))->hasCanonicalSize());
    QCOMPARE(fillColor(f.at(QStringLiteral("U1/A/R"))), QColor(Qt::blue));

    // From the linked instance: nothing flows back for a reset without value.
    StyleShape::cast(f.at(QStringLiteral("L/A/R")))->resetCanonicalSize();
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")), QStringList{"changed L/A/R 0x80000"});
}

void tst_ComponentSync::insertionMirrors()
{
    Fixture f;
    const QStringList before = f.graph();
    StyleObject *x = f.tree.create(id(30), QUuid(), StyleObjectKind::Ellipse, ref(f.A), 1).data();
    QVERIFY(x);
    QCOMPARE(f.listener.takeEvents(QStringLiteral("inserted ")),
             (QStringList{"inserted L/A/Ellipse @1", "inserted L/B/Ellipse @1", "inserted M/A/Ellipse @1",
                          "inserted M/B/Ellipse @1", "inserted U1/A/Ellipse @1", "inserted U2/A/Ellipse @1"}));
    QCOMPARE(minus(f.graph(), before),
             (QStringList{"L: M/A/Ellipse -> L/A/Ellipse", "L: M/B/Ellipse -> L/B/Ellipse",
                          "M: M/A/Ellipse -> M/B/Ellipse", "U1: M/A/Ellipse -> U1/A/Ellipse",
                          "U2: M/A/Ellipse -> U2/A/Ellipse"}));

    // A deep insertion takes the children along, linked one by one.
    StyleObject *group = f.tree.createGroup(id(31), ref(f.B));
    f.name(group, "H");
    StyleObject *inner = f.tree.createRect(id(32), ref(group));
    f.name(inner, "HR");
    const QStringList graphBefore = f.graph();
    f.listener.events.clear();
    // Inserting into another state of the master clones it nowhere else in
    // the master; the linked instance has that state.
    StyleObjectRef copy = f.tree.clone(ref(group), ref(f.B), -1, true, nullptr);
    QVERIFY(!copy.isNull());
    // Mirrors are made empty and receive their properties (the name too)
    // as the copy is filled.
    QCOMPARE(f.listener.takeEvents(QStringLiteral("inserted ")),
             (QStringList{"inserted L/B/Group @4", "inserted L/B/H/Rect @0", "inserted M/B/Group @4",
                          "inserted M/B/H/Rect @0"}));
    QCOMPARE(f.at(QStringLiteral("L/B"))->childCount(), 5);
    QVERIFY(f.at(QStringLiteral("L/B/H/HR")));
    QVERIFY(minus(f.graph(), graphBefore).contains(QStringLiteral("M: M/B/H/HR -> M/B/H/HR")));
}

void tst_ComponentSync::insertionIntoLinkedInstanceFlowsBack()
{
    Fixture f;
    StyleObject *la = f.at(QStringLiteral("L/A"));
    const QStringList before = f.graph();
    StyleObject *y = f.tree.create(id(40), QUuid(), StyleObjectKind::Line, ref(la), 0).data();
    f.name(y, "Y");
    QCOMPARE(la->childCount(), 3);
    QCOMPARE(f.A->childCount(), 3);
    QCOMPARE(f.at(QStringLiteral("U1/A"))->childCount(), 3);
    QCOMPARE(f.at(QStringLiteral("L/B"))->childCount(), 3);
    QCOMPARE(f.A->childAt(0).data()->kind(), int(StyleObjectKind::Line));
    // The linked instance's line now follows the master's new line.
    const QStringList added = minus(f.graph(), before);
    QVERIFY2(added.contains(QStringLiteral("L: M/A/Line -> L/A/Y")), qPrintable(added.join(QLatin1Char('\n'))));
    QVERIFY(added.contains(QStringLiteral("U1: M/A/Line -> U1/A/Line")));
    QVERIFY(added.contains(QStringLiteral("M: M/A/Line -> M/B/Line")));
    QVERIFY(!f.tree.findComponentEntry(id(100))->busy);
}

void tst_ComponentSync::stateInsertionIsNotPushed()
{
    Fixture f;
    StyleComponentStateMeta *c = f.M->cloneDefaultState(id(102));
    QVERIFY(c);
    QCOMPARE(f.M->states().size(), 3);
    QCOMPARE(f.L->states().size(), 2);
    QCOMPARE(f.U1->states().size(), 1);
    // An instance receives it on demand.
    QCOMPARE(f.U1->stateCount(), 3);
    QVERIFY(f.U1->state(2));
    QCOMPARE(f.U1->states().size(), 2);
    QCOMPARE(f.U1->states().at(1)->stateId(), id(102));
}

void tst_ComponentSync::removalMirrors()
{
    Fixture f;
    const QStringList before = f.graph();
    f.tree.remove(ref(f.G));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("removed ")),
             (QStringList{"removed L/A/G", "removed L/A/G/R2", "removed L/B/G", "removed L/B/G/R2", "removed M/A/G",
                          "removed M/A/G/R2", "removed M/B/G", "removed M/B/G/R2", "removed U1/A/G",
                          "removed U1/A/G/R2", "removed U2/A/G", "removed U2/A/G/R2"}));
    // The nested copy inside O keeps its objects; its links now name a
    // removed key.
    const QStringList gone = minus(before, f.graph());
    QCOMPARE(gone.size(), 14);
    for (const QString &line : gone)
        QVERIFY2(line.contains(QLatin1String("/G")), qPrintable(line));

    // A rectangle of a cloned state carries a link of the master.
    StyleObject *mbr = f.at(QStringLiteral("M/B/R"));
    f.tree.remove(ref(mbr));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("removed ")), (QStringList{"removed L/B/R", "removed M/B/R"}));
    QVERIFY(!f.graph().contains(QStringLiteral("M: M/A/R -> M/B/R")));
    QVERIFY(f.M->inheritingObjects(f.R).isEmpty());
    QVERIFY(f.at(QStringLiteral("L/A/R")));
}

void tst_ComponentSync::linkedInstanceStructureFlowsBack()
{
    Fixture f;
    // A move inside the linked instance moves the master's object, and the
    // master's move reaches the instances.
    QVERIFY(f.at(QStringLiteral("L/A/R"))->setParent(f.at(QStringLiteral("L/A/G")), 1));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("moved ")),
             (QStringList{"moved L/A/G/R @1", "moved L/B/G/R @1", "moved M/A/G/R @1", "moved M/B/G/R @1",
                          "moved U1/A/G/R @1", "moved U2/A/G/R @1"}));
    QCOMPARE(f.R->parent(), f.G);
    QVERIFY(f.graph().contains(QStringLiteral("L: M/A/G/R -> L/A/G/R")));

    // A removal inside the linked instance removes the master's object and
    // its copies; the linked instance's object goes once.
    f.tree.remove(ref(f.at(QStringLiteral("L/A/G/R2"))));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("removed ")),
             (QStringList{"removed L/A/G/R2", "removed L/B/G/R2", "removed M/A/G/R2", "removed M/B/G/R2",
                          "removed U1/A/G/R2", "removed U2/A/G/R2"}));
    QVERIFY(!f.tree.findComponentEntry(id(100))->busy);

    // Removing the linked instance itself leaves the master alone.
    f.tree.remove(ref(f.L));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("removed M/")), QStringList());
    QCOMPARE(f.A->childCount(), 1);
    QVERIFY(f.tree.isSyncEnabled());
    QCOMPARE(f.tree.findComponentEntry(id(100))->linkedInstance, nullptr);
}

void tst_ComponentSync::removingMasterStates()
{
    Fixture f;
    f.tree.remove(ref(f.B));
    QVERIFY(f.listener.takeEvents(QStringLiteral("removed ")).contains(QStringLiteral("removed L/B")));
    QVERIFY(!f.at(QStringLiteral("L/B")));
    QCOMPARE(f.L->states().size(), 1);
    QVERIFY(!f.graph().contains(QStringLiteral("M: M/A -> M/B")));

    // Removing the whole master empties its instances, which stay.
    f.tree.remove(ref(f.M));
    QCOMPARE(f.L->states().size(), 0);
    QCOMPARE(f.U1->states().size(), 0);
    QVERIFY(f.U2->parent());
    QCOMPARE(f.U1->masterComponent(), nullptr);
    QVERIFY(f.tree.findComponentEntry(id(100)));
    QCOMPARE(f.tree.findComponentEntry(id(100))->master, nullptr);
}

void tst_ComponentSync::movesWithinAState()
{
    Fixture f;
    QVERIFY(f.R->setParent(f.G, 0));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("moved ")),
             (QStringList{"moved L/A/G/R @0", "moved L/B/G/R @0", "moved M/A/G/R @0", "moved M/B/G/R @0",
                          "moved U1/A/G/R @0", "moved U2/A/G/R @0"}));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("removed ")), QStringList());
    for (const QString &where : QStringList{"L/A/G", "U1/A/G", "M/B/G"})
        QCOMPARE(f.at(where)->childCount(), 2);

    // Reordering inside one parent is mirrored too.
    QVERIFY(f.G->setParent(f.A, 0));
    f.listener.events.clear();
    QVERIFY(f.G->setParent(f.A, 1));
    QCOMPARE(f.A->childAt(0).data(), f.G);
    QCOMPARE(f.at(QStringLiteral("U2/A"))->childAt(0).data()->name(), QStringLiteral("G"));
}

void tst_ComponentSync::moveAcrossStates()
{
    Fixture f;
    const QStringList before = f.graph();
    QVERIFY(f.R2->setParent(f.B, -1));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("removed ")),
             (QStringList{"removed L/A/G/R2", "removed L/B/G/R2", "removed M/B/G/R2", "removed U1/A/G/R2",
                          "removed U2/A/G/R2"}));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("inserted ")), QStringList{"inserted L/B/Rect @2"});
    // (The nested copy inside O is not a target: its links keep naming R2.)
    const QStringList after = f.graph();
    auto outsideO = [](QStringList lines) {
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("O/OA/IM:")); });
        return lines;
    };
    QCOMPARE(outsideO(minus(after, before)), QStringList{"L: M/B/R2 -> L/B/R2"});
    QCOMPARE(outsideO(minus(before, after)),
             (QStringList{"L: M/A/G/R2 -> L/A/G/R2", "L: M/B/G/R2 -> L/B/G/R2", "M: M/A/G/R2 -> M/B/G/R2",
                          "U1: M/A/G/R2 -> U1/A/G/R2", "U2: M/A/G/R2 -> U2/A/G/R2"}));
    QCOMPARE(f.B->childCount(), 3);
    QCOMPARE(f.at(QStringLiteral("L/B"))->childAt(2).data()->name(), QStringLiteral("R2"));
    QCOMPARE(f.at(QStringLiteral("U1/A/G"))->childCount(), 0);
}

void tst_ComponentSync::createInstance()
{
    Fixture f;
    StyleComponentMeta *u3 = f.M->createInstance(f.board, 0);
    QVERIFY(u3);
    f.name(u3, "U3");
    QCOMPARE(u3->role(), int(StyleComponentMeta::Instance));
    QCOMPARE(u3->componentId(), id(100));
    QCOMPARE(u3->states().size(), 1);
    QCOMPARE(u3->states().first()->stateId(), id(100));
    QCOMPARE(f.board->childAt(0).data(), u3);
    QStringList expected = links("U3", "M/A", "U3/A", {"", "/R", "/G", "/G/R2"});
    expected.sort();
    QStringList mine = f.graph().filter(QStringLiteral("U3: "));
    QCOMPARE(mine, expected);
    QCOMPARE(f.tree.findComponentEntry(id(100))->instances.last(), u3);

    // Asked through an instance, the master is the one copied.
    StyleComponentMeta *u4 = f.U1->createInstance(f.board);
    QCOMPARE(u4->states().size(), 1);
    QCOMPARE(u4->masterComponent(), f.M);
}

void tst_ComponentSync::cloneDefaultStateAndRemoveMasterState()
{
    Fixture f;
    StyleComponentStateMeta *fresh = f.M->cloneDefaultState();
    QVERIFY(fresh);
    QVERIFY(!fresh->stateId().isNull());
    QVERIFY(fresh->stateId() != id(100) && fresh->stateId() != id(101));
    QCOMPARE(f.A->stateId(), id(100));
    QCOMPARE(f.M->defaultState(), f.A);
    QCOMPARE(fresh->childCount(), 2);

    QVERIFY(!f.M->removeMasterState(0));
    QCOMPARE(f.M->states().size(), 3);
    // Removed through an instance, the master's state goes, with the
    // linked instance's copy.
    QVERIFY(f.U1->removeMasterState(1));
    QCOMPARE(f.M->states().size(), 2);
    QCOMPARE(f.L->states().size(), 1);
    QCOMPARE(f.U1->states().size(), 1);
    QVERIFY(!f.M->removeMasterState(5));
}

// Kind, name, fill and children of an object, in child order.
static QString shape(StyleObject *object)
{
    QString text = objectKindName(object) + QLatin1Char(':') + object->name();
    if (object->kind() >= StyleObjectKind::Rect && object->kind() != StyleObjectKind::Group)
        text += QLatin1Char(':') + fillColor(object).name();
    const int count = object->childCount();
    if (count > 0) {
        QStringList children;
        for (int i = 0; i < count; ++i)
            children.append(shape(object->childAt(i).data()));
        text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return text;
}

static void containersIn(StyleObject *object, QList<StyleObject *> &out)
{
    if (object->kind() == StyleObjectKind::Group || object->kind() == StyleObjectKind::ComponentState)
        out.append(object);
    const int count = object->childCount();
    for (int i = 0; i < count; ++i)
        containersIn(object->childAt(i).data(), out);
}

static void shapesIn(StyleObject *object, QList<StyleObject *> &out)
{
    const int count = object->childCount();
    for (int i = 0; i < count; ++i) {
        out.append(object->childAt(i).data());
        shapesIn(object->childAt(i).data(), out);
    }
}

static bool isInside(const StyleObject *object, const StyleObject *ancestor)
{
    for (const StyleObject *up = object; up; up = up->parent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

// A rectangle or group named after its uuid number, at a random place in
// one of containers.
static void createRandomChild(Fixture &f, QRandomGenerator &random, const QList<StyleObject *> &containers,
                              uint &next)
{
    StyleObject *parent = containers.at(random.bounded(int(containers.size())));
    const int index = random.bounded(parent->childCount() + 1);
    const int kind = random.bounded(2) ? StyleObjectKind::Rect : StyleObjectKind::Group;
    StyleObject *made = f.tree.create(id(next), QUuid(), kind, ref(parent), index).data();
    made->setName(QStringLiteral("n%1").arg(next++));
}

void tst_ComponentSync::randomEditsKeepCopiesInStep_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("fromLinked");
    QTest::addRow("master edits, seed 1") << 1u << false;
    QTest::addRow("master edits, seed 2") << 2u << false;
    QTest::addRow("linked instance edits, seed 3") << 3u << true;
    QTest::addRow("linked instance edits, seed 4") << 4u << true;
}

void tst_ComponentSync::randomEditsKeepCopiesInStep()
{
    QFETCH(quint32, seed);
    QFETCH(bool, fromLinked);
    Fixture f;
    QRandomGenerator random(seed);
    StyleObject *edited = fromLinked ? f.at(QStringLiteral("L/A")) : f.A;
    uint next = 1000;
    for (int step = 0; step < 150; ++step) {
        QList<StyleObject *> containers, shapes;
        containersIn(edited, containers);
        shapesIn(edited, shapes);
        const int operation = random.bounded(4);
        if (operation == 0 || shapes.isEmpty()) {
            createRandomChild(f, random, containers, next);
        } else if (operation == 1) {
            f.tree.remove(ref(shapes.at(random.bounded(int(shapes.size())))));
        } else if (operation == 2) {
            StyleObject *object = shapes.at(random.bounded(int(shapes.size())));
            StyleObject *parent = containers.at(random.bounded(int(containers.size())));
            if (isInside(parent, object))
                continue;
            object->setParent(parent, random.bounded(parent->childCount() + 1));
        } else {
            StyleObject *object = shapes.at(random.bounded(int(shapes.size())));
            if (object->kind() != StyleObjectKind::Group)
                setFillColor(object, QColor::fromRgb(random.bounded(256), random.bounded(256), 0));
        }
        // The states' content, without the states' own names.
        auto content = [](StyleObject *state) { return shape(state).section(QLatin1Char('['), 1); };
        const QString master = content(f.A);
        for (const QString &where : QStringList{"L/A", "U1/A", "U2/A", "M/B", "L/B"})
            QVERIFY2(content(f.at(where)) == master,
                     qPrintable(QStringLiteral("step %1, %2:\n%3\nmaster:\n%4").arg(step).arg(where, shape(f.at(where)), master)));
    }
    QVERIFY(!f.tree.findComponentEntry(id(100))->busy);
}

void tst_ComponentSync::nothingMirrorsWhenOff_data()
{
    QTest::addColumn<bool>("bracket");
    QTest::addRow("synchronisation off") << false;
    QTest::addRow("inside a tree update bracket") << true;
}

void tst_ComponentSync::nothingMirrorsWhenOff()
{
    QFETCH(bool, bracket);
    Fixture f;
    if (bracket)
        f.tree.beginUpdate();
    else
        f.tree.setSyncEnabled(false);
    const QStringList before = f.graph();

    setFillColor(f.R, Qt::red);
    setFillColor(f.at(QStringLiteral("L/A/R")), Qt::green);
    f.tree.createRect(id(50), ref(f.A));
    QCOMPARE(f.graph(), before);
    QCOMPARE(fillColor(f.at(QStringLiteral("U1/A/R"))), QColor(Qt::white));
    QCOMPARE(fillColor(f.R), QColor(Qt::red));
    QCOMPARE(f.at(QStringLiteral("U1/A"))->childCount(), 2);
    QCOMPARE(f.at(QStringLiteral("M/B"))->childCount(), 2);

    QVERIFY(f.R2->setParent(f.A, 0));
    f.tree.remove(ref(f.G));
    QVERIFY(f.at(QStringLiteral("L/A/G/R2")));
    QVERIFY(f.at(QStringLiteral("M/B/G/R2")));
    QVERIFY(f.at(QStringLiteral("U2/A/G/R2")));
    QCOMPARE(f.at(QStringLiteral("L/B"))->childCount(), 2);
    if (bracket)
        f.tree.endUpdate();
}

// Instances of a master show one state: an edit in another state has no copy
// in them, and only the instances whose links hold the edited object are
// looked at, however many others the master has.
void tst_ComponentSync::changeVisitsOnlyInstancesHoldingACopy()
{
    Fixture f;
    for (int i = 0; i < 60; ++i)
        f.M->createInstance(f.board);
    StyleObject *inB = f.at(QStringLiteral("M/B/R"));
    const StyleComponentEntry *entry = f.tree.findComponentEntry(id(100));
    qsizetype holders = 0;
    for (StyleObject *instance : entry->instances)
        holders += StyleComponentMeta::cast(instance)->metainfo().Inherited.contains(inB->uuid()) ? 1 : 0;
    QCOMPARE(entry->instances.size(), 64);
    QCOMPARE(holders, 1); // O/OA/IM, which has every state

    // The first step walks every instance, which costs what building the
    // index would; the second builds it; the next ones use it.
    quint64 before = StyleComponentSync::instanceVisits();
    quint64 builds = StyleComponentSync::instanceIndexBuilds();
    setFillColor(inB, Qt::red);
    QCOMPARE(StyleComponentSync::instanceVisits() - before, quint64(64));
    QCOMPARE(StyleComponentSync::instanceIndexBuilds(), builds);
    setFillColor(inB, Qt::yellow);
    QCOMPARE(StyleComponentSync::instanceIndexBuilds(), builds + 1);
    f.listener.events.clear();
    before = StyleComponentSync::instanceVisits();
    builds = StyleComponentSync::instanceIndexBuilds();
    setFillColor(inB, Qt::blue);
    QCOMPARE(StyleComponentSync::instanceVisits() - before, quint64(holders));
    QCOMPARE(StyleComponentSync::instanceIndexBuilds(), builds);
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")),
             (QStringList{"changed L/B/R 0x400000", "changed M/B/R 0x400000"}));

    // An edit in the state every instance shows reaches all of them.
    const quint64 beforeA = StyleComponentSync::instanceVisits();
    setFillColor(f.R, Qt::green);
    QCOMPARE(StyleComponentSync::instanceVisits() - beforeA, quint64(64));
    QCOMPARE(f.listener.takeEvents(QStringLiteral("changed ")).size(), 2 + 2 + 62);
}

void tst_ComponentSync::indexGivesTheWalksResult_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addRow("seed 5") << 5u;
    QTest::addRow("seed 6") << 6u;
    QTest::addRow("seed 7") << 7u;
}

// The same edits, with the instance index and with a walk of every instance,
// leave the same tree and links and report the same notifications in the
// same order. Edits in both states, of the master and of the linked
// instance, make, remove and move objects, make and remove instances, switch
// their state, and move the link to another instance.
void tst_ComponentSync::indexGivesTheWalksResult()
{
    QFETCH(quint32, seed);
    auto run = [seed](bool indexed) {
        StyleComponentSync::setInstanceIndexEnabled(indexed);
        Fixture f;
        for (int i = 0; i < 6; ++i) {
            f.name(f.M->createInstance(f.board), qPrintable(QStringLiteral("m%1").arg(i)));
            f.name(f.O->createInstance(f.board), qPrintable(QStringLiteral("o%1").arg(i)));
        }
        QRandomGenerator random(seed);
        uint next = 1000;
        for (int step = 0; step < 300; ++step) {
            const StyleComponentEntry *entry = f.tree.findComponentEntry(id(100));
            const QList<StyleObject *> instances = entry->instances;
            StyleComponentMeta *linked = StyleComponentMeta::cast(entry->linkedInstance);
            QList<StyleObject *> roots{f.A, f.B};
            if (linked)
                roots += QList<StyleObject *>(linked->states().cbegin(), linked->states().cend());
            StyleObject *edited = roots.at(random.bounded(int(roots.size())));
            QList<StyleObject *> containers, shapes;
            containersIn(edited, containers);
            shapesIn(edited, shapes);
            // Mostly edits of existing objects, so that the index lives across
            // several steps between changes of the instance list.
            const int operation = random.bounded(20);
            f.listener.events.append(QStringLiteral("step %1 op %2").arg(step).arg(operation));
            if (operation < 2 || shapes.isEmpty()) {
                createRandomChild(f, random, containers, next);
            } else if (operation == 2) {
                f.tree.remove(ref(shapes.at(random.bounded(int(shapes.size())))));
            } else if (operation == 3) {
                StyleObject *object = shapes.at(random.bounded(int(shapes.size())));
                StyleObject *parent = containers.at(random.bounded(int(containers.size())));
                if (!isInside(parent, object))
                    object->setParent(parent, random.bounded(parent->childCount() + 1));
            } else if (operation < 12) {
                StyleObject *object = shapes.at(random.bounded(int(shapes.size())));
                if (object->kind() != StyleObjectKind::Group)
                    setFillColor(object, QColor::fromRgb(random.bounded(256), random.bounded(256), step % 256));
            } else if (operation == 12) {
                StyleComponentMeta *made = (random.bounded(2) ? f.M : f.O)->createInstance(f.board);
                f.name(made, qPrintable(QStringLiteral("u%1").arg(next++)));
            } else if (operation == 13 && !instances.isEmpty()) {
                StyleObject *instance = instances.at(random.bounded(int(instances.size())));
                if (!StyleComponentSync::isNestedCopy(StyleComponentMeta::cast(instance)))
                    f.tree.remove(ref(instance));
            } else if (operation < 19 && !instances.isEmpty()) {
                StyleComponentMeta *instance =
                    StyleComponentMeta::cast(instances.at(random.bounded(int(instances.size()))));
                if (!StyleComponentSync::isNestedCopy(instance) && f.M->states().size() > 1)
                    instance->setActiveStateIndex(random.bounded(int(f.M->states().size())));
            } else if (operation == 19 && !instances.isEmpty()) {
                StyleComponentMeta *instance =
                    StyleComponentMeta::cast(instances.at(random.bounded(int(instances.size()))));
                if (!StyleComponentSync::isNestedCopy(instance) && instance->parent() == f.board) {
                    if (linked)
                        linked->setLinked(false);
                    instance->setLinked(true);
                    instance->ensureComponentStates();
                }
            }
        }
        QStringList dump = f.listener.events;
        dump += shape(f.tree.root().data());
        dump += f.graph();
        return dump;
    };
    const QStringList walked = run(false);
    const QStringList indexed = run(true);
    StyleComponentSync::setInstanceIndexEnabled(true);
    QCOMPARE(indexed.size(), walked.size());
    for (qsizetype i = 0; i < walked.size(); ++i)
        QCOMPARE(indexed.at(i), walked.at(i));
}

QTEST_MAIN(tst_ComponentSync)
#include "tst_componentsync.moc"
