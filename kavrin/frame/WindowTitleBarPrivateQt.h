#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the family's API.
//

#include "kavrin/frame/WindowTitleBar_p.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace Kavrin {

// A mouse event moved to another local position, otherwise the same event.
class MouseEventQt : public QMouseEvent
{
public:
    MouseEventQt(const QSinglePointEvent &event, const QPointF &localPos);
};

// A paint event whose region and rectangle can be replaced.
class PaintEventQt : public QPaintEvent
{
public:
    PaintEventQt(const QRegion &region, const QRect &rect);
};

// Draws the caption and frame with Qt inside the window: the window's client
// area shrinks by contents margins and the frame strip is painted in the
// window's own paint events. Serves every platform; on a desktop with a
// window manager the window goes frameless and the caption and edges start
// the system's own move and resize.
class WindowTitleBarPrivateQt : public WindowTitleBarPrivate
{
    Q_OBJECT
public:
    explicit WindowTitleBarPrivateQt(WindowTitleBar *q);
    ~WindowTitleBarPrivateQt() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nonClientMousePress(Qt::MouseButton button, const QPointF &globalPos, int frameSection) override;
    bool filterMouseEvent(QObject *watched, QEvent *event) override;
    bool install() override;
    void uninstall() override;
    QPointF mapFromGlobal(const QPointF &pos) const override;
    QPointF mapToGlobal(const QPointF &pos) const override;
    QPointF mapToFrame(const QPointF &pos) const override;
    void updateWindowState(bool force) override;
    void updateSize() override;
    bool isActive() const override;
    bool isStyled() const override;
    void showSystemMenu(const QPoint &globalPos) override;

    void updateContentsMargins();
    void repairWizardMargins();

    // Whether install() leaves the system frame to the window manager (false:
    // the window becomes frameless and the caption moves it).
    static bool keepsNativeFrame();

private:
    void setFrameless(bool frameless);
    bool m_madeFrameless = false;
    bool m_forwardingPaint = false;
    // A caption press waiting for the mouse to travel before the move starts.
    bool m_pendingMove = false;
    QPointF m_pendingMovePos;
};

} // namespace Kavrin
