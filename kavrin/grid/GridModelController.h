#pragma once

#include "kavrin/grid/GridCellSelectionRange.h"
#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/GridSelection.h"
#include "kavrin/grid/GridSortColumnRules.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QSet>
#include <QPair>
#include <QObject>
#include <QVariant>

#include <map>
#include <memory>

class QAbstractItemModel;
class QMimeData;
class QModelRoleDataSpan;

namespace Kavrin {

class GridFilter;
class GridModelDataBinding;
class GridModelRecordsAbstract;
class GridSummary;
class GridViewInterface;
class IXmlStreamReader;
class IXmlStreamWriter;

// The data side of a grid view: follows one item model (the children of a
// parent index are the top-level rows), keeps the ordered records, sorts and
// groups them, and tells its view what changed. Every change marks work in
// the change flags; applyChanges does it once the outermost update bracket
// closes.
class GridModelController : public QObject
{
    Q_OBJECT

public:
    enum ChangeFlag {
        SortChanged = 0x01,
        GroupChanged = 0x02,
        RowsChanged = 0x04,
        SummaryChanged = 0x08,
        FilterChanged = 0x10,
        ModelChanged = 0x80
    };
    Q_DECLARE_FLAGS(ChangeFlags, ChangeFlag)

    // Takes ownership of view.
    explicit GridModelController(GridViewInterface *view);
    ~GridModelController() override;

    void setModel(QAbstractItemModel *model, QModelIndex parent = QModelIndex());
    QAbstractItemModel *model() const { return m_model; }
    const QModelIndex &parentIndex() const;
    GridViewInterface *view() const { return m_view; }
    GridModelRecordsAbstract *records() const { return m_records; }
    GridSummary *summary() const { return m_summary; }

    void beginUpdate();
    void endUpdate();
    bool isDataUpdating() const { return m_updateDepth > 0; }
    void refresh();

    bool getModelValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &value) const;
    bool getModelMultiValue(const QModelIndex &index, QModelRoleDataSpan &span) const;
    bool setModelValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value);
    bool removeModelRows(const QModelIndex &parent, int row, int count);
    bool submitData();
    bool isDataModified() const { return m_dataModified; }
    void setDataModified() { m_dataModified = true; }

    int getRecordCount() const;
    int getPureRowCount() const;
    int getModelColumnCount() const;
    int getGridRowCount() const { return m_gridRowCount; }

    EditStrategy editStrategy() const { return m_editStrategy; }
    void setEditStrategy(EditStrategy strategy) { m_editStrategy = strategy; }
    ChangeFlags &changes() { return m_changes; }
    bool hasChanges() const { return m_changes != ChangeFlags(); }
    bool showWaitCursor() const;
    GridModelDataBinding *previewRowDataBinding() const { return m_previewRowBinding; }

    // Data bindings, one slot per model column of the root level.
    GridModelDataBinding *getDataBinding(int column);
    GridModelDataBinding *getDataBindingById(const QVariant &id) const;
    GridModelDataBinding *getDataBindingByName(const QString &name) const;
    // The view's binding of a column, or else one the controller keeps for
    // reading only; it never becomes a view's binding.
    GridModelDataBinding *readDataBinding(int column);
    const QList<GridModelDataBinding *> &dataBindings() const { return m_bindings; }
    // Releases a binding that a view column held: drops its rules, the
    // filter, the selection and the groups, and deletes it.
    void destroyDataBinding(GridModelDataBinding *binding);

    // Sorting.
    GridSortColumnRules *sortRules() const;
    void setSortOrder(GridModelDataBinding *binding, int index, SortOrder order,
                      bool caseSensitive = false, bool localeAware = false);
    SortOrder getSortOrder(GridModelDataBinding *binding) const;
    void clearSorting();

    // Tree expansion.
    bool expand(const QModelIndex &index);
    bool collapse(const QModelIndex &index);
    void expandToLevel(int level, const QModelIndex &index);
    bool isExpanded(const QModelIndex &index) const;
    bool hasChildren(const QModelIndex &index) const;
    int treeDepth(const QModelIndex &index) const;
    bool expandRow(const GridRow &row);
    bool collapseRow(const GridRow &row);
    bool isRowExpanded(const GridRow &row) const;
    bool hasChildren(const GridRow &row) const;
    bool hasMoreSiblings(const GridRow &row) const;
    int treeDepth(const GridRow &row, int column) const;

    // Grouping and grid rows.
    void setGroupOrder(GridModelDataBinding *binding, int index, SortOrder order,
                       bool caseSensitive = false, bool localeAware = false);
    SortOrder getGroupOrder(GridModelDataBinding *binding) const;
    void clearGrouping();
    int groupingDepth() const;
    bool hasGrouping() const { return !m_groups.isEmpty(); }
    const QList<GridModelGroup> &groups() const { return m_groups; }
    int modelGroupCount() const { return int(m_groups.size()); }
    void expandAllGroup();
    void collapseAllGroup();
    GridRow getGridRow(int row) const;
    GridRow getGridRowByModelIndex(const QModelIndex &index) const;

    // Expanded groups remembered across a regrouping, by value and model column.
    struct GroupingKey
    {
        QVariant value;
        int column = -1;
        bool operator==(const GroupingKey &other) const
        {
            // QVariant's == converts between types (42 equals "42"); a
            // group of ints is not a group of strings.
            return column == other.column && value.typeId() == other.value.typeId() && value == other.value;
        }
    };
    QHash<GroupingKey, bool> &groupingState() { return m_groupingState; }

    // Pinned rows and the new row.
    void setIndexPinnedPosition(const QModelIndex &index, ItemPosition position);
    ItemPosition indexPinnedPosition(const QModelIndex &index) const;
    void setDefaultPinnedPosition(ItemPosition position);
    ItemPosition defaultPinnedPosition() const { return m_defaultPinnedPosition; }
    int getPinnedGridRowAtBeginningCount() const;
    int getPinnedGridRowAtEndCount() const;
    bool addNewRow(const QModelIndex &parent = QModelIndex());
    bool insertModelRow(const QModelIndex &parent, int row);
    void endAddRow(bool cancel);
    QModelIndex newRowModelIndex() const;
    bool isNewRowMode() const { return m_newRow != nullptr; }

    // Selection and focus.
    void selectRanges(const QList<GridCellSelectionRange> &ranges, const SelectionOperators &flags);
    void clearSelect();
    GridSelection *selection() const;
    bool isCellSelected(const GridCell &cell) const;
    bool isRowSelected(const GridRow &row) const;
    bool isAllSelected() const;
    GridRow focusedRow() const;
    int focusedRowIndex() const;
    int focusedColumnIndex() const;
    bool isRowFocused(const GridRow &row) const;
    bool isCellFocused(const GridRow &row, int column) const;
    bool setFocusCell(const GridRow &row, int column);
    bool ensureFocus(bool focusFirstRow);
    int ensureVisible(const QModelIndex &index);

    // Drag and drop through the item model. createMimeData's result belongs
    // to the caller; dropMimeData answers the column-0 indexes of the rows
    // the model inserted for the drop.
    QMimeData *createMimeData(const QList<QModelIndex> &indexes) const;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const;
    QList<QModelIndex> dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent);

    // The open groups as the rows section of the grid-state XML. Loading
    // refuses a section it cannot read completely and then keeps the
    // current state.
    bool saveToXML(IXmlStreamWriter *writer) const;
    bool loadFromXML(IXmlStreamReader *reader);

    // The user's filter (with a history), the relation filter and the find
    // filter; owned by the controller.
    GridFilter *filter() const { return m_filter; }
    GridFilter *relationFilter() const { return m_relationFilter; }
    GridFilter *findFilter() const { return m_findFilter; }

    // Whether a row passes every active filter; the row being added always does.
    bool validateIndex(const QModelIndex &index) const;
    bool isAnyFilterActive() const;

signals:
    void aboutToBeSorted(bool &cancel);
    void sortCompleted();
    void sortProgress(int value);
    void aboutToBeFiltered(bool &cancel);
    void filterCompleted();
    void filterProgress(int value);
    void aboutToBeSummaryCalculated(bool &cancel);
    void summaryCompleted();
    void summaryProgress(int value);
    void aboutToBeChanged();
    void changed();

protected slots:
    void modelHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void modelColumnsInserted(const QModelIndex &parent, int start, int end);
    void modelColumnsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                           const QModelIndex &destinationParent, int destinationColumn);
    void modelColumnsRemoved(const QModelIndex &parent, int start, int end);
    void modelLayoutAboutToBeChanged();
    void modelLayoutChanged();
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void modelRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void modelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    void modelRowsInserted(const QModelIndex &parent, int start, int end);
    void modelRowsRemoved(const QModelIndex &parent, int start, int end);
    void modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                 const QModelIndex &destinationParent, int destinationRow);
    void modelRowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                        const QModelIndex &destinationParent, int destinationRow);
    void modelAboutToBeReset();
    void modelReset();
    void modelDestroyed();

protected:
    void insertDataBindings(int index, int count);
    void clearDataBindings();

protected:
    bool expandGroup(GridModelGroup *group, bool);
    bool collapseGroup(GridModelGroup *group, bool);
    GridModelGroup *modelGroup(int i) { return &m_groups[i]; }
    GridModelGroup *findGroup(int row, int &position) const;
    int findRowIndexByRecord(int record) const;
    GridModelGroup *appendModelGroup();
    void clearModelGroups() { m_groups.clear(); }

private:
    friend class GridRow;
    friend class GridPersistentRow;
    friend class GridSelection;

    // Persistent rows: the registry and its upkeep.
    void registerPersistentRow(GridPersistentRow *row);
    void unregisterPersistentRow(GridPersistentRow *row);
    int getRowIndexByPersistentRow(const GridPersistentRow *row) const;
    void updatePersistentRows(bool inserted, const QModelIndex &parent, int first, int last);
    void removePersistentRows(const QModelIndex &parent, int first, int last);
    void commitCurrentSelect();
    QList<GridCellSelectionRange> effectiveRanges() const;
    GridModelGroup *findGroupByRecord(int record);

    void applyChanges();
    void applyChangesOnce();
    void countPinnedRecords();
    void disconnectModel();

    // Work that belongs to the grouping, pinned rows, persistent rows,
    // selection, filter and summary parts of the controller.
    void createModelGroups();
    void updateGroupRows();
    void clearGroups();
    void resetPersistRows();
    void clearPersistRows();
    void dropCachedRowIndexes();
    void persistentRowsInserted(const QModelIndex &parent, int first, int last);
    void persistentRowsRemoved(const QModelIndex &parent, int first, int last);
    void persistentRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void persistentRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last);
    void persistentRowsMoved(const QModelIndex &sourceParent, int first, int last,
                             const QModelIndex &destinationParent, int destinationRow);
    void saveIndexes();
    void restoreIndexes();
    void newRowInserted(const QModelIndex &parent, int start);
    void deselectRemovedRows(const QModelIndex &parent, int start, int end);
    void clearSelection();
    void clearFilters();
    void markSummariesDirty();
    void markSummaryColumnChanged(int column);
    void removeBindingSummaries(GridModelDataBinding *binding);
    void clearSummary();
    void calculateSummaries();

    QAbstractItemModel *m_model = nullptr;
    QList<GridModelDataBinding *> m_bindings;
    // Bindings detached by a model reset, by header text, in their old
    // column order, until the reset re-attaches or releases them.
    QList<QPair<QString, GridModelDataBinding *>> m_resetBindings;
    // Bindings created for reading columns no view holds, by column.
    std::map<int, std::unique_ptr<GridModelDataBinding>> m_readBindings;
    GridModelRecordsAbstract *m_records = nullptr;
    GridSummary *m_summary = nullptr;
    GridFilter *m_filter = nullptr;
    GridFilter *m_relationFilter = nullptr;
    GridFilter *m_findFilter = nullptr;
    int m_gridRowCount = 0;
    int m_updateDepth = 0;
    GridViewInterface *m_view;
    bool m_sortPending = false;
    bool m_groupingPending = false;
    bool m_dataModified = false;
    EditStrategy m_editStrategy = SubmitOnRowChange;
    ItemPosition m_defaultPinnedPosition = AtBeginning;
    GridModelDataBinding *m_previewRowBinding = nullptr;
    ChangeFlags m_changes;
    bool m_modelDestroyed = false;
    // A signal handler inside a rebuild that changes the controller asks
    // for one more run instead of rebuilding under the running one.
    bool m_applying = false;
    bool m_applyAgain = false;
    ChangeFlags m_againFlags;

    QList<GridModelGroup> m_groups;
    QHash<GroupingKey, bool> m_groupingState;
    // Rows inserted by the model while it performs a drop; persistent, as
    // a later insertion of the same drop may move the earlier rows.
    int m_dropAction = 0;
    QList<QPersistentModelIndex> m_droppedIndexes;
    // Declared before every persistent row the controller holds itself, so
    // that the registry outlives them.
    QSet<GridPersistentRow *> m_persistentRows;
    QMap<GridPersistentRow *, QPersistentModelIndex> m_savedIndexes;
    QSet<GridPersistentRow *> m_movingRows;
    GridPersistentRow *m_newRow = nullptr;
    GridPersistentRow m_focusRow{this, QModelIndex()};
    QList<GridCellSelectionRange> m_selectedRanges;
    QList<GridCellSelectionRange> m_currentRanges;
    int m_currentOperator = 0;
    mutable GridSelection m_selection{this};
};

size_t qHash(const GridModelController::GroupingKey &key, size_t seed = 0);

// Inside the namespace, so that the namespace's other flag operators do not hide these.
Q_DECLARE_OPERATORS_FOR_FLAGS(GridModelController::ChangeFlags)

} // namespace Kavrin
