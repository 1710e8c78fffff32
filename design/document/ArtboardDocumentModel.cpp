/*
 * Answers Qt's drag, remove and move requests for a tree of style objects by passing them on to
 * the document. Indexes are turned into objects first, and the document judges or makes the
 * change; no method here edits the tree or announces row changes itself. Requests with an index of
 * another model are refused.
 */
#include "design/document/ArtboardDocumentModel.h"

#include "design/document/IStyleDocument.h"
#include "design/model/StyleObject.h"

#include <QMimeData>

namespace {

enum : int { MoveObject = 40 };

} // namespace

ArtboardDocumentModel::ArtboardDocumentModel(IStyleDocument *document, StyleObjectRef root, QObject *parent)
    : StyleDocumentModel(document, root, parent)
{
}

bool ArtboardDocumentModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                            const QModelIndex &parent) const
{
    QList<StyleObject *> objects;
    if (!draggedObjects(data, objects))
        return false;
    // An invalid parent passes, as that is how Qt names the top level.
    if (parent.isValid() && parent.model() != this)
        return false;
    StyleObject *target = rowsObject(objectOf(parent));
    if (!target)
        return false;
    // One object that may not go there refuses the whole drop.
    for (StyleObject *object : objects) {
        StyleObject *moved = rowsObject(object);
        if (!m_document->canReparent(StyleObjectRef(moved), StyleObjectRef(target), row))
            return false;
    }
    return true;
}

bool ArtboardDocumentModel::dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &)
{
    return false;
}

bool ArtboardDocumentModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!m_document || count < 1 || row < 0 || (parent.isValid() && parent.model() != this))
        return false;
    // Objects are collected before the first removal, because rows may shift. For rows 2 to 4,
    // removing row 2 first could leave the old row 4 at index 3.
    QList<StyleObject *> objects;
    for (int r = row; r < row + count; ++r) {
        const QModelIndex child = index(r, 0, parent);
        if (child.isValid())
            objects.append(objectOf(child));
    }
    // A missing row or a refused removal makes the result false, yet the other objects are still
    // removed.
    bool all = objects.size() == count;
    for (StyleObject *object : objects) {
        if (!m_document->remove(StyleObjectRef(object), false))
            all = false;
    }
    return all;
}

bool ArtboardDocumentModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                     const QModelIndex &destinationParent, int destinationChild)
{
    if (!m_document || count != 1)
        return false;
    if ((sourceParent.isValid() && sourceParent.model() != this)
        || (destinationParent.isValid() && destinationParent.model() != this))
        return false;
    StyleObject *source = rowsObject(objectOf(sourceParent));
    if (!source || !source->isContainer())
        return false;
    const QModelIndex child = index(sourceRow, 0, sourceParent);
    if (!child.isValid())
        return false;
    StyleObject *object = objectOf(child);
    StyleObject *target = rowsObject(objectOf(destinationParent));
    // Begin and end enclose both the move and the selection, so the document gets them as one
    // command, labelled with the object's name.
    m_document->beginCommand(MoveObject, object->name());
    m_document->reparent(StyleObjectRef(object), StyleObjectRef(target), destinationChild, true);
    m_document->select(StyleObjectRef(object));
    m_document->endCommand(false);
    return true;
}
