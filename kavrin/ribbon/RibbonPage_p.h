#pragma once

// Not part of the family's interface: the page's state, its adaptive group
// reduction and the services the bar uses.

#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonControl_p.h"

#include <QBasicTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QMenu;
class QToolButton;

namespace Kavrin {

class RibbonOverflowMenu;

class RibbonPagePrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonPagePrivate(RibbonPage *page);
    ~RibbonPagePrivate() override;
    RibbonPage *kvr_p() const { return m_page; }
    static RibbonPagePrivate *get(const RibbonPage *page) { return page->kvr_d(); }

    // Services of the bar.
    void setRibbonBar(RibbonBar *bar);
    void setAssociatedTab(QWidget *tab);
    QWidget *associatedTab() const { return m_tab; }
    void updateLayout(bool updateScroll);
    // The simplified-mode overflow menu and the groups it shows after the last layout.
    RibbonOverflowMenu *overflowMenu() const;
    const QList<RibbonGroup *> &overflowGroups() const { return m_overflowGroups; }
    // Width of the groups after fitting; -1 before the first layout.
    int contentWidth() const { return m_contentWidth; }

    // The adaptive reduction; returns the total width reached.
    int fitGroupsToWidth(int total, int available);
    bool reducePass(int &total, int available, int size, bool controlMode);
    bool expandPass(int &total, int available, int size, bool controlMode);

    void insertGroup(int index, RibbonGroup *group);
    void removeGroupAt(int index, bool deleteGroup);

    void updateScrollButtons(bool clampOnly);
    void showScrollButtons(bool left, bool right);
    void scrollBy(bool forward);
    void startScrollAnimation(int from, int to);
    void scrollTick();
    bool isMinimized() const;

public Q_SLOTS:
    void pressLeftScrollButton();
    void pressRightScrollButton();
    void forcedStopScrollTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    RibbonPage *m_page;
    RibbonBar *m_bar = nullptr;
    QMenu *m_overflowMenu = nullptr;
    QList<RibbonGroup *> m_overflowGroups;
    QToolButton *m_buttonScrollLeft = nullptr;
    QToolButton *m_buttonScrollRight = nullptr;
    QList<RibbonGroup *> m_groups;
    QList<QAction *> m_mirroredActions;
    QPointer<QWidget> m_tab;
    QBasicTimer m_scrollTimer;
    QString m_title;
    QString m_contextTitle;
    QString m_contextGroupName;
    QColor m_contextColor;
    QColor m_contextTextColor;
    int m_contentWidth = -1;
    int m_scrollIndex = 0;
    int m_scrollOffset = 0;
    int m_scrollTarget = 0;
    double m_scrollStep = 0.0;
    int m_scrollDuration = 0;
    bool m_animating = false;
    int m_visibilityGuard = 0;
};

} // namespace Kavrin
