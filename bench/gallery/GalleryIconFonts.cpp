// The family's icon fonts: a sheet of symbols from each, in every look's text
// colour, at the sizes buttons and menus ask for, with the symbols drawn on
// whole pixels (restore, pins) beside the caption glyphs they stand with.

#include "Gallery.h"

#include "kavrin/base/FluentIcons.h"
#include "kavrin/base/FluentIconsBold.h"
#include "kavrin/base/FluentIconsRegular.h"
#include "kavrin/base/SegoeMDL2Font.h"

#include <QPainter>

#include <functional>

namespace {

using namespace Kavrin;

using PaintSymbol = std::function<void(QPainter *, int symbol, const QRect &, const QColor &)>;

// One row per size: the symbols side by side in cells a little larger than
// the glyph, so that their ink and spacing show.
QImage symbolGrid(const QList<int> &symbols, const PaintSymbol &paint, const QPalette &palette)
{
    // The cell width of 32 + 8 used below is fixed to the largest size here; a larger one would
    // get a negative offset and run into its neighbours.
    const QList<int> sizes = {12, 16, 24, 32};
    // Each row takes its size and a gap of 8: 20 + 24 + 32 + 40 = 116, and the margin on top makes
    // the image 124 high. The rows then start at 8, 28, 52 and 84. Ten symbols make it 10 * 40 + 8
    // = 408 wide.
    int height = 0;
    for (int size : sizes)
        height += size + 8;
    QImage image(int(symbols.size()) * (32 + 8) + 8, height + 8, QImage::Format_ARGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    int y = 8;
    for (int size : sizes) {
        int x = 8;
        for (int symbol : symbols) {
            // Centres the glyph across its cell, so that one symbol's sizes stand under each
            // other: 12 is moved in by 10, 32 by 0.
            paint(&painter, symbol, QRect(x + (32 - size) / 2, y, size, size), palette.color(QPalette::WindowText));
            x += 32 + 8;
        }
        y += size + 8;
    }
    return image;
}

void paintIconFonts(VhGallery::Gallery &g)
{
    // Kept as plain numbers, so that symbolGrid() can serve fonts whose symbols are different enum
    // types; the lambdas below cast each number back to its own font's type.
    const QList<int> segoe = {SegoeMDL2Font::ChromeMinimize, SegoeMDL2Font::ChromeMaximize,
                              SegoeMDL2Font::ChromeRestore,  SegoeMDL2Font::ChromeClose,
                              SegoeMDL2Font::Pin,            SegoeMDL2Font::Pinned,
                              SegoeMDL2Font::Add,            SegoeMDL2Font::Bold,
                              SegoeMDL2Font::ChevronDown,    SegoeMDL2Font::Accept};
    const QList<int> fluent = {FluentIcons::AddCircle,   FluentIcons::AlignBottom, FluentIcons::AlignLeft,
                               FluentIcons::ArrowLeft,   FluentIcons::ArrowSync,   FluentIcons::Checkmark,
                               FluentIcons::ChevronDown, FluentIcons::Dismiss,     FluentIcons::Delete};
    // The full tables have no names: symbols spread over them.
    QList<int> table;
    // Gives ten symbols, 100, 1077, 2054 and so on up to 8893; the next step would pass the limit.
    // The regular and bold tables are both asked for these same numbers, so the range has to fit
    // both.
    for (int symbol = 100; symbol < 8900; symbol += 977)
        table.append(symbol);

    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        // The one palette colours the symbol grids and is handed to the sheet around them, so it
        // has to be fetched anew for each look, before a grid is painted.
        const QPalette palette = VhGallery::applyPanelLook(look);
        QList<QList<VhGallery::SheetCell>> rows;
        rows.append({{QStringLiteral("Caption and menu symbols"),
                      symbolGrid(segoe,
                                 [](QPainter *p, int s, const QRect &r, const QColor &c) {
                                     SegoeMDL2Font::paintSymbol(p, SegoeMDL2Font::IconSymbol(s), r, c);
                                 },
                                 palette)}});
        rows.append({{QStringLiteral("Fluent symbols"),
                      symbolGrid(fluent,
                                 [](QPainter *p, int s, const QRect &r, const QColor &c) {
                                     FluentIcons::paintSymbol(p, FluentIcons::IconSymbol(s), r, c);
                                 },
                                 palette)}});
        // Two cells in one appended row, unlike the single cells above, which puts regular and
        // bold in the same row for comparison.
        rows.append({{QStringLiteral("Fluent regular"),
                      symbolGrid(table,
                                 [](QPainter *p, int s, const QRect &r, const QColor &c) {
                                     FluentIconsRegular::paintSymbol(p, FluentIconsRegular::IconSymbol(s), r, c);
                                 },
                                 palette)},
                     {QStringLiteral("Fluent bold"),
                      symbolGrid(table,
                                 [](QPainter *p, int s, const QRect &r, const QColor &c) {
                                     FluentIconsBold::paintSymbol(p, FluentIconsBold::IconSymbol(s), r, c);
                                 },
                                 palette)}});
        // The look is part of the state name, which keeps the pictures of different looks apart
        // under the one name.
        g.save(QStringLiteral("widget"), QStringLiteral("iconfonts"), VhGallery::lookState(QStringLiteral("all"), look),
               VhGallery::sheet(rows, palette));
    }
}

} // namespace

VH_GALLERY_AREA(330, "widget-iconfonts", paintIconFonts);
