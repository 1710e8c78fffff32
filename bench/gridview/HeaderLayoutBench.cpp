// The column header layout: 500 columns with automatic width shared out over
// a header whose width changes every round (two widths in turn, as a window
// being resized), against QHeaderView::resizeSections(QHeaderView::Stretch)
// over a model of the same 500 columns and the same widths:
//   vs-headerview: autowidth-500 <ours ms> <peer ms> <ours/peer>
// Medians of --repeat rounds after a warm-up; each round runs both sides in
// turn. A check line tells whether the columns fill the width exactly.

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"

#include "GridViewBench.h"
#include "../BenchCases.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <cstdio>

using namespace Kavrin;
using BenchCases::Case;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int ColumnCount = 500;
constexpr int Widths[] = {40000, 32500};

int run(const GridViewBench::Options &options)
{
    QStandardItemModel model(1, ColumnCount);

    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->tableOptions()->setColumnAutoWidth(true);
    view->setModel(&model);
    GridColumnHeaderLayout *header = view->layout()->headerLayout();

    QHeaderView peer(Qt::Horizontal);
    peer.setModel(&model);
    peer.setSectionResizeMode(QHeaderView::Stretch);

    int round = 0;
    int width = Widths[0];
    const std::vector<double> times = medianMs(options.repeat, {
        Case{[&] { width = Widths[++round % 2]; },
             [&] { header->setAvailableSize(QSize(width, 24)); }},
        Case{[&] { peer.resize(width, 24); },
             [&] { peer.resizeSections(QHeaderView::Stretch); }},
    });
    report("headerview", "autowidth-500", times[0], times[1], 4);

    int failed = 0;
    for (const int each : Widths) {
        header->setAvailableSize(QSize(each, 24));
        const bool fills = header->totalSize().width() == each;
        std::printf("check: %d columns fill %d pixels exactly: %s\n", ColumnCount, each, fills ? "yes" : "NO");
        failed += fills ? 0 : 1;
    }
    return failed;
}

} // namespace

GRIDVIEW_BENCH_SECTION(headerlayout, "header-layout", run);
