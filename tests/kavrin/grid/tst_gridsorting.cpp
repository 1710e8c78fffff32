/*
 * Checks that a grid's records stay in sorted and grouped order, from the comparison of two values
 * up to long runs of random model changes. The comparison functions and the rule lists are tested
 * without a grid; the other tests put a controller with a fake view on a model and read back which
 * model row each record holds. The random tests keep two grids on one model: one only follows the
 * changes, the other is also refreshed after each step, and both must then agree. Rule changes
 * therefore have to be made on both grids alike.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/GridSortColumnRules.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Kavrin;

namespace {

// Reduces a comparison result to its direction, since its size is not part of what the tests
// expect. The parameter is 64 bits wide because 2^32 cut to 32 bits would read as 0.
int sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Puts a controller and its fake view on a model that the caller owns and must keep alive longer.
// Two of these can share one model.
struct Grid
{
    // Must stay above the controller. Members are initialised in the order of declaration, so
    // below it the nullptr would overwrite the pointer that create() has just stored.
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;
    explicit Grid(QAbstractItemModel *model) : controller(FakeGridView::create(&view)) { controller->setModel(model); }
    // The body runs before the members are destroyed, so the view carries the flag by the time the
    // controller goes.
    ~Grid() { view->destroying = true; }

    // Gives the model row behind each record, in record order: {2, 0, 1} means that the first
    // record shows model row 2.
    QList<int> rows() const
    {
        QList<int> result;
        for (int i = 0; i < controller->getRecordCount(); ++i)
            result << controller->records()->getModelIndex(i, 0).row();
        return result;
    }
    // Values of one column in record order.
    QVariantList column(const VectorTableModel &model, int c) const
    {
        // Only the order comes from the controller; the values are read from the model's own rows.
        // The model passed must therefore be the one this grid was built on.
        QVariantList values;
        for (int row : rows())
            values << model.rows.at(row).value(c);
        return values;
    }
};

} // namespace

class TestGridSorting : public QObject
{
    Q_OBJECT

private slots:
    void compareVariants_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("localeAware");
        // Only the sign counts: compareVariants() passes the result through sign() first.
        QTest::addColumn<int>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN gives 1 on either side, so this comparison alone cannot keep records sorted.
        // kvr_compareSortValues(), tested further down, gives NaN a fixed place.
        QTest::newRow("NaN right") << QVariant(1.0) << QVariant(nan) << false << false << 1;
        QTest::newRow("NaN left") << QVariant(nan) << QVariant(1.0) << false << false << 1;
        QTest::newRow("zero signs") << QVariant(0.0) << QVariant(-0.0) << false << false << 0;
        QTest::newRow("doubles") << QVariant(-2.5) << QVariant(1.0) << false << false << -1;
        // The difference is 2^32, whose low 32 bits are all zero. Narrowed to int it would make
        // the two values equal.
        QTest::newRow("2^32 apart") << QVariant(qlonglong(1) << 32) << QVariant(qlonglong(0)) << false << false << 1;
        QTest::newRow("2^32 apart, reversed") << QVariant(qlonglong(5)) << QVariant((qlonglong(1) << 32) + 5) << false << false << -1;
        // Read as a signed 32-bit int, 4000000000 would be -294967296 and fall below 1.
        QTest::newRow("uint above INT_MAX") << QVariant(4000000000u) << QVariant(1u) << false << false << 1;
        // 2^63 is one more than a signed 64-bit integer can hold, so the comparison has to stay
        // unsigned.
        QTest::newRow("qulonglong 2^63") << QVariant(qulonglong(1) << 63) << QVariant(qulonglong(1)) << false << false << 1;
        QTest::newRow("invalid both") << QVariant() << QVariant() << false << false << 0;
        QTest::newRow("invalid first") << QVariant() << QVariant(0) << false << false << -1;
        // An invalid value on the right acts like zero: 5 gives 1, and 0 gives 0 in the next row.
        // On the left it does not, as invalid against 0 gives -1 above.
        QTest::newRow("valid against invalid") << QVariant(5) << QVariant() << false << false << 1;
        QTest::newRow("zero against invalid") << QVariant(0) << QVariant() << false << false << 0;
        QTest::newRow("bools") << QVariant(false) << QVariant(true) << false << false << -1;
        QTest::newRow("case ignored") << QVariant("abc") << QVariant("ABC") << false << false << 0;
        // By code point "a" is 97 and "A" is 65, so the lower-case text is the greater one.
        QTest::newRow("case kept") << QVariant("abc") << QVariant("ABC") << true << false << 1;
        // Locale-aware comparison never ignores case, whatever the flag says.
        QTest::newRow("locale ignores flag") << QVariant("abc") << QVariant("ABC") << false << true
                                             << sign(QString::localeAwareCompare(u"abc", u"ABC"));
        QTest::newRow("strings") << QVariant("apple") << QVariant("banana") << false << false << -1;
        QTest::newRow("dates") << QVariant(QDate(2020, 1, 2)) << QVariant(QDate(2020, 1, 1)) << false << false << 1;
        QTest::newRow("invalid time as midnight") << QVariant(QTime()) << QVariant(QTime(0, 0)) << false << false << 0;
        QTest::newRow("times") << QVariant(QTime(1, 0)) << QVariant(QTime(0, 59)) << false << false << 1;
        // Both times are in UTC, so the result does not depend on the time zone of the machine.
        QTest::newRow("date times") << QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC))
                                    << QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 1), Qt::UTC)) << false << false << -1;
        QTest::newRow("chars") << QVariant(QChar('b')) << QVariant(QChar('a')) << false << false << 1;
        // Points can be equal or different but have no order. Equal ones give 0, and the different
        // pair below is expected to give -1.
        QTest::newRow("other equal") << QVariant(QPointF(1, 2)) << QVariant(QPointF(1, 2)) << false << false << 0;
        QTest::newRow("other unordered") << QVariant(QPointF(1, 2)) << QVariant(QPointF(2, 1)) << false << false << -1;
    }

    void compareVariants()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, localeAware);
        QFETCH(int, expected);
        QCOMPARE(sign(kvr_compareVariants(a, b, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, localeAware)),
                 expected);
    }

    void sortOrderIsConsistent()
    {
        // The order that keeps records sorted must hold both ways over any mix.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Mixes kinds that are easily ordered inconsistently: numbers beside the text "5", both
        // signs of NaN and of zero, and integers too large for int or qint64.
        const QVariantList values{QVariant(), 5, -3, 2.5, nan, -nan, QStringLiteral("abc"), QStringLiteral("ABC"),
                                  QStringLiteral("5"), true, false, qlonglong(1) << 40, 4000000000u,
                                  qulonglong(1) << 63, QDate(2020, 1, 1), QChar('x'), 0.0, -0.0, QPointF(1, 1)};
        for (const QVariant &a : values) {
            // NaN too has to equal itself here, although == on doubles says otherwise.
            QCOMPARE(kvr_compareSortValues(a, a, Qt::CaseInsensitive, false), 0);
            for (const QVariant &b : values) {
                // Compared exactly, not by sign: swapping the arguments must give the negated
                // number.
                const int ab = kvr_compareSortValues(a, b, Qt::CaseInsensitive, false);
                const int ba = kvr_compareSortValues(b, a, Qt::CaseInsensitive, false);
                QVERIFY2(ab == -ba, qPrintable(a.toString() + QStringLiteral(" / ") + b.toString()));
                for (const QVariant &c : values) {
                    // If a is below b and b below c, a must be below c. Without this the sorted
                    // order would depend on the order of the input. The 19 values give 6859
                    // triples.
                    if (ab < 0 && kvr_compareSortValues(b, c, Qt::CaseInsensitive, false) < 0)
                        QVERIFY(kvr_compareSortValues(a, c, Qt::CaseInsensitive, false) < 0);
                }
            }
        }
        // NaN sorts above even a huge number, and an invalid value below even a hugely negative
        // one.
        QCOMPARE(kvr_compareSortValues(nan, 1e300, Qt::CaseInsensitive, false), 1);
        QCOMPARE(kvr_compareSortValues(QVariant(), -1e300, Qt::CaseInsensitive, false), -1);
        QCOMPARE(kvr_compareSortValues(3, 2.5, Qt::CaseInsensitive, false), 1);
        // Taken as unsigned, -1 would become 4294967295 and wrongly come out above 4000000000.
        QCOMPARE(kvr_compareSortValues(4000000000u, -1, Qt::CaseInsensitive, false), 1);
    }

    void ruleLists()
    {
        // Made-up addresses that serve only as distinct keys. They point to no object, so nothing
        // called here may dereference them.
        auto *a = reinterpret_cast<GridModelDataBinding *>(quintptr(0x10));
        auto *b = reinterpret_cast<GridModelDataBinding *>(quintptr(0x20));
        auto *c = reinterpret_cast<GridModelDataBinding *>(quintptr(0x30));
        GridSortColumnRules rules;
        // For a column without a rule, -1 appends and 0 inserts in front. The list grows from a to
        // a, b and then to c, a, b.
        rules.setSortRule(a, -1, SortAscending, false, false);
        rules.setSortRule(b, -1, SortDescending, true, false);
        rules.setSortRule(c, 0, SortAscending, false, true);
        QCOMPARE(rules.count(), 3);
        QCOMPARE(rules.sortRule(0)->binding, c);
        QVERIFY(rules.sortRule(0)->localeAware);

        // Index -1 keeps the place; order 0 removes.
        rules.setSortRule(a, -1, SortDescending, false, false);
        QCOMPARE(rules.sortRule(1)->binding, a);
        QCOMPARE(rules.sortRule(1)->order, SortDescending);
        rules.setSortRule(b, -1, SortNone, false, false);
        QVERIFY(!rules.sortRuleByColumn(b));
        QCOMPARE(rules.count(), 2);
        // An index past the end or below zero gives a null rule instead of failing.
        QVERIFY(!rules.sortRule(2));
        QVERIFY(!rules.sortRule(-1));

        // Group rules count first; removing a grouped column's sort keeps it grouped, ascending.
        rules.setGroupRule(b, -1, SortDescending, false, false);
        // rule() counts through both lists as one: the group rule for b is 0, so the first sort
        // rule, c, is 1.
        QCOMPARE(rules.rule(0).binding, b);
        QCOMPARE(rules.rule(1).binding, c);
        rules.setSortRule(b, -1, SortNone, false, false);
        QCOMPARE(rules.groupRuleByColumn(b)->order, SortAscending);
        // A sort set on a grouped column also turns the order of its group rule.
        rules.setSortRule(b, -1, SortDescending, false, false);
        QCOMPARE(rules.groupRuleByColumn(b)->order, SortDescending);

        GridSortColumnRules moved(std::move(rules));
        // The source is read after the move on purpose: the move has to leave it empty, not just
        // in some valid state.
        QCOMPARE(rules.count(), 0);
        // One group rule for b and sort rules for c, a and b. Clearing the grouping of the copy
        // therefore leaves three.
        QCOMPARE(moved.count(), 4);
        GridSortColumnRules copy = moved;
        copy.clearGrouping();
        QCOMPARE(copy.count(), 3);
        copy.clearSorting();
        QCOMPARE(copy.count(), 0);
        // Clearing the copy must not reach the rules it was copied from.
        QCOMPARE(moved.count(), 4);
    }

    void controllerSortOrder()
    {
        VectorTableModel model(3);
        // Column 0 has many ties, column 1 differs partly by case only, and column 2 is a distinct
        // serial number.
        model.rows = {{2, "b", 1}, {1, "A", 2}, {2, "a", 3}, {1, "B", 4}, {2, "B", 5}};
        QAbstractItemModelTester tester(&model);
        Grid grid(&model);
        QCOMPARE(grid.rows(), (QList<int>{0, 1, 2, 3, 4})); // no rules: model order

        GridModelDataBinding *number = grid.view->addColumn(0);
        GridModelDataBinding *text = grid.view->addColumn(1);
        grid.controller->setSortOrder(number, -1, SortDescending);
        // Ties keep ascending model order even in a descending sort.
        QCOMPARE(grid.rows(), (QList<int>{0, 2, 4, 1, 3}));
        QCOMPARE(grid.controller->getSortOrder(number), SortDescending);
        // Two integer keys, the second breaking the first one's ties.
        GridModelDataBinding *serial = grid.view->addColumn(2);
        // Rows 0, 2 and 4 share the number 2 and have serials 1, 3 and 5, so descending gives 4,
        // 2, 0. Rows 1 and 3 have serials 2 and 4, which gives 3, 1.
        grid.controller->setSortOrder(serial, -1, SortDescending);
        QCOMPARE(grid.rows(), (QList<int>{4, 2, 0, 3, 1}));
        // With the second key gone, ties fall back to model order.
        grid.controller->setSortOrder(serial, -1, SortNone);
        QCOMPARE(grid.rows(), (QList<int>{0, 2, 4, 1, 3}));

        grid.controller->setSortOrder(text, -1, SortAscending);
        QCOMPARE(grid.rows(), (QList<int>{2, 0, 4, 1, 3})); // "a" before "b" == "B"
        grid.controller->setSortOrder(text, -1, SortAscending, true);
        QCOMPARE(grid.rows(), (QList<int>{4, 2, 0, 1, 3})); // "B" < "a" < "b" by code point
        // Index 0 moves the existing rule for text to the front, ahead of number.
        grid.controller->setSortOrder(text, 0, SortDescending);
        QCOMPARE(grid.controller->sortRules()->sortRule(0)->binding, text);

        grid.controller->clearSorting();
        QCOMPARE(grid.controller->getSortOrder(number), SortNone);
        QCOMPARE(grid.rows(), (QList<int>{0, 1, 2, 3, 4}));
    }

    void incrementalChanges()
    {
        VectorTableModel model(2);
        // As 5 and 6 share no factor, (r * 5) % 6 takes each value once. The keys come out as 0,
        // 50, 40, 30, 20, 10.
        for (int r = 0; r < 6; ++r)
            model.rows << VectorTableModel::Row{(r * 5) % 6 * 10, r};
        QAbstractItemModelTester tester(&model);
        Grid grid(&model);
        grid.controller->setSortOrder(grid.view->addColumn(0), -1, SortAscending);
        const QVariantList sorted{0, 10, 20, 30, 40, 50};
        QCOMPARE(grid.column(model, 0), sorted);

        // Inserted rows land at their sorted places.
        model.insertValues(2, {{35, 100}, {-5, 101}});
        QCOMPARE(grid.column(model, 0), (QVariantList{-5, 0, 10, 20, 30, 35, 40, 50}));
        QCOMPARE(grid.controller->getGridRowCount(), 8);

        // After the insertion the first three model rows hold 0, 50 and 35. They are scattered
        // over the sorted records, so the removal has to cut in three places.
        model.removeRows(0, 3);
        QCOMPARE(grid.controller->getRecordCount(), 5);
        QCOMPARE(grid.column(model, 0), (QVariantList{-5, 10, 20, 30, 40}));

        // A change in the sorted column moves the row.
        const int row = grid.rows().first();
        model.setValue(row, 0, 99);
        QCOMPARE(grid.rows().last(), row);
        // Masked, because other flags may be set along with this one. The change outside the
        // sorted column below must report SummaryChanged and nothing else.
        QCOMPARE(grid.view->changedFlags.last() & GridModelController::RowsChanged, GridModelController::RowsChanged);

        // A change elsewhere, with no filter, leaves the records alone.
        const QList<int> before = grid.rows();
        model.setValue(before.first(), 1, -1000);
        QCOMPARE(grid.rows(), before);
        QCOMPARE(grid.view->changedFlags.last(), GridModelController::ChangeFlags(GridModelController::SummaryChanged));

        // The model sorting itself: a layout change, rebuilt in the grid's own order.
        model.sortByColumnInPlace(1);
        QCOMPARE(grid.controller->getRecordCount(), model.rowCount());
        // The keys are distinct at this point, so each record must compare strictly below the
        // next.
        for (int i = 1; i < grid.controller->getRecordCount(); ++i)
            QVERIFY(grid.controller->records()->compare(i - 1, i) < 0);

        // A moved row keeps its sorted place.
        model.moveRow(0, 3);
        for (int i = 1; i < grid.controller->getRecordCount(); ++i)
            QVERIFY(grid.controller->records()->compare(i - 1, i) < 0);
        // A move must neither lose nor double a record.
        QCOMPARE(grid.controller->getRecordCount(), model.rowCount());
    }

    void randomizedAgainstRebuild()
    {
        // Every incremental step must leave the records exactly as a full
        // rebuild of the same rules would.
        QRandomGenerator random(20261212);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Makes a random value for a column. The ranges are small compared with the number of
        // rows, so ties are common and the tie-break by model order is tested as well.
        auto value = [&](int column) -> QVariant {
            // Drawn for each column, used or not. Leaving it out for some columns would shift all
            // later draws and change the run.
            const int pick = random.bounded(10);
            switch (column) {
            case 0: return random.bounded(20);
            // Quarter steps from 0 to 24.75, with NaN about one time in ten.
            case 1: return pick == 0 ? QVariant(nan) : QVariant(random.bounded(100) / 4.0);
            // "A3" and "a3" tie when case is ignored and differ when it counts, so both settings
            // have something to decide.
            case 2: return QStringLiteral("%1%2").arg(QChar(pick % 2 ? 'a' : 'A')).arg(random.bounded(5));
            case 4: return random.bounded(4);
            default:
                // A column of mixed kinds: invalid, numbers, NaN, text.
                switch (pick % 5) {
                case 0: return QVariant();
                case 1: return random.bounded(5);
                case 2: return QVariant(nan);
                case 3: return QStringLiteral("t%1").arg(random.bounded(3));
                default: return random.bounded(5) + 0.5;
                }
            }
        };
        // A braced list is evaluated from left to right, so the draws are made in column order.
        auto makeRow = [&] {
            return VectorTableModel::Row{value(0), value(1), value(2), value(3), value(4)};
        };

        VectorTableModel model(5);
        for (int r = 0; r < 60; ++r)
            model.rows << makeRow();
        QAbstractItemModelTester tester(&model);
        // Follows the model's signals alone. The grid below gets them too, but is refreshed before
        // it is read.
        Grid live(&model);
        Grid rebuilt(&model);
        QList<GridModelDataBinding *> liveColumns, rebuiltColumns;
        for (int c = 0; c < 5; ++c) {
            liveColumns << live.view->addColumn(c);
            rebuiltColumns << rebuilt.view->addColumn(c);
        }

        // Counts the steps that ran with grouping on, for the check at the end.
        int groupedSteps = 0;
        for (int step = 0; step < 3000; ++step) {
            // A branch whose row condition fails hands its draw on to a later one. With op 30 and
            // only 9 rows nothing is removed, and a value is changed instead.
            const int op = random.bounded(100);
            const int rows = model.rowCount();
            if (op < 25) {
                QList<VectorTableModel::Row> values;
                // The upper bound is exclusive, so one to three rows are added.
                for (int i = random.bounded(1, 4); i > 0; --i)
                    values << makeRow();
                // rows + 1 makes the position after the last row a possible choice.
                model.insertValues(random.bounded(rows + 1), values);
            } else if (op < 45 && rows > 10) {
                const int first = random.bounded(rows);
                // Stops at the end of the model: with 60 rows, first 58 and a draw of 3, two rows
                // are removed.
                model.removeRows(first, qMin(rows - first, random.bounded(1, 4)));
            } else if (op < 80 && rows > 0) {
                const int column = random.bounded(5);
                model.setValue(random.bounded(rows), column, value(column));
            } else if (op < 88 && rows > 1) {
                model.moveRow(random.bounded(rows), random.bounded(rows + 1));
            } else if (op < 92) {
                // Column 4 is left out, so it is sorted at times but not grouped.
                const int column = random.bounded(4);
                // One of the three orders. The zero among them is SortNone, which removes the
                // rule.
                const SortOrder order = SortOrder(random.bounded(3));
                live.controller->setGroupOrder(liveColumns.at(column), -1, order);
                rebuilt.controller->setGroupOrder(rebuiltColumns.at(column), -1, order);
            } else {
                // New rules, set on both grids alike.
                const int column = random.bounded(5);
                const SortOrder order = SortOrder(random.bounded(3));
                const bool caseSensitive = random.bounded(2);
                // Gives -1, 0 or 1: keep the place or append, go first, or go second.
                const int index = random.bounded(-1, 2);
                live.controller->setSortOrder(liveColumns.at(column), index, order, caseSensitive);
                rebuilt.controller->setSortOrder(rebuiltColumns.at(column), index, order, caseSensitive);
            }
            // Has to come before the reading below, since this grid's records count as the
            // reference only after a full rebuild.
            rebuilt.controller->refresh();
            const QList<int> expected = rebuilt.rows();
            const QList<int> actual = live.rows();
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("step %1 (op %2): records differ from a rebuild").arg(step).arg(op)));
            QCOMPARE(live.controller->getGridRowCount(), rebuilt.controller->getGridRowCount());
            QCOMPARE(live.controller->modelGroupCount(), rebuilt.controller->modelGroupCount());
            groupedSteps += live.controller->hasGrouping() ? 1 : 0;
        }
        // Removals need more than ten rows and take at most three, so the model cannot fall below
        // eight.
        QVERIFY(model.rowCount() > 0);
        // Without this, a run in which grouping was hardly ever on would pass and prove little.
        QVERIFY(groupedSteps > 100);
    }

    // Grouping, pins and persistent rows under the same random changes: the
    // groups and grid rows of the live grid must equal those of a grid
    // rebuilt from scratch, and a persistent row must stay on its row.
    void randomizedGroupingAgainstRebuild()
    {
        QRandomGenerator random(20261213);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Fills column 4 with a number that no two rows share. No step changes that column, so it
        // identifies a row wherever it moves.
        int nextId = 0;
        auto value = [&](int column) -> QVariant {
            const int pick = random.bounded(8);
            switch (column) {
            case 0: return random.bounded(6);
            // Only "a" and "A", which are equal when case is ignored. A group may then hold both
            // spellings.
            case 1: return QStringLiteral("%1").arg(QChar(pick % 2 ? 'a' : 'A'));
            // NaN and invalid values are frequent here, since they have to form groups like other
            // values.
            case 2: return pick == 0 ? QVariant(nan) : (pick == 1 ? QVariant() : QVariant(random.bounded(3) / 2.0));
            default: return random.bounded(3);
            }
        };
        auto makeRow = [&] {
            return VectorTableModel::Row{value(0), value(1), value(2), value(3), nextId++};
        };
        VectorTableModel model(5);
        for (int r = 0; r < 40; ++r)
            model.rows << makeRow();
        QAbstractItemModelTester tester(&model);
        Grid live(&model);
        Grid rebuilt(&model);
        QList<GridModelDataBinding *> liveColumns, rebuiltColumns;
        for (int c = 0; c < 5; ++c) {
            liveColumns << live.view->addColumn(c);
            rebuiltColumns << rebuilt.view->addColumn(c);
        }
        // Both grids start out grouped, so groups are tested from the first step on.
        live.controller->setGroupOrder(liveColumns.at(1), -1, SortAscending);
        rebuilt.controller->setGroupOrder(rebuiltColumns.at(1), -1, SortAscending);

        // Writes each group as one string, so two grids can be compared as lists. The type of the
        // value is included because an invalid value and an empty text both print as nothing.
        const auto describeGroups = [](GridModelController *c) {
            QStringList list;
            for (const GridModelGroup &g : c->groups())
                list << QStringLiteral("%1:%2-%3 p%4 %5 %6/%7").arg(g.level).arg(g.firstRecord).arg(g.lastRecord)
                            .arg(g.parent).arg(g.last).arg(g.value.typeId()).arg(g.value.toString());
            return list;
        };
        // Writes each grid row as the model row of its index, with a G before group rows: "G4" is
        // a header, "4" the record itself.
        const auto describeRows = [](GridModelController *c) {
            QStringList list;
            for (int r = 0; r < c->getGridRowCount(); ++r) {
                const GridRow row = c->getGridRow(r);
                list << QStringLiteral("%1%2").arg(row.type() == GridRow::GroupRow ? "G" : "")
                            .arg(row.modelIndex(0).row());
            }
            return list;
        };

        for (int step = 0; step < 1500; ++step) {
            // A persistent row on some visible record row, with its row's id.
            std::unique_ptr<GridPersistentRow> tracked;
            QVariant trackedId;
            // A draw may hit a group row, so it is repeated up to five times. If none hits a
            // record, the step runs without a tracked row.
            for (int tries = 0; tries < 5 && !tracked && live.controller->getGridRowCount() > 0; ++tries) {
                const GridRow row = live.controller->getGridRow(random.bounded(live.controller->getGridRowCount()));
                if (row.type() == GridRow::DataRow) {
                    // Created before the change below, so it has to live through that change. It
                    // is dropped at the end of the step.
                    tracked = std::make_unique<GridPersistentRow>(row);
                    trackedId = row.modelIndex(4).data();
                }
            }

            const int op = random.bounded(100);
            const int rows = model.rowCount();
            if (op < 20) {
                QList<VectorTableModel::Row> values;
                for (int i = random.bounded(1, 4); i > 0; --i)
                    values << makeRow();
                model.insertValues(random.bounded(rows + 1), values);
            } else if (op < 35 && rows > 10) {
                const int first = random.bounded(rows);
                model.removeRows(first, qMin(rows - first, random.bounded(1, 4)));
            } else if (op < 65 && rows > 0) {
                // Columns 0 to 3 only, which keeps the id in column 4 fixed.
                const int column = random.bounded(4);
                model.setValue(random.bounded(rows), column, value(column));
            } else if (op < 72 && rows > 1) {
                model.moveRow(random.bounded(rows), random.bounded(rows + 1));
            } else if (op < 82 && rows > 0) {
                const QModelIndex index = model.index(random.bounded(rows), 0);
                const ItemPosition position = ItemPosition(random.bounded(3));
                // Pins are set on the controllers and not in the model, so both grids need the
                // same call.
                live.controller->setIndexPinnedPosition(index, position);
                rebuilt.controller->setIndexPinnedPosition(index, position);
            } else if (op < 90) {
                // Columns 1 to 3. Column 0 is sorted at times but not grouped.
                const int column = random.bounded(1, 4);
                const SortOrder order = SortOrder(random.bounded(3));
                live.controller->setGroupOrder(liveColumns.at(column), -1, order);
                rebuilt.controller->setGroupOrder(rebuiltColumns.at(column), -1, order);
            } else {
                const int column = random.bounded(4);
                const SortOrder order = SortOrder(random.bounded(3));
                live.controller->setSortOrder(liveColumns.at(column), -1, order);
                rebuilt.controller->setSortOrder(rebuiltColumns.at(column), -1, order);
            }
            rebuilt.controller->refresh();
            // With every group open, the row lists compare headers and records, not which groups
            // happen to be expanded.
            live.controller->expandAllGroup();
            rebuilt.controller->expandAllGroup();
            const QString where = QStringLiteral("step %1 (op %2)").arg(step).arg(op);
            // Checked from the records upwards: a wrong record order would upset groups and rows
            // too, so the first message names the lowest level that differs.
            if (live.rows() != rebuilt.rows())
                QFAIL(qPrintable(where + QStringLiteral(": records differ")));
            if (describeGroups(live.controller.get()) != describeGroups(rebuilt.controller.get()))
                QFAIL(qPrintable(where + QStringLiteral(": groups differ")));
            if (describeRows(live.controller.get()) != describeRows(rebuilt.controller.get()))
                QFAIL(qPrintable(where + QStringLiteral(": grid rows differ")));
            // The innermost groups cover the unpinned records one after the
            // other, and every record carries its groups' values.
            GridModelController *c = live.controller.get();
            // Records pinned at the beginning belong to no group, so the first innermost group
            // starts right after them. With two pinned and groups 2-5 and 6-9, this value goes
            // from 2 to 6 to 10.
            int expectedFirst = c->getPinnedGridRowAtBeginningCount();
            for (const GridModelGroup &g : c->groups()) {
                // Levels count from 0, so the innermost one is the depth minus one. Outer groups
                // span the same records again and would break the chain.
                if (g.level + 1 == c->groupingDepth()) {
                    if (g.firstRecord != expectedFirst || g.lastRecord < g.firstRecord)
                        QFAIL(qPrintable(where + QStringLiteral(": groups do not tile the records")));
                    expectedFirst = g.lastRecord + 1;
                }
                // Runs for outer groups as well: a record must match the value of each group
                // around it.
                for (int r = g.firstRecord; r <= g.lastRecord; ++r) {
                    QVariant v;
                    g.binding->getValue(c->records()->getModelIndex(r, 0), Qt::DisplayRole, v);
                    if (kvr_compareSortValues(v, g.value, Qt::CaseInsensitive, false) != 0)
                        QFAIL(qPrintable(where + QStringLiteral(": a record outside its group's value")));
                }
            }
            // Without groups the loop leaves the starting value alone, so there is nothing to
            // compare. Otherwise the chain must end where the records pinned at the end begin: at
            // 37 for 40 records with three pinned.
            if (c->hasGrouping()
                && expectedFirst != c->getRecordCount() - c->getPinnedGridRowAtEndCount())
                QFAIL(qPrintable(where + QStringLiteral(": groups miss records")));
            // A persistent row whose record was removed is no longer valid and has nothing left to
            // check.
            if (tracked && tracked->isValid()) {
                // The id still belongs to the same record after a move or a sort, while the row
                // number may not.
                if (tracked->modelIndex().siblingAtColumn(4).data() != trackedId)
                    QFAIL(qPrintable(where + QStringLiteral(": persistent row left its row")));
                // Goes the other way round: the grid row it reports must lead back to the same
                // model index.
                if (live.controller->getGridRow(tracked->rowIndex()).modelIndex(0) != tracked->modelIndex())
                    QFAIL(qPrintable(where + QStringLiteral(": persistent row resolves elsewhere")));
            }
        }
        // The two ways of asking must agree: a grid that reports no grouping has depth zero.
        QVERIFY(live.controller->hasGrouping() || live.controller->groupingDepth() == 0);
    }
};

QTEST_MAIN(TestGridSorting)
#include "tst_gridsorting.moc"
