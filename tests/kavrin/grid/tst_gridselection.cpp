/*
 * Checks how a grid's controller turns requests to select, focus or reveal something into ranges,
 * cells and rows. Each test builds its own small grid behind a fake view that logs what it is
 * told, so a result can be read as ranges, as a picture of cells or as log entries. The
 * table-driven cases replay selection steps in order, since what a step does depends on what
 * earlier ones left in progress or committed. The other tests sort, group or remove rows and check
 * that selection and focus stay with their records.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridCellSelectionRange.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/GridSelection.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// An 8 x 5 grid: rows {name, group, n, n, n} with one view column per model column.
struct Grid
{
    // Declared before the controller and so destroyed after it, because members go in reverse
    // order: the controller does not outlive its model.
    VectorTableModel model{5};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    // The rows are filled in before setModel(), so the controller first meets a complete table.
    explicit Grid(int rows = 8)
    {
        // Row 3 becomes {"r3", "odd", 3, 3, 3}: column 1 splits the rows into two groups, and
        // column 2 gives a distinct key per row.
        for (int i = 0; i < rows; ++i)
            model.rows << VectorTableModel::Row{QStringLiteral("r%1").arg(i), i % 2 ? "odd" : "even", i, i, i};
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
        for (int c = 0; c < 5; ++c)
            view->addColumn(c);
    }
    // Both corners belong to the range. Nothing is checked here, so a test can ask for rows the
    // grid does not have.
    GridCellSelectionRange range(int top, int left, int bottom, int right) const
    {
        GridModelController *c = controller.get();
        return GridCellSelectionRange(c, GridCell(c, top, left), GridCell(c, bottom, right));
    }
    // Runs one step. An empty list still reaches selectRanges() as a step of its own, with no
    // range in progress.
    void select(int flags, const QList<QRect> &rects)
    {
        QList<GridCellSelectionRange> ranges;
        for (const QRect &rect : rects)
            ranges << range(rect.top(), rect.left(), rect.bottom(), rect.right());
        controller->selectRanges(ranges, SelectionOperators::fromInt(flags));
    }
    // The effective selection as "top-bottom:left-right" ranges.
    QStringList ranges() const
    {
        QStringList list;
        // The tests compare this list in order, so a change in how ranges are split or sorted
        // shows here even when the picture stays the same.
        for (const GridCellSelectionRange &r : controller->selection()->ranges())
            list << QStringLiteral("%1-%2:%3-%4").arg(r.top()).arg(r.bottom()).arg(r.left()).arg(r.right());
        return list;
    }
    // Selected cells as a picture, one string per row: '#' selected.
    QStringList picture(int rows = 8, int columns = 5) const
    {
        QStringList lines;
        for (int r = 0; r < rows; ++r) {
            QString line;
            // Asks the controller cell by cell instead of reading the ranges, so the two
            // descriptions can contradict each other.
            for (int c = 0; c < columns; ++c)
                line += controller->isCellSelected(GridCell(controller.get(), r, c)) ? u'#' : u'.';
            lines << line;
        }
        return lines;
    }
};

// Bits to be combined with |, as in Current | Select = 18. They must match the integers
// SelectionOperators::fromInt() reads.
constexpr int Clear = 1, Select = 2, Deselect = 4, Toggle = 8, Current = 16;

// Each step: operator flags and rectangles (x = column, y = row).
struct Step
{
    int flags;
    QList<QRect> rects;
};

// QPoint takes the column first: cells(3, 0, 7, 4) runs from QPoint(0, 3) to QPoint(4, 7). A QRect
// built from two points includes both, so bottom() gives back 7, not 8.
QRect cells(int top, int left, int bottom, int right)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// Lets a step list be a test data column. The macro has to stand at global scope, after Step is
// complete.
Q_DECLARE_METATYPE(QList<Step>)

class TestGridSelection : public QObject
{
    Q_OBJECT

private slots:
    void operators_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("picture");

        QTest::newRow("current replaces the range in progress")
            << QList<Step>{{Select, {cells(0, 0, 4, 4)}}, {Current | Select, {cells(3, 0, 7, 4)}}}
            << QStringList{"3-7:0-4"}
            << QStringList{".....", ".....", ".....", "#####", "#####", "#####", "#####", "#####"};
        // Without Current the first range stays. Rows 3 and 4 lie in both ranges but count once,
        // and equal columns let the result be a single range.
        QTest::newRow("a second select commits the first")
            << QList<Step>{{Select, {cells(0, 0, 4, 4)}}, {Select, {cells(3, 0, 7, 4)}}}
            << QStringList{"0-7:0-4"}
            << QStringList{"#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####"};
        // The squares share rows 1-2 of columns 1-2. Toggling turns those four cells off and the
        // rest on: 9 + 9 - 2 * 4 = 10 cells.
        QTest::newRow("toggle leaves the two L shapes")
            << QList<Step>{{Select, {cells(1, 1, 3, 3)}}, {Toggle, {cells(0, 0, 2, 2)}}}
            << QStringList{"0-0:0-2", "1-2:0-0", "3-3:1-3", "1-2:3-3"}
            << QStringList{"###..", "#..#.", "#..#.", ".###.", ".....", ".....", ".....", "....."};
        // The cut leaves full-width strips above and below and one cell on either side, listed as
        // above, left, below, right.
        QTest::newRow("deselecting the middle cell leaves four ranges")
            << QList<Step>{{Select, {cells(0, 0, 2, 2)}}, {Deselect, {cells(1, 1, 1, 1)}}}
            << QStringList{"0-0:0-2", "1-1:0-0", "2-2:0-2", "1-1:2-2"}
            << QStringList{"###..", "#.#..", "###..", ".....", ".....", ".....", ".....", "....."};
        // Rows 0-2 and 3-5 touch without overlapping. The empty third step leaves no range in
        // progress, so both are committed when the result is read.
        QTest::newRow("adjacent rows of the same columns merge")
            << QList<Step>{{Select, {cells(0, 1, 2, 3)}}, {Select, {cells(3, 1, 5, 3)}}, {Select, {}}}
            << QStringList{"0-5:1-3"}
            << QStringList{".###.", ".###.", ".###.", ".###.", ".###.", ".###.", ".....", "....."};
        QTest::newRow("a gap keeps ranges apart")
            << QList<Step>{{Select, {cells(0, 1, 2, 3)}}, {Select, {cells(4, 1, 5, 3)}}, {Select, {}}}
            << QStringList{"0-2:1-3", "4-5:1-3"}
            << QStringList{".###.", ".###.", ".###.", ".....", ".###.", ".###.", ".....", "....."};
        QTest::newRow("clear then select")
            << QList<Step>{{Select, {cells(0, 0, 7, 4)}}, {Clear | Select, {cells(6, 4, 7, 4)}}}
            << QStringList{"6-7:4-4"}
            << QStringList{".....", ".....", ".....", ".....", ".....", ".....", "....#", "....#"};
        // Row 9 is beyond the eight rows. The whole range goes, rather than being trimmed to rows
        // 0-7.
        QTest::newRow("invalid ranges are dropped")
            << QList<Step>{{Select, {cells(0, 0, 9, 4)}}, {Select, {cells(1, 0, 1, 0)}}}
            << QStringList{"1-1:0-0"}
            << QStringList{".....", "#....", ".....", ".....", ".....", ".....", ".....", "....."};
    }

    void operators()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, ranges);
        QFETCH(QStringList, picture);
        Grid grid;
        for (const Step &step : steps)
            grid.select(step.flags, step.rects);
        // One notification per step, counting the step with an empty list and the one whose range
        // is dropped.
        QCOMPARE(grid.view->log.filter("selectionChanged").size(), steps.size());
        QCOMPARE(grid.ranges(), ranges);
        QCOMPARE(grid.picture(), picture);
        // The cells the views iterate are the pictured ones, row by row.
        GridSelection *selection = grid.controller->selection();
        int count = 0;
        // Below the smallest key, so that cell (0, 0) with key 0 passes.
        int previous = -1;
        for (selection->toFirst(); !selection->end(); selection->next()) {
            const GridCell cell = selection->cell();
            QVERIFY(grid.controller->isCellSelected(cell));
            // Position in reading order for five columns: row 2, column 3 gives 13. Strictly
            // rising keys prove that no cell comes twice and that the order of the ranges does not
            // show through.
            const int key = cell.rowIndex() * 5 + cell.columnIndex();
            QVERIFY(key > previous);
            previous = key;
            ++count;
        }
        // Distinct selected cells, as many as the picture has, can only be the pictured ones.
        QCOMPARE(count, picture.join(QString()).count(u'#'));
    }

    // While a deselection is in progress, the cells under it read as not
    // selected, the rest of the committed selection as selected.
    void membershipInProgress()
    {
        Grid grid;
        grid.select(Select, {cells(0, 0, 3, 3)});
        grid.select(Deselect, {cells(1, 1, 2, 2)});
        // Current widens the deselection in progress from rows 1-2 to rows 1-5. Rows 4 and 5 were
        // not selected before, so only row 3 changes.
        grid.select(Current | Deselect, {cells(1, 1, 5, 2)});
        QCOMPARE(grid.picture(6), QStringList({"####.", "#..#.", "#..#.", "#..#.", ".....", "....."}));
        // Column 4 of row 0 is not selected, so a row counts as selected without all its cells.
        QVERIFY(grid.controller->isRowSelected(grid.controller->getGridRow(0)));
        QVERIFY(!grid.controller->isRowSelected(grid.controller->getGridRow(5)));
        QVERIFY(!grid.controller->isRowSelected(GridRow()));
        QVERIFY(!grid.controller->isCellSelected(GridCell(grid.controller.get(), -1, 0)));
    }

    void notifications()
    {
        Grid grid;
        // With no operator set, the call must neither select nor notify.
        grid.controller->selectRanges({grid.range(0, 0, 1, 1)}, SelectionOperators());
        QVERIFY(grid.view->log.filter("selectionChanged").isEmpty());
        QVERIFY(grid.ranges().isEmpty());
        // Clearing an empty selection is still reported.
        grid.controller->clearSelect();
        QCOMPARE(grid.view->log.filter("selectionChanged").size(), 1);
    }

    void selectedIndexes()
    {
        Grid grid;
        GridModelController *c = grid.controller.get();
        c->setGroupOrder(grid.view->columns.at(1), -1, SortAscending);
        c->expandAllGroup();
        // [even] r0 r2 r4 r6 [odd] r1 ...: rows 0-2, columns 3-5 (5 has no binding).
        grid.select(Select, {cells(0, 3, 2, 5)});
        GridSelection *selection = c->selection();
        const QList<QModelIndex> indexes = selection->selectedIndexes();
        // Three rows by three columns give six indexes, not nine, because the group row adds none.
        // Column 5 adds an invalid index and keeps its place, so r2 starts at index 3.
        QCOMPARE(indexes.size(), 6);
        QCOMPARE(indexes.at(0), grid.model.index(0, 3));
        QCOMPARE(indexes.at(1), grid.model.index(0, 4));
        QVERIFY(!indexes.at(2).isValid());
        QCOMPARE(indexes.at(3), grid.model.index(2, 3));
        QCOMPARE(selection->selectedRowIndexes(),
                 QList<QModelIndex>({grid.model.index(0, 0), grid.model.index(2, 0)}));
        // After both reads the current cell is the first one, which lies on the group row.
        QCOMPARE(selection->cell().rowIndex(), 0);
        QCOMPARE(selection->row().type(), GridRow::GroupRow);
    }

    void allSelected()
    {
        // Without rows there is nothing to select, and that must not count as everything being
        // selected.
        Grid empty(0);
        empty.select(Select, {cells(0, 0, 0, 0)});
        QVERIFY(!empty.controller->isAllSelected());

        Grid grid;
        QVERIFY(!grid.controller->isAllSelected());
        grid.select(Select, {cells(1, 0, 7, 4)});
        QVERIFY(!grid.controller->isAllSelected());
        // Rows 1-7 are full but row 0 has only column 2: 36 of 40 cells.
        grid.select(Select, {cells(0, 2, 7, 2)});
        grid.select(Select, {});
        QVERIFY(!grid.controller->isAllSelected());
        grid.select(Clear | Select, {cells(0, 0, 7, 4)});
        QVERIFY(grid.controller->isAllSelected());
    }

    // The selection follows its records when rows go: removed rows are cut
    // out, the rest moves up with the rows.
    void rowsRemovedFromSelection()
    {
        Grid grid;
        grid.select(Select, {cells(0, 0, 7, 4)});
        // Commits the full range and puts one cell in progress, so the removal below meets both
        // kinds.
        grid.select(Select, {cells(7, 0, 7, 0)});
        grid.view->log.clear();
        QVERIFY(grid.model.removeRows(2, 2));
        // One notification covers the whole removal, though it changes two ranges.
        QCOMPARE(grid.view->log.filter("selectionChanged").size(), 1);
        QCOMPARE(grid.picture(6), QStringList(6, QStringLiteral("#####")));
        QVERIFY(grid.model.removeRows(0, 6));
        QVERIFY(grid.ranges().isEmpty());
        QVERIFY(!grid.controller->isCellSelected(GridCell(grid.controller.get(), 0, 0)));
    }

    // A removal that meets no selected cell leaves the ranges as they were.
    void removalOutsideSelection()
    {
        Grid grid;
        grid.controller->setSortOrder(grid.view->columns.at(2), -1, SortDescending);
        grid.select(Select, {cells(0, 0, 1, 1)}); // r7, r6
        // These are model rows r0 to r2, which the descending sort shows at grid rows 5 to 7,
        // below the selection.
        QVERIFY(grid.model.removeRows(0, 3));
        QCOMPARE(grid.ranges(), QStringList({"0-1:0-1"}));
        QCOMPARE(grid.controller->getGridRow(0).modelIndex(0).data().toString(), QStringLiteral("r7"));
    }

    void focus()
    {
        Grid grid;
        GridModelController *c = grid.controller.get();
        QCOMPARE(c->focusedRowIndex(), -1);
        QVERIFY(!c->focusedRow().isValid());
        // The result tells whether the focus changed: true when it is first set, false when a row
        // has it already.
        QVERIFY(c->ensureFocus(true));
        QCOMPARE(c->focusedRowIndex(), 0);
        QVERIFY(!c->ensureFocus(true));
        QVERIFY(c->isRowFocused(c->getGridRow(0)));

        QVERIFY(c->setFocusCell(c->getGridRow(3), 2));
        QVERIFY(!c->setFocusCell(c->getGridRow(3), 2));
        QVERIFY(c->isCellFocused(c->getGridRow(3), 2));
        QCOMPARE(c->focusedColumnIndex(), 2);
        // The focus stays on its record when the rows are sorted.
        c->setSortOrder(grid.view->columns.at(2), -1, SortDescending);
        // Sorted descending, r3 moves from row 3 to 7 - 3 = 4.
        QCOMPARE(c->focusedRowIndex(), 4);
        QCOMPARE(c->focusedRow().modelIndex(0).data().toString(), QStringLiteral("r3"));
        QVERIFY(!c->ensureFocus(false));

        Grid empty(0);
        QVERIFY(!empty.controller->ensureFocus(true));
        QCOMPARE(empty.controller->focusedRowIndex(), -1);
    }

    void ensureVisible()
    {
        Grid grid;
        GridModelController *c = grid.controller.get();
        c->setGroupOrder(grid.view->columns.at(1), -1, SortAscending); // even, odd
        c->setGroupOrder(grid.view->columns.at(2), -1, SortAscending); // one group per row
        QCOMPARE(c->getGridRowCount(), 2);
        QCOMPARE(c->ensureVisible(QModelIndex()), -1);

        // When the view refuses to expand, the record cannot be shown, and no group may be left
        // open.
        grid.view->allowExpand = false;
        QCOMPARE(c->ensureVisible(grid.model.index(4, 0)), -1);
        QCOMPARE(c->getGridRowCount(), 2);

        // r4 is in the third inner group of "even": the groups on its path
        // open, the sibling groups and "odd" stay closed.
        grid.view->allowExpand = true;
        const int row = c->ensureVisible(grid.model.index(4, 0));
        QCOMPARE(c->getGridRow(row).modelIndex(0), grid.model.index(4, 0));
        QCOMPARE(c->getGridRow(row).type(), GridRow::DataRow);
        // Row 0 is "even", rows 1-3 its inner groups for 0, 2 and 4, and row 4 is r4. The group
        // for 6 and "odd" follow, which makes seven rows.
        QCOMPARE(row, 4);
        QCOMPARE(c->getGridRowCount(), 7);
        QVERIFY(!c->groups().at(1).expanded);
        QVERIFY(!c->groups().last().expanded);
        // Visible already: nothing opens.
        grid.view->log.clear();
        // Another column of the same record gives the same row.
        QCOMPARE(c->ensureVisible(grid.model.index(4, 3)), 4);
        QVERIFY(grid.view->log.filter("group").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGridSelection)
#include "tst_gridselection.moc"
