#pragma once

#include "design/model/StyleCanonicalSize.h"
#include "design/model/StyleObjectTree.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <cstring>
#include <utility>

class StyleComponentMeta;
class StyleObjectTreeListener;

// The master, the linked instance and the other instances of one component id.
// Instances are kept in registration order (with removal by swapping in the
// last one), so synchronisation visits them in a reproducible order.
// Which instances of a component hold a copy of each master-side object,
// by the positions of those instances in the entry's list; built on demand
// and good only while the list and the links of every filed instance are as
// they were then.
struct StyleComponentInstanceIndex
{
    // Held so that any change to the entry's list detaches it from this one.
    QList<StyleObject *> instances;
    quint64 linksStamp = 0;
    bool built = false;
    // Instances walked at one stamp for want of the index: it is built once
    // that work reaches the cost of building it, so that steps that change
    // links each time (an import, a clone) walk instead of building it on
    // every step, and a drag, which changes none, soon has it.
    quint64 walkedStamp = 0;
    qsizetype walked = -1;
    QHash<QUuid, QList<qsizetype>> positions;
};

struct StyleComponentEntry
{
    StyleObject *master = nullptr;
    StyleObject *linkedInstance = nullptr;
    QList<StyleObject *> instances;
    // A synchronisation step for this id is writing; guards against echoes.
    bool busy = false;
    StyleComponentInstanceIndex instanceIndex;

    bool isEmpty() const { return !master && !linkedInstance && instances.isEmpty(); }
};

// The object tree of documents and importers: builds the meta classes, finds
// objects by uuid, groups components by id, forwards every notification to
// one listener and, while synchronisation is on, keeps component masters,
// instances and states in step.
class StyleObjectTreeMeta : public StyleObjectTree
{
public:
    StyleObjectTreeMeta();
    ~StyleObjectTreeMeta() override;

    StyleObjectRef create(const QUuid &uuid, const QUuid &id, int kind, StyleObjectRef parent,
                          int index = -1) override;
    void remove(StyleObjectRef object) override;
    StyleObjectRef find(const QUuid &uuid) const override;
    bool isMeta() const override;
    int objectCount() const override;
    // A meta layout wherever the plain tree would make a layout.
    StyleObjectLayout *createLayout(StyleObject *container) override;
    // None for the linked instance, which is edited in place.
    StyleObjectLayout *parentLayout(StyleObject *object) override;

    StyleObjectTreeListener *listener() const { return m_listener; }
    void setListener(StyleObjectTreeListener *listener);
    bool isSyncEnabled() const { return m_syncEnabled; }
    void setSyncEnabled(bool enabled)
    {
        m_syncEnabled = enabled;
        updateHearing();
    }

    // Files object under uuid; a null object erases the uuid. False when the
    // uuid is null or already taken. Links get their uuid but are not filed.
    bool updateIndex(StyleObject *object, const QUuid &uuid);
    void registerComponent(StyleObject *object);
    void unregisterComponent(StyleObject *object);
    // Valid until the component index changes next.
    StyleComponentEntry *findComponentEntry(const QUuid &componentId);
    const StyleComponentEntry *findComponentEntry(const QUuid &componentId) const;
    StyleObject *masterComponentOf(const StyleObject *object) const;
    // Where component stands in the instance list of id; -1 when it is not
    // filed there.
    qsizetype instancePosition(const StyleObject *component, const QUuid &id) const;
    StyleObject *linkedInstanceOf(const StyleObject *object) const;
    // In the order the ids were first registered.
    QList<QUuid> componentIds() const;
    // A meta component this tree made and has not removed; safe to ask
    // about a pointer that may be stale.
    bool isLiveComponent(const StyleObject *object) const { return m_liveComponents.contains(object); }
    // Moves on whenever the links of a component filed as an instance
    // change: an instance index built from links is sound while it stays.
    // Copies outside the index (the history's) leave it be.
    quint64 instanceLinksStamp() const { return m_instanceLinksStamp; }
    void instanceLinksChanged() { ++m_instanceLinksStamp; }
    // Deletes the text documents every text object keeps for drawing, so that
    // a thread done with the tree leaves no object of its own in it; the
    // measured sizes stay.
    void resetTextPaintInfo();

    // Hooks: the six object hooks that synchronisation needs run their step
    // first; every hook then goes to the listener.
    void themeInserted(const QString &name, int index) override;
    void themeAboutToBeRemoved(int index) override;
    void themeRemoved(int index) override;
    void currentThemeChanged(int current, int previous) override;
    void themeNameChanged(const QString &name, const QString &oldName, int index) override;
    void colorInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeColorValue> &values,
                       int index) override;
    void colorRemoved(int index) override;
    void colorAboutToBeMoved(int from, int to) override;
    void colorMoved(int from, int to) override;
    void colorValueChanged(const StyleShapeFill &oldValue, int index, int theme) override;
    void colorNameChanged(const QString &name, const QString &oldName, int index) override;
    void fontInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeFontValue> &values,
                      int index) override;
    void fontRemoved(int index) override;
    void fontAboutToBeMoved(int from, int to) override;
    void fontMoved(int from, int to) override;
    void fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme) override;
    void fontNameChanged(const QString &name, const QString &oldName, int index) override;
    void resourceInserted(const StyleThemeResource &resource, int index) override;
    void resourceRemoved(int index) override;
    void resourceAboutToBeMoved(int from, int to) override;
    void resourceMoved(int from, int to) override;
    void resourceChanged(const StyleThemeResource &oldResource, int index) override;
    void resourceNameChanged(const QString &name, const QString &oldName, int index) override;
    void objectInserted(StyleObject *object) override;
    void objectAboutToBeRemoved(StyleObject *object) override;
    void objectRemoved(StyleObject *object, StyleObject *oldParent) override;
    void objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index) override;
    void objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent, int index) override;
    void objectAboutToChange(StyleObject *object, quint64 mask) override;
    void objectChanged(StyleObject *object, quint64 mask) override;
    void objectCloned(StyleObject *source, StyleObject *copy) override;
    void objectCloneFinished(StyleObject *source, StyleObject *copy) override;
    // The canonical sizes a pass resets and sets again reach the copies
    // once, after the outermost pass, and only where the pass left them
    // other than it found them.
    void beginLayoutPass() override { ++m_layoutPasses; }
    void endLayoutPass() override;

protected:
    StyleObject *newObject(const QUuid &uuid, const QUuid &id, int kind) override;

private:
    // The change hooks have work only for a listener or synchronisation.
    void updateHearing() { setHearsObjectChanges(m_listener || m_syncEnabled); }
    // Calls f with the listener, which is unset for the duration, so that
    // notifications raised by its own reactions do not come back to it.
    template<typename F>
    void forward(F &&f);
    // The component whose step handles a hook on object; null when
    // synchronisation does not run for it.
    StyleComponentMeta *syncComponent(StyleObject *object) const;
    static QUuid *uuidSlot(StyleObject *object);

    // Uuids made from counters (imported ids, generated documents) differ
    // in a few bits of one field. Qt's uuid hash folds the fields together
    // unmixed, so such uuids fill one run of neighbouring buckets, and a
    // lookup that starts inside the run and misses walks it. Mixed, the
    // keys spread over the table.
    struct UuidKey
    {
        QUuid uuid;
        friend bool operator==(const UuidKey &a, const UuidKey &b) { return a.uuid == b.uuid; }
        friend size_t qHash(const UuidKey &key, size_t seed)
        {
            const QUuid &u = key.uuid;
            quint64 tail = 0;
            static_assert(sizeof(tail) == sizeof(u.data4));
            std::memcpy(&tail, u.data4, sizeof(tail));
            return qHashMulti(seed, (quint64(u.data1) << 32) | (quint64(u.data2) << 16) | u.data3, tail);
        }
    };

    bool m_syncEnabled = false;
    QHash<UuidKey, StyleObject *> m_uuidIndex;
    QHash<QUuid, StyleComponentEntry> m_componentIndex;
    QList<QUuid> m_componentIds;
    // Every meta component this tree made and has not removed, so that a
    // step can tell a listed target is still alive without touching it.
    QSet<const StyleObject *> m_liveComponents;
    quint64 m_instanceLinksStamp = 0;
    int m_layoutPasses = 0;
    // The objects whose canonical size the open passes changed, each with
    // the size it had before, in the order they were first changed.
    QList<std::pair<QUuid, StyleCanonicalSize>> m_heldCanonical;
    QSet<QUuid> m_heldCanonicalIds;
    StyleObjectTreeListener *m_listener = nullptr;
    // Counts setListener calls, so forwarding restores the listener only
    // when nobody replaced it during the call.
    quint64 m_listenerGeneration = 0;
    // The root this tree made, for the destructor (the plain tree keeps its own).
    StyleObject *m_rootObject = nullptr;
};
