#include "kavrin/grid/editors/GridPixmapHelpers.h"

#include <QBitmap>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QVariant>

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

bool kvr_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap)
{
    pixmap = QPixmap();
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return pixmap.loadFromData(value.toByteArray());
    case QMetaType::QPixmap:
        pixmap = value.value<QPixmap>();
        return true;
    case QMetaType::QImage:
        pixmap = QPixmap::fromImage(value.value<QImage>());
        return true;
    case QMetaType::QBitmap:
        pixmap = value.value<QBitmap>();
        return true;
    default:
        return false;
    }
}

} // namespace Kavrin
