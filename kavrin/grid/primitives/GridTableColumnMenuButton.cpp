/*
 * Paints a column header's menu button with an opacity that follows the hover state, and on a
 * press runs the column's actions as a popup menu. The column supplies the actions, and its view
 * supplies the grid for the colours and the option that allows the tooltip. The menu blocks inside
 * the press handler, so what is needed from this object is read before it opens.
 */
#include "kavrin/grid/primitives/GridTableColumnMenuButton.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace Kavrin {

GridTableColumnMenuButton::GridTableColumnMenuButton(GridColumnBase *column, GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_column(column)
{
}

GridTableColumnMenuButton::~GridTableColumnMenuButton() = default;

double GridTableColumnMenuButton::iconOpacity() const
{
    if (isMouseOver())
        return 1.0;
    const GraphicPrimitive *header = parentGP();
    if (header && header->isMouseOverRecursive())
        return 0.6;
    return 0.0;
}

void GridTableColumnMenuButton::paintEvent(QPainter &painter)
{
    const double opacity = iconOpacity();
    if (opacity <= 0.0)
        return;
    const QRect r = boundedRect();
    QWidget *grid = m_column->view() ? m_column->view()->grid() : nullptr;
    // A mark the theme gives no colour takes the header's text colour.
    if (grid)
        painter.setPen(grid->palette().color(QPalette::ButtonText));
    const double previous = painter.opacity();
    // Multiplies with the opacity already set instead of replacing it: a painter at 0.5 draws the
    // 0.6 state at 0.3. The old value is put back for whatever is painted next.
    painter.setOpacity(previous * opacity);
    kvr_getGridIcon(5, r.size(), grid).paint(&painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.setOpacity(previous);
}

void GridTableColumnMenuButton::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(event);
    // The actions are brought up to date before the menu copies the list below; columns of other
    // types show theirs as they stand.
    if (auto *bound = qobject_cast<GridColumn *>(m_column))
        bound->updateActions();
    QPointer<GraphicControl> owner = control();
    auto *menu = new QMenu(owner);
    menu->setTitle(QCoreApplication::translate("Kavrin::GridBase", "Column Menu"));
    menu->addActions(m_column->actionGroup());
    // Mapped before the menu runs, while this button is sure to exist.
    const QPoint global = mapToGlobal(point);
    // The menu's actions may remove the column, and this button with it.
    QPointer<QMenu> guard = menu;
    // exec returns only when the menu closes, so no member may be touched after it. If the owning
    // control was destroyed meanwhile, it took the menu along, the guard is null and the delete
    // does nothing.
    menu->exec(global);
    delete guard.data();
}

void GridTableColumnMenuButton::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    GridViewBase *view = m_column->view();
    if (!view || !view->options() || !view->options()->isColumnHeaderHints())
        return;
    QToolTip::showText(event->globalPos(), QCoreApplication::translate("Kavrin::GridBase", "Column Menu"),
                       control());
    event->accept();
}

} // namespace Kavrin
