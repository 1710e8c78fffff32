/*
 * Checks the style AdobePhotoshopStyle and the configuration it loads against expected values. The
 * configuration test turns both the loaded StyleConfig and a tab-separated expectations file into
 * nested maps of plain text and numbers, then compares the two sides. The other tests build a
 * style of their own, put it into a known theme or feed it hand-made style options, and compare
 * the returned colours, sizes, rectangles, fonts and icons. Some look through privateOf at the
 * private object, so they depend on its members as well as on the public interface. Where the
 * result depends on the base style or on a pixel metric, the expectation is worked out at run time
 * from that value.
 */
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QMenuBar>
#include <QMetaProperty>
#include <QStyleOption>
#include <QTabBar>
#include <QtTest>

#include "common/VHTest.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/AdobePhotoshopStyle_p.h"
#include "kavrin/styles/StyleConfig.h"

using Kavrin::AdobePhotoshopStyle;
using Kavrin::AdobePhotoshopStylePrivate;
using Kavrin::StyleConfig;

namespace {

// These strings are row names, the theme argument of StyleConfig::load and the text matched
// against the theme column of the expectations file, so a spelling has to agree in all three
// places.
const char *const ThemeNames[] = { "LightGray", "Gray", "DarkGray", "Black" };

// The cast is unchecked. It holds because the callers pass an object constructed as
// AdobePhotoshopStyle, whose private part has the matching type.
AdobePhotoshopStylePrivate *privateOf(AdobePhotoshopStyle *style)
{
    return static_cast<AdobePhotoshopStylePrivate *>(style->kvr_d());
}

// Turns a group name from the expectations file into the number QPalette::ColorGroup uses, so that
// it can be compared with the group keys of a loaded palette. All is 5, not 3, because the enum
// has two other entries between Inactive and All. An unknown name gives -1.
int groupValue(const QString &name)
{
    static const QHash<QString, int> groups = { { QStringLiteral("Active"), 0 }, { QStringLiteral("Disabled"), 1 },
                                                { QStringLiteral("Inactive"), 2 }, { QStringLiteral("All"), 5 } };
    return groups.value(name, -1);
}

// Looks the role up by its enumerator name through Qt's meta-object data, so "Window" becomes
// int(QPalette::Window). A name that is not a role gives -1.
int roleValue(const QString &name)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    return roles.keyToValue(name.toLatin1().constData());
}

// The numbers have to equal the integer keys of StyleConfig::colorStates, which configuration()
// casts to int before comparing. They are not consecutive: White is 3 and 2 is not used here.
int stateValue(const QString &name)
{
    static const QHash<QString, int> states = { { QStringLiteral("Black"), 0 }, { QStringLiteral("Gray"), 1 },
                                                { QStringLiteral("White"), 3 } };
    return states.value(name, -1);
}

// What the theme tables say, read from the expectations file typed from them.
struct Expected
{
    // class \t sub-control \t group -> role -> colour
    QMap<QString, QMap<int, QMap<int, QString>>> palettes;
    // Holds class, sub-control and group name joined by tabs. These are groups without a colour,
    // which the palettes map cannot get from a "palette" row, since such a row always brings a
    // role.
    QSet<QString> emptyGroups;
    // Keyed by class and metric name joined by a tab; the pair is the value and whether it scales
    // with the DPI.
    QMap<QString, QPair<int, bool>> metrics;
    QMap<QString, int> hints;
    QMap<int, QString> states;
    QStringList pixmapIds;
    // The pair is hover, then auto-fill background, each in three states: -1 for "unset", 1 for
    // "true" and 0 for other text. A row "unset, false" therefore becomes { -1, 0 }, which differs
    // from { 0, 0 }.
    QMap<QString, QPair<int, int>> widgets;
};

// Reads the file line by line, with the first column choosing the kind of row and so the meaning
// of the others. Palette, group and state rows are kept only for the given theme; metric, hint,
// pixmap and widget rows have no theme column and apply to each theme alike.
Expected readExpected(const QString &theme)
{
    Expected result;
    QFile file(VHTest::testData(QStringLiteral("adobephotoshop-styleconfig.tsv")));
    // A file that cannot be opened yields an empty result rather than an error. The caller has to
    // test for that, as configuration() does with its check on palettes.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        // Trimming removes the line end, which would otherwise stick to the last field and spoil
        // comparisons such as the one with "true". It strips tabs at the ends too, so a row's last
        // column must not be empty.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are indexed without a length check, so a row must have the columns its kind
        // reads: seven for "palette", five for "group" and "metric", two for "pixmap".
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString &kind = f[0];
        if (kind == u"palette" && f[3] == theme)
            result.palettes[f[1] + u'\t' + f[2]][groupValue(f[4])][roleValue(f[5])] = f[6];
        else if (kind == u"group" && f[3] == theme)
            result.emptyGroups.insert(f[1] + u'\t' + f[2] + u'\t' + f[4]);
        else if (kind == u"metric")
            result.metrics[f[1] + u'\t' + f[2]] = { f[3].toInt(), f[4] == u"true" };
        else if (kind == u"hint")
            result.hints[f[1] + u'\t' + f[2]] = f[3].toInt();
        else if (kind == u"state" && f[1] == theme)
            result.states[stateValue(f[2])] = f[3];
        else if (kind == u"pixmap")
            result.pixmapIds.append(f[1]);
        else if (kind == u"widget")
            result.widgets[f[1]] = { f[2] == u"unset" ? -1 : f[2] == u"true", f[3] == u"unset" ? -1 : f[3] == u"true" };
    }
    return result;
}

// Flattens a palette to group -> role -> "#RRGGBB" in upper case, the form the expectations file
// has to use as well because the comparison is on text. Alpha is dropped by HexRgb. Only the
// brush's colour is looked at.
QMap<int, QMap<int, QString>> paletteText(const StyleConfig::PaletteData &palette)
{
    QMap<int, QMap<int, QString>> result;
    for (auto group = palette.cbegin(); group != palette.cend(); ++group) {
        // The bare subscript inserts the group even when it has no roles. Without it an empty
        // group would vanish here and could not match the empty groups that configuration() adds
        // to the wanted side.
        result[group.key()];
        for (auto role = group->cbegin(); role != group->cend(); ++role)
            result[group.key()][role.key()] = role->color().name(QColor::HexRgb).toUpper();
    }
    return result;
}

} // namespace

// QtTest runs the private slots in order and calls a slot once for each row its _data partner
// adds. The class has no fields, so tests pass nothing to each other. The QVERIFY and QCOMPARE
// macros return from the enclosing function on failure, which is why they stand directly in the
// slots and not in the helpers above.
class tst_AdobePhotoshopStyle : public QObject
{
    Q_OBJECT

private slots:
    void configuration_data();
    void configuration();
    void setThemeBrackets();
    void themeColors_data();
    void themeColors();
    void themeProperty();
    void sizes_data();
    void sizes();
    void titleBarRects_data();
    void titleBarRects();
    void spinBoxAndMdiRects_data();
    void spinBoxAndMdiRects();
    void comboAndSliderRects();
    void polishAndFonts();
    void dockIcons_data();
    void dockIcons();
};

void tst_AdobePhotoshopStyle::configuration_data()
{
    QTest::addColumn<QString>("theme");
    for (const char *theme : ThemeNames)
        QTest::newRow(theme) << QString::fromLatin1(theme);
}

// The compiled-in file, read back through the reader for each theme, holds
// exactly what the tables hold, cell by cell.
void tst_AdobePhotoshopStyle::configuration()
{
    QFETCH(QString, theme);
    const Expected expected = readExpected(theme);
    // Without this check a missing file would surface further down as a confusing mismatch instead
    // of naming the cause.
    QVERIFY2(!expected.palettes.isEmpty(), "the expectations file is missing");

    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/AdobePhotoshop/"), theme));

    QMap<QString, QMap<int, QMap<int, QString>>> actual;
    // The keys take the file's form, class, tab, sub-control, with "-" standing for the class's
    // own palette, as in "global\t-".
    actual[QStringLiteral("global\t-")] = paletteText(config.globalPalette);
    for (auto widget = config.widgets.cbegin(); widget != config.widgets.cend(); ++widget) {
        // A widget entry may exist just for its sub-controls, metrics-like flags or other
        // settings. Adding its empty palette would create a key the tables lack and make the
        // comparison of keys fail. Sub-control palettes are added even when empty.
        if (!widget->palette.isEmpty())
            actual[widget.key() + QStringLiteral("\t-")] = paletteText(widget->palette);
        for (auto sub = widget->subControls.cbegin(); sub != widget->subControls.cend(); ++sub)
            actual[widget.key() + u'\t' + sub.key()] = paletteText(*sub);
    }
    // Groups that the tables give without colours exist, empty.
    QMap<QString, QMap<int, QMap<int, QString>>> wanted = expected.palettes;
    for (const QString &key : expected.emptyGroups) {
        const QStringList parts = key.split(u'\t');
        // Subscripting creates the group, and the palette around it if needed, without giving it a
        // role; a group that already has colours stays as it is.
        wanted[parts[0] + u'\t' + parts[1]][groupValue(parts[2])];
    }
    // This pass goes cell by cell so that a failure names its place; the whole-map comparison
    // after it would only say that two maps differ.
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        QVERIFY2(actual.contains(it.key()), qPrintable(QStringLiteral("no palette for ") + it.key()));
        for (auto group = it->cbegin(); group != it->cend(); ++group) {
            for (auto role = group->cbegin(); role != group->cend(); ++role) {
                const QString where = QStringLiteral("%1 group %2 role %3").arg(it.key()).arg(group.key()).arg(role.key());
                // The place is appended to both sides, which leaves the result of the comparison
                // alone but puts class, group and role into the failure message. A role that was
                // not loaded reads "absent", which cannot equal a colour.
                QCOMPARE(actual[it.key()][group.key()].value(role.key(), QStringLiteral("absent")) + u' ' + where,
                         role.value() + u' ' + where);
            }
        }
    }
    // Nothing beyond the tables.
    QCOMPARE(actual.keys(), wanted.keys());
    // Catches what the pass above cannot see: extra groups or roles in the loaded palettes, and
    // groups that should be there empty but are missing.
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        QCOMPARE(*it, wanted.value(it.key()));

    // Flattened to the file's "class, tab, name" keys, with "global" as the class of the metrics
    // that belong to no widget. Comparing whole maps finds missing and surplus entries alike.
    QMap<QString, QPair<int, bool>> metrics;
    for (auto it = config.globalMetrics.cbegin(); it != config.globalMetrics.cend(); ++it)
        metrics[QStringLiteral("global\t") + it.key()] = { it->value, it->scalableDpi };
    for (auto cls = config.widgetMetrics.cbegin(); cls != config.widgetMetrics.cend(); ++cls) {
        for (auto it = cls->cbegin(); it != cls->cend(); ++it)
            metrics[cls.key() + u'\t' + it.key()] = { it->value, it->scalableDpi };
    }
    QCOMPARE(metrics, expected.metrics);

    QMap<QString, int> hints;
    for (auto it = config.globalHints.cbegin(); it != config.globalHints.cend(); ++it)
        hints[QStringLiteral("global\t") + it.key()] = it.value();
    for (auto cls = config.widgetHints.cbegin(); cls != config.widgetHints.cend(); ++cls) {
        for (auto it = cls->cbegin(); it != cls->cend(); ++it)
            hints[cls.key() + u'\t' + it.key()] = it.value();
    }
    QCOMPARE(hints, expected.hints);

    QMap<int, QString> states;
    for (auto it = config.colorStates.cbegin(); it != config.colorStates.cend(); ++it)
        states[int(it.key())] = it->name(QColor::HexRgb).toUpper();
    QCOMPARE(states, expected.states);

    // Both lists are sorted so that neither the order of rows nor that of the container matters.
    // Repeats do matter: an id listed twice in the file would make the lists differ.
    QStringList ids = config.standardPixmaps.keys();
    ids.sort();
    QStringList expectedIds = expected.pixmapIds;
    expectedIds.sort();
    QCOMPARE(ids, expectedIds);
    for (const QString &id : std::as_const(ids)) {
        const QStringList files = config.standardPixmaps.value(id);
        // Each id must name four image files, and they are looked up under Base, not under the
        // theme's own folder from which the configuration is loaded.
        QCOMPARE(files.size(), 4);
        for (const QString &file : files)
            QVERIFY2(QFile::exists(QStringLiteral(":/res/Base/") + file), qPrintable(file));
    }

    QMap<QString, QPair<int, int>> widgets;
    for (auto it = config.widgets.cbegin(); it != config.widgets.cend(); ++it)
        widgets[it.key()] = { it->hover, it->autoFillBackground };
    QCOMPARE(widgets, expected.widgets);
}

// The same theme again neither re-polishes nor reloads; another one does both once.
void tst_AdobePhotoshopStyle::setThemeBrackets()
{
    AdobePhotoshopStyle style;
    // A polished tab bar shows a re-polish: polishing turns expanding off.
    QTabBar tabBar;
    // A widget does not take ownership of its style, so the style is declared first and thereby
    // destroyed after the tab bar.
    tabBar.setStyle(&style);
    // The bar is never shown, so polishing has to be forced. Otherwise expanding would still have
    // its initial value.
    tabBar.ensurePolished();
    QVERIFY(!tabBar.expanding());
    // Arms the check: from here on, expanding goes false again only if the style polishes the bar
    // once more.
    tabBar.setExpanding(true);

    // A hint planted in the loaded configuration serves as the second sign, since a reload drops
    // it. The next call counts as "the same theme" because a new style starts with LightGray.
    privateOf(&style)->config.globalHints.insert(QStringLiteral("Marker"), 7);
    style.setTheme(AdobePhotoshopStyle::LightGray);
    QVERIFY(tabBar.expanding());
    QCOMPARE(privateOf(&style)->config.globalHints.value(QStringLiteral("Marker")), 7);

    style.setTheme(AdobePhotoshopStyle::Black);
    QVERIFY(!tabBar.expanding());
    QVERIFY(!privateOf(&style)->config.globalHints.contains(QStringLiteral("Marker")));
    QCOMPARE(style.theme(), AdobePhotoshopStyle::Black);
}

// The last column is the colour stored at the index named Black, which is not black: it is
// 0x787878 in LightGray and gets lighter than the window in DarkGray. QColor built from such a
// number ignores the alpha part and is opaque.
void tst_AdobePhotoshopStyle::themeColors_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("dockTitle");
    QTest::addColumn<QColor>("imageBlack");
    QTest::newRow("LightGray") << 0 << QColor(0xF0F0F0) << QColor(0x007ACC) << QColor(0x787878);
    QTest::newRow("Gray") << 1 << QColor(0xB8B8B8) << QColor(0x007ACC) << QColor(0x525252);
    QTest::newRow("DarkGray") << 2 << QColor(0x535353) << QColor(0x6B6B6B) << QColor(0xA8A8A8);
    QTest::newRow("Black") << 3 << QColor(0x323232) << QColor(0x6B6B6B) << QColor(0x808080);
    // Unknown themes look like LightGray.
    QTest::newRow("unknown") << 7 << QColor(0xF0F0F0) << QColor(0x007ACC) << QColor(0x787878);
}

// A theme switch changes the named colours the style hands out.
void tst_AdobePhotoshopStyle::themeColors()
{
    QFETCH(int, theme);
    QFETCH(QColor, window);
    QFETCH(QColor, dockTitle);
    QFETCH(QColor, imageBlack);

    AdobePhotoshopStyle style;
    // Start elsewhere so that every row switches.
    style.setTheme(theme == 1 ? AdobePhotoshopStyle::Black : AdobePhotoshopStyle::Gray);
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    // For the unknown row this expects 7 back: the number is kept as given, and only the colours
    // fall back to those of LightGray.
    QCOMPARE(int(style.theme()), theme);

    QPalette palette;
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), window);
    const QPalette dock = privateOf(&style)->config.getPaletteList().value(QStringLiteral("Kavrin::DockTitleBar"));
    QCOMPARE(dock.color(QPalette::Active, QPalette::Window), dockTitle);
    QCOMPARE(privateOf(&style)->colors[Kavrin::CommonStylePrivate::Black], imageBlack);
}

void tst_AdobePhotoshopStyle::themeProperty()
{
    AdobePhotoshopStyle style;
    QCOMPARE(QByteArray(style.metaObject()->className()), QByteArray("Kavrin::AdobePhotoshopStyle"));
    QVERIFY(style.inherits("Kavrin::CommonStyle"));
    const int index = style.metaObject()->indexOfProperty("theme");
    // An index at or past propertyOffset() means that the class declares the property itself and
    // does not merely inherit one of that name.
    QVERIFY(index >= style.metaObject()->propertyOffset());
    const QMetaProperty property = style.metaObject()->property(index);
    QVERIFY(property.isEnumType());
    QCOMPARE(QByteArray(property.enumerator().valueToKey(2)), QByteArray("DarkGray"));
    // setProperty() returns true only for a declared property that accepts the value. A misspelt
    // name would create a dynamic property and return false.
    QVERIFY(style.setProperty("theme", QVariant::fromValue(AdobePhotoshopStyle::DarkGray)));
    QCOMPARE(style.theme(), AdobePhotoshopStyle::DarkGray);
    QCOMPARE(style.property("theme").value<AdobePhotoshopStyle::Theme>(), AdobePhotoshopStyle::DarkGray);
}

void tst_AdobePhotoshopStyle::sizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("expected");
    // kind: 0 push button with text, 1 auto-default push button, 2 separator
    // without text (height only), 3 MDI controls without an option, 4 MDI
    // controls with two buttons, 5 menu bar item (growth).
    QTest::newRow("push button") << 0 << QSize(75, 23);
    // The extra 2 stands for a default indicator of one pixel on each side; sizes() replaces it
    // with the real metric.
    QTest::newRow("auto-default button") << 1 << QSize(75 + 2, 23 + 2);
    QTest::newRow("separator") << 2 << QSize(-1, 9);
    QTest::newRow("mdi controls, no option") << 3 << QSize(60, 19);
    QTest::newRow("mdi controls, two buttons") << 4 << QSize(38, 18);
    QTest::newRow("menu bar item") << 5 << QSize(16, 5);
}

void tst_AdobePhotoshopStyle::sizes()
{
    QFETCH(int, kind);
    QFETCH(QSize, expected);
    AdobePhotoshopStyle style;
    QWidget host;
    host.setStyle(&style);
    // The kinds compare differently: buttons check a minimum height, the separator uses height
    // alone, and the menu bar item is measured as growth over the base style.
    switch (kind) {
    case 0:
    case 1: {
        QStyleOptionButton button;
        button.text = QStringLiteral("OK");
        button.fontMetrics = host.fontMetrics();
        if (kind == 1)
            button.features = QStyleOptionButton::AutoDefaultButton;
        const int indicator = style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &button, &host);
        const QSize size = style.sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), &host);
        // For the auto-default row the 2 already in the expectation is taken out and twice the
        // indicator put in. With an indicator of 3, the width is 77 + 6 - 2 = 81 and the height 25
        // + 6 - 2 = 29. The plain button keeps 75 by 23.
        const QSize wanted(expected.width() + (kind == 1 ? 2 * indicator - 2 : 0),
                           expected.height() + (kind == 1 ? 2 * indicator - 2 : 0));
        QCOMPARE(size.width(), wanted.width());
        // Only a lower bound, because the height may grow with the font of the machine running the
        // test.
        QVERIFY(size.height() >= wanted.height());
        // Without text the width is not raised.
        button.text.clear();
        QVERIFY(style.sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), &host).width() < 75);
        break;
    }
    case 2: {
        QStyleOptionMenuItem item;
        item.menuItemType = QStyleOptionMenuItem::Separator;
        item.fontMetrics = host.fontMetrics();
        QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &item, QSize(40, 3), &host).height(), 9);
        break;
    }
    case 3:
        QCOMPARE(style.sizeFromContents(QStyle::CT_MdiControls, nullptr, QSize(), &host), expected);
        break;
    case 4: {
        QStyleOptionComplex option;
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiCloseButton;
        QCOMPARE(style.sizeFromContents(QStyle::CT_MdiControls, &option, QSize(), &host), expected);
        break;
    }
    case 5: {
        QStyleOptionMenuItem item;
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.text = QStringLiteral("File");
        item.fontMetrics = host.fontMetrics();
        // The qualified call skips the override and gives the base style's size for the same
        // input, so the font-dependent part cancels out in the subtraction.
        const QSize base = style.CommonStyle::sizeFromContents(QStyle::CT_MenuBarItem, &item, QSize(30, 15), &host);
        QCOMPARE(style.sizeFromContents(QStyle::CT_MenuBarItem, &item, QSize(30, 15), &host) - base, expected);
        break;
    }
    }
}

// Offsets count places from the right. Help normally has three buttons to its right; without its
// hint it is expected at offset 2, the same rectangle as minimize.
void tst_AdobePhotoshopStyle::titleBarRects_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("width");   // -2: e = 2k + 10 wide, -1: d = k + 10 wide
    QTest::addColumn<int>("offset");  // present buttons to its right: the close button (e), then d each
    const int all = int(Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                        | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    QTest::newRow("close") << all << 0 << int(QStyle::SC_TitleBarCloseButton) << -2 << 0;
    QTest::newRow("maximize") << all << 0 << int(QStyle::SC_TitleBarMaxButton) << -1 << 1;
    QTest::newRow("minimize") << all << 0 << int(QStyle::SC_TitleBarMinButton) << -1 << 2;
    QTest::newRow("help") << all << 0 << int(QStyle::SC_TitleBarContextHelpButton) << -1 << 3;
    QTest::newRow("normal when maximized") << all << int(Qt::WindowMaximized) << int(QStyle::SC_TitleBarNormalButton)
                                           << -1 << 1;
    // Without its hint the help button adds no width and lands on the next
    // button's place.
    QTest::newRow("help without hint") << int(all & ~Qt::WindowContextHelpButtonHint) << 0
                                       << int(QStyle::SC_TitleBarContextHelpButton) << -1 << 2;
}

// Buttons stand right to left: close 2k + 10 wide, every other one k + 10.
void tst_AdobePhotoshopStyle::titleBarRects()
{
    QFETCH(int, flags);
    QFETCH(int, state);
    QFETCH(int, control);
    QFETCH(int, width);
    QFETCH(int, offset);
    AdobePhotoshopStyle style;
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 400, 30);
    option.titleBarFlags = Qt::WindowFlags(flags);
    option.titleBarState = state;
    option.subControls = QStyle::SC_All;
    const auto sc = QStyle::SubControl(control);
    const QRect base = style.CommonStyle::subControlRect(QStyle::CC_TitleBar, &option, sc, nullptr);
    // The base style's rectangle for the same control supplies the font- and metric-dependent
    // part. The product is formed before the division by 100, so the 46 percent is rounded down
    // once, at the end.
    const int k = option.rect.height() - base.height() * 46 / 100 - base.top();
    const int d = k + 10;
    const int e = 2 * k + 10;
    const QRect r = style.subControlRect(QStyle::CC_TitleBar, &option, sc, nullptr);
    const int ownWidth = width == -2 ? e : d;
    // The rectangle includes both of its edge columns, hence one more than the nominal width. As
    // places advance by the nominal width, neighbours share one column.
    QCOMPARE(r.width(), ownWidth + 1);
    QCOMPARE(r.height(), k);
    // Right edge: R.right - 6 - (widths of the buttons to its right).
    int right = 0;
    if (offset > 0)
        right = e + (offset - 1) * d;
    // rect.right() is 399 for a width of 400. If k were 20, d would be 30 and e 50: close starts
    // at 399 - 6 - 0 - 50 - 1 = 342, maximize at 399 - 6 - 50 - 30 - 1 = 312 and minimize at 282.
    QCOMPARE(r.left(), option.rect.right() - 6 - right - ownWidth - 1);
}

// upX is the width plus 2, less the frame of 3 if there is one, less the button's 14: 65 framed
// and 68 frameless.
void tst_AdobePhotoshopStyle::spinBoxAndMdiRects_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<int>("upX");
    QTest::newRow("framed") << true << 80 + 2 - 3 - 14;
    QTest::newRow("frameless") << false << 80 + 2 - 14;
}

void tst_AdobePhotoshopStyle::spinBoxAndMdiRects()
{
    QFETCH(bool, frame);
    QFETCH(int, upX);
    AdobePhotoshopStyle style;
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 80, 24);
    spin.frame = frame;
    spin.subControls = QStyle::SC_All;
    const QRect up = style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, nullptr);
    const QRect down = style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown, nullptr);
    QCOMPARE(up.left(), upX);
    QCOMPARE(up.width(), 14);
    QCOMPARE(down.top(), 12);
    // With the buttons gone their rectangle must be empty and the edit field takes the whole width
    // inside the frame: 74 by 18 at (3, 3) when framed, the full 80 by 24 when not.
    spin.buttonSymbols = QAbstractSpinBox::NoButtons;
    QVERIFY(style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, nullptr).isEmpty());
    const int f = frame ? 3 : 0;
    QCOMPARE(style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField, nullptr),
             QRect(f, f, 80 - 2 * f, 24 - 2 * f));

    // Three MDI buttons share 60 pixels: 19 wide at 0, 19 and 38.
    QStyleOptionComplex mdi;
    mdi.rect = QRect(0, 0, 60, 20);
    mdi.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    // The array order is the expected order from left to right, since the loop index gives the
    // position.
    const QStyle::SubControl controls[] = { QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton,
                                            QStyle::SC_MdiCloseButton };
    for (int i = 0; i < 3; ++i) {
        const QRect r = style.subControlRect(QStyle::CC_MdiControls, &mdi, controls[i], nullptr);
        QCOMPARE(r.left(), 19 * i);
        QCOMPARE(r.width(), 19);
        QCOMPARE(r.height(), 20);
    }
}

void tst_AdobePhotoshopStyle::comboAndSliderRects()
{
    AdobePhotoshopStyle style;
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 120, 24);
    combo.editable = true;
    // The arrow covers columns 100 to 118 and reaches two pixels beyond the box at top and bottom,
    // 24 + 2 * 2 = 28. The edit field is 97 wide, covers columns 2 to 98 and so ends before the
    // arrow.
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, nullptr),
             QRect(119 - 19, -2, 19, 28));
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, nullptr),
             QRect(2, 2, 120 - 4 - 19, 20));
    combo.editable = false;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, nullptr).left(), 4);
    combo.direction = Qt::RightToLeft;
    // Mirrored: the arrow, one pixel short of the right edge, is one pixel in from the left.
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, nullptr).left(), 1);

    QStyleOptionSlider slider;
    slider.rect = QRect(0, 0, 200, 30);
    slider.orientation = Qt::Horizontal;
    slider.maximum = 100;
    slider.subControls = QStyle::SC_All;
    const QRect groove = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, nullptr);
    QCOMPARE(groove.height(), 7);
    // A 7-pixel groove centred in 30 rows covers rows 11 to 17, with its centre on 14. No ticks
    // are set yet, so this is the position without a tick offset.
    QCOMPARE(groove.center().y(), 15 - 1 + 0);
    // Ticks above push the groove down by the tick mark offset, which is taken from the style
    // itself so that the check follows the metric.
    slider.tickPosition = QSlider::TicksAbove;
    const QRect moved = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, nullptr);
    QCOMPARE(moved.top() - groove.top(), style.pixelMetric(QStyle::PM_SliderTickmarkOffset));
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, nullptr);
    QCOMPARE(handle.height(), style.pixelMetric(QStyle::PM_SliderThickness));
    QCOMPARE(handle.width(), style.pixelMetric(QStyle::PM_SliderLength));
}

void tst_AdobePhotoshopStyle::polishAndFonts()
{
    AdobePhotoshopStyle style;
    QMenuBar menuBar;
    menuBar.resize(200, 27);
    // Must come before the size request below. That call gets no widget, so the expected height of
    // 26, one less than the bar's 27, has to come from what the style kept while polishing.
    style.polish(&menuBar);
    QStyleOptionComplex mdi;
    mdi.subControls = QStyle::SC_MdiCloseButton;
    QCOMPARE(style.sizeFromContents(QStyle::CT_MdiControls, &mdi, QSize(), nullptr), QSize(19, 26));

    // The ribbon's font, whatever family the system substitutes.
    const QMap<QString, QFont> fonts = privateOf(&style)->getFontList();
    // QMap returns its keys sorted, so the expected list has to stay in alphabetical order.
    QCOMPARE(fonts.keys(), QStringList({ QStringLiteral("Kavrin::RibbonBackstageView"), QStringLiteral("Kavrin::RibbonBar"),
                                         QStringLiteral("Kavrin::RibbonMainWindow"),
                                         QStringLiteral("Kavrin::RibbonStatusBar") }));
    QCOMPARE(fonts.first().family(), QStringLiteral("Roboto"));
}

// The first two tints equal the Black state colour listed in themeColors_data. The dark themes do
// not follow it: both expect 0xADADAD, where that table has 0xA8A8A8 and 0x808080.
void tst_AdobePhotoshopStyle::dockIcons_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("tint");
    QTest::newRow("LightGray") << 0 << QColor(0x787878);
    QTest::newRow("Gray") << 1 << QColor(0x525252);
    QTest::newRow("DarkGray") << 2 << QColor(0xADADAD);
    QTest::newRow("Black") << 3 << QColor(0xADADAD);
}

// Dock widgets get the configured close and restore images, light on the dark themes.
void tst_AdobePhotoshopStyle::dockIcons()
{
    QFETCH(int, theme);
    QFETCH(QColor, tint);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QDockWidget dock;
    for (QStyle::StandardPixmap pixmap : { QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton }) {
        const QIcon icon = style.standardIcon(pixmap, nullptr, &dock);
        QVERIFY(!icon.isNull());
        // ARGB32 is not premultiplied, so a pixel's colour can be compared directly. The loops use
        // the image's own size because an icon may return a pixmap smaller than requested.
        const QImage image = icon.pixmap(QSize(9, 9)).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Partly transparent pixels are skipped, as smoothed edges need not carry the
                // exact tint.
                if (c.alpha() == 255) {
                    ++opaque;
                    QCOMPARE(c.rgb(), tint.rgb());
                }
            }
        }
        // Guards against a blank or nearly blank image, for which the loop would have compared
        // little or nothing and still passed.
        QVERIFY(opaque > 4);
    }
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(tst_AdobePhotoshopStyle)
#include "tst_adobephotoshopstyle.moc"
