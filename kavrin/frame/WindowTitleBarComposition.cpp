/*
 * Drives a title bar that paints into its own image and hands the changed pixels to a composition
 * surface. install() must succeed first: it re-creates the native window, registers the native
 * event filter and creates the composition and the glow's host. After that paint() goes through
 * updateSize(), paintComposition() and pushToSurface(), which share m_image and fullRepaint.
 * Native messages enter at nativeEventFilter() and are answered in handleMessage(), which feeds
 * hit tests, hover and presses into the inherited mouse code. uninstall() takes the pieces down
 * again.
 */
#include "kavrin/frame/WindowTitleBarComposition.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/PlatformLayer.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/FrameGlow.h"
#include "kavrin/frame/WinRTComposition.h"
#include "kavrin/frame/WindowTitleBarPrivateWin.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointingDevice>
#include <QStyle>
#include <QSurfaceFormat>
#include <QWindow>

extern Q_WIDGETS_EXPORT QWidget *qt_button_down;

namespace Kavrin {

using namespace Native;

namespace {

// The system build the backdrop and the corners depend on; 0 where the
// system does not say.
int buildNumber()
{
    // The functions are resolved on first use. A result of 0 sorts below every build limit used
    // here, so an unknown system gets square corners and the blurred backdrop in place of the
    // wallpaper one.
    PlatformLayer *platform = PlatformLayer::instance();
    if (!platform->isResolved())
        platform->resolveFunctions();
    return platform->hasFunction(PlatformLayer::RtlGetVersion) ? platform->osVersion().microVersion() : 0;
}

// QWidget keeps destroy() and create() to itself and its subclasses.
struct NativeWindowRecreator : QWidget
{
    static void recreate(QWidget *widget)
    {
        // Naming the methods through the derived class satisfies protected access, while the
        // pointers keep the type of QWidget's own members and so work on any widget, not just on
        // this struct.
        const auto destroyWindow = &NativeWindowRecreator::destroy;
        const auto createWindow = &NativeWindowRecreator::create;
        (widget->*destroyWindow)(true, true);
        (widget->*createWindow)(0, true, true);
    }
};

constexpr char redirectionVariable[] = "QT_QPA_DISABLE_REDIRECTION_SURFACE";

} // namespace

WindowTitleBarComposition::WindowTitleBarComposition(WindowTitleBar *q)
    : WindowTitleBarPrivateQt(q)
    , m_glow(std::make_unique<FrameGlow>(this))
{
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    kvr_initializeDrawingResources();
}

WindowTitleBarComposition::~WindowTitleBarComposition()
{
    // The window is let go while m_glow still exists, because uninstall() and resize() use m_glow
    // without a null test.
    setWindow(nullptr);
    m_glow->destroyWindows();
    m_glow.reset();
}

bool WindowTitleBarComposition::install()
{
    // Without a native window there is nothing to re-create, so the call fails before it has
    // changed any state.
    if (!window || !window->windowHandle())
        return false;
    recreatingWindow = true;
    const QSurfaceFormat savedFormat = QSurfaceFormat::defaultFormat();
    // A new native window takes the default surface format, so the alpha channel is asked for
    // there during the re-creation and the old default is put back afterwards. Otherwise later
    // windows of the process would get alpha as well.
    QSurfaceFormat alphaFormat = savedFormat;
    alphaFormat.setAlphaBufferSize(8);
    QSurfaceFormat::setDefaultFormat(alphaFormat);
    // Set only for the re-creation; whatever the process had before comes back.
    const bool hadVariable = qEnvironmentVariableIsSet(redirectionVariable);
    const QByteArray previous = qgetenv(redirectionVariable);
    qputenv(redirectionVariable, "1");
    // Hidden first, as Qt itself does before it replaces a native window.
    const bool wasVisible = window->isVisible();
    if (wasVisible)
        window->hide();
    if (window->windowHandle())
        NativeWindowRecreator::recreate(window);
    // winId() creates the native window if there is none at this point, so it has to run while the
    // alpha format and the variable are still in force.
    window->winId();
    // qgetenv() gives an empty array both for an unset and for an empty variable. The separate
    // flag tells them apart, so an unset one ends up unset again.
    if (hadVariable)
        qputenv(redirectionVariable, previous);
    else
        qunsetenv(redirectionVariable);
    QSurfaceFormat::setDefaultFormat(savedFormat);
    recreatingWindow = false;
    if (wasVisible)
        window->show();

    if (!WindowTitleBarPrivateQt::install())
        return false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Read after the re-creation, since the handle from before it no longer exists. The
    // composition and the glow must both get the new one.
    const WId hwnd = window->internalWinId();
    m_composition = std::make_unique<WinRTComposition>();
    m_composition->attach(hwnd);
    // A window that can't be resized gets host 0. hasGlowWindow() then returns false, which
    // frameSectionAt() also looks at when it chooses the width of the resize bands.
    m_glow->setHostWindow(resizible ? hwnd : 0);
    fullRepaint = true;
    return true;
}

void WindowTitleBarComposition::uninstall()
{
    m_composition.reset();
    // The application object may already be gone during shutdown, hence the test. The empty
    // margins below undo those that updateWindowState() set.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    setCustomMargins(window, QMargins());
    m_glow->setHostWindow(0);
    WindowTitleBarPrivateQt::uninstall();
}

bool WindowTitleBarComposition::hasGlowWindow() const
{
    return m_glow && m_glow->hostWindow() != 0;
}

bool WindowTitleBarComposition::isExtendedViewVisible() const
{
    return true;
}

QMarginsF WindowTitleBarComposition::systemFrameMargins() const
{
    return kvr_fromNativeDPI(QMarginsF(kvr_getWindowFrameMargings(window)), window, true);
}

bool WindowTitleBarComposition::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints into its backing store as usual; the overlay's paint
    // composes it with the frame.
    if (window && watched == window && event->type() == QEvent::Paint)
        return false;
    return WindowTitleBarPrivateQt::eventFilter(watched, event);
}

void WindowTitleBarComposition::setCustomMargins(QWidget *w, const QMargins &margins)
{
    QWindow *handle = w ? w->windowHandle() : nullptr;
    if (!handle)
        return;
    // Qt's Windows platform plugin reads this property as an addition to the window's frame
    // margins. A null widget, or one without a native window, is skipped above.
    handle->setProperty("_q_windowsCustomMargins", QVariant::fromValue(margins));
}

void WindowTitleBarComposition::updateWindowState(bool force)
{
    WindowTitleBarPrivateQt::updateWindowState(force);
    if (!window)
        return;
    // The client area covers the whole window but one bottom pixel of the
    // standard frame.
    const QMargins margins =
        fullScreen ? QMargins() : QMargins(0, 0, 0, 1) - kvr_getWindowFrameMargings(window);
    setCustomMargins(window, margins);
}

void WindowTitleBarComposition::updateStyle()
{
    WindowTitleBarPrivateQt::updateStyle();
    // internalWinId() is tested because, unlike winId(), it doesn't create a native window as a
    // side effect.
    if (window && window->internalWinId() && PlatformLayer::instance()->hasFunction(PlatformLayer::DwmSetWindowAttribute))
        PlatformLayer::instance()->dwmSetWindowAttribute(window->internalWinId(), DWMWA_BORDER_COLOR,
                                       nativeBorder ? DWMWA_COLOR_DEFAULT : DWMWA_COLOR_NONE);
}

int WindowTitleBarComposition::backdropKind(int effect, int build)
{
    switch (effect) {
    case WindowTitleBar::AcrylicEffect: return WinRTComposition::BlurredBackdrop;
    case WindowTitleBar::MicaEffect:
        // The wallpaper backdrop starts at build 22000: 19045 gives the blurred one, 22631 the
        // wallpaper one. The limit is the same as in cornerRadius(), and the two should move
        // together.
        return build < 22000 ? WinRTComposition::BlurredBackdrop : WinRTComposition::WallpaperBackdrop;
    default: return WinRTComposition::WhiteBackdrop;
    }
}

int WindowTitleBarComposition::cornerRadius(int build)
{
    return build > 21999 ? 6 : 0;
}

void WindowTitleBarComposition::updateBlurBehind()
{
    // The composition exists between a successful install() and uninstall(); a change of effect
    // outside that time is picked up from blurBehindWindowEffect by a later call.
    if (!m_composition)
        return;
    m_composition->setBackdrop(backdropKind(blurBehindWindowEffect, buildNumber()));
}

void WindowTitleBarComposition::updateSize()
{
    if (!window)
        return;
    QRect rect;
    PlatformLayer::instance()->getWindowRect(window->internalWinId(), &rect);
    // Native pixels, without the bottom row that updateWindowState() leaves to the frame. A window
    // of 1500 x 901 pixels at a ratio of 1.5 gives 1500 x 900 native and 1000 x 600 logical. With
    // a maximised inset of 8 the title bar's size becomes 984 x 584, while the image keeps the
    // full 1500 x 900.
    const QSize native(rect.width(), rect.height() - 1);
    const QSizeF logical = kvr_fromNativeDPI(QSizeF(native), window, true);
    const double k = maximizedInset();
    const QSizeF s(logical.width() - 2 * k, logical.height() - 2 * k);
    // With the size unchanged the image and its contents are kept, so small updates can repaint
    // just their part of it.
    if (qFuzzyCompare(s.width(), size.width()) && qFuzzyCompare(s.height(), size.height()))
        return;
    fullRepaint = true;
    if (m_composition)
        m_composition->resize(native);
    // An empty window rectangle gives a height of -1, which expandedTo() raises to 0. The image is
    // then null and paintComposition() returns at once.
    m_image = QImage(native.expandedTo(QSize(0, 0)), QImage::Format_ARGB32_Premultiplied);
    // Transparent from the start: the rounded corners are never painted.
    m_image.fill(Qt::transparent);
    // With the ratio set on the image, painters on it work in logical coordinates, as the title
    // bar code does.
    m_image.setDevicePixelRatio(kvr_pixelRatioDPI(window));
    resize(s);
}

void WindowTitleBarComposition::resize(const QSizeF &s)
{
    WindowTitleBarPrivate::resize(s);
    m_glow->setVisible(kvr_p()->isVisible() && !minimized && !maximized && !fullScreen);
    m_glow->updatePosition();
}

void WindowTitleBarComposition::paint(QPainter *, const QRegion &region)
{
    // The size comes first: it may replace the image and set fullRepaint, and paintComposition()
    // relies on both. The painter passed in is not used.
    updateSize();
    paintComposition(region);
}

void WindowTitleBarComposition::paintComposition(const QRegion &region)
{
    if (m_image.isNull())
        return;
    // One logical pixel more on every side takes in edges that antialiasing or a fractional scale
    // spreads onto the neighbouring pixels.
    QRect bounds = region.boundingRect().adjusted(-1, -1, 1, 1);
    if (fullRepaint)
        bounds |= QRect(QPoint(0, 0), size.toSize());
    const QRegion r(bounds);
    {
        // The enclosing block ends this painter before pushToSurface() reads the image's bits.
        QPainter painter(&m_image);
        painter.setClipRegion(r);
        if (!maximized) {
            const QRectF whole(QPointF(0, 0), kvr_fromNativeDPI(QSizeF(m_image.size()), window, true));
            QPainterPath corners;
            const int radius = cornerRadius(buildNumber());
            corners.addRoundedRect(whole, radius, radius);
            painter.setClipPath(corners, Qt::IntersectClip);
        }
        const QPainter::CompositionMode mode = painter.compositionMode();
        // The image lives on between paints, so the old pixels are cleared first. Translucent
        // parts would otherwise build up with every repaint.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(r.boundingRect(), Qt::transparent);
        painter.setCompositionMode(mode);
        if (window && window->testAttribute(Qt::WA_Mapped) && window->isVisible() && window->backingStore()) {
            QPaintDevice *device = window->backingStore()->paintDevice();
            // The cast holds only for a backing store that paints into a QImage, which the device
            // type confirms. Other devices are left out.
            if (device && device->devType() == QInternal::Image)
                painter.drawImage(QPointF(0, 0), *static_cast<QImage *>(device));
        }
        if (!fullScreen) {
            const double k = maximizedInset();
            // updateSize() took the inset off both sides of a maximised window, so the title bar's
            // origin lies that far inside the image. The backing store above is drawn without the
            // shift.
            painter.translate(k, k);
            paintTitleBar(&painter);
        }
    }
    pushToSurface(r);
    fullRepaint = false;
}

void WindowTitleBarComposition::pushToSurface(const QRegion &region)
{
    if (!m_composition)
        return;
    const QRect whole = m_image.rect();
    for (const QRect &rect : region) {
        // The region is logical, the image's pixels are native: at a ratio of 1.5 a rectangle at
        // 10, 10 of 100 x 20 becomes 15, 15 of 150 x 30. Clipping to the image keeps the copy
        // within its bits.
        const QRect native = kvr_toNativeDPI(rect, window, true).intersected(whole);
        if (native == whole) {
            m_composition->draw(m_image.constBits(), &whole, unsigned(m_image.bytesPerLine()));
            return;
        }
        if (native.isEmpty())
            continue;
        // The copy starts at the rectangle's first pixel, so its bits and stride describe just
        // that part. A rectangle that covers the whole image is sent above without a copy, and the
        // rest of the region is then already included.
        const QImage copy = m_image.copy(native);
        m_composition->draw(copy.constBits(), &native, unsigned(copy.bytesPerLine()));
    }
}

bool WindowTitleBarComposition::nonClientMousePress(Qt::MouseButton button, const QPointF &globalPos, int section)
{
    if (!window)
        return false;
    // isDoubleClick() stands last because it records the press it is asked about; other buttons
    // and sections must not count towards a double click.
    if (button == Qt::LeftButton && section == Qt::TitleBarArea && isDoubleClick(globalPos)) {
        if (maximized)
            window->showNormal();
        else
            window->showMaximized();
        return true;
    }
    const unsigned command = kvr_systemCommandFromFrameSection(window, false, Qt::WindowFrameSection(section));
    if (command == 0xFFFFFFFF)
        return false;
    kvr_sendSystemCommand(window, int(command), globalPos.toPoint(), false);
    // The system's move or resize loop can swallow the button release. Without this reset Qt would
    // go on sending mouse moves to the widget it believes is pressed.
    qt_button_down = nullptr;
    setPressedSubControl(0);
    return true;
}

int WindowTitleBarComposition::hitTestCode(int subControl)
{
    const int code = WindowTitleBarPrivateWin::hitTestCode(subControl);
    // Here the frame outside the caption buttons is client area: Qt's mouse
    // events and the system commands handle the caption and the edges.
    return code == HTNOWHERE ? HTCLIENT : code;
}

int WindowTitleBarComposition::ncHitTest(int x, int y) const
{
    // The message carries native screen pixels. They become logical screen coordinates first and
    // title bar coordinates second, since hitTest() works in the latter.
    const QPointF pos = mapFromGlobal(kvr_fromNativeDPI(QPointF(x, y), window, false));
    int section = Qt::NoSection;
    const int subControl = hitTest(pos, &section);
    if (section == Qt::NoSection)
        return HTCLIENT;
    return hitTestCode(subControl);
}

bool WindowTitleBarComposition::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const auto *msg = static_cast<const NativeMessage *>(message);
    // The filter sees the messages of every window on the thread, so those for other handles are
    // passed over.
    if (!window || msg->hwnd != window->internalWinId())
        return false;
    qintptr answer = 0;
    if (!handleMessage(*msg, &answer))
        return false;
    if (result)
        *result = answer;
    return true;
}

bool WindowTitleBarComposition::handleMessage(const NativeMessage &msg, qintptr *result)
{
    EventDepthScope depth(this);
    PlatformLayer *platform = PlatformLayer::instance();
    // TrackMouseEvent reports one leave and then stops, so the request is made anew on every
    // non-client move.
    const auto track = [&](quint32 flags) {
        if (!platform->trackMouseEvent(msg.hwnd, flags, HOVER_DEFAULT))
            qWarning("TrackMouseEvent failed.");
    };
    switch (msg.message) {
    case WM_PAINT:
        // Posted at low priority, so the repaint runs after this message and after more urgent
        // events. Returning false leaves the message itself to Qt.
        if (window)
            QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        return false;
    case WM_WINDOWPOSCHANGED:
        m_glow->setVisible(kvr_p()->isVisible() && !minimized && !maximized && !fullScreen);
        m_glow->updatePosition();
        return false;
    case WM_STYLECHANGED: updateWindowState(false); return false;
    case WM_NCHITTEST: *result = ncHitTest(xFromLParam(msg.lParam), yFromLParam(msg.lParam)); return true;
    case WM_NCMOUSEMOVE: track(TME_LEAVE | TME_NONCLIENT); return false;
    case WM_NCLBUTTONDOWN: {
        const int x = xFromLParam(msg.lParam);
        const int y = yFromLParam(msg.lParam);
        if (ncHitTest(x, y) == HTNOWHERE)
            return false;
        *result = 0;
        const QPointF global = kvr_fromNativeDPI(QPointF(x, y), window, false);
        const QPointF local = mapFromGlobal(global);
        // mousePressEvent() works from frameSection and hoverSubControl, so both are brought up to
        // date for this very point first. Returning true with a result of 0 keeps the system from
        // running its own button tracking.
        updateHover(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        mousePressEvent(&press);
        return true;
    }
    case WM_NCMOUSELEAVE: {
        qintptr ignored = 0;
        if (PlatformLayer::instance()->hasFunction(PlatformLayer::DwmDefWindowProc))
            platform->dwmDefWindowProc(NativeMessage{msg.hwnd, WM_NCMOUSELEAVE, 0, 0}, &ignored);
        track(TME_CANCEL | TME_NONCLIENT | TME_LEAVE);
        if (window)
            updateHover(mapFromGlobal(QPointF(kvr_cursor(window))));
        return false;
    }
    default: return false;
    }
}

void WindowTitleBarComposition::showSystemMenu(const QPoint &globalPos)
{
    kvr_showSystemMenu(window, globalPos);
}

} // namespace Kavrin
