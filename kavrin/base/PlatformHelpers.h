#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <Qt>

class QPalette;
class QWidget;

namespace Kavrin {

// System metric and colour indexes, the system's own numbers.
enum SystemMetricIndex : int {
    kvr_SM_CYCAPTION = 4,
    kvr_SM_CYMENU = 15,
    kvr_SM_CXFRAME = 32,
    kvr_SM_CYFRAME = 33,
    kvr_SM_CXSMICON = 49,
    kvr_SM_CYSMICON = 50,
    kvr_SM_CYSMCAPTION = 51,
    kvr_SM_CXPADDEDBORDER = 92,
};

enum SystemColorIndex : int {
    kvr_COLOR_ACTIVECAPTION = 2,
    kvr_COLOR_INACTIVECAPTION = 3,
};

enum DesktopImageAspectStyle {
    DesktopImageCenter = 0,
    DesktopImageTile = 1,
    DesktopImageStretch = 2,
    DesktopImageFit = 3,
    DesktopImageFill = 4,
};

// The window frame's view of the system, over PlatformLayer. Optional system
// functions are looked up once; where one is missing the helper answers with
// its fallback and reports nothing. Registry values are only read.

// Looks the optional system functions up; later calls return at once.
void kvr_initializeDrawingResources();
bool kvr_isCompositionAvailable();

QColor kvr_getColorizationColor();
QColor kvr_getDwmColorizationColor();
// colour is 0x..RRGGBB; balance in percent, above 100 (or negative) counting as 100.
QColor kvr_colorizationBalanceColor(int colour, unsigned balance);
// Fills Window, WindowText, ButtonText and Shadow of the Active and Inactive groups.
void kvr_initTitleBarPalette(QPalette &palette);

bool kvr_isWindows7OrLess();
bool kvr_isWindows10OrGreater();

// screen is ignored (callers pass -1): the system has one wallpaper setting.
DesktopImageAspectStyle kvr_getDesktopAspectStyle(int screen);
QImage kvr_getDesktopImage(int screen);
bool kvr_getDesktopLightTheme();

// The window's DPI in native pixels (those of kvr_toNativeDPI): where the
// system has no per-window DPI, its screen's logical DPI times Qt's scale factor.
int kvr_getWindowDPI(QWidget *widget);
// The system frame (including the caption) of a sizable captioned window at
// the window's DPI, in native pixels.
QMargins kvr_getWindowFrameMargings(QWidget *widget);
// A system metric (kvr_SM_*) in native pixels at the window's DPI; 0 for an
// index the system does not know.
int kvr_systemMetric(int index, QWidget *widget);
// dpi -1 derives it from the widget.
QFont kvr_getTitleBarFont(QWidget *widget, int dpi);

// These four act on the widget's native top-level widget and answer false without one.
bool kvr_blurBehindEnabled(QWidget *widget);
bool kvr_setBlurBehindWindow(QWidget *widget, bool enable);
bool kvr_setWindowColorization(QWidget *widget, const QColor &color);
bool kvr_setDarkMode(QWidget *widget, bool dark);

// The system command (SC_*) a press or double click on a frame section starts;
// 0xFFFFFFFF for none.
unsigned kvr_systemCommandFromFrameSection(QWidget *widget, bool doubleClick, Qt::WindowFrameSection section);
// Runs a system command on the widget's window, first moving the window by
// the distance the cursor has travelled from startGlobalPos when moveToCursor is set.
bool kvr_sendSystemCommand(QWidget *widget, int command, const QPoint &startGlobalPos, bool moveToCursor);
void kvr_setWidgetPostion(QWidget *widget, const QPoint &pos);

} // namespace Kavrin
