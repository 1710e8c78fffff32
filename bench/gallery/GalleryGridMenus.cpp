// The table view's context menu, open over a column header and over a cell,
// under each application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRect>
#include <QSize>
#include <QStandardItemModel>

using namespace Kavrin;

namespace {

// The table's room beyond the open menu.
constexpr int Margin = 12;

// Tries every second pixel, from (1, 1) on, until the hit matches in kind, row and column, and
// returns the centre of the hit's rectangle, not the pixel that found it. Parts at least two
// pixels wide and high cannot slip between the steps. The result is in viewport coordinates, or
// (-1, -1) when nothing matches.
QPoint findHit(const Grid &grid, GridHitInfo::Info kind, int row, int column)
{
    const QSize size = grid.viewport()->size();
    for (int y = 1; y < size.height(); y += 2) {
        for (int x = 1; x < size.width(); x += 2) {
            const GridHitInfo hit = grid.hitInfo(QPoint(x, y));
            if (hit.info() == kind && hit.cell().rowIndex() == row && hit.columnIndex() == column)
                return hit.rect().center();
        }
    }
    return QPoint(-1, -1);
}

void paintGridMenus(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        // Declared before the grid and so destroyed after it; the model is on the stack and
        // outlives its view.
        QStandardItemModel model(8, 3);
        const char *names[] = {"Ada", "Grace", "Edsger", "Barbara", "Donald", "Niklaus", "Frances", "Alan"};
        for (int row = 0; row < 8; ++row) {
            model.setItem(row, 0, new QStandardItem(QString::fromLatin1(names[row])));
            // Row 1, the one whose cell gets the menu, reads "Grace", 1907 and 12.5. The values
            // are stored as text.
            model.setItem(row, 1, new QStandardItem(QString::number(1900 + row * 7)));
            model.setItem(row, 2, new QStandardItem(QString::number(row * 12.5, 'f', 1)));
        }
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Year"), QStringLiteral("Score")});

        Grid grid;
        grid.setPalette(QApplication::palette());
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        grid.resize(460, 420);
        VhGallery::alignTextColumns(view);
        grid.show();
        QCoreApplication::processEvents();
        // The rows and headers have to be laid out before findHit() asks where they are.
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);

        // The row is what the hit must report: -1 for a header, which belongs to no row, and 1 for
        // the second record. The column is 1, "Year", in both cases.
        const struct
        {
            const char *what;
            GridHitInfo::Info kind;
            int row;
        } places[] = {{"contextmenu-header", GridHitInfo::ColumnHeader, -1}, {"contextmenu-cell", GridHitInfo::Cell, 1}};
        for (const auto &place : places) {
            const QPoint at = findHit(grid, place.kind, place.row, 1);
            // Fails the gallery but still goes on to the other place.
            if (at.x() < 0) {
                g.fail();
                continue;
            }
            // The menu is pictured from the handler, where it stands built,
            // and then marked handled so that it never runs modally.
            QImage picture;
            // The handler holds references to this pass's point and picture, so it must be
            // disconnected before the pass ends. Left connected, it would also run for the next
            // place's menu.
            const auto connection = QObject::connect(view, &GridViewBase::contextMenu, view,
                                                     [&](ContextMenuEventArgs *args) {
                                                         QMenu *menu = args->contextMenu();
                                                         // Unlike exec(), popup() returns at once, and the
                                                         // events processed next let the menu show itself.
                                                         menu->popup(grid.viewport()->mapToGlobal(at));
                                                         QCoreApplication::processEvents();
                                                         // The table reaches past the menu on every side, so
                                                         // that the picture has no empty corners beside it.
                                                         const QRect onGrid(grid.mapFromGlobal(menu->pos()),
                                                                            menu->size());
                                                         // Only ever grows the grid. The + 1 turns QRect's
                                                         // inclusive edges into a size: a menu with right 399
                                                         // and bottom 449 asks for 412 by 462, and a grid of
                                                         // 460 by 420 becomes 460 by 462. The new size stays
                                                         // for the next place, whose hit is searched for
                                                         // afterwards.
                                                         grid.resize(grid.size().expandedTo(
                                                             QSize(onGrid.right() + 1, onGrid.bottom() + 1)
                                                             + QSize(Margin, Margin)));
                                                         QCoreApplication::processEvents();
                                                         picture = VhGallery::withPopup(&grid, menu);
                                                         menu->hide();
                                                         args->setHandled(true);
                                                     });
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
            // Delivered synchronously: when this returns, the handler has run and the picture is
            // filled, if the signal came at all.
            QCoreApplication::sendEvent(grid.viewport(), &event);
            QObject::disconnect(connection);
            // Still null when the view sent no signal for this place.
            if (picture.isNull())
                g.fail();
            else
                g.save(QStringLiteral("grid"), QString::fromLatin1(place.what), state, picture);
        }
        view->setModel(nullptr);
    });
}

} // namespace

VH_GALLERY_AREA(740, "grid", paintGridMenus);
