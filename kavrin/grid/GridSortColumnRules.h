#pragma once

#include "kavrin/grid/GridGlobal.h"

#include <QList>
#include <QVariant>

namespace Kavrin {

class GridModelController;
class GridModelDataBinding;

// Three-way comparison of two values, chosen by the type of a (b is converted
// to it). Shared by filters and summaries; negative, zero or positive.
qint64 kvr_compareVariants(const QVariant &a, const QVariant &b,
                           Qt::CaseSensitivity caseSensitivity, bool localeAware);

// The ordering used to keep records sorted. Unlike kvr_compareVariants it is a
// strict weak order over any mix of values: invalid values first, then by a
// fixed type rank (numbers of every kind compare with each other), NaN after
// every other number and equal to NaN. Binary searches over the records rely
// on it being consistent both ways.
int kvr_compareSortValues(const QVariant &a, const QVariant &b,
                          Qt::CaseSensitivity caseSensitivity, bool localeAware);

struct GridSortColumnRule
{
    SortOrder order = SortAscending;
    bool caseSensitive = false;
    bool localeAware = false;
    GridModelDataBinding *binding = nullptr;
};

// The group rules (outermost first) and the sort rules (most significant
// first) of a grid. Rule i counts the group rules before the sort rules.
class GridSortColumnRules
{
public:
    GridSortColumnRules() = default;
    GridSortColumnRules(const GridSortColumnRules &) = default;
    GridSortColumnRules(GridSortColumnRules &&other) noexcept;
    GridSortColumnRules &operator=(const GridSortColumnRules &) = default;
    GridSortColumnRules &operator=(GridSortColumnRules &&other) noexcept;
    ~GridSortColumnRules() = default;

    void clear();
    void clearGrouping();
    void clearSorting();

    int count() const { return int(m_groupRules.size() + m_sortRules.size()); }
    int groupRuleCount() const { return int(m_groupRules.size()); }
    int sortRuleCount() const { return int(m_sortRules.size()); }
    const GridSortColumnRule &rule(int i) const;
    const GridSortColumnRule *groupRule(int i) const;
    const GridSortColumnRule *sortRule(int i) const;
    const GridSortColumnRule *groupRuleByColumn(GridModelDataBinding *binding) const;
    const GridSortColumnRule *sortRuleByColumn(GridModelDataBinding *binding) const;

    void setSortRule(GridModelDataBinding *binding, int index, SortOrder order,
                     bool caseSensitive, bool localeAware);
    void setGroupRule(GridModelDataBinding *binding, int index, SortOrder order,
                      bool caseSensitive, bool localeAware);

private:
    static void setRule(QList<GridSortColumnRule> &list, GridModelDataBinding *binding, int index,
                        SortOrder order, bool caseSensitive, bool localeAware);

    QList<GridSortColumnRule> m_sortRules;
    QList<GridSortColumnRule> m_groupRules;
};

// Counts the steps of a sort and reports whole percents through the
// controller's sortProgress; a sort that ran always ends with 100.
class GridSortProgress
{
public:
    GridSortProgress(GridModelController *controller, qint64 total);
    ~GridSortProgress();

    GridSortProgress(const GridSortProgress &) = delete;
    GridSortProgress &operator=(const GridSortProgress &) = delete;

    void step()
    {
        if (++m_steps >= m_nextReport)
            report();
    }
    qint64 total() const { return m_total; }
    int lastReported() const { return m_last; }

    // max(1, n / 3 + round(n ln n / 3)).
    static qint64 totalFor(int recordCount);

private:
    void report();

    GridModelController *m_controller;
    qint64 m_total;
    qint64 m_steps = 0;
    int m_last = 0;
    // The step count at which the next whole percent is reached.
    qint64 m_nextReport;
};

} // namespace Kavrin
