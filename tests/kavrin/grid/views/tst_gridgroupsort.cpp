/*
 * Checks how sorting and grouping of a view's columns change through header clicks, through the
 * columns' own setters and through calls on the view, and that the controller's group rules
 * follow. Tests build a fresh ColumnsFixture, bring it to a start state, act on it and compare the
 * result with the expected orders, group positions or options. Where a start state is set up
 * first, the signal spies are attached after it, so its signals are not counted. Handlers
 * connected to the view's signals stand in for an application that refuses a click or a grouping
 * change by marking the arguments handled.
 */
#include "GridColumnsFixture.h"

#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QtTest>

using namespace Kavrin;
using namespace GridViewsTest;

namespace {

using Orders = QList<int>;

// The sort order of every column, in the view's order.
Orders sortOrders(const ColumnsFixture &fixture)
{
    // Position in the list is the view's column index, so a whole start or end state can be
    // written as one literal such as {1, 0, 0} and compared in one step.
    Orders orders;
    for (int index = 0; index < fixture.view->getColumnCount(); ++index)
        orders.append(fixture.column(index)->sortOrder());
    return orders;
}

// The grouped columns' model columns, outermost first, as the view keeps
// them; each must be the controller's group rule at the same position.
QList<int> groupedColumns(const ColumnsFixture &fixture)
{
    // Disagreement between view and controller is put into the result as a negative marker that no
    // model column can equal. If columns 0 and 1 are grouped but the second rule has another
    // binding, the list becomes {0, 1, -100}, and the caller's comparison fails showing where.
    QList<int> grouped;
    GridSortColumnRules *rules = fixture.view->modelController()->sortRules();
    for (int index = 0; index < fixture.view->groupColumnCount(); ++index) {
        auto *column = qobject_cast<GridColumn *>(fixture.view->groupColumnByIndex(index));
        grouped.append(column->modelColumn());
        // The rule pointer is tested first, so a missing rule ends in the marker and not in a null
        // access.
        if (!rules->groupRule(index) || rules->groupRule(index)->binding != column->dataBinding())
            grouped.append(-100);
    }
    // The loop runs over the view's grouped columns, so it cannot notice surplus rules in the
    // controller; comparing the counts does.
    if (rules->groupRuleCount() != fixture.view->groupColumnCount())
        grouped.append(-200);
    return grouped;
}

void sendClick(GridColumn *column, Qt::KeyboardModifiers modifiers)
{
    // The release is handed straight to the column, so no header has to be laid out or hit. As
    // usual for a release, the left button is the cause of the event and no button is still held.
    // The event lives on the stack and is valid only during the call.
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      modifiers);
    column->click(&event);
}

} // namespace

class tst_GridGroupSort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerClick_data();
    void headerClick();
    void headerClickOnGroupedColumn_data();
    void headerClickOnGroupedColumn();
    void setColumnSortOrder();
    void disablingSortClearsIt();
    void groupIndex_data();
    void groupIndex();
    void groupingVeto();
    void groupOrderFollowsSort_data();
    void groupOrderFollowsSort();
    void clearGrouping_data();
    void clearGrouping();
    void groupFooters_data();
    void groupFooters();
};

void tst_GridGroupSort::headerClick_data()
{
    // In the order lists 0 stands for unsorted, 1 for ascending and 2 for descending. The clicked
    // column is the first entry.
    QTest::addColumn<Orders>("before");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("optionSort");
    QTest::addColumn<bool>("columnSort");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<Orders>("after");
    // Counts sortingChanged signals. Plain clicks that sort the column expect two and plain clicks
    // that only clear the others expect one, which fits one signal for the clearing and one for
    // the new order.
    QTest::addColumn<int>("sortingChanges");
    const int plain = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::addRow("plain on an unsorted column") << Orders{0, 0, 0} << plain << true << true << false
                                                << Orders{1, 0, 0} << 2;
    QTest::addRow("plain turns ascending to descending") << Orders{1, 0, 0} << plain << true << true << false
                                                        << Orders{2, 0, 0} << 2;
    QTest::addRow("plain turns descending to ascending") << Orders{2, 0, 0} << plain << true << true << false
                                                        << Orders{1, 0, 0} << 2;
    // A plain click leaves the clicked column as the sole sorted one: {0, 1, 2} becomes {1, 0, 0}.
    QTest::addRow("plain clears the other sorts") << Orders{0, 1, 2} << plain << true << true << false
                                                 << Orders{1, 0, 0} << 2;
    // With shift the second column keeps its order, so nothing is cleared and one signal is
    // expected.
    QTest::addRow("shift adds to the sort") << Orders{0, 1, 0} << shift << true << true << false
                                           << Orders{1, 1, 0} << 1;
    QTest::addRow("shift turns its own order") << Orders{1, 2, 0} << shift << true << true << false
                                              << Orders{2, 2, 0} << 1;
    QTest::addRow("ctrl clears its own order") << Orders{1, 1, 0} << ctrl << true << true << false
                                              << Orders{0, 1, 0} << 1;
    // Ctrl wins over shift: the descending order is removed, not turned to ascending.
    QTest::addRow("ctrl with shift clears its own order") << Orders{2, 1, 0} << (ctrl | shift) << true << true
                                                         << false << Orders{0, 1, 0} << 1;
    // Clearing by ctrl is not held back by the sort option; that option stops a click from giving
    // an order, not from taking one away.
    QTest::addRow("ctrl clears with sorting off in the options") << Orders{1, 0, 0} << ctrl << false << true << false
                                                                << Orders{0, 0, 0} << 1;
    // The others are cleared even though the clicked column takes no order itself, so {0, 1, 0}
    // ends as {0, 0, 0}.
    QTest::addRow("plain on a column that cannot sort clears the others")
        << Orders{0, 1, 0} << plain << true << false << false << Orders{0, 0, 0} << 1;
    QTest::addRow("plain with sorting off in the options clears the others")
        << Orders{0, 2, 0} << plain << false << true << false << Orders{0, 0, 0} << 1;
    // Shift neither clears the others nor sorts a column that cannot sort, so no sorting signal is
    // expected.
    QTest::addRow("shift on a column that cannot sort keeps the others")
        << Orders{0, 1, 0} << shift << true << false << false << Orders{0, 1, 0} << 0;
    QTest::addRow("a handled click changes nothing") << Orders{0, 1, 0} << plain << true << true << true
                                                    << Orders{0, 1, 0} << 0;
}

void tst_GridGroupSort::headerClick()
{
    QFETCH(Orders, before);
    QFETCH(int, modifiers);
    QFETCH(bool, optionSort);
    QFETCH(bool, columnSort);
    QFETCH(bool, handled);
    QFETCH(Orders, after);
    QFETCH(int, sortingChanges);
    ColumnsFixture fixture;
    // Switching sorting off clears the orders at once; the orders set
    // afterwards stand for those an application sets itself.
    fixture.view->options()->setSortEnabled(optionSort);
    GridColumn *clicked = fixture.column(0);
    // Gives the column an order first to show that switching its sorting off removes it. This has
    // to come before the start orders are applied; in the rows that use it the clicked column
    // starts at 0, so it stays unsorted.
    if (!columnSort) {
        clicked->setSortOrder(SortAscending);
        clicked->setSortEnabled(false);
        QCOMPARE(clicked->sortOrder(), SortNone);
    }
    for (int index = 0; index < before.size(); ++index)
        fixture.column(index)->setSortOrder(SortOrder(before.at(index)));
    // Confirms the start state before the click, including orders set on columns while the sort
    // option is off.
    QCOMPARE(sortOrders(fixture), before);
    QSignalSpy clicks(fixture.view, &GridViewBase::columnClicked);
    QSignalSpy sorting(fixture.view, &GridViewBase::sortingChanged);
    // The lambda runs directly inside the emission, so the handled flag is already set when the
    // click goes on after the signal.
    if (handled) {
        connect(fixture.view, &GridViewBase::columnClicked, fixture.view,
                [](ColumnClickEventArgs *args) { args->setHandled(true); });
    }

    sendClick(clicked, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(sortOrders(fixture), after);
    // The click is announced once in every row, even where sorting is off or the handler takes the
    // click over.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(sorting.count(), sortingChanges);
}

void tst_GridGroupSort::headerClickOnGroupedColumn_data()
{
    QTest::addColumn<bool>("optionGroupSort");
    QTest::addColumn<bool>("columnGroupSort");
    QTest::addColumn<bool>("optionSort");
    QTest::addColumn<int>("after");
    // For a grouped column the group-sort settings decide: the order turns although plain sorting
    // is off in the options.
    QTest::addRow("group sorting on") << true << true << false << int(SortDescending);
    // The opposite case: plain sorting is on, yet the click leaves the group's order as it was.
    QTest::addRow("group sorting off in the options") << false << true << true << int(SortAscending);
}

void tst_GridGroupSort::headerClickOnGroupedColumn()
{
    QFETCH(bool, optionGroupSort);
    QFETCH(bool, columnGroupSort);
    QFETCH(bool, optionSort);
    QFETCH(int, after);
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(1);
    // Grouping an unsorted column gives it an ascending order, which is the start both data rows
    // rely on.
    column->setGroupIndex(0);
    QCOMPARE(column->sortOrder(), SortAscending);
    fixture.view->options()->setGroupSortEnabled(optionGroupSort);
    fixture.view->options()->setSortEnabled(optionSort);
    column->setGroupSortEnabled(columnGroupSort);

    sendClick(column, Qt::NoModifier);

    QCOMPARE(int(column->sortOrder()), after);
    // The column and the controller each report an order for the group, and a click must leave
    // them equal.
    QCOMPARE(int(fixture.view->modelController()->getGroupOrder(column->dataBinding())), after);
    QCOMPARE(column->groupIndex(), 0);
}

void tst_GridGroupSort::setColumnSortOrder()
{
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(1);
    QSignalSpy sorting(fixture.view, &GridViewBase::sortingChanged);

    // Asking for the order the column already has is not a change, so no signal is expected.
    fixture.view->setColumnSortOrder(column, SortNone, false, false);
    QCOMPARE(sorting.count(), 0);
    fixture.view->setColumnSortOrder(column, SortDescending, false, false);
    QCOMPARE(sorting.count(), 1);
    QCOMPARE(fixture.view->getColumnSortOrder(column), SortDescending);
    // The same order set through the column's own setter is also no change, and the count stays at
    // 1.
    column->setSortOrder(SortDescending);
    QCOMPARE(sorting.count(), 1);
    // Clearing counts as one change, which brings the total to 2.
    fixture.view->clearSorting();
    QCOMPARE(sorting.count(), 2);
    QCOMPARE(column->sortOrder(), SortNone);
}

void tst_GridGroupSort::disablingSortClearsIt()
{
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(2);
    column->setSortOrder(SortAscending);
    column->setGroupSortEnabled(false);
    QCOMPARE(column->sortOrder(), SortNone);

    column->setGroupIndex(0);
    QCOMPARE(column->groupIndex(), 0);
    // A column that loses its permission to group is ungrouped at once: its index falls to -1 and
    // the view has no grouped column left.
    column->setGroupingEnabled(false);
    QCOMPARE(column->groupIndex(), -1);
    QCOMPARE(fixture.view->groupColumnCount(), 0);
}

void tst_GridGroupSort::groupIndex_data()
{
    QTest::addColumn<QList<int>>("grouped");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QList<int>>("after");
    // Expected number of both startGrouping and groupingChanged signals, as no handler refuses the
    // change here.
    QTest::addColumn<int>("emitted");
    // An index past the end is pulled back to the end: two columns are grouped, so 10 becomes 2.
    QTest::addRow("grouping at 10 with two grouped goes to 2") << QList<int>{0, 1} << 2 << 10 << QList<int>{0, 1, 2}
                                                              << 1;
    // The limit is lower when the column is already grouped. Taking column 0 out of {0, 1, 2}
    // leaves {1, 2}, so 5 becomes 2 and the result is {1, 2, 0}.
    QTest::addRow("the first of three moved to 5 goes to 2") << QList<int>{0, 1, 2} << 0 << 5 << QList<int>{1, 2, 0}
                                                             << 1;
    QTest::addRow("the last of three moved to the front") << QList<int>{0, 1, 2} << 2 << 0 << QList<int>{2, 0, 1}
                                                         << 1;
    QTest::addRow("grouping in front") << QList<int>{0, 1} << 2 << 0 << QList<int>{2, 0, 1} << 1;
    // The groups behind the removed one move up, so column 2 goes from position 2 to 1.
    QTest::addRow("ungrouping") << QList<int>{0, 1, 2} << 1 << -1 << QList<int>{0, 2} << 1;
    // This row and the two after it ask for no real change, so even startGrouping must stay
    // silent.
    QTest::addRow("ungrouping a column that is not grouped") << QList<int>{0} << 1 << -1 << QList<int>{0} << 0;
    QTest::addRow("the place it has") << QList<int>{0, 1} << 1 << 1 << QList<int>{0, 1} << 0;
    QTest::addRow("an index below -1") << QList<int>{0} << 1 << -2 << QList<int>{0} << 0;
}

void tst_GridGroupSort::groupIndex()
{
    QFETCH(QList<int>, grouped);
    QFETCH(int, column);
    QFETCH(int, requested);
    QFETCH(QList<int>, after);
    QFETCH(int, emitted);
    ColumnsFixture fixture;
    // Using the current count as the index appends each column, so the groups end up in the order
    // of the list.
    for (int each : grouped)
        fixture.column(each)->setGroupIndex(fixture.view->groupColumnCount());
    QCOMPARE(groupedColumns(fixture), grouped);
    QSignalSpy starting(fixture.view, &GridViewBase::startGrouping);
    QSignalSpy changed(fixture.view, &GridViewBase::groupingChanged);
    // Starts at a value that no data row requests, so a handler that never ran cannot pass for one
    // that saw the right index.
    int askedIndex = -100;
    connect(fixture.view, &GridViewBase::startGrouping, fixture.view,
            [&askedIndex](ColumnGroupArgs *args) { askedIndex = args->groupIndex(); });

    fixture.column(column)->setGroupIndex(requested);

    QCOMPARE(groupedColumns(fixture), after);
    QCOMPARE(starting.count(), emitted);
    QCOMPARE(changed.count(), emitted);
    // The handler sees the index as it was asked for, before it is limited: 10 in the first data
    // row, although the column ends at 2.
    if (emitted)
        QCOMPARE(askedIndex, requested);
    // Moving one column shifts others too, so the index held by every column that is still grouped
    // is compared with its place.
    for (int position = 0; position < after.size(); ++position)
        QCOMPARE(fixture.column(after.at(position))->groupIndex(), position);
}

void tst_GridGroupSort::groupingVeto()
{
    ColumnsFixture fixture;
    // Grouped before the refusing handler is connected, since that handler would also stop this
    // call.
    fixture.column(0)->setGroupIndex(0);
    QSignalSpy changed(fixture.view, &GridViewBase::groupingChanged);
    connect(fixture.view, &GridViewBase::startGrouping, fixture.view,
            [](ColumnGroupArgs *args) { args->setHandled(true); });

    // The refusal covers both directions: column 1 may not join the groups and column 0 may not
    // leave them.
    fixture.column(1)->setGroupIndex(0);
    fixture.column(0)->setGroupIndex(-1);

    QCOMPARE(groupedColumns(fixture), QList<int>{0});
    QCOMPARE(changed.count(), 0);
}

void tst_GridGroupSort::groupOrderFollowsSort_data()
{
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<int>("groupOrder");
    // A group needs an order to be built by, so an unsorted column is grouped ascending.
    QTest::addRow("unsorted groups ascending") << int(SortNone) << int(SortAscending);
    QTest::addRow("ascending") << int(SortAscending) << int(SortAscending);
    QTest::addRow("descending") << int(SortDescending) << int(SortDescending);
}

void tst_GridGroupSort::groupOrderFollowsSort()
{
    QFETCH(int, sortOrder);
    QFETCH(int, groupOrder);
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(1);
    column->setSortOrder(SortOrder(sortOrder));
    GridModelController *controller = fixture.view->modelController();

    column->setGroupIndex(0);
    QCOMPARE(int(controller->getGroupOrder(column->dataBinding())), groupOrder);
    // Ungrouping takes the rule out of the controller, after which the binding has no group order
    // left.
    column->setGroupIndex(-1);
    QCOMPARE(controller->getGroupOrder(column->dataBinding()), SortNone);
    QCOMPARE(controller->sortRules()->groupRuleCount(), 0);
}

void tst_GridGroupSort::clearGrouping_data()
{
    QTest::addColumn<QList<int>>("vetoed");
    QTest::addColumn<QList<int>>("left");
    QTest::addRow("no veto") << QList<int>{} << QList<int>{};
    // The test groups the columns in the order 2, 0, 1, so the first group is model column 2 and
    // the middle one is column 0.
    QTest::addRow("the first vetoed") << QList<int>{2} << QList<int>{2};
    QTest::addRow("the middle vetoed") << QList<int>{0} << QList<int>{0};
    QTest::addRow("every one vetoed") << QList<int>{2, 0, 1} << QList<int>{2, 0, 1};
}

void tst_GridGroupSort::clearGrouping()
{
    QFETCH(QList<int>, vetoed);
    QFETCH(QList<int>, left);
    ColumnsFixture fixture;
    for (int each : {2, 0, 1})
        fixture.column(each)->setGroupIndex(fixture.view->groupColumnCount());
    QSignalSpy starting(fixture.view, &GridViewBase::startGrouping);
    QSignalSpy changed(fixture.view, &GridViewBase::groupingChanged);
    // The list is captured by reference, which holds because clearGrouping() runs while this
    // function is still active. Columns are recognised by their model column, the same number the
    // data rows use.
    connect(fixture.view, &GridViewBase::startGrouping, fixture.view, [&vetoed](ColumnGroupArgs *args) {
        if (vetoed.contains(qobject_cast<GridColumn *>(args->column())->modelColumn()))
            args->setHandled(true);
    });

    fixture.view->clearGrouping();

    QCOMPARE(groupedColumns(fixture), left);
    // One refusal does not end the clearing: each of the three columns is asked about, and
    // groupingChanged comes only for those that went. With column 0 refused that is three
    // questions and two changes.
    QCOMPARE(starting.count(), 3);
    QCOMPARE(changed.count(), 3 - int(vetoed.size()));
}

void tst_GridGroupSort::groupFooters_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("toggled");
    QTest::addRow("none to the footers") << int(GridViewOptions::SummaryDefault)
                                         << int(GridViewOptions::SummaryInGroupFooter);
    QTest::addRow("the footers to none") << int(GridViewOptions::SummaryInGroupFooter)
                                         << int(GridViewOptions::SummaryDefault);
    // The toggle is not a swap of two values. Summaries in the group row also go to the default
    // place, so a second toggle would lead to the footers and not back to the row.
    QTest::addRow("in the group row to none") << int(GridViewOptions::SummaryInGroupRow)
                                              << int(GridViewOptions::SummaryDefault);
}

void tst_GridGroupSort::groupFooters()
{
    QFETCH(int, place);
    QFETCH(int, toggled);
    ColumnsFixture fixture;
    GridViewOptions *options = fixture.view->options();
    options->setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(place));

    fixture.view->showHideGroupFooters();
    QCOMPARE(int(options->groupSummaryPlace()), toggled);

    // The present value is read first, so the check holds whichever way the option starts; the
    // group box below is tested alike.
    const bool footer = options->isFooterSummaryVisible();
    fixture.view->showHideFooter();
    QCOMPARE(options->isFooterSummaryVisible(), !footer);
    const bool box = options->isGroupsHeader();
    fixture.view->groupByBox();
    QCOMPARE(options->isGroupsHeader(), !box);
}

QTEST_MAIN(tst_GridGroupSort)
#include "tst_gridgroupsort.moc"
#include "moc_TestGridView.cpp"
