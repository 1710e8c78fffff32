#include "kavrin/grid/editors/GridPixmapHelpers.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace Kavrin {

QPixmap kvr_createPixmapForPainter(QPainter *painter, const QSize &size)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    QPixmap pixmap(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace Kavrin
