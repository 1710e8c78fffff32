#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace Kavrin {

// Icon font of the Fluent System Icons, the resizable set ("FluentSystemIcons-Resizable"), drawn at any size.
class FluentIcons : public QFont
{
public:
    // Symbol values index the font's symbol table; any value may be cast to
    // IconSymbol, and one outside the table draws nothing.
    enum IconSymbol : int {
        FirstSymbol = 0,
        AddCircle = 14,
        AlignBottom = 48,
        AlignCenterHorizontal = 50,
        AlignCenterVertical = 52,
        TextAlignCenter = 53,
        AlignLeft = 58,
        TextAlignLeft = 59,
        AlignRight = 60,
        TextAlignRight = 61,
        AlignTop = 86,
        ArrowLeft = 186,
        ArrowRight = 226,
        ArrowSync = 334,
        Checkmark = 1059,
        CheckmarkCircle = 1069,
        ChevronDown = 1080,
        ChevronRight = 1084,
        Dismiss = 1652,
        Delete = 1654,
        ErrorCircle = 1992,
        Edit = 1993,
        Filter = 2098,
        FilterFilled = 2100,
        FilterDismiss = 2102,
        FilterAdd = 2104,
        CaretRightFilled = 2550,
        ArrowMove = 2610,
        MoreHorizontal = 2715,
        ColumnEdit = 2721,
        PanelLeft = 3137,
        PanelRight = 3139,
        Options = 3200,
        Group = 3208,
        Pin = 3488,
        PinOff = 3492,
        DismissCircle = 3598,
        QuestionCircle = 3878,
        Save = 3993,
        GroupList = 4016,
        ChevronDoubleUp = 4039,
        ChevronDoubleDown = 4041,
        Add = 4189,
        TableSettings = 4462,
        TextSortAscending = 4872,
        TextSortDescending = 4874,
        CalendarLtr = 4882,
        ZoomIn = 5329,
        ZoomOut = 5331,
        LastSymbol = 5331
    };

    FluentIcons();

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
