// Scrolling while a drag rests near an edge of a table view: the delay
// before the first step, the steps across the columns and along the rows in
// row and pixel mode, the column move's arrow cursor, and the end of it all
// when the cursor leaves the edge or the drag ends. The timer is driven by
// hand: its slot runs when the test says, and its interval is read.

#include "../GeneratedTableModel.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cstring>

using namespace Kavrin;

namespace {

// A drag that asks the view to scroll wherever it moves, as the grid's drag
// objects do. As a column move it answers to the column drag's class name,
// by which the view tells column moves apart.
class EdgeDrag : public GridDragDropObject
{
public:
    EdgeDrag(GraphicPrimitive *source, GridViewPrimitiveBase *layout, bool columnMove)
        : GridDragDropObject(source), m_layout(layout), m_columnMove(columnMove)
    {
    }
    void *qt_metacast(const char *name) override
    {
        if (m_columnMove && std::strcmp(name, "Kavrin::GridTableDragColumnObject") == 0)
            return this;
        return GridDragDropObject::qt_metacast(name);
    }
    void moveEvent(const QPoint &point) override
    {
        ++moves;
        GridDragDropObject::moveEvent(point);
        m_layout->checkAutoScroll(QCursor::pos());
    }
    int moves = 0;

private:
    GridViewPrimitiveBase *m_layout;
    bool m_columnMove;
};

// A small handle over the view that starts the drag.
class DragSource : public GraphicPrimitive
{
public:
    DragSource(GridViewPrimitiveBase *layout, bool columnMove)
        : GraphicPrimitive(layout), m_layout(layout), m_columnMove(columnMove)
    {
    }
    GridDragDropObject *createDragDropObject(const QPoint &) override
    {
        drag = new EdgeDrag(this, m_layout, m_columnMove);
        return drag;
    }
    QPointer<EdgeDrag> drag;

private:
    GridViewPrimitiveBase *m_layout;
    bool m_columnMove;
};

enum Edge { Top, Bottom, Left, Right, BottomRight };

struct Fixture
{
    explicit Fixture(bool pixels)
        : model(200, 30),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        grid.setViewType(Grid::TableView);
        grid.resize(420, 320);
        view()->setModel(&model);
        view()->options()->setScrollRowStyle(pixels ? ScrollByPixel : ScrollByItem);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        layout()->updateLayout();
        layout()->updateScrollBars();
        QVERIFY(rowsBar()->maximum() > 200);
        QVERIFY(columnsBar()->maximum() > 200);
        // Room to scroll both ways.
        rowsBar()->setValue(rowsBar()->maximum() / 2);
        columnsBar()->setValue(columnsBar()->maximum() / 2);
        layout()->flushRowsScroll();
    }

    GridViewBase *view() const { return grid.rootView(); }
    GridViewPrimitiveBase *layout() const { return view()->layout(); }
    QWidget *viewport() const { return grid.viewport(); }
    QScrollBar *rowsBar() const { return grid.verticalScrollBar(); }
    QScrollBar *columnsBar() const { return grid.horizontalScrollBar(); }
    QTimer *timer() const { return layout()->findChild<QTimer *>(QStringLiteral("autoScrollTimer")); }

    // The handle on top of the view, pressed: the drag waits for the mouse.
    void press(bool columnMove)
    {
        source = new DragSource(layout(), columnMove);
        source->setRect(QRect(150, 150, 20, 20));
        // Where the view shows it, however far the view has scrolled.
        ScrollableGraphicPrimitive::setFixedGPX(source, true);
        ScrollableGraphicPrimitive::setFixedGPY(source, true);
        source->setVisibility(true);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, source->mapToSite(QPoint(10, 10)));
    }
    // The cursor at a global point, the drag following it.
    void moveTo(const QPoint &global)
    {
        QCursor::setPos(global);
        QTest::mouseMove(viewport(), viewport()->mapFromGlobal(global));
    }
    // A point 8 pixels inside an edge of the area that scrolls the drag.
    QPoint nearEdge(Edge edge, bool columnMove) const
    {
        QRect area;
        if (columnMove)
            layout()->dragScrollRect(&area);
        else
            layout()->rowsScrollRect(&area);
        const QPoint centre = area.center();
        switch (edge) {
        case Top:
            return QPoint(centre.x(), area.top() + 8);
        case Bottom:
            return QPoint(centre.x(), area.bottom() - 8);
        case Left:
            return QPoint(area.left() + 8, centre.y());
        case Right:
            return QPoint(area.right() - 8, centre.y());
        case BottomRight:
            return QPoint(area.right() - 8, area.bottom() - 8);
        }
        return centre;
    }

    GeneratedTableModel model;
    QAbstractItemModelTester tester;
    Grid grid;
    DragSource *source = nullptr;
};

} // namespace

class tst_GridAutoScroll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepsNearAnEdge_data();
    void stepsNearAnEdge();
    void columnMoveShowsArrow_data();
    void columnMoveShowsArrow();
    void endsWithTheDrag();
    void optionsTurnItOff_data();
    void optionsTurnItOff();
};

void tst_GridAutoScroll::stepsNearAnEdge_data()
{
    QTest::addColumn<bool>("pixels");
    QTest::addColumn<bool>("columnMove");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("rowsStep");
    QTest::addColumn<int>("columnsStep");

    // 8 pixels inside an edge: (50 - 8) / 7 + 1 = 7 units a step, along the
    // rows in pixel mode 50 - 8 + 1 = 43 pixels.
    QTest::addRow("rows, bottom") << false << false << int(Bottom) << 7 << 0;
    QTest::addRow("rows, top") << false << false << int(Top) << -7 << 0;
    QTest::addRow("pixels, bottom") << true << false << int(Bottom) << 43 << 0;
    QTest::addRow("pixels, top") << true << false << int(Top) << -43 << 0;
    QTest::addRow("rows, right") << false << false << int(Right) << 0 << 7;
    QTest::addRow("rows, left") << false << false << int(Left) << 0 << -7;
    QTest::addRow("rows, corner: both ways") << false << false << int(BottomRight) << 7 << 7;
    QTest::addRow("column move, right") << false << true << int(Right) << 0 << 7;
    QTest::addRow("column move, left") << false << true << int(Left) << 0 << -7;
    QTest::addRow("column move, corner: across only") << false << true << int(BottomRight) << 0 << 7;
}

void tst_GridAutoScroll::stepsNearAnEdge()
{
    QFETCH(bool, pixels);
    QFETCH(bool, columnMove);
    QFETCH(int, edge);
    QFETCH(int, rowsStep);
    QFETCH(int, columnsStep);

    Fixture f(pixels);
    f.press(columnMove);
    const QPoint centre = f.viewport()->mapToGlobal(f.viewport()->rect().center());
    f.moveTo(centre);
    QVERIFY(f.source->drag);
    QCOMPARE(f.grid.gridViewport()->dragDropState(), int(GridDragDropObject::Running));
    QVERIFY(!f.timer() || !f.timer()->isActive());

    // The first hit arms the delay; further moves in the zone leave it be.
    const int rows = f.rowsBar()->value();
    const int columns = f.columnsBar()->value();
    const QPoint at = f.nearEdge(Edge(edge), columnMove);
    f.moveTo(at);
    QVERIFY(f.timer());
    QVERIFY(f.timer()->isActive());
    QCOMPARE(f.timer()->interval(), 500);
    QVERIFY(f.timer()->isSingleShot());
    QCOMPARE(f.rowsBar()->value(), rows);
    QCOMPARE(f.columnsBar()->value(), columns);
    QVERIFY(!f.layout()->isAutoScrolling());

    // Each step scrolls by its amount and comes again 30 ms later; the drag
    // is moved over what scrolled under it.
    for (int step = 1; step <= 2; ++step) {
        const int moves = f.source->drag->moves;
        f.layout()->autoScrollToCursorTimeout();
        QVERIFY(f.layout()->isAutoScrolling());
        QCOMPARE(f.rowsBar()->value(), rows + step * rowsStep);
        QCOMPARE(f.columnsBar()->value(), columns + step * columnsStep);
        QVERIFY(f.timer()->isActive());
        QCOMPARE(f.timer()->interval(), 30);
        QCOMPARE(f.source->drag->moves, moves + 1);
    }

    // Back in the middle: the next step finds no edge and stops.
    f.moveTo(centre);
    const int rowsNow = f.rowsBar()->value();
    const int columnsNow = f.columnsBar()->value();
    f.layout()->autoScrollToCursorTimeout();
    QVERIFY(!f.layout()->isAutoScrolling());
    QVERIFY(!f.timer()->isActive());
    QCOMPARE(f.rowsBar()->value(), rowsNow);
    QCOMPARE(f.columnsBar()->value(), columnsNow);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.viewport()->mapFromGlobal(centre));
}

void tst_GridAutoScroll::columnMoveShowsArrow_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("degrees");

    // The picture points left.
    QTest::addRow("left edge") << int(Left) << 0;
    QTest::addRow("right edge: turned round") << int(Right) << 180;
}

void tst_GridAutoScroll::columnMoveShowsArrow()
{
    QFETCH(int, edge);
    QFETCH(int, degrees);

    Fixture f(false);
    f.press(true);
    const QPoint centre = f.viewport()->mapToGlobal(f.viewport()->rect().center());
    f.moveTo(centre);
    QVERIFY(f.source->drag);
    f.moveTo(f.nearEdge(Edge(edge), true));
    QVERIFY(f.timer());
    f.layout()->autoScrollToCursorTimeout();

    QImage expected = QImage(QStringLiteral(":res/Grid/scroll_left_cursor.png"))
                          .transformed(QTransform().rotate(degrees))
                          .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!expected.isNull());
    for (const QCursor &cursor : {f.source->drag->cursor(), f.source->drag->acceptedCursor()}) {
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(expected.width() / 2, expected.height() / 2));
        const QImage shown = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), expected.size());
        // The picture's magenta is see-through, the rest is the turned picture.
        int magenta = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb pixel = expected.pixel(x, y);
                if ((pixel & 0xffffff) == 0xff00ff && qAlpha(pixel) == 255) {
                    ++magenta;
                    QCOMPARE(qAlpha(shown.pixel(x, y)), 0);
                } else if (qAlpha(pixel) == 255) {
                    QCOMPARE(shown.pixel(x, y), pixel);
                }
            }
        }
        QVERIFY(magenta > 0);
    }

    // Leaving the edge gives the drag its own cursors back.
    f.moveTo(centre);
    f.layout()->autoScrollToCursorTimeout();
    QCOMPARE(f.source->drag->cursor().shape(), Qt::ForbiddenCursor);
    QCOMPARE(f.source->drag->acceptedCursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.viewport()->mapFromGlobal(centre));
}

void tst_GridAutoScroll::endsWithTheDrag()
{
    Fixture f(false);
    f.press(false);
    const QPoint centre = f.viewport()->mapToGlobal(f.viewport()->rect().center());
    f.moveTo(centre);
    const QPoint bottom = f.nearEdge(Bottom, false);
    f.moveTo(bottom);
    f.layout()->autoScrollToCursorTimeout();
    QVERIFY(f.timer());
    QVERIFY(f.timer()->isActive());

    // Released at the edge: the step that was due scrolls nothing.
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.viewport()->mapFromGlobal(bottom));
    QTRY_VERIFY(!f.source->drag);
    const int rows = f.rowsBar()->value();
    f.layout()->autoScrollToCursorTimeout();
    QCOMPARE(f.rowsBar()->value(), rows);
    QVERIFY(!f.layout()->isAutoScrolling());
    QVERIFY(!f.timer()->isActive());
}

void tst_GridAutoScroll::optionsTurnItOff_data()
{
    QTest::addColumn<bool>("columns");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<int>("rowsStep");
    QTest::addColumn<int>("columnsStep");

    QTest::addRow("both off: no delay even starts") << false << false << 0 << 0;
    QTest::addRow("rows off: across only") << true << false << 0 << 7;
    QTest::addRow("columns off: along only") << false << true << 7 << 0;
}

void tst_GridAutoScroll::optionsTurnItOff()
{
    QFETCH(bool, columns);
    QFETCH(bool, rows);
    QFETCH(int, rowsStep);
    QFETCH(int, columnsStep);

    Fixture f(false);
    f.view()->options()->setColumnAutoScroll(columns);
    f.view()->options()->setRowsAutoScroll(rows);
    f.press(false);
    const QPoint centre = f.viewport()->mapToGlobal(f.viewport()->rect().center());
    f.moveTo(centre);
    const int rowsBefore = f.rowsBar()->value();
    const int columnsBefore = f.columnsBar()->value();
    f.moveTo(f.nearEdge(BottomRight, false));
    if (!columns && !rows) {
        QVERIFY(!f.timer() || !f.timer()->isActive());
    } else {
        QVERIFY(f.timer()->isActive());
        f.layout()->autoScrollToCursorTimeout();
    }
    QCOMPARE(f.rowsBar()->value(), rowsBefore + rowsStep);
    QCOMPARE(f.columnsBar()->value(), columnsBefore + columnsStep);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.viewport()->mapFromGlobal(centre));
}

QTEST_MAIN(tst_GridAutoScroll)
#include "tst_gridautoscroll.moc"
