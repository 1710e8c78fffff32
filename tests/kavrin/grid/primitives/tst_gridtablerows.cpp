/*
 * Checks how a table view arranges its rows: the pinned bands, the new-row line and the splitters
 * around the scrolled area, the slots of group rows, data rows and footers, the group indents and
 * the pulsing of a row being added. The tests set options, pins or groups on a Fixture over a
 * generated model, run the layout step themselves and compare the result with worked-out numbers.
 * That step has to follow the settings, or the results would describe the former state. One test
 * clicks below the last row instead, and another drives the engine for printing, which has no rows
 * primitive.
 */
#include "RowsFixture.h"

#include "kavrin/grid/primitives/GridNewRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowSplitterPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Kavrin;
using namespace RowsTest;

namespace {

void setPinned(Fixture &fixture, QAbstractItemModel &model, int row, ItemPosition position)
{
    fixture.view->beginUpdate();
    fixture.controller()->setIndexPinnedPosition(model.index(row, 0), position);
    fixture.view->endUpdate();
}

// The data rows pass the place as a number: 0 for no new-row line, 1 for one on top, 2 for one at
// the bottom.
void setNewRowPlace(RowsView *view, ItemPosition place)
{
    view->options()->setNewRowPlace(place);
}

// Reduces the engine's slots to their kinds, in slot order. In the expected lists 4 is a group
// row, 3 a data row and 5 a group footer.
QList<int> slotKinds(const GridRowsLayoutEngine *engine)
{
    QList<int> kinds;
    for (int i = 0; i < engine->slotCount(); ++i)
        kinds.append(engine->slotAt(i).kind);
    return kinds;
}

} // namespace

class tst_GridTableRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pinnedExtents_data();
    void pinnedExtents();
    void fixedRows_data();
    void fixedRows();
    void placeRowStopsAfterTheEnd_data();
    void placeRowStopsAfterTheEnd();
    void nestedLastGroupGivesTwoFooters();
    void groupIndents_data();
    void groupIndents();
    void newRowPulse();
    void clickOnEmptyAreaClearsRowFocus();
    void printEngine();
};

// A band that holds something adds one splitter: two pinned rows give 2 * 20 + 5 = 45, one gives
// 25, and the line adds 22 + 5 of its own. An empty end reserves 0, with no splitter.
void tst_GridTableRows::pinnedExtents_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QList<int>>("atBeginning");
    QTest::addColumn<QList<int>>("atEnd");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    // New-row line 22, rows 20, splitters 5.
    QTest::addRow("nothing reserved") << 0 << QList<int>{} << QList<int>{} << 0 << 0;
    QTest::addRow("line on top, one pinned row") << 1 << QList<int>{3} << QList<int>{} << 22 + 5 + 20 + 5 << 0;
    QTest::addRow("line at the bottom, two pinned at the end")
        << 2 << QList<int>{} << QList<int>{4, 6} << 0 << 22 + 5 + 40 + 5;
    QTest::addRow("pinned at both ends, no line") << 0 << QList<int>{1, 2} << QList<int>{7} << 45 << 25;
}

void tst_GridTableRows::pinnedExtents()
{
    QFETCH(int, place);
    QFETCH(QList<int>, atBeginning);
    QFETCH(QList<int>, atEnd);
    QFETCH(int, top);
    QFETCH(int, bottom);
    GeneratedTableModel model(10, 3);
    Fixture fixture(&model);
    setNewRowPlace(fixture.view, ItemPosition(place));
    for (int row : atBeginning)
        setPinned(fixture, model, row, AtBeginning);
    for (int row : atEnd)
        setPinned(fixture, model, row, AtEnd);
    // Makes sure that the pins took effect before their extents are measured.
    QCOMPARE(fixture.controller()->getPinnedGridRowAtBeginningCount(), atBeginning.size());
    fixture.view->rows()->calculatePinnedExtents();
    QCOMPARE(fixture.view->rows()->topPinnedExtent(), top);
    QCOMPARE(fixture.view->rows()->bottomPinnedExtent(), bottom);
}

// With the line on top the parts add up from 0: line to 22, its splitter to 27, pinned row to 47,
// top splitter to 52. The far end is counted back from 200: pinned row from 180, splitter from
// 175. With the line at the bottom, that end starts its parts at 178, 173, 153 and 148.
void tst_GridTableRows::fixedRows_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QRect>("line");
    QTest::addColumn<QRect>("lineSplitter");
    QTest::addColumn<QRect>("topSplitter");
    QTest::addColumn<QRect>("bottomSplitter");
    // Content 300 x 40; rows area 200 long; rows 20, new-row line 22; one
    // row pinned at each end. Empty rects stand for hidden parts.
    QTest::addRow("no line") << 0 << false << false << QRect() << QRect() << QRect(0, 20, 300, 5)
                             << QRect(0, 175, 300, 5);
    QTest::addRow("line on top") << 1 << false << false << QRect(0, 0, 300, 22) << QRect(0, 22, 300, 5)
                                 << QRect(0, 47, 300, 5) << QRect(0, 175, 300, 5);
    QTest::addRow("line at the bottom") << 2 << false << false << QRect(0, 178, 300, 22)
                                        << QRect(0, 173, 300, 5) << QRect(0, 20, 300, 5)
                                        << QRect(0, 148, 300, 5);
    // Vertical swaps the axes: the same numbers now run along x, and the 40 becomes the height.
    QTest::addRow("vertical, line on top") << 1 << true << false << QRect(0, 0, 22, 40) << QRect(22, 0, 5, 40)
                                           << QRect(47, 0, 5, 40) << QRect(175, 0, 5, 40);
    QTest::addRow("vertical, line at the bottom") << 2 << true << false << QRect(178, 0, 22, 40)
                                                  << QRect(173, 0, 5, 40) << QRect(20, 0, 5, 40)
                                                  << QRect(148, 0, 5, 40);
    // While a row is being added the line itself is hidden, but its 22 pixels stay reserved, so
    // the splitters keep their places.
    QTest::addRow("line on top while a row is added") << 1 << false << true << QRect() << QRect(0, 22, 300, 5)
                                                      << QRect(0, 47, 300, 5) << QRect(0, 175, 300, 5);
}

void tst_GridTableRows::fixedRows()
{
    QFETCH(int, place);
    QFETCH(bool, vertical);
    QFETCH(bool, editing);
    QFETCH(QRect, line);
    QFETCH(QRect, lineSplitter);
    QFETCH(QRect, topSplitter);
    QFETCH(QRect, bottomSplitter);
    GeneratedTableModel model(10, 3);
    Fixture fixture(&model);
    RowsViewPrimitive *layout = fixture.view->rowsLayout();
    if (vertical)
        layout->setOrientation(Qt::Vertical);
    setPinned(fixture, model, 2, AtBeginning);
    setPinned(fixture, model, 5, AtEnd);
    setNewRowPlace(fixture.view, ItemPosition(place));
    if (editing)
        QVERIFY(fixture.controller()->addNewRow());
    // A rows area of 200 along the rows.
    fixture.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.grid));
    // The grid is resized by the difference between the rows area and 200: an area 230 high makes
    // the grid 30 shorter. The expected rectangles hold for that length only, so it is checked
    // afterwards.
    const QSize area = layout->rowsAreaSize();
    if (vertical)
        fixture.grid.resize(fixture.grid.width() + 200 - area.width(), fixture.grid.height());
    else
        fixture.grid.resize(fixture.grid.width(), fixture.grid.height() + 200 - area.height());
    layout->updateLayout();
    QCOMPARE(vertical ? layout->rowsAreaSize().width() : layout->rowsAreaSize().height(), 200);

    GridTableRowsPrimitive *rows = fixture.view->rows();
    rows->calculatePinnedExtents();
    rows->layoutFixedRows();
    // Hidden parts are reported as an empty rectangle, the way the data rows write them, whatever
    // rectangle they still have.
    const auto shown = [](const GraphicPrimitive *primitive) {
        return primitive->visibility() ? primitive->rect() : QRect();
    };
    QCOMPARE(shown(rows->newRowGP()), line);
    QCOMPARE(shown(rows->newRowSplitter()), lineSplitter);
    QCOMPARE(shown(rows->topPinnedSplitter()), topSplitter);
    QCOMPARE(shown(rows->bottomPinnedSplitter()), bottomSplitter);
    // The helper would mask a leftover rectangle on a hidden part, so the parts are asked
    // directly: without a line they must have shrunk to nothing.
    if (place == 0) {
        QCOMPARE(rows->newRowGP()->rect(), QRect(0, 0, 0, 0));
        QCOMPARE(rows->newRowSplitter()->rect(), QRect(0, 0, 0, 0));
    } else {
        QCOMPARE(rows->newRowSplitter()->borderBrush(), fixture.view->options()->gridLineBrush());
    }
}

// A row is taken while it starts before the end. At offset 5 the starts are -5, 15, 35, 55, 75 and
// 95, six rows before 100, and the one at 115 is refused. refusedStart leaves the offset out,
// hence 120.
void tst_GridTableRows::placeRowStopsAfterTheEnd_data()
{
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("placed");
    QTest::addColumn<int>("refusedStart");
    // Rows of 20 from the top of the scrolled area.
    QTest::addRow("the last row starts exactly at the end") << 100 << 0 << 5 << 100;
    QTest::addRow("scrolled by 5 into the first row") << 100 << 5 << 6 << 120;
    QTest::addRow("a row reaches past the end") << 90 << 0 << 5 << 100;
    QTest::addRow("an empty area still takes the first row back") << 0 << 0 << 0 << 0;
}

void tst_GridTableRows::placeRowStopsAfterTheEnd()
{
    QFETCH(int, extent);
    QFETCH(int, offset);
    QFETCH(int, placed);
    QFETCH(int, refusedStart);
    GeneratedTableModel model(50, 2);
    Fixture fixture(&model);
    GridRowsLayoutEngine *engine = fixture.view->engine();
    // The engine's rectangles do not start at 0 but at the top of the scrollable part, which is
    // therefore added to the expected places.
    const int top = fixture.view->rowsLayout()->scrollableRowsRect().top();
    engine->beginLayout(300, extent, offset, false);
    int accepted = 0;
    QRect rect;
    for (int i = 0; i < 50; ++i) {
        // The refusing call ends the loop without being counted, but it has filled rect, which is
        // read below.
        if (!engine->placeRow(fixture.controller()->getGridRow(i), false, 0, &rect))
            break;
        QCOMPARE(rect, QRect(0, top - offset + 20 * i, 300, 20));
        ++accepted;
    }
    QCOMPARE(accepted, placed);
    // The refused row still got its place.
    QCOMPARE(rect, QRect(0, top + refusedStart - offset, 300, 20));
    // Pinned bands never refuse.
    QVERIFY(engine->placeRow(fixture.controller()->getGridRow(0), false, 1, &rect));
    QVERIFY(engine->placeRow(fixture.controller()->getGridRow(0), false, 2, &rect));
}

void tst_GridTableRows::nestedLastGroupGivesTwoFooters()
{
    GeneratedTableModel model(12, 3);
    // Outer groups of 6 rows, inner groups of 3.
    model.groupRuns = {6, 3};
    Fixture fixture(&model);
    fixture.view->options()->setGroupSummaryPlace(GridViewOptions::SummaryInGroupFooter);
    auto *outer = qobject_cast<GridColumn *>(fixture.view->getColumn(0));
    auto *inner = qobject_cast<GridColumn *>(fixture.view->getColumn(1));
    QVERIFY(outer && inner);
    fixture.view->setColumnGroupIndex(outer, 0, true, false);
    fixture.view->setColumnGroupIndex(inner, 1, true, false);
    fixture.view->expandAll();
    GridModelController *controller = fixture.controller();
    // Twelve rows make 2 outer groups of 6 and 4 inner ones of 3, and with all of them expanded
    // each row has its own index.
    QCOMPARE(controller->getGridRowCount(), 2 + 4 + 12);
    // An extent of 10000 is far more than these rows and footers need, so none is cut off at the
    // end.
    fixture.pass(10000, 0, 0);
    const GridRowsLayoutEngine *engine = fixture.view->engine();
    // Outer A, inner A1 with three rows and its footer, inner A2 with three
    // rows, whose last row closes both A2 and A: two footer slots in a row.
    const QList<int> firstGroup = slotKinds(engine).mid(0, 12);
    QCOMPARE(firstGroup, (QList<int>{4, 4, 3, 3, 3, 5, 4, 3, 3, 3, 5, 5}));
    // The two footers differ by their row: the inner one carries the index of the data row before
    // it, the outer one the index of the inner group row that ends with it.
    QCOMPARE(engine->slotAt(10).row.rowIndex(), engine->slotAt(9).row.rowIndex());
    QCOMPARE(engine->slotAt(11).row.rowIndex(), controller->getGridRow(engine->slotAt(9).row.rowIndex())
                                                    .parentGroupRow()
                                                    .rowIndex());
    QCOMPARE(engine->slotAt(12).kind, 4);
    // Footers take their own extent.
    QCOMPARE(engine->slotAt(11).rect.height(), 18);
    QCOMPARE(engine->slotAt(12).rect.top(), engine->slotAt(11).rect.bottom() + 1);
}

// Each level adds 15, so a group row at depth 2 has 30 and a data row under three levels 45. In
// the other style data rows stay at the 30 of the group row above them.
void tst_GridTableRows::groupIndents_data()
{
    QTest::addColumn<bool>("rowStyle1");
    QTest::addColumn<QList<int>>("indents");
    // Three grouping levels: group rows at depth 0, 1 and 2, then data rows.
    QTest::addRow("default") << false << QList<int>{0, 15, 30, 45};
    QTest::addRow("rows in the first cell") << true << QList<int>{0, 15, 30, 30};
}

void tst_GridTableRows::groupIndents()
{
    QFETCH(bool, rowStyle1);
    QFETCH(QList<int>, indents);
    GeneratedTableModel model(8, 4);
    // The eight rows form one outer group, two middle ones and four inner ones of two rows, so the
    // first slots are three group rows and two data rows. The first four slots thus cover each
    // depth once.
    model.groupRuns = {8, 4, 2};
    Fixture fixture(&model);
    if (rowStyle1)
        fixture.view->options()->setRowStyle(GridViewOptions::RowStyleNoGroupIndent);
    for (int level = 0; level < 3; ++level)
        fixture.view->setColumnGroupIndex(qobject_cast<GridColumn *>(fixture.view->getColumn(level)), level, true,
                                          false);
    fixture.view->expandAll();
    fixture.pass(10000, 0, 0);
    const GridRowsLayoutEngine *engine = fixture.view->engine();
    QCOMPARE(slotKinds(engine).mid(0, 5), (QList<int>{4, 4, 4, 3, 3}));
    for (int i = 0; i < 4; ++i) {
        const GridRowLayoutItem *item = engine->slotAt(i).item;
        QVERIFY(item);
        QCOMPARE(item->indentRect().width(), indents.at(i));
        // Without an indent the rectangle has no height either; otherwise it is as high as the
        // row, 20.
        QCOMPARE(item->indentRect().height(), indents.at(i) ? 20 : 0);
    }
}

// Steps the opacity of the row being added by hand. It falls by 0.07 a step from 1.0 to the
// option's 0.3, turns there, and rises until it is past 0.8.
void tst_GridTableRows::newRowPulse()
{
    GeneratedTableModel model(5, 2);
    Fixture fixture(&model);
    GridViewOptions *options = fixture.view->options();
    options->setNewRowPlace(AtBeginning);
    options->setNewRowOpacity(0.3);
    options->setNewRowHighlightEffect(HighlightPulse);
    GridModelController *controller = fixture.controller();
    QVERIFY(controller->addNewRow());
    // The row being added comes last, and it gets the focus before the pass whose flash item is
    // checked.
    fixture.view->focusCell(controller->getGridRowCount() - 1, 0);
    fixture.pass(1000, 0, 0);
    GridRowsLayoutEngine *engine = fixture.view->engine();
    GridRowLayoutItem *flash = engine->flashItem();
    QVERIFY(flash);
    QCOMPARE(flash->rowIndex(), controller->getGridRowCount() - 1);
    // One step in the pass, then one per timer tick.
    QList<double> seen{flash->opacity()};
    // The first value and 12 ticks give the 13 expected ones: the tenth is 0.30, and the next
    // already rises.
    for (int tick = 0; tick < 12; ++tick) {
        engine->updateNewRowOpacity();
        seen.append(flash->opacity());
    }
    const QList<double> expected{0.93, 0.86, 0.79, 0.72, 0.65, 0.58, 0.51, 0.44, 0.37, 0.30, 0.37, 0.44, 0.51};
    QCOMPARE(seen.size(), expected.size());
    // Repeated steps of 0.07 are not exact in floating point, hence the tolerance.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(qAbs(seen.at(i) - expected.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("step %1: %2").arg(i).arg(seen.at(i))));
    // Up by 0.07 until 0.8 is passed (0.86), then down again.
    for (int tick = 0; tick < 5; ++tick)
        engine->updateNewRowOpacity();
    // From 0.51 the five steps give 0.58, 0.65, 0.72, 0.79 and 0.86; 0.79 is still under 0.8, so
    // the turn comes one step later.
    QVERIFY(qAbs(flash->opacity() - 0.86) < 1e-9);
    engine->updateNewRowOpacity();
    QVERIFY(qAbs(flash->opacity() - 0.79) < 1e-9);

    // Editing ends: the next pass gives the item its full opacity back and
    // nothing pulses any more.
    controller->endAddRow(false);
    // The item is read through flash after this pass too, so the pass has to reset it and must not
    // delete it.
    fixture.pass(1000, 0, 0);
    QCOMPARE(engine->flashItem(), nullptr);
    QCOMPARE(flash->opacity(), 1.0);
    engine->updateNewRowOpacity();
    QCOMPARE(flash->opacity(), 1.0);
}

void tst_GridTableRows::clickOnEmptyAreaClearsRowFocus()
{
    GeneratedTableModel model(3, 2);
    Fixture fixture(&model);
    fixture.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.grid));
    // A view that keeps a focused row refuses to lose it.
    fixture.view->options()->setKeepFocusedRow(false);
    fixture.view->focusCell(1, 0);
    QCOMPARE(fixture.view->focusedRowIndex(), 1);
    GridTableRowsPrimitive *rows = fixture.view->rows();
    // Three rows of 20 take up 60, so a height over 100 makes sure that a point 10 above the
    // bottom lies below them.
    QVERIFY(rows->height() > 100);
    // Created after the focus was set, so the one change it counts is the click's.
    QSignalSpy focusChanges(fixture.view, &GridViewBase::focusRowChanged);
    const QPoint below = rows->mapViewportFromSite(QPoint(10, rows->height() - 10));
    QTest::mouseClick(fixture.grid.gridViewport(), Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(fixture.view->focusedRowIndex(), -1);
    QCOMPARE(focusChanges.size(), 1);
    QCOMPARE(focusChanges.at(0).at(1).toInt(), -1);
}

void tst_GridTableRows::printEngine()
{
    GeneratedTableModel model(4, 2);
    Fixture fixture(&model);
    // The engine returned here is the test's to delete; the view goes on using its own, which must
    // not be in print mode.
    std::unique_ptr<GridRowsLayoutEngine> engine(fixture.view->rows()->createLayoutEngine());
    QVERIFY(qobject_cast<GridTableRowsLayoutEngine *>(engine.get()));
    QVERIFY(engine->isPrintMode());
    QVERIFY(engine->newRowItem());
    QVERIFY(engine->rowsGP() == nullptr);
    QVERIFY(!fixture.view->engine()->isPrintMode());
    // Rows start at the top of the page, even with a new-row line on screen.
    fixture.view->options()->setNewRowPlace(AtBeginning);
    engine->beginLayout(300, 100, 0, true);
    QRect rect;
    QVERIFY(engine->placeRow(fixture.controller()->getGridRow(0), false, 0, &rect));
    QCOMPARE(rect, QRect(0, 0, 300, 20));
    // The band keeps a position of its own: after a row of 20 in the scrolled area it still starts
    // at 0.
    QVERIFY(engine->placeRow(fixture.controller()->getGridRow(0), false, 1, &rect));
    QCOMPARE(rect, QRect(0, 0, 300, 20));
}

QTEST_MAIN(tst_GridTableRows)
#include "tst_gridtablerows.moc"
