/*
 * Fakes window system calls in memory, so that code written against the platform layer runs
 * without the real system. For windows, registerWindowClass() keeps a procedure by class name,
 * createWindow() ties a new handle to a class, and send() follows that path back to the procedure.
 * For moves, deferWindowPos() queues and endDeferWindowPos() applies the queue and sends each
 * window its position message. For pixels, createBitmap() stores memory under a device context's
 * number, which bitBlt() and updateLayeredWindow() read through bitmapImage(). Of the public
 * fields, some feed answers or failures in and others collect results.
 */
#pragma once

// A platform layer that plays the native window system for the frame's
// native back-ends: it answers from state the test sets (window rectangles,
// styles, the active window), writes every call that acts on the system down
// with its arguments, and delivers the messages the system would send back
// (style changes to a sink, position changes to the glow windows' procedure).

#include "kavrin/base/LinuxPlatformLayer.h"
#include "kavrin/base/NativeMessage.h"

#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QMap>
#include <QOperatingSystemVersion>
#include <QSet>
#include <QStringList>
#include <QWindow>

#include <functional>
#include <map>
#include <vector>

namespace KavrinTest {

using Kavrin::NativeMessage;
using Kavrin::PlatformLayer;

// Lower case and without padding: 220 gives "0xdc" and 0 gives "0x0". Expected log lines must be
// written the same way.
inline QString hex(quint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// Position and size, not the far corner: QRect(1, 2, 3, 4) gives "1,2 3x4".
inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class RecordingNativeLayer : public Kavrin::LinuxPlatformLayer
{
public:
    QStringList calls;
    // Empty at first, so lookUp() denies every function until the test sets its flag.
    Functions available;
    int build = 0;
    bool composition = true;
    QHash<WId, QString> names;
    QHash<WId, QRect> rects;
    // One value per window, whatever index is asked for.
    QHash<WId, quint32> styles;
    QSet<WId> visible;
    WId active = 0;
    WId foreground = 0;
    bool zoomed = false;
    QSet<int> keysDown;
    QPoint cursor;
    qintptr dwmHitTest = 0;
    QRect captionButtons;
    quint32 menuCommand = 0;
    qintptr defaultResult = 0;
    bool trackFails = false;
    bool registerFails = false;
    int createFailsAt = -1; // the index of the window creation that fails
    bool deferFails = false;
    bool bitmapFails = false;
    // Receives the messages a style change sends to its window.
    std::function<bool(const NativeMessage &, qintptr *)> styleSink;
    // What each layered window showed last, and the colour of the first
    // pixel of each bitBlt source.
    QHash<WId, QImage> layered;
    QList<QColor> blitColours;

    // Installing itself in the constructor makes this the layer the code under test reaches, so it
    // must be built before that code runs and outlive it. Two at once would overwrite each other's
    // registration.
    RecordingNativeLayer() { setInstance(this); }
    ~RecordingNativeLayer() override { setInstance(nullptr); }

    QString name(WId handle) const
    {
        if (!handle)
            return QStringLiteral("0");
        return names.value(handle, hex(handle));
    }
    // Calls that start with prefix.
    QStringList callsOf(const QString &prefix) const
    {
        QStringList out;
        for (const QString &call : calls) {
            // A plain prefix test: "setWindow" finds both setWindowPos and setWindowLong lines, so
            // end the prefix with a space to pin one function.
            if (call.startsWith(prefix))
                out << call;
        }
        return out;
    }

    QOperatingSystemVersion osVersion() const override
    {
        return QOperatingSystemVersion(QOperatingSystemVersion::Windows, 10, 0, build);
    }
    qint32 dwmIsCompositionEnabled(bool *enabled) const override
    {
        *enabled = composition;
        return 0;
    }
    qint32 dwmSetWindowAttribute(WId handle, quint32 attribute, quint32 value) override
    {
        calls << QStringLiteral("dwmSetWindowAttribute %1 %2 %3").arg(name(handle)).arg(attribute).arg(hex(value));
        return 0;
    }
    qint32 dwmExtendFrameIntoClientArea(WId handle, const QMargins &m) override
    {
        calls << QStringLiteral("dwmExtendFrameIntoClientArea %1 %2,%3,%4,%5")
                     .arg(name(handle))
                     .arg(m.left())
                     .arg(m.top())
                     .arg(m.right())
                     .arg(m.bottom());
        return 0;
    }
    bool dwmDefWindowProc(const NativeMessage &message, qintptr *result) override
    {
        calls << QStringLiteral("dwmDefWindowProc %1 %2").arg(name(message.hwnd), hex(message.message));
        *result = message.message == Kavrin::Native::WM_NCHITTEST ? dwmHitTest : 0;
        return true;
    }
    qint32 dwmGetWindowRectAttribute(WId, quint32, QRect *rect) const override
    {
        *rect = captionButtons;
        return 0;
    }
    bool getWindowRect(WId handle, QRect *rect) const override
    {
        // A rectangle set by the test or by an earlier move wins over the geometry of a real
        // QWindow.
        if (rects.contains(handle)) {
            *rect = rects.value(handle);
            return true;
        }
        for (QWindow *window : QGuiApplication::allWindows()) {
            // handle() is tested first because winId() would create the platform window of a
            // QWindow that has none yet.
            if (window->handle() && window->winId() == handle) {
                *rect = window->geometry();
                return true;
            }
        }
        *rect = QRect();
        return false;
    }
    quint32 getWindowLong(WId handle, int) const override { return styles.value(handle); }
    quint32 setWindowLong(WId handle, int index, quint32 value) override
    {
        calls << QStringLiteral("setWindowLong %1 %2 %3").arg(name(handle)).arg(index).arg(hex(value));
        const quint32 old = styles.value(handle);
        // Stored before the messages go out, so a sink that reads the style sees the new value
        // even during WM_STYLECHANGING.
        styles[handle] = value;
        if (styleSink) {
            for (quint32 message : {Kavrin::Native::WM_STYLECHANGING, Kavrin::Native::WM_STYLECHANGED}) {
                qintptr result = 0;
                // The cast through qint32 keeps the sign when widening: index -16 arrives as
                // 0xfffffffffffffff0 with 64-bit pointers. lParam is 0, so a sink gets no style
                // data there.
                const bool handled = styleSink(NativeMessage{handle, message, quintptr(qint32(index)), 0}, &result);
                // Written after the sink returns, so calls made inside the sink come before this
                // line in the log.
                calls << QStringLiteral("sent %1 %2").arg(hex(message), handled ? "handled" : "passed on");
            }
        }
        return old;
    }
    bool setWindowPos(WId handle, WId after, const QRect &rect, quint32 flags) override
    {
        calls << QStringLiteral("setWindowPos %1 %2 %3 %4").arg(name(handle), name(after), rectText(rect), hex(flags));
        using namespace Kavrin::Native;
        // Kept only if the call both moves and sizes; either flag leaves the stored rectangle
        // alone. No position message follows from here, unlike from endDeferWindowPos().
        if (!(flags & (SWP_NOSIZE | SWP_NOMOVE)))
            rects[handle] = rect;
        if (flags & SWP_SHOWWINDOW)
            visible.insert(handle);
        if (flags & SWP_HIDEWINDOW)
            visible.remove(handle);
        return true;
    }
    bool redrawWindow(WId handle, const QRegion &region, quint32 flags) override
    {
        calls << QStringLiteral("redrawWindow %1 %2 %3")
                     .arg(name(handle), region.isEmpty() ? QStringLiteral("all") : rectText(region.boundingRect()),
                          hex(flags));
        return true;
    }
    Kavrin::HDC getDCEx(WId handle, quintptr clip, quint32 flags) override
    {
        calls << QStringLiteral("getDCEx %1 %2 %3").arg(name(handle), hex(clip), hex(flags));
        // A fixed number that createCompatibleDC() does not give out, since its numbers start at
        // 0x101.
        return reinterpret_cast<Kavrin::HDC>(quintptr(0xDC));
    }
    void releaseDC(WId handle, Kavrin::HDC hdc) override
    {
        calls << QStringLiteral("releaseDC %1 %2").arg(name(handle), hex(quintptr(hdc)));
    }
    bool bitBlt(Kavrin::HDC target, const QRect &rect, Kavrin::HDC source, const QPoint &from) override
    {
        calls << QStringLiteral("bitBlt %1 %2 from %3,%4").arg(hex(quintptr(target)), rectText(rect)).arg(from.x()).arg(from.y());
        const QImage image = bitmapImage(source);
        // One colour per call, whatever the source offset is. A source without a bitmap adds an
        // invalid colour, which keeps this list in step with the bitBlt lines in calls.
        blitColours << (image.isNull() ? QColor() : image.pixelColor(0, 0));
        return true;
    }
    bool trackMouseEvent(WId handle, quint32 flags, quint32 hover) override
    {
        calls << QStringLiteral("trackMouseEvent %1 %2 %3").arg(name(handle), hex(flags), hex(hover));
        return !trackFails;
    }
    qintptr defWindowProc(const NativeMessage &m) override
    {
        calls << QStringLiteral("defWindowProc %1 %2 %3 %4").arg(name(m.hwnd), hex(m.message)).arg(m.wParam).arg(m.lParam);
        return defaultResult;
    }
    qintptr sendMessage(const NativeMessage &m) override
    {
        QString what = QString::number(m.lParam);
        // For this message lParam is a pointer, which would differ from run to run; the log gets
        // the rectangle's edges at the moment of the call instead. It must point to a NativeRect.
        if (m.message == Kavrin::Native::WM_NCCALCSIZE && m.lParam) {
            const auto *r = reinterpret_cast<const Kavrin::NativeRect *>(m.lParam);
            what = QStringLiteral("%1,%2,%3,%4").arg(r->left).arg(r->top).arg(r->right).arg(r->bottom);
        }
        calls << QStringLiteral("sendMessage %1 %2 %3 %4").arg(name(m.hwnd), hex(m.message)).arg(m.wParam).arg(what);
        // Nothing is passed on to a window procedure; send() is the way to do that.
        return 0;
    }
    WId activeWindow() const override { return active; }
    WId foregroundWindow() const override { return foreground; }
    bool setForegroundWindow(WId handle) override
    {
        calls << QStringLiteral("setForegroundWindow %1").arg(name(handle));
        foreground = handle;
        return true;
    }
    bool isZoomed(WId) const override { return zoomed; }
    bool isWindowVisible(WId handle) const override { return visible.contains(handle); }
    bool isKeyDown(int key) const override { return keysDown.contains(key); }
    QPoint cursorPos() const override { return cursor; }
    QPoint clientToScreen(WId handle, const QPoint &pos) const override
    {
        // Takes the client area to start at the window's top left corner, so with a window at
        // 100,50 the point 5,5 becomes 105,55. A handle without a rectangle counts as lying at
        // 0,0.
        return pos + rects.value(handle).topLeft();
    }
    void setCursor(int id) override { calls << QStringLiteral("setCursor %1").arg(id); }
    MenuHandle systemMenu(WId handle) override
    {
        calls << QStringLiteral("systemMenu %1").arg(name(handle));
        return reinterpret_cast<MenuHandle>(quintptr(0x3E0));
    }
    bool enableMenuItem(MenuHandle, quint32 command, bool grayed) override
    {
        calls << QStringLiteral("enableMenuItem %1 %2").arg(hex(command), grayed ? "grayed" : "enabled");
        return true;
    }
    bool setMenuItemState(MenuHandle, quint32 command, quint32 state) override
    {
        calls << QStringLiteral("setMenuItemState %1 %2").arg(hex(command), hex(state));
        return true;
    }
    quint32 trackPopupMenu(MenuHandle, quint32 flags, const QPoint &pos, WId owner) override
    {
        calls << QStringLiteral("trackPopupMenu %1 %2,%3 %4").arg(hex(flags)).arg(pos.x()).arg(pos.y()).arg(name(owner));
        // Answers at once with the test's choice; 0, the start value, means that no entry was
        // picked.
        return menuCommand;
    }
    bool isWindowClassRegistered(const QString &className) const override { return procedures.count(className) > 0; }
    bool registerWindowClass(const QString &className, quint32 style, WindowProcedure procedure, int cursorId,
                             int brush) override
    {
        calls << QStringLiteral("registerWindowClass %1 %2 %3 %4").arg(className, hex(style)).arg(cursorId).arg(brush);
        if (registerFails)
            return false;
        procedures[className] = procedure;
        return true;
    }
    WId createWindow(quint32 exStyle, const QString &className, quint32 style, const QRect &rect, WId owner) override
    {
        // Failed creations use up a number too. With createFailsAt = 1 the first window is 0x7000
        // "glow0", the second call returns 0, and the third call gives 0x7002 "glow2".
        const int index = created++;
        calls << QStringLiteral("createWindow %1 %2 %3 %4 owner %5")
                     .arg(hex(exStyle), className, hex(style), rectText(rect), name(owner));
        if (index == createFailsAt)
            return 0;
        const WId handle = WId(0x7000 + index);
        names[handle] = QStringLiteral("glow%1").arg(index);
        classes[handle] = className;
        return handle;
    }
    bool destroyWindow(WId handle) override
    {
        calls << QStringLiteral("destroyWindow %1").arg(name(handle));
        // Without its class the window can get no more messages: send() then returns -1. Its name
        // stays, so later log lines can still show it.
        classes.remove(handle);
        visible.remove(handle);
        return true;
    }
    DeferHandle beginDeferWindowPos(int count) override
    {
        calls << QStringLiteral("beginDeferWindowPos %1").arg(count);
        // There is one queue, so only one deferred move can be under way at a time; a new one
        // drops what was left.
        pending.clear();
        return deferFails ? nullptr : reinterpret_cast<DeferHandle>(quintptr(0xDEF));
    }
    DeferHandle deferWindowPos(DeferHandle defer, WId handle, WId after, const QRect &rect, quint32 flags) override
    {
        calls << QStringLiteral("deferWindowPos %1 %2 %3 %4").arg(name(handle), name(after), rectText(rect), hex(flags));
        pending.push_back({handle, rect, flags});
        return defer;
    }
    bool endDeferWindowPos(DeferHandle) override
    {
        calls << QStringLiteral("endDeferWindowPos");
        // As the system does: move the windows, then tell each one.
        const std::vector<Pending> moves = pending;
        pending.clear();
        for (const Pending &move : moves) {
            // Rectangle and visibility are set before deliver(), so a procedure asking for its own
            // window gets the new state.
            rects[move.handle] = move.rect;
            if (move.flags & Kavrin::Native::SWP_SHOWWINDOW)
                visible.insert(move.handle);
            deliver(move);
        }
        return true;
    }
    bool updateLayeredWindow(WId handle, const QSize &size, Kavrin::HDC source, quint8 alpha) override
    {
        calls << QStringLiteral("updateLayeredWindow %1 %2x%3 %4").arg(name(handle)).arg(size.width()).arg(size.height()).arg(alpha);
        // A deep copy, so it outlives the bitmap; only the last picture of each window is kept.
        layered[handle] = bitmapImage(source).copy(QRect(QPoint(0, 0), size));
        return true;
    }
    // A message to a window of a registered class, through its procedure.
    qintptr send(WId handle, quint32 message, quintptr wParam = 0, qintptr lParam = 0)
    {
        const auto procedure = procedures.find(classes.value(handle));
        if (procedure == procedures.end())
            return -1;
        return procedure->second(NativeMessage{handle, message, wParam, lParam});
    }

    // Device contexts and bitmaps that keep their pixels, so that what is
    // copied can be looked at.
    Kavrin::HDC createCompatibleDC() override { return reinterpret_cast<Kavrin::HDC>(quintptr(++contexts)); }
    void deleteDC(Kavrin::HDC) override {}
    // One bitmap per device context, stored under the context's number, so a second one on the
    // same context replaces the first. On failure both the image and the handle are null.
    QImage createBitmap(Kavrin::HDC hdc, const QSize &size, QImage::Format format, Kavrin::HBITMAP *bitmap) override
    {
        *bitmap = nullptr;
        if (bitmapFails)
            return QImage();
        // The image writes straight into memory the layer keeps, as into a
        // system bitmap.
        Bitmap &memory = bitmaps[quintptr(hdc)];
        memory.size = size;
        memory.format = format;
        // Rounds each line up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) /
        // 32 = 3 words, so 12 bytes.
        memory.bytesPerLine = ((size.width() * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32) * 4;
        memory.pixels.assign(size_t(memory.bytesPerLine) * size_t(size.height()), 0);
        *bitmap = reinterpret_cast<Kavrin::HBITMAP>(quintptr(hdc));
        // This image does not own its pixels. It must not be used after deleteBitmap() or another
        // createBitmap() on the same context, which free or replace the buffer.
        return QImage(memory.pixels.data(), size.width(), size.height(), memory.bytesPerLine, format);
    }
    void deleteBitmap(Kavrin::HDC hdc, Kavrin::HBITMAP) override { bitmaps.erase(quintptr(hdc)); }
    QImage bitmapImage(Kavrin::HDC hdc) const
    {
        const auto found = bitmaps.find(quintptr(hdc));
        if (found == bitmaps.end())
            return QImage();
        const Bitmap &memory = found->second;
        // The copy detaches the result from memory, which may be painted on or erased later.
        return QImage(memory.pixels.data(), memory.size.width(), memory.size.height(), memory.bytesPerLine,
                      memory.format)
            .copy();
    }

    bool sendSystemCommand(QWindow *, quint32 command, const QPoint &pos) override
    {
        calls << QStringLiteral("sendSystemCommand %1 %2,%3").arg(hex(command)).arg(pos.x()).arg(pos.y());
        return true;
    }
    bool releaseCapture() override { return true; }

protected:
    bool lookUp(Function function) override { return available.testFlag(function); }

private:
    struct Pending
    {
        WId handle;
        QRect rect;
        quint32 flags;
    };
    void deliver(const Pending &move)
    {
        // Lives on the stack, so a procedure may use the pointer only while it handles the
        // message.
        Kavrin::NativeWindowPos pos;
        pos.hwnd = move.handle;
        pos.x = move.rect.x();
        pos.y = move.rect.y();
        pos.cx = move.rect.width();
        pos.cy = move.rect.height();
        pos.flags = move.flags;
        send(move.handle, Kavrin::Native::WM_WINDOWPOSCHANGED, 0, qintptr(&pos));
    }

    std::map<QString, WindowProcedure> procedures;
    QHash<WId, QString> classes;
    std::vector<Pending> pending;
    int created = 0;
    quintptr contexts = 0x100;
    struct Bitmap
    {
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        int bytesPerLine = 0;
        std::vector<uchar> pixels;
    };
    std::map<quintptr, Bitmap> bitmaps;
};

} // namespace KavrinTest
