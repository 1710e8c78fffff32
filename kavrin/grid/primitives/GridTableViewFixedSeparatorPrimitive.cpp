/*
 * Draws up to two lines that mark where the fixed columns end. separatorLines() works them out
 * afresh at each paint from the layout, the header layout and the header panel, so no line is
 * stored that could go stale. The primitive spans the whole layout and stays put while the view
 * scrolls; updateGeometry() has to run again when the layout changes size.
 */
#include "kavrin/grid/primitives/GridTableViewFixedSeparatorPrimitive.h"

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"

#include <QPainter>

namespace Kavrin {

// The view's layout becomes the parent, so it has to exist before this object is made.
GridTableViewFixedSeparatorPrimitive::GridTableViewFixedSeparatorPrimitive(GridTableView *view)
    : GraphicPrimitive(view->layout()), m_view(view)
{
    setTransparent(true);
    // Over the whole view, whatever the view scrolls.
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
    updateGeometry();
}

GridTableViewFixedSeparatorPrimitive::~GridTableViewFixedSeparatorPrimitive() = default;

void GridTableViewFixedSeparatorPrimitive::updateGeometry()
{
    if (GraphicPrimitive *layout = parentGP())
        setRect(QRect(QPoint(0, 0), layout->boundedRect().size()));
    raise();
}

void GridTableViewFixedSeparatorPrimitive::separatorLines(QLine *leading, QLine *trailing) const
{
    *leading = QLine();
    *trailing = QLine();
    GridTableViewPrimitive *layout = m_view->layout();
    if (!layout || !layout->headerLayout() || !layout->topRowsGP())
        return;
    GridColumnHeaderLayout *header = layout->headerLayout();
    GridTableHeaderPanelPrimitive *panel = layout->headerPanelGP();
    const int indent = layout->getGroupIndent(GridRow());
    const int lead = header->fixedLeftExtent();
    const int trail = header->fixedRightExtent();
    const int qb = panel ? panel->quickButtonExtent() : 0;
    const QRect V = layout->rect();
    const QRect R = layout->topRowsGP()->rect();
    // Without a header panel the rows' own rectangle stands in, and the minimums below then change
    // nothing.
    const QRect panelView = panel ? panel->viewRect() : R;

    if (layout->orientation() == Qt::Horizontal) {
        // An indent of 20, a fixed extent of 100 and a button extent of 16 put the line at 134,
        // just inside the edge at 136. It is worked out even with no leading columns, as the
        // trailing line is compared with it.
        const int x = indent + lead + qb - 2;
        if (lead > 0)
            *leading = QLine(x, R.top(), x, R.top() + V.height());
        if (trail != 0) {
            // The narrower of the two widths counts: from a left of 0, widths of 500 and 400 and a
            // fixed extent of 80 give 321.
            const int x2 = R.left() + qMin(R.width(), panelView.width()) - trail + 1;
            // In a narrow view the trailing line could land on or before the leading position; it
            // is then left out.
            if (x2 > x)
                *trailing = QLine(x2, R.top(), x2, R.top() + V.height());
        }
    } else {
        const int y = indent + lead + qb + R.top() - 2;
        if (lead > 0)
            *leading = QLine(R.left(), y, R.left() + V.width(), y);
        if (trail != 0) {
            const int y2 = R.top() + qMin(R.height(), panelView.height()) - trail + 1;
            if (y2 > y)
                *trailing = QLine(R.left(), y2, R.left() + V.width(), y2);
        }
    }
}

void GridTableViewFixedSeparatorPrimitive::paintEvent(QPainter &painter)
{
    QLine leading;
    QLine trailing;
    separatorLines(&leading, &trailing);
    // Qt also calls a line null when both ends coincide, so a view of zero height draws nothing in
    // a horizontal layout.
    if (leading.isNull() && trailing.isNull())
        return;
    painter.save();
    // Without table options Qt's default pen is used. The save and restore keep the pen from
    // reaching later painting.
    painter.setPen(m_view->tableOptions() ? m_view->tableOptions()->fixedSeparatorPen() : QPen());
    if (!leading.isNull())
        painter.drawLine(leading);
    if (!trailing.isNull())
        painter.drawLine(trailing);
    painter.restore();
}

} // namespace Kavrin
