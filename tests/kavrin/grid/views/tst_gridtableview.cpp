#include "TestGridView.h"

#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridTableViewVertical.h"
#include "kavrin/grid/views/TreeGrid.h"

#include <QAction>
#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

using Kavrin::Grid;
using Kavrin::GridTableView;
using Kavrin::GridTableViewOptions;

namespace {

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
};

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
    auto set = [&](Grid::GridViewType type) {
        if (throughProperty)
            QVERIFY(grid.setProperty("viewType", QVariant::fromValue(type)));
        else
            grid.setViewType(type);
    };
    QCOMPARE(grid.viewType(), Grid::UndefinedView);
    QVERIFY(!grid.rootView());

    set(Grid::TableView);
    QPointer<Kavrin::GridViewBase> first = grid.rootView();
    QVERIFY(qobject_cast<GridTableView *>(first.data()));
    QVERIFY(!qobject_cast<Kavrin::GridTableViewVertical *>(first.data()));
    QCOMPARE(grid.property("viewType").value<Grid::GridViewType>(), Grid::TableView);

    set(Grid::TableView);
    QCOMPARE(grid.rootView(), first.data());

    set(Grid::TableViewVertical);
    QVERIFY(first.isNull());
    QPointer<Kavrin::GridViewBase> vertical = grid.rootView();
    QVERIFY(qobject_cast<Kavrin::GridTableViewVertical *>(vertical.data()));

    set(Grid::UndefinedView);
    QVERIFY(vertical.isNull());
    QVERIFY(!grid.rootView());
    QCOMPARE(grid.viewType(), Grid::UndefinedView);
}

void tst_GridTableView::viewTypesWithoutViews_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("type");
    // Types whose views arrive later, and a value outside the enumeration.
    QTest::newRow("grid banded") << "grid" << int(Grid::BandedTableView);
    QTest::newRow("grid out of range") << "grid" << 9;
    QTest::newRow("card") << "card" << int(Kavrin::CardGrid::CardView);
    QTest::newRow("tree") << "tree" << int(Kavrin::TreeGrid::TreeView);
}

void tst_GridTableView::viewTypesWithoutViews()
{
    QFETCH(QString, widget);
    QFETCH(int, type);
    QScopedPointer<Kavrin::GridBase> grid;
    if (widget == QLatin1String("grid")) {
        auto *table = new Grid;
        table->setViewType(Grid::TableView);
        grid.reset(table);
    } else if (widget == QLatin1String("card")) {
        grid.reset(new Kavrin::CardGrid);
    } else {
        grid.reset(new Kavrin::TreeGrid);
    }
    QPointer<Kavrin::GridViewBase> before = grid->rootView();
    // The stored type changes and any old view goes, even without a new one.
    QVERIFY(grid->setProperty("viewType", type));
    QCOMPARE(grid->viewType(), type);
    QVERIFY(before.isNull());
    QVERIFY(!grid->rootView());
}

void tst_GridTableView::optionDefaults()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableViewOptions *options = GridTableViewOptions::get(grid.rootView());
    QVERIFY(options);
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
    const QPen pen = options->fixedSeparatorPen();
    QCOMPARE(pen.color(), QColor(Qt::black));
    QCOMPARE(pen.widthF(), 2.0);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(options->fixedSeparatorWidth(), 2);
}

void tst_GridTableView::styleSheetWinsOverOptions()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableViewOptions *options = GridTableViewOptions::get(grid.rootView());
    options->setColumnAutoWidth(false);
    grid.setProperty("columnAutoWidth", true);
    QCOMPARE(options->columnAutoWidth(), true);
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
    QCOMPARE(options->fixedSeparatorWidth(), 3);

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
    QVERIFY(requests([&] { options->setRowFrozenButtonVisible(false); }));
    QVERIFY(requests([&] { options->setFrozenPlaceQuickSelection(false); }));
    QVERIFY(requests([&] { options->setColumnsHeader(true); }));
    QVERIFY(!requests([&] { options->setRowsQuickSelection(false); }));
    QVERIFY(requests([&] { options->setRowsQuickSelection(true); }));
    QVERIFY(!requests([&] { options->setColumnsQuickCustomization(true); }));
    QVERIFY(!requests([&] { options->setColumnHorSizingEnabled(false); }));
    QVERIFY(requests([&] { options->setRowSizingEnabled(true); }));
}

void tst_GridTableView::optionsOfOtherViewsAreNull()
{
    GridViewsTest::TestGrid grid;
    grid.setTestView();
    QVERIFY(grid.rootView());
    QVERIFY(!GridTableViewOptions::get(grid.rootView()));
    QVERIFY(!GridTableViewOptions::get(nullptr));
}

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
    view = static_cast<GridTableView *>(grid.rootView());
    QCOMPARE(view->layout()->orientation(), Qt::Horizontal);
    view->setModel(makeModel(3, 2, &grid));
    column = qobject_cast<Kavrin::GridTableColumn *>(view->getColumn(0));
    QCOMPARE(column->fixedLeftAction()->text(), QStringLiteral("Fixed At Left"));
    QCOMPARE(column->fixedRightAction()->text(), QStringLiteral("Fixed At Right"));
}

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
    column->fixedRightAction()->trigger();
    QCOMPARE(column->fixedPosition(), Kavrin::NoPosition);
    QVERIFY(!column->fixedRightAction()->isChecked());
}

QTEST_MAIN(tst_GridTableView)
#include "tst_gridtableview.moc"
