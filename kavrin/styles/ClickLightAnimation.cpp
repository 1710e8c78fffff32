/*
 * Schedules a repaint of the widget for a new value and leaves its own deletion to the event loop.
 */
#include "ClickLightAnimation.h"

#include <QWidget>

namespace Kavrin {

ClickLightAnimation::ClickLightAnimation(QWidget *widget)
    : QVariantAnimation(widget)
    , widget(widget)
{
}

void ClickLightAnimation::animationChanged(const QVariant &value)
{
    Q_UNUSED(value);
    widget->update();
}

void ClickLightAnimation::animationFinished()
{
    deleteLater();
}

} // namespace Kavrin
