#pragma once

// Not part of the family's interface.

#include <QObject>

class QAction;

namespace Kavrin {

class ActionGroupCustomization;
class RibbonQuickAccessBar;
class RibbonQuickAccessButton;

class RibbonQuickAccessBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar);
    ~RibbonQuickAccessBarPrivate() override;
    RibbonQuickAccessBar *kvr_p() const { return m_bar; }

    RibbonQuickAccessBar *m_bar;
    QAction *m_customizeAction = nullptr;
    RibbonQuickAccessButton *m_customizeButton = nullptr;
    // The customize menu and its model: one check item per command that
    // entered the bar, kept while the command is switched off.
    ActionGroupCustomization *m_customization = nullptr;
};

} // namespace Kavrin
