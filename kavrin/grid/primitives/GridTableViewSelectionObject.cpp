/*
 * Turns the rubber band into a selected block of rows and columns each time the pointer moves the
 * end of the band. The rows run from the start row to the row under the cursor, less an end that
 * lies outside its row. The columns are those whose visible headers meet the band once it is
 * stretched along the rows.
 */
#include "kavrin/grid/primitives/GridTableViewSelectionObject.h"

#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

namespace {

// Far enough to cross every header along the rows.
constexpr int BandUnbounded = 100000;

} // namespace

GridTableViewSelectionObject::GridTableViewSelectionObject(GridViewBase *view, const QPoint &point)
    : GridViewSelectionObject(view, point)
{
}

GridTableViewSelectionObject::~GridTableViewSelectionObject() = default;

void GridTableViewSelectionObject::selectTo(const QPoint &point)
{
    GridRowsPrimitiveAbstract *rows = rowsGP();
    GridViewBase *view = this->view();
    if (!rows || !view || !rubberBand())
        return;
    const QPoint local = rows->mapViewportFromSite(point);
    bool inside = false;
    int e = rowAt(local, &inside);
    int s = startRow();
    // An end that is not inside its row does not count. Starting outside at row 3 and dragging to
    // 6 selects 4 to 6; dragging up from 6 to a point outside row 2 selects from 3. If both ends
    // fall outside the same row, nothing is left and both become -1.
    if (s < e) {
        if (!isStartInside())
            ++s;
    } else if (e == s) {
        if (!isStartInside() && !inside)
            s = e = -1;
    } else if (!inside) {
        ++e;
    }

    // Both the band and the headers in the control's coordinates: the band
    // is fixed over the rows, the headers scroll with the view.
    QRect band = kvr_siteRect(rubberBand());
    if (isHorizontal()) {
        band.setTop(-BandUnbounded);
        band.setBottom(BandUnbounded);
    } else {
        band.setLeft(-BandUnbounded);
        band.setRight(BandUnbounded);
    }
    QList<GridColumn *> columns;
    for (GridColumnBase *base : view->columns()) {
        auto *column = qobject_cast<GridTableColumn *>(base);
        GraphicPrimitive *header = column ? column->columnGP() : nullptr;
        if (!header || !header->visibility() || !view->isColumnVisible(column))
            continue;
        if (kvr_siteRect(header).intersects(band))
            columns.append(column);
    }
    // With no row or no column met, the call is skipped and the selection stays as it was.
    if (s >= 0 && e >= 0 && !columns.isEmpty()) {
        // On an upward drag the start row comes first although its index is higher. Clear makes
        // each call replace the last block, so the selection can shrink again.
        view->selectColumnRange(view->getRow(s), view->getRow(e), columns,
                                SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    }
    if (view->layout())
        view->layout()->update();
}

} // namespace Kavrin
