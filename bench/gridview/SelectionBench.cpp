// Selecting in a table of 1,000,000 rows x 10 columns, against a QTableView
// over the same model in a window of the same size:
//   vs-tableview: select-all-frame: Select All, then the frame that shows
//     it; the peer's selectAll and the repaint of its viewport.
//   vs-tableview: page-down-frame: a Page Down key, then the next frame.
// Each round clears the selection (untimed) before Select All; Page Down
// goes on from where the last round left the focus.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"

#include "GridViewBench.h"
#include "../BenchCases.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>

#include <cstdio>

using namespace Kavrin;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int Rows = 1000000;
constexpr int Columns = 10;
constexpr QSize WindowSize(1280, 800);

// Values computed on demand: numbers, halves and short strings by column.
class MillionRowsModel : public QAbstractTableModel
{
public:
    // A valid parent gives 0 here and in columnCount, so the table is flat: cells have no
    // children, and only the invisible root reports rows.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Columns 0, 3, 6 and 9 hold the row number, 1, 4 and 7 half of it, and 2, 5 and 8 text.
        switch (index.column() % 3) {
        case 0:
            return index.row();
        case 1:
            return index.row() * 0.5;
        default:
            // Zero-padded to 11 digits, so row 42 gives r00000000042 and the text sorts in row
            // order.
            return QStringLiteral("r%1").arg(index.row(), 11, 10, QLatin1Char('0'));
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("Col%1").arg(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
};

// sendEvent delivers straight to the widget and returns once the key is handled, so the caller can
// draw the moved focus at once, and the events may live on the stack.
void pressPageDown(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

int run(const GridViewBench::Options &options)
{
    // Declared before the grid and the peer, so it is destroyed after both views that use it.
    MillionRowsModel model;

    Grid grid;
    grid.setViewType(Grid::TableView);
    grid.resize(WindowSize);
    GridViewBase *view = grid.rootView();
    view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    view->setModel(&model);
    // Must be set before show(): the window then gets its layout and counts as visible without
    // appearing on the screen.
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.show();
    QWidget *viewport = grid.gridViewport();

    QTableView peer;
    peer.setModel(&model);
    // Whole rows with extended selection, to match the grid's multi-row policy.
    peer.setSelectionBehavior(QAbstractItemView::SelectRows);
    peer.setSelectionMode(QAbstractItemView::ExtendedSelection);
    peer.resize(WindowSize);
    peer.setAttribute(Qt::WA_DontShowOnScreen);
    peer.show();
    // Gives the peer a current row, from which Page Down starts and against which its movement is
    // checked.
    peer.setCurrentIndex(model.index(0, 0));
    // Handles the pending layout and resize events before the viewport sizes are read for the
    // images.
    QApplication::processEvents();

    QImage ours(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    QImage theirs(peer.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // render() paints within the call, so a frame's cost falls inside the timed step instead of
    // waiting for a later paint event.
    auto frameOurs = [&] { viewport->render(&ours, QPoint(), QRegion(), QWidget::DrawChildren); };
    auto frameTheirs = [&] { peer.viewport()->render(&theirs, QPoint(), QRegion(), QWidget::DrawChildren); };

    // Each pair is a preparation and a timed step. The preparation handles events after clearing,
    // so repaints left over from it don't count towards Select All.
    const std::vector<double> selectAll = medianMs(options.repeat, {
        {[&] { view->deselectAll(); QApplication::processEvents(); },
         [&] { view->selectAll(); frameOurs(); }},
        {[&] { peer.clearSelection(); QApplication::processEvents(); },
         [&] { peer.selectAll(); frameTheirs(); }},
    });
    report("tableview", "select-all-frame", selectAll[0], selectAll[1], 3);
    // Checked before the paging below, because a plain Page Down in the peer replaces its
    // selection with the new current row.
    const bool allOurs = view->modelController()->isAllSelected();
    const bool allTheirs = peer.selectionModel()->selectedRows().size() == Rows;
    std::printf("check: both selected every row: %s\n", allOurs && allTheirs ? "yes" : "NO");

    const int startOurs = view->focusedRowIndex();
    const int startTheirs = peer.currentIndex().row();
    const std::vector<double> pageDown = medianMs(options.repeat, {
        {[] {}, [&] { pressPageDown(&grid); frameOurs(); }},
        {[] {}, [&] { pressPageDown(&peer); frameTheirs(); }},
    });
    report("tableview", "page-down-frame", pageDown[0], pageDown[1], 3);
    // Compares only the rows before the first and after the last press, not each single step.
    const bool movedOurs = view->focusedRowIndex() > startOurs;
    const bool movedTheirs = peer.currentIndex().row() > startTheirs;
    std::printf("check: both moved down: %s (grid to row %d, peer to row %d)\n",
                movedOurs && movedTheirs ? "yes" : "NO", view->focusedRowIndex(), peer.currentIndex().row());

    // Both images were last drawn by the Page Down rounds, so the saved pictures show that state,
    // not Select All.
    if (!options.pngDir.isEmpty()) {
        QDir().mkpath(options.pngDir);
        ours.save(QDir(options.pngDir).filePath(QStringLiteral("selection-grid.png")));
        theirs.save(QDir(options.pngDir).filePath(QStringLiteral("selection-peer.png")));
    }
    // Counts failed checks, from 0 to 2; the timings don't affect it.
    return (allOurs && allTheirs ? 0 : 1) + (movedOurs && movedTheirs ? 0 : 1);
}

} // namespace

GRIDVIEW_BENCH_SECTION(selection, "selection", run);
