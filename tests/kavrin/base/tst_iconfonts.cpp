/*
 * Renders icon-font glyphs and round icons into small images and judges them by their pixels: how
 * many are painted, where the ink lies and which colours are fully opaque. Other tests compare the
 * glyph tables with fixed code points and with the glyphs the loaded fonts contain. A _data slot
 * fills the rows that Qt Test then feeds one by one to the slot of the same name, and FontKind
 * lets one row format reach four different font classes through symbolPixmap and symbolIcon. The
 * fonts must be registered before a family is looked up by name, which initTestCase sees to.
 */
#include "kavrin/base/FluentIcons.h"
#include "kavrin/base/FluentIconsBold.h"
#include "kavrin/base/FluentIconsRegular.h"
#include "kavrin/base/IconFontTables.h"
#include "kavrin/base/RoundIcon.h"
#include "kavrin/base/SegoeMDL2Font.h"

#include <QRawFont>
#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <array>
#include <functional>

using namespace Kavrin;
namespace Tables = Kavrin::IconFontTables;

namespace {

// Chooses the font class a data row is about, so that one test body can cover several of them.
enum class FontKind { Segoe, Resizable, Filled, Regular };

QImage transparentImage(const QSize &size)
{
    // A new QImage holds undefined pixels, so the fill must come before any drawing or counting.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int paintedPixels(const QImage &image)
{
    // Even the faintest antialiased edge pixel counts here. A null image has no rows and gives 0,
    // so a missing picture fails the same checks as a blank one.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

// The bounding box of the pixels more opaque than the alpha.
QRect inkBounds(const QImage &image, int alpha)
{
    // Uniting a null rectangle with a one-pixel one gives the latter, so the box grows from
    // nothing and stays empty when no pixel passes. Pixels at (2,3) and (5,4) give QRect(2, 3, 4,
    // 2). The comparison is strict: an alpha of 0 takes in all that is painted, while 128 leaves
    // out faint fringes.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > alpha)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The colours of the fully covered pixels, which antialiasing leaves untouched.
QSet<QRgb> solidColors(const QImage &image)
{
    // The stored values keep their alpha of 255, so they can be compared directly with qRgb()
    // results, which are opaque as well.
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colors.insert(image.pixel(x, y));
    return colors;
}

QPixmap symbolPixmap(FontKind kind, int symbol, const QSize &size, const QColor &color)
{
    // The casts check no range, so tests can pass numbers outside the tables, such as -1, and see
    // how the font classes answer. A new FontKind needs a case here and in symbolIcon.
    switch (kind) {
    case FontKind::Segoe:
        return SegoeMDL2Font::pixmap(SegoeMDL2Font::IconSymbol(symbol), size, color);
    case FontKind::Resizable:
        return FluentIcons::pixmap(FluentIcons::IconSymbol(symbol), size, color);
    case FontKind::Filled:
        return FluentIconsBold::pixmap(FluentIconsBold::IconSymbol(symbol), size, color);
    case FontKind::Regular:
        return FluentIconsRegular::pixmap(FluentIconsRegular::IconSymbol(symbol), size, color);
    }
    // Reached only by a value that is no FontKind enumerator; the null pixmap then fails the size
    // and pixel checks.
    return QPixmap();
}

QIcon symbolIcon(FontKind kind, int symbol, const QColor &color)
{
    // Takes no size, unlike symbolPixmap: the caller gives it later, when it asks the icon for a
    // pixmap or paints it. An invalid QColor stands for an icon without a colour of its own.
    switch (kind) {
    case FontKind::Segoe:
        return SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(symbol), color);
    case FontKind::Resizable:
        return FluentIcons::icon(FluentIcons::IconSymbol(symbol), color);
    case FontKind::Filled:
        return FluentIconsBold::icon(FluentIconsBold::IconSymbol(symbol), color);
    case FontKind::Regular:
        return FluentIconsRegular::icon(FluentIconsRegular::IconSymbol(symbol), color);
    }
    return QIcon();
}

// A picture in three vertical (or horizontal) bands: red, green in the centred
// square, blue.
QPixmap bands(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    const bool wide = size.width() >= size.height();
    const int side = qMin(size.width(), size.height());
    // The green band is the square a centred crop should keep. For 90x30, side is 30 and start is
    // 30: columns 0 to 29 are red, 30 to 59 green and 60 to 89 blue. A square size gives start 0
    // and an all-green picture.
    const int start = (qMax(size.width(), size.height()) - side) / 2;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The bands run along the longer side, so only the coordinate on that side decides the
            // colour.
            const int t = wide ? x : y;
            image.setPixel(x, y, t < start ? qRgb(255, 0, 0)
                                 : t < start + side ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
        }
    }
    return QPixmap::fromImage(image);
}

using PaintFunction = std::function<void(QPainter *, const QRect &)>;

} // namespace

// These declarations stand outside the anonymous namespace because the macro specialises a
// template of the global namespace. Without them neither type could be a test data column.
Q_DECLARE_METATYPE(FontKind)
Q_DECLARE_METATYPE(PaintFunction)

class TestIconFonts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the test slots. The objects are dropped at once; what counts
    // is what their construction leaves behind, such as the family that
    // everyTableEntryHasAGlyph_data asks for by its bare name.
    void initTestCase()
    {
        // What the style does before its first paint.
        SegoeMDL2Font();
        FluentIconsRegular();
    }

    void fontsRegistered_data()
    {
        // The column holds plain QFont values, so each font class is converted to its QFont part;
        // << accepts only the exact type of the column.
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("family");
        QTest::addRow("symbol font") << QFont(SegoeMDL2Font()) << "micon_nb";
        QTest::addRow("resizable") << QFont(FluentIcons()) << "FluentSystemIcons-Resizable";
        QTest::addRow("filled") << QFont(FluentIconsBold()) << "FluentSystemIcons-Filled";
        QTest::addRow("regular") << QFont(FluentIconsRegular()) << "FluentSystemIcons-Regular";
    }

    void fontsRegistered()
    {
        QFETCH(QFont, font);
        QFETCH(QString, family);
        // With the system font present, the symbol font has no reason to carry the replacement's
        // family name, so the comparisons below would not hold. The rows of the other fonts run
        // regardless.
        if (family == QLatin1String("micon_nb")
            && QFontDatabase::families().contains(QStringLiteral("Segoe MDL2 Assets")))
            QSKIP("Segoe MDL2 Assets is installed here, so the replacement font is not used");
        QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family));
        // This only shows which family was asked for. QFontInfo below tells what the font matcher
        // resolved it to, and QRawFont names the face that is loaded.
        QCOMPARE(font.family(), family);
        // The font really found, not a substitute for a missing family.
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(QRawFont::fromFont(font).familyName(), family);
    }

    void segoeTable_data()
    {
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("replacement");
        QTest::addColumn<int>("mdl2");
        // Each row holds the symbol number, its code point in the replacement font and its code
        // point in the system font. A 0 in the middle means that segoeTable leaves the replacement
        // unchecked.
        const QList<std::array<int, 3>> rows = {
            {1, 0xEA01, 0xE8FB},    {2, 0xEA02, 0xE81F},    {3, 0xEA03, 0xEA8E},
            {100, 0xEA70, 0xE8A4},  {176, 0xEAC0, 0xE70D},  {196, 0xEAD4, 0xE830},
            {202, 0xEADA, 0xE8BB},  {206, 0xEADE, 0xE922},  {208, 0xEAE0, 0xE921},
            {210, 0xEAE2, 0xE923},  {225, 0xEAF1, 0xE8B0},  {424, 0xEBBF, 0xE8D2},
            {464, 0xEBEB, 0xF465},  {468, 0xEBEF, 0xF462},  {488, 0xEC04, 0xE897},
            {572, 0xEC67, 0xF12A},  {774, 0xED37, 0xE7C3},  {820, 0xED65, 0xE718},
            {821, 0xED66, 0xE841},  {822, 0xED67, 0xE840},  {823, 0xED68, 0xE842},
            {841, 0xED7E, 0xE8A1},  {893, 0xEDB3, 0xE7A6},  {1055, 0xEE62, 0xF138},
            {1101, 0xEE92, 0xF128}, {1167, 0xEEDD, 0xE7A7}, {1265, 0xEF3F, 0xF61C},
            // Only the code point in the system font is given for these.
            {12, 0, 0xE710},  {197, 0, 0xF0D5}, {198, 0, 0xF0D6}, {241, 0, 0xE790},
            {362, 0, 0xE70F}, {410, 0, 0xE71C}, {416, 0, 0xE935}, {417, 0, 0xE937},
            {418, 0, 0xE938}, {419, 0, 0xE936}, {446, 0, 0xE774}, {448, 0, 0xEA4F},
            {828, 0, 0xF5B0}, {900, 0, 0xE738}, {917, 0, 0xE746}, {918, 0, 0xEA61},
            {919, 0, 0xE745}, {920, 0, 0xE747}, {968, 0, 0xE721}, {980, 0, 0xE713},
            {1134, 0, 0xECA5},
        };
        // The symbol number becomes the row's tag, so a failure names the symbol at fault.
        for (const auto &row : rows)
            QTest::addRow("%d", row[0]) << row[0] << row[1] << row[2];
    }

    void segoeTable()
    {
        QFETCH(int, symbol);
        QFETCH(int, replacement);
        QFETCH(int, mdl2);
        // The symbol number is used directly as an index, which works only while entry s describes
        // symbol s; segoeTableShape checks that. For symbol 202 the entry must hold 0xEADA and
        // 0xE8BB.
        const Tables::SegoeMDL2Entry &entry = Tables::segoeMDL2[symbol];
        QCOMPARE(entry.mdl2Code, mdl2);
        if (replacement) {
            QCOMPARE(entry.replacementCode, replacement);
            // code() is expected to give the replacement code point only while the system font is
            // absent, so the comparison is left out where that font is installed.
            if (!QFontDatabase::families().contains(QStringLiteral("Segoe MDL2 Assets")))
                QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::IconSymbol(symbol)), replacement);
        }
    }

    void segoeTableShape()
    {
        // Entry 0 is an all-zero placeholder for "no symbol". It keeps the indexes equal to the
        // symbol numbers and gives the loop a predecessor to compare entry 1 with.
        const Tables::SegoeMDL2Entry &first = Tables::segoeMDL2[0];
        QCOMPARE(first.symbol, 0);
        QCOMPARE(first.replacementCode, 0);
        QCOMPARE(first.mdl2Code, 0);
        QSet<int> mdl2Codes;
        for (int s = 1; s < Tables::segoeMDL2Count; ++s) {
            const Tables::SegoeMDL2Entry &entry = Tables::segoeMDL2[s];
            QCOMPARE(entry.symbol, s);
            // Strictly rising codes also rule out duplicates, so no two symbols share a glyph code
            // in the replacement font.
            QVERIFY2(entry.replacementCode > Tables::segoeMDL2[s - 1].replacementCode,
                     qPrintable(QString::number(s)));
            QVERIFY(entry.mdl2Code >= 0xE700 && entry.mdl2Code <= 0xF65C);
            mdl2Codes.insert(entry.mdl2Code);
        }
        // The system font's codes follow no order, so they are collected in a set instead: a
        // duplicate would make it smaller than the number of real entries.
        QCOMPARE(mdl2Codes.size(), Tables::segoeMDL2Count - 1);
    }

    void segoeCodeOutsideTable()
    {
        // Numbers below, at and above the range of real symbols must give code 0. 1266 is one past
        // 1265, the highest symbol in segoeTable_data.
        QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::NoSymbol), ushort(0));
        QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::IconSymbol(-1)), ushort(0));
        QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::IconSymbol(1266)), ushort(0));
        // Code 0 and NoSymbol give a null pixmap, not a transparent one, from the static and the
        // member function alike.
        QVERIFY(SegoeMDL2Font::pixmap(ushort(0), QSize(16, 16), Qt::black).isNull());
        QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::NoSymbol, QSize(16, 16), Qt::black).isNull());
        QVERIFY(SegoeMDL2Font().pixmap(SegoeMDL2Font::NoSymbol, Qt::black).isNull());
        // A valid symbol gives a null pixmap too when the size is unusable: QSize() is -1 by -1,
        // and 0 by 16 has no area.
        QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(), Qt::black).isNull());
        QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(0, 16), Qt::black).isNull());
    }

    // Every table entry names a glyph its font has: nothing falls back to a
    // substitute font or draws a blank.
    void everyTableEntryHasAGlyph_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QList<uint>>("codes");
        QList<uint> segoe;
        // Starts at 1 because the placeholder entry has no code point to look up.
        for (int s = 1; s < Tables::segoeMDL2Count; ++s)
            segoe.append(Tables::segoeMDL2[s].replacementCode);
        // Copies a table into a list of uint, the element type of the column, widening each
        // char32_t on the way.
        auto list = [](const char32_t *table, int count) {
            return QList<uint>(table, table + count);
        };
        // Asks for the replacement family by name, not through SegoeMDL2Font, because replacement
        // codes mean nothing in the system font should that one be in use.
        QTest::addRow("micon_nb") << QFont(QStringLiteral("micon_nb")) << segoe;
        QTest::addRow("resizable") << QFont(FluentIcons())
                                   << list(Tables::fluentResizable, Tables::fluentResizableCount);
        QTest::addRow("filled") << QFont(FluentIconsBold())
                                << list(Tables::fluentFilled, Tables::fluentFilledCount);
        QTest::addRow("regular") << QFont(FluentIconsRegular())
                                 << list(Tables::fluentRegular, Tables::fluentRegularCount);
    }

    void everyTableEntryHasAGlyph()
    {
        QFETCH(QFont, font);
        QFETCH(QList<uint>, codes);
        // A raw font is one physical face without fallback, so supportsCharacter() answers for
        // that face alone. The family comparison comes first, since the wrong face would make the
        // answers worthless.
        const QRawFont raw = QRawFont::fromFont(font);
        QCOMPARE(raw.familyName(), font.family());
        for (uint code : codes)
            QVERIFY2(raw.supportsCharacter(code), qPrintable(QString::number(code, 16)));
    }

    void fluentTableShape()
    {
        // Counts code points from 0xF0000 up. These do not fit in one UTF-16 unit and have to be
        // drawn from a surrogate pair, which makes them a case of their own.
        auto planeFifteen = [](const char32_t *table, int count) {
            return int(std::count_if(table, table + count, [](char32_t c) { return c >= 0xF0000; }));
        };
        // Consecutive from 0xE000 but for the few symbols mapped to the glyph they mean.
        int consecutive = 0;
        // Each true comparison adds 1. The check after the loop leaves room for at most 59 entries
        // that depart from the 0xE000 + i pattern.
        for (int i = 0; i < Tables::fluentResizableCount; ++i)
            consecutive += Tables::fluentResizable[i] == char32_t(0xE000 + i);
        QVERIFY(consecutive > Tables::fluentResizableCount - 60);
        QCOMPARE(Tables::fluentResizable[0], char32_t(0xE000));
        QCOMPARE(planeFifteen(Tables::fluentResizable, Tables::fluentResizableCount), 0);
        QCOMPARE(Tables::fluentFilled[0], char32_t(0xE000));
        // The first filled entries after index 0 leave the 0xE000 range: index 1 is 0xF101 and
        // index 5 is 0xF105.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(Tables::fluentFilled[i], char32_t(0xF100 + i));
        // Exact totals reveal an entry lost, added or moved between the two ranges; they have to
        // be updated along with the tables.
        QCOMPARE(planeFifteen(Tables::fluentFilled, Tables::fluentFilledCount), 2639);
        QCOMPARE(planeFifteen(Tables::fluentRegular, Tables::fluentRegularCount), 2514);
    }

    // Every symbol number the family's widgets and the studio ask for draws a glyph.
    void inventoryRenders_data()
    {
        QTest::addColumn<FontKind>("kind");
        QTest::addColumn<int>("symbol");
        const QList<int> segoe = {1,   2,   3,   12,  40,  99,  100, 176, 196, 197, 198, 202,
                                  206, 208, 210, 225, 241, 362, 394, 397, 410, 416, 417, 418,
                                  419, 424, 429, 446, 448, 464, 468, 488, 532, 572, 600, 697,
                                  774, 820, 821, 822, 823, 827, 828, 841, 893, 900, 917, 918,
                                  919, 920, 968, 980, 1055, 1101, 1134, 1165, 1167, 1265};
        const QList<int> fluent = {14,   48,   50,   52,   53,   58,   59,   60,   61,   86,
                                   186,  226,  334,  1059, 1069, 1080, 1084, 1652, 1654, 1992,
                                   1993, 2098, 2100, 2102, 2104, 2550, 2610, 2715, 2721, 3137,
                                   3139, 3200, 3208, 3488, 3492, 3598, 3878, 4016, 4039, 4041,
                                   4189, 4462, 4872, 4874, 4882, 5329, 5331};
        for (int s : segoe)
            QTest::addRow("symbol font %d", s) << FontKind::Segoe << s;
        for (int s : fluent)
            QTest::addRow("fluent %d", s) << FontKind::Resizable << s;
        // The first entries in plane 15: one glyph from a surrogate pair.
        auto firstPlaneFifteen = [](const char32_t *table, int count) {
            // With no such entry, find_if returns the end and the index equals the count. That
            // number lies outside the table and paints nothing, so inventoryRenders would fail
            // instead of passing unnoticed.
            return int(std::find_if(table, table + count, [](char32_t c) { return c >= 0xF0000; })
                       - table);
        };
        QTest::addRow("filled plane 15")
            << FontKind::Filled << firstPlaneFifteen(Tables::fluentFilled, Tables::fluentFilledCount);
        QTest::addRow("regular plane 15")
            << FontKind::Regular
            << firstPlaneFifteen(Tables::fluentRegular, Tables::fluentRegularCount);
        // The subtraction binds tighter than <<, so the row gets the index of the last table
        // entry.
        QTest::addRow("regular last") << FontKind::Regular << Tables::fluentRegularCount - 1;
    }

    void inventoryRenders()
    {
        QFETCH(FontKind, kind);
        QFETCH(int, symbol);
        // 64 pixels are enough for the strokes to hold fully covered pixels, which the colour
        // check below relies on.
        const QPixmap pixmap = symbolPixmap(kind, symbol, QSize(64, 64), Qt::black);
        QCOMPARE(pixmap.size(), QSize(64, 64));
        const QImage image = pixmap.toImage();
        QVERIFY(paintedPixels(image) > 8);
        // The set must be exactly black: a stray solid colour fails, and so does a glyph with no
        // solid pixel, whose set would be empty.
        QCOMPARE(solidColors(image), QSet<QRgb>({qRgb(0, 0, 0)}));
    }

    // Symbols a glyph apart must not be one picture, or a table row went wrong.
    void neighboursDiffer_data()
    {
        QTest::addColumn<FontKind>("kind");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addRow("close, maximize") << FontKind::Segoe << 202 << 206;
        QTest::addRow("minimize, restore") << FontKind::Segoe << 208 << 210;
        QTest::addRow("pin, pinned") << FontKind::Segoe << 820 << 822;
        QTest::addRow("undo, redo") << FontKind::Segoe << 1167 << 893;
        QTest::addRow("sort up, down") << FontKind::Resizable << 4872 << 4874;
        QTest::addRow("zoom in, out") << FontKind::Resizable << 5329 << 5331;
        QTest::addRow("filled 1, 2") << FontKind::Filled << 1 << 2;
    }

    void neighboursDiffer()
    {
        QFETCH(FontKind, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        // One differing pixel is enough. Two failed renderings would both be empty, compare equal
        // and so fail as well.
        QVERIFY(symbolPixmap(kind, a, QSize(32, 32), Qt::black).toImage()
                != symbolPixmap(kind, b, QSize(32, 32), Qt::black).toImage());
    }

    void fluentOutsideTablePaintsNothing_data()
    {
        QTest::addColumn<FontKind>("kind");
        QTest::addColumn<int>("symbol");
        // The count is the first index past the end, the place where an off-by-one error in the
        // bounds check would show.
        QTest::addRow("resizable size") << FontKind::Resizable << Tables::fluentResizableCount;
        QTest::addRow("resizable far") << FontKind::Resizable << 100000;
        QTest::addRow("resizable negative") << FontKind::Resizable << -1;
        QTest::addRow("filled size") << FontKind::Filled << Tables::fluentFilledCount;
        QTest::addRow("regular size") << FontKind::Regular << Tables::fluentRegularCount;
    }

    void fluentOutsideTablePaintsNothing()
    {
        QFETCH(FontKind, kind);
        QFETCH(int, symbol);
        const QPixmap pixmap = symbolPixmap(kind, symbol, QSize(24, 24), Qt::black);
        // An unknown Fluent symbol gives a transparent pixmap of the requested size, whereas
        // SegoeMDL2Font gives a null one for NoSymbol.
        QCOMPARE(pixmap.size(), QSize(24, 24));
        QCOMPARE(paintedPixels(pixmap.toImage()), 0);
        // The icon route is checked apart from the pixmap, since an icon paints straight into the
        // caller's painter.
        QImage image = transparentImage(QSize(24, 24));
        QPainter painter(&image);
        symbolIcon(kind, symbol, Qt::black).paint(&painter, image.rect());
        // Ends the painting before the image is read, so that all drawing has reached the pixels.
        painter.end();
        QCOMPARE(paintedPixels(image), 0);
    }

    void fluentSymbolZeroPixmapIsNull()
    {
        // Symbol zero is treated differently from numbers outside the table: those give a
        // transparent pixmap, this a null one. A size with a negative width gives a null one as
        // well.
        QVERIFY(FluentIcons::pixmap(FluentIcons::FirstSymbol, QSize(16, 16), Qt::black).isNull());
        QVERIFY(FluentIconsBold().pixmap(FluentIconsBold::FirstSymbol, Qt::black).isNull());
        QVERIFY(FluentIconsRegular::pixmap(FluentIconsRegular::IconSymbol(1), QSize(-1, 16),
                                           Qt::black).isNull());
    }

    void iconColors_data()
    {
        QTest::addColumn<FontKind>("kind");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("expected");
        // An icon without a colour is expected to use the application palette's text colour when
        // it is asked for a pixmap. With a painter it takes the pen instead, as
        // iconFollowsPainterPen shows.
        const QColor text = QGuiApplication::palette().color(QPalette::Text);
        for (FontKind kind : {FontKind::Segoe, FontKind::Resizable, FontKind::Regular}) {
            const int symbol = kind == FontKind::Segoe ? 202 : 1652;
            const QByteArray name = kind == FontKind::Segoe ? "symbol font" : "fluent";
            QTest::addRow("%s normal", name.constData())
                << kind << symbol << QColor(Qt::red) << int(QIcon::Normal) << QColor(Qt::red);
            // Disabled wins over the icon's own colour: a red icon has to turn dark grey, and so
            // does one without a colour.
            QTest::addRow("%s disabled", name.constData())
                << kind << symbol << QColor(Qt::red) << int(QIcon::Disabled)
                << QColor(Qt::darkGray);
            QTest::addRow("%s no colour", name.constData())
                << kind << symbol << QColor() << int(QIcon::Normal) << text;
            QTest::addRow("%s no colour disabled", name.constData())
                << kind << symbol << QColor() << int(QIcon::Disabled) << QColor(Qt::darkGray);
        }
    }

    void iconColors()
    {
        QFETCH(FontKind, kind);
        QFETCH(int, symbol);
        QFETCH(QColor, color);
        QFETCH(int, mode);
        QFETCH(QColor, expected);
        const QIcon icon = symbolIcon(kind, symbol, color);
        const QImage image = icon.pixmap(QSize(64, 64), QIcon::Mode(mode)).toImage();
        QVERIFY(paintedPixels(image) > 8);
        // rgb() returns an opaque value, so it matches the form solidColors collects. The set must
        // hold just this colour, so a remnant of the icon's own colour in the disabled state would
        // fail.
        QCOMPARE(solidColors(image), QSet<QRgb>({expected.rgb()}));
    }

    void iconFollowsPainterPen()
    {
        for (FontKind kind : {FontKind::Segoe, FontKind::Resizable}) {
            // The invalid colour leaves the choice to the painter, so the blue pen set below must
            // show up in the glyph.
            const QIcon icon = symbolIcon(kind, kind == FontKind::Segoe ? 12 : 4189, QColor());
            // The icon is square: a 40x24 request is cut down to the shorter side, 24x24.
            QCOMPARE(icon.actualSize(QSize(40, 24)), QSize(24, 24));
            QImage image = transparentImage(QSize(80, 80));
            QPainter painter(&image);
            painter.setPen(Qt::blue);
            icon.paint(&painter, image.rect());
            painter.end();
            QVERIFY(paintedPixels(image) > 8);
            QCOMPARE(solidColors(image), QSet<QRgb>({qRgb(0, 0, 255)}));
            // The engine keeps a tenth of the side free all round.
            for (int i = 0; i < 8; ++i) {
                // A tenth of 80 is 8, so i runs from 0 to 7 and covers columns and rows 0 to 7 and
                // 72 to 79. The probes lie on the middle lines, where a glyph that is too large
                // would reach the edge first.
                QCOMPARE(qAlpha(image.pixel(i, 40)), 0);
                QCOMPARE(qAlpha(image.pixel(79 - i, 40)), 0);
                QCOMPARE(qAlpha(image.pixel(40, i)), 0);
                QCOMPARE(qAlpha(image.pixel(40, 79 - i)), 0);
            }
        }
    }

    void fontFromFont_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("expected");
        // Only two weights come out: those below DemiBold become Normal, and DemiBold and above
        // become Bold.
        QTest::addRow("thin") << int(QFont::Thin) << int(QFont::Normal);
        QTest::addRow("normal") << int(QFont::Normal) << int(QFont::Normal);
        QTest::addRow("medium") << int(QFont::Medium) << int(QFont::Normal);
        QTest::addRow("demibold") << int(QFont::DemiBold) << int(QFont::Bold);
        QTest::addRow("black") << int(QFont::Black) << int(QFont::Bold);
    }

    void fontFromFont()
    {
        QFETCH(int, weight);
        QFETCH(int, expected);
        // A QFont holds its size either in points or in pixels, and the unused one reads -1. The
        // conversion has to carry over whichever was set, so both kinds are tried.
        QFont points(QStringLiteral("DejaVu Sans"), 17);
        points.setWeight(QFont::Weight(weight));
        const SegoeMDL2Font fromPoints(points);
        QCOMPARE(int(fromPoints.weight()), expected);
        QCOMPARE(fromPoints.pointSize(), 17);
        // Size and weight come from the given font, but its text family must not: the family stays
        // that of a default-constructed symbol font.
        QCOMPARE(fromPoints.family(), SegoeMDL2Font().family());

        QFont pixels(QStringLiteral("DejaVu Sans"));
        pixels.setPixelSize(23);
        pixels.setWeight(QFont::Weight(weight));
        const SegoeMDL2Font fromPixels(pixels);
        QCOMPARE(int(fromPixels.weight()), expected);
        QCOMPARE(fromPixels.pixelSize(), 23);
    }

    // The member pixmap is a square as large as the glyph at the font's size.
    void memberPixmapFollowsFontSize()
    {
        QFont small;
        small.setPixelSize(12);
        QFont large;
        large.setPixelSize(48);
        const QPixmap a = SegoeMDL2Font(small).pixmap(SegoeMDL2Font::ChromeClose, Qt::black);
        const QPixmap b = SegoeMDL2Font(large).pixmap(SegoeMDL2Font::ChromeClose, Qt::black);
        QCOMPARE(a.width(), a.height());
        QCOMPARE(b.width(), b.height());
        // The font sizes differ by a factor of four. Asking only for more than twice the width
        // leaves room for rounding of the glyph's measurements.
        QVERIFY(b.width() > 2 * a.width());
        QVERIFY(paintedPixels(b.toImage()) > 0);
        const QPixmap c = FluentIcons().pixmap(FluentIcons::Dismiss, Qt::black);
        QCOMPARE(c.width(), c.height());
        QVERIFY(paintedPixels(c.toImage()) > 0);
    }

    void paintRestoresPainter_data()
    {
        QTest::addColumn<PaintFunction>("paint");
        // The lambdas bring member and static functions with different parameters to one
        // signature. The explicit PaintFunction is needed because a bare lambda is not the
        // column's type.
        QTest::addRow("symbol font") << PaintFunction(
            [](QPainter *p, const QRect &r) {
                SegoeMDL2Font().paint(p, SegoeMDL2Font::code(SegoeMDL2Font::ChromeClose), r,
                                      Qt::red);
            });
        QTest::addRow("symbol font symbol") << PaintFunction(
            [](QPainter *p, const QRect &r) {
                SegoeMDL2Font::paintSymbol(p, SegoeMDL2Font::Pin, r, Qt::red);
            });
        QTest::addRow("fluent") << PaintFunction(
            [](QPainter *p, const QRect &r) {
                FluentIcons().paint(p, FluentIcons::Dismiss, QRectF(r), Qt::red);
            });
        QTest::addRow("fluent bold") << PaintFunction(
            [](QPainter *p, const QRect &r) {
                FluentIconsBold::paintSymbol(p, FluentIconsBold::IconSymbol(7), QRectF(r), Qt::red);
            });
    }

    void paintRestoresPainter()
    {
        QFETCH(PaintFunction, paint);
        QImage image = transparentImage(QSize(30, 30));
        QPainter painter(&image);
        // Font, pen and render hint are all set to unusual values, so a paint function that resets
        // them to defaults instead of restoring them is caught too.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(7);
        painter.setFont(font);
        const QPen pen(QBrush(Qt::green), 3, Qt::DashLine);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        paint(&painter, image.rect());
        // The state is compared before end(), as an ended painter no longer holds it.
        QCOMPARE(painter.font(), font);
        QCOMPARE(painter.pen(), pen);
        QVERIFY(!painter.testRenderHint(QPainter::TextAntialiasing));
        painter.end();
        QVERIFY(paintedPixels(image) > 8);
        // The pen is green, so solid red proves that the colour argument was used. Only its
        // presence is required here, not that it is the sole colour.
        QVERIFY(solidColors(image).contains(qRgb(255, 0, 0)));
    }

    void paintLeavesFontObjectAlone()
    {
        const SegoeMDL2Font segoe;
        const FluentIcons fluent;
        // Plain QFont copies keep the state from before painting. The target is 30 pixels, so a
        // paint call that fitted its own font object to the rectangle would show up as a
        // difference below.
        const QFont segoeBefore = segoe;
        const QFont fluentBefore = fluent;
        QImage image = transparentImage(QSize(30, 30));
        QPainter painter(&image);
        segoe.paint(&painter, SegoeMDL2Font::code(SegoeMDL2Font::Add), image.rect(), Qt::black);
        fluent.paint(&painter, FluentIcons::Add, QRectF(image.rect()), Qt::black);
        painter.end();
        QCOMPARE(QFont(segoe), segoeBefore);
        QCOMPARE(QFont(fluent), fluentBefore);
    }

    void emptyTargetPaintsNothing()
    {
        QImage image = transparentImage(QSize(20, 20));
        QPainter painter(&image);
        SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::Add, QRect(0, 0, 0, 20), Qt::black);
        SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::Add, QRect(0, 0, 20, -3), Qt::black);
        FluentIcons::paintSymbol(&painter, FluentIcons::Add, QRectF(0, 0, 20, 0), Qt::black);
        // A height of 0.3 is not empty to QRectF, so this target passes a plain isEmpty() test,
        // yet it must not leave a pixel either.
        FluentIcons::paintSymbol(&painter, FluentIcons::Add, QRectF(0, 0, 20, 0.3), Qt::black);
        painter.end();
        QCOMPARE(paintedPixels(image), 0);
    }

    void roundIcon_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QSize>("size");
        QTest::addRow("wide, square") << QSize(90, 30) << 0 << false << QSize(30, 30);
        QTest::addRow("tall, square") << QSize(30, 90) << 0 << false << QSize(30, 30);
        QTest::addRow("wide, round") << QSize(90, 30) << 0 << true << QSize(30, 30);
        // The margin is taken off on both sides: 40 - 2 * 5 leaves a picture of 30x30.
        QTest::addRow("margin") << QSize(90, 30) << 5 << false << QSize(40, 40);
        // The shorter side decides: 40 - 10 = 30, centred in 60x40, so the picture starts at (15,
        // 5).
        QTest::addRow("margin, round, wide target") << QSize(30, 90) << 5 << true << QSize(60, 40);
    }

    void roundIcon()
    {
        QFETCH(QSize, source);
        QFETCH(int, margin);
        QFETCH(bool, round);
        QFETCH(QSize, size);
        const RoundIcon icon(bands(source), margin, round);
        // actualSize() reports the picture without its margin, while the pixmap checked below has
        // the full requested size.
        const int side = qMin(size.width(), size.height()) - 2 * margin;
        QCOMPARE(icon.actualSize(size), QSize(side, side));
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        // Only the centred square of the source shows: no red or blue anywhere.
        const QSet<QRgb> colors = solidColors(image);
        // Only opaque pixels are compared, so the soft edge of a round icon does not matter.
        QCOMPARE(colors, QSet<QRgb>({qRgb(0, 255, 0)}));
        // Outside this rectangle every pixel must be fully transparent, which covers both the
        // margin and the bands beside a square in a wide target.
        const QRect target((size.width() - side) / 2, (size.height() - side) / 2, side, side);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (!target.contains(x, y))
                    QCOMPARE(qAlpha(image.pixel(x, y)), 0);
        QCOMPARE(qAlpha(image.pixel(target.center())), 255);
        // A circle leaves the target's corners empty; a square fills them.
        const int corner = qAlpha(image.pixel(target.topLeft() + QPoint(1, 1)));
        // For a side of 30 the pixel one step in from the corner lies about 19 from the centre,
        // well outside the radius of 15, so a circle leaves it untouched.
        QCOMPARE(corner, round ? 0 : 255);
    }

    // Painted into a rectangle, as lists and menus paint their icons, the
    // picture keeps its margin once: at 16 px it still shows.
    void roundIconPainted_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("margin");
        QTest::addRow("16, margin 5") << 16 << 5;
        QTest::addRow("32, margin 5") << 32 << 5;
        QTest::addRow("20, margin 2") << 20 << 2;
    }

    void roundIconPainted()
    {
        QFETCH(int, side);
        QFETCH(int, margin);
        // A square source makes bands() all green and opaque, so the ink shows exactly where the
        // picture was put.
        const RoundIcon icon(bands(QSize(30, 30)), margin, false);
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner scope destroys the painter, and so ends the painting, before the pixels
            // are read.
            QPainter painter(&image);
            icon.paint(&painter, image.rect());
        }
        // With side 16 and margin 5 this is 6, and the ink must be QRect(5, 5, 6, 6). A margin
        // taken off twice would leave 16 - 20, which is less than nothing.
        const int shown = side - 2 * margin;
        QCOMPARE(inkBounds(image, 128), QRect(margin, margin, shown, shown));
    }

    // Small glyphs sit in the middle of their square by their ink.
    void glyphsCentred_data()
    {
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("side");
        QTest::addRow("close 9") << int(SegoeMDL2Font::ChromeClose) << 9;
        QTest::addRow("maximize 9") << int(SegoeMDL2Font::ChromeMaximize) << 9;
        QTest::addRow("restore 11") << int(SegoeMDL2Font::ChromeRestore) << 11;
        QTest::addRow("close 13") << int(SegoeMDL2Font::ChromeClose) << 13;
    }

    void glyphsCentred()
    {
        QFETCH(int, symbol);
        QFETCH(int, side);
        const QImage image = SegoeMDL2Font::pixmap(SegoeMDL2Font::IconSymbol(symbol), QSize(side, side), Qt::black)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const QRect ink = inkBounds(image, 64);
        // An empty box has no meaningful distances to the edges, so a blank picture is rejected
        // before they are measured.
        QVERIFY(!ink.isEmpty());
        const int left = ink.left();
        // right() is the last column inside the box, hence the - 1. In a 9-pixel image with ink in
        // columns 1 to 7, both gaps are 1.
        const int right = image.width() - 1 - ink.right();
        const int top = ink.top();
        const int bottom = image.height() - 1 - ink.bottom();
        // A difference of one pixel is allowed because an odd remainder cannot be shared equally
        // between two sides on whole pixels.
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        QVERIFY2(qAbs(top - bottom) <= 1, qPrintable(QStringLiteral("%1 %2").arg(top).arg(bottom)));
    }

    // The close glyph's one-pixel arms cross on one pixel, not on a 2x2
    // knot, whatever the size: the row of the crossing holds half of what the
    // top row, both arms apart, holds.
    void closeCrossesOnOneBlock_data()
    {
        QTest::addColumn<int>("side");
        for (int side : { 9, 16, 18, 20, 24, 32 })
            QTest::addRow("%d", side) << side;
    }

    void closeCrossesOnOneBlock()
    {
        QFETCH(int, side);
        const QImage image = SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(side, side), Qt::black)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const QRect ink = inkBounds(image, 128);
        QVERIFY(ink.width() >= 5);
        // Counts the pixels of a row that are at least about half covered, so faint antialiasing
        // does not thicken the arms.
        const auto inked = [&image, &ink](int y) {
            int count = 0;
            for (int x = ink.left(); x <= ink.right(); ++x)
                count += qAlpha(image.pixel(x, y)) >= 128;
            return count;
        };
        // No row can hold more than the full width, so this start value is replaced by the first
        // row that holds less.
        int fewest = ink.width();
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            fewest = qMin(fewest, inked(y));
        // With one-pixel arms the top row holds 2 and the crossing 1, and 1 * 2 equals 2. A 2x2
        // knot would leave 2 as the smallest count, and 4 would not match. The same ratio holds
        // for thicker arms.
        QCOMPARE(fewest * 2, inked(ink.top()));
    }

    // Both squares of the restore icon are drawn solid at the small sizes of
    // caption and menu-bar buttons: the back one's top and right edges too.
    void restoreIconSolid_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("fromIcon");
        // Each size is tried through the icon and through the static pixmap function, as both
        // routes have to give solid edges.
        for (int side : { 9, 10, 12, 16, 20 }) {
            QTest::addRow("icon %d", side) << side << true;
            QTest::addRow("pixmap %d", side) << side << false;
        }
    }

    void restoreIconSolid()
    {
        QFETCH(int, side);
        QFETCH(bool, fromIcon);
        const QSize size(side, side);
        const QPixmap pixmap = fromIcon ? SegoeMDL2Font::icon(SegoeMDL2Font::ChromeRestore, Qt::black).pixmap(size)
                                        : SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeRestore, size, Qt::black);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // Threshold 0 takes in the faintest painted pixel. A blurred fringe would thus become the
        // outermost row or column and fail the opacity counts below.
        const QRect ink = inkBounds(image, 0);
        QVERIFY(ink.width() >= 6 && ink.height() >= 6);
        int top = 0;
        int right = 0;
        // Counts nearly opaque pixels along the outermost top row, and then likewise down the
        // outermost right column.
        for (int x = ink.left(); x <= ink.right(); ++x)
            top += qAlpha(image.pixel(x, ink.top())) >= 224;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            right += qAlpha(image.pixel(ink.right(), y)) >= 224;
        // Half is enough, because the back square is set off from the front one and does not span
        // the whole box: ink 8 wide needs 4 solid pixels in its top row.
        QVERIFY2(top >= ink.width() / 2, qPrintable(QStringLiteral("top %1 of %2").arg(top).arg(ink.width())));
        QVERIFY2(right >= ink.height() / 2,
                 qPrintable(QStringLiteral("right %1 of %2").arg(right).arg(ink.height())));
    }

    // The caption draws its glyphs bold, the restore glyph between the
    // minimise and maximise ones: it looked thinner than the maximise box.
    // Drawn on whole pixels, both take one stroke at one size, bold or not.
    void boldRestoreMatchesMaximize_data()
    {
        QTest::addColumn<int>("side");
        for (int side : { 16, 20, 24, 30, 40 })
            QTest::addRow("%d", side) << side;
    }

    void boldRestoreMatchesMaximize()
    {
        QFETCH(int, side);
        SegoeMDL2Font font;
        // The weight belongs to this object, so the glyphs are painted through its member function
        // and not through the static helpers.
        font.setWeight(QFont::Bold);
        // The left stroke's width, summed in coverage across a row through
        // the lower part of the glyph, where both draw their front square.
        const auto leftStroke = [&](SegoeMDL2Font::IconSymbol symbol) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                font.paint(&painter, symbol, image.rect(), Qt::black);
            }
            const QRect ink = inkBounds(image, 64);
            // A quarter of the height above the bottom: ink from row 2 to row 13 is 12 high, which
            // gives row 10. That is clear of the bottom edge, whose horizontal stroke would be
            // added to the sum.
            const int y = ink.bottom() - ink.height() / 4;
            double weight = 0;
            // Stops at the first transparent pixel or at the middle, so only the left stroke is
            // added up. One full pixel and one half covered give about 1.5.
            for (int x = ink.left(); x < ink.left() + ink.width() / 2 && qAlpha(image.pixel(x, y)) > 0; ++x)
                weight += qAlpha(image.pixel(x, y)) / 255.0;
            return weight;
        };
        const double maximize = leftStroke(SegoeMDL2Font::ChromeMaximize);
        const double restore = leftStroke(SegoeMDL2Font::ChromeRestore);
        // A stroke that differs by a whole pixel fails, while small differences in coverage pass.
        // The test for more than 0 keeps two empty measurements from counting as a match.
        QVERIFY2(maximize > 0 && qAbs(maximize - restore) <= 0.6,
                 qPrintable(QStringLiteral("maximise %1, restore %2").arg(maximize).arg(restore)));
    }

    // The pins of the auto-hide button read at button sizes: every pixel
    // they paint is solid, they stand most of the square tall, and the
    // pinned one differs from the loose one.
    void pinsSolid_data()
    {
        QTest::addColumn<int>("side");
        for (int side : { 9, 11, 13, 16 })
            QTest::addRow("%d", side) << side;
    }

    void pinsSolid()
    {
        QFETCH(int, side);
        const QSize size(side, side);
        QImage images[2];
        const SegoeMDL2Font::IconSymbol symbols[] = { SegoeMDL2Font::Pin, SegoeMDL2Font::Pinned };
        for (int i = 0; i < 2; ++i) {
            images[i] = SegoeMDL2Font::pixmap(symbols[i], size, Qt::black).toImage().convertToFormat(
                QImage::Format_ARGB32);
            const QRect ink = inkBounds(images[i], 0);
            // Integer division sets the least height: 6 for side 9, 7 for 11, 8 for 13 and 10 for
            // 16.
            QVERIFY2(ink.height() >= side * 2 / 3, qPrintable(QString::number(ink.height())));
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const int alpha = qAlpha(images[i].pixel(x, y));
                    // Nothing between clear and opaque is accepted, so the pins must lie on whole
                    // pixels without any antialiasing.
                    QVERIFY2(alpha == 0 || alpha == 255,
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(alpha).arg(x).arg(y)));
                }
        }
        // Both images were converted to one format with one size, so a difference can only come
        // from the pixels.
        QVERIFY(images[0] != images[1]);
    }

    // A disabled item's picture is grey and faded, the normal one untouched.
    void roundIconModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("grey");
        QTest::addRow("normal") << int(QIcon::Normal) << false;
        QTest::addRow("active") << int(QIcon::Active) << false;
        QTest::addRow("disabled") << int(QIcon::Disabled) << true;
    }

    void roundIconModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, grey);
        // The square source is all green, which makes the centre pixel's expected colour plain:
        // unchanged green, or a grey derived from it.
        const RoundIcon icon(bands(QSize(30, 30)), 0, false);
        const QImage image = icon.pixmap(QSize(30, 30), QIcon::Mode(mode)).toImage().convertToFormat(
            QImage::Format_ARGB32);
        const QRgb centre = image.pixel(15, 15);
        if (grey) {
            // Equal red, green and blue mean no colour is left, and an alpha below 160 shows the
            // fading. The exact grey is left open.
            QCOMPARE(qRed(centre), qGreen(centre));
            QCOMPARE(qGreen(centre), qBlue(centre));
            QVERIFY(qAlpha(centre) < 160);
        } else {
            QCOMPARE(centre, qRgb(0, 255, 0));
        }
    }

    void roundIconCopies()
    {
        const RoundIcon icon(bands(QSize(60, 20)), 2, false);
        RoundIcon copy(icon);
        RoundIcon moved(std::move(copy));
        // Starts with another picture, another margin and a round shape, so the assignment has to
        // replace all three for the comparison to hold.
        RoundIcon assigned(bands(QSize(4, 4)), 0, true);
        assigned = moved;
        // The source has passed through a copy, a move and an assignment. Comparing the result
        // with the first icon also shows that this one still draws after being copied.
        QCOMPARE(assigned.pixmap(QSize(20, 20)).toImage(), icon.pixmap(QSize(20, 20)).toImage());
    }
};

// Creates the application object, which pixmaps and fonts need, and then runs the slots. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestIconFonts)
#include "tst_iconfonts.moc"
