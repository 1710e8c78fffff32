// Finding and filtering on 1,000,000 rows of 10 columns.
//
// The find panel beside QSortFilterProxyModel over the same model, filtering
// on a fixed string in every column (filter key column -1):
//   vs-proxy: find-no-match <ours ms> <proxy ms> <ours/proxy>
//   vs-proxy: find-filter-on-off <ours ms> <proxy ms> <ours/proxy>
// and the time of a find whose first match is on the first screen (an
// "info:" line; the aim is under 5 ms).
//
// The column filter popup opened on a column of 1,000 distinct values
// against a plain loop that reads the column, keeps its distinct values and
// sorts them:
//   vs-loop: filter-popup-1000-values <ours ms> <loop ms> <ours/loop>
// and, on a column whose every value differs, the count it stops at.
//
// Medians of the section's rounds (at most --repeat, at most 5: each round
// reads the whole model) after a warm-up.

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/filter/FilterValueModel.h"
#include "kavrin/grid/filter/GridColumnFilterPopup.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "GridViewBench.h"
#include "../BenchCases.h"
#include "../../tests/kavrin/grid/GeneratedTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <cstdio>

using namespace Kavrin;
using BenchCases::Case;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int RowCount = 1000000;
constexpr int ColumnCount = 10;
// Column 2's value changes every 1,000 rows: 1,000 distinct texts.
constexpr int GroupedColumn = 2;
constexpr int GroupRun = RowCount / 1000;

int findSection(const GridViewBench::Options &options)
{
    const int repeat = std::min(options.repeat, 5);
    GeneratedTableModel model(RowCount, ColumnCount);
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    grid.resize(800, 600);
    view->showFindPanel();
    GridFindPanelPrimitive *panel = view->layout()->findPanelGP();

    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);

    // No cell holds a digit after a letter.
    const QString none = QStringLiteral("q7z");
    int failures = 0;
    std::vector<double> times = medianMs(repeat, {
        Case{[&] { view->findClear(); }, [&] { view->find(none, Qt::CaseInsensitive, false); }},
        Case{[&] { proxy.setFilterFixedString(QString()); }, [&] { proxy.setFilterFixedString(none); }},
    });
    report("proxy", "find-no-match", times[0], times[1]);
    if (proxy.rowCount() != 0 || view->focusedRowIndex() > 0) {
        std::printf("check: a search without a match found nothing: NO\n");
        ++failures;
    }

    // Three letters in a row of the random texts: a few thousand rows.
    const QString some = QStringLiteral("abc");
    view->find(some, Qt::CaseInsensitive, false);
    times = medianMs(repeat, {
        Case{[] {}, [&] {
                 panel->setFilterEnabled(true);
                 panel->setFilterEnabled(false);
             }},
        Case{[] {}, [&] {
                 proxy.setFilterFixedString(some);
                 proxy.setFilterFixedString(QString());
             }},
    });
    report("proxy", "find-filter-on-off", times[0], times[1]);
    panel->setFilterEnabled(true);
    proxy.setFilterFixedString(some);
    const int ourRows = view->getRowCount();
    const int proxyRows = proxy.rowCount();
    std::printf("check: the find filter and the proxy keep the same rows (%d, %d): %s\n", ourRows, proxyRows,
                ourRows == proxyRows ? "yes" : "NO");
    failures += ourRows == proxyRows ? 0 : 1;
    panel->setFilterEnabled(false);

    // Row 3's first cell reads "3".
    times = medianMs(repeat, {
        Case{[&] { view->findClear(); }, [&] { view->find(QStringLiteral("3"), Qt::CaseInsensitive, false); }},
    });
    std::printf("info: find with a match on the first screen %.3f ms (aim: under 5 ms)\n", times[0]);
    return failures;
}

void dropPopup(GridColumn *column)
{
    column->deleteFilterPopup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int popupSection(const GridViewBench::Options &options)
{
    const int repeat = std::min(options.repeat, 5);
    GeneratedTableModel model(RowCount, ColumnCount);
    model.groupRuns = QList<int>(ColumnCount, 0);
    model.groupRuns[GroupedColumn] = GroupRun;
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    grid.resize(800, 600);
    auto *column = qobject_cast<GridColumn *>(view->getColumn(GroupedColumn));
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);

    QStringList sorted;
    const std::vector<double> times = medianMs(repeat, {
        Case{[&] { dropPopup(column); }, [&] { column->showFilterPopup(QPoint(300, 300)); }},
        Case{[] {}, [&] {
                 QSet<QString> distinct;
                 for (int row = 0; row < RowCount; ++row)
                     distinct.insert(model.data(model.index(row, GroupedColumn)).toString());
                 sorted = QStringList(distinct.cbegin(), distinct.cend());
                 std::sort(sorted.begin(), sorted.end());
             }},
    });
    report("loop", "filter-popup-1000-values", times[0], times[1]);
    const int listed = column->filterPopup() ? column->filterPopup()->valueModel()->rowCount() : -1;
    std::printf("check: the popup lists the loop's %lld values (%d): %s\n", qlonglong(sorted.size()), listed,
                listed == sorted.size() ? "yes" : "NO");
    int failures = listed == sorted.size() ? 0 : 1;
    dropPopup(column);

    // Column 0 holds the row number: a value per row.
    auto *distinctColumn = qobject_cast<GridColumn *>(view->getColumn(0));
    QElapsedTimer timer;
    timer.start();
    distinctColumn->showFilterPopup(QPoint(300, 300));
    const double capped = double(timer.nsecsElapsed()) / 1e6;
    const int cappedCount = distinctColumn->filterPopup()->valueModel()->rowCount();
    std::printf("info: a popup over %d distinct values stops at %d in %.1f ms\n", RowCount, cappedCount, capped);
    if (cappedCount != GridColumnFilterPopup::MaxValueCount) {
        std::printf("check: the popup stops at the cap: NO\n");
        ++failures;
    }
    dropPopup(distinctColumn);
    return failures;
}

} // namespace

GRIDVIEW_BENCH_SECTION(find, "find", findSection);
GRIDVIEW_BENCH_SECTION(filterPopup, "filter-popup", popupSection);
