/*
 * Keeps an editable copy of a ribbon's pages, groups and command lists, to be written to the bar
 * or dropped. The copy is held in the engine's m_edit lists, beside the m_default lists that
 * setDefaultState() records and reset() copies back. Entering edit mode fills the copy from the
 * bar, the getters and setters then work on it, commit() has the engine carry it over, and
 * cancel() empties it. Many of the changing methods enter edit mode themselves; movePage(),
 * setPageTitle(), setGroupTitle() and reset() do not, so edit mode has to be on before they are
 * called.
 */
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonCustomizeManager_p.h"

#include "kavrin/ribbon/ActionGroupCustomization.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonCustomizeEngine.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"

#include <QAction>
#include <QToolBar>

namespace Kavrin {

// --- RibbonCustomizeManagerPrivate ---

RibbonCustomizeManagerPrivate::RibbonCustomizeManagerPrivate(RibbonCustomizeManager *manager)
    : m_manager(manager)
{
}

RibbonCustomizeManagerPrivate::~RibbonCustomizeManagerPrivate() = default;

// Gives null for a null manager, so a caller can pass on an optional manager and test just the
// result.
RibbonCustomizeManagerPrivate *RibbonCustomizeManagerPrivate::get(const RibbonCustomizeManager *manager)
{
    return manager ? manager->kvr_d() : nullptr;
}

// Appends to the edit list without clearing it. setEditMode() empties the map first; a second call
// without that would list each command twice.
void RibbonCustomizeManagerPrivate::copyQuickAccessBar()
{
    QToolBar *toolBar = m_ribbonBar ? m_ribbonBar->quickAccessBar() : nullptr;
    ActionGroupCustomization *customization = kvr_findActionGroupCustomization(toolBar);
    if (!customization)
        return;
    // operator[] creates the entry, so a bar with a customization but no commands still gets an
    // empty list.
    QList<QAction *> &edit = m_engine->m_editToolBarActions[toolBar];
    const QList<QAction *> actions = customization->actions();
    for (QAction *action : actions) {
        if (!action)
            edit.append(nullptr);
        else if (!m_engine->actionId(action).isEmpty())
            edit.append(action);
    }
}

// Reads the live group, not a recorded default, and files the result under the group in the edit
// copy. A group with neither actions nor tool bar controls gets no entry, and groupActions() then
// answers with an empty list.
void RibbonCustomizeManagerPrivate::collectGroupActions(RibbonGroup *group)
{
    if (!group)
        return;
    const QList<QAction *> actions = group->actions();
    if (!actions.isEmpty())
        m_engine->m_editGroupActions.insert(group, actions);
    // insert() overwrites, so the actions of a tool bar control take the place of the group's own,
    // and a later control's those of an earlier one.
    for (int i = 0; i < group->controlCount(); ++i) {
        if (auto *toolBar = qobject_cast<RibbonToolBarControl *>(group->control(i)))
            m_engine->m_editGroupActions.insert(group, toolBar->actions());
    }
}

// --- RibbonCustomizeManager ---

RibbonCustomizeManager::RibbonCustomizeManager(RibbonBar *ribbonBar)
    : QObject(ribbonBar)
    , m_d(new RibbonCustomizeManagerPrivate(this))
{
    // The manager is a QObject child of the bar and goes with it; this pointer is a plain back
    // reference and owns nothing.
    m_d->m_ribbonBar = ribbonBar;
    m_d->m_engine = new RibbonBarCustomizeEngine(this, ribbonBar);
}

RibbonCustomizeManager::~RibbonCustomizeManager()
{
    // The private object is created without a QObject parent, so it has to be deleted here.
    delete m_d;
    m_d = nullptr;
}

RibbonBar *RibbonCustomizeManager::ribbonBar() const
{
    return m_d->m_ribbonBar;
}

// Fills the m_default lists. reset() and, for tool bars other than the quick access bar,
// toolBarActions() read them, so both have nothing to give before this has run.
void RibbonCustomizeManager::setDefaultState()
{
    m_d->m_engine->addDefaultPages();
    if (m_d->m_ribbonBar && m_d->m_ribbonBar->quickAccessBar())
        m_d->m_engine->addDefaultToolBar(m_d->m_ribbonBar->quickAccessBar());
}

bool RibbonCustomizeManager::isEditMode() const
{
    return m_d->m_editMode;
}

// Switching on takes a fresh copy of the bar; switching off drops the copy through cancel().
// Asking for the state that is already set does nothing, which lets the changing methods call this
// first without losing earlier edits.
void RibbonCustomizeManager::setEditMode(bool on)
{
    if (m_d->m_editMode == on)
        return;
    // Set before the copy is filled: setPageHidden() below calls setEditMode(true) again, and only
    // the check above stops it from clearing the lists and starting over.
    m_d->m_editMode = on;
    RibbonBarCustomizeEngine *engine = m_d->m_engine;
    if (!on) {
        cancel();
        return;
    }
    // The lists start empty because the code below appends to some of them; leftovers would show
    // up as extra pages or commands.
    engine->m_editToolBarActions.clear();
    engine->m_editPages.clear();
    engine->m_editHiddenPages.clear();
    engine->m_editPageTitles.clear();
    engine->m_editGroupTitles.clear();
    engine->m_editPageGroups.clear();
    engine->m_editGroupActions.clear();

    m_d->copyQuickAccessBar();
    if (!m_d->m_ribbonBar)
        return;
    const QList<RibbonPage *> pages = m_d->m_ribbonBar->pages();
    for (RibbonPage *page : pages) {
        // Null pages are left out here, so the loop below can use each entry without a test.
        if (page)
            engine->m_editPages.append(page);
    }
    for (RibbonPage *page : std::as_const(engine->m_editPages)) {
        engine->m_editPageTitles.insert(page, page->title());
        // Only the hidden pages are recorded; a page missing from that list counts as visible.
        if (!page->isPageVisible())
            setPageHidden(page, true);
        const QList<RibbonGroup *> groups = page->groups();
        engine->m_editPageGroups.insert(page, groups);
        for (RibbonGroup *group : groups)
            m_d->collectGroupActions(group);
    }
}

// Does nothing outside edit mode or without a bar. It neither clears the edit lists nor switches
// edit mode off, so the caller ends the edit with setEditMode(false).
void RibbonCustomizeManager::commit()
{
    if (!m_d->m_editMode || !m_d->m_ribbonBar)
        return;
    RibbonBarUpdateScope scope(m_d->m_ribbonBar);
    m_d->m_engine->commitQuickAccessBar();
    m_d->m_engine->commitPages();
    m_d->m_engine->commitGroups();
    m_d->m_engine->commitCurrentPage();
}

void RibbonCustomizeManager::cancel()
{
    RibbonBarCustomizeEngine *engine = m_d->m_engine;
    // Has to come before the clearing, while the lists still name the pages and groups made by
    // this edit.
    engine->deleteEditObjects();
    engine->m_editToolBarActions.clear();
    engine->m_editHiddenPages.clear();
    engine->m_editPages.clear();
    engine->m_editPageTitles.clear();
    engine->m_editGroupTitles.clear();
    engine->m_editPageGroups.clear();
    engine->m_editGroupActions.clear();
}

// Changes just the edit copy; the bar follows at commit(). A tool bar with no recorded default
// gets an empty list, since value() returns an empty one for an unknown key.
void RibbonCustomizeManager::reset(QToolBar *toolBar)
{
    RibbonBarCustomizeEngine *engine = m_d->m_engine;
    if (toolBar) {
        engine->m_editToolBarActions.insert(toolBar, engine->m_defaultToolBarActions.value(toolBar));
        return;
    }
    // What this edit made is owned by nobody once the edit lists are replaced.
    engine->deleteEditObjects();
    engine->m_editPages = engine->m_defaultPages;
    engine->m_editHiddenPages = engine->m_defaultHiddenPages;
    engine->m_editPageTitles = engine->m_defaultPageTitles;
    engine->m_editGroupTitles = engine->m_defaultGroupTitles;
    engine->m_editPageGroups = engine->m_defaultPageGroups;
    engine->m_editGroupActions.clear();
    // Command lists of groups have no default of their own, so they are collected again from the
    // groups the default pages hold.
    for (auto it = engine->m_editPageGroups.cbegin(); it != engine->m_editPageGroups.cend(); ++it) {
        for (RibbonGroup *group : it.value())
            m_d->collectGroupActions(group);
    }
}

QStringList RibbonCustomizeManager::categories() const
{
    return m_d->m_engine->categories();
}

void RibbonCustomizeManager::addToCategory(const QString &category, QAction *action)
{
    m_d->m_engine->addActionToCategory(category, action);
}

QList<QAction *> RibbonCustomizeManager::toolBarActions(QToolBar *toolBar) const
{
    // Only the quick access bar is copied for editing, so its edit list is the answer; other tool
    // bars answer with their recorded default.
    if (qobject_cast<RibbonQuickAccessBar *>(toolBar))
        return m_d->m_engine->m_editToolBarActions.value(toolBar);
    return m_d->m_engine->m_defaultToolBarActions.value(toolBar);
}

void RibbonCustomizeManager::insertToolBarAction(QToolBar *toolBar, QAction *action, int index)
{
    // Must come before the reference is taken: entering edit mode clears the map, which would
    // leave the reference dangling.
    setEditMode(true);
    QList<QAction *> &actions = m_d->m_engine->m_editToolBarActions[toolBar];
    // An index outside the list appends. With 3 actions, -1 and 7 both become 3, while 0 to 3 are
    // used as given.
    actions.insert(index < 0 || index > actions.size() ? actions.size() : index, action);
}

void RibbonCustomizeManager::removeToolBarAction(QToolBar *toolBar, int index)
{
    setEditMode(true);
    QList<QAction *> &actions = m_d->m_engine->m_editToolBarActions[toolBar];
    // An index outside the list is ignored here, where inserting would append.
    if (index >= 0 && index < actions.size())
        actions.removeAt(index);
}

bool RibbonCustomizeManager::containsToolBarAction(QToolBar *toolBar, QAction *action) const
{
    return m_d->m_engine->m_editToolBarActions[toolBar].contains(action);
}

QList<QAction *> RibbonCustomizeManager::actionsOfCategory(const QString &category) const
{
    // An empty category name stands for the commands of all categories.
    if (category.isEmpty())
        return m_d->m_engine->allActions();
    return m_d->m_engine->actionsOfCategory(category);
}

QList<RibbonPage *> RibbonCustomizeManager::pagesOfCategory(const QString &category) const
{
    return m_d->m_engine->pagesOfCategory(category);
}

QList<RibbonPage *> RibbonCustomizeManager::pages() const
{
    return m_d->m_engine->m_editPages;
}

int RibbonCustomizeManager::pageIndex(RibbonPage *page) const
{
    return int(m_d->m_engine->m_editPages.indexOf(page));
}

void RibbonCustomizeManager::movePage(int from, int to)
{
    QList<RibbonPage *> &pages = m_d->m_engine->m_editPages;
    if (from < 0 || from >= pages.size())
        return;
    RibbonPage *page = pages.takeAt(from);
    // The target counts positions after the page has been taken out. Moving 0 to 2 in A, B, C
    // leaves B, C, and inserting at 2 gives B, C, A; a larger target is cut to 2 as well.
    pages.insert(qBound(0, to, int(pages.size())), page);
}

RibbonPage *RibbonCustomizeManager::createPage(const QString &title, int index)
{
    setEditMode(true);
    auto *page = new RibbonPage();
    page->setTitle(title);
    // The mark that tells a user's page from one the application built; the storage code puts the
    // same one on pages it creates.
    page->setProperty(kvr_widgetCustomProperty, QString::fromLatin1(kvr_pageCustomValue));
    QList<RibbonPage *> &pages = m_d->m_engine->m_editPages;
    pages.insert(index < 0 || index > pages.size() ? pages.size() : index, page);
    return page;
}

// Takes the page and its groups out of the copy. What has no parent was made in this edit and is
// deleted, so the caller's pointer is dead afterwards; what already sits in the bar stays alive
// until commit().
void RibbonCustomizeManager::removePage(RibbonPage *page)
{
    setEditMode(true);
    RibbonBarCustomizeEngine *engine = m_d->m_engine;
    auto groupsIt = engine->m_editPageGroups.find(page);
    if (groupsIt != engine->m_editPageGroups.end()) {
        QList<RibbonGroup *> &groups = groupsIt.value();
        // Backwards, so that removeAt() shifts only entries already visited.
        for (qsizetype i = groups.size() - 1; i >= 0; --i) {
            RibbonGroup *group = groups.at(i);
            // A group with a parent belongs to the bar or another widget and must not be deleted
            // here.
            if (group && !group->parent()) {
                groups.removeAt(i);
                engine->m_editGroupActions.remove(group);
                engine->m_editGroupTitles.remove(group);
                delete group;
            }
        }
    }
    engine->m_editPages.removeOne(page);
    engine->m_editPageGroups.remove(page);
    if (page && !page->parentWidget()) {
        // Every list that may still hold the address is cleaned before the delete; a stale key
        // could match a later page at the same address.
        engine->m_editHiddenPages.removeAll(page);
        engine->m_editPageTitles.remove(page);
        delete page;
    }
}

QString RibbonCustomizeManager::pageTitle(RibbonPage *page) const
{
    return m_d->m_engine->m_editPageTitles.value(page);
}

void RibbonCustomizeManager::setPageTitle(RibbonPage *page, const QString &title)
{
    // Needs edit mode to be on already, because entering it clears this map. The page itself keeps
    // its old title for now.
    m_d->m_engine->m_editPageTitles.insert(page, title);
}

bool RibbonCustomizeManager::isPageHidden(RibbonPage *page) const
{
    return m_d->m_engine->m_editHiddenPages.contains(page);
}

void RibbonCustomizeManager::setPageHidden(RibbonPage *page, bool hidden)
{
    setEditMode(true);
    QList<RibbonPage *> &pages = m_d->m_engine->m_editHiddenPages;
    // Listed once at most, so that showing a page once shows it.
    if (hidden) {
        if (!pages.contains(page))
            pages.append(page);
    } else {
        pages.removeOne(page);
    }
}

QList<RibbonGroup *> RibbonCustomizeManager::pageGroups(RibbonPage *page) const
{
    return m_d->m_engine->m_editPageGroups.value(page);
}

RibbonGroup *RibbonCustomizeManager::createGroup(RibbonPage *page, const QString &title, int index)
{
    setEditMode(true);
    auto *group = new RibbonGroup();
    group->setTitle(title);
    // operator[] makes an empty group list for a page that has none yet, such as one just returned
    // by createPage().
    QList<RibbonGroup *> &groups = m_d->m_engine->m_editPageGroups[page];
    groups.insert(index < 0 || index > groups.size() ? groups.size() : index, group);
    return group;
}

void RibbonCustomizeManager::removeGroup(RibbonPage *page, int index)
{
    setEditMode(true);
    RibbonBarCustomizeEngine *engine = m_d->m_engine;
    auto it = engine->m_editPageGroups.find(page);
    if (it == engine->m_editPageGroups.end() || index < 0 || index >= it->size())
        return;
    RibbonGroup *group = it->takeAt(index);
    // A default group, or one with a parent, only leaves the list; reset() may need it again. Just
    // a parentless group made while editing is deleted.
    if (!group || engine->defaultPageGroups(page).contains(group) || group->parent())
        return;
    engine->m_editGroupActions.remove(group);
    engine->m_editGroupTitles.remove(group);
    delete group;
}

void RibbonCustomizeManager::moveGroup(RibbonPage *page, int from, int to)
{
    setEditMode(true);
    QList<RibbonGroup *> &groups = m_d->m_engine->m_editPageGroups[page];
    if (from < 0 || from >= groups.size())
        return;
    RibbonGroup *group = groups.takeAt(from);
    // As in movePage(), the target counts positions after the group has been taken out.
    groups.insert(qBound(0, to, int(groups.size())), group);
}

QString RibbonCustomizeManager::groupTitle(RibbonGroup *group) const
{
    // Entering edit mode leaves this map empty, so a group not renamed yet gives an empty string,
    // not the title it shows.
    return m_d->m_engine->m_editGroupTitles.value(group);
}

void RibbonCustomizeManager::setGroupTitle(RibbonGroup *group, const QString &title)
{
    m_d->m_engine->m_editGroupTitles.insert(group, title);
}

QList<QAction *> RibbonCustomizeManager::groupActions(RibbonGroup *group) const
{
    return m_d->m_engine->m_editGroupActions.value(group);
}

void RibbonCustomizeManager::setGroupActions(RibbonGroup *group, const QList<QAction *> &actions)
{
    // Enters edit mode first; the other way round, the clearing would wipe the list just stored.
    setEditMode(true);
    m_d->m_engine->m_editGroupActions.insert(group, actions);
}

void RibbonCustomizeManager::insertGroupAction(RibbonGroup *group, QAction *action, int index)
{
    setEditMode(true);
    QList<QAction *> &actions = m_d->m_engine->m_editGroupActions[group];
    actions.insert(index < 0 || index > actions.size() ? actions.size() : index, action);
}

void RibbonCustomizeManager::removeGroupAction(RibbonGroup *group, int index)
{
    setEditMode(true);
    // find() rather than operator[], so that a group without an entry does not gain an empty one.
    auto it = m_d->m_engine->m_editGroupActions.find(group);
    if (it != m_d->m_engine->m_editGroupActions.end() && index >= 0 && index < it->size())
        it->removeAt(index);
}

void RibbonCustomizeManager::removeGroupActions(RibbonGroup *group)
{
    setEditMode(true);
    m_d->m_engine->m_editGroupActions.remove(group);
}

bool RibbonCustomizeManager::containsGroupAction(RibbonGroup *group, QAction *action) const
{
    return m_d->m_engine->m_editGroupActions.value(group).contains(action);
}

QString RibbonCustomizeManager::errorString() const
{
    return m_d->m_errorString;
}

} // namespace Kavrin
