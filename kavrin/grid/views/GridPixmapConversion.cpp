/*
 * Converts between the picture values a model holds and QPixmap, choosing by meta type id in both
 * directions. Passing the id of the stored value when writing gives the picture back in the form
 * it came in.
 */
#include "kavrin/grid/views/GridPixmapConversion.h"

#include <QBitmap>
#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>

namespace Kavrin {

bool kvr_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap)
{
    // Cleared first, so that the caller's old picture does not outlast a refused value.
    pixmap = QPixmap();
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return pixmap.loadFromData(value.toByteArray());
    case QMetaType::QPixmap:
        pixmap = value.value<QPixmap>();
        // A null QPixmap also returns true: the result tells that the type fits, not that there is
        // something to draw.
        return true;
    case QMetaType::QImage:
    case QMetaType::QBitmap:
        QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<QPixmap>(), &pixmap);
        return true;
    default:
        return false;
    }
}

QPixmap kvr_variant_to_pixmap(const QVariant &value)
{
    QPixmap pixmap;
    kvr_qvariant_to_pixmap(value, pixmap);
    return pixmap;
}

QVariant kvr_pixmap_to_variant(int metaTypeId, const QPixmap &pixmap)
{
    switch (metaTypeId) {
    case QMetaType::QByteArray: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pixmap.save(&buffer, "PNG");
        return bytes;
    }
    case QMetaType::QPixmap:
        return pixmap;
    case QMetaType::QIcon:
        return QIcon(pixmap);
    case QMetaType::QImage:
        return pixmap.toImage();
    case QMetaType::QBitmap:
        return QBitmap::fromPixmap(pixmap);
    default: {
        QVariant value(pixmap);
        value.convert(QMetaType(metaTypeId));
        return value;
    }
    }
}

} // namespace Kavrin
