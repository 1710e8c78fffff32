#pragma once

#include "common/VHTest.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtTest/QTest>

// Screens are fixed when the application starts, so a test row that needs
// other screens runs again in a child process of the same program, started
// on an offscreen screen configuration from tests/kavrin/base/data and
// with Qt's own high-DPI scaling switched on or off.
namespace VHScreens {

inline QString fixturePath(const QString &fixture)
{
    return VHTest::sourceDir() + QStringLiteral("/tests/kavrin/base/data/") + fixture;
}

// The fixture this process was started on; empty in the parent.
inline QString currentFixture()
{
    return qEnvironmentVariable("VH_SCREEN_FIXTURE");
}

inline bool inChild()
{
    return !currentFixture().isEmpty();
}

// Runs the current test function and data row in a child on the fixture's
// screens; fails the row when the child fails or runs nothing.
inline void runRowInChild(const QString &fixture, bool qtScaling)
{
    const QString path = fixturePath(fixture);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + path);
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), qtScaling ? QStringLiteral("1") : QStringLiteral("0"));
    env.insert(QStringLiteral("VH_SCREEN_FIXTURE"), fixture);

    QString selection = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        selection += QLatin1Char(':') + QString::fromLocal8Bit(QTest::currentDataTag());

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {selection});
    QVERIFY2(child.waitForFinished(120000), "child test did not finish");
    const QString output = QString::fromLocal8Bit(child.readAll());
    const bool ran = output.contains(QStringLiteral("PASS   : ")) && output.contains(selection.section(QLatin1Char(':'), 0, 0))
        && output.contains(QStringLiteral(" 0 failed, 0 skipped"));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && ran, qPrintable(output));
}

} // namespace VHScreens

// Opens a test row that must run on the given screens: the parent hands the
// row to a child and returns; the child checks it was started for this row.
// QTEST_MAIN pins the application to 96 DPI; the child lets the screens speak.
#define VH_ON_SCREENS(fixture, qtScaling)                                                             \
    do {                                                                                             \
        if (!VHScreens::inChild()) {                                                                 \
            VHScreens::runRowInChild((fixture), (qtScaling));                                        \
            return;                                                                                  \
        }                                                                                            \
        QCOMPARE(VHScreens::currentFixture(), QString(fixture));                                     \
        QCOMPARE(qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") == QLatin1String("1"), (qtScaling)); \
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);                                      \
    } while (false)
