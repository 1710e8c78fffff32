/*
 * Lays out a table view's strip of column headers and computes the extents of its rows. A layout
 * pass sizes the corner button, places the headers behind it, sets the scrolled extent and stores
 * the size hint; the order matters because each step reads the one before. A map from column to
 * header follows columns as they come and go. The row calculations combine cell metrics, view
 * options and the header layout's cell rows or columns, giving heights in a horizontal view and
 * widths in a turned one. Column drags over the empty strip are passed on as drops at the last
 * header.
 */
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"
#include "kavrin/grid/primitives/GridTableColumnFrozenPlaceButtonGraphic.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/primitives/GridTableQuickSelectButtonPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QFont>
#include <QStyle>
#include <QVariant>

#include <cmath>
#include <utility>

namespace Kavrin {

GridTableHeaderPanelPrimitive::GridTableHeaderPanelPrimitive(GridTableView *view, GraphicPrimitive *parent)
    : ScrollableGraphicPrimitive(parent),
      m_quickButton(new GridColumnQuickButtonPrimitive(this, view, GridColumnQuickButtonPrimitive::ColumnsButton)),
      m_view(view)
{
    if (const GridTableViewOptions *table = view ? view->tableOptions() : nullptr)
        m_quickButton->setMaxViewItemCount(table->columnsQuickCustomizationMaxDropDownCount());
    setOverflow(ScrollOverflowHidden);
}

GridTableHeaderPanelPrimitive::~GridTableHeaderPanelPrimitive()
{
    // The headers are child primitives: the base deletes them.
    m_columns.clear();
}

bool GridTableHeaderPanelPrimitive::isHorizontal() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->GridViewBase::layout() : nullptr;
    // Without a view or a layout the strip counts as horizontal.
    return !layout || layout->orientation() == Qt::Horizontal;
}

int GridTableHeaderPanelPrimitive::groupIndent() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->GridViewBase::layout() : nullptr;
    return layout ? layout->getGroupIndent(GridRow()) : 0;
}

// Measures the corner along the direction the headers run in, which is how far they are pushed
// back: its width when horizontal, its height when turned. Without a button the row header's own
// size stands in.
int GridTableHeaderPanelPrimitive::quickButtonExtent() const
{
    if (m_quickButton)
        return isHorizontal() ? m_quickButton->width() : m_quickButton->height();
    // Asked for every row of every pass: the width alone needs no font.
    return isHorizontal() ? rowHeaderWidth(GridRow()) : rowHeaderSizeHint(GridRow()).height();
}

QSize GridTableHeaderPanelPrimitive::cornerSize() const
{
    return m_quickButton ? m_quickButton->size() : rowHeaderSizeHint(GridRow());
}

// Adds a margin and a part for each thing the options show, then one closing margin. With margin 4
// and parts of 16 and 15 at zoom 1 this is 20 + 19 + 4 = 43. With no part shown the result is 0,
// not a lone margin.
int GridTableHeaderPanelPrimitive::rowHeaderWidth(const GridRow &row) const
{
    const GridTableViewOptions *table = m_view ? m_view->tableOptions() : nullptr;
    // Paper shows none of the row header's buttons or marks, and keeps no
    // blank strip for them either.
    if (!table || GridPrintLook::isPrinting(m_view->grid()))
        return 0;
    QWidget *grid = m_view->grid();
    const double zoom = m_view->options()->zoomFactor();
    const int m = int(std::lround(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid) * zoom));
    auto zoomed = [zoom](int extent) { return int(std::lround(extent * zoom)); };
    int width = 0;
    // An invalid row stands for the corner, which must be as wide as the header of a data row and
    // so counts the same button.
    if ((!row.isValid() || row.type() == GridRow::DataRow)
        && (table->isRowFrozenButtonVisible() || table->frozenPlaceQuickSelection()))
        width += m + zoomed(GridTableColumnFrozenPlaceButtonGraphic::sizeHintFor(grid).width());
    if (table->rowsQuickSelection())
        width += m + zoomed(GridTableQuickSelectButtonPrimitive::sizeHintFor(m_view).width());
    // The room of the corner's drop-down glyph.
    if (table->columnsQuickCustomization())
        width += m + zoomed(kvr_DPIScaled(15, grid));
    return width > 0 ? width + m : 0;
}

QSize GridTableHeaderPanelPrimitive::rowHeaderSizeHint(const GridRow &row) const
{
    if (!m_view)
        return QSize(0, 0);
    const GridViewOptions *options = m_view->options();
    // The sample text has a tall letter and one with a descender, to give a full line's height.
    // The width of this hint is replaced below.
    QSize size = kvr_getItemSizeHint(m_view->grid(), nullptr, options->columnFont(), options->zoomFactor(),
                                     QStringLiteral("Ag"), nullptr);
    size.setWidth(rowHeaderWidth(row));
    // In a turned view the corner's height is what pushes the headers down, so with no row header
    // to show it must go as well.
    if (size.width() == 0 && !isHorizontal())
        size.setHeight(0);
    return size;
}

void GridTableHeaderPanelPrimitive::columnAdded(GridColumnBase *column)
{
    // A repeated call for the same column must not make a second header, as the map could hold
    // only one of them.
    if (!column || m_columns.contains(column))
        return;
    if (GridColumnsQuickCustomization *popup = m_quickButton->popup())
        popup->columnAdded(column);
    auto *header = new GridTableColumnPrimitive(this, column);
    header->createEditorPrimitive();
    m_columns.insert(column, header);
}

void GridTableHeaderPanelPrimitive::columnRemoved(GridColumnBase *column)
{
    if (GridColumnsQuickCustomization *popup = m_quickButton->popup())
        popup->columnRemoved(column);
    // A column without a header gives null here, and deleting null does nothing. Taking the entry
    // out first keeps the map from holding a dangling pointer.
    GridTableColumnPrimitive *header = m_columns.take(column);
    delete header;
}

GridColumnPrimitive *GridTableHeaderPanelPrimitive::getColumnPrimitive(const GridColumnBase *column) const
{
    return m_columns.value(column, nullptr);
}

void GridTableHeaderPanelPrimitive::updateColumnsLayout()
{
    GridViewPrimitiveBase *layout = m_view ? m_view->GridViewBase::layout() : nullptr;
    GridColumnHeaderLayout *header = layout ? layout->headerLayout() : nullptr;
    if (!header)
        return;
    const bool horizontal = isHorizontal();
    const int qb = quickButtonExtent();
    const int indent = groupIndent();
    for (GridColumnHeaderItem *item : header->allItems()) {
        GraphicPrimitive *primitive = getColumnPrimitive(item->object());
        // The layout may list an item that has no header in the map; it is passed over.
        if (!primitive)
            continue;
        const bool visible = item->isVisible();
        primitive->setVisibility(visible);
        // A hidden header keeps its old rectangle and flags; they are set again once its item is
        // visible.
        if (!visible)
            continue;
        QRect rect = item->rect();
        if (horizontal) {
            // The first cell stretches back over the group indent. With a corner of 20, an indent
            // of 30 and an item at 0 of width 100, the header moves to 50; as a first cell it then
            // starts at 20 and is 130 wide, its right edge unchanged.
            rect.translate(qb + indent, 0);
            if (item->isFirstCell())
                rect.setLeft(qb);
        } else {
            rect.translate(0, qb + indent);
            if (item->isFirstCell())
                rect.setTop(qb);
        }
        primitive->setRect(rect);
        // Fixed headers stay where they are; the others scroll and pass under them.
        const bool fixed = item->object()->fixedPosition() != NoPosition;
        // Across the strip each header is fixed; along it only those of fixed columns are. The
        // masked flag goes to the ones that scroll.
        setFixedGPX(primitive, fixed || !horizontal);
        setFixedGPY(primitive, fixed || horizontal);
        primitive->setMasked(!fixed);
    }
    // The corner scrolls off with the headers only in the style without group indent, and only
    // while no column is fixed on the left.
    const bool scrollsAway = m_view->options()->rowStyle() == GridViewOptions::RowStyleNoGroupIndent
        && header->fixedLeftExtent() <= 0;
    setQuickButtonFixed(horizontal, !scrollsAway);
}

QSize GridTableHeaderPanelPrimitive::updateHeaderLayout()
{
    // Must come before the headers are placed, because their offset is read from the button's
    // current size.
    updateQuickButtonSize();
    updateColumnsLayout();
    GridViewPrimitiveBase *layout = m_view ? m_view->GridViewBase::layout() : nullptr;
    GridColumnHeaderLayout *header = layout ? layout->headerLayout() : nullptr;
    QSize size = header ? header->totalSize() : QSize(0, 0);
    const QSize button = cornerSize();
    const int indent = groupIndent();
    const bool columnsHeader = header && header->isColumnsHeaderVisible();
    if (isHorizontal()) {
        // A columns header that is shown but has no extent of its own still gets the corner's
        // height, so the strip does not collapse.
        if (size.height() == 0 && columnsHeader)
            size.setHeight(button.height());
        // The total covers the corner and the indent too: headers of 500 with a corner of 20 and
        // an indent of 30 give 550. The button is then stretched over the full height of the
        // strip, which may hold several header rows.
        size.setWidth(size.width() + button.width() + indent);
        if (m_quickButton)
            m_quickButton->setRect(QRect(0, 0, button.width(), size.height()));
    } else {
        if (size.width() == 0 && columnsHeader)
            size.setWidth(button.width());
        size.setHeight(size.height() + button.height() + indent);
        if (m_quickButton)
            m_quickButton->setRect(QRect(0, 0, size.width(), button.height()));
    }
    return size;
}

void GridTableHeaderPanelPrimitive::updateQuickButtonSize()
{
    if (m_quickButton) {
        // Goes back to the hint on each pass, since the last pass stretched the button across the
        // strip and that size must not feed into the new one.
        const QSize hint = m_quickButton->sizeHint();
        m_quickButton->setRect(QRect(m_quickButton->rect().topLeft(), hint));
    }
}

void GridTableHeaderPanelPrimitive::setQuickButtonFixed(bool horizontal, bool fixed)
{
    applyQuickButtonFixed(m_quickButton, horizontal, fixed);
}

// The flag asked for counts along the headers' direction; across it the button is fixed in any
// case. A button that scrolls is masked like the scrolling headers.
void GridTableHeaderPanelPrimitive::applyQuickButtonFixed(GraphicPrimitive *button, bool horizontal, bool fixed)
{
    if (!button)
        return;
    setFixedGPX(button, !horizontal || fixed);
    setFixedGPY(button, horizontal || fixed);
    button->setMasked(!fixed);
}

void GridTableHeaderPanelPrimitive::updateLayout()
{
    const QSize size = updateHeaderLayout();
    // Set ahead of the base's layout, so that the base already finds the new extent.
    setViewSize(size);
    ScrollableGraphicPrimitive::updateLayout();
    m_size = size;
    // The strip asks for no room along its scrolling direction, since the headers may be longer
    // than the view: a total of 800 by 24 gives a hint of 0 by 24.
    if (isHorizontal())
        m_size.setWidth(0);
    else
        m_size.setHeight(0);
}

QSize GridTableHeaderPanelPrimitive::sizeHint() const
{
    return m_size;
}

// The strip follows the view's scrolling only along the headers, so scrolling through the rows of
// a horizontal view does not move it.
int GridTableHeaderPanelPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->GridViewBase::layout() : nullptr;
    return layout && isHorizontal() ? layout->scrollX() : 0;
}

int GridTableHeaderPanelPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->GridViewBase::layout() : nullptr;
    return layout && !isHorizontal() ? layout->scrollY() : 0;
}

GraphicPrimitive::DropResult GridTableHeaderPanelPrimitive::checkDragDropEvent(const QPoint &point,
                                                                              GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridTableDragColumnObject *>(object);
    // Other kinds of drag are left undecided rather than refused.
    if (!drag)
        return DropUndecided;
    // The empty part of the strip stands for the place after the last
    // header: the drop goes where a drop on that header's trailing half would.
    GridColumnPrimitive *last = getColumnPrimitive(drag->lastColumn());
    bool accepted = false;
    if (last && last->visibility()) {
        // The point is in the last header's own coordinates. A header of 80 by 24 gives (79, 12),
        // inside its trailing half.
        const QPoint trailing = isHorizontal() ? QPoint(last->width() - 1, last->height() / 2)
                                               : QPoint(last->width() / 2, last->height() - 1);
        accepted = drag->checkColumnTarget(trailing, last);
    } else {
        // With no last header, or a hidden one, the drop is checked against the empty header,
        // which a null primitive stands for.
        accepted = drag->checkColumnTarget(point, nullptr);
    }
    return accepted ? DropAccepted : DropNone;
}

// ---- row extents ----

namespace {

// Cuts the fraction off instead of rounding: 22 at zoom 1.25 is 27.5 and gives 27.
int zoomedCell(int extent, double zoom)
{
    return int(extent * zoom);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double value)
{
    return int(value >= 0 ? value + 0.5 : value - 0.5);
}

// The group caption's extent: none when the summary takes the group row.
int groupCaptionExtent(const GridTableView *view, const GridRow &row)
{
    const GridViewOptions *options = view->options();
    if (options->groupSummaryPlace() == GridViewOptions::SummaryInGroupRow)
        return 0;
    int extent = kvr_getGroupRowHeight(row.depth(), view->grid(), *options);
    if (options->rowStyle() == GridViewOptions::RowStyleNoGroupIndent)
        extent += 13;
    return extent;
}

// Turned, a record is one column across: the room its widest value and
// that value's cell buttons take, so that no value is cut short or hidden
// behind its buttons.
int recordContentWidth(GridTableView *view, const GridRow &row, const GridCellMetrics &metrics)
{
    const double zoom = metrics.zoomFactor;
    const int height = zoomedCell(metrics.cellSize.height(), zoom);
    const QFont font = kvr_zoomedFont(view->options()->cellFont(), zoom);
    // The first cell also holds the preview's expand icon when it sits there.
    int icon = view->options()->isPreviewRowEnabled()
                       && view->options()->previewRowExpandStyle() == GridViewOptions::PreviewExpandIcon
                   ? GridPreviewExpandButtonPrimitive::iconSide(view)
                   : 0;
    const int margin = kvr_DPIScaled(4, view->grid());
    int widest = 0;
    for (GridColumnBase *columnBase : view->columns()) {
        auto *column = qobject_cast<GridColumn *>(columnBase);
        if (!column || !view->isColumnVisible(column))
            continue;
        // Takes the icon's width once and leaves 0 for the rest, so only the first visible column
        // counts it. Hidden columns are skipped above and do not use it up.
        int width = std::exchange(icon, 0);
        const GridModelDataBinding *binding = view->getDataBinding(column);
        QVariant value;
        // The cell paints its text inside margins of its own on both sides.
        if (binding && binding->getValue(row.modelIndex(binding->column()), binding->displayRole(), value))
            width += qMax(0, column->editorRepository()->widthForHeight(height, font, value)) + 2 * margin;
        // Buttons count even when no value could be read. A text of 60 with margins of 4 and a
        // button of 20 needs 88.
        for (const GridCellButtonInfo *button : column->buttons())
            width += button->width();
        widest = qMax(widest, width);
    }
    return widest;
}

} // namespace

// Needs a view with a layout. Group rows are made of caption and summary; data rows, and the
// invalid row standing for a row in general, are made of cell rows.
int GridTableHeaderPanelPrimitive::calculateRowHeight(const GridRow &row, bool useRowHeights) const
{
    GridViewPrimitiveBase *layout = m_view->GridViewBase::layout();
    const GridCellMetrics &metrics = layout->cellMetrics();
    const GridViewOptions *options = m_view->options();
    const int lineH = metrics.horizontalLineWidth;
    if (row.isValid() && row.type() != GridRow::DataRow) {
        const int place = options->groupSummaryPlace();
        const int g = groupCaptionExtent(m_view, row);
        // The caption's extent is 0 in this case, so the summary alone sets the height and brings
        // its own lines.
        if (place == GridViewOptions::SummaryInGroupRow)
            return g + calculateSummaryRowSize(row);
        if (place == GridViewOptions::SummaryUnderGroupCaption)
            return g + calculateSummaryRowSize(row) + lineH;
        return g + lineH;
    }
    int h = 0;
    // With useRowHeights the row's own height counts, plus a line for each auto-height cell row.
    // Otherwise each cell row has the standard height: two rows of 20 at zoom 1.5 with a line of 1
    // give 2 * (1 + 30) = 62.
    if (row.isValid() && useRowHeights) {
        h = layout->getRowHeight(row) + lineH * layout->autoHeightCellRowCount();
    } else {
        GridColumnHeaderLayout *header = layout->headerLayout();
        const int cellRows = header ? header->cellRowCount() : 1;
        h = cellRows * (lineH + zoomedCell(metrics.cellSize.height(), metrics.zoomFactor));
    }
    if (row.isValid() && options->isPreviewRowEnabled())
        h += calculatePreviewRowSize(m_view, row, lineH);
    if (metrics.rowSeparators)
        h += lineH + 1;
    return h;
}

int GridTableHeaderPanelPrimitive::calculateRowWidth(const GridRow &row) const
{
    GridViewPrimitiveBase *layout = m_view->GridViewBase::layout();
    const GridCellMetrics &metrics = layout->cellMetrics();
    const GridViewOptions *options = m_view->options();
    GridColumnHeaderLayout *header = layout->headerLayout();
    const int lineV = metrics.verticalLineWidth;
    if (row.isValid() && row.type() != GridRow::DataRow) {
        const int place = options->groupSummaryPlace();
        int g = groupCaptionExtent(m_view, row);
        if (place == GridViewOptions::SummaryInGroupRow || place == GridViewOptions::SummaryUnderGroupCaption)
            g += calculateSummaryRowSize(row);
        if (place == GridViewOptions::SummaryUnderGroupCaption)
            g += lineV;
        // The row header lies beside the caption in a turned view, so a group row is never
        // narrower than its header.
        return qMax(rowHeaderWidth(row), lineV + g);
    }
    const int cellColumns = header ? header->cellColumnCount() : 1;
    const int cellWidth = metrics.cellSize.width();
    // A cell width of -1 means the width of the whole column area, which is not multiplied by the
    // cell columns.
    int w = cellWidth == -1 ? (header ? header->columnAreaSize().width() : 0)
                            : zoomedCell(cellWidth, metrics.zoomFactor) * cellColumns;
    // A width the options set is kept; the style's own grows to the values.
    if (row.isValid() && cellWidth != -1 && options->cellWidth() == -1)
        w = qMax(w, recordContentWidth(m_view, row, metrics) * cellColumns);
    // Lines are added after the growth to the values. Two cell columns of 100 with a widest value
    // of 130 give 260, and lines of 1 make it 262.
    w += lineV * cellColumns;
    if (row.isValid() && options->isPreviewRowEnabled())
        w += calculatePreviewRowSize(m_view, row, lineV);
    if (metrics.rowSeparators)
        w += lineV + 1;
    return w;
}

// An invalid row asks for the footer and picks the footer's item size; a valid one is a group row.
// In a horizontal view with two cell rows, items of 20 and a line of 1, an in-row summary takes 2
// * 21 = 42 and any other 2 * 24 + 1 + 4 = 53.
int GridTableHeaderPanelPrimitive::calculateSummaryRowSize(const GridRow &row) const
{
    GridViewPrimitiveBase *layout = m_view->GridViewBase::layout();
    const GridCellMetrics &metrics = layout->cellMetrics();
    GridColumnHeaderLayout *header = layout->headerLayout();
    const bool inRow = row.isValid() && m_view->options()->groupSummaryPlace() == GridViewOptions::SummaryInGroupRow;
    const QSize item = row.isValid() ? metrics.groupSummaryItemSize : metrics.footerSummaryItemSize;
    const int columnsPart = header ? header->columnAreaSize().width() : 0;
    if (isHorizontal()) {
        const int n = header ? header->cellRowCount() : 1;
        const int lineH = metrics.horizontalLineWidth;
        return inRow ? (lineH + item.height()) * n : n * (item.height() + 4) + lineH + 4;
    }
    const int n = header ? header->cellColumnCount() : 1;
    const int lineV = metrics.verticalLineWidth;
    if (inRow)
        return lineV * n + columnsPart;
    // A set item width counts once per cell column: 90 with one column and a line of 1 gives 94 +
    // 1 + 4 = 99. With -1 the column area's width is used instead.
    if (item.width() != -1)
        return (item.width() + 4) * n + lineV + 4;
    return 4 * n + 4 + columnsPart;
}

// The extent of a row that has no record behind it yet: cells and lines only, with no preview and
// no growth to values.
int GridTableHeaderPanelPrimitive::calculateNewRowSize() const
{
    GridViewPrimitiveBase *layout = m_view->GridViewBase::layout();
    const GridCellMetrics &metrics = layout->cellMetrics();
    GridColumnHeaderLayout *header = layout->headerLayout();
    if (isHorizontal()) {
        const int lineH = metrics.horizontalLineWidth;
        int size = (header ? header->cellRowCount() : 1)
            * (lineH + zoomedCell(metrics.cellSize.height(), metrics.zoomFactor));
        if (metrics.rowSeparators)
            size += lineH + 1;
        return size;
    }
    const int n = header ? header->cellColumnCount() : 1;
    const int cellWidth = metrics.cellSize.width();
    const int width = cellWidth == -1 ? (header ? header->columnAreaSize().width() : 0)
                                      : zoomedCell(cellWidth, metrics.zoomFactor) * n;
    return width + metrics.verticalLineWidth * n;
}

// Static, so the view and its options are tested here; without a layout the expand style alone
// says whether the preview is open, and the zoom is 1.
int GridTableHeaderPanelPrimitive::calculatePreviewRowSize(GridViewBase *view, const GridRow &row, int lineWidth)
{
    if (!view || !view->options())
        return 0;
    const GridViewOptions *options = view->options();
    GridViewPrimitiveBase *layout = view->layout();
    // An open preview takes its full height whatever opens it; closed, only
    // the tab's strip stays.
    const bool open = layout ? layout->isPreviewRowExpanded(row)
                             : options->previewRowExpandStyle() == GridViewOptions::PreviewAlwaysExpanded;
    int p = 0;
    if (open)
        p = options->previewRowHeight();
    else if (options->previewRowExpandStyle() == GridViewOptions::PreviewExpandButton)
        p = 16;
    // A closed preview without a tab takes no room at all, not even its line.
    if (p == 0)
        return 0;
    const double zoom = layout ? layout->cellMetrics().zoomFactor : 1.0;
    // A height of 50 at zoom 1.25 is 62.5 and becomes 63; with a line of 1 the preview adds 64,
    // unless the minimum for an open one is larger.
    int size = roundHalfAway(p * zoom);
    // Zoomed out, the height asked for may no longer hold a line above the
    // tab: an open preview always shows one whole line.
    if (open)
        size = qMax(size, GridTablePreviewRowPrimitive::minimumOpenSize(view));
    return lineWidth + size;
}

} // namespace Kavrin
