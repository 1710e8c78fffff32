/*
 * Draws a column header's filter button and opens the column's filter popup on a left press. The
 * look is not stored: iconKind works it out from the hover state, the popup and the filter at each
 * paint, so the hover handlers only ask for a repaint. The column pointer is used without a null
 * check and must be valid, while the column's view may be null.
 */
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"

#include "kavrin/grid/filter/GridColumnFilterPopup.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

namespace Kavrin {

GridTableColumnFilterButton::GridTableColumnFilterButton(GridColumn *column, GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_column(column)
{
    setId(PrimitiveId);
    setCursor(Qt::PointingHandCursor);
}

GridTableColumnFilterButton::~GridTableColumnFilterButton() = default;

// The order matters: on a filtered column, hovering the button gives 4, not 3. An open popup keeps
// it at 4 after the pointer has left.
int GridTableColumnFilterButton::iconKind() const
{
    const GridColumnFilterPopup *popup = m_column->filterPopup();
    if (isMouseOver() || (popup && popup->isVisible()))
        return 4;
    const GraphicPrimitive *header = parentGP();
    if ((header && header->isMouseOverRecursive()) || m_column->filterCondition())
        return 3;
    return 0;
}

// The button is square, so a metric of 16 gives 16 by 16. Without a view the metric is taken for
// the control instead of the grid.
QSize GridTableColumnFilterButton::sizeHint() const
{
    QWidget *grid = m_column->view() ? m_column->view()->grid() : nullptr;
    const int g = kvr_gridPixelMetric(QStyle::PM_CustomBase + 11, grid ? grid : control());
    return QSize(g, g);
}

void GridTableColumnFilterButton::paintEvent(QPainter &painter)
{
    const int kind = iconKind();
    if (kind == 0)
        return;
    const QRect r = boundedRect();
    QWidget *grid = m_column->view() ? m_column->view()->grid() : nullptr;
    // A mark the theme gives no colour takes the header's text colour.
    if (grid)
        painter.setPen(grid->palette().color(QPalette::ButtonText));
    kvr_getGridIcon(kind, r.size(), grid).paint(&painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

// The event is ignored first, so a press that fails the click check stays unaccepted. The popup is
// placed at the button's lower left corner: for a height of 16, local point (0, 16) mapped to the
// screen.
void GridTableColumnFilterButton::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    event->ignore();
    if (!checkClickEvent(event, false, Qt::LeftButton))
        return;
    m_column->showFilterPopup(mapToGlobal(QPoint(0, height())));
    event->accept();
}

void GridTableColumnFilterButton::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    update();
}

void GridTableColumnFilterButton::mouseOutEvent()
{
    update();
}

// With header hints turned off the event is left as it came. A column without a text of its own
// gets the translated default.
void GridTableColumnFilterButton::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    GridViewBase *view = m_column->view();
    if (!view || !view->options() || !view->options()->isColumnHeaderHints())
        return;
    QString text = m_column->filterButtonToolTip();
    if (text.isEmpty())
        text = QCoreApplication::translate("Kavrin::GridBase", "Filter Menu");
    QToolTip::showText(event->globalPos(), text, control());
    event->accept();
}

} // namespace Kavrin
