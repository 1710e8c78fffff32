#pragma once

#include <QFlags>
#include <QImage>
#include <QOperatingSystemVersion>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWindow>

namespace Kavrin {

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
