#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <Qt>

class QChar;
class QFontMetrics;
class QString;
class QWidget;

namespace Kavrin {

// DPI and screen queries of the widget family. Nothing is cached: every call
// asks Qt again, so a widget moved to another screen is answered for that
// screen on the next call. A null widget is accepted unless said otherwise.

// Logical dots per inch of the widget's screen (the primary screen when the
// widget's window has no native handle yet); 96 under Qt::AA_Use96Dpi.
double kvr_getDPI(const QWidget *widget);
// Whether Qt scales device-independent pixels itself.
bool kvr_isDPIScalingActive();
// Qt's factor between device-independent and native pixels for the widget's
// window; 1 for a null widget.
double kvr_pixelRatioDPI(const QWidget *widget);

// Conversions between device-independent and native pixels of the widget's
// screen. ignoreOrigin is true for values that are not screen positions
// (offsets, backing sizes); global positions keep the screen's native origin
// fixed and pass false. A null widget leaves the value as it is.
int kvr_toNativeDPI(int value, const QWidget *widget, bool ignoreOrigin);
QPoint kvr_toNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin);
QPointF kvr_toNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin);
QSize kvr_toNativeDPI(const QSize &value, const QWidget *widget, bool ignoreOrigin);
QSizeF kvr_toNativeDPI(const QSizeF &value, const QWidget *widget, bool ignoreOrigin);
QRect kvr_toNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin);
QRectF kvr_toNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin);
QMargins kvr_toNativeDPI(const QMargins &value, const QWidget *widget, bool ignoreOrigin);
QMargins kvr_toNativeDPI(const QMarginsF &value, const QWidget *widget, bool ignoreOrigin);
QRegion kvr_toNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin);

int kvr_fromNativeDPI(int value, const QWidget *widget, bool ignoreOrigin);
double kvr_fromNativeDPI(double value, const QWidget *widget, bool ignoreOrigin);
QPoint kvr_fromNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin);
QPointF kvr_fromNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin);
QSize kvr_fromNativeDPI(const QSize &value, const QWidget *widget, bool ignoreOrigin);
QSizeF kvr_fromNativeDPI(const QSizeF &value, const QWidget *widget, bool ignoreOrigin);
QRect kvr_fromNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin);
QRectF kvr_fromNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin);
QMargins kvr_fromNativeDPI(const QMargins &value, const QWidget *widget, bool ignoreOrigin);
QMarginsF kvr_fromNativeDPI(const QMarginsF &value, const QWidget *widget, bool ignoreOrigin);
QRegion kvr_fromNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin);

// number * numerator / denominator rounded half away from zero, without
// intermediate overflow; a zero (or INT_MIN) denominator saturates to
// +-2147483647.
int kvr_mulDiv(int number, int numerator, int denominator);

// Full geometry of the screen at pos on a multi-screen desktop, else of the
// widget's own screen (the widget must then not be null).
QRect kvr_screenGeometry(const QPoint &pos, const QWidget *widget);
// The widget's screen less task bars; without a widget the whole virtual desktop.
QRect kvr_availableGeometry(const QWidget *widget);
QPoint kvr_cursor(const QWidget *widget);
Qt::MouseButtons kvr_getMouseButtons();

int kvr_horizontalAdvanceFont(const QFontMetrics &metrics, const QChar &ch);
int kvr_horizontalAdvanceFont(const QFontMetrics &metrics, const QString &text, int len);

} // namespace Kavrin
