/*
 * Checks the column headers of a table view, the separator of its fixed columns and a button that
 * switches the default pinned position. A TableFixture supplies a view over a small model; the
 * tests add their own header or graphic, give it its geometry, and then ask it directly, paint it
 * into an image, or send mouse events to the viewport. Mouse events are sent only once the window
 * is exposed. Column editors belong to the tests, which take them off the column before the
 * editor's life ends, except where early deletion is the very thing tested.
 */
#include "../views/TestGridView.h"

#include "kavrin/grid/primitives/GridColumnEditorPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnFrozenPlaceButtonGraphic.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnSizingObject.h"
#include "kavrin/grid/primitives/GridTableViewFixedSeparatorPrimitive.h"
#include "kavrin/grid/views/GridColumnEditor.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/grid/views/LabelColumnEditor.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using namespace GridViewsTest;

namespace {

// A table view whose sizing rules the test sets: the left edge sizes the
// column before, the bottom edge sizes when asked to.
class SizingView : public GridTableView
{
public:
    explicit SizingView(GridBase *grid)
        : GridTableView(grid)
    {
    }
    // Column 1 yields column 0; column 0 has nothing before it and yields null, so its left edge
    // sizes nothing.
    GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const override
    {
        const int index = column->index();
        return index > 0 ? getColumn(index - 1) : nullptr;
    }
    bool isVerticalResizable(const GridColumnBase *) const override { return verticalResizable; }
    bool isHorizontalResizable(const GridColumnBase *) const override { return true; }
    // Read at the time of each call, so a test has to set it before it asks for an edge.
    bool verticalResizable = false;
};


// A table view over three columns of four rows, shown, with headers of its
// own for the test on the view's tree.
struct TableFixture
{
    TableFixture()
        : model(4, 3)
    {
        for (int column = 0; column < 3; ++column)
            model.setHeaderData(column, Qt::Horizontal, QStringLiteral("Column %1").arg(column));
        grid.resize(480, 260);
        view = new SizingView(&grid);
        view->initialize();
        grid.setView(view);
        view->setModel(&model);
    }
    // The view leaves the grid while grid and model are both alive; the members go after this
    // body, the grid before the model.
    ~TableFixture() { grid.setView(nullptr); }

    // Builds a further header for a column that the view's panel already has one for, so a column
    // editor ends up with two widgets. The rectangle is set before updateLayout, so that the
    // layout works with the final size.
    GridTableColumnPrimitive *header(int index, const QRect &rect)
    {
        auto *header = new GridTableColumnPrimitive(view->layout(), view->getColumn(index));
        header->setRect(rect);
        header->updateLayout();
        return header;
    }
    bool show()
    {
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    }
    QWidget *viewport() const { return grid.gridViewport(); }
    // Paints the primitive alone, at the image's origin and outside the window. The white ground
    // makes pictures comparable pixel by pixel and lets black lines be counted.
    QImage paint(GraphicPrimitive *primitive) const
    {
        QImage image(primitive->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        primitive->paintEvent(painter);
        return image;
    }

    class Host : public TestGrid
    {
    public:
        void setView(GridViewBase *view) { setRootView(view); }
    };

    QStandardItemModel model;
    Host grid;
    SizingView *view = nullptr;
};

} // namespace

class tst_GridTableColumnPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizingEdges_data();
    void sizingEdges();
    void editorHeaderDrawsNoText();
    void editorWidgetsDeletedOnce_data();
    void editorWidgetsDeletedOnce();
    void ignoredEditorReleaseClicksHeader();
    void fixedSeparatorLines_data();
    void fixedSeparatorLines();
    void pinnedPlaceButton_data();
    void pinnedPlaceButton();
};

// The rows probe both sides of each limit. Across, x 3 and 96 hit while 4 and 95 miss; down, y 27
// hits and 26 misses. A target of -1 means that no column is reported.
void tst_GridTableColumnPrimitive::sizingEdges_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("verticalResizable");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("cursor");
    const int width = int(GridTableColumnPrimitive::WidthSizing);
    const int height = int(GridTableColumnPrimitive::HeightSizing);
    const int none = int(GridTableColumnPrimitive::NoSizing);
    // The header is 100 x 30; the edges are 4 pixels.
    QTest::addRow("left edge: the previous column") << 1 << QPoint(0, 15) << false << width << 0 << int(Qt::SplitHCursor);
    QTest::addRow("left edge, inner pixel") << 1 << QPoint(3, 15) << false << width << 0 << int(Qt::SplitHCursor);
    QTest::addRow("past the left edge") << 1 << QPoint(4, 15) << false << none << -1 << int(Qt::ArrowCursor);
    QTest::addRow("left edge of the first column") << 0 << QPoint(1, 15) << false << none << -1 << int(Qt::ArrowCursor);
    QTest::addRow("right edge: the column itself") << 1 << QPoint(96, 15) << false << width << 1 << int(Qt::SplitHCursor);
    QTest::addRow("right edge, last pixel") << 1 << QPoint(99, 15) << false << width << 1 << int(Qt::SplitHCursor);
    QTest::addRow("before the right edge") << 1 << QPoint(95, 15) << false << none << -1 << int(Qt::ArrowCursor);
    QTest::addRow("bottom, rows sizeable") << 1 << QPoint(50, 27) << true << height << 1 << int(Qt::SplitVCursor);
    QTest::addRow("bottom, rows fixed") << 1 << QPoint(50, 29) << false << none << -1 << int(Qt::ArrowCursor);
    QTest::addRow("above the bottom edge") << 1 << QPoint(50, 26) << true << none << -1 << int(Qt::ArrowCursor);
    QTest::addRow("bottom-left corner: bottom first") << 1 << QPoint(1, 28) << true << height << 1 << int(Qt::SplitVCursor);
    // The point lies in both edges; with the bottom one not allowed, the left edge gets its turn
    // and sizes column 0.
    QTest::addRow("bottom-left corner, rows fixed") << 1 << QPoint(1, 28) << false << width << 0 << int(Qt::SplitHCursor);
}

void tst_GridTableColumnPrimitive::sizingEdges()
{
    QFETCH(int, column);
    QFETCH(QPoint, point);
    QFETCH(bool, verticalResizable);
    QFETCH(int, kind);
    QFETCH(int, target);
    QFETCH(int, cursor);

    TableFixture fixture;
    // The probed points count in unscaled pixels, so the test stops here on a display where 4 is
    // scaled to something else.
    QCOMPARE(kvr_DPIScaled(4, fixture.viewport()), 4);
    fixture.view->verticalResizable = verticalResizable;
    // The header sits at (20, 20), yet a point such as (0, 15) has to hit its left edge: points
    // are relative to the header.
    GridTableColumnPrimitive *header = fixture.header(column, QRect(20, 20, 100, 30));
    GridColumnBase *sized = nullptr;
    QCOMPARE(int(header->sizingEdgeAt(point, &sized)), kind);
    QCOMPARE(sized, target < 0 ? nullptr : fixture.view->getColumn(target));

    // No event is passed, so the cursor has to follow from the point alone.
    header->mouseMoveEvent(point, nullptr);
    QCOMPARE(int(header->cursor().shape()), cursor);
    // A press on an edge sizes the target column; it never moves the column.
    if (kind != int(GridTableColumnPrimitive::NoSizing)) {
        // The test owns the drag object it asked for, hence the unique_ptr.
        std::unique_ptr<GridDragDropObject> object(header->createDragDropObject(point));
        auto *sizing = qobject_cast<GridTableColumnSizingObject *>(object.get());
        QVERIFY(sizing);
        QCOMPARE(sizing->mode(), kind);
        QCOMPARE(sizing->columnGP()->column(), sized);
        QVERIFY(sizing->getImmediateStart());
    }
}

// Compares a header with a captionless one, first without an editor, where the pictures must
// differ, and then with one, where they must match. The first comparison shows that the caption
// does leave marks which the second could find.
void tst_GridTableColumnPrimitive::editorHeaderDrawsNoText()
{
    TableFixture fixture;
    GridColumnBase *column = fixture.view->getColumn(0);
    column->setCaption(QStringLiteral("WWWWWWWW"));
    GridTableColumnPrimitive *header = fixture.header(0, QRect(10, 10, 200, 32));
    auto *captionless = fixture.header(1, QRect(10, 50, 200, 32));
    fixture.view->getColumn(1)->setCaption(QString());
    // Both headers alike but for their caption.
    fixture.view->getColumn(1)->setTextAlignment(column->textAlignment());
    QVERIFY(fixture.paint(header) != fixture.paint(captionless));

    LabelColumnEditor editor;
    column->setColumnEditor(&editor);
    header->createEditorPrimitive();
    QVERIFY(header->editorPrimitive());
    header->updateLayout();
    QCOMPARE(fixture.paint(header), fixture.paint(captionless));
    QVERIFY(header->captionRect().isNull());
    // The editor is a local made after the fixture and is destroyed before it, so the column must
    // let go of it first.
    column->setColumnEditor(nullptr);
}

void tst_GridTableColumnPrimitive::editorWidgetsDeletedOnce_data()
{
    QTest::addColumn<QString>("deletedFirst");
    QTest::addRow("the grid lets the widget go") << QString();
    QTest::addRow("the application deletes the widget") << QStringLiteral("widget");
    QTest::addRow("the application deletes the editor") << QStringLiteral("editor");
}

// Deletes the widget or the editor from outside, or neither, and repaints before and after, so
// that the headers have to cope with one that vanished between two paints. Then the header gives
// up its editor primitive, and the widget must be gone in each case.
void tst_GridTableColumnPrimitive::editorWidgetsDeletedOnce()
{
    QFETCH(QString, deletedFirst);

    TableFixture fixture;
    GridColumnBase *column = fixture.view->getColumn(0);
    auto editor = std::make_unique<LabelColumnEditor>();
    column->setColumnEditor(editor.get());
    GridTableColumnPrimitive *header = fixture.header(0, QRect(10, 10, 200, 32));
    header->createEditorPrimitive();
    // The panel's own header of the column embeds one as well.
    QCOMPARE(editor->widgets.size(), 2);
    // The panel's header came first, so the last widget is this header's. A QPointer turns null
    // when its object is deleted, no matter by whom, which the later checks build on.
    QPointer<QLabel> widget = editor->widgets.last();
    QCOMPARE(header->editorPrimitive()->widget(), widget.data());
    QVERIFY(widget);
    QVERIFY(fixture.show());
    fixture.viewport()->repaint();

    if (deletedFirst == QLatin1String("widget"))
        delete widget.data();
    else if (deletedFirst == QLatin1String("editor"))
        editor.reset();
    fixture.viewport()->repaint();
    header->destroyEditorPrimitive();
    QVERIFY(!header->editorPrimitive());
    // The header deleted the widget it was given, once.
    QVERIFY(!widget);
    delete header;
    if (editor)
        column->setColumnEditor(nullptr);
}

// A click in the middle of the embedded editor has to get through to the header, whose answer to a
// click is to sort its column ascending.
void tst_GridTableColumnPrimitive::ignoredEditorReleaseClicksHeader()
{
    TableFixture fixture;
    GridColumn *column = qobject_cast<GridColumn *>(fixture.view->getColumn(0));
    QVERIFY(column);
    LabelColumnEditor editor;
    column->setColumnEditor(&editor);
    GridTableColumnPrimitive *header = fixture.header(0, QRect(10, 10, 200, 40));
    header->createEditorPrimitive();
    header->updateLayout();
    QVERIFY(fixture.show());
    fixture.viewport()->repaint();

    GridColumnEditorPrimitive *editorGP = header->editorPrimitive();
    QVERIFY(editorGP);
    const QPoint at = editorGP->mapToSite(QPoint(editorGP->width() / 2, editorGP->height() / 2));
    // With no real child widget at this point, the viewport itself receives the mouse events.
    QCOMPARE(fixture.viewport()->childAt(at), nullptr);
    QTest::mouseMove(fixture.viewport(), at);
    QTest::mouseClick(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(column->sortOrder(), SortAscending);
    column->setColumnEditor(nullptr);
}

void tst_GridTableColumnPrimitive::fixedSeparatorLines_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("leading");
    QTest::addColumn<bool>("trailing");
    QTest::addRow("none fixed") << int(NoPosition) << int(NoPosition) << false << false;
    QTest::addRow("first fixed at the left") << int(AtBeginning) << int(NoPosition) << true << false;
    QTest::addRow("last fixed at the right") << int(NoPosition) << int(AtEnd) << false << true;
    QTest::addRow("both edges") << int(AtBeginning) << int(AtEnd) << true << true;
}

// Gives three columns a width of 90, fixes the outer ones as the data row asks, then checks the
// separator twice: by the lines it computes and by the pixels it paints.
void tst_GridTableColumnPrimitive::fixedSeparatorLines()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, leading);
    QFETCH(bool, trailing);

    TableFixture fixture;
    // The columns have to keep the 90 pixels set below, as the extents and probes are worked out
    // from them.
    fixture.view->tableOptions()->setColumnAutoWidth(false);
    // No row header, so that the fixed columns start at the group indent.
    fixture.view->tableOptions()->setColumnsQuickCustomization(false);
    fixture.view->beginUpdate();
    for (int i = 0; i < 3; ++i)
        fixture.view->getColumn(i)->setWidth(90);
    fixture.view->setColumnFixedPosition(fixture.view->getColumn(0), ItemPosition(first));
    fixture.view->setColumnFixedPosition(fixture.view->getColumn(2), ItemPosition(last));
    fixture.view->endUpdate();
    QVERIFY(fixture.show());
    auto *separator = new GridTableViewFixedSeparatorPrimitive(fixture.view);
    fixture.view->layout()->updateLayout();
    // The header layout as the header panel lays it out for the view's width.
    fixture.view->layout()->headerLayout()->setAvailableSize(QSize(480, 30));
    QCOMPARE(fixture.view->layout()->headerLayout()->fixedLeftExtent(), first == AtBeginning ? 90 : 0);
    separator->updateGeometry();

    // A default QLine is null, so a line that is still null after the call stands for no line.
    QLine lead;
    QLine trail;
    separator->separatorLines(&lead, &trail);
    QCOMPARE(!lead.isNull(), leading);
    QCOMPARE(!trail.isNull(), trailing);

    // Probed where the lines must be: 2 pixels inside the fixed columns'
    // border, 1 pixel outside the trailing ones'.
    const QImage picture = fixture.paint(separator);
    const QColor black(Qt::black);
    const int y = picture.height() - 5;
    auto drawnAt = [&](int x) { return picture.pixelColor(x, y) == black; };
    const int indent = fixture.view->layout()->getGroupIndent(GridRow());
    // With an indent of 0 the fixed column ends at x 90 and the probe is at x 88.
    const int leadX = indent + 90 - 2;
    QCOMPARE(drawnAt(leadX), leading);
    // The trailing line's place is not worked out here: the painted pixel is checked against the
    // position the separator reports, which must lie to the right of the leading one.
    if (trailing) {
        QCOMPARE(trail.x1(), trail.x2());
        QVERIFY(drawnAt(trail.x1()));
        QVERIFY(trail.x1() > leadX);
    }
    // Counts the black pixels along one row of the picture: 0 with no line, 2 with one, 4 with
    // both.
    int columnsDrawn = 0;
    for (int x = 0; x < picture.width(); ++x)
        columnsDrawn += drawnAt(x) ? 1 : 0;
    // Each line is the pen's 2 pixels wide, nothing else is drawn.
    QCOMPARE(columnsDrawn, 2 * (int(leading) + int(trailing)));
}

// Only a press and a release that are both on the button switch the position; the other rows
// expect the starting AtBeginning to remain.
void tst_GridTableColumnPrimitive::pinnedPlaceButton_data()
{
    QTest::addColumn<bool>("pressOn");
    QTest::addColumn<bool>("releaseOn");
    QTest::addColumn<int>("position");
    QTest::addRow("press and release on it") << true << true << int(AtEnd);
    QTest::addRow("press elsewhere, release on it") << false << true << int(AtBeginning);
    QTest::addRow("press on it, release elsewhere") << true << false << int(AtBeginning);
}

void tst_GridTableColumnPrimitive::pinnedPlaceButton()
{
    QFETCH(bool, pressOn);
    QFETCH(bool, releaseOn);
    QFETCH(int, position);

    TableFixture fixture;
    auto *button = new GridTableColumnFrozenPlaceButtonGraphic(fixture.view, fixture.view->layout());
    button->setRect(QRect(QPoint(30, 30), button->sizeHint()));
    // At 20 x 20 the point (10, 10) used below is inside the button and (60, 60) is outside.
    QCOMPARE(button->size(), QSize(20, 20));
    QVERIFY(fixture.show());
    GridModelController *controller = fixture.view->modelController();
    QCOMPARE(controller->defaultPinnedPosition(), AtBeginning);

    const QPoint on = button->mapToSite(QPoint(10, 10));
    const QPoint off = button->mapToSite(QPoint(60, 60));
    QTest::mouseMove(fixture.viewport(), pressOn ? on : off);
    QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, pressOn ? on : off);
    // In the last data row the pointer leaves while the mouse button is held, which must give the
    // click up.
    QTest::mouseMove(fixture.viewport(), releaseOn ? on : off);
    QTest::mouseRelease(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, releaseOn ? on : off);
    QCOMPARE(int(controller->defaultPinnedPosition()), position);
}

QTEST_MAIN(tst_GridTableColumnPrimitive)
#include "tst_gridtablecolumnprimitive.moc"
