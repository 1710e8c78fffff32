#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace Kavrin {

// Icon font of the Fluent System Icons, the filled set ("FluentSystemIcons-Filled").
class FluentIconsBold : public QFont
{
public:
    // Symbol values index the font's symbol table; any value may be cast to
    // IconSymbol, and one outside the table draws nothing.
    enum IconSymbol : int {
        FirstSymbol = 0,
        LastSymbol = 9038
    };

    FluentIconsBold();

    // An icon that draws symbol sharply at any size, in color or, when color is
    // invalid, in the painter's pen colour. A heavier weight thickens the
    // strokes, which at a few pixels are thinner than one.
    static QIcon icon(IconSymbol symbol, const QColor &color = QColor(), QFont::Weight weight = QFont::Normal);
    static void paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect,
                            const QColor &color);
    static QPixmap pixmap(IconSymbol symbol, const QSize &size, const QColor &color);

    // Draws symbol centred in rect, as tall as rect; the painter's font, pen and
    // text antialiasing come back as they were.
    void paint(QPainter *painter, IconSymbol symbol, const QRectF &rect,
               const QColor &color) const;
    // A square pixmap as large as the glyph at this font's size.
    QPixmap pixmap(IconSymbol symbol, const QColor &color) const;
};

} // namespace Kavrin
