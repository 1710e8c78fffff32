/*
 * Answers questions about a band's place in the band tree without storing that tree. Parent, index
 * and ancestry are forwarded to the banded view, while child bands and columns are read from the
 * group item that the header layout keeps for the band. Since bands() and columns() test the same
 * bottom-band flag in opposite ways, at most one of them returns anything. The class also fills
 * the style option from which a band header is drawn.
 */
#include "kavrin/grid/views/GridTableBand.h"

#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableBandPrimitive.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"

#include <QStyle>
#include <QStyleOptionHeader>

namespace Kavrin {

GridTableBand::GridTableBand(GridBandedTableView *view, const QString &caption)
    : GridColumnBase(view, caption)
{
}

GridTableBand::~GridTableBand() = default;

GridBandedTableView *GridTableBand::view() const
{
    // The constructor accepts nothing but a GridBandedTableView, which is what makes this downcast
    // valid.
    return static_cast<GridBandedTableView *>(GridColumnBase::view());
}

int GridTableBand::bandIndex() const
{
    return view()->getBandIndex(parentBand());
}

void GridTableBand::setBandIndex(int index)
{
    view()->setParentBandIndex(this, index);
}

GridTableBand *GridTableBand::parentBand() const
{
    return view()->parentBandOf(this);
}

bool GridTableBand::isDescendant(const GridTableBand *band) const
{
    return view()->isBandAbove(this, band);
}

GridTableBand *GridTableBand::getParentBand(const GridColumnBase *object)
{
    // A null object fails both casts and falls through to the null result, so callers need not
    // test it first.
    if (auto *band = qobject_cast<const GridTableBand *>(object))
        return band->parentBand();
    if (auto *column = qobject_cast<const GridBandedTableColumn *>(object))
        return column->parentBand();
    return nullptr;
}

int GridTableBand::depth() const
{
    int depth = 0;
    // Counts the steps up to the root: for a band under B, with B under root A, the loop visits B
    // and then A and returns 2. It ends because a band is never placed under itself or its own
    // bands.
    for (const GridTableBand *band = parentBand(); band; band = band->parentBand())
        ++depth;
    return depth;
}

bool GridTableBand::isRootBand() const
{
    return !parentBand();
}

namespace {

const GridGroupColumnHeaderItem *bandItem(const GridTableBand *band, GridColumnHeaderLayout *header)
{
    const GridColumnHeaderItem *item = header ? header->getItem(band) : nullptr;
    // The isGroup() test must come before the cast. A missing layout, a missing item and a
    // non-group item all become null, so callers make a single check.
    return item && item->isGroup() ? static_cast<const GridGroupColumnHeaderItem *>(item) : nullptr;
}

} // namespace

bool GridTableBand::isBottomBand() const
{
    const GridGroupColumnHeaderItem *item = bandItem(this, headerLayout());
    return item && item->isBottomBand();
}

QList<GridTableBand *> GridTableBand::bands() const
{
    QList<GridTableBand *> result;
    const GridGroupColumnHeaderItem *item = bandItem(this, headerLayout());
    // Children of a bottom band are columns, so the cast below is valid only past this test.
    if (!item || item->isBottomBand())
        return result;
    for (const GridColumnHeaderItem *child : item->children())
        result.append(static_cast<GridTableBand *>(child->object()));
    return result;
}

QList<GridBandedTableColumn *> GridTableBand::columns() const
{
    QList<GridBandedTableColumn *> result;
    const GridGroupColumnHeaderItem *item = bandItem(this, headerLayout());
    // The reverse of the test in bands(): past it the children are columns. A band without a
    // header item yields an empty list from both methods.
    if (!item || !item->isBottomBand())
        return result;
    for (const GridColumnHeaderItem *child : item->children())
        result.append(static_cast<GridBandedTableColumn *>(child->object()));
    return result;
}

GridTableBandPrimitive *GridTableBand::columnGP() const
{
    GridBandedTableHeaderPanelPrimitive *panel = view()->bandedHeaderPanelGP();
    return panel ? static_cast<GridTableBandPrimitive *>(panel->getColumnPrimitive(this)) : nullptr;
}

void GridTableBand::bestFit(BestFitMode mode)
{
    GridColumnHeaderLayout *header = headerLayout();
    if (!header)
        return;
    header->bestFitColumn(this, mode);
    view()->requestUpdateLayout(false);
}

void GridTableBand::initStyleOption(QStyleOptionHeader &option) const
{
    GridBase *grid = view()->grid();
    // Must come first, since it fills the state and rectangle from the grid widget and later lines
    // replace them. The state is assigned, not merged, so the grid's own focus or hover does not
    // show on the header.
    option.initFrom(grid);
    option.state = QStyle::State_Active;
    if (grid->isEnabled())
        option.state |= QStyle::State_Enabled;
    option.orientation = textOrientation();
    option.icon = icon();
    option.iconAlignment = iconAlignment();
    option.textAlignment = textAlignment();
    option.selectedPosition = QStyleOptionHeader::SelectedPosition(0);
    option.sortIndicator = QStyleOptionHeader::None;
    option.section = index();

    option.position = QStyleOptionHeader::SectionPosition(headerSectionPosition());

    // The header adds the pointer's states as it paints.
    const GridTableBandPrimitive *header = columnGP();
    // The rectangle is in the header's own coordinates, starting at 0,0. A band without a header
    // primitive gets a 30 by 24 rectangle instead.
    option.rect = header ? QRect(QPoint(0, 0), header->size()) : QRect(0, 0, 30, 24);
    option.text = caption();
}

void GridTableBand::click(QMouseEvent *event)
{
    Q_UNUSED(event);
}

QString GridTableBand::getToolTipText() const
{
    const GridBandedTableViewOptions *options = view()->bandedOptions();
    return options && options->bandHeaderHints() ? toolTip() : QString();
}

} // namespace Kavrin
