/*
 * Draws the bar by having the grid's style paint a header section into a transparent pixmap, which
 * is then scaled into the bar's bounds. The bar is fixed on both axes, so scrolling does not move
 * it. Without a view it takes its style from the hosting control, and without a view or layout it
 * counts as horizontal.
 */
#include "kavrin/grid/primitives/GridRowSplitterPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionHeader>

namespace Kavrin {

namespace {

// The section is drawn at this extent and squeezed into the bar, so that
// styles that draw nothing sensible at 5 pixels still show their look.
constexpr int SectionExtent = 20;

} // namespace

GridRowSplitterPrimitive::GridRowSplitterPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
    , m_view(view)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

void GridRowSplitterPrimitive::paintEvent(QPainter &painter)
{
    const QRect bounded = boundedRect();
    if (bounded.isEmpty() || !control())
        return;
    const bool horizontal = !m_view || !m_view->layout() || m_view->layout()->orientation() == Qt::Horizontal;
    // Only the thickness is replaced, so the squeeze works in one direction: a bar of 400 by 5 is
    // drawn as 400 by 20.
    QRect section = bounded;
    if (horizontal)
        section.setHeight(SectionExtent);
    else
        section.setWidth(SectionExtent);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The pixmap is sized in device pixels but painted in logical ones, which keeps it sharp: at a
    // ratio of 2 the 400 by 20 section gets 800 by 40 pixels.
    QPixmap pixmap(section.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is drawn below.
        QPainter sectionPainter(&pixmap);
        QStyleOptionHeader option;
        option.initFrom(control());
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
        option.orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.rect = QRect(QPoint(0, 0), section.size());
        QWidget *grid = m_view ? static_cast<QWidget *>(m_view->grid()) : control();
        grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &sectionPainter, grid);
    }
    painter.drawPixmap(bounded, pixmap);
}

} // namespace Kavrin
