// A table grid's rows under the real pointer, on an X display with a window
// manager (run through the frame tests' run-xvfb.sh): the wheel (X buttons
// 4 and 5) scrolls the rows as the offscreen tests say, one notch a few rows
// laid out once the scroll delay ends, and a click focuses the cell under the
// pointer before and after scrolling, and a click below the last row clears
// the row focus.

#include "../GeneratedTableModel.h"
#include "common/XPointer.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QtTest>

using Kavrin::Grid;
using Kavrin::GridHitInfo;

namespace {

// The centre of the cell of a row and column on screen, or (-1, -1).
QPoint cellCentre(const Grid &grid, int row, int column)
{
    for (int y = 1; y < grid.viewport()->height(); y += 3) {
        for (int x = 1; x < grid.viewport()->width(); x += 3) {
            const GridHitInfo hit = grid.hitInfo(QPoint(x, y));
            if (hit.info() == GridHitInfo::Cell && hit.cell().rowIndex() == row && hit.columnIndex() == column)
                return hit.rect().center();
        }
    }
    return QPoint(-1, -1);
}

// The row of the topmost cell in the first column, -1 when none shows.
int topRow(const Grid &grid)
{
    for (int y = 1; y < grid.viewport()->height(); ++y) {
        const GridHitInfo hit = grid.hitInfo(QPoint(grid.viewport()->width() / 4, y));
        if (hit.info() == GridHitInfo::Cell)
            return hit.cell().rowIndex();
    }
    return -1;
}

} // namespace

class xvfb_GridRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wheelAndClicks_data();
    void wheelAndClicks();
    void clickBelowRowsClearsFocus();
};

void xvfb_GridRows::wheelAndClicks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addRow("row mode") << int(Kavrin::ScrollByItem);
    QTest::addRow("pixel mode") << int(Kavrin::ScrollByPixel);
}

void xvfb_GridRows::wheelAndClicks()
{
    QFETCH(int, mode);

    GeneratedTableModel model(500, 4);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Grid grid;
    grid.setWindowTitle(QStringLiteral("grid"));
    grid.setFrameShape(QFrame::NoFrame);
    grid.setGeometry(100, 100, 420, 300);
    grid.setViewType(Grid::TableView);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(&model);
    view->options()->setScrollRowStyle(Kavrin::ScrollItemStyle(mode));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);
    QScrollBar *bar = grid.verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QCOMPARE(topRow(grid), 0);

    // A real click focuses the cell under the pointer.
    QPoint at = cellCentre(grid, 2, 1);
    QVERIFY(at.x() >= 0);
    QVERIFY(XPointer::click(grid.viewport()->mapToGlobal(at)));
    QTRY_COMPARE(view->focusedRowIndex(), 2);
    QCOMPARE(view->focusedColumnIndex(), 1);

    // One notch down (X button 5) scrolls by the lines a notch is worth, a
    // step of 24 each; the rows follow once the scroll delay has passed.
    const int notch = QApplication::wheelScrollLines() * bar->singleStep();
    QCOMPARE(bar->singleStep(), 24);
    const int rowExtent = view->layout()->rowHeight(view->modelController()->getGridRow(0), false);
    QVERIFY(rowExtent > 0);
    const int rowsANotch = mode == Kavrin::ScrollByPixel ? notch / rowExtent : notch / 24;
    QVERIFY(XPointer::moveMouse(grid.viewport()->mapToGlobal(at)));
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("5")}));
    QTRY_COMPARE(bar->value(), notch);
    QTRY_COMPARE(topRow(grid), rowsANotch);

    // Two more notches down and one up: a burst, laid out as one.
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                               QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("5")}));
    QTRY_COMPARE(bar->value(), 3 * notch);
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("4")}));
    QTRY_COMPARE(bar->value(), 2 * notch);
    const int first = mode == Kavrin::ScrollByPixel ? 2 * notch / rowExtent : 2 * notch / 24;
    QTRY_COMPARE(topRow(grid), first);

    // The focused row scrolled away; a click on a scrolled row focuses that
    // row, not the one that showed there before.
    at = cellCentre(grid, first + 3, 2);
    QVERIFY(at.x() >= 0);
    QVERIFY(XPointer::click(grid.viewport()->mapToGlobal(at)));
    QTRY_COMPARE(view->focusedRowIndex(), first + 3);
    QCOMPARE(view->focusedColumnIndex(), 2);

    // Back to the top with the wheel.
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                               QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("4")}));
    QTRY_COMPARE(bar->value(), 0);
    QTRY_COMPARE(topRow(grid), 0);

    QVERIFY(XPointer::moveMouse(QPoint(5, 5)));
    QTRY_VERIFY_WITH_TIMEOUT(!grid.viewport()->underMouse(), 20000);
}

void xvfb_GridRows::clickBelowRowsClearsFocus()
{
    GeneratedTableModel model(3, 3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Grid grid;
    grid.setWindowTitle(QStringLiteral("grid"));
    grid.setFrameShape(QFrame::NoFrame);
    grid.setGeometry(100, 100, 420, 300);
    grid.setViewType(Grid::TableView);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(&model);
    // A view that keeps a focused row refuses to lose it.
    view->options()->setKeepFocusedRow(false);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);

    const QPoint cell = cellCentre(grid, 1, 0);
    QVERIFY(cell.x() >= 0);
    QVERIFY(XPointer::click(grid.viewport()->mapToGlobal(cell)));
    QTRY_COMPARE(view->focusedRowIndex(), 1);

    // Below the three rows the rows area is empty.
    const QPoint empty(cell.x(), grid.viewport()->height() - 10);
    QCOMPARE(grid.hitInfo(empty).info(), GridHitInfo::RowsArea);
    QVERIFY(XPointer::click(grid.viewport()->mapToGlobal(empty)));
    QTRY_COMPARE(view->focusedRowIndex(), -1);

    QVERIFY(XPointer::moveMouse(QPoint(5, 5)));
    QTRY_VERIFY_WITH_TIMEOUT(!grid.viewport()->underMouse(), 20000);
}

QTEST_MAIN(xvfb_GridRows)
#include "xvfb_gridrows.moc"
