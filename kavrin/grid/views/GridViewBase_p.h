#pragma once

// Not part of the family's interface: the state of a grid view.

#include "kavrin/grid/primitives/GridViewSelectionTracker.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <memory>

namespace Kavrin {

class GraphicPrimitive;
class GridPersistentRow;

// The grid row of a context primitive: that of the first table cell or data
// row on its way up; the empty row when there is none.
GridRow kvr_contextRow(GraphicPrimitive *primitive);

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
    QMap<GridViewBase::ActionType, QAction *> actions;
    // The row being edited (owned), the editor in edit mode and its cell
    // (the cell owns the editor); all null while nothing is edited.
    GridPersistentRow *editingRow = nullptr;
    GridEditor *activeEditor = nullptr;
    GridTableCellPrimitive *editingCellPrimitive = nullptr;
    // The new row is submitted, not dropped, when it is closed.
    bool newRowModified = false;
    std::unique_ptr<GridViewSelectionTracker> selectionTracker;

private:
    GridViewBase *m_q;
};

} // namespace Kavrin
