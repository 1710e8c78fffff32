// The grid's balloon popups on a real X display with a window manager (run
// through the frame tests' run-xvfb.sh): the column filter popup opened near
// the right and bottom edges of the screen stays on it and shows only its
// balloon (the window mask cuts the corners away), and the filter history
// popup of a grid standing at those edges stays on the screen with its
// arrow and rounded corners.

#include "common/XPointer.h"

#include "kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/filter/GridColumnFilterPopup.h"
#include "kavrin/grid/primitives/FilterHistoryPopupPrimitive.h"
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

using namespace Kavrin;

namespace {

const QColor BackdropColor(0x30, 0xa0, 0x40);

QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// A green window over the whole screen: whatever a popup does not cover
// shows green.
struct Backdrop
{
    Backdrop()
    {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, BackdropColor);
        window.setPalette(palette);
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.show();
    }
    QWidget window;
};

// A frameless grid of two columns and twenty rows at a place of the screen.
struct GridHost
{
    explicit GridHost(const QRect &geometry)
        : model(2)
    {
        for (int row = 0; row < 20; ++row)
            model.rows.append({QStringLiteral("value %1").arg(row % 7), row % 3});
        grid.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        grid.setGeometry(geometry);
    }
    VectorTableModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

// Where a window of this size stands at an edge: -1 the left or top edge,
// 1 the right or bottom one, 0 the middle.
QPoint placeAt(const QRect &screen, const QSize &size, int horizontal, int vertical)
{
    const int x = horizontal < 0 ? screen.left() : horizontal > 0 ? screen.right() + 1 - size.width()
                                                                 : screen.center().x() - size.width() / 2;
    const int y = vertical < 0 ? screen.top() : vertical > 0 ? screen.bottom() + 1 - size.height()
                                                             : screen.center().y() - size.height() / 2;
    return QPoint(x, y);
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class xvfb_GridFilterPopups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void columnPopupNearEdges_data();
    void columnPopupNearEdges();
    void historyPopupNearEdges_data();
    void historyPopupNearEdges();
};

void xvfb_GridFilterPopups::initTestCase()
{
    // The popup then has its final geometry when it shows.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void xvfb_GridFilterPopups::columnPopupNearEdges_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    QTest::newRow("middle") << 0 << 0;
    QTest::newRow("right") << 1 << 0;
    QTest::newRow("bottom") << 0 << 1;
    QTest::newRow("bottom right") << 1 << 1;
}

void xvfb_GridFilterPopups::columnPopupNearEdges()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    Backdrop backdrop;
    QVERIFY(QTest::qWaitForWindowExposed(&backdrop.window));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size(300, 200);
    GridHost host(QRect(placeAt(screen, size, horizontal, vertical), size));
    host.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.grid));
    QTRY_VERIFY_WITH_TIMEOUT(XPointer::placed(&host.grid), 20000);
    // The window manager raises a window it activates: done before the popup
    // opens, so that the grid cannot come up over it afterwards.
    QVERIFY(QTest::qWaitForWindowActive(&host.grid, 20000));
    const QPoint gridMiddle = host.grid.geometry().center();
    QTRY_VERIFY_WITH_TIMEOUT(screenShot().pixelColor(gridMiddle) != BackdropColor, 20000);

    // Where the filter button of the last column opens it: below the
    // button's bottom left, near the grid's right edge.
    auto *column = qobject_cast<GridColumn *>(host.view->getColumn(1));
    const QPoint anchor = host.grid.mapToGlobal(QPoint(size.width() - 12, vertical > 0 ? size.height() - 4 : 24));
    // What the screen shows before: the mask keeps it at the cut corners.
    const QImage before = screenShot();
    column->showFilterPopup(anchor);
    QPointer<GridColumnFilterPopup> popup = column->filterPopup();
    QVERIFY(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(XPointer::placed(popup), 20000);

    const QRect shown = popup->geometry();
    QVERIFY2(screen.contains(shown), qPrintable(describe(shown)));
    // The balloon's shape: the mask leaves out the corners beside the arrow
    // and keeps the body.
    const QRegion mask = popup->mask();
    QVERIFY(!mask.isEmpty());
    QVERIFY(!mask.contains(QPoint(1, 1)));
    QVERIFY(!mask.contains(QPoint(shown.width() - 2, 1)));
    QVERIFY(mask.contains(QPoint(shown.width() / 2, 2 * shown.height() / 3)));
    // And so on the screen: what was there shows at the corner, the
    // balloon at its body.
    const QPoint corner = shown.topLeft() + QPoint(1, 1);
    const QPoint body = shown.topLeft() + QPoint(6, shown.height() / 2);
    QTRY_VERIFY2_WITH_TIMEOUT(screenShot().pixelColor(body) != before.pixelColor(body),
                              qPrintable(QStringLiteral("body %1 shows %2 as before; the popup draws %3 there, active window %4")
                                             .arg(describe(QRect(body, QSize(1, 1))),
                                                  before.pixelColor(body).name(),
                                                  popup->grab().toImage().pixelColor(body - shown.topLeft()).name(),
                                                  QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                                               : "none")),
                              20000);
    QCOMPARE(screenShot().pixelColor(corner), before.pixelColor(corner));

    popup->close();
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 20000);
}

void xvfb_GridFilterPopups::historyPopupNearEdges_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    QTest::newRow("right") << 1 << 0;
    QTest::newRow("bottom") << 0 << 1;
    QTest::newRow("bottom right") << 1 << 1;
}

void xvfb_GridFilterPopups::historyPopupNearEdges()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size(420, 320);
    GridHost host(QRect(placeAt(screen, size, horizontal, vertical), size));
    GridFilter *filter = host.view->filter();
    for (int value = 0; value < 3; ++value) {
        auto *group = new GridFilterGroupCondition(filter);
        group->addValue(1, Qt::DisplayRole, value, GridFilterCondition::EqualOperator);
        filter->setCondition(group, true);
    }
    host.view->showFilterPanel();
    host.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.grid));
    QTRY_VERIFY_WITH_TIMEOUT(XPointer::placed(&host.grid), 20000);

    GridFilterPanelPrimitive *panel = host.view->layout()->filterPanelGP();
    panel->setHistoryVisible(true);
    FilterHistoryPopupPrimitive *popup = panel->historyPopup();
    QTRY_VERIFY_WITH_TIMEOUT(popup->visibility() && !popup->rect().isEmpty(), 20000);
    const QRect shown(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    QVERIFY2(screen.contains(shown), qPrintable(describe(shown)));
    QVERIFY2(host.grid.geometry().contains(shown), qPrintable(describe(shown)));

    // The balloon is drawn with its arrow: the middle of the arrow row is
    // the balloon's, its ends are not (the rounded body stops above them).
    const QPoint body = shown.topLeft() + QPoint(shown.width() / 2, shown.height() / 3);
    const QPoint arrowTip = shown.bottomLeft() + QPoint(shown.width() / 2, -3);
    const QPoint besideArrow = shown.bottomLeft() + QPoint(2, -2);
    QTRY_VERIFY_WITH_TIMEOUT(screenShot().pixelColor(besideArrow) != screenShot().pixelColor(arrowTip), 20000);
    const QImage shot = screenShot();
    QVERIFY(shot.pixelColor(besideArrow) != shot.pixelColor(body));
}

QTEST_MAIN(xvfb_GridFilterPopups)
#include "xvfb_gridfilterpopups.moc"
