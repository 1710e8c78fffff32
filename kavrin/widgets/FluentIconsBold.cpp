/*
 * Renders symbols of the filled icon font, either at once or later through an icon engine. The
 * lookup table in glyphText() and the family in iconFamily() are chosen separately and have to
 * belong to the same font, so change them together. Functions that work without a caller's
 * FluentIconsBold make a temporary one or leave the font to the engine.
 */
#include "FluentIconsBold.h"

#include "FontIconEngine.h"
#include "IconFontHelpers.h"
#include "IconFontTables.h"

#include <cmath>

namespace Kavrin {

namespace {

QString glyphText(FluentIconsBold::IconSymbol symbol)
{
    return kvr_fluentGlyphText(IconFontTables::fluentFilled,
                               IconFontTables::fluentFilledCount, symbol);
}

QString iconFamily()
{
    kvr_ensureFluentFonts();
    return QStringLiteral("FluentSystemIcons-Filled");
}

} // namespace

FluentIconsBold::FluentIconsBold()
    : QFont(iconFamily())
{
}

QIcon FluentIconsBold::icon(IconSymbol symbol, const QColor &color)
{
    kvr_ensureFluentFonts();
    // No size is fixed here: the engine gets only the symbol and the colour.
    return QIcon(new FontIconEngine<FluentIconsBold, IconSymbol>(symbol, color));
}

void FluentIconsBold::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect,
                        const QColor &color)
{
    FluentIconsBold().paint(painter, symbol, rect, color);
}

QPixmap FluentIconsBold::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    if (symbol == FirstSymbol)
        return QPixmap();
    return kvr_iconGlyphPixmap(FluentIconsBold(), glyphText(symbol), size, color);
}

void FluentIconsBold::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect,
                  const QColor &color) const
{
    // Half away from zero; heights are positive here.
    const int pixelSize = int(std::lround(rect.height()));
    // The pixel size comes from the height alone: a rectangle of 40 by 15.5 gives 16.
    kvr_paintIconGlyph(painter, *this, pixelSize, glyphText(symbol), rect, color);
}

QPixmap FluentIconsBold::pixmap(IconSymbol symbol, const QColor &color) const
{
    if (symbol == FirstSymbol)
        return QPixmap();
    const QString text = glyphText(symbol);
    // With no size requested, this font and glyph decide the side of the square.
    const int side = kvr_iconGlyphSide(*this, text);
    return kvr_iconGlyphPixmap(*this, text, QSize(side, side), color);
}

} // namespace Kavrin
