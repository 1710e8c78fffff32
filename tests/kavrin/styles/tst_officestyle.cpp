/*
 * Checks the office style through the calls Qt makes on any style: polishing, size and rectangle
 * queries, hints and painting. Each test slot builds its own OfficeStyle, so no style state passes
 * from one slot or data row to the next. A slot with a partner ending in _data runs once for each
 * row of that table and fetches its columns by name. The drawing tests paint into an image and
 * measure contrast between pixels, so they hold no reference pictures. The expected sizes come
 * from fixed numbers or from the base class's answer for the same option.
 */
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QtTest>

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/styles/StyleConfig.h"
#include "kavrin/styles/StyleHelper.h"

using Kavrin::OfficeStyle;

// Stand-in carrying the class name the style marks.
namespace Kavrin {
// Q_OBJECT gives the meta-object the name Kavrin::RibbonBar, namespace included. Without the macro
// className() would answer QWidget and polish() could not tell this widget from a plain one.
class RibbonBar : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

class tst_OfficeStyle : public QObject
{
    Q_OBJECT

private slots:
    void accentTable_data();
    void accentTable();
    void setters();
    void polish();
    void sizes();
    void hintsAndRects();
    void configurations_data();
    void configurations();
    void mdiCaptionGlyphs_data();
    void mdiCaptionGlyphs();
    void indicatorStates_data();
    void indicatorStates();
};

// Rows 0 to 9 pair each accent number with its colour. The last row passes 42, which has no entry:
// accentTable() expects the colour of accent 0 there, while the style still reports 42 as its
// index.
void tst_OfficeStyle::accentTable_data()
{
    QTest::addColumn<int>("accent");
    QTest::addColumn<QColor>("color");
    QTest::newRow("0") << 0 << QColor(43, 87, 154);
    QTest::newRow("1") << 1 << QColor(161, 53, 55);
    QTest::newRow("2") << 2 << QColor(33, 115, 70);
    QTest::newRow("3") << 3 << QColor(137, 164, 48);
    QTest::newRow("4") << 4 << QColor(216, 0, 115);
    QTest::newRow("5") << 5 << QColor(208, 69, 37);
    QTest::newRow("6") << 6 << QColor(230, 113, 184);
    QTest::newRow("7") << 7 << QColor(126, 56, 120);
    QTest::newRow("8") << 8 << QColor(229, 20, 0);
    QTest::newRow("9") << 9 << QColor(7, 114, 101);
    QTest::newRow("outside the table") << 42 << QColor(43, 87, 154);
}

// Every accent value sets its colour, which becomes the palette's Highlight.
void tst_OfficeStyle::accentTable()
{
    QFETCH(int, accent);
    QFETCH(QColor, color);
    OfficeStyle style;
    // Moves the style off its default first. Rows 0 and 42 expect the colour a new style already
    // has, so without this step their colour check would pass even if the next call changed
    // nothing.
    style.setAccentColor(QColor(1, 2, 3));
    style.setAccentColor(OfficeStyle::AccentColor(accent));
    QCOMPARE(int(style.accentIndexColor()), accent);
    QCOMPARE(style.accentColor(), color);
    QPalette palette;
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), color);
}

// The look-changing setters re-polish only on a change; the others only store.
void tst_OfficeStyle::setters()
{
    OfficeStyle style;
    QCOMPARE(style.accentIndexColor(), OfficeStyle::AccentColorBlue);
    // The tab bar is the probe for re-polishing: polishing it turns expanding off, so a test that
    // turns it on again can see whether a setter polished the bar. It is declared after the style
    // because setStyle() takes no ownership, and the bar must be destroyed first.
    QTabBar tabBar;
    tabBar.setStyle(&style);
    tabBar.ensurePolished();
    QVERIFY(!tabBar.expanding());

    tabBar.setExpanding(true);
    // These three calls repeat values the style already has: the default accent by index, the same
    // accent by colour, and the flag's default. Expanding stays on, so no polish took place.
    style.setAccentColor(OfficeStyle::AccentColorBlue);
    style.setAccentColor(QColor(43, 87, 154));
    style.setActiveTabAccented(false);
    QVERIFY(tabBar.expanding());

    style.setAccentColor(QColor(10, 20, 30));
    QVERIFY(!tabBar.expanding());
    // A colour given directly belongs to no table entry, so the index reads -1 while accentColor()
    // returns the colour itself.
    QCOMPARE(int(style.accentIndexColor()), -1);
    QCOMPARE(style.accentColor(), QColor(10, 20, 30));

    tabBar.setExpanding(true);
    style.setActiveTabAccented(true);
    QVERIFY(!tabBar.expanding());
    QVERIFY(style.isActiveTabAccented());
    QVERIFY(style.property("activeTabAccented").toBool());

    // Turned on once more, since the last change cleared it. The two setters that follow do change
    // their values, yet must leave the bar alone.
    tabBar.setExpanding(true);
    style.setMDIWindowTitleIgnored(true);
    style.setPopupDecoration(OfficeStyle::PopupFlatDecoration);
    QVERIFY(tabBar.expanding());
    QVERIFY(style.isMDIWindowTitleIgnored());
    QCOMPARE(style.popupDecoration(), OfficeStyle::PopupFlatDecoration);
    QCOMPARE(QByteArray(style.metaObject()->className()), QByteArray("Kavrin::OfficeStyle"));
}

// Hands widgets straight to polish() and unpolish(), so none of them has to be shown or to use
// this style as its own.
void tst_OfficeStyle::polish()
{
    OfficeStyle style;
    QCheckBox check;
    style.polish(&check);
    QVERIFY(check.testAttribute(Qt::WA_Hover));

    QListView list;
    style.polish(&list);
    // The hover attribute belongs on the viewport, as that is the child widget which paints an
    // item view's rows and receives the mouse.
    QVERIFY(list.viewport()->testAttribute(Qt::WA_Hover));

    // The MDI area shows the palette's Dark while polished and gets its own
    // background back afterwards.
    QMdiArea mdi;
    // Set before polish(), because unpolish() has to bring back exactly this colour. It differs
    // from the Dark set below, so the two checks cannot pass on the same value.
    mdi.setBackground(QColor(1, 2, 3));
    QPalette palette = mdi.palette();
    palette.setColor(QPalette::Dark, QColor(40, 50, 60));
    mdi.setPalette(palette);
    style.polish(&mdi);
    QCOMPARE(mdi.background().color(), QColor(40, 50, 60));
    style.unpolish(&mdi);
    QCOMPARE(mdi.background().color(), QColor(1, 2, 3));

    // The attribute serves as a mark the style leaves on a ribbon bar: polish() sets it and
    // unpolish() must take it away again.
    Kavrin::RibbonBar ribbon;
    style.polish(&ribbon);
    QVERIFY(ribbon.testAttribute(Qt::WA_MacSmallSize));
    style.unpolish(&ribbon);
    QVERIFY(!ribbon.testAttribute(Qt::WA_MacSmallSize));
}

void tst_OfficeStyle::sizes()
{
    OfficeStyle style;
    QWidget host;
    // The 30 x 3 contents size handed in does not enter the expected result, which is 46 x 9 for a
    // separator.
    QStyleOptionMenuItem separator;
    separator.menuItemType = QStyleOptionMenuItem::Separator;
    separator.fontMetrics = host.fontMetrics();
    separator.font = host.font();
    // 10 x 9, then the final width rule: 10 + 9 + 27.
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(30, 3), &host), QSize(10 + 9 + 27, 9));

    QStyleOptionButton button;
    button.text = QStringLiteral("OK");
    button.fontMetrics = host.fontMetrics();
    const QSize size = style.sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), &host);
    // The qualified call skips the override and asks the base class, so the expected size follows
    // the font in use. The style then only raises it to 75 x 23: a base size of 90 x 20 would
    // become 90 x 23.
    const QSize common = style.CommonStyle::sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), &host);
    QCOMPARE(size.width(), qMax(common.width(), 75));
    QCOMPARE(size.height(), qMax(common.height(), 23));

    QStyleOptionMenuItem barItem;
    barItem.text = QStringLiteral("File");
    barItem.fontMetrics = host.fontMetrics();
    const QSize base = style.CommonStyle::sizeFromContents(QStyle::CT_MenuBarItem, &barItem, QSize(30, 15), &host);
    // A menu bar item grows by a fixed 16 x 5 over the base size, so a base of 30 x 15 would give
    // 46 x 20.
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuBarItem, &barItem, QSize(30, 15), &host), base + QSize(16, 5));
}

void tst_OfficeStyle::hintsAndRects()
{
    OfficeStyle style;
    QCOMPARE(style.styleHint(QStyle::SH_Menu_MouseTracking), 1);
    QCOMPARE(style.styleHint(QStyle::SH_ComboBox_ListMouseTracking), 1);

    QStyleOption tip;
    tip.rect = QRect(0, 0, 20, 10);
    QStyleHintReturnMask mask;
    // The return value 1 says that the mask was filled in. The 20 x 10 tip has its last pixel at
    // (19, 9), and the mask must leave out the four corner pixels while keeping (1, 0), right
    // beside one of them.
    QCOMPARE(style.styleHint(QStyle::SH_ToolTip_Mask, &tip, nullptr, &mask), 1);
    for (const QPoint &corner : { QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9) })
        QVERIFY(!mask.region.contains(corner));
    QVERIFY(mask.region.contains(QPoint(1, 0)));
    QVERIFY(mask.region.contains(QPoint(10, 5)));

    QStyleOptionComboBox combo;
    // QRect::right() is 99 for a width of 100. With a frame the arrow starts at 99 - 2 - 16 = 81
    // and is 18 wide, without one it starts at 83 and is 16 wide, so both end at column 98.
    combo.rect = QRect(0, 0, 100, 22);
    combo.frame = true;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, nullptr),
             QRect(99 - 2 - 16, 0, 18, 22));
    combo.frame = false;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, nullptr),
             QRect(99 - 16, 0, 16, 22));

    QStyleOptionSlider slider;
    slider.rect = QRect(0, 0, 200, 30);
    slider.orientation = Qt::Horizontal;
    slider.maximum = 10;
    const QRect groove = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, nullptr);
    QCOMPARE(groove.height(), 7);
    // Ticks below the slider push the groove up by the tickmark offset. The first rectangle was
    // taken with the option's default of no ticks, so the difference of the tops is that offset.
    slider.tickPosition = QSlider::TicksBelow;
    const QRect moved = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, nullptr);
    QCOMPARE(groove.top() - moved.top(), style.pixelMetric(QStyle::PM_SliderTickmarkOffset));
}

// The window column is the expected Window colour of each theme. QColor built from a plain RGB
// number ignores the alpha bits, so these colours are opaque.
void tst_OfficeStyle::configurations_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("window");
    QTest::newRow("Office2013 White") << QStringLiteral("Office2013") << QStringLiteral("White") << QColor(0xFFFFFF);
    QTest::newRow("Office2013 Gray") << QStringLiteral("Office2013") << QStringLiteral("Gray") << QColor(0xF3F3F3);
    QTest::newRow("Office2013 Dark") << QStringLiteral("Office2013") << QStringLiteral("Dark") << QColor(0xDEDEDE);
    QTest::newRow("Office2016 Colorful") << QStringLiteral("Office2016") << QStringLiteral("Colorful")
                                         << QColor(0xF3F3F3);
    QTest::newRow("Office2016 White") << QStringLiteral("Office2016") << QStringLiteral("White") << QColor(0xFFFFFF);
    QTest::newRow("Office2016 DarkGray") << QStringLiteral("Office2016") << QStringLiteral("DarkGray")
                                         << QColor(0xB2B2B2);
    QTest::newRow("Office2016 Black") << QStringLiteral("Office2016") << QStringLiteral("Black") << QColor(0x262626);
    QTest::newRow("VisualStudio2019 Blue") << QStringLiteral("VisualStudio2019") << QStringLiteral("Blue")
                                           << QColor(0xCCD5F0);
    QTest::newRow("VisualStudio2019 Dark") << QStringLiteral("VisualStudio2019") << QStringLiteral("Dark")
                                           << QColor(0x2D2D30);
    QTest::newRow("VisualStudio2019 Light") << QStringLiteral("VisualStudio2019") << QStringLiteral("Light")
                                            << QColor(0xEEEEF2);
}

// The three configurations only the office style registers read back whole
// for each of their themes: an active and an inactive palette of readable
// pairs, and the image tints.
void tst_OfficeStyle::configurations()
{
    QFETCH(QString, folder);
    QFETCH(QString, theme);
    QFETCH(QColor, window);
    // Not used again below, but built before load(), since the office style is what registers
    // these configurations.
    OfficeStyle style;
    Kavrin::StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/%1/").arg(folder), theme));
    // Just the active and inactive groups are stored; a disabled group would make this count 3.
    QCOMPARE(config.globalPalette.keys().size(), 2);
    for (int group : { int(QPalette::Active), int(QPalette::Inactive) }) {
        const QHash<int, QBrush> roles = config.globalPalette.value(group);
        QCOMPARE(roles.size(), 8);
        for (const QBrush &brush : roles)
            QVERIFY(brush.color().isValid());
        QCOMPARE(roles.value(QPalette::Window).color(), window);
        // Text on its ground stays readable.
        const auto contrast = [&](QPalette::ColorRole fg, QPalette::ColorRole bg) {
            // This is a difference of lightness on a scale of 0 to 255, not a contrast ratio. On a
            // white window, at 255, a limit of 100 asks for text with a lightness below 155.
            return qAbs(roles.value(fg).color().lightness() - roles.value(bg).color().lightness());
        };
        QVERIFY(contrast(QPalette::WindowText, QPalette::Window) > 100);
        QVERIFY(contrast(QPalette::Text, QPalette::Base) > 100);
        QVERIFY(contrast(QPalette::HighlightedText, QPalette::Highlight) > 60);
    }
    QCOMPARE(config.colorStates.size(), 2);
    QVERIFY(config.colorStates.value(0).isValid());
    QVERIFY(config.colorStates.value(1).isValid());
    QVERIFY(config.widgets.isEmpty());
    // A theme the file does not name reads nothing.
    QVERIFY(config.load(QStringLiteral(":/res/%1/").arg(folder), QStringLiteral("NoSuchTheme")));
    // An unknown theme is no failure, as load() still returns true. The config held the previous
    // theme until then, so the empty palette also shows that a load clears what an earlier one
    // left.
    QVERIFY(config.globalPalette.isEmpty());
}

void tst_OfficeStyle::mdiCaptionGlyphs_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("active");
    const struct {
        const char *name;
        QStyle::SubControl control;
    } buttons[] = { { "close", QStyle::SC_TitleBarCloseButton },
                    { "maximize", QStyle::SC_TitleBarMaxButton },
                    { "minimize", QStyle::SC_TitleBarMinButton } };
    // Three buttons, each active and inactive, give six rows. The control travels as an int and is
    // cast back to a SubControl when its rectangle is looked up.
    for (const auto &button : buttons) {
        QTest::newRow(QByteArray(button.name) + " active") << int(button.control) << true;
        QTest::newRow(QByteArray(button.name) + " inactive") << int(button.control) << false;
    }
}

// An MDI caption's glyphs sit inside their buttons at a size that reads, and
// stand out from the caption: the base style drew them as large as the box.
void tst_OfficeStyle::mdiCaptionGlyphs()
{
    QFETCH(int, button);
    QFETCH(bool, active);
    OfficeStyle style;
    QMdiSubWindow window;
    QStyleOptionTitleBar option;
    // Has to come first: initFrom() fills in the rectangle, palette and state from the window, and
    // the lines below replace them.
    option.initFrom(&window);
    option.rect = QRect(0, 0, 300, 30);
    option.palette = style.standardPalette();
    option.state = QStyle::State_Enabled | (active ? QStyle::State_Active : QStyle::State_None);
    // As a sub-window sets it: the activation travels in the title-bar state.
    option.titleBarState = active ? int(QStyle::State_Active) : 0;
    // The flags tell which buttons the caption has, so the three under test need the minimize,
    // maximize and close hints.
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_All;
    option.text = QStringLiteral("Document");
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, &window);
    }
    const QRect box =
        style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(button), &window) & image.rect();
    // Rules out an empty rectangle as well, which keeps the division by the box's width below
    // valid.
    QVERIFY(box.width() >= 12 && box.height() >= 12);
    // The glyph: the pixels standing out 3:1 from the button's ground at its corner.
    const QColor ground = image.pixelColor(box.topLeft() + QPoint(1, 1));
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so it grows into
    // the bounding box of all pixels that stand out.
    QRect glyph;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (Kavrin::kvr_contrastRatio(image.pixelColor(x, y), ground) >= 3.0)
                glyph |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!glyph.isEmpty(), "no glyph stands out from its button");
    const double widthShare = double(glyph.width()) / box.width();
    // In a box 20 px on each side the glyph may measure up to 12 px each way. A missing glyph is
    // caught by the check above, since a width share of 0 would pass here.
    QVERIFY2(widthShare <= 0.6 && glyph.height() <= 0.6 * box.height(),
             qPrintable(QStringLiteral("glyph %1x%2 in a button of %3x%4")
                            .arg(glyph.width()).arg(glyph.height()).arg(box.width()).arg(box.height())));
    // The size limit alone would accept a small glyph pushed against an edge; this asks for at
    // least one clear pixel on each side.
    QVERIFY(box.adjusted(1, 1, -1, -1).contains(glyph));
}

// Supplies main() with the QApplication that widgets need. It requires just the class declaration,
// so slots may still be defined after it.
QTEST_MAIN(tst_OfficeStyle)
void tst_OfficeStyle::indicatorStates_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("check");
    QTest::newRow("box off") << int(QStyle::PE_IndicatorCheckBox) << int(QStyle::State_Off);
    QTest::newRow("box on") << int(QStyle::PE_IndicatorCheckBox) << int(QStyle::State_On);
    QTest::newRow("radio off") << int(QStyle::PE_IndicatorRadioButton) << int(QStyle::State_Off);
    QTest::newRow("radio on") << int(QStyle::PE_IndicatorRadioButton) << int(QStyle::State_On);
}

// A focused check box or radio is told from a resting one by a 3:1 change,
// and a disabled one is visibly fainter: one step (1.5:1), no more, since its
// edge must still show it is a box (tst_basestylemarks::disabledBoxShows).
void tst_OfficeStyle::indicatorStates()
{
    QFETCH(int, element);
    QFETCH(int, check);
    OfficeStyle style;
    QPalette palette;
    style.polish(palette);
    QCheckBox box;
    QRadioButton radio;
    // The cast gives both branches a common type, as QCheckBox and QRadioButton pointers do not
    // convert to each other.
    QWidget *widget = element == QStyle::PE_IndicatorCheckBox ? static_cast<QWidget *>(&box) : &radio;
    // Resting, focused and disabled, in the order the pictures are compared below. State_None
    // means disabled because it lacks State_Enabled.
    const QStyle::State states[] = { QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_HasFocus,
                                     QStyle::State_None };
    QImage pictures[3];
    for (int i = 0; i < 3; ++i) {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.palette = palette;
        option.rect = QRect(0, 0, 16, 16);
        // Replaces the whole state that initFrom() read from the widget. Palette, size and widget
        // are the same for all three pictures, so their differences come from the state alone.
        option.state = states[i] | QStyle::State(check);
        pictures[i] = QImage(option.rect.size(), QImage::Format_ARGB32);
        pictures[i].fill(palette.color(QPalette::Window));
        QPainter painter(&pictures[i]);
        style.drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, widget);
    }
    // Returns the strongest contrast between pixels at the same place. Two equal pictures give 1,
    // so a state that looks like the resting one fails both limits. The pictures must be of one
    // size, since the second is read at the first one's coordinates.
    const auto change = [](const QImage &a, const QImage &b) {
        double best = 1;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                best = qMax(best, Kavrin::StyleHelper::contrastRatio(QColor::fromRgba(a.pixel(x, y)),
                                                                     QColor::fromRgba(b.pixel(x, y))));
        return best;
    };
    const double focus = change(pictures[0], pictures[1]);
    QVERIFY2(focus >= 3.0, qPrintable(QStringLiteral("focus %1:1").arg(focus)));
    const double disabled = change(pictures[0], pictures[2]);
    QVERIFY2(disabled >= 1.5, qPrintable(QStringLiteral("disabled %1:1").arg(disabled)));
}

#include "tst_officestyle.moc"
