#pragma once

#include "kavrin/base/PlatformLayer.h"

#include <QRect>
#include <QSize>

namespace Kavrin {

// The composition visual tree behind and over one top-level window: a root
// visual showing a backdrop (a blur of what lies behind the window, the
// system's blurred wallpaper, or plain white) and above it a content visual
// whose surface receives the window's own pixels. Every operation answers
// false when a system call fails; nothing is reported.
class WinRTComposition
{
public:
    enum Backdrop {
        WhiteBackdrop = 0,
        BlurredBackdrop = 1,
        WallpaperBackdrop = 2, // falls back to BlurredBackdrop
    };

    WinRTComposition();
    virtual ~WinRTComposition();

    bool attach(WId window);
    bool setBackdrop(int kind);
    // The content surface in device pixels, cleared.
    bool resize(const QSize &size);
    // Copies premultiplied 32-bit rows into updateRect of the surface; a
    // null rect or no pixels only clear.
    bool draw(const void *pixels, const QRect *updateRect, unsigned pitch);

    // References held on the process's dispatcher queue controller.
    static int dispatcherReferences();

private:
    Q_DISABLE_COPY_MOVE(WinRTComposition)
    using Object = PlatformLayer::CompositionObject;
    void attachSteps(WId window);
    Object makeBackdropBrush(int kind);
    Object makeBlurredBackdropBrush();
    void replace(Object &field, Object value);

    Object m_windowTarget = 0;
    Object m_compositor = 0;
    Object m_graphicsDevice = 0;
    Object m_d3dDevice = 0;
    Object m_dxgiDevice = 0;
    Object m_d2dDevice = 0;
    Object m_imagingFactory = 0;
    Object m_rootVisual = 0;
    Object m_contentVisual = 0;
    Object m_drawingSurface = 0;
    // Whether this object holds one of the dispatcher queue's references.
    bool m_holdsDispatcher = false;
};

} // namespace Kavrin
