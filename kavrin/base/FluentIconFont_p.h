/*
 * Generates the whole implementation of an icon font class from its name, symbol table and font
 * family. A symbol is turned into text through the table, and the shared glyph helpers then draw
 * that text, either with a given painter or into a new pixmap. The static functions build a
 * temporary font of the class, while the const members draw with the object's own font, so a
 * weight set on it takes effect. The fonts are loaded before the family name is first used. A
 * source file includes the class's header and expands the macro once inside namespace Kavrin.
 */
#pragma once

// Not part of the API: the one body of the three Fluent System Icons font
// classes, which differ only in their symbol table and font family.

#include "FontIconEngine.h"
#include "IconFontHelpers.h"
#include "IconFontTables.h"

#include <cmath>

// The argument table names both the array and, with Count appended, its length; family must be a
// string literal for QStringLiteral. Comments in the body need the block form, since a line
// comment would swallow the continued lines after it. In paint, a height of 16.5 gives 17 pixels,
// and one below 0.5 gives 0, for which nothing is drawn. FirstSymbol yields a null pixmap from
// both pixmap functions. The const pixmap measures the glyph at the font's own size: a box of 12
// by 10 gives a 12 by 12 pixmap, in which the glyph is drawn again at 12 pixels.
#define KVR_DEFINE_FLUENT_ICON_FONT(Class, table, family)                                          \
    namespace {                                                                                    \
    QString Class##GlyphText(Class::IconSymbol symbol)                                             \
    {                                                                                              \
        return kvr_fluentGlyphText(IconFontTables::table, IconFontTables::table##Count, symbol);   \
    }                                                                                              \
    QString Class##Family()                                                                        \
    {                                                                                              \
        kvr_ensureFluentFonts();                                                                   \
        return QStringLiteral(family);                                                             \
    }                                                                                              \
    }                                                                                              \
    Class::Class()                                                                                 \
        : QFont(Class##Family())                                                                   \
    {                                                                                              \
    }                                                                                              \
    QIcon Class::icon(IconSymbol symbol, const QColor &color, QFont::Weight weight)                \
    {                                                                                              \
        kvr_ensureFluentFonts();                                                                   \
        return QIcon(new FontIconEngine<Class, IconSymbol>(symbol, color, weight));                \
    }                                                                                              \
    void Class::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect,              \
                            const QColor &color)                                                   \
    {                                                                                              \
        Class().paint(painter, symbol, rect, color);                                               \
    }                                                                                              \
    QPixmap Class::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)               \
    {                                                                                              \
        if (symbol == FirstSymbol)                                                                 \
            return QPixmap();                                                                      \
        return kvr_iconGlyphPixmap(Class(), Class##GlyphText(symbol), size, color);                \
    }                                                                                              \
    void Class::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect,                    \
                      const QColor &color) const                                                   \
    {                                                                                              \
        /* Half away from zero; heights are positive here. */                                      \
        const int pixelSize = int(std::lround(rect.height()));                                     \
        kvr_paintIconGlyph(painter, *this, pixelSize, Class##GlyphText(symbol), rect, color);      \
    }                                                                                              \
    QPixmap Class::pixmap(IconSymbol symbol, const QColor &color) const                            \
    {                                                                                              \
        if (symbol == FirstSymbol)                                                                 \
            return QPixmap();                                                                      \
        const QString text = Class##GlyphText(symbol);                                             \
        const int side = kvr_iconGlyphSide(*this, text);                                           \
        return kvr_iconGlyphPixmap(*this, text, QSize(side, side), color);                         \
    }
