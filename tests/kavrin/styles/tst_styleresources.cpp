#include <QtWidgets>
#include <QtTest>

#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/base/OffscreenScreens.h"

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

// Widgets whose meta-object names are the family's, for the class-name rules.
namespace Kavrin {
class RibbonTitleBarWidget : public QWidget
{
    Q_OBJECT
};
class RibbonQuickAccessBar : public QWidget
{
    Q_OBJECT
};
class RibbonQuickAccessButton : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

// An application style that paints everything itself.
class SelfPaintingPrivate : public CommonStylePrivate
{
public:
    bool isKavrinStyle() const override { return true; }
};

class SelfPaintingStyle : public CommonStyle
{
public:
    SelfPaintingStyle()
        : CommonStyle(*new SelfPaintingPrivate)
    {
    }
};

std::unique_ptr<CommonStyle> fusionFamilyStyle()
{
    return std::make_unique<CommonStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The glyph of a standard image: the opaque pixels, as a set of points.
QList<QPoint> opaquePoints(const QImage &image)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                points << QPoint(x, y);
    return points;
}

// Every opaque pixel has this colour, and there is at least one.
void verifyGlyphColour(const QImage &image, QRgb colour)
{
    const QList<QPoint> points = opaquePoints(image);
    QVERIFY(!points.isEmpty());
    for (const QPoint &p : points)
        QCOMPARE(QColor(image.pixel(p)).name(), QColor(colour).name());
}

// The colour of the most opaque pixel of an anti-aliased glyph; invalid
// when nothing was drawn.
QColor strongestColour(const QImage &image)
{
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
    return qAlpha(best) ? QColor::fromRgb(qRed(best), qGreen(best), qBlue(best)) : QColor();
}

// The commonest length of the runs of ink along rows (or columns) of a
// glyph, where ink is every pixel the test says: a stroke's width, which
// the long runs of a line along the direction leave alone.
int commonestRun(const QImage &image, bool alongRows, const std::function<bool(QRgb)> &isInk)
{
    QMap<int, int> runs;
    const int lines = alongRows ? image.height() : image.width();
    const int length = alongRows ? image.width() : image.height();
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        for (int i = 0; i <= length; ++i) {
            const bool ink = i < length && isInk(alongRows ? image.pixel(i, line) : image.pixel(line, i));
            if (ink) {
                ++run;
            } else if (run > 0) {
                ++runs[run];
                run = 0;
            }
        }
    }
    int best = 0;
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        if (best == 0 || it.value() > runs.value(best))
            best = it.key();
    }
    return best;
}

// The stroke of a glyph: the thinner of its commonest runs across and down.
int strokeWidth(const QImage &image, const std::function<bool(QRgb)> &isInk)
{
    const int across = commonestRun(image, true, isInk);
    const int down = commonestRun(image, false, isInk);
    return across == 0 || down == 0 ? qMax(across, down) : qMin(across, down);
}

// A strip of three frames, 6 wide and 4 high each: red, green, blue, with a
// magenta pixel at each frame's top-left for the colour key.
QImage frameStrip()
{
    QImage strip(6, 12, QImage::Format_ARGB32);
    const QRgb colours[] = { 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu };
    for (int frame = 0; frame < 3; ++frame) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                strip.setPixel(x, frame * 4 + y, colours[frame]);
        strip.setPixel(0, frame * 4, 0xFFFF00FFu);
    }
    return strip;
}

// A 9x9 source with its four 3x3 corners, edges and centre in distinct colours.
QImage ninePatchSource()
{
    QImage source(9, 9, QImage::Format_ARGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            source.setPixel(x, y, qRgb(40 * (x / 3) + 10, 40 * (y / 3) + 10, 200));
    return source;
}

} // namespace

class tst_StyleResources : public QObject
{
    Q_OBJECT

private slots:
    void builtInImageFiles_data();
    void builtInImageFiles();
    void builtInImagesAtDpi_data();
    void builtInImagesAtDpi();
    void ribbonStandardPixmaps_data();
    void ribbonStandardPixmaps();
    void quickAccessArrow_data();
    void quickAccessArrow();
    void symbolPixmaps_data();
    void symbolPixmaps();
    void hoveredSymbolsRead_data();
    void hoveredSymbolsRead();
    void symbolsOnPixelGrid_data();
    void symbolsOnPixelGrid();
    void titleBarGlyphsMatch_data();
    void titleBarGlyphsMatch();
    void symbolSizeByDpi_data();
    void symbolSizeByDpi();
    void symbolTable_data();
    void symbolTable();
    void standardIconSources();
    void configuredImagesAreTinted();
    void cachedPixmapFrames();
    void cachedPixmapMissingFile();
    void ninePatchScale();
    void perClassPalettes();
    void perClassFonts();
    void selfPaintingStyleInstallsNothing();
    void tabLayout_data();
    void tabLayout();
    void roundedAngle();
    void toolButtonIcon_data();
    void toolButtonIcon();

private:
    QTemporaryDir m_themeDir;
};

void tst_StyleResources::builtInImageFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("side");
    for (const char *stem : { "group_option", "qaccess_button", "indicator_shadedarrowdown", "indicator_shadedarrowup" })
        for (int side : { 9, 11, 13, 18 })
            QTest::addRow("%s-%d", stem, side) << QStringLiteral(":/res/Base/%1-%2x%2.png").arg(QLatin1String(stem)).arg(side)
                                                << side;
}

// Glyph pixels are exactly opaque black, everything else fully transparent:
// tinting replaces exactly those pixels.
void tst_StyleResources::builtInImageFiles()
{
    QFETCH(QString, file);
    QFETCH(int, side);
    const QImage image(file);
    QVERIFY2(!image.isNull(), qPrintable(file));
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(image.depth(), 32);
    QVERIFY(image.hasAlphaChannel());
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb p = pixels.pixel(x, y);
            QVERIFY2(p == 0xFF000000u || qAlpha(p) == 0, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
            opaque += p == 0xFF000000u;
        }
    }
    // A glyph, and not a filled square.
    QVERIFY(opaque >= 5);
    QVERIFY(opaque < side * side / 2);
}

void tst_StyleResources::builtInImagesAtDpi_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("side");
    QTest::addRow("96") << QStringLiteral("dpi96.json") << 9;
    QTest::addRow("120") << QStringLiteral("dpi120.json") << 13;
    QTest::addRow("192") << QStringLiteral("dpi192.json") << 18;
}

// The style made on a screen of that DPI takes the images of that size.
void tst_StyleResources::builtInImagesAtDpi()
{
    QFETCH(QString, fixture);
    QFETCH(int, side);
    VH_ON_SCREENS(fixture, false);
    auto style = fusionFamilyStyle();
    QStyleOption option;
    option.state = QStyle::State_Enabled;
    const QPixmap pixmap = style->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_RibbonGroupOption), &option);
    QCOMPARE(pixmap.size(), QSize(side, side));
}

void tst_StyleResources::ribbonStandardPixmaps_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("options"); // 0 none, 1 enabled, 2 disabled
    QTest::addColumn<QRgb>("colour");
    const struct
    {
        const char *name;
        uint code;
        const char *stem;
    } codes[] = {
        { "popupmenu", CommonStyle::SP_RibbonButtonPopupMenu, "qaccess_button" },
        { "groupoption", CommonStyle::SP_RibbonGroupOption, "group_option" },
        { "arrowup", CommonStyle::SP_RibbonShadedArrowUp, "indicator_shadedarrowup" },
        { "arrowdown", CommonStyle::SP_RibbonShadedArrowDown, "indicator_shadedarrowdown" },
    };
    for (const auto &c : codes) {
        const QString file = QStringLiteral(":/res/Base/%1-9x9.png").arg(QLatin1String(c.stem));
        QTest::addRow("%s/enabled", c.name) << c.code << file << 1 << QRgb(0xFF000000u);
        QTest::addRow("%s/disabled", c.name) << c.code << file << 2 << QRgb(0xFF5A5A5Au);
        // Without an option the image is the enabled one, not its disabled grey.
        QTest::addRow("%s/no option", c.name) << c.code << file << 0 << QRgb(0xFF000000u);
    }
}

// Enabled: the image as drawn; disabled or without an option: the Gray
// table, the same glyph in #5A5A5A.
void tst_StyleResources::ribbonStandardPixmaps()
{
    QFETCH(uint, code);
    QFETCH(QString, file);
    QFETCH(int, options);
    QFETCH(QRgb, colour);
    auto style = fusionFamilyStyle();
    QStyleOption option;
    option.state = options == 1 ? QStyle::State_Enabled : QStyle::State_None;
    const QImage image = argb(style->standardPixmap(QStyle::StandardPixmap(code), options ? &option : nullptr));
    const QImage drawn = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), drawn.size());
    QCOMPARE(opaquePoints(image), opaquePoints(drawn));
    verifyGlyphColour(image, colour);
    // The icon comes from the same picture.
    const QIcon icon = style->standardIcon(QStyle::StandardPixmap(code), options ? &option : nullptr);
    QCOMPARE(argb(icon.pixmap(drawn.size())), image);
}

void tst_StyleResources::quickAccessArrow_data()
{
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QRgb>("colour");
    const QColor dark(0x2B, 0x57, 0x9A);
    const QColor light(0xF3, 0xF3, 0xF3);
    QTest::addRow("dark title bar, enabled") << true << dark << true << QRgb(0xFFFFFFFFu);
    QTest::addRow("dark title bar, disabled") << true << dark << false << QRgb(0xFF9A9A9Au);
    QTest::addRow("light title bar, enabled") << true << light << true << QRgb(0xFF000000u);
    QTest::addRow("light title bar, disabled") << true << light << false << QRgb(0xFF5A5A5Au);
    // A dark window below the ribbon shows the arrow light too.
    QTest::addRow("dark, not on a title bar") << false << dark << true << QRgb(0xFFFFFFFFu);
    QTest::addRow("light, not on a title bar") << false << light << true << QRgb(0xFF000000u);
}

void tst_StyleResources::quickAccessArrow()
{
    QFETCH(bool, titleBar);
    QFETCH(QColor, window);
    QFETCH(bool, enabled);
    QFETCH(QRgb, colour);
    auto style = fusionFamilyStyle();
    QWidget top;
    QWidget *grand = titleBar ? static_cast<QWidget *>(new Kavrin::RibbonTitleBarWidget) : new QWidget;
    grand->setParent(&top);
    auto *bar = new Kavrin::RibbonQuickAccessBar;
    bar->setParent(grand);
    auto *button = new Kavrin::RibbonQuickAccessButton;
    button->setParent(bar);

    QStyleOption option;
    option.initFrom(button);
    option.palette.setColor(QPalette::Window, window);
    option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    const QImage image = argb(
        style->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu), &option, button));
    verifyGlyphColour(image, colour);
}

void tst_StyleResources::symbolPixmaps_data()
{
    QTest::addColumn<bool>("withOption");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::addRow("no option") << false << false << QSize(9, 9) << QColor(Qt::black);
    QTest::addRow("option") << true << false << QSize(24, 20) << QColor(0x12, 0x34, 0x56);
    QTest::addRow("option, hover") << true << true << QSize(24, 20) << QColor(0x60, 0x10, 0x10);
}

// The title-bar buttons come from the symbol font: at the DPI's size and in
// black without an option, else at the option's size in WindowText, or in
// HighlightedText under the mouse.
void tst_StyleResources::symbolPixmaps()
{
    QFETCH(bool, withOption);
    QFETCH(bool, hover);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    auto style = fusionFamilyStyle();
    QStyleOption option;
    option.rect = QRect(QPoint(3, 4), size);
    option.state = QStyle::State_Enabled | (hover ? QStyle::State_MouseOver : QStyle::State_None);
    option.palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
    option.palette.setColor(QPalette::HighlightedText, QColor(0x60, 0x10, 0x10));
    // A highlight the dark red reads on, which it keeps.
    option.palette.setColor(QPalette::Highlight, Qt::white);
    const QPixmap pixmap = style->standardPixmap(QStyle::SP_TitleBarCloseButton, withOption ? &option : nullptr);
    QCOMPARE(pixmap.size(), size);
    const QImage image = argb(pixmap);
    const QColor strongest = strongestColour(image);
    QVERIFY(strongest.isValid());
    // Anti-aliased edges round by a unit or so on the way through premultiplied alpha.
    QVERIFY2(qAbs(strongest.red() - colour.red()) <= 2 && qAbs(strongest.green() - colour.green()) <= 2
                 && qAbs(strongest.blue() - colour.blue()) <= 2,
             qPrintable(strongest.name()));
}

void tst_StyleResources::hoveredSymbolsRead_data()
{
    QTest::addColumn<uint>("code");
    QTest::addRow("min") << uint(QStyle::SP_TitleBarMinButton);
    QTest::addRow("max") << uint(QStyle::SP_TitleBarMaxButton);
    QTest::addRow("close") << uint(QStyle::SP_TitleBarCloseButton);
    QTest::addRow("normal") << uint(QStyle::SP_TitleBarNormalButton);
    QTest::addRow("help") << uint(QStyle::SP_TitleBarContextHelpButton);
    QTest::addRow("back") << uint(Kavrin::CommonStyle::SP_NavigationBack);
    // The ribbon's own images turn with them (they stayed black, 3.8:1).
    QTest::addRow("popup menu") << uint(Kavrin::CommonStyle::SP_RibbonButtonPopupMenu);
    QTest::addRow("group option") << uint(Kavrin::CommonStyle::SP_RibbonGroupOption);
    QTest::addRow("shaded arrow up") << uint(Kavrin::CommonStyle::SP_RibbonShadedArrowUp);
    QTest::addRow("shaded arrow down") << uint(Kavrin::CommonStyle::SP_RibbonShadedArrowDown);
}

// A hovered symbol is drawn for the title bar's hovered button (the
// highlight a fifth darker): at the standard 9 pixels it reads there as the
// highlighted text does, 4.5:1, every image turning the same way (black
// ones beside white ones showed 3.8:1 and looked muddy).
void tst_StyleResources::hoveredSymbolsRead()
{
    QFETCH(uint, code);
    auto style = fusionFamilyStyle();
    QStyleOption option;
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    option.palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    option.palette.setColor(QPalette::HighlightedText, QColor(0x90, 0xC0, 0xE0));
    const QColor highlight = option.palette.color(QPalette::Highlight).darker(120);
    const QPixmap pixmap = style->standardPixmap(QStyle::StandardPixmap(code), &option);
    QVERIFY(!pixmap.isNull());
    QImage image(pixmap.size(), QImage::Format_ARGB32);
    image.fill(highlight);
    {
        QPainter painter(&image);
        painter.drawPixmap(0, 0, pixmap);
    }
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = qMax(strongest, Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)),
                                                                          highlight));
    QVERIFY2(strongest >= 4.5, QByteArray::number(strongest));
}

void tst_StyleResources::symbolsOnPixelGrid_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<int>("side");
    const struct
    {
        const char *name;
        uint code;
    } codes[] = {
        { "min", QStyle::SP_TitleBarMinButton },
        { "max", QStyle::SP_TitleBarMaxButton },
        { "close", QStyle::SP_TitleBarCloseButton },
        { "normal", QStyle::SP_TitleBarNormalButton },
        { "help", QStyle::SP_TitleBarContextHelpButton },
        { "arrow up", QStyle::SP_ArrowUp },
        { "arrow down", QStyle::SP_ArrowDown },
        { "back", Kavrin::CommonStyle::SP_NavigationBack },
    };
    // The standard 9 pixels, the 144 DPI size, and a caption button's square.
    for (const auto &c : codes) {
        for (const int side : { 9, 13, 20 })
            QTest::addRow("%s, %d", c.name, side) << c.code << side;
    }
}

// A caption or arrow glyph lies on whole pixels: each pixel is ink or clear,
// none a half-tone that smears a one-pixel stroke over two, and at these
// sizes its strokes are one pixel.
void tst_StyleResources::symbolsOnPixelGrid()
{
    QFETCH(uint, code);
    QFETCH(int, side);
    auto style = fusionFamilyStyle();
    QStyleOption option;
    option.rect = QRect(0, 0, side, side);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::WindowText, Qt::black);
    const QImage image = argb(style->standardPixmap(QStyle::StandardPixmap(code), &option));
    QCOMPARE(image.size(), QSize(side, side));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255, qPrintable(QStringLiteral("alpha %1 at (%2, %3)").arg(alpha).arg(x).arg(y)));
            ink += alpha == 255 ? 1 : 0;
        }
    }
    QVERIFY2(ink >= side / 3, qPrintable(QString::number(ink)));
    QCOMPARE(strokeWidth(image, [](QRgb pixel) { return qAlpha(pixel) == 255; }), 1);
}

void tst_StyleResources::titleBarGlyphsMatch_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("maximized");
    const struct
    {
        const char *name;
        int look;
    } looks[] = { { "family", -1 }, { "LightGray", 0 }, { "Gray", 1 }, { "DarkGray", 2 }, { "Black", 3 } };
    for (const auto &look : looks) {
        QTest::addRow("%s", look.name) << look.look << false;
        QTest::addRow("%s, maximized", look.name) << look.look << true;
    }
}

// The glyphs of one title bar are drawn as a set: each on whole pixels, in
// its one colour with no half-tones around it, and all in one stroke (the
// maximise glyph came two pixels heavy beside one-pixel restore, minimise
// and close glyphs, which the font smeared over two pixels).
void tst_StyleResources::titleBarGlyphsMatch()
{
    QFETCH(int, look);
    QFETCH(bool, maximized);
    std::unique_ptr<QStyle> style;
    if (look < 0) {
        style = fusionFamilyStyle();
    } else {
        auto studio = std::make_unique<Kavrin::AdobePhotoshopStyle>();
        studio->setTheme(Kavrin::AdobePhotoshopStyle::Theme(look));
        style = std::move(studio);
    }
    QPalette palette;
    style->polish(palette);
    Kavrin::StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 360, 30);
    option.titleBarRect = QRectF(option.rect);
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                           | Qt::WindowContextHelpButtonHint;
    option.titleBarState = maximized ? int(Qt::WindowMaximized) : int(Qt::WindowNoState);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.text = QStringLiteral("Document 1");
    QImage bar(option.rect.size(), QImage::Format_ARGB32);
    bar.fill(palette.color(QPalette::Window));
    {
        QPainter painter(&bar);
        style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter);
    }
    QMap<int, QString> strokes;
    for (const QStyle::SubControl control :
         { QStyle::SC_TitleBarMinButton, maximized ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMaxButton,
           QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarContextHelpButton }) {
        const QRect button = style->subControlRect(QStyle::CC_TitleBar, &option, control);
        QVERIFY2(button.width() > 8 && button.height() > 8, qPrintable(QString::number(int(control))));
        // Inside the button's own edge, which some looks draw.
        const QImage glyph = bar.copy(button.adjusted(3, 3, -3, -3));
        QMap<QRgb, int> colours;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                ++colours[glyph.pixel(x, y)];
        QRgb ground = colours.firstKey();
        for (auto it = colours.cbegin(); it != colours.cend(); ++it)
            ground = it.value() > colours.value(ground) ? it.key() : ground;
        QStringList names;
        for (auto it = colours.cbegin(); it != colours.cend(); ++it)
            names << QColor(it.key()).name();
        QVERIFY2(colours.size() == 2, qPrintable(QStringLiteral("button %1: %2").arg(int(control)).arg(names.join(u' '))));
        const int stroke = strokeWidth(glyph, [ground](QRgb pixel) { return pixel != ground; });
        strokes[stroke] += QString::number(int(control)) + QLatin1Char(' ');
    }
    QVERIFY2(strokes.size() == 1, qPrintable(QStringLiteral("strokes by width: %1").arg([&] {
                 QStringList parts;
                 for (auto it = strokes.cbegin(); it != strokes.cend(); ++it)
                     parts << QStringLiteral("%1 px: %2").arg(it.key()).arg(it.value());
                 return parts.join(QStringLiteral("; "));
             }())));
}

void tst_StyleResources::symbolSizeByDpi_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("side");
    QTest::addRow("120") << QStringLiteral("dpi120.json") << 11;
    QTest::addRow("144") << QStringLiteral("dpi144.json") << 13;
    QTest::addRow("192") << QStringLiteral("dpi192.json") << 18;
}

void tst_StyleResources::symbolSizeByDpi()
{
    QFETCH(QString, fixture);
    QFETCH(int, side);
    VH_ON_SCREENS(fixture, false);
    auto style = fusionFamilyStyle();
    QCOMPARE(style->standardPixmap(QStyle::SP_TitleBarCloseButton).size(), QSize(side, side));
}

void tst_StyleResources::symbolTable_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<int>("symbol");
    QTest::addRow("min") << uint(QStyle::SP_TitleBarMinButton) << 208;
    QTest::addRow("unshade") << uint(QStyle::SP_TitleBarUnshadeButton) << 208;
    QTest::addRow("max") << uint(QStyle::SP_TitleBarMaxButton) << 206;
    QTest::addRow("close") << uint(QStyle::SP_TitleBarCloseButton) << 202;
    QTest::addRow("normal") << uint(QStyle::SP_TitleBarNormalButton) << 210;
    // Shade rolls up and the up arrow points up: both the down chevron,
    // turned over; help is the plain question mark the title bar draws.
    QTest::addRow("shade") << uint(QStyle::SP_TitleBarShadeButton) << 176;
    QTest::addRow("help") << uint(QStyle::SP_TitleBarContextHelpButton) << 600;
    QTest::addRow("arrow up") << uint(QStyle::SP_ArrowUp) << 176;
    QTest::addRow("arrow down") << uint(QStyle::SP_ArrowDown) << 176;
    QTest::addRow("pin") << 0xF0000007u << 820;
    QTest::addRow("pin off") << 0xF0000008u << 821;
    QTest::addRow("pinned") << 0xF0000009u << 822;
    QTest::addRow("pinned off") << 0xF000000Au << 823;
    QTest::addRow("back") << 0xF000000Bu << 196;
    QTest::addRow("ribbon popup") << 0xF0000001u << 0;
}

// The symbol numbers are the contract with the icon font's table.
void tst_StyleResources::symbolTable()
{
    QFETCH(uint, code);
    QFETCH(int, symbol);
    QCOMPARE(int(Kavrin::kvr_standardPixmapSymbol(QStyle::StandardPixmap(code))), symbol);
}

// A dock widget keeps the base style's icons; codes the family has nothing
// for fall through to the base style.
void tst_StyleResources::standardIconSources()
{
    auto style = fusionFamilyStyle();
    QStyle *fusion = style->baseStyle();
    QDockWidget dock;
    QWidget plain;
    const QSize size(16, 16);
    const QImage base = argb(fusion->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).pixmap(size));
    QCOMPARE(argb(style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).pixmap(size)), base);
    QVERIFY(argb(style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &plain).pixmap(size)) != base);
    QCOMPARE(argb(style->standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, &dock)),
             argb(fusion->standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, &dock)));

    QCOMPARE(argb(style->standardIcon(QStyle::SP_DirOpenIcon, nullptr, &plain).pixmap(size)),
             argb(fusion->standardIcon(QStyle::SP_DirOpenIcon, nullptr, &plain).pixmap(size)));
    // No configured up arrow in the base configuration: the chevron of the
    // down arrow, turned, at its size; without an option in plain black,
    // as the down arrow is, not in a disabled grey.
    QStyleOption enabled;
    enabled.state = QStyle::State_Enabled;
    const QImage up = argb(style->standardPixmap(QStyle::SP_ArrowUp, &enabled, &plain));
    const QImage down = argb(style->standardPixmap(QStyle::SP_ArrowDown, &enabled, &plain));
    QCOMPARE(up.size(), down.size());
    QCOMPARE(up, down.mirrored(false, true));
    QVERIFY(up != argb(fusion->standardPixmap(QStyle::SP_ArrowUp, &enabled, &plain)));
    const QImage noOption = argb(style->standardPixmap(QStyle::SP_ArrowUp, nullptr, &plain));
    QCOMPARE(strongestColour(noOption), QColor(Qt::black));
}

// A themed configuration names files for the image ids and colours for the
// states: the images of those states are made on demand, tinted, and made
// again after the next theme change.
void tst_StyleResources::configuredImagesAreTinted()
{
    QVERIFY(m_themeDir.isValid());
    const QString folder = m_themeDir.path() + QLatin1Char('/');
    QFile config(folder + QStringLiteral("styleconfig.xml"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The built-in image files stand in for a theme's own.
    config.write(R"(<?xml version="1.0"?>
<STYLE version="1.0">
  <global>
    <standardPixmap>
      <colorState theme="Night" state="Color1">#3060C0</colorState>
      <colorState theme="Night" state="DkGray">#404040</colorState>
      <pixmap id="Image_ArowUpMenu">indicator_shadedarrowup-9x9.png</pixmap>
      <pixmap id="Image_ArowUpMenu">indicator_shadedarrowup-18x18.png</pixmap>
    </standardPixmap>
  </global>
</STYLE>
)");
    config.close();

    auto style = fusionFamilyStyle();
    CommonStylePrivate *d = style->kvr_d();
    QVERIFY(!d->standardPixmap(QStringLiteral("Image_GroupOption"), CommonStylePrivate::Black, nullptr).isNull());
    style->setStyleConfig(folder, QStringLiteral("Night"));
    // A theme change empties the tables; the built-in images are not made again.
    QVERIFY(d->standardPixmap(QStringLiteral("Image_GroupOption"), CommonStylePrivate::Black, nullptr).isNull());

    const QImage drawn = QImage(QStringLiteral(":/res/Base/indicator_shadedarrowup-9x9.png"))
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage color1 = argb(d->standardPixmap(QStringLiteral("Image_ArowUpMenu"), CommonStylePrivate::Color1, nullptr));
    QCOMPARE(opaquePoints(color1), opaquePoints(drawn));
    verifyGlyphColour(color1, 0xFF3060C0u);
    verifyGlyphColour(argb(d->standardPixmap(QStringLiteral("Image_ArowUpMenu"), CommonStylePrivate::DkGray, nullptr)),
                      0xFF404040u);
    // Unconfigured states, and states outside the table, have nothing.
    QVERIFY(d->standardPixmap(QStringLiteral("Image_ArowUpMenu"), CommonStylePrivate::Black, nullptr).isNull());
    QVERIFY(d->standardPixmap(QStringLiteral("Image_ArowUpMenu"), CommonStylePrivate::ImageState(12), nullptr).isNull());
    QVERIFY(d->standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Color1, nullptr).isNull());
}

void tst_StyleResources::cachedPixmapFrames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // Per-class pictures live in the theme's own folder.
    QVERIFY(QDir(folder).mkpath(QStringLiteral("Strip")));
    QVERIFY(frameStrip().save(folder + QStringLiteral("Strip/strip.png")));
    QFile config(folder + QStringLiteral("styleconfig.xml"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(R"(<?xml version="1.0"?>
<STYLE version="1.0">
  <widget className="QToolButton">
    <pixmaps><pixmap theme="Strip" id="Image_Strip">strip.png</pixmap></pixmaps>
  </widget>
</STYLE>
)");
    config.close();
    QPixmapCache::clear();
    auto style = fusionFamilyStyle();
    style->setStyleConfig(folder, QStringLiteral("Strip"));
    const CommonStylePrivate *d = style->kvr_d();
    const QString cls = QStringLiteral("QToolButton");
    const QString id = QStringLiteral("Image_Strip");
    const QSize size(6, 4);

    // Same class, image, frame index and size; other frame counts: other frames.
    const QImage ofThree = argb(d->getCachedPixmap(cls, id, size, 1, 3, QMargins(), QColor()));
    const QImage ofOne = argb(d->getCachedPixmap(cls, id, QSize(6, 12), 0, 1, QMargins(), QColor()));
    const QImage firstOfThree = argb(d->getCachedPixmap(cls, id, size, 0, 3, QMargins(), QColor()));
    QCOMPARE(ofThree.pixel(3, 2), 0xFF00FF00u);
    QCOMPARE(firstOfThree.pixel(3, 2), 0xFFFF0000u);
    QCOMPARE(ofOne.pixel(3, 10), 0xFF0000FFu);
    // Frame 1 of 2 is the lower half, rows 6 to 11: two green rows, four blue ones.
    const QImage secondOfTwo = argb(d->getCachedPixmap(cls, id, size, 1, 2, QMargins(), QColor()));
    QCOMPARE(secondOfTwo.pixel(3, 2), 0xFF0000FFu);
    const QImage secondOfTwoUnscaled = argb(d->getCachedPixmap(cls, id, QSize(6, 6), 1, 2, QMargins(), QColor()));
    QCOMPARE(secondOfTwoUnscaled.pixel(3, 0), 0xFF00FF00u);
    QCOMPARE(secondOfTwoUnscaled.pixel(3, 5), 0xFF0000FFu);

    // Frame 1 of 12 and frame 11 of 2 are different requests (the second lies
    // past the strip and shows nothing).
    const QImage oneOfTwelve = argb(d->getCachedPixmap(cls, id, QSize(6, 1), 1, 12, QMargins(), QColor()));
    const QImage elevenOfTwo = argb(d->getCachedPixmap(cls, id, QSize(6, 1), 11, 2, QMargins(), QColor()));
    QCOMPARE(oneOfTwelve.pixel(3, 0), 0xFFFF0000u);
    QVERIFY(oneOfTwelve != elevenOfTwo);

    // The colour key takes exactly that colour out.
    const QImage keyed = argb(d->getCachedPixmap(cls, id, size, 2, 3, QMargins(), QColor(0xFF, 0x00, 0xFF)));
    QCOMPARE(qAlpha(keyed.pixel(0, 0)), 0);
    QCOMPARE(keyed.pixel(1, 0), 0xFF0000FFu);

    // A null size keeps the picture's own; no frames: the whole strip; a
    // strip of no frames does not divide by zero.
    QCOMPARE(d->getCachedPixmap(cls, id, QSize(), QMargins(), QColor()).size(), QSize(6, 12));
    QCOMPARE(d->getCachedPixmap(cls, id, QSize(), 0, 0, QMargins(), QColor()).size(), QSize(6, 12));
    QCOMPARE(CommonStylePrivate::sourceRectImage(QRect(0, 0, 6, 12), 2, 3), QRect(0, 8, 6, 4));
}

void tst_StyleResources::cachedPixmapMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    QFile config(folder + QStringLiteral("styleconfig.xml"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(R"(<?xml version="1.0"?>
<STYLE version="1.0">
  <widget className="QToolButton">
    <pixmaps><pixmap theme="T" id="Image_Late">late.png</pixmap></pixmaps>
  </widget>
</STYLE>
)");
    config.close();
    QPixmapCache::clear();
    auto style = fusionFamilyStyle();
    style->setStyleConfig(folder, QStringLiteral("T"));
    const CommonStylePrivate *d = style->kvr_d();
    const QString cls = QStringLiteral("QToolButton");
    QVERIFY(d->getCachedPixmap(cls, QStringLiteral("Image_Late"), QSize(4, 4), QMargins(), QColor()).isNull());
    QVERIFY(d->getCachedPixmap(cls, QStringLiteral("Image_None"), QSize(4, 4), QMargins(), QColor()).isNull());
    // Nothing was cached for the missing file: once it is there, it is found.
    QVERIFY(QDir(folder).mkpath(QStringLiteral("T")));
    QVERIFY(ninePatchSource().save(folder + QStringLiteral("T/late.png")));
    QCOMPARE(d->getCachedPixmap(cls, QStringLiteral("Image_Late"), QSize(4, 4), QMargins(), QColor()).size(),
             QSize(4, 4));
}

// Corners keep their size, edges and centre stretch between them.
void tst_StyleResources::ninePatchScale()
{
    const QPixmap source = QPixmap::fromImage(ninePatchSource());
    const QImage scaled = argb(CommonStylePrivate::scale(30, 20, source, QMargins(3, 3, 3, 3)));
    QCOMPARE(scaled.size(), QSize(30, 20));
    const QImage s = ninePatchSource();
    QCOMPARE(scaled.pixel(1, 1), s.pixel(1, 1));
    QCOMPARE(scaled.pixel(28, 18), s.pixel(7, 7));
    QCOMPARE(scaled.pixel(28, 1), s.pixel(7, 1));
    QCOMPARE(scaled.pixel(15, 10), s.pixel(4, 4));
    QCOMPARE(scaled.pixel(15, 1), s.pixel(4, 1));
    QVERIFY(CommonStylePrivate::scale(0, 20, source, QMargins()).isNull());
}

void tst_StyleResources::perClassPalettes()
{
    auto style = fusionFamilyStyle();
    CommonStylePrivate *d = style->kvr_d();
    QMap<QString, QPalette> list = d->getPaletteList();
    QVERIFY(!list.contains(QStringLiteral("QScrollBar")));
    for (const char *name : { "Kavrin::GridBase", "Kavrin::RibbonBar", "Kavrin::OfficePopupMenu", "Kavrin::DockTitleBar",
                              "Kavrin::DockWidgetTitleButton", "Kavrin::DockGuideDiamond",
                              "Kavrin::DockWidgetPhantomWidget" })
        QVERIFY2(list.contains(QLatin1String(name)), name);

    const QPalette app;
    const QPalette ribbon = list.value(QStringLiteral("Kavrin::RibbonBar"));
    QCOMPARE(ribbon.color(QPalette::Inactive, QPalette::Base),
             QApplication::palette("QMainWindow").color(QPalette::Inactive, QPalette::Base));
    QCOMPARE(list.value(QStringLiteral("Kavrin::DockTitleBar")).color(QPalette::Active, QPalette::Window),
             app.color(QPalette::Highlight).lighter(150));
    QCOMPARE(list.value(QStringLiteral("Kavrin::DockWidgetTitleButton")).color(QPalette::Disabled, QPalette::HighlightedText),
             app.color(QPalette::ButtonText));

    // With scroll bars ignored the application gives them the base style's palette.
    style->setScrollBarsIgnored(true);
    list = d->getPaletteList();
    QVERIFY(list.contains(QStringLiteral("QScrollBar")));
    QCOMPARE(list.value(QStringLiteral("QScrollBar")), style->baseStyle()->standardPalette());
    QVERIFY(!list.contains(QStringLiteral("QDialog")));

    CommonStyle *installed = style.release();
    QApplication::setStyle(installed);
    QCOMPARE(QApplication::palette("QScrollBar").color(QPalette::Button),
             installed->baseStyle()->standardPalette().color(QPalette::Button));
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_StyleResources::perClassFonts()
{
    const QFont previous = QApplication::font("QMenuBar");
    QFont menu = previous;
    menu.setPointSizeF(11.5);
    QApplication::setFont(menu, "QMenuBar");
    auto style = fusionFamilyStyle();
    const QMap<QString, QFont> fonts = style->kvr_d()->getFontList();
    QCOMPARE(fonts.keys(), QStringList({ QStringLiteral("Kavrin::RibbonBackstageView"), QStringLiteral("Kavrin::RibbonBar"),
                                         QStringLiteral("Kavrin::RibbonStatusBar") }));
    QCOMPARE(fonts.value(QStringLiteral("Kavrin::RibbonBar")).pointSizeF(), 9.5);

    // A menu font sized in pixels shrinks in pixels, without a warning about
    // a negative point size.
    menu = QFont(previous.family());
    menu.setPixelSize(15);
    QApplication::setFont(menu, "QMenuBar");
    QCOMPARE(style->kvr_d()->getFontList().value(QStringLiteral("Kavrin::RibbonStatusBar")).pixelSize(), 12);
    QApplication::setFont(previous, "QMenuBar");
}

void tst_StyleResources::selfPaintingStyleInstallsNothing()
{
    SelfPaintingStyle style;
    const CommonStylePrivate *d = style.kvr_d();
    for (int state = 0; state < CommonStylePrivate::ImageStateCount; ++state)
        QVERIFY(d->pixmaps[state].isEmpty());
    QVERIFY(d->getFontList().isEmpty());
    for (const QString &name : d->getPaletteList().keys())
        QVERIFY2(!name.startsWith(QLatin1String("Kavrin::")), qPrintable(name));
    QStyleOption option;
    option.state = QStyle::State_Enabled;
    QVERIFY(d->ribbonStandardPixmap(QStyle::StandardPixmap(CommonStyle::SP_RibbonGroupOption), &option, nullptr).isNull());
}

void tst_StyleResources::tabLayout_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QSize>("leftButton");
    QTest::addRow("north") << int(QTabBar::RoundedNorth) << false << Qt::LeftToRight << QSize();
    QTest::addRow("north, selected") << int(QTabBar::RoundedNorth) << true << Qt::LeftToRight << QSize();
    QTest::addRow("north, right to left") << int(QTabBar::RoundedNorth) << false << Qt::RightToLeft << QSize();
    QTest::addRow("north, left button") << int(QTabBar::RoundedNorth) << false << Qt::LeftToRight << QSize(16, 14);
    QTest::addRow("south") << int(QTabBar::RoundedSouth) << false << Qt::LeftToRight << QSize();
    QTest::addRow("west") << int(QTabBar::RoundedWest) << false << Qt::LeftToRight << QSize(16, 14);
}

// Text and icon places of a tab: padded, the icon centred vertically before
// the text, mirrored right to left, vertical tabs laid out as if turned.
void tst_StyleResources::tabLayout()
{
    QFETCH(int, shape);
    QFETCH(bool, selected);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QSize, leftButton);
    auto style = fusionFamilyStyle();
    const CommonStylePrivate *d = style->kvr_d();
    QPixmap picture(16, 16);
    picture.fill(Qt::red);

    QStyleOptionTab option;
    option.rect = QRect(10, 5, 120, 30);
    option.shape = QTabBar::Shape(shape);
    option.direction = direction;
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.leftButtonSize = leftButton;
    option.iconSize = QSize(16, 16);
    option.icon = QIcon(picture);

    QRect text;
    QRect icon;
    d->tabLayout(&option, nullptr, &text, &icon);
    QCOMPARE(icon.size(), QSize(16, 16));

    const bool vertical = shape == QTabBar::RoundedWest;
    const int hSpace = style->pixelMetric(QStyle::PM_TabBarTabHSpace, &option) / 2;
    const int vSpace = style->pixelMetric(QStyle::PM_TabBarTabVSpace, &option) / 2;
    int shiftV = style->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &option);
    const int shiftH = style->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, &option);
    if (shape == QTabBar::RoundedSouth)
        shiftV = -shiftV;
    // The padded area, in the tab's own turned frame for vertical tabs.
    QRect area = vertical ? QRect(0, 0, 30, 120) : option.rect;
    area.adjust(hSpace, shiftV - vSpace, shiftH - hSpace, vSpace);
    if (selected)
        area.adjust(0, -shiftV, -shiftH, 0);
    const int buttonRoom = leftButton.isEmpty() ? 0 : (vertical ? leftButton.height() : leftButton.width()) + 4;

    QRect expectedIcon(area.left() + buttonRoom, area.center().y() - 8, 16, 16);
    QRect expectedText = area.adjusted(buttonRoom + 16 + 4, 0, 0, 0);
    if (!vertical) {
        expectedIcon = QStyle::visualRect(direction, option.rect, expectedIcon);
        expectedText = QStyle::visualRect(direction, option.rect, expectedText);
    }
    QCOMPARE(icon, expectedIcon);
    QCOMPARE(text, expectedText);
    if (direction == Qt::RightToLeft)
        QVERIFY(icon.left() > text.right());

    // Either output may be left out.
    d->tabLayout(&option, nullptr, nullptr, nullptr);
}

void tst_StyleResources::roundedAngle()
{
    auto style = fusionFamilyStyle();
    const CommonStylePrivate *d = style->kvr_d();

    QPainterPath closed;
    d->roundedAngle(closed, QRectF(10, 10, 100, 50), 8, 8, false);
    QCOMPARE(closed.boundingRect(), QRectF(10, 10, 100, 50));
    QVERIFY(closed.contains(QPointF(60, 35)));
    QVERIFY(closed.contains(QPointF(108, 35)));
    QVERIFY(!closed.contains(QPointF(10.5, 10.5)));   // cut corner
    QVERIFY(!closed.contains(QPointF(109.5, 59.5)));

    // Only the top: open after the top-right corner, no bottom corners.
    QPainterPath top;
    d->roundedAngle(top, QRectF(10, 10, 100, 50), 8, 8, true);
    QVERIFY(top.currentPosition() != top.pointAtPercent(0));
    QCOMPARE(top.currentPosition(), QPointF(110, 18));
    QVERIFY(top.boundingRect().bottom() <= 18.0001);

    // Radii beyond half the size give a full ellipse; a reversed rectangle is normalised.
    QPainterPath ellipse;
    d->roundedAngle(ellipse, QRectF(50, 30, -40, -20), 100, 100, false);
    QCOMPARE(ellipse.boundingRect(), QRectF(10, 10, 40, 20));
    QVERIFY(!ellipse.contains(QPointF(13, 13)));
    QVERIFY(ellipse.contains(QPointF(30, 20)));

    QPainterPath none;
    d->roundedAngle(none, QRectF(5, 5, 0, 0), 4, 4, false);
    QVERIFY(none.isEmpty());
}

void tst_StyleResources::toolButtonIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QRgb>("colour");
    const int enabled = QStyle::State_Enabled;
    QTest::addRow("normal") << enabled << QRgb(0xFFFF0000u);
    QTest::addRow("hover, not auto-raised") << (enabled | QStyle::State_MouseOver) << QRgb(0xFFFF0000u);
    QTest::addRow("hover, auto-raised") << (enabled | QStyle::State_MouseOver | QStyle::State_AutoRaise)
                                        << QRgb(0xFF00FF00u);
    QTest::addRow("disabled") << int(QStyle::State_AutoRaise | QStyle::State_MouseOver) << QRgb(0xFF808080u);
    QTest::addRow("on") << (enabled | QStyle::State_On) << QRgb(0xFF0000FFu);
}

// The icon's mode and state follow the button's; it is drawn centred at the
// icon size, smaller only when the rectangle is.
void tst_StyleResources::toolButtonIcon()
{
    QFETCH(int, state);
    QFETCH(QRgb, colour);
    auto solid = [](QRgb rgb) {
        QPixmap p(16, 16);
        p.fill(QColor::fromRgba(rgb));
        return p;
    };
    QIcon icon;
    icon.addPixmap(solid(0xFFFF0000u), QIcon::Normal, QIcon::Off);
    icon.addPixmap(solid(0xFF00FF00u), QIcon::Active, QIcon::Off);
    icon.addPixmap(solid(0xFF808080u), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(solid(0xFF0000FFu), QIcon::Normal, QIcon::On);
    QStyleOptionToolButton option;
    option.icon = icon;
    option.iconSize = QSize(16, 16);
    option.state = QStyle::State(state);

    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    Kavrin::kvr_paintToolButtonIcon(&painter, &option, QRect(0, 0, 40, 30), palette, QPalette::ButtonText);
    QCOMPARE(painter.pen().color(), QColor(1, 2, 3));
    // Centred: 16x16 at (12, 7).
    QCOMPARE(image.pixel(12, 7), colour);
    QCOMPARE(image.pixel(27, 22), colour);
    QCOMPARE(qAlpha(image.pixel(11, 7)), 0);
    QCOMPARE(qAlpha(image.pixel(28, 22)), 0);

    // A smaller rectangle bounds the icon.
    image.fill(Qt::transparent);
    Kavrin::kvr_paintToolButtonIcon(&painter, &option, QRect(2, 2, 10, 10), palette, QPalette::ButtonText);
    QCOMPARE(qAlpha(image.pixel(2, 2)), 255);
    QCOMPARE(qAlpha(image.pixel(11, 11)), 255);
    QCOMPARE(qAlpha(image.pixel(12, 11)), 0);
    QCOMPARE(qAlpha(image.pixel(11, 12)), 0);
}

QTEST_MAIN(tst_StyleResources)
#include "tst_styleresources.moc"
