/*
 * Checks the sizes, part rectangles and hit tests that CommonStyle gives when it is laid over Qt's
 * Fusion style. Expected values are worked out from the application font and fixed pixel numbers,
 * or fetched from baseStyle() where the style is meant to hand the question on. Small widget
 * subclasses carry the class names that switch on the special layouts, and each test builds its
 * own style, so a configuration loaded in one does not reach the next. State shared between tests
 * is the title-bar hook in CommonStylePrivate, which cleanup() resets. cleanup() also requires
 * that no top-level widget is left, so widgets here are owned by a scope or by a parent.
 */
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/OffscreenScreens.h"

#include <QtTest/QtTest>
#include <QtWidgets>

#include <memory>

using namespace Kavrin;

// Widgets whose meta-object names are the family's, for the class rules.
namespace Kavrin {
// Q_OBJECT is what gives this class a meta-object name of its own. Without it className() would
// report QToolButton, and the button would be indistinguishable by name from the plain one it is
// compared with. The namespace is part of that name too.
class RibbonButton : public QToolButton
{
    Q_OBJECT
};
class RibbonSystemMenu : public QMenu
{
    Q_OBJECT
};
class RibbonPageSystemPopup : public QMenu
{
    Q_OBJECT
};
class OfficePopupMenu : public QMenu
{
    Q_OBJECT
};
class RibbonBar : public QMenuBar
{
    Q_OBJECT
};
class RibbonTabBar : public QWidget
{
    Q_OBJECT
};
class NavigationTabBar : public QTabBar
{
    Q_OBJECT
};
class GridBase : public QWidget
{
    Q_OBJECT
};
class RibbonSearchBar : public QLineEdit
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

using SubControls = QList<int>;

// Fusion is named explicitly so that the fixed pixel numbers in the tables do not depend on the
// platform's default style. The caller owns the result, and each call gives an independent style.
std::unique_ptr<CommonStyle> fusionStyle()
{
    return std::make_unique<CommonStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

// A derived style that places the family's extra caption buttons, which the
// common style leaves to such styles.
class PlacingStyle : public CommonStyle
{
public:
    PlacingStyle()
        : CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    // hitTests() relies on this override being reached through the virtual call: the hit test has
    // to ask subControlRect() for the places of these buttons, because nothing else here supplies
    // them.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override
    {
        // Covers x 0 to 9, so it shares x 5 to 9 with the next button. That overlap is deliberate:
        // it lets hitTests() see which of the two is asked first.
        if (control == CC_TitleBar && subControl == SubControl(0x200))
            return QRect(0, 0, 10, 10);
        if (control == CC_TitleBar && subControl == SubControl(0x400))
            return QRect(5, 0, 10, 10);
        if (control == CC_TitleBar && subControl == SubControl(0x800))
            return QRect(20, 0, 10, 10);
        return CommonStyle::subControlRect(control, option, subControl, widget);
    }
};

// Fills in just the fields the ribbon button cases vary. The rectangle and direction keep their
// defaults, so cases that test placement must set them on the returned option.
QStyleOptionToolButton toolButtonOption(Qt::ToolButtonStyle buttonStyle, const QString &text, int icon,
                                        QStyleOptionToolButton::ToolButtonFeatures features)
{
    QStyleOptionToolButton option;
    option.toolButtonStyle = buttonStyle;
    option.text = text;
    option.iconSize = QSize(icon, icon);
    option.features = features;
    return option;
}

// The width a label takes, as Qt lays out one line.
int advance(const QString &text)
{
    // TextShowMnemonic makes an ampersand count as a mnemonic marker and not as a drawn character,
    // so the width is that of the visible label.
    return QFontMetrics(QApplication::font()).size(Qt::TextShowMnemonic, text).width();
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, which fills its table. A test with a table runs once per row, and cleanup() runs after
// every such run.
class tst_CommonStyleSizes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void ribbonButtonSize_data();
    void ribbonButtonSize();
    void ribbonButtonParts_data();
    void ribbonButtonParts();
    void systemMenuItemSize_data();
    void systemMenuItemSize();
    void ribbonSizes();
    void toggleSwitchSize_data();
    void toggleSwitchSize();
    void guideDiamond_data();
    void guideDiamond();
    void titleBarRects_data();
    void titleBarRects();
    void titleBarWithoutFamilyFrame();
    void hitTests();
    void subElements();
    void navigationTabBar_data();
    void navigationTabBar();
};

// Runs even when a check has failed and left the test early, which is why the reset belongs here
// and not at the end of the title-bar tests.
void tst_CommonStyleSizes::cleanup()
{
    // The hook is static, so one left installed would make later tests lay out title bars through
    // the wrong branch.
    CommonStylePrivate::setWindowTitleBarTest(nullptr);
    // A widget that outlives its test would fail here, in the run that leaked it, and not disturb
    // a later one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Expected sizes are built from the live font, so the table holds for whatever font the machine
// supplies. Only the indicator, the icon sizes and the paddings are literal numbers.
void tst_CommonStyleSizes::ribbonButtonSize_data()
{
    QTest::addColumn<QStyleOptionToolButton>("option");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QSize>("expected");

    const QFontMetrics metrics(QApplication::font());
    const int line = metrics.height();
    // One unit of side padding is two spaces. Labels that are wrapped under the icon get one unit
    // in the rows below, and labels kept on one line get two, that is four spaces.
    const int sp = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    // Fusion's menu indicator and large icon.
    const int ind = 12;
    const int large = 32;

    // The label breaks into "Alpha" and "Be", and the indicator's 12 pixels count against the
    // second line. With widths 36 and 18 the wider line is max(36, 18 + 12) = 36, to which the
    // padding is added. The height still counts a single text line, the same as in the unwrapped
    // row.
    QTest::addRow("large, two words, wrapped")
        << toolButtonOption(Qt::ToolButtonTextUnderIcon, "Alpha Be", large, {}) << true
        << QSize(std::max(large, std::max(advance("Alpha"), advance("Be") + ind) + sp), large + line + 8);
    QTest::addRow("large, two words, one line")
        << toolButtonOption(Qt::ToolButtonTextUnderIcon, "Alpha Be", large, {}) << false
        << QSize(std::max(large, advance("Alpha Be") + 2 * sp), large + line + 8);
    // Both break positions are tried and the one with the smaller widest line wins. With "Format"
    // 40, "Painter Tool" 80, "Format Painter" 85 and "Tool" 25, the choices are max(40, 92) = 92
    // and max(85, 37) = 85, so the break falls before "Tool".
    QTest::addRow("wrapped at the narrowest space")
        << toolButtonOption(Qt::ToolButtonTextUnderIcon, "Format Painter Tool", large, {}) << true
        << QSize(std::max(large, std::min(std::max(advance("Format"), advance("Painter Tool") + ind),
                                          std::max(advance("Format Painter"), advance("Tool") + ind))
                                     + sp),
                 large + line + 8);
    // A one-word label of a menu button puts the arrow on a line of its own.
    QTest::addRow("one word with menu")
        << toolButtonOption(Qt::ToolButtonTextUnderIcon, "Paste", large, QStyleOptionToolButton::HasMenu) << true
        << QSize(std::max(large, advance("Paste") + 2 * sp), large + line + 8);
    // A large icon gets no extra width for its menu: 32 + 4 = 36 wide, although HasMenu is set.
    QTest::addRow("icon only, large")
        << toolButtonOption(Qt::ToolButtonIconOnly, "", large, QStyleOptionToolButton::HasMenu) << false
        << QSize(large + 4, std::max(large, line) + 8);
    // A small icon does make room for the arrow. With a text line of 15 the size is 16 + 1 + 12 +
    // 4 = 33 by 16 + 8 = 24.
    QTest::addRow("icon only, small with menu")
        << toolButtonOption(Qt::ToolButtonIconOnly, "", 16, QStyleOptionToolButton::HasMenu) << false
        << QSize(std::max(16, line) + 1 + ind + 4 , std::max(16, line) + 8);
    // Without a menu the same 8 pixels go on both sides, so a line height of 15 gives 24 by 24,
    // and a font taller than 16 enlarges width and height alike.
    QTest::addRow("icon only, small is square")
        << toolButtonOption(Qt::ToolButtonIconOnly, "", 16, {}) << false
        << QSize(std::max(16, line) + 8, std::max(16, line) + 8);
    // The icon is followed by a gap of 2 and then the label with two units of padding. The height
    // follows the taller of icon and text line.
    QTest::addRow("text beside a small icon")
        << toolButtonOption(Qt::ToolButtonTextBesideIcon, "Cut the selection", 16, {}) << false
        << QSize(16 + 2 + advance("Cut the selection") + 2 * sp, std::max(16, line) + 8);
    // The icon size of 16 must not show in the result: with text only, the height is the text line
    // plus 8, and the indicator brings 4 pixels on either side of its 12.
    QTest::addRow("text only with menu")
        << toolButtonOption(Qt::ToolButtonTextOnly, "Styles", 16, QStyleOptionToolButton::Menu) << false
        << QSize(advance("Styles") + 2 * sp + 4 + ind + 4, line + 8);
}

void tst_CommonStyleSizes::ribbonButtonSize()
{
    QFETCH(QStyleOptionToolButton, option);
    QFETCH(bool, wrap);
    QFETCH(QSize, expected);

    const auto style = fusionStyle();
    // The table hard-codes 12 and 32. Checking them first makes a changed Fusion metric fail here
    // by name and not as a puzzling size mismatch.
    QCOMPARE(style->pixelMetric(QStyle::PM_MenuButtonIndicator), 12);
    QCOMPARE(style->pixelMetric(QStyle::PM_LargeIconSize), 32);
    RibbonButton button;
    // RibbonButton declares no such property, so this creates a dynamic one, and the style has to
    // read it by name.
    button.setProperty("wordWrap", wrap);
    const auto type = QStyle::ContentsType(CommonStyle::CT_RibbonButton);
    // The contents size of 1 by 1 is far below every expected size, so a result that merely passed
    // it through would be noticed. The answer has to come from the option, the font and the
    // widget.
    QCOMPARE(style->sizeFromContents(type, &option, QSize(1, 1), &button), expected);
    // Qt itself asks with CT_ToolButton, so the widget's class alone must lead to the same size as
    // the family's own contents type.
    QCOMPARE(style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(1, 1), &button), expected);

    // Other tool buttons keep the base style's size.
    QToolButton plain;
    QCOMPARE(style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(30, 20), &plain),
             style->baseStyle()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(30, 20), &plain));
}

void tst_CommonStyleSizes::ribbonButtonParts_data()
{
    QTest::addColumn<QStyleOptionToolButton>("option");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("menu");

    const QFontMetrics metrics(QApplication::font());
    const int flags = Qt::TextHideMnemonic | Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft;
    // The box is exactly one word wide, which forces the two words below onto separate lines. Its
    // zero height does not matter, since boundingRect() may grow past the rectangle it is given.
    const QRect box(0, 0, metrics.horizontalAdvance(QStringLiteral("XXXXXX")), 0);
    const int twoLines = metrics.boundingRect(box, flags, QStringLiteral("XXXXXX XXXXXX")).height();
    // Guards the premise of the large rows. If the text did not wrap, the expected menu part would
    // be one line too low. A failure here leaves the function before any row is added.
    QVERIFY(twoLines >= 2 * metrics.height());
    const int ind = 12;

    // Each row stores a copy of the option, so the same variable can be altered for the next row
    // without touching those already added.
    QStyleOptionToolButton option = toolButtonOption(Qt::ToolButtonTextUnderIcon, "Paste", 32,
                                                     QStyleOptionToolButton::Menu);
    option.rect = QRect(0, 0, 60, 80);
    // The menu part starts at 79 - twoLines and runs to the bottom edge, so it is twoLines + 1
    // high. With twoLines = 34 it covers y 45 to 79, and the button keeps the 45 pixels above,
    // with no gap or overlap.
    const QRect bigMenu(0, 79 - twoLines, 60, 80 - (79 - twoLines));
    QTest::addRow("large split") << option << QRect(0, 0, 60, 80 - bigMenu.height()) << bigMenu;
    // The large button is split top and bottom, so mirroring must leave both parts where they
    // were.
    option.direction = Qt::RightToLeft;
    QTest::addRow("large split, right to left") << option << QRect(0, 0, 60, 80 - bigMenu.height()) << bigMenu;

    // Assigning a fresh option also puts the direction back to left-to-right and clears the
    // rectangle, so the rectangle has to be set again.
    option = toolButtonOption(Qt::ToolButtonTextBesideIcon, "Paste", 16, QStyleOptionToolButton::Menu);
    option.rect = QRect(10, 0, 90, 22);
    // The rectangle starts at x 10 so that a layout ignoring its origin fails. The button takes x
    // 10 to 87 and the menu the last 12 pixels, from 88 to 99.
    QTest::addRow("small split") << option << QRect(10, 0, 90 - ind, 22) << QRect(100 - ind, 0, ind, 22);
    option.direction = Qt::RightToLeft;
    // Mirrored inside the same rectangle: the menu takes x 10 to 21 and the button starts at 22.
    QTest::addRow("small split, right to left") << option << QRect(10 + ind, 0, 90 - ind, 22) << QRect(10, 0, ind, 22);

    // A delayed popup is not split: the button keeps its whole rectangle.
    option = toolButtonOption(Qt::ToolButtonTextBesideIcon, "Paste", 16,
                              QStyleOptionToolButton::Menu | QStyleOptionToolButton::PopupDelay);
    option.rect = QRect(0, 0, 90, 22);
    // The indicator still has its place at x 78, but here it lies on top of the button's rectangle
    // instead of being cut from it.
    QTest::addRow("delayed popup") << option << QRect(0, 0, 90, 22) << QRect(90 - ind, 0, ind, 22);
}

void tst_CommonStyleSizes::ribbonButtonParts()
{
    QFETCH(QStyleOptionToolButton, option);
    QFETCH(QRect, button);
    QFETCH(QRect, menu);

    const auto style = fusionStyle();
    RibbonButton widget;
    QCOMPARE(style->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, &widget), button);
    QCOMPARE(style->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &widget), menu);
    // The family's own complex control must agree with CC_ToolButton, so that painting and mouse
    // handling can use either one.
    const auto ribbonControl = QStyle::ComplexControl(CommonStyle::CC_RibbonButton);
    QCOMPARE(style->subControlRect(ribbonControl, &option, QStyle::SC_ToolButtonMenu, &widget), menu);
}

void tst_CommonStyleSizes::systemMenuItemSize_data()
{
    QTest::addColumn<QString>("menuClass");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("extraWidth");

    QTest::addRow("separator") << "RibbonSystemMenu" << int(QStyleOptionMenuItem::Separator) << "" << false << 0;
    // The last column is what the row adds to a common width of 12 + 80 + 24 + 15 = 131. A plain
    // item without an icon is 6 narrower, 125.
    QTest::addRow("plain item") << "RibbonSystemMenu" << int(QStyleOptionMenuItem::Normal) << "Open" << false << -6;
    QTest::addRow("item with icon") << "RibbonSystemMenu" << int(QStyleOptionMenuItem::Normal) << "Open" << true << 0;
    // A sub-menu adds 12, giving 143. The next row has the same item type with a tab in its text
    // and expects 20, so the tab accounts for the other 8.
    QTest::addRow("sub-menu") << "RibbonSystemMenu" << int(QStyleOptionMenuItem::SubMenu) << "Recent" << true << 12;
    QTest::addRow("shortcut") << "RibbonSystemMenu" << int(QStyleOptionMenuItem::SubMenu) << "Save\tCtrl+S" << true
                              << 20;
    // A default item is drawn bold: the label takes the bold font's extra width.
    QTest::addRow("default item") << "RibbonSystemMenu" << int(QStyleOptionMenuItem::DefaultItem) << "Open"
                                  << true << 1;
    QTest::addRow("page item") << "RibbonPageSystemPopup" << int(QStyleOptionMenuItem::Normal) << "Print" << true
                               << 0;
    QTest::addRow("page separator") << "RibbonPageSystemPopup" << int(QStyleOptionMenuItem::Separator) << "" << false
                                    << 0;
}

// The width is checked as fixed parts plus the row's extra. The height is derived from the base
// style's answer, because that depends on the font, and is then raised to the minimum for the kind
// of item.
void tst_CommonStyleSizes::systemMenuItemSize()
{
    QFETCH(QString, menuClass);
    QFETCH(int, itemType);
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QFETCH(int, extraWidth);

    const auto style = fusionStyle();
    // Any class name other than RibbonSystemMenu builds the page popup, so a further menu class in
    // the table needs a branch of its own here.
    std::unique_ptr<QMenu> menu;
    if (menuClass == QLatin1String("RibbonSystemMenu"))
        menu = std::make_unique<RibbonSystemMenu>();
    else
        menu = std::make_unique<RibbonPageSystemPopup>();

    QStyleOptionMenuItem option;
    option.menuItemType = QStyleOptionMenuItem::MenuItemType(itemType);
    option.text = text;
    option.maxIconWidth = 24;
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        option.icon = QIcon(pixmap);
    }
    const QSize contents(80, 20);
    // Asked with the same option, contents and menu as the real call below, so that the two
    // answers differ only by what the common style changes.
    const QSize base = style->baseStyle()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, menu.get());
    const bool separator = itemType == QStyleOptionMenuItem::Separator;
    // Separators are always 9 high. With an icon the item is at least 32 + 4 = 36. Without one it
    // is at least 32, and the base height counts 2 less: a base of 30 gives 32, a base of 40 gives
    // 38.
    int height = separator ? 9 : icon ? std::max(base.height(), 32 + 4) : std::max(32, base.height() - 2);
    // Page separators are left out and stay at 9. For items this is a minimum: with every font
    // height and spacing at 15 it is 10 + 15 + 1 + 30 + 15 + 10 = 81, which outweighs the 36 of an
    // icon item.
    if (!separator && menuClass == QLatin1String("RibbonPageSystemPopup")) {
        // A bold caption 10 px down, three description lines, 10 px below.
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics metrics(option.font);
        height = std::max(height, 10 + QFontMetrics(bold).height() + 1 + 2 * metrics.lineSpacing()
                                      + metrics.height() + 10);
    }
    // The number in the table is only a placeholder for this row, since the extra width of bold
    // text depends on the font and has to be measured.
    if (itemType == QStyleOptionMenuItem::DefaultItem) {
        QFont bold = option.font;
        bold.setBold(true);
        extraWidth = QFontMetrics(bold).horizontalAdvance(text) - QFontMetrics(option.font).horizontalAdvance(text);
        // If the bold font were no wider, the row would pass even for a style that ignored bold,
        // so that situation is made a failure.
        QVERIFY(extraWidth > 0);
    }
    const QSize size = style->sizeFromContents(QStyle::CT_MenuItem, &option, contents, menu.get());
    QCOMPARE(size, QSize(12 + 80 + extraWidth + 24 + 15, height));
}

void tst_CommonStyleSizes::ribbonSizes()
{
    const auto style = fusionStyle();
    const QStyle *base = style->baseStyle();
    QStyleOption option;

    RibbonBar bar;
    // A ribbon's menu bar item grows by 16 in width and 5 in height over its contents.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MenuBarItem, &option, QSize(40, 20), &bar), QSize(40 + 16, 25));
    // QSize() is invalid, not merely small. Adding the margins to it would turn "no size" into a
    // real one, so the base style has to answer.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MenuBarItem, &option, QSize(), &bar),
             base->sizeFromContents(QStyle::CT_MenuBarItem, &option, QSize(), &bar));
    RibbonTabBar tabs;
    QStyleOptionTab tab;
    // Only the height changes here, by 4. The width comes back as it was given.
    QCOMPARE(style->sizeFromContents(QStyle::CT_TabBarTab, &tab, QSize(50, 20), &tabs), QSize(50, 24));
    QCOMPARE(style->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_RibbonSystemButton), &option,
                                     QSize(30, 20), nullptr),
             QSize(40, 22));
    // The slider button's size is the base style's.
    const auto sliderButton = QStyle::ContentsType(CommonStyle::CT_RibbonSliderButton);
    QCOMPARE(style->sizeFromContents(sliderButton, &option, QSize(30, 20), nullptr),
             base->sizeFromContents(sliderButton, &option, QSize(30, 20), nullptr));

    // The MDI buttons of a ribbon window: one square per shown button.
    QWidget window;
    // The parent window owns the ribbon and the area, so they are deleted with it at the end of
    // the function and cleanup() finds nothing left.
    RibbonBar *ribbon = new RibbonBar;
    ribbon->setParent(&window);
    QMdiArea *area = new QMdiArea(&window);
    QStyleOptionComplex controls;
    // Two of the MDI buttons are shown. At a height of 20 that makes two squares of 20 and 2
    // pixels more, 42 in all, and the contents width of 10 plays no part.
    controls.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiCloseButton;
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &controls, QSize(10, 20), area), QSize(42, 20));
    // The same area without a ribbon in its window must get the base style's size, which shows
    // that the window decides and not the area's class.
    QWidget plainWindow;
    QMdiArea *plainArea = new QMdiArea(&plainWindow);
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &controls, QSize(10, 20), plainArea),
             base->sizeFromContents(QStyle::CT_MdiControls, &controls, QSize(10, 20), plainArea));
    // The widget is now the window itself and not an MDI area, so the contents size comes back
    // unchanged even though a ribbon is present.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &controls, QSize(10, 20), &window), QSize(10, 20));

    // An office popup's separator is as high as its contents.
    OfficePopupMenu popup;
    QStyleOptionMenuItem separator;
    separator.menuItemType = QStyleOptionMenuItem::Separator;
    // The base style is asked for the width only. The height is replaced by the contents' 3,
    // unlike the fixed 9 of the system menus.
    const QSize baseSeparator = base->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(60, 3), &popup);
    QCOMPARE(style->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(60, 3), &popup),
             QSize(baseSeparator.width(), 3));
}

// The inner size leaves out the frame and the label, which the test adds. For the round shape the
// width is 40 + 20 - 1 = 59.
void tst_CommonStyleSizes::toggleSwitchSize_data()
{
    QTest::addColumn<QSize>("track");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QSizeF>("inner");

    // The indicator is configured 13 by 13.
    QTest::addRow("round") << QSize(40, 20) << 4 << QSize() << QSizeF(59, 20);
    QTest::addRow("rounded by a quarter") << QSize(40, 20) << 5 << QSize() << QSizeF(59, 20);
    // A square track adds two thirds of the height instead: 40 + 13.33 = 53.33. The fraction is
    // kept here and rounded once at the end.
    QTest::addRow("square") << QSize(40, 20) << 0 << QSize() << QSizeF(40 + 20.0 * 2 / 3, 20);
    QTest::addRow("with label") << QSize(40, 20) << 4 << QSize(30, 14) << QSizeF(59, 20);
    // The height is raised to the indicator's 13 first, and the two thirds are taken from that: 6
    // + 8.67 = 14.67 wide.
    QTest::addRow("track below the indicator") << QSize(6, 6) << 2 << QSize() << QSizeF(6 + 13.0 * 2 / 3, 13);
    // Here the same sum gives only 2 + 8.67 = 10.67, less than the indicator, so the width is held
    // at 13 as well.
    QTest::addRow("track inside the indicator") << QSize(2, 4) << 2 << QSize() << QSizeF(13, 13);
}

void tst_CommonStyleSizes::toggleSwitchSize()
{
    QFETCH(QSize, track);
    QFETCH(int, shape);
    QFETCH(QSize, text);
    QFETCH(QSizeF, inner);

    const auto style = fusionStyle();
    // The indicator size is supplied through a real configuration file, because the two smallest
    // tracks are measured against it and need a known value.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("styleconfig.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0"?><STYLE version="1.0"><global><pixelMetric>
        <metric number="IndicatorWidth">13</metric><metric number="IndicatorHeight">13</metric>
        </pixelMetric></global></STYLE>)");
    // Closing flushes the buffered text to disk. The style reads the file by path, so it could
    // otherwise find it empty or cut short.
    file.close();
    style->setStyleConfig(dir.path() + QLatin1Char('/'), QStringLiteral("Test"));

    // Read after the configuration is loaded, so that the expected size and the style use the same
    // frame width.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    ToggleSwitchStyleOption option;
    option.switchSize = track;
    option.shape = shape;
    // A label goes beside the track, a frame width away.
    const double label = text.isEmpty() ? 0 : text.width() + frame;
    // The frame is added on both sides in each direction, and toSize() rounds to the nearest whole
    // pixel after the sum. The label's height is left out, as 14 is lower than the track's 20.
    const QSize expected = QSizeF(inner.width() + label + 2 * frame, inner.height() + 2 * frame).toSize();
    const auto type = QStyle::ContentsType(CommonStyle::CT_ToggleSwitch);
    QCOMPARE(style->sizeFromContents(type, &option, text, nullptr), expected);

    // A Qt button option is no toggle switch.
    QStyleOptionButton button;
    QCOMPARE(style->sizeFromContents(type, &button, text, nullptr),
             style->baseStyle()->sizeFromContents(type, &button, text, nullptr));
}

void tst_CommonStyleSizes::guideDiamond_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPoint>("right");
    QTest::addColumn<QPoint>("innerRight");
    QTest::addColumn<int>("marker");

    // With 40-pixel markers in a guide of 186, the right marker starts at 186 - 40 = 146 and the
    // centre one at (186 - 40) / 2 = 73.
    QTest::addRow("wide") << "" << 2 << 186 << QPoint(73, 73) << QPoint(146, 73) << QPoint(110, 73) << 40;
    // The compact guide's inner markers lie on the outer ones, inside the guide.
    QTest::addRow("compact") << "" << 1 << 112 << QPoint(36, 36) << QPoint(72, 36) << QPoint(72, 36) << 40;
    // The guide is a single marker, so every part shares the same 40 by 40 square at the origin.
    QTest::addRow("single") << "" << 0 << 40 << QPoint(0, 0) << QPoint(0, 0) << QPoint(0, 0) << 40;
    // At twice the usual 96 dpi each number is double that of the wide row: 186 becomes 372 and
    // 110 becomes 220.
    QTest::addRow("wide at 192 dpi") << "dpi192.json" << 2 << 372 << QPoint(146, 146) << QPoint(292, 146)
                                     << QPoint(220, 146) << 80;
}

void tst_CommonStyleSizes::guideDiamond()
{
    QFETCH(QString, fixture);
    if (!fixture.isEmpty())
        VH_ON_SCREENS(fixture, false);
    QFETCH(int, kind);
    QFETCH(int, side);
    QFETCH(QPoint, centre);
    QFETCH(QPoint, right);
    QFETCH(QPoint, innerRight);
    QFETCH(int, marker);

    const auto style = fusionStyle();
    const auto diamond = QStyle::ComplexControl(CommonStyle::CC_GuideDiamond);
    DockMarkerStyleOption option;
    option.markerFlags = kind;
    // Lists all nine markers, bits 0x1 to 0x100. The rectangles below depend on it, since an
    // unlisted marker gets an empty one.
    option.subControls = QStyle::SubControls(0x1FF);
    option.rect = QRect(0, 0, side, side);
    QCOMPARE(style->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_GuideDiamond), &option, QSize(), nullptr),
             QSize(side, side));
    QCOMPARE(style->subControlRect(diamond, &option, QStyle::SubControl(0x100)), QRect(centre, QSize(marker, marker)));
    QCOMPARE(style->subControlRect(diamond, &option, QStyle::SubControl(0x4)), QRect(right, QSize(marker, marker)));
    QCOMPARE(style->subControlRect(diamond, &option, QStyle::SubControl(0x40)),
             QRect(innerRight, QSize(marker, marker)));
    // This bit is no marker of the guide and is not listed either, so the result has to be an
    // empty rectangle.
    QCOMPARE(style->subControlRect(diamond, &option, QStyle::SubControl(0x400)), QRect());

    // A marker the guide does not show has no place, whatever the base style says.
    option.subControls = QStyle::SubControls(0x1);
    QCOMPARE(style->subControlRect(diamond, &option, QStyle::SubControl(0x100)), QRect());
    // An option of the general type has no marker kind to lay out. The result is empty even though
    // the marker is listed.
    QStyleOptionComplex plain;
    plain.subControls = QStyle::SubControls(0x1FF);
    QCOMPARE(style->subControlRect(diamond, &plain, QStyle::SubControl(0x100)), QRect());
}

void tst_CommonStyleSizes::titleBarRects_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("state");
    QTest::addColumn<SubControls>("listed");
    QTest::addColumn<int>("subControl");
    QTest::addColumn<QRect>("expected");

    // The stand-in system's caption is 31 high at 96 DPI and the frame 1
    // wide: buttons 29 high, 51 wide (shade buttons 33).
    const int m = 1, bh = 29, bw = 51, sw = 33, width = 400;
    const int buttons = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowTitleHint;
    const SubControls all = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100};
    const int none = Qt::WindowNoState;

    // Buttons are packed from the right edge inwards: close starts at 400 - 1 - 51 = 348, maximize
    // at 297 and minimize at 246.
    QTest::addRow("close") << buttons << none << all << 0x8 << QRect(width - m - bw, m, bw, bh);
    QTest::addRow("maximize") << buttons << none << all << 0x4 << QRect(width - m - 2 * bw, m, bw, bh);
    QTest::addRow("minimize") << buttons << none << all << 0x2 << QRect(width - m - 3 * bw, m, bw, bh);
    QTest::addRow("restore of a normal window") << buttons << none << all << 0x10 << QRect();
    // Restore has no place of its own. It takes that of the button it replaces: maximize at x 297
    // here, and minimize at 246 for a minimized window.
    QTest::addRow("restore of a maximized window") << buttons << int(Qt::WindowMaximized) << all << 0x10
                                                   << QRect(width - m - 2 * bw, m, bw, bh);
    QTest::addRow("maximize of a maximized window") << buttons << int(Qt::WindowMaximized) << all << 0x4 << QRect();
    QTest::addRow("restore of a minimized window") << buttons << int(Qt::WindowMinimized) << all << 0x10
                                                   << QRect(width - m - 3 * bw, m, bw, bh);
    // A button needs both the window hint and its bit in subControls. The hints would allow the
    // close button here, but the option does not list it.
    QTest::addRow("close not listed") << buttons << none << SubControls{0x2, 0x4} << 0x8 << QRect();
    // The help button comes fourth from the right, at 400 - 1 - 204 = 195.
    QTest::addRow("help") << int(buttons | Qt::WindowContextHelpButtonHint) << none << all << 0x80
                          << QRect(width - m - 4 * bw, m, bw, bh);
    // There are no minimize or maximize hints, so the narrower shade button sits directly beside
    // close: x 315, 33 wide, ending where close begins at 348.
    QTest::addRow("shade") << int(Qt::WindowSystemMenuHint | Qt::WindowShadeButtonHint) << none << all << 0x20
                           << QRect(width - m - sw - bw, m, sw, bh);
    QTest::addRow("unshade of a normal window") << int(Qt::WindowSystemMenuHint | Qt::WindowShadeButtonHint) << none
                                                << all << 0x40 << QRect();
    QTest::addRow("system menu icon") << buttons << none << all << 0x1 << QRect(m, 6, 30 - 9, 30 - 9);
    // Works out to x 23, width 210 and height 29, so the label ends at x 232, short of the
    // minimize button at 246.
    QTest::addRow("label") << buttons << none << all << 0x100
                           << QRect(m + 30 - 8, m, width - bw - m - 10 - (30 - 8) - 2 * (bw + 2), 30 - m);
    QTest::addRow("label without title hint") << int(Qt::WindowSystemMenuHint) << none << all << 0x100 << QRect();
    // The common style gives this button no place; PlacingStyle shows how a derived style supplies
    // one.
    QTest::addRow("family back button") << buttons << none << all << 0x200 << QRect();
}

void tst_CommonStyleSizes::titleBarRects()
{
    QFETCH(int, flags);
    QFETCH(int, state);
    QFETCH(SubControls, listed);
    QFETCH(int, subControl);
    QFETCH(QRect, expected);

    const auto style = fusionStyle();
    // Makes every widget count as having the family's title bar, so the window needs neither a
    // real frame nor to be shown.
    CommonStylePrivate::setWindowTitleBarTest([](const QWidget *) { return true; });
    QWidget window;
    StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 400, 30);
    option.titleBarFlags = Qt::WindowFlags(flags);
    option.titleBarState = state;
    option.subControls = QStyle::SC_None;
    for (const int bit : listed)
        option.subControls |= QStyle::SubControl(bit);
    // Confirms the caption height the table was worked out from before any rectangle is compared.
    QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 31);
    QCOMPARE(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(subControl), &window), expected);

    // A Qt title-bar option is laid out the same way.
    QStyleOptionTitleBar qtOption;
    qtOption.rect = option.rect;
    qtOption.titleBarFlags = option.titleBarFlags;
    qtOption.titleBarState = option.titleBarState;
    qtOption.subControls = option.subControls;
    QCOMPARE(style->subControlRect(QStyle::CC_TitleBar, &qtOption, QStyle::SubControl(subControl), &window),
             expected);
}

void tst_CommonStyleSizes::titleBarWithoutFamilyFrame()
{
    const auto style = fusionStyle();
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 400, 30);
    option.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowTitleHint;
    option.subControls = QStyle::SC_TitleBarLabel;
    const QStyle *base = style->baseStyle();

    // Without the family's title bar, and for a widget inside a window, the base style lays out.
    QWidget window;
    // Declared after its parent, so it is destroyed first and detaches itself. In the opposite
    // order the parent would delete an object that lives on the stack.
    QWidget child(&window);
    // The hook accepts top-level widgets only, so the child is refused by the hook. Below, the
    // window itself is asked with no hook installed.
    CommonStylePrivate::setWindowTitleBarTest([](const QWidget *w) { return w->isWindow(); });
    QCOMPARE(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &child),
             base->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &child));
    CommonStylePrivate::setWindowTitleBarTest(nullptr);
    QCOMPARE(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window),
             base->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window));
}

void tst_CommonStyleSizes::hitTests()
{
    PlacingStyle style;
    const QStyle *base = style.baseStyle();
    StyleOptionWindowTitleBar titleBar;
    titleBar.rect = QRect(0, 0, 400, 30);
    // All twelve low bits are listed, which takes in the three extra buttons at 0x200, 0x400 and
    // 0x800.
    titleBar.subControls = QStyle::SubControls(0xFFF);
    // Overlapping buttons: the first asked wins.
    QCOMPARE(int(style.hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, QPoint(6, 5))), 0x200);
    QCOMPARE(int(style.hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, QPoint(12, 5))), 0x400);
    QCOMPARE(int(style.hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, QPoint(25, 5))), 0x800);
    // No extra button reaches x 200, so the question must go on to the base style instead of
    // ending as a miss.
    QCOMPARE(style.hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, QPoint(200, 5)),
             base->hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, QPoint(200, 5)));
    // Qt's own title-bar option does not carry the family's buttons.
    QStyleOptionTitleBar qtTitleBar;
    qtTitleBar.rect = titleBar.rect;
    qtTitleBar.subControls = titleBar.subControls;
    QCOMPARE(style.hitTestComplexControl(QStyle::CC_TitleBar, &qtTitleBar, QPoint(6, 5)),
             base->hitTestComplexControl(QStyle::CC_TitleBar, &qtTitleBar, QPoint(6, 5)));

    const auto diamond = QStyle::ComplexControl(CommonStyle::CC_GuideDiamond);
    DockMarkerStyleOption marker;
    marker.markerFlags = 2;
    marker.subControls = QStyle::SubControls(0x1FF);
    marker.rect = QRect(0, 0, 186, 186);
    // The centre marker covers 73 to 112 both ways and so contains (93, 93). The other two points
    // step left from there: x 10 is in the outer left marker, x 50 in the inner one.
    QCOMPARE(int(style.hitTestComplexControl(diamond, &marker, QPoint(93, 93))), 0x100);
    QCOMPARE(int(style.hitTestComplexControl(diamond, &marker, QPoint(10, 90))), 0x1);
    QCOMPARE(int(style.hitTestComplexControl(diamond, &marker, QPoint(50, 90))), 0x10);
    // Outside every marker nothing is hit, and a base style that knows no guide is not asked.
    QCOMPARE(int(style.hitTestComplexControl(diamond, &marker, QPoint(5, 5))), int(QStyle::SC_None));
    // In the compact guide the outer marker is found before the inner one on it.
    marker.markerFlags = 1;
    QCOMPARE(int(style.hitTestComplexControl(diamond, &marker, QPoint(10, 50))), 0x1);
}

void tst_CommonStyleSizes::subElements()
{
    const auto style = fusionStyle();
    const QStyle *base = style->baseStyle();
    QStyleOption option;
    option.rect = QRect(0, 0, 300, 200);
    const int h = option.fontMetrics.boundingRect(QStringLiteral("XXX")).height();
    const auto caption = QStyle::SubElement(CommonStyle::SE_RibbonPopupListCaption);
    // The strip is one pixel narrower than the rectangle, 299 of 300, and as high as a line of
    // text plus 6.
    QCOMPARE(style->subElementRect(caption, &option), QRect(0, 0, 299, h + 6));
    // Away from the origin the strip keeps its size.
    option.rect = QRect(10, 20, 300, 200);
    QCOMPARE(style->subElementRect(caption, &option), QRect(10, 20, 299, h + 6));

    const auto hitArea = QStyle::SubElement(CommonStyle::SE_ToggleSwitchHitArea);
    QCOMPARE(style->subElementRect(hitArea, &option), option.rect);
    GridBase grid;
    QCOMPARE(style->subElementRect(QStyle::SE_ToolBoxTabContents, &option, &grid), option.rect);
    QWidget plain;
    QCOMPARE(style->subElementRect(QStyle::SE_ToolBoxTabContents, &option, &plain),
             base->subElementRect(QStyle::SE_ToolBoxTabContents, &option, &plain));

    // The search field leaves a square for its button.
    RibbonSearchBar search;
    QStyleOptionFrame frame;
    frame.initFrom(&search);
    frame.rect = QRect(0, 0, 200, 24);
    frame.lineWidth = 1;
    // The button's square is cut from the base style's field and not from the whole frame, so the
    // field is fetched first.
    const QRect field = base->subElementRect(QStyle::SE_LineEditContents, &frame, &search);
    // The square is as wide as the field is high and comes off the right end: a field 196 by 20
    // would leave 176 by 20.
    QCOMPARE(style->subElementRect(QStyle::SE_LineEditContents, &frame, &search),
             QRect(field.topLeft(), QSize(field.width() - field.height(), field.height())));
}

void tst_CommonStyleSizes::navigationTabBar_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("element");
    QTest::addColumn<QRect>("expected");

    // A 300 by 30 bar and a 100 by 30 tab with 16 by 16 buttons; margin 24 / 3.
    const int w = 16;
    QTest::addRow("scroll left") << Qt::LeftToRight << int(QStyle::SE_TabBarScrollLeftButton) << QRect(0, 0, w, 30);
    QTest::addRow("scroll right") << Qt::LeftToRight << int(QStyle::SE_TabBarScrollRightButton)
                                  << QRect(300 - w, 0, w, 30);
    QTest::addRow("scroll left, right to left") << Qt::RightToLeft << int(QStyle::SE_TabBarScrollLeftButton)
                                                << QRect(300 - w, 0, w, 30);
    QTest::addRow("scroll right, right to left") << Qt::RightToLeft << int(QStyle::SE_TabBarScrollRightButton)
                                                 << QRect(0, 0, w, 30);
    // The button stands 8 in from the edge and is centred vertically: (30 - 16) / 2 = 7.
    QTest::addRow("tab left button") << Qt::LeftToRight << int(QStyle::SE_TabBarTabLeftButton) << QRect(8, 7, 16, 16);
    // Measured from the last pixel, 99, this gives x 75. The mirrored left button in the next row
    // is measured from the width, 100, and gives 76, so the two cannot share one expected value.
    QTest::addRow("tab right button") << Qt::LeftToRight << int(QStyle::SE_TabBarTabRightButton)
                                      << QRect(99 - 16 - 8, 7, 16, 16);
    QTest::addRow("tab left button, right to left") << Qt::RightToLeft << int(QStyle::SE_TabBarTabLeftButton)
                                                    << QRect(100 - 8 - 16, 7, 16, 16);
}

void tst_CommonStyleSizes::navigationTabBar()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, element);
    QFETCH(QRect, expected);

    const auto style = fusionStyle();
    // The scroll button rows are built on this width, so it is checked before any rectangle.
    QCOMPARE(style->pixelMetric(QStyle::PM_TabBarScrollButtonWidth), 16);
    NavigationTabBar bar;
    bar.setLayoutDirection(direction);
    const auto se = QStyle::SubElement(element);
    // Scroll buttons are laid out for the whole bar from a plain option, while the tab's side
    // buttons need a tab option with their sizes. Hence the two paths.
    if (se == QStyle::SE_TabBarScrollLeftButton || se == QStyle::SE_TabBarScrollRightButton) {
        QStyleOption option;
        option.rect = QRect(0, 0, 300, 30);
        QCOMPARE(style->subElementRect(se, &option, &bar), expected);
        return;
    }
    StyleOptionTab tab;
    tab.rect = QRect(0, 0, 100, 30);
    tab.direction = direction;
    tab.shape = QTabBar::RoundedNorth;
    tab.leftButtonSize = QSize(16, 16);
    tab.rightButtonSize = QSize(16, 16);
    QCOMPARE(style->subElementRect(se, &tab, &bar), expected);
    // Selecting a tab must not move its buttons, so the same rectangle is expected again.
    tab.state |= QStyle::State_Selected;
    QCOMPARE(style->subElementRect(se, &tab, &bar), expected);

    // Other shapes and Qt's own tab option are the base style's.
    tab.shape = QTabBar::RoundedWest;
    // The direction and selected state set above stay in the option. That does no harm, as both
    // sides of the comparison are given the same one.
    QCOMPARE(style->subElementRect(se, &tab, &bar), style->baseStyle()->subElementRect(se, &tab, &bar));
    QStyleOptionTab qtTab;
    qtTab.rect = tab.rect;
    qtTab.shape = QTabBar::RoundedNorth;
    qtTab.leftButtonSize = tab.leftButtonSize;
    QCOMPARE(style->subElementRect(se, &qtTab, &bar), style->baseStyle()->subElementRect(se, &qtTab, &bar));
}

// Creates the QApplication that the widgets and fonts above need before any test runs. The moc
// output is included below it because the Q_OBJECT classes are declared in this source file and
// not in a header.
QTEST_MAIN(tst_CommonStyleSizes)
#include "tst_commonstylesizes.moc"
