/*
 * Checks the table view of the grid, horizontal and vertical, through the public interface of real
 * widgets. Each test builds its own grid, picks a view type, takes the view from rootView() and
 * then drives options, focus, column fixing or scrolling and reads the result back. The view
 * belongs to the grid and is replaced when the type changes, so pointers to it have to be fetched
 * again after a switch. Tests that depend on geometry use WideTable, which fills a shown grid with
 * more columns than fit and sets the scroll bar range itself. That range is not refreshed by the
 * tests' later changes, so layOut() is called again after a column is fixed.
 */
#include "TestGridView.h"

#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridTableViewVertical.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableViewFixedSeparatorPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"

#include <QScrollBar>
#include "kavrin/grid/views/TreeGrid.h"

#include <QAction>
#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

using Kavrin::Grid;
using Kavrin::GridTableView;
using Kavrin::GridTableViewOptions;

namespace {

// Each item's text is its own position, so row 1, column 2 holds "1,2". The model takes ownership
// of the items and the parent owns the model, so callers that pass their grid have nothing to
// delete.
QStandardItemModel *makeModel(int rows, int columns, QObject *parent)
{
    auto *model = new QStandardItemModel(rows, columns, parent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("%1,%2").arg(row).arg(column)));
    }
    return model;
}

} // namespace

// QtTest runs the private slots in the order they are declared here and calls a test once for each
// row its _data slot adds. A slot whose name ends in _data is not run as a test itself.
class tst_GridTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewTypeSwitches_data();
    void viewTypeSwitches();
    void viewTypesWithoutViews_data();
    void viewTypesWithoutViews();
    void optionDefaults();
    void styleSheetWinsOverOptions();
    void relayoutRequests();
    void optionsOfOtherViewsAreNull();
    void verticalVariant();
    void navigationFollowsOrientation_data();
    void navigationFollowsOrientation();
    void fixingActions();
    void fixedPositionVisualIndexes();
    void scrollToColumnBothWays_data();
    void scrollToColumnBothWays();
    void fixedHeaderStaysWhileOthersScroll();
};

// Both rows run the same checks, once through the C++ setter and once through the meta-object
// property, so the two ways in have to behave alike.
void tst_GridTableView::viewTypeSwitches_data()
{
    QTest::addColumn<bool>("throughProperty");
    QTest::newRow("setter") << false;
    QTest::newRow("property") << true;
}

void tst_GridTableView::viewTypeSwitches()
{
    QFETCH(bool, throughProperty);
    Grid grid;
    // QVERIFY needs a function returning void, which this lambda is. setProperty() returns true
    // when the property is declared and accepts the value, so a mere dynamic property would fail
    // here.
    auto set = [&](Grid::GridViewType type) {
        if (throughProperty)
            QVERIFY(grid.setProperty("viewType", QVariant::fromValue(type)));
        else
            grid.setViewType(type);
    };
    QCOMPARE(grid.viewType(), Grid::UndefinedView);
    QVERIFY(!grid.rootView());

    set(Grid::TableView);
    // A QPointer turns null when its object is destroyed, which is how the checks below see that
    // the old view is really deleted and not just detached.
    QPointer<Kavrin::GridViewBase> first = grid.rootView();
    QVERIFY(qobject_cast<GridTableView *>(first.data()));
    // The cast to GridTableView alone would not tell the two variants apart, as the vertical view
    // is used as a GridTableView too.
    QVERIFY(!qobject_cast<Kavrin::GridTableViewVertical *>(first.data()));
    QCOMPARE(grid.property("viewType").value<Grid::GridViewType>(), Grid::TableView);

    set(Grid::TableView);
    // Setting the type the grid already has must keep the same view object, and with it whatever
    // was set on it.
    QCOMPARE(grid.rootView(), first.data());

    set(Grid::TableViewVertical);
    QVERIFY(first.isNull());
    QPointer<Kavrin::GridViewBase> vertical = grid.rootView();
    QVERIFY(qobject_cast<Kavrin::GridTableViewVertical *>(vertical.data()));

    set(Grid::UndefinedView);
    // Going back to UndefinedView deletes the view without making a new one, so rootView() is null
    // again as it was at the start.
    QVERIFY(vertical.isNull());
    QVERIFY(!grid.rootView());
    QCOMPARE(grid.viewType(), Grid::UndefinedView);
}

void tst_GridTableView::viewTypesWithoutViews_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("type");
    // A value outside the enumeration.
    QTest::newRow("grid out of range") << "grid" << 9;
    QTest::newRow("card out of range") << "card" << 9;
}

// Gives the widget a type number for which no view exists and expects the number to be stored all
// the same, with rootView() left null.
void tst_GridTableView::viewTypesWithoutViews()
{
    QFETCH(QString, widget);
    QFETCH(int, type);
    QScopedPointer<Kavrin::GridBase> grid;
    if (widget == QLatin1String("grid")) {
        auto *table = new Grid;
        // A new Grid has no view of its own, so one is made first; otherwise there would be
        // nothing for the type change to remove.
        table->setViewType(Grid::TableView);
        grid.reset(table);
    } else if (widget == QLatin1String("card")) {
        grid.reset(new Kavrin::CardGrid);
    } else {
        grid.reset(new Kavrin::TreeGrid);
    }
    // Taken before the change, so that afterwards it tells whether the old view was destroyed. It
    // is a QPointer because a plain pointer would dangle at that point.
    QPointer<Kavrin::GridViewBase> before = grid->rootView();
    // The stored type changes and any old view goes, even without a new one.
    QVERIFY(grid->setProperty("viewType", type));
    QCOMPARE(grid->viewType(), type);
    QVERIFY(before.isNull());
    QVERIFY(!grid->rootView());
}

// Pins the values a fresh table view starts with. Other tests lean on them: relayoutRequests()
// tells a real change from a repeated value by these defaults.
void tst_GridTableView::optionDefaults()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableViewOptions *options = GridTableViewOptions::get(grid.rootView());
    QVERIFY(options);
    // get() has to hand out the view's own options object, not a copy, or settings made through it
    // would not reach the view.
    QCOMPARE(options, static_cast<GridTableView *>(grid.rootView())->tableOptions());
    QCOMPARE(options->columnAutoWidth(), false);
    QCOMPARE(options->columnsHeader(), true);
    QCOMPARE(options->columnsQuickMenuVisible(), true);
    QCOMPARE(options->columnsQuickCustomization(), true);
    QVERIFY(options->columnsQuickCustomizationToolTip().isEmpty());
    QCOMPARE(options->rowsQuickSelection(), false);
    QCOMPARE(options->isRowFrozenButtonVisible(), false);
    QCOMPARE(options->frozenPlaceQuickSelection(), false);
    QCOMPARE(options->columnsQuickCustomizationMaxDropDownCount(), 15);
    QCOMPARE(options->isColumnHorSizingEnabled(), true);
    QCOMPARE(options->showResizeContent(), true);
    QCOMPARE(options->rowSizingEnabled(), false);
    // The separator pen is compared part by part, so that a failure names the part that differs.
    // Cap and join are the defaults of QPen.
    const QPen pen = options->fixedSeparatorPen();
    QCOMPARE(pen.color(), QColor(Qt::black));
    QCOMPARE(pen.widthF(), 2.0);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(options->fixedSeparatorWidth(), 2);
}

// A property set on the grid plays the part of the style sheet here. Once set, it decides what the
// option getters return, and later calls of the option setters do not show through.
void tst_GridTableView::styleSheetWinsOverOptions()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableViewOptions *options = GridTableViewOptions::get(grid.rootView());
    options->setColumnAutoWidth(false);
    grid.setProperty("columnAutoWidth", true);
    QCOMPARE(options->columnAutoWidth(), true);
    // The option was already false before the property was set; setting it again afterwards checks
    // that the order of the two calls does not matter.
    options->setColumnAutoWidth(false);
    QCOMPARE(options->columnAutoWidth(), true);

    // Only the colour is set: width and style stay the own pen's.
    options->setFixedSeparatorPen(QPen(QBrush(Qt::blue), 3.0, Qt::DashLine));
    grid.setProperty("fixedSeparatorColor", QColor(Qt::green));
    QPen pen = options->fixedSeparatorPen();
    QCOMPARE(pen.color(), QColor(Qt::green));
    QCOMPARE(pen.widthF(), 3.0);
    QCOMPARE(pen.style(), Qt::DashLine);
    QCOMPARE(options->fixedSeparatorColor(), QColor(Qt::green));
    // The width is still taken from the option's pen, 3.0 giving 3, because no width property has
    // been set so far.
    QCOMPARE(options->fixedSeparatorWidth(), 3);

    // With width and style set as well, nothing of the blue, dashed pen of width 3 is left in
    // these results: 5 replaces 3 and Qt::DotLine replaces Qt::DashLine.
    grid.setProperty("fixedSeparatorWidth", 5);
    grid.setProperty("fixedSeparatorStyle", 25);
    pen = options->fixedSeparatorPen();
    QCOMPARE(pen.width(), 5);
    QCOMPARE(pen.style(), Qt::DotLine);
    QCOMPARE(options->fixedSeparatorWidth(), 5);
}

void tst_GridTableView::relayoutRequests()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    GridTableViewOptions *options = view->tableOptions();
    // Inside an open bracket a relayout request shows as collected state.
    auto requests = [&](const std::function<void()> &change) {
        view->beginUpdate();
        view->setState({});
        change();
        const bool requested = view->state().testFlag(Kavrin::GridViewBase::LayoutChanged);
        view->endUpdate();
        return requested;
    };
    // This and the next two calls set the value the option already has by default, and still a
    // layout is requested: these setters do not skip an unchanged value.
    QVERIFY(requests([&] { options->setRowFrozenButtonVisible(false); }));
    QVERIFY(requests([&] { options->setFrozenPlaceQuickSelection(false); }));
    QVERIFY(requests([&] { options->setColumnsHeader(true); }));
    // This option does compare: setting the default false again requests nothing, while the change
    // to true on the next line does.
    QVERIFY(!requests([&] { options->setRowsQuickSelection(false); }));
    QVERIFY(requests([&] { options->setRowsQuickSelection(true); }));
    QVERIFY(!requests([&] { options->setColumnsQuickCustomization(true); }));
    // A real change, from the default true to false, but one that needs no new layout.
    QVERIFY(!requests([&] { options->setColumnHorSizingEnabled(false); }));
    QVERIFY(requests([&] { options->setRowSizingEnabled(true); }));
}

// get() is a checked lookup: it answers null for a view that is not a table view and for a null
// view, so callers can test the result instead of the view's type.
void tst_GridTableView::optionsOfOtherViewsAreNull()
{
    GridViewsTest::TestGrid grid;
    grid.setTestView();
    QVERIFY(grid.rootView());
    QVERIFY(!GridTableViewOptions::get(grid.rootView()));
    QVERIFY(!GridTableViewOptions::get(nullptr));
}

// The vertical view shares the class and options of the table view but turns the layout, so the
// captions of the fixing actions name top and bottom instead of left and right.
void tst_GridTableView::verticalVariant()
{
    Grid grid;
    grid.setViewType(Grid::TableViewVertical);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    QCOMPARE(view->layout()->orientation(), Qt::Vertical);
    QVERIFY(view->tableOptions());
    view->setModel(makeModel(3, 2, &grid));
    auto *column = qobject_cast<Kavrin::GridTableColumn *>(view->getColumn(0));
    QVERIFY(column);
    QCOMPARE(column->fixedLeftAction()->text(), QStringLiteral("Fixed At Top"));
    QCOMPARE(column->fixedRightAction()->text(), QStringLiteral("Fixed At Bottom"));

    grid.setViewType(Grid::TableView);
    // The switch deleted the vertical view, so the view and its column have to be fetched again,
    // and the new view needs a model before it has columns.
    view = static_cast<GridTableView *>(grid.rootView());
    QCOMPARE(view->layout()->orientation(), Qt::Horizontal);
    view->setModel(makeModel(3, 2, &grid));
    column = qobject_cast<Kavrin::GridTableColumn *>(view->getColumn(0));
    QCOMPARE(column->fixedLeftAction()->text(), QStringLiteral("Fixed At Left"));
    QCOMPARE(column->fixedRightAction()->text(), QStringLiteral("Fixed At Right"));
}

// Each row names a key and the cell that should have the focus after it. In the vertical view
// records stand side by side, so up and down change the column and left and right change the row:
// "vertical up" goes from 1,1 to 1,0, where "table up" goes to 0,1.
void tst_GridTableView::navigationFollowsOrientation_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // From row 1, column 1 of a 3 x 3 model.
    QTest::newRow("table up") << int(Grid::TableView) << "up" << 0 << 1;
    QTest::newRow("table down") << int(Grid::TableView) << "down" << 2 << 1;
    QTest::newRow("table left") << int(Grid::TableView) << "left" << 1 << 0;
    QTest::newRow("table right") << int(Grid::TableView) << "right" << 1 << 2;
    QTest::newRow("vertical up") << int(Grid::TableViewVertical) << "up" << 1 << 0;
    QTest::newRow("vertical down") << int(Grid::TableViewVertical) << "down" << 1 << 2;
    QTest::newRow("vertical left") << int(Grid::TableViewVertical) << "left" << 0 << 1;
    QTest::newRow("vertical right") << int(Grid::TableViewVertical) << "right" << 2 << 1;
}

void tst_GridTableView::navigationFollowsOrientation()
{
    QFETCH(int, viewType);
    QFETCH(QString, key);
    QFETCH(int, row);
    QFETCH(int, column);
    Grid grid;
    grid.setViewType(Grid::GridViewType(viewType));
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(makeModel(3, 3, &grid));
    view->beginUpdate();
    // Starts from the middle cell, so that a step in each of the four directions has a neighbour
    // to go to and no edge gets in the way.
    view->modelController()->setFocusCell(view->modelController()->getGridRow(1), 1);
    view->endUpdate();
    QCOMPARE(view->focusedRowIndex(), 1);
    QCOMPARE(view->focusedColumnIndex(), 1);
    if (key == QLatin1String("up"))
        view->navigateUp(Qt::NoModifier);
    else if (key == QLatin1String("down"))
        view->navigateDown(Qt::NoModifier);
    else if (key == QLatin1String("left"))
        view->navigateLeft(Qt::NoModifier);
    else
        view->navigateRight(Qt::NoModifier);
    QCOMPARE(view->focusedRowIndex(), row);
    QCOMPARE(view->focusedColumnIndex(), column);
}

// The two fixing actions behave as a pair: triggering one fixes the column on its side and clears
// the other's check mark, and triggering the checked one again releases the column.
void tst_GridTableView::fixingActions()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(makeModel(2, 3, &grid));
    auto *column = qobject_cast<Kavrin::GridTableColumn *>(view->getColumn(1));
    QVERIFY(column->actionGroup().contains(column->fixedLeftAction()));
    QVERIFY(column->actionGroup().contains(column->fixedRightAction()));
    column->fixedLeftAction()->trigger();
    QCOMPARE(column->fixedPosition(), Kavrin::AtBeginning);
    QVERIFY(column->fixedLeftAction()->isChecked());
    QVERIFY(!column->fixedRightAction()->isChecked());
    column->fixedRightAction()->trigger();
    QCOMPARE(column->fixedPosition(), Kavrin::AtEnd);
    QVERIFY(!column->fixedLeftAction()->isChecked());
    QVERIFY(column->fixedRightAction()->isChecked());
    // The column is already fixed at the end, so the same action now takes it back to NoPosition
    // and neither action stays checked.
    column->fixedRightAction()->trigger();
    QCOMPARE(column->fixedPosition(), Kavrin::NoPosition);
    QVERIFY(!column->fixedRightAction()->isChecked());
}

namespace {

// A table of thirty columns in a grid too narrow (too low, turned) for them.
struct WideTable
{
    explicit WideTable(Grid::GridViewType type = Grid::TableView)
    {
        // The short side lies along the direction in which the records run, and the 400 pixels
        // along the columns; thirty columns still don't fit there, so there is something to
        // scroll.
        grid.resize(type == Grid::TableView ? 400 : 200, type == Grid::TableView ? 200 : 400);
        grid.setViewType(type);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(makeModel(5, 30, &grid));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        layOut();
    }
    // Lays the view out and gives the grid's scroll bar across the columns its range.
    void layOut()
    {
        // The layout has to be current before the range is asked for, as the range depends on
        // where the columns end up.
        view->layout()->updateLayout();
        int min = 0;
        int max = 0;
        int page = 0;
        int step = 0;
        view->layout()->columnsScrollRange(&min, &max, &page, &step);
        QScrollBar *bar = columnsBar();
        bar->setRange(min, max);
        bar->setPageStep(page);
    }
    QScrollBar *columnsBar() const
    {
        // Columns follow each other from left to right in the horizontal view and from top to
        // bottom in the vertical one, so the bar that scrolls them changes with the orientation.
        return view->layout()->orientation() == Qt::Horizontal ? grid.horizontalScrollBar()
                                                               : grid.verticalScrollBar();
    }
    Kavrin::GridColumnBase *column(int index) const { return view->getColumn(index); }
    const Kavrin::GraphicPrimitive *header(int index) const
    {
        return view->layout()->headerPanelGP()->getColumnPrimitive(column(index));
    }
    Grid grid;
    // Not owned: the grid deletes the view, and changing the grid's view type would leave this
    // pointer dangling.
    GridTableView *view = nullptr;
};

} // namespace

// Fixed columns are kept together at their end of the visual order, so fixing or releasing one
// also shifts its neighbours. The steps build on each other and cannot be reordered.
void tst_GridTableView::fixedPositionVisualIndexes()
{
    WideTable t;
    auto fix = [&](int index, Kavrin::ItemPosition position) { t.column(index)->setFixedPosition(position); };
    auto visual = [&](int index) { return t.column(index)->visualIndex(); };
    QCOMPARE(visual(3), 3);
    fix(3, Kavrin::AtBeginning);
    QCOMPARE(visual(3), 0);
    fix(5, Kavrin::AtBeginning);
    // The second start-fixed column lines up behind the first: the order now begins 3, 5, 0, 1, 2,
    // 4.
    QCOMPARE(visual(5), 1);
    QCOMPARE(visual(3), 0);
    // Un-fixing a start-fixed column puts it where the last start-fixed one stands.
    fix(3, Kavrin::NoPosition);
    // Column 3 moves from 0 to 1 and column 5 closes up to 0, so the column that is still fixed
    // stays ahead of the released one.
    QCOMPARE(visual(3), 1);
    QCOMPARE(visual(5), 0);

    // With none fixed at the end, the first goes to the largest visual index.
    fix(1, Kavrin::AtEnd);
    QCOMPARE(visual(1), 29);
    fix(2, Kavrin::AtEnd);
    // Column 2 takes index 29, where column 1 stood as the first end-fixed one, and column 1
    // shifts down to 28.
    QCOMPARE(visual(2), 29);
    QCOMPARE(visual(1), 28);
    // Un-fixing the first end-fixed column leaves it in place...
    fix(1, Kavrin::NoPosition);
    // Index 28 lies just before column 2 at 29, so the released column is already outside the
    // fixed group and need not move.
    QCOMPARE(visual(1), 28);
    // ... fixing it again puts it where the first end-fixed one stands...
    fix(1, Kavrin::AtEnd);
    QCOMPARE(visual(1), 29);
    QCOMPARE(visual(2), 28);
    // ... and un-fixing the second moves it to the first one's index.
    fix(1, Kavrin::NoPosition);
    // Here column 1 stands at 29, behind the fixed column 2 at 28. Releasing it in place would
    // leave a loose column after a fixed one, so the two change places.
    QCOMPARE(visual(1), 28);
    QCOMPARE(visual(2), 29);
    QCOMPARE(t.column(1)->fixedPosition(), Kavrin::NoPosition);
}

void tst_GridTableView::scrollToColumnBothWays_data()
{
    QTest::addColumn<int>("viewType");
    QTest::newRow("horizontal") << int(Grid::TableView);
    QTest::newRow("vertical") << int(Grid::TableViewVertical);
}

// Header positions are in layout coordinates, which scrolling does not change. Subtracting the
// slider position gives the place on screen, which is then compared with the edges of the columns'
// area.
void tst_GridTableView::scrollToColumnBothWays()
{
    QFETCH(int, viewType);
    WideTable t{Grid::GridViewType(viewType)};
    const bool horizontal = viewType == Grid::TableView;
    QScrollBar *bar = t.columnsBar();
    QVERIFY(bar->maximum() > 0);
    const QRect area = t.view->layout()->columnsViewRect();
    const int areaStart = horizontal ? area.left() : area.top();
    // One past the last pixel, start plus extent, unlike QRect::right() and bottom(). The end of a
    // header below is computed the same way, so the two can be compared directly.
    const int areaEnd = areaStart + (horizontal ? area.width() : area.height());
    auto start = [&](int index) { return horizontal ? t.header(index)->left() : t.header(index)->top(); };
    auto end = [&](int index) {
        return start(index) + (horizontal ? t.header(index)->width() : t.header(index)->height());
    };
    QVERIFY(t.view->isColumnOnScreen(t.column(0)));
    QVERIFY(!t.view->isColumnOnScreen(t.column(20)));
    QVERIFY(!t.view->isColumnOnScreen(nullptr));

    // Focusing a column further on brings its far edge to the view's end.
    t.view->showColumnOnScreen(0, 20);
    // The view scrolls just as far as needed: the slider ends at end(20) - areaEnd, which pushes
    // column 0 out at the other side.
    QCOMPARE(end(20) - bar->sliderPosition(), areaEnd);
    QVERIFY(t.view->isColumnOnScreen(t.column(20)));
    QVERIFY(!t.view->isColumnOnScreen(t.column(0)));

    // Focusing one before brings its near edge to the start of the area.
    QVERIFY(!t.view->isColumnOnScreen(t.column(1)));
    t.view->showColumnOnScreen(20, 1);
    // Were the slider back at 0, column 1 would be visible without being aligned. The position
    // must be start(1) - areaStart, with column 0 still scrolled out.
    QVERIFY(bar->sliderPosition() > 0);
    QCOMPARE(start(1) - bar->sliderPosition(), areaStart);
    QVERIFY(t.view->isColumnOnScreen(t.column(1)));

    // A column on screen does not scroll.
    const int position = bar->sliderPosition();
    t.view->showColumnOnScreen(1, 2);
    QCOMPARE(bar->sliderPosition(), position);

    t.view->scrollToColumn(25, true);
    // The column's near edge goes to the start of the area, unless the bar ends first: near the
    // last columns the position is cut to the maximum.
    QCOMPARE(bar->sliderPosition(), qMin(bar->maximum(), start(25) - areaStart));
}

void tst_GridTableView::fixedHeaderStaysWhileOthersScroll()
{
    WideTable t;
    t.column(4)->setFixedPosition(Kavrin::AtBeginning);
    // Fixing the column changed the order of the headers and what scrolls, so layout and scroll
    // range are renewed before any position is read.
    t.layOut();
    const Kavrin::GraphicPrimitive *fixed = t.header(4);
    const Kavrin::GraphicPrimitive *moving = t.header(6);
    // The position on the site includes the scrolling, unlike left() and top() of a header, so it
    // shows which header really moves.
    auto onSite = [](const Kavrin::GraphicPrimitive *primitive) { return primitive->mapToSite(QPoint(0, 0)); };
    const QPoint fixedBefore = onSite(fixed);
    const QPoint movingBefore = onSite(moving);
    QVERIFY(moving->isMasked());
    QVERIFY(!fixed->isMasked());
    t.grid.horizontalScrollBar()->setValue(100);
    QCOMPARE(t.view->layout()->scrollX(), 100);
    QCOMPARE(onSite(fixed), fixedBefore);
    // Scrolling on by 100 moves the free header 100 pixels to the left and leaves its vertical
    // position alone.
    QCOMPARE(onSite(moving), movingBefore - QPoint(100, 0));
    // The fixed header is not scrolled off: it is on screen whatever the scroll.
    QVERIFY(t.view->isColumnOnScreen(t.column(4)));
    // The separator of the fixed columns covers the whole view, on top of
    // all but the field chooser, which floats above everything.
    const Kavrin::GraphicPrimitive *separator = t.view->layout()->fixedSeparatorGP();
    QVERIFY(separator);
    QCOMPARE(separator->rect().size(), t.view->layout()->boundedRect().size());
    const QList<Kavrin::GraphicPrimitive *> &children = t.view->layout()->childrenGP();
    // The order of the children matters here: the field chooser has to be the last and the
    // separator the one right before it. The cast gives both sides of QCOMPARE the same pointer
    // type.
    QCOMPARE(children.last(), static_cast<Kavrin::GraphicPrimitive *>(t.view->layout()->fieldChooserGP()));
    QCOMPARE(children.at(children.size() - 2), separator);
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridTableView)
#include "tst_gridtableview.moc"
