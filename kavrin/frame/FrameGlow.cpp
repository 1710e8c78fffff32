/*
 * Surrounds a host window with four layered side windows that catch the mouse just outside its
 * border. The sides are created for a host, shown, and then placed by updatePosition(), which does
 * nothing while the glow is hidden. Moving or sizing a side makes the system send
 * WM_WINDOWPOSCHANGED, and the handler for that message renders and uploads the side's bitmap.
 * Mouse messages reach the shared window procedure, which finds the side through a map from window
 * to side, hit-tests the screen point and passes a press to the owner.
 */
#include "kavrin/frame/FrameGlow.h"

#include "kavrin/base/ImageHDC.h"
#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/PlatformLayer.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/WindowTitleBar_p.h"

#include <QHash>
#include <QPainter>

#include <algorithm>

namespace Kavrin {

using namespace Native;

// State of one side window. The heap address of a Side must stay the same while its window exists,
// because the window map holds a raw pointer to it.
struct FrameGlow::Side
{
    FrameGlow *glow = nullptr;
    int index = 0;
    int section = 0;
    WId hwnd = 0;
    std::unique_ptr<ImageHDC> bitmap;
    QSize bitmapSize;
    // Size of the window when the bitmap was last rendered.
    QSize size = QSize(0, 0);
};

namespace {

// The window procedure finds its side through this; GUI thread only.
QHash<WId, FrameGlow::Side *> &sideWindows()
{
    static QHash<WId, FrameGlow::Side *> windows;
    return windows;
}

} // namespace

FrameGlow::FrameGlow(WindowTitleBarPrivate *owner)
    : m_owner(owner)
{
}

FrameGlow::~FrameGlow()
{
    destroyWindows();
}

QString FrameGlow::className()
{
    return QStringLiteral("KavrinTitleBarGlowWindow");
}

int FrameGlow::sideSection(int index)
{
    static constexpr int sections[SideCount] = {Qt::LeftSection, Qt::TopSection, Qt::RightSection,
                                                Qt::BottomSection};
    return index >= 0 && index < SideCount ? sections[index] : Qt::NoSection;
}

WId FrameGlow::sideWindow(int index) const
{
    return index >= 0 && index < SideCount && m_sides[index] ? m_sides[index]->hwnd : 0;
}

QSize FrameGlow::glowSize() const
{
    // Without a host or an owner there is nothing to measure, and the empty size makes the sides
    // empty as well. Otherwise the border is taken off the frame margin, never below 0: a left
    // margin of 8 with a border of 1 gives a width of 7.
    if (!m_host || !m_owner)
        return QSize(0, 0);
    QWidget *window = m_owner->window;
    const QMargins m = kvr_getWindowFrameMargings(window);
    const double b = m_owner->effectiveBorder();
    const QMargins border = kvr_toNativeDPI(QMarginsF(b, b, b, b), window, true);
    return QSize(std::max(m.left() - border.left(), 0), std::max(m.right() - border.right(), 0));
}

// How far a corner reaches along a side. The top and bottom sides start one glow width before the
// host, hence the factor 2. With a glow of 8 and a frame of 4, the result is 12 along the top and
// 4 down the left, so both reach equally far past the host's corner.
QSize FrameGlow::cornerSize() const
{
    const QSize g = glowSize();
    QWidget *window = m_owner ? m_owner->window : nullptr;
    return QSize(2 * g.width() - kvr_systemMetric(SM_CXFRAME, window),
                 g.height() - kvr_systemMetric(SM_CYFRAME, window));
}

bool FrameGlow::registerClass()
{
    PlatformLayer *platform = PlatformLayer::instance();
    // One class serves the sides of every FrameGlow, so a second registration under the same name
    // is skipped.
    if (platform->isWindowClassRegistered(className()))
        return true;
    return platform->registerWindowClass(className(), CS_HREDRAW | CS_VREDRAW, &FrameGlow::windowProcedure,
                                         IDC_ARROW, 16);
}

bool FrameGlow::createSide(int index)
{
    auto side = std::make_unique<Side>();
    side->glow = this;
    side->index = index;
    side->section = sideSection(index);
    if (!registerClass())
        return false;
    // The window starts with an empty rectangle; updatePosition() gives it its real one.
    // WS_EX_LAYERED is needed for the per-pixel alpha, WS_EX_NOACTIVATE keeps a click from
    // activating the side, and WS_EX_TOOLWINDOW keeps it off the taskbar.
    const WId hwnd = PlatformLayer::instance()->createWindow(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW, className(),
                                           WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, QRect(0, 0, 0, 0), m_host);
    if (!hwnd)
        return false;
    side->hwnd = hwnd;
    // Messages that arrive before this insertion find no side and get the default handling. Moving
    // the unique_ptr afterwards leaves the stored pointer valid.
    sideWindows().insert(hwnd, side.get());
    m_sides[index] = std::move(side);
    return true;
}

void FrameGlow::setHostWindow(WId host)
{
    if (host == m_host)
        return;
    // This also clears m_visible, so the setVisible() below takes effect for a visible host
    // instead of returning early.
    destroyWindows();
    m_host = host;
    if (!host)
        return;
    for (int index = 0; index < SideCount; ++index) {
        // After a failure the remaining entries stay null; the loops over m_sides skip those.
        if (!createSide(index))
            break;
    }
    m_alpha = 255;
    setVisible(PlatformLayer::instance()->isWindowVisible(host));
}

void FrameGlow::destroyWindows()
{
    for (std::unique_ptr<Side> &side : m_sides) {
        if (!side)
            continue;
        side->bitmap.reset();
        // The side leaves the map before its window is destroyed, so messages sent during
        // destruction get the default handling and do not reach a dying Side.
        sideWindows().remove(side->hwnd);
        PlatformLayer::instance()->destroyWindow(side->hwnd);
        side.reset();
    }
    m_visible = false;
}

void FrameGlow::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Position, size and stacking order are all left alone, so the empty rectangle passed below
    // has no effect and only the visibility changes.
    const quint32 common = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    const quint32 flags = common | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    for (const std::unique_ptr<Side> &side : m_sides) {
        if (side)
            PlatformLayer::instance()->setWindowPos(side->hwnd, m_host, QRect(0, 0, 0, 0), flags);
    }
}

// For a host at (100, 100) of 400x300 and a glow of 8x8, the left side is (92, 100, 8, 300) and
// the top side (92, 92, 416, 8). The far edges are x + width and y + height, since QRect::right()
// and bottom() lie one pixel short of them.
QRect FrameGlow::sideRect(int section, const QRect &h, const QSize &g)
{
    // h is the host's rectangle; the sides abut it, the top and bottom ones
    // covering the corners as well.
    const int left = h.x();
    const int top = h.y();
    const int right = h.x() + h.width();
    const int bottom = h.y() + h.height();
    switch (section) {
    case Qt::LeftSection: return QRect(left - g.width(), top, g.width(), h.height());
    case Qt::TopSection: return QRect(left - g.width(), top - g.height(), h.width() + 2 * g.width(), g.height());
    case Qt::RightSection: return QRect(right, top, g.width(), h.height());
    case Qt::BottomSection: return QRect(left - g.width(), bottom, h.width() + 2 * g.width(), g.height());
    default: return QRect();
    }
}

void FrameGlow::updatePosition()
{
    if (!m_visible || !m_host)
        return;
    PlatformLayer *platform = PlatformLayer::instance();
    // The moves are batched so that the four sides change place together instead of trailing one
    // another around the host.
    PlatformLayer::DeferHandle defer = platform->beginDeferWindowPos(SideCount);
    if (!defer)
        return;
    QRect host;
    platform->getWindowRect(m_host, &host);
    const QSize g = glowSize();
    for (const std::unique_ptr<Side> &side : m_sides) {
        if (!side)
            continue;
        // Each call may return a different handle, which the next one must use. A null handle
        // means the batch is gone, so it must not be ended either.
        defer = platform->deferWindowPos(defer, side->hwnd, m_host, sideRect(side->section, host, g),
                                         SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        if (!defer)
            return;
    }
    platform->endDeferWindowPos(defer);
}

// For a left side of 8x300 and a glow of 8x8, x runs from 0 to 24 and y from -8 to 307. The caller
// cuts this back to the bitmap, which is then covered whole.
QRect FrameGlow::fillRect(int section, const QSize &size, const QSize &g)
{
    QRect r(QPoint(0, 0), size);
    switch (section) {
    case Qt::LeftSection:
        r.setRight(r.right() + 2 * g.width() + 1);
        r.adjust(0, -g.height(), 0, g.height());
        break;
    case Qt::TopSection: r.setBottom(r.bottom() + 2 * g.height() + 1); break;
    case Qt::RightSection:
        r.setLeft(r.left() - (2 * g.width() - 1));
        r.adjust(0, -g.height(), 0, g.height());
        break;
    case Qt::BottomSection: r.setTop(r.top() - (2 * g.height() - 1)); break;
    default: break;
    }
    return r;
}

void FrameGlow::renderBitmap(Side *side)
{
    if (side->size.width() == 0 || side->size.height() == 0)
        return;
    // The bitmap grows when either dimension is too small and is reused when the window shrinks,
    // so it can be larger than side->size. For that reason the whole image is cleared, but only
    // the part within side->size is filled.
    if (!side->bitmap || side->bitmapSize.width() < side->size.width()
        || side->bitmapSize.height() < side->size.height()) {
        // A failed allocation keeps the old bitmap.
        auto fresh = std::make_unique<ImageHDC>(0, 0, QImage::Format_ARGB32_Premultiplied);
        if (!fresh->resize(side->size))
            return;
        side->bitmap = std::move(fresh);
        side->bitmapSize = side->size;
    }
    QImage &image = side->bitmap->image();
    image.fill(Qt::transparent);
    // White with alpha 1 of 255: invisible, but the layered window still
    // takes the mouse there.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(fillRect(side->section, side->size, glowSize()).intersected(QRect(QPoint(0, 0), side->size)),
                     QColor(255, 255, 255, 1));
}

// Renders anew only when the window has a new, non-empty size. With an unchanged size, noSize
// decides: a pure move or show uploads the existing bitmap again, anything else ends here.
void FrameGlow::updateLayered(Side *side, bool noSize)
{
    QRect rect;
    PlatformLayer::instance()->getWindowRect(side->hwnd, &rect);
    const QSize s = rect.size();
    if (s != side->size && s.width() > 0 && s.height() > 0) {
        side->size = s;
        renderBitmap(side);
    } else if (!noSize) {
        return;
    }
    if (side->size.isEmpty() || !side->bitmap)
        return;
    PlatformLayer::instance()->updateLayeredWindow(side->hwnd, side->size, side->bitmap->hdc(), m_alpha);
}

// The corner bounds are inclusive: with a left side from y 100 to 399 and a corner height of 4, y
// 100 to 104 is the top left and 395 to 399 the bottom left. The top or left corner is tested
// first and wins on a side too short for both. A negative corner size leaves the side without
// corners.
int FrameGlow::hitTestSide(int section, const QRect &rect, const QPoint &pos, const QSize &k)
{
    if (!rect.contains(pos))
        return HTNOWHERE;
    switch (section) {
    case Qt::LeftSection:
        if (pos.y() <= rect.top() + k.height())
            return HTTOPLEFT;
        if (pos.y() >= rect.bottom() - k.height())
            return HTBOTTOMLEFT;
        return HTLEFT;
    case Qt::RightSection:
        if (pos.y() <= rect.top() + k.height())
            return HTTOPRIGHT;
        if (pos.y() >= rect.bottom() - k.height())
            return HTBOTTOMRIGHT;
        return HTRIGHT;
    case Qt::TopSection:
        if (pos.x() <= rect.left() + k.width())
            return HTTOPLEFT;
        if (pos.x() >= rect.right() - k.width())
            return HTTOPRIGHT;
        return HTTOP;
    case Qt::BottomSection:
        if (pos.x() <= rect.left() + k.width())
            return HTBOTTOMLEFT;
        if (pos.x() >= rect.right() - k.width())
            return HTBOTTOMRIGHT;
        return HTBOTTOM;
    default: return HTNOWHERE;
    }
}

int FrameGlow::hitTest(int index, const QPoint &screenPos) const
{
    if (!m_visible || index < 0 || index >= SideCount || !m_sides[index])
        return HTNOWHERE;
    QRect rect;
    PlatformLayer::instance()->getWindowRect(m_sides[index]->hwnd, &rect);
    return hitTestSide(m_sides[index]->section, rect, screenPos, cornerSize());
}

int FrameGlow::sectionFromHitTest(int hitTest)
{
    switch (hitTest) {
    case HTLEFT: return Qt::LeftSection;
    case HTTOPLEFT: return Qt::TopLeftSection;
    case HTTOP: return Qt::TopSection;
    case HTTOPRIGHT: return Qt::TopRightSection;
    case HTRIGHT: return Qt::RightSection;
    case HTBOTTOMRIGHT: return Qt::BottomRightSection;
    case HTBOTTOM: return Qt::BottomSection;
    case HTBOTTOMLEFT: return Qt::BottomLeftSection;
    default: return Qt::NoSection;
    }
}

qintptr FrameGlow::windowProcedure(const NativeMessage &message)
{
    PlatformLayer *platform = PlatformLayer::instance();
    Side *side = sideWindows().value(message.hwnd);
    if (!side)
        return platform->defWindowProc(message);
    FrameGlow *glow = side->glow;
    switch (message.message) {
    case WM_SETCURSOR: {
        // WM_SETCURSOR carries no position, so the current one is asked for.
        const int hit = glow->hitTest(side->index, platform->cursorPos());
        int cursor = 0;
        switch (hit) {
        case HTLEFT:
        case HTRIGHT: cursor = IDC_SIZEWE; break;
        case HTTOP:
        case HTBOTTOM: cursor = IDC_SIZENS; break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
        default: return platform->defWindowProc(message);
        }
        platform->setCursor(cursor);
        // A nonzero result stops further processing, which could set the cursor back.
        return 1;
    }
    case WM_ERASEBKGND: return 1;
    // The side is not activated, but the click is still delivered and arrives as WM_LBUTTONDOWN.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_WINDOWPOSCHANGED: {
        const qintptr result = platform->defWindowProc(message);
        const auto *pos = reinterpret_cast<const NativeWindowPos *>(message.lParam);
        glow->updateLayered(side, pos && (pos->flags & SWP_NOSIZE));
        return result;
    }
    // Both parameters are passed on as zero, which for this message means an inactive frame,
    // whatever state was announced.
    case WM_NCACTIVATE: return platform->defWindowProc(NativeMessage{message.hwnd, WM_NCACTIVATE, 0, 0});
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A click on a non-activating window leaves the foreground as it was, so the host is
        // brought forward before its resize starts.
        if (platform->foregroundWindow() != glow->m_host)
            platform->setForegroundWindow(glow->m_host);
        const QPoint client(xFromLParam(message.lParam), yFromLParam(message.lParam));
        // The message holds client coordinates, while hitTest() compares against the window's
        // screen rectangle.
        const QPoint screen = platform->clientToScreen(message.hwnd, client);
        const int section = sectionFromHitTest(glow->hitTest(side->index, screen));
        if (WindowTitleBarPrivate *owner = glow->m_owner) {
            // The hit test works in native pixels; the owner is given the position converted from
            // them.
            const QPointF global = kvr_fromNativeDPI(QPointF(screen), owner->window, false);
            owner->nonClientMousePress(Qt::LeftButton, global, section);
        }
        return 0;
    }
    default: return platform->defWindowProc(message);
    }
}

} // namespace Kavrin
