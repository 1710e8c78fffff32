#pragma once

// A table of any size whose values are computed in data(), shared by the
// grid's view and primitive tests and by bench_gridview: column c of row r
// holds an int (c % 3 == 0; r + c, so that column 0 is the row number), a
// double (c % 3 == 1) or a 12-character string (c % 3 == 2). A column can
// instead repeat a value every `groupRuns[c]` rows, so that a grid can group
// by it. Every data() call is counted, so that a test or a bench can say how
// much a view read.

#include <QAbstractTableModel>
#include <QString>

class GeneratedTableModel : public QAbstractTableModel
{
public:
    GeneratedTableModel(int rows, int columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_rows(rows), m_columns(columns)
    {
    }

    // Column c's value changes every groupRuns[c] rows (0 leaves it generated).
    QList<int> groupRuns;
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
        const int column = index.column();
        const int run = groupRuns.value(column);
        if (run > 0)
            return QStringLiteral("group %1").arg(row / run);
        switch (column % 3) {
        case 0:
            return row + column;
        case 1:
            return row * 0.25 + column;
        default: {
            QString text(12, QLatin1Char('a'));
            quint32 seed = quint32(row) * 2654435761u + quint32(column);
            for (QChar &c : text) {
                c = QLatin1Char(char('a' + seed % 26));
                seed = seed * 1103515245u + 12345u;
            }
            return text;
        }
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return orientation == Qt::Horizontal ? QStringLiteral("Col %1").arg(section) : QVariant(section + 1);
    }

    // Rows are added or removed at the end of the generated range.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || count < 1 || row < 0 || row > m_rows)
            return false;
        beginInsertRows(parent, row, row + count - 1);
        m_rows += count;
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || count < 1 || row < 0 || row + count > m_rows)
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_rows -= count;
        endRemoveRows();
        return true;
    }

private:
    int m_rows;
    int m_columns;
};
