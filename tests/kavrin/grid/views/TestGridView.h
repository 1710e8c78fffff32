/*
 * Provides a working grid view with little behaviour of its own. TestGrid::setTestView() creates a
 * TestGridView, initializes it and makes it the root view; the view's createLayout() supplies the
 * TestViewPrimitive that does the layout. Several overrides store their arguments in public lists,
 * such as rowsShown and optionChanges, for tests to read afterwards, and the four navigation
 * methods go through focusCell(). RowsTestView.h derives its own view, primitive and grid from
 * these classes.
 */
#pragma once

// A small grid view over the view base: its primitive tree lays out the view
// areas and gives every row one cell height, so that the whole update cycle
// runs without the table views. Used by the view tests.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QList>
#include <QPair>

namespace GridViewsTest {

// A panel of a fixed size hint that lets the mouse through to its area.
class Panel : public Kavrin::GraphicPrimitive
{
public:
    Panel(Kavrin::GraphicPrimitive *parent, const QSize &hint)
        : Kavrin::GraphicPrimitive(parent), m_hint(hint)
    {
        setTransparent(true);
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

class TestViewPrimitive : public Kavrin::GridViewPrimitiveBase
{
public:
    using Kavrin::GridViewPrimitiveBase::GridViewPrimitiveBase;

    // Raised on entry to updateLayout(), before the base runs, so a test can compare it before and
    // after an action.
    int layoutPasses = 0;

    void updateLayout() override
    {
        ++layoutPasses;
        Kavrin::GridViewPrimitiveBase::updateLayout();
        layoutAreas();
        // The column area's size is read after layoutAreas(), so the headers get the size this
        // pass leaves it with. Both headerLayout() and columnsGP() must be non-null by now.
        headerLayout()->setAvailableSize(columnsGP()->rect().size());
    }
    void columnCaptionChanged(Kavrin::GridColumnBase *) override {}
    void columnEditorChanged(Kavrin::GridColumnBase *, Kavrin::GridColumnEditor *) override {}
    void setBandVisible(Kavrin::GridColumnBase *, bool) override {}
    void reservedHook() override {}
    int columnsWidth() const override { return 0; }
    int columnsHeight() const override { return 0; }
    int rowHeaderWidth() const override { return 0; }
    int fixedLeftExtent() const override { return 0; }
    int fixedRightExtent() const override { return 0; }
    Kavrin::GridNativeDragObject *createCellDragObject(const QPoint &) override { return nullptr; }
    bool isColumnAfter(const Kavrin::GridColumnBase *column, const Kavrin::GridColumnBase *other) const override
    {
        return column->index() > other->index();
    }
    Kavrin::GridDragDropObject *createDragColumnObject(Kavrin::GridColumnBase *, const QPoint &,
                                                       Kavrin::GraphicPrimitive *) override
    {
        return nullptr;
    }
    int rowHeight(const Kavrin::GridRow &, bool) const override
    {
        // The product is cut to whole pixels, not rounded: a height of 21 at zoom 1.25 gives
        // 26.25, so 26. The row and the flag are ignored, so group rows get the same height.
        return int(cellMetrics().cellSize.height() * cellMetrics().zoomFactor);
    }
    int groupFooterHeight(const Kavrin::GridRow &) const override { return 0; }
    int newRowHeight() const override { return 0; }
    QSize bestFitSize(Kavrin::GridColumnBase *, int) override { return QSize(); }
    // There is no rows primitive at this level; RowsViewPrimitive overrides this to add one.
    Kavrin::GridRowsPrimitiveAbstract *createRowsPrimitive(Kavrin::GraphicPrimitive *) override { return nullptr; }
    Kavrin::GraphicPrimitive *createFooterSummaryPrimitive(Kavrin::GraphicPrimitive *) override { return nullptr; }
    void columnsScrollRange(int *min, int *max, int *page, int *step) override
    {
        *min = *max = *page = *step = 0;
    }
};

class TestGridView : public Kavrin::GridViewBase
{

public:
    explicit TestGridView(Kavrin::GridBase *grid)
        : Kavrin::GridViewBase(grid)
    {
    }

    static TestGridView *create(Kavrin::GridBase *grid)
    {
        auto *view = new TestGridView(grid);
        // Called after construction, because virtual calls made in a base constructor wouldn't
        // reach the overrides of this class.
        view->initialize();
        return view;
    }

    // The cast holds because createLayout() returns a TestViewPrimitive, or in RowsTestView a
    // class derived from it.
    TestViewPrimitive *testLayout() const { return static_cast<TestViewPrimitive *>(layout()); }

    // Each pair is the old index, then the new one, in call order.
    QList<QPair<int, int>> rowsShown;
    QList<QPair<int, int>> columnsShown;
    bool saveSucceeds = false;
    QList<Kavrin::GridViewOptionsAbstract::Changes> optionChanges;

    // Moves the focus as a user's click would: inside a bracket, with the
    // focused-cell state.
    void focusCell(int row, int column)
    {
        beginUpdate();
        modelController()->setFocusCell(modelController()->getGridRow(row), column);
        // The flag is added to the current state, so other flags stay set, and it must be in place
        // before endUpdate() closes the bracket.
        setState(state() | FocusedCellChanged);
        endUpdate();
    }

    // At row 0 the target is row 0 again, yet focusCell() still runs and sets the state flag.
    // Modifiers are ignored.
    void navigateUp(Qt::KeyboardModifiers) override { focusCell(qMax(0, focusedRowIndex() - 1), focusedColumnIndex()); }
    void navigateDown(Qt::KeyboardModifiers) override
    {
        // Stops at the last row: with four rows and row 3 focused, min(3, 4) keeps 3.
        focusCell(qMin(modelController()->getGridRowCount() - 1, focusedRowIndex() + 1), focusedColumnIndex());
    }
    void navigateLeft(Qt::KeyboardModifiers) override { focusCell(focusedRowIndex(), qMax(0, focusedColumnIndex() - 1)); }
    void navigateRight(Qt::KeyboardModifiers) override
    {
        focusCell(focusedRowIndex(), qMin(getColumnCount() - 1, focusedColumnIndex() + 1));
    }
    Kavrin::GridColumnBase *createColumn(int modelColumn, const QString &) override
    {
        return new Kavrin::GridColumn(this, modelColumn);
    }
    void showColumnOnScreen(int oldColumnIndex, int columnIndex) override
    {
        columnsShown.append({oldColumnIndex, columnIndex});
    }
    void showRowOnScreen(int oldRowIndex, int rowIndex) override { rowsShown.append({oldRowIndex, rowIndex}); }
    void updateOptions(Kavrin::GridViewOptionsAbstract::Changes changes) override
    {
        // Stored first, then passed on, so the base still handles the change.
        optionChanges.append(changes);
        Kavrin::GridViewBase::updateOptions(changes);
    }
    Kavrin::GridViewPrimitiveBase *createLayout() override
    {
        return new TestViewPrimitive(grid()->gridViewport());
    }
    bool saveLayoutToXML(Kavrin::IXmlStreamWriter *writer, Kavrin::GridBase::SaveOptionFlags flags) override
    {
        Q_UNUSED(writer);
        Q_UNUSED(flags);
        // Nothing is written; the test picks the result through saveSucceeds, which is false
        // unless set.
        return saveSucceeds;
    }
};

// A grid widget that takes any view as its root view.
class TestGrid : public Kavrin::GridBase
{

public:
    using Kavrin::GridBase::GridBase;

    TestGridView *setTestView()
    {
        TestGridView *view = TestGridView::create(this);
        setRootView(view);
        return view;
    }
    void clearView() { setRootView(nullptr); }
    // The cast is unchecked, so the root view must be a TestGridView or derived from it, as
    // setTestView() and RowsTestGrid::setRowsView() arrange.
    TestGridView *testView() const { return static_cast<TestGridView *>(rootView()); }
};

} // namespace GridViewsTest
