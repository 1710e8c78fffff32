/*
 * Checks how BackstageWidget hosts a QWidget that lives in an off-screen shared window and is
 * painted and fed events by its host. Tests set a widget, call paintContent() where it must first
 * move into the shared window, then send events through the send_... methods and look at what
 * arrived. Recorder widgets log type and local position, and Fixture puts two of them side by side
 * so that a test can tell which one was hit. BackstageSharedWindow::count() is shared by the whole
 * process, so each test has to leave it at zero, which cleanup() verifies.
 */
#include "kavrin/frame/BackstageSharedWindow_p.h"
#include "kavrin/frame/BackstageWidget.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// Keeps the events a widget receives, with their local positions.
class Recorder : public QWidget
{
public:
    explicit Recorder(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Without tracking, Qt delivers moves to a widget just while a button is down; the hover
        // move in releaseGoesToPressedWidget() has none.
        setMouseTracking(true);
    }
    struct Entry
    {
        QEvent::Type type;
        QPoint pos;
    };
    // Kept in order of arrival, so tests can compare whole sequences. Tests clear it themselves
    // when they want to look at later events alone.
    QList<Entry> entries;
    QList<QEvent::Type> types() const
    {
        QList<QEvent::Type> result;
        for (const Entry &e : entries)
            result.append(e.type);
        return result;
    }
    // Copied into the accepted flag of each recorded mouse, wheel and context menu event. With
    // true, a sender that ignored the event beforehand can tell that it was delivered.
    bool acceptEvents = true;

protected:
    // Mouse, wheel and context menu events stop here: they are logged, get their accepted flag and
    // skip QWidget's own handling, which could change that flag. Enter and leave are logged too
    // but still go on to QWidget.
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            entries.append({e->type(), static_cast<QMouseEvent *>(e)->position().toPoint()});
            e->setAccepted(acceptEvents);
            return true;
        case QEvent::Wheel:
            entries.append({e->type(), static_cast<QWheelEvent *>(e)->position().toPoint()});
            e->setAccepted(acceptEvents);
            return true;
        case QEvent::ContextMenu:
            entries.append({e->type(), static_cast<QContextMenuEvent *>(e)->pos()});
            e->setAccepted(acceptEvents);
            return true;
        case QEvent::Enter:
        case QEvent::Leave:
            // The null point is a filler, as a Leave event has no position. Compare just the type
            // of these entries.
            entries.append({e->type(), QPoint()});
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }
};

// A host window with one backstage area; the hosted content is a container
// of two recorders side by side (each 50 x 30 at x 0 and 50).
struct Fixture
{
    // The content gets its size before setWidget(), and the final sync() moves it into the shared
    // window, so a test can send events straight away.
    Fixture()
        : host(new QWidget)
        , backstage(new BackstageWidget(host.get()))
        , content(new QWidget)
        , left(new Recorder(content))
        , right(new Recorder(content))
    {
        host->resize(300, 100);
        host->show();
        left->setGeometry(0, 0, 50, 30);
        right->setGeometry(50, 0, 50, 30);
        content->resize(100, 30);
        backstage->setWidget(content, QRect(10, 5, 100, 30));
        sync();
    }
    // Paints for the side effect: paintContent() brings the hosted widget's window, geometry and
    // visibility up to date. The image is thrown away, so its pixels need no fill.
    void sync()
    {
        QImage image(300, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        backstage->paintContent(painter);
    }
    // The global position is 500 pixels off the local one in both directions, so code that mixes
    // up the two yields positions the comparisons reject.
    std::unique_ptr<QMouseEvent> mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button,
                                       Qt::MouseButtons buttons)
    {
        return std::make_unique<QMouseEvent>(type, QPointF(pos), QPointF(pos), QPointF(pos + QPoint(500, 500)),
                                             button, buttons, Qt::NoModifier);
    }
    // Declared before the backstage widget, so it is destroyed after it: members go in reverse
    // order. The raw pointers below own nothing; the backstage widget deletes the content, and the
    // content its recorders.
    std::unique_ptr<QWidget> host;
    std::unique_ptr<BackstageWidget> backstage;
    QWidget *content;
    Recorder *left;
    Recorder *right;
};

// Searches the application's top-level widgets instead of asking BackstageSharedWindow::count(),
// so a window that is no longer counted but still exists is found.
int sharedWindowsAlive()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<BackstageSharedWindow *>(w) ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs each private slot as a test, apart from cleanup() and the slots ending in _data,
// which supply the rows for the test of the same name.
class TestBackstageWidget : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and every data row, when the test's local objects are gone. The count
    // must be zero before deferred deletes run; the search for leftover windows comes after them.
    void cleanup()
    {
        QCOMPARE(BackstageSharedWindow::count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(sharedWindowsAlive(), 0);
    }

    // Three backstage widgets on two hosts must give two shared windows: the first two share one,
    // the third has its own.
    void sharedWindowPerHost()
    {
        QWidget host;
        host.show();
        QWidget otherHost;
        auto first = std::make_unique<BackstageWidget>(&host);
        auto second = std::make_unique<BackstageWidget>(&host);
        auto third = std::make_unique<BackstageWidget>(&otherHost);
        QPointer<QLineEdit> firstEdit = new QLineEdit;
        first->setWidget(firstEdit);
        second->setWidget(new QLineEdit);
        third->setWidget(new QLineEdit);
        QImage image(200, 50, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // The shared windows are looked at after these paints, since painting is what moves a
        // hosted widget into its window.
        first->paintContent(painter);
        second->paintContent(painter);
        third->paintContent(painter);
        QCOMPARE(BackstageSharedWindow::count(), 2);
        QVERIFY(qobject_cast<BackstageSharedWindow *>(first->widget()->window()));
        QCOMPARE(first->widget()->window(), second->widget()->window());
        QVERIFY(third->widget()->window() != first->widget()->window());
        QVERIFY(!first->widget()->window()->isVisible() || host.isVisible());

        first.reset();
        QVERIFY(firstEdit.isNull()); // the hosted widget goes with its backstage widget
        // Still two, because the second backstage widget keeps the window of the first host in
        // use.
        QCOMPARE(BackstageSharedWindow::count(), 2);
        second.reset();
        third.reset();
        QCOMPARE(BackstageSharedWindow::count(), 0);
        // No deferred deletes are run before this check, so the windows must be gone as soon as
        // their last user is.
        QCOMPARE(sharedWindowsAlive(), 0);
    }

    // Covers the two ways a hosted widget can leave: replaced through setWidget(), or deleted
    // directly by someone else.
    void replacedAndDestroyedWidgets()
    {
        Fixture f;
        QWidget *window = f.content->window();
        // A replaced widget is detached and left to the caller.
        auto replaced = std::unique_ptr<QWidget>(f.content);
        auto *edit = new QLineEdit;
        f.backstage->setWidget(edit);
        // Having no parent matters for ownership: the unique_ptr is now the one owner, and a
        // remaining parent would delete the widget a second time.
        QCOMPARE(replaced->parentWidget(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The replaced widget has left its window, and setWidget() alone puts the new one into
        // none. That happens at the next paint, hence one window after sync().
        QCOMPARE(BackstageSharedWindow::count(), 0);
        f.sync();
        QCOMPARE(BackstageSharedWindow::count(), 1);
        QVERIFY(edit->window() != window);
        QVERIFY(qobject_cast<BackstageSharedWindow *>(edit->window()));
        // A hosted widget destroyed elsewhere detaches the backstage widget.
        delete edit;
        // The backstage widget has to notice the deletion by itself; a stale pointer would be used
        // by the sync() below.
        QCOMPARE(f.backstage->widget(), nullptr);
        QCOMPARE(BackstageSharedWindow::count(), 0);
        f.sync(); // nothing hosted: nothing to do
        QCOMPARE(BackstageSharedWindow::count(), 0);
    }

    // The inner rectangle is the area's size less the margins, in area coordinates. For the second
    // row: x 4, y 3, width 100 - 4 - 2 = 94, height 30 - 3 - 1 = 26.
    void innerGeometry_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QRect>("inner");
        QTest::addColumn<bool>("shown");
        QTest::addRow("no margins") << QRect(10, 5, 100, 30) << QMargins() << QRect(0, 0, 100, 30) << true;
        QTest::addRow("margins") << QRect(0, 0, 100, 30) << QMargins(4, 3, 2, 1) << QRect(4, 3, 94, 26) << true;
        // One empty dimension is enough to hide the widget, though the height of 30 is kept.
        QTest::addRow("zero size") << QRect(0, 0, 0, 30) << QMargins() << QRect(0, 0, 0, 30) << false;
        // 20 - 15 - 15 gives -10, which must become a width of 0 and not a negative one. The left
        // margin still sets x to 15.
        QTest::addRow("margins wider than area")
            << QRect(0, 0, 20, 30) << QMargins(15, 0, 15, 0) << QRect(15, 0, 0, 30) << false;
    }

    void innerGeometry()
    {
        QFETCH(QRect, geometry);
        QFETCH(QMargins, margins);
        QFETCH(QRect, inner);
        QFETCH(bool, shown);
        Fixture f;
        f.backstage->setGeometry(geometry);
        f.backstage->setMargins(margins);
        // Both rows with margins start at (0, 0), so the area must come out of setMargins() with
        // its geometry unchanged.
        if (!margins.isNull())
            QCOMPARE(f.backstage->geometry(), QRect(QPoint(0, 0), geometry.size()));
        f.backstage->setGeometry(geometry);
        f.sync();
        // The hosted widget sits at the margins, whatever the area's position.
        QCOMPARE(f.content->geometry(), inner);
        // isVisibleTo() asks whether the widget would show if its window did, so the result does
        // not depend on the state of the shared window itself.
        QCOMPARE(f.content->isVisibleTo(f.content->window()), shown);
        QCOMPARE(f.content->testAttribute(Qt::WA_Mapped), shown);
    }

    // Positions are relative to the content. The left recorder covers x 0 to 49 and the right one
    // starts at 50, so x 62 becomes 12 on the right, while (49, 29) is the last pixel of the left
    // one.
    void eventsReachTargetAtLocalPosition_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("onRight");
        QTest::addColumn<QPoint>("local");
        QTest::addRow("press left") << "press" << QPoint(7, 4) << false << QPoint(7, 4);
        QTest::addRow("press right") << "press" << QPoint(62, 20) << true << QPoint(12, 20);
        QTest::addRow("double click") << "double" << QPoint(55, 1) << true << QPoint(5, 1);
        QTest::addRow("wheel") << "wheel" << QPoint(49, 29) << false << QPoint(49, 29);
        QTest::addRow("context menu") << "context" << QPoint(99, 0) << true << QPoint(49, 0);
    }

    // Each kind of event goes through its own send_... method, and the same checks follow for all
    // of them.
    void eventsReachTargetAtLocalPosition()
    {
        QFETCH(QString, kind);
        QFETCH(QPoint, pos);
        QFETCH(bool, onRight);
        QFETCH(QPoint, local);
        Fixture f;
        // The area lies at (10, 5) on the view; its margins move the content.
        f.backstage->setMargins(3, 2, 0, 0);
        // The area grows by the margins, 100 + 3 by 30 + 2, so the content keeps its full 100 x
        // 30.
        f.backstage->setGeometry(QRect(0, 0, 103, 32));
        f.sync();
        // Converts a content position to an area position. For "press right", (62, 20) is sent as
        // (65, 22); taking off the margins and then the recorder's x of 50 gives (12, 20).
        const QPoint at = pos + QPoint(3, 2);
        bool accepted = false;
        QEvent::Type expected = QEvent::None;
        if (kind == "press" || kind == "double") {
            const QEvent::Type type = kind == "press" ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick;
            auto e = f.mouse(type, at, Qt::LeftButton, Qt::LeftButton);
            // Events start out accepted, so without this the check below would pass even if nobody
            // received the event.
            e->ignore();
            kind == "press" ? f.backstage->send_mousePressEvent(e.get()) : f.backstage->send_mouseDoubleClickEvent(e.get());
            accepted = e->isAccepted();
            expected = type;
        } else if (kind == "wheel") {
            QWheelEvent e(at, at + QPoint(500, 500), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            e.ignore();
            f.backstage->send_wheelEvent(&e);
            accepted = e.isAccepted();
            expected = QEvent::Wheel;
        } else {
            QContextMenuEvent e(QContextMenuEvent::Mouse, at, at + QPoint(500, 500));
            e.ignore();
            f.backstage->send_contextMenuEvent(&e);
            accepted = e.isAccepted();
            expected = QEvent::ContextMenu;
        }
        Recorder *target = onRight ? f.right : f.left;
        Recorder *other = onRight ? f.left : f.right;
        QVERIFY(accepted);
        // Exactly one entry: the event is not delivered twice, and a press brings no Enter with
        // it.
        QCOMPARE(target->entries.size(), 1);
        QCOMPARE(target->entries.first().type, expected);
        QCOMPARE(target->entries.first().pos, local);
        QVERIFY(other->entries.isEmpty());
    }

    // Two cases where nothing may be delivered: a position beside the content, and content that is
    // disabled.
    void outsideAndDisabled()
    {
        Fixture f;
        // x 150 lies beyond the content's width of 100.
        auto outside = f.mouse(QEvent::MouseButtonPress, QPoint(150, 10), Qt::LeftButton, Qt::LeftButton);
        f.backstage->send_mousePressEvent(outside.get());
        QVERIFY(f.left->entries.isEmpty() && f.right->entries.isEmpty());

        // Disabling the content disables the recorders in it as well.
        f.content->setEnabled(false);
        auto press = f.mouse(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        // Set to the opposite of the expected result, so that the ignored flag has to come from
        // the backstage widget.
        press->accept();
        f.backstage->send_mousePressEvent(press.get());
        QVERIFY(!press->isAccepted());
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        f.backstage->send_keyPressEvent(&key, QPoint());
        QVERIFY(!key.isAccepted());
        QVERIFY(f.left->entries.isEmpty());
    }

    // A press at x 10 on the left recorder is dragged to x 70, over the right one, and released
    // there. Move and release must both stay with the left recorder.
    void releaseGoesToPressedWidget()
    {
        Fixture f;
        auto press = f.mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        f.backstage->send_mousePressEvent(press.get());
        auto move = f.mouse(QEvent::MouseMove, QPoint(70, 10), Qt::NoButton, Qt::LeftButton);
        f.backstage->send_mouseMoveEvent(move.get());
        auto release = f.mouse(QEvent::MouseButtonRelease, QPoint(70, 10), Qt::LeftButton, Qt::NoButton);
        f.backstage->send_mouseReleaseEvent(release.get());

        // The pressed widget keeps the sequence, positions relative to itself.
        QCOMPARE(f.left->types(),
                 (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::Enter, QEvent::MouseMove,
                                      QEvent::MouseButtonRelease, QEvent::Leave}));
        // Entry 3 is the release. The left recorder sits at the content's origin, so its local x
        // is 70, outside its own width of 50.
        QCOMPARE(f.left->entries.at(3).pos, QPoint(70, 10));
        // Enter and leave follow the cursor.
        QCOMPARE(f.right->types(), QList<QEvent::Type>{QEvent::Enter});

        // After the release a move goes to the widget under the cursor.
        f.left->entries.clear();
        auto hover = f.mouse(QEvent::MouseMove, QPoint(71, 10), Qt::NoButton, Qt::NoButton);
        f.backstage->send_mouseMoveEvent(hover.get());
        QCOMPARE(f.right->types(), (QList<QEvent::Type>{QEvent::Enter, QEvent::MouseMove}));
        QVERIFY(f.left->entries.isEmpty());
    }

    // The press was made with the left button, but the move reports just the right one. The left
    // button must have been released unseen, so the left recorder loses its hold and events go by
    // cursor position again.
    void moveWithOtherButtonsEndsGrab()
    {
        Fixture f;
        auto press = f.mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        f.backstage->send_mousePressEvent(press.get());
        auto move = f.mouse(QEvent::MouseMove, QPoint(70, 10), Qt::NoButton, Qt::RightButton);
        f.backstage->send_mouseMoveEvent(move.get());
        QCOMPARE(f.right->types(), (QList<QEvent::Type>{QEvent::Enter, QEvent::MouseMove}));
        // No Enter was delivered to the left recorder, and no Leave follows either.
        QCOMPARE(f.left->types(), QList<QEvent::Type>{QEvent::MouseButtonPress});
        auto release = f.mouse(QEvent::MouseButtonRelease, QPoint(70, 10), Qt::RightButton, Qt::NoButton);
        f.backstage->send_mouseReleaseEvent(release.get());
        QCOMPARE(f.right->types().last(), QEvent::MouseButtonRelease);
    }

    // The backstage widget shows the cursor of the hosted child under the mouse, from the over
    // event until the out event.
    void overAndOut()
    {
        Fixture f;
        f.right->setCursor(Qt::IBeamCursor);
        QVERIFY(!f.backstage->hasCursor());
        f.backstage->send_mouseOverEvent(QPoint(60, 10));
        QCOMPARE(f.right->types(), QList<QEvent::Type>{QEvent::Enter});
        QVERIFY(f.backstage->hasCursor());
        QCOMPARE(f.backstage->cursor().shape(), Qt::IBeamCursor);
        f.backstage->send_mouseOutEvent(QPoint(-1, -1));
        QCOMPARE(f.right->types(), (QList<QEvent::Type>{QEvent::Enter, QEvent::Leave}));
        QVERIFY(!f.backstage->hasCursor());
        // The forbidden cursor is what cursor() returns when there is none to show, so callers
        // should ask hasCursor() first.
        QCOMPARE(f.backstage->cursor().shape(), Qt::ForbiddenCursor);
    }

    // Uses a real button, which emits clicked() just when it gets both the press and the release
    // inside its bounds.
    void buttonClickedThroughForwarding()
    {
        QWidget host;
        host.show();
        BackstageWidget backstage(&host);
        auto *button = new QPushButton(QStringLiteral("Go"));
        button->resize(80, 24);
        backstage.setWidget(button);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QImage image(100, 30, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        backstage.paintContent(painter);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(20, 10), QPointF(20, 10), QPointF(220, 210), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            type == QEvent::MouseButtonPress ? backstage.send_mousePressEvent(&e) : backstage.send_mouseReleaseEvent(&e);
            QVERIFY(e.isAccepted());
        }
        QCOMPARE(clicked.count(), 1);
    }

    // Walks focus and typing through content with two fields: focus in, Tab to the first, type,
    // Tab to the second, type, commit input method text, focus out. Each step relies on the focus
    // left by the one before.
    void keysAndFocus()
    {
        QWidget host;
        host.show();
        // hasFocus() is true just for the application's focus widget, which needs an active
        // window, so the test waits for one first.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        BackstageWidget backstage(&host);
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *first = new QLineEdit;
        auto *second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        content->resize(120, 60);
        backstage.setWidget(content);
        backstage.activate();

        // Activating alone must not give focus; that takes the focus event.
        QVERIFY(!backstage.hasFocusItem());
        backstage.send_focusInEvent(Qt::TabFocusReason);
        // The content had no focus child yet: it takes focus itself, and a
        // Tab moves into its first field.
        QVERIFY(content->hasFocus());
        QVERIFY(backstage.hasFocusItem());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        backstage.send_keyPressEvent(&enter, QPoint());
        QVERIFY(enter.isAccepted());
        QVERIFY(first->hasFocus());
        QVERIFY(backstage.hasFocusItem());
        // Compared with the attribute of the content itself, not of the line edit that now has
        // focus.
        QVERIFY(backstage.isInputMethodSupported() == content->testAttribute(Qt::WA_InputMethodEnabled));

        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        backstage.send_keyPressEvent(&a, QPoint());
        QCOMPARE(first->text(), QStringLiteral("a"));
        // The query is answered by the focused field, as the content has no text of its own.
        QCOMPARE(backstage.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a"));

        // Tab moves inside the content and is taken; past the last field it
        // comes back ignored so that the host moves focus on.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        backstage.send_keyPressEvent(&tab, QPoint());
        QVERIFY(tab.isAccepted());
        QVERIFY(second->hasFocus());
        QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        backstage.send_keyPressEvent(&b, QPoint());
        QCOMPARE(second->text(), QStringLiteral("b"));

        QInputMethodEvent compose;
        // A commit without any preedit text goes in at the cursor, here after the "b" typed
        // before.
        compose.setCommitString(QStringLiteral("c"));
        backstage.send_inputMethodEvent(&compose);
        QCOMPARE(second->text(), QStringLiteral("bc"));

        backstage.send_focusOutEvent(Qt::TabFocusReason);
        QVERIFY(!backstage.hasFocusItem());
    }

    // The hosted line edit is the sole field, so Tab has nowhere to go inside. It must come back
    // ignored, or the host could not move focus on and the user would be stuck.
    void tabThatCannotMoveComesBackIgnored()
    {
        QWidget host;
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        BackstageWidget backstage(&host);
        auto *edit = new QLineEdit;
        backstage.setWidget(edit);
        backstage.activate();
        backstage.send_focusInEvent(Qt::TabFocusReason);
        QVERIFY(edit->hasFocus());
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        backstage.send_keyPressEvent(&tab, QPoint());
        QVERIFY(!tab.isAccepted());
    }

    // The context is held as an int and cast back in the test. An action with window context must
    // not fire, even when it is enabled and its keys match.
    void shortcutOfChildAction_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("triggered");
        QTest::addRow("widget with children") << int(Qt::WidgetWithChildrenShortcut) << true << true;
        QTest::addRow("disabled action") << int(Qt::WidgetWithChildrenShortcut) << false << false;
        QTest::addRow("window context") << int(Qt::WindowShortcut) << true << false;
    }

    void shortcutOfChildAction()
    {
        QFETCH(int, context);
        QFETCH(bool, enabled);
        QFETCH(bool, triggered);
        Fixture f;
        // The action belongs to a recorder inside the content, so the search for a matching
        // shortcut has to reach into child widgets.
        auto *action = new QAction(f.right);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        action->setShortcutContext(Qt::ShortcutContext(context));
        action->setEnabled(enabled);
        f.right->addAction(action);
        QSignalSpy spy(action, &QAction::triggered);
        QKeyEvent e(QEvent::ShortcutOverride, Qt::Key_K, Qt::ControlModifier);
        f.backstage->send_shortcutEvent(&e);
        QCOMPARE(spy.count(), triggered ? 1 : 0);
        // Accepted exactly when an action fired; otherwise the key stays free for others to
        // handle.
        QCOMPARE(e.isAccepted(), triggered);
        // A bare modifier is never a shortcut.
        QKeyEvent ctrl(QEvent::ShortcutOverride, Qt::Key_Control, Qt::ControlModifier);
        f.backstage->send_shortcutOverrideEvent(&ctrl);
        QVERIFY(!ctrl.isAccepted());
    }

    // Compares the painting with a direct render of the same button, in three steps: fully
    // transparent, placed by the host, and clipped.
    void paintsHostedWidget()
    {
        QWidget host;
        host.show();
        BackstageWidget backstage(&host);
        auto *button = new QPushButton(QStringLiteral("Paint me"));
        button->resize(90, 26);
        backstage.setWidget(button, QRect(20, 10, 90, 26));

        QImage faded(140, 50, QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        {
            // The block ends the painter before the image is compared. The same is done for the
            // two other images.
            QPainter painter(&faded);
            painter.setOpacity(0.0);
            backstage.paintContent(painter);
        }
        // Synchronised, but nothing painted.
        QCOMPARE(button->size(), QSize(90, 26));
        QVERIFY(button->isVisibleTo(button->window()));
        QImage empty(140, 50, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        QCOMPARE(faded, empty);

        QImage image(140, 50, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            // paintContent() draws at the painter's origin and does not add the area's position of
            // (20, 10); doing both would put the button at (40, 20).
            painter.translate(20, 10); // the host places the area
            backstage.paintContent(painter);
        }
        QImage expected(90, 26, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the window background out, so the image
        // stays transparent where the button paints nothing.
        button->render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(image.copy(20, 10, 90, 26), expected);
        // Guards the comparison above, which two blank images would pass as well.
        QVERIFY(expected != empty.copy(0, 0, 90, 26));

        // A clip limits what is painted.
        QImage clipped(140, 50, QImage::Format_ARGB32_Premultiplied);
        clipped.fill(Qt::transparent);
        {
            QPainter painter(&clipped);
            painter.translate(20, 10);
            // Set after the translation, so it is in area coordinates: columns 0 to 29 there are
            // 20 to 49 in the image. The remaining 60 columns must stay blank.
            painter.setClipRect(QRect(0, 0, 30, 26));
            backstage.paintContent(painter);
        }
        QCOMPARE(clipped.copy(20, 10, 30, 26), expected.copy(0, 0, 30, 26));
        QCOMPARE(clipped.copy(50, 10, 60, 26), empty.copy(0, 0, 60, 26));
    }

    // A repaint inside the hosted widget has to reach the host through changed(), with rectangles
    // moved by the margins.
    void editReportsChange()
    {
        QWidget host;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        BackstageWidget backstage(&host);
        auto *edit = new QLineEdit;
        edit->resize(100, 24);
        backstage.setWidget(edit, QRect(0, 0, 100, 24));
        backstage.setMargins(5, 5, 0, 0);
        backstage.setGeometry(QRect(0, 0, 105, 29));
        QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&image);
            backstage.paintContent(painter);
        }
        // Lets updates left over from showing and the first paint run out before the spy is
        // attached, so they are less likely to be taken for the text change.
        QCoreApplication::processEvents();
        QSignalSpy changed(&backstage, &BackstageWidget::changed);
        edit->setText(QStringLiteral("changed text"));
        // The repaint is handled later by the event loop, so this keeps processing events until
        // the signal arrives or the wait times out.
        QTRY_VERIFY(changed.count() > 0);
        QRectF united;
        // One change may arrive as several signals, each with a list of rectangles, so all of them
        // are joined before the check.
        for (const QList<QVariant> &arguments : changed)
            for (const QRectF &r : arguments.first().value<QList<QRectF>>())
                united |= r;
        // Reported in the area's coordinates: inside the hosted widget's place.
        QVERIFY(!united.isEmpty());
        QVERIFY2(QRectF(5, 5, 100, 24).contains(united), qPrintable(QStringLiteral("%1 %2 %3 %4")
                     .arg(united.x()).arg(united.y()).arg(united.width()).arg(united.height())));
    }

    // The host dies before the backstage widget. The shared window must go at once without taking
    // the hosted widget with it.
    void hostDestroyedDetaches()
    {
        auto host = std::make_unique<QWidget>();
        host->show();
        BackstageWidget backstage(host.get());
        // A QPointer turns null when its widget is deleted, which is how the check below sees that
        // the line edit survived.
        QPointer<QLineEdit> edit = new QLineEdit;
        backstage.setWidget(edit);
        QImage image(100, 30, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        backstage.paintContent(painter);
        painter.end();
        QCOMPARE(BackstageSharedWindow::count(), 1);
        host.reset();
        QCOMPARE(BackstageSharedWindow::count(), 0);
        QVERIFY(edit); // still the backstage widget's
        QCOMPARE(edit->parentWidget(), nullptr);
    }

    // The screen position is the global position plus the margins plus the child's own offset. For
    // the child, x is 400 + 2 + 7 = 409 and y is 250 + 1 + 3 = 254.
    void placedBeforeFirstPaint()
    {
        // Placed from code before any paint moved it into the shared window:
        // the hosted widget answers the place on the screen all the same.
        auto host = std::make_unique<QWidget>();
        host->show();
        BackstageWidget backstage(host.get());
        auto *content = new QWidget;
        auto *child = new QWidget(content);
        child->setGeometry(7, 3, 20, 10);
        backstage.setMargins(2, 1, 0, 0);
        backstage.setWidget(content, QRect(0, 0, 100, 30));
        backstage.setGlobalPos(QPointF(400, 250));
        QCOMPARE(content->mapToGlobal(QPoint(0, 0)), QPoint(402, 251));
        QCOMPARE(child->mapToGlobal(QPoint(0, 0)), QPoint(409, 254));
        // A second placement replaces the first instead of adding to it: 30 + 2 + 7 = 39 and 40 +
        // 1 + 3 = 44.
        backstage.setGlobalPos(QPointF(30, 40));
        QCOMPARE(child->mapToGlobal(QPoint(0, 0)), QPoint(39, 44));
    }

    void globalPosRequestReachesTheHost()
    {
        Fixture f;
        // A second hosted set, there to show that a request goes just to the backstage widget that
        // hosts the given widget.
        Fixture other;
        QSignalSpy requested(f.backstage.get(), &BackstageWidget::globalPosRequested);
        QSignalSpy otherRequested(other.backstage.get(), &BackstageWidget::globalPosRequested);
        // The static call has to find the backstage widget from the widget alone, whether it is a
        // child of the hosted content or the content itself.
        QVERIFY(BackstageWidget::requestGlobalPos(f.right));
        QVERIFY(BackstageWidget::requestGlobalPos(f.content));
        QCOMPARE(requested.count(), 2);
        QCOMPARE(otherRequested.count(), 0);
        QWidget loose;
        // A widget that is not hosted, or a null pointer, gives false and emits nothing, so
        // callers can pass any widget.
        QVERIFY(!BackstageWidget::requestGlobalPos(&loose));
        QVERIFY(!BackstageWidget::requestGlobalPos(nullptr));
        QCOMPARE(requested.count(), 2);
    }
};

// Creates the QApplication the widgets need and runs the tests. The include after it brings in the
// meta-object code, which a Q_OBJECT class declared in a .cpp file requires.
QTEST_MAIN(TestBackstageWidget)
#include "tst_backstagewidget.moc"
