/*
 * Serves a table from a list of value rows, with the width taken from the header list and not from
 * the rows. A row may therefore be shorter than the table, and its missing cells read as empty
 * values. The overridden editing methods check their arguments and return false on a refusal,
 * while the extra methods change the data as its source would, past the failure switches, and
 * expect positions that fit. Both kinds announce the change through the model's signals; writing
 * to the public rows or headers directly announces nothing.
 */
#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <algorithm>

// A flat model over a list of rows of values, with switchable failures and
// settable headers, for driving a grid controller in tests.
class VectorTableModel : public QAbstractTableModel
{
public:
    using Row = QList<QVariant>;

    explicit VectorTableModel(int columns = 4, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
    {
        // The default of 4 columns gives the headers c0 to c3.
        for (int c = 0; c < columns; ++c)
            headers << QStringLiteral("c%1").arg(c);
    }

    QList<Row> rows;
    QStringList headers;
    // Answered by section under Qt::UserRole + 101; a section past the end of the list gives an
    // empty value.
    QList<QVariant> headerIds;
    // The call is still counted in submitCalls when it fails.
    bool failSubmit = false;
    bool failSetData = false;
    int submitCalls = 0;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(headers.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return rows.at(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= headers.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return headers.at(section);
        if (role == Qt::UserRole + 101)
            return headerIds.value(section);
        return QVariant();
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (failSetData || !index.isValid() || role != Qt::EditRole)
            return false;
        Row &row = rows[index.row()];
        // Pads a short row up to the edited cell: a row of one value edited in column 3 grows to
        // four, with columns 1 and 2 left empty.
        while (row.size() <= index.column())
            row.append(QVariant());
        row[index.column()] = value;
        emit dataChanged(index, index);
        return true;
    }
    bool submit() override
    {
        ++submitCalls;
        return !failSubmit;
    }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || row > rows.size() || count <= 0)
            return false;
        beginInsertRows(parent, row, row + count - 1);
        // New rows are as wide as the headers and hold empty values.
        rows.insert(row, count, Row(headers.size()));
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rows.size())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        rows.remove(row, count);
        endRemoveRows();
        return true;
    }

    void insertValues(int at, const QList<Row> &values)
    {
        beginInsertRows(QModelIndex(), at, at + int(values.size()) - 1);
        for (int i = 0; i < values.size(); ++i)
            rows.insert(at + i, values.at(i));
        endInsertRows();
    }
    void setValue(int row, int column, const QVariant &value)
    {
        // Writes without padding, so the row must already reach this column.
        rows[row][column] = value;
        emit dataChanged(index(row, column), index(row, column));
    }
    void moveRow(int from, int to)
    {
        // to is the destination row as beginMoveRows counts it.
        if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to))
            return;
        // beginMoveRows counts the destination with the row still in place, QList::move counts it
        // after. Moving row 1 of four to destination 4 puts it last, at index 3; moving row 3 to
        // destination 1 needs no correction.
        rows.move(from, to > from ? to - 1 : to);
        endMoveRows();
    }
    void insertColumnsAt(int at, const QStringList &names)
    {
        beginInsertColumns(QModelIndex(), at, at + int(names.size()) - 1);
        for (int i = 0; i < names.size(); ++i) {
            headers.insert(at + i, names.at(i));
            // A row that ends before the new column gets its empty value at its own end, which
            // leaves what its cells read unchanged.
            for (Row &row : rows)
                row.insert(qMin(at + i, int(row.size())), QVariant());
        }
        endInsertColumns();
    }
    void removeColumnsAt(int at, int count)
    {
        beginRemoveColumns(QModelIndex(), at, at + count - 1);
        headers.remove(at, count);
        for (Row &row : rows)
            row.remove(at, qMin(count, int(row.size()) - at));
        endRemoveColumns();
    }
    void resetWith(const QStringList &newHeaders)
    {
        beginResetModel();
        headers = newHeaders;
        // Rows are cut or padded with empty values to the new width, and what remains keeps its
        // column number.
        for (Row &row : rows)
            row.resize(headers.size());
        endResetModel();
    }
    void sortByColumnInPlace(int column)
    {
        // Sent before the persistent indexes are read below, since listeners may create some in
        // answer to it.
        emit layoutAboutToBeChanged();
        QList<int> order(rows.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts row numbers, not rows, by the cell's integer value. Equal values keep their order,
        // and a value that does not convert counts as 0.
        std::stable_sort(order.begin(), order.end(), [this, column](int a, int b) {
            return rows.at(a).value(column).toInt() < rows.at(b).value(column).toInt();
        });
        // The inverse of order, from old row to new. The values 30, 10, 20 give the order 1, 2, 0
        // and the positions 2, 0, 1, so an index on the old row 0 moves to row 2.
        QList<int> position(rows.size());
        QList<Row> sorted;
        for (int i = 0; i < order.size(); ++i) {
            sorted << rows.at(order.at(i));
            position[order.at(i)] = i;
        }
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex &index : from)
            to << this->index(position.at(index.row()), index.column());
        changePersistentIndexList(from, to);
        rows = sorted;
        emit layoutChanged();
    }
};
