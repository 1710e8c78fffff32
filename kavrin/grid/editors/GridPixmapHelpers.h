#pragma once

#include <QIcon>
#include <QPixmap>

class QColor;
class QPainter;
class QRect;
class QSize;
class QString;

namespace Kavrin {

// A pixmap for drawing size logical pixels sharp on the painter's device: its
// sides scaled by the device's pixel ratio, the ratio set on it. Not filled.
QPixmap kvr_createPixmapForPainter(QPainter *painter, const QSize &size);

// A compiled-in image whose magenta pixels are its transparent ones.
QIcon kvr_keyedIcon(const QString &resource);

// A kind that keeps its value out of the cell shows only its icon there,
// centred, greyed when the cell is disabled.
void kvr_paintKindIcon(QPainter &painter, const QIcon &icon, const QRect &rect, bool enabled);
// The same for an icon that is a plain glyph: drawn in the colour given, so
// that it reads as the cell's text does on light, dark and selected grounds.
void kvr_paintKindGlyph(QPainter &painter, const QIcon &icon, const QRect &rect, const QColor &color);
// A plain glyph as an icon drawn in the painter's pen colour, for fields
// that paint their icon beside text in the text's colour.
QIcon kvr_penGlyphIcon(const QIcon &glyph);

} // namespace Kavrin
