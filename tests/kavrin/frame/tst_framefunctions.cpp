/*
 * Checks helpers that read and change a QProcess environment, read the running process's own
 * variables, copy one QImage into another with clipping, and report blur support. The environment
 * and image tests are mostly table driven: a _data slot adds rows, and the slot with the matching
 * name fetches them one at a time. Apart from the variable set through qputenv, rows and tests
 * share no state. The image test repeats the copy in plain pixel loops and compares both the
 * return value and the resulting pixels.
 */
#include "kavrin/frame/FrameFunctions.h"

#include <QProcess>
#include <QtTest>

using namespace Kavrin;

class TestFrameFunctions : public QObject
{
    Q_OBJECT

private slots:
    void environmentLookup_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("found");
        const QStringList base{QStringLiteral("PATH=/usr/bin"), QStringLiteral("A=1=2"), QStringLiteral("EMPTY=")};
        QTest::addRow("case ignored") << base << "path" << "/usr/bin" << true;
        // The second = in "A=1=2" makes the lookup pass over the entry, so A counts as absent and
        // gives a null string.
        QTest::addRow("value with =") << base << "A" << QString() << false;
        // The expected "" is an empty string, not a null one.
        QTest::addRow("empty value is set") << base << "EMPTY" << "" << true;
        QTest::addRow("absent") << base << "HOME" << QString() << false;
        QTest::addRow("no environment") << QStringList() << "PATH" << QString() << false;
    }

    void environmentLookup()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        QProcess process;
        process.setEnvironment(environment);
        const QString value = getEnvironmentVariable(&process, name);
        // Null means absent, empty means set to nothing. QCOMPARE treats null and empty strings as
        // equal, so only this line tells the EMPTY row from the HOME row.
        QCOMPARE(!value.isNull(), found);
        QCOMPARE(value, expected);
    }

    // QProcess keeps its environment sorted by name, one entry per name.
    void setEnvironment_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("replaced, name as given")
            << QStringList{"path=/x", "B=1"} << "PATH" << QStringList{"B=1", "PATH=3"};
        // Where names are case sensitive, QProcess sorts A before a. The helper therefore meets
        // A=2 first, although the row lists a=1 first, and leaves a=1 alone.
        QTest::addRow("only the first match")
            << QStringList{"a=1", "A=2"} << "A" << QStringList{"A=3", "a=1"};
        QTest::addRow("appended to empty") << QStringList() << "N" << QStringList{"N=3"};
    }

    void setEnvironment()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        QProcess process;
        process.setEnvironment(environment);
        // No input row holds the value 3, so wherever it appears in the result it was written by
        // this call.
        setEnvironmentVariable(&process, name, QStringLiteral("3"));
        QCOMPARE(process.environment(), expected);
    }

    // "A=1=2" is not taken for A: A=3 is added beside it, and QProcess, which
    // holds one value per name, keeps the later one.
    void setEnvironmentBesideValueWithEquals()
    {
        QProcess process;
        process.setEnvironment({QStringLiteral("A=1=2")});
        QVERIFY(getEnvironmentVariable(&process, QStringLiteral("A")).isNull());
        setEnvironmentVariable(&process, QStringLiteral("A"), QStringLiteral("3"));
        QCOMPARE(process.environment(), QStringList{QStringLiteral("A=3")});
        QCOMPARE(getEnvironmentVariable(&process, QStringLiteral("a")), QStringLiteral("3"));
    }

    void systemEnvironment()
    {
        // Set in upper case and looked up in lower case, to show that case is ignored here too.
        qputenv("KVR_FRAME_TEST_VALUE", "set here");
        QCOMPARE(getSystemEnvironmentVariable(QStringLiteral("kvr_frame_test_value")), QStringLiteral("set here"));
        // Besides cleaning up, this prepares the absent case, which must give null.
        qunsetenv("KVR_FRAME_TEST_VALUE");
        QVERIFY(getSystemEnvironmentVariable(QStringLiteral("KVR_FRAME_TEST_VALUE")).isNull());
    }

    // Every destination pixel is checked against a copy worked out pixel by
    // pixel from the clipping rule.
    void imageCopy_data()
    {
        QTest::addColumn<QSize>("dstSize");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("srcSize");
        QTest::addColumn<int>("dstFormat");
        QTest::addColumn<int>("srcFormat");
        // alreadyCopied puts the finished result into the destination before the call; changed is
        // the return value expected from the call.
        QTest::addColumn<bool>("alreadyCopied");
        QTest::addColumn<bool>("changed");
        const int argb = QImage::Format_ARGB32;
        const int premultiplied = QImage::Format_ARGB32_Premultiplied;
        const int rgb = QImage::Format_RGB32;
        // Source pixel (10, 10) lands on (0, 0), so source columns and rows 10 to 29 fill the
        // whole destination.
        QTest::addRow("negative pos") << QSize(20, 20) << QPoint(-10, -10) << QSize(30, 30) << argb << argb << false << true;
        QTest::addRow("inside") << QSize(20, 20) << QPoint(3, 4) << QSize(5, 6) << premultiplied << premultiplied << false << true;
        // Only 20 - 15 = 5 columns and 20 - 17 = 3 rows of the source fit.
        QTest::addRow("clipped right and bottom") << QSize(20, 20) << QPoint(15, 17) << QSize(10, 10) << argb << argb << false << true;
        QTest::addRow("identical") << QSize(20, 20) << QPoint(-10, -10) << QSize(30, 30) << argb << argb << true << false;
        QTest::addRow("beyond the right edge") << QSize(20, 20) << QPoint(21, 0) << QSize(5, 5) << argb << argb << false << false;
        // The source covers columns -5 to -1, so it ends just before the destination begins.
        QTest::addRow("source left of the destination") << QSize(20, 20) << QPoint(-5, 0) << QSize(5, 5) << argb << argb << false << false;
        // The images overlap and share a format, yet RGB32 is refused and the destination stays as
        // it was.
        QTest::addRow("RGB32") << QSize(20, 20) << QPoint(0, 0) << QSize(5, 5) << rgb << rgb << false << false;
        QTest::addRow("formats differ") << QSize(20, 20) << QPoint(0, 0) << QSize(5, 5) << argb << premultiplied << false << false;
        QTest::addRow("empty source") << QSize(20, 20) << QPoint(0, 0) << QSize(0, 5) << argb << argb << false << false;
    }

    void imageCopy()
    {
        QFETCH(QSize, dstSize);
        QFETCH(QPoint, pos);
        QFETCH(QSize, srcSize);
        QFETCH(int, dstFormat);
        QFETCH(int, srcFormat);
        QFETCH(bool, alreadyCopied);
        QFETCH(bool, changed);

        QImage src(srcSize, QImage::Format(srcFormat));
        // Red follows x and green follows y, so a copy shifted by one pixel shows up. The largest
        // value is 29 * 7 = 203, which fits a channel, and full alpha keeps the colours the same
        // in premultiplied form.
        for (int y = 0; y < src.height(); ++y) {
            for (int x = 0; x < src.width(); ++x)
                src.setPixel(x, y, qRgba(x * 7, y * 7, 200, 255));
        }
        QImage dst(dstSize, QImage::Format(dstFormat));
        // Source pixels all have blue 200, so this fill can't be mistaken for a copied pixel.
        dst.fill(qRgba(1, 2, 3, 255));

        QImage expected = dst;
        // When the copy is refused or nothing overlaps, the expected image keeps the plain fill.
        if (changed || alreadyCopied) {
            for (int y = 0; y < dst.height(); ++y) {
                for (int x = 0; x < dst.width(); ++x) {
                    // With pos (-10, -10), destination (0, 0) reads source (10, 10).
                    const QPoint from = QPoint(x, y) - pos;
                    if (src.rect().contains(from))
                        expected.setPixel(x, y, src.pixel(from));
                }
            }
        }
        // A deep copy gives dst pixels of its own, separate from those it is compared with.
        if (alreadyCopied)
            dst = expected.copy();

        QCOMPARE(kvr_image_copy(dst, pos, src), changed);
        QCOMPARE(dst, expected);
    }

    // Equal rows are skipped until the first difference: one changed pixel
    // low down is still found.
    void imageCopyLowRowChange()
    {
        QImage src(8, 8, QImage::Format_ARGB32_Premultiplied);
        src.fill(qRgba(10, 20, 30, 255));
        QImage dst = src.copy();
        src.setPixel(2, 6, qRgba(0, 0, 0, 255));
        QVERIFY(kvr_image_copy(dst, QPoint(0, 0), src));
        QCOMPARE(dst, src);
        // The first call made the images equal, so a second one has nothing to change.
        QVERIFY(!kvr_image_copy(dst, QPoint(0, 0), src));
    }

    void blurBehindSupported()
    {
#if defined(Q_OS_LINUX)
        QVERIFY(!kvr_blurBehindSupported());
#else
        QSKIP("the answer depends on the system version");
#endif
    }
};

// QProcess and QImage work without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestFrameFunctions)
#include "tst_framefunctions.moc"
