// Scrolling along the rows: the first visible row in row and pixel mode,
// the scroll range, page steps, the coalesced layout after a burst of wheel
// events, and the navigation keys on the viewport.

#include "RowsTestView.h"

#include "kavrin/grid/views/GridViewport.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace Kavrin;
using namespace GridViewsTest;

// Checks how a scroll position along the rows turns into the rows on screen. Each test builds its
// own RowsFixture from a row count and a visible extent in pixels, moves the position through the
// layout, the scroll bar or events sent to the viewport, and reads the outcome back from layout,
// engine, bar or view. The expected numbers rest on rows of 20 pixels and a bar step of 24: in row
// mode 24 units of the bar stand for one row, in pixel mode one unit is one pixel. A change of
// scroll mode is followed by resetRowHeights before a position or range is read.
class TestGridRowsScrolling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstVisibleRow_data();
    void firstVisibleRow();
    void rowsScrollRange_data();
    void rowsScrollRange();
    void pageRow_data();
    void pageRow();
    void placementStopsAfterEnd();
    void wheelBurstLaysOutOnce();
    void keys_data();
    void keys();
};

void TestGridRowsScrolling::firstVisibleRow_data()
{
    // Cast to ScrollItemStyle by the test: 0 scrolls by row, 1 by pixel.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("offset");

    QTest::addRow("rows, top") << 0 << 0 << 0 << 0 << 0;
    // 48 / 24 scrolls two rows away, and the two pinned rows ahead of them do not scroll, so the
    // first one showing is 2 + 2 = 4.
    QTest::addRow("rows, 2 pinned, 48") << 0 << 2 << 48 << 4 << 0;
    QTest::addRow("rows, 50 is still row 2") << 0 << 0 << 50 << 2 << 0;
    // Two whole rows of 20 pixels are gone and 5 pixels of the third, hence row 2 with offset 5.
    QTest::addRow("pixels, 45") << 1 << 0 << 45 << 2 << 5;
    QTest::addRow("pixels, 40") << 1 << 0 << 40 << 2 << 0;
    QTest::addRow("pixels, 2 pinned, 45") << 1 << 2 << 45 << 4 << 5;
}

void TestGridRowsScrolling::firstVisibleRow()
{
    QFETCH(int, mode);
    QFETCH(int, pinned);
    QFETCH(int, value);
    QFETCH(int, row);
    QFETCH(int, offset);

    RowsFixture f(100, 200);
    // Set before any row is pinned, so that rows 50 and 51 go to the start and take the first two
    // visible indices.
    f.view->modelController()->setDefaultPinnedPosition(AtBeginning);
    f.view->beginUpdate();
    for (int i = 0; i < pinned; ++i)
        f.view->modelController()->getGridRow(50 + i).setPinned(true);
    f.view->endUpdate();
    QCOMPARE(f.view->modelController()->getPinnedGridRowAtBeginningCount(), pinned);
    f.view->options()->setScrollRowStyle(ScrollItemStyle(mode));
    f.layout()->resetRowHeights();

    f.layout()->setScrollY(value);
    // No valid offset, so a call that leaves it unwritten fails the comparison.
    int shownOffset = -1;
    QCOMPARE(f.layout()->firstVisibleRow(&shownOffset), row);
    QCOMPARE(shownOffset, offset);
    // The engine has to start its placement at the same row that the layout worked out from the
    // scroll value.
    f.layout()->layoutRows(false);
    QCOMPARE(f.engine()->firstScrolledRowIndex(), row);
}

void TestGridRowsScrolling::rowsScrollRange_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("page");

    // Ten rows fit in 200 pixels, which leaves 90 to scroll: 90 * 24 = 2160. By pixel it is 100 *
    // 20 - 200 = 1800.
    QTest::addRow("100 rows, row mode") << 100 << 0 << true << 2160 << 200;
    QTest::addRow("100 rows, pixel mode") << 100 << 1 << true << 1800 << 200;
    // Ten rows of 20 pixels fill the 200 exactly: nothing scrolls, and maximum and page are 0,
    // though the single step stays 24.
    QTest::addRow("10 rows fit") << 10 << 0 << false << 0 << 0;
    QTest::addRow("11 rows, row mode") << 11 << 0 << true << 24 << 200;
}

void TestGridRowsScrolling::rowsScrollRange()
{
    QFETCH(int, rows);
    QFETCH(int, mode);
    QFETCH(bool, scrolls);
    QFETCH(int, max);
    QFETCH(int, page);

    RowsFixture f(rows, 200);
    f.view->options()->setScrollRowStyle(ScrollItemStyle(mode));
    f.layout()->resetRowHeights();
    int min = -1;
    int maximum = -1;
    int pageStep = -1;
    int step = -1;
    QCOMPARE(f.layout()->rowsScrollRange(&min, &maximum, &pageStep, &step), scrolls);
    QCOMPARE(min, 0);
    QCOMPARE(maximum, max);
    QCOMPARE(pageStep, page);
    QCOMPARE(step, 24);

    // The grid's bar takes the range.
    f.layout()->updateScrollBars();
    QCOMPARE(f.grid->verticalScrollBar()->maximum(), max);
    QCOMPARE(f.grid->verticalScrollBar()->singleStep(), 24);
}

void TestGridRowsScrolling::pageRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("remaining");

    // Rows 10 to 15 take 6 * 20 = 120 of the 100 pixels, so the remainder is -20: the row that
    // crosses the end is the target.
    QTest::addRow("down from 10") << 10 << false << 15 << -20;
    QTest::addRow("up from 10") << 10 << true << 5 << -20;
    // Only rows 97 to 99 are left, 60 pixels, so 40 of the page stay unused.
    QTest::addRow("down near the end stops at the last") << 97 << false << 99 << 40;
    QTest::addRow("up near the start stops at the first") << 2 << true << 0 << 40;
    QTest::addRow("outside the rows") << 100 << false << -1 << 0;
}

void TestGridRowsScrolling::pageRow()
{
    QFETCH(int, from);
    QFETCH(bool, up);
    QFETCH(int, row);
    QFETCH(int, remaining);

    RowsFixture f(100, 100);
    // An arbitrary start value, so that the 0 expected for a row outside the range must have been
    // written by the call.
    int left = 12345;
    QCOMPARE(f.layout()->getPageRow(from, up, &left), row);
    QCOMPARE(left, remaining);
}

void TestGridRowsScrolling::placementStopsAfterEnd()
{
    // 100 pixels of 20-pixel rows: the sixth row starts exactly at the end
    // and is not placed; scrolled by a few pixels it is, and nothing after.
    RowsFixture f(100, 100);
    f.view->options()->setScrollRowStyle(ScrollByPixel);
    f.layout()->resetRowHeights();
    f.scrollTo(0);
    QCOMPARE(f.engine()->slotCount(), 5);
    f.scrollTo(5);
    QCOMPARE(f.engine()->slotCount(), 6);
    QCOMPARE(f.engine()->lastScrolledItem()->rowIndex(), 5);
    // Row 5 starts at 5 * 20 - 5 = 95, still inside the 100 pixels; a seventh row would start at
    // 115.
    QCOMPARE(f.engine()->slotAt(5).rect.top(), f.layout()->scrollableRowsRect().top() + 95);
}

void TestGridRowsScrolling::wheelBurstLaysOutOnce()
{
    RowsFixture f(1000, 200);
    f.layout()->updateScrollBars();
    f.grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
    // Read after the window is exposed, so that passes caused by showing it do not count.
    const int before = f.layout()->rowsLayoutPasses();

    QWidget *viewport = f.grid->viewport();
    const QPointF at(50, 50);
    for (int i = 0; i < 5; ++i) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    QVERIFY(f.grid->verticalScrollBar()->value() > 0);
    // Nothing laid out yet: the burst is laid out once, when the delay ends.
    QCOMPARE(f.layout()->rowsLayoutPasses(), before);
    // Waiting here runs the event loop, without which the delayed layout could not happen.
    QTRY_COMPARE(f.layout()->rowsLayoutPasses(), before + 1);
    QCOMPARE(f.engine()->firstScrolledRowIndex(), f.grid->verticalScrollBar()->value() / 24);

    // In pixel mode each scroll lays out at once.
    f.view->options()->setScrollRowStyle(ScrollByPixel);
    f.layout()->resetRowHeights();
    // Counted anew after the mode switch, so that only the pass of the next wheel event is
    // measured.
    const int pixelBefore = f.layout()->rowsLayoutPasses();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    // Compared without waiting: a layout put off to the event loop would fail here.
    QCOMPARE(f.layout()->rowsLayoutPasses(), pixelBefore + 1);
}

void TestGridRowsScrolling::keys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");

    QTest::addRow("Home") << 40 << int(Qt::Key_Home) << 0;
    QTest::addRow("End") << 40 << int(Qt::Key_End) << 99;
    QTest::addRow("Down") << 40 << int(Qt::Key_Down) << 41;
    QTest::addRow("Up") << 40 << int(Qt::Key_Up) << 39;
    // 200 pixels hold ten rows, so a page moves the focus by ten, the same step rule as in
    // pageRow: rows 40 to 50 are the first to overrun the page.
    QTest::addRow("Page Down") << 40 << int(Qt::Key_PageDown) << 50;
    QTest::addRow("Page Up") << 40 << int(Qt::Key_PageUp) << 30;
}

void TestGridRowsScrolling::keys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, row);

    RowsFixture f(100, 200);
    f.grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
    f.view->focusCell(start, 0);
    f.layout()->setFocus();

    QTest::keyClick(f.grid->viewport(), Qt::Key(key));
    QCOMPARE(f.view->focusedRowIndex(), row);
}

QTEST_MAIN(TestGridRowsScrolling)
#include "tst_gridrowsscrolling.moc"
