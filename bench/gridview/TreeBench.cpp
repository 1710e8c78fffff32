// Trees on screen: a tree grid over a model of 100,010 nodes three levels
// deep (10 x 100 x 99, two text columns computed in data(), which counts its
// calls), every node expanded, 1280x800, against a QTreeView over the same
// model in the same run (uniform row heights, the same row extent and the
// same column widths):
//   vs-treeview: <step> — one frame after a scroll by one row or by one page
//     (each bar's own page step), from the middle down and back. A frame is
//     the scroll bar's new value, the grid's row layout and the whole widget
//     rendered. Each is followed by the 95th percentile and the data() calls
//     a frame.
// Rounds are capped at 10: every round already holds 50 frames.

#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "kavrin/grid/GridModelController.h"

#include "GridViewBench.h"
#include "../BenchCases.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

using namespace Kavrin;
using BenchCases::median;
using BenchCases::percentile;

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;
constexpr int Steps = 50;
// Children of the root, of each top node and of each middle node.
constexpr int Fanout[3] = {10, 100, 99};

// A three-level tree whose texts are made in data(). An index's internal id
// names its parent by a key (0 for top nodes, 1 + top for the middle nodes
// under a top node, 1 + 10 + top * 100 + middle for the leaves under a middle
// node) in its upper half, and a hash of the key in its lower half: Qt hashes
// model indexes by row, column and internal id, and the persistent indexes of
// both views would crowd into a few buckets with small ids.
class TreeModel : public QAbstractItemModel
{
public:
    static quintptr idOf(quint64 key) { return quintptr((key << 32) | quint32(key * 2654435761u)); }
    static quint64 keyOf(quintptr id) { return quint64(id) >> 32; }
    static int level(quint64 key) { return key == 0 ? 0 : key <= quint64(Fanout[0]) ? 1 : 2; }

    QModelIndex index(int row, int column, const QModelIndex &parent) const override
    {
        if (row < 0 || column < 0 || column >= 2 || row >= rowCount(parent))
            return QModelIndex();
        if (!parent.isValid())
            return createIndex(row, column, idOf(0));
        const quint64 key = keyOf(parent.internalId());
        if (level(key) == 0)
            return createIndex(row, column, idOf(1 + quint64(parent.row())));
        return createIndex(row, column, idOf(1 + Fanout[0] + (key - 1) * Fanout[1] + quint64(parent.row())));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        const quint64 key = child.isValid() ? keyOf(child.internalId()) : 0;
        if (key == 0)
            return QModelIndex();
        if (level(key) == 1)
            return createIndex(int(key - 1), 0, idOf(0));
        const quint64 middle = key - 1 - Fanout[0];
        return createIndex(int(middle % Fanout[1]), 0, idOf(1 + middle / Fanout[1]));
    }
    int rowCount(const QModelIndex &parent) const override
    {
        if (!parent.isValid())
            return Fanout[0];
        if (parent.column() != 0)
            return 0;
        const int depth = level(keyOf(parent.internalId()));
        return depth < 2 ? Fanout[depth + 1] : 0;
    }
    int columnCount(const QModelIndex &) const override { return 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++dataCalls;
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        const quint64 key = keyOf(index.internalId());
        if (index.column() == 1)
            return QStringLiteral("level %1, row %2").arg(level(key) + 1).arg(index.row());
        return QStringLiteral("Node %1.%2").arg(key).arg(index.row());
    }

    mutable qint64 dataCalls = 0;
};

struct Ours
{
    explicit Ours(TreeModel *model)
    {
        grid.setViewType(TreeGrid::TreeView);
        grid.resize(Width, Height);
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        grid.show();
        view()->setModel(model);
        view()->expandToLevel(3);
        QApplication::processEvents();
        settle();
    }
    GridTreeView *view() const { return static_cast<GridTreeView *>(grid.rootView()); }
    GridViewPrimitiveBase *layout() const { return view()->layout(); }
    QScrollBar *bar() const { return grid.verticalScrollBar(); }
    void settle() const { layout()->updateRowsScrollTimeout(); }
    void render(QImage *image) { grid.render(image, QPoint(), QRegion(), QWidget::DrawChildren); }

    TreeGrid grid;
};

// The peer's rows as high as the grid's.
class RowExtentDelegate : public QStyledItemDelegate
{
public:
    RowExtentDelegate(int extent, QObject *parent)
        : QStyledItemDelegate(parent),
          m_extent(extent)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_extent);
    }

private:
    int m_extent;
};

struct Peer
{
    Peer(TreeModel *model, const Ours &like)
    {
        tree.resize(Width, Height);
        tree.setAttribute(Qt::WA_DontShowOnScreen);
        tree.setUniformRowHeights(true);
        tree.setItemDelegate(
            new RowExtentDelegate(like.layout()->rowHeight(like.view()->getRow(0), false), &tree));
        tree.show();
        tree.setModel(model);
        tree.expandAll();
        for (int c = 0; c < 2; ++c)
            tree.setColumnWidth(c, like.view()->getColumn(c)->width());
        QApplication::processEvents();
    }
    QScrollBar *bar() const { return tree.verticalScrollBar(); }
    void render(QImage *image) { tree.render(image, QPoint(), QRegion(), QWidget::DrawChildren); }

    QTreeView tree;
};

// The scroll values of one case: from the middle down by a step, then back.
std::vector<int> stepValues(const QScrollBar *bar, int step)
{
    return GridViewBench::stepValues(bar, step, Steps);
}

int run(const GridViewBench::Options &options)
{
    int failures = 0;
    const int rounds = std::clamp(options.repeat, 1, 10);
    TreeModel model;
    Ours ours(&model);
    Peer peer(&model, ours);
    QImage oursImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QImage peerImage(Width, Height, QImage::Format_ARGB32_Premultiplied);

    const int rows = ours.view()->getRowCount();
    std::printf("tree: %d rows shown by the grid; row extent %d, the peer's %d\n", rows,
                ours.layout()->rowHeight(ours.view()->getRow(0), false), peer.tree.sizeHintForRow(0));
    if (rows != 100010) {
        std::printf("check: the grid does not show every node expanded\n");
        ++failures;
    }

    struct Kind
    {
        const char *name;
        bool page;
    };
    for (const Kind &kind : {Kind{"row", false}, Kind{"page", true}}) {
        // A row is one step of either bar: the grid scrolls by rows, the
        // peer per item.
        const std::vector<int> oursValues = stepValues(ours.bar(), kind.page ? ours.bar()->pageStep() : 1);
        const std::vector<int> peerValues = stepValues(peer.bar(), kind.page ? peer.bar()->pageStep() : 1);
        size_t oursNext = 0;
        size_t peerNext = 0;
        qint64 oursCalls = 0;
        qint64 peerCalls = 0;
        const int frames = Steps * rounds;
        const std::vector<std::vector<double>> times = BenchCases::sortedTimesMs(frames, {
            {[] {},
             [&] {
                 const qint64 calls = model.dataCalls;
                 ours.bar()->setValue(oursValues[oursNext++ % oursValues.size()]);
                 ours.settle();
                 ours.render(&oursImage);
                 oursCalls += model.dataCalls - calls;
             }},
            {[] {},
             [&] {
                 const qint64 calls = model.dataCalls;
                 peer.bar()->setValue(peerValues[peerNext++ % peerValues.size()]);
                 peer.render(&peerImage);
                 peerCalls += model.dataCalls - calls;
             }},
        });
        BenchCases::report("treeview", kind.name, median(times[0]), median(times[1]), 3);
        // The warm-up round counts its calls too.
        const double perFrame = double(frames + Steps);
        std::printf("  p95 %s %.3f %.3f; data() calls a frame %.0f %.0f\n", kind.name, percentile(times[0], 0.95),
                    percentile(times[1], 0.95), double(oursCalls) / perFrame, double(peerCalls) / perFrame);
        std::fflush(stdout);
    }
    if (!options.pngDir.isEmpty()) {
        QDir().mkpath(options.pngDir);
        oursImage.save(QDir(options.pngDir).filePath(QStringLiteral("tree-grid.png")));
        peerImage.save(QDir(options.pngDir).filePath(QStringLiteral("tree-peer.png")));
    }
    return failures;
}

} // namespace

GRIDVIEW_BENCH_SECTION(tree, "tree", run);
