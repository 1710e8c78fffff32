#pragma once

// A table of any size whose values are computed in data(): ints, doubles and
// 12-character strings by column, with a count of the data() calls, so that
// tests can say how many rows a view read.

#include <QAbstractTableModel>
#include <QString>

namespace GridViewsTest {

class GeneratedRowsModel : public QAbstractTableModel
{
public:
    GeneratedRowsModel(int rows, int columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_rows(rows), m_columns(columns)
    {
    }

    mutable qint64 dataCalls = 0;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        ++dataCalls;
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        const int row = index.row();
        switch (index.column() % 3) {
        case 0:
            return row;
        case 1:
            return row * 0.5;
        default:
            return QStringLiteral("r%1").arg(row, 11, 10, QLatin1Char('0'));
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("Col%1").arg(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    int m_rows;
    int m_columns;
};

} // namespace GridViewsTest
