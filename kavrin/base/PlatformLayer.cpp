/*
 * Supplies the platform-independent part of the system layer: the choice of the layer object that
 * answers, a single look-up of the optional functions, the remembered composition state, and
 * fallback answers for the virtual functions that are not pure. Callers take the layer from
 * instance(), run resolveFunctions() and test hasFunction() before using a run-time function. The
 * fallbacks do no system work and mostly answer with a failure status, false, 0 or null, so a
 * subclass overrides just what its system offers. Look-up results and composition state belong to
 * the layer object, so another installed layer needs its own resolveFunctions() call.
 */
#include "kavrin/base/PlatformLayer.h"

#include "kavrin/base/LinuxPlatformLayer.h"

namespace Kavrin {

namespace {

// What a system call reports for something it does not do (E_NOTIMPL).
constexpr qint32 notImplemented = qint32(0x80004001u);

// Borrowed, never deleted here; null lets the platform's own layer answer. It has no lock, so
// setInstance() must not run while another thread calls instance().
PlatformLayer *installedLayer = nullptr;

} // namespace

PlatformLayer::~PlatformLayer()
{
    // Withdraws a dying layer so that instance() does not return a dangling pointer. The
    // comparison keeps the end of some other layer from removing the installed one.
    if (installedLayer == this)
        installedLayer = nullptr;
}

PlatformLayer *PlatformLayer::instance()
{
    if (installedLayer)
        return installedLayer;
    // Constructed on the first call that finds nothing installed, then kept until the process
    // exits.
    static LinuxPlatformLayer platformLayer;
    return &platformLayer;
}

// The previous layer is dropped without being deleted, and the new one must outlive its use or be
// destroyed to uninstall itself.
void PlatformLayer::setInstance(PlatformLayer *layer)
{
    installedLayer = layer;
}

void PlatformLayer::resolveFunctions()
{
    if (m_resolved)
        return;
    // Set before the look-ups, so a function found missing is not searched for again and a nested
    // call returns at once.
    m_resolved = true;
    // Records a function that exists and returns its flag, which lets a look-up serve directly as
    // a gate.
    const auto find = [this](Function function) {
        if (lookUp(function))
            m_functions |= function;
        return m_functions.testFlag(function);
    };
    // This group has no gate and must come first, because the composition gate below reads two of
    // its flags.
    for (Function function : {SetWindowCompositionAttribute, AdjustWindowRectExForDpi, GetDpiForWindow,
                              GetDpiForSystem, GetSystemDpiForProcess, DwmIsCompositionEnabled,
                              DwmGetWindowAttribute, DwmSetWindowAttribute})
        find(function);
    // With DwmIsCompositionEnabled present but DwmSetWindowAttribute missing, the five flags from
    // 0x100 to 0x1000 stay clear even if the system has those functions.
    if (hasFunction(DwmIsCompositionEnabled) && hasFunction(DwmSetWindowAttribute)) {
        for (Function function : {DwmDefWindowProc, DwmExtendFrameIntoClientArea, DwmEnableBlurBehindWindow,
                                  DwmGetColorizationColor, DwmGetColorizationParameters})
            find(function);
    }
    find(RtlGetVersion);
    if (find(IsAppThemed)) {
        for (Function function : {OpenThemeData, CloseThemeData, GetThemeSysFont, SetWindowTheme})
            find(function);
    }
}

bool PlatformLayer::isCompositionEnabled()
{
    // A missing function settles the answer as false for good. Before resolveFunctions() every
    // flag is clear, so asking that early would fix false permanently.
    if (!m_compositionKnown && !hasFunction(DwmIsCompositionEnabled))
        m_compositionKnown = true;
    if (!m_compositionKnown) {
        bool enabled = false;
        // A negative status leaves the state unknown: this call returns false and the next one
        // asks again.
        if (dwmIsCompositionEnabled(&enabled) >= 0) {
            m_compositionEnabled = enabled;
            m_compositionKnown = true;
        }
    }
    return m_compositionEnabled;
}

QOperatingSystemVersion PlatformLayer::osVersion() const
{
    // Shared by all layers that do not override this function, since the running system's version
    // cannot change.
    static const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    return current;
}

bool PlatformLayer::setWindowCompositionAttribute(WId, const AccentPolicy &)
{
    return false;
}

bool PlatformLayer::adjustWindowRectExForDpi(QRect *, quint32, bool, quint32, int) const
{
    // The rectangle is left as it was, so the caller still holds its input after the failure.
    return false;
}

int PlatformLayer::getDpiForWindow(WId) const
{
    // 0 cannot be a real DPI, unlike the 96 of the two functions below.
    return 0;
}

int PlatformLayer::getDpiForSystem() const
{
    // 96 DPI is Windows' 100% scale, so a factor computed as dpi / 96 comes to 1.
    return 96;
}

int PlatformLayer::getSystemDpiForProcess() const
{
    return 96;
}

qint32 PlatformLayer::dwmIsCompositionEnabled(bool *enabled) const
{
    *enabled = false;
    // As a signed number 0x80004001 is -2147467263, so the >= 0 test in isCompositionEnabled()
    // takes it as a failure.
    return notImplemented;
}

qint32 PlatformLayer::dwmGetColorizationColor(quint32 *color, bool *opaqueBlend) const
{
    *color = 0;
    *opaqueBlend = false;
    return notImplemented;
}

quint32 PlatformLayer::dwmGetColorizationParameters() const
{
    // There is no status here, and 0 also reads as fully transparent black, so only hasFunction()
    // tells whether the colour means anything.
    return 0;
}

qint32 PlatformLayer::dwmGetWindowAttribute(WId, quint32, quint32 *value) const
{
    *value = 0;
    return notImplemented;
}

qint32 PlatformLayer::dwmSetWindowAttribute(WId, quint32, quint32)
{
    return notImplemented;
}

qint32 PlatformLayer::dwmEnableBlurBehindWindow(WId, bool)
{
    return notImplemented;
}

// Nothing to give back, as the fallbacks below hand out only 0 handles.
void PlatformLayer::releaseCompositionObject(CompositionObject)
{
}

qint32 PlatformLayer::createDispatcherQueueController(CompositionObject *controller)
{
    *controller = 0;
    return notImplemented;
}

qint32 PlatformLayer::activateCompositor(CompositionObject *compositor)
{
    *compositor = 0;
    return notImplemented;
}

// All five handles are reset, so cleanup after the failure meets no stale values.
qint32 PlatformLayer::createCompositionDevices(CompositionObject, CompositionDevices *devices)
{
    *devices = CompositionDevices();
    return notImplemented;
}

qint32 PlatformLayer::createDesktopWindowTarget(CompositionObject, WId, CompositionObject *target)
{
    *target = 0;
    return notImplemented;
}

qint32 PlatformLayer::createSpriteVisual(CompositionObject, CompositionObject *visual)
{
    *visual = 0;
    return notImplemented;
}

qint32 PlatformLayer::setTargetRoot(CompositionObject, CompositionObject)
{
    return notImplemented;
}

qint32 PlatformLayer::insertVisualAtTop(CompositionObject, CompositionObject)
{
    return notImplemented;
}

qint32 PlatformLayer::setVisualBrush(CompositionObject, CompositionObject)
{
    return notImplemented;
}

qint32 PlatformLayer::createColorBrush(CompositionObject, QRgb, CompositionObject *brush)
{
    *brush = 0;
    return notImplemented;
}

qint32 PlatformLayer::createBackdropBrush(CompositionObject, CompositionObject *brush)
{
    *brush = 0;
    return notImplemented;
}

// An override may succeed and still hand out 0, so callers have to check the handle as well as the
// status.
qint32 PlatformLayer::createBlurredWallpaperBrush(CompositionObject, CompositionObject *brush)
{
    *brush = 0;
    return notImplemented;
}

qint32 PlatformLayer::createEffectSourceParameter(const QString &, CompositionObject *source)
{
    *source = 0;
    return notImplemented;
}

qint32 PlatformLayer::createEffectBrush(CompositionObject, const CompositionEffect &, CompositionObject *brush)
{
    *brush = 0;
    return notImplemented;
}

qint32 PlatformLayer::setEffectBrushSource(CompositionObject, const QString &, CompositionObject)
{
    return notImplemented;
}

qint32 PlatformLayer::createDrawingSurface(CompositionObject, const QSize &, CompositionObject *surface)
{
    *surface = 0;
    return notImplemented;
}

qint32 PlatformLayer::createSurfaceBrush(CompositionObject, CompositionObject, CompositionObject *brush)
{
    *brush = 0;
    return notImplemented;
}

qint32 PlatformLayer::resizeDrawingSurface(CompositionObject, const QSize &)
{
    return notImplemented;
}

qint32 PlatformLayer::drawSurface(CompositionObject, const QRect *, const void *, unsigned)
{
    return notImplemented;
}

qint32 PlatformLayer::activatePropertyValueFactory()
{
    return notImplemented;
}

qint32 PlatformLayer::createPropertyValue(const QVariant &, QVariant *property)
{
    *property = QVariant();
    return notImplemented;
}

bool PlatformLayer::getWindowRect(WId, QRect *rect) const
{
    *rect = QRect();
    return false;
}

quint32 PlatformLayer::getWindowLong(WId, int) const
{
    return 0;
}

quint32 PlatformLayer::setWindowLong(WId, int, quint32)
{
    // 0 can also be a genuine previous value, so it does not prove a failure.
    return 0;
}

bool PlatformLayer::setWindowPos(WId, WId, const QRect &, quint32)
{
    return false;
}

bool PlatformLayer::redrawWindow(WId, const QRegion &, quint32)
{
    return false;
}

HDC PlatformLayer::getDCEx(WId, quintptr, quint32)
{
    return nullptr;
}

void PlatformLayer::releaseDC(WId, HDC)
{
}

bool PlatformLayer::bitBlt(HDC, const QRect &, HDC, const QPoint &)
{
    return false;
}

bool PlatformLayer::trackMouseEvent(WId, quint32, quint32)
{
    return false;
}

qintptr PlatformLayer::defWindowProc(const NativeMessage &)
{
    // 0 is an ordinary message result too, so callers cannot recognise a failure by it.
    return 0;
}

qintptr PlatformLayer::sendMessage(const NativeMessage &)
{
    return 0;
}

WId PlatformLayer::activeWindow() const
{
    return 0;
}

WId PlatformLayer::foregroundWindow() const
{
    return 0;
}

bool PlatformLayer::setForegroundWindow(WId)
{
    return false;
}

bool PlatformLayer::isZoomed(WId) const
{
    return false;
}

bool PlatformLayer::isWindowVisible(WId) const
{
    return false;
}

bool PlatformLayer::isKeyDown(int) const
{
    return false;
}

QPoint PlatformLayer::cursorPos() const
{
    return QPoint();
}

QPoint PlatformLayer::clientToScreen(WId, const QPoint &pos) const
{
    // Treats the client area as starting at the screen origin: (10, 20) stays (10, 20).
    return pos;
}

void PlatformLayer::setCursor(int)
{
}

PlatformLayer::MenuHandle PlatformLayer::systemMenu(WId)
{
    return nullptr;
}

bool PlatformLayer::enableMenuItem(MenuHandle, quint32, bool)
{
    return false;
}

bool PlatformLayer::setMenuItemState(MenuHandle, quint32, quint32)
{
    return false;
}

quint32 PlatformLayer::trackPopupMenu(MenuHandle, quint32, const QPoint &, WId)
{
    // Reads the same as a menu closed without a choice.
    return 0;
}

bool PlatformLayer::isWindowClassRegistered(const QString &) const
{
    return false;
}

bool PlatformLayer::registerWindowClass(const QString &, quint32, WindowProcedure, int, int)
{
    return false;
}

WId PlatformLayer::createWindow(quint32, const QString &, quint32, const QRect &, WId)
{
    return 0;
}

bool PlatformLayer::destroyWindow(WId)
{
    return false;
}

PlatformLayer::DeferHandle PlatformLayer::beginDeferWindowPos(int)
{
    return nullptr;
}

PlatformLayer::DeferHandle PlatformLayer::deferWindowPos(DeferHandle, WId, WId, const QRect &, quint32)
{
    // Null means that the batch is lost; callers must carry on with the handle returned last, not
    // the one passed in.
    return nullptr;
}

bool PlatformLayer::endDeferWindowPos(DeferHandle)
{
    return false;
}

bool PlatformLayer::updateLayeredWindow(WId, const QSize &, HDC, quint8)
{
    return false;
}

qint32 PlatformLayer::dwmExtendFrameIntoClientArea(WId, const QMargins &)
{
    return notImplemented;
}

bool PlatformLayer::dwmDefWindowProc(const NativeMessage &, qintptr *result)
{
    *result = 0;
    // False leaves the message to the caller, and the zeroed result is no answer to it.
    return false;
}

qint32 PlatformLayer::dwmGetWindowRectAttribute(WId, quint32, QRect *rect) const
{
    *rect = QRect();
    return notImplemented;
}

qint32 PlatformLayer::setWindowTheme(WId, const QString &, const QString &)
{
    return notImplemented;
}

} // namespace Kavrin
