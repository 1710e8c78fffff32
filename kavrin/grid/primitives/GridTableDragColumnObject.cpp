/*
 * Carries a column through a drag: an image follows the pointer, a pair of arrows marks the
 * landing place, and the release moves, shows, groups or hides the column. checkColumnTarget works
 * out the target index and places the arrows, and acceptEvent later reads that index inside one
 * update bracket; -1 means no target. Hiding takes a separate path, where moveEvent keeps a flag
 * for the current position and endEvent acts on it. The view, the column and the widgets are
 * tested for null along the way, as the drag may outlive them.
 */
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/DragColumnWidget.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridTableBandPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridResources.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <algorithm>

namespace Kavrin {

namespace {

// The arrows, by the kind each draws.
enum ArrowKind {
    RightArrowKind = 1,
    LeftArrowKind = 2,
    BottomArrowKind = 3,
    TopArrowKind = 4
};

} // namespace

GridTableDragColumnObject::GridTableDragColumnObject(const QPoint &point, GridColumnBase *column,
                                                     GraphicPrimitive *source)
    : GridDragDropObject(source)
    , m_view(column ? column->view() : nullptr)
    , m_column(column)
    , m_grabPoint(point)
    , m_removeCursor(kvr_gridCursor(QStringLiteral("remove_cursor")))
{
    QWidget *grid = m_view ? m_view->grid() : nullptr;
    const QSize size = source ? source->size() : QSize();
    // The grab point is then scaled to the image's width: a header 200 wide grabbed at 150, with
    // an image 100 wide, is held at 75.
    m_dragWidget = new DragColumnWidget(grid, column, size);
    // The image may not take the header's size: the grab point keeps its
    // place along the image.
    if (size.width() > 0)
        m_grabPoint.setX(m_grabPoint.x() * m_dragWidget->width() / size.width());
    // Both pairs are made up front; showArrows shows one and hides the other, according to the
    // layout's orientation.
    m_bottomArrow = new ColumnArrowWidget(grid, BottomArrowKind);
    m_topArrow = new ColumnArrowWidget(grid, TopArrowKind);
    m_rightArrow = new ColumnArrowWidget(grid, RightArrowKind);
    m_leftArrow = new ColumnArrowWidget(grid, LeftArrowKind);
}

GridTableDragColumnObject::~GridTableDragColumnObject()
{
    // endEvent clears this mark too; doing it here covers an object destroyed before that ran.
    showFieldChooserDropTarget(false);
    delete m_dragWidget;
    delete m_bottomArrow;
    delete m_topArrow;
    delete m_rightArrow;
    delete m_leftArrow;
}

GridViewBase *GridTableDragColumnObject::view() const
{
    return m_view;
}

GridColumnBase *GridTableDragColumnObject::column() const
{
    return m_column;
}

DragColumnWidget *GridTableDragColumnObject::dragWidget() const
{
    return m_dragWidget;
}

ColumnArrowWidget *GridTableDragColumnObject::topArrow() const
{
    return m_topArrow;
}

ColumnArrowWidget *GridTableDragColumnObject::bottomArrow() const
{
    return m_bottomArrow;
}

ColumnArrowWidget *GridTableDragColumnObject::leftArrow() const
{
    return m_leftArrow;
}

ColumnArrowWidget *GridTableDragColumnObject::rightArrow() const
{
    return m_rightArrow;
}

GridViewPrimitiveBase *GridTableDragColumnObject::layout() const
{
    return m_view ? m_view->layout() : nullptr;
}

GraphicControl *GridTableDragColumnObject::control() const
{
    GridViewPrimitiveBase *layout = this->layout();
    return layout ? layout->control() : nullptr;
}

QRect GridTableDragColumnObject::globalRect(const GraphicPrimitive *primitive)
{
    // The borders are taken off the local origin, so the rectangle starts at their outer corner
    // and not at the content's.
    return QRect(primitive->mapToGlobal(QPoint(-primitive->borderLeft(), -primitive->borderTop())),
                 primitive->size());
}

GridColumnPrimitive *GridTableDragColumnObject::headerCast(GraphicPrimitive *primitive)
{
    // The id has to match before the static cast, which checks nothing itself. Other primitives go
    // through the column cast.
    if (primitive && primitive->id() == GridTableBandPrimitive::PrimitiveId)
        return static_cast<GridTableBandPrimitive *>(primitive);
    return kvr_columnGPCast(primitive);
}

void GridTableDragColumnObject::beginEvent()
{
    GridDragDropObject::beginEvent();
    if (m_dragWidget)
        m_dragWidget->show();
}

void GridTableDragColumnObject::moveEvent(const QPoint &point)
{
    GraphicControl *control = this->control();
    GridViewPrimitiveBase *layout = this->layout();
    // With the view's control or the column gone, only the base class follows the pointer.
    if (!control || !layout || !m_column) {
        GridDragDropObject::moveEvent(point);
        return;
    }
    const QPoint global = control->mapToGlobal(point);
    const bool overChooser = isOverFieldChooser(point);
    showFieldChooserDropTarget(overChooser);
    if (m_dragWidget) {
        m_dragWidget->move(global - m_grabPoint);
        m_dragWidget->update();
    }
    // Where no drop is accepted, the old index and arrows must go, or a release could use a target
    // the pointer has left.
    if (!isAccepted()) {
        resetTarget();
        hideArrows();
    }
    // Over the field chooser, being inside depends on whether it takes drops; elsewhere it depends
    // on whether the pointer is over the view's layout.
    const bool inside = overChooser ? isFieldChooserDropEnabled() : globalRect(layout).contains(global);
    // A removable column dragged outside will be hidden on release. The flag makes the cursor
    // change once on the way out and once on the way back, not on every move; a column already
    // hidden never sets it.
    if (m_view->checkRemove(m_column) && !inside) {
        if (m_column->isVisible() && !m_hideOnDrop) {
            setCursor(m_removeCursor);
            m_hideOnDrop = true;
        }
    } else if (m_column->isVisible() && m_hideOnDrop) {
        m_hideOnDrop = false;
        setDefaultCursor();
    }
    autoScroll(global);
    GridDragDropObject::moveEvent(point);
}

void GridTableDragColumnObject::endEvent()
{
    GridDragDropObject::endEvent();
    // The widgets go with the object, later: nothing of the gesture stays
    // on screen meanwhile.
    if (m_dragWidget)
        m_dragWidget->hide();
    hideArrows();
    showFieldChooserDropTarget(false);
    // Rests on the flag left by the last move, not on a target index. It comes after the screen
    // has been cleared of the image and arrows.
    if (m_hideOnDrop && m_column)
        m_column->setVisible(false);
}

void GridTableDragColumnObject::acceptEvent()
{
    if (!m_view || !m_column)
        return;
    // Stays open until the function returns, so the index, visibility and group changes all fall
    // within one bracket.
    GridViewUpdateBracket bracket(m_view);
    acceptVisualOrGroupIndex();
}

void GridTableDragColumnObject::acceptVisualOrGroupIndex()
{
    // A visual target wins: the group index is not looked at once this one is set.
    if (m_targetVisualIndex != -1) {
        m_column->setVisualIndex(m_targetVisualIndex);
        // A card view's chooser lists every field, shown or not: moving one
        // there leaves it as it was.
        if (!isFieldChooserDropEnabled())
            m_column->setVisible(true);
        return;
    }
    auto *column = qobject_cast<GridColumn *>(m_column.data());
    const int grouped = column ? column->groupIndex() : -1;
    // With no target and no grouping there is nothing to move, so the column is only made visible.
    // A grouped column without a target goes on instead and ends with setGroupIndex(-1), which
    // takes it out of the groups.
    if (m_targetGroupIndex == -1 && grouped == -1) {
        m_column->setVisible(true);
        return;
    }
    if (!column)
        return;
    // Grouping hides the column only when both the view and the column allow it.
    if (m_targetGroupIndex != -1 && m_view->options()->isColumnHidingOnGroupingEnabled()
        && column->isHidingOnGroupingEnabled())
        column->setVisible(false);
    int groupIndex = m_targetGroupIndex;
    // Taking the column out of its old group place moves the later ones down by one: going from
    // group 0 to a target of 2 must end at 1. Moving towards the front needs no correction.
    if (grouped != -1 && grouped < groupIndex)
        --groupIndex;
    column->setGroupIndex(groupIndex);
}

void GridTableDragColumnObject::resetTarget()
{
    m_targetGroupIndex = -1;
    m_targetVisualIndex = -1;
}

GridColumnBase *GridTableDragColumnObject::lastColumn() const
{
    return m_view ? m_view->getLastColumn() : nullptr;
}

bool GridTableDragColumnObject::isHorizontal() const
{
    GridViewPrimitiveBase *layout = this->layout();
    // Without a layout the answer is false, the same as for a vertical one.
    return layout && layout->orientation() == Qt::Horizontal;
}

void GridTableDragColumnObject::autoScroll(const QPoint &globalPos)
{
    if (GridViewPrimitiveBase *layout = this->layout())
        layout->checkAutoScroll(globalPos);
}

bool GridTableDragColumnObject::checkColumnTarget(const QPoint &point, GraphicPrimitive *primitive)
{
    // Starting from no target means each refusal below leaves none behind.
    resetTarget();
    if (!m_column)
        return false;
    if (primitive) {
        GridColumnPrimitive *header = headerCast(primitive);
        auto *dragged = qobject_cast<GridColumn *>(m_column.data());
        auto *target = header ? qobject_cast<GridColumn *>(header->column()) : nullptr;
        // A column can't land on itself, nor next to one pinned to a different side.
        if (!dragged || !target || dragged == target || dragged->fixedPosition() != target->fixedPosition())
            return false;
        const int position = header->getMovePosition(point, false);
        // Only the two edges of a header count as places; other positions are refused.
        if (position != DropBefore && position != DropAfter)
            return false;
        const int from = dragged->visualIndex();
        const int targetIndex = target->visualIndex();
        // The index is counted as if the dragged column had already left its place. From 1 to
        // after 3 gives 4, less 1, so 3; from 4 to before 1 stays at 1.
        int index = targetIndex + (position == DropAfter ? 1 : 0);
        if (from < targetIndex)
            --index;
        // Landing in its own place is refused unless visibility differs, so a hidden column can
        // still be dropped there to bring it back.
        if (index == from && dragged->isVisible() == target->isVisible())
            return false;
        m_targetVisualIndex = index;
        showArrows(header, position);
        return true;
    }
    // With no header under the pointer, a table view offers the first place. The arrows then stand
    // after the quick button if there is one, or else at the start of the header panel.
    auto *table = qobject_cast<GridTableView *>(m_view.data());
    if (!table || !table->layout() || !table->layout()->headerPanelGP())
        return false;
    m_targetVisualIndex = 0;
    GridTableHeaderPanelPrimitive *panel = table->layout()->headerPanelGP();
    if (GraphicPrimitive *button = panel->quickButton())
        showArrows(button, DropAfter);
    else
        showArrows(panel, DropBefore);
    return true;
}

void GridTableDragColumnObject::showArrows(GraphicPrimitive *primitive, int position)
{
    GridViewPrimitiveBase *layout = this->layout();
    if (!primitive || !layout || !m_topArrow || !m_bottomArrow || !m_leftArrow || !m_rightArrow)
        return;
    const bool horizontal = isHorizontal();
    QPoint p = globalRect(primitive).topLeft();
    // Dropping after moves the mark to the far edge: the right one in a horizontal layout, the
    // bottom one in a vertical layout.
    if (position == DropAfter)
        p += horizontal ? QPoint(primitive->width(), 0) : QPoint(0, primitive->height());
    QRect r;
    layout->dragScrollRect(&r);
    if (horizontal) {
        // Keeps the arrows within the scroll area when the header runs out of it. The limit is
        // left plus width because QRect's right() is one pixel less, and the max keeps the bounds
        // in order, as std::clamp requires, if the width is negative.
        p.setX(std::clamp(p.x(), r.left(), std::max(r.left(), r.left() + r.width())));
        // Centres the arrow on the boundary, less one pixel: at x 100 an arrow 11 wide starts at
        // 94. One arrow sits above the header and the other below it.
        m_topArrow->move(p.x() - m_topArrow->width() / 2 - 1, p.y() - m_topArrow->height());
        m_bottomArrow->move(p.x() - m_bottomArrow->width() / 2 - 1, p.y() + primitive->height());
        m_topArrow->show();
        m_bottomArrow->show();
        m_leftArrow->hide();
        m_rightArrow->hide();
        return;
    }
    // In a vertical layout the boundary lies across the primitive, so the y is clamped the same
    // way and the arrows flank it left and right.
    p.setY(std::clamp(p.y(), r.top(), std::max(r.top(), r.top() + r.height())));
    const int y = p.y() - m_topArrow->height() / 2 - 1;
    m_leftArrow->move(p.x() - m_topArrow->width(), y);
    m_rightArrow->move(p.x() + primitive->width(), y);
    m_leftArrow->show();
    m_rightArrow->show();
    m_topArrow->hide();
    m_bottomArrow->hide();
}

void GridTableDragColumnObject::hideArrows()
{
    // The arrows are read through their guarded pointers, and one already destroyed is skipped.
    for (ColumnArrowWidget *arrow : {m_topArrow.data(), m_bottomArrow.data(), m_leftArrow.data(), m_rightArrow.data()}) {
        if (arrow)
            arrow->hide();
    }
}

} // namespace Kavrin
