/*
 * Checks timed effects on primitives: how fades and timeouts follow the animation clock, and when
 * the engine reached through effects() lets go of them. Tests of exact times install handClock()
 * and move clockMsecs themselves; the others leave the clock alone and wait with the QTRY macros.
 * An effect is either kept on the stack and asked or stepped directly, or handed to the engine,
 * which then drives it from the event loop. Timeouts are seen as "A timeout" lines in the log that
 * the primitives of a Host share.
 */
#include "RecordingPrimitive.h"

#include "kavrin/grid/graphics/CustomShadowEffect.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/styles/KavrinAnimation.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace GraphicsTest;
using Kavrin::Effects;
using Kavrin::KavrinAnimation;
using Kavrin::SmoothEffect;
using Kavrin::TimeoutEffect;

namespace {

// The animation clock, driven by hand.
qint64 clockMsecs = 0;
qint64 handClock()
{
    return clockMsecs;
}

// Root (300 x 200) with A (0,0 20x20) and B (280,180 20x20) in opposite corners.
struct Host
{
    Host()
    {
        control.resize(300, 200);
        control.setFocusPolicy(Qt::NoFocus);
        root = new Node(&log, QStringLiteral("root"), &control, QRect());
        a = new Node(&log, QStringLiteral("A"), root, QRect(0, 0, 20, 20));
        b = new Node(&log, QStringLiteral("B"), root, QRect(280, 180, 20, 20));
        control.setRoot(root);
    }
    // Runs before the members are destroyed, so the primitives go while the control and the log
    // they point to still exist.
    ~Host() { delete control.rootPrimitive(); }
    Effects *effects() { return control.effects(); }

    // Stands before the control, and so is destroyed after it.
    QStringList log;
    TestControl control;
    Node *root;
    Node *a;
    Node *b;
};

} // namespace

class tst_Effects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void fadeFollowsAnimationClock_data();
    void fadeFollowsAnimationClock();
    void timeoutFollowsAnimationClock();
    void engineTimeoutWaitsForClock();
    void timeoutFiresOnNextTick();
    void restartGivesOneTimeout();
    void hiddenAncestorEndsEffect();
    void twoFadesOneUpdate();
    void deletedPrimitiveTakesItsEffects();
    void smoothEffectPaint_data();
    void smoothEffectPaint();
    void shadowBounds();
};

void tst_Effects::cleanup()
{
    // Done here and not at the end of a test, because a failing check returns from the test early
    // and would leave the hand clock in place for the next one.
    KavrinAnimation::setClock(nullptr);
}

void tst_Effects::fadeFollowsAnimationClock_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QList<qint64>>("reads");
    QTest::addColumn<QList<double>>("progress");
    QTest::addColumn<bool>("running");

    // The start lies near the end of a day and the reads run past midnight:
    // only the animation clock counts.
    const qint64 lateEvening = qint64(24 * 3600 - 1) * 1000 + 950;
    // Progress is elapsed time over duration: (5050 - 5000) / 100 = 0.5.
    QTest::addRow("halfway") << qint64(5000) << 100 << QList<qint64>{5050} << QList<double>{0.5} << true;
    QTest::addRow("steps") << qint64(0) << 200 << QList<qint64>{0, 20, 150, 199} << QList<double>{0.0, 0.1, 0.75, 0.995}
                           << true;
    // The end belongs to the finished part: at exactly 100 of 100 ms the effect no longer runs.
    QTest::addRow("over") << qint64(0) << 100 << QList<qint64>{100} << QList<double>{1.0} << false;
    // 75 ms after 86,399,950 is 86,400,025, past the 86,400,000 ms of a day; the progress is still
    // 75 / 150.
    QTest::addRow("over midnight") << lateEvening << 150 << QList<qint64>{lateEvening + 75, lateEvening + 149}
                                   << QList<double>{0.5, 149.0 / 150} << true;
    // A clock read before the start measures from that read on.
    QTest::addRow("clock back") << qint64(8000) << 100 << QList<qint64>{7000, 7025} << QList<double>{0.0, 0.25}
                                << true;
    // A duration of zero is complete at the first read, with no division by it showing in the
    // result.
    QTest::addRow("no duration") << qint64(0) << 0 << QList<qint64>{0} << QList<double>{1.0} << false;
}

void tst_Effects::fadeFollowsAnimationClock()
{
    QFETCH(qint64, start);
    QFETCH(int, duration);
    QFETCH(QList<qint64>, reads);
    QFETCH(QList<double>, progress);
    QFETCH(bool, running);

    KavrinAnimation::setClock(&handClock);
    clockMsecs = start;
    Host host;
    SmoothEffect effect(host.a);
    effect.start(duration);
    // The reads share one effect and their order matters, since a read may move the start. Whether
    // it still runs is checked once, after the last of them.
    for (int i = 0; i < reads.size(); ++i) {
        clockMsecs = reads.at(i);
        QCOMPARE(effect.progress(), progress.at(i));
    }
    QCOMPARE(effect.isRunning(), running);
}

void tst_Effects::timeoutFollowsAnimationClock()
{
    KavrinAnimation::setClock(&handClock);
    clockMsecs = 1000;
    Host host;
    TimeoutEffect effect(host.a);
    effect.start(100);
    clockMsecs = 1099;
    // The effect was not given to the engine, so only these direct calls advance it: 99 ms is too
    // early, 100 ms is due.
    effect.step();
    QVERIFY(host.log.filter("timeout").isEmpty());
    QVERIFY(effect.isRunning());
    clockMsecs = 1100;
    effect.step();
    QCOMPARE(host.log.filter("timeout"), QStringList{"A timeout"});
    QVERIFY(!effect.isRunning());
}

void tst_Effects::engineTimeoutWaitsForClock()
{
    KavrinAnimation::setClock(&handClock);
    clockMsecs = 0;
    Host host;
    host.effects()->startTimeout(host.a, 50);
    // The engine ticks while the animation clock stands still: nothing is due.
    QTest::qWait(100);
    QVERIFY(host.log.filter("timeout").isEmpty());
    QVERIFY(host.effects()->isActive());
    clockMsecs = 50;
    // The clock alone does not fire anything; the engine has to tick again and read it, hence the
    // wait.
    QTRY_COMPARE(host.log.filter("timeout"), QStringList{"A timeout"});
    QTRY_VERIFY(!host.effects()->isActive());
}

void tst_Effects::timeoutFiresOnNextTick()
{
    Host host;
    QElapsedTimer clock;
    clock.start();
    host.effects()->startTimeout(host.a, 0);
    QVERIFY(host.effects()->isActive());
    // Even a timeout of 0 ms must not call the primitive from within startTimeout(); it waits for
    // the event loop.
    QVERIFY(host.log.filter("timeout").isEmpty());
    QTRY_COMPARE(host.log.filter("timeout"), QStringList{"A timeout"});
    // The tick that fired it has removed it: the engine is idle.
    QVERIFY(!host.effects()->isActive());
    qInfo("fired after %lld ms", clock.elapsed());
}

void tst_Effects::restartGivesOneTimeout()
{
    Host host;
    host.effects()->startTimeout(host.a, 60);
    host.effects()->startTimeout(host.a, 60);
    QTRY_COMPARE(host.log.filter("timeout").size(), 1);
    QTRY_VERIFY(!host.effects()->isActive());
    // The first wait ends as soon as one timeout is logged. Counting again once the engine is idle
    // catches a second one that comes later.
    QCOMPARE(host.log.filter("timeout").size(), 1);
}

void tst_Effects::hiddenAncestorEndsEffect()
{
    Host host;
    auto *child = new Node(&host.log, QStringLiteral("C"), host.a, QRect(0, 0, 5, 5));
    auto *effect = new SmoothEffect(child);
    // Far longer than the wait below, so the effect cannot vanish by simply running out.
    effect->start(10000);
    host.effects()->addSmoothEffect(effect);
    QCOMPARE(host.effects()->smoothEffect(child), effect);
    // Hides the parent only; the child's own visibility is not touched.
    host.a->setVisibility(false);
    QTRY_COMPARE(host.effects()->smoothEffect(child), nullptr);
    QVERIFY(!host.effects()->isActive());
}

void tst_Effects::twoFadesOneUpdate()
{
    Host host;
    host.control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.control));
    QTRY_VERIFY(!host.control.paintRegions.isEmpty());
    // Lets paints still pending from the showing arrive before the list is cleared, or the first
    // region recorded could be one of theirs.
    QCoreApplication::processEvents();
    host.control.paintRegions.clear();
    for (Node *node : {host.a, host.b}) {
        auto *effect = new SmoothEffect(node);
        effect->start(10000);
        host.effects()->addSmoothEffect(effect);
    }
    QTRY_VERIFY(!host.control.paintRegions.isEmpty());
    // One rectangle spanning both corners, not two small ones.
    QCOMPARE(host.control.paintRegions.first(), QRegion(0, 0, 300, 200));
}

void tst_Effects::deletedPrimitiveTakesItsEffects()
{
    Host host;
    auto *effect = new SmoothEffect(host.b);
    effect->start(10000);
    host.effects()->addSmoothEffect(effect);
    // With a fade and a timeout both on B, the engine turns idle only if both kinds are removed.
    host.effects()->startTimeout(host.b, 0);
    delete host.b;
    QCOMPARE(host.effects()->smoothEffect(host.b), nullptr);
    // No event loop runs in between, so the effects have to go during the delete itself and not at
    // a later tick.
    QVERIFY(!host.effects()->isActive());
}

void tst_Effects::smoothEffectPaint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("painted");
    QTest::addRow("picture") << QSize(10, 10) << true;
    QTest::addRow("empty size") << QSize(0, 10) << false;
}

void tst_Effects::smoothEffectPaint()
{
    QFETCH(QSize, size);
    QFETCH(bool, painted);
    Host host;
    SmoothEffect effect(host.a);
    // So long that the effect is still near its start when painted, where the picture is almost
    // opaque.
    effect.start(100000);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    effect.setImage(picture);
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        effect.paint(painter);
    }
    // An image of 0 x 10 is null, so the target stays transparent; the 10 x 10 one covers the
    // pixel at 5,5. Neither ends the effect.
    QCOMPARE(qAlpha(target.pixel(5, 5)) > 200, painted);
    QVERIFY(effect.isRunning());
}

void tst_Effects::shadowBounds()
{
    Kavrin::CustomShadowEffect shadow;
    // The shadow adds 14 on every side: 10 - 14 = -4, 50 + 28 = 78 and 30 + 28 = 58.
    QCOMPARE(shadow.boundingRectFor(QRectF(10, 10, 50, 30)), QRectF(-4, -4, 78, 58));
}

QTEST_MAIN(tst_Effects)
#include "tst_effects.moc"
