/*
 * Stores the settings special to table views and tells the view when one changes. Setters that
 * affect geometry ask for a new layout, the separator setters ask for a repaint, and a few, such
 * as the tooltip's, just store. The getters for automatic width and for the separator ask the
 * grid's style sheet first and fall back to the member, so a setter can change the member without
 * changing what its getter returns. Without a view the values are still stored, and the
 * notifications do nothing.
 */
#include "kavrin/grid/views/GridTableViewOptions.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridStyleSheetInfo.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

namespace Kavrin {

using Sheet = GridStyleSheetInfo;

GridTableViewOptions::GridTableViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view),
      m_fixedSeparatorPen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
{
}

GridTableViewOptions::~GridTableViewOptions() = default;

GridTableViewOptions *GridTableViewOptions::get(GridViewBase *view)
{
    // qobject_cast also yields null for a null view, so a caller may pass one and needs to check
    // only the result.
    auto *table = qobject_cast<GridTableView *>(view);
    return table ? table->tableOptions() : nullptr;
}

void GridTableViewOptions::updateOptions(Changes changes)
{
    Q_UNUSED(changes);
}

GridBase *GridTableViewOptions::grid() const
{
    return view() ? view()->grid() : nullptr;
}

void GridTableViewOptions::requestRelayout()
{
    if (view())
        view()->requestUpdateLayout(false);
}

void GridTableViewOptions::repaintView()
{
    // A view that has no layout has nothing to repaint. No new layout is requested here, as the
    // separator is drawn over the areas.
    if (view() && view()->layout())
        view()->layout()->update();
}

bool GridTableViewOptions::columnAutoWidth() const
{
    if (GridBase *widget = grid()) {
        // An invalid value means the sheet says nothing about this option. A sheet that says false
        // therefore still wins over a stored true.
        const QVariant &sheet = widget->styleSheetValue(Sheet::ColumnAutoWidth);
        if (sheet.isValid())
            return Sheet::convertValue<bool>(sheet);
    }
    return m_columnAutoWidth;
}

void GridTableViewOptions::setColumnAutoWidth(bool autoWidth)
{
    if (!view()) {
        m_columnAutoWidth = autoWidth;
        return;
    }
    // The bracket lives until the function returns, so both the assignment and the layout request
    // fall inside it. It needs a view, hence the early exit above.
    GridViewUpdateBracket bracket(view());
    m_columnAutoWidth = autoWidth;
    requestRelayout();
}

void GridTableViewOptions::setColumnsHeader(bool visible)
{
    m_columnsHeader = visible;
    requestRelayout();
}

void GridTableViewOptions::setColumnsQuickMenuVisible(bool visible)
{
    if (m_columnsQuickMenuVisible == visible)
        return;
    m_columnsQuickMenuVisible = visible;
    requestRelayout();
}

void GridTableViewOptions::setColumnsQuickCustomization(bool enabled)
{
    if (m_columnsQuickCustomization == enabled)
        return;
    m_columnsQuickCustomization = enabled;
    requestRelayout();
}

void GridTableViewOptions::setColumnsQuickCustomizationToolTip(const QString &toolTip)
{
    m_columnsQuickCustomizationToolTip = toolTip;
}

void GridTableViewOptions::setRowsQuickSelection(bool enabled)
{
    if (m_rowsQuickSelection == enabled)
        return;
    m_rowsQuickSelection = enabled;
    requestRelayout();
}

void GridTableViewOptions::setRowFrozenButtonVisible(bool visible)
{
    m_rowFrozenButtonVisible = visible;
    requestRelayout();
}

void GridTableViewOptions::setFrozenPlaceQuickSelection(bool enabled)
{
    m_frozenPlaceQuickSelection = enabled;
    requestRelayout();
}

void GridTableViewOptions::setColumnsQuickCustomizationMaxDropDownCount(int count)
{
    if (m_columnsQuickCustomizationMaxDropDownCount == count)
        return;
    m_columnsQuickCustomizationMaxDropDownCount = count;
}

QPen GridTableViewOptions::fixedSeparatorPen() const
{
    GridBase *widget = grid();
    if (!widget)
        return m_fixedSeparatorPen;
    const QVariant &style = widget->styleSheetValue(Sheet::FixedSeparatorStyle);
    const QVariant &color = widget->styleSheetValue(Sheet::FixedSeparatorColor);
    const QVariant &width = widget->styleSheetValue(Sheet::FixedSeparatorWidth);
    if (!style.isValid() && !color.isValid() && !width.isValid())
        return m_fixedSeparatorPen;
    // Working on a copy keeps the own pen intact for the time the sheet no longer sets anything. A
    // sheet with only a width of 3 gives the default pen's black solid line, 3 wide, with its cap
    // and join unchanged.
    QPen pen = m_fixedSeparatorPen;
    if (style.isValid())
        pen.setStyle(kvr_toPenStyle(Sheet::convertValue<int>(style)));
    if (color.isValid())
        pen.setColor(Sheet::convertValue<QColor>(color));
    if (width.isValid())
        pen.setWidth(Sheet::convertValue<int>(width));
    return pen;
}

void GridTableViewOptions::setFixedSeparatorPen(const QPen &pen)
{
    m_fixedSeparatorPen = pen;
    repaintView();
}

QColor GridTableViewOptions::fixedSeparatorColor() const
{
    return fixedSeparatorPen().color();
}

void GridTableViewOptions::setFixedSeparatorColor(const QColor &color)
{
    // This changes the own pen only; while a style sheet sets the colour, fixedSeparatorColor()
    // goes on returning the sheet's.
    m_fixedSeparatorPen.setColor(color);
    repaintView();
}

int GridTableViewOptions::fixedSeparatorWidth() const
{
    // Same precedence as in fixedSeparatorPen(): a sheet width of 5 is returned even when the own
    // pen has 2.
    if (GridBase *widget = grid()) {
        const QVariant &width = widget->styleSheetValue(Sheet::FixedSeparatorWidth);
        if (width.isValid())
            return Sheet::convertValue<int>(width);
    }
    return m_fixedSeparatorPen.width();
}

void GridTableViewOptions::setFixedSeparatorWidth(int width)
{
    m_fixedSeparatorPen.setWidth(width);
    repaintView();
}

void GridTableViewOptions::setColumnHorSizingEnabled(bool enabled)
{
    m_columnHorSizingEnabled = enabled;
}

void GridTableViewOptions::setShowResizeContent(bool show)
{
    m_showResizeContent = show;
}

void GridTableViewOptions::setRowSizingEnabled(bool enabled)
{
    if (m_rowSizingEnabled == enabled)
        return;
    m_rowSizingEnabled = enabled;
    requestRelayout();
}

} // namespace Kavrin
