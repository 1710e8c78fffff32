#include "kavrin/grid/views/GridTableViewPrimitive.h"

#include "kavrin/grid/primitives/GridFooterSummaryPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowsPrimitive.h"
#include "kavrin/grid/primitives/GridTableViewFixedSeparatorPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"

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
    if (auto *tableColumn = qobject_cast<GridTableColumn *>(column))
        tableColumn->bestFit(BestFitHeader);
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

void GridTableViewPrimitive::calculateAutoRowHeights(const GridRow &row, quint16 *heights)
{
    Q_UNUSED(row);
    Q_UNUSED(heights);
}

int GridTableViewPrimitive::calculateAutoHeightCellRowCount()
{
    return 0;
}

int GridTableViewPrimitive::rowHeight(const GridRow &row, bool withGroupFooters) const
{
    Q_UNUSED(withGroupFooters);
    if (!m_headerPanelGP)
        return 0;
    return orientation() == Qt::Horizontal ? m_headerPanelGP->calculateRowHeight(row, true)
                                           : m_headerPanelGP->calculateRowWidth(row);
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
    // Cell drags arrive with the cells' mouse handling.
    Q_UNUSED(point);
    return nullptr;
}

GridDragDropObject *GridTableViewPrimitive::createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                                                   GraphicPrimitive *source)
{
    // Column moves by mouse arrive with the drag objects.
    Q_UNUSED(column);
    Q_UNUSED(point);
    Q_UNUSED(source);
    return nullptr;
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
        header->setAvailableSize(size);
        content = horizontal ? header->totalSize().width() : header->totalSize().height();
    }
    const int fixed = fixedLeftExtent() + fixedRightExtent();
    const int visible = qMax(0, available - fixed);
    content = qMax(0, content - fixed);
    *min = 0;
    *max = qMax(0, content - visible);
    *page = visible;
    *step = ColumnsScrollStep;
}

// ---- layout ----

namespace {

// The masks reach this far along the rows.
constexpr int MaskDepth = 10000;

} // namespace

void GridTableViewPrimitive::updateMasks()
{
    GridRowsPrimitiveAbstract *rows = rowsGP();
    if (!rows || !view())
        return;
    const QRect columns = columnsGP()->boundedRect();
    const int fixedLeft = fixedLeftExtent();
    const int fixedRight = fixedRightExtent();
    const int header = rowHeaderWidth();
    const bool style1 = view()->options()->rowStyle() == GridViewOptions::RowStyleNoGroupIndent;
    int start = style1 ? 0 : header;
    if (fixedLeft > 0)
        start = fixedLeft + header + getGroupIndent(GridRow());
    const QRect area = rows->boundedRect();
    QRect mask;
    if (orientation() == Qt::Horizontal) {
        mask = QRect(start, 0, qMax(0, columns.width() - fixedRight - start), columns.height());
        setHeaderMaskRect(mask);
        mask.setHeight(MaskDepth);
        if (footerSummaryGP())
            footerSummaryGP()->mask().setRect(mask);
        if (!style1)
            mask.translate(-header, 0);
        QRect rowsMask = area;
        rowsMask.setTop(area.top() + rows->topPinnedExtent());
        rowsMask.setHeight(qMax(0, area.height() - rows->topPinnedExtent() - rows->bottomPinnedExtent()));
        rows->mask().setRect(rowsMask);
    } else {
        mask = QRect(0, start, columns.width(), qMax(0, columns.height() - fixedRight - start));
        setHeaderMaskRect(mask);
        mask.setWidth(MaskDepth);
        if (footerSummaryGP())
            footerSummaryGP()->mask().setRect(mask);
        if (!style1)
            mask.translate(0, -header);
        QRect rowsMask = area;
        rowsMask.setLeft(area.left() + rows->topPinnedExtent());
        rowsMask.setWidth(qMax(0, area.width() - rows->topPinnedExtent() - rows->bottomPinnedExtent()));
        rows->mask().setRect(rowsMask);
    }
    if (GridRowsLayoutEngine *engine = rowsLayoutEngine())
        engine->setMaskRect(mask);
}

void GridTableViewPrimitive::updateLayout()
{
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
        columnsScrollRange(&min, &max, &page, &step);
        m_headerPanelGP->updateLayout();
    }
    layoutAreas();
    updateMasks();
    // The summary cells follow the column widths even when the footer keeps its size.
    if (footerSummaryGP())
        footerSummaryGP()->updateLayout();
    centralRowsGP()->updateLayout();
    // Over the whole view, above the areas just laid out.
    if (m_fixedSeparatorGP)
        m_fixedSeparatorGP->updateGeometry();
    update();
}

} // namespace Kavrin
