#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include <functional>

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"

using Kavrin::CommonStyle;
using Kavrin::StyleHelper;

// What the family style adds over a Qt style it wraps: a hover look where the
// Qt style has none, frames and thumbs that stand out, readable disabled text.
namespace {

using Paint = std::function<void(QStyle *, QPainter *, QStyle::State, const QPalette &)>;

QPalette lightPalette()
{
    return QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
}

// A dark ground as the studio's dark panels and the customization pages have it.
QPalette darkPalette()
{
    QPalette palette = lightPalette();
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

QImage paint(QStyle *style, const QSize &size, const QPalette &palette, QStyle::State state, const Paint &what)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    what(style, &painter, state, palette);
    return image;
}

double strongestContrast(const QImage &image, const QRect &rect, const QColor &ground)
{
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = qMax(best, StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)), ground));
    return best;
}

template <class Option>
Option optionOf(const QRect &rect, QStyle::State state, const QPalette &palette)
{
    Option option;
    option.rect = rect;
    option.state = state;
    option.palette = palette;
    return option;
}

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

private:
    QStyle *style = nullptr;
};

void tst_BaseStyleMarks::init()
{
    style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_BaseStyleMarks::cleanup()
{
    delete style;
    style = nullptr;
}

void tst_BaseStyleMarks::hoverDiffersFromNormal_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStyle::State>("extra");
    QTest::addColumn<Paint>("what");
    const QStyle::State none = QStyle::State_None;
    const auto primitive = [](QStyle::PrimitiveElement element) {
        return Paint([element](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
            auto option = optionOf<QStyleOptionButton>(QRect(2, 2, 14, 14), state, palette);
            s->drawPrimitive(element, &option, p, nullptr);
        });
    };
    QTest::newRow("check box") << QSize(18, 18) << QStyle::State(QStyle::State_On) << primitive(QStyle::PE_IndicatorCheckBox);
    QTest::newRow("radio") << QSize(18, 18) << none << primitive(QStyle::PE_IndicatorRadioButton);
    QTest::newRow("line edit") << QSize(120, 24) << none
                               << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
                                      auto option = optionOf<QStyleOptionFrame>(QRect(0, 0, 120, 24), state, palette);
                                      option.lineWidth = 1;
                                      s->drawPrimitive(QStyle::PE_PanelLineEdit, &option, p, nullptr);
                                  });
    QTest::newRow("slider") << QSize(160, 20) << none
                            << Paint([](QStyle *s, QPainter *p, QStyle::State state, const QPalette &palette) {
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
    const QStyle::State focus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const QImage pictures[] = { paint(style, size, palette, normal, dial),
                                paint(style, size, palette, normal | QStyle::State_MouseOver, dial),
                                paint(style, size, palette, normal | focus, dial),
                                paint(style, size, palette, normal | focus | QStyle::State_MouseOver, dial) };
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            QVERIFY2(pictures[i] != pictures[j], qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    // The knob's middle, away from its pointer: hover shows there, focus does not.
    const QPoint middle(34, 38);
    const auto change = [&](int picture) {
        return StyleHelper::contrastRatio(QColor::fromRgb(pictures[0].pixel(middle)),
                                          QColor::fromRgb(pictures[picture].pixel(middle)));
    };
    QVERIFY2(change(1) >= 1.15, QByteArray::number(change(1)));
    QVERIFY2(change(3) >= 1.15, QByteArray::number(change(3)));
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
                                   p->fillRect(QRect(0, 0, 18, 18), pal.color(QPalette::Base));
                                   auto option = optionOf<QStyleOptionButton>(QRect(2, 2, 14, 14), state, pal);
                                   s->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, p, nullptr);
                               });
    const double contrast = strongestContrast(image, QRect(2, 2, 14, 14), palette.color(QPalette::Base));
    QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
}

// The thumb, not the groove, reads as the thing to drag.
void tst_BaseStyleMarks::scrollBarThumbStandsOut()
{
    for (const QPalette &palette : { lightPalette(), darkPalette() }) {
        QStyleOptionSlider option = sliderOption(QStyle::State_Enabled, palette, QStyle::SC_None);
        option.rect = QRect(0, 0, 200, 16);
        const QImage image = paint(style, option.rect.size(), palette, option.state,
                                   [&option](QStyle *s, QPainter *p, QStyle::State, const QPalette &) {
                                       s->drawComplexControl(QStyle::CC_ScrollBar, &option, p, nullptr);
                                   });
        const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
        const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage);
        QVERIFY(!thumb.isEmpty() && !groove.isEmpty());
        const QColor thumbColor = QColor::fromRgb(image.pixel(thumb.center()));
        const QColor grooveColor = QColor::fromRgb(image.pixel(groove.center()));
        const double contrast = StyleHelper::contrastRatio(thumbColor, grooveColor);
        QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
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
    option.progress = 100;
    option.text = QStringLiteral("100%");
    option.textVisible = true;
    option.textAlignment = Qt::AlignCenter;
    option.state |= QStyle::State_Horizontal;
    const QImage bare = paint(style, option.rect.size(), palette, option.state,
                              [&option](QStyle *s, QPainter *p, QStyle::State, const QPalette &) {
                                  QStyleOptionProgressBar empty = option;
                                  empty.text.clear();
                                  s->drawControl(QStyle::CE_ProgressBar, &empty, p, nullptr);
                              });
    const QImage labelled = paint(style, option.rect.size(), palette, option.state,
                                  [&option](QStyle *s, QPainter *p, QStyle::State, const QPalette &) {
                                      s->drawControl(QStyle::CE_ProgressBar, &option, p, nullptr);
                                  });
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
    QStyleOption option;
    option.palette = lightPalette();
    option.state = QStyle::State_Enabled;
    const QImage enabled = style->standardPixmap(QStyle::SP_ArrowUp, &option).toImage();
    option.state = QStyle::State_None;
    const QImage disabled = style->standardPixmap(QStyle::SP_ArrowUp, &option).toImage();
    QVERIFY(!enabled.isNull());
    QCOMPARE(disabled.size(), enabled.size());
    QVERIFY(disabled != enabled);
    // Grey: no pixel keeps a colour of its own.
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) {
            const QColor c = QColor::fromRgba(disabled.pixel(x, y));
            if (c.alpha() == 255)
                QVERIFY(qAbs(c.red() - c.green()) <= 2 && qAbs(c.green() - c.blue()) <= 2);
        }
}

QTEST_MAIN(tst_BaseStyleMarks)

#include "tst_basestylemarks.moc"
