/*
 * Presents one theme list to Qt views as a flat table whose entries live in the theme, not in the
 * model. Row and column checks use the counts reported to views. A removal or move is validated
 * first, then passed entry by entry to the subclass hooks between beginCommand and endCommand on
 * the document.
 */
#include "design/document/StyleDocumentThemeListModel.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"

StyleDocumentThemeListModel::StyleDocumentThemeListModel(IStyleDocument *document, IStyleDocumentTheme *theme,
                                                         int columns, int removeCommand, int moveCommand,
                                                         QObject *parent)
    : StyleDocumentAbstactModel(document, parent), m_theme(theme), m_columns(columns),
      m_removeCommand(removeCommand), m_moveCommand(moveCommand)
{
}

StyleDocumentThemeListModel::~StyleDocumentThemeListModel()
{
    m_theme = nullptr;
}

QModelIndex StyleDocumentThemeListModel::index(int row, int column, const QModelIndex &parent) const
{
    // Bounds follow the reported row count, not the live one. With 4 reported rows, row 3 passes
    // and row 4 gives an invalid index.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= m_columns)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex StyleDocumentThemeListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int StyleDocumentThemeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.count(liveCount());
}

int StyleDocumentThemeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

bool StyleDocumentThemeListModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.model() != this)
        return false;
    // A valid index of this model gets zero rows from rowCount, so only the root can answer true.
    return rowCount(parent) >= 1 && columnCount(parent) >= 1;
}

bool StyleDocumentThemeListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!m_theme || !m_document || parent.isValid() || count < 1 || row < 0 || row + count > rowCount())
        return false;
    const int before = liveCount();
    // The name is read before the loop, while the first entry still exists.
    m_document->beginCommand(m_removeCommand, entryName(row));
    // Runs from last to first so each removal leaves the lower rows in place: row 2 with count 3
    // removes 4, 3, then 2.
    for (int i = row + count - 1; i >= row; --i)
        removeEntry(i);
    m_document->endCommand(false);
    // removeEntry returns nothing, so the drop in the live count shows whether all removals took
    // effect.
    return before - liveCount() == count;
}

bool StyleDocumentThemeListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                           const QModelIndex &destinationParent, int destinationChild)
{
    if (!m_theme || !m_document || sourceParent.isValid() || destinationParent.isValid() || count < 1
        || sourceRow < 0 || sourceRow + count > rowCount() || destinationChild < 0
        || destinationChild > rowCount())
        return false;
    m_document->beginCommand(m_moveCommand, entryName(sourceRow));
    for (int i = sourceRow + count - 1; i >= sourceRow; --i)
        moveEntry(i, destinationChild);
    m_document->endCommand(false);
    return true;
}

void StyleDocumentThemeListModel::updateAll()
{
    const int rows = rowCount();
    // An empty table has no corner cells to name, so it emits nothing. The empty role list tells
    // views that any role may have changed.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, m_columns - 1), {});
}
