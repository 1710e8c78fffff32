#pragma once

// Not part of the family's interface: used by BackstageWidget and its shared window.

#include "kavrin/frame/BackstageWidget.h"

#include <QGraphicsProxyWidget>
#include <QPointer>
#include <QRegion>
#include <QWidget>


namespace Kavrin {

class BackstageWidgetPrivate
{
public:
    explicit BackstageWidgetPrivate(BackstageWidget *q)
        : m_q(q)
    {
    }
    BackstageWidget *kvr_p() const { return m_q; }

    QRect innerRect() const;
    // Attaches to the shared window of the view's top-level and places the
    // hosted widget there.
    void syncToView();
    // Leaves the shared window; the hosted widget is left without a parent.
    void detach();
    void deleteProxy();
    void clearGrab();
    bool isUsable() const { return widget && widget->isEnabled(); }
    QWidget *focusTarget() const;
    QWidget *findWidgetByPos(const QPointF &pos) const;
    QPointF localPos(const QWidget *target, const QPointF &pos) const;
    void checkCursor(const QPointF &pos);
    void dispatchEnterLeave(QWidget *enter, const QPointF &globalPos);
    bool tryShortcut(QKeyEvent *event);

    QPointer<QWidget> widget;
    QPointer<QWidget> cursorWidget;
    QPointer<QWidget> mousePressWidget;
    QPointer<QGraphicsProxyWidget> proxy;
    Qt::MouseButtons mousePressButtons;
    QMargins margins;
    QRect geometry;
    QPointer<QWidget> lastUnderMouse;
    // What was already reported at the shared window's last update request.
    QRegion pendingRegion;

private:
    BackstageWidget *m_q;
};

} // namespace Kavrin
