/*
 * Keeps the orientation as QFrame's own frame shape, horizontal as HLine and vertical as VLine,
 * and starts out horizontal.
 */
#include "kavrin/ribbon/RibbonBackstageSeparator.h"

namespace Kavrin {

RibbonBackstageSeparator::RibbonBackstageSeparator(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
}

RibbonBackstageSeparator::~RibbonBackstageSeparator() = default;

Qt::Orientation RibbonBackstageSeparator::orientation() const
{
    // Any shape other than HLine reads as vertical.
    return frameShape() == QFrame::HLine ? Qt::Horizontal : Qt::Vertical;
}

void RibbonBackstageSeparator::setOrientation(Qt::Orientation orientation)
{
    setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
}

} // namespace Kavrin
