#pragma once

// Drives the X pointer as a user would, through xdotool, for the tests that run
// on a real X display with a window manager. Every step is a separate command
// so that the window manager sees each motion. X hands the events to a
// program in the order they were sent; where a step must have been handled
// before the next one is sent, the test waits for what shows it, not a time.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScopeGuard>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace XPointer {

inline bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

inline QString xdotoolOutput(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

inline bool moveMouse(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

// A round trip to the X server on this program's own connection (a grab of
// one pixel waits for its reply): every event the server made before it
// has then been received, and is delivered here.
inline void roundTrip()
{
    QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1, 1);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The client area of a window (its X id) on the root as the X server has
// it, window-manager frame excluded.
inline QRect serverGeometry(const QString &window)
{
    const QString text = xdotoolOutput({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QHash<QString, int> values;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const int equals = int(line.indexOf(QLatin1Char('=')));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    if (!values.contains(QStringLiteral("WIDTH")))
        return QRect();
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// Whether the window manager has placed a window of this program where the
// program says it is; events of the server up to now are taken in first.
inline bool placed(const QWidget *window)
{
    roundTrip();
    return window->windowHandle() && serverGeometry(QString::number(window->winId())) == window->geometry();
}

// Records the pointer events that reach this program's windows, and their
// loss of the keyboard.
class Arrivals : public QObject
{
public:
    Arrivals() { QCoreApplication::instance()->installEventFilter(this); }

    bool seen(QEvent::Type type, const QPoint &global = QPoint()) const
    {
        return m_seen.contains({int(type), global});
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWindowType())
            return false;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)
            m_seen.append({int(type), static_cast<QMouseEvent *>(event)->globalPosition().toPoint()});
        else if (type == QEvent::FocusOut)
            m_seen.append({int(type), QPoint()});
        return false;
    }

private:
    QList<QPair<int, QPoint>> m_seen;
};

// Presses at from, moves to to in steps, releases there, for a drag that a
// window of this program hands to the window manager: a move, which the
// window asks for on the first motion, or a resize, asked for on the press.
// The press and the first small motion must reach the program one at a
// time, or X would deliver them together with the rest and the window
// manager would start where the drag ends. The rest goes to the window
// manager once it holds the pointer, and with it the keyboard, which it
// takes from the window.
inline bool windowManagerDrag(const QPoint &from, const QPoint &to)
{
    Arrivals arrivals;
    if (!moveMouse(from) || !xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    const auto release = qScopeGuard([] { xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); });
    if (!QTest::qWaitFor([&] { return arrivals.seen(QEvent::MouseButtonPress, from); }, 10000))
        return false;
    // A hand's first motion is small; the window must still follow all of it.
    if (!moveMouse(from + QPoint(1, 1)) || !QTest::qWaitFor([&] { return arrivals.seen(QEvent::FocusOut); }, 10000))
        return false;
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        if (!moveMouse(from + (to - from) * i / steps))
            return false;
    }
    return true;
}

// Presses at from, moves to to in steps, releases there, for a program that
// X's order of events serves: what it does with the drag shows only at the end.
// What the press meets is what the program shows when it is sent: a caller
// waits first for what it needs shown (a tool chosen, say).
inline bool drag(const QPoint &from, const QPoint &to)
{
    if (!moveMouse(from) || !xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        if (!moveMouse(from + (to - from) * i / steps))
            return false;
    }
    return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

inline bool click(const QPoint &global, int repeat = 1)
{
    if (!moveMouse(global))
        return false;
    return xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

} // namespace XPointer
