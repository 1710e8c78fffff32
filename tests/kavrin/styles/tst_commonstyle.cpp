/*
 * Tests a proxy style through its public properties and, by way of kvr_d(), through the private
 * object that holds its configuration, colours, pixmaps and animations. Helper styles report or
 * paint fixed values, such as a 17 point font or a known green, so a result can be traced to the
 * layer that supplied it. Several tests install a style on the shared QApplication, which takes
 * ownership and keeps it after the test returns. Cleanup clears the style sheet but not that
 * style, so a test that depends on the application style installs it first. Re-polishing is
 * measured by counting StyleChange events on shown widgets.
 */
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/KavrinAnimation.h"

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

// A base style named like Qt's Windows 11 style, for the popup clean-up.
class QWindows11Style : public QProxyStyle
{
    Q_OBJECT
public:
    // Q_OBJECT gives the class its own meta-object, so className() answers QWindows11Style
    // although Fusion does the painting. No Windows style plugin has to be present for the popup
    // test.
    QWindows11Style()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
};

namespace {

// A private object with per-class fonts and palettes of its own.
class ListsPrivate : public CommonStylePrivate
{
public:
    // The flag is handed back by isKavrinStyle(). With true, the style starts with an empty
    // configuration; with false, the built-in one is loaded, as constructionRunsInit and
    // basePixelMetric check.
    explicit ListsPrivate(bool kavrin = false)
        : kavrin(kavrin)
    {
    }
    bool isKavrinStyle() const override { return kavrin; }
    // The key is a widget class name, the same string QApplication::font() takes. A size of 17
    // points marks the font as coming from this map.
    QMap<QString, QFont> getFontList() const override
    {
        QFont font;
        font.setPointSize(17);
        return {{QStringLiteral("QMenu"), font}};
    }
    QMap<QString, QPalette> getPaletteList() const override
    {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        return {{QStringLiteral("QMenu"), palette}};
    }
    // Sets Window to a colour unlike the one in getPaletteList(), so a test can tell a palette
    // that went through the style's palette polish from one installed straight from the map.
    void initStandardPalette(QPalette &palette) const override
    {
        palette.setColor(QPalette::Window, QColor(0xAB, 0xCD, 0xEF));
    }
    bool kavrin;
};

// Hands a ListsPrivate to the constructor that takes a private object by reference, then sets
// Fusion as base in the body. The using declaration lets the tests call reset() directly.
class ListsStyle : public CommonStyle
{
public:
    explicit ListsStyle(bool kavrin = false)
        : CommonStyle(*new ListsPrivate(kavrin))
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    using CommonStyle::reset;
};

// Paints the hot tool panel in a known colour, its corner in another.
class PanelBase : public QProxyStyle
{
public:
    // Fusion paints everything but the tool button panel, so a sampled colour of this class can
    // only have come through drawPrimitive() below.
    PanelBase()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_PanelButtonTool) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const bool pressed = option->state & State_Sunken;
        // The fill has to come before the single pixel, or it would cover it. The pixel sits at
        // the absolute position (2, 2), not relative to option->rect, so it is inside the panel
        // when the rect starts near the origin.
        painter->fillRect(option->rect, pressed ? QColor(200, 0, 0) : QColor(0, 200, 0));
        painter->fillRect(QRect(2, 2, 1, 1), pressed ? QColor(0, 0, 90) : QColor(0, 0, 180));
    }
};

// Counts the style changes a widget is told about.
class StyleChangeCounter : public QObject
{
public:
    // Rises by one for each StyleChange delivered to an object this filter is installed on. Tests
    // that need separate counts use separate counters.
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        // The base implementation returns false, so the event still reaches the widget; counting
        // does not alter how the widget reacts to its new style.
        return QObject::eventFilter(watched, event);
    }
};

// Returns a new style without an owner on every call. The receiver takes it over: a proxy style
// adopts it as its base, and QApplication::setStyle() makes it the application's.
QStyle *fusion()
{
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

// Both entries name the Gray state and differ in theme and colour, so the colour found after
// loading shows which theme was matched: #405060 for Dark, #708090 for Default.
QByteArray themedConfig()
{
    return R"(<?xml version="1.0"?>
<STYLE version="1.0">
<global>
  <standardPixmap>
    <colorState theme="Dark" state="Gray">#405060</colorState>
    <colorState theme="Default" state="Gray">#708090</colorState>
  </standardPixmap>
</global>
</STYLE>
)";
}

} // namespace

class tst_CommonStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when one has failed, so
    // a style sheet set by a failing test does not leak into the next.
    void cleanup();

    void constructionRunsInit();
    void basePixelMetric_data();
    void basePixelMetric();
    void propertiesAndDefaults();
    void destroyingStyleDeletesAnimations();

    void ensureStylePlain();
    void ensureStyleUnderProxy();
    void ensureStyleUnderStyleSheet();
    void ensureStyleUnderStyleSheetOverCommonStyle();

    void widgetStyleSupport_data();
    void widgetStyleSupport();
    void ignoreSetterRepolishesOnce();
    void resetRepolishesEveryWidget();
    void styleSheetStyleCountsAsThisStyle();

    void applicationPolishInstallsFontsAndPalettes();
    void paletteUntouchedWhileBusy();
    void eventFilterStopsAnimationAndNeverFilters();
    void windows11PopupCleanUp();
    void setStyleConfigTints();

    void contextColors_data();
    void contextColors();
    void colourLookups();
    void buttonHighlightColorSamplesTheProxy();
    void drawWidgetPixmapWithoutImage();
};

void tst_CommonStyle::cleanup()
{
    // An empty sheet makes Qt remove its QStyleSheetStyle wrapper, so the next test sees the
    // application style itself again.
    qApp->setStyleSheet(QString());
}

void tst_CommonStyle::constructionRunsInit()
{
    // Covers the ways to build the style: from a style object, from a private object of a
    // subclass, and from a style key. The glow property is expected in the first two cases, so
    // initialisation must also run when a subclass supplies the private object.
    CommonStyle style(fusion());
    QCOMPARE(style.property("kvr_win32_glow"), QVariant::fromValue(2u));
    QVERIFY(style.kvr_d());
    QCOMPARE(style.kvr_d()->kvr_p(), &style);
    QCOMPARE(style.baseStyle()->name(), QStringLiteral("fusion"));

    // The built-in configuration is loaded for the base private only.
    QVERIFY(!style.kvr_d()->config.globalMetrics.isEmpty());
    // With isKavrinStyle() true the configuration stays empty, while the glow property is still
    // set; the two parts of the set-up are independent.
    ListsStyle kavrin(true);
    QCOMPARE(kavrin.property("kvr_win32_glow"), QVariant::fromValue(2u));
    QVERIFY(kavrin.kvr_d()->config.globalMetrics.isEmpty());

    CommonStyle byKey(QStringLiteral("Fusion"));
    QCOMPARE(byKey.baseStyle()->name(), QStringLiteral("fusion"));
}

void tst_CommonStyle::basePixelMetric_data()
{
    QTest::addColumn<bool>("kavrin");
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("expected");

    // The two thumb size rows differ only in whether the built-in configuration is loaded, which
    // gives 2 or 0. The last two rows expect the same number for a custom metric and for a plain
    // Qt one, so that answer does not depend on the kind of metric.
    QTest::addRow("thumb size, built-in configuration") << false << int(0xF000000C) << 2;
    QTest::addRow("thumb size, no configuration") << true << int(0xF000000C) << 0;
    QTest::addRow("other custom metric") << false << int(0xF000000B) << -23576;
    QTest::addRow("Qt metric") << false << int(QStyle::PM_ButtonMargin) << -23576;
}

void tst_CommonStyle::basePixelMetric()
{
    QFETCH(bool, kavrin);
    QFETCH(int, metric);
    QFETCH(int, expected);
    ListsStyle style(kavrin);
    // No option and no widget are passed, so basePixelMetric() has to cope with null for both.
    QCOMPARE(style.kvr_d()->basePixelMetric(QStyle::PixelMetric(metric), nullptr, nullptr), expected);
}

void tst_CommonStyle::propertiesAndDefaults()
{
    CommonStyle style(fusion());
    QCOMPARE(style.property("animationEnabled"), QVariant(true));
    QCOMPARE(style.property("ignoreDialogs"), QVariant(false));
    QCOMPARE(style.property("ignoreScrollBars"), QVariant(false));

    // setProperty() returns true only for a property declared in the class; for an undeclared name
    // it would create a dynamic property and return false. The QVERIFY therefore also checks the
    // declarations, and the getters below check that the value reached the style.
    QVERIFY(style.setProperty("animationEnabled", false));
    QVERIFY(style.setProperty("ignoreDialogs", true));
    QVERIFY(style.setProperty("ignoreScrollBars", true));
    QVERIFY(!style.isAnimationEnabled());
    QVERIFY(style.isDialogsIgnored());
    QVERIFY(style.isScrollBarsIgnored());
    QCOMPARE(QByteArray(style.metaObject()->className()), QByteArray("Kavrin::CommonStyle"));
}

void tst_CommonStyle::destroyingStyleDeletesAnimations()
{
    // The target outlives the style, so the animation cannot have vanished with its target: when
    // the guard turns null after the delete, the style's destruction did it.
    QWidget target;
    auto *style = new CommonStyle(fusion());
    auto *animation = new Kavrin::KavrinTransition(&target);
    QPointer<Kavrin::KavrinAnimation> guard(animation);
    style->kvr_d()->startAnimation(animation);
    QVERIFY(style->kvr_d()->timer.isActive());
    delete style;
    QVERIFY(guard.isNull());
}

// Over a plain style, ensureStyle() puts a new CommonStyle on the application with the old style
// as its base. The old style has to survive the exchange, since it goes on painting from below. A
// second call finds the installed style and wraps nothing again.
void tst_CommonStyle::ensureStylePlain()
{
    QApplication::setStyle(fusion());
    QStyle *plain = QApplication::style();
    CommonStyle *style = CommonStyle::ensureStyle();
    QVERIFY(style);
    QCOMPARE(QApplication::style(), style);
    QCOMPARE(style->baseStyle(), plain);
    QCOMPARE(CommonStyle::ensureStyle(), style);
    QCOMPARE(QApplication::style(), style);
}

// The search goes down through a proxy that is not of this family. The CommonStyle beneath is
// returned and the application keeps its outer proxy.
void tst_CommonStyle::ensureStyleUnderProxy()
{
    auto *family = new CommonStyle(fusion());
    auto *proxy = new QProxyStyle(family);
    QApplication::setStyle(proxy);
    QCOMPARE(CommonStyle::ensureStyle(), family);
    QCOMPARE(QApplication::style(), proxy);
}

void tst_CommonStyle::ensureStyleUnderStyleSheet()
{
    QApplication::setStyle(fusion());
    QStyle *plain = QApplication::style();
    // Setting a sheet makes Qt wrap the application style, so QApplication::style() no longer
    // returns the plain one. That is why its pointer was taken beforehand.
    qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
    QCOMPARE(QByteArray(QApplication::style()->metaObject()->className()), QByteArray("QStyleSheetStyle"));

    CommonStyle *style = CommonStyle::ensureStyle();
    QVERIFY(style);
    QCOMPARE(style->baseStyle(), plain);
    // The style sheet stays on top of the new style.
    QStyle *top = QApplication::style();
    // The top style is fetched again after ensureStyle(), because installing a style while a sheet
    // is set can replace the wrapper. The wrapper must then be the parent of the new style.
    QCOMPARE(QByteArray(top->metaObject()->className()), QByteArray("QStyleSheetStyle"));
    QCOMPARE(style->parent(), top);
    QCOMPARE(CommonStyle::ensureStyle(), style);
}

// Here a CommonStyle already lies beneath the wrapper, so there is nothing to install. The
// unchanged top pointer shows that the wrapper was not rebuilt either.
void tst_CommonStyle::ensureStyleUnderStyleSheetOverCommonStyle()
{
    auto *family = new CommonStyle(fusion());
    QApplication::setStyle(family);
    qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
    QStyle *top = QApplication::style();
    QCOMPARE(QByteArray(top->metaObject()->className()), QByteArray("QStyleSheetStyle"));
    QCOMPARE(CommonStyle::ensureStyle(), family);
    QCOMPARE(QApplication::style(), top);
}

void tst_CommonStyle::widgetStyleSupport_data()
{
    QTest::addColumn<bool>("ignoreDialogs");
    QTest::addColumn<bool>("ignoreScrollBars");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("supported");

    // Where one setting decides a row, the other is mostly set the opposite way. A scroll bar
    // stays supported with dialogs ignored, and a dialog's button stays supported with scroll bars
    // ignored, so the two flags do not affect each other's widgets.
    QTest::addRow("no widget") << true << true << QString() << true;
    QTest::addRow("scroll bar, kept") << true << false << "scrollbar" << true;
    QTest::addRow("scroll bar, ignored") << false << true << "scrollbar" << false;
    QTest::addRow("dialog itself") << true << false << "dialog" << false;
    QTest::addRow("button deep in a dialog") << true << false << "nested" << false;
    QTest::addRow("button deep in a dialog, kept") << false << true << "nested" << true;
    QTest::addRow("plain button") << true << true << "button" << true;
}

void tst_CommonStyle::widgetStyleSupport()
{
    QFETCH(bool, ignoreDialogs);
    QFETCH(bool, ignoreScrollBars);
    QFETCH(QString, widget);
    QFETCH(bool, supported);

    CommonStyle style(fusion());
    style.setDialogsIgnored(ignoreDialogs);
    style.setScrollBarsIgnored(ignoreScrollBars);

    // The nested button is two levels below the dialog, so looking at the direct parent alone
    // would not find it. Parents are declared before children, so the children are destroyed first
    // and no parent deletes a stack object.
    QDialog dialog;
    QWidget inner(&dialog);
    QPushButton nested(&inner);
    QPushButton button;
    QScrollBar bar;
    const QHash<QString, QWidget *> widgets = {
        {QStringLiteral("scrollbar"), &bar}, {QStringLiteral("dialog"), &dialog},
        {QStringLiteral("nested"), &nested}, {QStringLiteral("button"), &button}};
    // For the "no widget" row the empty name is not in the hash, and value() then returns a null
    // pointer, which must count as supported.
    QCOMPARE(style.kvr_d()->widgetStyleSupport(widgets.value(widget)), supported);
}

void tst_CommonStyle::ignoreSetterRepolishesOnce()
{
    auto *style = new CommonStyle(fusion());
    QApplication::setStyle(style);
    QWidget window;
    QPushButton button(&window);
    // Showing the window polishes the button with the installed style. The counter is installed
    // afterwards, so that it starts from a settled widget.
    window.show();
    StyleChangeCounter counter;
    button.installEventFilter(&counter);

    // Only a changed value re-polishes: the first call goes from false to true and counts one, the
    // repeat counts nothing. Likewise setScrollBarsIgnored(false) below equals the default and
    // leaves the count at 1.
    style->setDialogsIgnored(true);
    style->setDialogsIgnored(true);
    QCOMPARE(counter.count, 1);
    style->setScrollBarsIgnored(false);
    QCOMPARE(counter.count, 1);
    style->setScrollBarsIgnored(true);
    QCOMPARE(counter.count, 2);
    // Storing the animation flag re-polishes nothing.
    style->setAnimationEnabled(false);
    QCOMPARE(counter.count, 2);
}

void tst_CommonStyle::resetRepolishesEveryWidget()
{
    auto *style = new ListsStyle;
    QApplication::setStyle(style);
    // Declared before the widgets so that it outlives the button using it; QWidget::setStyle()
    // does not take ownership.
    QProxyStyle other(fusion());
    QWidget window;
    QPushButton button(&window);
    QPushButton ownStyle(&window);
    ownStyle.setStyle(&other);
    window.show();
    StyleChangeCounter counter;
    StyleChangeCounter otherCounter;
    button.installEventFilter(&counter);
    ownStyle.installEventFilter(&otherCounter);

    // The application's per-class settings go and come back.
    QApplication::setFont(QFont(), "QMenu");
    // One reset() must lead to a single style change per widget, even though it also takes back
    // and reinstalls the application's fonts and palettes. The button with its own style is left
    // alone, and the QMenu font overwritten above is back at 17 points.
    style->reset();
    QCOMPARE(counter.count, 1);
    QCOMPARE(otherCounter.count, 0);
    QCOMPARE(QApplication::font("QMenu").pointSize(), 17);

    // With false the bracket leaves every widget alone.
    style->kvr_d()->beginUpdate(false);
    style->kvr_d()->endUpdate(false);
    QCOMPARE(counter.count, 1);
}

// Under a style sheet, button.style() is Qt's wrapper and not the CommonStyle. Comparing the two
// pointers alone would miss such widgets, so the style beneath the wrapper has to count too.
void tst_CommonStyle::styleSheetStyleCountsAsThisStyle()
{
    auto *style = new CommonStyle(fusion());
    QApplication::setStyle(style);
    qApp->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    QWidget window;
    QPushButton button(&window);
    window.show();
    QVERIFY(button.style() != style);
    StyleChangeCounter counter;
    button.installEventFilter(&counter);

    style->setScrollBarsIgnored(true);
    QCOMPARE(counter.count, 1);

    // A style that is neither the widget's nor under its style sheet stays out.
    CommonStyle other(fusion());
    other.setScrollBarsIgnored(true);
    QCOMPARE(counter.count, 1);
}

void tst_CommonStyle::applicationPolishInstallsFontsAndPalettes()
{
    // Installing the style polishes the application.
    auto *style = new ListsStyle;
    QApplication::setStyle(style);
    QCOMPARE(QApplication::font("QMenu").pointSize(), 17);
    // Per-class palettes are installed as given, not through the palette polish.
    QCOMPARE(QApplication::palette("QMenu").color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    QVERIFY(!style->kvr_d()->busy);

    // Called directly, without replacing the application style, so the checks see what unpolish()
    // itself takes back. The busy flag has to be down again afterwards, or later palette polishes
    // would be skipped.
    style->unpolish(qApp);
    QVERIFY(QApplication::font("QMenu").pointSize() != 17);
    QVERIFY(QApplication::palette("QMenu").color(QPalette::Window) != QColor(0x12, 0x34, 0x56));
    QVERIFY(!style->kvr_d()->busy);
    // Replaces the test's style, so the tests after this one do not run with its QMenu font and
    // palette.
    QApplication::setStyle(fusion());
}

void tst_CommonStyle::paletteUntouchedWhileBusy()
{
    ListsStyle style;
    QPalette palette(Qt::white);
    // While busy is set, polish() returns the palette as it came, here white. With the flag
    // cleared the same call brings in the Window colour from initStandardPalette().
    style.kvr_d()->busy = true;
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Window), QColor(Qt::white));
    style.kvr_d()->busy = false;
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Window), QColor(0xAB, 0xCD, 0xEF));
}

void tst_CommonStyle::eventFilterStopsAnimationAndNeverFilters()
{
    CommonStyle style(fusion());
    QWidget target;
    const QEvent::Type types[] = {QEvent::Create, QEvent::Destroy, QEvent::MouseButtonPress, QEvent::Paint};
    for (QEvent::Type type : types) {
        // Starts a fresh animation on each pass. After a type that stops nothing, the earlier one
        // is still there and is replaced, so the passes do not depend on each other.
        style.kvr_d()->startAnimation(new Kavrin::KavrinTransition(&target));
        // A bare QEvent carrying the type is enough for a filter that looks only at type(); there
        // is no QMouseEvent or QPaintEvent behind it to cast to.
        QEvent event(type);
        QVERIFY(!style.eventFilter(&target, &event));
        const bool stops = type == QEvent::Create || type == QEvent::Destroy;
        QCOMPARE(style.kvr_d()->findAnimation(&target) == nullptr, stops);
    }
}

void tst_CommonStyle::windows11PopupCleanUp()
{
    CommonStyle style(new QWindows11Style);
    QComboBox combo;
    combo.addItem(QStringLiteral("one"));
    // The popup container is a private Qt class, reached as the parent of the combo box's view and
    // recognised by its class name.
    QWidget *container = combo.view()->parentWidget();
    QVERIFY(container && container->inherits("QComboBoxPrivateContainer"));
    container->setAttribute(Qt::WA_TranslucentBackground, true);
    container->setWindowFlags(container->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // An attribute that has nothing to do with the popup's frame. It must still be set after the
    // clean-up.
    container->setAttribute(Qt::WA_RightToLeft, true);
    // Read after the window flags were changed, so the comparison below covers unpolish() alone:
    // it must neither create nor destroy the native window.
    const bool created = container->testAttribute(Qt::WA_WState_Created);

    style.unpolish(container);
    QVERIFY(!container->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!(container->windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(!(container->windowFlags() & Qt::NoDropShadowWindowHint));
    QVERIFY(container->testAttribute(Qt::WA_RightToLeft));
    QCOMPARE(container->testAttribute(Qt::WA_WState_Created), created);

    // Another base style leaves the popup as it is.
    CommonStyle plain(fusion());
    container->setAttribute(Qt::WA_TranslucentBackground, true);
    plain.unpolish(container);
    QVERIFY(container->testAttribute(Qt::WA_TranslucentBackground));
}

void tst_CommonStyle::setStyleConfigTints()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both file names get the same content, so the result does not depend on which of them is
    // read. Each QFile closes at the end of its pass, which puts the data on disk before it is
    // loaded.
    for (const char *name : {"styleconfig.xml", "default_styleconfig.xml"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(themedConfig());
    }
    const QString path = dir.path() + QLatin1Char('/');

    CommonStyle style(fusion());
    CommonStylePrivate *d = style.kvr_d();
    // A cached image is put in by hand to show whether loading a configuration empties the cache.
    // The size is noted and not assumed to be 1, as other images may be there already.
    d->pixmaps[CommonStylePrivate::Gray].insert(QStringLiteral("Image_Close"), QPixmap(2, 2));
    const qsizetype images = d->pixmaps[CommonStylePrivate::Gray].size();

    // The Default theme gives no tint even though the file has a Default entry for Gray, and the
    // cached images stay.
    style.setStyleConfig(path, QStringLiteral("Default"));
    QVERIFY(!d->colors[CommonStylePrivate::Gray].isValid());
    QCOMPARE(d->pixmaps[CommonStylePrivate::Gray].size(), images);

    // Dark picks #405060 and drops the cached Gray images, so none from before the tint remain.
    // Black has no entry in the file and stays invalid.
    style.setStyleConfig(path, QStringLiteral("Dark"));
    QCOMPARE(d->colors[CommonStylePrivate::Gray], QColor(0x40, 0x50, 0x60));
    QVERIFY(!d->colors[CommonStylePrivate::Black].isValid());
    QVERIFY(d->pixmaps[CommonStylePrivate::Gray].isEmpty());

    // A missing file leaves an empty configuration, quietly.
    style.setStyleConfig(dir.filePath(QStringLiteral("nowhere/")), QStringLiteral("Dark"));
    // Loading has to clear what the previous file set: the Gray tint of the Dark theme must not
    // outlive the missing file.
    QVERIFY(d->config.colorStates.isEmpty());
    QVERIFY(!d->colors[CommonStylePrivate::Gray].isValid());
}

void tst_CommonStyle::contextColors_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QColor>("expected");

    // 0 and 8 lie just outside the valid range of 1 to 7 and must give an invalid colour, which
    // guards both ends of the lookup.
    QTest::addRow("none") << 0 << QColor();
    QTest::addRow("1") << 1 << QColor(113, 190, 89);
    QTest::addRow("2") << 2 << QColor(128, 181, 196);
    QTest::addRow("3") << 3 << QColor(255, 160, 160);
    QTest::addRow("4") << 4 << QColor(253, 229, 27);
    QTest::addRow("5") << 5 << QColor(114, 163, 224);
    QTest::addRow("6") << 6 << QColor(214, 178, 209);
    QTest::addRow("7") << 7 << QColor(239, 189, 55);
    QTest::addRow("past the end") << 8 << QColor();
}

void tst_CommonStyle::contextColors()
{
    QFETCH(int, context);
    QFETCH(QColor, expected);
    const QColor color = CommonStyle::contextColorToColor(Kavrin::ContextColor(context));
    // Validity is compared first because the channels mean nothing for an invalid colour. A valid
    // one must also be fully opaque.
    QCOMPARE(color.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(color, expected);
        QCOMPARE(color.alpha(), 255);
    }
}

void tst_CommonStyle::colourLookups()
{
    CommonStyle style(fusion());
    const CommonStylePrivate *d = style.kvr_d();
    QCOMPARE(CommonStylePrivate::colorBrightness(QColor(255, 255, 255)), 255);
    // The weights add up to 1000, so white gives exactly 255. For (10, 20, 30) the sum is 2990 +
    // 11740 + 3420 = 18150, and integer division makes it 18.
    QCOMPARE(CommonStylePrivate::colorBrightness(QColor(10, 20, 30)), (299 * 10 + 587 * 20 + 114 * 30) / 1000);

    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    QCOMPARE(d->darkBackground(palette), QColor(1, 2, 3));
    QCOMPARE(d->darkBackgroundLight(palette), QColor(1, 2, 3));

    // An empty name never falls back to the palette; a missing colour is invalid.
    QCOMPARE(d->brushSubControl(QString(), QStringLiteral("Button"), QPalette::Active, QPalette::Window), QBrush());
    QVERIFY(!d->colorSubControl(QStringLiteral("RibbonBar"), QStringLiteral("NoSuchButton"), QPalette::Active,
                                QPalette::Window)
                 .isValid());

    // The lookups forward to the configuration.
    Kavrin::StyleConfig::WidgetData data;
    data.subControls[QStringLiteral("Button")][QPalette::Active][QPalette::Window] = QBrush(QColor(9, 8, 7));
    // The entry is stored under the qualified name only. Looking up "RibbonBar" and
    // "Kavrin::RibbonBar" must both find it, so a short name gets its namespace added and a
    // qualified one is left as it is.
    style.kvr_d()->config.widgets.insert(QStringLiteral("Kavrin::RibbonBar"), data);
    QCOMPARE(d->colorSubControl(QStringLiteral("RibbonBar"), QStringLiteral("Button"), QPalette::Active,
                                QPalette::Window),
             QColor(9, 8, 7));
    QCOMPARE(d->brushSubControl(QStringLiteral("Kavrin::RibbonBar"), QStringLiteral("Button"), QPalette::Active,
                                QPalette::Window),
             QBrush(QColor(9, 8, 7)));
}

void tst_CommonStyle::buttonHighlightColorSamplesTheProxy()
{
    CommonStyle style(new PanelBase);
    const CommonStylePrivate *d = style.kvr_d();
    // Yellow appears in none of the expected colours, so a result taken from the palette would
    // fail.
    const QPalette unused(Qt::yellow);
    // The first flag draws the panel sunken, and the second picks the pixel at (2, 2) in place of
    // the panel's main colour. The four combinations give the four colours that PanelBase paints.
    QCOMPARE(d->buttonHighlightColor(unused, false, false, nullptr), QColor(0, 200, 0));
    QCOMPARE(d->buttonHighlightColor(unused, true, false, nullptr), QColor(200, 0, 0));
    QCOMPARE(d->buttonHighlightColor(unused, false, true, nullptr), QColor(0, 0, 180));
    QCOMPARE(d->buttonHighlightColor(unused, true, true, nullptr), QColor(0, 0, 90));
}

void tst_CommonStyle::drawWidgetPixmapWithoutImage()
{
    CommonStyle style(fusion());
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, so it is cleared first; otherwise the pixel check at the
    // end would prove nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QVERIFY(!style.kvr_d()->drawWidgetPixmap(QStringLiteral("RibbonBar"), QStringLiteral("NoImage"),
                                             QRect(0, 0, 8, 8), &painter));
    QVERIFY(!style.kvr_d()->drawWidgetPixmap(QStringLiteral("RibbonBar"), QStringLiteral("NoImage"),
                                             QRect(0, 0, 8, 8), &painter, 1, 3));
    // Ends painting before the image is read. The return value of false and the untouched pixel
    // together show that a missing image paints nothing.
    painter.end();
    QCOMPARE(image.pixel(4, 4), qRgba(0, 0, 0, 0));
}

// With Qt Widgets included, QTEST_MAIN creates the QApplication that styles and widgets need. The
// .moc include is required because classes with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(tst_CommonStyle)
#include "tst_commonstyle.moc"
