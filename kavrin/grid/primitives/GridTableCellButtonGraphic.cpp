/*
 * Paints one cell button as a tool button of the grid's style and turns a completed click into the
 * column's buttonClicked signal. Its look comes from the shared button info, while the enabled
 * flag is its own and is set by the cell. Hover changes go back to the cell, which works out again
 * which buttons show and how wide they are.
 */
#include "kavrin/grid/primitives/GridTableCellButtonGraphic.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolTip>

namespace Kavrin {

GridTableCellButtonGraphic::GridTableCellButtonGraphic(GridTableCellPrimitive *cell, GridCellButtonInfo *info)
    : GraphicPrimitive(cell),
      m_cell(cell),
      m_info(info)
{
    setId(ButtonId);
}

GridTableCellButtonGraphic::~GridTableCellButtonGraphic() = default;

void GridTableCellButtonGraphic::paintEvent(QPainter &painter)
{
    QStyleOptionToolButton option;
    m_info->initStyleOption(&option);
    option.rect = boundedRect();
    option.palette = control()->palette();
    if (m_enabled)
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Enabled;
    option.state |= isLeftButtonPressed() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    QWidget *grid = m_cell->view()->grid();
    grid->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, grid);
}

void GridTableCellButtonGraphic::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    Q_UNUSED(event);
    // A click counts only if the button is enabled, was pressed and still has the mouse over it:
    // dragging off before the release cancels it. The index sent is the button's place in the
    // cell's list, the same one buttonStateChanged reports.
    if (m_enabled && isLeftButtonPressed() && isMouseOver()) {
        GridTableCellPrimitive *cell = m_cell;
        GridViewBase *view = cell->view();
        const int index = int(cell->buttons().indexOf(this));
        auto *column = qobject_cast<GridTableColumn *>(view->getColumn(cell->columnIndex()));
        if (column) {
            CellButtonClickEventArgs args(index, column, cell->gridRow());
            emit column->buttonClicked(&args);
        }
        cell->updateButtons();
    }
    repaint();
}

void GridTableCellButtonGraphic::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    // Hovering a button counts as hovering its cell, so the cell has to run its show and slide
    // rules again.
    m_cell->updateButtons();
    m_cell->update();
}

void GridTableCellButtonGraphic::mouseOutEvent()
{
    m_cell->updateButtons();
    m_cell->update();
}

void GridTableCellButtonGraphic::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    const QString &text = m_info->toolTip();
    if (text.isEmpty()) {
        // Takes down a tip that may still be up from another place; the event stays unaccepted.
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), text, control());
    event->accept();
}

} // namespace Kavrin
