/*
 * Binds one visible row to a reusable set of primitives and shows the ones its kind calls for.
 * createPrimitives builds the set; after that the engine calls setRow, setRect, updateLayout and
 * updateRowContent in that order for a newly bound row, since the layout reads the kind and the
 * rectangle set before it. The row handle, index and kind stored by setRow also decide how the
 * item answers for selection and how initCellStyleOption fills a cell's style option.
 */
#include "kavrin/grid/views/GridRowLayoutItem.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridTableRowHeaderPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

GridRowLayoutItem::GridRowLayoutItem(GridRowsLayoutEngine *engine)
    : m_engine(engine), m_view(engine->view())
{
}

GridRowLayoutItem::~GridRowLayoutItem()
{
    // The summary cells go first: they are children of the group row or
    // the group footer.
    delete m_summaryLayout;
    delete m_groupFooterGP;
    delete m_rowHeaderGP;
    delete m_dataRowGP;
    delete m_groupRowGP;
}

// One item makes up a whole line here. updateLayout gives a group indent only to line starts, and
// printRows adds only their size to the printed extent.
bool GridRowLayoutItem::isLineStart() const
{
    return true;
}

void GridRowLayoutItem::createPrimitives()
{
    // The group row and the footer must exist before attachGroupSummary, which makes one of them
    // the parent of the summary layout.
    createDataRow();
    createGroupRow();
    createGroupFooter();
    attachGroupSummary();
    if (!m_view)
        return;
    for (GridColumnBase *column : m_view->columns()) {
        if (qobject_cast<GridColumn *>(column))
            addColumn(column);
    }
}

void GridRowLayoutItem::attachGroupSummary()
{
    if (!m_summaryLayout || !m_view)
        return;
    switch (m_view->options()->groupSummaryPlace()) {
    case GridViewOptions::SummaryInGroupFooter:
        m_summaryLayout->setParentPrimitive(m_groupFooterGP);
        break;
    case GridViewOptions::SummaryInGroupRow:
    case GridViewOptions::SummaryUnderGroupCaption:
        m_summaryLayout->setParentPrimitive(m_groupRowGP);
        break;
    default:
        m_summaryLayout->setParentPrimitive(nullptr);
        break;
    }
}

// A null primitive is ignored, so an item may lack any of them. Hiding is skipped when the
// primitive is already hidden, while showing runs in full each time, because a recycled item may
// have changed its kind and with it the mask.
void GridRowLayoutItem::showPrimitive(GraphicPrimitive *primitive, bool visible, bool masked)
{
    if (!primitive)
        return;
    if (!visible) {
        if (primitive->visibility())
            primitive->setVisibility(false);
        return;
    }
    primitive->setVisibility(true);
    if (masked)
        updateMask(primitive);
    // The row's lines follow the grid lines of now.
    if (auto *row = dynamic_cast<GridRowPrimitiveAbstract *>(primitive))
        row->updateBorders();
}

void GridRowLayoutItem::setDataRowVisible(bool visible)
{
    showPrimitive(m_dataRowGP, visible, true);
}

void GridRowLayoutItem::setGroupRowVisible(bool visible)
{
    showPrimitive(m_groupRowGP, visible, false);
}

void GridRowLayoutItem::setGroupFooterVisible(bool visible)
{
    showPrimitive(m_groupFooterGP, visible, false);
}

// The row handle is read again even when index and kind are unchanged, since another record may
// now stand at that index; nothing else is touched then. Unbinding goes through in full each time
// and takes effect at once, whereas a new bound kind needs the updateLayout that follows to show
// the right primitives.
void GridRowLayoutItem::setRow(int rowIndex, int kind)
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    m_row = controller ? controller->getGridRow(rowIndex) : GridRow();
    if (rowIndex == m_rowIndex && kind == m_kind && kind != Unbound)
        return;
    m_rowIndex = rowIndex;
    m_kind = kind;
    if (kind != Unbound)
        return;
    m_rect = QRect();
    for (GraphicPrimitive *primitive : {m_rowHeaderGP, m_groupRowGP, m_dataRowGP, m_groupFooterGP}) {
        if (primitive)
            primitive->setVisibility(false);
    }
}

void GridRowLayoutItem::updateMask(GraphicPrimitive *primitive)
{
    // New and pinned rows lie outside the scrolled rows and their clip.
    if (primitive)
        primitive->setMasked(m_kind != NewRow && m_kind != PinnedRow);
}

void GridRowLayoutItem::updateLayout()
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    int header = layout->rowHeaderWidth();
    // With the first style the header lives in the first cell of a record
    // row, and only to carry its quick buttons.
    if (hasRowStyle1()) {
        const auto *rowHeader = dynamic_cast<const GridTableRowHeaderPrimitive *>(m_rowHeaderGP);
        if (!isRecordRow() || !rowHeader || !rowHeader->hasQuickButtons())
            header = 0;
    }

    int indent = 0;
    if (isLineStart() && m_kind != NewRow && m_kind != PinnedRow)
        indent = layout->getGroupIndent(m_row);
    // The indent starts at (0, 0), not at the row's position, and runs the full depth of the row.
    // With an indent of 20, a row 24 high gives QRect(0, 0, 20, 24); in the vertical orientation a
    // row 120 wide gives QRect(0, 0, 120, 20).
    if (indent > 0)
        m_indentRect = horizontal ? QRect(0, 0, indent, m_rect.height()) : QRect(0, 0, m_rect.width(), indent);
    else
        m_indentRect = QRect(0, 0, 0, 0);

    if (m_rowHeaderGP) {
        m_rowHeaderGP->setVisibility(header > 0);
        if (header > 0) {
            // With this style the header's rectangle and layout are left alone here; it is only
            // freed from the rows' mask.
            if (hasRowStyle1()) {
                m_rowHeaderGP->setMasked(false);
            } else {
                // The header keeps to the edge whatever the row's left side is: a row at top 60
                // and 24 high, with a header 16 wide, gives QRect(0, 60, 16, 24).
                m_rowHeaderGP->setRect(horizontal ? QRect(0, m_rect.top(), header, m_rect.height())
                                                  : QRect(m_rect.left(), 0, m_rect.width(), header));
                m_rowHeaderGP->updateLayout();
                updateMask(m_rowHeaderGP);
            }
        }
    }

    // The place of the group summaries is an option that may have changed
    // since the item last showed a group.
    if (m_kind == GroupRow || m_kind == GroupFooter)
        attachGroupSummary();

    // Each case sets all three primitives, because the item may have shown a row of another kind
    // before.
    switch (m_kind) {
    case NewRow:
    case PinnedRow:
    case DataRow:
        setGroupRowVisible(false);
        setDataRowVisible(true);
        setGroupFooterVisible(false);
        break;
    case GroupRow: {
        setDataRowVisible(false);
        setGroupFooterVisible(false);
        setGroupRowVisible(true);
        // The layout tested above came from m_view, so the view needs no test here.
        const int place = m_view->options()->groupSummaryPlace();
        if (m_summaryLayout
            && (place == GridViewOptions::SummaryInGroupRow || place == GridViewOptions::SummaryUnderGroupCaption))
            m_summaryLayout->updateCellsLayout();
        break;
    }
    case GroupFooter:
        setGroupRowVisible(false);
        setDataRowVisible(false);
        setGroupFooterVisible(true);
        break;
    default:
        setGroupRowVisible(false);
        setDataRowVisible(false);
        setGroupFooterVisible(false);
        break;
    }
}

void GridRowLayoutItem::updateRowContent()
{
    if (isRecordRow() && m_dataRowGP) {
        // The item may have shown another record: its cells read anew.
        if (GridDataRowPrimitive *dataRow = kvr_dataRowGPCast(m_dataRowGP))
            dataRow->updateCells();
        m_dataRowGP->updateLayout();
        m_dataRowGP->update();
    } else if (m_kind == GroupFooter && m_groupFooterGP) {
        if (m_summaryLayout)
            m_summaryLayout->updateValues();
        m_groupFooterGP->update();
    } else if (m_kind == GroupRow && m_summaryLayout) {
        // A group row may show its summaries in the row itself.
        m_summaryLayout->updateValues();
    }
}

void GridRowLayoutItem::update()
{
    for (GraphicPrimitive *primitive : {m_rowHeaderGP, m_dataRowGP, m_groupRowGP, m_groupFooterGP}) {
        if (primitive && primitive->visibility())
            primitive->update();
    }
}

void GridRowLayoutItem::toggleGroupExpanded()
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller)
        return;
    // Taken from the controller by index rather than from m_row, so the toggle works on the row as
    // it is now.
    GridRow row = controller->getGridRow(m_rowIndex);
    if (row.isValid())
        row.setGroupExpanded(!row.isGroupExpanded());
}

bool GridRowLayoutItem::isRecordRow() const
{
    return m_kind == NewRow || m_kind == PinnedRow || m_kind == DataRow;
}

bool GridRowLayoutItem::isGroupRow() const
{
    return m_kind == GroupRow;
}

bool GridRowLayoutItem::isFocused() const
{
    return m_rowIndex == m_engine->focusedRowIndex();
}

bool GridRowLayoutItem::hasRowStyle1() const
{
    return m_view && m_view->options() && m_view->options()->rowStyle() == GridViewOptions::RowStyleNoGroupIndent;
}

namespace {

bool isSelectableKind(int kind)
{
    // A footer carries the index of the row it belongs to, so without this test it would look
    // selected together with that row. The new-row line is left out too.
    return kind == GridRowLayoutItem::PinnedRow || kind == GridRowLayoutItem::DataRow
        || kind == GridRowLayoutItem::GroupRow;
}

} // namespace

bool GridRowLayoutItem::isNewRowCopy() const
{
    // While a row is being added the new-row line holds it; its copy among
    // the rows only shows where it will stay, so that one row looks current.
    const GridRowLayoutItem *line = m_engine->newRowItem();
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    // The index tells the copy from its neighbours: with the new-row line bound to row 5, the item
    // among the rows that holds 5 is the copy, and the one that holds 4 is not.
    return m_kind != NewRow && line && line != this && !m_engine->isPrintMode() && controller
        && controller->isNewRowMode() && m_rowIndex == line->rowIndex();
}

bool GridRowLayoutItem::isSelected() const
{
    // Printed rows show no selection.
    if (m_engine->isPrintMode() || isNewRowCopy())
        return false;
    return m_row.isValid() && m_row.controller()->isRowSelected(m_row) && isSelectableKind(m_kind);
}

bool GridRowLayoutItem::isCellSelected(int column) const
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller || m_engine->isPrintMode() || isNewRowCopy())
        return false;
    const GridRow row = controller->getGridRow(m_rowIndex);
    return row.isValid() && controller->isCellSelected(GridCell(row, column)) && isSelectableKind(m_kind);
}

void GridRowLayoutItem::initCellStyleOption(GridEditorStyleOption *option, GridModelDataBinding *binding,
                                            int columnIndex, bool mouseOver, bool enabled, const QRect *rect,
                                            int alignment) const
{
    if (!option || !m_view)
        return;
    const GridViewOptions *options = m_view->options();
    const int policy = options ? int(options->selectionPolicy()) : 0;
    const bool wholeRows = policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
    // Record rows ask cell by cell unless the policy selects whole rows; group rows and footers go
    // by the row in either case. Without options the policy counts as 0.
    const bool selected = isRecordRow() && !wholeRows ? isCellSelected(columnIndex) : isSelected();

    kvr_initCellStyleOption(m_view, option, binding, m_row, columnIndex, m_kind == NewRow, selected, enabled,
                            mouseOver, rect ? *rect : QRect(), alignment);
    const GridViewPrimitiveBase *layout = m_view->layout();
    if (layout && layout->cellMetrics().verticalLineWidth <= 0 && layout->cellMetrics().horizontalLineWidth <= 0)
        option->viewItemPosition = QStyleOptionViewItem::OnlyOne;
    // The flags are cleared after kvr_initCellStyleOption because that call fills the option. The
    // copy of a new row keeps its hover flag, while a printed cell loses all three.
    if (m_engine->isPrintMode())
        option->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    else if (isNewRowCopy())
        option->state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    option->styleObject = nullptr;
}

GridTableCellPrimitive *GridRowLayoutItem::getCellGP(const GridColumnBase *column) const
{
    // Other kinds of row primitive hold no cells.
    const GridDataRowPrimitive *dataRow = kvr_dataRowGPCast(m_dataRowGP);
    return dataRow ? dataRow->cell(column) : nullptr;
}

} // namespace Kavrin
