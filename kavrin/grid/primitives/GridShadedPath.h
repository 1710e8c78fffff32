#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QRect>

class QPainter;

namespace Kavrin {

// The frame of the grid's balloon popups: the path filled white, then with
// brush and, with shade, the theme's shade gradient; the border drawn inside
// the path with the pen's brush, so that neighbouring pixels stay untouched.
void kvr_drawShadedPath(QPainter *painter, const QPainterPath &path, const QBrush &brush, const QPen &pen,
                        bool shade);
// The mean colour of the shaded path as drawn above, within rect: the
// ground that text drawn there must stand out from.
QColor kvr_shadedPathGroundColor(const QPainterPath &path, const QBrush &brush, const QPen &pen, const QRect &rect);

} // namespace Kavrin
