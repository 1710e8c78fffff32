#pragma once

// Not part of the family's interface: used by RibbonStatusBar and
// RibbonStatusBarGroup only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QToolButton>

#include <utility>

class QHBoxLayout;
class QSizeGrip;
class QWidget;

namespace Kavrin {

// The widget made for each action. Looked up here rather than through the
// buttons' default actions: a button forgets its action when the action is
// deleted, possibly before the owner hears of it, and a separator has none.
class RibbonStatusBarActionWidgets
{
public:
    void add(QAction *action, QToolButton *widget) { m_items.append({action, widget}); }
    QToolButton *find(const QAction *action) const;
    QToolButton *take(const QAction *action);

private:
    QList<std::pair<QAction *, QPointer<QToolButton>>> m_items;
};

class RibbonStatusBar;
class RibbonStatusBarGroup;

class RibbonStatusBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonStatusBarPrivate(RibbonStatusBar *bar);
    RibbonStatusBar *kvr_p() const { return m_bar; }

    // Sorts the bar's children into normal and permanent items once the
    // status bar has rebuilt its layout.
    void scan();

    bool m_needsScan = false;
    QSizeGrip *m_sizeGrip = nullptr;
    QList<QWidget *> m_normalWidgets;
    QList<QWidget *> m_permanentWidgets;
    RibbonStatusBarActionWidgets m_actionWidgets;

private:
    RibbonStatusBar *m_bar;
};

class RibbonStatusBarGroupPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonStatusBarGroupPrivate(RibbonStatusBarGroup *group);
    RibbonStatusBarGroup *kvr_p() const { return m_group; }

    void updateIndexes();

    QHBoxLayout *m_layout = nullptr;
    RibbonStatusBarActionWidgets m_actionWidgets;

private:
    RibbonStatusBarGroup *m_group;
};

} // namespace Kavrin
