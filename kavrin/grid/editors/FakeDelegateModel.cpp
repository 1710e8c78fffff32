/*
 * Lets an item delegate work on a grid cell through the ordinary model interface. The current cell
 * is looked up through the editor's site on demand, so no copy of its shape, style or value is
 * kept here. Shape, headers and flags come from the cell's own model and values from the editor,
 * which is also handed what the delegate writes.
 */
#include "kavrin/grid/editors/FakeDelegateModel.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridDelegateAdapterEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

namespace Kavrin {

FakeDelegateModel::FakeDelegateModel(GridDelegateAdapterEditor *editor)
    : QAbstractItemModel(editor)
    , m_editor(editor)
{
}

QModelIndex FakeDelegateModel::cellIndex() const
{
    return m_editor->site() ? m_editor->site()->modelIndex() : QModelIndex();
}

GridEditorStyleOption FakeDelegateModel::cellOption() const
{
    GridEditorStyleOption option;
    if (m_editor->site())
        m_editor->site()->initStyleOption(&option);
    return option;
}

bool FakeDelegateModel::isInRange(const QModelIndex &index) const
{
    // The range is tested again because the source model may have lost rows or columns since the
    // index was made.
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

QModelIndex FakeDelegateModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount(parent) || column >= columnCount(parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FakeDelegateModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int FakeDelegateModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return -1;
    const QModelIndex cell = cellIndex();
    // Counted under the cell's parent, so a cell inside a tree gives the number of its siblings.
    // Without a cell the table is empty.
    return cell.isValid() ? cell.model()->rowCount(cell.parent()) : 0;
}

int FakeDelegateModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return -1;
    const QModelIndex cell = cellIndex();
    return cell.isValid() ? cell.model()->columnCount(cell.parent()) : 0;
}

QVariant FakeDelegateModel::data(const QModelIndex &index, int role) const
{
    // Row and column are checked but select nothing: each index in range gets the values of the
    // one current cell.
    if (!isInRange(index))
        return QVariant();
    // Only an invalid variant gives way to the repository's default; a valid one that holds an
    // empty text is passed on.
    const auto valueOrDefault = [this](const QVariant &value, Qt::ItemDataRole defaultRole) {
        return value.isValid() ? value : m_editor->editorRepository()->defaultValue(defaultRole);
    };
    switch (role) {
    case Qt::DisplayRole:
        return valueOrDefault(m_editor->getContextValue(), Qt::DisplayRole);
    case Qt::EditRole:
        return valueOrDefault(m_editor->getEditingValue(), Qt::EditRole);
    case Qt::FontRole:
        return cellOption().font;
    case Qt::TextAlignmentRole:
        return int(cellOption().displayAlignment);
    case Qt::BackgroundRole:
        return cellOption().palette.color(QPalette::Window);
    case Qt::ForegroundRole:
        return cellOption().palette.color(QPalette::WindowText);
    case SourceModelIndexRole:
        return QVariant::fromValue(cellIndex());
    default:
        return QVariant();
    }
}

bool FakeDelegateModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isInRange(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_editor->delegateEdited(value);
    return true;
}

QVariant FakeDelegateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QModelIndex cell = cellIndex();
    return cell.isValid() ? cell.model()->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags FakeDelegateModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const QModelIndex cell = cellIndex();
    if (!cell.isValid())
        return Qt::NoItemFlags;
    // A model may only be given its own indexes, so the position is looked up again in the source
    // model: row 3, column 1 here becomes row 3, column 1 under the cell's parent.
    return cell.model()->flags(cell.model()->index(index.row(), index.column(), cell.parent()));
}

} // namespace Kavrin
