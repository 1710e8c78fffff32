#pragma once

// Not part of the family's interface.

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace Kavrin {

class RibbonQuickAccessBar;
class RibbonQuickAccessButton;

class RibbonQuickAccessBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar);
    ~RibbonQuickAccessBarPrivate() override;
    RibbonQuickAccessBar *kvr_p() const { return m_bar; }

    // The customize menu's model: one check item per command that entered
    // the bar. The customization engine takes this list over when present.
    void registerAction(QAction *action);
    void unregisterAction(QAction *action);

    RibbonQuickAccessBar *m_bar;
    QAction *m_customizeAction = nullptr;
    RibbonQuickAccessButton *m_customizeButton = nullptr;
    QMenu *m_menu = nullptr;
    QList<QPointer<QAction>> m_actions;

Q_SIGNALS:
    void showCustomizeMenu(QMenu *menu);

public Q_SLOTS:
    void aboutToShowMenu();
};

} // namespace Kavrin
