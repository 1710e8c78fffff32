#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/FluentIcons.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>

namespace Kavrin {

namespace {

// The pressed or hovered cross, lightened on a dark ground until it stands
// out.
const QColor CloseRed(0xC2, 0x1C, 0x14);

} // namespace

GridCloseButtonPrimitive::GridCloseButtonPrimitive(GraphicPrimitive *parent)
    : GridShadeButtonPrimitive(parent)
{
    setToolTip(GridBase::tr_compatible("Close"));
}

GridCloseButtonPrimitive::~GridCloseButtonPrimitive() = default;

QSize GridCloseButtonPrimitive::sizeHint() const
{
    return kvr_DPIScaled(QSize(13, 13), control());
}

void GridCloseButtonPrimitive::paintEvent(QPainter &painter)
{
    const QRect r = boundedRect();
    painter.save();
    if (isDown()) {
        const int shift = kvr_DPIScaled(1, control());
        painter.translate(shift, shift);
    }
    const QIcon icon = FluentIcons::icon(FluentIcons::Dismiss, QColor());
    if (isDown() || isMouseOver()) {
        const QColor ground = control() ? control()->palette().color(QPalette::Window) : QColor(Qt::white);
        painter.setPen(kvr_colorWithContrast(CloseRed, ground, 3.0));
        painter.setOpacity(1.0);
    } else {
        painter.setOpacity(0.5);
    }
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(height(), height()), r);
    icon.paint(&painter, square, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}

} // namespace Kavrin
