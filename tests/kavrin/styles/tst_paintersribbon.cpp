/*
 * Checks by pixel and by recorded call how the ribbon painters of Kavrin's CommonStyle draw and
 * what they answer. A test fills a style option, paints it on a transparent image and samples
 * chosen pixels. Most painting enters through a proxy placed above the style, so that nested
 * primitive calls can be noted and the split of a button dictated; painters whose return value
 * matters are called on the private object directly. The style objects live for the whole run, so
 * recorded calls, the split position and the noted label carry over between tests and have to be
 * reset before a test relies on them.
 */
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/TitleBarStyleOption.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/styles/CommonStyle_p.h"

using namespace Kavrin;

namespace {

// Notes the label the ribbon button hands on.
class LabelPrivate : public CommonStylePrivate
{
public:
    // Notes the text and state before the base class paints, so they are the values handed in by
    // the ribbon button's painter, and then lets the usual label be drawn.
    bool drawRibbonButtonLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        // The cast gives null for an option of another type, and then both fields keep what an
        // earlier call left in them.
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            labelText = button->text;
            labelState = button->state;
        }
        return CommonStylePrivate::drawRibbonButtonLabel(option, painter, widget);
    }
    // Mutable because the override is const. The fields hold the latest label, so a test clears
    // the text first if it must know that a label was painted at all.
    mutable QString labelText;
    mutable QStyle::State labelState;
};

// Gives CommonStyle the caller's private object, which is how the ribbon button's painter comes to
// call LabelPrivate's override.
class TestStyle : public CommonStyle
{
public:
    explicit TestStyle(CommonStylePrivate &d)
        : CommonStyle(d)
    {
        // A fixed base style keeps whatever falls through to it from following the platform's
        // default style.
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

// Sits above the style, so that the painters' proxy() calls reach it: notes
// the primitives they hand on and places the ribbon button's two parts.
class Spy : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style passed in, so that style must be on the heap and
    // must not be deleted separately.
    explicit Spy(QStyle *style)
        : QProxyStyle(style)
    {
    }
    // Appends the call before forwarding it, so an outer primitive stands ahead of those painted
    // from within it. The option is read without a check and must not be null when the element is
    // a standard one.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Elements from PE_CustomBase up, the range Qt leaves to custom styles, are forwarded
        // without being noted. The list thus holds just Qt's own primitives, such as arrows and
        // button panels.
        if (element < PE_CustomBase)
            calls.append({element, option->rect, option->state, option->palette.color(QPalette::Shadow)});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Replaces the style's own layout of the ribbon button while splitAt is above 0. Other
    // controls, and other parts of the ribbon button, still get their rectangles from the style.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override
    {
        // The control is compared as a plain number because CC_RibbonButton comes from CommonStyle
        // and not from Qt's ComplexControl values.
        if (unsigned(control) == CommonStyle::CC_RibbonButton && splitAt > 0) {
            const QRect r = option->rect;
            // splitAt is an x coordinate, not a width. For a rectangle over columns 0..59 and
            // splitAt 44, the main part gets columns 0..43 and the menu part 44..59, so the two
            // touch without overlapping.
            if (subControl == SC_ToolButton)
                return QRect(r.left(), r.top(), splitAt - r.left(), r.height());
            if (subControl == SC_ToolButtonMenu)
                return QRect(QPoint(splitAt, r.top()), r.bottomRight());
        }
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    // What is kept of a primitive call. The values are copied out because the option may be a
    // local of the painter and gone by the time a test looks.
    struct Call
    {
        PrimitiveElement element;
        QRect rect;
        State state;
        // The palette's Shadow colour as the primitive received it, which lets titleBar() see a
        // colour passed down through the palette.
        QColor shadow;
    };
    // Gives the earliest call for the element, or null if there was none. The pointer leads into
    // the list, so it holds only until the list is cleared or more painting appends to it.
    const Call *find(PrimitiveElement element) const
    {
        for (const Call &call : calls) {
            if (call.element == element)
                return &call;
        }
        return nullptr;
    }
    // Searches from the end, for painters that may draw the same primitive more than once before
    // the one that counts. The pointer is as short-lived as the one from find().
    const Call *findLast(PrimitiveElement element) const
    {
        for (auto call = calls.crbegin(); call != calls.crend(); ++call) {
            // The reverse iterator is dereferenced and its address taken, which turns it into a
            // plain pointer to the element in the list.
            if (call->element == element)
                return &*call;
        }
        return nullptr;
    }
    // Mutable since drawPrimitive() is const. It grows with each noted call until a test clears
    // it, so a test that searches it clears it before painting.
    mutable QList<Call> calls;
    // 0 leaves the layout to the style. A test that sets it must put it back, as the same proxy
    // serves the tests that follow.
    int splitAt = 0;
};

// Starts fully transparent, so a pixel with alpha 0 is one on which nothing visible was painted. A
// new QImage has undefined contents, which is why the fill can't be left out.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Compares channel by channel and includes alpha, so an unpainted pixel (0, 0, 0, 0) does not pass
// for opaque black. The default tolerance takes up small rounding differences from blending and
// premultiplied storage.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// A macro and not a function, so that a failure returns from the test itself and is reported at
// the line that compares. Both arguments appear twice in it and should have no side effects.
#define COMPARE_COLOR(actual, expected)                                                                  \
    QVERIFY2(near(actual, expected), qPrintable(QStringLiteral("%1 != %2").arg((actual).name(QColor::HexArgb), \
                                                                                (expected).name(QColor::HexArgb))))

// Columns holding ink other than the background, in the rows top..bottom and
// the columns left..right (the whole width by default).
QPair<int, int> inkColumns(const QImage &image, const QColor &background, int top, int bottom, int left = 0,
                           int right = -1)
{
    // Both stay -1 if no column holds ink. Callers that expect ink therefore test first against 0
    // or a higher bound before they trust the pair.
    int first = -1, last = -1;
    // A negative right stands for the image's last column; both ends of the range are included.
    for (int x = left; x <= (right < 0 ? image.width() - 1 : right); ++x) {
        for (int y = top; y <= bottom; ++y) {
            // The wide tolerance lets faint antialiased edges count as background, so the columns
            // found are those of clearly visible ink.
            if (!near(image.pixelColor(x, y), background, 40)) {
                if (first < 0)
                    first = x;
                last = x;
                // One inked pixel settles the column, so the rows below it need no look.
                break;
            }
        }
    }
    return {first, last};
}

// The greys differ by at least 5 per channel, more than near()'s default tolerance of 3, so a
// sampled pixel tells which role was used. Button (250) and Light (255) are the closest pair. A
// changed value must keep that distance.
QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::Button, QColor(250, 250, 250));
    palette.setColor(QPalette::Midlight, QColor(200, 200, 200));
    palette.setColor(QPalette::Mid, QColor(150, 150, 150));
    palette.setColor(QPalette::Dark, QColor(100, 100, 100));
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

// Equals the colour of an untouched canvas pixel, so it serves both as the expected value for
// "nothing painted" and as the background in inkColumns().
const QColor None = Qt::transparent;

} // namespace

// Qt Test runs initTestCase() first, then the tests in the order of their declaration, and
// cleanupTestCase() last. A slot ending in _data supplies the rows for the slot named without it,
// so the two names have to be changed together.
class tst_PaintersRibbon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void declines_data();
    void declines();
    void bar_data();
    void bar();
    void tab_data();
    void tab();
    void reducedGroupArrow_data();
    void reducedGroupArrow();
    void groupParts();
    void scrollButton_data();
    void scrollButton();
    void panelButton_data();
    void panelButton();
    void ribbonButton_data();
    void ribbonButton();
    void sliderButton_data();
    void sliderButton();
    void systemButton_data();
    void systemButton();
    void titleBar_data();
    void titleBar();
    void titleBarHeaderCut();

private:
    // Kept beside the style so that tests can call painters and colour helpers on it and read the
    // label it noted.
    LabelPrivate *d = nullptr;
    TestStyle *style = nullptr;
    // The entry point for painting in most tests. Calling the style directly would bypass the
    // subControlRect() override.
    Spy *spy = nullptr;
    // Filled from testPalette(). The data functions build their expected colours from the same
    // function, so painted and expected colours change together.
    QPalette palette;
};

void tst_PaintersRibbon::initTestCase()
{
    // The three objects are built from the inside out, as each is handed to the next one's
    // constructor.
    d = new LabelPrivate;
    style = new TestStyle(*d);
    spy = new Spy(style);
    palette = testPalette();
}

void tst_PaintersRibbon::cleanupTestCase()
{
    // Deleting the proxy also deletes the style it owns, so style must not be deleted here as
    // well.
    delete spy;
}

// What each painter answers for an option it does not take, and that it
// then paints nothing.
void tst_PaintersRibbon::declines_data()
{
    // Selects the branch in declines(); an unknown name fails the row. The second column is the
    // value that the painter returns.
    QTest::addColumn<QString>("painter");
    QTest::addColumn<bool>("answer");
    // The answer differs between painters, so each row pins its own and a blanket change of the
    // return value would show up here.
    QTest::newRow("bar area") << "barArea" << false;
    QTest::newRow("bar frame") << "barFrame" << true;
    QTest::newRow("tab") << "tab" << true;
    QTest::newRow("tab label") << "tabLabel" << true;
    QTest::newRow("group label") << "groupLabel" << true;
    QTest::newRow("reduced group") << "reducedGroup" << false;
    QTest::newRow("scroll button") << "scrollButton" << false;
    QTest::newRow("panel button") << "panelButton" << true;
    QTest::newRow("ribbon button") << "ribbonButton" << true;
    QTest::newRow("button label") << "buttonLabel" << true;
    QTest::newRow("system button") << "systemButton" << false;
    QTest::newRow("title bar button") << "titleBarButton" << true;
    QTest::newRow("title bar widget") << "titleBarWidget" << false;
    // These two rows pass a null pointer in place of an option of another type.
    QTest::newRow("frame group without option") << "frameGroupNull" << true;
    QTest::newRow("slider button without option") << "sliderNull" << true;
}

void tst_PaintersRibbon::declines()
{
    QFETCH(QString, painter);
    QFETCH(bool, answer);
    // The base option type, which qstyleoption_cast refuses to turn into any of the more specific
    // ribbon options.
    QStyleOption plain;
    plain.rect = QRect(0, 0, 40, 40);
    plain.palette = palette;
    // Enabled, hovered and selected together would bring out fills and outlines, so a painter that
    // went ahead regardless would be likely to leave visible pixels.
    plain.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Selected;
    QStyleOptionComplex complex;
    complex.rect = plain.rect;
    complex.palette = palette;
    complex.state = plain.state;
    // A Qt tab (version 3) is no ribbon tab; a plain tool button no system button.
    QStyleOptionTab qtTab;
    // The tab gets a rectangle and a text, so that a painter which accepted it would have
    // something to draw.
    qtTab.rect = plain.rect;
    qtTab.text = QStringLiteral("Tab");
    qtTab.state = plain.state;

    QImage image = canvas(40, 40);
    QPainter p(&image);
    // Starts as the opposite of the expected answer, so the comparison passes only if a painter
    // has really set it.
    bool result = !answer;
    // The painters are called on the private object because QStyle's draw functions return nothing
    // and would hide the answer.
    if (painter == "barArea") result = d->drawRibbonBarArea(&plain, &p, nullptr);
    else if (painter == "barFrame") result = d->drawRibbonBarFrame(&plain, &p, nullptr);
    else if (painter == "tab") result = d->drawRibbonTab(&qtTab, &p, nullptr);
    else if (painter == "tabLabel") result = d->drawRibbonTabShapeLabel(&qtTab, &p, nullptr);
    else if (painter == "groupLabel") result = d->drawRibbonGroupLabel(&plain, &p, nullptr);
    else if (painter == "reducedGroup") result = d->drawRibbonReducedGroup(&plain, &p, nullptr);
    else if (painter == "scrollButton") result = d->drawRibbonGroupScrollButton(&plain, &p, nullptr);
    else if (painter == "panelButton") result = d->drawRibbonPanelButton(&plain, &p, nullptr);
    else if (painter == "ribbonButton") result = d->drawRibbonButton(&complex, &p, nullptr);
    else if (painter == "buttonLabel") result = d->drawRibbonButtonLabel(&plain, &p, nullptr);
    else if (painter == "systemButton") {
        // Has the right base type for a button but isn't a RibbonSystemButtonStyleOption, which is
        // what systemButton() passes when it expects painting.
        QStyleOptionToolButton button;
        button.rect = plain.rect;
        button.state = plain.state;
        result = d->drawRibbonSystemButton(&button, &p, nullptr);
    } else if (painter == "titleBarButton") result = d->drawRibbonTitleBarButton(&plain, &p, nullptr);
    else if (painter == "titleBarWidget") {
        // Qt's own title bar option, where titleBar() passes a TitleBarStyleOption.
        QStyleOptionTitleBar titleBar;
        titleBar.rect = plain.rect;
        titleBar.text = QStringLiteral("Title");
        result = d->drawRibbonTitleBarWidget(&titleBar, &p, nullptr);
    } else if (painter == "frameGroupNull") result = d->drawRibbonFrameGroup(nullptr, &p, nullptr);
    else if (painter == "sliderNull") result = d->drawRibbonSliderButton(nullptr, &p, nullptr);
    else QFAIL("unknown painter");
    // The painter is closed before the image is read, so that the drawing is finished and nothing
    // is still active on the image.
    p.end();
    QCOMPARE(result, answer);
    // The canvas began with alpha 0 everywhere, so a single pixel above that shows that something
    // was painted.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y).alpha(), 0);
    }
}

// The bar's background and the page frame: the bottom line of a minimized
// ribbon and the gap the page frame leaves under the current tab.
void tst_PaintersRibbon::bar_data()
{
    // Either "area" or any other word, which bar() takes as the frame.
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QColor>("context");
    // Expected at: top row left of the tab, top row under the tab, bottom row
    // left of the tab, bottom row under the tab, right edge middle.
    QTest::addColumn<QColor>("topOutside");
    QTest::addColumn<QColor>("topGap");
    QTest::addColumn<QColor>("bottomOutside");
    QTest::addColumn<QColor>("bottomGap");
    QTest::addColumn<QColor>("right");

    // Taken from testPalette() again, the same source as the palette that bar() paints with.
    const QPalette pal = testPalette();
    const QColor window = pal.color(QPalette::Window);
    const QColor button = pal.color(QPalette::Button);
    const QColor midlight = pal.color(QPalette::Midlight);
    // lighter(135) multiplies the brightness by 1.35, so the Dark grey of 100 becomes 135, well
    // apart from Midlight's 200 and Window's 240.
    const QColor bottomLine = pal.color(QPalette::Dark).lighter(135);
    const QColor green(0, 160, 0);
    // The first row has no line at all; the second expects the line along the whole bottom, with
    // no gap under the tab.
    QTest::newRow("area") << "area" << 1 << false << QColor() << window << window << window << window << window;
    QTest::newRow("area minimized")
        << "area" << 1 << true << QColor() << window << window << bottomLine << bottomLine << window;
    // With position 1 the gap is in the top line: Button shows through under the tab while the
    // other samples lie on the Midlight outline.
    QTest::newRow("frame tabs above")
        << "frame" << 1 << false << QColor() << midlight << button << midlight << midlight << midlight;
    // With the tabs above, the context colour reaches just the top line; the bottom and the right
    // edge stay Midlight.
    QTest::newRow("frame tabs above, context")
        << "frame" << 1 << false << green << green << button << midlight << midlight << midlight;
    // With position 2 the gap moves to the bottom row and the top line runs through.
    QTest::newRow("frame tabs below")
        << "frame" << 2 << false << QColor() << midlight << midlight << midlight << button << midlight;
    // Unlike with the tabs above, the context colour here also covers the right edge and the line
    // opposite the tabs.
    QTest::newRow("frame tabs below, context")
        << "frame" << 2 << false << green << green << green << green << button << green;
    // A position that is neither 1 nor 2 gets the fill without any outline.
    QTest::newRow("frame other position")
        << "frame" << 0 << false << QColor() << button << button << button << button << button;
}

void tst_PaintersRibbon::bar()
{
    QFETCH(QString, element);
    QFETCH(int, position);
    QFETCH(bool, minimized);
    QFETCH(QColor, context);
    QFETCH(QColor, topOutside);
    QFETCH(QColor, topGap);
    QFETCH(QColor, bottomOutside);
    QFETCH(QColor, bottomGap);
    QFETCH(QColor, right);

    RibbonStyleOption option;
    option.rect = QRect(0, 0, 120, 60);
    option.palette = palette;
    option.minimized = minimized;
    option.tabBarPosition = position;
    option.contextColor = context;
    // Covers columns 40..69, so the samples at x 55 lie under the tab and those at x 20 beside it.
    // The same rectangle serves the rows with tabs below, where the gap is expected in row 59, so
    // its columns decide the gap and not its rows.
    option.currentTabRect = QRect(40, 0, 30, 20);
    QImage image = canvas(120, 60);
    QPainter p(&image);
    spy->drawPrimitive(QStyle::PrimitiveElement(element == "area" ? CommonStyle::PE_RibbonBarArea
                                                                  : CommonStyle::PE_RibbonBarFrame),
                       &option, &p, nullptr);
    p.end();
    // Rows 0 and 59 and column 119 are the outermost pixels of the 120 by 60 image, where the
    // one-pixel lines are expected.
    COMPARE_COLOR(image.pixelColor(20, 0), topOutside);
    COMPARE_COLOR(image.pixelColor(55, 0), topGap);
    COMPARE_COLOR(image.pixelColor(20, 59), bottomOutside);
    COMPARE_COLOR(image.pixelColor(55, 59), bottomGap);
    COMPARE_COLOR(image.pixelColor(119, 30), right);
}

// The tab in its states: outlined and open at the bottom when selected or
// hovered; otherwise only a compact tab's separator or a context group's bars.
void tst_PaintersRibbon::tab_data()
{
    // Holds the QStyle state flags as an integer, converted back in tab().
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("context");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    // Sampled at the left edge's middle, the centre, the right edge's middle,
    // the bottom row's middle.
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("centre");
    QTest::addColumn<QColor>("right");
    QTest::addColumn<QColor>("bottom");

    // Some expected values below are placeholders, not colours: very dark greys that the check in
    // tab() reads as a rule, such as a minimum contrast. A real expected colour must not equal one
    // of them.
    const QPalette pal = testPalette();
    const QColor button = pal.color(QPalette::Button);
    const QColor midlight = pal.color(QPalette::Midlight);
    const QColor green(0, 160, 0);
    const int selected = QStyle::State_Enabled | QStyle::State_Selected;
    const int hovered = QStyle::State_Enabled | QStyle::State_MouseOver;
    const int plain = QStyle::State_Enabled;
    // State_Small is what marks a tab as compact.
    const int small = QStyle::State_Enabled | QStyle::State_Small;
    // The open page's outline stands out at 3:1 against the tab row
    // (QColor(2, 2, 2) below); a hovered tab keeps the faint line over a fill
    // that stands 1.3:1 from the tab row (QColor(4, 4, 4) below).
    QTest::newRow("selected") << selected << QColor() << false << false << QColor(2, 2, 2) << button << QColor(2, 2, 2)
                              << button;
    // Selection outweighs first and last: the edges show the outline in the plain context colour,
    // not the bars' gradient. The fill stays Button.
    QTest::newRow("selected, context") << selected << green << true << true << green << button << green << button;
    QTest::newRow("hovered") << hovered << QColor() << false << false << midlight << QColor(4, 4, 4) << midlight
                             << QColor(4, 4, 4);
    // Without a context, selection, hover or compact flag the tab paints nothing at the sampled
    // points.
    QTest::newRow("plain") << plain << QColor() << false << false << None << None << None << None;
    // A contextual tab wears a tint of its context's colour (QColor(3, 3, 3) below).
    QTest::newRow("plain, context, inside group")
        << plain << green << false << false << QColor(3, 3, 3) << QColor(3, 3, 3) << QColor(3, 3, 3) << QColor(3, 3, 3);
    // A compact tab's separator is a mark, 3:1 on the row.
    QTest::newRow("compact") << small << QColor() << false << false << None << None << QColor(2, 2, 2) << None;
    // Compact outweighs the context: neither the tint nor the first tab's bar is expected, just
    // the separator at the right edge.
    QTest::newRow("compact, context first") << small << green << true << false << None << None << QColor(2, 2, 2)
                                            << None;
    // The bars' gradient is still dark a quarter down.
    QTest::newRow("context first") << plain << green << true << false << QColor(1, 1, 1) << QColor(3, 3, 3)
                                   << QColor(3, 3, 3) << QColor(3, 3, 3);
    // The mirror image of the row before, with the bar at the right edge and the tint elsewhere.
    QTest::newRow("context last") << plain << green << false << true << QColor(3, 3, 3) << QColor(3, 3, 3)
                                  << QColor(1, 1, 1) << QColor(3, 3, 3);
}

void tst_PaintersRibbon::tab()
{
    QFETCH(int, state);
    QFETCH(QColor, context);
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(QColor, left);
    QFETCH(QColor, centre);
    QFETCH(QColor, right);
    QFETCH(QColor, bottom);

    RibbonOptionHeaderStyleOption option;
    // The tab covers columns 10..69 of an 80 pixel wide image, so x 10 and x 69 are its edge
    // columns and x 40 is its middle.
    option.rect = QRect(10, 0, 60, 24);
    option.palette = palette;
    option.state = QStyle::State(state);
    option.contextColor = context;
    option.firstTab = first;
    option.lastTab = last;
    QImage image = canvas(80, 24);
    QPainter p(&image);
    spy->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, &p, nullptr);
    p.end();

    // Only a selected tab reaches the last row; the others end short of it by the overlap metric.
    const bool selected = state & QStyle::State_Selected;
    const int overlap = style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabsOverlap));
    // With an overlap of 1, for instance, an unselected tab ends in row 22 and a selected one in
    // row 23.
    const int bottomRow = 23 - (selected ? 0 : overlap);
    // Matches the placeholder colours by exact equality before anything else, and turns each into
    // its own rule. Any other value is compared as a real colour.
    auto check = [&](const QColor &actual, const QColor &expected) {
        // QColor(1, 1, 1) stands for "the bar's gradient": darker than white, opaque.
        if (expected == QColor(1, 1, 1))
            return actual.alpha() == 255 && actual.lightness() < 200;
        // QColor(2, 2, 2): an outline of 3:1 against the window.
        if (expected == QColor(2, 2, 2))
            return StyleHelper::contrastRatio(actual, palette.color(QPalette::Window)) >= 3.0;
        // QColor(3, 3, 3): a see-through tint of the context's green.
        if (expected == QColor(3, 3, 3))
            return actual.alpha() > 0 && actual.alpha() < 255 && actual.green() > 2 * actual.red();
        // QColor(4, 4, 4): a fill 1.3:1 from the window.
        if (expected == QColor(4, 4, 4))
            return actual.alpha() == 255 && StyleHelper::contrastRatio(actual, palette.color(QPalette::Window)) >= 1.3;
        // Reached by real colours and by None, for which near() also compares the alpha.
        return near(actual, expected);
    };
    // A bar's gradient is sampled at row 5, where it is still dark, and other edges at half
    // height. The centre stays at row 12 in either case.
    const int y = first || last ? 5 : 12;
    QVERIFY2(check(image.pixelColor(10, y), left), qPrintable(image.pixelColor(10, y).name(QColor::HexArgb)));
    QVERIFY(check(image.pixelColor(40, 12), centre));
    // The last tab's bar lies inside its right edge.
    QVERIFY2(check(image.pixelColor(69, y), right), qPrintable(image.pixelColor(69, y).name(QColor::HexArgb)));
    QVERIFY(check(image.pixelColor(40, bottomRow), bottom));
    // Nothing below the shortened tab, and the bottom corners stay open.
    if (!selected)
        COMPARE_COLOR(image.pixelColor(40, 23), None);
    if (left.alpha() == 255 && !first)
        QVERIFY(!near(image.pixelColor(10, bottomRow), left));
}

// The reduced group's arrow: centred under one line, after the last word of
// a wrapped caption, and the whole caption moved left when it overflows.
void tst_PaintersRibbon::reducedGroupArrow_data()
{
    // The third column states whether the caption is expected to wrap; it chooses which checks
    // reducedGroupArrow() makes and is not measured.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wraps");
    // A single word offers no place to break, so the arrow goes below it.
    QTest::newRow("one line") << "Font" << 80 << false;
    QTest::newRow("wrapped") << "Clipboard Tools" << 80 << true;
    // The long last word leaves little or no room for the arrow beside it, which is the case where
    // the caption has to move left.
    QTest::newRow("wrapped, overflowing") << "Paragraph Alignmentsettings" << 90 << true;
}

void tst_PaintersRibbon::reducedGroupArrow()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, wraps);

    RibbonGroupStyleOption option;
    option.rect = QRect(0, 0, width, 90);
    option.palette = palette;
    option.state = QStyle::State_Enabled;
    option.text = text;
    // The test measures with the same metrics that it hands to the painter, so its expected
    // positions follow whatever font the machine provides.
    option.fontMetrics = QFontMetrics(QApplication::font());
    QImage image = canvas(width, 90);
    // White replaces the transparent canvas so that the caption blends onto an opaque background,
    // which inkColumns() is then told to ignore.
    image.fill(Qt::white);
    // Without this, find() could return a call left by an earlier row or test.
    spy->calls.clear();
    QPainter p(&image);
    spy->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &option, &p, nullptr);
    p.end();

    const Spy::Call *panel = spy->find(QStyle::PE_PanelButtonTool);
    QVERIFY(panel);
    // The panel must take the whole group, not just the part around the icon.
    QCOMPARE(panel->rect, option.rect);
    const Spy::Call *arrow = spy->find(QStyle::PE_IndicatorArrowDown);
    QVERIFY(arrow);
    QVERIFY(arrow->state & QStyle::State_Enabled);

    const QFontMetrics &metrics = option.fontMetrics;
    // The painter's spacing, scaled in the same way as in the style, so that the expected
    // positions hold at other resolutions too.
    const int m3 = CommonStylePrivate::dpiScaled(3, nullptr);
    // Rebuilds the rectangle in which the caption is laid out. For a width of 80 and no scaling,
    // m3 is 3 and the top offset 4 * 6 = 24, so the text has columns 3..76 and starts in row 24.
    const QRect textRect = option.rect.adjusted(m3, 4 * CommonStylePrivate::dpiScaled(6, nullptr), -m3, 0);
    // A capital and a letter with a descender together give the height of a full line.
    const int lineHeight = metrics.boundingRect(QStringLiteral("Ag")).height();
    // The caption's ink, between its top and the arrow's bottom.
    // Inside the panel's frame.
    const QPair<int, int> ink =
        inkColumns(image, Qt::white, textRect.top(), textRect.top() + 3 * lineHeight, 2, width - 3);
    QVERIFY(ink.first >= 0);
    if (!wraps) {
        // With one line the arrow is centred on the text's own centre, which is measured and not
        // taken from the rectangle, so rounding matches.
        QCOMPARE(arrow->rect.left(),
                 metrics.boundingRect(textRect, Qt::AlignHCenter, text).center().x() - arrow->rect.width() / 2);
        // More than a line below the top of the text, hence under the caption and not beside it.
        QVERIFY(arrow->rect.top() > textRect.top() + lineHeight);
        return;
    }
    // Right of the last word, on the last line, inside the text rectangle.
    QVERIFY(arrow->rect.left() > option.rect.width() / 2);
    // Both the arrow and, further down, the caption's ink must end within the text rectangle, even
    // for the overflowing row.
    QVERIFY(arrow->rect.right() <= textRect.right());
    QVERIFY(arrow->rect.top() > textRect.top() + lineHeight / 2);
    QVERIFY(ink.second <= textRect.right());
    const QString lastWord = text.split(QLatin1Char(' ')).constLast();
    // Where the arrow would start if nothing had to move: one gap to the right of the last word,
    // centred as if alone on its line. For "Clipboard Tools" that word is "Tools".
    const int natural = metrics.boundingRect(textRect, Qt::AlignHCenter, lastWord).right() + m3;
    // QRect counts its right column as inside, hence the -1. If natural is 70 and the arrow 10
    // wide, it would end at column 79; with the text ending at 76 its right edge is expected at
    // 76. If it fits, it stays at natural.
    if (natural + arrow->rect.width() - 1 > textRect.right())
        QCOMPARE(arrow->rect.right(), textRect.right());
    else
        QCOMPARE(arrow->rect.left(), natural);
}

// The group separator, the caption strip (clear of the option button) and
// the option button's icon.
void tst_PaintersRibbon::groupParts()
{
    RibbonGroupStyleOption option;
    option.rect = QRect(0, 0, 100, 80);
    option.palette = palette;
    option.state = QStyle::State_Enabled;
    // Far wider than the group, so the caption has to be elided and would run under the option
    // button if that were not kept clear.
    option.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW");
    option.textElideMode = Qt::ElideRight;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // With a height of 80 the caption strip takes rows 60..79, and the 16 pixels for the option
    // button below take columns 84..99.
    option.titleHeight = 20;
    option.optionButtonWidth = 16;
    option.fontMetrics = QFontMetrics(QApplication::font());

    QImage image = canvas(100, 80);
    QPainter p(&image);
    // The painter gets the font from which the option's metrics were made, so that measuring and
    // drawing agree.
    p.setFont(QApplication::font());
    spy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGroup), &option, &p, nullptr);
    spy->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGroupLabel), &option, &p, nullptr);
    p.end();
    // Midlight taken to a mark's 3:1 on the page and on the window.
    const QColor line = image.pixelColor(98, 0);
    // The separator must stand out against both colours it may lie next to, so neither contrast
    // can stand in for the other.
    for (const QPalette::ColorRole role : { QPalette::Button, QPalette::Window })
        QVERIFY(StyleHelper::contrastRatio(line, palette.color(role)) >= 3.0);
    // The line ends in row 73, which leaves the last six rows free, and lies in column 98, next to
    // the group's last column, which stays empty.
    COMPARE_COLOR(image.pixelColor(98, 73), line);
    COMPARE_COLOR(image.pixelColor(98, 74), None);
    COMPARE_COLOR(image.pixelColor(99, 30), None);
    // The elided caption sits in the bottom strip, left of the option button.
    const QPair<int, int> ink = inkColumns(image, None, 60, 79, 0, 96);
    // The search stops at column 96, so the separator in column 98 can't be taken for caption ink.
    // A result below 84 keeps the caption off the option button.
    QVERIFY(ink.first >= 0);
    QVERIFY(ink.second < 100 - 16);
    // Above the strip the separator is the leftmost ink, so no part of the caption has strayed
    // upwards.
    QCOMPARE(inkColumns(image, None, 0, 59).first, 98);

    QImage button = canvas(24, 24);
    QPainter q(&button);
    QStyleOption buttonOption;
    buttonOption.rect = QRect(0, 0, 24, 24);
    buttonOption.palette = palette;
    buttonOption.state = QStyle::State_Enabled;
    spy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonOptionButton), &buttonOption, &q, nullptr);
    q.end();
    // Also proves that there is an icon, since inkColumns() would give -1 for an empty image.
    QVERIFY(inkColumns(button, None, 3, 20).first >= 3);
}

void tst_PaintersRibbon::scrollButton_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("arrowType");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<int>("arrow");

    const QPalette pal = testPalette();
    const QColor window = pal.color(QPalette::Window);
    // lighter(180) would raise the Highlight's brightness of 215 to 387. Qt stops at 255 and takes
    // the excess from the saturation, so the result is a paler blue, not just a brighter one.
    const QColor active = pal.color(QPalette::Highlight).lighter(180);
    // A pale tint of the highlight, moved towards it until it stands 1.5:1
    // from the window, as a state's fill does; pressed a step apart from it.
    const QColor hoverFill = Kavrin::StyleHelper::colorStandingOut(pal.color(QPalette::Highlight).lighter(210), window,
                                                                   pal.color(QPalette::Highlight), 1.52);
    const QColor pressedFill = Kavrin::StyleHelper::colorStandingOut(
        pal.color(QPalette::Highlight).lighter(150), hoverFill, Kavrin::StyleHelper::farthestFrom(hoverFill), 1.52);
    // Mid's grey of 150 times 1.3 gives 195.
    const QColor idle = pal.color(QPalette::Mid).lighter(130);
    const int on = QStyle::State_Enabled;
    // The last column names the standard arrow primitive that scrollButton() looks for among the
    // noted calls.
    QTest::newRow("normal, left") << on << int(Qt::LeftArrow) << window << idle << int(QStyle::PE_IndicatorArrowLeft);
    QTest::newRow("hovered, right") << (on | QStyle::State_MouseOver) << int(Qt::RightArrow) << hoverFill << active
                                    << int(QStyle::PE_IndicatorArrowRight);
    // Pressed keeps the highlight, deeper than under the pointer.
    QTest::newRow("sunken, up") << (on | QStyle::State_Sunken | QStyle::State_MouseOver) << int(Qt::UpArrow)
                                << pressedFill << pal.color(QPalette::Highlight)
                                << int(QStyle::PE_IndicatorArrowUp);
    // Hovered but not enabled: the colours are those at rest, so the pointer has no effect on a
    // disabled button.
    QTest::newRow("disabled hovered, down") << int(QStyle::State_MouseOver) << int(Qt::DownArrow) << window << idle
                                            << int(QStyle::PE_IndicatorArrowDown);
    // An arrow type without a direction still gets an arrow, the left one.
    QTest::newRow("no arrow goes left")
        << on << int(Qt::NoArrow) << window << idle << int(QStyle::PE_IndicatorArrowLeft);
}

void tst_PaintersRibbon::scrollButton()
{
    QFETCH(int, state);
    QFETCH(int, arrowType);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);
    QFETCH(int, arrow);

    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 16, 40);
    option.palette = palette;
    option.state = QStyle::State(state);
    option.arrowType = Qt::ArrowType(arrowType);
    QImage image = canvas(16, 40);
    spy->calls.clear();
    QPainter p(&image);
    spy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonGroupScrollButton), &option, &p, nullptr);
    p.end();
    // The first two samples are on the border, at the left edge and the top right corner; (2, 2)
    // lies inside it and far from the arrow in the middle.
    COMPARE_COLOR(image.pixelColor(0, 20), outline);
    COMPARE_COLOR(image.pixelColor(15, 0), outline);
    COMPARE_COLOR(image.pixelColor(2, 2), fill);
    // The arrow painted on the button: a disabled one's ink is first tried
    // on a picture of it.
    const Spy::Call *call = spy->findLast(QStyle::PrimitiveElement(arrow));
    QVERIFY(call);
    QCOMPARE(call->rect.center(), option.rect.center());
    // The arrow has to carry the button's enabled state on, or a disabled button would show an
    // active arrow.
    QCOMPARE(bool(call->state & QStyle::State_Enabled), bool(state & QStyle::State_Enabled));
}

// The ribbon button's background: the split button's parts, the auto-raise
// looks, and the command panel of other buttons.
void tst_PaintersRibbon::panelButton_data()
{
    // True sets the Menu feature in panelButton(), which makes the option a split button.
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    // The look at the main part's centre and the menu part's centre: 0 none,
    // 1 hot, 2 pressed, 3 checked.
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("menu");

    const int on = QStyle::State_Enabled;
    const int hover = on | QStyle::State_MouseOver;
    const int main = QStyle::SC_ToolButton;
    const int menu = QStyle::SC_ToolButtonMenu;
    QTest::newRow("split, idle") << true << on << 0 << 0 << 0;
    // Hover lights just the part under the pointer. Pressing is not symmetrical: a pressed main
    // part leaves the menu part plain, whereas a pressed menu part puts the pressed look on both.
    QTest::newRow("split, main hot") << true << hover << main << 1 << 0;
    QTest::newRow("split, menu hot") << true << hover << menu << 0 << 1;
    QTest::newRow("split, main pressed") << true << (hover | QStyle::State_Sunken) << main << 2 << 0;
    QTest::newRow("split, menu pressed") << true << (hover | QStyle::State_Sunken) << menu << 2 << 2;
    // Its menu part away from the pointer lies open, only outlined: in the
    // hover fill it looked hot.
    QTest::newRow("split, checked") << true << (on | QStyle::State_On) << 0 << 3 << 0;
    // The enabled flag is missing here, so the hover must leave no fill.
    QTest::newRow("split, disabled hovered") << true << int(QStyle::State_MouseOver) << main << 0 << 0;
    // Without a split the two samples lie on one button, so main and menu are equal in these rows.
    const int raise = QStyle::State_AutoRaise;
    QTest::newRow("auto-raise, idle") << false << (on | raise) << 0 << 0 << 0;
    QTest::newRow("auto-raise, hot") << false << (hover | raise) << main << 1 << 1;
    QTest::newRow("auto-raise, sunken") << false << (hover | raise | QStyle::State_Sunken) << main << 2 << 2;
    QTest::newRow("auto-raise, checked, not hot") << false << (on | raise | QStyle::State_On) << 0 << 3 << 3;
    QTest::newRow("auto-raise, disabled") << false << (raise | QStyle::State_MouseOver) << main << 0 << 0;
}

void tst_PaintersRibbon::panelButton()
{
    QFETCH(bool, split);
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(int, main);
    QFETCH(int, menu);

    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 24);
    option.palette = palette;
    option.state = QStyle::State(state);
    option.activeSubControls = QStyle::SubControls(active);
    // Both parts are listed in every row, so it is the feature flag that separates a split button
    // from a plain one.
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = split ? QStyleOptionToolButton::Menu : QStyleOptionToolButton::None;
    // Puts columns 0..43 in the main part and 44..59 in the menu part, so the samples at x 20 and
    // x 52 fall well inside them. It must be set before painting, as the rectangles are asked for
    // while the painter runs.
    spy->splitAt = 44;
    QImage image = canvas(60, 24);
    QPainter p(&image);
    spy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPanelButton), &option, &p, nullptr);
    p.end();
    // Later tests share this proxy and expect the style's own layout.
    spy->splitAt = 0;

    // Turns a row's number into a colour by asking the private object's own helpers. The test
    // therefore checks which look a part gets, and goes on working if the shades change.
    auto look = [&](int which) {
        if (which == 3)
            return d->checkedButtonFill(palette, nullptr);
        return which == 0 ? None : d->hotButtonColors(palette, which == 2, nullptr).first;
    };
    COMPARE_COLOR(image.pixelColor(20, 12), look(main));
    COMPARE_COLOR(image.pixelColor(52, 12), look(menu));
    // Both parts lit: one divider line, on the main part's last column.
    if (split && main && menu)
        COMPARE_COLOR(image.pixelColor(44, 12), look(menu));
}

// The ribbon button hands its label on with the label state, and with two
// spaces of room for the arrow when a wrapped label shares the menu part.
void tst_PaintersRibbon::ribbonButton_data()
{
    // The Qt::ToolButtonStyle value as an integer; together with the menu flag it decides whether
    // the label gets extra room.
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<bool>("hasMenu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("labelSunken");
    QTest::addColumn<bool>("arrowSunken");

    // Long enough to need wrapping in a button 60 pixels wide.
    const QString wide = QStringLiteral("Format Painter Options");
    const int on = QStyle::State_Enabled;
    const int sunken = on | QStyle::State_Sunken | QStyle::State_MouseOver;
    const int under = Qt::ToolButtonTextUnderIcon;
    QTest::newRow("under icon, wrapped, menu")
        << under << true << wide << on << 0 << wide + QStringLiteral("  ") << false << false;
    QTest::newRow("under icon, wrapped, no menu") << under << false << wide << on << 0 << wide << false << false;
    // A caption that fits on one line gets no extra spaces, even though there is a menu.
    QTest::newRow("under icon, one line, menu") << under << true << "Cut" << on << 0 << "Cut" << false << false;
    QTest::newRow("beside icon, wrapped, menu")
        << int(Qt::ToolButtonTextBesideIcon) << true << wide << on << 0 << wide << false << false;
    // A pressed menu part lights the whole button, the label's part too.
    QTest::newRow("menu part pressed") << under << true << "Cut" << sunken << int(QStyle::SC_ToolButtonMenu) << "Cut"
                                       << true << true;
    // The arrow looks pressed here too: on this button without a split, both parts go down
    // together.
    QTest::newRow("main part pressed")
        << under << true << "Cut" << sunken << int(QStyle::SC_ToolButton) << "Cut" << true << true;
}

void tst_PaintersRibbon::ribbonButton()
{
    QFETCH(int, buttonStyle);
    QFETCH(bool, hasMenu);
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(QString, label);
    QFETCH(bool, labelSunken);
    QFETCH(bool, arrowSunken);

    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 70);
    option.palette = palette;
    // AutoRaise is added for every row and so is not repeated in the data.
    option.state = QStyle::State(state) | QStyle::State_AutoRaise;
    option.activeSubControls = QStyle::SubControls(active);
    option.subControls = QStyle::SC_ToolButton;
    // HasMenu and not Menu: the button has an arrow but is not split, unlike the one in
    // panelButton().
    option.features = hasMenu ? QStyleOptionToolButton::HasMenu : QStyleOptionToolButton::None;
    option.toolButtonStyle = Qt::ToolButtonStyle(buttonStyle);
    option.text = text;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    spy->splitAt = 0;
    spy->calls.clear();
    // A label left by an earlier row could otherwise satisfy the comparison even if the label
    // painter was not reached.
    d->labelText.clear();
    QImage image = canvas(60, 70);
    QPainter p(&image);
    // One call exercises both recorders: the label arrives at LabelPrivate and the arrow at the
    // proxy.
    spy->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &p, nullptr);
    p.end();

    QCOMPARE(d->labelText, label);
    QCOMPARE(bool(d->labelState & QStyle::State_Sunken), labelSunken);
    const Spy::Call *arrow = spy->find(QStyle::PE_IndicatorArrowDown);
    // find() gives null when no arrow was painted, so the pointer itself answers whether there is
    // one.
    QCOMPARE(bool(arrow), hasMenu);
    if (arrow)
        QCOMPARE(bool(arrow->state & QStyle::State_Sunken), arrowSunken);
}

void tst_PaintersRibbon::sliderButton_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QColor>("buttonText");
    QTest::addColumn<QColor>("ink");
    // Neither grey is the black that testPalette() uses for text, so the sign's colour can be
    // traced to ButtonText.
    const QColor grey(120, 120, 120);
    const QColor light(200, 200, 200);
    const int hovered = QStyle::State_Enabled | QStyle::State_MouseOver;
    QTest::newRow("plus") << int(QStyle::State_Enabled) << false << grey << grey;
    // The same element paints both signs; the layout direction picks between them, right to left
    // giving the minus.
    QTest::newRow("minus") << int(QStyle::State_Enabled) << true << grey << grey;
    // Hovered, the button shows a hot tile, and the ink, whatever it is at
    // rest, reads on it (an invalid ink: measured against the tile).
    QTest::newRow("plus, hovered, dark ink") << hovered << false << grey << QColor();
    QTest::newRow("plus, hovered, light ink") << hovered << false << light << QColor();
    // A disabled button ignores the pointer, so its ink is the plain ButtonText as at rest.
    QTest::newRow("plus, disabled hovered") << int(QStyle::State_MouseOver) << false << grey << grey;
}

void tst_PaintersRibbon::sliderButton()
{
    QFETCH(int, state);
    QFETCH(bool, rightToLeft);
    QFETCH(QColor, buttonText);
    QFETCH(QColor, ink);

    QPalette pal = palette;
    pal.setColor(QPalette::ButtonText, buttonText);
    QStyleOption option;
    // An odd size gives an exact middle pixel at (10, 10), from which the sign's arms are
    // measured.
    option.rect = QRect(0, 0, 21, 21);
    option.palette = pal;
    option.state = QStyle::State(state);
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QImage image = canvas(21, 21);
    QPainter p(&image);
    spy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &option, &p, nullptr);
    p.end();
    // An invalid ink means that the colour isn't known beforehand and the contrast with the tile
    // is checked instead.
    if (!ink.isValid()) {
        // Near the corner, so it shows the tile without the sign in the middle.
        const QColor tile = image.pixelColor(2, 2);
        QVERIFY(tile != None);
        const QColor hot = image.pixelColor(10 - 3, 10);
        // A mark at 3:1, and no fainter than at rest.
        const double rest = StyleHelper::contrastRatio(buttonText, pal.color(QPalette::Window));
        // The demand follows the contrast at rest within bounds. A rest value of 1.5 demands 3.0,
        // one of 4.0 demands 4.0 and one of 9.0 just 4.5, each less the allowance of 0.05.
        QVERIFY2(StyleHelper::contrastRatio(hot, tile) >= std::max(3.0, std::min(rest, 4.5)) - 0.05,
                 qPrintable(hot.name() + QLatin1String(" on ") + tile.name()));
        // The upright arm must have the same ink as the level one, so the sign is in one colour.
        COMPARE_COLOR(image.pixelColor(10, 10 - 3), hot);
        return;
    }
    // The arms reach three pixels from the middle, to columns 7 and 13, and column 6 is already
    // clear. For the minus, rows 7 and 13 are clear as well.
    COMPARE_COLOR(image.pixelColor(10 - 3, 10), ink);
    COMPARE_COLOR(image.pixelColor(10 + 3, 10), ink);
    COMPARE_COLOR(image.pixelColor(10 - 4, 10), None);
    COMPARE_COLOR(image.pixelColor(10, 10 - 3), rightToLeft ? None : ink);
    COMPARE_COLOR(image.pixelColor(10, 10 + 3), rightToLeft ? None : ink);
}

void tst_PaintersRibbon::systemButton_data()
{
    QTest::addColumn<QColor>("button");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<QColor>("fill");

    // The colour expected when the palette has no Button colour of its own.
    const QColor standard(0x19, 0x79, 0xCA);
    const QColor own(200, 40, 40);
    const int on = QStyle::State_Enabled;
    const int hover = on | QStyle::State_MouseOver;
    QTest::newRow("standard") << QColor() << on << 0 << standard;
    QTest::newRow("palette sets Button") << own << on << 0 << own;
    // Lightened, the blue or red would take the white label below 4.5:1:
    // hovered, they darken instead until they stand 1.5:1 from the colour at
    // rest, and held a step further (an invalid fill: measured so).
    QTest::newRow("hovered") << QColor() << hover << 0 << QColor();
    // Held is marked by State_Sunken, on which systemButton() bases the larger distance that it
    // demands.
    QTest::newRow("hovered, menu pressed")
        << QColor() << (hover | QStyle::State_Sunken) << int(QStyle::SC_ToolButtonMenu) << QColor();
    QTest::newRow("own, hovered") << own << hover << 0 << QColor();
}

void tst_PaintersRibbon::systemButton()
{
    QFETCH(QColor, button);
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(QColor, fill);

    RibbonSystemButtonStyleOption option;
    option.rect = QRect(0, 0, 60, 24);
    // A palette that never set Button resolves it from the application.
    option.palette = QPalette();
    // Button is set only for rows with a colour of their own, because QPalette remembers which
    // roles were set explicitly. Setting a default here would turn the first row into the second.
    if (button.isValid())
        option.palette.setColor(QPalette::Button, button);
    // White text on the dark fills gives the caption enough contrast to be found as ink.
    option.palette.setColor(QPalette::ButtonText, Qt::white);
    option.state = QStyle::State(state);
    option.activeSubControls = QStyle::SubControls(active);
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    option.text = QStringLiteral("File");
    option.fontMetrics = QFontMetrics(QApplication::font());
    QImage image = canvas(60, 24);
    QPainter p(&image);
    spy->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &option, &p, nullptr);
    p.end();
    if (!fill.isValid()) {
        const QColor rest = button.isValid() ? button : QColor(0x19, 0x79, 0xCA);
        // The painted fill replaces the invalid one, because the search for the caption below
        // needs it as its background.
        fill = image.pixelColor(2, 2);
        const double apart = StyleHelper::contrastRatio(fill, rest);
        const bool held = state & QStyle::State_Sunken;
        // One step is 1.5:1, and a held button is two steps away from rest: 1.5 * 1.5 = 2.25. The
        // 0.01 allows for rounding.
        QVERIFY2(apart >= (held ? 2.25 : 1.5) - 0.01, qPrintable(fill.name() + QLatin1String(" from ") + rest.name()));
        // A lower contrast with black means a darker colour, so this rules out a fill that reached
        // its distance by lightening.
        QVERIFY(StyleHelper::contrastRatio(fill, Qt::black) < StyleHelper::contrastRatio(rest, Qt::black));
    }
    // The caption, centred.
    const QPair<int, int> ink = inkColumns(image, fill, 0, 23);
    // Rejects a missing caption, reported as -1, and also a fill that stops short of the left
    // edge, as the bare columns there would count as ink. The button's middle is column 30.
    QVERIFY(ink.first > 10);
    QVERIFY(qAbs((ink.first + ink.second) / 2 - 30) <= 2);
}

// A header reaching past the caption's free area shows its title, elided,
// in the part that is left, not the middle of it cut off.
void tst_PaintersRibbon::titleBarHeaderCut()
{
    TitleBarStyleOption option;
    option.rect = QRect(0, 0, 300, 30);
    option.palette = palette;
    option.state = QStyle::State_Enabled;
    option.titleFont = QApplication::font();
    option.mdiTitleFont = QApplication::font();
    // Leaves columns 0..59 free, while the header below reaches to column 159. Its own middle,
    // column 79, is out of sight, so text centred on the full header would appear cut.
    option.leftRect = QRect(0, 0, 60, 30);
    const QColor fill(0, 80, 0);
    option.contextData.append({QRect(0, 0, 160, 30), QStringLiteral("Table Tools"), fill, QColor()});
    QImage image = canvas(300, 30);
    QPainter p(&image);
    spy->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonTitleBarWidget), &option, &p, nullptr);
    p.end();
    // Confined to the visible 60 columns, with the header's fill as background, so just the title
    // counts as ink.
    const QPair<int, int> ink = inkColumns(image, fill, 0, 29, 0, 59);
    QVERIFY(ink.first >= 0);
    // The middle of the ink must be near column 30, the centre of the part that is left. The
    // tolerance allows for the uneven side bearings of the letters and the elision mark.
    QVERIFY2(qAbs((ink.first + ink.second) / 2 - 30) <= 3,
             qPrintable(QStringLiteral("%1..%2").arg(ink.first).arg(ink.second)));
}

// The ribbon title: context headers in their colours, and a title that had
// to be elided goes left even when centring was asked for.
void tst_PaintersRibbon::titleBar_data()
{
    // The second column is the expected outcome; titleBar() asks for centring in both rows.
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("centred");
    QTest::newRow("short, centred") << "Book1" << true;
    QTest::newRow("elided, left") << "A title far too long to fit in the caption of this ribbon bar" << false;
}

void tst_PaintersRibbon::titleBar()
{
    QFETCH(QString, title);
    QFETCH(bool, centred);

    TitleBarStyleOption option;
    option.rect = QRect(0, 0, 300, 30);
    option.palette = palette;
    option.state = QStyle::State_Enabled;
    option.text = title;
    // The title has columns 100..249, next to the headers' area, which ends at column 99.
    option.textRect = QRect(100, 0, 150, 30);
    option.alignment = Qt::AlignCenter | Qt::TextSingleLine;
    option.titleFont = QApplication::font();
    option.mdiTitleFont = QApplication::font();
    option.leftRect = QRect(0, 0, 100, 30);
    // The first header lies wholly inside the left area. The second covers columns 80..139 and so
    // crosses its end, and has no text, so its fill can be sampled undisturbed.
    option.contextData.append({QRect(10, 0, 60, 30), QStringLiteral("Table Tools"), QColor(0, 80, 0), QColor()});
    option.contextData.append({QRect(80, 0, 60, 30), QString(), QColor(250, 250, 0), QColor()});
    QImage image = canvas(300, 30);
    QPainter p(&image);
    spy->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonTitleBarWidget), &option, &p, nullptr);
    p.end();

    // Close to the header's top left corner, away from its centred text.
    COMPARE_COLOR(image.pixelColor(12, 2), QColor(0, 80, 0));
    // The second header is cut at the headers' clip rectangle.
    COMPARE_COLOR(image.pixelColor(90, 2), QColor(250, 250, 0));
    // Column 110 belongs to the second header's rectangle but is past the left area, so it has to
    // stay unpainted.
    COMPARE_COLOR(image.pixelColor(110, 2), None);
    // Header text on a dark fill is light.
    bool lightInk = false;
    // The fill (0, 80, 0) has a lightness of 40 and an unpainted pixel 0, so a value above 200
    // inside the first header can only come from its text.
    for (int x = 10; x < 70 && !lightInk; ++x) {
        for (int y = 0; y < 30; ++y)
            lightInk = lightInk || image.pixelColor(x, y).lightness() > 200;
    }
    QVERIFY(lightInk);

    // The copy shifts the coordinates: its column 0 is column 100 of the title bar, and the
    // headers are left out of the search.
    QImage titleArea = image.copy(option.textRect);
    const QPair<int, int> ink = inkColumns(titleArea, None, 0, 29);
    QVERIFY(ink.first >= 0);
    QVERIFY(ink.second < option.textRect.width());
    // The area is 150 wide, so centred ink must have its middle within two pixels of 75. An elided
    // title must begin in one of the first three columns.
    if (centred)
        QVERIFY(qAbs((ink.first + ink.second) / 2 - option.textRect.width() / 2) <= 2);
    else
        QVERIFY(ink.first <= 2);

    // The caption button: hovered, its panel gets Highlight as Shadow.
    QStyleOptionTitleBar button;
    button.rect = QRect(0, 0, 30, 30);
    button.palette = palette;
    button.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    // The icon comes from the style under test, so the button has something to show without an
    // image file.
    button.icon = style->standardIcon(QStyle::SP_TitleBarCloseButton);
    // Drops the calls noted while the title bar was painted, so that the panel found next is this
    // button's.
    spy->calls.clear();
    QImage buttonImage = canvas(30, 30);
    QPainter q(&buttonImage);
    spy->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTitleBarButton), &button, &q, nullptr);
    q.end();
    const Spy::Call *panel = spy->find(QStyle::PE_PanelButtonTool);
    QVERIFY(panel);
    // testPalette() does not set Shadow, so finding Highlight in its place shows that the painter
    // changed the palette before handing the panel on.
    COMPARE_COLOR(panel->shadow, palette.color(QPalette::Highlight));
}

// Creates the QApplication that fonts, styles and pixmaps need before the tests run. The generated
// moc file has to be included after it because the class with Q_OBJECT is declared in a source
// file and not in a header.
QTEST_MAIN(tst_PaintersRibbon)
#include "tst_paintersribbon.moc"
