/*
 * Stores the ids of actions, pages and groups, the default state recorded from the ribbon bar, and
 * the edit state that the commit methods put onto the bar. Recording a default also registers the
 * object, so ids exist as soon as the defaults do. The commit methods read the edit lists, which
 * must be filled first; commitCurrentPage relies on the visibility that commitPages sets and so
 * belongs after it. Default groups that commitGroups takes off a page go into m_detachedGroups,
 * which deleteEditObjects spares and the destructor finally frees.
 */
#include "kavrin/ribbon/RibbonCustomizeEngine.h"

#include "kavrin/ribbon/ActionGroupCustomization.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"

#include <QAction>
#include <QRegularExpression>
#include <QToolBar>
#include <QVariant>

namespace Kavrin {

namespace {

// A null object or an unset property gives false, so callers may pass either.
bool hasStringProperty(const QObject *object, const char *name, const char *value)
{
    if (!object)
        return false;
    const QVariant property = object->property(name);
    return property.isValid() && property.toString() == QLatin1String(value);
}

// Searches the map by value, in key order: a value stored under two keys yields the smaller key.
// The null string for a missing value is what the register methods read as "not registered yet".
template <typename Key, typename Value>
QString firstKeyOf(const QMap<Key, Value> &map, const Value &value)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == value)
            return it.key();
    }
    return QString();
}

} // namespace

bool kvr_isCustomPage(const QObject *page)
{
    return hasStringProperty(page, kvr_widgetCustomProperty, kvr_pageCustomValue);
}

bool kvr_isCustomGroup(const QObject *group)
{
    return hasStringProperty(group, kvr_widgetCustomProperty, kvr_groupCustomValue);
}

// The copy mark is a property separate from the custom mark, so one group can carry both.
// commitGroups deletes a dropped group with either mark, but refills the commands of custom groups
// alone.
bool kvr_isCopyGroup(const QObject *group)
{
    return hasStringProperty(group, kvr_widgetCopyProperty, kvr_groupCopyValue);
}

// --- CustomizeEngine ---

CustomizeEngine::CustomizeEngine(QObject *parent)
    : QObject(parent)
{
}

CustomizeEngine::~CustomizeEngine() = default;

QStringList CustomizeEngine::categories() const
{
    return m_categoryActions.keys();
}

// An object name is taken as it is; only a text is cleaned. The text "Page Setup" gives
// "Page_Setup", and if that is taken, "Page_Setup_1". With neither name nor text the result is
// empty, which the register methods refuse.
QString CustomizeEngine::uniqueId(const QString &objectName, const QString &text, const QStringList &taken,
                                  const char *kind)
{
    QString base = objectName;
    if (base.isEmpty()) {
        static const QRegularExpression invalid(QStringLiteral("[^a-zA-Z0-9_]"));
        base = text;
        base.replace(invalid, QStringLiteral("_"));
    }
    if (!taken.contains(base))
        return base;
    qWarning("%s", qPrintable(QStringLiteral("A duplicate %1 ID '%2' has been detected.")
                                  .arg(QLatin1String(kind), base)));
    // After 65534 taken suffixes the base itself is returned although it is in use. The register
    // methods therefore test the id again before inserting, so that an existing entry is not
    // overwritten.
    for (int i = 1; i <= 0xFFFE; ++i) {
        const QString candidate = QStringLiteral("%1_%2").arg(base).arg(i);
        if (!taken.contains(candidate))
            return candidate;
    }
    return base;
}

void CustomizeEngine::registerAction(QAction *action)
{
    // An action that already has an id keeps it, which also prevents a second connection to its
    // destroyed signal.
    if (!action || action->isSeparator() || !actionId(action).isEmpty())
        return;
    const QString id = uniqueActionId(action);
    if (id.isEmpty() || m_actionIds.contains(id))
        return;
    m_actionIds.insert(id, action);
    connect(action, &QObject::destroyed, this, &CustomizeEngine::actionDestroyed);
}

QString CustomizeEngine::actionId(QAction *action) const
{
    return firstKeyOf(m_actionIds, action);
}

// Computes an id that is free now and does not look up the current one: an action registered as
// "Cut" gets "Cut_1" here. Use actionId() to find the id it has.
QString CustomizeEngine::uniqueActionId(QAction *action) const
{
    if (!action)
        return QString();
    return uniqueId(action->objectName(), action->text(), m_actionIds.keys(), "QAction");
}

QList<QAction *> CustomizeEngine::allActions() const
{
    return m_actionIds.values();
}

QList<QAction *> CustomizeEngine::actionsOfCategory(const QString &category) const
{
    return m_categoryActions.value(category);
}

// Compares addresses and never dereferences the action, so it also works for one being destroyed.
void CustomizeEngine::removeActionFromCategory(const QString &category, QAction *action)
{
    auto it = m_categoryActions.find(category);
    if (it == m_categoryActions.end())
        return;
    it->removeAll(action);
    // An emptied category is dropped, so categories() stops listing it.
    if (it->isEmpty())
        m_categoryActions.erase(it);
}

void CustomizeEngine::actionDestroyed()
{
    // The sender is half destroyed, no QAction any more: it is matched by
    // address only.
    const void *sender = QObject::sender();
    if (!sender)
        return;
    QAction *action = nullptr;
    QString id;
    for (auto it = m_actionIds.cbegin(); it != m_actionIds.cend(); ++it) {
        if (static_cast<const void *>(it.value()) == sender) {
            action = it.value();
            id = it.key();
            // One match is enough, because registerAction gives an action a single id.
            break;
        }
    }
    if (id.isEmpty())
        return;
    m_actionIds.remove(id);
    // categories() returns a copy of the keys, so erasing an emptied category does not disturb the
    // loop.
    const QStringList names = categories();
    for (const QString &name : names)
        removeActionFromCategory(name, action);
    disconnect(QObject::sender(), &QObject::destroyed, this, &CustomizeEngine::actionDestroyed);
}

// --- ToolBarCustomizeEngine ---

ToolBarCustomizeEngine::ToolBarCustomizeEngine(QObject *parent)
    : CustomizeEngine(parent)
{
}

ToolBarCustomizeEngine::~ToolBarCustomizeEngine() = default;

// The first recording of a tool bar counts; later calls leave it alone. A bar without an
// ActionGroupCustomization is recorded with an empty list and can still be found by name.
void ToolBarCustomizeEngine::addDefaultToolBar(QToolBar *toolBar)
{
    if (!toolBar || m_defaultToolBarActions.contains(toolBar))
        return;
    QList<QAction *> actions;
    if (ActionGroupCustomization *customization = kvr_findActionGroupCustomization(toolBar)) {
        const QList<QAction *> items = customization->actions();
        for (QAction *action : items) {
            if (!action) {
                // Null entries keep their place in the recorded list, so readers of
                // defaultToolBarActions() must check for them.
                actions.append(nullptr);
                continue;
            }
            // A marked action gets neither an id nor a place among the defaults.
            if (action->property(kvr_actionInvisibleProperty).toBool())
                continue;
            registerAction(action);
            actions.append(action);
        }
    }
    m_defaultToolBarActions.insert(toolBar, actions);
    m_defaultToolBars.append(toolBar);
}

QList<QAction *> ToolBarCustomizeEngine::defaultToolBarActions(QToolBar *toolBar) const
{
    return m_defaultToolBarActions.value(toolBar);
}

// All object names are tried before any window title, so a match by object name wins over an
// earlier bar with a matching title. Among equals the bar recorded first wins.
QToolBar *ToolBarCustomizeEngine::findDefaultToolBar(const QString &name) const
{
    for (QToolBar *toolBar : m_defaultToolBars) {
        if (toolBar->objectName() == name)
            return toolBar;
    }
    qWarning("ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar named '%s', trying to match "
             "using 'windowTitle' instead.",
             name.toLocal8Bit().constData());
    for (QToolBar *toolBar : m_defaultToolBars) {
        if (toolBar->windowTitle() == name)
            return toolBar;
    }
    qWarning("ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar with matching 'windowTitle' "
             "(looking for '%s').",
             name.toLocal8Bit().constData());
    return nullptr;
}

// --- RibbonBarCustomizeEngine ---

RibbonBarCustomizeEngine::RibbonBarCustomizeEngine(QObject *parent, RibbonBar *ribbonBar)
    : ToolBarCustomizeEngine(parent)
    , m_ribbonBar(ribbonBar)
{
}

RibbonBarCustomizeEngine::~RibbonBarCustomizeEngine()
{
    for (const QPointer<RibbonGroup> &group : std::as_const(m_detachedGroups)) {
        // The QPointer is null if the group was deleted elsewhere, and a group that has a parent
        // again is left to that parent.
        if (group && !group->parent())
            delete group.data();
    }
}

void RibbonBarCustomizeEngine::registerPage(RibbonPage *page)
{
    if (!page || !pageId(page).isEmpty())
        return;
    const QString id = uniquePageId(page);
    // The id can be empty, or still taken when the suffixes ran out; in both cases the page stays
    // unregistered.
    if (!id.isEmpty() && !m_pageIds.contains(id))
        m_pageIds.insert(id, page);
}

// Groups have a map of their own, so a group and a page may share an id.
void RibbonBarCustomizeEngine::registerGroup(RibbonGroup *group)
{
    if (!group || !groupId(group).isEmpty())
        return;
    const QString id = uniqueGroupId(group);
    if (!id.isEmpty() && !m_groupIds.contains(id))
        m_groupIds.insert(id, group);
}

QString RibbonBarCustomizeEngine::pageId(RibbonPage *page) const
{
    return firstKeyOf(m_pageIds, page);
}

QString RibbonBarCustomizeEngine::groupId(RibbonGroup *group) const
{
    return firstKeyOf(m_groupIds, group);
}

QString RibbonBarCustomizeEngine::uniquePageId(RibbonPage *page) const
{
    if (!page)
        return QString();
    return uniqueId(page->objectName(), page->title(), m_pageIds.keys(), "Kavrin::RibbonPage");
}

QString RibbonBarCustomizeEngine::uniqueGroupId(RibbonGroup *group) const
{
    if (!group)
        return QString();
    return uniqueId(group->objectName(), group->title(), m_groupIds.keys(), "Kavrin::RibbonGroup");
}

// The id has priority over the title. The title compared is the current one, so a renamed page is
// found by its new title; among equal titles the smallest id wins.
RibbonPage *RibbonBarCustomizeEngine::findPage(const QString &id) const
{
    if (RibbonPage *page = m_pageIds.value(id))
        return page;
    for (RibbonPage *page : m_pageIds) {
        if (page && page->title() == id)
            return page;
    }
    return nullptr;
}

RibbonGroup *RibbonBarCustomizeEngine::findGroup(const QString &id) const
{
    if (RibbonGroup *group = m_groupIds.value(id))
        return group;
    for (RibbonGroup *group : m_groupIds) {
        if (group && group->title() == id)
            return group;
    }
    return nullptr;
}

QString RibbonBarCustomizeEngine::defaultPageTitle(RibbonPage *page) const
{
    return m_defaultPageTitles.value(page);
}

QString RibbonBarCustomizeEngine::defaultGroupTitle(RibbonGroup *group) const
{
    return m_defaultGroupTitles.value(group);
}

QList<RibbonGroup *> RibbonBarCustomizeEngine::defaultPageGroups(RibbonPage *page) const
{
    return m_defaultPageGroups.value(page);
}

// The map is keyed by pointer, so the pages come in address order, not in the order of the bar.
QList<RibbonPage *> RibbonBarCustomizeEngine::pagesOfCategory(const QString &category) const
{
    QList<RibbonPage *> pages;
    for (auto it = m_pageCategories.cbegin(); it != m_pageCategories.cend(); ++it) {
        if (it.value() == category)
            pages.append(it.key());
    }
    return pages;
}

// Takes titles, visibility and groups as they are on the bar at this moment, so it has to run
// before a customization is applied. Pages are appended without a check for earlier entries:
// record them once.
void RibbonBarCustomizeEngine::addDefaultPages()
{
    if (!m_ribbonBar)
        return;
    QList<RibbonPage *> pages;
    const QList<RibbonPage *> barPages = m_ribbonBar->pages();
    for (RibbonPage *page : barPages) {
        if (!page)
            continue;
        registerPage(page);
        pages.append(page);
        if (!page->isPageVisible())
            m_defaultHiddenPages.append(page);
        m_defaultPageTitles.insert(page, page->title());
        addDefaultGroups(page);
    }
    m_defaultPages.append(pages);
}

void RibbonBarCustomizeEngine::addDefaultGroups(RibbonPage *page)
{
    // The first recording stays, so groups rearranged later do not replace the defaults.
    if (!page || m_defaultPageGroups.contains(page))
        return;
    QList<RibbonGroup *> groups;
    const QList<RibbonGroup *> pageGroups = page->groups();
    for (RibbonGroup *group : pageGroups) {
        if (!group)
            continue;
        registerGroup(group);
        groups.append(group);
        m_defaultGroupTitles.insert(group, group->title());
    }
    m_defaultPageGroups.insert(page, groups);
}

// Collects first and deletes afterwards. A default or detached group can be without a parent and
// is still needed, so having no parent is not reason enough to delete it.
void RibbonBarCustomizeEngine::deleteEditObjects()
{
    QList<RibbonGroup *> keptGroups;
    for (const QList<RibbonGroup *> &groups : std::as_const(m_defaultPageGroups))
        keptGroups += groups;
    for (const QPointer<RibbonGroup> &group : std::as_const(m_detachedGroups))
        keptGroups.append(group.data());
    QList<RibbonGroup *> freeGroups;
    for (const QList<RibbonGroup *> &groups : std::as_const(m_editPageGroups)) {
        for (RibbonGroup *group : groups) {
            // A parent means that the group is placed and owned. The last test keeps a group named
            // in two edit lists from being deleted twice.
            if (group && !group->parent() && !keptGroups.contains(group) && !freeGroups.contains(group))
                freeGroups.append(group);
        }
    }
    qDeleteAll(freeGroups);
    QList<RibbonPage *> freePages;
    for (RibbonPage *page : std::as_const(m_editPages)) {
        if (page && !page->parent() && !m_defaultPages.contains(page) && !freePages.contains(page))
            freePages.append(page);
    }
    qDeleteAll(freePages);
}

// --- Commit ---

void RibbonBarCustomizeEngine::commitQuickAccessBar()
{
    if (!m_ribbonBar || !m_ribbonBar->quickAccessBar())
        return;
    QToolBar *toolBar = m_ribbonBar->quickAccessBar();
    // A bar without an edit entry yields an empty list, which is then set as its actions.
    const QList<QAction *> actions = m_editToolBarActions.value(toolBar);
    if (ActionGroupCustomization *customization = kvr_findActionGroupCustomization(toolBar))
        customization->setActions(actions, QList<QAction *>());
}

// Applies the edited page order by detaching the listed pages and adding them again in sequence.
// Pages missing from the edit list leave the bar here only if they are custom; built-in ones stay.
void RibbonBarCustomizeEngine::commitPages()
{
    if (!m_ribbonBar)
        return;
    RibbonBarUpdateScope scope(m_ribbonBar);
    // Read before pages are removed and detached, since that can change the current index.
    const int currentIndex = m_ribbonBar->currentPageIndex();

    const QList<RibbonPage *> barPages = m_ribbonBar->pages();
    for (RibbonPage *page : barPages) {
        if (page && !m_editPages.contains(page) && kvr_isCustomPage(page))
            m_ribbonBar->removePage(page);
    }

    // A page listed twice would be added twice: the first place counts.
    QList<RibbonPage *> pages;
    for (RibbonPage *page : std::as_const(m_editPages)) {
        if (page && !pages.contains(page))
            pages.append(page);
    }
    for (RibbonPage *page : std::as_const(pages)) {
        const QString title = m_editPageTitles.value(page);
        // A missing or empty edit title leaves the page's title as it is.
        if (!title.isEmpty())
            page->setTitle(title);
        m_ribbonBar->detachPage(page);
    }
    // Adding starts only after every listed page is detached, so the sequence of calls follows the
    // edit list alone.
    for (RibbonPage *page : std::as_const(pages)) {
        m_ribbonBar->addPage(page);
        page->setVisible(!m_editHiddenPages.contains(page));
    }

    // The position is restored, not the page: with index 1 current in A, B, C and the new order B,
    // A, C, page A becomes current. A hidden page at that position is not selected.
    if (currentIndex != -1 && currentIndex < m_ribbonBar->pageCount()) {
        RibbonPage *page = m_ribbonBar->page(currentIndex);
        if (page && page->isPageVisible())
            m_ribbonBar->setCurrentPageIndex(currentIndex);
    }
}

// Brings each page's groups in line with its edit list: dropped custom groups and copies go, the
// rest are detached, and the listed ones are added in order.
void RibbonBarCustomizeEngine::commitGroups()
{
    for (auto it = m_editPageGroups.cbegin(); it != m_editPageGroups.cend(); ++it) {
        RibbonPage *page = it.key();
        if (!page)
            continue;
        const QList<RibbonGroup *> &edit = it.value();
        QList<RibbonGroup *> present = page->groups();
        // The title and action maps cover all pages, so a single renamed group sends every page
        // through the full rebuild, even those whose group list is unchanged.
        if (edit == present && m_editGroupTitles.isEmpty() && m_editGroupActions.isEmpty())
            continue;

        QList<RibbonGroup *> add;
        for (RibbonGroup *group : edit) {
            if (group && !add.contains(group))
                add.append(group);
        }

        // Custom groups and copies that the edit list dropped are deleted,
        // also when the list is empty: nothing else would own them.
        for (qsizetype i = present.size() - 1; i >= 0; --i) {
            // Running backwards, removeAt() does not shift the entries still to be visited.
            RibbonGroup *group = present.at(i);
            if (!add.contains(group) && (kvr_isCustomGroup(group) || kvr_isCopyGroup(group))) {
                // Taken out of the local list as well, so that the detach loop below does not
                // touch a deleted group.
                present.removeAt(i);
                page->removeGroup(group);
            }
        }
        for (RibbonGroup *group : std::as_const(present)) {
            page->detachGroup(group);
            // A group that does not return to this page is noted here, so that it can be freed
            // later. The entry remains when the group is placed again, which is why the destructor
            // checks for a parent.
            if (!add.contains(group) && !m_detachedGroups.contains(group))
                m_detachedGroups.append(group);
        }

        for (RibbonGroup *group : std::as_const(add)) {
            // A group still placed on another page is taken off it first, so
            // that no two pages list it.
            if (auto *owner = qobject_cast<RibbonPage *>(group->parentWidget()); owner && owner != page)
                owner->detachGroup(group);
            page->addGroup(group);
            group->show();
            if (m_editGroupTitles.contains(group))
                group->setTitle(m_editGroupTitles.value(group));
            if (kvr_isCustomGroup(group)) {
                // The commands are rebuilt from the edit map, so a custom group without an entry
                // there ends up empty.
                group->clear();
                const QList<QAction *> actions = m_editGroupActions.value(group);
                for (QAction *action : actions) {
                    // The qualified name calls QWidget's addAction, whatever RibbonGroup declares
                    // under that name.
                    if (action)
                        group->QWidget::addAction(action);
                }
            }
        }
    }
}

// Acts only when the current page is in the edit state's hidden list.
void RibbonBarCustomizeEngine::commitCurrentPage()
{
    if (!m_ribbonBar)
        return;
    RibbonBarUpdateScope scope(m_ribbonBar);
    const int index = m_ribbonBar->currentPageIndex();
    if (index == -1 || !m_editHiddenPages.contains(m_ribbonBar->page(index)))
        return;
    // The current page is hidden now: the first visible page takes over.
    for (int i = 0; i < m_ribbonBar->pageCount(); ++i) {
        RibbonPage *page = m_ribbonBar->page(i);
        // If no page is visible, the loop runs out and the current index stays as it was.
        if (page && page->isPageVisible()) {
            m_ribbonBar->setCurrentPageIndex(i);
            return;
        }
    }
}

} // namespace Kavrin

#include "moc_RibbonCustomizeEngine.cpp"
