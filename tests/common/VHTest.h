#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtTest/QTest>

// Where a test finds the source tree, its data and the shared samples.
// The build passes these as paths relative to the test program, so that the
// compiled objects do not depend on where the checkout lives and the compiler
// cache serves every clone alike.
namespace VHTest {

inline QString programDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

inline QString fromProgram(const char *relative)
{
    return QDir::cleanPath(programDir() + QLatin1Char('/') + QLatin1String(relative));
}

#ifdef VH_SOURCE_DIR_REL
inline QString sourceDir() { return fromProgram(VH_SOURCE_DIR_REL); }
inline QString fixturesDir() { return sourceDir() + QStringLiteral("/../shared/fixtures"); }
inline QString realSample(const QString &name) { return fixturesDir() + QStringLiteral("/real/") + name; }
#endif
#ifdef VH_TEST_DATA_DIR_REL
inline QString testDataDir() { return fromProgram(VH_TEST_DATA_DIR_REL); }
inline QString testData(const QString &name) { return testDataDir() + QLatin1Char('/') + name; }
#endif

// With CI set, a peer program or a real sample that is missing is a failure:
// a skip there would let a whole comparison pass unseen.
inline bool missingIsFailure()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != "0" && ci != "false";
}

} // namespace VHTest

// Skips the current test because a peer or sample is not here; fails instead under CI.
#define VH_SKIP_MISSING(reason)                                                          \
    do {                                                                                 \
        const QString vhReason_ = (reason);                                              \
        if (VHTest::missingIsFailure())                                                  \
            QFAIL(qPrintable(vhReason_ + QStringLiteral(" (required when CI is set)"))); \
        QSKIP(qPrintable(vhReason_));                                                    \
    } while (false)

// For tests whose figures depend on one installed font (include QFontDatabase).
#define VH_REQUIRE_FONT(family)                                                                     \
    do {                                                                                            \
        if (!QFontDatabase::families().contains(family))                                            \
            VH_SKIP_MISSING(QStringLiteral("the font %1 is not installed").arg(family));            \
    } while (false)
