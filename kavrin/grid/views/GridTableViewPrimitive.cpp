/*
 * Lays out, masks and prints the column headers, rows and footer summary of a table view.
 * initialize() creates the header panel and the separator; the size queries read the panel or its
 * header layout and give 0 while that is missing. updateLayout() ties the parts together: it gives
 * the header its room, lays out the panel and the areas, sets the masks from the resulting sizes
 * and then places the rows. Vertical orientation runs through the same methods with widths and
 * heights exchanged.
 */
#include "kavrin/grid/views/GridTableViewPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridFooterSummaryPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowsPrimitive.h"
#include "kavrin/grid/primitives/GridTableViewFixedSeparatorPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>

namespace Kavrin {

namespace {

constexpr int ColumnsScrollStep = 24;

} // namespace

GridTableViewPrimitive::GridTableViewPrimitive(GraphicControl *viewport)
    : GridViewPrimitiveBase(viewport)
{
}

GridTableViewPrimitive::~GridTableViewPrimitive()
{
    // The separator was created with the table view and no parent primitive, so it is deleted
    // here; the header panel was given columnsGP() as its parent and is left alone.
    delete m_fixedSeparatorGP;
}

GridTableView *GridTableViewPrimitive::tableView() const
{
    return qobject_cast<GridTableView *>(view());
}

GridTableColumnPrimitive *GridTableViewPrimitive::columnPrimitive(const GridColumnBase *column) const
{
    return m_headerPanelGP ? static_cast<GridTableColumnPrimitive *>(m_headerPanelGP->getColumnPrimitive(column))
                           : nullptr;
}

void GridTableViewPrimitive::initialize(GridViewBase *view)
{
    GridViewPrimitiveBase::initialize(view);
    // createHeaderPanel() is virtual and is called here rather than in the constructor, where a
    // derived class's override would not be reached yet. The base call stays ahead of it, as
    // columnsGP() and tableView() are read from here on.
    m_headerPanelGP = createHeaderPanel(columnsGP());
    ScrollableGraphicPrimitive::setFixedGPX(m_headerPanelGP, true);
    ScrollableGraphicPrimitive::setFixedGPY(m_headerPanelGP, true);
    m_fixedSeparatorGP = new GridTableViewFixedSeparatorPrimitive(tableView());
}

GridTableHeaderPanelPrimitive *GridTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridTableHeaderPanelPrimitive(tableView(), parent);
}

// ---- column hooks ----

void GridTableViewPrimitive::columnAdded(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnAdded(column);
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(footerSummaryGP()))
        footer->engine()->addColumn(column);
    if (!m_headerPanelGP)
        return;
    m_headerPanelGP->columnAdded(column);
    // The fit comes after the panel has taken the column in, because bestFitSize() can answer only
    // for a column whose header primitive exists.
    if (auto *tableColumn = qobject_cast<GridTableColumn *>(column))
        tableColumn->bestFit(BestFitHeader);
    else if (auto *band = qobject_cast<GridTableBand *>(column))
        band->bestFit(BestFitHeader);
}

void GridTableViewPrimitive::columnRemoved(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnRemoved(column);
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(footerSummaryGP()))
        footer->engine()->removeColumn(column);
    if (m_headerPanelGP)
        m_headerPanelGP->columnRemoved(column);
}

void GridTableViewPrimitive::columnCaptionChanged(GridColumnBase *column)
{
    if (GridTableColumnPrimitive *header = columnPrimitive(column)) {
        header->updateCaption();
        header->updateLayout();
    }
}

void GridTableViewPrimitive::columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor)
{
    GridTableColumnPrimitive *header = columnPrimitive(column);
    if (!header)
        return;
    // The old primitive goes first in either case, so a null editor leaves the header without one
    // and a new editor replaces it instead of adding a second.
    header->destroyEditorPrimitive();
    if (editor)
        header->createEditorPrimitive();
}

void GridTableViewPrimitive::setBandVisible(GridColumnBase *band, bool visible)
{
    // The header layout reads visibility itself.
    Q_UNUSED(band);
    Q_UNUSED(visible);
}

void GridTableViewPrimitive::reservedHook()
{
}

// ---- extents ----

int GridTableViewPrimitive::columnsWidth() const
{
    return m_headerPanelGP ? m_headerPanelGP->viewSize().width() : 0;
}

int GridTableViewPrimitive::columnsHeight() const
{
    return m_headerPanelGP ? m_headerPanelGP->viewSize().height() : 0;
}

int GridTableViewPrimitive::rowHeaderWidth() const
{
    return m_headerPanelGP ? m_headerPanelGP->quickButtonExtent() : 0;
}

int GridTableViewPrimitive::fixedLeftExtent() const
{
    return headerLayout() ? headerLayout()->fixedLeftExtent() : 0;
}

int GridTableViewPrimitive::fixedRightExtent() const
{
    return headerLayout() ? headerLayout()->fixedRightExtent() : 0;
}

bool GridTableViewPrimitive::isColumnAfter(const GridColumnBase *column, const GridColumnBase *other) const
{
    const GridTableColumnPrimitive *p = columnPrimitive(column);
    const GridTableColumnPrimitive *q = columnPrimitive(other);
    if (!p || !q)
        return false;
    // Headers are ordered by their top edge first and by their left edge where the tops agree: one
    // at top 0, left 300 comes before one at top 20, left 0. Equal positions give false.
    if (p->top() == q->top())
        return p->left() > q->left();
    return p->top() > q->top();
}

QSize GridTableViewPrimitive::bestFitSize(GridColumnBase *column, int flags)
{
    GridTableColumnPrimitive *header = columnPrimitive(column);
    return header ? header->bestFitSize(BestFitMode(flags)) : QSize();
}

void GridTableViewPrimitive::setHeaderMaskRect(const QRect &rect)
{
    if (m_headerPanelGP)
        m_headerPanelGP->mask().setRect(rect);
}

// ---- rows ----

int GridTableViewPrimitive::rowHeight(const GridRow &row, bool withGroupFooters) const
{
    if (!m_headerPanelGP)
        return 0;
    // A stored -1 means that the user has not sized this row. In vertical orientation the extent
    // is a width, measured by calculateRowWidth().
    const int stored = userRowHeight(row);
    const bool autoHeight = autoHeightCellRowCount() > 0;
    int height = stored;
    if (orientation() == Qt::Horizontal) {
        // A stored height wins, but the row's automatic heights are still
        // measured: its cells are placed by them.
        const int calculated = stored == -1 || autoHeight ? m_headerPanelGP->calculateRowHeight(row, autoHeight) : 0;
        if (stored == -1)
            height = calculated;
    } else if (stored == -1) {
        height = m_headerPanelGP->calculateRowWidth(row);
    }
    return height + GridViewPrimitiveBase::rowHeight(row, withGroupFooters);
}

int GridTableViewPrimitive::rowSplitterSize() const
{
    const GridTableView *table = tableView();
    const GridTableViewOptions *options = table ? table->tableOptions() : nullptr;
    return options && options->rowSizingEnabled() ? kvr_DPIScaled(4, control()) : 0;
}

void GridTableViewPrimitive::setRowHeight(const GridRow &row, int height)
{
    if (!m_headerPanelGP || !row.isValid())
        return;
    // The natural extent is measured with automatic heights left out, whereas rowHeight() includes
    // them when there are cell rows that use them.
    const int natural = orientation() == Qt::Horizontal ? m_headerPanelGP->calculateRowHeight(row, false)
                                                        : m_headerPanelGP->calculateRowWidth(row);
    setUserRowHeight(row, height, natural);
}

int GridTableViewPrimitive::groupFooterHeight(const GridRow &row) const
{
    return m_headerPanelGP ? m_headerPanelGP->calculateSummaryRowSize(row) : 0;
}

int GridTableViewPrimitive::newRowHeight() const
{
    return m_headerPanelGP ? m_headerPanelGP->calculateNewRowSize() : 0;
}

// ---- factories ----

GridNativeDragObject *GridTableViewPrimitive::createCellDragObject(const QPoint &point)
{
    return new GridCellDragObject(view(), nullptr, point);
}

GridDragDropObject *GridTableViewPrimitive::createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                                                   GraphicPrimitive *source)
{
    return new GridTableDragColumnObject(point, column, source);
}

GridRowsPrimitiveAbstract *GridTableViewPrimitive::createRowsPrimitive(GraphicPrimitive *parent)
{
    return new GridTableRowsPrimitive(view(), parent);
}

GraphicPrimitive *GridTableViewPrimitive::createFooterSummaryPrimitive(GraphicPrimitive *parent)
{
    return new GridTableFooterSummaryPrimitive(view(), parent);
}

void GridTableViewPrimitive::columnsScrollRange(int *min, int *max, int *page, int *step)
{
    const QSize rows = rowsAreaSize();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int available = (horizontal ? rows.width() : rows.height()) - rowHeaderWidth()
        - getGroupIndent(GridRow());
    int content = 0;
    if (GridColumnHeaderLayout *header = headerLayout()) {
        QSize size = header->availableSize();
        if (horizontal)
            size.setWidth(qMax(0, available));
        else
            size.setHeight(qMax(0, available));
        // The room is set before totalSize() is read, so that the total belongs to the present
        // size of the view.
        header->setAvailableSize(size);
        content = horizontal ? header->totalSize().width() : header->totalSize().height();
    }
    const int fixed = fixedLeftExtent() + fixedRightExtent();
    // Fixed columns do not scroll, so they are taken off both the view and the content. With 500
    // available, a total of 800 and 150 fixed, 350 is visible of 650 and the range ends at 300.
    const int visible = qMax(0, available - fixed);
    content = qMax(0, content - fixed);
    *min = 0;
    *max = qMax(0, content - visible);
    *page = visible;
    *step = ColumnsScrollStep;
}

// ---- layout ----

void GridTableViewPrimitive::updateMasks()
{
    const QRect columns = columnsGP()->boundedRect();
    GridRowsPrimitiveAbstract *rows = rowsGP();
    const int fixedStart = fixedLeftExtent();
    const int fixedEnd = fixedRightExtent();
    const int rowHeader = rowHeaderWidth();
    const bool noIndentStyle = view() && view()->options()->rowStyle() == GridViewOptions::RowStyleNoGroupIndent;
    // Without fixed columns at the start, the scrolled part begins behind the row header, or at 0
    // in the style without group indent.
    int start = noIndentStyle ? 0 : rowHeader;
    if (fixedStart > 0)
        start = fixedStart + rowHeader + getGroupIndent(GridRow());
    const bool horizontal = orientation() == Qt::Horizontal;
    // In horizontal orientation, columns 500 wide with a row header of 12, 100 fixed at the left,
    // 50 fixed at the right and no group indent give a start of 112 and a width of 338. The mask
    // then ends at 450, where the right fixed columns begin.
    QRect mask = horizontal ? QRect(start, 0, qMax(0, columns.width() - fixedEnd - start), columns.height())
                            : QRect(0, start, columns.width(), qMax(0, columns.height() - fixedEnd - start));
    setHeaderMaskRect(mask);
    // The footer and the rows are to be clipped only along the columns. The header's own extent
    // would cut them off in the other direction, so that side is enlarged before the mask is
    // passed on.
    if (horizontal)
        mask.setHeight(10000);
    else
        mask.setWidth(10000);
    if (footerSummaryGP())
        footerSummaryGP()->mask().setRect(mask);
    // The rows' mask is moved back by the row header's width, from 112 to 100 in the example
    // above. This has to follow the footer, which takes the mask unmoved.
    if (!noIndentStyle)
        mask.translate(horizontal ? -rowHeader : 0, horizontal ? 0 : -rowHeader);
    if (GridRowsLayoutEngine *engine = rowsLayoutEngine())
        engine->setMaskRect(mask);
    if (!rows)
        return;
    QRect pinned = rows->boundedRect();
    if (horizontal) {
        // setTop() moves the edge and shortens the rectangle, so only the bottom part is left to
        // subtract. A height of 400 with 30 pinned at the top and 20 at the bottom becomes 370 and
        // then 350.
        pinned.setTop(pinned.top() + rows->topPinnedExtent());
        pinned.setHeight(qMax(0, pinned.height() - rows->bottomPinnedExtent()));
    } else {
        pinned.setLeft(pinned.left() + rows->topPinnedExtent());
        pinned.setWidth(qMax(0, pinned.width() - rows->bottomPinnedExtent()));
    }
    rows->mask().setRect(pinned);
}

void GridTableViewPrimitive::updateLayout()
{
    // The direction is set before the header is measured below, because columnsScrollRange() reads
    // a width or a height from it according to the same orientation.
    if (headerLayout())
        headerLayout()->setVertical(orientation() == Qt::Vertical);
    GridViewPrimitiveBase::updateLayout();
    // The header is laid out into the width the rows leave it before the
    // areas take their sizes from it.
    if (m_headerPanelGP) {
        int min = 0;
        int max = 0;
        int page = 0;
        int step = 0;
        // Only the side effect counts here: the call sets the available size of the header layout
        // before the panel is laid out. The range itself is dropped.
        columnsScrollRange(&min, &max, &page, &step);
        m_headerPanelGP->updateLayout();
    }
    layoutAreas();
    updateMasks();
    // The summary cells follow the column widths even when the footer keeps its size.
    if (footerSummaryGP())
        footerSummaryGP()->updateLayout();
    centralRowsGP()->updateLayout();
    // The rows follow at once: an open editor keeps its row item and its
    // input, which a deferred pass would leave unbound meanwhile. A row keeps
    // its cells while its own rectangle stays; columns that changed widths
    // within the same total (a best fit under auto width) move them all.
    const QList<QRect> cells = columnCellRects();
    const bool columnsMoved = cells != m_rowsColumnCells;
    m_rowsColumnCells = cells;
    layoutRows(columnsMoved);
    // Over the whole view, above the areas just laid out.
    if (m_fixedSeparatorGP)
        m_fixedSeparatorGP->updateGeometry();
    updateToolWidgets();
    update();
}

QList<QRect> GridTableViewPrimitive::columnCellRects() const
{
    QList<QRect> rects;
    GridViewBase *gridView = view();
    GridColumnHeaderLayout *header = headerLayout();
    if (!gridView || !header)
        return rects;
    for (int i = 0; i < gridView->getColumnCount(); ++i) {
        // Hidden columns and columns without a header item keep their place as an empty rectangle.
        // The list stays aligned with the column indexes, and showing or hiding a column makes it
        // differ from the last one.
        GridColumnHeaderItem *item = header->getItem(gridView->getColumn(i));
        rects.append(item && item->isVisible() ? item->cellRect() : QRect());
    }
    return rects;
}

// ---- printing ----

bool GridTableViewPrimitive::printHeader(QPainter *painter, int *extent, int *column)
{
    // Each call prints the headers of one sheet. The column argument names the one to start with,
    // -1 on the first sheet; the extent comes in as the room along the columns and goes out as
    // what is left of it. When the result is false, the column argument holds the index to call
    // with next.
    GridViewBase *gridView = view();
    if (!painter || !extent || !column || !gridView || !m_headerPanelGP)
        return true;
    const bool horizontal = orientation() == Qt::Horizontal;
    const auto moveAlong = [painter, horizontal](int distance) {
        if (horizontal)
            painter->translate(distance, 0);
        else
            painter->translate(0, distance);
    };
    const auto printPrimitive = [painter](GraphicPrimitive *primitive) {
        painter->save();
        primitive->print(*painter);
        painter->restore();
    };

    painter->save();
    const int sheet = *extent;
    if (*column == -1) {
        // Only the first sheet shows the corner above the row headers.
        const int corner = rowHeaderWidth();
        if (GridColumnQuickButtonPrimitive *button = m_headerPanelGP->quickButton(); button && button->visibility()) {
            painter->save();
            button->printSection(*painter);
            painter->restore();
        }
        moveAlong(corner);
        *extent -= corner;
    }
    GridColumn *col = *column == -1 ? gridView->getFirstColumn()
                                    : qobject_cast<GridColumn *>(gridView->getColumn(*column));
    bool complete = true;
    bool sheetHoldsColumn = false;
    while (col) {
        GridTableColumnPrimitive *header = columnPrimitive(col);
        if (!header) {
            col = gridView->getNextColumn(col);
            continue;
        }
        const int size = horizontal ? header->width() : header->height();
        // With a sheet of 300 and a corner of 20, a column of 290 does not fit into the remaining
        // 280 but does fit a whole sheet, so it moves on. One of 400 is printed at once if it
        // comes first on its sheet. Later sheets have no corner, so their first column is printed
        // in either case and repeated calls advance.
        if (size > *extent && (sheetHoldsColumn || size <= sheet)) {
            // A column that does not fit goes whole to the next sheet.
            *column = col->index();
            complete = false;
            break;
        }
        // Fits, or no sheet could hold it: then it is printed cut once, and
        // the next sheet begins after it, where its rows end too.
        printPrimitive(header);
        moveAlong(size);
        *extent -= size;
        sheetHoldsColumn = true;
        col = gridView->getNextColumn(col);
        if (*extent < 0) {
            if (col) {
                *column = col->index();
                complete = false;
            }
            break;
        }
    }
    // This undoes the moves along the columns. The translation that follows stays in force after
    // the return, so the painter stands past the header for what is printed next.
    painter->restore();
    if (horizontal)
        painter->translate(0, columnsHeight());
    else
        painter->translate(columnsWidth(), 0);
    return complete;
}

} // namespace Kavrin
