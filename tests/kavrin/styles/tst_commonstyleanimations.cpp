/*
 * Tests the animations a style keeps for the widgets it paints: hover fades of ribbon panel
 * buttons and fades of transient scroll bars. A paint compares the option's state and rect with
 * records stored on the widget as "kvr_" properties; a change that matters starts a transition,
 * and later paints show its frames. The panel painter logs the states it is asked for, which tells
 * a direct paint from one served by a transition. Ticks are driven by calling doTimer() by hand,
 * and time is moved by resetting start times or by installing a hand-set clock, so the tests
 * hardly wait.
 */
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/KavrinAnimation.h"

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;
using Kavrin::KavrinAnimation;
using Kavrin::KavrinTransition;

namespace {

const QRgb hotColour = qRgb(200, 0, 0);
// A day in milliseconds, 86,400,000, which still fits the int in which the product is computed.
// Readings on either side of it put an animation across midnight.
const qint64 day = 24 * 3600 * 1000;

// The animation clock, moved by hand while it is installed.
struct HandClock
{
    // The lambda captures nothing and reads a static member, so all instances would share one
    // reading. Keep one clock alive at a time, and create it before anything that asks for the
    // time.
    explicit HandClock(qint64 start)
    {
        reading = start;
        KavrinAnimation::setClock([] { return reading; });
    }
    // Takes the hand-set clock out again, also when a failed check leaves the test early, so the
    // next test does not run on a frozen time.
    ~HandClock() { KavrinAnimation::setClock(nullptr); }
    Q_DISABLE_COPY_MOVE(HandClock)

    static inline qint64 reading = 0;
};
const QRgb plainColour = qRgb(0, 0, 200);

// A ribbon panel button painter that shows its state as a colour and notes
// each state it was asked to paint.
class PanelPrivate : public CommonStylePrivate
{
public:
    bool drawRibbonPanelButton(const QStyleOption *option, QPainter *painter, const QWidget *) const override
    {
        // Logs the state before painting, whether the painter belongs to the visible image or to a
        // picture rendered for a transition. The length of the list is thus the number of real
        // renderings.
        states.append(int(option->state));
        // Hover and press look the same here, while checked or focused alone looks plain.
        const bool hot = option->state & (QStyle::State_MouseOver | QStyle::State_Sunken);
        painter->fillRect(option->rect, QColor::fromRgb(hot ? hotColour : plainColour));
        return true;
    }
    // Mutable because the painting method is const. Tests clear it between steps to count from a
    // known point.
    mutable QList<int> states;
};

class PanelStyle : public CommonStyle
{
public:
    PanelStyle()
        : CommonStyle(*new PanelPrivate)
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // The cast holds because the constructor above installs a PanelPrivate in every case.
    PanelPrivate *panel() { return static_cast<PanelPrivate *>(kvr_d()); }
};

// A visible widget, an option pointing at it and an image to paint on. The widget has to be shown,
// since a tick ends the animation of a hidden target. The style is declared first and so outlives
// the widget and the option that refers to it.
struct Fixture
{
    Fixture()
    {
        widget.resize(20, 20);
        widget.show();
        option.styleObject = &widget;
        option.rect = QRect(0, 0, 8, 8);
        option.state = QStyle::State_Enabled;
        image.fill(Qt::transparent);
    }

    void paint(QStyle::State state, const QRect &rect = QRect(0, 0, 8, 8))
    {
        option.state = state;
        option.rect = rect;
        // The painter lives for one call only, so the image can be read as soon as paint()
        // returns. Painting goes through the public drawPrimitive(), the way a widget would do it.
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPanelButton), &option, &painter,
                            &widget);
    }

    KavrinTransition *transition()
    {
        // Gives null both when the widget has no animation and when it has one of another kind.
        return dynamic_cast<KavrinTransition *>(style.kvr_d()->findAnimation(&widget));
    }

    // Moves an animation's start back so its time is over at the next tick.
    static void expire(KavrinAnimation *animation)
    {
        // For a 400 ms fade without delay the start moves to 500 ms ago. The extra 100 ms put the
        // present clearly past the end and not on its edge.
        animation->setStartTime(KavrinAnimation::now() - (animation->duration() + animation->delay() + 100));
    }

    PanelStyle style;
    QWidget widget;
    QStyleOptionButton option;
    QImage image{8, 8, QImage::Format_ARGB32_Premultiplied};
};

} // namespace

class tst_CommonStyleAnimations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstPaintNeverAnimates();
    void stateChanges_data();
    void stateChanges();
    void transitionReplacesThePainter();
    void interruptedTransitionContinuesFromItsFrame();
    void rectChangeStopsTheFade();
    void baseStyleRecordsLeaveTransitionsAlone();
    void propertiesSuppressTransitions();
    void disabledAnimationsPaintDirectly();
    void hiddenTargetEndsAtNextTick();
    void finishedAnimationLeavesWithinTwoTicks();
    void destroyedTargetEndsItsAnimation();
    void startingReplacesTheTargetsAnimation();
    void blend_data();
    void blend();
    void progressBounds();
    void progressFollowsTheClock_data();
    void progressFollowsTheClock();
    void transitionEndsAcrossMidnight();
    void scrollBarFadeOutHides_data();
    void scrollBarFadeOutHides();
    void transientScrollBarFadesOnlyWhenAnimating_data();
    void transientScrollBarFadesOnlyWhenAnimating();
    void baseStyleRecordsLeaveTheScrollBarFadeAlone();
};

void tst_CommonStyleAnimations::firstPaintNeverAnimates()
{
    Fixture f;
    // Without a stored state there is nothing to fade from, so even a hovered button is painted
    // directly, once. The paint does leave its state and rect on the widget for the next one to
    // compare with.
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(!f.style.kvr_d()->findAnimation(&f.widget));
    QCOMPARE(f.style.panel()->states.size(), 1);
    QCOMPARE(f.widget.property("kvr_styleState").toInt(), int(QStyle::State_Enabled | QStyle::State_MouseOver));
    QCOMPARE(f.widget.property("kvr_styleRect").toRect(), QRect(0, 0, 8, 8));
    QCOMPARE(f.widget.property("_q_no_animation").toBool(), false);
    QCOMPARE(f.image.pixel(4, 4), hotColour);
}

void tst_CommonStyleAnimations::stateChanges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("duration");

    const int enabled = QStyle::State_Enabled;
    const int hover = QStyle::State_MouseOver;
    // A duration of 0 stands for no transition. The rows that end hovered after a change take 400
    // ms, those that end neither hovered nor pressed take 300. Checking animates under the mouse
    // but not from elsewhere, and a mere focus change does not animate.
    QTest::addRow("hover gained") << enabled << (enabled | hover) << 400;
    QTest::addRow("hover lost") << (enabled | hover) << enabled << 300;
    QTest::addRow("pressed") << (enabled | hover) << (enabled | hover | int(QStyle::State_Sunken)) << 400;
    QTest::addRow("released") << (enabled | int(QStyle::State_Sunken)) << enabled << 300;
    QTest::addRow("checked under the mouse") << (enabled | hover) << (enabled | hover | int(QStyle::State_On)) << 400;
    QTest::addRow("checked from elsewhere") << enabled << (enabled | int(QStyle::State_On)) << 0;
    QTest::addRow("focus only") << enabled << (enabled | int(QStyle::State_HasFocus)) << 0;
    QTest::addRow("unchanged") << (enabled | hover) << (enabled | hover) << 0;
}

void tst_CommonStyleAnimations::stateChanges()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, duration);

    Fixture f;
    f.paint(QStyle::State(from));
    f.paint(QStyle::State(to));
    KavrinTransition *transition = f.transition();
    if (duration == 0) {
        QVERIFY(!transition);
        // Without a transition both paints reach the panel painter directly, so the log holds
        // exactly the two states in order.
        QCOMPARE(f.style.panel()->states, (QList<int>{from, to}));
    } else {
        QVERIFY(transition);
        QCOMPARE(transition->duration(), duration);
        QCOMPARE(transition->delay(), 0);
        QVERIFY(transition->isRunning());
        // The timer must be running by now, or nothing would move the transition forward.
        QVERIFY(f.style.kvr_d()->timer.isActive());
    }
}

void tst_CommonStyleAnimations::transitionReplacesThePainter()
{
    Fixture f;
    const QStyle::State plain = QStyle::State_Enabled;
    const QStyle::State hot = QStyle::State_Enabled | QStyle::State_MouseOver;
    f.paint(plain);
    f.paint(hot);
    // The old and the new look are rendered once each, at the origin; the
    // visible paint comes from the transition.
    QCOMPARE(f.style.panel()->states, (QList<int>{int(plain), int(plain), int(hot)}));
    KavrinTransition *transition = f.transition();
    QVERIFY(transition);
    QCOMPARE(transition->currentImage().size(), QSize(8, 8));
    // Rendering the two looks needs a different state and rect in the option. The caller's option
    // must come back as it was passed in.
    QCOMPARE(f.option.rect, QRect(0, 0, 8, 8));
    QCOMPARE(f.option.state, hot);

    // Same state and rect again: the running transition supplies the picture, the log stays at 3
    // entries and the transition is not restarted.
    f.paint(hot);
    QCOMPARE(f.style.panel()->states.size(), 3);
    QCOMPARE(f.transition(), transition);
}

void tst_CommonStyleAnimations::interruptedTransitionContinuesFromItsFrame()
{
    Fixture f;
    f.paint(QStyle::State_Enabled);
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QPointer<KavrinTransition> first = f.transition();
    QVERIFY(first);
    f.style.panel()->states.clear();

    // Hover is lost while the fade towards hover is still running. A new 300 ms fade replaces the
    // old one, which is deleted, and begins at the frame last shown, so the picture does not jump.
    f.paint(QStyle::State_Enabled);
    // The running transition supplies the start frame: only the new look is painted.
    QCOMPARE(f.style.panel()->states, QList<int>{int(QStyle::State_Enabled)});
    QVERIFY(first.isNull());
    QVERIFY(f.transition());
    QCOMPARE(f.transition()->duration(), 300);
}

void tst_CommonStyleAnimations::rectChangeStopsTheFade()
{
    Fixture f;
    f.paint(QStyle::State_Enabled);
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(f.transition());
    f.style.panel()->states.clear();

    // The state is unchanged and only the rect shrinks from 8 to 6. The images of the transition
    // have the old size and no longer fit, so it is stopped and the button painted directly.
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver, QRect(0, 0, 6, 6));
    QVERIFY(!f.transition());
    QCOMPARE(f.style.panel()->states.size(), 1);

    // Losing the enabled state stops a fade too.
    f.paint(QStyle::State_Enabled, QRect(0, 0, 6, 6));
    // With the rect now stable at 6 by 6, losing hover starts a fade as usual. This gives the next
    // paint something to stop.
    QVERIFY(f.transition());
    f.paint(QStyle::State_None, QRect(0, 0, 6, 6));
    QVERIFY(!f.transition());
}

// The wrapped base style keeps "_q_" records of its own on the widgets it
// paints: whatever it writes there, the family's transitions follow their own.
void tst_CommonStyleAnimations::baseStyleRecordsLeaveTransitionsAlone()
{
    Fixture f;
    const QStyle::State plain = QStyle::State_Enabled;
    const QStyle::State hot = QStyle::State_Enabled | QStyle::State_MouseOver;
    f.paint(plain);
    // The base style records the hovered look, at another size.
    f.widget.setProperty("_q_stylestate", int(hot));
    f.widget.setProperty("_q_stylerect", QRect(0, 0, 30, 30));
    f.paint(hot);
    KavrinTransition *transition = f.transition();
    QVERIFY(transition);
    QCOMPARE(transition->duration(), 400);
    QCOMPARE(f.widget.property("kvr_styleState").toInt(), int(hot));
    QCOMPARE(f.widget.property("kvr_styleRect").toRect(), QRect(0, 0, 8, 8));
    // The separation holds in the other direction too: painting must not overwrite the "_q_"
    // values.
    QCOMPARE(f.widget.property("_q_stylestate").toInt(), int(hot));
    QCOMPARE(f.widget.property("_q_stylerect").toRect(), QRect(0, 0, 30, 30));

    // Another record of the base style's does not stop the running fade.
    f.widget.setProperty("_q_stylestate", int(plain));
    f.widget.setProperty("_q_stylerect", QRect(0, 0, 5, 5));
    f.paint(hot);
    QCOMPARE(f.transition(), transition);
    QCOMPARE(f.style.panel()->states, (QList<int>{int(plain), int(plain), int(hot)}));
}

void tst_CommonStyleAnimations::propertiesSuppressTransitions()
{
    Fixture f;
    f.paint(QStyle::State_Enabled);
    // A one-time request: the paint that sees it removes the property and also drops the stored
    // state. The paint after it then counts as a first paint and cannot animate yet.
    f.widget.setProperty("_kvr_no_transition", true);
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(!f.transition());
    QVERIFY(!f.widget.property("_kvr_no_transition").isValid());
    QVERIFY(!f.widget.property("kvr_styleState").isValid());

    // Exactly one paint was suppressed: the next one stores a state again,
    // and the one after animates.
    f.paint(QStyle::State_Enabled);
    QVERIFY(!f.transition());
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(f.transition());

    Fixture g;
    // Unlike the request above, this property suppresses transitions for as long as it is set, so
    // both paints here go directly to the painter.
    g.widget.setProperty("_q_no_animation", true);
    g.paint(QStyle::State_Enabled);
    g.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(!g.transition());
    QCOMPARE(g.style.panel()->states.size(), 2);
}

void tst_CommonStyleAnimations::disabledAnimationsPaintDirectly()
{
    Fixture f;
    f.paint(QStyle::State_Enabled);
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QPointer<KavrinTransition> running = f.transition();
    QVERIFY(running);
    // Switching animations off does not delete the running transition, but paints stop using it.
    // The next one logs one rendering and shows the plain colour at once, not a blended frame.
    f.style.setAnimationEnabled(false);
    f.style.panel()->states.clear();

    f.paint(QStyle::State_Enabled);
    QCOMPARE(f.style.panel()->states.size(), 1);
    QCOMPARE(f.image.pixel(4, 4), plainColour);
    // The running one still ticks until it ends.
    QVERIFY(running);
    f.style.kvr_d()->doTimer();
    QVERIFY(running);
}

void tst_CommonStyleAnimations::hiddenTargetEndsAtNextTick()
{
    Fixture f;
    f.paint(QStyle::State_Enabled);
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QPointer<KavrinTransition> transition = f.transition();
    QVERIFY(transition);
    QVERIFY(f.style.kvr_d()->timer.isActive());

    // A tick with the target still visible keeps the animation. This shows that hiding, and not
    // the tick as such, ends it below.
    f.style.kvr_d()->doTimer();
    QVERIFY(transition);

    f.widget.hide();
    f.style.kvr_d()->doTimer();
    QVERIFY(transition.isNull());
    QVERIFY(f.style.kvr_d()->animations.isEmpty());
    // With the list empty the timer must stop, otherwise the style would go on waking up for
    // nothing.
    QVERIFY(!f.style.kvr_d()->timer.isActive());
}

void tst_CommonStyleAnimations::finishedAnimationLeavesWithinTwoTicks()
{
    Fixture f;
    f.paint(QStyle::State_Enabled);
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QPointer<KavrinTransition> transition = f.transition();
    QVERIFY(transition);
    Fixture::expire(transition);

    // The first tick finds the time over and only clears the running flag, which leaves one more
    // chance to show the final picture. The second tick removes the stopped animation and, with
    // the list empty, the timer.
    f.style.kvr_d()->doTimer();
    QVERIFY(transition);
    QVERIFY(!transition->isRunning());
    QVERIFY(f.style.kvr_d()->timer.isActive());

    f.style.kvr_d()->doTimer();
    QVERIFY(transition.isNull());
    QVERIFY(!f.style.kvr_d()->timer.isActive());

    // The timer runs through the style's event handler.
    f.paint(QStyle::State_Enabled);
    transition = f.transition();
    QVERIFY(transition);
    f.widget.hide();
    // Here the event loop runs and the real timer ticks; doTimer() is not called by hand. The five
    // seconds are an upper limit, and the wait ends as soon as the transition is gone.
    QTRY_VERIFY_WITH_TIMEOUT(transition.isNull(), 5000);
    QVERIFY(!f.style.kvr_d()->timer.isActive());
}

void tst_CommonStyleAnimations::destroyedTargetEndsItsAnimation()
{
    PanelStyle style;
    auto *widget = new QWidget;
    widget->show();
    auto *animation = new KavrinTransition(widget);
    QPointer<KavrinTransition> guard(animation);
    style.kvr_d()->startAnimation(animation);
    // The animation outlasts neither its target nor the following tick by more than that. The
    // guard is not looked at in between, so the test leaves open at which of the two moments it is
    // deleted.
    delete widget;
    style.kvr_d()->doTimer();
    QVERIFY(guard.isNull());
    QVERIFY(!style.kvr_d()->timer.isActive());
}

void tst_CommonStyleAnimations::startingReplacesTheTargetsAnimation()
{
    PanelStyle style;
    QWidget target;
    QWidget other;
    QPointer<KavrinAnimation> first = new KavrinTransition(&target);
    QPointer<KavrinAnimation> elsewhere = new KavrinTransition(&other);
    // A target has at most one animation in the style's list. Starting the second deletes the
    // first and leaves the other widget's alone, hence two entries at the end.
    style.kvr_d()->startAnimation(first);
    style.kvr_d()->startAnimation(elsewhere);
    auto *second = new KavrinTransition(&target);
    style.kvr_d()->startAnimation(second);
    QVERIFY(first.isNull());
    QVERIFY(elsewhere);
    QCOMPARE(style.kvr_d()->findAnimation(&target), second);
    // Null is never a match, even while animations are in the list.
    QCOMPARE(style.kvr_d()->findAnimation(nullptr), nullptr);
    QCOMPARE(style.kvr_d()->animations.size(), 2);

    style.kvr_d()->stopAnimation(&target);
    QCOMPARE(style.kvr_d()->findAnimation(&target), nullptr);
    // Stopping a target that has no animation does nothing; the other widget's entry stays.
    style.kvr_d()->stopAnimation(&target);
    QCOMPARE(style.kvr_d()->animations.size(), 1);
}

void tst_CommonStyleAnimations::blend_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("weight");

    // The weight is t times 256, rounded: 0.25 gives 64, and 0.501953125 gives 128.5, which
    // becomes 129. It runs up to 256 and not 255, so that t = 1 yields the end image exactly.
    QTest::addRow("start") << 0.0 << 0;
    QTest::addRow("a quarter") << 0.25 << 64;
    QTest::addRow("half") << 0.5 << 128;
    QTest::addRow("rounded half away") << 0.501953125 << 129;
    QTest::addRow("end") << 1.0 << 256;
}

void tst_CommonStyleAnimations::blend()
{
    QFETCH(double, t);
    QFETCH(int, weight);

    // Plain ARGB keeps the bytes readable as they are blended.
    QImage start(3, 2, QImage::Format_ARGB32);
    QImage end(3, 2, QImage::Format_ARGB32);
    start.fill(qRgba(200, 10, 0, 255));
    end.fill(qRgba(0, 100, 50, 255));
    // One transparent pixel in the last column of the second row, so that alpha is blended as well
    // and an error in stepping through the rows would show.
    start.setPixel(2, 1, qRgba(0, 0, 0, 0));

    KavrinTransition transition(nullptr);
    transition.setStartImage(start);
    transition.setEndImage(end);
    transition.blend(t);
    const QImage &out = transition.currentImage();
    QCOMPARE(out.size(), start.size());
    // The expected value per channel, cut off and not rounded. At weight 64, red 200 to 0 gives
    // 12800 >> 8 = 150... wait
    const auto mix = [weight](int from, int to) { return (from * (256 - weight) + to * weight) >> 8; };
    QCOMPARE(out.pixel(0, 0), qRgba(mix(200, 0), mix(10, 100), mix(0, 50), mix(255, 255)));
    QCOMPARE(out.pixel(2, 1), qRgba(mix(0, 0), mix(0, 100), mix(0, 50), mix(0, 255)));
}

void tst_CommonStyleAnimations::progressBounds()
{
    // No duration is set here.
    KavrinTransition instant(nullptr);
    instant.setRunning(true);
    // With a duration of 0, progress() answers 0.0 and clears the running flag. The call is thus
    // more than a getter, and isRunning() has to be read after it.
    QCOMPARE(instant.progress(), 0.0);
    QVERIFY(!instant.isRunning());

    KavrinTransition delayed(nullptr);
    delayed.setDuration(300);
    delayed.setDelay(60000);
    delayed.setStartTime(KavrinAnimation::now());
    delayed.setRunning(true);
    // During the delay the progress stays at 0.0 and the animation goes on running. A delay of 60
    // seconds keeps the real clock from reaching its end during the test.
    QCOMPARE(delayed.progress(), 0.0);
    QVERIFY(delayed.isRunning());

    KavrinTransition over(nullptr);
    over.setDuration(300);
    over.setRunning(true);
    Fixture::expire(&over);
    // Past the end the value is held at 1.0, however late the reading, and the animation stops
    // running.
    QCOMPARE(over.progress(), 1.0);
    QVERIFY(!over.isRunning());
}

void tst_CommonStyleAnimations::progressFollowsTheClock_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QList<qint64>>("readings");
    QTest::addColumn<QList<double>>("progress");

    // Half of 300 ms is reached at 1150. The last reading of each row lies 1 ms past the end,
    // where the progress must be 1.0.
    QTest::addRow("steady") << qint64(1000) << 300 << 0 << QList<qint64>{1150, 1301}
                            << QList<double>{0.5, 1.0};
    // Started at 23:59:59.900 of one day, still running in the next.
    QTest::addRow("across midnight") << day - 100 << 300 << 0 << QList<qint64>{day + 50, day + 201}
                                     << QList<double>{0.5, 1.0};
    // A fade-out's delay running out after midnight.
    QTest::addRow("delay across midnight") << day - 200 << 650 << 450 << QList<qint64>{day, day + 575, day + 901}
                                           << QList<double>{0.0, 0.5, 1.0};
    // Read an hour before the start: measured from there on, not an hour later.
    QTest::addRow("stepped back") << qint64(10 * 3600 * 1000) << 300 << 0
                                  << QList<qint64>{9 * 3600 * 1000, 9 * 3600 * 1000 + 150, 9 * 3600 * 1000 + 301}
                                  << QList<double>{0.0, 0.5, 1.0};
}

void tst_CommonStyleAnimations::progressFollowsTheClock()
{
    QFETCH(qint64, start);
    QFETCH(int, duration);
    QFETCH(int, delay);
    QFETCH(QList<qint64>, readings);
    QFETCH(QList<double>, progress);

    // The clock has to be in place before now() is read for the start time, or the start would
    // come from a different clock than the readings.
    HandClock clock(start);
    KavrinTransition animation(nullptr);
    animation.setDuration(duration);
    animation.setDelay(delay);
    animation.setStartTime(KavrinAnimation::now());
    animation.setRunning(true);
    // The readings have to be taken in order on one animation, because progress() changes it: a
    // reading before the start moves the start back, and one past the end stops it.
    for (qsizetype i = 0; i < readings.size(); ++i) {
        HandClock::reading = readings.at(i);
        QCOMPARE(animation.progress(), progress.at(i));
        QCOMPARE(animation.isRunning(), progress.at(i) < 1.0);
    }
}

// A hover fade started just before midnight leaves the style's list once its
// time is over, as any other.
void tst_CommonStyleAnimations::transitionEndsAcrossMidnight()
{
    // Created before the fixture, so the fade starts 100 ms before midnight and the clock stays
    // installed until the fixture is gone.
    HandClock clock(day - 100);
    Fixture f;
    f.paint(QStyle::State_Enabled);
    f.paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QPointer<KavrinTransition> transition = f.transition();
    QVERIFY(transition);
    f.style.kvr_d()->doTimer();
    QVERIFY(transition);
    QVERIFY(transition->isRunning());

    // For the 400 ms fade this is 500 ms after the start. Two ticks follow, the first to stop the
    // transition and the second to remove it.
    HandClock::reading = day + transition->duration();
    f.style.kvr_d()->doTimer();
    f.style.kvr_d()->doTimer();
    QVERIFY(transition.isNull());
    QVERIFY(!f.style.kvr_d()->timer.isActive());
}

void tst_CommonStyleAnimations::scrollBarFadeOutHides_data()
{
    QTest::addColumn<bool>("fadeIn");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("container");
    QTest::addColumn<bool>("barHidden");
    QTest::addColumn<bool>("containerHidden");

    // After a finished fade-out the bar itself is hidden, unless its parent carries one of the
    // object names Qt gives to the scroll bar containers of a scroll area; then the container is
    // hidden instead. A fade-out stopped early and a fade-in hide nothing.
    QTest::addRow("fade-out ended") << false << false << "plain" << true << false;
    QTest::addRow("fade-out ended in a scroll area") << false << false << "qt_scrollarea_vcontainer" << false << true;
    QTest::addRow("fade-out ended, horizontal") << false << false << "qt_scrollarea_hcontainer" << false << true;
    QTest::addRow("fade-out stopped early") << false << true << "plain" << false << false;
    QTest::addRow("fade-in ended") << true << false << "plain" << false << false;
}

void tst_CommonStyleAnimations::scrollBarFadeOutHides()
{
    QFETCH(bool, fadeIn);
    QFETCH(bool, running);
    QFETCH(QString, container);
    QFETCH(bool, barHidden);
    QFETCH(bool, containerHidden);

    QWidget parent;
    parent.setObjectName(container);
    auto *bar = new QScrollBar(&parent);
    parent.show();
    auto *animation = new Kavrin::ScrollbarAnimation(bar, fadeIn);
    QCOMPARE(animation->duration(), fadeIn ? 200 : 650);
    QCOMPARE(animation->delay(), fadeIn ? 0 : 450);
    // A flag of false stands for an animation whose time ran out, true for one that is removed
    // before its end.
    animation->setRunning(running);
    // The hiding happens in the destructor, so deleting the animation is the step under test.
    delete animation;
    // isHidden() reports only an explicit hide. A bar inside a hidden container is not visible but
    // still answers false, which keeps the two cases apart.
    QCOMPARE(bar->isHidden(), barHidden);
    QCOMPARE(parent.isHidden(), containerHidden);
}

void tst_CommonStyleAnimations::transientScrollBarFadesOnlyWhenAnimating_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hovered");
    QTest::addRow("idle, animating") << true << false;
    QTest::addRow("idle, animations off") << false << false;
    QTest::addRow("hovered, animating") << true << true;
    QTest::addRow("hovered, animations off") << false << true;
}

// With animations off a transient scroll bar starts no fade: what it shows
// depends on what it was asked to paint, never on the time between paints.
void tst_CommonStyleAnimations::transientScrollBarFadesOnlyWhenAnimating()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hovered);
    PanelStyle style;
    style.setAnimationEnabled(enabled);
    QScrollBar bar(Qt::Vertical);
    bar.resize(12, 100);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.sliderPosition = 10;
    option.subControls = QStyle::SC_All;
    // An active slider is how the option says that the mouse is over the bar; it asks for a
    // fade-in, while no active part asks for a fade-out.
    option.activeSubControls = hovered ? QStyle::SC_ScrollBarSlider : QStyle::SC_None;
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        style.kvr_d()->drawScrollBarTransient(&option, &painter, &bar);
    }
    const auto *animation = dynamic_cast<Kavrin::ScrollbarAnimation *>(style.kvr_d()->findAnimation(&bar));
    // Whether a fade exists depends on the animation setting alone, and its direction on the hover
    // state alone.
    QCOMPARE(animation != nullptr, enabled);
    if (animation)
        QCOMPARE(animation->isFadeIn(), hovered);
}

// The base style's records of the same scroll bar neither restart the family's
// fade-out nor widen the bar.
void tst_CommonStyleAnimations::baseStyleRecordsLeaveTheScrollBarFadeAlone()
{
    HandClock clock(1000);
    PanelStyle style;
    QScrollBar bar(Qt::Vertical);
    bar.resize(12, 100);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.sliderPosition = 10;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The first paint with no active part starts the fade-out, at reading 1000.
    style.kvr_d()->drawScrollBarTransient(&option, &painter, &bar);
    QPointer<Kavrin::ScrollbarAnimation> fade =
        dynamic_cast<Kavrin::ScrollbarAnimation *>(style.kvr_d()->findAnimation(&bar));
    QVERIFY(fade);
    QVERIFY(!fade->isFadeIn());

    // 700 ms later the fade-out is still running, since its delay of 450 and duration of 650 add
    // up to 1100. A restart would therefore show as a start time of 1700.
    HandClock::reading = 1700;
    // These values differ from the option's in position, range and active part. Taken for the
    // family's own records, they would look like a scrolled or formerly hovered bar.
    bar.setProperty("_q_stylepos", 60);
    bar.setProperty("_q_stylemin", 5);
    bar.setProperty("_q_stylemax", 70);
    bar.setProperty("_q_stylerect", QRect(0, 0, 3, 3));
    bar.setProperty("_q_stylestate", int(QStyle::State_On));
    bar.setProperty("_q_stylecontrols", int(QStyle::SC_ScrollBarSlider));
    style.kvr_d()->drawScrollBarTransient(&option, &painter, &bar);
    QCOMPARE(style.kvr_d()->findAnimation(&bar), fade.data());
    QCOMPARE(fade->startTime(), qint64(1000));
    // The foreign record names the slider as active; wasActive() must stay false, as the family's
    // own last record had no active part.
    QVERIFY(!fade->wasActive());
    // The family's records follow the option, while the "_q_" values checked below stay as the
    // base style left them.
    QCOMPARE(bar.property("kvr_stylePos").toInt(), 10);
    QCOMPARE(bar.property("kvr_styleMax").toInt(), 100);
    QCOMPARE(bar.property("kvr_styleControls").toInt(), int(QStyle::SC_None));
    QCOMPARE(bar.property("_q_stylepos").toInt(), 60);
    QCOMPARE(bar.property("_q_stylecontrols").toInt(), int(QStyle::SC_ScrollBarSlider));
}

// QTEST_MAIN supplies the QApplication for widgets and timers, and the .moc include is needed
// because the Q_OBJECT test class is defined in this .cpp.
QTEST_MAIN(tst_CommonStyleAnimations)
#include "tst_commonstyleanimations.moc"
