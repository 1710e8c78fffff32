#include "design/model/StyleComponentSync.h"

#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleInheritedLinks.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QHash>
#include <QPair>
#include <QUuid>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// Sets the entry's busy flag for a scope and puts the previous value back.
// The entry is looked up again at the end: the steps in between may have
// changed the component index.
class BusyScope
{
public:
    BusyScope(StyleObjectTreeMeta *tree, const QUuid &id, bool value) : m_tree(tree), m_id(id)
    {
        if (StyleComponentEntry *entry = tree->findComponentEntry(id)) {
            m_saved = entry->busy;
            entry->busy = value;
        }
    }
    ~BusyScope()
    {
        if (StyleComponentEntry *entry = m_tree->findComponentEntry(m_id))
            entry->busy = m_saved;
    }

private:
    StyleObjectTreeMeta *m_tree;
    QUuid m_id;
    bool m_saved = false;
    Q_DISABLE_COPY(BusyScope)
};

bool isBusy(StyleObjectTreeMeta *tree, const QUuid &id)
{
    const StyleComponentEntry *entry = tree->findComponentEntry(id);
    return entry && entry->busy;
}

// Removes objects that may take each other along: each is removed only
// when it is still filed under its uuid.
void removeObjects(StyleObjectTreeMeta *tree, const QList<StyleObject *> &objects)
{
    QList<QPair<StyleObject *, QUuid>> pending;
    pending.reserve(objects.size());
    for (StyleObject *object : objects) {
        if (object)
            pending.append({object, object->uuid()});
    }
    for (const auto &item : std::as_const(pending)) {
        if (tree->find(item.second).data() == item.first)
            tree->remove(StyleObjectRef(item.first));
    }
}

// Longest chain of links followed when looking for an object's source; links
// never form longer chains in a sound document, and a corrupt one must not
// loop for ever.
constexpr int MaximumLinkDepth = 64;

std::atomic<quint64> instanceVisits{0};
std::atomic<quint64> instanceIndexBuilds{0};
std::atomic<bool> instanceIndexEnabled{true};

// The instance positions holding a copy of key (their links have it), in
// list order; null when the index cannot answer for this list, or is not
// worth building yet: walkCost instances are walked instead.
const QList<qsizetype> *indexedPositions(StyleObjectTreeMeta *tree, StyleComponentEntry *entry,
                                         const QList<StyleObject *> &instances, const QUuid &key,
                                         qsizetype walkCost)
{
    if (!instanceIndexEnabled.load(std::memory_order_relaxed))
        return nullptr;
    StyleComponentInstanceIndex &index = entry->instanceIndex;
    const quint64 stamp = tree->instanceLinksStamp();
    // The held list shares its data with the entry's until either changes.
    const bool current = index.built && index.linksStamp == stamp
        && index.instances.size() == instances.size() && index.instances.constData() == instances.constData();
    if (!current) {
        if (index.walked < 0 || index.walkedStamp != stamp) {
            index.walkedStamp = stamp;
            index.walked = 0;
        }
        if (index.walked < instances.size()) {
            index.walked += walkCost;
            return nullptr;
        }
        index.walked = -1;
    }
    if (!current) {
        index.positions.clear();
        index.instances = instances;
        for (qsizetype i = 0; i < instances.size(); ++i) {
            // A stale pointer is never read; the walk passes over it too.
            StyleObject *instance = instances.at(i);
            if (!tree->isLiveComponent(instance))
                continue;
            const StyleInheritedLinks &links = static_cast<StyleComponentMeta *>(instance)->metainfo().Inherited;
            for (auto it = links.cbegin(); it != links.cend(); ++it) {
                QList<qsizetype> &at = index.positions[it.key()];
                if (at.isEmpty() || at.constLast() != i)
                    at.append(i);
            }
        }
        index.built = true;
        instanceIndexBuilds.fetch_add(1, std::memory_order_relaxed);
        // Building read links only; nothing moved the stamp since it was taken.
        index.linksStamp = stamp;
    }
    static const QList<qsizetype> none;
    const auto it = index.positions.constFind(key);
    return it == index.positions.cend() ? &none : &it.value();
}

// The positions, in list order, of the instances of the entry that hold a
// copy of object, chain being the components around object. Each copy lies
// in a component filed under the id of the innermost one, with object among
// its links; the instance is the component of the entry's id around it.
// Nothing when an index cannot answer.
std::optional<QList<qsizetype>> holderPositions(StyleObjectTreeMeta *tree, StyleComponentEntry *entry,
                                                const QUuid &id, const QList<StyleObject *> &instances,
                                                const QList<StyleComponentMeta *> &chain, const StyleObject *object)
{
    if (chain.isEmpty() || object->uuid().isNull())
        return std::nullopt;
    const QUuid innerId = chain.constLast()->componentId();
    if (innerId == id) {
        const QList<qsizetype> *positions = indexedPositions(tree, entry, instances, object->uuid(), instances.size());
        return positions ? std::optional<QList<qsizetype>>(*positions) : std::nullopt;
    }
    StyleComponentEntry *innerEntry = innerId.isNull() ? nullptr : tree->findComponentEntry(innerId);
    if (!innerEntry)
        return std::nullopt;
    const QList<StyleObject *> holders = innerEntry->instances;
    const QList<qsizetype> *copies = indexedPositions(tree, innerEntry, holders, object->uuid(), instances.size());
    if (!copies)
        return std::nullopt;
    QList<qsizetype> result;
    result.reserve(copies->size());
    for (const qsizetype at : *copies) {
        if (!tree->isLiveComponent(holders.at(at)))
            continue;
        for (StyleComponentMeta *up = parentComponent(holders.at(at)); up; up = parentComponent(up)) {
            if (up->componentId() != id)
                continue;
            const qsizetype position = tree->instancePosition(up, id);
            if (position >= 0 && position < instances.size() && instances.at(position) == up)
                result.append(position);
            break;
        }
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

} // namespace

// Applies fn to the components a master-side step writes into, in this
// order: the linked instance (marked busy, and only when no step for the id
// is writing already), every instance, then the master itself (not busy).
// The targets are taken at the start; each is checked to be alive right
// before it is used. fn does nothing for an instance that holds no copy of
// object (chain being the components around it; none for the master's own
// record, which every instance copies): while the links of no filed instance
// have changed since the indexes were built, the instances holding a copy
// are the only ones visited, and once some have, the rest are walked one by
// one as they would be without them.
template<typename F>
static void forEachTarget(StyleObjectTreeMeta *tree, const QUuid &id, const QList<StyleComponentMeta *> &chain,
                          const StyleObject *object, F &&fn)
{
    StyleComponentEntry *entry = tree->findComponentEntry(id);
    if (!entry)
        return;
    StyleComponentMeta *linked = static_cast<StyleComponentMeta *>(entry->linkedInstance);
    StyleComponentMeta *master = static_cast<StyleComponentMeta *>(entry->master);
    const QList<StyleObject *> instances = entry->instances;
    const std::optional<QList<qsizetype>> positions = holderPositions(tree, entry, id, instances, chain, object);
    // The indexes are current at this stamp: only while it stays does a
    // skipped instance still lack a copy.
    const quint64 stamp = tree->instanceLinksStamp();
    auto usable = [tree](StyleComponentMeta *component) {
        return component && tree->isLiveComponent(component) && !StyleComponentSync::isNestedCopy(component);
    };
    if (!isBusy(tree, id) && usable(linked)) {
        BusyScope scope(tree, id, true);
        fn(linked);
    }
    qsizetype next = 0;
    for (qsizetype i = 0; i < instances.size(); ++i) {
        if (positions && tree->instanceLinksStamp() == stamp) {
            while (next < positions->size() && positions->at(next) < i)
                ++next;
            if (next == positions->size())
                break;
            i = positions->at(next);
        }
        instanceVisits.fetch_add(1, std::memory_order_relaxed);
        StyleComponentMeta *component = static_cast<StyleComponentMeta *>(instances.at(i));
        if (usable(component))
            fn(component);
    }
    if (usable(master)) {
        BusyScope scope(tree, id, false);
        fn(master);
    }
}

// The uuid an instance's links must hold for it to have a copy of object
// (chain being the components around object); null for the master's own
// record, which every instance copies.
static std::optional<QUuid> copyKey(const QList<StyleComponentMeta *> &chain, const StyleObject *object)
{
    if (chain.isEmpty())
        return std::nullopt;
    return (chain.size() > 1 ? static_cast<const StyleObject *>(chain.at(1)) : object)->uuid();
}

quint64 StyleComponentSync::instanceVisits()
{
    return ::instanceVisits.load(std::memory_order_relaxed);
}

quint64 StyleComponentSync::instanceIndexBuilds()
{
    return ::instanceIndexBuilds.load(std::memory_order_relaxed);
}

void StyleComponentSync::setInstanceIndexEnabled(bool enabled)
{
    ::instanceIndexEnabled.store(enabled, std::memory_order_relaxed);
}

bool StyleComponentSync::isNestedCopy(StyleComponentMeta *component)
{
    const StyleComponentMeta *above = parentComponent(component);
    return above && above->hasInherited(component->uuid());
}

QList<StyleObject *> StyleComponentSync::correspondingObjects(StyleComponentMeta *component,
                                                              const QList<StyleComponentMeta *> &chain,
                                                              const StyleObject *object)
{
    QList<StyleObject *> result;
    if (chain.isEmpty()) {
        if (component != object)
            result.append(component);
        return result;
    }
    // Most instances of a component hold no copy of what a step concerns
    // (they show another state, or nest other components): they are passed
    // over on their links alone, as each step visits every instance and one
    // edit cascades through every component that nests the edited one.
    const QUuid first = *copyKey(chain, object);
    if (first.isNull() || !component->metainfo().Inherited.contains(first))
        return result;
    // The first component of the chain is the one component stands for; go
    // down through the copies of the nested ones. Most levels hold one
    // component or none, and this runs at every object a synchronised clone
    // makes: they stay off the heap.
    QVarLengthArray<StyleComponentMeta *, 4> level{component};
    for (qsizetype i = 1; i < chain.size() && !level.isEmpty(); ++i) {
        QVarLengthArray<StyleComponentMeta *, 4> next;
        for (const StyleComponentMeta *member : std::as_const(level)) {
            const QList<StyleObject *> copies = member->inheritingObjects(chain.at(i));
            for (StyleObject *copy : copies) {
                if (StyleComponentMeta *nested = StyleComponentMeta::cast(copy))
                    next.append(nested);
            }
        }
        level = next;
    }
    for (const StyleComponentMeta *member : std::as_const(level))
        result += member->inheritingObjects(object);
    return result;
}

void StyleComponentSync::applyChange(StyleObject *target, const StyleObject *source, quint64 mask)
{
    if (!target || !source || target->equals(*source))
        return;
    StyleObject::aboutToChange(target, mask);
    copyPlainProperties(target, *source, mask);
    StyleObject::changed(target, mask, true);
}

void StyleComponentSync::change(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object,
                                quint64 mask)
{
    const QUuid id = outermost->componentId();
    switch (outermost->role()) {
    case StyleComponentMeta::LinkedInstance: {
        if (isBusy(tree, id))
            return;
        const StyleComponentMeta *above = parentComponent(object);
        StyleObject *counterpart = above ? above->inheritedObject(object) : nullptr;
        if (!counterpart)
            return;
        BusyScope scope(tree, id, true);
        applyChange(counterpart, object, mask);
        return;
    }
    case StyleComponentMeta::Master: {
        const QList<StyleComponentMeta *> chain = componentChain(object);
        forEachTarget(tree, id, chain, object, [&](StyleComponentMeta *target) {
            const QList<StyleObject *> objects = correspondingObjects(target, chain, object);
            for (StyleObject *counterpart : objects)
                applyChange(counterpart, object, mask);
        });
        return;
    }
    default:
        return;
    }
}

void StyleComponentSync::insertion(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object)
{
    StyleObject *parent = object->parent();
    if (!parent)
        return;
    // The place is looked up only where a copy is made: a search of the
    // siblings for every object cloned into an instance would make copying
    // a large container cost its square.
    const QUuid id = outermost->componentId();
    switch (outermost->role()) {
    case StyleComponentMeta::LinkedInstance: {
        if (isBusy(tree, id))
            return;
        const int index = parent->indexOf(object);
        // A state put straight into the linked instance has no component
        // around its parent and is not written back: the master's states are
        // made in the master.
        const StyleComponentMeta *above = parentComponent(parent);
        StyleObject *target = above ? above->inheritedObject(parent) : nullptr;
        if (!target)
            return;
        BusyScope scope(tree, id, true);
        StyleComponentMeta::CloneHandler handler;
        tree->clone(StyleObjectRef(object), StyleObjectRef(target), index, true, &handler);
        return;
    }
    case StyleComponentMeta::Master: {
        const int index = parent->indexOf(object);
        const QList<StyleComponentMeta *> chain = componentChain(parent);
        forEachTarget(tree, id, chain, parent, [&](StyleComponentMeta *component) {
            const QList<StyleObject *> targets = correspondingObjects(component, chain, parent);
            for (StyleObject *target : targets) {
                // States reach instances on demand, never by insertion.
                if (!target || StyleComponentMeta::cast(target))
                    continue;
                StyleComponentMeta::CloneHandler handler;
                tree->clone(StyleObjectRef(object), StyleObjectRef(target), index, true, &handler);
            }
        });
        return;
    }
    default:
        return;
    }
}

void StyleComponentSync::removal(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object)
{
    StyleComponentMeta *above = parentComponent(object);
    if (!above)
        return;
    const QUuid id = outermost->componentId();
    const QUuid uuid = object->uuid();
    switch (outermost->role()) {
    case StyleComponentMeta::LinkedInstance:
        if (!isBusy(tree, id) && above->hasInherited(uuid)) {
            if (StyleObject *counterpart = above->inheritedObject(object)) {
                BusyScope scope(tree, id, true);
                removeObjects(tree, {counterpart});
            }
        }
        break;
    case StyleComponentMeta::Master: {
        const QList<StyleComponentMeta *> chain = componentChain(object);
        forEachTarget(tree, id, chain, object, [&](StyleComponentMeta *component) {
            removeObjects(tree, correspondingObjects(component, chain, object));
        });
        break;
    }
    default:
        break;
    }
    if (above->hasInherited(uuid))
        above->removeInherited(uuid);
}

void StyleComponentSync::leavingState(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost,
                                      StyleObject *object, StyleObject *newParent)
{
    if (parentState(newParent) == parentState(object))
        return;
    relinkInherited(object, object);
    removal(tree, outermost, object);
}

void StyleComponentSync::move(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object,
                              StyleObject *oldParent, int index)
{
    StyleObject *parent = object->parent();
    if (!parent)
        return;
    if (parentState(oldParent) != parentState(object)) {
        insertion(tree, outermost, object);
        return;
    }
    const QUuid id = outermost->componentId();
    switch (outermost->role()) {
    case StyleComponentMeta::LinkedInstance: {
        if (isBusy(tree, id))
            return;
        StyleComponentMeta *from = parentComponent(oldParent);
        const StyleComponentMeta *to = parentComponent(parent);
        StyleObject *newCounterpartParent = to ? to->inheritedObject(parent) : nullptr;
        StyleObject *counterpart = from ? from->inheritedObject(object) : nullptr;
        if (!newCounterpartParent || !counterpart)
            return;
        BusyScope scope(tree, id, true);
        from->removeInherited(object->uuid());
        if (StyleComponentMeta *above = parentComponent(object))
            above->setInherited(counterpart->uuid(), object->uuid());
        counterpart->setParent(newCounterpartParent, index);
        return;
    }
    case StyleComponentMeta::Master: {
        const QList<StyleComponentMeta *> objectChain = componentChain(object);
        const QList<StyleComponentMeta *> parentChain = componentChain(parent);
        // Nothing moves in an instance without a copy of object.
        forEachTarget(tree, id, objectChain, object, [&](StyleComponentMeta *component) {
            const QList<StyleObject *> copies = correspondingObjects(component, objectChain, object);
            const QList<StyleObject *> parents = correspondingObjects(component, parentChain, parent);
            for (StyleObject *copy : copies) {
                for (StyleObject *copyParent : parents) {
                    if (copy && copyParent && parentState(copy) == parentState(copyParent))
                        copy->setParent(copyParent, index);
                }
            }
        });
        return;
    }
    default:
        return;
    }
}

void StyleComponentSync::recordLinks(StyleComponentMeta *outermost, StyleObject *source, StyleObject *copy)
{
    if (!source)
        return;
    StyleComponentMeta *sourceOutermost = outermostComponent(source);
    if (!sourceOutermost)
        return;
    StyleComponentMeta *above = parentComponent(copy);
    if (sourceOutermost == outermost->masterComponent()) {
        // An instance, a master state or a mirror made from the master.
        if (above)
            above->setInherited(source->uuid(), copy->uuid());
        return;
    }
    switch (outermost->role()) {
    case StyleComponentMeta::LinkedInstance: {
        const StyleComponentMeta *sourceComponent = StyleComponentMeta::cast(source);
        if (sourceComponent && sourceComponent->role() == StyleComponentMeta::Master)
            return;
        StyleObject *counterpart = above ? above->inheritedObject(copy) : nullptr;
        StyleComponentMeta *counterpartAbove = parentComponent(counterpart);
        if (counterpartAbove)
            counterpartAbove->setInherited(source->uuid(), counterpart->uuid());
        return;
    }
    case StyleComponentMeta::Master:
        if (sourceOutermost->role() == StyleComponentMeta::LinkedInstance) {
            // The linked instance's object is written back into the master:
            // from now on it follows the new master object.
            StyleComponentMeta *sourceAbove = parentComponent(source);
            if (!sourceAbove)
                return;
            if (StyleObject *previous = sourceAbove->inheritedObject(source)) {
                const QUuid previousUuid = previous->uuid();
                sourceAbove->removeInherited(source->uuid());
                if (above)
                    above->setInherited(previousUuid, copy->uuid());
            }
            sourceAbove->setInherited(copy->uuid(), source->uuid());
        } else if (sourceOutermost->role() == StyleComponentMeta::Master) {
            // An instance of another master placed into this one.
            if (above)
                above->setInherited(source->uuid(), copy->uuid());
        }
        return;
    default:
        return;
    }
}

void StyleComponentSync::relinkInherited(StyleObject *x, StyleObject *stop)
{
    if (!x)
        return;
    const int count = x->childCount();
    for (int i = 0; i < count; ++i)
        relinkInherited(x->childAt(i).data(), stop);
    if (x == stop)
        return;
    StyleComponentMeta *above = parentComponent(x);
    if (!above)
        return;
    const QUuid uuid = x->uuid();
    StyleObject *source = ultimateSource(outermostComponent(x, stop), x);
    if (source) {
        above->removeInherited(uuid);
        above->setInherited(source->uuid(), uuid);
    } else if (above->hasInherited(uuid)) {
        above->removeInherited(uuid);
    }
}

StyleObject *StyleComponentSync::ultimateSource(StyleComponentMeta *outermost, StyleObject *object)
{
    if (!outermost)
        return nullptr;
    const StyleComponentMeta *master = outermost->masterComponent();
    StyleObject *found = nullptr;
    StyleObject *current = object;
    for (int depth = 0; depth < MaximumLinkDepth; ++depth) {
        const StyleComponentMeta *above = parentComponent(current);
        if (!above)
            return found;
        StyleObject *counterpart = above->inheritedObject(current);
        if (!counterpart)
            return nullptr;
        found = counterpart;
        bool reachesMaster = false;
        for (StyleComponentMeta *up = parentComponent(counterpart); up && master; up = parentComponent(up)) {
            if (up->masterComponent() == master) {
                reachesMaster = true;
                break;
            }
        }
        if (!reachesMaster)
            return counterpart;
        const StyleComponentMeta *outer = outermostComponent(counterpart);
        if (!outer || outer == master)
            return counterpart;
        current = counterpart;
    }
    return found;
}
