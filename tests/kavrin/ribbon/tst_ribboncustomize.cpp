// The ribbon customization's model: identifiers and default state, the edit
// copy and its commit, and the quick access bar's customize menu.

#include "CustomizeFixture.h"

#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace Kavrin;
using CustomizeFixture::describe;

namespace {

// The untouched state of the fixture's bar as describe() prints it: page title, then each group
// with its commands in brackets. The expected lists below add " hidden" after a hidden page's
// title and "*" after a custom page's or group's.
const QString kHome = QStringLiteral("Home: Home 1(Home1Cmd1 Home1Cmd2 Home1Cmd3) Home 2(Home2Cmd1 Home2Cmd2 Home2Cmd3)");
const QString kInsert =
    QStringLiteral("Insert: Insert 1(Insert1Cmd1 Insert1Cmd2 Insert1Cmd3) Insert 2(Insert2Cmd1 Insert2Cmd2 Insert2Cmd3)");
const QString kView = QStringLiteral("View: View 1(View1Cmd1 View1Cmd2 View1Cmd3) View 2(View2Cmd1 View2Cmd2 View2Cmd3)");
// Lists what the quick access bar shows, whereas kItems lists what its customization holds. The
// two differ once a command is hidden through the customize menu, as in the "quick" row of
// commit_data().
const QString kQuick = QStringLiteral("quick: Save Undo | Redo");
const QString kItems = QStringLiteral("items: Save Undo | Redo");

// Fixes the answer to whether menus support sections, which decides if the customize menu begins
// with a title entry. This keeps customizeMenu() independent of the platform's style; other hints
// go to the base style.
class SectionStyle : public QProxyStyle
{
public:
    explicit SectionStyle(bool sections)
        : m_sections(sections)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == QStyle::SH_Menu_SupportsSections)
            return m_sections ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    bool m_sections;
};

// Opens the customize menu's model the way QMenu does before it shows.
QStringList menuItems(ActionGroupCustomization *customization)
{
    // The entries exist only while the menu is open: aboutToShow fills it and aboutToHide empties
    // it. Reading actions() without this signal could see an empty or outdated list.
    Q_EMIT customization->menu()->aboutToShow();
    QStringList items;
    for (QAction *action : customization->menu()->actions())
        items << action->text() + (action->isSeparator() ? QString() : action->isChecked() ? "+" : "-");
    return items;
}

// Searches by the entry's text after filling the menu, and returns null when nothing matches. The
// tests trigger the result unchecked, so they must name an existing entry.
QAction *menuItem(ActionGroupCustomization *customization, const QString &text)
{
    Q_EMIT customization->menu()->aboutToShow();
    for (QAction *action : customization->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Names of the host's actions in order, a separator reading "|". skip leaves out an action that is
// not under test, such as the quick access bar's own customize button.
QStringList hostNames(QWidget *host, const QAction *skip = nullptr)
{
    QStringList names;
    for (QAction *action : host->actions()) {
        if (action != skip)
            names << CustomizeFixture::actionName(action);
    }
    return names;
}

} // namespace

// The tests share no state; each creates its window, tool bar or engine as a local. In the window
// tests edits go through w.manager, the recorded defaults are read from w.engine(), and describe()
// shows what has really reached the bar.
class tst_RibbonCustomize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An identifier is the object name or, when that is empty, the text. A taken identifier gets a
    // numbered suffix and costs one warning per clash.
    void identifiers_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("warnings");
        // Characters other than letters turn into underscores one for one: "&" gives "_", the
        // space gives "_" and the three dots give "___".
        QTest::newRow("text with mnemonic") << QStringList{""} << QStringList{"&Save As..."}
                                            << QStringList{"_Save_As___"} << 0;
        QTest::newRow("object name wins") << QStringList{"fileOpen"} << QStringList{"Open"}
                                          << QStringList{"fileOpen"} << 0;
        // The first action keeps the plain name and only the later two clash, hence two warnings
        // for three actions.
        QTest::newRow("duplicates") << QStringList{"save", "save", "save"} << QStringList{"a", "b", "c"}
                                    << QStringList{"save", "save_1", "save_2"} << 2;
        QTest::newRow("nothing to name by") << QStringList{""} << QStringList{""} << QStringList{""} << 0;
        // Names and texts share one set of identifiers, so a text can clash with another action's
        // object name.
        QTest::newRow("text taken by a name") << QStringList{"Print", ""} << QStringList{"x", "Print"}
                                              << QStringList{"Print", "Print_1"} << 1;
    }

    void identifiers()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ids);
        QFETCH(int, warnings);
        // Registering actions needs neither of the constructor's objects, so both are null here.
        // The actions below are children of the engine and go with it.
        RibbonBarCustomizeEngine engine(nullptr, nullptr);
        QList<QAction *> actions;
        for (qsizetype i = 0; i < names.size(); ++i) {
            auto *action = new QAction(texts.at(i), &engine);
            action->setObjectName(names.at(i));
            actions << action;
        }
        // Announced before registering, one call per clash. Qt Test fails the test when an
        // announced message never arrives, so a missing warning is noticed too.
        for (int i = 0; i < warnings; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^A duplicate QAction ID '.*' has been detected\\.$"));
        for (QAction *action : actions)
            engine.registerAction(action);
        QStringList got;
        for (QAction *action : actions)
            got << engine.actionId(action);
        QCOMPARE(got, ids);
        // Registering again changes nothing.
        for (QAction *action : actions)
            engine.registerAction(action);
        // An action with an empty identifier is not listed: the "nothing to name by" row expects 1
        // - 1 = 0 actions.
        QCOMPARE(engine.allActions().size(), ids.size() - ids.count(QString()));
        QVERIFY(engine.categories().isEmpty());
    }

    // Pages and groups are found by identifier, then by title; a destroyed
    // action gives its identifier back.
    void lookups()
    {
        CustomizeFixture::Window w(false);
        RibbonPage *home = w.page("Home");
        // Set before setDefaultState() records the identifiers, so this page is known as
        // "pageHome". Insert has no such name set here and is known by its title.
        home->setObjectName("pageHome");
        w.manager->setDefaultState();
        RibbonBarCustomizeEngine *engine = w.engine();
        QCOMPARE(engine->pageId(home), QStringLiteral("pageHome"));
        QCOMPARE(engine->pageId(w.page("Insert")), QStringLiteral("Insert"));
        QCOMPARE(engine->findPage("pageHome"), home);
        QCOMPARE(engine->findPage("Home"), home);
        QCOMPARE(engine->findPage("Nowhere"), nullptr);
        QCOMPARE(engine->findGroup("ViewGroup2"), w.group("ViewGroup2"));
        QCOMPARE(engine->findGroup("View 2"), w.group("ViewGroup2"));
        QCOMPARE(engine->findGroup("View 3"), nullptr);

        QCOMPARE(engine->defaultPageTitle(home), QStringLiteral("Home"));
        const QList<RibbonGroup *> groups = engine->defaultPageGroups(home);
        QCOMPARE(groups, home->groups());
        // Changes made after the defaults were recorded must not leak into them. Neither the late
        // group nor the new title shows up, even though the defaults are added a second time.
        home->addGroup("Late");
        home->setTitle("Changed");
        engine->addDefaultGroups(home);
        engine->addDefaultPages();
        QCOMPARE(engine->defaultPageGroups(home), groups);
        QCOMPARE(engine->defaultGroupTitle(groups.first()), QStringLiteral("Home 1"));

        QAction *save = w.action("Save");
        QCOMPARE(engine->actionId(save), QStringLiteral("Save"));
        // The list comes in identifier order, not in the bar's order Save, Undo, Redo. The
        // commands of the groups are not in it.
        QCOMPARE(engine->allActions(), (QList<QAction *>{w.action("Redo"), save, w.action("Undo")}));
        delete save;
        QCOMPARE(engine->allActions(), (QList<QAction *>{w.action("Redo"), w.action("Undo")}));
        auto *again = new QAction("Save again", w.window.get());
        again->setObjectName("Save");
        // Had the deleted action kept its identifier, this one would become "Save_1".
        engine->registerAction(again);
        QCOMPARE(engine->actionId(again), QStringLiteral("Save"));
    }

    // The quick access bar's commands in bar order, a separator as null; its
    // own customize button and commands added later are not customizable.
    void quickAccessDefaults()
    {
        CustomizeFixture::Window w;
        const QList<QAction *> defaults{w.action("Save"), w.action("Undo"), nullptr, w.action("Redo")};
        QCOMPARE(w.engine()->defaultToolBarActions(w.quick), defaults);
        QVERIFY(w.engine()->actionId(w.quick->customizeAction()).isEmpty());
        auto *later = new QAction("Later", w.window.get());
        w.quick->addAction(later);
        // Edit mode starts after "Later" was added, yet the edit copy is taken from the recorded
        // defaults and so does not contain it.
        w.manager->setEditMode(true);
        QCOMPARE(w.manager->toolBarActions(w.quick), defaults);
        // Three, not four: the null that stands for the separator is no command. An unknown
        // category such as "File" gives empty lists.
        QCOMPARE(w.manager->actionsOfCategory(QString()).size(), 3);
        QVERIFY(w.manager->actionsOfCategory("File").isEmpty());
        QVERIFY(w.manager->pagesOfCategory("File").isEmpty());

        // Another tool bar answers with its recorded list, whatever is edited.
        QToolBar other;
        other.setObjectName("other");
        // The customization attaches itself to its tool bar, and the next line finds it again
        // through that host, so its pointer need not be kept.
        new ActionGroupCustomization(&other);
        kvr_findActionGroupCustomization(&other)->addAction(w.action("Redo"));
        w.engine()->addDefaultToolBar(&other);
        // The insertion does reach the edit state, as containsToolBarAction() shows below, but
        // toolBarActions() still returns only Redo for this bar.
        w.manager->insertToolBarAction(&other, w.action("Save"), 0);
        QCOMPARE(w.manager->toolBarActions(&other), QList<QAction *>{w.action("Redo")});
        QVERIFY(w.manager->containsToolBarAction(&other, w.action("Save")));
        w.manager->setEditMode(false);
    }

    void editMode()
    {
        CustomizeFixture::Window w;
        RibbonPage *home = w.page("Home");
        RibbonGroup *group = w.group("HomeGroup1");
        // An editing operation opens edit mode with a fresh copy first.
        QVERIFY(!w.manager->isEditMode());
        w.manager->setPageHidden(w.page("View"), true);
        QVERIFY(w.manager->isEditMode());
        QCOMPARE(w.manager->pages(), w.bar->pages());
        QCOMPARE(w.manager->pageTitle(home), QStringLiteral("Home"));
        QCOMPARE(w.manager->pageGroups(home), home->groups());
        QCOMPARE(w.manager->groupActions(group), group->actions());
        // Save, Undo, the separator and Redo; unlike actionsOfCategory(), this list counts the
        // separator.
        QCOMPARE(w.manager->toolBarActions(w.quick).size(), 4);
        QVERIFY(w.manager->isPageHidden(w.page("View")));

        // A second switch on keeps the edits.
        w.manager->setPageTitle(home, "Start");
        w.manager->setEditMode(true);
        QCOMPARE(w.manager->pageTitle(home), QStringLiteral("Start"));

        // Hidden twice and shown once is shown.
        w.manager->setPageHidden(home, true);
        w.manager->setPageHidden(home, true);
        w.manager->setPageHidden(home, false);
        QVERIFY(!w.manager->isPageHidden(home));

        // The target is the index the page has afterwards: Home, Insert, View becomes Insert,
        // View, Home. moveGroup() below counts the same way.
        w.manager->movePage(0, 2);
        QCOMPARE(w.manager->pageIndex(home), 2);
        w.manager->moveGroup(home, 0, 1);
        QCOMPARE(w.manager->pageGroups(home).last(), group);
        w.manager->insertGroupAction(group, w.action("Save"), 0);
        QVERIFY(w.manager->containsGroupAction(group, w.action("Save")));
        w.manager->removeGroupAction(group, 0);
        QVERIFY(!w.manager->containsGroupAction(group, w.action("Save")));
        w.manager->removeGroupActions(group);
        QVERIFY(w.manager->groupActions(group).isEmpty());

        // Nothing of it reached the bar.
        QCOMPARE(describe(w.bar), (QStringList{kHome, kInsert, kView, kQuick, kItems}));
        w.manager->setEditMode(false);
        // Leaving edit mode without a commit throws the edit copy away, so the manager has no
        // pages to report.
        QVERIFY(w.manager->pages().isEmpty());
    }

    // New pages and groups live without parent until commit; whatever leaves
    // the edit state before is deleted, default objects never are.
    void ownership()
    {
        CustomizeFixture::Window w;
        RibbonPage *insert = w.page("Insert");
        // An index of -1 appends. createPage() also marks the page as custom through the
        // WidgetCustom property checked next.
        QPointer<RibbonPage> mine = w.manager->createPage("Mine", -1);
        QCOMPARE(mine->property("WidgetCustom").toString(), QStringLiteral("__kvr_Page_Custom"));
        QPointer<RibbonGroup> inMine = w.manager->createGroup(mine, "In mine", -1);
        QPointer<RibbonGroup> inInsert = w.manager->createGroup(insert, "In insert", 0);
        QPointer<RibbonGroup> dropped = w.manager->createGroup(insert, "Dropped", -1);
        // In order: In insert, Insert 1, Insert 2, Dropped. The indices used below follow from
        // this: 3 is the new group Dropped, and after its removal 1 is the default group Insert 1.
        QCOMPARE(w.manager->pageGroups(insert).size(), 4);

        w.manager->removeGroup(insert, 3);
        QVERIFY(!dropped);
        QPointer<RibbonGroup> defaultGroup = w.group("InsertGroup1");
        w.manager->removeGroup(insert, 1);
        QVERIFY(defaultGroup);
        QCOMPARE(w.manager->pageGroups(insert), (QList<RibbonGroup *>{inInsert, w.group("InsertGroup2")}));

        // A page that was never committed is deleted at once and takes the new group on it along,
        // while the group on Insert is untouched.
        w.manager->removePage(mine);
        QVERIFY(!mine);
        QVERIFY(!inMine);
        QVERIFY(inInsert);
        w.manager->removePage(insert);
        QVERIFY(w.bar->pages().contains(insert));

        // Cancelling drops the edits but does not leave edit mode; the state is simply empty until
        // setEditMode(false). By now the uncommitted group on Insert must be gone, although its
        // page was removed from the edit state first.
        w.manager->cancel();
        QVERIFY(w.manager->isEditMode());
        QVERIFY(!inInsert);
        QVERIFY(w.manager->pages().isEmpty());
        w.manager->setEditMode(false);
        QCOMPARE(describe(w.bar), (QStringList{kHome, kInsert, kView, kQuick, kItems}));
        QCOMPARE(CustomizeFixture::parentlessRibbonWidgets(), QStringList());
    }

    // Resetting has two separate scopes: reset(nullptr) restores pages, groups, titles and
    // visibility, while a tool bar is restored only when it is passed itself.
    void reset()
    {
        CustomizeFixture::Window w;
        RibbonPage *home = w.page("Home");
        w.manager->setEditMode(true);
        w.manager->movePage(0, 2);
        w.manager->setPageHidden(w.page("Insert"), true);
        w.manager->setPageTitle(home, "Start");
        w.manager->setGroupTitle(w.group("HomeGroup1"), "First");
        w.manager->moveGroup(home, 0, 1);
        w.manager->removeGroupActions(w.group("HomeGroup2"));
        w.manager->removeToolBarAction(w.quick, 0);

        w.manager->reset(nullptr);
        QCOMPARE(w.manager->pages(), w.bar->pages());
        QVERIFY(!w.manager->isPageHidden(w.page("Insert")));
        QCOMPARE(w.manager->pageTitle(home), QStringLiteral("Home"));
        QCOMPARE(w.manager->groupTitle(w.group("HomeGroup1")), QStringLiteral("Home 1"));
        QCOMPARE(w.manager->pageGroups(home), home->groups());
        QCOMPARE(w.manager->groupActions(w.group("HomeGroup2")), w.group("HomeGroup2")->actions());
        // Still three of four entries, since Save was removed and reset(nullptr) does not touch
        // the quick access bar.
        QCOMPARE(w.manager->toolBarActions(w.quick).size(), 3);

        w.manager->reset(w.quick);
        QCOMPARE(w.manager->toolBarActions(w.quick), w.engine()->defaultToolBarActions(w.quick));
        w.manager->setEditMode(false);
    }

    // The edit column names the branch commit() runs, and expected is the full describe() output
    // afterwards. An empty edit commits without edit mode and must change nothing.
    void commit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("off") << "" << QStringList{kHome, kInsert, kView, kQuick, kItems};
        // movePage(2, 0) turns Home, Insert, View into View, Home, Insert. The hidden page keeps
        // its place in the list; its line is built by cutting kInsert at the colon and putting "
        // hidden" between the halves.
        QTest::newRow("reorder and hide")
            << "reorder" << QStringList{
                   kView,
                   "Home: Home 2(Home2Cmd1 Home2Cmd2 Home2Cmd3) Home 1(Home1Cmd1 Home1Cmd2 Home1Cmd3)",
                   kInsert.section(':', 0, 0) + " hidden:" + kInsert.section(':', 1), kQuick, kItems};
        // An empty title is treated differently by kind: the group really loses its title, which
        // leaves nothing before its bracket, but the page Insert keeps the title it had.
        QTest::newRow("titles")
            << "titles" << QStringList{"Start: (Home1Cmd1 Home1Cmd2 Home1Cmd3) Two(Home2Cmd1 Home2Cmd2 Home2Cmd3)",
                                       kInsert, kView, kQuick, kItems};
        // Extra was created at index 0 and so precedes Home's own groups, while Mine was appended
        // after View. Home 2 still has its commands although the edit gave it an empty list.
        QTest::newRow("custom objects")
            << "custom" << QStringList{"Home: Extra*(View2Cmd3) " + kHome.section(": ", 1), kInsert, kView,
                                       "Mine*: Box*(Home1Cmd1 Save)", kQuick, kItems};
        // Removing Insert leaves Home, View, and the move makes that View, Home. A default page
        // cannot be dropped from the bar, so Insert is still there, ahead of the pages that were
        // arranged.
        QTest::newRow("default page left out")
            << "leaveOut" << QStringList{kInsert, kView, kHome, kQuick, kItems};
        // Save is removed, Undo is hidden and Home1Cmd1 is appended. The items keep Undo and its
        // separator, but the bar shows neither, because with Undo hidden the separator would come
        // first.
        QTest::newRow("quick access bar")
            << "quick" << QStringList{kHome, kInsert, kView, "quick: Redo Home1Cmd1", "items: Undo | Redo Home1Cmd1"};
    }

    // The edit state becomes the bar; a second commit changes nothing more.
    void commit()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        CustomizeFixture::Window w;
        RibbonCustomizeManager *m = w.manager;
        RibbonPage *home = w.page("Home");
        if (!edit.isEmpty())
            m->setEditMode(true);
        if (edit == "reorder") {
            m->movePage(2, 0);
            m->setPageHidden(w.page("Insert"), true);
            m->moveGroup(home, 1, 0);
        } else if (edit == "titles") {
            m->setPageTitle(home, "Start");
            m->setPageTitle(w.page("Insert"), QString());
            m->setGroupTitle(w.group("HomeGroup1"), QString());
            m->setGroupTitle(w.group("HomeGroup2"), "Two");
        } else if (edit == "custom") {
            RibbonPage *mine = m->createPage("Mine", -1);
            RibbonGroup *box = m->createGroup(mine, "Box", -1);
            // createGroup() is followed by setting the mark by hand, here and for Extra, whereas
            // pages get theirs from createPage(). The "*" after Box and Extra in the expected text
            // belongs to such marked groups.
            box->setProperty("WidgetCustom", "__kvr_Group_Custom");
            m->setGroupActions(box, {w.action("Home1Cmd1"), w.action("Save")});
            RibbonGroup *extra = m->createGroup(home, "Extra", 0);
            extra->setProperty("WidgetCustom", "__kvr_Group_Custom");
            m->setGroupActions(extra, {w.action("View2Cmd3")});
            // A default group keeps its commands whatever the list says.
            m->setGroupActions(w.group("HomeGroup2"), {});
        } else if (edit == "leaveOut") {
            m->removePage(w.page("Insert"));
            m->movePage(0, 1);
        } else if (edit == "quick") {
            // Hidden through its check item before: it stays hidden.
            menuItem(kvr_findActionGroupCustomization(w.quick), "Undo")->trigger();
            // Index 0 is Save: hiding Undo did not take it out of the list, so the positions are
            // still those of Save, Undo, separator, Redo.
            m->removeToolBarAction(w.quick, 0);
            m->insertToolBarAction(w.quick, w.action("Home1Cmd1"), -1);
        }
        m->commit();
        QCOMPARE(describe(w.bar), expected);
        m->commit();
        QCOMPARE(describe(w.bar), expected);
        m->setEditMode(false);
        QCOMPARE(describe(w.bar), expected);
        QCOMPARE(CustomizeFixture::parentlessRibbonWidgets(), QStringList());
    }

    // Dropped custom pages and custom or copied groups are deleted at commit,
    // also from a page whose group list became empty; default groups are only
    // detached.
    void commitDeletesDropped()
    {
        CustomizeFixture::Window w;
        RibbonCustomizeManager *m = w.manager;
        RibbonPage *home = w.page("Home");
        // Fetched now and kept, because the group will later be detached from its page and have no
        // parent to be found through.
        RibbonGroup *viewGroup = w.group("ViewGroup1");
        QPointer<RibbonPage> mine = m->createPage("Mine", -1);
        QPointer<RibbonGroup> extra = m->createGroup(home, "Extra", 0);
        extra->setProperty("WidgetCustom", "__kvr_Group_Custom");
        QPointer<RibbonGroup> copy = m->createGroup(w.page("View"), "Copy", 0);
        // The second kind of mark: a copied group must be deleted at commit just like a custom
        // one.
        copy->setProperty("WidgetCopy", "__kvr_Group_Copy");
        // This first commit puts the new objects on the bar and gives them parents. Removing them
        // afterwards is a different case from ownership(), where they were never committed.
        m->commit();
        m->setEditMode(false);
        QCOMPARE(mine->parentWidget() != nullptr, true);
        QCOMPARE(extra->parentWidget(), home);

        m->setEditMode(true);
        m->removePage(mine);
        m->removeGroup(home, 0);
        const int viewGroups = int(m->pageGroups(w.page("View")).size());
        // Runs from the last index down, so that a removal does not shift the groups still to be
        // removed. There are three: Copy, View 1 and View 2.
        for (int i = viewGroups - 1; i >= 0; --i)
            m->removeGroup(w.page("View"), i);
        // Once committed, a removed page or group lives on until the next commit, because the bar
        // still uses it. Uncommitted ones are deleted on removal.
        QVERIFY(mine);
        QVERIFY(extra);
        m->commit();
        m->setEditMode(false);
        QVERIFY(!mine);
        QVERIFY(!extra);
        QVERIFY(!copy);
        QVERIFY(w.page("View")->groups().isEmpty());
        // The default group is taken off its page but not deleted, so a group without parent is
        // the correct state here and a later reset depends on it.
        QCOMPARE(viewGroup->parent(), nullptr);
        QCOMPARE(describe(w.bar), (QStringList{kHome, kInsert, "View:", kQuick, kItems}));
        // A reset that is cancelled leaves the detached default groups alone,
        // so that a later reset can still bring them back.
        const QPointer<RibbonGroup> detached(viewGroup);
        m->setEditMode(true);
        m->reset(nullptr);
        // The reset has put the detached groups back into the edit state, where they are
        // parentless just like new, uncommitted ones. Cancelling must tell the two apart and
        // delete only the latter.
        m->cancel();
        m->setEditMode(false);
        QVERIFY(detached);
        QCOMPARE(detached->parent(), nullptr);
        QCOMPARE(describe(w.bar), (QStringList{kHome, kInsert, "View:", kQuick, kItems}));
        // Reset brings the detached default groups back.
        m->setEditMode(true);
        // Works because the defaults were recorded before any edit and the detached groups still
        // exist. Custom objects are not part of the defaults and do not return.
        m->reset(nullptr);
        m->commit();
        m->setEditMode(false);
        QCOMPARE(describe(w.bar), (QStringList{kHome, kInsert, kView, kQuick, kItems}));
    }

    // The current page stays current only when it is still shown.
    void commitCurrentPage()
    {
        CustomizeFixture::Window w;
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        // Index 1 is Insert. Hiding View, another page, must not move the selection away from it.
        w.bar->setCurrentPageIndex(1);
        w.manager->setPageHidden(w.page("View"), true);
        w.manager->commit();
        QCOMPARE(w.bar->currentPage(), w.page("Insert"));
        // Edit mode is still on after the commit, so View remains hidden from before. With Insert
        // hidden as well, Home is the only page left to become current.
        w.manager->setPageHidden(w.page("Insert"), true);
        w.manager->commit();
        QVERIFY(w.bar->currentPage());
        QVERIFY(w.bar->currentPage()->isPageVisible());
        QCOMPARE(w.bar->currentPage(), w.page("Home"));
        w.manager->setEditMode(false);
    }

    // Quick access bar layouts: separators only between shown commands.
    void separators_data()
    {
        // A separator appears only with a shown command on either side, and separators that meet
        // count as one. With Y hidden, X | Y | Z therefore shows X | Z and not X | | Z.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all shown") << QStringList{"X", "|", "Y", "|", "Z"} << QStringList{}
                                   << QStringList{"X", "|", "Y", "|", "Z"};
        QTest::newRow("middle hidden") << QStringList{"X", "|", "Y", "|", "Z"} << QStringList{"Y"}
                                       << QStringList{"X", "|", "Z"};
        QTest::newRow("trailing") << QStringList{"X", "|", "Y"} << QStringList{"Y"} << QStringList{"X"};
        QTest::newRow("leading") << QStringList{"|", "X"} << QStringList{} << QStringList{"X"};
        QTest::newRow("doubled") << QStringList{"X", "|", "|", "Y"} << QStringList{} << QStringList{"X", "|", "Y"};
        QTest::newRow("all hidden") << QStringList{"X", "|", "Y"} << QStringList{"X", "Y"} << QStringList{};
    }

    void separators()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        QToolBar host;
        auto *customization = new ActionGroupCustomization(&host);
        QList<QAction *> actions;
        QList<QAction *> hiddenActions;
        for (const QString &name : items) {
            // Stays null for "|", which is how setActions() is told to place a separator.
            QAction *action = nullptr;
            if (name != "|") {
                action = new QAction(name, &host);
                action->setObjectName(name);
                if (hidden.contains(name))
                    hiddenActions << action;
            }
            actions << action;
        }
        customization->setActions(actions, hiddenActions);
        // The host gets the reduced layout, while actions() below still returns the full list with
        // hidden commands and nulls. That full list is what lets a command return to its old
        // place.
        QCOMPARE(hostNames(&host), shown);
        QCOMPARE(customization->actions(), actions);
        // Showing everything again through the menu restores the full order.
        for (const QString &name : hidden)
            menuItem(customization, name)->trigger();
        // Only the commands and their order are compared here: the separators are removed from the
        // expected list and the pattern filters every name starting with "|" out of the host's.
        QStringList all = items;
        all.removeAll("|");
        QCOMPARE(hostNames(&host).filter(QRegularExpression("^[^|]")), all);
    }

    void customizeMenu()
    {
        RibbonQuickAccessBar bar;
        // Without section support the menu has no title entry, so the lists below begin with the
        // commands.
        SectionStyle plain(false);
        bar.setStyle(&plain);
        QAction *x = bar.addAction("X");
        QAction *y = bar.addAction("Y");
        bar.addAction("Z");
        ActionGroupCustomization *customization = kvr_findActionGroupCustomization(&bar);
        // X already belongs to the customization, since adding it to the bar was enough. Adding it
        // again must not make a second entry, so the count stays at three.
        customization->addAction(x);
        QCOMPARE(customization->actions().size(), 3);
        // The menu keeps the text the command had when it was added, so the entry is still found
        // as "X" afterwards.
        x->setText("Renamed");
        QSignalSpy shown(&bar, &RibbonQuickAccessBar::showCustomizeMenu);
        QCOMPARE(menuItems(customization), (QStringList{"X+", "Y+", "Z+"}));
        // One opening of the menu, one signal: menuItems() has emitted aboutToShow exactly once
        // since the spy was created.
        QCOMPARE(shown.size(), 1);

        menuItem(customization, "Y")->trigger();
        QCOMPARE(hostNames(&bar, bar.customizeAction()).size(), 2);
        QVERIFY(!bar.actions().contains(y));
        QCOMPARE(menuItems(customization), (QStringList{"X+", "Y-", "Z+"}));
        // Triggering the entry again puts Y back between X and Z rather than at the end, and the
        // customize button stays last.
        menuItem(customization, "Y")->trigger();
        QCOMPARE(bar.actions().indexOf(y), 1);
        QCOMPARE(bar.actions().last(), bar.customizeAction());

        // A deleted command has to vanish from the menu by itself; no call tells the customization
        // about it.
        delete y;
        QCOMPARE(menuItems(customization), (QStringList{"X+", "Z+"}));

        SectionStyle style(true);
        bar.setStyle(&style);
        const QStringList items = menuItems(customization);
        // With section support the title comes first. It carries no "+" or "-" because a section
        // is a separator to menuItems().
        QCOMPARE(items.first(), QStringLiteral("Customize Quick Access Toolbar"));
        QCOMPARE(items.mid(1), (QStringList{"X+", "Z+"}));
        Q_EMIT customization->menu()->aboutToHide();
        QVERIFY(customization->menu()->actions().isEmpty());
        // setStyle() does not take ownership, and both styles are declared after bar and so
        // destroyed before it. Resetting the style keeps bar from using a destroyed one.
        bar.setStyle(nullptr);
    }

    // Separators made from null entries belong to the host and go with clear();
    // someone else's separator is only taken off.
    void separatorOwnership()
    {
        QToolBar host;
        // Owner of the foreign separator, standing apart from the host so that the two kinds of
        // ownership can be told apart.
        QObject elsewhere;
        auto *customization = new ActionGroupCustomization(&host);
        auto *foreign = new QAction(&elsewhere);
        foreign->setSeparator(true);
        auto *x = new QAction("X", &host);
        auto *y = new QAction("Y", &host);
        customization->setActions({x, nullptr, y}, {});
        // Index 1 is the separator made for the null between X and Y. The pointer is guarded
        // because clear() is expected to delete it.
        QPointer<QAction> made = host.actions().at(1);
        QVERIFY(made->isSeparator());
        QCOMPARE(made->parent(), &host);
        host.addAction(foreign);
        // The foreign separator is on the host and in the customization, so clear() has to deal
        // with it. It must leave the host like the others but keep its parent.
        customization->addAction(foreign);
        customization->clear();
        QVERIFY(!made);
        QVERIFY(host.actions().isEmpty());
        QCOMPARE(foreign->parent(), &elsewhere);
    }
};

QTEST_MAIN(tst_RibbonCustomize)
#include "tst_ribboncustomize.moc"
