/*
 * Exercises the platform helpers, the window frame metrics and ImageHDC through the Linux layer,
 * with Windows behaviour supplied by a fake layer. A test that needs a particular system installs
 * the fake first, then sets its version, registry values and failures, calls a helper, and
 * compares both the result and the calls the fake recorded. Tests without the fake run on the
 * default layer and check the fallbacks or the plain bitmap path. The installed layer is state
 * shared by the whole process, so cleanup takes the fake out again after each test function and
 * data row.
 */
#include "kavrin/base/ImageHDC.h"
#include "kavrin/base/LinuxPlatformLayer.h"
#include "kavrin/base/OffscreenScreens.h"
#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/ScreenHelpers.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QtTest>
#include <QtWidgets>

using namespace Kavrin;

namespace {

// Value names in the tests are relative to this key and use forward slashes, for example
// DWM/ColorPrevalence or CurrentVersion/Themes/Personalize/AppsUseLightTheme.
const QString windowsKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows");
const QString desktopKey = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop");

using Functions = PlatformLayer::Functions;

// A system with a chosen set of functions and version; records the calls the
// helpers make into it.
class FakeLayer : public LinuxPlatformLayer
{
public:
    // What lookUp reports as found. It is not necessarily what functions() returns afterwards,
    // because a missing function can take others down with it; see resolutionGates.
    Functions present;
    // Some tests replace this after installFake has already initialised the helpers, so they count
    // on the version being asked for when a helper runs and not being kept from initialisation.
    QOperatingSystemVersion version{QOperatingSystemVersion::Windows, 10, 0, 19045};
    int lookUps = 0;
    // An attribute missing from the map is unreadable, which is different from one that is present
    // with the value 0. A successful set adds its attribute here, so it can be read back later.
    QMap<quint32, quint32> attributes;     // DWM window attributes that can be read
    QList<quint32> failingSets;            // attributes whose setting fails
    QList<quint32> setCalls;
    QList<AccentPolicy> accents;
    QList<bool> blurCalls;
    bool failAllocation = false;
    // Mutable because the query that counts itself is a const override.
    mutable int compositionQueries = 0;

    QOperatingSystemVersion osVersion() const override { return version; }
    bool setWindowCompositionAttribute(WId, const AccentPolicy &accent) override
    {
        accents.append(accent);
        return true;
    }
    // A missing attribute still writes 0 to the output, so the caller has to look at the return
    // code to tell "off" from "unreadable". The failure code is negative as a qint32.
    qint32 dwmGetWindowAttribute(WId, quint32 attribute, quint32 *value) const override
    {
        *value = attributes.value(attribute);
        return attributes.contains(attribute) ? 0 : qint32(0x80070057u);
    }
    // The attempt is recorded before the failure check, so setCalls also shows attempts that
    // failed. That is how darkMode sees attribute 20 tried and then 19.
    qint32 dwmSetWindowAttribute(WId, quint32 attribute, quint32 value) override
    {
        setCalls.append(attribute);
        if (failingSets.contains(attribute))
            return qint32(0x80070057u);
        attributes[attribute] = value;
        return 0;
    }
    // Enabled is set to true even when the first query fails. A helper that ignored the return
    // code would therefore report composition as available one call too early, and
    // compositionQueriedUntilAnswered would notice.
    qint32 dwmIsCompositionEnabled(bool *enabled) const override
    {
        *enabled = true;
        return ++compositionQueries == 1 ? qint32(0x80004005u) : 0; // the first query fails
    }
    qint32 dwmEnableBlurBehindWindow(WId, bool enable) override
    {
        blurCalls.append(enable);
        return 0;
    }
    // The colour is 0xAARRGGBB with alpha 0x80. The last row of colorization expects it unchanged,
    // and blurBehind expects it blended over white.
    qint32 dwmGetColorizationColor(quint32 *color, bool *opaqueBlend) const override
    {
        *color = 0x80336699;
        *opaqueBlend = false;
        return 0;
    }
    // A refused allocation returns before the base class is reached, so a test can ask for an
    // enormous size without any memory being requested.
    QImage createBitmap(HDC hdc, const QSize &size, QImage::Format format, HBITMAP *bitmap) override
    {
        if (failAllocation) {
            *bitmap = nullptr;
            return QImage();
        }
        return LinuxPlatformLayer::createBitmap(hdc, size, format, bitmap);
    }

protected:
    // The count lets resolutionGates prove that a second initialisation looks nothing up again.
    bool lookUp(Function function) override
    {
        ++lookUps;
        return present.testFlag(function);
    }
};

// Sets the low 19 bits. Tests start from this set and mask single functions out of it.
const Functions allFunctions = Functions::fromInt(0x7FFFF);

// Goes through the brush of the given group and role, so the active and inactive halves of one
// palette can be compared separately.
QColor titleBarColor(const QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return palette.brush(group, role).color();
}

} // namespace

// Qt Test runs the private slots; a slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once per row. Column names and QFETCH names have to match
// exactly, since they are looked up as strings at run time.
class TestPlatformHelpers : public QObject
{
    Q_OBJECT

private:
    // The fake and the window are members, not locals, because a failing QVERIFY or QCOMPARE
    // returns from the test at once; cleanup still runs then and can free them.
    FakeLayer *m_fake = nullptr;
    QWidget *m_window = nullptr;

    // Installs a new fake and returns it for further setup. The reference is valid until cleanup.
    // Call it once per test, because m_fake remembers a single object.
    FakeLayer &installFake(Functions present = allFunctions)
    {
        m_fake = new FakeLayer;
        m_fake->present = present;
        PlatformLayer::setInstance(m_fake);
        // Has to follow setInstance, so that the initialisation works on the fake and not on the
        // layer that was there before.
        kvr_initializeDrawingResources();
        return *m_fake;
    }

    // Creates, shows and remembers a top-level window that cleanup deletes, so it is meant to be
    // called once per test.
    QWidget *shownWindow()
    {
        m_window = new QWidget;
        m_window->resize(200, 100);
        m_window->show();
        // Only a warning, because QVERIFY contains a plain return and cannot be used in a function
        // that returns a value. The test goes on, and its own checks decide.
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("window not exposed");
        return m_window;
    }

private slots:
    void cleanup()
    {
        // The layer is uninstalled before the fake is deleted, so the process is never left
        // pointing at a freed object. The window goes last and is destroyed with the fake no
        // longer installed.
        PlatformLayer::setInstance(nullptr);
        delete m_fake;
        m_fake = nullptr;
        delete m_window;
        m_window = nullptr;
    }

    // Without any optional function or registry value, every helper takes
    // its fallback, and no settings file is made from a registry path.
    void linuxFallbacks()
    {
        // No fake is installed here, so this initialises the default Linux layer.
        kvr_initializeDrawingResources();
        QCOMPARE(PlatformLayer::instance()->functions(), Functions());
        QVERIFY(!kvr_isCompositionAvailable());
        QCOMPARE(kvr_getDwmColorizationColor(), QColor(Qt::darkGray));
        QCOMPARE(kvr_getColorizationColor(), QColor(Qt::darkGray));
        QVERIFY(!kvr_isWindows7OrLess());
        QVERIFY(!kvr_isWindows10OrGreater());
        QCOMPARE(kvr_getDesktopAspectStyle(-1), DesktopImageCenter);
        QVERIFY(kvr_getDesktopImage(-1).isNull());
        QVERIFY(!kvr_getDesktopLightTheme());
        QCOMPARE(kvr_getTitleBarFont(nullptr, -1), QApplication::font("QMdiSubWindowTitleBar"));

        // The same colours are expected in the "no colour" row of titleBarPalette, where the
        // system is Windows 10 but the registry holds no colour.
        QPalette palette;
        kvr_initTitleBarPalette(palette);
        QCOMPARE(titleBarColor(palette, QPalette::Active, QPalette::Window), QColor(Qt::gray));
        QCOMPARE(titleBarColor(palette, QPalette::Active, QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(titleBarColor(palette, QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(titleBarColor(palette, QPalette::Active, QPalette::Shadow), QColor(Qt::darkGray));
        QCOMPARE(titleBarColor(palette, QPalette::Inactive, QPalette::Window), QColor(Qt::white));
        QCOMPARE(titleBarColor(palette, QPalette::Inactive, QPalette::WindowText), QColor(Qt::gray));
        QCOMPARE(titleBarColor(palette, QPalette::Inactive, QPalette::Shadow), QColor(Qt::darkGray));

        QWidget *window = shownWindow();
        QVERIFY(!kvr_setBlurBehindWindow(window, true));
        QVERIFY(!kvr_blurBehindEnabled(window));
        QVERIFY(!kvr_setWindowColorization(window, Qt::red));
        QVERIFY(!kvr_setDarkMode(window, true));
        QVERIFY(kvr_setDarkMode(window, false)); // already off as far as anyone can tell
        // A null window is refused even when dark mode is to be turned off, unlike the real window
        // in the line before.
        QVERIFY(!kvr_setDarkMode(nullptr, false));

        QVERIFY(QDir::current().entryList({QStringLiteral("HKEY*")}).isEmpty());
    }

    void resolutionGates_data()
    {
        QTest::addColumn<Functions>("present");
        QTest::addColumn<Functions>("resolved");
        using F = PlatformLayer;
        // These five are dropped when either DwmSetWindowAttribute or DwmIsCompositionEnabled is
        // missing, even if they could be looked up themselves.
        const Functions gated = Functions(F::DwmDefWindowProc) | F::DwmExtendFrameIntoClientArea
            | F::DwmEnableBlurBehindWindow | F::DwmGetColorizationColor | F::DwmGetColorizationParameters;
        // The theme functions hang on IsAppThemed in the same way, while the DWM functions are not
        // affected by it.
        const Functions themed = Functions(F::OpenThemeData) | F::CloseThemeData | F::GetThemeSysFont | F::SetWindowTheme;
        QTest::addRow("all") << allFunctions << allFunctions;
        QTest::addRow("no DwmSetWindowAttribute") << (allFunctions & ~Functions(F::DwmSetWindowAttribute))
                                                   << (allFunctions & ~Functions(F::DwmSetWindowAttribute) & ~gated);
        QTest::addRow("no DwmIsCompositionEnabled") << (allFunctions & ~Functions(F::DwmIsCompositionEnabled))
                                                     << (allFunctions & ~Functions(F::DwmIsCompositionEnabled) & ~gated);
        QTest::addRow("no IsAppThemed") << (allFunctions & ~Functions(F::IsAppThemed))
                                         << (allFunctions & ~Functions(F::IsAppThemed) & ~themed);
        QTest::addRow("none") << Functions() << Functions();
    }

    void resolutionGates()
    {
        QFETCH(Functions, present);
        QFETCH(Functions, resolved);
        FakeLayer &fake = installFake(present);
        QCOMPARE(fake.functions(), resolved);
        // Taken after installFake and functions(), when resolution is complete, so any later
        // increase would come from the repeated initialisation.
        const int lookUps = fake.lookUps;
        kvr_initializeDrawingResources();
        QCOMPARE(fake.lookUps, lookUps);
    }

    // A failed query is repeated; an answer is kept.
    void compositionQueriedUntilAnswered()
    {
        FakeLayer &fake = installFake();
        QVERIFY(!kvr_isCompositionAvailable());
        QVERIFY(kvr_isCompositionAvailable());
        QVERIFY(kvr_isCompositionAvailable());
        // Three calls make two queries: the first fails and gives false, the second succeeds, and
        // the third is answered from the kept result.
        QCOMPARE(fake.compositionQueries, 2);
    }

    void colorization_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QColor>("expected");
        // The colour is cast to int because 0xFF336699 does not fit a positive 32-bit int. The
        // value becomes negative, yet its bits must still be read as red 0x33, green 0x66 and blue
        // 0x99.
        const QVariantMap on{{"DWM/ColorizationColor", int(0xFF336699)}, {"DWM/EnableWindowColorization", 1}};
        const auto with = [&on](const char *name, const QVariant &value) {
            // Works on a copy, so each row changes one value and the shared base stays as it is.
            QVariantMap values = on;
            values.insert(QLatin1String(name), value);
            return values;
        };
        QTest::addRow("balance 0 is grey") << with("DWM/ColorizationColorBalance", 0) << QColor(217, 217, 217);
        QTest::addRow("balance 100 is the colour") << with("DWM/ColorizationColorBalance", 100) << QColor(0x33, 0x66, 0x99);
        QTest::addRow("negative balance counts as 100") << with("DWM/ColorizationColorBalance", -5) << QColor(0x33, 0x66, 0x99);
        // Halfway between the grey 217 and the colour, with fractions dropped: (217 + 51) / 2 =
        // 134, (217 + 102) / 2 = 159.5, giving 159, and (217 + 153) / 2 = 185.
        QTest::addRow("balance 50") << with("DWM/ColorizationColorBalance", 50) << QColor(134, 159, 185);
        // Either switch is enough to turn colouring off: a ColorPrevalence of 0 here, or a missing
        // EnableWindowColorization in the row after it.
        QTest::addRow("prevalence off") << with("DWM/ColorPrevalence", 0) << QColor(Qt::transparent);
        QVariantMap disabled = on;
        disabled.remove(QStringLiteral("DWM/EnableWindowColorization"));
        QTest::addRow("colorization absent") << disabled << QColor(Qt::transparent);
        // With no registry colour the fake's dwmGetColorizationColor answers, and its alpha of
        // 0x80 is kept. The rows that read the colour from the registry give an opaque one.
        QTest::addRow("no colour: from the window manager") << QVariantMap() << QColor(0x33, 0x66, 0x99, 0x80);
    }

    void colorization()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QColor, expected);
        FakeLayer &fake = installFake();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            fake.setRegistryValue(windowsKey, it.key(), it.value());
        QCOMPARE(kvr_getColorizationColor(), expected);
    }

    void balanceColor_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<unsigned>("balance");
        QTest::addColumn<QColor>("expected");
        // Full balance brightens a colour, so white would run past 255 and has to be capped in
        // each channel.
        QTest::addRow("white is limited") << 0xFFFFFF << 100u << QColor(255, 255, 255);
        // 51, 102 and 153 become 57, 115 and 173, roughly an eighth more each. The next row
        // expects the same result for 1000, so a balance above 100 counts as 100.
        QTest::addRow("brightened") << 0x336699 << 100u << QColor(57, 115, 173);
        QTest::addRow("above 100") << 0x336699 << 1000u << QColor(57, 115, 173);
        QTest::addRow("zero") << 0x336699 << 0u << QColor(0, 0, 0);
    }

    void balanceColor()
    {
        QFETCH(int, colour);
        QFETCH(unsigned, balance);
        QFETCH(QColor, expected);
        QCOMPARE(kvr_colorizationBalanceColor(colour, balance), expected);
    }

    void titleBarPalette_data()
    {
        QTest::addColumn<QOperatingSystemVersion>("version");
        QTest::addColumn<QVariantMap>("values");
        // The position in the list matters: the test reads the text colour with at(1) and builds
        // its own list in this order.
        QTest::addColumn<QList<QColor>>("active");   // caption, text, border
        QTest::addColumn<QList<QColor>>("inactive");
        const QOperatingSystemVersion w10(QOperatingSystemVersion::Windows, 10, 0, 19045);
        const QOperatingSystemVersion w81(QOperatingSystemVersion::Windows, 6, 3);
        // Shared by the Windows 10 rows that have a colour. The inactive title bar does not take
        // on the colour, whether prevalence is on or off.
        const QList<QColor> inactiveColoured{Qt::white, Qt::lightGray, Qt::gray};
        QTest::addRow("no colour") << w10 << QVariantMap()
                                   << QList<QColor>{Qt::gray, Qt::white, Qt::darkGray}
                                   << QList<QColor>{Qt::white, Qt::gray, Qt::darkGray};
        QTest::addRow("prevalence, dark colour")
            << w10 << QVariantMap{{"DWM/ColorizationColor", 0x336699}, {"DWM/ColorPrevalence", 1}}
            << QList<QColor>{QColor(57, 115, 173), Qt::white, QColor(57, 115, 173)} << inactiveColoured;
        // Same rule as the dark row, but the brightened colour, 224 raised to 254, is light enough
        // that the text turns from white to black.
        QTest::addRow("prevalence, light colour")
            << w10 << QVariantMap{{"DWM/ColorizationColor", 0xE0E0E0}, {"DWM/ColorPrevalence", 1}}
            << QList<QColor>{QColor(254, 254, 254), Qt::black, QColor(254, 254, 254)} << inactiveColoured;
        QTest::addRow("prevalence off")
            << w10 << QVariantMap{{"DWM/ColorizationColor", 0x336699}, {"DWM/ColorPrevalence", 0}}
            << QList<QColor>{Qt::white, Qt::black, Qt::darkGray} << inactiveColoured;
        // Only the alpha is cleared. QColor compares red, green and blue as well, so the expected
        // value must keep the palette's own window colour and Qt::transparent would not match.
        QColor clearWindow = QPalette().color(QPalette::Active, QPalette::Window);
        clearWindow.setAlpha(0);
        QColor clearInactive = QPalette().color(QPalette::Inactive, QPalette::Window);
        clearInactive.setAlpha(0);
        QTest::addRow("Windows 8.1 without prevalence")
            << w81 << QVariantMap{{"DWM/ColorizationColor", 0x336699}}
            << QList<QColor>{clearWindow, QPalette().color(QPalette::Active, QPalette::WindowText), clearWindow}
            << QList<QColor>{clearInactive, QPalette().color(QPalette::Inactive, QPalette::WindowText), clearInactive};
    }

    void titleBarPalette()
    {
        QFETCH(QOperatingSystemVersion, version);
        QFETCH(QVariantMap, values);
        QFETCH(QList<QColor>, active);
        QFETCH(QList<QColor>, inactive);
        FakeLayer &fake = installFake();
        fake.version = version;
        // Stored before the palette is built, since kvr_initTitleBarPalette reads the values
        // during the call.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            fake.setRegistryValue(windowsKey, it.key(), it.value());
        QPalette palette;
        kvr_initTitleBarPalette(palette);
        // Compares caption, text and border in one go, and also requires ButtonText to equal the
        // text colour, so that title bar buttons match the caption text.
        const auto check = [&palette](QPalette::ColorGroup group, const QList<QColor> &colors) {
            return QList<QColor>{titleBarColor(palette, group, QPalette::Window),
                                 titleBarColor(palette, group, QPalette::WindowText),
                                 titleBarColor(palette, group, QPalette::Shadow)}
                == colors
                && titleBarColor(palette, group, QPalette::ButtonText) == colors.at(1);
        };
        QVERIFY(check(QPalette::Active, active));
        QVERIFY(check(QPalette::Inactive, inactive));
    }

    void desktopSettings_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<int>("style");
        QTest::addRow("none") << QVariantMap() << int(DesktopImageCenter);
        // TileWallpaper matters for style 0: "1" tiles and "0" centres. The values are strings,
        // not numbers as under the Windows key.
        QTest::addRow("tiled") << QVariantMap{{"WallpaperStyle", "0"}, {"TileWallpaper", "1"}} << int(DesktopImageTile);
        QTest::addRow("not tiled") << QVariantMap{{"WallpaperStyle", "0"}, {"TileWallpaper", "0"}} << int(DesktopImageCenter);
        QTest::addRow("stretch") << QVariantMap{{"WallpaperStyle", "2"}} << int(DesktopImageStretch);
        QTest::addRow("fit") << QVariantMap{{"WallpaperStyle", "6"}} << int(DesktopImageFit);
        QTest::addRow("10") << QVariantMap{{"WallpaperStyle", "10"}} << int(DesktopImageFill);
        // Styles 10 and 22 both end as fill.
        QTest::addRow("22") << QVariantMap{{"WallpaperStyle", "22"}} << int(DesktopImageFill);
    }

    void desktopSettings()
    {
        QFETCH(QVariantMap, values);
        QFETCH(int, style);
        FakeLayer &fake = installFake();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            fake.setRegistryValue(desktopKey, it.key(), it.value());
        QCOMPARE(int(kvr_getDesktopAspectStyle(-1)), style);
    }

    void lightTheme()
    {
        FakeLayer &fake = installFake();
        const QString name = QStringLiteral("CurrentVersion/Themes/Personalize/AppsUseLightTheme");
        // A missing value counts as dark. The following steps change the value between calls and
        // expect a new answer each time, so the helper must not keep an earlier one.
        QVERIFY(!kvr_getDesktopLightTheme());
        fake.setRegistryValue(windowsKey, name, 0);
        QVERIFY(!kvr_getDesktopLightTheme());
        fake.setRegistryValue(windowsKey, name, 1);
        QVERIFY(kvr_getDesktopLightTheme());
    }

    void darkMode_data()
    {
        // The current value is stored for each attribute listed here; one not listed fails to
        // read.
        QTest::addColumn<QList<quint32>>("readable");   // attribute 20, then 19; empty: unreadable
        QTest::addColumn<quint32>("current");
        QTest::addColumn<QList<quint32>>("failingSets");
        QTest::addColumn<bool>("canSet");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<quint32>>("setCalls");
        QTest::addRow("already dark") << QList<quint32>{20} << 1u << QList<quint32>() << true << true << QList<quint32>();
        // Attribute 20 cannot be read, so the answer has to come from 19. As that is already 1, no
        // set call is expected.
        QTest::addRow("already dark, older attribute") << QList<quint32>{19} << 1u << QList<quint32>() << true << true << QList<quint32>();
        QTest::addRow("set") << QList<quint32>{20} << 0u << QList<quint32>() << true << true << QList<quint32>{20};
        // Setting 20 fails, so 19 is tried and succeeds. The order {20, 19} is part of the
        // expectation, and the next row returns false only after both have failed.
        QTest::addRow("older attribute") << QList<quint32>{20} << 0u << QList<quint32>{20} << true << true << QList<quint32>{20, 19};
        QTest::addRow("both fail") << QList<quint32>{20} << 0u << QList<quint32>{20, 19} << true << false << QList<quint32>{20, 19};
        QTest::addRow("cannot set") << QList<quint32>() << 0u << QList<quint32>() << false << false << QList<quint32>();
    }

    void darkMode()
    {
        QFETCH(QList<quint32>, readable);
        QFETCH(quint32, current);
        QFETCH(QList<quint32>, failingSets);
        QFETCH(bool, canSet);
        QFETCH(bool, result);
        QFETCH(QList<quint32>, setCalls);
        Functions present = allFunctions;
        // Removes the function from the lookup itself, so the helper has to give up without
        // attempting a set; setCalls stays empty.
        if (!canSet)
            present &= ~Functions(PlatformLayer::DwmSetWindowAttribute);
        FakeLayer &fake = installFake(present);
        for (quint32 attribute : readable)
            fake.attributes.insert(attribute, current);
        fake.failingSets = failingSets;
        QCOMPARE(kvr_setDarkMode(shownWindow(), true), result);
        QCOMPARE(fake.setCalls, setCalls);
    }

    void blurBehind_data()
    {
        QTest::addColumn<Functions>("present");
        QTest::addColumn<int>("build");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("state");         // accent state, -1 for no accent call
        // The bytes run blue, green, red from high to low. For 0x80336699 over white, alpha
        // 128/255 turns red 51 into 153 (0x99), green 102 into 178 (0xB2) and blue 153 into 204
        // (0xCC), which gives 0xCCB299.
        QTest::addColumn<quint32>("gradient");
        QTest::addColumn<int>("blurCalls");
        using F = PlatformLayer;
        // The window manager's colour 0x80336699 over white.
        const quint32 overWhite = 0xCCB299;
        // The build number picks the accent: 19045 gets state 3 with the blended colour, while
        // 17000 and 22621 get state 4 with a fixed, nearly transparent white.
        QTest::addRow("blur behind") << allFunctions << 19045 << true << 3 << overWhite << 0;
        QTest::addRow("acrylic") << allFunctions << 17000 << true << 4 << 0x01FFFFFFu << 0;
        QTest::addRow("Windows 11 acrylic") << allFunctions << 22621 << true << 4 << 0x01FFFFFFu << 0;
        // Without SetWindowCompositionAttribute the helper falls back to
        // dwmEnableBlurBehindWindow, which is expected once and with no accent.
        QTest::addRow("older blur call") << (allFunctions & ~Functions(F::SetWindowCompositionAttribute)) << 19045
                                         << true << -1 << 0u << 1;
        // Masking DwmIsCompositionEnabled also drops DwmEnableBlurBehindWindow, as resolutionGates
        // shows, so neither way to blur is left.
        QTest::addRow("nothing to call")
            << (allFunctions & ~Functions(F::SetWindowCompositionAttribute) & ~Functions(F::DwmIsCompositionEnabled))
            << 19045 << false << -1 << 0u << 0;
    }

    void blurBehind()
    {
        QFETCH(Functions, present);
        QFETCH(int, build);
        QFETCH(bool, result);
        QFETCH(int, state);
        QFETCH(quint32, gradient);
        QFETCH(int, blurCalls);
        FakeLayer &fake = installFake(present);
        fake.version = QOperatingSystemVersion(QOperatingSystemVersion::Windows, 10, 0, build);
        QWidget *window = shownWindow();
        QWidget child(window);

        // The request is made through a child, but the state belongs to its top-level window. That
        // is why the later request on the window itself finds blur already on.
        QCOMPARE(kvr_setBlurBehindWindow(&child, true), result);
        // Expected in each row, including "nothing to call": the request is recorded even though
        // the call before it returned false.
        QVERIFY(kvr_blurBehindEnabled(&child));
        QCOMPARE(fake.blurCalls.size(), blurCalls);
        // If this fails the test returns, so at(0) below is reached only when an accent exists.
        QCOMPARE(fake.accents.size(), state < 0 ? 0 : 1);
        if (state >= 0) {
            QCOMPARE(int(fake.accents.at(0).state), state);
            QCOMPARE(fake.accents.at(0).flags, 0u);
            QCOMPARE(fake.accents.at(0).gradientColor, gradient);
        }

        // The state already recorded: nothing is called.
        QVERIFY(kvr_setBlurBehindWindow(window, true));
        QCOMPARE(fake.blurCalls.size() + fake.accents.size(), blurCalls + (state < 0 ? 0 : 1));

        kvr_setBlurBehindWindow(window, false);
        QVERIFY(!kvr_blurBehindEnabled(window));
        if (state >= 0)
            QCOMPARE(fake.accents.last().state, 0u);
    }

    void windowColorization()
    {
        FakeLayer &fake = installFake();
        QVERIFY(kvr_setWindowColorization(shownWindow(), QColor(255, 0, 0, 128)));
        QCOMPARE(fake.accents.size(), 1);
        QCOMPARE(fake.accents.at(0).state, 1u);
        QCOMPARE(fake.accents.at(0).flags, 2u);
        // Red at alpha 128 over white leaves red at 255 and raises green and blue to 255 - 128 =
        // 127. In blue, green, red order that is 0x7F7FFF.
        QCOMPARE(fake.accents.at(0).gradientColor, 0x7F7FFFu);
        QVERIFY(!kvr_setWindowColorization(nullptr, Qt::red));
    }

    void frameSectionCommands_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<unsigned>("command");
        // Edges and corners share the base 0xF000, and the last digit, 1 to 8, selects the side.
        // The digits do not follow the order of Qt's sections, so they cannot be computed from the
        // enum value by an offset.
        QTest::addRow("left") << int(Qt::LeftSection) << false << false << 0xF001u;
        QTest::addRow("top left") << int(Qt::TopLeftSection) << false << false << 0xF004u;
        QTest::addRow("top") << int(Qt::TopSection) << false << false << 0xF003u;
        QTest::addRow("top right") << int(Qt::TopRightSection) << false << false << 0xF005u;
        QTest::addRow("right") << int(Qt::RightSection) << false << false << 0xF002u;
        QTest::addRow("bottom right") << int(Qt::BottomRightSection) << false << false << 0xF008u;
        QTest::addRow("bottom") << int(Qt::BottomSection) << false << false << 0xF006u;
        QTest::addRow("bottom left") << int(Qt::BottomLeftSection) << false << false << 0xF007u;
        // A press gives the move command even on a maximized window. Only the double click depends
        // on the state: it gives 0xF030 on a normal window and 0xF120 on a maximized one.
        QTest::addRow("caption press") << int(Qt::TitleBarArea) << false << true << 0xF012u;
        QTest::addRow("caption double click") << int(Qt::TitleBarArea) << true << false << 0xF030u;
        QTest::addRow("caption double click, maximized") << int(Qt::TitleBarArea) << true << true << 0xF120u;
        // The value 0xFFFFFFFF means that there is no command; a null window gives it too,
        // whatever the section.
        QTest::addRow("no section") << int(Qt::NoSection) << false << false << 0xFFFFFFFFu;
    }

    void frameSectionCommands()
    {
        QFETCH(int, section);
        QFETCH(bool, doubleClick);
        QFETCH(bool, maximized);
        QFETCH(unsigned, command);
        QWidget window;
        // The window is never shown. Setting the state is enough for the helper, which keeps this
        // test independent of the window system.
        window.setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
        QCOMPARE(kvr_systemCommandFromFrameSection(&window, doubleClick, Qt::WindowFrameSection(section)), command);
        QCOMPARE(kvr_systemCommandFromFrameSection(nullptr, doubleClick, Qt::WindowFrameSection(section)), 0xFFFFFFFFu);
    }

    // The system commands end in the window's show states and system move.
    void systemCommands()
    {
        QWidget hidden;
        // A window that is not visible is refused, as is a null one.
        QVERIFY(!kvr_sendSystemCommand(&hidden, 0xF030, QPoint(), false));
        QVERIFY(!kvr_sendSystemCommand(nullptr, 0xF030, QPoint(), false));

        QWidget *window = shownWindow();
        QVERIFY(kvr_sendSystemCommand(window, 0xF030, QPoint(), false));
        // The window system may apply the state later, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(window->isMaximized());
        QVERIFY(kvr_sendSystemCommand(window, 0xF120, QPoint(), false));
        QTRY_VERIFY(!window->isMaximized());
        QVERIFY(!kvr_sendSystemCommand(window, 0xF100, QPoint(), false)); // a command nobody handles

        // A point just inside the frame's top left corner, used as the place where the drag began.
        // The cursor is then put 30 to the right and 40 below it, so the window has to move by
        // exactly that offset.
        const QPoint start = window->frameGeometry().topLeft() + QPoint(20, 10);
        QCursor::setPos(start + QPoint(30, 40));
        // Some platforms ignore setPos. The move could not be measured there, so the rest is
        // skipped and not failed.
        if (QCursor::pos() != start + QPoint(30, 40))
            QSKIP("the platform cannot place the cursor");
        const QPoint before = window->frameGeometry().topLeft();
        kvr_sendSystemCommand(window, 0xF012, start, true);
        QTRY_COMPARE(window->frameGeometry().topLeft(), before + QPoint(30, 40));
    }

    void frameMargins_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("qtScaling");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<int>("smallCaption");
        QTest::addColumn<int>("logicalTop");
        QTest::addRow("96") << "dpi96.json" << false << 96 << QMargins(8, 31, 8, 8) << 23 << 31;
        QTest::addRow("120") << "dpi120.json" << false << 120 << QMargins(10, 39, 10, 10) << 29 << 39;
        // The native margins are those of the plain 120 row. Only the logical top differs: at a
        // scale of 120 / 96 = 1.25, 39 native pixels become 31.2, hence 31, the same height as at
        // 96 DPI.
        QTest::addRow("120 scaled by Qt") << "dpi120.json" << true << 120 << QMargins(10, 39, 10, 10) << 29 << 31;
        // The platform's own pixel ratio: Qt leaves the family's pixels alone.
        QTest::addRow("platform ratio 1.5") << "dpr150.json" << true << 96 << QMargins(8, 31, 8, 8) << 23 << 31;
        QTest::addRow("144") << "dpi144.json" << false << 144 << QMargins(12, 47, 12, 12) << 35 << 47;
    }

    // Frame sizes follow the window's DPI in native pixels, so where Qt
    // scales, the caption keeps its logical height.
    void frameMargins()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, qtScaling);
        QFETCH(int, dpi);
        QFETCH(QMargins, margins);
        QFETCH(int, smallCaption);
        QFETCH(int, logicalTop);
        // Comes before the window is created, so that it opens with the fixture's screens already
        // in place.
        VH_ON_SCREENS(fixture, qtScaling);
        QWidget *window = shownWindow();
        QCOMPARE(kvr_getWindowDPI(window), dpi);
        QCOMPARE(kvr_getWindowFrameMargings(window), margins);
        QCOMPARE(kvr_fromNativeDPI(margins, window, false).top(), logicalTop);
        QCOMPARE(kvr_systemMetric(kvr_SM_CYSMCAPTION, window), smallCaption);
        // An unknown metric gives 0.
        QCOMPARE(kvr_systemMetric(9999, window), 0);
        // With this attribute set, the helpers report 96 DPI whatever the screen says, and the
        // margins drop to those of the 96 row.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
        QCOMPARE(kvr_getWindowDPI(window), 96);
        QCOMPARE(kvr_getWindowFrameMargings(window), QMargins(8, 31, 8, 8));
    }

    void imageHdc()
    {
        // An empty size is allowed and simply leaves the object without bitmap, image or device
        // context; resize can supply them later.
        ImageHDC image(0, 0, ImageHDC::systemFormat());
        QVERIFY(!image.hasBitmap());
        QVERIFY(image.image().isNull());
        QVERIFY(image.hdc() == nullptr);

        QVERIFY(image.resize(QSize(30, 20)));
        QVERIFY(image.hasBitmap());
        QCOMPARE(image.size(), QSize(30, 20));
        QCOMPARE(image.image().format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.image().depth(), 32);

        // One zero dimension is enough to count as empty. The call is expected to drop the 30 by
        // 20 bitmap instead of keeping it.
        QVERIFY(image.resize(QSize(0, 5)));
        QVERIFY(!image.hasBitmap());
        QVERIFY(image.image().isNull());
    }

    // A bitmap that cannot be had is a failed call, never the end of the program.
    void imageHdcAllocationFailure()
    {
        FakeLayer &fake = installFake();
        // An invalid format still has to yield a bitmap, so the class must choose a usable one
        // itself.
        ImageHDC image(10, 10, QImage::Format_Invalid);
        QVERIFY(image.hasBitmap());
        fake.failAllocation = true;
        // Has to be announced before the call that logs it. Qt Test also fails the test if the
        // message never comes, so this checks the warning as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg, "Kavrin::kvr_createDIB: CreateDIBSection failed.");
        QVERIFY(!image.resize(QSize(100000, 100000)));
        // The earlier 10 by 10 bitmap is gone too: a failed resize leaves the object empty and not
        // at its old size. It stays usable, as the successful resize below shows.
        QVERIFY(!image.hasBitmap());
        QVERIFY(image.image().isNull());
        fake.failAllocation = false;
        QVERIFY(image.resize(QSize(12, 8)));
        QCOMPARE(image.size(), QSize(12, 8));
    }
};

// With the widgets module included, the macro creates the QApplication that the test windows need.
// The moc file is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestPlatformHelpers)
#include "tst_platformhelpers.moc"
