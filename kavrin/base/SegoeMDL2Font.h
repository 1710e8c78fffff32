#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QPainter;

namespace Kavrin {

// The family's symbol font: "Segoe MDL2 Assets" when the system has it, else
// the built-in "micon_nb", which carries the same symbols at other code points.
class SegoeMDL2Font : public QFont
{
public:
    // Symbol values index the symbol table (0 to 1265); any value in that
    // range may be cast to IconSymbol. The named ones are those the family draws.
    enum IconSymbol : int {
        NoSymbol = 0,
        Accept = 1,
        Add = 12,
        FindBack = 40,
        Bold = 99,
        ChevronDown = 176,
        ChromeBack = 196,
        CaretLeftSolid = 197,
        CaretRightSolid = 198,
        ChromeClose = 202,
        ChromeMaximize = 206,
        ChromeMinimize = 208,
        ChromeRestore = 210,
        SelectTool = 225,
        Colors = 241,
        Edit = 362,
        Strikethrough = 394,
        ColorPicker = 397,
        Filter = 410,
        AnchorTop = 416,
        AnchorRight = 417,
        AnchorLeft = 418,
        AnchorBottom = 419,
        TextTool = 424,
        FindForward = 429,
        Assets = 446,
        Link = 448,
        PolylineTool = 464,
        LineTool = 468,
        Help = 488,
        Italic = 532,
        RectangleTool = 572,
        QuestionMark = 600,
        More = 697,
        Artboard = 774,
        Pin = 820,
        PinOff = 821,
        Pinned = 822,
        PinnedOff = 823,
        Play = 827,
        PlayAll = 828,
        Document = 841,
        Redo = 893,
        Remove = 900,
        DockLeft = 917,
        DockRight = 918,
        DockBottom = 919,
        DockCenter = 920,
        Search = 968,
        Settings = 980,
        EllipseTool = 1055,
        PathTool = 1101,
        Components = 1134,
        Underline = 1165,
        Undo = 1167,
        LastSymbol = 1265
    };

    SegoeMDL2Font();
    // Takes the sizes that font sets and its boldness (weights above Medium are bold).
    explicit SegoeMDL2Font(const QFont &font);

    // The code point that draws symbol in the chosen font; 0 for NoSymbol.
    static ushort code(IconSymbol symbol);
    // Whether the symbol is drawn on whole pixels rather than from the font.
    static bool isDrawnSymbol(IconSymbol symbol);
    // An icon that draws symbol sharply at any size, in color or, when color is
    // invalid, in the painter's pen colour.
    static QIcon icon(IconSymbol symbol, const QColor &color = QColor());
    static void paintSymbol(QPainter *painter, IconSymbol symbol, const QRect &rect,
                            const QColor &color);
    static QPixmap pixmap(ushort code, const QSize &size, const QColor &color);
    static QPixmap pixmap(IconSymbol symbol, const QSize &size, const QColor &color);

    // Draws the code point centred in rect, as tall as rect; the painter's
    // font, pen and text antialiasing come back as they were.
    void paint(QPainter *painter, ushort code, const QRect &rect, const QColor &color) const;
    // The symbol in this font's weight; the ones drawn on whole pixels keep
    // one stroke whatever the weight.
    void paint(QPainter *painter, IconSymbol symbol, const QRect &rect, const QColor &color) const;
    // Square pixmaps as large as the glyph at this font's size.
    QPixmap pixmap(ushort code, const QColor &color) const;
    QPixmap pixmap(IconSymbol symbol, const QColor &color) const;
};

} // namespace Kavrin
