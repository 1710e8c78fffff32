#pragma once

#include <QAbstractItemModel>

namespace Kavrin {

class GridDelegateAdapterEditor;
class GridEditorStyleOption;

// Presents one grid cell to a Qt item delegate as an item of a flat table
// shaped like the cell's own model level. Reads answer from the editor's
// values and the cell's style; writes come back to the editor as edits.
class FakeDelegateModel : public QAbstractItemModel
{
public:
    enum Role {
        // The cell's index in the grid's model.
        SourceModelIndexRole = Qt::UserRole + 101,
    };

    explicit FakeDelegateModel(GridDelegateAdapterEditor *editor);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    // -1 under a valid parent: the table has no children.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QModelIndex cellIndex() const;
    GridEditorStyleOption cellOption() const;
    bool isInRange(const QModelIndex &index) const;

    GridDelegateAdapterEditor *m_editor;
};

} // namespace Kavrin
