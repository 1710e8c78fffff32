#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the family's API.
//

#include "kavrin/base/NativeMessage.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace Kavrin {

class ImageHDC;
class WindowTitleBarPrivate;

// Four thin layered windows just outside the left, top, right and bottom
// edges of a window whose frame the title bar draws. Nearly transparent, they
// still take the mouse, so the window can be resized from just outside its
// border: they show the resize cursors and turn a left press into a resize of
// the host through the owner's nonClientMousePress.
class FrameGlow
{
public:
    // Sides in creation order: left, top, right, bottom.
    static constexpr int SideCount = 4;

    explicit FrameGlow(WindowTitleBarPrivate *owner);
    ~FrameGlow();

    // (Re)creates the side windows around host, or destroys them for 0.
    void setHostWindow(WId host);
    WId hostWindow() const { return m_host; }
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // Moves the side windows to the host's current rectangle.
    void updatePosition();
    // Width: thickness of the left and right windows; height: of the top and
    // bottom ones. Native pixels.
    QSize glowSize() const;
    void destroyWindows();

    // The side window at index (0 left .. 3 bottom), 0 when there is none.
    WId sideWindow(int index) const;
    // The hit-test code a side window answers at a screen point.
    int hitTest(int index, const QPoint &screenPos) const;

    static QString className();
    // The Qt::WindowFrameSection of a side index.
    static int sideSection(int index);
    // Where the side of section lies around host (native pixels).
    static QRect sideRect(int section, const QRect &host, const QSize &glow);
    // The part of a side's bitmap of size that takes the mouse; it reaches
    // past the bitmap towards the host and along the edge.
    static QRect fillRect(int section, const QSize &size, const QSize &glow);
    // The hit-test code of pos in a side of section lying at rect, with the
    // given corner size.
    static int hitTestSide(int section, const QRect &rect, const QPoint &pos, const QSize &corner);
    // The frame section a glow hit-test code resizes.
    static int sectionFromHitTest(int hitTest);
    // The procedure of every side window.
    static qintptr windowProcedure(const NativeMessage &message);

    struct Side;

private:
    Q_DISABLE_COPY_MOVE(FrameGlow)
    bool createSide(int index);
    void renderBitmap(Side *side);
    void updateLayered(Side *side, bool noSize);
    QSize cornerSize() const;
    static bool registerClass();

    WindowTitleBarPrivate *m_owner;
    WId m_host = 0;
    bool m_visible = false;
    quint8 m_alpha = 255;
    std::unique_ptr<Side> m_sides[SideCount];
};

} // namespace Kavrin
