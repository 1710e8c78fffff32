#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace Kavrin {

// Shared steps of the icon-font classes.

// Registers the Fluent fonts that are not installed, once per process.
void kvr_ensureFluentFonts();

// Draws text (one glyph) centred in rect with font at the given pixel size and
// in color; the painter's font, pen and text antialiasing come back as they were.
void kvr_paintIconGlyph(QPainter *painter, QFont font, int pixelSize, const QString &text,
                        const QRectF &rect, const QColor &color);

// A transparent pixmap of size with text painted over all of it; null for an
// invalid or empty size.
QPixmap kvr_iconGlyphPixmap(const QFont &font, const QString &text, const QSize &size,
                            const QColor &color);

// Side of the square that holds the glyph at font's own size.
int kvr_iconGlyphSide(const QFont &font, const QString &text);

// The one-character string of a Fluent symbol; empty for a symbol outside the table.
QString kvr_fluentGlyphText(const char32_t *table, int count, int symbol);

// The icon engines' colour rules: the given colour when valid, else fallback;
// dark grey for disabled icons; a selected icon whose colour would vanish on
// the selection takes the selection's text colour.
QColor kvr_iconEngineColor(const QColor &color, const QColor &fallback, QIcon::Mode mode);

} // namespace Kavrin
