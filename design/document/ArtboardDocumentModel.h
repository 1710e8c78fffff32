#pragma once

#include "design/document/StyleDocumentModel.h"

// The artboard inspector's model: the object tree, with moves by drag and
// drop and deletion by row removal.
class ArtboardDocumentModel : public StyleDocumentModel
{
public:
    ArtboardDocumentModel(IStyleDocument *document, StyleObjectRef root, QObject *parent = nullptr);

    // Only rows dragged from this model in this process, each still a live
    // object under the root, and only where the document accepts them.
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // Removes through the document, opening no command; true only when
    // every row was removed.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;
};
