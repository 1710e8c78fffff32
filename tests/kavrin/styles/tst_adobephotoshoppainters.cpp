#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRubberBand>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOption>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <utility>

#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/base/FluentIcons.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/AdobePhotoshopStyle_p.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"
#include "common/StatesApart.h"

using Kavrin::AdobePhotoshopStyle;

// Stand-in carrying the class name the dock title painter looks for.
namespace Kavrin {
class DockTitleBar : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

const QColor Ground(255, 0, 255);

QImage canvas(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Ground);
    return image;
}

QColor pixel(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// Colours compare by value: lighter() and darker() hand back HSV colours.
QColor rgb(const QColor &color)
{
    return QColor::fromRgba(color.rgba());
}

// The theme's standard palette as the style hands it to the application.
QPalette themePalette(AdobePhotoshopStyle &style)
{
    QPalette palette;
    style.polish(palette);
    return palette;
}

QColor mix(const QColor &a, const QColor &b, int p)
{
    return QColor(a.red() * p / 100 + b.red() * (100 - p) / 100, a.green() * p / 100 + b.green() * (100 - p) / 100,
                  a.blue() * p / 100 + b.blue() * (100 - p) / 100);
}

void addThemeColumn()
{
    QTest::addColumn<int>("theme");
}

const char *const ThemeNames[] = { "LightGray", "Gray", "DarkGray", "Black" };

// One row per theme, named after it.
void addThemeRows()
{
    addThemeColumn();
    for (int theme = 0; theme < 4; ++theme)
        QTest::addRow("%s", ThemeNames[theme]) << theme;
}

// The palette a widget of the class gets in the theme: the class's entries over the theme's.
QPalette classPalette(AdobePhotoshopStyle &style, const char *className)
{
    return style.kvr_d()->getPaletteList().value(QLatin1String(className)).resolve(themePalette(style));
}

// The strongest contrast of a pixel in the rectangle against the ground.
double strongestContrast(const QImage &image, const QRect &rect, const QColor &ground)
{
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = qMax(best, Kavrin::StyleHelper::contrastRatio(pixel(image, x, y), ground));
    return best;
}

// The strongest contrast between the same pixel of two pictures.
double strongestChange(const QImage &a, const QImage &b)
{
    double best = 1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            best = qMax(best, Kavrin::StyleHelper::contrastRatio(pixel(a, x, y), pixel(b, x, y)));
    return best;
}

// The bounding box of the pixels in the rectangle that stand out from the
// ground by at least the contrast.
QRect markBounds(const QImage &image, const QRect &rect, const QColor &ground, double contrast)
{
    QRect bounds;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (Kavrin::StyleHelper::contrastRatio(pixel(image, x, y), ground) >= contrast)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A tool bar's button: the bar makes its buttons auto-raise, and the button
// describes itself as Qt does for one in the state (raised unless held or
// checked); the pointer over it adds the hover.
class ToolBarButton : public QToolButton
{
public:
    ToolBarButton(AdobePhotoshopStyle &style, const QPalette &palette, QToolBar *bar)
        : QToolButton(bar)
        , classPalette(palette)
    {
        setStyle(&style);
        setAutoRaise(true);
        setCheckable(true);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setText(QStringLiteral("Apply"));
    }

    QStyleOptionToolButton option(QStyle::State state, const QRect &rect)
    {
        setEnabled(state & QStyle::State_Enabled);
        setChecked(state & QStyle::State_On);
        setDown(state & QStyle::State_Sunken);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.rect = rect;
        // The class's palette whole: set on the widget, the roles it does not
        // name would come from the application's.
        option.palette = classPalette;
        option.palette.setCurrentColorGroup(isEnabled() ? QPalette::Active : QPalette::Disabled);
        if (state & QStyle::State_MouseOver)
            option.state |= QStyle::State_MouseOver;
        return option;
    }

private:
    QPalette classPalette;
};

// A bar in the style's theme at the value, and its groove as the style places it.
QRect themeBar(QProgressBar &bar, AdobePhotoshopStyle &style, int value)
{
    bar.setStyle(&style);
    bar.setPalette(themePalette(style));
    bar.resize(240, 24);
    bar.setValue(value);
    QStyleOptionProgressBar option;
    option.initFrom(&bar);
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.progress = value;
    option.text = bar.text();
    option.textVisible = true;
    option.state |= QStyle::State_Horizontal;
    return style.subElementRect(QStyle::SE_ProgressBarGroove, &option, &bar);
}

QImage paintPrimitive(AdobePhotoshopStyle &style, QStyle::PrimitiveElement element, const QStyleOption &option)
{
    QImage image = canvas(option.rect.size());
    QPainter painter(&image);
    style.drawPrimitive(element, &option, &painter, nullptr);
    return image;
}

} // namespace

class tst_AdobePhotoshopPainters : public QObject
{
    Q_OBJECT

private slots:
    void pushButton_data();
    void pushButton();
    void flatPushButton();
    void dockTitleButtonHover_data();
    void dockTitleButtonHover();
    void checkBox_data();
    void checkBox();
    void lineEditInCombo();
    void menuSeparator_data();
    void menuSeparator();
    void menuEdge_data();
    void menuEdge();
    void groupBoxFrame_data();
    void groupBoxFrame();
    void headerSection_data();
    void headerSection();
    void itemViewSelection_data();
    void itemViewSelection();
    void scrollBarAndTabs_data();
    void scrollBarAndTabs();
    void disabledTabNotCurrent_data();
    void disabledTabNotCurrent();
    void toolTipEdge_data();
    void toolTipEdge();
    void frameWindow_data();
    void frameWindow();
    void titleBarWithoutCloseHint_data();
    void titleBarWithoutCloseHint();
    void dockTitleBarGrip_data();
    void dockTitleBarGrip();
    void ribbonFrames_data();
    void ribbonFrames();
    void galleryGroundSitsWithTheme_data();
    void galleryGroundSitsWithTheme();
    void progressBarLabel_data();
    void progressBarLabel();
    void checkedIndicators_data();
    void checkedIndicators();
    void hoveredIndicators_data();
    void hoveredIndicators();
    void menuIconOnHighlight_data();
    void menuIconOnHighlight();
    void menuCheckMark_data();
    void menuCheckMark();
    void menuUncheckedBox_data();
    void menuUncheckedBox();
    void selectedMenuItemText_data();
    void selectedMenuItemText();
    void thumbsStandOut_data();
    void thumbsStandOut();
    void statesDiffer_data();
    void statesDiffer();
    void toggleSwitchSteady_data();
    void toggleSwitchSteady();
    void toggleSwitchDisabledLabel_data();
    void toggleSwitchDisabledLabel();
    void toggleSwitchOnLabel_data();
    void sliderGrooveStandsOut_data();
    void sliderGrooveStandsOut();
    void toggleSwitchOnLabel();
    void spinBoxSteps_data();
    void spinBoxSteps();
    void smallArrow_data();
    void smallArrow();
    void arrowsCrisp_data();
    void arrowsCrisp();
    void flatPushButtonHover_data();
    void flatPushButtonHover();
    void disabledIndicatorsShow_data();
    void disabledIndicatorsShow();
    void indicatorsOnCells_data();
    void indicatorsOnCells();
    void dialStandsOut_data();
    void dialStandsOut();
    void buttonCaption_data();
    void buttonCaption();
    void toolButtonIcon_data();
    void toolButtonIcon();
    void recentDocumentsRead_data();
    void recentDocumentsRead();
    void itemCheckIsTheBox_data();
    void itemCheckIsTheBox();
    void controlsStandOut_data();
    void controlsStandOut();
    void focusShows_data();
    void focusShows();
    void hoveredRadioShows_data();
    void hoveredRadioShows();
    void toggleSwitchOff_data();
    void toggleSwitchOff();
    void themeBoxes_data();
    void themeBoxes();
    void disabledGround_data();
    void disabledGround();
    void currentTabOpensIntoPane_data();
    void currentTabOpensIntoPane();
    void tabStates_data();
    void tabStates();
    void disabledMenuItemSingle_data();
    void disabledMenuItemSingle();
    void disabledSubMenuArrowShows_data();
    void disabledSubMenuArrowShows();
    void captionButtonsSit_data();
    void captionButtonsSit();
    void tabCloseReadsOnOtherTabs_data();
    void tabCloseReadsOnOtherTabs();
    void captionButtonHoverShows_data();
    void captionButtonHoverShows();
    void windowCaptionMarksActive_data();
    void windowCaptionMarksActive();
    void windowCaptionButtonsEqual_data();
    void windowCaptionButtonsEqual();
    void windowCaptionButtonStates_data();
    void windowCaptionButtonStates();
    void subWindowEdge_data();
    void subWindowEdge();
    void checkedPushButton_data();
    void checkedPushButton();
    void heldAndCheckedApart_data();
    void heldAndCheckedApart();
    void progressLabelKeepsOff_data();
    void progressLabelKeepsOff();
    void progressShowsAndFades_data();
    void progressShowsAndFades();
    void rubberBandTints_data();
    void rubberBandTints();
};

void tst_AdobePhotoshopPainters::pushButton_data()
{
    addThemeColumn();
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("isDefault");
    const char *const themes[] = { "LightGray", "Gray", "DarkGray", "Black" };
    for (int theme = 0; theme < 4; ++theme) {
        const QByteArray name(themes[theme]);
        QTest::newRow(name + " normal") << theme << int(QStyle::State_Enabled) << false;
        QTest::newRow(name + " hover") << theme << int(QStyle::State_Enabled | QStyle::State_MouseOver) << false;
        QTest::newRow(name + " pressed") << theme << int(QStyle::State_Enabled | QStyle::State_Sunken) << false;
        QTest::newRow(name + " disabled") << theme << int(QStyle::State_None) << false;
        QTest::newRow(name + " default") << theme << int(QStyle::State_Enabled) << true;
    }
}

// Fill and outline of a push button by state: a pill of the palette's Button
// colour with a Mid outline, Highlight for the default button.
void tst_AdobePhotoshopPainters::pushButton()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    QFETCH(bool, isDefault);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);
    QPushButton button;

    QStyleOptionButton option;
    option.rect = QRect(0, 0, 80, 24);
    option.palette = palette;
    option.state = QStyle::State(state);
    if (isDefault)
        option.features = QStyleOptionButton::DefaultButton;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &button);
    }
    const bool enabled = state & QStyle::State_Enabled;
    QColor fill = palette.color(QPalette::Button);
    if (isDefault)
        fill = mix(fill, palette.color(QPalette::Highlight).lighter(130), 90);
    if (state & QStyle::State_Sunken) {
        // A held face shows the press plainly: darker where that stands out
        // from the resting face, else (Black's near-black face) lighter.
        const QColor rest = fill;
        fill = fill.darker(150);
        if (Kavrin::StyleHelper::contrastRatio(fill, rest) < 1.5) {
            const QColor held = pixel(image, 40, 12);
            QVERIFY(held.lightness() > rest.lightness());
            QVERIFY2(Kavrin::StyleHelper::contrastRatio(held, rest) >= 1.5, qPrintable(held.name()));
            fill = held;
        }
    } else if (state & QStyle::State_MouseOver) {
        fill = fill.darker(120);
    }
    QCOMPARE(pixel(image, 40, 12), rgb(fill));
    // The rim draws the box: 3:1 from the window, fainter when disabled.
    const double rim = Kavrin::StyleHelper::contrastRatio(pixel(image, 40, 0), palette.color(QPalette::Window));
    if (enabled)
        QVERIFY2(rim >= 3.0, QByteArray::number(rim));
    else
        QVERIFY2(rim > 1.3 && rim < 3.0, QByteArray::number(rim));
    // A pill: the corner stays free.
    QCOMPARE(pixel(image, 0, 0), Ground);
    QVERIFY(pixel(image, 3, 2) != rgb(fill));
}

// A flat button paints nothing unless it is the default one, which gets a
// black outline with cut corners.
void tst_AdobePhotoshopPainters::flatPushButton()
{
    AdobePhotoshopStyle style;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 40, 20);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    option.features = QStyleOptionButton::Flat;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, nullptr);
    }
    QImage empty = canvas(option.rect.size());
    QCOMPARE(image, empty);

    option.features |= QStyleOptionButton::DefaultButton;
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, nullptr);
    }
    QCOMPARE(pixel(image, 2, 1), rgb(QColor(Qt::black)));     // top line from left + 2
    QCOMPARE(pixel(image, 1, 1), Ground);                 // the corner is cut
    QCOMPARE(pixel(image, 1, 2), rgb(QColor(Qt::black)));      // inner corner point
    QCOMPARE(pixel(image, 0, 3), rgb(QColor(Qt::black)));      // left side
    QCOMPARE(pixel(image, 20, 18), rgb(QColor(Qt::black)));    // bottom line
    QCOMPARE(pixel(image, 20, 10), Ground);               // no fill
}

void tst_AdobePhotoshopPainters::dockTitleButtonHover_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("highlight");
    QTest::newRow("LightGray") << 0 << false;
    QTest::newRow("Gray") << 1 << false;
    QTest::newRow("DarkGray") << 2 << true;
    QTest::newRow("Black") << 3 << true;
}

// On the dark themes a hovered dock title button takes the Highlight colour.
void tst_AdobePhotoshopPainters::dockTitleButtonHover()
{
    QFETCH(int, theme);
    QFETCH(bool, highlight);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QDockWidget dock;
    dock.setFeatures(QDockWidget::DockWidgetClosable);
    QAbstractButton *titleButton = nullptr;
    for (QAbstractButton *button : dock.findChildren<QAbstractButton *>()) {
        if (button->inherits("QDockWidgetTitleButton"))
            titleButton = button;
    }
    QVERIFY(titleButton);

    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = themePalette(style);
    option.palette.setColor(QPalette::Highlight, QColor(0x6B6B6B));
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_AutoRaise;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, titleButton);
    }
    const QColor expected = highlight ? QColor(0x6B6B6B) : option.palette.color(QPalette::Button).darker(120);
    QCOMPARE(pixel(image, 8, 8), rgb(expected));

    // Not hovered, an auto-raised title button shows nothing.
    option.state &= ~QStyle::State_MouseOver;
    QImage plain = canvas(option.rect.size());
    {
        QPainter painter(&plain);
        style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, titleButton);
    }
    QCOMPARE(pixel(plain, 8, 8), Ground);
}

void tst_AdobePhotoshopPainters::checkBox_data()
{
    addThemeColumn();
    QTest::addColumn<int>("state");
    for (int theme = 0; theme < 4; ++theme) {
        const QByteArray name = QByteArray::number(theme);
        QTest::newRow("theme " + name + " off") << theme << int(QStyle::State_Enabled | QStyle::State_Off);
        QTest::newRow("theme " + name + " on") << theme << int(QStyle::State_Enabled | QStyle::State_On);
        QTest::newRow("theme " + name + " disabled") << theme << int(QStyle::State_On);
    }
}

void tst_AdobePhotoshopPainters::checkBox()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = themePalette(style);
    option.state = QStyle::State(state);
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
    }
    const QPalette &p = option.palette;
    QColor fill = p.color(QPalette::Light).lighter(126);
    // On a light box the tick alone carries the state.
    const bool markOnBox = Kavrin::kvr_isColorLight(fill);
    const bool lightWindow = Kavrin::kvr_isColorLight(p.color(QPalette::Window));
    // Disabled, the light themes' box keeps the ground it sits on.
    if (!(state & QStyle::State_Enabled) && lightWindow)
        fill = Ground;
    else if ((state & QStyle::State_On) && !markOnBox)
        fill = p.color(QPalette::ButtonText);
    // Disabled, the dark themes' box is the enabled one faded into the ground.
    if (!(state & QStyle::State_Enabled) && !lightWindow) {
        QImage faded = canvas(QSize(1, 1));
        QPainter painter(&faded);
        painter.setOpacity(0.4);
        painter.fillRect(faded.rect(), fill);
        painter.end();
        fill = pixel(faded, 0, 0);
    }
    // Clear of the check mark, inside the box.
    QCOMPARE(pixel(image, 12, 12), rgb(fill));
    QCOMPARE(pixel(image, 0, 8), Ground);
    // The mark crosses the box's middle column low down.
    const bool marked = pixel(image, 8, 11) != rgb(fill);
    QCOMPARE(marked, bool(state & QStyle::State_On));
}

// Inside a combo box the line edit's panel is left to the box.
void tst_AdobePhotoshopPainters::lineEditInCombo()
{
    AdobePhotoshopStyle style;
    QWidget combo;
    Q_UNUSED(combo);
    QComboBox box;
    box.setEditable(true);
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 40, 20);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    option.lineWidth = 1;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, box.lineEdit());
    }
    QCOMPARE(image, canvas(option.rect.size()));

    // A free line edit is filled with Base, its rim 3:1 from the window.
    QWidget plain;
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, &plain);
    }
    QCOMPARE(pixel(image, 20, 10), rgb(option.palette.color(QPalette::Base)));
    QVERIFY(Kavrin::StyleHelper::contrastRatio(pixel(image, 20, 0), option.palette.color(QPalette::Window)) >= 3.0);
}

void tst_AdobePhotoshopPainters::menuSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<int>("theme");
    QTest::newRow("no text") << QString() << false << 0;
    QTest::newRow("text") << QStringLiteral("Section") << false << 0;
    QTest::newRow("text, right to left") << QStringLiteral("Section") << true << 0;
    for (int theme = 1; theme < 4; ++theme)
        QTest::newRow(ThemeNames[theme]) << QString() << false << theme;
}

// The separator's line starts 5 pixels in, or 10 past the text's advance.
void tst_AdobePhotoshopPainters::menuSeparator()
{
    QFETCH(QString, text);
    QFETCH(bool, rtl);
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QMenu menu;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 22);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    option.menuItemType = QStyleOptionMenuItem::Separator;
    option.text = text;
    option.font = menu.font();
    option.direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    }
    const int y = option.rect.center().y();
    const int b = text.isEmpty() ? 0 : QFontMetrics(menu.font()).horizontalAdvance(text) + 5;
    // The line as it lands on the menu's ground parts it.
    const QColor base = option.palette.color(QPalette::Base);
    QImage panel = canvas(option.rect.size());
    panel.fill(base);
    {
        QPainter painter(&panel);
        style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    }
    const QColor drawn = pixel(panel, rtl ? 5 : 194, y);
    QVERIFY2(Kavrin::StyleHelper::contrastRatio(drawn, base) >= 3.0,
             qPrintable(QStringLiteral("line %1 on %2").arg(drawn.name(), base.name())));
    const QColor line = pixel(image, rtl ? 5 : 194, y);
    if (!rtl) {
        QCOMPARE(pixel(image, b + 5, y), rgb(line));
        QCOMPARE(pixel(image, b + 4, y) == rgb(line), false);
        QCOMPARE(pixel(image, 194, y), rgb(line));
        QCOMPARE(pixel(image, 196, y), Ground);
    } else {
        QCOMPARE(pixel(image, 5, y), rgb(line));
        QCOMPARE(pixel(image, 199 - b - 5, y), rgb(line));
        QCOMPARE(pixel(image, 199 - b - 4, y) == rgb(line), false);
    }
}

void tst_AdobePhotoshopPainters::menuEdge_data()
{
    addThemeRows();
}

// A popup menu's edge parts it from the window it lies over and from its own ground.
void tst_AdobePhotoshopPainters::menuEdge()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QMenu menu;
    QStyleOption option;
    option.rect = QRect(0, 0, 60, 40);
    option.palette = classPalette(style, "QMenu");
    option.state = QStyle::State_Enabled;
    QImage painted = canvas(option.rect.size());
    {
        QPainter painter(&painted);
        style.drawPrimitive(QStyle::PE_PanelMenu, &option, &painter, &menu);
    }
    const QColor around = themePalette(style).color(QPalette::Window);
    const QColor ground = pixel(painted, 30, 20);
    QCOMPARE(ground, rgb(option.palette.color(QPalette::Base)));
    for (const QPoint &point : { QPoint(0, 20), QPoint(59, 20), QPoint(30, 0), QPoint(30, 39) }) {
        const QColor edge = pixel(painted, point.x(), point.y());
        QVERIFY2(Kavrin::StyleHelper::contrastRatio(edge, around) >= 3.0,
                 qPrintable(QStringLiteral("edge %1 over window %2").arg(edge.name(), around.name())));
        QVERIFY2(Kavrin::StyleHelper::contrastRatio(edge, ground) >= 3.0,
                 qPrintable(QStringLiteral("edge %1 on ground %2").arg(edge.name(), ground.name())));
    }
}

void tst_AdobePhotoshopPainters::groupBoxFrame_data()
{
    addThemeRows();
}

// A group box's frame stands out from the window it is drawn on, all four sides.
void tst_AdobePhotoshopPainters::groupBoxFrame()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 60, 40);
    option.palette = classPalette(style, "QGroupBox");
    option.state = QStyle::State_Enabled;
    option.lineWidth = 1;
    const QColor ground = rgb(option.palette.color(QPalette::Window));
    QImage painted(option.rect.size(), QImage::Format_ARGB32);
    painted.fill(ground);
    {
        QPainter painter(&painted);
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
    }
    QCOMPARE(pixel(painted, 30, 20), ground);
    for (const QPoint &point : { QPoint(0, 20), QPoint(58, 20), QPoint(30, 0), QPoint(30, 38) }) {
        const QColor edge = pixel(painted, point.x(), point.y());
        QVERIFY2(Kavrin::StyleHelper::contrastRatio(edge, ground) >= 3.0,
                 qPrintable(QStringLiteral("frame %1 on ground %2").arg(edge.name(), ground.name())));
    }
}

void tst_AdobePhotoshopPainters::headerSection_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("edge");
    QTest::newRow("middle") << int(QStyleOptionHeader::Middle) << true;
    QTest::newRow("beginning") << int(QStyleOptionHeader::Beginning) << true;
    QTest::newRow("last") << int(QStyleOptionHeader::End) << false;
    QTest::newRow("only one") << int(QStyleOptionHeader::OnlyOneSection) << false;
}

void tst_AdobePhotoshopPainters::headerSection()
{
    QFETCH(int, position);
    QFETCH(bool, edge);
    AdobePhotoshopStyle style;
    QStyleOptionHeader option;
    option.rect = QRect(0, 0, 60, 20);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::SectionPosition(position);
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_HeaderSection, &option, &painter, nullptr);
    }
    const QColor line = option.palette.color(QPalette::Window).darker(138);
    QCOMPARE(pixel(image, 30, 19), rgb(line));
    QCOMPARE(pixel(image, 59, 10) == rgb(line.lighter(130)), edge);
    QCOMPARE(pixel(image, 58, 10) == rgb(line), edge);
    // The edge keeps off the top and bottom 15 %.
    QCOMPARE(pixel(image, 59, 1), Ground);
}

void tst_AdobePhotoshopPainters::itemViewSelection_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("selected");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::newRow(QByteArray("theme ") + QByteArray::number(theme) + " hover") << theme << false;
        QTest::newRow(QByteArray("theme ") + QByteArray::number(theme) + " selected") << theme << true;
    }
}

// A hovered item gets a tint standing apart from the view's ground and from
// the selection, a selected one the plain Highlight; the item's text reads
// on either at 4.5:1.
void tst_AdobePhotoshopPainters::itemViewSelection()
{
    QFETCH(int, theme);
    QFETCH(bool, selected);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 20);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled | QStyle::State_Active
                   | (selected ? QStyle::State_Selected : QStyle::State_MouseOver);
    option.showDecorationSelected = true;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, nullptr);
    }
    const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
    const QColor base = option.palette.color(QPalette::Active, QPalette::Base);
    const QColor shown = pixel(image, 50, 10);
    if (selected) {
        QCOMPARE(shown, rgb(highlight));
    } else {
        // Told from a row at rest and from a selected row as a fill is.
        QVERIFY2(Kavrin::StyleHelper::contrastRatio(shown, base) >= Kavrin::StyleHelper::StateFillApart,
                 qPrintable(QStringLiteral("%1 on %2").arg(shown.name(), base.name())));
        QVERIFY2(Kavrin::StyleHelper::contrastRatio(shown, highlight) >= Kavrin::StyleHelper::StateFillApart,
                 qPrintable(QStringLiteral("%1 against %2 (ground %3)").arg(shown.name(), highlight.name(), base.name())));
    }
    const QColor text = option.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    QVERIFY2(Kavrin::StyleHelper::contrastRatio(text, pixel(image, 50, 10)) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2").arg(text.name(), pixel(image, 50, 10).name())));
    QVERIFY(pixel(image, 50, 10) != base);
}

void tst_AdobePhotoshopPainters::scrollBarAndTabs_data()
{
    addThemeColumn();
    QTest::newRow("LightGray") << 0;
    QTest::newRow("Gray") << 1;
    QTest::newRow("DarkGray") << 2;
    QTest::newRow("Black") << 3;
}

void tst_AdobePhotoshopPainters::scrollBarAndTabs()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);

    QStyleOptionSlider bar;
    bar.rect = QRect(0, 0, 40, 14);
    bar.palette = palette;
    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    QImage image = canvas(bar.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ScrollBarAddPage, &bar, &painter, nullptr);
    }
    QCOMPARE(pixel(image, 20, 7), rgb(palette.color(QPalette::Light).lighter(132)));
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ScrollBarSlider, &bar, &painter, nullptr);
    }
    const QColor groove = rgb(palette.color(QPalette::Light).lighter(132));
    QVERIFY(Kavrin::StyleHelper::contrastRatio(pixel(image, 20, 7), groove) >= 3.0);
    QCOMPARE(pixel(image, 0, 7), groove);

    // Tabs: the others a shade darker than the base, the selected one a
    // fill change apart from them; the bottom edge never outlined.
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 60, 24);
    tab.palette = palette;
    tab.shape = QTabBar::RoundedNorth;
    tab.position = QStyleOptionTab::OnlyOneTab;
    QColor others;
    for (bool selected : { false, true }) {
        tab.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        QImage tabImage = canvas(tab.rect.size());
        {
            QPainter painter(&tabImage);
            style.drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, nullptr);
        }
        const QColor base = palette.color(QPalette::Window);
        if (selected) {
            const double apart = Kavrin::StyleHelper::contrastRatio(pixel(tabImage, 30, 12), others);
            QVERIFY2(apart >= Kavrin::StyleHelper::StateFillApart || pixel(tabImage, 30, 12) == QColor(Qt::white),
                     QByteArray::number(apart));
        } else {
            others = pixel(tabImage, 30, 12);
            QCOMPARE(others, rgb(base.darker(110)));
        }
        QCOMPARE(pixel(tabImage, 30, 23), Ground);
        // The current tab's top edge is its highlight bar.
        if (!selected)
            QCOMPARE(pixel(tabImage, 30, 0), rgb(palette.color(QPalette::Light).lighter(110)));
    }
}

void tst_AdobePhotoshopPainters::disabledTabNotCurrent_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("framed");
    for (int theme = 0; theme < 4; ++theme)
        for (bool framed : { false, true })
            QTest::addRow("%s%s", ThemeNames[theme], framed ? " framed" : "") << theme << framed;
}

// A disabled tab looks like the other tabs, not like the current one: in the
// Gray theme the disabled window is the lightest colour, and a disabled tab
// drawn in it looked current.
void tst_AdobePhotoshopPainters::disabledTabNotCurrent()
{
    QFETCH(int, theme);
    QFETCH(bool, framed);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const auto fill = [&](QStyle::State state) {
        QStyleOptionTab tab;
        tab.rect = QRect(0, 0, 60, 24);
        tab.palette = themePalette(style);
        if (!(state & QStyle::State_Enabled))
            tab.palette.setCurrentColorGroup(QPalette::Disabled);
        tab.shape = QTabBar::RoundedNorth;
        tab.position = QStyleOptionTab::Middle;
        tab.features = framed ? QStyleOptionTab::HasFrame : QStyleOptionTab::None;
        tab.state = state;
        QImage image = canvas(tab.rect.size());
        QPainter painter(&image);
        style.drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, nullptr);
        return pixel(image, 30, 12);
    };
    const QColor current = fill(QStyle::State_Enabled | QStyle::State_Selected);
    const QColor other = fill(QStyle::State_Enabled);
    const QColor disabled = fill(QStyle::State_None);
    const double fromCurrent = Kavrin::StyleHelper::contrastRatio(disabled, current);
    const double fromOther = Kavrin::StyleHelper::contrastRatio(disabled, other);
    QVERIFY2(fromOther < fromCurrent,
             qPrintable(QStringLiteral("%1 from the others, %2 from the current").arg(fromOther).arg(fromCurrent)));
}

void tst_AdobePhotoshopPainters::currentTabOpensIntoPane_data()
{
    disabledTabNotCurrent_data();
}

// The current tab of a framed tab widget has the page's colour down to its
// bottom row, over the pane's edge, between its own sides; a tab bar of its
// own, or a tab that is not current, leaves the rows the pane's edge takes.
void tst_AdobePhotoshopPainters::currentTabOpensIntoPane()
{
    QFETCH(int, theme);
    QFETCH(bool, framed);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 60, 24);
    tab.palette = themePalette(style);
    tab.shape = QTabBar::RoundedNorth;
    tab.position = QStyleOptionTab::Middle;
    tab.features = framed ? QStyleOptionTab::HasFrame : QStyleOptionTab::None;
    const QColor page = rgb(tab.palette.color(QPalette::Window));
    for (bool selected : { true, false }) {
        tab.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        QImage image = canvas(tab.rect.size());
        {
            QPainter painter(&image);
            style.drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, nullptr);
        }
        if (selected && framed) {
            for (int y : { 12, 22, 23 })
                QCOMPARE(pixel(image, 30, y), page);
            // Its sides run down to the pane's edge.
            QVERIFY(pixel(image, 0, 23) != Ground && pixel(image, 0, 23) != page);
        } else {
            QCOMPARE(pixel(image, 30, 22), Ground);
            QCOMPARE(pixel(image, 30, 23), Ground);
        }
    }
}

void tst_AdobePhotoshopPainters::toolTipEdge_data()
{
    scrollBarAndTabs_data();
}

// A tooltip's edge stands out 3:1 from its fill: in the dark themes it took
// the window's own colour (1.3:1) and the tooltip had no edge at all.
void tst_AdobePhotoshopPainters::toolTipEdge()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 60, 24);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    const QImage image = paintPrimitive(style, QStyle::PE_PanelTipLabel, option);
    const QColor fill = pixel(image, 30, 12);
    QCOMPARE(fill, rgb(option.palette.color(QPalette::ToolTipBase)));
    for (const QPoint &edge : { QPoint(0, 12), QPoint(59, 12), QPoint(30, 0), QPoint(30, 23) }) {
        const double contrast = Kavrin::StyleHelper::contrastRatio(pixel(image, edge.x(), edge.y()), fill);
        QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
    }
}

void tst_AdobePhotoshopPainters::frameWindow_data()
{
    scrollBarAndTabs_data();
}

// Three outlines from the outside in: Light 1, Midlight 3, Light 1.
void tst_AdobePhotoshopPainters::frameWindow()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 40, 40);
    option.palette = themePalette(style);
    option.palette.setColor(QPalette::Light, QColor(10, 20, 30));
    option.palette.setColor(QPalette::Midlight, QColor(200, 100, 50));
    option.state = QStyle::State_Enabled;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameWindow, &option, &painter, nullptr);
    }
    const QColor light(10, 20, 30);
    const QColor midlight(200, 100, 50);
    const QColor expected[] = { light, midlight, midlight, midlight, light };
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(pixel(image, i, 20), rgb(expected[i]));
        QCOMPARE(pixel(image, 39 - i, 20), rgb(expected[i]));
        QCOMPARE(pixel(image, 20, 39 - i), rgb(expected[i]));
    }
    QCOMPARE(pixel(image, 5, 20), Ground);
}

void tst_AdobePhotoshopPainters::titleBarWithoutCloseHint_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("closeHint");
    const int hints = int(Qt::WindowSystemMenuHint | Qt::WindowTitleHint);
    QTest::newRow("closable") << int(hints | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) << true;
    QTest::newRow("not closable") << int(hints | Qt::CustomizeWindowHint) << false;
    // Hints not customised: Qt's defaults, a close button among them.
    QTest::newRow("default hints") << hints << true;
}

// Without the close hint the close glyph is drawn in the disabled text
// colour and the button never lights up; with it the hovered button turns
// red under a white cross.
void tst_AdobePhotoshopPainters::titleBarWithoutCloseHint()
{
    QFETCH(int, flags);
    QFETCH(bool, closeHint);
    AdobePhotoshopStyle style;
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 300, 30);
    option.palette = themePalette(style);
    option.palette.setColor(QPalette::Active, QPalette::Text, QColor(0, 0, 200));
    option.palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 200, 0));
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    // An active window: an inactive one dims its caption.
    option.titleBarState = QStyle::State_Active;
    option.titleBarFlags = Qt::WindowFlags(flags);
    option.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarLabel;
    option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    }
    const QRect button = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, nullptr);
    const int side = button.height();
    const QRect glyph = QRect(button.left() + (button.width() - side) / 2, button.top(), side, side)
                            .adjusted(5, 5, -5, -5);
    QCOMPARE(pixel(image, glyph.left() + 2, glyph.top() + 2), closeHint ? QColor(Qt::white) : QColor(0, 200, 0));
    // The hovered button lights up, plainly off the caption, only when it can close.
    const double lit = Kavrin::StyleHelper::contrastRatio(pixel(image, button.left() + 2, button.top() + 1),
                                                          option.palette.color(QPalette::Window));
    QCOMPARE(lit >= 1.3, closeHint);
}

void tst_AdobePhotoshopPainters::dockTitleBarGrip_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("grip");
    QTest::newRow("LightGray") << 0 << true;
    QTest::newRow("Gray") << 1 << false;
    QTest::newRow("DarkGray") << 2 << true;
    QTest::newRow("Black") << 3 << false;
}

void tst_AdobePhotoshopPainters::dockTitleBarGrip()
{
    QFETCH(int, theme);
    QFETCH(bool, grip);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    Kavrin::DockTitleBar bar;
    Kavrin::DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 300, 22);
    option.palette = themePalette(style);
    option.palette.setColor(QPalette::Window, QColor(0, 0, 80));
    option.palette.setColor(QPalette::Dark, QColor(250, 250, 0));
    option.state = QStyle::State_Enabled;
    option.title = QStringLiteral("Layers");
    option.fontMetrics = bar.fontMetrics();
    option.buttonsSize = QSize(40, 16);
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, &bar);
    }
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 150; x < 240; ++x) {
            if (pixel(image, x, y) == QColor(250, 250, 0))
                ++dots;
        }
    }
    QCOMPARE(dots > 10, grip);
    QCOMPARE(pixel(image, 299, 0), rgb(QColor(0, 0, 80)));
}

void tst_AdobePhotoshopPainters::ribbonFrames_data()
{
    scrollBarAndTabs_data();
}

void tst_AdobePhotoshopPainters::ribbonFrames()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);

    // Inside a menu (the gallery's parent) the gallery frame is only filled
    // with the menu's Base.
    QMenu menu;
    QPalette menuPalette = menu.palette();
    menuPalette.setColor(QPalette::Base, QColor(1, 2, 3));
    menu.setPalette(menuPalette);
    QWidget inMenu(&menu);
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, 30, 20);
    frame.palette = palette;
    frame.features = QStyleOptionFrame::Flat;
    frame.lineWidth = 1;
    frame.state = QStyle::State_Enabled;
    QImage image = canvas(frame.rect.size());
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PrimitiveElement(Kavrin::CommonStyle::PE_RibbonFrameGallery), &frame, &painter,
                            &inMenu);
    }
    QCOMPARE(pixel(image, 0, 0), rgb(QColor(1, 2, 3)));
    QCOMPARE(pixel(image, 15, 10), rgb(QColor(1, 2, 3)));
    // Elsewhere: the lightened Base, and an outline that stands out from the
    // page (the Button) the gallery lies on.
    QWidget plain;
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PrimitiveElement(Kavrin::CommonStyle::PE_RibbonFrameGallery), &frame, &painter,
                            &plain);
    }
    QVERIFY(Kavrin::StyleHelper::contrastRatio(pixel(image, 0, 0), palette.color(QPalette::Button)) >= 3.0);
    const double factors[] = { 0.018, 0.14, 0.2, 0.6 };
    QCOMPARE(pixel(image, 15, 10),
             QColor::fromRgb(Kavrin::StyleHelper::colorMakeLighter(palette.color(QPalette::Base).rgb(),
                                                                    factors[theme])));

    // The backstage: Window, with a two-pixel Dark column at the menu's edge.
    Kavrin::RibbonBackstageStyleOption backstage;
    backstage.rect = QRect(0, 0, 100, 40);
    backstage.palette = palette;
    backstage.palette.setColor(QPalette::Dark, QColor(9, 9, 9));
    backstage.menuWidth = 30;
    QImage back = canvas(backstage.rect.size());
    {
        QPainter painter(&back);
        style.drawPrimitive(QStyle::PrimitiveElement(Kavrin::CommonStyle::PE_RibbonBackstageFrame), &backstage,
                            &painter, nullptr);
    }
    // The column is the menu's edge on the ground it shares with the page:
    // Dark where that stands out 3:1 there, else moved until it does.
    const QColor window = palette.color(QPalette::Window);
    const QColor column = pixel(back, 30, 20);
    QCOMPARE(pixel(back, 29, 20), rgb(window));
    QCOMPARE(pixel(back, 31, 39), column);
    QCOMPARE(pixel(back, 32, 20), rgb(window));
    QVERIFY2(Kavrin::StyleHelper::contrastRatio(column, window) >= 3.0, qPrintable(column.name()));
    if (Kavrin::StyleHelper::contrastRatio(QColor(9, 9, 9), window) >= 3.0)
        QCOMPARE(column, rgb(QColor(9, 9, 9)));

    // A selected ribbon tab without a context colour carries a Highlight strip.
    Kavrin::RibbonOptionHeaderStyleOption tab;
    tab.rect = QRect(0, 0, 60, 24);
    tab.palette = palette;
    tab.palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    tab.state = QStyle::State_Enabled | QStyle::State_Selected;
    QImage tabImage = canvas(tab.rect.size());
    {
        QPainter painter(&tabImage);
        style.drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_RibbonTab), &tab, &painter, nullptr);
    }
    for (int y = 1; y <= 4; ++y)
        QCOMPARE(pixel(tabImage, 30, y), rgb(QColor(0, 120, 215)));
    QVERIFY(pixel(tabImage, 30, 5) != QColor(0, 120, 215));
    tab.contextColor = QColor(200, 0, 0);
    tabImage = canvas(tab.rect.size());
    {
        QPainter painter(&tabImage);
        style.drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_RibbonTab), &tab, &painter, nullptr);
    }
    QVERIFY(pixel(tabImage, 30, 2) != QColor(0, 120, 215));
}

void tst_AdobePhotoshopPainters::galleryGroundSitsWithTheme_data()
{
    scrollBarAndTabs_data();
}

// A gallery in the ribbon, and in its popup, lies on the ribbon's ground: it
// stands out from it no more than the darkest theme's does, and the items'
// labels read on it, resting and hovered.
void tst_AdobePhotoshopPainters::galleryGroundSitsWithTheme()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette gallery = classPalette(style, "Kavrin::RibbonGallery");
    const QColor ribbon = classPalette(style, "Kavrin::RibbonBar").color(QPalette::Window);
    QWidget plain;
    for (const bool hot : { false, true }) {
        QStyleOptionFrame frame;
        frame.rect = QRect(0, 0, 30, 20);
        frame.palette = gallery;
        frame.features = QStyleOptionFrame::Flat;
        frame.state = QStyle::State_Enabled | (hot ? QStyle::State_MouseOver : QStyle::State_None);
        QImage image = canvas(frame.rect.size());
        {
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PrimitiveElement(Kavrin::CommonStyle::PE_RibbonFrameGallery), &frame,
                                &painter, &plain);
        }
        const QColor ground = pixel(image, 15, 10);
        const double label = Kavrin::StyleHelper::contrastRatio(gallery.color(QPalette::WindowText), ground);
        QVERIFY2(label >= 4.5, qPrintable(QStringLiteral("%1 labels %2:1 on %3")
                                              .arg(QLatin1String(ThemeNames[theme]))
                                              .arg(label)
                                              .arg(ground.name())));
        if (!hot) {
            const double lift = Kavrin::StyleHelper::contrastRatio(ground, ribbon);
            QVERIFY2(lift <= 1.5, qPrintable(QStringLiteral("%1 ground %2 on ribbon %3: %4:1")
                                                 .arg(QLatin1String(ThemeNames[theme]), ground.name(), ribbon.name())
                                                 .arg(lift)));
        }
    }
}

void tst_AdobePhotoshopPainters::progressBarLabel_data()
{
    QTest::addColumn<bool>("beside");
    QTest::newRow("label beside the bar") << true;
    QTest::newRow("label over the bar") << false;
}

// A label beside the bar is all in the text colour; one over the bar turns
// to the highlighted text colour where the chunk runs under it.
void tst_AdobePhotoshopPainters::progressBarLabel()
{
    QFETCH(bool, beside);
    AdobePhotoshopStyle style;
    QProgressBar bar;
    bar.resize(beside ? 200 : 60, 20);
    QStyleOptionProgressBar option;
    option.palette = themePalette(style);
    option.palette.setColor(QPalette::Text, QColor(220, 0, 0));
    option.palette.setColor(QPalette::HighlightedText, QColor(0, 220, 0));
    // A bar the green reads on, which it keeps.
    option.palette.setColor(QPalette::Highlight, Qt::black);
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.progress = 50;
    option.text = QStringLiteral("WWWWWW");
    option.textVisible = true;
    // Centred text sits over the bar, other alignments beside it.
    option.textAlignment = beside ? Qt::AlignLeft : Qt::AlignCenter;
    option.rect = beside ? QRect(140, 0, 60, 20) : QRect(0, 0, 60, 20);
    QFont font = bar.font();
    font.setPixelSize(14);
    font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    QImage image = canvas(QSize(200, 20));
    {
        QPainter painter(&image);
        painter.setFont(font);
        style.drawControl(QStyle::CE_ProgressBarLabel, &option, &painter, &bar);
    }
    int red = 0;
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = pixel(image, x, y);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                ++red;
            if (c.green() > 150 && c.red() < 80 && c.blue() < 80)
                ++green;
        }
    }
    QVERIFY(red > 10);
    QCOMPARE(green > 10, !beside);
    if (beside) {
        // The same for a real bar, whose label shares the groove's last column.
        QProgressBar real;
        real.setStyle(&style);
        real.setPalette(option.palette);
        real.setValue(65);
        real.resize(200, 20);
        QImage shot = canvas(real.size());
        real.render(&shot);
        int lightText = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = pixel(shot, x, y);
                if (c.green() > 150 && c.red() < 80 && c.blue() < 80)
                    ++lightText;
            }
        }
        QCOMPARE(lightText, 0);
    }
}

void tst_AdobePhotoshopPainters::checkedIndicators_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("pressed");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::addRow("%s check box", ThemeNames[theme]) << theme << false << false;
        QTest::addRow("%s radio button", ThemeNames[theme]) << theme << true << false;
        QTest::addRow("%s check box held down", ThemeNames[theme]) << theme << false << true;
        QTest::addRow("%s radio button held down", ThemeNames[theme]) << theme << true << true;
    }
}

// A checked indicator reads as checked, also while it is held down: the tick
// stands out from its box, and the radio's dot from the middle of an unchecked
// radio (a dot that looks like the hole of a ring reads as off).
void tst_AdobePhotoshopPainters::checkedIndicators()
{
    QFETCH(int, theme);
    QFETCH(bool, radio);
    QFETCH(bool, pressed);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = classPalette(style, radio ? "QRadioButton" : "QCheckBox");
    const QStyle::PrimitiveElement element = radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox;
    const QStyle::State held = pressed ? QStyle::State_Sunken | QStyle::State_MouseOver : QStyle::State_None;
    option.state = QStyle::State_Enabled | QStyle::State_On | held;
    const QImage on = paintPrimitive(style, element, option);
    option.state = QStyle::State_Enabled | QStyle::State_Off | held;
    const QImage off = paintPrimitive(style, element, option);
    if (radio) {
        const double dot = Kavrin::StyleHelper::contrastRatio(pixel(on, 8, 8), pixel(off, 8, 8));
        QVERIFY2(dot >= 3.0, QByteArray::number(dot));
    } else {
        const double tick = strongestContrast(on, QRect(3, 3, 10, 10), pixel(on, 12, 12));
        QVERIFY2(tick >= 3.0, QByteArray::number(tick));
    }
}

void tst_AdobePhotoshopPainters::hoveredIndicators_data()
{
    addThemeColumn();
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("check");
    for (int theme = 0; theme < 4; ++theme) {
        for (const int check : { int(QStyle::State_Off), int(QStyle::State_On) }) {
            const char *const state = check == QStyle::State_On ? "on" : "off";
            QTest::addRow("%s check box %s", ThemeNames[theme], state)
                << theme << int(QStyle::PE_IndicatorCheckBox) << check;
            QTest::addRow("%s radio %s", ThemeNames[theme], state)
                << theme << int(QStyle::PE_IndicatorRadioButton) << check;
        }
    }
}

// The pointer over a box or radio shows on its rim, while its face and mark,
// which say whether it is checked, stay as they are.
void tst_AdobePhotoshopPainters::hoveredIndicators()
{
    QFETCH(int, theme);
    QFETCH(int, element);
    QFETCH(int, check);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 16, 16);
    // The palette of the grid's cell box, which paints radios too.
    option.palette = classPalette(style, "QCheckBox");
    const auto draw = [&](QStyle::State state) {
        option.state = QStyle::State_Enabled | QStyle::State(check) | state;
        return paintPrimitive(style, QStyle::PrimitiveElement(element), option);
    };
    const QImage normal = draw(QStyle::State_None);
    const QImage hovered = draw(QStyle::State_MouseOver);
    const double change = strongestChange(normal, hovered);
    QVERIFY2(change >= 1.5, QByteArray::number(change));
    // The face and mark inside the rim stay as they are; a radio's hot rim
    // grows inwards, so its face is the disc within that rim.
    if (element == QStyle::PE_IndicatorRadioButton) {
        const QPointF centre(9, 9);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const double farX = std::max(std::abs(x - centre.x()), std::abs(x + 1 - centre.x()));
                const double farY = std::max(std::abs(y - centre.y()), std::abs(y + 1 - centre.y()));
                if (std::hypot(farX, farY) <= 4.9)
                    QCOMPARE(hovered.pixel(x, y), normal.pixel(x, y));
            }
        }
    } else {
        const QRect face(5, 5, 7, 7);
        QCOMPARE(hovered.copy(face), normal.copy(face));
    }
}

void tst_AdobePhotoshopPainters::selectedMenuItemText_data()
{
    addThemeRows();
}

// The selected item's text reads as text on the highlight.
void tst_AdobePhotoshopPainters::selectedMenuItemText()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QMenu menu;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 24);
    option.palette = classPalette(style, "QMenu");
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("New\tCtrl+N");
    option.font = menu.font();
    option.maxIconWidth = 16;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    }
    // 4.5:1, or as near as white or black text gets on the theme's highlight.
    const QColor highlight = option.palette.color(QPalette::Highlight);
    const double best = qMax(Kavrin::StyleHelper::contrastRatio(Qt::white, highlight),
                             Kavrin::StyleHelper::contrastRatio(Qt::black, highlight));
    const double contrast = strongestContrast(image, option.rect.adjusted(2, 2, -2, -2), highlight);
    QVERIFY2(contrast >= qMin(4.5, best), QByteArray::number(contrast));
}

void tst_AdobePhotoshopPainters::menuIconOnHighlight_data()
{
    addThemeRows();
}

// A selected menu item's blue icon stands out from the highlight at 3:1, and
// its text reads there at 4.5:1, as a selected item of a view.
void tst_AdobePhotoshopPainters::menuIconOnHighlight()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QMenu menu;
    const QPalette palette = classPalette(style, "QMenu");
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(themePalette(style));
    const auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 24);
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Zoom In");
    option.font = menu.font();
    option.maxIconWidth = 20;
    option.icon = Kavrin::FluentIcons::icon(Kavrin::FluentIcons::ZoomIn, QColor(0x1a, 0x73, 0xc8));
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    }
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const auto strongest = [&](const QRect &area) {
        double result = 1.0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                result = qMax(result, Kavrin::StyleHelper::contrastRatio(pixel(image, x, y), highlight));
        }
        return result;
    };
    // The icon lies in the first 24 pixels, the text from 34 on.
    const double icon = strongest(QRect(2, 3, 22, 18));
    const double text = strongest(QRect(34, 3, 100, 18));
    QVERIFY2(icon >= 3.0, qPrintable(QString::number(icon)));
    QVERIFY2(text >= 4.5, qPrintable(QString::number(text)));
}

void tst_AdobePhotoshopPainters::menuCheckMark_data()
{
    addThemeRows();
}

// The tick of a checked menu item is as tall as a letter and as dark as the text.
void tst_AdobePhotoshopPainters::menuCheckMark()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 14, 14);
    option.palette = classPalette(style, "QMenu");
    option.state = QStyle::State_Enabled | QStyle::State_On;
    const QColor base = rgb(option.palette.color(QPalette::Base));
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(base);
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &option, &painter, nullptr);
    }
    const double contrast = strongestContrast(image, image.rect(), base);
    QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += strongestContrast(image, QRect(0, y, image.width(), 1), base) >= 3.0 ? 1 : 0;
    QVERIFY2(rows >= 7, QByteArray::number(rows));
}

void tst_AdobePhotoshopPainters::menuUncheckedBox_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("selected");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::addRow("%s", ThemeNames[theme]) << theme << false;
        QTest::addRow("%s selected", ThemeNames[theme]) << theme << true;
    }
}

// An on/off item that is off shows an empty box, 3:1 on its ground, where a
// plain command shows nothing ("Minimize the Ribbon" looked like a command).
void tst_AdobePhotoshopPainters::menuUncheckedBox()
{
    QFETCH(int, theme);
    QFETCH(bool, selected);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QMenu menu;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 24);
    option.palette = classPalette(style, "QMenu");
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Minimize the Ribbon");
    option.font = menu.font();
    option.maxIconWidth = 16;
    const QColor ground = rgb(option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const auto paint = [&](QStyleOptionMenuItem::CheckType type) {
        option.checkType = type;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(ground);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
        return image;
    };
    // The check column, left of the label.
    const QRect column(4, 2, 22, 20);
    const double box = strongestContrast(paint(QStyleOptionMenuItem::NonExclusive), column, ground);
    const double plain = strongestContrast(paint(QStyleOptionMenuItem::NotCheckable), column, ground);
    QVERIFY2(box >= 3.0 && plain < 1.5, qPrintable(QStringLiteral("box %1:1, plain %2:1").arg(box).arg(plain)));
}

void tst_AdobePhotoshopPainters::thumbsStandOut_data()
{
    addThemeRows();
}

// Scroll bar thumbs stand out from their groove and slider handles from the
// window; a handle beside its ticks stays inside a slider barely thicker than it.
void tst_AdobePhotoshopPainters::thumbsStandOut()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));

    QStyleOptionSlider bar;
    bar.rect = QRect(0, 0, 40, 14);
    bar.palette = classPalette(style, "QScrollBar");
    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    QImage image = canvas(bar.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ScrollBarAddPage, &bar, &painter, nullptr);
        const QColor groove = pixel(image, 20, 7);
        style.drawControl(QStyle::CE_ScrollBarSlider, &bar, &painter, nullptr);
        painter.end();
        const double thumb = Kavrin::StyleHelper::contrastRatio(pixel(image, 20, 7), groove);
        QVERIFY2(thumb >= 3.0, QByteArray::number(thumb));
    }
    // Disabled, the thumb still shows where the view lies, fainter.
    bar.state = QStyle::State_Horizontal;
    bar.palette.setCurrentColorGroup(QPalette::Disabled);
    image = canvas(bar.rect.size());
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ScrollBarAddPage, &bar, &painter, nullptr);
        const QColor groove = pixel(image, 20, 7);
        style.drawControl(QStyle::CE_ScrollBarSlider, &bar, &painter, nullptr);
        painter.end();
        const double thumb = Kavrin::StyleHelper::contrastRatio(pixel(image, 20, 7), groove);
        QVERIFY2(thumb >= 1.5, QByteArray::number(thumb));
    }

    QSlider widget(Qt::Horizontal);
    QStyleOptionSlider slider;
    slider.rect = QRect(0, 0, 100, 20);
    slider.palette = classPalette(style, "QSlider");
    slider.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    slider.orientation = Qt::Horizontal;
    slider.maximum = 100;
    slider.sliderPosition = slider.sliderValue = 40;
    slider.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QColor window = rgb(slider.palette.color(QPalette::Window));
    QImage sliderImage(slider.rect.size(), QImage::Format_ARGB32);
    sliderImage.fill(window);
    {
        QPainter painter(&sliderImage);
        style.drawComplexControl(QStyle::CC_Slider, &slider, &painter, &widget);
    }
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, &widget);
    const double edge = strongestContrast(sliderImage, handle, window);
    QVERIFY2(edge >= 3.0, QByteArray::number(edge));

    // Disabled, the groove still shows the slider's range, fainter.
    slider.state = QStyle::State_Horizontal;
    sliderImage.fill(window);
    {
        QPainter painter(&sliderImage);
        style.drawComplexControl(QStyle::CC_Slider, &slider, &painter, &widget);
    }
    const QRect groove = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, &widget);
    const double range = strongestContrast(sliderImage, QRect(groove.left(), 0, handle.left() - groove.left() - 2, 20), window);
    QVERIFY2(range >= 1.5, QByteArray::number(range));

    slider.rect = QRect(0, 0, 100, 15);
    slider.tickPosition = QSlider::TicksBelow;
    const QRect ticked = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, &widget);
    QVERIFY2(slider.rect.contains(ticked), qPrintable(QStringLiteral("%1 %2").arg(ticked.top()).arg(ticked.bottom())));
}

void tst_AdobePhotoshopPainters::statesDiffer_data()
{
    addThemeColumn();
    QTest::addColumn<QString>("what");
    for (int theme = 0; theme < 4; ++theme) {
        for (const char *what : { "switch hover", "thin switch hover", "busy progress", "slider hover", "dial hover" })
            QTest::addRow("%s %s", ThemeNames[theme], what) << theme << QString::fromLatin1(what);
    }
}

// States the painters give a look of their own are painted apart: the
// pictures of the two states differ.
void tst_AdobePhotoshopPainters::statesDiffer()
{
    QFETCH(int, theme);
    QFETCH(QString, what);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QImage first;
    QImage second;
    if (what.endsWith(QLatin1String("switch hover"))) {
        Kavrin::ToggleSwitchStyleOption option;
        option.rect = QRect(0, 0, 60, 24);
        option.palette = classPalette(style, "Kavrin::ToggleSwitch");
        option.switchSize = QSize(48, 20);
        option.shape = what.startsWith(QLatin1String("thin")) ? 5 : 4;
        option.subControls = 7;
        option.stateText = QStringLiteral("Off");
        for (QImage *image : { &first, &second }) {
            option.state = QStyle::State_Enabled | QStyle::State_Off
                | (image == &second ? QStyle::State_MouseOver : QStyle::State_None);
            *image = canvas(option.rect.size());
            QPainter painter(image);
            style.drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_ToggleSwitch), &option, &painter, nullptr);
        }
    } else if (what == QLatin1String("busy progress")) {
        QStyleOptionProgressBar option;
        option.rect = QRect(0, 0, 100, 12);
        option.palette = themePalette(style);
        option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        for (QImage *image : { &first, &second }) {
            // Done against busy.
            option.maximum = image == &first ? 100 : 0;
            option.progress = image == &first ? 100 : 0;
            *image = canvas(option.rect.size());
            QPainter painter(image);
            style.drawControl(QStyle::CE_ProgressBarContents, &option, &painter, nullptr);
        }
    } else if (what == QLatin1String("dial hover")) {
        QStyleOptionSlider option;
        option.rect = QRect(0, 0, 64, 64);
        option.palette = themePalette(style);
        option.maximum = 99;
        option.sliderPosition = option.sliderValue = 30;
        option.subControls = QStyle::SC_All;
        for (QImage *image : { &first, &second }) {
            option.state = QStyle::State_Enabled | (image == &second ? QStyle::State_MouseOver : QStyle::State_None);
            *image = canvas(option.rect.size());
            QPainter painter(image);
            style.drawComplexControl(QStyle::CC_Dial, &option, &painter, nullptr);
        }
    } else {
        QSlider widget(Qt::Horizontal);
        QStyleOptionSlider option;
        option.rect = QRect(0, 0, 100, 20);
        option.palette = classPalette(style, "QSlider");
        option.orientation = Qt::Horizontal;
        option.maximum = 100;
        option.sliderPosition = option.sliderValue = 40;
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        option.activeSubControls = QStyle::SC_SliderHandle;
        for (QImage *image : { &first, &second }) {
            option.state = QStyle::State_Enabled | QStyle::State_Horizontal
                | (image == &second ? QStyle::State_MouseOver : QStyle::State_None);
            *image = canvas(option.rect.size());
            QPainter painter(image);
            style.drawComplexControl(QStyle::CC_Slider, &option, &painter, &widget);
        }
    }
    QVERIFY(first != second);
}

namespace {

QImage paintSwitch(AdobePhotoshopStyle &style, int shape, QStyle::State state, const QString &label)
{
    Kavrin::ToggleSwitchStyleOption option;
    option.rect = QRect(0, 0, 60, 24);
    option.palette = classPalette(style, "Kavrin::ToggleSwitch");
    option.switchSize = QSize(48, 20);
    option.shape = shape;
    option.subControls = 7;
    option.state = state;
    option.stateText = label;
    // On the window, which shows through a disabled switch.
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_ToggleSwitch), &option, &painter, nullptr);
    return image;
}

// The first and last columns with anything painted.
QPair<int, int> paintedColumns(const QImage &image)
{
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (pixel(image, x, y) != pixel(image, 0, 0)) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
    return qMakePair(first, last);
}

} // namespace

void tst_AdobePhotoshopPainters::toggleSwitchSteady_data()
{
    addThemeColumn();
    QTest::addColumn<int>("shape");
    for (int theme = 0; theme < 4; ++theme)
        for (int shape : { 1, 3, 5 })
            QTest::addRow("%s shape %d", ThemeNames[theme], shape) << theme << shape;
}

// A thin switch takes the same room off and on: only its thumb moves.
void tst_AdobePhotoshopPainters::toggleSwitchSteady()
{
    QFETCH(int, theme);
    QFETCH(int, shape);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QImage off = paintSwitch(style, shape, QStyle::State_Enabled | QStyle::State_Off, QString());
    const QImage on = paintSwitch(style, shape, QStyle::State_Enabled | QStyle::State_On, QString());
    QCOMPARE(paintedColumns(off), paintedColumns(on));
}

void tst_AdobePhotoshopPainters::toggleSwitchDisabledLabel_data()
{
    addThemeRows();
}

// A disabled switch's label stays legible on its faded track.
void tst_AdobePhotoshopPainters::toggleSwitchDisabledLabel()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QImage bare = paintSwitch(style, 4, QStyle::State_On, QString());
    const QImage labelled = paintSwitch(style, 4, QStyle::State_On, QStringLiteral("On"));
    const double contrast = strongestChange(bare, labelled);
    QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
}

void tst_AdobePhotoshopPainters::toggleSwitchOnLabel_data()
{
    addThemeColumn();
    QTest::addColumn<int>("shape");
    for (int theme = 0; theme < 4; ++theme)
        for (int shape : { 0, 2, 4 })
            QTest::addRow("%s shape %d", ThemeNames[theme], shape) << theme << shape;
}

// The On label is small text on the highlight: its smoothed strokes still
// read at 4.5:1 where the track under them is a bright blue.
void tst_AdobePhotoshopPainters::toggleSwitchOnLabel()
{
    QFETCH(int, theme);
    QFETCH(int, shape);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QImage bare = paintSwitch(style, shape, QStyle::State_Enabled | QStyle::State_On, QString());
    const QImage labelled = paintSwitch(style, shape, QStyle::State_Enabled | QStyle::State_On, QStringLiteral("On"));
    const double contrast = strongestChange(bare, labelled);
    QVERIFY2(contrast >= 4.5, QByteArray::number(contrast));
}

void tst_AdobePhotoshopPainters::sliderGrooveStandsOut_data()
{
    addThemeColumn();
    QTest::addColumn<int>("orientation");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::addRow("%s horizontal", ThemeNames[theme]) << theme << int(Qt::Horizontal);
        QTest::addRow("%s vertical", ThemeNames[theme]) << theme << int(Qt::Vertical);
    }
}

// The groove is the range the handle moves in and the tick marks its steps:
// both stand out 3:1 from the window, away from the handle.
void tst_AdobePhotoshopPainters::sliderGrooveStandsOut()
{
    QFETCH(int, theme);
    QFETCH(int, orientation);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const bool horizontal = orientation == Qt::Horizontal;
    QSlider widget(static_cast<Qt::Orientation>(orientation));
    QStyleOptionSlider option;
    option.rect = horizontal ? QRect(0, 0, 160, 28) : QRect(0, 0, 28, 160);
    option.palette = classPalette(style, "QSlider");
    option.orientation = Qt::Orientation(orientation);
    option.maximum = 100;
    option.tickInterval = 10;
    option.tickPosition = QSlider::TicksBelow;
    option.sliderPosition = option.sliderValue = 90;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle | QStyle::SC_SliderTickmarks;
    option.state = QStyle::State_Enabled | (horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    const QColor window = option.palette.color(QPalette::Window);
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(window);
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_Slider, &option, &painter, &widget);
    }
    // The handle sits at the far end: the first third is groove and ticks only.
    const QRect start = horizontal ? QRect(0, 0, 50, 28) : QRect(0, 0, 28, 50);
    const double contrast = strongestContrast(image, start, window);
    QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
}

void tst_AdobePhotoshopPainters::itemCheckIsTheBox_data()
{
    addThemeColumn();
    QTest::addColumn<int>("check");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::newRow(QByteArray(ThemeNames[theme]) + " on") << theme << int(QStyle::State_On);
        QTest::newRow(QByteArray(ThemeNames[theme]) + " off") << theme << int(QStyle::State_Off);
        QTest::newRow(QByteArray(ThemeNames[theme]) + " partly") << theme << int(QStyle::State_NoChange);
    }
}

// A table's or a list's check box is the theme's own check box, not an
// outline with a thin tick of its own.
void tst_AdobePhotoshopPainters::itemCheckIsTheBox()
{
    QFETCH(int, theme);
    QFETCH(int, check);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const int side = style.pixelMetric(QStyle::PM_IndicatorWidth);
    const QRect cell(0, 0, side + 8, side + 6);
    const QRect square((cell.width() - side) / 2, (cell.height() - side) / 2, side, side);
    const QStyle::State state = QStyle::State_Enabled | QStyle::State(check);
    QImage item = canvas(cell.size());
    {
        QStyleOptionViewItem option;
        option.rect = cell;
        option.state = state;
        option.palette = themePalette(style);
        QPainter painter(&item);
        style.drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &painter);
    }
    QImage box = canvas(cell.size());
    {
        QStyleOptionButton option;
        option.rect = square;
        option.state = state;
        option.palette = themePalette(style);
        QPainter painter(&box);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    QCOMPARE(item, box);
}

void tst_AdobePhotoshopPainters::rubberBandTints_data()
{
    addThemeRows();
}

// A drag-select band sweeps a see-through tint of the selection inside a rim
// of it: it shows what it takes, and the rows under it still show through.
void tst_AdobePhotoshopPainters::rubberBandTints()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);
    const QColor base = palette.color(QPalette::Base);
    const QColor highlight = rgb(palette.color(QPalette::Active, QPalette::Highlight));
    QWidget rows;

    QStyleOptionRubberBand option;
    option.initFrom(&rows);
    option.palette = palette;
    option.rect = QRect(0, 0, 60, 40);
    option.shape = QRubberBand::Rectangle;
    option.opaque = false;
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(base);
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_RubberBand, &option, &painter, &rows);
    }
    QCOMPARE(pixel(image, 0, 20), highlight);
    QCOMPARE(pixel(image, 30, 39), highlight);
    const QColor inside = pixel(image, 30, 20);
    QVERIFY2(inside != rgb(base), qPrintable(inside.name()));
    QVERIFY2(inside != highlight, qPrintable(inside.name()));
    // The tint lies between the ground and the selection in every channel.
    const auto between = [](int value, int a, int b) { return value >= qMin(a, b) && value <= qMax(a, b); };
    QVERIFY(between(inside.red(), base.red(), highlight.red()));
    QVERIFY(between(inside.green(), base.green(), highlight.green()));
    QVERIFY(between(inside.blue(), base.blue(), highlight.blue()));
}

QTEST_MAIN(tst_AdobePhotoshopPainters)
void tst_AdobePhotoshopPainters::recentDocumentsRead_data()
{
    scrollBarAndTabs_data();
}

// The system menu's recent documents and their caption read on the menu's
// ground, which shows through the list.
void tst_AdobePhotoshopPainters::recentDocumentsRead()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette list = classPalette(style, "Kavrin::RibbonPageSystemRecentFileList");
    const QColor ground = classPalette(style, "Kavrin::RibbonSystemMenu").color(QPalette::Base);

    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 220, 22);
    item.palette = list;
    item.state = QStyle::State_Enabled;
    item.fontMetrics = QFontMetrics(QApplication::font());
    item.text = QStringLiteral("&1 landing page.vhd");
    QImage image(item.rect.size(), QImage::Format_ARGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        style.drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_RibbonSysRecentFileItem), &item, &painter);
    }
    const double text = strongestContrast(image, image.rect(), ground);
    QVERIFY2(text >= 4.5, qPrintable(QStringLiteral("entry %1:1 on %2").arg(text).arg(ground.name())));

    QWidget pane;
    pane.setPalette(list);
    pane.setWindowTitle(QStringLiteral("Recent Documents"));
    pane.resize(220, 40);
    QStyleOption frame;
    frame.initFrom(&pane);
    QImage captionImage(pane.size(), QImage::Format_ARGB32);
    captionImage.fill(ground);
    {
        QPainter painter(&captionImage);
        style.drawPrimitive(QStyle::PrimitiveElement(Kavrin::CommonStyle::PE_RibbonSysFramePagePopupList), &frame,
                            &painter, &pane);
    }
    const double caption = strongestContrast(captionImage, QRect(0, 0, 200, 14), ground);
    QVERIFY2(caption >= 4.5, qPrintable(QStringLiteral("caption %1:1 on %2").arg(caption).arg(ground.name())));
}

#include "tst_adobephotoshoppainters.moc"

void tst_AdobePhotoshopPainters::spinBoxSteps_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("frame");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::newRow(QByteArray(ThemeNames[theme]) + " framed") << theme << true;
        QTest::newRow(QByteArray(ThemeNames[theme]) + " frameless") << theme << false;
    }
}

// The step buttons: arrows that read as arrows, and a step under the pointer
// or held shows it, with a frame or without.
void tst_AdobePhotoshopPainters::spinBoxSteps()
{
    QFETCH(int, theme);
    QFETCH(bool, frame);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionSpinBox option;
    option.rect = QRect(0, 0, 80, 22);
    option.palette = themePalette(style);
    option.frame = frame;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.activeSubControls = QStyle::SC_SpinBoxUp;
    const auto paint = [&](QStyle::State extra) {
        option.state = QStyle::State_Enabled | QStyle::State_Active | extra;
        // On its window, against which the arrows are seen.
        QImage image = canvas(option.rect.size());
        image.fill(option.palette.color(QPalette::Window));
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_SpinBox, &option, &painter, nullptr);
        return image;
    };
    const QImage rest = paint(QStyle::State_None);
    const QImage hover = paint(QStyle::State_MouseOver);
    const QImage pressed = paint(QStyle::State_Sunken);
    QVERIFY(hover != rest);
    QVERIFY(pressed != hover);
    QVERIFY(pressed != rest);

    // Each arrow, against the ground of its button, is wider than high and
    // at least 5 by 3 pixels: a dot of 2 or 3 pixels reads as no direction.
    for (const QStyle::SubControl control : { QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown }) {
        QRect button = style.subControlRect(QStyle::CC_SpinBox, &option, control, nullptr);
        // Clear of the dividing lines.
        button = button.adjusted(2, control == QStyle::SC_SpinBoxDown ? 1 : 0, -1, 0).intersected(rest.rect());
        const QRect arrow = markBounds(rest, button, option.palette.color(QPalette::Window), 1.5);
        QVERIFY2(arrow.width() >= 5 && arrow.height() >= 3 && arrow.width() > arrow.height(),
                 qPrintable(QStringLiteral("arrow %1 x %2").arg(arrow.width()).arg(arrow.height())));
    }
}

void tst_AdobePhotoshopPainters::smallArrow_data()
{
    addThemeRows();
}

// The menu arrow of a push button gets a small square: it still reads as an arrow.
void tst_AdobePhotoshopPainters::smallArrow()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOption option;
    option.rect = QRect(0, 0, 6, 6);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    QImage image = canvas(QSize(10, 10));
    image.fill(option.palette.color(QPalette::Window));
    {
        QPainter painter(&image);
        painter.translate(2, 2);
        style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, nullptr);
    }
    const QRect arrow = markBounds(image, image.rect(), option.palette.color(QPalette::Window), 1.5);
    QVERIFY2(arrow.width() >= 5 && arrow.height() >= 3,
             qPrintable(QStringLiteral("arrow %1 x %2").arg(arrow.width()).arg(arrow.height())));
}

void tst_AdobePhotoshopPainters::arrowsCrisp_data()
{
    addThemeColumn();
    QTest::addColumn<int>("element");
    const struct
    {
        const char *name;
        QStyle::PrimitiveElement element;
    } arrows[] = { { "up", QStyle::PE_IndicatorArrowUp },
                   { "down", QStyle::PE_IndicatorArrowDown },
                   { "left", QStyle::PE_IndicatorArrowLeft },
                   { "right", QStyle::PE_IndicatorArrowRight } };
    for (int theme = 0; theme < 4; ++theme)
        for (const auto &arrow : arrows)
            QTest::addRow("%s %s", ThemeNames[theme], arrow.name) << theme << int(arrow.element);
}

// An arrow as large as a scroll bar's is a whole triangle on whole pixels,
// as wide as half the square or seven pixels, in the text colour alone: a
// smoothed one came out 3x5 with half-tone edges.
void tst_AdobePhotoshopPainters::arrowsCrisp()
{
    QFETCH(int, theme);
    QFETCH(int, element);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOption option;
    option.rect = QRect(0, 0, 12, 12);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    const QColor ground = option.palette.color(QPalette::Window);
    const QColor ink = option.palette.color(QPalette::WindowText);
    QImage image = canvas(QSize(12, 12));
    image.fill(ground);
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, nullptr);
    }
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            QVERIFY2(pixel(image, x, y) == ground || pixel(image, x, y) == ink,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel(image, x, y).name()).arg(x).arg(y)));
    const QRect arrow = markBounds(image, image.rect(), ground, 1.5);
    const bool across = element == QStyle::PE_IndicatorArrowUp || element == QStyle::PE_IndicatorArrowDown;
    const int wide = across ? arrow.width() : arrow.height();
    const int deep = across ? arrow.height() : arrow.width();
    QVERIFY2(wide == 7 && deep == 4, qPrintable(QStringLiteral("arrow %1 x %2").arg(wide).arg(deep)));
}

void tst_AdobePhotoshopPainters::flatPushButtonHover_data()
{
    addThemeRows();
}

// A flat button under the pointer shows it, as every other button does.
void tst_AdobePhotoshopPainters::flatPushButtonHover()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QPushButton widget;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 80, 24);
    option.palette = themePalette(style);
    option.features = QStyleOptionButton::Flat;
    option.state = QStyle::State_Enabled;
    const QImage rest = paintPrimitive(style, QStyle::PE_PanelButtonCommand, option);
    option.state |= QStyle::State_MouseOver;
    QImage hover = canvas(option.rect.size());
    {
        QPainter painter(&hover);
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &widget);
    }
    QVERIFY(hover != rest);
    // Seen on the window it sits on, not only against the test's ground.
    const QColor window = option.palette.color(QPalette::Window);
    QVERIFY(Kavrin::StyleHelper::contrastRatio(pixel(hover, 40, 12), window) > 1.1);
    // Disabled, the pointer changes nothing.
    option.state = QStyle::State_MouseOver;
    QCOMPARE(paintPrimitive(style, QStyle::PE_PanelButtonCommand, option), rest);
    // Painted whole, as the widget paints itself, the panel shows too.
    option.text = QStringLiteral("Find");
    const auto button = [&](QStyle::State state) {
        option.state = state;
        QImage image = canvas(option.rect.size());
        QPainter painter(&image);
        style.drawControl(QStyle::CE_PushButton, &option, &painter, &widget);
        return image;
    };
    QCOMPARE(pixel(button(QStyle::State_Enabled | QStyle::State_MouseOver), 6, 12), pixel(hover, 6, 12));
    QCOMPARE(pixel(button(QStyle::State_Enabled), 6, 12), Ground);
}

void tst_AdobePhotoshopPainters::disabledIndicatorsShow_data()
{
    addThemeColumn();
    QTest::addColumn<int>("element");
    QTest::addColumn<QByteArray>("className"); // empty: the theme's own palette
    for (int theme : { 2, 3 }) {
        QTest::newRow(QByteArray(ThemeNames[theme]) + " check box")
            << theme << int(QStyle::PE_IndicatorCheckBox) << QByteArray();
        QTest::newRow(QByteArray(ThemeNames[theme]) + " radio")
            << theme << int(QStyle::PE_IndicatorRadioButton) << QByteArray();
    }
    // The light themes' widgets carry class palettes whose active window is a
    // dark grey and whose disabled window is no shade of the ground; a grid
    // cell's radio is a check box's widget.
    for (int theme : { 0, 1 }) {
        QTest::newRow(QByteArray(ThemeNames[theme]) + " check box")
            << theme << int(QStyle::PE_IndicatorCheckBox) << QByteArray("QCheckBox");
        QTest::newRow(QByteArray(ThemeNames[theme]) + " radio")
            << theme << int(QStyle::PE_IndicatorRadioButton) << QByteArray("QRadioButton");
        QTest::newRow(QByteArray(ThemeNames[theme]) + " cell radio")
            << theme << int(QStyle::PE_IndicatorRadioButton) << QByteArray("QCheckBox");
    }
}

// A disabled box or radio stays visible on the window it sits on, fainter
// than an enabled one, with the palette a widget of its class gets in each state.
void tst_AdobePhotoshopPainters::disabledIndicatorsShow()
{
    QFETCH(int, theme);
    QFETCH(int, element);
    QFETCH(QByteArray, className);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = className.isEmpty() ? themePalette(style) : classPalette(style, className.constData());
    const QColor window = themePalette(style).color(QPalette::Window);
    const auto outlineContrast = [&](QStyle::State state) {
        option.state = state | QStyle::State_Off;
        if (!className.isEmpty())
            option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active
                                                                              : QPalette::Disabled);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(window);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, nullptr);
        painter.end();
        return strongestContrast(image, image.rect(), window);
    };
    const double disabled = outlineContrast(QStyle::State_None);
    const double enabled = outlineContrast(QStyle::State_Enabled);
    QVERIFY2(disabled >= 1.4, qPrintable(QString::number(disabled)));
    QVERIFY2(disabled < enabled, qPrintable(QStringLiteral("%1 against %2").arg(disabled).arg(enabled)));
}

void tst_AdobePhotoshopPainters::indicatorsOnCells_data()
{
    addThemeColumn();
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("check");
    QTest::addColumn<int>("ground");
    const struct
    {
        const char *name;
        QPalette::ColorRole role;
    } grounds[] = { { "window", QPalette::Window },
                    { "cell", QPalette::Base },
                    { "alternate row", QPalette::AlternateBase },
                    { "selected cell", QPalette::Highlight } };
    for (int theme = 0; theme < 4; ++theme) {
        for (const auto &ground : grounds) {
            for (const int check : { int(QStyle::State_Off), int(QStyle::State_On), int(QStyle::State_NoChange) }) {
                // The light themes' rows ask only for the empty box.
                if (theme < AdobePhotoshopStyle::DarkGray && check != QStyle::State_Off)
                    continue;
                const char *const state = check == QStyle::State_Off  ? "off"
                                          : check == QStyle::State_On ? "on"
                                                                      : "partly";
                QTest::addRow("%s check box %s on the %s", ThemeNames[theme], state, ground.name)
                    << theme << int(QStyle::PE_IndicatorCheckBox) << check << int(ground.role);
                if (check != QStyle::State_NoChange)
                    QTest::addRow("%s radio %s on the %s", ThemeNames[theme], state, ground.name)
                        << theme << int(QStyle::PE_IndicatorRadioButton) << check << int(ground.role);
            }
        }
    }
}

// With the palette of the grid's cell box: an empty box shows 3:1 on every
// ground it is put on, the theme's window (the light themes give the box
// class a dark window of its own, no ground), a cell, an alternate row and a
// selected cell. On the dark themes a disabled box stands out less than an
// enabled one of its state; a disabled box, whatever its state, less than an
// enabled empty box, which it would otherwise pass for.
void tst_AdobePhotoshopPainters::indicatorsOnCells()
{
    QFETCH(int, theme);
    QFETCH(int, element);
    QFETCH(int, check);
    QFETCH(int, ground);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = classPalette(style, "QCheckBox");
    const QColor groundColor = ground == QPalette::Window
                                   ? themePalette(style).color(QPalette::Active, QPalette::Window)
                                   : option.palette.color(QPalette::Active, QPalette::ColorRole(ground));
    const QStyle::State selected = ground == QPalette::Highlight ? QStyle::State_Selected : QStyle::State_None;
    const auto contrast = [&](QStyle::State state) {
        option.state = state | selected;
        option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(groundColor);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, nullptr);
        painter.end();
        return strongestContrast(image, image.rect(), groundColor);
    };
    const double empty = contrast(QStyle::State_Enabled | QStyle::State_Off);
    QVERIFY2(empty >= 3.0, qPrintable(QString::number(empty)));
    if (theme < AdobePhotoshopStyle::DarkGray)
        return;
    const double enabled = contrast(QStyle::State_Enabled | QStyle::State(check));
    const double disabled = contrast(QStyle::State(check));
    QVERIFY2(disabled < enabled, qPrintable(QStringLiteral("%1 against %2").arg(disabled).arg(enabled)));
    if (element == QStyle::PE_IndicatorCheckBox)
        QVERIFY2(disabled < empty, qPrintable(QStringLiteral("%1 against %2").arg(disabled).arg(empty)));
}

void tst_AdobePhotoshopPainters::dialStandsOut_data()
{
    addThemeColumn();
    QTest::addColumn<int>("side");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::addRow("%s in a cell", ThemeNames[theme]) << theme << 20;
        QTest::addRow("%s large", ThemeNames[theme]) << theme << 64;
    }
}

// The dial's pointer and its notches stand out from its face: what moves
// when the value changes, and what the notches add, against the face.
void tst_AdobePhotoshopPainters::dialStandsOut()
{
    QFETCH(int, theme);
    QFETCH(int, side);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, side, side);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    option.maximum = 100;
    option.notchTarget = 3.7;
    option.tickInterval = 10;
    const QColor face = option.palette.color(QPalette::Window);
    const auto paint = [&](int value, bool notches) {
        option.sliderPosition = option.sliderValue = value;
        option.subControls = QStyle::SubControls(QStyle::SC_All);
        if (!notches)
            option.subControls &= ~QStyle::SubControls(QStyle::SC_DialTickmarks);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(face);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_Dial, &option, &painter, nullptr);
        return image;
    };
    const double pointer = strongestChange(paint(10, false), paint(60, false));
    QVERIFY2(pointer >= 3.0, qPrintable(QString::number(pointer)));
    const double notches = strongestChange(paint(10, false), paint(10, true));
    QVERIFY2(notches >= 3.0, qPrintable(QString::number(notches)));
}

void tst_AdobePhotoshopPainters::buttonCaption_data()
{
    addThemeColumn();
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("tool");
    const struct
    {
        const char *name;
        QStyle::State state;
    } states[] = { { "rest", QStyle::State_Enabled },
                   { "hovered", QStyle::State_Enabled | QStyle::State_MouseOver },
                   { "pressed", QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken },
                   { "checked", QStyle::State_Enabled | QStyle::State_On },
                   { "checked pressed",
                     QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On } };
    for (int theme = 0; theme < 4; ++theme) {
        for (const auto &state : states) {
            QTest::addRow("%s %s", ThemeNames[theme], state.name) << theme << int(state.state) << false << false;
            QTest::addRow("%s %s default", ThemeNames[theme], state.name)
                << theme << int(state.state) << true << false;
            QTest::addRow("%s %s tool", ThemeNames[theme], state.name) << theme << int(state.state) << false << true;
        }
    }
}

// A push or tool button's caption is body text: 4.5:1 against the panel
// under it in every state the pointer and the keyboard give it.
void tst_AdobePhotoshopPainters::buttonCaption()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    QFETCH(bool, isDefault);
    QFETCH(bool, tool);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QImage image = canvas(QSize(90, 24));
    if (tool) {
        // A tool bar's button: the window shows through it at rest.
        QToolBar bar;
        ToolBarButton button(style, classPalette(style, "QToolButton"), &bar);
        const QStyleOptionToolButton option = button.option(QStyle::State(state), image.rect());
        image.fill(option.palette.color(QPalette::Window));
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
    } else {
        QPushButton button;
        QStyleOptionButton option;
        option.rect = image.rect();
        option.palette = classPalette(style, "QPushButton");
        option.state = QStyle::State(state);
        option.text = QStringLiteral("Apply");
        if (isDefault)
            option.features = QStyleOptionButton::DefaultButton;
        QPainter painter(&image);
        style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
    }
    const QColor panel = pixel(image, 12, 12);
    const double caption = strongestContrast(image, QRect(20, 4, 50, 16), panel);
    QVERIFY2(caption >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(caption).arg(panel.name())));
}

void tst_AdobePhotoshopPainters::toolButtonIcon_data()
{
    addThemeColumn();
    QTest::addColumn<int>("state");
    const struct
    {
        const char *name;
        QStyle::State state;
    } states[] = { { "rest", QStyle::State_Enabled },
                   { "hovered", QStyle::State_Enabled | QStyle::State_MouseOver },
                   { "pressed", QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken },
                   { "checked", QStyle::State_Enabled | QStyle::State_On },
                   { "checked hovered", QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_On } };
    for (int theme = 0; theme < 4; ++theme) {
        for (const auto &state : states)
            QTest::addRow("%s %s", ThemeNames[theme], state.name) << theme << int(state.state);
    }
}

// An icon that follows the text colour (the status bar's view buttons) is a
// meaningful mark on every face of a tool button: 3:1 over its strokes, not
// at a stray pixel (Gray's checked face had the plain text at 2.3:1).
void tst_AdobePhotoshopPainters::toolButtonIcon()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(themePalette(style));
    const auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });
    QToolBar bar;
    ToolBarButton button(style, classPalette(style, "QToolButton"), &bar);
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    button.setIconSize(QSize(16, 16));
    button.setIcon(Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::Document));
    // As large as the button asks, room round its icon included.
    QImage image = canvas(button.sizeHint().expandedTo(QSize(24, 22)));
    const QStyleOptionToolButton option = button.option(QStyle::State(state), image.rect());
    image.fill(option.palette.color(QPalette::Window));
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
    }
    // The face just inside the rim and ring, beside the icon.
    const QColor face = pixel(image, 4, 2 + image.height() / 2 - 8);
    const QRect icon((image.width() - 16) / 2, (image.height() - 16) / 2, 16, 16);
    int strong = 0;
    int ink = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y) {
        for (int x = icon.left(); x <= icon.right(); ++x) {
            const double contrast = Kavrin::StyleHelper::contrastRatio(pixel(image, x, y), face);
            ink += contrast >= 1.5;
            strong += contrast >= 3.0;
        }
    }
    // Antialiased edges fall short; the strokes' cores reach 3:1.
    QVERIFY2(ink >= 12 && strong * 3 >= ink,
             qPrintable(QStringLiteral("%1 of %2 icon pixels at 3:1 on %3").arg(strong).arg(ink).arg(face.name())));
}

namespace {

enum Control { PushButton, LineEdit, SpinBox, ComboBox };

// One control's box in the state, on the theme's window.
QImage paintControl(AdobePhotoshopStyle &style, int control, QStyle::State state, bool isDefault = false)
{
    const QPalette palette = themePalette(style);
    QImage image(QSize(90, 24), QImage::Format_ARGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    switch (control) {
    case PushButton: {
        QPushButton button;
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 90, 24);
        option.palette = palette;
        option.state = state;
        if (isDefault)
            option.features = QStyleOptionButton::DefaultButton;
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &button);
        break;
    }
    case LineEdit: {
        QLineEdit edit;
        QStyleOptionFrame option;
        option.rect = QRect(0, 0, 90, 24);
        option.palette = palette;
        option.state = state;
        option.lineWidth = 1;
        style.drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, &edit);
        break;
    }
    case SpinBox: {
        QSpinBox spin;
        QStyleOptionSpinBox option;
        option.rect = QRect(0, 0, 90, 24);
        option.palette = palette;
        option.state = state;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        style.drawComplexControl(QStyle::CC_SpinBox, &option, &painter, &spin);
        break;
    }
    case ComboBox: {
        QComboBox combo;
        QStyleOptionComboBox option;
        option.rect = QRect(0, 0, 90, 24);
        option.palette = palette;
        option.state = state;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &combo);
        break;
    }
    default:
        break;
    }
    return image;
}

const char *const ControlNames[] = { "push button", "line edit", "spin box", "combo box" };

} // namespace

void tst_AdobePhotoshopPainters::controlsStandOut_data()
{
    addThemeColumn();
    QTest::addColumn<int>("control");
    for (int theme = 0; theme < 4; ++theme)
        for (int control = PushButton; control <= ComboBox; ++control)
            QTest::addRow("%s %s", ThemeNames[theme], ControlNames[control]) << theme << control;
}

// Fields and buttons are boxes on every theme: the rim stands out 3:1 from
// the window, and the pointer over them changes it visibly.
void tst_AdobePhotoshopPainters::controlsStandOut()
{
    QFETCH(int, theme);
    QFETCH(int, control);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QColor window = themePalette(style).color(QPalette::Window);
    const QImage normal = paintControl(style, control, QStyle::State_Enabled);
    // The top edge, clear of the rounded ends and of a combo's arrow.
    const double rim = strongestContrast(normal, QRect(20, 0, 30, 3), window);
    QVERIFY2(rim >= 3.0, QByteArray::number(rim));
    const QImage hover = paintControl(style, control, QStyle::State_Enabled | QStyle::State_MouseOver);
    const double change = strongestChange(normal, hover);
    QVERIFY2(change >= 1.3, QByteArray::number(change));
}

void tst_AdobePhotoshopPainters::focusShows_data()
{
    addThemeColumn();
    QTest::addColumn<QString>("what");
    for (int theme = 0; theme < 4; ++theme)
        for (const char *what : { "focused button", "focused default button", "check box", "radio",
                                  "focus frame" })
            QTest::addRow("%s %s", ThemeNames[theme], what) << theme << QString::fromLatin1(what);
}

// Focus shows on every control, apart from the default button's look, and
// the focus frame of check boxes, tool buttons and tabs reads as a mark.
void tst_AdobePhotoshopPainters::focusShows()
{
    QFETCH(int, theme);
    QFETCH(QString, what);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);
    const QStyle::State focus = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if (what == QLatin1String("focused button")) {
        const QImage focused = paintControl(style, PushButton, focus);
        const QImage byDefault = paintControl(style, PushButton, QStyle::State_Enabled, true);
        const QImage normal = paintControl(style, PushButton, QStyle::State_Enabled);
        QVERIFY(focused != byDefault);
        const double change = strongestChange(focused, normal);
        QVERIFY2(change >= 1.5, QByteArray::number(change));
    } else if (what == QLatin1String("focused default button")) {
        const QImage focused = paintControl(style, PushButton, focus, true);
        const QImage byDefault = paintControl(style, PushButton, QStyle::State_Enabled, true);
        const double change = strongestChange(focused, byDefault);
        QVERIFY2(change >= 1.5, QByteArray::number(change));
    } else if (what == QLatin1String("focus frame")) {
        QCheckBox box;
        QStyleOptionFocusRect option;
        option.rect = QRect(0, 0, 60, 20);
        option.palette = palette;
        option.state = focus;
        option.backgroundColor = palette.color(QPalette::Window);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(palette.color(QPalette::Window));
        {
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &box);
        }
        const double contrast = strongestContrast(image, QRect(10, 0, 40, 2), palette.color(QPalette::Window));
        QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
    } else {
        // Focus without a key pressed is still where the space bar acts.
        const bool check = what == QLatin1String("check box");
        QCheckBox box;
        QRadioButton radio;
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 16, 16);
        option.palette = classPalette(style, check ? "QCheckBox" : "QRadioButton");
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            option.state = QStyle::State_Enabled | QStyle::State_Off | (i ? QStyle::State_HasFocus : QStyle::State_None);
            pictures[i] = QImage(option.rect.size(), QImage::Format_ARGB32);
            pictures[i].fill(palette.color(QPalette::Window));
            QPainter painter(&pictures[i]);
            style.drawPrimitive(check ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, &option,
                                &painter, check ? static_cast<QWidget *>(&box) : &radio);
        }
        const double change = strongestChange(pictures[0], pictures[1]);
        QVERIFY2(change >= 1.5, QByteArray::number(change));
    }
}

void tst_AdobePhotoshopPainters::hoveredRadioShows_data()
{
    addThemeColumn();
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<int>("check");
    QTest::addColumn<int>("primitive");
    for (int theme = 0; theme < 4; ++theme) {
        for (const char *className : {"QRadioButton", "QCheckBox"}) {
            for (const QStyle::State check : {QStyle::State_Off, QStyle::State_On})
                QTest::addRow("%s %s %s", ThemeNames[theme], className, check == QStyle::State_On ? "on" : "off")
                    << theme << QByteArray(className) << int(check) << int(QStyle::PE_IndicatorRadioButton);
        }
        for (const QStyle::State check : {QStyle::State_Off, QStyle::State_On})
            QTest::addRow("%s check box %s", ThemeNames[theme], check == QStyle::State_On ? "on" : "off")
                << theme << QByteArray("QCheckBox") << int(check) << int(QStyle::PE_IndicatorCheckBox);
    }
}

// A radio or check box under the pointer changes by a mark at 3:1 against
// itself at rest: its rim only leaned a little, 1.59 to 1.76:1 from the
// resting one.
void tst_AdobePhotoshopPainters::hoveredRadioShows()
{
    QFETCH(int, theme);
    QFETCH(QByteArray, className);
    QFETCH(int, check);
    QFETCH(int, primitive);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);
    QRadioButton radio;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = classPalette(style, className.constData());
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        option.state = QStyle::State_Enabled | QStyle::State(check) | (i ? QStyle::State_MouseOver : QStyle::State_None);
        pictures[i] = QImage(option.rect.size(), QImage::Format_ARGB32);
        pictures[i].fill(palette.color(QPalette::Window));
        QPainter painter(&pictures[i]);
        style.drawPrimitive(QStyle::PrimitiveElement(primitive), &option, &painter, &radio);
    }
    const double change = strongestChange(pictures[0], pictures[1]);
    QVERIFY2(change >= 3.0, QByteArray::number(change));
}

void tst_AdobePhotoshopPainters::toggleSwitchOff_data()
{
    addThemeColumn();
    QTest::addColumn<int>("shape");
    for (int theme = 0; theme < 4; ++theme)
        for (int shape : { 0, 4, 5 })
            QTest::addRow("%s shape %d", ThemeNames[theme], shape) << theme << shape;
}

// An Off switch shows on the window it stands on: its track's rim 3:1 from
// the window, its knob 3:1 from the track.
void tst_AdobePhotoshopPainters::toggleSwitchOff()
{
    QFETCH(int, theme);
    QFETCH(int, shape);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);
    QWidget parent;
    parent.setPalette(palette);
    QWidget host(&parent);
    Kavrin::ToggleSwitchStyleOption option;
    option.rect = QRect(0, 0, 60, 24);
    option.palette = classPalette(style, "Kavrin::ToggleSwitch");
    option.switchSize = QSize(48, 20);
    option.shape = shape;
    option.subControls = 3;
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    const QColor window = palette.color(QPalette::Window);
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(window);
    {
        QPainter painter(&image);
        style.drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_ToggleSwitch), &option, &painter, &host);
    }
    const QRect track = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, option.switchSize,
                                            option.rect.adjusted(1, 1, -1, -1));
    // Along the track's far end, where the knob is not.
    const double rim = strongestContrast(image, QRect(track.right() - 14, track.top(), 10, track.height()), window);
    QVERIFY2(rim >= 3.0, QByteArray::number(rim));
    const QColor trackFill = option.palette.color(QPalette::Button);
    const double knob = strongestContrast(image, QRect(track.left() + 4, track.top() + 4, 8, track.height() - 8),
                                          trackFill);
    QVERIFY2(knob >= 3.0, QByteArray::number(knob));
}

void tst_AdobePhotoshopPainters::themeBoxes_data()
{
    addThemeRows();
}

// A disabled box is no brighter than an enabled one on a dark theme, and a
// placeholder reads as text on its field.
void tst_AdobePhotoshopPainters::themeBoxes()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);
    const QPalette edit = classPalette(style, "QLineEdit");
    // As a field paints it, see-through placeholders over the field's ground,
    // active and in a window that is not.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        QImage field(1, 1, QImage::Format_ARGB32);
        field.fill(palette.color(group, QPalette::Base));
        {
            QPainter painter(&field);
            painter.fillRect(field.rect(), palette.color(group, QPalette::PlaceholderText));
        }
        const double placeholder = Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(field.pixel(0, 0)),
                                                                      palette.color(group, QPalette::Base));
        QVERIFY2(placeholder >= 4.5, QByteArray::number(placeholder));
    }
    if (Kavrin::kvr_isColorLight(palette.color(QPalette::Window)))
        return;
    const auto lightness = [](const QColor &color) { return color.lightness(); };
    QVERIFY(lightness(palette.color(QPalette::Disabled, QPalette::Button))
            <= lightness(palette.color(QPalette::Active, QPalette::Button)));
    QVERIFY(lightness(edit.color(QPalette::Disabled, QPalette::Base))
            <= lightness(palette.color(QPalette::Active, QPalette::Window)));
}

void tst_AdobePhotoshopPainters::disabledGround_data()
{
    addThemeRows();
}

// A disabled widget sits on the same ground as an enabled one: a disabled tab
// widget's pane or a disabled panel must not turn lighter than its
// neighbours, nor a disabled button's face. Disabled text reads at 3:1 on the
// ground it is drawn on, in every theme, and stays plainly fainter than the
// enabled text.
void tst_AdobePhotoshopPainters::disabledGround()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    for (const char *className : { "QWidget", "QTabWidget" }) {
        const QPalette palette = classPalette(style, className);
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window).name(),
                 palette.color(QPalette::Active, QPalette::Window).name());
        // A face may recede when disabled, never light up.
        QVERIFY(palette.color(QPalette::Disabled, QPalette::Button).lightness()
                <= palette.color(QPalette::Active, QPalette::Button).lightness());
    }
    // The menus draw their items on Base; the system menus theirs on Base too.
    const struct
    {
        const char *className;
        QPalette::ColorRole text;
        QPalette::ColorRole ground;
    } uses[] = { { "QWidget", QPalette::WindowText, QPalette::Window },
                 { "QWidget", QPalette::ButtonText, QPalette::Window },
                 { "QWidget", QPalette::ButtonText, QPalette::Button },
                 { "QWidget", QPalette::Text, QPalette::Base },
                 { "QLineEdit", QPalette::Text, QPalette::Base },
                 { "QAbstractSpinBox", QPalette::Text, QPalette::Base },
                 { "QMenu", QPalette::Text, QPalette::Base },
                 { "Kavrin::RibbonSystemMenu", QPalette::WindowText, QPalette::Base },
                 { "Kavrin::RibbonPageSystemPopup", QPalette::WindowText, QPalette::Base } };
    for (const auto &use : uses) {
        const QPalette palette = classPalette(style, use.className);
        const QColor disabled = palette.color(QPalette::Disabled, use.text);
        const QColor enabled = palette.color(QPalette::Active, use.text);
        const double reads = Kavrin::StyleHelper::contrastRatio(disabled, palette.color(QPalette::Disabled, use.ground));
        const double fainter = Kavrin::StyleHelper::contrastRatio(disabled, enabled);
        const QByteArray what = QByteArray(use.className) + ' ' + disabled.name().toLatin1() + " on "
                                + palette.color(QPalette::Disabled, use.ground).name().toLatin1() + ": "
                                + QByteArray::number(reads, 'f', 2) + ", " + QByteArray::number(fainter, 'f', 2)
                                + " from " + enabled.name().toLatin1();
        QVERIFY2(reads >= 3.0, what.constData());
        QVERIFY2(fainter >= 1.5, what.constData());
        QVERIFY2(reads < Kavrin::StyleHelper::contrastRatio(enabled, palette.color(QPalette::Active, use.ground)),
                 what.constData());
    }
}

void tst_AdobePhotoshopPainters::tabStates_data()
{
    addThemeRows();
}

// The current tab is told from the others by a mark of 3:1, and a tab under
// the pointer changes plainly.
void tst_AdobePhotoshopPainters::tabStates()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QTabBar bar;
    const auto paintTab = [&](QStyle::State extra) {
        QStyleOptionTab option;
        option.rect = QRect(0, 0, 80, 26);
        option.palette = classPalette(style, "QTabBar");
        option.state = QStyle::State_Enabled | extra;
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(option.palette.color(QPalette::Window));
        QPainter painter(&image);
        style.drawControl(QStyle::CE_TabBarTabShape, &option, &painter, &bar);
        return image;
    };
    const QImage other = paintTab(QStyle::State_None);
    const QImage current = paintTab(QStyle::State_Selected);
    const QImage hovered = paintTab(QStyle::State_MouseOver);
    double apart = 1;
    for (int y = 0; y < 26; ++y)
        for (int x = 4; x < 76; ++x)
            apart = qMax(apart, Kavrin::StyleHelper::contrastRatio(pixel(other, x, y), pixel(current, x, y)));
    QVERIFY2(apart >= 3.0, QByteArray::number(apart));
    const double hover = Kavrin::StyleHelper::contrastRatio(pixel(other, 40, 12), pixel(hovered, 40, 12));
    QVERIFY2(hover >= 1.2, QByteArray::number(hover));
    // The current tab is marked no more faintly than one under the pointer:
    // its face stands as far from the others' (or is as light as a face
    // goes), its bar besides.
    const double currentFace = Kavrin::StyleHelper::contrastRatio(pixel(other, 40, 12), pixel(current, 40, 12));
    QVERIFY2(currentFace >= hover || pixel(current, 40, 12) == QColor(Qt::white),
             qPrintable(QStringLiteral("current %1:1 (%2), hovered %3:1")
                            .arg(currentFace).arg(pixel(current, 40, 12).name()).arg(hover)));
    // The label reads on the hovered tab's tint as on the others.
    QStyleOptionTab labelled;
    labelled.rect = QRect(0, 0, 80, 26);
    labelled.palette = classPalette(style, "QTabBar");
    labelled.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    labelled.shape = QTabBar::RoundedNorth;
    labelled.position = QStyleOptionTab::Middle;
    labelled.text = QStringLiteral("MMMM");
    QImage withLabel(labelled.rect.size(), QImage::Format_ARGB32);
    withLabel.fill(labelled.palette.color(QPalette::Window));
    {
        QPainter painter(&withLabel);
        style.drawControl(QStyle::CE_TabBarTab, &labelled, &painter, &bar);
    }
    const QColor tint = pixel(hovered, 40, 12);
    double label = 1;
    for (int y = 4; y < 22; ++y)
        for (int x = 10; x < 70; ++x)
            label = qMax(label, Kavrin::StyleHelper::contrastRatio(pixel(withLabel, x, y), tint));
    QVERIFY2(label >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(label).arg(tint.name())));
}

namespace {

// The studio style with etched disabled text asked for.
class EtchingStyle : public QProxyStyle
{
public:
    explicit EtchingStyle(QStyle *style)
        : QProxyStyle(style)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        return hint == SH_EtchDisabledText ? 1 : QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void tst_AdobePhotoshopPainters::disabledMenuItemSingle_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("etched");
    for (int theme = 0; theme < 4; ++theme)
        QTest::addRow("%s", ThemeNames[theme]) << theme << (theme < 2);
}

// A disabled menu item's text is etched on a light menu only: on a dark one
// the offset copy doubled it.
void tst_AdobePhotoshopPainters::disabledMenuItemSingle()
{
    QFETCH(int, theme);
    QFETCH(bool, etched);
    AdobePhotoshopStyle plain;
    plain.setTheme(AdobePhotoshopStyle::Theme(theme));
    // A style of its own: the proxy becomes its style's proxy.
    auto *studio = new AdobePhotoshopStyle;
    studio->setTheme(AdobePhotoshopStyle::Theme(theme));
    EtchingStyle style(studio);
    QMenu menu;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 22);
    option.palette = themePalette(plain);
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.state = QStyle::State_None;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Save");
    option.font = menu.font();
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        pictures[i] = canvas(option.rect.size());
        QPainter painter(&pictures[i]);
        if (i)
            style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
        else
            plain.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    }
    QCOMPARE(pictures[0] != pictures[1], etched);
}


void tst_AdobePhotoshopPainters::disabledSubMenuArrowShows_data()
{
    addThemeRows();
}

// A disabled item still says it opens a sub-menu: its arrow reads as the
// disabled text does, 3:1 on the menu.
void tst_AdobePhotoshopPainters::disabledSubMenuArrowShows()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QMenu menu;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 22);
    option.palette = classPalette(style, "QMenu");
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.state = QStyle::State_None;
    option.menuItemType = QStyleOptionMenuItem::SubMenu;
    option.text = QStringLiteral("Arrange");
    option.font = menu.font();
    const QColor ground = option.palette.color(QPalette::Base);
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    }
    const double arrow = strongestContrast(image, QRect(170, 0, 30, 22), ground);
    QVERIFY2(arrow >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(arrow).arg(ground.name())));
}

void tst_AdobePhotoshopPainters::captionButtonsSit_data()
{
    addThemeColumn();
    QTest::addColumn<int>("height");
    for (int theme = 0; theme < 4; ++theme) {
        for (int height : { 24, 30 })
            QTest::newRow(QByteArray(ThemeNames[theme]) + " " + QByteArray::number(height)) << theme << height;
    }
}

// Caption buttons sit in the middle of the caption, and their glyphs are
// whole pixels of at least 3:1, even through the window frame's smoothing
// painter.
void tst_AdobePhotoshopPainters::captionButtonsSit()
{
    QFETCH(int, theme);
    QFETCH(int, height);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 320, height);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    option.titleBarState = QStyle::State_Active;
    option.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarMinButton;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    }
    const QColor window = option.palette.color(QPalette::Window);
    for (QStyle::SubControl control :
         { QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarMinButton }) {
        const QRect button = style.subControlRect(QStyle::CC_TitleBar, &option, control, nullptr);
        const int above = button.top() - option.rect.top();
        const int below = option.rect.bottom() - button.bottom();
        QVERIFY2(qAbs(above - below) <= 1, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
        const QRect inside = button.adjusted(2, 2, -2, -2);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const double c = Kavrin::StyleHelper::contrastRatio(pixel(image, x, y), window);
                QVERIFY2(c < 1.01 || c >= 3.0, qPrintable(QStringLiteral("%1:1 at %2,%3").arg(c).arg(x).arg(y)));
            }
        }
        const QRect glyph = markBounds(image, inside, window, 3.0);
        QVERIFY2(glyph.width() >= 7, qPrintable(QString::number(glyph.width())));
        if (control == QStyle::SC_TitleBarCloseButton)
            QVERIFY2(glyph.width() >= 9 && glyph.height() >= 9,
                     qPrintable(QStringLiteral("%1x%2").arg(glyph.width()).arg(glyph.height())));
    }
}

void tst_AdobePhotoshopPainters::tabCloseReadsOnOtherTabs_data()
{
    addThemeRows();
}

// The close cross of a tab that is not the current one reads 3:1 on that
// tab, as a mark that does something must.
void tst_AdobePhotoshopPainters::tabCloseReadsOnOtherTabs()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QTabBar bar;
    bar.setStyle(&style);
    bar.setTabsClosable(true);
    bar.addTab(QStringLiteral("Fill"));
    bar.addTab(QStringLiteral("Stroke"));
    QWidget *closeButton = bar.tabButton(1, QTabBar::RightSide);
    QVERIFY(closeButton && closeButton->inherits("CloseButton"));
    QStyleOptionTab option;
    option.rect = QRect(0, 0, 80, 26);
    option.palette = classPalette(style, "QTabBar");
    option.state = QStyle::State_Enabled;
    option.shape = QTabBar::RoundedNorth;
    option.position = QStyleOptionTab::Middle;
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    style.drawControl(QStyle::CE_TabBarTabShape, &option, &painter, &bar);
    const QRect cross(58, 5, 16, 16);
    const QColor ground = pixel(image, cross.left(), cross.center().y());
    QStyleOption closeOption;
    closeOption.rect = cross;
    closeOption.palette = option.palette;
    closeOption.state = QStyle::State_Enabled;
    style.drawPrimitive(QStyle::PE_IndicatorTabClose, &closeOption, &painter, closeButton);
    painter.end();
    bar.setStyle(nullptr);
    const double reads = strongestContrast(image, cross, ground);
    QVERIFY2(reads >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(reads).arg(ground.name())));
}

void tst_AdobePhotoshopPainters::captionButtonHoverShows_data()
{
    addThemeColumn();
    QTest::addColumn<int>("control");
    const struct
    {
        const char *name;
        QStyle::SubControl control;
    } buttons[] = { { "close", QStyle::SC_TitleBarCloseButton },
                    { "max", QStyle::SC_TitleBarMaxButton },
                    { "min", QStyle::SC_TitleBarMinButton } };
    for (int theme = 0; theme < 4; ++theme)
        for (const auto &button : buttons)
            QTest::newRow(QByteArray(ThemeNames[theme]) + " " + button.name) << theme << int(button.control);
}

// A hovered caption button shows it: its fill stands 1.3:1 off the caption,
// and its glyph still reads 3:1 on that fill.
void tst_AdobePhotoshopPainters::captionButtonHoverShows()
{
    QFETCH(int, theme);
    QFETCH(int, control);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 320, 30);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    option.titleBarState = QStyle::State_Active;
    option.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarMinButton;
    option.activeSubControls = QStyle::SubControl(control);
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    }
    const QColor window = option.palette.color(QPalette::Window);
    const QRect button = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(control), nullptr);
    const QColor fill = pixel(image, button.left() + 2, button.center().y());
    const double hover = Kavrin::StyleHelper::contrastRatio(fill, window);
    QVERIFY2(hover >= 1.3, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(fill.name(), window.name()).arg(hover)));
    const QRect glyph = markBounds(image, button.adjusted(2, 2, -2, -2), fill, 3.0);
    QVERIFY2(glyph.width() >= 7, qPrintable(QStringLiteral("glyph %1 px at 3:1 on %2").arg(glyph.width()).arg(fill.name())));
}

void tst_AdobePhotoshopPainters::windowCaptionMarksActive_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("document");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::newRow(ThemeNames[theme]) << theme << false;
        QTest::newRow(QByteArray(ThemeNames[theme]) + " document window") << theme << true;
    }
}

// A window's own caption tells active from inactive at a glance: somewhere
// across its top the two stand 3:1 apart. A title dimmed only as far as it
// still reads was 1.24-1.34:1 from the active one on the grey themes. A
// document window's caption, drawn side by side with inactive ones, shows
// its mark below the frame as a band, not a line, and its title reads.
void tst_AdobePhotoshopPainters::windowCaptionMarksActive()
{
    QFETCH(int, theme);
    QFETCH(bool, document);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const auto paint = [&](bool active) {
        Kavrin::StyleOptionWindowTitleBar family;
        QStyleOptionTitleBar plain;
        QStyleOptionTitleBar &option = document ? plain : family;
        option.rect = QRect(0, 0, 400, 30);
        family.titleBarRect = QRectF(option.rect);
        option.palette = themePalette(style);
        option.state = QStyle::State_Enabled;
        option.titleBarState = active ? int(QStyle::State_Active) : 0;
        option.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        option.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarLabel;
        option.text = QStringLiteral("Poster.vhd - VHStudio");
        QImage image = canvas(option.rect.size());
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
        return image;
    };
    const QImage active = paint(true);
    const QImage inactive = paint(false);
    // Along a whole row, not only where the title stands.
    double best = 0;
    for (int y = 0; y < 30; ++y) {
        double weakest = 100;
        for (int x = 0; x < 100; x += 7)
            weakest = qMin(weakest, Kavrin::StyleHelper::contrastRatio(pixel(active, x, y), pixel(inactive, x, y)));
        best = qMax(best, weakest);
    }
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1:1").arg(best)));
    if (!document)
        return;
    // Below the top row, which the window's frame covers, the mark is more
    // than a line: three rows or more stand 3:1 apart all along.
    int marked = 0;
    for (int y = 1; y < 30; ++y) {
        double weakest = 100;
        for (int x = 0; x < 400; x += 7)
            weakest = qMin(weakest, Kavrin::StyleHelper::contrastRatio(pixel(active, x, y), pixel(inactive, x, y)));
        marked += weakest >= 3.0 ? 1 : 0;
    }
    QVERIFY2(marked >= 3, qPrintable(QStringLiteral("%1 rows").arg(marked)));
    const QColor on = pixel(active, 5, 20);
    double title = 1;
    for (int y = 8; y < 22; ++y)
        for (int x = 120; x < 280; ++x)
            title = qMax(title, Kavrin::StyleHelper::contrastRatio(pixel(active, x, y), on));
    QVERIFY2(title >= 4.5, qPrintable(QStringLiteral("title %1:1 on %2").arg(title).arg(on.name())));
}

void tst_AdobePhotoshopPainters::windowCaptionButtonsEqual_data()
{
    addThemeColumn();
    for (int theme = 0; theme < 4; ++theme)
        QTest::newRow(ThemeNames[theme]) << theme;
}

// A window's own caption buttons are equal cells as tall as the caption,
// flat at rest, with glyphs of about 10 px that read: they were 28, 27 and
// 45 x 17 px boxes whose frames stood 1.2-1.3:1 on the dark captions. Its
// icon stands inside the caption too.
void tst_AdobePhotoshopPainters::windowCaptionButtonsEqual()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    Kavrin::StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 400, 28);
    option.titleBarRect = QRectF(option.rect);
    option.palette = themePalette(style);
    option.state = QStyle::State_Enabled;
    option.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarMinButton;
    QImage image = canvas(option.rect.size());
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    }
    const QColor window = option.palette.color(QPalette::Window);
    QRect previous;
    for (QStyle::SubControl control :
         { QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarMinButton }) {
        const QRect button = style.subControlRect(QStyle::CC_TitleBar, &option, control, nullptr);
        const QString where = QStringLiteral("button %1 at %2,%3 %4x%5")
                                  .arg(int(control)).arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height());
        QCOMPARE(button.height(), option.rect.height());
        QVERIFY2(button.width() >= 40, qPrintable(where));
        if (previous.isValid()) {
            QCOMPARE(button.size(), previous.size());
            QVERIFY2(button.right() < previous.left(), qPrintable(where));
        }
        previous = button;
        // Flat: nothing marks its sides.
        for (int y = button.top() + 6; y < button.bottom() - 2; ++y) {
            for (int x : { button.left(), button.right() })
                QVERIFY2(Kavrin::StyleHelper::contrastRatio(pixel(image, x, y), window) < 1.1, qPrintable(where));
        }
        const QRect glyph = markBounds(image, button.adjusted(1, 6, -1, -1), window, 3.0);
        QVERIFY2(glyph.width() >= 8 && glyph.width() <= 12,
                 qPrintable(QStringLiteral("%1: glyph %2 px wide").arg(where).arg(glyph.width())));
    }
    // The window's icon stands whole in the caption, at a small icon's size:
    // it hung half below the caption, cut off there.
    option.subControls |= QStyle::SC_TitleBarSysMenu;
    const QRect icon = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarSysMenu, nullptr);
    const QString where = QStringLiteral("icon at %1,%2 %3x%4").arg(icon.x()).arg(icon.y()).arg(icon.width()).arg(icon.height());
    QVERIFY2(option.rect.contains(icon), qPrintable(where));
    QVERIFY2(icon.height() <= style.pixelMetric(QStyle::PM_SmallIconSize), qPrintable(where));
    QVERIFY2(qAbs(icon.center().y() - option.rect.center().y()) <= 1, qPrintable(where));
}

void tst_AdobePhotoshopPainters::windowCaptionButtonStates_data()
{
    addThemeColumn();
    QTest::addColumn<int>("control");
    const std::pair<const char *, QStyle::SubControl> buttons[] = { { "close", QStyle::SC_TitleBarCloseButton },
                                                                     { "maximize", QStyle::SC_TitleBarMaxButton },
                                                                     { "minimize", QStyle::SC_TitleBarMinButton } };
    for (int theme = 0; theme < 4; ++theme) {
        for (const auto &[name, control] : buttons)
            QTest::addRow("%s %s", ThemeNames[theme], name) << theme << int(control);
    }
}

// A window's caption button under the pointer and held: its glyph reads
// 4.5:1 on the face (Gray's held face had it at 2.55:1), each state stands
// apart from the one before, and the close button turns red.
void tst_AdobePhotoshopPainters::windowCaptionButtonStates()
{
    QFETCH(int, theme);
    QFETCH(int, control);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    Kavrin::StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 400, 28);
    option.titleBarRect = QRectF(option.rect);
    option.palette = themePalette(style);
    option.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarMinButton;
    const QRect button = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(control), nullptr);
    QList<QImage> pictures;
    const QStyle::State states[] = { QStyle::State_None, QStyle::State_MouseOver,
                                     QStyle::State_MouseOver | QStyle::State_Sunken };
    for (QStyle::State state : states) {
        option.state = QStyle::State_Enabled | QStyle::State_Active | state;
        option.titleBarState = QStyle::State_Active;
        option.activeSubControls = state ? QStyle::SubControl(control) : QStyle::SC_None;
        QImage image = canvas(option.rect.size());
        {
            QPainter painter(&image);
            style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
        }
        // Below the active caption's band.
        pictures.append(image.copy(button.adjusted(0, 6, 0, 0)));
    }
    const char *const names[] = { "rest", "hover", "pressed" };
    for (int i = 0; i < 3; ++i) {
        const QImage &picture = pictures.at(i);
        const QColor face = pixel(picture, 2, picture.height() - 3);
        int reading = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                reading += Kavrin::StyleHelper::contrastRatio(pixel(picture, x, y), face) >= 4.5;
        QVERIFY2(reading >= 8, qPrintable(QStringLiteral("%1: %2 glyph px at 4.5:1 on %3")
                                              .arg(names[i]).arg(reading).arg(face.name())));
        if (control == QStyle::SC_TitleBarCloseButton && i > 0)
            QVERIFY2(face.red() > 2 * face.green() && face.red() > 2 * face.blue(), qPrintable(face.name()));
        if (i > 0) {
            const VHTest::StatesApart apart = VHTest::statesApart(pictures.at(i - 1), picture);
            QVERIFY2(apart.apart(), qPrintable(QStringLiteral("%1 from %2: ").arg(names[i], names[i - 1])
                                                   + apart.describe()));
        }
    }
}

void tst_AdobePhotoshopPainters::subWindowEdge_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("active");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::newRow(QByteArray(ThemeNames[theme]) + " active") << theme << true;
        QTest::newRow(QByteArray(ThemeNames[theme]) + " inactive") << theme << false;
    }
}

// A document sub-window's edge stands out from the work area around it,
// whether it is the active one or not.
void tst_AdobePhotoshopPainters::subWindowEdge()
{
    QFETCH(int, theme);
    QFETCH(bool, active);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    const QPalette palette = themePalette(style);
    QMdiArea area;
    auto *sub = area.addSubWindow(new QWidget);
    for (const QColor &ground : { palette.color(QPalette::Dark), palette.color(QPalette::Window).darker(115),
                                  palette.color(QPalette::Window) }) {
        area.setBackground(ground);
        QStyleOptionFrame option;
        option.rect = QRect(0, 0, 200, 120);
        option.palette = palette;
        option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
        option.state = active ? QStyle::State_Active : QStyle::State_None;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(ground);
        {
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PE_FrameWindow, &option, &painter, sub);
        }
        const double edge = Kavrin::StyleHelper::contrastRatio(pixel(image, 0, 60), ground);
        QVERIFY2(edge >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(edge).arg(ground.name())));
    }
}

void tst_AdobePhotoshopPainters::checkedPushButton_data()
{
    addThemeRows();
}

// A checked push button is told from a normal one by a mark of 3:1, not only
// by a slightly darker fill.
void tst_AdobePhotoshopPainters::checkedPushButton()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QPushButton button;
    QImage pictures[2];
    for (int on = 0; on < 2; ++on) {
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 90, 24);
        option.palette = themePalette(style);
        option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
        pictures[on] = canvas(option.rect.size());
        QPainter painter(&pictures[on]);
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &button);
    }
    const double change = strongestChange(pictures[0], pictures[1]);
    QVERIFY2(change >= 3.0, qPrintable(QString::number(change)));
}

void tst_AdobePhotoshopPainters::heldAndCheckedApart_data()
{
    addThemeColumn();
    QTest::addColumn<bool>("tool");
    for (int theme = 0; theme < 4; ++theme) {
        QTest::addRow("%s push", ThemeNames[theme]) << theme << false;
        QTest::addRow("%s tool", ThemeNames[theme]) << theme << true;
    }
}

// A push or tool button at rest, hovered, held, checked and checked while
// held: every two of them read apart, the held and checked ones included.
void tst_AdobePhotoshopPainters::heldAndCheckedApart()
{
    QFETCH(int, theme);
    QFETCH(bool, tool);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QPushButton push;
    QToolBar toolBar;
    ToolBarButton toolButton(style, classPalette(style, "QToolButton"), &toolBar);
    const QStyle::State on = QStyle::State_Enabled;
    const QStyle::State hot = on | QStyle::State_MouseOver;
    const struct
    {
        const char *name;
        QStyle::State state;
    } states[] = { { "normal", on },
                   { "hover", hot },
                   { "pressed", hot | QStyle::State_Sunken },
                   { "checked", on | QStyle::State_On },
                   { "checked pressed", hot | QStyle::State_Sunken | QStyle::State_On } };
    QList<QImage> pictures;
    for (const auto &state : states) {
        QImage image = canvas(QSize(80, 24));
        if (tool) {
            // The button as a tool bar draws it, on the window that shows
            // through it at rest; without its caption, the faces alone apart.
            QStyleOptionToolButton option = toolButton.option(state.state, image.rect());
            option.text.clear();
            image.fill(option.palette.color(QPalette::Window));
            QPainter painter(&image);
            style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &toolButton);
        } else {
            QPainter painter(&image);
            QStyleOptionButton option;
            option.rect = image.rect();
            option.palette = classPalette(style, "QPushButton");
            option.state = state.state;
            style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &push);
        }
        pictures.append(image);
    }
    for (int a = 0; a < pictures.size(); ++a) {
        for (int b = a + 1; b < pictures.size(); ++b) {
            const double change = strongestChange(pictures[a], pictures[b]);
            QVERIFY2(change >= 1.5, qPrintable(QStringLiteral("%1 and %2: %3:1").arg(QLatin1String(states[a].name),
                                                                                   QLatin1String(states[b].name))
                                                   .arg(change)));
        }
    }
}

void tst_AdobePhotoshopPainters::progressLabelKeepsOff_data()
{
    addThemeRows();
}

// The percentage beside the bar keeps a gap from the groove.
void tst_AdobePhotoshopPainters::progressLabelKeepsOff()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QProgressBar bar;
    const QRect groove = themeBar(bar, style, 65);
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor window = bar.palette().color(QPalette::Window);
    const QRect label = markBounds(image, QRect(groove.right() + 1, 0, image.width() - groove.right() - 1, image.height()),
                                   window, 3.0);
    QVERIFY(!label.isNull());
    QVERIFY2(label.left() - groove.right() >= 3,
             qPrintable(QStringLiteral("text at %1, groove ends at %2").arg(label.left()).arg(groove.right())));
}

void tst_AdobePhotoshopPainters::progressShowsAndFades_data()
{
    addThemeRows();
}

// A bar's done part stands 3:1 on its groove, told by more than hue. A
// disabled one greys towards the groove, as the themes' other disabled marks
// do, still shows there as a disabled slider's groove does on the window, and
// stays visibly apart from an enabled one.
void tst_AdobePhotoshopPainters::progressShowsAndFades()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QProgressBar bar;
    const QRect groove = themeBar(bar, style, 50);
    const QPoint done(groove.left() + groove.width() / 4, groove.center().y());
    const QPoint left(groove.right() - groove.width() / 4, groove.center().y());
    const auto colours = [&](bool enabled) {
        bar.setEnabled(enabled);
        const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        return std::make_pair(pixel(image, done.x(), done.y()), pixel(image, left.x(), left.y()));
    };
    const auto [enabledFill, enabledGroove] = colours(true);
    const auto [disabledFill, disabledGroove] = colours(false);
    // How far a colour lies from the groove, channel by channel: on the dark
    // themes the highlight and the groove differ more in hue than in lightness.
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    const double enabledShows = Kavrin::StyleHelper::contrastRatio(enabledFill, enabledGroove);
    const double shows = Kavrin::StyleHelper::contrastRatio(disabledFill, disabledGroove);
    const double apart = Kavrin::StyleHelper::contrastRatio(disabledFill, enabledFill);
    const double towards = distance(disabledFill, disabledGroove) / distance(enabledFill, enabledGroove);
    const QString what = QStringLiteral("%1 on %2 (%3:1), enabled %4 on %5 (%6:1), %7 of the way, %8:1 apart")
                             .arg(disabledFill.name(), disabledGroove.name())
                             .arg(shows)
                             .arg(enabledFill.name(), enabledGroove.name())
                             .arg(enabledShows)
                             .arg(towards)
                             .arg(apart);
    QVERIFY2(enabledShows >= 3.0, qPrintable(what));
    QVERIFY2(apart >= 1.5, qPrintable(what));
    QVERIFY2(towards <= 0.75, qPrintable(what));
    QVERIFY2(disabledFill.hsvSaturation() < enabledFill.hsvSaturation(), qPrintable(what));
    QVERIFY2(shows >= 1.5, qPrintable(what));
}
