/*
 * Paints a grid cell and turns the mouse events on it into focus changes, editor activation and
 * click signals. A paint draws the background, then either starts a fade and stops there, or
 * refreshes dirty data and has the subclass paint the editor. A press creates a
 * CellMouseClickHandler and hands it to the view; double click and release fetch it from there, so
 * what the press learned about the focus still counts when the click ends. The mouse handlers deal
 * with the focus first and forward to the editor last, because focusing can change which primitive
 * lies under the pointer.
 */
#include "kavrin/grid/primitives/GridTableCellPrimitiveAbstract.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/primitives/CellMouseClickHandler.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridViewSelectionTracker.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace Kavrin {

namespace {

constexpr int CellFadeDuration = 300;
// The control's drag-drop state while a drag runs.
constexpr int CellDragRunning = 2;

// Policies 1 and 3 count as whole-row selection, which decides the proxy view paintBackground
// hands to the style.
bool cellWholeRowSelection(const GridViewBase *view)
{
    const int policy = view->options()->selectionPolicy();
    return policy == 1 || policy == 3;
}

} // namespace

GridTableCellPrimitiveAbstract::GridTableCellPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent,
                                                               GridRowLayoutItem *item, GridColumnBase *column)
    : EmbedGraphicPrimitive(parent),
      m_view(view),
      m_column(column),
      m_item(item)
{
}

GridTableCellPrimitiveAbstract::~GridTableCellPrimitiveAbstract() = default;

// Without a column the focused column's index goes into the click handler, so a press there can
// change the row while asking for the column that already has the focus.
int GridTableCellPrimitiveAbstract::columnIndex() const
{
    return m_column ? m_column->index() : m_view->modelController()->focusedColumnIndex();
}

const GridRow &GridTableCellPrimitiveAbstract::gridRow() const
{
    return m_item ? m_item->row() : GridRow::empty();
}

// Fading is refused while the view applies changes and for a cell without a bound item; such a
// cell shows its new content at full opacity. m_fadePending tells the next paint that an effect
// still running belongs to the older content.
void GridTableCellPrimitiveAbstract::setDirty()
{
    m_dirty = true;
    m_fadePending = true;
    m_fadeAllowed = !m_view->isApplyingChanges() && m_item && m_item->isBound();
}

void GridTableCellPrimitiveAbstract::paintEvent(QPainter &painter)
{
    GridEditorStyleOption option;
    initStyleOption(&option);
    paintBackground(painter, option);

    // m_dirty and m_fadeAllowed both start out true, so a new cell can fade in at its first paint
    // without a call of setDirty.
    const bool fade = m_fadeAllowed && m_dirty && m_item && m_item->engine()->useFastScrollEffect();
    Effects *effects = this->effects();
    auto *effect = effects ? static_cast<SmoothEffect *>(effects->smoothEffect(this)) : nullptr;
    if (effect && m_fadePending) {
        if (fade) {
            // Returning with m_dirty still set leaves only the background on screen. A later paint
            // finds m_fadePending cleared, reads the data and paints it at the effect's progress.
            effect->start(CellFadeDuration);
            m_fadePending = false;
            return;
        }
        // The old fade must not dim content that is to appear at once, so the effect goes and the
        // editor is painted opaque below.
        effects->removeSmoothEffect(effect);
        effect = nullptr;
    } else if (!effect && fade && effects) {
        effect = new SmoothEffect(this);
        effect->start(CellFadeDuration);
        m_fadePending = false;
        effects->addSmoothEffect(effect);
        return;
    }

    // Data is read only once a paint gets past the start of a fade, so a cell that leaves the view
    // before its second paint costs no read.
    if (m_dirty)
        updateData();

    if (effect) {
        const QSize size = boundedRect().size();
        if (effect->size() != size)
            effect->setSize(size);
        // At a progress of 0.4 the editor is drawn at 40 percent over the opaque background. The
        // opacity is put back so that later drawing with this painter is not dimmed.
        painter.setOpacity(effect->progress());
        paintEditor(painter, &option);
        painter.setOpacity(1.0);
    } else {
        paintEditor(painter, &option);
    }
}

void GridTableCellPrimitiveAbstract::paintBackground(QPainter &painter, const GridEditorStyleOption &option)
{
    GridBase *grid = m_view->grid();
    QWidget *proxy = cellWholeRowSelection(m_view) ? grid->itemViewProxy(QAbstractItemView::SelectRows)
                                               : grid->itemViewProxy(QAbstractItemView::SelectItems);
    grid->style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, proxy);

    if (!m_view->options()->isFocusFrameEnabled() || !option.state.testFlag(QStyle::State_HasFocus)
        || !control()->hasFocus())
        return;
    // While a new row is being entered, only a cell of that row may carry the focus frame.
    if (m_view->modelController()->isNewRowMode() && (!m_item || m_item->kind() != GridRowLayoutItem::NewRow))
        return;
    const QColor color = option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                           : QPalette::Text);
    kvr_drawFocusRect(&painter, color, option.rect, control());
}

// A preview row has no column and so counts as a toggle: its press reports ToggleSelection, and
// its double click and release skip setCellFocus.
bool GridTableCellPrimitiveAbstract::isToggle(QMouseEvent *event) const
{
    return !m_column || event->modifiers().testFlag(Qt::ControlModifier);
}

void GridTableCellPrimitiveAbstract::forwardToPressed(QMouseEvent *event, const QPoint &point, EditorForward forward)
{
    GraphicControl *control = this->control();
    GraphicPrimitive *target = this;
    QPoint local = point;
    if (GraphicPrimitive *hit = control->hitTest(event->position().toPoint())) {
        // Moving the focus may lay the rows out anew: the cell now under the
        // pointer takes the press, but not the rows' ground showing there until
        // the cells are placed again, which would lose the release and the click.
        if (hit != control->pressedGP() && kvr_cellOrPreviewGPCast(hit)) {
            control->setPressedGP(hit);
            local = hit->mapViewportFromSite(event->position().toPoint());
        }
        target = control->pressedGP();
    }
    // The mouse handlers clear the activated flag before they touch the focus, so a flag set here
    // was raised during this same event. The editor then gets the event only if its policy lets
    // the mouse through.
    if (m_view->isEditorActivated() && !m_view->checkActivationEditorPolicy(GridEditor::PassMouseToEditor))
        return;
    if (GridTableCellPrimitiveAbstract *cell = kvr_cellOrPreviewGPCast(target))
        (cell->*forward)(local, event);
}

// The event starts out unaccepted, and only the editor handler reached through forwardToPressed is
// given it to accept.
void GridTableCellPrimitiveAbstract::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    event->setAccepted(false);
    GridViewBase *view = m_view;
    auto *handler = new CellMouseClickHandler(view, columnIndex(), gridRow());
    view->setPendingClick(handler);
    view->setEditorActivated(false);

    // Set before the early returns: a middle press neither moves the focus nor reaches the editor,
    // yet its release still emits the click signals.
    handler->setPressed(true);
    if (control()->dragDropState() == CellDragRunning)
        return;
    const int row = handler->row()->rowIndex();
    if (event->button() == Qt::LeftButton) {
        // This must be compared before setCellFocus moves the focus. With the focus in row 2,
        // column 1, a press on row 2, column 3 stores false, so the release reports
        // ClickUnfocusedCell although the cell has the focus by then.
        handler->setSameCell(handler->row()->equal(view->modelController()->focusedRow())
                             && handler->column() == view->focusedColumnIndex());
        const GridEditor::ActivationPolicyFlag reason = isToggle(event) ? GridEditor::ToggleSelection
                                                        : handler->isSameCell() ? GridEditor::PressFocusedCell
                                                                                : GridEditor::PressUnfocusedCell;
        if (!view->setCellFocus(row, handler->column(), event->modifiers(), reason))
            return;
    } else if (event->button() == Qt::RightButton) {
        // A right press on a selected cell keeps the selection for its menu.
        GridViewSelectionTracker *tracker = view->selectionTracker();
        if (tracker)
            tracker->setKeepSelected(true);
        // Ctrl and Shift are withheld and no activation reason is given, so a right press acts as
        // a plain focus change. The tracker's flag is cleared before the result is tested, which
        // covers a refused focus too.
        const bool focused =
            view->setCellFocus(row, handler->column(), Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
        if (tracker)
            tracker->setKeepSelected(false);
        if (!focused)
            return;
    } else {
        return;
    }
    forwardToPressed(event, point, &GridTableCellPrimitiveAbstract::editorMousePressEvent);
}

// Qt sends this event in place of the second press, so the handler of the first press is reused
// along with its isSameCell answer. A cell that was unfocused at the first press therefore reports
// DblClickUnfocusedCell.
void GridTableCellPrimitiveAbstract::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    event->setAccepted(false);
    GridViewBase *view = m_view;
    CellMouseClickHandler *handler = view->pendingClick();
    if (!handler)
        return;
    view->setEditorActivated(false);
    handler->setDoubleClicked(true);
    if (control()->dragDropState() == CellDragRunning || event->button() != Qt::LeftButton
        || !handler->row()->row().isValid())
        return;
    if (!isToggle(event)) {
        const GridEditor::ActivationPolicyFlag reason =
            handler->isSameCell() ? GridEditor::DblClickFocusedCell : GridEditor::DblClickUnfocusedCell;
        if (!view->setCellFocus(handler->row()->rowIndex(), handler->column(), event->modifiers(), reason))
            return;
    }
    forwardToPressed(event, point, &GridTableCellPrimitiveAbstract::editorMouseDoubleClickEvent);
}

// A double click arrives as press, release, double click, release. The first release emits the
// click signals and clears both flags; the second passes the check through isDoubleClicked, leaves
// the focus alone and emits the double-click signals. A release with neither flag set is dropped.
void GridTableCellPrimitiveAbstract::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    event->setAccepted(false);
    GridViewBase *view = m_view;
    CellMouseClickHandler *handler = view->pendingClick();
    if (!handler || (!handler->isPressed() && !handler->isDoubleClicked()))
        return;
    view->setEditorActivated(false);

    // The row is copied, and the column and double-click flag are read below before any signal, so
    // the arguments do not depend on the handler while slots run.
    const GridRow row = handler->row()->row();
    if (row.isValid() && control()->dragDropState() != CellDragRunning && event->button() == Qt::LeftButton
        && !handler->isDoubleClicked() && !isToggle(event)) {
        const GridEditor::ActivationPolicyFlag reason =
            handler->isSameCell() ? GridEditor::ClickFocusedCell : GridEditor::ClickUnfocusedCell;
        // The result is ignored on purpose of the flow below: the click signals go out even when
        // the focus is refused.
        view->setCellFocus(row.rowIndex(), handler->column(), event->modifiers(), reason);
    }
    // A handler of the signals may start another click.
    const bool doubleClicked = handler->isDoubleClicked();
    const int column = handler->column();
    RowClickEventArgs rowArgs(row);
    CellClickEventArgs cellArgs(GridCell(row, column));
    if (doubleClicked) {
        emit view->rowDblClicked(&rowArgs);
        emit view->cellDblClicked(&cellArgs);
    } else {
        emit view->rowClicked(&rowArgs);
        emit view->cellClicked(&cellArgs);
    }
    if (GridRowsPrimitiveAbstract *rows = view->layout() ? view->layout()->rowsGP() : nullptr)
        rows->update();
    // The pointer is compared before it is used, since a slot may have given the view another
    // handler, whose flags must stay as they are.
    if (view->pendingClick() == handler) {
        handler->setPressed(false);
        handler->setDoubleClicked(false);
    }
    forwardToPressed(event, point, &GridTableCellPrimitiveAbstract::editorMouseReleaseEvent);
}

// The cast trusts the id alone, so a primitive with id 8 or 9 has to derive from this class. Null
// gives null.
GridTableCellPrimitiveAbstract *kvr_cellOrPreviewGPCast(GraphicPrimitive *primitive)
{
    if (!primitive)
        return nullptr;
    const int id = primitive->id();
    return id == GridTableCellPrimitiveAbstract::CellId || id == GridTableCellPrimitiveAbstract::PreviewRowId
               ? static_cast<GridTableCellPrimitiveAbstract *>(primitive)
               : nullptr;
}

} // namespace Kavrin
