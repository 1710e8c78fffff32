// A zoomed table scales its marks with its text: the check boxes of a check
// box column, the group rows' branch buttons and the focused row's mark are
// twice as large at 200 % as at 100 %.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/GridGroupRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "../LookPixels.h"

#include <QImage>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// The teams alternate, so grouping by the second column gives two groups of two records. The third
// column is true in even rows and false in odd ones, so row 1, whose check box is measured, is
// unchecked.
QStandardItemModel *makeModel(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    const char *teams[] = {"Build", "Design", "Build", "Design"};
    for (int row = 0; row < 4; ++row) {
        auto *active = new QStandardItem;
        active->setData(row % 2 == 0, Qt::EditRole);
        model->appendRow({new QStandardItem(QStringLiteral("Name %1").arg(row)),
                          new QStandardItem(QString::fromLatin1(teams[row])), active});
    }
    return model;
}

struct Table
{
    // Builds the same table for any zoom. The column widths are set at 100 %, before the zoom
    // factor is applied.
    explicit Table(double zoom)
    {
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(makeModel(&grid));
        view->tableOptions()->setColumnsQuickCustomization(true);
        for (int i = 0; i < view->getColumnCount(); ++i)
            column(i)->setWidth(90);
        column(2)->setEditorType(GridEditor::CheckBox);
        view->options()->setZoomIndicatorActive(false);
        view->options()->setZoomFactor(zoom);
        // The window grows with the zoom, 360 x 260 at 1.0 and 720 x 520 at 2.0, so the measured
        // rows and columns have room in both pictures.
        grid.resize(int(360 * zoom), int(260 * zoom));
    }
    // The model is a child of the grid. The view lets go of it here, while the grid and its
    // children are all still alive.
    ~Table() { view->setModel(nullptr); }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    QImage picture()
    {
        // The attribute has the grid laid out and painted as a shown widget without a window
        // appearing on the screen.
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        grid.show();
        QCoreApplication::processEvents();
        // The layout is brought up to date by hand between two rounds of events, so that work
        // still queued from showing and from the layout itself is done before the picture is
        // taken.
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
        QCoreApplication::processEvents();
        // The image has the grid's own size, so a rectangle from inGrid() can be used on its
        // pixels directly.
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        grid.render(&image);
        return image;
    }
    GridRowLayoutItem *item(int rowIndex, int kind) const
    {
        // Slots may be null. The kind is compared as well as the index because group rows and data
        // rows share one numbering. Returns null when no such row is laid out, which callers have
        // to check.
        for (GridRowLayoutItem *each : view->layout()->rowsLayoutEngine()->slotItems()) {
            if (each && each->rowIndex() == rowIndex && each->kind() == kind)
                return each;
        }
        return nullptr;
    }
    // A primitive's rectangle in the grid's coordinates.
    QRect inGrid(const GraphicPrimitive *primitive) const
    {
        // Goes through global coordinates, since the primitive maps to the screen and not to the
        // grid.
        const QPoint topLeft = grid.mapFromGlobal(primitive->mapToGlobal(QPoint(0, 0)));
        return QRect(topLeft, primitive->rect().size());
    }

    Grid grid;
    GridTableView *view = nullptr;
};

// The bounding box of what differs clearly from the ground at the
// rectangle's top-left corner: a mark drawn on a plain ground.
QRect inkBounds(const QImage &image, const QRect &rect)
{
    // Cut to the image first, as QImage::pixel() must not be asked for a point outside it.
    const QRect inside = rect & image.rect();
    const QRgb ground = image.pixel(inside.topLeft() + QPoint(1, 1));
    // Starts as a null rectangle: uniting it with the first pixel gives just that pixel. It stays
    // empty if nothing stands out.
    QRect bounds;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Compares gray levels from 0 to 255. Black on white differs by 255 and counts; a
            // light gray of 209 on white differs by 46 and is passed over, as faint lines and soft
            // edges are.
            if (qAbs(qGray(pixel) - qGray(ground)) > 60)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class tst_GridZoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marksGrowWithTheZoom_data();
    void marksGrowWithTheZoom();
    void rowsShowWholeAtEveryZoom_data();
    void rowsShowWholeAtEveryZoom();
};

void tst_GridZoom::marksGrowWithTheZoom_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("look");
    const std::pair<const char *, const char *> marks[] = {
        {"check box", "check"}, {"group branch button", "branch"}, {"focused row mark", "indicator"}};
    // Every mark is tested in every look, with the short word telling the test what to measure.
    for (const auto &[title, mark] : marks) {
        for (const LookPixels::NamedLook &look : LookPixels::looks)
            QTest::addRow("%s, %s", title, look.name) << QString::fromLatin1(mark) << look.look;
    }
}

void tst_GridZoom::marksGrowWithTheZoom()
{
    QFETCH(QString, mark);
    QFETCH(int, look);
    // Applied before the tables are built, so that both are created and painted in the same look.
    LookPixels::applyLook(look);
    QSize sizes[2];
    const double zooms[2] = {1.0, 2.0};
    for (int i = 0; i < 2; ++i) {
        Table table(zooms[i]);
        // Only the branch case groups the rows. The other cases look up data row 1, which grouping
        // would move.
        if (mark == QLatin1String("branch"))
            table.column(1)->setGroupIndex(0);
        if (mark == QLatin1String("indicator"))
            table.view->setFocusedRowIndex(1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
        const QImage image = table.picture();
        QRect area;
        if (mark == QLatin1String("check")) {
            GridRowLayoutItem *row = table.item(1, GridRowLayoutItem::DataRow);
            QVERIFY(row);
            area = table.inGrid(row->getCellGP(table.column(2)));
        } else if (mark == QLatin1String("branch")) {
            GridRowLayoutItem *row = table.item(0, GridRowLayoutItem::GroupRow);
            QVERIFY(row);
            auto *groupRow = static_cast<GridGroupRowPrimitive *>(row->groupRowGP());
            area = table.inGrid(groupRow->branchButton());
            // The button's own rectangle must scale exactly, 15 x 15 at 100 % and 30 x 30 at 200
            // %. What is painted inside it is measured separately below.
            QCOMPARE(area.size(), QSize(15, 15) * zooms[i]);
        } else {
            GridRowLayoutItem *row = table.item(1, GridRowLayoutItem::DataRow);
            QVERIFY(row);
            // Trimmed by two pixels here and one more below, to keep the header cell's borders out
            // of the measured mark.
            area = table.inGrid(row->rowHeaderGP()).adjusted(2, 2, -2, -2);
        }
        const QRect ink = inkBounds(image, area.adjusted(1, 1, -1, -1));
        // Without this check a mark missing from both pictures would pass, since 0 is not less
        // than 2 * 0 - 2.
        QVERIFY2(!ink.isEmpty(), qPrintable(QStringLiteral("no %1 drawn at zoom %2").arg(mark).arg(zooms[i])));
        // A mark 13 pixels wide at 100 % must be at least 24 wide at 200 %. There is no upper
        // limit.
        sizes[i] = ink.size();
    }
    // Rounding and antialiasing leave a pixel or two either way.
    QVERIFY2(sizes[1].width() >= 2 * sizes[0].width() - 2 && sizes[1].height() >= 2 * sizes[0].height() - 2,
             qPrintable(QStringLiteral("%1: %2x%3 at 100 %, %4x%5 at 200 %")
                            .arg(mark)
                            .arg(sizes[0].width())
                            .arg(sizes[0].height())
                            .arg(sizes[1].width())
                            .arg(sizes[1].height())));
}

void tst_GridZoom::rowsShowWholeAtEveryZoom_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("look");
    // Grids a little taller than their chrome, as zoomed-out windows are:
    // the rows get one or two lines, and what must show has to be scrolled to.
    const char *scenes[] = {"focus set before the grid shows", "focused record grouped away"};
    const double zooms[] = {0.5, 1.0, 2.0};
    // Two scenes, three zooms and two looks make twelve cases.
    for (const char *scene : scenes) {
        for (double zoom : zooms) {
            for (int look : {int(LookPixels::FamilyLook), 2})
                QTest::addRow("%s, zoom %g, %s", scene, zoom, look == 2 ? "dark gray" : "family")
                    << QString::fromLatin1(scene) << zoom << look;
        }
    }
}

// The focused row lies whole in the rows area the viewport shows, not under
// the scroll bar or the headers, however it came to be focused before the
// grid first showed.
void tst_GridZoom::rowsShowWholeAtEveryZoom()
{
    QFETCH(QString, scene);
    QFETCH(double, zoom);
    QFETCH(int, look);
    LookPixels::applyLook(look);

    Grid grid;
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    auto *model = new QStandardItemModel(0, 4, &grid);
    const char *teams[] = {"Design", "Build", "Design", "Build", "Design", "Build"};
    // Teams alternate and cities repeat every three rows, so each pair of team and city occurs
    // once. Grouped by both and expanded, the six records become 14 rows: two team rows, six city
    // rows and the records.
    for (int row = 0; row < 6; ++row) {
        model->appendRow({new QStandardItem(QStringLiteral("Name %1").arg(row)),
                          new QStandardItem(QString::fromLatin1(teams[row])),
                          new QStandardItem(QStringLiteral("City %1").arg(row % 3)),
                          new QStandardItem(QString::number(row * 100))});
    }
    view->setModel(model);
    for (int i = 0; i < view->getColumnCount(); ++i)
        qobject_cast<GridColumn *>(view->getColumn(i))->setWidth(120);
    view->options()->setZoomIndicatorActive(false);
    view->options()->setZoomFactor(zoom);
    // Sized before it is arranged, as a window's grid is. The group-by box
    // and the scroll bars keep their size at every zoom: zoomed out, the
    // rows get the room they leave.
    const int height = scene.startsWith(QLatin1String("focused record")) ? 250 : 180;
    // The larger of two heights, the second of which keeps 64 pixels unscaled. For a height of
    // 180, zoom 0.5 gives 122 instead of 90, while zoom 2 gives the plain 360.
    grid.resize(int(4 * 120 * zoom) + 24, int(std::max(height * zoom, 64 + (height - 64) * zoom)));
    if (scene.startsWith(QLatin1String("focus set"))) {
        // No row is laid out yet at this point, so the scrolling to row 3 has to come about once
        // the grid is shown.
        view->setFocusedRowIndex(3, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    } else {
        // The first record is focused before the grouping moves it down,
        // under its group rows and the other team's records.
        qobject_cast<GridColumn *>(view->getColumn(1))->setGroupIndex(0);
        qobject_cast<GridColumn *>(view->getColumn(2))->setGroupIndex(1);
        // In a collapsed group the focused record would have no row of its own to look for.
        view->expandAll();
    }
    grid.show();
    QCoreApplication::processEvents();
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);
    QCoreApplication::processEvents();

    GridViewPrimitiveBase *layout = view->layout();
    const QRect viewport = grid.viewport()->rect();
    const QRect central(layout->centralRowsGP()->mapToSite(QPoint(0, 0)), layout->centralRowsGP()->size());
    QRect scrolled = layout->scrollableRowsRect();
    // The scrollable rectangle is given in the coordinates of the rows primitive. Only its corner
    // is moved to the viewport's coordinates, in which the other rectangles are held; its size
    // stays.
    scrolled.moveTopLeft(layout->rowsGP()->mapToSite(scrolled.topLeft()));
    // Read only now, because grouping has given the focused record another index.
    const int focused = view->focusedRowIndex();
    QVERIFY(focused >= 0);
    const GridRowLayoutItem *item = nullptr;
    for (const GridRowLayoutItem *each : layout->rowsLayoutEngine()->slotItems()) {
        // Slots may be null, and an item without a data row, such as a group row, cannot be the
        // record looked for.
        if (each && each->rowIndex() == focused && each->dataRowGP())
            item = each;
    }
    QVERIFY2(item, qPrintable(QStringLiteral("the focused row %1 is not laid out").arg(focused)));
    const QRect row(item->dataRowGP()->mapToSite(QPoint(0, 0)), item->dataRowGP()->size());
    // The row must fit in what all three rectangles share, so being hidden by the edge of any one
    // of them is enough to fail.
    const QRect shown = scrolled & viewport & central;
    // QRect::bottom() is the last row of pixels inside the rectangle, so equal values still mean
    // wholly visible. Only the vertical extent is compared; a row may be wider than the viewport.
    QVERIFY2(shown.top() <= row.top() && row.bottom() <= shown.bottom(),
             qPrintable(QStringLiteral("the focused row at y %1-%2, the rows show y %3-%4")
                            .arg(row.top())
                            .arg(row.bottom())
                            .arg(shown.top())
                            .arg(shown.bottom())));
}

QTEST_MAIN(tst_GridZoom)
#include "tst_gridzoom.moc"
