// The view's context menu under the real pointer, on an X display with a
// window manager (run through the frame tests' run-xvfb.sh): a right click
// on a cell opens the menu where the pointer is, and Escape closes it.

#include "common/XPointer.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using Kavrin::Grid;
using Kavrin::GridHitInfo;

class xvfb_GridActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightClickOpensMenuUnderPointer();
};

void xvfb_GridActions::rightClickOpensMenuUnderPointer()
{
    Grid grid;
    grid.setWindowTitle(QStringLiteral("grid"));
    grid.setFrameShape(QFrame::NoFrame);
    grid.setGeometry(100, 100, 420, 300);
    grid.setViewType(Grid::TableView);
    QStandardItemModel model(6, 3);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(&model);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);

    QPoint at(-1, -1);
    for (int y = 1; y < grid.viewport()->height() && at.x() < 0; y += 3) {
        for (int x = 1; x < grid.viewport()->width(); x += 3) {
            const GridHitInfo hit = grid.hitInfo(QPoint(x, y));
            if (hit.info() == GridHitInfo::Cell && hit.cell().rowIndex() == 2 && hit.columnIndex() == 1) {
                at = hit.rect().center();
                break;
            }
        }
    }
    QVERIFY(at.x() >= 0);
    const QPoint global = grid.viewport()->mapToGlobal(at);

    // The menu runs modally inside the click; a timer looks at it from there.
    QPointer<QMenu> menu;
    QRect shownAt;
    bool escapeSent = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!menu || !menu->isVisible() || escapeSent)
            return;
        shownAt = menu->geometry();
        escapeSent = XPointer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    });
    connect(view, &Kavrin::GridViewBase::contextMenu, this, [&](Kavrin::ContextMenuEventArgs *args) {
        QCOMPARE(args->hitInfo().info(), GridHitInfo::Cell);
        menu = args->contextMenu();
        watch.start();
    });

    QVERIFY(XPointer::moveMouse(global));
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    // Returns once the menu has run and closed: the view lets its context go.
    QTRY_VERIFY_WITH_TIMEOUT(escapeSent, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 20000);
    QVERIFY(!view->contextPrimitive());
    QCOMPARE(shownAt.topLeft(), global);
    QVERIFY(!QApplication::activePopupWidget());
    // The pointer leaves before the grid goes: the cells of removed columns
    // are not dropped from their rows yet, and a hovered one would be told
    // of the leave after its column is gone.
    QVERIFY(XPointer::moveMouse(QPoint(5, 5)));
    QTRY_VERIFY_WITH_TIMEOUT(!grid.viewport()->underMouse(), 20000);
}

QTEST_MAIN(xvfb_GridActions)
#include "xvfb_gridactions.moc"
