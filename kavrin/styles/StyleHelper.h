#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QRgb>

class QPainter;
class QPoint;
class QRect;

namespace Kavrin {

// Colour arithmetic and small drawing and image operations shared by the
// style's painters and palette code. Hue, saturation and lightness are in
// the range 0 to 1; every colour returned is opaque.
class StyleHelper
{
public:
    StyleHelper() = default;
    StyleHelper(const StyleHelper &) = default;
    StyleHelper &operator=(const StyleHelper &) = default;
    virtual ~StyleHelper();

    static void RGBtoHSL(const QRgb &rgb, double &h, double &s, double &l);
    static QRgb HSLtoRGB(double h, double s, double l);
    static QRgb HLStoRGB_ONE(double h, double l, double s);
    static double MakeHue_ONE(double h);
    static double MakeHue_TWO(double degrees);

    static QRgb colorMakeDarker(const QRgb &rgb, double ratio);
    static QRgb colorMakeLighter(const QRgb &rgb, double ratio);
    static QRgb colorMakePale(const QRgb &rgb, double lightness);
    static QRgb darkColor(const QRgb &rgb, int percent);
    static QRgb lightColor(const QRgb &rgb, int percent);
    static QRgb blendColors(const QRgb &first, const QRgb &second, double weight);
    // Scales the colour channels, not the alpha.
    static QRgb pixelAlpha(const QRgb &rgb, int percent);
    // The contrast of two opaque colours as a reader sees it, from 1 (alike) to 21 (black on white).
    static double contrastRatio(const QColor &first, const QColor &second);
    // The colour moved towards target in tenths until it stands out from the
    // ground by the ratio; target itself when no step gets there.
    static QColor colorStandingOut(const QColor &color, const QColor &ground, const QColor &target, double ratio);
    // Black or white, whichever reads better on the ground: the way a colour
    // leans when it must stand out from it.
    static QColor farthestFrom(const QColor &ground);
    // The colour leaning the way farthestFrom(ground) gives until it stands
    // out from the ground by the ratio.
    static QColor colorStandingOutOn(const QColor &color, const QColor &ground, double ratio);
    // How far a control's states stand apart, in every look: a mark that
    // carries a state (a rim, a ring, a tick, a value stretch) 3:1 from what
    // lies under it or what it replaces, a fill 1.5:1 from the fill of the
    // state beside it, and text 4.5:1 on what it lies on.
    static constexpr double StateMarkApart = 3.0;
    static constexpr double StateFillApart = 1.5;
    static constexpr double TextReadable = 4.5;
    // How far a held button's face moves from the face it showed before.
    static constexpr double HeldFaceChange = StateFillApart;
    // A held button's face: the face it showed before the press, moved
    // towards black or white, whichever lies farther, until the press shows.
    static QColor heldFace(const QColor &before);
    // A check box's mark for a choice that holds for part of a selection: a
    // square of the mark's colour, paler at its top, edged, drawn over the
    // box's face with the painter's hints; every part of it stands out
    // ratio from the face (a disabled mark's is lower than an enabled one's).
    static void drawPartialMark(QPainter &painter, const QRectF &rect, const QColor &mark, const QColor &face,
                                double ratio = StateMarkApart);
    // How far a disabled partial mark stands from its face: it shows, and
    // stays quieter than an enabled mark's StateMarkApart.
    static constexpr double DisabledPartialApart = 1.7;

    static void draw3DRect(QPainter &painter, const QColor &color, int x, int y, int w, int h, bool up);
    static void draw3DRect(QPainter &painter, const QColor &first, const QColor &second,
                           int x, int y, int w, int h, bool up);
    static void draw3dRectEx(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight);
    static void draw3dRectEx(QPainter &painter, int x, int y, int w, int h,
                             const QColor &topLeft, const QColor &bottomRight);
    static void drawGradientFill(QPainter &painter, const QRect &rect, const QColor &from, const QColor &to,
                                 bool vertical);
    static void drawGradientFill4(QPainter &painter, const QRect &rect, const QColor &c1, const QColor &c2,
                                  const QColor &c3, const QColor &c4, bool vertical, int percent);
    static void drawRectangle(QPainter &painter, const QRect &rect, const QColor &border, const QColor &fill);
    static void drawTriangle(QPainter &painter, const QPoint &p1, const QPoint &p2, const QPoint &p3,
                             const QColor &color);

    // Pixels in the base colour's hue take the tone's hue and saturation
    // shift, and its lightness shift unless kept.
    static QImage addaptColors(const QImage &image, QRgb base, QRgb tone, bool keepLightness);
    // Every pixel not of the base colour becomes a darkened tone.
    static QImage updateImage(const QImage &image, QRgb base, QRgb tone);
    static QImage invertColors(const QImage &image);

private:
    static double HueToRGB(double m1, double m2, double h);
    static QLinearGradient generateGradient(const QRect &rect, const QColor &from, const QColor &to, bool vertical);
    static void drawTwoToneRect(QPainter &painter, const QColor &first, const QColor &second, const QColor &corner,
                                int x, int y, int w, int h, bool up);

    static constexpr double m_colorTolerance = 0.2;
};

} // namespace Kavrin
