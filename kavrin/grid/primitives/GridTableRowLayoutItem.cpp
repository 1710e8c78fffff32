/*
 * Creates the primitives of one table row and places them when its parts are shown. The create
 * methods put header, data row, group row and footer under one common parent. The visibility
 * methods call the base class first, stop if their part is hidden or absent, and then work out
 * rectangles from the item's rect. Columns run along x in a horizontal layout and along y in a
 * vertical one, so most steps come in two forms. Cells are placed before the preview, because the
 * preview starts where they end.
 */
#include "kavrin/grid/primitives/GridTableRowLayoutItem.h"
#include "kavrin/base/ScreenHelpers.h"

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridGroupRowPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryRowPrimitive.h"
#include "kavrin/grid/primitives/GridTableSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowHeaderPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowsLayoutEngine.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"


namespace Kavrin {

GridTableRowLayoutItem::GridTableRowLayoutItem(GridTableRowsLayoutEngine *engine)
    : GridRowLayoutItem(engine)
{
}

// Only the axis along which columns run depends on the flag; the other axis is fixed in either
// case. For a scrolling column in a horizontal layout this gives X not fixed, Y fixed and the mask
// on.
void GridTableRowLayoutItem::setFixedPrimitive(GraphicPrimitive *primitive, bool horizontal, bool fixed)
{
    ScrollableGraphicPrimitive::setFixedGPX(primitive, horizontal ? fixed : true);
    ScrollableGraphicPrimitive::setFixedGPY(primitive, horizontal ? true : fixed);
    primitive->setMasked(!fixed);
}

namespace {

// The expand style that puts the preview's button into the first cell.
constexpr int PreviewButtonInCell = 2;

} // namespace

bool GridTableRowLayoutItem::hasQuickButtons() const
{
    auto *table = qobject_cast<GridTableView *>(view());
    const GridTableViewOptions *options = table ? table->tableOptions() : nullptr;
    return options && (options->rowsQuickSelection() || options->isRowFrozenButtonVisible());
}

int GridTableRowLayoutItem::rowSplitterSize() const
{
    const GridViewPrimitiveBase *layout = viewGP();
    return layout ? layout->rowSplitterSize() : 0;
}

GridViewPrimitiveBase *GridTableRowLayoutItem::viewGP() const
{
    return view() ? view()->layout() : nullptr;
}

// The rows primitive is preferred and the host stands in while there is none. The parts share this
// parent, so rectangles derived from the item's rect fit each of them.
GraphicPrimitive *GridTableRowLayoutItem::rowsParent() const
{
    if (GridRowsPrimitiveAbstract *rows = engine()->rowsGP())
        return rows;
    return engine()->hostGP();
}

void GridTableRowLayoutItem::createPrimitives()
{
    // The header is set before the base class creates the other parts, so it is already in place
    // while they are built.
    setRowHeaderGP(new GridTableRowHeaderPrimitive(rowsParent(), this));
    GridRowLayoutItem::createPrimitives();
}

void GridTableRowLayoutItem::createDataRow()
{
    setDataRowGP(new GridTableDataRowPrimitive(rowsParent(), this));
}

void GridTableRowLayoutItem::createGroupRow()
{
    setGroupRowGP(new GridTableGroupRowPrimitive(rowsParent(), this));
}

void GridTableRowLayoutItem::createGroupFooter()
{
    // The summary layout is set before the footer row is created, so the footer can already find
    // it through the item.
    setSummaryLayout(new GridTableSummaryLayoutEngine(view(), this));
    setGroupFooterGP(new GridTableSummaryRowPrimitive(rowsParent(), this));
}

void GridTableRowLayoutItem::addColumn(GridColumnBase *column)
{
    // An item may lack a data row or a summary layout, so each is tested on its own, here and in
    // removeColumn().
    if (auto *dataRow = static_cast<GridDataRowPrimitive *>(dataRowGP()))
        dataRow->createCell(column);
    if (summaryLayout())
        summaryLayout()->addColumn(column);
}

void GridTableRowLayoutItem::removeColumn(GridColumnBase *column)
{
    if (auto *dataRow = static_cast<GridDataRowPrimitive *>(dataRowGP()))
        dataRow->removeCell(column);
    if (summaryLayout())
        summaryLayout()->removeColumn(column);
}

void GridTableRowLayoutItem::updateCellButtons(GridColumnBase *column)
{
    auto *dataRow = static_cast<GridDataRowPrimitive *>(dataRowGP());
    if (!dataRow || !dataRow->cell(column))
        return;
    // The buttons are renewed by replacing the whole cell, so a cell pointer taken before this
    // call must be looked up again. A column without a cell in this row does not gain one.
    dataRow->removeCell(column);
    dataRow->createCell(column);
}

void GridTableRowLayoutItem::setGroupFooterVisible(bool visible)
{
    GridRowLayoutItem::setGroupFooterVisible(visible);
    GraphicPrimitive *footer = groupFooterGP();
    GridViewPrimitiveBase *layout = viewGP();
    if (!visible || !footer || !layout)
        return;
    updateMask(footer);
    // The footer needs its rectangle before the summary layout places the cells in it.
    footer->setRect(shortenedByRowHeader(rect()));
    if (summaryLayout())
        summaryLayout()->updateCellsLayout();
}

// Cuts the header's room off the start of the row. The far edge stays: a row at x 0 with width 300
// and a header of 40 becomes x 40 with width 260. In the first style the header lies inside the
// first cell, so nothing is cut. Otherwise the view needs a layout, which callers test beforehand.
QRect GridTableRowLayoutItem::shortenedByRowHeader(const QRect &itemRect) const
{
    if (hasRowStyle1())
        return itemRect;
    const int header = viewGP()->rowHeaderWidth();
    QRect result = itemRect;
    if (viewGP()->orientation() == Qt::Horizontal)
        result.setLeft(result.left() + header);
    else
        result.setTop(result.top() + header);
    return result;
}

void GridTableRowLayoutItem::setGroupRowVisible(bool visible)
{
    GridRowLayoutItem::setGroupRowVisible(visible);
    auto *groupRow = static_cast<GridGroupRowPrimitive *>(groupRowGP());
    GridViewPrimitiveBase *layout = viewGP();
    if (!visible || !groupRow || !layout)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    updateMask(groupRow);
    // The button stays put while the columns fixed at the left stay put.
    setFixedPrimitive(groupRow->branchButton(), horizontal, layout->fixedLeftExtent() > 0);
    groupRow->setRect(shortenedByRowHeader(rect()));

    // The branch button is placed by the height computed for a group row of this depth, not by the
    // height of the rectangle just set.
    const int groupHeight = kvr_getGroupRowHeight(row().depth(), view()->grid(), *view()->options());
    groupRow->branchButton()->place(indentRect(), groupHeight, horizontal);
}

// Places the data row, then its cells, then the preview row. Each cell starts from the rectangle
// its column has in the header layout and is then adjusted in turn: shared width, offset, first
// cell, automatic heights, grouping indent and stretch to the row's end. The order matters, as
// later steps overwrite edges set by earlier ones, and the preview start is taken from the final
// rectangle.
void GridTableRowLayoutItem::setDataRowVisible(bool visible)
{
    GridRowLayoutItem::setDataRowVisible(visible);
    auto *dataRow = static_cast<GridDataRowPrimitive *>(dataRowGP());
    GridViewPrimitiveBase *layout = viewGP();
    if (!visible || !dataRow || !layout)
        return;
    GridViewBase *gridView = view();
    const GridViewOptions *options = gridView->options();
    const GridCellMetrics &metrics = layout->cellMetrics();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int header = layout->rowHeaderWidth();
    const int groupIndent = layout->getGroupIndent(GridRow());
    const int lineH = metrics.horizontalLineWidth;
    const bool style1 = hasRowStyle1();
    const int itemKind = kind();
    const bool recordKind = itemKind == PinnedRow || itemKind == DataRow;
    const bool preview = options->isPreviewRowEnabled() && recordKind;

    // Room kept at the row's end for the sizing grip.
    const int reserve = metrics.rowSeparators ? qMax(rowSplitterSize(), lineH + 1) : 0;
    // With a group indent of 20 and a header of 40, cells start at 60 in the first style.
    // Otherwise they start at 20, because the header has already been cut off the row's rectangle.
    const int cellOffset = groupIndent + (style1 ? header : 0);
    dataRow->setRect(shortenedByRowHeader(rect()));
    const QRect dataRect = dataRow->rect();

    const int autoRows = layout->autoHeightCellRowCount();
    // Null means no automatic heights: the cells then keep the position and size taken from the
    // header layout.
    const quint16 *heights = autoRows > 0 && recordKind ? layout->autoRowHeights(row()) : nullptr;

    const QRect indent = indentRect();
    // Starts behind the indent and is pushed on by each visible cell, so that it ends just past
    // the furthest one.
    QPoint previewStart = horizontal ? QPoint(indent.width(), 0) : QPoint(0, indent.height());
    GridTableCellPrimitive *firstCell = nullptr;
    GridColumnHeaderLayout *headerLayout = layout->headerLayout();
    GraphicPrimitive *rowHeader = rowHeaderGP();
    // Turned, with bands of several rows, a record shares its width out as
    // the captions share the columns part: cells a fixed cell's width apart
    // stood beside other captions than their own, the last one taking the
    // rest, and differently in every look.
    const int across = !horizontal && headerLayout ? headerLayout->cellColumnCount() : 1;
    const int bandArea = headerLayout ? headerLayout->bandAreaSize().width() : 0;
    const int columnArea = headerLayout ? headerLayout->columnAreaSize().width() : 0;
    // The width the cells share leaves out the sizing grip and, if shown, the preview beside them.
    int recordCells = dataRect.width() - reserve;
    if (across > 1 && preview)
        recordCells -= GridTableHeaderPanelPrimitive::calculatePreviewRowSize(gridView, row(), metrics.verticalLineWidth);

    for (GridTableCellPrimitive *cell : dataRow->cells()) {
        GridColumnBase *column = cell->column();
        GridColumnHeaderItem *headerItem = headerLayout ? headerLayout->getItem(column) : nullptr;
        const bool shown = headerItem && headerItem->isVisible();
        cell->setVisibility(shown);
        if (!shown) {
            // This branch skips the rest of the loop, so the buttons of a hidden cell are updated
            // here.
            cell->updateButtons();
            continue;
        }
        QRect cellRect = headerItem->cellRect();
        // Both edges are scaled by the same rule, so neighbours meet without a gap. With a band
        // area of 50, a column area of 200 and 300 to share, a caption from 50 to 149 gives a cell
        // from 0 to 149, and the next caption at 150 starts its cell at 150. The 1 is added and
        // taken off again because right() is the last pixel inside, not the edge after it.
        if (across > 1 && columnArea > 0) {
            const QRect caption = headerItem->rect();
            cellRect.setLeft(kvr_mulDiv(caption.left() - bandArea, recordCells, columnArea));
            cellRect.setRight(kvr_mulDiv(caption.right() + 1 - bandArea, recordCells, columnArea) - 1);
        }
        if (horizontal)
            cellRect.translate(cellOffset, 0);
        else
            cellRect.translate(0, cellOffset);
        // The indent is reset on each layout, because the preview button below adds to it; without
        // this it would grow with each pass.
        cell->setLeftIndent(0);
        if (headerItem->isFirstCell()) {
            firstCell = cell;
            // In the first style the first cell reaches back to the indent, over the room that the
            // offset left for the header, and takes the header in as its child.
            if (style1) {
                if (horizontal)
                    cellRect.setLeft(indent.width());
                else
                    cellRect.setTop(indent.height());
                if (rowHeader && rowHeader->visibility()) {
                    // Without quick buttons the header gets width 0 and the cell's content needs
                    // no indent for it.
                    const int quick = hasQuickButtons() ? header : 0;
                    // The header's rectangle is relative to the cell, so the parent changes first.
                    // updateLayout() follows setRect() because it divides the new bounds into
                    // slots.
                    rowHeader->setParentGP(cell);
                    rowHeader->setRect(QRect(0, 0, quick, cellRect.height() - lineH));
                    rowHeader->updateLayout();
                    rowHeader->raise();
                    cell->setLeftIndent(quick);
                }
            }
        }
        auto *gridColumn = qobject_cast<GridColumn *>(column);
        if (heights && gridColumn) {
            // The index is clamped so that it stays inside the heights array.
            const int cellRow = qBound(0, gridView->getColumnRowIndex(gridColumn), autoRows - 1);
            // Each row above adds its height and one line. With a line of 1 and heights 20, 30 and
            // 25, the third row starts at 21 + 31 = 52 and is 26 long.
            int start = 0;
            for (int i = 0; i < cellRow; ++i)
                start += lineH + heights[i];
            if (horizontal) {
                cellRect.moveTop(start);
                cellRect.setHeight(heights[cellRow] + lineH);
            } else {
                cellRect.moveLeft(start);
                cellRect.setWidth(heights[cellRow] + lineH);
            }
        }
        // Pinned and new rows have no group indent: their indented column
        // starts at the indent's edge.
        if (gridView->hasGroupingIndent(column) && (itemKind == PinnedRow || itemKind == NewRow)) {
            const int shift = style1 ? indent.width() : groupIndent;
            if (horizontal)
                cellRect.setLeft(cellRect.left() - shift);
            else
                cellRect.setTop(cellRect.top() - shift);
        }
        // Cells in the last row fill up to the sizing grip: with a height of 50 and 5 reserved,
        // the bottom is 44 and pixels 45 to 49 stay free.
        if (!preview && headerItem->isInLastRow()) {
            if (horizontal)
                cellRect.setBottom(dataRect.height() - reserve - 1);
            else
                cellRect.setRight(dataRect.width() - reserve - 1);
        } else if (!horizontal && headerItem->isInLastRow()) {
            // Turned, a record grows across to its widest value: its cells
            // take that width, up to the preview beside them.
            const int previewExtent =
                GridTableHeaderPanelPrimitive::calculatePreviewRowSize(gridView, row(), metrics.verticalLineWidth);
            // qMax lets the cell grow but not shrink: with a width of 400, 5 reserved and a
            // preview of 100, the right edge is at least 294.
            cellRect.setRight(qMax(cellRect.right(), dataRect.width() - reserve - previewExtent - 1));
        }
        cell->setRect(cellRect);
        if (horizontal)
            previewStart.setY(qMax(previewStart.y(), cellRect.bottom() + 1));
        else
            previewStart.setX(qMax(previewStart.x(), cellRect.right() + 1));
        // The buttons are updated once the cell has its final rectangle and indent.
        cell->updateButtons();
        cell->updateEditorFont();
        setFixedPrimitive(cell, horizontal, column->fixedKind() != NoPosition);
    }

    GridTablePreviewRowPrimitive *previewRow = dataRow->previewRow();
    if (!previewRow)
        return;
    // The preview also needs a visible first cell, whose indent and fixed state it uses below.
    const bool previewShown = preview && firstCell;
    previewRow->setVisibility(previewShown);
    if (!previewShown)
        return;
    GraphicPrimitive *expandButton = previewRow->expandButton();
    // The parent is set on each layout, so the button moves over when the expand style changes.
    if (expandButton) {
        if (int(options->previewRowExpandStyle()) == PreviewButtonInCell) {
            // The stored indent: a tree cell's own adds its levels on top.
            firstCell->setLeftIndent(firstCell->GridTableCellPrimitive::leftIndent()
                                     + expandButton->sizeHint().width());
            // The cell's text moves past the icon: its margins were set
            // before the indent grew.
            firstCell->updateButtons();
            expandButton->setParentGP(firstCell);
        } else {
            expandButton->setParentGP(previewRow);
        }
    }
    // The preview scrolls or stays with the first cell.
    setFixedPrimitive(previewRow, horizontal, firstCell->column()->fixedKind() != NoPosition);
    if (horizontal) {
        previewRow->setBorder(0, 0, 0, lineH);
        // The preview takes what the cells left, less the grip: in a data row of 300 by 80 with
        // the start at (20, 25) and 5 reserved, it is 280 wide and 50 high.
        previewRow->setRect(QRect(previewStart.x(), previewStart.y(), dataRect.width() - previewStart.x(),
                                  dataRect.height() - previewStart.y() - reserve));
    } else {
        previewRow->setBorder(0, metrics.verticalLineWidth, 0, 0);
        // Turned, the grip is at the right edge, so the reserve comes off the width instead of the
        // height.
        previewRow->setRect(QRect(previewStart.x(), previewStart.y(), dataRect.width() - previewStart.x() - reserve,
                                  dataRect.height() - previewStart.y()));
    }
    previewRow->setBorderPen(dataRow->borderPen());
    // Runs last, when the preview's border and rectangle are set.
    previewRow->updateLayout();
}

} // namespace Kavrin
