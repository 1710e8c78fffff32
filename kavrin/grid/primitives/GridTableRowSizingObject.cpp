/*
 * Turns a drag on a row's edge into a live change of that row's extent. The constructor records
 * what the gesture needs, and a move away from the press point sets the extent to the one at the
 * press plus the whole distance since. The rows are laid out again at each such move, and the end
 * of the gesture asks the layout for a full update.
 */
#include "kavrin/grid/primitives/GridTableRowSizingObject.h"

#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

// The item is only read here, not kept: items are recycled and may show another row later, so the
// row itself is held by value.
GridTableRowSizingObject::GridTableRowSizingObject(GridRowLayoutItem *item, int orientation,
                                                   const QPoint &pressPoint)
    : GridDragDropObject(nullptr)
    , m_view(item->view())
    , m_orientation(orientation)
    , m_startPos(pressPoint)
    , m_row(item->row())
    , m_startExtent(orientation == VerticalOrientation ? item->rect().width() : item->rect().height())
{
    setImmediateStart(true);
}

GridTableRowSizingObject::~GridTableRowSizingObject() = default;

bool GridTableRowSizingObject::isAccepted() const
{
    return true;
}

void GridTableRowSizingObject::beginEvent()
{
    setAcceptedCursor(QCursor(m_orientation == VerticalOrientation ? Qt::SplitHCursor : Qt::SplitVCursor));
    GridDragDropObject::beginEvent();
}

void GridTableRowSizingObject::moveEvent(const QPoint &point)
{
    GridDragDropObject::moveEvent(point);
    auto *layout = m_view ? qobject_cast<GridTableViewPrimitive *>(m_view->layout()) : nullptr;
    if (!layout)
        return;
    const int d = m_orientation == VerticalOrientation ? point.x() - m_startPos.x() : point.y() - m_startPos.y();
    if (d == 0)
        return;
    // Measured from the press, not from the last move: with a start extent of 20, distances of 5
    // and then 3 give 25 and then 23.
    layout->setRowHeight(m_row, m_startExtent + d);
    layout->layoutRows(true);
    if (GridRowsPrimitiveAbstract *rows = layout->rowsGP())
        rows->update();
}

void GridTableRowSizingObject::acceptEvent()
{
    if (m_view && m_view->layout())
        m_view->layout()->updateLayout();
}

} // namespace Kavrin
