#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the family's API.
//

#include "kavrin/base/NativeMessage.h"
#include "kavrin/frame/WindowTitleBarPrivateQt.h"

#include <QAbstractNativeEventFilter>
#include <QImage>

#include <memory>

namespace Kavrin {

class FrameGlow;
class WinRTComposition;

// Re-creates the window's native window with an alpha channel and without
// the redirection surface, puts a composition visual tree behind it and
// from then on paints the whole window (frame, caption and the window's own
// backing store) into an image that goes to the composition surface; the
// system backdrop shows through what stays transparent. Reaches the system
// only through PlatformLayer; never chosen where there is no composition.
class WindowTitleBarComposition : public WindowTitleBarPrivateQt, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit WindowTitleBarComposition(WindowTitleBar *q);
    ~WindowTitleBarComposition() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nonClientMousePress(Qt::MouseButton button, const QPointF &globalPos, int frameSection) override;
    bool install() override;
    void uninstall() override;
    bool hasGlowWindow() const override;
    bool isExtendedViewVisible() const override;
    void updateStyle() override;
    QMarginsF systemFrameMargins() const override;
    void updateWindowState(bool force) override;
    void updateBlurBehind() override;
    void updateSize() override;
    void showSystemMenu(const QPoint &globalPos) override;
    void paint(QPainter *painter, const QRegion &region) override;
    void resize(const QSizeF &size) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    bool handleMessage(const NativeMessage &message, qintptr *result);
    int ncHitTest(int x, int y) const;
    static int hitTestCode(int subControl);
    // The backdrop kind (WinRTComposition::Backdrop) of an effect on a build.
    static int backdropKind(int blurBehindWindowEffect, int build);
    // Corner radius of a normal window's image on a build.
    static int cornerRadius(int build);
    static void setCustomMargins(QWidget *window, const QMargins &margins);

    void paintComposition(const QRegion &region);
    void pushToSurface(const QRegion &region);

    WinRTComposition *composition() const { return m_composition.get(); }
    FrameGlow *glow() const { return m_glow.get(); }
    const QImage &image() const { return m_image; }
    bool fullRepaint = true;

private:
    std::unique_ptr<WinRTComposition> m_composition;
    std::unique_ptr<FrameGlow> m_glow;
    QImage m_image = QImage(0, 0, QImage::Format_ARGB32_Premultiplied);
};

} // namespace Kavrin
