#pragma once

// Drives the X pointer as a user would, through xdotool, for the tests that run
// on a real X display with a window manager. Every step is a separate command
// so that the window manager sees each motion.

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace XPointer {

inline bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

inline bool moveMouse(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

// Presses at from, moves to to in steps, releases there.
inline bool drag(const QPoint &from, const QPoint &to)
{
    if (!moveMouse(from))
        return false;
    QTest::qWait(100);
    if (!xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    QTest::qWait(150);
    // A hand's first motion is small; the window must still follow all of it.
    if (!moveMouse(from + QPoint(1, 1)))
        return false;
    QTest::qWait(40);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        if (!moveMouse(from + (to - from) * i / steps))
            return false;
        QTest::qWait(40);
    }
    QTest::qWait(150);
    const bool released = xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(200);
    return released;
}

inline bool click(const QPoint &global, int repeat = 1)
{
    if (!moveMouse(global))
        return false;
    QTest::qWait(150);
    return xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

} // namespace XPointer
