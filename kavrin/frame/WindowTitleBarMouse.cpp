/*
 * Turns Qt mouse events on the window into title bar actions: hover, press, click, cursor shape,
 * context menu and double click. filterMouseEvent() is the way in; it maps the position into title
 * bar coordinates, refreshes the hover state through updateHover() and calls the matching handler.
 * The handlers offer events to the hosted widget, to the window's own content or to
 * nonClientMousePress(), and the event's accepted flag carries the outcome from step to step. They
 * share frameSection, hoverSubControl, pressedSubControl and mouseOver, where a sub-control of 0
 * means none.
 */
#include "kavrin/frame/WindowTitleBar_p.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/frame/WindowTitleBarPrivateQt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleHints>
#include <QWindow>
#include <qpa/qplatformtheme.h>
#include <private/qguiapplication_p.h>

namespace Kavrin {

namespace {

// filterMouseEvent() casts an event to QMouseEvent on the strength of this answer, so a type added
// here must belong to that class.
bool isMouseType(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
        return true;
    default:
        return false;
    }
}

QEvent::Type contextMenuTrigger()
{
    // Worked out once, on the first call, and kept for the life of the process. Without a platform
    // theme the menu opens on the press.
    static const QEvent::Type trigger = [] {
        const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
        const bool onRelease = theme && theme->themeHint(QPlatformTheme::ContextMenuOnMouseRelease).toBool();
        return onRelease ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress;
    }();
    return trigger;
}

} // namespace

bool WindowTitleBarPrivate::filterMouseEvent(QObject *watched, QEvent *event)
{
    // While another widget holds the mouse grab, its events must reach it untouched, even when the
    // pointer is over the frame.
    if (QWidget *grabber = QWidget::mouseGrabber(); grabber && grabber != window)
        return false;
    auto *target = qobject_cast<QWindow *>(watched);
    if (!target || !window || !window->windowHandle())
        return false;
    bool ours = false;
    // Native child windows receive their own events, so the parents are walked up until the title
    // bar's window is met. Events of other top-level windows end with ours still false.
    for (QWindow *w = target; w; w = w->parent()) {
        if (w == window->windowHandle()) {
            ours = true;
            break;
        }
    }
    if (!ours)
        return false;

    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) {
        // Neither event goes on to the handlers; they just refresh the hover from the cursor's
        // present position, as a leave event carries none.
        updateHover(mapFromGlobal(QPointF(kvr_cursor(window))));
        return false;
    }
    if (!isMouseType(type))
        return false;

    auto *incoming = static_cast<QMouseEvent *>(event);
    // The handlers work on a copy whose position is relative to the title bar. The original keeps
    // its own accepted flag, so the branches below copy the result back.
    MouseEventQt copy(*incoming, mapFromGlobal(incoming->globalPosition()));

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        // Cleared before updateHover(), which stops halfway while something is pressed and would
        // leave mouseOver and the cursor as they were.
        setPressedSubControl(0);
        updateHover(copy.position());
        // A press on a resize edge goes straight to the system command, past the buttons and the
        // hosted widget that may lie under the same point.
        if (isResizeSection(frameSection)) {
            const bool handled = nonClientMousePress(copy.button(), copy.globalPosition(), frameSection);
            if (handled)
                incoming->accept();
            return handled;
        }
        if (isInFrameRegion(copy.position())) {
            mousePressEvent(&copy);
            incoming->setAccepted(copy.isAccepted());
            return copy.isAccepted();
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease:
        if (!isMouseOver())
            return false;
        mouseReleaseEvent(&copy);
        // The release handler has cleared the pressed control by now, so this call can bring
        // mouseOver and the cursor up to date after the drag.
        updateHover(copy.position());
        incoming->setAccepted(copy.isAccepted());
        return copy.isAccepted();
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
        if (!isMouseOver())
            return false;
        mouseDoubleClickEvent(&copy);
        incoming->setAccepted(copy.isAccepted());
        return copy.isAccepted();
    default:
        updateHover(copy.position());
        if (!isInFrameRegion(copy.position()))
            return false;
        mouseMoveEvent(&copy);
        incoming->setAccepted(copy.isAccepted());
        return copy.isAccepted();
    }
}

void WindowTitleBarPrivate::updateHover(const QPointF &pos)
{
    frameSection = frameSectionAt(pos);
    // hoverSubControl follows the pointer even while something is pressed. mouseReleaseEvent()
    // compares the two to decide on a click, and the painting shows the pressed button as active
    // just while they agree.
    const int hover = frameSection != Qt::NoSection ? hitTestSubControl(pos) : 0;
    if (hover != hoverSubControl) {
        const int old = hoverSubControl;
        hoverSubControl = hover;
        if (old != 0)
            update(subControlRect(old).toRect());
        if (hover != 0)
            update(subControlRect(hover).toRect());
    }
    // During a press mouseOver and the cursor stay frozen, so dragging off the frame sends no out
    // event, which would drop the pressed control.
    if (pressedSubControl != 0)
        return;
    const bool over = isInFrameRegion(pos);
    if (mouseOver && !over)
        mouseOutEvent(pos.toPoint());
    else if (!mouseOver && over)
        mouseOverEvent(pos.toPoint());
    mouseOver = over;
    updateCursor();
}

void WindowTitleBarPrivate::updateCursor()
{
    if (!window)
        return;
    // Resize shapes win over everything else. Away from the edges the hosted part's cursor counts,
    // and without one the shape set here is taken back.
    switch (frameSection) {
    case Qt::LeftSection:
    case Qt::RightSection: setWindowCursor(QCursor(Qt::SizeHorCursor)); return;
    case Qt::TopLeftSection:
    case Qt::BottomRightSection: setWindowCursor(QCursor(Qt::SizeFDiagCursor)); return;
    case Qt::TopSection:
    case Qt::BottomSection: setWindowCursor(QCursor(Qt::SizeVerCursor)); return;
    case Qt::TopRightSection:
    case Qt::BottomLeftSection: setWindowCursor(QCursor(Qt::SizeBDiagCursor)); return;
    default: break;
    }
    if (isMouseOver() && backstageWidget && backstageWidget->hasCursor())
        setWindowCursor(backstageWidget->cursor());
    else
        restoreWindowCursor();
}

void WindowTitleBarPrivate::setWindowCursor(const QCursor &cursor)
{
    if (!window || !window->windowHandle())
        return;
    window->setCursor(cursor);
    window->windowHandle()->setCursor(cursor);
    // Marks the shape as set here, so that restoreWindowCursor() does nothing on plain hover moves
    // and leaves a cursor the application chose alone.
    cursorOverridden = true;
}

void WindowTitleBarPrivate::restoreWindowCursor()
{
    if (!cursorOverridden || !window || !window->windowHandle())
        return;
    window->setCursor(QCursor());
    window->windowHandle()->unsetCursor();
    cursorOverridden = false;
}

void WindowTitleBarPrivate::setPressedSubControl(int subControl)
{
    // Both the old and the new control are repainted, because the pressed look depends on this
    // field.
    if (pressedSubControl != 0)
        update(subControlRect(pressedSubControl).toRect());
    pressedSubControl = subControl;
    if (subControl != 0)
        update(subControlRect(subControl).toRect());
}

bool WindowTitleBarPrivate::forwardToWindow(QEvent *event)
{
    // The flag is up just for the length of the call. The callers check window and its handle
    // beforehand, and they go by the event's accepted state, not by the value returned.
    forwardingToWindow = true;
    // QObject's public entry reaches the window's own handler, past every filter.
    QObject *handle = window->windowHandle();
    const bool result = handle->event(event);
    forwardingToWindow = false;
    return result;
}

void WindowTitleBarPrivate::mousePressEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    // Any control but the label takes the press itself, while a press on the label is offered to
    // the hosted widget. For example, a left press on the close button is accepted here, recorded
    // as pressed and goes no further; the click follows on release.
    if (!isResizeSection(frameSection) && hoverSubControl != 0) {
        if (hoverSubControl != QStyle::SC_TitleBarLabel) {
            e->accept();
        } else if (backstageWidget && backstageWidget->widget()) {
            backstageWidget->send_mousePressEvent(e);
            if (e->isAccepted() && window)
                window->setFocus(Qt::OtherFocusReason);
        }
    }
    setPressedSubControl(hoverSubControl);

    // The press's own accepted state is its result: a press that nothing
    // took and that was not forwarded goes on to the system.
    bool handled = false;
    // Buttons other than the left end here as accepted, so a right press can open the menu but
    // doesn't start a move through nonClientMousePress().
    if (e->isAccepted() || e->button() != Qt::LeftButton) {
        contextMenuMouseEvent(e);
        e->accept();
        handled = true;
    }
    if (extendViewIntoTitleBar && window && window->windowHandle() && !handled)
        forwardToWindow(e);
    if (e->isAccepted())
        return;
    // Reached by a left press that neither a button, the hosted widget nor the window's content
    // took, such as one on the empty caption.
    if (nonClientMousePress(e->button(), e->globalPosition(), frameSection))
        e->accept();
}

void WindowTitleBarPrivate::mouseReleaseEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    if (backstageWidget && backstageWidget->widget())
        backstageWidget->send_mouseReleaseEvent(e);
    // A click needs press and release on the same control; dragging off a button before letting go
    // cancels it.
    if (!e->isAccepted() && e->button() == Qt::LeftButton && pressedSubControl != 0
        && pressedSubControl == hoverSubControl) {
        clickSubControl(e);
        // The click may have changed the window's state and moved the buttons away from the
        // pointer, so the next updateHover() starts from nothing.
        hoverSubControl = 0;
    }
    contextMenuMouseEvent(e);
    // Comes after clickSubControl() and the context menu, since both read pressedSubControl to
    // know what was hit.
    setPressedSubControl(0);
    if (extendViewIntoTitleBar && window && window->windowHandle() && !e->isAccepted())
        forwardToWindow(e);
}

void WindowTitleBarPrivate::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    if (backstageWidget && backstageWidget->widget())
        backstageWidget->send_mouseDoubleClickEvent(e);
    if (extendViewIntoTitleBar && window && window->windowHandle() && !e->isAccepted())
        forwardToWindow(e);
    // A double click left open on the label can still be handled further on. Elsewhere, also with
    // no control under the pointer, it is taken.
    if (!e->isAccepted() && hoverSubControl != QStyle::SC_TitleBarLabel)
        e->accept();
}

void WindowTitleBarPrivate::mouseMoveEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    if (backstageWidget && backstageWidget->widget())
        backstageWidget->send_mouseMoveEvent(e);
    if (extendViewIntoTitleBar && window && window->windowHandle() && !e->isAccepted())
        forwardToWindow(e);
}

void WindowTitleBarPrivate::mouseOverEvent(const QPoint &pos)
{
    if (backstageWidget && backstageWidget->widget())
        backstageWidget->send_mouseOverEvent(pos);
}

void WindowTitleBarPrivate::mouseOutEvent(const QPoint &pos)
{
    setPressedSubControl(0);
    if (backstageWidget && backstageWidget->widget())
        backstageWidget->send_mouseOutEvent(pos);
}

void WindowTitleBarPrivate::contextMenuEvent(QContextMenuEvent *e)
{
    e->setAccepted(false);
    if (backstageWidget && backstageWidget->widget())
        backstageWidget->send_contextMenuEvent(e);
    // The hosted widget is asked first. The system menu then opens just for a press that began on
    // the icon or the label, not on one of the buttons.
    if (!e->isAccepted()
        && (pressedSubControl == QStyle::SC_TitleBarSysMenu || pressedSubControl == QStyle::SC_TitleBarLabel)) {
        showSystemMenu(e->globalPos());
        e->accept();
    }
}

void WindowTitleBarPrivate::contextMenuMouseEvent(QMouseEvent *e)
{
    // The position is already relative to the title bar, as frameRegion() expects. Depending on
    // the platform the trigger is the press or the release, and this method is called from both
    // handlers.
    if (e->type() != contextMenuTrigger() || e->button() != Qt::RightButton
        || !frameRegion().contains(e->position().toPoint()))
        return;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, e->position().toPoint(), e->globalPosition().toPoint(),
                           e->modifiers());
    contextMenuEvent(&menu);
}

void WindowTitleBarPrivate::clickSubControl(QMouseEvent *)
{
    // Acts on pressedSubControl, not on the event, so it must run before that field is cleared.
    if (!window)
        return;
    switch (pressedSubControl) {
    case QStyle::SC_TitleBarSysMenu: {
        const QMargins margins = window->contentsMargins();
        showSystemMenu(window->geometry().topLeft() + QPoint(margins.left(), margins.top()));
        break;
    }
    case QStyle::SC_TitleBarMinButton:
        if (minimized)
            window->showNormal();
        else
            window->showMinimized();
        break;
    case QStyle::SC_TitleBarNormalButton:
    case QStyle::SC_TitleBarUnshadeButton: window->showNormal(); break;
    case QStyle::SC_TitleBarMaxButton:
        if (maximized)
            window->showNormal();
        else
            window->showMaximized();
        break;
    case QStyle::SC_TitleBarCloseButton: window->close(); break;
    case QStyle::SC_TitleBarContextHelpButton: {
        WindowTitleBar *titleBar = WindowTitleBar::find(window);
        if (!titleBar)
            titleBar = WindowTitleBar::get(window);
        emit titleBar->showHelp();
        break;
    }
    case BackButton: emit WindowTitleBar::get(window)->backRequested(); break;
    case DarkModeButton: {
        // Flipped first, so that the repaint and the signal's receivers both see the new state.
        darkMode = !darkMode;
        update(subControlRect(DarkModeButton).toRect());
        emit WindowTitleBar::get(window)->darkModeActivated(darkMode);
        break;
    }
    case SettingsButton: emit WindowTitleBar::get(window)->showSettings(); break;
    default: break;
    }
}

bool WindowTitleBarPrivate::isDoubleClick(const QPointF &globalPos)
{
    // The timer is valid just after a press that hasn't yet been paired. With an interval of 500
    // ms, presses at 0, 200 and 400 ms give false, true and false: the second clears the timer, so
    // the third begins a new pair.
    const bool timely = doubleClickTimer.isValid()
        && doubleClickTimer.elapsed() < QApplication::doubleClickInterval();
    const QPoint delta = globalPos.toPoint() - lastPressPos.toPoint();
    // The distance is the sum of both axes and must stay below the limit: 3 pixels across and 2
    // down make 5, which is too far for a limit of 5.
    const bool near = delta.manhattanLength() < QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const bool doubleClick = timely && near;
    if (doubleClick) {
        doubleClickTimer.invalidate();
    } else {
        doubleClickTimer.start();
        lastPressPos = globalPos;
    }
    return doubleClick;
}

} // namespace Kavrin
