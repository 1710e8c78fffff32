// Dragging cells and rows out of and into a table view. The source side runs
// up to the toolkit's drag loop, which is replaced by a function that tells
// what the loop would have answered; the target side gets synthetic drag
// events (a drag of another process) or, for drags within the grid, the
// moves and the drop the viewport would hand the drag object.

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/GridIndexListMimeData.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"

#include <QDrag>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTranslator>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

// A table whose rows cannot be moved in place, as most models: the view has
// to drop the rows and remove the originals. It keeps the formats every
// drop offered it, and the image a drop carried.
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
        dropped << qvariant_cast<QImage>(data->imageData());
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
    QList<QImage> dropped;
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
    QImage picture;
    bool paintingDuringLoop = true;
    Qt::DropAction answer = Qt::IgnoreAction;
    QObject *target = nullptr;
    // Run inside the loop, for a drop on the grid itself.
    std::function<void(GridCellDragObject *)> drop;
    int runs = 0;
};

enum Kind { TableKind, CardsKind, VerticalCardsKind };

std::unique_ptr<GridBase> makeGrid(Kind kind)
{
    if (kind == TableKind) {
        auto grid = std::make_unique<Grid>();
        grid->setViewType(Grid::TableView);
        return grid;
    }
    auto grid = std::make_unique<CardGrid>();
    grid->setViewType(kind == CardsKind ? CardGrid::CardView : CardGrid::CardViewVertical);
    return grid;
}

struct Table
{
    Table(int rows, GridViewOptions::SelectionPolicy policy, Kind kind = TableKind)
        : model(rows, 3)
        , grid(makeGrid(kind))
    {
        // Cards: three to a line across, five down a line in a vertical view.
        grid->resize(kind == TableKind ? 480 : 700, kind == TableKind ? 400 : 500);
        view()->options()->setSelectionPolicy(policy);
        view()->setModel(&model);
        grid->show();
        exposed = QTest::qWaitForWindowExposed(grid.get());
        GridCellDragObject::setDragExecutor([this](QDrag *drag, Qt::DropActions, Qt::DropAction, QObject **target) {
            ++loop.runs;
            loop.formats = drag->mimeData()->formats();
            loop.indexList = drag->mimeData()->data(kavrinIndexListMimeType);
            loop.text = drag->mimeData()->text();
            loop.pixmap = drag->pixmap().size();
            loop.picture = drag->pixmap().toImage();
            loop.paintingDuringLoop = grid->testAttribute(Qt::WA_WState_InPaintEvent);
            if (loop.drop)
                loop.drop(dragObject());
            *target = loop.target;
            return loop.answer;
        });
    }
    ~Table() { GridCellDragObject::setDragExecutor({}); }

    GridViewBase *view() const { return grid->rootView(); }
    GridViewport *viewport() const { return grid->gridViewport(); }
    GridCellDragObject *dragObject() const { return qobject_cast<GridCellDragObject *>(viewport()->getDragDropObject()); }

    const GridRowLayoutItem *item(int row) const
    {
        GridRowsLayoutEngine *engine = view()->layout()->rowsLayoutEngine();
        return engine ? engine->findItem(row, false) : nullptr;
    }
    GraphicPrimitive *cellGP(int row, int column) const
    {
        const GridRowLayoutItem *found = item(row);
        return found ? found->getCellGP(view()->getColumn(column)) : nullptr;
    }
    // A point of a row's primitive (a card: the whole card), in fractions of
    // its size.
    QPoint rowAt(int row, double fx, double fy) const
    {
        const GridRowLayoutItem *found = item(row);
        const GraphicPrimitive *primitive = found ? found->dataRowGP() : nullptr;
        return primitive ? primitive->mapToSite(QPoint(int(primitive->width() * fx), int(primitive->height() * fy)))
                         : QPoint(-1, -1);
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
    std::unique_ptr<GridBase> grid;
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

bool sendDrop(QWidget *viewport, const QPoint &point, QMimeData *data, Qt::DropAction action,
              const std::function<void()> &whileOver = {})
{
    QDragEnterEvent enter(point, action, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(point, action, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    if (whileOver)
        whileOver();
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
    void cellsPictureReadsOnDarkGrid();
    void cellsCountStandsOnAPlate();
    void rowsImageHoldsTenRows_data();
    void rowsImageHoldsTenRows();
    void rowsLeaveOnlyAfterMoveOut_data();
    void rowsLeaveOnlyAfterMoveOut();
    void nothingToDrag();
    void foreignDrops_data();
    void foreignDrops();
    void foreignIndexListIsIgnored();
    void dropPositions_data();
    void dropPositions();
    void dropBelowLastChildAppendsInParent();
    void cellDragInsideCopies_data();
    void cellDragInsideCopies();
    void failedMoveRowDropsAndRemoves_data();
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
    QVERIFY(!t.grid->testAttribute(Qt::WA_WState_InPaintEvent));
}

// On a dark grid the mark and the count of the cells picture stand out from
// the grid's ground: drawn whole, in the grid's text colour.
void tst_GridCellDrag::cellsPictureReadsOnDarkGrid()
{
    Table t(6, GridViewOptions::MultiCellSelection);
    QVERIFY(t.exposed);
    QPalette palette = t.grid->palette();
    const QColor ground(0x29, 0x29, 0x29);
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::Text, QColor(0xe1, 0xe1, 0xe1));
    t.grid->setPalette(palette);
    t.view()->selectRange(1, 1, 0, 1, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    t.drag(1, 0);
    QCOMPARE(t.loop.runs, 1);
    QImage shown(t.loop.picture.size(), QImage::Format_ARGB32);
    shown.fill(ground);
    {
        QPainter painter(&shown);
        painter.drawImage(0, 0, t.loop.picture);
    }
    // The mark fills the top 64 pixels, the count lies below it.
    const auto strongest = [&shown, &ground](const QRect &area) {
        double result = 1.0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                result = qMax(result, kvr_contrastRatio(shown.pixelColor(x, y), ground));
        }
        return result;
    };
    const double mark = strongest(QRect(0, 0, shown.width(), 62));
    const double count = strongest(QRect(0, 66, shown.width(), shown.height() - 66));
    QVERIFY2(mark >= 3.0, qPrintable(QString::number(mark)));
    QVERIFY2(count >= 4.5, qPrintable(QString::number(count)));
}

// The count lies on a ground of its own, not bare over what the drag passes:
// across its text, from the first ink to the last, nothing shows through.
void tst_GridCellDrag::cellsCountStandsOnAPlate()
{
    Table t(6, GridViewOptions::MultiCellSelection);
    QVERIFY(t.exposed);
    t.view()->selectRange(1, 1, 0, 2, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));
    t.drag(1, 0);
    QCOMPARE(t.loop.runs, 1);
    const QImage &picture = t.loop.picture;
    const QColor ink = t.grid->palette().color(QPalette::Text);
    // The count's line: the row below the mark with the most ink on it.
    int line = -1;
    int mostInk = 0;
    for (int y = 66; y < picture.height(); ++y) {
        int inked = 0;
        for (int x = 0; x < picture.width(); ++x)
            inked += kvr_contrastRatio(picture.pixelColor(x, y), ink) < 1.5 && picture.pixelColor(x, y).alpha() == 255;
        if (inked > mostInk) {
            mostInk = inked;
            line = y;
        }
    }
    QVERIFY(line >= 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (kvr_contrastRatio(picture.pixelColor(x, line), ink) < 1.5 && picture.pixelColor(x, line).alpha() == 255) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    for (int x = first; x <= last; ++x)
        QVERIFY2(picture.pixelColor(x, line).alpha() == 255,
                 qPrintable(QStringLiteral("(%1,%2) lets %3 of 255 through").arg(x).arg(line)
                                .arg(255 - picture.pixelColor(x, line).alpha())));
}

void tst_GridCellDrag::rowsImageHoldsTenRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("table") << int(TableKind);
    QTest::newRow("cards") << int(CardsKind);
    QTest::newRow("vertical cards") << int(VerticalCardsKind);
}

// Whole rows show as an image of the rows, at most ten of them, cards in
// their lines; the grid is not left marked as painting.
void tst_GridCellDrag::rowsImageHoldsTenRows()
{
    QFETCH(int, kind);
    Table t(20, GridViewOptions::MultiRowSelection, Kind(kind));
    QVERIFY(t.exposed);
    const bool horizontal = t.view()->layout()->orientation() == Qt::Horizontal;
    QVERIFY(t.item(0));
    const int lineExtent = horizontal ? t.item(0)->rect().height() : t.item(0)->rect().width();
    QVERIFY(lineExtent > 0);
    const auto *cards = qobject_cast<GridCardViewPrimitive *>(t.view()->layout());
    const int perLine = cards ? cards->cardsPerLine() : 1;
    QVERIFY(perLine < 10);
    // The rows are laid out over 400 pixels down (600 across in vertical
    // views), and the image ends there.
    const int limit = horizontal ? 400 : 600;
    const auto extentOf = [&](int records) { return qMin((records + perLine - 1) / perLine * lineExtent, limit); };
    const auto across = [&](const QSize &size) { return horizontal ? size.height() : size.width(); };
    QVERIFY(extentOf(3) < extentOf(10));
    QVERIFY(extentOf(10) < extentOf(13));

    t.selectRows(2, 4);
    t.drag(2, 0);
    QCOMPARE(across(t.loop.pixmap), extentOf(3));
    QVERIFY(!t.loop.paintingDuringLoop);

    // The picture is opaque to its last row: carried over live rows, their
    // texts do not show through it.
    const QImage &picture = t.loop.picture;
    for (const QPoint &point : {QPoint(picture.width() / 2, 2), QPoint(picture.width() / 2, picture.height() - 3),
                                QPoint(picture.width() - 3, picture.height() / 2)})
        QCOMPARE(qAlpha(picture.pixel(point)), 255);

    t.selectRows(2, 14);
    t.drag(2, 0);
    QCOMPARE(t.loop.runs, 2);
    QCOMPARE(across(t.loop.pixmap), extentOf(10));
    QVERIFY(!t.grid->testAttribute(Qt::WA_WState_InPaintEvent));

    // A grid already marked keeps its mark.
    t.grid->setAttribute(Qt::WA_WState_InPaintEvent, true);
    t.drag(2, 0);
    QVERIFY(t.grid->testAttribute(Qt::WA_WState_InPaintEvent));
    t.grid->setAttribute(Qt::WA_WState_InPaintEvent, false);
}

void tst_GridCellDrag::rowsLeaveOnlyAfterMoveOut_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("target"); // 0 none (another application), 1 this grid, 2 another widget
    QTest::addColumn<bool>("removed");
    const struct
    {
        const char *name;
        int kind;
    } kinds[] = {{"table", TableKind}, {"cards", CardsKind}};
    for (const auto &k : kinds) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", k.name, name) << k.kind;
        };
        row("move to another application") << int(Qt::MoveAction) << 0 << true;
        row("move to another widget") << int(Qt::MoveAction) << 2 << true;
        row("move onto this grid") << int(Qt::MoveAction) << 1 << false;
        row("copy to another application") << int(Qt::CopyAction) << 0 << false;
        row("cancelled") << int(Qt::IgnoreAction) << 0 << false;
    }
}

void tst_GridCellDrag::rowsLeaveOnlyAfterMoveOut()
{
    QFETCH(int, kind);
    QFETCH(int, answer);
    QFETCH(int, target);
    QFETCH(bool, removed);
    Table t(5, GridViewOptions::MultiRowSelection, Kind(kind));
    QVERIFY(t.exposed);
    QWidget other;
    t.loop.answer = Qt::DropAction(answer);
    t.loop.target = target == 1 ? static_cast<QObject *>(t.viewport()) : target == 2 ? &other : nullptr;
    t.selectRows(1, 2);
    t.drag(1, 0);
    QCOMPARE(t.loop.runs, 1);
    // Whole records go, every field of them.
    QCOMPARE(kvr_dataToIndexList(&t.model, t.loop.indexList).size(), 2 * 3);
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
// from outside never reaches the model, everything beside it does, an image
// still readable as one.
void tst_GridCellDrag::foreignIndexListIsIgnored()
{
    Table t(3, GridViewOptions::MultiRowSelection);
    QVERIFY(t.exposed);
    t.view()->options()->setDragDropMode(QAbstractItemView::DragDrop);
    std::unique_ptr<QMimeData> data(foreignRows({"new"}, true));
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(Qt::darkYellow);
    data->setImageData(image);
    QVERIFY(sendDrop(t.viewport(), t.at(1, 0, 0.8), data.get(), Qt::CopyAction));
    QCOMPARE(t.model.column(0), (QStringList{"0,0", "1,0", "new", "2,0"}));
    QVERIFY(!t.model.offered.isEmpty());
    for (const QStringList &formats : std::as_const(t.model.offered)) {
        QVERIFY(!formats.contains(kavrinIndexListMimeType));
        QVERIFY(formats.contains(QStringLiteral("application/x-qabstractitemmodeldatalist")));
    }
    QCOMPARE(t.model.dropped.size(), 1);
    QCOMPARE(t.model.dropped.constFirst().size(), image.size());
    QCOMPARE(t.model.dropped.constFirst().pixelColor(2, 1), QColor(Qt::darkYellow));
}

void tst_GridCellDrag::dropPositions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::addColumn<int>("landsAt");
    QTest::addColumn<QList<int>>("arrows"); // directions of the markers shown
    const QList<int> sides{1, 2};
    const QList<int> ends{3, 4};
    QTest::newRow("table: upper half") << int(TableKind) << 1 << 0.5 << 0.25 << 1 << sides;
    QTest::newRow("table: lower half") << int(TableKind) << 1 << 0.5 << 0.75 << 2 << sides;
    QTest::newRow("cards: left half") << int(CardsKind) << 1 << 0.25 << 0.5 << 1 << ends;
    QTest::newRow("cards: right half") << int(CardsKind) << 1 << 0.75 << 0.9 << 2 << ends;
    QTest::newRow("cards: first card, left half") << int(CardsKind) << 0 << 0.1 << 0.1 << 0 << ends;
    QTest::newRow("cards: last card, right half") << int(CardsKind) << 4 << 0.75 << 0.5 << 5 << ends;
    QTest::newRow("cards: beside the last card") << int(CardsKind) << 4 << 1.5 << 0.5 << 5 << ends;
    QTest::newRow("cards: below the lines") << int(CardsKind) << 4 << 0.5 << 1.5 << 5 << ends;
    QTest::newRow("vertical cards: upper half") << int(VerticalCardsKind) << 1 << 0.75 << 0.25 << 1 << sides;
    QTest::newRow("vertical cards: lower half") << int(VerticalCardsKind) << 1 << 0.25 << 0.75 << 2 << sides;
}

// Where data dropped on a record lands: rows are split into upper and lower
// halves, cards along their line (left and right, or upper and lower in a
// vertical card view); the empty area appends. Between cards side by side
// the marker stands upright at the card's edge.
void tst_GridCellDrag::dropPositions()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(double, fx);
    QFETCH(double, fy);
    QFETCH(int, landsAt);
    QFETCH(QList<int>, arrows);
    Table t(5, GridViewOptions::MultiRowSelection, Kind(kind));
    QVERIFY(t.exposed);
    t.view()->options()->setDragDropMode(QAbstractItemView::DragDrop);
    const QPoint point = t.rowAt(row, fx, fy);
    QVERIFY(t.viewport()->rect().contains(point));
    const GraphicPrimitive *record = t.item(row)->dataRowGP();
    const bool onRecord = fx < 1.0 && fy < 1.0;
    const bool before = onRecord && (kind == CardsKind ? fx < 0.5 : fy < 0.5);
    const int edge = t.viewport()->mapToGlobal(record->mapToSite(QPoint(before ? 0 : record->width(), 0))).x();

    QList<int> shown;
    int markerX = -1;
    std::unique_ptr<QMimeData> data(foreignRows({"new"}, false));
    QVERIFY(sendDrop(t.viewport(), point, data.get(), Qt::CopyAction, [&] {
        for (const ColumnArrowWidget *arrow : t.grid->findChildren<ColumnArrowWidget *>()) {
            if (!arrow->isVisible())
                continue;
            shown << arrow->direction();
            markerX = arrow->geometry().center().x();
        }
    }));
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, arrows);
    if (kind == CardsKind)
        QCOMPARE(markerX, edge);
    QStringList expected{"0,0", "1,0", "2,0", "3,0", "4,0"};
    expected.insert(landsAt, QStringLiteral("new"));
    QCOMPARE(t.model.column(0), expected);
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
void tst_GridCellDrag::cellDragInsideCopies_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("table") << int(TableKind);
    QTest::newRow("cards") << int(CardsKind);
}

void tst_GridCellDrag::cellDragInsideCopies()
{
    QFETCH(int, kind);
    Table t(5, GridViewOptions::MultiCellSelection, Kind(kind));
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

void tst_GridCellDrag::failedMoveRowDropsAndRemoves_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::newRow("table, lower half of a row") << int(TableKind) << 0.5 << 0.8;
    QTest::newRow("cards, right half of a card") << int(CardsKind) << 0.8 << 0.5;
}

// Rows moved within an internal-move view whose model cannot move rows are
// dropped at the new place and removed from the old one, in their order;
// the new rows are selected.
void tst_GridCellDrag::failedMoveRowDropsAndRemoves()
{
    QFETCH(int, kind);
    QFETCH(double, fx);
    QFETCH(double, fy);
    Table t(6, GridViewOptions::MultiRowSelection, Kind(kind));
    QVERIFY(t.exposed);
    t.view()->options()->setDragDropMode(QAbstractItemView::InternalMove);
    t.selectRows(1, 2);
    t.loop.drop = [&](GridCellDragObject *drag) {
        QVERIFY(drag);
        dropInside(drag, t.viewport(), t.rowAt(4, fx, fy));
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
