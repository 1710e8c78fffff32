#pragma once

// Not part of the family's interface: the state of RibbonSystemMenu.

#include "kavrin/widgets/PopupMenu_p.h"

#include <QList>
#include <QPointer>

class QWidget;

namespace Kavrin {

class RibbonBar;
class RibbonPageSystemPopup;
class RibbonSystemMenuButton;

class RibbonSystemMenuPrivate : public PopupMenuPrivate
{
    Q_OBJECT
public:
    RibbonSystemMenuPrivate() = default;

    RibbonBar *ribbonBar() const;
    // Left, top (room for the system button drawn over the menu), right and bottom (the button row).
    QMargins menuMargins() const;

    QPointer<QWidget> m_owner;
    QList<RibbonSystemMenuButton *> m_buttons;
    QList<RibbonPageSystemPopup *> m_pages;
};

} // namespace Kavrin
