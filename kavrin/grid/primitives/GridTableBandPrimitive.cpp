/*
 * Gives a band's header the behaviour of a column header, except that a right click opens the
 * quick bands list where the view's options allow it.
 */
#include "kavrin/grid/primitives/GridTableBandPrimitive.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridTableBand.h"

#include <QContextMenuEvent>

namespace Kavrin {

GridTableBandPrimitive::GridTableBandPrimitive(GraphicPrimitive *parent, GridTableBand *band)
    : GridTableColumnPrimitive(parent, band)
{
    setId(PrimitiveId);
}

GridTableBandPrimitive::~GridTableBandPrimitive() = default;

GridTableBand *GridTableBandPrimitive::band() const
{
    // The cast holds because the constructor takes nothing but a GridTableBand as the column.
    return static_cast<GridTableBand *>(column());
}

void GridTableBandPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *event)
{
    GridBandedTableView *view = band()->view();
    const GridBandedTableViewOptions *options = view->bandedOptions();
    if (options && options->bandsQuickMenuVisible()) {
        view->showQuickBandsCustomization(kvr_cursor(control()));
        event->accept();
        return;
    }
    // Without the options, or with the quick menu off, the event is left as it came for the column
    // header to handle.
    GridTableColumnPrimitive::showContextMenuEvent(point, event);
}

} // namespace Kavrin
