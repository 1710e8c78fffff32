/*
 * Checks the banded table view: how bands and columns form a tree, how moves and removals reshape
 * it, and how header and cells are then laid out. Most tests build a Fixture, which joins a small
 * model to a grid whose root view exposes the protected band operations. Bands are addressed by
 * their place in the view's flat band list, so removing one renumbers those behind it. Tests of
 * the tree work on a grid that is not shown, while tests that measure geometry show it first and
 * lay it out again after changes, since the rectangles they read come from the last layout.
 */
#include "../LookPixels.h"
#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableBandPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// The banded view with its protected band operations open to the tests.
class TestBandedView : public GridBandedTableView
{
public:
    explicit TestBandedView(GridBase *grid)
        : GridBandedTableView(grid)
    {
    }
    using GridBandedTableView::createBandRow;
    using GridBandedTableView::createColumnRow;
    using GridBandedTableView::getBandIndex;
};

// Supplies a TestBandedView for both banded view types, which is what makes the unchecked casts of
// rootView() to TestBandedView valid in the tests that use this grid.
class TestBandedGrid : public Grid
{
protected:
    GridViewBase *createView(GridViewType type) override
    {
        if (type != BandedTableView && type != BandedTableViewVertical)
            return Grid::createView(type);
        auto *view = new TestBandedView(this);
        // This override bypasses Grid::createView() for banded types, so the new view has to be
        // initialized here before it is handed back.
        view->initialize();
        // One class serves both banded types. The orientation is what tells them apart, so it is
        // set here for the vertical one.
        if (type == BandedTableViewVertical)
            view->layout()->setOrientation(Qt::Vertical);
        return view;
    }
};

// Keeps the order of the list, so a comparison with expected captions checks the order of sibling
// bands as well as their membership.
QStringList captions(const QList<GridTableBand *> &bands)
{
    QStringList result;
    for (const GridTableBand *band : bands)
        result.append(band->caption());
    return result;
}

// Reduces columns to their model column numbers in list order. A column that was moved to another
// band is thereby recognized wherever it ends up.
QList<int> modelColumns(const QList<GridBandedTableColumn *> &columns)
{
    QList<int> result;
    for (const GridBandedTableColumn *column : columns)
        result.append(column->modelColumn());
    return result;
}

// Eight columns under three bands nested two deep: "Top" holds "Left"
// (columns 0 to 3) and "Right" (columns 4 to 7).
struct Fixture
{
    // The order of the steps matters. The bands exist before the model is set, so the columns made
    // for the model land in "Left", the first band that holds no bands, and just the second half
    // has to be moved. With nested off no band is added here, and the view makes its own "Band 1"
    // when it gets the model.
    explicit Fixture(int columns = 8, bool nested = true, Grid::GridViewType type = Grid::BandedTableView)
        : model(3, columns)
    {
        for (int column = 0; column < columns; ++column)
            model.setHeaderData(column, Qt::Horizontal, QStringLiteral("C%1").arg(column));
        grid.resize(700, 300);
        // The view type is set before rootView() is read, because the pointer kept below must be
        // the banded view made by TestBandedGrid.
        grid.setViewType(type);
        view = static_cast<TestBandedView *>(grid.rootView());
        if (nested) {
            top = view->addBand(QStringLiteral("Top"));
            left = view->addBand(QStringLiteral("Left"));
            right = view->addBand(QStringLiteral("Right"));
            // The argument is the parent's index in the flat band list, not a place among
            // siblings: 0 is "Top", which was added first.
            left->setBandIndex(0);
            right->setBandIndex(0);
        }
        view->setModel(&model);
        if (nested) {
            // With eight columns this moves 4 to 7 into band 2, "Right", and leaves 0 to 3 in
            // "Left".
            for (int index = columns / 2; index < columns; ++index)
                column(index)->setBandIndex(2);
        }
    }
    GridBandedTableColumn *column(int index) const
    {
        return static_cast<GridBandedTableColumn *>(view->getColumn(index));
    }
    // Returns false when the window is not exposed in time, so callers wrap it in QVERIFY and stop
    // before measuring anything. The explicit layout pass makes header geometry current before the
    // first measurement.
    bool show()
    {
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        view->layout()->updateLayout();
        return true;
    }
    GridBandedTableHeaderPanelPrimitive *panel() const { return view->bandedHeaderPanelGP(); }
    // Takes the common base of bands and columns, so one helper finds the header primitive of
    // either.
    GraphicPrimitive *header(const GridColumnBase *object) const { return panel()->getColumnPrimitive(object); }

    // The model is declared before the grid and so is destroyed after it, which keeps it alive for
    // as long as the grid may use it. The pointers below are borrowed: the fixture never deletes
    // the view or the bands.
    QStandardItemModel model;
    TestBandedGrid grid;
    TestBandedView *view = nullptr;
    GridTableBand *top = nullptr;
    GridTableBand *left = nullptr;
    GridTableBand *right = nullptr;
};

} // namespace

class tst_GridBandedTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot ending in _data before the test of the same name and then repeats that
    // test once for each row it added. These helpers must be private slots too, or they are not
    // found.
    void defaultBandHoldsTheColumns_data();
    void defaultBandHoldsTheColumns();
    void bandTree();
    void removeBandShiftsIndexes();
    void removedBandGivesItsColumnsBack();
    void fixingAColumnFixesItsRootBand();
    void columnOutsideEveryBandIsNotFixed();
    void checkMoveOfRootBands_data();
    void checkMoveOfRootBands();
    void bandNeverBecomesItsOwnDescendant_data();
    void bandNeverBecomesItsOwnDescendant();
    void createBandRow();
    void createColumnRow();
    void hiddenBandHidesItsColumns();
    void horizontalResizing_data();
    void horizontalResizing();
    void bandOptions();
    void bandHeight_data();
    void bandHeight();
    void bandsAboveColumnsInRows();
    void turnedBandsStandBelowEachOther();
    void turnedRecordsStandAsTheirCaptions_data();
    void turnedRecordsStandAsTheirCaptions();
    void quickButtonsShareOneWidth_data();
    void quickButtonsShareOneWidth();
    void bandLinesFillTheBand_data();
    void bandLinesFillTheBand();
};

void tst_GridBandedTableView::defaultBandHoldsTheColumns_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("orientation");
    QTest::newRow("horizontal") << int(Grid::BandedTableView) << int(Qt::Horizontal);
    QTest::newRow("vertical") << int(Grid::BandedTableViewVertical) << int(Qt::Vertical);
}

// Uses a plain Grid instead of TestBandedGrid, so the view comes from the library's own factory
// and the orientation is the one it chose for the type.
void tst_GridBandedTableView::defaultBandHoldsTheColumns()
{
    QFETCH(int, type);
    QFETCH(int, orientation);
    QStandardItemModel model(2, 3);
    Grid grid;
    grid.setViewType(Grid::GridViewType(type));
    auto *view = qobject_cast<GridBandedTableView *>(grid.rootView());
    QVERIFY(view);
    QCOMPARE(int(view->layout()->orientation()), orientation);
    QVERIFY(GridBandedTableViewOptions::get(view));
    view->setModel(&model);

    // No band was added by the test. Setting the model is enough to end up with one band that
    // takes in the three columns.
    QCOMPARE(view->bandCount(), 1);
    GridTableBand *band = view->getBand(0);
    QCOMPARE(band->caption(), QStringLiteral("Band 1"));
    QCOMPARE(view->rootBands(), QList<GridTableBand *>{band});
    QVERIFY(band->isBottomBand());
    QCOMPARE(modelColumns(band->columns()), (QList<int>{0, 1, 2}));
    for (int index = 0; index < 3; ++index) {
        auto *column = qobject_cast<GridBandedTableColumn *>(view->getColumn(index));
        QVERIFY(column);
        QCOMPARE(column->bandIndex(), 0);
        QCOMPARE(column->rowIndex(), 0);
        QVERIFY(view->isColumnVisible(column));
    }
    // The band provider stands behind the columns' in the field chooser.
    QCOMPARE(view->fieldChooserProviders().size(), 2);
    QCOMPARE(view->fieldChooserProviders().at(1)->items(), QList<GridColumnBase *>{band});
}

void tst_GridBandedTableView::bandTree()
{
    Fixture f;
    QCOMPARE(f.view->bandCount(), 3);
    QCOMPARE(captions(f.view->rootBands()), QStringList{QStringLiteral("Top")});
    QCOMPARE(captions(f.top->bands()), (QStringList{QStringLiteral("Left"), QStringLiteral("Right")}));
    QVERIFY(!f.top->isBottomBand());
    QVERIFY(f.top->columns().isEmpty());
    QVERIFY(f.left->bands().isEmpty());
    QCOMPARE(modelColumns(f.left->columns()), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(modelColumns(f.right->columns()), (QList<int>{4, 5, 6, 7}));

    // Depth counts the bands above a band, so a root band has 0 and a band directly under it has
    // 1.
    QCOMPARE(f.top->depth(), 0);
    QCOMPARE(f.right->depth(), 1);
    QVERIFY(f.top->isRootBand());
    QVERIFY(!f.left->isRootBand());
    // For a band, bandIndex() is the index of its parent, with -1 for none. Its own place in the
    // flat list is index(), checked further down: "Right" has bandIndex 0 and index 2.
    QCOMPARE(f.left->bandIndex(), 0);
    QCOMPARE(f.top->bandIndex(), -1);
    QCOMPARE(f.column(5)->bandIndex(), 2);
    QCOMPARE(f.column(5)->parentBand(), f.right);
    QCOMPARE(GridTableBand::getParentBand(f.column(5)), f.right);
    QCOMPARE(GridTableBand::getParentBand(f.right), f.top);
    // The walk goes up from column 5 through "Right" to "Top". Started on a root band, it returns
    // that band itself.
    QCOMPARE(f.view->getRootBand(f.column(5)), f.top);
    QCOMPARE(f.view->getRootBand(f.top), f.top);

    // Descent covers any number of levels and includes the band itself, as "Left" under "Left"
    // shows. Code that must rule out cycles can therefore use one test for both itself and its
    // bands.
    QVERIFY(f.column(5)->isDescendant(f.right));
    QVERIFY(f.column(5)->isDescendant(f.top));
    QVERIFY(!f.column(5)->isDescendant(f.left));
    QVERIFY(f.left->isDescendant(f.left));
    QVERIFY(f.left->isDescendant(f.top));
    QVERIFY(!f.top->isDescendant(f.left));

    QCOMPARE(f.view->getColumnIndex(f.right), 2);
    QCOMPARE(f.right->index(), 2);
    QCOMPARE(f.view->getBandIndex(f.right), 2);
    // An index past the end or below zero yields null, so callers can look up a band without
    // checking the range first.
    QCOMPARE(f.view->getBand(3), nullptr);
    QCOMPARE(f.view->getBand(-1), nullptr);
    QCOMPARE(f.right->columnGP()->id(), GridTableBandPrimitive::PrimitiveId);
    QCOMPARE(f.header(f.right), f.right->columnGP());
}

void tst_GridBandedTableView::removeBandShiftsIndexes()
{
    QStandardItemModel model(2, 3);
    TestBandedGrid grid;
    grid.setViewType(Grid::BandedTableView);
    auto *view = static_cast<TestBandedView *>(grid.rootView());
    view->setModel(&model);
    GridTableBand *first = view->getBand(0);
    GridTableBand *second = view->addBand(QStringLiteral("Second"));
    // The columns leave the default band before it is removed. The removal then has no columns to
    // rehouse, and what remains to be seen is the renumbering of band 1 to band 0.
    for (int index = 0; index < 3; ++index)
        static_cast<GridBandedTableColumn *>(view->getColumn(index))->setBandIndex(1);
    QCOMPARE(view->getColumnIndex(second), 1);

    // Indexes outside the list are ignored: the count stays at 2 and the first band is still in
    // place.
    view->removeBand(5);
    view->removeBand(-1);
    QCOMPARE(view->bandCount(), 2);
    QCOMPARE(view->getBand(0), first);

    view->removeBand(0);
    QCOMPARE(view->bandCount(), 1);
    QCOMPARE(view->getBand(0), second);
    QCOMPARE(view->getColumnIndex(second), 0);
    QCOMPARE(second->index(), 0);
    // The columns were never touched by the removal, yet they now report band 0, because their
    // band moved up one place.
    for (int index = 0; index < 3; ++index)
        QCOMPARE(static_cast<GridBandedTableColumn *>(view->getColumn(index))->bandIndex(), 0);
    QCOMPARE(view->rootBands(), QList<GridTableBand *>{second});
}

void tst_GridBandedTableView::removedBandGivesItsColumnsBack()
{
    // The columns of a removed band go to the first bottom band left.
    Fixture f;
    // Removes "Left", so "Right" drops from index 2 to 1. The columns that lost their band are
    // appended behind the ones "Right" already had, giving 4 to 7 and then 0 to 3.
    f.view->removeBand(1);
    QCOMPARE(f.view->bandCount(), 2);
    QCOMPARE(captions(f.top->bands()), QStringList{QStringLiteral("Right")});
    QCOMPARE(modelColumns(f.right->columns()), (QList<int>{4, 5, 6, 7, 0, 1, 2, 3}));
    QCOMPARE(f.view->getColumnCount(), 8);
    QCOMPARE(f.column(0)->bandIndex(), 1);
}

void tst_GridBandedTableView::fixingAColumnFixesItsRootBand()
{
    Fixture f;
    // This fourth band has index 3 and stands beside "Top" as a second root. Column 7 moves into
    // it to show that fixing stays within one root band's tree.
    GridTableBand *other = f.view->addBand(QStringLiteral("Other"));
    f.column(7)->setBandIndex(3);
    // The position set on a column is carried by its root band: column 5 fixes "Top", and from
    // there "Left" and columns 0 to 6 report the same position.
    f.column(5)->setFixedPosition(AtBeginning);
    QCOMPARE(f.top->fixedPosition(), AtBeginning);
    for (int index = 0; index < 7; ++index)
        QCOMPARE(f.column(index)->fixedPosition(), AtBeginning);
    QCOMPARE(f.left->fixedPosition(), AtBeginning);
    QCOMPARE(other->fixedPosition(), NoPosition);
    QCOMPARE(f.column(7)->fixedPosition(), NoPosition);

    // A nested band passes the position up in the same way, and clearing it through a single
    // column clears it for the root band.
    f.left->setFixedPosition(AtEnd);
    QCOMPARE(f.top->fixedPosition(), AtEnd);
    QCOMPARE(f.column(0)->fixedPosition(), AtEnd);
    f.column(0)->setFixedPosition(NoPosition);
    QCOMPARE(f.top->fixedPosition(), NoPosition);
}

void tst_GridBandedTableView::columnOutsideEveryBandIsNotFixed()
{
    Fixture f(3, false);
    // Takes away the band the view made for itself, leaving the columns with band index -1 and no
    // root band.
    f.view->removeBands();
    QCOMPARE(f.view->bandCount(), 0);
    GridBandedTableColumn *column = f.column(1);
    QCOMPARE(column->bandIndex(), -1);
    QCOMPARE(f.view->getRootBand(column), nullptr);
    // The fixed position lives on the root band. Without one there is nothing to hold the value,
    // so the request has no effect.
    column->setFixedPosition(AtBeginning);
    QCOMPARE(column->fixedPosition(), NoPosition);
    QVERIFY(!f.view->hasVisibleParent(column));
}

// A root band may move when band moving is on and, in addition, either another root band is
// visible or moving the last column is enabled. A hidden second root band counts as if it were not
// there, so "Top" is then the last one and stays put.
void tst_GridBandedTableView::checkMoveOfRootBands_data()
{
    QTest::addColumn<bool>("secondBand");
    QTest::addColumn<bool>("secondVisible");
    QTest::addColumn<bool>("lastMoving");
    QTest::addColumn<bool>("bandMoving");
    QTest::addColumn<bool>("movable");
    QTest::newRow("one root band") << false << true << false << true << false;
    QTest::newRow("two visible root bands") << true << true << false << true << true;
    QTest::newRow("second root band hidden") << true << false << false << true << false;
    QTest::newRow("last band moving enabled") << false << true << true << true << true;
    QTest::newRow("band moving off") << true << true << false << false << false;
}

void tst_GridBandedTableView::checkMoveOfRootBands()
{
    QFETCH(bool, secondBand);
    QFETCH(bool, secondVisible);
    QFETCH(bool, lastMoving);
    QFETCH(bool, bandMoving);
    QFETCH(bool, movable);
    Fixture f;
    f.view->options()->setLastColumnMovingEnabled(lastMoving);
    f.view->bandedOptions()->setBandMovingEnabled(bandMoving);
    if (secondBand) {
        GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
        second->setVisible(secondVisible);
    }
    QCOMPARE(f.view->checkMove(f.top), movable);
    // A nested band has root siblings of no concern.
    QCOMPARE(f.view->checkMove(f.left), bandMoving);
}

// Bands and targets are flat indexes: 0 is "Top", 1 is "Left", 2 is "Right". The expected parent
// uses the same numbering, with -1 for a root band.
void tst_GridBandedTableView::bandNeverBecomesItsOwnDescendant_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("parentAfter");
    // Under one of its own bands, under itself: refused, nothing moves.
    QTest::newRow("top under left") << 0 << 1 << -1;
    QTest::newRow("top under itself") << 0 << 0 << -1;
    QTest::newRow("left under itself") << 1 << 1 << 0;
    // Out of range: the top of the header.
    QTest::newRow("left to index 99") << 1 << 99 << -1;
    QTest::newRow("left to index -7") << 1 << -7 << -1;
    // A legal move between siblings, which makes the tree three levels deep: "Right" under "Left"
    // under "Top".
    QTest::newRow("right under left") << 2 << 1 << 1;
}

void tst_GridBandedTableView::bandNeverBecomesItsOwnDescendant()
{
    QFETCH(int, band);
    QFETCH(int, target);
    QFETCH(int, parentAfter);
    Fixture f;
    GridTableBand *moved = f.view->getBand(band);
    moved->setBandIndex(target);
    QCOMPARE(moved->bandIndex(), parentAfter);
    // Every walk up ends, and every band still has its place in the tree.
    for (GridTableBand *each : f.view->bands()) {
        // A band at depth d has d different bands above it, so d is at most the band count less
        // one. The deepest legal case here is depth 2 among 3 bands. A cycle would break this
        // bound or keep the walk from ending.
        QVERIFY(each->depth() < f.view->bandCount());
        QVERIFY(f.view->getRootBand(each));
        QVERIFY(!f.view->getRootBand(each)->parentBand());
    }
    QCOMPARE(f.view->getColumnCount(), 8);
    // Matters most when "Right" goes under "Left": "Left" held columns 0 to 3 itself and now holds
    // a band, yet none of its columns may be left without a parent.
    for (int index = 0; index < 8; ++index)
        QVERIFY(f.column(index)->parentBand());
}

void tst_GridBandedTableView::createBandRow()
{
    {
        // Lower part: the band comes between the target and its bands.
        Fixture f;
        // The new band starts as a root band with index 3, behind the fixture's three. The target
        // passed to createBandRow() is again a flat index.
        GridTableBand *added = f.view->addBand(QStringLiteral("Added"));
        f.view->createBandRow(added, 0, MoveBottom);
        QCOMPARE(captions(f.view->rootBands()), QStringList{QStringLiteral("Top")});
        QCOMPARE(captions(f.top->bands()), QStringList{QStringLiteral("Added")});
        QCOMPARE(captions(added->bands()), (QStringList{QStringLiteral("Left"), QStringLiteral("Right")}));
        // "Left" was directly under "Top" at depth 1. With the added band in between it sits one
        // level deeper.
        QCOMPARE(f.left->depth(), 2);
        QCOMPARE(f.view->getRootBand(f.column(6)), f.top);
    }
    {
        // Upper part: the band takes the target's place and holds it.
        Fixture f;
        GridTableBand *added = f.view->addBand(QStringLiteral("Added"));
        // The target is "Right". The added band takes its slot behind "Left", and "Right" becomes
        // its one child, hence visual index 0. Columns 4 to 7 travel along inside "Right".
        f.view->createBandRow(added, 2, MoveTop);
        QCOMPARE(captions(f.top->bands()), (QStringList{QStringLiteral("Left"), QStringLiteral("Added")}));
        QCOMPARE(captions(added->bands()), QStringList{QStringLiteral("Right")});
        QCOMPARE(f.right->visualIndex(), 0);
        QCOMPARE(modelColumns(f.right->columns()), (QList<int>{4, 5, 6, 7}));

        // The band is moved again while it already holds "Right". It keeps that child and takes in
        // "Left" as well, in front of it, which leaves "Top" with a single child.
        f.view->createBandRow(added, 1, MoveTop);
        QCOMPARE(captions(f.top->bands()), QStringList{QStringLiteral("Added")});
        QCOMPARE(captions(added->bands()), (QStringList{QStringLiteral("Left"), QStringLiteral("Right")}));
        QCOMPARE(f.left->visualIndex(), 0);
    }
    {
        // Left and right, itself, or a target out of range: nothing.
        Fixture f;
        GridTableBand *added = f.view->addBand(QStringLiteral("Added"));
        f.view->createBandRow(added, 1, MoveLeft);
        f.view->createBandRow(added, 1, MoveRight);
        // Index 3 is the added band itself, and 9 lies beyond the four bands. Both calls must
        // leave the tree as it was.
        f.view->createBandRow(added, 3, MoveBottom);
        f.view->createBandRow(added, 9, MoveBottom);
        QCOMPARE(captions(f.view->rootBands()), (QStringList{QStringLiteral("Top"), QStringLiteral("Added")}));
        QCOMPARE(captions(f.top->bands()), (QStringList{QStringLiteral("Left"), QStringLiteral("Right")}));
    }
}

void tst_GridBandedTableView::createColumnRow()
{
    Fixture f;
    QVERIFY(f.show());
    // The column is grouped first to show that opening a row for it also ends the grouping: its
    // group index returns to -1.
    f.column(2)->setGroupIndex(0);
    QCOMPARE(f.column(2)->groupIndex(), 0);
    // Row 1 is empty in "Left", so column 2 moves there alone and its neighbours stay in row 0.
    f.view->createColumnRow(1, f.column(2));
    QCOMPARE(f.column(2)->groupIndex(), -1);
    QCOMPARE(f.column(2)->rowIndex(), 1);
    for (int index : {0, 1, 3, 4})
        QCOMPARE(f.column(index)->rowIndex(), 0);

    // Opening row 0 pushes the band's other rows down by one: columns 0 and 1 go from 0 to 1 and
    // column 2 from 1 to 2, while column 3 has the new row to itself.
    f.view->createColumnRow(0, f.column(3));
    QCOMPARE(f.column(3)->rowIndex(), 0);
    QCOMPARE(f.column(0)->rowIndex(), 1);
    QCOMPARE(f.column(1)->rowIndex(), 1);
    QCOMPARE(f.column(2)->rowIndex(), 2);
    // Only the column's own band opens a row.
    QCOMPARE(f.column(4)->rowIndex(), 0);

    // The header shows the rows one under the other, and a record as many
    // cell rows high.
    f.view->layout()->updateLayout();
    // One column stands for each row of the band: 3 for row 0, 0 for row 1 and 2 for row 2. Their
    // headers must touch, with neither a gap nor an overlap.
    const GraphicPrimitive *first = f.header(f.column(3));
    const GraphicPrimitive *second = f.header(f.column(0));
    const GraphicPrimitive *third = f.header(f.column(2));
    QCOMPARE(second->top(), first->top() + first->height());
    QCOMPARE(third->top(), second->top() + second->height());
    QCOMPARE(f.view->layout()->headerLayout()->cellRowCount(), 3);

    // A column in no band opens nothing.
    Fixture loose(3, false);
    loose.view->removeBands();
    loose.view->createColumnRow(1, loose.column(0));
    QCOMPARE(loose.column(0)->rowIndex(), 0);
}

void tst_GridBandedTableView::hiddenBandHidesItsColumns()
{
    Fixture f;
    QVERIFY(f.view->isColumnVisible(f.column(5)));
    f.right->setVisible(false);
    QVERIFY(!f.view->isColumnVisible(f.column(5)));
    QVERIFY(f.view->isColumnVisible(f.column(1)));
    // Looks at the bands above and not at the band asked about: "Right" is hidden itself, but its
    // parent "Top" is still shown.
    QVERIFY(f.view->hasVisibleParent(f.right));
    // Hiding the root hides column 1 although "Left" keeps its own visible flag. That is why
    // showing "Top" again is enough to bring the column back.
    f.top->setVisible(false);
    QVERIFY(!f.view->isColumnVisible(f.column(1)));
    QVERIFY(!f.view->hasVisibleParent(f.left));
    f.top->setVisible(true);
    QVERIFY(f.view->isColumnVisible(f.column(1)));
}

void tst_GridBandedTableView::horizontalResizing_data()
{
    QTest::addColumn<bool>("autoWidth");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("resizable");
    // The last column of a band sizes with its band when the band does.
    QTest::newRow("auto width, last of inner band") << true << 3 << true;
    // Column 7 closes the last band, so under auto width no header follows it to trade width with.
    // Without auto width the same column is resizable.
    QTest::newRow("auto width, last of all") << true << 7 << false;
    QTest::newRow("auto width, middle") << true << 5 << true;
    QTest::newRow("no auto width, last of all") << false << 7 << true;
}

void tst_GridBandedTableView::horizontalResizing()
{
    QFETCH(bool, autoWidth);
    QFETCH(int, column);
    QFETCH(bool, resizable);
    Fixture f;
    QVERIFY(f.show());
    f.view->tableOptions()->setColumnAutoWidth(autoWidth);
    f.view->layout()->updateLayout();
    QCOMPARE(f.view->isHorizontalResizable(f.column(column)), resizable);
    // Bands never size vertically; columns do while both switches allow it.
    QVERIFY(!f.view->isVerticalResizable(f.left));
    QVERIFY(f.view->isVerticalResizable(f.column(column)));
    // Turning off the column's own switch is enough to block vertical sizing, whatever the view
    // allows.
    f.column(column)->setVerSizingEnabled(false);
    QVERIFY(!f.view->isVerticalResizable(f.column(column)));
    // The edge before the first column of the second band sizes the first band.
    QCOMPARE(f.view->getPreviousResizeColumn(f.column(4)), f.left);
    // Inside a band the neighbour is simply the column before. Column 0 has neither a column nor a
    // band before it, so the result is null.
    QCOMPARE(f.view->getPreviousResizeColumn(f.column(5)), f.column(4));
    QCOMPARE(f.view->getPreviousResizeColumn(f.column(0)), nullptr);
}

void tst_GridBandedTableView::bandOptions()
{
    Fixture f;
    GridBandedTableViewOptions *options = f.view->bandedOptions();
    QCOMPARE(GridBandedTableViewOptions::get(f.view), options);
    QVERIFY(options->bandsHeader());
    QVERIFY(options->bandsQuickCustomization());
    QCOMPARE(options->bandsQuickCustomizationMaxDropDownCount(), 10);
    QCOMPARE(options->bandHeight(), -1);
    QVERIFY(!options->ignoreRowSpanForCells());
    // The band font is the columns' font in bold.
    QCOMPARE(options->bandFont().weight(), QFont::Bold);
    QCOMPARE(options->bandFont().family(), f.view->options()->columnFont().family());
    QCOMPARE(f.view->getColumnFont(f.left).weight(), QFont::Bold);
    // Without a pen of its own, the columns' pen.
    const QPen columnPen(Qt::darkGreen);
    f.view->options()->setColumnPen(columnPen);
    QCOMPARE(options->bandPen(), columnPen);
    QCOMPARE(f.view->getColumnPen(f.left), columnPen);
    // The pen falls back to the columns' pen just until one is set here. From then on the band's
    // own pen wins.
    options->setBandPen(QPen(Qt::red));
    QCOMPARE(f.view->getColumnPen(f.left).color(), QColor(Qt::red));
    // The option is handed on to the button in the header panel, so the panel must exist even
    // though this grid was never shown.
    options->setBandsQuickCustomizationMaxDropDownCount(4);
    QCOMPARE(f.panel()->quickBandsButton()->maxViewItemCount(), 4);
    // Band hints follow their switch.
    f.left->setToolTip(QStringLiteral("Left side"));
    QCOMPARE(f.left->getToolTipText(), QStringLiteral("Left side"));
    options->setBandHeaderHints(false);
    QCOMPARE(f.left->getToolTipText(), QString());

    Grid table;
    // A plain table view has no banded options, and a null view is accepted too. Both give null,
    // so callers have to test the result.
    table.setViewType(Grid::TableView);
    QCOMPARE(GridBandedTableViewOptions::get(table.rootView()), nullptr);
    QCOMPARE(GridBandedTableViewOptions::get(nullptr), nullptr);
}

void tst_GridBandedTableView::bandHeight_data()
{
    QTest::addColumn<int>("bandHeight");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("bandsHeader");
    QTest::addColumn<int>("expected"); // -1: one line of "Ag" in the band font
    QTest::newRow("text height") << -1 << 1.0 << true << -1;
    QTest::newRow("zero is text height") << 0 << 1.0 << true << -1;
    // A set height is scaled by the zoom factor: 20 times 1.5 gives 30. With two levels of bands
    // the columns then start at 60.
    QTest::newRow("20 at zoom 1.5") << 20 << 1.5 << true << 30;
    QTest::newRow("20 at zoom 1") << 20 << 1.0 << true << 20;
    // With the bands header off the set height of 20 counts for nothing: the band items are 0 high
    // and the columns start at 0.
    QTest::newRow("bands header off") << 20 << 1.0 << false << 0;
}

void tst_GridBandedTableView::bandHeight()
{
    QFETCH(int, bandHeight);
    QFETCH(double, zoom);
    QFETCH(bool, bandsHeader);
    QFETCH(int, expected);
    Fixture f;
    QVERIFY(f.show());
    f.view->options()->setZoomFactor(zoom);
    f.view->bandedOptions()->setBandHeight(bandHeight);
    f.view->bandedOptions()->setBandsHeader(bandsHeader);
    f.view->layout()->updateLayout();
    // The text height depends on font and zoom, so it cannot stand in the data table. It is
    // measured here after the options are applied, with the same band font and zoom the view uses.
    if (expected < 0)
        expected = kvr_getItemSizeHint(&f.grid, nullptr, f.view->bandedOptions()->bandFont(), zoom,
                                       QStringLiteral("Ag"), nullptr)
                       .height();
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    QCOMPARE(header->getItem(f.top)->rect().height(), expected);
    QCOMPARE(header->getItem(f.left)->rect().height(), expected);
    // The band rows stand above the columns' row.
    QCOMPARE(header->bandAreaSize().height(), 2 * expected);
    QCOMPARE(header->getItem(f.column(0))->rect().top(), 2 * expected);
}

void tst_GridBandedTableView::bandsAboveColumnsInRows()
{
    Fixture f;
    QVERIFY(f.show());
    // Splits "Left" into two rows: columns 0, 2 and 3 stay in row 0, and column 1 drops to row 1.
    // The span of 2 on column 0 makes row 0 twice a normal header high.
    f.column(1)->setRowIndex(1);
    f.column(0)->setRowSpan(2);
    f.view->layout()->updateLayout();
    const GraphicPrimitive *top = f.header(f.top);
    const GraphicPrimitive *left = f.header(f.left);
    const GraphicPrimitive *right = f.header(f.right);
    QVERIFY(top->visibility() && left->visibility() && right->visibility());
    // Nested bands under their band, columns under theirs.
    QCOMPARE(left->top(), top->top() + top->height());
    QCOMPARE(right->top(), left->top());
    QCOMPARE(left->left(), top->left());
    QCOMPARE(right->left(), left->left() + left->width());
    QCOMPARE(left->width() + right->width(), top->width());
    // The columns of "Right" must start directly under its caption and stay within its left and
    // right edges.
    for (int index = 4; index < 8; ++index) {
        const GraphicPrimitive *column = f.header(f.column(index));
        QCOMPARE(column->top(), right->top() + right->height());
        QVERIFY(column->left() >= right->left());
        QVERIFY(column->left() + column->width() <= right->left() + right->width());
    }
    // Column 0 spans two header rows, so its row of the band is as high;
    // column 1 stands in the band's next row, under it.
    const GraphicPrimitive *spanning = f.header(f.column(0));
    const GraphicPrimitive *lower = f.header(f.column(1));
    const GraphicPrimitive *beside = f.header(f.column(2));
    QCOMPARE(spanning->top(), beside->top());
    QCOMPARE(spanning->height(), 2 * beside->height());
    QCOMPARE(lower->top(), spanning->top() + spanning->height());
    // Column 1 is alone in its row, so it is stretched over the full width of "Left".
    QCOMPARE(lower->left(), left->left());
    QCOMPARE(lower->width(), left->width());
}

void tst_GridBandedTableView::turnedBandsStandBelowEachOther()
{
    Fixture f(8, true, Grid::BandedTableViewVertical);
    QVERIFY(f.show());
    QCOMPARE(f.view->layout()->orientation(), Qt::Vertical);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    const QRect top = header->getItem(f.top)->rect();
    const QRect left = header->getItem(f.left)->rect();
    const QRect right = header->getItem(f.right)->rect();
    // Column 0's height serves as the unit for the checks below, and it must be above zero, or
    // comparisons of multiples would hold for an empty layout.
    const int line = header->getItem(f.column(0))->rect().height();
    QVERIFY(line > 0);
    // Each band reaches down over its four columns; the next band starts
    // under them, and the band above covers both.
    QCOMPARE(left.top(), top.top());
    // Nested bands stand beside their parent here instead of below it, so "Left" starts at the
    // same top as "Top". QRect::bottom() is the last row inside the rectangle, which is why the
    // next band starts at bottom plus one.
    QCOMPARE(left.height(), 4 * line);
    QCOMPARE(right.top(), left.bottom() + 1);
    QCOMPARE(right.height(), 4 * line);
    QCOMPARE(top.bottom(), right.bottom());
    for (int index = 0; index < 8; ++index) {
        const QRect column = header->getItem(f.column(index))->rect();
        // Columns run down through both bands without a break. Column 5, the second of "Right",
        // starts five lines below the top.
        QCOMPARE(column.top(), top.top() + index * line);
        QCOMPARE(column.left(), left.right() + 1);
    }
}

void tst_GridBandedTableView::turnedRecordsStandAsTheirCaptions_data()
{
    LookPixels::addLookRows();
}

// Turned, bands whose columns stand in different numbers of rows: "Who"
// holds one column two lines high, "Where" two columns side by side, "Order"
// one column beside two. A record's cells stand as their captions do, in
// every look: none beside another's caption, none spanning more or less,
// no hole among them. Cells a fixed cell's width apart stood beside other
// captions, and rows shorter than their band left holes.
void tst_GridBandedTableView::turnedRecordsStandAsTheirCaptions()
{
    QFETCH(int, look);
    // The look is applied before the fixture is built, so the grid is created and laid out under
    // it from the start.
    LookPixels::applyLook(look);
    Fixture f(6, false, Grid::BandedTableViewVertical);
    for (int row = 0; row < f.model.rowCount(); ++row) {
        for (int column = 0; column < 6; ++column)
            f.model.setData(f.model.index(row, column), QStringLiteral("Value %1 of %2").arg(column).arg(row));
    }
    // The view already made "Band 1" at index 0 when it got the model, so the three bands get
    // indexes 1, 2 and 3. "Who" and "Where" go under band 0, while "Order" stays a root band.
    GridTableBand *who = f.view->addBand(QStringLiteral("Who"));
    GridTableBand *where = f.view->addBand(QStringLiteral("Where"));
    f.view->addBand(QStringLiteral("Order"));
    who->setBandIndex(0);
    where->setBandIndex(0);
    // Gives column 0 to "Who", columns 1 and 2 to "Where", and columns 3 to 5 to "Order".
    for (int index = 0; index < 6; ++index)
        f.column(index)->setBandIndex(index == 0 ? 1 : index < 3 ? 2 : 3);
    f.column(0)->setRowSpan(2);
    // In the turned view a band's rows run from left to right, so column 2 stands beside column 1,
    // and columns 4 and 5 stand together beside column 3.
    f.column(2)->setRowIndex(1);
    f.column(4)->setRowIndex(1);
    f.column(5)->setRowIndex(1);
    QVERIFY(f.show());
    f.view->layout()->layoutRows(true);

    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    // The layout item of the first record exists only after the rows have been laid out, so it is
    // fetched after layoutRows() and checked before use.
    GridRowLayoutItem *item = f.view->layout()->rowsGP()->layoutEngine()->findItem(0, false);
    QVERIFY(item);
    QList<QRect> captions;
    QList<QRect> cells;
    for (int index = 0; index < 6; ++index) {
        captions.append(header->getItem(f.column(index))->rect());
        const GridTableCellPrimitive *cell = item->getCellGP(f.column(index));
        QVERIFY(cell && cell->visibility());
        // A cell's own coordinates start at its corner. Mapping the origin to the site puts the
        // cells into one common system, without which their positions could not be compared with
        // each other.
        cells.append(QRect(cell->mapToSite(QPoint(0, 0)), cell->size()));
    }
    // Captions and cells may be offset vertically, but by one amount for the whole record. It is
    // taken from column 0 and required of the other columns.
    const int shift = cells.first().top() - captions.first().top();
    QRect record;
    int area = 0;
    for (int a = 0; a < 6; ++a) {
        QCOMPARE(cells.at(a).top() - captions.at(a).top(), shift);
        QCOMPARE(cells.at(a).height(), captions.at(a).height());
        // Collects the bounding rectangle and the summed area of the cells. As no two cells
        // overlap, the two areas are equal just when the cells leave no gap.
        record |= cells.at(a);
        area += cells.at(a).width() * cells.at(a).height();
        for (int b = 0; b < 6; ++b) {
            if (a == b)
                continue;
            QVERIFY2(!cells.at(a).intersects(cells.at(b)), qPrintable(QStringLiteral("cells %1 and %2 overlap").arg(a).arg(b)));
            // True when two captions share at least one pixel row. Captions over rows 0 to 19 and
            // 20 to 39 do not, since 20 is not at most 19, and for such a pair the left-to-right
            // order is not compared.
            const bool side = captions.at(a).top() <= captions.at(b).bottom() && captions.at(b).top() <= captions.at(a).bottom();
            if (side) {
                QCOMPARE(cells.at(a).left() < cells.at(b).left(), captions.at(a).left() < captions.at(b).left());
            }
        }
    }
    // The cells tile the record: no hole among them.
    QCOMPARE(area, record.width() * record.height());
}

void tst_GridBandedTableView::quickButtonsShareOneWidth_data()
{
    QTest::addColumn<bool>("columnsQuick");
    QTest::addColumn<bool>("bandsQuick");
    QTest::addColumn<bool>("rowsQuickSelection");
    QTest::newRow("both buttons") << true << true << false;
    QTest::newRow("only the bands glyph") << false << true << false;
    QTest::newRow("only the columns glyph") << true << false << false;
    QTest::newRow("row selection boxes") << true << true << true;
}

void tst_GridBandedTableView::quickButtonsShareOneWidth()
{
    QFETCH(bool, columnsQuick);
    QFETCH(bool, bandsQuick);
    QFETCH(bool, rowsQuickSelection);
    Fixture f;
    QVERIFY(f.show());
    f.view->tableOptions()->setColumnsQuickCustomization(columnsQuick);
    f.view->tableOptions()->setRowsQuickSelection(rowsQuickSelection);
    f.view->bandedOptions()->setBandsQuickCustomization(bandsQuick);
    f.view->layout()->updateLayout();
    const GridColumnQuickButtonPrimitive *bands = f.panel()->quickBandsButton();
    const GridColumnQuickButtonPrimitive *columns = f.panel()->quickColumnsButton();
    QCOMPARE(bands->kind(), GridColumnQuickButtonPrimitive::BandsButton);
    QCOMPARE(columns->kind(), GridColumnQuickButtonPrimitive::ColumnsButton);
    QVERIFY(bands->width() > 0);
    QCOMPARE(bands->width(), columns->width());
    // The wider of the two size hints sets the width for both buttons, so the corner has one
    // straight right edge even when one glyph is switched off.
    QCOMPARE(bands->width(), qMax(bands->sizeHint().width(), columns->sizeHint().width()));
    // The corner's two rows line up with the band rows and the columns' row.
    const GraphicPrimitive *firstColumn = f.header(f.column(0));
    QCOMPARE(bands->top(), 0);
    // The bands button reaches from the top down to the first column header, and so spans both
    // levels of bands.
    QCOMPARE(bands->height(), firstColumn->top());
    QCOMPARE(columns->top(), firstColumn->top());
    QCOMPARE(columns->height(), firstColumn->height());
    // The headers start right of the corner.
    QCOMPARE(f.header(f.top)->left(), bands->width());
}

// Supplies main(). The class is declared in a source file, so its generated meta-object code has
// to be included here as well. The definitions that follow still belong to the class declared
// above.
QTEST_MAIN(tst_GridBandedTableView)

#include "tst_gridbandedtableview.moc"

using WidthSteps = QList<QPair<int, int>>;

// "lines" gives the row of each column, "steps" the column and width pairs in the order they are
// set, and "widths" the widths the headers must end up with.
void tst_GridBandedTableView::bandLinesFillTheBand_data()
{
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<WidthSteps>("steps");
    QTest::addColumn<QList<int>>("widths");
    // A line narrowed below its band leaves the band's other line as it is:
    // the narrowed column gives back what the band keeps.
    QTest::newRow("two above, one below")
        << QList<int>{0, 1, 0} << WidthSteps{{0, 90}, {1, 90}, {2, 90}} << QList<int>{90, 180, 90};
    // The upper line comes to 90 + 90 = 180. The lower one asks for 3 * 40 = 120, so its last
    // column takes the missing 60 and ends at 100.
    QTest::newRow("two above, three below")
        << QList<int>{0, 0, 1, 1, 1} << WidthSteps{{0, 90}, {1, 90}, {2, 40}, {3, 40}, {4, 40}}
        << QList<int>{90, 90, 40, 40, 100};
    // Both lines must come to 165 in the end: 80 + 85 above and 50 + 50 + 65 below. In each line
    // the column set last carries what the band needs beyond the requested widths.
    QTest::newRow("the lower line set first")
        << QList<int>{0, 0, 1, 1, 1} << WidthSteps{{2, 50}, {3, 50}, {4, 50}, {0, 80}, {1, 80}}
        << QList<int>{80, 85, 50, 50, 65};
    // A band of one line still narrows with its last column.
    QTest::newRow("one line") << QList<int>{0, 0, 0} << WidthSteps{{0, 90}, {1, 90}, {2, 90}, {2, 50}}
                              << QList<int>{90, 90, 50};
}

void tst_GridBandedTableView::bandLinesFillTheBand()
{
    QFETCH(QList<int>, lines);
    QFETCH(WidthSteps, steps);
    QFETCH(QList<int>, widths);
    // Without nesting the view's own "Band 1" holds all the columns, so the lines differ just by
    // the row index set below.
    Fixture f(int(lines.size()), false);
    QVERIFY(f.show());
    for (int index = 0; index < lines.size(); ++index)
        f.column(index)->setRowIndex(lines.at(index));
    // The steps run strictly in the listed order, because the result depends on it: a width set
    // early meets a band that later steps still change.
    for (const auto &[index, width] : steps)
        f.column(index)->setWidth(width);
    f.view->layout()->updateLayout();

    const GraphicPrimitive *band = f.header(f.view->getBand(0));
    QList<int> shown;
    QMap<int, int> lineWidths;
    for (int index = 0; index < lines.size(); ++index) {
        const GraphicPrimitive *header = f.header(f.column(index));
        shown.append(header->width());
        // QMap starts a missing key at 0, so the widths of a line add up without any setup.
        lineWidths[lines.at(index)] += header->width();
        QVERIFY2(header->width() >= f.view->layout()->headerLayout()->getItem(f.column(index))->zoomedMinWidth(),
                 qPrintable(QStringLiteral("column %1 under its minimum").arg(index)));
    }
    QCOMPARE(shown, widths);
    // Whatever widths were asked for, each line has to be exactly as wide as the band header above
    // it.
    for (auto it = lineWidths.cbegin(); it != lineWidths.cend(); ++it)
        QCOMPARE(it.value(), band->width());
}
