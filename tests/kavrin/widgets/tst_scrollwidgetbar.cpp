/*
 * Drives a scrolling strip of columns through its public calls, mouse clicks, wheel events and
 * keys, and checks which columns end up on view. Most cases use a bar whose columns are plain
 * numbers, so the expected first column, view position and arrow geometry can be worked out by
 * hand; others fill a real widget strip with labels and line edits. A case lays the bar out,
 * starts a move, waits for the slide to finish and only then compares positions. The last cases
 * render the arrows under each look and measure the pixels, comparing their size with the look's
 * scroll bar and their contrast with their own face.
 */
#include "kavrin/widgets/AbstractScrollWidgetBar.h"
#include "kavrin/widgets/AbstractScrollWidgetBar_p.h"
#include "kavrin/widgets/ScrollWidgetBar.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"
#include "kavrin/styles/StyleHelper.h"
#include "../ribbon/RibbonLooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyle>
#include <QWheelEvent>
#include <QtTest/QtTest>

using namespace Kavrin;

namespace {

// A strip whose columns are given as lengths along the orientation.
class TestBar : public AbstractScrollWidgetBar
{
public:
    // The null parent makes each bar a top-level widget, so init() and cleanup() see one that
    // outlives its test. The thickness list may be shorter than the lengths, or empty.
    TestBar(Qt::Orientation orientation, const QList<int> &lengths, const QList<int> &thickness = {})
        : AbstractScrollWidgetBar(nullptr, orientation)
        , lengths(lengths)
        , thickness(thickness)
    {
    }

    // The count comes from lengths alone; thickness never adds a column.
    int getColumnCount() const override { return int(lengths.size()); }
    QSize getColumnSize(int column) override
    {
        // A column without a thickness of its own is 20 across. For lengths {50, 50} and thickness
        // {44}, column 0 is 44 thick and column 1 is 20.
        const int across = column < thickness.size() ? thickness.at(column) : 20;
        // Length and thickness swap places with the orientation: a column 50 long and 20 thick is
        // 50x20 in a horizontal bar and 20x50 in a vertical one, so the same data rows serve both.
        return orientation() == Qt::Horizontal ? QSize(lengths.at(column), across) : QSize(across, lengths.at(column));
    }
    // The columns are only numbers, with no child widgets to put in place.
    void updateItemsLayout() override {}

    // Puts any first column in place, as a subclass restoring its state would.
    void setFirst(int column)
    {
        // Writes the private field directly, with no slide and no range check, so that
        // updateLayout() is what has to cope with a value such as 7 of five columns or -1.
        kvr_d()->firstColumn = column;
        updateLayout();
    }

    using AbstractScrollWidgetBar::getViewOffset;
    using AbstractScrollWidgetBar::nextColumn;

    QList<int> lengths;
    QList<int> thickness;
};

// The strip sizes its widgets by their size hints.
class SmallEdit : public QLineEdit
{
public:
    // A fixed hint makes the number of edits on a page independent of the font and the style: two
    // of them take 80, three take 120.
    QSize sizeHint() const override { return QSize(40, 24); }
};

QList<int> columns(int count, int length)
{
    // The parentheses matter: QList<int>(5, 50) is five entries of 50, while braces would make a
    // list of the two numbers 5 and 50.
    return QList<int>(count, length);
}

// A bar of the given length (page indent 10, indent 10), shown and laid out.
void prepare(TestBar &bar, int length)
{
    // Both indents are set by hand because the default page indent follows the style's arrow size,
    // which would make the expected columns differ from one look to another.
    bar.setPageIndent(10);
    bar.setItemIndent(10);
    if (bar.orientation() == Qt::Horizontal)
        bar.resize(length, 30);
    else
        bar.resize(30, length);
    // The bar is 30 across in either orientation, a figure that the view height and the arrow
    // geometry are compared with later.
    bar.show();
    bar.updateLayout();
}

void waitForSlide(AbstractScrollWidgetBar &bar)
{
    // Runs the event loop until the slide has ended, since the animation cannot advance without
    // it. The position of the view is settled only after this, though firstColumn() already has
    // its new value when the slide starts.
    QTRY_VERIFY(!bar.isScrollAnimationRunning());
}

// An arrow's side: the look's scroll bar arrow, or its menu scroller if larger.
int scrollerSide(const QWidget &widget)
{
    return qMax(widget.style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &widget),
                widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &widget));
}

// The bounds of what shows against the commonest colour of the picture (its
// smoothed edges too), its outer two pixels (rims, a parting line) left out.
QRgb commonest(const QImage &picture)
{
    // Counts each exact colour value. A flat face gathers one large count, while the smoothed edge
    // of an arrow spreads over many small ones, so the face wins without knowing the look's
    // palette.
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // A tie goes to the lower colour value. The iteration order of a QHash is not fixed, so
        // without this rule the same picture could give a different ground from run to run.
        if (it.value() > most || (it.value() == most && it.key() < ground)) {
            most = it.value();
            ground = it.key();
        }
    }
    return ground;
}

QRect inkBounds(const QImage &picture)
{
    const QRgb ground = commonest(picture);
    QRect bounds;
    // Two pixels are skipped on each side, so a 20x20 picture is scanned from 2 to 17 both ways. A
    // picture of 4 pixels or less in either direction gives an empty rectangle.
    for (int y = 2; y < picture.height() - 2; ++y) {
        for (int x = 2; x < picture.width() - 2; ++x) {
            // The threshold of 1.5 keeps slight shading of the face out of the bounds while still
            // taking in partly blended edge pixels. Uniting with the initial null rectangle simply
            // yields the first pixel found.
            if (StyleHelper::contrastRatio(picture.pixelColor(x, y), QColor::fromRgb(ground)) >= 1.5)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row, with init() before and cleanup() after each run.
class tst_ScrollWidgetBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pageFitting_data();
    void pageFitting();
    void buttonPlacement_data();
    void buttonPlacement();
    void paging_data();
    void paging();
    void noMoveWhileSliding();
    void besideStopsAtTheEnds();
    void moveToAndEnsureVisible_data();
    void moveToAndEnsureVisible();
    void sizeHintCountsMaxItems();
    void pageIndentDefault();
    void wheel_data();
    void wheel();
    void keys_data();
    void keys();
    void widgetStrip();
    void widgetStripFocus();
    void widgetsCutUnderArrows();
    void arrowsAsLargeAsTheLooks_data();
    void arrowsAsLargeAsTheLooks();
    void arrowsReadInEveryState_data();
    void arrowsReadInEveryState();
};

void tst_ScrollWidgetBar::init()
{
    // Top-level widgets are listed even when hidden, so a bar left over from an earlier run is
    // caught here before it can take focus or events from the next one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ScrollWidgetBar::cleanup()
{
    // The bars and windows live on the stack of the test function and are gone by now, also when a
    // failed check returned early.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ScrollWidgetBar::pageFitting_data()
{
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<int>("expectedEnd");
    QTest::addColumn<bool>("prevShown");
    QTest::addColumn<bool>("nextShown");

    // Bar 200 long, page indent 10, indent 10: 180 for the run, 60 per column of 50.
    QTest::addRow("three of five") << columns(5, 50) << 0 << 0 << 3 << false << true;
    // Columns 2, 3 and 4 take the same 170 and reach the end, so only the way back is open.
    QTest::addRow("from the middle to the end") << columns(5, 50) << 2 << 2 << 5 << true << false;
    QTest::addRow("one short of the end") << columns(5, 50) << 1 << 1 << 4 << true << true;
    QTest::addRow("all fit") << columns(2, 30) << 0 << 0 << 2 << false << false;
    // The 300 long column exceeds the 180 by itself. It still counts as shown, otherwise the page
    // would be empty and the strip could not move past it.
    QTest::addRow("first always counts") << QList<int>{ 300, 50 } << 0 << 0 << 1 << false << true;
    QTest::addRow("long one alone from the second") << QList<int>{ 50, 300, 50 } << 1 << 1 << 2 << true << true;
    // A first column outside the range falls back to 0, not to the nearest valid column: 7 of five
    // does not become 4.
    QTest::addRow("first out of range") << columns(5, 50) << 7 << 0 << 3 << false << true;
    QTest::addRow("negative first") << columns(5, 50) << -1 << 0 << 3 << false << true;
    QTest::addRow("no columns") << QList<int>{} << 0 << 0 << 0 << false << false;
}

void tst_ScrollWidgetBar::pageFitting()
{
    QFETCH(QList<int>, lengths);
    QFETCH(int, first);
    QFETCH(int, expectedFirst);
    QFETCH(int, expectedEnd);
    QFETCH(bool, prevShown);
    QFETCH(bool, nextShown);

    // Each placement of the arrows gets a fresh bar and the same expected columns: setting the
    // buttons beside each other does not change what fits on a page.
    for (const bool beside : { false, true }) {
        TestBar bar(Qt::Horizontal, lengths);
        bar.setMargins(QMargins(6, 0, 7, 0));
        bar.setScrollButtonsBeside(beside);
        prepare(bar, 200);
        bar.setFirst(first);
        // The first column is compared twice because firstColumn() must itself be corrected by the
        // layout, not just the range reported as visible.
        QCOMPARE(bar.firstColumn(), expectedFirst);
        QCOMPARE(bar.firstVisibleColumn(), expectedFirst);
        QCOMPARE(bar.endVisibleColumn(), expectedEnd);
        if (!beside) {
            QCOMPARE(!bar.prevButton()->isHidden(), prevShown);
            QCOMPARE(!bar.nextButton()->isHidden(), nextShown);
        } else {
            // Beside: both show as soon as either way is open, each enabled only when it leads somewhere.
            const bool any = prevShown || nextShown;
            QCOMPARE(!bar.prevButton()->isHidden(), any);
            QCOMPARE(!bar.nextButton()->isHidden(), any);
            if (any) {
                QCOMPARE(bar.prevButton()->isEnabled(), prevShown);
                QCOMPARE(bar.nextButton()->isEnabled(), nextShown);
            }
        }
        // The view holds every column with indents between them and the margins.
        const int count = int(lengths.size());
        // Five columns of 50 give 6 + 7 + 4 * 10 + 250 = 303. With no columns the count of gaps is
        // -1, so the expected width is 13 - 10 = 3.
        int total = 6 + 7 + (count - 1) * 10;
        for (int length : lengths)
            total += length;
        QCOMPARE(bar.viewWidget()->width(), total);
        QCOMPARE(bar.viewWidget()->height(), 30);
        // Nothing slides here, so the view must already sit at the computed offset right after the
        // layout.
        QCOMPARE(bar.viewWidget()->pos(), bar.getViewOffset());
        bar.hide();
    }
}

void tst_ScrollWidgetBar::buttonPlacement_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("beside");

    QTest::addRow("horizontal") << Qt::Horizontal << false;
    QTest::addRow("horizontal beside") << Qt::Horizontal << true;
    QTest::addRow("vertical") << Qt::Vertical << false;
    QTest::addRow("vertical beside") << Qt::Vertical << true;
}

void tst_ScrollWidgetBar::buttonPlacement()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, beside);

    TestBar bar(orientation, columns(10, 50));
    bar.setScrollButtonsBeside(beside);
    prepare(bar, 200);
    // One page on, first column 3, both directions are open. That is needed to have both arrows
    // visible in the placement that hides an arrow leading nowhere.
    bar.moveNext();
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), 3);

    const int s = scrollerSide(*bar.prevButton());
    const bool horizontal = orientation == Qt::Horizontal;
    QRect prev, next;
    if (horizontal) {
        // With an arrow side of 17, the next button starts at 183 and the previous one at 0, or at
        // 166 when the two stand beside each other at the far end. Across the strip they fill the
        // whole 30.
        next = QRect(200 - s, 0, s, 30);
        prev = beside ? QRect(200 - 2 * s, 0, s, 30) : QRect(0, 0, s, 30);
    } else {
        next = QRect(0, 200 - s, 30, s);
        prev = beside ? QRect(0, 200 - 2 * s, 30, s) : QRect(0, 0, 30, s);
    }
    QVERIFY(bar.prevButton()->isVisible());
    QVERIFY(bar.nextButton()->isVisible());
    QCOMPARE(bar.prevButton()->geometry(), prev);
    QCOMPARE(bar.nextButton()->geometry(), next);
    // Clicking an arrow must not take the focus away from a widget in the strip.
    QCOMPARE(bar.prevButton()->focusPolicy(), Qt::NoFocus);
    QVERIFY(bar.prevButton()->hasMouseTracking());

    // The buttons drive the strip: a click on the previous one slides back.
    QTest::mouseClick(bar.prevButton(), Qt::LeftButton);
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), 0);
    // Back at column 0 the previous arrow leads nowhere: it is hidden when the arrows are at
    // opposite ends, and stays shown when they are beside each other.
    QCOMPARE(bar.prevButton()->isHidden(), !beside);
    bar.hide();
}

void tst_ScrollWidgetBar::paging_data()
{
    QTest::addColumn<AbstractScrollWidgetBar::MoveType>("type");
    QTest::addColumn<QList<bool>>("steps"); // true: next, false: previous
    QTest::addColumn<QList<int>>("firsts");

    using Bar = AbstractScrollWidgetBar;
    // Pages of three columns start at 0, 3, 6 and 9, so three steps end on a last page that holds
    // column 9 alone.
    QTest::addRow("pages forward") << Bar::MovePage << QList<bool>{ true, true, true } << QList<int>{ 3, 6, 9 };
    QTest::addRow("pages back") << Bar::MovePage << QList<bool>{ true, true, false, false } << QList<int>{ 3, 6, 3, 0 };
    // From the last page, only column 9 is shown: the next button is hidden.
    QTest::addRow("no page past the end") << Bar::MovePage << QList<bool>{ true, true, true, true }
                                          << QList<int>{ 3, 6, 9, 9 };
    // In item steps the first column moves by one, although three columns still show at a time.
    QTest::addRow("items forward") << Bar::MoveItem << QList<bool>{ true, true } << QList<int>{ 1, 2 };
    QTest::addRow("items back") << Bar::MoveItem << QList<bool>{ true, true, false } << QList<int>{ 1, 2, 1 };
    QTest::addRow("nothing before the first") << Bar::MovePage << QList<bool>{ false } << QList<int>{ 0 };
}

void tst_ScrollWidgetBar::paging()
{
    QFETCH(AbstractScrollWidgetBar::MoveType, type);
    QFETCH(QList<bool>, steps);
    QFETCH(QList<int>, firsts);

    // The steps of a row share one bar, so each step starts from where the one before it came to
    // rest.
    TestBar bar(Qt::Horizontal, columns(10, 50));
    bar.setMoveType(type);
    prepare(bar, 200);
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i))
            bar.moveNext();
        else
            bar.movePrev();
        waitForSlide(bar);
        QCOMPARE(bar.firstColumn(), firsts.at(i));
        // At rest the view sits at the page indent less everything before the first column.
        const int first = firsts.at(i);
        // For first column 3 this is 10 - 180 = -170, for 9 it is 10 - 540 = -530. The view moves
        // under a fixed bar, hence the negative positions.
        QCOMPARE(bar.viewWidget()->pos(), QPoint(10 - first * (50 + 10), 0));
        // When paging, the column after a page may be the count itself: from 9 the result is
        // min(12, 10) = 10, one past the last column. A step by items stays within the columns,
        // with 9 as the highest result.
        QCOMPARE(bar.nextColumn(first, false), type == AbstractScrollWidgetBar::MovePage ? qMin(first + 3, 10)
                                                                                          : qMin(first + 1, 9));
    }
    bar.hide();
}

void tst_ScrollWidgetBar::noMoveWhileSliding()
{
    TestBar bar(Qt::Horizontal, columns(10, 50));
    prepare(bar, 200);
    // The slide has to last long enough to be still running when the calls below are made; the
    // settings go in before the move that uses them.
    bar.setAmimationSettings(400, QEasingCurve::Linear);
    bar.moveNext();
    QVERIFY(bar.isScrollAnimationRunning());
    // The first column takes its new value as the slide starts. Code that reads it in the middle
    // of a slide gets the target, not what the eye sees.
    QCOMPARE(bar.firstColumn(), 3);
    // Calls made during a slide are dropped, not queued, so the strip comes to rest at column 3
    // and at -170.
    bar.moveNext();
    bar.movePrev();
    QCOMPARE(bar.firstColumn(), 3);
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), 3);
    QCOMPARE(bar.viewWidget()->pos(), QPoint(10 - 3 * 60, 0));
    bar.hide();
}

void tst_ScrollWidgetBar::besideStopsAtTheEnds()
{
    // Beside, both arrows stay shown at either end; the disabled one, reached
    // by keys or the wheel, must not wrap the strip round to its start.
    TestBar bar(Qt::Horizontal, columns(10, 50));
    bar.setScrollButtonsBeside(true);
    prepare(bar, 200);
    // Column 9 begins the last page (0, 3, 6, 9), so the strip comes to rest with it first and
    // nothing further to show.
    bar.moveTo(9);
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), 9);
    // Shown but disabled is the state that matters here: a check on visibility alone would let the
    // key below move the strip.
    QVERIFY(bar.nextButton()->isVisible() && !bar.nextButton()->isEnabled());
    QTest::keyClick(&bar, Qt::Key_Right);
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), 9);

    bar.moveTo(0);
    waitForSlide(bar);
    QVERIFY(bar.prevButton()->isVisible() && !bar.prevButton()->isEnabled());
    QTest::keyClick(&bar, Qt::Key_Left);
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), 0);
    bar.hide();
}

void tst_ScrollWidgetBar::moveToAndEnsureVisible_data()
{
    QTest::addColumn<AbstractScrollWidgetBar::MoveType>("type");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("expectedFirst");

    using Bar = AbstractScrollWidgetBar;
    // Paging keeps to the page starts: 7 lies on the page 6 to 8, so 6 becomes first, not 7.
    QTest::addRow("page holding 7") << Bar::MovePage << columns(10, 50) << 7 << 6;
    QTest::addRow("already on the first page") << Bar::MovePage << columns(10, 50) << 2 << 0;
    // Item steps stop as soon as the target shows: from 5 the columns 5, 6 and 7 fit in 170 of the
    // 180, whereas from 4 column 7 is still outside.
    QTest::addRow("item steps reach 7") << Bar::MoveItem << columns(10, 50) << 7 << 5;
    // The valid targets are 0 to 9. The count itself and -1 leave the strip where it was.
    QTest::addRow("out of range") << Bar::MovePage << columns(10, 50) << 10 << 0;
    QTest::addRow("negative") << Bar::MovePage << columns(10, 50) << -1 << 0;
    // Column 0 and the long one would need 50 + 10 + 300 = 360, so the first page holds column 0
    // alone and the next one starts at 1.
    QTest::addRow("long column alone") << Bar::MovePage << QList<int>{ 50, 300, 50 } << 1 << 1;
}

void tst_ScrollWidgetBar::moveToAndEnsureVisible()
{
    QFETCH(AbstractScrollWidgetBar::MoveType, type);
    QFETCH(QList<int>, lengths);
    QFETCH(int, target);
    QFETCH(int, expectedFirst);

    // Both calls start from a fresh bar at column 0 and have to end at the same first column.
    for (const bool viaEnsure : { false, true }) {
        TestBar bar(Qt::Horizontal, lengths);
        bar.setMoveType(type);
        prepare(bar, 200);
        if (viaEnsure)
            bar.ensureVisible(target);
        else
            bar.moveTo(target);
        waitForSlide(bar);
        QCOMPARE(bar.firstColumn(), expectedFirst);
        // Rows with an invalid target have no column that could be visible, so they are checked by
        // the first column only.
        if (target >= 0 && target < lengths.size()) {
            QVERIFY(bar.firstVisibleColumn() <= target);
            QVERIFY(target < bar.endVisibleColumn());
        }
        bar.hide();
    }
}

void tst_ScrollWidgetBar::sizeHintCountsMaxItems()
{
    QList<int> thickness(10, 20);
    thickness[8] = 44; // outside the counted run, still sets the thickness
    TestBar bar(Qt::Horizontal, columns(10, 50), thickness);
    bar.setPageIndent(10);
    bar.setItemIndent(10);
    bar.setMargins(QMargins(1, 2, 3, 4));
    bar.setMaxViewItemCount(3);
    // Along the strip: three columns 150, two gaps 20, two page indents 20 and margins 1 + 3 make
    // 194. Across: the thickest of all ten columns, 44, and margins 2 + 4 make 50.
    QCOMPARE(bar.sizeHint(), QSize(3 * 50 + 2 * 10 + 2 * 10 + 1 + 3, 44 + 2 + 4));
    // A limit of 0 means no limit: all ten columns and their nine gaps count, 500 + 90 + 20 + 4 =
    // 614.
    bar.setMaxViewItemCount(0);
    QCOMPARE(bar.sizeHint().width(), 10 * 50 + 9 * 10 + 2 * 10 + 1 + 3);

    TestBar vertical(Qt::Vertical, columns(4, 30), QList<int>{ 10, 25, 12, 8 });
    vertical.setPageIndent(0);
    vertical.setItemIndent(0);
    vertical.setMaxViewItemCount(2);
    // Two columns of 30 without indents make 60 along. The width is the largest thickness, 25.
    QCOMPARE(vertical.sizeHint(), QSize(25, 60));
}

void tst_ScrollWidgetBar::pageIndentDefault()
{
    TestBar bar(Qt::Horizontal, columns(3, 50));
    // Until it is set, the page indent equals the side of an arrow, so an arrow at either end
    // covers the indent and not the first or last column. An explicit value then replaces it.
    QCOMPARE(bar.pageIndent(), scrollerSide(*bar.prevButton()));
    QCOMPARE(bar.prevButton()->sizeHint(), QSize(bar.pageIndent(), bar.pageIndent()));
    bar.setPageIndent(7);
    QCOMPARE(bar.pageIndent(), 7);
    QCOMPARE(bar.itemIndent(), 20);
    QCOMPARE(bar.focusPolicy(), Qt::WheelFocus);
}

void tst_ScrollWidgetBar::wheel_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<bool>("accepted");

    // Every bar starts on its second page (first column 3).
    QTest::addRow("down scrolls forward") << Qt::Horizontal << QPoint(0, -120) << 6 << true;
    QTest::addRow("up scrolls back") << Qt::Horizontal << QPoint(0, 120) << 0 << true;
    // The larger of the two parts decides: 120 sideways beats 40 upwards, and a negative value
    // scrolls forward.
    QTest::addRow("sideways wins when larger") << Qt::Horizontal << QPoint(-120, 40) << 6 << true;
    // A horizontal bar takes a purely vertical turn, but not one that is mainly vertical with a
    // sideways part. It leaves the event unaccepted and does not move.
    QTest::addRow("diagonal on a horizontal bar") << Qt::Horizontal << QPoint(60, -120) << 3 << false;
    QTest::addRow("equal diagonal on a horizontal bar") << Qt::Horizontal << QPoint(-120, -120) << 3 << false;
    // The same turn on a vertical bar runs mainly along the strip, so it is taken and moves on by
    // a page to 6.
    QTest::addRow("diagonal on a vertical bar") << Qt::Vertical << QPoint(60, -120) << 6 << true;
    QTest::addRow("vertical bar, up") << Qt::Vertical << QPoint(0, 120) << 0 << true;
}

void tst_ScrollWidgetBar::wheel()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QPoint, delta);
    QFETCH(int, expectedFirst);
    QFETCH(bool, accepted);

    TestBar bar(orientation, columns(10, 50));
    prepare(bar, 200);
    bar.moveNext();
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), 3);

    // The point lies inside the bar in both orientations, as it is 30 across. The delta is passed
    // as the angle delta; the pixel delta stays null.
    const QPointF position(15, 15);
    QWheelEvent event(position, bar.mapToGlobal(position), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &event);
    // Checked before waiting for the slide, because acceptance is settled as soon as sendEvent()
    // returns. An event that is not accepted can go on to a scrolling parent.
    QCOMPARE(event.isAccepted(), accepted);
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), expectedFirst);
    bar.hide();
}

void tst_ScrollWidgetBar::keys_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedFirst");

    QTest::addRow("right on horizontal") << Qt::Horizontal << int(Qt::Key_Right) << 6;
    QTest::addRow("left on horizontal") << Qt::Horizontal << int(Qt::Key_Left) << 0;
    // Only the two arrow keys along the strip move it; from column 3 the others leave it at 3.
    QTest::addRow("down ignored on horizontal") << Qt::Horizontal << int(Qt::Key_Down) << 3;
    QTest::addRow("down on vertical") << Qt::Vertical << int(Qt::Key_Down) << 6;
    QTest::addRow("up on vertical") << Qt::Vertical << int(Qt::Key_Up) << 0;
    QTest::addRow("right ignored on vertical") << Qt::Vertical << int(Qt::Key_Right) << 3;
}

void tst_ScrollWidgetBar::keys()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, key);
    QFETCH(int, expectedFirst);

    TestBar bar(orientation, columns(10, 50));
    prepare(bar, 200);
    bar.moveNext();
    waitForSlide(bar);
    QTest::keyClick(&bar, Qt::Key(key));
    waitForSlide(bar);
    QCOMPARE(bar.firstColumn(), expectedFirst);
    bar.hide();
}

void tst_ScrollWidgetBar::widgetStrip()
{
    ScrollWidgetBar bar(nullptr, Qt::Horizontal);
    bar.setItemIndent(5);
    bar.setMargins(QMargins(2, 3, 0, 0));
    QList<QLabel *> labels;
    // The widgets are added, and one is hidden, within one update; the geometry is checked only
    // after endUpdate().
    bar.beginUpdate();
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QStringLiteral("Item %1").arg(i));
        label->setFixedSize(40 + i, 20);
        labels.append(label);
        bar.addWidget(label);
    }
    QVERIFY(bar.isUpdating());
    // Hidden explicitly while the bar itself is not shown yet. The geometry expected below
    // requires the layout to tell this label from the others, which are not visible at this point
    // either.
    labels.at(1)->hide();
    bar.endUpdate();
    QVERIFY(!bar.isUpdating());

    QCOMPARE(bar.getWidgetCount(), 4);
    QCOMPARE(bar.getColumnCount(), 4);
    QCOMPARE(bar.getColumnIndex(labels.at(2)), 2);
    QCOMPARE(bar.getColumnIndex(&bar), -1);
    QCOMPARE(labels.at(0)->parentWidget(), bar.viewWidget());
    // A hidden widget takes no room but still counts as a column.
    QCOMPARE(labels.at(0)->geometry(), QRect(2, 3, 40, 20));
    // Label 1 takes neither its own length nor a gap: label 2 starts at 2 + 40 + 5 = 47 and label
    // 3 at 47 + 42 + 5 = 94.
    QCOMPARE(labels.at(2)->geometry(), QRect(2 + 40 + 5, 3, 42, 20));
    QCOMPARE(labels.at(3)->geometry(), QRect(2 + 40 + 5 + 42 + 5, 3, 43, 20));
    QCOMPARE(bar.getColumnSize(2), QSize(42, 20));
    // An index past the end gives an invalid size, -1 by -1, and not an empty one of 0 by 0.
    QCOMPARE(bar.getColumnSize(9), QSize());

    bar.resize(120, 20);
    bar.show();
    bar.removeWidget(labels.at(0));
    QCOMPARE(bar.getWidgetCount(), 3);
    QCOMPARE(bar.getWidget(0), labels.at(1));
    // The caller deals with a removed widget: it stays where it was.
    QCOMPARE(labels.at(0)->parentWidget(), bar.viewWidget());
    QVERIFY(labels.at(0)->isVisible());
    // With label 0 gone and label 1 hidden, label 2 moves up to the left margin. The removed label
    // is still a child of the view and is destroyed with it unless the caller takes it out.
    QCOMPARE(labels.at(2)->geometry(), QRect(2, 3, 42, 20));
    bar.hide();
}

void tst_ScrollWidgetBar::widgetStripFocus()
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *bar = new ScrollWidgetBar(&window, Qt::Horizontal);
    bar->setPageIndent(0);
    bar->setItemIndent(0);
    bar->setGeometry(0, 30, 100, 30);
    QList<QLineEdit *> edits;
    for (int i = 0; i < 6; ++i) {
        auto *edit = new SmallEdit;
        edits.append(edit);
        bar->addWidget(edit);
    }
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar->updateLayout();
    // Without indents two edits take 80 of the 100 and a third would need 120, so edit 2 starts
    // outside the visible columns.
    QCOMPARE(bar->endVisibleColumn(), 2);

    edits.at(1)->setFocus();
    QTRY_VERIFY(edits.at(1)->hasFocus());
    // Tab from the second edit goes to the third and slides it into view.
    QTest::keyClick(edits.at(1), Qt::Key_Tab);
    QTRY_VERIFY(edits.at(2)->hasFocus());
    waitForSlide(*bar);
    // Only the visibility of the focused edit is required, not a particular first column. The
    // focus moves at once, the columns follow with the slide.
    QVERIFY(bar->firstVisibleColumn() <= 2 && 2 < bar->endVisibleColumn());
    QTest::keyClick(edits.at(2), Qt::Key_Backtab);
    QTRY_VERIFY(edits.at(1)->hasFocus());
    waitForSlide(*bar);
    QVERIFY(bar->firstVisibleColumn() <= 1 && 1 < bar->endVisibleColumn());
    Q_UNUSED(before);
}

void tst_ScrollWidgetBar::widgetsCutUnderArrows()
{
    ScrollWidgetBar bar(nullptr, Qt::Horizontal);
    bar.setPageIndent(12);
    bar.setItemIndent(0);
    QList<QLineEdit *> edits;
    for (int i = 0; i < 6; ++i) {
        edits.append(new SmallEdit);
        bar.addWidget(edits.last());
    }
    // Page indents of 12 leave 106 of the 130, enough for two edits of 40 but not for three, so a
    // page is two columns.
    bar.resize(130, 24);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QWidget *view = bar.viewWidget();

    // Whatever lies under a shown arrow is cut from the view, in the view's
    // coordinates wherever the slide has put it.
    const auto shows = [&](const QPoint &inBar) { return view->mask().contains(inBar - view->pos()); };
    QVERIFY(bar.nextButton()->isVisible());
    QVERIFY(!bar.prevButton()->isVisible());
    QVERIFY(!shows(bar.nextButton()->geometry().center()));
    // At rest the view starts at the page indent, 12, so this point is at -7 in the view's own
    // coordinates. The mask therefore has to reach beyond the view's left edge.
    QVERIFY(shows(QPoint(5, 12)));
    QVERIFY(shows(QPoint(60, 12)));

    bar.moveNext();
    QVERIFY(bar.isScrollAnimationRunning());
    waitForSlide(bar);
    // The second page has columns on both sides, so both arrows show and both areas must be cut.
    // The view has moved as well, and a mask left at its old coordinates would cut the wrong
    // strip.
    QCOMPARE(bar.firstColumn(), 2);
    QVERIFY(bar.prevButton()->isVisible());
    QVERIFY(!shows(bar.prevButton()->geometry().center()));
    QVERIFY(!shows(bar.nextButton()->geometry().center()));
    QVERIFY(shows(QPoint(60, 12)));

    // With nothing to scroll no arrow shows and nothing is cut.
    bar.movePrev();
    waitForSlide(bar);
    // Six edits of 40 and two indents of 12 take 264, which fits in 400.
    bar.resize(400, 24);
    QVERIFY(bar.prevButton()->isHidden() && bar.nextButton()->isHidden());
    // An empty mask means no clipping at all in Qt. The helper above cannot be used here, since an
    // empty region contains no point.
    QVERIFY(view->mask().isEmpty());
    QVERIFY(edits.at(0)->isVisible());
}

void tst_ScrollWidgetBar::arrowsAsLargeAsTheLooks_data()
{
    RibbonLooks::addLooks();
}

// A strip's arrow is a control of the look's own size: its button as large
// as the scroll bar's arrow button, its arrow as large as the one drawn
// there (a tab row's and a popup's arrows were 4x7 px in a 9 px strip).
void tst_ScrollWidgetBar::arrowsAsLargeAsTheLooks()
{
    QFETCH(int, look);
    // The style is kept by name because the application owns the style object and may delete it
    // when another is set.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    // Runs on every way out, also when a failed check returns early. Being declared before the
    // widgets, it runs after they are destroyed.
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(before); });

    QScrollBar scroll(Qt::Horizontal);
    scroll.setRange(0, 100);
    // The middle of the range keeps both arrow buttons of the scroll bar enabled, so the measured
    // arrow is drawn in its normal colours.
    scroll.setValue(50);
    scroll.resize(200, scroll.sizeHint().height());
    QStyleOptionSlider option;
    option.initFrom(&scroll);
    // initFrom() fills in only the general widget state; the slider's own values have to be set by
    // hand to match the scroll bar above.
    option.rect = scroll.rect();
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = 50;
    option.pageStep = 10;
    option.subControls = QStyle::SC_All;
    const QRect addLine = scroll.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &scroll);
    // A look without arrow buttons on its scroll bar would leave nothing to compare with, so this
    // is checked before measuring.
    QVERIFY(!addLine.isEmpty());
    const QRect lookArrow = inkBounds(scroll.grab().toImage().copy(addLine));
    QVERIFY2(!lookArrow.isEmpty(), "no arrow on the scroll bar");

    for (const Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        // The indents keep their defaults here, unlike in prepare(), so the strip is laid out with
        // the look's own arrow size.
        TestBar bar(orientation, columns(10, 50), QList<int>(10, 24));
        if (orientation == Qt::Horizontal)
            bar.resize(200, 24);
        else
            bar.resize(120, 200);
        bar.show();
        bar.updateLayout();
        QWidget *next = bar.nextButton();
        QVERIFY(next->isVisible());
        const int along = orientation == Qt::Horizontal ? next->width() : next->height();
        QVERIFY2(along >= addLine.width(), qPrintable(QStringLiteral("%1 px against the scroll bar's %2")
                                                          .arg(along).arg(addLine.width())));
        const QRect arrow = inkBounds(next->grab().toImage());
        // Pointing along the strip: the scroll bar's arrow, turned if need be.
        const QSize drawn = orientation == Qt::Horizontal ? arrow.size() : arrow.size().transposed();
        QVERIFY2(drawn.width() >= lookArrow.width() && drawn.height() >= lookArrow.height(),
                 qPrintable(QStringLiteral("%1x%2 against the scroll bar's %3x%4")
                                .arg(drawn.width()).arg(drawn.height()).arg(lookArrow.width()).arg(lookArrow.height())));
    }
}

void tst_ScrollWidgetBar::arrowsReadInEveryState_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("beside");
    // Each look gives four rows, light or dark window with the arrows apart or beside each other.
    for (const auto &[name, look] : RibbonLooks::looks()) {
        for (const bool dark : { false, true }) {
            for (const bool beside : { false, true })
                QTest::addRow("%s%s%s", name, dark ? ", dark window" : "", beside ? ", beside" : "")
                    << look << dark << beside;
        }
    }
}

// The forward arrow reads 3:1 on its face at rest, under the pointer and
// held, on the look's window and on a dark one (held, it read 2.6:1).
void tst_ScrollWidgetBar::arrowsReadInEveryState()
{
    QFETCH(int, look);
    QFETCH(bool, dark);
    QFETCH(bool, beside);
    const QString before = QApplication::style()->name();
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(before); });

    TestBar bar(Qt::Horizontal, columns(10, 50), QList<int>(10, 40));
    if (dark) {
        // The bar's own palette is copied and only four roles are changed, so the other colours
        // remain those of the look.
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
        bar.setPalette(palette);
    }
    bar.setScrollButtonsBeside(beside);
    prepare(bar, 200);
    // At column 3 there are pages on both sides, so the forward arrow is enabled and drawn in its
    // normal colours.
    bar.moveNext();
    waitForSlide(bar);
    auto *next = qobject_cast<QAbstractButton *>(bar.nextButton());
    QVERIFY(next && next->isVisible() && next->isEnabled());
    for (const char *state : { "at rest", "hovered", "held" }) {
        // The attribute is set directly, so no real pointer is needed. Held implies hovered, as it
        // does when a mouse button is pressed over the arrow.
        next->setAttribute(Qt::WA_UnderMouse, qstrcmp(state, "at rest") != 0);
        next->setDown(qstrcmp(state, "held") == 0);
        const QImage image = next->grab().toImage();
        const QColor face = QColor::fromRgb(commonest(image));
        // 1.0 is the contrast of a colour with itself, the lowest possible ratio. The best pixel
        // counts and not the average, because smoothed edges are paler than the core of the arrow.
        double strongest = 1.0;
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x)
                strongest = qMax(strongest, StyleHelper::contrastRatio(image.pixelColor(x, y), face));
        }
        QVERIFY2(strongest >= 3.0,
                 qPrintable(QStringLiteral("%1: %2:1 on %3").arg(QLatin1String(state)).arg(strongest).arg(face.name())));
    }
    // Leaves the button released before the bar is destroyed.
    next->setDown(false);
}

// Provides main() with an application object and runs the slots. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_ScrollWidgetBar)
#include "tst_scrollwidgetbar.moc"
