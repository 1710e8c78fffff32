/*
 * Carries out one sizing gesture, from the press to the release. beginEvent notes the starting
 * width and, when sizing is not live, clones the header layout; moveEvent turns the pointer's
 * distance from the press into a delta, acceptEvent applies it and paintEvent draws the marker
 * line. The width delta holds what the layout granted, not what the pointer asked for, while the
 * span delta stays in pixels and becomes rows only where it is used.
 */
#include "kavrin/grid/primitives/GridTableColumnSizingObject.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"

#include <QPainter>

namespace Kavrin {

GridTableColumnSizingObject::GridTableColumnSizingObject(GridColumnPrimitive *source, GridColumnPrimitive *columnGP,
                                                         int mode, const QPoint &pressPoint)
    : GridDragDropObject(source)
    , m_startPos(pressPoint)
    , m_column(columnGP ? columnGP->column() : nullptr)
    , m_mode(mode)
{
    setImmediateStart(true);
}

GridTableColumnSizingObject::~GridTableColumnSizingObject()
{
    // The clone made in beginEvent belongs to this object.
    delete m_previewLayout;
    m_previewLayout = nullptr;
}

GridTableView *GridTableColumnSizingObject::view() const
{
    return m_column ? qobject_cast<GridTableView *>(m_column->view()) : nullptr;
}

GridColumnPrimitive *GridTableColumnSizingObject::columnGP() const
{
    GridTableView *view = this->view();
    GridTableViewPrimitive *layout = view ? view->layout() : nullptr;
    return layout && layout->headerPanelGP() ? layout->headerPanelGP()->getColumnPrimitive(m_column) : nullptr;
}

bool GridTableColumnSizingObject::isAccepted() const
{
    return true;
}

void GridTableColumnSizingObject::repaintView() const
{
    if (GridTableView *view = this->view(); view && view->layout())
        view->layout()->update();
}

int GridTableColumnSizingObject::requestedSpan(int span, int rowHeight) const
{
    // The division drops part rows in both directions: with rows of 20 and a span of 2, a pull of
    // 50 gives 4 and a push of 19 still gives 2. A push of 50 would give 0 and is held at 1. A row
    // height of 0 leaves the span as it is.
    return qMax(1, span + (rowHeight > 0 ? m_spanDelta / rowHeight : 0));
}

void GridTableColumnSizingObject::beginEvent()
{
    setAcceptedCursor(QCursor(m_mode == SpanMode ? Qt::SplitVCursor : Qt::SplitHCursor));
    GridTableView *view = this->view();
    GridTableViewPrimitive *layout = view ? view->layout() : nullptr;
    if (layout && layout->headerLayout() && view->tableOptions() && !view->tableOptions()->showResizeContent())
        m_previewLayout = layout->headerLayout()->clone();
    m_startWidth = m_column ? m_column->width() : 0;
    if (layout && layout->control())
        layout->control()->update();
    GridDragDropObject::beginEvent();
}

void GridTableColumnSizingObject::moveEvent(const QPoint &point)
{
    GridDragDropObject::moveEvent(point);
    if (!m_column)
        return;
    const int oldWidthDelta = m_widthDelta;
    const int oldSpanDelta = m_spanDelta;
    if (m_mode == WidthMode) {
        // Back at the press point the column takes its starting width again:
        // live, it has already followed the pointer away from it.
        const int requested = m_startWidth + point.x() - m_startPos.x();
        int width = requested;
        if (m_previewLayout) {
            // The clone works out the width it can grant while the real column stays untouched;
            // reading it back keeps the marker within the layout's limits.
            m_previewLayout->setWidth(m_column, requested);
            m_previewLayout->updateLayout();
            width = m_previewLayout->getWidth(m_column);
        } else {
            m_column->setWidth(requested);
            width = m_column->width();
        }
        // If 140 was asked for but only 120 granted from 100, the delta is 20, so the release
        // applies the width that was shown.
        m_widthDelta = width - m_startWidth;
    } else {
        m_spanDelta = point.y() - m_startPos.y();
    }
    // Pulling on past a limit changes neither delta and so costs no repaint.
    if (oldWidthDelta == m_widthDelta && oldSpanDelta == m_spanDelta)
        return;
    // Only the marker moves over the unchanged view: its old and new lines
    // are all that need painting.
    GridTableView *view = this->view();
    GridTableViewPrimitive *layout = view ? view->layout() : nullptr;
    GraphicControl *control = layout ? layout->control() : nullptr;
    if (control && (m_previewLayout || m_mode == SpanMode)) {
        // markerRect is where the line was last painted; leaving it out of the region would leave
        // the old line on screen.
        control->update(QRegion(m_markerRect).united(currentMarkerRect()));
        return;
    }
    // Live sizing shifts the headers and cells themselves, so the whole layout is repainted.
    repaintView();
}

void GridTableColumnSizingObject::acceptEvent()
{
    if (!m_column)
        return;
    if (m_mode == WidthMode) {
        // A press and release without a net move never sets a width.
        if (m_widthDelta != 0) {
            m_column->setWidth(m_startWidth + m_widthDelta);
            repaintView();
        }
        return;
    }
    auto *column = qobject_cast<GridColumn *>(m_column.data());
    const GridColumnPrimitive *header = columnGP();
    if (!column || !header)
        return;
    const int span = column->rowSpan();
    // The row height comes from the header itself: 60 pixels over a span of 2 is 30 a row, so a
    // pull of 35 asks for a span of 3.
    column->setRowSpan(requestedSpan(span, header->height() / qMax(1, span)));
}

QRect GridTableColumnSizingObject::currentMarkerRect() const
{
    GridTableView *view = this->view();
    GridTableViewPrimitive *layout = view ? view->layout() : nullptr;
    const GridColumnPrimitive *header = columnGP();
    if (!layout || !header)
        return QRect();
    const QPoint o = layout->mapToSite(QPoint(0, 0));
    QPoint e = header->mapToSite(QPoint(header->width() - 1, 0));
    if (m_mode == WidthMode) {
        // Only with a preview does the header still stand at its old width. Live, its right edge
        // has already moved, and adding the delta would count it twice.
        if (m_previewLayout)
            e.rx() += m_widthDelta;
        return QRect(e.x(), o.y(), 1, layout->height());
    }
    auto *column = qobject_cast<GridColumn *>(m_column.data());
    const int span = column ? column->rowSpan() : 1;
    const int h = header->height() / qMax(1, span);
    // The line stands where the header's bottom would be: a top at 10 with rows of 30 and a
    // requested span of 3 puts it at 100.
    return QRect(o.x(), e.y() + h * requestedSpan(span, h), layout->boundedRect().width(), 1);
}

void GridTableColumnSizingObject::paintEvent(QPainter &painter)
{
    const QRect marker = currentMarkerRect();
    // Without a marker to draw, the last painted rectangle is kept, so the next partial repaint
    // still covers it.
    if (marker.isEmpty())
        return;
    m_markerRect = marker;
    // Gray, or a darker gray where gray would fade into a light ground.
    GridTableView *view = this->view();
    const QColor ground = view && view->grid() ? view->grid()->palette().color(QPalette::Base) : QColor(Qt::white);
    const QColor gray(Qt::gray);
    painter.fillRect(m_markerRect, kvr_contrastRatio(gray, ground) >= 3.0 ? gray : QColor(Qt::darkGray));
}

} // namespace Kavrin
