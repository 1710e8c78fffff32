#pragma once

#include <QPixmap>

class QPainter;
class QSize;
class QVariant;

namespace Kavrin {

// A pixmap for drawing size logical pixels sharp on the painter's device: its
// sides scaled by the device's pixel ratio, the ratio set on it. Not filled.
QPixmap kvr_createPixmapForPainter(QPainter *painter, const QSize &size);

// The picture a model value holds: image bytes in any format Qt reads, a
// pixmap, an image or a bitmap. False, and a null pixmap, for anything else
// (an icon has no single picture).
bool kvr_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap);

} // namespace Kavrin
