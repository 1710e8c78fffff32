#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QPair>

class QMenu;
class QWidget;

namespace Kavrin {

// Remembers every action added to a host widget (the quick access bar), in
// host order, whether the host shows it at the moment or not, and offers a
// menu of check items that show or hide each one. A hidden action keeps its
// item, so showing it again puts it back at its old place.
class ActionGroupCustomization : public QObject
{
    Q_OBJECT
public:
    // The check item of one host action; its text is taken once, at creation.
    class MenuAction : public QAction
    {
    public:
        explicit MenuAction(QAction *action);
        ~MenuAction() override;
        QAction *action() const { return m_action; }

    private:
        Q_DISABLE_COPY_MOVE(MenuAction)
        QAction *m_action;
    };

    explicit ActionGroupCustomization(QWidget *host);
    ~ActionGroupCustomization() override;

    QWidget *host() const { return m_host; }
    QMenu *menu() const { return m_menu; }

    // Called by the host for every action added to it or removed from it.
    void addAction(QAction *action);
    void removeAction(QAction *action);

    // The items' host actions in order, a separator as a null entry.
    QList<QAction *> actions() const;
    // Rebuilds the items and the host's actions; a null entry becomes a
    // separator owned by the host. With an empty hidden list, actions that are
    // items already keep their present shown state.
    void setActions(const QList<QAction *> &actions, const QList<QAction *> &hidden);
    // The same, taking the hidden list as the whole of it: every action it
    // does not name is shown, whatever its state was (a stored state read back).
    void restoreActions(const QList<QAction *> &actions, const QList<QAction *> &hidden);
    void clear();

    bool isActionVisible(QAction *action) const;
    QAction *nextVisibleAction(QAction *action) const;
    void updateSeparators();

Q_SIGNALS:
    void showCustomizeMenu(QMenu *menu);

private Q_SLOTS:
    void actionTriggered(bool checked = false);
    void aboutToShowCustomizeMenu();
    void aboutToHideCustomizeMenu();
    void actionDestroyed();

private:
    Q_DISABLE_COPY_MOVE(ActionGroupCustomization)
    using Item = QPair<QAction *, MenuAction *>;
    Item createItem(QAction *action);
    qsizetype indexOf(const QAction *action) const;
    // Puts the action on the host before the next shown item, or takes it off.
    void placeOnHost(QAction *action, bool shown);
    // Rebuilds the items; shown holds one decision per action.
    void rebuild(const QList<QAction *> &actions, const QList<bool> &shown);

    QWidget *m_host;
    QList<Item> m_items;
    bool m_busy = false;
    QMenu *m_menu = nullptr;
};

// The first customization object among the widget's descendants, at any depth.
ActionGroupCustomization *kvr_findActionGroupCustomization(const QObject *widget);

} // namespace Kavrin
