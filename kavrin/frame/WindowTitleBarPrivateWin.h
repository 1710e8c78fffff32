#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the family's API.
//

#include "kavrin/base/ImageHDC.h"
#include "kavrin/base/NativeMessage.h"
#include "kavrin/frame/WindowTitleBar_p.h"

#include <QAbstractNativeEventFilter>
#include <QList>

#include <memory>

namespace Kavrin {

class FrameGlow;

// Keeps the window a normal native top-level window and takes over its
// non-client area: answers the system's hit tests, paints the frame into the
// window's device context, opens the system menu and keeps the glow windows
// in place. Reaches the system only through PlatformLayer, so where there is
// no such system it receives no messages and is never chosen.
class WindowTitleBarPrivateWin : public WindowTitleBarPrivate, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit WindowTitleBarPrivateWin(WindowTitleBar *q);
    ~WindowTitleBarPrivateWin() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nonClientMousePress(Qt::MouseButton button, const QPointF &globalPos, int frameSection) override;
    bool install() override;
    void uninstall() override;
    bool hasGlowWindow() const override;
    void updateStyle() override;
    void updateSystemButtonsRect() override;
    int hitTestNativeButton(const QPointF &pos) const override;
    QPointF mapFromGlobal(const QPointF &pos) const override;
    QPointF mapToGlobal(const QPointF &pos) const override;
    QPointF mapToFrame(const QPointF &pos) const override;
    QMarginsF systemFrameMargins() const override;

    void update(const QRegion &region) override;
    using WindowTitleBarPrivate::update;
    bool isActive() const override;
    void showSystemMenu(const QPoint &globalPos) override;
    void paint(QPainter *painter, const QRegion &region) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    // One message of the window; true when handled, with its result.
    bool handleMessage(const NativeMessage &message, qintptr *result);

    // The system's hit-test code of a native screen point.
    int ncHitTest(int x, int y) const;
    // The hit-test code of a title-bar sub-control (0 none).
    static int hitTestCode(int subControl);
    // The margins added to the standard frame that make the native
    // non-client area exactly the title bar's frame (native pixels).
    QMargins customMargins() const;
    void syncNonClientState();
    void syncWindowStyle();
    void resetNonClient(bool destroying);
    void updateFrameMargins(bool moveWindow);
    bool updateDwmFrame(bool enabled);
    void setSysMenuStyle(bool on);
    bool paintNonClient(quintptr wParam);
    void paintFrame(HDC hdc);

    // The strips of a non-client paint in window image coordinates: those
    // the window grew by since the last paint (window rectangles last and now,
    // native pixels), to be filled with the background, and the frame strips
    // copied from the frame image.
    struct FrameStrips
    {
        QList<QRect> growth;
        QList<QRect> frame;
    };
    static FrameStrips frameStrips(const QRect &last, const QRect &now, const QMargins &margins);

    FrameGlow *glow() const { return m_glow.get(); }
    WId nativeWindow() const;

    ImageHDC frameImage;
    uint active : 1;
    uint disabled : 1;
    uint ownStyleChange : 1;
    uint marginsDirty : 1;
    uint frameChanged : 1;
    QRect lastWindowRect;
    int lastHitTest = 0;
    int pendingSysCommand = -1;
    QRect normalGeometry;

private:
    QRect nativeWindowRect() const;
    void trackLeave(quint32 flags);
    std::unique_ptr<FrameGlow> m_glow;
};

// Opens the window's system menu at globalPos with its items enabled for the
// window's flags and state, and runs the command chosen; shared by the
// native back-ends.
void kvr_showSystemMenu(QWidget *window, const QPoint &globalPos);

} // namespace Kavrin
