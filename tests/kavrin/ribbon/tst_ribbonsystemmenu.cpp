/*
 * Drives the ribbon's system button and the menu behind it through real windows: where the menu
 * opens, how its bottom buttons are laid out, its side pages, and the recent documents pane with
 * mouse and keyboard. Most tests call makeWindow(), add what they need to the returned menu, call
 * openMenu() and then send events to the menu or the pane. The helpers share m_window, so
 * makeWindow() has to come before bar() or openMenu(). After every row cleanup() destroys that
 * window and waits until no top-level widget is left. Tests that need no ribbon put the menu on a
 * plain widget of their own.
 */
#include "RibbonDemo.h"
#include "common/WideScreen.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPageSystemPopup.h"
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/AbstractTab.h"
#include "kavrin/widgets/PopupMenu_p.h"

#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

using namespace Kavrin;

class tst_RibbonSystemMenu : public QObject
{
    Q_OBJECT

private:
    // Owns the window of the running row. Bar, button, menu and panes go with it, so pointers
    // taken from them are not valid beyond cleanup().
    std::unique_ptr<RibbonMainWindow> m_window;

    // Reads m_window unchecked, so it may be called only after makeWindow() has created the
    // window.
    RibbonBar *bar() const { return m_window->ribbonBar(); }

    // A shown window with the demo ribbon and a system button whose menu has
    // commands, a side page and a recent-documents pane.
    RibbonSystemMenu *makeWindow(const QRect &geometry = QRect(20, 20, 900, 450))
    {
        m_window.reset(new RibbonMainWindow);
        m_window->setCentralWidget(new QTextEdit);
        RibbonDemo::fill(bar());
        QAction *file = bar()->addSystemButton(QStringLiteral("&File"));
        // The menu comes with the action that addSystemButton() returns. The caller only borrows
        // the pointer: a second addSystemButton() deletes this menu, as a test below checks.
        auto *menu = qobject_cast<RibbonSystemMenu *>(file->menu());
        // Only these five commands are added here; side pages and the recent documents pane are
        // added by the tests that want them. recentPaneShowsItems() counts on the number five, and
        // menuHandsUnusedKeysToThePane() on there being no digit among the mnemonics.
        for (const char *text : {"&New", "&Open...", "&Save", "&Print", "E&xit"})
            menu->addAction(QString::fromLatin1(text));
        // Set before show(), so that the window appears in the place that the rows of placement()
        // reckon with.
        m_window->setGeometry(geometry);
        m_window->show();
        // A null result means that the window never got onto the screen; each caller checks it
        // with QVERIFY before going on.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return menu;
    }

    // Opens the menu as the system button does and waits until it shows.
    bool openMenu(RibbonSystemMenu *menu)
    {
        RibbonSystemButton *button = bar()->systemButton();
        // Asks for the point under the button's lower left corner. The menu does not have to open
        // there: placement() expects it at the top of the tab row or above the window.
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        return QTest::qWaitForWindowExposed(menu);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The style is installed first and its animations are then switched off, so that checks of
        // geometry and visibility do not depend on how far an animation has run.
        CommonStyle::ensureStyle();
        if (auto *style = qobject_cast<CommonStyle *>(QApplication::style()))
            style->setAnimationEnabled(false);
    }

    void cleanup()
    {
        // Tests on a plain owner have destroyed it by now, so this window is the last one to go.
        // The check below retries while events are processed, which gives delayed deletions time;
        // a popup left behind fails the row that made it.
        m_window.reset();
        QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void systemButtonSitsLeftOfTheTabs()
    {
        QVERIFY(makeWindow());
        RibbonSystemButton *button = bar()->systemButton();
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
        QCOMPARE(button->ribbonBar(), bar());
        // The action has an icon although the button shows text only, and its icon text keeps the
        // "&" of the mnemonic.
        QVERIFY(!button->defaultAction()->icon().isNull());
        QCOMPARE(button->defaultAction()->iconText(), QStringLiteral("&File"));
        // Left of every tab, inside the tab row.
        RibbonTabBar *tabs = RibbonBarPrivate::get(bar())->tabBar();
        // Button and tabs have different parents, so both are mapped to the bar before they are
        // compared.
        const QRect buttonRect(button->mapTo(bar(), QPoint(0, 0)), button->size());
        QVERIFY(tabs->geometry().contains(buttonRect.center()));
        const QList<AbstractTab *> tabList = tabs->findChildren<AbstractTab *>();
        QVERIFY(!tabList.isEmpty());
        for (AbstractTab *tab : tabList) {
            // Hidden tabs are passed over, as their positions say nothing about the layout.
            // QRect::right() is the last column inside the button, so a tab directly beside it
            // starts at right() + 1.
            if (tab->isVisible())
                QVERIFY(tab->mapTo(bar(), QPoint(0, 0)).x() >= buttonRect.right());
        }
        // The button may be one pixel narrower than its hint, no more; otherwise its text would be
        // cut.
        QVERIFY(buttonRect.width() >= button->sizeHint().width() - 1);
    }

    void secondAddSystemButtonReplacesTheMenu()
    {
        RibbonSystemMenu *first = makeWindow();
        QVERIFY(first);
        RibbonSystemButton *button = bar()->systemButton();
        // A QPointer turns null when its object is destroyed. It is checked below without running
        // the event loop, so the old menu must be deleted within addSystemButton() itself;
        // deleteLater() would fail here.
        QPointer<QMenu> old(first);
        QAction *action = bar()->addSystemButton(QStringLiteral("&File"));
        // The button stays the same object and only takes a new default action. The new menu is
        // empty: the five commands of makeWindow() are not carried over.
        QCOMPARE(bar()->systemButton(), button);
        QCOMPARE(button->defaultAction(), action);
        QVERIFY(old.isNull());
        QVERIFY(qobject_cast<RibbonSystemMenu *>(action->menu()));
        QVERIFY(action->menu()->actions().isEmpty());
    }

    void bottomButtons_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("styles");
        QTest::addColumn<int>("created");
        // A style of -1 is no Qt style but tells the test to use the overload that takes only a
        // text. The last column is the number of buttons expected, which may be smaller than the
        // number asked for.
        QTest::newRow("two text buttons") << QStringList{"Options", "Exit"} << QList<int>{-1, -1} << 2;
        // Options gets a button and Exit does not, because text under an icon is not accepted for
        // the bottom strip; hence one button from two calls.
        QTest::newRow("text under icon is not created")
            << QStringList{"Options", "Exit"} << QList<int>{Qt::ToolButtonTextOnly, Qt::ToolButtonTextUnderIcon} << 1;
        QTest::newRow("three buttons") << QStringList{"A", "Options", "Exit"} << QList<int>{-1, Qt::ToolButtonTextBesideIcon, -1}
                                       << 3;
    }

    void bottomButtons()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, styles);
        QFETCH(int, created);
        QWidget owner;
        auto *menu = new RibbonSystemMenu(&owner);
        menu->addAction(QStringLiteral("Command"));
        for (int i = 0; i < texts.size(); ++i) {
            if (styles.at(i) < 0)
                menu->addSystemMenuButton(texts.at(i));
            else
                menu->addSystemMenuButton(new QAction(texts.at(i), menu), Qt::ToolButtonStyle(styles.at(i)));
        }
        const QList<QToolButton *> buttons = menu->systemMenuButtons();
        QCOMPARE(buttons.size(), created);
        menu->sizeHint();
        // The fixed size of 300 by 200 is what the expected rectangles below are computed from.
        menu->resize(300, 200);
        menu->updateLayout();
        // The strip has to be reserved in the menu's margins, or commands would be laid out
        // beneath the buttons; 29 holds the 27 pixels from the buttons' top edge to the menu's
        // bottom edge.
        const QMargins m = PopupMenuPrivate::_get(menu)->margins();
        QCOMPARE(m.bottom(), 29);
        // Right to left from the right margin, 6 pixels apart, in the bottom strip.
        int right = 300 - m.right() - m.left();
        for (QToolButton *button : buttons) {
            // This QRect constructor takes both corners as inside, so the rectangle is one pixel
            // wider than the hint and spans rows 173 to 197. With right at 290 and a hint of 60 it
            // covers columns 230 to 290, and the next button ends at 224. The first button added
            // is therefore the rightmost.
            const QRect expected(QPoint(right - button->sizeHint().width(), 200 - 27), QPoint(right, 200 - 3));
            QCOMPARE(button->geometry(), expected);
            right = expected.left() - 6;
        }
    }

    void menuWithoutRibbonStillShowsAndCloses()
    {
        QWidget owner;
        owner.show();
        // The parent is a plain widget, so the menu finds no ribbon to align itself with and must
        // still open and close.
        auto *menu = new RibbonSystemMenu(&owner);
        menu->addAction(QStringLiteral("Command"));
        menu->popup(owner.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
        // The second way of showing it, without popup() and its position. Here the state must
        // change at once, so nothing is retried.
        menu->setVisible(true);
        QVERIFY(menu->isVisible());
        menu->setVisible(false);
        QVERIFY(!menu->isVisible());
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("above");
        // The first window ends at y = 470 and leaves room for the menu below its tab row. The
        // second begins at 850 and ends at 1020, near the bottom of the wide screen, so the menu
        // has to go above it.
        QTest::newRow("room below: over the tab row") << QRect(20, 20, 900, 450) << false;
        QTest::newRow("no room below: above the window") << QRect(20, 850, 800, 170) << true;
    }

    void placement()
    {
        QFETCH(QRect, geometry);
        QFETCH(bool, above);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // On a real desktop a small screen is a reason to skip; on the offscreen platform it is a
        // failure, since a skip would hide that the test's own screen is not in use.
        if (screen.height() < 700) {
            // Offscreen the test always has its wide screen: a small one means it was lost.
            QVERIFY2(QGuiApplication::platformName() != QLatin1String("offscreen"),
                     "the offscreen screen is too small for the placement rows");
            QSKIP("screen too small for the placement rows");
        }
        RibbonSystemMenu *menu = makeWindow(geometry);
        QVERIFY(menu);
        menu->addPageSystemRecentFileList()->updateRecentFileActions({"/a/one.vhd", "/a/two.vhd"});
        QVERIFY(openMenu(menu));
        RibbonTabBar *tabs = RibbonBarPrivate::get(bar())->tabBar();
        // Global coordinates, since menu and window are separate top-level widgets.
        const int tabTop = tabs->mapToGlobal(QPoint(0, 0)).y();
        if (above) {
            // First proves that the row tests what it says: opened at the tab row, the menu would
            // run past the screen. QRect::bottom() is the last row inside, so bottom() + 1 is the
            // first one outside. If the menu gets shorter or the screen taller, this fails instead
            // of the placement check below.
            QVERIFY2(tabTop + menu->height() > screen.bottom() + 1, qPrintable(QStringLiteral("tab %1 menu %2 screen %3 window %4").arg(tabTop).arg(menu->height()).arg(screen.bottom()).arg(m_window->frameGeometry().top())));
            // The menu's last row lies directly above the window's frame. frameGeometry() includes
            // the title bar, so that is not covered either.
            QCOMPARE(menu->geometry().bottom() + 1, m_window->frameGeometry().top());
        } else {
            QCOMPARE(menu->geometry().top(), tabTop);
        }
        // It closes again in both places.
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    }

    void pressOnSystemButtonClosesMenu()
    {
        RibbonSystemMenu *menu = makeWindow();
        QVERIFY(menu);
        QVERIFY(openMenu(menu));
        RibbonSystemButton *button = bar()->systemButton();
        // The open menu lies over the tab row and so over the button, which means that a real
        // click there reaches the menu. The button's centre is therefore mapped into the menu, and
        // the check that follows proves that it is covered.
        const QPoint centre = menu->mapFromGlobal(button->mapToGlobal(button->rect().center()));
        QVERIFY(menu->rect().contains(centre));
        QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
        QTRY_VERIFY(!menu->isVisible());
    }

    void splitItem_data()
    {
        QTest::addColumn<bool>("onText");
        QTest::newRow("text part runs the command") << true;
        QTest::newRow("arrow part does not") << false;
    }

    void splitItem()
    {
        QFETCH(bool, onText);
        RibbonSystemMenu *menu = makeWindow();
        QVERIFY(menu);
        QAction *saveAs = menu->addAction(QStringLiteral("Save &As"));
        // The last argument makes the item a split one: its text part runs saveAs and its arrow
        // part belongs to the page. sidePageCoversTheSideArea() passes false for an item without
        // such a division.
        RibbonPageSystemPopup *page = menu->addPageSystemPopup(QStringLiteral("Save a copy"), saveAs, true);
        page->addAction(QStringLiteral("Design file"));
        QCOMPARE(saveAs->menu(), page);
        QVERIFY(saveAs->property("SplitActionPopup_").toBool());
        QCOMPARE(menu->pageSystemPopups(), QList<RibbonPageSystemPopup *>{page});
        QSignalSpy triggered(saveAs, &QAction::triggered);
        QVERIFY(openMenu(menu));
        const QRect item = menu->actionGeometry(saveAs);
        // Ten pixels from the left edge lie in the text part, five from the right edge in the
        // arrow part. Both must stay inside their part if the width of the arrow changes.
        const QPoint pos = onText ? QPoint(item.left() + 10, item.center().y()) : QPoint(item.right() - 5, item.center().y());
        // Only a release is sent, so the item has to act on the release alone. On the text it
        // triggers once and the menu closes; on the arrow nothing is triggered and the menu stays
        // open.
        QTest::mouseRelease(menu, Qt::LeftButton, {}, pos);
        QCOMPARE(triggered.size(), onText ? 1 : 0);
        if (onText)
            QTRY_VERIFY(!menu->isVisible());
        else
            QVERIFY(menu->isVisible());
    }

    void sidePageCoversTheSideArea()
    {
        RibbonSystemMenu *menu = makeWindow();
        QVERIFY(menu);
        QAction *saveAs = menu->addAction(QStringLiteral("Save &As"));
        RibbonPageSystemPopup *page = menu->addPageSystemPopup(QStringLiteral("Save a copy"), saveAs, false);
        page->addAction(QStringLiteral("Design file"));
        QVERIFY(openMenu(menu));
        // The point asked for is the item's upper right corner, yet the page must appear at the
        // top of the whole command strip, whichever item opened it.
        page->popup(menu->mapToGlobal(menu->actionGeometry(saveAs).topRight()));
        QVERIFY(QTest::qWaitForWindowExposed(page));
        const QRect strip = menu->scrollMenuRect();
        // topRight() is the strip's last column, so the page begins on that column and not beside
        // it; the recent documents pane starts one column further right.
        QCOMPARE(page->geometry().topLeft(), menu->mapToGlobal(strip.topRight()));
        // The page takes all that the strip leaves, less two pixels: with a menu 400 wide and a
        // strip of 150 it is 248 wide.
        QCOMPARE(page->width(), menu->width() - 2 - strip.width());
        QCOMPARE(page->height(), strip.height());
        // The caption counts in the page's hint, so a long caption over short commands is not cut.
        QVERIFY(page->sizeHint().width() >= QFontMetrics(page->font()).horizontalAdvance(page->caption()));
    }

    void recentPaneCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        // An empty caption selects the built-in title; any other text is used as given.
        QTest::newRow("default") << QString() << QStringLiteral("Recent Documents");
        QTest::newRow("given") << QStringLiteral("Recent Designs") << QStringLiteral("Recent Designs");
    }

    void recentPaneCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QWidget owner;
        auto *menu = new RibbonSystemMenu(&owner);
        RibbonPageSystemRecentFileList *list = menu->addPageSystemRecentFileList(caption);
        QCOMPARE(list->windowTitle(), title);
        QCOMPARE(menu->previewWidget(), list);
        // Without mouse tracking Qt sends move events only while a button is held, and the entry
        // under the pointer could not become the current one; recentPaneKeysAndMouse() depends on
        // that.
        QVERIFY(list->testAttribute(Qt::WA_MouseTracking));
    }

    void recentPaneShowsItems_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("commands");
        QTest::newRow("two files") << 2 << 5;
        // Nine files beside two commands: the menu must grow with the pane, since a height taken
        // from the commands alone would cut off the last entries. The row with twelve files goes
        // past the number of entries the pane keeps.
        QTest::newRow("more files than commands") << 9 << 2;
        QTest::newRow("more files than items") << 12 << 5;
        QTest::newRow("none") << 0 << 5;
    }

    void recentPaneShowsItems()
    {
        QFETCH(int, files);
        QFETCH(int, commands);
        RibbonSystemMenu *menu = makeWindow();
        QVERIFY(menu);
        // Takes commands off the end until the row's number is left, starting from the five of
        // makeWindow().
        while (menu->actions().size() > commands)
            menu->removeAction(menu->actions().constLast());
        RibbonPageSystemRecentFileList *list = menu->addPageSystemRecentFileList();
        QStringList names;
        for (int i = 0; i < files; ++i)
            names << QStringLiteral("/home/designer/file%1.vhd").arg(i + 1);
        list->updateRecentFileActions(names);
        QVERIFY(openMenu(menu));

        // Files beyond the pane's limit are dropped, so the number of visible entries is the
        // smaller of the two.
        const int shown = qMin(files, int(RibbonPageSystemRecentFileList::MaxRecentFiles));
        // The list also holds the entries that are not in use. With two files the first two
        // actions are visible, and every later one must be hidden and have a null rectangle.
        const QList<QAction *> actions = list->recentFileActions();
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions.at(i)->isVisible(), i < shown);
            const QRect rect = list->actionRect(actions.at(i));
            if (i >= shown) {
                QVERIFY(rect.isNull());
                continue;
            }
            // arg() replaces every %1, so one number fills both the mnemonic and the file name: i
            // = 0 gives "&1  file1.vhd" and its folder. The full path is kept apart in data(), so
            // it need not be recovered from the text.
            QCOMPARE(actions.at(i)->text(), QStringLiteral("&%1  file%1.vhd \u2014 /home/designer").arg(i + 1));
            QCOMPARE(actions.at(i)->data().toString(), names.at(i));
            // Every item lies inside the pane as the menu shows it.
            QVERIFY2(list->rect().contains(rect), qPrintable(QStringLiteral("item %1").arg(i)));
            QVERIFY(list->geometry().bottom() < menu->height());
        }
        // Holds for the row without files too: an empty pane still takes its place beside the
        // commands.
        QVERIFY(list->isVisible());
        QCOMPARE(list->x(), menu->scrollMenuRect().right() + 1);
    }

    // A long path: the pane widens to show it whole where the screen has
    // room (the system menu shows no tool tips to give it otherwise).
    void recentPaneShowsLongPath()
    {
        RibbonSystemMenu *menu = makeWindow();
        QVERIFY(menu);
        RibbonPageSystemRecentFileList *list = menu->addPageSystemRecentFileList();
        const QString file = QStringLiteral("/home/designer/projects/client work/dashboard with charts.vhd");
        list->updateRecentFileActions({ file, QStringLiteral("/home/designer/icons.vhd") });
        QVERIFY(openMenu(menu));
        QAction *entry = list->recentFileActions().first();
        const QRect rect = list->actionRect(entry);
        // The "&" marks the mnemonic and is not painted, so it is removed before measuring. This
        // works because the path has no ampersand of its own; a doubled one would be painted once
        // but removed altogether.
        const QString text = entry->text();
        // The painter's indent, 7 px, and 2 px of room each side.
        const int needed = list->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 7 + 4;
        QVERIFY2(rect.width() >= needed, qPrintable(QStringLiteral("%1 of %2 px").arg(rect.width()).arg(needed)));
        // Growing for the long entry must not push the menu's right edge off the screen.
        QVERIFY(menu->geometry().right() <= menu->screen()->availableGeometry().right());

    }

    // An entry leads with the file's name and then tells its folder: elided on
    // the right it still names the file, and two files of one name differ.
    void recentEntryText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("deep folder")
            << QStringLiteral("/home/designer/projects/a rather long folder name/landing page.vhd")
            << QStringLiteral("&1  landing page.vhd \u2014 /home/designer/projects/a rather long folder name");
        QTest::newRow("same name elsewhere") << QStringLiteral("/home/designer/archive/landing page.vhd")
                                             << QStringLiteral("&1  landing page.vhd \u2014 /home/designer/archive");
        // Ampersands from the path are doubled so that they are painted as such; only the one
        // before the number remains a mnemonic.
        QTest::newRow("ampersands shown") << QStringLiteral("/work/R&D/Q&A.vhd")
                                          << QStringLiteral("&1  Q&&A.vhd \u2014 /work/R&&D");
        // Without a folder the dash is left out as well, so no entry ends in an empty separator.
        QTest::newRow("bare name") << QStringLiteral("poster.vhd") << QStringLiteral("&1  poster.vhd");
    }

    void recentEntryText()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        // The list works with neither a menu nor a window: its texts are set when the files are
        // given, not when it is shown.
        RibbonPageSystemRecentFileList list;
        list.updateRecentFileActions({file});
        QCOMPARE(list.recentFileActions().constFirst()->text(), text);
        // The function that builds the text can be called without a list and counts from 1, so the
        // first action corresponds to entryText(1, file).
        QCOMPARE(RibbonPageSystemRecentFileList::entryText(1, file), text);
    }

    void recentPaneKeysAndMouse_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("opened");
        // The input is a list of steps separated by commas: D and U are the arrow keys, R is
        // Return, M with a number clicks that entry, and anything else is typed as a key. An empty
        // second column means that nothing may be opened.
        QTest::newRow("down, enter") << QStringLiteral("D,R") << QStringLiteral("/p/one.vhd");
        QTest::newRow("down twice, enter") << QStringLiteral("D,D,R") << QStringLiteral("/p/two.vhd");
        // No entry is current when the menu opens: Down then goes to the first and Up wraps to the
        // last. Return has nothing to open in that state, as the row further down expects.
        QTest::newRow("up from none takes the last") << QStringLiteral("U,R") << QStringLiteral("/p/three.vhd");
        QTest::newRow("mnemonic") << QStringLiteral("2") << QStringLiteral("/p/two.vhd");
        QTest::newRow("enter with none current") << QStringLiteral("R") << QString();
        QTest::newRow("click") << QStringLiteral("M3") << QStringLiteral("/p/three.vhd");
    }

    void recentPaneKeysAndMouse()
    {
        QFETCH(QString, input);
        QFETCH(QString, opened);
        RibbonSystemMenu *menu = makeWindow();
        QVERIFY(menu);
        RibbonPageSystemRecentFileList *list = menu->addPageSystemRecentFileList();
        list->updateRecentFileActions({"/p/one.vhd", "/p/two.vhd", "/p/three.vhd"});
        QSignalSpy spy(list, &RibbonPageSystemRecentFileList::openRecentFile);
        QVERIFY(openMenu(menu));
        for (const QString &step : input.split(QLatin1Char(','))) {
            if (step == QLatin1String("D"))
                QTest::keyClick(list, Qt::Key_Down);
            else if (step == QLatin1String("U"))
                QTest::keyClick(list, Qt::Key_Up);
            else if (step == QLatin1String("R"))
                QTest::keyClick(list, Qt::Key_Return);
            else if (step.startsWith(QLatin1Char('M'))) {
                // Entries are counted from 1 in the rows, so M3 is the action at index 2.
                QAction *action = list->recentFileActions().at(step.mid(1).toInt() - 1);
                const QPoint centre = list->actionRect(action).center();
                QTest::mouseMove(list, centre);
                // The move has to make the entry current before the click is sent, so hovering is
                // checked on its own and the click cannot arrive ahead of it.
                QTRY_COMPARE(list->currentAction(), action);
                QTest::mouseClick(list, Qt::LeftButton, {}, centre);
            } else
                QTest::keyClick(list, step.at(0).toLatin1());
        }
        if (opened.isEmpty()) {
            // Return without a current entry must do nothing at all, so the menu has to remain
            // open as well.
            QCOMPARE(spy.size(), 0);
            QVERIFY(menu->isVisible());
        } else {
            // Exactly one signal per choice, carrying the full path and not the entry's text; the
            // menu closes after it.
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.first().first().toString(), opened);
            QTRY_VERIFY(!menu->isVisible());
        }
    }

    void menuHandsUnusedKeysToThePane()
    {
        RibbonSystemMenu *menu = makeWindow();
        QVERIFY(menu);
        RibbonPageSystemRecentFileList *list = menu->addPageSystemRecentFileList();
        list->updateRecentFileActions({"/p/one.vhd", "/p/two.vhd"});
        QSignalSpy spy(list, &RibbonPageSystemRecentFileList::openRecentFile);
        QVERIFY(openMenu(menu));
        // The key goes to the menu and not to the pane as in the test above. No command has 2 as
        // its mnemonic, so the menu has to pass it on, and the pane opens its second entry.
        QTest::keyClick(menu, Qt::Key_2);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("/p/two.vhd"));
    }
};

// Takes the place of QTEST_MAIN because placement() needs a screen larger than the offscreen
// default; with the plain macro its rows would fail there.
VH_WIDE_SCREEN_MAIN(tst_RibbonSystemMenu)
#include "tst_ribbonsystemmenu.moc"
