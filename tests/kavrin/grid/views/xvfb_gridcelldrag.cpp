// Rows dragged with the real pointer, on an X display with a window manager,
// from one grid window to another, of this process or of another one: moved
// rows leave their grid, copied rows stay. And a rubber band dragged by hand
// selects its block.

#include "common/XPointer.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDrag>
#include <QProcess>
#include <QStandardItemModel>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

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

// The grid window of another process (xvfb_gridcelldrag_peer, built beside
// this program), and what it tells on its standard output.
class Peer : public QObject
{
public:
    explicit Peer(const QPoint &place)
    {
        connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] { read(); });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/xvfb_gridcelldrag_peer"),
                        {QString::number(place.x()), QString::number(place.y())});
    }
    ~Peer() override
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool isReady() const { return dropPoint.x() >= 0; }
    bool hasEnded() const { return m_process.state() == QProcess::NotRunning; }

    QPoint dropPoint{-1, -1};
    QStringList rows;

private:
    void read()
    {
        while (m_process.canReadLine()) {
            const QStringList words = QString::fromLocal8Bit(m_process.readLine()).trimmed().split(QLatin1Char(' '));
            if (words.size() == 3 && words.at(0) == QLatin1String("ready"))
                dropPoint = QPoint(words.at(1).toInt(), words.at(2).toInt());
            else if (words.at(0) == QLatin1String("rows"))
                rows = words.size() > 1 ? words.at(1).split(QLatin1Char(',')) : QStringList();
        }
    }

    QProcess m_process;
};

// Follows a drag that a grid of this process runs: the press that starts
// it, the drag itself, and the action the place under the pointer accepts.
class DragWatch : public QObject
{
public:
    explicit DragWatch(QWidget *grid)
        : m_grid(grid)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    std::atomic<bool> pressed{false};
    std::atomic<bool> started{false};
    std::atomic<int> action{int(Qt::IgnoreAction)};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
            pressed = true;
        else if (event->type() == QEvent::ChildAdded && watched == m_grid)
            // A child being made: looked at once the drag loop runs.
            QTimer::singleShot(0, this, [this] { follow(); });
        return false;
    }

private:
    void follow()
    {
        QDrag *drag = m_grid->findChild<QDrag *>();
        if (!drag || started)
            return;
        connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction value) { action = int(value); });
        started = true;
    }

    QWidget *m_grid;
};

// Waits on a thread of its own, with no event loop to run.
bool waitOnThread(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// The pointer's part of a drag to another application's window. While the
// drag runs, this program's main thread is inside the toolkit's drag loop,
// so the steps come from another thread. The button is released only once
// the other application has accepted the drop place: released before its
// answer arrived, the drag would end as refused.
QString dragToAnotherProcess(DragWatch &watch, const QPoint &from, const QPoint &to, int dragDistance)
{
    if (!XPointer::moveMouse(from) || !XPointer::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return QStringLiteral("xdotool failed");
    const auto release = qScopeGuard([] { XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); });
    if (!waitOnThread([&] { return watch.pressed.load(); }))
        return QStringLiteral("the press never arrived");
    if (!XPointer::moveMouse(from + QPoint(0, dragDistance)))
        return QStringLiteral("xdotool failed");
    if (!waitOnThread([&] { return watch.started.load(); }))
        return QStringLiteral("no drag started");
    // One motion into the other window: the place it answers for is the
    // place of the drop.
    if (!XPointer::moveMouse(to))
        return QStringLiteral("xdotool failed");
    if (!waitOnThread([&] { return watch.action.load() != int(Qt::IgnoreAction); }))
        return QStringLiteral("the other application never accepted the drop");
    return QString();
}

} // namespace

class xvfb_GridCellDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsBetweenWindows_data();
    void rowsBetweenWindows();
    void rowsToAnotherProcess_data();
    void rowsToAnotherProcess();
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

void xvfb_GridCellDrag::rowsToAnotherProcess_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("move") << true;
    QTest::newRow("copy") << false;
}

// The other process has its window placed and ready before the drag, and
// says so on its output; the drop there ends the drag here with that
// application's answer, a move taking the rows away.
void xvfb_GridCellDrag::rowsToAnotherProcess()
{
    QFETCH(bool, move);
    Peer peer(QPoint(700, 100));
    Window source(QStringLiteral("a"), QPoint(100, 100), GridViewOptions::MultiRowSelection);
    if (move)
        source.offerMove();
    // The source takes no drops itself: the drag's action turns from
    // refused to accepted only with the other process's answer.
    QObject::connect(source.view(), &GridViewBase::checkDragDrop, source.view(), [](DragDropArgs *args) {
        args->setAccepted(false);
        args->setHandled(true);
    });
    QVERIFY(source.show());
    QTRY_VERIFY_WITH_TIMEOUT(peer.isReady() || peer.hasEnded(), 60000);
    QVERIFY2(peer.isReady(), "the other process never placed its window");
    QCOMPARE(peer.rows, (QStringList{"b0", "b1", "b2", "b3", "b4", "b5"}));
    source.view()->selectRowRange(1, 2, SelectionOperators(SelectionOperator::Clear | SelectionOperator::Select));

    const QPoint from = cellCentre(source.grid, 1, 0);
    QVERIFY(from.x() >= 0);
    DragWatch watch(&source.grid);
    std::atomic<bool> done{false};
    QString failure;
    const int distance = QGuiApplication::styleHints()->startDragDistance() + 6;
    std::thread pointer([&] {
        failure = dragToAnotherProcess(watch, from, peer.dropPoint, distance);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 120000);
    pointer.join();
    QVERIFY(finished);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QTRY_COMPARE_WITH_TIMEOUT(peer.rows.size(), 8, 20000);
    QCOMPARE(peer.rows.mid(6), (QStringList{"a1", "a2"}));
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
