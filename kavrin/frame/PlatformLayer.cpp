/*
 * Holds the process's one access point to the system and the answers for a system without the
 * optional functions. instance() hands out an installed layer first and the Linux one otherwise.
 * resolveFunctions() fills the set of found functions that hasFunction() and
 * isCompositionEnabled() read, so it has to run before them. The virtual functions at the end are
 * defaults that report failure or a neutral value unless a subclass overrides them.
 */
#include "kavrin/frame/PlatformLayer.h"

#include "kavrin/frame/LinuxPlatformLayer.h"

namespace Kavrin {

namespace {

// What a system call reports for something it does not do (E_NOTIMPL).
constexpr qint32 notImplemented = qint32(0x80004001u);

PlatformLayer *installedLayer = nullptr;

} // namespace

PlatformLayer::~PlatformLayer()
{
    // A destroyed layer takes itself out of use, so instance() cannot hand out a dangling pointer.
    if (installedLayer == this)
        installedLayer = nullptr;
}

PlatformLayer *PlatformLayer::instance()
{
    if (installedLayer)
        return installedLayer;
    static LinuxPlatformLayer platformLayer;
    return &platformLayer;
}

void PlatformLayer::setInstance(PlatformLayer *layer)
{
    installedLayer = layer;
}

void PlatformLayer::resolveFunctions()
{
    if (m_resolved)
        return;
    // Set before the lookups, so the pass runs once even when lookUp() finds nothing.
    m_resolved = true;
    const auto find = [this](Function function) {
        if (lookUp(function))
            m_functions |= function;
        return m_functions.testFlag(function);
    };
    for (Function function : {SetWindowCompositionAttribute, AdjustWindowRectExForDpi, GetDpiForWindow,
                              GetDpiForSystem, GetSystemDpiForProcess, DwmIsCompositionEnabled,
                              DwmGetWindowAttribute, DwmSetWindowAttribute})
        find(function);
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

// An answer is kept only when the call succeeds; after a failing status the next call asks again.
// A missing function counts as a final false, so a call made before resolveFunctions() would fix
// false for good.
bool PlatformLayer::isCompositionEnabled()
{
    if (!m_compositionKnown && !hasFunction(DwmIsCompositionEnabled))
        m_compositionKnown = true;
    if (!m_compositionKnown) {
        bool enabled = false;
        if (dwmIsCompositionEnabled(&enabled) >= 0) {
            m_compositionEnabled = enabled;
            m_compositionKnown = true;
        }
    }
    return m_compositionEnabled;
}

QOperatingSystemVersion PlatformLayer::osVersion() const
{
    static const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    return current;
}

bool PlatformLayer::setWindowCompositionAttribute(WId, const AccentPolicy &)
{
    return false;
}

bool PlatformLayer::adjustWindowRectExForDpi(QRect *, quint32, bool, quint32, int) const
{
    return false;
}

int PlatformLayer::getDpiForWindow(WId) const
{
    return 0;
}

int PlatformLayer::getDpiForSystem() const
{
    return 96;
}

int PlatformLayer::getSystemDpiForProcess() const
{
    return 96;
}

qint32 PlatformLayer::dwmIsCompositionEnabled(bool *enabled) const
{
    *enabled = false;
    // As a signed number this is -2147467263, below 0, so isCompositionEnabled() takes it as a
    // failure and ignores the value written above.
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

} // namespace Kavrin
