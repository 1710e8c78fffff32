/*
 * Runs a mouse drag over the grid's rows: it notes the row pressed, scrolls while the cursor is
 * outside the rows area, stretches a band and calls the subclass's selectTo(). The constructor
 * fixes the anchor, beginEvent() creates the band, moveEvent() serves both mouse moves and timer
 * ticks, and endEvent() makes the final selection and removes the band. Gesture points arrive in
 * site coordinates and are mapped to the rows' viewport for drawing. In rubber band mode the band
 * is visible and selection waits for the end; otherwise it stays hidden and moves select at once.
 */
#include "kavrin/grid/primitives/GridViewSelectionObject.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionRubberBand>
#include <QTimerEvent>

namespace Kavrin {

GridTableSelectionRubberBand::GridTableSelectionRubberBand(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    setTransparent(true);
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
    setVisibility(false);
}

void GridTableSelectionRubberBand::paintEvent(QPainter &painter)
{
    QWidget *widget = control() ? control()->parentWidget() : nullptr;
    QStyleOptionRubberBand option;
    if (widget)
        option.initFrom(widget);
    option.rect = boundedRect();
    option.shape = QRubberBand::Rectangle;
    // A see-through band: the rows it sweeps stay readable under it. Styles
    // fill a band over a whole window solid, so the band names the rows'
    // viewport, never the grid, which may be a window of its own.
    option.opaque = false;
    QStyle *style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_RubberBand, &option, &painter, control());
}

GridViewSelectionObject::GridViewSelectionObject(GridViewBase *view, const QPoint &point)
    : GridDragDropObject(view && view->layout() ? view->layout()->rowsGP() : nullptr)
    , m_view(view)
{
    GridRowsPrimitiveAbstract *rows = rowsGP();
    if (!rows)
        return;
    // Kept in site coordinates like the points given to moveEvent(), so endEvent() can pass it to
    // selectTo() even when no move came in between.
    m_lastPoint = rows->mapViewportToSite(point);
    QRect rowRect;
    m_startRow = rowAt(point, &m_startInside, &rowRect);
    const GridViewPrimitiveBase *layout = view->layout();
    // Across the rows' stacking the anchor is a content position, along it an offset inside the
    // start row, so it follows both kinds of scrolling. With horizontal rows, a press at (120, 57)
    // with scrollX 300, in a row whose top is 50, gives (420, 7).
    if (isHorizontal())
        m_anchor = QPoint(point.x() + layout->scrollX(), point.y() - rowRect.top());
    else
        m_anchor = QPoint(point.x() - rowRect.left(), point.y() + layout->scrollY());
}

GridViewSelectionObject::~GridViewSelectionObject()
{
    // Covers a gesture destroyed before endEvent(); after endEvent() both steps have nothing left
    // to do.
    m_autoScrollTimer.stop();
    deleteRubberBand();
}

void GridViewSelectionObject::deleteRubberBand()
{
    delete m_rubberBand;
    m_rubberBand = nullptr;
}

GridRowsPrimitiveAbstract *GridViewSelectionObject::rowsGP() const
{
    return m_view && m_view->layout() ? m_view->layout()->rowsGP() : nullptr;
}

bool GridViewSelectionObject::isHorizontal() const
{
    // Without a view or layout the rows count as horizontal, that is, stacked along y.
    return !m_view || !m_view->layout() || m_view->layout()->orientation() == Qt::Horizontal;
}

// Walks the scrolled lines until one ends at or past the point, remembering the last record or
// group row met. With two rows at y 0..19 and 20..39, y = 25 gives the second row, inside; y = 100
// gives the second row as well, but not inside. rowRect is left untouched when the result is -1.
int GridViewSelectionObject::rowAt(const QPoint &point, bool *inside, QRect *rowRect) const
{
    *inside = false;
    GridRowsPrimitiveAbstract *rows = rowsGP();
    GridRowsLayoutEngine *engine = rows ? rows->layoutEngine() : nullptr;
    if (!engine)
        return -1;
    const bool horizontal = isHorizontal();
    GridRowLayoutItem *found = nullptr;
    GridRowLayoutItem *last = engine->lastScrolledItem();
    for (GridRowLayoutItem *item = engine->firstScrolledItem(); item; item = item->nextLineItem()) {
        if (item->isRecordRow() || item->isGroupRow())
            found = item;
        const QRect &r = item->rect();
        if ((horizontal ? r.bottom() : r.right()) >= (horizontal ? point.y() : point.x()) || item == last)
            break;
    }
    if (!found)
        return -1;
    const QRect &r = found->rect();
    *inside = horizontal ? point.y() <= r.bottom() : point.x() <= r.right();
    if (rowRect)
        *rowRect = r;
    return found->rowIndex();
}

bool GridViewSelectionObject::event(QEvent *event)
{
    if (event->type() == QEvent::Timer && static_cast<QTimerEvent *>(event)->timerId() == m_autoScrollTimer.timerId()) {
        // Replays the last cursor position, so the view goes on scrolling while the mouse rests
        // outside the rows.
        moveEvent(m_lastPoint);
        return true;
    }
    return GridDragDropObject::event(event);
}

void GridViewSelectionObject::beginEvent()
{
    // The band is the feedback: no override cursor. It lives while the
    // gesture runs; a deferred deletion of this object may come after the
    // primitives are gone.
    GridRowsPrimitiveAbstract *rows = rowsGP();
    if (!rows || !m_view || m_rubberBand)
        return;
    m_rubberBand = new GridTableSelectionRubberBand(rows);
    if (GraphicControl *control = rows->control()) {
        // The band is a child of the rows and can be deleted along with them; clearing the pointer
        // keeps deleteRubberBand() from deleting it a second time.
        connect(control, &GraphicControl::primitiveDeleted, this, [this](GraphicPrimitive *primitive) {
            if (primitive == m_rubberBand)
                m_rubberBand = nullptr;
        });
    }
    m_rubberBand->setVisibility(m_view->options()->isRubberBandSelection());
    m_rubberBand->raise();
    m_rubberBand->update();
}

QPoint GridViewSelectionObject::anchorCorner() const
{
    GridRowsPrimitiveAbstract *rows = rowsGP();
    GridRowsLayoutEngine *engine = rows ? rows->layoutEngine() : nullptr;
    const GridViewPrimitiveBase *layout = m_view->layout();
    const bool horizontal = isHorizontal();
    GridRowLayoutItem *start = engine && m_startRow >= 0 ? engine->findItem(m_startRow, false) : nullptr;
    // An item that is unbound or holds another row says nothing about the start row's position, so
    // the row counts as scrolled out.
    if (start && (!start->isBound() || start->rowIndex() != m_startRow))
        start = nullptr;
    // Scrolled out of view, the start row stays just beyond the area's edge
    // on its side.
    const QSize area = rows ? rows->rect().size() : QSize();
    const bool before = engine && engine->firstScrolledRowIndex() >= m_startRow;
    if (horizontal) {
        // Undoes the constructor's sums: with the anchor (420, 7), scrollX now 350 and the row's
        // top now 10, the corner is (70, 17).
        const int x = m_anchor.x() - layout->scrollX();
        if (start)
            return QPoint(x, m_anchor.y() + start->rect().top());
        // In an area 400 high the corner lies at y = -10 or y = 410.
        return QPoint(x, before ? -OutsideAnchorDistance : area.height() + OutsideAnchorDistance);
    }
    const int y = m_anchor.y() - layout->scrollY();
    if (start)
        return QPoint(m_anchor.x() + start->rect().left(), y);
    return QPoint(before ? -OutsideAnchorDistance : area.width() + OutsideAnchorDistance, y);
}

void GridViewSelectionObject::moveEvent(const QPoint &point)
{
    m_lastPoint = point;
    GridRowsPrimitiveAbstract *rows = rowsGP();
    if (!rows || !m_view)
        return;
    const QPoint local = rows->mapViewportFromSite(point);
    const QSize area = rows->rect().size();

    const auto step = [](QScrollBar *bar, int direction) {
        if (!bar || direction == 0)
            return false;
        const int before = bar->value();
        bar->setValue(before + direction * bar->singleStep());
        // False for a bar already at its end, which lets the timer stop there.
        return bar->value() != before;
    };
    const int dx = local.x() < 0 ? -1 : (local.x() > area.width() ? 1 : 0);
    const int dy = local.y() < 0 ? -1 : (local.y() > area.height() ? 1 : 0);
    const bool scrolledX = step(m_view->horizontalScrollBar(), dx);
    const bool scrolledY = step(m_view->verticalScrollBar(), dy);
    // Moving a scroll bar runs connected code that may destroy the view; the QPointer is null
    // then.
    if (!m_view)
        return;
    if (scrolledX || scrolledY) {
        // Must come before the band is placed, since anchorCorner() reads scroll offsets and row
        // rectangles.
        m_view->layout()->flushRowsScroll();
        // A running timer is left alone: restarting it on each mouse move would keep putting off
        // the next tick.
        if (!m_autoScrollTimer.isActive())
            m_autoScrollTimer.start(AutoScrollInterval, this);
    } else {
        m_autoScrollTimer.stop();
    }

    if (m_rubberBand) {
        const QRect old = m_rubberBand->rect();
        const QRect band = QRect(anchorCorner(), local).normalized();
        m_rubberBand->setRect(band);
        // The old rectangle is included so that the strip left by a shrinking band is repainted
        // too.
        if (m_rubberBand->visibility())
            rows->update(old | band);
    }
    if (!m_view->options()->isRubberBandSelection())
        selectTo(point);
}

void GridViewSelectionObject::acceptEvent()
{
}

void GridViewSelectionObject::endEvent()
{
    m_autoScrollTimer.stop();
    selectTo(m_lastPoint);
    // Needs the band's rectangle, so it precedes the deletion.
    if (m_rubberBand && m_rubberBand->visibility() && rowsGP())
        rowsGP()->update(m_rubberBand->rect());
    deleteRubberBand();
    GridDragDropObject::endEvent();
}

} // namespace Kavrin
