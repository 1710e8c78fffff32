/*
 * Measures, stacks and paints the areas into which a view's layout primitive is split. The layout
 * primitive first asks an area for its sizeHint, then gives it a rectangle and calls
 * layoutChildren to place the children inside. The footer also reports the mouse entering and
 * leaving, which drives its sliding.
 */
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"

#include "kavrin/grid/views/GridViewLayoutPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QPainter>

namespace Kavrin {

GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive(GridViewLayoutPrimitive *layout)
    : GraphicPrimitive(layout), m_layout(layout)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
    setBorder(0);
}

QSize GridViewLayoutItemPrimitive::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const GraphicPrimitive *child : childrenGP()) {
        if (!child->visibility())
            continue;
        const QSize hint = child->sizeHint();
        // Widths are compared and heights added: children of 100x20 and 80x30 give 100x50 before
        // the borders.
        width = qMax(width, hint.width());
        height += hint.height();
    }
    return QSize(width + borderLeft() + borderRight(), height + borderTop() + borderBottom());
}

void GridViewLayoutItemPrimitive::layoutChildren()
{
    const QRect area = boundedRect();
    int top = 0;
    for (GraphicPrimitive *child : childrenGP()) {
        if (!child->visibility())
            continue;
        const QSize hint = child->sizeHint();
        // In an area 300 wide, a child with the hint 0x20 gets 300x20 and the next child starts at
        // 20.
        const int width = hint.width() == 0 ? area.width() : hint.width();
        const int height = hint.height() == 0 ? area.height() : hint.height();
        child->setRect(QRect(0, top, width, height));
        top += height;
    }
}

static void paintAreaBackground(GridViewLayoutItemPrimitive *area, QPainter &painter)
{
    // A layout that is not a GridViewPrimitiveBase has no panel background to paint, so the area
    // stays unpainted.
    if (auto *view = qobject_cast<GridViewPrimitiveBase *>(area->layoutGP()))
        view->paintPanelBackground(&painter, area->boundedRect());
}

void GridViewHeaderPrimitive::paintEvent(QPainter &painter)
{
    paintAreaBackground(this, painter);
}

QSize GridViewTopRowsPrimitive::sizeHint() const
{
    // With a zero hint layoutAreas reserves no room for this area.
    return QSize(0, 0);
}

void GridViewCentralRowsPrimitive::layoutChildren()
{
    // Only the first child is placed, whatever its hint.
    if (!childrenGP().isEmpty())
        childrenGP().constFirst()->setRect(boundedRect());
}

void GridViewFooterPrimitive::paintEvent(QPainter &painter)
{
    paintAreaBackground(this, painter);
}

void GridViewFooterPrimitive::mouseOverEvent(const QPoint &point)
{
    GridViewLayoutItemPrimitive::mouseOverEvent(point);
    layoutGP()->showFooter();
}

void GridViewFooterPrimitive::mouseOutEvent()
{
    GridViewLayoutItemPrimitive::mouseOutEvent();
    // Onto one of its own panels is still over the footer.
    if (!isMouseOverRecursive())
        layoutGP()->hideFooter();
}

} // namespace Kavrin
