// A column header dragged by the real pointer, on an X display with a window
// manager (run through the frame tests' run-xvfb.sh): the header's image and
// the insertion arrows are windows that follow the pointer; a header dropped
// outside the grid hides its column, one dropped on the group-by box groups
// by it, and one dropped into the field chooser hides it until its tab is
// dragged back.

#include "common/XPointer.h"

#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/DragColumnWidget.h"
#include "kavrin/grid/primitives/GridFieldChooserPanel.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

using namespace Kavrin;

namespace {

// A shown table of four columns, its window active.
struct Table
{
    Table()
        : model(6, 4)
    {
        model.setHorizontalHeaderLabels(
            {QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City"), QStringLiteral("Since")});
        grid.setWindowTitle(QStringLiteral("grid"));
        grid.setFrameShape(QFrame::NoFrame);
        grid.setGeometry(100, 100, 520, 300);
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        for (int i = 0; i < view->getColumnCount(); ++i)
            view->getColumn(i)->setWidth(100);
    }
    ~Table()
    {
        XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        XPointer::moveMouse(QPoint(5, 5));
    }
    bool show()
    {
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        grid.activateWindow();
        if (!QTest::qWaitForWindowActive(&grid))
            return false;
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
        return true;
    }
    GridTableColumnPrimitive *header(int index) const { return view->layout()->columnPrimitive(view->getColumn(index)); }
    QPoint global(const GraphicPrimitive *primitive, const QPoint &local) const
    {
        return grid.gridViewport()->mapToGlobal(primitive->mapToSite(local));
    }
    QPoint centre(const GraphicPrimitive *primitive) const
    {
        return global(primitive, QPoint(primitive->width() / 2, primitive->height() / 2));
    }
    GridTableDragColumnObject *drag() const
    {
        return qobject_cast<GridTableDragColumnObject *>(grid.gridViewport()->getDragDropObject());
    }

    QStandardItemModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

// Presses the left button at a point and moves on a little, so that the
// press and the start of the drag reach the grid one after the other.
bool pressAndStart(Table &t, const QPoint &at)
{
    if (!XPointer::moveMouse(at) || !XPointer::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    if (!QTest::qWaitFor([&] { return t.drag() != nullptr; }, 20000))
        return false;
    return XPointer::moveMouse(at + QPoint(12, 0))
        && QTest::qWaitFor([&] { return t.drag() && t.drag()->state() == GridDragDropObject::Running; }, 20000);
}

// Where the server shows a window of this program, after the events it has
// sent are in.
QRect onServer(const QWidget *window)
{
    XPointer::roundTrip();
    return XPointer::serverGeometry(QString::number(window->winId()));
}

} // namespace

class xvfb_GridDragColumn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowsFollowThePointer();
    void droppedOutsideHides();
    void droppedOnTheGroupByBoxGroups();
    void intoTheChooserAndBack();
};

void xvfb_GridDragColumn::windowsFollowThePointer()
{
    Table t;
    QVERIFY(t.show());
    GridTableColumnPrimitive *team = t.header(1);
    QVERIFY(pressAndStart(t, t.centre(team)));
    QPointer<GridTableDragColumnObject> drag = t.drag();
    const QPointer<DragColumnWidget> image = drag->dragWidget();
    QVERIFY(image);

    // Onto the trailing half of "Since": the image keeps its grab point under
    // the pointer, the arrows stand at the trailing edge of "Since".
    GridTableColumnPrimitive *since = t.header(3);
    const QPoint target = t.global(since, QPoint(since->width() * 3 / 4, since->height() / 2));
    QVERIFY(XPointer::moveMouse(target));
    QTRY_VERIFY_WITH_TIMEOUT(drag && drag->targetVisualIndex() == 3, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(onServer(image).topLeft(), target - drag->grabPoint(), 20000);
    ColumnArrowWidget *top = drag->topArrow();
    ColumnArrowWidget *bottom = drag->bottomArrow();
    QVERIFY(top->isVisible() && bottom->isVisible());
    const QPoint edge = t.global(since, QPoint(since->width(), 0));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(onServer(top).center().x() - edge.x()) <= 1, 20000);
    QCOMPARE(onServer(top).bottom() + 1, edge.y());
    QCOMPARE(onServer(bottom).top(), edge.y() + since->height());

    // And on to the leading half of "Name".
    GridTableColumnPrimitive *name = t.header(0);
    const QPoint first = t.global(name, QPoint(name->width() / 4, name->height() / 2));
    QVERIFY(XPointer::moveMouse(first));
    QTRY_VERIFY_WITH_TIMEOUT(drag && drag->targetVisualIndex() == 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(onServer(image).topLeft(), first - drag->grabPoint(), 20000);
    const QPoint start = t.global(name, QPoint(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(onServer(top).center().x() - start.x()) <= 1, 20000);

    QVERIFY(XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(!drag && !image, 20000);
    QCOMPARE(t.view->getColumn(1)->visualIndex(), 0);
}

void xvfb_GridDragColumn::droppedOutsideHides()
{
    Table t;
    QVERIFY(t.show());
    QVERIFY(pressAndStart(t, t.centre(t.header(2))));
    QPointer<GridTableDragColumnObject> drag = t.drag();
    const QPoint outside = t.grid.mapToGlobal(QPoint(t.grid.width() / 2, t.grid.height() + 80));
    QVERIFY(XPointer::moveMouse(outside));
    QTRY_VERIFY_WITH_TIMEOUT(drag && drag->isHideOnDrop(), 20000);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    QVERIFY(XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(!t.view->getColumn(2)->isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!drag, 20000);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void xvfb_GridDragColumn::droppedOnTheGroupByBoxGroups()
{
    Table t;
    QVERIFY(t.show());
    GridGroupPanelPrimitive *box = t.view->layout()->groupPanelGP();
    QVERIFY(box && box->visibility() && box->height() > 10);
    QVERIFY(pressAndStart(t, t.centre(t.header(2))));
    QPointer<GridTableDragColumnObject> drag = t.drag();
    QVERIFY(XPointer::moveMouse(t.global(box, QPoint(box->width() / 3, box->height() / 2))));
    QTRY_VERIFY_WITH_TIMEOUT(drag && drag->targetGroupIndex() == 0, 20000);
    QVERIFY(drag->topArrow()->isVisible() && drag->bottomArrow()->isVisible());
    QVERIFY(XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<GridColumn *>(t.view->getColumn(2))->groupIndex() == 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!drag, 20000);
    t.view->layout()->updateLayout();
    QVERIFY(box->getColumnPrimitive(t.view->getColumn(2)));
}

void xvfb_GridDragColumn::intoTheChooserAndBack()
{
    Table t;
    QVERIFY(t.show());
    t.view->showFieldChooser();
    t.view->layout()->updateLayout();
    GridFieldChooserPrimitive *chooser = t.view->layout()->fieldChooserGP();
    QVERIFY(chooser && chooser->isVisible());
    GridFieldChooserPanel *list = chooser->panel1();
    QVERIFY(pressAndStart(t, t.centre(t.header(1))));
    QPointer<GridTableDragColumnObject> drag = t.drag();
    QVERIFY(XPointer::moveMouse(t.centre(list)));
    QTRY_VERIFY_WITH_TIMEOUT(drag && drag->isHideOnDrop() && chooser->isDropTargetShown(), 20000);
    QVERIFY(XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(!t.view->getColumn(1)->isVisible() && !drag, 20000);

    // Its tab is in the chooser now: dragged onto the leading half of the
    // first header, the column comes back in front.
    t.view->layout()->updateLayout();
    GridTabColumnPrimitiveBase *tab = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tab = list->columnTab(t.view->getColumn(1))) && tab->visibility(), 20000);
    QVERIFY(pressAndStart(t, t.centre(tab)));
    drag = t.drag();
    GridTableColumnPrimitive *name = t.header(0);
    QVERIFY(XPointer::moveMouse(t.global(name, QPoint(name->width() / 4, name->height() / 2))));
    QTRY_VERIFY_WITH_TIMEOUT(drag && drag->targetVisualIndex() == 0, 20000);
    QVERIFY(XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(t.view->getColumn(1)->isVisible() && !drag, 20000);
    QCOMPARE(t.view->getColumn(1)->visualIndex(), 0);
}

QTEST_MAIN(xvfb_GridDragColumn)
#include "xvfb_griddragcolumn.moc"
