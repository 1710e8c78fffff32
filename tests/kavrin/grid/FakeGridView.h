#pragma once

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/grid/RelationEventArgs.h"

#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A grid view without widgets: records every call of its controller, in
// order, and keeps view columns that hold bindings the way real views do
// (a removed or reset column hands its binding back).
class FakeGridView : public Kavrin::GridViewInterface
{
public:
    Kavrin::GridModelController *controller = nullptr;
    QStringList log;
    QList<Kavrin::GridModelDataBinding *> columns;
    QList<Kavrin::GridModelDataBinding *> removedBindings;
    QList<Kavrin::GridModelController::ChangeFlags> changedFlags;
    QList<bool> cursorShownAtChange;

    bool treeGrid = false;
    bool destroying = false;
    bool waitCursor = false;
    int keepGroupLevel = 0;
    bool allowExpand = true;
    bool allowCollapse = true;
    bool releaseRemovedColumns = true;
    // Column captions by model column, as the view's headers would show them.
    QStringList captions;
    // Answers relationConnecting, as an application's handler would.
    std::function<void(Kavrin::RelationEventArgs *)> onRelationConnecting;
    // Receives the log, ended by "deleted", when the controller deletes the view.
    QStringList *logOnDelete = nullptr;

    // Creates a controller that owns a new fake view; the view stays reachable through it.
    static Kavrin::GridModelController *create(FakeGridView **view, bool treeGrid = false)
    {
        auto *fake = new FakeGridView;
        fake->treeGrid = treeGrid;
        auto *controller = new Kavrin::GridModelController(fake);
        fake->controller = controller;
        *view = fake;
        return controller;
    }

    // A view column for a model column, holding its binding.
    Kavrin::GridModelDataBinding *addColumn(int modelColumn)
    {
        Kavrin::GridModelDataBinding *binding = controller->getDataBinding(modelColumn);
        if (binding && !columns.contains(binding))
            columns.append(binding);
        return binding;
    }

    void releaseColumn(Kavrin::GridModelDataBinding *binding)
    {
        if (columns.removeOne(binding))
            controller->destroyDataBinding(binding);
    }

    ~FakeGridView() override
    {
        // The controller deletes its view last but one; columns are the view's
        // to release, and the controller still exists here.
        const QList<Kavrin::GridModelDataBinding *> held = columns;
        columns.clear();
        for (Kavrin::GridModelDataBinding *binding : held)
            delete binding;
        if (logOnDelete)
            *logOnDelete = log + QStringList{QStringLiteral("deleted")};
    }

    void controllerChanging() override { log << QStringLiteral("changing"); }
    void controllerChanged(Kavrin::GridModelController::ChangeFlags flags) override
    {
        changedFlags << flags;
        cursorShownAtChange << (QGuiApplication::overrideCursor() != nullptr);
        log << QStringLiteral("changed(0x%1)").arg(int(flags), 0, 16);
    }
    void raiseRelationConnecting(Kavrin::RelationEventArgs *args) override
    {
        log << QStringLiteral("relationConnecting");
        if (onRelationConnecting)
            onRelationConnecting(args);
    }
    void raiseGroupExpanding(Kavrin::GridModelGroup *, bool &allow) override
    {
        log << QStringLiteral("groupExpanding");
        allow = allowExpand;
    }
    void raiseGroupExpanded(Kavrin::GridModelGroup *) override { log << QStringLiteral("groupExpanded"); }
    void raiseGroupCollapsing(Kavrin::GridModelGroup *, bool &allow) override
    {
        log << QStringLiteral("groupCollapsing");
        allow = allowCollapse;
    }
    void raiseGroupCollapsed(Kavrin::GridModelGroup *) override { log << QStringLiteral("groupCollapsed"); }
    void raiseFilterActivated() override { log << QStringLiteral("filterActivated"); }
    void raiseFilterDeactivated() override { log << QStringLiteral("filterDeactivated"); }
    void raiseSelectionChanged(Kavrin::GridSelection *, Kavrin::GridSelection *) override
    {
        log << QStringLiteral("selectionChanged");
    }
    Kavrin::GridModelDataBinding *dataBinding(int viewColumn) override { return columns.value(viewColumn); }
    int getFocusedColumnIndex() override { return -1; }
    QString getColumnCaption(int column) override { return captions.value(column); }
    QString getColumnText(int, const QVariant &value) override { return value.toString(); }
    void modelAboutToBeReset(bool full) override
    {
        log << QStringLiteral("aboutToBeReset(%1)").arg(full ? u"true" : u"false");
        if (full) {
            const QList<Kavrin::GridModelDataBinding *> held = columns;
            for (Kavrin::GridModelDataBinding *binding : held)
                releaseColumn(binding);
        }
    }
    void modelReset() override { log << QStringLiteral("reset"); }
    void columnInserted(int modelColumn) override { log << QStringLiteral("columnInserted(%1)").arg(modelColumn); }
    void columnRemoved(Kavrin::GridModelDataBinding *binding) override
    {
        removedBindings << binding;
        log << QStringLiteral("columnRemoved(%1)").arg(binding ? QString::number(binding->column()) : QStringLiteral("null"));
        if (releaseRemovedColumns)
            releaseColumn(binding);
    }
    void headerDataChanged(Kavrin::GridModelDataBinding *binding, Qt::Orientation orientation,
                           const QVariant &value) override
    {
        log << QStringLiteral("header(%1,%2,%3)")
                   .arg(binding ? QString::number(binding->column()) : QStringLiteral("null"))
                   .arg(orientation == Qt::Horizontal ? u"h" : u"v")
                   .arg(value.toString());
    }
    int keepGroupLevelExpanded() override { return keepGroupLevel; }
    bool isDestroying() override { return destroying; }
    bool isTreeGrid() override { return treeGrid; }
    bool showWaitCursor() override { return waitCursor; }
};
