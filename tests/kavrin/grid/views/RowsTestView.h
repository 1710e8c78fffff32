#pragma once

// A test view whose rows area holds a rows primitive with a row layout
// engine of the simplest kind: each row item shows one plain primitive per
// row kind, and rows are stacked along the view as the table views stack
// them. The engine counts what it built, so that tests count the pool.

#include "../GeneratedTableModel.h"
#include "TestGridView.h"

#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace GridViewsTest {

class RowsTestItem : public Kavrin::GridRowLayoutItem
{
public:
    using Kavrin::GridRowLayoutItem::GridRowLayoutItem;

    int columns = 0;

    void addColumn(Kavrin::GridColumnBase *) override { ++columns; }
    void removeColumn(Kavrin::GridColumnBase *) override { --columns; }
    void createDataRow() override { setDataRowGP(makeRow()); }
    void createGroupRow() override { setGroupRowGP(makeRow()); }
    void createGroupFooter() override { setGroupFooterGP(makeRow()); }

private:
    Kavrin::GraphicPrimitive *makeRow()
    {
        auto *primitive = new Kavrin::GraphicPrimitive(engine()->hostGP());
        primitive->setVisibility(false);
        return primitive;
    }
};

class RowsTestEngine : public Kavrin::GridRowsLayoutEngine
{
public:
    using Kavrin::GridRowsLayoutEngine::GridRowsLayoutEngine;

    int itemsCreated = 0;

    void beginLayout(int rowWidth, int extent, int firstRowOffset, bool forceItemLayout) override
    {
        Kavrin::GridRowsLayoutEngine::beginLayout(rowWidth, extent, firstRowOffset, forceItemLayout);
        const QRect rows = view()->layout()->scrollableRowsRect();
        scrolledCursor = QRect(0, (isPrintMode() ? 0 : rows.top()) - firstRowOffset, rowWidth, 0);
        beginPinnedCursor = QRect(0, 0, rowWidth, 0);
        endPinnedCursor = QRect(0, rows.top() + rows.height() + 5, rowWidth, 0);
    }
    void removeColumnCells(Kavrin::GridColumnBase *) override {}
    void updateColumnCells(Kavrin::GridColumnBase *) override {}
    Kavrin::GridRowLayoutItem *createItem() override
    {
        ++itemsCreated;
        return new RowsTestItem(this);
    }
    bool placeRow(const Kavrin::GridRow &row, bool groupFooter, int pinnedPosition, QRect *rect) override
    {
        const Kavrin::GridViewPrimitiveBase *layout = view()->layout();
        const int extent = groupFooter ? layout->groupFooterHeight(row) : layout->rowHeight(row, false);
        QRect &cursor = pinnedPosition == PinnedAtBeginning ? beginPinnedCursor
            : pinnedPosition == PinnedAtEnd                 ? endPinnedCursor
                                                            : scrolledCursor;
        cursor.setHeight(extent);
        *rect = cursor;
        cursor.translate(0, extent);
        if (pinnedPosition != Scrolled)
            return true;
        const bool fits = remainingExtent() + firstRowOffset() > 0;
        setRemainingExtent(remainingExtent() - extent);
        return fits;
    }
};

class RowsTestPrimitive : public Kavrin::GridRowsPrimitiveAbstract
{
public:
    RowsTestPrimitive(Kavrin::GridViewBase *view, Kavrin::GraphicPrimitive *parent)
        : Kavrin::GridRowsPrimitiveAbstract(view, parent)
    {
        auto *engine = new RowsTestEngine(view, this);
        setLayoutEngine(engine);
        engine->initialize();
    }
    Kavrin::GridRowsLayoutEngine *createLayoutEngine() override
    {
        auto *engine = new RowsTestEngine(view(), nullptr);
        engine->initialize();
        return engine;
    }
};

class RowsViewPrimitive : public TestViewPrimitive
{
public:
    using TestViewPrimitive::TestViewPrimitive;

    int rowExtent = 20;

    int rowHeight(const Kavrin::GridRow &row, bool withGroupFooters) const override
    {
        return rowExtent + Kavrin::GridViewPrimitiveBase::rowHeight(row, withGroupFooters);
    }
    Kavrin::GridRowsPrimitiveAbstract *createRowsPrimitive(Kavrin::GraphicPrimitive *parent) override
    {
        return new RowsTestPrimitive(view(), parent);
    }
    void updateLayout() override
    {
        TestViewPrimitive::updateLayout();
        if (rowsGP())
            rowsGP()->setRect(QRect(QPoint(0, 0), rowsAreaSize()));
        layoutRows(true);
    }
};

class RowsTestView : public TestGridView
{
public:
    using TestGridView::TestGridView;

    Kavrin::GridViewPrimitiveBase *createLayout() override { return new RowsViewPrimitive(grid()->gridViewport()); }
};

class RowsTestGrid : public TestGrid
{
public:
    using TestGrid::TestGrid;

    RowsTestView *setRowsView()
    {
        auto *view = new RowsTestView(this);
        view->initialize();
        setRootView(view);
        return view;
    }
};

// A grid showing the generated model with rows of 20 pixels, in a rows area
// of the asked extent.
struct RowsFixture
{
    RowsFixture(int rows, int extent)
        : model(rows, 3),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest),
          grid(new RowsTestGrid)
    {
        view = grid->setRowsView();
        view->options()->setCellHeight(20);
        // No group-by box: the chrome around the rows stays what these tests size.
        view->options()->setGroupsHeader(false);
        // Shown small before it has rows: the pool grows to the largest area
        // it was laid out in.
        grid->resize(400, 40);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        view->setModel(&model);
        setExtent(extent);
    }

    RowsViewPrimitive *layout() const { return static_cast<RowsViewPrimitive *>(view->layout()); }
    RowsTestEngine *engine() const { return static_cast<RowsTestEngine *>(layout()->rowsLayoutEngine()); }
    Kavrin::GridRow row(int index) const { return view->modelController()->getGridRow(index); }

    // Sizes the grid so that its scrolled rows area is extent pixels deep.
    void setExtent(int extent)
    {
        const int chrome = grid->height() - layout()->scrollableRowsRect().height();
        grid->resize(400, extent + chrome);
        QTRY_COMPARE(layout()->scrollableRowsRect().height(), extent);
        layout()->updateLayout();
    }

    void scrollTo(int value)
    {
        layout()->setScrollY(value);
        layout()->layoutRows(false);
    }

    // The items that show a row, and of them those that took a new row.
    int boundItems() const
    {
        int count = 0;
        for (int i = 0; i < engine()->itemCount(); ++i)
            count += engine()->itemAt(i)->kind() != 0 ? 1 : 0;
        return count;
    }
    int reboundItems() const
    {
        int count = 0;
        for (int i = 0; i < engine()->itemCount(); ++i) {
            const Kavrin::GridRowLayoutItem *item = engine()->itemAt(i);
            count += item->kind() != 0 && item->isRebound() ? 1 : 0;
        }
        return count;
    }

    GeneratedTableModel model;
    QAbstractItemModelTester tester;
    std::unique_ptr<RowsTestGrid> grid;
    RowsTestView *view = nullptr;
};

} // namespace GridViewsTest
