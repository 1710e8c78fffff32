#include "design/document/StyleDocumentThemeListModel.h"

StyleDocumentThemeListModel::StyleDocumentThemeListModel(IStyleDocument *document, IStyleDocumentTheme *theme,
                                                         int columns, QObject *parent)
    : StyleDocumentAbstactModel(document, parent), m_theme(theme), m_columns(columns)
{
}

StyleDocumentThemeListModel::~StyleDocumentThemeListModel()
{
    m_theme = nullptr;
}

QModelIndex StyleDocumentThemeListModel::index(int row, int column, const QModelIndex &parent) const
{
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
    return rowCount(parent) >= 1 && columnCount(parent) >= 1;
}
