/*
 * Implements the components and component states of a meta tree, in which an instance shows the
 * states of its master. State indexes are those of the master's list; they are turned into state
 * ids, and an id finds the component's own copy. A state that is lacking is cloned through the
 * tree, with the component's index entry marked busy meanwhile. Inherited links pair a source
 * object's uuid (key) with the uuid of the object that follows it (value), and a cached reverse
 * hash answers lookups by value. Code that replaces or clears the links must drop that cache and
 * then call linksChanged.
 */
#include "design/model/StyleComponentMeta.h"

#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <utility>

namespace {

const QString &emptyName()
{
    // Static because stateName returns a reference: a local string would be gone before the caller
    // could read it.
    static const QString name;
    return name;
}

// Runs a component's link edit inside a tree update bracket, so that the
// edit is reported without being mirrored.
class TreeBracket
{
public:
    // A null tree is accepted and makes the bracket do nothing. Declared before aboutToChange, the
    // bracket closes at the end of the scope, after changed has been reported.
    explicit TreeBracket(StyleObjectTree *tree) : m_tree(tree)
    {
        if (m_tree)
            m_tree->beginUpdate();
    }
    ~TreeBracket()
    {
        if (m_tree)
            m_tree->endUpdate();
    }

private:
    StyleObjectTree *m_tree;
    Q_DISABLE_COPY(TreeBracket)
};

} // namespace

// --- StyleComponentStateMeta ------------------------------------------------

StyleComponentStateMeta::StyleComponentStateMeta(StyleObjectTree *tree, const QUuid &stateId)
    : StyleComponentState(tree), m_metainfo(stateId)
{
}

StyleComponentStateMeta::~StyleComponentStateMeta() = default;

// Kind alone is not enough, since states outside a meta tree share it; isInMetaTree is what makes
// the static_cast valid.
StyleComponentStateMeta *StyleComponentStateMeta::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::ComponentState && object->isInMetaTree()
        ? static_cast<StyleComponentStateMeta *>(object)
        : nullptr;
}

const StyleComponentStateMeta *StyleComponentStateMeta::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

// A state with a null uuid skips the base attach altogether.
void StyleComponentStateMeta::attach()
{
    if (!m_uuid.isNull())
        StyleComponentState::attach();
}

void StyleComponentStateMeta::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleComponentState::copyFrom(source, mask);
    // The mask governs only the base copy. These three fields are taken over whatever the mask
    // holds, as long as the source is a meta state.
    if (const StyleComponentStateMeta *other = cast(&source)) {
        m_metainfo.mod = other->m_metainfo.mod;
        m_metainfo.ForExport = other->m_metainfo.ForExport;
        m_metainfo.stateid = other->m_metainfo.stateid;
    }
}

bool StyleComponentStateMeta::equals(const StyleObject &other) const
{
    if (!StyleComponentState::equals(other))
        return false;
    const StyleComponentStateMeta *meta = cast(&other);
    return meta && meta->m_metainfo.mod == m_metainfo.mod && meta->m_metainfo.ForExport == m_metainfo.ForExport
        && meta->m_metainfo.stateid == m_metainfo.stateid;
}

void StyleComponentStateMeta::setMetainfo(const StyleObjectMetainfo &record)
{
    m_metainfo.mod = record.mod;
    m_metainfo.ForExport = record.ForExport;
    // The record type has to be checked before the downcast. A record of another type has no state
    // id to give, so the present one stays.
    if (record.recordType() == StyleObjectMetainfo::StateRecord)
        m_metainfo.stateid = static_cast<const StyleComponentStateMetainfo &>(record).stateid;
}

void StyleComponentStateMeta::updateNameFromComponent(StyleComponentState *state)
{
    StyleComponent *component = state ? StyleComponent::cast(state->parent()) : nullptr;
    if (!component)
        return;
    // stateIndex answers with the master's index, so an instance that holds only the master's
    // third state gets 2 here and takes the name at 2. Index 0 and the -1 for an unknown state
    // leave the name alone.
    const int index = component->stateIndex(state);
    if (index >= 1)
        state->setName(component->stateName(index));
}

// --- StyleComponentMeta::CloneHandler ---------------------------------------

void StyleComponentMeta::CloneHandler::copied(StyleObject *, StyleObject *copy)
{
    if (StyleComponentMeta *component = StyleComponentMeta::cast(copy)) {
        // The copied links would still name objects of the source. The cache must go with them:
        // filled at size 3, it would look current again as soon as three new links had been added.
        component->m_metainfo.Inherited.clear();
        component->dropKeysByValue();
        component->linksChanged();
    }
}

void StyleComponentMeta::CloneHandler::created(StyleObject *, StyleObject *) {}

void StyleComponentMeta::CloneHandler::finished(StyleObject *, StyleObject *) {}

// --- StyleComponentMeta -----------------------------------------------------

StyleComponentMeta::StyleComponentMeta(StyleObjectTree *tree, const QUuid &componentId)
    : StyleComponent(tree), m_componentId(componentId)
{
}

StyleComponentMeta::~StyleComponentMeta() = default;

// As for states, both the kind and the meta tree are checked, because the static_cast checks
// nothing itself.
StyleComponentMeta *StyleComponentMeta::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Component && object->isInMetaTree()
        ? static_cast<StyleComponentMeta *>(object)
        : nullptr;
}

const StyleComponentMeta *StyleComponentMeta::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

StyleObjectTreeMeta *StyleComponentMeta::metaTree() const
{
    // Meta components exist only in meta trees.
    return static_cast<StyleObjectTreeMeta *>(tree());
}

void StyleComponentMeta::attach()
{
    if (!m_uuid.isNull())
        StyleComponent::attach();
}

void StyleComponentMeta::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleComponent::copyFrom(source, mask);
    const StyleComponentMeta *other = cast(&source);
    // A source from outside a meta tree, or this component itself, has nothing more to give after
    // the base copy.
    if (!other || other == this)
        return;
    // Only a changed flag or id alters the filing, so a copy between components that agree on both
    // avoids taking this one out of the index and back.
    const bool refile = other->m_linked != m_linked || other->m_componentId != m_componentId;
    setMetainfo(other->m_metainfo);
    if (refile)
        reregister(other->m_linked, other->m_componentId);
}

// On top of the base comparison, two components must have the same links. The component id and the
// linked flag are not compared here.
bool StyleComponentMeta::equals(const StyleObject &other) const
{
    if (!StyleComponent::equals(other))
        return false;
    const StyleComponentMeta *meta = cast(&other);
    return meta && meta->m_metainfo.mod == m_metainfo.mod && meta->m_metainfo.ForExport == m_metainfo.ForExport
        && meta->m_metainfo.Inherited == m_metainfo.Inherited;
}

void StyleComponentMeta::reregister(bool linked, const QUuid &componentId)
{
    StyleObjectTreeMeta *owner = metaTree();
    // Has to come before the assignments: the component leaves the index while its old flag and id
    // are still set, and is filed again under the new ones. Without a tree only the two fields
    // change.
    if (owner)
        owner->unregisterComponent(this);
    m_linked = linked;
    m_componentId = componentId;
    if (owner)
        owner->registerComponent(this);
}

// Worked out from the parent on every call rather than stored. The place comes before the flag: a
// component directly in the components container is a Master even if m_linked is true, and one
// without a parent is NotPlaced.
int StyleComponentMeta::role() const
{
    const StyleObject *up = parent();
    if (!up)
        return NotPlaced;
    if (up->kind() == StyleObjectKind::Components)
        return Master;
    return m_linked ? LinkedInstance : Instance;
}

// Only the linked flag can be set this way. Master, NotPlaced and Instance all just clear it, and
// role() goes on answering from the parent.
void StyleComponentMeta::setRole(int role)
{
    setLinked(role == LinkedInstance);
}

void StyleComponentMeta::setLinked(bool linked)
{
    if (linked != m_linked)
        reregister(linked, m_componentId);
}

StyleComponentMeta *StyleComponentMeta::masterComponent() const
{
    // A master answers itself without asking the index; other roles, NotPlaced included, look it
    // up through the tree.
    if (role() == Master)
        return const_cast<StyleComponentMeta *>(this);
    const StyleObjectTreeMeta *owner = metaTree();
    return owner ? cast(owner->masterComponentOf(this)) : nullptr;
}

StyleComponentMeta *StyleComponentMeta::linkedInstance() const
{
    if (role() == LinkedInstance)
        return const_cast<StyleComponentMeta *>(this);
    const StyleObjectTreeMeta *owner = metaTree();
    return owner ? cast(owner->linkedInstanceOf(this)) : nullptr;
}

int StyleComponentMeta::stateCount() const
{
    const StyleComponentMeta *master = masterComponent();
    // The qualified call is needed. A virtual one would come back to this method on the master,
    // whose masterComponent is itself, and recurse without end. stateName and state do the same
    // for the same reason.
    return master ? master->StyleComponent::stateCount() : 0;
}

const QString &StyleComponentMeta::stateName(int index) const
{
    const StyleComponentMeta *master = masterComponent();
    return master ? master->StyleComponent::stateName(index) : emptyName();
}

// Goes from the master's index to a state id and from there to the own state, as the two lists can
// differ. If the master has states A, B and C and this instance holds A and C, index 2 finds C
// although it is second in the own list.
StyleComponentState *StyleComponentMeta::state(int index)
{
    StyleComponentMeta *master = masterComponent();
    StyleComponentState *masterState = master ? master->StyleComponent::state(index) : nullptr;
    if (!masterState)
        return nullptr;
    // Kept as a copy, not a reference, because masterState may no longer exist once the clone
    // below has run.
    const QUuid id = masterState->stateId();
    StyleComponentState *own = stateById(this, id);
    if (!own) {
        // A master has nobody to copy a state from, so a lookup that fails here ends with null.
        if (role() == Master)
            return nullptr;
        if (StyleComponentMeta *source = stateSource(this))
            own = createStateFromMaster(source, id);
    }
    if (own && own->name().isEmpty()) {
        // The master may have lost the state while its copy was made.
        if (StyleComponentState *named = master->StyleComponent::state(index))
            own->setName(named->name());
    }
    return own;
}

// The answer is a position in the master's list, not in this component's own. It is -1 for null,
// for a state outside a meta tree and when there is no master.
int StyleComponentMeta::stateIndex(const StyleComponentState *state) const
{
    const StyleComponentStateMeta *meta = StyleComponentStateMeta::cast(state);
    const StyleComponentMeta *master = masterComponent();
    if (!meta || !master)
        return -1;
    return indexOfStateId(master, meta->stateId());
}

// The default state is the one whose state id equals the component id. No master or index is
// needed to tell, so this works on an instance as well.
bool StyleComponentMeta::isDefaultState(const StyleComponentState *state) const
{
    const StyleComponentStateMeta *meta = StyleComponentStateMeta::cast(state);
    return meta && meta->stateId() == m_componentId;
}

bool StyleComponentMeta::inUnlinkedComponent() const
{
    // The role of the outermost component decides, not the own one, so a component that is itself
    // a LinkedInstance can still answer true.
    const StyleComponentMeta *outermost = outermostComponent(const_cast<StyleComponentMeta *>(this));
    return outermost && outermost->role() == Instance;
}

void StyleComponentMeta::setMetainfo(const StyleObjectMetainfo &record)
{
    if (record.recordType() == StyleObjectMetainfo::ComponentRecord) {
        m_metainfo = static_cast<const StyleComponentMetainfo &>(record);
        // Needed even when the number of links stays the same: going from four links to four
        // others would otherwise leave the old hash looking current.
        dropKeysByValue();
        linksChanged();
    } else {
        m_metainfo.mod = record.mod;
        m_metainfo.ForExport = record.ForExport;
    }
}

const QHash<QUuid, QUuid> &StyleComponentMeta::keysByValue() const
{
    const StyleInheritedLinks &links = m_metainfo.Inherited;
    // The cache counts as current while the recorded size equals the number of links. The -1 set
    // by dropKeysByValue matches no size, so it forces a rebuild.
    if (m_keysByValueSize != links.size()) {
        m_keysByValue.clear();
        m_keysByValue.reserve(links.size());
        for (auto it = links.cbegin(); it != links.cend(); ++it)
            m_keysByValue.insert(it.value(), it.key());
        // Records the number of links, not of hash entries, since these can differ: four links of
        // which two share a value give three entries. Recording 3 would cause a rebuild on every
        // call.
        m_keysByValueSize = links.size();
    }
    return m_keysByValue;
}

void StyleComponentMeta::linksChanged()
{
    // Masters, linked instances and unfiled copies are in no instance index.
    if (m_registeredRole == Instance)
        if (StyleObjectTreeMeta *owner = metaTree())
            owner->instanceLinksChanged();
}

void StyleComponentMeta::setInherited(const QUuid &key, const QUuid &value)
{
    TreeBracket bracket(tree());
    aboutToChange(this, 0);
    // Must be read before the insert, which changes the size. With three links and a recorded 3,
    // the new pair is added to the hash and 4 recorded; a dropped cache stays dropped until the
    // next lookup.
    const bool inStep = m_keysByValueSize == m_metainfo.Inherited.size();
    m_metainfo.Inherited.insert(key, value);
    linksChanged();
    if (inStep) {
        m_keysByValue.insert(value, key);
        m_keysByValueSize = m_metainfo.Inherited.size();
    }
    changed(this, 0, true);
}

void StyleComponentMeta::removeInherited(const QUuid &value)
{
    const QUuid key = inherited(value);
    TreeBracket bracket(tree());
    aboutToChange(this, 0);
    if (!m_metainfo.Inherited.isEmpty() && !key.isNull()) {
        if (m_metainfo.Inherited.remove(key, value))
            linksChanged();
        // The hash entry can't simply be erased, because another key may list the same value. The
        // rebuild finds it.
        dropKeysByValue();
    }
    changed(this, 0, true);
}

QUuid StyleComponentMeta::inherited(const QUuid &value) const
{
    if (value.isNull() || m_metainfo.Inherited.isEmpty())
        return QUuid();
    return keysByValue().value(value);
}

// Differs from a null test on inherited(): a value stored under a null key is present here, while
// inherited() answers null for it.
bool StyleComponentMeta::hasInherited(const QUuid &value) const
{
    return !value.isNull() && !m_metainfo.Inherited.isEmpty() && keysByValue().contains(value);
}

QList<QUuid> StyleComponentMeta::inheritedValues(const QUuid &key) const
{
    return m_metainfo.Inherited.values(key);
}

StyleObject *StyleComponentMeta::inheritedObject(const StyleObject *object) const
{
    const StyleObjectTreeMeta *owner = metaTree();
    if (!object || !owner)
        return nullptr;
    // Two steps: the object's uuid gives the key, and the tree finds the object with that uuid. An
    // object without a link gives null, and the tree is not asked.
    const QUuid key = inherited(object->uuid());
    return key.isNull() ? nullptr : owner->find(key).data();
}

QList<StyleObject *> StyleComponentMeta::inheritingObjects(const StyleObject *source) const
{
    QList<StyleObject *> result;
    const StyleObjectTreeMeta *owner = metaTree();
    if (!source || !owner || source->uuid().isNull())
        return result;
    const QList<QUuid> values = m_metainfo.Inherited.values(source->uuid());
    if (values.isEmpty())
        return result;
    result.reserve(values.size());
    // Null results are kept, so the list lines up entry by entry with inheritedValues. Callers
    // must test each pointer.
    for (const QUuid &value : values)
        result.append(owner->find(value).data());
    return result;
}

StyleComponentMeta *StyleComponentMeta::createInstance(StyleObject *parent, int index)
{
    StyleComponentMeta *master = masterComponent();
    StyleObjectTreeMeta *owner = metaTree();
    if (!master || !owner)
        return nullptr;
    // A copy that comes out linked must not write its own content back into
    // the master while it is being filled.
    const QUuid id = master->componentId();
    StyleComponentEntry *entry = owner->findComponentEntry(id);
    // Remembered so that a call made while the entry is already busy leaves it busy; simply
    // clearing the flag would end the outer protection too early.
    const bool wasBusy = entry && entry->busy;
    if (entry)
        entry->busy = true;
    CloneHandler handler;
    StyleObject *copy = owner->clone(StyleObjectRef(master), StyleObjectRef(parent), index, true, &handler).data();
    // Looked up afresh, since cloning can change the index and leave the earlier pointer invalid.
    if (StyleComponentEntry *again = owner->findComponentEntry(id))
        again->busy = wasBusy;
    return cast(copy);
}

StyleComponentStateMeta *StyleComponentMeta::cloneDefaultState(const QUuid &stateId)
{
    StyleComponentMeta *master = masterComponent();
    StyleObjectTreeMeta *owner = metaTree();
    StyleComponentStateMeta *defaultState =
        master ? StyleComponentStateMeta::cast(master->defaultState()) : nullptr;
    if (!defaultState || !owner)
        return nullptr;
    // The copy takes the state id the source has while it is cloned.
    const StyleComponentStateMetainfo kept = defaultState->m_metainfo;
    defaultState->m_metainfo.stateid = stateId.isNull() ? QUuid::createUuid() : stateId;
    CloneHandler handler;
    StyleObject *copy =
        owner->clone(StyleObjectRef(defaultState), StyleObjectRef(master), -1, true, &handler).data();
    defaultState->m_metainfo = kept;
    return StyleComponentStateMeta::cast(copy);
}

StyleComponentStateMeta *StyleComponentMeta::createStateFromMaster(StyleComponentMeta *source,
                                                                   const QUuid &stateId)
{
    StyleObjectTreeMeta *owner = metaTree();
    // This index counts in the source's own list, unlike the master index used by state(). An id
    // the source lacks gives -1 and ends in null.
    const int index = indexOfStateId(source, stateId);
    if (!owner || index < 0 || index >= source->states().size())
        return nullptr;
    // The copy made for this component must not flow back into the master.
    const StyleComponentMeta *outermost = outermostComponent(this);
    const QUuid entryId = outermost ? outermost->componentId() : QUuid();
    StyleComponentEntry *entry = outermost ? owner->findComponentEntry(entryId) : nullptr;
    const bool wasBusy = entry && entry->busy;
    if (entry)
        entry->busy = true;
    CloneHandler handler;
    StyleObject *copy = owner->clone(StyleObjectRef(source->states().at(index)), StyleObjectRef(this), -1, true,
                                     &handler)
                            .data();
    if (entry) {
        // The clone may have changed the index; look the entry up again.
        if (StyleComponentEntry *again = owner->findComponentEntry(entryId))
            again->busy = wasBusy;
    }
    return StyleComponentStateMeta::cast(copy);
}

// Looks up by id without going through a master index, and unlike state() doesn't fill in an empty
// name.
StyleComponentState *StyleComponentMeta::findOrCreateState(const QUuid &stateId)
{
    if (StyleComponentState *found = stateById(this, stateId))
        return found;
    if (role() == Master)
        return nullptr;
    StyleComponentMeta *source = stateSource(this);
    return source ? createStateFromMaster(source, stateId) : nullptr;
}

void StyleComponentMeta::ensureComponentStates()
{
    StyleComponentMeta *source = stateSource(this);
    if (!source || source == this)
        return;
    // A list of its own keeps the loop steady if cloning changes the source's list. States are
    // only added; those the source lacks stay.
    const QList<StyleComponentState *> sourceStates = source->states();
    for (const StyleComponentState *sourceState : sourceStates) {
        const QUuid id = sourceState->stateId();
        if (!stateById(this, id))
            createStateFromMaster(source, id);
    }
}

bool StyleComponentMeta::removeMasterState(int index)
{
    // On an instance this can first create the state it is about to remove from the master.
    // Removal is by state id, and the own copy is not removed here.
    StyleComponentState *shown = state(index);
    if (!shown || isDefaultState(shown))
        return false;
    StyleObjectTreeMeta *owner = metaTree();
    StyleComponentMeta *master = owner ? cast(owner->masterComponentOf(this)) : nullptr;
    if (master) {
        if (StyleComponentState *masterState = stateById(master, shown->stateId()))
            owner->remove(StyleObjectRef(masterState));
    }
    return true;
}
