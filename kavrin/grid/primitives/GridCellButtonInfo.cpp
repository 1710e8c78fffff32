/*
 * Measures a column's cell button and fills the style option that describes it. initStyleOption
 * combines the grid's style, the view's zoom and the button's own icon and text, and updateWidth
 * passes that option to the style and keeps the resulting width. The stored width does not follow
 * a change of zoom or cell font until updateWidth runs again.
 */
#include "kavrin/grid/primitives/GridCellButtonInfo.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionToolButton>

#include <cmath>

namespace Kavrin {

GridCellButtonInfo::GridCellButtonInfo(GridColumn *column, int kind, const QIcon &icon, const QString &text,
                                       const QString &toolTip, int position, int activatePolicy)
    : m_column(column),
      m_kind(kind),
      m_icon(icon),
      m_text(text),
      m_toolTip(toolTip),
      m_position(position),
      m_activatePolicy(activatePolicy)
{
    // Measuring reads the column's view and its grid, so the column must already belong to a view.
    updateWidth();
}

void GridCellButtonInfo::initStyleOption(QStyleOptionToolButton *option) const
{
    GridViewBase *view = m_column->viewBase();
    QWidget *grid = view->grid();
    const GridViewOptions *options = view->options();
    const double zoom = options ? options->zoomFactor() : 1.0;

    // Comes first because initFrom overwrites the state and the font metrics that later lines set.
    option->initFrom(grid);
    option->arrowType = Qt::NoArrow;
    option->features = QStyleOptionToolButton::None;
    option->subControls = QStyle::SC_ToolButton;
    option->activeSubControls |= QStyle::SC_ToolButton;

    // A 16 pixel icon at zoom 1.25 becomes 20 pixels.
    const int side = int(std::lround(grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) * zoom));
    option->iconSize = QSize(side, side);
    option->icon = m_icon;
    if (option->icon.isNull()) {
        static const GridThemeManager::IconKind kindIcons[] = {
            GridThemeManager::CellButtonMoreIcon, GridThemeManager::CellButtonRefreshIcon,
            GridThemeManager::RemoveRowIcon, GridThemeManager::CellButtonCalendarIcon};
        // Other kinds have no stock icon and leave the option without one.
        if (m_kind >= 0 && m_kind < 4)
            option->icon = kvr_getGridIcon(kindIcons[m_kind], option->iconSize, grid);
    }

    option->font = kvr_zoomedFont(options ? options->cellFont() : grid->font(), zoom);
    // initFrom took the metrics of the grid's own font; without this line the text would be
    // measured unzoomed.
    option->fontMetrics = QFontMetrics(option->font);
    option->text = m_text;
    option->toolButtonStyle = m_text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
    if (options && options->isCellButtonAutoRaise())
        option->state |= QStyle::State_AutoRaise;
}

void GridCellButtonInfo::updateWidth()
{
    QWidget *grid = m_column->viewBase()->grid();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // With a 16 pixel icon and a 30 pixel text the contents are 16 + 30 + 3 = 49 wide, to which
    // the style adds its own frame.
    QSize contents = option.iconSize;
    if (!m_text.isEmpty())
        contents.rwidth() += option.fontMetrics.size(Qt::TextSingleLine, m_text).width() + 3;
    m_width = grid->style()->sizeFromContents(QStyle::CT_ToolButton, &option, contents, grid).width();
}

} // namespace Kavrin
