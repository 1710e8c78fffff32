// Focus and keyboard navigation in a table view: keys on the viewport,
// wrap-around, group rows, submitting by edit strategy, and bringing the
// focused row on screen.

#include "GridTestModels.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridTableCellPrimitiveAbstract.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QScrollBar>
#include <QtTest>

using namespace Kavrin;
using GridViewsTest::LoggingTableModel;

namespace {

// No activation flag is set, which marks a focus change made by code and not by a key or the
// mouse.
constexpr auto Programmatic = GridEditor::ActivationPolicyFlag(0);

// A table view over rows of "r<row>c<column>" texts (the first column's
// texts may be given), shown and focused.
struct Fixture
{
    // The list of texts may be shorter than the number of rows; rows beyond its end keep their
    // generated text, such as "r3c0".
    explicit Fixture(int rows, const QStringList &firstColumn = {})
        : model(3)
    {
        for (int row = 0; row < rows; ++row) {
            LoggingTableModel::Row values;
            for (int column = 0; column < 3; ++column)
                values << QStringLiteral("r%1c%2").arg(row).arg(column);
            if (row < firstColumn.size())
                values[0] = firstColumn.at(row);
            model.rows << values;
        }
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        grid.resize(400, 300);
        grid.show();
        grid.activateWindow();
        // A constructor cannot fail a test cleanly, so a window that does not become active just
        // goes without focus here. Tests that depend on keys therefore wait for activation again
        // inside QVERIFY.
        if (QTest::qWaitForWindowActive(&grid))
            grid.viewport()->setFocus();
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the viewport, the widget given the focus above, and not to the grid itself.
        QTest::keyClick(grid.viewport(), Qt::Key(key), modifiers);
    }
    QScrollBar *rowsBar() const { return grid.verticalScrollBar(); }
    GraphicPrimitive *focusedGP() const { return grid.gridViewport()->focusedGP(); }

    // Declared first: the grid lets go of the model before it goes.
    LoggingTableModel model;
    // Destroyed before the model above, and the view pointer below is valid only while it lives.
    Grid grid;
    GridTableView *view = nullptr;
};

} // namespace

class tst_GridNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void groupRows_data();
    void groupRows();
    void submitOnMove_data();
    void submitOnMove();
    void failedSubmitKeepsFocus();
    void keepFocusedRow();
    void scrollToRow();
    void focusMoveScrolls_data();
    void focusMoveScrolls();
    void downPastTheBottom();
    void focusSetBeforeShowing_data();
    void focusSetBeforeShowing();
};

void tst_GridNavigation::keys_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // Five rows of three columns.
    const int none = Qt::NoModifier;
    // Tab and Backtab treat the cells as one line running through the rows, so they step over row
    // ends and join the last cell (4, 2) to the first (0, 0).
    QTest::addRow("Tab") << 1 << 1 << int(Qt::Key_Tab) << none << 1 << 2;
    QTest::addRow("Tab on the last column") << 1 << 2 << int(Qt::Key_Tab) << none << 2 << 0;
    QTest::addRow("Tab wraps to row 0") << 4 << 2 << int(Qt::Key_Tab) << none << 0 << 0;
    QTest::addRow("Backtab") << 1 << 1 << int(Qt::Key_Backtab) << none << 1 << 0;
    QTest::addRow("Backtab on the first column") << 2 << 0 << int(Qt::Key_Backtab) << none << 1 << 2;
    QTest::addRow("Backtab wraps to the last row") << 0 << 0 << int(Qt::Key_Backtab) << none << 4 << 2;
    QTest::addRow("Right") << 1 << 0 << int(Qt::Key_Right) << none << 1 << 1;
    // Unlike Tab, the arrow keys stay in their row: Right on column 2 returns to column 0 of row
    // 1.
    QTest::addRow("Right wraps within the row") << 1 << 2 << int(Qt::Key_Right) << none << 1 << 0;
    QTest::addRow("Left wraps within the row") << 1 << 0 << int(Qt::Key_Left) << none << 1 << 2;
    QTest::addRow("Down") << 1 << 1 << int(Qt::Key_Down) << none << 2 << 1;
    // Vertical movement does not wrap, so at either edge the focus stays where it is.
    QTest::addRow("Down on the last row") << 4 << 1 << int(Qt::Key_Down) << none << 4 << 1;
    QTest::addRow("Up") << 2 << 1 << int(Qt::Key_Up) << none << 1 << 1;
    QTest::addRow("Up on row 0") << 0 << 1 << int(Qt::Key_Up) << none << 0 << 1;
    // Home and End travel over rows and keep the column.
    QTest::addRow("Home") << 3 << 2 << int(Qt::Key_Home) << none << 0 << 2;
    QTest::addRow("End") << 1 << 2 << int(Qt::Key_End) << none << 4 << 2;
    // A page step that would pass the end is cut to the last row, so the focus still moves from
    // row 0 to row 4.
    QTest::addRow("Page Down stops at the last row") << 0 << 1 << int(Qt::Key_PageDown) << none << 4 << 1;
    QTest::addRow("Page Up stops at row 0") << 4 << 1 << int(Qt::Key_PageUp) << none << 0 << 1;
}

void tst_GridNavigation::keys()
{
    QFETCH(int, startRow);
    QFETCH(int, startColumn);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, row);
    QFETCH(int, column);

    Fixture f(5);
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QVERIFY(f.view->setCellFocus(startRow, startColumn, Qt::NoModifier, Programmatic));
    f.key(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.view->focusedRowIndex(), row);
    QCOMPARE(f.view->focusedColumnIndex(), column);

    // Keys keep reaching the view: the focused cell holds the primitive focus.
    auto *cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(f.focusedGP());
    // The cast gives null if the primitive focus is on something other than a cell, even when the
    // view's row and column indexes are right.
    QVERIFY(cell);
    QCOMPARE(cell->item()->rowIndex(), row);
    QCOMPARE(cell->column(), f.view->getColumn(column));
}

void tst_GridNavigation::groupRows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("expandedAfter");

    // The second of two group rows, the first collapsed.
    QTest::addRow("Right expands") << int(Qt::Key_Right) << false << 1 << true;
    // With the group open, row 2 is the first row inside it.
    QTest::addRow("Right on an open group moves down") << int(Qt::Key_Right) << true << 2 << true;
    QTest::addRow("Left collapses") << int(Qt::Key_Left) << true << 1 << false;
    // A closed group has nothing left to collapse, so the focus goes to the group row above.
    QTest::addRow("Left on a closed group moves up") << int(Qt::Key_Left) << false << 0 << false;
}

void tst_GridNavigation::groupRows()
{
    QFETCH(int, key);
    QFETCH(bool, expanded);
    QFETCH(int, row);
    QFETCH(bool, expandedAfter);

    // Two texts used twice give two groups. After collapseAll() the view holds two rows: "A" at 0
    // and "B" at 1.
    Fixture f(4, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")});
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    qobject_cast<GridColumn *>(f.view->getColumn(0))->setGroupIndex(0);
    f.view->collapseAll();
    GridRow group = f.view->getRow(1);
    QCOMPARE(group.type(), GridRow::GroupRow);
    // The rows this opens come after the group row, and the first group stays closed, so the group
    // under test remains at index 1.
    if (expanded)
        QVERIFY(group.setGroupExpanded(true));
    QVERIFY(f.view->setCellFocus(1, 1, Qt::NoModifier, Programmatic));

    f.key(key);
    QCOMPARE(f.view->focusedRowIndex(), row);
    // Left and Right act on the group here, so the column index must not move as it does in
    // ordinary rows.
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    // The row is fetched again so that its type and expansion are those after the key.
    group = f.view->getRow(1);
    QCOMPARE(group.type(), GridRow::GroupRow);
    QCOMPARE(group.isGroupExpanded(), expandedAfter);
    // When the focus stays on the group row, the primitive focus must be on that row's own
    // primitive, or further keys would not reach it.
    if (row == 1)
        QCOMPARE(f.focusedGP(), f.view->layout()->rowsLayoutEngine()->editorItem()->groupRowGP());
}

void tst_GridNavigation::submitOnMove_data()
{
    // The move starts from cell (1, 0), which holds an edit not yet submitted, and the last column
    // counts the submits it causes.
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<int>("submits");

    QTest::addRow("row change, submit on row change") << int(SubmitOnRowChange) << 2 << 0 << 1;
    // Changing the column within row 1 is not a row change, so the edit stays pending.
    QTest::addRow("same row, submit on row change") << int(SubmitOnRowChange) << 1 << 2 << 0;
    QTest::addRow("same row, submit on cell change") << int(SubmitOnCellChange) << 1 << 2 << 1;
    // Focusing the cell that already has the focus is no change, so even the stricter strategy
    // does not submit.
    QTest::addRow("same cell, submit on cell change") << int(SubmitOnCellChange) << 1 << 0 << 0;
}

void tst_GridNavigation::submitOnMove()
{
    QFETCH(int, strategy);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    QFETCH(int, submits);

    Fixture f(4);
    GridModelController *controller = f.view->modelController();
    // The strategy is set before the edit is made. The rows that expect 0 submits also show that
    // setModelValue() does not submit by itself.
    controller->setEditStrategy(EditStrategy(strategy));
    QVERIFY(f.view->setCellFocus(1, 0, Qt::NoModifier, Programmatic));
    QVERIFY(controller->setModelValue(f.model.index(1, 0), Qt::EditRole, QStringLiteral("x")));
    QVERIFY(f.view->setCellFocus(toRow, toColumn, Qt::NoModifier, Programmatic));
    QCOMPARE(f.model.submitCalls, submits);
}

void tst_GridNavigation::failedSubmitKeepsFocus()
{
    Fixture f(4);
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    GridModelController *controller = f.view->modelController();
    QStringList errors;
    // Collects title and description as one string, so both can be compared at once. The list is
    // captured by reference and is read again after later moves.
    connect(f.view, &GridViewBase::error, f.view, [&](ErrorEventArgs *args) {
        errors << args->error() + u'|' + args->description();
        args->setHandled(true);
    });
    QVERIFY(f.view->setCellFocus(1, 0, Qt::NoModifier, Programmatic));
    QVERIFY(controller->setModelValue(f.model.index(1, 0), Qt::EditRole, QStringLiteral("x")));
    // Switched on after the edit, so the failure falls on the submit that leaving the row brings
    // about.
    f.model.failSubmit = true;

    f.key(Qt::Key_Down);
    QCOMPARE(errors, QStringList{QStringLiteral("Data Error|Can't submit row data to model.")});
    QCOMPARE(f.view->focusedRowIndex(), 1);
    // The direct call is refused like the key: it returns false, and the focus stays on the row
    // whose data could not be stored.
    QVERIFY(!f.view->setFocusedRowIndex(2, Qt::NoModifier, GridEditor::NavigationKey));
    QCOMPARE(f.view->focusedRowIndex(), 1);

    f.model.failSubmit = false;
    f.key(Qt::Key_Down);
    QCOMPARE(f.view->focusedRowIndex(), 2);
    // One error came from the first Down and one from the direct call. The last Down submits
    // successfully and adds none.
    QCOMPARE(errors.size(), 2);
}

void tst_GridNavigation::keepFocusedRow()
{
    Fixture f(4);
    QVERIFY(f.view->options()->isKeepFocusedRow());
    QVERIFY(f.view->setCellFocus(2, 1, Qt::NoModifier, Programmatic));
    // While the option is on, -1, which means no focused row, is refused and row 2 keeps the
    // focus.
    QVERIFY(!f.view->setFocusedRowIndex(-1, Qt::NoModifier, Programmatic));
    QCOMPARE(f.view->focusedRowIndex(), 2);

    f.view->options()->setKeepFocusedRow(false);
    QVERIFY(f.view->setFocusedRowIndex(-1, Qt::NoModifier, Programmatic));
    QCOMPARE(f.view->focusedRowIndex(), -1);
}

void tst_GridNavigation::scrollToRow()
{
    Fixture f(100);
    GridModelController *controller = f.view->modelController();
    // Chosen before the rows are pinned, so that both go to the beginning; the count below
    // confirms it.
    controller->setDefaultPinnedPosition(AtBeginning);
    // The two pins are made as one update.
    f.view->beginUpdate();
    controller->getGridRow(50).setPinned(true);
    controller->getGridRow(60).setPinned(true);
    f.view->endUpdate();
    QCOMPARE(controller->getPinnedGridRowAtBeginningCount(), 2);
    // The position expected further down is 24 * 38 = 912, so the bar must reach that far or the
    // value would be cut short.
    QVERIFY(f.rowsBar()->maximum() > 24 * 40);

    f.rowsBar()->setValue(48);
    // The two pinned rows take view indexes 0 and 1 and do not scroll, so bringing row 1 into view
    // must leave the bar at 48.
    f.view->scrollToRow(f.view->getRow(1), true);
    QCOMPARE(f.rowsBar()->value(), 48);

    f.view->scrollToRow(f.view->getRow(40), true);
    // Rows are 24 pixels high, and the two pinned rows do not count towards the scrolled distance:
    // view row 40 has 38 scrolled rows before it.
    QCOMPARE(f.rowsBar()->value(), 24 * (40 - 2));

    // Brought up from below, the row is the last one that shows whole.
    f.rowsBar()->setValue(0);
    f.view->scrollToRow(f.view->getRow(40), false);
    QTRY_VERIFY(f.view->isRowShowing(f.view->getRow(40)));
    QVERIFY(!f.view->isRowShowing(f.view->getRow(41)));
}

void tst_GridNavigation::focusMoveScrolls_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("scrolls");

    QTest::addRow("keyboard") << int(GridEditor::NavigationKey) << true;
    QTest::addRow("programmatic") << 0 << true;
    // Focus that follows the mouse must not scroll, or rows would move away under the pointer.
    QTest::addRow("focus follows the mouse") << int(GridEditor::FocusFollowsMouse) << false;
}

void tst_GridNavigation::focusMoveScrolls()
{
    QFETCH(int, reason);
    QFETCH(bool, scrolls);

    Fixture f(100);
    QVERIFY(f.view->setCellFocus(0, 0, Qt::NoModifier, Programmatic));
    QCOMPARE(f.rowsBar()->value(), 0);
    QVERIFY(f.view->setCellFocus(60, 0, Qt::NoModifier, GridEditor::ActivationPolicyFlag(reason)));
    QCOMPARE(f.view->focusedRowIndex(), 60);
    // Row 60 starts out below the visible rows, so the bar leaving 0 and the row showing must
    // agree. The row takes the focus in either case.
    QCOMPARE(f.rowsBar()->value() != 0, scrolls);
    QCOMPARE(f.view->isRowShowing(f.view->getRow(60)), scrolls);
}

void tst_GridNavigation::focusSetBeforeShowing_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addRow("half") << 0.5;
    QTest::addRow("whole") << 1.0;
    QTest::addRow("double") << 2.0;
}

// A focus set before the grid has a size, as an application sets it while
// building its window, is on screen once the grid shows, at every zoom, even
// where the rows area holds little more than a row.
void tst_GridNavigation::focusSetBeforeShowing()
{
    QFETCH(double, zoom);
    // The shared fixture shows its grid in the constructor, so this test builds its own to set the
    // focus first. The model again comes before the grid, to be destroyed after it.
    LoggingTableModel model(3);
    for (int row = 0; row < 30; ++row)
        model.rows << LoggingTableModel::Row{QStringLiteral("r%1").arg(row), QStringLiteral("b"), QStringLiteral("c")};
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    view->options()->setZoomFactor(zoom);
    // Read after the zoom is set, because the window height below is a multiple of it.
    const int row = view->layout()->rowHeight(GridRow(), false);
    // The header, a row and a half, and the horizontal bar.
    view->options()->setGroupsHeader(false);
    // At a row height of 24, for example, this gives 108 pixels. So small a view cannot show row
    // 12 of 30 without scrolling.
    grid.resize(120, int(std::lround(4.5 * row)));
    QVERIFY(view->setFocusedRowIndex(12, Qt::NoModifier, Programmatic));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Showing is showing whole, inside the rows area.
    QTRY_VERIFY(view->isRowShowing(view->getRow(12)));
}

void tst_GridNavigation::downPastTheBottom()
{
    Fixture f(100);
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QVERIFY(f.view->setCellFocus(0, 0, Qt::NoModifier, Programmatic));
    // Finds the last row that shows whole, so the test does not depend on the height of the header
    // or the bars. With 100 rows the loop ends well before the data does.
    int last = 0;
    while (f.view->isRowShowing(f.view->getRow(last + 1)))
        ++last;
    QVERIFY(last > 2);
    QVERIFY(f.view->setCellFocus(last, 0, Qt::NoModifier, Programmatic));
    // The row was already showing whole, so focusing it must not scroll; the step measured next
    // then starts from 0.
    QCOMPARE(f.rowsBar()->value(), 0);

    // Moving down puts the row at the bottom: one row step, no more.
    f.key(Qt::Key_Down);
    QCOMPARE(f.view->focusedRowIndex(), last + 1);
    QCOMPARE(f.rowsBar()->value(), 24);
    QVERIFY(f.view->isRowShowing(f.view->getRow(last + 1)));
    // One step of 24 pixels pushes the top row out as the new one comes in at the bottom.
    QVERIFY(!f.view->isRowShowing(f.view->getRow(0)));

    // Moving up past the top puts the row at the top.
    QVERIFY(f.view->setCellFocus(1, 0, Qt::NoModifier, Programmatic));
    // Row 1 is the topmost row after that step, so Up has to scroll back by one row to reveal row
    // 0.
    f.key(Qt::Key_Up);
    QCOMPARE(f.rowsBar()->value(), 0);
    QVERIFY(f.view->isRowShowing(f.view->getRow(0)));
}

QTEST_MAIN(tst_GridNavigation)
#include "tst_gridnavigation.moc"
