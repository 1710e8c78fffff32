#pragma once

#include "design/model/ICloneObjectHandler.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleObjectMetainfo.h"

#include <QHash>
#include <QList>
#include <QUuid>

class StyleObjectTreeMeta;

// A component state of a meta tree. Its state id ties it to the states of the
// master and of every instance of the same component.
class StyleComponentStateMeta : public StyleComponentState
{
public:
    StyleComponentStateMeta(StyleObjectTree *tree, const QUuid &stateId);
    ~StyleComponentStateMeta() override;

    const QUuid &uuid() const override { return m_uuid; }
    void attach() override;
    const QUuid &stateId() const override { return m_metainfo.stateid; }
    // From a meta state also mod, ForExport and the state id.
    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;

    StyleComponentStateMetainfo &metainfo() { return m_metainfo; }
    const StyleComponentStateMetainfo &metainfo() const { return m_metainfo; }
    // Stores mod, ForExport and the state id; reports nothing.
    void setMetainfo(const StyleObjectMetainfo &record);
    void copyPlainFrom(const StyleObject &source, quint64 mask) { StyleComponentState::copyFrom(source, mask); }

    // A state other than the default one takes the name the master gives the
    // state at its index (reported as a rename).
    static void updateNameFromComponent(StyleComponentState *state);

    // Kind 6 in a meta tree.
    static StyleComponentStateMeta *cast(StyleObject *object);
    static const StyleComponentStateMeta *cast(const StyleObject *object);

private:
    friend class StyleObjectTreeMeta;
    friend class StyleComponentMeta;

    QUuid m_uuid;
    StyleComponentStateMetainfo m_metainfo;
};

// A component of a meta tree: a master (in the components container), the
// linked instance (edited in place, its edits flow back into the master) or
// an unlinked instance. Which object of an instance follows which object of
// its master is kept in the Inherited links of its metainfo.
class StyleComponentMeta : public StyleComponent
{
public:
    enum Role { NotPlaced = 0, Master = 1, LinkedInstance = 2, Instance = 3 };

    // Passed to every clone that makes instances or instance states: a copied
    // component starts without the links of its source.
    class CloneHandler : public ICloneObjectHandler
    {
    public:
        void copied(StyleObject *source, StyleObject *copy) override;
        void created(StyleObject *source, StyleObject *copy) override;
        void finished(StyleObject *source, StyleObject *copy) override;
    };

    StyleComponentMeta(StyleObjectTree *tree, const QUuid &componentId);
    ~StyleComponentMeta() override;

    const QUuid &uuid() const override { return m_uuid; }
    void attach() override;
    // From a meta component also the component id, the whole metainfo and
    // the linked flag; a changed flag or id moves the component in the index.
    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;

    const QUuid &componentId() const override { return m_componentId; }
    int role() const override;
    void setRole(int role) override;
    // The master's states, seen from an instance (which may lack some of them).
    int stateCount() const override;
    const QString &stateName(int index) const override;
    // The own state for the master's state at index; an instance creates it
    // from its state source when missing.
    StyleComponentState *state(int index) override;
    int stateIndex(const StyleComponentState *state) const override;
    bool isDefaultState(const StyleComponentState *state) const override;
    bool inUnlinkedComponent() const override;

    bool isLinked() const { return m_linked; }
    void setLinked(bool linked);

    const StyleComponentMetainfo &metainfo() const { return m_metainfo; }
    // The links are changed only through this, setInherited and
    // removeInherited, which keep the reverse lookup in step.
    void setMetainfo(const StyleObjectMetainfo &record);

    // The master of this component's id (itself for a master); null when none.
    StyleComponentMeta *masterComponent() const;
    // The linked instance of this component's id (itself when linked).
    StyleComponentMeta *linkedInstance() const;

    // Inherited links, each change reported as a change of this component
    // (mask 0) inside a tree update bracket.
    void setInherited(const QUuid &key, const QUuid &value);
    void removeInherited(const QUuid &value);
    // The key that lists value; null when none.
    QUuid inherited(const QUuid &value) const;
    bool hasInherited(const QUuid &value) const;
    // Values of key, most recently added first.
    QList<QUuid> inheritedValues(const QUuid &key) const;
    // The master-side counterpart of an object inside this component.
    StyleObject *inheritedObject(const StyleObject *object) const;
    // The objects inside this component that follow source, newest link
    // first; missing objects give null entries.
    QList<StyleObject *> inheritingObjects(const StyleObject *source) const;

    // A new instance of this component's master under parent at index.
    StyleComponentMeta *createInstance(StyleObject *parent, int index = -1);
    // Appends to the master a copy of its default state under a new state id
    // (a fresh one when stateId is null); its objects follow the default state.
    StyleComponentStateMeta *cloneDefaultState(const QUuid &stateId = QUuid());
    // Copies source's state stateId into this component.
    StyleComponentStateMeta *createStateFromMaster(StyleComponentMeta *source, const QUuid &stateId);
    StyleComponentState *findOrCreateState(const QUuid &stateId);
    // Creates every state of the state source this component lacks.
    void ensureComponentStates();
    // Removes the master's state that this component shows at index; the
    // default state is refused.
    bool removeMasterState(int index);

    // Kind 7 in a meta tree.
    static StyleComponentMeta *cast(StyleObject *object);
    static const StyleComponentMeta *cast(const StyleObject *object);

private:
    friend class StyleObjectTreeMeta;

    StyleObjectTreeMeta *metaTree() const;
    // Called around a change of what the component index files it under.
    void reregister(bool linked, const QUuid &componentId);
    const QHash<QUuid, QUuid> &keysByValue() const;
    void dropKeysByValue() { m_keysByValueSize = -1; }
    // Tells the tree that the links of a filed instance changed.
    void linksChanged();

    QUuid m_uuid;
    QUuid m_componentId;
    bool m_linked = false;
    StyleComponentMetainfo m_metainfo;

    // Where the component index holds this component: the id and role it was
    // filed under (role 0: nowhere) and, for instances, the list position.
    QUuid m_registeredId;
    int m_registeredRole = NotPlaced;
    qsizetype m_registeredPosition = -1;

    // Inherited read the other way (value to key), rebuilt when the links
    // were replaced wholesale. A value listed under several keys answers the
    // last one added, as a lookup in a multi-hash would; a plain hash keeps
    // its entries inline, not one allocation each.
    mutable QHash<QUuid, QUuid> m_keysByValue;
    mutable qsizetype m_keysByValueSize = -1;
};
