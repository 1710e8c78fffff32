/*
 * Paints a window's caption and frame with Qt inside the window itself and starts moves and
 * resizes through system commands. install() makes the native window frameless and puts the object
 * on the application as an event filter. From then on eventFilter() forwards paint events cut down
 * to the client area and paints the frame strip after them, while resizes and state changes go to
 * updateWindowState(), which refreshes the cached size, the layout and the contents margins. A
 * caption press is held in m_pendingMove until the mouse travels. uninstall() takes the flag, the
 * mouse attributes and the mask back.
 */
#include "kavrin/frame/WindowTitleBarPrivateQt.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/FrameFunctions.h"

#include <QApplication>
#include <QPainter>
#include <QWindow>
#include <QWizard>

namespace Kavrin {

MouseEventQt::MouseEventQt(const QSinglePointEvent &event, const QPointF &localPos)
    : QMouseEvent(event.type(), localPos, event.scenePosition(), event.globalPosition(), event.button(),
                  event.buttons(), event.modifiers(), event.pointingDevice())
{
    // The base constructor takes no timestamp, so it is copied here. The copy starts out
    // unaccepted, unlike a fresh QEvent, so an accepted state after delivery comes from the
    // receiver.
    setTimestamp(event.timestamp());
    setAccepted(false);
}

PaintEventQt::PaintEventQt(const QRegion &region, const QRect &rect)
    : QPaintEvent(region)
{
    // The base constructor derives the rectangle from the region's bounds; the caller's rectangle
    // replaces it.
    m_rect = rect;
}

WindowTitleBarPrivateQt::WindowTitleBarPrivateQt(WindowTitleBar *q)
    : WindowTitleBarPrivate(q)
{
}

WindowTitleBarPrivateQt::~WindowTitleBarPrivateQt()
{
    // Detaching in this destructor lets virtual calls made on the way still reach the overrides of
    // this class; from the base destructor they would not.
    setWindow(nullptr);
}

bool WindowTitleBarPrivateQt::keepsNativeFrame()
{
    // Where the window manager draws a frame of its own, ours would be a
    // second one, and a caption it does not know could not move the window.
    return false;
}

bool WindowTitleBarPrivateQt::isStyled() const
{
    // The window is frameless and nothing but us draws its caption: an
    // unstyled one would have no height and no buttons.
    return true;
}

bool WindowTitleBarPrivateQt::isActive() const
{
    return window && window->isActiveWindow();
}

void WindowTitleBarPrivateQt::showSystemMenu(const QPoint &)
{
}

void WindowTitleBarPrivateQt::setFrameless(bool frameless)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    // Without a native window there are no flags to change, so the call does nothing.
    if (!handle || keepsNativeFrame())
        return;
    // Set on the native window only: changing the widget's flags would
    // re-create the window, which the window manager then places anew.
    const Qt::WindowFlags flags = handle->flags();
    if (frameless) {
        // Remembers whether the hint was added here. A window that was frameless beforehand gives
        // false, and a later setFrameless(false) then leaves its flag alone.
        m_madeFrameless = !(flags & Qt::FramelessWindowHint);
        if (m_madeFrameless)
            handle->setFlags(flags | Qt::FramelessWindowHint);
    } else if (m_madeFrameless) {
        m_madeFrameless = false;
        handle->setFlags(flags & ~Qt::FramelessWindowHint);
    }
}

bool WindowTitleBarPrivateQt::install()
{
    // On an installed object the base part is skipped and only the window setup below runs again.
    if (!installed && !WindowTitleBarPrivate::install())
        return false;
    if (!window)
        return true;
    // The frameless hint is masked out, so the recorded flags describe the window without the
    // change made by setFrameless().
    windowFlags = int(window->windowFlags() & ~Qt::FramelessWindowHint);
    QWindow *handle = window->windowHandle();
    // Geometry and visibility are read before the flags change, because that change can hide or
    // place the window anew; both are put back below.
    const QRect geometry = handle->geometry();
    const bool wasVisible = window->isVisible();
    // The filter is off while attributes and flags change, so events sent in between do not run
    // through eventFilter() with the window half set up.
    QCoreApplication::instance()->removeEventFilter(this);
    window->setAttribute(Qt::WA_Hover);
    window->setAttribute(Qt::WA_MouseTracking);
    setFrameless(true);
    // Changing the flags may have replaced the native window.
    if (QWindow *current = window->windowHandle()) {
        current->setGeometry(geometry);
        // The screen signal belongs to one QWindow, so a replaced native window needs a new
        // connection.
        if (current != handle) {
            disconnect(m_screenConnection);
            m_screenConnection =
                connect(current, &QWindow::screenChanged, this, &WindowTitleBarPrivateQt::screenChanged);
        }
    }
    if (wasVisible)
        window->show();
    QCoreApplication::instance()->installEventFilter(this);
    return true;
}

void WindowTitleBarPrivateQt::uninstall()
{
    WindowTitleBarPrivate::uninstall();
    if (window) {
        // No real window has this size, so the next updateSize() finds a difference and calls
        // resize().
        size = QSizeF(-1, -1);
        // A window being destroyed is left as it is; there is no point in giving it back its flags
        // and margins.
        if (!destroying) {
            QCoreApplication::instance()->removeEventFilter(this);
            const bool wasVisible = window->isVisible();
            // Without a native window this is a null rectangle, which the isValid() test below
            // turns into no geometry change.
            const QRect geometry = window->windowHandle() ? window->windowHandle()->geometry() : QRect();
            window->setAttribute(Qt::WA_Hover, false);
            window->setAttribute(Qt::WA_MouseTracking, false);
            window->clearMask();
            setFrameless(false);
            if (window->windowHandle() && geometry.isValid())
                window->windowHandle()->setGeometry(geometry);
            if (wasVisible)
                window->show();
            QCoreApplication::instance()->installEventFilter(this);
        }
    }
    windowFlags = 0;
}

QPointF WindowTitleBarPrivateQt::mapFromGlobal(const QPointF &pos) const
{
    if (!window)
        return QPointF();
    // Caption coordinates begin inside the window by the maximised inset. With an inset of 8, the
    // window point (108, 8) becomes (100, 0); mapToGlobal() adds the same 8 back.
    const double k = maximizedInset();
    return window->mapFromGlobal(pos) - QPointF(k, k);
}

QPointF WindowTitleBarPrivateQt::mapToGlobal(const QPointF &pos) const
{
    if (!window)
        return QPointF();
    const double k = maximizedInset();
    return window->mapToGlobal(pos) + QPointF(k, k);
}

QPointF WindowTitleBarPrivateQt::mapToFrame(const QPointF &pos) const
{
    // The frame lies inside the widget, so window and frame coordinates are the same here.
    return pos;
}

void WindowTitleBarPrivateQt::updateSize()
{
    if (!window)
        return;
    const QSizeF current(window->size());
    if (!qFuzzyCompare(current.width(), size.width()) || !qFuzzyCompare(current.height(), size.height()))
        resize(current);
}

bool WindowTitleBarPrivateQt::eventFilter(QObject *watched, QEvent *event)
{
    EventDepthScope depth(this);
    if (installed && window) {
        if (watched == window->windowHandle() && event->type() == QEvent::Move && blurBehindWindowEffect != 0
            && !kvr_blurBehindSupported())
            repaintMaterialWidgets();

        if (watched == window) {
            switch (event->type()) {
            case QEvent::Paint: {
                // sendEvent() below brings the forwarded event back through this application
                // filter. With the flag set it goes on to the window instead of being cut and sent
                // again without end.
                if (m_forwardingPaint)
                    break;
                updateSize();
                auto *paint = static_cast<QPaintEvent *>(event);
                const QRect client = clientRect().toRect();
                // For a window of 800 by 600 with its client area at (1, 31) sized 798 by 568, a
                // full paint is forwarded as that client rectangle; a paint of the caption alone
                // is forwarded with an empty region.
                PaintEventQt clientPaint(QRegion(client).intersected(paint->region()),
                                         client.intersected(paint->rect()));
                m_forwardingPaint = true;
                QCoreApplication::sendEvent(window, &clientPaint);
                m_forwardingPaint = false;
                if (!extendViewIntoTitleBar) {
                    const QRegion r = frameRegion().intersected(paint->region());
                    if (!r.isEmpty()) {
                        QPainter painter(window);
                        const QPainter::CompositionMode mode = painter.compositionMode();
                        // A transparent fill in the default mode would change nothing. Clear mode
                        // really empties the strip, so a caption with translucent parts does not
                        // build up over its previous picture.
                        painter.setCompositionMode(QPainter::CompositionMode_Clear);
                        for (const QRect &rect : r)
                            painter.fillRect(rect, Qt::transparent);
                        painter.setCompositionMode(mode);
                        painter.setClipRegion(r);
                        paintTitleBar(&painter);
                    }
                }
                // The window has had its paint as clientPaint; letting the original through would
                // paint it a second time, over the frame.
                return true;
            }
            case QEvent::Resize:
            case QEvent::WindowStateChange: updateWindowState(false); break;
            // The painters dim an inactive caption even where the palette keeps
            // one colour for both states, which Qt's own repaint does not cover.
            case QEvent::WindowActivate: activationChanged(true); updateFrame(); break;
            case QEvent::WindowDeactivate: activationChanged(false); updateFrame(); break;
            default: break;
            }
        }
        if (filterMouseEvent(watched, event))
            return true;
    }
    return WindowTitleBarPrivate::eventFilter(watched, event);
}

void WindowTitleBarPrivateQt::updateWindowState(bool force)
{
    if (!window)
        return;
    const Qt::WindowStates s = window->windowState();
    const bool nowMaximized = s & Qt::WindowMaximized;
    const bool nowMinimized = s & Qt::WindowMinimized;
    const bool changed = bool(maximized) != nowMaximized || bool(minimized) != nowMinimized;
    maximized = nowMaximized;
    minimized = nowMinimized;
    const bool nowFullScreen = s & Qt::WindowFullScreen;
    if (bool(fullScreen) != nowFullScreen) {
        fullScreen = nowFullScreen;
        updateSize();
    } else {
        updateSize();
        // A plain resize ends here: the size and margins are brought up to date, but the layout is
        // not recomputed. A changed state or force goes on to updateLayout().
        if (!changed && !force) {
            updateContentsMargins();
            return;
        }
    }
    if (!destroying)
        updateLayout();
    updateContentsMargins();
}

void WindowTitleBarPrivateQt::updateContentsMargins()
{
    if (!window)
        return;
    // The window's own margins are the base, and the frame is added to them. Saved margins of 0,
    // client margins (1, 31, 1, 1) and an inset of 8 give (9, 39, 9, 9). In full screen the saved
    // margins stand alone.
    QMargins target = savedContentsMargins;
    if (!fullScreen) {
        const int inset = qRound(maximizedInset());
        target += QMargins(qRound(clientMargins.left()) + inset, qRound(clientMargins.top()) + inset,
                           qRound(clientMargins.right()) + inset, qRound(clientMargins.bottom()) + inset);
    }
    if (target != window->contentsMargins()) {
        window->setContentsMargins(target);
        repairWizardMargins();
    }
}

void WindowTitleBarPrivateQt::repairWizardMargins()
{
    if (!qwizardSupports || !window || !qobject_cast<QWizard *>(window))
        return;
    // The margins set on the wizard are copied to the first child widget found, so that its
    // contents keep clear of the frame too.
    QWidget *first = window->findChild<QWidget *>();
    if (first && first->contentsMargins() != window->contentsMargins())
        first->setContentsMargins(window->contentsMargins());
}

bool WindowTitleBarPrivateQt::filterMouseEvent(QObject *watched, QEvent *event)
{
    if (m_pendingMove && window && watched == window->windowHandle()) {
        if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            m_pendingMove = false;
            // A motion without the left button means the release never came this way; the pending
            // move is dropped and the event handled as usual.
            if (move->buttons() & Qt::LeftButton) {
                const unsigned command = kvr_systemCommandFromFrameSection(window, false, Qt::TitleBarArea);
                // The window manager moves the window from here on; the first
                // motion (a pixel or two) is the only distance it does not see.
                if (kvr_sendSystemCommand(window, int(command), m_pendingMovePos.toPoint(), false))
                    setPressedSubControl(0);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Released before any motion: it was a plain click, so no move starts.
            m_pendingMove = false;
        }
    }
    return WindowTitleBarPrivate::filterMouseEvent(watched, event);
}

// Returns true when the press is used up here. The caption section waits for motion, other
// sections start their system command at once, and false leaves the press to the caller.
bool WindowTitleBarPrivateQt::nonClientMousePress(Qt::MouseButton button, const QPointF &globalPos, int section)
{
    if (button != Qt::LeftButton || !window)
        return false;
    if (section == Qt::TitleBarArea && isDoubleClick(globalPos)) {
        if (maximized)
            window->showNormal();
        else
            window->showMaximized();
        return true;
    }
    // A maximised window stays where it is; only a double click restores it.
    if (keepsNativeFrame() || maximized || fullScreen)
        return false;
    if (section == Qt::TitleBarArea) {
        // The move starts when the mouse travels: a window manager that took
        // the press of a plain click would leave Qt waiting for its release,
        // and the click after it (the second half of a double click) lost.
        m_pendingMove = true;
        m_pendingMovePos = globalPos;
        return true;
    }
    // Frameless, the window moves and resizes only when we ask the system to.
    const unsigned command =
        kvr_systemCommandFromFrameSection(window, false, Qt::WindowFrameSection(section));
    // This value stands for a section that has no system command.
    if (command == 0xFFFFFFFF)
        return false;
    if (!kvr_sendSystemCommand(window, int(command), globalPos.toPoint(), false))
        return false;
    // The system follows the mouse from here on, so no control may stay pressed waiting for a
    // release.
    setPressedSubControl(0);
    return true;
}

} // namespace Kavrin
