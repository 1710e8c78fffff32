/*
 * Holds the settings particular to card views and asks the view for a new layout when one that
 * affects geometry changes. The setters pass through store(), which compares, assigns and
 * requests; the title text bypasses it.
 */
#include "kavrin/grid/views/GridCardViewOptions.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCardView.h"

namespace Kavrin {

GridCardViewOptions::GridCardViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view), m_itemTitleText(GridBase::tr_compatible("Record"))
{
}

GridCardViewOptions::~GridCardViewOptions() = default;

GridCardViewOptions *GridCardViewOptions::get(GridViewBase *view)
{
    // The cast also yields null for a null view, so callers need only test the result.
    auto *card = qobject_cast<GridCardView *>(view);
    return card ? card->cardOptions() : nullptr;
}

void GridCardViewOptions::updateOptions(Changes changes)
{
    Q_UNUSED(changes);
}

void GridCardViewOptions::requestRelayout()
{
    if (view())
        view()->requestUpdateLayout(false);
}

// Assigning an equal value costs no layout pass.
template <typename T>
void GridCardViewOptions::store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    requestRelayout();
}

void GridCardViewOptions::setMinimumItemCount(int count)
{
    if (count == m_minimumItemCount)
        return;
    // Clamping can restore the current value: with 1 stored, 0 becomes 1 and store() stops there.
    store(m_minimumItemCount, qMax(1, count));
}

void GridCardViewOptions::setMaximumItemCount(int count)
{
    if (count == m_maximumItemCount)
        return;
    // Zero is kept, and cardsPerLine() then still gives one card.
    store(m_maximumItemCount, count < 0 ? -1 : count);
}

void GridCardViewOptions::setItemAlignment(Qt::Alignment alignment)
{
    store(m_itemAlignment, alignment);
}

void GridCardViewOptions::setItemMargin(int margin)
{
    store(m_itemMargin, margin);
}

void GridCardViewOptions::setItemPadding(int padding)
{
    store(m_itemPadding, padding);
}

void GridCardViewOptions::setItemWidth(int width)
{
    store(m_itemWidth, width);
}

void GridCardViewOptions::setItemTitleHeight(int height)
{
    store(m_itemTitleHeight, height);
}

void GridCardViewOptions::setItemTitleText(const QString &text)
{
    m_itemTitleText = text;
}

} // namespace Kavrin
