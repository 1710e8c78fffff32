#pragma once

#include "kavrin/frame/BackstageWidgetBase.h"

#include <QCursor>
#include <QMargins>
#include <QRect>
#include <QVariant>

class QPainter;
class QMouseEvent;
class QWheelEvent;
class QContextMenuEvent;
class QKeyEvent;
class QInputMethodEvent;

namespace Kavrin {

class BackstageWidgetPrivate;

// Hosts one widget for a view that paints it with paintContent() and hands it
// its input through the send_* calls. Positions given to the send_* calls and
// geometry() are in the backstage area's own coordinates; the hosted widget
// sits inside the area at margins().
class BackstageWidget : public BackstageWidgetBase
{
    Q_OBJECT
public:
    BackstageWidget(QWidget *viewWidget, QObject *parent = nullptr);
    // Deletes the hosted widget.
    ~BackstageWidget() override;

    // A replaced widget is detached and left to the caller. An empty rect
    // takes the widget's own rect().
    void setWidget(QWidget *widget, const QRect &rect = QRect());
    QWidget *widget() const override;

    void setGeometry(const QRect &rect);
    const QRect &geometry() const;
    void setMargins(const QMargins &margins);
    void setMargins(int left, int top, int right, int bottom);
    const QMargins &margins() const;

    void paintContent(QPainter &painter);

    void activate();
    void deactivate();
    bool hasFocusItem() const;
    bool hasCursor() const;
    QCursor cursor() const;
    bool hasMouseGrabber() const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    bool isInputMethodSupported() const;
    void setGlobalPos(const QPointF &pos);
    // Asks the backstage widget that hosts widget, or an ancestor of it, to
    // place its hidden window where the area shows on the screen, so that
    // widget's mapToGlobal() tells the truth: a hosted widget that opens a
    // popup without input to place it calls this first. False when no
    // backstage widget hosts widget.
    static bool requestGlobalPos(QWidget *widget);

    void send_mousePressEvent(QMouseEvent *event);
    void send_mouseReleaseEvent(QMouseEvent *event);
    void send_mouseDoubleClickEvent(QMouseEvent *event);
    void send_mouseMoveEvent(QMouseEvent *event);
    void send_mouseOverEvent(const QPoint &pos);
    void send_mouseOutEvent(const QPoint &pos);
    void send_wheelEvent(QWheelEvent *event);
    void send_contextMenuEvent(QContextMenuEvent *event);
    void send_keyPressEvent(QKeyEvent *event, const QPoint &globalPos);
    void send_keyReleaseEvent(QKeyEvent *event);
    void send_inputMethodEvent(QInputMethodEvent *event);
    void send_shortcutEvent(QKeyEvent *event);
    void send_shortcutOverrideEvent(QKeyEvent *event);
    void send_focusInEvent(Qt::FocusReason reason);
    void send_focusOutEvent(Qt::FocusReason reason);

Q_SIGNALS:
    // The view should place the hidden window now, with setGlobalPos().
    void globalPosRequested();

private Q_SLOTS:
    void widgetDestroyed();

private:
    Q_DISABLE_COPY_MOVE(BackstageWidget)
    friend class BackstageWidgetPrivate;
    friend class BackstageSharedWindow;
    BackstageWidgetPrivate *kvr_d() const { return m_d; }
    BackstageWidgetPrivate *m_d;
};

} // namespace Kavrin
