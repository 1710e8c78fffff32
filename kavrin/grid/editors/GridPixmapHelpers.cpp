#include "kavrin/grid/editors/GridPixmapHelpers.h"

#include <QBitmap>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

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

QIcon kvr_keyedIcon(const QString &resource)
{
    QPixmap pixmap(resource);
    if (!pixmap.isNull())
        pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
    return QIcon(pixmap);
}

void kvr_paintKindIcon(QPainter &painter, const QIcon &icon, const QRect &rect, bool enabled)
{
    icon.paint(&painter, rect, Qt::AlignHCenter | Qt::AlignVCenter, enabled ? QIcon::Normal : QIcon::Disabled,
               QIcon::Off);
}

} // namespace Kavrin
