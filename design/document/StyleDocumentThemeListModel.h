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
    // Removal and moves are one undo step each, named after the first entry.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;

protected:
    StyleDocumentThemeListModel(IStyleDocument *document, IStyleDocumentTheme *theme, int columns,
                                int removeCommand, int moveCommand, QObject *parent);
    ~StyleDocumentThemeListModel() override;

    // Entries in the theme's list right now; views may still be told fewer.
    virtual int liveCount() const = 0;
    int liveRow(int row) const { return m_rows.liveRow(row, liveCount()); }
    virtual QString entryName(int row) const = 0;
    virtual void removeEntry(int row) = 0;
    virtual void moveEntry(int from, int to) = 0;
    void updateAll();

    IStyleDocumentTheme *m_theme;
    StyleThemeListRows m_rows;

private:
    const int m_columns;
    const int m_removeCommand;
    const int m_moveCommand;
};
