/*
 * Shows a live widget inside a view that paints itself: the widget sits in a hidden shared window,
 * paintContent() renders it with the view's painter, and the send_* calls pass input on to it.
 * Setting a widget, geometry or margins does not place anything yet; syncToView() does that,
 * finding or creating the shared window of the view's top-level. Mouse input is hit-tested, copied
 * with a position local to its target, and the copy's accepted flag is handed back to the caller.
 * mousePressWidget keeps a drag with the pressed widget, while lastUnderMouse and cursorWidget
 * carry hover state from one call to the next.
 */
#include "kavrin/frame/BackstageWidget.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/BackstageSharedWindow_p.h"
#include "kavrin/frame/BackstageWidget_p.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <private/qapplication_p.h>

#include <memory>

namespace Kavrin {

namespace {

// The incoming event at a new local position; the scene position is the
// position in the shared window, which shares the backstage area's coordinates.
std::unique_ptr<QMouseEvent> mouseEventAt(const QMouseEvent *event, const QPointF &local)
{
    auto copy = std::make_unique<QMouseEvent>(event->type(), local, event->position(), event->globalPosition(),
                                              event->button(), event->buttons(), event->modifiers(),
                                              event->pointingDevice());
    // The constructor takes no timestamp, so it has to be carried over by hand.
    copy->setTimestamp(event->timestamp());
    // A new event starts out accepted; clearing the flag first keeps that default from being
    // copied back to the incoming event as an answer.
    copy->setAccepted(false);
    return copy;
}

// The paint area for a painter without clipping, in logical units. A painter with no device gives
// a null rect, which makes paintContent() draw nothing.
QRect deviceRect(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    if (!device)
        return QRect();
    const int type = device->devType();
    if (type == QInternal::Image || type == QInternal::Pixmap) {
        // Images and pixmaps count device pixels; the painter works in logical ones.
        const qreal ratio = device->devicePixelRatioF();
        // Rounded up so that a partly covered last unit still counts: 301 device pixels at ratio
        // 1.5 are 200.67 units, hence 201.
        return QRect(0, 0, qCeil(device->width() / ratio), qCeil(device->height() / ratio));
    }
    return QRect(0, 0, device->width(), device->height());
}

} // namespace

// ---- private ----

QRect BackstageWidgetPrivate::innerRect() const
{
    // Only the size of geometry matters here, not its position. An area of 100x30 with margins 8,
    // 4, 8, 4 gives (8, 4, 84x22); margins wider than the area give size 0 rather than a negative
    // one, and syncToView() then hides the widget.
    return QRect(margins.left(), margins.top(), qMax(0, geometry.width() - margins.left() - margins.right()),
                 qMax(0, geometry.height() - margins.top() - margins.bottom()));
}

// Safe to call repeatedly: once attached and placed, it changes nothing until the view's top-level
// or the inner rect changes. Painting, setGlobalPos() and focus-in call it, so those are the
// moments when recorded geometry takes effect.
void BackstageWidgetPrivate::syncToView()
{
    BackstageWidget *q = kvr_p();
    QWidget *view = q->viewWidget();
    if (!view)
        return;
    const QRect inner = innerRect();
    QWidget *host = view->window();
    BackstageSharedWindow *window = BackstageSharedWindow::find(host);
    bool reattached = false;
    if (!window || window != q->sharedWindow()) {
        if (!window)
            window = new BackstageSharedWindow(host);
        // Leaves the old window before joining the new one, so this object is not listed in both.
        // It also drops the press and cursor widgets.
        detach();
        window->addHosted(q);
        if (widget) {
            // The old proxy must let go of the widget before the widget gets a new parent and a
            // new proxy.
            deleteProxy();
            widget->setParent(window);
            proxy = window->windowProxy()->createProxyForChildWidget(widget);
        }
        q->setSharedWindow(window);
        reattached = true;
    }
    // Grows only, because other backstage widgets may be hosted in the same window and need the
    // larger size.
    window->resize(window->size().expandedTo(inner.size()));
    // setParent() hides a widget, so after reattaching the steps below must run even when the
    // geometry is unchanged.
    if (!widget || (widget->geometry() == inner && !reattached))
        return;
    widget->setGeometry(inner);
    const bool shown = !inner.isEmpty();
    widget->setVisible(shown);
    // Qt normally keeps this flag itself when a window is shown; here it is set by hand to follow
    // the inner rect.
    widget->setAttribute(Qt::WA_Mapped, shown);
}

void BackstageWidgetPrivate::detach()
{
    BackstageWidget *q = kvr_p();
    cursorWidget = nullptr;
    mousePressWidget = nullptr;
    if (BackstageSharedWindow *window = q->sharedWindow()) {
        // Cleared before removeHosted(), so a nested detach() finds no window and does not remove
        // this object twice.
        q->setSharedWindow(nullptr);
        window->removeHosted(q);
    }
}

void BackstageWidgetPrivate::deleteProxy()
{
    if (!proxy)
        return;
    QGraphicsProxyWidget *old = proxy;
    proxy = nullptr;
    // A graphics proxy deletes the widget it embeds, so the widget is taken out first and survives
    // the delete below.
    old->setWidget(nullptr);
    delete old;
}

void BackstageWidgetPrivate::clearGrab()
{
    mousePressWidget = nullptr;
    mousePressButtons = Qt::NoButton;
}

// Null only when nothing is hosted, so callers that have checked isUsable() can use the result
// directly.
QWidget *BackstageWidgetPrivate::focusTarget() const
{
    if (!widget)
        return nullptr;
    QWidget *focus = widget->focusWidget();
    return focus ? focus : widget.data();
}

// Takes a position in area coordinates and returns the deepest child there, the hosted widget
// itself where it has no child, or null outside it.
QWidget *BackstageWidgetPrivate::findWidgetByPos(const QPointF &pos) const
{
    if (!widget || !widget->geometry().contains(pos.toPoint()))
        return nullptr;
    QWidget *child = widget->childAt((pos - widget->pos()).toPoint());
    return child ? child : widget.data();
}

// Requires target to be the hosted widget or a descendant. mapTo() adds the target's offset to the
// widget's position: with the widget at (8, 4) and the target at (10, 5) inside it, (30, 20)
// becomes (12, 11).
QPointF BackstageWidgetPrivate::localPos(const QWidget *target, const QPointF &pos) const
{
    return pos - target->mapTo(widget, widget->pos());
}

// Climbs from the widget under pos to the first one with a cursor of its own. The climb ends at
// the hosted widget, so a cursor set on the shared window is not picked up; with none found,
// hasCursor() turns false.
void BackstageWidgetPrivate::checkCursor(const QPointF &pos)
{
    cursorWidget = nullptr;
    for (QWidget *w = findWidgetByPos(pos); w; w = w == widget ? nullptr : w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetCursor)) {
            cursorWidget = w;
            break;
        }
    }
}

// Sends events only when the widget under the mouse changes, so repeated moves over one widget do
// not repeat its enter event.
void BackstageWidgetPrivate::dispatchEnterLeave(QWidget *enter, const QPointF &globalPos)
{
    if (enter != lastUnderMouse)
        QApplicationPrivate::dispatchEnterLeave(enter, lastUnderMouse, globalPos);
    lastUnderMouse = enter;
}

bool BackstageWidgetPrivate::tryShortcut(QKeyEvent *event)
{
    // A modifier pressed alone cannot complete a shortcut.
    const int key = event->key();
    if (key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
        || key == Qt::Key_Alt)
        return false;
    const QKeySequence sequence(QKeyCombination(event->modifiers(), Qt::Key(key)));
    if (sequence.isEmpty() || !widget)
        return false;
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    for (QWidget *child : children) {
        const QList<QAction *> actions = child->actions();
        for (QAction *action : actions) {
            if (action->shortcutContext() == Qt::WidgetWithChildrenShortcut && action->isEnabled()
                && action->shortcut() == sequence) {
                // The first match wins and ends the search, so one key event triggers at most one
                // action.
                action->activate(QAction::Trigger);
                event->accept();
                return true;
            }
        }
    }
    return false;
}

// ---- public ----

BackstageWidget::BackstageWidget(QWidget *viewWidget, QObject *parent)
    : BackstageWidgetBase(viewWidget, parent)
    , m_d(new BackstageWidgetPrivate(this))
{
}

BackstageWidget::~BackstageWidget()
{
    // The signal is disconnected first, so that deleting the widget does not run
    // widgetDestroyed(). detach() comes before the delete because the widget has to leave the
    // shared window while it is still whole.
    QWidget *hosted = m_d->widget;
    if (hosted)
        disconnect(hosted, &QObject::destroyed, this, &BackstageWidget::widgetDestroyed);
    m_d->detach();
    m_d->widget = nullptr;
    delete hosted;
    delete m_d;
    // The shared windows left empty go now rather than at the next event loop pass.
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    // Looks at every top-level, so any shared window without hosted widgets goes, not just the one
    // used here.
    for (QWidget *w : topLevels) {
        if (auto *window = qobject_cast<BackstageSharedWindow *>(w); window && window->hosted().isEmpty())
            delete window;
    }
}

void BackstageWidget::setWidget(QWidget *widget, const QRect &rect)
{
    // Setting the same widget again does nothing, and rect is ignored too; use setGeometry() to
    // resize it.
    if (m_d->widget == widget)
        return;
    if (QWidget *old = m_d->widget) {
        disconnect(old, &QObject::destroyed, this, &BackstageWidget::widgetDestroyed);
        m_d->detach();
        m_d->widget = nullptr;
    }
    // The widget keeps its present parent until syncToView() moves it. With null the old geometry
    // stays as it was.
    m_d->widget = widget;
    if (widget) {
        connect(widget, &QObject::destroyed, this, &BackstageWidget::widgetDestroyed);
        m_d->geometry = rect.isEmpty() ? widget->rect() : rect;
    }
}

QWidget *BackstageWidget::widget() const
{
    return m_d->widget;
}

void BackstageWidget::setGeometry(const QRect &rect)
{
    m_d->geometry = rect;
}

const QRect &BackstageWidget::geometry() const
{
    return m_d->geometry;
}

void BackstageWidget::setMargins(const QMargins &margins)
{
    if (m_d->margins == margins)
        return;
    m_d->margins = margins;
    // Changing the margins resets the area's position but keeps its size, so a caller that needs
    // another position sets the geometry afterwards.
    m_d->geometry.moveTo(0, 0);
}

void BackstageWidget::setMargins(int left, int top, int right, int bottom)
{
    setMargins(QMargins(left, top, right, bottom));
}

const QMargins &BackstageWidget::margins() const
{
    return m_d->margins;
}

void BackstageWidget::paintContent(QPainter &painter)
{
    QWidget *hosted = m_d->widget;
    if (!hosted)
        return;
    // Runs before the opacity check, so a fully transparent paint still attaches and places the
    // widget; the geometry read below depends on it.
    m_d->syncToView();
    if (qFuzzyIsNull(painter.opacity()))
        return;
    const QRect area = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : deviceRect(painter);
    // The painter's origin must be the area's origin, since the clip is intersected with the
    // widget's position in the area. A widget at (8, 4, 84x22) and a clip of (50, 0, 20x30) give
    // (50, 4, 20x22), which is (42, 0, 20x22) in the widget's own coordinates.
    const QRect r = area & hosted->geometry();
    const QRegion region = QRegion(r).translated(-hosted->pos());
    if (region.isEmpty())
        return;
    painter.save();
    painter.translate(hosted->pos());
    painter.setClipRegion(region, Qt::IntersectClip);
    // render() puts the top left of the source region at the target offset, so passing that same
    // point keeps partial paints in place. Leaving out DrawWindowBackground keeps the window
    // background from being painted over what the view drew.
    hosted->render(&painter, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    painter.restore();
}

void BackstageWidget::activate()
{
    // Has no effect until syncToView() has attached a shared window.
    if (BackstageSharedWindow *window = sharedWindow())
        window->setSceneActive(true);
}

void BackstageWidget::deactivate()
{
    if (BackstageSharedWindow *window = sharedWindow())
        window->setSceneActive(false);
}

bool BackstageWidget::hasFocusItem() const
{
    // A hosted container counts as focused when its focus child is.
    QWidget *focus = m_d->focusTarget();
    return focus && focus->hasFocus();
}

bool BackstageWidget::hasCursor() const
{
    return m_d->cursorWidget != nullptr;
}

QCursor BackstageWidget::cursor() const
{
    // The forbidden cursor only marks that there is none; check hasCursor() before using the
    // result.
    return m_d->cursorWidget ? m_d->cursorWidget->cursor() : QCursor(Qt::ForbiddenCursor);
}

bool BackstageWidget::hasMouseGrabber() const
{
    return false;
}

QVariant BackstageWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QWidget *focus = m_d->focusTarget();
    return focus ? focus->inputMethodQuery(query) : QVariant();
}

bool BackstageWidget::isInputMethodSupported() const
{
    return m_d->widget && m_d->widget->testAttribute(Qt::WA_InputMethodEnabled);
}

void BackstageWidget::setGlobalPos(const QPointF &pos)
{
    if (!m_d->widget)
        return;
    // A widget not painted yet has still to move into the shared window.
    m_d->syncToView();
    QWidget *top = m_d->widget->window();
    QWindow *handle = top->windowHandle();
    // Without a native window there is nothing to place yet, and the request is dropped.
    if (!handle)
        return;
    const QPoint point = pos.toPoint();
    // Moves the native window and then the widget, keeping the size, so that mapToGlobal() in the
    // hosted widget matches the screen.
    handle->setGeometry(QRect(point, handle->size()));
    top->move(point);
}

bool BackstageWidget::requestGlobalPos(QWidget *widget)
{
    auto *window = widget ? qobject_cast<BackstageSharedWindow *>(widget->window()) : nullptr;
    if (!window)
        return false;
    for (BackstageWidget *backstage : window->hosted()) {
        const QWidget *hosted = backstage->widget();
        // A shared window can host several widgets, so the owner is searched for. isAncestorOf()
        // is false for the widget itself, hence the separate comparison.
        if (hosted && (hosted == widget || hosted->isAncestorOf(widget))) {
            Q_EMIT backstage->globalPosRequested();
            return true;
        }
    }
    return false;
}

void BackstageWidget::send_mousePressEvent(QMouseEvent *event)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    // Global minus local position is the area's origin on screen: (530, 320) minus (30, 20) puts
    // the window at (500, 300) when geometry starts at (0, 0). This also syncs the widget, so it
    // must come before the hit test.
    setGlobalPos(QPointF(m_d->geometry.topLeft()) + event->globalPosition() - event->position());
    QWidget *target = m_d->findWidgetByPos(event->position());
    if (!target)
        return;
    // A press on another widget or with other buttons starts a new sequence.
    if (!m_d->mousePressWidget || m_d->mousePressWidget != target || m_d->mousePressButtons != event->buttons()) {
        m_d->mousePressWidget = target;
        m_d->mousePressButtons = event->buttons();
    }
    auto copy = mouseEventAt(event, m_d->localPos(target, event->position()));
    kvr_sendSpontaneousEvent(target, copy.get());
    event->setAccepted(copy->isAccepted());
}

void BackstageWidget::send_mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_d->isUsable()) {
        m_d->clearGrab();
        event->ignore();
        return;
    }
    setGlobalPos(QPointF(m_d->geometry.topLeft()) + event->globalPosition() - event->position());
    // Looked up before the release is delivered and held in a guarded pointer, because a release
    // handler may delete widgets.
    const QPointer<QWidget> under = m_d->findWidgetByPos(event->position());
    // The pressed widget gets the release even when the pointer has left it, so a button pressed
    // there is not left down.
    QPointer<QWidget> receiver = m_d->mousePressWidget ? m_d->mousePressWidget : under;
    if (receiver) {
        auto copy = mouseEventAt(event, m_d->localPos(receiver, event->position()));
        kvr_sendSpontaneousEvent(receiver, copy.get());
        event->setAccepted(copy->isAccepted());
    }
    // The press target is kept until the last button is up.
    if (event->buttons() == Qt::NoButton)
        m_d->clearGrab();
    // During a drag the pressed widget counted as the one under the mouse; now the widget really
    // there gets its enter event.
    m_d->dispatchEnterLeave(under, event->globalPosition());
    m_d->checkCursor(event->position());
}

void BackstageWidget::send_mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    setGlobalPos(QPointF(m_d->geometry.topLeft()) + event->globalPosition() - event->position());
    QWidget *target = m_d->findWidgetByPos(event->position());
    if (!target)
        return;
    auto copy = mouseEventAt(event, m_d->localPos(target, event->position()));
    kvr_sendSpontaneousEvent(target, copy.get());
    event->setAccepted(copy->isAccepted());
}

void BackstageWidget::send_mouseMoveEvent(QMouseEvent *event)
{
    // Buttons that differ from those of the press mean the sequence is over, even if no release
    // arrived here.
    if (!m_d->mousePressWidget || event->buttons() != m_d->mousePressButtons)
        m_d->clearGrab();
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    // A held press wins over the hit test, so a drag continues outside the pressed widget, with
    // local positions that may be negative.
    QPointer<QWidget> target = m_d->mousePressWidget ? m_d->mousePressWidget.data()
                                                     : m_d->findWidgetByPos(event->position());
    m_d->dispatchEnterLeave(target, event->globalPosition());
    // Checked after the enter and leave events, whose handlers may have deleted the target.
    if (target) {
        auto copy = mouseEventAt(event, m_d->localPos(target, event->position()));
        kvr_sendSpontaneousEvent(target, copy.get());
        event->setAccepted(copy->isAccepted());
    }
    m_d->checkCursor(event->position());
}

void BackstageWidget::send_mouseOverEvent(const QPoint &pos)
{
    // Hover starts without a press, so one left from an earlier visit must not capture the moves
    // that follow.
    m_d->clearGrab();
    if (m_d->widget && viewWidget()) {
        // Places the hidden window where the area is on screen, so that
        // popups of the hosted widget open at the right place.
        QWidget *top = m_d->widget->window();
        const QPoint point = m_d->geometry.topLeft() + kvr_cursor(viewWidget()) - pos;
        if (QWindow *handle = top->windowHandle())
            handle->setGeometry(QRect(point, handle->size()));
        top->move(point);
    }
    if (!m_d->isUsable())
        return;
    m_d->dispatchEnterLeave(m_d->findWidgetByPos(pos), QCursor::pos());
    m_d->checkCursor(pos);
}

void BackstageWidget::send_mouseOutEvent(const QPoint &pos)
{
    m_d->clearGrab();
    if (!m_d->isUsable())
        return;
    if (m_d->lastUnderMouse)
        QApplicationPrivate::dispatchEnterLeave(nullptr, m_d->lastUnderMouse, QPointF(-1, -1));
    // Forgetting the widget lets the next hover send it an enter event again.
    m_d->lastUnderMouse = nullptr;
    m_d->checkCursor(pos);
}

void BackstageWidget::send_wheelEvent(QWheelEvent *event)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    // The wheel goes to the widget under the pointer, even while another one holds a press. A miss
    // leaves the accepted flag as it came.
    QWidget *target = m_d->findWidgetByPos(event->position());
    if (!target)
        return;
    QWheelEvent copy(m_d->localPos(target, event->position()), event->globalPosition(), event->pixelDelta(),
                     event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                     event->source(), event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(target, &copy);
    event->setAccepted(copy.isAccepted());
}

void BackstageWidget::send_contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    QWidget *target = m_d->findWidgetByPos(event->pos());
    if (!target)
        return;
    QContextMenuEvent copy(event->reason(), m_d->localPos(target, event->pos()).toPoint(), event->globalPos(),
                           event->modifiers());
    // Cleared so that the flag copied back is the target's answer, as with mouse events.
    copy.setAccepted(false);
    kvr_sendSpontaneousEvent(target, &copy);
    event->setAccepted(copy.isAccepted());
}

void BackstageWidget::send_keyPressEvent(QKeyEvent *event, const QPoint &globalPos)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    setGlobalPos(globalPos);
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Only Tab and Backtab without Ctrl or Alt are treated as focus moves; all other keys go to
    // the focus widget, whose answer stays in the event itself.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !tab) {
        kvr_sendSpontaneousEvent(m_d->focusTarget(), event);
        return;
    }
    // Tab moves focus inside the hosted content; when it cannot, the event
    // comes back ignored and the host moves focus on.
    QWidget *before = m_d->widget->focusWidget();
    kvr_sendSpontaneousEvent(m_d->widget, event);
    // Accepted means that the focus child changed. The widget is checked again because the key
    // handler may have deleted it.
    event->setAccepted(m_d->widget && m_d->widget->focusWidget() != before);
}

void BackstageWidget::send_keyReleaseEvent(QKeyEvent *event)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    kvr_sendSpontaneousEvent(m_d->focusTarget(), event);
}

void BackstageWidget::send_inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    kvr_sendSpontaneousEvent(m_d->focusTarget(), event);
}

void BackstageWidget::send_shortcutEvent(QKeyEvent *event)
{
    if (!m_d->isUsable()) {
        event->ignore();
        return;
    }
    // Starts ignored, so that a flag set afterwards shows the focus widget claimed the key; only
    // an unclaimed key is tried against the children's actions.
    event->ignore();
    kvr_sendSpontaneousEvent(m_d->focusTarget(), event);
    if (!event->isAccepted())
        m_d->tryShortcut(event);
}

void BackstageWidget::send_shortcutOverrideEvent(QKeyEvent *event)
{
    send_shortcutEvent(event);
}

void BackstageWidget::send_focusInEvent(Qt::FocusReason reason)
{
    if (!m_d->isUsable())
        return;
    // Attaches first, so that focus is set inside the shared window and not under the widget's
    // former parent.
    m_d->syncToView();
    m_d->focusTarget()->setFocus(reason);
}

void BackstageWidget::send_focusOutEvent(Qt::FocusReason reason)
{
    if (!m_d->isUsable())
        return;
    // Moves focus from a child back to the hosted widget, so the next focus-in starts there. When
    // only the window loses activation this step is skipped and the child is not reset.
    if (reason != Qt::ActiveWindowFocusReason && m_d->widget->focusWidget() != m_d->widget)
        m_d->widget->setFocus(Qt::OtherFocusReason);
    if (BackstageSharedWindow *window = sharedWindow())
        window->scene()->setFocusItem(nullptr, reason);
}

void BackstageWidget::widgetDestroyed()
{
    // Only the QObject part of the widget is left at this point, so the pointer is dropped before
    // detach() calls into the shared window.
    m_d->widget = nullptr;
    m_d->detach();
}

} // namespace Kavrin
