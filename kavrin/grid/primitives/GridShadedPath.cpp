#include "kavrin/grid/primitives/GridShadedPath.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace Kavrin {

namespace {

constexpr double ShadeOpacity = 0.85;

} // namespace

void kvr_drawShadedPath(QPainter *painter, const QPainterPath &path, const QBrush &brush, const QPen &pen, bool shade)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPathStroker stroker(pen);
    stroker.setWidth(pen.widthF() * 2);
    const QPainterPath stroke = stroker.createStroke(path);
    const QPainterPath ring = stroke.subtracted(stroke.subtracted(path));
    painter->fillPath(path, Qt::white);
    painter->fillPath(path, brush);
    if (shade) {
        const double opacity = painter->opacity();
        painter->setOpacity(opacity * ShadeOpacity);
        painter->fillPath(path, GridBase::themeManager()->shadeGradient(path.boundingRect().toRect()));
        painter->setOpacity(opacity);
    }
    painter->fillPath(ring, pen.brush());
    painter->restore();
}

} // namespace Kavrin
