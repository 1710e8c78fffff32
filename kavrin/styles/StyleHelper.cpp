/*
 * Colour arithmetic and small painting routines for styles. Most shades are made by taking an RGB
 * colour to hue, saturation and lightness, each a fraction of 1, changing those and converting
 * back. The contrast routines lean a colour towards black or white until it stands out from its
 * ground, and the marks and held faces build on them. The painting routines put back whatever pen,
 * brush or clip they change. The image routines return a picture of their own and leave the one
 * passed in as it was; addaptColors also depends on m_colorTolerance.
 */
#include "kavrin/styles/StyleHelper.h"

#include "kavrin/base/ColorHelpers.h"

#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace Kavrin {

namespace {

// A 0..1 value as an 8-bit channel. Values outside the range (lightness
// pushed past white, say) saturate instead of wrapping.
int toChannel(double value)
{
    // Truncated, not rounded: 0.5 gives 127. A colour taken to HSL and back can therefore lose a
    // step in a channel.
    return std::clamp(static_cast<int>(value * 255.0), 0, 255);
}

// Takes a value already on the 0..255 scale, unlike toChannel. Clamping comes before the cast,
// since casting a double beyond int's range is undefined.
int clampChannel(double value)
{
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

double clampUnit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// The formats whose rows can be read as QRgb words, one per pixel.
bool hasRgb32Layout(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

StyleHelper::~StyleHelper() = default;

// Ignores alpha. Pure blue gives h = 4/6, s = 1, l = 0.5.
void StyleHelper::RGBtoHSL(const QRgb &rgb, double &h, double &s, double &l)
{
    const double r = qRed(rgb) / 255.0;
    const double g = qGreen(rgb) / 255.0;
    const double b = qBlue(rgb) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});

    l = (max + min) * 0.5;
    // A grey has no hue, and d would be a zero divisor below. It reports hue 0, the same as pure
    // red.
    if (max == min) {
        h = 0.0;
        s = 0.0;
        return;
    }

    const double d = max - min;
    s = l < 0.5 ? d / (max + min) : d / (2.0 - max - min);
    // Hue counted in sixths of the circle: around 0 when red leads, around 2 for green, around 4
    // for blue.
    if (r == max)
        h = (g - b) / d;
    else if (g == max)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    h /= 6.0;
    // Only the red case goes negative, when blue exceeds green: (255, 0, 51) gives -0.2 / 6, which
    // wraps to about 0.967.
    if (h < 0.0)
        h += 1.0;
}

// One channel's value at hue h: it climbs from m1 to m2 over the first sixth, holds m2 up to a
// half, falls back by two thirds and stays at m1. A single wrap each way is enough because
// HSLtoRGB shifts a hue in 0..1 by at most a third.
double StyleHelper::HueToRGB(double m1, double m2, double h)
{
    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * h * 6.0;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

QRgb StyleHelper::HSLtoRGB(double h, double s, double l)
{
    if (s == 0.0) {
        const int v = toChannel(l);
        return qRgb(v, v, v);
    }
    // m2 is the strongest channel and m1 the weakest, with l halfway between. Red is read a third
    // of the circle ahead of the hue and blue a third behind: h = 0, s = 1, l = 0.5 gives m2 = 1,
    // m1 = 0 and pure red.
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return qRgb(toChannel(HueToRGB(m1, m2, h + 1.0 / 3.0)), toChannel(HueToRGB(m1, m2, h)),
                toChannel(HueToRGB(m1, m2, h - 1.0 / 3.0)));
}

// Lightness comes before saturation here, the reverse of HSLtoRGB. All three are doubles, so the
// compiler won't notice a swap.
QRgb StyleHelper::HLStoRGB_ONE(double h, double l, double s)
{
    return HSLtoRGB(h, s, l);
}

double StyleHelper::MakeHue_ONE(double h)
{
    // trunc cuts towards zero, so a negative hue leaves a negative fraction that needs one more
    // turn: -0.25 becomes 0.75.
    double f = h - std::trunc(h);
    if (f < 0.0)
        f += 1.0;
    return f;
}

// The same wrap in degrees: -90 becomes 270.
double StyleHelper::MakeHue_TWO(double degrees)
{
    return MakeHue_ONE(degrees / 360.0) * 360.0;
}

QRgb StyleHelper::colorMakeDarker(const QRgb &rgb, double ratio)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // A ratio of 0.25 keeps 75 % of both lightness and saturation; from 1 upwards the result is
    // black. The caps at 1 matter for a negative ratio, which raises both.
    const double f = std::max(0.0, 1.0 - ratio);
    return HLStoRGB_ONE(h, std::min(1.0, f * l), std::min(1.0, f * s));
}

QRgb StyleHelper::colorMakeLighter(const QRgb &rgb, double ratio)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Lightening black by a factor would keep it black.
    if (h < 0.01 && s < 0.01 && l < 0.01) {
        // Near-black greys up to (2, 2, 2) come here too. The ratio itself becomes the grey level:
        // 0.2 gives 51.
        const int v = clampChannel(std::floor(ratio * 255.0 + 0.5));
        return qRgb(v, v, v);
    }
    // Saturation grows along with lightness, so the colour gets more vivid as well as brighter
    // until a cap is reached.
    const double f = 1.0 + ratio;
    return HLStoRGB_ONE(h, std::min(1.0, f * l), std::min(1.0, f * s));
}

// Replaces the lightness outright and keeps hue and saturation, so the result doesn't depend on
// how light the colour was.
QRgb StyleHelper::colorMakePale(const QRgb &rgb, double lightness)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    return HLStoRGB_ONE(h, lightness, s);
}

QRgb StyleHelper::darkColor(const QRgb &rgb, int percent)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // The percentage is added to 100 %, so a negative one darkens: -40 takes a lightness of 0.5 to
    // 0.3.
    return HSLtoRGB(h, s, clampUnit(l * (1.0 + percent / 100.0)));
}

QRgb StyleHelper::lightColor(const QRgb &rgb, int percent)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Covers a share of the remaining way to white: 50 takes 0.6 to 0.8, and 100 gives white.
    // Unlike a factor, this lifts black as well.
    return HSLtoRGB(h, s, clampUnit(l + (1.0 - l) * percent / 100.0));
}

QRgb StyleHelper::blendColors(const QRgb &first, const QRgb &second, double weight)
{
    // weight is the share of the first colour: 200 and 100 at 0.25 mix to 125. Alpha is dropped
    // and the result is opaque.
    const auto mix = [weight](int a, int b) { return clampChannel(b * (1.0 - weight) + a * weight); };
    return qRgb(mix(qRed(first), qRed(second)), mix(qGreen(first), qGreen(second)),
                mix(qBlue(first), qBlue(second)));
}

// Scales the colour channels, not the alpha: 67 takes a channel of 200 to 134, and the result is
// opaque. The product is 64-bit so that a large percent can't overflow before the division.
QRgb StyleHelper::pixelAlpha(const QRgb &rgb, int percent)
{
    const auto scale = [percent](int channel) {
        return std::clamp(static_cast<int>(qint64(percent) * channel / 100), 0, 255);
    };
    return qRgb(scale(qRed(rgb)), scale(qGreen(rgb)), scale(qBlue(rgb)));
}

double StyleHelper::contrastRatio(const QColor &first, const QColor &second)
{
    return kvr_contrastRatio(first, second);
}

QColor StyleHelper::colorStandingOut(const QColor &color, const QColor &ground, const QColor &target, double ratio)
{
    QColor result = color;
    // A colour that already meets the ratio comes back unchanged. Otherwise it moves in tenths and
    // stops at the first that suffices; the tenth step is the target itself, returned even if it
    // falls short of the ratio.
    for (int tenth = 1; tenth <= 10 && contrastRatio(result, ground) < ratio; ++tenth) {
        // In whole channel steps, as the colour is painted.
        const auto channel = [tenth](int from, int to) { return from + qRound((to - from) * tenth / 10.0); };
        // Each step is measured from the original colour, not the previous result, so rounding
        // doesn't add up: from 100 to 200, the third step is 130. The original alpha is kept.
        result = QColor(channel(color.red(), target.red()), channel(color.green(), target.green()),
                        channel(color.blue(), target.blue()), color.alpha());
    }
    return result;
}

QColor StyleHelper::farthestFrom(const QColor &ground)
{
    // A tie goes to black.
    return contrastRatio(Qt::black, ground) >= contrastRatio(Qt::white, ground) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

QColor StyleHelper::colorStandingOutOn(const QColor &color, const QColor &ground, double ratio)
{
    return colorStandingOut(color, ground, farthestFrom(ground), ratio);
}

QColor StyleHelper::heldFace(const QColor &before)
{
    // The colour is its own ground, so it starts with no contrast at all and moves until it
    // differs from its former self by HeldFaceChange.
    return colorStandingOut(before, before, farthestFrom(before), HeldFaceChange);
}

void StyleHelper::drawPartialMark(QPainter &painter, const QRectF &rect, const QColor &mark, const QColor &face,
                                  double ratio)
{
    // The mark's colour laid over the face at a strength, leaned until it
    // stands out: at the strengths alone the body was 1.7-2.8:1 on a box.
    const auto shade = [&mark, &face, ratio](int alpha) {
        // alpha serves only as a mixing weight, 80 being about 31 % mark over face; the shade
        // painted is opaque. Each shade is leaned separately, so both gradient ends and the
        // outline are held to the ratio.
        return colorStandingOutOn(QColor(blendColors(mark.rgb(), face.rgb(), alpha / 255.0)), face, ratio);
    };
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, shade(80));
    gradient.setColorAt(1, shade(140));
    painter.save();
    painter.setPen(QPen(shade(180), 1));
    painter.setBrush(gradient);
    painter.drawRect(rect);
    painter.restore();
}

// As with QPainter::drawRect, w and h are the distances to the far lines: from x = 0 with w = 10,
// a one-pixel pen touches columns 0 to 10.
void StyleHelper::drawTwoToneRect(QPainter &painter, const QColor &first, const QColor &second,
                                  const QColor &corner, int x, int y, int w, int h, bool up)
{
    const QPen oldPen = painter.pen();
    QPen pen = oldPen;
    // The outline keeps the caller's pen width, but must show.
    if (pen.style() == Qt::NoPen)
        pen.setStyle(Qt::SolidLine);

    pen.setColor(up ? first : second);
    painter.setPen(pen);
    painter.drawLine(x, y, x + w, y);
    painter.drawLine(x, y, x, y + h);

    pen.setColor(up ? second : first);
    painter.setPen(pen);
    painter.drawLine(x, y + h, x + w, y + h);
    painter.drawLine(x + w, y, x + w, y + h);

    // The top right and bottom left corners, where the two tones meet, get a colour of their own.
    // They must come last, as the lines above run through them.
    pen.setColor(corner);
    painter.setPen(pen);
    painter.drawPoint(x + w, y);
    painter.drawPoint(x, y + h);

    painter.setPen(oldPen);
}

void StyleHelper::draw3DRect(QPainter &painter, const QColor &color, int x, int y, int w, int h, bool up)
{
    // With up the light tone is at the top and left, which looks raised; without it the tones swap
    // and the rectangle looks sunken.
    drawTwoToneRect(painter, color.lighter(135), color.darker(140), color, x, y, w, h, up);
}

void StyleHelper::draw3DRect(QPainter &painter, const QColor &first, const QColor &second,
                             int x, int y, int w, int h, bool up)
{
    // The meeting corners take the first colour whichever way up is set.
    drawTwoToneRect(painter, first, second, first, x, y, w, h, up);
}

void StyleHelper::draw3dRectEx(QPainter &painter, const QRect &rect, const QColor &topLeft,
                               const QColor &bottomRight)
{
    draw3dRectEx(painter, rect.x(), rect.y(), rect.width(), rect.height(), topLeft, bottomRight);
}

void StyleHelper::draw3dRectEx(QPainter &painter, int x, int y, int w, int h,
                               const QColor &topLeft, const QColor &bottomRight)
{
    // An empty rectangle would turn the edges below into strips outside it.
    if (w <= 0 || h <= 0)
        return;
    // The top and left strips stop one pixel short, leaving both meeting corners to bottomRight.
    // Unlike draw3DRect this stays within w by h: a width of 10 at x = 0 ends in column 9.
    painter.fillRect(QRect(x, y, w - 1, 1), topLeft);
    painter.fillRect(QRect(x, y, 1, h - 1), topLeft);
    painter.fillRect(QRect(x + w - 1, y, 1, h), bottomRight);
    painter.fillRect(QRect(x, y + h - 1, w, 1), bottomRight);
}

QLinearGradient StyleHelper::generateGradient(const QRect &rect, const QColor &from, const QColor &to,
                                              bool vertical)
{
    // QRect's bottom and right are its last row and column, so the gradient spans just the pixels
    // inside.
    QLinearGradient gradient(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
    gradient.setColorAt(0.0, from);
    gradient.setColorAt(1.0, to);
    return gradient;
}

void StyleHelper::drawGradientFill(QPainter &painter, const QRect &rect, const QColor &from, const QColor &to,
                                   bool vertical)
{
    painter.save();
    painter.setBrush(generateGradient(rect, from, to, vertical));
    // Keeps the caller's pen from outlining the fill.
    painter.setPen(QColor(Qt::transparent));
    painter.drawRect(rect);
    painter.restore();
}

void StyleHelper::drawGradientFill4(QPainter &painter, const QRect &rect, const QColor &c1, const QColor &c2,
                                    const QColor &c3, const QColor &c4, bool vertical, int percent)
{
    const int p = std::clamp(percent, 0, 100);
    QRect first = rect;
    QRect second = rect;
    // The two parts share the split row or column; the second paints over it.
    if (vertical) {
        // At 50 % of 20 rows from 0, the first part covers rows 0 to 10 and the second starts at
        // row 10.
        first.setBottom(rect.top() + p * rect.height() / 100);
        second.setTop(first.bottom());
    } else {
        first.setRight(rect.left() + p * rect.width() / 100);
        second.setLeft(first.right());
    }
    // At 100 % the first part reaches one row past the rectangle.
    painter.save();
    // Intersecting keeps a clip the caller has set; the default would replace it.
    painter.setClipRect(rect, Qt::IntersectClip);
    drawGradientFill(painter, first, c1, c2, vertical);
    drawGradientFill(painter, second, c3, c4, vertical);
    painter.restore();
}

void StyleHelper::drawRectangle(QPainter &painter, const QRect &rect, const QColor &border, const QColor &fill)
{
    // An invalid colour leaves its part out, so a border or a fill can be drawn alone. A border
    // equal to the fill is skipped, as it wouldn't show.
    if (fill.isValid())
        painter.fillRect(rect, fill);
    if (border != fill && border.isValid())
        draw3DRect(painter, border, border, rect.x(), rect.y(), rect.width(), rect.height(), true);
}

void StyleHelper::drawTriangle(QPainter &painter, const QPoint &p1, const QPoint &p2, const QPoint &p3,
                               const QColor &color)
{
    const QPen oldPen = painter.pen();
    const QBrush oldBrush = painter.brush();
    // The pen takes the fill's colour so that the edges are painted too, not just the inside.
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(QPolygon({p1, p2, p3}), Qt::OddEvenFill);
    painter.setBrush(oldBrush);
    painter.setPen(oldPen);
}

// Recolours by shifting: pixels with a hue near base's move by the difference between base and
// tone, so shading within the picture survives. With base at hue 0.6 and tone at 0.1, a pixel at
// 0.62 goes to 0.12.
QImage StyleHelper::addaptColors(const QImage &image, QRgb base, QRgb tone, bool keepLightness)
{
    double hb, sb, lb, ht, st, lt;
    RGBtoHSL(base, hb, sb, lb);
    RGBtoHSL(tone, ht, st, lt);
    const double dh = ht - hb;
    const double ds = st - sb;
    const double dl = lt - lb;
    // The tone's hue, not its lightness, decides whether lightness is kept.
    const bool keep = keepLightness && ht > 0.5;

    // Pictures of lower depth come back as an unchanged copy.
    if (image.depth() < 24)
        return image.copy();

    // Un-premultiplying needs premultiplied words, and a 24-bit row is no
    // row of 32-bit words. Non-premultiplied ARGB is read as it is so that
    // untouched pixels keep their exact values.
    const QImage::Format sourceFormat = image.format();
    const bool premultiplied = sourceFormat != QImage::Format_ARGB32;
    QImage result = image.convertToFormat(premultiplied ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        // The non-const scanLine detaches, so the caller's picture stays intact even if the
        // conversion shared its data.
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Besides having nothing to show, a zero alpha would be a zero divisor below.
            if (alpha == 0)
                continue;
            QRgb straight = pixel;
            if (premultiplied) {
                // Undoes the premultiplication: 64 stored at alpha 128 was 127. The clamp catches
                // a channel stored larger than its alpha.
                const double k = 255.0 / alpha;
                straight = qRgb(clampChannel(qRed(pixel) * k), clampChannel(qGreen(pixel) * k),
                                clampChannel(qBlue(pixel) * k));
            }
            double h, s, l;
            RGBtoHSL(straight, h, s, l);
            // Greys take part with hue 0, so they shift only when base's hue is itself below the
            // tolerance.
            if (std::abs(hb - h) >= m_colorTolerance)
                continue;
            // The shifted hue may leave 0..1 and has to wrap round the circle, while saturation
            // and lightness stop at their ends.
            const double h2 = MakeHue_ONE(h + dh);
            const double s2 = clampUnit(s + ds);
            const double l2 = keep ? l : clampUnit(l + dl);
            line[x] = HLStoRGB_ONE(h2, l2, s2);
        }
    }
    // The caller gets back the format it passed in, whatever was used for the work.
    if (result.format() != sourceFormat)
        result.convertTo(sourceFormat);
    return result;
}

// Reduces the picture to two colours: pixels in base stay, and the others become tone at 67 %, so
// a tone channel of 100 is written as 67.
QImage StyleHelper::updateImage(const QImage &image, QRgb base, QRgb tone)
{
    // Indexed pixels would take the colour as a palette index.
    const bool indexed = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB
        || image.format() == QImage::Format_Indexed8;
    QImage result = indexed ? image.convertToFormat(QImage::Format_ARGB32) : image.copy();
    const QRgb dark = pixelAlpha(tone, 67);
    // A QColor made from a QRgb ignores its alpha, so the comparison below is on colour alone.
    const QColor baseColor(base);
    for (int x = 0; x < result.width(); ++x) {
        for (int y = 0; y < result.height(); ++y) {
            if (QColor(result.pixel(x, y)) != baseColor)
                result.setPixel(x, y, dark);
        }
    }
    return result;
}

QImage StyleHelper::invertColors(const QImage &image)
{
    // The loop reads rows as QRgb words, so other layouts are converted first; a fitting picture
    // is shared, not copied.
    const QImage source = hasRgb32Layout(image.format())
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The result is premultiplied ARGB whatever format came in. An opaque 0xff2040c0 turns into
    // 0xffdfbf3f.
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = in[x];
            // A pixel without colour (black, or transparent) has nothing to
            // invert and keeps its value; a zero colour is valid
            // premultiplied whatever the alpha.
            out[x] = (pixel & 0x00ffffff) != 0 ? (~pixel & 0x00ffffff) | 0xff000000 : pixel;
        }
    }
    return result;
}

} // namespace Kavrin
