/*
 * Keeps a design tree whose objects are found by uuid, whose components are filed by component id
 * and role, and whose edits are reported to one listener. New objects come from newObject, which
 * files the uuid; create then registers components, and remove undoes both. Structure and property
 * edits arrive at the object hooks, which where needed let StyleComponentSync carry them into the
 * component's copies, provided syncComponent allows it, and then tell the listener through
 * forward. Canonical size changes made inside a layout pass are held back until the outermost pass
 * ends. Theme hooks go straight to the listener.
 */
#include "design/model/StyleObjectTreeMeta.h"

#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleComponentSync.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectProperty.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleObjectTreeListener.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleTextPaintInfo.h"

StyleObjectTreeMeta::StyleObjectTreeMeta()
{
    updateHearing();
}

StyleObjectTreeMeta::~StyleObjectTreeMeta()
{
    // The plain destructor would remove the objects without this class's
    // bookkeeping, so the hierarchy goes here. The whole index goes at once
    // first (nothing is found while the tree goes), and removing a master's
    // children is no edit for its instances, which go too.
    m_syncEnabled = false;
    // With the index empty, remove finds no entry for any object and skips its own index update.
    m_uuidIndex.clear();
    beginDiscarding();
    if (m_rootObject)
        remove(StyleObjectRef(m_rootObject));
    // Cleared only after the removal, because remove still unregisters components and takes them
    // out of the live set on the way.
    m_componentIndex.clear();
    m_componentIds.clear();
    m_liveComponents.clear();
}

// Gives write access to the uuid stored in the concrete class, picked by kind() alone, so kind()
// must match the class the object was built as. The result is null for other kinds, and newObject
// dereferences it unchecked: a kind added there needs a case here too.
QUuid *StyleObjectTreeMeta::uuidSlot(StyleObject *object)
{
    switch (object->kind()) {
    case StyleObjectKind::Root:
        return &static_cast<StyleRootMeta *>(object)->m_uuid;
    case StyleObjectKind::Components:
        return &static_cast<StyleComponentsMeta *>(object)->m_uuid;
    case StyleObjectKind::Artboards:
        return &static_cast<StyleArtboardsMeta *>(object)->m_uuid;
    case StyleObjectKind::Link:
        return &static_cast<StyleObjectLinkMeta *>(object)->m_uuid;
    case StyleObjectKind::ComponentState:
        return &static_cast<StyleComponentStateMeta *>(object)->m_uuid;
    case StyleObjectKind::Component:
        return &static_cast<StyleComponentMeta *>(object)->m_uuid;
    case StyleObjectKind::Artboard:
        return &static_cast<StyleArtboardMeta *>(object)->m_uuid;
    case StyleObjectKind::Rect:
        return &static_cast<StyleRectMeta *>(object)->m_uuid;
    case StyleObjectKind::Line:
        return &static_cast<StyleLineMeta *>(object)->m_uuid;
    case StyleObjectKind::Ellipse:
        return &static_cast<StyleEllipseMeta *>(object)->m_uuid;
    case StyleObjectKind::Polygon:
        return &static_cast<StylePolygonMeta *>(object)->m_uuid;
    case StyleObjectKind::Path:
        return &static_cast<StylePathMeta *>(object)->m_uuid;
    case StyleObjectKind::Text:
        return &static_cast<StyleTextMeta *>(object)->m_uuid;
    case StyleObjectKind::Group:
        return &static_cast<StyleGroupMeta *>(object)->m_uuid;
    case StyleObjectKind::Compound:
        return &static_cast<StyleCompoundMeta *>(object)->m_uuid;
    case StyleObjectKind::Grid:
        return &static_cast<StyleGridMeta *>(object)->m_uuid;
    case StyleObjectKind::Mask:
        return &static_cast<StyleMaskMeta *>(object)->m_uuid;
    default:
        return nullptr;
    }
}

// Builds the meta class for kind, then tries to file it under uuid. The uuid is written into the
// object only if updateIndex accepts it, so a null or already used uuid still yields an object,
// but one without a uuid that find cannot reach.
StyleObject *StyleObjectTreeMeta::newObject(const QUuid &uuid, const QUuid &id, int kind)
{
    StyleObject *object = nullptr;
    switch (kind) {
    case StyleObjectKind::Root:
        object = new StyleRootMeta(this);
        break;
    case StyleObjectKind::Components:
        object = new StyleComponentsMeta(this);
        break;
    case StyleObjectKind::Artboards:
        object = new StyleArtboardsMeta(this);
        break;
    case StyleObjectKind::Link:
        object = new StyleObjectLinkMeta(this);
        break;
    case StyleObjectKind::ComponentState:
        object = new StyleComponentStateMeta(this, id);
        break;
    case StyleObjectKind::Component:
        object = new StyleComponentMeta(this, id);
        // Components enter the live set as soon as they exist, whether placed or not;
        // m_componentIndex takes only placed ones that have a component id.
        m_liveComponents.insert(object);
        break;
    case StyleObjectKind::Artboard:
        object = new StyleArtboardMeta(this);
        break;
    case StyleObjectKind::Rect:
        object = new StyleRectMeta(this);
        break;
    case StyleObjectKind::Line:
        object = new StyleLineMeta(this);
        break;
    case StyleObjectKind::Ellipse:
        object = new StyleEllipseMeta(this);
        break;
    case StyleObjectKind::Polygon:
        object = new StylePolygonMeta(this);
        break;
    case StyleObjectKind::Path:
        object = new StylePathMeta(this);
        break;
    case StyleObjectKind::Text:
        object = new StyleTextMeta(this);
        break;
    case StyleObjectKind::Group:
        object = new StyleGroupMeta(this);
        break;
    case StyleObjectKind::Compound:
        object = new StyleCompoundMeta(this);
        break;
    case StyleObjectKind::Grid:
        object = new StyleGridMeta(this);
        break;
    case StyleObjectKind::Mask:
        object = new StyleMaskMeta(this);
        break;
    default:
        return nullptr;
    }
    // Without an accepted uuid the object stays detached (see attach).
    if (!uuid.isNull() && updateIndex(object, uuid))
        *uuidSlot(object) = uuid;
    return object;
}

// Registration follows the base call because the slot depends on role(), which in turn depends on
// where the object has been placed.
StyleObjectRef StyleObjectTreeMeta::create(const QUuid &uuid, const QUuid &id, int kind, StyleObjectRef parent,
                                           int index)
{
    const StyleObjectRef ref = StyleObjectTree::create(uuid, id, kind, parent, index);
    StyleObject *object = ref.data();
    if (!object)
        return ref;
    if (kind == StyleObjectKind::Root)
        m_rootObject = object;
    else if (kind == StyleObjectKind::Component)
        registerComponent(object);
    return ref;
}

void StyleObjectTreeMeta::remove(StyleObjectRef ref)
{
    StyleObject *object = ref.data();
    if (!object)
        return;
    // Uuid and component are read up front, since after the base call the object may no longer be
    // used. From there on its address serves only as a key to compare or look up.
    const QUuid uuid = objectUuid(object);
    const StyleComponentMeta *component = StyleComponentMeta::cast(object);
    // Unregistering comes before the base removal, while the component's registered id, role and
    // position can still be read.
    if (component)
        unregisterComponent(object);
    // Emptying the linked instance is not an edit to write back to the master.
    const bool syncWas = m_syncEnabled;
    if (component && component->role() == StyleComponentMeta::LinkedInstance)
        m_syncEnabled = false;
    // Forgotten before the base call, so the tree holds no pointer to a root that is going.
    if (object == m_rootObject)
        m_rootObject = nullptr;
    StyleObjectTree::remove(ref);
    if (component)
        m_liveComponents.remove(object);
    // A link may carry a uuid that another object is filed under.
    if (!uuid.isNull() && m_uuidIndex.value(UuidKey{uuid}) == object)
        updateIndex(nullptr, uuid);
    // Puts back the earlier value instead of true: the destructor turns syncing off for good, and
    // an outer removal may have it off as well.
    m_syncEnabled = syncWas;
}

// An unknown uuid gives a null reference. Links are never filed, so they cannot be found here even
// though they carry a uuid.
StyleObjectRef StyleObjectTreeMeta::find(const QUuid &uuid) const
{
    return StyleObjectRef(m_uuidIndex.value(UuidKey{uuid}));
}

bool StyleObjectTreeMeta::isMeta() const
{
    return true;
}

// Counts indexed objects only: links and objects whose uuid was refused are left out.
int StyleObjectTreeMeta::objectCount() const
{
    return int(m_uuidIndex.size());
}

StyleObjectLayout *StyleObjectTreeMeta::createLayout(StyleObject *container)
{
    // Made unconditionally, unlike the base hook, which may return null; the container becomes the
    // owner.
    return new StyleObjectMetaLayout(container, this);
}

StyleObjectLayout *StyleObjectTreeMeta::parentLayout(StyleObject *object)
{
    // The linked instance is edited in place and never placed by its parent.
    const StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (component && component->role() == StyleComponentMeta::LinkedInstance)
        return nullptr;
    return StyleObjectTree::parentLayout(object);
}

void StyleObjectTreeMeta::setListener(StyleObjectTreeListener *listener)
{
    m_listener = listener;
    // Tells a forward call in progress that the listener was set meanwhile, even if it was set to
    // null or to the same object.
    ++m_listenerGeneration;
    updateHearing();
}

// Files object under uuid, or removes the entry when object is null. False means that the uuid is
// null or taken, and the earlier entry then stays. Filing the same object twice also gives false
// the second time.
bool StyleObjectTreeMeta::updateIndex(StyleObject *object, const QUuid &uuid)
{
    if (uuid.isNull())
        return false;
    // By key, not by iterator: erasing at an iterator looks for the next
    // entry, which in an emptying index walks ever more empty buckets.
    if (!object) {
        m_uuidIndex.remove(UuidKey{uuid});
        return true;
    }
    // A link only has its uuid checked and is not stored, so true here means that it may carry the
    // uuid. Another object can later be filed under that same uuid.
    if (object->kind() == StyleObjectKind::Link)
        return !m_uuidIndex.contains(UuidKey{uuid});
    // One search files a new object: the slot is made if it was missing.
    const qsizetype indexed = m_uuidIndex.size();
    // The lookup inserts a null slot for a missing key, and the size tells which case it was. With
    // 5 entries before, 6 afterwards means a new slot to fill; still 5 means that the uuid belongs
    // to another entry, which is left alone.
    StyleObject *&slot = m_uuidIndex[UuidKey{uuid}];
    if (m_uuidIndex.size() == indexed)
        return false;
    slot = object;
    return true;
}

// Files a component by its present role and id, and is safe to repeat after either has changed.
// The registered fields on the component remember where it went, so that unregisterComponent can
// find the slot later.
void StyleObjectTreeMeta::registerComponent(StyleObject *object)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (!component || component->tree() != this)
        return;
    // The old filing goes first, under the id and role it was made with; otherwise the component
    // would sit in two slots.
    if (component->m_registeredRole != StyleComponentMeta::NotPlaced)
        unregisterComponent(component);
    const int role = component->role();
    const QUuid id = component->componentId();
    // Components without an id share nothing with anybody and are not filed.
    if (role == StyleComponentMeta::NotPlaced || id.isNull())
        return;
    auto it = m_componentIndex.find(id);
    if (it == m_componentIndex.end()) {
        it = m_componentIndex.insert(id, StyleComponentEntry());
        // The id is appended only along with a new entry, so m_componentIds has no duplicates and
        // keeps the order in which the entries were made.
        m_componentIds.append(id);
    }
    StyleComponentEntry &entry = it.value();
    auto takeSlot = [component](StyleObject *&slot) {
        // The one it displaces is no longer filed anywhere.
        if (slot && slot != component) {
            StyleComponentMeta *displaced = static_cast<StyleComponentMeta *>(slot);
            displaced->m_registeredRole = StyleComponentMeta::NotPlaced;
            displaced->m_registeredId = QUuid();
        }
        slot = component;
    };
    switch (role) {
    case StyleComponentMeta::Master:
        takeSlot(entry.master);
        break;
    case StyleComponentMeta::LinkedInstance:
        takeSlot(entry.linkedInstance);
        break;
    default:
        // The position is taken before the append, so it is the index the component is about to
        // get: with 2 instances filed, it becomes 2.
        component->m_registeredPosition = entry.instances.size();
        entry.instances.append(component);
        break;
    }
    component->m_registeredId = id;
    component->m_registeredRole = role;
}

// Answers from the stored position without searching the list. The result is -1 unless the
// component is filed as an instance under exactly this id, and it holds only until the next
// instance is unregistered, which may move this one.
qsizetype StyleObjectTreeMeta::instancePosition(const StyleObject *component, const QUuid &id) const
{
    const StyleComponentMeta *meta = StyleComponentMeta::cast(component);
    if (!meta || meta->m_registeredRole != StyleComponentMeta::Instance || meta->m_registeredId != id)
        return -1;
    return meta->m_registeredPosition;
}

void StyleObjectTreeMeta::unregisterComponent(StyleObject *object)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (!component || component->m_registeredRole == StyleComponentMeta::NotPlaced)
        return;
    // The slot it was filed in, not its role now: it may have moved since.
    const QUuid id = component->m_registeredId;
    const int role = component->m_registeredRole;
    const qsizetype position = component->m_registeredPosition;
    // Cleared before the lookup, so the component counts as unfiled on each way out. The copies
    // taken above are needed from here on, among them id, which removes the entry at the end.
    component->m_registeredId = QUuid();
    component->m_registeredRole = StyleComponentMeta::NotPlaced;
    component->m_registeredPosition = -1;
    const auto it = m_componentIndex.find(id);
    if (it == m_componentIndex.end())
        return;
    StyleComponentEntry &entry = it.value();
    switch (role) {
    case StyleComponentMeta::Master:
        // The slot may have passed to another component, which must then stay.
        if (entry.master == component)
            entry.master = nullptr;
        break;
    case StyleComponentMeta::LinkedInstance:
        if (entry.linkedInstance == component)
            entry.linkedInstance = nullptr;
        break;
    default:
        if (position >= 0 && position < entry.instances.size() && entry.instances.at(position) == component) {
            // Removes by filling the gap with the last instance, so nothing is shifted but the
            // order is not kept. With A, B, C, D and B at 1, D is taken off the end and written to
            // 1, leaving A, D, C. If the component is itself the last, taking it off is enough.
            StyleObject *last = entry.instances.takeLast();
            if (last != component) {
                entry.instances[position] = last;
                // The moved instance must learn its new position, or its own removal would fail
                // the check above and leave it in the list.
                static_cast<StyleComponentMeta *>(last)->m_registeredPosition = position;
            }
        }
        break;
    }
    // Both containers lose the id together, which keeps componentIds in step with the index. The
    // entry reference is dead after the remove.
    if (entry.isEmpty()) {
        m_componentIndex.remove(id);
        m_componentIds.removeOne(id);
    }
}

// The pointer leads into the index itself: do not hold it across unregisterComponent, which may
// remove the entry.
StyleComponentEntry *StyleObjectTreeMeta::findComponentEntry(const QUuid &componentId)
{
    const auto it = m_componentIndex.find(componentId);
    return it == m_componentIndex.end() ? nullptr : &it.value();
}

const StyleComponentEntry *StyleObjectTreeMeta::findComponentEntry(const QUuid &componentId) const
{
    const auto it = m_componentIndex.constFind(componentId);
    return it == m_componentIndex.cend() ? nullptr : &it.value();
}

// A master is its own answer, even when it is not filed. For others the index decides, and null
// covers an object that is no component, an unknown id and an entry without a master.
StyleObject *StyleObjectTreeMeta::masterComponentOf(const StyleObject *object) const
{
    const StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (!component)
        return nullptr;
    if (component->role() == StyleComponentMeta::Master)
        return const_cast<StyleComponentMeta *>(component);
    const StyleComponentEntry *entry = findComponentEntry(component->componentId());
    return entry ? entry->master : nullptr;
}

// Works like masterComponentOf, for the linked instance slot.
StyleObject *StyleObjectTreeMeta::linkedInstanceOf(const StyleObject *object) const
{
    const StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (!component)
        return nullptr;
    if (component->role() == StyleComponentMeta::LinkedInstance)
        return const_cast<StyleComponentMeta *>(component);
    const StyleComponentEntry *entry = findComponentEntry(component->componentId());
    return entry ? entry->linkedInstance : nullptr;
}

QList<QUuid> StyleObjectTreeMeta::componentIds() const
{
    // Returned by value, so a caller may register or remove components while going through its
    // list.
    return m_componentIds;
}

// Reaches indexed text objects only, and asks for paint info that exists already, so that none is
// created just to be released. The cast relies on text objects holding StyleTextPaintInfo.
void StyleObjectTreeMeta::resetTextPaintInfo()
{
    for (StyleObject *object : std::as_const(m_uuidIndex)) {
        if (object->kind() != StyleObjectKind::Text)
            continue;
        if (StyleObjectPaintInfo *info = object->existingPaintInfo())
            static_cast<StyleTextPaintInfo *>(info)->releaseDocument();
    }
}

template<typename F>
void StyleObjectTreeMeta::forward(F &&f)
{
    StyleObjectTreeListener *listener = m_listener;
    if (!listener)
        return;
    const quint64 generation = m_listenerGeneration;
    m_listener = nullptr;
    f(listener);
    if (m_listenerGeneration == generation)
        m_listener = listener;
}

// Finds the component whose copies an edit of object concerns, or null if nothing is to be copied:
// syncing is off, a beginUpdate is still open, or the outermost component's id is not in the
// index. The listener hears the edit in either case.
StyleComponentMeta *StyleObjectTreeMeta::syncComponent(StyleObject *object) const
{
    if (!m_syncEnabled || updateCount() > 0 || !object)
        return nullptr;
    StyleComponentMeta *outermost = outermostComponent(object);
    if (!outermost || !m_componentIndex.contains(outermost->componentId()))
        return nullptr;
    return outermost;
}

// This hook and the ones for themes, colors, fonts and resources below only relay: they touch
// neither the component index nor the copies.
void StyleObjectTreeMeta::themeInserted(const QString &name, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->themeInserted(name, index); });
}

void StyleObjectTreeMeta::themeAboutToBeRemoved(int index)
{
    forward([&](StyleObjectTreeListener *l) { l->themeAboutToBeRemoved(index); });
}

void StyleObjectTreeMeta::themeRemoved(int index)
{
    forward([&](StyleObjectTreeListener *l) { l->themeRemoved(index); });
}

void StyleObjectTreeMeta::currentThemeChanged(int current, int previous)
{
    forward([&](StyleObjectTreeListener *l) { l->currentThemeChanged(current, previous); });
}

void StyleObjectTreeMeta::themeNameChanged(const QString &name, const QString &oldName, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->themeNameChanged(name, oldName, index); });
}

void StyleObjectTreeMeta::colorInserted(const QString &name, const QUuid &uuid,
                                        const QList<StyleThemeColorValue> &values, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->colorInserted(name, uuid, values, index); });
}

void StyleObjectTreeMeta::colorRemoved(int index)
{
    forward([&](StyleObjectTreeListener *l) { l->colorRemoved(index); });
}

void StyleObjectTreeMeta::colorAboutToBeMoved(int from, int to)
{
    forward([&](StyleObjectTreeListener *l) { l->colorAboutToBeMoved(from, to); });
}

void StyleObjectTreeMeta::colorMoved(int from, int to)
{
    forward([&](StyleObjectTreeListener *l) { l->colorMoved(from, to); });
}

void StyleObjectTreeMeta::colorValueChanged(const StyleShapeFill &oldValue, int index, int theme)
{
    forward([&](StyleObjectTreeListener *l) { l->colorValueChanged(oldValue, index, theme); });
}

void StyleObjectTreeMeta::colorNameChanged(const QString &name, const QString &oldName, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->colorNameChanged(name, oldName, index); });
}

void StyleObjectTreeMeta::fontInserted(const QString &name, const QUuid &uuid,
                                       const QList<StyleThemeFontValue> &values, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->fontInserted(name, uuid, values, index); });
}

void StyleObjectTreeMeta::fontRemoved(int index)
{
    forward([&](StyleObjectTreeListener *l) { l->fontRemoved(index); });
}

void StyleObjectTreeMeta::fontAboutToBeMoved(int from, int to)
{
    forward([&](StyleObjectTreeListener *l) { l->fontAboutToBeMoved(from, to); });
}

void StyleObjectTreeMeta::fontMoved(int from, int to)
{
    forward([&](StyleObjectTreeListener *l) { l->fontMoved(from, to); });
}

void StyleObjectTreeMeta::fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme)
{
    forward([&](StyleObjectTreeListener *l) { l->fontValueChanged(oldValue, index, theme); });
}

void StyleObjectTreeMeta::fontNameChanged(const QString &name, const QString &oldName, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->fontNameChanged(name, oldName, index); });
}

void StyleObjectTreeMeta::resourceInserted(const StyleThemeResource &resource, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->resourceInserted(resource, index); });
}

void StyleObjectTreeMeta::resourceRemoved(int index)
{
    forward([&](StyleObjectTreeListener *l) { l->resourceRemoved(index); });
}

void StyleObjectTreeMeta::resourceAboutToBeMoved(int from, int to)
{
    forward([&](StyleObjectTreeListener *l) { l->resourceAboutToBeMoved(from, to); });
}

void StyleObjectTreeMeta::resourceMoved(int from, int to)
{
    forward([&](StyleObjectTreeListener *l) { l->resourceMoved(from, to); });
}

void StyleObjectTreeMeta::resourceChanged(const StyleThemeResource &oldResource, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->resourceChanged(oldResource, index); });
}

void StyleObjectTreeMeta::resourceNameChanged(const QString &name, const QString &oldName, int index)
{
    forward([&](StyleObjectTreeListener *l) { l->resourceNameChanged(name, oldName, index); });
}

void StyleObjectTreeMeta::objectInserted(StyleObject *object)
{
    // The copies are updated outside forward, while the listener is still in its slot, so it also
    // hears the edits made to them.
    if (StyleComponentMeta *component = syncComponent(object))
        StyleComponentSync::insertion(this, component, object);
    forward([&](StyleObjectTreeListener *l) { l->objectInserted(object); });
}

void StyleObjectTreeMeta::objectAboutToBeRemoved(StyleObject *object)
{
    // Handled before the removal, while the object still has its place under the component;
    // objectRemoved therefore only relays.
    if (StyleComponentMeta *component = syncComponent(object))
        StyleComponentSync::removal(this, component, object);
    forward([&](StyleObjectTreeListener *l) { l->objectAboutToBeRemoved(object); });
}

void StyleObjectTreeMeta::objectRemoved(StyleObject *object, StyleObject *oldParent)
{
    forward([&](StyleObjectTreeListener *l) { l->objectRemoved(object, oldParent); });
}

void StyleObjectTreeMeta::objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index)
{
    // Needs the old place of the object, which is lost once the move is done; the rest of the move
    // is synced in objectMoved.
    if (StyleComponentMeta *component = syncComponent(object))
        StyleComponentSync::leavingState(this, component, object, newParent);
    forward([&](StyleObjectTreeListener *l) { l->objectAboutToBeMoved(object, newParent, index); });
}

void StyleObjectTreeMeta::objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent,
                                      int index)
{
    // A component moved into or out of the components container changes
    // role: file it again, or the index keeps it in its old slot.
    if (StyleComponentMeta *moved = StyleComponentMeta::cast(object);
        moved && moved->tree() == this && moved->role() != moved->m_registeredRole)
        registerComponent(moved);
    if (StyleComponentMeta *component = syncComponent(object))
        StyleComponentSync::move(this, component, object, oldParent, index);
    forward([&](StyleObjectTreeListener *l) { l->objectMoved(object, oldParent, newParent, index); });
}

void StyleObjectTreeMeta::objectAboutToChange(StyleObject *object, quint64 mask)
{
    // During a layout pass the canonical size of a child may be reset and derived again several
    // times. Only the size before the first change is kept, for the comparison in endLayoutPass.
    // The mask is compared for equality, so a change that includes other properties is copied at
    // once.
    if (m_layoutPasses > 0 && mask == StyleObjectProperty::CanonicalSize && !object->uuid().isNull()
        && !m_heldCanonicalIds.contains(object->uuid()) && syncComponent(object)) {
        if (const StyleShape *shape = StyleShape::cast(object)) {
            m_heldCanonicalIds.insert(object->uuid());
            m_heldCanonical.append({object->uuid(), shape->canonicalSize()});
        }
    }
    forward([&](StyleObjectTreeListener *l) { l->objectAboutToChange(object, mask); });
}

void StyleObjectTreeMeta::objectChanged(StyleObject *object, quint64 mask)
{
    // The report stays (the listeners hear it); a change that left the
    // value as it was has nothing to write into the copies.
    const bool unchanged = takeUnchangedSubject() == object;
    // Copying a held size waits for endLayoutPass; the listener still gets this report now.
    const bool held = m_layoutPasses > 0 && mask == StyleObjectProperty::CanonicalSize
        && m_heldCanonicalIds.contains(object->uuid());
    if (StyleComponentMeta *component = unchanged || held ? nullptr : syncComponent(object))
        StyleComponentSync::change(this, component, object, mask);
    forward([&](StyleObjectTreeListener *l) { l->objectChanged(object, mask); });
}

void StyleObjectTreeMeta::endLayoutPass()
{
    // Only the end of the outermost pass goes on: at depth 2 the first call leaves 1 and returns,
    // the second reaches 0. A call without an open pass returns before the count can go below
    // zero.
    if (m_layoutPasses <= 0 || --m_layoutPasses > 0)
        return;
    // The list is moved out and the ids cleared before syncing, because the sync may start layout
    // passes that hold sizes of their own.
    const QList<std::pair<QUuid, StyleCanonicalSize>> held = std::exchange(m_heldCanonical, {});
    m_heldCanonicalIds.clear();
    for (const auto &[uuid, before] : held) {
        // Held by uuid and not by pointer, since the object may have been removed during the pass
        // and its uuid then finds nothing.
        StyleObject *object = find(uuid).data();
        const StyleShape *shape = StyleShape::cast(object);
        // A size of 100 by 40 that was reset and derived as 100 by 40 again is dropped here, so
        // the copies are written only for a real difference.
        if (!shape || shape->canonicalSize() == before)
            continue;
        // Asked again, as the conditions for syncing may have changed since the size was held.
        if (StyleComponentMeta *component = syncComponent(object))
            StyleComponentSync::change(this, component, object, StyleObjectProperty::CanonicalSize);
    }
}

void StyleObjectTreeMeta::objectCloned(StyleObject *source, StyleObject *copy)
{
    // Goes by the place of the copy, not of the source: the links belong to the component the copy
    // has landed in.
    if (StyleComponentMeta *component = syncComponent(copy))
        StyleComponentSync::recordLinks(component, source, copy);
    forward([&](StyleObjectTreeListener *l) { l->objectCloned(source, copy); });
}

void StyleObjectTreeMeta::objectCloneFinished(StyleObject *source, StyleObject *copy)
{
    // A copied component has all its links now; the room they grew by goes
    // back, which for the nested components of instances adds up.
    if (StyleComponentMeta *component = StyleComponentMeta::cast(copy))
        component->m_metainfo.Inherited.squeeze();
    forward([&](StyleObjectTreeListener *l) { l->objectCloneFinished(source, copy); });
}
