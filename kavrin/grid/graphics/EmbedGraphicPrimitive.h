#pragma once

#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class EmbedGraphicPrimitive;

// The off-screen holder of an embedded primitive's widget.
class EmbededWidget : public BackstageWidget
{
    Q_OBJECT
public:
    EmbededWidget(GraphicControl *control, EmbedGraphicPrimitive *primitive);
    EmbedGraphicPrimitive *primitive() const { return m_primitive; }

private:
    EmbedGraphicPrimitive *m_primitive;
};

// A primitive that shows a real widget: the widget lives off screen, the
// primitive paints it and forwards input, focus and input-method traffic.
//
// Ownership: setWidget() hands the widget to the primitive, which deletes it
// with itself. A widget replaced by a later setWidget() goes back to the
// caller, unparented. A hosted widget deleted elsewhere leaves the primitive
// empty (widget() answers null).
class EmbedGraphicPrimitive : public GraphicPrimitive
{
public:
    explicit EmbedGraphicPrimitive(GraphicPrimitive *parent);
    ~EmbedGraphicPrimitive() override;

    QCursor cursor() const override;
    bool hasCursor() const override;
    bool embeded() const override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    void wheelEvent(const QPoint &point, QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void shortcutOverrideEvent(QKeyEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *event) override;

    void setWidget(QWidget *widget);
    QWidget *widget() const;
    EmbededWidget *holder() const { return m_holder; }
    void setMargins(int left, int top, int right, int bottom);
    QMargins margins() const { return m_margins; }
    QRect contentRect() const;
    void updateWidgetGeometry();
    // Repaints what changed of the hosted widget, inside the margins.
    void sceneChanged(const QList<QRectF> &region);
    void updateInputMethod(bool enable);
    // Moves the holder's hidden window to where the content shows on the
    // screen, so that the hosted widget opens its popups there.
    void placeOnScreen();

private:
    // The holder's coordinates start at the content origin (inside the borders).
    QPoint areaOrigin() const;
    void forwardMouse(const QPoint &point, QMouseEvent *event, void (BackstageWidget::*send)(QMouseEvent *));

    EmbededWidget *m_holder = nullptr;
    QMargins m_margins;
};

} // namespace Kavrin
