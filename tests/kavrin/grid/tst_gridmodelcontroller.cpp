/*
 * Tests how a grid model controller keeps its records in step with an item model through binding,
 * structural changes, sorting, edits and teardown. A Fixture creates the controller together with
 * a fake view that logs the notifications it receives. A test then changes the model or the
 * controller and compares that log, signal spies and the record order with what it expects.
 * Changes gather as flags and lead to a rebuild unless an update bracket is open or the view
 * reports that it is being destroyed. The model is normally declared before the Fixture, so the
 * controller lets go of it first; deletedModel() covers the opposite order.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelRecords.h"

#include <QAbstractItemModelTester>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using Flags = GridModelController::ChangeFlags;

namespace {

// Item texts are "row:column", such as "2:1", so a text still tells where an item started after
// rows have shifted. Without a parent the caller owns the model.
QStandardItemModel *makeTable(int rows, int columns, QObject *parent = nullptr)
{
    auto *model = new QStandardItemModel(rows, columns, parent);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1:%2").arg(r).arg(c)));
    }
    return model;
}

// Column 0 gets distinct keys as long as 7919 and rows + 1 share no factor, which holds for the
// sizes used here. Five rows give 0, 5, 4, 3, 2. Distinct keys let the sort tests demand a strict
// order between neighbours. Column 1 holds the row number.
VectorTableModel *makeNumbers(int rows, QObject *parent = nullptr)
{
    auto *model = new VectorTableModel(2, parent);
    // A fixed permutation, so that sorting has work to do.
    for (int r = 0; r < rows; ++r)
        model->rows << VectorTableModel::Row{(r * 7919) % (rows + 1), r};
    return model;
}

// Lists the model row behind each record, in record order. Three rows of makeTable() give 0, 1, 2
// when freshly bound and 2, 1, 0 after a descending sort by column 0.
QList<int> recordRows(const GridModelController *controller)
{
    QList<int> rows;
    for (int i = 0; i < controller->getRecordCount(); ++i)
        rows << controller->records()->getModelIndex(i, 0).row();
    return rows;
}

// Holds the controller, and with it the view: the view is deleted along with the controller, so
// the raw pointer must not be used after controller.reset().
struct Fixture
{
    // Must stay declared before controller. Members are initialized in declaration order, so in
    // the other order this null initializer would run after create() and wipe out the pointer it
    // had stored.
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;
    explicit Fixture(bool tree = false) : controller(FakeGridView::create(&view, tree)) {}
    // Binds a model, checked by a model tester that lives as long as the model.
    void bind(QAbstractItemModel *model)
    {
        new QAbstractItemModelTester(model, model);
        controller->setModel(model);
    }
    // Views being destroyed say so; test handlers then stay quiet.
    ~Fixture()
    {
        // This body runs before the members are destroyed, so the flag is already up when the
        // controller is torn down. A test that has reset the controller itself has no view left to
        // mark, hence the check.
        if (controller)
            view->destroying = true;
    }
};

} // namespace

// Qt Test runs the private slots one after another. A slot whose name ends in _data only fills the
// table for its namesake, which then runs once per table row and reads the values with QFETCH.
class TestGridModelController : public QObject
{
    Q_OBJECT

private slots:
    // Pins the exact order of notifications for a first binding, then shows when a second
    // setModel() call counts as a new binding and when it is ignored.
    void setModelProtocol()
    {
        std::unique_ptr<QStandardItemModel> model(makeTable(3, 4));
        QAbstractItemModelTester tester(model.get());
        Fixture f;
        QSignalSpy about(f.controller.get(), &GridModelController::aboutToBeChanged);
        QSignalSpy changed(f.controller.get(), &GridModelController::changed);

        f.controller->setModel(model.get());
        // Group|Rows|Summary|Filter|Model: Summary comes from the new binding slots.
        QCOMPARE(f.view->log, (QStringList{"aboutToBeReset(true)", "reset", "changing", "changed(0x9e)"}));
        QCOMPARE(about.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.controller->model(), model.get());
        QCOMPARE(f.controller->getRecordCount(), 3);
        QCOMPARE(f.controller->getPureRowCount(), 3);
        QCOMPARE(f.controller->getModelColumnCount(), 4);
        QCOMPARE(f.controller->dataBindings().size(), 4);
        // The rebuild started by setModel() must use up its own flags; one left behind would cause
        // another rebuild at the next bracket.
        QVERIFY(!f.controller->hasChanges());

        // The same model and parent again: nothing at all.
        f.view->log.clear();
        f.controller->setModel(model.get());
        QVERIFY(f.view->log.isEmpty());
        QCOMPARE(changed.count(), 1);

        // Another parent of the same model is a new binding.
        f.controller->setModel(model.get(), model->index(0, 0));
        QCOMPARE(f.view->log.first(), QStringLiteral("aboutToBeReset(true)"));
        // The items of makeTable() have no children, so binding below index (0, 0) leaves nothing
        // to list.
        QCOMPARE(f.controller->getRecordCount(), 0);
    }

    // A freshly bound flat model's records are the model's rows in order;
    // every later change must see them as if they had been listed one by one.
    void changesAfterFlatBinding_data()
    {
        QTest::addColumn<QString>("change");
        // Model row numbers in record order, counted after the change. Without a sort they simply
        // run from 0 to the new row count: inserting two rows into six gives 0 to 7, and removing
        // two gives 0 to 3.
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("nothing") << "none" << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("insert at the top") << "insert0" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("insert in the middle") << "insert3" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("append") << "append" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("remove the first") << "remove0" << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("remove in the middle") << "remove2" << QList<int>{0, 1, 2, 3};
        QTest::newRow("remove all") << "removeAll" << QList<int>{};
        QTest::newRow("move down") << "move" << QList<int>{0, 1, 2, 3, 4, 5};
        // Texts "r:0" .. "r:5" descending.
        QTest::newRow("sort descending") << "sort" << QList<int>{5, 4, 3, 2, 1, 0};
        QTest::newRow("sort, then insert") << "sortInsert" << QList<int>{6, 5, 4, 3, 2, 1, 0};
    }

    // Applies one named change to a freshly bound table of six rows, then checks the records three
    // ways: their count, the model rows they refer to, and the texts read through them.
    void changesAfterFlatBinding()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, expected);
        std::unique_ptr<QStandardItemModel> model(makeTable(6, 2));
        Fixture f;
        f.bind(model.get());
        // Reads the texts through the records, while modelTexts() below reads them straight from
        // the model, so a record holding a stale index shows up as a difference.
        auto texts = [&] {
            QStringList list;
            for (int i = 0; i < f.controller->getRecordCount(); ++i)
                list << f.controller->records()->getModelIndex(i, 0).data().toString();
            return list;
        };
        auto modelTexts = [&](const QList<int> &rows) {
            QStringList list;
            for (const int r : rows)
                list << model->index(r, 0).data().toString();
            return list;
        };
        if (change == QLatin1String("insert0"))
            model->insertRows(0, 2);
        else if (change == QLatin1String("insert3"))
            model->insertRows(3, 2);
        else if (change == QLatin1String("append"))
            model->insertRows(6, 2);
        else if (change == QLatin1String("remove0"))
            model->removeRows(0, 1);
        else if (change == QLatin1String("remove2"))
            model->removeRows(2, 2);
        else if (change == QLatin1String("removeAll"))
            model->removeRows(0, 6);
        else if (change == QLatin1String("move"))
            model->moveRows(QModelIndex(), 0, 2, QModelIndex(), 5);
        else if (change.startsWith(QLatin1String("sort"))) {
            // The sort is set up after binding, so it has to reorder records that so far just
            // followed the model's rows.
            f.controller->setSortOrder(f.view->addColumn(0), -1, SortDescending);
            if (change == QLatin1String("sortInsert")) {
                // The new row gets its text only after it has been inserted, so its record must
                // find its place when the data changes. "z" is greater than texts that begin with
                // a digit, so descending order puts row 6 first.
                model->insertRows(6, 1);
                model->setData(model->index(6, 0), QStringLiteral("z"));
            }
        }
        QCOMPARE(f.controller->getRecordCount(), model->rowCount());
        QCOMPARE(recordRows(f.controller.get()), expected);
        QCOMPARE(texts(), modelTexts(expected));
    }

    // Unbinding sends the view only the first of the reset notifications and emits no changed()
    // signal, because there is nothing left to rebuild.
    void setNullModel()
    {
        std::unique_ptr<QStandardItemModel> model(makeTable(3, 2));
        Fixture f;
        f.bind(model.get());
        // A binding no view column holds: detached, and left to its owner.
        std::unique_ptr<GridModelDataBinding> binding(f.controller->getDataBinding(1));
        QVERIFY(binding);
        f.view->log.clear();
        QSignalSpy changed(f.controller.get(), &GridModelController::changed);

        f.controller->setModel(nullptr);
        QCOMPARE(f.view->log, QStringList{"aboutToBeReset(true)"});
        QCOMPARE(changed.count(), 0);
        // The binding object outlives the unbinding; a column of -1 and an empty name mark it as
        // detached.
        QCOMPARE(binding->column(), -1);
        QVERIFY(binding->columnName().isEmpty());
        QVERIFY(!f.controller->model());
        QCOMPARE(f.controller->getRecordCount(), 0);
        QCOMPARE(f.controller->getPureRowCount(), 0);
        QCOMPARE(f.controller->getModelColumnCount(), 0);
        QVERIFY(!f.controller->getDataBinding(0));

        // Nothing is connected any more.
        f.view->log.clear();
        model->appendRow(new QStandardItem(QStringLiteral("x")));
        model->setHeaderData(0, Qt::Horizontal, QStringLiteral("h"));
        QVERIFY(f.view->log.isEmpty());
        QCOMPARE(changed.count(), 0);

        // Pending work waits for the next rebuild instead of running now.
        f.controller->beginUpdate();
        f.controller->refresh();
        f.controller->setModel(nullptr);
        f.controller->changes() |= GridModelController::SummaryChanged;
        QVERIFY(f.controller->hasChanges());
    }

    // Only the outermost endUpdate() does the work. Even aboutToBeChanged() is held back until
    // then, so listeners see a single pair of signals for the whole nest.
    void nestedBrackets()
    {
        std::unique_ptr<QStandardItemModel> model(makeTable(2, 2));
        Fixture f;
        f.bind(model.get());
        f.view->log.clear();
        QSignalSpy about(f.controller.get(), &GridModelController::aboutToBeChanged);
        QSignalSpy changed(f.controller.get(), &GridModelController::changed);

        f.controller->beginUpdate();
        f.controller->beginUpdate();
        QVERIFY(f.controller->isDataUpdating());
        f.controller->refresh();
        f.controller->endUpdate();
        QCOMPARE(about.count(), 0);
        QVERIFY(f.view->log.isEmpty());
        QVERIFY(f.controller->hasChanges());
        f.controller->endUpdate();
        QVERIFY(!f.controller->isDataUpdating());
        QCOMPARE(about.count(), 1);
        QCOMPARE(changed.count(), 1);
        // A refresh reports a smaller mask than a first binding does: 0x96 here against 0x9e in
        // setModelProtocol().
        QCOMPARE(f.view->log, (QStringList{"changing", "changed(0x96)"}));

        // An empty bracket still announces itself, but tells the view nothing.
        f.view->log.clear();
        f.controller->beginUpdate();
        f.controller->endUpdate();
        QCOMPARE(about.count(), 2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(f.view->log, QStringList{"changing"});
    }

    // While the view says it is being destroyed, requests and model changes are only noted as
    // flags. Once that is over, the next closed bracket carries them out.
    void destroyingViewDefersEverything()
    {
        std::unique_ptr<QStandardItemModel> model(makeTable(2, 2));
        Fixture f;
        f.bind(model.get());
        f.view->log.clear();
        QSignalSpy changed(f.controller.get(), &GridModelController::changed);

        f.view->destroying = true;
        f.controller->refresh();
        model->appendRow(new QStandardItem(QStringLiteral("late")));
        QVERIFY(f.view->log.isEmpty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.controller->hasChanges());
        // The model has three rows by now, but the grid still shows the two from its last rebuild.
        QCOMPARE(f.controller->getGridRowCount(), 2);

        f.view->destroying = false;
        // The bracket is empty on purpose: closing it is enough to run what is pending. The
        // refresh and the appended row come out as one change, not two.
        f.controller->beginUpdate();
        f.controller->endUpdate();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.view->log, (QStringList{"changing", "changed(0x96)"}));
        QCOMPARE(f.controller->getRecordCount(), 3);
        QCOMPARE(f.controller->getGridRowCount(), 3);
    }

    // Deletes the bound model under a controller that has view columns and a sort key pointing
    // into it; none of these may survive the model.
    void deletedModel()
    {
        auto *model = makeTable(4, 3);
        QPointer<QStandardItemModel> guard(model);
        Fixture f;
        f.bind(model);
        f.view->addColumn(0);
        f.view->addColumn(2);
        f.controller->setSortOrder(f.controller->getDataBinding(2), -1, SortDescending);
        f.view->log.clear();

        // The tester made by bind() is a child of the model and goes with it.
        delete model;
        QVERIFY(!guard);
        QVERIFY(!f.controller->model());
        QCOMPARE(f.controller->getRecordCount(), 0);
        QVERIFY(f.view->columns.isEmpty());
        QCOMPARE(f.view->log.first(), QStringLiteral("aboutToBeReset(true)"));
        // As with setModel(nullptr), the view is told that a reset is coming but never gets
        // "reset", since no new model follows.
        QVERIFY(!f.view->log.contains(QStringLiteral("reset")));

        // A later model binds as usual, and the controller dies cleanly.
        std::unique_ptr<QStandardItemModel> next(makeTable(2, 2));
        f.bind(next.get());
        QCOMPARE(f.controller->getRecordCount(), 2);
        f.view->addColumn(1);
        // This has to happen before the end of the scope, because next is declared after the
        // Fixture and would otherwise be destroyed before the controller. ~Fixture then finds no
        // controller and leaves the view alone.
        f.controller.reset();
    }

    // Inserts and removes model rows from inside a progress signal, while the records are being
    // sorted. The result must match the changed model: 3000 + 2 - 100 = 2902 rows, in order.
    void modelChangedDuringSort()
    {
        std::unique_ptr<VectorTableModel> model(makeNumbers(3000));
        Fixture f;
        f.bind(model.get());
        GridModelDataBinding *key = f.view->addColumn(0);
        bool changedOnce = false;
        connect(f.controller.get(), &GridModelController::sortProgress, this, [&](int percent) {
            if (percent >= 30 && !changedOnce) {
                // Set before the model is touched, so that progress signals raised by the change
                // itself cannot enter this branch again.
                changedOnce = true;
                // The generated keys lie between 0 and 3000, so -1 and 5000 belong at the two ends
                // and equal no other key.
                model->insertValues(0, {{-1, -1}, {5000, -2}});
                model->removeRows(10, 100);
            }
        });
        f.controller->setSortOrder(key, -1, SortAscending);
        QVERIFY(changedOnce);
        QVERIFY(!f.controller->hasChanges());
        QCOMPARE(f.controller->getRecordCount(), model->rowCount());
        QCOMPARE(f.controller->getGridRowCount(), model->rowCount());
        // Comparing neighbours is enough to prove the whole order. Strictly below zero is possible
        // because no two keys are equal.
        for (int i = 1; i < f.controller->getRecordCount(); ++i)
            QVERIFY(f.controller->records()->compare(i - 1, i) < 0);
    }

    // Destroys the controller while a sort is active and an edit has not been submitted, and
    // checks what still happens and in which order.
    void destruction()
    {
        std::unique_ptr<VectorTableModel> model(makeNumbers(5));
        // The view's own log is deleted with the view, so the entries are collected here, in a
        // list that outlives the inner scope.
        QStringList log;
        {
            Fixture f;
            f.bind(model.get());
            GridModelDataBinding *column = f.view->addColumn(0);
            f.controller->setSortOrder(column, -1, SortDescending);
            // Leaves modified data behind, which accounts for the one submit call expected after
            // the controller is gone.
            f.controller->setModelValue(model->index(0, 1), Qt::EditRole, 9);
            f.view->log.clear();
            f.view->logOnDelete = &log;
            // Set by hand because the controller is reset here, before ~Fixture could do it.
            f.view->destroying = true;
            f.controller.reset();
        }
        // The model is let go (edits submitted, the view's columns released)
        // before the view interface is deleted; a dying view rebuilds nothing.
        QCOMPARE(log, (QStringList{"aboutToBeReset(true)", "deleted"}));
        QCOMPARE(model->submitCalls, 1);
        // Nothing is left connected to the model.
        model->insertValues(0, {{1, 1}});
    }

    // Follows the modified flag: a successful write or row removal sets it, a successful submit
    // clears it, and a failure leaves it as it was.
    void modelValuesAndSubmit()
    {
        VectorTableModel model(2);
        model.rows << VectorTableModel::Row{1, 2} << VectorTableModel::Row{3, 4};
        Fixture f;
        f.bind(&model);

        QVariant value;
        QVERIFY(!f.controller->getModelValue(QModelIndex(), Qt::DisplayRole, value));
        QVERIFY(f.controller->getModelValue(model.index(1, 0), Qt::DisplayRole, value));
        QCOMPARE(value, QVariant(3));
        QVERIFY(!f.controller->setModelValue(QModelIndex(), Qt::EditRole, 9));

        QVERIFY(f.controller->submitData()); // nothing modified: no call
        QCOMPARE(model.submitCalls, 0);

        model.failSetData = true;
        QVERIFY(!f.controller->setModelValue(model.index(0, 0), Qt::EditRole, 9));
        // The model refused the value, so there is nothing to submit.
        QVERIFY(!f.controller->isDataModified());
        model.failSetData = false;
        QVERIFY(f.controller->setModelValue(model.index(0, 0), Qt::EditRole, 9));
        QVERIFY(f.controller->isDataModified());

        model.failSubmit = true;
        QVERIFY(!f.controller->submitData());
        QVERIFY(!f.controller->submitData()); // still modified: tried again
        QCOMPARE(model.submitCalls, 2);
        model.failSubmit = false;
        QVERIFY(f.controller->submitData());
        QVERIFY(!f.controller->isDataModified());
        QCOMPARE(model.submitCalls, 3);

        // Removing rows through the controller counts as an edit, just like setting a value.
        QVERIFY(f.controller->removeModelRows(QModelIndex(), 1, 1));
        QVERIFY(f.controller->isDataModified());
        QCOMPARE(f.controller->getRecordCount(), 1);
        // Only one row is left, so row 5 is out of range and the call reports failure.
        QVERIFY(!f.controller->removeModelRows(QModelIndex(), 5, 1));
    }

    void sortProgress_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("thousand") << 1000;
    }

    // Progress must rise strictly and end at 100, whatever the number of rows, and sortCompleted()
    // must be emitted exactly once.
    void sortProgress()
    {
        QFETCH(int, rows);
        std::unique_ptr<VectorTableModel> model(makeNumbers(rows));
        QAbstractItemModelTester tester(model.get());
        Fixture f;
        f.bind(model.get());
        QSignalSpy progress(f.controller.get(), &GridModelController::sortProgress);
        QSignalSpy completed(f.controller.get(), &GridModelController::sortCompleted);

        f.controller->setSortOrder(f.view->addColumn(0), -1, SortAscending);
        QCOMPARE(completed.count(), 1);
        QVERIFY(!progress.isEmpty());
        // Starting from 0 means that a progress of 0 is not accepted either. Whole numbers rising
        // strictly from 1 to 100 also explain the limit of 100 signals below.
        int last = 0;
        for (const QList<QVariant> &args : progress) {
            QVERIFY2(args.at(0).toInt() > last, "progress must rise");
            last = args.at(0).toInt();
        }
        QCOMPARE(last, 100);
        QVERIFY(progress.count() <= 100);
        // With no row or a single one there is nothing to compare, so the only signal is the final
        // 100.
        if (rows <= 1)
            QCOMPARE(progress.count(), 1);

        for (int i = 1; i < f.controller->getRecordCount(); ++i)
            QVERIFY(f.controller->records()->compare(i - 1, i) < 0);
    }

    // A listener can veto a sort through the reference argument. The records then keep their
    // order, yet sortCompleted() is still emitted and the view still hears of the change.
    void cancelledSort()
    {
        std::unique_ptr<VectorTableModel> model(makeNumbers(50));
        Fixture f;
        f.bind(model.get());
        const QList<int> before = recordRows(f.controller.get());
        // This works because sender and receiver share a thread: the slot is called directly and
        // writes to the emitter's own variable before emit returns.
        connect(f.controller.get(), &GridModelController::aboutToBeSorted, this, [](bool &cancel) { cancel = true; });
        QSignalSpy progress(f.controller.get(), &GridModelController::sortProgress);
        QSignalSpy completed(f.controller.get(), &GridModelController::sortCompleted);

        f.controller->setSortOrder(f.view->addColumn(0), -1, SortAscending);
        QCOMPARE(completed.count(), 1);
        QCOMPARE(progress.count(), 0);
        QCOMPARE(recordRows(f.controller.get()), before);
        // The rest of the rebuild still ran.
        QCOMPARE(f.view->changedFlags.last(), Flags(GridModelController::SortChanged | GridModelController::GroupChanged
                                                    | GridModelController::RowsChanged));
    }

    void waitCursor_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1000") << 1000 << true << false;
        QTest::newRow("1001") << 1001 << true << true;
        QTest::newRow("1001, view refuses") << 1001 << false << false;
    }

    // The wait cursor appears from 1001 records on, and only if the view allows it. The count is
    // taken before the rebuild, so the large first binding does not show it.
    void waitCursor()
    {
        QFETCH(int, rows);
        QFETCH(bool, allowed);
        QFETCH(bool, shown);
        std::unique_ptr<VectorTableModel> model(makeNumbers(rows));
        Fixture f;
        f.view->waitCursor = allowed;
        f.bind(model.get());
        // The first rebuild counts the records before it: none yet.
        QCOMPARE(f.view->cursorShownAtChange, QList<bool>{false});

        QList<bool> duringSort;
        connect(f.controller.get(), &GridModelController::sortProgress, this,
                [&duringSort] { duringSort << (QGuiApplication::overrideCursor() != nullptr); });
        f.controller->setSortOrder(f.view->addColumn(0), -1, SortDescending);
        QVERIFY(!duringSort.isEmpty());
        // The first and the last progress signal are both checked, so the cursor has to be there
        // from one end of the sort to the other.
        QCOMPARE(duringSort.first(), shown);
        QCOMPARE(duringSort.last(), shown);
        // Restored before the view hears of the change, and nothing stays behind.
        QCOMPARE(f.view->cursorShownAtChange.last(), false);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Asks for the opposite sort order from inside a running sort. The request must neither be
    // lost nor upset the sort in progress, so the final order has to be descending.
    void reentrantChangeDuringSort()
    {
        std::unique_ptr<VectorTableModel> model(makeNumbers(3000));
        Fixture f;
        f.bind(model.get());
        GridModelDataBinding *key = f.view->addColumn(0);
        bool changedOnce = false;
        connect(f.controller.get(), &GridModelController::sortProgress, this, [&](int percent) {
            // Delivers waiting events in the middle of the sort, as a progress dialog would, so
            // that queued work also gets its chance to interfere.
            QCoreApplication::processEvents();
            if (percent >= 50 && !changedOnce) {
                changedOnce = true;
                f.controller->setSortOrder(key, -1, SortDescending);
                f.controller->refresh();
            }
        });
        QSignalSpy changed(f.controller.get(), &GridModelController::changed);
        f.controller->setSortOrder(key, -1, SortAscending);
        QVERIFY(changedOnce);
        // At least one change for the outer call and one for the request made inside it; the exact
        // number is left open.
        QVERIFY(changed.count() >= 2);
        QVERIFY(!f.controller->hasChanges());
        QCOMPARE(f.controller->getRecordCount(), 3000);
        // The request from inside the sort was carried out afterwards.
        for (int i = 1; i < f.controller->getRecordCount(); ++i) {
            // The values are read from the model's own rows, which proves the direction of the
            // sort without relying on the records' compare().
            const int a = model->rows.at(f.controller->records()->getModelIndex(i - 1, 0).row()).at(0).toInt();
            const int b = model->rows.at(f.controller->records()->getModelIndex(i, 0).row()).at(0).toInt();
            QVERIFY(a >= b);
        }
    }
};

// waitCursor() reads the override cursor, which needs a GUI application object, so the guiless
// variant would not do here.
QTEST_MAIN(TestGridModelController)
#include "tst_gridmodelcontroller.moc"
