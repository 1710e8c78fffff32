#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QString>
#include <QTextDocument>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/StatesApart.h"
#include "kavrin/base/GridHeaderStyleOption.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/KavrinAnimation.h"
#include "kavrin/styles/StyleHelper.h"

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

// Stand-ins carrying the class names the painters look for.
namespace Kavrin {
class AbstractTab : public QWidget
{
    Q_OBJECT
};
class ScrollWidgetBarButton : public QWidget
{
    Q_OBJECT
};
class GridBase : public QWidget
{
    Q_OBJECT
};
class RibbonProgressBar : public QWidget
{
    Q_OBJECT
};
class RibbonBar : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

class CloseButton : public QWidget
{
    Q_OBJECT
};

namespace {

class SwitchablePrivate : public CommonStylePrivate
{
public:
    bool isKavrinStyle() const override { return kavrin; }
    bool kavrin = false;
};

class TestStyle : public CommonStyle
{
public:
    explicit TestStyle(SwitchablePrivate *d)
        : CommonStyle(*d)
    {
    }
};

const QColor cHighlight(0, 0, 255);
const QColor cButton(0, 200, 0);
const QColor cBase(255, 0, 0);
const QColor cDark(128, 0, 128);
const QColor cWindow(255, 255, 0);
const QColor cLight(0, 255, 255);
const QColor cMid(90, 90, 90);
const QColor cMidlight(200, 120, 40);
const QColor cText(10, 10, 10);
const QColor cHighlightedText(250, 250, 250);
const QColor cWindowText(40, 80, 120);

QPalette testPalette()
{
    QPalette palette;
    const QPair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Highlight, cHighlight}, {QPalette::Button, cButton},   {QPalette::Base, cBase},
        {QPalette::Dark, cDark},           {QPalette::Window, cWindow},   {QPalette::Light, cLight},
        {QPalette::Mid, cMid},             {QPalette::Midlight, cMidlight}, {QPalette::Text, cText},
        {QPalette::HighlightedText, cHighlightedText}, {QPalette::WindowText, cWindowText},
        {QPalette::ButtonText, cText},
    };
    for (const auto &role : roles)
        palette.setColor(role.first, role.second);
    return palette;
}

// A switch of the size and shape in its frame, with the parts and state asked for.
Kavrin::ToggleSwitchStyleOption switchOption(const QSize &size, int shape, int parts, QStyle::State state, int frame)
{
    Kavrin::ToggleSwitchStyleOption option;
    option.palette = testPalette();
    option.switchSize = size;
    option.rect = QRect(QPoint(0, 0), size + QSize(2 * frame, 2 * frame));
    option.shape = shape;
    option.subControls = parts;
    option.state = state;
    return option;
}

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool sameRgb(const QColor &a, const QColor &b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Solid pixels of about that colour inside rect.
int countColor(const QImage &image, const QRect &rect, const QColor &color)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && sameRgb(pixel, color, 40))
                ++count;
        }
    }
    return count;
}

// A 200 x 30 bar from 0 to maximum with its label, in the test palette.
QStyleOptionProgressBar labelledProgress(int maximum, int progress, bool inverted, Qt::LayoutDirection direction,
                                         const QString &text)
{
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 200, 30);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.direction = direction;
    option.minimum = 0;
    option.maximum = maximum;
    option.progress = progress;
    option.invertedAppearance = inverted;
    option.text = text;
    option.fontMetrics = QFontMetrics(QApplication::font());
    return option;
}

// The switch on a window of its palette's colour, with the state label given.
QImage paintOnWindow(CommonStylePrivate *d, Kavrin::ToggleSwitchStyleOption option, const QString &label)
{
    option.stateText = label;
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    d->drawToggleSwitch(&option, &painter, nullptr);
    return image;
}

// The strongest contrast between the same pixel of two pictures.
double strongestChange(const QImage &a, const QImage &b)
{
    double best = 1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            best = qMax(best, Kavrin::StyleHelper::contrastRatio(a.pixelColor(x, y), b.pixelColor(x, y)));
    return best;
}

int countPainted(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    return count;
}

} // namespace

class tst_PaintersControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void toggleSwitch_data();
    void toggleSwitch();
    void toggleSwitchEmptyContent();
    void toggleSwitchThumbInset();
    void toggleSwitchLockedLabel_data();
    void toggleSwitchLockedLabel();
    void toggleSwitchCaptionGap_data();
    void toggleSwitchCaptionGap();
    void toggleSwitchThinLabel_data();
    void toggleSwitchThinLabel();
    void toggleSwitchLabelWhileSliding_data();
    void toggleSwitchLabelWhileSliding();
    void toggleSwitchStates_data();
    void toggleSwitchStates();
    void toggleSwitchOnStandsOut_data();
    void toggleSwitchOnStandsOut();
    void disabledTabLabelReads_data();
    void disabledTabLabelReads();
    void tabClose_data();
    void tabClose();
    void tabLabelWithQtOption();
    void disabledTabIconFades_data();
    void disabledTabIconFades();
    void stripScrollButtonHasGround_data();
    void stripScrollButtonHasGround();
    void stripScrollButtonStates();
    void progressGrooveClosed_data();
    void progressGrooveClosed();
    void progressContents_data();
    void progressContents();
    void progressBusy();
    void progressBarTurningBusy();
    void progressBarKeepsItsOwnRecords();
    void progressLabel_data();
    void progressLabel();
    void progressLabelFollowsTheChunk_data();
    void progressLabelFollowsTheChunk();
    void sizeGrip_data();
    void sizeGrip();
    void navigationBackButton_data();
    void navigationBackButton();
    void titleBarPanel_data();
    void titleBarPanel();
    void transientScrollBarWithoutWidget();
    void transientThumbStandsOut_data();
    void transientThumbStandsOut();
    void transientThumbStandsOutOverContent_data();
    void transientThumbStandsOutOverContent();
    void headerLabelWithoutProperty();
    void headerLabelRichText_data();
    void headerLabelRichText();
    void mdiCommandPanel_data();
    void mdiCommandPanel();

private:
    SwitchablePrivate *d = nullptr;
    TestStyle *style = nullptr;
};

void tst_PaintersControls::init()
{
    d = new SwitchablePrivate;
    style = new TestStyle(d);
}

void tst_PaintersControls::cleanup()
{
    delete style;
    style = nullptr;
    d = nullptr;
}

void tst_PaintersControls::toggleSwitch_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("enabled");
    // Points relative to the switch rectangle, with the colour expected there.
    QTest::addColumn<QPoint>("thumbPoint");
    QTest::addColumn<QColor>("thumbColor");
    QTest::addColumn<QPoint>("trackPoint");
    QTest::addColumn<QColor>("trackColor");

    // 44 x 20 horizontal: plain thumb 13 wide, round thumb 19 wide.
    QTest::newRow("rect-off") << 0 << false << false << true << QPoint(6, 10) << cDark << QPoint(35, 10) << cButton;
    QTest::newRow("rect-on") << 0 << false << true << true << QPoint(38, 10) << cBase << QPoint(6, 10) << cHighlight;
    QTest::newRow("rect-off-disabled")
        << 0 << false << false << false << QPoint(6, 10) << cDark << QPoint(35, 10) << cButton;
    QTest::newRow("shrunk-off") << 1 << false << false << true << QPoint(6, 10) << cDark << QPoint(30, 10)
                                << cButton;
    QTest::newRow("rounded-on") << 2 << false << true << true << QPoint(38, 10) << cBase << QPoint(10, 10)
                                << cHighlight;
    QTest::newRow("round-off") << 4 << false << false << true << QPoint(9, 10) << cDark << QPoint(32, 10)
                               << cButton;
    QTest::newRow("round-on-disabled")
        << 4 << false << true << false << QPoint(34, 10) << cBase << QPoint(10, 10) << cHighlight;
    QTest::newRow("small-round-on") << 5 << false << true << true << QPoint(34, 10) << cBase << QPoint(12, 10)
                                    << cHighlight;
    // 20 x 44 vertical.
    QTest::newRow("vertical-off") << 0 << true << false << true << QPoint(10, 6) << cDark << QPoint(10, 35)
                                  << cButton;
    QTest::newRow("vertical-on") << 0 << true << true << true << QPoint(10, 38) << cBase << QPoint(10, 8)
                                 << cHighlight;
}

void tst_PaintersControls::toggleSwitch()
{
    QFETCH(int, shape);
    QFETCH(bool, vertical);
    QFETCH(bool, on);
    QFETCH(bool, enabled);
    QFETCH(QPoint, thumbPoint);
    QFETCH(QColor, thumbColor);
    QFETCH(QPoint, trackPoint);
    QFETCH(QColor, trackColor);

    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize)), 2);
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    Kavrin::ToggleSwitchStyleOption option;
    option.palette = testPalette();
    option.switchSize = vertical ? QSize(20, 44) : QSize(44, 20);
    option.orientation = vertical ? Qt::Vertical : Qt::Horizontal;
    option.rect = QRect(QPoint(0, 0), option.switchSize + QSize(2 * f, 2 * f));
    option.shape = shape;
    option.subControls = 3;
    option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) | (on ? QStyle::State_On : QStyle::State_Off);

    QImage image = blankImage(option.rect.width(), option.rect.height());
    {
        QPainter painter(&image);
        QVERIFY(d->drawToggleSwitch(&option, &painter, nullptr));
    }
    const QPoint origin(f, f);
    const QColor thumb = image.pixelColor(origin + thumbPoint);
    const QColor track = image.pixelColor(origin + trackPoint);
    // Disabled parts keep 40 % of their alpha, so a disabled thumb shows the
    // track through it.
    const double a = option.disabledOpacity;
    const double thumbShare = enabled ? 1.0 : a / (a + a * (1 - a));
    const QColor expectedThumb = QColor::fromRgbF(
        float(thumbColor.redF() * thumbShare + trackColor.redF() * (1 - thumbShare)),
        float(thumbColor.greenF() * thumbShare + trackColor.greenF() * (1 - thumbShare)),
        float(thumbColor.blueF() * thumbShare + trackColor.blueF() * (1 - thumbShare)));
    QVERIFY2(sameRgb(thumb, expectedThumb), qPrintable(thumb.name() + " " + expectedThumb.name()));
    QVERIFY2(sameRgb(track, trackColor), qPrintable(track.name()));
    const int trackAlpha = enabled ? 255 : qRound(255 * a);
    const int thumbAlpha = enabled ? 255 : qRound(255 * (a + a * (1 - a)));
    QVERIFY2(qAbs(thumb.alpha() - thumbAlpha) <= 3, QByteArray::number(thumb.alpha()));
    QVERIFY2(qAbs(track.alpha() - trackAlpha) <= 3, QByteArray::number(track.alpha()));
}

void tst_PaintersControls::toggleSwitchThumbInset()
{
    // The round thumb shrinks by the configured thumb size; the others keep
    // the full height.
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int inset = style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize));
    QCOMPARE(inset, 2);
    for (int shape : {4, 5}) {
        Kavrin::ToggleSwitchStyleOption option;
        option.palette = testPalette();
        option.switchSize = QSize(44, 20);
        option.rect = QRect(QPoint(0, 0), option.switchSize + QSize(2 * f, 2 * f));
        option.shape = shape;
        option.subControls = 2;
        option.state = QStyle::State_Enabled;
        QImage image = blankImage(option.rect.width(), option.rect.height());
        {
            QPainter painter(&image);
            QVERIFY(d->drawToggleSwitch(&option, &painter, nullptr));
        }
        int top = -1;
        for (int y = 0; y < image.height() && top < 0; ++y) {
            if (image.pixelColor(f + 9, y).alpha() > 0)
                top = y;
        }
        // The outline straddles the ellipse's edge by half a pixel.
        QCOMPARE(top, shape == 4 ? f + inset - 1 : f - 1);
    }
}

void tst_PaintersControls::toggleSwitchStates_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("on");
    for (int shape = 0; shape < 6; ++shape) {
        QTest::addRow("shape %d off", shape) << shape << false;
        QTest::addRow("shape %d on", shape) << shape << true;
    }
}

// Hovered, held down and at rest are three looks of each switch.
void tst_PaintersControls::toggleSwitchStates()
{
    QFETCH(int, shape);
    QFETCH(bool, on);
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const auto paint = [&](QStyle::State state) {
        Kavrin::ToggleSwitchStyleOption option;
        option.palette = testPalette();
        option.switchSize = QSize(44, 20);
        option.rect = QRect(QPoint(0, 0), option.switchSize + QSize(2 * f, 2 * f));
        option.shape = shape;
        option.subControls = 3;
        option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off) | state;
        QImage image = blankImage(option.rect.width(), option.rect.height());
        QPainter painter(&image);
        d->drawToggleSwitch(&option, &painter, nullptr);
        return image;
    };
    const QImage rest = paint(QStyle::State_None);
    const QImage hovered = paint(QStyle::State_MouseOver);
    const QImage pressed = paint(QStyle::State_Sunken);
    QVERIFY(hovered != rest);
    QVERIFY(pressed != rest);
    QVERIFY(pressed != hovered);
}

void tst_PaintersControls::toggleSwitchLockedLabel_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("panel"); // what the switch stands on; invalid: its own window
    QTest::newRow("on its window") << QColor(239, 239, 239) << QColor(48, 140, 198) << QColor();
    // A studio switch: a light window of its own, on a dark panel.
    QTest::newRow("on a dark panel") << QColor(0xc5, 0xc5, 0xc5) << QColor(0x2b, 0x57, 0x9a) << QColor(0x53, 0x53, 0x53);
}

// A disabled switch's label reads on its faded track, though the palette's
// disabled text colours are pale themselves: a locked setting shows its state.
void tst_PaintersControls::toggleSwitchLockedLabel()
{
    QFETCH(QColor, window);
    QFETCH(QColor, highlight);
    QFETCH(QColor, panel);
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QPalette palette = testPalette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::ButtonText, group == QPalette::Active ? QColor(Qt::white) : QColor(190, 190, 190));
        palette.setColor(group, QPalette::Text, group == QPalette::Active ? QColor(Qt::black) : QColor(190, 190, 190));
        palette.setColor(group, QPalette::Highlight, group == QPalette::Active ? highlight : QColor(145, 145, 145));
    }
    palette.setCurrentColorGroup(QPalette::Disabled);
    Kavrin::ToggleSwitchStyleOption option = switchOption(QSize(48, 20), 4, 7, QStyle::State_On, f);
    option.palette = palette;
    // The switch in a panel that fills its background.
    QWidget host;
    QPalette hostPalette = host.palette();
    hostPalette.setColor(QPalette::Window, panel.isValid() ? panel : window);
    host.setPalette(hostPalette);
    QWidget child(&host);
    const auto paint = [&](const QString &label) {
        Kavrin::ToggleSwitchStyleOption copy = option;
        copy.stateText = label;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(hostPalette.color(QPalette::Window));
        QPainter painter(&image);
        d->drawToggleSwitch(&copy, &painter, &child);
        return image;
    };
    const double strongest = strongestChange(paint(QString()), paint(QStringLiteral("On")));
    QVERIFY2(strongest >= 4.5, QByteArray::number(strongest));
}

void tst_PaintersControls::toggleSwitchThinLabel_data()
{
    QTest::addColumn<int>("shape");
    for (int shape : { 1, 3, 5 })
        QTest::addRow("shape %d", shape) << shape;
}

void tst_PaintersControls::toggleSwitchOnStandsOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("shape");
    for (int shape : { 0, 2, 4 }) {
        QTest::addRow("light shape %d", shape) << false << shape;
        QTest::addRow("dark shape %d", shape) << true << shape;
    }
}

// An On switch in the family look's light and dark panels: its label reads
// on the highlight at 4.5:1, its track stands out 3:1 from the panel and its
// knob 3:1 from the panel and from the track.
void tst_PaintersControls::toggleSwitchOnStandsOut()
{
    QFETCH(bool, dark);
    QFETCH(int, shape);
    // The family look's highlight, on its light panel and on a dark one.
    QPalette palette;
    const QColor highlight(0x26, 0x6f, 0x9c);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    if (dark) {
        const QPair<QPalette::ColorRole, QColor> roles[] = {
            {QPalette::Window, QColor(0x2b, 0x2b, 0x2b)}, {QPalette::Button, QColor(0x3c, 0x3c, 0x3c)},
            {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)}, {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
            {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)}, {QPalette::Light, QColor(0x50, 0x50, 0x50)},
            {QPalette::Midlight, QColor(0x45, 0x45, 0x45)}, {QPalette::Mid, QColor(0x30, 0x30, 0x30)},
            {QPalette::Dark, QColor(0x20, 0x20, 0x20)},
        };
        for (const auto &role : roles)
            palette.setColor(role.first, role.second);
    } else {
        const QPair<QPalette::ColorRole, QColor> roles[] = {
            {QPalette::Window, QColor(0xef, 0xef, 0xef)}, {QPalette::Button, QColor(0xef, 0xef, 0xef)},
            {QPalette::ButtonText, Qt::black}, {QPalette::Text, Qt::black}, {QPalette::Base, Qt::white},
            {QPalette::Light, Qt::white}, {QPalette::Midlight, QColor(0xca, 0xca, 0xca)},
            {QPalette::Mid, QColor(0xb8, 0xb8, 0xb8)}, {QPalette::Dark, QColor(0x9f, 0x9f, 0x9f)},
        };
        for (const auto &role : roles)
            palette.setColor(role.first, role.second);
    }
    const QColor window = palette.color(QPalette::Window);
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    Kavrin::ToggleSwitchStyleOption option =
        switchOption(QSize(48, 20), shape, 7, QStyle::State_Enabled | QStyle::State_On, f);
    option.palette = palette;
    const QImage bare = paintOnWindow(d, option, QString());
    const auto strongest = [](const QImage &image, const QRect &rect, const QColor &ground) {
        double best = 1;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                best = qMax(best, Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), ground));
        return best;
    };
    const double label = strongestChange(bare, paintOnWindow(d, option, QStringLiteral("On")));
    QVERIFY2(label >= 4.5, QByteArray::number(label));
    // The track's far end, away from the knob, and the knob at the other end.
    const QRect track(f, f, 48, 20);
    const double end = strongest(bare, QRect(track.left(), track.top(), 4, track.height()), window);
    QVERIFY2(end >= 3.0, QByteArray::number(end));
    // The knob with its edge, which meets the panel; its middle against the track.
    const QRect knob(track.right() - 9, track.top() + 2, bare.width() - track.right() + 9, track.height() - 4);
    const double knobOnPanel = strongest(bare, knob, window);
    QVERIFY2(knobOnPanel >= 3.0, QByteArray::number(knobOnPanel));
    const double knobOnTrack = strongest(bare, knob.adjusted(0, 0, -5, 0), highlight);
    QVERIFY2(knobOnTrack >= 3.0, QByteArray::number(knobOnTrack));
}

// A thin track's label stands beside the track at the font's size, on the
// side away from the caption; given no room there, it is left out, never
// shrunk to tiny letters.
void tst_PaintersControls::toggleSwitchThinLabel()
{
    QFETCH(int, shape);
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const auto paint = [&](const QSize &size, int pixelSize, const QString &label) {
        Kavrin::ToggleSwitchStyleOption option =
            switchOption(size, shape, 7, QStyle::State_Enabled | QStyle::State_On, f);
        option.stateText = label;
        QImage image = blankImage(option.rect.width(), option.rect.height());
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        d->drawToggleSwitch(&option, &painter, nullptr);
        return image;
    };
    // Rows and columns where two pictures differ.
    const auto changes = [](const QImage &a, const QImage &b) {
        QRect changed;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    };
    // The track twice as long as tall, the label's room after it, as the
    // switch sizes itself.
    const QSize sized(40 + 40, 20);
    const QRect label = changes(paint(sized, 16, QString()), paint(sized, 16, QStringLiteral("On")));
    QVERIFY(!label.isEmpty());
    QVERIFY2(label.left() >= f + 40, qPrintable(QStringLiteral("label from %1").arg(label.left())));
    const QRect letters = QFontMetrics([] {
        QFont font;
        font.setPixelSize(16);
        return font;
    }()).tightBoundingRect(QStringLiteral("On"));
    QVERIFY2(label.height() >= letters.height() - 1,
             qPrintable(QStringLiteral("%1 px tall, the font's letters %2").arg(label.height()).arg(letters.height())));

    // Without room beside the track for the 16 px label, it is left out:
    // the knob's place tells the state, where shrunk letters were 5 px tall.
    const QSize narrow(48, 20);
    QVERIFY(changes(paint(narrow, 16, QString()), paint(narrow, 16, QStringLiteral("On"))).isEmpty());
}

void tst_PaintersControls::toggleSwitchLabelWhileSliding_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("position"); // the thumb's remaining travel
    QTest::addColumn<bool>("shown");      // the label must show, whole and readable
    // In the track the label shows only once the thumb has left its letters,
    // then whole; near the end of the travel it is there.
    for (int shape : { 0, 2, 4 }) {
        for (double position : { 0.75, 0.5, 0.25 })
            QTest::addRow("in track, shape %d, %.2f to go", shape, position) << shape << false << position << false;
        QTest::addRow("in track, shape %d, 0.05 to go", shape) << shape << false << 0.05 << true;
    }
    QTest::addRow("vertical, 0.5 to go") << 4 << true << 0.5 << false;
    QTest::addRow("vertical, 0.05 to go") << 4 << true << 0.05 << true;
    // Beside a thin track nothing covers it: it reads from mid-travel on.
    for (int shape : { 1, 3, 5 })
        for (double position : { 0.5, 0.25 })
            QTest::addRow("beside, shape %d, %.2f to go", shape, position) << shape << false << position << true;
}

// A switch turning off: its label is never cut by the sliding thumb, and
// where it shows it is the label at rest, reading at 4.5:1 on the family
// look's light panel.
void tst_PaintersControls::toggleSwitchLabelWhileSliding()
{
    QFETCH(int, shape);
    QFETCH(bool, vertical);
    QFETCH(double, position);
    QFETCH(bool, shown);
    QPalette palette;
    const QPair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0xef, 0xef, 0xef)}, {QPalette::Button, QColor(0xef, 0xef, 0xef)},
        {QPalette::WindowText, Qt::black}, {QPalette::ButtonText, Qt::black}, {QPalette::Text, Qt::black},
        {QPalette::Base, Qt::white}, {QPalette::Light, Qt::white}, {QPalette::Midlight, QColor(0xca, 0xca, 0xca)},
        {QPalette::Mid, QColor(0xb8, 0xb8, 0xb8)}, {QPalette::Dark, QColor(0x9f, 0x9f, 0x9f)},
        {QPalette::Highlight, QColor(0x26, 0x6f, 0x9c)}, {QPalette::HighlightedText, Qt::white},
    };
    for (const auto &role : roles)
        palette.setColor(role.first, role.second);
    const bool thin = shape == 1 || shape == 3 || shape == 5;
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // A thin track with room for its label beside it, as the switch sizes itself.
    const QSize size = vertical ? QSize(24, 56) : thin ? QSize(40 + 40, 20) : QSize(48, 20);
    const auto paint = [&](bool animated, const QString &label) {
        Kavrin::ToggleSwitchStyleOption option =
            switchOption(size, shape, 7, QStyle::State_Enabled | QStyle::State_Off, f);
        option.palette = palette;
        option.orientation = vertical ? Qt::Vertical : Qt::Horizontal;
        option.animated = animated;
        option.animationProgress = position;
        option.stateText = label;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(palette.color(QPalette::Window));
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(thin ? 16 : 11);
        painter.setFont(font);
        d->drawToggleSwitch(&option, &painter, nullptr);
        return image;
    };
    // The label's ink: the pixels it changes, with their colours.
    const auto ink = [](const QImage &bare, const QImage &labelled) {
        QMap<QPair<int, int>, QRgb> pixels;
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x)
                if (bare.pixel(x, y) != labelled.pixel(x, y))
                    pixels.insert({ x, y }, labelled.pixel(x, y));
        return pixels;
    };
    const auto atRest = ink(paint(false, QString()), paint(false, QStringLiteral("Off")));
    QVERIFY(!atRest.isEmpty());
    const QImage bare = paint(true, QString());
    const QImage labelled = paint(true, QStringLiteral("Off"));
    const auto sliding = ink(bare, labelled);
    if (!shown && sliding.isEmpty())
        return;
    // Drawn at all, the label is drawn whole, as at rest.
    QCOMPARE(sliding.size(), atRest.size());
    QVERIFY2(sliding == atRest, "the label differs from the label at rest");
    double strongest = 1;
    for (auto it = sliding.cbegin(); it != sliding.cend(); ++it)
        strongest = qMax(strongest, Kavrin::StyleHelper::contrastRatio(
                                        QColor(it.value()), bare.pixelColor(it.key().first, it.key().second)));
    QVERIFY2(strongest >= 4.5, QByteArray::number(strongest));
}

// Right to left, the caption keeps its gap on the side facing the switch.
void tst_PaintersControls::toggleSwitchCaptionGap_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("beside"); // the caption starts next to the switch
    // A caption that fills its room, so that it meets the switch.
    const QString filling = QStringLiteral("MMMMMMMMMMMM");
    QTest::newRow("left to right, text right") << false << int(Qt::AlignRight) << filling << true;
    QTest::newRow("right to left, text left") << true << int(Qt::AlignLeft) << filling << true;
    QTest::newRow("right to left, text right") << true << int(Qt::AlignRight) << filling << true;
    // A short caption on the switch's right stands next to it, as a check
    // box's does, not at the far end of its room.
    QTest::newRow("left to right, short text right") << false << int(Qt::AlignRight) << QStringLiteral("Grid") << true;
    QTest::newRow("right to left, short text right") << true << int(Qt::AlignRight) << QStringLiteral("Grid") << true;
    QTest::newRow("left to right, short text left") << false << int(Qt::AlignLeft) << QStringLiteral("Grid") << false;
}

void tst_PaintersControls::toggleSwitchCaptionGap()
{
    QFETCH(bool, rightToLeft);
    QFETCH(int, alignment);
    QFETCH(QString, caption);
    QFETCH(bool, beside);
    Kavrin::ToggleSwitchStyleOption option =
        switchOption(QSize(44, 20), 4, 3, QStyle::State_Enabled | QStyle::State_On, 0);
    option.rect = QRect(0, 0, 44 + 80, 24);
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    option.textAlignment = Qt::Alignment(alignment);
    option.text = caption;
    const auto paint = [&](bool caption) {
        Kavrin::ToggleSwitchStyleOption copy = option;
        if (!caption)
            copy.text.clear();
        QImage image = blankImage(option.rect.width(), option.rect.height());
        QPainter painter(&image);
        d->drawToggleSwitch(&copy, &painter, nullptr);
        return image;
    };
    const QImage bare = paint(false);
    const QImage labelled = paint(true);
    // The switch's columns, and the caption's columns nearest to them.
    int switchLeft = bare.width(), switchRight = -1;
    for (int x = 0; x < bare.width(); ++x)
        for (int y = 0; y < bare.height(); ++y)
            if (bare.pixelColor(x, y).alpha() > 0) {
                switchLeft = qMin(switchLeft, x);
                switchRight = qMax(switchRight, x);
            }
    QVERIFY(switchRight >= 0);
    int gap = bare.width();
    for (int x = 0; x < bare.width(); ++x)
        for (int y = 0; y < bare.height(); ++y)
            if (bare.pixel(x, y) != labelled.pixel(x, y))
                gap = qMin(gap, x < switchLeft ? switchLeft - x - 1 : x - switchRight - 1);
    QVERIFY2(gap >= 4, QByteArray::number(gap));
    // The usual spacing: the gap and a letter's side bearing; text on the
    // left keeps to the start of the row, where a column of captions aligns.
    if (beside)
        QVERIFY2(gap <= 10, QByteArray::number(gap));
    else
        QVERIFY2(gap > 40, QByteArray::number(gap));
}

void tst_PaintersControls::toggleSwitchEmptyContent()
{
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    Kavrin::ToggleSwitchStyleOption option;
    option.palette = testPalette();
    option.switchSize = QSize(44, 20);
    option.rect = QRect(0, 0, 2 * f, 30);
    option.subControls = 7;
    option.state = QStyle::State_Enabled;
    QImage image = blankImage(40, 40);
    {
        QPainter painter(&image);
        QVERIFY(d->drawToggleSwitch(&option, &painter, nullptr));
        // Not a family record: left to the base style.
        QStyleOptionButton plain;
        plain.rect = QRect(0, 0, 40, 40);
        QVERIFY(!d->drawToggleSwitch(&plain, &painter, nullptr));
    }
    QCOMPARE(countPainted(image, image.rect()), 0);
}

void tst_PaintersControls::tabClose_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("kavrin");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("inset");

    QTest::newRow("tab-plain") << "AbstractTab" << false << false << true << false;
    QTest::newRow("tab-raised") << "AbstractTab" << false << true << true << false;
    QTest::newRow("tab-kavrin-raised") << "AbstractTab" << true << true << true << false;
    QTest::newRow("closebutton-kavrin") << "CloseButton" << true << false << true << true;
    QTest::newRow("closebutton-kavrin-raised") << "CloseButton" << true << true << true << true;
    // Hovered too: the base style's hover and press looked alike.
    QTest::newRow("closebutton-other-style") << "CloseButton" << false << true << true << true;
    // At rest the base style's grey box and white cross stood 2.1 to 2.3:1.
    QTest::newRow("closebutton-other-style-rest") << "CloseButton" << false << false << true << true;
    QTest::newRow("other-widget") << "QWidget" << true << true << false << false;
}

void tst_PaintersControls::tabClose()
{
    QFETCH(QString, widgetClass);
    QFETCH(bool, kavrin);
    QFETCH(bool, raised);
    QFETCH(bool, handled);
    QFETCH(bool, inset);

    d->kavrin = kavrin;
    QScopedPointer<QWidget> widget(widgetClass == "AbstractTab"   ? new Kavrin::AbstractTab
                                   : widgetClass == "CloseButton" ? static_cast<QWidget *>(new CloseButton)
                                                                  : new QWidget);
    QStyleOption option;
    option.rect = QRect(0, 0, 32, 32);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | (raised ? QStyle::State_Raised : QStyle::State_None);
    QImage image = blankImage(32, 32);
    {
        QPainter painter(&image);
        QCOMPARE(d->drawIndicatorTabClose(&option, &painter, widget.data()), handled);
    }
    if (!handled) {
        QCOMPARE(countPainted(image, image.rect()), 0);
        return;
    }
    // Hovered: the cross lies on a box a step from the window, in a red that
    // reads on it.
    const QColor box = Kavrin::StyleHelper::colorStandingOut(cWindow, cWindow, Qt::black, 1.5);
    QVERIFY(Kavrin::StyleHelper::contrastRatio(box, cWindow) >= 1.5);
    QColor red = Kavrin::StyleHelper::colorStandingOut(Qt::red, box, Qt::black, 4.5);
    if (raised) {
        // The red the cross shows: the solid pixel standing out most from
        // the box, a red however far it leans.
        double most = 1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const double ratio = Kavrin::StyleHelper::contrastRatio(pixel, box);
                if (pixel.alpha() == 255 && ratio > most) {
                    most = ratio;
                    red = pixel;
                }
            }
        }
        QVERIFY2(red.red() > 2 * red.green() && red.red() > 2 * red.blue(), qPrintable(red.name()));
    }
    QVERIFY(Kavrin::StyleHelper::contrastRatio(red, box) >= 4.5);
    const QColor expected = raised ? red : cWindowText;
    const QColor other = raised ? cWindowText : red;
    QVERIFY(countColor(image, image.rect(), expected) > 0);
    QCOMPARE(countColor(image, image.rect(), other), 0);
    if (raised) {
        // The box shows, and the glyph's solid pixels read on it as text does.
        QVERIFY(countColor(image, image.rect(), box) > 0);
        double strongest = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() == 255)
                    strongest = qMax(strongest, Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), box));
        QVERIFY2(strongest >= 4.5, QByteArray::number(strongest));
        // On a tab's hover tint it lies on its box: the red was chosen on
        // the window and stood 2.9:1 on a tint.
        QImage tinted(32, 32, QImage::Format_ARGB32);
        tinted.fill(cHighlight);
        {
            QPainter painter(&tinted);
            QVERIFY(d->drawIndicatorTabClose(&option, &painter, widget.data()));
        }
        QRect cross;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (tinted.pixelColor(x, y) == expected)
                    cross |= QRect(x, y, 1, 1);
        QVERIFY(!cross.isEmpty());
        QCOMPARE(countColor(tinted, cross.adjusted(-1, -1, 1, 1), cHighlight), 0);
    }
    // However roomy its box, the cross is no taller than a small glyph
    // beside the label (the family's box gave a 14 px cross).
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0 && sameRgb(image.pixelColor(x, y), expected, 0))
                ink |= QRect(x, y, 1, 1);
    QVERIFY2(ink.width() <= 12 && ink.height() <= 12,
             qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    // The inset glyph is smaller than the glyph of a tab: it leaves the
    // outer 3-pixel frame clear, and takes fewer pixels (in a box small
    // enough that neither meets the size limit).
    if (inset) {
        const int outside =
            countPainted(image, image.rect()) - countPainted(image, image.rect().adjusted(3, 3, -3, -3));
        QCOMPARE(outside, 0);
        QStyleOption small = option;
        small.rect = QRect(0, 0, 16, 16);
        QImage insetSmall = blankImage(16, 16);
        {
            QPainter painter(&insetSmall);
            QVERIFY(d->drawIndicatorTabClose(&small, &painter, widget.data()));
        }
        Kavrin::AbstractTab tab;
        QImage plain = blankImage(16, 16);
        {
            QPainter painter(&plain);
            QVERIFY(d->drawIndicatorTabClose(&small, &painter, &tab));
        }
        QVERIFY(countPainted(insetSmall, insetSmall.rect()) < countPainted(plain, plain.rect()));
    }
}

void tst_PaintersControls::disabledTabIconFades_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("light") << QColor(239, 239, 239) << QColor(20, 20, 20);
    QTest::newRow("dark") << QColor(43, 43, 43) << QColor(240, 240, 240);
}

// A disabled tab's icon fades into its ground as its label does, on a dark
// panel as on a light one.
void tst_PaintersControls::disabledTabIconFades()
{
    QFETCH(QColor, window);
    QFETCH(QColor, ink);
    Kavrin::AbstractTab tab;
    QPixmap glyph(16, 16);
    glyph.fill(ink);
    Kavrin::StyleOptionTab option;
    option.rect = QRect(0, 0, 80, 24);
    option.icon = QIcon(glyph);
    option.iconSize = QSize(16, 16);
    option.palette = testPalette();
    option.palette.setColor(QPalette::Window, window);
    option.palette.setColor(QPalette::Button, window);
    option.palette.setColor(QPalette::WindowText, ink);
    option.state = QStyle::State_None;
    QImage image(80, 24, QImage::Format_ARGB32);
    image.fill(window);
    {
        QPainter painter(&image);
        QVERIFY(d->drawTabBarTabLabel(&option, &painter, &tab));
    }
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = qMax(strongest, Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), window));
    const double enabled = Kavrin::StyleHelper::contrastRatio(ink, window);
    // Still there, and well under the enabled icon's contrast.
    QVERIFY2(strongest > 1.3 && strongest < enabled / 2, QByteArray::number(strongest));
}

void tst_PaintersControls::stripScrollButtonHasGround_data()
{
    QTest::addColumn<bool>("next");
    QTest::newRow("previous") << false;
    QTest::newRow("next") << true;
}

// A strip's scroll arrow lies on a ground of its own, parted from the strip
// it covers by a line on its inner side: else it runs into a tab's icon.
void tst_PaintersControls::stripScrollButtonHasGround()
{
    QFETCH(bool, next);
    Kavrin::ScrollWidgetBarButton button;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 20, 16);
    option.palette = testPalette();
    option.menuItemType = QStyleOptionMenuItem::Scroller;
    option.state = QStyle::State_Enabled | (next ? QStyle::State_DownArrow : QStyle::State_None);
    QImage image = blankImage(20, 16);
    {
        QPainter painter(&image);
        style->drawControl(QStyle::CE_MenuScroller, &option, &painter, &button);
    }
    // Filled to its far corners.
    const int innerRow = next ? 0 : 15;
    const int outerRow = next ? 15 : 0;
    QCOMPARE(image.pixelColor(0, outerRow).alpha(), 255);
    QCOMPARE(image.pixelColor(19, outerRow).alpha(), 255);
    const QColor ground = image.pixelColor(1, outerRow);
    const QColor line = image.pixelColor(10, innerRow);
    QVERIFY2(Kavrin::StyleHelper::contrastRatio(line, ground) >= 3.0, qPrintable(line.name() + ground.name()));
}

// Under the pointer and held, a strip's scroll arrow shows a face a state
// apart from the one before, and the arrow still reads on it.
void tst_PaintersControls::stripScrollButtonStates()
{
    Kavrin::ScrollWidgetBarButton button;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 20, 16);
    option.palette = QApplication::style()->standardPalette();
    option.menuItemType = QStyleOptionMenuItem::Scroller;
    QList<QImage> pictures;
    for (QStyle::State state : { QStyle::State(QStyle::State_None), QStyle::State(QStyle::State_MouseOver),
                                 QStyle::State_MouseOver | QStyle::State_Sunken }) {
        option.state = QStyle::State_Enabled | QStyle::State_DownArrow | state;
        QImage image = blankImage(20, 16);
        {
            QPainter painter(&image);
            style->drawControl(QStyle::CE_MenuScroller, &option, &painter, &button);
        }
        const QColor face = image.pixelColor(1, 15);
        double arrow = 1.0;
        for (int y = 2; y < 15; ++y)
            for (int x = 2; x < 18; ++x)
                arrow = qMax(arrow, Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), face));
        QVERIFY2(arrow >= 3.0, qPrintable(QStringLiteral("state %1: arrow %2:1 on %3")
                                              .arg(pictures.size()).arg(arrow).arg(face.name())));
        if (!pictures.isEmpty()) {
            const VHTest::StatesApart apart = VHTest::statesApart(pictures.last(), image);
            QVERIFY2(apart.apart(), qPrintable(apart.describe()));
        }
        pictures.append(image);
    }
}

void tst_PaintersControls::progressGrooveClosed_data()
{
    QTest::addColumn<bool>("kavrin");
    QTest::newRow("over a base style") << false;
    QTest::newRow("painting all") << true;
}

// The groove shows where the bar would end on all four sides.
void tst_PaintersControls::progressGrooveClosed()
{
    QFETCH(bool, kavrin);
    d->kavrin = kavrin;
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 200, 20);
    option.palette = QApplication::style()->standardPalette();
    option.state = QStyle::State_Enabled;
    option.minimum = 0;
    option.maximum = 100;
    option.progress = 50;
    const QColor window = option.palette.color(QPalette::Window);
    QImage image(200, 20, QImage::Format_ARGB32);
    image.fill(window);
    {
        QPainter painter(&image);
        style->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, nullptr);
    }
    for (const QPoint &side : { QPoint(0, 10), QPoint(199, 10), QPoint(100, 0), QPoint(100, 19) }) {
        const QColor edge = image.pixelColor(side);
        QVERIFY2(Kavrin::StyleHelper::contrastRatio(edge, window) >= 3.0,
                 qPrintable(QStringLiteral("%1,%2: %3").arg(side.x()).arg(side.y()).arg(edge.name())));
    }
}

void tst_PaintersControls::tabLabelWithQtOption()
{
    Kavrin::AbstractTab tab;
    QStyleOptionTab option;
    option.rect = QRect(0, 0, 80, 24);
    option.text = QStringLiteral("Tab");
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    QImage image = blankImage(80, 24);
    {
        QPainter painter(&image);
        QVERIFY(d->drawTabBarTabLabel(&option, &painter, &tab));
        QWidget other;
        QVERIFY(!d->drawTabBarTabLabel(&option, &painter, &other));
    }
    QCOMPARE(countPainted(image, image.rect()), 0);

    // The family's record is painted.
    Kavrin::StyleOptionTab familyOption;
    static_cast<QStyleOptionTab &>(familyOption) = option;
    {
        QPainter painter(&image);
        QVERIFY(d->drawTabBarTabLabel(&familyOption, &painter, &tab));
    }
    QVERIFY(countColor(image, image.rect(), cWindowText) > 0);

    // A disabled tab's label is dimmer but shows 3:1 on the tab, though the
    // palette's disabled text is pale.
    const QColor face(239, 239, 239);
    familyOption.palette.setColor(QPalette::Window, face);
    familyOption.palette.setColor(QPalette::Button, face);
    familyOption.palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(205, 205, 205));
    // As a disabled widget hands its palette over.
    familyOption.palette.setCurrentColorGroup(QPalette::Disabled);
    familyOption.state = QStyle::State_None;
    QImage disabled(80, 24, QImage::Format_ARGB32);
    disabled.fill(face);
    {
        QPainter painter(&disabled);
        QVERIFY(d->drawTabBarTabLabel(&familyOption, &painter, &tab));
    }
    double strongest = 1;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            strongest = qMax(strongest, Kavrin::StyleHelper::contrastRatio(disabled.pixelColor(x, y), face));
    QVERIFY2(strongest >= 3.0, QByteArray::number(strongest));
}

void tst_PaintersControls::disabledTabLabelReads_data()
{
    QTest::addColumn<bool>("familyTab");
    QTest::addColumn<int>("shade");
    for (bool familyTab : { true, false })
        for (int shade : { 100, 110 })
            QTest::addRow("%s, tab %d %% darker than the window", familyTab ? "family tab" : "tab bar", shade - 100)
                << familyTab << shade;
}

// A disabled tab's label reads at 3:1 on a tab filled with the window colour
// or a shade darker, as tabs that are not current are, on the family's tabs
// and on a plain tab bar's alike; it stays dimmer than an enabled label.
void tst_PaintersControls::disabledTabLabelReads()
{
    QFETCH(bool, familyTab);
    QFETCH(int, shade);
    Kavrin::AbstractTab abstractTab;
    QTabBar tabBar;
    QWidget *widget = familyTab ? static_cast<QWidget *>(&abstractTab) : &tabBar;
    Kavrin::StyleOptionTab option;
    option.rect = QRect(0, 0, 80, 24);
    option.text = QStringLiteral("View");
    const QColor face(239, 239, 239);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled }) {
        option.palette.setColor(group, QPalette::Window, face);
        option.palette.setColor(group, QPalette::Button, face);
        option.palette.setColor(group, QPalette::WindowText,
                                group == QPalette::Active ? QColor(Qt::black) : QColor(190, 190, 190));
    }
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.state = QStyle::State_None;
    const QColor ground = face.darker(shade);
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        // Unsmoothed, every pixel of the label is the label's colour.
        QFont font = painter.font();
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        style->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, widget);
    }
    // The label's own colour: the commonest one that is not the ground.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground.rgb())
                ++counts[image.pixel(x, y)];
    QVERIFY(!counts.isEmpty());
    QRgb label = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(label) || (it.value() == counts.value(label) && it.key() < label))
            label = it.key();
    const double contrast = Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(label), ground);
    QVERIFY2(contrast >= 3.0, qPrintable(QColor::fromRgb(label).name() + QLatin1Char(' ') + QString::number(contrast)));
    QVERIFY(Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(label), Qt::black) >= 2.0);
}

void tst_PaintersControls::progressContents_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("filledColumns"); // columns whose middle is Highlight
    QTest::addColumn<int>("separatorX");    // -1: none

    // Nothing at zero: the separator lines alone read as a sliver of progress.
    // From then on the bar, drawn two pixels wider, covers them.
    QTest::newRow("zero") << 0 << 100 << 0 << false << 0 << -1;
    QTest::newRow("half") << 0 << 100 << 50 << false << 50 << -1;
    QTest::newRow("full") << 0 << 100 << 100 << false << 98 << -1;
    QTest::newRow("equal-bounds") << 5 << 5 << 5 << false << 0 << -1;
    QTest::newRow("half-rtl") << 0 << 100 << 50 << true << 53 << -1;
}

void tst_PaintersControls::progressContents()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(bool, rightToLeft);
    QFETCH(int, filledColumns);
    QFETCH(int, separatorX);

    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 100, 10);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.minimum = minimum;
    option.maximum = maximum;
    option.progress = progress;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QImage image = blankImage(100, 10);
    {
        QPainter painter(&image);
        QVERIFY(!d->drawProgressBarContents(&option, &painter, nullptr));
        d->kavrin = true;
        QVERIFY(d->drawProgressBarContents(&option, &painter, nullptr));
    }
    const int middle = 5;
    int filled = 0;
    for (int x = 0; x < 100; ++x)
        filled += sameRgb(image.pixelColor(x, middle), cHighlight) ? 1 : 0;
    QVERIFY2(qAbs(filled - filledColumns) <= 2, QByteArray::number(filled));
    for (int x = 0; x < 100; ++x) {
        const QColor pixel = image.pixelColor(x, middle);
        if (x == separatorX) {
            QVERIFY2(pixel.alpha() >= 30 && pixel.alpha() <= 40, QByteArray::number(pixel.alpha()));
            QCOMPARE(qGray(pixel.rgb()), 0);
        } else if (separatorX < 0 || qAbs(x - separatorX) > 1) {
            // Nothing half-transparent besides the separator.
            QVERIFY(pixel.alpha() == 0 || pixel.alpha() == 255);
        }
    }
}

// A busy bar covers the whole groove as a done one does, in a look of its own.
void tst_PaintersControls::progressBusy()
{
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 100, 10);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    QImage busy = blankImage(100, 10);
    QImage done = blankImage(100, 10);
    d->kavrin = true;
    for (QImage *image : { &busy, &done }) {
        option.maximum = option.progress = image == &busy ? 0 : 100;
        QPainter painter(image);
        QVERIFY(d->drawProgressBarContents(&option, &painter, nullptr));
    }
    for (int x = 0; x < 99; ++x)
        QCOMPARE(busy.pixelColor(x, 5).alpha(), 255);
    QVERIFY(busy != done);
    // Mostly the done bar's colour, which stands out from the groove: its
    // stripes are the mark, 3:1 from it.
    QMap<QRgb, int> colours;
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 98; ++x)
            ++colours[busy.pixel(x, y)];
    QList<QPair<int, QRgb>> byCount;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        byCount.append({ it.value(), it.key() });
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    QVERIFY(byCount.size() >= 2);
    QCOMPARE(QColor(byCount[0].second).name(), done.pixelColor(50, 5).name());
    const double stripes = Kavrin::StyleHelper::contrastRatio(QColor(byCount[1].second), QColor(byCount[0].second));
    QVERIFY2(stripes >= 3.0, QByteArray::number(stripes));
}

void tst_PaintersControls::progressBarTurningBusy()
{
    // A bar that slides and then turns busy (minimum equal to maximum) must
    // keep a finite fraction.
    Kavrin::RibbonProgressBar bar;
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 100, 10);
    option.styleObject = &bar;
    option.minimum = 0;
    option.maximum = 100;
    option.progress = 0;
    QImage image = blankImage(100, 10);
    QPainter painter(&image);
    QVERIFY(!d->drawProgressBar(&option, &painter, &bar));
    option.progress = 50;
    QVERIFY(d->drawProgressBar(&option, &painter, &bar));
    auto *animation = dynamic_cast<Kavrin::ProgressBarAnimation *>(d->findAnimation(&bar));
    QVERIFY(animation);
    QCOMPARE(animation->targetFraction, 0.5);

    option.maximum = 0;
    option.progress = -1;
    QVERIFY(d->drawProgressBar(&option, &painter, &bar));
    QCOMPARE(animation->targetFraction, 0.0);
    QVERIFY(std::isfinite(animation->currentFraction));
    QVERIFY(std::isfinite(animation->startFraction));

    // Not the ribbon's bar: normal painting.
    QWidget other;
    QVERIFY(!d->drawProgressBar(&option, &painter, &other));
}

// The base style may keep "_q_" records of its own on the same bar: the slide
// starts from the value the family last painted.
void tst_PaintersControls::progressBarKeepsItsOwnRecords()
{
    Kavrin::RibbonProgressBar bar;
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 100, 10);
    option.styleObject = &bar;
    option.minimum = 0;
    option.maximum = 100;
    option.progress = 20;
    QImage image = blankImage(100, 10);
    QPainter painter(&image);
    QVERIFY(!d->drawProgressBar(&option, &painter, &bar));

    bar.setProperty("_q_styleval", 60);
    bar.setProperty("_q_stylemin", 0);
    bar.setProperty("_q_stylemax", 60);
    option.progress = 60;
    QVERIFY(d->drawProgressBar(&option, &painter, &bar));
    auto *animation = dynamic_cast<Kavrin::ProgressBarAnimation *>(d->findAnimation(&bar));
    QVERIFY(animation);
    QCOMPARE(animation->startFraction, 0.2);
    QCOMPARE(animation->targetFraction, 0.6);
    QCOMPARE(bar.property("kvr_styleValue").toInt(), 60);
    QCOMPARE(bar.property("kvr_styleMin").toInt(), 0);
    QCOMPARE(bar.property("kvr_styleMax").toInt(), 100);
    QCOMPARE(bar.property("_q_stylemax").toInt(), 60);
}

void tst_PaintersControls::progressLabel_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("inverted");

    QTest::newRow("half") << 100 << 50 << false;
    QTest::newRow("half-inverted") << 100 << 50 << true;
    QTest::newRow("busy") << 0 << 0 << false;
}

void tst_PaintersControls::progressLabel()
{
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(bool, inverted);

    d->kavrin = true;
    const QStyleOptionProgressBar option =
        labelledProgress(maximum, progress, inverted, Qt::LeftToRight, QStringLiteral("MMMMMMMMMMMMMMMM"));
    QImage image = blankImage(200, 30);
    {
        QPainter painter(&image);
        QVERIFY(d->drawProgressBarLabel(&option, &painter, nullptr));
    }
    // Clear of the chunk's rim, which the done part's ink covers too.
    const QRect left(0, 0, 96, 30);
    const QRect right(104, 0, 96, 30);
    if (maximum == 0) {
        // A busy bar has no filled part: the text is in one colour.
        QVERIFY(countColor(image, image.rect(), cText) > 0);
        QCOMPARE(countColor(image, image.rect(), cHighlightedText), 0);
        return;
    }
    const QColor filledText = inverted ? cText : cHighlightedText;
    const QColor emptyText = inverted ? cHighlightedText : cText;
    QVERIFY(countColor(image, left, filledText) > 0);
    QCOMPARE(countColor(image, left, emptyText), 0);
    QVERIFY(countColor(image, right, emptyText) > 0);
    QCOMPARE(countColor(image, right, filledText), 0);
}

void tst_PaintersControls::progressLabelFollowsTheChunk_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("inverted");

    QTest::newRow("half") << 50 << Qt::LeftToRight << false;
    QTest::newRow("a third") << 33 << Qt::LeftToRight << false;
    QTest::newRow("a third, right to left") << 33 << Qt::RightToLeft << false;
    QTest::newRow("two thirds, inverted") << 67 << Qt::LeftToRight << true;
    QTest::newRow("done") << 100 << Qt::LeftToRight << false;
}

// Every column the chunk covers shows the label in the done part's ink, and
// no other column does: a glyph on the chunk's edge reads whole.
void tst_PaintersControls::progressLabelFollowsTheChunk()
{
    QFETCH(int, progress);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, inverted);

    d->kavrin = true;
    const QStyleOptionProgressBar option =
        labelledProgress(100, progress, inverted, direction, QString(40, QLatin1Char('I')));
    QImage chunk = blankImage(200, 30);
    QImage label = blankImage(200, 30);
    {
        QPainter painter(&chunk);
        QVERIFY(d->drawProgressBarContents(&option, &painter, nullptr));
    }
    {
        QPainter painter(&label);
        QVERIFY(d->drawProgressBarLabel(&option, &painter, nullptr));
    }
    int done = 0;
    int rest = 0;
    for (int x = 0; x < 200; ++x) {
        bool covered = false;
        for (int y = 0; y < 30 && !covered; ++y)
            covered = chunk.pixelColor(x, y).alpha() > 200;
        const QRect column(x, 0, 1, 30);
        const int text = countColor(label, column, cText);
        const int highlighted = countColor(label, column, cHighlightedText);
        QVERIFY2(!(covered && text) && !(!covered && highlighted),
                 qPrintable(QStringLiteral("column %1: chunk %2, text %3, done ink %4")
                                .arg(x).arg(covered).arg(text).arg(highlighted)));
        done += highlighted;
        rest += text;
    }
    QVERIFY(done > 0);
    QCOMPARE(rest > 0, progress < 100);
}

void tst_PaintersControls::sizeGrip_data()
{
    QTest::addColumn<bool>("sizeGripOption");
    QTest::newRow("size-grip") << true;
    QTest::newRow("other-option") << false;
}

void tst_PaintersControls::sizeGrip()
{
    QFETCH(bool, sizeGripOption);
    QStyleOptionSizeGrip grip;
    QStyleOption plain;
    QStyleOption &option = sizeGripOption ? static_cast<QStyleOption &>(grip) : plain;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = testPalette();
    QImage image = blankImage(20, 20);
    {
        QPainter painter(&image);
        QVERIFY(d->drawOfficePopupSizeGrip(&option, &painter, nullptr));
    }
    if (!sizeGripOption) {
        QCOMPARE(countPainted(image, image.rect()), 0);
        return;
    }
    // The dots: Midlight leaning towards the button text until they show 3:1.
    const QColor dots = Kavrin::StyleHelper::colorStandingOut(cMidlight, cButton,
                                                              option.palette.color(QPalette::ButtonText), 3.0);
    QVERIFY(Kavrin::StyleHelper::contrastRatio(dots, cButton) >= 3.0);
    QCOMPARE(countColor(image, image.rect(), dots), 6 * 4);
    // The triangle: squares only on or below the anti-diagonal of the corner.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const QColor pixel = image.pixelColor(19 - 4 * j - 3, 19 - 4 * i - 3);
            QVERIFY(sameRgb(pixel, i + j <= 2 ? dots : cButton, 0));
        }
    }
    QVERIFY(sameRgb(image.pixelColor(0, 0), cButton, 0));
}

void tst_PaintersControls::navigationBackButton_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::newRow("normal") << false;
    QTest::newRow("hovered") << true;
}

void tst_PaintersControls::navigationBackButton()
{
    QFETCH(bool, hovered);
    QStyleOption option;
    option.rect = QRect(0, 0, 40, 40);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    QImage image = blankImage(40, 40);
    {
        QPainter painter(&image);
        QVERIFY(d->drawNavigationBackButton(&option, &painter, nullptr));
    }
    const QColor corner = image.pixelColor(0, 0);
    if (hovered)
        QVERIFY(sameRgb(corner, cHighlight.darker(120), 1) && corner.alpha() == 255);
    else
        QCOMPARE(corner.alpha(), 0);
}

void tst_PaintersControls::titleBarPanel_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("painted");
    QTest::newRow("normal") << int(QStyle::State_Enabled) << false;
    QTest::newRow("hovered") << int(QStyle::State_Enabled | QStyle::State_MouseOver) << true;
}

void tst_PaintersControls::titleBarPanel()
{
    QFETCH(int, state);
    QFETCH(bool, painted);
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = testPalette();
    option.palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30));
    option.palette.setCurrentColorGroup(QPalette::Inactive);
    option.state = QStyle::State(state);
    QImage image = blankImage(20, 20);
    {
        QPainter painter(&image);
        QVERIFY(d->drawPanelButtonTool(&option, &painter, nullptr));
        // A plain panel outside the ribbon is the base style's.
        QStyleOption plain;
        QVERIFY(!d->drawPanelButtonTool(&plain, &painter, nullptr));
    }
    if (painted)
        QVERIFY(sameRgb(image.pixelColor(10, 10), QColor(10, 20, 30), 0));
    else
        QCOMPARE(countPainted(image, image.rect()), 0);
}

void tst_PaintersControls::transientScrollBarWithoutWidget()
{
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 200, 12);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 50;
    option.sliderPosition = option.sliderValue = 0;
    option.subControls = QStyle::SC_ScrollBarSlider | QStyle::SC_ScrollBarGroove;
    option.palette = testPalette();
    option.palette.setColor(QPalette::Base, Qt::white);
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    const QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr);
    QVERIFY(slider.width() > 10);

    const auto paint = [&](double opacity) {
        QImage image = blankImage(200, 30);
        QPainter painter(&image);
        painter.setOpacity(opacity);
        const bool painted = d->drawScrollBarTransient(&option, &painter, nullptr);
        return painted && painter.opacity() == opacity ? image : QImage();
    };
    const QImage image = paint(0.5);
    const QImage whole = paint(1.0);
    QVERIFY(!image.isNull() && !whole.isNull());
    // The thin thumb, a pill a third as thick as the bar, lies 2 px inside
    // the bar's outer edge: its core black at 60 alpha or more, halved by the
    // painter's opacity.
    const int thickness = std::max(4, option.rect.height() / 3);
    const QPoint centre(slider.center().x(), option.rect.bottom() - 2 - thickness / 2 + 1);
    const QColor pixel = image.pixelColor(centre);
    const int alpha = whole.pixelColor(centre).alpha();
    QVERIFY2(alpha >= 60, QByteArray::number(alpha));
    QVERIFY2(qAbs(pixel.alpha() - alpha / 2) <= 2, QByteArray::number(pixel.alpha()));
    QCOMPARE(image.pixelColor(centre.x(), slider.top() + 5).alpha(), 0);
    // Idle and thin: no groove.
    QCOMPARE(image.pixelColor(slider.right() + 20, centre.y()).alpha(), 0);
}

namespace {
// A horizontal transparent bar at rest, its thumb half its length.
QStyleOptionSlider idleThumbOption(const QColor &window, const QColor &base)
{
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 200, 12);
    option.orientation = Qt::Horizontal;
    option.maximum = 100;
    option.pageStep = 50;
    option.subControls = QStyle::SC_ScrollBarSlider;
    option.palette = testPalette();
    option.palette.setColor(QPalette::Window, window);
    option.palette.setColor(QPalette::Base, base);
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    return option;
}
} // namespace

void tst_PaintersControls::transientThumbStandsOut_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("base");
    QTest::newRow("light") << QColor(0xf0, 0xf0, 0xf0) << QColor(Qt::white);
    QTest::newRow("gray") << QColor(0xb8, 0xb8, 0xb8) << QColor(0xd0, 0xd0, 0xd0);
    QTest::newRow("dark") << QColor(0x53, 0x53, 0x53) << QColor(0x45, 0x45, 0x45);
    QTest::newRow("black") << QColor(0x32, 0x32, 0x32) << QColor(0x26, 0x26, 0x26);
}

// At rest the overlay thumb is faint, yet it reads against what lies under it.
void tst_PaintersControls::transientThumbStandsOut()
{
    QFETCH(QColor, window);
    QFETCH(QColor, base);
    const QStyleOptionSlider option = idleThumbOption(window, base);
    const QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr);
    // The core of the thin pill 2 px inside the bar's outer edge.
    const int thickness = std::max(4, option.rect.height() / 3);
    const QPoint centre(slider.center().x(), option.rect.bottom() - 2 - thickness / 2 + 1);
    for (const QColor &ground : {window, base}) {
        QImage image(200, 30, QImage::Format_ARGB32);
        image.fill(ground);
        {
            QPainter painter(&image);
            QVERIFY(d->drawScrollBarTransient(&option, &painter, nullptr));
        }
        const double contrast = Kavrin::StyleHelper::contrastRatio(image.pixelColor(centre), ground);
        QVERIFY2(contrast >= 3.0, QByteArray::number(contrast));
    }
}

void tst_PaintersControls::transientThumbStandsOutOverContent_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("content");
    const QColor lightContent(0xf7, 0xf1, 0xe3);
    const QColor paleContent(0xcc, 0xdd, 0xf0);
    const QColor darkContent(0x20, 0x20, 0x20);
    const std::pair<const char *, std::pair<QColor, QColor>> looks[] = {
        {"light", {QColor(0xf0, 0xf0, 0xf0), QColor(Qt::white)}},
        {"gray", {QColor(0xb8, 0xb8, 0xb8), QColor(0xd0, 0xd0, 0xd0)}},
        {"dark", {QColor(0x53, 0x53, 0x53), QColor(0x45, 0x45, 0x45)}},
        {"black", {QColor(0x32, 0x32, 0x32), QColor(0x26, 0x26, 0x26)}}};
    for (const auto &[name, colours] : looks) {
        QTest::addRow("%s look, light content", name) << colours.first << colours.second << lightContent;
        QTest::addRow("%s look, pale content", name) << colours.first << colours.second << paleContent;
        QTest::addRow("%s look, dark content", name) << colours.first << colours.second << darkContent;
    }
}

// An area's content shows through its transparent bars, in any colour the
// area draws: the thumb stands out from light and dark content in every look.
void tst_PaintersControls::transientThumbStandsOutOverContent()
{
    QFETCH(QColor, window);
    QFETCH(QColor, base);
    QFETCH(QColor, content);
    const QStyleOptionSlider option = idleThumbOption(window, base);
    const QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr);
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(content);
    {
        QPainter painter(&image);
        QVERIFY(d->drawScrollBarTransient(&option, &painter, nullptr));
    }
    // Not a speck: a line along the thumb reaches 3:1.
    int standing = 0;
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double contrast = Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), content);
            best = std::max(best, contrast);
            if (contrast >= 3.0)
                ++standing;
        }
    }
    QVERIFY2(standing >= slider.width() - 4,
             qPrintable(QStringLiteral("%1 pixels, best %2").arg(standing).arg(best)));
}

void tst_PaintersControls::headerLabelWithoutProperty()
{
    Kavrin::GridBase grid;
    QStyleOptionHeader option;
    option.rect = QRect(0, 0, 60, 20);
    option.text = QStringLiteral("Name");
    QImage image = blankImage(60, 20);
    QPainter painter(&image);
    QVERIFY(!d->drawHeaderLabel(&option, &painter, &grid));
    QVERIFY(!d->drawHeaderLabel(&option, &painter, nullptr));
}

void tst_PaintersControls::headerLabelRichText_data()
{
    QTest::addColumn<bool>("asOption");
    QTest::addRow("record on the widget") << false;
    QTest::addRow("record as the option") << true;
}

void tst_PaintersControls::headerLabelRichText()
{
    QFETCH(bool, asOption);
    // The document is laid out to the room the icon leaves and drawn there;
    // where it went comes back to the caller.
    QTextDocument document;
    document.setHtml(QStringLiteral("<b>Rich</b>"));
    Kavrin::GridBase grid;
    Kavrin::GridHeaderStyleOption record;
    record.document = &document;
    record.rect = QRect(0, 0, 120, 24);
    record.palette = testPalette();
    record.state = QStyle::State_Enabled;
    record.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QRect drawn;
    if (asOption)
        record.documentRect = &drawn;
    else
        grid.setProperty("kvr_header_style_option", QVariant::fromValue(record));
    const QStyleOptionHeader plain = record;
    QImage image = blankImage(120, 24);
    {
        QPainter painter(&image);
        QVERIFY(d->drawHeaderLabel(asOption ? &record : &plain, &painter, &grid));
    }
    QVERIFY(document.textWidth() > 0 && document.textWidth() <= 120);
    QCOMPARE(document.defaultTextOption().alignment(), record.textAlignment);
    QVERIFY(countPainted(image, image.rect()) > 0);
    const QVariant written = grid.property("kvr_header_style_option");
    const QRect back = asOption ? drawn : written.value<Kavrin::GridHeaderStyleOption>().rect;
    QVERIFY(!back.isNull());
    QVERIFY(record.rect.contains(back));
    QCOMPARE(back.width(), qRound(document.textWidth()));
    // A record handed as the option leaves the widget alone.
    QCOMPARE(written.isValid(), !asOption);
}

void tst_PaintersControls::mdiCommandPanel_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("highlight"); // -1 nothing, 0 hot, 1 pressed
    QTest::newRow("normal") << int(QStyle::State_Enabled) << -1;
    QTest::newRow("hot") << int(QStyle::State_Enabled | QStyle::State_MouseOver) << 0;
    QTest::newRow("sunken") << int(QStyle::State_Enabled | QStyle::State_Sunken) << 1;
    QTest::newRow("checked") << int(QStyle::State_Enabled | QStyle::State_On) << 1;
    QTest::newRow("checked-hot") << int(QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver) << 0;
}

void tst_PaintersControls::mdiCommandPanel()
{
    QFETCH(int, state);
    QFETCH(int, highlight);
    QWidget window;
    auto *area = new QMdiArea(&window);
    (new Kavrin::RibbonBar)->setParent(&window);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = testPalette();
    option.state = QStyle::State(state);
    QImage image = blankImage(20, 20);
    {
        QPainter painter(&image);
        QVERIFY(d->drawPanelButtonCommand(&option, &painter, area));
        QMdiArea outside;
        QVERIFY(!d->drawPanelButtonCommand(&option, &painter, &outside));
    }
    if (highlight < 0) {
        QCOMPARE(countPainted(image, image.rect()), 0);
        return;
    }
    const bool pressed = highlight == 1;
    const QColor fill = d->buttonHighlightColor(option.palette, pressed, false, area);
    const QColor border = d->buttonHighlightColor(option.palette, pressed, true, area);
    QCOMPARE(image.pixelColor(10, 10).rgba(), fill.rgba());
    QCOMPARE(image.pixelColor(0, 10).rgba(), border.rgba());
}

QTEST_MAIN(tst_PaintersControls)
#include "tst_painterscontrols.moc"
