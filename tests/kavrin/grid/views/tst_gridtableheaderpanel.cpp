/*
 * Drives the header panel of real table views on screen and checks where the headers stand, who
 * owns the widgets in them and what sizing by mouse does. Each test builds a Table, changes its
 * columns, shows it and then compares the header primitives with the columns they belong to. The
 * mouse tests send events to the grid's window, pick up the sizing object that the press leaves on
 * the viewport, and follow it through move and release. The layout is updated by hand after most
 * changes, because header positions are read from the last layout. Expected sizes are worked out
 * from fixed widths or from the font and style, not taken from the code under test.
 */
#include "kavrin/grid/primitives/GridColumnEditorPrimitive.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnSizingObject.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnEditor.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/LabelColumnEditor.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Kavrin;

namespace {

// A shown table view of a model whose header texts are "C0", "C1", ...
struct Table
{
    // Once this returns, the view has a column for each model column, so a test can set columns up
    // before show().
    explicit Table(Grid::GridViewType type, int columns = 6)
        : model(4, columns)
    {
        for (int column = 0; column < columns; ++column)
            model.setHeaderData(column, Qt::Horizontal, QStringLiteral("C%1").arg(column));
        grid = std::make_unique<Grid>();
        // Wide for the plain table view and tall for the others, the banded one included.
        grid->resize(type == Grid::TableView ? 600 : 260, type == Grid::TableView ? 260 : 600);
        grid->setViewType(type);
        // Fetched after the view type is set. The cast is not checked at run time, so a type
        // passed here must have a GridTableView as its root view.
        view = static_cast<GridTableView *>(grid->rootView());
        view->setModel(&model);
    }
    // Returns false if the window never gets exposed, so callers wrap it in QVERIFY. The layout
    // follows the exposure, when the window has its real size.
    bool show()
    {
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return false;
        layOut();
        return true;
    }
    // Lays the view out and gives the scroll bar across the columns its range.
    void layOut()
    {
        // The range is computed from the layout, so the layout has to be brought up to date first;
        // the other order would give the bar the range of the previous columns.
        view->layout()->updateLayout();
        int min = 0;
        int max = 0;
        int page = 0;
        int step = 0;
        view->layout()->columnsScrollRange(&min, &max, &page, &step);
        columnsBar()->setRange(min, max);
        columnsBar()->setPageStep(page);
    }
    bool horizontal() const { return view->layout()->orientation() == Qt::Horizontal; }
    // The bar that scrolls from column to column: in a vertical view the columns run downwards, so
    // it is the vertical one.
    QScrollBar *columnsBar() const { return horizontal() ? grid->horizontalScrollBar() : grid->verticalScrollBar(); }
    GridTableHeaderPanelPrimitive *panel() const { return view->layout()->headerPanelGP(); }
    GridColumnBase *column(int index) const { return view->getColumn(index); }
    GridColumnPrimitive *header(int index) const { return panel()->getColumnPrimitive(column(index)); }
    // start() and end() measure along the direction of the columns, so the tests need no case for
    // the orientation. The end is exclusive: a header at 100 that is 100 wide ends at 200, where
    // the next one starts.
    int start(const GraphicPrimitive *p) const { return horizontal() ? p->left() : p->top(); }
    int end(const GraphicPrimitive *p) const { return start(p) + (horizontal() ? p->width() : p->height()); }
    QWidget *viewport() const { return grid->gridViewport(); }
    // The window handle exists once the grid has been shown, so mouse events can be sent only
    // after show().
    QWindow *window() const { return grid->windowHandle(); }
    // A point of a header in the grid window's coordinates.
    QPoint at(const GraphicPrimitive *p, const QPoint &local) const
    {
        // Two steps: from the header to the viewport it is drawn on, then from the viewport to the
        // grid, whose window receives the mouse events.
        return viewport()->mapTo(grid.get(), p->mapToSite(local));
    }

    // Declared before the grid and therefore destroyed after it, so the view never outlives the
    // model it shows.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    // Belongs to the grid. After grid.reset() neither this pointer nor the helpers built on it may
    // be used.
    GridTableView *view = nullptr;
};


} // namespace

// A slot ending in _data fills the rows for the slot of the same name, which then runs once for
// each row with a fresh Table.
class tst_GridTableHeaderPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headersFollowColumns_data();
    void headersFollowColumns();
    void fixedHeadersAtBothEdges_data();
    void fixedHeadersAtBothEdges();
    void columnEditorOwnership_data();
    void columnEditorOwnership();
    void sizingByMouse_data();
    void sizingByMouse();
    void sizingRepaintsOnlyTheMarker_data();
    void sizingRepaintsOnlyTheMarker();
    void liveSizingShowsAFullRepaint();
    void rowSpanSizing_data();
    void rowSpanSizing();
    void verticalCaptionHeight_data();
    void verticalCaptionHeight();
};

void tst_GridTableHeaderPanel::headersFollowColumns_data()
{
    // The change is a small script that the test takes apart by its first and last word: "hide
    // show" runs the hiding branch and then shows the column again. The expected captions are in
    // visual order, so moving column 4 to the front gives C4, C0, C1, C2, C3, C5.
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"C0", "C1", "C2", "C3", "C4", "C5"};
    for (const int type : {int(Grid::TableView), int(Grid::TableViewVertical)}) {
        const char *kind = type == Grid::TableView ? "horizontal" : "vertical";
        QTest::addRow("%s, as made", kind) << type << QString() << all;
        QTest::addRow("%s, added", kind) << type << "add" << all + QStringList{"Extra"};
        QTest::addRow("%s, removed", kind) << type << "remove" << QStringList{"C0", "C1", "C3", "C4", "C5"};
        QTest::addRow("%s, moved", kind) << type << "move" << QStringList{"C4", "C0", "C1", "C2", "C3", "C5"};
        QTest::addRow("%s, hidden", kind) << type << "hide" << QStringList{"C0", "C1", "C3", "C4", "C5"};
        QTest::addRow("%s, shown again", kind) << type << "hide show" << all;
    }
}

// Every column has its header, the shown ones abut in visual order from the
// panel's leading edge, hidden ones are not shown, removed ones are gone.
void tst_GridTableHeaderPanel::headersFollowColumns()
{
    QFETCH(int, viewType);
    QFETCH(QString, change);
    QFETCH(QStringList, shown);

    Table t(Grid::GridViewType(viewType), 6);
    QVERIFY(t.show());
    if (change == QLatin1String("add")) {
        t.view->addColumn(1, QStringLiteral("Extra"));
    } else if (change == QLatin1String("remove")) {
        QVERIFY(t.view->removeColumn(2));
    } else if (change == QLatin1String("move")) {
        t.column(4)->setVisualIndex(0);
    } else if (change.startsWith(QLatin1String("hide"))) {
        t.column(2)->setVisible(false);
        // Laid out while the column is hidden, so that its header really goes away before it may
        // be shown again. Without this the two changes would meet in one layout and the middle
        // state would go unchecked.
        t.layOut();
        QVERIFY(!t.header(2)->visibility());
        if (change.endsWith(QLatin1String("show")))
            t.column(2)->setVisible(true);
    }
    t.layOut();

    // The panel may have children that are not column headers, for which the cast gives null. The
    // count includes hidden columns; a header left over from a removed column, or a second one for
    // the same column, would make it too high.
    int headers = 0;
    for (const GraphicPrimitive *child : t.panel()->childrenGP())
        headers += kvr_columnGPCast(const_cast<GraphicPrimitive *>(child)) ? 1 : 0;
    QCOMPARE(headers, t.view->getColumnCount());

    QList<const GridColumnPrimitive *> visible;
    for (int i = 0; i < t.view->getColumnCount(); ++i) {
        const GridColumnPrimitive *header = t.header(i);
        QVERIFY(header);
        QCOMPARE(header->visibility(), t.column(i)->isVisible());
        if (header->visibility())
            visible.append(header);
    }
    // Sorted by position on screen and not by column index, so that the captions collected below
    // show the visual order.
    std::sort(visible.begin(), visible.end(),
              [&](const GraphicPrimitive *a, const GraphicPrimitive *b) { return t.start(a) < t.start(b); });
    QStringList captions;
    // The first header starts behind the room of the quick button. From there each header has to
    // start exactly where the one before it ended, which rules out gaps as well as overlaps.
    int edge = t.panel()->quickButtonExtent();
    for (const GridColumnPrimitive *header : std::as_const(visible)) {
        captions << header->column()->caption();
        QCOMPARE(t.start(header), edge);
        // A header without any extent would still fit the chain of edges, so it is ruled out here.
        QVERIFY(t.end(header) > t.start(header));
        edge = t.end(header);
    }
    QCOMPARE(captions, shown);
}

void tst_GridTableHeaderPanel::fixedHeadersAtBothEdges_data()
{
    QTest::addColumn<int>("viewType");
    QTest::newRow("horizontal") << int(Grid::TableView);
    QTest::newRow("vertical") << int(Grid::TableViewVertical);
}

// One column fixed at each edge: both stay where they are while the others
// scroll and pass under them; the end-fixed one closes the visible strip.
void tst_GridTableHeaderPanel::fixedHeadersAtBothEdges()
{
    QFETCH(int, viewType);
    // Sixty columns are far more than the window holds, so there is something to scroll.
    Table t(Grid::GridViewType(viewType), 60);
    t.column(5)->setFixedPosition(AtBeginning);
    t.column(7)->setFixedPosition(AtEnd);
    QVERIFY(t.show());
    const GridColumnPrimitive *first = t.header(5);
    const GridColumnPrimitive *last = t.header(7);
    const GridColumnPrimitive *moving = t.header(12);
    QCOMPARE(t.start(first), t.panel()->quickButtonExtent());
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 to compare with the
    // exclusive end: a rectangle from 0 that is 600 wide has right() 599 and ends at 600.
    const QRect area = t.view->layout()->columnsViewRect();
    QCOMPARE(t.end(last), t.horizontal() ? area.right() + 1 : area.bottom() + 1);
    QVERIFY(!first->isMasked());
    QVERIFY(!last->isMasked());
    // Only the scrolling header is masked, as it is the one that can slide under the fixed ones.
    QVERIFY(moving->isMasked());

    // Positions are compared on the viewport, where the effect of scrolling shows.
    auto onSite = [](const GraphicPrimitive *p) { return p->mapToSite(QPoint(0, 0)); };
    const QPoint firstBefore = onSite(first);
    const QPoint lastBefore = onSite(last);
    const QPoint movingBefore = onSite(moving);
    // A scroll bar clamps its value to its range. With a maximum below 100 the header would move
    // less than the distance expected below.
    QVERIFY(t.columnsBar()->maximum() >= 100);
    t.columnsBar()->setValue(100);
    QCOMPARE(onSite(first), firstBefore);
    QCOMPARE(onSite(last), lastBefore);
    // Scrolling forward by 100 moves the header back by 100 along the direction of the columns.
    QCOMPARE(onSite(moving), movingBefore - (t.horizontal() ? QPoint(100, 0) : QPoint(0, 100)));
    QVERIFY(t.view->isColumnOnScreen(t.column(5)));
    QVERIFY(t.view->isColumnOnScreen(t.column(7)));
}

void tst_GridTableHeaderPanel::columnEditorOwnership_data()
{
    QTest::addColumn<QString>("deletedFirst");
    QTest::newRow("the application deletes its editor") << "editor";
    QTest::newRow("the application deletes the widget") << "widget";
    QTest::newRow("the grid goes first") << "grid";
}

// The editor stays the application's, its widget goes to the header: each is
// deleted once whoever goes first (run under the sanitizers too).
void tst_GridTableHeaderPanel::columnEditorOwnership()
{
    QFETCH(QString, deletedFirst);
    Table t(Grid::TableView);
    QVERIFY(t.show());
    auto editor = std::make_unique<LabelColumnEditor>();
    GridColumnBase *column = t.column(1);
    // Passes a plain pointer: the unique_ptr in this test remains the owner.
    column->setColumnEditor(editor.get());
    t.layOut();
    // Set on a view on screen: the header embeds the editor at once.
    QVERIFY(t.header(1)->editorPrimitive());
    QCOMPARE(editor->widgets.size(), 1);
    // Guarded, because the widget is deleted by someone else in two of the three cases and the
    // test has to notice.
    QPointer<QLabel> widget = editor->widgets.first();
    QCOMPARE(t.header(1)->editorPrimitive()->widget(), widget.data());
    // Paints once with the editor in place, so that whatever painting remembers of the widget
    // exists before something is deleted.
    t.viewport()->repaint();

    if (deletedFirst == QLatin1String("editor")) {
        editor.reset();
        // The column forgets it and the header lets its widget go.
        QCOMPARE(column->columnEditor(), nullptr);
        QVERIFY(!t.header(1)->editorPrimitive());
        QVERIFY(!widget);
    } else if (deletedFirst == QLatin1String("widget")) {
        // The widget goes behind the back of both the editor and the header. The column keeps its
        // editor and the header keeps its primitive, which now answers null for the widget; the
        // repaint has to cope with that.
        delete widget.data();
        t.viewport()->repaint();
        QCOMPARE(column->columnEditor(), editor.get());
        QCOMPARE(t.header(1)->editorPrimitive()->widget(), nullptr);
    }
    // Laying out and painting once more makes any pointer left to a deleted object come to light
    // while the grid still lives.
    t.layOut();
    t.viewport()->repaint();
    // If the editor was deleted first, both sides of the last comparison are null. Otherwise the
    // guard would turn null if the grid deleted the editor, and the comparison would fail.
    QPointer<LabelColumnEditor> guard = editor.get();
    t.grid.reset();
    QVERIFY(!widget);
    // The grid never deletes the application's editor.
    QCOMPARE(guard.data(), editor.get());
}

void tst_GridTableHeaderPanel::sizingByMouse_data()
{
    // Columns start 100 wide, so the expected width is 100 + dx held to the maximum: 100 + 30 =
    // 130, 100 - 40 = 60, and with a maximum of 110 the 130 becomes 110. Rows with "left" press
    // the header of column 3 and still size column 2.
    QTest::addColumn<QString>("edge");
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("width");
    QTest::newRow("right edge, live") << "right" << true << 1000 << 30 << 130;
    QTest::newRow("right edge, on a copy") << "right" << false << 1000 << 30 << 130;
    QTest::newRow("right edge, narrower") << "right" << true << 1000 << -40 << 60;
    QTest::newRow("right edge, up to the maximum") << "right" << false << 110 << 30 << 110;
    QTest::newRow("left edge of the next header") << "left" << true << 1000 << 30 << 130;
    QTest::newRow("left edge, on a copy") << "left" << false << 1000 << 25 << 125;
}

// Sizing column 2 by mouse from either of its edges: live it follows the
// pointer; on a copy only the marker moves until the release applies it.
void tst_GridTableHeaderPanel::sizingByMouse()
{
    QFETCH(QString, edge);
    QFETCH(bool, live);
    QFETCH(int, maxWidth);
    QFETCH(int, dx);
    QFETCH(int, width);

    Table t(Grid::TableView);
    t.view->tableOptions()->setShowResizeContent(live);
    for (int i = 0; i < t.view->getColumnCount(); ++i) {
        t.column(i)->setWidth(100);
        // The filter button stands over the right edge's strip.
        qobject_cast<GridColumn *>(t.column(i))->setFilterButtonVisible(false);
    }
    t.column(2)->setMaxWidth(maxWidth);
    QVERIFY(t.show());
    QCOMPARE(t.column(2)->width(), 100);
    // Places the press inside the strip at the right edge: in a header 100 wide, 100 - 4 + 1 = 97,
    // the third pixel from the end. At the left edge it is the second pixel, x = 1.
    const int e = 4;
    const GridColumnPrimitive *pressed = edge == QLatin1String("right") ? t.header(2) : t.header(3);
    const QPoint local = edge == QLatin1String("right") ? QPoint(pressed->width() - e + 1, pressed->height() / 2)
                                                        : QPoint(1, pressed->height() / 2);
    const QPoint press = t.at(pressed, local);
    // The neighbour must keep its width: sizing moves it along instead of taking the space from
    // it.
    const int otherWidth = t.column(3)->width();

    QTest::mousePress(t.window(), Qt::LeftButton, {}, press);
    // The press alone creates the sizing object, before the pointer has moved.
    auto *sizing = qobject_cast<GridTableColumnSizingObject *>(t.grid->gridViewport()->getDragDropObject());
    QVERIFY(sizing);
    QCOMPARE(sizing->mode(), int(GridTableColumnSizingObject::WidthMode));
    // Column 2 in both cases, even if the press landed on the header of column 3.
    QCOMPARE(sizing->columnGP(), t.header(2));
    // The copy of the header layout exists only if the columns themselves stay as they are during
    // the drag.
    QCOMPARE(bool(sizing->previewLayout()), !live);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SplitHCursor);

    QTest::mouseMove(t.window(), press + QPoint(dx, 0));
    // The delta is the limited one: with a maximum of 110, a move by 30 gives 10.
    QCOMPARE(sizing->widthDelta(), width - 100);
    QCOMPARE(t.column(2)->width(), live ? width : 100);
    t.viewport()->repaint();
    const GridColumnPrimitive *sized = t.header(2);
    // The last pixel of the header as it is laid out now. In a live sizing the header has already
    // grown, so the marker stands on it. On a copy the header is still 100 wide and the marker is
    // ahead by the delta, 30 pixels for a move by 30.
    const int rightEdge = sized->mapToSite(QPoint(sized->width() - 1, 0)).x();
    QCOMPARE(sizing->markerRect().x(), rightEdge + (live ? 0 : width - 100));
    QCOMPARE(sizing->markerRect().width(), 1);

    QTest::mouseRelease(t.window(), Qt::LeftButton, {}, press + QPoint(dx, 0));
    QCOMPARE(t.column(2)->width(), width);
    QCOMPARE(t.column(3)->width(), otherWidth);
    // Waited for, so the sizing object and its cursor may also be cleared by events that run after
    // the release.
    QTRY_COMPARE(t.grid->gridViewport()->getDragDropObject(), nullptr);
    QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Records the region of every paint of a widget.
class PaintRegions : public QObject
{
public:
    // Only watches the widget and does not own it. Qt drops the filter when this object is
    // destroyed.
    explicit PaintRegions(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        // Passes the event on; returning true would keep the widget from painting at all.
        return false;
    }
};

void tst_GridTableHeaderPanel::sizingRepaintsOnlyTheMarker_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("on a copy") << false;
    QTest::newRow("live") << true;
}

// Sized on a copy of the header layout, a step repaints the marker's old and
// new lines and nothing else; sized live, the view repaints.
void tst_GridTableHeaderPanel::sizingRepaintsOnlyTheMarker()
{
    QFETCH(bool, live);
    Table t(Grid::TableView);
    t.view->tableOptions()->setShowResizeContent(live);
    for (int i = 0; i < t.view->getColumnCount(); ++i) {
        t.column(i)->setWidth(100);
        qobject_cast<GridColumn *>(t.column(i))->setFilterButtonVisible(false);
    }
    QVERIFY(t.show());
    const GridColumnPrimitive *pressed = t.header(2);
    // Two pixels before the header's end, inside the sizing strip. The filter buttons were turned
    // off above because they would lie over it.
    const QPoint press = t.at(pressed, QPoint(pressed->width() - 2, pressed->height() / 2));
    QTest::mousePress(t.window(), Qt::LeftButton, {}, press);
    auto *sizing = qobject_cast<GridTableColumnSizingObject *>(t.grid->gridViewport()->getDragDropObject());
    QVERIFY(sizing);
    // A first step before the watching starts, so that the marker already has an old place to be
    // erased from.
    QTest::mouseMove(t.window(), press + QPoint(10, 0));
    // The press's own look has settled before the step is watched.
    QTRY_COMPARE(t.header(2)->fadeProgress(), 1.0);
    // Flushes updates still queued and paints once, so that the regions recorded later come from
    // the next step alone.
    QCoreApplication::processEvents();
    t.viewport()->repaint();
    const QRect before = sizing->markerRect();
    QVERIFY(!before.isEmpty());

    // Created only now: the fade of the pressed header repaints it as well and would spoil the
    // exact comparison below.
    PaintRegions paints(t.viewport());
    QTest::mouseMove(t.window(), press + QPoint(30, 0));
    // An update is painted later from the event loop, so the test waits for the first paint.
    QTRY_VERIFY(!paints.regions.isEmpty());
    const QRect after = sizing->markerRect();
    // The pointer goes from 10 to 30 pixels past the press, so the marker moves by 20.
    QCOMPARE(after.x() - before.x(), 20);
    QRegion painted;
    // One step may arrive as several paint events, so their regions are joined before they are
    // compared.
    for (const QRegion &region : std::as_const(paints.regions))
        painted += region;
    if (live) {
        // More than the width of one column, so the repaint went beyond the sized header.
        QVERIFY(painted.boundingRect().width() > 100);
    } else {
        // An exact match: the old line has to be erased and the new one drawn, and a single pixel
        // more would fail.
        QCOMPARE(painted, QRegion(before) + QRegion(after));
        QCOMPARE(after.width(), 1);
        QCOMPARE(after.height(), t.view->layout()->height());
    }
    QTest::mouseRelease(t.window(), Qt::LeftButton, {}, press + QPoint(30, 0));
    QCOMPARE(t.column(2)->width(), 130);
}

// What the window shows of the viewport: its backing store, as each step
// left it.
QImage shownViewport(const Table &t)
{
    // The grab below takes coordinates of the grid's window, so the viewport's origin is mapped to
    // it first.
    const QPoint at = t.viewport()->mapTo(t.grid.get(), QPoint(0, 0));
    // Reads the pixels the window has now. QWidget::grab() would draw the widgets afresh and so
    // hide a stale area. The fixed format lets two images be compared pixel by pixel.
    return t.grid->screen()
        ->grabWindow(t.grid->winId(), at.x(), at.y(), t.viewport()->width(), t.viewport()->height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Every step of a live sizing, wider and narrower, leaves on screen what a
// full repaint of the viewport draws.
void tst_GridTableHeaderPanel::liveSizingShowsAFullRepaint()
{
    Table t(Grid::TableView);
    t.view->tableOptions()->setShowResizeContent(true);
    // Each cell gets a text of its own, so that content left in the wrong place differs from what
    // belongs there.
    for (int row = 0; row < t.model.rowCount(); ++row) {
        for (int column = 0; column < t.model.columnCount(); ++column)
            t.model.setData(t.model.index(row, column), QStringLiteral("Row %1 column %2").arg(row).arg(column));
    }
    for (int i = 0; i < t.view->getColumnCount(); ++i) {
        t.column(i)->setWidth(100);
        qobject_cast<GridColumn *>(t.column(i))->setFilterButtonVisible(false);
    }
    QVERIFY(t.show());
    const GridColumnPrimitive *pressed = t.header(2);
    const QPoint press = t.at(pressed, QPoint(pressed->width() - 2, pressed->height() / 2));
    QTest::mousePress(t.window(), Qt::LeftButton, {}, press);
    QVERIFY(t.grid->gridViewport()->getDragDropObject());
    // Distances from the press, not from the step before: the column becomes 125, 60, 160 and then
    // 100 wide, so growing and shrinking alternate.
    for (const int dx : {25, -40, 60, 0}) {
        QTest::mouseMove(t.window(), press + QPoint(dx, 0));
        QCOMPARE(t.column(2)->width(), 100 + dx);
        // A fade still running would change the header between the two pictures and make them
        // differ without any fault in the sizing.
        QTRY_COMPARE(t.header(2)->fadeProgress(), 1.0);
        QCoreApplication::processEvents();
        // Taken before the full repaint; afterwards the screen would show the right picture in any
        // case.
        const QImage shown = shownViewport(t);
        t.viewport()->repaint();
        QCOMPARE(shown, shownViewport(t));
    }
    // Released where it was pressed, so the column ends with the width it started with.
    QTest::mouseRelease(t.window(), Qt::LeftButton, {}, press);
    QCOMPARE(t.column(2)->width(), 100);
}

void tst_GridTableHeaderPanel::rowSpanSizing_data()
{
    // In rows of the header: a drag travels whole rows only, toward zero.
    QTest::addColumn<double>("rows");
    QTest::addColumn<int>("span");
    // The span starts at 2. The drag of 1.25 rows counts as 1, giving 3.
    QTest::newRow("down a row and a quarter") << 1.25 << 3;
    // Counts as -2, which would leave a span of 0; the span stops at 1.
    QTest::newRow("up two and a half rows") << -2.5 << 1;
    QTest::newRow("down less than a row") << 0.9 << 2;
    // This row tells rounding toward zero from rounding down: -0.9 counts as 0 and keeps the span
    // of 2, where rounding down would give -1 and a span of 1.
    QTest::newRow("up less than a row") << -0.9 << 2;
    QTest::newRow("down two rows") << 2.0 << 4;
}

// The bottom edge of a banded column's header sizes its row span: the
// marker stands under the span asked for, and the release applies it.
void tst_GridTableHeaderPanel::rowSpanSizing()
{
    QFETCH(double, rows);
    QFETCH(int, span);
    Table t(Grid::BandedTableView, 3);
    auto *column = qobject_cast<GridColumn *>(t.column(0));
    QVERIFY(column);
    // A span of 2 leaves room to shrink as well as to grow, and makes one row half of the header's
    // height.
    column->setRowSpan(2);
    QVERIFY(t.show());
    const GridColumnPrimitive *header = t.header(0);
    const int h = header->height() / 2;
    QVERIFY(h > 4);
    // The lowest pixel row, at half the width: on the bottom edge but away from the side edges,
    // which size the width.
    const QPoint press = t.at(header, QPoint(header->width() / 2, header->height() - 1));
    QTest::mousePress(t.window(), Qt::LeftButton, {}, press);
    auto *sizing = qobject_cast<GridTableColumnSizingObject *>(t.grid->gridViewport()->getDragDropObject());
    QVERIFY(sizing);
    QCOMPARE(sizing->mode(), int(GridTableColumnSizingObject::SpanMode));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SplitVCursor);
    // With rows 20 pixels high, 1.25 rows are a move by 25 pixels.
    const QPoint to = press + QPoint(0, int(rows * h));
    QTest::mouseMove(t.window(), to);
    t.viewport()->repaint();
    QCOMPARE(sizing->markerRect().height(), 1);
    // The marker stands at the bottom of whole rows, not at the pointer: with rows of 20 and a
    // span of 3 it is 60 below the header's top, though the pointer is elsewhere.
    QCOMPARE(sizing->markerRect().y(), header->mapToSite(QPoint(0, 0)).y() + h * span);
    // Nothing is applied to the column while the button is down.
    QCOMPARE(column->rowSpan(), 2);
    QTest::mouseRelease(t.window(), Qt::LeftButton, {}, to);
    QCOMPARE(column->rowSpan(), span);
}

void tst_GridTableHeaderPanel::verticalCaptionHeight_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<double>("zoom");
    // 0 leaves the height to the header, a positive value is set in the options, and -1 is a mark
    // for turning the caption only after the table is shown.
    QTest::addColumn<int>("columnHeight");
    const QString longCaption = QStringLiteral("Quarterly revenue in euros");
    const int table = int(Grid::TableView);
    QTest::addRow("across, long") << table << longCaption << false << false << 1.0 << 0;
    // Captions this short, or empty, may need less than a line of text is high; these rows check
    // the lower limit.
    QTest::addRow("vertical, short") << table << QStringLiteral("Id") << true << false << 1.0 << 0;
    QTest::addRow("vertical, empty") << table << QString() << true << false << 1.0 << 0;
    QTest::addRow("vertical, medium") << table << QStringLiteral("Projects") << true << false << 1.0 << 0;
    QTest::addRow("vertical, long") << table << longCaption << true << false << 1.0 << 0;
    QTest::addRow("vertical, long, zoomed") << table << longCaption << true << false << 1.5 << 0;
    // A hidden column must not make the header of the others taller.
    QTest::addRow("vertical, long, hidden") << table << longCaption << true << true << 1.0 << 0;
    QTest::addRow("vertical, long, column height") << table << longCaption << true << false << 1.0 << 30;
    QTest::addRow("turned view, vertical, long") << int(Grid::TableViewVertical) << longCaption << true << false
                                                 << 1.0 << 0;
    QTest::addRow("vertical, long, turned once shown") << table << longCaption << true << false << 1.0 << -1;
}

// Every header of the row is as tall as the longest visible vertical caption
// needs (its margins, its text and the sort indicator's room), and never
// lower than one line of the header font; a height the options give stays.
void tst_GridTableHeaderPanel::verticalCaptionHeight()
{
    QFETCH(int, viewType);
    QFETCH(QString, caption);
    QFETCH(bool, vertical);
    QFETCH(bool, hidden);
    QFETCH(double, zoom);
    QFETCH(int, columnHeight);

    // A column height of -1: the caption is turned once the table is shown,
    // and the header follows without being laid out by hand.
    const bool late = columnHeight < 0;
    Table t(Grid::GridViewType(viewType), 4);
    auto *column = qobject_cast<GridColumn *>(t.column(2));
    QVERIFY(column);
    column->setCaption(caption);
    if (!late)
        column->setTextOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    column->setVisible(!hidden);
    t.view->options()->setZoomFactor(zoom);
    if (columnHeight > 0)
        t.view->options()->setColumnHeight(columnHeight);
    QVERIFY(t.show());
    t.layOut();
    if (late)
        column->setTextOrientation(vertical ? Qt::Vertical : Qt::Horizontal);

    // Measured here from the font and the style.
    QWidget *grid = t.grid.get();
    // Each measure is zoomed and rounded on its own before they are added, which is not the same
    // as rounding the sum: a margin of 3 at 1.5 gives 5, twice that is 10, while 6 at 1.5 would be
    // 9.
    auto rounded = [](double value) { return int(std::lround(value)); };
    const int m = rounded(grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) * zoom);
    const int icon = rounded(grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) * zoom);
    QFont font = t.view->options()->columnFont();
    if (zoom != 1.0) {
        // A font holds its size either in pixels or in points, and pixelSize() is -1 for one set
        // in points. The size is scaled in the unit the font uses.
        if (font.pixelSize() > 0)
            font.setPixelSize(rounded(font.pixelSize() * zoom));
        else
            font.setPointSizeF(rounded(font.pointSizeF() * zoom));
    }
    const QFontMetrics metrics(font);
    // The lower limit: margins above and below, and between them the text or the icon, whichever
    // is higher.
    const int line = 2 * m + std::max(metrics.height(), icon);
    // A vertical caption runs along the header's height, so its text width counts here. A sortable
    // column adds the icon and one more margin.
    const int length =
        2 * m + metrics.size(Qt::TextSingleLine, caption).width() + (column->isSortEnabled() ? icon + m : 0);
    // A height from the options wins over any caption. Without one, a vertical caption counts if
    // its column is visible, and the rest stay at one line.
    int expected = line;
    if (columnHeight > 0)
        expected = rounded(columnHeight * zoom);
    else if (vertical && !hidden)
        expected = std::max(line, length);

    // Checks each visible header and not just the one with the caption, as the whole row shares
    // one height.
    for (int i = 0; i < t.view->getColumnCount(); ++i) {
        if (!t.column(i)->isVisible())
            continue;
        QVERIFY(t.header(i));
        // Waited for, because in the late case the new layout comes from the event loop and not
        // from layOut().
        QTRY_COMPARE(t.header(i)->height(), expected);
    }
}

QTEST_MAIN(tst_GridTableHeaderPanel)
#include "tst_gridtableheaderpanel.moc"
