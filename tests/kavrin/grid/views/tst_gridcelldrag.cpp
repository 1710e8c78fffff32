// Dragging cells and rows out of and into a table view. The source side runs
// up to the toolkit's drag loop, which is replaced by a function that tells
// what the loop would have answered; the target side gets synthetic drag
// events (a drag of another process) or, for drags within the grid, the
// moves and the drop the viewport would hand the drag object.

#include "kavrin/grid/GridIndexListMimeData.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"

#include <QDrag>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

using namespace Kavrin;

namespace {

// A table whose rows cannot be moved in place, as most models: the view has
// to drop the rows and remove the originals. It keeps the formats every
// drop offered it.
class TableModel : public QStandardItemModel
{
public:
    TableModel(int rows, int columns)
    {
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem *> items;
            for (int c = 0; c < columns; ++c)
                items << new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c));
            appendRow(items);
        }
    }
    bool moveRows(const QModelIndex &, int, int, const QModelIndex &, int) override { return false; }
    // Only the generic list, so that the grid builds it from its columns.
    QStringList mimeTypes() const override { return {QStringLiteral("application/x-qabstractitemmodeldatalist")}; }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override
    {
        offered << data->formats();
        return QStandardItemModel::canDropMimeData(data, action, row, column, parent);
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        offered << data->formats();
        return QStandardItemModel::dropMimeData(data, action, row, column, parent);
    }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < rowCount(); ++r)
            texts << item(r, c)->text();
        return texts;
    }
    mutable QList<QStringList> offered;
};

// Records which of the grid's nouns the drag image asked for.
class NounRecorder : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "Kavrin::GridBase") == 0)
            asked << QString::fromLatin1(source);
        return QString();
    }
    bool isEmpty() const override { return false; }
    mutable QStringList asked;
};

// What the drag loop was given, and what it answered.
struct Loop
{
    QStringList formats;
    QByteArray indexList;
    QString text;
    QSize pixmap;
    bool paintingDuringLoop = true;
    Qt::DropAction answer = Qt::IgnoreAction;
    QObject *target = nullptr;
    // Run inside the loop, for a drop on the grid itself.
    std::function<void(GridCellDragObject *)> drop;
    int runs = 0;
};

struct Table
{
    Table(int rows, GridViewOptions::SelectionPolicy policy)
        : model(rows, 3)
    {
        grid.resize(480, 400);
        grid.setViewType(Grid::TableView);
        view()->options()->setSelectionPolicy(policy);
        view()->setModel(&model);
        grid.show();
        exposed = QTest::qWaitForWindowExposed(&grid);
        GridCellDragObject::setDragExecutor([this](QDrag *drag, Qt::DropActions, Qt::DropAction, QObject **target) {
            ++loop.runs;
            loop.formats = drag->mimeData()->formats();
            loop.indexList = drag->mimeData()->data(kavrinIndexListMimeType);
            loop.text = drag->mimeData()->text();
            loop.pixmap = drag->pixmap().size();
            loop.paintingDuringLoop = grid.testAttribute(Qt::WA_WState_InPaintEvent);
            if (loop.drop)
                loop.drop(dragObject());
            *target = loop.target;
            return loop.answer;
        });
    }
    ~Table() { GridCellDragObject::setDragExecutor({}); }

    GridViewBase *view() const { return grid.rootView(); }
    GridViewport *viewport() const { return grid.gridViewport(); }
    GridCellDragObject *dragObject() const { return qobject_cast<GridCellDragObject *>(viewport()->getDragDropObject()); }

    GraphicPrimitive *cellGP(int row, int column) const
    {
        GridRowsLayoutEngine *engine = view()->layout()->rowsLayoutEngine();
        const GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
        return item ? item->getCellGP(view()->getColumn(column)) : nullptr;
    }
    QPoint at(int row, int column, double fy = 0.5) const
    {
        const GraphicPrimitive *cell = cellGP(row, column);
        return cell ? cell->mapToSite(QPoint(cell->width() / 2, int(cell->height() * fy))) : QPoint(-1, -1);
    }
    // A press on a selected cell and a move past the drag distance.
    void drag(int row, int column)
    {
        const QPoint from = at(row, column);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport(), from + QPoint(0, QApplication::startDragDistance() + 4));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, from);
    }
    void selectRows(int from, int to)
    {
        view()->selectRowRange(from, to, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    }

    TableModel model;
    Grid grid;
    Loop loop;
    bool exposed = false;
};

// Moves and drops as the viewport hands them to the drag object while a
// drag of its own grid is over it.
void dropInside(GridCellDragObject *drag, GridViewport *viewport, const QPoint &point)
{
    drag->setSourceObject(viewport->parent());
    viewport->moveDragDropObject(point, drag);
    if (drag->isAccepted())
        drag->acceptEvent();
}

// A drag of another process carrying the rows of a model of its own.
QMimeData *foreignRows(const QStringList &texts, bool withIndexList)
{
    QStandardItemModel source;
    QList<QModelIndex> indexes;
    for (const QString &text : texts) {
        source.appendRow(new QStandardItem(text));
        indexes << source.index(source.rowCount() - 1, 0);
    }
    QMimeData *data = source.mimeData(indexes);
    if (withIndexList)
        data->setData(kavrinIndexListMimeType, kvr_indexListToData(&source, indexes));
    return data;
}

bool sendDrop(QWidget *viewport, const QPoint &point, QMimeData *data, Qt::DropAction action)
{
    QDragEnterEvent enter(point, action, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(point, action, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(viewport, &leave);
        return false;
    }
    QDropEvent drop(point, action, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

} // namespace

class tst_GridCellDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceData_data();
    void sourceData();
    void rowsImageHoldsTenRows();
    void rowsLeaveOnlyAfterMoveOut_data();
    void rowsLeaveOnlyAfterMoveOut();
    void nothingToDrag();
    void foreignDrops_data();
    void foreignDrops();
    void foreignIndexListIsIgnored();
    void dropBelowLastChildAppendsInParent();
    void cellDragInsideCopies();
    void failedMoveRowDropsAndRemoves();
};

void tst_GridCellDrag::sourceData_data()
{
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("noun");
    QTest::newRow("one cell") << 1 << "Cell";
    QTest::newRow("three cells") << 3 << "Cells";
}

// The drag carries the model's data, the index list and the text form; its
// image is the grid icon over the count of cells.
void tst_GridCellDrag::sourceData()
{
    QFETCH(int, cells);
    QFETCH(QString, noun);
    Table t(6, GridViewOptions::MultiCellSelection);
    QVERIFY(t.exposed);
    t.view()->selectRange(1, 1, 0, cells - 1, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    NounRecorder nouns;
    QCoreApplication::installTranslator(&nouns);
    t.drag(1, 0);
    QCoreApplication::removeTranslator(&nouns);

    QCOMPARE(t.loop.runs, 1);
    QVERIFY(t.loop.formats.contains(QStringLiteral("application/x-qabstractitemmodeldatalist")));
    QVERIFY(t.loop.formats.contains(QStringLiteral("text/plain")));
    QVERIFY(t.loop.text.contains(QStringLiteral("1,0")));
    const QList<QModelIndex> decoded = kvr_dataToIndexList(&t.model, t.loop.indexList);
    QCOMPARE(decoded.size(), cells);
    for (int c = 0; c < cells; ++c)
        QVERIFY(decoded.contains(t.model.index(1, c)));
    QCOMPARE(t.loop.pixmap, QSize(84, 84));
    QVERIFY(nouns.asked.contains(noun));
    QVERIFY(!nouns.asked.contains(noun == QLatin1String("Cell") ? QStringLiteral("Cells") : QStringLiteral("Cell")));
    QVERIFY(!t.grid.testAttribute(Qt::WA_WState_InPaintEvent));
}

// Whole rows show as an image of the rows, at most ten of them; the grid is
// not left marked as painting.
void tst_GridCellDrag::rowsImageHoldsTenRows()
{
    Table t(20, GridViewOptions::MultiRowSelection);
    QVERIFY(t.exposed);
    const int rowHeight = t.view()->layout()->rowHeight(t.view()->getRow(0), false);
    QVERIFY(rowHeight > 0);

    t.selectRows(2, 4);
    t.drag(2, 0);
    QCOMPARE(t.loop.pixmap.height(), 3 * rowHeight);
    QVERIFY(!t.loop.paintingDuringLoop);

    t.selectRows(2, 13);
    t.drag(2, 0);
    QCOMPARE(t.loop.runs, 2);
    QCOMPARE(t.loop.pixmap.height(), 10 * rowHeight);
    QVERIFY(!t.grid.testAttribute(Qt::WA_WState_InPaintEvent));

    // A grid already marked keeps its mark.
    t.grid.setAttribute(Qt::WA_WState_InPaintEvent, true);
    t.drag(2, 0);
    QVERIFY(t.grid.testAttribute(Qt::WA_WState_InPaintEvent));
    t.grid.setAttribute(Qt::WA_WState_InPaintEvent, false);
}

void tst_GridCellDrag::rowsLeaveOnlyAfterMoveOut_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("target"); // 0 none (another application), 1 this grid, 2 another widget
    QTest::addColumn<bool>("removed");
    QTest::newRow("move to another application") << int(Qt::MoveAction) << 0 << true;
    QTest::newRow("move to another widget") << int(Qt::MoveAction) << 2 << true;
    QTest::newRow("move onto this grid") << int(Qt::MoveAction) << 1 << false;
    QTest::newRow("copy to another application") << int(Qt::CopyAction) << 0 << false;
    QTest::newRow("cancelled") << int(Qt::IgnoreAction) << 0 << false;
}

void tst_GridCellDrag::rowsLeaveOnlyAfterMoveOut()
{
    QFETCH(int, answer);
    QFETCH(int, target);
    QFETCH(bool, removed);
    Table t(5, GridViewOptions::MultiRowSelection);
    QVERIFY(t.exposed);
    QWidget other;
    t.loop.answer = Qt::DropAction(answer);
    t.loop.target = target == 1 ? static_cast<QObject *>(t.viewport()) : target == 2 ? &other : nullptr;
    t.selectRows(1, 2);
    t.drag(1, 0);
    QCOMPARE(t.loop.runs, 1);
    const QStringList expected = removed ? QStringList{"0,0", "3,0", "4,0"} : QStringList{"0,0", "1,0", "2,0", "3,0", "4,0"};
    QCOMPARE(t.model.column(0), expected);
}

// A press on a cell that is not selected, or with dragging off, starts no drag.
void tst_GridCellDrag::nothingToDrag()
{
    Table t(5, GridViewOptions::MultiCellSelection);
    QVERIFY(t.exposed);
    t.view()->selectRange(1, 1, 0, 0, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    t.drag(3, 0);
    QCOMPARE(t.loop.runs, 0);
    t.view()->options()->setDragEnabled(false);
    t.drag(1, 0);
    QCOMPARE(t.loop.runs, 0);
    t.view()->options()->setDragEnabled(true);
    t.model.item(1, 0)->setDragEnabled(false);
    t.drag(1, 0);
    QCOMPARE(t.loop.runs, 0);
}

void tst_GridCellDrag::foreignDrops_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("taken");
    QTest::newRow("drag and drop, move") << int(QAbstractItemView::DragDrop) << int(Qt::MoveAction) << true;
    QTest::newRow("internal move, move") << int(QAbstractItemView::InternalMove) << int(Qt::MoveAction) << false;
    QTest::newRow("internal move, copy") << int(QAbstractItemView::InternalMove) << int(Qt::CopyAction) << true;
}

// A drag of another process dropped on the empty area below the rows goes
// to the end of the root; an internal-move view takes only copies.
void tst_GridCellDrag::foreignDrops()
{
    QFETCH(int, mode);
    QFETCH(int, action);
    QFETCH(bool, taken);
    Table t(3, GridViewOptions::MultiRowSelection);
    QVERIFY(t.exposed);
    t.view()->options()->setDragDropMode(QAbstractItemView::DragDropMode(mode));
    const QPoint below = t.at(2, 0) + QPoint(0, 60);
    QVERIFY(t.viewport()->rect().contains(below));
    std::unique_ptr<QMimeData> data(foreignRows({"new"}, false));
    QCOMPARE(sendDrop(t.viewport(), below, data.get(), Qt::DropAction(action)), taken);
    const QStringList before{"0,0", "1,0", "2,0"};
    QCOMPARE(t.model.column(0), taken ? before + QStringList{"new"} : before);
    QVERIFY(!t.viewport()->getDragDropObject());
}

// Index lists name rows by identifiers of the process that wrote them: one
// from outside never reaches the model.
void tst_GridCellDrag::foreignIndexListIsIgnored()
{
    Table t(3, GridViewOptions::MultiRowSelection);
    QVERIFY(t.exposed);
    t.view()->options()->setDragDropMode(QAbstractItemView::DragDrop);
    std::unique_ptr<QMimeData> data(foreignRows({"new"}, true));
    QVERIFY(sendDrop(t.viewport(), t.at(1, 0, 0.8), data.get(), Qt::CopyAction));
    QCOMPARE(t.model.column(0), (QStringList{"0,0", "1,0", "new", "2,0"}));
    QVERIFY(!t.model.offered.isEmpty());
    for (const QStringList &formats : std::as_const(t.model.offered)) {
        QVERIFY(!formats.contains(kavrinIndexListMimeType));
        QVERIFY(formats.contains(QStringLiteral("application/x-qabstractitemmodeldatalist")));
    }
}

// Below the last child of a parent whose next row is another parent, the
// drop goes to the end of that child's own parent.
void tst_GridCellDrag::dropBelowLastChildAppendsInParent()
{
    QStandardItemModel model;
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto *parent = new QStandardItem(name);
        for (int i = 0; i < 2; ++i)
            parent->appendRow(new QStandardItem(name + QString::number(i)));
        model.appendRow(parent);
    }
    TreeGrid grid;
    grid.resize(400, 400);
    grid.setViewType(TreeGrid::TreeView);
    grid.rootView()->setModel(&model);
    grid.rootView()->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    grid.rootView()->options()->setDragDropMode(QAbstractItemView::DragDrop);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto *tree = qobject_cast<GridTreeView *>(grid.rootView());
    QVERIFY(tree);
    tree->expand(model.index(0, 0));
    tree->expand(model.index(1, 0));
    grid.rootView()->layout()->updateLayout();

    // Rows: A, A0, A1, B, B0, B1.
    const GridRow lastChild = grid.rootView()->getRow(model.index(1, 0, model.index(0, 0)));
    QVERIFY(lastChild.isValid());
    GridRowsLayoutEngine *engine = grid.rootView()->layout()->rowsLayoutEngine();
    const GridRowLayoutItem *item = engine->findItem(lastChild.rowIndex(), false);
    QVERIFY(item && item->dataRowGP());
    const GraphicPrimitive *row = item->dataRowGP();
    const QPoint lowerHalf = row->mapToSite(QPoint(row->width() - 5, row->height() * 3 / 4));

    std::unique_ptr<QMimeData> data(foreignRows({"new"}, false));
    QVERIFY(sendDrop(grid.gridViewport(), lowerHalf, data.get(), Qt::CopyAction));
    QCOMPARE(model.item(0)->rowCount(), 3);
    QCOMPARE(model.item(0)->child(2)->text(), QStringLiteral("new"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.item(1)->rowCount(), 2);
}

// Cells dragged within their grid are copied, even where rows only move.
void tst_GridCellDrag::cellDragInsideCopies()
{
    Table t(5, GridViewOptions::MultiCellSelection);
    QVERIFY(t.exposed);
    t.view()->options()->setDragDropMode(QAbstractItemView::InternalMove);
    t.view()->selectRange(0, 0, 0, 0, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    Qt::DropAction dropped = Qt::IgnoreAction;
    t.loop.drop = [&](GridCellDragObject *drag) {
        QVERIFY(drag);
        dropInside(drag, t.viewport(), t.at(3, 1));
        QVERIFY(drag->isAccepted());
        dropped = drag->defaultDropAction();
    };
    t.loop.target = t.viewport();
    t.loop.answer = Qt::MoveAction;
    t.drag(0, 0);
    QCOMPARE(t.loop.runs, 1);
    QCOMPARE(dropped, Qt::CopyAction);
    // A drop onto a cell goes under that cell's item, as the model's drop
    // convention has it.
    QVERIFY(t.model.item(3, 1)->child(0, 0));
    QCOMPARE(t.model.item(3, 1)->child(0, 0)->text(), QStringLiteral("0,0"));
    QCOMPARE(t.model.item(0, 0)->text(), QStringLiteral("0,0"));
    QCOMPARE(t.model.rowCount(), 5);
}

// Rows moved within an internal-move view whose model cannot move rows are
// dropped at the new place and removed from the old one, in their order;
// the new rows are selected.
void tst_GridCellDrag::failedMoveRowDropsAndRemoves()
{
    Table t(6, GridViewOptions::MultiRowSelection);
    QVERIFY(t.exposed);
    t.view()->options()->setDragDropMode(QAbstractItemView::InternalMove);
    t.selectRows(1, 2);
    t.loop.drop = [&](GridCellDragObject *drag) {
        QVERIFY(drag);
        dropInside(drag, t.viewport(), t.at(4, 1, 0.8));
        QVERIFY(drag->isAccepted());
    };
    t.loop.target = t.viewport();
    t.loop.answer = Qt::MoveAction;
    t.drag(1, 0);
    QCOMPARE(t.loop.runs, 1);
    QCOMPARE(t.model.column(0), (QStringList{"0,0", "3,0", "4,0", "1,0", "2,0", "5,0"}));
    GridModelController *controller = t.view()->modelController();
    for (int r = 0; r < 6; ++r)
        QCOMPARE(controller->isRowSelected(t.view()->getRow(r)), r == 3 || r == 4);
}

QTEST_MAIN(tst_GridCellDrag)
#include "tst_gridcelldrag.moc"
