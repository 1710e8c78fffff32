#include "kavrin/widgets/ScrollWidgetBarButton.h"

#include "kavrin/widgets/AbstractScrollWidgetBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace Kavrin {

ScrollWidgetBarButton::ScrollWidgetBarButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
}

ScrollWidgetBarButton::~ScrollWidgetBarButton() = default;

QSize ScrollWidgetBarButton::sizeHint() const
{
    // As large as the look's scroll bar arrows: the menu scroller's own
    // height gave a 4x7 px arrow in a strip a pointer could hardly hit.
    const int side = qMax(style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, this),
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    return QSize(side, side);
}

void ScrollWidgetBarButton::paintEvent(QPaintEvent *)
{
    auto *bar = qobject_cast<AbstractScrollWidgetBar *>(parentWidget());
    if (!bar)
        return;
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.menuItemType = QStyleOptionMenuItem::Scroller;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.state |= QStyle::State_Enabled;
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (bar->nextButton() == this)
        option.state |= QStyle::State_DownArrow;
    if (bar->orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
        // Menu scrollers point up and down; turned a quarter to the left
        // they point back and forth along a horizontal strip.
        painter.translate(0, height());
        painter.rotate(-90);
        option.rect = QRect(0, 0, height(), width());
    }
    style()->drawControl(QStyle::CE_MenuScroller, &option, &painter, this);
}

void ScrollWidgetBarButton::mouseMoveEvent(QMouseEvent *)
{
    update();
}

void ScrollWidgetBarButton::enterEvent(QEnterEvent *)
{
    update();
}

void ScrollWidgetBarButton::leaveEvent(QEvent *)
{
    update();
}

} // namespace Kavrin
