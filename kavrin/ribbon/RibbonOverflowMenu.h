#pragma once

#include "kavrin/widgets/PopupMenu.h"

#include <QList>
#include <QWidgetAction>

namespace Kavrin {

class RibbonGroup;

// The simplified ribbon's "more" menu: rebuilt from the controls that the
// page's layout pushed out, each time it opens.
class RibbonOverflowMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonOverflowMenu(QWidget *parent = nullptr);
    ~RibbonOverflowMenu() override;

    void addGroup(RibbonGroup *group);
    void clearGroups();
    const QList<RibbonGroup *> &groups() const { return m_groups; }
    bool isEmpty() const { return m_groups.isEmpty(); }
    void rebuild();

private:
    Q_DISABLE_COPY_MOVE(RibbonOverflowMenu)
    QList<RibbonGroup *> m_groups;
};

// Shows a control widget itself inside the overflow menu, and gives it back
// (without deleting it) when the menu lets go of it.
class RibbonOverflowAction : public QWidgetAction
{
public:
    RibbonOverflowAction(QWidget *control, QObject *parent);
    ~RibbonOverflowAction() override;

    QWidget *control() const { return m_control; }

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonOverflowAction)
    QWidget *m_control;
};

} // namespace Kavrin
