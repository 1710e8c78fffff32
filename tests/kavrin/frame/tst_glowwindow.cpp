/*
 * Drives FrameGlow, the four side windows around a host window, against a fake native layer that
 * records each call as text. A test builds the fake first, then a Host, then the glow, so they are
 * destroyed in the reverse order. setHostWindow creates the side windows and updatePosition places
 * and paints them, which is why geometry and input tests call both. The tests then compare the
 * recorded strings, or send messages to a side window and read the presses that arrive at the
 * host's back-end.
 */
#include "RecordingNativeLayer.h"

#include "kavrin/frame/FrameGlow.h"
#include "kavrin/frame/WindowTitleBarPrivateQt.h"

#include <QtTest>
#include <QWidget>

#include <memory>

using namespace Kavrin;
using namespace Kavrin::Native;
using KavrinTest::RecordingNativeLayer;

namespace {

// A title bar back-end that only notes the presses the glow hands it.
class PressRecorder : public WindowTitleBarPrivateQt
{
public:
    using WindowTitleBarPrivateQt::WindowTitleBarPrivateQt;
    // One entry per press: button, position, section. A left press at (95, 51) in the top-left
    // corner gives "1 95,51 2".
    QStringList presses;
    bool nonClientMousePress(Qt::MouseButton button, const QPointF &pos, int section) override
    {
        presses << QStringLiteral("%1 %2,%3 %4").arg(int(button)).arg(pos.x()).arg(pos.y()).arg(section);
        return true;
    }
};

// The right edge lies at x = 500 and the bottom edge at y = 350, both just outside the host. The
// coordinates expected in the tables below follow from this rectangle.
const QRect hostRect(100, 50, 400, 300);

// A shown window with a recording back-end, known to the fake layer as "win"
// at hostRect.
struct Host
{
    // Held by reference, so the fake has to outlive the Host.
    RecordingNativeLayer &fake;
    QWidget window;
    PressRecorder *owner = nullptr;
    WId hwnd = 0;

    // The border goes to the back-end and decides the glow's width: most tests pass 1, which
    // leaves a glow of 7.
    Host(RecordingNativeLayer &layer, double border)
        : fake(layer)
    {
        window.resize(hostRect.size());
        window.show();
        // The fake's tables are keyed by this handle, so it is needed before they are filled in.
        hwnd = window.winId();
        WindowTitleBar *titleBar = WindowTitleBar::get(&window);
        owner = new PressRecorder(titleBar);
        // From here on, presses handed to the title bar's back-end end up in the recorder.
        WindowTitleBarPrivate::setBackend(titleBar, owner);
        owner->borderThickness = border;
        // Handles differ from run to run; a fixed name keeps the recorded strings comparable.
        fake.names[hwnd] = QStringLiteral("win");
        // The glow is measured against this rectangle, not against where the real window ended up
        // on screen.
        fake.rects[hwnd] = hostRect;
        fake.visible.insert(hwnd);
    }
};

} // namespace

// The last two slots run once; the others take their rows from the _data slot declared just before
// them.
class tst_GlowWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glowSize_data();
    void glowSize();
    void creation_data();
    void creation();
    void followsHost_data();
    void followsHost();
    void hitTest_data();
    void hitTest();
    void windowProcedure_data();
    void windowProcedure();
    void pressActivatesHostAndResizes();
    void failedBitmapKeepsWindowEmpty();
};

// The glow takes what the border leaves of the 8 pixel frame: 8 - 1 = 7 and 8 - 4 = 4.
void tst_GlowWindow::glowSize_data()
{
    QTest::addColumn<double>("border");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("host");
    QTest::addColumn<QSize>("expected");

    // The system frame here is 8 native pixels wide at 96 DPI.
    QTest::addRow("thin border") << 1.0 << false << true << QSize(7, 7);
    QTest::addRow("four pixel border") << 4.0 << false << true << QSize(4, 4);
    QTest::addRow("border as wide as the frame") << 8.0 << false << true << QSize(0, 0);
    // 8 - 12 would be -4; the size stops at 0 instead.
    QTest::addRow("border wider than the frame") << 12.0 << false << true << QSize(0, 0);
    // The border of 4 is ignored in full screen, so the whole 8 pixels remain.
    QTest::addRow("full screen has no border") << 4.0 << true << true << QSize(8, 8);
    QTest::addRow("no host") << 1.0 << false << false << QSize(0, 0);
}

void tst_GlowWindow::glowSize()
{
    QFETCH(double, border);
    QFETCH(bool, fullScreen);
    QFETCH(bool, host);
    QFETCH(QSize, expected);

    RecordingNativeLayer fake;
    Host h(fake, border);
    h.owner->fullScreen = fullScreen;
    FrameGlow glow(h.owner);
    glow.setHostWindow(host ? h.hwnd : 0);
    QCOMPARE(glow.glowSize(), expected);
}

void tst_GlowWindow::creation_data()
{
    QTest::addColumn<bool>("registerFails");
    // Counts window creations from 0; -1 lets them all succeed.
    QTest::addColumn<int>("createFailsAt");
    QTest::addColumn<QStringList>("expected");

    const QString reg = QStringLiteral("registerWindowClass KavrinTitleBarGlowWindow 0x3 32512 16");
    // The index is ignored because the recorded text is the same for each side. It only makes the
    // lists below easier to read.
    const auto create = [](int) {
        return QStringLiteral("createWindow 0x8080080 KavrinTitleBarGlowWindow 0x86000000 0,0 0x0 owner win");
    };
    const auto show = [](int index) { return QStringLiteral("setWindowPos glow%1 win 0,0 0x0 0x257").arg(index); };

    // All four windows are created before the first one is shown.
    QTest::addRow("all four sides") << false << -1
                                    << QStringList{reg, create(0), create(1), create(2), create(3),
                                                   show(0), show(1), show(2), show(3)};
    QTest::addRow("class registration fails") << true << -1 << QStringList{reg};
    // The failing call is recorded too, but no fourth window is tried. The two windows that exist
    // are still shown.
    QTest::addRow("third window fails") << false << 2
                                        << QStringList{reg, create(0), create(1), create(2), show(0), show(1)};
}

void tst_GlowWindow::creation()
{
    QFETCH(bool, registerFails);
    QFETCH(int, createFailsAt);
    QFETCH(QStringList, expected);

    RecordingNativeLayer fake;
    // Both failures must be set before setHostWindow, which is where the class is registered and
    // the windows are created.
    fake.registerFails = registerFails;
    fake.createFailsAt = createFailsAt;
    Host h(fake, 1);
    FrameGlow glow(h.owner);
    glow.setHostWindow(h.hwnd);
    QCOMPARE(fake.calls, expected);
    // Holds even in the rows where side windows are missing: visibility doesn't depend on whether
    // the windows could be created.
    QCOMPARE(glow.isVisible(), true);

    // The same host again changes nothing; no host destroys what exists.
    fake.calls.clear();
    glow.setHostWindow(h.hwnd);
    QVERIFY(fake.calls.isEmpty());
    glow.setHostWindow(0);
    QStringList destroyed;
    // Only windows that were really created got a setWindowPos call, so those calls tell which
    // ones must be destroyed: "setWindowPos glow1 win ..." becomes "destroyWindow glow1". After a
    // failed registration the list is empty.
    for (const QString &call : expected) {
        if (call.startsWith(QLatin1String("setWindowPos")))
            destroyed << QStringLiteral("destroyWindow %1").arg(call.section(QLatin1Char(' '), 1, 1));
    }
    QCOMPARE(fake.calls, destroyed);
    QCOMPARE(glow.sideWindow(0), WId(0));
    QCOMPARE(glow.isVisible(), false);
}

void tst_GlowWindow::followsHost_data()
{
    QTest::addColumn<double>("border");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<bool>("layered");

    // The left side starts at 100 - 7 = 93 and is as tall as the host. Top and bottom also cover
    // the corners, so they are 400 + 2 * 7 = 414 wide.
    QTest::addRow("seven pixel glow") << 1.0
                                      << QStringList{"deferWindowPos glow0 win 93,50 7x300 0x250",
                                                     "deferWindowPos glow1 win 93,43 414x7 0x250",
                                                     "deferWindowPos glow2 win 500,50 7x300 0x250",
                                                     "deferWindowPos glow3 win 93,350 414x7 0x250"}
                                      << true;
    // With a glow of 8 - 8 = 0 the sides are still moved along with the host, but they get no
    // bitmap.
    QTest::addRow("zero thickness") << 8.0
                                    << QStringList{"deferWindowPos glow0 win 100,50 0x300 0x250",
                                                   "deferWindowPos glow1 win 100,50 400x0 0x250",
                                                   "deferWindowPos glow2 win 500,50 0x300 0x250",
                                                   "deferWindowPos glow3 win 100,350 400x0 0x250"}
                                    << false;
}

void tst_GlowWindow::followsHost()
{
    QFETCH(double, border);
    QFETCH(QStringList, moves);
    QFETCH(bool, layered);

    RecordingNativeLayer fake;
    Host h(fake, border);
    FrameGlow glow(h.owner);
    glow.setHostWindow(h.hwnd);
    // Drops the calls made while creating the windows, so that the first one left is the start of
    // the move.
    fake.calls.clear();
    glow.updatePosition();
    QCOMPARE(fake.callsOf(QStringLiteral("deferWindowPos")), moves);
    // The four moves are batched into one deferred operation, announced with its window count.
    QCOMPARE(fake.calls.first(), QStringLiteral("beginDeferWindowPos 4"));

    const QStringList shown = fake.callsOf(QStringLiteral("updateLayeredWindow"));
    if (!layered) {
        // Empty side windows never show anything, so never take input.
        QVERIFY(shown.isEmpty());
        for (int index = 0; index < FrameGlow::SideCount; ++index)
            QCOMPARE(glow.hitTest(index, h.fake.rects.value(glow.sideWindow(index)).topLeft()), HTNOWHERE);
        return;
    }
    QCOMPARE(shown, (QStringList{"updateLayeredWindow glow0 7x300 255", "updateLayeredWindow glow1 414x7 255",
                                 "updateLayeredWindow glow2 7x300 255", "updateLayeredWindow glow3 414x7 255"}));
    // Each side is white at alpha 1 everywhere: invisible, yet it takes the mouse.
    for (int index = 0; index < FrameGlow::SideCount; ++index) {
        const QImage image = fake.layered.value(glow.sideWindow(index));
        QVERIFY(!image.isNull());
        // Two opposite corners and the centre stand for the whole side. White premultiplied by
        // alpha 1 has 255 * 1 / 255 = 1 in each channel.
        for (const QPoint p : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1),
                               QPoint(image.width() / 2, image.height() / 2)})
            QCOMPARE(image.pixel(p), qRgba(1, 1, 1, 1));
    }

    // A move of the same size repaints nothing and only shows the bitmap again.
    fake.calls.clear();
    // Moves the host by (20, 10), so the left side goes from (93, 50) to (113, 60).
    fake.rects[h.hwnd] = hostRect.translated(20, 10);
    glow.updatePosition();
    QCOMPARE(fake.callsOf(QStringLiteral("deferWindowPos")).first(),
             QStringLiteral("deferWindowPos glow0 win 113,60 7x300 0x250"));
    // The sizes are unchanged, so the bitmaps already set still fit and no new upload is expected.
    QCOMPARE(fake.callsOf(QStringLiteral("updateLayeredWindow")).size(), 0);

    // Hidden, the glow does not move; a failed deferral moves nothing.
    fake.calls.clear();
    glow.setVisible(false);
    glow.updatePosition();
    // These four calls come from setVisible(false); updatePosition added none.
    QCOMPARE(fake.calls, (QStringList{"setWindowPos glow0 win 0,0 0x0 0x297", "setWindowPos glow1 win 0,0 0x0 0x297",
                                      "setWindowPos glow2 win 0,0 0x0 0x297", "setWindowPos glow3 win 0,0 0x0 0x297"}));
    // A hidden glow doesn't get as far as beginDeferWindowPos, so it must be visible again before
    // the failure can be tested.
    glow.setVisible(true);
    fake.calls.clear();
    fake.deferFails = true;
    glow.updatePosition();
    QCOMPARE(fake.calls, QStringList{"beginDeferWindowPos 4"});
}

// Sides are numbered 0 left, 1 top, 2 right, 3 bottom. Corners are 10 pixels long on top and
// bottom but 3 on left and right, because top and bottom begin 7 pixels outside the host. Both
// therefore end at the same distance along it: x = 93 + 10 = 103 and y = 50 + 3 = 53.
void tst_GlowWindow::hitTest_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("section");

    // Host 100,50 400x300, glow 7: corner size (2 * 7 - 4, 7 - 4) = (10, 3).
    QTest::addRow("left, top end") << 0 << QPoint(95, 50) << HTTOPLEFT << int(Qt::TopLeftSection);
    QTest::addRow("left, last corner row") << 0 << QPoint(95, 53) << HTTOPLEFT << int(Qt::TopLeftSection);
    QTest::addRow("left, below the corner") << 0 << QPoint(95, 54) << HTLEFT << int(Qt::LeftSection);
    QTest::addRow("left, above the bottom corner") << 0 << QPoint(95, 345) << HTLEFT << int(Qt::LeftSection);
    // The last row is 349, so the corner begins at 349 - 3 = 346.
    QTest::addRow("left, bottom corner") << 0 << QPoint(95, 346) << HTBOTTOMLEFT << int(Qt::BottomLeftSection);
    QTest::addRow("left, outside") << 0 << QPoint(92, 100) << HTNOWHERE << int(Qt::NoSection);
    // The left side spans x = 93 to 99; 100 is the host's first column.
    QTest::addRow("left, on the host") << 0 << QPoint(100, 100) << HTNOWHERE << int(Qt::NoSection);
    QTest::addRow("top, left corner") << 1 << QPoint(103, 45) << HTTOPLEFT << int(Qt::TopLeftSection);
    QTest::addRow("top, middle") << 1 << QPoint(104, 45) << HTTOP << int(Qt::TopSection);
    QTest::addRow("top, before the right corner") << 1 << QPoint(495, 45) << HTTOP << int(Qt::TopSection);
    // The top side's last column is 93 + 414 - 1 = 506, and 506 - 10 = 496 starts the corner.
    QTest::addRow("top, right corner") << 1 << QPoint(496, 45) << HTTOPRIGHT << int(Qt::TopRightSection);
    QTest::addRow("right, top corner") << 2 << QPoint(503, 52) << HTTOPRIGHT << int(Qt::TopRightSection);
    QTest::addRow("right, middle") << 2 << QPoint(503, 200) << HTRIGHT << int(Qt::RightSection);
    QTest::addRow("right, bottom corner") << 2 << QPoint(506, 349) << HTBOTTOMRIGHT << int(Qt::BottomRightSection);
    QTest::addRow("bottom, left corner") << 3 << QPoint(93, 352) << HTBOTTOMLEFT << int(Qt::BottomLeftSection);
    QTest::addRow("bottom, middle") << 3 << QPoint(300, 352) << HTBOTTOM << int(Qt::BottomSection);
    QTest::addRow("bottom, right corner") << 3 << QPoint(506, 356) << HTBOTTOMRIGHT << int(Qt::BottomRightSection);
    // The bottom side covers y = 350 to 356, so this is the first row beyond it.
    QTest::addRow("bottom, below") << 3 << QPoint(300, 357) << HTNOWHERE << int(Qt::NoSection);
}

void tst_GlowWindow::hitTest()
{
    QFETCH(int, side);
    QFETCH(QPoint, point);
    QFETCH(int, code);
    QFETCH(int, section);

    RecordingNativeLayer fake;
    Host h(fake, 1);
    FrameGlow glow(h.owner);
    glow.setHostWindow(h.hwnd);
    // The points are screen coordinates, so the sides must be in place before they can be hit.
    glow.updatePosition();
    QCOMPARE(glow.hitTest(side, point), code);
    QCOMPARE(FrameGlow::sectionFromHitTest(code), section);
    // Once hidden, even points that hit an edge a moment ago give HTNOWHERE.
    glow.setVisible(false);
    QCOMPARE(glow.hitTest(side, point), HTNOWHERE);
}

void tst_GlowWindow::windowProcedure_data()
{
    QTest::addColumn<quint32>("message");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<qintptr>("result");
    QTest::addColumn<QStringList>("expected");

    const QPoint nowhere(0, 0);
    QTest::addRow("cursor on the left edge") << WM_SETCURSOR << QPoint(95, 200) << qintptr(1)
                                             << QStringList{QStringLiteral("setCursor %1").arg(IDC_SIZEWE)};
    // Opposite corners share a diagonal cursor: top-left uses NWSE, while bottom-left, in the next
    // row, uses NESW.
    QTest::addRow("cursor in the top-left corner") << WM_SETCURSOR << QPoint(95, 51) << qintptr(1)
                                                   << QStringList{QStringLiteral("setCursor %1").arg(IDC_SIZENWSE)};
    QTest::addRow("cursor in the bottom-left corner")
        << WM_SETCURSOR << QPoint(95, 348) << qintptr(1) << QStringList{QStringLiteral("setCursor %1").arg(IDC_SIZENESW)};
    // Outside the glow there is no edge to show, so the message goes on to the default procedure
    // with its parameters untouched.
    QTest::addRow("cursor elsewhere") << WM_SETCURSOR << nowhere << qintptr(0)
                                      << QStringList{"defWindowProc glow0 0x20 1 1"};
    QTest::addRow("never activated by the mouse") << WM_MOUSEACTIVATE << nowhere << qintptr(MA_NOACTIVATE) << QStringList{};
    QTest::addRow("background not erased") << WM_ERASEBKGND << nowhere << qintptr(1) << QStringList{};
    // The test sends 1 and 1, but the default procedure must receive 0 and 0.
    QTest::addRow("activation drawn as inactive") << WM_NCACTIVATE << nowhere << qintptr(0)
                                                  << QStringList{"defWindowProc glow0 0x86 0 0"};
    QTest::addRow("other messages") << WM_PAINT << nowhere << qintptr(0) << QStringList{"defWindowProc glow0 0xf 1 1"};
}

void tst_GlowWindow::windowProcedure()
{
    QFETCH(quint32, message);
    QFETCH(QPoint, cursor);
    QFETCH(qintptr, result);
    QFETCH(QStringList, expected);

    RecordingNativeLayer fake;
    Host h(fake, 1);
    FrameGlow glow(h.owner);
    glow.setHostWindow(h.hwnd);
    glow.updatePosition();
    fake.calls.clear();
    // The WM_SETCURSOR parameters sent here carry no position; the window procedure gets the
    // pointer's place from the native layer.
    fake.cursor = cursor;
    QCOMPARE(fake.send(glow.sideWindow(0), message, 1, 1), result);
    QCOMPARE(fake.calls, expected);
}

void tst_GlowWindow::pressActivatesHostAndResizes()
{
    RecordingNativeLayer fake;
    Host h(fake, 1);
    FrameGlow glow(h.owner);
    glow.setHostWindow(h.hwnd);
    glow.updatePosition();
    fake.calls.clear();

    // Client point (2, 1) of the left side is screen (95, 51): its top-left corner.
    QCOMPARE(fake.send(glow.sideWindow(0), WM_LBUTTONDOWN, 1, makeLParam(2, 1)), qintptr(0));
    QCOMPARE(fake.calls, QStringList{"setForegroundWindow win"});
    // The back-end receives screen coordinates: client (2, 1) plus the side's origin (93, 50).
    QCOMPARE(h.owner->presses, QStringList{QStringLiteral("1 95,51 %1").arg(int(Qt::TopLeftSection))});

    // The host in front already: only the press; a double click is a press too.
    fake.calls.clear();
    // The bottom side starts at (93, 350), so client (200, 3) is screen (293, 353), well between
    // the corners.
    QCOMPARE(fake.send(glow.sideWindow(3), WM_LBUTTONDBLCLK, 1, makeLParam(200, 3)), qintptr(0));
    QVERIFY(fake.calls.isEmpty());
    QCOMPARE(h.owner->presses.last(), QStringLiteral("1 293,353 %1").arg(int(Qt::BottomSection)));
}

void tst_GlowWindow::failedBitmapKeepsWindowEmpty()
{
    RecordingNativeLayer fake;
    fake.bitmapFails = true;
    Host h(fake, 1);
    FrameGlow glow(h.owner);
    glow.setHostWindow(h.hwnd);
    // Each ignoreMessage call covers one warning and fails the test if that warning never comes.
    // Four calls therefore require a warning from each side.
    QTest::ignoreMessage(QtWarningMsg, "Kavrin::kvr_createDIB: CreateDIBSection failed.");
    QTest::ignoreMessage(QtWarningMsg, "Kavrin::kvr_createDIB: CreateDIBSection failed.");
    QTest::ignoreMessage(QtWarningMsg, "Kavrin::kvr_createDIB: CreateDIBSection failed.");
    QTest::ignoreMessage(QtWarningMsg, "Kavrin::kvr_createDIB: CreateDIBSection failed.");
    glow.updatePosition();
    // No memory, no picture: the side windows show nothing rather than stop the program.
    QVERIFY(fake.callsOf(QStringLiteral("updateLayeredWindow")).isEmpty());

    fake.bitmapFails = false;
    // The host grows to 410x310, which changes the size of every side: left and right become
    // 7x310, top and bottom 424x7.
    fake.rects[h.hwnd] = hostRect.adjusted(0, 0, 10, 10);
    glow.updatePosition();
    // The earlier failure isn't permanent: all four sides get their bitmap.
    QCOMPARE(fake.callsOf(QStringLiteral("updateLayeredWindow")).size(), 4);
}

// Host contains a QWidget, which needs a full QApplication.
QTEST_MAIN(tst_GlowWindow)
#include "tst_glowwindow.moc"
