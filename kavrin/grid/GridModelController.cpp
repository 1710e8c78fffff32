/*
 * Keeps a grid's records, column bindings, sort rules, filters and summaries in step with one item
 * model, and tells the view when they have changed. Model signals and public calls don't rebuild
 * anything themselves: they record what is stale in m_changes and the pending flags, and
 * applyChanges does the work once m_updateDepth is back at zero. A pass filters, sorts, counts
 * pinned records, groups, then sums, because each stage reads what the one before it left. The
 * about-to slots for row changes and resets raise the depth and their finishing slots lower it, so
 * the two must come in pairs.
 */
#include "kavrin/grid/GridModelController.h"

#include "kavrin/grid/AutoOverrideCursor.h"
#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridRecordsPinnedRowsRule.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/GridViewInterface.h"

#include <QAbstractItemModel>

#include <memory>
#include <optional>

namespace Kavrin {

namespace {

// Opens an update bracket and closes it (running the rebuild) on every exit.
class UpdateBracket
{
public:
    explicit UpdateBracket(GridModelController *controller) : m_controller(controller) { m_controller->beginUpdate(); }
    // The rebuild runs inside this destructor, so it comes after the enclosing function has worked
    // out its return value and set its flags.
    ~UpdateBracket() { m_controller->endUpdate(); }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    GridModelController *m_controller;
};

} // namespace

GridModelController::GridModelController(GridViewInterface *view)
    : QObject(nullptr)
    , m_view(view)
{
    // The unique pointers hold the objects until all of them are built. If a constructor throws,
    // the controller's own destructor doesn't run, and raw members would leak.
    std::unique_ptr<GridModelDataBinding> preview(new GridModelDataBinding(this, 0));
    preview->setDisplayRole(Qt::WhatsThisRole);
    std::unique_ptr<GridModelRecordsAbstract> records;
    // The kind of records is chosen once, here: a view that turns into a tree later keeps table
    // records. Without a view the table is used.
    if (m_view && m_view->isTreeGrid())
        records.reset(new GridModelRecordsTree);
    else
        records.reset(new GridModelRecordsTable);
    m_previewRowBinding = preview.release();
    m_records = records.release();
    m_summary = new GridSummary(this);
    m_filter = new GridFilter(this);
    m_filter->setHistoryEnabled(true);
    m_relationFilter = new GridFilter(this);
    m_findFilter = new GridFilter(this);
}

// The order matters. The model is let go first, while the records, summary and filters that
// setModel works on still exist. The view, which the controller owns, goes before them too, so a
// call it makes back while being destroyed still finds them.
GridModelController::~GridModelController()
{
    delete m_newRow;
    m_newRow = nullptr;
    setModel(nullptr, QModelIndex());
    // setModel returns at once when no model was set, and otherwise hands the records this
    // controller. Here they lose the model and the controller in both cases.
    m_records->setModel(nullptr, nullptr, QModelIndex());
    m_records->modelReset();
    clearPersistRows();
    delete m_view;
    m_view = nullptr;
    delete m_previewRowBinding;
    delete m_records;
    delete m_summary;
    m_summary = nullptr;
    // Each pointer is nulled as soon as its filter is gone, because validateIndex,
    // isAnyFilterActive and clearFilters skip null filters but would use a dangling one.
    for (GridFilter **filter : {&m_filter, &m_relationFilter, &m_findFilter}) {
        delete *filter;
        *filter = nullptr;
    }
    for (GridModelDataBinding *binding : std::as_const(m_bindings)) {
        if (binding)
            binding->setColumn(-1);
    }
    m_readBindings.clear();
}

const QModelIndex &GridModelController::parentIndex() const
{
    return m_records->rootParentIndex();
}

// Swaps the model in three steps: leave the old one, empty everything built from it, then connect
// and bind the new one. parent is taken by value because parentIndex() returns a reference into
// the records, and a caller passing that would see it change when the records get their new root.
void GridModelController::setModel(QAbstractItemModel *model, QModelIndex parent)
{
    if (model == m_model && parent == m_records->rootParentIndex())
        return;
    if (m_view)
        m_view->modelAboutToBeReset(true);
    // Disconnecting comes before submitting, so signals the old model sends while it saves no
    // longer reach this controller. A model being destroyed gets neither call.
    if (m_model && !m_modelDestroyed) {
        disconnectModel();
        submitData();
    }
    // The state tied to the old model goes while m_model still points to it; only afterwards is
    // the new pointer stored.
    resetPersistRows();
    clearSelection();
    clearGroups();
    clearFilters();
    clearSummary();
    clearDataBindings();
    m_gridRowCount = 0;

    m_model = model;
    m_modelDestroyed = false;
    m_records->setModel(this, model, parent);
    m_records->modelReset();
    // With no model there is nothing to connect or bind, and no rebuild is asked for here.
    // modelDestroyed gets one from its own bracket.
    if (!model)
        return;

    // These connections are matched by text at run time, so renaming a slot or changing its
    // parameters still compiles, but the connection fails with only a runtime warning.
    connect(model, SIGNAL(destroyed()), this, SLOT(modelDestroyed()));
    connect(model, SIGNAL(headerDataChanged(Qt::Orientation, int, int)),
            this, SLOT(modelHeaderDataChanged(Qt::Orientation, int, int)));
    connect(model, SIGNAL(columnsInserted(const QModelIndex &, int, int)),
            this, SLOT(modelColumnsInserted(const QModelIndex &, int, int)));
    connect(model, SIGNAL(columnsMoved(const QModelIndex &, int, int, const QModelIndex &, int)),
            this, SLOT(modelColumnsMoved(const QModelIndex &, int, int, const QModelIndex &, int)));
    connect(model, SIGNAL(columnsRemoved(const QModelIndex &, int, int)),
            this, SLOT(modelColumnsRemoved(const QModelIndex &, int, int)));
    connect(model, SIGNAL(layoutAboutToBeChanged()), this, SLOT(modelLayoutAboutToBeChanged()));
    connect(model, SIGNAL(layoutChanged()), this, SLOT(modelLayoutChanged()));
    // The list of changed roles is left out of the signature, so a change to any role, even a
    // purely visual one, is handled as a change of values.
    connect(model, SIGNAL(dataChanged(const QModelIndex &, const QModelIndex &)),
            this, SLOT(modelDataChanged(const QModelIndex &, const QModelIndex &)));
    connect(model, SIGNAL(rowsAboutToBeInserted(const QModelIndex &, int, int)),
            this, SLOT(modelRowsAboutToBeInserted(const QModelIndex &, int, int)));
    connect(model, SIGNAL(rowsAboutToBeRemoved(const QModelIndex &, int, int)),
            this, SLOT(modelRowsAboutToBeRemoved(const QModelIndex &, int, int)));
    connect(model, SIGNAL(rowsInserted(const QModelIndex &, int, int)),
            this, SLOT(modelRowsInserted(const QModelIndex &, int, int)));
    connect(model, SIGNAL(rowsRemoved(const QModelIndex &, int, int)),
            this, SLOT(modelRowsRemoved(const QModelIndex &, int, int)));
    connect(model, SIGNAL(rowsAboutToBeMoved(const QModelIndex &, int, int, const QModelIndex &, int)),
            this, SLOT(modelRowsAboutToBeMoved(const QModelIndex &, int, int, const QModelIndex &, int)));
    connect(model, SIGNAL(rowsMoved(const QModelIndex &, int, int, const QModelIndex &, int)),
            this, SLOT(modelRowsMoved(const QModelIndex &, int, int, const QModelIndex &, int)));
    connect(model, SIGNAL(modelAboutToBeReset()), this, SLOT(modelAboutToBeReset()));
    connect(model, SIGNAL(modelReset()), this, SLOT(modelReset()));

    // One empty slot per column must exist before the view hears of the reset, because
    // getDataBinding gives null for a column beyond the list.
    insertDataBindings(0, model->columnCount(m_records->rootParentIndex()));
    if (m_view)
        m_view->modelReset();

    // The bracket opens only now, so its rebuild runs on return, with the connections, bindings
    // and flags in place. Inside an outer bracket, as in modelDestroyed, the rebuild waits for
    // that one.
    UpdateBracket bracket(this);
    m_groupingPending = true;
    m_changes |= FilterChanged | ModelChanged;
    markSummariesDirty();
}

void GridModelController::disconnectModel()
{
    disconnect(m_model, nullptr, this, nullptr);
}

void GridModelController::modelDestroyed()
{
    // The bracket keeps any rebuild back until setModel has dropped the dead model.
    // m_modelDestroyed has to be set before that call, as it is what stops setModel from
    // disconnecting and submitting.
    UpdateBracket bracket(this);
    // The model is half destroyed: nothing may call it any more.
    m_modelDestroyed = true;
    setModel(nullptr, QModelIndex());
}

void GridModelController::beginUpdate()
{
    ++m_updateDepth;
}

void GridModelController::endUpdate()
{
    // The depth doesn't go below zero, so a surplus call can't swallow a later beginUpdate. It
    // still reaches applyChanges.
    if (m_updateDepth > 0)
        --m_updateDepth;
    applyChanges();
}

void GridModelController::refresh()
{
    UpdateBracket bracket(this);
    m_groupingPending = true;
    m_changes |= FilterChanged | ModelChanged;
    markSummariesDirty();
}

// Runs the pending work, or leaves it for later. When it returns early because of an open bracket,
// m_changes and the pending flags stay as they are, and the endUpdate that closes the last bracket
// picks them up.
void GridModelController::applyChanges()
{
    if (m_updateDepth > 0 || !m_view || m_view->isDestroying())
        return;
    if (m_applying) {
        // Asked from a handler while a rebuild runs: the running rebuild
        // may be walking the records, so it repeats the work at its end.
        m_applyAgain = true;
        // The running pass clears m_changes near its end, so the flags are copied aside here. The
        // copy also holds the flags of the running pass, so the repeat may redo some of its work.
        m_againFlags |= m_changes;
        return;
    }
    m_applying = true;
    // The flag is lowered by a destructor so that an exception from a handler can't leave it set,
    // which would turn each later call into a mere request for a repeat.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_applying};
    for (;;) {
        m_applyAgain = false;
        m_againFlags = ChangeFlags();
        applyChangesOnce();
        if (!m_applyAgain || m_updateDepth > 0 || m_view->isDestroying())
            break;
        m_changes |= m_againFlags;
    }
}

// One pass over the stages. Pending requests are first widened into flags: a pending sort, for
// instance, gives SortChanged and GroupChanged, and these add RowsChanged, so a new sort order
// also recounts pinned records, rebuilds groups and marks the summaries dirty.
void GridModelController::applyChangesOnce()
{
    m_view->controllerChanging();
    if (m_sortPending)
        m_changes |= SortChanged | GroupChanged;
    else if (m_groupingPending)
        m_changes |= GroupChanged;
    // Cleared before the first signal goes out, so a request that a handler makes during the pass
    // sets them afresh and isn't lost.
    m_sortPending = false;
    m_groupingPending = false;
    if (m_changes & (SortChanged | GroupChanged))
        m_changes |= RowsChanged;

    emit aboutToBeChanged();

    bool groupsRebuilt = false;
    quint64 settled = 0;
    {
        // The count is the one from before filtering. With 1000 records or fewer, or when only
        // summaries or data changed, the cursor is left alone.
        const bool wait = m_view->showWaitCursor() && m_records->count() > 1000
                && (m_changes & (FilterChanged | SortChanged | GroupChanged));
        AutoOverrideCursor cursor(wait);

        const bool rebuilt = m_changes.testFlag(FilterChanged);
        if (rebuilt)
            m_records->filterRecords();
        // Read after filtering, so the changes filtering itself makes don't count. The comparison
        // at the end of the pass only sees what happened later.
        settled = m_records->mutations();

        if (m_changes & SortChanged) {
            // A handler of aboutToBeSorted can set cancel to keep the records in their present
            // order. sortCompleted is emitted even then, so listeners can pair the two signals.
            bool cancel = false;
            emit aboutToBeSorted(cancel);
            if (!cancel) {
                const int n = m_records->count();
                GridSortProgress progress(this, GridSortProgress::totalFor(n));
                // Rebuilt records went into place under the current rules one
                // block at a time: sorting them all again would change nothing
                // and, in a tree, costs a walk up the model per comparison.
                if (!rebuilt)
                    m_records->sort(0, n - 1, &progress);
            }
            emit sortCompleted();
        }

        // Counting relies on pinned records standing at the two ends, so it has to follow the
        // sort.
        if (m_changes & RowsChanged)
            countPinnedRecords();

        if (m_changes & GroupChanged) {
            createModelGroups();
            groupsRebuilt = true;
        }
    }

    // Group rows are refreshed whenever rows changed. If the groups weren't rebuilt in this pass,
    // the cached row indexes are dropped first, since they may describe the old order.
    if (m_changes & RowsChanged) {
        if (!groupsRebuilt)
            dropCachedRowIndexes();
        updateGroupRows();
    }

    // Marking comes before calculating, and both come after the rows are final, so the sums cover
    // the records that passed the filters.
    if (m_changes & (RowsChanged | SummaryChanged))
        markSummariesDirty();
    calculateSummaries();

    if (m_records->mutations() != settled) {
        // A handler changed the records while they were sorted or grouped:
        // what was built from them may be stale, so build it all again.
        m_applyAgain = true;
        m_againFlags |= FilterChanged | ModelChanged;
        m_groupingPending = true;
    }

    // The flags are copied and cleared before the view is told, so a change made inside
    // controllerChanged is kept as new work. changed() is emitted even when there were no flags.
    const ChangeFlags flags = m_changes;
    m_changes = ChangeFlags();
    if (flags != ChangeFlags())
        m_view->controllerChanged(flags);
    emit changed();
}

// Counts the pinned records from both ends and stops at the first that isn't pinned there. With
// five records placed beginning, beginning, none, none, end, first stops at 2 and last at 3, which
// gives 2 and 5 - 1 - 3 = 1.
void GridModelController::countPinnedRecords()
{
    GridRecordsPinnedRowsRule *rule = m_records->pinnedRowsRule();
    rule->countAtBeginning = 0;
    rule->countAtEnd = 0;
    if (rule->isEmpty())
        return;
    const int n = m_records->count();
    int first = 0;
    while (first < n && rule->getPinnedPosition(m_records->getModelIndex(first, 0)) == AtBeginning)
        ++first;
    int last = n - 1;
    // The lower bound is first, so no record is counted twice. With three records all pinned at
    // the beginning, first is 3 and last is 2, the loop doesn't run and the end count is 0; an
    // empty list gives 0 for both.
    while (last >= first && rule->getPinnedPosition(m_records->getModelIndex(last, 0)) == AtEnd)
        --last;
    rule->countAtBeginning = first;
    rule->countAtEnd = n - 1 - last;
}

bool GridModelController::showWaitCursor() const
{
    return m_view && m_view->showWaitCursor();
}

// Reads through the index's own model rather than m_model. On an invalid index value keeps what it
// held, so callers must look at the result.
bool GridModelController::getModelValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &value) const
{
    if (!index.isValid())
        return false;
    value = index.model()->data(index, role);
    return true;
}

bool GridModelController::getModelMultiValue(const QModelIndex &index, QModelRoleDataSpan &span) const
{
    if (!index.isValid())
        return false;
    index.model()->multiData(index, span);
    return true;
}

// The cast is needed because an index only gives out its model as const. A successful write sets
// m_dataModified, which is what makes submitData call the model at all.
bool GridModelController::setModelValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value)
{
    if (!index.isValid())
        return false;
    const bool ok = const_cast<QAbstractItemModel *>(index.model())->setData(index, value, role);
    if (ok)
        m_dataModified = true;
    return ok;
}

bool GridModelController::removeModelRows(const QModelIndex &parent, int row, int count)
{
    if (!m_model)
        return false;
    const bool ok = m_model->removeRows(row, count, parent);
    if (ok)
        m_dataModified = true;
    return ok;
}

// Returns true when nothing is left unsaved, which includes having had nothing to submit. If the
// model refuses, the flag stays set and the next call tries again. Without a model the flag is
// simply dropped.
bool GridModelController::submitData()
{
    if (!m_dataModified)
        return true;
    if (!m_model || m_model->submit())
        m_dataModified = false;
    return !m_dataModified;
}

int GridModelController::getRecordCount() const
{
    return m_records->count();
}

int GridModelController::getPureRowCount() const
{
    return m_model ? m_model->rowCount(m_records->rootParentIndex()) : 0;
}

int GridModelController::getModelColumnCount() const
{
    return m_model ? m_model->columnCount(m_records->rootParentIndex()) : 0;
}

// Data bindings.

GridModelDataBinding *GridModelController::getDataBinding(int column)
{
    // The slot is filled on first request, so most code walking m_bindings has to expect null
    // entries.
    if (column < 0 || column >= m_bindings.size())
        return nullptr;
    GridModelDataBinding *&slot = m_bindings[column];
    if (!slot)
        slot = new GridModelDataBinding(this, column);
    return slot;
}

// Gives a binding for reading without filling the column's slot. A binding made here lives in
// m_readBindings and is deleted when columns are inserted or removed or the model is reset, so
// callers mustn't keep the pointer.
GridModelDataBinding *GridModelController::readDataBinding(int column)
{
    if (column < 0 || column >= m_bindings.size())
        return nullptr;
    if (GridModelDataBinding *binding = m_bindings.at(column))
        return binding;
    std::unique_ptr<GridModelDataBinding> &slot = m_readBindings[column];
    if (!slot)
        slot.reset(new GridModelDataBinding(this, column));
    return slot.get();
}

GridModelDataBinding *GridModelController::getDataBindingById(const QVariant &id) const
{
    for (GridModelDataBinding *binding : m_bindings) {
        if (binding && binding->id() == id)
            return binding;
    }
    return nullptr;
}

GridModelDataBinding *GridModelController::getDataBindingByName(const QString &name) const
{
    for (GridModelDataBinding *binding : m_bindings) {
        if (binding && binding->columnName() == name)
            return binding;
    }
    return nullptr;
}

// Opens count empty slots at index and renumbers the bindings behind them. Inserting 2 at index 1
// into 5 slots moves old columns 1 to 4 to 3 to 6, so renumbering starts at 3. The read bindings
// would name the wrong columns and are thrown away.
void GridModelController::insertDataBindings(int index, int count)
{
    if (count <= 0)
        return;
    index = qBound(0, index, int(m_bindings.size()));
    m_readBindings.clear();
    m_bindings.insert(index, count, nullptr);
    for (int i = index + count; i < m_bindings.size(); ++i) {
        if (m_bindings.at(i))
            m_bindings.at(i)->setColumn(i);
    }
    m_changes |= SummaryChanged;
}

void GridModelController::clearDataBindings()
{
    // The bindings are detached, not deleted: column -1 tells whoever still holds one that it
    // belongs to no column.
    for (GridModelDataBinding *binding : std::as_const(m_bindings)) {
        if (binding)
            binding->setColumn(-1);
    }
    m_bindings.clear();
    m_readBindings.clear();
}

// Removes what refers to the binding before deleting it. The rules go first, each in its own
// bracket, because clearing a bracket may start a rebuild that reads them. All filters, the
// selection and the groups are cleared, not just those of this column. The preview row's binding
// is refused, as the destructor deletes it.
void GridModelController::destroyDataBinding(GridModelDataBinding *binding)
{
    if (!binding || binding == m_previewRowBinding)
        return;
    {
        UpdateBracket bracket(this);
        sortRules()->setSortRule(binding, -1, SortNone, false, false);
        m_sortPending = true;
    }
    {
        UpdateBracket bracket(this);
        sortRules()->setGroupRule(binding, -1, SortNone, false, false);
        m_sortPending = true;
        m_groupingPending = true;
    }
    clearFilters();
    clearSelection();
    clearGroups();
    m_focusRow.set(GridRow());
    removeBindingSummaries(binding);
    // The slot is emptied only if it really holds this binding; a detached one has column -1 and
    // sits in no slot.
    const int column = binding->column();
    if (column >= 0 && column < m_bindings.size() && m_bindings.at(column) == binding)
        m_bindings[column] = nullptr;
    // A binding that a reset detached may still wait for its re-attachment.
    for (qsizetype i = m_resetBindings.size() - 1; i >= 0; --i) {
        if (m_resetBindings.at(i).second == binding)
            m_resetBindings.removeAt(i);
    }
    delete binding;
    m_changes |= SummaryChanged;
}

void GridModelController::modelColumnsInserted(const QModelIndex &parent, int start, int end)
{
    if (!m_view || parent != m_records->rootParentIndex() || end < start)
        return;
    UpdateBracket bracket(this);
    insertDataBindings(start, end - start + 1);
    for (int k = start; k <= end; ++k)
        m_view->columnInserted(k);
}

void GridModelController::modelColumnsMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
}

void GridModelController::modelColumnsRemoved(const QModelIndex &parent, int start, int end)
{
    if (!m_view || parent != m_records->rootParentIndex() || end < start)
        return;
    UpdateBracket bracket(this);
    // The view is told while the bindings still carry their old column numbers. value() gives null
    // for a column that never had a binding, or lies beyond the list.
    for (int j = start; j <= end; ++j)
        m_view->columnRemoved(m_bindings.value(j));
    start = qBound(0, start, int(m_bindings.size()));
    end = qMin(end, int(m_bindings.size()) - 1);
    if (end < start)
        return;
    // A binding its view kept would otherwise name a column that is gone.
    for (int j = start; j <= end; ++j) {
        if (m_bindings.at(j))
            m_bindings.at(j)->setColumn(-1);
    }
    m_bindings.remove(start, end - start + 1);
    m_readBindings.clear();
    // Bindings behind the gap move down: removing columns 1 and 2 of 5 makes old columns 3 and 4
    // into 1 and 2.
    for (int i = start; i < m_bindings.size(); ++i) {
        if (m_bindings.at(i))
            m_bindings.at(i)->setColumn(i);
    }
}

void GridModelController::modelHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    if (!m_view || !m_model)
        return;
    UpdateBracket bracket(this);
    for (int i = qMax(0, first); i <= last && i < m_bindings.size(); ++i)
        m_view->headerDataChanged(m_bindings.at(i), orientation, m_model->headerData(i, orientation, Qt::DisplayRole));
}

// Sets the bindings aside with their column names so that modelReset can find them again by header
// text. Each name is read before the binding loses its column. The raised depth holds back
// rebuilds until modelReset lowers it.
void GridModelController::modelAboutToBeReset()
{
    m_resetBindings.clear();
    for (GridModelDataBinding *&slot : m_bindings) {
        if (!slot)
            continue;
        m_resetBindings.append({slot->columnName(), slot});
        slot->setColumn(-1);
        slot = nullptr;
    }
    m_bindings.clear();
    m_readBindings.clear();
    ++m_updateDepth;
    if (m_view)
        m_view->modelAboutToBeReset(false);
}

// Gives each new column the old binding whose saved name equals the header text, so settings kept
// on a binding survive a reset that moves columns. Bindings left without a match are reported to
// the view as removed columns. The records are reset before the depth is lowered, so the rebuild
// sees only the new rows.
void GridModelController::modelReset()
{
    const int n = m_model ? m_model->columnCount(m_records->rootParentIndex()) : 0;
    insertDataBindings(0, n);
    for (int i = 0; i < n && !m_resetBindings.isEmpty(); ++i) {
        const QString text = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // Of several old columns with this text, the highest comes back first.
        for (qsizetype k = m_resetBindings.size() - 1; k >= 0; --k) {
            if (m_resetBindings.at(k).first == text) {
                GridModelDataBinding *binding = m_resetBindings.takeAt(k).second;
                m_bindings[i] = binding;
                binding->setColumn(i);
                break;
            }
        }
    }
    while (!m_resetBindings.isEmpty()) {
        // Each binding leaves the list before the view hears of it, because the view's handler may
        // call destroyDataBinding, which edits the same list.
        GridModelDataBinding *binding = m_resetBindings.takeFirst().second;
        if (m_view)
            m_view->columnRemoved(binding);
    }

    resetPersistRows();
    m_records->modelReset();
    m_groupingPending = true;
    m_changes |= FilterChanged;
    markSummariesDirty();
    if (m_view)
        m_view->modelReset();
    if (m_updateDepth > 0)
        --m_updateDepth;
    applyChanges();
}

// Rows, layout and data.

void GridModelController::modelRowsAboutToBeInserted(const QModelIndex &, int, int)
{
    beginUpdate();
}

void GridModelController::modelRowsInserted(const QModelIndex &parent, int start, int end)
{
    // While a drop is under way, the inserted rows are remembered as persistent indexes, which
    // keep pointing at the same rows when later inserts shift them.
    if (m_dropAction != 0) {
        for (int r = start; r <= end; ++r)
            m_droppedIndexes.append(QPersistentModelIndex(m_model->index(r, 0, parent)));
    }
    persistentRowsInserted(parent, start, end);
    newRowInserted(parent, start);
    m_records->modelRowsInserted(parent, start, end);
    markSummariesDirty();
    m_changes |= ModelChanged;
    // Lowered by hand rather than through endUpdate, which would call applyChanges before the
    // grouping request is set.
    if (m_updateDepth > 0)
        --m_updateDepth;
    m_groupingPending = true;
    applyChanges();
}

void GridModelController::modelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    beginUpdate();
    // Both calls need the rows to be still there, so they belong in this slot and not in
    // modelRowsRemoved.
    deselectRemovedRows(parent, start, end);
    persistentRowsAboutToBeRemoved(parent, start, end);
}

void GridModelController::modelRowsRemoved(const QModelIndex &parent, int start, int end)
{
    persistentRowsRemoved(parent, start, end);
    m_records->modelRowsRemoved(parent, start, end);
    m_changes |= ModelChanged;
    if (m_updateDepth > 0)
        --m_updateDepth;
    m_groupingPending = true;
    applyChanges();
}

void GridModelController::modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                                  const QModelIndex &destinationParent, int destinationRow)
{
    beginUpdate();
    persistentRowsAboutToBeMoved(sourceParent, sourceStart, sourceEnd);
    m_records->modelRowsAboutToBeMoved(sourceParent, sourceStart, sourceEnd, destinationParent, destinationRow);
}

void GridModelController::modelRowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                         const QModelIndex &destinationParent, int destinationRow)
{
    // The persistent rows are brought up to date before the records, and both before applyChanges,
    // whose handlers may ask for either.
    persistentRowsMoved(sourceParent, sourceStart, sourceEnd, destinationParent, destinationRow);
    m_records->modelRowsMoved(sourceParent, sourceStart, sourceEnd, destinationParent, destinationRow);
    m_changes |= ModelChanged;
    if (m_updateDepth > 0)
        --m_updateDepth;
    m_groupingPending = true;
    applyChanges();
}

void GridModelController::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const GridSortColumnRules *rules = sortRules();
    // An edit that moves nothing, arriving on its own, lets the summaries
    // adjust the values it touches instead of recounting every record.
    const bool summaryInPlace = !m_summary->isChanged() && m_updateDepth == 0 && !m_applying && !hasChanges();
    bool bound = false;
    // The loop visits each changed column even once bound is true, because each has to be marked
    // for the summaries. Marking alters the summary's state, which is why summaryInPlace was
    // worked out beforehand.
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        markSummaryColumnChanged(column);
        for (int i = 0; i < rules->count() && !bound; ++i) {
            const GridModelDataBinding *binding = rules->rule(i).binding;
            bound = binding && binding->column() == column;
        }
    }
    // A value in a sorted or grouped column can move its record, and with an active filter any
    // value may hide or show it. Otherwise the order stands and only the summaries are touched.
    if (bound || isAnyFilterActive()) {
        m_records->modelDataChanged(topLeft, bottomRight);
        m_changes |= RowsChanged | SummaryChanged;
        // Records that moved may now belong to other groups.
        if (rules->groupRuleCount() > 0)
            m_groupingPending = true;
    } else {
        if (summaryInPlace)
            m_summary->updateForDataChange(topLeft, bottomRight);
        m_changes |= SummaryChanged;
    }
    applyChanges();
}

void GridModelController::modelLayoutAboutToBeChanged()
{
    // Saved while the old indexes are still valid; modelLayoutChanged restores them before the
    // records and the rebuild use them.
    saveIndexes();
    m_records->modelLayoutAboutToBeChanged();
}

void GridModelController::modelLayoutChanged()
{
    UpdateBracket bracket(this);
    restoreIndexes();
    m_records->modelLayoutChanged();
    m_changes |= FilterChanged | ModelChanged;
    m_groupingPending = true;
}

// Sorting.

GridSortColumnRules *GridModelController::sortRules() const
{
    return m_records->sortRules();
}

void GridModelController::setSortOrder(GridModelDataBinding *binding, int index, SortOrder order,
                                       bool caseSensitive, bool localeAware)
{
    UpdateBracket bracket(this);
    sortRules()->setSortRule(binding, index, order, caseSensitive, localeAware);
    m_sortPending = true;
}

SortOrder GridModelController::getSortOrder(GridModelDataBinding *binding) const
{
    // A column that is both grouped and sorted reports the order of its group rule.
    if (const GridSortColumnRule *rule = sortRules()->groupRuleByColumn(binding))
        return rule->order;
    if (const GridSortColumnRule *rule = sortRules()->sortRuleByColumn(binding))
        return rule->order;
    return SortNone;
}

void GridModelController::clearSorting()
{
    UpdateBracket bracket(this);
    sortRules()->clearSorting();
    m_sortPending = true;
}

// Tree expansion.

bool GridModelController::expand(const QModelIndex &index)
{
    // Ancestors are opened from the top down. With A, B and C nested and all closed, expanding C
    // calls expand on B, which calls it on A, so the records open A, B, then C. The loop stops at
    // the nearest closed ancestor because the inner call deals with those above it.
    UpdateBracket bracket(this);
    const QModelIndex &root = m_records->rootParentIndex();
    if (index.isValid() && index != root) {
        for (QModelIndex ancestor = index.parent(); ancestor.isValid() && ancestor != root; ancestor = ancestor.parent()) {
            if (!m_records->isExpanded(ancestor)) {
                if (!expand(ancestor))
                    return false;
                break;
            }
        }
    }
    const bool expanded = m_records->expand(index);
    if (expanded)
        m_groupingPending = true;
    return expanded;
}

bool GridModelController::collapse(const QModelIndex &index)
{
    UpdateBracket bracket(this);
    const bool collapsed = m_records->collapse(index);
    if (collapsed)
        m_groupingPending = true;
    return collapsed;
}

// A level of 1 opens index alone, 2 its children as well, and so on. The records may do the lower
// levels in one go through expandBelow; if that returns false, the children are visited one by
// one. An index that can't be opened ends the descent.
void GridModelController::expandToLevel(int level, const QModelIndex &index)
{
    if (level <= 0 || !m_model)
        return;
    UpdateBracket bracket(this);
    if (!isExpanded(index) && !expand(index))
        return;
    if (level == 1)
        return;
    // Records about to be rebuilt (a new model) need not be listed now.
    if (m_records->expandBelow(index, level - 1, !m_changes.testFlag(FilterChanged))) {
        m_groupingPending = true;
        return;
    }
    for (int row = 0; row < m_model->rowCount(index); ++row) {
        // A leaf is neither open nor opened, and its open ancestors need
        // no opening: asking the node tree for each leaf only costs.
        const QModelIndex child = m_model->index(row, 0, index);
        if (m_records->hasChildren(child))
            expandToLevel(level - 1, child);
    }
}

bool GridModelController::isExpanded(const QModelIndex &index) const
{
    return m_records->isExpanded(index);
}

bool GridModelController::hasChildren(const QModelIndex &index) const
{
    return m_records->hasChildren(index);
}

int GridModelController::treeDepth(const QModelIndex &index) const
{
    if (index.column() != 0)
        return 0;
    // Pinned rows count as depth 0 however deep they sit in the model.
    if (m_records->pinnedRowsRule()->getPinnedPosition(index) != NoPosition)
        return 0;
    return m_records->depth(index);
}

bool GridModelController::expandRow(const GridRow &row)
{
    const QModelIndex index = row.modelIndex(0);
    if (!m_records->hasChildren(index))
        return false;
    return expand(index);
}

bool GridModelController::collapseRow(const GridRow &row)
{
    return collapse(row.modelIndex(0));
}

bool GridModelController::isRowExpanded(const GridRow &row) const
{
    return m_records->isExpanded(row.modelIndex(0));
}

bool GridModelController::hasChildren(const GridRow &row) const
{
    return m_records->hasChildren(row.modelIndex(0));
}

bool GridModelController::hasMoreSiblings(const GridRow &row) const
{
    return row.type() == GridRow::DataRow && m_records->hasMoreSiblings(row.record());
}

int GridModelController::treeDepth(const GridRow &row, int column) const
{
    return treeDepth(row.modelIndex(column));
}

// A row must pass all the active filters, and the first that refuses it settles the answer. The
// new row is let through beforehand, so it stays visible whatever the filters say.
bool GridModelController::validateIndex(const QModelIndex &index) const
{
    if (m_newRow && index == newRowModelIndex())
        return true;
    for (const GridFilter *filter : {m_relationFilter, m_filter, m_findFilter}) {
        if (filter && filter->isActive() && !filter->validateIndex(index))
            return false;
    }
    return true;
}

bool GridModelController::isAnyFilterActive() const
{
    for (const GridFilter *filter : {m_relationFilter, m_filter, m_findFilter}) {
        if (filter && filter->isActive())
            return true;
    }
    return false;
}

// Filters and summaries: until they exist every row passes and nothing is summed.

void GridModelController::clearFilters()
{
    const std::initializer_list<GridFilter *> filters = {m_filter, m_relationFilter, m_findFilter};
    for (GridFilter *filter : filters) {
        if (filter)
            filter->reset();
    }
    // A second pass, after all the resets, so anything a reset adds to a history is emptied too.
    for (GridFilter *filter : filters) {
        if (filter && filter->history())
            filter->history()->clear();
    }
}
void GridModelController::markSummariesDirty()
{
    m_summary->markDirty();
}

void GridModelController::markSummaryColumnChanged(int column)
{
    m_summary->markChanged(column);
}

void GridModelController::removeBindingSummaries(GridModelDataBinding *binding)
{
    m_summary->clearForDataBinding(binding);
}

void GridModelController::clearSummary()
{
    m_summary->clear();
}

void GridModelController::calculateSummaries()
{
    m_summary->calculate();
}

} // namespace Kavrin
