// A grid window in a process of its own, the far end of the drag tests:
// another application as far as the dragging grid can tell. Started with the
// window's place (x y), it tells on standard output, a line at a time:
//   "ready X Y"     once the window manager has mapped and placed its window:
//                   the global point where its rows area takes a drop;
//   "rows A,B,..."  its rows' first column, at the start and after each change.
// Standard output is a pipe here, which the C library buffers whole: every
// line is flushed, or the test would wait for words still in the buffer.

#include "common/XPointer.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTimer>

#include <cstdio>

using namespace Kavrin;

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        say(QStringLiteral("usage: x y"));
        return 2;
    }
    const QPoint place(arguments.at(1).toInt(), arguments.at(2).toInt());

    QStandardItemModel model(0, 2);
    for (int r = 0; r < 6; ++r)
        model.appendRow({new QStandardItem(QStringLiteral("b%1").arg(r)), new QStandardItem(QString::number(r))});
    Grid grid;
    grid.setWindowTitle(QStringLiteral("peer"));
    // Undecorated: openbox moves a decorated window into its frame, a border
    // and a title bar down, without telling the toolkit, which then keeps the
    // place it asked for. The point this window tells would miss by as much,
    // and the window would never count as placed.
    grid.setWindowFlag(Qt::FramelessWindowHint);
    grid.setFrameShape(QFrame::NoFrame);
    grid.setGeometry(QRect(place, QSize(300, 300)));
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    view->options()->setDragDropMode(QAbstractItemView::DragDrop);
    view->setModel(&model);

    const auto reportRows = [&model] {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts << model.item(r)->text();
        say(QStringLiteral("rows ") + texts.join(QLatin1Char(',')));
    };
    // Once the model has settled: a drop inserts and then fills its rows.
    const auto reportLater = [&] { QTimer::singleShot(0, &app, reportRows); };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &app, reportLater);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &app, reportLater);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &app, reportLater);

    grid.show();
    // Exposed is not yet placed: the window manager frames and moves the
    // window after mapping it, and the point told must be where it ends up.
    const bool placed = QTest::qWaitFor(
        [&] { return grid.windowHandle() && grid.windowHandle()->isExposed() && XPointer::placed(&grid); }, 20000);
    if (!placed) {
        const QRect server = XPointer::serverGeometry(QString::number(grid.winId()));
        say(QStringLiteral("unplaced: exposed %1, here %2,%3 %4x%5, on the server %6,%7 %8x%9")
                .arg(grid.windowHandle() && grid.windowHandle()->isExposed())
                .arg(grid.x()).arg(grid.y()).arg(grid.width()).arg(grid.height())
                .arg(server.x()).arg(server.y()).arg(server.width()).arg(server.height()));
        return 1;
    }
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);
    const QPoint drop = grid.viewport()->mapToGlobal(QPoint(150, 280));
    say(QStringLiteral("ready %1 %2").arg(drop.x()).arg(drop.y()));
    reportRows();
    return QApplication::exec();
}
