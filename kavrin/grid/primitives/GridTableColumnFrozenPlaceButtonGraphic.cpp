/*
 * Draws and runs a small button that shows the end where pinned rows go by default and flips it on
 * a click. The setting lives in the grid's model controller and not here: painting reads it
 * afresh, and a left release over the button writes the opposite value. The other mouse handlers
 * only ask for a repaint, so the pressed and hovered looks come from the state the base primitive
 * reports at paint time.
 */
#include "kavrin/grid/primitives/GridTableColumnFrozenPlaceButtonGraphic.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace Kavrin {

GridTableColumnFrozenPlaceButtonGraphic::GridTableColumnFrozenPlaceButtonGraphic(GridTableView *view,
                                                                                 GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_view(view)
{
}

GridTableColumnFrozenPlaceButtonGraphic::~GridTableColumnFrozenPlaceButtonGraphic() = default;

QSize GridTableColumnFrozenPlaceButtonGraphic::sizeHint() const
{
    return sizeHintFor(control());
}

QSize GridTableColumnFrozenPlaceButtonGraphic::sizeHintFor(const QWidget *control)
{
    return kvr_DPIScaled(QSize(20, 20), control);
}

void GridTableColumnFrozenPlaceButtonGraphic::paintEvent(QPainter &painter)
{
    const QRect r = boundedRect();
    const bool over = isMouseOver();
    // The pressed ground goes down first, so the icon and the hover frame stay visible on top of
    // it.
    if (over && isLeftButtonPressed())
        painter.fillRect(r, Qt::lightGray);
    GridModelController *controller = m_view->modelController();
    // Without a controller the icon is the same as for AtEnd.
    const int kind = controller && controller->defaultPinnedPosition() == AtBeginning ? 10 : 11;
    QWidget *grid = m_view->grid();
    const double zoom = m_view->options() ? m_view->options()->zoomFactor() : 1.0;
    // The icon follows the view's zoom and is rounded to whole pixels: a metric of 15 at zoom 1.5
    // is 22.5 and gives a side of 23.
    const int side = int(std::lround(kvr_gridPixelMetric(QStyle::PM_CustomBase + 11, grid) * zoom));
    const QRect square = QStyle::alignedRect(control()->layoutDirection(), Qt::AlignCenter, QSize(side, side), r);
    kvr_getGridIcon(kind, square.size(), grid).paint(&painter, square, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (over) {
        painter.save();
        painter.setPen(QColor(220, 220, 220));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the given width and height, so the rectangle
        // is shrunk to keep the right and bottom lines inside the button.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void GridTableColumnFrozenPlaceButtonGraphic::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    Q_UNUSED(event);
    update();
}

void GridTableColumnFrozenPlaceButtonGraphic::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    // A press elsewhere that ends here, or one here that ends elsewhere, switches nothing.
    if (event->button() == Qt::LeftButton && isLeftButtonPressed() && isMouseOver()) {
        // The controller is looked up again on each click; with none, the click only repaints.
        if (GridModelController *controller = m_view->modelController())
            controller->setDefaultPinnedPosition(controller->defaultPinnedPosition() == AtBeginning ? AtEnd
                                                                                                    : AtBeginning);
    }
    if (GraphicPrimitive *parent = parentGP())
        parent->update();
    else
        update();
}

void GridTableColumnFrozenPlaceButtonGraphic::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    update();
}

void GridTableColumnFrozenPlaceButtonGraphic::mouseOutEvent()
{
    update();
}

} // namespace Kavrin
