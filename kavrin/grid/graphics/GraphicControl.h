#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

class QGestureEvent;

namespace Kavrin {

class GraphicPrimitive;
class GridDragDropObject;
class GridNativeDragObject;
class EmbedGraphicPrimitive;
class Effects;
class GraphicControlPrivate;

// The widget that hosts one tree of graphic primitives: it owns the root,
// paints the tree, and hands every widget event to the right primitive.
// The primitive under a press gets every move and the release; a release the
// window never saw is made up by a 50 ms check.
class GraphicControl : public QWidget
{
    Q_OBJECT
public:
    explicit GraphicControl(QWidget *parent = nullptr);
    // Leaves the root alone: its owner deletes it.
    ~GraphicControl() override;

    GraphicPrimitive *rootPrimitive() const;
    GraphicPrimitive *hitTest(const QPoint &point) const;

    GraphicPrimitive *overGP() const;
    GraphicPrimitive *pressedGP() const;
    GraphicPrimitive *activeGP() const;
    GraphicPrimitive *focusedGP() const;
    GridDragDropObject *getDragDropObject() const;
    int dragDropState() const;

    void setFocusGP(GraphicPrimitive *primitive, Qt::FocusReason reason);
    void setPressedGP(GraphicPrimitive *primitive);
    void updateLayout();
    // The tree moved under a still mouse: hover follows.
    void geometryChanged();
    void mouseOverUpdate(const QPoint &point, bool force);

    virtual bool gestureEvent(QGestureEvent *event);
    virtual void moveDragDropObject(const QPoint &point, GridDragDropObject *object);
    virtual GridNativeDragObject *createNativeDragDropObject(const QPoint &point);
    // While true the running drag object paints no feedback.
    virtual bool isPaintLocked() const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    // A primitive of the tree is going: whoever keeps it must let it go.
    // Sent from its destructor, so the pointer may only be compared.
    void primitiveDeleted(Kavrin::GraphicPrimitive *primitive);

protected:
    // Deletes the old tree; the control owns the new root.
    void setRoot(GraphicPrimitive *root);
    void setActiveGP(GraphicPrimitive *primitive);
    void widgetFocusIn(QFocusEvent *event);
    void widgetFocusOut(QFocusEvent *event);
    Effects *effects() const;
    void deleteDragDropObject();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private Q_SLOTS:
    void slot_sceneChanged(const QList<QRectF> &region);

private:
    friend class GraphicPrimitive;
    friend class GraphicControlPrivate;
    friend class EmbedGraphicPrimitive;
    friend class GridNativeDragObject;
    Q_DISABLE_COPY_MOVE(GraphicControl)

    void deleteGPNotify(GraphicPrimitive *primitive);
    void doMouseMove(const QPoint &point, QMouseEvent *event);
    bool emulateMouseReleaseEvent(Qt::MouseButton button);
    void hideGPFocus(Qt::FocusReason reason);

    GraphicControlPrivate *kvr_d() const { return m_d; }
    GraphicControlPrivate *m_d;
};

} // namespace Kavrin
