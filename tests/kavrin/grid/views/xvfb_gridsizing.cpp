// A table sized and customized by the real pointer, on an X display with a
// window manager (run through the frame tests' run-xvfb.sh): a column's
// right edge dragged widens it, a row's grip dragged makes it taller, and
// the columns list opened by a right click at the screen's right edge
// stays on the screen.

#include "common/XPointer.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowHeaderPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QScreen>
#include <QStandardItemModel>
#include <QtTest>

using namespace Kavrin;

namespace {

// A shown table of three 100-pixel columns, its window active.
struct Table
{
    explicit Table(const QRect &geometry = QRect(100, 100, 420, 300))
        : model(6, 3)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City")});
        grid.setWindowTitle(QStringLiteral("grid"));
        grid.setFrameShape(QFrame::NoFrame);
        // Undecorated, so that the window manager leaves it where it is put:
        // the list must open right at the screen's edge.
        grid.setWindowFlag(Qt::FramelessWindowHint);
        grid.setGeometry(geometry);
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        view->tableOptions()->setRowSizingEnabled(true);
        for (int i = 0; i < 3; ++i) {
            auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
            column->setWidth(100);
            // The filter button stands over the right edge's strip.
            column->setFilterButtonVisible(false);
        }
    }
    ~Table()
    {
        XPointer::moveMouse(QPoint(5, 5));
        const bool left = QTest::qWaitFor([this] { return !grid.viewport()->underMouse(); }, 20000);
        Q_UNUSED(left);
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
    GridRowLayoutItem *rowItem(int rowIndex) const
    {
        for (GridRowLayoutItem *item : view->layout()->rowsLayoutEngine()->slotItems()) {
            if (item && item->kind() == GridRowLayoutItem::DataRow && item->rowIndex() == rowIndex)
                return item;
        }
        return nullptr;
    }
    QPoint global(const GraphicPrimitive *primitive, const QPoint &local) const
    {
        return grid.gridViewport()->mapToGlobal(primitive->mapToSite(local));
    }

    QStandardItemModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

} // namespace

class xvfb_GridSizing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnSizedByPointer_data();
    void columnSizedByPointer();
    void rowSizedByPointer();
    void columnsListAtScreenEdge();
};

void xvfb_GridSizing::columnSizedByPointer_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live") << true;
    QTest::newRow("on a copy") << false;
}

void xvfb_GridSizing::columnSizedByPointer()
{
    QFETCH(bool, live);
    Table t;
    t.view->tableOptions()->setShowResizeContent(live);
    QVERIFY(t.show());
    GridTableColumnPrimitive *header = t.header(1);
    QCOMPARE(t.view->getColumn(1)->width(), 100);
    const QPoint from = t.global(header, QPoint(header->width() - 2, header->height() / 2));
    QVERIFY(XPointer::moveMouse(from));
    QTRY_VERIFY_WITH_TIMEOUT(header->isMouseOverRecursive(), 20000);
    QVERIFY(XPointer::drag(from, from + QPoint(30, 0)));
    // The events arrive after xdotool has sent them all: the release ends it.
    QTRY_COMPARE_WITH_TIMEOUT(t.view->getColumn(1)->width(), 130, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!t.grid.gridViewport()->getDragDropObject(), 20000);
    QCOMPARE(t.view->getColumn(2)->width(), 100);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void xvfb_GridSizing::rowSizedByPointer()
{
    Table t;
    QVERIFY(t.show());
    GridRowLayoutItem *item = t.rowItem(1);
    QVERIFY(item);
    const int before = item->rect().height();
    GraphicPrimitive *header = item->rowHeaderGP();
    QVERIFY(header && header->visibility());
    const QPoint from = t.global(header, QPoint(header->width() / 2, header->height() - 1));
    QVERIFY(XPointer::moveMouse(from));
    QTRY_COMPARE_WITH_TIMEOUT(t.grid.gridViewport()->cursor().shape(), Qt::SplitVCursor, 20000);
    QVERIFY(XPointer::drag(from, from + QPoint(0, 15)));
    // Sized live: the row has its height as soon as the last motion arrives.
    QTRY_COMPARE_WITH_TIMEOUT(t.rowItem(1)->rect().height(), before + 15, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!t.grid.gridViewport()->getDragDropObject(), 20000);
}

// A right click on the last header with the corner button off opens the
// list at the pointer; at the screen's right edge it moves back onto it.
void xvfb_GridSizing::columnsListAtScreenEdge()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Table t(QRect(screen.right() - 330, 120, 320, 260));
    t.view->tableOptions()->setColumnsQuickCustomization(false);
    t.view->tableOptions()->setColumnsQuickMenuVisible(true);
    QVERIFY(t.show());
    QTRY_VERIFY_WITH_TIMEOUT(XPointer::placed(&t.grid), 20000);
    GridTableColumnPrimitive *header = t.header(2);
    const QPoint at = t.global(header, QPoint(qMin(header->width(), t.grid.gridViewport()->width() - header->left()) - 8,
                                              header->height() / 2));
    QVERIFY(at.x() > screen.right() - 60);
    QVERIFY(XPointer::moveMouse(at));
    QTRY_VERIFY_WITH_TIMEOUT(header->isMouseOverRecursive(), 20000);
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("3")}));

    GridColumnsQuickCustomization *popup = t.view->layout()->headerPanelGP()->quickButton()->popup();
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 20000);
    QVERIFY(XPointer::placed(popup));
    const QRect shown = XPointer::serverGeometry(QString::number(popup->winId()));
    QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                    .arg(shown.x()).arg(shown.y()).arg(shown.width())
                                                    .arg(shown.height()).arg(screen.width()).arg(screen.height())));
    QCOMPARE(shown.right(), screen.right());
    QVERIFY(shown.width() > 40);
    // A click outside closes it, as any popup.
    QVERIFY(XPointer::click(screen.topLeft() + QPoint(20, 20)));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 20000);
}

QTEST_MAIN(xvfb_GridSizing)
#include "xvfb_gridsizing.moc"
