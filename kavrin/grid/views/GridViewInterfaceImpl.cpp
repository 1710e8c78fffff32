/*
 * Carries the controller's requests to the view. Notifications are forwarded as method calls or
 * emitted as the view's own signals, and questions are answered from the view's columns and
 * options. Model changes become column changes: a reset arrives as modelAboutToBeReset, which ends
 * editing and may drop the columns, followed by modelReset, which may create them again and asks
 * for a new layout. Columns are matched to the model through their data binding, so columns that
 * are not a GridColumn are passed over.
 */
#include "kavrin/grid/views/GridViewInterfaceImpl.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

GridViewInterfaceImpl::GridViewInterfaceImpl(GridViewBase *view)
    : m_view(view)
{
}

void GridViewInterfaceImpl::controllerChanging()
{
    m_view->controllerChanging();
}

void GridViewInterfaceImpl::controllerChanged(GridModelController::ChangeFlags flags)
{
    m_view->controllerChanged(flags);
}

void GridViewInterfaceImpl::raiseRelationConnecting(RelationEventArgs *args)
{
    emit m_view->relationConnecting(args);
}

void GridViewInterfaceImpl::raiseGroupExpanding(GridModelGroup *group, bool &allow)
{
    // The reference runs through to the slots: what a directly connected slot writes into allow is
    // there for the caller when emit returns. With several slots the last write wins.
    emit m_view->groupExpanding(group, allow);
}

void GridViewInterfaceImpl::raiseGroupExpanded(GridModelGroup *group)
{
    emit m_view->groupExpanded(group);
}

void GridViewInterfaceImpl::raiseGroupCollapsing(GridModelGroup *group, bool &allow)
{
    emit m_view->groupCollapsing(group, allow);
}

void GridViewInterfaceImpl::raiseGroupCollapsed(GridModelGroup *group)
{
    emit m_view->groupCollapsed(group);
}

void GridViewInterfaceImpl::raiseFilterActivated()
{
    emit m_view->filterActivated();
}

void GridViewInterfaceImpl::raiseFilterDeactivated()
{
    emit m_view->filterDeactivated();
}

void GridViewInterfaceImpl::raiseSelectionChanged(GridSelection *selection, GridSelection *oldSelection)
{
    emit m_view->selectionChanged(selection, oldSelection);
}

GridModelDataBinding *GridViewInterfaceImpl::dataBinding(int viewColumn)
{
    // qobject_cast gives null for a missing column as well as for one of another type, so both end
    // in a null binding.
    auto *column = qobject_cast<GridColumn *>(m_view->getColumn(viewColumn));
    return column ? column->dataBinding() : nullptr;
}

int GridViewInterfaceImpl::getFocusedColumnIndex()
{
    // The answer is the index of the view's first column, or -1 when there is none.
    GridColumn *first = m_view->getFirstColumn();
    return first ? m_view->getColumnIndex(first) : -1;
}

QString GridViewInterfaceImpl::getColumnCaption(int modelColumn)
{
    GridColumnBase *column = m_view->getColumnByModelColumn(modelColumn);
    return column ? column->caption() : QString();
}

QString GridViewInterfaceImpl::getColumnText(int modelColumn, const QVariant &value)
{
    // Columns format through their editor repositories, which arrive with the
    // in-place editors; until then a value reads as its plain text.
    if (!m_view->getColumnByModelColumn(modelColumn))
        return QString();
    return value.toString();
}

void GridViewInterfaceImpl::modelAboutToBeReset(bool resetColumns)
{
    // Editing ends on every reset, even when the columns stay, as the edited row belongs to the
    // data about to go. The focused cell is cleared before the columns are removed. All of it lies
    // between beginUpdate and endUpdate, which must stay paired.
    GridViewBasePrivate *d = m_view->kvr_d();
    m_view->beginUpdate();
    m_view->cancelEditing();
    if (resetColumns) {
        d->focusedCell = GridCell();
        m_view->hideFilterPanel();
        m_view->removeColumns();
    }
    m_view->endUpdate();
}

void GridViewInterfaceImpl::modelReset()
{
    if (m_view->isDestroying())
        return;
    // Options may be null here; then no columns are created, but the layout is still requested.
    if (m_view->options() && m_view->options()->isAutoCreateColumns())
        m_view->addColumns();
    m_view->requestUpdateLayout();
}

void GridViewInterfaceImpl::columnInserted(int modelColumn)
{
    m_view->addColumn(modelColumn, QString());
}

void GridViewInterfaceImpl::columnRemoved(GridModelDataBinding *binding)
{
    for (GridColumnBase *column : m_view->columns()) {
        if (auto *bound = qobject_cast<GridColumn *>(column); bound && bound->dataBinding() == binding) {
            // Return right after the removal: the list being walked may have just changed.
            m_view->removeColumn(bound->index());
            return;
        }
    }
}

void GridViewInterfaceImpl::headerDataChanged(GridModelDataBinding *binding, Qt::Orientation orientation,
                                              const QVariant &value)
{
    // Captions come from horizontal headers alone; the first column bound to the binding takes the
    // new text and the search ends.
    if (orientation != Qt::Horizontal)
        return;
    for (GridColumnBase *column : m_view->columns()) {
        if (auto *bound = qobject_cast<GridColumn *>(column); bound && bound->dataBinding() == binding) {
            bound->setCaption(value.toString());
            return;
        }
    }
}

int GridViewInterfaceImpl::keepGroupLevelExpanded()
{
    // Without options the level is 0.
    return m_view->options() ? m_view->options()->keepGroupLevelExpanded() : 0;
}

bool GridViewInterfaceImpl::isDestroying()
{
    return m_view->isDestroying();
}

bool GridViewInterfaceImpl::isTreeGrid()
{
    return kvr_isTreeGrid(m_view);
}

bool GridViewInterfaceImpl::showWaitCursor()
{
    return m_view->options() && m_view->options()->isShowWaitCursor();
}

} // namespace Kavrin
