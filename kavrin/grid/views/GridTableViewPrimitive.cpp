#include "kavrin/grid/views/GridTableViewPrimitive.h"

#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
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
}

GridTableView *GridTableViewPrimitive::tableView() const
{
    return qobject_cast<GridTableView *>(view());
}

GridTableColumnPrimitive *GridTableViewPrimitive::columnPrimitive(const GridColumnBase *column) const
{
    Q_UNUSED(column);
    return nullptr;
}

void GridTableViewPrimitive::initialize(GridViewBase *view)
{
    GridViewPrimitiveBase::initialize(view);
    m_headerPanelGP = createHeaderPanel(columnsGP());
    ScrollableGraphicPrimitive::setFixedGPX(m_headerPanelGP, true);
    ScrollableGraphicPrimitive::setFixedGPY(m_headerPanelGP, true);
}

GridTableHeaderPanelPrimitive *GridTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridTableHeaderPanelPrimitive(tableView(), parent);
}

// ---- column hooks ----

void GridTableViewPrimitive::columnAdded(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnAdded(column);
    if (m_headerPanelGP)
        m_headerPanelGP->columnAdded(column);
}

void GridTableViewPrimitive::columnRemoved(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnRemoved(column);
    if (m_headerPanelGP)
        m_headerPanelGP->columnRemoved(column);
}

void GridTableViewPrimitive::columnCaptionChanged(GridColumnBase *column)
{
    Q_UNUSED(column);
}

void GridTableViewPrimitive::columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor)
{
    Q_UNUSED(column);
    Q_UNUSED(editor);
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

int GridTableViewPrimitive::getVisualIndex(const GridColumnBase *column) const
{
    Q_UNUSED(column);
    return -1;
}

void GridTableViewPrimitive::setVisualIndex(const GridColumnBase *column, int visualIndex)
{
    Q_UNUSED(column);
    Q_UNUSED(visualIndex);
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
    return 0;
}

int GridTableViewPrimitive::fixedRightExtent() const
{
    return 0;
}

bool GridTableViewPrimitive::isColumnAfter(const GridColumnBase *column, const GridColumnBase *other) const
{
    Q_UNUSED(column);
    Q_UNUSED(other);
    return false;
}

QSize GridTableViewPrimitive::bestFitSize(GridColumnBase *column, int flags)
{
    Q_UNUSED(column);
    Q_UNUSED(flags);
    return QSize();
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
    Q_UNUSED(parent);
    return nullptr;
}

GraphicPrimitive *GridTableViewPrimitive::createFooterSummaryPrimitive(GraphicPrimitive *parent)
{
    // The footer summary arrives with the summary cells.
    Q_UNUSED(parent);
    return nullptr;
}

void GridTableViewPrimitive::columnsScrollRange(int *min, int *max, int *page, int *step)
{
    *min = 0;
    *max = 0;
    *page = 0;
    *step = ColumnsScrollStep;
}

// ---- layout ----

void GridTableViewPrimitive::updateLayout()
{
    GridViewPrimitiveBase::updateLayout();
    if (m_headerPanelGP)
        m_headerPanelGP->updateLayout();
    layoutAreas();
    update();
}

} // namespace Kavrin
