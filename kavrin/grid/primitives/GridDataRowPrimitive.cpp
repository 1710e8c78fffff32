/*
 * Manages the cells and the preview strip of a data row, and handles its painting, mouse input and
 * drops. A hash from column to cell is the row's only index of them: cells enter it hidden on
 * creation and leave it before they are deleted. The row header and the expand button may sit
 * inside a cell without belonging to it, so they are moved out before that cell goes. Table rows
 * add a scroll offset in front of the common painting.
 */
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/primitives/GridTreeCellPrimitive.h"
#include "kavrin/grid/views/GridCellMetrics.h"

#include <QMouseEvent>
#include <QPainter>

namespace Kavrin {

GridDataRowPrimitive::GridDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
{
    setId(PrimitiveId);
    setOverflow(ScrollOverflowHidden);
    m_previewRow = new GridTablePreviewRowPrimitive(item->view(), this, item);
}

GridDataRowPrimitive::~GridDataRowPrimitive()
{
    // The hash is emptied before the cells are deleted, so a lookup made during their destruction
    // finds nothing rather than a dangling pointer.
    const QList<GridTableCellPrimitive *> cells = m_cells.values();
    m_cells.clear();
    qDeleteAll(cells);
    delete m_previewRow;
}

GridTableCellPrimitive *GridDataRowPrimitive::cell(const GridColumnBase *column) const
{
    // The cast only matches the hash's key type; the column is not changed. An unknown column
    // gives null.
    return m_cells.value(const_cast<GridColumnBase *>(column), nullptr);
}

GridTableCellPrimitive *GridDataRowPrimitive::createCell(GridColumnBase *column)
{
    GridTableCellPrimitive *cell = kvr_isTreeGrid(view())
        ? new GridTreeCellPrimitive(view(), this, item(), column)
        : new GridTableCellPrimitive(view(), this, item(), column);
    cell->setId(GridTableCellPrimitiveAbstract::CellId);
    cell->setVisibility(false);
    // An insert replaces an existing entry without deleting its cell, so a column's old cell has
    // to be removed before a new one is created.
    m_cells.insert(column, cell);
    // Only this column type carries cell buttons; for other columns the cell is left without any.
    if (auto *bound = qobject_cast<GridColumn *>(column)) {
        for (GridCellButtonInfo *info : bound->buttons())
            cell->createButton(info);
    }
    return cell;
}

// Does nothing for a column without a cell. The row header is left without a parent, while the
// expand button returns to the preview row it came from.
void GridDataRowPrimitive::removeCell(GridColumnBase *column)
{
    GridTableCellPrimitive *cell = m_cells.value(column, nullptr);
    if (!cell)
        return;
    // Both may have been put inside the first cell; they outlive it.
    if (GraphicPrimitive *header = item()->rowHeaderGP(); header && header->parentGP() == cell)
        header->setParentGP(nullptr);
    if (GraphicPrimitive *button = m_previewRow->expandButton(); button && button->parentGP() == cell)
        button->setParentGP(m_previewRow);
    // Taken out of the hash first, so that nothing run by the deletion can look the cell up again.
    m_cells.remove(column);
    cell->removeButtons();
    delete cell;
}

void GridDataRowPrimitive::resetCellEditor(GridColumnBase *column)
{
    if (GridTableCellPrimitive *cell = m_cells.value(column, nullptr))
        cell->resetEditor();
}

void GridDataRowPrimitive::updateCells()
{
    for (GridTableCellPrimitive *cell : std::as_const(m_cells))
        cell->setDirty();
    m_previewRow->setDirty();
}

// A horizontal row of 200 by 24 with a grip of 4 gives a strip 200 wide from y = 20 to the bottom.
// A zero extent gives an empty rectangle, which the mouse handlers take as no grip.
QRect GridDataRowPrimitive::rowGripRect() const
{
    const int grip = rowGripExtent();
    if (orientation() == Qt::Horizontal)
        return QRect(0, height() - grip, width(), grip);
    return QRect(width() - grip, 0, grip, height());
}

void GridDataRowPrimitive::paintEvent(QPainter &painter)
{
    GridRowPrimitiveAbstract::paintEvent(painter);
    GridEditorStyleOption option;
    initRowStyleOption(option, cellsRect(isRowSelection()));
    // Comes after the base painting, so that the selection lies over it.
    paintSelection(painter, option);
}

void GridDataRowPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(event);
    const QRect grip = rowGripRect();
    if (!grip.isEmpty() && grip.contains(point))
        setCursor(orientation() == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    else
        setCursor(QCursor());
}

// A press on the grip stops here, so grabbing the strip does not move the focus to the row.
void GridDataRowPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    const QRect grip = rowGripRect();
    if (!grip.isEmpty() && grip.contains(point))
        return;
    GridRowPrimitiveAbstract::mousePressEvent(point, event);
}

// Objects other than dragged cells are left undecided rather than refused. For dragged cells the
// row is tested as a whole, so the position is above, below or outside, and the drag object has
// the last word.
GraphicPrimitive::DropResult GridDataRowPrimitive::checkDragDropEvent(const QPoint &point,
                                                                        GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridCellDragObject *>(object);
    if (!drag)
        return DropUndecided;
    const int position = kvr_getRowMovePosition(this, point, drag->recordOrientation(), true);
    return drag->checkDropTarget(position, false, this) ? DropAccepted : DropNone;
}

GridDragDropObject *GridDataRowPrimitive::createDragDropObject(const QPoint &point)
{
    // Row sizing arrives with the row sizing drag object.
    Q_UNUSED(point);
    return nullptr;
}

GridTableDataRowPrimitive::GridTableDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridDataRowPrimitive(parent, item)
{
}

void GridTableDataRowPrimitive::paintEvent(QPainter &painter)
{
    // The whole row is shifted by the scroll offset only when the view has no fixed left part.
    // With one, a common shift would move the fixed columns as well, so the painter is left as it
    // is.
    if (viewPrimitive()->fixedLeftExtent() <= 0)
        painter.translate(-scrollX(), -scrollY());
    GridDataRowPrimitive::paintEvent(painter);
}

int GridTableDataRowPrimitive::scrollX() const
{
    return kvr_tableRowScrollX(this);
}

int GridTableDataRowPrimitive::scrollY() const
{
    return kvr_tableRowScrollY(this);
}

GridDataRowPrimitive *kvr_dataRowGPCast(GraphicPrimitive *primitive)
{
    // The id alone justifies the cast, so no other kind of primitive may use the same id.
    return primitive && primitive->id() == GridDataRowPrimitive::PrimitiveId
        ? static_cast<GridDataRowPrimitive *>(primitive)
        : nullptr;
}

} // namespace Kavrin
