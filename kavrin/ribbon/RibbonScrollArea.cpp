/*
 * Keeps both scroll bar ranges in step with the size viewportSizeHint reports, and paints the
 * viewport through the style's workspace primitive. A resize or style change recomputes the ranges
 * before the base class handles the event.
 */
#include "RibbonScrollArea.h"

#include "kavrin/styles/CommonStyle.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace Kavrin {

RibbonScrollArea::RibbonScrollArea(QWidget *parent)
    : AbstractScrollArea(parent)
{
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
}

RibbonScrollArea::~RibbonScrollArea() = default;

bool RibbonScrollArea::event(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Resize)
        updateScrollBars();
    return AbstractScrollArea::event(event);
}

void RibbonScrollArea::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    QStyleOption option;
    option.initFrom(viewport());
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_Workspace), &option, &painter, this);
}

QSize RibbonScrollArea::viewportSizeHint() const
{
    return QSize(0, 0);
}

void RibbonScrollArea::updateScrollBars()
{
    // The offsets are read before setRange, which can clamp a bar and lose the position. A hint
    // 300 wide in a view 200 wide gives the range 0 to 100; a hint smaller than the view gives 0
    // to 0.
    const QSize hint = withOverlayBarRoom(viewportSizeHint());
    const QSize view = viewport()->size();
    const double x = horizontalOffset();
    const double y = verticalOffset();
    horizontalScrollBar()->setRange(0, hint.width() - view.width());
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, hint.height() - view.height());
    verticalScrollBar()->setPageStep(view.height());
    // The base class clamps the kept offsets to the new ranges.
    scrollTo(x, y);
}

} // namespace Kavrin
