/*
 * Tests that a persistent row keeps pointing at the same model row while rows are inserted,
 * removed, moved, sorted or reset, and that it turns invalid when its row or controller goes. Grid
 * ties a small table model to a controller with a fake view of two columns and hands out
 * persistent rows by model row. The tests change the model or the grid, then check both the model
 * index and the grid position, which is -1 when the row is not shown.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/GridRow.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

struct Grid
{
    VectorTableModel model{2};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    FakeGridView *view = nullptr;
    // Declared after the model, so it is destroyed first and lets go of a model that still exists.
    std::unique_ptr<GridModelController> controller;

    explicit Grid(int rows)
    {
        // Names rise while numbers fall: three rows give ("r0", 3), ("r1", 2), ("r2", 1). Sorting
        // by column 1 therefore reverses the table.
        for (int i = 0; i < rows; ++i)
            model.rows << VectorTableModel::Row{QStringLiteral("r%1").arg(i), rows - i};
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
        view->addColumn(0);
        view->addColumn(1);
    }
    std::unique_ptr<GridPersistentRow> rowAt(int modelRow) const
    {
        return std::make_unique<GridPersistentRow>(controller.get(), model.index(modelRow, 0));
    }
    // Reads the text at the current index, which shows that the row still means the same data and
    // not just a plausible number.
    static QString name(const GridPersistentRow &row) { return row.modelIndex().data().toString(); }
};

} // namespace

class TestGridPersistentRows : public QObject
{
    Q_OBJECT

private slots:
    void insertAndRemove()
    {
        Grid grid(8);
        auto two = grid.rowAt(2), three = grid.rowAt(3), five = grid.rowAt(5);
        grid.model.insertValues(3, {{"n0", 0}, {"n1", 0}});
        QCOMPARE(two->modelIndex().row(), 2);
        // Two rows inserted at 3 push row 5 to 7. The grid is unsorted, so its position there is
        // the same.
        QCOMPARE(five->modelIndex().row(), 7);
        QCOMPARE(five->rowIndex(), 7);
        QCOMPARE(Grid::name(*five), QStringLiteral("r5"));
        auto inserted = grid.rowAt(4);
        QVERIFY(grid.model.removeRows(3, 2));
        QVERIFY(!inserted->isValid());
        QCOMPARE(inserted->rowIndex(), -1);
        // A persistent row whose model row is gone equals a default GridRow.
        QVERIFY(inserted->equal(GridRow()));
        QCOMPARE(two->modelIndex().row(), 2);
        QCOMPARE(three->modelIndex().row(), 3);
        QCOMPARE(five->modelIndex().row(), 5);
        QCOMPARE(Grid::name(*five), QStringLiteral("r5"));
        QCOMPARE(five->row().modelIndex(0), grid.model.index(5, 0));
    }

    // Moves up and down in one parent: the moved row and every row the move
    // shifts keep their records.
    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("down") << 1 << 6;
        QTest::newRow("up") << 5 << 0;
        // Eight is one past the last row, the target for moving a row to the very end.
        QTest::newRow("to the end") << 0 << 8;
    }

    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        Grid grid(8);
        std::vector<std::unique_ptr<GridPersistentRow>> rows;
        for (int r = 0; r < 8; ++r)
            rows.push_back(grid.rowAt(r));
        grid.model.moveRow(from, to);
        for (int r = 0; r < 8; ++r) {
            QCOMPARE(Grid::name(*rows[r]), QStringLiteral("r%1").arg(r));
            // Goes from the persistent row to its grid position and back to a model index, so both
            // directions must agree after the move.
            QCOMPARE(grid.controller->getGridRow(rows[r]->rowIndex()).modelIndex(0), rows[r]->modelIndex());
        }
    }

    // The item model sorting itself (a layout change), a sort of the grid
    // and a reset.
    void layoutSortAndReset()
    {
        Grid grid(6);
        auto first = grid.rowAt(0), last = grid.rowAt(5);
        QCOMPARE(first->rowIndex(), 0);
        // Column 1 holds 6 down to 1, so ascending order turns the model round: "r0" goes to row 5
        // and "r5" to row 0.
        grid.model.sortByColumnInPlace(1);
        QCOMPARE(Grid::name(*first), QStringLiteral("r0"));
        QCOMPARE(first->modelIndex().row(), 5);
        QCOMPARE(last->modelIndex().row(), 0);
        QCOMPARE(first->rowIndex(), 5);

        // The model now runs from "r5" to "r0", which is already descending by name, so the grid
        // positions stay the same.
        grid.controller->setSortOrder(grid.view->columns.at(0), -1, SortDescending);
        QCOMPARE(first->rowIndex(), 5);
        QCOMPARE(last->rowIndex(), 0);
        QCOMPARE(last->row().modelIndex(1).data().toInt(), 1);

        grid.model.resetWith(grid.model.headers);
        QVERIFY(!first->isValid());
        QCOMPARE(first->rowIndex(), -1);
        QCOMPARE(last->rowIndex(), -1);
        QVERIFY(!grid.controller->focusedRow().isValid());
    }

    void outlivesController()
    {
        // Held by pointer so that the test can choose the order of destruction: controller, row,
        // then the model, with the copy going last.
        auto grid = std::make_unique<Grid>(3);
        auto row = grid->rowAt(1);
        // The copy has to be told of the controller's end on its own, not through the row it was
        // made from.
        GridPersistentRow copy(*row);
        grid->controller.reset();
        QCOMPARE(row->controller(), nullptr);
        QCOMPARE(copy.controller(), nullptr);
        QCOMPARE(row->rowIndex(), -1);
        QVERIFY(!row->row().isValid());
        row.reset();
        grid.reset();
    }

    void treeParentRemoved()
    {
        QStandardItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 3; ++i) {
            auto *parent = new QStandardItem(QStringLiteral("p%1").arg(i));
            for (int j = 0; j < 2; ++j)
                parent->appendRow(new QStandardItem(QStringLiteral("p%1c%2").arg(i).arg(j)));
            model.appendRow(parent);
        }
        FakeGridView *view = nullptr;
        std::unique_ptr<GridModelController> controller(FakeGridView::create(&view, true));
        controller->setModel(&model);
        view->addColumn(0);
        const QModelIndex p1 = model.index(1, 0);
        QVERIFY(controller->expand(p1));
        GridPersistentRow child(controller.get(), model.index(1, 0, p1));
        GridPersistentRow parent(controller.get(), p1);
        GridPersistentRow next(controller.get(), model.index(2, 0));
        GridPersistentRow nextChild(controller.get(), model.index(0, 0, model.index(2, 0)));
        // The visible rows are p0, p1, p1c0, p1c1, p2, so the second child of p1 stands at 3.
        QCOMPARE(child.rowIndex(), 3);
        QCOMPARE(nextChild.rowIndex(), -1); // its parent is collapsed
        model.removeRow(1);
        // Only p1 was removed by name; its children must become invalid with it.
        QVERIFY(!child.isValid());
        QVERIFY(!parent.isValid());
        QCOMPARE(next.modelIndex(), model.index(1, 0));
        // A row under a collapsed parent has no grid position but still follows its model row,
        // here while its parent moves from 1 to 2's place above.
        QCOMPARE(nextChild.modelIndex().data().toString(), QStringLiteral("p2c0"));
        QCOMPARE(next.rowIndex(), 1);
    }
};

// No test here looks at a cursor or a window, so a core application is enough.
QTEST_GUILESS_MAIN(TestGridPersistentRows)
#include "tst_gridpersistentrows.moc"
