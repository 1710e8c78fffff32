/*
 * Checks the tree records behind the grid controller: which rows of a tree model are listed, in
 * what order and at what depth, as rows are opened, closed, sorted, pinned, inserted, removed and
 * moved. Tree wires a small named model to a controller, and its shown() turns the record list
 * into one string that the slots compare with an expected one. Changes go in through the
 * controller or straight through the model, and the records must follow both. Several slots then
 * call refresh() to compare the edited list with one built afresh from the open nodes.
 */
#include "FakeGridView.h"
#include "TreeTestModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelRecords.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

// a (a1 (a1x (a1x0), a1y), a2 (a2x)), b (b1 (b1x), b2), c (c1, flagged as never
// having children), d (children d1, d2 fetched on demand)
struct Tree
{
    // Declaration order matters, since members are destroyed in reverse: the controller goes
    // first, then the tester, and the model they both work on goes last.
    TreeTestModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    // The model tester walks and fetches the whole tree, so lazy checks go without it.
    explicit Tree(bool withTester = true)
    {
        auto *a = model.add(&model.root, QStringLiteral("a"));
        auto *a1 = model.add(a, QStringLiteral("a1"));
        model.add(model.add(a1, QStringLiteral("a1x")), QStringLiteral("a1x0"));
        model.add(a1, QStringLiteral("a1y"));
        model.add(model.add(a, QStringLiteral("a2")), QStringLiteral("a2x"));
        auto *b = model.add(&model.root, QStringLiteral("b"));
        model.add(model.add(b, QStringLiteral("b1")), QStringLiteral("b1x"));
        model.add(b, QStringLiteral("b2"));
        auto *c = model.add(&model.root, QStringLiteral("c"));
        model.add(c, QStringLiteral("c1"));
        // c1 is in the model all the same, so a refusal to open c can come only from this flag and
        // not from a lack of rows.
        c->neverHasChildren = true;
        model.add(&model.root, QStringLiteral("d"))->pending = QStringList{"d1", "d2"};
        if (withTester)
            tester = std::make_unique<QAbstractItemModelTester>(&model);
        controller.reset(FakeGridView::create(&view, true));
        controller->setModel(&model);
    }
    // The body runs before the members are destroyed, so the flag is set while the controller is
    // still alive.
    ~Tree() { view->destroying = true; }

    GridModelRecords *records() const { return static_cast<GridModelRecords *>(controller->records()); }
    // Paths are row names joined by slashes, as in "a/a1". They are looked up at each call, so
    // after a rename or a move the new path must be used.
    QModelIndex at(const char *path) const { return model.find(QString::fromLatin1(path)); }
    // Lists the name of every record from first to last, joined by single spaces. Rows under a
    // closed ancestor have no record and so are absent. expandToLevel() counts and splits on the
    // spaces, so names in this tree must not contain any.
    QString shown() const
    {
        QStringList names;
        for (int i = 0; i < controller->getRecordCount(); ++i)
            names << controller->records()->getModelIndex(i, 0).data().toString();
        return names.join(u' ');
    }
    bool expand(const char *path) { return controller->expand(at(path)); }
};

} // namespace

class TestGridRecordsTree : public QObject
{
    Q_OBJECT

private slots:
    void expandAndCollapse()
    {
        Tree t;
        QVERIFY(dynamic_cast<GridModelRecordsTree *>(t.controller->records()));
        QCOMPARE(t.shown(), QStringLiteral("a b c d"));

        // The collapsed ancestor opens first.
        QVERIFY(t.expand("a/a1"));
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 b c d"));
        QVERIFY(t.controller->isExpanded(t.at("a")));
        // Opening a/a1 has opened a as well, so there is nothing left to do and expand() returns
        // false, leaving the list as it was.
        QVERIFY(!t.expand("a"));
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 b c d"));

        // An index of another model is ignored.
        TreeTestModel other;
        other.add(other.add(&other.root, QStringLiteral("x")), QStringLiteral("y"));
        QVERIFY(!t.controller->expand(other.find(QStringLiteral("x/y"))));
        QVERIFY(!t.controller->expand(other.find(QStringLiteral("x"))));
        QVERIFY(!t.controller->collapse(other.find(QStringLiteral("x"))));
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 b c d"));

        // Flagged as never having children: refused, and no node made.
        QVERIFY(!t.expand("c"));
        QVERIFY(!t.records()->getNode(t.at("c")));
        QVERIFY(!t.controller->hasChildren(t.at("c")));

        QCOMPARE(t.controller->treeDepth(t.at("a")), 1);
        QCOMPARE(t.controller->treeDepth(t.at("a/a1/a1x")), 3);
        QCOMPARE(t.controller->treeDepth(QModelIndex()), 0);

        // Collapsing keeps what lies below; opening again shows it in place.
        QVERIFY(t.controller->collapse(t.at("a")));
        QVERIFY(!t.controller->collapse(t.at("a")));
        QCOMPARE(t.shown(), QStringLiteral("a b c d"));
        QVERIFY(t.expand("a"));
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 b c d"));
        QCOMPARE(t.controller->getGridRowCount(), 8);
    }

    void subtreesAndSiblings()
    {
        Tree t;
        t.expand("a/a1");
        t.expand("b");
        GridModelRecordsAbstract *r = t.controller->records();
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 b b1 b2 c d"));
        // The list puts a at 0, a1 at 1, a1x at 2, a1y at 3 and a2 at 4, so the last record of a's
        // subtree is 4 and that of a1 is 3. Passing -1 stands for the whole tree and gives its
        // last record, 9.
        const int a = r->getIndex(t.at("a"));
        const int a1 = r->getIndex(t.at("a/a1"));
        QCOMPARE(a, 0);
        QCOMPARE(r->findLastRecord(a), 4);
        QCOMPARE(r->findLastRecord(a1), 3);
        QCOMPARE(r->findLastRecord(-1), r->count() - 1);
        QVERIFY(r->hasMoreSiblings(a));
        QVERIFY(r->hasMoreSiblings(a1));
        QVERIFY(!r->hasMoreSiblings(r->getIndex(t.at("a/a2"))));
        QVERIFY(!r->hasMoreSiblings(r->getIndex(t.at("d"))));
        QVERIFY(!r->hasMoreSiblings(99));
        // a1x is closed, so its child has no record and getIndex() gives -1, while depth() still
        // answers 4 for the same index.
        QCOMPARE(r->getIndex(t.at("a/a1/a1x/a1x0")), -1);
        QCOMPARE(r->depth(t.at("a/a1/a1x/a1x0")), 4);

        // The same through grid rows.
        const GridRow first = t.controller->getGridRow(0);
        QVERIFY(t.controller->hasMoreSiblings(first));
        QVERIFY(t.controller->isRowExpanded(first));
        QVERIFY(t.controller->hasChildren(first));
        // Grid row 2 is a1x, three levels down. Row 4 is a2, the last child of a, so it has no
        // further sibling although b follows it in the list.
        QCOMPARE(t.controller->treeDepth(t.controller->getGridRow(2), 0), 3);
        QVERIFY(!t.controller->hasMoreSiblings(t.controller->getGridRow(4)));
        QVERIFY(t.controller->collapseRow(first));
        QCOMPARE(t.shown(), QStringLiteral("a b b1 b2 c d"));
        QVERIFY(!t.controller->expandRow(t.controller->getGridRow(4))); // c: never has children
        QVERIFY(t.controller->expandRow(t.controller->getGridRow(0)));
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 b b1 b2 c d"));
    }

    void groupRulesOrderTopLevelOnly()
    {
        Tree t;
        t.expand("a");
        t.expand("b");
        // Both a and b are open so that the two orders can be told apart: d c b a at the top
        // level, but b1 before b2 and a1 before a2 below it. The rule is set on the rules object,
        // and the refresh() that follows lists the records by it.
        t.controller->sortRules()->setGroupRule(t.view->addColumn(0), -1, SortDescending, false, false);
        t.controller->refresh();
        // Top-level rows by the group rule; their children in model order.
        QCOMPARE(t.shown(), QStringLiteral("d c b b1 b2 a a1 a2"));
    }

    void lazyChildren()
    {
        Tree t(false);
        const int before = t.model.fetchMoreCalls;
        QVERIFY(t.expand("d"));
        QCOMPARE(t.model.fetchMoreCalls, before + 1);
        QCOMPARE(t.shown(), QStringLiteral("a b c d d1 d2"));
        // The tester fetches on its own account, so it joins after the first count, and the second
        // baseline is taken once it has joined.
        t.tester = std::make_unique<QAbstractItemModelTester>(&t.model);
        // Nothing more to fetch: not asked again.
        const int fetched = t.model.fetchMoreCalls;
        t.controller->collapse(t.at("d"));
        QVERIFY(t.expand("d"));
        QCOMPARE(t.model.fetchMoreCalls, fetched);
        QCOMPARE(t.shown(), QStringLiteral("a b c d d1 d2"));
    }

    void insertsAndRemovals()
    {
        Tree t;
        t.expand("a/a1");
        t.expand("a/a2");
        // The new row goes in front, so a1 moves from row 0 to row 1. Its node stores that row and
        // must be renumbered, or it would name the wrong sibling.
        t.model.insertNamed(t.at("a"), 0, {QStringLiteral("a0")});
        QCOMPARE(t.shown(), QStringLiteral("a a0 a1 a1x a1y a2 a2x b c d"));
        QVERIFY(t.controller->isExpanded(t.at("a/a1")));
        QCOMPARE(t.records()->getNode(t.at("a/a1"))->row, 1);

        // Under a collapsed parent: nothing shown until it opens.
        t.model.insertNamed(t.at("b"), 2, {QStringLiteral("b3")});
        QCOMPARE(t.shown(), QStringLiteral("a a0 a1 a1x a1y a2 a2x b c d"));
        t.expand("b");
        QCOMPARE(t.shown(), QStringLiteral("a a0 a1 a1x a1y a2 a2x b b1 b2 b3 c d"));

        // A removed row takes its subtree and its node; later siblings move up.
        const GridModelRecords::Node *a1Node = t.records()->getNode(t.at("a/a1"));
        QVERIFY(a1Node);
        // a now holds a0, a1 and a2, so row 1 is a1, and its open children a1x and a1y go with it.
        // a1Node must not be used past this point.
        t.model.removeRows(1, 1, t.at("a"));
        QCOMPARE(t.shown(), QStringLiteral("a a0 a2 a2x b b1 b2 b3 c d"));
        QCOMPARE(t.records()->getNode(t.at("a/a2"))->row, 1);
        // a still has two rows, a0 and a2, but one child node: a row gets its node when it is
        // opened, and a0 never was.
        QCOMPARE(t.records()->getNode(t.at("a"))->children.size(), 1);
        t.model.removeRows(0, 1);
        QCOMPARE(t.shown(), QStringLiteral("b b1 b2 b3 c d"));
        QCOMPARE(t.controller->getGridRowCount(), 6);
    }

    void movesKeepNodes()
    {
        Tree t;
        t.expand("a/a1");
        t.expand("a/a2");
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 a2x b c d"));

        // Up within one parent.
        QVERIFY(t.model.moveRows(t.at("a"), 1, 1, t.at("a"), 0));
        QCOMPARE(t.shown(), QStringLiteral("a a2 a2x a1 a1x a1y b c d"));
        QVERIFY(t.controller->isExpanded(t.at("a/a1")));
        QVERIFY(t.controller->isExpanded(t.at("a/a2")));
        // And down again.
        QVERIFY(t.model.moveRows(t.at("a"), 0, 1, t.at("a"), 2));
        // The destination 2 above is counted before the move, as Qt's move functions do: it means
        // behind the last of the two rows, so a2 ends at row 1.
        QCOMPARE(t.shown(), QStringLiteral("a a1 a1x a1y a2 a2x b c d"));

        // Between parents that both have nodes: the node moves along, and a
        // collapsed destination ends expanded.
        t.expand("b");
        // b is opened and closed again to give it a node, which is what sets this case apart from
        // the move to d below.
        t.controller->collapse(t.at("b"));
        QVERIFY(t.model.moveRows(t.at("a"), 0, 1, t.at("b"), 1));
        QVERIFY(t.controller->isExpanded(t.at("b")));
        QVERIFY(t.controller->isExpanded(t.at("b/a1")));
        QCOMPARE(t.shown(), QStringLiteral("a a2 a2x b b1 a1 a1x a1y b2 c d"));

        // Top-level rows move too.
        QVERIFY(t.model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 0));
        QCOMPARE(t.shown(), QStringLiteral("b b1 a1 a1x a1y b2 a a2 a2x c d"));

        // To a parent without a node: the moved node is dropped, the row closed.
        QVERIFY(t.model.moveRows(t.at("a"), 0, 1, t.at("d"), 0));
        // a2 was open under a, but d was never opened and so has no node for it to hang under; a2
        // arrives closed.
        QVERIFY(!t.controller->isExpanded(t.at("d/a2")));
        QCOMPARE(t.shown(), QStringLiteral("b b1 a1 a1x a1y b2 a c d"));
        QVERIFY(t.expand("d/a2"));
        QCOMPARE(t.shown(), QStringLiteral("b b1 a1 a1x a1y b2 a c d a2 a2x d1 d2"));
    }

    // Each row is a small scenario: before is a script of set-up steps that expandToLevel()
    // parses, level and from are the arguments of the call, with an empty from meaning the root,
    // and expected is the resulting list.
    void expandToLevel_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root, 2") << QString() << 2 << QString()
                                 << QStringLiteral("a a1 a2 b b1 b2 c d d1 d2");
        // The starting point counts as the first level. From the root, level 3 opens the top-level
        // rows and their children, so b1x shows but a1x stays closed; from a, level 3 opens a, a1
        // and a1x, so a1x0 shows.
        QTest::newRow("root, 3") << QString() << 3 << QString()
                                 << QStringLiteral("a a1 a1x a1y a2 a2x b b1 b1x b2 c d d1 d2");
        // A node opened before, under rows opened now, shows its rows too.
        QTest::newRow("open below") << QStringLiteral("open a/a1/a1x, close a") << 2 << QString()
                                    << QStringLiteral("a a1 a1x a1x0 a1y a2 b b1 b2 c d d1 d2");
        QTest::newRow("from a row") << QString() << 3 << QStringLiteral("a")
                                    << QStringLiteral("a a1 a1x a1x0 a1y a2 a2x b c d");
        QTest::newRow("from a row already open") << QStringLiteral("open a/a1") << 2 << QStringLiteral("a")
                                                 << QStringLiteral("a a1 a1x a1y a2 a2x b c d");
        QTest::newRow("under a closed row") << QString() << 2 << QStringLiteral("a/a1")
                                            << QStringLiteral("a a1 a1x a1x0 a1y a2 b c d");
        QTest::newRow("sorted") << QStringLiteral("sort") << 3 << QString()
                                << QStringLiteral("d d2 d1 c b b2 b1 b1x a a2 a2x a1 a1y a1x");
        QTest::newRow("pinned") << QStringLiteral("pin c") << 2 << QString()
                                << QStringLiteral("a a1 a2 b b1 b2 d d1 d2 c");
        QTest::newRow("level 0") << QString() << 0 << QStringLiteral("a") << QStringLiteral("a b c d");
        // Opened while a rebuild waits, the rows are listed by the rebuild.
        QTest::newRow("in a rebuild") << QStringLiteral("rebuild") << 3 << QString()
                                      << QStringLiteral("a a1 a1x a1y a2 a2x b b1 b1x b2 c d d1 d2");
        QTest::newRow("sorted, in a rebuild") << QStringLiteral("sort, rebuild") << 3 << QString()
                                              << QStringLiteral("d d2 d1 c b b2 b1 b1x a a2 a2x a1 a1y a1x");
    }

    void expandToLevel()
    {
        // Opened a whole level at a time or row by row (sorted, pinned), the
        // rows stand as opening them one by one would leave them, and later
        // edits find them where they are.
        QFETCH(QString, before);
        QFETCH(int, level);
        QFETCH(QString, from);
        QFETCH(QString, expected);
        Tree t;
        if (before.startsWith(QLatin1String("open "))) {
            const QStringList steps = before.split(QStringLiteral(", "));
            // mid(5) drops "open " and mid(6) below drops "close ", so "open a/a1/a1x, close a"
            // opens a1x with its ancestors and then closes a. The temporary behind constData()
            // lives until the full expression ends, which covers the call.
            QVERIFY(t.expand(steps.first().mid(5).toLatin1().constData()));
            if (steps.size() > 1)
                QVERIFY(t.controller->collapse(t.at(steps.last().mid(6).toLatin1().constData())));
        } else if (before.startsWith(QLatin1String("sort"))) {
            t.controller->setSortOrder(t.view->addColumn(0), -1, SortDescending);
        } else if (before == QLatin1String("pin c")) {
            t.controller->setIndexPinnedPosition(t.at("c"), AtEnd);
        }
        const QModelIndex index = from.isEmpty() ? QModelIndex() : t.at(from.toLatin1().constData());
        const bool rebuild = before.endsWith(QLatin1String("rebuild"));
        if (rebuild) {
            // The refresh is held back until endUpdate(), so expandToLevel() runs while a rebuild
            // is still due, and the opened rows must end up listed once, not twice.
            t.controller->beginUpdate();
            t.controller->refresh();
        }
        t.controller->expandToLevel(level, index);
        if (rebuild)
            t.controller->endUpdate();
        QCOMPARE(t.shown(), expected);
        QCOMPARE(t.controller->getGridRowCount(), int(expected.count(u' ') + 1));
        // Each record is turned into its model index and back; a wrong position for any row would
        // give a number other than i.
        for (int i = 0; i < t.controller->getRecordCount(); ++i)
            QCOMPARE(t.controller->records()->getIndex(t.controller->records()->getModelIndex(i, 0)), i);
        // Listed again from the open nodes, as a refresh lists them.
        t.controller->refresh();
        QCOMPARE(t.shown(), expected);

        // Closed and opened again, a row shows what it showed.
        if (t.controller->isExpanded(t.at("a"))) {
            QVERIFY(t.controller->collapse(t.at("a")));
            QVERIFY(t.expand("a"));
            QCOMPARE(t.shown(), expected);
        }
        // A row inserted under an open row shows in place, under a closed one not.
        t.model.insertNamed(t.at("b"), 1, {QStringLiteral("bb")});
        // The row went in at model row 1, between b1 and b2. Model order thus puts it before b2,
        // and descending order does too, because "bb" sorts above "b2".
        QStringList names = expected.split(u' ');
        // Sorted descending or not, "bb" goes just before "b2".
        if (t.controller->isExpanded(t.at("b")))
            names.insert(names.indexOf(QStringLiteral("b2")), QStringLiteral("bb"));
        QCOMPARE(t.shown(), names.join(u' '));
    }

    void sortedTreeEdits()
    {
        Tree t;
        t.controller->setSortOrder(t.view->addColumn(0), -1, SortDescending);
        QCOMPARE(t.shown(), QStringLiteral("d c b a"));
        t.expand("a/a1");
        QCOMPARE(t.shown(), QStringLiteral("d c b a a2 a1 a1y a1x"));

        // An open row that moves keeps its open subtree with it.
        t.model.setData(t.at("a/a1"), QStringLiteral("a9"));
        QCOMPARE(t.shown(), QStringLiteral("d c b a a9 a1y a1x a2"));
        t.model.setData(t.at("a"), QStringLiteral("z"));
        QCOMPARE(t.shown(), QStringLiteral("z a9 a1y a1x a2 d c b"));
        t.controller->refresh();
        QCOMPARE(t.shown(), QStringLiteral("z a9 a1y a1x a2 d c b"));
    }

    void sortAndRebuildInOnePass_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("groupRule");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("descending") << int(SortDescending) << false << QString() << int(NoPosition)
                                    << QStringLiteral("d d2 d1 c b b2 b1 b1x a a2 a2x a1 a1y a1x");
        QTest::newRow("ascending") << int(SortAscending) << false << QString() << int(NoPosition)
                                   << QStringLiteral("a a1 a1x a1y a2 a2x b b1 b1x b2 c d d1 d2");
        QTest::newRow("group rule") << int(SortDescending) << true << QString() << int(NoPosition)
                                    << QStringLiteral("d d1 d2 c b b1 b1x b2 a a1 a1x a1y a2 a2x");
        // The pinned row leaves its parent's block: a1y becomes the first record and a1 keeps a1x
        // alone.
        QTest::newRow("pinned at the beginning") << int(SortDescending) << false << QStringLiteral("a/a1/a1y")
                                                 << int(AtBeginning)
                                                 << QStringLiteral("a1y d d2 d1 c b b2 b1 b1x a a2 a2x a1 a1x");
        QTest::newRow("pinned at the end") << int(SortAscending) << false << QStringLiteral("c") << int(AtEnd)
                                           << QStringLiteral("a a1 a1x a1y a2 a2x b b1 b1x b2 d d1 d2 c");
    }

    void sortAndRebuildInOnePass()
    {
        // A rule changed together with a rebuild (a new model, a refresh)
        // leaves the records as a sort alone would.
        QFETCH(int, order);
        QFETCH(bool, groupRule);
        QFETCH(QString, pinned);
        QFETCH(int, position);
        QFETCH(QString, expected);
        Tree t;
        t.controller->expandToLevel(3, QModelIndex());
        GridModelDataBinding *names = t.view->addColumn(0);
        if (!pinned.isEmpty())
            t.controller->setIndexPinnedPosition(t.model.find(pinned), ItemPosition(position));
        // Opening, fetching and pinning are done before the spies are made, so they record only
        // what the update block causes.
        QSignalSpy progress(t.controller.get(), &GridModelController::sortProgress);
        QSignalSpy completed(t.controller.get(), &GridModelController::sortCompleted);
        t.controller->beginUpdate();
        t.controller->refresh();
        if (groupRule)
            t.controller->setGroupOrder(names, -1, SortOrder(order));
        else
            t.controller->setSortOrder(names, -1, SortOrder(order));
        t.controller->endUpdate();
        QCOMPARE(t.shown(), expected);
        QCOMPARE(completed.count(), 1);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().first().toInt(), 100);
        // Neighbours must compare strictly less, so no two records may rank equal, pinned ones
        // included.
        for (int i = 1; i < t.controller->getRecordCount(); ++i)
            QVERIFY(t.controller->records()->compare(i - 1, i) < 0);
    }

    void randomizedAgainstExpansionState()
    {
        // After every change the records must be exactly the open part of
        // the tree, each parent's children ordered by the sort rule (names
        // descending, then model row), and a rebuild must change nothing.
        Tree t;
        // A fixed seed makes each run take the same steps, so the step number in a failure message
        // can be reached again.
        QRandomGenerator random(26);
        int serial = 0;
        t.controller->setSortOrder(t.view->addColumn(0), -1, SortDescending);
        auto randomIndex = [&](bool allowRoot) {
            QModelIndex current;
            // Goes down at most four levels. The first step is taken whenever there are rows; from
            // then on the walk stops before each further step with a chance of one in three.
            for (int depth = 0; depth < 4; ++depth) {
                const int rows = t.model.rowCount(current);
                if (rows == 0 || (depth > 0 && random.bounded(3) == 0))
                    break;
                current = t.model.index(random.bounded(rows), 0, current);
            }
            return current.isValid() || allowRoot ? current : t.model.index(0, 0);
        };
        // The reference list is built from the model alone, apart from asking the controller which
        // rows are open. It therefore checks that the records match the controller's expansion
        // state, not whether that state is right. It is a std::function because the lambda has to
        // call itself.
        std::function<void(const QModelIndex &, QStringList &)> expected = [&](const QModelIndex &parent, QStringList &out) {
            QList<int> rows;
            for (int r = 0; r < t.model.rowCount(parent); ++r)
                rows << r;
            std::sort(rows.begin(), rows.end(), [&](int a, int b) {
                const QString x = t.model.index(a, 0, parent).data().toString();
                const QString y = t.model.index(b, 0, parent).data().toString();
                // Names can repeat, as the serial number is taken modulo 37 or 41. On a tie the
                // lower model row comes first, although the names themselves run downwards.
                const int c = QString::compare(x, y, Qt::CaseInsensitive);
                return c != 0 ? c > 0 : a < b;
            });
            for (int r : rows) {
                const QModelIndex child = t.model.index(r, 0, parent);
                out << child.data().toString();
                if (t.controller->isExpanded(child))
                    expected(child, out);
            }
        };
        for (int step = 0; step < 1500; ++step) {
            const int op = random.bounded(100);
            if (op < 20) {
                const QModelIndex parent = randomIndex(true);
                t.model.insertNamed(parent, random.bounded(t.model.rowCount(parent) + 1),
                                    {QStringLiteral("n%1").arg(serial++ % 37)});
            } else if (op < 32) {
                const QModelIndex index = randomIndex(false);
                if (t.model.rowCount() > 2 || index.parent().isValid())
                    t.model.removeRows(index.row(), 1, index.parent());
            } else if (op < 50) {
                const QModelIndex index = randomIndex(false);
                const QModelIndex destination = randomIndex(true);
                // A row cannot move into itself or below itself.
                bool inside = false;
                for (QModelIndex p = destination; p.isValid(); p = p.parent())
                    inside = inside || p == index;
                if (!inside) {
                    const int to = random.bounded(t.model.rowCount(destination) + 1);
                    // The result is ignored: within one parent, the target may be the row's own
                    // position or the one just behind it, which Qt does not accept as a move. The
                    // checks below must hold whether or not anything moved.
                    t.model.moveRows(index.parent(), index.row(), 1, destination, to);
                }
            } else if (op < 65) {
                t.model.setData(randomIndex(false), QStringLiteral("r%1").arg(serial++ % 41));
            } else if (op < 85) {
                t.controller->expand(randomIndex(false));
            } else {
                t.controller->collapse(randomIndex(false));
            }
            // Every remembered node still names a row of the model.
            bool attached = true;
            // Visits the nodes under closed rows too, which no record shows, so a node left behind
            // by a removal or a move is found even when the list looks right.
            std::function<void(const GridModelRecords::Node *)> walk = [&](const GridModelRecords::Node *node) {
                for (const GridModelRecords::Node *child : node->children) {
                    attached = attached && t.records()->nodeIndex(child).isValid();
                    walk(child);
                }
            };
            walk(t.records()->rootNode());
            QVERIFY2(attached, qPrintable(QStringLiteral("stale node after step %1 (op %2)").arg(step).arg(op)));
            QStringList want;
            expected(QModelIndex(), want);
            const QString where = QStringLiteral("step %1 (op %2)").arg(step).arg(op);
            if (t.shown() != want.join(u' '))
                QFAIL(qPrintable(where + QStringLiteral(": ") + t.shown() + QStringLiteral(" | ") + want.join(u' ')));
            QCOMPARE(t.controller->getGridRowCount(), t.controller->getRecordCount());
        }
        const QString before = t.shown();
        t.controller->refresh();
        QCOMPARE(t.shown(), before);
    }
};

QTEST_MAIN(TestGridRecordsTree)
#include "tst_gridrecordstree.moc"
