#include "RibbonGalleryButton.h"

#include "kavrin/styles/CommonStyle.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace Kavrin {

RibbonGalleryButton::RibbonGalleryButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonGalleryButton::~RibbonGalleryButton() = default;

void RibbonGalleryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonGalleryButton), &option, &painter,
                                this);
}

} // namespace Kavrin
