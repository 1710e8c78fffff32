// A shadowed popup on a real X display with a window manager (run through
// the frame tests' run-xvfb.sh): a grid window over another window shows the
// popup with its shadow on the screen, and after a third window covered the
// popup and went away, the exposed part is drawn again, shadow and all, from
// the kept picture.

#include "PanelHost.h"

#include "kavrin/grid/primitives/GridWinShadowedPrimitive.h"

#include <QApplication>
#include <QScreen>

using namespace Kavrin;
using namespace PanelTest;

namespace {

class Popup : public GridWinShadowedPrimitive
{
public:
    using GridWinShadowedPrimitive::GridWinShadowedPrimitive;
    void paintContent(QPainter *painter) override
    {
        ++contentPaints;
        painter->fillRect(QRect(QPoint(0, 0), size()), QColor(0x2a, 0x6f, 0xc9));
    }
    int contentPaints = 0;
};

QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class xvfb_GridWinShadowed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shadowOnScreen();
};

void xvfb_GridWinShadowed::shadowOnScreen()
{
    // The other window: a green ground the grid window partly covers.
    QWidget beneath;
    beneath.setWindowTitle(QStringLiteral("beneath"));
    beneath.setAutoFillBackground(true);
    QPalette green = beneath.palette();
    green.setColor(QPalette::Window, QColor(0x30, 0xa0, 0x40));
    beneath.setPalette(green);
    beneath.setGeometry(40, 40, 700, 500);
    beneath.show();
    QVERIFY(QTest::qWaitForWindowExposed(&beneath));

    Host host(QSize(360, 280));
    host.grid.setWindowTitle(QStringLiteral("grid"));
    host.grid.move(200, 160);
    auto *popup = new Popup(host.root);
    popup->setRect(QRect(80, 60, 200, 140));
    QVERIFY(host.show());
    host.grid.raise();
    host.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.grid));

    const QPoint origin = host.control->mapToGlobal(QPoint(0, 0));
    const QPoint face = origin + QPoint(180, 130);
    const QPoint underneath = origin + QPoint(180, 60 + 140 + 6);
    const QPoint farAway = origin + QPoint(10, 270);
    const QPoint otherWindow = QPoint(60, 60);
    // The window manager and the server have drawn once the pixels settle.
    QTRY_COMPARE(screenShot().pixelColor(face), QColor(0x2a, 0x6f, 0xc9));
    QImage shot = screenShot();
    QCOMPARE(shot.pixelColor(otherWindow), QColor(0x30, 0xa0, 0x40));
    QCOMPARE(shot.pixelColor(farAway), QColor(Qt::white));
    QVERIFY2(qGray(shot.pixel(underneath)) < 200, qPrintable(shot.pixelColor(underneath).name()));
    const QRect around(origin + QPoint(30, 10), QSize(300, 240));
    const QImage before = shot.copy(around);
    const int rendered = popup->contentPaints;

    // A third window over the popup, then gone: the grid repaints what it
    // uncovers from the kept picture.
    QWidget cover;
    cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    cover.setAutoFillBackground(true);
    QPalette red = cover.palette();
    red.setColor(QPalette::Window, Qt::red);
    cover.setPalette(red);
    cover.setGeometry(QRect(face - QPoint(60, 40), QSize(120, 80)));
    cover.show();
    QTRY_COMPARE(screenShot().pixelColor(face), QColor(Qt::red));
    cover.hide();
    QTRY_COMPARE(screenShot().pixelColor(face), QColor(0x2a, 0x6f, 0xc9));
    QTRY_COMPARE(screenShot().copy(around), before);
    QCOMPARE(popup->contentPaints, rendered);
}

QTEST_MAIN(xvfb_GridWinShadowed)
#include "xvfb_gridwinshadowed.moc"
