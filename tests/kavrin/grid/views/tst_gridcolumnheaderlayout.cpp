// The column header layout as tables of widths in and widths out: zoom,
// auto width, sizing one column, bands and their rows, fixed columns,
// navigation and the turned (vertical) layout.

#include "GridColumnsFixture.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTest>

using namespace Kavrin;

using IntList = QList<int>;

namespace {

// A band as the banded views will have them: a header item that is no column.
class TestBand : public GridColumnBase
{
public:
    using GridColumnBase::GridColumnBase;
    // Styling and clicks do nothing here, as the tests read a band's place, widths and parent and
    // neither paint nor click it.
    void initStyleOption(QStyleOptionHeader &) const override {}
    void click(QMouseEvent *) override {}
    QString getToolTipText() const override { return caption(); }
};

// Without the filter button a column's limits are its own: nothing is added
// for the header's buttons.
void hideFilterButtons(GridViewBase *view)
{
    // The cast result is used unchecked, so every entry of columns() has to be a GridColumn. The
    // fixtures call this while the view has just its model's columns and no band.
    for (GridColumnBase *column : view->columns())
        qobject_cast<GridColumn *>(column)->setFilterButtonVisible(false);
}

// A table view over a model of the given number of columns, one column each.
struct TableFixture
{
    // The order matters: the view type is set before the root view is fetched, as the cast needs a
    // table view, and the model is set before the filter buttons are hidden, as the columns come
    // from it.
    explicit TableFixture(int columns, Grid::GridViewType type = Grid::TableView)
        : model(2, columns)
    {
        grid.setViewType(type);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        header = view->layout()->headerLayout();
        hideFilterButtons(view);
    }

    GridColumnBase *column(int index) const { return view->getColumn(index); }
    // Widths set as a saved layout sets them, unzoomed and without re-distribution.
    void setWidths(const IntList &widths) const
    {
        // Writes to the header item and not through header->setWidth(), which would let the
        // neighbours give or take. A list shorter than the column count leaves the remaining
        // columns alone; a longer one is not allowed for.
        for (int i = 0; i < widths.size(); ++i)
            header->getItem(column(i))->setWidth(widths.at(i));
    }
    IntList widths() const
    {
        // Reads the header's width, which is zoomed and rounded to an int, whereas setWidths()
        // writes the stored, unzoomed one. At zoom 1.0 the two agree.
        IntList result;
        for (int i = 0; i < view->getColumnCount(); ++i)
            result.append(header->getWidth(column(i)));
        return result;
    }
    IntList lefts() const
    {
        // The rectangles come from a layout pass, so call setAvailableSize() before reading them.
        IntList result;
        for (int i = 0; i < view->getColumnCount(); ++i)
            result.append(header->getItem(column(i))->rect().left());
        return result;
    }

    // The model stands before the grid so that it is destroyed after it. The two pointers at the
    // end are borrowed from the grid and end with it.
    QStandardItemModel model;
    Grid grid;
    GridTableView *view = nullptr;
    GridColumnHeaderLayout *header = nullptr;
};

} // namespace

// Most tests set widths or limits, force a pass with setAvailableSize() and compare whole lists,
// so that a change in a neighbouring column shows up too.
class tst_GridColumnHeaderLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomedWidth_data();
    void zoomedWidth();
    void autoWidth_data();
    void autoWidth();
    void autoWidthOffOnlyClamps();
    void setWidth_data();
    void setWidth();
    void columnWidthProperty();
    void bandRowsCompact();
    void negativeRowIndexIsStoredAsZero();
    void bandMoves();
    void fixedRightNeverOverlapsFixedLeft_data();
    void fixedRightNeverOverlapsFixedLeft();
    void navigation_data();
    void navigation();
    void showingFirstAndLast_data();
    void showingFirstAndLast();
    void verticalVisualColumnSharesWidth();
    void rowSpan_data();
    void rowSpan();
    void visualIndexMovesAndReports();
    void cloneIsIndependent();
};

void tst_GridColumnHeaderLayout::zoomedWidth_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("width");
    QTest::addRow("1.0") << 1.0 << 65;
    QTest::addRow("1.5 rounds 97.5 up") << 1.5 << 98;
    QTest::addRow("0.5 rounds 32.5 up") << 0.5 << 33;
}

void tst_GridColumnHeaderLayout::zoomedWidth()
{
    // The fixture's column has a stored width of 65, so the expected numbers are 65 times the zoom
    // with halves rounded up. Both ways of reading the width, through the header and through the
    // column, must agree.
    QFETCH(double, zoom);
    QFETCH(int, width);
    GridViewsTest::ColumnsFixture f(1);
    hideFilterButtons(f.view);
    f.view->options()->setZoomFactor(zoom);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    QCOMPARE(header->getWidth(f.column(0)), width);
    QCOMPARE(f.column(0)->width(), width);
    // Layout passes at that zoom leave the stored width as it was, so that
    // zooming back gives the same columns.
    f.view->requestUpdateLayout();
    // The stored width is a double and must not be worked back from the rounded one: 98 / 1.5
    // would give 65.33 and 33 / 0.5 would give 66, and the column would drift with each zoom.
    QCOMPARE(header->getItem(f.column(0))->width(), 65.0);
    f.view->options()->setZoomFactor(1.0);
    f.view->requestUpdateLayout();
    QCOMPARE(f.column(0)->width(), 65);
}

void tst_GridColumnHeaderLayout::autoWidth_data()
{
    QTest::addColumn<IntList>("widths");
    QTest::addColumn<IntList>("minimums");
    QTest::addColumn<IntList>("maximums");
    QTest::addColumn<int>("available");
    QTest::addColumn<IntList>("expected");
    QTest::addColumn<int>("overflow");
    // The right edges are rounded, not the widths: 100.33, 200.67 and 301 become 100, 201 and 301,
    // which gives 100, 101 and 100. Rounding each width by itself would give 300 and leave a pixel
    // over.
    QTest::addRow("three of 100 in 301, cumulative rounding")
        << IntList{100, 100, 100} << IntList{20, 20, 20} << IntList{10000, 10000, 10000} << 301
        << IntList{100, 101, 100} << 0;
    // Halving gives 50 and 5. The 5 is below its minimum and is held at 20, and the first column
    // gets what is left, 55 - 20 = 35.
    QTest::addRow("100 and 10 with minimum 20 in 55")
        << IntList{100, 10} << IntList{20, 20} << IntList{10000, 10000} << 55 << IntList{35, 20} << 0;
    // An even share would be 30 each, but both stop at 40. Together they need 80, so 80 - 60 = 20
    // is returned as overflow.
    QTest::addRow("all at their minimum overflow")
        << IntList{50, 50} << IntList{40, 40} << IntList{10000, 10000} << 60 << IntList{40, 40} << 20;
    // The even share of 200 is above the first maximum, so that column stops at 120 and the other
    // takes 400 - 120 = 280.
    QTest::addRow("a maximum caps, the rest takes the remainder")
        << IntList{100, 100} << IntList{20, 20} << IntList{120, 10000} << 400 << IntList{120, 280} << 0;
    QTest::addRow("shrinking keeps the proportions")
        << IntList{200, 100, 100} << IntList{20, 20, 20} << IntList{10000, 10000, 10000} << 200
        << IntList{100, 50, 50} << 0;
}

void tst_GridColumnHeaderLayout::autoWidth()
{
    QFETCH(IntList, widths);
    QFETCH(IntList, minimums);
    QFETCH(IntList, maximums);
    QFETCH(int, available);
    QFETCH(IntList, expected);
    QFETCH(int, overflow);
    TableFixture f(int(widths.size()));
    f.view->tableOptions()->setColumnAutoWidth(true);
    for (int i = 0; i < widths.size(); ++i) {
        f.column(i)->setMinWidth(minimums.at(i));
        f.column(i)->setMaxWidth(maximums.at(i));
    }
    f.header->reset();
    // The widths go in after the limits and the reset, so that the distribution starts from the
    // table's numbers.
    f.setWidths(widths);
    // The result is how far the columns stick out past the available width, 0 when they fit.
    QCOMPARE(f.header->distributeRootWidth(available), overflow);
    QCOMPARE(f.widths(), expected);

    // The layout pass distributes the same way and places them side by side.
    f.setWidths(widths);
    // The first distribution has already changed the stored widths, so they were set anew;
    // otherwise this pass would start from its own result and prove little.
    f.header->setAvailableSize(QSize(available, 100));
    QCOMPARE(f.widths(), expected);
    int left = 0;
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(f.header->getItem(f.column(i))->rect().left(), left);
        // For 100, 101 and 100 the left edges are 0, 100 and 201, and the total is 301. In the
        // overflow row the total is 80 although 60 is available: the header outgrows the view and
        // does not cut columns off.
        left += expected.at(i);
    }
    QCOMPARE(f.header->totalSize().width(), left);
}

void tst_GridColumnHeaderLayout::autoWidthOffOnlyClamps()
{
    TableFixture f(2);
    f.column(1)->setMaxWidth(50);
    f.header->reset();
    f.setWidths({100, 100});
    // Auto width is left at the fixture's default here. With 1000 available nothing grows to fill
    // the space; the one change is the second column coming down to its maximum of 50.
    QCOMPARE(f.header->distributeRootWidth(1000), 0);
    QCOMPARE(f.widths(), (IntList{100, 50}));
    // 10 is far less than the 150 in use, yet nothing shrinks and the overflow is 0, because a
    // fixed-width header does not try to fit.
    QCOMPARE(f.header->distributeRootWidth(10), 0);
    QCOMPARE(f.widths(), (IntList{100, 50}));
}

void tst_GridColumnHeaderLayout::setWidth_data()
{
    QTest::addColumn<bool>("autoWidth");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<IntList>("expected");
    // All rows start from 100, 100, 100 in 300. With auto width the sum stays at 300 and the
    // columns to the right pay: 50 more here is 50 less for the last one.
    QTest::addRow("widening: the right one gives") << true << 1 << 150 << true << IntList{100, 150, 50};
    QTest::addRow("narrowing: the right one takes") << true << 1 << 60 << true << IntList{100, 60, 140};
    // The extra 100 is shared by the two columns on the right, 50 each.
    QTest::addRow("the first: both right ones give") << true << 0 << 200 << true << IntList{200, 50, 50};
    // The last column can shrink from 100 to its minimum of 20 and so gives 80. The sized column
    // ends at 180, not 290, and the column on its left is not touched.
    QTest::addRow("too wide: only what the right one gave") << true << 1 << 290 << true << IntList{100, 180, 20};
    // 5 is raised to the minimum of 20 first, and the 80 set free goes to the last column.
    QTest::addRow("below the minimum clamps") << true << 1 << 5 << true << IntList{100, 20, 180};
    QTest::addRow("the same width") << true << 1 << 100 << false << IntList{100, 100, 100};
    // Here the sum grows to 350, since no neighbour makes up for the change.
    QTest::addRow("without auto width nothing else moves") << false << 1 << 150 << true << IntList{100, 150, 100};
}

void tst_GridColumnHeaderLayout::setWidth()
{
    QFETCH(bool, autoWidth);
    QFETCH(int, column);
    QFETCH(int, width);
    QFETCH(bool, changed);
    QFETCH(IntList, expected);
    TableFixture f(3);
    f.view->tableOptions()->setColumnAutoWidth(autoWidth);
    f.setWidths({100, 100, 100});
    f.header->setAvailableSize(QSize(300, 100));
    // The widths already add up to the 300 available, so the pass must leave them alone. This
    // check keeps a wrong start from being taken for a wrong resize.
    QCOMPARE(f.widths(), (IntList{100, 100, 100}));
    QCOMPARE(f.header->setWidth(f.column(column), width), changed);
    QCOMPARE(f.widths(), expected);
    // No item may stay marked as the one being sized once the call is over.
    QCOMPARE(f.header->sizingItem(), nullptr);
}

void tst_GridColumnHeaderLayout::columnWidthProperty()
{
    GridViewsTest::ColumnsFixture f(2);
    hideFilterButtons(f.view);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    f.column(0)->setWidth(150);
    QCOMPARE(f.column(0)->width(), 150);
    // The same width has to be readable by property name as well as through the getter.
    QCOMPARE(f.column(0)->property("width").toInt(), 150);
    f.column(1)->setMinWidth(40);
    f.column(1)->setWidth(10);
    // The 10 asked for is raised to the column's minimum of 40, with no error.
    QCOMPARE(f.column(1)->width(), 40);
    // A null column is allowed: it reads as -1, and setting a width for it changes nothing and
    // returns false.
    QCOMPARE(header->getWidth(nullptr), -1);
    QVERIFY(!header->setWidth(nullptr, 10));
}

void tst_GridColumnHeaderLayout::bandRowsCompact()
{
    GridViewsTest::ColumnsFixture f(3);
    hideFilterButtons(f.view);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    f.column(1)->setMinWidth(50);
    auto *band = new TestBand(f.view, QStringLiteral("Band"));
    header->addBand(band);
    // The gaps at 1, 3 and 4 are deliberate. Compacting keeps the order and closes them, so 0, 2,
    // 5 become 0, 1, 2.
    const IntList rows{0, 2, 5};
    for (int i = 0; i < 3; ++i) {
        header->setParentItem(f.column(i), band);
        header->setRowIndex(f.column(i), rows.at(i));
        QCOMPARE(header->getParentObject(f.column(i)), band);
    }
    header->reset();
    // The cast holds because this item belongs to a band; a column's item must not be cast this
    // way.
    auto *item = static_cast<GridGroupColumnHeaderItem *>(header->getItem(band));
    item->updateState();
    QCOMPARE((IntList{header->getRowIndex(f.column(0)), header->getRowIndex(f.column(1)),
                      header->getRowIndex(f.column(2))}),
             (IntList{0, 1, 2}));
    QCOMPARE(item->rowCount(), 3);
    // A band is at least as wide as each row's minimums.
    QCOMPARE(item->minWidth(), 50);
    // The header is told to let go of the band before the band is deleted. Its three columns
    // return to the top list, which the last check counts.
    header->removeItem(band);
    delete band;
    QCOMPARE(header->topItems().size(), 3);
}

void tst_GridColumnHeaderLayout::negativeRowIndexIsStoredAsZero()
{
    // A row index read from a saved layout is outside input: a negative one
    // must neither be kept nor hang the walks over a band's rows.
    GridViewsTest::ColumnsFixture f(2);
    hideFilterButtons(f.view);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    auto *band = new TestBand(f.view, QStringLiteral("Band"));
    header->addBand(band);
    header->setParentItem(f.column(0), band);
    header->setParentItem(f.column(1), band);
    // A row index can be set through the header or straight on the item, and both ways must turn a
    // negative value into 0: -3 goes through the first, -7 through the second.
    header->setRowIndex(f.column(0), -3);
    header->setRowIndex(f.column(1), 1);
    QCOMPARE(header->getRowIndex(f.column(0)), 0);
    header->getItem(f.column(1))->setRowIndex(-7);
    QCOMPARE(header->getRowIndex(f.column(1)), 0);

    header->reset();
    header->setAvailableSize(QSize(400, 100));
    auto *item = static_cast<GridGroupColumnHeaderItem *>(header->getItem(band));
    // Both columns now have index 0 and share a single row.
    QCOMPARE(item->rowCount(), 1);
    // Its children fill its width, side by side in the one row under its header.
    item->setWidth(200);
    // The band's own header takes the 20 pixels of height, so the children start at y = 20. Its
    // width of 200 is split into 100 and 100, which puts the second child at x = 100.
    item->setRect(QRect(0, 0, 200, 20));
    QCOMPARE(header->getItem(f.column(0))->rect().topLeft(), QPoint(0, 20));
    QCOMPARE(header->getItem(f.column(1))->rect().topLeft(), QPoint(100, 20));
    QCOMPARE(header->getWidth(f.column(1)), 100);
    // No result is compared: the call walks the band's rows and simply has to come back.
    header->bestFitColumn(band, BestFitHeader);
    header->removeItem(band);
    delete band;
}

void tst_GridColumnHeaderLayout::bandMoves()
{
    GridViewsTest::ColumnsFixture f(2);
    hideFilterButtons(f.view);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    auto *outer = new TestBand(f.view, QStringLiteral("Outer"));
    auto *inner = new TestBand(f.view, QStringLiteral("Inner"));
    header->addBand(outer);
    header->addBand(inner);
    // A band put over the columns of the top list takes them in.
    header->setParentItem(f.column(0), outer);
    QCOMPARE(header->getParentObject(f.column(0)), outer);
    // Column 0 was a direct child of outer. Once outer holds a band it cannot hold columns
    // directly, so the column moves down into inner.
    header->setParentItem(inner, outer);
    QCOMPARE(header->getParentObject(inner), outer);
    // A column in a band that holds bands goes into its first bottom band.
    QCOMPARE(header->getParentObject(f.column(0)), inner);
    // To the top of a banded layout: into the first bottom band.
    header->setParentItem(f.column(1), nullptr);
    // The column was already given a null parent above. Moving its item to the top list as well
    // must end in the same band, inner.
    header->moveItem(header->getItem(f.column(1)), nullptr);
    QCOMPARE(header->getParentObject(f.column(1)), inner);
    // Named as its own child's child (as a saved layout may): refused.
    header->setParentItem(outer, inner);
    // Taking the request literally would make a ring of outer and inner, so both parents must read
    // as before.
    QCOMPARE(header->getParentObject(outer), nullptr);
    QCOMPARE(header->getParentObject(inner), outer);
    header->setParentItem(outer, outer);
    QCOMPARE(header->getParentObject(outer), nullptr);
    // Moved there directly: the child first takes the moved band's place.
    header->moveItem(header->getItem(outer), static_cast<GridGroupColumnHeaderItem *>(header->getItem(inner)));
    // inner steps up to the top and outer goes under it, so the two swap levels and no ring
    // arises.
    QCOMPARE(header->getParentObject(inner), nullptr);
    QCOMPARE(header->getParentObject(outer), inner);
    QVERIFY(kvr_isDescendantItem(header->getItem(outer), header->getItem(inner)));
    // Asks just that column 0 is somewhere under inner, not which band holds it.
    QVERIFY(kvr_isDescendantItem(header->getItem(f.column(0)), header->getItem(inner)));
    // A column is no target.
    header->setParentItem(outer, f.column(0));
    QCOMPARE(header->getParentObject(outer), inner);

    // Removing a band gives its children back to the top.
    header->removeItem(inner);
    delete inner;
    QCOMPARE(header->getParentObject(outer), nullptr);
    header->removeItem(outer);
    delete outer;
    QCOMPARE(header->topItems().size(), 2);
    QCOMPARE(header->allItems().size(), 2);
}

void tst_GridColumnHeaderLayout::fixedRightNeverOverlapsFixedLeft_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<IntList>("lefts");
    // Four columns of 100 end at 400, short of 1000, so the last one keeps its natural place at
    // 300 and does not jump to the right edge.
    QTest::addRow("narrow content: moves left with it") << 1000 << IntList{0, 100, 200, 300};
    // The right edge is at 250, so the last column sits at 250 - 100 = 150, over the scrolling
    // ones, whose own places stay at 100 and 200.
    QTest::addRow("wide content: pinned to the right edge") << 250 << IntList{0, 100, 200, 150};
    // 120 - 100 would be 20, inside the first column. The place is held at 100, where the
    // fixed-left block ends, even though that runs past the available width.
    QTest::addRow("too narrow: stops at the fixed-left block") << 120 << IntList{0, 100, 200, 100};
}

void tst_GridColumnHeaderLayout::fixedRightNeverOverlapsFixedLeft()
{
    QFETCH(int, available);
    QFETCH(IntList, lefts);
    TableFixture f(4);
    f.setWidths({100, 100, 100, 100});
    f.column(0)->setFixedPosition(AtBeginning);
    f.column(3)->setFixedPosition(AtEnd);
    f.header->setAvailableSize(QSize(available, 100));
    QCOMPARE(f.lefts(), lefts);
    QCOMPARE(f.header->fixedLeftExtent(), 100);
    QCOMPARE(f.header->fixedRightExtent(), 100);
    GridColumnBase *lastStart = nullptr;
    GridColumnBase *firstEnd = nullptr;
    // The two results come back through the pointers: the last column fixed at the start and the
    // first one fixed at the end, which are the columns next to the scrolling part.
    f.header->getFixedBorderColumns(&lastStart, &firstEnd);
    QCOMPARE(lastStart, f.column(0));
    QCOMPARE(firstEnd, f.column(3));
}

void tst_GridColumnHeaderLayout::navigation_data()
{
    QTest::addColumn<int>("hidden");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    // Going back from column 2 skips the hidden column 1 and lands on 0. In this table -1 stands
    // for no column.
    QTest::addRow("the last visible has no next") << 1 << 2 << -1 << 0;
    QTest::addRow("the first has no previous") << 1 << 0 << 2 << -1;
    // A hidden column has no place in the visible order, so it is treated like null: next gives
    // the first visible column, 0, and previous the last, 2.
    QTest::addRow("a hidden one: the first and the last") << 1 << 1 << 0 << 2;
    QTest::addRow("null: the first and the last") << 2 << -1 << 0 << 1;
}

void tst_GridColumnHeaderLayout::navigation()
{
    QFETCH(int, hidden);
    QFETCH(int, from);
    QFETCH(int, next);
    QFETCH(int, previous);
    GridViewsTest::ColumnsFixture f(3);
    hideFilterButtons(f.view);
    f.column(hidden)->setVisible(false);
    // Turns a null column into -1, so that the table can hold plain numbers.
    const auto indexOf = [](const GridColumnBase *column) { return column ? column->index() : -1; };
    GridColumn *start = from >= 0 ? f.column(from) : nullptr;
    QCOMPARE(indexOf(f.view->getNextColumn(start)), next);
    QCOMPARE(indexOf(f.view->getPrevColumn(start)), previous);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    QCOMPARE(header->getLastVisibleSibling(f.column(0)), f.view->getLastColumn());
    QCOMPARE(indexOf(f.view->getFirstColumn()), hidden == 0 ? 1 : 0);
    // The siblings skip the hidden one too.
    QCOMPARE(f.view->getNext(f.column(0)), hidden == 1 ? f.column(2) : f.column(1));
}

void tst_GridColumnHeaderLayout::showingFirstAndLast_data()
{
    QTest::addColumn<int>("hidden");
    QTest::addColumn<IntList>("first");
    QTest::addColumn<IntList>("last");
    QTest::addRow("all shown") << -1 << IntList{1, 0, 0} << IntList{0, 0, 1};
    // The role passes on to the nearest visible column, and the hidden one answers false to both
    // questions.
    QTest::addRow("the first hidden") << 0 << IntList{0, 1, 0} << IntList{0, 0, 1};
    QTest::addRow("the last hidden") << 2 << IntList{1, 0, 0} << IntList{0, 1, 0};
}

void tst_GridColumnHeaderLayout::showingFirstAndLast()
{
    QFETCH(int, hidden);
    QFETCH(IntList, first);
    QFETCH(IntList, last);
    GridViewsTest::ColumnsFixture f(3);
    hideFilterButtons(f.view);
    if (hidden >= 0)
        f.column(hidden)->setVisible(false);
    IntList firstSeen;
    IntList lastSeen;
    for (int i = 0; i < 3; ++i) {
        // The bools are stored as 1 and 0 to compare with the table's lists; a list with two ones
        // would show two columns claiming the same end.
        firstSeen.append(f.column(i)->isShowingFirst());
        lastSeen.append(f.column(i)->isShowingLast());
    }
    QCOMPARE(firstSeen, first);
    QCOMPARE(lastSeen, last);
}

void tst_GridColumnHeaderLayout::verticalVisualColumnSharesWidth()
{
    TableFixture f(3, Grid::TableViewVertical);
    f.setWidths({100, 80, 60});
    f.header->setVertical(true);
    // In the turned layout the three items lie in one visual column, which takes the widest of
    // them: 100, 80 and 60 become 100 for all.
    QCOMPARE(f.widths(), (IntList{100, 100, 100}));
    // Sizing any one item sizes the shared column, so the others follow to 150.
    QVERIFY(f.header->setWidth(f.column(2), 150));
    QCOMPARE(f.widths(), (IntList{150, 150, 150}));
    // The visual column fits the narrowest maximum of its items.
    f.column(1)->setMaxWidth(120);
    f.header->setVertical(true);
    f.header->reset();
    // The view's own layout pass may already have clamped the shared width,
    // in which case the call changes nothing and answers false.
    f.header->setWidth(f.column(0), 500);
    // Column 1 allows no more than 120, and that holds for the items without a limit of their own
    // as well, so the 500 asked for ends at 120.
    QCOMPARE(f.widths(), (IntList{120, 120, 120}));
    // Stacked top to bottom, one header height each.
    f.header->setAvailableSize(QSize(300, 600));
    const int height = f.header->columnHeaderHeight();
    QVERIFY(height > 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.header->getItem(f.column(i))->rect(), QRect(0, i * height, 120, height));
    // Each column takes a row of its own within a record, hence 3 cell rows for 3 columns.
    QCOMPARE(f.header->cellRowCount(), 3);
}

void tst_GridColumnHeaderLayout::rowSpan_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("stored");
    QTest::addRow("0 gives 1") << 0 << 1;
    QTest::addRow("negative gives 1") << -5 << 1;
    QTest::addRow("3 stays") << 3 << 3;
}

void tst_GridColumnHeaderLayout::rowSpan()
{
    QFETCH(int, span);
    QFETCH(int, stored);
    GridViewsTest::ColumnsFixture f(1);
    hideFilterButtons(f.view);
    QCOMPARE(f.column(0)->rowSpan(), 1);
    f.column(0)->setRowSpan(span);
    QCOMPARE(f.column(0)->rowSpan(), stored);
    GridColumnHeaderLayout *header = f.view->layout()->headerLayout();
    header->setAvailableSize(QSize(200, 100));
    // The header cell is as many header heights tall as the stored span: a span of 3 gives three
    // heights, and 0 or -5 gives one, so the height cannot become zero or negative.
    QCOMPARE(header->getItem(f.column(0))->rect().height(), header->columnHeaderHeight() * stored);
}

void tst_GridColumnHeaderLayout::visualIndexMovesAndReports()
{
    GridViewsTest::ColumnsFixture f(3);
    hideFilterButtons(f.view);
    // The spy is attached before the move, so exactly one signal is expected for it.
    QSignalSpy moved(f.view, &GridViewBase::columnMoved);
    f.column(0)->setVisualIndex(10);
    QCOMPARE(moved.size(), 1);
    // The second argument is the position the column came from, 0, not the 10 that was asked for
    // or the 2 it reached.
    QCOMPARE(moved.at(0).at(1).toInt(), 0);
    // 10 is held to the last position, 2, and the two other columns each move down by one.
    QCOMPARE((IntList{f.column(0)->visualIndex(), f.column(1)->visualIndex(), f.column(2)->visualIndex()}),
             (IntList{2, 0, 1}));
    // The navigation follows once the layout has been reset.
    QCOMPARE(f.view->getFirstColumn(), f.column(1));
    QCOMPARE(f.view->getLastColumn(), f.column(0));
    f.column(0)->setVisualIndex(-4);
    // A negative position is held to 0, the front.
    QCOMPARE(f.column(0)->visualIndex(), 0);
}

void tst_GridColumnHeaderLayout::cloneIsIndependent()
{
    TableFixture f(2);
    auto *band = new TestBand(f.view, QStringLiteral("Band"));
    f.header->addBand(band);
    f.header->setParentItem(f.column(1), band);
    f.setWidths({100, 70});
    f.header->setAvailableSize(QSize(400, 100));
    // The caller owns the clone, so it is kept in a unique_ptr.
    std::unique_ptr<GridColumnHeaderLayout> copy(f.header->clone());
    QCOMPARE(copy->getWidth(f.column(0)), 100);
    // The band and column objects are shared by both layouts; just the header items are copied.
    // That is why the same column pointers can be used to ask either layout.
    QCOMPARE(copy->getParentObject(f.column(1)), band);
    QCOMPARE(copy->topItems().size(), f.header->topItems().size());
    QCOMPARE(copy->totalSize(), f.header->totalSize());
    QVERIFY(copy->getItem(f.column(0)) != f.header->getItem(f.column(0)));
    // 180 goes into the copy's item, and the original must still answer 100. Shared items would
    // show 180 in both.
    QVERIFY(copy->setWidth(f.column(0), 180));
    QCOMPARE(f.header->getWidth(f.column(0)), 100);
    f.header->removeItem(band);
    delete band;
}

QTEST_MAIN(tst_GridColumnHeaderLayout)
#include "tst_gridcolumnheaderlayout.moc"
