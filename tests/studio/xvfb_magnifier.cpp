// The colour picker on a real X display under a window manager (run through
// the frame tests' run-xvfb.sh): the screenshot is the X server's, so it holds
// the window of another process, and the pick is made with the real pointer
// and keyboard.

#include "common/XPointer.h"
#include "studio/VHMagnifierTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTextStream>
#include <QWidget>
#include <QtTest>

#include <cstring>

namespace {

const QColor Swatch(0xE0, 0x30, 0x10);
const char SwatchOption[] = "--swatch";

class SwatchWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Swatch); }
};

// The other process: shows a window in the swatch colour and writes its
// global geometry once it is on the screen.
int runSwatch(int argc, char **argv)
{
    QApplication app(argc, argv);
    SwatchWindow window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(300, 200, 240, 160);
    window.show();
    // A loaded machine's X server and window manager may take far longer
    // than the default five seconds to map and expose a window.
    if (!QTest::qWaitForWindowExposed(&window, 30000))
        return 1;
    // On the screen is where the X server shows it: placed by the window
    // manager and painted, every pixel of its place in the swatch colour.
    QRect global;
    const auto shown = [&] {
        global = QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
        const QImage image = window.screen()
                                 ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        if (image.size() != global.size())
            return false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != Swatch.rgb())
                    return false;
            }
        }
        return true;
    };
    if (!QTest::qWaitFor(shown, 20000))
        return 1;
    QTextStream(stdout) << "swatch " << global.x() << ' ' << global.y() << ' ' << global.width() << ' '
                        << global.height() << Qt::endl;
    return app.exec();
}

} // namespace

class xvfb_Magnifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void picksWindowOfAnotherProcess();
    void escapeKeyCancels();

private:
    QProcess swatch;
    QRect swatchRect;
};

void xvfb_Magnifier::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display; run through run-xvfb.sh");
    swatch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    swatch.start(QCoreApplication::applicationFilePath(), {QLatin1String(SwatchOption)});
    QVERIFY(swatch.waitForStarted(10000));
    // Longer than the swatch's own waits (exposure, then the pixels), so
    // that a swatch that gave up shows as its exit, not as a silent timeout.
    QTRY_VERIFY_WITH_TIMEOUT(swatch.canReadLine() || swatch.state() == QProcess::NotRunning, 60000);
    QVERIFY2(swatch.canReadLine(), qPrintable(QStringLiteral("the swatch process ended with %1").arg(swatch.exitCode())));
    const QStringList fields = QString::fromLatin1(swatch.readLine()).trimmed().split(QLatin1Char(' '));
    QCOMPARE(fields.size(), 5);
    QCOMPARE(fields.constFirst(), QStringLiteral("swatch"));
    swatchRect = QRect(fields.at(1).toInt(), fields.at(2).toInt(), fields.at(3).toInt(), fields.at(4).toInt());
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(swatchRect));
}

void xvfb_Magnifier::cleanupTestCase()
{
    if (swatch.state() != QProcess::NotRunning) {
        swatch.kill();
        swatch.waitForFinished(10000);
    }
}

void xvfb_Magnifier::picksWindowOfAnotherProcess()
{
    VHMagnifierTool tool;
    QSignalSpy spy(&tool, &VHMagnifierTool::colorPicked);
    tool.start();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QTRY_COMPARE(tool.geometry(), QGuiApplication::primaryScreen()->geometry());
    QVERIFY(XPointer::click(swatchRect.center()));
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.constFirst().constFirst().value<QColor>(), Swatch);
    QTRY_VERIFY(!tool.isVisible());
}

void xvfb_Magnifier::escapeKeyCancels()
{
    // A window of this program to hold the focus while the tool is up.
    QWidget elsewhere;
    elsewhere.setGeometry(900, 300, 200, 120);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    VHMagnifierTool tool;
    QSignalSpy spy(&tool, &VHMagnifierTool::colorPicked);
    tool.start();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    // Over the swatch, where a click would pick; away from where the other
    // test clicked, so that the pointer moves and the tool sees it arrive.
    XPointer::Arrivals arrivals;
    const QPoint over = swatchRect.center() + QPoint(20, 10);
    QVERIFY(XPointer::moveMouse(over));
    QTRY_VERIFY(arrivals.seen(QEvent::MouseMove, over));
    // The tool holds the keyboard: the key reaches it wherever the focus is.
    QVERIFY(XPointer::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                               QString::number(elsewhere.winId())}));
    QVERIFY(XPointer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!tool.isVisible());
    // Whatever the server sent after the key has arrived: still no pick.
    XPointer::roundTrip();
    QCOMPARE(spy.count(), 0);
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], SwatchOption) == 0)
        return runSwatch(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    xvfb_Magnifier test;
    return QTest::qExec(&test, argc, argv);
}

#include "xvfb_magnifier.moc"
