// Dragging in a table: a rubber band over a block of cells while the mouse is
// still held, and a cell drag in progress, its image (three cells, then three
// whole rows) over the grid where the cursor holds it, under each
// application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QDrag>
#include <QPainter>
#include <QStandardItemModel>

using namespace Kavrin;

namespace {

// Stages two sorts of mouse drag on a newly built table of eight orders and catches each at its
// midpoint. rubberBand takes its picture between the last move and the release. cellDrag puts a
// function of its own in place of the drag's execution, keeps the image and hot spot handed to it,
// and paints them over the grid's picture afterwards. Both aim the mouse through cellCentre, which
// reads the current layout, so the strip must be laid out before a point is asked for.
QStandardItemModel *makeOrders()
{
    auto *model = new QStandardItemModel(0, 4);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Order"), QStringLiteral("Customer"), QStringLiteral("City"), QStringLiteral("Total")});
    const char *const customers[] = {"Adler", "Berg", "Costa", "Duval", "Engel", "Fiore", "Gauss", "Hale"};
    const char *const cities[] = {"Porto", "Turku", "Lyon", "Porto", "Turku", "Lyon", "Porto", "Turku"};
    for (int r = 0; r < 8; ++r) {
        auto *total = new QStandardItem;
        // Stored as a number, not as text: 120 for the first order, 120 + 7 * 37 = 379 for the
        // last.
        total->setData(120 + r * 37, Qt::DisplayRole);
        model->appendRow({new QStandardItem(QStringLiteral("A-%1").arg(1040 + r)),
                          new QStandardItem(QString::fromLatin1(customers[r])),
                          new QStandardItem(QString::fromLatin1(cities[r])), total});
    }
    return model;
}

// Goes from the row to its layout item and from there to the cell's primitive. If the engine, the
// item or the cell is missing, the result is the null point (0, 0).
QPoint cellCentre(VhGallery::GridStrip &strip, int row, int column)
{
    GridRowsLayoutEngine *engine = strip.view->layout()->rowsLayoutEngine();
    const GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
    const GraphicPrimitive *cell = item ? item->getCellGP(strip.view->getColumn(column)) : nullptr;
    return cell ? strip.centre(cell) : QPoint();
}

QImage rubberBand()
{
    VhGallery::GridStrip strip(makeOrders(), QSize(420, 230));
    strip.view->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
    strip.lay();
    const QPoint from = cellCentre(strip, 1, 1);
    // Row and column indexes count from 0: (1, 1) to (5, 2) spans rows 2 to 6 of Customer and
    // City. The offset carries the pointer a little past the last cell's centre.
    const QPoint to = cellCentre(strip, 5, 2) + QPoint(10, 4);
    strip.send(QEvent::MouseButtonPress, from);
    // A short first move starts the drag near the press; the next one stretches it to the far
    // cell.
    strip.send(QEvent::MouseMove, from + QPoint(12, 6));
    strip.send(QEvent::MouseMove, to);
    // Must come before the release, as the band is to be shown with the button still down.
    const QImage picture = strip.picture();
    strip.send(QEvent::MouseButtonRelease, to);
    return picture;
}

// The grid with the drag image where the cursor holds it, as the drag shows it.
QImage cellDrag(GridViewOptions::SelectionPolicy policy)
{
    VhGallery::GridStrip strip(makeOrders(), QSize(420, 230));
    strip.view->options()->setSelectionPolicy(policy);
    strip.lay();
    // Both policies select rows 1 to 3. Cells take column 1 alone, which makes three cells; rows
    // take columns 1 to 3.
    const bool rows = policy == GridViewOptions::MultiRowSelection;
    strip.view->selectRange(1, 3, 1, rows ? 3 : 1,
                            SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    QPixmap image;
    QPoint hotSpot;
    // The function copies what it needs and never calls exec on the drag, so no drag loop blocks
    // the run. IgnoreAction reports that nothing was dropped.
    GridCellDragObject::setDragExecutor([&](QDrag *drag, Qt::DropActions, Qt::DropAction, QObject **) {
        image = drag->pixmap();
        hotSpot = drag->hotSpot();
        return Qt::IgnoreAction;
    });
    // Row 2, column 1 lies inside the range just selected, so the press lands on a selected cell.
    const QPoint from = cellCentre(strip, 2, 1);
    // A row every look shows whole: the studio themes' taller rows leave row 6 out.
    const QPoint cursor = cellCentre(strip, 4, 2);
    strip.send(QEvent::MouseButtonPress, from);
    strip.send(QEvent::MouseMove, cursor);
    // The function holds references to image and hotSpot, which end with this call, so it has to
    // be taken out before returning.
    GridCellDragObject::setDragExecutor({});
    strip.send(QEvent::MouseButtonRelease, cursor);
    QImage picture = strip.picture();
    QPainter painter(&picture);
    // Puts the hot spot exactly on the cursor: with the cursor at (200, 120) and a hot spot of
    // (30, 10), the image starts at (170, 110).
    painter.drawPixmap(cursor - hotSpot, image);
    return picture;
}

void paintGridDragSelect(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        VhGallery::Strips strips;
        strips.emplace_back(QStringLiteral("rubber band over rows 2 to 6, Customer and City"), rubberBand());
        strips.emplace_back(QStringLiteral("cell drag in progress: three cells"),
                            cellDrag(GridViewOptions::MultiCellSelection));
        strips.emplace_back(QStringLiteral("cell drag in progress: three whole rows"),
                            cellDrag(GridViewOptions::MultiRowSelection));
        g.save(QStringLiteral("grid"), QStringLiteral("drag-select"), state, VhGallery::stripSheet(strips));
    });
}

} // namespace

VH_GALLERY_AREA(736, "grid", paintGridDragSelect);
