/*
 * Runs a grid controller over a small in-memory table and checks which grid rows come out as rows
 * are grouped, pinned, added or held as persistent rows. The fixture ties a model, a fake view and
 * the controller together, and many checks compare the visible rows as a list of texts, with group
 * rows in brackets. Three numberings meet here: model rows, sorted records, and grid rows, which
 * add the group rows and leave out the records of collapsed groups. Row numbers shift as groups
 * open and close, so the steps within a test build on one another.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/GridRow.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// A controller with a fake view over a vector model that the item-model
// tester watches. Rows hold {name, group, subgroup, number}.
struct Grid
{
    // Declared ahead of the members that use it: destruction runs backwards, so the controller
    // goes first, then the tester, then the model.
    VectorTableModel model{4};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    explicit Grid(const QList<VectorTableModel::Row> &rows)
    {
        // Filled before setModel, so the controller meets these rows when it gets the model and
        // not through an insert.
        model.rows = rows;
        // The unique_ptr takes over the returned controller, and the same call sets view, which
        // addColumn below needs.
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
        // Columns are added in model order, so view column n shows model column n and binding(n)
        // fits both numberings.
        for (int c = 0; c < 4; ++c)
            view->addColumn(c);
    }
    GridModelDataBinding *binding(int column) const { return view->columns.at(column); }
    // Successive calls nest: groupBy(1) followed by groupBy(2) makes column 2 the inner level.
    void groupBy(int column) { controller->setGroupOrder(binding(column), -1, SortAscending); }
    // The name in column 0 of a grid row, or "[value]" for a group row.
    QString text(int row) const
    {
        const GridRow gridRow = controller->getGridRow(row);
        if (!gridRow.isValid())
            return QStringLiteral("-");
        // A group row has a valid model index too, that of its first record. The type must be
        // checked before the index is read, or "[A]" would come out as "r0".
        if (gridRow.type() == GridRow::GroupRow)
            return QLatin1Char('[') + gridRow.groupValue().toString() + QLatin1Char(']');
        return gridRow.modelIndex(0).data().toString();
    }
    QStringList texts() const
    {
        QStringList list;
        for (int r = 0; r < controller->getGridRowCount(); ++r)
            list << text(r);
        return list;
    }
};

// A sub left out becomes a null string and n becomes 0, which is enough for tests that group by
// column 1 alone.
VectorTableModel::Row row(const QString &name, const QString &group, const QString &sub = QString(), int n = 0)
{
    return {name, group, sub, n};
}

} // namespace

// QtTest runs the private slots as tests. Each one sets up its own model and controller, so no
// state passes from one test to the next.
class TestGridRows : public QObject
{
    Q_OBJECT

private slots:
    void invalidRows()
    {
        // With a single data row, 0 is the one valid grid row, and -1 and 1 lie just outside
        // either end.
        Grid grid({row("r0", "A")});
        for (const GridRow &gridRow : {GridRow(), GridRow::empty(), grid.controller->getGridRow(-1),
                                       grid.controller->getGridRow(1)}) {
            QVERIFY(!gridRow.isValid());
            QVERIFY(!gridRow.modelIndex(0).isValid());
            QCOMPARE(gridRow.depth(), -1);
            QCOMPARE(gridRow.groupColumn(), -1);
            // An invalid row counts as expanded, although its other yes-or-no queries here answer
            // false.
            QVERIFY(gridRow.isGroupExpanded());
            QVERIFY(!gridRow.last());
            QVERIFY(!gridRow.isPinned());
            QCOMPARE(gridRow.pinnedPosition(), NoPosition);
        }
        // Without grouping a data row is valid but has no group above it, so setGroupExpanded has
        // nothing to act on and returns false.
        GridRow ungrouped = grid.controller->getGridRow(0);
        QCOMPARE(ungrouped.type(), GridRow::DataRow);
        QVERIFY(!ungrouped.groupRow().isValid());
        QVERIFY(!ungrouped.parentGroupRow().isValid());
        QVERIFY(!ungrouped.setGroupExpanded(false));

        // A cell keeps the column it was given even when its row is invalid: 3 stays 3 beside row
        // -1.
        const GridCell cell(GridRow(), 3);
        QCOMPARE(cell.rowIndex(), -1);
        QCOMPARE(cell.columnIndex(), 3);
        // A view column without a binding has no model index.
        QVERIFY(!GridCell(grid.controller.get(), 0, 7).modelIndex().isValid());
        // The fixture adds columns 0 to 3, so 7 above lies past the end, while 2 leads to model
        // column 2.
        QCOMPARE(GridCell(grid.controller.get(), 0, 2).modelIndex(), grid.model.index(0, 2));
    }

    void oneLevel()
    {
        // Sorted by column 1 the records run r0 r2 r1, so A spans records 0 to 1 and B is record 2
        // alone.
        Grid grid({row("r0", "A"), row("r1", "B"), row("r2", "A")});
        grid.groupBy(1);
        GridModelController *c = grid.controller.get();
        QVERIFY(c->hasGrouping());
        QCOMPARE(c->groupingDepth(), 1);
        QCOMPARE(c->getGroupOrder(grid.binding(1)), SortAscending);
        QCOMPARE(c->modelGroupCount(), 2);
        const GridModelGroup &a = c->groups().at(0);
        const GridModelGroup &b = c->groups().at(1);
        QCOMPARE(a.value.toString(), QStringLiteral("A"));
        // Group bounds are positions in the sorted records, not model rows or grid rows, and both
        // ends are included.
        QCOMPARE(a.firstRecord, 0);
        QCOMPARE(a.lastRecord, 1);
        QCOMPARE(b.firstRecord, 2);
        QCOMPARE(b.lastRecord, 2);
        // At the top level the flag is set on A although B follows it, so it does not mark the
        // final top-level group. Among inner groups it does tell siblings apart, as twoLevels
        // shows.
        QVERIFY(a.last && b.last);
        QCOMPARE(a.parent, -1);
        QCOMPARE(b.level, 0);
        // Groups start collapsed, so three records give two grid rows.
        QCOMPARE(grid.texts(), QStringList({"[A]", "[B]"}));

        QVERIFY(c->getGridRow(0).setGroupExpanded(true));
        QCOMPARE(grid.texts(), QStringList({"[A]", "r0", "r2", "[B]"}));
        // Opening a group calls the view twice, first to ask and then to report. The refusal check
        // below expects the question without the report.
        QCOMPARE(grid.view->log.filter("group"), QStringList({"groupExpanding", "groupExpanded"}));
        // A group row and the first record row below it show one record.
        QCOMPARE(c->getGridRow(0).modelIndex(0), c->getGridRow(1).modelIndex(0));
        // Grid row 2 is r2, the second and last record of A, hence last() is true here and false
        // for r0 in row 1.
        const GridRow second = c->getGridRow(2);
        QCOMPARE(second.groupColumn(), 1);
        QCOMPARE(second.depth(), 0);
        QVERIFY(second.last());
        QVERIFY(!c->getGridRow(1).last());
        QCOMPARE(second.groupRow().rowIndex(), 0);
        QVERIFY(!second.parentGroupRow().isValid());

        // A refusing view leaves every group as it was.
        grid.view->log.clear();
        grid.view->allowExpand = false;
        c->expandAllGroup();
        // The view was asked and said no, so no groupExpanded follows: A stays open and B stays
        // closed.
        QCOMPARE(grid.view->log.filter("group"), QStringList({"groupExpanding"}));
        QCOMPARE(grid.texts(), QStringList({"[A]", "r0", "r2", "[B]"}));
        grid.view->allowCollapse = false;
        c->collapseAllGroup();
        QCOMPARE(c->getGridRowCount(), 4);

        grid.view->allowExpand = grid.view->allowCollapse = true;
        // Emptying the log makes the count below cover this one collapse, which must report
        // exactly one change.
        grid.view->log.clear();
        c->collapseAllGroup();
        QCOMPARE(grid.texts(), QStringList({"[A]", "[B]"}));
        QCOMPARE(grid.view->log.filter("changed").size(), 1);
        // A hidden row maps to its group's row.
        const GridRow hidden = c->getGridRowByModelIndex(grid.model.index(2, 3));
        // Model row 2 is r2, hidden in the collapsed A, whose group row is grid row 0. The column
        // of the index, here 3, plays no part.
        QCOMPARE(hidden.rowIndex(), 0);
        QCOMPARE(hidden.type(), GridRow::GroupRow);

        c->clearGrouping();
        QVERIFY(!c->hasGrouping());
        // Without groups the rows return to model order, no longer in the order r0 r2 r1 that
        // grouping gave them.
        QCOMPARE(grid.texts(), QStringList({"r0", "r1", "r2"}));
    }

    void twoLevels()
    {
        Grid grid({row("r0", "A", "x"), row("r1", "B", "x"), row("r2", "A", "y"), row("r3", "A", "x")});
        grid.groupBy(1);
        grid.groupBy(2);
        GridModelController *c = grid.controller.get();
        // A (A/x, A/y), B (B/x); the records run r0 r3 r2 r1.
        QCOMPARE(c->modelGroupCount(), 5);
        // Held by reference because checks below compare the addresses of its elements with what
        // modelGroup returns.
        const QList<GridModelGroup> &g = c->groups();
        const QList<int> levels{g[0].level, g[1].level, g[2].level, g[3].level, g[4].level};
        // The list runs depth first, a parent ahead of its children: A, A/x, A/y, B, B/x.
        QCOMPARE(levels, QList<int>({0, 1, 1, 0, 1}));
        const QList<int> parents{g[0].parent, g[1].parent, g[2].parent, g[3].parent, g[4].parent};
        // A parent is a position in this same list: B/x has 3, where B stands, and top-level
        // groups have -1.
        QCOMPARE(parents, QList<int>({-1, 0, 0, -1, 3}));
        const QList<bool> lasts{g[0].last, g[1].last, g[2].last, g[3].last, g[4].last};
        // A/x is the one group with a sibling after it under the same parent, so it alone is not
        // last.
        QCOMPARE(lasts, QList<bool>({true, false, true, true, true}));
        // A/x holds r0 and r3 as records 0 and 1, so A/y starts at record 2 with r2.
        QCOMPARE(g[1].lastRecord, 1);
        QCOMPARE(g[2].firstRecord, 2);

        // Collapsed outer groups hide their inner groups, which share the row.
        QCOMPARE(grid.texts(), QStringList({"[A]", "[B]"}));
        QCOMPARE(g[1].rowIndex, 0);
        QCOMPARE(g[4].rowIndex, 1);
        // When several groups share a grid row, the row belongs to the outermost one, not to the
        // hidden inner group.
        QCOMPARE(c->getGridRow(0).modelGroup(), &g[0]);
        QCOMPARE(c->getGridRow(1).modelGroup(), &g[3]);

        QVERIFY(c->getGridRow(0).setGroupExpanded(true));
        // Opening A shows its subgroups, which are still closed themselves, so no record appears
        // yet.
        QCOMPARE(grid.texts(), QStringList({"[A]", "[x]", "[y]", "[B]"}));
        QVERIFY(c->getGridRow(1).setGroupExpanded(true));
        QCOMPARE(grid.texts(), QStringList({"[A]", "[x]", "r0", "r3", "[y]", "[B]"}));
        // r3 closes A/x. That makes it last in its own group, although A goes on with A/y.
        const GridRow r3 = c->getGridRow(3);
        QCOMPARE(r3.depth(), 1);
        QCOMPARE(r3.groupColumn(), 2);
        QVERIFY(r3.last());
        QCOMPARE(r3.groupRow().rowIndex(), 1);
        QCOMPARE(r3.parentGroupRow().rowIndex(), 0);
        QVERIFY(c->getGridRow(1).parentGroupRow().rowIndex() == 0);

        // Record rows and group rows of one record stay apart as persistent rows.
        GridPersistentRow outer(c->getGridRow(0));
        GridPersistentRow inner(c->getGridRow(1));
        GridPersistentRow data(c->getGridRow(2));
        // All three rows stand on the record r0, so the model index cannot tell them apart. The
        // group's model column does: 1 for [A], 2 for [x] and -1 for the record row.
        QCOMPARE(outer.groupModelColumn(), 1);
        QCOMPARE(inner.groupModelColumn(), 2);
        QCOMPARE(data.groupModelColumn(), -1);
        QVERIFY(data.equal(c->getGridRow(2)));
        QVERIFY(!inner.equal(c->getGridRow(2)));
        // The persistent rows must find their places again after a refresh, with the group rows
        // still told apart from the record row.
        c->refresh();
        QCOMPARE(outer.rowIndex(), 0);
        QCOMPARE(inner.rowIndex(), 1);
        QCOMPARE(data.rowIndex(), 2);
        // Hidden in a collapsed group, the record row resolves to no row;
        // the group row of that group still resolves.
        QVERIFY(c->getGridRow(1).setGroupExpanded(false));
        QCOMPARE(data.rowIndex(), -1);
        QCOMPARE(inner.rowIndex(), 1);

        // Ungrouping the inner column invalidates the rows of its groups.
        c->setGroupOrder(grid.binding(2), -1, SortNone);
        QVERIFY(!inner.isValid());
        // SortNone took column 2 out of the grouping. The outer row is bound to column 1, which is
        // still grouped, so it still finds [A].
        QCOMPARE(outer.rowIndex(), 0);
    }

    // A regrouping keeps open the groups that were open, wherever they move,
    // and opens the group of the focused row.
    void regroupKeepsExpansion()
    {
        Grid grid({row("r0", "A"), row("r1", "B"), row("r2", "C"), row("r3", "B")});
        grid.groupBy(1);
        GridModelController *c = grid.controller.get();
        QVERIFY(c->getGridRow(1).setGroupExpanded(true));
        QCOMPARE(grid.texts(), QStringList({"[A]", "[B]", "r1", "r3", "[C]"}));
        // For a column that is already grouped this changes the direction and adds no level. The
        // groups turn round, but r1 and r3 keep their order inside B.
        c->setGroupOrder(grid.binding(1), -1, SortDescending);
        QCOMPARE(grid.texts(), QStringList({"[C]", "[B]", "r1", "r3", "[A]"}));

        QVERIFY(c->getGridRow(0).setGroupExpanded(true));
        // With C open, grid row 1 is r2, so the focus goes to a record of C.
        QVERIFY(c->setFocusCell(c->getGridRow(1), 0));
        QVERIFY(c->getGridRow(0).setGroupExpanded(false));
        // Closing C moved [B] back up to row 1, so this line closes B and not a record's group
        // further down.
        QVERIFY(c->getGridRow(1).setGroupExpanded(false));
        QCOMPARE(grid.texts(), QStringList({"[C]", "[B]", "[A]"}));
        c->refresh();
        // C opens because the focused record r2 lies in it, while B stays closed. The focus is
        // then back on r2, in row 1.
        QCOMPARE(grid.texts(), QStringList({"[C]", "r2", "[B]", "[A]"}));
        QCOMPARE(c->focusedRowIndex(), 1);
        // Groups change with the data: a value edited into another group.
        grid.model.setValue(0, 1, QStringLiteral("C"));
        // r0 moves from A to C. A has no record left and disappears, and in C r0 stands before r2
        // as in the model.
        QCOMPARE(grid.texts(), QStringList({"[C]", "r0", "r2", "[B]"}));
    }

    // Null, NaN and mixed values group the way the sort keeps them together.
    void unusualGroupValues()
    {
        // NaN never equals itself, so comparing group values with a plain == would split r0 and r3
        // into separate groups.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        Grid grid({{"r0", nan}, {"r1", 1.0}, {"r2", QVariant()}, {"r3", nan}, {"r4", QVariant()}});
        grid.groupBy(1);
        GridModelController *c = grid.controller.get();
        // The three groups are NaN with r0 and r3, 1.0 with r1, and null with r2 and r4.
        QCOMPARE(c->modelGroupCount(), 3);
        c->expandAllGroup();
        // Three group rows and five records make eight.
        QCOMPARE(c->getGridRowCount(), 8);
        // Bounds are inclusive, hence the + 1 in the sum. The spans must add up to the five
        // records: 2 + 2 + 1.
        int records = 0;
        for (const GridModelGroup &group : c->groups())
            records += group.lastRecord - group.firstRecord + 1;
        QCOMPARE(records, 5);
    }

    // In a tree grid the children of a top-level row share its groups,
    // whatever values they hold themselves.
    void treeRowsShareTheirParentsGroup()
    {
        QStandardItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The top-level rows are p0 in B, p1 in A and p2 in B. Their children hold Z, so a [Z] row
        // would show that a child's own value had been used.
        const QStringList groups{"B", "A", "B"};
        for (int i = 0; i < 3; ++i) {
            QList<QStandardItem *> parent{new QStandardItem(QStringLiteral("p%1").arg(i)),
                                          new QStandardItem(groups.at(i))};
            for (int j = 0; j < 2; ++j)
                parent.first()->appendRow({new QStandardItem(QStringLiteral("p%1c%2").arg(i).arg(j)),
                                           new QStandardItem(QStringLiteral("Z"))});
            model.appendRow(parent);
        }
        FakeGridView *view = nullptr;
        std::unique_ptr<GridModelController> c(FakeGridView::create(&view, true));
        c->setModel(&model);
        view->addColumn(0);
        c->setGroupOrder(view->addColumn(1), -1, SortAscending);
        // Only p2 is opened as a tree node, so the children of p0 and p1 must stay out of the list
        // even with their groups open.
        QVERIFY(c->expand(model.index(2, 0)));
        c->expandAllGroup();
        QStringList texts;
        for (int r = 0; r < c->getGridRowCount(); ++r) {
            const GridRow row = c->getGridRow(r);
            texts << (row.type() == GridRow::GroupRow ? QLatin1Char('[') + row.groupValue().toString() + QLatin1Char(']')
                                                      : row.modelIndex(0).data().toString());
        }
        QCOMPARE(texts, QStringList({"[A]", "p1", "[B]", "p0", "p2", "p2c0", "p2c1"}));
        // The sorted records are p1, p0, p2, p2c0 and p2c1. B therefore spans records 1 to 4, and
        // p2c1, in grid row 6, closes it.
        QCOMPARE(c->groups().at(1).lastRecord, 4);
        QVERIFY(c->getGridRow(6).last());
    }

    void pinnedRows()
    {
        QList<VectorTableModel::Row> rows;
        for (int i = 0; i < 10; ++i)
            rows << row(QStringLiteral("r%1").arg(i), i < 5 ? "A" : "B", QString(), i);
        Grid grid(rows);
        GridModelController *c = grid.controller.get();
        // Column 3 holds the row's own number, so descending order puts r9 first and r0 last.
        c->setSortOrder(grid.binding(3), -1, SortDescending);
        QCOMPARE(grid.text(0), QStringLiteral("r9"));

        c->setIndexPinnedPosition(grid.model.index(5, 0), AtBeginning);
        c->setIndexPinnedPosition(grid.model.index(2, 0), AtBeginning);
        QCOMPARE(c->getPinnedGridRowAtBeginningCount(), 2);
        // Among themselves they follow the sort order.
        QCOMPARE(grid.texts().mid(0, 3), QStringList({"r5", "r2", "r9"}));
        QCOMPARE(c->getGridRow(0).pinnedPosition(), AtBeginning);
        QVERIFY(!c->getGridRow(2).isPinned());

        // The rows now run r5 r2 r9 r8 r7 r6 r4 r3 r1 r0, so grid row 9 is r0.
        c->getGridRow(9).setPinnedPosition(AtEnd); // r0
        QCOMPARE(c->getPinnedGridRowAtEndCount(), 1);
        // Grouping changes the order at the top: r2 belongs to A and r5 to B, so r2 now comes
        // first.
        grid.groupBy(1);
        c->expandAllGroup();
        // Pinned rows follow the group rules too, and belong to no group.
        QCOMPARE(grid.texts(),
                 QStringList({"r2", "r5", "[A]", "r4", "r3", "r1", "[B]", "r9", "r8", "r7", "r6", "r0"}));
        QCOMPARE(c->getGridRow(0).modelGroup(), nullptr);
        QCOMPARE(c->getGridRow(11).modelGroup(), nullptr);
        QCOMPARE(c->getGridRow(11).modelIndex(0), grid.model.index(0, 0));
        QVERIFY(!c->getGridRow(2).isPinned());
        // A group row cannot be pinned.
        c->getGridRow(2).setPinned(true);
        // Grid row 2 is [A]. The call is ignored, and the count stays at r2 and r5.
        QCOMPARE(c->getPinnedGridRowAtBeginningCount(), 2);

        // Unpinning puts the row back into its sorted place.
        c->getGridRow(0).setPinned(false);
        // Grid row 0 was r2. Unpinned, it returns to A between r3 and r1, where its number 2
        // sorts.
        QCOMPARE(grid.texts().mid(0, 6), QStringList({"r5", "[A]", "r4", "r3", "r2", "r1"}));
        c->setDefaultPinnedPosition(NoPosition);
        // NoPosition is not taken as a default, so the earlier value stays.
        QCOMPARE(c->defaultPinnedPosition(), AtBeginning);

        // Pins follow their rows through inserts and go with removed rows.
        grid.model.insertValues(0, {row("n0", "A", QString(), -1), row("n1", "A", QString(), -2)});
        // Two rows came in at the top, so the pinned r5 moved from model row 5 to 7, and r0 from 0
        // to 2.
        QCOMPARE(c->indexPinnedPosition(grid.model.index(7, 0)), AtBeginning);
        QCOMPARE(c->indexPinnedPosition(grid.model.index(2, 0)), AtEnd);
        QCOMPARE(grid.text(0), QStringLiteral("r5"));
        QVERIFY(grid.model.removeRows(7, 1));
        // Model row 7 was r5, the last row pinned at the beginning. The pin of r0 at the end is
        // untouched.
        QCOMPARE(c->getPinnedGridRowAtBeginningCount(), 0);
        QCOMPARE(c->getPinnedGridRowAtEndCount(), 1);
        grid.model.resetWith(grid.model.headers);
        QCOMPARE(c->getPinnedGridRowAtEndCount(), 0);
        QCOMPARE(c->indexPinnedPosition(grid.model.index(2, 0)), NoPosition);
    }

    // With 3 records pinned at the end and two open groups, grid row r past
    // the groups shows record r + records - rows.
    void rowsPinnedAtEndOfGroups()
    {
        QList<VectorTableModel::Row> rows;
        for (int i = 0; i < 10; ++i)
            rows << row(QStringLiteral("r%1").arg(i), i < 4 ? "A" : "B", QString(), i);
        Grid grid(rows);
        GridModelController *c = grid.controller.get();
        for (int r = 7; r < 10; ++r)
            c->setIndexPinnedPosition(grid.model.index(r, 0), AtEnd);
        grid.groupBy(1);
        c->expandAllGroup();
        // Two group rows and ten records, three of them pinned below the groups.
        QCOMPARE(c->getGridRowCount(), 12);
        QCOMPARE(c->getRecordCount(), 10);
        // By the rule above, grid row 9 shows record 9 + 10 - 12 = 7. Row 11 shows record 9 in the
        // same way.
        QCOMPARE(grid.text(9), QStringLiteral("r7"));
        QCOMPARE(grid.text(11), QStringLiteral("r9"));
        // The opposite way round, record 8 lies in grid row 8 + 12 - 10 = 10.
        QCOMPARE(c->getGridRowByModelIndex(grid.model.index(8, 2)).rowIndex(), 10);
    }

    void newRow()
    {
        Grid grid({row("r0", "A")});
        GridModelController *c = grid.controller.get();
        grid.binding(1)->setDefaultValue(QStringLiteral("new"), Qt::EditRole);
        // Column 2 has a default and is also marked as an auto value. The added row must leave it
        // unset, so the auto value wins over the default.
        grid.binding(2)->setDefaultValue(QStringLiteral("auto"), Qt::EditRole);
        grid.binding(2)->setAutoValue(true);
        QVERIFY(!c->isNewRowMode());
        QVERIFY(c->addNewRow());
        QVERIFY(c->isNewRowMode());
        // The new row goes after the existing one, at model row 1, and takes the default of column
        // 1.
        QCOMPARE(c->newRowModelIndex(), grid.model.index(1, 0));
        QCOMPARE(grid.model.rows.at(1).at(1).toString(), QStringLiteral("new"));
        QVERIFY(!grid.model.rows.at(1).at(2).isValid());
        QVERIFY(c->isDataModified());

        // An open adding ends, keeping its row, when the next one starts.
        QVERIFY(c->addNewRow());
        QCOMPARE(grid.model.rows.size(), 3);
        QCOMPARE(c->newRowModelIndex(), grid.model.index(2, 0));
        // The added row follows inserts above it.
        grid.model.insertValues(0, {row("top", "A")});
        QCOMPARE(c->newRowModelIndex(), grid.model.index(3, 0));
        // Passing true discards the open adding: the insert above made four rows, and three
        // remain.
        c->endAddRow(true);
        QVERIFY(!c->isNewRowMode());
        QCOMPARE(grid.model.rows.size(), 3);
        // With no adding open the call must do nothing, or it would remove a row that was meant to
        // stay.
        c->endAddRow(true);
        QCOMPARE(grid.model.rows.size(), 3);

        // A model that refuses the insert leaves nothing behind.
        QVERIFY(!c->addNewRow(grid.model.index(0, 0)));
        QVERIFY(!c->isNewRowMode());
    }

    void persistentRowValues()
    {
        Grid grid({row("r0", "A")});
        // Built from a model index instead of a grid row, so no group is involved.
        GridPersistentRow original(grid.controller.get(), grid.model.index(0, 0));
        QVERIFY(!original.hasValues());
        original.setValue(1, 42);
        original.setValue(2, QStringLiteral("x"));
        QCOMPARE(original.getValue(1).toInt(), 42);
        QVERIFY(!original.getValue(9).isValid());
        const GridPersistentRow copy(original);
        // A copy takes over the model index but not the values set on the original.
        QVERIFY(!copy.hasValues());
        QCOMPARE(copy.modelIndex(), original.modelIndex());
        // Setting an invalid QVariant removes the value of that column. Once the last one is gone,
        // the row has no values again.
        original.setValue(1, QVariant());
        QVERIFY(!original.hasValue(1));
        original.setValue(2, QVariant());
        QVERIFY(!original.hasValues());
        original.clear();
        QVERIFY(!original.isValid());
        QCOMPARE(original.rowIndex(), -1);
        // A cleared row equals an invalid grid row, so equality also holds when both sides point
        // nowhere.
        QVERIFY(original.equal(GridRow()));
    }
};

// Runs under a QCoreApplication, without a GUI. The moc include must follow the class, because
// Q_OBJECT is used inside a .cpp file.
QTEST_GUILESS_MAIN(TestGridRows)
#include "tst_gridrows.moc"
