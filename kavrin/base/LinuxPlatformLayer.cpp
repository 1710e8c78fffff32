/*
 * Answers the PlatformLayer interface with Qt calls, fixed numbers and an in-memory map instead of
 * system calls. Frame margins are built from the metrics that systemMetric() scales, so the two
 * agree at each DPI. Window requests go to QWindow, with a size command split into the command and
 * an edge number. Bitmap and context calls yield a plain QImage and null handles, so there is
 * nothing to free.
 */
#include "kavrin/base/LinuxPlatformLayer.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/ScreenHelpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Kavrin {

namespace {

constexpr quint32 wsCaption = 0x00C00000;
constexpr quint32 wsThickFrame = 0x00040000;

// The system command's code without the low bits the system keeps for itself.
constexpr quint32 scSize = 0xF000;
constexpr quint32 scMove = 0xF010;
constexpr quint32 scMinimize = 0xF020;
constexpr quint32 scMaximize = 0xF030;
constexpr quint32 scClose = 0xF060;
constexpr quint32 scRestore = 0xF120;

// Values at 96 DPI, those of a default Windows 10 desktop.
int metricAt96(int index)
{
    switch (index) {
    case kvr_SM_CYCAPTION: return 23;
    case kvr_SM_CYMENU: return 20;
    case kvr_SM_CXFRAME:
    case kvr_SM_CYFRAME: return 4;
    case kvr_SM_CXSMICON:
    case kvr_SM_CYSMICON: return 16;
    case kvr_SM_CYSMCAPTION: return 23;
    case kvr_SM_CXPADDEDBORDER: return 4;
    default: return 0;
    }
}

Qt::Edges resizeEdges(quint32 edge)
{
    // The edge number is the low four bits of a size command: 0xF005 gives 5, top right. A number
    // outside 1 to 8 gives no edge, and sendSystemCommand() then refuses the command.
    switch (edge) {
    case 1: return Qt::LeftEdge;
    case 2: return Qt::RightEdge;
    case 3: return Qt::TopEdge;
    case 4: return Qt::TopEdge | Qt::LeftEdge;
    case 5: return Qt::TopEdge | Qt::RightEdge;
    case 6: return Qt::BottomEdge;
    case 7: return Qt::BottomEdge | Qt::LeftEdge;
    case 8: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

} // namespace

void LinuxPlatformLayer::setRegistryValue(const QString &key, const QString &name, const QVariant &value)
{
    m_registry.insert({key, name}, value);
}

void LinuxPlatformLayer::clearRegistry()
{
    m_registry.clear();
}

QVariant LinuxPlatformLayer::registryValue(const QString &key, const QString &name) const
{
    // An absent pair gives an invalid QVariant, which callers tell from a stored value with
    // isValid().
    return m_registry.value({key, name});
}

bool LinuxPlatformLayer::adjustWindowRectEx(QRect *rect, quint32 style, bool menu, quint32, int dpi) const
{
    // With a thick frame and a caption at 96 DPI, frame is 4 + 4 = 8 and top is 8 + 23 = 31.
    int frame = 0;
    if (style & wsThickFrame)
        frame = systemMetric(kvr_SM_CXFRAME, dpi) + systemMetric(kvr_SM_CXPADDEDBORDER, dpi);
    int top = frame;
    // The caption style is two bits, and a plain border sets just one of them, so both are
    // compared.
    if ((style & wsCaption) == wsCaption)
        top += systemMetric(kvr_SM_CYCAPTION, dpi);
    if (menu)
        top += systemMetric(kvr_SM_CYMENU, dpi);
    rect->adjust(-frame, -top, frame, frame);
    return true;
}

int LinuxPlatformLayer::systemMetric(int index, int dpi) const
{
    return kvr_mulDiv(metricAt96(index), dpi, 96);
}

quint32 LinuxPlatformLayer::sysColor(int index) const
{
    switch (index) {
    case kvr_COLOR_ACTIVECAPTION: return 0x00D1B499;
    case kvr_COLOR_INACTIVECAPTION: return 0x00DBCDBF;
    default: return 0;
    }
}

QString LinuxPlatformLayer::desktopWallpaperPath() const
{
    return QString();
}

bool LinuxPlatformLayer::isWindow(WId handle) const
{
    if (!handle)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *window : windows) {
        // handle() is tested first because winId() would create a platform window where there is
        // none yet.
        if (window->handle() && window->winId() == handle)
            return true;
    }
    return false;
}

bool LinuxPlatformLayer::releaseCapture()
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return true;
}

bool LinuxPlatformLayer::moveWindow(QWindow *window, const QRect &frame, bool)
{
    if (!window)
        return false;
    // QWindow::resize() takes the size without decorations, while frame includes them, so the
    // margins come off.
    const QMargins margins = window->frameMargins();
    window->setFramePosition(frame.topLeft());
    window->resize(frame.size().shrunkBy(margins));
    return true;
}

bool LinuxPlatformLayer::sendSystemCommand(QWindow *window, quint32 command, const QPoint &)
{
    if (!window)
        return false;
    // The mask clears the low four bits: 0xF012 becomes 0xF010, a move, and 0xF003 becomes 0xF000,
    // a resize with edge 3.
    if ((command & 0xFFF0) == scSize) {
        const Qt::Edges edges = resizeEdges(command & 0xF);
        return edges && window->startSystemResize(edges);
    }
    switch (command & 0xFFF0) {
    case scMove:
        return window->startSystemMove();
    case scMinimize:
        window->showMinimized();
        return true;
    case scMaximize:
        window->showMaximized();
        return true;
    case scRestore:
        window->showNormal();
        return true;
    case scClose:
        return window->close();
    default:
        return false;
    }
}

QImage LinuxPlatformLayer::createBitmap(HDC, const QSize &size, QImage::Format format, HBITMAP *bitmap)
{
    *bitmap = nullptr;
    // Success shows in the image, not in the handle, which stays null here; ImageHDC tests the
    // image alone.
    return QImage(size, format);
}

void LinuxPlatformLayer::deleteBitmap(HDC, HBITMAP)
{
}

HDC LinuxPlatformLayer::createCompatibleDC()
{
    return nullptr;
}

void LinuxPlatformLayer::deleteDC(HDC)
{
}

int LinuxPlatformLayer::screenDepth() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // ImageHDC::systemFormat() takes the -1 for "no screen" as 32 bits.
    return screen ? screen->depth() : -1;
}

quint32 LinuxPlatformLayer::lastError() const
{
    return 0;
}

bool LinuxPlatformLayer::lookUp(Function)
{
    return false;
}

} // namespace Kavrin
