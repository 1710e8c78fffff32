#pragma once

#include "kavrin/base/NativeMessage.h"

#include <QFlags>
#include <QImage>
#include <QMargins>
#include <QOperatingSystemVersion>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWindow>

namespace Kavrin {

class CompositionEffect;

// Handles of the system's drawing objects, opaque to the family.
using HDC = void *;
using HBITMAP = void *;

// The operating system as the window frame sees it: the system functions the
// frame helpers resolve at run time, the few it links directly, and read-only
// access to the user's registry. The frame helpers contain the family's logic
// and reach the system only through the layer that instance() returns, so a
// system that lacks a function takes the same fallback path everywhere.
// The functions keep the system's own conventions: status codes below 0 are
// failures, window handles are native window ids.
class PlatformLayer
{
public:
    // Functions looked up by name at run time; any of them may be missing.
    enum Function : quint32 {
        SetWindowCompositionAttribute = 0x1,
        AdjustWindowRectExForDpi = 0x2,
        GetDpiForWindow = 0x4,
        GetDpiForSystem = 0x8,
        GetSystemDpiForProcess = 0x10,
        DwmIsCompositionEnabled = 0x20,
        DwmGetWindowAttribute = 0x40,
        DwmSetWindowAttribute = 0x80,
        DwmDefWindowProc = 0x100,
        DwmExtendFrameIntoClientArea = 0x200,
        DwmEnableBlurBehindWindow = 0x400,
        DwmGetColorizationColor = 0x800,
        DwmGetColorizationParameters = 0x1000, // exported by ordinal 127 only
        RtlGetVersion = 0x2000,
        IsAppThemed = 0x4000,
        OpenThemeData = 0x8000,
        CloseThemeData = 0x10000,
        GetThemeSysFont = 0x20000,
        SetWindowTheme = 0x40000,
    };
    Q_DECLARE_FLAGS(Functions, Function)

    // The accent record (16 bytes) that SetWindowCompositionAttribute receives
    // under its attribute 19.
    struct AccentPolicy
    {
        quint32 state = 0;         // 0 off, 1 gradient, 3 blur behind, 4 acrylic blur behind
        quint32 flags = 0;
        quint32 gradientColor = 0; // 0xAABBGGRR
        quint32 animationId = 0;
    };

    virtual ~PlatformLayer();

    // The layer of this process: the platform's own unless a test installed another.
    static PlatformLayer *instance();
    // Installs layer (not owned) in place of the platform's; nullptr restores it.
    static void setInstance(PlatformLayer *layer);

    // Looks every function up once, in the system's order and with its gates:
    // the composition group only when DwmIsCompositionEnabled and
    // DwmSetWindowAttribute exist, the theme functions only when IsAppThemed does.
    void resolveFunctions();
    bool isResolved() const { return m_resolved; }
    bool hasFunction(Function function) const { return m_functions.testFlag(function); }
    Functions functions() const { return m_functions; }

    // Whether the window manager composes, asked until it answers and then
    // kept: it does not change while we run.
    bool isCompositionEnabled();

    virtual QOperatingSystemVersion osVersion() const;

    // Registry, read only. key is a full key path such as
    // "HKEY_CURRENT_USER\Control Panel\Desktop", name a value below it in
    // QSettings' form ("DWM/ColorPrevalence"); an invalid QVariant when absent.
    virtual QVariant registryValue(const QString &key, const QString &name) const = 0;

    // Functions linked directly, present on every system the layer serves.
    // adjustWindowRectEx answers for dpi (the system variant without a DPI
    // argument uses the system DPI; callers pass the window's).
    virtual bool adjustWindowRectEx(QRect *rect, quint32 style, bool menu, quint32 exStyle, int dpi) const = 0;
    virtual int systemMetric(int index, int dpi) const = 0;
    virtual quint32 sysColor(int index) const = 0;            // 0x00BBGGRR
    virtual QString desktopWallpaperPath() const = 0;          // empty when unknown
    virtual bool isWindow(WId handle) const = 0;
    virtual bool releaseCapture() = 0;
    virtual bool moveWindow(QWindow *window, const QRect &frame, bool repaint) = 0;
    // WM_SYSCOMMAND with command (SC_*) and the position of the gesture that
    // started it; true when the window handled it.
    virtual bool sendSystemCommand(QWindow *window, quint32 command, const QPoint &globalPos) = 0;
    // Pixel memory for a bitmap shared by a device context and a QImage, or a
    // null image when the memory cannot be had. bitmap receives the system's
    // handle (null where there is none).
    virtual QImage createBitmap(HDC hdc, const QSize &size, QImage::Format format, HBITMAP *bitmap) = 0;
    virtual void deleteBitmap(HDC hdc, HBITMAP bitmap) = 0;
    virtual HDC createCompatibleDC() = 0;
    virtual void deleteDC(HDC hdc) = 0;
    virtual int screenDepth() const = 0;                       // bits per pixel, -1 unknown
    virtual quint32 lastError() const = 0;

    // Functions resolved at run time; call only after hasFunction() said yes.
    virtual bool setWindowCompositionAttribute(WId handle, const AccentPolicy &accent);
    virtual bool adjustWindowRectExForDpi(QRect *rect, quint32 style, bool menu, quint32 exStyle, int dpi) const;
    virtual int getDpiForWindow(WId handle) const;
    virtual int getDpiForSystem() const;
    virtual int getSystemDpiForProcess() const;
    virtual qint32 dwmIsCompositionEnabled(bool *enabled) const;
    virtual qint32 dwmGetColorizationColor(quint32 *color, bool *opaqueBlend) const;
    virtual quint32 dwmGetColorizationParameters() const;      // first field: 0xAARRGGBB
    virtual qint32 dwmGetWindowAttribute(WId handle, quint32 attribute, quint32 *value) const;
    virtual qint32 dwmSetWindowAttribute(WId handle, quint32 attribute, quint32 value);
    virtual qint32 dwmEnableBlurBehindWindow(WId handle, bool enable);

    // Windows composition (the engine, its dispatcher queue, the Direct3D,
    // DXGI and Direct2D devices, the imaging factory). Its objects are opaque
    // handles, 0 for none; each handle handed out holds one reference that
    // releaseCompositionObject() gives back. Where the system has no
    // composition every call fails with E_NOTIMPL and hands out nothing.
    using CompositionObject = quintptr;
    struct CompositionDevices
    {
        CompositionObject d3dDevice = 0;
        CompositionObject dxgiDevice = 0;
        CompositionObject d2dDevice = 0;
        CompositionObject graphicsDevice = 0; // the compositor's, over the Direct2D device
        CompositionObject imagingFactory = 0;
    };
    virtual void releaseCompositionObject(CompositionObject object);
    // A dispatcher queue for the current thread, as a single-threaded apartment.
    virtual qint32 createDispatcherQueueController(CompositionObject *controller);
    virtual qint32 activateCompositor(CompositionObject *compositor);
    // Makes the devices in the order of the fields and stops at the first
    // failure; what was made stays in devices.
    virtual qint32 createCompositionDevices(CompositionObject compositor, CompositionDevices *devices);
    virtual qint32 createDesktopWindowTarget(CompositionObject compositor, WId window, CompositionObject *target);
    // A sprite visual that follows its parent's size.
    virtual qint32 createSpriteVisual(CompositionObject compositor, CompositionObject *visual);
    virtual qint32 setTargetRoot(CompositionObject target, CompositionObject visual);
    virtual qint32 insertVisualAtTop(CompositionObject parent, CompositionObject visual);
    virtual qint32 setVisualBrush(CompositionObject visual, CompositionObject brush);
    virtual qint32 createColorBrush(CompositionObject compositor, QRgb color, CompositionObject *brush);
    // What lies behind the window, unblurred.
    virtual qint32 createBackdropBrush(CompositionObject compositor, CompositionObject *brush);
    // Succeeds without a brush where the system blurs no wallpaper.
    virtual qint32 createBlurredWallpaperBrush(CompositionObject compositor, CompositionObject *brush);
    virtual qint32 createEffectSourceParameter(const QString &name, CompositionObject *source);
    // A brush of effect, which the engine reads through the effect's description.
    virtual qint32 createEffectBrush(CompositionObject compositor, const CompositionEffect &effect,
                                     CompositionObject *brush);
    virtual qint32 setEffectBrushSource(CompositionObject effectBrush, const QString &name, CompositionObject brush);
    // A surface of premultiplied 32-bit BGRA device pixels, and a brush that
    // shows it unscaled at its top left.
    virtual qint32 createDrawingSurface(CompositionObject graphicsDevice, const QSize &size,
                                        CompositionObject *surface);
    virtual qint32 createSurfaceBrush(CompositionObject compositor, CompositionObject surface,
                                      CompositionObject *brush);
    virtual qint32 resizeDrawingSurface(CompositionObject surface, const QSize &size);
    // Clears updateRect (the whole surface when null) to transparent, then
    // draws the rows of pixels (pitch bytes apart) there when both are given.
    virtual qint32 drawSurface(CompositionObject surface, const QRect *updateRect, const void *pixels,
                               unsigned pitch);
    // The system's factory of effect property values, and one value made by it.
    virtual qint32 activatePropertyValueFactory();
    virtual qint32 createPropertyValue(const QVariant &value, QVariant *property);

    // Native windows, for the back-ends that take over a window's frame
    // through its messages. Rectangles are native pixels in screen
    // coordinates. Where the system has no such windows every call fails:
    // false, 0 or null, and an empty rectangle.
    using MenuHandle = void *;
    using DeferHandle = void *;
    using WindowProcedure = qintptr (*)(const NativeMessage &message);
    virtual bool getWindowRect(WId handle, QRect *rect) const;
    virtual quint32 getWindowLong(WId handle, int index) const;
    // The previous value.
    virtual quint32 setWindowLong(WId handle, int index, quint32 value);
    virtual bool setWindowPos(WId handle, WId insertAfter, const QRect &rect, quint32 flags);
    // An empty region stands for no region (the whole window).
    virtual bool redrawWindow(WId handle, const QRegion &region, quint32 flags);
    // GetDCEx; clipRegion is the system's region handle that DCX_INTERSECTRGN uses.
    virtual HDC getDCEx(WId handle, quintptr clipRegion, quint32 flags);
    virtual void releaseDC(WId handle, HDC hdc);
    // Copies rect's size from source at sourcePos to rect's place in target.
    virtual bool bitBlt(HDC target, const QRect &rect, HDC source, const QPoint &sourcePos);
    virtual bool trackMouseEvent(WId handle, quint32 flags, quint32 hoverTime);
    virtual qintptr defWindowProc(const NativeMessage &message);
    virtual qintptr sendMessage(const NativeMessage &message);
    virtual WId activeWindow() const;
    virtual WId foregroundWindow() const;
    virtual bool setForegroundWindow(WId handle);
    virtual bool isZoomed(WId handle) const;
    virtual bool isWindowVisible(WId handle) const;
    virtual bool isKeyDown(int virtualKey) const;
    virtual QPoint cursorPos() const;
    virtual QPoint clientToScreen(WId handle, const QPoint &pos) const;
    // Loads the system cursor cursorId (IDC_*) and makes it the current one.
    virtual void setCursor(int cursorId);
    // The window menu with its items addressed by command.
    virtual MenuHandle systemMenu(WId handle);
    virtual bool enableMenuItem(MenuHandle menu, quint32 command, bool grayed);
    virtual bool setMenuItemState(MenuHandle menu, quint32 command, quint32 state);
    // The command chosen, 0 for none.
    virtual quint32 trackPopupMenu(MenuHandle menu, quint32 flags, const QPoint &pos, WId owner);
    // Window classes and the layered pop-up windows of the frame glow.
    virtual bool isWindowClassRegistered(const QString &className) const;
    virtual bool registerWindowClass(const QString &className, quint32 style, WindowProcedure procedure,
                                     int cursorId, int backgroundBrush);
    virtual WId createWindow(quint32 exStyle, const QString &className, quint32 style, const QRect &rect,
                             WId owner);
    virtual bool destroyWindow(WId handle);
    virtual DeferHandle beginDeferWindowPos(int count);
    virtual DeferHandle deferWindowPos(DeferHandle defer, WId handle, WId insertAfter, const QRect &rect,
                                       quint32 flags);
    virtual bool endDeferWindowPos(DeferHandle defer);
    // Shows size pixels of the bitmap selected into source (premultiplied,
    // per-pixel alpha) scaled by the constant alpha.
    virtual bool updateLayeredWindow(WId handle, const QSize &size, HDC source, quint8 alpha);
    // Functions resolved at run time (DwmExtendFrameIntoClientArea,
    // DwmDefWindowProc, DwmGetWindowAttribute, SetWindowTheme).
    virtual qint32 dwmExtendFrameIntoClientArea(WId handle, const QMargins &margins);
    // True when the desktop window manager handled the message.
    virtual bool dwmDefWindowProc(const NativeMessage &message, qintptr *result);
    virtual qint32 dwmGetWindowRectAttribute(WId handle, quint32 attribute, QRect *rect) const;
    virtual qint32 setWindowTheme(WId handle, const QString &subAppName, const QString &subIdList);

protected:
    PlatformLayer() = default;
    // Whether the system offers function; called once per function by resolveFunctions().
    virtual bool lookUp(Function function) = 0;

private:
    Q_DISABLE_COPY_MOVE(PlatformLayer)
    Functions m_functions;
    bool m_resolved = false;
    bool m_compositionKnown = false;
    bool m_compositionEnabled = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PlatformLayer::Functions)

} // namespace Kavrin
