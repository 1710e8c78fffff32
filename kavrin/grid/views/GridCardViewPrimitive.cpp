/*
 * Computes the geometry of a card view and runs its layout pass. A card's extent comes from the
 * shared caption width, the value width and the card options. cardsPerLine() divides the rows area
 * by that extent, and the line length, scroll range and row lookups build on the result.
 * updateLayout() brings the count up to date around the placing of the areas and then lays out the
 * rows. The count and the visible fields are remembered between passes, so that cached row heights
 * are dropped when either changes.
 */
#include "kavrin/grid/views/GridCardViewPrimitive.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridCardColumnDragObject.h"
#include "kavrin/grid/primitives/GridCardColumnPrimitive.h"
#include "kavrin/grid/primitives/GridCardDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridCardRowsPrimitive.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridFooterSummaryPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCardColumn.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/StyleDrawHelpers.h"

namespace Kavrin {

namespace {

// The narrowest value a card shows, before DPI scaling and zoom.
constexpr int MinimumValueWidth = 80;
// The new-row line's extent while no card is being added.
constexpr int IdleNewRowExtent = 50;
// A group footer of a vertical card view is this wide, past its line.
constexpr int VerticalFooterExtent = 108;
// A group footer without summaries keeps room for this many.
constexpr int EmptyGroupFooterItems = 40;

// Automatic heights are stored in 16 bits. Without the upper bound a height of 65536 would wrap
// round to 0.
quint16 clampedHeight(int height)
{
    return quint16(qBound(0, height, 0xFFFF));
}

} // namespace

GridCardViewPrimitive::GridCardViewPrimitive(GraphicControl *viewport)
    : GridViewPrimitiveBase(viewport)
{
}

GridCardViewPrimitive::~GridCardViewPrimitive() = default;

GridCardView *GridCardViewPrimitive::cardView() const
{
    return qobject_cast<GridCardView *>(view());
}

const GridCardViewOptions *GridCardViewPrimitive::cardOptions() const
{
    return GridCardViewOptions::get(view());
}

// ---- geometry ----

int GridCardViewPrimitive::captionWidth() const
{
    return headerLayout() ? headerLayout()->columnAreaSize().width() : 0;
}

int GridCardViewPrimitive::valueWidth() const
{
    if (!view() || !view()->options())
        return 0;
    const GridViewOptions *options = view()->options();
    // The minimum applies before scaling and zoom, so the narrowest value follows both. Without
    // DPI scaling, a cellWidth() of 60 at zoom 0.5 becomes 80 and then 40.
    const int width = kvr_DPIScaled(qMax(MinimumValueWidth, options->cellWidth()), view()->grid()->gridViewport());
    return int(width * options->zoomFactor());
}

int GridCardViewPrimitive::cardWidth() const
{
    const GridCardViewOptions *options = cardOptions();
    if (!options)
        return 0;
    // Padding and margin count on both sides. With the default 5 and 10, captions of 70 and values
    // of 80 make a card 2 * 15 + 70 + 80 = 180 wide.
    return 2 * (options->itemPadding() + options->itemMargin()) + captionWidth() + valueWidth();
}

int GridCardViewPrimitive::cardHeight(const GridRow &row) const
{
    const GridCardViewOptions *options = cardOptions();
    if (!options)
        return 0;
    const double zoom = cellMetrics().zoomFactor;
    double content = 0;
    // Measured heights need a real record; an invalid row takes the fixed cell height, which makes
    // its card independent of the data.
    if (row.isValid() && autoHeightCellRowCount() > 0) {
        content = getRowHeight(row);
    } else {
        const int cellRows = headerLayout() ? headerLayout()->cellRowCount() : 1;
        // The height is truncated per cell row, as in calculateAutoRowHeights(), so both ways
        // agree. A cell height of 21 at zoom 1.25 gives 26, and 104 for four rows, where
        // truncating only the total would give 105.
        content = double(int(cellMetrics().cellSize.height() * zoom)) * cellRows;
    }
    return int(zoom * options->itemTitleHeight() + content + 2 * (options->itemMargin() + options->itemPadding()));
}

int GridCardViewPrimitive::cardExtentAlong() const
{
    // Vertical lines use the height of an empty card for every card, which gives the cards one
    // common extent to divide by.
    return orientation() == Qt::Horizontal ? cardWidth() : cardHeight(GridRow());
}

int GridCardViewPrimitive::rowsExtentAlong() const
{
    const QSize rows = rowsAreaSize();
    return orientation() == Qt::Horizontal ? rows.width() : rows.height();
}

int GridCardViewPrimitive::cardsPerLine() const
{
    const GridCardViewOptions *options = cardOptions();
    const int extent = cardExtentAlong();
    // A card of no extent (no field, title, padding or margin) stands alone.
    if (!options || extent <= 0)
        return 1;
    // Cards start after the group indent. A room of 1000 with an indent of 20 and cards of 180
    // holds 980 / 180 = 5.
    int count = (rowsExtentAlong() - getGroupIndent(GridRow())) / extent;
    // The minimum may ask for more cards than fit. The maximum is applied later and wins a
    // conflict: a minimum of 4 with a maximum of 2 gives 2.
    count = qMax(count, options->minimumItemCount());
    // A negative maximum sets no limit.
    if (options->maximumItemCount() >= 0)
        count = qMin(count, options->maximumItemCount());
    return qMax(1, count);
}

int GridCardViewPrimitive::lineLength() const
{
    // When the minimum count forces extra cards, the line outgrows the area. Five cards of 180
    // after an indent of 20 need 920, even if the area has only 700.
    return qMax(rowsExtentAlong(), getGroupIndent(GridRow()) + cardExtentAlong() * cardsPerLine());
}

QList<GridColumnBase *> GridCardViewPrimitive::fieldOrder() const
{
    QList<GridColumnBase *> fields;
    if (!headerLayout())
        return fields;
    for (const GridColumnHeaderItem *item : headerLayout()->topItems()) {
        // Header items that do not stand for a GridColumn are passed over. Visibility is not
        // tested here, so callers that need only the shown fields test it themselves.
        if (qobject_cast<GridColumn *>(item->object()))
            fields.append(item->object());
    }
    return fields;
}

// ---- column hooks ----

void GridCardViewPrimitive::initialize(GridViewBase *view)
{
    GridViewPrimitiveBase::initialize(view);
    // The chooser lists every field, and fields dropped onto it are reordered there.
    if (GridFieldChooserPrimitive *chooser = fieldChooserGP())
        chooser->setDropEnabled(true);
    if (headerLayout())
        headerLayout()->setVertical(true);
}

void GridCardViewPrimitive::columnAdded(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnAdded(column);
    // The footer's summary engine is told of columns separately from the base class;
    // columnRemoved() makes the matching call.
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(footerSummaryGP()))
        footer->engine()->addColumn(column);
    // The captions share one width, so a new field can widen the caption area of every card.
    // bestFit() also requests the layout that applies it.
    if (auto *card = qobject_cast<GridCardColumn *>(column))
        card->bestFit(BestFitHeader);
}

void GridCardViewPrimitive::columnRemoved(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnRemoved(column);
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(footerSummaryGP()))
        footer->engine()->removeColumn(column);
}

namespace {

// Runs apply on the caption of one column in each item the engine holds, then in the new-row item,
// which is reached separately from the indexed ones. Items without a data row, or without a
// caption for the column, are skipped. The cast requires each data row of this view to be a card
// row.
template <typename Apply>
void forEachCaption(GridRowsLayoutEngine *engine, const GridColumnBase *column, Apply apply)
{
    if (!engine)
        return;
    auto visit = [&](GridRowLayoutItem *item) {
        auto *row = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRowGP()) : nullptr;
        if (GridCardColumnPrimitive *caption = row ? row->caption(column) : nullptr)
            apply(caption);
    };
    for (int i = 0; i < engine->itemCount(); ++i)
        visit(engine->itemAt(i));
    visit(engine->newRowItem());
}

} // namespace

void GridCardViewPrimitive::columnCaptionChanged(GridColumnBase *column)
{
    forEachCaption(rowsLayoutEngine(), column, [](GridCardColumnPrimitive *caption) { caption->updateCaption(); });
}

void GridCardViewPrimitive::columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor)
{
    forEachCaption(rowsLayoutEngine(), column, [editor](GridCardColumnPrimitive *caption) {
        // The old editor primitive goes first in either case; a null editor then leaves the
        // caption without one.
        caption->destroyEditorPrimitive();
        if (editor)
            caption->createEditorPrimitive();
    });
}

void GridCardViewPrimitive::setBandVisible(GridColumnBase *band, bool visible)
{
    Q_UNUSED(band);
    Q_UNUSED(visible);
}

void GridCardViewPrimitive::reservedHook()
{
}

// ---- extents ----

int GridCardViewPrimitive::columnsWidth() const
{
    // Only the direction the cards flow along has a column extent. The other one reports 0, here
    // for vertical views and in columnsHeight() for horizontal ones.
    return orientation() == Qt::Vertical ? 0 : lineLength();
}

int GridCardViewPrimitive::columnsHeight() const
{
    return orientation() == Qt::Horizontal ? 0 : lineLength();
}

int GridCardViewPrimitive::rowHeaderWidth() const
{
    return 0;
}

int GridCardViewPrimitive::fixedLeftExtent() const
{
    return 0;
}

int GridCardViewPrimitive::fixedRightExtent() const
{
    return 0;
}

bool GridCardViewPrimitive::isColumnAfter(const GridColumnBase *column, const GridColumnBase *other) const
{
    // In the order the card shows its fields. Were every field after every
    // other, a range of fields would always be turned round, and a whole
    // card's range would shrink to its last field.
    const QList<GridColumnBase *> order = fieldOrder();
    // A column that is not among the fields has index -1 and so ranks before all of them, and no
    // column comes after itself. The casts only match the list's element type; nothing is
    // modified.
    return order.indexOf(const_cast<GridColumnBase *>(column)) > order.indexOf(const_cast<GridColumnBase *>(other));
}

bool GridCardViewPrimitive::isAlternateRow(const GridRow &row) const
{
    Q_UNUSED(row);
    return false;
}

// ---- rows ----

void GridCardViewPrimitive::calculateAutoRowHeights(const GridRow &row, quint16 *heights)
{
    GridViewBase *view = this->view();
    if (!view || !view->options() || !heights)
        return;
    const double zoom = cellMetrics().zoomFactor;
    const int cellHeight = int(cellMetrics().cellSize.height() * zoom);
    const QFont cellFont = kvr_zoomedFont(view->options()->cellFont(), zoom);
    const int width = valueWidth();
    const int count = autoHeightCellRowCount();
    int entry = 0;
    for (GridColumnBase *base : fieldOrder()) {
        auto *column = qobject_cast<GridColumn *>(base);
        if (!column || !view->isColumnVisible(column))
            continue;
        // The count can lag behind a change of the visible fields until updateCardsPerLine()
        // resets the heights. Stopping here keeps the writes within the announced number of
        // entries.
        if (entry >= count)
            break;
        // Only fields of a single cell row are measured by their value. A field spanning three
        // rows gets three cell heights whatever it contains, and a span below 1 counts as 1.
        const int span = qMax(1, column->rowSpan());
        int height = cellHeight * span;
        const GridModelDataBinding *binding = view->getDataBinding(column);
        QVariant value;
        if (span == 1 && binding
            && binding->getValue(row.modelIndex(binding->column()), binding->displayRole(), value)) {
            QFont font = cellFont;
            QVariant fontValue;
            // A font supplied by the model replaces the view's cell font for measuring, with the
            // same zoom applied.
            if (binding->getValue(row.modelIndex(binding->column()), Qt::FontRole, fontValue) && fontValue.isValid())
                font = kvr_zoomedFont(fontValue.value<QFont>(), zoom);
            // The value can only raise the height: with cells of 26, a value needing 15 keeps 26
            // and one needing 60 gets 60.
            height = qMax(height, column->editorRepository()->heightForWidth(width, font, value));
        }
        heights[entry++] = clampedHeight(height);
    }
}

int GridCardViewPrimitive::calculateAutoHeightCellRowCount()
{
    // Order and visibility test must stay the same as in calculateAutoRowHeights(), which fills
    // one entry for each field counted here.
    int count = 0;
    for (GridColumnBase *column : fieldOrder()) {
        if (view()->isColumnVisible(column))
            ++count;
    }
    return count;
}

// The extent is measured across the lines: a height in horizontal views, a width in vertical ones.
// Group rows are sized from their caption and summary, all other rows as cards, and the base
// class's share is added to both.
int GridCardViewPrimitive::rowHeight(const GridRow &row, bool withGroupFooters) const
{
    const GridViewBase *view = this->view();
    if (!view || !view->options())
        return 0;
    const bool horizontal = orientation() == Qt::Horizontal;
    int extent = 0;
    if (row.isValid() && row.type() == GridRow::GroupRow) {
        const GridViewOptions &options = *view->options();
        const GridCellMetrics &metrics = cellMetrics();
        const int line = horizontal ? metrics.horizontalLineWidth : metrics.verticalLineWidth;
        const int group = kvr_getGroupRowHeight(row.depth(), view->grid(), options);
        const int summary = kvr_getSummaryItemHeight(view->grid(), options, true);
        // A summary under the caption adds its height, while one inside the group row shares the
        // space. With a line of 1, a group height of 24 and a summary of 20, the results are 45
        // and 25; other places also give 25.
        switch (options.groupSummaryPlace()) {
        case GridViewOptions::SummaryUnderGroupCaption:
            extent = line + group + summary;
            break;
        case GridViewOptions::SummaryInGroupRow:
            extent = line + qMax(group, summary);
            break;
        default:
            extent = line + group;
            break;
        }
    } else {
        extent = horizontal ? cardHeight(row) : cardWidth();
    }
    return extent + GridViewPrimitiveBase::rowHeight(row, withGroupFooters);
}

int GridCardViewPrimitive::groupFooterHeight(const GridRow &row) const
{
    const GridViewBase *view = this->view();
    if (!view || !view->options())
        return 0;
    const GridViewOptions &options = *view->options();
    // An invalid row stands for the footer of the whole view, which gets no grid line here and
    // takes its count from the footer settings further down.
    const bool lines = row.isValid() && options.groupSummaryPlace() == GridViewOptions::SummaryInGroupFooter;
    const int vertical = lines ? cellMetrics().verticalLineWidth : 0;
    const int horizontal = lines ? cellMetrics().horizontalLineWidth : 0;
    if (orientation() == Qt::Vertical)
        return VerticalFooterExtent + vertical;
    const int item = kvr_getSummaryItemHeight(view->grid(), options, row.isValid());
    const GridModelController *controller = view->modelController();
    const GridSummary *summary = controller ? controller->summary() : nullptr;
    int count = 0;
    if (row.isValid()) {
        const GridModelGroup *group = row.modelGroup();
        if (!group)
            count = EmptyGroupFooterItems;
        else if (summary)
            count = summary->defaultGroupSettingsCount() + summary->groupSettingsCount(group->binding);
    } else if (summary) {
        count = summary->footerSettingsCount();
    }
    // Room for one item remains even without summaries. Three items of 20 with a line of 1 need 3
    // * 24 + 1 + 4 = 77.
    return qMax(count, 1) * (item + 4) + horizontal + 4;
}

int GridCardViewPrimitive::newRowHeight() const
{
    if (view() && view()->isNewRowEditing())
        return cardHeight(GridRow());
    return IdleNewRowExtent;
}

QSize GridCardViewPrimitive::bestFitSize(GridColumnBase *column, int flags)
{
    Q_UNUSED(flags);
    // The caption on the new-row card serves as the sample, so the result does not depend on which
    // records have cards. Without that card or caption an invalid size is returned.
    GridRowsLayoutEngine *engine = rowsLayoutEngine();
    GridRowLayoutItem *item = engine ? engine->newRowItem() : nullptr;
    auto *row = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRowGP()) : nullptr;
    GridCardColumnPrimitive *caption = row ? row->caption(column) : nullptr;
    return caption ? caption->sizeHint() : QSize();
}

// Finds the first row of the card line that holds rowIndex and, if count is not null, how many
// cards stand on that line.
int GridCardViewPrimitive::lineStart(int rowIndex, int *count) const
{
    const GridModelController *controller = view() ? view()->modelController() : nullptr;
    const GridRow row = controller ? controller->getGridRow(rowIndex) : GridRow();
    // A group row, or an index without a row, forms a line of its own.
    if (!row.isValid() || row.type() != GridRow::DataRow) {
        if (count)
            *count = 1;
        return rowIndex;
    }
    const GridRow groupRow = row.groupRow();
    // The cards of a group follow its group row directly; without grouping the lines are counted
    // from row 0.
    const int first = groupRow.isValid() ? groupRow.rowIndex() + 1 : 0;
    int end = controller->getGridRowCount();
    if (groupRow.isValid() && row.modelGroup()) {
        const GridModelGroup *group = row.modelGroup();
        // Both record bounds are inclusive, hence the added 1.
        end = first + qMax(0, group->lastRecord - group->firstRecord + 1);
    }
    const int perLine = cardsPerLine();
    const int line = (rowIndex - first) / perLine;
    const int start = first + perLine * line;
    if (count)
        *count = qMax(1, qMin(end, start + perLine) - start);
    return start;
}

bool GridCardViewPrimitive::printHeader(QPainter *painter, int *extent, int *column)
{
    Q_UNUSED(painter);
    if (!extent || !column)
        return false;
    // On entry extent is the room on the page and column the first card of the line not yet
    // handled. Both are advanced, so repeated calls work through a line too wide for one page.
    const int indent = getGroupIndent(GridRow());
    const int before = *extent;
    *extent -= indent;
    const int card = cardExtentAlong();
    const int index = qMax(0, *column);
    const int remaining = cardsPerLine() - index;
    // With a room of 500, an indent of 20, cards of 180 and five a line, the first call takes 480
    // / 180 = 2 cards, leaves 120 and returns false. Further calls with the same room take 2 and
    // then 1, and the last returns true. Cards without extent all count as fitting, which avoids a
    // division by zero.
    const int fitting = card > 0 ? qMin((before - indent) / card, remaining) : remaining;
    const int taken = qMax(0, fitting);
    *extent -= taken * card;
    *column = index + taken;
    // An index at or past the end of the line leaves nothing to take, and the line is reported as
    // finished.
    return taken >= remaining;
}

// ---- factories ----

GridNativeDragObject *GridCardViewPrimitive::createCellDragObject(const QPoint &point)
{
    return new GridCellDragObject(view(), nullptr, point);
}

GridDragDropObject *GridCardViewPrimitive::createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                                                  GraphicPrimitive *source)
{
    return new GridCardColumnDragObject(point, column, source);
}

GridRowsPrimitiveAbstract *GridCardViewPrimitive::createRowsPrimitive(GraphicPrimitive *parent)
{
    return new GridCardRowsPrimitive(view(), parent);
}

GraphicPrimitive *GridCardViewPrimitive::createFooterSummaryPrimitive(GraphicPrimitive *parent)
{
    return new GridCardFooterSummaryPrimitive(view(), parent);
}

void GridCardViewPrimitive::columnsScrollRange(int *min, int *max, int *page, int *step)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    int available = 0;
    if (GridColumnHeaderLayout *header = headerLayout()) {
        header->setAvailableSize(rowsAreaSize());
        available = horizontal ? header->availableSize().width() : header->availableSize().height();
    }
    available = qMax(0, available);
    // Only the part of the line beyond the visible room can be scrolled: a content of 920 in a
    // room of 700 gives a maximum of 220, a page of 700 and a step of 233.
    const int content = qMax(0, horizontal ? columnsWidth() : columnsHeight());
    *min = 0;
    *max = qMax(0, content - available);
    *page = available;
    *step = available / 3;
}

// ---- layout ----

void GridCardViewPrimitive::updateCardsPerLine()
{
    const int count = cardsPerLine();
    const bool autoHeight = view() && view()->options() && view()->options()->isRowAutoHeight();
    // The cached heights are one entry per visible field in the order of the
    // cards: automatic heights turned on or off, or a field shown, hidden or
    // moved, leaves them meaning other fields.
    QList<GridColumnBase *> fields;
    // With fixed heights the list stays empty, so reordering fields does not make it differ.
    if (autoHeight) {
        for (GridColumnBase *column : fieldOrder()) {
            if (view()->isColumnVisible(column))
                fields.append(column);
        }
    }
    // The size test catches heights counted for another number of fields even when the remembered
    // list already agrees.
    if (count == m_cardsPerLineCache && fields == m_heightFields && int(fields.size()) == autoHeightCellRowCount())
        return;
    // The rows of a line changed: so did the heights a line evens out.
    m_cardsPerLineCache = count;
    // These pointers are compared but not followed, so the list need not be told when a column is
    // removed.
    m_heightFields = fields;
    resetRowHeights();
}

void GridCardViewPrimitive::updateRowsMask()
{
    GridRowsPrimitiveAbstract *rows = rowsGP();
    if (!rows)
        return;
    const QRect area = rows->boundedRect();
    // The engine's mask starts at the origin, in coordinates relative to the rows area, while the
    // mask of the primitive below keeps the area's own position.
    if (GridRowsLayoutEngine *engine = rowsLayoutEngine())
        engine->setMaskRect(QRect(QPoint(0, 0), area.size()));
    QRect scrolled = area;
    if (orientation() == Qt::Horizontal) {
        // Moving the top edge leaves the bottom in place, so the height already loses the top
        // pinned strip. A height of 600 with strips of 50 and 30 becomes 550 and then 520.
        scrolled.setTop(scrolled.top() + rows->topPinnedExtent());
        scrolled.setHeight(qMax(0, scrolled.height() - rows->bottomPinnedExtent()));
    } else {
        scrolled.setLeft(scrolled.left() + rows->topPinnedExtent());
        scrolled.setWidth(qMax(0, scrolled.width() - rows->bottomPinnedExtent()));
    }
    rows->mask().setRect(scrolled);
}

void GridCardViewPrimitive::updateLayout()
{
    // The vertical form has to be in place before anything is measured, since caption width and
    // cell row count come from the header layout.
    if (headerLayout())
        headerLayout()->setVertical(true);
    GridViewPrimitiveBase::updateLayout();
    int min = 0;
    int max = 0;
    int page = 0;
    int step = 0;
    // The four results are not used here; the call matters because it hands the header layout the
    // current size of the rows area.
    columnsScrollRange(&min, &max, &page, &step);
    // Heights cached for the old lines are dropped before the areas are laid out.
    updateCardsPerLine();
    layoutAreas();
    // The scroll bars may have taken room from the rows.
    updateCardsPerLine();
    // The mask is cut from the rectangle of the rows primitive, so it has to follow the placing of
    // the areas.
    updateRowsMask();
    if (footerSummaryGP())
        footerSummaryGP()->updateLayout();
    centralRowsGP()->updateLayout();
    // Every item lays out its fields again: a field moved, shown or resized
    // changes the content of cards whose place stays the same.
    layoutRows(true);
    updateToolWidgets();
    update();
}

} // namespace Kavrin
