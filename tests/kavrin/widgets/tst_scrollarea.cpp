/*
 * Exercises the scroll area's fractional offsets, viewport mapping, overlay scroll bars, wheel
 * zoom and slide, and touch gestures. Small subclasses stand in for real areas: one takes a scale
 * and logs the requests that reach it, the other derives its bar ranges from a content size. Qt
 * Test runs a test slot once per row of the matching _data slot, after initTestCase has put the
 * family style in place, and runs cleanup after each run. The tests send synthetic events to the
 * viewport and then read offsets, scale, repaint counts or rendered bar pixels. Animated results
 * are polled with the QTRY macros, which keep the event loop running.
 */
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/AbstractScrollArea.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QtTest>

#include <limits>

using namespace Kavrin;

namespace {

// An area with a scale it accepts, counting repaints and recording the order
// of scale and scroll requests.
class ScalingArea : public AbstractScrollArea
{
public:
    // With scales false both scale methods defer to the base class, so one helper serves the tests
    // of accepted and of refused zooms. The bar ranges are set by hand because no content backs
    // them, which leaves offsets from 0 to 1000 free on both axes.
    explicit ScalingArea(bool scales = true) : m_scales(scales)
    {
        resize(300, 200);
        horizontalScrollBar()->setRange(0, 1000);
        verticalScrollBar()->setRange(0, 1000);
    }

    double scaleFactor() const override { return m_scales ? scale : AbstractScrollArea::scaleFactor(); }
    // The return value tells the caller whether the scale was taken. A refused request returns
    // before the log is touched, so calls holds accepted scales alone.
    bool setScaleFactor(double factor) override
    {
        if (!m_scales)
            return AbstractScrollArea::setScaleFactor(factor);
        calls << QStringLiteral("scale");
        scale = factor;
        return true;
    }
    // Logged before the base runs, so a request that turns out to need no movement is recorded
    // too.
    bool scrollToViewport(const QPointF &content, const QPointF &viewportPoint) override
    {
        calls << QStringLiteral("scroll");
        return AbstractScrollArea::scrollToViewport(content, viewportPoint);
    }
    // Counts repaint requests that come through this virtual, including those caused by a test's
    // own setup. Tests that want the count of a single step set the counter back to 0 first.
    void invalidate(const QRect &rect) override
    {
        ++invalidations;
        AbstractScrollArea::invalidate(rect);
    }

    // The area's own offsets, which may carry a fraction the integer bar values cannot hold.
    QPointF offsets() const { return QPointF(horizontalOffset(), verticalOffset()); }

    // Public so that a test can choose a starting scale directly, without an entry in calls.
    double scale = 1.0;
    int invalidations = 0;
    QStringList calls;

private:
    bool m_scales;
};

// Pixel content of a given size, its ranges set as the family's areas set them.
class ContentArea : public AbstractScrollArea
{
public:
    // The ranges stay unset here; they come from a resize event or from a direct call of
    // updateRanges.
    explicit ContentArea(const QSize &content) : m_content(content) { resize(300, 200); }
    void updateRanges()
    {
        // The ranges are built on the content size after withOverlayBarRoom, so scrolling can
        // carry the last row and column out from under transparent bars. Content smaller than the
        // viewport would give a negative maximum, say 250 - 300 = -50; qMax makes that 0, and a
        // bar shown as needed then stays hidden.
        const QSize room = withOverlayBarRoom(m_content);
        horizontalScrollBar()->setRange(0, qMax(0, room.width() - viewport()->width()));
        verticalScrollBar()->setRange(0, qMax(0, room.height() - viewport()->height()));
    }

protected:
    // The ranges depend on the viewport's size, so they are worked out again after the base has
    // handled the resize.
    void resizeEvent(QResizeEvent *event) override
    {
        AbstractScrollArea::resizeEvent(event);
        updateRanges();
    }

private:
    QSize m_content;
};

// Sends one wheel event straight to the viewport. The pixel delta is left null, so the area has to
// work from the angle delta, where 120 is one notch of a common wheel. Pass accepted to learn
// whether the event was taken.
void sendWheel(AbstractScrollArea &area, const QPoint &delta, Qt::KeyboardModifiers modifiers, bool inverted,
               bool *accepted = nullptr)
{
    const QPointF position(100, 80);
    QWheelEvent event(position, area.viewport()->mapToGlobal(position), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, inverted);
    // sendEvent delivers before it returns, so the event may live on the stack and its accepted
    // flag is final on the next line.
    QApplication::sendEvent(area.viewport(), &event);
    if (accepted)
        *accepted = event.isAccepted();
}

// Counts the style changes that reach a widget.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        // Returning false lets the event travel on to the watched widget; the filter counts
        // without changing behaviour.
        return false;
    }
};

} // namespace

class tst_ScrollArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void offsets_data();
    void offsets();
    void offsetFollowsBar();
    void scrollTo_data();
    void scrollTo();
    void scrollToViewport();
    void transparentBars();
    void overlayBarsCoverViewport();
    void overlayThumbIsAWholePill();
    void overlayThumbsKeepOutOfTheCorner_data();
    void overlayThumbsKeepOutOfTheCorner();
    void overlayBarsLeaveTheLastRow_data();
    void overlayBarsLeaveTheLastRow();
    void wheel_data();
    void wheel();
    void scaleRefused();
    void scrollAndScale_data();
    void scrollAndScale();
    void overrideCursor_data();
    void overrideCursor();
    void touch_data();
    void touch();
    void touchCancelRestores();
    void construction();
};

void tst_ScrollArea::initTestCase()
{
    // The family style answers the transient-bar hint from "kvr_transient".
    CommonStyle::ensureStyle();
}

void tst_ScrollArea::cleanup()
{
    // Runs after each data row as well, so a test must have destroyed its widgets by the time it
    // returns, shown or not.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // A leaked cursor fails this test only, not every one after it.
    const bool cursorLeft = QGuiApplication::overrideCursor();
    // Override cursors form a stack and one restore pops one entry, hence the loop. The check
    // follows it because a failing QVERIFY returns at once and would leave the stack filled.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    QVERIFY(!cursorLeft);
}

void tst_ScrollArea::offsets_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("barValue");
    // The offset goes in, barValue is the integer expected on a bar ranged 0 to 100, and readBack
    // is what the area then reports.
    QTest::addColumn<double>("readBack");

    // The bar can hold just the rounded 10; the area has to remember the missing 0.4 itself.
    QTest::addRow("fraction kept") << false << true << 10.4 << 10 << 10.4;
    QTest::addRow("rounded up, fraction kept") << false << true << 10.6 << 11 << 10.6;
    // Right to left, the horizontal bar counts from the other end: 0 + 100 - 30 = 70.
    QTest::addRow("right to left mirrors the bar") << true << true << 30.0 << 70 << 30.0;
    // Mirroring comes before rounding: 100 - 30.25 = 69.75, which the bar shows as 70, while the
    // offset still reads 30.25.
    QTest::addRow("right to left with a fraction") << true << true << 30.25 << 70 << 30.25;
    QTest::addRow("clamped at the end") << false << true << 250.0 << 100 << 100.0;
    // The offset is clamped to 0 first, and 0 mirrors to the bar's maximum of 100.
    QTest::addRow("clamped at the start, right to left") << true << true << -5.0 << 100 << 0.0;
    QTest::addRow("vertical fraction") << false << false << 5.6 << 6 << 5.6;
    QTest::addRow("vertical never mirrors") << true << false << 30.0 << 30 << 30.0;
}

void tst_ScrollArea::offsets()
{
    QFETCH(bool, rightToLeft);
    QFETCH(bool, horizontal);
    QFETCH(double, offset);
    QFETCH(int, barValue);
    QFETCH(double, readBack);

    ScalingArea area;
    area.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QScrollBar *bar = horizontal ? area.horizontalScrollBar() : area.verticalScrollBar();
    // Replaces the helper's range of 0 to 1000, so that the clamped and mirrored values in the
    // table hold.
    bar->setRange(0, 100);
    if (horizontal)
        area.setHorizontalOffset(offset);
    else
        area.setVerticalOffset(offset);
    QCOMPARE(bar->value(), barValue);
    QCOMPARE(horizontal ? area.horizontalOffset() : area.verticalOffset(), readBack);
}

void tst_ScrollArea::offsetFollowsBar()
{
    ScalingArea area;
    area.setHorizontalOffset(10.4);
    QCOMPARE(area.horizontalOffset(), 10.4);
    // The user drags the bar: the bar's integer wins from then on.
    area.horizontalScrollBar()->setValue(12);
    QCOMPARE(area.horizontalOffset(), 12.0);
    // The bar returns to the integer it had while the offset was 10.4. Reading 10.0 shows that the
    // old fraction was dropped when the bar moved and does not come back with the value.
    area.horizontalScrollBar()->setValue(10);
    QCOMPARE(area.horizontalOffset(), 10.0);
}

void tst_ScrollArea::scrollTo_data()
{
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<int>("invalidations");

    // The area starts at (40, 60).
    QTest::addRow("same place") << QPointF(40, 60) << QPointF(40, 60) << 0;
    QTest::addRow("across") << QPointF(45.5, 60) << QPointF(45.5, 60) << 1;
    QTest::addRow("down") << QPointF(40, 90) << QPointF(40, 90) << 1;
    // Both axes move in one call, yet a single repaint is expected, not one per bar.
    QTest::addRow("both") << QPointF(0, 0) << QPointF(0, 0) << 1;
    // Clamped to the helper's range, so 5000 ends at 1000.
    QTest::addRow("past the end") << QPointF(5000, 60) << QPointF(1000, 60) << 1;
}

void tst_ScrollArea::scrollTo()
{
    QFETCH(QPointF, target);
    QFETCH(QPointF, expected);
    QFETCH(int, invalidations);

    ScalingArea area;
    area.setHorizontalOffset(40);
    area.setVerticalOffset(60);
    // Setting the start position may itself ask for repaints; from here on the count belongs to
    // scrollTo.
    area.invalidations = 0;
    area.scrollTo(target.x(), target.y());
    QCOMPARE(area.offsets(), expected);
    QCOMPARE(area.invalidations, invalidations);
}

void tst_ScrollArea::scrollToViewport()
{
    ScalingArea area;
    // A content point is the offset plus the viewport point, so this start puts content (100 + 30,
    // 50 + 20) = (130, 70) under viewport (30, 20).
    area.scrollTo(100, 50);
    area.invalidations = 0;
    // Content (130, 70) already lies under viewport (30, 20).
    QVERIFY(!area.scrollToViewport(QPointF(130, 70), QPointF(30, 20)));
    QCOMPARE(area.invalidations, 0);
    // The needed offset is content minus viewport point: (300 - 30, 200 - 20) = (270, 180).
    QVERIFY(area.scrollToViewport(QPointF(300, 200), QPointF(30, 20)));
    QCOMPARE(area.offsets(), QPointF(270, 180));
    // mapToViewport takes a viewport point and returns the content under it; mapFromViewport goes
    // the other way. The two lines check that they are inverses at this offset.
    QCOMPARE(area.mapToViewport(QPointF(30, 20)), QPointF(300, 200));
    QCOMPARE(area.mapFromViewport(QPointF(300, 200)), QPointF(30, 20));
    // The earlier call that returned false adds nothing, so the one real move accounts for the
    // whole count.
    QCOMPARE(area.invalidations, 1);
}

void tst_ScrollArea::transparentBars()
{
    ScalingArea area;
    StyleChangeCounter horizontal, vertical;
    area.horizontalScrollBar()->installEventFilter(&horizontal);
    area.verticalScrollBar()->installEventFilter(&vertical);
    QVERIFY(!area.isScrollBarsTransparent());

    area.setScrollBarsTransparent(true);
    QVERIFY(area.isScrollBarsTransparent());
    QCOMPARE(area.horizontalScrollBar()->property("kvr_transient"), QVariant(true));
    QCOMPARE(area.verticalScrollBar()->property("kvr_transient"), QVariant(true));
    // The style reads the property, so a bar must get a StyleChange to take it up; exactly one per
    // switch is expected.
    QCOMPARE(horizontal.count, 1);
    QCOMPARE(vertical.count, 1);

    area.setScrollBarsTransparent(false);
    QVERIFY(!area.isScrollBarsTransparent());
    // Removed, not false: the property no longer exists on the bars.
    QVERIFY(!area.horizontalScrollBar()->dynamicPropertyNames().contains("kvr_transient"));
    QVERIFY(!area.verticalScrollBar()->dynamicPropertyNames().contains("kvr_transient"));
    // The counters run on: one change for switching on and one for switching off.
    QCOMPARE(horizontal.count, 2);
    QCOMPARE(vertical.count, 2);
}

void tst_ScrollArea::overlayBarsCoverViewport()
{
    ScalingArea area;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const QSize opaque = area.viewport()->size();
    // Opaque bars take their room from the viewport. Without this check the comparison below could
    // pass with no bar shown at all.
    QVERIFY(opaque.width() < area.contentsRect().width());

    // Switched on while shown, the bars move over the content at once.
    area.setScrollBarsTransparent(true);
    QCOMPARE(area.viewport()->size(), area.contentsRect().size());
    area.setScrollBarsTransparent(false);
    QCOMPARE(area.viewport()->size(), opaque);
}

// An overlay bar's thumb at rest is a whole thin pill kept off the area's
// frame: shifted to the bar's outer edge it ran into the frame as half a
// pill, 7 px deep over the content.
void tst_ScrollArea::overlayThumbIsAWholePill()
{
    ScalingArea area;
    area.setScrollBarsTransparent(true);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // A marker colour the bar is not expected to paint, so a pixel that differs from it counts as
    // painted.
    const QColor flag(255, 0, 255);
    for (QScrollBar *bar : {area.horizontalScrollBar(), area.verticalScrollBar()}) {
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        QImage image(bar->size(), QImage::Format_ARGB32);
        image.fill(flag);
        // DrawChildren without DrawWindowBackground keeps the bar's background out of the picture,
        // so the marker survives wherever the bar itself paints nothing.
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Across the bar, the painted rows (or columns) of the thumb.
        const int across = horizontal ? image.height() : image.width();
        // -1 stands for no painted line found; the check after the loops relies on it.
        int first = -1;
        int last = -1;
        for (int i = 0; i < across; ++i) {
            bool painted = false;
            const int along = horizontal ? image.width() : image.height();
            for (int j = 0; j < along && !painted; ++j)
                painted = image.pixelColor(horizontal ? j : i, horizontal ? i : j) != flag;
            if (painted) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        const QString where = QStringLiteral("%1: painted %2..%3 of %4")
                                  .arg(horizontal ? "horizontal" : "vertical").arg(first).arg(last).arg(across);
        QVERIFY2(first >= 0, qPrintable(where));
        // Leaves at least two free lines at the outer edge: on a bar 14 px across, the last index
        // is 13 and paint may reach 11 at most.
        QVERIFY2(last <= across - 3, qPrintable(where));
        // Thickness counts both end lines, hence the + 1; a 14 px bar allows a thumb of 7 px.
        QVERIFY2(last - first + 1 <= across / 2, qPrintable(where));
    }
}

void tst_ScrollArea::overlayThumbsKeepOutOfTheCorner_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    // The vertical bar moves to the left side, and the crossing corner with it.
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// Both bars shown and scrolled to their ends, neither thumb enters the
// corner where the two bars cross: there they lay over each other in a
// doubled knot.
void tst_ScrollArea::overlayThumbsKeepOutOfTheCorner()
{
    QFETCH(Qt::LayoutDirection, direction);
    // Larger than the 300 by 200 area both ways, so both bars are needed.
    ContentArea area(QSize(600, 400));
    area.setLayoutDirection(direction);
    area.setScrollBarsTransparent(true);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The viewport has its real size once the window is shown; the events processed next let the
    // bars settle before they are measured.
    area.updateRanges();
    QCoreApplication::processEvents();
    QScrollBar *across = area.horizontalScrollBar();
    QScrollBar *down = area.verticalScrollBar();
    QVERIFY(across->isVisible() && down->isVisible());
    // At its maximum a right-to-left bar's thumb lies at the left, the corner's side.
    for (QScrollBar *bar : {across, down})
        bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    // Goes through global coordinates because a scroll area's bars sit in container widgets of
    // their own, so their positions do not share one parent.
    const auto placed = [&area](const QScrollBar *bar) {
        return QRect(area.mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size());
    };
    const QRect corner = placed(across) & placed(down);
    // With an empty corner the pixel count below would be 0 whatever the thumbs did.
    QVERIFY2(!corner.isEmpty(), "the bars do not cross");
    const QColor flag(255, 0, 255);
    for (QScrollBar *bar : {across, down}) {
        QImage image(bar->size(), QImage::Format_ARGB32);
        image.fill(flag);
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Moves the corner from the area's coordinates into those of this bar's image.
        const QRect inBar = corner.translated(-placed(bar).topLeft());
        int painted = 0;
        int inCorner = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == flag)
                    continue;
                ++painted;
                inCorner += inBar.contains(x, y);
            }
        }
        // Guards against a bar that painted nothing, which would keep out of the corner trivially.
        QVERIFY(painted > 0);
        QVERIFY2(inCorner == 0, qPrintable(QStringLiteral("%1 thumb pixels in the corner %2,%3 %4x%5")
                                               .arg(inCorner).arg(inBar.x()).arg(inBar.y())
                                               .arg(inBar.width()).arg(inBar.height())));
    }
}

// Scrolled to its end, the content's last row and column lie clear of the
// transparent bars over the viewport; a bar the content does not need stays
// away, and opaque bars leave the ranges as the content gives them.
void tst_ScrollArea::overlayBarsLeaveTheLastRow_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("both ways") << QSize(600, 400) << true;
    QTest::newRow("down only") << QSize(200, 400) << true;
    // 296 fits across the 300 px area by itself, but the few pixels left are too narrow to clear
    // the vertical bar, so the horizontal range may have to open as well.
    QTest::newRow("down, the bar's room overflows across") << QSize(296, 400) << true;
    QTest::newRow("across only") << QSize(600, 100) << true;
    QTest::newRow("fits") << QSize(250, 150) << true;
    QTest::newRow("opaque") << QSize(600, 400) << false;
}

void tst_ScrollArea::overlayBarsLeaveTheLastRow()
{
    QFETCH(QSize, content);
    QFETCH(bool, transparent);
    ContentArea area(content);
    area.setScrollBarsTransparent(transparent);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.updateRanges();
    QCoreApplication::processEvents();
    QScrollBar *across = area.horizontalScrollBar();
    QScrollBar *down = area.verticalScrollBar();
    // Asks for both maxima, the furthest the ranges allow.
    area.scrollTo(across->maximum(), down->maximum());
    QCoreApplication::processEvents();
    // Read after the events are processed, since a bar that appears or goes can change the
    // viewport.
    const QSize view = area.viewport()->size();
    // Where the content ends in the viewport, scrolled to its end.
    const QPoint end(content.width() - across->value(), content.height() - down->value());
    for (QScrollBar *bar : {across, down}) {
        const bool horizontal = bar == across;
        const int extent = horizontal ? content.width() : content.height();
        const int room = horizontal ? view.width() : view.height();
        // A hidden bar cannot scroll, so the content must fit in that direction, or its end would
        // be out of reach.
        if (!bar->isVisible()) {
            QVERIFY2(extent <= room, qPrintable(QStringLiteral("%1 of %2").arg(extent).arg(room)));
            continue;
        }
        // The content is reachable to its end whatever the bars.
        QVERIFY(bar->maximum() >= extent - room);
        // Opaque bars lie outside the viewport, so no extra room is due and the maximum is exactly
        // content minus viewport.
        if (!transparent) {
            QCOMPARE(bar->maximum(), extent - room);
            continue;
        }
        // In viewport coordinates, to compare with the content's end. The horizontal bar covers
        // rows, so its top is held against the content's bottom; the vertical bar's left is held
        // against the content's right end.
        const QRect barRect(area.viewport()->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size());
        if (horizontal)
            QVERIFY2(end.y() <= barRect.top(), qPrintable(QStringLiteral("row ends at %1, bar from %2").arg(end.y()).arg(barRect.top())));
        else
            QVERIFY2(end.x() <= barRect.left(), qPrintable(QStringLiteral("column ends at %1, bar from %2").arg(end.x()).arg(barRect.left())));
    }
}

void tst_ScrollArea::wheel_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("offsets"); // (-1, -1): the base handling moved the bars

    const int ctrl = Qt::ControlModifier;
    // The area starts at offsets (300, 300) and scale 1.
    QTest::addRow("ctrl zooms in") << true << ctrl << QPoint(0, 120) << false << 1.36 << QPointF(300, 300);
    // One notch adds or takes 0.36 from a scale of 1, so zooming out gives 0.64 and not the
    // inverse 1 / 1.36.
    QTest::addRow("ctrl zooms out") << true << ctrl << QPoint(0, -120) << false << 0.64 << QPointF(300, 300);
    // The inverted flag turns the sign round, so -120 zooms in here.
    QTest::addRow("ctrl inverted") << true << ctrl << QPoint(0, -120) << true << 1.36 << QPointF(300, 300);
    QTest::addRow("ctrl with alt still zooms") << true << int(Qt::ControlModifier | Qt::AltModifier) << QPoint(0, 120)
                                               << false << 1.36 << QPointF(300, 300);
    // The offset moves against the delta, pixel for unit: 300 + 120 = 420. The inverted row below
    // goes the other way, 300 - 120 = 180.
    QTest::addRow("plain wheel slides down") << true << 0 << QPoint(0, -120) << false << 1.0 << QPointF(300, 420);
    QTest::addRow("plain wheel slides right") << true << 0 << QPoint(-120, 0) << false << 1.0 << QPointF(420, 300);
    QTest::addRow("inverted wheel slides up") << true << 0 << QPoint(0, -120) << true << 1.0 << QPointF(300, 180);
    QTest::addRow("shift ctrl goes to the bars") << true << int(Qt::ShiftModifier | Qt::ControlModifier)
                                                 << QPoint(0, -120) << false << 1.0 << QPointF(-1, -1);
    QTest::addRow("alt goes to the bars") << true << int(Qt::AltModifier) << QPoint(0, -120) << false << 1.0
                                          << QPointF(-1, -1);
    QTest::addRow("no kinetic: bars") << false << 0 << QPoint(0, -120) << false << 1.0 << QPointF(-1, -1);
    QTest::addRow("no kinetic: ctrl does not zoom") << false << ctrl << QPoint(0, -120) << false << 1.0
                                                    << QPointF(-1, -1);
}

void tst_ScrollArea::wheel()
{
    QFETCH(bool, kinetic);
    QFETCH(int, modifiers);
    QFETCH(QPoint, delta);
    QFETCH(bool, inverted);
    QFETCH(double, scale);
    QFETCH(QPointF, offsets);

    ScalingArea area;
    area.setKineticAnimationEnabled(kinetic);
    QCOMPARE(area.isKineticAnimationEnabled(), kinetic);
    area.scrollTo(300, 300);
    bool accepted = false;
    sendWheel(area, delta, Qt::KeyboardModifiers(modifiers), inverted, &accepted);
    // Expected offsets are never negative, so -1 is free to mark the rows left to the base
    // handling.
    if (offsets.x() >= 0) {
        QVERIFY(accepted);
        // Wait for the 700 ms animations to settle at their targets.
        QTRY_COMPARE_WITH_TIMEOUT(area.offsets(), offsets, 10000);
        // Zoom rows already have their final offsets at the start, so this wait is the one that
        // spans their animation; in the sliding rows the wait above does.
        QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(area.scale, scale), 10000);
    } else {
        QCOMPARE(area.scale, 1.0);
        QVERIFY(area.calls.isEmpty());
        // The base handling hands the wheel to a scroll bar; no animation runs.
        QVERIFY(area.offsets() != QPointF(300, 300));
    }
}

void tst_ScrollArea::scaleRefused()
{
    // The base area does not scale: the zoom stops at its first frame.
    ScalingArea area(false);
    area.setKineticAnimationEnabled(true);
    area.scrollTo(300, 300);
    sendWheel(area, QPoint(0, 120), Qt::ControlModifier, false);
    // The counter is not reset after scrollTo, so the setup's own repaint is part of the 2.
    QTRY_COMPARE(area.invalidations, 2); // the scroll, then the stop
    QCOMPARE(area.scaleFactor(), 1.0);
    QCOMPARE(area.offsets(), QPointF(300, 300));
}

void tst_ScrollArea::scrollAndScale_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addRow("at once") << false;
    QTest::addRow("animated") << true;
}

void tst_ScrollArea::scrollAndScale()
{
    QFETCH(bool, kinetic);

    ScalingArea area;
    area.setKineticAnimationEnabled(kinetic);
    // Content (500, 400) is to end under viewport (100, 50) at scale 2.5, so the offsets must
    // become (500 - 100, 400 - 50) = (400, 350).
    area.scrollAndScale(QPointF(500, 400), QPointF(100, 50), 2.5);
    if (!kinetic) {
        // Without animation both requests are done when the call returns, the scale before the
        // scroll.
        QCOMPARE(area.calls, QStringList({ QStringLiteral("scale"), QStringLiteral("scroll") }));
        QCOMPARE(area.scale, 2.5);
        QCOMPARE(area.offsets(), QPointF(400, 350));
        return;
    }
    // With animation nothing has changed yet when the call returns; the steps come from the event
    // loop.
    QCOMPARE(area.scale, 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(area.offsets(), QPointF(400, 350), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(area.scale, 2.5), 10000);
    area.setKineticAnimationEnabled(false);
    QVERIFY(!area.isKineticAnimationEnabled());
}

void tst_ScrollArea::overrideCursor_data()
{
    QTest::addColumn<bool>("busyCursor");
    QTest::addRow("area's own hand cursor") << false;
    QTest::addRow("someone else's cursor") << true;
}

void tst_ScrollArea::overrideCursor()
{
    QFETCH(bool, busyCursor);

    // Pushed before the area exists, as a cursor belonging to other code would be.
    if (busyCursor)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    {
        ScalingArea area;
        area.setKineticAnimationEnabled(true);
        // Starts a zoom animation, so that the mouse move below arrives while it is running.
        sendWheel(area, QPoint(0, 120), Qt::ControlModifier, false);
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 40), area.viewport()->mapToGlobal(QPointF(50, 40)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area.viewport(), &move);
        QVERIFY(QGuiApplication::overrideCursor());
        // A cursor already on the stack stays on top; the hand shows just when the stack was
        // empty.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), busyCursor ? Qt::BusyCursor : Qt::ClosedHandCursor);
        QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(area.scale, 1.36), 10000);
        QTRY_COMPARE(area.invalidations > 0, true);
    }
    // Only the cursor the area pushed is gone.
    if (busyCursor) {
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // Pops the test's own cursor, so the last check and cleanup both find an empty stack.
        QGuiApplication::restoreOverrideCursor();
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_ScrollArea::touch_data()
{
    QTest::addColumn<QList<QPoint>>("pressPoints");
    QTest::addColumn<QList<QPoint>>("firstMove");
    QTest::addColumn<QList<QPoint>>("lastMove");
    QTest::addColumn<double>("startScale");
    QTest::addColumn<double>("expectedScale");
    // A pan is measured from the press, not from the first move: the finger goes from (100, 100)
    // to (70, 80), so the offsets grow by (30, 20) to (230, 220).
    QTest::addColumn<QPointF>("expectedOffsets");

    // The area starts at offsets (200, 200). A pinch measures from the fingers'
    // first move; the finger that moves less anchors the content.
    QTest::addRow("pan follows the finger") << QList<QPoint>{ { 100, 100 } } << QList<QPoint>{ { 90, 95 } }
                                            << QList<QPoint>{ { 70, 80 } } << 1.0 << 1.0 << QPointF(230, 220);
    // The fingers are 60 px apart after the first move and 120 after the last, which gives 2.0;
    // measured from the press distance of 50 it would be 2.4.
    QTest::addRow("pinch apart doubles") << QList<QPoint>{ { 100, 100 }, { 150, 100 } }
                                         << QList<QPoint>{ { 100, 100 }, { 160, 100 } }
                                         << QList<QPoint>{ { 100, 100 }, { 220, 100 } } << 1.0 << 2.0
                                         << QPointF(200, 200);
    // The distance falls from 180 to 90 px, so the scale halves.
    QTest::addRow("pinch together halves") << QList<QPoint>{ { 50, 50 }, { 250, 50 } }
                                           << QList<QPoint>{ { 60, 50 }, { 240, 50 } }
                                           << QList<QPoint>{ { 105, 50 }, { 195, 50 } } << 1.0 << 0.5
                                           << QPointF(200, 200);
    // The ratio applies to the scale at the start of the gesture: 100 / 50 = 2, and 1.5 * 2 = 3.0.
    QTest::addRow("pinch from another scale") << QList<QPoint>{ { 100, 100 }, { 100, 140 } }
                                              << QList<QPoint>{ { 100, 100 }, { 100, 150 } }
                                              << QList<QPoint>{ { 100, 100 }, { 100, 200 } } << 1.5 << 3.0
                                              << QPointF(200, 200);
}

void tst_ScrollArea::touch()
{
    QFETCH(QList<QPoint>, pressPoints);
    QFETCH(QList<QPoint>, firstMove);
    QFETCH(QList<QPoint>, lastMove);
    QFETCH(double, startScale);
    QFETCH(double, expectedScale);
    QFETCH(QPointF, expectedOffsets);

    // Static, so all data rows share one touch device instead of creating one per row.
    static QPointingDevice *device = QTest::createTouchDevice();
    ScalingArea area;
    area.scale = startScale;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.scrollTo(200, 200);
    QWidget *viewport = area.viewport();

    auto sequence = QTest::touchEvent(viewport, device);
    for (int i = 0; i < pressPoints.size(); ++i)
        sequence.press(i, pressPoints.at(i), viewport);
    // One commit sends the points gathered so far as a single event, so both fingers of a pinch go
    // down together.
    sequence.commit();
    for (const QList<QPoint> &points : { firstMove, lastMove }) {
        for (int i = 0; i < points.size(); ++i)
            sequence.move(i, points.at(i), viewport);
        sequence.commit();
    }
    QCOMPARE(area.scale, expectedScale);
    QCOMPARE(area.offsets(), expectedOffsets);
    // The fingers lift where they last were, and the result is checked again: a release must not
    // move or scale anything further.
    for (int i = 0; i < lastMove.size(); ++i)
        sequence.release(i, lastMove.at(i), viewport);
    sequence.commit();
    QCOMPARE(area.scale, expectedScale);
    QCOMPARE(area.offsets(), expectedOffsets);
}

void tst_ScrollArea::touchCancelRestores()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    ScalingArea area;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.scrollTo(200, 200);
    QWidget *viewport = area.viewport();
    auto sequence = QTest::touchEvent(viewport, device);
    sequence.press(0, QPoint(100, 100), viewport).press(1, QPoint(150, 100), viewport);
    sequence.commit();
    // The pinch distance starts at 150 - 60 = 90 px; the next move makes it 150 - 20 = 130, hence
    // the ratio checked below.
    sequence.move(0, QPoint(60, 100), viewport).move(1, QPoint(150, 100), viewport);
    sequence.commit();
    sequence.move(0, QPoint(20, 100), viewport).move(1, QPoint(150, 100), viewport);
    sequence.commit();
    QCOMPARE(area.scale, 130.0 / 90.0);

    // A cancel ends the gesture without a release, and the area must go back to the scale and
    // offsets it had before the fingers went down.
    QTouchEvent cancel(QEvent::TouchCancel, device);
    QApplication::sendEvent(viewport, &cancel);
    QCOMPARE(area.scale, 1.0);
    QCOMPARE(area.offsets(), QPointF(200, 200));
}

void tst_ScrollArea::construction()
{
    ScalingArea area;
    QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The attribute promises that a widget paints all of its pixels. A transparent bar leaves much
    // of its area unpainted, so it must be off.
    QVERIFY(!area.horizontalScrollBar()->testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(!area.verticalScrollBar()->testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(!area.isKineticAnimationEnabled());
    // The helper has no Q_OBJECT, so the nearest class that has it answers, namespace included.
    QCOMPARE(area.metaObject()->className(), "Kavrin::AbstractScrollArea");
}

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in a source file, not in a header.
QTEST_MAIN(tst_ScrollArea)
#include "tst_scrollarea.moc"
