#pragma once

// Not part of the family's interface: the state of a grid view.

#include "kavrin/grid/views/GridViewBase.h"

#include <QList>
#include <QPointer>

namespace Kavrin {

class GraphicPrimitive;

class GridViewBasePrivate
{
public:
    explicit GridViewBasePrivate(GridViewBase *q)
        : m_q(q)
    {
    }
    GridViewBase *kvr_p() const { return m_q; }

    // Takes the collected state and clears it.
    GridViewBase::GridViewState takeState();

    QList<GridColumnBase *> columns;
    QList<GridColumnBase *> groupColumns;
    QList<GridFieldChooserProvider *> fieldChooserProviders;
    GridViewBase::GridViewState state;
    int appliedState = 0;
    GridCell focusedCell;
    GridViewOptions *options = nullptr;
    GridViewPrimitiveBase *layout = nullptr;
    GridBase *grid = nullptr;
    GridModelController *controller = nullptr;
    QPointer<QWidget> filterDialog;
    GraphicPrimitive *contextPrimitive = nullptr;
    CellMouseClickHandler *pendingClick = nullptr;
    bool editorActivated = false;
    bool applyingChanges = false;
    // The reason of the focus change being applied; 0 outside setCellFocus.
    int focusReason = 0;

private:
    GridViewBase *m_q;
};

} // namespace Kavrin
