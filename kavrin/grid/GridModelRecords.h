#pragma once

#include "kavrin/grid/GridGlobal.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPersistentModelIndex>

class QAbstractItemModel;

namespace Kavrin {

class GridModelController;
class GridRecordsPinnedRowsRule;
class GridSortColumnRules;
class GridSortProgress;

// The ordered list of the model rows a grid shows, before group rows are
// added. The list is always kept in record order, so every lookup is a
// binary search.
class GridModelRecordsAbstract
{
public:
    GridModelRecordsAbstract();
    virtual ~GridModelRecordsAbstract();

    GridModelRecordsAbstract(const GridModelRecordsAbstract &) = delete;
    GridModelRecordsAbstract &operator=(const GridModelRecordsAbstract &) = delete;

    void setModel(GridModelController *controller, QAbstractItemModel *model, const QModelIndex &rootParent);
    GridModelController *controller() const { return m_controller; }
    QAbstractItemModel *model() const { return m_model; }
    const QModelIndex &rootParentIndex() const { return m_rootParent; }
    GridSortColumnRules *sortRules() const { return m_sortRules; }
    GridRecordsPinnedRowsRule *pinnedRowsRule() const { return m_pinnedRowsRule; }

    virtual void filterRecords() = 0;
    virtual int count() const = 0;
    virtual QModelIndex getModelIndex(int record, int column) const = 0;
    virtual bool hasMoreSiblings(int record) const = 0;
    virtual int getIndex(const QModelIndex &index) const = 0;
    virtual bool expand(const QModelIndex &index) = 0;
    // Opens the open node index's descendants `levels` deep and, with list,
    // lists their rows at once; false when that cannot be done here and they
    // are to be opened one by one.
    virtual bool expandBelow(const QModelIndex &, int, bool) { return false; }
    virtual bool collapse(const QModelIndex &index) = 0;
    virtual bool isExpanded(const QModelIndex &index) const = 0;
    virtual int depth(const QModelIndex &index) const = 0;
    virtual bool hasChildren(const QModelIndex &index) const = 0;
    virtual int compare(int recordA, int recordB) const;
    virtual void modelLayoutAboutToBeChanged() = 0;
    virtual void modelLayoutChanged() = 0;
    virtual void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) = 0;
    virtual void modelRowsInserted(const QModelIndex &parent, int first, int last) = 0;
    virtual void modelRowsRemoved(const QModelIndex &parent, int first, int last) = 0;
    virtual void modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                         const QModelIndex &destinationParent, int destinationRow) = 0;
    virtual void modelRowsMoved(const QModelIndex &sourceParent, int first, int last,
                                const QModelIndex &destinationParent, int destinationRow) = 0;
    virtual void modelReset() = 0;
    virtual void sort(int first, int last, GridSortProgress *progress) = 0;
    virtual void insertModelRecords(const QModelIndex &parent, int first, int last) = 0;
    virtual void removeModelRecords(const QModelIndex &parent, int first, int last) = 0;
    virtual int findLastRecord(int record) const = 0;

    // The record comparison of two column-0 indexes: pinned section, then
    // ancestors before descendants, then the rules, then the model row.
    int compareIndexes(const QModelIndex &x, const QModelIndex &y) const;

    // Counts changes of the record list, so that a walk over it can tell
    // whether a signal handler it called changed the list under it.
    quint64 mutations() const { return m_mutations; }

protected:
    int compareSiblings(const QModelIndex &x, const QModelIndex &y) const;
    int compareByRules(const QModelIndex &x, const QModelIndex &y, int firstRule) const;

    GridModelController *m_controller = nullptr;
    QAbstractItemModel *m_model = nullptr;
    QModelIndex m_rootParent;
    GridSortColumnRules *m_sortRules;
    GridRecordsPinnedRowsRule *m_pinnedRowsRule;
    quint64 m_mutations = 0;
};

class GridModelRecords : public GridModelRecordsAbstract
{
public:
    // One model index that has been expanded at least once.
    struct Node
    {
        Node(Node *parent, int row) : parent(parent), row(row) {}
        virtual ~Node();
        Node(const Node &) = delete;
        Node &operator=(const Node &) = delete;

        Node *parent;
        int row;
        bool expanded = false;
        QList<Node *> children;
    };

    // The model row at row (column 0) under parent's index; row -1 while a
    // block is being filled.
    struct Record
    {
        Node *parent = nullptr;
        int row = -1;
    };

    // The records, kept as two parallel lists: the row numbers alone are
    // what renumbering after an insertion walks, and they stay dense. Rows
    // 0..n-1 of one parent in model order, what binding a flat model gives,
    // are held as that range alone until something changes one of them:
    // touching fresh memory for a million records costs more than the rest
    // of a first frame.
    class RecordList
    {
    public:
        qsizetype size() const { return m_sequence > 0 ? m_sequence : m_rows.size(); }
        Record at(qsizetype i) const
        {
            return m_sequence > 0 ? Record{m_sequenceParent, int(i)} : Record{m_parents.at(i), m_rows.at(i)};
        }
        void assignSequence(Node *parent, qsizetype count)
        {
            clear();
            m_sequenceParent = parent;
            m_sequence = count;
        }
        void set(qsizetype i, const Record &record)
        {
            materialize();
            m_parents[i] = record.parent;
            m_rows[i] = record.row;
        }
        void setRow(qsizetype i, int row)
        {
            materialize();
            m_rows[i] = row;
        }
        void insert(qsizetype i, const Record &record) { insert(i, 1, record); }
        // Replaces count records from i with those given.
        void replace(qsizetype i, qsizetype count, const QList<Node *> &parents, const QList<int> &rows);
        void insert(qsizetype i, qsizetype count, const Record &record)
        {
            materialize();
            m_parents.insert(i, count, record.parent);
            m_rows.insert(i, count, record.row);
        }
        void remove(qsizetype i, qsizetype count)
        {
            if (i == 0 && count == size()) {
                clear();
                return;
            }
            materialize();
            m_parents.remove(i, count);
            m_rows.remove(i, count);
        }
        void resize(qsizetype size)
        {
            materialize();
            m_parents.resize(size);
            m_rows.resize(size);
        }
        void clear()
        {
            m_sequence = 0;
            m_sequenceParent = nullptr;
            m_parents.clear();
            m_rows.clear();
        }
        void swapItemsAt(qsizetype i, qsizetype j)
        {
            materialize();
            m_parents.swapItemsAt(i, j);
            m_rows.swapItemsAt(i, j);
        }
        Node *const *parents()
        {
            materialize();
            return m_parents.constData();
        }
        int *rows()
        {
            materialize();
            return m_rows.data();
        }

    private:
        void materialize();

        QList<Node *> m_parents;
        QList<int> m_rows;
        Node *m_sequenceParent = nullptr;
        qsizetype m_sequence = 0;
    };

    GridModelRecords();
    ~GridModelRecords() override;

    void filterRecords() override;
    int count() const override { return int(m_records.size()); }
    QModelIndex getModelIndex(int record, int column) const override;
    int getIndex(const QModelIndex &index) const override;
    bool expand(const QModelIndex &index) override;
    bool collapse(const QModelIndex &index) override;
    bool isExpanded(const QModelIndex &index) const override;
    int depth(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &index) const override;
    int compare(int recordA, int recordB) const override;
    void modelLayoutAboutToBeChanged() override;
    void modelLayoutChanged() override;
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) override;
    void modelRowsInserted(const QModelIndex &parent, int first, int last) override;
    void modelRowsRemoved(const QModelIndex &parent, int first, int last) override;
    void modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                 const QModelIndex &destinationParent, int destinationRow) override;
    void modelRowsMoved(const QModelIndex &sourceParent, int first, int last,
                        const QModelIndex &destinationParent, int destinationRow) override;
    void modelReset() override;
    void sort(int first, int last, GridSortProgress *progress) override;
    void insertModelRecords(const QModelIndex &parent, int first, int last) override;
    void removeModelRecords(const QModelIndex &parent, int first, int last) override;

    const RecordList &records() const { return m_records; }
    Node *rootNode() const { return m_root; }
    Node *getNode(const QModelIndex &index) const;
    QModelIndex nodeIndex(const Node *node) const;

protected:
    QModelIndex recordIndex(const Record &record, int column = 0) const;
    // lo/hi binary search; answers the hit or -1, and the last record
    // ordering before index in lo.
    int search(const QModelIndex &index, int &lo) const;
    int pinnedSection(int record) const;
    bool isDescendantRecord(int probe, int record) const;
    void removeRowRange(const QModelIndex &parent, int first, int last, bool shift);
    void addNodeRecords(Node *node);
    void openNodesBelow(Node *node, const QModelIndex &index, int levels);
    void listOpenRows(Node *node, const QModelIndex &index, QList<Node *> &parents, QList<int> &rows) const;
    void addExpandedDescendantRecords(const QModelIndex &parent, int first, int last);
    bool sortByCachedKeys(int first, int last, GridSortProgress *progress);

    Node *m_root = nullptr;
    RecordList m_records;
    QMap<Node *, QPersistentModelIndex> m_savedNodeIndexes;
};

class GridModelRecordsTable : public GridModelRecords
{
public:
    bool hasMoreSiblings(int record) const override;
    int findLastRecord(int record) const override;
};

class GridModelRecordsTree : public GridModelRecords
{
public:
    bool expandBelow(const QModelIndex &index, int levels, bool list) override;
    bool hasMoreSiblings(int record) const override;
    int findLastRecord(int record) const override;
};

} // namespace Kavrin
