// Presses and moves go through the window, as a user's do, so that the tab
// under the pointer takes the press and holds the mouse grab.
#define QTEST_QPA_MOUSE_HANDLING

#include "TabBarFixture.h"

#include <QSignalSpy>
#include <QtTest>
#include <QtWidgets>

using Kavrin::AbstractTabBar;

namespace {

// Four shown tabs "T0" to "T3", 100 wide, side by side from x = 0.
struct DragFixture
{
    // Hint and minimum are the same size, so the layout has no room to shrink a tab, and the four
    // tabs need 400 of the bar's 600 px. Tab i therefore starts at 100 * i, a rule that settled()
    // and the expected numbers in the rows depend on.
    explicit DragFixture(QStyle *style = nullptr)
    {
        if (style)
            bar.setStyle(style);
        bar.tabHint = QSize(100, 24);
        bar.tabMinimum = QSize(100, 24);
        for (int i = 0; i < 4; ++i)
            bar.addTab(QStringLiteral("T%1").arg(i));
        bar.setMovable(true);
        bar.resize(600, 30);
        bar.show();
    }

    // The offset is how far the tab is drawn from its slot. tabRect() reports the slot alone, so
    // the drawn x is tabRect(i).x() + offset(i).
    int offset(int index) { return bar.tab(index)->priv()->dragOffset; }
    Kavrin::DragTabAnimation *animation(int index) { return bar.tab(index)->priv()->animation; }
    // A tab that has not slid yet may have no animation, so a null pointer counts as being at
    // rest, as does an animation that has stopped.
    bool sliding()
    {
        for (int i = 0; i < bar.count(); ++i) {
            if (animation(i) && animation(i)->state() == QAbstractAnimation::Running)
                return true;
        }
        return false;
    }
    bool imageShown() { return bar.priv()->movableTabWidget && bar.priv()->movableTabWidget->isVisible(); }
    // At rest means no slide, no floating image, and each tab drawn exactly in its slot. It says
    // nothing about which tab is in which slot, so the tests compare texts() as well.
    bool settled()
    {
        if (sliding() || imageShown())
            return false;
        for (int i = 0; i < bar.count(); ++i) {
            if (offset(i) != 0 || bar.tabRect(i).x() != 100 * i)
                return false;
        }
        return true;
    }

    FixtureTabBar bar;
};

// Only x varies in these tests. A y of 18 falls inside a tab 24 high wherever it sits in the 30 px
// high bar.
QPoint at(int x)
{
    return QPoint(x, 18);
}

// Puts the from and to indexes of all signals in one flat list. Two signals 0 to 1 and 1 to 2
// would give {0, 1, 1, 2}, so a comparison with {0, 2} also proves that there was a single signal.
QList<int> moves(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).toInt() << arguments.at(1).toInt();
    return result;
}

} // namespace

class tst_TabDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void startThreshold_data();
    void startThreshold();
    void dragAndRelease_data();
    void dragAndRelease();
    void neighbourSlidesAside_data();
    void neighbourSlidesAside();
    void releaseSlidesHome_data();
    void releaseSlidesHome();
    void escapeRestores();
    void zeroWidthTabGoesHomeAtOnce();

private:
    // setStyle() on a widget does not take ownership, so the style has to outlive the bars that
    // use it. As a member it lasts for all rows.
    NoAnimationStyle m_noAnimation;
};

void tst_TabDrag::initTestCase()
{
    // The rows of startThreshold() are built around this distance, so it is fixed here instead of
    // being left to the platform's default.
    QApplication::setStartDragDistance(10);
}

void tst_TabDrag::cleanup()
{
    // A failed row must not leave a button held for the next one.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        if (QWindow *window = QGuiApplication::topLevelWindows().value(0))
            QTest::mouseRelease(window, Qt::LeftButton);
    }
}

// The distance is the sum of both axes: (6, 4) makes 10 and starts nothing, while (-5, -6) makes
// 11 and does. A drag needs more than the start distance, not just as much.
void tst_TabDrag::startThreshold_data()
{
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("dragging");

    QTest::addRow("3 px: no drag") << true << QPoint(3, 0) << false;
    QTest::addRow("10 px: not beyond the distance") << true << QPoint(6, 4) << false;
    QTest::addRow("11 px: drag") << true << QPoint(11, 0) << true;
    QTest::addRow("11 px upwards and left: drag") << true << QPoint(-5, -6) << true;
    QTest::addRow("not movable: no drag") << false << QPoint(11, 0) << false;
}

void tst_TabDrag::startThreshold()
{
    QFETCH(bool, movable);
    QFETCH(QPoint, move);
    QFETCH(bool, dragging);

    DragFixture f;
    f.bar.setMovable(movable);
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QSignalSpy moved(&f.bar, &AbstractTabBar::tabMoved);

    // The press lands on the tab, which selects it and hands it to the bar.
    const QPoint start = at(150);
    QTest::mousePress(&f.bar, Qt::LeftButton, {}, start);
    QCOMPARE(f.bar.currentIndex(), 1);
    QCOMPARE(f.bar.priv()->pressedIndex, 1);
    QTest::mouseMove(&f.bar, start + move);

    QCOMPARE(f.bar.priv()->dragging, dragging);
    QCOMPARE(f.imageShown(), dragging);
    // Both axes count towards the start of a drag, but the tab follows x alone: a move of (-5, -6)
    // leaves an offset of -5.
    QCOMPARE(f.offset(1), dragging ? move.x() : 0);
    if (dragging) {
        // The floating image shows the tab; the tab itself is not painted.
        Kavrin::MovableTabWidget *floating = f.bar.priv()->movableTabWidget;
        const QImage image = floating->grab().toImage();
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0);
        // It is lifted from the row: a shadow falls beside it on both sides,
        // darkest at its edge (it lay flat over the next tab's icon).
        QImage alone(floating->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared first. Rendering with DrawChildren
        // alone leaves out the window background, so the alpha read below comes from what the
        // widget itself paints.
        alone.fill(Qt::transparent);
        floating->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        // The tab's picture lies pixmapOffset() inside the widget on both sides. With a width of
        // 120 and an offset of 10 it covers columns 10 to 109, so the shadow is read at 9 and 6 on
        // the left and at 110 and 113 on the right. The offset must be at least 4 for the outer
        // samples to lie within the image.
        const int left = floating->pixmapOffset();
        const int right = floating->width() - floating->pixmapOffset();
        const int middle = alone.height() / 2;
        for (const auto &[edge, outward] : { std::pair{ left - 1, -1 }, std::pair{ right, 1 } }) {
            const QColor near = alone.pixelColor(edge, middle);
            const QColor far = alone.pixelColor(edge + outward * 3, middle);
            QVERIFY2(near.alpha() > far.alpha() && far.alpha() > 0 && near.lightness() < 64,
                     qPrintable(QStringLiteral("x %1: alpha %2 beside the tab, %3 further out").arg(edge).arg(near.alpha()).arg(far.alpha())));
        }
    }

    // Even the longest move here, 11 px, is far from half a neighbour, so the release finds the
    // order unchanged and must not announce a move.
    QTest::mouseRelease(&f.bar, Qt::LeftButton, {}, start + move);
    QCOMPARE(f.bar.priv()->pressedIndex, -1);
    QVERIFY(!f.bar.priv()->dragging);
    QCOMPARE(moved.count(), 0);
    QTRY_VERIFY(f.settled());
    QCOMPARE(f.bar.texts(), (QStringList{"T0", "T1", "T2", "T3"}));
}

// A neighbour gives way once the dragged tab is more than half a width, 50 px, from its slot. From
// 50 to 110 is 60, so T0 takes slot 1 and is then drawn 40 left of it; at 210 it is 60 to the
// right of that slot and passes T2 as well. From 50 to 100 is exactly 50 and changes nothing.
void tst_TabDrag::dragAndRelease_data()
{
    QTest::addColumn<int>("startX");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<int>>("tabMoved");
    QTest::addColumn<bool>("animated");

    QTest::addRow("0 to 2, one neighbour at a time") << 50 << QList<int>{110, 210} << QStringList{"T1", "T2", "T0", "T3"}
                                                     << QList<int>{0, 2} << true;
    QTest::addRow("0 to 2 without animations") << 50 << QList<int>{110, 210} << QStringList{"T1", "T2", "T0", "T3"}
                                               << QList<int>{0, 2} << false;
    QTest::addRow("2 to 1 leftwards") << 250 << QList<int>{190} << QStringList{"T0", "T2", "T1", "T3"}
                                      << QList<int>{2, 1} << true;
    QTest::addRow("out and back") << 50 << QList<int>{110, 50} << QStringList{"T0", "T1", "T2", "T3"} << QList<int>{}
                                  << true;
    QTest::addRow("not past half the neighbour") << 50 << QList<int>{100} << QStringList{"T0", "T1", "T2", "T3"}
                                                 << QList<int>{} << true;
}

void tst_TabDrag::dragAndRelease()
{
    QFETCH(int, startX);
    QFETCH(QList<int>, path);
    QFETCH(QStringList, order);
    QFETCH(QList<int>, tabMoved);
    QFETCH(bool, animated);

    DragFixture f(animated ? nullptr : &m_noAnimation);
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QSignalSpy moved(&f.bar, &AbstractTabBar::tabMoved);
    QSignalSpy current(&f.bar, &AbstractTabBar::currentChanged);

    QTest::mousePress(&f.bar, Qt::LeftButton, {}, at(startX));
    const QString dragged = f.bar.currentTab()->text();
    // The press may change the current tab, and that signal is dropped here. The zero count after
    // the release then shows that moving the current tab to another index is not reported as a
    // change of current tab.
    current.clear();
    for (int x : path)
        QTest::mouseMove(&f.bar, at(x));
    QCOMPARE(f.bar.texts(), order);
    // Nothing is announced before the release.
    QCOMPARE(moved.count(), 0);

    QTest::mouseRelease(&f.bar, Qt::LeftButton, {}, at(path.last()));
    QCOMPARE(moves(moved), tabMoved);
    QCOMPARE(f.bar.currentTab()->text(), dragged);
    QCOMPARE(current.count(), 0);
    // The checks are repeated once the slides have ended, since the end of an animation must
    // neither reorder the tabs nor announce the move a second time.
    QTRY_VERIFY(f.settled());
    QCOMPARE(f.bar.texts(), order);
    QCOMPARE(moves(moved), tabMoved);
}

void tst_TabDrag::neighbourSlidesAside_data()
{
    QTest::addColumn<bool>("animated");

    QTest::addRow("style animates") << true;
    QTest::addRow("style without animations") << false;
}

void tst_TabDrag::neighbourSlidesAside()
{
    QFETCH(bool, animated);

    DragFixture f(animated ? nullptr : &m_noAnimation);
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QTest::mousePress(&f.bar, Qt::LeftButton, {}, at(50));
    // This first move of 12 px only starts the drag. The next one, 60 px from the press, takes T0
    // past half of T1 and swaps them.
    QTest::mouseMove(&f.bar, at(62));
    QTest::mouseMove(&f.bar, at(110));

    // T1 took slot 0 and T0 slot 1.
    QCOMPARE(f.bar.texts(), (QStringList{"T1", "T0", "T2", "T3"}));
    QCOMPARE(f.bar.tabRect(0).x(), 0);
    QCOMPARE(f.bar.tabRect(1).x(), 100);
    if (animated) {
        // T1 is still drawn where it was and slides left (by now it may
        // have moved a step).
        QVERIFY(f.animation(0));
        // T1's slot went from x = 100 to x = 0, so an offset of 100 keeps it drawn in its old
        // place and the slide brings that down to 0. The current offset is only checked as a
        // range, because the clock is already running.
        QCOMPARE(f.animation(0)->startValue().toInt(), 100);
        QCOMPARE(f.animation(0)->endValue().toInt(), 0);
        QCOMPARE(f.animation(0)->duration(), 250);
        QVERIFY(f.offset(0) > 0 && f.offset(0) <= 100);
    } else {
        QCOMPARE(f.offset(0), 0);
        QVERIFY(!f.sliding());
    }
    // The dragged tab keeps following the pointer: pressed 50 into the tab.
    QCOMPARE(f.bar.tabRect(1).x() + f.offset(1), 110 - 50);
    // Its image within the floating widget lies where the tab is.
    const Kavrin::MovableTabWidget *image = f.bar.priv()->movableTabWidget;
    QCOMPARE(image->geometry().x() + image->pixmapOffset(), 110 - 50);

    // Another 10 px cause no swap: T0 keeps slot 1 and its offset goes from -40 to -30. With
    // animations, T1 must then reach its slot while the button is still held, so its slide does
    // not wait for the release.
    QTest::mouseMove(&f.bar, at(120));
    QCOMPARE(image->geometry().x() + image->pixmapOffset(), 120 - 50);
    if (animated)
        QTRY_COMPARE(f.offset(0), 0);
    QTest::mouseRelease(&f.bar, Qt::LeftButton, {}, at(120));
    QTRY_VERIFY(f.settled());
}

void tst_TabDrag::releaseSlidesHome_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("duration");

    // 250 ms for a whole tab width.
    QTest::addRow("half a width") << 50 << 125;
    // The duration is the share of the tab's width still to travel: 20 of 100 px takes a fifth of
    // 250 ms, which is 50.
    QTest::addRow("a fifth") << 20 << 50;
    // The sign of the offset does not count: 30 of 100 px to the left takes 75 ms.
    QTest::addRow("leftwards") << -30 << 75;
}

void tst_TabDrag::releaseSlidesHome()
{
    QFETCH(int, dx);
    QFETCH(int, duration);

    DragFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QSignalSpy moved(&f.bar, &AbstractTabBar::tabMoved);
    QTest::mousePress(&f.bar, Qt::LeftButton, {}, at(150));
    // For a dx of 20 this step is 10 px and does not start the drag yet; the next one does. The
    // offset is still the full dx afterwards, as it is measured from the press and not from where
    // the drag began.
    QTest::mouseMove(&f.bar, at(150 + dx / 2));
    QTest::mouseMove(&f.bar, at(150 + dx));
    QCOMPARE(f.offset(1), dx);
    QTest::mouseRelease(&f.bar, Qt::LeftButton, {}, at(150 + dx));

    QVERIFY(f.animation(1));
    QCOMPARE(f.animation(1)->duration(), duration);
    QCOMPARE(f.animation(1)->startValue().toInt(), dx);
    QCOMPARE(f.animation(1)->endValue().toInt(), 0);
    // Without the drag the tab draws itself again while it slides.
    QVERIFY(!f.imageShown());
    QTRY_VERIFY(f.settled());
    QCOMPARE(moved.count(), 0);
}

void tst_TabDrag::escapeRestores()
{
    DragFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QSignalSpy moved(&f.bar, &AbstractTabBar::tabMoved);
    QTest::mousePress(&f.bar, Qt::LeftButton, {}, at(50));
    QTest::mouseMove(&f.bar, at(110));
    QTest::mouseMove(&f.bar, at(210));
    QCOMPARE(f.bar.texts(), (QStringList{"T1", "T2", "T0", "T3"}));

    // The key reaches the bar past the tab, which passes it on.
    QTest::keyClick(f.bar.tab(2), Qt::Key_Escape);
    // The reordering has already happened in the bar when the key arrives, so Escape has to move
    // T0 back from index 2 to 0 and not merely drop the floating image.
    QCOMPARE(f.bar.texts(), (QStringList{"T0", "T1", "T2", "T3"}));
    QCOMPARE(f.bar.currentIndex(), 0);
    QCOMPARE(f.bar.priv()->pressedIndex, -1);
    QVERIFY(!f.bar.priv()->dragging);

    // Neither the rest of the gesture nor its release moves anything.
    QTest::mouseMove(&f.bar, at(320));
    QTest::mouseRelease(&f.bar, Qt::LeftButton, {}, at(320));
    QCOMPARE(f.bar.texts(), (QStringList{"T0", "T1", "T2", "T3"}));
    QTRY_VERIFY(f.settled());
    QCOMPARE(moved.count(), 0);
}

void tst_TabDrag::zeroWidthTabGoesHomeAtOnce()
{
    DragFixture f;
    // A slide's duration depends on the distance as a share of the tab's width, and a width of 0
    // gives no such share. settled() is of no use here, since the slots no longer start at 100 *
    // i.
    f.bar.tabHint = QSize(0, 24);
    f.bar.tabMinimum = QSize(0, 24);
    f.bar.insertTab(0, QStringLiteral("Empty"));
    QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
    QCOMPARE(f.bar.tabRect(0).width(), 0);

    // The state a drag of that tab would leave; no pointer can press it.
    Kavrin::AbstractTabBarPrivate *d = f.bar.priv();
    // Both indexes are the same, as in a drag that has not changed the order. The release is then
    // sent straight to the bar, and sendEvent() returns after it is handled, so the checks below
    // need no waiting.
    d->pressedIndex = 0;
    d->dragStartIndex = 0;
    d->dragging = true;
    f.bar.tab(0)->priv()->dragOffset = 30;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(500, 10), f.bar.mapToGlobal(QPointF(500, 10)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&f.bar, &release);

    QCOMPARE(f.offset(0), 0);
    QVERIFY(!f.sliding());
    QVERIFY(!d->dragging);
    QCOMPARE(d->pressedIndex, -1);
}

QTEST_MAIN(tst_TabDrag)
#include "tst_tabdrag.moc"
