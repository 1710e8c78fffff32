#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QVariant>

namespace Kavrin {

class GridColumn;
class GridViewBase;

// The value list of a column filter popup: a check mark (column 0) and the
// text (column 1) of every distinct value of the column. Every value has an
// entry; the rows show the entries of `visible` only, so that a narrowed list
// keeps the check marks of the values it hides.
class FilterValueModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    struct Entry
    {
        bool checked = false;
        QVariant value;
    };

    FilterValueModel(GridColumn *column, QObject *parent);
    ~FilterValueModel() override;

    // A column being destroyed lets go of the model of its popup, which is
    // deleted later: the values then read as plain texts.
    void setColumn(GridColumn *column) { m_column = column; }
    // The grid whose rows follow the check marks.
    void setValueView(GridViewBase *view) { m_valueView = view; }

    QList<Entry> &entries() { return m_entries; }
    const QList<Entry> &entries() const { return m_entries; }
    QList<int> &visible() { return m_visible; }
    const QList<int> &visible() const { return m_visible; }
    int count() const { return m_count; }
    // Brackets a change of the lists; the rows are counted anew at the end.
    void beginChange();
    void endChange();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    Q_DISABLE_COPY_MOVE(FilterValueModel)
    GridColumn *m_column;
    GridViewBase *m_valueView = nullptr;
    QList<Entry> m_entries;
    QList<int> m_visible;
    int m_count = 0;
};

} // namespace Kavrin
