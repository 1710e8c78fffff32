/*
 * Draws the symbols of the resizable icon font as a QIcon, as a pixmap or straight onto a painter.
 * glyphText() turns a symbol into a string for that font, and shared helpers render it.
 * paintSymbol() and the pixmap() that takes a size build a temporary FluentIcons, while the const
 * members draw with the object itself and so with its current font settings.
 */
#include "FluentIcons.h"

#include "FontIconEngine.h"
#include "IconFontHelpers.h"
#include "IconFontTables.h"

#include <cmath>

namespace Kavrin {

namespace {

QString glyphText(FluentIcons::IconSymbol symbol)
{
    return kvr_fluentGlyphText(IconFontTables::fluentResizable,
                               IconFontTables::fluentResizableCount, symbol);
}

QString iconFamily()
{
    // Called from the constructor's initializer, so this runs before QFont receives the family
    // name.
    kvr_ensureFluentFonts();
    return QStringLiteral("FluentSystemIcons-Resizable");
}

} // namespace

FluentIcons::FluentIcons()
    : QFont(iconFamily())
{
}

QIcon FluentIcons::icon(IconSymbol symbol, const QColor &color)
{
    kvr_ensureFluentFonts();
    // QIcon takes ownership of the engine.
    return QIcon(new FontIconEngine<FluentIcons, IconSymbol>(symbol, color));
}

void FluentIcons::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect,
                        const QColor &color)
{
    FluentIcons().paint(painter, symbol, rect, color);
}

QPixmap FluentIcons::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    // FirstSymbol gives a null pixmap, before any glyph lookup.
    if (symbol == FirstSymbol)
        return QPixmap();
    return kvr_iconGlyphPixmap(FluentIcons(), glyphText(symbol), size, color);
}

void FluentIcons::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect,
                  const QColor &color) const
{
    // Half away from zero; heights are positive here.
    const int pixelSize = int(std::lround(rect.height()));
    kvr_paintIconGlyph(painter, *this, pixelSize, glyphText(symbol), rect, color);
}

QPixmap FluentIcons::pixmap(IconSymbol symbol, const QColor &color) const
{
    if (symbol == FirstSymbol)
        return QPixmap();
    const QString text = glyphText(symbol);
    const int side = kvr_iconGlyphSide(*this, text);
    return kvr_iconGlyphPixmap(*this, text, QSize(side, side), color);
}

} // namespace Kavrin
