/*
 * Takes the controller's notifications in empty handlers and answers its queries with fixed
 * values. It keeps no state, so the same calls get the same replies in every round of a bench.
 */
#pragma once

// A view that answers nothing, so that a bench can time the model
// controller on its own.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridViewInterface.h"

class NullGridView : public Kavrin::GridViewInterface
{
public:
    void controllerChanging() override {}
    void controllerChanged(Kavrin::GridModelController::ChangeFlags) override {}
    void raiseRelationConnecting(Kavrin::RelationEventArgs *) override {}
    // The bool reference is left as it came, so the value the caller put there before the call is
    // the one it reads back. The same holds for collapsing.
    void raiseGroupExpanding(Kavrin::GridModelGroup *, bool &) override {}
    void raiseGroupExpanded(Kavrin::GridModelGroup *) override {}
    void raiseGroupCollapsing(Kavrin::GridModelGroup *, bool &) override {}
    void raiseGroupCollapsed(Kavrin::GridModelGroup *) override {}
    void raiseFilterActivated() override {}
    void raiseFilterDeactivated() override {}
    void raiseSelectionChanged(Kavrin::GridSelection *, Kavrin::GridSelection *) override {}
    // Null for every column index, so code run against this view has to accept a column without a
    // binding.
    Kavrin::GridModelDataBinding *dataBinding(int) override { return nullptr; }
    int getFocusedColumnIndex() override { return -1; }
    QString getColumnCaption(int) override { return QString(); }
    QString getColumnText(int, const QVariant &) override { return QString(); }
    void modelAboutToBeReset(bool) override {}
    void modelReset() override {}
    void columnInserted(int) override {}
    void columnRemoved(Kavrin::GridModelDataBinding *) override {}
    void headerDataChanged(Kavrin::GridModelDataBinding *, Qt::Orientation, const QVariant &) override {}
    int keepGroupLevelExpanded() override { return 0; }
    bool isDestroying() override { return false; }
    bool isTreeGrid() override { return false; }
    bool showWaitCursor() override { return false; }
};
