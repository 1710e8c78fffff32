/*
 * Checks StyleHelper's colour arithmetic, its drawing functions and its image recolouring against
 * fixed expected values. The colour tests call it with plain numbers or QRgb values and compare
 * channels, while the drawing tests paint on a small transparent image and read single pixels
 * back. The recolouring tests build an image pixel by pixel, pass it through the function and
 * compare colour, alpha and often the format. No state is shared between tests, since each one
 * builds its own images and painters, so they can run in any order or alone.
 */
#include "kavrin/styles/StyleHelper.h"

#include <QPainter>
#include <QtGui>
#include <QtTest>

using namespace Kavrin;

namespace {

// A new QImage of a given size holds uninitialised memory, so the fill is needed before painting.
// It also gives the tests their proof that a pixel was left alone: alpha 0 means nothing was drawn
// there.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot whose name ends in _data fills a
// table for the slot without that ending, which then runs once per row and reads the columns with
// QFETCH, so column names and types must agree in both.
class TestStyleHelper : public QObject
{
    Q_OBJECT

private slots:
    // All three results are fractions from 0 to 1, hue included: green at 120 of 360 degrees is
    // 1/3. For magenta the raw sector value is (0 - 1) / 1 = -1, a sixth of which is -1/6, and
    // adding a full turn gives 5/6. For pink the upper saturation formula gives 127 / (510 - 383)
    // = 1.
    void rgbToHsl_data()
    {
        QTest::addColumn<QRgb>("rgb");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("l");
        QTest::addRow("red") << qRgb(255, 0, 0) << 0.0 << 1.0 << 0.5;
        QTest::addRow("green") << qRgb(0, 255, 0) << 1.0 / 3 << 1.0 << 0.5;
        QTest::addRow("blue") << qRgb(0, 0, 255) << 2.0 / 3 << 1.0 << 0.5;
        // Red is the maximum and the raw hue is negative.
        QTest::addRow("magenta") << qRgb(255, 0, 255) << 5.0 / 6 << 1.0 << 0.5;
        // Equal channels have no hue and no saturation, and both are expected as 0 rather than as
        // a division by the zero channel spread.
        QTest::addRow("mid grey") << qRgb(128, 128, 128) << 0.0 << 0.0 << 128.0 / 255;
        QTest::addRow("white") << qRgb(255, 255, 255) << 0.0 << 0.0 << 1.0;
        // Lightness above one half takes the other saturation formula.
        QTest::addRow("pink") << qRgb(255, 128, 128) << 0.0 << 1.0 << (255.0 + 128) / 510;
    }

    void rgbToHsl()
    {
        QFETCH(QRgb, rgb);
        QFETCH(double, h);
        QFETCH(double, s);
        QFETCH(double, l);
        // The start values lie outside the expected range, so an output that the call leaves
        // unwritten fails the checks below.
        double ah = -1, as = -1, al = -1;
        StyleHelper::RGBtoHSL(rgb, ah, as, al);
        // An absolute tolerance is used because several expected values are 0, where the relative
        // comparison QCOMPARE applies to doubles is of no use.
        QVERIFY2(qAbs(ah - h) < 1e-9, qPrintable(QString::number(ah)));
        QVERIFY2(qAbs(as - s) < 1e-9, qPrintable(QString::number(as)));
        QVERIFY2(qAbs(al - l) < 1e-9, qPrintable(QString::number(al)));
    }

    void hslToRgb_data()
    {
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("l");
        QTest::addColumn<QRgb>("rgb");
        QTest::addRow("red") << 0.0 << 1.0 << 0.5 << qRgb(255, 0, 0);
        QTest::addRow("hue 1 is hue 0") << 1.0 << 1.0 << 0.5 << qRgb(255, 0, 0);
        QTest::addRow("blue") << 2.0 / 3 << 1.0 << 0.5 << qRgb(0, 0, 255);
        // Channels are truncated, not rounded: 0.5 * 255 = 127.5 becomes 127. The hue of 0.3 must
        // have no influence while saturation is 0.
        QTest::addRow("grey") << 0.3 << 0.0 << 0.5 << qRgb(127, 127, 127);
        // With full saturation and lightness 0.75 the channels span 0.5 to 1.0, so green and blue
        // are 127.5, cut to 127. At lightness 0.25 in the next row they span 0 to 0.5, which
        // leaves red at 127.
        QTest::addRow("pale red") << 0.0 << 1.0 << 0.75 << qRgb(255, 127, 127);
        QTest::addRow("dark red") << 0.0 << 1.0 << 0.25 << qRgb(127, 0, 0);
        // Out-of-range lightness saturates instead of wrapping.
        QTest::addRow("past white") << 0.0 << 1.0 << 1.25 << qRgb(255, 255, 255);
        QTest::addRow("below black") << 0.0 << 0.0 << -0.5 << qRgb(0, 0, 0);
    }

    void hslToRgb()
    {
        QFETCH(double, h);
        QFETCH(double, s);
        QFETCH(double, l);
        QFETCH(QRgb, rgb);
        QCOMPARE(StyleHelper::HSLtoRGB(h, s, l), rgb);
        // The second function takes lightness before saturation. Both must agree on every row, and
        // swapping the two arguments would still compile.
        QCOMPARE(StyleHelper::HLStoRGB_ONE(h, l, s), rgb);
    }

    // Truncation may lose one step per channel on the way back, never more.
    void roundTrip()
    {
        // A mix of hues with very dark and very light colours, where the small channel spread
        // makes the conversion most sensitive to rounding.
        const QList<QRgb> colours{qRgb(12, 200, 77), qRgb(255, 128, 0), qRgb(90, 90, 200), qRgb(1, 2, 3),
                                  qRgb(250, 250, 240), qRgb(128, 0, 64)};
        for (QRgb c : colours) {
            double h, s, l;
            StyleHelper::RGBtoHSL(c, h, s, l);
            const QRgb back = StyleHelper::HSLtoRGB(h, s, l);
            // HSL carries no alpha, so the colour that comes back must be opaque. The message
            // prints both colours as hexadecimal ARGB.
            QVERIFY2(qAbs(qRed(back) - qRed(c)) <= 1 && qAbs(qGreen(back) - qGreen(c)) <= 1
                         && qAbs(qBlue(back) - qBlue(c)) <= 1 && qAlpha(back) == 255,
                     qPrintable(QStringLiteral("%1 -> %2").arg(c, 8, 16).arg(back, 8, 16)));
        }
    }

    // MakeHue_ONE wraps a hue whose full turn is 1, MakeHue_TWO one measured in degrees. The range
    // is half open: 1.0 becomes 0.0, and -90 becomes -90 + 360 = 270.
    void makeHue()
    {
        QCOMPARE(StyleHelper::MakeHue_ONE(1.25), 0.25);
        QCOMPARE(StyleHelper::MakeHue_ONE(-0.25), 0.75);
        QCOMPARE(StyleHelper::MakeHue_ONE(1.0), 0.0);
        QCOMPARE(StyleHelper::MakeHue_TWO(-90.0), 270.0);
        QCOMPARE(StyleHelper::MakeHue_TWO(400.0), 40.0);
    }

    // The StyleHelper calls run here, while the table is built, and the test slot only compares
    // stored results. A crash in one of them would therefore surface before any row has started.
    void shades_data()
    {
        QTest::addColumn<QRgb>("result");
        QTest::addColumn<QRgb>("expected");
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        const QRgb red = qRgb(255, 0, 0);
        const QRgb grey = qRgb(128, 128, 128);
        // Black needs its own rows because scaling a zero channel would leave it at zero; here 0.5
        // must still lift it to mid grey. Dark red does fit plain scaling, as factor 1.0 doubles
        // 127 to 254.
        QTest::addRow("lighter black 0.5") << StyleHelper::colorMakeLighter(black, 0.5) << qRgb(128, 128, 128);
        QTest::addRow("lighter black 0") << StyleHelper::colorMakeLighter(black, 0.0) << black;
        QTest::addRow("lighter black 2") << StyleHelper::colorMakeLighter(black, 2.0) << white;
        QTest::addRow("lighter dark red") << StyleHelper::colorMakeLighter(qRgb(127, 0, 0), 1.0) << qRgb(254, 0, 0);
        QTest::addRow("darker red 1") << StyleHelper::colorMakeDarker(red, 1.0) << black;
        QTest::addRow("darker red 1.5") << StyleHelper::colorMakeDarker(red, 1.5) << black;
        // The expected value matches halving saturation and lightness together: HSL (0, 1, 0.5)
        // becomes (0, 0.5, 0.25), whose channels are 0.375 * 255 = 95.6 and 0.125 * 255 = 31.9,
        // truncated to 95 and 31.
        QTest::addRow("darker red 0.5") << StyleHelper::colorMakeDarker(red, 0.5) << qRgb(95, 31, 31);
        QTest::addRow("pale red") << StyleHelper::colorMakePale(red, 0.75) << qRgb(255, 127, 127);
        // The argument is a signed percentage that scales lightness: -50 takes red from 0.5 to
        // 0.25, hence 127. With +150 the result would be 0.5 * 2.5 = 1.25, past white.
        QTest::addRow("dark -50") << StyleHelper::darkColor(red, -50) << qRgb(127, 0, 0);
        // Pushed past white or black the lightness saturates; unchecked it
        // wrapped into unrelated channels (255, 126, 126) and 129.
        QTest::addRow("dark +150") << StyleHelper::darkColor(red, 150) << white;
        QTest::addRow("dark -200") << StyleHelper::darkColor(grey, -200) << black;
        QTest::addRow("light 50") << StyleHelper::lightColor(red, 50) << qRgb(255, 127, 127);
        QTest::addRow("light 300") << StyleHelper::lightColor(red, 300) << white;
        QTest::addRow("light -300") << StyleHelper::lightColor(grey, -300) << black;
        // The factor is the weight of the first colour, so 255 * 0.25 = 63.75 is truncated to 63.
        // Weights outside 0 to 1 must act like the nearest end, as the last two blend rows show.
        QTest::addRow("blend 0.25") << StyleHelper::blendColors(white, black, 0.25) << qRgb(63, 63, 63);
        QTest::addRow("blend 1") << StyleHelper::blendColors(red, black, 1.0) << red;
        QTest::addRow("blend 0") << StyleHelper::blendColors(red, black, 0.0) << black;
        QTest::addRow("blend 1.5") << StyleHelper::blendColors(white, black, 1.5) << white;
        QTest::addRow("blend -0.5") << StyleHelper::blendColors(white, black, -0.5) << black;
        // The number is a percentage applied to each channel: 128 * 1.5 = 192. At 300 the product
        // 384 is held at 255, and a negative percentage gives 0.
        QTest::addRow("alpha 150") << StyleHelper::pixelAlpha(grey, 150) << qRgb(192, 192, 192);
        QTest::addRow("alpha 300") << StyleHelper::pixelAlpha(grey, 300) << white;
        QTest::addRow("alpha -50") << StyleHelper::pixelAlpha(grey, -50) << black;
        // Channels, not alpha: a transparent input comes back opaque.
        QTest::addRow("alpha of transparent") << StyleHelper::pixelAlpha(qRgba(100, 50, 0, 0), 50)
                                              << qRgb(50, 25, 0);
    }

    void shades()
    {
        QFETCH(QRgb, result);
        QFETCH(QRgb, expected);
        // Comparing names makes a failure print readable colours. QColor built from a QRgb ignores
        // its alpha, so this line can't notice a translucent result, and the next check covers
        // that.
        QCOMPARE(QColor(result).name(QColor::HexArgb), QColor::fromRgba(expected).name(QColor::HexArgb));
        QCOMPARE(qAlpha(result), 255);
    }

    void draw3DRect_data()
    {
        QTest::addColumn<bool>("oneColour");
        QTest::addColumn<bool>("up");
        QTest::addRow("two colours up") << false << true;
        QTest::addRow("two colours down") << false << false;
        QTest::addRow("one colour up") << true << true;
        QTest::addRow("one colour down") << true << false;
    }

    // The outline covers w + 1 by h + 1 pixels; the corners opposite the
    // top-left take the first colour (the colour itself with one colour).
    void draw3DRect()
    {
        QFETCH(bool, oneColour);
        QFETCH(bool, up);
        const QColor colour(100, 150, 50);
        // These factors must stay equal to the ones the one-colour overload uses to derive its
        // light and dark edges, or the edge checks fail.
        const QColor first = oneColour ? colour.lighter(135) : QColor(Qt::red);
        const QColor second = oneColour ? colour.darker(140) : QColor(Qt::blue);
        const QColor corner = oneColour ? colour : first;

        QImage image = canvas(8, 8);
        QPainter painter(&image);
        // A distinctive pen is set first to show that the call restores the caller's pen. It has
        // to be read back before end(), while the painter still holds its state.
        const QPen pen(Qt::green, 1);
        painter.setPen(pen);
        if (oneColour)
            StyleHelper::draw3DRect(painter, colour, 1, 1, 4, 4, up);
        else
            StyleHelper::draw3DRect(painter, first, second, 1, 1, 4, 4, up);
        QCOMPARE(painter.pen(), pen);
        painter.end();

        const QRgb topLeft = (up ? first : second).rgba();
        const QRgb bottomRight = (up ? second : first).rgba();
        QCOMPARE(image.pixel(3, 1), topLeft);
        QCOMPARE(image.pixel(1, 3), topLeft);
        QCOMPARE(image.pixel(1, 1), topLeft);
        // With x = 1 and width 4 the far edge lies at 1 + 4 = 5, so the outline spans columns and
        // rows 1 to 5.
        QCOMPARE(image.pixel(3, 5), bottomRight);
        QCOMPARE(image.pixel(5, 3), bottomRight);
        QCOMPARE(image.pixel(5, 5), bottomRight);
        QCOMPARE(image.pixel(5, 1), corner.rgba());
        QCOMPARE(image.pixel(1, 5), corner.rgba());
        // The inside is not filled, and nothing is drawn beyond the far corner.
        QCOMPARE(qAlpha(image.pixel(3, 3)), 0);
        QCOMPARE(qAlpha(image.pixel(6, 6)), 0);
    }

    // The frame stays inside the rectangle: top and left in one colour, the
    // last column and row in the other.
    void draw3dRectEx()
    {
        QImage image = canvas(8, 8);
        QPainter painter(&image);
        StyleHelper::draw3dRectEx(painter, QRect(1, 1, 4, 4), Qt::red, Qt::blue);
        // Width 0 exercises the empty case through the overload that takes four integers. It sits
        // clear of the first frame, so a stray pixel would be visible in the last checks.
        StyleHelper::draw3dRectEx(painter, 6, 6, 0, 2, Qt::red, Qt::blue);
        painter.end();

        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(image.pixelColor(3, 1), QColor(Qt::red));
        QCOMPARE(image.pixelColor(1, 3), QColor(Qt::red));
        // The second colour owns both shared corners, top right and bottom left. Column 4 is the
        // last one inside a rectangle of width 4 starting at 1.
        QCOMPARE(image.pixelColor(4, 1), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(1, 4), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(4, 4), QColor(Qt::blue));
        QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // An empty rectangle draws nothing, not even beside it.
        QCOMPARE(qAlpha(image.pixel(5, 6)), 0);
        QCOMPARE(qAlpha(image.pixel(6, 6)), 0);
    }

    // The split is the number of lines given to the first gradient, 20 * percent / 100, with the
    // percentage limited to 0 to 100. So 50 gives 10, -10 gives 0 and 150 gives 20.
    void drawGradientFill4_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("split");
        for (bool vertical : {true, false}) {
            const char *dir = vertical ? "vertical" : "horizontal";
            QTest::addRow("%s -10", dir) << vertical << -10 << 0;
            QTest::addRow("%s 0", dir) << vertical << 0 << 0;
            QTest::addRow("%s 50", dir) << vertical << 50 << 10;
            QTest::addRow("%s 100", dir) << vertical << 100 << 20;
            QTest::addRow("%s 150", dir) << vertical << 150 << 20;
        }
    }

    // Lines before the split come from the first gradient, the rest from the
    // second; nothing is painted outside the rectangle.
    void drawGradientFill4()
    {
        QFETCH(bool, vertical);
        QFETCH(int, percent);
        QFETCH(int, split);
        QImage image = canvas(24, 24);
        const QRect rect(2, 2, 20, 20);
        QPainter painter(&image);
        // Each gradient has the same colour at both ends, which turns it into a solid band and
        // lets every pixel be compared exactly.
        StyleHelper::drawGradientFill4(painter, rect, Qt::green, Qt::green, Qt::red, Qt::red, vertical, percent);
        painter.end();

        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (!rect.contains(x, y)) {
                    QVERIFY2(c.alpha() == 0, qPrintable(QStringLiteral("outside %1,%2").arg(x).arg(y)));
                    continue;
                }
                // The rectangle starts at 2, so subtracting 2 turns an image coordinate into a
                // line number within it, counted along the split direction.
                const int line = (vertical ? y : x) - 2;
                const QColor expected = line < split ? QColor(Qt::green) : QColor(Qt::red);
                QVERIFY2(c == expected, qPrintable(QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(c.name())));
            }
        }
    }

    // With the vertical flag set, a row has one colour and the change runs from top to bottom. The
    // limits leave slack because the end rows need not reach the pure colours: sampled at pixel
    // centres, ten rows start near 13 and end near 242.
    void drawGradientFillDirection()
    {
        QImage image = canvas(10, 10);
        QPainter painter(&image);
        StyleHelper::drawGradientFill(painter, QRect(0, 0, 10, 10), Qt::black, Qt::white, true);
        painter.end();
        QCOMPARE(image.pixelColor(0, 0), image.pixelColor(9, 0));
        QVERIFY(image.pixelColor(0, 0).lightness() < 20);
        QVERIFY(image.pixelColor(0, 9).lightness() > 235);
    }

    void drawRectangle()
    {
        QImage image = canvas(8, 8);
        QPainter painter(&image);
        StyleHelper::drawRectangle(painter, QRect(1, 1, 4, 4), Qt::blue, Qt::red);
        painter.end();
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(4, 4), QColor(Qt::red));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::blue));
        // The outline reaches one pixel past the right and bottom edges.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::blue));

        image = canvas(8, 8);
        painter.begin(&image);
        // When edge and fill colour are equal, the result covers only the rectangle itself,
        // columns 1 to 4, so pixel (5, 5) stays transparent, unlike in the two-colour case above.
        StyleHelper::drawRectangle(painter, QRect(1, 1, 4, 4), Qt::red, Qt::red);
        // An invalid QColor as fill must not suppress the edge, even for a rectangle of a single
        // pixel.
        StyleHelper::drawRectangle(painter, QRect(6, 6, 1, 1), Qt::blue, QColor());
        painter.end();
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
        QCOMPARE(image.pixelColor(6, 6), QColor(Qt::blue));
    }

    void drawTriangle()
    {
        QImage image = canvas(10, 10);
        QPainter painter(&image);
        const QPen pen(Qt::green, 3);
        const QBrush brush(Qt::yellow);
        painter.setPen(pen);
        painter.setBrush(brush);
        StyleHelper::drawTriangle(painter, QPoint(0, 0), QPoint(8, 0), QPoint(0, 8), Qt::red);
        // Pen and brush are compared while the painter is active, to show that the call puts both
        // back.
        QCOMPARE(painter.pen(), pen);
        QCOMPARE(painter.brush(), brush);
        painter.end();
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        // The long side runs along x + y = 8, so (7, 7) lies well outside while (2, 2) is inside.
        QCOMPARE(qAlpha(image.pixel(7, 7)), 0);
    }

    void addaptColorsSkipsShallowImages()
    {
        QImage indexed(4, 4, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
        // For an indexed image the argument is a palette index, here red. Red is also the base
        // colour below, so the image would be recoloured if its depth did not exclude it.
        indexed.fill(0);
        const QImage result = StyleHelper::addaptColors(indexed, qRgb(255, 0, 0), qRgb(0, 0, 255), false);
        QCOMPARE(result.format(), QImage::Format_Indexed8);
        QCOMPARE(result, indexed);
    }

    // The base colour is red in every row. Recoloured pixels are expected to be opaque, while
    // pixels left alone keep their alpha, such as 77. The lightness rows fit a shift by tone minus
    // base: dark blue has lightness 0.25, so 0.5 - 0.25 gives channel 128. The flag prevents that
    // shift for the blue tone with hue 2/3, but not for the green one with hue 1/3.
    void addaptColors_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QRgb>("source");
        QTest::addColumn<QRgb>("tone");
        QTest::addColumn<bool>("keepLightness");
        QTest::addColumn<QRgb>("expected");
        const QRgb red = qRgb(255, 0, 0);
        const QRgb blue = qRgb(0, 0, 255);
        const QRgb darkBlue = qRgb(0, 0, 128);
        const QRgb darkGreen = qRgb(0, 128, 0);
        QTest::addRow("base hue takes tone") << QImage::Format_ARGB32 << red << blue << false << blue;
        QTest::addRow("transparent stays") << QImage::Format_ARGB32 << qRgba(0, 0, 0, 0) << blue << false
                                           << qRgba(0, 0, 0, 0);
        QTest::addRow("other hue stays") << QImage::Format_ARGB32 << qRgb(0, 200, 0) << blue << false
                                         << qRgb(0, 200, 0);
        QTest::addRow("other hue stays exactly, half transparent")
            << QImage::Format_ARGB32 << qRgba(0, 200, 3, 77) << blue << false << qRgba(0, 200, 3, 77);
        // Straight ARGB was un-premultiplied a second time and the channels
        // wrapped to (142, 199, 199), a cyan that no longer matched. The
        // colour keeps its saturation and lightness and turns blue.
        QTest::addRow("half transparent straight") << QImage::Format_ARGB32 << qRgba(200, 100, 100, 128) << blue
                                                   << false << qRgb(100, 100, 200);
        // Premultiplied storage has already rounded the colour to (199, 99, 99).
        QTest::addRow("half transparent premultiplied")
            << QImage::Format_ARGB32_Premultiplied << qRgba(200, 100, 100, 128) << blue << false
            << qRgb(99, 99, 199);
        // Rows of three 24-bit pixels are no rows of 32-bit words.
        QTest::addRow("24-bit") << QImage::Format_RGB888 << red << blue << false << blue;
        QTest::addRow("tone hue above half keeps lightness") << QImage::Format_ARGB32 << red << darkBlue << true
                                                             << blue;
        QTest::addRow("tone lightness applied") << QImage::Format_ARGB32 << red << darkBlue << false
                                                << qRgb(0, 0, 128);
        QTest::addRow("tone hue below half shifts lightness") << QImage::Format_ARGB32 << red << darkGreen << true
                                                              << qRgb(0, 128, 0);
    }

    void addaptColors()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QRgb, source);
        QFETCH(QRgb, tone);
        QFETCH(bool, keepLightness);
        QFETCH(QRgb, expected);
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(QColor::fromRgba(source));
        // One cyan pixel, opposite to red in hue, must survive in every format. Being last in the
        // second row, it also reveals a wrong row stride or pixel size.
        image.setPixel(2, 1, qRgb(0, 255, 255));
        // Converting after the pixels are set lets every row describe its source as straight ARGB,
        // whatever format is tested.
        image = image.convertToFormat(format);

        const QImage result = StyleHelper::addaptColors(image, qRgb(255, 0, 0), tone, keepLightness);
        QCOMPARE(result.format(), format);
        QCOMPARE(result.size(), image.size());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Truncating conversions may lose one step per channel.
                const QRgb want = x == 2 && y == 1 ? qRgb(0, 255, 255) : expected;
                // pixel() returns a straight ARGB value for premultiplied and 24-bit images too,
                // so one comparison serves all formats. Alpha gets no tolerance.
                const QRgb got = result.pixel(x, y);
                QVERIFY2(qAlpha(got) == qAlpha(want) && qAbs(qRed(got) - qRed(want)) <= 1
                             && qAbs(qGreen(got) - qGreen(want)) <= 1 && qAbs(qBlue(got) - qBlue(want)) <= 1,
                         qPrintable(QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(got, 8, 16)));
            }
        }
    }

    // Base white: every pixel that is not white, transparent ones included,
    // becomes the tone at 67 %; alpha does not make a white pixel differ.
    void updateImage()
    {
        QImage image(4, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        image.setPixel(1, 0, qRgba(0, 0, 0, 0));
        image.setPixel(2, 0, qRgb(128, 128, 128));
        image.setPixel(3, 0, qRgba(255, 255, 255, 100));
        const QImage result = StyleHelper::updateImage(image, qRgb(255, 255, 255), qRgb(200, 100, 0));
        // The tone at 67 %: 200 * 0.67 = 134 and 100 * 0.67 = 67.
        const QRgb dark = qRgb(134, 67, 0);
        QCOMPARE(result.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(result.pixel(1, 0), dark);
        QCOMPARE(result.pixel(2, 0), dark);
        QCOMPARE(result.pixel(3, 0), qRgba(255, 255, 255, 100));
        // The source image must be unchanged, as the function returns a new one.
        QCOMPARE(image.pixel(2, 0), qRgb(128, 128, 128));

        // An indexed image would take the colour as a palette index.
        QImage indexed(2, 1, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        indexed.setPixel(0, 0, 0);
        indexed.setPixel(1, 0, 1);
        const QImage fromIndexed = StyleHelper::updateImage(indexed, qRgb(255, 255, 255), qRgb(200, 100, 0));
        QCOMPARE(fromIndexed.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(fromIndexed.pixel(1, 0), dark);
    }

    void invertColors_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addRow("premultiplied") << QImage::Format_ARGB32_Premultiplied;
        QTest::addRow("24-bit") << QImage::Format_RGB888;
        QTest::addRow("indexed") << QImage::Format_Indexed8;
    }

    // Coloured pixels invert at full alpha; black keeps its value instead of
    // whatever the new image held.
    void invertColors()
    {
        QFETCH(QImage::Format, format);
        QImage image(3, 1, QImage::Format_Indexed8);
        image.setColorTable({qRgb(10, 20, 30), qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // On an indexed image setPixel takes a palette index, so x picks the entries in order: a
        // colour, black and white.
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, 0, uint(x));
        if (format != QImage::Format_Indexed8)
            image = image.convertToFormat(format);

        const QImage result = StyleHelper::invertColors(image);
        QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(result.size(), image.size());
        // Each channel becomes 255 minus its value: 10, 20, 30 turn into 245, 235, 225. White
        // inverts to black and black is kept, so the next two pixels read the same.
        QCOMPARE(result.pixel(0, 0), qRgb(245, 235, 225));
        QCOMPARE(result.pixel(1, 0), qRgb(0, 0, 0));
        QCOMPARE(result.pixel(2, 0), qRgb(0, 0, 0));
    }

    // Black pixels are passed over by the inversion, so their alpha has to be carried across as
    // well. Black has no channel value to lose in premultiplied storage, which allows an exact
    // comparison.
    void invertColorsKeepsTransparency()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(0, 0, 0, 0));
        image.setPixel(1, 0, qRgba(0, 0, 0, 128));
        const QImage result = StyleHelper::invertColors(image);
        QCOMPARE(result.pixel(0, 0), qRgba(0, 0, 0, 0));
        QCOMPARE(result.pixel(1, 0), qRgba(0, 0, 0, 128));
    }
};

// Generates main() with an application object and runs the class. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file, and its meta-object code must be
// compiled where the class is visible.
QTEST_MAIN(TestStyleHelper)
#include "tst_stylehelper.moc"
