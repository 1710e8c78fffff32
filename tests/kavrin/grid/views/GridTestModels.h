#pragma once

// Models for the view tests that need to see what a view asks of its model:
// a table that logs the calls it receives in order, one that refuses the
// writes a test names, and a small tree that logs its removals.

#include "kavrin/grid/TreeTestModel.h"
#include "kavrin/grid/VectorTableModel.h"

#include <QString>
#include <QStringList>

namespace GridViewsTest {

// Every write, submit and row insertion or removal is appended to calls as
// text such as "setData(2,1)", "submit()", "insertRows(3,1)" or
// "removeRows(7,1)", also when the model refuses it; submitCalls counts
// submit(). Cells are editable unless editable is cleared.
class LoggingTableModel : public VectorTableModel
{
public:
    explicit LoggingTableModel(int columns = 2, QObject *parent = nullptr)
        : VectorTableModel(columns, parent)
    {
    }
    LoggingTableModel(int columns, const QList<Row> &values, QObject *parent = nullptr)
        : VectorTableModel(columns, parent)
    {
        rows = values;
    }

    QStringList calls;
    bool editable = true;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = VectorTableModel::flags(index);
        if (editable && index.isValid())
            result |= Qt::ItemIsEditable;
        return result;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        calls << QStringLiteral("setData(%1,%2)").arg(index.row()).arg(index.column());
        return VectorTableModel::setData(index, value, role);
    }
    bool submit() override
    {
        calls << QStringLiteral("submit()");
        return VectorTableModel::submit();
    }
    void revert() override
    {
        calls << QStringLiteral("revert()");
        VectorTableModel::revert();
    }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        calls << QStringLiteral("insertRows(%1,%2)").arg(row).arg(count);
        return VectorTableModel::insertRows(row, count, parent);
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        calls << QStringLiteral("removeRows(%1,%2)").arg(row).arg(count);
        return VectorTableModel::removeRows(row, count, parent);
    }
};

// A logging table that refuses row insertions and writes (each while its
// flag is set; both are set at first) and row removals on request. A
// refused call is logged and changes nothing.
class RefusingTableModel : public LoggingTableModel
{
public:
    using LoggingTableModel::LoggingTableModel;

    bool refuseInsertRows = true;
    bool refuseSetData = true;
    bool refuseRemoveRows = false;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!refuseSetData)
            return LoggingTableModel::setData(index, value, role);
        calls << QStringLiteral("setData(%1,%2)").arg(index.row()).arg(index.column());
        return false;
    }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (!refuseInsertRows)
            return LoggingTableModel::insertRows(row, count, parent);
        calls << QStringLiteral("insertRows(%1,%2)").arg(row).arg(count);
        return false;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (!refuseRemoveRows)
            return LoggingTableModel::removeRows(row, count, parent);
        calls << QStringLiteral("removeRows(%1,%2)").arg(row).arg(count);
        return false;
    }
};

// A one-column tree of named items:
//   a (a1, a2 (a2x)), b (b1), c
// Removals are logged with the parent's path, "removeRows(a,0,2)", or
// without one at the top level, "removeRows(1,1)"; writes as
// "setData(a/a2,0)".
class SmallTreeModel : public TreeTestModel
{
public:
    SmallTreeModel()
    {
        Item *a = add(&root, QStringLiteral("a"));
        add(a, QStringLiteral("a1"));
        add(add(a, QStringLiteral("a2")), QStringLiteral("a2x"));
        add(add(&root, QStringLiteral("b")), QStringLiteral("b1"));
        add(&root, QStringLiteral("c"));
    }

    QStringList calls;

    QString pathOf(const QModelIndex &index) const
    {
        QStringList names;
        for (QModelIndex i = index; i.isValid(); i = i.parent())
            names.prepend(itemOf(i)->name);
        return names.join(u'/');
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = TreeTestModel::flags(index);
        if (index.isValid())
            result |= Qt::ItemIsEditable;
        return result;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        calls << QStringLiteral("setData(%1,%2)").arg(pathOf(index)).arg(index.column());
        return TreeTestModel::setData(index, value, role);
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        const QString at = parent.isValid() ? pathOf(parent) + u',' : QString();
        calls << QStringLiteral("removeRows(%1%2,%3)").arg(at).arg(row).arg(count);
        return TreeTestModel::removeRows(row, count, parent);
    }
};

} // namespace GridViewsTest
