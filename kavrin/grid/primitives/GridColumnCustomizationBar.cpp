/*
 * Manages a list of column check boxes and switches their columns together. The bulk change sets
 * each column first and then its box, all inside one view update bracket.
 */
#include "kavrin/grid/primitives/GridColumnCustomizationBar.h"

#include "kavrin/grid/primitives/GridColumnCheckBox.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <QSignalBlocker>

namespace Kavrin {

GridColumnCustomizationBar::GridColumnCustomizationBar(GridViewBase *view, QWidget *parent)
    : ScrollWidgetBar(parent, Qt::Vertical), m_view(view)
{
}

GridColumnCustomizationBar::~GridColumnCustomizationBar() = default;

GridColumnCheckBox *GridColumnCustomizationBar::checkBox(int index) const
{
    // Null for an index out of range and also for a widget of another type, so callers test the
    // result.
    return index >= 0 && index < getWidgetCount() ? qobject_cast<GridColumnCheckBox *>(getWidget(index)) : nullptr;
}

void GridColumnCustomizationBar::setChecked(bool checked)
{
    if (getWidgetCount() == 0 || !m_view)
        return;
    GridViewUpdateBracket bracket(m_view);
    for (int i = getWidgetCount() - 1; i >= 0; --i) {
        GridColumnCheckBox *box = checkBox(i);
        if (!box)
            continue;
        if (GridColumnBase *column = box->column())
            column->setVisible(checked);
        // The column is already set, so the box changes silently: its toggle signals would make
        // listeners handle the same change again.
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
}

void GridColumnCustomizationBar::refreshLayout()
{
    updateItemsLayout();
    updateLayout();
}

QColor GridColumnCustomizationBar::getButtonColor()
{
    if (getWidgetCount() == 0)
        return QColor();
    // An empty list returns the invalid colour above instead of the theme's.
    return GridBase::themeManager()->palette().color(QPalette::Light);
}

} // namespace Kavrin
