// Sizing a column by mouse in a table of 1,000,000 rows x 10 columns, against
// a QTableView over the same model in a window of the same size:
//   vs-tableview: size-column-live-step — one step of a live sizing (the
//     sizing object's move with the view laid out again, and the frame that
//     shows it); the peer's QHeaderView::resizeSection and its frame.
//   marker-step: size-column-marker-step — the same step with the view's
//     showResizeContent off: a copy of the header layout takes the width and
//     only the marker's lines are painted again. The peer has no such mode
//     (it always resizes live): the figure has no peer.
// Each step moves the edge 20 pixels, back and forth, so that every step
// changes the width, and is followed by the paint it causes: live, the whole
// viewport on both sides (the peer's header and its cells); with the marker,
// the strip the marker's old and new lines lie in. The gesture is started
// once (untimed) before the rounds.

#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnSizingObject.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"

#include "GridViewBench.h"
#include "../BenchCases.h"
#include "../../tests/kavrin/grid/GeneratedTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include <cstdio>

using namespace Kavrin;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int Rows = 1000000;
constexpr int Columns = 10;
constexpr QSize WindowSize(1280, 800);
constexpr int StartWidth = 100;
constexpr int Step = 20;

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A shown grid with a sizing gesture held on the right edge of column 2.
struct SizingGrid
{
    SizingGrid(QAbstractItemModel *model, bool live)
    {
        grid.setViewType(Grid::TableView);
        grid.resize(WindowSize);
        view = static_cast<GridTableView *>(grid.rootView());
        view->tableOptions()->setShowResizeContent(live);
        view->setModel(model);
        for (int i = 0; i < Columns; ++i)
            view->getColumn(i)->setWidth(StartWidth);
        grid.show();
        QApplication::processEvents();
        viewport = grid.gridViewport();
        const GraphicPrimitive *header = view->layout()->columnPrimitive(view->getColumn(2));
        press = header->mapToSite(QPoint(header->width() - 2, header->height() / 2));
        send(QEvent::MouseMove, press, Qt::NoButton);
        send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    }
    ~SizingGrid()
    {
        send(QEvent::MouseButtonRelease, press, Qt::NoButton);
        view->setModel(nullptr);
    }
    void send(QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, point, viewport->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    // One step of the gesture and the frame that shows it: what the step
    // asked to repaint is painted, as the next frame would.
    void step()
    {
        forward = !forward;
        send(QEvent::MouseMove, press + QPoint(forward ? Step : 0, 0), Qt::LeftButton);
        QApplication::sendPostedEvents();
        auto *object = qobject_cast<GridTableColumnSizingObject *>(grid.gridViewport()->getDragDropObject());
        if (object && object->previewLayout())
            viewport->repaint(object->markerRect().adjusted(-Step - 1, 0, Step + 1, 0));
        else
            viewport->repaint();
    }
    bool sizing() const { return qobject_cast<GridTableColumnSizingObject *>(grid.gridViewport()->getDragDropObject()); }

    Grid grid;
    GridTableView *view = nullptr;
    QWidget *viewport = nullptr;
    QPoint press;
    bool forward = false;
};

int run(const GridViewBench::Options &options)
{
    GeneratedTableModel model(Rows, Columns);
    SizingGrid live(&model, true);
    SizingGrid marker(&model, false);

    QTableView peer;
    peer.setModel(&model);
    peer.resize(WindowSize);
    for (int i = 0; i < Columns; ++i)
        peer.horizontalHeader()->resizeSection(i, StartWidth);
    peer.show();
    QApplication::processEvents();
    bool peerForward = false;
    auto peerStep = [&] {
        peerForward = !peerForward;
        peer.horizontalHeader()->resizeSection(2, StartWidth + (peerForward ? Step : 0));
        QApplication::sendPostedEvents();
        peer.horizontalHeader()->viewport()->repaint();
        peer.viewport()->repaint();
    };
    PaintCounter livePaints(live.viewport);
    PaintCounter markerPaints(marker.viewport);
    PaintCounter peerPaints(peer.viewport());

    const std::vector<double> liveStep = medianMs(options.repeat, {
        {[] {}, [&] { live.step(); }},
        {[] {}, peerStep},
    });
    report("tableview", "size-column-live-step", liveStep[0], liveStep[1], 3);
    const std::vector<double> markerStep = medianMs(options.repeat, {
        {[] {}, [&] { marker.step(); }},
    });
    std::printf("marker-step: size-column-marker-step %.3f ms\n", markerStep[0]);
    std::fflush(stdout);

    const bool held = live.sizing() && marker.sizing();
    std::printf("check: both gestures still running: %s\n", held ? "yes" : "NO");
    const int liveWidth = live.view->getColumn(2)->width();
    const bool liveSized = liveWidth == StartWidth || liveWidth == StartWidth + Step;
    const bool markerKept = marker.view->getColumn(2)->width() == StartWidth;
    std::printf("check: live column follows the steps, marker column waits for the release: %s (%d, %d)\n",
                liveSized && markerKept ? "yes" : "NO", liveWidth, marker.view->getColumn(2)->width());
    const bool painted = livePaints.count > 0 && markerPaints.count > 0 && peerPaints.count > 0;
    std::printf("check: every side painted its steps: %s (grid %d, marker %d, peer %d)\n", painted ? "yes" : "NO",
                livePaints.count, markerPaints.count, peerPaints.count);
    return (held ? 0 : 1) + (liveSized && markerKept ? 0 : 1) + (painted ? 0 : 1);
}

} // namespace

GRIDVIEW_BENCH_SECTION(sizing, "sizing", run);
