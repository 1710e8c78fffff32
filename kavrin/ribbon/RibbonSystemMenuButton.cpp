/*
 * Paints a tool button in two passes, first the style's ribbon popup-bar primitive as background,
 * then QToolButton's own painting on top.
 */
#include "kavrin/ribbon/RibbonSystemMenuButton.h"

#include "kavrin/styles/CommonStyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace Kavrin {

RibbonSystemMenuButton::RibbonSystemMenuButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonSystemMenuButton::~RibbonSystemMenuButton() = default;

bool RibbonSystemMenuButton::event(QEvent *event)
{
    // The menu's own tooltips would cover the button row.
    if (event->type() == QEvent::ToolTip)
        event->ignore();
    return QToolButton::event(event);
}

void RibbonSystemMenuButton::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the same
        // widget, since Qt allows one active painter per device.
        QPainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Only this local option takes the icon's first available size; the base pass builds its
        // own.
        if (!option.icon.isNull()) {
            const QList<QSize> sizes = option.icon.availableSizes();
            if (!sizes.isEmpty())
                option.iconSize = sizes.first();
        }
        style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonPopupBarButton), &option,
                               &painter, this);
    }
    QToolButton::paintEvent(event);
}

} // namespace Kavrin
