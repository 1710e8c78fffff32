/*
 * Keeps a list that pairs each host action with a check item, and moves actions on and off the
 * host while the list stays put. Menu clicks, setActions() and restoreActions() all go through
 * placeOnHost() and then updateSeparators(), which decides the separators anew. The m_busy flag is
 * up during the object's own changes to the host, so addAction() and removeAction() calls that
 * come back from the host do not touch the list.
 */
#include "kavrin/ribbon/ActionGroupCustomization.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonMainWindow.h"

#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

namespace Kavrin {

// Has no parent, so QMenu::clear() takes it out of the menu without deleting it. Code that drops
// the item from the list must delete it, as removeAction(), clear() and actionDestroyed() do.
ActionGroupCustomization::MenuAction::MenuAction(QAction *action)
    : QAction(action->text(), nullptr)
    , m_action(action)
{
    setCheckable(true);
}

ActionGroupCustomization::MenuAction::~MenuAction() = default;

ActionGroupCustomization::ActionGroupCustomization(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    m_menu = new QMenu(host);
    connect(m_menu, &QMenu::aboutToShow, this, &ActionGroupCustomization::aboutToShowCustomizeMenu);
    connect(m_menu, &QMenu::aboutToHide, this, &ActionGroupCustomization::aboutToHideCustomizeMenu);
}

ActionGroupCustomization::~ActionGroupCustomization()
{
    delete m_menu;
    m_menu = nullptr;
    clear();
}

qsizetype ActionGroupCustomization::indexOf(const QAction *action) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).first == action)
            return i;
    }
    return -1;
}

ActionGroupCustomization::Item ActionGroupCustomization::createItem(QAction *action)
{
    auto *menuAction = new MenuAction(action);
    menuAction->setChecked(true);
    connect(menuAction, &QAction::triggered, this, &ActionGroupCustomization::actionTriggered);
    // Lets the list drop an action that is deleted elsewhere; removeAction() and clear() cut this
    // connection when the item goes first.
    connect(action, &QObject::destroyed, this, &ActionGroupCustomization::actionDestroyed);
    return Item(action, menuAction);
}

void ActionGroupCustomization::addAction(QAction *action)
{
    if (m_busy || !action || indexOf(action) >= 0)
        return;
    m_items.append(createItem(action));
}

void ActionGroupCustomization::removeAction(QAction *action)
{
    if (m_busy)
        return;
    const qsizetype index = indexOf(action);
    if (index < 0)
        return;
    const Item item = m_items.takeAt(index);
    disconnect(item.first, &QObject::destroyed, this, &ActionGroupCustomization::actionDestroyed);
    delete item.second;
}

QList<QAction *> ActionGroupCustomization::actions() const
{
    QList<QAction *> result;
    result.reserve(m_items.size());
    for (const Item &item : m_items)
        result.append(item.first->isSeparator() ? nullptr : item.first);
    return result;
}

bool ActionGroupCustomization::isActionVisible(QAction *action) const
{
    if (!action)
        return false;
    if (!action->isSeparator()) {
        // A tool bar holds a widget for each action it shows, so that is asked for; separators and
        // other hosts are judged by the host's action list.
        if (auto *toolBar = qobject_cast<QToolBar *>(m_host))
            return toolBar->widgetForAction(action) != nullptr;
    }
    return m_host->actions().contains(action);
}

// Gives the insertion point for showing an action again. In the order A, B, C with B hidden, B
// yields C; null means nothing shown follows, and QWidget::insertAction() then appends.
QAction *ActionGroupCustomization::nextVisibleAction(QAction *action) const
{
    const qsizetype index = indexOf(action);
    if (index < 0)
        return nullptr;
    for (qsizetype i = index + 1; i < m_items.size(); ++i) {
        if (isActionVisible(m_items.at(i).first))
            return m_items.at(i).first;
    }
    return nullptr;
}

void ActionGroupCustomization::placeOnHost(QAction *action, bool shown)
{
    // The old value is put back at the end, so a call made while the flag is up does not lower it
    // early.
    const bool busy = m_busy;
    m_busy = true;
    if (shown) {
        if (!isActionVisible(action))
            m_host->insertAction(nextVisibleAction(action), action);
    } else {
        m_host->removeAction(action);
    }
    m_busy = busy;
}

void ActionGroupCustomization::setActions(const QList<QAction *> &actions, const QList<QAction *> &hidden)
{
    if (!hidden.isEmpty()) {
        restoreActions(actions, hidden);
        return;
    }
    // The state has to be read before rebuild() empties the host, after which nothing would count
    // as shown. Actions that are not items yet start out shown.
    QList<bool> shown;
    shown.reserve(actions.size());
    for (QAction *action : actions)
        shown.append(action && indexOf(action) >= 0 ? isActionVisible(action) : true);
    rebuild(actions, shown);
}

void ActionGroupCustomization::restoreActions(const QList<QAction *> &actions, const QList<QAction *> &hidden)
{
    QList<bool> shown;
    shown.reserve(actions.size());
    for (QAction *action : actions)
        shown.append(!hidden.contains(action));
    rebuild(actions, shown);
}

void ActionGroupCustomization::rebuild(const QList<QAction *> &actions, const QList<bool> &shown)
{
    clear();

    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        // One item per action: a repeated action keeps its first place.
        if (action && indexOf(action) >= 0)
            continue;
        // Null entries pass the duplicate test above, so each becomes a separator of its own, kept
        // off the host until updateSeparators() has the whole list.
        bool show = shown.at(i);
        if (!action) {
            action = new QAction(m_host);
            action->setSeparator(true);
            show = false;
        }
        Item item = createItem(action);
        item.second->setChecked(show);
        // The item must be in the list first, because placeOnHost() looks up its position.
        m_items.append(item);
        placeOnHost(action, show);
    }
    updateSeparators();
}

void ActionGroupCustomization::clear()
{
    m_busy = true;
    const QList<Item> items = m_items;
    m_items.clear();
    for (const Item &item : items) {
        QAction *action = item.first;
        m_host->removeAction(action);
        disconnect(action, &QObject::destroyed, this, &ActionGroupCustomization::actionDestroyed);
        delete item.second;
        // A separator that belongs to the host goes with its item; other actions are only detached
        // and live on.
        if (action->isSeparator() && action->parent() == m_host)
            delete action;
    }
    m_busy = false;
}

// Shows a separator only when a shown action stands between it and the previous separator and
// another shown action follows somewhere. For A | B | C with B hidden, the first has A before and
// C after and is shown; the second has nothing shown since the first and is taken off.
void ActionGroupCustomization::updateSeparators()
{
    bool seen = false;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QAction *action = m_items.at(i).first;
        if (!action->isSeparator()) {
            seen = seen || isActionVisible(action);
            continue;
        }
        if (seen) {
            seen = false;
            for (qsizetype j = i + 1; j < m_items.size(); ++j) {
                QAction *next = m_items.at(j).first;
                if (!next->isSeparator() && isActionVisible(next)) {
                    seen = true;
                    break;
                }
            }
        }
        placeOnHost(action, seen);
        seen = false;
    }
}

void ActionGroupCustomization::actionTriggered(bool checked)
{
    const QObject *source = sender();
    for (const Item &item : std::as_const(m_items)) {
        if (source && item.second == source) {
            placeOnHost(item.first, checked);
            break;
        }
    }
    updateSeparators();
}

void ActionGroupCustomization::aboutToShowCustomizeMenu()
{
    m_menu->clear();
    if (m_host->style()->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, nullptr, nullptr) != 0) {
        m_menu->setSeparatorsCollapsible(false);
        m_menu->addSection(kvr_ribbonTranslate(KvrRibbonCustomizeQuickAccessToolBarString));
    }
    for (const Item &item : std::as_const(m_items)) {
        if (item.first->isSeparator())
            continue;
        // setChecked() emits toggled() but not triggered(), so refreshing the mark does not run
        // actionTriggered().
        item.second->setChecked(isActionVisible(item.first));
        m_menu->addAction(item.second);
    }
    Q_EMIT showCustomizeMenu(m_menu);
}

void ActionGroupCustomization::aboutToHideCustomizeMenu()
{
    // The check items survive this and can still fire triggered() after the menu has closed.
    m_menu->clear();
}

void ActionGroupCustomization::actionDestroyed()
{
    // The sender is half destroyed, no QAction any more: it is matched by
    // address only, and its connections go with it.
    const void *sender = QObject::sender();
    if (m_busy || !sender)
        return;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (static_cast<const void *>(m_items.at(i).first) == sender) {
            delete m_items.takeAt(i).second;
            return;
        }
    }
}

ActionGroupCustomization *kvr_findActionGroupCustomization(const QObject *widget)
{
    return widget ? widget->findChild<ActionGroupCustomization *>() : nullptr;
}

} // namespace Kavrin

#include "moc_ActionGroupCustomization.cpp"
