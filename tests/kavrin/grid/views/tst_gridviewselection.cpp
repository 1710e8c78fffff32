// Selecting in a table view: focus moves through the selection tracker, and
// the view's range operations as the model controller receives them.

#include "GridTestModels.h"
#include "SelectedRows.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridViewSelectionTracker.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QSignalSpy>
#include <QTest>

using GridViewsTest::LoggingTableModel;
using Kavrin::GridCell;
using Kavrin::GridViewOptions;
using Kavrin::SelectionOperator;
using Kavrin::SelectionOperators;

// The policy is passed through test data columns as a QVariant, so its type has to be known to
// Qt's meta-type system. The macro specialises a Qt template and therefore stands outside the
// anonymous namespace.
Q_DECLARE_METATYPE(GridViewOptions::SelectionPolicy)

namespace {

// Each cell holds its own position as text: values(2, 2) gives the rows "0,0", "0,1" and "1,0",
// "1,1". With no rows the list comes back empty, which the test of an empty table relies on.
QList<VectorTableModel::Row> values(int rows, int columns)
{
    QList<VectorTableModel::Row> result;
    for (int r = 0; r < rows; ++r) {
        VectorTableModel::Row row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("%1,%2").arg(r).arg(c);
        result << row;
    }
    return result;
}

// A table view over a logging model of rows x columns.
struct Table
{
    // The order matters: setting the view type comes first because the view is then fetched from
    // the grid, and the policy is in place before the model arrives, so that what the first focus
    // selects already follows it.
    Table(int rows, int columns, GridViewOptions::SelectionPolicy policy)
        : model(columns, values(rows, columns))
    {
        grid.resize(500, 400);
        grid.setViewType(Kavrin::Grid::TableView);
        view = qobject_cast<Kavrin::GridTableView *>(grid.rootView());
        view->options()->setSelectionPolicy(policy);
        view->setModel(&model);
        grid.show();
        // Kept rather than verified here, since a failed QVERIFY would only leave the constructor
        // and the test would carry on. Tests that send clicks check it first.
        exposed = QTest::qWaitForWindowExposed(&grid);
    }

    Kavrin::GridModelController *controller() const { return view->modelController(); }
    Kavrin::GridViewSelectionTracker *tracker() const { return view->selectionTracker(); }

    QWidget *viewport() const { return grid.gridViewport(); }

    // Where a cell shows on the viewport.
    QPoint centre(int row, int column) const
    {
        // Any link of this chain may be null, for example when the row is not laid out. The result
        // is then (-1, -1), which no viewport rectangle contains, so click() reports the cell as
        // off screen instead of pressing somewhere else.
        Kavrin::GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        const Kavrin::GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
        const Kavrin::GridTableCellPrimitive *cell = item ? item->getCellGP(view->getColumn(column)) : nullptr;
        return cell ? cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2)) : QPoint(-1, -1);
    }

    // A click as the user makes it: the cell moves the focus with the
    // button's reason and the held keys.
    void click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        // The checks below return from this helper only, not from the test that called it. A
        // caller that goes on with further steps has to ask QTest::currentTestFailed() itself.
        const QPoint at = centre(row, column);
        QVERIFY2(viewport()->rect().contains(at), "the cell is on screen");
        QTest::mouseClick(viewport(), button, modifiers, at);
        QCOMPARE(view->focusedRowIndex(), row);
        QCOMPARE(view->focusedColumnIndex(), column);
    }

    // Up or Down with Ctrl held until the focus reaches the row.
    void ctrlNavigate(int row)
    {
        // The number of grid rows bounds the key presses, so a focus that refuses to move ends in
        // the failed comparison below rather than in an endless loop. From row 2 to row 5 it takes
        // three presses of Down.
        for (int steps = controller()->getGridRowCount(); steps > 0 && view->focusedRowIndex() != row; --steps)
            QTest::keyClick(viewport(), view->focusedRowIndex() < row ? Qt::Key_Down : Qt::Key_Up,
                            Qt::ControlModifier);
        QCOMPARE(view->focusedRowIndex(), row);
    }

    QList<int> selectedRows() const { return GridViewsTest::selectedRows(controller()); }

    // Selected cells as "row,column", in row then column order.
    QStringList selectedCells() const
    {
        // Asks the controller about each cell in turn, by column index. A hidden column keeps its
        // index, and a row selected under a row policy counts once for every column.
        QStringList cells;
        for (int r = 0; r < controller()->getGridRowCount(); ++r) {
            for (int c = 0; c < view->getColumnCount(); ++c) {
                if (controller()->isCellSelected(GridCell(controller(), r, c)))
                    cells << QStringLiteral("%1,%2").arg(r).arg(c);
            }
        }
        return cells;
    }

    // Declared before the grid, so it is destroyed after it: the view never outlives the model it
    // shows.
    LoggingTableModel model;
    Kavrin::Grid grid;
    Kavrin::GridTableView *view = nullptr;
    bool exposed = false;
};

} // namespace

class tst_GridViewSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each data function below fills the table for the test of the same name without the suffix;
    // Qt Test pairs them by that name.
    void trackerSteps_data();
    void trackerSteps();
    void cellPolicyExtendsOverColumns();
    void noSelectionPolicyLeavesSelection();
    void selectRangeBlocks_data();
    void selectRangeBlocks();
    void outOfRangeColumnSelectsWholeRows();
    void selectRowRangeFollowsPolicy_data();
    void selectRowRangeFollowsPolicy();
    void selectAllAndDeselectAll();
    void selectAllWithoutColumnsOrRows();
};

void tst_GridViewSelection::trackerSteps_data()
{
    // Steps: "click r" (a press on another row), "shift r", "ctrl r" (a
    // Ctrl-click, a toggle), "ctrlshift r", "ctrlnav r" (a key with Ctrl
    // held), "right r" (a right press).
    QTest::addColumn<GridViewOptions::SelectionPolicy>("policy");
    // Steps are separated by "; " and each is a word, one space and a row number. The first step
    // of every sequence goes to a row other than 0, where the focus starts, so that it really
    // moves the focus.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("anchor");

    const auto multi = GridViewOptions::MultiRowSelection;
    const auto single = GridViewOptions::RowSelection;
    QTest::addRow("plain click selects only the row") << multi << "click 2; click 5" << QList<int>{5} << 5;
    QTest::addRow("shift extends from the anchor") << multi << "click 2; shift 5" << QList<int>{2, 3, 4, 5} << 2;
    // Shift 5 selects 2 to 5. Shift 3 measures again from the anchor, 2, and drops rows 4 and 5.
    QTest::addRow("shift replaces the last shift range")
        << multi << "click 2; shift 5; shift 3" << QList<int>{2, 3} << 2;
    QTest::addRow("ctrl click adds and moves the anchor") << multi << "click 2; ctrl 5" << QList<int>{2, 5} << 5;
    QTest::addRow("ctrl click deselects a selected row")
        << multi << "click 2; ctrl 5; ctrl 2" << QList<int>{5} << 2;
    // Rows 1 to 6 are selected, then the toggle takes out row 3 and leaves the anchor there.
    // Because the anchor is deselected, Ctrl+Shift to row 5 deselects 3 to 5, and 1, 2 and 6
    // remain.
    QTest::addRow("ctrl shift deselects from a deselected anchor")
        << multi << "click 1; shift 6; ctrl 3; ctrlshift 5" << QList<int>{1, 2, 6} << 3;
    // Here the anchor, row 4, is selected, so the range 4 to 6 is added. Row 1 lies outside it and
    // stays, where a plain Shift would have dropped it.
    QTest::addRow("ctrl shift selects from a selected anchor")
        << multi << "click 1; ctrl 4; ctrlshift 6" << QList<int>{1, 4, 5, 6} << 4;
    QTest::addRow("ctrl navigation keeps the selection")
        << multi << "click 2; ctrlnav 5; ctrlnav 6" << QList<int>{2} << 2;
    // The selection stays as it was but the anchor follows the press to row 3. The right press in
    // the next case leaves the anchor at 1.
    QTest::addRow("plain move onto a selected row keeps the selection")
        << multi << "click 1; shift 4; click 3" << QList<int>{1, 2, 3, 4} << 3;
    QTest::addRow("right press on a selected row keeps the selection")
        << multi << "click 1; shift 4; right 3" << QList<int>{1, 2, 3, 4} << 1;
    QTest::addRow("right press elsewhere selects only that row")
        << multi << "click 1; shift 4; right 7" << QList<int>{7} << 7;
    QTest::addRow("single select ignores shift") << single << "click 2; shift 5" << QList<int>{5} << 5;
    // The focus leaves the only selected row and nothing replaces it, yet the anchor stays on row
    // 2.
    QTest::addRow("single select ctrl navigation clears") << single << "click 2; ctrlnav 5" << QList<int>{} << 2;
    QTest::addRow("single select ctrl click replaces") << single << "click 2; ctrl 5" << QList<int>{5} << 5;
}

void tst_GridViewSelection::trackerSteps()
{
    QFETCH(GridViewOptions::SelectionPolicy, policy);
    QFETCH(QString, steps);
    QFETCH(QList<int>, selected);
    QFETCH(int, anchor);

    // Ten rows have to fit the window as far as the steps reach, because click() accepts only
    // cells that are on screen.
    Table table(10, 3, policy);
    QVERIFY(table.exposed);
    for (const QString &step : steps.split(QStringLiteral("; "))) {
        const QStringList parts = step.split(u' ');
        const QString kind = parts.at(0);
        const int row = parts.at(1).toInt();
        // Every mouse step uses column 1, so only the row and the keys differ between steps. The
        // "ctrlnav" step goes through the keyboard instead.
        if (kind == "click")
            table.click(row, 1);
        else if (kind == "shift")
            table.click(row, 1, Qt::ShiftModifier);
        else if (kind == "ctrl")
            table.click(row, 1, Qt::ControlModifier);
        else if (kind == "ctrlshift")
            table.click(row, 1, Qt::ControlModifier | Qt::ShiftModifier);
        else if (kind == "ctrlnav")
            table.ctrlNavigate(row);
        else if (kind == "right")
            table.click(row, 1, Qt::NoModifier, Qt::RightButton);
        else
            QFAIL(qPrintable(step));
        // A check that failed inside a helper has returned from the helper alone. Stopping here
        // keeps later steps from running on a wrong state and burying the first failure.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(table.selectedRows(), selected);
    QCOMPARE(table.tracker()->anchorRow(), anchor);
}

void tst_GridViewSelection::cellPolicyExtendsOverColumns()
{
    Table table(6, 4, GridViewOptions::MultiCellSelection);
    QVERIFY(table.exposed);
    table.click(1, 2);
    QCOMPARE(table.selectedCells(), QStringList{"1,2"});
    // Shift from (1, 2) to (3, 0): the block, columns taken in screen order.
    table.click(3, 0, Qt::ShiftModifier);
    // Rows 1 to 3 by columns 0 to 2 make nine cells, though the second click lies to the left of
    // the first.
    QCOMPARE(table.selectedCells(), QStringList({"1,0", "1,1", "1,2", "2,0", "2,1", "2,2", "3,0", "3,1", "3,2"}));
    // A right press on a cell of the block keeps it; on another cell selects that cell.
    table.click(2, 1, Qt::NoModifier, Qt::RightButton);
    QCOMPARE(table.selectedCells().size(), 9);
    table.click(2, 3, Qt::NoModifier, Qt::RightButton);
    QCOMPARE(table.selectedCells(), QStringList{"2,3"});
}

void tst_GridViewSelection::noSelectionPolicyLeavesSelection()
{
    Table table(5, 2, GridViewOptions::MultiRowSelection);
    // The first focus selected the first row.
    QCOMPARE(table.selectedRows(), QList<int>{0});
    // Select adds to what is there, so row 3 joins row 0 and the test has a selection of two rows
    // to preserve.
    table.view->selectRow(3, SelectionOperator::Select);
    table.view->options()->setSelectionPolicy(GridViewOptions::NoSelection);
    // Created after the policy change, so it counts only what the click causes. The click still
    // has to move the focus, which click() checks; only the selection must stay put.
    QSignalSpy changes(table.view, &Kavrin::GridViewBase::selectionChanged);
    table.click(1, 0);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(table.selectedRows(), QList<int>({0, 3}));
}

void tst_GridViewSelection::selectRangeBlocks_data()
{
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toColumn");
    // The index of a column to hide before selecting, or -1 to hide none.
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QStringList>("cells");

    const QStringList block{"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"};
    QTest::addRow("screen order") << 1 << 3 << -1 << block;
    QTest::addRow("reverse order") << 3 << 1 << -1 << block;
    QTest::addRow("hidden column left out") << 1 << 3 << 2 << QStringList({"1,1", "1,3", "2,1", "2,3"});
    // From column 3 back to column 0 with column 1 hidden: columns 0, 2 and 3 are left, in both
    // rows.
    QTest::addRow("hidden column, reverse order") << 3 << 0 << 1 << QStringList({"1,0", "1,2", "1,3", "2,0", "2,2", "2,3"});
    QTest::addRow("one column") << 2 << 2 << -1 << QStringList({"1,2", "2,2"});
}

void tst_GridViewSelection::selectRangeBlocks()
{
    QFETCH(int, fromColumn);
    QFETCH(int, toColumn);
    QFETCH(int, hidden);
    QFETCH(QStringList, cells);

    Table table(5, 4, GridViewOptions::MultiCellSelection);
    // Clears what the first focus selected, which would otherwise turn up among the expected
    // cells.
    table.view->deselectAll();
    if (hidden >= 0)
        table.view->getColumn(hidden)->setVisible(false);
    // Rows given bottom first land as the same block.
    table.view->selectRange(2, 1, fromColumn, toColumn, SelectionOperator::Select);
    QCOMPARE(table.selectedCells(), cells);
}

void tst_GridViewSelection::outOfRangeColumnSelectsWholeRows()
{
    Table table(5, 3, GridViewOptions::MultiCellSelection);
    table.view->deselectAll();
    // Column 7 does not exist in a table of three, and it is the starting column here.
    table.view->selectRange(1, 2, 7, 1, SelectionOperator::Select);
    // One range of column -1: the rows count as selected, yet no column of
    // them was walked into a range of its own.
    QCOMPARE(table.selectedRows(), QList<int>({1, 2}));
    QCOMPARE(table.selectedCells(), QStringList());
    // With a valid start and the end out of range, the block runs from column 1 to the last
    // column, 2, instead of falling back to whole rows.
    table.view->selectRange(1, 2, 1, 7, SelectionOperator::Select);
    QCOMPARE(table.selectedCells(), QStringList({"1,1", "1,2", "2,1", "2,2"}));
}

void tst_GridViewSelection::selectRowRangeFollowsPolicy_data()
{
    QTest::addColumn<GridViewOptions::SelectionPolicy>("policy");
    QTest::addColumn<QList<int>>("rows");
    // The single policies take only the first row of the range 2 to 5; the multi policies take all
    // four.
    QTest::addRow("single row") << GridViewOptions::RowSelection << QList<int>{2};
    QTest::addRow("single cell") << GridViewOptions::CellSelection << QList<int>{2};
    QTest::addRow("multi row") << GridViewOptions::MultiRowSelection << QList<int>({2, 3, 4, 5});
    QTest::addRow("multi cell") << GridViewOptions::MultiCellSelection << QList<int>({2, 3, 4, 5});
}

void tst_GridViewSelection::selectRowRangeFollowsPolicy()
{
    QFETCH(GridViewOptions::SelectionPolicy, policy);
    QFETCH(QList<int>, rows);
    Table table(8, 3, policy);
    table.view->deselectAll();
    table.view->selectRowRange(2, 5, SelectionOperator::Select);
    QCOMPARE(table.selectedRows(), rows);
    // Whole rows: every column of them.
    QCOMPARE(table.selectedCells().size(), rows.size() * 3);
}

void tst_GridViewSelection::selectAllAndDeselectAll()
{
    Table table(6, 3, GridViewOptions::MultiRowSelection);
    QSignalSpy changes(table.view, &Kavrin::GridViewBase::selectionChanged);
    table.view->selectAll();
    // One signal for the whole table, not one for each of the six rows.
    QCOMPARE(changes.size(), 1);
    QVERIFY(table.controller()->isAllSelected());
    QCOMPARE(table.selectedCells().size(), 18);

    table.view->deselectAll();
    // The spy goes on counting, so 2 means that deselecting gave exactly one more signal.
    QCOMPARE(changes.size(), 2);
    QVERIFY(!table.controller()->isAllSelected());
    QVERIFY(table.view->selection()->isEmpty());
    QCOMPARE(table.selectedRows(), QList<int>{});
}

void tst_GridViewSelection::selectAllWithoutColumnsOrRows()
{
    // No rows: the controller is asked once, with the rows 0 to -1, and
    // nothing is selected.
    Table empty(0, 3, GridViewOptions::MultiRowSelection);
    QSignalSpy emptyChanges(empty.view, &Kavrin::GridViewBase::selectionChanged);
    empty.view->selectAll();
    // The signal comes even though no row could be selected, and an empty table does not count as
    // all selected.
    QCOMPARE(emptyChanges.size(), 1);
    QVERIFY(empty.view->selection()->isEmpty());
    QVERIFY(!empty.controller()->isAllSelected());

    // No columns: nothing is asked.
    Table table(4, 2, GridViewOptions::MultiRowSelection);
    table.view->removeColumns();
    // The row selected by the first focus is cleared before the spy is made, so neither that row
    // nor the signal for clearing it reaches the checks below.
    table.view->deselectAll();
    QSignalSpy changes(table.view, &Kavrin::GridViewBase::selectionChanged);
    table.view->selectAll();
    table.view->selectRowRange(0, 2, SelectionOperator::Select);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(table.selectedRows(), QList<int>{});
}

QTEST_MAIN(tst_GridViewSelection)
#include "tst_gridviewselection.moc"
