/*
 * Backs Qt views with a tree of heap nodes, each owned by its parent's vector, under a root held
 * by value that the invalid index stands for. An index carries its node's address as internal
 * pointer, and itemOf turns it back into the node for the methods that read or change the tree.
 * Inserting, fetching, removing and moving rows change the vectors only between the begin and end
 * calls, which keeps attached views and persistent indexes in step. The exception is add, which
 * sends no signal by itself: it suits filling the tree before a view watches, or a caller such as
 * fetchMore that brackets it.
 */
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// A one-column tree of named items with row moves, inserts, removals,
// lazily fetched children and a flag for items that never have children.
class TreeTestModel : public QAbstractItemModel
{
public:
    struct Item
    {
        QString name;
        Item *parent = nullptr;
        std::vector<std::unique_ptr<Item>> children;
        QStringList pending; // children that fetchMore adds
        // Reported only through flags(); hasChildren goes by the children and pending names alone.
        bool neverHasChildren = false;
        // Searches the parent's vector by address, so the row is right after any insert or move
        // without a stored number to maintain. The root answers 0, and a node its parent does not
        // hold answers -1.
        int rowInParent() const
        {
            if (!parent)
                return 0;
            for (size_t i = 0; i < parent->children.size(); ++i) {
                if (parent->children[i].get() == this)
                    return int(i);
            }
            return -1;
        }
    };

    Item root;
    // Counts calls that find nothing pending too.
    int fetchMoreCalls = 0;

    // The returned pointer stays good while the vector grows or its rows shift, because only the
    // owning pointers move and the node itself keeps its address.
    Item *add(Item *parent, const QString &name)
    {
        auto item = std::make_unique<Item>();
        item->name = name;
        item->parent = parent;
        parent->children.push_back(std::move(item));
        return parent->children.back().get();
    }

    Item *itemOf(const QModelIndex &index) const
    {
        return index.isValid() ? static_cast<Item *>(index.internalPointer()) : const_cast<Item *>(&root);
    }

    // The index of a path of names such as "a/b".
    QModelIndex find(const QString &path) const
    {
        // Descends one name at a time from the root and gives the invalid index as soon as a name
        // is missing. Among siblings of the same name the last one wins. Names still pending are
        // not found, as nothing is fetched here.
        QModelIndex current;
        for (const QString &name : path.split(u'/')) {
            const Item *parent = itemOf(current);
            QModelIndex next;
            for (size_t i = 0; i < parent->children.size(); ++i) {
                if (parent->children[i]->name == name)
                    next = createIndex(int(i), 0, parent->children[i].get());
            }
            if (!next.isValid())
                return QModelIndex();
            current = next;
        }
        return current;
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        const Item *p = itemOf(parent);
        if (row < 0 || column != 0 || row >= int(p->children.size()) || (parent.isValid() && parent.column() != 0))
            return QModelIndex();
        return createIndex(row, 0, p->children[size_t(row)].get());
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid())
            return QModelIndex();
        Item *p = itemOf(child)->parent;
        // A top-level item has the root as its parent node, which must come out as the invalid
        // index and never as an index of its own.
        if (!p || p == &root)
            return QModelIndex();
        return createIndex(p->rowInParent(), 0, p);
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid() && parent.column() != 0)
            return 0;
        return int(itemOf(parent)->children.size());
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override
    {
        const Item *item = itemOf(parent);
        // Pending names count as children, so a view offers to expand an item whose rowCount is
        // still 0.
        return !item->children.empty() || !item->pending.isEmpty();
    }
    bool canFetchMore(const QModelIndex &parent) const override { return !itemOf(parent)->pending.isEmpty(); }
    void fetchMore(const QModelIndex &parent) override
    {
        ++fetchMoreCalls;
        Item *item = itemOf(parent);
        if (item->pending.isEmpty())
            return;
        const QStringList names = item->pending;
        // Cleared before the insert is announced, so a view that asks canFetchMore in answer to
        // the new rows is not told to fetch them again.
        item->pending.clear();
        const int first = int(item->children.size());
        // With 2 children present and 3 names pending, the new rows are 2 to 4.
        beginInsertRows(parent, first, first + int(names.size()) - 1);
        for (const QString &name : names)
            add(item, name);
        endInsertRows();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractItemModel::flags(index);
        if (index.isValid() && itemOf(index)->neverHasChildren)
            f |= Qt::ItemNeverHasChildren;
        return f;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return itemOf(index)->name;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        itemOf(index)->name = value.toString();
        emit dataChanged(index, index);
        return true;
    }

    void insertNamed(const QModelIndex &parent, int row, const QStringList &names)
    {
        Item *p = itemOf(parent);
        beginInsertRows(parent, row, row + int(names.size()) - 1);
        for (int i = 0; i < names.size(); ++i) {
            auto item = std::make_unique<Item>();
            item->name = names.at(i);
            item->parent = p;
            p->children.insert(p->children.begin() + row + i, std::move(item));
        }
        endInsertRows();
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        Item *p = itemOf(parent);
        if (row < 0 || count <= 0 || row + count > int(p->children.size()))
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        p->children.erase(p->children.begin() + row, p->children.begin() + row + count);
        endRemoveRows();
        return true;
    }
    bool moveRows(const QModelIndex &sourceParent, int row, int count, const QModelIndex &destinationParent,
                  int destinationChild) override
    {
        // Refuses a destination inside the moved rows or below one of them, before anything has
        // changed.
        if (!beginMoveRows(sourceParent, row, row + count - 1, destinationParent, destinationChild))
            return false;
        Item *from = itemOf(sourceParent);
        Item *to = itemOf(destinationParent);
        std::vector<std::unique_ptr<Item>> moving;
        for (int i = 0; i < count; ++i)
            moving.push_back(std::move(from->children[size_t(row + i)]));
        from->children.erase(from->children.begin() + row, from->children.begin() + row + count);
        int at = destinationChild;
        // The destination is counted before the rows are taken out. Moving rows 1 and 2 of five to
        // destination 5 under the same parent leaves three rows, so they go in at 5 - 2 = 3.
        if (from == to && destinationChild > row)
            at -= count;
        for (int i = 0; i < count; ++i) {
            moving[size_t(i)]->parent = to;
            to->children.insert(to->children.begin() + at + i, std::move(moving[size_t(i)]));
        }
        endMoveRows();
        return true;
    }
};
