/*
 * Checks when scroll bars appear, how large their ranges are, and how bars, wheel and offsets keep
 * in step. The Host puts a control into a scroll area, because the area's own bars supply the
 * thickness used for the layout. Tests set the view size and the overflow mode first and then call
 * updateScrollBars(), which applies both. Expected numbers are worked out from the measured bar
 * sizes, so they hold for any widget style. The last test leaves out the scroll area on purpose.
 */
#include "RecordingPrimitive.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace GraphicsTest;
using Kavrin::ScrollableGraphicPrimitive;

namespace {

class Scrolled : public ScrollNode
{
public:
    using ScrollNode::ScrollNode;
    // Lets a test forbid horizontal scrolling while the bar itself stays visible.
    bool scrollXAllowed = true;
    int scrollXEvents = 0;
    bool canScrollX() const override { return scrollXAllowed; }
    // Counts the calls and still does the normal work, so both the number of events and their
    // effect can be checked.
    void scrollXEvent(int offset) override
    {
        ++scrollXEvents;
        ScrollNode::scrollXEvent(offset);
    }
};

// The control inside a scroll area, whose bars give the thickness; the
// scrolled primitive S (200 x 100) fills the control.
struct Host
{
    Host()
    {
        area.resize(260, 160);
        control = new TestControl(&area);
        // Smaller than the area and placed by hand, so the expected sizes can be worked out from a
        // fixed 200 x 100.
        control->setGeometry(0, 0, 200, 100);
        root = new Node(&log, QStringLiteral("root"), control, QRect());
        scrolled = new Scrolled(&log, QStringLiteral("S"), root, QRect(0, 0, 200, 100));
        control->setRoot(root);
    }
    // The primitives go first, while the log and the control they were given still exist. The
    // control is a child of the area and goes with it.
    ~Host() { delete control->rootPrimitive(); }
    int barWidth() const { return area.verticalScrollBar()->sizeHint().width(); }
    int barHeight() const { return area.horizontalScrollBar()->sizeHint().height(); }

    QStringList log;
    QAbstractScrollArea area;
    TestControl *control;
    Node *root;
    Scrolled *scrolled;
};

} // namespace

class tst_ScrollableGraphicPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollBarDecision_data();
    void scrollBarDecision();
    void sidewaysWheelWithVerticalBar();
    void pressOnBarNeedsCanScroll_data();
    void pressOnBarNeedsCanScroll();
    void offsetsAndRepaints();
    void noScrollAreaAddsOnePixel();
};

// Content sizes relative to m, what is left with both bars shown: +1 fits
// only without the other bar (undecided), +bar+10 overflows in any case.
void tst_ScrollableGraphicPrimitive::scrollBarDecision_data()
{
    // The modes are 0 for never, 1 for always and 2 for automatic. The last two columns say which
    // bars should show.
    QTest::addColumn<int>("overflowX");
    QTest::addColumn<int>("overflowY");
    QTest::addColumn<QString>("width"); // "fits", "undecided" or "over"
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("hor");
    QTest::addColumn<bool>("ver");
    QTest::addRow("auto, fits") << 2 << 2 << "fits" << "fits" << false << false;
    QTest::addRow("auto, wider") << 2 << 2 << "over" << "fits" << true << false;
    QTest::addRow("auto, taller") << 2 << 2 << "fits" << "over" << false << true;
    QTest::addRow("auto, both over") << 2 << 2 << "over" << "over" << true << true;
    // The height forces the vertical bar, which takes the room the width was counting on, so the
    // horizontal bar is needed as well.
    QTest::addRow("undecided width takes the vertical answer") << 2 << 2 << "undecided" << "over" << true << true;
    QTest::addRow("undecided height takes the horizontal answer") << 2 << 2 << "over" << "undecided" << true << true;
    QTest::addRow("undecided width, height fits") << 2 << 2 << "undecided" << "fits" << false << false;
    // Each side fits as long as the other bar stays away, so the answer is no bars rather than two
    // bars that cause each other.
    QTest::addRow("both undecided") << 2 << 2 << "undecided" << "undecided" << false << false;
    QTest::addRow("other values count as auto") << 7 << 7 << "over" << "fits" << true << false;
    QTest::addRow("always, content smaller") << 1 << 1 << "fits" << "fits" << true << true;
    QTest::addRow("never, content larger") << 0 << 0 << "over" << "over" << false << false;
    QTest::addRow("never across, auto down") << 0 << 2 << "over" << "over" << false << true;
}

void tst_ScrollableGraphicPrimitive::scrollBarDecision()
{
    QFETCH(int, overflowX);
    QFETCH(int, overflowY);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, hor);
    QFETCH(bool, ver);
    Host host;
    host.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.area));
    Scrolled *s = host.scrolled;
    // The space left with both bars shown, whatever is visible at the moment.
    const QSize m = s->minBoundedSize();
    QCOMPARE(m, QSize(200 - host.barWidth(), 100 - host.barHeight()));
    // With a bar 15 thick, 185 of the 200 pixels are left, so the widths are 155 for fits, 186 for
    // undecided and 210 for over. The 186 fits into 200 but not into 185.
    const auto extent = [](const QString &kind, int left, int bar) {
        return kind == "fits" ? left - 30 : kind == "undecided" ? left + 1 : left + bar + 10;
    };
    const QSize view(extent(width, m.width(), host.barWidth()), extent(height, m.height(), host.barHeight()));
    s->setViewSize(view);
    s->setOverflowX(overflowX);
    s->setOverflowY(overflowY);
    s->updateScrollBars();
    QCOMPARE(s->isHorScrollBarVisible(), hor);
    QCOMPARE(s->isVerScrollBarVisible(), ver);
    const QRect b = s->boundedRect();
    // A visible vertical bar takes width and a visible horizontal bar takes height, hence the
    // crossed conditions.
    QCOMPARE(b.width(), 200 - (ver ? host.barWidth() : 0));
    QCOMPARE(b.height(), 100 - (hor ? host.barHeight() : 0));
    if (hor) {
        QScrollBar *bar = s->scrollHor();
        QVERIFY(bar->isVisible());
        // Content 210 wide in 185 pixels gives a maximum of 25. When the bar is forced on and the
        // content is smaller, the difference is negative and the range ends at 0.
        QCOMPARE(bar->maximum(), qMax(0, view.width() - b.width()));
        QCOMPARE(bar->singleStep(), 24);
        QCOMPARE(bar->pageStep(), b.width());
        // The bar lies along the bottom edge and stops short of the corner when the vertical bar
        // is there too.
        QCOMPARE(bar->geometry(), QRect(0, 100 - host.barHeight(), 200 - (ver ? host.barWidth() : 0), host.barHeight()));
    }
    if (ver) {
        QScrollBar *bar = s->scrollVer();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->maximum(), qMax(0, view.height() - b.height()));
        QCOMPARE(bar->singleStep(), 24);
        QCOMPARE(bar->pageStep(), b.height());
    }
}

void tst_ScrollableGraphicPrimitive::sidewaysWheelWithVerticalBar()
{
    Host host;
    host.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.area));
    Scrolled *s = host.scrolled;
    // The width of 100 fits beside the bar, so only the vertical bar appears.
    s->setViewSize(QSize(100, 1000));
    s->setOverflow(2);
    s->updateScrollBars();
    QVERIFY(s->isVerScrollBarVisible());
    QVERIFY(!s->isHorScrollBarVisible());
    // The wheel turns mostly sideways, by -120 against -20 down. There is no horizontal bar to
    // take it, so the vertical one has to scroll.
    QWheelEvent wheel(QPointF(50, 50), host.control->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(-120, -20),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(host.control, &wheel);
    QVERIFY(wheel.isAccepted());
    QVERIFY(s->scrollY() > 0);
    QCOMPARE(s->scrollX(), 0);
    // The offset and the bar must agree after a wheel turn.
    QCOMPARE(s->scrollY(), s->scrollVer()->value());
}

void tst_ScrollableGraphicPrimitive::pressOnBarNeedsCanScroll_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addRow("can scroll") << true;
    QTest::addRow("cannot scroll") << false;
}

void tst_ScrollableGraphicPrimitive::pressOnBarNeedsCanScroll()
{
    QFETCH(bool, allowed);
    Host host;
    host.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.area));
    Scrolled *s = host.scrolled;
    s->scrollXAllowed = allowed;
    s->setViewSize(QSize(1000, 50));
    s->setOverflow(2);
    s->updateScrollBars();
    QScrollBar *bar = s->scrollHor();
    QVERIFY(bar->isVisible());
    // A click on the track right of the handle pages on.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
    // A forbidden press leaves the bar where it was, instead of moving it without the content.
    QCOMPARE(bar->value() > 0, allowed);
    QCOMPARE(s->scrollX(), bar->value());
    // One click gives one event, and a forbidden one does not reach the handler at all.
    QCOMPARE(s->scrollXEvents, allowed ? 1 : 0);
}

void tst_ScrollableGraphicPrimitive::offsetsAndRepaints()
{
    Host host;
    // Without focus the control gets no repaints from focus changes, which would upset the counts
    // below.
    host.control->setFocusPolicy(Qt::NoFocus);
    host.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.area));
    Scrolled *s = host.scrolled;
    s->setUpdateOnScrolling(true);
    s->setViewSize(QSize(1000, 50));
    s->setOverflow(2);
    s->updateScrollBars();
    // The first paint must be over and the queue empty before the list is cleared, or a late paint
    // would be counted as caused by scrolling.
    QTRY_VERIFY(!host.control->paintRegions.isEmpty());
    QCoreApplication::processEvents();
    host.control->paintRegions.clear();

    // Sets the offset alone: the bar stays at 0 and no scroll event is sent.
    s->setScrollX(30);
    QCOMPARE(s->scrollX(), 30);
    QCOMPARE(s->scrollHor()->value(), 0);
    QCOMPARE(s->scrollXEvents, 0);
    // The reported value equals the current offset, so nothing is left to do and the event is
    // skipped.
    s->scrollHorChanged(30);
    QCOMPARE(s->scrollXEvents, 0);
    // Nothing was asked to repaint: a marker update shows that the queue is through.
    host.root->update(QRect(0, 0, 1, 1));
    QTRY_COMPARE(host.control->paintRegions.size(), 1);
    // (The bar, a child widget, may repaint what lies under it on its own.)
    QCOMPARE(host.control->paintRegions.first().subtracted(s->scrollHor()->geometry()), QRegion(0, 0, 1, 1));

    // Now 40 differs from 30, so there is one event and, with updating on scrolling switched on, a
    // repaint of the whole primitive.
    s->scrollHorChanged(40);
    QCOMPARE(s->scrollXEvents, 1);
    QTRY_COMPARE(host.control->paintRegions.size(), 2);
    QCOMPARE(host.control->paintRegions.last(), QRegion(0, 0, 200, 100));
}

void tst_ScrollableGraphicPrimitive::noScrollAreaAddsOnePixel()
{
    QStringList log;
    TestControl control;
    control.resize(200, 100);
    // Made directly on the control, so it is the root itself and an empty rectangle is enough.
    auto *root = new Scrolled(&log, QStringLiteral("S"), &control, QRect());
    control.setRoot(root);
    // No scroll area anywhere above: the invalid size (-1) counts.
    QCOMPARE(root->minBoundedSize(), QSize(201, 101));
    // Deleted by hand before the control and the log go out of scope.
    delete root;
}

QTEST_MAIN(tst_ScrollableGraphicPrimitive)
#include "tst_scrollablegraphicprimitive.moc"
