#include "kavrin/ribbon/RibbonBackstageCloseButton.h"

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace Kavrin {

RibbonBackstageCloseButton::RibbonBackstageCloseButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonBackstageCloseButton::~RibbonBackstageCloseButton() = default;

QSize RibbonBackstageCloseButton::sizeHint() const
{
    const QList<QSize> sizes = icon().availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return QToolButton::sizeHint();
    const QSize size = sizes.first();
    return QSize(CommonStylePrivate::dpiScaled(size.width(), this), CommonStylePrivate::dpiScaled(size.height(), this));
}

void RibbonBackstageCloseButton::mousePressEvent(QMouseEvent *event)
{
    if (testAttribute(Qt::WA_UnderMouse))
        QToolButton::mousePressEvent(event);
}

void RibbonBackstageCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.iconSize = sizeHint();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBackstageCloseButton), &option,
                           &painter, this);
    // The arrow itself, over whatever background the style gave the button.
    option.icon.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
}

} // namespace Kavrin
