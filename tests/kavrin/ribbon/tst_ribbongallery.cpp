/*
 * Drives the ribbon gallery widgets through their public calls, synthetic mouse, wheel and key
 * events, and pixels read back from grabbed images. Items go into a group, a gallery lays that
 * group out in its viewport, and the tests read the result through itemRect, selectedIndex,
 * currentItem and signal spies. The selection follows the pointer and the keys, while the current
 * item is the one a click or Enter settles on; galleries that share a group share both. Later
 * tests place a gallery in a real ribbon window with a popup menu, and compare frame colours or
 * record painted regions. Those that change the application style put a common style back when
 * they end, because the style is shared by the whole process.
 */
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/ribbon/OfficePopupMenu.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryButton.h"
#include "kavrin/ribbon/RibbonGalleryControl.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/ribbon/RibbonGallery_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonMdiArea.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonWorkspace.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/styles/StyleHelper.h"

#include <QtTest>
#include <QtWidgets>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace Kavrin;
using Size = RibbonControlSizeDefinition;

namespace {

// With separator set, the item is laid out as a caption row across the full width instead of a
// swatch; the text is then the caption.
RibbonGalleryItem *newItem(const QString &text, bool separator = false)
{
    auto *item = new RibbonGalleryItem;
    item->setText(text);
    item->setSeparator(separator);
    return item;
}

// A gallery 200 wide without scroll bar, so that the items rectangle is the
// whole widget: three 64-wide items fit in a row.
struct Fixture
{
    // With the default size, 200 x 100, a row holds three items (3 x 64 = 192) and the view shows
    // two full rows of 48 with 4 pixels of a third. Tests that need more rows in view resize the
    // gallery afterwards.
    explicit Fixture(int items = 10, QSize size = QSize(200, 100))
    {
        for (int i = 0; i < items; ++i)
            group.appendItem(newItem(QStringLiteral("Item %1").arg(i)));
        // Switched off before the group is set, so no layout gives up width to a bar. Three items
        // leave only 8 pixels spare in a row, and a bar wider than that would push the third item
        // down and upset the expected positions.
        gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gallery.resize(size);
        gallery.setGalleryGroup(&group);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    }
    // Item rectangles are relative to the view and move with the scroll offset, so a point taken
    // here holds only until the next scroll or layout.
    QPoint centre(int index) const { return gallery.itemRect(index).center(); }

    // Declared before the gallery, so it is destroyed after it: the gallery leaves a group that
    // still exists.
    RibbonGalleryGroup group;
    RibbonGallery gallery;
};

// The four studio themes, then the office look and the family look.
const std::pair<const char *, int> looks[] = { { "LightGray", 0 }, { "Gray", 1 },  { "DarkGray", 2 },
                                               { "Black", 3 },     { "Office", -1 }, { "Common", -2 } };

// Builds a new style on each call and keeps no pointer to it; the callers hand it to
// QApplication::setStyle, which takes ownership. The value -1 has to be tested before the general
// negative case, or the office look would come out as the common style. Values from 0 up are cast
// straight to a theme, so 2 gives the row named DarkGray.
QStyle *lookStyle(int look)
{
    if (look == -1)
        return new OfficeStyle;
    if (look < 0)
        return new CommonStyle;
    auto *studio = new AdobePhotoshopStyle;
    studio->setTheme(AdobePhotoshopStyle::Theme(look));
    return studio;
}

// A gallery with a border and a popup button in a ribbon group, on a shown
// main window.
struct InRibbon
{
    // Fills the group first, then configures the gallery, places it in the ribbon and gives it its
    // menu, and shows the window last. It does not wait for exposure, so a test must do that
    // before it grabs pixels or sends mouse moves.
    InRibbon()
    {
        for (int i = 0; i < 12; ++i)
            group.appendItem(newItem(QString::number(i)));
        RibbonGroup *ribbonGroup = window.ribbonBar()->addPage(QStringLiteral("Page"))->addGroup(QStringLiteral("Group"));
        gallery->setBorderVisible(true);
        gallery->setRowCount(1);
        gallery->setGalleryGroup(&group);
        ribbonGroup->addControl(new RibbonGalleryControl(ribbonGroup, gallery));
        // Setting the menu also gives the gallery its column of three buttons, scroll up, scroll
        // down and popup, which the frame tests look for.
        gallery->setPopupMenu(&menu);
        window.resize(700, 400);
        window.show();
    }

    // Members are destroyed in reverse order: the menu goes first, then the window, and the group
    // last. The group therefore outlives the gallery placed in the window.
    RibbonGalleryGroup group;
    RibbonMainWindow window;
    RibbonGallery *gallery = new RibbonGallery;
    OfficePopupMenu menu;
};

// A gallery whose items can be dragged out.
class DragGallery : public RibbonGallery
{
public:
    int drags = 0;
    bool withData = false;

protected:
    // Each call means that the gallery took a pointer move for the start of a drag, so the counter
    // shows how often that happened. Null, the answer while withData is false, lets the test reach
    // this point without entering a real drag loop, which would block.
    QMimeData *createMimeData(RibbonGalleryItem *) override
    {
        ++drags;
        return withData ? new QMimeData : nullptr;
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase. A slot ending
// in _data is not a test itself: it fills the table of rows for the slot of the same name, which
// then runs once per row.
class tst_RibbonGallery : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the style is seen to before any gallery or item is
    // created.
    void initTestCase() { CommonStyle::ensureStyle(); }
    void itemData();
    void itemStyleOption();
    void layoutRows();
    void zeroSizeLaysOutWide();
    void columnBounds();
    void hoverClearsOnSeparatorAndDisabled();
    void clickingHandledKeepsPopup();
    void sharedGroupMirrorsSelection();
    void groupChangesResetGalleries();
    void groupAndGalleryLifetimes();
    void wheelScrollsByRow_data();
    void wheelScrollsByRow();
    void keysAtEnds();
    void dragRules();
    void ensureVisibleShowsCaption();
    void scrollToMaximumIsImmediate();
    void overflowShowsScrollBar();
    void unsizedGalleryFitsItsItems();
    void controlColumnSteps();
    void controlInSimplifiedBar();
    void scrollButtons();
    void popupCoversGallery();
    void officePopupGrip();
    void scrollAreaClampsRange();
    void mdiTabBarPlacement();
    void edgesStandOut_data();
    void edgesStandOut();
    void outlineRunsRound_data();
    void outlineRunsRound();
    void hoverRepaintsFrame();
};

// The edit and display roles share one value: text written through the edit role is read back
// through the display role. A role that was never set gives an invalid variant.
void tst_RibbonGallery::itemData()
{
    RibbonGalleryItem item;
    item.setText(QStringLiteral("Red"));
    QCOMPARE(item.data(Qt::EditRole).toString(), QStringLiteral("Red"));
    item.setData(Qt::EditRole, QStringLiteral("Blue"));
    QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("Blue"));
    QVERIFY(!item.data(Qt::UserRole).isValid());
    item.setToolTip(QStringLiteral("tip"));
    QCOMPARE(item.toolTip(), QStringLiteral("tip"));
    // A value that does not convert to an icon gives none.
    item.setData(Qt::DecorationRole, QPoint(1, 2));
    RibbonGallery gallery;
    RibbonGalleryItemStyleOption option;
    // Going through the style option is the point here, since that is where the stored QPoint has
    // to be turned into an icon.
    item.initStyleOption(&option, &gallery, QRect(0, 0, 64, 48), true, false, false, false);
    QVERIFY(option.icon.isNull());
}

// Checks how an item describes itself to the style: flags become state bits, and the label takes
// its height from the bottom of the rectangle.
void tst_RibbonGallery::itemStyleOption()
{
    RibbonGalleryGroup group;
    for (int i = 0; i < 8; ++i)
        group.appendItem(new RibbonGalleryItem);
    RibbonGallery gallery;
    gallery.setLabelsVisible(true);
    gallery.setGalleryGroup(&group);
    RibbonGalleryItemStyleOption option;
    group.item(7)->initStyleOption(&option, &gallery, QRect(0, 0, 64, 60), true, true, true, false);
    // These items have no text, so the label falls back to one made from the index in the group:
    // item 7 reads "Item 7".
    QCOMPARE(option.text, QStringLiteral("Item 7"));
    QCOMPARE(option.state, QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Off);
    // The label height comes from the gallery's font and a fixed sample text, not from the item's
    // own text, so that labels in a gallery are equally high.
    const int label = QFontMetrics(gallery.font()).boundingRect(QStringLiteral("XX")).height();
    QCOMPARE(option.labelHeight, label);
    // The rectangle left for the picture is the given one less the label: with a label of 16, the
    // height of 60 becomes 44.
    QCOMPARE(option.rect, QRect(0, 0, 64, 60 - label));
    QCOMPARE(option.margins, QMargins(4, 4, 4, 4));

    RibbonGalleryItem separator;
    separator.setSeparator(true);
    // The option is deliberately the one filled above. The separator must overwrite the old label
    // height, margins and text, not merely leave them alone. With the enabled flag false, the
    // state holds State_On and nothing else.
    separator.initStyleOption(&option, &gallery, QRect(0, 0, 64, 60), false, false, false, true);
    QCOMPARE(option.labelHeight, 0);
    QCOMPARE(option.margins, QMargins());
    QVERIFY(option.text.isEmpty());
    QCOMPARE(option.state, QStyle::State_On);
}

// Lays out four items, a caption and one more item, and checks rows, the caption's width and the
// seam below the caption.
void tst_RibbonGallery::layoutRows()
{
    Fixture f(0);
    for (int i = 0; i < 4; ++i)
        f.group.appendItem(newItem(QString::number(i)));
    f.group.appendItem(newItem(QStringLiteral("Caption"), true));
    f.group.appendItem(newItem(QStringLiteral("after")));
    // Cells are 64 x 48. Item 3 would end at 4 x 64 = 256, beyond the width of 200, so it wraps to
    // x = 0, y = 48.
    QCOMPARE(f.gallery.itemRect(0).topLeft(), QPoint(0, 0));
    QCOMPARE(f.gallery.itemRect(1).topLeft(), QPoint(64, 0));
    QCOMPARE(f.gallery.itemRect(2).topLeft(), QPoint(128, 0));
    QCOMPARE(f.gallery.itemRect(3).topLeft(), QPoint(0, 48));
    const QRect caption = f.gallery.itemRect(4);
    // The caption closes the unfinished second row and starts below it, at 2 x 48 = 96. It runs
    // from x = 0 to 199, the whole width.
    QCOMPARE(caption.top(), 96);
    QCOMPARE(caption.left(), 0);
    QCOMPARE(caption.right(), 199);
    // The next row starts on the caption's last pixel row.
    f.gallery.resize(200, 400);
    QCOMPARE(f.gallery.itemRect(5).top(), f.gallery.itemRect(4).bottom());
    // The group has six items; an index past the end gives an empty rectangle, so callers can ask
    // without checking the count first.
    QCOMPARE(f.gallery.itemRect(99), QRect(0, 0, 0, 0));
}

// A gallery without any size must still get a usable layout, not one column or a division by zero
// width.
void tst_RibbonGallery::zeroSizeLaysOutWide()
{
    RibbonGalleryGroup group;
    for (int i = 0; i < 100; ++i)
        group.appendItem(newItem(QString::number(i)));
    RibbonGallery gallery;
    gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery.setGeometry(0, 0, 0, 0);
    gallery.setGalleryGroup(&group);
    // Everything on one row of a 32000-wide rectangle.
    QCOMPARE(gallery.itemRect(99).topLeft(), QPoint(99 * 64, 0));
}

// The column count is a wish held between two optional bounds, where -1 stands for not set.
void tst_RibbonGallery::columnBounds()
{
    RibbonGallery gallery;
    // No count was asked for yet, so the maximum alone decides what is reported; taking it away
    // brings back -1.
    gallery.setMaximumColumnCount(3);
    QCOMPARE(gallery.columnCount(), 3);
    gallery.setMaximumColumnCount(-1);
    QCOMPARE(gallery.columnCount(), -1);
    // With neither a count nor a maximum, the minimum answers.
    gallery.setMinimumColumnCount(2);
    QCOMPARE(gallery.columnCount(), 2);
    gallery.setMaximumColumnCount(5);
    // Bounds are now 2 to 5: asking for 9 gives 5, and asking for 0 below gives 2.
    gallery.setColumnCount(9);
    QCOMPARE(gallery.columnCount(), 5);
    gallery.setColumnCount(0);
    QCOMPARE(gallery.columnCount(), 2);
}

// Moving onto something that cannot be chosen must clear the selection, so that the item left
// behind does not stay highlighted.
void tst_RibbonGallery::hoverClearsOnSeparatorAndDisabled()
{
    Fixture f(3);
    f.group.appendItem(newItem(QStringLiteral("Caption"), true));
    auto *disabled = newItem(QStringLiteral("off"));
    disabled->setEnabled(false);
    f.group.appendItem(disabled);
    // The three items fill the first row, the caption starts at y = 48 and the disabled item lies
    // below it. The extra height brings all of them into view, so that the pointer can reach their
    // centres.
    f.gallery.resize(200, 300);
    QSignalSpy selection(&f.gallery, &RibbonGallery::selectionChanged);
    QTest::mouseMove(f.gallery.viewport(), f.centre(1));
    QCOMPARE(f.gallery.selectedIndex(), 1);
    QTest::mouseMove(f.gallery.viewport(), f.centre(3));
    QCOMPARE(f.gallery.selectedIndex(), -1);
    QTest::mouseMove(f.gallery.viewport(), f.centre(0));
    QCOMPARE(f.gallery.selectedIndex(), 0);
    QTest::mouseMove(f.gallery.viewport(), f.centre(4));
    QCOMPARE(f.gallery.selectedIndex(), -1);
    // One signal for each of the four moves: to 1, to none, to 0 and to none again.
    QCOMPARE(selection.count(), 4);
}

// A receiver of itemClicking can claim the click through the bool reference. That holds back
// itemClicked only: the press is still reported and the item still becomes current.
void tst_RibbonGallery::clickingHandledKeepsPopup()
{
    for (const bool handle : { false, true }) {
        Fixture f(5);
        QSignalSpy clicked(&f.gallery, &RibbonGallery::itemClicked);
        QSignalSpy pressed(&f.gallery, &RibbonGallery::itemPressed);
        // Sender and receiver live in the same thread, so the connection is direct and the lambda
        // writes handled before the emit returns. A queued connection could not give its answer
        // back this way.
        connect(&f.gallery, &RibbonGallery::itemClicking, &f.gallery,
                [handle](RibbonGalleryItem *, bool &handled) { handled = handle; });
        // Two moves, so that the selection has passed from one item to the next and rests on item
        // 2 before the click.
        QTest::mouseMove(f.gallery.viewport(), f.centre(1));
        QTest::mouseMove(f.gallery.viewport(), f.centre(2));
        QCOMPARE(f.gallery.selectedIndex(), 2);
        QTest::mouseClick(f.gallery.viewport(), Qt::LeftButton, {}, f.centre(2));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(clicked.count(), handle ? 0 : 1);
        QCOMPARE(f.gallery.currentItem(), f.group.item(2));
    }
}

// A change in one gallery is carried through the common group to the others.
void tst_RibbonGallery::sharedGroupMirrorsSelection()
{
    Fixture f(6);
    RibbonGallery other;
    other.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    other.resize(200, 100);
    other.setGalleryGroup(&f.group);
    QSignalSpy mine(&f.gallery, &RibbonGallery::selectionChanged);
    QSignalSpy theirs(&other, &RibbonGallery::selectionChanged);
    QSignalSpy theirCurrent(&other, &RibbonGallery::currentItemChanged);
    f.gallery.setSelectedIndex(4);
    QCOMPARE(other.selectedIndex(), 4);
    // One signal on each side shows that the mirrored change does not bounce back to the gallery
    // it came from.
    QCOMPARE(mine.count(), 1);
    QCOMPARE(theirs.count(), 1);
    // Mirroring must leave painting switched on in the other gallery; with updates disabled it
    // would stay frozen on screen.
    QVERIFY(other.updatesEnabled());
    f.gallery.setCurrentIndex(3);
    QCOMPARE(other.currentItem(), f.group.item(3));
    QCOMPARE(theirCurrent.count(), 1);
}

// Appending to a group drops the current item and the selection in the galleries that show it, and
// lays them out anew.
void tst_RibbonGallery::groupChangesResetGalleries()
{
    Fixture f(4);
    RibbonGallery other;
    other.setGalleryGroup(&f.group);
    f.gallery.setCurrentIndex(1);
    f.gallery.setSelectedIndex(2);
    QCOMPARE(other.currentItem(), f.group.item(1));
    // The spies are made after the two setters, so they count only what the append causes.
    QSignalSpy current(&f.gallery, &RibbonGallery::currentItemChanged);
    QSignalSpy selection(&f.gallery, &RibbonGallery::selectionChanged);
    f.group.appendItem(newItem(QStringLiteral("new")));
    for (RibbonGallery *g : { &f.gallery, &other }) {
        QCOMPARE(g->currentItem(), nullptr);
        QCOMPARE(g->selectedIndex(), -1);
        // The new item already has a place, in the gallery that was never shown as well.
        QVERIFY(!g->itemRect(4).isEmpty());
    }
    // The reset is silent. Code that keeps its own copy of the current item gets no signal when
    // the group changes.
    QCOMPARE(current.count(), 0);
    QCOMPARE(selection.count(), 0);
    QCOMPARE(f.group.item(4)->getIndex(), 4);
    QCOMPARE(f.group.item(4)->group(), &f.group);
    // Null is ignored: the count stays at the four original items plus the one appended.
    f.group.appendItem(nullptr);
    QCOMPARE(f.group.itemCount(), 5);
}

// Groups and galleries may die in either order, and each side must forget the other.
void tst_RibbonGallery::groupAndGalleryLifetimes()
{
    // On the heap, so that it can be deleted while the first gallery still shows it.
    auto *group = new RibbonGalleryGroup;
    group->appendItem(newItem(QStringLiteral("a")));
    RibbonGallery first;
    first.setGalleryGroup(group);
    {
        RibbonGallery second;
        second.setGalleryGroup(group);
    }
    // The destroyed gallery left the group's list: appending reaches only the first.
    group->appendItem(newItem(QStringLiteral("b")));
    QVERIFY(!first.itemRect(1).isEmpty());
    delete group;
    // Deleting the group clears the gallery's pointer, and item lookups then give null instead of
    // a dangling item.
    QCOMPARE(first.galleryGroup(), nullptr);
    QCOMPARE(first.item(0), nullptr);
    // Leaving the group once more, after it is gone, must not reach back into it.
    first.setGalleryGroup(nullptr);
}

// The axis with the larger movement decides the direction. In the second row the vertical 30 alone
// would mean up, but the horizontal -120 outweighs it and scrolls down. The size of the movement
// does not matter here: the result is one row, or none for a zero angle.
void tst_RibbonGallery::wheelScrollsByRow_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("rows");
    QTest::newRow("up") << QPoint(0, 120) << -1;
    QTest::newRow("down, horizontal larger") << QPoint(-120, 30) << 1;
    QTest::newRow("none") << QPoint(0, 0) << 0;
}

void tst_RibbonGallery::wheelScrollsByRow()
{
    QFETCH(QPoint, angle);
    QFETCH(int, rows);
    // Thirty items in three columns make ten rows, 480 pixels in a view of 100, so there is room
    // to scroll both ways from the start offset.
    Fixture f(30);
    f.gallery.verticalScrollBar()->setValue(0);
    // Starting two rows down, up should end at 48, down at 144 and no movement at 96.
    f.gallery.setVerticalOffset(96);
    QWheelEvent wheel(QPointF(10, 10), f.gallery.mapToGlobal(QPointF(10, 10)), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.gallery.viewport(), &wheel);
    // The scroll is animated and the offset is fractional on the way, so the check polls for up to
    // two seconds and rounds up before comparing.
    QTRY_COMPARE_WITH_TIMEOUT(int(std::ceil(f.gallery.verticalOffset())), 96 + rows * 48, 2000);
}

void tst_RibbonGallery::keysAtEnds()
{
    // At either end the key goes on to the base class; the selection stays.
    Fixture f(4);
    QSignalSpy selection(&f.gallery, &RibbonGallery::selectionChanged);
    f.gallery.setSelectedIndex(0);
    QTest::keyClick(&f.gallery, Qt::Key_Left);
    QCOMPARE(f.gallery.selectedIndex(), 0);
    f.gallery.setSelectedIndex(3);
    QTest::keyClick(&f.gallery, Qt::Key_Right);
    QCOMPARE(f.gallery.selectedIndex(), 3);
    // Only the two setters changed anything; the keys pressed at the ends added no signal.
    QCOMPARE(selection.count(), 2);
    // Built by hand because the accepted flag can then be read after delivery, which keyClick does
    // not offer. From item 3 there is room to the left, so the gallery uses the key itself.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&f.gallery, &back);
    QVERIFY(back.isAccepted());
    QCOMPARE(f.gallery.selectedIndex(), 2);
    // Enter turns the selected item into the current one, as a click does.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QApplication::sendEvent(&f.gallery, &enter);
    QCOMPARE(f.gallery.currentItem(), f.group.item(2));
}

// A drag may start only from the item that was pressed, and only once the pointer has gone beyond
// the platform's drag distance.
void tst_RibbonGallery::dragRules()
{
    RibbonGalleryGroup group;
    for (int i = 0; i < 6; ++i)
        group.appendItem(newItem(QString::number(i)));
    DragGallery gallery;
    gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery.resize(200, 100);
    gallery.setGalleryGroup(&group);
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    QWidget *view = gallery.viewport();
    // Taken once, before any event, so the later moves are measured from fixed points. Items are
    // 64 wide, so with Qt's usual drag distance of 10, the moves of 11 and 13 pixels from the
    // centre stay inside item 0.
    const QPoint a = gallery.itemRect(0).center(), b = gallery.itemRect(1).center();

    // Onto a neighbour and back: the pressed flag is gone, no drag.
    QTest::mouseMove(view, a);
    QTest::mousePress(view, Qt::LeftButton, {}, a);
    QTest::mouseMove(view, b);
    QTest::mouseMove(view, a + QPoint(8, 0));
    QCOMPARE(gallery.drags, 0);
    // Ends the first press, so that the second one starts with no button held.
    QTest::mouseRelease(view, Qt::LeftButton, {}, a);

    // A real drag with no data starts nothing and keeps the selection.
    QTest::mouseMove(view, a);
    QTest::mousePress(view, Qt::LeftButton, {}, a);
    // One pixel beyond the drag distance, which is enough to make the gallery ask for data.
    QTest::mouseMove(view, a + QPoint(QApplication::startDragDistance() + 1, 0));
    QCOMPARE(gallery.drags, 1);
    QCOMPARE(gallery.selectedIndex(), 0);
    // The pending drag ended with that move.
    QTest::mouseMove(view, a + QPoint(QApplication::startDragDistance() + 3, 0));
    QCOMPARE(gallery.drags, 1);
    QTest::mouseRelease(view, Qt::LeftButton, {}, a);
}

// Going to the first item of a captioned set must bring the caption into view too, not just the
// item's own row.
void tst_RibbonGallery::ensureVisibleShowsCaption()
{
    // Worked out from the same font and style margin as the gallery's caption rows, so the test
    // holds for whatever font and style are in use.
    const int captionHeight = QFontMetrics(RibbonGallery().font()).boundingRect(QStringLiteral("Group")).height()
        + 2 * QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    // The view has room for the caption, one row of items and 6 pixels more. Caption and first row
    // fit together, but only if the scroll position is chosen for the caption.
    Fixture f(0, QSize(200, captionHeight + 48 + 6));
    for (int i = 0; i < 9; ++i)
        f.group.appendItem(newItem(QString::number(i)));
    auto *caption = newItem(QStringLiteral("Group"), true);
    f.group.appendItem(caption);
    f.group.appendItem(newItem(QStringLiteral("first of group")));
    for (int i = 0; i < 9; ++i)
        f.group.appendItem(newItem(QString::number(i)));
    f.gallery.updateLayout();
    // From the very bottom, the set's first row lies above the view, so making item 10 current has
    // to scroll upwards.
    f.gallery.setVerticalOffset(f.gallery.verticalScrollBar()->maximum());
    f.gallery.setCurrentIndex(10);
    // The caption's top is at the top of the view.
    QCOMPARE(f.gallery.itemRect(9).top(), 0);
    // Caption and next row share one pixel line. With a caption height of 20, the rectangle covers
    // 0 to 20, which is 21 high, and item 10 starts at 20.
    QCOMPARE(f.gallery.itemRect(9).height(), captionHeight + 1);
    QCOMPARE(f.gallery.itemRect(10).top(), captionHeight);

    // A gallery not laid out yet (smaller than its borders) does not scroll.
    RibbonGallery hidden;
    hidden.setBorderVisible(true);
    hidden.setGalleryGroup(&f.group);
    hidden.setCurrentIndex(12);
    QCOMPARE(hidden.verticalOffset(), 0.0);
}

// A labelled gallery cut at its bottom shows its scroll bar, which an
// overlay bar at rest does not; once everything fits the bar goes again.
void tst_RibbonGallery::overflowShowsScrollBar()
{
    RibbonGalleryGroup group;
    for (int i = 0; i < 12; ++i) {
        // A caption goes in before styles 0 and 6, which makes 14 entries: captions at 0 and 7,
        // and the last style at index 13.
        if (i % 6 == 0)
            group.appendItem(newItem(QStringLiteral("Set %1").arg(i / 6 + 1), true));
        group.appendItem(newItem(QStringLiteral("Style %1").arg(i)));
    }
    RibbonGallery gallery;
    gallery.setLabelsVisible(true);
    gallery.setGalleryGroup(&group);
    // Four columns of 64 and 20 pixels over for the bar. Each set of six then takes two rows.
    gallery.resize(4 * 64 + 20, 260);
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    QScrollBar *bar = gallery.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The last row lies below the view: the bar must say so.
    QVERIFY(gallery.itemRect(13).isEmpty() || gallery.itemRect(13).bottom() >= gallery.height() - 1);
    // The style is asked about this very bar, because its answer depends on whether the content
    // overflows; the same question is put again after the resize below.
    QVERIFY(!gallery.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar));
    QVERIFY(bar->isVisible());
    // Drawn at rest: the bar's strip is not the plain ground of the gallery.
    const QRect strip(bar->mapTo(&gallery, QPoint(0, 0)), bar->size());
    // Keeps the pixel loop inside the image, since the bar is a child whose position had to be
    // mapped to the gallery first.
    QVERIFY(gallery.rect().contains(strip));
    const QImage image = gallery.grab().toImage();
    // One colour over the whole strip would mean that nothing is drawn there. A groove and a
    // slider give at least two.
    QSet<QRgb> colours;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    QVERIFY(colours.size() > 1);
    // Nothing cut: the overlay bar again, hidden at rest.
    gallery.resize(4 * 64 + 20, 600);
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(gallery.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar));
}

// A gallery not sized yet (about to open in its popup) asks for room for its
// items, not for Qt's default size of an unshown widget.
void tst_RibbonGallery::unsizedGalleryFitsItsItems()
{
    RibbonGalleryGroup group;
    for (int i = 0; i < 16; ++i)
        group.appendItem(newItem(QStringLiteral("Item %1").arg(i)));
    RibbonGallery gallery;
    gallery.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gallery.setGalleryGroup(&group);
    const QSize hint = gallery.sizeHint();
    // Four rows of four 64 x 48 swatches, with the bar's room at the right.
    const int bar = gallery.verticalScrollBar()->sizeHint().width();
    QCOMPARE(hint, QSize(4 * 64 + bar, 4 * 48));
    // Feeding the hint back in shows that it is enough: no scroll range is left, and the last item
    // has its place.
    gallery.resize(hint);
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    QCOMPARE(gallery.verticalScrollBar()->maximum(), 0);
    QVERIFY(!gallery.itemRect(15).isEmpty());
}

void tst_RibbonGallery::scrollToMaximumIsImmediate()
{
    Fixture f(30);
    // The private object is a child of the gallery. Calling its slot directly triggers exact
    // slider actions, without having to hit parts of a bar that is switched off here.
    auto *d = f.gallery.findChild<RibbonGalleryPrivate *>();
    QVERIFY(d);
    const int max = f.gallery.verticalScrollBar()->maximum();
    QVERIFY(max > 0);
    // Jumps to either end are applied at once, so the offset can be compared without running the
    // event loop.
    d->actionTriggered(QAbstractSlider::SliderToMaximum);
    QCOMPARE(int(std::ceil(f.gallery.verticalOffset())), max);
    d->actionTriggered(QAbstractSlider::SliderToMinimum);
    QCOMPARE(f.gallery.verticalOffset(), 0.0);
    // A single step is animated: nothing has moved yet.
    d->actionTriggered(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(f.gallery.verticalOffset(), 0.0);
    // QTRY_COMPARE runs the event loop, which lets the animation advance until it has covered one
    // row of 48.
    QTRY_COMPARE(int(std::ceil(f.gallery.verticalOffset())), 48);
}

// A gallery control in a bar that is simplified before it is first laid out:
// bringing the stored size into the bar's mode used to call back into the
// control's own setter without end.
void tst_RibbonGallery::controlInSimplifiedBar()
{
    RibbonMainWindow window;
    RibbonBar *bar = window.ribbonBar();
    RibbonGroup *group = bar->addPage(QStringLiteral("Page"))->addGroup(QStringLiteral("Group"));
    auto *control = new RibbonGalleryControl(group);
    group->addControl(control);
    // Has to come before the window is shown, so that the first layout already happens in
    // simplified mode.
    bar->setSimplifiedMode(true);
    window.resize(800, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(control->currentSize(), int(Size::GroupSimplified));
    bar->setSimplifiedMode(false);
    // Leaving the mode converts the size back to the matching one of the normal ribbon, without a
    // new window or control.
    QCOMPARE(control->currentSize(), int(Size::GroupLarge));
}

// Within one size the control shrinks and grows by single columns, down to that size's own
// minimum, before a change of size is considered. No ribbon is needed: the control stands alone
// and brings its own gallery.
void tst_RibbonGallery::controlColumnSteps()
{
    RibbonGalleryControl control;
    RibbonGallery *gallery = control.widget();
    QVERIFY(gallery);
    QCOMPARE(control.sizeDefinition(Size::GroupMedium)->minimumItemCount(), 3);
    QVERIFY(!control.sizeDefinition(Size::GroupSimplifiedOverflow)->isVisible());
    control.setCurrentSize(Size::GroupMedium);
    gallery->setColumnCount(5);
    // False asks for a step smaller and true for a step larger; the result tells whether anything
    // changed. From 5 columns, two steps reach the medium minimum of 3, and a third finds nothing
    // to take away.
    QVERIFY(control.adjustCurrentSize(false));
    QCOMPARE(gallery->columnCount(), 4);
    QVERIFY(control.adjustCurrentSize(false));
    QCOMPARE(gallery->columnCount(), 3);
    // At the minimum the control family's own step answers (the normal ribbon: no step).
    QCOMPARE(control.adjustCurrentSize(false), false);
    QCOMPARE(gallery->columnCount(), 3);
    QVERIFY(control.adjustCurrentSize(true));
    QCOMPARE(gallery->columnCount(), 4);
    // Entering a smaller appearance starts at its widest column count.
    control.setCurrentSize(Size::GroupSmall);
    // The count left over from the medium size is not kept: the small size starts at 2 and the
    // large one at 6.
    QCOMPARE(gallery->columnCount(), 2);
    control.setCurrentSize(Size::GroupLarge);
    QCOMPARE(gallery->columnCount(), 6);
}

void tst_RibbonGallery::scrollButtons()
{
    Fixture f(30, QSize(200, 30));
    OfficePopupMenu menu;
    // Setting a menu replaces the scroll bar with the three buttons. The action returned is also
    // the menu's default action.
    QAction *action = f.gallery.setPopupMenu(&menu);
    QCOMPARE(menu.defaultAction(), action);
    QCOMPARE(f.gallery.scrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QList<RibbonGalleryButton *> buttons = f.gallery.findChildren<RibbonGalleryButton *>();
    QCOMPARE(buttons.size(), 3);
    // Child lookup follows the order of creation, which is up, down, popup. The property checks
    // below confirm this for the first and the last.
    RibbonGalleryButton *up = buttons.at(0), *down = buttons.at(1), *popup = buttons.at(2);
    QVERIFY(up->property("ScrollUpButtonGallery").toBool());
    QVERIFY(popup->property("PopupButtonGallery").toBool());
    // The height of 30 is divided into 11, 10 and 9: the up button covers rows 0 to 10, and the
    // popup button takes what is left.
    QCOMPARE(up->geometry().top(), 0);
    QCOMPARE(up->geometry().bottom(), 10);
    QCOMPARE(down->height(), 10);
    QCOMPARE(popup->height(), 9);
    QCOMPARE(up->width(), 15);
    // At offset 0 there is nothing above, so only the down button works; at the maximum it is the
    // other way round.
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());
    auto *d = f.gallery.findChild<RibbonGalleryPrivate *>();
    d->setScrollPos(f.gallery.verticalScrollBar()->maximum());
    QVERIFY(up->isEnabled());
    QVERIFY(!down->isEnabled());
    f.gallery.setEnabled(false);
    // From 20 there is room in both directions, so the buttons stay off purely because the gallery
    // is disabled. A scroll must not switch them on again.
    d->setScrollPos(20);
    QVERIFY(!up->isEnabled());
    QVERIFY(!down->isEnabled());
    // Turning the scroll bar back on drops the buttons and the menu.
    f.gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.gallery.findChildren<RibbonGalleryButton *>().size(), 0);
    QCOMPARE(f.gallery.popupMenu(), nullptr);
}

// The popup opens over the gallery it belongs to, wherever the caller asked for it.
void tst_RibbonGallery::popupCoversGallery()
{
    QWidget window;
    window.resize(400, 300);
    auto *gallery = new RibbonGallery(&window);
    gallery->setGeometry(50, 40, 200, 60);
    // Declared after the window, so it is destroyed while the gallery inside the window still
    // exists. The gallery copes with that by dropping its group pointer.
    RibbonGalleryGroup group;
    for (int i = 0; i < 12; ++i)
        group.appendItem(newItem(QString::number(i)));
    gallery->setGalleryGroup(&group);
    OfficePopupMenu menu;
    auto *big = new RibbonGallery;
    big->setGalleryGroup(&group);
    menu.addWidget(big);
    gallery->setPopupMenu(&menu);
    QCOMPARE(menu.popupWidget(), gallery);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A point well away from the gallery, which starts at (50, 40) in a window of 400 x 300, so a
    // menu that simply obeyed would fail the comparison below.
    menu.popup(QPoint(300, 250));
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(menu.geometry().topLeft(), gallery->mapToGlobal(QPoint(0, 0)));
    menu.hide();
}

void tst_RibbonGallery::officePopupGrip()
{
    const int g = QApplication::style()->pixelMetric(
        QStyle::PixelMetric(CommonStyle::PM_OfficePopupSizeGripHeight), nullptr, nullptr);
    QCOMPARE(g, 12);
    {
        OfficePopupMenu menu;
        auto *fixed = new RibbonGallery;
        menu.addWidget(fixed);
        // A gallery that does not expand cannot use extra room, so there is no grip, only a
        // one-pixel margin.
        QCOMPARE(menu.contentsMargins().bottom(), 1);
    }
    OfficePopupMenu menu;
    auto *gallery = new RibbonGallery;
    // This is what brings the grip in: the menu offers resizing when its gallery can expand. The
    // bottom margin becomes 12 + 2 = 14. The policy is set before the gallery is added, as the
    // menu is checked right after.
    gallery->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gallery->setMinimumSize(150, 100);
    menu.addWidget(gallery);
    QCOMPARE(menu.contentsMargins().bottom(), g + 2);
    RibbonGallery inRibbon;
    inRibbon.resize(200, 60);
    menu.setPopupWidget(&inRibbon);
    menu.popup(QPoint(100, 100));
    QTRY_VERIFY(menu.isVisible());
    // The grip strip is g + 1 = 13 high and ends at the menu's last row: in a menu 200 high it
    // covers y = 187 to 199. Only the square at its right end reacts to the pointer.
    const QRect strip(0, menu.height() - 1 - g, menu.width(), g + 1);
    const QPoint square = QPoint(strip.right() - 2, strip.center().y());
    const QPoint leftOfSquare = QPoint(strip.left() + 3, strip.center().y());

    // A press on the strip left of the square neither resizes nor closes.
    QTest::mousePress(&menu, Qt::LeftButton, {}, leftOfSquare);
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, leftOfSquare);
    QVERIFY(menu.isVisible());

    // Over the square the size cursor shows; hiding restores it.
    QTest::mouseMove(&menu, square);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::SizeFDiagCursor);
    // An override cursor applies to the whole application, so one left behind would stay after the
    // menu has gone.
    menu.hide();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_RibbonGallery::scrollAreaClampsRange()
{
    // A content height below the viewport's gives an empty range and offset 0.
    RibbonGalleryGroup group;
    group.appendItem(newItem(QStringLiteral("one")));
    RibbonGallery gallery;
    gallery.resize(200, 200);
    gallery.setGalleryGroup(&group);
    // With one row of 48 in a view of 200 there is nowhere to scroll, so the requested 50 is
    // pulled back to 0.
    gallery.setVerticalOffset(50);
    QCOMPARE(gallery.verticalScrollBar()->maximum(), 0);
    QCOMPARE(gallery.verticalOffset(), 0.0);
    RibbonWorkspace workspace;
    QVERIFY(workspace.isScrollBarsTransparent());
    // The check goes by the class name in the meta-object, so the namespace is part of the string.
    QVERIFY(workspace.inherits("Kavrin::RibbonScrollArea"));
}

void tst_RibbonGallery::mdiTabBarPlacement()
{
    // A tabbed area keeps no contents margins of its own, so the bar spans the
    // width, on the side the tab position names, as high as its viewport margin.
    RibbonMdiArea area;
    area.setViewMode(QMdiArea::TabbedView);
    area.setTabPosition(QTabWidget::South);
    area.addSubWindow(new QWidget)->show();
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto *tabBar = area.findChild<QTabBar *>();
    QVERIFY(tabBar);
    // Moved away, the bar comes back on the area's next style change.
    tabBar->setGeometry(5, 5, 10, 10);
    QEvent styleChange(QEvent::StyleChange);
    // sendEvent delivers at once, so the geometry can be read on the next line.
    QApplication::sendEvent(&area, &styleChange);
    const QRect viewport = area.viewport()->geometry();
    // The bar takes what is left below the viewport. If the viewport ends at y = 174, the bar
    // starts at 175 and is 200 - 175 = 25 high.
    QCOMPARE(tabBar->geometry(), QRect(0, viewport.bottom() + 1, 300, 200 - viewport.bottom() - 1));
}

// One row per look, named after it, so a failure says which style and theme it belongs to.
void tst_RibbonGallery::edgesStandOut_data()
{
    QTest::addColumn<int>("look");
    for (const auto &[name, look] : looks)
        QTest::addRow("%s", name) << look;
}

// In every look, the in-ribbon gallery's frame stands out from the page it
// is drawn on, and its popup's edge from the page it opens over and from its
// own ground, as the real widgets paint them.
void tst_RibbonGallery::edgesStandOut()
{
    QFETCH(int, look);
    QApplication::setStyle(lookStyle(look));
    // A failed check returns early, and the guard still puts the style back for the tests that
    // follow. It is declared before the widgets, so they are gone by the time the style changes.
    const auto restore = qScopeGuard([] { QApplication::setStyle(new CommonStyle); });

    InRibbon f;
    RibbonMainWindow &window = f.window;
    RibbonGallery *gallery = f.gallery;
    OfficePopupMenu &menu = f.menu;
    auto *big = new RibbonGallery;
    big->setGalleryGroup(&f.group);
    menu.addWidget(big);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(gallery->isVisible());

    // The grab renders the widgets into an image, so the colours come from their own painting and
    // not from whatever covers them on screen.
    const QImage shot = window.grab().toImage();
    const QPoint origin = gallery->mapTo(&window, QPoint(0, 0));
    const int middle = origin.y() + gallery->height() / 2;
    // The page just left of the gallery, and the frame's left column.
    const QColor page = QColor::fromRgb(shot.pixel(origin.x() - 1, middle));
    const QColor frame = QColor::fromRgb(shot.pixel(origin.x(), middle));
    const double frameRatio = StyleHelper::contrastRatio(frame, page);
    QVERIFY2(frameRatio >= 3.0,
             qPrintable(QStringLiteral("frame %1 on page %2: %3:1").arg(frame.name(), page.name()).arg(frameRatio)));

    menu.popup(gallery->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(menu.isVisible());
    const QImage popup = menu.grab().toImage();
    // Hidden before the checks, which may return early; the image already holds what they need.
    menu.hide();
    const int right = popup.width() - 1;
    const int bottom = popup.height() - 1;
    // Each side's edge pixel, and the step inwards to what lies inside it.
    const std::pair<QPoint, QPoint> sides[] = { { QPoint(0, bottom / 2), QPoint(1, 0) },
                                                { QPoint(right, bottom / 2), QPoint(-1, 0) },
                                                { QPoint(right / 2, 0), QPoint(0, 1) },
                                                { QPoint(right / 2, bottom), QPoint(0, -1) } };
    // Each edge pixel is held against two colours: the page the popup opens over, and the popup's
    // own ground one pixel further in. An edge that shows up against only one of them fails.
    for (const auto &[point, inwards] : sides) {
        const QColor edge = QColor::fromRgb(popup.pixel(point));
        const QColor ground = QColor::fromRgb(popup.pixel(point + inwards));
        const double over = StyleHelper::contrastRatio(edge, page);
        QVERIFY2(over >= 3.0, qPrintable(QStringLiteral("edge %1 over page %2: %3:1")
                                             .arg(edge.name(), page.name())
                                             .arg(over)));
        const double on = StyleHelper::contrastRatio(edge, ground);
        QVERIFY2(on >= 3.0, qPrintable(QStringLiteral("edge %1 on ground %2: %3:1")
                                           .arg(edge.name(), ground.name())
                                           .arg(on)));
    }
}

// Two rows per look, at rest and hovered; six looks give twelve rows.
void tst_RibbonGallery::outlineRunsRound_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("hover");
    for (const auto &[name, look] : looks) {
        QTest::addRow("%s, rest", name) << look << false;
        QTest::addRow("%s, hover", name) << look << true;
    }
}

// The in-ribbon gallery's frame, at rest and under the pointer, runs round the
// whole control: along the column of its scroll and popup buttons it is the
// frame its left side shows, not the buttons' own.
void tst_RibbonGallery::outlineRunsRound()
{
    QFETCH(int, look);
    QFETCH(bool, hover);
    QApplication::setStyle(lookStyle(look));
    const auto restore = qScopeGuard([] { QApplication::setStyle(new CommonStyle); });

    InRibbon f;
    RibbonMainWindow &window = f.window;
    RibbonGallery *gallery = f.gallery;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(gallery->isVisible());
    const QList<RibbonGalleryButton *> buttons = gallery->findChildren<RibbonGalleryButton *>();
    QCOMPARE(buttons.size(), 3);
    // The pointer over the gallery's items, or not over it: the pointer the
    // previous row left there is forgotten.
    if (hover) {
        QTest::mouseMove(gallery->viewport(), QPoint(8, gallery->height() / 2));
        QTRY_VERIFY(gallery->underMouse());
    } else {
        // The attribute is cleared directly because no leave event is certain to come; the frame
        // is then painted in its resting state.
        gallery->setAttribute(Qt::WA_UnderMouse, false);
        for (RibbonGalleryButton *button : buttons)
            button->setAttribute(Qt::WA_UnderMouse, false);
    }

    const QImage shot = window.grab().toImage();
    const QPoint origin = gallery->mapTo(&window, QPoint(0, 0));
    // The middle of the left side serves as the reference, as no button lies there.
    const QColor frame = QColor::fromRgb(shot.pixel(origin.x(), origin.y() + gallery->height() / 2));
    const int column = buttons.first()->x() + buttons.first()->width() / 2;
    // Five points are compared: top and bottom edge at the middle of the button column, then the
    // right edge beside each of the three buttons. They are in gallery coordinates, and origin is
    // added when the pixel is read.
    QList<QPoint> outline = { QPoint(column, 0), QPoint(column, gallery->height() - 1) };
    for (const RibbonGalleryButton *button : buttons)
        outline.append(QPoint(gallery->width() - 1, button->geometry().center().y()));
    for (const QPoint &point : outline) {
        const QColor edge = QColor::fromRgb(shot.pixel(origin + point));
        // Equality is asked for, not just contrast: a slightly different shade would show as a
        // break in the outline.
        QVERIFY2(edge == frame, qPrintable(QStringLiteral("%1 at (%2, %3), frame %4")
                                                .arg(edge.name())
                                                .arg(point.x())
                                                .arg(point.y())
                                                .arg(frame.name())));
    }
}

// Records the regions a widget is painted in.
class PaintRecorder : public QObject
{
public:
    // Watches the widget through an event filter, which Qt removes by itself when the recorder is
    // destroyed.
    explicit PaintRecorder(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    QWidget *m_widget;
    // Grows with each paint event until a test empties it, so it answers whether a pixel was
    // painted since the last reset.
    QRegion painted;

protected:
    // Returning false lets the event go on to the widget; returning true would swallow the paint
    // and leave it undrawn.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// The frame marks the pointer's entering and leaving the gallery, so its whole
// outline, the buttons' column included, is painted again each time.
void tst_RibbonGallery::hoverRepaintsFrame()
{
    InRibbon f;
    RibbonGallery *gallery = f.gallery;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Over the gallery and off again, so the pointer's last widget is known
    // whatever the previous test left under it.
    const QPoint onFrame(1, gallery->viewport()->height() / 2);
    const QPoint away(1, f.window.height() - 2);
    QTest::mouseMove(gallery->viewport(), onFrame);
    QTRY_VERIFY(gallery->underMouse());
    QTest::mouseMove(&f.window, away);
    QTRY_VERIFY(!gallery->underMouse());

    // The frame's left side and each button's outer edge.
    std::vector<std::unique_ptr<PaintRecorder>> recorders;
    std::vector<QPoint> edges;
    recorders.push_back(std::make_unique<PaintRecorder>(gallery->viewport()));
    edges.emplace_back(0, gallery->viewport()->height() / 2);
    for (RibbonGalleryButton *button : gallery->findChildren<RibbonGalleryButton *>()) {
        recorders.push_back(std::make_unique<PaintRecorder>(button));
        edges.emplace_back(button->width() - 1, button->height() / 2);
    }
    QCOMPARE(recorders.size(), size_t(4));
    // Names the widgets whose edge pixel has not been painted since the last reset. An empty
    // string means that the outline is complete, and otherwise the text goes into the failure
    // message.
    const auto unpainted = [&] {
        QStringList names;
        for (size_t i = 0; i < recorders.size(); ++i) {
            if (!recorders[i]->painted.contains(edges[i]))
                names.append(i == 0 ? QStringLiteral("gallery") : QStringLiteral("button %1").arg(i));
        }
        return names.join(QStringLiteral(", "));
    };
    // Paints still pending from the moves above are let through before the regions are emptied;
    // arriving later, they would be counted as the answer to the next move.
    QCoreApplication::processEvents();
    for (auto &recorder : recorders)
        recorder->painted = QRegion();

    // Onto the frame's left side, away from any item, so no item's hover paints.
    QTest::mouseMove(gallery->viewport(), onFrame);
    QTRY_VERIFY(gallery->underMouse());
    // Updates are only posted and get painted from the event loop, so the check is repeated until
    // the regions are complete or the time runs out.
    QTRY_VERIFY2(unpainted().isEmpty(), qPrintable(QStringLiteral("entering: ") + unpainted()));

    // Emptied again, or the paints from entering would already satisfy the check for leaving.
    for (auto &recorder : recorders)
        recorder->painted = QRegion();
    QTest::mouseMove(&f.window, away);
    QTRY_VERIFY(!gallery->underMouse());
    QTRY_VERIFY2(unpainted().isEmpty(), qPrintable(QStringLiteral("leaving: ") + unpainted()));
}

// Provides main with a QApplication, which widgets need. The moc output is included below because
// the test class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_RibbonGallery)
#include "tst_ribbongallery.moc"
