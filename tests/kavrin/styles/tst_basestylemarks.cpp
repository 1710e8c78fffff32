/*
 * Paints single controls through a QStyle into small pictures and judges the look by the pixels.
 * Most tests here follow one path: a palette and a state go to paint(), a callback fills a style
 * option and calls the style, and strongestContrast() or strongestChange() turns the result into a
 * ratio that is held against a limit. QtTest calls init() and cleanup() around each data row, so
 * every row works on a newly made style. Some tests also, or instead, build an OfficeStyle and put
 * it to the same limits. The sampled points and rectangles are tied to the control sizes in the
 * same test, so a change to one needs a change to the other.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <utility>

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/styles/StyleHelper.h"

using Kavrin::CommonStyle;
using Kavrin::StyleHelper;

// What the family style adds over a Qt style it wraps: a hover look where the
// Qt style has none, frames and thumbs that stand out, readable disabled text.
namespace {

using Paint = std::function<void(QStyle *, QPainter *, QStyle::State, const QPalette &)>;

// The Fusion palette is asked for by name, so the light rows don't depend on the palette the
// application runs with. It comes back by value, and callers change their copy freely.
QPalette lightPalette()
{
    return QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
}

// A dark ground as the studio's dark panels and the customization pages have it.
QPalette darkPalette()
{
    QPalette palette = lightPalette();
    // setColor() without a colour group sets the active, inactive and disabled group alike.
    // Disabled text is therefore as bright as enabled text in this palette, and any fading seen on
    // it comes from the style. Roles not set here, such as Highlight, keep the values of
    // lightPalette().
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    return palette;
}

// Runs the callback on a picture already filled with the palette's Window colour. The ground is
// opaque, so whatever the style draws half see-through is blended before a pixel is measured. The
// fill takes the palette's current colour group: for a disabled picture the caller sets that group
// first, as the state alone doesn't switch it. The size only bounds the picture, and the callback
// chooses the control's rectangle itself.
QImage paint(QStyle *style, const QSize &size, const QPalette &palette, QStyle::State state, const Paint &what)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    what(style, &painter, state, palette);
    return image;
}

// Gives the highest ratio found, so a single strong pixel is enough and a thin line counts as much
// as a filled area. QRect's right() and bottom() are the last pixels inside, hence the <= in the
// loops: QRect(2, 2, 14, 14) covers 2 to 15. The rectangle must lie within the picture. An empty
// one gives 1, the ratio of two equal colours.
double strongestContrast(const QImage &image, const QRect &rect, const QColor &ground)
{
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = qMax(best, StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)), ground));
    return best;
}

// The strongest contrast between the same pixel of two pictures, within the rectangle.
double strongestChange(const QImage &a, const QImage &b, const QRect &rect)
{
    // Both pictures must cover the rectangle, as the same x and y are read from each. Pixels that
    // didn't change add only 1, so the result tells how strong the clearest change is and not how
    // much of the area changed.
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = qMax(best, StyleHelper::contrastRatio(QColor::fromRgb(a.pixel(x, y)), QColor::fromRgb(b.pixel(x, y))));
    return best;
}

// Fills the three fields that the options here share. The option's own constructor sets the type
// and version by which the style recognises it, so Option has to be the class that the drawn
// element expects.
template <class Option>
Option optionOf(const QRect &rect, QStyle::State state, const QPalette &palette)
{
    Option option;
    option.rect = rect;
    option.state = state;
    option.palette = palette;
    return option;
}

// A horizontal slider or scroll bar at 30 of 0 to 100. As a scroll bar its thumb takes about
// pageStep / (range + pageStep) of the groove, 30 / 130 or a little under a quarter, which leaves
// bare groove on both sides of it. The active sub-control names the part that the pointer or a
// press acts on.
QStyleOptionSlider sliderOption(QStyle::State state, const QPalette &palette, QStyle::SubControl active)
{
    auto option = optionOf<QStyleOptionSlider>(QRect(0, 0, 160, 20), state | QStyle::State_Horizontal, palette);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = 30;
    option.pageStep = 30;
    option.singleStep = 1;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = active;
    return option;
}

} // namespace

// QtTest finds the tests through the private slots. A slot whose name ends in _data runs before
// its test and fills the rows, and the test then runs once for each row. The column names given to
// addColumn() have to match the names used in QFETCH, and the values have to follow the order of
// the columns.
class tst_BaseStyleMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hoverDiffersFromNormal_data();
    void hoverDiffersFromNormal();
    void dialHoverAndFocusApart_data();
    void dialHoverAndFocusApart();
    void checkBoxFrameStandsOut_data();
    void checkBoxFrameStandsOut();
    void scrollBarThumbStandsOut();
    void disabledProgressLabelReads();
    void disabledArrowDiffers();
    void placeholderReads();
    void disabledTextReads();
    void rimsShowAndHover_data();
    void rimsShowAndHover();
    void defaultAndFocusApart_data();
    void defaultAndFocusApart();
    void heldAndCheckedApart_data();
    void heldAndCheckedApart();
    void dialMarkerStandsOut_data();
    void dialMarkerStandsOut();
    void checkedMenuItemStandsOut_data();
    void checkedMenuItemStandsOut();
    void menuEdgesShow_data();
    void menuEdgesShow();
    void disabledMenuIconFades();
    void noEtchOnDarkGround();
    void disabledSelectionFades_data();
    void disabledSelectionFades();
    void currentTabStandsOut_data();
    void currentTabStandsOut();
    void disabledBoxShows_data();
    void disabledBoxShows();
    void progressStandsOut_data();
    void progressStandsOut();
    void doubledRimsWhole_data();
    void doubledRimsWhole();
    void heldTickSmoothWhenZoomed();

private:
    // Lives from init() to cleanup() and is null outside them. Whatever borrows it, such as the
    // menu in menuEdgesShow(), has to be gone before cleanup() runs.
    QStyle *style = nullptr;
};

void tst_BaseStyleMarks::init()
{
    // A new style for each row keeps anything it may remember from one picture out of the next
    // row.
    style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_BaseStyleMarks::cleanup()
{
    delete style;
    style = nullptr;
}

// Each row is a control, the picture size it needs, the state bits it carries besides the usual
// ones, and the callback that draws it. The test adds the hover bit itself, so a callback has to
// pass its state on to the option.
void tst_BaseStyleMarks::hoverDiffersFromNormal_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStyle::State>("extra");
    QTest::addColumn<Paint>("what");
    const QStyle::State none = QStyle::State_None;
    // The element is captured by value: the callbacks are stored in the rows and run long after
    // this function has returned, when a reference to a local would dangle.
    const auto primitive = [](QStyle::PrimitiveElement element) {
        return Paint([element](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
            auto option = optionOf<QStyleOptionButton>(QRect(2, 2, 14, 14), state, palette);
            s->drawPrimitive(element, &option, p, nullptr);
        });
    };
    // State_On belongs to both pictures of this row, so the hover look is tried on a ticked box.
    QTest::newRow("check box") << QSize(18, 18) << QStyle::State(QStyle::State_On) << primitive(QStyle::PE_IndicatorCheckBox);
    QTest::newRow("radio") << QSize(18, 18) << none << primitive(QStyle::PE_IndicatorRadioButton);
    QTest::newRow("line edit") << QSize(120, 24) << none
                               << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
                                      auto option = optionOf<QStyleOptionFrame>(QRect(0, 0, 120, 24), state, palette);
                                      // PE_PanelLineEdit draws its frame only for a line width
                                      // above zero. Left at the default of 0, the field would be a
                                      // bare fill.
                                      option.lineWidth = 1;
                                      s->drawPrimitive(QStyle::PE_PanelLineEdit, &option, p, nullptr);
                                  });
    QTest::newRow("slider") << QSize(160, 20) << none
                            << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
                                   // The handle is the active sub-control in the resting picture
                                   // as well. State_MouseOver is then the one difference between
                                   // the two pictures.
                                   const QStyleOptionSlider option =
                                       sliderOption(state, palette, QStyle::SC_SliderHandle);
                                   s->drawComplexControl(QStyle::CC_Slider, &option, p, nullptr);
                               });
    QTest::newRow("menu bar item") << QSize(60, 24) << none
                                   << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
                                          // The pointer over a menu bar item selects it.
                                          if (state & QStyle::State_MouseOver)
                                              state = (state & ~QStyle::State_MouseOver) | QStyle::State_Selected;
                                          auto option =
                                              optionOf<QStyleOptionMenuItem>(QRect(0, 0, 60, 24), state, palette);
                                          option.text = QStringLiteral("File");
                                          option.menuItemType = QStyleOptionMenuItem::Normal;
                                          s->drawControl(QStyle::CE_MenuBarItem, &option, p, nullptr);
                                      });
    QTest::newRow("view item") << QSize(120, 20) << none
                               << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
                                      auto option =
                                          optionOf<QStyleOptionViewItem>(QRect(0, 0, 120, 20), state, palette);
                                      // The text needs the HasDisplay feature set below, or the
                                      // item's layout leaves no room for it.
                                      option.text = QStringLiteral("Layer");
                                      option.features = QStyleOptionViewItem::HasDisplay;
                                      s->drawControl(QStyle::CE_ItemViewItem, &option, p, nullptr);
                                  });
    QTest::newRow("tab") << QSize(80, 28) << none
                         << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
                                auto option = optionOf<QStyleOptionTab>(QRect(0, 0, 80, 28), state, palette);
                                option.text = QStringLiteral("Stroke");
                                option.shape = QTabBar::RoundedNorth;
                                option.position = QStyleOptionTab::Middle;
                                s->drawControl(QStyle::CE_TabBarTab, &option, p, nullptr);
                            });
    QTest::newRow("dial") << QSize(64, 64) << none
                          << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
                                 auto option = optionOf<QStyleOptionSlider>(QRect(0, 0, 64, 64), state, palette);
                                 // The minimum stays at the option's default of 0, so the value 30
                                 // lies a little under a third of the way round. The other dial
                                 // tests use the same numbers.
                                 option.maximum = 99;
                                 option.sliderPosition = option.sliderValue = 30;
                                 option.subControls = QStyle::SC_All;
                                 s->drawComplexControl(QStyle::CC_Dial, &option, p, nullptr);
                             });
}

void tst_BaseStyleMarks::hoverDiffersFromNormal()
{
    QFETCH(QSize, size);
    QFETCH(QStyle::State, extra);
    QFETCH(Paint, what);
    for (const QPalette &palette : { lightPalette(), darkPalette() }) {
        const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active | extra;
        const QImage rest = paint(style, size, palette, normal, what);
        const QImage hovered = paint(style, size, palette, normal | QStyle::State_MouseOver, what);
        // Any differing pixel passes here. How plain the change is gets measured elsewhere, for
        // buttons and fields in rimsShowAndHover() and for dials in dialHoverAndFocusApart().
        QVERIFY(rest != hovered);
    }
}

void tst_BaseStyleMarks::dialHoverAndFocusApart_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

// Hover and keyboard focus mark a dial in ways of their own: focus rings the
// knob, hover tints the knob's face, and both together show both.
void tst_BaseStyleMarks::dialHoverAndFocusApart()
{
    QFETCH(QPalette, palette);
    const QSize size(64, 64);
    const Paint dial = [](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
        auto option = optionOf<QStyleOptionSlider>(QRect(0, 0, 64, 64), state, pal);
        option.maximum = 99;
        option.sliderPosition = option.sliderValue = 30;
        option.subControls = QStyle::SC_All;
        s->drawComplexControl(QStyle::CC_Dial, &option, p, nullptr);
    };
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    // HasFocus alone is also set after a mouse click. KeyboardFocusChange is the bit by which Qt
    // tells a style that the focus is to be shown, so a keyboard focus picture needs both.
    const QStyle::State focus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    // The index works as two bits: 1 adds hover and 2 adds focus, so picture 0 is at rest and
    // picture 3 has both. The checks below rely on this order.
    const QImage pictures[] = { paint(style, size, palette, normal, dial),
                                paint(style, size, palette, normal | QStyle::State_MouseOver, dial),
                                paint(style, size, palette, normal | focus, dial),
                                paint(style, size, palette, normal | focus | QStyle::State_MouseOver, dial) };
    // Compares the six pairs 0-1, 0-2, 0-3, 1-2, 1-3 and 2-3. A hover look that hides the focus
    // ring would make pictures 1 and 3 equal and fail here.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            QVERIFY2(pictures[i] != pictures[j], qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    // The knob's middle, away from its pointer: hover shows there, focus does not.
    const QPoint middle(34, 38);
    // Measures a picture against the resting one at the single point chosen above, 2 pixels right
    // of and 6 below the centre of the 64 pixel dial.
    const auto change = [&](int picture) {
        return StyleHelper::contrastRatio(QColor::fromRgb(pictures[0].pixel(middle)),
                                          QColor::fromRgb(pictures[picture].pixel(middle)));
    };
    // The limit is low because hover only tints the face. It is asked with and without focus, so
    // that the focus look doesn't swallow the tint.
    QVERIFY2(change(1) >= 1.15, QByteArray::number(change(1)));
    QVERIFY2(change(3) >= 1.15, QByteArray::number(change(3)));
    // The exact colour is compared, with no tolerance: focus alone has to leave the face
    // untouched, or it would pass for a hover.
    QCOMPARE(pictures[2].pixel(middle), pictures[0].pixel(middle));
}

void tst_BaseStyleMarks::checkBoxFrameStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

// An unticked box is only its frame: it shows on the view's ground.
void tst_BaseStyleMarks::checkBoxFrameStandsOut()
{
    QFETCH(QPalette, palette);
    const QImage image = paint(style, QSize(18, 18), palette, QStyle::State_Enabled | QStyle::State_Off,
                               [](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
                                   // Covers the Window fill from paint() with Base, the ground
                                   // that item views draw on. The contrast below is measured
                                   // against the same colour, so the bare ground adds no more than
                                   // 1.
                                   p->fillRect(QRect(0, 0, 18, 18), pal.color(QPalette::Base));
                                   auto option = optionOf<QStyleOptionButton>(QRect(2, 2, 14, 14), state, pal);
                                   s->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, p, nullptr);
                               });
    const double contrast = strongestContrast(image, QRect(2, 2, 14, 14), palette.color(QPalette::Base));
    QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
}

// The thumb, not the groove, reads as the thing to drag. Disabled, it still
// shows where the view lies, a fill's step from its groove and from the
// enabled thumb, so that it reads as neither.
void tst_BaseStyleMarks::scrollBarThumbStandsOut()
{
    // Both looks are held to the same limits, so a change to the family style and a change to the
    // office style can each fail this test.
    Kavrin::OfficeStyle office;
    // The thumb's and the groove's middle pixels, the bar painted in the state.
    const auto thumbAndGroove = [](QStyle *look, QPalette palette, QStyle::State state) {
        // The palette is taken by value, so switching it to the disabled group leaves the caller's
        // palette as it was. A style that reads a colour without naming a group then gets the
        // disabled one.
        if (!(state & QStyle::State_Enabled))
            palette.setCurrentColorGroup(QPalette::Disabled);
        // No sub-control is active, so the thumb shows its resting colour and not the one for
        // hover or press.
        QStyleOptionSlider option = sliderOption(state, palette, QStyle::SC_None);
        // Replaces the 160 by 20 rectangle from sliderOption(). The picture's size and the part
        // geometry below are both taken from this one.
        option.rect = QRect(0, 0, 200, 16);
        // The callback ignores the state and palette handed to it, because the captured option
        // already carries both.
        const QImage image = paint(look, option.rect.size(), palette, option.state,
                                   [&option](QStyle *s, QPainter *p, QStyle::State, const QPalette &) {
                                       s->drawComplexControl(QStyle::CC_ScrollBar, &option, p, nullptr);
                                   });
        // The parts are asked from the style that painted them, with the very same option, so the
        // sampled pixels land on the thumb and the groove however each style lays out its bar. The
        // add-page part is the groove beyond the thumb, which has length because the value is 30
        // and not 100.
        const QRect thumb = look->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
        const QRect groove = look->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage);
        return std::make_pair(QColor::fromRgb(image.pixel(thumb.center())),
                              QColor::fromRgb(image.pixel(groove.center())));
    };
    // The casts give the list one element type, as the two pointers have different classes.
    for (QStyle *look : { static_cast<QStyle *>(style), static_cast<QStyle *>(&office) }) {
        for (const QPalette &palette : { lightPalette(), darkPalette() }) {
            const auto [thumb, groove] = thumbAndGroove(look, palette, QStyle::State_Enabled);
            const double contrast = StyleHelper::contrastRatio(thumb, groove);
            QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));

            // State_None lacks the enabled bit, which makes the lambda switch to the disabled
            // colours.
            const auto [disabled, disabledGroove] = thumbAndGroove(look, palette, QStyle::State_None);
            const double onGroove = StyleHelper::contrastRatio(disabled, disabledGroove);
            // The limit comes from StyleHelper and is not written out here, so the test follows
            // that constant when it is changed.
            QVERIFY2(onGroove >= StyleHelper::StateFillApart,
                     qPrintable(QStringLiteral("%1 on %2: %3").arg(disabled.name(), disabledGroove.name()).arg(onGroove)));
            // Sets the disabled thumb against the enabled thumb itself. A thumb that shows on its
            // groove but looks like a live one passes the check above and fails here.
            const double fromEnabled = StyleHelper::contrastRatio(disabled, thumb);
            QVERIFY2(fromEnabled >= StyleHelper::StateFillApart,
                     qPrintable(QStringLiteral("%1 beside %2: %3").arg(disabled.name(), thumb.name()).arg(fromEnabled)));
        }
    }
}

// A disabled bar keeps its grey fill; the text over it still reads.
void tst_BaseStyleMarks::disabledProgressLabelReads()
{
    QPalette palette = lightPalette();
    palette.setCurrentColorGroup(QPalette::Disabled);
    auto option = optionOf<QStyleOptionProgressBar>(QRect(0, 0, 160, 22), QStyle::State_None, palette);
    option.minimum = 0;
    option.maximum = 100;
    // The full bar puts the grey fill under the whole label, so no part of the text is judged on
    // the bare groove.
    option.progress = 100;
    option.text = QStringLiteral("100%");
    option.textVisible = true;
    option.textAlignment = Qt::AlignCenter;
    // Has to come before the two pictures, because both the captured option and the state handed
    // to paint() are read from it there.
    option.state |= QStyle::State_Horizontal;
    // The same bar without its label. It serves as the ground for the labelled one: wherever the
    // two differ, the label was drawn.
    const QImage bare = paint(style, option.rect.size(), palette, option.state,
                              [&option](QStyle *s, QPainter *p, QStyle::State, const QPalette &) {
                                  // Clears the text on a copy, as the option is captured by
                                  // reference and is still needed with its text for the second
                                  // picture.
                                  QStyleOptionProgressBar empty = option;
                                  empty.text.clear();
                                  s->drawControl(QStyle::CE_ProgressBar, &empty, p, nullptr);
                              });
    const QImage labelled = paint(style, option.rect.size(), palette, option.state,
                                  [&option](QStyle *s, QPainter *p, QStyle::State, const QPalette &) {
                                      s->drawControl(QStyle::CE_ProgressBar, &option, p, nullptr);
                                  });
    // Compares each label pixel with the fill that lies under that very pixel. A fill with a
    // gradient or an edge therefore doesn't count as contrast of the text.
    double best = 1;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            best = qMax(best, StyleHelper::contrastRatio(QColor::fromRgb(bare.pixel(x, y)),
                                                          QColor::fromRgb(labelled.pixel(x, y))));
    QVERIFY2(best >= 4.5, QByteArray::number(best));
}

// Without an image of its own the arrow is the family's chevron; disabled, it turns grey.
void tst_BaseStyleMarks::disabledArrowDiffers()
{
    // No widget goes along, so the option is what tells the style the palette and the enabled
    // state.
    QStyleOption option;
    option.palette = lightPalette();
    option.state = QStyle::State_Enabled;
    const QImage enabled = style->standardPixmap(QStyle::SP_ArrowUp, &option).toImage();
    option.state = QStyle::State_None;
    const QImage disabled = style->standardPixmap(QStyle::SP_ArrowUp, &option).toImage();
    QVERIFY(!enabled.isNull());
    // Equal sizes come first: the pictures then differ in their pixels, and the check that follows
    // isn't met by a change of size alone.
    QCOMPARE(disabled.size(), enabled.size());
    QVERIFY(disabled != enabled);
    // Grey: no pixel keeps a colour of its own.
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) {
            const QColor c = QColor::fromRgba(disabled.pixel(x, y));
            // Only opaque pixels are judged. In the smooth edge, turning premultiplied colours
            // back rounds the channels and can look like a faint tint. The tolerance of 2 leaves
            // room for small rounding in the opaque ones.
            if (c.alpha() == 255)
                QVERIFY(qAbs(c.red() - c.green()) <= 2 && qAbs(c.green() - c.blue()) <= 2);
        }
}

// A field's placeholder, half see-through in the base style's palette, reads
// as text on the field, in an active window and in one that is not.
void tst_BaseStyleMarks::placeholderReads()
{
    QPalette palette = lightPalette();
    // polish() changes the palette in place. The colours read from here on are the style's and no
    // longer plain Fusion's.
    style->polish(palette);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        // One pixel is enough to see the blended colour. The contrast has to be taken after
        // blending: half see-through black on white ends near #7f7f7f, about 4:1 by the WCAG
        // formula, while opaque black would give 21:1.
        QImage field(1, 1, QImage::Format_ARGB32);
        field.fill(palette.color(group, QPalette::Base));
        {
            // The inner block ends the painter before the pixel is read back. Its default
            // composition mode lays the see-through colour over Base as it would lie in a real
            // field.
            QPainter painter(&field);
            painter.fillRect(field.rect(), palette.color(group, QPalette::PlaceholderText));
        }
        const double contrast = StyleHelper::contrastRatio(QColor::fromRgb(field.pixel(0, 0)),
                                                           palette.color(group, QPalette::Base));
        QVERIFY2(contrast >= 4.5, QByteArray::number(contrast));
    }
}

// Disabled text reads 3:1 on the ground it is drawn on, as the studio
// themes' does, and stays plainly fainter than the enabled text.
void tst_BaseStyleMarks::disabledTextReads()
{
    QPalette palette = lightPalette();
    style->polish(palette);
    // Pairs each text role with the ground role that it is normally drawn on. A new pair added
    // here is held to the same two limits.
    const struct
    {
        QPalette::ColorRole text;
        QPalette::ColorRole ground;
    } uses[] = { { QPalette::WindowText, QPalette::Window },
                 { QPalette::ButtonText, QPalette::Button },
                 { QPalette::Text, QPalette::Base } };
    for (const auto &use : uses) {
        const QColor disabled = palette.color(QPalette::Disabled, use.text);
        const QColor ground = palette.color(QPalette::Disabled, use.ground);
        const double reads = StyleHelper::contrastRatio(disabled, ground);
        // The ratio between the two text colours themselves. For a grey that lies between the
        // ground and the enabled text, the two ratios multiply to the enabled text's own contrast,
        // so limits of 3.0 and 1.5 can both be met only where that is at least 4.5.
        const double fainter = StyleHelper::contrastRatio(disabled, palette.color(QPalette::Active, use.text));
        // Built before the checks, so that a failure of either one reports both colours and both
        // ratios.
        const QByteArray what = disabled.name().toLatin1() + " on " + ground.name().toLatin1() + ": "
                                + QByteArray::number(reads, 'f', 2) + ", " + QByteArray::number(fainter, 'f', 2);
        QVERIFY2(reads >= 3.0, what.constData());
        QVERIFY2(fainter >= 1.5, what.constData());
    }
}

void tst_BaseStyleMarks::rimsShowAndHover_data()
{
    QTest::addColumn<Paint>("what");
    QTest::addColumn<QPalette>("palette");
    // The same size as the picture in the test, so that each control's left rim falls on the
    // picture's first columns. The lambdas copy the rectangle, since they run after this function
    // has returned.
    const QRect rect(0, 0, 100, 26);
    const Paint button = [rect](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
        auto option = optionOf<QStyleOptionButton>(rect, state, palette);
        option.text = QStringLiteral("Apply");
        s->drawControl(QStyle::CE_PushButton, &option, p, nullptr);
    };
    // Makes one callback for each kind of combo box. The editable one holds a text field, and its
    // rim has to pass like that of the plain one.
    const auto combo = [rect](bool editable) {
        return Paint([rect, editable](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
            auto option = optionOf<QStyleOptionComboBox>(rect, state, palette);
            option.editable = editable;
            option.frame = true;
            option.subControls = QStyle::SC_All;
            option.currentText = QStringLiteral("Normal");
            s->drawComplexControl(QStyle::CC_ComboBox, &option, p, nullptr);
        });
    };
    const Paint spin = [rect](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
        auto option = optionOf<QStyleOptionSpinBox>(rect, state, palette);
        option.frame = true;
        // Asks for the frame, the field and both buttons together, as a whole spin box is drawn.
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        s->drawComplexControl(QStyle::CC_SpinBox, &option, p, nullptr);
    };
    const Paint field = [rect](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
        auto option = optionOf<QStyleOptionFrame>(rect, state, palette);
        option.lineWidth = 1;
        s->drawPrimitive(QStyle::PE_PanelLineEdit, &option, p, nullptr);
    };
    // The default button and a focused field keep a highlighted rim.
    const Paint defaultButton = [rect](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
        auto option = optionOf<QStyleOptionButton>(rect, state, palette);
        option.text = QStringLiteral("OK");
        option.features |= QStyleOptionButton::DefaultButton;
        s->drawControl(QStyle::CE_PushButton, &option, p, nullptr);
    };
    // Wraps a copy of the plain field's callback and adds the focus bit, so the two line edit rows
    // differ in nothing else.
    const Paint focusedField = [field](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
        field(s, p, state | QStyle::State_HasFocus, palette);
    };
    const struct
    {
        const char *name;
        Paint paint;
    } controls[] = { { "push button", button }, { "combo box", combo(false) }, { "editable combo", combo(true) },
                     { "spin box", spin }, { "line edit", field }, { "default button", defaultButton },
                     { "focused line edit", focusedField } };
    // Seven controls in two palettes give 14 rows. addRow() formats its name in the manner of
    // printf, as in "spin box, dark".
    for (const auto &control : controls) {
        QTest::addRow("%s, light", control.name) << control.paint << lightPalette();
        QTest::addRow("%s, dark", control.name) << control.paint << darkPalette();
    }
}

// A button's or a field's rim shows where it lies on the window, and the
// pointer over it changes the rim plainly.
void tst_BaseStyleMarks::rimsShowAndHover()
{
    QFETCH(Paint, what);
    QFETCH(QPalette, palette);
    const QSize size(100, 26);
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    const QImage rest = paint(style, size, palette, normal, what);
    const QImage hovered = paint(style, size, palette, normal | QStyle::State_MouseOver, what);
    // The left edge, half way down: the rim, whatever the control holds.
    const QRect edge(0, 11, 2, 4);
    // The edge covers columns 0 and 1 and rows 11 to 14, well away from rounded corners. The
    // strongest pixel counts, so a rim one pixel wide passes from either column.
    const double rim = strongestContrast(rest, edge, palette.color(QPalette::Window));
    QVERIFY2(rim >= 3.0, QByteArray::number(rim));
    // Measured on the same few pixels as the rim. A hover that only tints the face further in
    // doesn't pass.
    const double change = strongestChange(rest, hovered, edge);
    QVERIFY2(change >= 1.5, QByteArray::number(change));
}

void tst_BaseStyleMarks::defaultAndFocusApart_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

// Keyboard focus shows on a default button, and a focused button is not
// taken for the default one.
void tst_BaseStyleMarks::defaultAndFocusApart()
{
    QFETCH(QPalette, palette);
    // The flag decides the default button feature and nothing else, so whatever difference two
    // pictures show comes from that feature or from the focus bits.
    const auto button = [](bool isDefault) {
        return Paint([isDefault](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
            auto option = optionOf<QStyleOptionButton>(QRect(0, 0, 100, 26), state, pal);
            option.text = QStringLiteral("OK");
            if (isDefault)
                option.features |= QStyleOptionButton::DefaultButton;
            s->drawControl(QStyle::CE_PushButton, &option, p, nullptr);
        });
    };
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    const QStyle::State focus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const QImage defaultButton = paint(style, QSize(100, 26), palette, normal, button(true));
    const QImage focusedDefault = paint(style, QSize(100, 26), palette, normal | focus, button(true));
    const QImage focused = paint(style, QSize(100, 26), palette, normal | focus, button(false));
    // Just inside the rim, half way down.
    const auto apart = [](const QImage &a, const QImage &b) {
        double most = 1;
        for (int x = 1; x <= 2; ++x)
            most = qMax(most, StyleHelper::contrastRatio(QColor::fromRgb(a.pixel(x, 13)), QColor::fromRgb(b.pixel(x, 13))));
        return most;
    };
    // Focus has to add something to a default button that already has a look of its own.
    QVERIFY2(apart(defaultButton, focusedDefault) >= 1.5, QByteArray::number(apart(defaultButton, focusedDefault)));
    // Neither button here carries both marks: one is the default without focus, the other is
    // focused and not the default.
    QVERIFY2(apart(defaultButton, focused) >= 1.5, QByteArray::number(apart(defaultButton, focused)));
}

void tst_BaseStyleMarks::heldAndCheckedApart_data()
{
    QTest::addColumn<bool>("office");
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("tool");
    for (const bool tool : { false, true }) {
        const char *kind = tool ? "tool" : "push";
        QTest::addRow("family light %s", kind) << false << lightPalette() << tool;
        QTest::addRow("family dark %s", kind) << false << darkPalette() << tool;
        // The palette in the office rows is not used, as the test takes the office style's own. It
        // only fills the column.
        QTest::addRow("office %s", kind) << true << QPalette() << tool;
    }
}

// A push or tool button at rest, hovered, held, checked and checked while
// held: every two of them read apart, the held and checked ones included.
void tst_BaseStyleMarks::heldAndCheckedApart()
{
    QFETCH(bool, office);
    QFETCH(QPalette, palette);
    QFETCH(bool, tool);
    Kavrin::OfficeStyle officeStyle;
    QStyle *painting = office ? static_cast<QStyle *>(&officeStyle) : style;
    // Needs the style built above. From here on the palette fits the style that paints, in the
    // office rows as in the others.
    if (office)
        palette = officeStyle.standardPalette();
    // These widgets are not shown. They are passed along with the drawing calls, so style code
    // that looks at its widget finds one of the right class.
    QPushButton push;
    QToolButton toolButton;
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const QStyle::State hot = on | QStyle::State_MouseOver;
    // The pressed states include hover, since a mouse press happens with the pointer over the
    // button, while the checked one is left without it. The order matters: the pictures are
    // appended in it, and the messages below look up names by the same index.
    const struct
    {
        const char *name;
        QStyle::State state;
    } states[] = { { "normal", on },
                   { "hover", hot },
                   { "pressed", hot | QStyle::State_Sunken },
                   { "checked", on | QStyle::State_On },
                   { "checked pressed", hot | QStyle::State_Sunken | QStyle::State_On } };
    const QRect rect(0, 0, 80, 24);
    QList<QImage> pictures;
    for (const auto &state : states) {
        // Capturing by reference is sound here, because the callback runs inside the paint() call
        // of the same turn of the loop and isn't kept.
        const Paint what = [&](QStyle *s, QPainter *p, QStyle::State st, const QPalette &pal) {
            if (tool) {
                // As a tool bar's button sets it: raised unless down or checked.
                auto option = optionOf<QStyleOptionToolButton>(rect, st | QStyle::State_AutoRaise, pal);
                // A button that is down or checked doesn't get the raised bit, so the option never
                // says raised and sunken at once.
                if (!(st & (QStyle::State_Sunken | QStyle::State_On)))
                    option.state |= QStyle::State_Raised;
                // The button part alone: there is no menu arrow that could add contrast of its
                // own.
                option.subControls = QStyle::SC_ToolButton;
                // Qt's common style draws a tool button's face as held only if the button is also
                // the active sub-control. The sunken bit alone would leave the face at rest.
                if (st & QStyle::State_Sunken)
                    option.activeSubControls = QStyle::SC_ToolButton;
                option.toolButtonStyle = Qt::ToolButtonTextOnly;
                option.text = QStringLiteral("Tool");
                s->drawComplexControl(QStyle::CC_ToolButton, &option, p, &toolButton);
            } else {
                auto option = optionOf<QStyleOptionButton>(rect, st, pal);
                option.text = QStringLiteral("Apply");
                s->drawControl(QStyle::CE_PushButton, &option, p, &push);
            }
        };
        pictures.append(paint(painting, rect.size(), palette, state.state, what));
        // The caption reads on the face each state gives the button.
        const QColor face = QColor::fromRgb(pictures.last().pixel(8, 12));
        // The rectangle covers the middle of the button, columns 20 to 59, where the centred
        // caption lies. The face is sampled at column 8, left of the caption and inside the rim,
        // separately for each state.
        const double caption = strongestContrast(pictures.last(), QRect(20, 4, 40, 16), face);
        QVERIFY2(caption >= 4.5, qPrintable(QStringLiteral("%1: %2:1 on %3").arg(QLatin1String(state.name))
                                                .arg(caption)
                                                .arg(face.name())));
    }
    // Five states give ten pairs, each compared once.
    for (int a = 0; a < pictures.size(); ++a) {
        for (int b = a + 1; b < pictures.size(); ++b) {
            // The whole button is compared, so a changed rim, face or caption can each set two
            // states apart.
            const double change = strongestChange(pictures[a], pictures[b], rect);
            QVERIFY2(change >= 1.5, qPrintable(QStringLiteral("%1 and %2: %3:1")
                                                   .arg(QLatin1String(states[a].name), QLatin1String(states[b].name))
                                                   .arg(change)));
        }
    }
}

void tst_BaseStyleMarks::dialMarkerStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("hovered");
    QTest::newRow("light") << lightPalette() << false;
    QTest::newRow("light, hovered") << lightPalette() << true;
    QTest::newRow("dark") << darkPalette() << false;
    QTest::newRow("dark, hovered") << darkPalette() << true;
}

// The dot that tells a dial's value stands out from the knob around it.
void tst_BaseStyleMarks::dialMarkerStandsOut()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, hovered);
    // A constant known at compile time, which lets the lambda below use it without capturing it.
    const int side = 64;
    const Paint dial = [](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
        auto option = optionOf<QStyleOptionSlider>(QRect(0, 0, side, side), state, pal);
        option.maximum = 99;
        option.sliderPosition = option.sliderValue = 30;
        option.subControls = QStyle::SC_All;
        s->drawComplexControl(QStyle::CC_Dial, &option, p, nullptr);
    };
    const QStyle::State state =
        QStyle::State_Enabled | QStyle::State_Active | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    const QImage image = paint(style, QSize(side, side), palette, state, dial);
    // Where the base style puts the dot: seven tenths of the way out along
    // the value's angle, a seventh of the radius wide.
    const double r = side / 2.0 - side / 2.0 / 50;
    // 64 / 2 / 6 is whole-number division and gives 5, which lies within the bounds of 4 and 16
    // and stays 5.
    const double bigLine = qBound(4.0, double(side / 2 / 6), side / 2.0 / 2);
    // For the value 30 of 99 this is about 0.54 radians, or 31 degrees above the line that points
    // right.
    const double angle = (M_PI * 8 - (99 - 30) * 10 * M_PI / 99) / 6;
    // 32 - 5 - 3 = 24. The dot's centre then lies 0.7 * 24 = 16.8 from the dial's centre.
    const double length = side / 2 - bigLine - 3;
    // The sine is subtracted because rows count downwards in a picture. The dot comes to about
    // (46.4, 23.4) and is read at pixel (46, 23).
    const QPointF dot(side / 2.0 + 0.7 * length * std::cos(angle), side / 2.0 - 0.7 * length * std::sin(angle));
    const QColor middle = QColor::fromRgb(image.pixel(dot.toPoint()));
    // Just outside the dot, on the side of the knob's middle: the knob's rim
    // lies close on the other side.
    const double ring = r / 7 * 1.6;
    // The direction from the dot back to the dial's centre, worked out with upwards as positive.
    // The minus sign in the loop turns it to the picture's downward rows: step 0 samples near (40,
    // 27), towards the centre at (32, 32).
    const double inwards = std::atan2(dot.y() - side / 2.0, side / 2.0 - dot.x());
    // Starts above any ratio that can come up, as black on white is 21:1, so the first sample
    // replaces it.
    double weakest = 100;
    // Nine samples, an eighth of a half turn apart, from 90 degrees on one side of the inward
    // direction to 90 degrees on the other.
    for (int step = -4; step <= 4; ++step) {
        const double a = -(inwards + step * M_PI / 8);
        const QPoint around = (dot + QPointF(ring * std::cos(a), ring * std::sin(a))).toPoint();
        // The lowest ratio is kept, unlike in the other measures: the dot has to stand out at all
        // nine samples, not just against the best of them.
        weakest = qMin(weakest, StyleHelper::contrastRatio(middle, QColor::fromRgb(image.pixel(around))));
    }
    QVERIFY2(weakest >= 3.0, QByteArray::number(weakest));
}

void tst_BaseStyleMarks::checkedMenuItemStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("selected");
    QTest::newRow("light") << lightPalette() << false;
    QTest::newRow("light, selected") << lightPalette() << true;
    QTest::newRow("dark") << darkPalette() << false;
    QTest::newRow("dark, selected") << darkPalette() << true;
}

// A checked item with an icon is told by the box around its icon.
void tst_BaseStyleMarks::checkedMenuItemStandsOut()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, selected);
    // A strong plain colour stands for the icon. It would count as contrast itself, so the
    // measured strip has to stay clear of it.
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    const QImage image = paint(style, QSize(160, 24), palette,
                               QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None),
                               [&blue](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
                                   auto option = optionOf<QStyleOptionMenuItem>(QRect(0, 0, 160, 24), state, pal);
                                   option.menuItemType = QStyleOptionMenuItem::Normal;
                                   // The item has to be checkable for its checked flag to mean
                                   // anything, as the option's default is an item that can't be
                                   // checked.
                                   option.checkType = QStyleOptionMenuItem::NonExclusive;
                                   option.checked = true;
                                   option.icon = QIcon(blue);
                                   // Sets the width of the icon column, which decides where the
                                   // icon and its box lie.
                                   option.maxIconWidth = 20;
                                   option.text = QStringLiteral("Snap");
                                   s->drawControl(QStyle::CE_MenuItem, &option, p, nullptr);
                               });
    // Taken far to the right of the short caption. For a selected item this is the selection's
    // fill, so the box is judged on the ground it really lies on.
    const QColor ground = QColor::fromRgb(image.pixel(150, 12));
    // The box's left side, between the item's edge and the icon.
    const double box = strongestContrast(image, QRect(3, 10, 3, 4), ground);
    QVERIFY2(box >= 3.0, QByteArray::number(box));
}

void tst_BaseStyleMarks::menuEdgesShow_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

// A popup menu's edge parts it from the window it lies over and from its own
// ground; its separator shows on that ground.
void tst_BaseStyleMarks::menuEdgesShow()
{
    QFETCH(QPalette, palette);
    // A real menu, painted as it paints itself: its panel comes with no state.
    QMenu menu;
    // A widget doesn't own the style it is given. The menu is a local and is gone when the test
    // returns, before cleanup() deletes the style.
    menu.setStyle(style);
    menu.setPalette(palette);
    menu.addAction(QStringLiteral("Copy"));
    menu.addAction(QStringLiteral("Paste"));
    // Gives the menu its size from its entries without showing it, so that grab() has a full panel
    // to render.
    menu.adjustSize();
    const QImage panel = menu.grab().toImage();
    const QColor window = palette.color(QPalette::Window);
    // Two pixels in from the last column and half way down: past a thin edge and right of the
    // short captions.
    const QColor ground = QColor::fromRgb(panel.pixel(panel.width() - 3, panel.height() / 2));
    const int right = panel.width() - 1;
    const int bottom = panel.height() - 1;
    // The middle of each of the four sides. Corners are left out, since a rounded one may show
    // what lies behind the menu.
    for (const QPoint &point :
         { QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, 0), QPoint(right / 2, bottom) }) {
        const QColor edge = QColor::fromRgb(panel.pixel(point));
        // Both checks are needed. An edge could stand out from the window and still melt into the
        // menu's own panel, or the other way round.
        QVERIFY2(StyleHelper::contrastRatio(edge, window) >= 3.0, qPrintable(edge.name() + window.name()));
        QVERIFY2(StyleHelper::contrastRatio(edge, ground) >= 3.0, qPrintable(edge.name() + ground.name()));
    }
    QImage separator(160, 10, QImage::Format_ARGB32);
    // Filled with the ground measured on the real menu and not with a palette role, so the line is
    // judged on the colour it will lie on.
    separator.fill(ground);
    {
        QPainter painter(&separator);
        auto option = optionOf<QStyleOptionMenuItem>(separator.rect(), QStyle::State_Enabled, palette);
        option.menuItemType = QStyleOptionMenuItem::Separator;
        style->drawControl(QStyle::CE_MenuItem, &option, &painter, nullptr);
    }
    // Only the 40 columns in the middle are searched, at full height. The line may be inset at its
    // ends and may lie in any row.
    const double line = strongestContrast(separator, QRect(60, 0, 40, 10), ground);
    QVERIFY2(line >= 3.0, QByteArray::number(line));
}

// On a dark menu a disabled item's icon fades as its text does: the base
// style's disabled icon is made for a light ground and stayed bright.
void tst_BaseStyleMarks::disabledMenuIconFades()
{
    const QPalette palette = darkPalette();
    // White is the hardest case on a dark ground, where an icon that isn't faded stands out most.
    QPixmap white(16, 16);
    white.fill(Qt::white);
    const auto item = [&white](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
        auto option = optionOf<QStyleOptionMenuItem>(QRect(0, 0, 160, 24), state, pal);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.icon = QIcon(white);
        option.maxIconWidth = 20;
        option.text = QStringLiteral("Save");
        s->drawControl(QStyle::CE_MenuItem, &option, p, nullptr);
    };
    QPalette disabled = palette;
    // A style that reads the palette's current group sees the disabled colours only after this
    // switch. The state passed to paint() doesn't make it.
    disabled.setCurrentColorGroup(QPalette::Disabled);
    const QImage enabledItem = paint(style, QSize(160, 24), palette, QStyle::State_Enabled, item);
    const QImage disabledItem = paint(style, QSize(160, 24), disabled, QStyle::State_None, item);
    // One ground serves both pictures, as darkPalette() gives each colour group the same Window
    // colour.
    const QColor ground = QColor::fromRgb(enabledItem.pixel(150, 12));
    // Lies inside the 16 pixel icon with a margin, so a small shift of the icon doesn't bring the
    // ground or its edge into the measure.
    const QRect icon(6, 6, 12, 12);
    const double on = strongestContrast(enabledItem, icon, ground);
    const double off = strongestContrast(disabledItem, icon, ground);
    // The icon has to fade and still be there. White on this dark Window colour is about 14:1, so
    // the faded icon has to stay below about 7:1, while a ratio near 1 would mean that it had
    // vanished.
    QVERIFY2(off > 1.3 && off < on / 2, qPrintable(QStringLiteral("%1 against %2").arg(off).arg(on)));
}

// The etch's light copy a pixel off doubles disabled text on a dark ground.
void tst_BaseStyleMarks::noEtchOnDarkGround()
{
    QStyleOption option;
    // The hint has to be settled from the option's palette, as no widget is given. A result of 0
    // means that the text isn't etched.
    option.palette = darkPalette();
    QCOMPARE(style->styleHint(QStyle::SH_EtchDisabledText, &option, nullptr), 0);
}

void tst_BaseStyleMarks::disabledSelectionFades_data()
{
    QTest::addColumn<QPalette>("palette");
    // As the family's palettes have it: one highlight for every group.
    QPalette light = lightPalette();
    // Set without a group, so the disabled highlight is as strong as the enabled one. A style that
    // merely picks the disabled group's colour gets no fading from it and fails the test.
    light.setColor(QPalette::Highlight, QColor(0x2a, 0x6d, 0x9e));
    light.setColor(QPalette::HighlightedText, Qt::white);
    QPalette dark = darkPalette();
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x6d, 0x9e));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // A look that sets only its enabled highlight over a palette whose
    // disabled one is another look's accent, as strong.
    QPalette layered = light;
    // The three groups are set one by one, so that the disabled highlight is a different blue from
    // the active one. The style can't detect this case by finding the two equal.
    layered.setColor(QPalette::Active, QPalette::Highlight, QColor(0x2b, 0x57, 0x9a));
    layered.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x2b, 0x57, 0x9a));
    layered.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x26, 0x6f, 0x9c));
    QTest::newRow("light") << light;
    QTest::newRow("dark") << dark;
    QTest::newRow("disabled highlight from under the look") << layered;
}

// A disabled view's selected row is shown faded, not in the full highlight
// of an enabled one, and its text still reads at 3:1 on it.
void tst_BaseStyleMarks::disabledSelectionFades()
{
    QFETCH(QPalette, palette);
    palette.setCurrentColorGroup(QPalette::Disabled);
    // The active group is named outright, because the palette's current group is now the disabled
    // one.
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor base = palette.color(QPalette::Disabled, QPalette::Base);
    const auto row = [](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
        auto option = optionOf<QStyleOptionViewItem>(QRect(20, 0, 140, 24), state, pal);
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("Logo");
        // Lets the selection cover the row beyond the text. The fill is sampled at column 150, far
        // right of the caption.
        option.showDecorationSelected = true;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        s->drawControl(QStyle::CE_ItemViewItem, &option, p, nullptr);
    };
    // Selected but not enabled: with State_Enabled left out, the style has to treat the row as
    // part of a disabled view.
    const QImage image = paint(style, QSize(160, 24), palette, QStyle::State_Selected, row);
    const QColor fill = QColor::fromRgb(image.pixel(150, 12));
    const double full = StyleHelper::contrastRatio(highlight, base);
    const double faded = StyleHelper::contrastRatio(fill, base);
    // Two ways to fail: too strong, or not there. On a white base the light row's highlight is
    // about 5.6:1, so the faded fill has to stay below about 2.8:1. A fill equal to the base would
    // pass that half, hence the second condition.
    QVERIFY2(faded < full / 2 && fill != base, qPrintable(QStringLiteral("%1 against %2").arg(faded).arg(full)));
    // Covers the start of the row, where the left-aligned caption lies, and measures it against
    // the faded fill and not the view's base.
    const double text = strongestContrast(image, QRect(22, 2, 60, 20), fill);
    QVERIFY2(text >= 3.0, QByteArray::number(text));
}

void tst_BaseStyleMarks::currentTabStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

// The current tab is told from the others by more than a shade.
void tst_BaseStyleMarks::currentTabStandsOut()
{
    QFETCH(QPalette, palette);
    const Paint tab = [](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
        auto option = optionOf<QStyleOptionTab>(QRect(0, 0, 80, 28), state, pal);
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        // Draws the shape without its label, so a text that changes colour or weight can't stand
        // in for a marked tab.
        s->drawControl(QStyle::CE_TabBarTabShape, &option, p, nullptr);
    };
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    const QImage other = paint(style, QSize(80, 28), palette, normal, tab);
    const QImage current = paint(style, QSize(80, 28), palette, normal | QStyle::State_Selected, tab);
    // The tab's full height is compared, so the mark may lie at the top or the bottom. Four
    // columns on each side are left out, where tabs may differ in their side edges.
    const double apart = strongestChange(other, current, QRect(4, 0, 72, 28));
    QVERIFY2(apart >= 3.0, QByteArray::number(apart));
}


void tst_BaseStyleMarks::disabledBoxShows_data()
{
    QTest::addColumn<bool>("office");
    QTest::addColumn<QPalette>("palette");
    // The element travels as an int and is cast back to the enum where it is drawn.
    QTest::addColumn<int>("element");
    QTest::addColumn<bool>("checked");
    // Two elements, checked or not, in three looks give 12 rows.
    for (const int element : { int(QStyle::PE_IndicatorCheckBox), int(QStyle::PE_IndicatorRadioButton) }) {
        for (const bool checked : { false, true }) {
            const char *kind = element == QStyle::PE_IndicatorCheckBox ? checked ? "checked box" : "check box"
                               : checked                                ? "chosen radio"
                                                                        : "radio";
            QTest::addRow("family light %s", kind) << false << lightPalette() << element << checked;
            QTest::addRow("family dark %s", kind) << false << darkPalette() << element << checked;
            QTest::addRow("office %s", kind) << true << QPalette() << element << checked;
        }
    }
}

// A disabled box or radio still shows its edge on the window, near the
// footing of the disabled text beside it, and one visible step fainter than
// an enabled one; so does the tick or dot within a checked one.
void tst_BaseStyleMarks::disabledBoxShows()
{
    QFETCH(bool, office);
    QFETCH(QPalette, palette);
    QFETCH(int, element);
    QFETCH(bool, checked);
    Kavrin::OfficeStyle officeStyle;
    QStyle *painting = office ? static_cast<QStyle *>(&officeStyle) : style;
    if (office)
        palette = officeStyle.standardPalette();
    const QStyle::State mark = checked ? QStyle::State_On : QStyle::State_Off;
    // Adds the on or off bit to both the enabled and the disabled picture, so the enabled state
    // and its colours are the only things that differ.
    const Paint box = [element, mark](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
        auto option = optionOf<QStyleOptionButton>(QRect(2, 2, 14, 14), state | mark, pal);
        s->drawPrimitive(QStyle::PrimitiveElement(element), &option, p, nullptr);
    };
    QPalette disabled = palette;
    disabled.setCurrentColorGroup(QPalette::Disabled);
    const QImage enabledBox = paint(painting, QSize(18, 18), palette, QStyle::State_Enabled, box);
    const QImage disabledBox = paint(painting, QSize(18, 18), disabled, QStyle::State_None, box);
    // The tick or dot lies well inside the edge.
    const QRect measured = checked ? QRect(6, 6, 6, 6) : disabledBox.rect();
    const double edge = strongestContrast(disabledBox, measured, disabled.color(QPalette::Window));
    // For an unchecked box the whole picture is compared, for a checked one only the inner 6 by 6
    // pixels. There the tick or dot has to fade by itself, and a paler frame doesn't count for it.
    const double apart = strongestChange(enabledBox, disabledBox, measured);
    const QByteArray what = (checked ? "mark " : "edge ") + QByteArray::number(edge, 'f', 2) + ":1, apart "
                            + QByteArray::number(apart, 'f', 2);
    QVERIFY2(edge >= 2.0, what.constData());
    QVERIFY2(apart >= 1.5, what.constData());
}

void tst_BaseStyleMarks::progressStandsOut_data()
{
    QTest::addColumn<bool>("office");
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("family light") << false << lightPalette();
    QTest::newRow("family dark") << false << darkPalette();
    QTest::newRow("office") << true << QPalette();
    // The family look's palette keeps its blue highlight when disabled.
    QPalette blue = lightPalette();
    // Only the disabled group changes. A style that filled a disabled bar with this highlight
    // would keep it blue and fail the saturation check below.
    blue.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x2a, 0x7a, 0xab));
    QTest::newRow("family light, blue disabled highlight") << false << blue;
}

// A bar's done part stands 3:1 on its groove; disabled, it greys into the
// groove as the studio themes' bars do, still showing there and visibly
// apart from an enabled bar.
void tst_BaseStyleMarks::progressStandsOut()
{
    QFETCH(bool, office);
    QFETCH(QPalette, palette);
    Kavrin::OfficeStyle officeStyle;
    QStyle *painting = office ? static_cast<QStyle *>(&officeStyle) : style;
    if (office)
        palette = officeStyle.standardPalette();
    const Paint bar = [](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
        auto option = optionOf<QStyleOptionProgressBar>(QRect(0, 0, 160, 22), state | QStyle::State_Horizontal, pal);
        option.minimum = 0;
        option.maximum = 100;
        // Half done, so the fill ends near column 80 of 160. The samples at 40 and 120 lie in the
        // middle of the done and the open part.
        option.progress = 50;
        // Without a label no sample can fall on text.
        option.textVisible = false;
        s->drawControl(QStyle::CE_ProgressBar, &option, p, nullptr);
    };
    QPalette disabled = palette;
    disabled.setCurrentColorGroup(QPalette::Disabled);
    const QImage enabledBar = paint(painting, QSize(160, 22), palette, QStyle::State_Enabled, bar);
    const QImage disabledBar = paint(painting, QSize(160, 22), disabled, QStyle::State_None, bar);
    // Row 11 is half way down the 22 pixel bar, clear of its upper and lower edges.
    const auto at = [](const QImage &image, int x) { return QColor::fromRgb(image.pixel(x, 11)); };
    const QColor enabledFill = at(enabledBar, 40);
    const QColor disabledFill = at(disabledBar, 40);
    const double shows = StyleHelper::contrastRatio(enabledFill, at(enabledBar, 120));
    const double fades = StyleHelper::contrastRatio(disabledFill, at(disabledBar, 120));
    const double apart = StyleHelper::contrastRatio(enabledFill, disabledFill);
    const QString what = QStringLiteral("%1 on %2 (%3:1); disabled %4 on %5 (%6:1), %7:1 apart")
                             .arg(enabledFill.name(), at(enabledBar, 120).name())
                             .arg(shows, 0, 'f', 2)
                             .arg(disabledFill.name(), at(disabledBar, 120).name())
                             .arg(fades, 0, 'f', 2)
                             .arg(apart, 0, 'f', 2);
    QVERIFY2(shows >= 3.0, qPrintable(what));
    // Greying is judged by saturation and not by contrast, since a paler blue could meet both
    // contrast limits and still look live.
    QVERIFY2(disabledFill.hsvSaturation() < enabledFill.hsvSaturation(), qPrintable(what));
    QVERIFY2(fades >= 1.5, qPrintable(what));
    // Compares fill with fill. A disabled bar that shows well on its groove may still not look
    // like an enabled one.
    QVERIFY2(apart >= 1.5, qPrintable(what));
}

void tst_BaseStyleMarks::doubledRimsWhole_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

// A rim drawn as two lines is whole: a focused check box at twice its size
// and a checked button held down showed the ground through their corners.
void tst_BaseStyleMarks::doubledRimsWhole()
{
    QFETCH(QPalette, palette);
    {
        // The box is 16 units wide and the painter doubles it to 32 device pixels. The remaining 4
        // on the right and below stay ground and aren't read.
        QImage image(36, 36, QImage::Format_ARGB32);
        image.fill(palette.color(QPalette::Window));
        QPainter painter(&image);
        painter.scale(2, 2);
        auto option = optionOf<QStyleOptionButton>(QRect(0, 0, 16, 16),
                                                   QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Off,
                                                   palette);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
        // Ends the painting before the pixels are read, as the painter lives on to the end of the
        // block.
        painter.end();
        // The rim: the box's outer four device pixels all round, one colour.
        const QColor rim = QColor::fromRgb(image.pixel(16, 1));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Skips the inside, columns and rows 4 to 27. What is left is a band of four
                // device pixels, two lines of one unit each, and its corners are included.
                if (x >= 4 && x < 28 && y >= 4 && y < 28)
                    continue;
                // Each pixel of the band is held against one sample from the top side. A gap
                // between the two lines, or ground showing through a corner, gives a ratio above
                // the limit.
                const double off = StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)), rim);
                QVERIFY2(off < 1.2, qPrintable(QStringLiteral("check box rim %1:1 off at %2,%3").arg(off).arg(x).arg(y)));
            }
    }
    {
        const QSize size(100, 26);
        const QImage image = paint(style, size, palette, QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken,
                                   [](QStyle *s, QPainter *p, QStyle::State state, const QPalette &pal) {
                                       auto option = optionOf<QStyleOptionButton>(QRect(0, 0, 100, 26), state, pal);
                                       option.text = QStringLiteral("Apply");
                                       s->drawControl(QStyle::CE_PushButton, &option, p, nullptr);
                                   });
        // The held ring's inner corners, against the face inside it.
        const QColor face = QColor::fromRgb(image.pixel(8, 13));
        // Three pixels in from each corner of the 100 by 26 button: the last column is 99 and the
        // last row 25, hence 96 and 22.
        for (const QPoint corner : { QPoint(3, 3), QPoint(96, 3), QPoint(3, 22), QPoint(96, 22) }) {
            const double ink = StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(corner)), face);
            QVERIFY2(ink >= 3.0, qPrintable(QStringLiteral("ring %1:1 on the face at %2,%3").arg(ink).arg(corner.x()).arg(corner.y())));
        }
    }
}

// A held box's tick, laid again over the held face, is as smooth drawn
// through a painter that zooms as on a picture of twice the pixel ratio:
// it was drawn at one and stretched, stepped beside the smooth ticks.
void tst_BaseStyleMarks::heldTickSmoothWhenZoomed()
{
    const QPalette palette = lightPalette();
    // One option serves both pictures, so they differ only in how the doubling is brought about.
    auto option = optionOf<QStyleOptionButton>(QRect(0, 0, 16, 16),
                                               QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken, palette);
    QImage zoomed(32, 32, QImage::Format_ARGB32_Premultiplied);
    zoomed.fill(palette.color(QPalette::Window));
    {
        QPainter painter(&zoomed);
        // Doubles through the painter's transform while the picture's pixel ratio stays 1. A style
        // that looks only at the pixel ratio would take this for an ordinary picture.
        painter.scale(2, 2);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
    }
    QImage fine(32, 32, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that it works in 16 by 16 units on the 32 by 32 pixels.
    // The box then has the same size in device pixels as in the zoomed picture.
    fine.setDevicePixelRatio(2);
    fine.fill(palette.color(QPalette::Window));
    {
        QPainter painter(&fine);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
    }
    // Leaves out the outer four device pixels, the width of the rim, so that only the tick and the
    // face around it are compared.
    const double change = strongestChange(zoomed, fine, QRect(4, 4, 24, 24));
    // An upper limit, unlike in most tests here: the two pictures have to be nearly alike. A tick
    // drawn small and stretched differs strongly along its stepped edge.
    QVERIFY2(change < 1.2, QByteArray::number(change));
}

// Supplies main() with a QApplication, which has to exist before the styles, pixmaps and widgets
// used above. The moc output is included below it because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(tst_BaseStyleMarks)

#include "tst_basestylemarks.moc"
