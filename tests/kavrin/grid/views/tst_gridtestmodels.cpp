// The shared test models keep Qt's model rules while they log and refuse,
// so that a view test failing on them points at the view.

#include "GridTestModels.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace GridViewsTest;

// Runs the shared table and tree models through Qt's own model checker while comparing their call
// logs and contents with the calls made. Each test attaches the checker before its first change,
// so a wrong signal or index fails in the model's test and not later in a view's. The refused
// calls come as data rows, and one test body makes them twice: first refused, then allowed.
class tst_GridTestModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loggingTableLogsInOrder();
    void refusedCallsChangeNothing_data();
    void refusedCallsChangeNothing();
    void treeLogsRemovalsByPath();
};

void tst_GridTestModels::loggingTableLogsInOrder()
{
    LoggingTableModel model(2, {{1, 2}, {3, 4}, {5, 6}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(model.setData(model.index(2, 1), 60));
    QVERIFY(model.submit());
    QVERIFY(model.insertRows(1, 2));
    QVERIFY(model.removeRows(0, 1));
    // Three rows plus two less one leave four, so row 4 is just past the end: the call fails, yet
    // it is logged.
    QVERIFY(!model.removeRows(4, 1));
    QCOMPARE(model.calls, QStringList({"setData(2,1)", "submit()", "insertRows(1,2)", "removeRows(0,1)",
                                       "removeRows(4,1)"}));
    QCOMPARE(model.submitCalls, 1);
    QCOMPARE(model.rowCount(), 4);
    // The row set to 60 began at 2, went to 4 with the insertion above it and to 3 with the
    // removal of row 0.
    QCOMPARE(model.data(model.index(3, 1)), QVariant(60));

    model.editable = false;
    QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

void tst_GridTestModels::refusedCallsChangeNothing_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("logged");
    QTest::addRow("insertRows") << "insertRows" << "insertRows(1,1)";
    QTest::addRow("setData") << "setData" << "setData(0,0)";
    QTest::addRow("removeRows") << "removeRows" << "removeRows(1,1)";
}

void tst_GridTestModels::refusedCallsChangeNothing()
{
    QFETCH(QString, call);
    QFETCH(QString, logged);
    RefusingTableModel model(2, {{1, 2}, {3, 4}});
    // Only the removal's refusal is switched on here; the test counts on the model refusing the
    // other two from the start.
    model.refuseRemoveRows = true;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // The "about to" signals come before any change, so even a change begun and then dropped would
    // be counted.
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsAboutToBeRemoved);

    const auto makeCall = [&] {
        if (call == "insertRows")
            return model.insertRows(1, 1);
        if (call == "setData")
            return model.setData(model.index(0, 0), 10);
        return model.removeRows(1, 1);
    };
    QVERIFY(!makeCall());
    QCOMPARE(model.calls, QStringList{logged});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0, 0)), QVariant(1));
    QCOMPARE(changes.size() + inserts.size() + removals.size(), 0);

    // Once allowed, the same call goes through.
    model.refuseInsertRows = model.refuseSetData = model.refuseRemoveRows = false;
    QVERIFY(makeCall());
    QCOMPARE(model.calls, QStringList({logged, logged}));
}

void tst_GridTestModels::treeLogsRemovalsByPath()
{
    SmallTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    const QModelIndex a2 = model.find("a/a2");
    QVERIFY(model.hasChildren(a2));
    QVERIFY(model.find("c").isValid() && !model.hasChildren(model.find("c")));
    QVERIFY(model.setData(a2, "A2"));
    // Paths are made of the current names: the rename was logged under "a/a2", and from then on
    // the node is found as "a/A2".
    QVERIFY(model.removeRows(0, 1, model.find("a/A2")));
    QVERIFY(model.removeRows(0, 2, model.find("a")));
    // Top row 1 is "b", since "a" stays in place after losing its children.
    QVERIFY(model.removeRows(1, 1));
    QCOMPARE(model.calls, QStringList({"setData(a/a2,0)", "removeRows(a/A2,0,1)", "removeRows(a,0,2)",
                                       "removeRows(1,1)"}));
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.find("c").isValid() && !model.find("b").isValid());
}

QTEST_GUILESS_MAIN(tst_GridTestModels)
#include "tst_gridtestmodels.moc"
