#include "studio/VHTiniToolBar.h"

#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

VHTiniToolBar::VHTiniToolBar(QWidget *parent)
    : QToolBar(parent)
{
}

VHTiniToolBar::~VHTiniToolBar() = default;

QSize VHTiniToolBar::sizeHint() const
{
    return QWidget::sizeHint();
}

QSize VHTiniToolBar::minimumSizeHint() const
{
    return sizeHint();
}

void VHTiniToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.state |= QStyle::State_Sunken;
    option.lineWidth = 0;
    option.frameShape = QFrame::WinPanel;
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}
