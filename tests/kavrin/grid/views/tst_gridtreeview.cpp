// Tree grids: the tree view and the banded tree view over a hierarchical
// model, and their cells in the model's first column with their indent,
// branch marks and expand clicks.

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/primitives/GridTreeCellPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTreeView.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridTreeViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"

#include <QPainter>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using Kavrin::GridTreeView;
using Kavrin::TreeGrid;

namespace {

// Fusion with a chosen tree indent, recording the state and place of every
// branch mark drawn.
class BranchStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style handed to it, so nothing else has to delete
    // it.
    explicit BranchStyle(int indent)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
          indent(indent)
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TreeViewIndentation)
            return indent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The state is cut down to the marks' flags, so that enabled, active or focus flags cannot
        // upset a comparison. The mark is still drawn afterwards, which keeps the pictures real.
        if (element == PE_IndicatorBranch)
            branches.append({option->state & Marks, option->rect});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    struct Branch
    {
        QStyle::State state;
        QRect rect;
    };
    static constexpr QStyle::State::Int Marks = State_Sibling | State_Item | State_Children | State_Open
        | State_MouseOver;
    int indent;
    // Mutable because drawPrimitive() is const. Painting on screen appends here too, so a reader
    // has to clear the list first, as Tree::paintBranches() does.
    mutable QList<Branch> branches;
};

// Two columns ("name", "note"), expanded:
//   a (a1, a2 (a2x, a2y)), b (b1), c
QStandardItemModel *makeTree(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    // Appends a name and its note as one row and returns the name item: children hang under the
    // first column, so that is the item to pass as the next parent.
    const auto add = [](QStandardItem *under, const QString &name) {
        auto *item = new QStandardItem(name);
        under->appendRow({item, new QStandardItem(name + QStringLiteral(" note"))});
        return item;
    };
    QStandardItem *root = model->invisibleRootItem();
    QStandardItem *a = add(root, QStringLiteral("a"));
    add(a, QStringLiteral("a1"));
    QStandardItem *a2 = add(a, QStringLiteral("a2"));
    add(a2, QStringLiteral("a2x"));
    add(a2, QStringLiteral("a2y"));
    add(add(root, QStringLiteral("b")), QStringLiteral("b1"));
    add(root, QStringLiteral("c"));
    return model;
}

// A shown tree grid over makeTree()'s records, with all levels open and a style that records the
// branch marks. The tests name records by their text, and rowOf() and cell() turn a name into the
// row and cell that show it at that moment. The view and the model belong to the grid; the
// pointers here only borrow them.
struct Tree
{
    explicit Tree(int indent = 20, const QString &collapsed = QString())
        : style(std::make_unique<BranchStyle>(indent))
    {
        grid.setStyle(style.get());
        // A style set on a widget does not reach its children, so the viewport needs it
        // separately.
        grid.gridViewport()->setStyle(style.get());
        grid.resize(500, 400);
        grid.setViewType(TreeGrid::TreeView);
        view = qobject_cast<GridTreeView *>(grid.rootView());
        model = makeTree(&grid);
        view->setModel(model);
        // Three levels are the whole tree, which gives eight rows: a, a1, a2, a2x, a2y, b, b1, c.
        view->expandToLevel(3);
        view->getColumn(0)->setWidth(160);
        view->getColumn(1)->setWidth(120);
        // Collapsed after the expansion, which would open it again, and before the grid is shown,
        // so that its rows are never painted open.
        if (!collapsed.isEmpty())
            view->collapseRow(view->getRow(rowOf(collapsed)));
        grid.show();
        // Kept for the tests to check: a QVERIFY here would leave only the constructor, and the
        // test would run on.
        exposed = QTest::qWaitForWindowExposed(&grid);
    }
    ~Tree() { grid.setStyle(nullptr); }

    Kavrin::GridModelController *controller() const { return view->modelController(); }
    QWidget *viewport() const { return grid.gridViewport(); }

    // The shown rows' names, top to bottom.
    QStringList rows() const
    {
        QStringList names;
        for (int i = 0; i < view->getRowCount(); ++i)
            names << view->getRow(i).modelIndex(0).data().toString();
        return names;
    }
    // Gives -1 for a record that is not shown, such as one under a collapsed parent. The number
    // holds only until rows above it open or close.
    int rowOf(const QString &name) const { return int(rows().indexOf(name)); }

    Kavrin::GridTreeCellPrimitive *cell(const QString &name, int column = 0) const
    {
        // Expanding and collapsing lay the rows out at the next scroll tick.
        view->layout()->layoutRows(true);
        Kavrin::GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        // A missing engine, row item or tree cell ends in a null pointer, which the tests check
        // for where the cell itself is in question.
        const Kavrin::GridRowLayoutItem *item = engine ? engine->findItem(rowOf(name), false) : nullptr;
        return item ? dynamic_cast<Kavrin::GridTreeCellPrimitive *>(item->getCellGP(view->getColumn(column)))
                    : nullptr;
    }

    // The branch marks a cell draws, at the cell's origin.
    QList<BranchStyle::Branch> paintBranches(Kavrin::GridTreeCellPrimitive *target) const
    {
        // Paints the cell into an image of its own, so the result does not depend on when the
        // window is next repainted.
        QImage image(target->rect().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        Kavrin::GridEditorStyleOption option;
        target->initStyleOption(&option);
        // Cleared right before painting, so that the list holds this cell's marks alone, outermost
        // level first.
        style->branches.clear();
        target->paintEditor(painter, &option);
        return style->branches;
    }

    // The place to click, in the viewport's coordinates. Without a cell it is (-1, -1), which lies
    // outside the viewport and so hits nothing. The record needs children, or its mark's area is
    // empty.
    QPoint branchCentre(const QString &name) const
    {
        Kavrin::GridTreeCellPrimitive *target = cell(name);
        return target ? target->mapToSite(target->branchRect().center()) : QPoint(-1, -1);
    }

    // Declared before the grid and so destroyed after it: the grid and its viewport use the style
    // without owning it.
    std::unique_ptr<BranchStyle> style;
    TreeGrid grid;
    GridTreeView *view = nullptr;
    QStandardItemModel *model = nullptr;
    bool exposed = false;
};

} // namespace

// Checks the tree cells by what they draw, by where they place it and by what clicks and keys on
// them do. Every test builds its own grids, so no expansion, focus or hover carries over from one
// to the next.
class tst_GridTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void views();
    void bandedTreeView();
    void indentationFollowsStyle();
    void branchMarks_data();
    void branchMarks();
    void secondColumnHasNoMarks();
    void marksAfterRowHeaderInCell();
    void previewIconBeforeMarks();
    void branchClickKeepsFocus();
    void rowsShowTheirRecordsAfterCollapse();
    void branchDoubleClickDoesNothing();
    void branchHover();
    void keyboardOpensTreeColumn();
    void findFilterKeepsParents();
};

void tst_GridTreeView::views()
{
    TreeGrid grid;
    grid.setViewType(TreeGrid::TreeView);
    auto *tree = qobject_cast<GridTreeView *>(grid.rootView());
    QVERIFY(tree);
    QVERIFY(tree->treeOptions());
    QCOMPARE(Kavrin::GridTreeViewOptions::get(tree), tree->treeOptions());

    Kavrin::Grid table;
    table.setViewType(Kavrin::Grid::TableView);
    // A view without tree options, or no view at all, gives null instead of a wrong cast.
    QVERIFY(!Kavrin::GridTreeViewOptions::get(table.rootView()));
    QVERIFY(!Kavrin::GridTreeViewOptions::get(nullptr));

    // Every data cell of a tree grid is a tree cell, in either model column.
    Tree fixture;
    QVERIFY(fixture.exposed);
    QVERIFY(fixture.cell(QStringLiteral("a")));
    QVERIFY(fixture.cell(QStringLiteral("a"), 1));
}

// The banded tree view: the tree's records, marks and expand operations
// under bands.
void tst_GridTreeView::bandedTreeView()
{
    BranchStyle style(20);
    TreeGrid grid;
    grid.setStyle(&style);
    grid.gridViewport()->setStyle(&style);
    // Declared after the grid, so it runs while both the grid and the style still live, also when
    // a failed check returns early.
    const auto unstyle = qScopeGuard([&grid] { grid.setStyle(nullptr); });
    grid.resize(500, 400);
    grid.setViewType(TreeGrid::BandedTreeView);
    auto *view = qobject_cast<Kavrin::GridBandedTreeView *>(grid.rootView());
    QVERIFY(view);
    QVERIFY(view->treeOptions());
    QCOMPARE(Kavrin::GridTreeViewOptions::get(view), view->treeOptions());
    QCOMPARE(view->treeOptions()->indentation(), 20);

    view->setModel(makeTree(&grid));
    // Nothing here adds a band or a column: setting the model has to make one band holding both
    // columns.
    QCOMPARE(view->bandCount(), 1);
    QCOMPARE(view->getBand(0)->columns().size(), 2);
    // The new model starts collapsed, with a, b and c showing.
    QCOMPARE(view->getRowCount(), 3);
    view->expandToLevel(3);
    QCOMPARE(view->getRowCount(), 8);
    view->collapseRow(view->getRow(0));
    // Closing "a" hides a1, a2, a2x and a2y, so eight rows become four.
    QCOMPARE(view->getRowCount(), 4);
    view->expandRow(view->getRow(0));
    // All eight come back because "a2" stayed open under its closed parent; had it closed as well,
    // there would be six.
    QCOMPARE(view->getRowCount(), 8);

    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The row items looked up next come from the layout, so it is brought up to date first.
    view->layout()->layoutRows(true);
    // "a1" is a leaf at depth 2: two marks before its name; its note has none.
    const Kavrin::GridRowLayoutItem *item = view->layout()->rowsLayoutEngine()->findItem(1, false);
    QVERIFY(item);
    // Makes sure that row 1 is the leaf the indents below are meant for.
    QCOMPARE(view->getRow(1).modelIndex(0).data().toString(), QStringLiteral("a1"));
    auto *name = dynamic_cast<Kavrin::GridTreeCellPrimitive *>(item->getCellGP(view->getColumn(0)));
    auto *note = dynamic_cast<Kavrin::GridTreeCellPrimitive *>(item->getCellGP(view->getColumn(1)));
    QVERIFY(name);
    QVERIFY(note);
    QCOMPARE(name->leftIndent(), 2 * 20);
    QCOMPARE(note->leftIndent(), 0);
}

void tst_GridTreeView::indentationFollowsStyle()
{
    // Neither 17 nor the later 31 is the fixture's usual 20, so a fixed width or one kept from an
    // earlier style would fail.
    Tree fixture(17);
    Kavrin::GridTreeViewOptions *options = fixture.view->treeOptions();
    QCOMPARE(options->indentation(), 17);
    QCOMPARE(fixture.cell(QStringLiteral("a1"))->leftIndent(), 2 * 17);

    BranchStyle wider(31);
    // Swapped on a grid already shown: the options have to follow the new style, and the cell's
    // indent has to grow from 34 to 62.
    fixture.grid.setStyle(&wider);
    QCOMPARE(options->indentation(), 31);
    QCOMPARE(fixture.cell(QStringLiteral("a1"))->leftIndent(), 2 * 31);
    // The local style is destroyed before the fixture, so the grid has to let go of it here.
    fixture.grid.setStyle(fixture.style.get());
}

void tst_GridTreeView::branchMarks_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("collapseB");
    // One entry per level, outermost first. The last one describes the record itself; those before
    // it are its ancestors' lines and carry the sibling flag alone.
    QTest::addColumn<QList<int>>("states");
    const int sibling = QStyle::State_Sibling;
    const int item = QStyle::State_Item;
    const int children = QStyle::State_Children;
    const int open = QStyle::State_Open;
    QTest::newRow("depth 1, open, more siblings") << "a" << false << QList<int>{sibling | item | children | open};
    // A closed record keeps the children flag and lacks only the open one.
    QTest::newRow("depth 1, collapsed") << "b" << true << QList<int>{sibling | item | children};
    QTest::newRow("depth 1, last leaf") << "c" << false << QList<int>{item};
    QTest::newRow("depth 2 leaf, more siblings") << "a1" << false << QList<int>{sibling, sibling | item};
    QTest::newRow("depth 2, open, last") << "a2" << false << QList<int>{sibling, item | children | open};
    // An ancestor's line continues whether or not the ancestor has siblings.
    QTest::newRow("depth 2 leaf, last") << "b1" << false << QList<int>{sibling, item};
    // The second entry stands for "a2", which is the last child of "a" and still has its line; the
    // third has a sibling because "a2y" follows.
    QTest::newRow("depth 3 leaf, more siblings") << "a2x" << false << QList<int>{sibling, sibling, sibling | item};
    QTest::newRow("depth 3 leaf, last") << "a2y" << false << QList<int>{sibling, sibling, item};
}

void tst_GridTreeView::branchMarks()
{
    QFETCH(QString, row);
    QFETCH(bool, collapseB);
    QFETCH(QList<int>, states);
    Tree fixture;
    QVERIFY(fixture.exposed);
    if (collapseB)
        fixture.view->collapseRow(fixture.view->getRow(fixture.rowOf(QStringLiteral("b"))));
    // Looked up after the collapse, which may change the row items and their cells.
    Kavrin::GridTreeCellPrimitive *cell = fixture.cell(row);
    QVERIFY(cell);
    const int indent = fixture.style->indent;

    const QList<BranchStyle::Branch> branches = fixture.paintBranches(cell);
    QCOMPARE(branches.size(), states.size());
    for (int level = 0; level < branches.size(); ++level) {
        QCOMPARE(int(branches.at(level).state), states.at(level));
        // One indent-wide block per level, side by side from the cell's start.
        const QRect block = branches.at(level).rect;
        // With an indent of 20, the three blocks of "a2x" start 0, 20 and 40 pixels into the cell.
        QCOMPARE(block.left(), cell->boundedRect().left() + level * indent);
        QCOMPARE(block.width(), indent);
        QCOMPARE(block.height(), cell->boundedRect().height());
    }
    // The value starts past the blocks: a level deeper, an indent further.
    QCOMPARE(cell->leftIndent(), int(states.size()) * indent);
    Kavrin::GridTreeCellPrimitive *top = fixture.cell(QStringLiteral("c"));
    // "c" has a single level, so the part of the margin both cells share cancels out: for "a2x"
    // the difference is 60 - 20 = 40.
    QCOMPARE(cell->margins().left() - top->margins().left(), (int(states.size()) - 1) * indent);
    // Only records with children have a mark to click.
    QCOMPARE(!cell->branchRect().isEmpty(), bool(states.last() & QStyle::State_Children));
}

void tst_GridTreeView::secondColumnHasNoMarks()
{
    Tree fixture;
    QVERIFY(fixture.exposed);
    // Goes through records of every depth, with and without children, as the second column must
    // ignore the level altogether.
    for (const QString &row : fixture.rows()) {
        Kavrin::GridTreeCellPrimitive *cell = fixture.cell(row, 1);
        QVERIFY(cell);
        QVERIFY2(fixture.paintBranches(cell).isEmpty(), qPrintable(row));
        QCOMPARE(cell->leftIndent(), 0);
        QVERIFY(cell->branchRect().isEmpty());
    }
}

void tst_GridTreeView::marksAfterRowHeaderInCell()
{
    // A row header placed inside the first cell keeps the cell's start: the
    // marks and their click area begin after it instead of under it.
    Tree fixture;
    QVERIFY(fixture.exposed);
    Kavrin::GridTreeCellPrimitive *cell = fixture.cell(QStringLiteral("a2"));
    const int indent = fixture.style->indent;
    const QRect before = cell->branchRect();
    // Stands in for the header's width. The setter takes only this part, while leftIndent()
    // returns it with the levels added: 12 + 2 * 20 = 52.
    cell->setLeftIndent(12);
    const QList<BranchStyle::Branch> branches = fixture.paintBranches(cell);
    QCOMPARE(branches.size(), 2);
    QCOMPARE(branches.at(0).rect.left(), cell->boundedRect().left() + 12);
    QCOMPARE(branches.at(1).rect.left(), cell->boundedRect().left() + 12 + indent);
    // The click area has to move by the same 12 pixels as the marks, or clicks would miss what is
    // drawn.
    QCOMPARE(cell->branchRect(), before.translated(12, 0));
    QCOMPARE(cell->leftIndent(), 12 + 2 * indent);
}

void tst_GridTreeView::previewIconBeforeMarks()
{
    // The preview's expand icon in the first cell adds its room once; the
    // levels come after it.
    Tree fixture;
    QVERIFY(fixture.exposed);
    Kavrin::GridViewOptions *options = fixture.view->options();
    options->setPreviewRowEnabled(true);
    options->setPreviewRowExpandStyle(Kavrin::GridViewOptions::PreviewExpandIcon);
    // Lets whatever the option changes have posted run before the cells are looked up.
    QCoreApplication::processEvents();
    // Each lookup lays the rows out again, so an icon width added per layout instead of set once
    // would show in the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        Kavrin::GridTreeCellPrimitive *cell = fixture.cell(QStringLiteral("a1"));
        auto *row = static_cast<Kavrin::GridDataRowPrimitive *>(cell->item()->dataRowGP());
        // Measured from the button itself, so the check holds whatever size the style gives the
        // icon.
        const int icon = row->previewRow()->expandButton()->sizeHint().width();
        QVERIFY(icon > 0);
        QCOMPARE(cell->leftIndent(), icon + 2 * fixture.style->indent);
        QCOMPARE(fixture.paintBranches(cell).first().rect.left(), cell->boundedRect().left() + icon);
    }
}

void tst_GridTreeView::branchClickKeepsFocus()
{
    Tree fixture;
    QVERIFY(fixture.exposed);
    // The focus starts in another row and another column than the mark clicked below, so a move in
    // either direction would show.
    fixture.view->setCellFocus(0, 1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0));
    QCOMPARE(fixture.view->focusedRowIndex(), 0);
    QSignalSpy clicks(fixture.view, &Kavrin::GridViewBase::cellClicked);

    const QPoint mark = fixture.branchCentre(QStringLiteral("a2"));
    // Also catches the (-1, -1) that stands for a missing cell, with which the click would test
    // nothing.
    QVERIFY(fixture.viewport()->rect().contains(mark));
    QTest::mouseClick(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, mark);
    // The child's row is gone, so the click did collapse the record; the checks that follow show
    // that it did nothing else.
    QVERIFY(!fixture.rows().contains(QStringLiteral("a2x")));
    QCOMPARE(fixture.view->focusedRowIndex(), 0);
    QCOMPARE(fixture.view->focusedColumnIndex(), 1);
    QCOMPARE(clicks.count(), 0);

    // And open again, the focus still where it was.
    QTest::mouseClick(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.branchCentre(QStringLiteral("a2")));
    QVERIFY(fixture.rows().contains(QStringLiteral("a2x")));
    QCOMPARE(fixture.view->focusedRowIndex(), 0);

    // Beside the mark the cell is clicked as any other.
    Kavrin::GridTreeCellPrimitive *cell = fixture.cell(QStringLiteral("a2"));
    // Close to the right edge and far past the two blocks of marks, which end 40 pixels into a
    // column 160 wide.
    const QPoint value = cell->mapToSite(QPoint(cell->width() - 4, cell->height() / 2));
    QTest::mouseClick(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, value);
    QCOMPARE(fixture.view->focusedRowIndex(), fixture.rowOf(QStringLiteral("a2")));
    QCOMPARE(fixture.view->focusedColumnIndex(), 0);
    // The child is still shown, so a click on the value moves the focus without toggling the
    // record.
    QVERIFY(fixture.rows().contains(QStringLiteral("a2x")));
}

void tst_GridTreeView::rowsShowTheirRecordsAfterCollapse()
{
    // The rows under a collapsed record move up into row items that showed
    // other records: they show their own values, as in a grid that opened
    // with the record collapsed.
    Tree shown;
    // The reference: "a" is closed before this grid is first shown, so no row item in it has
    // painted the hidden records.
    Tree opened(20, QStringLiteral("a"));
    QVERIFY(shown.exposed && opened.exposed);
    opened.grid.move(shown.grid.pos());
    const auto picture = [](Tree &tree) {
        tree.view->layout()->layoutRows(true);
        return tree.grid.grab().toImage();
    };
    // The picture is dropped; taking it makes the row items paint the open tree first, so that
    // they have old values to get rid of.
    picture(shown);
    shown.view->collapseRow(shown.view->getRow(shown.rowOf(QStringLiteral("a"))));
    // Both grids list a, b, b1 and c. With the records equal, a difference in the pictures lies in
    // how they are drawn.
    QCOMPARE(shown.rows(), opened.rows());
    QCOMPARE(picture(shown), picture(opened));
}

void tst_GridTreeView::branchDoubleClickDoesNothing()
{
    Tree fixture;
    QVERIFY(fixture.exposed);
    fixture.view->setCellFocus(0, 1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0));
    QSignalSpy doubleClicks(fixture.view, &Kavrin::GridViewBase::cellDblClicked);
    QSignalSpy starting(fixture.view, &Kavrin::GridViewBase::editorStarting);
    Kavrin::GridTreeCellPrimitive *cell = fixture.cell(QStringLiteral("b"));
    // In the cell's own coordinates, as its event handler takes them; the event adds the
    // viewport's and the screen's.
    const QPoint mark = cell->branchRect().center();

    // The double click alone, at the mark of an open record.
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(mark), QPointF(cell->mapToSite(mark)),
                      QPointF(cell->mapToGlobal(mark)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A new event starts out accepted, so the flag is cleared to show that the cell itself takes
    // it.
    event.setAccepted(false);
    // Handed straight to the cell, because QTest::mouseDClick() also sends plain presses and
    // releases, and those would toggle the record.
    cell->mouseDoubleClickEvent(mark, &event);
    QVERIFY(event.isAccepted());
    QVERIFY(fixture.rows().contains(QStringLiteral("b1")));
    QCOMPARE(fixture.view->focusedRowIndex(), 0);
    QCOMPARE(fixture.view->focusedColumnIndex(), 1);
    QCOMPARE(doubleClicks.count(), 0);
    // A double click on a value could start an editor; one on the mark must not even try.
    QCOMPARE(starting.count(), 0);
}

void tst_GridTreeView::branchHover()
{
    Tree fixture;
    QVERIFY(fixture.exposed);
    const QPoint mark = fixture.branchCentre(QStringLiteral("a"));
    QTest::mouseMove(fixture.viewport(), mark);
    Kavrin::GridTreeCellPrimitive *cell = fixture.cell(QStringLiteral("a"));
    // Waited for, since the hover may follow the mouse move only after further events.
    QTRY_VERIFY(cell->isBranchHovered());
    QList<BranchStyle::Branch> branches = fixture.paintBranches(cell);
    // "a" is at the top level, so its one mark is the one under the mouse.
    QCOMPARE(branches.size(), 1);
    QVERIFY(branches.first().state & QStyle::State_MouseOver);

    // Over the value, then off the cell: no longer.
    QTest::mouseMove(fixture.viewport(), cell->mapToSite(QPoint(cell->width() - 4, cell->height() / 2)));
    QTRY_VERIFY(!cell->isBranchHovered());
    QTest::mouseMove(fixture.viewport(), fixture.branchCentre(QStringLiteral("a")));
    QTRY_VERIFY(cell->isBranchHovered());
    Kavrin::GridTreeCellPrimitive *other = fixture.cell(QStringLiteral("c"), 1);
    // Leaves the cell straight from the mark, where no further move inside the cell can clear the
    // hover.
    QTest::mouseMove(fixture.viewport(), other->mapToSite(QPoint(other->width() / 2, other->height() / 2)));
    QTRY_VERIFY(!cell->isBranchHovered());
    branches = fixture.paintBranches(cell);
    QVERIFY(!(branches.first().state & QStyle::State_MouseOver));
}

void tst_GridTreeView::keyboardOpensTreeColumn()
{
    Tree fixture;
    QVERIFY(fixture.exposed);
    // Stays right for the whole test: opening and closing "b" changes only the rows below it.
    const int b = fixture.rowOf(QStringLiteral("b"));
    fixture.view->collapseRow(fixture.view->getRow(b));
    QVERIFY(!fixture.rows().contains(QStringLiteral("b1")));
    fixture.view->setCellFocus(b, 0, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0));

    // With the record closed, Right has to open it instead of moving on to the second column,
    // hence the check of the focused column.
    QTest::keyClick(fixture.viewport(), Qt::Key_Right);
    QVERIFY(fixture.rows().contains(QStringLiteral("b1")));
    QCOMPARE(fixture.view->focusedRowIndex(), b);
    QCOMPARE(fixture.view->focusedColumnIndex(), 0);
    // Left on the open record closes it again, and the focus stays in the tree column.
    QTest::keyClick(fixture.viewport(), Qt::Key_Left);
    QVERIFY(!fixture.rows().contains(QStringLiteral("b1")));
    QCOMPARE(fixture.view->focusedColumnIndex(), 0);
}

void tst_GridTreeView::findFilterKeepsParents()
{
    Tree fixture;
    QVERIFY(fixture.exposed);
    // Neither "a" nor "a2" contains the text, so they can be listed only as parents of the match.
    fixture.view->find(QStringLiteral("a2y"), Qt::CaseInsensitive, true);
    QCOMPARE(fixture.rows(), (QStringList{QStringLiteral("a"), QStringLiteral("a2"), QStringLiteral("a2y")}));
    // The kept parents still draw as parents: open, with their marks.
    QCOMPARE(int(fixture.paintBranches(fixture.cell(QStringLiteral("a2"))).last().state),
             int(QStyle::State_Item | QStyle::State_Children | QStyle::State_Open));
    fixture.view->findClear();
    // Clearing the search brings back all eight rows, with the expansion as it was before.
    QCOMPARE(fixture.rows().size(), 8);
}

QTEST_MAIN(tst_GridTreeView)
#include "tst_gridtreeview.moc"
