/*
 * Paints the ground of a view's footer summary strip and keeps the summary cells in it laid out.
 * The cells are the work of an engine that the table or card subclass creates and hands over. When
 * the strip is resized or laid out, the base class goes first and the engine then places the
 * cells. Size hint and scroll offsets are read from the view's layout at each call, and without a
 * layout they come out as 0.
 */
#include "kavrin/grid/primitives/GridFooterSummaryPrimitive.h"

#include "kavrin/grid/primitives/GridCardSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridTableSummaryLayoutEngine.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>

namespace Kavrin {

GridFooterSummaryPrimitive::GridFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent,
                                                       GridSummaryLayoutEngine *engine)
    : ScrollableGraphicPrimitive(parent)
    , m_view(view)
    , m_engine(engine)
{
    setOverflow(ScrollOverflowHidden);
    // The engine is built from the view alone, before this primitive exists, so its parent can
    // only be set here.
    m_engine->setParentPrimitive(this);
}

GridFooterSummaryPrimitive::~GridFooterSummaryPrimitive()
{
    // The cells are children: the engine deletes them before the primitive
    // would.
    delete m_engine;
}

bool GridFooterSummaryPrimitive::isHorizontal() const
{
    return !m_view->layout() || m_view->layout()->orientation() == Qt::Horizontal;
}

QSize GridFooterSummaryPrimitive::sizeHint() const
{
    GridViewPrimitiveBase *layout = m_view->layout();
    if (!layout || !m_view->options()->isFooterSummaryVisible())
        return QSize(0, 0);
    const int extent = layout->groupFooterHeight(GridRow());
    // Only the thickness across the strip is asked for, the other side stays 0: an extent of 24
    // gives 0 x 24 in a horizontal view and 24 x 0 in a vertical one.
    return isHorizontal() ? QSize(0, extent) : QSize(extent, 0);
}

void GridFooterSummaryPrimitive::resizeEvent(const QRect &rect)
{
    ScrollableGraphicPrimitive::resizeEvent(rect);
    m_engine->updateCellsLayout();
}

void GridFooterSummaryPrimitive::updateLayout()
{
    ScrollableGraphicPrimitive::updateLayout();
    m_engine->updateCellsLayout();
}

void GridFooterSummaryPrimitive::paintEvent(QPainter &painter)
{
    QWidget *grid = m_view->grid();
    QWidget *widget = control() ? static_cast<QWidget *>(control()) : grid;
    const QRect area = boundedRect();

    QStyleOptionFrame frame;
    frame.initFrom(grid);
    // initFrom() has copied the grid's own state, such as focus or mouse over. It is cleared so
    // that the strip does not change its look with it.
    frame.state = QStyle::State_None;
    frame.rect = area;
    frame.palette = widget->palette();
    frame.lineWidth = grid->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, grid);
    frame.midLineWidth = 0;
    grid->style()->drawPrimitive(QStyle::PE_PanelMenuBar, &frame, &painter, grid);

    QStyleOptionMenuItem empty;
    empty.initFrom(grid);
    empty.palette = widget->palette();
    empty.state = QStyle::State_None;
    empty.menuItemType = QStyleOptionMenuItem::EmptyArea;
    empty.rect = area;
    empty.menuRect = area;
    grid->style()->drawControl(QStyle::CE_MenuBarEmptyArea, &empty, &painter, grid);
}

// Only the axis along the columns scrolls: in a vertical view this is 0 and scrollY() carries the
// offset instead.
int GridFooterSummaryPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_view->layout();
    return layout && isHorizontal() ? layout->scrollX() : 0;
}

int GridFooterSummaryPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_view->layout();
    return layout && !isHorizontal() ? layout->scrollY() : 0;
}

GridTableFooterSummaryPrimitive::GridTableFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridFooterSummaryPrimitive(view, parent, new GridTableSummaryLayoutEngine(view))
{
}

GridCardFooterSummaryPrimitive::GridCardFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridFooterSummaryPrimitive(view, parent, new GridCardSummaryLayoutEngine(view))
{
}

} // namespace Kavrin
