// Rows dragged with the real pointer, on an X display with a window manager,
// from one grid window to another: moved rows leave their grid, copied rows
// stay. And a rubber band dragged by hand selects its block.

#include "common/XPointer.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QtTest>


using namespace Kavrin;

namespace {

QStandardItemModel *rowsModel(const QString &prefix, int rows)
{
    auto *model = new QStandardItemModel(0, 2);
    for (int r = 0; r < rows; ++r)
        model->appendRow({new QStandardItem(QStringLiteral("%1%2").arg(prefix).arg(r)),
                          new QStandardItem(QString::number(r))});
    return model;
}

QStringList texts(const QStandardItemModel *model)
{
    QStringList result;
    for (int r = 0; r < model->rowCount(); ++r)
        result << model->item(r)->text();
    return result;
}

QPoint cellCentre(const Grid &grid, int row, int column)
{
    for (int y = 1; y < grid.viewport()->height(); y += 3) {
        for (int x = 1; x < grid.viewport()->width(); x += 3) {
            const GridHitInfo hit = grid.hitInfo(QPoint(x, y));
            if (hit.info() == GridHitInfo::Cell && hit.cell().rowIndex() == row && hit.columnIndex() == column)
                return grid.viewport()->mapToGlobal(hit.rect().center());
        }
    }
    return QPoint(-1, -1);
}

struct Window
{
    Window(const QString &prefix, const QPoint &place, GridViewOptions::SelectionPolicy policy)
        : model(rowsModel(prefix, 6))
    {
        grid.setWindowTitle(prefix);
        grid.setFrameShape(QFrame::NoFrame);
        grid.setGeometry(QRect(place, QSize(300, 300)));
        grid.setViewType(Grid::TableView);
        view()->options()->setSelectionPolicy(policy);
        view()->options()->setDragDropMode(QAbstractItemView::DragDrop);
        view()->setModel(model.get());
    }
    bool show()
    {
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        view()->layout()->updateLayout();
        view()->layout()->layoutRows(true);
        return true;
    }
    // Drags start with the move offered first, as the default action.
    void offerMove()
    {
        QObject::connect(view(), &GridViewBase::startDragDrop, view(), [](DragArgs *args) {
            args->setDefaultDropAction(Qt::MoveAction);
            args->setHandled(true);
        });
    }
    GridViewBase *view() const { return grid.rootView(); }

    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
};

} // namespace

class xvfb_GridCellDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsBetweenWindows_data();
    void rowsBetweenWindows();
    void rubberBandByHand();
};

void xvfb_GridCellDrag::rowsBetweenWindows_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("move") << true;
    QTest::newRow("copy") << false;
}

void xvfb_GridCellDrag::rowsBetweenWindows()
{
    QFETCH(bool, move);
    Window source(QStringLiteral("a"), QPoint(100, 100), GridViewOptions::MultiRowSelection);
    Window target(QStringLiteral("b"), QPoint(700, 100), GridViewOptions::MultiRowSelection);
    if (move)
        source.offerMove();
    QVERIFY(source.show());
    QVERIFY(target.show());
    source.view()->selectRowRange(1, 2, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));

    const QPoint from = cellCentre(source.grid, 1, 0);
    const QPoint to = target.grid.viewport()->mapToGlobal(QPoint(150, 280));
    QVERIFY(from.x() >= 0);
    QVERIFY(XPointer::drag(from, to));
    QTRY_COMPARE_WITH_TIMEOUT(target.model->rowCount(), 8, 20000);
    QCOMPARE(texts(target.model.get()).mid(6), (QStringList{"a1", "a2"}));
    if (move)
        QTRY_COMPARE_WITH_TIMEOUT(texts(source.model.get()), (QStringList{"a0", "a3", "a4", "a5"}), 20000);
    else
        QCOMPARE(texts(source.model.get()), (QStringList{"a0", "a1", "a2", "a3", "a4", "a5"}));
}

void xvfb_GridCellDrag::rubberBandByHand()
{
    Window window(QStringLiteral("a"), QPoint(100, 100), GridViewOptions::MultiCellSelection);
    QVERIFY(window.show());
    const QPoint from = cellCentre(window.grid, 1, 0);
    const QPoint to = cellCentre(window.grid, 4, 1);
    QVERIFY(from.x() >= 0 && to.x() >= 0);
    QVERIFY(XPointer::drag(from, to));
    GridModelController *controller = window.view()->modelController();
    const auto selected = [&](int r, int c) { return controller->isCellSelected(GridCell(window.view()->getRow(r), c)); };
    QTRY_VERIFY_WITH_TIMEOUT(selected(4, 1), 20000);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 2; ++c)
            QCOMPARE(selected(r, c), r >= 1 && r <= 4);
    }
}

QTEST_MAIN(xvfb_GridCellDrag)
#include "xvfb_gridcelldrag.moc"
