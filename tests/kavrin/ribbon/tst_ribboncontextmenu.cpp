/*
 * Checks the context menu of the ribbon bar: the entries it offers in different states, what
 * choosing them does, and how a receiver of showRibbonContextMenu can extend or suppress it. Each
 * test builds its window with makeWindow() and cleanup() destroys it, so bar() may be used only in
 * between. The entry list is read from a menu made directly by createContextMenu(), while the
 * behaviour tests send a context menu event through rightClick(). Checks that must run while a
 * menu or modal dialog is open are queued on a zero timer before it opens.
 */
#include "RibbonDemo.h"

#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonBarCustomizePage.h"
#include "kavrin/ribbon/RibbonCustomizeDialog.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/styles/CommonStyle.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

RibbonBarPrivate *d(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar);
}

// Texts of the menu's entries; a separator reads "-".
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Returns the first entry whose text matches exactly, or null. contents() relies on the null to
// tell that the quick access entries are absent.
QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// These texts are both the expected contents and the keys entry() searches by, so they must match
// the menu's wording exactly. The position entry has two texts, because it names the place the bar
// would move to.
const QString customizeQuick = QStringLiteral("Customize Quick Access Toolbar...");
const QString showBelow = QStringLiteral("Show Quick Access Toolbar Below the Ribbon");
const QString showAbove = QStringLiteral("Show Quick Access Toolbar Above the Ribbon");
const QString customizeRibbon = QStringLiteral("Customize the Ribbon...");
const QString minimize = QStringLiteral("Minimize the Ribbon");

} // namespace

class tst_RibbonContextMenu : public QObject
{
    Q_OBJECT

private:
    // Null until makeWindow() and again after cleanup(). bar() dereferences it without a check.
    std::unique_ptr<RibbonMainWindow> m_window;

    RibbonBar *bar() const { return m_window->ribbonBar(); }

    // Returns false when the window is not exposed in time, so callers wrap it in QVERIFY to stop
    // there. With quickActions 0 the quick access bar has no commands, which shortens the menu.
    bool makeWindow(int quickActions)
    {
        m_window.reset(new RibbonMainWindow);
        m_window->setCentralWidget(new QTextEdit);
        RibbonBar *ribbon = m_window->ribbonBar();
        ribbon->addPage(QStringLiteral("&Home"))->addGroup(QStringLiteral("Clipboard"));
        for (int i = 0; i < quickActions; ++i)
            ribbon->quickAccessBar()->addAction(RibbonDemo::icon(800 + i), QStringLiteral("Quick %1").arg(i + 1));
        m_window->resize(800, 400);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    // A right click on the free end of the tab row; whileOpen runs with the
    // open menu (null when none opened) and must close it.
    void rightClick(const std::function<void(QMenu *)> &whileOpen)
    {
        bool ran = false;
        // Queued before the event is sent: if the menu runs its own event loop inside sendEvent(),
        // the timer fires there, while the menu is still the active popup. Without a popup the
        // cast of null hands null to whileOpen.
        QTimer::singleShot(0, this, [&] {
            ran = true;
            whileOpen(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        });
        // As the window sends it: to the widget under the pointer, passed up
        // to its parents while they ignore it.
        RibbonTabBar *tabs = d(bar())->tabBar();
        const QPoint pos(tabs->width() - 10, tabs->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tabs->mapToGlobal(pos));
        QCoreApplication::sendEvent(tabs, &event);
        // When no menu opens, sendEvent() returns before the timer has fired. The wait lets it
        // fire now, since the lambda refers to ran and whileOpen, which are gone once this
        // function returns.
        if (!ran)
            QTRY_VERIFY(ran);
    }

private Q_SLOTS:
    void initTestCase()
    {
        CommonStyle::ensureStyle();
        // The cast is not checked, so ensureStyle() has to come first. The setting is made once on
        // the application's style and holds for all tests here.
        qobject_cast<CommonStyle *>(QApplication::style())->setAnimationEnabled(false);
    }

    void cleanup()
    {
        m_window.reset();
        // Retried because deferred deletions need the event loop. A menu or dialog that outlives
        // its window as a top-level widget fails the test here rather than disturbing the next
        // one.
        QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    // The quick access entries and their separator are expected only when that bar has commands
    // and is not hidden. The move entry names the opposite of the current position: a bar below
    // the ribbon gets showAbove. Being minimized changes no text, only the check mark tested in
    // contents().
    void contents_data()
    {
        QTest::addColumn<int>("quickActions");
        QTest::addColumn<bool>("quickHidden");
        QTest::addColumn<bool>("below");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("quick access above") << 2 << false << false << false
                                            << QStringList{customizeQuick, showBelow, "-", customizeRibbon, minimize};
        QTest::addRow("quick access below") << 2 << false << true << false
                                            << QStringList{customizeQuick, showAbove, "-", customizeRibbon, minimize};
        QTest::addRow("no quick commands") << 0 << false << false << false << QStringList{customizeRibbon, minimize};
        QTest::addRow("quick access hidden") << 2 << true << false << false << QStringList{customizeRibbon, minimize};
        QTest::addRow("minimized") << 1 << false << false << true
                                   << QStringList{customizeQuick, showBelow, "-", customizeRibbon, minimize};
    }

    void contents()
    {
        QFETCH(int, quickActions);
        QFETCH(bool, quickHidden);
        QFETCH(bool, below);
        QFETCH(bool, minimized);
        QFETCH(QStringList, expected);
        QVERIFY(makeWindow(quickActions));
        if (below)
            bar()->setQuickAccessBarPosition(RibbonBar::BottomPosition);
        bar()->setMinimized(minimized);
        if (quickHidden)
            bar()->quickAccessBar()->hide();
        // createContextMenu() leaves the menu to its caller, so the unique_ptr deletes it at the
        // end of the row.
        std::unique_ptr<QMenu> menu(d(bar())->createContextMenu());
        QVERIFY(menu);
        QCOMPARE(entries(menu.get()), expected);
        // Used without a null check because the comparison above has already proved the entry
        // present in the row. The quick access entry further down is missing in two rows and
        // therefore is guarded.
        QAction *minimizeAction = entry(menu.get(), minimize);
        QVERIFY(minimizeAction->isCheckable() && minimizeAction->isVisible());
        QCOMPARE(minimizeAction->isChecked(), minimized);
        QCOMPARE(entry(menu.get(), customizeRibbon)->objectName(), QStringLiteral("customizeRibbonBar"));
        if (QAction *quick = entry(menu.get(), customizeQuick))
            QCOMPARE(quick->objectName(), QStringLiteral("customizeQAToolBar"));
    }

    // With the backstage view open, both ways to the menu must be closed: createContextMenu()
    // returns null, and a right click opens nothing and emits no signal.
    void noMenuWithBackstage()
    {
        QVERIFY(makeWindow(1));
        bar()->addSystemButton(QStringLiteral("&File"));
        auto *view = new RibbonBackstageView(m_window.get());
        view->addAction(QStringLiteral("&Save"));
        RibbonSystemButton *button = bar()->systemButton();
        button->setBackstage(view);
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(view->isVisible());
        QVERIFY(!d(bar())->createContextMenu());
        QSignalSpy spy(bar(), &RibbonBar::showRibbonContextMenu);
        // Null is the expected argument here, so there is no menu to close.
        rightClick([](QMenu *menu) {
            QVERIFY(!menu);
        });
        QCOMPARE(spy.size(), 0);
        // Closed again, the bar has its menu back.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->isVisible());
        std::unique_ptr<QMenu> menu(d(bar())->createContextMenu());
        QVERIFY(menu);
    }

    // The last two rows choose the same entry from opposite states: "restore" starts minimized,
    // finds the entry checked and ends with the ribbon open. The position is stored as int and
    // compared as int.
    void entriesToggleModes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("startMinimized");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<int>("position");
        QTest::addRow("move below") << showBelow << false << false << int(RibbonBar::BottomPosition);
        QTest::addRow("minimize") << minimize << false << true << int(RibbonBar::TopPosition);
        QTest::addRow("restore") << minimize << true << false << int(RibbonBar::TopPosition);
    }

    void entriesToggleModes()
    {
        QFETCH(QString, command);
        QFETCH(bool, startMinimized);
        QFETCH(bool, minimized);
        QFETCH(int, position);
        QVERIFY(makeWindow(2));
        bar()->setMinimized(startMinimized);
        QSignalSpy spy(bar(), &RibbonBar::showRibbonContextMenu);
        QPointer<QMenu> shown;
        rightClick([&](QMenu *menu) {
            QVERIFY(menu);
            shown = menu;
            QAction *action = entry(menu, command);
            QVERIFY(action);
            // Only "restore" expects a check mark: "move below" and "minimize" both start with
            // startMinimized false.
            QCOMPARE(action->isChecked(), startMinimized && command == minimize);
            // A click on the entry's centre goes through the menu's own mouse handling, which also
            // closes the menu as rightClick() requires.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        QCOMPARE(spy.size(), 1);
        // Must be compared before the event loop runs again: shown becomes null as soon as the
        // menu is deleted, while the spy keeps the bare pointer.
        QCOMPARE(spy.at(0).at(0).value<QMenu *>(), shown.data());
        QCOMPARE(bar()->isMinimized(), minimized);
        QCOMPARE(int(bar()->quickAccessBarPosition()), position);
        // Made per click, gone when closed.
        QTRY_VERIFY(shown.isNull());
    }

    // Each customize command opens the dialog on its own page, whatever page was left showing,
    // while a direct showCustomizeDialog() leaves the page alone. Every step therefore switches
    // the dialog away from the page the next step must prove.
    void customizeCommandsChoosePage()
    {
        QVERIFY(makeWindow(2));
        QCOMPARE(d(bar())->customizePage(), RibbonBarPrivate::CustomizeKeepPage);
        // index of the shown page of the modal dialog, -1 when none ran; the
        // dialog is then switched to switchTo (when >= 0) and cancelled.
        int shownPage = -1;
        // Has to be called before the dialog opens, because the modal loop is what runs the queued
        // lambda. switchTo is captured by value since the lambda outlives this call; shownPage
        // belongs to the test and is captured by reference.
        auto inspectDialog = [this, &shownPage](int switchTo) {
            shownPage = -1;
            QTimer::singleShot(0, this, [&shownPage, switchTo] {
                auto *dialog = qobject_cast<RibbonCustomizeDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QCOMPARE(dialog->pageCount(), 2);
                QVERIFY(qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->page(0)));
                QVERIFY(qobject_cast<RibbonBarCustomizePage *>(dialog->page(1)));
                for (int i = 0; i < dialog->pageCount(); ++i) {
                    if (dialog->page(i)->isVisible())
                        shownPage = i;
                }
                // Switching comes after the search for the visible page, so shownPage holds the
                // page the dialog opened with and switchTo becomes the page it was left on.
                if (switchTo >= 0)
                    dialog->setCurrentPage(dialog->page(switchTo));
                dialog->reject();
            });
        };
        auto choose = [&](const QString &command, int switchTo) {
            rightClick([&](QMenu *menu) {
                QVERIFY(menu);
                // Queued from inside the open menu, directly before the click. Queued any earlier,
                // the timer could fire in the menu's loop, where no dialog is active yet.
                inspectDialog(switchTo);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry(menu, command)).center());
            });
        };

        // Opens on page 1 and leaves on page 0, so the direct call below must show 0. The quick
        // access command then opens on 0 and leaves on 1, and the last direct call must show 1.
        choose(customizeRibbon, 0);
        QCOMPARE(shownPage, 1);
        QCOMPARE(d(bar())->customizePage(), RibbonBarPrivate::CustomizeRibbonPage);
        // A direct call keeps the page the dialog showed last.
        inspectDialog(-1);
        QCOMPARE(bar()->showCustomizeDialog(), int(QDialog::Rejected));
        QCOMPARE(shownPage, 0);
        choose(customizeQuick, 1);
        QCOMPARE(shownPage, 0);
        QCOMPARE(d(bar())->customizePage(), RibbonBarPrivate::CustomizeQuickAccessPage);
        inspectDialog(-1);
        bar()->showCustomizeDialog();
        QCOMPARE(shownPage, 1);
        // One dialog, made on first use and kept.
        QCOMPARE(m_window->findChildren<RibbonCustomizeDialog *>().size(), 1);
    }

    void receiverExtendsOrVetoes_data()
    {
        QTest::addColumn<bool>("veto");
        QTest::addRow("extends") << false;
        QTest::addRow("vetoes") << true;
    }

    void receiverExtendsOrVetoes()
    {
        QFETCH(bool, veto);
        // Without quick access commands the menu has just two entries of its own, so the added one
        // is expected third.
        QVERIFY(makeWindow(0));
        connect(bar(), &RibbonBar::showRibbonContextMenu, this, [veto](QMenu *menu, QContextMenuEvent *event) {
            // The event arrives accepted, so a receiver that does nothing lets the menu open;
            // calling ignore() is the veto.
            QVERIFY(event->isAccepted());
            menu->addAction(QStringLiteral("Extra"));
            if (veto)
                event->ignore();
        });
        QStringList seen;
        bool opened = false;
        rightClick([&](QMenu *menu) {
            // Stays false when rightClick() passes null, which is the expected outcome of the veto
            // row.
            opened = menu;
            if (menu) {
                seen = entries(menu);
                menu->close();
            }
        });
        QCOMPARE(opened, !veto);
        if (!veto)
            QCOMPARE(seen, (QStringList{customizeRibbon, minimize, QStringLiteral("Extra")}));
        // A vetoed menu is not left behind either.
        QTRY_VERIFY(bar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly).isEmpty());
    }
};

QTEST_MAIN(tst_RibbonContextMenu)
#include "tst_ribboncontextmenu.moc"
