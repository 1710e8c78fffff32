#include "RecordingPrimitive.h"

#include "kavrin/grid/graphics/CustomShadowEffect.h"
#include "kavrin/grid/graphics/Effects.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace GraphicsTest;
using Kavrin::Effects;
using Kavrin::SmoothEffect;

namespace {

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
    ~Host() { delete control.rootPrimitive(); }
    Effects *effects() { return control.effects(); }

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
    void timeoutFiresOnNextTick();
    void restartGivesOneTimeout();
    void hiddenAncestorEndsEffect();
    void twoFadesOneUpdate();
    void deletedPrimitiveTakesItsEffects();
    void smoothEffectPaint_data();
    void smoothEffectPaint();
    void shadowBounds();
};

void tst_Effects::timeoutFiresOnNextTick()
{
    Host host;
    QElapsedTimer clock;
    clock.start();
    host.effects()->startTimeout(host.a, 0);
    QVERIFY(host.effects()->isActive());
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
    QCOMPARE(host.log.filter("timeout").size(), 1);
}

void tst_Effects::hiddenAncestorEndsEffect()
{
    Host host;
    auto *child = new Node(&host.log, QStringLiteral("C"), host.a, QRect(0, 0, 5, 5));
    auto *effect = new SmoothEffect(child);
    effect->start(10000);
    host.effects()->addSmoothEffect(effect);
    QCOMPARE(host.effects()->smoothEffect(child), effect);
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
    host.effects()->startTimeout(host.b, 0);
    delete host.b;
    QCOMPARE(host.effects()->smoothEffect(host.b), nullptr);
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
    QCOMPARE(qAlpha(target.pixel(5, 5)) > 200, painted);
    QVERIFY(effect.isRunning());
}

void tst_Effects::shadowBounds()
{
    Kavrin::CustomShadowEffect shadow;
    QCOMPARE(shadow.boundingRectFor(QRectF(10, 10, 50, 30)), QRectF(-4, -4, 78, 58));
}

QTEST_MAIN(tst_Effects)
#include "tst_effects.moc"
