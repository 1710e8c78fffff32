/*
 * Connects a primitive in the grid with a real widget that lives in a hidden holder. Input arrives
 * in the primitive's coordinates, is shifted by areaOrigin() and sent to the holder as a copy,
 * whose accepted state is then written back to the original event. Changes come back the other
 * way: the holder's changed signal reaches the control, which calls sceneChanged() to repaint the
 * matching part of the primitive. The holder is created by the first setWidget() that brings a
 * widget, so the handlers must also work without one.
 */
#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicControl_p.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QWheelEvent>

namespace Kavrin {

EmbededWidget::EmbededWidget(GraphicControl *control, EmbedGraphicPrimitive *primitive)
    : BackstageWidget(control)
    , m_primitive(primitive)
{
}

EmbedGraphicPrimitive::EmbedGraphicPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    // The control walks this set to pass window activation on to the holders.
    if (GraphicControl *host = control())
        host->kvr_d()->embedded.insert(this);
}

EmbedGraphicPrimitive::~EmbedGraphicPrimitive()
{
    // Deletes the hosted widget with it.
    delete m_holder;
    m_holder = nullptr;
    // A dying control clears its primitives' pointers to it first, and its set is gone with it.
    if (GraphicControl *host = control())
        host->kvr_d()->embedded.remove(this);
}

QCursor EmbedGraphicPrimitive::cursor() const
{
    if (m_holder && m_holder->widget())
        return m_holder->cursor();
    return GraphicPrimitive::cursor();
}

// Must choose between holder and base class by the same test as cursor(), since the control asks
// this first and then sets what cursor() returns.
bool EmbedGraphicPrimitive::hasCursor() const
{
    if (m_holder && m_holder->widget())
        return m_holder->hasCursor();
    return GraphicPrimitive::hasCursor();
}

bool EmbedGraphicPrimitive::embeded() const
{
    return true;
}

QSize EmbedGraphicPrimitive::sizeHint() const
{
    if (QWidget *hosted = widget())
        return hosted->sizeHint();
    return GraphicPrimitive::sizeHint();
}

void EmbedGraphicPrimitive::paintEvent(QPainter &painter)
{
    // Nothing would show at zero opacity, so the hosted widget is not rendered at all.
    if (!m_holder || qFuzzyIsNull(painter.opacity()))
        return;
    painter.save();
    painter.translate(areaOrigin());
    m_holder->paintContent(painter);
    painter.restore();
}

void EmbedGraphicPrimitive::resizeEvent(const QRect &rect)
{
    GraphicPrimitive::resizeEvent(rect);
    updateWidgetGeometry();
}

void EmbedGraphicPrimitive::forwardMouse(const QPoint &point, QMouseEvent *event,
                                         void (BackstageWidget::*send)(QMouseEvent *))
{
    if (!m_holder) {
        event->ignore();
        return;
    }
    // With the content origin at (2, 2), a press at (30, 12) reaches the holder at (28, 10). Scene
    // and global positions stay as they were.
    QMouseEvent copy(event->type(), QPointF(point - areaOrigin()), event->scenePosition(), event->globalPosition(),
                     event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    // The constructor takes no timestamp, so it is carried over by hand.
    copy.setTimestamp(event->timestamp());
    // Events start out accepted. Cleared here, the flag is set afterwards only if the receiver
    // took the event.
    copy.setAccepted(false);
    (m_holder->*send)(&copy);
    event->setAccepted(copy.isAccepted());
}

void EmbedGraphicPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    forwardMouse(point, event, &BackstageWidget::send_mouseMoveEvent);
}

void EmbedGraphicPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    forwardMouse(point, event, &BackstageWidget::send_mousePressEvent);
}

void EmbedGraphicPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    forwardMouse(point, event, &BackstageWidget::send_mouseReleaseEvent);
}

void EmbedGraphicPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    forwardMouse(point, event, &BackstageWidget::send_mouseDoubleClickEvent);
}

void EmbedGraphicPrimitive::wheelEvent(const QPoint &point, QWheelEvent *event)
{
    if (!m_holder)
        return;
    QWheelEvent copy(QPointF(point - areaOrigin()), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                     event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
                     event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    copy.setAccepted(false);
    m_holder->send_wheelEvent(&copy);
    // An event left unaccepted climbs on to the parent primitive in GraphicControl::wheelEvent().
    event->setAccepted(copy.isAccepted());
}

void EmbedGraphicPrimitive::focusInEvent(QFocusEvent *event)
{
    if (!m_holder)
        return;
    // Focused widgets open popups from keys and from code alike.
    placeOnScreen();
    m_holder->send_focusInEvent(event->reason());
    if (m_holder && m_holder->isInputMethodSupported())
        updateInputMethod(true);
}

void EmbedGraphicPrimitive::focusOutEvent(QFocusEvent *event)
{
    if (m_holder)
        m_holder->send_focusOutEvent(event->reason());
}

void EmbedGraphicPrimitive::mouseOverEvent(const QPoint &point)
{
    if (m_holder)
        m_holder->send_mouseOverEvent(point - areaOrigin());
}

void EmbedGraphicPrimitive::mouseOutEvent()
{
    if (!m_holder || !control())
        return;
    // The call brings no point, so the cursor's present position is mapped from the screen to the
    // control, to the primitive and then to the holder.
    m_holder->send_mouseOutEvent(mapFromSite(control()->mapFromGlobal(QCursor::pos())) - areaOrigin());
}

void EmbedGraphicPrimitive::keyPressEvent(QKeyEvent *event)
{
    if (m_holder)
        m_holder->send_keyPressEvent(event, mapToGlobal(QPoint(0, 0)));
}

void EmbedGraphicPrimitive::keyReleaseEvent(QKeyEvent *event)
{
    if (m_holder)
        m_holder->send_keyReleaseEvent(event);
}

void EmbedGraphicPrimitive::shortcutOverrideEvent(QKeyEvent *event)
{
    if (m_holder)
        m_holder->send_shortcutOverrideEvent(event);
}

QVariant EmbedGraphicPrimitive::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!m_holder)
        return QVariant();
    const QVariant result = m_holder->inputMethodQuery(query);
    // Answers that are positions are moved by the primitive's place in the control: with the
    // origin at (100, 40), a rectangle at (5, 3) is reported at (105, 43). Text, numbers and
    // invalid answers pass through unchanged.
    const QPoint origin = mapToSite(QPoint(0, 0));
    switch (result.typeId()) {
    case QMetaType::QRect:
        return result.toRect().translated(origin);
    case QMetaType::QRectF:
        return result.toRectF().translated(origin);
    case QMetaType::QPoint:
        return result.toPoint() + origin;
    case QMetaType::QPointF:
        return result.toPointF() + QPointF(origin);
    default:
        return result;
    }
}

void EmbedGraphicPrimitive::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_holder)
        m_holder->send_inputMethodEvent(event);
}

void EmbedGraphicPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *event)
{
    // Ignored from the start, so that a request nobody takes, or one without a holder, goes on to
    // the parent primitive.
    event->ignore();
    if (m_holder) {
        QContextMenuEvent copy(event->reason(), point - areaOrigin(), event->globalPos(), event->modifiers());
        copy.setAccepted(false);
        m_holder->send_contextMenuEvent(&copy);
        event->setAccepted(copy.isAccepted());
    }
    if (!event->isAccepted() && parentGP())
        parentGP()->showContextMenuEvent(point, event);
}

void EmbedGraphicPrimitive::setWidget(QWidget *widget)
{
    // Also covers a null widget on an empty primitive, which therefore creates no holder.
    if (this->widget() == widget)
        return;
    GraphicControl *host = control();
    if (!m_holder) {
        m_holder = new EmbededWidget(host, this);
        QObject::connect(m_holder, &BackstageWidgetBase::changed, host, &GraphicControl::slot_sceneChanged);
        QObject::connect(m_holder, &BackstageWidget::globalPosRequested, m_holder, [this] { placeOnScreen(); });
        // Margins set before the holder existed were only stored, so they are handed over now.
        m_holder->setMargins(m_margins);
    }
    m_holder->setWidget(widget, boundedRect());
    if (!host)
        return;
    // The control reports focus and hover only when they change. A widget that arrives while the
    // primitive already has either would hear of neither, so both are replayed here.
    if (host->focusedGP() == this) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        focusInEvent(&in);
    }
    if (host->overGP() == this) {
        const QPoint global = QCursor::pos();
        const QPoint point = mapFromSite(host->mapFromGlobal(global));
        mouseOverEvent(point);
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(global), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        mouseMoveEvent(point, &move);
    }
}

QPoint EmbedGraphicPrimitive::areaOrigin() const
{
    return boundedRect().topLeft();
}

QWidget *EmbedGraphicPrimitive::widget() const
{
    return m_holder ? m_holder->widget() : nullptr;
}

void EmbedGraphicPrimitive::setMargins(int left, int top, int right, int bottom)
{
    m_margins = QMargins(left, top, right, bottom);
    if (m_holder)
        m_holder->setMargins(m_margins);
}

QRect EmbedGraphicPrimitive::contentRect() const
{
    // Margins of 4, 2, 4 and 2 turn a 100 by 50 area at (0, 0) into 92 by 46 at (4, 2).
    return boundedRect().marginsRemoved(m_margins);
}

void EmbedGraphicPrimitive::updateWidgetGeometry()
{
    if (m_holder)
        m_holder->setGeometry(boundedRect());
}

void EmbedGraphicPrimitive::sceneChanged(const QList<QRectF> &region)
{
    if (!m_holder || !m_holder->widget())
        return;
    const QRect area = boundedRect().marginsRemoved(m_margins);
    for (const QRectF &changed : region) {
        // The change comes in holder coordinates and grows to whole pixels: x 1.5 with width 10
        // becomes x 1 with width 11. It is then moved to the content origin and cut to the
        // margins.
        const QRect r = changed.toAlignedRect().translated(areaOrigin()) & area;
        if (r.width() != 0 && r.height() != 0)
            update(r);
    }
    QWidget *hosted = m_holder->widget();
    // Finds descendants only; a hosted widget that is itself a scroll area is handled in
    // GraphicControl::slot_sceneChanged().
    const QList<QAbstractScrollArea *> areas = hosted->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *scrollArea : areas)
        scrollArea->viewport()->update();
}

void EmbedGraphicPrimitive::placeOnScreen()
{
    // The hosted widget is painted at the content origin, at its own place
    // inside the hidden window.
    if (m_holder && control())
        m_holder->setGlobalPos(mapToGlobal(areaOrigin()));
}

void EmbedGraphicPrimitive::updateInputMethod(bool enable)
{
    GraphicControl *host = control();
    if (!enable || !host)
        return;
    host->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Input-method answers are in the control's coordinates, while the platform needs the
    // window's. For a control at (20, 60) in its window, a cursor at (105, 43) ends up at (125,
    // 103).
    const QPoint offset = host->mapTo(host->window(), QPoint(0, 0));
    QGuiApplication::inputMethod()->setInputItemTransform(QTransform::fromTranslate(offset.x(), offset.y()));
}

} // namespace Kavrin
