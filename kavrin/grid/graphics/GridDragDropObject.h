#pragma once

#include <QCursor>
#include <QObject>
#include <QPoint>

class QPainter;
class QMimeData;

namespace Kavrin {

class GraphicControl;
class GraphicPrimitive;

// An interaction that outlives a click (moving, sizing, selecting, dragging
// data), created by the pressed primitive. The control starts it, finds its
// drop target under the mouse, paints it on top of the tree and ends it. It
// is deleted later, so a handler of its own may end it.
class GridDragDropObject : public QObject
{
    Q_OBJECT
public:
    enum DragDropState {
        Waiting = 1, // created, waits for the start-drag distance
        Running = 2,
    };

    explicit GridDragDropObject(GraphicPrimitive *source);
    ~GridDragDropObject() override;

    // Returning false cancels the object.
    virtual bool initialize();
    virtual void beginEvent();
    virtual void moveEvent(const QPoint &point);
    // Release or drop over a target: perform the move, resize or drop.
    virtual void acceptEvent();
    virtual void endEvent();
    // Drag feedback, painted over the tree.
    virtual void paintEvent(QPainter &painter);
    virtual bool isAccepted() const;

    int state() const { return m_state; }
    GraphicPrimitive *source() const { return m_source; }
    GraphicPrimitive *target() const { return m_target; }

    QCursor cursor() const { return m_cursor; }
    void setCursor(const QCursor &cursor) { m_cursor = cursor; }
    void setDefaultCursor() { m_cursor = QCursor(Qt::ForbiddenCursor); }
    QCursor acceptedCursor() const { return m_acceptedCursor; }
    void setAcceptedCursor(const QCursor &cursor) { m_acceptedCursor = cursor; }
    void setDefaultAcceptedCursor() { m_acceptedCursor = QCursor(Qt::ArrowCursor); }
    bool getImmediateStart() const { return m_immediateStart; }
    void setImmediateStart(bool immediate) { m_immediateStart = immediate; }

protected:
    void setTarget(GraphicPrimitive *target) { m_target = target; }
    void setState(int state) { m_state = state; }
    // With change the override cursor is replaced, otherwise a new one is pushed.
    void updateCursor(bool change);

private:
    friend class GraphicControl;
    friend class GraphicControlPrivate;
    Q_DISABLE_COPY_MOVE(GridDragDropObject)
    int m_state = Waiting;
    GraphicPrimitive *m_source;
    GraphicPrimitive *m_target = nullptr;
    bool m_immediateStart = false;
    QCursor m_cursor = QCursor(Qt::ForbiddenCursor);
    QCursor m_acceptedCursor = QCursor(Qt::ArrowCursor);
    bool m_cursorPushed = false;
};

// A drag object that carries mime data, for drags crossing the control's
// border in either direction. The mime data belongs to the toolkit's drag.
class GridNativeDragObject : public GridDragDropObject
{
    Q_OBJECT
public:
    GridNativeDragObject(GraphicControl *control, GraphicPrimitive *source);

    GraphicControl *control() const { return m_control; }
    const QMimeData *mimeData() const { return m_mimeData; }
    void setMimeData(const QMimeData *data) { m_mimeData = data; }
    Qt::DropAction defaultDropAction() const { return m_defaultDropAction; }
    void setDefaultDropAction(Qt::DropAction action) { m_defaultDropAction = action; }
    Qt::DropActions supportedDropActions() const { return m_supportedDropActions; }
    void setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
    QObject *sourceObject() const { return m_sourceObject; }
    void setSourceObject(QObject *object) { m_sourceObject = object; }
    // Ends this object: the control deletes it (later).
    void stopDragDrop();

private:
    GraphicControl *m_control;
    const QMimeData *m_mimeData = nullptr;
    Qt::DropAction m_defaultDropAction = Qt::CopyAction;
    Qt::DropActions m_supportedDropActions = Qt::CopyAction | Qt::MoveAction;
    QObject *m_sourceObject = nullptr;
};

} // namespace Kavrin
