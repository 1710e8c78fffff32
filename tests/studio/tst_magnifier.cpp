#include "studio/VHMagnifierTool.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QColor Ground(0x20, 0x40, 0x60);
const QColor Target(0xE0, 0x30, 0x10);
const QColor Corner(0x10, 0xC0, 0x50);
const QRect TargetRect(100, 100, 120, 80);
constexpr int CornerSize = 40;

// Covers the whole screen, so the offscreen platform's screenshot holds it at
// its native pixels whatever the scale factor: a ground colour, a target
// rectangle and a bottom right corner square.
class Backdrop : public QWidget
{
public:
    QColor target = Target;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Ground);
        painter.fillRect(TargetRect, target);
        painter.fillRect(width() - CornerSize, height() - CornerSize, CornerSize, CornerSize, Corner);
    }
};

QColor picked(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QColor() : spy.constFirst().constFirst().value<QColor>();
}

void sendMove(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void sendPress(QWidget *widget, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, button,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

class TestMagnifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pick_data();
    void pick();
    void lensShowsNativePixels();
    void escapeCancels();
    void pressWithoutScreenshot();

private:
    std::unique_ptr<Backdrop> backdrop;
};

void TestMagnifier::initTestCase()
{
    backdrop = std::make_unique<Backdrop>();
    backdrop->setWindowFlags(Qt::FramelessWindowHint);
    backdrop->setGeometry(QGuiApplication::primaryScreen()->geometry());
    backdrop->show();
    QVERIFY(QTest::qWaitForWindowExposed(backdrop.get()));
    // The run registered with QT_SCALE_FACTOR must really run at that ratio.
    const double ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1.0;
    QCOMPARE(backdrop->devicePixelRatioF(), ratio);
}

void TestMagnifier::cleanupTestCase()
{
    backdrop.reset();
}

void TestMagnifier::pick_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QColor>("expected");

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // At a ratio of 2, (150, 150) taken as native pixels would be ground.
    QTest::newRow("target, left") << QPoint(150, 150) << Qt::LeftButton << Target;
    QTest::newRow("target, right") << QPoint(215, 175) << Qt::RightButton << Target;
    QTest::newRow("ground, middle") << QPoint(60, 60) << Qt::MiddleButton << Ground;
    QTest::newRow("last corner pixel") << QPoint(screen.width() - 1, screen.height() - 1) << Qt::LeftButton
                                       << Corner;
    // Past the edges the pointer's nearest screenshot pixel is picked.
    QTest::newRow("left of and above the screen") << QPoint(-20, -30) << Qt::LeftButton << Ground;
    QTest::newRow("right of and below the screen") << QPoint(screen.width() + 25, screen.height() + 5)
                                                   << Qt::LeftButton << Corner;
}

void TestMagnifier::pick()
{
    QFETCH(QPoint, pos);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QColor, expected);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QImage::pixel")));

    VHMagnifierTool tool;
    QSignalSpy spy(&tool, &VHMagnifierTool::colorPicked);
    tool.start();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QVERIFY(tool.isFullScreen());
    // The colour is the screenshot's at start, not the live screen's.
    backdrop->target = Qt::yellow;
    backdrop->repaint();
    QCoreApplication::processEvents();
    // Paints the lens at the edge, which must stay inside the screenshot.
    sendMove(&tool, pos);
    tool.grab();
    sendPress(&tool, pos, button);
    backdrop->target = Target;
    backdrop->repaint();

    QCOMPARE(spy.count(), 1);
    QCOMPARE(picked(spy), expected);
    QVERIFY(!tool.isVisible());
}

void TestMagnifier::lensShowsNativePixels()
{
    VHMagnifierTool tool;
    QSignalSpy spy(&tool, &VHMagnifierTool::colorPicked);
    // Without a move the pick starts at the pointer.
    QCursor::setPos(QPoint(150, 130));
    tool.start();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    const QImage shown = tool.grab().toImage();
    const double ratio = tool.devicePixelRatioF();
    auto at = [&](int x, int y) { return shown.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio))); };
    // Inside the lens, beside the cross hair: the target, magnified and not dimmed.
    QCOMPARE(at(158, 138), Target);
    QCOMPARE(at(142, 122), Target);
    // Outside the lens the screenshot is dimmed.
    const QColor dimmed = at(150, 20);
    QVERIFY2(dimmed.lightness() < Ground.lightness() && dimmed != Qt::black, qPrintable(dimmed.name()));
    // The lens is framed in white on the circle.
    QCOMPARE(at(150, 130 - 50), QColor(Qt::white));

    QTest::mouseClick(&tool, Qt::LeftButton, Qt::NoModifier, QPoint(150, 130));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(picked(spy), Target);
}

void TestMagnifier::escapeCancels()
{
    VHMagnifierTool tool;
    QSignalSpy spy(&tool, &VHMagnifierTool::colorPicked);
    // Reused: each start takes a fresh screenshot and shows the tool again.
    for (int round = 0; round < 2; ++round) {
        tool.start();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        QTest::keyClick(&tool, Qt::Key_A);
        QTest::keyClick(&tool, Qt::Key_Return);
        QVERIFY(tool.isVisible());
        QTest::keyClick(&tool, Qt::Key_Escape);
        QVERIFY(!tool.isVisible());
        QCOMPARE(spy.count(), 0);
    }
    tool.start();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QTest::mouseClick(&tool, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(picked(spy), Target);
}

void TestMagnifier::pressWithoutScreenshot()
{
    // Never started: no screenshot. A press closes the tool and reports no
    // colour, where an invalid one would be stored as the fill.
    VHMagnifierTool tool;
    QSignalSpy spy(&tool, &VHMagnifierTool::colorPicked);
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    sendMove(&tool, QPoint(10, 10));
    QVERIFY(!tool.grab().isNull());
    sendPress(&tool, QPoint(10, 10), Qt::LeftButton);
    QVERIFY(!tool.isVisible());
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestMagnifier)
#include "tst_magnifier.moc"
