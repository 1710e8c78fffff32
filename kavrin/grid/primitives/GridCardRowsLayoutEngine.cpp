/*
 * Flows cards into lines and closes each line by spreading its leftover space. beginLayout sets
 * the cursors and the state of the open line, placeRow takes the rows one at a time and moves
 * scrolledCursor along the line or on to the next one, and endLayout settles the line still open.
 * The open line's start slot and extent carry over between placeRow calls, so a pass has to keep
 * this order. Geometry is worked out as along and across the line, so one set of rules serves both
 * orientations.
 */
#include "kavrin/grid/primitives/GridCardRowsLayoutEngine.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridCardRowLayoutItem.h"
#include "kavrin/grid/primitives/GridRowSplitterPrimitive.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

namespace Kavrin {

namespace {

bool isCard(int kind)
{
    return kind == GridRowLayoutItem::DataRow || kind == GridRowLayoutItem::PinnedRow;
}

// Along the line is x in horizontal card views and y in vertical ones.
int startAlong(const QRect &rect, bool horizontal)
{
    return horizontal ? rect.left() : rect.top();
}

int extentAlong(const QRect &rect, bool horizontal)
{
    return horizontal ? rect.width() : rect.height();
}

int extentAcross(const QRect &rect, bool horizontal)
{
    return horizontal ? rect.height() : rect.width();
}

} // namespace

GridCardRowsLayoutEngine::GridCardRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rowsGP)
    : GridRowsLayoutEngine(view, rowsGP)
{
}

bool GridCardRowsLayoutEngine::isHorizontal() const
{
    return view()->layout()->orientation() == Qt::Horizontal;
}

// sizingHeight must not be zero: it divides the extent in the fallback and again for group rows.
// With an extent of 500, cards 200 across and 3 per line, the cards need (500 / 200 + 2) * 3 = 12
// items.
int GridCardRowsLayoutEngine::poolItemsFor(int extent, int sizingHeight) const
{
    const auto *layout = static_cast<const GridCardViewPrimitive *>(view()->layout());
    const int perLine = layout->cardsPerLine();
    // Cards grow with automatic heights, never shrink: an empty card is the
    // shortest line of cards.
    const int across = isHorizontal() ? layout->cardHeight(GridRow()) : layout->cardWidth();
    if (across <= 0)
        return extent / sizingHeight * perLine;
    // The two extra lines cover those cut off at either end: an extent of 500 scrolled 150 into a
    // line of 200 shows pieces of 50, 200, 200 and 50, which is four lines.
    int items = (extent / across + 2) * perLine;
    const GridModelController *controller = view()->modelController();
    if (controller && controller->groupingDepth() > 0)
        items += extent / sizingHeight;
    return items;
}

void GridCardRowsLayoutEngine::beginLayout(int rowWidth, int extent, int firstRowOffset, bool forceItemLayout)
{
    GridRowsLayoutEngine::beginLayout(rowWidth, extent, firstRowOffset, forceItemLayout);
    GridViewPrimitiveBase *layout = view()->layout();
    QRect scrolled = layout->scrollableRowsRect();
    const bool print = isPrintMode();
    const int newRowLine = !print && view()->options()->newRowPlace() == AtBeginning
        ? layout->newRowHeight() + GridRowSplitterPrimitive::Thickness
        : 0;
    if (isHorizontal()) {
        if (print)
            scrolled.moveTop(0);
        // The first line starts before the area by the part of it that is already scrolled away.
        scrolledCursor = QRect(0, scrolled.top() - firstRowOffset, rowWidth, 0);
        beginPinnedCursor = QRect(0, newRowLine, rowWidth, 0);
        endPinnedCursor = QRect(0, scrolled.top() + scrolled.height() + GridRowSplitterPrimitive::Thickness,
                                  rowWidth, 0);
    } else {
        if (print)
            scrolled.moveLeft(0);
        scrolledCursor = QRect(scrolled.left() - firstRowOffset, 0, 0, rowWidth);
        beginPinnedCursor = QRect(newRowLine, 0, 0, rowWidth);
        endPinnedCursor = QRect(scrolled.left() + scrolled.width() + GridRowSplitterPrimitive::Thickness, 0, 0,
                                  rowWidth);
    }
    m_lineStartSlot = 0;
    m_lineExtent = 0;
    m_cardsPerLine = static_cast<GridCardViewPrimitive *>(layout)->cardsPerLine();
}

bool GridCardRowsLayoutEngine::placeRow(const GridRow &row, bool groupFooter, int pinnedPosition, QRect *rect)
{
    Q_UNUSED(pinnedPosition);
    auto *layout = static_cast<GridCardViewPrimitive *>(view()->layout());
    const bool horizontal = isHorizontal();
    int along = 0;
    int across = 0;
    int indent = 0;
    if (groupFooter) {
        // Taking the full width makes a group row or footer wrap when anything stands before it on
        // the line, and makes the card after it wrap too.
        along = rowWidth();
        across = layout->groupFooterHeight(row);
    } else if (row.type() == GridRow::GroupRow) {
        along = rowWidth();
        across = layout->rowHeight(row, false);
    } else {
        indent = layout->getGroupIndent(row);
        along = layout->cardExtentAlong();
        across = layout->rowHeight(row, false);
    }

    QRect &cursor = scrolledCursor;
    const int start = startAlong(cursor, horizontal);
    // A card that does not fit starts the next line, and so does one past
    // the cards a line holds: a line longer than the cards need (the rows
    // area is wider) must not take more than the line counting gives it.
    // A card wider than the line still stands alone on it.
    const bool full = slotCount() - m_lineStartSlot >= m_cardsPerLine;
    // In a line of 700, cards of 200 start at 0, 200 and 400; the fourth would end at 800 and
    // wraps. At a start of 0 nothing wraps, otherwise an oversized card would leave an empty line
    // behind.
    const bool wrapped = start > 0 && (start + along > rowWidth() || full);
    if (wrapped) {
        if (horizontal)
            cursor.moveTo(0, cursor.top() + m_lineExtent);
        else
            cursor.moveTo(cursor.left() + m_lineExtent, 0);
        // The finished line's extent is spent here, before m_lineExtent is cleared for the new
        // line.
        setRemainingExtent(remainingExtent() - m_lineExtent);
        m_lineExtent = 0;
    }
    // The group indent widens just the first card of a line. The test follows the wrapping, so a
    // card moved to a new line gets it too.
    if (startAlong(cursor, horizontal) == 0 && !groupFooter && row.type() != GridRow::GroupRow)
        along += indent;

    if (horizontal)
        cursor.setSize(QSize(along, across));
    else
        cursor.setSize(QSize(across, along));
    if (rect)
        *rect = cursor;
    if (horizontal)
        cursor.translate(along, 0);
    else
        cursor.translate(0, along);
    m_lineExtent = qMax(m_lineExtent, across);

    // The finished line's free space is known only now that this row has failed to fit. This row
    // has no slot yet and will get index slotCount(), so the finished line ends one before it.
    if (wrapped) {
        alignLine(m_lineStartSlot, slotCount() - 1);
        m_lineStartSlot = slotCount();
    }
    // Extent is spent per finished line, so a partly visible line still takes all its cards. With
    // 500 to fill and lines of 200, starting the third leaves 100 and goes on; starting the fourth
    // leaves -100 and stops.
    return remainingExtent() + firstRowOffset() > 0;
}

void GridCardRowsLayoutEngine::endLayout()
{
    // No later row closes the last line, so it is aligned here. Without slots the range is empty
    // and alignLine returns at once.
    alignLine(m_lineStartSlot, slotCount() - 1);
    GridRowsLayoutEngine::endLayout();
}

void GridCardRowsLayoutEngine::alignLine(int first, int last)
{
    if (first < 0 || first > last || last >= slotCount() || !isCard(slotAt(first).kind))
        return;
    const GridCardViewOptions *options = GridCardViewOptions::get(view());
    if (!options)
        return;
    const bool horizontal = isHorizontal();
    const Qt::Alignment alignment = options->itemAlignment();
    const bool centred = alignment & (horizontal ? Qt::AlignHCenter : Qt::AlignVCenter);
    const bool atEnd = !centred && (alignment & (horizontal ? Qt::AlignRight : Qt::AlignBottom));
    const bool autoHeight = view()->options()->isRowAutoHeight();
    if (!centred && !atEnd && !autoHeight)
        return;

    int tallest = 0;
    for (int i = last; i >= first && isCard(slotAt(i).kind); --i)
        tallest = qMax(tallest, extentAcross(slotAt(i).rect, horizontal));

    const QRect &lastRect = slotAt(last).rect;
    // Measured before the loop below moves the last card, since lastRect refers to the slot
    // itself. An overfull line counts as having no free space.
    const int free = qMax(0, rowWidth() - (startAlong(lastRect, horizontal) + extentAlong(lastRect, horizontal)));
    const int count = last - first + 1;
    // Three cards of 200 in a line of 700 leave 100 free, so centring gives 100 / 4 = 25: the
    // first card grows to 225, the second moves by 50 to 250 and the third by 75 to 475, ending at
    // 675.
    const int gap = centred ? free / (count + 1) : atEnd ? free : 0;

    for (int i = last; i >= first; --i) {
        RowSlot &slot = slotRef(i);
        if (!isCard(slot.kind))
            break;
        QRect &r = slot.rect;
        if (autoHeight) {
            if (horizontal)
                r.setHeight(tallest);
            else
                r.setWidth(tallest);
        }
        const int position = i - first;
        // The first card grows by the gap and draws its content that much
        // further on; the others move, so that the gaps come out equal.
        if (position == 0) {
            if (horizontal)
                r.setWidth(r.width() + gap);
            else
                r.setHeight(r.height() + gap);
            continue;
        }
        const int shift = centred ? gap * (position + 1) : gap;
        r.translate(horizontal ? shift : 0, horizontal ? 0 : shift);
    }
}

void GridCardRowsLayoutEngine::removeColumnCells(GridColumnBase *column)
{
    for (int i = 0; i < itemCount(); ++i)
        itemAt(i)->removeColumn(column);
    if (newRowItem())
        newRowItem()->removeColumn(column);
}

// The casts rely on createItem making this engine's items GridCardRowLayoutItem.
void GridCardRowsLayoutEngine::updateColumnCells(GridColumnBase *column)
{
    for (int i = 0; i < itemCount(); ++i)
        static_cast<GridCardRowLayoutItem *>(itemAt(i))->updateCellButtons(column);
    if (newRowItem())
        static_cast<GridCardRowLayoutItem *>(newRowItem())->updateCellButtons(column);
}

GridRowLayoutItem *GridCardRowsLayoutEngine::createItem()
{
    return new GridCardRowLayoutItem(this);
}

} // namespace Kavrin
