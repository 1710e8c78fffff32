/*
 * Checks how a control distributes window events over its tree of primitives. Most mouse input
 * enters through the native window, so it passes Qt's own delivery before the control finds the
 * primitive under the point; wheel events and keys are given to the control directly. The nodes
 * write what they receive to a shared log, with positions in their own coordinates, and the tests
 * compare those entries with the control's hovered, pressed and focused primitive. The window must
 * be shown first, since both its native handle and keyboard focus depend on that.
 */
#include "RecordingPrimitive.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace GraphicsTest;

namespace {

// A window with the control (200 x 100) above a line edit. The tree: root,
// A (10,10 80x80) with child C (20,20 30x30), and B (110,10 80x80).
struct Window
{
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        // Without margins and spacing the line edit starts right below the control, at y 100 of
        // the control's coordinates.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        control = new TestControl;
        control->setFixedSize(200, 100);
        control->setFocusPolicy(Qt::StrongFocus);
        edit = new QLineEdit;
        layout->addWidget(control);
        layout->addWidget(edit);
        // The empty rectangle is replaced in setRoot, which fits the root to the control.
        root = new Node(&log, QStringLiteral("root"), control, QRect());
        a = new Node(&log, QStringLiteral("A"), root, QRect(10, 10, 80, 80));
        // Relative to A, so in control coordinates C covers (30,30) to (59,59).
        c = new Node(&log, QStringLiteral("C"), a, QRect(20, 20, 30, 30));
        b = new Node(&log, QStringLiteral("B"), root, QRect(110, 10, 80, 80));
        control->setRoot(root);
    }
    // The root belongs to whoever set it.
    ~Window() { delete control->rootPrimitive(); }
    // Waits for activation as well as exposure: focus changes are only delivered to an active
    // window.
    bool show()
    {
        window.show();
        window.activateWindow();
        control->setFocus();
        return QTest::qWaitForWindowActive(&window) && QTest::qWaitForWindowExposed(&window);
    }
    // Null until the window has been shown, so call show() first.
    QWindow *handle() { return window.windowHandle(); }
    // Events sent to the native window take window coordinates, while the tests think in control
    // coordinates.
    QPoint at(const QPoint &controlPoint) const { return control->mapTo(&window, controlPoint); }

    // The log has to outlive the nodes that write to it, so it is declared before everything else.
    QStringList log;
    QWidget window;
    // Owned by the window, which became its parent through the layout.
    TestControl *control;
    QLineEdit *edit;
    Node *root;
    Node *a;
    Node *c;
    Node *b;
};

} // namespace

class tst_GraphicControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void clicks_data();
    void clicks();
    void pressedKeepsMouseOutside();
    void hoverOnlyOnChange();
    void tabReachesPrimitive();
    void wheelBubbles_data();
    void wheelBubbles();
    void focusAcrossWidgets_data();
    void focusAcrossWidgets();
    void deletedInsideHandler_data();
    void deletedInsideHandler();
    void setRootReplacesTree();
};

// Qt Test calls this after each row, when the row's locals are gone. Two or more remaining
// top-level widgets mean that a window or menu outlived its test.
void tst_GraphicControl::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().size() <= 1);
}

void tst_GraphicControl::clicks_data()
{
    QTest::addColumn<bool>("dbl");
    QTest::addColumn<QStringList>("expected");
    // The click at (130,30) is 20,20 in B, which starts at (110,10). The 1 is the value of
    // Qt::LeftButton.
    QTest::addRow("click") << false << QStringList{"B press 20,20 dbl=0", "B release 20,20 button=1"};
    // Qt delivers the second press of a double click as a double click event, so only one plain
    // press is expected, but two releases.
    QTest::addRow("double click") << true
                                  << QStringList{"B press 20,20 dbl=0", "B release 20,20 button=1",
                                                 "B dblclick 20,20", "B release 20,20 button=1"};
}

void tst_GraphicControl::clicks()
{
    QFETCH(bool, dbl);
    QFETCH(QStringList, expected);
    Window w;
    QVERIFY(w.show());
    const QPoint point = w.at(QPoint(130, 30));
    if (dbl)
        QTest::mouseDClick(w.handle(), Qt::LeftButton, {}, point);
    else
        QTest::mouseClick(w.handle(), Qt::LeftButton, {}, point);
    // Keep only the button entries; the log also holds hover, focus and paint entries that depend
    // on the surroundings.
    QStringList clicks;
    for (const QString &line : std::as_const(w.log)) {
        if (line.contains(QLatin1String(" press")) || line.contains(QLatin1String(" release"))
            || line.contains(QLatin1String(" dblclick")))
            clicks << line;
    }
    QCOMPARE(clicks, expected);
    // Both button flags must be reset by the last release, also after a double click.
    QVERIFY(!w.b->isLeftButtonPressed());
    QVERIFY(!w.b->isLeftButtonDblClicked());
    QCOMPARE(w.control->pressedGP(), nullptr);
}

void tst_GraphicControl::pressedKeepsMouseOutside()
{
    Window w;
    QVERIFY(w.show());
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(QPoint(40, 40)));
    QCOMPARE(w.control->pressedGP(), w.c);
    QVERIFY(w.c->isLeftButtonPressed());
    // Out over the line edit below and beyond the window.
    QTest::mouseMove(w.handle(), w.at(QPoint(40, 130)));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(QPoint(150, 115)));
    // C starts at (30,30), so (40,130) arrives as 10,100 and the release at (150,115) as 120,85.
    // Positions outside C are passed on as they are, not limited to its size.
    QVERIFY(entries(w.log, "C move").contains("C move 10,100"));
    QCOMPARE(entries(w.log, "C release"), QStringList{"C release 120,85 button=1"});
    QVERIFY(entries(w.log, "B ").filter(QRegularExpression(" (move|release|over)")).isEmpty());
    QVERIFY(!w.c->isLeftButtonPressed());
}

void tst_GraphicControl::hoverOnlyOnChange()
{
    Window w;
    QVERIFY(w.show());
    // The first two points lie in A beside C, so A is entered once. The third lies in C, which
    // means leaving A although C is its child.
    QTest::mouseMove(w.handle(), w.at(QPoint(15, 15)));
    QTest::mouseMove(w.handle(), w.at(QPoint(16, 16)));
    QTest::mouseMove(w.handle(), w.at(QPoint(40, 40)));
    QCOMPARE(entries(w.log, "A ").filter(QRegularExpression(" (over|out)$")), QStringList({"A over", "A out"}));
    QCOMPARE(entries(w.log, "C over"), QStringList{"C over"});
    QCOMPARE(w.control->overGP(), w.c);
    // Pressed: crossing B is tracked without notifications.
    w.log.clear();
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(QPoint(40, 40)));
    QTest::mouseMove(w.handle(), w.at(QPoint(130, 40)));
    QCOMPARE(w.control->overGP(), w.b);
    QVERIFY(w.log.filter(QRegularExpression(" (over|out)$")).isEmpty());
    // Let the button go, so that the held state does not carry over into the next test.
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(QPoint(130, 40)));
}

void tst_GraphicControl::tabReachesPrimitive()
{
    Window w;
    QVERIFY(w.show());
    w.b->setFocus();
    QCOMPARE(w.control->focusedGP(), w.b);
    // A plain widget would hand focus to the line edit on Tab. Here the key has to reach the
    // focused primitive instead.
    QTest::keyClick(w.control, Qt::Key_Tab);
    QTest::keyClick(w.control, Qt::Key_Backtab);
    QCOMPARE(entries(w.log, "B key"),
             QStringList({QStringLiteral("B key %1").arg(Qt::Key_Tab), QStringLiteral("B key %1").arg(Qt::Key_Backtab)}));
    // Not accepted by B: offered to the root as well, and still the widget keeps focus.
    QCOMPARE(entries(w.log, "root key").size(), 2);
    QCOMPARE(QApplication::focusWidget(), w.control);
}

void tst_GraphicControl::wheelBubbles_data()
{
    QTest::addColumn<bool>("overNothing");
    QTest::addColumn<QStringList>("expected");
    // The point (40,40) is over C, which does not accept the wheel; A does, so the root never sees
    // it.
    QTest::addRow("to the parent") << false << QStringList{"C wheel", "A wheel"};
    // With nothing under the pointer the search starts at the focused B and climbs to the root. A
    // accepts wheels but is not among B's parents, so it is not asked.
    QTest::addRow("over nothing, to the focused primitive") << true << QStringList{"B wheel", "root wheel"};
}

void tst_GraphicControl::wheelBubbles()
{
    QFETCH(bool, overNothing);
    QFETCH(QStringList, expected);
    Window w;
    QVERIFY(w.show());
    w.a->behaviour.acceptWheel = true;
    w.b->setFocus();
    // A transparent root takes its whole tree out of the hit test, so even C is no longer found at
    // (40,40).
    if (overNothing)
        w.root->setTransparent(true);
    QWheelEvent wheel(QPointF(40, 40), w.control->mapToGlobal(QPointF(40, 40)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.control, &wheel);
    QCOMPARE(w.log.filter(QLatin1String(" wheel")), expected);
}

void tst_GraphicControl::focusAcrossWidgets_data()
{
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QStringList>("expected");
    // A popup takes keyboard input only for a while, so the primitive must not be told that it
    // lost focus.
    QTest::addRow("popup menu") << true << QStringList{};
    QTest::addRow("another widget and back")
        << false
        << QStringList{QStringLiteral("B focusout %1").arg(Qt::OtherFocusReason),
                       QStringLiteral("B focusin %1").arg(Qt::TabFocusReason)};
}

void tst_GraphicControl::focusAcrossWidgets()
{
    QFETCH(bool, popup);
    QFETCH(QStringList, expected);
    Window w;
    QVERIFY(w.show());
    w.b->setFocus();
    // Drop the entry from giving B focus; only what follows is compared.
    w.log.clear();
    if (popup) {
        QMenu menu(w.control);
        menu.addAction(QStringLiteral("Item"));
        menu.popup(w.control->mapToGlobal(QPoint(130, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
        menu.close();
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    } else {
        // The two directions use different reasons, so the expected entries show that each reason
        // is passed through unchanged.
        w.edit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w.edit->hasFocus());
        w.control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.control->hasFocus());
    }
    QCOMPARE(w.log.filter(QLatin1String(" focus")), expected);
    // The control remembers its focused primitive while another widget has focus, which is how B
    // gets it back.
    QCOMPARE(w.control->focusedGP(), w.b);
}

void tst_GraphicControl::deletedInsideHandler_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addRow("hover") << "over";
    QTest::addRow("press") << "press";
    QTest::addRow("release") << "release";
    QTest::addRow("focus in") << "focusin";
    QTest::addRow("focus out") << "focusout";
}

void tst_GraphicControl::deletedInsideHandler()
{
    QFETCH(QString, handler);
    Window w;
    QVERIFY(w.show());
    w.b->behaviour.actOn = handler;
    // The node deletes itself while the control is still delivering the event to it, so the
    // control must not touch it after the handler returns.
    w.b->behaviour.act = [](GraphicPrimitive *self) { delete self; };
    // B gets focus and then loses it to A, which triggers either focus handler. From then on w.b
    // may dangle and is not used again.
    if (handler.startsWith("focus")) {
        w.b->setFocus();
        w.a->setFocus();
    }
    const QPoint point = w.at(QPoint(130, 30));
    QTest::mouseMove(w.handle(), point);
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, point);
    // A further move and a key would reach any pointer to B that the control had kept as hovered,
    // pressed or focused.
    QTest::mouseMove(w.handle(), w.at(QPoint(131, 31)));
    QTest::keyClick(w.control, Qt::Key_A);
    // Nothing after the entry that deleted it.
    const QStringList ofB = entries(w.log, "B ");
    QVERIFY(!ofB.isEmpty());
    QVERIFY2(ofB.last().startsWith(QStringLiteral("B ") + handler), qPrintable(ofB.join(", ")));
    // Only A is left, so B also removed itself from its parent.
    QCOMPARE(w.root->childrenGP().size(), 1);
    // The pointer is where B was, and the root below it has taken over the hover.
    QVERIFY(w.control->overGP() != nullptr);
    QCOMPARE(w.control->pressedGP(), nullptr);
}

void tst_GraphicControl::setRootReplacesTree()
{
    Window w;
    QVERIFY(w.show());
    bool oldGone = false;
    // Reports its own destruction through a flag, since a deleted node cannot be asked. The
    // destructor writes through the pointer unconditionally, so gone must be set right after
    // construction.
    struct Watched : Node
    {
        using Node::Node;
        bool *gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    // Sits two levels below the old root, so the flag shows that the deletion goes through the
    // whole tree.
    auto *watched = new Watched(&w.log, QStringLiteral("W"), w.a, QRect(0, 0, 5, 5));
    watched->gone = &oldGone;
    // Focus lies in the tree about to be deleted; it has to move to the new root and not stay on
    // A.
    w.a->setFocus();
    auto *root = new Node(&w.log, QStringLiteral("new"), w.control, QRect());
    w.control->setRoot(root);
    QVERIFY(oldGone);
    QCOMPARE(w.control->rootPrimitive(), root);
    QCOMPARE(root->rect(), w.control->rect());
    QCOMPARE(w.control->focusedGP(), root);
    QCOMPARE(entries(w.log, "new focusin"), QStringList{QStringLiteral("new focusin %1").arg(Qt::OtherFocusReason)});
    // This point used to hit C of the old tree.
    QCOMPARE(w.control->hitTest(QPoint(40, 40)), root);
}

QTEST_MAIN(tst_GraphicControl)
#include "tst_graphiccontrol.moc"
