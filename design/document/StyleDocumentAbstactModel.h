#pragma once

#include "design/document/IStyleDocumentListener.h"

#include <QAbstractItemModel>
#include <QList>
#include <QUuid>

class IStyleDocument;
class QMimeData;

// Base of the document's item models: an item model that listens to its
// document. Every listener operation does nothing here.
class StyleDocumentAbstactModel : public QAbstractItemModel, public IStyleDocumentListener
{
public:
    StyleDocumentAbstactModel(IStyleDocument *document, QObject *parent = nullptr);
    ~StyleDocumentAbstactModel() override;

    IStyleDocument *document() const { return m_document; }

    // Every format the model's drag data carries: the grid asks for the data
    // only when the list names more than the plain item data.
    QStringList mimeTypes() const override;

    // IStyleDocumentListener
    void objectsInserted(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeInserted(StyleObject *parent, int first, int count) override;
    void objectsInsertFinished(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeRemoved(StyleObject *parent, int first, int count) override;
    void objectsRemoved(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                               int newIndex) override;
    void objectsMoved(StyleObject *parent, int first, int count, StyleObject *newParent, int newIndex) override;
    void objectsAboutToChange(StyleObject *parent, int first, int count) override;
    void objectsChanged(StyleObject *parent, int first, int count) override;
    void themeChanged(int code, int a, int b) override;
    void beginBatch() override;
    void endBatch() override;
    void selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject) override;
    void publishedChanged(StyleObject *component, bool published) override;
    void commandStarted() override;
    void commandFinished() override;

protected:
    // Names this model in its drag data (see setStyleDragSource).
    quint64 dragSourceId() const { return m_dragSourceId; }
    // The rows of an internal drag from this very model, one index per row,
    // or false when the data is not such a drag (another process, another
    // model, no index list). Internal ids are returned as found: callers
    // check them before use.
    bool ownDraggedRows(const QMimeData *data, QList<QModelIndex> &rows, QList<QUuid> *objects = nullptr) const;
    // The drop rule of flat lists: not onto a dragged row or just below it.
    bool canDropRowsAt(const QMimeData *data, int row) const;

    IStyleDocument *m_document;

private:
    quint64 m_dragSourceId;
};
