#pragma once

#include "design/document/StyleDocumentAbstactModel.h"
#include "design/document/StyleThemeListRows.h"

class IStyleDocumentTheme;

// Base of the flat theme tables (colours, fonts, resources): rows of one
// theme list, a fixed number of columns, no children.
class StyleDocumentThemeListModel : public StyleDocumentAbstactModel
{
public:
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;

protected:
    StyleDocumentThemeListModel(IStyleDocument *document, IStyleDocumentTheme *theme, int columns,
                                QObject *parent);
    ~StyleDocumentThemeListModel() override;

    // Entries in the theme's list right now; views may still be told fewer.
    virtual int liveCount() const = 0;
    int liveRow(int row) const { return m_rows.liveRow(row, liveCount()); }

    IStyleDocumentTheme *m_theme;
    StyleThemeListRows m_rows;

private:
    const int m_columns;
};
