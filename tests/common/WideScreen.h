#pragma once

#include "common/VHTest.h"

#include <QApplication>
#include <QByteArray>
#include <QtTest/QTest>

namespace VHTest {

// Offscreen, the screen is 1920x1040 available pixels at 96 DPI whoever starts
// the test, in place of the platform's 800x600, for tests that place windows
// and popups near its edges; a real display stays as it is.
inline void useWideScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform.startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile="
                                       + (sourceDir() + QStringLiteral("/tests/common/data/screen-1920x1040.json"))
                                             .toLocal8Bit());
}

} // namespace VHTest

// QTEST_MAIN on the wide screen.
#define VH_WIDE_SCREEN_MAIN(TestObject)           \
    int main(int argc, char **argv)               \
    {                                             \
        VHTest::useWideScreen();                  \
        QApplication app(argc, argv);             \
        app.setAttribute(Qt::AA_Use96Dpi, true);  \
        TestObject test;                          \
        QTEST_SET_MAIN_SOURCE_PATH                \
        return QTest::qExec(&test, argc, argv);   \
    }
