/*
 * Turns the events of one widget into calls on a tree of primitives. Mouse, wheel, tooltip and
 * menu events go to the primitive found by hitTest(), keys and input-method traffic to the focused
 * one, and moves during a press to the pressed one. The private object holds the shared state:
 * root, hover, pressed, active and focused primitives, and at most one drag object. Handlers may
 * delete primitives or end the drag, and deleteGPNotify() then clears the stored pointers, so the
 * code reads these again after a call instead of relying on its local copies.
 */
#include "kavrin/grid/graphics/GraphicControl.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"
#include "kavrin/grid/graphics/GraphicControl_p.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGestureEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointingDevice>
#include <QTimerEvent>
#include <QToolTip>

namespace Kavrin {

namespace {

// Milliseconds between checks that the left button is still held during a press.
constexpr int ReleaseCheckInterval = 50;

} // namespace

// ---- private ----

QPoint GraphicControlPrivate::localPoint(const GraphicPrimitive *primitive, const QPoint &widgetPoint) const
{
    // With the primitive's rectangle at (40, 30) in the control, the widget point (45, 32) becomes
    // (5, 2).
    return widgetPoint - primitive->translateToSiteRect(primitive->rect()).topLeft();
}

QPoint GraphicControlPrivate::cursorPoint() const
{
    return kvr_p()->mapFromGlobal(QCursor::pos());
}

bool GraphicControlPrivate::dragActive() const
{
    return dragDropObject && dragDropObject->state() != 0;
}

void GraphicControlPrivate::startDragDropObject()
{
    GraphicControl *q = kvr_p();
    // Kept in a local, because initialize() may itself replace or clear the current drag object.
    GridDragDropObject *object = dragDropObject;
    if (!object->initialize()) {
        // Declined: it never ran, so nothing of it is on the stack.
        if (dragDropObject == object)
            dragDropObject = nullptr;
        delete object;
        return;
    }
    object->beginEvent();
    // Tested again because beginEvent() may already have ended the drag. The grabs keep input
    // coming here when the cursor leaves the control; deleteDragDropObject() releases them under
    // the same native test, so the two must change together.
    if (dragDropObject && !qobject_cast<GridNativeDragObject *>(dragDropObject)) {
        q->grabKeyboard();
        q->grabMouse();
    }
}

// Null, or a primitive without a cursor of its own, gives the widget back its inherited cursor.
void GraphicControlPrivate::updateCursor(GraphicPrimitive *primitive)
{
    GraphicControl *q = kvr_p();
    if (primitive && primitive->hasCursor())
        q->setCursor(primitive->cursor());
    else if (q->testAttribute(Qt::WA_SetCursor))
        q->unsetCursor();
}

bool GraphicControlPrivate::offerKey(QKeyEvent *event, void (GraphicPrimitive::*handler)(QKeyEvent *))
{
    if (!focusedGP)
        return false;
    // Key events arrive accepted, which would end the loop before the first handler ran. Each
    // primitive from the focused one up to the root is asked until one accepts.
    event->ignore();
    for (GraphicPrimitive *p = focusedGP; p && !event->isAccepted(); p = p->parentGP())
        (p->*handler)(event);
    return event->isAccepted();
}

// Refreshes what a native drag object knows about the current drag before any primitive is asked
// about it. Drag objects of other kinds are left alone.
void GraphicControlPrivate::syncNativeDrag(const QMimeData *mime, Qt::DropAction action, QObject *source)
{
    auto *native = qobject_cast<GridNativeDragObject *>(dragDropObject);
    if (!native)
        return;
    native->setMimeData(mime);
    native->setDefaultDropAction(action);
    native->setSourceObject(source);
}

// ---- public ----

GraphicControl::GraphicControl(QWidget *parent)
    : QWidget(parent)
    , m_d(new GraphicControlPrivate(this))
{
    kvr_initializeDrawingResources();
    // Without tracking, moves arrive only while a button is held, and hover would not follow the
    // cursor.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    m_d->effects = new Effects(this);
}

GraphicControl::~GraphicControl()
{
    // Effects gets no QObject parent, so it has to be deleted by hand. The pointer is cleared
    // because deleteGPNotify() tests it.
    delete m_d->effects;
    m_d->effects = nullptr;
    m_d->embedded.clear();
    delete m_d->dragDropObject;
    m_d->dragDropObject = nullptr;
    // The root outlives the control with its owner: its primitives must not
    // call back here when they go.
    const auto forget = [](auto &self, GraphicPrimitive *primitive) -> void {
        // Covers the whole tree depth first. The lambda receives itself as an argument because it
        // has no name to call itself by.
        primitive->m_control = nullptr;
        for (GraphicPrimitive *child : std::as_const(primitive->m_children))
            self(self, child);
    };
    if (m_d->root)
        forget(forget, m_d->root);
    delete m_d;
    m_d = nullptr;
}

GraphicPrimitive *GraphicControl::rootPrimitive() const
{
    return m_d->root;
}

GraphicPrimitive *GraphicControl::hitTest(const QPoint &point) const
{
    if (!m_d->root)
        return nullptr;
    return m_d->root->hitTest(point, 0, 0, 0, 0, rect());
}

GraphicPrimitive *GraphicControl::overGP() const
{
    return m_d->overGP;
}

GraphicPrimitive *GraphicControl::pressedGP() const
{
    return m_d->pressedGP;
}

GraphicPrimitive *GraphicControl::activeGP() const
{
    return m_d->activeGP;
}

GraphicPrimitive *GraphicControl::focusedGP() const
{
    return m_d->focusedGP;
}

GridDragDropObject *GraphicControl::getDragDropObject() const
{
    return m_d->dragDropObject;
}

int GraphicControl::dragDropState() const
{
    return m_d->dragDropObject ? m_d->dragDropObject->state() : 0;
}

Effects *GraphicControl::effects() const
{
    return m_d->effects;
}

// Deletes the previous root with its tree before the new one is stored, so the argument must not
// be the current root. Null leaves the control empty.
void GraphicControl::setRoot(GraphicPrimitive *root)
{
    delete m_d->root;
    m_d->root = root;
    if (!root)
        return;
    if (root->rect() != rect())
        root->setRectInternal(rect());
    // A focused widget passes its focus on to the new tree at once, as no further focus-in event
    // will come to do it.
    if (hasFocus())
        setFocusGP(root, Qt::OtherFocusReason);
}

void GraphicControl::setActiveGP(GraphicPrimitive *primitive)
{
    m_d->activeGP = primitive;
}

// Moves the pressed flag along with the pointer, so that at most one primitive carries it through
// this call. The earlier primitive must still exist, which holds because deleteGPNotify() clears
// the pointer when it goes.
void GraphicControl::setPressedGP(GraphicPrimitive *primitive)
{
    if (m_d->pressedGP)
        m_d->pressedGP->m_leftButtonPressed = false;
    m_d->pressedGP = primitive;
    if (primitive)
        primitive->m_leftButtonPressed = true;
}

void GraphicControl::updateLayout()
{
    if (m_d->root)
        m_d->root->updateLayout();
}

void GraphicControl::setFocusGP(GraphicPrimitive *primitive, Qt::FocusReason reason)
{
    if (primitive == m_d->focusedGP)
        return;
    if (GraphicPrimitive *old = m_d->focusedGP) {
        // Forgotten first: a handler that deletes it or moves focus sees the new state.
        m_d->focusedGP = nullptr;
        QFocusEvent out(QEvent::FocusOut, reason);
        old->focusOutEvent(&out);
    }
    // Both are set before the handler runs, so that focusInEvent() already sees the new state. The
    // active primitive is the one that gets focus back when the widget regains it.
    m_d->activeGP = primitive;
    m_d->focusedGP = primitive;
    if (primitive) {
        QFocusEvent in(QEvent::FocusIn, reason);
        primitive->focusInEvent(&in);
    }
}

// Takes the focus away but remembers its holder as active, so that widgetFocusIn() can return it
// there. If nothing was focused, the active primitive is cleared too and the next focus-in goes to
// the root.
void GraphicControl::hideGPFocus(Qt::FocusReason reason)
{
    GraphicPrimitive *focused = m_d->focusedGP;
    m_d->activeGP = focused;
    if (!focused)
        return;
    m_d->focusedGP = nullptr;
    QFocusEvent out(QEvent::FocusOut, reason);
    focused->focusOutEvent(&out);
}

void GraphicControl::widgetFocusIn(QFocusEvent *event)
{
    GraphicPrimitive *target = m_d->activeGP ? m_d->activeGP : m_d->root;
    if (target)
        setFocusGP(target, event->reason());
}

void GraphicControl::widgetFocusOut(QFocusEvent *event)
{
    hideGPFocus(event->reason());
}

void GraphicControl::mouseOverUpdate(const QPoint &point, bool force)
{
    GraphicPrimitive *hit = hitTest(point);
    if (hit == m_d->overGP)
        return;
    GraphicPrimitive *old = m_d->overGP;
    // The hover primitive is tracked even during a press; only the out and over calls are held
    // back then, unless force is set.
    m_d->overGP = hit;
    const bool notify = force || !m_d->pressedGP;
    if (old && notify)
        old->mouseOutEvent();
    // The out handler may have deleted the new hover primitive.
    if (m_d->overGP && m_d->overGP == hit && notify)
        hit->mouseOverEvent(m_d->localPoint(hit, point));
}

// Layout changes can move primitives under a cursor that stands still, and no mouse event reports
// that. The hover is therefore worked out again from the cursor's position, with the calls forced
// even during a press.
void GraphicControl::geometryChanged()
{
    if (m_d->dragActive())
        return;
    const QPoint point = m_d->cursorPoint();
    if (hitTest(point) != m_d->overGP)
        mouseOverUpdate(point, true);
}

bool GraphicControl::gestureEvent(QGestureEvent *event)
{
    deleteDragDropObject();
    event->ignore();
    return QWidget::event(event);
}

// Looks for the drop target from the primitive under the point upwards. DropAccepted makes that
// primitive the target, DropNone ends the search without one, and other results pass the question
// to the parent.
void GraphicControl::moveDragDropObject(const QPoint &point, GridDragDropObject *object)
{
    GraphicPrimitive *target = nullptr;
    for (GraphicPrimitive *p = hitTest(point); p; p = p->parentGP()) {
        const GraphicPrimitive::DropResult result = p->checkDragDropEvent(m_d->localPoint(p, point), object);
        if (result == GraphicPrimitive::DropAccepted) {
            target = p;
            break;
        }
        if (result == GraphicPrimitive::DropNone)
            break;
    }
    // Set before moveEvent(), so that the object handles the move with its new target; null means
    // that nothing accepts a drop here.
    object->setTarget(target);
    object->moveEvent(point);
}

GridNativeDragObject *GraphicControl::createNativeDragDropObject(const QPoint &point)
{
    return new GridNativeDragObject(this, hitTest(point));
}

// A true answer keeps the drag object out of paintEvent(); the primitives are painted either way.
bool GraphicControl::isPaintLocked() const
{
    return false;
}

void GraphicControl::deleteDragDropObject()
{
    if (GridDragDropObject *object = m_d->dragDropObject) {
        // Only a running drag has taken the grabs and had its beginEvent(), so only that one is
        // released and told of its end.
        if (object->state() == GridDragDropObject::Running) {
            if (!qobject_cast<GridNativeDragObject *>(object)) {
                releaseKeyboard();
                releaseMouse();
            }
            object->endEvent();
        }
        m_d->dragDropObject = nullptr;
        // Its own code may still be on the stack.
        object->deleteLater();
    }
    // Hover and cursor stand still while a drag is active, so a made-up move at the cursor's
    // position brings them up to date. The drag pointer must be cleared before this, or
    // doMouseMove() would still see the drag and return early.
    if (!m_d->dragFromOutside && m_d->root) {
        QMouseEvent move(QEvent::MouseMove, m_d->cursorPoint(), mapToGlobal(m_d->cursorPoint()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        doMouseMove(m_d->cursorPoint(), &move);
    }
    m_d->dragFromOutside = false;
}

// Has to be called for a primitive that is deleted while the control lives. The handlers above and
// below compare their locals with these members to learn whether a primitive survived a call, so a
// newly stored primitive pointer must be cleared here as well.
void GraphicControl::deleteGPNotify(GraphicPrimitive *primitive)
{
    if (m_d->effects)
        m_d->effects->primitiveDeleted(primitive);
    if (m_d->focusedGP == primitive)
        m_d->focusedGP = nullptr;
    if (m_d->overGP == primitive)
        m_d->overGP = nullptr;
    if (m_d->pressedGP == primitive)
        m_d->pressedGP = nullptr;
    if (m_d->root == primitive)
        m_d->root = nullptr;
    if (m_d->activeGP == primitive)
        m_d->activeGP = nullptr;
    if (GridDragDropObject *object = m_d->dragDropObject) {
        if (object->m_source == primitive)
            object->m_source = nullptr;
        if (object->m_target == primitive)
            object->m_target = nullptr;
    }
    // Emitted last, so that a slot looking at the control no longer finds the primitive in any of
    // these members.
    emit primitiveDeleted(primitive);
}

// ---- events ----

bool GraphicControl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Primitives move their own focus; the widget chain never sees these.
            m_d->offerKey(key, &GraphicPrimitive::keyPressEvent);
            // Consumed: an ignored key would travel on to the parent widgets.
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        if (m_d->focusedGP) {
            event->ignore();
            m_d->focusedGP->shortcutOverrideEvent(static_cast<QKeyEvent *>(event));
            if (event->isAccepted())
                return true;
        }
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        if (GraphicPrimitive *hit = hitTest(help->pos()))
            hit->toolTipEvent(m_d->localPoint(hit, help->pos()), help);
        // Handled even when nothing was hit, so QWidget never gets to show a tooltip of its own.
        return true;
    }
    case QEvent::WindowBlocked:
        if (m_d->pressedGP)
            m_d->pressedGP->windowBlockedEvent(event);
        break;
    case QEvent::WindowUnblocked:
        if (m_d->pressedGP)
            m_d->pressedGP->windowUnBlockedEvent(event);
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        const bool active = event->type() == QEvent::WindowActivate;
        // Hosted widgets sit in hidden windows, so the activation of the real window is passed on
        // to their holders. A primitive that was never given a widget has no holder yet.
        const QSet<EmbedGraphicPrimitive *> embedded = m_d->embedded;
        for (EmbedGraphicPrimitive *primitive : embedded) {
            if (EmbededWidget *holder = primitive->holder())
                active ? holder->activate() : holder->deactivate();
        }
        break;
    }
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return gestureEvent(static_cast<QGestureEvent *>(event));
    default:
        break;
    }
    return QWidget::event(event);
}

void GraphicControl::paintEvent(QPaintEvent *event)
{
    if (!m_d->root)
        return;
    const bool locked = isPaintLocked();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setFont(font());
    // The window's opacity is the starting value for the whole tree.
    m_d->root->paint(painter, 0, 0, 0, 0, windowOpacity(), event->region());
    // Painted after the tree, so that the dragged picture lies on top of the primitives.
    if (m_d->dragDropObject && m_d->dragDropObject->state() == GridDragDropObject::Running && !locked)
        m_d->dragDropObject->paintEvent(painter);
}

void GraphicControl::resizeEvent(QResizeEvent *)
{
    if (m_d->root && m_d->root->rect() != rect())
        m_d->root->setRectInternal(rect());
}

void GraphicControl::mousePressEvent(QMouseEvent *event)
{
    if (!m_d->root)
        return;
    // The toolkit's press for the second click of a double click: the double
    // click itself follows.
    if (event->flags() & Qt::MouseEventCreatedDoubleClick)
        return;
    // A primitive that is still pressed has missed its release. It gets one now, which also
    // finishes its drag, before the new press changes the state.
    if (m_d->pressedGP)
        emulateMouseReleaseEvent(event->button());
    else
        m_d->releaseTimer.start(ReleaseCheckInterval, this);
    const QPoint point = event->position().toPoint();
    GraphicPrimitive *hit = hitTest(point);
    if (!hit)
        return;
    setPressedGP(hit);
    const QPoint local = m_d->localPoint(hit, point);
    if (!event->isAccepted() && event->button() == Qt::LeftButton) {
        // The object supplied by the hit primitive waits until the cursor has moved far enough,
        // unless it asks for an immediate start below.
        delete m_d->dragDropObject;
        m_d->dragDropObject = hit->createDragDropObject(local);
        m_d->dragFromOutside = false;
    }
    // The drag object and the primitive may both go inside the handler.
    const QPointer<GridDragDropObject> object = m_d->dragDropObject;
    if (m_d->pressedGP == hit)
        hit->mousePressEvent(local, event);
    if (object && m_d->dragDropObject == object) {
        // In widget coordinates, like the point that doMouseMove() measures the distance from.
        m_d->dragStartPos = point;
        if (object->getImmediateStart())
            m_d->startDragDropObject();
    }
}

void GraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    doMouseMove(mapFromGlobal(event->globalPosition().toPoint()), event);
}

void GraphicControl::doMouseMove(const QPoint &point, QMouseEvent *event)
{
    if (!m_d->root)
        return;
    // With a drag distance of 10, a press at (100, 100) and a move to (106, 104) give 6 + 4 = 10,
    // which starts the drag.
    if (m_d->dragDropObject && m_d->dragDropObject->state() == GridDragDropObject::Waiting
        && (point - m_d->dragStartPos).manhattanLength() >= QApplication::startDragDistance())
        m_d->startDragDropObject();
    // Not an else branch: a drag started just above gets its first target from this same move. If
    // the start was declined, the object is gone and the move goes on to the primitives as usual.
    if (m_d->dragDropObject && m_d->dragDropObject->state() == GridDragDropObject::Running)
        moveDragDropObject(point, m_d->dragDropObject);
    // During a drag the primitives get neither hover changes nor moves.
    if (m_d->dragActive())
        return;
    mouseOverUpdate(point, false);
    // A pressed primitive keeps receiving moves outside its own area, so its local point may be
    // negative or beyond its size.
    GraphicPrimitive *receiver = m_d->pressedGP ? m_d->pressedGP : m_d->overGP;
    if (!receiver) {
        m_d->updateCursor(nullptr);
        return;
    }
    // Noted before the call, because the handler may delete the receiver. The cursor is then taken
    // from the member read afresh, which is null in that case.
    const bool toPressed = receiver == m_d->pressedGP;
    receiver->mouseMoveEvent(m_d->localPoint(receiver, point), event);
    m_d->updateCursor(toPressed ? m_d->pressedGP : m_d->overGP);
}

void GraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    m_d->releaseTimer.stop();
    if (GraphicPrimitive *pressed = m_d->pressedGP) {
        pressed->mouseReleaseEvent(m_d->localPoint(pressed, event->position().toPoint()), event);
        // The handler may have deleted it.
        if (m_d->pressedGP == pressed) {
            pressed->m_leftButtonPressed = false;
            pressed->m_leftButtonDblClicked = false;
        }
        // Cleared before the drag is finished, so that the move made up by deleteDragDropObject()
        // goes to the primitive under the cursor and not to the released one.
        m_d->pressedGP = nullptr;
    }
    if (GridDragDropObject *object = m_d->dragDropObject) {
        const QPointer<GridDragDropObject> guard = object;
        // Only an accepted drag gets acceptEvent(), but both kinds are deleted. The guard notices
        // when acceptEvent() has already removed the object.
        if (object->isAccepted())
            object->acceptEvent();
        if (guard && m_d->dragDropObject == object)
            deleteDragDropObject();
    }
}

void GraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_d->root)
        return;
    if (m_d->pressedGP)
        emulateMouseReleaseEvent(event->button());
    else
        m_d->releaseTimer.start(ReleaseCheckInterval, this);
    const QPoint point = event->position().toPoint();
    GraphicPrimitive *hit = hitTest(point);
    if (!hit)
        return;
    // An earlier press has been released above, so no other primitive's flag needs clearing. Both
    // flags last until the release.
    m_d->pressedGP = hit;
    hit->m_leftButtonPressed = true;
    hit->m_leftButtonDblClicked = true;
    hit->mouseDoubleClickEvent(m_d->localPoint(hit, point), event);
}

// Calls the release handler directly, at the cursor's present position, for a release that did not
// arrive. Returns whether the event was left accepted.
bool GraphicControl::emulateMouseReleaseEvent(Qt::MouseButton button)
{
    const QPoint global = QCursor::pos();
    QMouseEvent release(QEvent::MouseButtonRelease, mapFromGlobal(global), global, button,
                        QApplication::mouseButtons(), QApplication::keyboardModifiers(),
                        QPointingDevice::primaryPointingDevice());
    mouseReleaseEvent(&release);
    return release.isAccepted();
}

void GraphicControl::timerEvent(QTimerEvent *event)
{
    // A popup or another window can swallow the release, which would leave the primitive pressed.
    // The button is therefore polled, and once it is up a release with no button is made up; that
    // handler also stops the timer.
    if (event->timerId() == m_d->releaseTimer.timerId() && !m_d->dragActive()) {
        if (!(QApplication::mouseButtons() & Qt::LeftButton))
            emulateMouseReleaseEvent(Qt::NoButton);
        return;
    }
    QWidget::timerEvent(event);
}

void GraphicControl::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_d->root && !m_d->dragActive())
        mouseOverUpdate(m_d->cursorPoint(), false);
}

void GraphicControl::leaveEvent(QEvent *)
{
    if (!m_d->root || m_d->dragActive())
        return;
    if (GraphicPrimitive *over = m_d->overGP) {
        // Cleared before the handler runs, so that it already sees no hover.
        m_d->overGP = nullptr;
        over->mouseOutEvent();
    }
}

void GraphicControl::wheelEvent(QWheelEvent *event)
{
    const QPoint point = event->position().toPoint();
    // With nothing under the cursor, the focused primitive gets the wheel.
    GraphicPrimitive *receiver = hitTest(point);
    if (!receiver)
        receiver = m_d->focusedGP;
    event->ignore();
    while (receiver && !event->isAccepted()) {
        // Computed anew for each primitive on the way up, since each has its own origin.
        receiver->wheelEvent(m_d->localPoint(receiver, point), event);
        receiver = receiver->parentGP();
    }
}

void GraphicControl::keyPressEvent(QKeyEvent *event)
{
    if (!m_d->offerKey(event, &GraphicPrimitive::keyPressEvent))
        QWidget::keyPressEvent(event);
}

void GraphicControl::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_d->offerKey(event, &GraphicPrimitive::keyReleaseEvent))
        QWidget::keyReleaseEvent(event);
}

void GraphicControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    widgetFocusIn(event);
    update();
}

void GraphicControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The control's own menu or popup takes the focus only for a while, so the primitive keeps it.
    // The matching focus-in is skipped for the same reason.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    hideGPFocus(event->reason());
    update();
}

void GraphicControl::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setFocusGP(m_d->activeGP, Qt::ActiveWindowFocusReason);
}

void GraphicControl::contextMenuEvent(QContextMenuEvent *event)
{
    if (GraphicPrimitive *hit = hitTest(event->pos()))
        hit->showContextMenuEvent(m_d->localPoint(hit, event->pos()), event);
}

void GraphicControl::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_d->focusedGP)
        m_d->focusedGP->inputMethodEvent(event);
    else
        QWidget::inputMethodEvent(event);
}

QVariant GraphicControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The primitive must answer in the control's coordinates, as EmbedGraphicPrimitive does by
    // shifting positions.
    if (m_d->focusedGP)
        return m_d->focusedGP->inputMethodQuery(query);
    return QWidget::inputMethodQuery(query);
}

// ---- drags from outside ----

void GraphicControl::dragEnterEvent(QDragEnterEvent *event)
{
    const QPoint point = event->position().toPoint();
    bool created = false;
    // A drag that began here may leave and come back with its object still in place. Only an
    // object created here is marked as coming from outside, and only that one gets beginEvent().
    if (!m_d->dragDropObject) {
        if (GridNativeDragObject *object = createNativeDragDropObject(point)) {
            m_d->dragDropObject = object;
            m_d->dragFromOutside = true;
            created = true;
        }
    }
    if (auto *native = qobject_cast<GridNativeDragObject *>(m_d->dragDropObject)) {
        m_d->syncNativeDrag(event->mimeData(), event->proposedAction(), event->source());
        native->setTarget(hitTest(point));
        if (created)
            native->beginEvent();
    }
    if (m_d->dragDropObject && m_d->dragDropObject->isAccepted())
        event->acceptProposedAction();
    else
        event->ignore();
    // A refused outside drag ends at once; its object does not wait for a leave event.
    if (m_d->dragFromOutside && !event->isAccepted())
        deleteDragDropObject();
}

void GraphicControl::dragMoveEvent(QDragMoveEvent *event)
{
    // Comes first, because the primitives asked in moveDragDropObject() look at the drag object's
    // data.
    m_d->syncNativeDrag(event->mimeData(), event->proposedAction(), event->source());
    if (GridDragDropObject *object = m_d->dragDropObject)
        moveDragDropObject(event->position().toPoint(), object);
    // Read from the member again, since the move may have ended the drag. Each move gets its own
    // answer, as the target changes with the position.
    if (m_d->dragDropObject && m_d->dragDropObject->isAccepted())
        event->acceptProposedAction();
    else
        event->ignore();
}

void GraphicControl::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Clears the data and source, so that the object does not keep pointers to a drag that has
    // left.
    m_d->syncNativeDrag(nullptr, Qt::IgnoreAction, nullptr);
    if (GridDragDropObject *object = m_d->dragDropObject) {
        object->setTarget(nullptr);
        // A point outside the control, so the object sees that the cursor is gone. An object from
        // outside is deleted next, while that of a drag begun here stays for a possible return.
        object->moveEvent(QPoint(-1, -1));
        if (m_d->dragFromOutside)
            deleteDragDropObject();
    }
    event->accept();
}

void GraphicControl::dropEvent(QDropEvent *event)
{
    m_d->syncNativeDrag(event->mimeData(), event->proposedAction(), event->source());
    GridDragDropObject *object = m_d->dragDropObject;
    if (!object)
        return;
    const QPointer<GridDragDropObject> guard = object;
    if (object->isAccepted()) {
        object->acceptEvent();
        auto *native = qobject_cast<GridNativeDragObject *>(object);
        // If the object went during acceptEvent() or is not a native one, the source is told that
        // nothing was done with the data, so a move does not remove it there.
        event->setDropAction(guard && native ? native->defaultDropAction() : Qt::IgnoreAction);
        event->accept();
    } else {
        event->ignore();
    }
    if (m_d->dragFromOutside && guard && m_d->dragDropObject == object)
        deleteDragDropObject();
}

// ---- embedded widgets ----

void GraphicControl::slot_sceneChanged(const QList<QRectF> &region)
{
    if (!updatesEnabled())
        return;
    // The holder is known only as the signal's sender, so a direct call of this slot does nothing.
    auto *holder = qobject_cast<EmbededWidget *>(sender());
    if (!holder)
        return;
    holder->primitive()->sceneChanged(region);
    if (QWidget *widget = holder->widget()) {
        QList<QAbstractScrollArea *> areas = widget->findChildren<QAbstractScrollArea *>();
        // findChildren() leaves out the widget itself, so a hosted scroll area is added by hand.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            areas.append(area);
        for (QAbstractScrollArea *area : std::as_const(areas))
            area->viewport()->update();
    }
}

} // namespace Kavrin
