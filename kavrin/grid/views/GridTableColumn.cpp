/*
 * Gives a table column two checkable actions that fix it at either end of the view, and keeps them
 * in step with its fixed position. A triggered action runs its slot, which sets the position and
 * then calls updateActions() to refresh both check marks. Header lookup and best fit go through
 * the view's layout, and do nothing or give null while there is none.
 */
#include "kavrin/grid/views/GridTableColumn.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QAbstractItemModel>
#include <QAction>

namespace Kavrin {

GridTableColumn::GridTableColumn(GridTableView *view, int modelColumn, const QString &caption)
    : GridColumn(view, modelColumn, caption)
{
    // The texts follow the layout's orientation when the column is made.
    const bool horizontal = !view->layout() || view->layout()->orientation() == Qt::Horizontal;
    // The column is the parent of both actions, so Qt deletes them with it. Without a layout the
    // horizontal wording is used.
    m_fixedLeftAction = new QAction(
        horizontal ? GridBase::tr_compatible("Fixed At Left") : GridBase::tr_compatible("Fixed At Top"), this);
    m_fixedRightAction = new QAction(
        horizontal ? GridBase::tr_compatible("Fixed At Right") : GridBase::tr_compatible("Fixed At Bottom"), this);
    m_fixedLeftAction->setCheckable(true);
    m_fixedRightAction->setCheckable(true);
    actionGroup().append(m_fixedLeftAction);
    actionGroup().append(m_fixedRightAction);
    // The triggered signal is not emitted by setChecked(), so updateActions() can change the check
    // marks without running these slots again.
    connect(m_fixedLeftAction, SIGNAL(triggered(bool)), this, SLOT(fixedLeftChecked(bool)));
    connect(m_fixedRightAction, SIGNAL(triggered(bool)), this, SLOT(fixedRightChecked(bool)));
}

GridTableColumn::~GridTableColumn() = default;

GridTableView *GridTableColumn::view() const
{
    return static_cast<GridTableView *>(GridColumn::view());
}

GridTableColumnPrimitive *GridTableColumn::columnGP() const
{
    GridTableViewPrimitive *layout = view()->layout();
    return layout ? layout->columnPrimitive(this) : nullptr;
}

QString GridTableColumn::getToolTipText() const
{
    const GridViewOptions *options = view()->options();
    if (!options || !options->isColumnHeaderHints())
        return QString();
    // A valid tool tip from the model wins over the column's own, even when its text is empty. The
    // model is asked for its horizontal header whatever the view's orientation, because
    // modelColumn() is a column number.
    if (QAbstractItemModel *model = view()->model()) {
        const QVariant hint = model->headerData(modelColumn(), Qt::Horizontal, Qt::ToolTipRole);
        if (hint.isValid())
            return hint.toString();
    }
    return toolTip();
}

void GridTableColumn::updateActions()
{
    GridThemeManager *theme = GridBase::themeManager();
    m_fixedLeftAction->setIcon(theme->getIcon(GridThemeManager::FixColumnLeftIcon));
    m_fixedRightAction->setIcon(theme->getIcon(GridThemeManager::FixColumnRightIcon));
    // Both marks derive from one position, so at most one is set.
    m_fixedLeftAction->setChecked(fixedPosition() == AtBeginning);
    m_fixedRightAction->setChecked(fixedPosition() == AtEnd);
}

void GridTableColumn::bestFit(BestFitMode mode)
{
    GridTableViewPrimitive *layout = view()->layout();
    if (!layout || !layout->headerLayout())
        return;
    layout->headerLayout()->bestFitColumn(this, mode);
    view()->requestUpdateLayout(false);
}

void GridTableColumn::fixedLeftChecked(bool checked)
{
    setFixedPosition(checked ? AtBeginning : NoPosition);
    // Refreshes the other action too: going from AtEnd to AtBeginning clears the right mark.
    updateActions();
}

void GridTableColumn::fixedRightChecked(bool checked)
{
    setFixedPosition(checked ? AtEnd : NoPosition);
    updateActions();
}

} // namespace Kavrin
