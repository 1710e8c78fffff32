#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "kavrin/grid/views/GridRowsLayoutEngine.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridZoomIndicatorPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPrinter>
#include <QWheelEvent>

namespace Kavrin {

namespace {

// The view's size hint counts no more rows than this.
constexpr int SizeHintRowLimit = 15;
// The group indent of one level; not scaled by DPI or zoom.
constexpr int GroupIndentStep = 15;

} // namespace

GridViewPrimitiveBase::GridViewPrimitiveBase(GraphicControl *control)
    : GridViewLayoutPrimitive(control)
{
}

GridViewPrimitiveBase::~GridViewPrimitiveBase()
{
    cleanupRowValues(true);
    delete m_headerLayout;
}

void GridViewPrimitiveBase::initialize(GridViewBase *view)
{
    m_view = view;
    m_headerLayout = new GridColumnHeaderLayout(view);
    m_findPanelGP = new GridFindPanelPrimitive(headerGP(), view);
    m_filterPanelGP = new GridFilterPanelPrimitive(footerGP(), view);
    m_rowsGP = createRowsPrimitive(centralRowsGP());
    m_footerSummaryGP = createFooterSummaryPrimitive(bottomRowsGP());
    if (m_footerSummaryGP) {
        ScrollableGraphicPrimitive::setFixedGPX(m_footerSummaryGP, true);
        ScrollableGraphicPrimitive::setFixedGPY(m_footerSummaryGP, true);
    }
}

int GridViewPrimitiveBase::topPinnedExtent() const
{
    return m_rowsGP ? m_rowsGP->topPinnedExtent() : 0;
}

int GridViewPrimitiveBase::bottomPinnedExtent() const
{
    return m_rowsGP ? m_rowsGP->bottomPinnedExtent() : 0;
}

void GridViewPrimitiveBase::updateMetrics()
{
    if (m_view)
        m_cellMetrics.update(m_view);
}

void GridViewPrimitiveBase::showZoomIndicator()
{
    if (!m_view || !m_view->options() || !m_view->options()->isZoomIndicatorActive())
        return;
    updateMetrics();
    if (!m_zoomIndicatorGP)
        m_zoomIndicatorGP = new GridZoomIndicatorPrimitive(this, m_view);
    m_zoomIndicatorGP->showIndicator();
}

int GridViewPrimitiveBase::getGroupIndent(const GridRow &row) const
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller)
        return 0;
    if (!row.isValid())
        return controller->groupingDepth() * GroupIndentStep;
    if (row.type() == GridRow::GroupRow)
        return row.depth() * GroupIndentStep;
    const bool noIndent = m_view->options() && m_view->options()->rowStyle() == GridViewOptions::RowStyleNoGroupIndent;
    return (row.depth() + (noIndent ? 0 : 1)) * GroupIndentStep;
}

bool GridViewPrimitiveBase::applyColumnFilters()
{
    if (!m_view)
        return false;
    GridFilter *filter = m_view->filter();
    GridFilterGroupCondition *group = nullptr;
    for (GridColumnBase *base : m_view->columns()) {
        auto *column = qobject_cast<GridColumn *>(base);
        if (!column || !column->filterCondition())
            continue;
        if (!group)
            group = new GridFilterGroupCondition(filter);
        group->addCondition(column->filterCondition()->clone());
    }
    if (!group)
        return false;
    filter->setCondition(group, true);
    return true;
}

void GridViewPrimitiveBase::deleteColumnFilterPopups()
{
    if (!m_view)
        return;
    for (GridColumnBase *base : m_view->columns()) {
        if (auto *column = qobject_cast<GridColumn *>(base))
            column->deleteFilterPopup();
    }
}

void GridViewPrimitiveBase::print(QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // Laid out at 96 dpi, whatever the printer's resolution.
    const double scale = printer->resolution() / 96.0;
    painter.scale(scale, scale);
    GraphicPrimitive::print(painter);
    painter.end();
}

void GridViewPrimitiveBase::paintPanelBackground(QPainter *painter, const QRect &rect)
{
    const QPalette &palette = control()->palette();
    painter->fillRect(rect, palette.brush(palette.currentColorGroup(), QPalette::Base));
    if (m_view && m_view->options())
        painter->fillRect(rect, m_view->options()->groupsHeaderBrush());
}

void GridViewPrimitiveBase::columnAdded(GridColumnBase *column)
{
    // Row items made before the column (the new-row item among them) get
    // its cell now; later ones make it themselves.
    if (GridRowsLayoutEngine *engine = rowsLayoutEngine(); engine && qobject_cast<GridColumn *>(column))
        engine->addColumn(column);
    if (!m_headerLayout)
        return;
    if (qobject_cast<GridColumn *>(column))
        m_headerLayout->addColumn(column);
    else
        m_headerLayout->addBand(column);
}

void GridViewPrimitiveBase::columnRemoved(GridColumnBase *column)
{
    // No cell may outlive its column.
    if (GridRowsLayoutEngine *engine = rowsLayoutEngine(); engine && qobject_cast<GridColumn *>(column))
        engine->removeColumn(column);
    if (m_headerLayout)
        m_headerLayout->removeItem(column);
}

int GridViewPrimitiveBase::getVisualIndex(const GridColumnBase *column) const
{
    return m_headerLayout ? m_headerLayout->getVisualIndex(column) : -1;
}

void GridViewPrimitiveBase::setVisualIndex(const GridColumnBase *column, int visualIndex)
{
    if (m_headerLayout)
        m_headerLayout->setVisualIndex(column, visualIndex);
}

void GridViewPrimitiveBase::setHeaderMaskRect(const QRect &rect)
{
    Q_UNUSED(rect);
}

namespace {

// The part inside the borders and the primitive's own scroll bars; the
// primitive's coordinates start inside its borders.
QRect globalBoundedRect(const ScrollableGraphicPrimitive *primitive)
{
    if (!primitive || !primitive->control())
        return QRect();
    return QRect(primitive->mapToGlobal(QPoint()), primitive->boundedRect().size());
}

} // namespace

void GridViewPrimitiveBase::dragScrollRect(QRect *rect)
{
    if (rect)
        *rect = globalBoundedRect(this);
}

void GridViewPrimitiveBase::rowsScrollRect(QRect *rect)
{
    if (rect)
        *rect = globalBoundedRect(m_rowsGP);
}

int GridViewPrimitiveBase::lineStart(int rowIndex, int *count) const
{
    if (count)
        *count = 1;
    return rowIndex;
}

bool GridViewPrimitiveBase::isAlternateRow(const GridRow &row) const
{
    return m_view && m_view->options() && m_view->options()->isAlternatingRowColors() && row.isValid()
        && row.type() == GridRow::DataRow && (row.rowIndex() % 2) == 1;
}

bool GridViewPrimitiveBase::printHeader(QPainter *painter, int *extent, int *column)
{
    Q_UNUSED(painter);
    Q_UNUSED(extent);
    Q_UNUSED(column);
    return false;
}

void GridViewPrimitiveBase::updateBorders()
{
    if (!m_view || !m_view->options())
        return;
    const GridViewOptions *options = m_view->options();
    const QPen borderPen = options->groupsHeaderBorderPen();
    const int border = int(borderPen.widthF());
    headerGP()->setBorder(border);
    headerGP()->setBorderPen(borderPen);
    footerGP()->setBorder(border);
    footerGP()->setBorderPen(borderPen);
    if (border == 0) {
        const QPen linePen = options->gridLinePen();
        footerGP()->setBorderTop(int(linePen.widthF()));
        footerGP()->setBorderPen(linePen);
    }
}

void GridViewPrimitiveBase::updateLayout()
{
    updateBorders();
}

QSize GridViewPrimitiveBase::sizeHint() const
{
    if (footerExtent() < 0)
        const_cast<GridViewPrimitiveBase *>(this)->updateLayout();
    const int rows = m_view && m_view->modelController()
        ? qMin(m_view->modelController()->getGridRowCount(), SizeHintRowLimit)
        : 0;
    const int rowsExtent = rowHeight(GridRow(), false) * rows;
    const int header = headerGP()->visibility() ? headerGP()->sizeHint().height() : 0;
    const QSize columns = columnsGP()->visibility() ? columnsGP()->sizeHint() : QSize();
    const int footer = qMax(0, footerExtent());
    if (orientation() == Qt::Horizontal)
        return QSize(headerGP()->sizeHint().width(), header + footer + columns.height() + rowsExtent);
    return QSize(columns.width() + rowsExtent, header + footer);
}

void GridViewPrimitiveBase::paintEvent(QPainter &painter)
{
    if (!m_view || !m_view->options() || m_view->options()->isTransparentBackground())
        return;
    painter.fillRect(boundedRect(), m_view->options()->backgroundColor());
}

void GridViewPrimitiveBase::resizeEvent(const QRect &rect)
{
    GridViewLayoutPrimitive::resizeEvent(rect);
    updateLayout();
}

void GridViewPrimitiveBase::wheelEvent(const QPoint &point, QWheelEvent *event)
{
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    if (grid && grid->isKineticAnimationEnabled())
        return;
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        GridViewLayoutPrimitive::wheelEvent(point, event);
        return;
    }
    const QPoint delta = event->angleDelta();
    const int decisive = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    if (m_view) {
        if (decisive > 0)
            m_view->zoomIn();
        else if (decisive < 0)
            m_view->zoomOut();
    }
    event->accept();
}

void GridViewPrimitiveBase::showContextMenuEvent(const QPoint &point, QContextMenuEvent *event)
{
    if (!m_view || (m_view->options() && m_view->options()->isMainMenuDisabled()))
        return;
    // The point came up from the primitive that was hit, in its coordinates;
    // the menu wants the viewport's.
    m_view->showContextMenu(event ? event->pos() : point);
}

} // namespace Kavrin
