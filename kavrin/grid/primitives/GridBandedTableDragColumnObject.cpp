#include "kavrin/grid/primitives/GridBandedTableDragColumnObject.h"

#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <algorithm>

namespace Kavrin {

GridBandedTableDragColumnObject::GridBandedTableDragColumnObject(const QPoint &point, GridColumnBase *column,
                                                                 GraphicPrimitive *source)
    : GridTableDragColumnObject(point, column, source)
{
}

GridBandedTableDragColumnObject::~GridBandedTableDragColumnObject() = default;

GridBandedTableView *GridBandedTableDragColumnObject::bandedView() const
{
    return qobject_cast<GridBandedTableView *>(view());
}

void GridBandedTableDragColumnObject::resetTarget()
{
    GridTableDragColumnObject::resetTarget();
    m_targetBandIndex = -1;
    m_targetRowIndex = -1;
    m_newRowIndex = -1;
    m_bandRowPosition = 0;
}

GridColumnBase *GridBandedTableDragColumnObject::lastColumn() const
{
    GridBandedTableView *banded = bandedView();
    if (!banded || !qobject_cast<GridTableBand *>(column()))
        return GridTableDragColumnObject::lastColumn();
    const QList<GridTableBand *> roots = banded->rootBands();
    const auto last = std::find_if(roots.crbegin(), roots.crend(), [](const GridTableBand *band) {
        return band->isVisible();
    });
    return last != roots.crend() ? *last : nullptr;
}

GraphicPrimitive *GridBandedTableDragColumnObject::parentBandHeader(const GridColumnBase *object) const
{
    GridBandedTableView *banded = bandedView();
    GridTableBand *parent = GridTableBand::getParentBand(object);
    GridBandedTableHeaderPanelPrimitive *panel = banded ? banded->bandedHeaderPanelGP() : nullptr;
    return parent && panel ? panel->getColumnPrimitive(parent) : nullptr;
}

bool GridBandedTableDragColumnObject::checkColumnTarget(const QPoint &point, GraphicPrimitive *primitive)
{
    resetTarget();
    GridBandedTableView *banded = bandedView();
    if (!banded || !column())
        return false;
    const bool band = qobject_cast<GridTableBand *>(column()) != nullptr;
    if (!primitive) {
        GridBandedTableHeaderPanelPrimitive *panel = banded->bandedHeaderPanelGP();
        if (!panel)
            return false;
        setTargetVisualIndex(0);
        showArrows(band ? panel->quickBandsButton() : panel->quickColumnsButton(), DropAfter);
        return true;
    }
    return band ? checkBandTarget(point, primitive) : checkBandedColumnTarget(point, primitive);
}

bool GridBandedTableDragColumnObject::checkBandTarget(const QPoint &point, GraphicPrimitive *primitive)
{
    GridBandedTableView *banded = bandedView();
    auto *band = qobject_cast<GridTableBand *>(column());
    GridColumnPrimitive *header = headerCast(primitive);
    GridColumnBase *target = header ? header->column() : nullptr;
    if (!target || target->fixedPosition() != band->fixedPosition())
        return false;
    // Under itself or one of its own bands the band would hold itself.
    if (banded->isBandAbove(target, band))
        return false;
    const int position = header->getMovePosition(point, banded->bandedOptions()->changeNestedBandOnMoving());
    auto *targetBand = qobject_cast<GridTableBand *>(target);
    if (!targetBand) {
        if (position != DropAbove)
            return false;
        const GridTableBand *holder = GridTableBand::getParentBand(target);
        m_targetBandIndex = holder ? holder->index() : -1;
        m_bandRowPosition = DropAbove;
        showBandArrows(header, DropAbove, parentBandHeader(target));
        return true;
    }
    if (position == DropBefore || position == DropAfter) {
        const int targetIndex = targetBand->visualIndex();
        int index = targetIndex + (position == DropAfter ? 1 : 0);
        if (targetBand->parentBand() == band->parentBand()) {
            const int from = band->visualIndex();
            if (from < targetIndex)
                --index;
            if (index == from && band->isVisible() == targetBand->isVisible())
                return false;
            m_targetBandIndex = band->bandIndex();
        } else {
            m_targetBandIndex = targetBand->bandIndex();
        }
        setTargetVisualIndex(index);
        showArrows(header, position);
        return true;
    }
    if (position == DropAbove || position == DropBelow) {
        m_targetBandIndex = targetBand->index();
        m_bandRowPosition = position;
        showBandArrows(header, position, position == DropAbove ? parentBandHeader(targetBand) : header);
        return true;
    }
    return false;
}

bool GridBandedTableDragColumnObject::checkBandedColumnTarget(const QPoint &point, GraphicPrimitive *primitive)
{
    GridBandedTableView *banded = bandedView();
    auto *dragged = qobject_cast<GridBandedTableColumn *>(column());
    GridColumnPrimitive *header = headerCast(primitive);
    GridColumnBase *target = header ? header->column() : nullptr;
    if (!dragged || !target || target->fixedPosition() != dragged->fixedPosition())
        return false;
    const int position = header->getMovePosition(point, banded->bandedOptions()->changeColumnRowOnMoving());
    if (auto *targetBand = qobject_cast<GridTableBand *>(target)) {
        // Below the caption of a band of columns: a new first row there.
        if (!targetBand->isBottomBand() || position != DropBelow)
            return false;
        m_newRowIndex = 0;
        m_targetBandIndex = targetBand->index();
        showBandArrows(header, DropBelow, header);
        return true;
    }
    auto *targetColumn = qobject_cast<GridBandedTableColumn *>(target);
    if (!targetColumn)
        return false;
    const bool sameBand = targetColumn->bandIndex() == dragged->bandIndex();
    if (!sameBand)
        m_targetBandIndex = targetColumn->bandIndex();
    switch (position) {
    case DropBefore:
    case DropAfter: {
        if (targetColumn == dragged)
            break;
        const int targetIndex = targetColumn->visualIndex();
        int index = targetIndex + (position == DropAfter ? 1 : 0);
        const bool sameRow = targetColumn->rowIndex() == dragged->rowIndex();
        if (!sameRow)
            m_targetRowIndex = targetColumn->rowIndex();
        if (sameBand && dragged->visualIndex() < targetIndex)
            --index;
        if (sameBand && sameRow && index == dragged->visualIndex() && dragged->isVisible() == targetColumn->isVisible())
            break;
        setTargetVisualIndex(index);
        showArrows(header, position);
        return true;
    }
    case DropAbove:
    case DropBelow:
        m_newRowIndex = targetColumn->rowIndex() + (position == DropBelow ? 1 : 0);
        showBandArrows(header, position, parentBandHeader(targetColumn));
        return true;
    default:
        break;
    }
    resetTarget();
    return false;
}

void GridBandedTableDragColumnObject::showBandArrows(GraphicPrimitive *primitive, int position,
                                                     GraphicPrimitive *extent)
{
    GridViewPrimitiveBase *layout = this->layout();
    ColumnArrowWidget *left = leftArrow();
    ColumnArrowWidget *right = rightArrow();
    ColumnArrowWidget *top = topArrow();
    ColumnArrowWidget *bottom = bottomArrow();
    if (!primitive || !layout || !left || !right || !top || !bottom)
        return;
    QRect area;
    layout->dragScrollRect(&area);
    const QRect r = globalRect(primitive);
    const QRect e = extent ? globalRect(extent) : area;
    if (isHorizontal()) {
        const int line = position == DropAbove ? r.top() : r.top() + r.height();
        const int start = std::max(e.left(), area.left());
        const int end = std::min(e.left() + e.width(), area.left() + area.width());
        left->move(start - left->width(), line - left->height() / 2);
        right->move(end, line - right->height() / 2);
        left->show();
        right->show();
        top->hide();
        bottom->hide();
        return;
    }
    const int line = position == DropAbove ? r.left() : r.left() + r.width();
    const int start = std::max(e.top(), area.top());
    const int end = std::min(e.top() + e.height(), area.top() + area.height());
    top->move(line - top->width() / 2, start - top->height());
    bottom->move(line - bottom->width() / 2, end);
    top->show();
    bottom->show();
    left->hide();
    right->hide();
}

void GridBandedTableDragColumnObject::acceptEvent()
{
    GridBandedTableView *banded = bandedView();
    if (!banded || !column())
        return;
    GridViewUpdateBracket bracket(banded);
    if (auto *band = qobject_cast<GridTableBand *>(column())) {
        band->setVisible(true);
        if (m_bandRowPosition == DropAbove || m_bandRowPosition == DropBelow) {
            banded->createBandRow(band, m_targetBandIndex, ColumnMovePosition(m_bandRowPosition));
            return;
        }
        band->setBandIndex(m_targetBandIndex);
        band->setVisualIndex(targetVisualIndex());
        return;
    }
    auto *dragged = qobject_cast<GridBandedTableColumn *>(column());
    if (!dragged)
        return;
    dragged->setVisible(true);
    if (m_targetBandIndex != -1)
        dragged->setBandIndex(m_targetBandIndex);
    if (m_newRowIndex != -1)
        banded->createColumnRow(m_newRowIndex, dragged);
    if (m_targetRowIndex != -1)
        dragged->setRowIndex(m_targetRowIndex);
    GridViewUpdateBracket nested(banded);
    acceptVisualOrGroupIndex();
}

} // namespace Kavrin
