#pragma once

#include "design/document/StyleDocumentThemeListModel.h"

class IStyleDocumentTheme;

// The theme's image resources: image, name and size.
class StyleDocumentResourceModel : public StyleDocumentThemeListModel
{
public:
    StyleDocumentResourceModel(IStyleDocument *document, IStyleDocumentTheme *theme, QObject *parent = nullptr);
    ~StyleDocumentResourceModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The image, and the name as plain text and under the studio's own
    // type; never a URL, since names come from design files.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    void themeChanged(int code, int a, int b) override;

private:
    int liveCount() const override;
    QString entryName(int row) const override;
    void removeEntry(int row) override;
    void moveEntry(int from, int to) override;

    bool m_moving = false;
};
