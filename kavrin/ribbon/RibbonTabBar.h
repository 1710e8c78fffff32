#pragma once

#include "kavrin/widgets/AbstractTab.h"
#include "kavrin/widgets/AbstractTabBar.h"

#include <QColor>
#include <QRect>

class QWidgetAction;

namespace Kavrin {

class ContextualTab;
class RibbonBar;
class RibbonPage;
class RibbonTabPrivate;

// One page tab of the ribbon; its object is the page.
class RibbonTab : public AbstractTab
{
    Q_OBJECT
public:
    RibbonTab(AbstractTabBar *bar, const QString &text);
    ~RibbonTab() override;

    RibbonPage *page() const;
    RibbonBar *ribbonBar() const;
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    ContextualTab *contextualTab() const;
    void setContextualTab(ContextualTab *header);
    // The tab's own action; key tips read their caption from it.
    QWidgetAction *defaultAction() const;

    void setText(const QString &text) override;
    void initStyleOption(StyleOptionTab *option) const override;
    void paint(QPainter *painter, const StyleOptionTab *option) override;

    QSize sizeHint() const override;

public Q_SLOTS:
    void clicked() override;
    void dblClicked() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonTab)
    void refreshPolicy();
    RibbonTabPrivate *m_p;
};

// The ribbon's tab row.
class RibbonTabBar : public AbstractTabBar
{
    Q_OBJECT
public:
    explicit RibbonTabBar(RibbonBar *ribbonBar);
    ~RibbonTabBar() override;

    RibbonBar *ribbonBar() const { return m_ribbonBar; }
    RibbonTab *ribbonTab(int index) const;
    // Places the tabs now (the ribbon bar's layout pass).
    void layoutTabs() { updateLayout(false); }
    bool isDraggingTab() const;
    // The wheel over the page row switches pages as over the tabs.
    void forwardWheel(QWheelEvent *event) { wheelEvent(event); }
    int overlapping() const override;

protected:
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override;
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonTabBar)
    RibbonBar *m_ribbonBar;
};

// A run of neighbouring tabs whose pages share a context group, with one
// header in the caption strip.
class ContextualTab
{
public:
    ContextualTab(RibbonBar *owner, RibbonTab *tab);
    virtual ~ContextualTab();

    RibbonBar *owner() const { return m_owner; }
    RibbonTab *firstTab() const { return m_firstTab; }
    RibbonTab *lastTab() const { return m_lastTab; }
    void setFirstTab(RibbonTab *tab) { m_firstTab = tab; }
    void setLastTab(RibbonTab *tab) { m_lastTab = tab; }

    QString title() const;
    QString groupName() const;
    QColor color() const;
    QColor textColor() const;
    // In ribbon bar coordinates, corrected for a window caption hosting the strip.
    QRect rect() const;

private:
    Q_DISABLE_COPY_MOVE(ContextualTab)
    RibbonBar *m_owner;
    RibbonTab *m_firstTab;
    RibbonTab *m_lastTab;
};

} // namespace Kavrin
