#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "kavrin/grid/views/GridPrintDevice_p.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridThemeManager.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableFooterSummaryCellGraphic.h"
#include "kavrin/grid/primitives/GridZoomIndicatorPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QWidget>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <optional>

namespace Kavrin {

namespace {

// The view's size hint counts no more rows than this.
constexpr int SizeHintRowLimit = 15;
// The group indent of one level; not scaled by DPI or zoom.
constexpr int GroupIndentStep = 15;
// Printed pages are laid out in the screen's pixels.
constexpr int PrintResolution = 96;

// On screen the view's ground lies under the rows and the footer, which
// leave it showing; on paper it must be printed with them.
void printBackground(const GridViewBase *view, QPainter *painter, const QRect &rect)
{
    if (rect.isEmpty() || !view || !view->options() || view->options()->isTransparentBackground())
        return;
    painter->fillRect(rect, view->options()->backgroundColor());
}

// The look of a printout: light ground, dark text, grey lines and shades.
QPalette printPalette()
{
    const QColor text(Qt::black);
    const QColor base(Qt::white);
    const QColor window(240, 240, 240);
    QPalette palette(text, window, base, QColor(160, 160, 160), QColor(200, 200, 200), text, base, base, window);
    palette.setColor(QPalette::AlternateBase, QColor(246, 246, 246));
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    return palette;
}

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
    // Made first, the box stands above the find panel.
    m_groupPanelGP = new GridGroupPanelPrimitive(headerGP(), view);
    ScrollableGraphicPrimitive::setFixedGPX(m_groupPanelGP, true);
    ScrollableGraphicPrimitive::setFixedGPY(m_groupPanelGP, true);
    m_findPanelGP = new GridFindPanelPrimitive(headerGP(), view);
    m_filterPanelGP = new GridFilterPanelPrimitive(footerGP(), view);
    m_rowsGP = createRowsPrimitive(centralRowsGP());
    m_footerSummaryGP = createFooterSummaryPrimitive(bottomRowsGP());
    if (m_footerSummaryGP) {
        ScrollableGraphicPrimitive::setFixedGPX(m_footerSummaryGP, true);
        ScrollableGraphicPrimitive::setFixedGPY(m_footerSummaryGP, true);
    }
}

GridFieldChooserPrimitive *GridViewPrimitiveBase::fieldChooserGP() const
{
    return m_groupPanelGP ? m_groupPanelGP->fieldChooser() : nullptr;
}

void GridViewPrimitiveBase::fieldChooserButtonClicked()
{
    if (!m_view)
        return;
    if (m_view->isFieldChooserVisible())
        m_view->hideFieldChooser();
    else
        m_view->showFieldChooser();
}

void GridViewPrimitiveBase::filterButtonClicked()
{
    if (m_view)
        m_view->showFilterDialog(0);
}

void GridViewPrimitiveBase::findButtonClicked()
{
    if (!m_view)
        return;
    if (m_view->isFindPanelVisible())
        m_view->hideFindPanel(false);
    else
        m_view->showFindPanel(false);
}

void GridViewPrimitiveBase::updateToolWidgets()
{
    if (m_groupPanelGP)
        m_groupPanelGP->updateToolWidgets();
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
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!printer || !controller || !m_rowsGP)
        return;
    const int rowCount = controller->getGridRowCount();
    // A view without rows prints nothing, not even its header.
    if (rowCount <= 0)
        return;

    // Paper is white whatever the screen's theme: the grid prints in a look
    // of its own, light ground and dark text, and gets its palette back once
    // its scroll positions are back, so that it lays out where it was.
    QWidget *grid = m_view->grid();
    const bool ownPalette = grid && grid->testAttribute(Qt::WA_SetPalette);
    const QPalette screenPalette = grid ? grid->palette() : QPalette();
    GridThemeManager *theme = GridBase::themeManager();
    const QPalette screenTheme = theme->m_palette;
    theme->m_palette = printPalette();
    if (grid)
        grid->setPalette(theme->m_palette);
    const auto restorePalette = qScopeGuard([&] {
        theme->m_palette = screenTheme;
        if (grid)
            grid->setPalette(ownPalette ? screenPalette : QPalette());
    });

    // Every area prints from its unscrolled place; the screen keeps its own.
    const int savedScrollX = scrollX();
    const int savedScrollY = scrollY();
    setScrollX(0);
    setScrollY(0);
    const auto restoreScroll = qScopeGuard([&] {
        setScrollX(savedScrollX);
        setScrollY(savedScrollY);
    });

    // Nor does the paper take the screen's sizes: rows, headers and footers
    // are measured in a print look of their own, so that the pages and the
    // rows on them are the same whatever the theme. The screen's sizes come
    // back before its scroll positions do.
    const auto remeasure = [this] {
        updateMetrics();
        resetRowHeights();
        updateLayout();
    };
    std::optional<GridPrintLook> printLook(std::in_place, grid);
    remeasure();
    const auto restoreLook = qScopeGuard([&] {
        printLook.reset();
        remeasure();
    });
    printer->setResolution(PrintResolution);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const std::unique_ptr<GridRowsLayoutEngine> engine(m_rowsGP->createLayoutEngine());
    if (!engine)
        return;

    const bool horizontal = orientation() == Qt::Horizontal;
    const int headerWidth = columnsWidth();
    const int headerHeight = columnsHeight();
    const QSizeF pageSize = printer->pageRect(QPrinter::DevicePixel).size();
    const int pageExtent = int(horizontal ? pageSize.height() : pageSize.width());
    const int headerExtent = horizontal ? headerHeight : headerWidth;
    // Every page carries the column header, unless it would leave the rows
    // less than half a page: then only the first does.
    const bool repeatHeader = headerExtent * 2 <= pageExtent;
    const int footerExtent = printedFooterExtent();
    QList<int> sliceOffsets;
    bool firstPage = true;
    int next = 0;
    while (next < rowCount) {
        const int pageStart = next;
        const bool withHeader = firstPage || repeatHeader;
        const int pageHeaderWidth = withHeader || !horizontal ? headerWidth : 0;
        const int pageHeaderHeight = withHeader || horizontal ? headerHeight : 0;
        const int extent = pageExtent - (withHeader ? headerExtent : 0);
        if (!firstPage)
            printer->newPage();
        next = placePrintRows(engine.get(), pageSize, pageHeaderWidth, pageHeaderHeight, extent, pageStart, rowCount);
        // Rows break whole: a line the page's end would cut begins the next
        // page instead, unless it is the page's first.
        const int cutRow = firstCutPrintRow(engine.get(), extent);
        if (cutRow >= 0) {
            const int start = lineStart(cutRow, nullptr);
            if (start > pageStart)
                next = placePrintRows(engine.get(), pageSize, pageHeaderWidth, pageHeaderHeight, extent, pageStart,
                                      start);
        }
        // The footer summary keeps company with the last line rather than
        // standing alone on a page of its own.
        if (next == rowCount && footerExtent > 0 && printedRowsExtent(engine.get()) + footerExtent > extent) {
            const int start = lineStart(rowCount - 1, nullptr);
            if (start > pageStart)
                next = placePrintRows(engine.get(), pageSize, pageHeaderWidth, pageHeaderHeight, extent, pageStart,
                                      start);
        }

        bool rowsFit = true;
        bool footerDone = false;
        printPage(engine.get(), extent, &painter, printer, withHeader, next == rowCount, &sliceOffsets, &rowsFit,
                  &footerDone);
        const bool wasFirstPage = firstPage;
        firstPage = false;

        if (next == pageStart) {
            // The header took the whole first page: the rows begin on the
            // next one. A later page that holds no row would never end.
            if (wasFirstPage && !repeatHeader)
                continue;
            break;
        }
        if (!rowsFit) {
            // The page's only line is longer than the page. When a later
            // page offers it room, it begins that page whole; otherwise it
            // stays printed cut once, and the next page goes on after it.
            const int start = lineStart(next - 1, nullptr);
            const int laterExtent = pageExtent - (repeatHeader ? headerExtent : 0);
            if (start > pageStart
                || (wasFirstPage && laterExtent > extent && lastPrintedLineExtent(engine.get()) <= laterExtent)) {
                next = start;
                continue;
            }
        }
        if (next == rowCount && !footerDone) {
            // Not even the last line leaves the footer summary room: it gets
            // a page of its own, below the header.
            printer->newPage();
            const int footerPageExtent = pageExtent - (repeatHeader ? headerExtent : 0);
            layoutPrintPage(engine.get(), pageSize, repeatHeader || !horizontal ? headerWidth : 0,
                            repeatHeader || horizontal ? headerHeight : 0, footerPageExtent);
            engine->endLayout();
            printPage(engine.get(), footerPageExtent, &painter, printer, repeatHeader, true, &sliceOffsets, &rowsFit,
                      &footerDone);
            break;
        }
    }
}

int GridViewPrimitiveBase::placePrintRows(GridRowsLayoutEngine *engine, const QSizeF &pageSize, int headerWidth,
                                          int headerHeight, int extent, int from, int until)
{
    GridModelController *controller = m_view->modelController();
    layoutPrintPage(engine, pageSize, headerWidth, headerHeight, extent);
    int next = from;
    while (next < until && engine->addRowWithFooters(controller->getGridRow(next)))
        ++next;
    engine->endLayout();
    return next;
}

int GridViewPrimitiveBase::firstCutPrintRow(const GridRowsLayoutEngine *engine, int extent) const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    int row = -1;
    for (int i = 0; i < engine->slotCount(); ++i) {
        const GridRowsLayoutEngine::RowSlot &slot = engine->slotAt(i);
        const int end = horizontal ? slot.rect.top() + slot.rect.height() : slot.rect.left() + slot.rect.width();
        if (end > extent && slot.row.isValid() && (row < 0 || slot.row.rowIndex() < row))
            row = slot.row.rowIndex();
    }
    return row;
}

int GridViewPrimitiveBase::printedRowsExtent(const GridRowsLayoutEngine *engine) const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    int extent = 0;
    for (int i = 0; i < engine->slotCount(); ++i) {
        const QRect &rect = engine->slotAt(i).rect;
        extent = qMax(extent, horizontal ? rect.top() + rect.height() : rect.left() + rect.width());
    }
    return extent;
}

int GridViewPrimitiveBase::printedFooterExtent() const
{
    // The footer's extent as the screen would give it, shown or not.
    if (!m_footerSummaryGP || !bottomRowsGP()->visibility())
        return 0;
    const QSize hint = m_footerSummaryGP->sizeHint();
    return qMax(0, orientation() == Qt::Horizontal ? hint.height() : hint.width());
}

int GridViewPrimitiveBase::lastPrintedLineExtent(const GridRowsLayoutEngine *engine) const
{
    const QList<GridRowLayoutItem *> items = engine->slotItems();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (*it && (*it)->isLineStart())
            return orientation() == Qt::Horizontal ? (*it)->rect().height() : (*it)->rect().width();
    }
    return 0;
}

void GridViewPrimitiveBase::layoutPrintPage(GridRowsLayoutEngine *engine, const QSizeF &pageSize, int headerWidth,
                                            int headerHeight, int extent)
{
    if (orientation() == Qt::Horizontal) {
        engine->setMaskRect(QRect(0, 0, headerWidth, int(pageSize.height() - headerHeight)));
        engine->beginLayout(headerWidth, extent, 0, true);
        engine->setRowsAreaSize(headerWidth, extent);
    } else {
        engine->setMaskRect(QRect(0, 0, int(pageSize.width() - headerWidth), headerHeight));
        engine->beginLayout(headerHeight, extent, 0, true);
        engine->setRowsAreaSize(extent, headerHeight);
    }
}

void GridViewPrimitiveBase::printPage(GridRowsLayoutEngine *engine, int extent, QPainter *painter, QPrinter *printer,
                                      bool withHeader, bool lastRows, QList<int> *sliceOffsets, bool *rowsFit,
                                      bool *footerDone)
{
    *rowsFit = true;
    *footerDone = false;
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect pageRect = printer->pageRect(QPrinter::DevicePixel).toRect();
    const int sheetExtent = horizontal ? pageRect.width() : pageRect.height();
    const int pageAcross = horizontal ? pageRect.height() : pageRect.width();
    int column = -1;
    int offset = 0;
    for (int sheet = 0;; ++sheet) {
        painter->save();
        painter->setClipRect(QRect(0, 0, pageRect.width(), pageRect.height()));
        if (withHeader) {
            int available = sheetExtent;
            // The first page decides where the sheets begin; later pages
            // print their headers over the same sheets.
            if (!printHeader(painter, &available, &column) && sheet >= sliceOffsets->size())
                sliceOffsets->append(offset + (sheetExtent - available));
        }
        const bool more = sheet < sliceOffsets->size();
        // The sheet shows what lies before the next sheet's start, and no
        // column cut at its edge.
        if (more) {
            const int shown = qMin(sheetExtent, sliceOffsets->at(sheet) - offset);
            painter->setClipRect(horizontal ? QRect(0, -pageAcross, shown, 2 * pageAcross)
                                            : QRect(-pageAcross, 0, 2 * pageAcross, shown),
                                 Qt::IntersectClip);
        }
        int used = 0;
        if (horizontal)
            painter->translate(-offset, 0);
        else
            painter->translate(0, -offset);
        QRect rowsArea;
        for (const GridRowLayoutItem *item : engine->slotItems()) {
            if (item)
                rowsArea |= item->rect();
        }
        {
            // Only what the rows draw reaches the printer, not every save,
            // move and clip on the way.
            painter->save();
            GridPrintDevice device(painter);
            QPainter rows(&device);
            if (painter->hasClipping())
                rows.setClipRect(painter->clipBoundingRect().toAlignedRect());
            printBackground(m_view, &rows, rowsArea);
            engine->printRows(rows, &used);
            rows.end();
            painter->restore();
        }
        if (used > extent)
            *rowsFit = false;
        if (lastRows && *rowsFit)
            printFooterSummary(engine, painter, extent, &used, footerDone);
        painter->restore();
        if (!more)
            break;
        offset = sliceOffsets->at(sheet);
        printer->newPage();
    }
}

void GridViewPrimitiveBase::printFooterSummary(GridRowsLayoutEngine *engine, QPainter *painter, int extent, int *used,
                                               bool *footerDone)
{
    GraphicPrimitive *footer = m_footerSummaryGP;
    const bool horizontal = orientation() == Qt::Horizontal;
    const int footerExtent = printedFooterExtent();
    if (footerExtent <= 0) {
        *footerDone = true;
        return;
    }
    if (horizontal)
        painter->translate(0, *used);
    else
        painter->translate(*used, 0);
    const QSize size = horizontal ? QSize(engine->rowWidth(), footerExtent) : QSize(footerExtent, engine->rowWidth());
    *used += footerExtent;
    if (*used > extent)
        return;
    *footerDone = true;
    const QRect savedRect = footer->rect();
    const QRect savedMask = footer->mask().rect();
    footer->setRect(QRect(QPoint(0, 0), size));
    footer->mask().setRect(QRect(QPoint(0, 0), size));
    printBackground(m_view, painter, footer->rect());
    QList<QPair<GraphicPrimitive *, QRect>> widened;
    if (horizontal)
        widened = widenPrintedSummaries(footer);
    printPrimitiveImage(painter, footer);
    for (const auto &[cell, rect] : widened)
        cell->setRect(rect);
    footer->setRect(savedRect);
    footer->mask().setRect(savedMask);
}

QList<QPair<GraphicPrimitive *, QRect>> GridViewPrimitiveBase::widenPrintedSummaries(GraphicPrimitive *footer) const
{
    // Paper shows no tool tip: a total wider than its column takes the empty
    // footer room beside it, on the side its alignment leaves free, rather
    // than print elided.
    QList<GridSummaryCellPrimitive *> cells;
    const std::function<void(GraphicPrimitive *)> collect = [&](GraphicPrimitive *primitive) {
        for (GraphicPrimitive *child : primitive->childrenGP()) {
            if (child->id() == GridTableFooterSummaryCellGraphic::CellId)
                cells.append(static_cast<GridSummaryCellPrimitive *>(child));
            else
                collect(child);
        }
    };
    collect(footer);
    QList<QPair<GraphicPrimitive *, QRect>> saved;
    QList<QRect> rects;
    for (GridSummaryCellPrimitive *cell : cells) {
        cell->updateText();
        rects.append(cell->visibility() && !cell->text().isEmpty() ? cell->rect() : QRect());
    }
    for (int i = 0; i < cells.size(); ++i) {
        const QRect rect = rects.at(i);
        if (rect.isEmpty())
            continue;
        GridSummaryCellPrimitive *cell = cells.at(i);
        // The box's inset and the text's margins inside it.
        constexpr int Margins = 16;
        const QFontMetrics metrics(m_view->getColumnFont(cell->column()));
        const int needed = metrics.horizontalAdvance(cell->text()) + Margins;
        if (needed <= rect.width())
            continue;
        const bool growRight = cell->alignment() & Qt::AlignLeft;
        int limit = growRight ? footer->rect().width() : 0;
        for (int j = 0; j < rects.size(); ++j) {
            const QRect &other = rects.at(j);
            if (j == i || other.isEmpty() || other.bottom() < rect.top() || other.top() > rect.bottom())
                continue;
            if (growRight && other.left() > rect.right())
                limit = qMin(limit, other.left());
            else if (!growRight && other.right() < rect.left())
                limit = qMax(limit, other.right() + 1);
        }
        QRect wide = rect;
        if (growRight)
            wide.setRight(qMax(rect.right(), qMin(limit - 1, rect.left() + needed - 1)));
        else
            wide.setLeft(qMin(rect.left(), qMax(limit, rect.right() + 1 - needed)));
        saved.append({cell, rect});
        cell->setRect(wide);
    }
    return saved;
}

void GridViewPrimitiveBase::printPrimitiveImage(QPainter *painter, GraphicPrimitive *primitive)
{
    if (!painter || !primitive)
        return;
    QImage image(primitive->rect().size(), QImage::Format_ARGB32);
    // An image too large to allocate draws nothing.
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        // A painter on a widget starts with the widget's ground as its
        // background, which styles erase with; one on an image starts white.
        QWidget *widget = primitive->control();
        if (!widget && m_view)
            widget = m_view->grid();
        if (widget)
            imagePainter.setBackground(widget->palette().brush(widget->backgroundRole()));
        primitive->print(imagePainter);
    }
    painter->drawImage(primitive->rect().topLeft(), image);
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
    // No tab may outlive its column either, whatever the rest of the
    // bracket it goes in.
    if (m_groupPanelGP) {
        m_groupPanelGP->removeColumn(column);
        if (GridFieldChooserPrimitive *chooser = m_groupPanelGP->fieldChooser())
            chooser->removeColumn(column);
    }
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
    if (m_groupPanelGP) {
        m_groupPanelGP->setVisibility(m_view && m_view->options() && m_view->options()->isGroupsHeader());
        // The box's height follows its tabs: known before the areas take it.
        m_groupPanelGP->updateLayout();
    }
}

QSize GridViewPrimitiveBase::sizeHint() const
{
    if (footerExtent() < 0)
        const_cast<GridViewPrimitiveBase *>(this)->updateLayout();
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    // The scrolled rows, and what stands fixed beside them: pinned rows and
    // the new-row line, then the footer summary.
    const int rows = controller ? qMin(controller->getGridRowCount() - controller->getPinnedGridRowAtBeginningCount()
                                           - controller->getPinnedGridRowAtEndCount(),
                                       SizeHintRowLimit)
                                : 0;
    const bool horizontal = orientation() == Qt::Horizontal;
    if (m_rowsGP)
        m_rowsGP->calculatePinnedExtents();
    int rowsExtent = rowHeight(GridRow(), false) * qMax(0, rows) + topPinnedExtent() + bottomPinnedExtent();
    for (const GraphicPrimitive *area : {static_cast<const GraphicPrimitive *>(topRowsGP()),
                                         static_cast<const GraphicPrimitive *>(bottomRowsGP())}) {
        if (area->visibility())
            rowsExtent += horizontal ? area->sizeHint().height() : area->sizeHint().width();
    }
    const int header = headerGP()->visibility() ? headerGP()->sizeHint().height() : 0;
    const QSize columns = columnsGP()->visibility() ? columnsGP()->sizeHint() : QSize();
    const int footer = qMax(0, footerExtent());
    if (horizontal)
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
