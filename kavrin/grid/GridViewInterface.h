/*
 * Abstract boundary through which the grid controller reaches its view without depending on a
 * concrete class. Everything except the destructor is pure virtual, so an implementer must supply
 * it all. Control passes from controller to view, as notices of changes and as questions whose
 * answer comes back in a return value or a reference.
 */
#pragma once

#include "kavrin/grid/GridModelController.h"

#include <QString>
#include <QVariant>

namespace Kavrin {

class GridModelDataBinding;
class GridModelGroup;
class GridSelection;
class RelationEventArgs;

// What the controller asks of and tells its view; the controller owns it.
class GridViewInterface
{
public:
    // Virtual so that deleting the view through this type runs the implementer's destructor.
    virtual ~GridViewInterface() = default;

    virtual void controllerChanging() = 0;
    // ChangeFlags is nested in the controller class, which a forward declaration can't reach,
    // hence the full include.
    virtual void controllerChanged(GridModelController::ChangeFlags flags) = 0;
    virtual void raiseRelationConnecting(RelationEventArgs *args) = 0;
    // The reference lets the view write its answer back to the caller.
    virtual void raiseGroupExpanding(GridModelGroup *group, bool &allow) = 0;
    virtual void raiseGroupExpanded(GridModelGroup *group) = 0;
    virtual void raiseGroupCollapsing(GridModelGroup *group, bool &allow) = 0;
    virtual void raiseGroupCollapsed(GridModelGroup *group) = 0;
    virtual void raiseFilterActivated() = 0;
    virtual void raiseFilterDeactivated() = 0;
    virtual void raiseSelectionChanged(GridSelection *selection, GridSelection *oldSelection) = 0;
    virtual GridModelDataBinding *dataBinding(int viewColumn) = 0;
    virtual int getFocusedColumnIndex() = 0;
    virtual QString getColumnCaption(int modelColumn) = 0;
    virtual QString getColumnText(int modelColumn, const QVariant &value) = 0;
    virtual void modelAboutToBeReset(bool full) = 0;
    virtual void modelReset() = 0;
    virtual void columnInserted(int modelColumn) = 0;
    virtual void columnRemoved(GridModelDataBinding *binding) = 0;
    virtual void headerDataChanged(GridModelDataBinding *binding, Qt::Orientation orientation,
                                   const QVariant &value) = 0;
    virtual int keepGroupLevelExpanded() = 0;
    virtual bool isDestroying() = 0;
    virtual bool isTreeGrid() = 0;
    virtual bool showWaitCursor() = 0;
};

} // namespace Kavrin
