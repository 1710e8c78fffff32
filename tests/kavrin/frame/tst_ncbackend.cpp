/*
 * Drives the title bar back-end that draws its own non-client frame, with a recording fake in
 * place of the system. Messages go straight to handleMessage, and the system calls they cause are
 * kept as lines of text that the tests compare. A typical test shows the fixture, clears the
 * recorded calls, changes the rectangle or style bits held by the fake, and then sends the message
 * that would report the change. A true return means the back-end consumed the message; false lets
 * it go on to Qt.
 */
#include "RecordingNativeLayer.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/frame/FrameGlow.h"
#include "kavrin/frame/WindowTitleBarPrivateQt.h"
#include "kavrin/frame/WindowTitleBarPrivateWin.h"

#include <QStyle>
#include <QtTest>
#include <QWidget>

#include <memory>

using namespace Kavrin;
using namespace Kavrin::Native;
using KavrinTest::RecordingNativeLayer;

namespace {

const QRect normalRect(100, 50, 400, 300);
// The system places a maximised window with its 8 pixel frame off screen: 1936 by 1056 less 8 on
// each side leaves 1920 by 1040 starting at 0,0.
const QRect maximizedRect(-8, -8, 1936, 1056);
// Neither maximised nor minimised; tests add those bits to move the window into another state.
constexpr quint32 normalStyle = WS_THICKFRAME | WS_SYSMENU;

// A shown window decorated by the non-client back-end, over a fake system
// where the window sits at normalRect, active, with the optional desktop
// window manager functions present.
struct Fixture
{
    // Declared before the window, so it is destroyed after it and is still there for calls made
    // while the window goes away.
    RecordingNativeLayer fake;
    QWidget window;
    WindowTitleBar *titleBar = nullptr;
    WindowTitleBarPrivateWin *d = nullptr;
    // The key under which the fake stores the window's name, rectangle and styles. It must be read
    // again when the native window is created anew.
    WId hwnd = 0;

    // Passing false describes a system whose desktop composition is switched off.
    explicit Fixture(bool composition = true)
    {
        // A set of bits naming the optional functions that the fake reports as present.
        fake.available = PlatformLayer::DwmIsCompositionEnabled | PlatformLayer::DwmSetWindowAttribute
            | PlatformLayer::DwmGetWindowAttribute | PlatformLayer::DwmDefWindowProc
            | PlatformLayer::DwmExtendFrameIntoClientArea | PlatformLayer::RtlGetVersion;
        fake.build = 22621;
        fake.composition = composition;
        window.setWindowTitle(QStringLiteral("Frame"));
        window.resize(normalRect.size());
        window.show();
        hwnd = window.winId();
        // This name stands for the window in the recorded lines, as in "releaseDC win 0xdc".
        fake.names[hwnd] = QStringLiteral("win");
        fake.rects[hwnd] = normalRect;
        fake.styles[hwnd] = normalStyle;
        fake.visible.insert(hwnd);
        fake.active = hwnd;
        // Fetched after the fake knows the window, so that whatever is asked about it during
        // set-up has an answer.
        titleBar = WindowTitleBar::get(&window);
        d = new WindowTitleBarPrivateWin(titleBar);
        // Puts the back-end under test in place of the one that get() chose for this system.
        WindowTitleBarPrivate::setBackend(titleBar, d);
        // Hands the style messages raised by the fake back to the back-end during the call that
        // changes the style, as the system does. The fake records the outcome in lines such as
        // "sent 0x7c handled".
        fake.styleSink = [this](const NativeMessage &m, qintptr *r) { return d->handleMessage(m, r); };
    }
    // The sink uses d through this fixture. It is cleared before the members are destroyed, so a
    // late style change cannot reach a back-end that is gone.
    ~Fixture() { fake.styleSink = nullptr; }

    // The window as the system shows it: installed, then painted once.
    void show()
    {
        // Installs the back-end; before this it leaves messages alone. The paint that follows
        // records the window's size, against which later paints find growth.
        titleBar->show();
        send(WM_NCPAINT, 1);
    }
    bool send(quint32 message, quintptr wParam = 0, qintptr lParam = 0, qintptr *result = nullptr)
    {
        qintptr ignored = 0;
        // The handler gets a valid place for its result even when the caller wants none.
        return d->handleMessage(NativeMessage{hwnd, message, wParam, lParam}, result ? result : &ignored);
    }
    bool sendAt(quint32 message, const QPoint &screen, qintptr *result = nullptr)
    {
        // Mouse messages of this kind carry the screen position packed into lParam.
        return send(message, 0, makeLParam(screen.x(), screen.y()), result);
    }
    // Native screen point of a title-bar point.
    QPoint screen(const QPointF &local) const
    {
        // Maximised, the title bar's origin lies this far inside the window's rectangle; otherwise
        // the inset is 0. With an inset of 7, local point 10,10 in a window at -8,-8 is screen
        // point 9,9.
        const int k = qRound(d->maximizedInset());
        return fake.rects.value(hwnd).topLeft() + QPoint(k, k) + local.toPoint();
    }
    void maximize()
    {
        // The order follows the system: the style changes first, the rectangle between the two
        // position messages. The back-end notices the new state at the first message, while the
        // old rectangle can still be read and kept for restoring.
        fake.styles[hwnd] = normalStyle | WS_MAXIMIZE;
        send(WM_WINDOWPOSCHANGING);
        fake.rects[hwnd] = maximizedRect;
        send(WM_WINDOWPOSCHANGED);
        send(WM_NCPAINT, 1);
    }
};

QMargins customMarginsOf(const QWidget &window)
{
    // Qt's Windows platform plugin reads this window property and adds it to the standard frame. A
    // property that was not set reads as zero margins. The native window must exist already.
    return window.windowHandle()->property("_q_windowsCustomMargins").value<QMargins>();
}

} // namespace

// Qt Test runs these slots in the order of their declaration, so the place of backendChoice at the
// top is part of the test.
class tst_NcBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: the system build is read once per process.
    void backendChoice_data();
    void backendChoice();
    void install();
    void installWithoutComposition();
    void hitTest_data();
    void hitTest();
    void hitTestCodes_data();
    void hitTestCodes();
    void ncCalcSize_data();
    void ncCalcSize();
    void messages_data();
    void messages();
    void activationRepaints();
    void ownStyleChangesSwallowed();
    void maximizeHidesGlowAndRestores();
    void pressOnCaption_data();
    void pressOnCaption();
    void doubleClickMaximizes();
    void settingsRestyle_data();
    void settingsRestyle();
    void systemMenu_data();
    void systemMenu();
    void frameStrips_data();
    void frameStrips();
    void growthFilledWithBackground();
    void failedBitmapSkipsPainting();
    void hiddenTitleBarIgnoresMessages();
};

void tst_NcBackend::backendChoice_data()
{
    // The process-wide switch that the test sets; the second column is the answer expected from
    // compositionTest().
    QTest::addColumn<bool>("compositionEnabled");
    QTest::addColumn<bool>("compositionTest");

    // A system new enough for composition: the choice would give the
    // composition back-end, else the non-client one; here neither receives
    // anything, so both give way to the Qt-drawn back-end.
    QTest::addRow("composition allowed") << true << true;
    QTest::addRow("composition switched off") << false << false;
}

// Runs without the fixture, because the fixture replaces the back-end whose choice is being
// checked here.
void tst_NcBackend::backendChoice()
{
    QFETCH(bool, compositionEnabled);
    QFETCH(bool, compositionTest);

    RecordingNativeLayer fake;
    // The version function is the single optional one on offer, enough to report the build number.
    fake.available = PlatformLayer::RtlGetVersion;
    fake.build = 22621;
    WindowTitleBar::setCompositionEnabled(compositionEnabled);
    QWidget window;
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    const bool tested = WindowTitleBarPrivate::compositionTest();
    // The switch is shared by the whole process. It is restored before the first check, since a
    // failing check leaves the function at once and would pass the setting on to later tests.
    WindowTitleBar::setCompositionEnabled(true);

    QCOMPARE(tested, compositionTest);
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::get(titleBar);
    QVERIFY(d);
    QCOMPARE(d->metaObject()->className(), "Kavrin::WindowTitleBarPrivateQt");
    QVERIFY(!qobject_cast<WindowTitleBarPrivateWin *>(d));
    // Asked by class name, which needs no declaration of that class here.
    QVERIFY(!d->inherits("Kavrin::WindowTitleBarComposition"));
}

void tst_NcBackend::install()
{
    Fixture f;
    // Shows the title bar without the fixture's paint message, so the recorded calls are those of
    // the installation.
    f.titleBar->show();
    QVERIFY(f.d->installed);
    QVERIFY(!f.d->disabled);
    QVERIFY(f.d->isActive());
    QVERIFY(f.d->hasGlowWindow());

    // The standard frame of this fake system, 8 at the sides and bottom and 31 with the caption.
    // The custom margins in other tests are measured against it.
    const QMargins frame = kvr_getWindowFrameMargings(&f.window);
    QCOMPARE(frame, QMargins(8, 31, 8, 8));
    // The order is part of the check: the window class is registered before the four glow windows
    // are made from it, and the frame's margins are pushed last.
    const QStringList expected{
        QStringLiteral("registerWindowClass KavrinTitleBarGlowWindow 0x3 32512 16"),
        "createWindow 0x8080080 KavrinTitleBarGlowWindow 0x86000000 0,0 0x0 owner win",
        "createWindow 0x8080080 KavrinTitleBarGlowWindow 0x86000000 0,0 0x0 owner win",
        "createWindow 0x8080080 KavrinTitleBarGlowWindow 0x86000000 0,0 0x0 owner win",
        "createWindow 0x8080080 KavrinTitleBarGlowWindow 0x86000000 0,0 0x0 owner win",
        "setWindowPos glow0 win 0,0 0x0 0x257",
        "setWindowPos glow1 win 0,0 0x0 0x257",
        "setWindowPos glow2 win 0,0 0x0 0x257",
        "setWindowPos glow3 win 0,0 0x0 0x257",
        // The frame's margins pushed: border colour, caption glass, non-client painting.
        QStringLiteral("dwmSetWindowAttribute win 34 %1").arg(f.d->nativeBorder ? "0xffffffff" : "0xfffffffe"),
        "dwmExtendFrameIntoClientArea win 0,31,0,0",
        "dwmSetWindowAttribute win 4 0x1",
        "setWindowPos win 0 100,50 400x300 0x30",
    };
    // Compares the beginning of the record, so further calls may follow these.
    QCOMPARE(f.fake.calls.mid(0, expected.size()), expected);

    // Hidden again: the margins go, the glow windows with them.
    f.fake.calls.clear();
    f.titleBar->hide();
    QVERIFY(f.d->disabled);
    QVERIFY(!f.d->hasGlowWindow());
    QCOMPARE(f.fake.callsOf(QStringLiteral("destroyWindow")).size(), 4);
    // Zero custom margins give the window its standard frame back.
    QCOMPARE(customMarginsOf(f.window), QMargins());
    // Installation set this attribute to 1; hiding the title bar must set it back to 0, once.
    QCOMPARE(f.fake.callsOf(QStringLiteral("dwmSetWindowAttribute win 4")), QStringList{"dwmSetWindowAttribute win 4 0x0"});
}

void tst_NcBackend::installWithoutComposition()
{
    // Without composition the window's frame is recalculated at once.
    Fixture f(false);
    f.titleBar->show();
    // Message 0x83 is WM_NCCALCSIZE. Its rectangle is given by edges, not size: 100 + 400 = 500
    // and 50 + 300 = 350.
    QVERIFY(f.fake.calls.contains(QStringLiteral("sendMessage win 0x83 0 100,50,500,350")));
    QVERIFY(f.d->installed);
}

void tst_NcBackend::hitTest_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("code");

    for (bool maximized : {false, true}) {
        const char *state = maximized ? "maximised" : "normal";
        QTest::addRow("%s: client area", state) << "client" << maximized << HTCLIENT;
        QTest::addRow("%s: close button", state) << "close" << maximized << HTCLOSE;
        QTest::addRow("%s: minimise button", state) << "min" << maximized << HTMINBUTTON;
        // A maximised window shows the restore button where the maximise button was, and both
        // answer with the same code.
        QTest::addRow("%s: maximise or restore button", state)
            << (maximized ? "normal" : "max") << maximized << HTMAXBUTTON;
        QTest::addRow("%s: system menu", state) << "sysmenu" << maximized << HTSYSMENU;
        // The caption counts as client area for the system; dragging it is started by the back-end
        // itself, as pressOnCaption checks.
        QTest::addRow("%s: caption text", state) << "label" << maximized << HTCLIENT;
    }
    // Within the resize band the back-end names no part of its own.
    QTest::addRow("normal: left resize band") << "left edge" << false << HTNOWHERE;
    QTest::addRow("normal: outside the window") << "outside" << false << HTCLIENT;
}

void tst_NcBackend::hitTest()
{
    QFETCH(QString, target);
    QFETCH(bool, maximized);
    QFETCH(int, code);

    Fixture f;
    // Changing the flags hides a widget, hence the second show() before the title bar is shown.
    f.window.setWindowFlags(f.window.windowFlags() | Qt::WindowMinMaxButtonsHint);
    f.window.show();
    f.titleBar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
    f.show();
    if (maximized)
        f.maximize();
    // Guards the rows marked maximised: without the state they would repeat the normal ones.
    QCOMPARE(bool(f.d->maximized), maximized);

    const QHash<QString, int> subControls{{"close", QStyle::SC_TitleBarCloseButton},
                                          {"min", QStyle::SC_TitleBarMinButton},
                                          {"max", QStyle::SC_TitleBarMaxButton},
                                          {"normal", QStyle::SC_TitleBarNormalButton},
                                          {"sysmenu", QStyle::SC_TitleBarSysMenu},
                                          {"label", QStyle::SC_TitleBarLabel}};
    QPointF local;
    if (target == QLatin1String("client")) {
        local = f.d->clientRect().center();
    } else if (target == QLatin1String("left edge")) {
        // One pixel in from the left at half height, clear of the corners and of the caption.
        local = QPointF(1, f.d->size.height() / 2);
    } else if (target == QLatin1String("outside")) {
        local = QPointF(-20, -20);
    } else {
        const QRectF rect = f.d->subControlRect(subControls.value(target));
        // A button that was not laid out has an empty rectangle, whose centre would test some
        // other place.
        QVERIFY2(!rect.isEmpty(), qPrintable(target));
        local = rect.center();
    }
    // Title bar coordinates become native screen coordinates here, including the inset of a
    // maximised window.
    const QPoint screen = f.screen(local);
    // Asks the function directly first, so a wrong code can be told apart from a fault in the
    // message handling below.
    QCOMPARE(f.d->ncHitTest(screen.x(), screen.y()), code);

    // The message gives the same answer and keeps it.
    qintptr result = -1;
    QVERIFY(f.sendAt(WM_NCHITTEST, screen, &result));
    QCOMPARE(int(result), code);
    // The code is also stored in the back-end, where it must agree with the answer given to the
    // system.
    QCOMPARE(f.d->lastHitTest, code);
}

void tst_NcBackend::hitTestCodes_data()
{
    QTest::addColumn<int>("subControl");
    QTest::addColumn<int>("code");

    QTest::addRow("none") << 0 << HTNOWHERE;
    QTest::addRow("system menu") << int(QStyle::SC_TitleBarSysMenu) << HTSYSMENU;
    QTest::addRow("minimise") << int(QStyle::SC_TitleBarMinButton) << HTMINBUTTON;
    QTest::addRow("maximise") << int(QStyle::SC_TitleBarMaxButton) << HTMAXBUTTON;
    QTest::addRow("restore") << int(QStyle::SC_TitleBarNormalButton) << HTMAXBUTTON;
    QTest::addRow("close") << int(QStyle::SC_TitleBarCloseButton) << HTCLOSE;
    QTest::addRow("help") << int(QStyle::SC_TitleBarContextHelpButton) << HTHELP;
    // Shading has no hit-test code of its own in the table and is treated as client area, as is
    // its reverse below.
    QTest::addRow("shade") << int(QStyle::SC_TitleBarShadeButton) << HTCLIENT;
    QTest::addRow("unshade") << int(QStyle::SC_TitleBarUnshadeButton) << HTCLIENT;
    QTest::addRow("caption text") << int(QStyle::SC_TitleBarLabel) << HTCLIENT;
    // Qt's title bar sub-controls end at 0x100. The values from 0x200 up are additions of the
    // title bar and give no native code.
    QTest::addRow("back") << 0x200 << HTNOWHERE;
    QTest::addRow("dark mode") << 0x400 << HTNOWHERE;
    QTest::addRow("settings") << 0x800 << HTNOWHERE;
}

void tst_NcBackend::hitTestCodes()
{
    QFETCH(int, subControl);
    QFETCH(int, code);
    // The mapping is a static function of the sub-control alone, so no window or fake is needed.
    QCOMPARE(WindowTitleBarPrivateWin::hitTestCode(subControl), code);
}

void tst_NcBackend::ncCalcSize_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addRow("normal") << false;
    QTest::addRow("maximised") << true;
}

void tst_NcBackend::ncCalcSize()
{
    QFETCH(bool, maximized);

    Fixture f;
    f.show();
    if (maximized)
        f.maximize();

    // The platform plugin answers WM_NCCALCSIZE itself, adding our margins
    // to the standard frame.
    QVERIFY(!f.send(WM_NCCALCSIZE, 1));
    // The standard frame is what the plugin starts from; the custom margins are the difference
    // that leads to the frame we draw.
    const QMargins frame = kvr_getWindowFrameMargings(&f.window);
    const QMargins custom = customMarginsOf(f.window);

    const int b = qRound(f.d->borderThickness);
    const int t = qRound(f.d->titleHeight);
    // The title height includes more than the border, which the sums for the top edge below rely
    // on.
    QVERIFY(b > 0 && t > b);
    // Maximised, the system puts the window's frame off screen: the caption
    // and border are drawn that far in.
    const int k = maximized ? frame.left() - b : 0;
    // With a frame of 8 and a border of 1 the inset would be 7, so border and inset together again
    // span the part that is off screen.
    QCOMPARE(f.d->maximizedInset(), double(k));
    // The custom margins may be negative, which shrinks the standard frame. For a border of 1 and
    // a title of 30, a normal window gets 1 - 8 = -7 at the sides and 30 - 31 = -1 at the top.
    QCOMPARE(custom, QMargins(b + k, t + k, b + k, b + k) - frame);

    const QRect window = f.fake.rects.value(f.hwnd);
    // Repeats the plugin's sum, standard frame plus custom margins, to find the client area that
    // results.
    const QRect client = window.marginsRemoved(frame + custom);
    QCOMPARE(client, window.adjusted(b + k, t + k, -(b + k), -(b + k)));
    // Maximised, the caption's own top border lies off screen with the
    // system frame.
    if (maximized)
        QCOMPARE(client.top(), maximizedRect.top() + frame.left() - b + t);
}

void tst_NcBackend::messages_data()
{
    QTest::addColumn<quint32>("message");
    QTest::addColumn<quintptr>("wParam");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QStringList>("expected");

    // The flags 0x12 ask for a notice when the mouse leaves the non-client area. The message is
    // still passed on to Qt.
    QTest::addRow("mouse over the frame tracks its leaving")
        << WM_NCMOUSEMOVE << quintptr(0) << false << QStringList{"trackMouseEvent win 0x12 0xffffffff"};
    // The top bit added to 0x12 cancels the tracking that the move message started.
    QTest::addRow("mouse leaving the frame")
        << WM_NCMOUSELEAVE << quintptr(0) << true
        << QStringList{"dwmDefWindowProc win 0x2a2", "trackMouseEvent win 0x80000012 0xffffffff"};
    QTest::addRow("closing switches transitions off")
        << WM_CLOSE << quintptr(0) << false << QStringList{"dwmSetWindowAttribute win 3 0x1"};
    // The flags here and those used to show the glow differ in two bits: 0x40 shows a window and
    // 0x80 hides it.
    QTest::addRow("hiding hides the glow")
        << WM_SHOWWINDOW << quintptr(0) << false
        << QStringList{"setWindowPos glow0 win 0,0 0x0 0x297", "setWindowPos glow1 win 0,0 0x0 0x297",
                       "setWindowPos glow2 win 0,0 0x0 0x297", "setWindowPos glow3 win 0,0 0x0 0x297"};
    QTest::addRow("showing leaves the glow") << WM_SHOWWINDOW << quintptr(1) << false << QStringList{};
    QTest::addRow("calculating the size is Qt's") << WM_NCCALCSIZE << quintptr(1) << false << QStringList{};
    QTest::addRow("title text drawn by the window manager") << WM_SETTEXT << quintptr(0) << false << QStringList{};
    QTest::addRow("a style change of others passes") << WM_STYLECHANGING << quintptr(0) << false << QStringList{};
    // The menu style bit 0x80000 is added to the 0x40000 already set, giving 0xc0000, and taken
    // off again after the default handler has run. Both changes raise style messages, which the
    // back-end keeps from Qt.
    QTest::addRow("system menu with the menu style on")
        << WM_POPUPSYSTEMMENU << quintptr(0) << true
        << QStringList{"setWindowLong win -16 0xc0000", "sent 0x7c handled", "sent 0x7d handled",
                       "defWindowProc win 0x313 0 0", "setWindowLong win -16 0x40000", "sent 0x7c handled",
                       "sent 0x7d handled"};
}

void tst_NcBackend::messages()
{
    QFETCH(quint32, message);
    QFETCH(quintptr, wParam);
    QFETCH(bool, handled);
    QFETCH(QStringList, expected);

    Fixture f;
    f.show();
    // Leaves out the system menu style, so the system menu row starts with the bit off and must
    // switch it on and back.
    f.fake.styles[f.hwnd] = WS_THICKFRAME;
    f.fake.calls.clear();
    QCOMPARE(f.send(message, wParam), handled);
    // The full record is compared, so an empty list demands that the message causes no system
    // call.
    QCOMPARE(f.fake.calls, expected);
}

void tst_NcBackend::activationRepaints()
{
    Fixture f;
    f.show();
    QVERIFY(f.d->isActive());
    // A result other than 0 from the fake's default handler, to show that it is handed through to
    // the sender.
    f.fake.defaultResult = 1;
    // The window starts active, so going inactive first makes both steps real changes.
    for (bool active : {false, true}) {
        f.fake.calls.clear();
        qintptr result = 0;
        QVERIFY(f.send(WM_NCACTIVATE, active ? 1 : 0, 0, &result));
        QCOMPARE(result, qintptr(1));
        QCOMPARE(bool(f.d->isActive()), active);
        // The default handler first, then our frame over the whole window.
        QCOMPARE(f.fake.calls.value(0), QStringLiteral("defWindowProc win 0x86 %1 0").arg(active ? 1 : 0));
        QCOMPARE(f.fake.calls.value(1), QStringLiteral("getDCEx win 0x0 0x10001"));
        // The device context obtained for painting is given back after the last copy.
        QCOMPARE(f.fake.calls.last(), QStringLiteral("releaseDC win 0xdc"));
        // At least one copy for each of the four sides of the frame.
        QVERIFY(f.fake.callsOf(QStringLiteral("bitBlt 0xdc")).size() >= 4);
    }
}

void tst_NcBackend::ownStyleChangesSwallowed()
{
    Fixture f;
    f.show();
    // Another style change goes on to Qt and updates the state.
    QVERIFY(!f.send(WM_STYLECHANGING));
    // The style is changed between the two messages, because the back-end reads it from the system
    // when told that it has changed.
    f.fake.styles[f.hwnd] = normalStyle | WS_MINIMIZE;
    QVERIFY(!f.send(WM_STYLECHANGED));
    QVERIFY(f.d->minimized);
    // Our own toggling never reaches Qt, and the flag clears after it.
    f.d->setSysMenuStyle(false);
    // The fake raises both messages during the call; "handled" means that the back-end consumed
    // them.
    QCOMPARE(f.fake.callsOf(QStringLiteral("sent")), (QStringList{"sent 0x7c handled", "sent 0x7d handled"}));
    QVERIFY(!f.d->ownStyleChange);
    // The same message passes again, so the flag covered just the back-end's own change.
    QVERIFY(!f.send(WM_STYLECHANGING));
}

void tst_NcBackend::maximizeHidesGlowAndRestores()
{
    Fixture f;
    f.show();
    const QStringList hide{"setWindowPos glow0 win 0,0 0x0 0x297", "setWindowPos glow1 win 0,0 0x0 0x297",
                           "setWindowPos glow2 win 0,0 0x0 0x297", "setWindowPos glow3 win 0,0 0x0 0x297"};
    const QStringList show{"setWindowPos glow0 win 0,0 0x0 0x257", "setWindowPos glow1 win 0,0 0x0 0x257",
                           "setWindowPos glow2 win 0,0 0x0 0x257", "setWindowPos glow3 win 0,0 0x0 0x257"};
    // The part of the 8 pixel frame left over beside the drawn border, which is the width of the
    // glow strip at the side.
    const int g = 8 - qRound(f.d->borderThickness);

    // A move follows the window.
    f.fake.calls.clear();
    f.fake.rects[f.hwnd] = normalRect.translated(30, 20);
    QVERIFY(!f.send(WM_MOVE));
    // The first glow window sits to the left of the window, now at 130,70. With a border of 1 the
    // strip is 7 wide and starts at 123, as tall as the window.
    QCOMPARE(f.fake.callsOf(QStringLiteral("deferWindowPos glow0")),
             QStringList{QStringLiteral("deferWindowPos glow0 win %1,70 %2x300 0x250").arg(130 - g).arg(g)});
    // Put back without a message, so the rectangle read when maximising is the normal one.
    f.fake.rects[f.hwnd] = normalRect;

    // Maximising hides the glow and pushes margins without moving the window.
    f.fake.calls.clear();
    // The style alone announces the maximising here; the rectangle stays normal until the message
    // has been handled.
    f.fake.styles[f.hwnd] = normalStyle | WS_MAXIMIZE;
    QVERIFY(!f.send(WM_WINDOWPOSCHANGING));
    QVERIFY(f.d->maximized);
    QCOMPARE(f.fake.calls, hide);
    // The rectangle is remembered at this moment, as the next step overwrites it in the fake.
    QCOMPARE(f.d->normalGeometry, normalRect);
    f.fake.calls.clear();
    f.fake.rects[f.hwnd] = maximizedRect;
    QVERIFY(!f.send(WM_WINDOWPOSCHANGED));
    // Moving the window from within its own position change would disturb the maximising that is
    // under way.
    QVERIFY(f.fake.callsOf(QStringLiteral("setWindowPos")).isEmpty());
    QVERIFY(f.fake.callsOf(QStringLiteral("deferWindowPos")).isEmpty());

    // Restoring shows the glow again around the window and gives the window
    // back its rectangle from before, with a changed frame.
    f.fake.calls.clear();
    // The fake keeps the maximised rectangle, so the position restored below can come only from
    // the remembered one.
    f.fake.styles[f.hwnd] = normalStyle;
    QVERIFY(!f.send(WM_WINDOWPOSCHANGING));
    QVERIFY(!f.d->maximized);
    QCOMPARE(f.fake.calls.mid(0, 4), show);
    QCOMPARE(f.fake.callsOf(QStringLiteral("deferWindowPos")).size(), 4);
    f.fake.calls.clear();
    QVERIFY(!f.send(WM_WINDOWPOSCHANGED));
    // Flags 0x34 hold the bit 0x20, which has the frame calculated anew for the normal state.
    QCOMPARE(f.fake.callsOf(QStringLiteral("setWindowPos")), QStringList{"setWindowPos win 0 100,50 400x300 0x34"});
    // The remembered rectangle is used once. Emptied, it cannot move the window again at the next
    // position change.
    QVERIFY(f.d->normalGeometry.isNull());
}

void tst_NcBackend::pressOnCaption_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("pressed");
    // An empty command means that no system command may be sent.
    QTest::addColumn<QString>("command");

    QTest::addRow("close button pressed") << "close" << true << int(QStyle::SC_TitleBarCloseButton) << QString();
    // The button is remembered as pressed and nothing is sent to the system on the press itself.
    QTest::addRow("caption moves the window") << "label" << true << 0 << "sendSystemCommand 0xf012";
    QTest::addRow("resize band is not ours") << "left edge" << false << 0 << QString();
}

void tst_NcBackend::pressOnCaption()
{
    QFETCH(QString, target);
    QFETCH(bool, handled);
    QFETCH(int, pressed);
    QFETCH(QString, command);

    Fixture f;
    f.show();
    // Starts as the point in the left resize band; the two other targets replace it.
    QPointF local(1, f.d->size.height() / 2);
    if (target == QLatin1String("close"))
        local = f.d->subControlRect(QStyle::SC_TitleBarCloseButton).center();
    else if (target == QLatin1String("label"))
        local = f.d->subControlRect(QStyle::SC_TitleBarLabel).center();
    const QPoint screen = f.screen(local);
    f.fake.calls.clear();
    QCOMPARE(f.sendAt(WM_NCLBUTTONDOWN, screen), handled);
    QCOMPARE(f.d->pressedSubControl, pressed);
    if (command.isEmpty()) {
        QVERIFY(f.fake.callsOf(QStringLiteral("sendSystemCommand")).isEmpty());
    } else {
        // The command carries the native screen position of the press: 0xf012 is the move command
        // 0xf010 with the caption's code 2 in its low bits.
        QCOMPARE(f.fake.callsOf(QStringLiteral("sendSystemCommand")),
                 QStringList{QStringLiteral("%1 %2,%3").arg(command).arg(screen.x()).arg(screen.y())});
    }
}

void tst_NcBackend::doubleClickMaximizes()
{
    Fixture f;
    f.show();
    const QPoint screen = f.screen(f.d->subControlRect(QStyle::SC_TitleBarLabel).center());
    f.fake.calls.clear();
    // Two presses in the same spot directly after each other count as a double click. The first
    // has already sent the move command, and the second sends the maximise command 0xf030.
    QVERIFY(f.sendAt(WM_NCLBUTTONDOWN, screen));
    QVERIFY(f.sendAt(WM_NCLBUTTONDOWN, screen));
    QCOMPARE(f.fake.callsOf(QStringLiteral("sendSystemCommand")),
             (QStringList{QStringLiteral("sendSystemCommand 0xf012 %1,%2").arg(screen.x()).arg(screen.y()),
                          QStringLiteral("sendSystemCommand 0xf030 %1,%2").arg(screen.x()).arg(screen.y())}));
    // No command is left waiting after the second press.
    QCOMPARE(f.d->pendingSysCommand, -1);
}

void tst_NcBackend::settingsRestyle_data()
{
    QTest::addColumn<quint32>("message");
    QTest::addColumn<quintptr>("wParam");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("restyled");

    QTest::addRow("DPI") << WM_DPICHANGED << quintptr(0) << QString() << true;
    QTest::addRow("theme") << WM_THEMECHANGED << quintptr(0) << QString() << true;
    QTest::addRow("colorisation") << WM_DWMCOLORIZATIONCOLORCHANGED << quintptr(0) << QString() << true;
    // A settings change names its subject in a text passed through lParam; just this subject leads
    // to a new style.
    QTest::addRow("light or dark apps") << WM_SETTINGCHANGE << quintptr(0) << "ImmersiveColorSet" << true;
    QTest::addRow("another setting") << WM_SETTINGCHANGE << quintptr(0) << "Environment" << false;
    // The wallpaper is told by wParam instead. It empties the cached picture but leaves the style
    // alone.
    QTest::addRow("wallpaper") << WM_SETTINGCHANGE << SPI_SETDESKWALLPAPER << QString() << false;
}

void tst_NcBackend::settingsRestyle()
{
    QFETCH(quint32, message);
    QFETCH(quintptr, wParam);
    QFETCH(QString, text);
    QFETCH(bool, restyled);

    Fixture f;
    f.show();
    // A cache that holds something, so that emptying it can be seen.
    f.d->desktopPixmapCache = QPixmap(4, 4);
    f.fake.calls.clear();
    // lParam is a pointer into text, which stays alive until the call returns; a null text is sent
    // as 0. The message goes on to Qt in all rows.
    QVERIFY(!f.send(message, wParam, text.isNull() ? 0 : qintptr(text.utf16())));
    // A new style pushes the frame's margins again.
    QCOMPARE(f.fake.callsOf(QStringLiteral("setWindowPos win")).size(), restyled ? 1 : 0);
    // A new wallpaper makes the material background take a new picture.
    QCOMPARE(f.d->desktopPixmapCache.isNull(), wParam == SPI_SETDESKWALLPAPER);
}

void tst_NcBackend::systemMenu_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("zoomed");
    // Expected menu states in the order minimise, maximise, restore, size, move, close.
    QTest::addColumn<QStringList>("states");

    const int normal = int(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint);
    QTest::addRow("normal window")
        << normal << false
        << QStringList{"enableMenuItem 0xf020 enabled", "enableMenuItem 0xf030 enabled",
                       "enableMenuItem 0xf120 grayed", "enableMenuItem 0xf000 enabled",
                       "enableMenuItem 0xf010 enabled", "enableMenuItem 0xf060 enabled", "setMenuItemState 0xf060 0x1000"};
    // A maximised window can be restored but neither sized nor moved, the reverse of the normal
    // row.
    QTest::addRow("maximised window")
        << normal << true
        << QStringList{"enableMenuItem 0xf020 enabled", "enableMenuItem 0xf030 grayed",
                       "enableMenuItem 0xf120 enabled", "enableMenuItem 0xf000 grayed",
                       "enableMenuItem 0xf010 grayed", "enableMenuItem 0xf060 enabled", "setMenuItemState 0xf060 0x1000"};
    // Without the close hint the close entry is first enabled and then set to state 0x3, greyed;
    // the later call decides. In the rows above, state 0x1000 makes it the default entry.
    QTest::addRow("fixed dialog without close")
        << int(Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) << false
        << QStringList{"enableMenuItem 0xf020 grayed", "enableMenuItem 0xf030 grayed",
                       "enableMenuItem 0xf120 grayed", "enableMenuItem 0xf000 grayed",
                       "enableMenuItem 0xf010 enabled", "enableMenuItem 0xf060 enabled", "setMenuItemState 0xf060 0x3"};
}

void tst_NcBackend::systemMenu()
{
    QFETCH(int, flags);
    QFETCH(bool, zoomed);
    QFETCH(QStringList, states);

    Fixture f;
    f.window.setWindowFlags(Qt::WindowFlags(flags));
    f.window.show();
    // New window flags can give the widget a new native window, so its id is read again and given
    // the name used in the record.
    f.hwnd = f.window.winId();
    f.fake.names[f.hwnd] = QStringLiteral("win");
    f.fake.zoomed = zoomed;
    // The entry that the fake reports as chosen from the menu.
    f.fake.menuCommand = SC_MAXIMIZE;
    f.fake.calls.clear();
    f.d->showSystemMenu(QPoint(120, 70));
    QStringList expected{"systemMenu win"};
    // The flags 0x180 have the menu return the choice instead of sending it. The back-end then
    // passes it to the default handler as message 0x112, a system command.
    expected << states << "trackPopupMenu 0x180 120,70 win"
             << QStringLiteral("defWindowProc win 0x112 %1 0").arg(SC_MAXIMIZE);
    QCOMPARE(f.fake.calls, expected);

    // Nothing chosen: no command.
    f.fake.menuCommand = 0;
    f.fake.calls.clear();
    f.d->showSystemMenu(QPoint(120, 70));
    // A return value of 0 means that the menu was closed without a choice.
    QVERIFY(f.fake.callsOf(QStringLiteral("defWindowProc")).isEmpty());

    // Alt+Space opens it where the window has no system menu style of its own.
    f.show();
    // Installed by now, the back-end sees key messages; the window lacks the system menu style, so
    // the menu is its task.
    f.fake.styles[f.hwnd] = WS_THICKFRAME;
    f.fake.calls.clear();
    // The space key is not enough: without Alt held down the message passes on.
    QVERIFY(!f.send(WM_SYSKEYDOWN, VK_SPACE));
    f.fake.keysDown.insert(VK_LMENU);
    QVERIFY(f.send(WM_SYSKEYDOWN, VK_SPACE));
    QCOMPARE(f.fake.callsOf(QStringLiteral("systemMenu")), QStringList{"systemMenu win"});
    f.fake.styles[f.hwnd] = normalStyle;
    // With the menu style present the system opens the menu itself, so the back-end must let the
    // key through.
    QVERIFY(!f.send(WM_SYSKEYDOWN, VK_SPACE));
}

void tst_NcBackend::frameStrips_data()
{
    QTest::addColumn<QRect>("last");
    QTest::addColumn<QRect>("now");
    QTest::addColumn<QList<QRect>>("growth");
    QTest::addColumn<QList<QRect>>("frame");

    // Margins 4, 30, 4, 4.
    const QList<QRect> frame{QRect(0, 0, 4, 300), QRect(396, 0, 4, 300), QRect(0, 296, 400, 4), QRect(0, 0, 400, 30)};
    // Takes the list by value, so the shared frame list stays as it is for the rows that follow.
    const auto withCorners = [](QList<QRect> strips, int w, int h) {
        // 4 * 2.5 = 10 pixel squares at the bottom corners.
        return strips << QRect(0, h - 10, 10, 10) << QRect(w - 10, h - 10, 10, 10);
    };
    QTest::addRow("first paint") << QRect() << QRect(100, 50, 400, 300) << QList<QRect>{} << frame;
    QTest::addRow("same size") << QRect(100, 50, 400, 300) << QRect(100, 50, 400, 300) << QList<QRect>{} << frame;
    // Shrinking uncovers nothing new, so there is no growth and the corner squares are left out as
    // well.
    QTest::addRow("smaller") << QRect(100, 50, 420, 320) << QRect(100, 50, 400, 300) << QList<QRect>{} << frame;
    // The old right border becomes part of the interior and has to be filled too: the strip starts
    // at 350 - 4 = 346 and is 50 + 4 = 54 wide.
    QTest::addRow("wider to the right")
        << QRect(100, 50, 350, 300) << QRect(100, 50, 400, 300)
        << QList<QRect>{QRect(0, 0, 4, 300), QRect(346, 0, 54, 300)} << withCorners(frame, 400, 300);
    // The left edge moved from 150 to 100, so the wide strip, 50 + 4, is now on the left.
    QTest::addRow("wider to the left")
        << QRect(150, 50, 350, 300) << QRect(100, 50, 400, 300)
        << QList<QRect>{QRect(0, 0, 54, 300), QRect(396, 0, 4, 300)} << withCorners(frame, 400, 300);
    // The same sum downwards: from 250 - 4 = 246, with a height of 54.
    QTest::addRow("taller at the bottom")
        << QRect(100, 50, 400, 250) << QRect(100, 50, 400, 300)
        << QList<QRect>{QRect(0, 246, 400, 54), QRect(0, 0, 400, 30)} << withCorners(frame, 400, 300);
}

void tst_NcBackend::frameStrips()
{
    QFETCH(QRect, last);
    QFETCH(QRect, now);
    QFETCH(QList<QRect>, growth);
    QFETCH(QList<QRect>, frame);

    // Rectangles go in as screen positions and strips come out relative to the window, so a move
    // alone gives no growth. No fixture is needed, as the function is static.
    const auto strips = WindowTitleBarPrivateWin::frameStrips(last, now, QMargins(4, 30, 4, 4));
    QCOMPARE(strips.growth, growth);
    QCOMPARE(strips.frame, frame);
}

void tst_NcBackend::growthFilledWithBackground()
{
    Fixture f;
    QPalette palette = f.window.palette();
    // The colour is set for the active group, since the fixture's window counts as active.
    palette.setColor(QPalette::Active, QPalette::Window, QColor(10, 200, 30));
    f.window.setPalette(palette);
    f.show();
    // Emptied after the first paint, so index 0 is the first copy made by the wider one.
    f.fake.blitColours.clear();
    f.fake.calls.clear();

    // Dragged wider: the new strip is filled with the window's background
    // before the frame is copied over it.
    f.fake.rects[f.hwnd] = normalRect.adjusted(0, 0, 60, 0);
    QVERIFY(f.send(WM_NCPAINT, 1));
    QCOMPARE(f.d->size, QSizeF(460, 300));
    const QStringList blits = f.fake.callsOf(QStringLiteral("bitBlt"));
    // Two growth strips followed by at least the four frame strips.
    QVERIFY(blits.size() >= 2 + 4);
    // Growth is the new part plus the border that was at the old edge.
    const int b = qRound(f.d->borderThickness);
    QCOMPARE(blits.value(0), QStringLiteral("bitBlt 0xdc 0,0 %1x300 from 0,0").arg(b));
    // Starts at the old border, 400 - b, and spans it plus the 60 new pixels; with a border of 1
    // that is from 399, 61 wide.
    QCOMPARE(blits.value(1), QStringLiteral("bitBlt 0xdc %1,0 %2x300 from 0,0").arg(400 - b).arg(60 + b));
    QCOMPARE(f.fake.blitColours.value(0), QColor(10, 200, 30));
    QCOMPARE(f.fake.blitColours.value(1), QColor(10, 200, 30));
    // The frame strips carry the painted caption, not the background.
    const QString caption = QStringLiteral("bitBlt 0xdc 0,0 460x%1 from 0,0").arg(qRound(f.d->titleHeight));
    QVERIFY2(blits.contains(caption), qPrintable(blits.join(QLatin1Char('\n'))));
}

void tst_NcBackend::failedBitmapSkipsPainting()
{
    Fixture f;
    f.show();
    f.fake.bitmapFails = true;
    f.fake.calls.clear();
    // A new width calls for a new bitmap, which is what brings the failure about.
    f.fake.rects[f.hwnd] = normalRect.adjusted(0, 0, 60, 0);
    // Must be registered before the message is sent; the test also fails if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "Kavrin::kvr_createDIB: CreateDIBSection failed.");
    // No memory for the window's picture: nothing is copied, nothing stops.
    QVERIFY(f.send(WM_NCPAINT, 1));
    QVERIFY(f.fake.callsOf(QStringLiteral("bitBlt")).isEmpty());
    // The device context is released on the failing path too.
    QCOMPARE(f.fake.calls.last(), QStringLiteral("releaseDC win 0xdc"));

    f.fake.bitmapFails = false;
    // The size is unchanged since the failure, yet painting succeeds: a failed attempt must not be
    // taken for a finished bitmap.
    QVERIFY(f.send(WM_NCPAINT, 1));
    QVERIFY(!f.fake.callsOf(QStringLiteral("bitBlt")).isEmpty());
}

void tst_NcBackend::hiddenTitleBarIgnoresMessages()
{
    Fixture f;
    // Before installation the back-end is quiet.
    QVERIFY(!f.sendAt(WM_NCHITTEST, QPoint(150, 60)));
    f.show();
    QVERIFY(f.sendAt(WM_NCHITTEST, QPoint(150, 60)));
    f.titleBar->hide();
    f.fake.calls.clear();
    QVERIFY(!f.sendAt(WM_NCHITTEST, QPoint(150, 60)));
    QVERIFY(!f.send(WM_NCACTIVATE, 1));
    // Not even the default handler may be called for a hidden title bar.
    QVERIFY(f.fake.calls.isEmpty());
    // The native filter takes only the window's own messages.
    NativeMessage other{f.hwnd + 1, WM_NCHITTEST, 0, 0};
    qintptr result = 0;
    // The type name is the one under which Qt's Windows platform passes native messages to event
    // filters.
    QVERIFY(!f.d->nativeEventFilter("windows_generic_MSG", &other, &result));
}

QTEST_MAIN(tst_NcBackend)
#include "tst_ncbackend.moc"
