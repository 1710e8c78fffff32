/*
 * Carries out the component operations on top of the document's object tree; indexes are resolved
 * against the container's children at call time, so there is no list to keep in step. Creating a
 * component moves an object, or a group's children, into the first state of a new master.
 * Detaching goes the other way and moves the children of an instance's active state into a plain
 * group. Removing a master first detaches its instances, so that what they show stays in the
 * document. Structural edits pass through the document or the tree, whose callbacks record and
 * report them.
 */
#include "design/document/StyleComponentRepository.h"

#include "design/document/StyleDocument.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QObject>
#include <QSet>

namespace {

// Position, opacity, rotation, margins, constraint, fill, stroke, frame,
// clipping, size limits and canonical size: the look a group and a
// component exchange when one becomes the other.
void copyLook(StyleObject *target, StyleObject *source)
{
    // Nothing is copied unless both sides are shapes; appearance and frame data are then copied
    // independently, each only when both sides offer that interface.
    StyleShape *to = StyleShape::cast(target);
    StyleShape *from = StyleShape::cast(source);
    if (!to || !from)
        return;
    to->setPosition(from->position());
    to->setRotation(from->rotation());
    to->setMargins(from->margins());
    to->setConstraint(from->constraint());
    to->setMinimumSize(from->minimumSize());
    to->setMaximumSize(from->maximumSize());
    to->setCanonicalSize(from->canonicalSize());
    IStyleShapeAppearance *toLook = IStyleShapeAppearance::cast(target);
    IStyleShapeAppearance *fromLook = IStyleShapeAppearance::cast(source);
    if (toLook && fromLook) {
        toLook->setOpacity(fromLook->opacity());
        toLook->setFill(fromLook->fill());
        toLook->setStroke(fromLook->stroke());
    }
    IStyleFrame *toFrame = IStyleFrame::cast(target);
    IStyleFrame *fromFrame = IStyleFrame::cast(source);
    if (toFrame && fromFrame) {
        toFrame->setFrame(fromFrame->isFrame());
        toFrame->setSize(fromFrame->size());
        toFrame->setClipping(fromFrame->isClipping());
    }
}

} // namespace

// The document pointer is borrowed: the document creates and deletes the repository, never the
// reverse.
StyleComponentRepository::StyleComponentRepository(StyleDocument *document, StyleObjectRef root)
    : StyledObjectOwnerImpl<IStyleComponentRepository>(root), m_document(document)
{
}

StyleComponentRepository::~StyleComponentRepository() = default;

int StyleComponentRepository::componentCount() const
{
    return m_document->childCount(m_root);
}

StyleObjectRef StyleComponentRepository::componentAt(int index) const
{
    return m_document->childAt(m_root, index);
}

QString StyleComponentRepository::componentName(int index) const
{
    StyleObject *master = componentAt(index).data();
    return master ? master->name() : QString();
}

void StyleComponentRepository::renameComponent(int index, const QString &name)
{
    if (StyleObject *master = componentAt(index).data())
        master->setName(name);
}

bool StyleComponentRepository::isPublished(int index) const
{
    const StyleComponent *component = StyleComponent::cast(componentAt(index).data());
    return component && component->isPublished();
}

void StyleComponentRepository::setPublished(int index, bool published)
{
    if (StyleComponent *component = StyleComponent::cast(componentAt(index).data()))
        component->setPublished(published);
}

int StyleComponentRepository::componentIndexOf(StyleObjectRef object) const
{
    // The index is looked up for the object masterComponent() names, so an instance leads to the
    // index of its master; anything that is no component, or has no master, gives -1.
    StyleComponentMeta *component = StyleComponentMeta::cast(object.data());
    StyleComponentMeta *master = component ? component->masterComponent() : nullptr;
    return master ? m_document->childIndex(StyleObjectRef(master)) : -1;
}

StyleObjectRef StyleComponentRepository::createInstance(StyleObjectRef componentRef, StyleObjectRef parentRef,
                                                        int index)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(componentRef.data());
    if (!component)
        return StyleObjectRef();
    StyleObject *parent = parentRef.data();
    // Components hold states, not shapes, so an instance aimed at a component goes into its active
    // state, or under the tree root if it has none. StyleDocument::createObject() redirects in the
    // same way.
    if (StyleComponent *host = StyleComponent::cast(parent)) {
        StyleObject *active = host->activeState();
        parent = active ? active : m_document->tree()->root().data();
    }
    StyleComponentMeta *instance = component->createInstance(parent, index);
    if (!instance)
        return StyleObjectRef();
    // The name can only be checked once the instance has a parent, because uniqueName() compares
    // siblings: next to a sibling "Button", an instance named "Button" becomes "Button - 1".
    instance->setName(m_document->uniqueName(instance, instance->name()));
    return StyleObjectRef(instance);
}

StyleObjectRef StyleComponentRepository::createComponent(StyleObjectRef objectRef)
{
    // The result is empty if the object is no shape or no master could be made, but a master whose
    // state could not be created is still returned, without the object in it.
    StyleObject *object = objectRef.data();
    if (!objectRef.isShape())
        return StyleObjectRef();
    StyleObjectTreeMeta *tree = m_document->tree();
    tree->beginUpdate();
    // The guards are destroyed in reverse order of declaration: the object's or state's first,
    // then the master's, and the tree's last, on whichever return is taken.
    StyleObjectTreeUpdateGuard treeGuard(tree);
    // A component takes a second identifier besides the object's own, where groups pass a null
    // one. componentCount() as index puts the new master behind the existing ones.
    StyleObject *master = m_document->createObject(QUuid::createUuid(), QUuid::createUuid(),
                                                   StyleObjectKind::Component, m_root, componentCount(), QString());
    StyleComponentMeta *component = StyleComponentMeta::cast(master);
    if (!component)
        return StyleObjectRef();
    master->beginUpdate();
    StyleObjectUpdateGuard masterGuard(master);
    component->setMetainfo(StyleComponentMetainfo());
    // An object called "Button" gives a master called "Component - Button", replacing the default
    // name createObject() chose for the empty string.
    master->setName(QObject::tr("Component - ") + object->name());
    StyleComponentState *state = component->createState(QUuid::createUuid(), component->componentId());
    if (!state)
        return StyleObjectRef(master);
    state->beginUpdate();
    StyleObjectUpdateGuard stateGuard(state);
    // A group dissolves into the component: the master takes its look, the state its children, and
    // the empty group goes. Any other shape is kept whole and becomes the state's only child.
    if (object->kind() == StyleObjectKind::Group) {
        copyLook(master, object);
        // Each move takes the first child out of the group, so the source index stays 0 while i
        // counts the target places: children A, B, C arrive at 0, 1, 2 in their old order.
        for (int i = 0; object->childCount() > 0; ++i)
            StyleObjectTree::setObjectParent(object->childAt(0).data(), state, i);
        // Passing false keeps the enclosing group even if this was its last child; makeComponent()
        // still needs that parent to put the instance there.
        m_document->remove(objectRef, false);
    } else {
        object->beginUpdate();
        StyleObjectUpdateGuard objectGuard(object);
        // Inside the state the shape sits at the origin. makeComponent() has saved the former
        // position by now and gives it to the instance.
        StyleShape::cast(object)->setPosition(QPointF(0.0, 0.0));
        m_document->reparent(objectRef, StyleObjectRef(state), 0, false);
    }
    return StyleObjectRef(master);
}

int StyleComponentRepository::addState(StyleObjectRef componentRef)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(componentRef.data());
    if (!component)
        return -1;
    StyleDocumentBatchGuard batch(m_document);
    StyleComponentStateMeta *state = component->cloneDefaultState();
    if (!state)
        return -1;
    // The new state is named after its index, so a clone at index 2 is called "State 2", and
    // becomes the active one. A failure gives -1.
    const int index = component->stateIndex(state);
    state->setName(QObject::tr("State %1").arg(index));
    component->setActiveStateIndex(index);
    return index;
}

bool StyleComponentRepository::removeState(StyleObjectRef componentRef, int index)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(componentRef.data());
    if (!component)
        return false;
    StyleDocumentBatchGuard batch(m_document);
    // The index is not checked here; the component decides and its answer is passed on.
    return component->removeMasterState(index);
}

bool StyleComponentRepository::removeComponent(int index)
{
    StyleComponentMeta *master = StyleComponentMeta::cast(componentAt(index).data());
    if (!master)
        return false;
    StyleObjectTreeMeta *tree = m_document->tree();
    const QUuid id = master->componentId();
    // Detaching an instance unregisters it and may drop or rebuild the index
    // entry: work on copies and fetch the entry afresh after every step.
    QSet<StyleObject *> done;
    // Each round detaches one instance and looks the entry up again. The done set lets an object
    // be tried once only, so the loop ends even if the entry still lists it afterwards.
    for (;;) {
        const StyleComponentEntry *entry = tree->findComponentEntry(id);
        if (!entry)
            break;
        QList<StyleObject *> pending;
        if (entry->linkedInstance)
            pending.append(entry->linkedInstance);
        pending.append(entry->instances);
        StyleObject *next = nullptr;
        for (StyleObject *candidate : std::as_const(pending)) {
            if (candidate && candidate != master && !done.contains(candidate) && tree->isLiveComponent(candidate)) {
                next = candidate;
                break;
            }
        }
        if (!next)
            break;
        done.insert(next);
        detachComponent(StyleObjectRef(next));
    }
    // The master goes last, after the loop has run out of live instances to detach.
    m_document->remove(StyleObjectRef(master), false);
    return true;
}

void StyleComponentRepository::detachComponent(StyleObjectRef instanceRef)
{
    StyleComponent *instance = StyleComponent::cast(instanceRef.data());
    if (!instance)
        return;
    // Without a parent there is no place for a group, and the instance is just removed.
    if (StyleObject *parent = instance->parent()) {
        // The group is created at the instance's own index and so takes over its place among the
        // siblings; the instance moves up by one until it is removed below.
        const int index = parent->indexOf(instance);
        StyleObject *group = m_document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                      StyleObjectRef(parent), index, instance->name());
        if (group) {
            copyLook(group, instance);
            if (StyleObject *state = instance->activeState()) {
                for (int i = 0; state->childCount() > 0; ++i) {
                    StyleObject *child = state->childAt(0).data();
                    StyleObjectTree::setObjectParent(child, group, i);
                    // A child that refused to move would stay first in the state and be fetched
                    // again for ever, so the loop gives up on it.
                    if (child->parent() != group)
                        break;
                }
            }
        }
    }
    m_document->remove(instanceRef, false);
}

StyleObjectRef StyleComponentRepository::editComponent(int index)
{
    StyleComponentMeta *master = StyleComponentMeta::cast(componentAt(index).data());
    if (!master)
        return StyleObjectRef();
    StyleComponentMeta *instance = master->linkedInstance();
    if (!instance) {
        // Never under a null parent: a document without workspace gets one.
        StyleObjectRef workspace = m_document->workspaceArtboard();
        if (!workspace)
            workspace = m_document->ensureWorkspace();
        // Measured before the instance exists, so that its own extent does not count. With bounds
        // from x = 0 to 400 the instance is placed at x = 420, level with the top edge.
        const QRectF bounds = m_document->tree()->root().data()->boundingRect();
        instance = StyleComponentMeta::cast(createInstance(StyleObjectRef(master), workspace, -1).data());
        if (!instance)
            return StyleObjectRef();
        instance->beginUpdate();
        StyleObjectUpdateGuard guard(instance);
        // The link is what linkedInstance() finds next time, so that editing the same component
        // again selects this instance instead of adding another.
        instance->setLinked(true);
        instance->setPosition(QPointF(bounds.right() + 20.0, bounds.top()));
    }
    m_document->select(StyleObjectRef(instance));
    return StyleObjectRef(instance);
}
