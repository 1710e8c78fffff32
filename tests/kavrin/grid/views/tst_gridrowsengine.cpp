// The row layout engine's recycled pool, counted over the generated model:
// its size, what a scroll re-binds, the focus item, print engines.

#include "RowsTestView.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridCellSelectionRange.h"
#include "kavrin/grid/GridSelection.h"

#include <QTest>

using namespace Kavrin;
using namespace GridViewsTest;

class TestGridRowsEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void poolSize_data();
    void poolSize();
    void sizingHeightZeroKeepsPool();
    void scrollByOneRowRebindsOneItem();
    void sweepKeepsPool();
    void focusedRowKeepsItsItem();
    void printItemsShowNoState();
};

void TestGridRowsEngine::poolSize_data()
{
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("items");

    QTest::addRow("100 px") << 100 << 9;
    QTest::addRow("1000 px") << 1000 << 54;
    QTest::addRow("100000 px, capped") << 100000 << 700;
}

void TestGridRowsEngine::poolSize()
{
    QFETCH(int, extent);
    QFETCH(int, items);

    RowsFixture f(1000, 100);
    // Straight to the engine: a widget of 100,000 pixels is not needed.
    f.engine()->beginLayout(400, extent, 0, false);
    f.engine()->endLayout();
    QCOMPARE(f.engine()->itemCount(), items);
    QCOMPARE(f.engine()->slotCapacity(), items - 1);
    // The new-row item is apart from the pool.
    QCOMPARE(f.engine()->itemsCreated, items + 1);

    // Smaller areas never shrink the pool.
    f.engine()->beginLayout(400, 20, 0, false);
    f.engine()->endLayout();
    QCOMPARE(f.engine()->itemCount(), items);
}

void TestGridRowsEngine::sizingHeightZeroKeepsPool()
{
    RowsFixture f(1000, 100);
    QCOMPARE(f.engine()->itemCount(), 9);

    // Rows of no height: the pool stays as it is, instead of sizing by a
    // division by zero.
    f.view->options()->setCellHeight(0);
    f.layout()->updateMetrics();
    f.layout()->rowExtent = 0;
    f.engine()->beginLayout(400, 100000, 0, false);
    f.engine()->endLayout();
    QCOMPARE(f.engine()->itemCount(), 9);
    QCOMPARE(f.engine()->slotCapacity(), 8);
}

void TestGridRowsEngine::scrollByOneRowRebindsOneItem()
{
    RowsFixture f(1000, 100);
    f.scrollTo(0);
    QCOMPARE(f.engine()->slotCount(), 5);
    QCOMPARE(f.engine()->firstScrolledRowIndex(), 0);

    for (int row = 1; row <= 3; ++row) {
        f.scrollTo(row * 24);
        QCOMPARE(f.engine()->firstScrolledRowIndex(), row);
        QCOMPARE(f.boundItems(), 5);
        QCOMPARE(f.reboundItems(), 1);
        // The newcomer shows the row that came into view at the end.
        QCOMPARE(f.engine()->lastScrolledItem()->rowIndex(), row + 4);
        QVERIFY(f.engine()->lastScrolledItem()->isRebound());
    }
}

void TestGridRowsEngine::sweepKeepsPool()
{
    RowsFixture f(100000, 100);
    f.view->focusCell(0, 0);
    f.view->modelController()->setDefaultPinnedPosition(AtEnd);
    f.view->beginUpdate();
    f.view->modelController()->getGridRow(99999).setPinned(true);
    f.view->endUpdate();
    const int pool = f.engine()->itemCount();
    QCOMPARE(pool, 9);

    int passes = 0;
    for (int value = 0; value <= 99998 * 24; value += 37 * 24, ++passes)
        f.scrollTo(value);
    f.scrollTo(99998 * 24);

    QCOMPARE(f.engine()->itemCount(), pool);
    QCOMPARE(f.engine()->itemsCreated, pool + 1);
    // On screen: the rows in view and the pinned one; the focus item,
    // whose row is far above, is held back for it and shows nothing.
    const int shown = f.engine()->slotCount();
    QCOMPARE(f.boundItems(), shown);
    QCOMPARE(f.engine()->firstScrolledRowIndex(), 99998 - 0);
    QVERIFY(f.engine()->focusItem());
    QCOMPARE(f.engine()->focusItem()->kind(), 0);
    QVERIFY(!f.engine()->slotItems().contains(f.engine()->focusItem()));
    QVERIFY(passes > 2000);
}

void TestGridRowsEngine::focusedRowKeepsItsItem()
{
    RowsFixture f(1000, 100);
    f.view->focusCell(2, 0);
    f.scrollTo(0);
    GridRowLayoutItem *focused = f.engine()->findItem(2, false);
    QVERIFY(focused);
    QCOMPARE(f.engine()->focusItem(), focused);

    for (int value = 24; value <= 200 * 24; value += 24) {
        f.scrollTo(value);
        // Off screen the item is held back: no other row takes it.
        if (value >= 3 * 24) {
            QCOMPARE(f.engine()->focusItem(), focused);
            QCOMPARE(focused->kind(), 0);
            QVERIFY(!f.engine()->slotItems().contains(focused));
        }
    }
    f.scrollTo(0);
    QCOMPARE(f.engine()->findItem(2, false), focused);
    QCOMPARE(f.engine()->editorItem(), focused);
}

void TestGridRowsEngine::printItemsShowNoState()
{
    RowsFixture f(100, 100);
    f.view->focusCell(1, 0);
    GridModelController *controller = f.view->modelController();
    controller->selectRanges({GridCellSelectionRange(controller, GridCell(controller, 1, 0), GridCell(controller, 1, 2))},
                             SelectionOperator::Clear | SelectionOperator::Select);
    f.scrollTo(0);

    std::unique_ptr<GridRowsLayoutEngine> print(f.layout()->rowsGP()->createLayoutEngine());
    QVERIFY(print->isPrintMode());
    QVERIFY(!print->useFastScrollEffect());
    print->beginLayout(400, 100, 0, false);
    QVERIFY(print->addRowWithFooters(f.row(1)));
    print->endLayout();
    GridRowLayoutItem *printed = print->findItem(1, false);
    QVERIFY(printed);
    GridRowLayoutItem *shown = f.engine()->findItem(1, false);
    QVERIFY(shown);

    const QStyle::State marks = QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver;
    GridModelDataBinding *binding = f.view->getDataBinding(f.view->getColumn(0));
    GridEditorStyleOption onScreen;
    shown->initCellStyleOption(&onScreen, binding, 0, true, true, nullptr, 0);
    QCOMPARE(onScreen.state & marks, marks);
    GridEditorStyleOption onPaper;
    printed->initCellStyleOption(&onPaper, binding, 0, true, true, nullptr, 0);
    QCOMPARE(onPaper.state & marks, QStyle::State());
}

QTEST_MAIN(TestGridRowsEngine)
#include "tst_gridrowsengine.moc"
