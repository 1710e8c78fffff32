/*
 * Gives the document's item models a common base: the model is registered as a listener for its
 * lifetime, and drags that began in it can be told from others. ownDraggedRows checks the formats
 * and the source id before it turns the index list back into indexes, and canDropRowsAt builds the
 * rule for flat lists on its result. The listener operations at the end are empty, so a derived
 * model overrides just those it needs.
 */
#include "design/document/StyleDocumentAbstactModel.h"

#include "design/document/IStyleDocument.h"
#include "design/document/StyleDragData.h"
#include "kavrin/grid/GridIndexListMimeData.h"

#include <QMimeData>

#include <algorithm>

StyleDocumentAbstactModel::StyleDocumentAbstactModel(IStyleDocument *document, QObject *parent)
    : QAbstractItemModel(parent), m_document(document), m_dragSourceId(newStyleDragSourceId())
{
    if (m_document)
        m_document->addListener(this);
}

QStringList StyleDocumentAbstactModel::mimeTypes() const
{
    return QAbstractItemModel::mimeTypes() << dragSourceMimeType;
}

StyleDocumentAbstactModel::~StyleDocumentAbstactModel()
{
    // The document is not owned, yet it is called here, so it must still exist when the model is
    // destroyed.
    if (m_document)
        m_document->removeListener(this);
    m_document = nullptr;
}

bool StyleDocumentAbstactModel::ownDraggedRows(const QMimeData *data, QList<QModelIndex> &rows,
                                               QList<QUuid> *objects) const
{
    // Cleared before the first test, so a refused drag leaves no rows of an earlier call behind.
    rows.clear();
    if (!data || !data->hasFormat(Kavrin::kavrinIndexListMimeType))
        return false;
    if (!isStyleDragFrom(data, m_dragSourceId, objects))
        return false;
    const QList<QModelIndex> indexes = Kavrin::kvr_dataToIndexList(this, data->data(Kavrin::kavrinIndexListMimeType));
    // An entry that names none of our live rows spoils the whole drag.
    if (std::any_of(indexes.cbegin(), indexes.cend(), [](const QModelIndex &index) { return !index.isValid(); }))
        return false;
    rows = Kavrin::kvr_getRowsFromIndexList(indexes);
    return true;
}

bool StyleDocumentAbstactModel::canDropRowsAt(const QMimeData *data, int row) const
{
    QList<QModelIndex> rows;
    if (!ownDraggedRows(data, rows))
        return false;
    // Without a row there is no position to compare with, so the drag's origin alone decides.
    if (row == -1)
        return true;
    const int count = rowCount();
    for (const QModelIndex &index : rows) {
        // A nonzero id or a row past the end cannot be a row of the flat list as it stands now.
        if (index.internalId() != 0 || index.row() >= count)
            return false;
        // A drop position names the row to insert before: with row 2 dragged, positions 2 and 3
        // both leave it in place. One such row refuses the whole drag.
        if (index.row() == row || index.row() + 1 == row)
            return false;
    }
    return true;
}

void StyleDocumentAbstactModel::objectsInserted(StyleObject *, int, int) {}
void StyleDocumentAbstactModel::objectsAboutToBeInserted(StyleObject *, int, int) {}
void StyleDocumentAbstactModel::objectsInsertFinished(StyleObject *, int, int) {}
void StyleDocumentAbstactModel::objectsAboutToBeRemoved(StyleObject *, int, int) {}
void StyleDocumentAbstactModel::objectsRemoved(StyleObject *, int, int) {}
void StyleDocumentAbstactModel::objectsAboutToBeMoved(StyleObject *, int, int, StyleObject *, int) {}
void StyleDocumentAbstactModel::objectsMoved(StyleObject *, int, int, StyleObject *, int) {}
void StyleDocumentAbstactModel::objectsAboutToChange(StyleObject *, int, int) {}
void StyleDocumentAbstactModel::objectsChanged(StyleObject *, int, int) {}
void StyleDocumentAbstactModel::themeChanged(int, int, int) {}
void StyleDocumentAbstactModel::beginBatch() {}
void StyleDocumentAbstactModel::endBatch() {}
void StyleDocumentAbstactModel::selectionChanged(StyleObjectRef, StyleObjectRef) {}
void StyleDocumentAbstactModel::publishedChanged(StyleObject *, bool) {}
void StyleDocumentAbstactModel::commandStarted() {}
void StyleDocumentAbstactModel::commandFinished() {}
