/*
 * Declares the adapter through which a model controller talks to a grid view without knowing its
 * class. The controller holds the abstract interface, and each override reaches the view through
 * the one stored pointer; no other state is kept, so answers reflect the view at the time of the
 * call.
 */
#pragma once

#include "kavrin/grid/GridViewInterface.h"

namespace Kavrin {

class GridViewBase;

// The controller's way back to its view: every call goes on to the view.
class GridViewInterfaceImpl : public GridViewInterface
{
public:
    // The view must not be null: the overrides use the pointer without testing it.
    explicit GridViewInterfaceImpl(GridViewBase *view);

    void controllerChanging() override;
    void controllerChanged(GridModelController::ChangeFlags flags) override;
    void raiseRelationConnecting(RelationEventArgs *args) override;
    void raiseGroupExpanding(GridModelGroup *group, bool &allow) override;
    void raiseGroupExpanded(GridModelGroup *group) override;
    void raiseGroupCollapsing(GridModelGroup *group, bool &allow) override;
    void raiseGroupCollapsed(GridModelGroup *group) override;
    void raiseFilterActivated() override;
    void raiseFilterDeactivated() override;
    void raiseSelectionChanged(GridSelection *selection, GridSelection *oldSelection) override;
    GridModelDataBinding *dataBinding(int viewColumn) override;
    int getFocusedColumnIndex() override;
    QString getColumnCaption(int modelColumn) override;
    QString getColumnText(int modelColumn, const QVariant &value) override;
    void modelAboutToBeReset(bool resetColumns) override;
    void modelReset() override;
    void columnInserted(int modelColumn) override;
    void columnRemoved(GridModelDataBinding *binding) override;
    void headerDataChanged(GridModelDataBinding *binding, Qt::Orientation orientation,
                           const QVariant &value) override;
    int keepGroupLevelExpanded() override;
    bool isDestroying() override;
    bool isTreeGrid() override;
    bool showWaitCursor() override;

    GridViewBase *view() const { return m_view; }

private:
    // Not owned and not tracked: the view has to outlive any call made through this object.
    GridViewBase *m_view;
};

} // namespace Kavrin
