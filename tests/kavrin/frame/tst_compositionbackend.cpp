/*
 * Runs the title bar's composition backend on a real widget against a fake native layer whose
 * composition engine succeeds. The fake logs selected calls and keeps a copy of the content
 * surface, so tests can check both the order of native calls and the pixels that arrive. Fixture
 * prepares the fake, the window and the backend; showing the title bar then installs the backend,
 * which replaces the native window. Handles read before that step are stale afterwards, and tests
 * clear the log after it to see only the action they examine.
 */
#include "RecordingNativeLayer.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/frame/FrameGlow.h"
#include "kavrin/frame/WinRTComposition.h"
#include "kavrin/frame/WindowTitleBarComposition.h"

#include <QStyle>
#include <QSurfaceFormat>
#include <QtTest>
#include <QWidget>

using namespace Kavrin;
using namespace Kavrin::Native;
using KavrinTest::RecordingNativeLayer;
using KavrinTest::rectText;

namespace {

using Object = PlatformLayer::CompositionObject;

// The native fake with a composition engine that succeeds, names its
// objects by kind and keeps the content surface's pixels.
class CompositionLayer : public RecordingNativeLayer
{
public:
    // When false, the wallpaper brush comes back null with a success status, which makes the
    // composition fall back to its blur.
    bool wallpaper = true;
    // Stands in for the content surface. Drawing copies pixels into it, so tests can read back the
    // shape that was pushed.
    QImage surface;
    QHash<Object, QString> kinds;

    // The kind is logged before it is removed. A handle that is not known logs an empty kind,
    // because QHash::value returns a default string.
    void releaseCompositionObject(Object object) override
    {
        calls << QStringLiteral("release %1").arg(kinds.value(object));
        kinds.remove(object);
    }
    qint32 createDispatcherQueueController(Object *o) override { return make("dispatcher", o); }
    qint32 activateCompositor(Object *o) override { return make("compositor", o); }
    qint32 createCompositionDevices(Object, CompositionDevices *devices) override
    {
        make("d3d", &devices->d3dDevice);
        make("dxgi", &devices->dxgiDevice);
        make("d2d", &devices->d2dDevice);
        make("graphics", &devices->graphicsDevice);
        return make("imaging", &devices->imagingFactory);
    }
    qint32 createDesktopWindowTarget(Object, WId window, Object *o) override
    {
        calls << QStringLiteral("createDesktopWindowTarget %1").arg(name(window));
        return make("target", o);
    }
    // The first visual made is called "root" and any later one "content". This relies on one
    // composition tree per fake, since the counter is never reset.
    qint32 createSpriteVisual(Object, Object *o) override { return make(visuals++ ? "content" : "root", o); }
    qint32 setTargetRoot(Object, Object) override { return 0; }
    qint32 insertVisualAtTop(Object, Object) override { return 0; }
    qint32 setVisualBrush(Object visual, Object brush) override
    {
        calls << QStringLiteral("setVisualBrush %1 %2").arg(kinds.value(visual), kinds.value(brush));
        return 0;
    }
    qint32 createColorBrush(Object, QRgb, Object *o) override { return make("colorBrush", o); }
    qint32 createBackdropBrush(Object, Object *o) override { return make("backdropBrush", o); }
    qint32 createBlurredWallpaperBrush(Object, Object *o) override
    {
        if (!wallpaper) {
            *o = 0;
            return 0;
        }
        return make("wallpaperBrush", o);
    }
    qint32 createEffectSourceParameter(const QString &, Object *o) override { return make("parameter", o); }
    qint32 createEffectBrush(Object, const CompositionEffect &, Object *o) override { return make("blurBrush", o); }
    qint32 setEffectBrushSource(Object, const QString &, Object) override { return 0; }
    qint32 activatePropertyValueFactory() override { return 0; }
    qint32 createPropertyValue(const QVariant &value, QVariant *property) override
    {
        *property = value;
        return 0;
    }
    // The surface uses four bytes per pixel, which drawSurface counts on for its offsets. It is
    // filled because a new QImage has undefined contents.
    qint32 createDrawingSurface(Object, const QSize &size, Object *o) override
    {
        calls << QStringLiteral("createDrawingSurface %1x%2").arg(size.width()).arg(size.height());
        surface = QImage(size, QImage::Format_ARGB32_Premultiplied);
        surface.fill(Qt::transparent);
        return make("surface", o);
    }
    qint32 createSurfaceBrush(Object, Object, Object *o) override { return make("surfaceBrush", o); }
    // The old pixels are not carried over, so after a resize the backend has to push its whole
    // image again.
    qint32 resizeDrawingSurface(Object, const QSize &size) override
    {
        calls << QStringLiteral("resizeDrawingSurface %1x%2").arg(size.width()).arg(size.height());
        surface = QImage(size, QImage::Format_ARGB32_Premultiplied);
        surface.fill(Qt::transparent);
        return 0;
    }
    qint32 drawSurface(Object, const QRect *rect, const void *pixels, unsigned pitch) override
    {
        calls << QStringLiteral("drawSurface %1").arg(rect ? rectText(*rect) : QStringLiteral("all"));
        if (!rect || !pixels) {
            surface.fill(Qt::transparent);
            return 0;
        }
        const auto *bytes = static_cast<const uchar *>(pixels);
        for (int y = 0; y < rect->height(); ++y)
            memcpy(surface.scanLine(rect->y() + y) + rect->x() * 4, bytes + size_t(y) * pitch, size_t(rect->width()) * 4);
        return 0;
    }

private:
    // Makes a handle and remembers its kind but logs nothing, so the overrides that matter to a
    // test add their own line.
    qint32 make(const char *kind, Object *object)
    {
        *object = ++next;
        kinds[*object] = QLatin1String(kind);
        return 0;
    }
    Object next = 0x500;
    int visuals = 0;
};

// Environment variable that the backend sets only while it recreates the native window. The
// install test checks its value during that step and its restoration afterwards.
constexpr char redirection[] = "QT_QPA_DISABLE_REDIRECTION_SURFACE";

// Notes what the process looked like whenever the window got a new native window.
class WinIdWatcher : public QObject
{
public:
    // One entry per change of window id, holding the variable's value and the default alpha size,
    // such as "1 8". Returning false from the filter lets the event go on to the window.
    QStringList seen;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange)
            seen << QStringLiteral("%1 %2").arg(qEnvironmentVariableIsSet(redirection)
                                                   ? QString::fromLocal8Bit(qgetenv(redirection))
                                                   : QStringLiteral("unset"))
                        .arg(QSurfaceFormat::defaultFormat().alphaBufferSize());
        return false;
    }
};

// A window with a title bar and the composition backend, ready but not installed. The fake is
// declared before the window so that it is destroyed after it and can still take the calls made
// while the window goes away.
struct Fixture
{
    CompositionLayer fake;
    QWidget window;
    WindowTitleBar *titleBar = nullptr;
    WindowTitleBarComposition *d = nullptr;

    explicit Fixture(int build = 22621)
    {
        // The available functions and the build number are set before the window and the backend
        // exist, so anything they ask while being created already gets these answers.
        fake.available = PlatformLayer::DwmIsCompositionEnabled | PlatformLayer::DwmSetWindowAttribute
            | PlatformLayer::DwmDefWindowProc | PlatformLayer::RtlGetVersion;
        fake.build = build;
        window.setWindowTitle(QStringLiteral("Composed"));
        window.resize(400, 300);
        // Shown before the backend is created, so a native window already exists and install has
        // one to replace.
        window.show();
        titleBar = WindowTitleBar::get(&window);
        d = new WindowTitleBarComposition(titleBar);
        WindowTitleBarPrivate::setBackend(titleBar, d);
    }
    // Asked anew each time because install changes the handle. Unlike winId(), internalWinId()
    // does not create a native window as a side effect.
    WId hwnd() const { return window.internalWinId(); }
    void install()
    {
        titleBar->show();
        // The name is given after showing because only then is the final handle known. Calls
        // logged during the install therefore carry the handle in hex, later ones "win".
        fake.names[hwnd()] = QStringLiteral("win");
    }
    // Passes a message straight to the backend and returns whether it was handled. A caller that
    // does not care about the result value may leave it out.
    bool send(quint32 message, quintptr wParam = 0, qintptr lParam = 0, qintptr *result = nullptr)
    {
        qintptr ignored = 0;
        return d->handleMessage(NativeMessage{hwnd(), message, wParam, lParam}, result ? result : &ignored);
    }
};

} // namespace

class tst_CompositionBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void install_data();
    void install();
    void uninstall();
    void customMargins();
    void backdrop_data();
    void backdrop();
    void pushesChangedRects_data();
    void pushesChangedRects();
    void corners_data();
    void corners();
    void hitTest_data();
    void hitTest();
    void messages_data();
    void messages();
};

// The second row shows that a value chosen by the user is put back, not just removed. The flag is
// needed because an unset variable and an empty one both read as an empty byte array.
void tst_CompositionBackend::install_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("set");

    QTest::addRow("variable unset") << QByteArray() << false;
    QTest::addRow("variable set by the user") << QByteArray("0") << true;
}

void tst_CompositionBackend::install()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, set);

    // Both process-wide settings are brought to a known state first, since other tests in the same
    // process may have touched them. An alpha size of -1 means that none was requested.
    if (set)
        qputenv(redirection, before);
    else
        qunsetenv(redirection);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setAlphaBufferSize(-1);
    QSurfaceFormat::setDefaultFormat(format);

    Fixture f;
    const WId oldId = f.hwnd();
    WinIdWatcher watcher;
    // The filter is in place only during the install, so what it notes belongs to the recreation
    // of the window.
    f.window.installEventFilter(&watcher);
    f.install();
    f.window.removeEventFilter(&watcher);

    QVERIFY(f.d->installed);
    QVERIFY(!f.d->recreatingWindow);
    // A new native window, made while the variable asked for no redirection
    // surface and the default format had an alpha channel.
    QVERIFY(f.hwnd() != 0);
    QVERIFY(f.hwnd() != oldId);
    QVERIFY(!watcher.seen.isEmpty());
    // The last entry counts, as the id may change more than once on the way. It reads as variable
    // "1" and an alpha channel of 8 bits.
    QCOMPARE(watcher.seen.last(), QStringLiteral("1 8"));
    // Afterwards both are as they were.
    QCOMPARE(qEnvironmentVariableIsSet(redirection), set);
    QCOMPARE(qgetenv(redirection), before);
    QCOMPARE(QSurfaceFormat::defaultFormat().alphaBufferSize(), -1);

    // The composition tree sits on the new window; the glow surrounds it.
    QCOMPARE(f.fake.callsOf(QStringLiteral("createDesktopWindowTarget")),
             QStringList{QStringLiteral("createDesktopWindowTarget %1").arg(KavrinTest::hex(f.hwnd()))});
    QVERIFY(f.d->composition());
    // The glow has to follow the new native window; the id it could have seen before the install
    // no longer exists.
    QCOMPARE(f.d->glow()->hostWindow(), f.hwnd());
    QVERIFY(f.d->hasGlowWindow());
    QVERIFY(f.d->isExtendedViewVisible());
    // Keeps the user's value of the second row from reaching the tests that run afterwards.
    qunsetenv(redirection);
}

// Hiding the title bar undoes the install: the composition objects are released, the four glow
// windows destroyed and the custom margins set back to zero.
void tst_CompositionBackend::uninstall()
{
    Fixture f;
    f.install();
    f.fake.calls.clear();
    f.titleBar->hide();
    QVERIFY(!f.d->composition());
    QVERIFY(!f.d->hasGlowWindow());
    QCOMPARE(f.fake.callsOf(QStringLiteral("destroyWindow")).size(), 4);
    QVERIFY(f.fake.calls.contains(QStringLiteral("release surface")));
    QVERIFY(f.fake.calls.contains(QStringLiteral("release target")));
    QCOMPARE(f.window.windowHandle()->property("_q_windowsCustomMargins").value<QMargins>(), QMargins());
}

void tst_CompositionBackend::customMargins()
{
    Fixture f;
    f.install();
    // The client area is the whole window but one bottom pixel of the frame.
    const QMargins frame = kvr_getWindowFrameMargings(&f.window);
    // Negating the frame margins lets the client area cover the frame. The bottom takes back only
    // 7 of 8 pixels, which leaves the one pixel. Full screen has no frame to cover, so the margins
    // return to zero.
    QCOMPARE(frame, QMargins(8, 31, 8, 8));
    QCOMPARE(f.window.windowHandle()->property("_q_windowsCustomMargins").value<QMargins>(),
             QMargins(-8, -31, -8, -7));
    // The state change reaches the backend through events, hence the waiting check before the
    // margins are read.
    f.window.showFullScreen();
    QTRY_VERIFY(f.d->fullScreen);
    QCOMPARE(f.window.windowHandle()->property("_q_windowsCustomMargins").value<QMargins>(), QMargins());
}

// Mica needs build 22000, so 21999 gets the blur instead. From 22000 on it uses the wallpaper
// brush, unless the system has none, and then the blur is used again.
void tst_CompositionBackend::backdrop_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("build");
    QTest::addColumn<bool>("wallpaper");
    QTest::addColumn<QString>("brush");

    QTest::addRow("acrylic") << int(WindowTitleBar::AcrylicEffect) << 22621 << true << "blurBrush";
    QTest::addRow("mica before 22000 as acrylic") << int(WindowTitleBar::MicaEffect) << 21999 << true << "blurBrush";
    QTest::addRow("mica from 22000") << int(WindowTitleBar::MicaEffect) << 22000 << true << "wallpaperBrush";
    QTest::addRow("mica without a wallpaper brush")
        << int(WindowTitleBar::MicaEffect) << 22621 << false << "blurBrush";
    QTest::addRow("no effect") << int(WindowTitleBar::NoBlurEffect) << 22621 << true << "colorBrush";
}

void tst_CompositionBackend::backdrop()
{
    QFETCH(int, effect);
    QFETCH(int, build);
    QFETCH(bool, wallpaper);
    QFETCH(QString, brush);

    Fixture f(build);
    f.fake.wallpaper = wallpaper;
    f.install();
    // Starting from acrylic makes each other effect a real change. For the acrylic row, setting
    // the same effect again pushes nothing, so the update is called directly; exactly one brush
    // change is expected in every row.
    f.titleBar->setBlurBehindWindowEffect(WindowTitleBar::AcrylicEffect);
    f.fake.calls.clear();
    f.titleBar->setBlurBehindWindowEffect(WindowTitleBar::BlurBehindWindowEffect(effect));
    if (effect == WindowTitleBar::AcrylicEffect)
        f.d->updateBlurBehind();
    QCOMPARE(f.fake.callsOf(QStringLiteral("setVisualBrush root")),
             QStringList{QStringLiteral("setVisualBrush root %1").arg(brush)});
}

// Changed rectangles grow by one pixel on each side and are then cut to the surface. 300,5 20x10
// becomes 299,4 22x12; 0,0 10x10 would become -1,-1 12x12 and is cut to 0,0 11x11.
void tst_CompositionBackend::pushesChangedRects_data()
{
    QTest::addColumn<QRect>("changed");
    QTest::addColumn<QString>("pushed");

    QTest::addRow("a button") << QRect(300, 5, 20, 10) << "drawSurface 299,4 22x12";
    QTest::addRow("the top-left corner") << QRect(0, 0, 10, 10) << "drawSurface 0,0 11x11";
    QTest::addRow("the whole window") << QRect(0, 0, 400, 299) << "drawSurface 0,0 400x299";
}

void tst_CompositionBackend::pushesChangedRects()
{
    QFETCH(QRect, changed);
    QFETCH(QString, pushed);

    Fixture f;
    f.install();
    f.fake.calls.clear();
    // The first paint covers the whole window: one pixel of the native
    // window's height is left to the system frame.
    f.d->paint(nullptr, QRegion(10, 10, 5, 5));
    const QRect native = f.window.windowHandle()->geometry();
    QCOMPARE(f.d->image().size(), QSize(native.width(), native.height() - 1));
    // The region passed in was only 5x5, yet everything is pushed, because the surface holds
    // nothing before the first paint.
    QCOMPARE(f.fake.callsOf(QStringLiteral("drawSurface")).last(),
             QStringLiteral("drawSurface 0,0 %1x%2").arg(native.width()).arg(native.height() - 1));
    QVERIFY(!f.d->fullRepaint);

    // Later paints push only the changed rectangle, grown by a pixel.
    f.fake.calls.clear();
    f.d->paint(nullptr, QRegion(changed));
    // The complete log is compared, so a repaint at an unchanged size must make no other logged
    // call.
    QCOMPARE(f.fake.calls, QStringList{pushed});

    // A new size makes a new surface and a full push.
    f.fake.calls.clear();
    // Changes the window's size only in the fake's table, which is where the next paint learns of
    // it.
    f.fake.rects[f.hwnd()] = QRect(native.topLeft(), native.size() + QSize(50, 20));
    f.d->paint(nullptr, QRegion(changed));
    QStringList surfaceCalls = f.fake.callsOf(QStringLiteral("resizeDrawingSurface"));
    surfaceCalls << f.fake.callsOf(QStringLiteral("drawSurface"));
    // From 400x300 the window grows to 450x320, so the surface becomes 450x319. The "all" entry is
    // the clearing after the resize, and the full push follows although the changed region was
    // small. Two filtered lists are joined here, so the resize's place among the draws is not
    // checked.
    QCOMPARE(surfaceCalls,
             (QStringList{QStringLiteral("resizeDrawingSurface %1x%2").arg(native.width() + 50).arg(native.height() + 19),
                          "drawSurface all",
                          QStringLiteral("drawSurface 0,0 %1x%2").arg(native.width() + 50).arg(native.height() + 19)}));
    QCOMPARE(f.d->size, QSizeF(native.width() + 50, native.height() + 19));
}

// Rounding needs build 22000 or later and a window that is not maximised.
void tst_CompositionBackend::corners_data()
{
    QTest::addColumn<int>("build");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("rounded");

    QTest::addRow("rounded from build 22000") << 22000 << false << true;
    QTest::addRow("square before") << 21999 << false << false;
    QTest::addRow("square when maximised") << 22621 << true << false;
}

void tst_CompositionBackend::corners()
{
    QFETCH(int, build);
    QFETCH(bool, maximized);
    QFETCH(bool, rounded);

    Fixture f(build);
    f.install();
    if (maximized) {
        f.window.showMaximized();
        QTRY_VERIFY(f.d->maximized);
    }
    // With an empty region nothing would have to be repainted; the flag forces a full push, so the
    // fake's surface holds the entire image.
    f.d->fullRepaint = true;
    f.d->paint(nullptr, QRegion());
    const QImage &surface = f.fake.surface;
    QVERIFY(!surface.isNull());
    // The caption covers the top edge; only the corner pixel tells the
    // shape. Maximised, the frame starts that far in.
    const int k = qRound(f.d->maximizedInset());
    // First shows that the top edge is painted at all. Without that, a transparent corner could
    // just mean that nothing was drawn.
    QVERIFY(qAlpha(surface.pixel(surface.width() / 2, k)) > 0);
    QCOMPARE(qAlpha(surface.pixel(k, k)) == 0, rounded);
    // Six pixels in on both axes lies past the curve of a 6 pixel radius, so it is painted for
    // rounded and square corners alike.
    QVERIFY(qAlpha(surface.pixel(k + 6, k + 6)) > 0);
    // The radius depends on the build alone. In the maximised row it is still 6 although the
    // corner is drawn square.
    QCOMPARE(WindowTitleBarComposition::cornerRadius(build), build > 21999 ? 6 : 0);
}

// Only the buttons and the system menu answer with codes of their own. The caption text and the
// resize band are reported as client area like the middle of the window.
void tst_CompositionBackend::hitTest_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("code");

    QTest::addRow("client area") << "client" << HTCLIENT;
    QTest::addRow("close button") << "close" << HTCLOSE;
    QTest::addRow("minimise button") << "min" << HTMINBUTTON;
    QTest::addRow("maximise button") << "max" << HTMAXBUTTON;
    QTest::addRow("system menu") << "sysmenu" << HTSYSMENU;
    QTest::addRow("caption text is client area") << "label" << HTCLIENT;
    QTest::addRow("resize band is client area") << "left edge" << HTCLIENT;
}

void tst_CompositionBackend::hitTest()
{
    QFETCH(QString, target);
    QFETCH(int, code);

    Fixture f;
    // Changing window flags hides the widget, so it is shown again. This comes before the install,
    // which needs the native window in its final form.
    f.window.setWindowFlags(f.window.windowFlags() | Qt::WindowMinMaxButtonsHint);
    f.window.show();
    f.install();
    // The rectangles asked for below depend on the stored size, so that is brought up to date
    // first.
    f.d->updateSize();
    const QHash<QString, int> subControls{{"close", QStyle::SC_TitleBarCloseButton},
                                          {"min", QStyle::SC_TitleBarMinButton},
                                          {"max", QStyle::SC_TitleBarMaxButton},
                                          {"sysmenu", QStyle::SC_TitleBarSysMenu},
                                          {"label", QStyle::SC_TitleBarLabel}};
    QPointF local;
    if (target == QLatin1String("client"))
        local = f.d->clientRect().center();
    else if (target == QLatin1String("left edge"))
        local = QPointF(1, f.d->size.height() / 2);
    else
        local = f.d->subControlRect(subControls.value(target)).center();
    // A sub-control without a rectangle would have its centre at 0,0. This stops the test from
    // probing the corner by mistake.
    QVERIFY(!local.isNull());
    // WM_NCHITTEST carries screen coordinates packed into lParam, so the local point is mapped
    // first.
    const QPoint screen = f.window.mapToGlobal(local.toPoint());
    qintptr result = -1;
    QVERIFY(f.send(WM_NCHITTEST, 0, makeLParam(screen.x(), screen.y()), &result));
    QCOMPARE(int(result), code);
}

// The expected list holds only the first calls of each reaction. For the size calculation it is
// empty, so that row checks just that the message is left unhandled.
void tst_CompositionBackend::messages_data()
{
    QTest::addColumn<quint32>("message");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("mouse over the frame")
        << WM_NCMOUSEMOVE << false << false << QStringList{"trackMouseEvent win 0x12 0xffffffff"};
    QTest::addRow("mouse leaving the frame")
        << WM_NCMOUSELEAVE << false << false
        << QStringList{"dwmDefWindowProc win 0x2a2", "trackMouseEvent win 0x80000012 0xffffffff"};
    QTest::addRow("moved: the glow follows") << WM_WINDOWPOSCHANGED << false << false
                                             << QStringList{"beginDeferWindowPos 4"};
    QTest::addRow("maximised: the glow hides")
        << WM_WINDOWPOSCHANGED << true << false
        << QStringList{"setWindowPos glow0 win 0,0 0x0 0x297", "setWindowPos glow1 win 0,0 0x0 0x297",
                       "setWindowPos glow2 win 0,0 0x0 0x297", "setWindowPos glow3 win 0,0 0x0 0x297"};
    QTest::addRow("size calculation is Qt's") << WM_NCCALCSIZE << false << false << QStringList{};
}

void tst_CompositionBackend::messages()
{
    QFETCH(quint32, message);
    QFETCH(bool, maximized);
    QFETCH(bool, handled);
    QFETCH(QStringList, expected);

    Fixture f;
    f.install();
    f.fake.rects[f.hwnd()] = QRect(100, 50, 400, 300);
    // The glow must be visible first; otherwise moving or hiding it would have nothing to do.
    f.d->glow()->setVisible(true);
    // Set directly, so the handler sees a maximised window without the further calls a real state
    // change would bring.
    f.d->maximized = maximized;
    f.fake.calls.clear();
    QCOMPARE(f.send(message), handled);
    // Only as many calls as expected are compared; whatever the backend does afterwards is left
    // open.
    QCOMPARE(f.fake.calls.mid(0, expected.size()), expected);
    // The row itself fixes only the start of the batch. This adds that each of the four glow
    // windows is moved within it.
    if (message == WM_WINDOWPOSCHANGED && !maximized)
        QCOMPARE(f.fake.callsOf(QStringLiteral("deferWindowPos")).size(), 4);
}

// The tests show widgets and so need a QApplication, which QTEST_MAIN creates when the test is
// built with Qt Widgets.
QTEST_MAIN(tst_CompositionBackend)
#include "tst_compositionbackend.moc"
