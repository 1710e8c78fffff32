// Rows on screen: a table view over the generated model of 1,000,000 rows x
// 10 columns (ints, doubles and 12-character strings computed in data(),
// which counts its calls), 1280x800, against a QTableView over the same model
// in the same run:
//   vs-tableview: <mode>-<step>[-after] — one frame after a scroll by one row,
//     by one page (each bar's own page step) or to one of 200 thumb positions
//     drawn with a fixed seed, in row and in pixel mode. A frame is the
//     scroll bar's new value and the whole widget rendered; "before" is the
//     frame painted while the grid's row layout still waits for its 25 ms
//     timer, "after" includes that layout (pixel scrolling lays out at once,
//     so it has only "after"). The peer scrolls per item or per pixel alike.
//     Each is followed by the 95th percentile and the data() calls a frame.
//   before-layout: <mode>-<step>-before — the "before" frames alone: the
//     layout the last one left waiting runs untimed before each, so they do
//     less than the peer's frame, and have no peer.
//   vs-tableview: bind-first-frame — setModel and the first frame, the
//     controller's own record build reported apart.
//   memory: the heap the grid takes over 1,000 and over 1,000,000 rows, a
//     row's share of the difference beside the controller's own records,
//     and what a top-to-bottom sweep adds.
//   auto-height: a row layout after a scroll with automatic row heights at
//     1,000 and at 1,000,000 rows.
// Rounds are capped at 10: every round already holds 50 to 200 frames.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"

#include "GridViewBench.h"
#include "../BenchCases.h"
#include "../../tests/kavrin/grid/GeneratedTableModel.h"
#include "../NullGridView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Kavrin;
using BenchCases::median;
using BenchCases::percentile;

namespace {

constexpr int Rows = 1000000;
constexpr int SmallRows = 1000;
constexpr int Columns = 10;
constexpr int Width = 1280;
constexpr int Height = 800;
constexpr int Thumbs = 200;
constexpr int Steps = 50;
constexpr quint32 Seed = 67;

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct TableGrid
{
    explicit TableGrid(GeneratedTableModel *model)
    {
        grid.setViewType(Grid::TableView);
        grid.resize(Width, Height);
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        grid.show();
        if (model)
            view()->setModel(model);
        QApplication::processEvents();
    }
    GridViewBase *view() const { return grid.rootView(); }
    GridViewPrimitiveBase *layout() const { return view()->layout(); }
    QScrollBar *bar() const { return grid.verticalScrollBar(); }
    // The deferred row layout, run as its timer would run it.
    void settle() const { layout()->updateRowsScrollTimeout(); }
    // What an option change posted: the view's layout.
    void apply() const { QApplication::processEvents(); }
    void render(QImage *image) { grid.render(image, QPoint(), QRegion(), QWidget::DrawChildren); }

    Grid grid;
};

struct Peer
{
    Peer(GeneratedTableModel *model, const TableGrid &like)
    {
        table.resize(Width, Height);
        table.setAttribute(Qt::WA_DontShowOnScreen);
        table.show();
        table.setModel(model);
        // The same row extent and column widths as the grid shows.
        const GridRow first = like.view()->modelController()->getGridRow(0);
        table.verticalHeader()->setDefaultSectionSize(qMax(1, like.layout()->rowHeight(first, false)));
        for (int c = 0; c < Columns && c < like.view()->getColumnCount(); ++c)
            table.setColumnWidth(c, like.view()->getColumn(c)->width());
    }
    QScrollBar *bar() const { return table.verticalScrollBar(); }
    void render(QImage *image) { table.render(image, QPoint(), QRegion(), QWidget::DrawChildren); }

    QTableView table;
};

std::vector<int> thumbValues(const QScrollBar *bar, const std::vector<double> &fractions)
{
    std::vector<int> values;
    for (double fraction : fractions)
        values.push_back(int(fraction * bar->maximum()));
    return values;
}

struct Side
{
    std::vector<int> values;
    size_t next = 0;
    qint64 calls = 0;
    qint64 frames = 0;
};

int frameCases(const GridViewBench::Options &options, GeneratedTableModel &model)
{
    int failures = 0;
    const int rounds = std::clamp(options.repeat, 1, 10);
    TableGrid ours(&model);
    Peer peer(&model, ours);
    QImage oursImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QImage peerImage(Width, Height, QImage::Format_ARGB32_Premultiplied);

    QRandomGenerator random(Seed);
    std::vector<double> fractions;
    for (int i = 0; i < Thumbs; ++i)
        fractions.push_back(random.generateDouble());

    for (const bool pixels : {false, true}) {
        ours.view()->options()->setScrollRowStyle(pixels ? ScrollByPixel : ScrollByItem);
        peer.table.setVerticalScrollMode(pixels ? QAbstractItemView::ScrollPerPixel
                                                : QAbstractItemView::ScrollPerItem);
        ours.apply();
        ours.bar()->setValue(0);
        ours.settle();
        peer.bar()->setValue(0);
        const int rowExtent = peer.table.verticalHeader()->defaultSectionSize();
        struct Kind
        {
            const char *name;
            std::function<std::vector<int>(const QScrollBar *, bool ours)> values;
        };
        const std::vector<Kind> kinds{
            {"row",
             [&](const QScrollBar *bar, bool grid) {
                 // A row is one step of the grid's bar in row mode, one of
                 // the peer's per item, and its extent in pixels.
                 const int step = pixels ? rowExtent : grid ? bar->singleStep() : 1;
                 return GridViewBench::stepValues(bar, step, Steps);
             }},
            {"page",
             [](const QScrollBar *bar, bool) { return GridViewBench::stepValues(bar, bar->pageStep(), Steps); }},
            {"thumb", [&](const QScrollBar *bar, bool) { return thumbValues(bar, fractions); }},
        };
        for (const Kind &kind : kinds) {
            for (const bool settled : {false, true}) {
                if (pixels && !settled)
                    continue;
                Side a{kind.values(ours.bar(), true)};
                Side b{kind.values(peer.bar(), false)};
                const int frames = int(a.values.size()) * rounds;
                std::vector<BenchCases::Case> cases{
                    // The layout a "before" frame left waiting runs untimed.
                    {[&] { ours.settle(); },
                     [&] {
                         const qint64 calls = model.dataCalls;
                         ours.bar()->setValue(a.values[a.next++ % a.values.size()]);
                         if (settled)
                             ours.settle();
                         ours.render(&oursImage);
                         a.calls += model.dataCalls - calls;
                         ++a.frames;
                     }},
                };
                // A "before" frame does less than the peer's, which scrolls,
                // lays out and paints: it has no peer.
                if (settled) {
                    cases.push_back({[] {},
                                     [&] {
                                         const qint64 calls = model.dataCalls;
                                         peer.bar()->setValue(b.values[b.next++ % b.values.size()]);
                                         peer.render(&peerImage);
                                         b.calls += model.dataCalls - calls;
                                         ++b.frames;
                                     }});
                }
                const std::vector<std::vector<double>> times = BenchCases::sortedTimesMs(frames, cases);
                const QByteArray name = QByteArray(pixels ? "pixel-" : "row-") + kind.name
                    + (pixels ? "" : settled ? "-after" : "-before");
                const double oursCalls = double(a.calls) / double(qMax<qint64>(1, a.frames));
                if (!settled) {
                    std::printf("before-layout: %s %.3f ms, p95 %.3f ms; data() calls a frame %.0f (the frame "
                                "before the row layout, which runs untimed)\n",
                                name.constData(), median(times[0]), percentile(times[0], 0.95), oursCalls);
                    std::fflush(stdout);
                    continue;
                }
                BenchCases::report("tableview", name.constData(), median(times[0]), median(times[1]), 3);
                const double peerCalls = double(b.calls) / double(qMax<qint64>(1, b.frames));
                std::printf("  p95 %s %.3f %.3f; data() calls a frame %.0f %.0f\n", name.constData(),
                            percentile(times[0], 0.95), percentile(times[1], 0.95), oursCalls, peerCalls);
                std::fflush(stdout);
                if (oursCalls > peerCalls) {
                    std::printf("check: %s reads more than the peer\n", name.constData());
                    ++failures;
                }
            }
        }
    }
    ours.bar()->setValue(0);
    ours.settle();
    ours.render(&oursImage);
    peer.bar()->setValue(0);
    peer.render(&peerImage);
    // Both drew rows: dark text pixels in the first column's cells, below
    // each side's header (the peer's row header lies left of them).
    auto inked = [](const QImage &image, const QRect &band) {
        int count = 0;
        const QRect inside = band & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return count;
    };
    const QPoint oursRows = ours.grid.gridViewport()->mapTo(
        &ours.grid, ours.layout()->rowsGP()->mapToSite(QPoint(0, 0)));
    const QRect oursBand(oursRows, QPoint(oursRows.x() + ours.view()->getColumn(0)->width() - 1, Height - 1));
    const QRect peerCell = peer.table.visualRect(model.index(0, 0));
    const QPoint peerRows = peer.table.viewport()->mapTo(&peer.table, peerCell.topLeft());
    const QRect peerBand(peerRows, QPoint(peerRows.x() + peerCell.width() - 1, Height - 1));
    const bool drawn = inked(oursImage, oursBand) > 0 && inked(peerImage, peerBand) > 0;
    std::printf("check: both drew rows: %s\n", drawn ? "yes" : "NO");
    failures += drawn ? 0 : 1;
    if (!options.pngDir.isEmpty()) {
        QDir().mkpath(options.pngDir);
        oursImage.save(QDir(options.pngDir).filePath(QStringLiteral("rows-grid.png")));
        peerImage.save(QDir(options.pngDir).filePath(QStringLiteral("rows-peer.png")));
    }
    return failures;
}

int binding(const GridViewBench::Options &options, GeneratedTableModel &model)
{
    const int rounds = std::clamp(options.repeat, 1, 10);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<TableGrid> ours;
    std::unique_ptr<QTableView> peer;
    std::unique_ptr<GridModelController> controller;
    const std::vector<std::vector<double>> times = BenchCases::sortedTimesMs(rounds, {
        {[&] {
             ours.reset();
             ours = std::make_unique<TableGrid>(nullptr);
         },
         [&] {
             ours->view()->setModel(&model);
             ours->apply();
             ours->render(&image);
         }},
        {[&] {
             peer.reset();
             peer = std::make_unique<QTableView>();
             peer->resize(Width, Height);
             peer->setAttribute(Qt::WA_DontShowOnScreen);
             peer->show();
         },
         [&] {
             peer->setModel(&model);
             peer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
         }},
        {[&] {
             if (controller)
                 controller->setModel(nullptr);
             controller = std::make_unique<GridModelController>(new NullGridView);
         },
         [&] { controller->setModel(&model); }},
    });
    if (controller)
        controller->setModel(nullptr);
    const double records = median(times[2]);
    BenchCases::report("tableview", "bind-first-frame", median(times[0]), median(times[1]), 3);
    std::printf("  of which the controller's record build %.3f; the grid less it %.3f, the peer twice %.3f\n",
                records, median(times[0]) - records, 2 * median(times[1]));
    std::fflush(stdout);
    return 0;
}

// The heap a grid takes for the model, through its first frame.
size_t gridHeap(GeneratedTableModel &model, std::unique_ptr<TableGrid> *keep)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const size_t before = heapInUse();
    auto grid = std::make_unique<TableGrid>(&model);
    grid->settle();
    grid->render(&image);
    const size_t after = heapInUse();
    if (keep)
        *keep = std::move(grid);
    return after - before;
}

int memory(GeneratedTableModel &large)
{
    int failures = 0;
    GeneratedTableModel small(SmallRows, Columns);
    // One untimed grid first, so that what every grid shares is made.
    gridHeap(small, nullptr);
    const size_t overSmall = gridHeap(small, nullptr);
    std::unique_ptr<TableGrid> grid;
    const size_t overLarge = gridHeap(large, &grid);

    size_t records = 0;
    {
        const size_t before = heapInUse();
        GridModelController controller(new NullGridView);
        controller.setModel(&large);
        records = heapInUse() - before;
        controller.setModel(nullptr);
    }
    const double rowsApart = double(Rows - SmallRows);
    const double perRow = (double(overLarge) - double(overSmall)) / rowsApart;
    const double recordsPerRow = double(records) / double(Rows);
    std::printf("memory: grid over %d rows %.1f MB, over %d rows %.1f MB: %.1f bytes a row; the controller's "
                "records %.1f bytes a row\n",
                SmallRows, double(overSmall) / 1e6, Rows, double(overLarge) / 1e6, perRow, recordsPerRow);

    // Top to bottom, a page at a time in a thousand steps, each one laid
    // out and painted.
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const size_t start = heapInUse();
    QScrollBar *bar = grid->bar();
    for (int i = 0; i <= 1000; ++i) {
        bar->setValue(int(qint64(bar->maximum()) * i / 1000));
        grid->settle();
        grid->render(&image);
    }
    const double sweep = (double(heapInUse()) - double(start)) / 1e6;
    std::printf("memory: a top-to-bottom sweep adds %.2f MB\n", sweep);
    std::fflush(stdout);
    if (perRow > recordsPerRow + 1 || perRow >= 32) {
        std::printf("check: the grid's memory grows with the rows beyond the controller's records\n");
        ++failures;
    }
    if (sweep >= 5) {
        std::printf("check: the sweep kept 5 MB or more\n");
        ++failures;
    }
    return failures;
}

// A layout after a scroll with automatic row heights: the median over 200
// thumb positions, heights forgotten before each so that every layout
// measures the rows it shows.
double autoHeightLayout(GeneratedTableModel &model, int rounds)
{
    TableGrid grid(&model);
    grid.view()->options()->setRowAutoHeight(true);
    grid.apply();
    grid.layout()->resetRowHeights();
    grid.settle();
    QRandomGenerator random(Seed);
    std::vector<int> values;
    for (int i = 0; i < Thumbs; ++i)
        values.push_back(int(random.generateDouble() * grid.bar()->maximum()));
    size_t next = 0;
    const std::vector<std::vector<double>> times =
        BenchCases::sortedTimesMs(int(values.size()) * rounds, {
            {[&] {
                 grid.layout()->resetRowHeights();
                 grid.bar()->setValue(values[next++ % values.size()]);
             },
             [&] { grid.settle(); }},
        });
    return median(times[0]);
}

int autoHeights(const GridViewBench::Options &options, GeneratedTableModel &large)
{
    const int rounds = std::clamp(options.repeat, 1, 10);
    GeneratedTableModel small(SmallRows, Columns);
    const double overSmall = autoHeightLayout(small, rounds);
    const double overLarge = autoHeightLayout(large, rounds);
    std::printf("auto-height: a layout after a scroll %.3f ms over %d rows, %.3f ms over %d rows: %.3f\n", overSmall,
                SmallRows, overLarge, Rows, overSmall > 0 ? overLarge / overSmall : 0.0);
    std::fflush(stdout);
    return 0;
}

int run(const GridViewBench::Options &options)
{
    GeneratedTableModel model(Rows, Columns);
    int failures = 0;
    failures += frameCases(options, model);
    failures += binding(options, model);
    failures += memory(model);
    failures += autoHeights(options, model);
    return failures;
}

// The binding case alone, for profiling it without the frame cases.
int runBinding(const GridViewBench::Options &options)
{
    GeneratedTableModel model(Rows, Columns);
    return binding(options, model);
}

} // namespace

GRIDVIEW_BENCH_SECTION(rows, "rows", run);
GRIDVIEW_BENCH_SECTION(binding, "binding", runBinding);
