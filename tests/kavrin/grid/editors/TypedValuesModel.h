/*
 * Holds its own list of value rows and a column count given apart from them, so rows may differ in
 * length. Reads and edits meet in the same stored value, whose type decides whether a cell answers
 * a check state.
 */
#pragma once

// A table whose cells hold values of any type, for the editors' type
// choices: the display and edit roles answer the stored value; a bool cell
// also answers its check state.

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

namespace GridEditorsTest {

class TypedValuesModel : public QAbstractTableModel
{
public:
    // The extra flags are added to every valid cell on top of the editable one.
    explicit TypedValuesModel(const QList<QList<QVariant>> &rows, int columns = 1,
                              Qt::ItemFlags extraFlags = Qt::NoItemFlags, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_rows(rows)
        , m_columns(columns)
        , m_extraFlags(extraFlags)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // A cell past the end of its row reads as empty in every role.
        if (!index.isValid() || index.column() >= m_rows.at(index.row()).size())
            return QVariant();
        const QVariant &value = m_rows.at(index.row()).at(index.column());
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return value;
        // Other types fall through to an empty value, which Qt's views take as a cell without a
        // check box.
        if (role == Qt::CheckStateRole && value.typeId() == QMetaType::Bool)
            return int(value.toBool() ? Qt::Checked : Qt::Unchecked);
        return QVariant();
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole))
            return false;
        QList<QVariant> &row = m_rows[index.row()];
        // Lengthens a short row with empty values so that the cell exists before it is written.
        while (row.size() <= index.column())
            row.append(QVariant());
        // An edit through either role replaces the value as given, its type included.
        row[index.column()] = value;
        Q_EMIT dataChanged(index, index, {role});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return QAbstractTableModel::flags(index);
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable | m_extraFlags;
    }

private:
    QList<QList<QVariant>> m_rows;
    int m_columns;
    Qt::ItemFlags m_extraFlags;
};

} // namespace GridEditorsTest
