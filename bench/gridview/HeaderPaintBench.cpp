// Column header painting over a wide model: a table view over 10,000 x 500
// cells whose 500 column headers (100 pixels each) are scrolled horizontally
// through a 1280-pixel strip, one frame per step, against a QHeaderView over
// the same model scrolled to the same offsets:
//   vs-header: the strip of table column headers repainted at one offset,
//     against the QHeaderView repainted at the same offset.
// Each round moves both to the next offset untimed and times one repaint of
// each; the line gives the median frame. The headers are the view's own
// header primitives on a control of their own, as the header panel places
// them, so that the figure is their painting alone.

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridViewBase.h"

#include "GridViewBench.h"
#include "../BenchCases.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Kavrin;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int Rows = 10000;
constexpr int Columns = 500;
constexpr int SectionWidth = 100;
constexpr int StripWidth = 1280;

class WideModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return index.row() * Columns + index.column();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return orientation == Qt::Horizontal ? QStringLiteral("Column %1").arg(section) : QVariant(section);
    }
};

// The root of the strip: the header row, moved by the scroll offset.
class Strip : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    void paintEvent(QPainter &painter) override { painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white); }
};

class Row : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
};

class HeaderStrip : public GraphicControl
{
public:
    HeaderStrip(GridViewBase *view, int height)
    {
        auto *strip = new Strip(this, nullptr);
        setRoot(strip);
        resize(StripWidth, height);
        strip->setRect(QRect(0, 0, StripWidth, height));
        row = new Row(strip);
        row->setRect(QRect(0, 0, Columns * SectionWidth, height));
        for (int i = 0; i < view->getColumnCount(); ++i) {
            auto *header = new GridTableColumnPrimitive(row, view->getColumn(i));
            header->setRect(QRect(i * SectionWidth, 0, SectionWidth, height));
            header->updateLayout();
        }
    }
    ~HeaderStrip() override { delete rootPrimitive(); }
    void scrollTo(int offset) { row->setLeft(-offset); }
    Row *row;
};

int run(const GridViewBench::Options &options)
{
    WideModel model;
    Grid grid;
    grid.setViewType(Grid::TableView);
    grid.resize(StripWidth, 400);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    if (view->getColumnCount() != Columns) {
        std::printf("check: the view shows %d columns, not %d\n", view->getColumnCount(), Columns);
        return 1;
    }

    QHeaderView peer(Qt::Horizontal);
    peer.setModel(&model);
    peer.setDefaultSectionSize(SectionWidth);
    peer.setSortIndicatorShown(true);
    const int height = std::max(peer.sizeHint().height(), 24);
    peer.resize(StripWidth, height);
    peer.show();
    peer.hide();

    HeaderStrip strip(view, height);
    strip.setAttribute(Qt::WA_DontShowOnScreen);
    strip.show();

    std::vector<int> offsets;
    for (int offset = 0; offset <= Columns * SectionWidth - StripWidth; offset += 977)
        offsets.push_back(offset);
    size_t frameOurs = 0;
    size_t framePeer = 0;
    QImage ours(StripWidth, height, QImage::Format_ARGB32_Premultiplied);
    QImage theirs(StripWidth, height, QImage::Format_ARGB32_Premultiplied);
    const std::vector<double> frame = medianMs(options.repeat, {
        {[&] { strip.scrollTo(offsets[frameOurs++ % offsets.size()]); ours.fill(Qt::white); },
         [&] { strip.render(&ours, QPoint(), QRegion(), QWidget::DrawChildren); }},
        {[&] { peer.setOffset(offsets[framePeer++ % offsets.size()]); theirs.fill(Qt::white); },
         [&] { peer.viewport()->render(&theirs, QPoint(), QRegion(), QWidget::DrawChildren); }},
    });
    report("header", "scroll-frame-10000x500", frame[0], frame[1], 3);

    // Both drew headers: darker text pixels in the strip's middle row.
    auto inked = [](const QImage &image) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, image.height() / 2)) < 128 ? 1 : 0;
        return count;
    };
    const bool drawn = inked(ours) > 0 && inked(theirs) > 0;
    std::printf("check: both strips drew captions: %s\n", drawn ? "yes" : "NO");
    if (!options.pngDir.isEmpty()) {
        QDir().mkpath(options.pngDir);
        ours.save(QDir(options.pngDir).filePath(QStringLiteral("header-strip.png")));
        theirs.save(QDir(options.pngDir).filePath(QStringLiteral("header-peer.png")));
    }
    return drawn ? 0 : 1;
}

} // namespace

GRIDVIEW_BENCH_SECTION(headerpaint, "header-paint", run);
