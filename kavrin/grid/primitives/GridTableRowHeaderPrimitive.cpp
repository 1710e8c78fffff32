/*
 * Lays out and paints the header block of one table row and handles the mouse on it.
 * updateLayout() splits the header into equal slots for the pin button, the select button and the
 * focus or edit mark, and keeps the mark's slot in m_indicatorRect for paintForeground(). Layout
 * must therefore run before painting, or the rectangle is still empty and no mark shows. The
 * cursor, the press and the drag object all ask sizingGripRect() where sizing starts, so they
 * agree on it.
 */
#include "kavrin/grid/primitives/GridTableRowHeaderPrimitive.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableQuickRowFrozenButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableQuickSelectButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowSizingObject.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace Kavrin {

namespace {

// The focus and edit marks, before zoom.
constexpr int IndicatorSide = 11;

// The cast gives null for a null view and for one that is not a table view, so callers test this
// one result for both cases.
const GridTableViewOptions *tableOptionsOf(const GridViewBase *view)
{
    auto *table = qobject_cast<const GridTableView *>(view);
    return table ? table->tableOptions() : nullptr;
}

} // namespace

// Both buttons are created for each header, whatever the options say; updateLayout() decides which
// of them show. The item must not be null, as its view is read here.
GridTableRowHeaderPrimitive::GridTableRowHeaderPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridColumnPrimitiveBase(parent), m_item(item),
      m_rowFrozenButton(new GridTableQuickRowFrozenButtonPrimitive(this, item)),
      m_selectButton(new GridTableQuickSelectButtonPrimitive(this, item->view(), item)),
      m_indicatorRect(0, 0, 0, 0)
{
}

GridTableRowHeaderPrimitive::~GridTableRowHeaderPrimitive() = default;

bool GridTableRowHeaderPrimitive::hasQuickButtons() const
{
    const GridTableViewOptions *options = tableOptionsOf(m_item->view());
    return options && (options->rowsQuickSelection() || options->isRowFrozenButtonVisible());
}

// The strip is in the header's own coordinates. With a grip of 5, a header 40 wide and 25 high
// gives (0, 20, 40, 5) along the bottom in a horizontal layout, and (35, 0, 5, 25) along the right
// edge in a vertical one. An empty result contains no point, so callers need no extra test for
// rows that cannot be sized.
QRect GridTableRowHeaderPrimitive::sizingGripRect() const
{
    const GridViewPrimitiveBase *layout = m_item->view() ? m_item->view()->layout() : nullptr;
    if (!layout || !m_item->isRecordRow())
        return QRect();
    const int grip = layout->rowSplitterSize();
    if (grip <= 0)
        return QRect();
    if (layout->orientation() == Qt::Horizontal)
        return QRect(0, height() - grip, width(), grip);
    return QRect(width() - grip, 0, grip, height());
}

void GridTableRowHeaderPrimitive::updateLayout()
{
    GridViewBase *view = m_item->view();
    const GridTableViewOptions *tableOptions = tableOptionsOf(view);
    if (!tableOptions)
        return;
    const GridViewOptions *options = view->options();
    const QRect bounds = boundedRect();
    const double zoom = options->zoomFactor();
    const int kind = m_item->kind();
    const bool recordRow = kind == GridRowLayoutItem::PinnedRow || kind == GridRowLayoutItem::DataRow;

    // Group rows can be selected from their header but not pinned, so the two buttons test
    // different row kinds.
    const bool selectVisible = tableOptions->rowsQuickSelection() && (recordRow || kind == GridRowLayoutItem::GroupRow);
    const bool frozenOption = tableOptions->isRowFrozenButtonVisible();
    const bool frozenVisible = frozenOption && recordRow && !view->modelController()->hasChildren(m_item->row());
    const bool indicator =
        tableOptions->columnsQuickCustomization() && options->rowStyle() != GridViewOptions::RowStyleNoGroupIndent;

    // The pin slot is counted by the option, not by whether this row shows the button. A record
    // row with children keeps an empty slot, and its select button stays in line with those of
    // other record rows. With three slots, a header 60 wide gives 20 to each.
    const int slotCount = int(selectVisible) + int(frozenOption) + int(indicator);
    const int slotWidth = slotCount > 0 ? bounds.width() / slotCount : bounds.width();
    QRect slot(bounds.left(), bounds.top(), slotWidth, bounds.height());
    const Qt::LayoutDirection direction = control()->layoutDirection();

    m_rowFrozenButton->setVisibility(frozenVisible);
    if (frozenOption) {
        if (frozenVisible) {
            // The side is taken at zoom 1 and scaled together with its margin of 8, so it is
            // rounded once: a glyph of 16 at zoom 1.5 gives (16 + 8) * 1.5 = 36.
            const int side = int(std::lround((GridTableQuickRowFrozenButtonPrimitive::glyphSide(view->grid(), 1.0) + 8)
                                             * zoom));
            m_rowFrozenButton->setRect(QStyle::alignedRect(direction, Qt::AlignCenter, QSize(side, side), slot));
        }
        // The slot moves on even when the button is hidden, to match the slot count above.
        slot.translate(slotWidth, 0);
    }
    m_selectButton->setVisibility(selectVisible);
    if (selectVisible) {
        // The button gets its unzoomed size; at a zoom below 1 its own painting shrinks the box
        // inside this rectangle.
        m_selectButton->setRect(QStyle::alignedRect(direction, Qt::AlignCenter, m_selectButton->sizeHint(), slot));
        slot.translate(slotWidth, 0);
    }
    // The mark takes the slot left after the buttons, so this has to come after both translations.
    m_indicatorRect = tableOptions->columnsQuickCustomization() ? slot : QRect(0, 0, 0, 0);
}

void GridTableRowHeaderPrimitive::paintEvent(QPainter &painter)
{
    // With the first style the header lies inside the first cell, which
    // paints the row; only the buttons show.
    if (m_item->hasRowStyle1())
        return;
    GridColumnPrimitiveBase::paintEvent(painter);
}

void GridTableRowHeaderPrimitive::initStyleOption(QStyleOptionHeader &option) const
{
    option.initFrom(control());
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.orientation = Qt::Horizontal;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    // The buttons are asked too, so that the header keeps its hover look while the mouse is on one
    // of them.
    if (isMouseOverRecursive() || m_rowFrozenButton->isMouseOver() || m_selectButton->isMouseOver())
        option.state |= QStyle::State_MouseOver;
    option.rect = boundedRect();
}

void GridTableRowHeaderPrimitive::paintForeground(QPainter *painter, const QStyleOptionHeader &option)
{
    Q_UNUSED(option);
    // The focus and editing marks are the screen's; paper shows none.
    if (m_indicatorRect.isEmpty() || m_item->engine()->isPrintMode())
        return;
    GridViewBase *view = m_item->view();
    const GridModelController *controller = view->modelController();
    // In new row mode the focused record loses its mark. The new item row passes the test below
    // without being focused.
    const bool focusedRecord = m_item->isFocused() && m_item->isRecordRow() && !controller->isNewRowMode();
    if (!focusedRecord && m_item->kind() != GridRowLayoutItem::NewRow)
        return;
    const double zoom = view->options()->zoomFactor();
    // The side rounds to the nearest pixel: 11 * 1.5 = 16.5 gives 17.
    const int side = int(std::lround(IndicatorSide * zoom));
    const QRect mark = QStyle::alignedRect(control()->layoutDirection(), Qt::AlignCenter, QSize(side, side),
                                           m_indicatorRect);
    // While a cell is edited the mark tells whether the edit is untouched,
    // changed and valid, or changed and refused.
    GridThemeManager::IconKind icon = GridThemeManager::FocusRowIndicatorIcon;
    if (view->isEditing()) {
        icon = GridThemeManager::EditingRowIcon;
        // A changed edit counts as valid only if there is an active editor that says so; with no
        // editor the refused icon shows.
        if (view->isModified()) {
            GridEditor *editor = view->activeEditor();
            icon = editor && editor->isValidated() ? GridThemeManager::EditingRowValidIcon
                                                   : GridThemeManager::EditingRowInvalidIcon;
        }
    }
    painter->save();
    if (icon == GridThemeManager::FocusRowIndicatorIcon && view->layout()
        && view->layout()->orientation() == Qt::Vertical) {
        // The focus mark is turned a quarter about its own centre, to point along the turned row.
        // QRectF gives the exact centre, while QRect would round it and shift the mark; the
        // editing icons are not turned.
        const QPointF centre = QRectF(mark).center();
        painter->translate(centre);
        painter->rotate(90);
        painter->translate(-centre);
    }
    kvr_getGridIcon(icon, mark.size(), view->grid())
        .paint(painter, mark, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter->restore();
}

void GridTableRowHeaderPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    GridColumnPrimitiveBase::mouseMoveEvent(point, event);
    const QRect grip = sizingGripRect();
    if (grip.contains(point)) {
        // The layout needs no null test here: the grip is empty without one, and then contains no
        // point.
        const bool horizontal = m_item->view()->layout()->orientation() == Qt::Horizontal;
        setCursor(horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void GridTableRowHeaderPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    GridColumnPrimitiveBase::mousePressEvent(point, event);
    const int row = m_item->rowIndex();
    // A press on the grip must not move the focus, since it starts sizing the row. Rows without an
    // index cannot take the focus either.
    if (row == -1 || sizingGripRect().contains(point) || !checkClickEvent(event, false, Qt::LeftButton))
        return;
    // A Ctrl press toggles the row in the selection instead of replacing it.
    const bool toggle = event->modifiers().testFlag(Qt::ControlModifier);
    m_item->view()->setFocusedRowIndex(row, event->modifiers(),
                                       toggle ? GridEditor::ToggleSelection : GridEditor::ActivationPolicyFlag(0));
}

void GridTableRowHeaderPrimitive::mouseOverEvent(const QPoint &point)
{
    GridColumnPrimitiveBase::mouseOverEvent(point);
    updateHover();
}

void GridTableRowHeaderPrimitive::mouseOutEvent()
{
    GridColumnPrimitiveBase::mouseOutEvent();
    updateHover();
}

void GridTableRowHeaderPrimitive::updateHover()
{
    // In the first style paintEvent() draws nothing of the header, so updating the header alone
    // would leave the row's hover look stale.
    if (m_item->hasRowStyle1())
        m_item->update();
    else
        update();
}

GridDragDropObject *GridTableRowHeaderPrimitive::createDragDropObject(const QPoint &point)
{
    // Outside the grip there is nothing to drag, so the result is null.
    if (!sizingGripRect().contains(point))
        return nullptr;
    const bool horizontal = m_item->view()->layout()->orientation() == Qt::Horizontal;
    return new GridTableRowSizingObject(m_item,
                                        horizontal ? GridTableRowSizingObject::HorizontalOrientation
                                                   : GridTableRowSizingObject::VerticalOrientation,
                                        mapViewportToSite(point));
}

} // namespace Kavrin
