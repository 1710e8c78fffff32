/*
 * Gives a native window its own caption and frame by answering its non-client messages and
 * painting into its window DC. install() registers the native event filter and reads the window's
 * state; handleMessage() then keeps the flags in step with the native style, answers hit tests and
 * turns non-client presses into Qt mouse events. Frame sizes travel through customMargins() to the
 * platform plugin as a window property. paintFrame() draws the caption into frameImage and copies
 * strips of it to the screen, and paint() reuses that image inside the client area. While disabled
 * is set, messages other than WM_NCCREATE pass untouched.
 */
#include "kavrin/frame/WindowTitleBarPrivateWin.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/PlatformLayer.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/FrameGlow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QStyle>
#include <QWindow>

#include <algorithm>

// Qt's record of the widget that took the last press; cleared when a press
// becomes a system command, or the release would go to that widget.
extern Q_WIDGETS_EXPORT QWidget *qt_button_down;

namespace Kavrin {

using namespace Native;

// Starts disabled, so messages are ignored until syncNonClientState() has read the real state of a
// window and clears the flag.
WindowTitleBarPrivateWin::WindowTitleBarPrivateWin(WindowTitleBar *q)
    : WindowTitleBarPrivate(q)
    , frameImage(0, 0, ImageHDC::systemFormat())
    , active(1)
    , disabled(1)
    , ownStyleChange(0)
    , marginsDirty(0)
    , frameChanged(0)
    , m_glow(std::make_unique<FrameGlow>(this))
{
    kvr_initializeDrawingResources();
}

WindowTitleBarPrivateWin::~WindowTitleBarPrivateWin()
{
    // The glow must outlive the detaching, since resetNonClient() calls it without a null check.
    setWindow(nullptr);
    m_glow->destroyWindows();
    m_glow.reset();
}

WId WindowTitleBarPrivateWin::nativeWindow() const
{
    // internalWinId() gives 0 for a widget without a native window, where winId() would create
    // one.
    return window ? window->internalWinId() : 0;
}

QRect WindowTitleBarPrivateWin::nativeWindowRect() const
{
    // Native pixels in screen coordinates, frame included; callers convert where they need logical
    // ones.
    QRect rect;
    PlatformLayer::instance()->getWindowRect(nativeWindow(), &rect);
    return rect;
}

bool WindowTitleBarPrivateWin::install()
{
    // Only a top-level window that already has its native handle qualifies. The test comes before
    // the base install, so a refusal leaves nothing half installed.
    if (!window || !window->isWindow() || !window->internalWinId())
        return false;
    if (!WindowTitleBarPrivate::install())
        return false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A window that cannot be resized gets no glow; host 0 is also what hasGlowWindow() reads as
    // none.
    m_glow->setHostWindow(resizible ? nativeWindow() : 0);
    // The native window exists by now, so its WM_NCCREATE has gone by and the state has to be read
    // here.
    syncNonClientState();
    windowFlags = int(window->windowFlags());
    return true;
}

void WindowTitleBarPrivateWin::uninstall()
{
    WindowTitleBarPrivate::uninstall();
    // The application object may already be gone at shutdown. The filter comes off before
    // resetNonClient(), whose changes then do not come back as messages.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    windowFlags = 0;
    resetNonClient(destroying);
}

bool WindowTitleBarPrivateWin::isActive() const
{
    // Follows WM_NCACTIVATE, not Qt's idea of the active window, so the caption painted during
    // that message already has the new state.
    return active;
}

bool WindowTitleBarPrivateWin::hasGlowWindow() const
{
    return m_glow && m_glow->hostWindow() != 0;
}

QPointF WindowTitleBarPrivateWin::mapFromGlobal(const QPointF &pos) const
{
    // Measured from the outer corner of the window, not the client area. At 100 percent scale a
    // maximised window at (-8, -8) with an inset of 8 maps the global point (100, 10) to (100,
    // 10): 8 is gained from the origin and lost to the inset.
    const QPointF origin = kvr_fromNativeDPI(QPointF(nativeWindowRect().topLeft()), window, false);
    const double k = maximizedInset();
    return pos - origin - QPointF(k, k);
}

QPointF WindowTitleBarPrivateWin::mapToGlobal(const QPointF &pos) const
{
    const QPointF origin = kvr_fromNativeDPI(QPointF(nativeWindowRect().topLeft()), window, false);
    const double k = maximizedInset();
    return pos + origin + QPointF(k, k);
}

QPointF WindowTitleBarPrivateWin::mapToFrame(const QPointF &pos) const
{
    // Here the frame lies outside the client area: with margins of 1 and 31, the client point (10,
    // 5) is (11, 36) in the frame.
    return pos + QPointF(clientMargins.left(), clientMargins.top());
}

QMarginsF WindowTitleBarPrivateWin::systemFrameMargins() const
{
    return kvr_fromNativeDPI(QMarginsF(kvr_getWindowFrameMargings(window)), window, true);
}

void WindowTitleBarPrivateWin::syncNonClientState()
{
    const WId hwnd = nativeWindow();
    PlatformLayer *platform = PlatformLayer::instance();
    normalGeometry = QRect();
    if (!kvr_isCompositionAvailable()) {
        QRect rect;
        platform->getWindowRect(hwnd, &rect);
        // The right and bottom edges are computed because a native rectangle excludes them, while
        // QRect::right() is one less: x 0 and width 100 must give 100, not 99.
        NativeRect rc{rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
        platform->sendMessage(NativeMessage{hwnd, WM_NCCALCSIZE, 0, qintptr(&rc)});
    }
    if (PlatformLayer::instance()->hasFunction(PlatformLayer::SetWindowTheme) && !PlatformLayer::instance()->hasFunction(PlatformLayer::DwmIsCompositionEnabled))
        platform->setWindowTheme(hwnd, QString(), QString());
    active = platform->activeWindow() == hwnd;
    const quint32 style = platform->getWindowLong(hwnd, GWL_STYLE);
    maximized = (style & WS_MAXIMIZE) != 0;
    minimized = (style & WS_MINIMIZE) != 0;
    // Full screen is judged by the style alone: a window without WS_THICKFRAME counts as full
    // screen, here and in syncWindowStyle().
    fullScreen = (style & WS_THICKFRAME) == 0;
    // Cleared last, so handleMessage() starts to act only once the flags above are right.
    disabled = false;
}

// Compares the native style with the cached flags and notes what has to follow: marginsDirty asks
// for new frame margins, frameChanged for a redraw before the next frame paint. It changes no
// window itself.
void WindowTitleBarPrivateWin::syncWindowStyle()
{
    const quint32 style = PlatformLayer::instance()->getWindowLong(nativeWindow(), GWL_STYLE);
    // The flags still hold the previous state here, so this keeps the last rectangle the window
    // had while it was neither maximised, minimised nor full screen.
    if (!maximized && !minimized && !fullScreen)
        normalGeometry = nativeWindowRect();
    const bool nowMaximized = style & WS_MAXIMIZE;
    if (nowMaximized != bool(maximized)) {
        maximized = nowMaximized;
        marginsDirty = true;
    }
    const bool nowMinimized = style & WS_MINIMIZE;
    if (nowMinimized != bool(minimized)) {
        // Takes the old value before it is overwritten: going from minimised to normal sets
        // frameChanged, while becoming minimised clears it.
        frameChanged = minimized;
        minimized = nowMinimized;
    }
    const bool nowFullScreen = !(style & WS_THICKFRAME);
    if (nowFullScreen != bool(fullScreen)) {
        // As above, set on leaving full screen and cleared on entering it.
        frameChanged = fullScreen;
        fullScreen = nowFullScreen;
        marginsDirty = true;
    }
}

void WindowTitleBarPrivateWin::resetNonClient(bool destroyingWindow)
{
    // Set before updateFrameMargins() runs: customMargins() then yields zero margins, and the
    // function stops before it touches the window's position.
    disabled = true;
    normalGeometry = QRect();
    // An empty QSize converts to (-1, -1), which differs from any real size, so the next
    // WM_NCPAINT sees a change.
    resize(QSizeF(QSize()));
    m_glow->setHostWindow(0);
    if (!destroyingWindow)
        updateFrameMargins(true);
}

QMargins WindowTitleBarPrivateWin::customMargins() const
{
    if (disabled || fullScreen || !window)
        return QMargins();
    const double k = maximizedInset();
    const QMargins wanted = kvr_toNativeDPI(clientMargins + QMarginsF(k, k, k, k), window, true);
    // The result is the difference from the standard frame and is often negative. A standard frame
    // of (8, 31, 8, 8) and wanted margins of (1, 31, 1, 1) give (-7, 0, -7, -7).
    return wanted - kvr_getWindowFrameMargings(window);
}

// Hands the margins to the platform plugin and makes the system recompute the frame. With
// moveWindow the window is set to the rectangle it already has; otherwise a normal window is put
// back to its last normal rectangle.
void WindowTitleBarPrivateWin::updateFrameMargins(bool moveWindow)
{
    // Cleared first: setWindowPos() below leads to WM_WINDOWPOSCHANGED, and with the flag still
    // set handleMessage() would come back here.
    marginsDirty = false;
    if (!window || !window->isWindow() || !window->internalWinId() || minimized)
        return;
    const QMargins margins = customMargins();
    updateDwmFrame(!disabled);
    // The platform plugin adds these to the standard frame when it answers
    // the window's WM_NCCALCSIZE.
    if (QWindow *handle = window->windowHandle())
        handle->setProperty("_q_windowsCustomMargins", QVariant::fromValue(margins));
    if (disabled)
        return;
    const WId hwnd = nativeWindow();
    if (moveWindow) {
        // SWP_FRAMECHANGED brings on a WM_NCCALCSIZE even for an unchanged rectangle, so the
        // property must be in place before this call.
        PlatformLayer::instance()->setWindowPos(hwnd, 0, nativeWindowRect(), SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    if (maximized || fullScreen)
        return;
    // Taken out before use, because setWindowPos() sends WM_WINDOWPOSCHANGING and
    // syncWindowStyle() may then store a new rectangle in the same field.
    const QRect restore = normalGeometry;
    normalGeometry = QRect();
    if (!restore.isEmpty())
        PlatformLayer::instance()->setWindowPos(hwnd, 0, restore, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool WindowTitleBarPrivateWin::updateDwmFrame(bool enabled)
{
    if (!PlatformLayer::instance()->hasFunction(PlatformLayer::DwmExtendFrameIntoClientArea) || !PlatformLayer::instance()->hasFunction(PlatformLayer::DwmSetWindowAttribute))
        return false;
    PlatformLayer *platform = PlatformLayer::instance();
    const WId hwnd = nativeWindow();
    platform->dwmSetWindowAttribute(hwnd, DWMWA_BORDER_COLOR, nativeBorder ? DWMWA_COLOR_DEFAULT : DWMWA_COLOR_NONE);
    // Zero margins take back an earlier extension. That is what a disabled frame gets, and also a
    // styled one with a blur effect.
    QMargins margins;
    if (enabled && !(isStyled() && blurBehindWindowEffect != 0))
        margins.setTop(kvr_getWindowFrameMargings(window).top());
    platform->dwmExtendFrameIntoClientArea(hwnd, margins);
    platform->dwmSetWindowAttribute(hwnd, DWMWA_ALLOW_NCPAINT, enabled ? 1 : 0);
    return true;
}

void WindowTitleBarPrivateWin::updateStyle()
{
    if (!kvr_p()->isVisible() || disabled)
        return;
    if (kvr_isWindows10OrGreater()) {
        const QMarginsF m = systemFrameMargins();
        const double d = kvr_getWindowDPI(window) / 96.0;
        // Keeps a thin line of the system frame on three sides: at 96 DPI d is 1, so a side of 8
        // hides 7. The top is not hidden at all.
        hiddenFrameMargins = QMarginsF(m.left() - d, 0, m.right() - d, m.bottom() - d);
    } else {
        hiddenFrameMargins = QMarginsF();
    }
    WindowTitleBarPrivate::updateStyle();
    updateFrameMargins(true);
    if (!destroying)
        updateLayout();
}

// With a styled caption the base class places the buttons. Otherwise the system draws them, and
// their place is asked of DWM; if that fails, the rectangle stays empty, which paintFrame() takes
// as no buttons to spare.
void WindowTitleBarPrivateWin::updateSystemButtonsRect()
{
    if (isStyled()) {
        WindowTitleBarPrivate::updateSystemButtonsRect();
        return;
    }
    systemButtonsRect = QRectF();
    if (!PlatformLayer::instance()->hasFunction(PlatformLayer::DwmGetWindowAttribute))
        return;
    QRect bounds;
    if (PlatformLayer::instance()->dwmGetWindowRectAttribute(nativeWindow(), DWMWA_CAPTION_BUTTON_BOUNDS, &bounds) < 0)
        return;
    QRectF r = kvr_fromNativeDPI(QRectF(bounds), window, true);
    // Only the width and vertical place of the reported bounds are kept; the right edge is laid on
    // that of the caption, at 800 for a width of 800.
    r.moveRight(qRound(size.width()));
    systemButtonsRect = r;
}

int WindowTitleBarPrivateWin::hitTestNativeButton(const QPointF &pos) const
{
    if (!PlatformLayer::instance()->hasFunction(PlatformLayer::DwmDefWindowProc))
        return 0;
    const QPoint q = kvr_toNativeDPI(mapToGlobal(pos).toPoint(), window, false);
    qintptr r = 0;
    // A hit test message made up here lets DWM say which of its buttons lies at the point; it
    // expects native screen coordinates.
    PlatformLayer::instance()->dwmDefWindowProc(NativeMessage{nativeWindow(), WM_NCHITTEST, 0, makeLParam(q.x(), q.y())}, &r);
    switch (r) {
    case HTMINBUTTON: return QStyle::SC_TitleBarMinButton;
    // The system has one code for maximise and restore, so a maximised window reports the maximise
    // button as well.
    case HTMAXBUTTON: return QStyle::SC_TitleBarMaxButton;
    case HTCLOSE: return QStyle::SC_TitleBarCloseButton;
    case HTHELP: return QStyle::SC_TitleBarContextHelpButton;
    default: return 0;
    }
}

// Translates a caption control into the answer for WM_NCHITTEST. HTCLIENT leaves the mouse to Qt,
// and HTNOWHERE makes the WM_NCLBUTTONDOWN branch pass the press on.
int WindowTitleBarPrivateWin::hitTestCode(int subControl)
{
    switch (subControl) {
    case QStyle::SC_TitleBarSysMenu: return HTSYSMENU;
    case QStyle::SC_TitleBarMinButton: return HTMINBUTTON;
    case QStyle::SC_TitleBarMaxButton:
    case QStyle::SC_TitleBarNormalButton: return HTMAXBUTTON;
    case QStyle::SC_TitleBarCloseButton: return HTCLOSE;
    case QStyle::SC_TitleBarContextHelpButton: return HTHELP;
    case QStyle::SC_TitleBarShadeButton:
    case QStyle::SC_TitleBarUnshadeButton:
    case QStyle::SC_TitleBarLabel: return HTCLIENT;
    // Windows has no hit test code for these buttons, so they share the answer of the default
    // case.
    case BackButton:
    case DarkModeButton:
    case SettingsButton:
    default: return HTNOWHERE;
    }
}

int WindowTitleBarPrivateWin::ncHitTest(int x, int y) const
{
    const QPointF pos = mapFromGlobal(kvr_fromNativeDPI(QPointF(x, y), window, false));
    int section = Qt::NoSection;
    const int subControl = hitTest(pos, &section);
    if (section == Qt::NoSection)
        return HTCLIENT;
    // The caption label and the resize bands stay client area for the
    // system: Qt's mouse events handle them, the glow the outer edges.
    return hitTestCode(subControl);
}

bool WindowTitleBarPrivateWin::nonClientMousePress(Qt::MouseButton button, const QPointF &globalPos, int section)
{
    const bool doubleClick = button == Qt::LeftButton && isDoubleClick(globalPos);
    pendingSysCommand =
        int(kvr_systemCommandFromFrameSection(window, doubleClick, Qt::WindowFrameSection(section)));
    // The 0xFFFFFFFF that means no command becomes -1 as an int; the same value marks the field as
    // idle afterwards.
    if (pendingSysCommand == -1)
        return false;
    kvr_sendSystemCommand(window, pendingSysCommand, globalPos.toPoint(), false);
    pendingSysCommand = -1;
    qt_button_down = nullptr;
    setPressedSubControl(0);
    return true;
}

// Tracking ends once the leave message has been delivered, so WM_NCMOUSEMOVE asks for it again
// each time. A failure costs only the hover update and is logged.
void WindowTitleBarPrivateWin::trackLeave(quint32 flags)
{
    if (!PlatformLayer::instance()->trackMouseEvent(nativeWindow(), flags, HOVER_DEFAULT))
        qWarning("TrackMouseEvent failed.");
}

void WindowTitleBarPrivateWin::setSysMenuStyle(bool on)
{
    const WId hwnd = nativeWindow();
    // setWindowLong() sends WM_STYLECHANGING and WM_STYLECHANGED before it returns. The flag makes
    // handleMessage() swallow both, or this brief change would count as a new frame.
    ownStyleChange = true;
    const quint32 style = PlatformLayer::instance()->getWindowLong(hwnd, GWL_STYLE);
    PlatformLayer::instance()->setWindowLong(hwnd, GWL_STYLE, on ? style | WS_SYSMENU : style & ~WS_SYSMENU);
    // Cleared here as well, in case the style messages did not arrive to do it.
    ownStyleChange = false;
}

// Returning true keeps the message from Qt's own window procedure; the answer is written only in
// that case.
bool WindowTitleBarPrivateWin::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const auto *msg = static_cast<const NativeMessage *>(message);
    // The filter sees messages for other windows of the application too.
    if (!window || msg->hwnd != nativeWindow())
        return false;
    qintptr answer = 0;
    if (!handleMessage(*msg, &answer))
        return false;
    if (result)
        *result = answer;
    return true;
}

bool WindowTitleBarPrivateWin::handleMessage(const NativeMessage &msg, qintptr *result)
{
    EventDepthScope depth(this);
    PlatformLayer *platform = PlatformLayer::instance();
    // Creation is what ends the quiet state, so it alone passes.
    if (disabled && msg.message != WM_NCCREATE)
        return false;
    if (ownStyleChange && (msg.message == WM_STYLECHANGING || msg.message == WM_STYLECHANGED)) {
        if (msg.message == WM_STYLECHANGED)
            ownStyleChange = false;
        *result = 0;
        return true;
    }
    const WId hwnd = msg.hwnd;
    switch (msg.message) {
    case WM_MOVE: m_glow->updatePosition(); return false;
    case WM_SETTEXT:
        // With composition the message is left alone. Without it the default handler draws the
        // system's caption with the new text, and ours has to be painted over it.
        if (PlatformLayer::instance()->hasFunction(PlatformLayer::DwmIsCompositionEnabled))
            return false;
        *result = platform->defWindowProc(msg);
        paintNonClient(1);
        return true;
    case WM_CLOSE:
        // Turns the window transitions off so that the window closes without the system's
        // animation.
        if (kvr_isCompositionAvailable() && PlatformLayer::instance()->hasFunction(PlatformLayer::DwmSetWindowAttribute))
            platform->dwmSetWindowAttribute(hwnd, DWMWA_TRANSITIONS_FORCEDISABLED, 1);
        return false;
    case WM_SHOWWINDOW:
        // Zero means the window is being hidden. Showing the glow again is left to
        // WM_WINDOWPOSCHANGING.
        if (msg.wParam == 0)
            m_glow->setVisible(false);
        return false;
    case WM_SETTINGCHANGE:
        if (msg.wParam == SPI_SETDESKWALLPAPER) {
            desktopPixmapCache = QPixmap();
        } else if (msg.wParam == 0 && msg.lParam
                   && QString::fromUtf16(reinterpret_cast<const char16_t *>(msg.lParam))
                       == QLatin1String("ImmersiveColorSet")) {
            updateStyle();
        }
        return false;
    case WM_WINDOWPOSCHANGING:
        // The flags must be current before the glow is shown or hidden from them in the next step.
        syncWindowStyle();
        m_glow->setVisible(kvr_p()->isVisible() && !minimized && !maximized && !fullScreen);
        m_glow->updatePosition();
        return false;
    case WM_WINDOWPOSCHANGED:
        // Margins wait for this message, when the new position is in force, because
        // updateFrameMargins() may call setWindowPos() itself.
        if (marginsDirty)
            updateFrameMargins(false);
        return false;
    case WM_STYLECHANGED:
        syncWindowStyle();
        // Set after syncWindowStyle(), which can have cleared it.
        frameChanged = true;
        if (marginsDirty)
            updateFrameMargins(false);
        return false;
    case WM_NCCREATE: syncNonClientState(); return false;
    // The counterpart of WM_NCCREATE: from here on the object is quiet again, and a dying window
    // gets no new margins.
    case WM_NCDESTROY: resetNonClient(true); return false;
    case WM_NCCALCSIZE:
        // Qt answers it from "_q_windowsCustomMargins".
        return false;
    case WM_NCHITTEST:
        lastHitTest = ncHitTest(xFromLParam(msg.lParam), yFromLParam(msg.lParam));
        *result = lastHitTest;
        return true;
    case WM_NCPAINT: {
        const QSizeF native = kvr_fromNativeDPI(QSizeF(nativeWindowRect().size()), window, true);
        const double k = maximizedInset();
        // The inset is taken off on both sides: 1200 by 900 native pixels at 150 percent are 800
        // by 600, and an inset of 8 leaves 784 by 584. The caption is resized before it is
        // painted.
        const QSizeF s(int(native.width() - 2 * k), int(native.height() - 2 * k));
        if (s != size)
            resize(s);
        *result = platform->defWindowProc(msg);
        paintNonClient(msg.wParam);
        return true;
    }
    case WM_NCACTIVATE:
        // Stored first, since paintFrame() picks its background colour by isActive().
        active = msg.wParam != 0;
        activationChanged(active);
        *result = platform->defWindowProc(msg);
        // The default handler draws the system's caption; ours goes over it
        // in the new state.
        paintNonClient(1);
        return true;
    case WM_NCMOUSEMOVE: trackLeave(TME_LEAVE | TME_NONCLIENT); return false;
    case WM_NCLBUTTONDOWN: {
        const int x = xFromLParam(msg.lParam);
        const int y = yFromLParam(msg.lParam);
        // Tested again at the press position, as lastHitTest may stem from an earlier mouse
        // position.
        lastHitTest = ncHitTest(x, y);
        if (lastHitTest == HTNOWHERE)
            return false;
        *result = 0;
        const QPointF global = kvr_fromNativeDPI(QPointF(x, y), window, false);
        const QPointF local = mapFromGlobal(global);
        updateHover(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        mousePressEvent(&press);
        // An unaccepted press goes back to the system for its usual handling.
        return press.isAccepted();
    }
    case WM_SYSKEYDOWN:
        // Windows does not open its menu on Alt+Space for a window without WS_SYSMENU, so it is
        // shown from here.
        if (!(platform->getWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU) && msg.wParam == quintptr(VK_SPACE)
            && (platform->isKeyDown(VK_LMENU) || platform->isKeyDown(VK_RMENU)) && window) {
            showSystemMenu(window->geometry().topLeft());
            *result = 0;
            return true;
        }
        return false;
    case WM_MOVING: repaintMaterialWidgets(); return false;
    case WM_NCMOUSELEAVE: {
        qintptr ignored = 0;
        // DWM is told of the leave too, so that buttons it draws itself lose their hover look.
        if (PlatformLayer::instance()->hasFunction(PlatformLayer::DwmDefWindowProc))
            platform->dwmDefWindowProc(NativeMessage{hwnd, WM_NCMOUSELEAVE, 0, 0}, &ignored);
        trackLeave(TME_CANCEL | TME_NONCLIENT | TME_LEAVE);
        // The pointer may have gone into the client area and not out of the window, so hover is
        // worked out from where it really is.
        if (window)
            updateHover(mapFromGlobal(QPointF(kvr_cursor(window))));
        *result = 0;
        return true;
    }
    case WM_DPICHANGED:
    case WM_THEMECHANGED:
    case WM_DWMCOLORIZATIONCOLORCHANGED: updateStyle(); return false;
    case WM_POPUPSYSTEMMENU:
        // The default handler needs WS_SYSMENU to show the menu, so the style is on just for the
        // length of that call.
        setSysMenuStyle(true);
        *result = platform->defWindowProc(msg);
        setSysMenuStyle(false);
        return true;
    default: return false;
    }
}

bool WindowTitleBarPrivateWin::paintNonClient(quintptr wParam)
{
    if (!kvr_p()->isVisible() || minimized || fullScreen)
        return false;
    PlatformLayer *platform = PlatformLayer::instance();
    const WId hwnd = nativeWindow();
    if (frameChanged) {
        // Cleared before the call, because RDW_UPDATENOW delivers paint messages before
        // redrawWindow() returns.
        frameChanged = false;
        platform->redrawWindow(hwnd, QRegion(), RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOFRAME);
    }
    // In WM_NCPAINT a wParam of 1 stands for the whole frame; other values are a region handle
    // that limits the painting.
    const HDC hdc = wParam == 1 ? platform->getDCEx(hwnd, 0, DCX_WINDOW | DCX_USESTYLE)
                                : platform->getDCEx(hwnd, wParam, DCX_WINDOW | DCX_USESTYLE | DCX_INTERSECTRGN);
    if (!hdc)
        return false;
    paintFrame(hdc);
    // The DC has to go back on this path, as it came from getDCEx().
    platform->releaseDC(hwnd, hdc);
    return true;
}

// Splits a frame paint into growth, the bands uncovered since the last paint, and frame, the four
// sides. With margins (8, 31, 8, 8), a window at (100, 100) growing from 800 by 600 to 850 by 600
// gets left 8 and right 8 + 950 - 900 = 58. The growth is then x 0 to 8 and x 792 to 850 at full
// height.
WindowTitleBarPrivateWin::FrameStrips WindowTitleBarPrivateWin::frameStrips(const QRect &lastRect, const QRect &now,
                                                                             const QMargins &m)
{
    // Before the first paint there is nothing to compare with, so the window counts as unchanged
    // and has no growth.
    const QRect last = lastRect.isEmpty() ? now : lastRect;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    if (now.width() > last.width()) {
        left = std::max(0, m.left() + last.left() - now.left());
        right = std::max(0, m.right() + (now.x() + now.width()) - (last.x() + last.width()));
    }
    if (now.height() > last.height()) {
        top = std::max(0, m.top() + last.top() - now.top());
        bottom = std::max(0, m.bottom() + (now.y() + now.height()) - (last.y() + last.height()));
    }
    const int w = now.width();
    const int h = now.height();
    FrameStrips strips;
    for (const QRect &r : {QRect(0, 0, left, h), QRect(w - right, 0, right, h), QRect(0, h - bottom, w, bottom),
                           QRect(0, 0, w, top)}) {
        // A side of zero width makes an empty rectangle, which is dropped.
        if (!r.isEmpty())
            strips.growth << r;
    }
    for (const QRect &r : {QRect(0, 0, m.left(), h), QRect(w - m.right(), 0, m.right(), h),
                           QRect(0, h - m.bottom(), w, m.bottom()), QRect(0, 0, w, m.top())}) {
        if (!r.isEmpty())
            strips.frame << r;
    }
    if (!strips.growth.isEmpty()) {
        // The rounded bottom corners of the frame are repainted whole.
        const int x = qRound(m.bottom() * 2.5);
        if (x > 0)
            strips.frame << QRect(0, h - x, x, x) << QRect(w - x, h - x, x, x);
    }
    return strips;
}

void WindowTitleBarPrivateWin::paintFrame(HDC hdc)
{
    if (!window || frameRegion().isEmpty())
        return;
    PlatformLayer *platform = PlatformLayer::instance();
    const QColor background =
        window->palette().color(isActive() ? QPalette::Active : QPalette::Inactive, window->backgroundRole());
    const QRect w = nativeWindowRect();
    const double k = maximizedInset();
    const QMargins m = kvr_toNativeDPI(clientMargins + QMarginsF(k, k, k, k), window, true);
    const FrameStrips strips = frameStrips(lastWindowRect, w, m);
    // Stored right after the comparison, so the next paint measures growth from this rectangle.
    lastWindowRect = w;

    // The image covers the whole window in native pixels and is reallocated only when the size
    // changes. If that fails, nothing is painted this time.
    if (frameImage.size() != w.size() && !frameImage.resize(w.size()))
        return;
    const double ratio = kvr_pixelRatioDPI(window);
    // Wipes the previous picture, which translucent parts of the caption would otherwise be
    // blended onto.
    frameImage.image().fill(Qt::transparent);
    frameImage.image().setDevicePixelRatio(ratio);
    {
        QPainter painter(&frameImage.image());
        QRegion clip(QRect(QPoint(0, 0), size.toSize()));
        // The system's own buttons are left out of the clip so that the caption does not cover
        // them. For a width of 800, buttons 140 wide and a border of 1, the gap runs from 662 to
        // 798.
        if (!isStyled() && !systemButtonsRect.isEmpty()) {
            const double b = effectiveBorder();
            QRectF buttons = systemButtonsRect;
            buttons.moveRight(size.width());
            buttons.adjust(2 * b, 0, -2 * b, 0);
            clip -= QRegion(buttons.toRect());
        }
        painter.setClipRegion(clip);
        painter.translate(k, k);
        paintTitleBar(&painter);
    }

    const QImage::Format format = frameImage.image().format();
    // Newly uncovered bands get the plain background first; the frame strips drawn afterwards
    // overlap them and must end up on top.
    for (const QRect &strip : strips.growth) {
        ImageHDC tile(0, 0, format);
        // A strip whose memory cannot be had is left to the next paint.
        if (!tile.resize(strip.size()))
            continue;
        tile.image().fill(background);
        platform->bitBlt(hdc, strip, tile.hdc(), QPoint(0, 0));
    }
    for (const QRect &strip : strips.frame) {
        ImageHDC tile(0, 0, format);
        if (!tile.resize(strip.size()))
            continue;
        tile.image().fill(Qt::transparent);
        tile.image().setDevicePixelRatio(ratio);
        {
            QPainter painter(&tile.image());
            // Source mode copies the pixels with their alpha instead of blending them into the
            // tile.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPointF(0, 0), frameImage.image(), QRectF(strip));
        }
        platform->bitBlt(hdc, strip, tile.hdc(), QPoint(0, 0));
    }
}

// Paints the parts of the frame that reach into the client area, taken from the image that
// paintFrame() made last. Before the first frame paint there is no image and nothing is drawn.
void WindowTitleBarPrivateWin::paint(QPainter *painter, const QRegion &region)
{
    if (fullScreen || !window || frameImage.image().isNull())
        return;
    const double k = maximizedInset();
    const QMargins m = kvr_toNativeDPI(clientMargins + QMarginsF(k, k, k, k), window, true);
    // The part of the image that lies under the client area, in native pixels.
    const QRect r = QRect(QPoint(0, 0), frameImage.size()).marginsRemoved(m);
    // The frame image carries its device pixel ratio: source rectangles are
    // native pixels, targets logical ones.
    painter->save();
    painter->setClipRegion(region);
    if (extendViewIntoTitleBar) {
        QRect caption = r;
        caption.setHeight(kvr_toNativeDPI(int(effectiveTitleHeight()), window, true));
        painter->drawImage(QPointF(0, 0), frameImage.image(), QRectF(caption));
    }
    QRect bottom = r;
    // A band four bottom margins high. For an image 600 high with margins of 31 and 8, r runs from
    // 31 to 591, so the band starts at 592 - 32 = 560 and lands at y 561 - 32 = 529 at 100
    // percent. The 1 is there because QRect::bottom() is the last row itself. A bottom margin of 0
    // leaves the band empty.
    bottom.setTop(std::max(r.top(), r.bottom() + 1 - 4 * m.bottom()));
    if (!bottom.isEmpty()) {
        const double y = kvr_fromNativeDPI(double(r.height() - bottom.height()), window, true);
        painter->drawImage(QPointF(0, y), frameImage.image(), QRectF(bottom));
    }
    painter->restore();
}

void WindowTitleBarPrivateWin::update(const QRegion &region)
{
    if (!window)
        return;
    // redrawWindow() counts from the client area, so frame coordinates are shifted by the margins:
    // with 1 and 31, the frame's corner becomes (-1, -31).
    const QPoint offset(-qRound(clientMargins.left()), -qRound(clientMargins.top()));
    // One pixel more on each side covers what rounding to native pixels could cut off.
    const QRect grown = region.translated(offset).boundingRect().adjusted(-1, -1, 1, 1);
    // An empty region asks for the whole window, frame included.
    const QRegion native = region.isEmpty() ? QRegion() : QRegion(kvr_toNativeDPI(grown, window, true));
    PlatformLayer::instance()->redrawWindow(nativeWindow(), native, RDW_INVALIDATE | RDW_FRAME);
    // An extended view has caption pixels inside the client area, painted by Qt, so these need an
    // update of their own.
    if (extendViewIntoTitleBar) {
        const int k = qRound(maximizedInset());
        WindowTitleBarPrivate::update(QRegion(grown.translated(-k, -k)));
    }
}

bool WindowTitleBarPrivateWin::eventFilter(QObject *watched, QEvent *event)
{
    EventDepthScope depth(this);
    if (installed && window) {
        if (watched == window && event->type() == QEvent::WindowStateChange)
            updateFrame();
        if (filterMouseEvent(watched, event))
            return true;
    }
    return WindowTitleBarPrivate::eventFilter(watched, event);
}

void WindowTitleBarPrivateWin::showSystemMenu(const QPoint &globalPos)
{
    kvr_showSystemMenu(window, globalPos);
}

// Sets the menu items to match the window, shows the menu and carries out the choice. The last
// argument of enableMenuItem() is true for a greyed item: a maximised window has Restore available
// and Maximise, Size and Move greyed.
void kvr_showSystemMenu(QWidget *window, const QPoint &globalPos)
{
    if (!window)
        return;
    PlatformLayer *platform = PlatformLayer::instance();
    const WId hwnd = window->internalWinId();
    const PlatformLayer::MenuHandle menu = platform->systemMenu(hwnd);
    if (!menu)
        return;
    const Qt::WindowFlags f = window->windowFlags();
    const bool zoomed = platform->isZoomed(hwnd);
    platform->enableMenuItem(menu, SC_MINIMIZE, !(f & Qt::WindowMinimizeButtonHint));
    platform->enableMenuItem(menu, SC_MAXIMIZE, !((f & Qt::WindowMaximizeButtonHint) && !zoomed));
    platform->enableMenuItem(menu, SC_RESTORE, !zoomed);
    platform->enableMenuItem(menu, SC_SIZE, (f & Qt::MSWindowsFixedSizeDialogHint) || zoomed);
    platform->enableMenuItem(menu, SC_MOVE, zoomed);
    platform->enableMenuItem(menu, SC_CLOSE, false);
    // Close is the default item if the window has a close button and greyed if not.
    platform->setMenuItemState(menu, SC_CLOSE, (f & Qt::WindowCloseButtonHint) ? MFS_DEFAULT : MFS_GRAYED);
    const quint32 command = platform->trackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY,
                                                     kvr_toNativeDPI(globalPos, window, false), hwnd);
    // TPM_RETURNCMD makes the call return the chosen item instead of posting it, with 0 when the
    // menu is dismissed, so the command is passed on here.
    if (command != 0)
        platform->defWindowProc(NativeMessage{hwnd, WM_SYSCOMMAND, command, 0});
}

} // namespace Kavrin
