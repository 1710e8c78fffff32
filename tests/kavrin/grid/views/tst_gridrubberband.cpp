// Selecting a block of cells by dragging over a table view: the block between
// the press and the cursor, either way; the band on or off; scrolling while
// the cursor stays below the rows, driven by the band's own timer.

#include "../LookPixels.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridViewSelectionObject.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

using namespace Kavrin;

namespace {

// Drags the mouse over a small table and compares the cells that end up selected with the block
// expected. Table owns the model and the grid and turns cells into viewport points: at() finds the
// point, press() starts the drag, and the tests move and release the mouse themselves. While the
// drag runs, the viewport holds the selection object that band() returns, and selected() reads the
// result from the controller in the order in which block() lists it. Points come from rows that
// are laid out, so each test first checks that the window was exposed.
struct Table
{
    explicit Table(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem *> items;
            for (int c = 0; c < 4; ++c)
                items << new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c));
            // The model takes ownership of the items and deletes them.
            model.appendRow(items);
        }
        grid.resize(480, 300);
        // The view type comes first, so that the options and the model below go to the table view.
        grid.setViewType(Grid::TableView);
        view()->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
        // By item, one scroll step is one row, which scrollsBelowRows counts on.
        view()->options()->setScrollRowStyle(ScrollByItem);
        view()->setModel(&model);
        grid.show();
        // A failing QVERIFY here would leave only the constructor and let the test run on, so the
        // result is kept for the test to check.
        exposed = QTest::qWaitForWindowExposed(&grid);
    }

    GridViewBase *view() const { return grid.rootView(); }
    GridViewport *viewport() const { return grid.gridViewport(); }
    GridRowsPrimitiveAbstract *rows() const { return view()->layout()->rowsGP(); }
    // Null when no drag object exists or it is of another type. Fetch it anew after a release, as
    // the viewport lets go of it then.
    GridViewSelectionObject *band() const { return qobject_cast<GridViewSelectionObject *>(viewport()->getDragDropObject()); }

    // The centre of the cell in viewport coordinates, or (-1, -1) when the row has no layout item,
    // as for a row scrolled out of view. Ask again after scrolling, since the points move with the
    // rows.
    QPoint at(int row, int column) const
    {
        GridRowsLayoutEngine *engine = view()->layout()->rowsLayoutEngine();
        const GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
        const GraphicPrimitive *cell = item ? item->getCellGP(view()->getColumn(column)) : nullptr;
        return cell ? cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2)) : QPoint(-1, -1);
    }
    // Leaves the button down, so the caller has to release it. The move is sideways only and keeps
    // the cursor in the pressed row; with a drag distance of 10 it goes 12 pixels to the right.
    void press(const QPoint &point)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, point);
        // Past the drag distance, so that the gesture runs.
        QTest::mouseMove(viewport(), point + QPoint(QApplication::startDragDistance() + 2, 0));
    }
    // The selected cells as "row,column".
    QStringList selected() const
    {
        // Rows outside, columns inside: the lists compare directly with those of block(), and the
        // last entry belongs to the lowest selected row.
        QStringList cells;
        GridModelController *controller = view()->modelController();
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                if (controller->isCellSelected(GridCell(view()->getRow(r), c)))
                    cells << QStringLiteral("%1,%2").arg(r).arg(c);
            }
        }
        return cells;
    }
    // Both ends are included: block(3, 7, 0, 1) gives ten cells from "3,0" to "7,1". Ends in the
    // wrong order give an empty list, so callers sort them first.
    static QStringList block(int fromRow, int toRow, int fromColumn, int toColumn)
    {
        QStringList cells;
        for (int r = fromRow; r <= toRow; ++r) {
            for (int c = fromColumn; c <= toColumn; ++c)
                cells << QStringLiteral("%1,%2").arg(r).arg(c);
        }
        return cells;
    }
    // Hands the selection object a timeout of its own scroll timer, so that a test gets one step
    // at once instead of waiting. Needs a running drag, as band() is used unchecked.
    void tick() const
    {
        QTimerEvent timeout(band()->autoScrollTimerId());
        QCoreApplication::sendEvent(band(), &timeout);
    }

    // Declared before the grid, so that it is destroyed after it and the view never outlives its
    // model.
    QStandardItemModel model;
    Grid grid;
    bool exposed = false;
};

} // namespace

class tst_GridRubberBand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectsBlock_data();
    void selectsBlock();
    void followsLiveWithoutBand();
    void scrollsBelowRows();
    void singleSelectionHasNoBand();
    void bandShowsTheRowsUnderIt_data();
    void bandShowsTheRowsUnderIt();
};

void tst_GridRubberBand::selectsBlock_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::newRow("down") << 3 << 0 << 7 << 1;
    // The same two corners as "down" in reverse, so both must give rows 3 to 7 and columns 0 to 1.
    QTest::newRow("up") << 7 << 1 << 3 << 0;
    QTest::newRow("one row") << 3 << 1 << 3 << 2;
}

// Band on: the selection is made on release, rows and columns either way.
void tst_GridRubberBand::selectsBlock()
{
    QFETCH(int, fromRow);
    QFETCH(int, fromColumn);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    Table t(12);
    QVERIFY(t.exposed);
    t.press(t.at(fromRow, fromColumn));
    QVERIFY(t.band());
    QVERIFY(t.band()->rubberBand()->visibility());
    // The press may already select something, so the moves are compared with this state and not
    // with an empty selection.
    const QStringList atPress = t.selected();
    QTest::mouseMove(t.viewport(), t.at(toRow, toColumn));
    // Nothing changes before the release.
    QCOMPARE(t.selected(), atPress);
    const QRect band = t.band()->rubberBand()->rect();
    QVERIFY(band.height() > 0 && band.width() > 0);
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.at(toRow, toColumn));
    QCOMPARE(t.selected(), Table::block(qMin(fromRow, toRow), qMax(fromRow, toRow), qMin(fromColumn, toColumn),
                                        qMax(fromColumn, toColumn)));
    // The object may go only once the event loop has run, so this waits for it.
    QTRY_VERIFY(!t.viewport()->getDragDropObject());
}

void tst_GridRubberBand::bandShowsTheRowsUnderIt_data()
{
    QTest::addColumn<int>("look");
    // One test row for each look in the table, so a look added there is covered as well.
    for (const auto &look : LookPixels::looks)
        QTest::addRow("%s", look.name) << look.look;
}

// The band is see-through in every look: the cells it sweeps still read
// under it at 4.5:1.
void tst_GridRubberBand::bandShowsTheRowsUnderIt()
{
    QFETCH(int, look);
    // Applied before the grid is built, so that its widgets start out in this look.
    LookPixels::applyLook(look);
    Table t(12);
    QVERIFY(t.exposed);
    t.press(t.at(2, 0));
    QVERIFY(t.band());
    QTest::mouseMove(t.viewport(), t.at(6, 1));
    QVERIFY(t.band()->rubberBand()->visibility());
    const GraphicPrimitive *band = t.band()->rubberBand();
    const QRect area(band->mapToSite(QPoint(0, 0)), band->size());
    // Grabbed while the button is still down, because the band shows only during the drag.
    const QImage image = t.viewport()->grab().toImage();
    // Three pixels are cut from each side, to keep the band's edge out of the measured contrast.
    const double reached = LookPixels::strongestContrast(image, area.adjusted(3, 3, -3, -3));
    // Released before the check, so that a failure does not leave the button pressed for the next
    // test.
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.at(6, 1));
    QVERIFY2(reached >= 4.5, qPrintable(QStringLiteral("the rows under the band read at %1:1").arg(reached, 0, 'f', 2)));
}

void tst_GridRubberBand::followsLiveWithoutBand()
{
    Table t(12);
    QVERIFY(t.exposed);
    t.view()->options()->setRubberBandSelection(false);
    t.press(t.at(2, 0));
    QVERIFY(t.band());
    // The drag object exists without the band too; only its rectangle stays hidden.
    QVERIFY(!t.band()->rubberBand()->visibility());
    QTest::mouseMove(t.viewport(), t.at(4, 1));
    QCOMPARE(t.selected(), Table::block(2, 4, 0, 1));
    QTest::mouseMove(t.viewport(), t.at(5, 2));
    // Each move selects the whole block from the start cell again: 3 * 2 cells before, 4 * 3 now.
    // The release then adds nothing.
    QCOMPARE(t.selected(), Table::block(2, 5, 0, 2));
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.at(5, 2));
    QCOMPARE(t.selected(), Table::block(2, 5, 0, 2));
}

// Held below the rows, each timeout scrolls one step and the selection grows;
// once the start row is gone above, the band's anchor stays 10 pixels above
// the area.
void tst_GridRubberBand::scrollsBelowRows()
{
    Table t(60);
    QVERIFY(t.exposed);
    t.view()->options()->setRubberBandSelection(false);
    QScrollBar *bar = t.view()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    t.press(t.at(1, 0));
    QVERIFY(t.band());
    // Five pixels under the bottom of the rows, in the middle of column 1.
    const QPoint below(t.at(1, 1).x(), t.rows()->mapToSite(QPoint(0, t.rows()->height() + 5)).y());
    QTest::mouseMove(t.viewport(), below);
    // The move itself scrolls the first step, which is why the loop below starts at 2.
    QCOMPARE(bar->value(), bar->singleStep());
    QVERIFY(t.band()->isAutoScrolling());
    // The row number is the part before the comma of the last cell.
    const int lastBefore = t.selected().constLast().section(QLatin1Char(','), 0, 0).toInt();

    for (int i = 2; i <= 4; ++i) {
        t.tick();
        QCOMPARE(bar->value(), i * bar->singleStep());
    }
    const int lastAfter = t.selected().constLast().section(QLatin1Char(','), 0, 0).toInt();
    // Three timeouts of one row each bring three more rows into the selection.
    QCOMPARE(lastAfter, lastBefore + 3);
    QVERIFY(t.view()->layout()->rowsLayoutEngine()->firstScrolledRowIndex() > 1);
    QCOMPARE(t.band()->rubberBand()->rect().top(), -GridViewSelectionObject::OutsideAnchorDistance);

    // Back inside, the scrolling stops.
    QTest::mouseMove(t.viewport(), t.at(lastAfter - 1, 1));
    QVERIFY(!t.band()->isAutoScrolling());
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.at(lastAfter - 1, 1));
    // The block still begins at the pressed cell, although its row was scrolled out of view during
    // the drag.
    QCOMPARE(t.selected().constFirst(), QStringLiteral("1,0"));
}

// Without multi-selection a press over the rows starts no band.
void tst_GridRubberBand::singleSelectionHasNoBand()
{
    Table t(12);
    QVERIFY(t.exposed);
    t.view()->options()->setSelectionPolicy(GridViewOptions::CellSelection);
    // press() also moves past the drag distance, so a missing band comes from the policy and not
    // from too short a move.
    t.press(t.at(2, 0));
    QVERIFY(!t.band());
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.at(2, 0));
}

QTEST_MAIN(tst_GridRubberBand)
#include "tst_gridrubberband.moc"
