/*
 * Converts values between device-independent and native pixels and answers DPI, screen, cursor and
 * text width queries through Qt. Each conversion overload reads the factor and, for positions, the
 * native origin into a Conversion, then hands the value to a helper for its type. The two
 * directions share these helpers and differ only in the multiplier. Whole-number results are
 * rounded or truncated with saturation, while floating-point results keep their fractions. The
 * scaling data comes from Qt's private QHighDpiScaling header, which carries no compatibility
 * promise between Qt releases.
 */
#include "ScreenHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Kavrin {

namespace {

// Rounds half away from zero and clamps to the int range, so that a value
// far off screen cannot wrap around.
int roundSaturated(double v)
{
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // NaN fails every comparison below, so it has to be caught before the cast to int.
    if (std::isnan(v))
        return 0;
    // 2.5 becomes 3 and -2.5 becomes -3. The range checks come before the cast because converting
    // an out-of-range double to int is undefined.
    const double r = v >= 0.0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    if (r <= lo)
        return std::numeric_limits<int>::min();
    if (r >= hi)
        return std::numeric_limits<int>::max();
    return int(r);
}

// Drops the fraction, unlike roundSaturated(). The plain int overloads use it, so at factor 1.5 an
// int 5 becomes 7, while a QSize width of 5 becomes 8.
int truncSaturated(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(v);
}

// Factor and native origin of the widget's window. A child without a native
// window has no handle; Qt then answers for the primary screen.
struct Conversion
{
    // Multiplier for the chosen direction: the factor towards native pixels, its reciprocal back.
    // The origin stays (0, 0) when it is to be ignored.
    double k = 1.0;
    QPointF origin;
};

// The widget is dereferenced here, so callers deal with null first.
Conversion conversion(const QWidget *widget, bool toNative, bool ignoreOrigin)
{
    const QHighDpiScaling::ScaleAndOrigin so = QHighDpiScaling::scaleAndOrigin(widget->windowHandle());
    Conversion c;
    c.k = toNative ? double(so.factor) : 1.0 / double(so.factor);
    if (!ignoreOrigin)
        c.origin = QPointF(so.origin);
    return c;
}

// Scales the distance from the origin, which therefore maps to itself. With origin 1920 and factor
// 1.5, x = 2020 gives 100 * 1.5 + 1920 = 2070, and the reciprocal leads back to 2020. The outer
// rounding guards the sum against overflow.
QPoint convertPoint(const QPoint &p, const Conversion &c)
{
    const double ox = c.origin.x();
    const double oy = c.origin.y();
    return QPoint(roundSaturated(double(roundSaturated((p.x() - ox) * c.k)) + ox),
                  roundSaturated(double(roundSaturated((p.y() - oy) * c.k)) + oy));
}

QPointF convertPointF(const QPointF &p, const Conversion &c)
{
    return QPointF((p.x() - c.origin.x()) * c.k + c.origin.x(), (p.y() - c.origin.y()) * c.k + c.origin.y());
}

// Takes no account of position, so a rectangle keeps its converted size wherever it is moved.
QSize convertSize(const QSize &s, const Conversion &c)
{
    return QSize(roundSaturated(s.width() * c.k), roundSaturated(s.height() * c.k));
}

QMargins convertMargins(const QMargins &m, const Conversion &c)
{
    return QMargins(roundSaturated(m.left() * c.k), roundSaturated(m.top() * c.k),
                    roundSaturated(m.right() * c.k), roundSaturated(m.bottom() * c.k));
}

QMarginsF convertMarginsF(const QMarginsF &m, const Conversion &c)
{
    return QMarginsF(m.left() * c.k, m.top() * c.k, m.right() * c.k, m.bottom() * c.k);
}

QMargins roundMargins(const QMarginsF &m)
{
    return QMargins(roundSaturated(m.left()), roundSaturated(m.top()), roundSaturated(m.right()),
                    roundSaturated(m.bottom()));
}

// Each rectangle is widened outwards to whole pixels so that no partly covered pixel is lost: at
// factor 1.5 with no origin, x = 1 and width 1 span 1.5 to 3 and become x = 1 and width 2.
QRegion convertRegion(const QRegion &region, const Conversion &c)
{
    QRegion result;
    for (const QRect &r : region) {
        const QRectF rf(r);
        result += QRectF(convertPointF(rf.topLeft(), c), rf.size() * c.k).toAlignedRect();
    }
    return result;
}

} // namespace

// Asks the top-level window's handle, so a child without a native window still gets the DPI of the
// screen it is on. Any missing link in the chain falls through to the primary screen.
double kvr_getDPI(const QWidget *widget)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96.0;
    if (widget) {
        if (const QWidget *window = widget->window()) {
            if (const QWindow *handle = window->windowHandle()) {
                if (const QScreen *screen = handle->screen())
                    return screen->logicalDotsPerInch();
            }
        }
    }
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        return primary->logicalDotsPerInch();
    // No screen at all: the DPI every family value is written for.
    return 96.0;
}

bool kvr_isDPIScalingActive()
{
    return QHighDpiScaling::isActive();
}

double kvr_pixelRatioDPI(const QWidget *widget)
{
    if (!widget)
        return 1.0;
    return double(QHighDpiScaling::scaleAndOrigin(widget->windowHandle()).factor);
}

// A lone length has no position, so the origin flag is unnamed and the origin is always ignored;
// the size and margin overloads do the same.
int kvr_toNativeDPI(int value, const QWidget *widget, bool)
{
    return widget ? truncSaturated(value * conversion(widget, true, true).k) : value;
}

QPoint kvr_toNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin)
{
    return widget ? convertPoint(value, conversion(widget, true, ignoreOrigin)) : value;
}

QPointF kvr_toNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin)
{
    return widget ? convertPointF(value, conversion(widget, true, ignoreOrigin)) : value;
}

QSize kvr_toNativeDPI(const QSize &value, const QWidget *widget, bool)
{
    return widget ? convertSize(value, conversion(widget, true, true)) : value;
}

QSizeF kvr_toNativeDPI(const QSizeF &value, const QWidget *widget, bool)
{
    return widget ? value * conversion(widget, true, true).k : value;
}

QRect kvr_toNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin)
{
    if (!widget)
        return value;
    const Conversion c = conversion(widget, true, ignoreOrigin);
    // Corner and size are rounded separately, the size without the origin.
    return QRect(convertPoint(value.topLeft(), c), convertSize(value.size(), c));
}

QRectF kvr_toNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin)
{
    if (!widget)
        return value;
    const Conversion c = conversion(widget, true, ignoreOrigin);
    return QRectF(convertPointF(value.topLeft(), c), value.size() * c.k);
}

QMargins kvr_toNativeDPI(const QMargins &value, const QWidget *widget, bool)
{
    return widget ? convertMargins(value, conversion(widget, true, true)) : value;
}

// Fractional margins come out as whole native pixels. The rounding also applies to a null widget,
// where 1.5 becomes 2.
QMargins kvr_toNativeDPI(const QMarginsF &value, const QWidget *widget, bool)
{
    return roundMargins(widget ? convertMarginsF(value, conversion(widget, true, true)) : value);
}

QRegion kvr_toNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin)
{
    // Without scaling the factor would be 1, so walking the rectangles is skipped.
    if (!widget || !QHighDpiScaling::isActive())
        return value;
    return convertRegion(value, conversion(widget, true, ignoreOrigin));
}

// Truncates as the opposite direction does, so a round trip need not return the same number: at
// factor 1.5, 5 becomes 7 and 7 becomes 4.
int kvr_fromNativeDPI(int value, const QWidget *widget, bool)
{
    return widget ? truncSaturated(value * conversion(widget, false, true).k) : value;
}

double kvr_fromNativeDPI(double value, const QWidget *widget, bool)
{
    return widget ? value * conversion(widget, false, true).k : value;
}

QPoint kvr_fromNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin)
{
    return widget ? convertPoint(value, conversion(widget, false, ignoreOrigin)) : value;
}

QPointF kvr_fromNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin)
{
    return widget ? convertPointF(value, conversion(widget, false, ignoreOrigin)) : value;
}

QSize kvr_fromNativeDPI(const QSize &value, const QWidget *widget, bool)
{
    return widget ? convertSize(value, conversion(widget, false, true)) : value;
}

QSizeF kvr_fromNativeDPI(const QSizeF &value, const QWidget *widget, bool)
{
    return widget ? value * conversion(widget, false, true).k : value;
}

QRect kvr_fromNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin)
{
    if (!widget)
        return value;
    const Conversion c = conversion(widget, false, ignoreOrigin);
    return QRect(convertPoint(value.topLeft(), c), convertSize(value.size(), c));
}

QRectF kvr_fromNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin)
{
    if (!widget)
        return value;
    const Conversion c = conversion(widget, false, ignoreOrigin);
    return QRectF(convertPointF(value.topLeft(), c), value.size() * c.k);
}

QMargins kvr_fromNativeDPI(const QMargins &value, const QWidget *widget, bool)
{
    return widget ? convertMargins(value, conversion(widget, false, true)) : value;
}

// Keeps fractions, whereas the opposite direction rounds QMarginsF to QMargins.
QMarginsF kvr_fromNativeDPI(const QMarginsF &value, const QWidget *widget, bool)
{
    return widget ? convertMarginsF(value, conversion(widget, false, true)) : value;
}

QRegion kvr_fromNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin)
{
    if (!widget || !QHighDpiScaling::isActive())
        return value;
    return convertRegion(value, conversion(widget, false, ignoreOrigin));
}

int kvr_mulDiv(int number, int numerator, int denominator)
{
    // An odd number of negative operands makes the result negative. Zero counts as positive, so
    // the sign of a zero denominator's result comes from the other two operands.
    const bool negative = ((number < 0) + (numerator < 0) + (denominator < 0)) % 2 == 1;
    if (denominator == 0 || denominator == std::numeric_limits<int>::min())
        return negative ? -std::numeric_limits<int>::max() : std::numeric_limits<int>::max();
    // Widened before taking the absolute value, since |INT_MIN| does not fit an int. Adding half
    // the divisor rounds the magnitude: 7 * 3 / 2 gives (21 + 1) / 2 = 11, and -7 gives -11.
    const qint64 m = std::llabs(qint64(denominator));
    // |INT_MIN| * |INT_MIN| still fits: 2^62 plus half a divisor stays below 2^63.
    const qint64 q = (std::llabs(qint64(number)) * std::llabs(qint64(numerator)) + m / 2) / m;
    const int result = int(quint32(quint64(q)));
    // Negating in unsigned arithmetic avoids signed overflow.
    return negative ? int(0u - quint32(result)) : result;
}

QRect kvr_screenGeometry(const QPoint &pos, const QWidget *widget)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return QRect();
    // With a single screen pos is not consulted; the widget's screen answers, or the primary one
    // for a null widget.
    if (primary->virtualSiblings().size() < 2) {
        const QScreen *screen = widget ? widget->screen() : primary;
        return screen ? screen->geometry() : primary->geometry();
    }
    // A position in a gap between screens belongs to none, and the primary screen stands in.
    const QScreen *screen = QGuiApplication::screenAt(pos);
    return (screen ? screen : primary)->geometry();
}

QRect kvr_availableGeometry(const QWidget *widget)
{
    if (widget) {
        if (const QScreen *screen = widget->screen())
            return screen->availableGeometry();
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    // This fallback spans all screens and does not leave out task bars.
    return primary ? primary->virtualGeometry() : QRect();
}

QPoint kvr_cursor(const QWidget *widget)
{
    // QCursor::pos() without a screen asks the primary one, which matters where screens do not
    // share one virtual desktop.
    return widget ? QCursor::pos(widget->screen()) : QCursor::pos();
}

Qt::MouseButtons kvr_getMouseButtons()
{
    // Qt updates this state as it processes mouse events, so it can lag behind the physical
    // buttons.
    return QGuiApplication::mouseButtons();
}

int kvr_horizontalAdvanceFont(const QFontMetrics &metrics, const QChar &ch)
{
    // Measured alone, without kerning or shaping against neighbours, so summed characters may
    // differ from the width of the whole string.
    return metrics.horizontalAdvance(ch);
}

int kvr_horizontalAdvanceFont(const QFontMetrics &metrics, const QString &text, int len)
{
    // A negative len measures the whole text.
    return metrics.horizontalAdvance(text, len);
}

} // namespace Kavrin
