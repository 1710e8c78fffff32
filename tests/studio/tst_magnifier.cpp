#include "studio/VHMagnifierTool.h"

#include "common/ImageCounts.h"
#include "kavrin/styles/StyleHelper.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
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

// The lens's white ring, the only pure white the tool paints (a white cross
// hair lies inside it).
QRect ringBounds(const QImage &shown)
{
    return VHTest::boundsOf(shown, [](QRgb pixel) { return pixel == qRgb(255, 255, 255); });
}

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

// What a started tool shows with the pointer moved to pos; null when the
// tool never showed.
QImage shownAt(const QPoint &pos)
{
    VHMagnifierTool tool;
    tool.start();
    if (!QTest::qWaitForWindowExposed(&tool))
        return QImage();
    sendMove(&tool, pos);
    return tool.grab().toImage();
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
    void lensWholeAtCorners_data();
    void lensWholeAtCorners();
    void crossHairStandsOut_data();
    void crossHairStandsOut();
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

void TestMagnifier::lensWholeAtCorners_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QColor>("sampled");

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const int right = screen.width() - 1;
    const int bottom = screen.height() - 1;
    QTest::newRow("top left") << QPoint(0, 0) << Ground;
    QTest::newRow("top right") << QPoint(right, 2) << Ground;
    QTest::newRow("bottom left") << QPoint(3, bottom) << Ground;
    QTest::newRow("bottom right") << QPoint(right, bottom) << Corner;
    QTest::newRow("middle") << QPoint(300, 300) << Ground;
}

// At a corner of the screen the lens, its white ring and the colour readout
// stay whole on the screen, the readout beside the lens, not over it.
void TestMagnifier::lensWholeAtCorners()
{
    QFETCH(QPoint, pos);
    QFETCH(QColor, sampled);

    const QImage shown = shownAt(pos);
    QVERIFY(!shown.isNull());
    const double ratio = shown.devicePixelRatio();

    // The ring is the only pure white: its box is the lens's whole extent.
    const QRect ring = ringBounds(shown);
    const int diameter = qRound(100 * ratio);
    QVERIFY2(ring.width() >= diameter && ring.height() >= diameter,
             qPrintable(QStringLiteral("ring %1 x %2").arg(ring.width()).arg(ring.height())));

    // The readout writes the sampled colour undimmed, outside the lens.
    const QPointF center = QRectF(ring).center();
    const double radius = ring.width() / 2.0;
    int readout = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) == sampled && QLineF(center, QPointF(x, y)).length() > radius)
                ++readout;
    QVERIFY2(readout > 20 * ratio * ratio, qPrintable(QString::number(readout)));

    // The value is written on a plate of its own, clear of the ring, in a
    // colour that reads on that plate whatever was sampled.
    constexpr QRgb plateColor = 0xff202020;
    const QRect plate = VHTest::boundsOf(shown, [](QRgb pixel) { return pixel == plateColor; });
    QVERIFY(plate.width() > 40 * ratio && plate.height() > 10 * ratio);
    QVERIFY(QRect(QPoint(0, 0), shown.size()).contains(plate));
    double nearest = shown.width();
    for (const QPoint &corner : {plate.topLeft(), plate.topRight(), plate.bottomLeft(), plate.bottomRight()})
        nearest = std::min(nearest, QLineF(center, QPointF(corner)).length());
    QVERIFY2(nearest > radius + 2 * ratio, qPrintable(QStringLiteral("plate %1 px from the centre").arg(nearest)));
    double strongest = 0;
    for (int y = plate.top(); y <= plate.bottom(); ++y)
        for (int x = plate.left() + plate.width() / 2; x <= plate.right(); ++x)
            strongest = std::max(strongest, Kavrin::StyleHelper::contrastRatio(shown.pixelColor(x, y),
                                                                               QColor::fromRgb(plateColor)));
    QVERIFY2(strongest >= 4.5, qPrintable(QString::number(strongest)));
}

void TestMagnifier::crossHairStandsOut_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QColor>("sampled");

    QTest::newRow("dark ground") << QPoint(60, 60) << Ground;
    QTest::newRow("bright target") << QPoint(150, 150) << Target;
    QTest::newRow("near the right edge") << QPoint(QGuiApplication::primaryScreen()->geometry().width() - 10, 300) << Ground;
}

// The cross hair marks the sampled pixel in a colour that stands out on it.
void TestMagnifier::crossHairStandsOut()
{
    QFETCH(QPoint, pos);
    QFETCH(QColor, sampled);

    const QImage shown = shownAt(pos);
    QVERIFY(!shown.isNull());
    const double ratio = shown.devicePixelRatio();
    // Ten pixels below the sampled one, on the vertical hair, among pixels
    // of the sampled colour. The lens moves inwards near an edge.
    const QRect ring = ringBounds(shown);
    const QPoint hair = QPoint(ring.center().x(), ring.center().y()) + QPoint(0, qRound(10 * ratio));
    double best = 0;
    for (int dx = -1; dx <= 1; ++dx)
        best = std::max(best, Kavrin::StyleHelper::contrastRatio(shown.pixelColor(hair + QPoint(dx, 0)), sampled));
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
    QCOMPARE(shown.pixelColor(hair + QPoint(qRound(5 * ratio), 0)), sampled);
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
