/*
 * Draws a pin glyph chosen from the view's filter auto-hide option, which is read at every paint,
 * so the button keeps no pinned state of its own and needs a repaint when the option changes.
 */
#include "kavrin/grid/primitives/GridPinButtonPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>
#include <QStyle>

namespace Kavrin {

GridPinButtonPrimitive::GridPinButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GridShadeButtonPrimitive(parent), m_view(view)
{
}

GridPinButtonPrimitive::~GridPinButtonPrimitive() = default;

QSize GridPinButtonPrimitive::sizeHint() const
{
    return kvr_DPIScaled(QSize(13, 13), control());
}

void GridPinButtonPrimitive::paintEvent(QPainter &painter)
{
    painter.save();
    if (isDown())
        painter.translate(1, 1);
    const bool autoHide = m_view->options() && m_view->options()->isFilterAutoHide();
    const QRect bounds = boundedRect();
    // One pixel stays free on each side, which leaves room for the pressed shift: in a 13 by 13
    // button the 11 pixel glyph covers 1 to 11, and 2 to 12 while held down.
    const QSize side = size() - QSize(2, 2);
    const QRect glyph = QStyle::alignedRect(control()->layoutDirection(), Qt::AlignCenter, side, bounds);
    kvr_getGridIcon(autoHide ? GridThemeManager::UnpinIcon : GridThemeManager::PinIcon, side, m_view->grid())
        .paint(&painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}

} // namespace Kavrin
