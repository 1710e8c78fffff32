/*
 * Checks the numbers CommonStyle gives for pixel metrics and style hints against tables of
 * expected values. A table row names a widget class, a metric or hint code, a small XML
 * configuration and the answer; the test writes the XML to a temporary directory, loads it into a
 * style built on Fusion, creates the widget by name and compares. Rows whose answer belongs to Qt
 * carry a sentinel, which is swapped at run time for what the base style or QCommonStyle says.
 * Window frames, screen scaling, group widths, variant hints and ignored widgets have tests that
 * build their own widgets or options. The tests share one configuration directory and a
 * process-wide title bar callback, which is cleared after each run.
 */
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/OffscreenScreens.h"

#include <QtTest/QtTest>
#include <QtWidgets>

#include <climits>
#include <memory>

using namespace Kavrin;

// Widgets whose meta-object names are the family's, for the class rules.
namespace Kavrin {
// The namespace is part of the name Q_OBJECT records, so configuration entries must say
// "Kavrin::RibbonSliderSlider" while the test tables use the bare class name. The Qt base class
// counts too: entries for QToolBar or QTabBar are used together with derived classes in the rows
// below.
class RibbonSliderSlider : public QSlider
{
    Q_OBJECT
};
class RibbonSystemMenu : public QMenu
{
    Q_OBJECT
};
class PopupMenu : public QMenu
{
    Q_OBJECT
};
class OfficePopupMenu : public QMenu
{
    Q_OBJECT
};
class RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
};
class RibbonBackstageViewMenu : public QWidget
{
    Q_OBJECT
};
class DockTitleBar : public QWidget
{
    Q_OBJECT
};
class DockBarWindow : public QWidget
{
    Q_OBJECT
};
class DockWindow : public QWidget
{
    Q_OBJECT
};
class DockMainWindow : public QMainWindow
{
    Q_OBJECT
};
class DockDocumentAreaTabBar : public QTabBar
{
    Q_OBJECT
};
class TabWidgetAutoHideBar : public QTabBar
{
    Q_OBJECT
};
class NavigationTabBar : public QTabBar
{
    Q_OBJECT
};
class AbstractTabCloseButton : public QAbstractButton
{
    Q_OBJECT
protected:
    // QAbstractButton leaves paintEvent pure virtual; without this empty body the class could not
    // be instantiated by makeWidget.
    void paintEvent(QPaintEvent *) override {}
};
class RibbonGallery : public QWidget
{
    Q_OBJECT
};
class RibbonBar : public QMenuBar
{
    Q_OBJECT
};
class RibbonTab : public QWidget
{
    Q_OBJECT
};
// Not listed in makeWidget: mdiButtonsFollowRibbonTabs creates it directly, because it needs the
// bar at a given place in a window and with a given height.
class RibbonTabBar : public QWidget
{
    Q_OBJECT
};
class RibbonSystemButton : public QToolButton
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

// Expected values that stand for an answer of Qt's styles.
constexpr int Fallback = INT_MIN;   // the fallback: Qt's common style for a style that draws everything
// Both sentinels lie at the very bottom of the int range, far from any pixel count or hint used as
// an expected value, and differ from each other because expectedValue tells them apart by
// comparison.
constexpr int Proxied = INT_MIN + 1; // always the proxied platform style

// Turns on the answers of a style that does its own drawing. The rows marked "own drawing" use it,
// and for them the fallback is QCommonStyle instead of the proxied style.
class KavrinPrivate : public CommonStylePrivate
{
public:
    bool isKavrinStyle() const override { return true; }
};

// Reaches the constructor that takes an application style's private object.
class KavrinStyle : public CommonStyle
{
public:
    KavrinStyle()
        : CommonStyle(*new KavrinPrivate)
    {
        // The constructor used above receives no platform style, so one is set here. The
        // pixelMetrics test dereferences baseStyle() for every row and needs it to be there.
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

// Both variants sit on Fusion, so the rows don't depend on the desktop's default style and the two
// kinds differ by the private object alone.
std::unique_ptr<CommonStyle> makeStyle(bool kavrin)
{
    if (kavrin)
        return std::make_unique<KavrinStyle>();
    return std::make_unique<CommonStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Creates a widget from the bare class name in a table row. An empty or unlisted name gives null;
// the tests accept null for an empty name, which means "ask without a widget", and fail on it for
// any other.
std::unique_ptr<QWidget> makeWidget(const QString &name)
{
    std::unique_ptr<QWidget> widget;
// The stringized argument is the name as written in the list, without its namespace. The checks
// are independent ifs, and since the listed names differ, at most one of them creates a widget. A
// new class for the tables must be added to this list.
#define VH_WIDGET(Class)                                                                                \
    if (name == QLatin1String(#Class))                                                                  \
        widget = std::make_unique<Class>();
    VH_WIDGET(RibbonSliderSlider)
    VH_WIDGET(RibbonSystemMenu)
    VH_WIDGET(PopupMenu)
    VH_WIDGET(OfficePopupMenu)
    VH_WIDGET(RibbonQuickAccessBar)
    VH_WIDGET(RibbonBackstageViewMenu)
    VH_WIDGET(DockTitleBar)
    VH_WIDGET(DockBarWindow)
    VH_WIDGET(DockWindow)
    VH_WIDGET(DockMainWindow)
    VH_WIDGET(DockDocumentAreaTabBar)
    VH_WIDGET(TabWidgetAutoHideBar)
    VH_WIDGET(NavigationTabBar)
    VH_WIDGET(AbstractTabCloseButton)
    VH_WIDGET(RibbonGallery)
    VH_WIDGET(RibbonBar)
    VH_WIDGET(RibbonTab)
    VH_WIDGET(RibbonSystemButton)
    VH_WIDGET(QSlider)
    VH_WIDGET(QMenu)
    VH_WIDGET(QToolBar)
    VH_WIDGET(QToolButton)
    VH_WIDGET(QTabBar)
    VH_WIDGET(QScrollBar)
    VH_WIDGET(QDockWidget)
    VH_WIDGET(QWidget)
#undef VH_WIDGET
    if (name == QLatin1String("TransientScrollBar")) {
        // "TransientScrollBar" is no class but a plain QScrollBar with a dynamic property, so its
        // meta-object name stays QScrollBar and a different answer can come from the property
        // alone.
        widget = std::make_unique<QScrollBar>();
        widget->setProperty("kvr_transient", true);
    }
    return widget;
}

// Adds the XML header and the root element. An empty body still gives a well-formed document with
// no entries, which is what the unconfigured rows load.
QByteArray styleXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<STYLE version=\"1.0\">" + body + "</STYLE>\n";
}

// Builds one metric entry. An empty class name puts it in the global section, any other name in a
// section for that class. The metric name is the enumerator without its PM_ prefix. Results can be
// joined with +, even several for the same class: the tool bar rows join two QToolBar sections and
// expect both values to be found. Names go in unescaped, so they must be plain identifiers.
QByteArray metricXml(const QByteArray &className, const QByteArray &name, int value)
{
    const QByteArray metric = "<pixelMetric><metric number=\"" + name + "\">" + QByteArray::number(value)
        + "</metric></pixelMetric>";
    return className.isEmpty() ? "<global>" + metric + "</global>"
                               : "<widget className=\"" + className + "\">" + metric + "</widget>";
}

// The counterpart of metricXml for style hints, with names that drop the SH_ prefix. Metrics and
// hints can be joined in one body, as ignoredWidgets does.
QByteArray hintXml(const QByteArray &className, const QByteArray &name, int value)
{
    const QByteArray hint = "<styleHint><hint number=\"" + name + "\">" + QByteArray::number(value)
        + "</hint></styleHint>";
    return className.isEmpty() ? "<global>" + hint + "</global>"
                               : "<widget className=\"" + className + "\">" + hint + "</widget>";
}

// Loads a configuration fixture into the style as the theme "Test".
void loadConfig(CommonStyle &style, const QTemporaryDir &dir, const QByteArray &body)
{
    QFile file(dir.filePath(QStringLiteral("styleconfig.xml")));
    // QVERIFY leaves the function with a plain return, so this helper has to return void.
    // Truncating matters because successive rows reuse the same file: a shorter document must not
    // keep the tail of a longer one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(styleXml(body));
    // Closing flushes the buffered text to disk, so it has to come before the style is pointed at
    // the directory.
    file.close();
    // The directory is handed over with a trailing slash and without the file name, so the name
    // used above must be the one the style looks for.
    style.setStyleConfig(dir.path() + QLatin1Char('/'), QStringLiteral("Test"));
}

// Replaces a sentinel with the answer worked out at run time and passes any other number through.
// With fallback 7 and proxied 8, Fallback gives 7, Proxied gives 8 and an expected 5 stays 5.
int expectedValue(int expected, int fallback, int proxied)
{
    return expected == Fallback ? fallback : expected == Proxied ? proxied : expected;
}

} // namespace

// QtTest runs the private slots as tests and pairs a function with the one of the same name ending
// in _data, which supplies its rows. A row builds its own style and widgets, so rows stay
// independent except for the configuration file, which loadConfig overwrites, and the static title
// bar test, which cleanup resets.
class tst_CommonStyleMetrics : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void pixelMetrics_data();
    void pixelMetrics();
    void titleBarHeight_data();
    void titleBarHeight();
    void mainWindowFrameWithFamilyTitleBar();
    void scaledMetrics_data();
    void scaledMetrics();
    void reducedGroupWidth_data();
    void reducedGroupWidth();
    void styleHints_data();
    void styleHints();
    void titleBarVariantHints();
    void ribbonBaseColor();
    void gridGroupsHeaderHeight();
    void mdiButtonsFollowRibbonTabs();
    void ignoredWidgets_data();
    void ignoredWidgets();

private:
    // Lives as long as the test object and is removed with it. It holds the single styleconfig.xml
    // that loadConfig rewrites.
    QTemporaryDir dir;
};

// QtTest calls this after every test function and every data row, also when the row failed and
// returned early.
void tst_CommonStyleMetrics::cleanup()
{
    // mainWindowFrameWithFamilyTitleBar installs a callback in static state. Left in place, it
    // would be consulted by the styles of later tests.
    CommonStylePrivate::setWindowTitleBarTest(nullptr);
    // Widgets on a test's stack or in its unique_ptr are gone by now, so a remaining top-level
    // widget means that a test leaked one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Rows mostly come in pairs: one where a rule applies and one with a neighbouring class or no
// configuration where it must not. The values streamed into a row have to follow the order of the
// columns.
void tst_CommonStyleMetrics::pixelMetrics_data()
{
    QTest::addColumn<bool>("kavrin");
    QTest::addColumn<QString>("widgetClass");
    // QtTest checks the type of each streamed value against its column, hence the int() around the
    // enumerators in the rows.
    QTest::addColumn<int>("metric");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("expected");

    const QByteArray toolBar = metricXml("QToolBar", "ToolBarItemMargin", 5)
        + metricXml("QToolBar", "ToolBarItemSpacing", 0);
    QTest::addRow("tool bar item margin") << false << "QToolBar" << int(QStyle::PM_ToolBarItemMargin) << toolBar << 5;
    // A configured 0 is a real answer and must not be mistaken for a missing entry, which would
    // bring in the platform's spacing.
    QTest::addRow("tool bar item spacing 0") << false << "QToolBar" << int(QStyle::PM_ToolBarItemSpacing) << toolBar
                                             << 0;
    // The file holds 7 for the bar's own class and 0 for QToolBar. The bar derives from QToolBar,
    // yet its own entry wins.
    QTest::addRow("tool bar class from the widget's name")
        << false << "RibbonQuickAccessBar" << int(QStyle::PM_ToolBarItemSpacing)
        << metricXml("Kavrin::RibbonQuickAccessBar", "ToolBarItemSpacing", 7) + toolBar << 7;
    // With nothing configured the quick access bar has a built-in 0, where the plain tool bar in
    // the next row gets the base style's frame.
    QTest::addRow("quick access bar frame default 0")
        << false << "RibbonQuickAccessBar" << int(QStyle::PM_ToolBarFrameWidth) << QByteArray() << 0;
    QTest::addRow("tool bar frame unconfigured") << false << "QToolBar" << int(QStyle::PM_ToolBarFrameWidth)
                                                 << QByteArray() << Fallback;

    // One global entry serves both rows: the ribbon's slider halves it, 20 / 2 = 10, and an
    // ordinary slider uses the full 20.
    const QByteArray slider = metricXml("", "SliderLength", 20);
    QTest::addRow("ribbon slider length halved") << false << "RibbonSliderSlider" << int(QStyle::PM_SliderLength)
                                                 << slider << 10;
    QTest::addRow("slider length") << false << "QSlider" << int(QStyle::PM_SliderLength) << slider << 20;
    // A short thumb halved would be a sliver: it keeps 6 px, or its whole length under that.
    QTest::addRow("ribbon slider short length") << false << "RibbonSliderSlider" << int(QStyle::PM_SliderLength)
                                                << metricXml("", "SliderLength", 7) << 6;
    QTest::addRow("ribbon slider tiny length") << false << "RibbonSliderSlider" << int(QStyle::PM_SliderLength)
                                               << metricXml("", "SliderLength", 4) << 4;
    // Thickness is not halved as length is: the 9 comes back whole, and from the entry of the
    // slider's own class although QSlider has one too.
    QTest::addRow("ribbon slider class entry")
        << false << "RibbonSliderSlider" << int(QStyle::PM_SliderThickness)
        << metricXml("Kavrin::RibbonSliderSlider", "SliderThickness", 9) + metricXml("QSlider", "SliderThickness", 4)
        << 9;

    // Without a widget there is no class to look up, and the global section still answers.
    QTest::addRow("global entry, no widget") << false << "" << int(QStyle::PM_MenuButtonIndicator)
                                             << metricXml("", "MenuButtonIndicator", 9) << 9;
    // An entry of -23576 counts as no entry, so the base style answers as if the file were silent.
    QTest::addRow("configured sentinel") << false << "QWidget" << int(QStyle::PM_ScrollBarExtent)
                                         << metricXml("", "ScrollBarExtent", -23576) << Fallback;
    // The entry is well formed, but this metric isn't among those the style looks up, so the 9 has
    // no effect.
    QTest::addRow("unlisted metric ignores the file") << false << "QWidget" << int(QStyle::PM_DefaultFrameWidth)
                                                      << metricXml("", "DefaultFrameWidth", 9) << Fallback;
    // Horizontal tab space needs a tab bar: the same global 9 is passed over without a widget and
    // used in the next row with a QTabBar.
    QTest::addRow("tab space without widget") << false << "" << int(QStyle::PM_TabBarTabHSpace)
                                              << metricXml("", "TabBarTabHSpace", 9) << Fallback;
    QTest::addRow("tab space of a tab bar") << false << "QTabBar" << int(QStyle::PM_TabBarTabHSpace)
                                            << metricXml("", "TabBarTabHSpace", 9) << 9;
    // The entry of the document tab bar's own class, 11, goes before the 9 of its base class
    // QTabBar.
    QTest::addRow("tab space of a document tab bar")
        << false << "DockDocumentAreaTabBar" << int(QStyle::PM_TabBarTabHSpace)
        << metricXml("Kavrin::DockDocumentAreaTabBar", "TabBarTabHSpace", 11)
            + metricXml("QTabBar", "TabBarTabHSpace", 9)
        << 11;
    // Unlike the horizontal space, the vertical one is answered without a widget, and then from
    // the QTabBar entry.
    QTest::addRow("vertical tab space without widget") << false << "" << int(QStyle::PM_TabBarTabVSpace)
                                                       << metricXml("QTabBar", "TabBarTabVSpace", 8) << 8;
    QTest::addRow("vertical tab space of an auto-hide bar")
        << false << "TabWidgetAutoHideBar" << int(QStyle::PM_TabBarTabVSpace)
        << metricXml("Kavrin::TabWidgetAutoHideBar", "TabBarTabVSpace", 6)
            + metricXml("QTabBar", "TabBarTabVSpace", 8)
        << 6;

    // PopupMenu is a QMenu too, but its tear-off height is a fixed 0; a plain menu keeps the base
    // style's.
    QTest::addRow("popup menu tear-off") << false << "PopupMenu" << int(QStyle::PM_MenuTearoffHeight) << QByteArray()
                                         << 0;
    QTest::addRow("menu tear-off") << false << "QMenu" << int(QStyle::PM_MenuTearoffHeight) << QByteArray()
                                   << Fallback;
    QTest::addRow("menu panel") << false << "QMenu" << int(QStyle::PM_MenuPanelWidth)
                                << metricXml("QMenu", "MenuPanelWidth", 5) << 5;
    // The built-in 1 is returned even though the file has 5 for QMenu, from which this class
    // derives.
    QTest::addRow("office popup panel before the file")
        << false << "OfficePopupMenu" << int(QStyle::PM_MenuPanelWidth) << metricXml("QMenu", "MenuPanelWidth", 5)
        << 1;

    // The dock main window has a default of 1 without any configuration; a plain widget falls
    // through to the base style.
    QTest::addRow("dock main window frame") << false << "DockMainWindow" << int(QStyle::PM_MdiSubWindowFrameWidth)
                                            << QByteArray() << 1;
    QTest::addRow("window frame") << false << "QWidget" << int(QStyle::PM_MdiSubWindowFrameWidth) << QByteArray()
                                  << Fallback;
    // Here a title bar height is asked for and a frame width answered: the 6 is the
    // MdiSubWindowFrameWidth entry of QMdiSubWindow.
    QTest::addRow("dock window caption is the frame width")
        << false << "DockWindow" << int(QStyle::PM_TitleBarHeight)
        << metricXml("QMdiSubWindow", "MdiSubWindowFrameWidth", 6) << 6;

    QTest::addRow("dock title margin from the file")
        << false << "DockTitleBar" << int(QStyle::PM_DockWidgetTitleMargin)
        << metricXml("Kavrin::DockTitleBar", "DockWidgetTitleMargin", 4) << 4;
    // With no entry in the file, the dock bar window has a title margin of 0 of its own.
    QTest::addRow("dock bar window title margin") << false << "DockBarWindow"
                                                  << int(QStyle::PM_DockWidgetTitleMargin) << QByteArray() << 0;
    QTest::addRow("dock widget title margin") << false << "QDockWidget" << int(QStyle::PM_DockWidgetTitleMargin)
                                              << QByteArray() << Fallback;
    // The same question as in the row before, put to a style that draws itself: a built-in 1
    // replaces the platform's margin. The button margin below behaves likewise, with 5.
    QTest::addRow("dock widget title margin, own drawing")
        << true << "QDockWidget" << int(QStyle::PM_DockWidgetTitleMargin) << QByteArray() << 1;
    QTest::addRow("dock title button margin") << false << "DockTitleBar"
                                              << int(QStyle::PM_DockWidgetTitleBarButtonMargin) << QByteArray() << 0;
    QTest::addRow("dock widget button margin") << false << "QDockWidget"
                                               << int(QStyle::PM_DockWidgetTitleBarButtonMargin) << QByteArray()
                                               << Fallback;
    QTest::addRow("dock widget button margin, own drawing")
        << true << "QDockWidget" << int(QStyle::PM_DockWidgetTitleBarButtonMargin) << QByteArray() << 5;
    QTest::addRow("dock title button size") << false << "DockTitleBar" << int(QStyle::PM_TitleBarButtonSize)
                                            << QByteArray() << 14;
    // The button size isn't read from the file: the global 9 is ignored for a plain widget,
    // whereas the dock title bar above has a fixed 14.
    QTest::addRow("title button size") << false << "QWidget" << int(QStyle::PM_TitleBarButtonSize)
                                       << metricXml("", "TitleBarButtonSize", 9) << Fallback;

    // The global 18 is for widgets without an entry of their own; the backstage menu's 20 takes
    // precedence over it.
    const QByteArray smallIcons = metricXml("Kavrin::RibbonBackstageViewMenu", "SmallIconSize", 20)
        + metricXml("", "SmallIconSize", 18);
    QTest::addRow("backstage menu icons") << false << "RibbonBackstageViewMenu" << int(QStyle::PM_SmallIconSize)
                                          << smallIcons << 20;
    QTest::addRow("small icons") << false << "QWidget" << int(QStyle::PM_SmallIconSize) << smallIcons << 18;
    // Even a style that draws everything leaves this metric to the platform style, and the
    // configured 9 is ignored. That is why the row needs Proxied: Fallback would mean QCommonStyle
    // here.
    QTest::addRow("message box icon, own drawing") << true << "QWidget" << int(QStyle::PM_MessageBoxIconSize)
                                                   << metricXml("", "MessageBoxIconSize", 9) << Proxied;
    // A transient scroll bar lies over the view by its full extent, so the overlap is the
    // configured ScrollBarExtent of 9. The plain scroll bar below has the same file and keeps the
    // base style's overlap.
    QTest::addRow("transient scroll bar overlap") << false << "TransientScrollBar"
                                                  << int(QStyle::PM_ScrollView_ScrollBarOverlap)
                                                  << metricXml("", "ScrollBarExtent", 9) << 9;
    QTest::addRow("scroll bar overlap") << false << "QScrollBar" << int(QStyle::PM_ScrollView_ScrollBarOverlap)
                                        << metricXml("", "ScrollBarExtent", 9) << Fallback;

    // The family's hooks answer before the file.
    QTest::addRow("gallery scroll bar") << false << "RibbonGallery" << int(QStyle::PM_ScrollBarExtent)
                                        << metricXml("", "ScrollBarExtent", 9) << 14;
    QTest::addRow("system menu margin") << false << "RibbonSystemMenu" << int(QStyle::PM_MenuHMargin)
                                        << QByteArray() << 0;
    // The fixed 32 goes before the tool bar entry of 9, which the next row shows to be in force
    // for a QToolBar.
    QTest::addRow("system menu icons") << false << "RibbonSystemMenu" << int(QStyle::PM_ToolBarIconSize)
                                       << metricXml("QToolBar", "ToolBarIconSize", 9) << 32;
    QTest::addRow("tool bar icons") << false << "QToolBar" << int(QStyle::PM_ToolBarIconSize)
                                    << metricXml("QToolBar", "ToolBarIconSize", 9) << 9;
    QTest::addRow("ribbon layout margin") << false << "RibbonBar" << int(QStyle::PM_LayoutBottomMargin)
                                          << QByteArray() << 1;
    // The fixed 24 wins over the global 9, although the navigation bar is a QTabBar and an
    // ordinary tab bar would take the 9.
    QTest::addRow("navigation tab space") << false << "NavigationTabBar" << int(QStyle::PM_TabBarTabHSpace)
                                          << metricXml("", "TabBarTabHSpace", 9) << 24;
    QTest::addRow("navigation tab height") << false << "NavigationTabBar" << int(QStyle::PM_TabBarTabVSpace)
                                           << QByteArray() << 10;
    QTest::addRow("navigation tab shift") << false << "NavigationTabBar" << int(QStyle::PM_TabBarTabShiftVertical)
                                          << QByteArray() << 0;
    QTest::addRow("navigation tab icon") << false << "NavigationTabBar" << int(QStyle::PM_TabBarIconSize)
                                         << QByteArray() << 16;
    QTest::addRow("tab close button") << false << "AbstractTabCloseButton" << int(QStyle::PM_TabCloseIndicatorHeight)
                                      << QByteArray() << 10;

    // The family's own codes.
    const struct
    {
        // These codes are outside Qt's own enumeration. They are cast to int for the column and
        // back to QStyle::PixelMetric when the test asks the style. The "unknown code" row takes
        // the number after PM_ToggleSwitchThumbSize, so it holds only while no code is defined
        // there.
        const char *name;
        unsigned metric;
        int value;
    } custom[] = {
        {"popup list caption margin", CommonStyle::PM_RibbonPopupListCaptionMargin, 3},
        {"popup list caption indent", CommonStyle::PM_RibbonPopupListCaptionIndent, 6},
        {"size grip height", CommonStyle::PM_OfficePopupSizeGripHeight, 12},
        {"page margin", CommonStyle::PM_RibbonPageMargin, 3},
        {"overflow button spacing", CommonStyle::PM_RibbonOverflowButtonSpacing, 2},
        {"option button icon", CommonStyle::PM_RibbonOptionButtonIconSize, 10},
        {"tabs overlap", CommonStyle::PM_RibbonTabsOverlap, 1},
        {"grid button", CommonStyle::PM_GridButtonSize, 11},
        {"quick access bar margin unconfigured", CommonStyle::PM_RibbonQuickAccessBarMargin, 0},
        {"toggle thumb unconfigured", CommonStyle::PM_ToggleSwitchThumbSize, 0},
        {"unknown code", CommonStyle::PM_ToggleSwitchThumbSize + 1, Fallback},
        {"reduced group without option", CommonStyle::PM_RibbonReducedGroupWidth, Fallback},
    };
    // addRow treats its first argument as a printf format; passing the name through %s keeps a
    // percent sign in a name from being read as a directive.
    for (const auto &row : custom)
        QTest::addRow("%s", row.name) << false << "QWidget" << int(row.metric) << QByteArray() << row.value;
    // The widget is a plain QWidget, yet the entry of the quick access bar's class is used: for
    // this metric the section follows from the code and not from the widget asked about.
    QTest::addRow("quick access bar margin")
        << false << "QWidget" << int(CommonStyle::PM_RibbonQuickAccessBarMargin)
        << metricXml("Kavrin::RibbonQuickAccessBar", "RibbonQuickAccessBarMargin", 4) << 4;
    // Read from the global section without a widget; the table above expects 0 when the file has
    // no entry.
    QTest::addRow("toggle thumb") << false << "" << int(CommonStyle::PM_ToggleSwitchThumbSize)
                                  << metricXml("", "ToggleSwitchThumbSize", 3) << 3;
}

// Runs one row: load the configuration, create the widget, then compare the style's answer with
// the expected number or with Qt's own answer.
void tst_CommonStyleMetrics::pixelMetrics()
{
    QFETCH(bool, kavrin);
    QFETCH(QString, widgetClass);
    QFETCH(int, metric);
    QFETCH(QByteArray, config);
    QFETCH(int, expected);

    const std::unique_ptr<CommonStyle> style = makeStyle(kavrin);
    loadConfig(*style, dir, config);
    const std::unique_ptr<QWidget> widget = makeWidget(widgetClass);
    // Tells a deliberate null, for an empty class name, from a misspelt or unlisted one, which
    // would otherwise be tested silently without a widget.
    QVERIFY(widgetClass.isEmpty() || widget);

    const auto pm = QStyle::PixelMetric(metric);
    QCommonStyle common;
    // Qt's answers are taken with the same metric and the same widget as the style under test, so
    // the sentinels hold whatever Fusion returns for them.
    const int proxied = style->baseStyle()->pixelMetric(pm, nullptr, widget.get());
    // For a style that proxies, both sentinels mean the same number. They part only when the style
    // draws itself and falls back on QCommonStyle.
    const int fallback = kavrin ? common.pixelMetric(pm, nullptr, widget.get()) : proxied;
    QCOMPARE(style->pixelMetric(pm, nullptr, widget.get()), expectedValue(expected, fallback, proxied));
}

// The expected heights are written as sums of the system's parts, so a failure shows which part is
// missing or scaled wrongly.
void tst_CommonStyleMetrics::titleBarHeight_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("qtScaling");
    QTest::addColumn<bool>("tool");
    QTest::addColumn<int>("expected");

    // The stand-in system: caption 23, small caption 23, frame 4 and padding 4 at 96 DPI.
    QTest::addRow("window, 96 dpi") << "dpi96.json" << false << false << 4 + 4 + 23;
    // A tool window has the small caption and the frame but no padding: 23 + 4 = 27, against 31
    // for the window above.
    QTest::addRow("tool window, 96 dpi") << "dpi96.json" << false << true << 23 + 4;
    // The parts are taken at 120 DPI and then added, 5 + 5 + 29 = 39; the total for 96 DPI isn't
    // scaled.
    QTest::addRow("window, 120 dpi") << "dpi120.json" << false << false << 5 + 5 + 29;
    QTest::addRow("tool window, 120 dpi") << "dpi120.json" << false << true << 29 + 5;
    // Under Qt's scaling the window's caption comes back in logical pixels,
    // the tool window's stays in the system's own.
    QTest::addRow("window, Qt scaling 2") << "dpi192.json" << true << false << (8 + 8 + 46) / 2;
    // Nothing is halved here, so the tool window gives 54 while the ordinary window in the row
    // before gives 62 / 2 = 31.
    QTest::addRow("tool window, Qt scaling 2") << "dpi192.json" << true << true << 46 + 8;
}

void tst_CommonStyleMetrics::titleBarHeight()
{
    QFETCH(QString, fixture);
    QFETCH(bool, qtScaling);
    // Takes the fixture and the scaling flag, so those two columns are fetched ahead of it and the
    // others after.
    VH_ON_SCREENS(fixture, qtScaling);
    QFETCH(bool, tool);
    QFETCH(int, expected);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // The file asks for 50, which none of the rows expects: for real windows the height comes from
    // the system's numbers and the entry must not be used.
    loadConfig(style, dir, metricXml("", "TitleBarHeight", 50));
    QWidget window(nullptr, tool ? Qt::Tool : Qt::Window);
    window.show();
    // The metric is asked for once the window is on its screen, since the expected height depends
    // on that screen's DPI.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), expected);
}

// Follows one window through three states: no title bar test installed, the test installed with no
// entry for the main window, and the test installed with such an entry.
void tst_CommonStyleMetrics::mainWindowFrameWithFamilyTitleBar()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    loadConfig(style, dir, metricXml("QMdiSubWindow", "MdiSubWindowFrameWidth", 6));
    QWidget window;
    QWidget child(&window);
    QCOMPARE(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window), 6);

    // A window with the family's title bar reads the main window's entry, default 1.
    CommonStylePrivate::setWindowTitleBarTest([](const QWidget *w) { return w->property("familyTitleBar").toBool(); });
    // Parent and child both carry the property, so the callback would say yes for either. The
    // child still gets 6 below, which shows that the rule is limited to top-level windows.
    window.setProperty("familyTitleBar", true);
    child.setProperty("familyTitleBar", true);
    QCOMPARE(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window), 1);
    QCOMPARE(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &child), 6);
    // Loading again replaces the earlier configuration in the same style, and the new entry of 3
    // takes the place of the default 1.
    loadConfig(style, dir, metricXml("QMainWindow", "MdiSubWindowFrameWidth", 3));
    QCOMPARE(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window), 3);
}

// No configuration is loaded for these rows, so the numbers are built-in defaults, either scaled
// with the screen or deliberately left alone.
void tst_CommonStyleMetrics::scaledMetrics_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("qtScaling");
    QTest::addColumn<bool>("kavrin");
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("expected");

    // This answer stays the same at twice the base DPI.
    QTest::addRow("system menu icons stay 32") << "dpi192.json" << false << false << "RibbonSystemMenu"
                                               << int(QStyle::PM_ToolBarIconSize) << 32;
    // For a style that draws itself the small icon size of the same menu does follow the DPI: 32 *
    // 192 / 96 = 64.
    QTest::addRow("system menu icons, own drawing") << "dpi192.json" << false << true << "RibbonSystemMenu"
                                                    << int(QStyle::PM_SmallIconSize) << 64;
    // The default of 3 doubles at 192 DPI. The last row expects 3 at 144 DPI, because Qt's scaling
    // already enlarges logical pixels and a second scaling would count twice.
    QTest::addRow("page margin at 192 dpi") << "dpi192.json" << false << false << "QWidget"
                                            << int(CommonStyle::PM_RibbonPageMargin) << 6;
    // 11 * 120 / 96 = 13.75, which is rounded to 14 and not cut to 13.
    QTest::addRow("grid button at 120 dpi") << "dpi120.json" << false << false << "QWidget"
                                            << int(CommonStyle::PM_GridButtonSize) << 14;
    QTest::addRow("page margin under Qt scaling") << "dpi144.json" << true << false << "QWidget"
                                                  << int(CommonStyle::PM_RibbonPageMargin) << 3;
}

void tst_CommonStyleMetrics::scaledMetrics()
{
    QFETCH(QString, fixture);
    QFETCH(bool, qtScaling);
    VH_ON_SCREENS(fixture, qtScaling);
    QFETCH(bool, kavrin);
    QFETCH(QString, widgetClass);
    QFETCH(int, metric);
    QFETCH(int, expected);

    const std::unique_ptr<CommonStyle> style = makeStyle(kavrin);
    const std::unique_ptr<QWidget> widget = makeWidget(widgetClass);
    // The style is asked through its public pixelMetric, so the scaling is checked as a widget
    // would meet it.
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget.get()), expected);
}

// The widened column says whether the drop-down arrow after the last word makes the group wider
// than its text. Whether that happens depends on the font, so the test measures each title and
// checks the claim before it checks the width.
void tst_CommonStyleMetrics::reducedGroupWidth_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("iconWidth");
    QTest::addColumn<bool>("widened");

    // The icon is wider than the title.
    QTest::addRow("short title") << "Ab" << 32 << false;
    // Wider than its 16 px icon, but on a single line. The arrow adds width only beside the last
    // line of a wrapped title.
    QTest::addRow("long one-line title") << "WWWWWWWWWWWWWWWW" << 16 << false;
    // Two equal words: the last ends at the right edge and the arrow needs room.
    QTest::addRow("wrapped, arrow widens") << "WWWWWWWWWW WWWWWWWWWW" << 16 << true;
    // A one-letter last word leaves room for the arrow beside it.
    QTest::addRow("wrapped, arrow fits") << "WWWWWWWWWWWWWWWWWWWW i" << 16 << false;
}

// Works out the width from the option's font metrics in the same steps the style is expected to
// take, then compares. No pixel width is fixed for the text, so the test doesn't depend on the
// installed fonts.
void tst_CommonStyleMetrics::reducedGroupWidth()
{
    QFETCH(QString, title);
    QFETCH(int, iconWidth);
    QFETCH(bool, widened);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    RibbonGroupStyleOption option;
    option.rect = QRect(0, 0, 60, 100);
    option.text = title;
    option.iconSize = QSize(iconWidth, iconWidth);
    const auto metric = QStyle::PixelMetric(CommonStyle::PM_RibbonReducedGroupWidth);

    // The title as the group lays it out: wrapped at every space.
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    // One pixel of width makes every space a line break. Words are not split, so the bounding
    // rectangle grows to the widest word.
    const QRect box(0, 0, 1, option.rect.height());
    const QRect text = option.fontMetrics.boundingRect(box, flags, title);
    // The last word is centred within the text's rectangle, as it is on the real last line; its
    // right edge is where the arrow may start. A title without a space is its own last word.
    const QRect last = option.fontMetrics.boundingRect(text, flags, title.section(QLatin1Char(' '), -1));
    // The arrow takes the menu indicator's width and 3 px more, counted from the right edge of the
    // last word.
    const int arrowEnd = last.right() + style.pixelMetric(QStyle::PM_MenuButtonIndicator) + 3;
    // More than the height of one line means that the title was wrapped.
    const bool wraps = text.height() > option.fontMetrics.boundingRect(box, flags, QStringLiteral("Ag")).height();
    // Guards the row itself: if the font in use didn't produce the case the title was chosen for,
    // the test fails here and not with a puzzling width.
    QCOMPARE(wraps && arrowEnd > text.right(), widened);
    // QRect::right() is left + width - 1, so the distance between the edges needs the + 1 to
    // become a width.
    const int textWidth = widened ? arrowEnd - text.left() + 1 : text.width();
    // The icon counts with 6 px on either side, the wider of icon and text wins, and 3 px are
    // added on each side of the group. With a 32 px icon and a narrower title that is 32 + 12 =
    // 44, then 44 + 6 = 50.
    QCOMPARE(style.pixelMetric(metric, &option), std::max(textWidth, iconWidth + 2 * 6) + 2 * 3);

    // A Qt option carries no group.
    QStyleOption plain;
    // A plain QStyleOption has neither title nor icon size, so the style must notice the type and
    // pass the question on to its base.
    QCOMPARE(style.pixelMetric(metric, &plain), style.baseStyle()->pixelMetric(metric, &plain));
}

// Many of the configured values are 5 to 9, numbers that an on/off hint wouldn't return by itself,
// so finding one proves that the file was read.
void tst_CommonStyleMetrics::styleHints_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<int>("hint");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("expected");

    const QByteArray etch = hintXml("", "EtchDisabledText", 5);
    QTest::addRow("etched text") << "QWidget" << int(QStyle::SH_EtchDisabledText) << etch << 5;
    // Etching alone reads that name: the other hints keep the base style's answer.
    QTest::addRow("slider snapping keeps its own") << "QSlider" << int(QStyle::SH_Slider_SnapToValue) << etch
                                                   << Fallback;
    QTest::addRow("middle click keeps its own") << "QScrollBar"
                                                << int(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition) << etch
                                                << Fallback;
    QTest::addRow("dithered text") << "QWidget" << int(QStyle::SH_DitherDisabledText)
                                   << hintXml("", "DitherDisabledText", 6) << 6;
    QTest::addRow("combo tracking") << "QWidget" << int(QStyle::SH_ComboBox_ListMouseTracking)
                                    << hintXml("", "ComboBox_ListMouseTracking", 7) << 7;
    // The entry for QMenu, 6, goes before the global 7.
    QTest::addRow("menu tracking by class") << "QMenu" << int(QStyle::SH_Menu_MouseTracking)
                                            << hintXml("QMenu", "Menu_MouseTracking", 6)
            + hintXml("", "Menu_MouseTracking", 7)
                                            << 6;
    QTest::addRow("menu bar tracking") << "QMenuBar" << int(QStyle::SH_MenuBar_MouseTracking)
                                       << hintXml("QMenuBar", "MenuBar_MouseTracking", 8) << 8;
    QTest::addRow("title bar raise") << "QWidget" << int(QStyle::SH_TitleBar_AutoRaise)
                                     << hintXml("", "TitleBar_AutoRaise", 9) << 9;
    // The same number that voids a metric entry voids a hint entry as well.
    QTest::addRow("configured sentinel") << "QWidget" << int(QStyle::SH_TitleBar_AutoRaise)
                                         << hintXml("", "TitleBar_AutoRaise", -23576) << Fallback;
    // The ribbon bar switches Alt navigation on by itself; other widgets keep the base style's
    // choice.
    QTest::addRow("ribbon alt navigation") << "RibbonBar" << int(QStyle::SH_MenuBar_AltKeyNavigation) << QByteArray()
                                           << 1;
    QTest::addRow("alt navigation") << "QWidget" << int(QStyle::SH_MenuBar_AltKeyNavigation) << QByteArray()
                                    << Fallback;
    QTest::addRow("popup menu scrolling") << "PopupMenu" << int(QStyle::SH_Menu_Scrollable) << QByteArray() << 0;
    QTest::addRow("menu scrolling") << "QMenu" << int(QStyle::SH_Menu_Scrollable) << QByteArray() << Fallback;
    QTest::addRow("ribbon tab shortcuts") << "RibbonTab" << int(QStyle::SH_UnderlineShortcut) << QByteArray() << 0;
    // For a ribbon tab the 0 above is merely a default, which an entry in the file replaces. The
    // next row shows that the same entry has no effect on other widgets.
    QTest::addRow("ribbon tab shortcuts configured") << "RibbonTab" << int(QStyle::SH_UnderlineShortcut)
                                                     << hintXml("", "UnderlineShortcut", 5) << 5;
    QTest::addRow("shortcuts elsewhere") << "QWidget" << int(QStyle::SH_UnderlineShortcut)
                                         << hintXml("", "UnderlineShortcut", 5) << Fallback;
    QTest::addRow("decoration selected") << "QWidget" << int(QStyle::SH_ItemView_ShowDecorationSelected)
                                         << QByteArray() << 1;
    QTest::addRow("menu sections") << "QWidget" << int(QStyle::SH_Menu_SupportsSections) << QByteArray() << 1;
    // The tool button style is fixed for the system button's class alone; an ordinary QToolButton
    // follows the base style.
    QTest::addRow("system button text only") << "RibbonSystemButton" << int(QStyle::SH_ToolButtonStyle)
                                             << QByteArray() << int(Qt::ToolButtonTextOnly);
    QTest::addRow("tool button style") << "QToolButton" << int(QStyle::SH_ToolButtonStyle) << QByteArray()
                                       << Fallback;
    QTest::addRow("transient scroll bar") << "TransientScrollBar" << int(QStyle::SH_ScrollBar_Transient)
                                          << QByteArray() << 1;
    // Without the property the answer is a definite 0 and not the base style's.
    QTest::addRow("scroll bar") << "QScrollBar" << int(QStyle::SH_ScrollBar_Transient) << QByteArray() << 0;

    // The family's own hints are asked without a widget, so what answers is the global section or
    // a built-in default.
    QTest::addRow("styled frame") << "" << int(CommonStyle::SH_RibbonStyledFrame) << QByteArray() << 0;
    QTest::addRow("styled frame configured") << "" << int(CommonStyle::SH_RibbonStyledFrame)
                                             << hintXml("", "RibbonStyledFrame", 1) << 1;
    QTest::addRow("system menu button") << "" << int(CommonStyle::SH_RibbonSysMenuButtonVisible) << QByteArray()
                                        << 1;
    // The key in the file is RibbonsSysMenuButtonVisible, with an s that the enumerator lacks. The
    // 0 in place of the default 1 proves that this spelling is the one read, so it can't be
    // changed on one side alone.
    QTest::addRow("system menu button configured") << "" << int(CommonStyle::SH_RibbonSysMenuButtonVisible)
                                                   << hintXml("", "RibbonsSysMenuButtonVisible", 0) << 0;
    QTest::addRow("upper case") << "" << int(CommonStyle::SH_RibbonItemUpperCase)
                                << hintXml("", "RibbonItemUpperCase", 1) << 1;
    // The file says 1 and the answer stays 0: this hint isn't taken from the configuration.
    QTest::addRow("backstage keeps tabs") << "" << int(CommonStyle::SH_RibbonBackstageHidesTabs)
                                          << hintXml("", "RibbonBackstageHidesTabs", 1) << 0;
    QTest::addRow("title bar height not answered") << "" << int(CommonStyle::SH_WindowTitleBarHeight)
                                                   << QByteArray() << Fallback;
    // The number after SH_WindowTitleBarNativeBorder, which holds as unknown only while no hint is
    // defined there.
    QTest::addRow("unknown code") << "" << int(CommonStyle::SH_WindowTitleBarNativeBorder + 1) << QByteArray()
                                  << Fallback;
}

// The hint counterpart of pixelMetrics. It uses the proxying style only, so there is one fallback,
// and both sentinels stand for the base style's answer.
void tst_CommonStyleMetrics::styleHints()
{
    QFETCH(QString, widgetClass);
    QFETCH(int, hint);
    QFETCH(QByteArray, config);
    QFETCH(int, expected);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    loadConfig(style, dir, config);
    // makeWidget doesn't list QMenuBar, so the menu bar is created here and every other name goes
    // through the helper.
    std::unique_ptr<QWidget> widget;
    if (widgetClass == QLatin1String("QMenuBar"))
        widget = std::make_unique<QMenuBar>();
    else
        widget = makeWidget(widgetClass);
    QVERIFY(widgetClass.isEmpty() || widget);

    const auto sh = QStyle::StyleHint(hint);
    const int fallback = style.baseStyle()->styleHint(sh, nullptr, widget.get());
    QCOMPARE(style.styleHint(sh, nullptr, widget.get()), expectedValue(expected, fallback, fallback));
}

// These two hints hand back more than an int. The return value 1 says that the record was filled,
// and the answer itself is in its variant; a caller whose record isn't filled gets the base
// style's number.
void tst_CommonStyleMetrics::titleBarVariantHints()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto paletteHint = QStyle::StyleHint(CommonStyle::SH_WindowTitleBarPalette);
    const auto borderHint = QStyle::StyleHint(CommonStyle::SH_WindowTitleBarNativeBorder);
    const int paletteFallback = style.baseStyle()->styleHint(paletteHint);
    const int borderFallback = style.baseStyle()->styleHint(borderHint);

    QWidget widget;
    QPalette palette = widget.palette();
    // A colour that stands out from the application's palette, to show below that the widget's own
    // palette was copied into the record.
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    widget.setPalette(palette);

    QStyleHintReturnVariant record;
    QCOMPARE(style.styleHint(paletteHint, nullptr, &widget, &record), 1);
    QCOMPARE(record.variant.value<QPalette>().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // The record still holds the widget's palette from the call before; without a widget it must
    // be overwritten with the application's.
    QCOMPARE(style.styleHint(paletteHint, nullptr, nullptr, &record), 1);
    QCOMPARE(record.variant.value<QPalette>(), QApplication::palette());
    QCOMPARE(style.styleHint(borderHint, nullptr, &widget, &record), 1);
    // The border's answer is the false in the variant. The 1 returned above it means only that
    // there is an answer.
    QCOMPARE(record.variant, QVariant(false));

    // Records of a later version or of another kind are left alone.
    QStyleHintReturnVariant later;
    later.version = 2;
    QCOMPARE(style.styleHint(paletteHint, nullptr, &widget, &later), paletteFallback);
    QVERIFY(!later.variant.isValid());
    // A mask record has another type than the variant one, so treating it as a variant would write
    // into the wrong structure. Its region must stay empty.
    QStyleHintReturnMask mask;
    QCOMPARE(style.styleHint(borderHint, nullptr, &widget, &mask), borderFallback);
    QVERIFY(mask.region.isEmpty());
    QCOMPARE(style.styleHint(borderHint, nullptr, &widget), borderFallback);
}

// The colour comes from the option's palette in its current group. Active and Inactive get
// different colours here, so reading a fixed group would be noticed.
void tst_CommonStyleMetrics::ribbonBaseColor()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto hint = QStyle::StyleHint(CommonStyle::SH_RibbonBaseColor);
    QStyleOption option;
    option.palette.setColor(QPalette::Active, QPalette::Base, QColor(0x10, 0x20, 0x30));
    option.palette.setColor(QPalette::Inactive, QPalette::Base, QColor(0x40, 0x50, 0x60));
    option.palette.setCurrentColorGroup(QPalette::Inactive);
    // qRgb sets the alpha byte to 0xff, so the colour, 0xff405060, is negative as an int; the cast
    // to uint lets it be compared with a QRgb.
    QCOMPARE(uint(style.styleHint(hint, &option)), qRgb(0x40, 0x50, 0x60));
    // Without an option there is no palette to read, and the answer is 0.
    QCOMPARE(style.styleHint(hint), 0);
}

void tst_CommonStyleMetrics::gridGroupsHeaderHeight()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto metric = QStyle::PixelMetric(CommonStyle::PM_GridGroupsHeaderHeight);
    // Font sizes of 30 and 10 px keep the option's and the widget's answers well apart, so taking
    // the wrong source can't pass by chance.
    QFont large = QApplication::font();
    large.setPixelSize(30);
    QFont small = QApplication::font();
    small.setPixelSize(10);
    QStyleOption option;
    option.fontMetrics = QFontMetrics(large);
    QWidget widget;
    widget.setFont(small);

    // Three lines of the option's font, else the widget's, else the application's.
    QCOMPARE(style.pixelMetric(metric, &option, &widget), 3 * QFontMetrics(large).height());
    QCOMPARE(style.pixelMetric(metric, nullptr, &widget), 3 * QFontMetrics(small).height());
    // In the application's case the fractional line height is tripled first and cut to an int
    // afterwards. A height of 14.5 would give 43, where a line rounded up to 15 would give 45.
    QCOMPARE(style.pixelMetric(metric), int(3 * QFontMetricsF(QApplication::font()).height()));
}

// The buttons of an MDI area take their size from a ribbon tab bar found in the same window. The
// bar is a grandchild of the window and no relative of the area, so the search has to start at the
// window and go down.
void tst_CommonStyleMetrics::mdiButtonsFollowRibbonTabs()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    QWidget *ribbon = new QWidget(&window);
    RibbonTabBar *tabs = new RibbonTabBar;
    // RibbonTabBar has no constructor taking a parent, so it is attached afterwards. From then on
    // the ribbon widget owns it and deletes it with the window.
    tabs->setParent(ribbon);
    tabs->resize(100, 25);
    QMdiArea *area = new QMdiArea(&window);
    // 0.7 of the tab row, halves away from zero.
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, area), 18);
    // Resizing between two queries shows that the height is read anew: 30 * 0.7 = 21, after 25 *
    // 0.7 = 17.5 gave 18.
    tabs->resize(100, 30);
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, area), 21);

    // A window without a ribbon tab bar leaves the size to the base style.
    QWidget plainWindow;
    QMdiArea *plainArea = new QMdiArea(&plainWindow);
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, plainArea),
             style.baseStyle()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, plainArea));
}

// The place column is read by its ends: a name starting with "dialog" puts the widget in a dialog,
// and one ending in "scroll bar" makes it a scroll bar, so "dialog scroll bar" is both.
void tst_CommonStyleMetrics::ignoredWidgets_data()
{
    QTest::addColumn<bool>("ignoreDialogs");
    QTest::addColumn<bool>("ignoreScrollBars");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("ignored");

    QTest::addRow("dialog child, dialogs ignored") << true << false << "dialog" << true;
    QTest::addRow("dialog child") << false << false << "dialog" << false;
    QTest::addRow("window child, dialogs ignored") << true << false << "window" << false;
    QTest::addRow("scroll bar, scroll bars ignored") << false << true << "scroll bar" << true;
    // The scroll bar switch is off in this row: being inside an ignored dialog is enough.
    QTest::addRow("scroll bar in a dialog, dialogs ignored") << true << false << "dialog scroll bar" << true;
    QTest::addRow("scroll bar") << false << false << "scroll bar" << false;
}

void tst_CommonStyleMetrics::ignoredWidgets()
{
    QFETCH(bool, ignoreDialogs);
    QFETCH(bool, ignoreScrollBars);
    QFETCH(QString, place);
    QFETCH(bool, ignored);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // One configured metric and one configured hint, to go with the built-in metric and hint
    // queried below, so that both sources are checked for both kinds.
    loadConfig(style, dir, metricXml("", "ScrollBarExtent", 9) + hintXml("", "EtchDisabledText", 5));
    style.setDialogsIgnored(ignoreDialogs);
    style.setScrollBarsIgnored(ignoreScrollBars);

    QDialog dialog;
    QWidget window;
    QWidget *parent = place.startsWith(QLatin1String("dialog")) ? static_cast<QWidget *>(&dialog) : &window;
    // The widget under test is a grandchild of the dialog or window, so its immediate parent alone
    // doesn't reveal that it is in a dialog.
    QWidget *inner = new QWidget(parent);
    QWidget *widget = place.endsWith(QLatin1String("scroll bar")) ? new QScrollBar(inner) : new QWidget(inner);
    // Set on plain widgets as well, but only the scroll bar rows ask for the transient hint at the
    // end.
    widget->setProperty("kvr_transient", true);

    const QStyle *base = style.baseStyle();
    const auto pageMargin = QStyle::PixelMetric(CommonStyle::PM_RibbonPageMargin);
    const auto sysMenuButton = QStyle::StyleHint(CommonStyle::SH_RibbonSysMenuButtonVisible);
    // The order is fixed, since the checks below go by index: built-in metric, configured metric,
    // built-in hint, configured hint.
    const int family[] = {
        style.pixelMetric(pageMargin, nullptr, widget),
        style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget),
        style.styleHint(sysMenuButton, nullptr, widget),
        style.styleHint(QStyle::SH_EtchDisabledText, nullptr, widget),
    };
    // An ignored widget gets the base style's answer for all four, the family's own codes and the
    // configured entries included.
    if (ignored) {
        QCOMPARE(family[0], base->pixelMetric(pageMargin, nullptr, widget));
        QCOMPARE(family[1], base->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget));
        QCOMPARE(family[2], base->styleHint(sysMenuButton, nullptr, widget));
        QCOMPARE(family[3], base->styleHint(QStyle::SH_EtchDisabledText, nullptr, widget));
    } else {
        // The 3 and the 1 are built-in defaults; the 9 and the 5 come from the file loaded above.
        QCOMPARE(family[0], 3);
        QCOMPARE(family[1], 9);
        QCOMPARE(family[2], 1);
        QCOMPARE(family[3], 5);
    }
    // A scroll bar's transient hint follows its property only while the style serves it.
    if (place.endsWith(QLatin1String("scroll bar")))
        QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, widget),
                 ignored ? base->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, widget) : 1);
}

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT classes are defined in this source and not in a header.
QTEST_MAIN(tst_CommonStyleMetrics)
#include "tst_commonstylemetrics.moc"
