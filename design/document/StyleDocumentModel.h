#pragma once

#include "design/document/StyleDocumentAbstactModel.h"
#include "design/model/StyleObjectRef.h"

#include <QHash>

class StyleObject;

// The design objects under a root object as a tree of three columns (name,
// kind, hidden). In tree mode a component's rows are the children of its
// active state and states are never rows; in components mode every object
// is a row under its own parent. Nothing is cached but the rows of parents,
// each checked before use, so the model follows the document exactly.
class StyleDocumentModel : public StyleDocumentAbstactModel
{
public:
    StyleDocumentModel(IStyleDocument *document, StyleObjectRef root, QObject *parent = nullptr);
    ~StyleDocumentModel() override;

    StyleObject *rootObject() const { return m_root; }
    // True when object is the root or lies under it; index is invalid for
    // the root, else the object's row in its own parent, column 0.
    bool indexOfObject(StyleObject *object, QModelIndex &index) const;
    // The object of an index of this model; the root for an invalid index.
    StyleObject *objectOf(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    void objectsInserted(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeInserted(StyleObject *parent, int first, int count) override;
    void objectsInsertFinished(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeRemoved(StyleObject *parent, int first, int count) override;
    void objectsRemoved(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                               int newIndex) override;
    void objectsMoved(StyleObject *parent, int first, int count, StyleObject *newParent, int newIndex) override;
    void objectsChanged(StyleObject *parent, int first, int count) override;

protected:
    StyleDocumentModel(IStyleDocument *document, StyleObjectRef root, bool componentsMode, QObject *parent);

    bool isComponentsMode() const { return m_componentsMode; }
    // The object whose children are the rows under object: in tree mode a
    // component's active state (null without states).
    StyleObject *rowsObject(StyleObject *object) const;
    // The model object a notification about parent's children concerns, or
    // null when those children are not rows of this model.
    StyleObject *mapParent(StyleObject *parent) const;
    // Index of a model object (invalid for the root).
    QModelIndex indexFor(StyleObject *object) const;
    // Whether the index belongs to this model and lies inside its parent's counts.
    bool isLive(const QModelIndex &index) const;
    // The live objects, under the root, of an internal drag from this model.
    bool draggedObjects(const QMimeData *data, QList<StyleObject *> &objects) const;
    QString toolTip(StyleObject *object) const;

private:
    int rowOf(StyleObject *object) const;
    // The row views know for object, which differs from its row in the
    // document only while an insertion is being announced late.
    int viewRow(StyleObject *object) const;
    int liveChildRow(StyleObject *rows, int row) const;
    bool deferWhileBusy();
    void finishPending();

    // What a begin call promised, for the matching end call.
    enum class Pending : quint8 { None, Insert, Remove, Move, MoveOut, MoveIn };
    struct PendingCall
    {
        Pending kind = Pending::None;
        StyleObject *parent = nullptr; // as the document named it
        StyleObject *target = nullptr; // the model object of those rows
        int first = 0;
        int count = 0;
        int liveBefore = 0;
    };

    StyleObject *m_root;
    bool m_componentsMode;
    // Row of each object seen in its parent, checked against the document.
    mutable QHash<const StyleObject *, int> m_rows;
    // Parents of children found before they point back at their parent.
    mutable QHash<const StyleObject *, StyleObject *> m_parentHints;
    // An insertion that already happened, while views are told it is about
    // to: rows at and after first are reported as count rows further on.
    StyleObject *m_lateParent = nullptr;
    int m_lateFirst = 0;
    int m_lateCount = 0;
    // Row counts views were told while the document resets the rows of a
    // component's shown state, until it hands them back.
    mutable QHash<const StyleObject *, int> m_countOverrides;
    QList<PendingCall> m_pending;
    bool m_resetNeeded = false;
};
