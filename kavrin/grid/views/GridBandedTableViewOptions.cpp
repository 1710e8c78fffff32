/*
 * Keeps the settings for the bands of a banded table view. Setters store their value, and those
 * that call requestRelayout() also ask the view for a new layout; the others are simply read when
 * next needed, as the view's move and sizing checks do. The band font and pen lean on the columns'
 * settings in different ways: the font is copied when updateOptions() runs, the pen is looked up
 * at each reading.
 */
#include "kavrin/grid/views/GridBandedTableViewOptions.h"

#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

namespace Kavrin {

GridBandedTableViewOptions::GridBandedTableViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view)
{
}

GridBandedTableViewOptions::~GridBandedTableViewOptions() = default;

GridBandedTableViewOptions *GridBandedTableViewOptions::get(GridViewBase *view)
{
    // qobject_cast also gives null for a null view, so callers need not test first.
    auto *banded = qobject_cast<GridBandedTableView *>(view);
    return banded ? banded->bandedOptions() : nullptr;
}

void GridBandedTableViewOptions::updateOptions(Changes changes)
{
    if (changes != AllChanged && changes != FontChanged)
        return;
    if (!view() || !view()->options())
        return;
    // This replaces a font stored by setBandFont(). Setting the weight also marks it as set in the
    // font's resolve mask, which lets bold win over the grid's font in the view's getColumnFont().
    QFont font = view()->options()->columnFont();
    font.setWeight(QFont::Bold);
    m_bandFont = font;
}

void GridBandedTableViewOptions::requestRelayout()
{
    if (view())
        view()->requestUpdateLayout(false);
}

void GridBandedTableViewOptions::setBandsHeader(bool visible)
{
    m_bandsHeader = visible;
    requestRelayout();
}

void GridBandedTableViewOptions::setBandsQuickMenuVisible(bool visible)
{
    m_bandsQuickMenuVisible = visible;
}

void GridBandedTableViewOptions::setBandsQuickCustomization(bool enabled)
{
    m_bandsQuickCustomization = enabled;
    requestRelayout();
}

void GridBandedTableViewOptions::setBandsQuickCustomizationToolTip(const QString &toolTip)
{
    m_bandsQuickCustomizationToolTip = toolTip;
}

void GridBandedTableViewOptions::setBandHeaderHints(bool hints)
{
    m_bandHeaderHints = hints;
}

void GridBandedTableViewOptions::setBandsQuickCustomizationMaxDropDownCount(int count)
{
    m_bandsQuickCustomizationMaxDropDownCount = count;
    auto *banded = qobject_cast<GridBandedTableView *>(view());
    // The count is kept even when no header panel exists; only an existing button is told at once.
    if (GridBandedTableHeaderPanelPrimitive *panel = banded ? banded->bandedHeaderPanelGP() : nullptr)
        panel->quickBandsButton()->setMaxViewItemCount(count);
}

void GridBandedTableViewOptions::setBandHidingEnabled(bool enabled)
{
    m_bandHidingEnabled = enabled;
}

void GridBandedTableViewOptions::setBandMovingEnabled(bool enabled)
{
    m_bandMovingEnabled = enabled;
}

void GridBandedTableViewOptions::setChangeNestedBandOnMoving(bool enabled)
{
    m_changeNestedBandOnMoving = enabled;
}

void GridBandedTableViewOptions::setChangeColumnRowOnMoving(bool enabled)
{
    m_changeColumnRowOnMoving = enabled;
}

void GridBandedTableViewOptions::setColumnVerSizingEnabled(bool enabled)
{
    m_columnVerSizingEnabled = enabled;
}

void GridBandedTableViewOptions::setBandHorSizingEnabled(bool enabled)
{
    m_bandHorSizingEnabled = enabled;
}

QPen GridBandedTableViewOptions::bandPen() const
{
    // A pen equal to a default QPen counts as none, so setBandPen(QPen()) brings back the columns'
    // pen.
    if (m_bandPen == QPen() && view() && view()->options())
        return view()->options()->columnPen();
    return m_bandPen;
}

void GridBandedTableViewOptions::setBandPen(const QPen &pen)
{
    m_bandPen = pen;
}

void GridBandedTableViewOptions::setBandFont(const QFont &font)
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    // With a grid at hand the font is made for it as its paint device, so its metrics fit the
    // grid's resolution.
    m_bandFont = grid ? QFont(font, grid) : font;
    requestRelayout();
}

void GridBandedTableViewOptions::setBandHeight(int height)
{
    m_bandHeight = height;
    requestRelayout();
}

void GridBandedTableViewOptions::setIgnoreRowSpanForCells(bool ignore)
{
    m_ignoreRowSpanForCells = ignore;
    requestRelayout();
}

} // namespace Kavrin
