/*
 * Checks a cell button of a grid table through the cell that hosts it: the room it takes from the
 * cell's margins, when it shows, and whether a click on it reaches the column. Each test builds
 * its own ButtonFixture with one activation policy, changes hover, focus, indent or enabled state,
 * then reads the button's width, visibility or rect and the cell's margins. Sliding is stepped by
 * calling the cell's timeoutEvent() directly, so no test waits for a timer. After a focus or
 * indent change, updateButtons() is called before the layout is read.
 */
#include "CellFixture.h"

#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/primitives/GridTableCellButtonGraphic.h"
#include "kavrin/grid/views/GridEventArgs.h"

using namespace Kavrin;
using namespace CellTest;

namespace {

struct ButtonFixture : Fixture
{
    // Column 1 of row 0 carries the button.
    ButtonFixture(GridColumn::CellButtonActivatePolicy policy, ItemPosition position = AtEnd)
        : Fixture(2, 3)
    {
        // The button is added to the column first, because button(0) hands that entry to
        // createButton(). The final updateButtons() runs before a test takes its first
        // measurements.
        GridTableColumn *owner = column(1);
        owner->addButton(GridColumn::EllipsisButton, position, policy);
        cell = cells.at(0).at(1);
        button = cell->createButton(owner->button(0));
        cell->updateButtons();
    }
    void hover(bool over)
    {
        // The resting point lies in another row and another column, so moving there leaves the
        // tested cell.
        control()->mouseOverUpdate(over ? centre(0, 1) : centre(1, 2), true);
    }
    GridTableCellPrimitive *cell;
    GridTableCellButtonGraphic *button;
};

} // namespace

class tst_GridTableCellButtonGraphic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slidesInOnHover();
    void focusPolicyTakesNoRoomUnfocused();
    void startButtonsAfterIndent();
    void disabledByHandler_data();
    void disabledByHandler();
};

void tst_GridTableCellButtonGraphic::slidesInOnHover()
{
    ButtonFixture f(GridColumn::ShowOnMouseOverSliding);
    QCOMPARE(f.button->info()->width(), ButtonStyle::ButtonWidth);
    QCOMPARE(f.button->currentWidth(), 0);
    QVERIFY(!f.button->visibility());
    // Taken while the button is 0 wide, so it serves as the base for the full slide and for the
    // return to rest.
    const QMargins rest = f.cell->margins();

    // Hovering is the first step; each timeout one more, 2 pixels each.
    f.hover(true);
    QVERIFY(f.cell->isMouseOver());
    // The first entry is read before any timeout, so four ticks give five entries. The last tick
    // checks that the width stays at 8 instead of growing to 10.
    QList<int> widths{f.button->currentWidth()};
    QList<bool> shown{f.button->visibility()};
    for (int tick = 0; tick < 4; ++tick) {
        f.cell->timeoutEvent();
        widths.append(f.button->currentWidth());
        shown.append(f.button->visibility());
    }
    QCOMPARE(widths, QList<int>({2, 4, 6, 8, 8}));
    // The button shows only at full width: at 6 it is still hidden, although its room is already
    // taken.
    QCOMPARE(shown, QList<bool>({false, false, false, true, true}));
    // The editor's area gives up what the button takes.
    QCOMPARE(f.cell->margins().right(), rest.right() + ButtonStyle::ButtonWidth);

    // Leaving hides it at once while its room shrinks step by step.
    f.hover(false);
    widths = {f.button->currentWidth()};
    shown = {f.button->visibility()};
    for (int tick = 0; tick < 4; ++tick) {
        f.cell->timeoutEvent();
        widths.append(f.button->currentWidth());
        shown.append(f.button->visibility());
    }
    QCOMPARE(widths, QList<int>({6, 4, 2, 0, 0}));
    QCOMPARE(shown, QList<bool>(5, false));
    QCOMPARE(f.cell->margins(), rest);
}

void tst_GridTableCellButtonGraphic::focusPolicyTakesNoRoomUnfocused()
{
    ButtonFixture f(GridColumn::ShowOnFocus);
    const QMargins without = f.cell->margins();
    QCOMPARE(f.button->currentWidth(), 0);
    QVERIFY(!f.button->visibility());

    f.focusCell(0, 1);
    f.cell->updateButtons();
    QCOMPARE(f.button->currentWidth(), ButtonStyle::ButtonWidth);
    QVERIFY(f.button->visibility());
    QCOMPARE(f.cell->margins().right(), without.right() + ButtonStyle::ButtonWidth);
    // The button sits at the end of the text area.
    QCOMPARE(f.button->rect().right() + 1, f.cell->boundedRect().right() + 1 - without.right());
}

void tst_GridTableCellButtonGraphic::startButtonsAfterIndent()
{
    ButtonFixture f(GridColumn::AlwaysShow, AtBeginning);
    const int left = f.button->rect().left();
    f.cell->setLeftIndent(15);
    f.cell->updateButtons();
    QCOMPARE(f.button->rect().left(), left + 15);
    QCOMPARE(f.cell->margins().left(), left + 15 + ButtonStyle::ButtonWidth);
}

void tst_GridTableCellButtonGraphic::disabledByHandler_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addRow("left enabled") << true;
    QTest::addRow("disabled by the handler") << false;
}

void tst_GridTableCellButtonGraphic::disabledByHandler()
{
    QFETCH(bool, enabled);
    ButtonFixture f(GridColumn::AlwaysShow);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    GridTableColumn *owner = f.column(1);
    QList<QPoint> asked;
    connect(owner, &GridColumn::buttonStateChanged, this, [&](CellButtonEventArgs *args) {
        asked.append(QPoint(args->columnIndex(), args->row().rowIndex()));
        args->setEnabled(enabled);
    });
    QSignalSpy clicked(owner, &GridColumn::buttonClicked);
    QList<int> clickedButtons;
    connect(owner, &GridColumn::buttonClicked, this, [&](CellButtonClickEventArgs *args) {
        // Recorded before the comparisons, since a failing QCOMPARE returns from this lambda only
        // and the test function runs on.
        clickedButtons.append(args->buttonIndex());
        QCOMPARE(args->column(), owner);
        QCOMPARE(args->row().rowIndex(), 0);
    });

    f.cell->setDirty();
    // Drops the states recorded while the window was first shown, so last() comes from the picture
    // below.
    f.style->buttonStates.clear();
    f.picture(f.cell);
    QCOMPARE(asked, QList<QPoint>{QPoint(1, 0)});
    QCOMPARE(f.button->isEnabled(), enabled);
    QVERIFY(!f.style->buttonStates.isEmpty());
    QCOMPARE(f.style->buttonStates.last().testFlag(QStyle::State_Enabled), enabled);

    const QPoint point = f.button->mapToSite(QPoint(f.button->width() / 2, f.button->height() / 2));
    // Holds for the disabled button too, so a missing click there comes from its state and not
    // from a missed point.
    QCOMPARE(f.control()->hitTest(point), f.button);
    f.control()->mouseOverUpdate(point, true);
    QTest::mouseClick(f.control(), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(clicked.count(), enabled ? 1 : 0);
    QCOMPARE(clickedButtons, enabled ? QList<int>{0} : QList<int>());
}

QTEST_MAIN(tst_GridTableCellButtonGraphic)
#include "tst_gridtablecellbuttongraphic.moc"
