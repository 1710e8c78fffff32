// Moving columns, bands and card fields with the mouse, driven through the
// grid's viewport as a user would: the drop place a point gives, the places
// refused, hiding by dropping outside with its cursor, the auto-scroll a
// column move asks for, and the arrows that show the place.

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/DragColumnWidget.h"
#include "kavrin/grid/primitives/GridBandedTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridCardColumnDragObject.h"
#include "kavrin/grid/primitives/GridCardColumnPrimitive.h"
#include "kavrin/grid/primitives/GridCardDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridFieldChooserPanel.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/primitives/GridCardRowLayoutItem.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Kavrin;

namespace {

// Where on a header a point lies, whatever the view's orientation.
enum Spot {
    // The halves move the point along the columns and stay in the middle across them; the fifths
    // do the reverse.
    LeadingHalf,
    TrailingHalf,
    FirstFifth, // across the rows: the top fifth of a horizontal header
    LastFifth
};

// Returns a point local to the header. For a header of 100 by 20 in a horizontal view, LeadingHalf
// gives (25, 10), TrailingHalf (75, 10), FirstFifth (50, 1) and LastFifth (50, 19). In a vertical
// view the same header gives (50, 5) for LeadingHalf, because the columns then run downwards.
QPoint spotOf(const GraphicPrimitive *header, Spot spot, bool horizontal)
{
    const int w = header->width();
    const int h = header->height();
    // Along the columns the halves, across them the fifths.
    const int along = horizontal ? w : h;
    const int across = horizontal ? h : w;
    int a = along / 2;
    int c = across / 2;
    switch (spot) {
    case LeadingHalf:
        a = along / 4;
        break;
    case TrailingHalf:
        a = along * 3 / 4;
        break;
    case FirstFifth:
        // One pixel in from the edge lies within the first fifth of any header more than 5 pixels
        // thick; the last fifth is hit on its very last pixel.
        c = 1;
        break;
    case LastFifth:
        c = across - 1;
        break;
    }
    // Until here the values are along and across the columns; this is where they become x and y.
    return horizontal ? QPoint(a, c) : QPoint(c, a);
}

// A shown grid of any kind over a model whose header texts are "A", "B", ...
struct Host
{
    // Takes ownership of the widget. The captions are single letters counted up from 'A', so four
    // columns are A to D and twelve are A to L; the tests find columns by these letters.
    Host(GridBase *widget, int columns)
        : model(3, columns), grid(widget)
    {
        QStringList labels;
        for (int column = 0; column < columns; ++column)
            labels.append(QString(QChar('A' + column)));
        model.setHorizontalHeaderLabels(labels);
        grid->resize(640, 360);
    }
    // Has to succeed before a drag: the window handle exists and the headers have their positions
    // from here on.
    bool show()
    {
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return false;
        relayout();
        return true;
    }
    void relayout() const { view()->layout()->updateLayout(); }
    GridViewBase *view() const { return grid->rootView(); }
    bool horizontal() const { return view()->layout()->orientation() == Qt::Horizontal; }
    GridColumnBase *column(const QString &caption) const { return view()->getColumnByCaption(caption); }
    // Events go to the native window instead of a widget, so Qt routes them to the viewport the
    // way it does for real input. The handle is null until the window has been created, hence
    // show() first.
    QWindow *window() const { return grid->windowHandle(); }
    GraphicControl *viewport() const { return grid->gridViewport(); }
    // A point of a primitive in the window's coordinates.
    QPoint at(const GraphicPrimitive *p, const QPoint &local) const
    {
        // Maps in two steps, from the primitive to the viewport and from there to the top-level
        // grid, because the mouse events are sent in window coordinates.
        return viewport()->mapTo(grid.get(), p->mapToSite(local));
    }
    QPoint centre(const GraphicPrimitive *p) const { return at(p, QPoint(p->width() / 2, p->height() / 2)); }
    // Null when no drag object exists or when it is of another kind, so a check of the result also
    // covers the type.
    GridTableDragColumnObject *drag() const
    {
        return qobject_cast<GridTableDragColumnObject *>(viewport()->getDragDropObject());
    }
    // Presses on a primitive and moves to a window point: the drag runs.
    GridTableDragColumnObject *dragTo(const GraphicPrimitive *from, const QPoint &to) const
    {
        // The press hits the middle of the primitive, which makes the middle the grab point of the
        // drag. A single move is enough to start it; null is returned when the drag is not running
        // afterwards, and the tests stop there.
        QTest::mousePress(window(), Qt::LeftButton, {}, centre(from));
        QTest::mouseMove(window(), to);
        GridTableDragColumnObject *running = drag();
        return running && running->state() == GridDragDropObject::Running ? running : nullptr;
    }
    void release(const QPoint &at) const { QTest::mouseRelease(window(), Qt::LeftButton, {}, at); }
    // The shown captions in visual order.
    QStringList order() const
    {
        // Hidden columns are left out and the rest sorted by visual index, as columns() need not
        // follow the order on screen. With B hidden, A to D give "A", "C", "D".
        QList<GridColumnBase *> shown;
        for (GridColumnBase *each : view()->columns()) {
            if (qobject_cast<GridColumn *>(each) && each->isVisible())
                shown.append(each);
        }
        std::sort(shown.begin(), shown.end(), [](const GridColumnBase *a, const GridColumnBase *b) {
            return a->visualIndex() < b->visualIndex();
        });
        QStringList result;
        for (const GridColumnBase *each : shown)
            result.append(each->caption());
        return result;
    }
    // The arrows the drag shows, as the set of those visible.
    static QString arrowsShown(const GridTableDragColumnObject *drag)
    {
        // The letters are appended in a fixed sequence, so a comparison with "tb" or "lr" also
        // proves that the other two arrows are hidden. An empty text means no arrow at all.
        QString shown;
        if (drag->topArrow()->isVisible())
            shown += QLatin1Char('t');
        if (drag->bottomArrow()->isVisible())
            shown += QLatin1Char('b');
        if (drag->leftArrow()->isVisible())
            shown += QLatin1Char('l');
        if (drag->rightArrow()->isVisible())
            shown += QLatin1Char('r');
        return shown;
    }

    // Declared first: the grid lets go of the model before it goes.
    QStandardItemModel model;
    std::unique_ptr<GridBase> grid;
};

struct TableHost : Host
{
    // Pass attach = false when something has to exist before the columns do; the caller must then
    // call attachModel() itself, as BandedHost does for its bands.
    explicit TableHost(Grid::GridViewType type, int columns = 4, bool attach = true)
        : Host(new Grid, columns)
    {
        static_cast<Grid *>(grid.get())->setViewType(type);
        // Room after the last header either way.
        if (type == Grid::TableViewVertical || type == Grid::BandedTableViewVertical)
            grid->resize(420, 780);
        if (attach)
            attachModel();
    }
    void attachModel()
    {
        // The columns are created from the model here, so widths and other column settings can
        // only follow it. At 100 each, four columns take 400 of the grid's 640 pixels and leave an
        // empty stretch after the last header.
        view()->setModel(&model);
        for (GridColumnBase *each : view()->columns()) {
            each->setWidth(100);
            // The filter button stands over the header's trailing strip.
            qobject_cast<GridColumn *>(each)->setFilterButtonVisible(false);
        }
    }
    GridTableViewPrimitive *layout() const { return static_cast<GridTableView *>(view())->layout(); }
    GridColumnPrimitive *header(const QString &caption) const
    {
        return layout()->headerPanelGP()->getColumnPrimitive(column(caption));
    }
    // Gives the window point of a spot on a header. The result depends on the current layout, so
    // it has to be computed after show() and again after a relayout.
    QPoint on(const QString &caption, Spot spot) const
    {
        const GridColumnPrimitive *h = header(caption);
        return at(h, spotOf(h, spot, horizontal()));
    }
};

// Null when no override cursor is set, so it must be checked before it is used where no drag is
// certain to be running.
const QCursor *overrideCursor()
{
    return QGuiApplication::overrideCursor();
}

// Cursors cannot be told apart by shape alone once they are bitmaps. Copies of a pixmap share its
// cache key, so equal keys mean that the cursor shown is the drag's own remove cursor.
bool showsRemoveCursor(const GridTableDragColumnObject *drag)
{
    const QCursor *cursor = overrideCursor();
    return cursor && cursor->shape() == Qt::BitmapCursor
        && cursor->pixmap().cacheKey() == drag->removeCursor().pixmap().cacheKey();
}

} // namespace

class tst_GridDragColumnObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void tableDropPlaces_data();
    void tableDropPlaces();
    void fixedAndUnfixedRefuseEachOther_data();
    void fixedAndUnfixedRefuseEachOther();
    void hiddenColumnShownOnItsOwnPlace();
    void dropOutsideHides_data();
    void dropOutsideHides();
    void autoScrollNearTheEdge();
    void dragWidgetFollowsThePointer();
    void bandedColumnDrops_data();
    void bandedColumnDrops();
    void bandDrops_data();
    void bandDrops();
    void cardCaptionDrops();
    void groupBoxPlaces_data();
    void groupBoxPlaces();
    void groupBoxPlacesOnWrappedLines_data();
    void groupBoxPlacesOnWrappedLines();
    void tableChooserHidesAndShows();
    void cardChooserReorderKeepsVisibility_data();
    void cardChooserReorderKeepsVisibility();
    void arrowsReadOnTheirGrounds_data();
    void arrowsReadOnTheirGrounds();
};

// Qt Test calls this after each test function and each data row, so a cursor left behind is
// reported with the row that caused it.
void tst_GridDragColumnObject::cleanup()
{
    // No drag may leave its cursor behind.
    QCOMPARE(overrideCursor(), nullptr);
}

void tst_GridDragColumnObject::tableDropPlaces_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target"); // empty: the empty header after the last one
    QTest::addColumn<int>("spot");
    // The expected index is the one the column ends up with, counted without the dragged column. B
    // goes from 1 to after D at 3: that is slot 4, minus one for the place B leaves, so 3.
    QTest::addColumn<int>("visualIndex"); // -1: refused
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("arrows");
    const QStringList unchanged{"A", "B", "C", "D"};
    for (const int type : {int(Grid::TableView), int(Grid::TableViewVertical)}) {
        const bool horizontal = type == Grid::TableView;
        const QString arrows = horizontal ? QStringLiteral("tb") : QStringLiteral("lr");
        const char *kind = horizontal ? "horizontal" : "vertical";
        QTest::addRow("%s: B after D", kind)
            << type << "B" << "D" << int(TrailingHalf) << 3 << QStringList{"A", "C", "D", "B"} << arrows;
        QTest::addRow("%s: B before A", kind)
            << type << "B" << "A" << int(LeadingHalf) << 0 << QStringList{"B", "A", "C", "D"} << arrows;
        QTest::addRow("%s: C after A", kind)
            << type << "C" << "A" << int(TrailingHalf) << 1 << QStringList{"A", "C", "B", "D"} << arrows;
        // Before C is slot 2, minus one for B itself gives 1, which is where B already stands;
        // after A is slot 1 and means the same place. Both therefore count as no target.
        QTest::addRow("%s: B before C stays, refused", kind)
            << type << "B" << "C" << int(LeadingHalf) << -1 << unchanged << QString();
        QTest::addRow("%s: B after A stays, refused", kind)
            << type << "B" << "A" << int(TrailingHalf) << -1 << unchanged << QString();
        // The spot is 0 as a mere filler: with an empty target the test computes its own point and
        // does not read it.
        QTest::addRow("%s: B on the empty header goes last", kind)
            << type << "B" << QString() << 0 << 3 << QStringList{"A", "C", "D", "B"} << arrows;
        QTest::addRow("%s: the last one on the empty header, refused", kind)
            << type << "D" << QString() << 0 << -1 << unchanged << QString();
    }
}

// A header dropped on another goes before or after it by the half hit; a
// place that leaves it where it is is no target at all: no arrows, no move.
void tst_GridDragColumnObject::tableDropPlaces()
{
    QFETCH(int, viewType);
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, spot);
    QFETCH(int, visualIndex);
    QFETCH(QStringList, order);
    QFETCH(QString, arrows);

    TableHost t{Grid::GridViewType(viewType)};
    QVERIFY(t.show());
    // Set up after the grid is shown, so only moves made by the drop are counted.
    QSignalSpy moved(t.view(), &GridViewBase::columnMoved);
    QPoint to;
    if (target.isEmpty()) {
        const GridColumnPrimitive *last = t.header(QStringLiteral("D"));
        // Forty pixels past the end of D, still level with its middle. With a header 100 wide this
        // is local x 140, on the empty header and inside the grid.
        const QPoint beyond = t.horizontal() ? QPoint(last->width() + 40, last->height() / 2)
                                             : QPoint(last->width() / 2, last->height() + 40);
        to = t.at(last, beyond);
    } else {
        to = t.on(target, Spot(spot));
    }
    GridTableDragColumnObject *drag = t.dragTo(t.header(dragged), to);
    QVERIFY(drag);
    QCOMPARE(drag->targetVisualIndex(), visualIndex);
    QCOMPARE(drag->isAccepted(), visualIndex != -1);
    QCOMPARE(Host::arrowsShown(drag), arrows);
    // The dragged image stays visible even when the place is refused; the refusal shows in the
    // cursor and in the missing arrows.
    QVERIFY(drag->dragWidget()->isVisible());
    QCOMPARE(overrideCursor()->shape(), visualIndex != -1 ? Qt::ArrowCursor : Qt::ForbiddenCursor);

    t.release(to);
    QCOMPARE(moved.size(), visualIndex != -1 ? 1 : 0);
    QCOMPARE(t.order(), order);
    // The drag object may outlive the release for a moment, so its disappearance is awaited
    // through the event loop instead of being checked at once.
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);
}

void tst_GridDragColumnObject::fixedAndUnfixedRefuseEachOther_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("visualIndex");
    // A and B are fixed and hold 0 and 1, C and D hold 2 and 3. Moves inside a group use the usual
    // index: B before A gives 0, D before C gives 2.
    QTest::newRow("unfixed onto the fixed") << "C" << "A" << -1;
    QTest::newRow("fixed onto an unfixed") << "A" << "C" << -1;
    QTest::newRow("fixed among the fixed") << "B" << "A" << 0;
    QTest::newRow("unfixed among the unfixed") << "D" << "C" << 2;
}

void tst_GridDragColumnObject::fixedAndUnfixedRefuseEachOther()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, visualIndex);

    TableHost t(Grid::TableView);
    // Fixed before the grid is shown, so the first layout already has both groups in place.
    t.column(QStringLiteral("A"))->setFixedPosition(AtBeginning);
    t.column(QStringLiteral("B"))->setFixedPosition(AtBeginning);
    QVERIFY(t.show());
    const QPoint to = t.on(target, LeadingHalf);
    GridTableDragColumnObject *drag = t.dragTo(t.header(dragged), to);
    QVERIFY(drag);
    QCOMPARE(drag->targetVisualIndex(), visualIndex);
    QCOMPARE(drag->isAccepted(), visualIndex != -1);
    t.release(to);
    // Works for both outcomes: an accepted column must stand at the target index, while a refused
    // row has -1, which no column's own index may equal.
    QCOMPARE(t.column(dragged)->visualIndex() == visualIndex, visualIndex != -1);
}

// A hidden column offered beside its own place (as from the field chooser)
// is no move, but it is shown there.
void tst_GridDragColumnObject::hiddenColumnShownOnItsOwnPlace()
{
    TableHost t(Grid::TableView);
    GridColumnBase *c = t.column(QStringLiteral("C"));
    c->setVisible(false);
    QVERIFY(t.show());
    GridColumnPrimitive *b = t.header(QStringLiteral("B"));
    // Built directly with B's header as its source, because a hidden column has no header of its
    // own to press on. No mouse is involved: checkColumnTarget() picks the place and acceptEvent()
    // carries it out.
    GridTableDragColumnObject drag(QPoint(5, 5), c, b);
    QVERIFY(drag.checkColumnTarget(spotOf(b, TrailingHalf, true), b));
    // The target is the column's own index, 2 here. For a shown column the same place gives -1, so
    // visibility alone decides between the two results.
    QCOMPARE(drag.targetVisualIndex(), c->visualIndex());
    drag.acceptEvent();
    QVERIFY(c->isVisible());
    QCOMPARE(t.order(), (QStringList{"A", "B", "C", "D"}));
    // A shown column in the same place is refused.
    QVERIFY(!drag.checkColumnTarget(spotOf(b, TrailingHalf, true), b));
    QCOMPARE(drag.targetVisualIndex(), -1);
}

void tst_GridDragColumnObject::dropOutsideHides_data()
{
    // "reenter" takes the pointer back over the grid before the release; "hidden" is the state
    // expected at the end.
    QTest::addColumn<bool>("hidingEnabled");
    QTest::addColumn<bool>("reenter");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("released outside") << true << false << true;
    QTest::newRow("back inside first") << true << true << false;
    QTest::newRow("hiding not allowed") << false << false << false;
}

// Outside the view the remove cursor says the drop hides the column; coming
// back takes it away again; the release decides.
void tst_GridDragColumnObject::dropOutsideHides()
{
    QFETCH(bool, hidingEnabled);
    QFETCH(bool, reenter);
    QFETCH(bool, hidden);

    TableHost t(Grid::TableView);
    t.column(QStringLiteral("B"))->setHidingEnabled(hidingEnabled);
    QVERIFY(t.show());
    QSignalSpy moved(t.view(), &GridViewBase::columnMoved);
    // Sixty pixels below the grid's lower edge. The move still reaches the grid because the button
    // was pressed inside it.
    const QPoint outside(t.grid->width() / 2, t.grid->height() + 60);
    GridTableDragColumnObject *drag = t.dragTo(t.header(QStringLiteral("B")), outside);
    QVERIFY(drag);
    QCOMPARE(drag->removeCursor().shape(), Qt::BitmapCursor);
    // Hiding is not a drop on a target: isAccepted() stays false outside and isHideOnDrop()
    // carries the intent, so code that handles the release has to look at both.
    QVERIFY(!drag->isAccepted());
    QCOMPARE(drag->isHideOnDrop(), hidingEnabled);
    QCOMPARE(showsRemoveCursor(drag), hidingEnabled);

    QPoint end = outside;
    if (reenter) {
        // The trailing half of D is a valid place, so the arrow cursor must replace the remove
        // cursor at once.
        end = t.on(QStringLiteral("D"), TrailingHalf);
        QTest::mouseMove(t.window(), end);
        QVERIFY(!drag->isHideOnDrop());
        QVERIFY(!showsRemoveCursor(drag));
        QCOMPARE(overrideCursor()->shape(), Qt::ArrowCursor);
        // Out of the grid again, and back into the rows: no target there.
        QTest::mouseMove(t.window(), outside);
        QVERIFY(showsRemoveCursor(drag));
        // Over the rows there is neither a target nor a reason to hide, so the forbidden cursor is
        // expected and the release there must change nothing.
        end = t.centre(t.layout()->rowsGP());
        QTest::mouseMove(t.window(), end);
        QVERIFY(!drag->isHideOnDrop());
        QCOMPARE(overrideCursor()->shape(), Qt::ForbiddenCursor);
    }
    t.release(end);
    QCOMPARE(!t.column(QStringLiteral("B"))->isVisible(), hidden);
    // Holds for all three rows: hiding a column must not be reported as a move.
    QCOMPARE(moved.size(), 0);
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);
}

// A column move resting 8 pixels inside the right edge asks the view to
// scroll: 500 ms first, then 7 units every 30 ms, under the arrow turned
// towards that edge.
void tst_GridDragColumnObject::autoScrollNearTheEdge()
{
    // Twelve columns of 100 need 1200 pixels in a grid 640 wide, which gives the scroll bar the
    // range this test needs.
    TableHost t(Grid::TableView, 12);
    QVERIFY(t.show());
    t.layout()->updateScrollBars();
    QScrollBar *bar = t.grid->horizontalScrollBar();
    QVERIFY(bar->maximum() > 100);
    // The rectangle is in screen coordinates; it is used as such for the cursor and mapped back to
    // the grid for the mouse events.
    QRect area;
    t.layout()->dragScrollRect(&area);
    const QPoint global(area.right() - 8, area.center().y());
    // Puts the system pointer on the spot the simulated move goes to, so that both agree while the
    // timer runs.
    QCursor::setPos(global);
    GridTableDragColumnObject *drag = t.dragTo(t.header(QStringLiteral("B")), t.grid->mapFromGlobal(global));
    QVERIFY(drag);
    // The timer is found by its object name below the layout, so renaming it breaks this test.
    auto *timer = t.layout()->findChild<QTimer *>(QStringLiteral("autoScrollTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);

    const int before = bar->value();
    QSignalSpy timeouts(timer, &QTimer::timeout);
    // wait() returns after the first timeout and stops the event loop, so exactly one scroll step
    // of 7 has been made when the bar is read. The shorter interval applies from then on.
    QVERIFY(timeouts.wait(2000));
    QCOMPARE(bar->value(), before + 7);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 30);
    // The arrow's own pixels turned by half a turn, its magenta ground
    // see-through.
    const QImage arrow(QStringLiteral(":res/Grid/scroll_left_cursor.png"));
    QVERIFY(!arrow.isNull());
    // Both pictures are brought to the same format so that their pixels can be compared as plain
    // values.
    const QImage turned = arrow.transformed(QTransform().rotate(180)).convertToFormat(QImage::Format_ARGB32);
    const QImage shown = overrideCursor()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), turned.size());
    int differing = 0;
    int unturned = 0;
    const QImage plain = arrow.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < turned.height(); ++y) {
        for (int x = 0; x < turned.width(); ++x) {
            const QRgb source = turned.pixel(x, y);
            const QRgb expected = source == QColor(Qt::magenta).rgba() ? 0u : source;
            // A see-through pixel is compared by its alpha alone, since its colour has no visible
            // meaning; the others must match exactly.
            differing += (qAlpha(expected) == 0 ? qAlpha(shown.pixel(x, y)) != 0 : shown.pixel(x, y) != expected);
            unturned += plain.pixel(x, y) != turned.pixel(x, y);
        }
    }
    QCOMPARE(differing, 0);
    // The picture is not the same both ways, so the turn shows.
    QVERIFY(unturned > 0);
    t.release(t.grid->mapFromGlobal(global));
    // The release has to stop the scrolling as well, otherwise the view would go on moving after
    // the drop.
    QTRY_VERIFY(!timer->isActive());
}

// The header's image stays where it was grabbed under the pointer.
void tst_GridDragColumnObject::dragWidgetFollowsThePointer()
{
    TableHost t(Grid::TableView);
    QVERIFY(t.show());
    GridColumnPrimitive *b = t.header(QStringLiteral("B"));
    GridTableDragColumnObject *drag = t.dragTo(b, t.on(QStringLiteral("D"), TrailingHalf));
    QVERIFY(drag);
    // Guarded, because the image belongs to the drag and the last check needs to see that it has
    // been deleted with it.
    const QPointer<DragColumnWidget> image = drag->dragWidget();
    QCOMPARE(image->size(), b->size());
    QCOMPARE(drag->grabPoint(), QPoint(b->width() / 2, b->height() / 2));
    // The second point lies below the grid: the image must follow the pointer outside the window
    // too, where there is no target.
    for (const QPoint &to : {t.on(QStringLiteral("A"), LeadingHalf), QPoint(20, t.grid->height() + 30)}) {
        QTest::mouseMove(t.window(), to);
        // If the header was grabbed at (50, 10) and the pointer is at (300, 200) on the screen,
        // the image stands at (250, 190).
        QCOMPARE(image->pos(), t.grid->mapToGlobal(to) - drag->grabPoint());
    }
    // The arrows stand above and below the leading edge of A.
    QTest::mouseMove(t.window(), t.on(QStringLiteral("A"), LeadingHalf));
    const QPoint edge = t.grid->mapToGlobal(t.at(t.header(QStringLiteral("A")), QPoint(0, 0)));
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // it: the upper arrow touches the header's top. The lower arrow starts right under the header.
    QCOMPARE(drag->topArrow()->geometry().bottom() + 1, edge.y());
    QCOMPARE(drag->bottomArrow()->geometry().top(), edge.y() + t.header(QStringLiteral("A"))->height());
    QVERIFY(qAbs(drag->topArrow()->geometry().center().x() - edge.x()) <= 1);
    t.release(t.on(QStringLiteral("A"), LeadingHalf));
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);
    QVERIFY(!image);
}

namespace {

// A banded view: "Top" holds "Left" (A, B, C) and "Right" (D, E, F).
struct BandedHost : TableHost
{
    // The bands are made and nested first, then the model is attached. Only after that do the
    // columns exist, so they are put into their bands last.
    explicit BandedHost(Grid::GridViewType type = Grid::BandedTableView)
        : TableHost(type, 6, false)
    {
        top = banded()->addBand(QStringLiteral("Top"));
        left = banded()->addBand(QStringLiteral("Left"));
        right = banded()->addBand(QStringLiteral("Right"));
        left->setBandIndex(top->index());
        right->setBandIndex(top->index());
        attachModel();
        for (const char *caption : {"A", "B", "C"})
            bandedColumn(QLatin1String(caption))->setBandIndex(left->index());
        for (const char *caption : {"D", "E", "F"})
            bandedColumn(QLatin1String(caption))->setBandIndex(right->index());
    }
    GridBandedTableView *banded() const { return static_cast<GridBandedTableView *>(view()); }
    GridBandedTableColumn *bandedColumn(const QString &caption) const
    {
        return static_cast<GridBandedTableColumn *>(column(caption));
    }
    // Returns null when no band has this caption, which headerOf() uses to tell a band from a
    // column.
    GridTableBand *band(const QString &caption) const
    {
        for (GridTableBand *each : banded()->bands()) {
            if (each->caption() == caption)
                return each;
        }
        return nullptr;
    }
    GraphicPrimitive *headerOf(const QString &caption) const
    {
        // Bands are looked up before columns, so a band would win over a column of the same name;
        // the captions used here do not overlap.
        GridColumnBase *object = band(caption);
        if (!object)
            object = column(caption);
        return banded()->bandedHeaderPanelGP()->getColumnPrimitive(object);
    }
    QPoint onHeader(const QString &caption, Spot spot) const
    {
        const GraphicPrimitive *h = headerOf(caption);
        return at(h, spotOf(h, spot, horizontal()));
    }
    // Band: its columns row by row ("A B / C"), for one band.
    QString rows(const QString &caption) const
    {
        // The columns are sorted by visual index first and then collected by row. QMap hands its
        // keys out in ascending order, so with B and C in row 0 and A in row 1 the text is "B C /
        // A".
        QMap<int, QStringList> byRow;
        QList<GridBandedTableColumn *> columns = band(caption)->columns();
        std::sort(columns.begin(), columns.end(), [](const GridBandedTableColumn *a, const GridBandedTableColumn *b) {
            return a->visualIndex() < b->visualIndex();
        });
        for (const GridBandedTableColumn *each : columns)
            byRow[each->rowIndex()].append(each->caption());
        QStringList lines;
        for (const QStringList &line : std::as_const(byRow))
            lines.append(line.join(QLatin1Char(' ')));
        return lines.join(QStringLiteral(" / "));
    }
    QString structure() const
    {
        // Writes each band as "child<parent", with "-" for a band at the top. Sorting makes the
        // text independent of the order of siblings, so that order needs its own check.
        QStringList parts;
        for (GridTableBand *each : banded()->bands()) {
            GridTableBand *parent = each->parentBand();
            parts.append(QStringLiteral("%1<%2").arg(each->caption(), parent ? parent->caption() : QStringLiteral("-")));
        }
        parts.sort();
        return parts.join(QLatin1Char(' '));
    }

    GridTableBand *top = nullptr;
    GridTableBand *left = nullptr;
    GridTableBand *right = nullptr;
};

} // namespace

void tst_GridDragColumnObject::bandedColumnDrops_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("spot");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("leftRows");
    QTest::addColumn<QString>("rightRows");
    for (const int type : {int(Grid::BandedTableView), int(Grid::BandedTableViewVertical)}) {
        const char *kind = type == Grid::BandedTableView ? "horizontal" : "vertical";
        QTest::addRow("%s: A after C", kind) << type << "A" << "C" << int(TrailingHalf) << true << "B C A" << "D E F";
        QTest::addRow("%s: B before A", kind) << type << "B" << "A" << int(LeadingHalf) << true << "B A C" << "D E F";
        QTest::addRow("%s: A before B stays", kind) << type << "A" << "B" << int(LeadingHalf) << false << "A B C"
                                                     << "D E F";
        // Dropped before E, the column joins E's band at that place: "D E F" becomes "D A E F".
        QTest::addRow("%s: A into the other band", kind)
            << type << "A" << "E" << int(LeadingHalf) << true << "B C" << "D A E F";
        // The last fifth opens a new row under the one that holds B, and A moves down alone. The
        // first fifth opens one above instead, which pushes A and B down a row.
        QTest::addRow("%s: last fifth of B, a row below", kind)
            << type << "A" << "B" << int(LastFifth) << true << "B C / A" << "D E F";
        QTest::addRow("%s: first fifth of B, a row above", kind)
            << type << "C" << "B" << int(FirstFifth) << true << "C / A B" << "D E F";
        // The lower edge of a band that holds columns stands for a new first row in it, so E ends
        // up above A, B and C. A band that holds bands refuses the same drop.
        QTest::addRow("%s: last fifth of a band of columns", kind)
            << type << "E" << "Left" << int(LastFifth) << true << "E / A B C" << "D F";
        QTest::addRow("%s: a band of bands takes no column", kind)
            << type << "E" << "Top" << int(LastFifth) << false << "A B C" << "D E F";
        QTest::addRow("%s: first fifth of a band, refused", kind)
            << type << "E" << "Left" << int(FirstFifth) << false << "A B C" << "D E F";
    }
}

// Columns of a banded view move beside columns, into other bands and into
// new rows of columns above or below a header.
void tst_GridDragColumnObject::bandedColumnDrops()
{
    QFETCH(int, viewType);
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, spot);
    QFETCH(bool, accepted);
    QFETCH(QString, leftRows);
    QFETCH(QString, rightRows);

    BandedHost t{Grid::GridViewType(viewType)};
    // With bands 40 pixels deep a fifth is 8 pixels, so a point one pixel from the edge is clearly
    // inside it.
    t.banded()->bandedOptions()->setBandHeight(40);
    QVERIFY(t.show());
    QCOMPARE(t.rows(QStringLiteral("Left")), QStringLiteral("A B C"));
    const QPoint to = t.onHeader(target, Spot(spot));
    // The cast also checks that a banded view starts its own kind of drag object.
    auto *drag = qobject_cast<GridBandedTableDragColumnObject *>(t.dragTo(t.headerOf(dragged), to));
    QVERIFY(drag);
    QCOMPARE(drag->isAccepted(), accepted);
    // Only compares whether arrows are shown, because which pair appears depends on the
    // orientation and on the spot.
    QCOMPARE(Host::arrowsShown(drag).isEmpty(), !accepted);
    t.release(to);
    // Laid out again before the rows are read, so that the row and visual indexes reflect the
    // drop.
    t.relayout();
    QCOMPARE(t.rows(QStringLiteral("Left")), leftRows);
    QCOMPARE(t.rows(QStringLiteral("Right")), rightRows);
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);
}

void tst_GridDragColumnObject::bandDrops_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("spot");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("structure");
    // The starting structure, and also the expected one for a move among siblings, because the
    // text does not show their order.
    const QString unchanged = QStringLiteral("Left<Top Right<Top Top<-");
    QTest::newRow("beside its sibling") << "Left" << "Right" << int(TrailingHalf) << true << unchanged;
    QTest::newRow("under its own child") << "Top" << "Left" << int(LastFifth) << false << unchanged;
    QTest::newRow("above its own child") << "Top" << "Left" << int(FirstFifth) << false << unchanged;
    QTest::newRow("beside its own child") << "Top" << "Left" << int(LeadingHalf) << false << unchanged;
    QTest::newRow("onto its own column") << "Top" << "A" << int(FirstFifth) << false << unchanged;
    // The last fifth puts the dragged band below the target, so Left becomes a child of Right.
    QTest::newRow("a new level under a sibling") << "Left" << "Right" << int(LastFifth) << true
                                                  << "Left<Right Right<Top Top<-";
    // The first fifth puts the dragged band in between: Left stays under Top, and Right moves down
    // to become its child. A drop above D, a column of Right, has the same outcome.
    QTest::newRow("a new level above a sibling") << "Left" << "Right" << int(FirstFifth) << true
                                                  << "Left<Top Right<Left Top<-";
    QTest::newRow("above a column of its sibling") << "Left" << "D" << int(FirstFifth) << true
                                                    << "Left<Top Right<Left Top<-";
}

// Bands move beside bands and make new band levels, but never go under or
// beside what they hold themselves.
void tst_GridDragColumnObject::bandDrops()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, spot);
    QFETCH(bool, accepted);
    QFETCH(QString, structure);

    BandedHost t;
    t.banded()->bandedOptions()->setBandHeight(40);
    // "Top" is the only band at the top: it moves only with this.
    t.view()->options()->setLastColumnMovingEnabled(true);
    QVERIFY(t.show());
    const QPoint to = t.onHeader(target, Spot(spot));
    auto *drag = qobject_cast<GridBandedTableDragColumnObject *>(t.dragTo(t.headerOf(dragged), to));
    QVERIFY(drag);
    QCOMPARE(drag->isAccepted(), accepted);
    t.release(to);
    t.relayout();
    QCOMPARE(t.structure(), structure);
    // This row leaves the structure text as it was, so the move is proved by Right now standing
    // before Left.
    if (dragged == QLatin1String("Left") && spot == TrailingHalf)
        QVERIFY(t.right->visualIndex() < t.left->visualIndex());
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);
}

// Card captions stand one below the other: the upper half of a caption is
// the place before its field, and the arrows stand at the caption's sides.
void tst_GridDragColumnObject::cardCaptionDrops()
{
    Host t(new CardGrid, 4);
    static_cast<CardGrid *>(t.grid.get())->setViewType(CardGrid::CardView);
    t.view()->setModel(&t.model);
    QVERIFY(t.show());
    auto *layout = static_cast<GridCardViewPrimitive *>(t.view()->layout());
    // Fetches the card of the first row, since captions are painted inside each card and a drag
    // needs one that exists.
    auto *card = static_cast<GridCardRowLayoutItem *>(layout->rowsLayoutEngine()->findItem(0, false));
    QVERIFY(card);
    // Looks the caption up by name on this one card, so source and target belong to the same row.
    const auto caption = [&](const QString &name) { return card->cardRowGP()->caption(t.column(name)); };
    // One pixel under the caption's upper edge, in the middle of its width, is well within the
    // upper half.
    const QPoint to = t.at(caption(QStringLiteral("B")), QPoint(caption(QStringLiteral("B"))->width() / 2, 1));
    auto *drag = qobject_cast<GridCardColumnDragObject *>(t.dragTo(caption(QStringLiteral("D")), to));
    QVERIFY(drag);
    QVERIFY(drag->isAccepted());
    // D leaves place 3 and goes before B, which gives index 1; the order becomes A, D, B, C.
    QCOMPARE(drag->targetVisualIndex(), 1);
    QCOMPARE(Host::arrowsShown(drag), QStringLiteral("lr"));
    t.release(to);
    QCOMPARE(t.order(), (QStringList{"A", "D", "B", "C"}));
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);
}

namespace {

// The captions of the grouped columns in group order.
QStringList groups(const GridViewBase *view)
{
    // Read from the view anew on each call, so it can be used before and after a drop.
    QStringList result;
    for (int i = 0; i < view->groupColumnCount(); ++i)
        result.append(view->groupColumnByIndex(i)->caption());
    return result;
}

} // namespace

void tst_GridDragColumnObject::groupBoxPlaces_data()
{
    QTest::addColumn<QString>("dragged");
    // The place in the box: "gap" the gap after a tab, "start" before the
    // first tab, "left" and "right" the halves of a tab, "end" past the last.
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("tab");
    // Unlike the visual index, this one is not reduced for the place the column leaves. A dropped
    // after B is reported as 2, although A ends up at 1 once it has left the front.
    QTest::addColumn<int>("groupIndex"); // -1: refused
    QTest::addColumn<QStringList>("grouped");
    const QStringList unchanged{"A", "B"};
    QTest::newRow("between the first two") << "C" << "gap" << "A" << 1 << QStringList{"A", "C", "B"};
    QTest::newRow("before the first") << "C" << "start" << "A" << 0 << QStringList{"C", "A", "B"};
    QTest::newRow("after the last") << "C" << "end" << "B" << 2 << QStringList{"A", "B", "C"};
    // The gap after A and the left half of B both mean slot 1, and the right half of B means slot
    // 2. All three leave B where it is, so they are refused.
    QTest::newRow("right before its own tab") << "B" << "gap" << "A" << -1 << unchanged;
    QTest::newRow("right after its own tab") << "B" << "right" << "B" << -1 << unchanged;
    QTest::newRow("on its own tab's left half") << "B" << "left" << "B" << -1 << unchanged;
    QTest::newRow("grouped, after the next") << "A" << "right" << "B" << 2 << QStringList{"B", "A"};
    QTest::newRow("grouped, before the previous") << "B" << "left" << "A" << 0 << QStringList{"B", "A"};
}

// The group index a point of the group-by box gives: tabs from x 5, 5 apart,
// each split in halves; next to its own tab a grouped column stays.
void tst_GridDragColumnObject::groupBoxPlaces()
{
    QFETCH(QString, dragged);
    QFETCH(QString, place);
    QFETCH(QString, tab);
    QFETCH(int, groupIndex);
    QFETCH(QStringList, grouped);

    TableHost t(Grid::TableView);
    auto *a = qobject_cast<GridColumn *>(t.column(QStringLiteral("A")));
    auto *b = qobject_cast<GridColumn *>(t.column(QStringLiteral("B")));
    // A has to be grouped before B, as the indexes are counted from 0 and each group is added
    // behind the last.
    a->setGroupIndex(0);
    b->setGroupIndex(1);
    QVERIFY(t.show());
    GridGroupPanelPrimitive *box = t.layout()->groupPanelGP();
    QVERIFY(box);
    QCOMPARE(box->columnTabs().size(), 2);
    // The tab's rectangle is in the box's own coordinates, the same ones checkGroupTarget() takes
    // its point in.
    const QRect r = box->getColumnPrimitive(t.column(tab))->rect();
    QPoint point(0, r.center().y());
    if (place == QLatin1String("gap"))
        point.setX(r.right() + 3);
    else if (place == QLatin1String("start"))
        point.setX(2);
    else if (place == QLatin1String("left"))
        point.setX(r.left() + r.width() / 4);
    else if (place == QLatin1String("right"))
        point.setX(r.left() + r.width() * 3 / 4);
    else
        point.setX(r.right() + 40);

    GridColumnBase *column = t.column(dragged);
    GraphicPrimitive *source = box->getColumnPrimitive(column);
    // A column that is not grouped has no tab in the box, so its header serves as the source of
    // the drag.
    if (!source)
        source = t.header(dragged);
    GridTableDragColumnObject drag(QPoint(5, 5), column, source);
    QCOMPARE(drag.checkGroupTarget(point, box, column), groupIndex != -1);
    QCOMPARE(drag.targetGroupIndex(), groupIndex);
    // A place in the box must not leave a visual index set as well, or the drop would have two
    // meanings.
    QCOMPARE(drag.targetVisualIndex(), -1);
    QCOMPARE(Host::arrowsShown(&drag), groupIndex != -1 ? QStringLiteral("tb") : QString());
    // Accepted only with a place; for a refused row the comparison below shows that checking alone
    // changed nothing.
    if (groupIndex != -1)
        drag.acceptEvent();
    QCOMPARE(groups(t.view()), grouped);
}

void tst_GridDragColumnObject::groupBoxPlacesOnWrappedLines_data()
{
    // A, B and C grouped in a box so narrow that C starts a second line; D
    // is dropped. The place: "after B" past B's end on the first line,
    // "before C" and "after C" the halves of C on the second line.
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("grouped");
    QTest::addColumn<QString>("arrowsAt"); // the tab edge the arrows point at
    // The first two rows give the same groups and differ in where the arrows stand: the slot
    // between B and C can be pointed at from the end of one line or the start of the next.
    QTest::newRow("after B, on the first line") << "after B" << QStringList{"A", "B", "D", "C"} << "B right";
    QTest::newRow("before C, on the second line") << "before C" << QStringList{"A", "B", "D", "C"} << "C left";
    QTest::newRow("after C, on the second line") << "after C" << QStringList{"A", "B", "C", "D"} << "C right";
}

void tst_GridDragColumnObject::groupBoxPlacesOnWrappedLines()
{
    QFETCH(QString, place);
    QFETCH(QStringList, grouped);
    QFETCH(QString, arrowsAt);

    TableHost t(Grid::TableView);
    // The number of columns grouped so far is the next free index, so this gives 0, 1 and 2 in
    // turn.
    for (const char *caption : {"A", "B", "C"})
        qobject_cast<GridColumn *>(t.column(QLatin1String(caption)))->setGroupIndex(groups(t.view()).size());
    QVERIFY(t.show());
    GridGroupPanelPrimitive *box = t.layout()->groupPanelGP();
    // Looks the tab up on each call, so a rectangle asked for after the relayout is the new one.
    const auto tab = [&](const char *caption) { return box->getColumnPrimitive(t.column(QLatin1String(caption))); };
    // Narrow enough for C to wrap, wide enough for B to stay.
    const int want = tab("C")->rect().left() + tab("C")->width() / 2 + 5;
    // The box shrinks by as much as the grid does, so the difference is taken off the grid's
    // width; the next check confirms it.
    t.grid->resize(t.grid->width() - (box->width() - want), t.grid->height());
    t.relayout();
    QCOMPARE(box->width(), want);
    // The second line starts at the same 5 pixels as the first.
    QCOMPARE(tab("C")->rect().left(), 5);
    QVERIFY(tab("C")->rect().top() > tab("B")->rect().bottom());
    QVERIFY(tab("B")->rect().left() > tab("A")->rect().left());

    // Read after the wrap has been checked; rectangles taken before the resize would place the
    // points on the old single line.
    const QRect b = tab("B")->rect();
    const QRect c = tab("C")->rect();
    QPoint point;
    if (place == QLatin1String("after B"))
        point = QPoint(b.right() + 8, b.center().y());
    else if (place == QLatin1String("before C"))
        point = QPoint(c.left() + c.width() / 4, c.center().y());
    else
        point = QPoint(c.left() + c.width() * 3 / 4, c.center().y());
    GridColumnBase *d = t.column(QStringLiteral("D"));
    GridTableDragColumnObject drag(QPoint(5, 5), d, t.header(QStringLiteral("D")));
    QVERIFY(drag.checkGroupTarget(point, box, d));
    QCOMPARE(Host::arrowsShown(&drag), QStringLiteral("tb"));
    const GridTabColumnPrimitive *at = tab(arrowsAt.startsWith(QLatin1Char('B')) ? "B" : "C");
    // Local coordinates start inside the tab's border, so the border widths are subtracted to get
    // its outer corner on the screen.
    const QRect edgeOf(at->mapToGlobal(QPoint(-at->borderLeft(), -at->borderTop())), at->size());
    // On the right the arrows aim at the tab's last pixel, on the left at a point 2 pixels before
    // its first. One pixel of difference is allowed for the arrow's centre.
    const int edge = arrowsAt.endsWith(QLatin1String("right")) ? edgeOf.right() : edgeOf.left() - 2;
    QVERIFY(qAbs(drag.topArrow()->geometry().center().x() - edge) <= 1);
    QCOMPARE(drag.topArrow()->geometry().bottom() + 1, edgeOf.top());
    drag.acceptEvent();
    QCOMPARE(groups(t.view()), grouped);
}

// A table's chooser lists hidden columns: a header dragged onto it hides its
// column (the chooser takes no drops), and the column's tab dragged back
// onto the header shows it where it is dropped.
void tst_GridDragColumnObject::tableChooserHidesAndShows()
{
    TableHost t(Grid::TableView);
    QVERIFY(t.show());
    // Opened after the grid is shown, and laid out before its parts are used as drop points.
    t.view()->showFieldChooser();
    t.relayout();
    GridFieldChooserPrimitive *chooser = t.layout()->fieldChooserGP();
    QVERIFY(chooser && chooser->isVisible());
    QVERIFY(!chooser->isDropEnabled());

    const QPoint inChooser = t.centre(chooser->panel1());
    GridTableDragColumnObject *drag = t.dragTo(t.header(QStringLiteral("B")), inChooser);
    QVERIFY(drag);
    // Two things are shown over the chooser: it marks itself as the target, while the drag carries
    // the same hide flag and remove cursor as outside the view.
    QVERIFY(chooser->isDropTargetShown());
    QVERIFY(drag->isHideOnDrop());
    QVERIFY(showsRemoveCursor(drag));
    t.release(inChooser);
    QVERIFY(!chooser->isDropTargetShown());
    QVERIFY(!t.column(QStringLiteral("B"))->isVisible());
    // The first drag object has to be gone before the second press, or drag() could hand back the
    // old one.
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);

    // The newly hidden column gets its tab in the chooser through a layout pass, and the second
    // drag starts from that tab.
    t.relayout();
    GridTabColumnPrimitiveBase *tab = chooser->panel1()->columnTab(t.column(QStringLiteral("B")));
    QVERIFY(tab && tab->visibility());
    const QPoint onD = t.on(QStringLiteral("D"), TrailingHalf);
    drag = t.dragTo(tab, onD);
    QVERIFY(drag);
    QVERIFY(drag->isAccepted());
    // Counted as for a header drag: behind D is slot 4, less one for the place B had, which makes
    // 3.
    QCOMPARE(drag->targetVisualIndex(), 3);
    t.release(onD);
    QVERIFY(t.column(QStringLiteral("B"))->isVisible());
    QCOMPARE(t.order(), (QStringList{"A", "C", "D", "B"}));
    QTRY_COMPARE(t.viewport()->getDragDropObject(), nullptr);
}

void tst_GridDragColumnObject::cardChooserReorderKeepsVisibility_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("upperHalf");
    QTest::addColumn<int>("visualIndex");
    QTest::addColumn<QStringList>("order"); // of every field, shown or not
    QTest::newRow("shown D before B") << "D" << "B" << true << 1 << QStringList{"A", "D", "B", "C"};
    QTest::newRow("hidden C before A") << "C" << "A" << true << 0 << QStringList{"C", "A", "B", "D"};
    // The lower half of C means slot 3, and taking A out of place 0 makes it 2. The hidden C keeps
    // its own index and counts like any shown field.
    QTest::newRow("shown A after C") << "A" << "C" << false << 2 << QStringList{"B", "C", "A", "D"};
}

// A card view's chooser lists every field and takes drops: moving a field
// there reorders it and leaves it shown or hidden as it was.
void tst_GridDragColumnObject::cardChooserReorderKeepsVisibility()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, upperHalf);
    QFETCH(int, visualIndex);
    QFETCH(QStringList, order);

    Host t(new CardGrid, 4);
    static_cast<CardGrid *>(t.grid.get())->setViewType(CardGrid::CardView);
    t.view()->setModel(&t.model);
    t.column(QStringLiteral("C"))->setVisible(false);
    QVERIFY(t.show());
    t.view()->showFieldChooser();
    t.relayout();
    GridFieldChooserPrimitive *chooser = t.view()->layout()->fieldChooserGP();
    QVERIFY(chooser && chooser->isVisible() && chooser->isDropEnabled());
    GridFieldChooserPanel *panel = chooser->panel1();
    GridTabColumnPrimitiveBase *source = panel->columnTab(t.column(dragged));
    GridTabColumnPrimitiveBase *onto = panel->columnTab(t.column(target));
    QVERIFY(source && onto);
    const QRect r = onto->rect();
    // One pixel inside the upper or lower edge of the target tab picks the half without touching
    // its neighbour.
    const QPoint point(r.center().x(), upperHalf ? r.top() + 1 : r.bottom() - 1);

    GridCardColumnDragObject drag(QPoint(5, 5), t.column(dragged), source);
    QVERIFY(drag.checkFieldChooserTarget(point, panel, t.column(dragged)));
    QCOMPARE(drag.targetVisualIndex(), visualIndex);
    QCOMPARE(Host::arrowsShown(&drag), QStringLiteral("lr"));
    // Below the last tab there is no place.
    QVERIFY(!drag.checkFieldChooserTarget(QPoint(r.center().x(), 10000), panel, t.column(dragged)));
    // The refused check before it has cleared the target, so the valid place is set again:
    // acceptEvent() acts on the result of the latest check.
    QVERIFY(drag.checkFieldChooserTarget(point, panel, t.column(dragged)));
    const bool wasVisible = t.column(dragged)->isVisible();
    drag.acceptEvent();
    QCOMPARE(t.column(dragged)->isVisible(), wasVisible);
    // The order is collected here and not with Host::order(), because that one leaves hidden
    // columns out.
    QStringList all;
    QList<GridColumnBase *> columns = t.view()->columns();
    std::sort(columns.begin(), columns.end(), [](const GridColumnBase *a, const GridColumnBase *b) {
        return a->visualIndex() < b->visualIndex();
    });
    for (const GridColumnBase *each : columns)
        all.append(each->caption());
    QCOMPARE(all, order);
}

void tst_GridDragColumnObject::arrowsReadOnTheirGrounds_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("alternate");
    // A valid colour must be kept exactly. An invalid one means that the arrow may choose another,
    // as long as it passes the contrast checks.
    QTest::addColumn<QColor>("kept"); // the look's own red where it reads; invalid: moved
    QTest::addRow("light") << QColor(0xf0, 0xf0, 0xf0) << QColor(Qt::white) << QColor(0xf5, 0xf5, 0xf5)
                           << QColor(Qt::darkRed);
    QTest::addRow("dark grey") << QColor(0x53, 0x53, 0x53) << QColor(0x3c, 0x3c, 0x3c) << QColor(0x47, 0x47, 0x47)
                               << QColor();
    QTest::addRow("black") << QColor(0x28, 0x28, 0x28) << QColor(0x1e, 0x1e, 0x1e) << QColor(0x32, 0x32, 0x32)
                           << QColor();
}

// Each arrow's caret fills its 11 pixels and stands out 3:1 from the
// window and the rows it is put over.
void tst_GridDragColumnObject::arrowsReadOnTheirGrounds()
{
    QFETCH(QColor, window);
    QFETCH(QColor, base);
    QFETCH(QColor, alternate);
    QFETCH(QColor, kept);
    // A plain widget is enough as the parent, as the arrow takes its colours from this palette. It
    // must be set before the arrows are created.
    QWidget grid;
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, alternate);
    grid.setPalette(palette);
    for (int direction = 1; direction <= 4; ++direction) {
        // The arrow is a child of the widget but lives on the stack; it is destroyed at the end of
        // each round, before its parent.
        ColumnArrowWidget arrow(&grid, direction);
        QCOMPARE(arrow.size(), QSize(11, 11));
        if (kept.isValid())
            QCOMPARE(arrow.color(), kept);
        for (const QColor &ground : {window, base, alternate}) {
            QImage image(arrow.size(), QImage::Format_ARGB32);
            image.fill(ground);
            // Without the DrawWindowBackground flag the arrow's own background is not painted, so
            // the ground filled in before stays visible around the caret.
            arrow.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            QRect ink;
            // A contrast ratio of 1.0 means equal colours, the lowest value there is, so it is the
            // right start for a maximum.
            double strongest = 1.0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const double contrast = kvr_contrastRatio(image.pixelColor(x, y), ground);
                    strongest = qMax(strongest, contrast);
                    // Pixels from 1.5 up count as part of the caret, so faint edge pixels close to
                    // the ground do not widen the box that is measured.
                    if (contrast >= 1.5)
                        ink |= QRect(x, y, 1, 1);
                }
            }
            // Names the direction and the ground in a failure message, since one data row covers
            // twelve combinations.
            const QString where = QStringLiteral("arrow %1 on %2").arg(direction).arg(ground.name());
            QVERIFY2(strongest >= 3.0, qPrintable(where + QStringLiteral(": %1").arg(strongest)));
            // A caret across the widget's width or height, half as deep.
            QVERIFY2(qMax(ink.width(), ink.height()) >= 10 && qMin(ink.width(), ink.height()) >= 5,
                     qPrintable(where + QStringLiteral(": ink %1x%2").arg(ink.width()).arg(ink.height())));
        }
    }
}

QTEST_MAIN(tst_GridDragColumnObject)
#include "tst_griddragcolumnobject.moc"
