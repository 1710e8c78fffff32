/*
 * Lays out the visible rows with a pool of recycled items, and prints them when it was made
 * without a rows primitive. A pass runs beginLayout, then the add methods row by row, then
 * endLayout. Adding a row fills a slot with its rectangle and kind and claims the item that
 * already shows the row; endLayout hands free items to the other slots, places them and unbinds
 * the rest. The item of the focused row is kept from pass to pass, and the new-row line has an
 * item outside the pool. While a new row is unmodified, a timer varies the opacity of its copy
 * among the rows.
 */
#include "kavrin/grid/views/GridRowsLayoutEngine.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QPainter>
#include <QTimer>

namespace Kavrin {

namespace {

// However small the rows, the pool holds no more items than this.
constexpr int MaxPoolSize = 700;
// Items beyond the rows that fit: partly shown rows at both ends and the
// focus item kept while its row is off screen.
constexpr int SpareItems = 4;
constexpr double PulseStep = 0.07;
constexpr double PulseTop = 0.8;

GridModelController *controllerOf(const GridViewBase *view)
{
    return view ? view->modelController() : nullptr;
}

// A data row that ends its group, or a collapsed group row: group footers follow it.
bool closesGroup(const GridRow &row)
{
    if (!row.isValid())
        return false;
    if (row.type() == GridRow::DataRow)
        return row.last();
    // An expanded group row has its children after it, so the footers wait for the last of those.
    return !row.isGroupExpanded();
}

bool showsGroupFooters(const GridViewBase *view)
{
    return view && view->options()
        && view->options()->groupSummaryPlace() == GridViewOptions::SummaryInGroupFooter;
}

} // namespace

// A null rowsGP turns on print mode. The engine then makes a host primitive of its own, which the
// destructor deletes; a rowsGP passed in is not deleted.
GridRowsLayoutEngine::GridRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rowsGP)
    : m_view(view), m_rowsGP(rowsGP), m_newRowTimer(new QTimer(this)), m_printMode(rowsGP == nullptr)
{
    if (m_printMode && view && view->grid())
        m_printHostGP = new ScrollableGraphicPrimitive(view->grid()->gridViewport(), nullptr);
    // Single-shot because pulseStep starts the timer again for each further step, so the pulse
    // ends by itself once a step is not taken.
    m_newRowTimer->setSingleShot(true);
    connect(m_newRowTimer, &QTimer::timeout, this, &GridRowsLayoutEngine::updateNewRowOpacity);
}

GridRowsLayoutEngine::~GridRowsLayoutEngine()
{
    delete m_newRowItem;
    m_newRowItem = nullptr;
    qDeleteAll(m_items);
    m_items.clear();
    m_slots.clear();
    if (m_printMode)
        delete m_printHostGP;
}

void GridRowsLayoutEngine::initialize()
{
    // A second call changes nothing. The new-row item is not in m_items, which is why loops over
    // the pool handle it separately.
    if (m_newRowItem)
        return;
    m_newRowItem = makeItem();
    m_newRowItem->setRow(-1, GridRowLayoutItem::Unbound);
}

GridRowLayoutItem *GridRowsLayoutEngine::makeItem()
{
    GridRowLayoutItem *item = createItem();
    item->createPrimitives();
    return item;
}

GraphicPrimitive *GridRowsLayoutEngine::hostGP() const
{
    if (m_rowsGP)
        return m_rowsGP;
    return m_printHostGP;
}

QRect GridRowsLayoutEngine::newRowRect() const
{
    return m_rowsGP ? m_rowsGP->newRowRect() : QRect();
}

bool GridRowsLayoutEngine::useFastScrollEffect() const
{
    return !m_printMode && m_view && m_view->options() && m_view->options()->isFastScrollEffect();
}

bool GridRowsLayoutEngine::isNewRowEditing() const
{
    // A printout shows the rows as they are, never the row being added.
    if (m_printMode)
        return false;
    const GridModelController *controller = controllerOf(m_view);
    return controller && controller->isNewRowMode();
}

bool GridRowsLayoutEngine::isNewRowPulsing() const
{
    // The order matters: isNewRowEditing is true only with a controller taken from m_view, so
    // m_view is non-null when it is used.
    return isNewRowEditing() && !m_view->isNewRowModified();
}

void GridRowsLayoutEngine::growPool(int extent)
{
    if (!m_view || !m_view->options() || !m_view->layout())
        return;
    const GridViewOptions &options = *m_view->options();
    const GridCellMetrics &metrics = m_view->layout()->cellMetrics();
    const double zoom = options.zoomFactor();
    const int textHeight = kvr_getItemSizeHint(m_view->grid(), nullptr, kvr_getGroupRowFont(-1, options), zoom,
                                               QStringLiteral("Ag"), nullptr)
                               .height();
    const int cellHeight = int(metrics.cellSize.height() * metrics.zoomFactor);
    // The shorter of the two heights is used, so that the pool also suffices where rows are at
    // their lowest.
    const int sizingHeight = qMin(textHeight, cellHeight);
    // Nothing to size by: the pool stays as it is rather than dividing by zero.
    if (sizingHeight <= 0 || extent < 0)
        return;
    const int wanted = qMin(poolItemsFor(extent, sizingHeight) + SpareItems, MaxPoolSize);
    if (m_items.size() >= wanted)
        return;
    m_items.reserve(wanted);
    while (m_items.size() < wanted)
        m_items.append(makeItem());
    // There is one slot fewer than items, because endLayout may set the focus item aside while its
    // row is out of sight. If poolItemsFor gives 33, the pool grows to 37 items and 36 slots, and
    // each slot can still get an item.
    m_slots.resize(wanted - 1);
}

void GridRowsLayoutEngine::setItemOpacity(GridRowLayoutItem *item, double opacity)
{
    item->m_opacity = opacity;
    if (item->dataRowGP())
        item->dataRowGP()->setOpacity(opacity);
}

void GridRowsLayoutEngine::beginLayout(int rowWidth, int extent, int firstRowOffset, bool forceItemLayout)
{
    growPool(extent);
    m_remainingExtent = extent;
    m_firstRowOffset = firstRowOffset;
    m_rowWidth = rowWidth;
    m_forceItemLayout = forceItemLayout;
    m_slotCount = 0;
    m_firstScrolledItem = m_lastScrolledItem = nullptr;

    // The item may get another row in this pass, so it goes back to full opacity. The value
    // reached is saved, and endLayout gives it to whichever item shows the new row, so that the
    // pulse goes on without a jump.
    if (m_flashItem) {
        m_savedOpacity = m_flashItem->opacity();
        if (m_savedOpacity != 1.0)
            setItemOpacity(m_flashItem, 1.0);
        m_flashItem = nullptr;
    } else {
        m_savedOpacity = 1.0;
    }

    const GridModelController *controller = controllerOf(m_view);
    m_focusedRowIndex = controller && !m_printMode ? controller->focusedRowIndex() : -1;

    // Clearing m_bound does not unbind: index and kind stay, and addRow uses them to find the item
    // that showed the row in the last pass.
    for (GridRowLayoutItem *item : std::as_const(m_items)) {
        item->m_bound = false;
        item->m_rebound = true;
        item->m_nextLineItem = nullptr;
    }
    if (m_newRowItem) {
        m_newRowItem->m_bound = false;
        m_newRowItem->m_rebound = true;
        m_newRowItem->m_nextLineItem = nullptr;
    }
}

bool GridRowsLayoutEngine::addPinnedRow(const GridRow &row, bool atBeginning)
{
    return addRow(row, false, atBeginning ? PinnedAtBeginning : PinnedAtEnd);
}

bool GridRowsLayoutEngine::addRow(const GridRow &row, bool groupFooter, int pinnedPosition)
{
    if (!row.isValid() || m_slotCount >= m_slots.size())
        return false;
    RowSlot &slot = m_slots[m_slotCount];
    // The slot is counted only after placeRow accepts the row, so a refused row leaves the slot to
    // be filled again.
    if (!placeRow(row, groupFooter, pinnedPosition, &slot.rect))
        return false;
    ++m_slotCount;
    slot.row = row;
    // The footer flag is tested first because the row passed with it is a data or group row, whose
    // type would give the wrong kind.
    if (groupFooter)
        slot.kind = GridRowLayoutItem::GroupFooter;
    else if (row.type() == GridRow::GroupRow)
        slot.kind = GridRowLayoutItem::GroupRow;
    else if (pinnedPosition != Scrolled)
        slot.kind = GridRowLayoutItem::PinnedRow;
    else
        slot.kind = GridRowLayoutItem::DataRow;
    slot.focused = row.rowIndex() == m_focusedRowIndex && slot.kind != GridRowLayoutItem::GroupFooter;
    slot.item = nullptr;

    // A row and its footer share one row index, so the footer flag has to be part of the search:
    // without it, the footer of row 7 would claim the item that shows row 7 itself.
    if (GridRowLayoutItem *item = findItem(row.rowIndex(), slot.kind == GridRowLayoutItem::GroupFooter)) {
        slot.item = item;
        item->m_bound = true;
        item->m_rebound = false;
        if (item == m_focusItem && !slot.focused)
            m_focusItem = nullptr;
    } else if (m_focusItem && slot.focused) {
        // The focus item follows its row, so that an open editor stays with it.
        m_focusItem->setRow(row.rowIndex(), slot.kind);
        m_focusItem->m_rebound = false;
        m_focusItem->updateRowContent();
        m_focusItem->m_bound = true;
        slot.item = m_focusItem;
    }
    return true;
}

bool GridRowsLayoutEngine::addRowWithFooters(const GridRow &row)
{
    if (!addRow(row, false, Scrolled))
        return false;
    if (!showsGroupFooters(m_view) || !closesGroup(row))
        return true;
    // The first footer carries the row's own index, and the climb to the parent group row goes on
    // while the current group has last set. If the row's group has it and the parent's does not,
    // two footers are added: the row's and the parent's. False means the room ran out, though what
    // was added before stays.
    GridRow footer = row;
    while (footer.isValid()) {
        if (!addRow(footer, true, Scrolled))
            return false;
        const GridModelGroup *group = footer.modelGroup();
        if (!group || !group->last)
            break;
        footer = footer.parentGroupRow();
    }
    return true;
}

void GridRowsLayoutEngine::endLayout()
{
    // Hidden but marked as bound, so that the loop below does not hand it to another row.
    if (m_focusItem && !m_focusItem->m_bound) {
        m_focusItem->setRow(-1, GridRowLayoutItem::Unbound);
        m_focusItem->m_bound = true;
    }

    if (m_newRowItem) {
        if (isNewRowEditing()) {
            // The row being added is the focused row, so the line takes its index; isNewRowCopy
            // relies on this match.
            m_newRowItem->setRow(m_focusedRowIndex, GridRowLayoutItem::NewRow);
            m_newRowItem->setRect(newRowRect());
            m_newRowItem->updateLayout();
            for (GraphicPrimitive *primitive :
                 {m_newRowItem->dataRowGP(), m_newRowItem->groupRowGP(), m_newRowItem->groupFooterGP()}) {
                if (primitive)
                    primitive->mask().setRect(m_maskRect);
            }
            m_newRowItem->m_bound = true;
            m_newRowItem->m_rebound = false;
            m_newRowItem->updateRowContent();
        } else {
            m_newRowItem->setRow(-1, GridRowLayoutItem::Unbound);
        }
    }

    const GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridRowLayoutItem *pulseCandidate = nullptr;
    GridRowLayoutItem *previousScrolled = nullptr;
    int cursor = 0;
    for (int i = 0; i < m_slotCount; ++i) {
        RowSlot &slot = m_slots[i];
        GridRowLayoutItem *item = slot.item;
        if (!item) {
            // Items do not become free again within the loop, so the cursor need not go back for
            // later slots.
            while (cursor < m_items.size() && m_items.at(cursor)->m_bound)
                ++cursor;
            // Slots left over keep a null item, which printRows skips.
            if (cursor >= m_items.size())
                break;
            item = m_items.at(cursor);
            slot.item = item;
            item->m_bound = true;
            item->setRow(slot.row.rowIndex(), slot.kind);
            item->setRect(slot.rect);
            item->updateLayout();
            item->updateRowContent();
        } else if (item->rect() != slot.rect || m_forceItemLayout) {
            // The item already shows this row, so only its place is renewed; updateItemRows is
            // what reads changed data.
            item->setRect(slot.rect);
            item->updateLayout();
        }
        for (GraphicPrimitive *primitive : {item->dataRowGP(), item->groupRowGP(), item->groupFooterGP()}) {
            if (primitive)
                primitive->mask().setRect(m_maskRect);
        }
        if (slot.focused) {
            m_focusItem = item;
            if (!pulseCandidate)
                pulseCandidate = item;
        }
        if (!item->row().isPinned()) {
            if (!m_firstScrolledItem)
                m_firstScrolledItem = item;
            m_lastScrolledItem = item;
            if (previousScrolled) {
                const bool footer = item->kind() == GridRowLayoutItem::GroupFooter;
                // Only the last item of a line gets a link, to the first item of the next. With
                // lines starting at rows 3 and 6, row 6 after row 5 gives 6 > 5 and links; row 7
                // after row 6 gives 6 > 6 and does not. A footer begins a line of its own.
                if (footer || (layout && layout->lineStart(item->rowIndex(), nullptr) > previousScrolled->rowIndex()))
                    previousScrolled->m_nextLineItem = item;
            }
            previousScrolled = item;
        }
    }

    for (int i = cursor; i < m_items.size(); ++i) {
        GridRowLayoutItem *item = m_items.at(i);
        if (!item->m_bound)
            item->setRow(-1, GridRowLayoutItem::Unbound);
    }
    m_forceItemLayout = false;

    if (isNewRowPulsing()) {
        m_flashItem = pulseCandidate;
        if (m_flashItem) {
            if (m_flashItem->opacity() != m_savedOpacity)
                setItemOpacity(m_flashItem, m_savedOpacity);
            pulseStep();
        }
    }

    if (m_view && m_view->grid())
        m_view->grid()->gridViewport()->geometryChanged();
}

// Moves the opacity one step, or sets it to the option's fixed value when the effect is no pulse.
// The limits are tested after a step, so they are overshot: from 1.0 with newRowOpacity 0.4, it
// falls by 0.07 to 0.37, turns, and rises to 0.86, past PulseTop, before falling again.
void GridRowsLayoutEngine::pulseStep()
{
    if (!m_flashItem || !m_view || !m_view->options())
        return;
    const GridViewOptions &options = *m_view->options();
    const bool pulse = options.newRowHighlightEffect() == HighlightPulse;
    double x = m_flashItem->opacity();
    if (pulse) {
        if (x >= PulseTop)
            m_pulseFalling = true;
        if (m_pulseFalling) {
            x -= PulseStep;
            if (options.newRowOpacity() >= x)
                m_pulseFalling = false;
        } else {
            x += PulseStep;
            if (x >= PulseTop)
                m_pulseFalling = true;
        }
    } else {
        x = options.newRowOpacity();
    }
    if (x != m_flashItem->opacity())
        setItemOpacity(m_flashItem, x);
    if (m_flashItem->dataRowGP())
        m_flashItem->dataRowGP()->update();
    if (pulse && !m_newRowTimer->isActive())
        m_newRowTimer->start(options.newRowFlashInterval());
}

void GridRowsLayoutEngine::updateNewRowOpacity()
{
    if (!m_flashItem)
        return;
    // The row may have been modified or left since the timer was started; the pulse ends here
    // then.
    if (isNewRowPulsing())
        pulseStep();
    else
        stopNewRowPulse();
}

void GridRowsLayoutEngine::stopNewRowPulse()
{
    m_newRowTimer->stop();
    // The next new row then starts its pulse from full opacity.
    m_savedOpacity = 1.0;
    if (!m_flashItem)
        return;
    setItemOpacity(m_flashItem, 1.0);
    if (m_flashItem->dataRowGP())
        m_flashItem->dataRowGP()->update();
    m_flashItem = nullptr;
}

bool GridRowsLayoutEngine::isRowVisible(int rowIndex) const
{
    if (rowIndex == -1)
        return false;
    const GridRowLayoutItem *shown = nullptr;
    for (const GridRowLayoutItem *item : m_items) {
        if (item->kind() != GridRowLayoutItem::Unbound && item->kind() != GridRowLayoutItem::GroupFooter
            && item->rowIndex() == rowIndex) {
            shown = item;
            break;
        }
    }
    const GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!shown || !layout)
        return false;
    // The area takes over the row's own extent across the scroll direction, so a row wider than
    // the view can still count as visible. Along that direction the row must fit whole: in an area
    // from 30 to 329, a row at 300 with height 24 ends at 323 and counts, while one at 320 ends at
    // 343 and does not.
    QRect area = layout->scrollableRowsRect();
    if (layout->orientation() == Qt::Horizontal) {
        area.setLeft(shown->rect().left());
        area.setWidth(shown->rect().width());
    } else {
        area.setTop(shown->rect().top());
        area.setHeight(shown->rect().height());
    }
    return area.contains(shown->rect());
}

GridRowLayoutItem *GridRowsLayoutEngine::editorItem() const
{
    // The focus item can be null, so callers must be ready for no item.
    return isNewRowEditing() ? m_newRowItem : m_focusItem;
}

GridRowLayoutItem *GridRowsLayoutEngine::findItem(int rowIndex, bool groupFooter) const
{
    if (rowIndex == -1)
        return nullptr;
    for (GridRowLayoutItem *item : m_items) {
        if (item->kind() == GridRowLayoutItem::Unbound || item->rowIndex() != rowIndex)
            continue;
        if ((item->kind() == GridRowLayoutItem::GroupFooter) == groupFooter)
            return item;
    }
    return nullptr;
}

int GridRowsLayoutEngine::firstScrolledRowIndex() const
{
    return m_firstScrolledItem ? m_firstScrolledItem->rowIndex() : -1;
}

void GridRowsLayoutEngine::addColumn(GridColumnBase *column)
{
    // Items made later need no such call, because createPrimitives goes through the view's
    // columns.
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->addColumn(column);
    if (m_newRowItem)
        m_newRowItem->addColumn(column);
}

void GridRowsLayoutEngine::removeColumn(GridColumnBase *column)
{
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->removeColumn(column);
    if (m_newRowItem)
        m_newRowItem->removeColumn(column);
}

void GridRowsLayoutEngine::updateSummaryLayouts()
{
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->attachGroupSummary();
    if (m_newRowItem)
        m_newRowItem->attachGroupSummary();
}

void GridRowsLayoutEngine::updateItemRows()
{
    for (GridRowLayoutItem *item : std::as_const(m_items)) {
        if (item->kind() == GridRowLayoutItem::Unbound)
            continue;
        // With the same index and kind, setRow only reads the row handle again; rectangle and
        // visibility stay as they are.
        item->setRow(item->rowIndex(), item->kind());
        item->updateRowContent();
    }
    if (m_newRowItem && m_newRowItem->kind() != GridRowLayoutItem::Unbound)
        m_newRowItem->updateRowContent();
}

void GridRowsLayoutEngine::resetItems()
{
    // Unbound items are passed over by findItem, so the next pass binds rows anew instead of
    // matching old indexes.
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->setRow(-1, GridRowLayoutItem::Unbound);
    if (m_newRowItem)
        m_newRowItem->setRow(-1, GridRowLayoutItem::Unbound);
}

void GridRowsLayoutEngine::setMaskRect(const QRect &rect)
{
    // endLayout copies this to the primitives, so it has to be set before that call.
    m_maskRect = rect;
}

void GridRowsLayoutEngine::setRowsAreaSize(int width, int height)
{
    if (GraphicPrimitive *host = hostGP())
        host->setRect(QRect(0, 0, width, height));
}

QList<GridRowLayoutItem *> GridRowsLayoutEngine::slotItems() const
{
    QList<GridRowLayoutItem *> items;
    items.reserve(m_slotCount);
    for (int i = 0; i < m_slotCount; ++i)
        items.append(m_slots.at(i).item);
    return items;
}

void GridRowsLayoutEngine::printRows(QPainter &painter, int *extent)
{
    const GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    for (GridRowLayoutItem *item : slotItems()) {
        if (!item)
            continue;
        painter.save();
        // Adds to the caller's value: three rows of height 24, each a line start, raise it by 72.
        if (item->isLineStart() && extent)
            *extent += horizontal ? item->rect().height() : item->rect().width();
        if (GraphicPrimitive *header = item->rowHeaderGP(); header && header->visibility()) {
            // Header and row are both placed from the same origin, so the header's shift must be
            // undone first. With the header at (0, 48) and the row at (16, 48), the row would
            // otherwise land at (16, 96).
            painter.save();
            painter.translate(header->rect().topLeft());
            header->print(painter);
            painter.restore();
        }
        GraphicPrimitive *shown = nullptr;
        if (item->kind() == GridRowLayoutItem::DataRow)
            shown = item->dataRowGP();
        else if (item->kind() == GridRowLayoutItem::GroupRow)
            shown = item->groupRowGP();
        else if (item->kind() == GridRowLayoutItem::GroupFooter)
            shown = item->groupFooterGP();
        // The row's primitives start after its row header.
        if (shown) {
            painter.translate(shown->rect().topLeft());
            shown->print(painter);
        }
        painter.restore();
    }
}

} // namespace Kavrin
