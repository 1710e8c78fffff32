/*
 * Checks how a controller hands out the bindings of a model's columns and keeps them in step with
 * that model. Each test starts from a fixture of five rows and four columns, takes bindings
 * through the view or straight from the controller, then reads through them or changes the model.
 * The results are compared in three places: the binding's own column, the controller's slot list
 * and the log kept by the view. A binding stays the same object while its column moves, so the
 * tests hold raw pointers across inserts, removals and resets.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelRecords.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

struct Fixture
{
    // Declared first and so destroyed last: the controller and the tester, which both point at the
    // model, are gone by then.
    VectorTableModel model{4};
    std::unique_ptr<QAbstractItemModelTester> tester;
    // Must stay above the controller. Members are initialised in declaration order, and create()
    // writes the view's address here; declared below, the null initialiser would run afterwards
    // and wipe it.
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    Fixture()
        : controller(FakeGridView::create(&view))
    {
        // Column 0 counts down from 4 to 0 while column 2 rises from 0 to 6.0, so a sort on either
        // column gives a known order: row 4 has the smallest number in column 0 and the largest in
        // column 2.
        for (int r = 0; r < 5; ++r)
            model.rows << VectorTableModel::Row{4 - r, QStringLiteral("s%1").arg(r), r * 1.5, QDate(2020, 1, 1 + r)};
        tester = std::make_unique<QAbstractItemModelTester>(&model);
        controller->setModel(&model);
        // Drops what setModel logged, so that the first entries a test reads come from its own
        // steps.
        view->log.clear();
    }
    // The body of a destructor runs before the members are destroyed, so the view has the flag
    // before the controller starts to go.
    ~Fixture() { view->destroying = true; }
};

// Turns the slot list into plain numbers for comparison, with -1 for a slot that holds no binding.
QList<int> columnsOf(const QList<GridModelDataBinding *> &bindings)
{
    QList<int> columns;
    for (const GridModelDataBinding *binding : bindings)
        columns << (binding ? binding->column() : -1);
    return columns;
}

} // namespace

class TestGridDataBindings : public QObject
{
    Q_OBJECT

private slots:
    void lazySlots()
    {
        Fixture f;
        QVERIFY(!f.controller->getDataBinding(-1));
        QVERIFY(!f.controller->getDataBinding(4));
        // The list has one slot per model column from the start, but a slot stays null until
        // somebody asks for that column.
        QCOMPARE(f.controller->dataBindings(), (QList<GridModelDataBinding *>(4, nullptr)));

        GridModelDataBinding *b = f.view->addColumn(2);
        QCOMPARE(f.controller->getDataBinding(2), b);
        QCOMPARE(b->column(), 2);
        QCOMPARE(b->controller(), f.controller.get());
        QCOMPARE(b->displayRole(), Qt::DisplayRole);
        QCOMPARE(b->editRole(), Qt::EditRole);
        QCOMPARE(b->sortRole(), Qt::DisplayRole);
        QCOMPARE(b->summaryRole(), Qt::DisplayRole);
        QCOMPARE(b->columnName(), QStringLiteral("c2"));
        // Asking for column 2 filled that slot alone; its neighbour is still null.
        QVERIFY(!f.controller->dataBindings().at(1));

        QCOMPARE(f.controller->previewRowDataBinding()->column(), 0);
        QCOMPARE(f.controller->previewRowDataBinding()->displayRole(), Qt::WhatsThisRole);
    }

    void valuesThroughBinding()
    {
        Fixture f;
        // Held here rather than by a view column, so that it outlives the model.
        std::unique_ptr<GridModelDataBinding> owned(f.controller->getDataBinding(1));
        GridModelDataBinding *b = owned.get();
        QVariant value;
        // Any column of the row reaches this binding's column.
        QVERIFY(b->getValue(f.model.index(3, 0), Qt::DisplayRole, value));
        QCOMPARE(value.toString(), QStringLiteral("s3"));
        // The index names column 2, yet the write lands in column 1 of row 3: the binding takes
        // the row from the index and the column from itself.
        QVERIFY(b->setValue(f.model.index(3, 2), Qt::EditRole, QStringLiteral("new")));
        QCOMPARE(f.model.rows.at(3).at(1).toString(), QStringLiteral("new"));
        QVERIFY(f.controller->isDataModified());
        QVERIFY(b->getFlags(f.model.index(0, 0)) & Qt::ItemIsEnabled);

        // The value is set beforehand so that a failed read can be told from one that returns
        // false but still overwrites its output.
        QVariant untouched(42);
        QVERIFY(!b->getValue(QModelIndex(), Qt::DisplayRole, untouched));
        QCOMPARE(untouched, QVariant(42));

        // Both roles are fetched in one call into this array. The index is in column 3, but the
        // answer "s0" is again that of column 1.
        QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::EditRole)};
        QModelRoleDataSpan span(roles);
        QVERIFY(b->getMultiValue(f.model.index(0, 3), span));
        QCOMPARE(roles[0].data().toString(), QStringLiteral("s0"));

        // A default belongs to one role: set for the edit role, it is not found under the display
        // role.
        b->setDefaultValue(7, Qt::EditRole);
        QCOMPARE(b->defaultValue(Qt::EditRole), QVariant(7));
        QVERIFY(!b->defaultValue(Qt::DisplayRole).isValid());
        b->removeDefaultValues();
        QVERIFY(b->defaultValues().isEmpty());

        // Detached bindings read and write nothing.
        f.controller->setModel(nullptr);
        // Taking the model away does not delete the binding; it lives on with column -1, and the
        // reads and writes below must then fail without touching the output.
        QCOMPARE(b->column(), -1);
        QVERIFY(!b->getValue(f.model.index(0, 0), Qt::DisplayRole, untouched));
        QVERIFY(!b->setValue(f.model.index(0, 0), Qt::EditRole, 1));
        QCOMPARE(untouched, QVariant(42));
    }

    void lookupByIdAndName()
    {
        Fixture f;
        GridModelDataBinding *b0 = f.view->addColumn(0);
        GridModelDataBinding *b3 = f.view->addColumn(3);
        QCOMPARE(f.controller->getDataBindingByName(QStringLiteral("c3")), b3);
        // Names are compared with case, so "C3" does not find "c3".
        QVERIFY(!f.controller->getDataBindingByName(QStringLiteral("C3")));
        QVERIFY(!f.controller->getDataBindingByName(QStringLiteral("c1"))); // no binding there yet

        // Without role-357 header data every id is invalid: only an invalid id matches.
        QCOMPARE(f.controller->getDataBindingById(QVariant()), b0);
        QVERIFY(!f.controller->getDataBindingById(QStringLiteral("key")));

        // The ids go by position, so "key" at index 3 belongs to the binding of column 3.
        f.model.headerIds = {QVariant(), QVariant(), QVariant(), QStringLiteral("key")};
        QCOMPARE(f.controller->getDataBindingById(QStringLiteral("key")), b3);
    }

    void columnInsertsAndRemovals()
    {
        Fixture f;
        GridModelDataBinding *b1 = f.view->addColumn(1);
        GridModelDataBinding *b2 = f.view->addColumn(2);
        // Two columns go in before column 1, so the bindings move from 1 to 3 and from 2 to 4, and
        // the four slots become six with nulls at the new places.
        f.model.insertColumnsAt(1, {QStringLiteral("n1"), QStringLiteral("n2")});
        QCOMPARE(f.view->log.mid(0, 2), (QStringList{"columnInserted(1)", "columnInserted(2)"}));
        QCOMPARE(b1->column(), 3);
        QCOMPARE(b2->column(), 4);
        QCOMPARE(columnsOf(f.controller->dataBindings()), (QList<int>{-1, -1, -1, 3, 4, -1}));
        QVERIFY(f.view->changedFlags.last() & GridModelController::SummaryChanged);

        // The view hears of the removed column while its binding still has its slot.
        GridModelDataBinding *b0 = f.view->addColumn(0);
        f.view->log.clear();
        // Takes out one column at position 0. The bindings behind it move down by one, from 3 to 2
        // and from 4 to 3, and five slots remain.
        f.model.removeColumnsAt(0, 1);
        QCOMPARE(f.view->removedBindings, QList<GridModelDataBinding *>{b0});
        QCOMPARE(f.view->log.first(), QStringLiteral("columnRemoved(0)"));
        QVERIFY(!f.view->columns.contains(b0));
        QCOMPARE(b1->column(), 2);
        QCOMPARE(b2->column(), 3);
        QCOMPARE(f.controller->dataBindings().size(), 5);
        QCOMPARE(f.controller->getDataBinding(2), b1);

        // An empty slot is reported as null.
        f.view->removedBindings.clear();
        // Slots 0 and 1 are both empty here, so the view gets two nulls, one for each removed
        // column, and the binding at 2 moves to 0.
        f.model.removeColumnsAt(0, 2);
        QCOMPARE(f.view->removedBindings, (QList<GridModelDataBinding *>{nullptr, nullptr}));
        QCOMPARE(b1->column(), 0);
    }

    void headerChanges()
    {
        Fixture f;
        GridModelDataBinding *b1 = f.view->addColumn(1);
        f.model.headers[1] = QStringLiteral("renamed");
        // Qt 6.4's model tester rejects this hand-emitted header signal.
        f.tester.reset();
        emit f.model.headerDataChanged(Qt::Horizontal, 0, 1);
        // Column 0 has no binding, so it is reported with null and its caption; column 1 is
        // reported with its binding's column.
        QCOMPARE(f.view->log.mid(0, 2), (QStringList{"header(null,h,c0)", "header(1,h,renamed)"}));
        QCOMPARE(b1->columnName(), QStringLiteral("renamed"));
        f.view->log.clear();
        emit f.model.headerDataChanged(Qt::Horizontal, 3, 9); // past the last column: ignored
        QCOMPARE(f.view->log.first(), QStringLiteral("header(null,h,c3)"));
        QCOMPARE(f.view->log.filter(QStringLiteral("header")).size(), 1);
    }

    // After a reset, old bindings find their columns again by header text. Each row gives the
    // headers before and after and the column each old binding must end up with.
    void resets_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Column of each old binding after the reset; -1 went to columnRemoved.
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("same headers") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"} << QList<int>{0, 1, 2};
        // "a" is now at 1, "b" at 2 and "c" at 0, hence 1, 2, 0 in the order of the old bindings.
        QTest::newRow("reordered") << QStringList{"a", "b", "c"} << QStringList{"c", "a", "b"} << QList<int>{1, 2, 0};
        QTest::newRow("renamed") << QStringList{"a", "b", "c"} << QStringList{"a", "x", "c"} << QList<int>{0, -1, 2};
        // Equal headers are handed out from the back: the first "d" gets column 1 and the second
        // gets column 0.
        QTest::newRow("duplicates reverse") << QStringList{"d", "d", "e"} << QStringList{"d", "d", "e"} << QList<int>{1, 0, 2};
        // With a single "d" left, the later of the two old bindings takes it and the first one is
        // removed.
        QTest::newRow("fewer duplicates") << QStringList{"d", "d"} << QStringList{"d"} << QList<int>{-1, 0};
        QTest::newRow("all gone") << QStringList{"a", "b"} << QStringList{} << QList<int>{-1, -1};
    }

    void resets()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, columns);
        Fixture f;
        f.model.resetWith(before);
        QList<GridModelDataBinding *> bindings;
        for (int c = 0; c < before.size(); ++c)
            bindings << f.view->addColumn(c);
        // Rules travel with their bindings.
        f.controller->setSortOrder(bindings.first(), -1, SortDescending);
        f.view->log.clear();
        // Keeps removed bindings alive, because the loop below still reads their column; they are
        // released by hand at the end.
        f.view->releaseRemovedColumns = false;

        f.model.resetWith(after);
        QCOMPARE(f.view->log.first(), QStringLiteral("aboutToBeReset(false)"));
        QVERIFY(f.view->log.contains(QStringLiteral("reset")));
        // Collected in the order of the old columns, which is also the order in which the view
        // must have been told.
        QList<GridModelDataBinding *> removed;
        for (int i = 0; i < bindings.size(); ++i) {
            QCOMPARE(bindings.at(i)->column(), columns.at(i));
            if (columns.at(i) < 0)
                removed << bindings.at(i);
            else
                QCOMPARE(f.controller->dataBindings().at(columns.at(i)), bindings.at(i));
        }
        QCOMPARE(f.view->removedBindings, removed);
        QCOMPARE(f.controller->dataBindings().size(), after.size());
        // Checked only if the first binding kept a column, since the sort rule was set on that
        // one.
        if (columns.first() >= 0)
            QCOMPARE(f.controller->getSortOrder(bindings.first()), SortDescending);
        for (GridModelDataBinding *binding : removed)
            f.view->releaseColumn(binding);
    }

    void destroyingSortedAndGroupedBinding()
    {
        Fixture f;
        GridModelDataBinding *b0 = f.view->addColumn(0);
        GridModelDataBinding *b2 = f.view->addColumn(2);
        f.controller->setSortOrder(b0, -1, SortAscending);
        f.controller->setSortOrder(b2, -1, SortDescending);
        // The same binding now has an ascending sort rule and a descending group rule, so the
        // order it reports shows which of them is asked first.
        f.controller->sortRules()->setGroupRule(b0, -1, SortDescending, false, false);
        QCOMPARE(f.controller->getSortOrder(b0), SortDescending); // the group rule answers first
        f.view->changedFlags.clear();

        // Releasing the binding must take both of its rules with it. One sort rule is left, that
        // of column 2, and slot 0 is null again.
        f.view->releaseColumn(b0);
        QCOMPARE(f.controller->sortRules()->count(), 1);
        QCOMPARE(f.controller->sortRules()->sortRule(0)->binding, b2);
        QVERIFY(!f.controller->dataBindings().at(0));
        // Resorted, then resorted and regrouped.
        QCOMPARE(f.view->changedFlags.size(), 2);
        for (const GridModelController::ChangeFlags flags : f.view->changedFlags)
            QVERIFY(flags & GridModelController::SortChanged);
        // The summaries are marked for the next rebuild.
        QVERIFY(f.controller->changes() & GridModelController::SummaryChanged);
        // Column 2 descending: rows in reverse.
        QCOMPARE(f.controller->records()->getModelIndex(0, 0).row(), 4);
    }
};

// The test class has Q_OBJECT but is defined in this source file, so the moc output must be
// included here, after the class.
QTEST_MAIN(TestGridDataBindings)
#include "tst_griddatabindings.moc"
