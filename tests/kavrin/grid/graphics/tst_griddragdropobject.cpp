/*
 * Drives drags through a real control, with simulated mouse input for drags that start inside it
 * and hand-made Qt drag events for those that come from outside. Each test builds a Host, whose
 * primitives and drag objects write to one shared log, and then checks that log against the state
 * of the control. A drag made on a press waits in state 1, reaches state 2 once the pointer has
 * moved far enough, and ends with the release. Ended objects may be deleted later than they are
 * dropped by the control, so the tests watch them through QPointer and wait for them to go.
 */
#include "RecordingPrimitive.h"

#include <QApplication>
#include <QMimeData>
#include <QPointer>
#include <QtTest>

using namespace GraphicsTest;
using Kavrin::GridDragDropObject;
using Kavrin::GridNativeDragObject;

namespace {

// Logs its life into the same log as the primitives.
class TestDrag : public GridDragDropObject
{
public:
    // With starts false the drag refuses in initialize(). With immediate true it tries to start on
    // the press itself instead of waiting for the pointer to move.
    TestDrag(QStringList *log, GraphicPrimitive *source, bool starts = true, bool immediate = false)
        : GridDragDropObject(source)
        , m_log(log)
        , m_starts(starts)
    {
        setImmediateStart(immediate);
    }
    bool deleteSelfOnMove = false;
    bool initialize() override
    {
        m_log->append(QStringLiteral("drag initialize"));
        // A refused start returns before the base class initialize() has run, so the base has set
        // nothing up at that point.
        return m_starts && GridDragDropObject::initialize();
    }
    void moveEvent(const QPoint &point) override
    {
        // Logged before the base class handles the move, so the entry is there even when the drag
        // is stopped further down.
        m_log->append(QStringLiteral("drag move target=%1").arg(target() ? "yes" : "no"));
        GridDragDropObject::moveEvent(point);
        // Stopping the control ends this drag while its own handler is still on the stack. It is
        // the last statement, so no member is touched afterwards.
        if (deleteSelfOnMove)
            static_cast<TestControl *>(source()->control())->stop();
    }
    void acceptEvent() override { m_log->append(QStringLiteral("drag accept")); }
    void endEvent() override
    {
        // Logged first, then handed to the base class.
        m_log->append(QStringLiteral("drag end"));
        GridDragDropObject::endEvent();
    }

private:
    QStringList *m_log;
    bool m_starts;
};

// Root (300 x 100) with S (10,10 80x80, the drag source), T2 (110,10 80x80,
// answers 2) and T1 (210,10 80x80, answers 1) inside its parent T0 that would accept.
struct Host
{
    Host()
    {
        control.resize(300, 100);
        control.setAcceptDrops(true);
        root = new Node(&log, QStringLiteral("root"), &control, QRect());
        source = new Node(&log, QStringLiteral("S"), root, QRect(10, 10, 80, 80));
        accepting = new Node(&log, QStringLiteral("T2"), root, QRect(110, 10, 80, 80));
        accepting->behaviour.dropResult = 2;
        auto *parent = new Node(&log, QStringLiteral("T0"), root, QRect(200, 0, 100, 100));
        parent->behaviour.dropResult = 2;
        // The rectangle is relative to T0, which starts at (200,0), so T1 lies at (210,10) in the
        // control.
        refusing = new Node(&log, QStringLiteral("T1"), parent, QRect(10, 10, 80, 80));
        refusing->behaviour.dropResult = 1;
        control.setRoot(root);
    }
    // Runs before the members are destroyed, so the primitives go while the control and the log
    // they point to still exist.
    ~Host() { delete control.rootPrimitive(); }
    bool show()
    {
        control.show();
        return QTest::qWaitForWindowExposed(&control);
    }
    QWindow *handle() { return control.windowHandle(); }

    // Declared before the control, so it is destroyed after it and can take entries until the
    // control is gone.
    QStringList log;
    TestControl control;
    Node *root;
    Node *source;
    Node *accepting;
    Node *refusing;
};

} // namespace

class tst_GridDragDropObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void shortClickNeverStarts();
    void failedStartLeavesNothing();
    void releaseOverTarget_data();
    void releaseOverTarget();
    void noHoverWhileDragging();
    void deletedInsideOwnHandler();
    void dragFromOutside_data();
    void dragFromOutside();
};

// Qt Test calls this after each test function and each data row, so a cursor or grab left behind
// is reported against the case that caused it.
void tst_GridDragDropObject::cleanup()
{
    // An object ended in a handler goes (with its cursor) on the next pass.
    QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void tst_GridDragDropObject::shortClickNeverStarts()
{
    Host host;
    QVERIFY(host.show());
    host.source->behaviour.createDrag = [&](GraphicPrimitive *self) { return new TestDrag(&host.log, self); };
    QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(20, 20));
    // The press has made the drag object, but it only waits: nothing has been logged by it yet.
    QCOMPARE(host.control.dragDropState(), 1);
    // One pixel is too short a way to start the drag. The other tests move 20 pixels for that.
    QTest::mouseMove(host.handle(), QPoint(21, 20));
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(21, 20));
    QCOMPARE(host.control.getDragDropObject(), nullptr);
    QVERIFY(host.log.filter(QLatin1String("drag ")).isEmpty());
}

void tst_GridDragDropObject::failedStartLeavesNothing()
{
    Host host;
    QVERIFY(host.show());
    // Refuses to start, and tries to start at once, so the whole attempt happens inside the press
    // below.
    host.source->behaviour.createDrag = [&](GraphicPrimitive *self) {
        return new TestDrag(&host.log, self, false, true);
    };
    QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(20, 20));
    // Exactly one entry: a drag that never started gets no move and no end event.
    QCOMPARE(host.log.filter(QLatin1String("drag ")), QStringList{"drag initialize"});
    QCOMPARE(host.control.getDragDropObject(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(20, 20));
}

void tst_GridDragDropObject::releaseOverTarget_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("target answering 2") << QPoint(150, 50) << true;
    // The point is inside T1, which spans 210 to 289. Its refusal is final, so the search does not
    // go on to T0, which would have answered 2.
    QTest::addRow("target answering 1 inside an accepting parent") << QPoint(250, 50) << false;
    // S ends at 89 and T2 starts at 110, so at 95 there is only the root under the pointer.
    QTest::addRow("nothing decides") << QPoint(95, 50) << false;
}

void tst_GridDragDropObject::releaseOverTarget()
{
    QFETCH(QPoint, point);
    QFETCH(bool, accepted);
    Host host;
    QVERIFY(host.show());
    // Becomes null when the object is deleted, which lets the last check wait for the deletion
    // without touching freed memory.
    QPointer<GridDragDropObject> object;
    host.source->behaviour.createDrag = [&](GraphicPrimitive *self) {
        object = new TestDrag(&host.log, self);
        return object.data();
    };
    QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(host.handle(), QPoint(40, 20));
    QCOMPARE(host.control.dragDropState(), 2);
    QCOMPARE(QWidget::mouseGrabber(), &host.control);
    QTest::mouseMove(host.handle(), point);
    // A refusing primitive never shows up as the target: it is null unless the drop would be
    // accepted.
    QCOMPARE(object->target() != nullptr, accepted);
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, point);
    QCOMPARE(host.log.filter(QLatin1String("drag accept")).size(), accepted ? 1 : 0);
    // The end event comes exactly once, whether or not the drop was accepted.
    QCOMPARE(host.log.filter(QLatin1String("drag end")).size(), 1);
    QCOMPARE(host.control.getDragDropObject(), nullptr);
    QTRY_VERIFY(!object);
}

void tst_GridDragDropObject::noHoverWhileDragging()
{
    Host host;
    QVERIFY(host.show());
    host.source->behaviour.createDrag = [&](GraphicPrimitive *self) { return new TestDrag(&host.log, self); };
    QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(host.handle(), QPoint(40, 20));
    // Drops the entries made by the press and the start of the drag, so only the next move is
    // judged.
    host.log.clear();
    QTest::mouseMove(host.handle(), QPoint(150, 50));
    QVERIFY(entries(host.log, "T2").isEmpty());
    // The primitive under the pointer stays frozen at the drag source while the drag runs,
    // although the pointer is now over T2.
    QCOMPARE(host.control.overGP(), host.source);
    // Where the end of the drag looks for the pointer.
    QCursor::setPos(host.control.mapToGlobal(QPoint(150, 50)));
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(150, 50));
    // Brought up to date as the drag ends, without a further move.
    QCOMPARE(host.control.overGP(), host.accepting);
    QCOMPARE(entries(host.log, "T2 over"), QStringList{"T2 over"});
}

void tst_GridDragDropObject::deletedInsideOwnHandler()
{
    Host host;
    QVERIFY(host.show());
    QPointer<GridDragDropObject> object;
    host.source->behaviour.createDrag = [&](GraphicPrimitive *self) {
        auto *drag = new TestDrag(&host.log, self);
        drag->deleteSelfOnMove = true;
        object = drag;
        return drag;
    };
    QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(20, 20));
    // This move starts the drag and also reaches moveEvent(), which stops it straight away.
    QTest::mouseMove(host.handle(), QPoint(40, 20));
    // The control has already let go of the object, even though its deletion may still be pending.
    QCOMPARE(host.control.getDragDropObject(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    // With the drag gone, further input must be handled as plain mouse events and must not reach
    // the old object.
    QTest::mouseMove(host.handle(), QPoint(150, 50));
    QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(150, 50));
    QVERIFY(host.log.filter(QLatin1String("drag accept")).isEmpty());
    QTRY_VERIFY(!object);
}

void tst_GridDragDropObject::dragFromOutside_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("dropped");
    QTest::addRow("over a target") << QPoint(150, 50) << true;
    QTest::addRow("over a refusing primitive") << QPoint(250, 50) << false;
}

void tst_GridDragDropObject::dragFromOutside()
{
    QFETCH(QPoint, point);
    QFETCH(bool, dropped);
    Host host;
    QVERIFY(host.show());
    // The events and the drag object only point to this data, so it has to outlive them.
    QMimeData mime;
    mime.setText(QStringLiteral("cells"));

    // Entering over a primitive makes it the target at once.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once, so events on the stack are fine and their accepted flag can be
    // read right after the call.
    QApplication::sendEvent(&host.control, &enter);
    QVERIFY(enter.isAccepted());
    auto *native = qobject_cast<GridNativeDragObject *>(host.control.getDragDropObject());
    QVERIFY(native);
    QCOMPARE(native->mimeData(), &mime);
    // The entering point (20,20) lies in S, so S becomes the source although the data came from
    // outside.
    QCOMPARE(native->source(), host.source);

    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&host.control, &move);
    QCOMPARE(move.isAccepted(), dropped);

    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&host.control, &drop);
    QCOMPARE(drop.isAccepted(), dropped);
    // The drop action is compared only for an accepted drop, where it must be the one proposed.
    if (dropped)
        QCOMPARE(drop.dropAction(), drop.proposedAction());
    // The drop ends the outside drag in both rows, also when it was refused.
    QCOMPARE(host.control.getDragDropObject(), nullptr);

    // Leaving ends an outside drag; entering again makes a new one.
    QDragEnterEvent again(QPoint(150, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&host.control, &again);
    QVERIFY(host.control.getDragDropObject());
    QDragLeaveEvent leave;
    QApplication::sendEvent(&host.control, &leave);
    QCOMPARE(host.control.getDragDropObject(), nullptr);
}

QTEST_MAIN(tst_GridDragDropObject)
#include "tst_griddragdropobject.moc"
