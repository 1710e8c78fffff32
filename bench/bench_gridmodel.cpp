// Grid model controller against QSortFilterProxyModel doing the same work on
// the same model in the same run ("vs-proxy:" lines), and summaries against
// a plain loop over data() ("vs-loop:"). Usage: bench_gridmodel [rows]
// [section ...] (--help lists the sections); exits with 1 when a result
// differs from the proxy's.

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/GridViewInterface.h"

#include "NullGridView.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Kavrin;

namespace {

// Columns int, double, string, date, each a plain vector.
class VectorModel : public QAbstractTableModel
{
public:
    // One row is the same index in all four vectors, so each insert or erase has to touch all of
    // them. ints alone supplies the row count.
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<QString> strings;
    std::vector<QDate> dates;

    explicit VectorModel(int rows)
    {
        // A fixed seed gives every model of the same size the same contents. removeWithSelection
        // relies on this when it builds one model for the grid and a second one for the proxy.
        QRandomGenerator random(42);
        ints.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r)
            append(random);
    }
    // Inserts one random row before index at, or at the end when at is negative. It sends no model
    // signals, which suits the constructor; with views attached, go through insertOne. The order
    // of the random draws (int, double, text length, letters, month) determines the data, so
    // reordering them changes every later row.
    void append(QRandomGenerator &random, int at = -1)
    {
        // Taken before the first insert, because ints.size() grows by one on the next line and the
        // other three vectors need the same position.
        const size_t i = at < 0 ? ints.size() : size_t(at);
        ints.insert(ints.begin() + long(i), int(random.bounded(1000000)));
        doubles.insert(doubles.begin() + long(i), random.generateDouble() * 1000.0);
        QString text;
        // The upper bound is exclusive, so a text has 8 to 16 letters, all lower case.
        for (int k = random.bounded(8, 17); k > 0; --k)
            text += QChar(char16_t(u'a' + random.bounded(26)));
        strings.insert(strings.begin() + long(i), text);
        // A low-cardinality column: 120 distinct months.
        dates.insert(dates.begin() + long(i), QDate(2010, 1, 1).addMonths(random.bounded(120)));
    }
    void insertOne(QRandomGenerator &random, int at)
    {
        // Qt requires the announcement before the data changes and endInsertRows after it; the
        // rowsInserted signal that insertIntoSorted times is sent from endInsertRows.
        beginInsertRows(QModelIndex(), at, at);
        append(random, at);
        endInsertRows();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(ints.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Only the display role carries data. index() yields an invalid index for a row or column
        // out of range, and that gives an empty QVariant here, so the unchecked vector access
        // below sees existing rows only.
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        const size_t r = size_t(index.row());
        switch (index.column()) {
        case 0: return ints[r];
        case 1: return doubles[r];
        case 2: return strings[r];
        default: return dates[r];
        }
    }
};

// Sorts by date, then int: the same two keys the grid sorts by.
class TwoKeyProxy : public QSortFilterProxyModel
{
protected:
    // Ignores the column passed to sort() and reads columns 3 and 0 of the source through data().
    // The int decides only when the dates are equal: 2012-03-01 with 9 comes before 2012-04-01
    // with 1, but after 2012-03-01 with 5.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QAbstractItemModel *m = sourceModel();
        const QDate a = m->index(left.row(), 3).data().toDate(), b = m->index(right.row(), 3).data().toDate();
        if (a != b)
            return a < b;
        return m->index(left.row(), 0).data().toInt() < m->index(right.row(), 0).data().toInt();
    }
};

// Set when our result and the proxy's differ; the run then fails.
bool g_mismatch = false;

// Runs the work once and returns elapsed wall time in milliseconds, from nanoseconds: 2,500,000 ns
// gives 2.5. There is no warm-up or repetition, so anything that should not count must happen
// before the call.
double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *operation, double ours, double proxy, const char *peer = "proxy")
{
    // The last figure is our time divided by the peer's, so below 1 means the grid was faster: 50
    // ms against 200 ms prints 0.250. A peer time of zero prints 0.000 instead of dividing by it.
    std::printf("vs-%s: %s %.1f %.1f %.3f\n", peer, operation, ours, proxy, proxy > 0 ? ours / proxy : 0.0);
    std::fflush(stdout);
}

size_t heapInUse()
{
    // glibc counts blocks carved from its heap in uordblks and blocks mapped directly from the
    // system in hblkhd. Large arrays usually land in the second, so both are needed for a total.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Ties a controller and one binding for each of the four columns to a model for the length of a
// scope. The model must outlive the Grid, because the destructor still works on a controller
// attached to it.
struct Grid
{
    std::unique_ptr<GridModelController> controller{new GridModelController(new NullGridView)};
    QList<GridModelDataBinding *> bindings;
    explicit Grid(VectorModel &model)
    {
        controller->setModel(&model);
        for (int c = 0; c < 4; ++c)
            bindings << controller->getDataBinding(c);
    }
    ~Grid()
    {
        // The controller member is destroyed only after this body, so it is still alive while the
        // bindings are deleted. Detaching the model first means it no longer has that model when
        // they go.
        controller->setModel(nullptr);
        qDeleteAll(bindings);
    }
};

void sortOneColumn(VectorModel &model)
{
    Grid grid(model);
    const double ours = timeMs([&] { grid.controller->setSortOrder(grid.bindings.at(0), -1, SortAscending); });
    QSortFilterProxyModel proxy;
    // With dynamic sorting off, the explicit sort() call below is what orders the rows, so the
    // timing covers that one sort.
    proxy.setDynamicSortFilter(false);
    proxy.setSourceModel(&model);
    const double theirs = timeMs([&] { proxy.sort(0, Qt::AscendingOrder); });
    report("sort-int", ours, theirs);
}

void sortTwoColumns(VectorModel &model)
{
    Grid grid(model);
    const double ours = timeMs([&] {
        // Both keys are set inside one update, date before int, the same priority TwoKeyProxy
        // uses.
        grid.controller->beginUpdate();
        grid.controller->setSortOrder(grid.bindings.at(3), -1, SortAscending);
        grid.controller->setSortOrder(grid.bindings.at(0), -1, SortAscending);
        grid.controller->endUpdate();
    });
    TwoKeyProxy proxy;
    proxy.setDynamicSortFilter(false);
    proxy.setSourceModel(&model);
    // The column number only triggers the sort; TwoKeyProxy::lessThan compares columns 3 and 0
    // whatever is passed.
    const double theirs = timeMs([&] { proxy.sort(0, Qt::AscendingOrder); });
    report("sort-date-int", ours, theirs);
}

void insertIntoSorted(VectorModel &model)
{
    // Timed from the first to the last handler of rowsInserted: the
    // controller's own work, without the model's vector inserts.
    QElapsedTimer timer;
    std::vector<double> times;
    // Qt calls directly connected handlers in the order they were connected. This one must come
    // before the Grid is built, so that the clock starts ahead of the controller's handler.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&timer] { timer.start(); });
    {
        Grid grid(model);
        // Connected after the Grid has attached to the model, so it runs behind the controller's
        // handler and reads the time spent in between. Moving it above the Grid would measure
        // almost nothing.
        QMetaObject::Connection stop = QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] {
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        });
        grid.controller->setSortOrder(grid.bindings.at(0), -1, SortAscending);
        QRandomGenerator random(7);
        // The 200 rows stay in the shared model, so sections that run later in main work on 200
        // more rows. The bound is rowCount() + 1 because a position equal to the row count, an
        // append, is valid too.
        for (int i = 0; i < 200; ++i)
            model.insertOne(random, int(random.bounded(model.rowCount() + 1)));
        QObject::disconnect(stop);
    }
    // Removes every remaining rowsInserted connection of the model, including the first lambda,
    // which refers to the local timer and must not be called after this function returns.
    QObject::disconnect(&model, &QAbstractItemModel::rowsInserted, nullptr, nullptr);
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    // With 200 sorted times the median is element 100, the upper of the two middle ones.
    std::printf("insert-one-sorted: median %.3f ms, mean %.3f ms a row in the grid\n", times[times.size() / 2],
                sum / double(times.size()));
    std::fflush(stdout);
}

void memoryPerRow(VectorModel &model)
{
    // The model is already filled, so the difference holds only what the Grid adds: controller,
    // view, bindings and the sorted state. The Grid must stay alive until the second reading.
    const size_t before = heapInUse();
    auto grid = std::make_unique<Grid>(model);
    grid->controller->setSortOrder(grid->bindings.at(0), -1, SortAscending);
    const size_t after = heapInUse();
    std::printf("memory: %.1f bytes a row over the model's own\n", double(after - before) / model.rowCount());
    std::fflush(stdout);
}


// Grouping by the low-cardinality date column: the grid sorts by the group
// rule and cuts the records into groups; the proxy sorts by the same column.
void groupLowCardinality(VectorModel &model)
{
    Grid grid(model);
    const double ours = timeMs([&] { grid.controller->setGroupOrder(grid.bindings.at(3), -1, SortAscending); });
    QSortFilterProxyModel proxy;
    proxy.setDynamicSortFilter(false);
    proxy.setSourceModel(&model);
    const double theirs = timeMs([&] { proxy.sort(3, Qt::AscendingOrder); });
    report("group-date", ours, theirs);
    // A second grid sorted by the same column, without groups, shows how much of the grouping time
    // is the sort itself. The dates span 120 months, so there are at most 120 groups.
    Grid sorted(model);
    const double sortOnly =
        timeMs([&] { sorted.controller->setSortOrder(sorted.bindings.at(3), -1, SortAscending); });
    std::printf("  %d groups; the same sort without groups %.1f ms\n", grid.controller->modelGroupCount(), sortOnly);
    std::fflush(stdout);
}

class RemovableModel : public VectorModel
{
public:
    using VectorModel::VectorModel;
    void removeBlock(int first, int count)
    {
        // Qt takes an inclusive last row: first 45000 and count 10000 announce 45000 to 54999. The
        // erase calls use an exclusive end, hence no minus one there.
        beginRemoveRows(QModelIndex(), first, first + count - 1);
        ints.erase(ints.begin() + first, ints.begin() + first + count);
        doubles.erase(doubles.begin() + first, doubles.begin() + first + count);
        strings.erase(strings.begin() + first, strings.begin() + first + count);
        dates.erase(dates.begin() + first, dates.begin() + first + count);
        endRemoveRows();
    }
};

// Removing 10,000 of 100,000 rows of a sorted grid while a selection (one
// range across the removed block, one cell elsewhere) and the focus exist.
void removeWithSelection()
{
    // The size is fixed whatever row count was given on the command line, and the function uses
    // its own models, so the shared model loses no rows.
    constexpr int rows = 100000, removed = 10000, first = 45000;
    RemovableModel model(rows);
    Grid grid(model);
    GridModelController *c = grid.controller.get();
    c->setSortOrder(grid.bindings.at(1), -1, SortAscending);
    const auto range = [c](int top, int left, int bottom, int right) {
        return GridCellSelectionRange(c, GridCell(c, top, left), GridCell(c, bottom, right));
    };
    // Selection and focus are given in grid rows, which follow the sort by the double column,
    // whereas removeBlock counts rows of the model.
    c->selectRanges({range(40000, 0, 60000, 3)}, SelectionOperator::Select);
    c->selectRanges({range(10, 1, 10, 1)}, SelectionOperator::Select);
    c->setFocusCell(c->getGridRow(50000), 1);
    // The time includes the model's own vector erases. The proxy's run below erases the same rows
    // from identical data, so both sides carry that cost.
    const double ours = timeMs([&] { model.removeBlock(first, removed); });

    RemovableModel proxied(rows);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&proxied);
    proxy.sort(1, Qt::AscendingOrder);
    const double theirs = timeMs([&] { proxied.removeBlock(first, removed); });
    report("remove-10k-of-100k-selected", ours, theirs);
    std::printf("  %d rows left, target under 100 ms\n", c->getGridRowCount());
    std::fflush(stdout);
}

// A bucket column with 100 values and two number columns, editable.
class BucketModel : public QAbstractTableModel
{
public:
    std::vector<int> buckets;
    std::vector<double> values;
    std::vector<int> counts;

    explicit BucketModel(int rows)
    {
        QRandomGenerator random(7);
        for (int r = 0; r < rows; ++r) {
            buckets.push_back(int(random.bounded(100)));
            values.push_back(random.generateDouble() * 1000.0);
            counts.push_back(int(random.bounded(1000)));
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(buckets.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        const size_t r = size_t(index.row());
        switch (index.column()) {
        case 0: return buckets[r];
        case 1: return values[r];
        default: return counts[r];
        }
    }
    // Changes the value and announces just that cell, so a listener can tell that neither the
    // bucket nor the count of the row changed.
    void setValue(int row, double value)
    {
        values[size_t(row)] = value;
        emit dataChanged(index(row, 1), index(row, 1));
    }
};

// Group summaries of a 100-group grouping against a plain loop summing the
// same values through data(); then single edits, which adjust the summaries
// in place.
void summaries(int rows)
{
    BucketModel model(rows);
    GridModelController controller(new NullGridView);
    controller.setModel(&model);
    QList<GridModelDataBinding *> bindings;
    for (int c = 0; c < 3; ++c)
        bindings << controller.getDataBinding(c);
    controller.setGroupOrder(bindings.at(0), -1, SortAscending);
    GridSummary *summary = controller.summary();

    const double ours = timeMs([&] {
        summary->setDefaultGroupSetting(bindings.at(1), Qt::DisplayRole, GridSummary::SummarySum);
    });
    // Indexed directly by bucket value, which BucketModel keeps within 0 to 99.
    std::vector<double> sums(100, 0.0);
    const double loop = timeMs([&] {
        for (int r = 0; r < rows; ++r)
            sums[size_t(model.index(r, 0).data().toInt())] += model.index(r, 1).data().toDouble();
    });
    report("group-sum-100-groups", ours, loop, "loop");

    const double footer = timeMs([&] {
        controller.beginUpdate();
        summary->setFooterSetting(bindings.at(1), Qt::DisplayRole, GridSummary::SummaryAvg);
        summary->setFooterSetting(bindings.at(2), Qt::DisplayRole, GridSummary::SummaryMax);
        summary->setFooterSetting(bindings.at(0), Qt::DisplayRole, GridSummary::SummaryCount);
        controller.endUpdate();
    });
    double a = 0;
    // Counts are never negative, so -1 is below any real value and the first row replaces it.
    int m = -1;
    double n = 0;
    const double footerLoop = timeMs([&] {
        for (int r = 0; r < rows; ++r) {
            a += model.index(r, 1).data().toDouble();
            m = std::max(m, model.index(r, 2).data().toInt());
            n += model.index(r, 0).data().isValid() ? 1 : 0;
            // Reads the bucket column once more as part of the timed loop. The sums vector is not
            // compared with anything; the check below builds its own expected values.
            sums[0] += model.index(r, 0).data().toDouble();
        }
    });
    report("footer-avg-max-count-and-groups", footer, footerLoop, "loop");

    // The values themselves against the loop's, outside the timing.
    std::vector<double> expected(100, 0.0);
    // Reads the vectors directly rather than through data(), so the expected values do not depend
    // on the path being measured.
    for (int r = 0; r < rows; ++r)
        expected[size_t(model.buckets[size_t(r)])] += model.values[size_t(r)];
    // The grid may add the doubles in another order than the loop, which changes the rounding, so
    // equality is relative: for a sum of 5,000,000 a difference up to 0.005 passes, and for values
    // below 1 the limit is 1e-9.
    const auto near = [](double x, double y) { return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y)); };
    // Expects every bucket from 0 to 99 to occur. At the default 1,000,000 rows each holds about
    // 10,000.
    bool same = controller.modelGroupCount() == 100;
    for (const GridModelGroup &group : controller.groups())
        same = same && near(summary->getGroupSummaryValue(&group, bindings.at(1)).value.toDouble(),
                            expected[size_t(group.value.toInt())]);
    // The average's value field is compared with the plain sum a, not with a divided by the row
    // count. The maximum is an int and must match exactly; the count must equal the number of
    // valid cells, which is every row.
    same = same && near(summary->getFooterSummaryValue(bindings.at(1)).value.toDouble(), a)
           && summary->getFooterSummaryValue(bindings.at(2)).value.toInt() == m
           && near(summary->getFooterSummaryValue(bindings.at(0)).value.toDouble(), n);
    g_mismatch = g_mismatch || !same;
    if (!same)
        std::printf("  MISMATCH between the summaries and the loop\n");

    constexpr int edits = 200;
    QRandomGenerator random(11);
    // Each setValue emits dataChanged, so the controller's reaction falls inside the timing. A row
    // may be drawn more than once, which is why the check recounts everything afterwards.
    const double editing = timeMs([&] {
        for (int i = 0; i < edits; ++i)
            model.setValue(int(random.bounded(rows)), random.generateDouble() * 1000.0);
    });
    // Adjusted in place, the values must still be what a recount gives.
    std::fill(expected.begin(), expected.end(), 0.0);
    double total = 0;
    for (int r = 0; r < rows; ++r) {
        expected[size_t(model.buckets[size_t(r)])] += model.values[size_t(r)];
        total += model.values[size_t(r)];
    }
    // Only column 1 was edited, so its footer and group sums are checked again; the maximum and
    // the count come from other columns and cannot have changed.
    bool kept = near(summary->getFooterSummaryValue(bindings.at(1)).value.toDouble(), total);
    for (const GridModelGroup &g : controller.groups())
        kept = kept && near(summary->getGroupSummaryValue(&g, bindings.at(1)).value.toDouble(),
                            expected[size_t(g.value.toInt())]);
    g_mismatch = g_mismatch || !kept;
    if (!kept)
        std::printf("  MISMATCH between the edited summaries and a recount\n");
    const GridModelGroup &group = controller.groups().first();
    // The time is divided by the 200 edits: 20 ms in all prints as 0.100. The group sum is read
    // after the edits, while the three check figures are the loop's results from before them.
    std::printf("  one edit with group and footer summaries: %.3f ms (target under 1 ms); group 0 sum %.1f, "
                "%d groups, checks %.0f %d %.0f\n",
                editing / edits, summary->getGroupSummaryValue(&group, bindings.at(1)).value.toDouble(),
                controller.modelGroupCount(), a, m, n);
    std::fflush(stdout);
    // Same order as in Grid's destructor, done by hand because this function uses a BucketModel
    // with three bindings.
    controller.setModel(nullptr);
    qDeleteAll(bindings);
}

// Accepts the rows a predicate accepts.
class PredicateProxy : public QSortFilterProxyModel
{
public:
    std::function<bool(int)> accepts;
    // invalidateFilter() is protected in QSortFilterProxyModel, so changing accepts from outside
    // needs this to make the proxy ask again.
    void refilter() { invalidateFilter(); }

protected:
    // An empty predicate accepts every row, which lets filterOneColumn map the complete model
    // before it installs a filter.
    bool filterAcceptsRow(int row, const QModelIndex &) const override { return !accepts || accepts(row); }
};

// One value condition on one column, applied to the whole grid, against the
// proxy filtering the same rows with the same test.
void filterOneColumn(VectorModel &model, const char *operation, int column, GridFilterCondition::ValueOperator op,
                     const QVariant &value, const std::function<bool(const QVariant &)> &test)
{
    Grid grid(model);
    auto *root = new GridFilterGroupCondition;
    root->addValue(column, Qt::DisplayRole, value, op);
    GridModelController *c = grid.controller.get();
    const double ours = timeMs([&] {
        c->filter()->setCondition(root, false);
        c->filter()->setActive(true);
    });

    // Applies the test to the value read through data(), the same source the grid has. It captures
    // by reference, so the proxies holding copies of it must not outlive this function.
    auto accepts = [&](int row) { return test(model.index(row, column).data()); };
    // As a user filters a shown grid: the proxy already maps every row.
    PredicateProxy shown;
    shown.setSourceModel(&model);
    // The proxy builds its row mapping only when asked, so this call does that work before the
    // clock starts. The rowCount() calls inside the timed parts likewise keep postponed work from
    // escaping the measurement.
    shown.rowCount();
    const double applied = timeMs([&] {
        shown.accepts = accepts;
        shown.refilter();
        shown.rowCount();
    });
    report((std::string(operation) + "-on-shown").c_str(), ours, applied);

    // The proxy's cheapest path: the filter is in place before the source is
    // set, so it maps only the accepted rows once.
    PredicateProxy fresh;
    fresh.accepts = accepts;
    const double built = timeMs([&] {
        fresh.setSourceModel(&model);
        fresh.rowCount();
    });
    report((std::string(operation) + "-fresh-proxy").c_str(), ours, built);

    // What any filter that reads each row once through the model pays at least.
    int passed = 0;
    const double reads = timeMs([&] {
        for (int r = 0, n = model.rowCount(); r < n; ++r)
            passed += accepts(r) ? 1 : 0;
    });

    // The very rows, not only as many of them.
    std::vector<int> ourRows, shownRows, freshRows;
    // Record positions are translated back to model rows, because positions in the grid and in a
    // proxy mean nothing to each other.
    for (int i = 0; i < c->getRecordCount(); ++i)
        ourRows.push_back(c->records()->getModelIndex(i, 0).row());
    for (int i = 0; i < shown.rowCount(); ++i)
        shownRows.push_back(shown.mapToSource(shown.index(i, 0)).row());
    for (int i = 0; i < fresh.rowCount(); ++i)
        freshRows.push_back(fresh.mapToSource(fresh.index(i, 0)).row());
    // Only the grid's rows need sorting: an unsorted proxy keeps source order, so the other two
    // lists are already ascending. The number passed by the bare loop is a further check that uses
    // no proxy.
    std::sort(ourRows.begin(), ourRows.end());
    const bool same = ourRows == shownRows && ourRows == freshRows && int(ourRows.size()) == passed;
    g_mismatch = g_mismatch || !same;
    std::printf("  %d rows kept, proxy %d and %d%s; the test alone on every row %.1f ms\n", c->getRecordCount(),
                shown.rowCount(), fresh.rowCount(), same ? "" : " MISMATCH", reads);
    std::fflush(stdout);
}

void filterCases(VectorModel &model)
{
    // The ints run from 0 to 999,999, so values below 100,000 are about a tenth of the rows.
    filterOneColumn(model, "filter-int-less-10pct", 0, GridFilterCondition::LessOperator, 100000,
                    [](const QVariant &v) { return v.toInt() < 100000; });
    // 2015-01-01 is 60 months after the first date, one of the 120 possible values, so about one
    // row in 120 passes, some 8,300 of 1,000,000.
    filterOneColumn(model, "filter-date-equal", 3, GridFilterCondition::EqualOperator, QDate(2015, 1, 1),
                    [](const QVariant &v) { return v.toDate() == QDate(2015, 1, 1); });
    // The pattern has no wildcards or anchors, so the test accepts "ab" anywhere in the text. The
    // grid's LikeOperator must keep the same rows, or the run counts as a mismatch.
    const QRegularExpression like(QStringLiteral("ab"), QRegularExpression::CaseInsensitiveOption);
    filterOneColumn(model, "filter-string-like", 2, GridFilterCondition::LikeOperator, QStringLiteral("ab"),
                    [&](const QVariant &v) { return like.match(v.toString()).hasMatch(); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList known = {QStringLiteral("memory"), QStringLiteral("sort"), QStringLiteral("insert"),
                               QStringLiteral("group"), QStringLiteral("remove"), QStringLiteral("summaries"),
                               QStringLiteral("filter")};
    int rows = 1000000;
    QStringList sections;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments) {
        bool number = false;
        const int value = argument.toInt(&number);
        // Zero and negative numbers fail here and, not being section names, end in the usage text
        // with exit code 2. If several row counts are given, the last one wins.
        if (number && value > 0) {
            rows = value;
        } else if (known.contains(argument)) {
            sections << argument;
        } else {
            std::printf("usage: bench_gridmodel [rows] [section ...]\n  rows: 1000000 when not given\n"
                        "  sections: %s (all when none)\n",
                        qPrintable(known.join(QLatin1Char(' '))));
            return argument == QLatin1String("--help") || argument == QLatin1String("-h") ? 0 : 2;
        }
    }
    // Naming no section selects all of them. Sections run in the order written below, not in the
    // order of the arguments, and naming one twice does not repeat it.
    const auto wanted = [&sections](const char *name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };
    std::printf("rows: %d\n", rows);
    VectorModel model(rows);
    if (wanted("memory"))
        memoryPerRow(model);
    if (wanted("sort")) {
        sortOneColumn(model);
        sortTwoColumns(model);
    }
    if (wanted("insert"))
        insertIntoSorted(model);
    if (wanted("group"))
        groupLowCardinality(model);
    if (wanted("remove"))
        removeWithSelection();
    if (wanted("summaries"))
        summaries(rows);
    if (wanted("filter"))
        filterCases(model);
    // Only the summaries and filter sections compare results, so a run limited to other sections
    // returns 0 whatever its timings.
    return g_mismatch ? 1 : 0;
}
