#pragma once

#include <QPixmap>

class QPainter;
class QSize;

namespace Kavrin {

// A pixmap for drawing size logical pixels sharp on the painter's device: its
// sides scaled by the device's pixel ratio, the ratio set on it. Not filled.
QPixmap kvr_createPixmapForPainter(QPainter *painter, const QSize &size);

} // namespace Kavrin
