/*
 * Turns symbols of the regular Fluent set into icons, pixmaps and painted glyphs. The painting and
 * pixmap routes look up the symbol's text in the regular glyph table and pass it to shared helpers
 * with this class as the font, while icon() leaves the drawing to an engine. Constructing the font
 * calls kvr_ensureFluentFonts() before the family name is used.
 */
#include "FluentIconsRegular.h"

#include "FontIconEngine.h"
#include "IconFontHelpers.h"
#include "IconFontTables.h"

#include <cmath>

namespace Kavrin {

namespace {

QString glyphText(FluentIconsRegular::IconSymbol symbol)
{
    return kvr_fluentGlyphText(IconFontTables::fluentRegular,
                               IconFontTables::fluentRegularCount, symbol);
}

QString iconFamily()
{
    kvr_ensureFluentFonts();
    return QStringLiteral("FluentSystemIcons-Regular");
}

} // namespace

FluentIconsRegular::FluentIconsRegular()
    : QFont(iconFamily())
{
}

QIcon FluentIconsRegular::icon(IconSymbol symbol, const QColor &color)
{
    // No font object is built here, so the call the constructor would make is made directly. QIcon
    // takes ownership of the engine.
    kvr_ensureFluentFonts();
    return QIcon(new FontIconEngine<FluentIconsRegular, IconSymbol>(symbol, color));
}

void FluentIconsRegular::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect,
                        const QColor &color)
{
    FluentIconsRegular().paint(painter, symbol, rect, color);
}

QPixmap FluentIconsRegular::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    if (symbol == FirstSymbol)
        return QPixmap();
    return kvr_iconGlyphPixmap(FluentIconsRegular(), glyphText(symbol), size, color);
}

void FluentIconsRegular::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect,
                  const QColor &color) const
{
    // Half away from zero; heights are positive here.
    const int pixelSize = int(std::lround(rect.height()));
    // Only the height sets the pixel size: a rect 15.5 high gives 16.
    kvr_paintIconGlyph(painter, *this, pixelSize, glyphText(symbol), rect, color);
}

QPixmap FluentIconsRegular::pixmap(IconSymbol symbol, const QColor &color) const
{
    if (symbol == FirstSymbol)
        return QPixmap();
    const QString text = glyphText(symbol);
    // The pixmap is square, its side measured from this font and the glyph.
    const int side = kvr_iconGlyphSide(*this, text);
    return kvr_iconGlyphPixmap(*this, text, QSize(side, side), color);
}

} // namespace Kavrin
