#pragma once

// A view over the small test view whose rows area is the table rows
// primitive, with row measures the tests choose, and a pass that runs the
// engine as the view's layout pass does.

#include "../views/TestGridView.h"
#include "../GeneratedTableModel.h"

#include "kavrin/grid/primitives/GridTableRowsPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowsLayoutEngine.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"

#include <QAbstractItemModelTester>

namespace RowsTest {

class RowsViewPrimitive : public GridViewsTest::TestViewPrimitive
{
public:
    using GridViewsTest::TestViewPrimitive::TestViewPrimitive;

    int rowExtent = 20;
    int footerExtent = 18;
    int newRowExtent = 22;
    int contentWidth = 300;
    int contentHeight = 40;

    int columnsWidth() const override { return contentWidth; }
    int columnsHeight() const override { return contentHeight; }
    int rowHeight(const Kavrin::GridRow &, bool) const override { return rowExtent; }
    int groupFooterHeight(const Kavrin::GridRow &) const override { return footerExtent; }
    int newRowHeight() const override { return newRowExtent; }
    Kavrin::GridRowsPrimitiveAbstract *createRowsPrimitive(Kavrin::GraphicPrimitive *parent) override
    {
        return new Kavrin::GridTableRowsPrimitive(view(), parent);
    }
};

class RowsView : public GridViewsTest::TestGridView
{
public:
    using GridViewsTest::TestGridView::TestGridView;

    Kavrin::GridViewPrimitiveBase *createLayout() override
    {
        return new RowsViewPrimitive(grid()->gridViewport());
    }
    RowsViewPrimitive *rowsLayout() const { return static_cast<RowsViewPrimitive *>(layout()); }
    Kavrin::GridTableRowsPrimitive *rows() const
    {
        return static_cast<Kavrin::GridTableRowsPrimitive *>(layout()->rowsGP());
    }
    Kavrin::GridRowsLayoutEngine *engine() const { return rows()->layoutEngine(); }
};

class RowsGrid : public GridViewsTest::TestGrid
{
public:
    using GridViewsTest::TestGrid::TestGrid;

    RowsView *setRowsView()
    {
        auto *view = new RowsView(this);
        view->initialize();
        setRootView(view);
        return view;
    }
};

// A grid showing the model, sized so that the rows area is `rowsArea` high.
struct Fixture
{
    explicit Fixture(QAbstractItemModel *model)
        : tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        grid.resize(400, 300);
        view = grid.setRowsView();
        view->setModel(model);
    }

    QAbstractItemModelTester tester;
    RowsGrid grid;
    RowsView *view = nullptr;

    Kavrin::GridModelController *controller() const { return view->modelController(); }

    // The view's pass over the given area: pinned rows at both ends, then the
    // scrolled rows from `first` until the engine refuses one.
    void pass(int extent, int first, int offset, bool force = false) const
    {
        Kavrin::GridRowsLayoutEngine *engine = view->engine();
        Kavrin::GridModelController *rows = controller();
        view->rows()->calculatePinnedExtents();
        engine->beginLayout(view->rowsLayout()->contentWidth, extent, offset, force);
        const int count = rows->getGridRowCount();
        const int atEnd = rows->getPinnedGridRowAtEndCount();
        for (int i = 0; i < rows->getPinnedGridRowAtBeginningCount(); ++i) {
            if (!engine->addPinnedRow(rows->getGridRow(i), true))
                break;
        }
        for (int i = count - atEnd; i < count; ++i) {
            if (!engine->addPinnedRow(rows->getGridRow(i), false))
                break;
        }
        for (int i = first; i >= 0 && i < count - atEnd; ++i) {
            if (!engine->addRowWithFooters(rows->getGridRow(i)))
                break;
        }
        engine->endLayout();
    }
};

} // namespace RowsTest
