/*
 * Places what one recycled item of a card view shows: a card with its fields, a group row or a
 * group footer. The create methods build the primitives, addColumn and removeColumn keep a caption
 * and a value cell for each field, and the setVisible methods do the geometry when the item is
 * shown. For a card the order matters: the content offset comes first, then the row's rectangle,
 * then the remove button and the fields, because the later steps measure through the row's
 * cellsRect.
 */
#include "kavrin/grid/primitives/GridCardRowLayoutItem.h"

#include "kavrin/grid/primitives/GridCardColumnPrimitive.h"
#include "kavrin/grid/primitives/GridCardDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridCardRowsLayoutEngine.h"
#include "kavrin/grid/primitives/GridCardSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridGroupRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridSummaryRowPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QStyle>

namespace Kavrin {

GridCardRowLayoutItem::GridCardRowLayoutItem(GridCardRowsLayoutEngine *engine)
    : GridRowLayoutItem(engine)
{
}

GridCardViewPrimitive *GridCardRowLayoutItem::viewGP() const
{
    return view() ? static_cast<GridCardViewPrimitive *>(view()->layout()) : nullptr;
}

GridCardDataRowPrimitive *GridCardRowLayoutItem::cardRowGP() const
{
    // The cast relies on createDataRow, which makes just this type of data row.
    return static_cast<GridCardDataRowPrimitive *>(dataRowGP());
}

GraphicPrimitive *GridCardRowLayoutItem::rowsParent() const
{
    // The rows primitive is the parent where the engine has one; otherwise the engine's host takes
    // its place.
    if (GridRowsPrimitiveAbstract *rows = engine()->rowsGP())
        return rows;
    return engine()->hostGP();
}

bool GridCardRowLayoutItem::isLineStart() const
{
    // Lines run along the view's orientation, so the item starts one when its position in that
    // direction is 0. Without a layout, horizontal is assumed.
    const GridCardViewPrimitive *layout = viewGP();
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    return (horizontal ? rect().left() : rect().top()) == 0;
}

void GridCardRowLayoutItem::createDataRow()
{
    setDataRowGP(new GridCardDataRowPrimitive(rowsParent(), this));
}

void GridCardRowLayoutItem::createGroupRow()
{
    setGroupRowGP(new GridGroupRowPrimitive(rowsParent(), this));
}

void GridCardRowLayoutItem::createGroupFooter()
{
    // From here on addColumn and removeColumn pass their columns to this layout too, and
    // setGroupFooterVisible has it place the cells.
    setSummaryLayout(new GridCardSummaryLayoutEngine(view(), this));
    setGroupFooterGP(new GridSummaryRowPrimitive(rowsParent(), this));
}

void GridCardRowLayoutItem::addColumn(GridColumnBase *column)
{
    // An item may have a data row, a summary layout, both or neither, so each is served on its
    // own. The caption and the cell are made for hidden columns as well; layoutFields decides what
    // is seen.
    if (GridCardDataRowPrimitive *dataRow = cardRowGP()) {
        dataRow->addCaption(column);
        if (!dataRow->cell(column))
            dataRow->createCell(column);
    }
    if (summaryLayout())
        summaryLayout()->addColumn(column);
}

void GridCardRowLayoutItem::removeColumn(GridColumnBase *column)
{
    GridCardDataRowPrimitive *dataRow = cardRowGP();
    // The caption tells whether the column was ever added here; without one there is no cell to
    // remove either.
    if (dataRow && dataRow->caption(column)) {
        dataRow->removeCell(column);
        dataRow->removeCaption(column);
    }
    if (summaryLayout())
        summaryLayout()->removeColumn(column);
}

void GridCardRowLayoutItem::updateCellButtons(GridColumnBase *column)
{
    GridCardDataRowPrimitive *dataRow = cardRowGP();
    // Only a field that already has both parts is remade, so this never adds a column to the row.
    // Placing the new cell is left to layoutFields.
    if (!dataRow || !dataRow->caption(column) || !dataRow->cell(column))
        return;
    dataRow->removeCell(column);
    dataRow->createCell(column);
}

void GridCardRowLayoutItem::setDataRowVisible(bool visible)
{
    // Cleared first, because a recycled item may still hold the gap of its former place and
    // cellsRect would subtract it. Items that aren't at a line's start, or that show no card, keep
    // 0.
    m_contentOffset = 0;
    GridRowLayoutItem::setDataRowVisible(visible);
    GridCardDataRowPrimitive *dataRow = cardRowGP();
    GridCardViewPrimitive *layout = viewGP();
    const GridCardViewOptions *options = GridCardViewOptions::get(view());
    if (!visible || !dataRow || !layout || !options)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    if (isLineStart()) {
        const int along = horizontal ? rect().width() : rect().height();
        const int indent = horizontal ? indentRect().width() : indentRect().height();
        // What is left of the item once the card and the group indent are taken off: an item 340
        // long with a card of 260 and an indent of 20 gives a gap of 60. An item shorter than that
        // gives 0, not a negative offset.
        m_contentOffset = qMax(0, along - layout->cardExtentAlong() - indent);
    }
    // Must come after the offset and before cellsRect and titleRect, which work from both.
    dataRow->setRect(rect());
    // A preview row the base may have shown is hidden again, as cards have no place for one.
    if (GraphicPrimitive *preview = dataRow->previewRow())
        preview->setVisibility(false);

    const int padding = options->itemPadding();
    const QRect content = dataRow->cellsRect(true).adjusted(padding, padding, -padding, -padding);

    GridCardRowRemoveButtonPrimitive *button = dataRow->removeButton();
    const bool removable = view()->options()->isRowRemoveEnabled() && !engine()->isPrintMode();
    button->setVisibility(removable);
    if (removable) {
        QWidget *grid = view()->grid();
        QRect title = dataRow->titleRect();
        title.setRight(title.right() - kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid));
        QSize size = button->sizeHint();
        // A cross taller than the title is cut to the title's height, so it doesn't reach into the
        // first field.
        size.setHeight(qMin(size.height(), title.height()));
        button->setRect(QStyle::alignedRect(grid->layoutDirection(), Qt::AlignRight | Qt::AlignVCenter, size, title));
    }
    layoutFields(dataRow, content);
}

void GridCardRowLayoutItem::layoutFields(GridCardDataRowPrimitive *dataRow, const QRect &content)
{
    // Needs a view layout and card options; neither is checked here, as setDataRowVisible returns
    // early without them.
    GridCardViewPrimitive *layout = viewGP();
    const GridCardViewOptions *options = GridCardViewOptions::get(view());
    const GridCellMetrics &metrics = layout->cellMetrics();
    const double zoom = metrics.zoomFactor;
    const int cellHeight = int(metrics.cellSize.height() * zoom);
    const int captionWidth = layout->captionWidth();
    const int valueWidth = layout->valueWidth();
    // Automatic heights are used only for data and pinned rows, and only when the view keeps any;
    // otherwise the heights come from the row spans.
    const bool cached = layout->autoHeightCellRowCount() > 0 && (kind() == PinnedRow || kind() == DataRow);
    const quint16 *heights = cached ? layout->autoRowHeights(row()) : nullptr;
    const int heightCount = heights ? layout->autoHeightCellRowCount() : 0;

    // The cached heights run in the order of the visible fields, as
    // GridCardViewPrimitive::calculateAutoRowHeights wrote them.
    int y = content.top() + int(zoom * options->itemTitleHeight());
    // Counts only the fields actually shown, so it stays in step with the cached heights: if the
    // second of three fields is hidden, the third reads heights[1].
    int field = 0;
    for (GridColumnBase *column : layout->fieldOrder()) {
        GridCardColumnPrimitive *caption = dataRow->caption(column);
        GridTableCellPrimitive *cell = dataRow->cell(column);
        if (!caption || !cell)
            continue;
        const bool shown = view()->isColumnVisible(column);
        caption->setVisibility(shown);
        cell->setVisibility(shown);
        // A hidden field takes no height and no cached entry, but its cell still has its buttons
        // updated to match.
        if (!shown) {
            cell->updateButtons();
            continue;
        }
        const auto *bound = qobject_cast<GridColumn *>(column);
        // A span below 1 counts as 1, as does a column that isn't a GridColumn. With cells 20
        // high, a span of 3 gives 60, unless a cached height replaces it.
        int height = (bound ? qMax(1, bound->rowSpan()) : 1) * cellHeight;
        if (heights && field < heightCount)
            height = heights[field];
        ++field;
        const QRect captionRect(content.left(), y, captionWidth, height);
        caption->setRect(captionRect);
        // QRect::right() is the last pixel inside, hence the + 1: a caption at 10 and 80 wide ends
        // at 89, and the value starts at 90.
        cell->setRect(QRect(captionRect.right() + 1, y, valueWidth, height));
        cell->updateButtons();
        cell->updateEditorFont();
        y += height;
    }
}

void GridCardRowLayoutItem::setGroupRowVisible(bool visible)
{
    GridRowLayoutItem::setGroupRowVisible(visible);
    auto *groupRow = static_cast<GridGroupRowPrimitive *>(groupRowGP());
    GridCardViewPrimitive *layout = viewGP();
    if (!visible || !groupRow || !layout)
        return;
    updateMask(groupRow);
    groupRow->setRect(rect());
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    // The group row fills the whole item, while its branch button is placed by the indent and by
    // the height that belongs to this group's depth.
    const int groupHeight = kvr_getGroupRowHeight(row().depth(), view()->grid(), *view()->options());
    groupRow->branchButton()->place(indentRect(), groupHeight, horizontal);
}

void GridCardRowLayoutItem::setGroupFooterVisible(bool visible)
{
    GridRowLayoutItem::setGroupFooterVisible(visible);
    GraphicPrimitive *footer = groupFooterGP();
    if (!visible || !footer)
        return;
    updateMask(footer);
    // The footer gets its rectangle before the summary cells are laid out, so they are placed for
    // its new size.
    footer->setRect(rect());
    if (summaryLayout())
        summaryLayout()->updateCellsLayout();
}

} // namespace Kavrin
