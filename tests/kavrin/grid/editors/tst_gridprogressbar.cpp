/*
 * Drives a GridProgressBar with keys, wheel turns, mouse presses and hand-fired timers and checks
 * the value it ends at, then renders it into images and checks where the chunk lies and how its
 * colours and label stand out. The interaction tests send events straight to the bar, so repeat
 * timing is read from the registered timers instead of being waited for. RepeatStyle fixes the
 * timing those tests expect and ProbeBar tells them where the buttons are. The picture tests
 * compare pixels at computed positions, or two renderings that differ in one setting. Wherever a
 * test makes its own style, the style is declared before the bar and so outlives it.
 */
#include "kavrin/grid/editors/GridProgressBar.h"
#include "kavrin/grid/editors/GridProgressEditor.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOptionSpinBox>
#include <QtTest/QtTest>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace Kavrin;

namespace {

// Opens the spin box's geometry and state to the tests.
class ProbeBar : public GridProgressBar
{
public:
    using GridProgressBar::GridProgressBar;
    using GridProgressBar::spin_initStyleOption;

    // Asks the style with the same option the bar fills for itself, so the rectangle follows the
    // bar's present size and state. Call it after the bar has its final size, since a later resize
    // moves the buttons.
    QRect buttonRect(QStyle::SubControl control) const
    {
        QStyleOptionSpinBox option;
        spin_initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, control, this);
    }
};

// Records the keys that the bar leaves to its parent.
class Parent : public QWidget
{
public:
    // Key codes in order of arrival. A key press that a child widget ignores is passed on by Qt to
    // its parent, so a key listed here is one the bar did not take.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// Fusion with the auto-repeat timing and the bound rule of a test row.
class RepeatStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style it is given, so each RepeatStyle has a Fusion
    // instance of its own and deletes it.
    RepeatStyle(int clickRate, bool disableOnBounds)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_clickRate(clickRate)
        , m_disableOnBounds(disableOnBounds)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        switch (hint) {
        case SH_SpinBox_ClickAutoRepeatRate:
            return m_clickRate;
        // Far off, so that only the events the test sends move the timers.
        case SH_SpinBox_ClickAutoRepeatThreshold:
            // In milliseconds, one hour. autoRepeat() also looks for this exact interval to prove
            // that the first wait comes from the threshold and not from the click rate.
            return 3600000;
        case SH_SpinControls_DisableOnBounds:
            // With 1 the step that would pass a bound is disabled, so at 100 of 0 to 100 only down
            // is left. With 0 both steps stay enabled there.
            return m_disableOnBounds ? 1 : 0;
        case SH_SpinBox_AnimateButton:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }

private:
    int m_clickRate;
    bool m_disableOnBounds;
};

// Reads the timers that the current thread's event dispatcher holds for the object. It needs a
// running application object, which QTEST_MAIN creates before the first test.
QList<QAbstractEventDispatcher::TimerInfo> timersOf(QObject *object)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(object);
}

// Fires the bar's one timer as the event loop would and returns the timer
// running after it, or an invalid record when none runs.
QAbstractEventDispatcher::TimerInfo fireTimer(QObject *object)
{
    // Exactly one timer must be running. With none, or with two at once, it is unclear which to
    // fire, so the result has the id -1 and callers check for that.
    const auto before = timersOf(object);
    if (before.size() != 1)
        return QAbstractEventDispatcher::TimerInfo(-1, -1, Qt::CoarseTimer);
    // The event carries the id of the registered timer, as a real timeout would. sendEvent()
    // returns only after the handler has run, so the list read next already shows a timer that was
    // stopped or restarted with a new interval.
    QTimerEvent event(before.first().timerId);
    QCoreApplication::sendEvent(object, &event);
    const auto after = timersOf(object);
    return after.size() == 1 ? after.first() : QAbstractEventDispatcher::TimerInfo(-1, -1, Qt::CoarseTimer);
}

// The size is set before the window appears, because the tests work out their click points from
// it. Waiting for exposure makes sure a window is on screen before positions are mapped to global
// coordinates and mouse events are sent.
void showBar(GridProgressBar &bar, const QSize &size)
{
    bar.resize(size);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

// The style in the theme, and the palette it gives an application.
QPalette themed(AdobePhotoshopStyle &style, int theme)
{
    // The theme goes in first because polish() fills the palette from the style's current theme.
    // The style keeps the theme afterwards, and callers rely on that when they draw a bar with the
    // same object.
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    QPalette palette;
    style.polish(palette);
    return palette;
}

} // namespace

// Qt Test runs initTestCase() once, then for each test its _data() function once and the test
// itself once for every row, with cleanup() after each run. A slot named without its matching
// _data() partner runs a single time.
class tst_GridProgressBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void keys_data();
    void keys();
    void stepWrapping_data();
    void stepWrapping();
    void wheel_data();
    void wheel();
    void spinButtonsAtBounds_data();
    void spinButtonsAtBounds();
    void autoRepeat_data();
    void autoRepeat();
    void dragOffTheButton();
    void dialClick_data();
    void dialClick();
    void dialDrag();
    void dialBound_data();
    void dialBound();
    void ignoredPresses_data();
    void ignoredPresses();
    void chunk_data();
    void chunk();
    void labelBesideAPartialBar_data();
    void labelBesideAPartialBar();
    void labelReadsOverTheBar_data();
    void labelReadsOverTheBar();
    void chunkStandsOnTheGroove_data();
    void chunkStandsOnTheGroove();
    void disabledLabelReadsOverTheBar_data();
    void disabledLabelReadsOverTheBar();
    void disabledBarIsNotBlue_data();
    void disabledBarIsNotBlue();
    void disabledLabelBesideTheBar_data();
    void disabledLabelBesideTheBar();
    void labelWholeInANarrowField_data();
    void labelWholeInANarrowField();
    void fillStandsOutOnASelectedRow_data();
    void fillStandsOutOnASelectedRow();
};

void tst_GridProgressBar::initTestCase()
{
    // Bars without a style of their own take the application's, so fixing it here keeps the native
    // style of the platform out of the results.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_GridProgressBar::cleanup()
{
    // A test's local widgets are destroyed before this runs, so anything found here was left on
    // the heap without a parent. It would otherwise stay alive during the rows that follow.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_GridProgressBar::keys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // Separates two cases that leave the value alike: Up at 100 changes nothing but is taken by
    // the bar, while Escape changes nothing and goes on to the parent.
    QTest::addColumn<bool>("reachesParent");

    const int spin = GridProgressBar::SpinEditField;
    const int dial = GridProgressBar::DialEditField;
    const int none = GridProgressBar::NoEditField;
    QTest::addRow("Up at 100 does nothing") << spin << false << 100 << int(Qt::Key_Up) << 100 << false;
    // A page is ten steps, so 100 becomes 90. In the next row 95 plus 10 would be 105 and is held
    // at 100.
    QTest::addRow("Page Down from 100 gives 90") << spin << false << 100 << int(Qt::Key_PageDown) << 90 << false;
    QTest::addRow("Page Up near the end stops at 100") << spin << false << 95 << int(Qt::Key_PageUp) << 100
                                                       << false;
    QTest::addRow("Down at 0 does nothing") << spin << false << 0 << int(Qt::Key_Down) << 0 << false;
    QTest::addRow("Up") << spin << false << 41 << int(Qt::Key_Up) << 42 << false;
    // The key first asks whether a step is enabled, and wrapping does not enable one at the end,
    // so 100 stays 100. Calling stepBy(1) directly in the same state does wrap, to 0; see
    // stepWrapping_data().
    QTest::addRow("wrapping enables no step at the end") << spin << true << 100 << int(Qt::Key_Up) << 100
                                                         << false;
    QTest::addRow("dial, Page Up") << dial << false << 50 << int(Qt::Key_PageUp) << 60 << false;
    QTest::addRow("Escape is the cell's") << spin << false << 50 << int(Qt::Key_Escape) << 50 << true;
    QTest::addRow("a letter is the cell's") << spin << false << 50 << int(Qt::Key_A) << 50 << true;
    // Without an edit field the bar only displays, so even the stepping keys have to reach the
    // parent.
    QTest::addRow("no edit field, Up") << none << false << 50 << int(Qt::Key_Up) << 50 << true;
    QTest::addRow("no edit field, Page Down") << none << false << 50 << int(Qt::Key_PageDown) << 50 << true;
}

void tst_GridProgressBar::keys()
{
    QFETCH(int, kind);
    QFETCH(bool, wrapping);
    QFETCH(int, value);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(bool, reachesParent);

    Parent parent;
    // The parent owns the bar and deletes it at the end of the row, which is also what lets
    // cleanup() find no widget left.
    auto *bar = new GridProgressBar(&parent);
    bar->setRange(0, 100);
    bar->setValue(value);
    bar->setWrapping(wrapping);
    bar->setEditFieldKind(GridProgressBar::EditFieldKind(kind));
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(bar->value(), expected);
    QCOMPARE(parent.keys.contains(key), reachesParent);
}

void tst_GridProgressBar::stepWrapping_data()
{
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");

    QTest::addRow("wrapping, up from the maximum") << true << 100 << 1 << 0;
    QTest::addRow("wrapping, down from the minimum") << true << 0 << -1 << 100;
    // A step wraps only when it starts on the bound itself. From 95 a page stops at 100 first;
    // from 100 the same page goes to 0, not to 9 or 10, since the overshoot is not carried round.
    QTest::addRow("wrapping, a page past the maximum") << true << 95 << 10 << 100;
    QTest::addRow("wrapping, a page up from the maximum") << true << 100 << 10 << 0;
    QTest::addRow("wrapping, a page past the minimum") << true << 5 << -10 << 0;
    QTest::addRow("wrapping, inside") << true << 50 << -3 << 47;
    // Without wrapping the same steps from the bounds leave the value where it is.
    QTest::addRow("clamped, up from the maximum") << false << 100 << 1 << 100;
    QTest::addRow("clamped, down from the minimum") << false << 0 << -1 << 0;
}

void tst_GridProgressBar::stepWrapping()
{
    QFETCH(bool, wrapping);
    QFETCH(int, value);
    QFETCH(int, steps);
    QFETCH(int, expected);

    GridProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(value);
    bar.setWrapping(wrapping);
    bar.setEditFieldKind(GridProgressBar::SpinEditField);
    // Called directly, so that the check for enabled steps made by the keys does not stand in the
    // way and the wrapping rule itself is tested.
    bar.stepBy(steps);
    QCOMPARE(bar.value(), expected);
}

void tst_GridProgressBar::wheel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");

    const int spin = GridProgressBar::SpinEditField;
    // An angle of 120 is one notch of an ordinary wheel and gives one step, or one page of ten
    // with Control.
    QTest::addRow("up") << spin << QPoint(0, 120) << int(Qt::NoModifier) << 51;
    QTest::addRow("down") << spin << QPoint(0, -120) << int(Qt::NoModifier) << 49;
    QTest::addRow("Control, a page") << spin << QPoint(0, 120) << int(Qt::ControlModifier) << 60;
    // The horizontal delta of -240 outweighs the vertical 120, so its sign decides and the value
    // goes down. It falls to 49 and not 48: two notches in one event still make a single step.
    QTest::addRow("the larger delta counts") << spin << QPoint(-240, 120) << int(Qt::NoModifier) << 49;
    QTest::addRow("dial") << int(GridProgressBar::DialEditField) << QPoint(0, 120) << int(Qt::NoModifier) << 51;
    QTest::addRow("no edit field") << int(GridProgressBar::NoEditField) << QPoint(0, 120) << int(Qt::NoModifier)
                                   << 50;
}

void tst_GridProgressBar::wheel()
{
    QFETCH(int, kind);
    QFETCH(QPoint, angle);
    QFETCH(int, modifiers);
    QFETCH(int, expected);

    GridProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.setEditFieldKind(GridProgressBar::EditFieldKind(kind));
    const QPointF at(5, 5);
    // The pixel delta is left empty so that the angle is all the bar has to go by.
    QWheelEvent event(at, at, QPoint(), angle, Qt::NoButton, Qt::KeyboardModifiers(modifiers),
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&bar, &event);
    // This holds for the row without an edit field too. The bar takes the wheel there although its
    // value stays at 50, so the event does not travel on to a parent.
    QVERIFY(event.isAccepted());
    QCOMPARE(bar.value(), expected);
}

void tst_GridProgressBar::spinButtonsAtBounds_data()
{
    QTest::addColumn<bool>("disableOnBounds");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stepEnabled");

    const int up = QAbstractSpinBox::StepUpEnabled;
    const int down = QAbstractSpinBox::StepDownEnabled;
    QTest::addRow("at the maximum") << true << 100 << down;
    QTest::addRow("at the minimum") << true << 0 << up;
    QTest::addRow("inside") << true << 50 << (up | down);
    // At 100 the up button stays enabled because the style's hint says not to disable on bounds.
    // The value alone does not decide the flags.
    QTest::addRow("the style keeps both") << false << 100 << (up | down);
}

void tst_GridProgressBar::spinButtonsAtBounds()
{
    QFETCH(bool, disableOnBounds);
    QFETCH(int, value);
    QFETCH(int, stepEnabled);

    // A widget does not own the style given to setStyle(). Locals are destroyed in reverse order,
    // so declaring the style first keeps it alive until the bar is gone.
    RepeatStyle style(100, disableOnBounds);
    ProbeBar bar;
    bar.setStyle(&style);
    bar.setRange(0, 100);
    bar.setValue(value);
    bar.setEditFieldKind(GridProgressBar::SpinEditField);
    // This is the option a style reads when it draws the buttons, so its flags decide which arrow
    // looks disabled.
    QStyleOptionSpinBox option;
    bar.spin_initStyleOption(&option);
    QCOMPARE(int(option.stepEnabled), stepEnabled);
}

void tst_GridProgressBar::autoRepeat_data()
{
    QTest::addColumn<int>("clickRate");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QList<int>>("periods");

    // Each repeat takes 5 % of the starting period off (truncated) until the
    // next period would fall under 10 ms.
    QList<int> from100;
    // The first entry is the starting period itself. The step is 100 * 5 / 100 = 5, which gives
    // 100, 95 and so on down to 10, nineteen entries in all.
    for (int period = 100; period >= 10; period -= 5)
        from100.append(period);
    // Two more repeats at 10 show that the period then holds: another 5 off would give 5, which is
    // under the limit.
    from100 << 10 << 10;
    QList<int> from150;
    // Here 150 * 5 / 100 is 7.5 and truncates to 7. Twenty steps of 7 take 140 off, so this list
    // also ends on exactly 10. With a step of 7.5 the second entry would already differ from 143.
    for (int period = 150; period >= 10; period -= 7)
        from150.append(period);
    from150 << 10 << 10;
    QTest::addRow("mouse, 100 ms") << 100 << false << from100;
    QTest::addRow("mouse, 150 ms, 7.5 ms steps truncated") << 150 << false << from150;

    // The keyboard repeats at the platform's rate; the same 5 % rule applies.
    const int keyRate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    // Integer division again: a rate of 30 gives a step of 1 and the periods 30, 29 down to 10,
    // while a rate below 20 gives a step of 0.
    const int keyStep = keyRate * 5 / 100;
    QList<int> fromKeys{keyRate};
    // The test for a positive step ends the loop for small rates. With a step of 0 the last entry
    // would never shrink and the list would grow without end.
    while (keyStep > 0 && fromKeys.last() - keyStep >= 10)
        fromKeys.append(fromKeys.last() - keyStep);
    fromKeys << fromKeys.last() << fromKeys.last();
    // The style's click rate of 100 is passed as well, yet the expected periods come from the key
    // rate alone. The row therefore shows that held keys do not use the mouse's rate.
    QTest::addRow("keyboard, the application's repeat rate") << 100 << true << fromKeys;
}

void tst_GridProgressBar::autoRepeat()
{
    QFETCH(int, clickRate);
    QFETCH(bool, keyboard);
    QFETCH(QList<int>, periods);

    RepeatStyle style(clickRate, true);
    ProbeBar bar;
    bar.setStyle(&style);
    // Wide enough that no row comes near the end. The longer mouse row fires 23 repeats and stops
    // at 24; at a bound the style would disable the step and the repeat could not go on.
    bar.setRange(0, 1000);
    bar.setValue(0);
    bar.setEditFieldKind(GridProgressBar::SpinEditField);
    showBar(bar, QSize(200, 30));

    if (keyboard) {
        QTest::simulateEvent(&bar, true, Qt::Key_Up, Qt::NoModifier, QString(), false);
        // The first repeated press steps and starts the timers with a step of its own.
        QTest::simulateEvent(&bar, true, Qt::Key_Up, Qt::NoModifier, QString(), true);
        // The first press takes 0 to 1, the repeated press 1 to 2, and starting the timer 2 to 3.
        QCOMPARE(bar.value(), 3);
    } else {
        // The button's rectangle is asked for only now, after showBar() has given the bar its
        // size. The press makes one step at once and starts the wait for the first repeat.
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, bar.buttonRect(QStyle::SC_SpinBoxUp).center());
        QCOMPARE(bar.value(), 1);
    }
    // The key path starts from 3 and the mouse path from 1. Counting from here lets both share the
    // loop below.
    const int held = bar.value();
    QCOMPARE(timersOf(&bar).size(), 1);
    QCOMPARE(timersOf(&bar).first().interval, 3600000);

    for (int i = 0; i < periods.size(); ++i) {
        // The first firing ends the long wait and starts the timer with the first period, so
        // periods.at(i) is the interval set after repeat number i. For 100 ms the second firing
        // leaves 95. Each firing must also add exactly one to the value.
        const auto timer = fireTimer(&bar);
        QVERIFY2(timer.timerId != -1, qPrintable(QStringLiteral("repeat %1").arg(i)));
        QCOMPARE(timer.interval, periods.at(i));
        QCOMPARE(bar.value(), held + i + 1);
    }

    if (keyboard)
        QTest::keyRelease(&bar, Qt::Key_Up);
    else
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, bar.buttonRect(QStyle::SC_SpinBoxUp).center());
    // Releasing has to stop the timer, or the value would go on climbing with nothing held.
    QVERIFY(timersOf(&bar).isEmpty());
}

void tst_GridProgressBar::dragOffTheButton()
{
    RepeatStyle style(100, true);
    ProbeBar bar;
    bar.setStyle(&style);
    bar.setRange(0, 1000);
    // The range was widened just before, so 500 lies well inside it and there is room to step both
    // ways.
    bar.setValue(500);
    bar.setEditFieldKind(GridProgressBar::SpinEditField);
    showBar(bar, QSize(200, 30));
    const auto drag = [&bar](const QPoint &to) {
        // A move names no button as its cause but lists the left one as held, which is what marks
        // it as a drag. Sending it directly keeps the real pointer out of the test.
        QMouseEvent event(QEvent::MouseMove, QPointF(to), bar.mapToGlobal(QPointF(to)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &event);
    };

    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, bar.buttonRect(QStyle::SC_SpinBoxUp).center());
    QCOMPARE(bar.value(), 501);
    QVERIFY(fireTimer(&bar).timerId != -1);
    QCOMPARE(bar.value(), 502);

    // Onto the other button: it takes over at once with a step of its own.
    drag(bar.buttonRect(QStyle::SC_SpinBoxDown).center());
    QCOMPARE(bar.value(), 501);
    // One timer, not two: the down button's repeat replaces that of the up button. With both
    // running, fireTimer() would give back an invalid record and the value would be pulled both
    // ways.
    QCOMPARE(timersOf(&bar).size(), 1);
    QVERIFY(fireTimer(&bar).timerId != -1);
    QCOMPARE(bar.value(), 500);

    // Off the buttons the repeat stops.
    drag(QPoint(20, 15));
    // The left button is still held at this point, so it is the pointer leaving the buttons that
    // stops the timer, not the release that follows.
    QVERIFY(timersOf(&bar).isEmpty());
    QCOMPARE(bar.value(), 500);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(20, 15));
}

void tst_GridProgressBar::dialClick_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");

    // A 200 by 40 bar: the dial's square spans x 160 to 199.
    const QPoint topCentre(180, 0);
    // The dial's centre is (180, 20). Without wrapping the scale covers 300 degrees with a gap of
    // 60 at the bottom: the top is halfway, 150 / 300 = 50 %, and the right edge lies at 240 / 300
    // = 80 %. With wrapping the scale is a full circle from the bottom, so the right edge is 270 /
    // 360 = 75 %.
    const QPoint rightEdge(199, 20);
    QTest::addRow("top centre") << 0 << 100 << false << false << topCentre << 50;
    QTest::addRow("right edge") << 0 << 100 << false << false << rightEdge << 80;
    QTest::addRow("wrapping, top centre") << 0 << 100 << true << false << topCentre << 50;
    QTest::addRow("wrapping, right edge") << 0 << 100 << true << false << rightEdge << 75;
    // Inverting mirrors the value within the range: 100 - 80 = 20.
    QTest::addRow("inverted, right edge") << 0 << 100 << false << true << rightEdge << 20;
    // The share is taken of the range's length and added to the minimum: -50 + 50 % of 100 = 0.
    QTest::addRow("negative minimum, top centre") << -50 << 50 << false << false << topCentre << 0;
    // x = 100 lies left of the square, so the click does nothing and the starting value of 10
    // remains.
    QTest::addRow("outside the square") << 0 << 100 << false << false << QPoint(100, 20) << 10;
}

void tst_GridProgressBar::dialClick()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, wrapping);
    QFETCH(bool, inverted);
    QFETCH(QPoint, point);
    QFETCH(int, expected);

    GridProgressBar bar;
    bar.setRange(minimum, maximum);
    // Differs from every result a click on the dial should give, so a click that was ignored
    // cannot pass for one that worked. It also lies inside both ranges the rows use.
    bar.setValue(10);
    bar.setWrapping(wrapping);
    bar.setInvertedAppearance(inverted);
    bar.setEditFieldKind(GridProgressBar::DialEditField);
    showBar(bar, QSize(200, 40));
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(bar.value(), expected);
}

void tst_GridProgressBar::dialDrag()
{
    GridProgressBar bar;
    bar.setRange(0, 100);
    bar.setEditFieldKind(GridProgressBar::DialEditField);
    showBar(bar, QSize(200, 40));

    // A press alone sets the value, before any release. The dial follows the pointer from here
    // until the button goes up.
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(180, 0));
    QCOMPARE(bar.value(), 50);
    const auto move = [&bar](const QPointF &to, Qt::MouseButtons buttons) {
        QMouseEvent event(QEvent::MouseMove, to, bar.mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &event);
    };
    move(QPointF(199, 20), Qt::LeftButton);
    QCOMPARE(bar.value(), 80);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(199, 20));
    // Without a button held the pointer only passes over the dial.
    move(QPointF(180, 0), Qt::NoButton);
    // Back at the top centre the dial would read 50 if it still followed the pointer.
    QCOMPARE(bar.value(), 80);
}

void tst_GridProgressBar::dialBound_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    // Wrapping counts round by the length of the range, so 130 - 100 = 30 and, from the other
    // side, -10 + 100 = 90.
    QTest::addRow("wrapping, past the maximum") << 0 << 100 << true << 130 << 30;
    QTest::addRow("wrapping, below the minimum") << 0 << 100 << true << -10 << 90;
    // The maximum is kept as it is. Counting strictly by the length would turn 100 into 0, and a
    // full bar could not be told from an empty one.
    QTest::addRow("wrapping, the maximum itself") << 0 << 100 << true << 100 << 100;
    QTest::addRow("clamped") << 0 << 100 << false << 130 << 100;
    // From 5 to 5 the length is 0, which nothing can be divided by or wrapped with. Any value then
    // has to come out as 5, whether it starts above or below.
    QTest::addRow("wrapping, empty range") << 5 << 5 << true << 7 << 5;
    QTest::addRow("wrapping, empty range, below") << 5 << 5 << true << -7 << 5;
}

void tst_GridProgressBar::dialBound()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, wrapping);
    QFETCH(int, value);
    QFETCH(int, expected);

    GridProgressBar bar;
    bar.setRange(minimum, maximum);
    bar.setWrapping(wrapping);
    QCOMPARE(bar.bound(value), expected);
}

void tst_GridProgressBar::ignoredPresses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("minimum");
    // The buttons held during the press, which may be more than the one that caused it. The press
    // itself is always made by the left button.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("expected");

    const int left = Qt::LeftButton;
    const int dial = GridProgressBar::DialEditField;
    // On the dial of a 200 by 40 bar, at half height: 80.
    const QPoint onDial(190, 20);
    QTest::addRow("dial, empty range") << dial << 50 << left << onDial << false << 50;
    QTest::addRow("dial, left and right") << dial << 0 << int(Qt::LeftButton | Qt::RightButton) << onDial << false
                                          << 50;
    QTest::addRow("dial") << dial << 0 << left << onDial << true << 80;
    // Accepted although nothing changes: without an edit field the bar still keeps the press from
    // its parent. The other rows that stay at 50 let it through.
    QTest::addRow("no edit field, taken") << int(GridProgressBar::NoEditField) << 0 << left << onDial << true << 50;
    QTest::addRow("spin, off the buttons") << int(GridProgressBar::SpinEditField) << 0 << left << QPoint(20, 20)
                                           << false << 50;
}

void tst_GridProgressBar::ignoredPresses()
{
    QFETCH(int, kind);
    QFETCH(int, minimum);
    QFETCH(int, buttons);
    QFETCH(QPoint, point);
    QFETCH(bool, accepted);
    QFETCH(int, expected);

    GridProgressBar bar;
    // A minimum of 50 stands for the empty range 50 to 50, any other for a range up to 100. The
    // value 50 set next is valid in both.
    bar.setRange(minimum, minimum == 50 ? 50 : 100);
    bar.setValue(50);
    bar.setEditFieldKind(GridProgressBar::EditFieldKind(kind));
    showBar(bar, QSize(200, 40));
    const QPointF at(point);
    // Built by hand because the causing button and the set of held buttons must be given
    // separately, as for a left press made while the right button is down.
    QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton,
                      Qt::MouseButtons(buttons), Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &press);
    QCOMPARE(press.isAccepted(), accepted);
    QCOMPARE(bar.value(), expected);
}

void tst_GridProgressBar::chunk_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("fromLeft");

    QTest::addRow("left to right") << Qt::LeftToRight << false << true;
    QTest::addRow("right to left") << Qt::RightToLeft << false << false;
    QTest::addRow("left to right, inverted") << Qt::LeftToRight << true << false;
    // Right-to-left layout and inversion each move the filled end to the other side, so together
    // they cancel out.
    QTest::addRow("right to left, inverted") << Qt::RightToLeft << true << true;
}

void tst_GridProgressBar::chunk()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, inverted);
    QFETCH(bool, fromLeft);

    GridProgressBar bar;
    QPalette palette = bar.palette();
    // A pure colour lets the chunk be recognised by exact comparison. Hiding the text below keeps
    // glyphs away from the probed pixels.
    palette.setColor(QPalette::Highlight, Qt::red);
    bar.setPalette(palette);
    bar.setLayoutDirection(direction);
    bar.setInvertedAppearance(inverted);
    bar.setTextVisible(false);
    bar.setRange(0, 100);
    bar.setValue(25);
    bar.resize(200, 24);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);

    // The filled quarter sits at one end only.
    const auto redAt = [&](int x) { return image.pixelColor(x, 12) == QColor(Qt::red); };
    // A quarter of 200 px is 50, so the chunk covers either x 0 to 49 or 150 to 199. The probes at
    // 25 and 174 mirror each other in the middle of those stretches, and 100 lies outside both.
    QCOMPARE(redAt(25), fromLeft);
    QCOMPARE(redAt(174), !fromLeft);
    QVERIFY(!redAt(100));
}

void tst_GridProgressBar::labelBesideAPartialBar_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    QTest::addRow("dial") << int(GridProgressBar::DialEditField) << Qt::LeftToRight;
    QTest::addRow("dial, right to left") << int(GridProgressBar::DialEditField) << Qt::RightToLeft;
    QTest::addRow("spin") << int(GridProgressBar::SpinEditField) << Qt::LeftToRight;
    QTest::addRow("plain") << int(GridProgressBar::NoEditField) << Qt::LeftToRight;
}

void tst_GridProgressBar::labelBesideAPartialBar()
{
    QFETCH(int, kind);
    QFETCH(Qt::LayoutDirection, direction);

    // The studio style writes the percentage beside the bar, in the text
    // colour; the highlighted-text colour belongs to text over the chunk.
    AdobePhotoshopStyle style;
    GridProgressBar bar;
    bar.setStyle(&style);
    QPalette palette = bar.palette();
    // Only this role gets the marker colour, so any green in the picture means that the label, or
    // part of it, was drawn as text over the chunk.
    palette.setColor(QPalette::HighlightedText, QColor(0, 255, 0));
    bar.setPalette(palette);
    bar.setLayoutDirection(direction);
    bar.setRange(0, 100);
    bar.setValue(95);
    bar.setEditFieldKind(GridProgressBar::EditFieldKind(kind));
    bar.resize(220, 24);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);

    int greenish = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits are loose enough to count smoothed glyph edges too, where the marker is
            // mixed with what lies beneath.
            greenish += (c.green() > 160 && c.red() < 120 && c.blue() < 120) ? 1 : 0;
        }
    }
    QCOMPARE(greenish, 0);
}

void tst_GridProgressBar::labelReadsOverTheBar_data()
{
    QTest::addColumn<bool>("family");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("height");
    // The bar is 100 px wide, so the value is roughly the x at which the chunk ends. The first
    // three values put that edge at different places across the bar, and 100 leaves no groove at
    // all.
    for (const bool family : {true, false}) {
        for (const int value : {35, 55, 80, 100}) {
            for (const int height : {16, 22})
                QTest::addRow("%s, %d%%, %d px", family ? "family over Fusion" : "office", value, height)
                    << family << value << height;
        }
    }
}

// Where the style writes the percentage over the bar, each glyph pixel
// stands out 3:1 from what lies under it, the chunk or the groove: the label
// changes colour where the chunk ends, so the chunk must fill what the label
// counts as done. The label is drawn without smoothing, so each of its pixels
// is the ink the style chose, whatever fonts are installed; the style may take
// the palette's colours to a contrast of its own, so the ink is read from the
// picture rather than marked.
void tst_GridProgressBar::labelReadsOverTheBar()
{
    QFETCH(bool, family);
    QFETCH(int, value);
    QFETCH(int, height);
    std::unique_ptr<CommonStyle> style(family ? new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")))
                                              : static_cast<CommonStyle *>(new OfficeStyle));
    // The two pictures taken below must differ in the label only. A running animation could change
    // the chunk between them and be counted as glyph pixels.
    style->setAnimationEnabled(false);
    GridProgressBar bar;
    bar.setStyle(style.get());
    bar.setPalette(style->standardPalette());
    QFont font = bar.font();
    font.setStyleStrategy(QFont::NoAntialias);
    bar.setFont(font);
    bar.setRange(0, 100);
    bar.setValue(value);
    bar.resize(100, height);
    const auto picture = [&](bool text) {
        bar.setTextVisible(text);
        QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        bar.render(&image);
        return image;
    };
    const QImage bare = picture(false);
    const QImage labelled = picture(true);
    int glyphPixels = 0;
    // The contrast of black on white, the top of the scale, so the first glyph pixel measured can
    // only lower it.
    double weakest = 21.0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            if (labelled.pixel(x, y) == bare.pixel(x, y))
                continue;
            ++glyphPixels;
            // The bare picture supplies what lies under the glyph at this very pixel, so a label
            // that crosses the chunk's end is measured against the right ground on either side.
            weakest = qMin(weakest, kvr_contrastRatio(QColor(labelled.pixel(x, y)), QColor(bare.pixel(x, y))));
        }
    }
    // Without this a label that was not drawn at all would leave the ratio at 21 and pass.
    QVERIFY(glyphPixels > 0);
    QVERIFY2(weakest >= 3.0, qPrintable(QString::number(weakest)));
}

void tst_GridProgressBar::chunkStandsOnTheGroove_data()
{
    // Shares the one column of themes, as disabledBarIsNotBlue_data() does. A theme added to that
    // list is tested in all three places.
    disabledLabelBesideTheBar_data();
}

// The chunk a cell's bar shows stands 3:1 on its groove, as the style's own
// bar does: the themes' highlight stood 1.25:1 on DarkGray's.
void tst_GridProgressBar::chunkStandsOnTheGroove()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    const QPalette palette = themed(style, theme);
    GridProgressBar bar;
    bar.setStyle(&style);
    bar.setPalette(palette);
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.setTextVisible(false);
    bar.resize(150, 22);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    bar.render(&image);
    // In a bar 150 px wide at half, the chunk ends near x = 75. This probe sits at 150 / 8 = 18,
    // and the next at 56 + 37 = 93, well past the edge.
    const QColor done(image.pixel(bar.width() / 8, bar.height() / 2));
    const QColor left(image.pixel(bar.width() * 3 / 8 + bar.width() / 4, bar.height() / 2));
    const double ratio = kvr_contrastRatio(done, left);
    QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3").arg(done.name(), left.name()).arg(ratio)));
}

void tst_GridProgressBar::disabledLabelReadsOverTheBar_data()
{
    QTest::addColumn<bool>("family");
    QTest::addRow("family over Fusion") << true;
    QTest::addRow("office") << false;
}

// A disabled bar fills in a grey of its own; the label the style writes over
// it reads 4.5:1 there, whatever fill the style would give a bar itself.
void tst_GridProgressBar::disabledLabelReadsOverTheBar()
{
    QFETCH(bool, family);
    std::unique_ptr<CommonStyle> style(family ? new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")))
                                              : static_cast<CommonStyle *>(new OfficeStyle));
    style->setAnimationEnabled(false);
    GridProgressBar bar;
    // The palette as an application in the style has it.
    QPalette palette = style->standardPalette();
    style->polish(palette);
    bar.setStyle(style.get());
    bar.setPalette(palette);
    bar.setRange(0, 100);
    // Completely filled, so the whole label lies over the chunk and none of it over the groove.
    bar.setValue(100);
    bar.resize(100, 22);
    bar.setEnabled(false);
    const auto picture = [&](bool text) {
        bar.setTextVisible(text);
        QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        bar.render(&image);
        return image;
    };
    const QImage bare = picture(false);
    const QImage labelled = picture(true);
    // The best pixel is sought here, not the worst: the label is smoothed, so its edges blend into
    // the fill and only the solid parts carry the full ink colour. 1 is the contrast of equal
    // colours, so a missing label fails the check.
    double strongest = 1.0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            strongest = qMax(strongest, kvr_contrastRatio(QColor(bare.pixel(x, y)), QColor(labelled.pixel(x, y))));
    QVERIFY2(strongest >= 4.5, qPrintable(QString::number(strongest)));
}

void tst_GridProgressBar::disabledLabelBesideTheBar_data()
{
    QTest::addColumn<int>("theme");
    QTest::addRow("LightGray") << int(AdobePhotoshopStyle::LightGray);
    QTest::addRow("Gray") << int(AdobePhotoshopStyle::Gray);
    QTest::addRow("DarkGray") << int(AdobePhotoshopStyle::DarkGray);
    QTest::addRow("Black") << int(AdobePhotoshopStyle::Black);
}

// Where the style writes the percentage beside the bar, on the window, a
// disabled label is dimmer than an enabled one but still reads 3:1.
void tst_GridProgressBar::disabledLabelBesideTheBar()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    const QPalette palette = themed(style, theme);
    // Taken from the active group for both runs, so the enabled and the disabled label are
    // measured against the same ground.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    GridProgressBar bar;
    bar.setStyle(&style);
    bar.setPalette(palette);
    bar.setRange(0, 100);
    bar.setValue(60);
    bar.resize(150, 22);
    // Draws the label alone, through an option filled by hand, and returns its best contrast with
    // the window colour. The result 0 is kept for a label placed over the groove.
    const auto strongest = [&](bool enabled) {
        bar.setEnabled(enabled);
        QStyleOptionProgressBar option;
        // Must follow setEnabled(), since this copies the enabled state and the palette from the
        // bar as it is now. The orientation is not among the things it copies, so the horizontal
        // flag is added below.
        option.initFrom(&bar);
        option.minimum = 0;
        option.maximum = 100;
        option.progress = 60;
        option.text = bar.text();
        option.textVisible = true;
        option.textAlignment = bar.alignment();
        option.state |= QStyle::State_Horizontal;
        // Asked for first, while option.rect is still the whole bar. The next statement narrows
        // that rectangle to the label, and a groove worked out from it would be wrong.
        const QRect groove = style.subElementRect(QStyle::SE_ProgressBarGroove, &option, &bar);
        option.rect = style.subElementRect(QStyle::SE_ProgressBarLabel, &option, &bar);
        // A real contrast is never below 1, so 0 cannot be mistaken for one, and the caller can
        // report the misplaced label by name.
        if (groove.contains(option.rect.center()))
            return 0.0;
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(window);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            style.drawControl(QStyle::CE_ProgressBarLabel, &option, &painter, &bar);
        }
        double result = 1.0;
        for (int y = option.rect.top(); y <= option.rect.bottom(); ++y)
            for (int x = option.rect.left(); x <= option.rect.right(); ++x)
                result = qMax(result, kvr_contrastRatio(image.pixelColor(x, y), window));
        return result;
    };
    const double enabled = strongest(true);
    const double disabled = strongest(false);
    QVERIFY2(enabled > 0.0, "the label is written over the groove");
    QVERIFY2(disabled >= 3.0, qPrintable(QString::number(disabled)));
    QVERIFY2(disabled < enabled, qPrintable(QStringLiteral("%1 against %2").arg(disabled).arg(enabled)));
}

void tst_GridProgressBar::labelWholeInANarrowField_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    const struct
    {
        const char *name;
        // A theme number, or a negative code for the looks without themes. The codes hold for this
        // test only: fillStandsOutOnASelectedRow() uses -1 and -2 the other way round.
        int look;
    } looks[] = {{"family", -1}, {"office", -2}, {"light gray", int(AdobePhotoshopStyle::LightGray)}};
    for (const auto &look : looks) {
        for (const int kind : {int(GridProgressBar::SpinEditField), int(GridProgressBar::DialEditField)}) {
            for (const int width : {60, 85, 95, 120}) {
                for (const int alignment : {int(Qt::AlignLeft), int(Qt::AlignRight)})
                    QTest::addRow("%s, %s, %d px, %s", look.name, kind == GridProgressBar::SpinEditField ? "spin" : "dial",
                                  width, alignment == Qt::AlignLeft ? "left" : "right")
                        << look.look << kind << width << alignment;
            }
        }
    }
}

// However narrow the cell, the open editor's label shows its value whole:
// "55%" does not lose a "5" to the spin buttons or the dial beside it. The
// label is written in a marker colour and its ink measured against the same
// text written alone.
void tst_GridProgressBar::labelWholeInANarrowField()
{
    QFETCH(int, look);
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(int, alignment);
    std::unique_ptr<QStyle> style;
    if (look >= 0) {
        auto *studio = new AdobePhotoshopStyle;
        studio->setTheme(AdobePhotoshopStyle::Theme(look));
        style.reset(studio);
    } else if (look == -2) {
        style.reset(new OfficeStyle);
    } else {
        style.reset(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    }
    const QColor marker(0, 200, 0);
    GridProgressBar bar;
    bar.setStyle(style.get());
    // Qt's own styles read this property and skip their animations for the widget. The style is
    // held here as a plain QStyle, which has no setAnimationEnabled() to call.
    bar.setProperty("_q_no_animation", true);
    QPalette palette = bar.palette();
    // Styles differ in the role they write the label with, so all three get the marker and the ink
    // is found either way.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::HighlightedText})
        palette.setColor(role, marker);
    bar.setPalette(palette);
    bar.setRange(0, 100);
    bar.setValue(55);
    bar.setAlignment(Qt::Alignment(alignment));
    bar.setEditFieldKind(GridProgressBar::EditFieldKind(kind));
    // Open in a cell, the editor has the focus.
    showBar(bar, QSize(width, 22));
    // Only a widget in the active window can hold the focus, and activation arrives through the
    // event loop, hence the wait two lines on.
    bar.activateWindow();
    bar.setFocus();
    QVERIFY(QTest::qWaitFor([&bar] { return bar.hasFocus(); }));
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    bar.render(&image);

    // The ink's first and last columns.
    const auto ink = [&marker](const QImage &picture) {
        // The starting values are crossed on purpose. With no ink found they stay that way and the
        // width comes out negative, -60 for a picture 60 px wide, so a missing label fails the
        // comparison below.
        int left = picture.width();
        int right = -1;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The three channel differences are added up and must stay under 60. Pixels close
                // to the marker count, while faint smoothed edges and other colours do not.
                if (qAbs(c.red() - marker.red()) + qAbs(c.green() - marker.green()) + qAbs(c.blue() - marker.blue())
                    < 60) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        return std::pair{left, right};
    };
    // Roomy enough that nothing clips the text, which makes its width the measure of a whole label
    // in the bar's own font.
    QImage alone(200, 40, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(bar.font());
        painter.setPen(marker);
        painter.drawText(alone.rect(), Qt::AlignCenter, bar.text());
    }
    const auto [aloneLeft, aloneRight] = ink(alone);
    const int whole = aloneRight - aloneLeft + 1;
    // Guards the reference itself. Had it no ink, its width would be negative and any label in the
    // bar would seem wide enough.
    QVERIFY(whole > 10);
    const auto [left, right] = ink(image);
    QVERIFY2(right - left + 1 >= whole,
             qPrintable(QStringLiteral("\"%1\" shows %2 px of its %3").arg(bar.text()).arg(right - left + 1).arg(whole)));
    // Beside the bar, the label keeps clear of the groove's end.
    const GridProgressBar::BarRects rects = bar.barRects();
    if (!rects.groove.contains(rects.label.center())) {
        // The ink, not just the label's rectangle, must begin more than 2 px past the groove, and
        // the rectangle must end inside the bar.
        QVERIFY2(left > rects.groove.right() + 2 && rects.label.right() < width,
                 qPrintable(QStringLiteral("label from %1, groove to %2").arg(left).arg(rects.groove.right())));
    }
}

void tst_GridProgressBar::disabledBarIsNotBlue_data()
{
    disabledLabelBesideTheBar_data();
}

// A disabled bar in a cell does not keep the enabled blue fill: its chunk
// takes the disabled text's gray, told apart from the enabled one at sight.
void tst_GridProgressBar::disabledBarIsNotBlue()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle style;
    const QPalette palette = themed(style, theme);
    GridProgressBar bar;
    bar.setStyle(&style);
    bar.setRange(0, 100);
    bar.setValue(60);
    bar.resize(150, 22);
    GridEditorStyleOption option;
    option.palette = palette;
    // Enabled but not selected, so the bar is coloured for an ordinary row. The selected case is
    // tested in fillStandsOutOnASelectedRow().
    option.state = QStyle::State_Enabled;
    // The colours reach the bar through the option, the way an editor takes them over from its
    // cell, and not through setPalette().
    GridProgressEditor::followCellPalette(&bar, option);
    const auto chunk = [&](bool enabled) {
        bar.setEnabled(enabled);
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        bar.render(&image);
        // At 60 % the chunk reaches far past x = 10, so the probe lies inside the fill in both
        // states.
        return image.pixelColor(10, bar.height() / 2);
    };
    const QColor enabled = chunk(true);
    const QColor disabled = chunk(false);
    // The enabled chunk keeps the theme's blue, lighter where the groove is
    // dark (chunkStandsOnTheGroove).
    QCOMPARE(enabled.hslHue() / 10, palette.color(QPalette::Active, QPalette::Highlight).hslHue() / 10);
    // Hues are compared in steps of ten degrees, which leaves the lightness free. A gray has the
    // hue -1, and -1 / 10 is 0, so hue alone would not rule one out; this demand on saturation,
    // out of 255, does.
    QVERIFY2(enabled.hslSaturation() >= 100, qPrintable(enabled.name()));
    QVERIFY2(kvr_contrastRatio(enabled, disabled) >= 1.5, qPrintable(enabled.name() + QLatin1Char(' ') + disabled.name()));
    QVERIFY2(qAbs(disabled.hslSaturation() - 0) < 40, qPrintable(disabled.name()));
}

void tst_GridProgressBar::fillStandsOutOnASelectedRow_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("value");
    // The looks as the gallery numbers them: themes 0 to 3, then office (-1)
    // and the family look over Fusion (-2).
    for (const int look : {-2, -1, 0, 1, 2, 3}) {
        // 35 % leaves groove to compare with, while 100 % leaves none and tests the fill against
        // the selection only.
        for (const int value : {35, 100})
            QTest::addRow("look %d, %d%%", look, value) << look << value;
    }
}

// On a selected row the done part stands out 3:1 on the selection around the
// bar and on the groove it has not filled: it took the selection's own colour
// in the family looks, so a full bar vanished and a partial one showed as an
// empty box.
void tst_GridProgressBar::fillStandsOutOnASelectedRow()
{
    QFETCH(int, look);
    QFETCH(int, value);
    std::unique_ptr<CommonStyle> style;
    QPalette palette;
    if (look >= 0) {
        auto *themedStyle = new AdobePhotoshopStyle;
        // The palette is made while the concrete type is at hand, since setting the theme needs
        // it. After the next line the style is known only as a CommonStyle, which the pointer
        // owns.
        palette = themed(*themedStyle, look);
        style.reset(themedStyle);
    } else {
        style.reset(look == -1 ? static_cast<CommonStyle *>(new OfficeStyle)
                               : new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        palette = style->standardPalette();
    }
    style->setAnimationEnabled(false);
    GridProgressBar bar;
    bar.setStyle(style.get());
    bar.setRange(0, 100);
    bar.setValue(value);
    bar.setTextVisible(false);
    bar.resize(120, 17);
    GridEditorStyleOption option;
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected;
    GridProgressEditor::followCellPalette(&bar, option);
    const QColor selection = palette.color(QPalette::Active, QPalette::Highlight);
    QImage image(bar.size(), QImage::Format_RGB32);
    // The selection colour fills the picture first, as the row's background would, so whatever the
    // bar leaves unpainted shows it.
    image.fill(selection);
    bar.render(&image);
    // x = 120 / 6 = 20. At 35 % the chunk ends near 42, so this lies in the filled part for both
    // values.
    const QColor done = image.pixelColor(bar.width() / 6, bar.height() / 2);
    const double onSelection = kvr_contrastRatio(done, selection);
    QVERIFY2(onSelection >= 3.0,
             qPrintable(QStringLiteral("%1 on %2: %3").arg(done.name(), selection.name()).arg(onSelection)));
    if (value < 100) {
        // x = 90, well beyond the end of the chunk at about 42. A full bar has nothing unfilled to
        // sample, so the check is skipped for it.
        const QColor left = image.pixelColor(bar.width() * 3 / 4, bar.height() / 2);
        const double onGroove = kvr_contrastRatio(done, left);
        QVERIFY2(onGroove >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3").arg(done.name(), left.name()).arg(onGroove)));
    }
}

// Supplies main() with a QApplication and runs the class. The moc output is included below because
// a Q_OBJECT class defined in a source file needs its generated code in the same unit.
QTEST_MAIN(tst_GridProgressBar)
#include "tst_gridprogressbar.moc"
