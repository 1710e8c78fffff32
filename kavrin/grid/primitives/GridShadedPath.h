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
// With a valid text colour the shade is kept faint enough for that text to
// read at 4.5:1 on every part of it, its darkest corner included.
void kvr_drawShadedPath(QPainter *painter, const QPainterPath &path, const QBrush &brush, const QPen &pen,
                        bool shade, const QColor &text = QColor());
// The mean colour of the shaded path as drawn above for text, within rect:
// the ground of what stands there.
QColor kvr_shadedPathGroundColor(const QPainterPath &path, const QBrush &brush, const QPen &pen, const QRect &rect,
                                 const QColor &text);
// One text colour for everything written on a shaded path over brush: the
// preferred colour moved until it reads on the unshaded ground with room to
// spare, so that the shade drawn for it (above) can still show.
QColor kvr_shadedPathTextColor(const QBrush &brush, const QColor &preferred);
// The border colour of a shaded path as drawn above, moved towards black or
// white until it stands out 3:1 from the path's ground just inside it, along
// every side, and from outside, what lies around the path.
QColor kvr_shadedPathEdgeColor(const QPainterPath &path, const QBrush &brush, const QPen &pen, bool shade,
                               const QColor &text, const QColor &outside);

} // namespace Kavrin
