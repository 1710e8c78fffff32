/*
 * Checks the DPI, pixel-conversion, screen and cursor helpers against screen setups loaded from
 * JSON fixtures, with and without Qt's own scaling. Most tests pass a fixture to VH_ON_SCREENS
 * first, then place a real window with showOn, and only then query the helpers, because the
 * answers depend on the screen the window is on. The _data functions hold the expected numbers,
 * and the test bodies apply the same checks to each row. Conversions are tested in both
 * directions, which pins down the rounding rules as well as the scale factor.
 */
#include "kavrin/base/ScreenHelpers.h"

#include "OffscreenScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QtTest>
#include <QtWidgets>

#include <limits>

using namespace Kavrin;

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills the
// table for its namesake, which then runs once per row; slots without such a partner run once.
class tst_ScreenHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getDPI_data();
    void getDPI();
    void use96Dpi();
    void nativeAtOneAndAHalf();
    void nativeUnchanged_data();
    void nativeUnchanged();
    void secondScreenOrigin_data();
    void secondScreenOrigin();
    void mulDiv_data();
    void mulDiv();
    void screenGeometry_data();
    void screenGeometry();
    void availableGeometry_data();
    void availableGeometry();
    void cursorAndButtons();
};

namespace {

// Returns null when no screen has that name, so callers must check the result before using it.
QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// A shown top-level window on the named screen (the primary one when empty).
void showOn(QWidget *window, const QString &screenName)
{
    // The checks in this helper return on failure, which requires a void function. They leave only
    // this helper, so the calling test continues with its next statement.
    QScreen *screen = screenName.isEmpty() ? QGuiApplication::primaryScreen() : screenNamed(screenName);
    QVERIFY(screen);
    window->resize(200, 100);
    // Positioned before being shown, so that the window opens on the target screen. The offset of
    // 50 keeps the whole 200 by 100 window away from the screen's edge.
    window->move(screen->geometry().topLeft() + QPoint(50, 50));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Everything the tests measure later depends on this screen, so a window that landed elsewhere
    // is reported here rather than as a wrong DPI.
    QCOMPARE(window->windowHandle()->screen(), screen);
}

} // namespace

void tst_ScreenHelpers::getDPI_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("qtScaling");
    QTest::addColumn<QString>("windowScreen");
    QTest::addColumn<double>("primaryDpi");
    QTest::addColumn<double>("windowDpi");

    QTest::newRow("96 dpi") << "dpi96.json" << false << "" << 96.0 << 96.0;
    QTest::newRow("120 dpi") << "dpi120.json" << false << "" << 120.0 << 120.0;
    QTest::newRow("144 dpi") << "dpi144.json" << false << "" << 144.0 << 144.0;
    QTest::newRow("192 dpi") << "dpi192.json" << false << "" << 192.0 << 192.0;
    // Qt scales by itself: the logical DPI it reports is back at 96.
    QTest::newRow("120 dpi, Qt scaling") << "dpi120.json" << true << "" << 96.0 << 96.0;
    QTest::newRow("device pixel ratio 1.5") << "dpr150.json" << false << "" << 96.0 << 96.0;
    // Here the two expected values differ, which proves that a shown window is answered for its
    // own screen and not for the primary one.
    QTest::newRow("second screen") << "twoscreens.json" << false << "Right" << 96.0 << 144.0;
}

void tst_ScreenHelpers::getDPI()
{
    QFETCH(QString, fixture);
    QFETCH(bool, qtScaling);
    VH_ON_SCREENS(fixture, qtScaling);
    QFETCH(QString, windowScreen);
    QFETCH(double, primaryDpi);
    QFETCH(double, windowDpi);

    QCOMPARE(kvr_isDPIScalingActive(), qtScaling);
    QCOMPARE(kvr_getDPI(nullptr), primaryDpi);

    // Not shown yet: no native handle, so the primary screen answers.
    QWidget window;
    auto *child = new QWidget(&window);
    QVERIFY(!window.windowHandle());
    QCOMPARE(kvr_getDPI(&window), primaryDpi);
    QCOMPARE(kvr_getDPI(child), primaryDpi);

    showOn(&window, windowScreen);
    QCOMPARE(kvr_getDPI(&window), windowDpi);
    // The child has no window of its own on the screen, yet it must follow its top-level window:
    // in the two-screen row its answer moves from 96 to 144 once the parent is shown.
    QCOMPARE(kvr_getDPI(child), windowDpi);
}

void tst_ScreenHelpers::use96Dpi()
{
    VH_ON_SCREENS("twoscreens.json", false);
    QWidget window;
    showOn(&window, QStringLiteral("Right"));
    QCOMPARE(kvr_getDPI(&window), 144.0);

    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    // The attribute applies to the whole application. Both results are stored and the attribute is
    // reset before anything is compared, because a failing QCOMPARE returns at once and would
    // leave it set for later tests.
    const double forWindow = kvr_getDPI(&window);
    const double forNull = kvr_getDPI(nullptr);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    QCOMPARE(forWindow, 96.0);
    QCOMPARE(forNull, 96.0);
}

void tst_ScreenHelpers::nativeAtOneAndAHalf()
{
    VH_ON_SCREENS("dpi144.json", true);
    QWidget window;
    auto *child = new QWidget(&window);
    showOn(&window, QString());
    // 144 / 96 gives 1.5. Without a widget the ratio is 1.0, even though the only screen is
    // scaled.
    QCOMPARE(kvr_pixelRatioDPI(&window), 1.5);
    QCOMPARE(kvr_pixelRatioDPI(nullptr), 1.0);

    // Integers truncate, everything else rounds half away from zero.
    QCOMPARE(kvr_toNativeDPI(5, &window, true), 7);
    QCOMPARE(kvr_toNativeDPI(-5, &window, true), -7);
    QCOMPARE(kvr_fromNativeDPI(7, &window, true), 4);
    QCOMPARE(kvr_fromNativeDPI(3.0, &window, true), 2.0);
    // 7.5 rounds up to 8, and 8 / 1.5 = 5.33 rounds back to 5, so this size survives the round
    // trip where the plain integer does not.
    QCOMPARE(kvr_toNativeDPI(QSize(5, 5), &window, true), QSize(8, 8));
    QCOMPARE(kvr_fromNativeDPI(QSize(8, 8), &window, true), QSize(5, 5));
    QCOMPARE(kvr_toNativeDPI(QSizeF(1, 3), &window, true), QSizeF(1.5, 4.5));
    QCOMPARE(kvr_toNativeDPI(QPoint(5, -5), &window, false), QPoint(8, -8));
    QCOMPARE(kvr_fromNativeDPI(QPoint(8, -8), &window, false), QPoint(5, -5));
    QCOMPARE(kvr_toNativeDPI(QPointF(1, 2), &window, false), QPointF(1.5, 3));
    QCOMPARE(kvr_fromNativeDPI(QPointF(3, 1.5), &window, false), QPointF(2, 1));
    // The far corner follows the rounded size, not the converted corner (7.5 + 1.5).
    QCOMPARE(kvr_toNativeDPI(QRect(1, 1, 5, 5), &window, false), QRect(2, 2, 8, 8));
    QCOMPARE(kvr_fromNativeDPI(QRect(3, 3, 8, 8), &window, false), QRect(2, 2, 5, 5));
    QCOMPARE(kvr_toNativeDPI(QRectF(1, 1, 5, 5), &window, false), QRectF(1.5, 1.5, 7.5, 7.5));
    QCOMPARE(kvr_toNativeDPI(QMargins(1, 2, 3, 5), &window, true), QMargins(2, 3, 5, 8));
    QCOMPARE(kvr_fromNativeDPI(QMargins(3, 3, 6, 9), &window, true), QMargins(2, 2, 4, 6));
    // Converting fractional margins to native yields integer margins, so 1.5 becomes 2. The
    // opposite direction keeps the fractional type.
    QCOMPARE(kvr_toNativeDPI(QMarginsF(1, 1, 1, 1), &window, true), QMargins(2, 2, 2, 2));
    QCOMPARE(kvr_fromNativeDPI(QMarginsF(3, 3, 3, 3), &window, true), QMarginsF(2, 2, 2, 2));

    // Each rectangle becomes the smallest integer rectangle around its scaled self.
    QRegion region(QRect(1, 1, 3, 3));
    region += QRect(10, 0, 2, 2);
    QRegion expected(QRect(1, 1, 5, 5));
    expected += QRect(15, 0, 3, 3);
    QCOMPARE(kvr_toNativeDPI(region, &window, false), expected);

    // A child without a native window is answered for the primary screen alike.
    QVERIFY(!child->windowHandle());
    QCOMPARE(kvr_toNativeDPI(5, child, true), 7);

    // No widget: nothing is converted, only fractional margins are rounded.
    QCOMPARE(kvr_toNativeDPI(5, nullptr, true), 5);
    QCOMPARE(kvr_toNativeDPI(region, nullptr, false), region);
    QCOMPARE(kvr_toNativeDPI(QMarginsF(1.5, 2.4, -1.5, 0.5), nullptr, true), QMargins(2, 2, -2, 1));
    QCOMPARE(kvr_fromNativeDPI(QMarginsF(1.5, 2.4, -1.5, 0.5), nullptr, true), QMarginsF(1.5, 2.4, -1.5, 0.5));
}

void tst_ScreenHelpers::nativeUnchanged_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("qtScaling");

    QTest::newRow("120 dpi") << "dpi120.json" << false;
    QTest::newRow("192 dpi") << "dpi192.json" << false;
    QTest::newRow("device pixel ratio 1.5") << "dpr150.json" << false;
    // Qt scaling is requested here, but the test still expects it to be inactive: a device pixel
    // ratio alone does not switch it on.
    QTest::newRow("device pixel ratio 1.5, Qt scaling") << "dpr150.json" << true;
    QTest::newRow("second screen at 144 dpi") << "twoscreens.json" << false;
}

// Without Qt's own scaling native and device-independent pixels are one,
// whatever the screen's DPI or device pixel ratio.
void tst_ScreenHelpers::nativeUnchanged()
{
    QFETCH(QString, fixture);
    QFETCH(bool, qtScaling);
    VH_ON_SCREENS(fixture, qtScaling);
    QVERIFY(!kvr_isDPIScalingActive());

    QWidget window;
    showOn(&window, QGuiApplication::screens().constLast()->name());
    QCOMPARE(kvr_pixelRatioDPI(&window), 1.0);

    QRegion region(QRect(1, 1, 3, 3));
    region += QRect(10, 0, 2, 2);
    // Lies just beyond a 1920 pixel wide screen, so a stray origin offset or scale factor would
    // show up in the result.
    const QPoint far(1921, 7);
    for (bool ignoreOrigin : {false, true}) {
        QCOMPARE(kvr_toNativeDPI(5, &window, ignoreOrigin), 5);
        QCOMPARE(kvr_fromNativeDPI(5, &window, ignoreOrigin), 5);
        QCOMPARE(kvr_fromNativeDPI(2.5, &window, ignoreOrigin), 2.5);
        QCOMPARE(kvr_toNativeDPI(far, &window, ignoreOrigin), far);
        QCOMPARE(kvr_fromNativeDPI(far, &window, ignoreOrigin), far);
        QCOMPARE(kvr_toNativeDPI(QRect(far, QSize(3, 4)), &window, ignoreOrigin), QRect(far, QSize(3, 4)));
        QCOMPARE(kvr_fromNativeDPI(QRectF(1.5, 2, 3, 4), &window, ignoreOrigin), QRectF(1.5, 2, 3, 4));
        QCOMPARE(kvr_toNativeDPI(QMargins(1, 2, 3, 4), &window, ignoreOrigin), QMargins(1, 2, 3, 4));
        QCOMPARE(kvr_toNativeDPI(region, &window, ignoreOrigin), region);
        QCOMPARE(kvr_fromNativeDPI(region, &window, ignoreOrigin), region);
    }
}

void tst_ScreenHelpers::secondScreenOrigin_data()
{
    QTest::addColumn<bool>("ignoreOrigin");
    QTest::addColumn<QPoint>("native");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("nativeRect");

    // With the origin kept, only the distance from the screen's left edge at 1920 is scaled. The
    // next row shows it: 1921 is 1 away, 1.5 rounds to 2, giving 1922. With the origin ignored the
    // whole coordinate is scaled, so 1920 becomes 2880.
    QTest::newRow("origin kept") << false << QPoint(1920, 0) << QPoint(1920, 0) << QRect(1920, 0, 15, 15);
    QTest::newRow("origin kept, inside") << false << QPoint(1922, 3) << QPoint(1921, 2) << QRect(1922, 3, 15, 15);
    QTest::newRow("origin ignored") << true << QPoint(2880, 0) << QPoint(1920, 0) << QRect(2880, 0, 15, 15);
}

void tst_ScreenHelpers::secondScreenOrigin()
{
    VH_ON_SCREENS("twoscreens.json", true);
    QFETCH(bool, ignoreOrigin);
    QFETCH(QPoint, native);
    QFETCH(QPoint, point);
    QFETCH(QRect, nativeRect);

    QWidget window;
    showOn(&window, QStringLiteral("Right"));
    QCOMPARE(kvr_pixelRatioDPI(&window), 1.5);
    QCOMPARE(kvr_toNativeDPI(point, &window, ignoreOrigin), native);
    QCOMPARE(kvr_fromNativeDPI(native, &window, ignoreOrigin), point);
    QCOMPARE(kvr_toNativeDPI(QRect(point, QSize(10, 10)), &window, ignoreOrigin), nativeRect);
    QCOMPARE(kvr_fromNativeDPI(nativeRect, &window, ignoreOrigin), QRect(point, QSize(10, 10)));
}

void tst_ScreenHelpers::mulDiv_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");

    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    // 7 * 3 / 2 = 10.5 becomes 11. The rows after it fix the sign rule: halves move away from
    // zero, whichever operands are negative.
    QTest::newRow("half rounds up") << 7 << 3 << 2 << 11;
    QTest::newRow("half rounds away from zero") << -7 << 3 << 2 << -11;
    QTest::newRow("negative numerator") << 7 << -3 << 2 << -11;
    QTest::newRow("negative denominator") << 7 << 3 << -2 << -11;
    QTest::newRow("two negatives") << -7 << 3 << -2 << 11;
    QTest::newRow("three negatives") << -7 << -3 << -2 << -11;
    QTest::newRow("below half") << 4 << 1 << 3 << 1;
    QTest::newRow("above half") << 5 << 1 << 3 << 2;
    QTest::newRow("dpi") << 10 << 120 << 96 << 13;
    // The product far exceeds the int range, so it has to be formed in a wider type before
    // dividing.
    QTest::newRow("no overflow in between") << intMax << intMax << intMax << intMax;
    QTest::newRow("smallest int scaled by one") << intMin << 1 << 1 << intMin;
    // A zero denominator gives the largest int, negated when the number is negative; zero over
    // zero counts as positive. The smallest int as denominator gives the same limits, with its own
    // sign included.
    QTest::newRow("zero denominator") << 1 << 1 << 0 << intMax;
    QTest::newRow("zero denominator, negative") << -1 << 1 << 0 << -intMax;
    QTest::newRow("zero over zero") << 0 << 5 << 0 << intMax;
    QTest::newRow("smallest int denominator") << 1 << 1 << intMin << -intMax;
    QTest::newRow("smallest int denominator, negative") << -1 << 1 << intMin << intMax;
}

void tst_ScreenHelpers::mulDiv()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(kvr_mulDiv(number, numerator, denominator), expected);
}

void tst_ScreenHelpers::screenGeometry_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("windowScreen");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QRect>("expected");

    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1920, 1080);
    // The window sits on the other screen than the position in the two-screen rows, so the
    // position must decide. A position on no screen falls back to the primary screen, not to the
    // window's.
    QTest::newRow("left screen") << "twoscreens.json" << "Right" << QPoint(10, 10) << left;
    QTest::newRow("right screen") << "twoscreens.json" << "Left" << QPoint(3000, 500) << right;
    QTest::newRow("no screen at pos: primary") << "twoscreens.json" << "Right" << QPoint(-500, -500) << left;
    QTest::newRow("one screen ignores pos") << "dpi120.json" << "" << QPoint(5000, 5000) << left;
}

void tst_ScreenHelpers::screenGeometry()
{
    QFETCH(QString, fixture);
    VH_ON_SCREENS(fixture, false);
    QFETCH(QString, windowScreen);
    QFETCH(QPoint, pos);
    QFETCH(QRect, expected);

    QWidget window;
    showOn(&window, windowScreen);
    QCOMPARE(kvr_screenGeometry(pos, &window), expected);
}

void tst_ScreenHelpers::availableGeometry_data()
{
    QTest::addColumn<bool>("qtScaling");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("rightScreen");

    QTest::newRow("native") << false << QRect(0, 0, 3840, 1080) << QRect(1920, 0, 1920, 1080);
    // The right screen shrinks by 1.5 to 1280 by 720 but keeps its origin at 1920, so the desktop
    // is 1920 + 1280 = 3200 wide and as high as the unscaled left screen.
    QTest::newRow("Qt scaling") << true << QRect(0, 0, 3200, 1080) << QRect(1920, 0, 1280, 720);
}

void tst_ScreenHelpers::availableGeometry()
{
    QFETCH(bool, qtScaling);
    VH_ON_SCREENS("twoscreens.json", qtScaling);
    QFETCH(QRect, desktop);
    QFETCH(QRect, rightScreen);

    // Without a widget the answer covers both screens together; with one it is limited to the
    // widget's screen.
    QCOMPARE(kvr_availableGeometry(nullptr), desktop);
    QWidget window;
    showOn(&window, QStringLiteral("Right"));
    QCOMPARE(kvr_availableGeometry(&window), rightScreen);
}

void tst_ScreenHelpers::cursorAndButtons()
{
    QWidget window;
    showOn(&window, QString());
    QCursor::setPos(QPoint(123, 45));
    QCOMPARE(kvr_cursor(nullptr), QPoint(123, 45));
    QCOMPARE(kvr_cursor(&window), QPoint(123, 45));

    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(kvr_getMouseButtons(), Qt::MouseButtons(Qt::LeftButton));
    // The release is needed for the second check and also keeps the pressed button from remaining
    // in the application's state.
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(kvr_getMouseButtons(), Qt::MouseButtons(Qt::NoButton));
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(tst_ScreenHelpers)
#include "tst_screenhelpers.moc"
