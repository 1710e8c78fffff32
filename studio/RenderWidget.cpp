/*
 * Shows a preview's render inside a thin frame and keeps the two sizes in step. The size hint
 * grows the render's size by the frame on both sides, and a resize takes the same amount off again
 * before passing it on. The render is fetched from the preview at each use, and without one the
 * widget paints nothing.
 */
#include "studio/RenderWidget.h"

#include "design/document/IStyledObjectRender.h"
#include "kavrin/styles/StyleHelper.h"
#include "studio/VHPreviewBase.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QResizeEvent>

namespace {

// The board is drawn inside an edge of this width: a board of the window's
// own colour (a white board on a white window) would show no end.
constexpr int Edge = 1;

} // namespace

RenderWidget::RenderWidget(VHPreviewBase *preview, QWidget *parent)
    : QWidget(parent), m_preview(preview)
{
}

RenderWidget::~RenderWidget() = default;

QSize RenderWidget::sizeHint() const
{
    IStyledObjectRender *render = m_preview ? m_preview->render() : nullptr;
    return render ? render->size() + QSize(2 * Edge, 2 * Edge) : QWidget::sizeHint();
}

QSize RenderWidget::minimumSizeHint() const
{
    return QWidget::minimumSizeHint();
}

void RenderWidget::paintEvent(QPaintEvent *event)
{
    IStyledObjectRender *render = m_preview ? m_preview->render() : nullptr;
    if (!render)
        return;
    QPainter painter(this);
    painter.save();
    painter.translate(Edge, Edge);
    // The painter's origin has moved by the edge, so the exposed region moves back by as much to
    // stay in the board's coordinates.
    render->paint(&painter, event->region().translated(-Edge, -Edge));
    painter.restore();
    const QColor ground = palette().color(QPalette::Base);
    const QColor edge = Kavrin::StyleHelper::colorStandingOut(palette().color(QPalette::Mid), ground,
                                                              Kavrin::StyleHelper::farthestFrom(ground), 3.0);
    const QSize board = render->size();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(edge, Edge));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's size: for a board 100 wide, the frame
    // takes columns 0 and 101.
    painter.drawRect(QRect(0, 0, board.width() + Edge, board.height() + Edge));
}

void RenderWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A widget narrower than both edges would give a negative size, so 1 - 2 becomes 0.
    if (IStyledObjectRender *render = m_preview ? m_preview->render() : nullptr)
        render->resize((event->size() - QSize(2 * Edge, 2 * Edge)).expandedTo(QSize(0, 0)));
}
