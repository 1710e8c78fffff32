/*
 * Paints window furniture through CommonStyle and its themed relatives (title bars, window and MDI
 * frames, dock titles, auto-hide edges, dock phantoms and guide markers) and checks the result
 * pixel by pixel. A painting test fills a style option, draws it into an image pre-filled with
 * magenta, and reads colours, counts or contrast ratios back. The painters are mostly called
 * straight on the style's private object, where true means the element was handled and false
 * leaves it to someone else, so the return value is checked along with the pixels. TestPrivate and
 * TestStyle let a test switch the private object's answers between calls, while PanelProbe wraps a
 * style to record and simplify its button panels. Tests with a table run once for each row of the
 * slot of the same name ending in _data.
 */
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVector3D>
#include <QtTest>

#include <memory>

#include "kavrin/base/AutoHideWindowStyleOption.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/DockPhantomStyleOption.h"
#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/StyleOptionWindowFrame.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/styles/StyleHelper.h"

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

// Stand-in carrying the class name the dock title painter looks for.
namespace Kavrin {
// Q_OBJECT is what makes the class name visible at run time: without it the meta-object would
// still report QWidget, and dockTitle() could not get its title painted.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

// Magenta occurs nowhere in testPalette(), so with those colours a pixel that still equals it
// exactly was not painted. Several tests count such pixels to prove that something was covered
// completely or left alone.
const QColor Ground(255, 0, 255);

// A private object whose answers the tests choose: whether the style paints
// everything itself, and the configured MDI frame colour.
class TestPrivate : public CommonStylePrivate
{
public:
    bool isKavrinStyle() const override { return kavrin; }
    // Only the MDI frame colour is answered here, whatever group and role are asked for; every
    // other lookup goes on to the real implementation, so the rest of the style keeps its usual
    // colours.
    QColor colorSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const override
    {
        if (className == QLatin1String("QMdiSubWindow") && subControl == QLatin1String("MdiFrameWindow"))
            return mdiFrame;
        return CommonStylePrivate::colorSubControl(className, subControl, group, role);
    }
    // Starts as the plain style. smallFrames() flips it between calls, so the order of the checks
    // there matters.
    bool kavrin = false;
    // A default QColor is invalid, which stands for "no colour configured" until a test assigns
    // one.
    QColor mdiFrame;
};

// Built around a private object the caller has made, so that the caller can keep a pointer to it
// and change its answers while the style is in use.
class TestStyle : public CommonStyle
{
public:
    explicit TestStyle(TestPrivate *d)
        : CommonStyle(*d)
    {
        // The constructor used here takes only the private object, so the base style has to be set
        // separately. Fusion is named outright to keep the results independent of the desktop's
        // default style.
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

// The caption buttons' panel as the control painters draw it: a hovered or
// pressed panel is filled with the Active group's Highlight. Notes every panel.
class PanelProbe : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Records and replaces only tool button panels drawn with a title bar option, which are the
    // caption buttons. Other primitives go on to the wrapped style unchanged.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelButtonTool && option->type == QStyleOption::SO_TitleBar) {
            panels << option->rect;
            // A panel at rest is recorded but not filled, so the caption's own background stays
            // visible under the glyph. The colour comes from the option handed over by the
            // painter, so a changed palette in that option shows up in the pixels.
            if (option->state & (State_MouseOver | State_Sunken))
                painter->fillRect(option->rect, option->palette.color(QPalette::Active, QPalette::Highlight));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because drawPrimitive() is const. The rectangles are in the painter's logical
    // coordinates, so they compare directly with subControlRect() even when the painter is scaled.
    mutable QList<QRect> panels;
};

// Gives the roles set here known, mostly distinct colours, so that a pixel tells which role
// painted it. The three groups start out equal, and the Inactive group then gets its own Base,
// WindowText and Mid.
QPalette testPalette()
{
    QPalette p;
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        p.setColor(g, QPalette::Window, QColor(220, 220, 220));
        p.setColor(g, QPalette::WindowText, QColor(10, 10, 10));
        p.setColor(g, QPalette::Base, QColor(250, 250, 250));
        p.setColor(g, QPalette::Highlight, QColor(0, 100, 200));
        p.setColor(g, QPalette::HighlightedText, QColor(255, 255, 0));
        p.setColor(g, QPalette::Mid, QColor(120, 120, 120));
        p.setColor(g, QPalette::Dark, QColor(60, 60, 60));
        p.setColor(g, QPalette::Shadow, QColor(0, 0, 0));
        p.setColor(g, QPalette::Light, QColor(255, 255, 255));
    }
    // These three differ from the Active group so that a painter reading the wrong group is
    // caught: an inactive caption must come out as (200, 200, 200) with green text, not as (250,
    // 250, 250) with near-black text.
    p.setColor(QPalette::Inactive, QPalette::Base, QColor(200, 200, 200));
    p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 150, 0));
    p.setColor(QPalette::Inactive, QPalette::Mid, QColor(150, 90, 30));
    // Lookups that name no group read Active, also in tests that only drop State_Active from the
    // option. The Inactive colours then appear only if the painter goes by the state.
    p.setCurrentColorGroup(QPalette::Active);
    return p;
}

QImage ground(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Ground);
    return image;
}

// Compares channel by channel, so a tolerance of 2 allows 2 in red, green and blue at the same
// time. Alpha is not compared.
bool near(QRgb a, const QColor &b, int tolerance)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

int countNear(const QImage &image, const QRect &rect, const QColor &color, int tolerance = 0)
{
    int n = 0;
    // Clipping keeps pixel() inside the image. If the two rectangles do not meet, the result is
    // empty, the loops do not run and the count is 0.
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixel(x, y), color, tolerance);
    }
    return n;
}

// Whether the pixel that stands out most from the background in rect is the
// ink or a blend of ink and background: thin glyphs are all antialiased.
bool showsInk(const QImage &image, const QRect &rect, const QColor &background, const QColor &ink)
{
    // Colours are treated as points in RGB space. Antialiasing moves a pixel along the straight
    // line from background to ink, so that line is what the strongest pixel is measured against.
    const QVector3D from(background.red(), background.green(), background.blue());
    const QVector3D to(ink.red(), ink.green(), ink.blue());
    // Starting at the background means that a blank rectangle ends with t = 0 below and is
    // reported as showing no ink.
    QVector3D most = from;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const QVector3D v(qRed(p), qGreen(p), qBlue(p));
            if (v.distanceToPoint(from) > most.distanceToPoint(from))
                most = v;
        }
    }
    // t is how far the strongest pixel has moved from background (0) to ink (1). With background
    // 250 and ink 10 in all channels, a pixel of 70 gives 180 / 240 = 0.75 and just passes. The
    // distance check then rejects a pixel of another hue that happens to project well. Ink and
    // background must differ, or the line has no length and no direction.
    const QVector3D line = to - from;
    const float t = QVector3D::dotProduct(most - from, line) / line.lengthSquared();
    return t >= 0.75f && t <= 1.1f && most.distanceToLine(from, line.normalized()) < 24;
}

// The horizontal extent of the pixels that differ from the background.
QPair<int, int> inkColumns(const QImage &image, const QRect &rect, const QColor &background)
{
    // If nothing differs from the background, the result stays { INT_MAX, -1 }. Callers have to
    // rule that out, for instance by checking that the second value is not negative, before they
    // trust a width or centre.
    int left = INT_MAX, right = -1;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!near(image.pixel(x, y), background, 24)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return { left, right };
}

// Describes an active, enabled 400 x 40 title bar with every sub-control requested. Tests that
// need another size must change both rect and titleBarRect, since they are separate fields.
Kavrin::StyleOptionWindowTitleBar titleBarOption(Qt::WindowFlags flags, QStyle::SubControl hovered)
{
    Kavrin::StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 400, 40);
    option.titleBarRect = QRectF(option.rect);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.titleBarFlags = flags;
    option.subControls = QStyle::SC_All;
    option.fontMetrics = QFontMetrics(QApplication::font());
    // A hover needs both parts: the sub-control says which button is meant, the state says that
    // the pointer is over it. With SC_None neither is set and the bar is at rest.
    if (hovered != QStyle::SC_None) {
        option.activeSubControls = hovered;
        option.state |= QStyle::State_MouseOver;
    }
    return option;
}

} // namespace

// Qt Test finds the private slots by name and runs each X_data() first to build the table for X(),
// so a test and its table must keep matching names.
class tst_PaintersWindow : public QObject
{
    Q_OBJECT

private slots:
    void titleBarButtons_data();
    void titleBarButtons();
    void titleBarGlyphSizes_data();
    void titleBarGlyphSizes();
    void titleBarCaption_data();
    void titleBarCaption();
    void shadeGlyph();
    void restoreGlyphSquares();
    void titleBarDeclinesQtOption();
    void inactiveWindowDiffers_data();
    void inactiveWindowDiffers();
    void captionGlyphsRead_data();
    void captionGlyphsRead();
    void frameWindow_data();
    void frameWindow();
    void frameCornerRadius_data();
    void frameCornerRadius();
    void smallFrames();
    void dockTitle_data();
    void dockTitle();
    void autoHideWindow_data();
    void autoHideWindow();
    void dockPhantom_data();
    void dockPhantom();
    void guideDiamond();
};

// Each row sets window flags, the button looked at and the hovered one, then the expected outcome:
// whether a panel primitive is drawn for the button, its background colour, and the colour of its
// glyph. Flags and sub-controls travel as int and are cast back in the test.
void tst_PaintersWindow::titleBarButtons_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QColor>("panelColor");
    QTest::addColumn<QColor>("glyphColor");
    QTest::addColumn<bool>("pressed");

    const int closable = int(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Without customised hints a window has Qt's default close button; with
    // them and no close hint its close button cannot close.
    const int tool = int(Qt::Tool | Qt::WindowSystemMenuHint);
    // Differs from the tool window only by CustomizeWindowHint, which turns off the default hints.
    // As no close hint is given, the close button is still shown but is expected to stay gray and
    // without a panel, hovered or not.
    const int locked = int(Qt::Tool | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint);
    const int sizable = int(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                            | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    const QColor base(250, 250, 250);
    const QColor text(10, 10, 10);
    QTest::newRow("close hovered") << closable << int(QStyle::SC_TitleBarCloseButton)
                                   << int(QStyle::SC_TitleBarCloseButton) << true << QColor(199, 30, 30)
                                   << QColor(Qt::white) << false;
    // The panel is expected even at rest: the painter still asks for it, and the probe notes it
    // without filling, so the colour found at the corner is the caption's Base.
    QTest::newRow("close at rest") << closable << int(QStyle::SC_TitleBarCloseButton) << int(QStyle::SC_None)
                                   << true << base << text << false;
    QTest::newRow("tool close hovered") << tool << int(QStyle::SC_TitleBarCloseButton)
                                        << int(QStyle::SC_TitleBarCloseButton) << true << QColor(199, 30, 30)
                                        << QColor(Qt::white) << false;
    QTest::newRow("tool close at rest") << tool << int(QStyle::SC_TitleBarCloseButton) << int(QStyle::SC_None)
                                        << true << base << text << false;
    QTest::newRow("locked close hovered") << locked << int(QStyle::SC_TitleBarCloseButton)
                                          << int(QStyle::SC_TitleBarCloseButton) << false << base
                                          << QColor(Qt::gray) << false;
    QTest::newRow("locked close at rest") << locked << int(QStyle::SC_TitleBarCloseButton)
                                          << int(QStyle::SC_None) << false << base << QColor(Qt::gray) << false;
    // The close colours stay with the close button.
    QTest::newRow("max hovered") << sizable << int(QStyle::SC_TitleBarMaxButton)
                                 << int(QStyle::SC_TitleBarMaxButton) << true << QColor(0, 100, 200)
                                 << QColor(255, 255, 0) << false;
    // Nothing is hovered, so the minimise button must show plain caption colours, just as the
    // close button does at rest.
    QTest::newRow("min at rest") << sizable << int(QStyle::SC_TitleBarMinButton) << int(QStyle::SC_None) << true
                                 << base << text << false;
    // Pressed, the close cross stays white on a red deeper than the hover's,
    // 1.5:1 apart from it; another button's glyph keeps the hover's ink while
    // it reads better than the text on the deeper highlight.
    QTest::newRow("close pressed") << closable << int(QStyle::SC_TitleBarCloseButton)
                                   << int(QStyle::SC_TitleBarCloseButton) << false << QColor(133, 20, 20)
                                   << QColor(Qt::white) << true;
    // The panel colour is still the palette's Highlight because PanelProbe fills hovered and
    // pressed panels alike. What this row pins down is that the glyph keeps HighlightedText while
    // the button is held.
    QTest::newRow("max pressed") << sizable << int(QStyle::SC_TitleBarMaxButton)
                                 << int(QStyle::SC_TitleBarMaxButton) << true << QColor(0, 100, 200)
                                 << QColor(255, 255, 0) << true;
}

void tst_PaintersWindow::titleBarButtons()
{
    QFETCH(int, flags);
    QFETCH(int, button);
    QFETCH(int, hovered);
    QFETCH(bool, panel);
    QFETCH(QColor, panelColor);
    QFETCH(QColor, glyphColor);
    QFETCH(bool, pressed);

    // The probe takes ownership of this style and makes itself the style's proxy, so primitives
    // drawn through proxy() reach PanelProbe::drawPrimitive(). The raw pointer stays valid for as
    // long as the probe lives and must not be deleted here.
    auto *style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    PanelProbe probe(style);
    auto option = titleBarOption(Qt::WindowFlags(flags), QStyle::SubControl(hovered));
    if (pressed)
        option.state |= QStyle::State_Sunken;
    // Asks the style for the button's place with the same option that is painted, so the test
    // holds no layout numbers of its own. An empty rectangle would make the pixel checks
    // meaningless and is ruled out first.
    const QRect rect = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(button), nullptr);
    QVERIFY(!rect.isEmpty());

    // Drawn three times as large, so that the thin glyphs have solid pixels.
    const int zoom = 3;
    QImage image = ground(option.rect.size() * zoom);
    {
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        QVERIFY(style->kvr_d()->drawTitleBar(&option, &painter, nullptr));
    }
    // A pressed close button is the telling case: its red is expected on screen while no panel is
    // recorded for its rectangle, so that colour has to be filled by other means.
    QCOMPARE(probe.panels.contains(rect), panel);
    // Maps logical rectangles to image pixels by scaling position and size: (10, 5) with 20 x 20
    // becomes (30, 15) with 60 x 60. The corner probe at +2, +2 thus still lies in the button's
    // first logical pixel.
    auto zoomed = [&](const QRect &r) { return QRect(r.topLeft() * zoom, r.size() * zoom); };
    // The panel shows at the button's corner, the glyph inside.
    QVERIFY2(near(image.pixel(zoomed(rect).topLeft() + QPoint(2, 2)), panelColor, 2),
             qPrintable(QColor(image.pixel(zoomed(rect).topLeft() + QPoint(2, 2))).name()));
    // The glyph is drawn in the button less a sixth of its height, centred
    // by its ink: a hollow square's sides lie near that rectangle's middle third.
    const int inset = rect.height() / 6;
    const QRect glyph = rect.adjusted(inset, inset, -inset, -inset);
    QVERIFY2(showsInk(image, zoomed(glyph), panelColor, glyphColor), qPrintable(glyphColor.name()));
    // Inside a rim of one logical pixel no ground may remain, which shows that the caption is
    // filled beneath the button and not just around it.
    QCOMPARE(countNear(image, zoomed(rect).adjusted(3, 3, -3, -3), Ground), 0);
}

void tst_PaintersWindow::titleBarGlyphSizes_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("100 %") << 1;
    QTest::newRow("200 %") << 2;
}

// Every caption glyph spans about a third of its button, the help mark too.
void tst_PaintersWindow::titleBarGlyphSizes()
{
    QFETCH(int, zoom);
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // All four buttons are made available by their hints, and no hover is set, so every glyph
    // stands on the plain caption colour.
    auto option = titleBarOption(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                     | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                     | Qt::WindowContextHelpButtonHint,
                                 QStyle::SC_None);
    // Both rectangles are replaced to get a 30-pixel bar instead of the helper's 40.
    option.rect = QRect(0, 0, 400, 30);
    option.titleBarRect = QRectF(option.rect);
    option.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMaxButton
                         | QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarContextHelpButton;
    QImage image = ground(option.rect.size() * zoom);
    {
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        QVERIFY(style.kvr_d()->drawTitleBar(&option, &painter, nullptr));
    }
    const QColor base = option.palette.color(QPalette::Base);
    for (QStyle::SubControl button : { QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMaxButton,
                                       QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarContextHelpButton }) {
        // The sub-control rectangle does not know the painter's scale, so it is multiplied by zoom
        // before it is used on the image.
        const QRect rect = style.subControlRect(QStyle::CC_TitleBar, &option, button, nullptr);
        const QRect zoomed(rect.topLeft() * zoom, rect.size() * zoom);
        const auto columns = inkColumns(image, zoomed, base);
        const int width = columns.second - columns.first + 1;
        QVERIFY2(columns.second >= 0, qPrintable(QString::number(button)));
        // "About a third" is checked as a quarter to a half of the button's height. A button 24
        // pixels high allows a glyph 6 to 12 pixels wide, and at 200 % its 48 pixels allow 12 to
        // 24.
        QVERIFY2(width >= zoomed.height() / 4 && width <= zoomed.height() / 2,
                 qPrintable(QStringLiteral("button %1: %2 of %3").arg(button).arg(width).arg(zoomed.height())));
    }
}

void tst_PaintersWindow::titleBarCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("elided");

    QTest::newRow("short active") << QStringLiteral("Doc") << true << false << false;
    QTest::newRow("short inactive") << QStringLiteral("Doc") << false << false << false;
    // Eight repeats make 216 characters, far more than a 400-pixel bar can hold, so the text has
    // to be elided.
    QTest::newRow("long") << QStringLiteral("A very long window caption ").repeated(8) << true << false << true;
    QTest::newRow("transparent") << QStringLiteral("Doc") << true << true << false;
}

void tst_PaintersWindow::titleBarCaption()
{
    QFETCH(QString, text);
    QFETCH(bool, active);
    QFETCH(bool, transparent);
    QFETCH(bool, elided);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    auto option = titleBarOption(Qt::Window | Qt::WindowTitleHint, QStyle::SC_None);
    // With only the label requested no button glyphs are painted, so whatever ink is found in the
    // bar belongs to the text.
    option.subControls = QStyle::SC_TitleBarLabel;
    option.text = text;
    option.extendViewIntoTitleBar = transparent;
    if (!active)
        option.state &= ~QStyle::State_Active;
    // The expected colours name the group outright, while the option's palette stays on Active.
    // The inactive row therefore passes only if the painter picks the group from State_Active.
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    // When the view extends into the title bar, the caption must paint no background of its own,
    // so the ground has to show through around the text.
    const QColor fill = transparent ? Ground : option.palette.color(group, QPalette::Base);
    const QColor ink = option.palette.color(group, QPalette::WindowText);

    QImage image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(style.kvr_d()->drawTitleBar(&option, &painter, nullptr));
    }
    const QRect label = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, nullptr);
    QVERIFY(!label.isEmpty());
    QVERIFY(near(image.pixel(option.rect.bottomRight()), fill, 0));
    // The wide tolerance accepts partly covered pixels of thin letters. More than five of them
    // prove that text was drawn, which also keeps the extent below from being the empty result.
    QVERIFY(countNear(image, label, ink, 60) > 5);
    const auto extent = inkColumns(image, option.rect, fill);
    QVERIFY(extent.first >= label.left());
    QVERIFY(extent.second <= label.right());
    if (elided) {
        // Left-aligned and cut to the label, not centred beyond both ends,
        // with a gap after what stands left of the label and before the
        // buttons to its right.
        QVERIFY2(extent.first >= label.left() + 4, qPrintable(QString::number(extent.first - label.left())));
        // Together with the check before it this puts the first ink 4 to 13 pixels inside the
        // label. The right end is held 4 to 39 pixels inside, leaving room for the dropped part of
        // a word at the ellipsis.
        QVERIFY(extent.first < label.left() + 14);
        QVERIFY2(extent.second <= label.right() - 4, qPrintable(QString::number(label.right() - extent.second)));
        QVERIFY(extent.second > label.right() - 40);
    } else {
        // A caption that fits is centred in the label, not in the whole bar. The 3-pixel allowance
        // covers integer halving and the uneven space around the outer letters.
        const int centre = (extent.first + extent.second) / 2;
        QVERIFY(qAbs(centre - label.center().x()) <= 3);
    }
}

// The shade button rolls the window up: its glyph is not the restore glyph.
void tst_PaintersWindow::shadeGlyph()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    auto option = titleBarOption(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                                     | Qt::WindowShadeButtonHint,
                                 QStyle::SC_None);
    // The maximized state brings up the restore button that the shade glyph is compared with.
    option.titleBarState = Qt::WindowMaximized;
    QImage image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(style.kvr_d()->drawTitleBar(&option, &painter, nullptr));
    }
    const QRect shade = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarShadeButton, nullptr);
    const QRect restore = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarNormalButton, nullptr);
    QVERIFY(!shade.isEmpty());
    QVERIFY(!restore.isEmpty());
    // Images of different size compare as unequal whatever they show. Cutting both to the common
    // size makes the final comparison one of the drawings alone.
    const QSize size = shade.size().boundedTo(restore.size());
    const QImage shadeGlyph = image.copy(QRect(shade.topLeft(), size));
    const QImage restoreGlyph = image.copy(QRect(restore.topLeft(), size));
    // At least one pixel must stand off from the caption; otherwise an empty shade button would
    // also count as different from the restore glyph.
    QVERIFY(countNear(shadeGlyph, shadeGlyph.rect(), option.palette.color(QPalette::Base), 24)
            < shadeGlyph.width() * shadeGlyph.height());
    QVERIFY(shadeGlyph != restoreGlyph);
}

// The restore glyph shows both its windows: the back square's edges read as
// firmly as the front one's, or the glyph reads as maximize.
void tst_PaintersWindow::restoreGlyphSquares()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    auto option = titleBarOption(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint,
                                 QStyle::SC_None);
    option.titleBarState = Qt::WindowMaximized;
    QImage image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(style.kvr_d()->drawTitleBar(&option, &painter, nullptr));
    }
    const QRect restore = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarNormalButton, nullptr);
    QVERIFY(!restore.isEmpty());
    // The button's top-left pixel serves as the background, so contrast is measured against what
    // was really painted there and not against a palette entry.
    const QColor caption = image.pixelColor(restore.topLeft());
    auto contrast = [&](int x, int y) { return Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), caption); };
    // Grows from a null rectangle into the bounding box of all visible ink. The low limit of 1.2
    // lets even a faint back square into the box, so that its edge, and not the front square's, is
    // the one measured below.
    QRect ink;
    for (int y = restore.top(); y <= restore.bottom(); ++y)
        for (int x = restore.left(); x <= restore.right(); ++x)
            if (contrast(x, y) >= 1.2)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(ink.width() >= 6 && ink.height() >= 6);
    // 1 is the lowest possible contrast ratio. The strongest pixel in the box's top row and in its
    // right column is kept, which is where the back square's outer edges lie, and both must reach
    // 3:1.
    double top = 1, right = 1;
    for (int x = ink.left(); x <= ink.right(); ++x)
        top = qMax(top, contrast(x, ink.top()));
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        right = qMax(right, contrast(ink.right(), y));
    QVERIFY2(top >= 3.0 && right >= 3.0, qPrintable(QStringLiteral("top %1:1, right %2:1").arg(top).arg(right)));
}

void tst_PaintersWindow::titleBarDeclinesQtOption()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // A plain Qt title bar option lacks the extra fields of the family's own option. The painter
    // has to refuse it and leave the image untouched, so that the caller can paint it in another
    // way.
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 200, 30);
    QImage image = ground(option.rect.size());
    QPainter painter(&image);
    QVERIFY(!style.kvr_d()->drawTitleBar(&option, &painter, nullptr));
    painter.end();
    QCOMPARE(countNear(image, image.rect(), Ground), image.width() * image.height());
}

// The studio themes 0 to 3, then the office look and the family over Fusion.
static std::unique_ptr<QStyle> lookStyle(int look)
{
    if (look < 4) {
        // Held by its own type first because setTheme() is not part of QStyle. The theme is set
        // before the style is returned, so the palettes callers read from it belong to that theme.
        auto *studio = new Kavrin::AdobePhotoshopStyle;
        studio->setTheme(Kavrin::AdobePhotoshopStyle::Theme(look));
        return std::unique_ptr<QStyle>(studio);
    }
    if (look == 4)
        return std::make_unique<Kavrin::OfficeStyle>();
    return std::make_unique<CommonStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_PaintersWindow::inactiveWindowDiffers_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("element");
    // The studio themes 0 to 3, then the office look and the family over Fusion.
    const char *const looks[] = { "LightGray", "Gray", "DarkGray", "Black", "Office", "Fusion" };
    for (int look = 0; look < 6; ++look) {
        for (const char *element : { "caption", "mdi caption", "frame" }) {
            // The office and family looks leave the sub-window caption to Qt.
            if (look >= 4 && qstrcmp(element, "mdi caption") == 0)
                continue;
            // The name is formatted from both parts, as in "Gray mdi caption". Six looks with
            // three elements, less the two skipped captions, make 16 rows.
            QTest::addRow("%s %s", looks[look], element) << look << QString::fromLatin1(element);
        }
    }
}

// The themes give the inactive group the active colours: the window the user
// works in must still stand out from the others.
void tst_PaintersWindow::inactiveWindowDiffers()
{
    QFETCH(int, look);
    QFETCH(QString, element);

    const std::unique_ptr<QStyle> style = lookStyle(look);
    // The style's own palette is used, and polish() gets its chance to adjust it, so the test sees
    // the colours the look really brings instead of testPalette().
    QPalette palette = style->standardPalette();
    style->polish(palette);
    const Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                  | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                  | Qt::WindowMaximizeButtonHint;

    // Paints the chosen element once in the given state. Everything but the activity is the same
    // for both calls, so any difference between the two images comes from that.
    auto paint = [&](bool active) {
        QImage image = ground(QSize(360, 30));
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        const QStyle::State state = QStyle::State_Enabled | (active ? QStyle::State_Active : QStyle::State_None);
        if (element == QLatin1String("frame")) {
            Kavrin::StyleOptionWindowFrame option;
            option.rect = image.rect();
            option.windowRect = QRectF(option.rect);
            option.frameMargins = QMarginsF(1, 30, 1, 1);
            option.palette = palette;
            option.state = state;
            style->drawPrimitive(QStyle::PE_FrameWindow, &option, &painter, nullptr);
            return image;
        }
        Kavrin::StyleOptionWindowTitleBar family;
        QStyleOptionTitleBar mdi;
        // A reference, so that the shared fields below are written into the chosen object itself.
        // A copy into the base type would cut off the family option's own part, and the style
        // would take it for a plain Qt title bar.
        QStyleOptionTitleBar &option = element == QLatin1String("caption") ? family : mdi;
        option.rect = image.rect();
        family.titleBarRect = QRectF(option.rect);
        option.palette = palette;
        // Here the palette's current group follows the activity too, so the captions must differ
        // when state and palette agree, even if a look gives both groups the same colours.
        option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
        option.state = state;
        option.titleBarFlags = flags;
        // Qt's own styles read a title bar's activity from titleBarState rather than from state,
        // so the bit is needed for elements that end up being painted by the base style.
        option.titleBarState = active ? int(QStyle::State_Active) : 0;
        option.subControls = QStyle::SC_All;
        option.fontMetrics = painter.fontMetrics();
        option.text = QStringLiteral("Document 1");
        style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
        return image;
    };
    const QImage active = paint(true);
    const QImage inactive = paint(false);
    // Tells a painter that drew nothing apart from one that drew both states alike; the comparison
    // after it would fail in either case without saying which.
    QVERIFY(countNear(active, active.rect(), Ground) < active.width() * active.height());
    QVERIFY(active != inactive);
}

void tst_PaintersWindow::captionGlyphsRead_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("pressed");
    const char *const looks[] = { "LightGray", "Gray", "DarkGray", "Black", "Office", "Fusion" };
    const struct
    {
        const char *name;
        QStyle::SubControl control;
    } buttons[] = { { "minimise", QStyle::SC_TitleBarMinButton },
                    { "maximise", QStyle::SC_TitleBarMaxButton },
                    { "close", QStyle::SC_TitleBarCloseButton } };
    // Each of the six looks is combined with three buttons, hovered and held, which gives 36 rows.
    for (int look = 0; look < 6; ++look) {
        for (const auto &button : buttons) {
            QTest::addRow("%s %s hovered", looks[look], button.name) << look << int(button.control) << false;
            QTest::addRow("%s %s held", looks[look], button.name) << look << int(button.control) << true;
        }
    }
}

// A caption button's glyph reads 3:1 on its face under the pointer and
// held down, in every look.
void tst_PaintersWindow::captionGlyphsRead()
{
    QFETCH(int, look);
    QFETCH(int, button);
    QFETCH(bool, pressed);
    const std::unique_ptr<QStyle> style = lookStyle(look);
    QPalette palette = style->standardPalette();
    style->polish(palette);

    Kavrin::StyleOptionWindowTitleBar option;
    QImage image = ground(QSize(400, 30));
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    option.rect = image.rect();
    option.titleBarRect = QRectF(option.rect);
    option.palette = palette;
    // A held button is also under the pointer, so MouseOver stays set and Sunken is added to it.
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    if (pressed)
        option.state |= QStyle::State_Sunken;
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    option.titleBarState = int(QStyle::State_Active);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SubControl(button);
    option.fontMetrics = painter.fontMetrics();
    option.text = QStringLiteral("Document 1");
    style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    painter.end();

    const QRect rect = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(button), nullptr);
    QVERIFY(!rect.isEmpty());
    // Sampled near the left side at mid-height, where the button's face is expected without border
    // or glyph, so it works for looks whose face colour the test does not know.
    const QColor face = image.pixelColor(rect.left() + 2, rect.center().y());
    double strongest = 1.0;
    // The outer 3 pixels are left out so that a border with strong contrast cannot pass for the
    // glyph. The best pixel within counts, because most of a thin glyph is blended with the face.
    const QRect inside = rect.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = qMax(strongest, Kavrin::kvr_contrastRatio(image.pixelColor(x, y), face));
    }
    QVERIFY2(strongest >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(strongest).arg(face.name())));
}

void tst_PaintersWindow::frameWindow_data()
{
    QTest::addColumn<double>("border");
    QTest::addColumn<bool>("active");

    QTest::newRow("no border") << 0.0 << true;
    QTest::newRow("active") << 3.0 << true;
    QTest::newRow("inactive") << 3.0 << false;
}

// The edge parts the window from what lies under it: the active one reads as
// text does on the window, the inactive one is fainter and a visible step
// from it. The window's palette gives the edges, in one colour around it.
void tst_PaintersWindow::frameWindow()
{
    QFETCH(double, border);
    QFETCH(bool, active);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto paint = [&](bool on) {
        Kavrin::StyleOptionWindowFrame option;
        option.rect = QRect(0, 0, 60, 40);
        option.windowRect = QRectF(option.rect);
        // Only the sides and the bottom take the row's border width. The top margin of 30 stands
        // for the caption's height.
        option.frameMargins = QMarginsF(border, 30, border, border);
        option.palette = testPalette();
        option.state = on ? QStyle::State_Active : QStyle::State_None;
        QImage image = ground(option.rect.size());
        QPainter painter(&image);
        style.kvr_d()->drawFrameWindow(&option, &painter, nullptr);
        return image;
    };
    const QImage image = paint(active);
    // The point (30, 20) lies within the 30-pixel top margin, yet it must stay ground: the frame
    // draws its edge around the window and leaves the caption area to the title bar.
    QVERIFY(near(image.pixel(30, 20), Ground, 0));
    const QColor edge = image.pixelColor(0, 0);
    // Without a border nothing may be painted, not even at the corner, and the contrast checks
    // below would have no edge to measure.
    if (border == 0) {
        QCOMPARE(edge, QColor(Ground));
        return;
    }
    // Square corners off Windows 11: the corner pixel is the frame's too.
    for (const QPoint &p : { QPoint(1, 20), QPoint(59, 39), QPoint(30, 38) })
        QVERIFY2(near(image.pixel(p), edge, 0), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    const QColor window = testPalette().color(QPalette::Active, QPalette::Window);
    const double onWindow = Kavrin::StyleHelper::contrastRatio(edge, window);
    // Painted again as active whatever the row says, so that the inactive edge has something to be
    // compared with.
    const QColor activeEdge = paint(true).pixelColor(0, 0);
    if (active) {
        QVERIFY2(onWindow >= Kavrin::StyleHelper::TextReadable, qPrintable(QString::number(onWindow)));
    } else {
        // The inactive edge has two limits: it must still be visible on the window at 2:1, and it
        // must keep a clear step from the active edge so that the two states can be told apart.
        QVERIFY2(onWindow >= 2.0, qPrintable(QString::number(onWindow)));
        QVERIFY2(Kavrin::StyleHelper::contrastRatio(edge, activeEdge) >= Kavrin::StyleHelper::StateFillApart,
                 qPrintable(edge.name() + QLatin1String(" against ") + activeEdge.name()));
    }
}

void tst_PaintersWindow::frameCornerRadius_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("build");
    QTest::addColumn<int>("radius");

    QTest::newRow("windows 10") << false << 19045 << 0;
    // The lowest build that gets rounded corners. A window that is not maximized has radius 0 in
    // the row before it and 6 from here on.
    QTest::newRow("windows 11") << false << 22000 << 6;
    QTest::newRow("windows 11 later") << false << 22631 << 6;
    QTest::newRow("windows 11 maximized") << true << 22631 << 0;
}

void tst_PaintersWindow::frameCornerRadius()
{
    QFETCH(bool, maximized);
    QFETCH(int, build);
    QFETCH(int, radius);
    // The build number is a parameter, not a query, so all rows give the same result on whatever
    // system runs the test.
    QCOMPARE(Kavrin::kvr_windowFrameCornerRadius(maximized, build), radius);
}

// Frames that only count as painted, or are left to the base style.
void tst_PaintersWindow::smallFrames()
{
    // Not deleted here, because the style constructed on the next line is built on this object.
    // The pointer is kept only to change the answers between calls.
    auto *d = new TestPrivate;
    TestStyle style(d);
    // Views the same object through its base class: d changes the answers, p does the painting,
    // and each change takes effect with the next call.
    const CommonStylePrivate *p = d;
    QImage image = ground(QSize(20, 20));
    QPainter painter(&image);

    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, 20, 20);
    frame.palette = testPalette();
    frame.lineWidth = 1;
    QWidget plain;
    // Only an MDI sub-window gets its frame from this option; another widget, or none at all, is
    // declined.
    QVERIFY(!p->drawFrameWindow(&frame, &painter, &plain));
    QVERIFY(!p->drawFrameWindow(&frame, &painter, nullptr));

    // Under the plain style the base style frames an MDI sub-window; an
    // application style without a configured colour leaves it to Qt.
    QMdiSubWindow sub;
    QVERIFY(p->drawFrameWindow(&frame, &painter, &sub));
    d->kavrin = true;
    QVERIFY(!p->drawFrameWindow(&frame, &painter, &sub));
    d->mdiFrame = QColor(10, 200, 10);
    image.fill(Ground);
    QVERIFY(p->drawFrameWindow(&frame, &painter, &sub));
    // With a line width of 1 the configured colour fills columns 0 and 19, the outermost ones of
    // the 20-pixel image, while the middle keeps its ground.
    QVERIFY(near(image.pixel(0, 10), d->mdiFrame, 0));
    QVERIFY(near(image.pixel(19, 10), d->mdiFrame, 0));
    QVERIFY(near(image.pixel(10, 10), Ground, 0));

    // The focus rectangle of the plain style: the base style's tinted box,
    // ringed in the highlight where it stands out 3:1 from the window.
    QStyleOptionFocusRect focus;
    focus.rect = frame.rect;
    focus.palette = testPalette();
    focus.state = QStyle::State_KeyboardFocusChange;
    d->kavrin = false;
    const QColor windowColor = focus.palette.color(QPalette::Window);
    // Filled with the window colour instead of magenta because the ring's contrast is measured
    // against it, and a tinted, half-transparent box would otherwise blend with magenta.
    image.fill(windowColor);
    QVERIFY(p->drawFrameFocusRect(&focus, &painter, nullptr));
    double ring = 1;
    // The four pixels at each end are left out, where corners may be rounded. Columns 4 to 15 of
    // the top row are enough to find the ring's strongest pixel.
    for (int x = 4; x < 16; ++x)
        ring = qMax(ring, Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, 0)), windowColor));
    QVERIFY2(ring >= 3.0, QByteArray::number(ring));
    d->kavrin = true;
    focus.state = QStyle::State_None;
    image.fill(Ground);
    QVERIFY(p->drawFrameFocusRect(&focus, &painter, nullptr));
    // Without a keyboard focus change the call still reports success but paints nothing, which
    // keeps the focus from being drawn by anyone else. All 20 x 20 = 400 pixels stay ground.
    QCOMPARE(countNear(image, image.rect(), Ground), 400);
    // After a keyboard change: a dotted one-pixel border in the highlight,
    // leaning until it stands out from the background colour.
    focus.state = QStyle::State_KeyboardFocusChange;
    focus.backgroundColor = QColor(0, 0, 255);
    // The Highlight (0, 100, 200) has only about 1.5:1 on pure blue, so it must move towards white
    // to reach 3:1. The expected colour comes from the same helper, and the next check confirms
    // that it gets there.
    const QColor dots = Kavrin::StyleHelper::colorStandingOut(focus.palette.color(QPalette::Highlight),
                                                              focus.backgroundColor, Qt::white, 3.0);
    QVERIFY(Kavrin::StyleHelper::contrastRatio(dots, focus.backgroundColor) >= 3.0);
    QVERIFY(p->drawFrameFocusRect(&focus, &painter, nullptr));
    // Every other pixel is set, so a side of 20 holds 10 dots. The inside must still be ground
    // from the last fill, since the call in between painted nothing.
    QCOMPARE(countNear(image, QRect(0, 0, 20, 1), dots), 10);
    QCOMPARE(countNear(image, QRect(19, 0, 1, 20), dots), 10);
    QCOMPARE(countNear(image, QRect(1, 1, 18, 18), Ground), 18 * 18);

    // MDI buttons: only a style that paints everything draws them, and in an
    // MDI area only under a ribbon or a dock main window.
    QStyleOptionComplex mdi;
    mdi.rect = QRect(0, 0, 60, 20);
    mdi.subControls = QStyle::SC_MdiCloseButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiMinButton;
    QWidget window;
    // A child of the window, and so deleted along with it. The plain QWidget above it is neither a
    // ribbon nor a dock main window, which is why the call with this area is declined.
    QMdiArea *area = new QMdiArea(&window);
    d->kavrin = false;
    QVERIFY(!p->drawMdiControls(&mdi, &painter, nullptr));
    d->kavrin = true;
    QVERIFY(!p->drawMdiControls(&mdi, &painter, area));
    QVERIFY(p->drawMdiControls(&mdi, &painter, nullptr));

    // Status bar items and workspace.
    QStatusBar bar;
    // Being a child of the status bar is what makes the label count as an item; the parentless
    // widget is declined with the same option.
    QLabel *item = new QLabel(&bar);
    QVERIFY(p->drawFrameStatusBarItem(&frame, &painter, item));
    QVERIFY(!p->drawFrameStatusBarItem(&frame, &painter, &plain));
    QVERIFY(!p->drawFrameMenu(&frame, &painter, &plain));
    QVERIFY(p->drawWorkspace(&frame, &painter, nullptr));
    // The workspace is filled with the palette's Dark, which is checked in the middle of the
    // image.
    QVERIFY(near(image.pixel(10, 10), QColor(60, 60, 60), 0));
}

void tst_PaintersWindow::dockTitle_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QSize>("buttonsSize");
    QTest::addColumn<QRect>("buttons");

    // 200 x 24, margin 3: the button area ends 3 pixels before the right edge.
    QTest::newRow("active") << true << QSize(36, 16) << QRect(161, 4, 36, 16);
    QTest::newRow("inactive") << false << QSize(36, 16) << QRect(161, 4, 36, 16);
    // A size that makes no sense must give an empty area instead of one reaching past the bar. The
    // null rectangle here selects that check in the test.
    QTest::newRow("negative width") << true << QSize(-5, 16) << QRect();
}

void tst_PaintersWindow::dockTitle()
{
    QFETCH(bool, active);
    QFETCH(QSize, buttonsSize);
    QFETCH(QRect, buttons);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // Passed as the widget so that the painter can recognise it by class name. The same option
    // without a widget is declined below.
    Kavrin::DockTitleBar bar;
    Kavrin::DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 200, 24);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | (active ? QStyle::State_Active : QStyle::State_None);
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.title = QStringLiteral("Layers");
    option.buttonsSize = buttonsSize;
    // For a button size of 36 x 16 the area starts at 200 - 3 - 36 = 161, ends at pixel 196, and
    // is centred vertically at (24 - 16) / 2 = 4.
    const QRect area = style.subElementRect(QStyle::SubElement(CommonStyle::SE_DockTitleBarText), &option, &bar);
    if (buttons.isNull())
        QVERIFY(area.isEmpty());
    else
        QCOMPARE(area, buttons);

    QImage image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(!style.kvr_d()->drawDockWidgetTitle(&option, &painter, nullptr));
        QVERIFY(style.kvr_d()->drawDockWidgetTitle(&option, &painter, &bar));
    }
    const QColor window(220, 220, 220);
    // Activity shows in the fill: the active title is lighter than the window colour, the inactive
    // one darker, at about 200 instead of 220.
    const QColor fill = active ? QColor::fromRgb(Kavrin::StyleHelper::colorMakeLighter(window.rgb(), 0.5))
                               : window.darker(110);
    // Column 150 lies between the end of the title, before 100, and the button area from 161, so
    // only the fill is found there. Columns 0 and 199 are the border.
    QVERIFY(near(image.pixel(150, 12), fill, 0));
    QVERIFY(near(image.pixel(0, 12), window.darker(130), 0));
    QVERIFY(near(image.pixel(199, 12), window.darker(130), 0));
    // The title starts 6 pixels in.
    const auto ink = inkColumns(image, QRect(1, 1, 198, 22), fill);
    // The border was left out of the searched rectangle, or its darker pixels would count as ink.
    // A few pixels beyond 6 are allowed because a letter need not begin exactly at its origin.
    QVERIFY(ink.first >= 6 && ink.first < 10);
    QVERIFY(ink.second < 100);
}

void tst_PaintersWindow::autoHideWindow_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QColor>("firstColor");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<QColor>("secondColor");

    const QColor window(220, 220, 220);
    // 30 x 20 at the origin: right() is 29, bottom() 19.
    QTest::newRow("left") << 1 << QPoint(28, 5) << QColor(0, 0, 0) << QPoint(27, 15) << QColor(60, 60, 60);
    // Right and bottom get the same edge, mirrored: a light line vanished.
    QTest::newRow("right") << 2 << QPoint(0, 5) << QColor(0, 0, 0) << QPoint(1, 15) << QColor(60, 60, 60);
    // A pane at the top has its edge along the bottom: black at 19 - 1 = 18 and dark gray one row
    // further in, at 17. The bottom pane mirrors this with rows 0 and 1.
    QTest::newRow("top") << 3 << QPoint(5, 18) << QColor(0, 0, 0) << QPoint(25, 17) << QColor(60, 60, 60);
    QTest::newRow("bottom") << 4 << QPoint(5, 0) << QColor(0, 0, 0) << QPoint(25, 1) << QColor(60, 60, 60);
    // The same point that is black for a left pane is plain window colour here, so a position of 0
    // draws no edge at all.
    QTest::newRow("none") << 0 << QPoint(28, 5) << window << QPoint(1, 1) << window;
}

void tst_PaintersWindow::autoHideWindow()
{
    QFETCH(int, side);
    QFETCH(QPoint, first);
    QFETCH(QColor, firstColor);
    QFETCH(QPoint, second);
    QFETCH(QColor, secondColor);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    Kavrin::AutoHideWindowStyleOption option;
    option.rect = QRect(0, 0, 30, 20);
    option.palette = testPalette();
    option.position = side;
    QImage image = ground(option.rect.size());
    QPainter painter(&image);
    QVERIFY(style.kvr_d()->drawDockAutoHideFrameWindow(&option, &painter, nullptr));
    QVERIFY(near(image.pixel(first), firstColor, 0));
    QVERIFY(near(image.pixel(second), secondColor, 0));
    // Whatever the side, the area away from the edge is filled with the window colour.
    QVERIFY(near(image.pixel(12, 10), QColor(220, 220, 220), 0));

    // A generic option carries no position, so the painter must decline it.
    QStyleOption plain;
    plain.rect = option.rect;
    QVERIFY(!style.kvr_d()->drawDockAutoHideFrameWindow(&plain, &painter, nullptr));
}

void tst_PaintersWindow::dockPhantom_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<int>("tabPosition");
    QTest::addColumn<QRect>("tab");
    QTest::addColumn<QList<QPoint>>("highlight");
    QTest::addColumn<QList<QPoint>>("gray");
    QTest::addColumn<QList<QPoint>>("untouched");

    // Every row lists points expected in Highlight, in gray and still in ground. Without a tab the
    // right outline covers columns 93 to 99 and the bottom one rows 73 to 79, so (96, 40) and (50,
    // 76) are gray while (89, 69) is inside. In the tab rows, points on both sides of the
    // outline's inner edge pin it down, such as y 16 against y 20.
    const QList<QPoint> none;
    // 100 x 80, line width 7: the outline runs 0..6 from every edge.
    QTest::newRow("no tab") << false << 1 << QRect() << QList<QPoint>{ { 50, 40 }, { 10, 10 }, { 89, 69 } }
                            << QList<QPoint>{ { 3, 40 }, { 50, 3 }, { 96, 40 }, { 50, 76 } } << none;
    // A 30 x 12 tab above: the body starts below it, right of the tab is outside.
    QTest::newRow("tab top") << false << 3 << QRect(0, 0, 30, 12)
                             << QList<QPoint>{ { 10, 10 }, { 50, 40 }, { 50, 20 } }
                             << QList<QPoint>{ { 3, 40 }, { 50, 16 }, { 40, 8 } } << QList<QPoint>{ { 70, 9 } };
    // The same below: the outline hugs the body, no ground shows between them.
    QTest::newRow("tab bottom") << false << 4 << QRect(0, 0, 30, 12)
                                << QList<QPoint>{ { 10, 70 }, { 50, 40 }, { 50, 58 } }
                                << QList<QPoint>{ { 3, 40 }, { 50, 63 } }
                                << QList<QPoint>{ { 70, 70 }, { 70, 76 } };
    // The lists are empty because in a hatched outline no single pixel's colour is promised; the
    // test counts gray pixels instead.
    QTest::newRow("outline") << true << 1 << QRect() << none << QList<QPoint>{} << none;
}

void tst_PaintersWindow::dockPhantom()
{
    QFETCH(bool, outline);
    QFETCH(int, tabPosition);
    QFETCH(QRect, tab);
    QFETCH(QList<QPoint>, highlight);
    QFETCH(QList<QPoint>, gray);
    QFETCH(QList<QPoint>, untouched);

    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    Kavrin::DockPhantomStyleOption option;
    option.rect = QRect(0, 0, 100, 80);
    option.palette = testPalette();
    option.outline = outline;
    option.tabPosition = tabPosition;
    option.tabRect = tab;
    QImage image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(style.kvr_d()->drawDockWidgetPhantom(&option, &painter, nullptr));
    }
    for (const QPoint &p : highlight)
        QVERIFY2(near(image.pixel(p), QColor(0, 100, 200), 0), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : gray)
        QVERIFY2(near(image.pixel(p), QColor(Qt::gray), 0), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : untouched)
        QVERIFY2(near(image.pixel(p), Ground, 0), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    if (outline) {
        // Hatched: half the inside is gray, the other half shows through.
        const int grayCount = countNear(image, QRect(10, 10, 80, 60), QColor(Qt::gray));
        // The inside is 80 x 60 = 4800 pixels, so a half pattern gives about 2400. Counts from
        // 1334 to 3599 pass, which excludes both an empty and a solid fill without fixing the
        // pattern.
        QVERIFY(grayCount > 4000 / 3 && grayCount < 4800 * 3 / 4);
    }
}

void tst_PaintersWindow::guideDiamond()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    Kavrin::DockMarkerStyleOption option;
    option.rect = QRect(0, 0, 40, 40);
    option.palette = testPalette();
    // The hot marker's group with a highlight of its own.
    option.palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 90, 180));
    option.markerFlags = 0;
    option.subControls = QStyle::SubControls(1 | 2 | 4 | 8);
    // Only the marker with value 4 is hot and uses the Active group; the other three use the
    // Inactive colours.
    option.activeSubControls = QStyle::SubControl(4);
    QImage image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(style.kvr_d()->drawGuideDiamond(&option, &painter, nullptr));
    }
    // The frame, then four unshifted window markers over each other.
    QVERIFY(near(image.pixel(0, 20), QColor(60, 60, 60), 0));
    QVERIFY(near(image.pixel(39, 20), QColor(60, 60, 60), 0));
    // (0, 100, 200) is the Inactive Highlight, while the hot marker's would be (0, 90, 180). Where
    // the markers overlap, one of the inactive ones therefore lies on top.
    QVERIFY(near(image.pixel(9, 9), QColor(0, 100, 200), 0));   // caption strip
    QVERIFY(near(image.pixel(31, 25), QColor(0, 100, 200), 0)); // outline right edge
    // Arrows: the left one (inactive) at x 26..30, the right one (active) at 10..14.
    QVERIFY(near(image.pixel(29, 18), QColor(150, 90, 30), 0));
    // The groups have different Mid colours, so an arrow's colour shows which group drew it. (120,
    // 120, 120) has about 3.2:1 on the window, enough to be used as it is.
    QVERIFY(near(image.pixel(11, 18), QColor(120, 120, 120), 0));
    // A faint Mid leans until the arrow shows on the window.
    option.palette.setColor(QPalette::Active, QPalette::Mid, QColor(200, 200, 200));
    // The image is refilled so that nothing from the first painting can satisfy the check. The new
    // Mid has only about 1.2:1 on (220, 220, 220) and must be darkened or lightened to pass.
    image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(style.kvr_d()->drawGuideDiamond(&option, &painter, nullptr));
    }
    const double arrow = Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(11, 18)),
                                                            option.palette.color(QPalette::Window));
    QVERIFY2(arrow >= 3.0, QByteArray::number(arrow));
    // A faint Dark leans until the frame's edge shows on the marker's face.
    option.palette.setColor(QPalette::Active, QPalette::Dark, QColor(0x9f, 0x9f, 0x9f));
    // The faint Mid is still in the option; only Dark changes on top of it. At about 1.9:1 on the
    // window it also falls short of 3:1 and has to be moved.
    image = ground(option.rect.size());
    {
        QPainter painter(&image);
        QVERIFY(style.kvr_d()->drawGuideDiamond(&option, &painter, nullptr));
    }
    const double edge = Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(0, 20)),
                                                           option.palette.color(QPalette::Window));
    QVERIFY2(edge >= 3.0, QByteArray::number(edge));

    // A plain complex option lacks the marker fields, so it must be declined here as well.
    QStyleOptionComplex plain;
    plain.rect = option.rect;
    QPainter painter(&image);
    QVERIFY(!style.kvr_d()->drawGuideDiamond(&plain, &painter, nullptr));
}

// Creates the QApplication that widgets, fonts and styles need before any test runs. The generated
// .moc file has to be included at the end because the Q_OBJECT classes are declared in a source
// file, not in a header.
QTEST_MAIN(tst_PaintersWindow)
#include "tst_painterswindow.moc"
