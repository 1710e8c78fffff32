/*
 * Stores one flag in a private object owned by the button and repaints when it is set.
 */
#include "kavrin/ribbon/RibbonBackstageButton.h"

namespace Kavrin {

class RibbonBackstageButtonPrivate
{
public:
    bool m_tabStyle = false;
};

RibbonBackstageButton::RibbonBackstageButton(QWidget *parent)
    : QToolButton(parent)
    , m_d(new RibbonBackstageButtonPrivate)
{
}

RibbonBackstageButton::~RibbonBackstageButton()
{
    delete m_d;
}

bool RibbonBackstageButton::tabStyle() const
{
    return m_d->m_tabStyle;
}

void RibbonBackstageButton::setTabStyle(bool tabStyle)
{
    m_d->m_tabStyle = tabStyle;
    // Repaints even when the value stays the same.
    update();
}

} // namespace Kavrin
