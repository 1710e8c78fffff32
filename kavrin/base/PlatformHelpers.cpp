/*
 * Turns registry values, system colours, DPI and window attributes into the Qt colours, palettes,
 * margins and window effects of a custom window frame. System calls go through the PlatformLayer
 * instance; the OS version or hasFunction() picks the path, with a Qt value or a refusal as the
 * last resort. Title-bar colours come from the DWM registry values, while frame margins and
 * metrics start from kvr_getWindowDPI(). Window effects act on the native window found for the
 * widget, and the blur state is kept as a property on that window.
 */
#include "kavrin/base/PlatformHelpers.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/PlatformLayer.h"
#include "kavrin/base/ScreenHelpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cmath>

namespace Kavrin {

namespace {

// Value names are relative to this key and may carry a subkey path, as in "DWM/ColorPrevalence".
const QString windowsKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows");
const QString desktopKey = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop");

constexpr quint32 dwmUseImmersiveDarkMode = 20;
constexpr quint32 dwmUseImmersiveDarkModeOld = 19;
constexpr quint32 frameStyle = 0x90CF0000;   // popup, visible, overlapped window
constexpr quint32 frameExStyle = 0x100;      // window edge
constexpr unsigned noCommand = 0xFFFFFFFF;

QVariant windowsValue(const QString &name)
{
    return PlatformLayer::instance()->registryValue(windowsKey, name);
}

// Registry numbers are 32-bit words, whatever type they were read as.
quint32 registryWord(const QVariant &value)
{
    // Going through 64 bits keeps the bit pattern of a negative int, so -1 becomes 0xFFFFFFFF, and
    // also keeps values above the int range.
    return quint32(value.toLongLong());
}

enum class Order { Unordered, Less, Equal, Greater };

// Versions of different OS types are Unordered, so a caller that asks for Less, Equal or Greater
// gets no match on a foreign system.
Order compareVersion(const QOperatingSystemVersion &current, const QOperatingSystemVersion &reference)
{
    if (current.type() != reference.type())
        return Order::Unordered;
    if (current < reference)
        return Order::Less;
    return current > reference ? Order::Greater : Order::Equal;
}

// Both ends of the range from 8 to 8.1 count; Unordered fails both halves, so other systems give
// false.
bool isWindows8Family()
{
    const QOperatingSystemVersion current = PlatformLayer::instance()->osVersion();
    const Order from = compareVersion(current, QOperatingSystemVersion::Windows8);
    const Order to = compareVersion(current, QOperatingSystemVersion::Windows8_1);
    return (from == Order::Equal || from == Order::Greater) && (to == Order::Equal || to == Order::Less);
}

bool blurBehindSupported()
{
    const QOperatingSystemVersion current = PlatformLayer::instance()->osVersion();
    const auto atLeast = [&](const QOperatingSystemVersion &reference) {
        const Order order = compareVersion(current, reference);
        return order == Order::Equal || order == Order::Greater;
    };
    // A reference matches only within its own OS type, so both can be tried without a type check
    // first.
    return atLeast(QOperatingSystemVersion::Windows10) || atLeast(QOperatingSystemVersion::OSXYosemite);
}

// Acrylic blur works on the Windows 10 builds that had it and again from Windows 11.
bool acrylicUsable()
{
    const QOperatingSystemVersion current = PlatformLayer::instance()->osVersion();
    if (compareVersion(current, QOperatingSystemVersion::Windows10) == Order::Less)
        return false;
    const int build = current.microVersion();
    // Both ends of the first range count: build 17133 is accepted, 17134 to 21999 are not.
    return (build >= 16190 && build <= 17133) || build >= 22000;
}

// For a widget that is not a window this is the nearest ancestor with a native handle, which need
// not be a top-level window, or null when there is none.
QWidget *nativeTopLevel(QWidget *widget)
{
    if (!widget)
        return nullptr;
    return widget->isWindow() ? widget : widget->nativeParentWidget();
}

// The colour laid over white, packed 0x00BBGGRR.
quint32 overWhite(const QColor &color)
{
    // Black at alpha 128 gives 255 - 128 = 127 in each channel, and alpha 0 gives 0x00FFFFFF
    // whatever the colour. The top byte of the result stays 0.
    const double alpha = color.alpha();
    const auto channel = [alpha](int value) {
        return quint32(std::lround(alpha / 255.0 * value + 255.0 - alpha));
    };
    return channel(color.red()) | channel(color.green()) << 8 | channel(color.blue()) << 16;
}

QColor fromArgb(quint32 argb)
{
    // fromRgba() keeps the alpha byte, which the QColor(QRgb) constructor would ignore.
    return QColor::fromRgba(argb);
}

QColor fromSysColor(quint32 bgr)
{
    // Red sits in the low byte: 0x00D1B499 becomes red 0x99, green 0xB4 and blue 0xD1.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF), 255);
}

void setTitleBarGroup(QPalette &palette, QPalette::ColorGroup group, const QColor &caption, const QColor &text,
                      const QColor &border)
{
    // ButtonText follows the title text so that both are drawn alike, and Shadow carries the
    // border colour. The group's other roles keep what the caller had set.
    palette.setBrush(group, QPalette::Window, QBrush(caption));
    palette.setBrush(group, QPalette::WindowText, QBrush(text));
    palette.setBrush(group, QPalette::ButtonText, QBrush(text));
    palette.setBrush(group, QPalette::Shadow, QBrush(border));
}

} // namespace

void kvr_initializeDrawingResources()
{
    PlatformLayer::instance()->resolveFunctions();
}

bool kvr_isCompositionAvailable()
{
    return PlatformLayer::instance()->isCompositionEnabled();
}

QColor kvr_getColorizationColor()
{
    // Without a registry colour the DWM is asked instead. Otherwise a transparent result means
    // that colouring is off: the prevalence value exists and is false, or window colorization is
    // false or absent. A missing prevalence value does not count as off.
    const QVariant color = windowsValue(QStringLiteral("DWM/ColorizationColor"));
    if (!color.isValid())
        return kvr_getDwmColorizationColor();
    const QVariant prevalence = windowsValue(QStringLiteral("DWM/ColorPrevalence"));
    if (prevalence.isValid() && !prevalence.toBool())
        return QColor(Qt::transparent);
    if (!windowsValue(QStringLiteral("DWM/EnableWindowColorization")).toBool())
        return QColor(Qt::transparent);

    const QRgb argb = registryWord(color);
    const int balance = windowsValue(QStringLiteral("DWM/ColorizationColorBalance")).toInt();
    // Turns a balance of 0 to 100 into a weight of 0 to 255. The cast to unsigned makes a negative
    // balance huge, so it is clamped to 100 too.
    const int a = int(std::min(unsigned(balance), 100u) * 255 / 100);
    // Mixes the channel with grey 217 by that weight. At balance 50, a is 127, and a channel of 0
    // gives (55335 - 27559) / 255 = 108. A missing balance reads as 0 and gives plain 217.
    const auto blend = [a](int channel) { return ((channel - 217) * a + 217 * 255) / 255; };
    return QColor(blend(qRed(argb)), blend(qGreen(argb)), blend(qBlue(argb)), 255);
}

QColor kvr_getDwmColorizationColor()
{
    kvr_initializeDrawingResources();
    // Dark grey stands in where the function is missing; otherwise the system's colour is returned
    // with its alpha.
    if (!PlatformLayer::instance()->hasFunction(PlatformLayer::DwmGetColorizationColor))
        return QColor(Qt::darkGray);
    quint32 color = 0;
    bool opaqueBlend = false;
    PlatformLayer::instance()->dwmGetColorizationColor(&color, &opaqueBlend);
    return fromArgb(color);
}

QColor kvr_colorizationBalanceColor(int colour, unsigned balance)
{
    // The channel is weighted by the balance, then brightened by 1.135 and capped. At balance 50,
    // a is 127, so 200 goes to 99 and then 112; at balance 100, 240 would reach 272 and ends at
    // 255.
    const unsigned a = std::min(balance, 100u) * 255 / 100;
    const auto channel = [a](int value) {
        const unsigned scaled = unsigned(value) * a / 255;
        return std::min(int(scaled * 1.135), 255);
    };
    // The masks matter for sign as well: a high alpha byte makes colour negative, and the shift
    // then brings in one bits from the left.
    return QColor(channel((colour >> 16) & 0xFF), channel((colour >> 8) & 0xFF), channel(colour & 0xFF), 255);
}

// The Active and the Inactive group are chosen one after the other by similar tests: Windows 7 or
// less with composition, the same without it, Windows 8 without a prevalence value, then the rest.
void kvr_initTitleBarPalette(QPalette &palette)
{
    const QVariant prevalenceValue = windowsValue(QStringLiteral("DWM/ColorPrevalence"));
    const QVariant colourValue = windowsValue(QStringLiteral("DWM/ColorizationColor"));
    const bool hasPrevalence = prevalenceValue.isValid();
    const bool hasColour = colourValue.isValid();
    const bool prevalence = hasPrevalence && prevalenceValue.toBool();
    const bool w7 = kvr_isWindows7OrLess();
    const bool w8 = isWindows8Family();

    // These colours stand when the registry holds no ColorizationColor, as in LinuxPlatformLayer
    // until one is set.
    QColor caption = Qt::gray;
    QColor text = Qt::white;
    QColor border = Qt::darkGray;
    if (hasColour) {
        if (w7 && kvr_isCompositionAvailable()) {
            kvr_initializeDrawingResources();
            caption = PlatformLayer::instance()->hasFunction(PlatformLayer::DwmGetColorizationParameters)
                ? fromArgb(PlatformLayer::instance()->dwmGetColorizationParameters())
                : QColor(Qt::darkGray);
            border = caption;
            text = Qt::white;
        } else if (w7) {
            caption = border = fromSysColor(PlatformLayer::instance()->sysColor(kvr_COLOR_ACTIVECAPTION));
            text = Qt::white;
        } else if (!hasPrevalence && w8) {
            // Alpha 0 makes caption and border invisible while keeping the palette's own window
            // colour in the other channels.
            caption = palette.color(QPalette::Active, QPalette::Window);
            caption.setAlpha(0);
            text = palette.color(QPalette::Active, QPalette::WindowText);
            border = caption;
        } else if (prevalence) {
            // A missing balance counts as 100 here, so the colour gets its full weight. The text
            // then turns black or white by the lightness of the resulting caption, not of the
            // registry colour.
            const QVariant balance = windowsValue(QStringLiteral("DWM/ColorizationColorBalance"));
            caption = border = kvr_colorizationBalanceColor(int(registryWord(colourValue)),
                                                            unsigned(balance.isValid() ? balance.toInt() : 100));
            text = kvr_isColorLight(caption) ? Qt::black : Qt::white;
        } else {
            caption = Qt::white;
            text = Qt::black;
            border = Qt::darkGray;
        }
    }
    setTitleBarGroup(palette, QPalette::Active, caption, text, border);

    caption = Qt::white;
    text = Qt::gray;
    border = Qt::darkGray;
    if (hasColour) {
        if (kvr_isCompositionAvailable() && w7) {
            caption = border = kvr_getDwmColorizationColor();
            text = Qt::white;
        } else if (w7) {
            caption = border = fromSysColor(PlatformLayer::instance()->sysColor(kvr_COLOR_INACTIVECAPTION));
            text = Qt::white;
        } else if (!hasPrevalence && w8) {
            // This reads the Inactive group, which setting the Active one above has left as the
            // caller passed it.
            caption = palette.color(QPalette::Inactive, QPalette::Window);
            caption.setAlpha(0);
            text = palette.color(QPalette::Inactive, QPalette::WindowText);
            border = caption;
        } else {
            // Prevalence has no say here: an inactive title bar is white even when the active one
            // is coloured.
            caption = Qt::white;
            text = Qt::lightGray;
            border = Qt::gray;
        }
    }
    setTitleBarGroup(palette, QPalette::Inactive, caption, text, border);
}

bool kvr_isWindows7OrLess()
{
    // False on systems other than Windows, where the order is Unordered. This is not the opposite
    // of kvr_isWindows10OrGreater(): on Windows 8 both are false.
    const Order order = compareVersion(PlatformLayer::instance()->osVersion(), QOperatingSystemVersion::Windows7);
    return order == Order::Equal || order == Order::Less;
}

bool kvr_isWindows10OrGreater()
{
    const Order order = compareVersion(PlatformLayer::instance()->osVersion(), QOperatingSystemVersion::Windows10);
    return order == Order::Equal || order == Order::Greater;
}

DesktopImageAspectStyle kvr_getDesktopAspectStyle(int)
{
    // A missing WallpaperStyle reads as 0, so TileWallpaper decides, and when that is missing too
    // the image is centred. Styles not listed fill the screen.
    switch (PlatformLayer::instance()->registryValue(desktopKey, QStringLiteral("WallpaperStyle")).toInt()) {
    case 0:
        return PlatformLayer::instance()->registryValue(desktopKey, QStringLiteral("TileWallpaper")).toBool() ? DesktopImageTile
                                                                                              : DesktopImageCenter;
    case 2:
        return DesktopImageStretch;
    case 6:
        return DesktopImageFit;
    default:
        return DesktopImageFill;
    }
}

QImage kvr_getDesktopImage(int)
{
    const QString path = PlatformLayer::instance()->desktopWallpaperPath();
    // The image is also null when the file at path cannot be loaded, so callers need to test
    // isNull() only.
    return path.isEmpty() ? QImage() : QImage(path);
}

bool kvr_getDesktopLightTheme()
{
    const QVariant value = windowsValue(QStringLiteral("CurrentVersion/Themes/Personalize/AppsUseLightTheme"));
    // Light needs an explicit 1; a missing value counts as not light.
    return value.isValid() && value.toInt() == 1;
}

int kvr_getWindowDPI(QWidget *widget)
{
    // This comes before the per-window queries, so the application attribute overrides whatever
    // DPI the system would report.
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    PlatformLayer *platform = PlatformLayer::instance();
    if (platform->hasFunction(PlatformLayer::AdjustWindowRectExForDpi)) {
        const QWidget *window = widget ? widget->window() : nullptr;
        // internalWinId() is 0 for a window without a native handle and, unlike winId(), does not
        // create one. The DPI of the process or the system serves until the handle exists.
        const WId handle = window ? window->internalWinId() : 0;
        if (handle && platform->isWindow(handle))
            return platform->getDpiForWindow(handle);
        return platform->hasFunction(PlatformLayer::GetSystemDpiForProcess) ? platform->getSystemDpiForProcess()
                                                                             : platform->getDpiForSystem();
    }
    const QWidget *window = widget ? widget->window() : nullptr;
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    // A window not yet created has no QWindow, so the primary screen stands in; 96 is left for
    // when there is no screen at all.
    const QScreen *screen = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    // Where Qt scales, its logical DPI is that of the scaled-down screen: the
    // DPI of native pixels, those kvr_toNativeDPI converts to, is Qt's factor higher.
    return qRound(screen->logicalDotsPerInchX() * (window ? kvr_pixelRatioDPI(window) : 1.0));
}

QMargins kvr_getWindowFrameMargings(QWidget *widget)
{
    PlatformLayer *platform = PlatformLayer::instance();
    const int dpi = kvr_getWindowDPI(widget);
    // Built from two points, the rect has right() and bottom() at 0, whereas a zero-sized QRect
    // would have them at -1 and skew the margins. With LinuxPlatformLayer at 96 DPI the result is
    // 8, 31, 8 and 8.
    QRect rect(QPoint(0, 0), QPoint(0, 0));
    bool adjusted;
    const char *failure;
    if (platform->hasFunction(PlatformLayer::AdjustWindowRectExForDpi)) {
        adjusted = platform->adjustWindowRectExForDpi(&rect, frameStyle, false, frameExStyle, dpi);
        failure = "%s: pAdjustWindowRectExForDpi() failed";
    } else {
        adjusted = platform->adjustWindowRectEx(&rect, frameStyle, false, frameExStyle, dpi);
        failure = "%s: AdjustWindowRectEx() failed";
    }
    if (!adjusted) {
        // A failure gives zero margins, with a warning only if the system left an error code.
        if (const quint32 code = platform->lastError())
            qErrnoWarning(int(code), failure, "Kavrin::kvr_getWindowFrameMargings");
        return QMargins();
    }
    // rect was the point (0, 0): its edges are the frame's widths.
    return QMargins(std::abs(rect.left()), std::abs(rect.top()), std::abs(rect.right()), std::abs(rect.bottom()));
}

int kvr_systemMetric(int index, QWidget *widget)
{
    return PlatformLayer::instance()->systemMetric(index, kvr_getWindowDPI(widget));
}

QFont kvr_getTitleBarFont(QWidget *widget, int)
{
    // The platform layer offers no theme caption font, so the application's
    // title-bar font serves, as where the theme functions are missing.
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    // Binding the font to the widget makes its point size resolve with that widget's DPI.
    return widget ? QFont(font, widget) : font;
}

bool kvr_blurBehindEnabled(QWidget *widget)
{
    const QWidget *window = nativeTopLevel(widget);
    // Reads the property kvr_setBlurBehindWindow() sets; on a window without it the value is
    // invalid and counts as false.
    return window && window->property("kvr_blurBehind").toBool();
}

bool kvr_setBlurBehindWindow(QWidget *widget, bool enable)
{
    if (!blurBehindSupported())
        return false;
    // Switching blur off for a widget without a native window ends here with true, as it is
    // already off; switching it on reaches the null test below and gives false.
    if (enable == kvr_blurBehindEnabled(widget))
        return true;
    QWidget *window = nativeTopLevel(widget);
    if (!window)
        return false;
    window->setProperty("kvr_blurBehind", enable);

    PlatformLayer *platform = PlatformLayer::instance();
    if (!platform->hasFunction(PlatformLayer::SetWindowCompositionAttribute)) {
        if (!platform->hasFunction(PlatformLayer::DwmEnableBlurBehindWindow))
            return false;
        // A negative result means failure, as with the system's HRESULT codes.
        return platform->dwmEnableBlurBehindWindow(window->winId(), enable) >= 0;
    }
    const bool acrylic = acrylicUsable();
    PlatformLayer::AccentPolicy accent;
    // State 0 switches the effect off, 4 asks for acrylic and 3 for the plain blur.
    accent.state = !enable ? 0 : (acrylic ? 4 : 3);
    // The plain blur is tinted with the colorization colour; when that is transparent, overWhite()
    // makes it 0x00FFFFFF.
    accent.gradientColor = acrylic ? 0x01FFFFFF : overWhite(kvr_getColorizationColor());
    return platform->setWindowCompositionAttribute(window->winId(), accent);
}

bool kvr_setWindowColorization(QWidget *widget, const QColor &color)
{
    QWidget *window = nativeTopLevel(widget);
    // Unlike the blur, colorization has no second function to fall back on.
    if (!window || !PlatformLayer::instance()->hasFunction(PlatformLayer::SetWindowCompositionAttribute))
        return false;
    PlatformLayer::AccentPolicy accent;
    accent.state = 1;
    accent.flags = 2;
    accent.gradientColor = overWhite(color);
    return PlatformLayer::instance()->setWindowCompositionAttribute(window->winId(), accent);
}

bool kvr_setDarkMode(QWidget *widget, bool dark)
{
    QWidget *window = nativeTopLevel(widget);
    if (!window)
        return false;
    PlatformLayer *platform = PlatformLayer::instance();
    // winId() creates the native window if needed, so the mode can be set before the widget is
    // shown.
    const WId handle = window->winId();
    quint32 value = 0;
    if (platform->hasFunction(PlatformLayer::DwmGetWindowAttribute)) {
        // The older attribute number is read only when the newer one is refused, the same order as
        // for writing below.
        if (platform->dwmGetWindowAttribute(handle, dwmUseImmersiveDarkMode, &value) < 0)
            platform->dwmGetWindowAttribute(handle, dwmUseImmersiveDarkModeOld, &value);
    }
    // Where the reading function is missing, value is still 0, so a request for light succeeds
    // without a write and a request for dark goes on.
    if (dark == (value == 1))
        return true;
    if (!platform->hasFunction(PlatformLayer::DwmSetWindowAttribute))
        return false;
    value = dark ? 1 : 0;
    if (platform->dwmSetWindowAttribute(handle, dwmUseImmersiveDarkMode, value) >= 0)
        return true;
    return platform->dwmSetWindowAttribute(handle, dwmUseImmersiveDarkModeOld, value) >= 0;
}

unsigned kvr_systemCommandFromFrameSection(QWidget *widget, bool doubleClick, Qt::WindowFrameSection section)
{
    if (!widget)
        return noCommand;
    // Size commands are 0xF000 plus an edge number: 0xF005 is edge 5, which resizeEdges() in the
    // Linux layer maps to top and right.
    switch (section) {
    case Qt::LeftSection: return 0xF001;
    case Qt::TopLeftSection: return 0xF004;
    case Qt::TopSection: return 0xF003;
    case Qt::TopRightSection: return 0xF005;
    case Qt::RightSection: return 0xF002;
    case Qt::BottomRightSection: return 0xF008;
    case Qt::BottomSection: return 0xF006;
    case Qt::BottomLeftSection: return 0xF007;
    case Qt::TitleBarArea:
        // A move command with 2 in its low four bits, which LinuxPlatformLayer masks away.
        if (!doubleClick)
            return 0xF012;
        // A double click toggles: restore when maximized, else maximize.
        return widget->isMaximized() ? 0xF120 : 0xF030;
    default:
        return noCommand;
    }
}

bool kvr_sendSystemCommand(QWidget *widget, int command, const QPoint &startGlobalPos, bool moveToCursor)
{
    if (!widget)
        return false;
    // A widget without its own native handle sends the command through its nearest native
    // ancestor; internalWinId() tests this without creating a handle.
    const QWidget *native = widget->internalWinId() ? widget : widget->nativeParentWidget();
    QWindow *window = native ? native->windowHandle() : nullptr;
    PlatformLayer *platform = PlatformLayer::instance();
    if (!window || !platform->isWindow(window->winId()))
        return false;

    // Events already queued are delivered before the system takes over the mouse for a move or
    // resize.
    QWindowSystemInterface::flushWindowSystemEvents();
    // A mouse capture still held would keep the system's own move or resize loop from getting the
    // mouse.
    platform->releaseCapture();
    if (moveToCursor) {
        // The frame follows the cursor's travel since the press: from (100, 100) to (110, 95) it
        // shifts by (10, -5).
        const QPoint distance = kvr_cursor(widget) - startGlobalPos;
        platform->moveWindow(window, window->frameGeometry().translated(distance), true);
    }
    return platform->sendSystemCommand(window, quint32(command), startGlobalPos);
}

void kvr_setWidgetPostion(QWidget *widget, const QPoint &pos)
{
    QWindow *window = widget ? widget->windowHandle() : nullptr;
    // moveWindow() takes a frame rectangle, so pos is the frame's corner and the size must come
    // from frameGeometry(), or the window would change size. Without a QWindow nothing happens.
    if (window)
        PlatformLayer::instance()->moveWindow(window, QRect(pos, window->frameGeometry().size()), false);
}

} // namespace Kavrin
