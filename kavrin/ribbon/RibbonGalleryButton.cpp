/*
 * Paints a gallery's button in two layers: the style draws the control from the button's current
 * state, then the parent gallery's private object draws its frame on top.
 */
#include "RibbonGalleryButton.h"

#include "RibbonGallery.h"
#include "RibbonGallery_p.h"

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
    // Must follow the style's drawing, which could otherwise cover the frame; under another kind
    // of parent the cast yields null.
    if (const auto *gallery = qobject_cast<const RibbonGallery *>(parentWidget()))
        gallery->kvr_d()->paintFrameOver(&painter, this);
}

} // namespace Kavrin
