/*
 * Turns the virtual handlers of a graphic primitive into lines of text, so that a test can compare
 * who was notified and in what order. Primitives given the same QStringList append to it in turn,
 * which shows the order across several of them. Mouse, focus, key, wheel, paint and timeout
 * handlers go through record(), which also runs the action a test has put in Behaviour; resizes
 * are counted instead, and the drag handlers answer from Behaviour without a log line. TestControl
 * is the widget above them and keeps the regions of its paint events.
 */
#pragma once

// Test primitives that fill themselves in a colour and write every
// notification into a shared log, and a control that hands presses over with
// the accepted flag cleared, as a grid widget does.

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QWheelEvent>

#include <functional>

namespace GraphicsTest {

using Kavrin::GraphicControl;
using Kavrin::GraphicPrimitive;

class TestControl : public GraphicControl
{
public:
    explicit TestControl(QWidget *parent = nullptr)
        : GraphicControl(parent)
    {
    }
    using GraphicControl::effects;
    using GraphicControl::setRoot;
    // Ends the current drag object, as its own code may.
    void stop() { deleteDragDropObject(); }
    // Grows by one entry with each paint event; a test clears it before the step it wants to
    // measure.
    QList<QRegion> paintRegions;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        paintRegions.append(event->region());
        GraphicControl::paintEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Qt builds mouse events with the accepted flag set, so without this line a press accepted
        // further down would look the same as one nobody touched.
        event->setAccepted(false);
        GraphicControl::mousePressEvent(event);
    }
};

// What a recording primitive does; every hook is optional.
struct Behaviour
{
    bool acceptWheel = false;
    bool acceptKeys = false;
    // Cast unchanged to GraphicPrimitive::DropResult by checkDragDropEvent().
    int dropResult = 0;
    std::function<Kavrin::GridDragDropObject *(GraphicPrimitive *)> createDrag;
    // Runs inside the named handler ("press", "over", "focusin", ...) after it is logged.
    QString actOn;
    std::function<void(GraphicPrimitive *)> act;
};

// Base needs a constructor from a parent primitive and one from a control with a null parent.
// Since Base depends on the template parameter, its members must be reached through "this->" or
// "Base::".
template<typename Base>
class Recording : public Base
{
public:
    Recording(QStringList *log, const QString &name, GraphicPrimitive *parent, const QRect &rect,
              const QColor &color = QColor())
        : Base(parent)
        , m_log(log)
        , m_name(name)
        , m_color(color)
    {
        this->setRect(rect);
        // Placing the primitive may already report a resize, which lands in resizeEvent() below;
        // the reset makes resizes() count only what happens after construction.
        m_resizes = 0;
    }
    Recording(QStringList *log, const QString &name, GraphicControl *control, const QRect &rect,
              const QColor &color = QColor())
        : Base(control, nullptr)
        , m_log(log)
        , m_name(name)
        , m_color(color)
    {
        this->setRect(rect);
        m_resizes = 0;
    }

    Behaviour behaviour;
    int resizes() const { return m_resizes; }
    const QString &name() const { return m_name; }

    void paintEvent(QPainter &painter) override
    {
        record(QStringLiteral("paint"));
        // Without a colour the paint is still logged, but the primitive leaves the ground
        // untouched.
        if (m_color.isValid())
            painter.fillRect(QRect(QPoint(0, 0), this->size()), m_color);
    }
    void resizeEvent(const QRect &rect) override
    {
        ++m_resizes;
        // Passed on so that a Base with resize handling of its own, such as a scrollable one,
        // still gets it.
        Base::resizeEvent(rect);
    }
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override
    {
        record(QStringLiteral("press %1,%2 dbl=%3").arg(point.x()).arg(point.y()).arg(this->isLeftButtonDblClicked()),
               QStringLiteral("press"));
        Q_UNUSED(event);
    }
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override
    {
        record(QStringLiteral("release %1,%2 button=%3").arg(point.x()).arg(point.y()).arg(int(event->button())),
               QStringLiteral("release"));
    }
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *) override
    {
        record(QStringLiteral("dblclick %1,%2").arg(point.x()).arg(point.y()), QStringLiteral("dblclick"));
    }
    void mouseMoveEvent(const QPoint &point, QMouseEvent *) override
    {
        record(QStringLiteral("move %1,%2").arg(point.x()).arg(point.y()), QStringLiteral("move"));
    }
    void mouseOverEvent(const QPoint &) override { record(QStringLiteral("over")); }
    void mouseOutEvent() override { record(QStringLiteral("out")); }
    void focusInEvent(QFocusEvent *event) override
    {
        record(QStringLiteral("focusin %1").arg(int(event->reason())), QStringLiteral("focusin"));
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        record(QStringLiteral("focusout %1").arg(int(event->reason())), QStringLiteral("focusout"));
    }
    void wheelEvent(const QPoint &point, QWheelEvent *event) override
    {
        record(QStringLiteral("wheel"));
        if (behaviour.acceptWheel)
            event->accept();
        else
            Base::wheelEvent(point, event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        record(QStringLiteral("key %1").arg(event->key()), QStringLiteral("key"));
        if (behaviour.acceptKeys)
            event->accept();
    }
    void timeoutEvent() override { record(QStringLiteral("timeout")); }
    GraphicPrimitive::DropResult checkDragDropEvent(const QPoint &, Kavrin::GridDragDropObject *) override
    {
        return GraphicPrimitive::DropResult(behaviour.dropResult);
    }
    Kavrin::GridDragDropObject *createDragDropObject(const QPoint &) override
    {
        return behaviour.createDrag ? behaviour.createDrag(this) : nullptr;
    }

private:
    // Logs "<name> <what>"; the behaviour's action may delete this primitive.
    void record(const QString &what, const QString &handler = QString())
    {
        m_log->append(m_name + QLatin1Char(' ') + what);
        // The key leaves out the varying details: a press of A is logged as "key 65", yet an actOn
        // of "key" matches it.
        const QString key = handler.isEmpty() ? what : handler;
        if (behaviour.act && behaviour.actOn == key) {
            // The action runs from a copy: if it deletes this primitive, behaviour.act goes with
            // it, and a function must not be destroyed while it runs. For the same reason nothing
            // here may use a member after the call.
            const auto act = behaviour.act;
            act(this);
        }
    }

    // Not owned: the list has to outlive the primitives that write into it.
    QStringList *m_log;
    QString m_name;
    QColor m_color;
    int m_resizes = 0;
};

using Node = Recording<GraphicPrimitive>;
using ScrollNode = Recording<Kavrin::ScrollableGraphicPrimitive>;

// The log entries that start with prefix, in order.
inline QStringList entries(const QStringList &log, const QString &prefix)
{
    // The prefix is compared as plain text, so "A" also finds the lines of a primitive named "AB";
    // "A " with the space keeps to one name.
    QStringList result;
    for (const QString &line : log) {
        if (line.startsWith(prefix))
            result.append(line);
    }
    return result;
}

} // namespace GraphicsTest
