/*
 * Exercises the translucent surface widget through its pixels and its counters. Several tests
 * place the surface on a window that paints a known picture, show it, repaint it at once and read
 * the result back from the backing store; others hand paintBackground an image instead. The build
 * and blur counters in the private object tell whether cached work was reused. Sample positions
 * are logical pixels, so a test that runs at several ratios multiplies them by the image's device
 * pixel ratio first.
 */
#include "kavrin/frame/MaterialWidget.h"
#include "kavrin/frame/MaterialWidget_p.h"
#include "kavrin/base/OffscreenScreens.h"

#include <QBackingStore>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace Kavrin;

namespace {

// The using-declarations repeat base members in a public section, so the tests can call them and
// read the private object's counters directly.
class Material : public MaterialWidget
{
public:
    using MaterialWidget::MaterialWidget;
    using MaterialWidget::kvr_d;
    using MaterialWidget::paintBackground;
    using MaterialWidget::setBackstageToWindow;
};

// A window filled with one colour on its left half and another on its right.
class Backdrop : public QWidget
{
public:
    Backdrop(const QColor &left, const QColor &right)
        : m_left(left)
        , m_right(right)
    {
        // The fixed width puts the edge between the two colours at x = 100; the sample columns in
        // the blur test are chosen around it.
        resize(200, 120);
    }
    void setColors(const QColor &left, const QColor &right)
    {
        m_left = left;
        m_right = right;
        // Only schedules a paint. The new colours reach the backing store with the next repaint,
        // which paintWindow forces.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(0, 0, width() / 2, height(), m_left);
        // The right part takes the remainder, so an odd width leaves no gap: 201 splits into 100
        // and 101.
        p.fillRect(width() / 2, 0, width() - width() / 2, height(), m_right);
    }

private:
    QColor m_left;
    QColor m_right;
};

// A white window with a line of bold black text.
class Lettering : public QWidget
{
public:
    // textTop is the upper edge, in window coordinates, of the 24 pixel high band that holds the
    // text.
    explicit Lettering(int textTop)
        : m_textTop(textTop)
    {
        resize(240, 160);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        QFont font = p.font();
        // A size in pixels keeps the letters inside the 24 pixel band whatever the font resolution
        // of the screen.
        font.setPixelSize(20);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, m_textTop, width(), 24), Qt::AlignCenter, QStringLiteral("Behind the surface"));
    }

private:
    int m_textTop;
};

// Reads the window as it was last painted, without painting it again. The window must have been
// shown, because its backing store is used without a null check. A backing store that is not a
// QImage gives a null image.
QImage windowImage(QWidget *window)
{
    QPaintDevice *device = window->backingStore()->paintDevice();
    // The device type is what makes the static_cast below valid.
    if (!device || device->devType() != QInternal::Image)
        return QImage();
    // A deep copy, so that later painting into the backing store leaves earlier pictures unchanged
    // for comparison.
    return static_cast<QImage *>(device)->copy();
}

// Paints the window through its backing store, as the window system would.
QImage paintWindow(QWidget *window)
{
    // repaint() paints before it returns, so the picture can be read without running the event
    // loop.
    window->repaint();
    return windowImage(window);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot with the same name less the ending runs once for each row of it.
class TestMaterialWidget : public QObject
{
    Q_OBJECT

private slots:
    // One pass gathers the extremes, the sum and the sum of squares; a second pass is needed for
    // the correlation, as that uses the finished mean.
    void noiseTexture()
    {
        const QImage noise = MaterialWidgetPrivate::noiseImage();
        QCOMPARE(noise.size(), QSize(800, 600));
        int lowest = 255;
        int highest = 0;
        double sum = 0;
        // Held as a double because the total is too large for a 32-bit int: 480,000 pixels with a
        // mean square near 17,153 add up to about 8.2 thousand million.
        double squares = 0;
        bool grey = true;
        bool opaque = true;
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x) {
                const QRgb pixel = noise.pixel(x, y);
                grey = grey && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
                opaque = opaque && qAlpha(pixel) == 255;
                const int g = qGreen(pixel);
                lowest = qMin(lowest, g);
                highest = qMax(highest, g);
                sum += g;
                squares += double(g) * g;
            }
        }
        const double n = double(noise.width()) * noise.height();
        const double mean = sum / n;
        // The variance is the mean square less the squared mean. For a mean of 127 and a deviation
        // of 32 that is 17153 - 16129 = 1024, whose root is 32.
        const double deviation = std::sqrt(squares / n - mean * mean);
        QVERIFY(grey);
        QVERIFY(opaque);
        // The comparison is exact: both end levels must occur in the texture, not merely bound it.
        QCOMPARE(lowest, 24);
        QCOMPARE(highest, 226);
        QVERIFY2(std::abs(mean - 127) < 0.5, qPrintable(QString::number(mean)));
        QVERIFY2(std::abs(deviation - 32) < 1.0, qPrintable(QString::number(deviation)));
        // Neighbours are independent: no correlation between a pixel and the next.
        double products = 0;
        // Stops one column early so that x + 1 stays inside the row, which gives 799 pairs per row
        // and 479,400 in total.
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x + 1 < noise.width(); ++x)
                products += (qGreen(noise.pixel(x, y)) - mean) * (qGreen(noise.pixel(x + 1, y)) - mean);
        // Mean product divided by the variance, a value from -1 to 1. For independent pixels the
        // scatter is about 1 / sqrt(479400), or 0.0014, so a limit of 0.01 leaves room for chance.
        const double correlation = products / (noise.height() * (noise.width() - 1)) / (deviation * deviation);
        QVERIFY2(std::abs(correlation) < 0.01, qPrintable(QString::number(correlation)));
    }

    void defaultsAndTint()
    {
        Material w;
        QCOMPARE(w.blendType(), MaterialWidget::InAppBlend);
        // Read by name through the meta-object, so the declared property is checked as well as the
        // getter.
        QCOMPARE(w.property("blend").value<MaterialWidget::BlendType>(), MaterialWidget::InAppBlend);
        QCOMPARE(w.tintOpacity(), 0.7);
        QCOMPARE(w.noiseOpacity(), 0.04);
        QVERIFY(!w.autoFillBackground());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings));

        // A transparent tint follows the palette, also after it changes.
        QPalette palette = w.palette();
        palette.setColor(QPalette::Window, QColor(10, 20, 30));
        w.setPalette(palette);
        QCOMPARE(w.tintColor(), QColor(10, 20, 30));
        // Counts are compared with a snapshot, as building the widget and the first palette change
        // may already have built brushes.
        const int builds = w.kvr_d()->brushBuilds;
        palette.setColor(QPalette::Window, QColor(40, 50, 60));
        w.setPalette(palette);
        QCOMPARE(w.tintColor(), QColor(40, 50, 60));
        QVERIFY(w.kvr_d()->brushBuilds > builds); // the palette change rebuilt the brush

        // From here the tint is set explicitly; the checks expect it to be written to the
        // palette's Window colour too.
        w.setTintColor(QColor(200, 0, 0));
        QCOMPARE(w.tintColor(), QColor(200, 0, 0));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(200, 0, 0));
        // By the formula given for paintedSurface the tint alone adds 200 × 0.7 × 0.96, about 134,
        // so the limit of 100 holds whatever noise level lies on this pixel.
        QCOMPARE(w.kvr_d()->acrylicBrush.textureImage().pixelColor(0, 0).red() > 100, true);
    }

    void opacityChangesRebuildOnlyWhenDifferent_data()
    {
        // Selects the setter: true for the noise opacity, false for the tint opacity.
        QTest::addColumn<bool>("noise");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("rebuilt");
        QTest::addRow("same tint") << false << 0.7 << false;
        QTest::addRow("other tint") << false << 0.5 << true;
        QTest::addRow("NaN tint") << false << std::numeric_limits<double>::quiet_NaN() << true;
        QTest::addRow("same noise") << true << 0.04 << false;
        QTest::addRow("other noise") << true << 0.2 << true;
    }

    void opacityChangesRebuildOnlyWhenDifferent()
    {
        QFETCH(bool, noise);
        QFETCH(double, value);
        QFETCH(bool, rebuilt);
        Material w;
        // The later checks are exact, so the count is taken after construction and directly before
        // the one call under test.
        const int builds = w.kvr_d()->brushBuilds;
        noise ? w.setNoiseOpacity(value) : w.setTintOpacity(value);
        QCOMPARE(w.kvr_d()->brushBuilds, builds + (rebuilt ? 1 : 0));
        // A NaN never equals itself: setting it again rebuilds again.
        if (std::isnan(value)) {
            w.setTintOpacity(value);
            // Two sets of NaN have cost two builds; the comparison with the stored value fails
            // both times.
            QCOMPARE(w.kvr_d()->brushBuilds, builds + 2);
        }
    }

    // The order of the switches matters: the effect starts enabled, goes off, on and off again, so
    // a switch that did nothing would leave the state of the previous step and fail.
    void blendTypeSwitchesAttributeAndEffect()
    {
        Material w;
        auto *effect = new QGraphicsOpacityEffect(&w);
        w.setGraphicsEffect(effect);
        QVERIFY(!w.testAttribute(Qt::WA_OpaquePaintEvent));
        w.setBlendType(MaterialWidget::BackgroundBlend);
        // With this attribute Qt takes the widget to fill its whole area and need not paint what
        // lies behind it first. The in-app blend needs that ground, so the attribute has to go
        // when switching back.
        QVERIFY(w.testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(!effect->isEnabled());
        w.setBlendType(MaterialWidget::InAppBlend);
        QVERIFY(!w.testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(effect->isEnabled());
        // The effect was enabled again by the previous step, so finding it off here is the work of
        // this blend alone.
        w.setBlendType(MaterialWidget::DisabledBlend);
        QVERIFY(!effect->isEnabled());
    }

    // Composition of the surface over a uniform background, sampled in the
    // middle of the widget: background × (1 − a) + tint × 0.7 × 0.96 + noise × 0.04
    // with a = 0.7 × 0.96 + 0.04, noise levels 24 to 226.
    void paintedSurface_data()
    {
        QTest::addColumn<int>("blend");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<bool>("enabled");
        QTest::addRow("light") << int(MaterialWidget::InAppBlend) << QColor(0, 0, 255) << QColor(Qt::white) << true;
        QTest::addRow("dark") << int(MaterialWidget::InAppBlend) << QColor(255, 255, 0) << QColor(32, 32, 32) << true;
        QTest::addRow("disabled") << int(MaterialWidget::DisabledBlend) << QColor(200, 40, 40) << QColor(Qt::white)
                                  << true;
        // A disabled widget vanished into what lay behind it: it is a plain
        // panel of its tint, whichever blend it has.
        QTest::addRow("widget disabled") << int(MaterialWidget::InAppBlend) << QColor(200, 40, 40)
                                         << QColor(0xf3, 0xf3, 0xf3) << false;
        QTest::addRow("widget disabled, background") << int(MaterialWidget::BackgroundBlend) << QColor(200, 40, 40)
                                                     << QColor(32, 32, 32) << false;
    }

    void paintedSurface()
    {
        QFETCH(int, blend);
        QFETCH(QColor, background);
        QFETCH(QColor, tint);
        QFETCH(bool, enabled);
        Backdrop window(background, background);
        Material material(&window);
        // Covers x 40 to 159 and y 30 to 89. The sample at 100,60 is therefore the middle of the
        // surface, and 10,10 is bare window.
        material.setGeometry(40, 30, 120, 60);
        material.setBlendType(MaterialWidget::BlendType(blend));
        material.setTintColor(tint);
        material.setEnabled(enabled);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = paintWindow(&window);
        QVERIFY(!image.isNull());
        const qreal ratio = image.devicePixelRatio();
        const QColor sample = image.pixelColor(QPoint(100, 60) * ratio);
        const QColor outside = image.pixelColor(QPoint(10, 10) * ratio);
        QCOMPARE(outside, background);
        // This blend leaves the window's own colour untouched. It returns before the mixing
        // formula, which does not apply to it.
        if (blend == MaterialWidget::DisabledBlend) {
            QCOMPARE(sample, background);
            return;
        }
        // Compared exactly: a disabled widget shows the plain tint, with neither noise nor
        // background mixed in.
        if (!enabled) {
            QCOMPARE(sample, tint);
            return;
        }
        const double a = 0.7 * 0.96 + 0.04;
        const auto range = [&](int back, int tinted) {
            const double base = back * (1 - a) + tinted * 0.7 * 0.96;
            // The darkest and lightest noise set the two ends, and 1.5 levels on either side allow
            // for rounding between layers. For the red channel of the light row the base is 0 ×
            // 0.288 + 255 × 0.672 = 171.36, so 170.82 to 181.9 is accepted.
            return std::pair<double, double>(base + 24 * 0.04 - 1.5, base + 226 * 0.04 + 1.5);
        };
        // One row per colour channel, in the order painted, background, tint, as the loop below
        // reads them.
        const int channels[3][3] = {{sample.red(), background.red(), tint.red()},
                                    {sample.green(), background.green(), tint.green()},
                                    {sample.blue(), background.blue(), tint.blue()}};
        for (const auto &c : channels) {
            const auto [low, high] = range(c[1], c[2]);
            QVERIFY2(c[0] >= low && c[0] <= high,
                     qPrintable(QStringLiteral("%1 outside %2..%3").arg(c[0]).arg(low).arg(high)));
        }
    }

    void blursWhatLiesBehind_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qreal>("ratio"); // of the window's backing store
        QTest::addRow("96 dpi") << QString() << 1.0;
        QTest::addRow("192 dpi, device ratio 2") << "dpi192.json" << 2.0;
        // The offscreen platform's own ratio leaves the backing store in logical pixels.
        QTest::addRow("platform ratio 1.5") << "dpr150.json" << 1.0;
    }

    void blursWhatLiesBehind()
    {
        QFETCH(QString, fixture);
        QFETCH(qreal, ratio);
        if (!fixture.isEmpty())
            VH_ON_SCREENS(fixture, true);
        Backdrop window(Qt::black, Qt::white);
        Material material(&window);
        material.setGeometry(40, 30, 120, 60);
        // With tint and noise both at zero, what remains is the blurred background, so the grey
        // levels measure the blur itself.
        material.setTintOpacity(0.0);
        material.setNoiseOpacity(0.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage image = paintWindow(&window);
        // The copy of the background has the backing store's pixels.
        QCOMPARE(image.devicePixelRatio(), ratio);
        // At ratio 2 the copy for the 120 by 60 surface must be 240 by 120 pixels; a logical-sized
        // copy would be coarse.
        QCOMPARE(material.kvr_d()->backstage.size(), QSize(120, 60) * ratio);
        // Captures the picture by reference, so after each assignment to image the same lambda
        // reads the new one. The row y = 60 crosses the middle of the surface.
        const auto grey = [&](int x) { return qGray(image.pixel(QPoint(x, 60) * ratio)); };
        // Sharp outside the widget, a soft ramp across the edge inside it.
        QCOMPARE(grey(20), 0);
        QCOMPARE(grey(180), 255);
        // Column 96 lies 4 pixels inside the black half and would be 0 without a blur.
        QVERIFY2(grey(96) > 20 && grey(96) < 235, qPrintable(QString::number(grey(96))));
        QVERIFY(grey(92) < grey(96) && grey(96) < grey(104) && grey(104) < grey(108));
        // Some 55 pixels from the colour edge the ramp has nearly run out, which limits how far
        // the blur reaches.
        QVERIFY(grey(45) < 40 && grey(155) > 215);
        // Showing the window and repainting it have together cost a single blur.
        QCOMPARE(material.kvr_d()->blurs, 1);

        // Unchanged background: painted from the cached blur.
        image = paintWindow(&window);
        QCOMPARE(material.kvr_d()->blurs, 1);
        QVERIFY(grey(96) > 20 && grey(96) < 235);

        // A changed background is blurred again.
        window.setColors(Qt::white, Qt::white);
        image = paintWindow(&window);
        QCOMPARE(material.kvr_d()->blurs, 2);
        // A uniform white must come out as exactly 255, so neither the edges of the copy nor
        // rounding may darken it.
        QCOMPARE(grey(96), 255);
    }

    void blursTextBehind_data()
    {
        QTest::addColumn<int>("textTop");
        // The second row's band, 116 to 139, ends at the last line of the 140 pixel high surface,
        // where a blur has no rows below to draw on.
        QTest::addRow("middle") << 60;
        QTest::addRow("at the bottom edge") << 116;
    }

    // Text behind the surface is blurred as shapes are: no letter shows
    // through sharp, wherever it lies under the surface.
    void blursTextBehind()
    {
        QFETCH(int, textTop);
        Lettering window(textTop);
        Material material(&window);
        material.setGeometry(0, 0, 240, 140);
        material.setTintOpacity(0.0);
        material.setNoiseOpacity(0.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = paintWindow(&window);
        int darkest = 255;
        int lightest = 0;
        // Starts at the text's own band and stops at the lower edge of the surface, below which
        // the window is not blurred.
        for (int y = textTop; y < qMin(textTop + 24, 140); ++y) {
            for (int x = 30; x < 210; ++x) {
                darkest = qMin(darkest, qGray(image.pixel(x, y)));
                lightest = qMax(lightest, qGray(image.pixel(x, y)));
            }
        }
        // A soft smear: no stroke stands apart from its neighbours.
        QVERIFY2(lightest - darkest < 60, qPrintable(QStringLiteral("%1..%2").arg(darkest).arg(lightest)));
    }

    void backstageToWindow_data()
    {
        QTest::addColumn<QRegion>("region");
        QTest::addColumn<QString>("fixture");
        for (const char *fixture : {"", "dpi192.json"}) {
            // Keeps the row names distinct, since the same regions run once per screen setup.
            const QString suffix = *fixture ? QStringLiteral(", 192 dpi") : QString();
            QTest::addRow("whole widget%s", qPrintable(suffix)) << QRegion(0, 0, 60, 40) << fixture;
            QTest::addRow("two rectangles%s", qPrintable(suffix))
                << (QRegion(0, 0, 10, 10) | QRegion(30, 20, 20, 10)) << fixture;
        }
    }

    void backstageToWindow()
    {
        QFETCH(QRegion, region);
        QFETCH(QString, fixture);
        if (!fixture.isEmpty())
            VH_ON_SCREENS(fixture, true);
        Backdrop window(Qt::white, Qt::white);
        Material material(&window);
        material.setGeometry(20, 10, 60, 40);
        // The surface paints nothing of its own, so blue pixels found later can come only from the
        // call under test.
        material.setBlendType(MaterialWidget::DisabledBlend);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage before = paintWindow(&window);
        const qreal ratio = before.devicePixelRatio();
        // Sized in device pixels, 120 by 80 at ratio 2, to match the backing store.
        QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0, 0, 255));
        material.setBackstageToWindow(image, region);
        // Reads the backing store without repainting. A repaint would draw the white window over
        // the pixels just written.
        const QImage after = windowImage(&window);
        for (int y = 0; y < 120; y += 3) {
            for (int x = 0; x < 200; x += 3) {
                // The region is in the surface's coordinates, whose origin is at 20,10 in the
                // window. Window point 51,33 becomes 31,23 and falls in the second rectangle.
                const bool inside = region.contains(QPoint(x, y) - QPoint(20, 10));
                const QColor expected = inside ? QColor(0, 0, 255) : QColor(Qt::white);
                if (after.pixelColor(QPoint(x, y) * ratio) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    void paintRegion_data()
    {
        QTest::addColumn<QRegion>("region");
        QTest::addColumn<QRect>("painted");
        QTest::addRow("empty region paints all") << QRegion() << QRect(0, 0, 40, 30);
        QTest::addRow("region limits") << QRegion(5, 5, 10, 10) << QRect(5, 5, 10, 10);
    }

    void paintRegion()
    {
        QFETCH(QRegion, region);
        QFETCH(QRect, painted);
        Material material;
        material.resize(40, 30);
        // Without a title bar the background blend paints the tint layer only.
        material.setBlendType(MaterialWidget::BackgroundBlend);
        material.setTintColor(Qt::red);
        material.setTintOpacity(1.0);
        material.setNoiseOpacity(0.0);
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        material.paintBackground(&painter, region);
        // Ends painting before the pixels are read.
        painter.end();
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Outside the painted rectangle the fill must survive as fully transparent, value
                // 0; inside, the tint at opacity 1 gives opaque red.
                const QRgb expected = painted.contains(x, y) ? qRgb(255, 0, 0) : 0u;
                if (image.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    // A surface reaching beyond its window, grabbed whole as a picture of it
    // is taken: the part with nothing behind it keeps the surface's ground,
    // opaque, as the part over the window shows it.
    void grabBeyondWindowKeepsGround()
    {
        const QColor ground(184, 184, 184);
        Backdrop window(ground, ground);
        Material material(&window);
        // Reaches from y = 30 to 229 while the window is 120 high, so the surface's rows from 90
        // on have nothing behind them.
        material.setGeometry(40, 30, 120, 200);
        material.setTintColor(ground);
        material.setNoiseOpacity(0.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = material.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        // Rows 10 and 80 lie over the window, 120 and 190 beyond it.
        for (const int y : {10, 80, 120, 190}) {
            const QRgb pixel = image.pixel(QPoint(60, y) * ratio);
            // Tint and ground are the same grey, so mixing them in whatever share gives 184; two
            // levels are allowed for rounding.
            QVERIFY2(qAlpha(pixel) == 255 && qAbs(qGray(pixel) - ground.red()) <= 2,
                     qPrintable(QStringLiteral("y %1: alpha %2, grey %3").arg(y).arg(qAlpha(pixel)).arg(qGray(pixel))));
        }
    }

    // A half-transparent tint with no desktop picture behind it must not let
    // the window's earlier pixels show through (they showed as ghosts of old
    // captions and controls).
    void backgroundBlendHidesEarlierPixels()
    {
        Material material;
        material.resize(20, 10);
        material.setBlendType(MaterialWidget::BackgroundBlend);
        material.setTintColor(QColor(40, 80, 160));
        material.setTintOpacity(0.5);
        material.setNoiseOpacity(0.0);
        // Paints the same surface over an image that already holds a colour, standing for the
        // pixels of an earlier frame.
        auto paintOver = [&material](const QColor &earlier) {
            QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
            image.fill(earlier);
            QPainter painter(&image);
            material.paintBackground(&painter, QRegion());
            painter.end();
            return image;
        };
        const QImage overRed = paintOver(Qt::red);
        const QImage overGreen = paintOver(Qt::green);
        // Whole images are compared. At half opacity a leak would leave one picture reddish and
        // the other greenish.
        QCOMPARE(overRed, overGreen);
        // Equality alone does not show that the ground is opaque, so the alpha is checked as well.
        QCOMPARE(qAlpha(overRed.pixel(5, 5)), 255);
    }
};

// The test class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestMaterialWidget)
#include "tst_materialwidget.moc"
