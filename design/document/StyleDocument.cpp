/*
 * Holds a design document and stands between its object tree and the observers. Edits are made on
 * the tree or its objects; the tree calls back here, where the change is recorded in the open
 * command, the artboard list and selection are kept valid, and the observers are told.
 * beginCommand() and endCommand() nest and enclose what becomes one undo step. Callbacks before
 * and after a change must come in properly nested pairs, because stacks carry old positions and
 * flags from one to the other. Loading runs with the callbacks switched off and rebuilds the
 * derived lists afterwards.
 */
#include "design/document/StyleDocument.h"

#include "design/document/DocumentHistoryManager.h"
#include "design/document/IStyleChangeWatch.h"
#include "design/document/IStyleDocumentListener.h"
#include "design/document/StyleCommandText.h"
#include "design/document/StyleComponentRepository.h"
#include "design/document/StyleDocumentPainter.h"
#include "design/document/StyleDocumentTheme.h"
#include "design/document/StyleObjectHistoryCommand.h"
#include "design/document/StyledObjectRender.h"
#include "design/format/DesignFileFormat.h"
#include "design/format/StyleObjectMetaReader.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "design/import/figma/FigmaImporter.h"
#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Name, visibility, active state and published flag: what observers show.
constexpr quint64 shownProperties = StyleObjectProperty::Name | StyleObjectProperty::Visible
                                  | StyleObjectProperty::ActiveState | StyleObjectProperty::Published;

bool isArtboard(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Artboard;
}

int indexInParent(const StyleObject *object)
{
    // An object without a parent has no position and gives -1, as does null.
    return object && object->parent() ? object->parent()->indexOf(object) : -1;
}

} // namespace

// Life ---------------------------------------------------------------------------

StyleDocument::StyleDocument()
    : m_name(QStringLiteral("Design Document")),
      m_tree(new StyleObjectTreeMeta())
{
    m_painter = new StyleDocumentPainter(m_tree);
    m_documentTheme = new StyleDocumentTheme(this);
    m_history = new DocumentHistoryManager(this);
    // Attached last, because the callbacks consult the history and the other members made above.
    attachToTree();
}

StyleDocument::~StyleDocument()
{
    // Observers are not told: they may be gone already.
    m_listeners.clear();
    // The listener goes first, so that nothing torn down below can call back into a half-destroyed
    // document. The tree goes last because the painter and the repository were built on it.
    m_tree->setListener(nullptr);
    delete m_repository;
    m_repository = nullptr;
    m_artboards.clear();
    delete m_painter;
    m_painter = nullptr;
    delete m_documentTheme;
    m_documentTheme = nullptr;
    delete m_history;
    m_history = nullptr;
    // A command still open was never handed to the history, so it has to be deleted here.
    delete m_openCommand;
    m_openCommand = nullptr;
    delete m_tree;
    m_tree = nullptr;
}

StyleDocument *StyleDocument::create()
{
    // The constructor alone leaves the document without workspace and component repository;
    // ensureWorkspace() supplies both, which is why new documents are made through this function.
    auto *document = new StyleDocument();
    document->ensureWorkspace();
    return document;
}

void StyleDocument::attachToTree()
{
    m_tree->setListener(this);
    // The theme may have changed while no listener was attached, so the snapshot is taken anew.
    refreshThemeSnapshot();
}

void StyleDocument::detachFromTree()
{
    m_tree->setListener(nullptr);
}

StyleObjectRef StyleDocument::ensureWorkspace()
{
    // Returns the workspace artboard if there is one and leaves the lists alone; otherwise it
    // creates one and rebuilds them. The result is empty if the tree has no artboard container.
    StyleObject *container = m_tree->artboards().data();
    if (!container)
        return StyleObjectRef();
    int firstArtboard = -1;
    const int count = container->childCount();
    for (int i = 0; i < count; ++i) {
        StyleObject *child = container->childAt(i).data();
        if (!isArtboard(child))
            continue;
        if (isWorkspaceArtboard(child))
            return StyleObjectRef(child);
        if (firstArtboard < 0)
            firstArtboard = i;
    }
    // The workspace is put in front of the first artboard: with artboards at 0 and 1 it is created
    // at 0 and they move to 1 and 2. moveArtboard() counts on it being first. With no artboard yet
    // the index stays -1.
    StyleObject *workspace = m_tree->object(m_tree->create(QUuid::createUuid(), QUuid(), StyleObjectKind::Artboard,
                                                           StyleObjectRef(container), firstArtboard));
    if (StyleArtboard *artboard = StyleArtboard::cast(workspace)) {
        artboard->setWorkspace(true);
        artboard->setName(QStringLiteral("Workspace"));
        setObjectMetainfo(artboard, StyleObjectMetainfo());
    }
    // objectInserted() appends a new artboard to the end of the list, whereas this one was
    // inserted in front; the rebuild brings the list back into the container's order.
    rebuildComponentRepository();
    return StyleObjectRef(workspace);
}

void StyleDocument::rebuildComponentRepository()
{
    // The repository is replaced, not refreshed, so a pointer obtained from componentRepository()
    // must not be kept across a call that rebuilds, such as opening or importing a file.
    delete m_repository;
    m_repository = nullptr;
    m_artboards.clear();
    m_repository = new StyleComponentRepository(this, m_tree->components());
    StyleObject *container = m_tree->artboards().data();
    const int count = container ? container->childCount() : 0;
    for (int i = 0; i < count; ++i) {
        StyleObject *child = container->childAt(i).data();
        if (isArtboard(child))
            m_artboards.append(child);
    }
}

QString StyleDocument::defaultName(int kind)
{
    // These names become part of the document's data and are not translated. A kind without an
    // entry gives an empty string.
    switch (kind) {
    case StyleObjectKind::Artboard:
        return QStringLiteral("Artboard");
    case StyleObjectKind::Rect:
        return QStringLiteral("Rectangle");
    case StyleObjectKind::Line:
        return QStringLiteral("Line");
    case StyleObjectKind::Ellipse:
        return QStringLiteral("Ellipse");
    case StyleObjectKind::Polygon:
        return QStringLiteral("Polygon");
    case StyleObjectKind::Path:
        return QStringLiteral("Path");
    case StyleObjectKind::Text:
        return QStringLiteral("Text");
    case StyleObjectKind::Group:
        return QStringLiteral("Group");
    case StyleObjectKind::Compound:
        return QStringLiteral("Compound");
    case StyleObjectKind::Grid:
        return QStringLiteral("Grid");
    case StyleObjectKind::Mask:
        return QStringLiteral("Mask");
    case StyleObjectKind::ComponentState:
    case StyleObjectKind::Component:
        return QStringLiteral("Component");
    default:
        return QString();
    }
}

QString StyleDocument::uniqueName(StyleObject *object, const QString &requested) const
{
    // An empty request falls back to the default name of the kind. An object without parent has no
    // siblings to clash with and gets the base name unchecked.
    const QString base = requested.isEmpty() && object ? defaultName(object->kind()) : requested;
    StyleObject *up = object ? object->parent() : nullptr;
    if (!up)
        return base;
    // One pass over the siblings, then cheap look-ups per candidate.
    QSet<QString> taken;
    const int count = up->childCount();
    for (int i = 0; i < count; ++i) {
        StyleObject *child = up->childAt(i).data();
        if (child && child != object)
            taken.insert(child->name());
    }
    // The plain name is tried first, then numbered ones: with siblings "Rectangle" and "Rectangle
    // - 1" the result is "Rectangle - 2". The set is finite, so k siblings need at most k + 1
    // attempts.
    for (qint64 n = 0;; ++n) {
        const QString candidate = n == 0 ? base : QStringLiteral("%1 - %2").arg(base).arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// Artboards ----------------------------------------------------------------------

int StyleDocument::addArtboard(const QString &name, const QSize &size)
{
    StyleObject *container = m_tree->artboards().data();
    if (!container)
        return -1;
    // Placed to the right of everything already there.
    const QRectF bounds = container->boundingRect();
    // Contents that end at x = 400 put the new artboard at x = 420, level with their top edge; an
    // empty container starts at (20, 0).
    const QPointF position = bounds.isEmpty() ? QPointF(20.0, 0.0) : QPointF(bounds.right() + 20.0, bounds.top());
    StyleObject *artboard = createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Artboard,
                                         StyleObjectRef(container), -1, name);
    if (!artboard)
        return -1;
    if (IStyleFrame *frame = IStyleFrame::cast(artboard))
        frame->setSize(QSizeF(size));
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(artboard)) {
        StyleShapeFill fill;
        fill.setColor(QColor(Qt::white));
        fill.setTransparent(false);
        fill.setOpacity(1.0);
        appearance->setFill(fill);
    }
    if (StyleShape *shape = StyleShape::cast(artboard))
        shape->setPosition(position);
    // The insertion has already come back through objectInserted(), which appends to the list, so
    // the new artboard has the last index.
    return artboardCount() - 1;
}

StyleObjectRef StyleDocument::workspaceArtboard() const
{
    for (StyleObject *artboard : m_artboards) {
        if (isWorkspaceArtboard(artboard))
            return StyleObjectRef(artboard);
    }
    return StyleObjectRef();
}

StyleObjectRef StyleDocument::artboardAt(int index) const
{
    // Indexes into this list include the workspace artboard, unlike the positions moveArtboard()
    // takes. An index out of range gives an empty reference.
    return index >= 0 && index < m_artboards.size() ? StyleObjectRef(m_artboards.at(index)) : StyleObjectRef();
}

bool StyleDocument::removeArtboard(int index)
{
    if (index < 0 || index >= m_artboards.size())
        return false;
    // The list is not touched here: objectRemoved() takes the artboard out when the tree reports
    // the removal.
    m_tree->remove(StyleObjectRef(m_artboards.at(index)));
    return true;
}

void StyleDocument::moveArtboard(int from, int to)
{
    StyleObject *container = m_tree->artboards().data();
    if (!container)
        return;
    // Positions count after the workspace artboard, the container's first child.
    const int count = container->childCount();
    const int source = from + 1;
    const int target = to + 1;
    if (source < 1 || source >= count || target < 1 || target >= count || source == target)
        return;
    // Through the object so that the move is reported and recorded.
    StyleObject *artboard = container->childAt(source).data();
    // The index counts places before the artboard is taken out, so a move to the right needs one
    // more. With children W, A, B, C, moving 0 to 2 gives source 1 and target 3 and passes 4,
    // which puts A behind C; moving 2 to 0 passes 1 unchanged.
    StyleObjectTree::setObjectParent(artboard, container, target > source ? target + 1 : target);
}

int StyleDocument::artboardIndexOf(StyleObjectRef ref) const
{
    StyleObject *object = ref.data();
    // Climbs from the object to the nearest enclosing artboard, which may be the object itself; -1
    // means that it lies in none.
    while (object && !isArtboard(object))
        object = object->parent();
    return object ? int(m_artboards.indexOf(object)) : -1;
}

QString StyleDocument::artboardName(int index) const
{
    StyleObject *artboard = artboardAt(index).data();
    // An artboard that is still referenced but no longer in the tree gives an empty name.
    return isArtboard(artboard) && artboard->isInMetaTree() ? artboard->name() : QString();
}

void StyleDocument::renameArtboard(int index, const QString &name)
{
    if (StyleObject *artboard = artboardAt(index).data())
        artboard->setName(name);
}

IStyleComponentRepository *StyleDocument::componentRepository() const
{
    return m_repository;
}

// Objects ------------------------------------------------------------------------

StyleObject *StyleDocument::createObject(const QUuid &uuid, const QUuid &secondUuid, int kind,
                                         StyleObjectRef parentRef, int index, const QString &name)
{
    StyleObject *parent = parentRef.data();
    if (!parent)
        return nullptr;
    // Only states may sit directly under a component. Anything else goes into its active state, or
    // under the tree root if there is none, so the final parent can differ from the one passed in.
    if (parent->kind() == StyleObjectKind::Component && kind != StyleObjectKind::ComponentState) {
        StyleComponent *component = StyleComponent::cast(parent);
        StyleObject *active = component ? component->activeState() : nullptr;
        parent = active ? active : m_tree->root().data();
    }
    StyleObject *object = m_tree->object(m_tree->create(uuid, secondUuid, kind, StyleObjectRef(parent), index));
    if (!object)
        return nullptr;
    // Named after insertion, since uniqueName() needs the parent to see the siblings. The object
    // therefore has no final name yet while observers hear of its insertion.
    object->setName(uniqueName(object, name));
    return object;
}

StyleObject *StyleDocument::objectAt(const QPointF &point, QPointF *localPoint, StyleObjectRef from,
                                     bool containersOnly)
{
    // An empty starting reference searches from the tree root.
    return m_tree->objectAt(point, localPoint, from ? from : m_tree->root(), containersOnly ? 5 : 0);
}

QPointF StyleDocument::mapToLocal(const QPointF &point, StyleObjectRef object, StyleObject *ancestor) const
{
    if (!object)
        return QPointF();
    // The transform leads from the object up to the ancestor, so its inverse takes a point given
    // in the ancestor's coordinates into the object's own. A null ancestor stands for the scene,
    // as in sceneRect().
    return objectTransformTo(object.data(), ancestor).inverted().map(point);
}

QRectF StyleDocument::sceneRect(StyleObjectRef ref) const
{
    StyleObject *object = ref.data();
    if (!object)
        return QRectF();
    const QRectF local = object->rect();
    // Only the top left corner is mapped and the size stays the local one: a 100 by 50 rectangle
    // at its origin, in an object shifted by (30, 40), gives (30, 40, 100, 50). Rotation does not
    // widen the result.
    return QRectF(objectTransformTo(object, nullptr).map(local.topLeft()), local.size());
}

void StyleDocument::setGeometry(StyleObjectRef ref, const QRectF &rect)
{
    StyleShape *shape = StyleShape::cast(ref.data());
    if (!shape)
        return;
    // Negative extents are cut to zero, so a rectangle of width -5 gives width 0.
    const QSizeF size(qMax(0.0, rect.width()), qMax(0.0, rect.height()));
    const QRectF local = shape->rect();
    // The position is left where it is: callers move objects with their own
    // position setters, this only resizes.
    if (local.size() != size)
        shape->setRect(QRectF(local.topLeft(), size), 0);
}

void StyleDocument::setName(StyleObjectRef object, const QString &name)
{
    if (object)
        object.data()->setName(name);
}

void StyleDocument::setVisible(StyleObjectRef object, bool visible)
{
    if (StyleShape *shape = StyleShape::cast(object.data()))
        shape->setVisible(visible);
}

void StyleDocument::copyFrom(StyleObjectRef targetRef, StyleObjectRef sourceRef)
{
    StyleObject *target = targetRef.data();
    StyleObject *source = sourceRef.data();
    if (!target || !source)
        return;
    // Observers are told directly, without the test for an open command that objectAboutToChange()
    // makes, and this pair of calls records nothing itself. Both calls are needed, as the first
    // one pushes what the second one pops. For a component the children are reported as replaced.
    notifyAboutToChange(target, StyleObjectProperty::All, target->kind() == StyleObjectKind::Component);
    target->copyFrom(*source, StyleObjectProperty::All);
    notifyChanged(target, StyleObjectProperty::All);
    // The copy may bring in other theme links, so the theme's list of linked objects is brought up
    // to date here as well.
    if (StyleObjectTheme *theme = m_tree->theme())
        theme->updateLinkedObject(target);
}

bool StyleDocument::canApplyBestSize(StyleObjectRef object) const
{
    const StyleShape *shape = StyleShape::cast(object.data());
    return shape && shape->hasCanonicalSize();
}

void StyleDocument::applyBestSize(StyleObjectRef object)
{
    // The test also ensures that the cast below succeeds.
    if (canApplyBestSize(object))
        StyleShape::cast(object.data())->applyCanonicalSize();
}

bool StyleDocument::canGroup(StyleObjectRef object) const
{
    return object.isShape();
}

void StyleDocument::groupObject(StyleObjectRef ref)
{
    StyleObject *object = ref.data();
    if (!canGroup(ref) || !object->parent())
        return;
    clearSelection();
    StyleDocumentBatchGuard batch(this);
    StyleObject *parent = object->parent();
    // The group is created at the object's own index and so takes over its place among the
    // siblings; the object moves up by one until it is put into the group.
    const int index = parent->indexOf(object);
    StyleObject *group = createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group, StyleObjectRef(parent),
                                      index, QString());
    if (!group)
        return;
    StyleShape *shape = StyleShape::cast(object);
    StyleShape *groupShape = StyleShape::cast(group);
    object->beginUpdate();
    group->beginUpdate();
    shape->resetCanonicalSize();
    // The group takes over the position and the object goes to the group's origin, so nothing
    // shifts on screen: an object at (30, 40) ends at (0, 0) in a group at (30, 40). The group has
    // to read the position before it is reset.
    groupShape->setPosition(shape->position());
    shape->setPosition(QPointF(0.0, 0.0));
    if (index >= 0)
        reparent(ref, StyleObjectRef(group), 0, false);
    select(StyleObjectRef(group));
    // Closed in reverse order of opening, after the move and the selection, so that both objects
    // stay in their update for the whole regrouping.
    group->endUpdate();
    object->endUpdate();
}

bool StyleDocument::canMakeComponent(StyleObjectRef object) const
{
    return canGroup(object);
}

void StyleDocument::makeComponent(StyleObjectRef ref)
{
    StyleObject *object = ref.data();
    if (!canMakeComponent(ref) || !object->parent() || !m_repository)
        return;
    // Parent, index, name and position are read up front, because createComponent() moves the
    // object away and resets its position, or removes it altogether if it is a group.
    StyleObject *oldParent = object->parent();
    const int index = oldParent->indexOf(object);
    const QString name = object->name();
    const QPointF position = StyleShape::cast(object)->position();
    clearSelection();
    StyleDocumentBatchGuard batch(this);
    const StyleObjectRef master = m_repository->createComponent(ref);
    if (!master)
        return;
    // The instance takes the exact place the object had. The old parent still exists even if the
    // object was its only child, since createComponent() does not clear away emptied groups.
    StyleObject *instance = m_repository->createInstance(master, StyleObjectRef(oldParent), index).data();
    if (!instance)
        return;
    instance->beginUpdate();
    // createInstance() chose a unique name of its own; the instance stands in for the object and
    // so gets its name and position back.
    instance->setName(name);
    if (StyleShape *shape = StyleShape::cast(instance))
        shape->setPosition(position);
    select(StyleObjectRef(instance));
    instance->endUpdate();
}

bool StyleDocument::canRemove(StyleObjectRef ref) const
{
    const StyleObject *object = ref.data();
    if (!object)
        return false;
    // The workspace artboard is the one artboard that has to stay. Apart from artboards, only
    // shapes and component states can be removed, which protects the tree's own containers.
    if (isArtboard(object))
        return !isWorkspaceArtboard(object);
    return object->isShape() || object->kind() == StyleObjectKind::ComponentState;
}

bool StyleDocument::remove(StyleObjectRef ref, bool removeEmptyGroups)
{
    if (!canRemove(ref))
        return false;
    StyleDocumentBatchGuard batch(this);
    StyleObject *target = ref.data();
    if (removeEmptyGroups) {
        // Climbs as long as the target is the only child of a group, so that no empty group is
        // left. With a rectangle alone in group B, and B alone in group A, removing the rectangle
        // removes A.
        while (target->parent() && target->parent()->kind() == StyleObjectKind::Group
               && target->parent()->childCount() <= 1)
            target = target->parent();
    }
    m_tree->remove(StyleObjectRef(target));
    return true;
}

bool StyleDocument::canReparent(StyleObjectRef objectRef, StyleObjectRef parentRef, int index) const
{
    const StyleObject *object = objectRef.data();
    const StyleObject *parent = parentRef.data();
    if (!object)
        return false;
    const StyleObject *current = object->parent();
    if (parent == current) {
        // Index b is the object's own place and b + 1 the one right behind it; neither would
        // change the order. A child at 2 can go to 1 or 4, but not to 2 or 3.
        const int b = indexInParent(object);
        return index < b || index > b + 1;
    }
    // An object cannot go into itself or into one of its descendants, as that would close a loop
    // in the tree.
    for (const StyleObject *up = parent; up; up = up->parent()) {
        if (up == object)
            return false;
    }
    return !wouldNestComponentInItself(object, parent) && !followsMovedObject(object, parent);
}

namespace {

void collectComponentIds(const StyleObject *object, QSet<QUuid> &ids)
{
    if (!object)
        return;
    // Masters and instances both contribute the component's identifier. The walk goes on below a
    // component, so nested ones are found too; null identifiers are left out.
    if (const StyleComponentMeta *component = StyleComponentMeta::cast(object)) {
        if (!component->componentId().isNull())
            ids.insert(component->componentId());
    }
    const int count = object->childCount();
    for (int i = 0; i < count; ++i)
        collectComponentIds(object->childAt(i).data(), ids);
}

} // namespace

bool StyleDocument::followsMovedObject(const StyleObject *object, const StyleObject *parent) const
{
    // Copies that follow the object (in other states of its master, in
    // instances) go when it leaves its state: none may receive it.
    constexpr int MaximumChain = 64;
    // Every ancestor of the destination is tested, as a copy further up that follows the moved
    // object would take the destination along when it goes.
    for (const StyleObject *up = parent; up; up = up->parent()) {
        StyleObject *current = const_cast<StyleObject *>(up);
        // Follows a copy to its source step by step, as an instance may copy from another copy.
        // The limit stops a chain that runs in a circle.
        for (int depth = 0; depth < MaximumChain; ++depth) {
            const StyleComponentMeta *component = parentComponent(current);
            if (!component)
                break;
            StyleObject *source = component->inheritedObject(current);
            if (!source || source == current)
                break;
            // The source may lie deeper inside the moved object, hence the climb. If an instance
            // shows G' as its copy of group G, moving G into G' is refused because the source of
            // G' is G itself.
            for (const StyleObject *inside = source; inside; inside = inside->parent()) {
                if (inside == object)
                    return true;
            }
            current = source;
        }
    }
    return false;
}

bool StyleDocument::wouldNestComponentInItself(const StyleObject *object, const StyleObject *parent) const
{
    // The components the destination lies in, masters and instances alike.
    QSet<QUuid> enclosing;
    for (const StyleObject *up = parent; up; up = up->parent()) {
        if (const StyleComponentMeta *component = StyleComponentMeta::cast(up)) {
            if (!component->componentId().isNull())
                enclosing.insert(component->componentId());
        }
    }
    // Outside of components nothing can nest in itself, and the search through the masters is
    // saved.
    if (enclosing.isEmpty())
        return false;
    // Every component the moved objects show, directly or through the
    // masters of the instances they hold.
    QSet<QUuid> reached;
    collectComponentIds(object, reached);
    QList<QUuid> pending(reached.cbegin(), reached.cend());
    // Works through the identifiers until one of them encloses the destination. To move an
    // instance of B into master A, while B's master holds an instance of A: enclosing is {A}, the
    // search starts with {B}, B's master adds A, and A is a hit. The reached set queues each
    // identifier once, so the search ends even if masters refer to each other.
    while (!pending.isEmpty()) {
        const QUuid id = pending.takeLast();
        if (enclosing.contains(id))
            return true;
        const StyleComponentEntry *entry = m_tree->findComponentEntry(id);
        if (!entry || !entry->master)
            continue;
        QSet<QUuid> inside;
        collectComponentIds(entry->master, inside);
        for (const QUuid &next : std::as_const(inside)) {
            if (!reached.contains(next)) {
                reached.insert(next);
                pending.append(next);
            }
        }
    }
    return false;
}

bool StyleDocument::reparent(StyleObjectRef objectRef, StyleObjectRef parentRef, int index, bool removeEmptyParent)
{
    StyleObject *object = objectRef.data();
    if (!object || !canReparent(objectRef, parentRef, index) || !object->parent())
        return false;
    // Kept before the move, because afterwards the object names its new parent.
    StyleObject *oldParent = object->parent();
    StyleObjectTree::setObjectParent(object, parentRef.data(), index);
    // The removal climbs through groups that would be left empty in turn. It still asks
    // canRemove(), so an emptied workspace artboard stays.
    if (removeEmptyParent && oldParent->childCount() == 0)
        remove(StyleObjectRef(oldParent), true);
    return true;
}

StyleObjectRef StyleDocument::parent(StyleObjectRef object) const
{
    return object ? StyleObjectRef(object.data()->parent()) : StyleObjectRef();
}

int StyleDocument::childCount(StyleObjectRef object) const
{
    const IStyleObjectContainer *container = IStyleObjectContainer::cast(object.data());
    return container ? container->count() : 0;
}

StyleObjectRef StyleDocument::childAt(StyleObjectRef object, int index) const
{
    const IStyleObjectContainer *container = IStyleObjectContainer::cast(object.data());
    return container ? container->childAt(index) : StyleObjectRef();
}

int StyleDocument::childIndex(StyleObjectRef object) const
{
    return indexInParent(object.data());
}

// Files --------------------------------------------------------------------------

bool StyleDocument::save(const QString &fileName, bool compressed, bool componentsOnly)
{
    // Writing and the bookkeeping after it are separate steps. A caller that uses writeFile() by
    // itself has to call fileWritten() once it has succeeded, or the document stays marked as
    // modified.
    if (!writeFile(fileName, compressed, componentsOnly, nullptr))
        return false;
    fileWritten(fileName, componentsOnly);
    return true;
}

bool StyleDocument::writeFile(const QString &fileName, bool compressed, bool componentsOnly,
                              IStyleReaderProgress *progress) const
{
    StyleObjectMetaWriter writer(m_tree, componentsOnly ? 1 : 0);
    writer.progress = progress;
    return writer.save(fileName, compressed);
}

void StyleDocument::fileWritten(const QString &fileName, bool componentsOnly)
{
    // A components file leaves the artboards unsaved: the document is still
    // modified and keeps its name.
    if (componentsOnly)
        return;
    m_flags &= quint8(~ModifiedFlag);
    // baseName() stops at the first dot: "kit.v2.design" names the document "kit".
    m_name = QFileInfo(fileName).baseName();
}

bool StyleDocument::open(const QString &fileName, QString &errorText, IStyleReaderProgress *progress)
{
    // The reader runs inside loadTree(), with the listener detached. Its error text is fetched
    // before the reader goes out of scope.
    return loadTree(fileName, errorText, [&]() -> LoadResult {
        StyleObjectMetaReader reader(m_tree, progress);
        const bool loaded = reader.load(fileName);
        return {loaded, loaded ? QString() : reader.errorString()};
    });
}

bool StyleDocument::loadTree(const QString &fileName, QString &errorText, const std::function<LoadResult()> &load)
{
    // Nothing of the load is recorded or reported; the listener comes back
    // on every way out, and the lists are rebuilt even then, because the tree
    // was emptied whatever the outcome.
    struct Reattach
    {
        StyleDocument *document;
        // The order matters: the selection may refer to an object of the old tree and is dropped
        // first, then the lists are built from the new contents, and the listener comes back last.
        // Observers get no message about the dropped selection.
        ~Reattach()
        {
            document->m_selection = StyleObjectRef();
            document->rebuildComponentRepository();
            document->attachToTree();
        }
    } reattach{this};
    detachFromTree();
    const LoadResult result = load();
    // A failed load leaves the document's name as it was, and only a failed one writes the error
    // text.
    if (result.loaded)
        m_name = QFileInfo(fileName).baseName();
    else
        errorText = result.errorText;
    return result.loaded;
}

bool StyleDocument::importReservedA(const QString &, QString &, IStyleReaderProgress *)
{
    // Refuses without touching the document or the error text, so a caller finds no message there.
    return false;
}

bool StyleDocument::importAdobeXD(const QString &fileName, QString &errorText, IStyleReaderProgress *progress)
{
    return loadTree(fileName, errorText, [&]() -> LoadResult {
        AdobeXdImporter importer;
        importer.progress = progress;
        const bool loaded = importer.import(m_tree, fileName);
        // The importer's message is turned into a text that names the file and the format.
        return {loaded, loaded ? QString() : styleImportFailureText(importer.errorString(), fileName, QStringLiteral("Adobe XD"))};
    });
}

bool StyleDocument::importReservedB(const QString &, QString &, IStyleReaderProgress *)
{
    return false;
}

bool StyleDocument::importFigma(const QString &fileName, QString &errorText, IStyleReaderProgress *progress)
{
    return loadTree(fileName, errorText, [&]() -> LoadResult {
        FigmaImporter importer(0, false, false, progress);
        const bool loaded = importer.import(m_tree, fileName);
        // The importer has no text for a file it cannot open; the window
        // that shows this line needs one.
        return {loaded, loaded ? QString()
                               : styleImportFailureText(importer.errorString(), fileName,
                                                        QStringLiteral("Figma"), importer.canvasFailure())};
    });
}

// Rendering ----------------------------------------------------------------------

IStyledObjectRender *StyleDocument::createRender(StyleObjectRef object)
{
    return new StyledObjectRender(this, object);
}

void StyleDocument::paint(QPainter *painter, StyleObjectRef ref, const QRegion &region, double scale,
                          StylePaintWalk *walk)
{
    // An empty reference paints the whole tree.
    StyleObject *target = ref ? ref.data() : m_tree->root().data();
    if (!target || !painter)
        return;
    // The one painter serves all calls, so selection, mode, scale and detail limit are set afresh
    // each time and nothing is left over from the last one.
    m_painter->setSelectedObject(m_selection.data());
    m_painter->setMode((m_flags & SelectionPaintedFlag) ? StyleDocumentPainter::PaintAll
                                                        : StyleDocumentPainter::SkipSelected);
    m_painter->setScale(scale);
    // Zoomed out, objects smaller than a pixel are drawn as the ink they
    // leave there; from zoom 1 on everything is drawn in full.
    m_painter->setDetailLimit(scale < 1.0 ? 1.0 : 0.0);
    m_painter->paintWalk(painter, target, region, walk);
}

IStyleDocumentTheme *StyleDocument::documentTheme() const
{
    return m_documentTheme;
}

IStyleObjectTree *StyleDocument::objectTree() const
{
    return m_tree;
}

// States -------------------------------------------------------------------------

int StyleDocument::stateCount(StyleObjectRef component) const
{
    const StyleComponent *c = StyleComponent::cast(component.data());
    // Something that is no component gives -1, whereas activeStateIndex() answers 0 for it; only
    // this count tells the two cases apart.
    return c ? c->stateCount() : -1;
}

QString StyleDocument::stateName(StyleObjectRef component, int index) const
{
    StyleComponent *c = StyleComponent::cast(component.data());
    if (!c)
        return QString();
    const QString &name = c->stateName(index);
    // A state without a name of its own is shown under the name of its component.
    return name.isEmpty() ? c->name() : name;
}

void StyleDocument::renameState(StyleObjectRef component, int index, const QString &name)
{
    StyleComponent *c = StyleComponent::cast(component.data());
    // The index is checked here, before the component is asked for the state.
    if (!c || index < 0 || index >= c->stateCount())
        return;
    if (StyleComponentState *state = c->state(index))
        state->setName(name);
}

int StyleDocument::activeStateIndex(StyleObjectRef component) const
{
    const StyleComponent *c = StyleComponent::cast(component.data());
    return c ? c->activeStateIndex() : 0;
}

void StyleDocument::setActiveState(StyleObjectRef component, int index)
{
    StyleComponent *c = StyleComponent::cast(component.data());
    // Setting the state that is already active is skipped, so no change is reported or recorded
    // for it.
    if (c && index != c->activeStateIndex())
        c->setActiveStateIndex(index);
}

// Commands -----------------------------------------------------------------------

bool StyleDocument::isCommandOpen() const
{
    // A replay counts as an open command although m_openCommand is null then, so callers do not
    // start a step of their own during undo or redo.
    return m_openCommand || (m_history && m_history->isReplaying());
}

bool StyleDocument::isBusy() const
{
    return m_batchDepth >= 1 || (m_history && m_history->isReplaying());
}

void StyleDocument::beginCommand(int kind, const QString &text)
{
    // Only the outermost call opens a command; nested ones just raise the depth, and their kind
    // and text are ignored. Use setCommandKind() or setCommandText() to change the description
    // from inside.
    if (m_commandDepth == 0) {
        // Observers hear of the start before the command exists, so an edit they make at this
        // point is not part of it.
        broadcast([](IStyleDocumentListener *l) { l->commandStarted(); });
        delete m_openCommand;
        m_openCommand = new StyleObjectHistoryCommand(m_history, kind, text);
        m_openCommand->setSelectionBefore(m_selection);
        // Synchronisation is on in the tree only for the span of a command; endCommand() switches
        // it off before the step is closed.
        m_tree->setSyncEnabled(true);
    }
    ++m_commandDepth;
}

void StyleDocument::endCommand(bool cancel)
{
    // An unpaired end must not leave the depth below zero for good.
    if (m_commandDepth <= 0)
        return;
    --m_commandDepth;
    // Inner ends only lower the depth, so the cancel argument counts in the outermost call alone.
    if (m_commandDepth != 0 || !m_openCommand)
        return;
    m_tree->setSyncEnabled(false);
    StyleObjectHistoryCommand *command = m_openCommand;
    // Cleared before finish() and undo() run: tree callbacks record into m_openCommand, and
    // undoing a cancelled step must not be written into the step itself.
    m_openCommand = nullptr;
    if (command->finish(m_selection)) {
        if (cancel) {
            command->undo();
            delete command;
        } else {
            // A step that only moved the selection stays undoable but must not
            // ask to be saved. One opened to select may still hold what a
            // layout derived while the panels read the new selection (a loaded
            // artboard laid out for the first time): nobody changed anything.
            const bool changed = command->kind() != StyleCommandKind::Select && !command->data()->isEmpty();
            // The test above has to come before this line, because the history takes the command
            // over here and it must not be used afterwards.
            m_history->push(command);
            if (changed)
                m_flags |= ModifiedFlag;
        }
    } else {
        // finish() found nothing worth keeping, so the history gets no empty step. Observers still
        // hear the end, which matches the start they were told of.
        delete command;
    }
    broadcast([](IStyleDocumentListener *l) { l->commandFinished(); });
}

void StyleDocument::setCommandKind(int kind)
{
    // Replaces the kind and keeps the subject; setCommandText() does the reverse. Neither has an
    // effect without an open command.
    if (m_openCommand)
        m_openCommand->setDescription(kind, m_openCommand->subject());
}

void StyleDocument::setCommandText(const QString &text)
{
    if (m_openCommand)
        m_openCommand->setDescription(m_openCommand->kind(), text);
}

IDocumentHistory *StyleDocument::history() const
{
    return m_history;
}

void StyleDocument::select(StyleObjectRef object)
{
    // Repeating the selection is silent, which also ends the echo when an observer selects the
    // same object in reply.
    if (object == m_selection)
        return;
    const StyleObjectRef old = m_selection;
    m_selection = object;
    // A new selection is painted again even if painting it had been switched off for the previous
    // one.
    m_flags |= SelectionPaintedFlag;
    broadcast([&](IStyleDocumentListener *l) { l->selectionChanged(old, object); });
}

void StyleDocument::notifySelectionCleared(StyleObjectRef old)
{
    // Callers empty m_selection themselves before this call, so an observer that asks for the
    // selection already sees none.
    if (old)
        broadcast([&](IStyleDocumentListener *l) { l->selectionChanged(old, StyleObjectRef()); });
}

void StyleDocument::setSelectionPainted(bool painted)
{
    // Only sets what paint() will do with the selected object the next time it is called; no
    // repaint is asked for here.
    if (painted)
        m_flags |= SelectionPaintedFlag;
    else
        m_flags &= quint8(~SelectionPaintedFlag);
}

// Broadcasts ---------------------------------------------------------------------

template<typename F>
void StyleDocument::broadcast(F &&f)
{
    // A copy: an observer may unregister itself, or delete another one (the
    // artboard inspector replaces its model on a selection), while being
    // told; one gone meanwhile is not told any more.
    const QList<IStyleDocumentListener *> listeners = m_listeners;
    // An observer registered during the round is not in the copy and hears only of later events.
    for (IStyleDocumentListener *listener : listeners) {
        if (m_listeners.contains(listener))
            f(listener);
    }
}

void StyleDocument::beginBatch()
{
    // Batches nest, and observers hear of the outermost pair only: begin, begin, end, end reaches
    // them as one begin and one end. Each begin needs its end, which StyleDocumentBatchGuard takes
    // care of on early returns.
    if (++m_batchDepth <= 1)
        broadcast([](IStyleDocumentListener *l) { l->beginBatch(); });
}

void StyleDocument::endBatch()
{
    if (--m_batchDepth <= 0)
        broadcast([](IStyleDocumentListener *l) { l->endBatch(); });
}

void StyleDocument::notifyCommandStarted()
{
    // Only the message is sent: no command is opened and the depth stays as it is, so nothing is
    // recorded on account of this call.
    broadcast([](IStyleDocumentListener *l) { l->commandStarted(); });
}

void StyleDocument::notifyCommandFinished()
{
    broadcast([](IStyleDocumentListener *l) { l->commandFinished(); });
}

void StyleDocument::notifyAboutToBeRemoved(StyleObject *parent, int first, int count)
{
    broadcast([&](IStyleDocumentListener *l) { l->objectsAboutToBeRemoved(parent, first, count); });
}

void StyleDocument::notifyRemoved(StyleObject *parent, int first, int count)
{
    broadcast([&](IStyleDocumentListener *l) { l->objectsRemoved(parent, first, count); });
}

void StyleDocument::notifyAboutToChange(StyleObject *object, quint64 mask, bool childrenReset)
{
    if (StyleComponent *component = StyleComponent::cast(object)) {
        // Pushed for every component, even when false, because notifyChanged() pops one value for
        // every component. Changes can nest, hence a stack and not a single flag.
        m_resetStack.append(childrenReset);
        StyleComponentState *state = component->activeState();
        const int n = state ? state->childCount() : 0;
        // Children that are about to be exchanged are reported as removed now and as inserted in
        // notifyChanged(), which fetches the active state again. A switch from a state with three
        // children to one with five is seen as three removed and five inserted.
        if (childrenReset && n > 0) {
            notifyAboutToBeRemoved(state, 0, n);
            notifyRemoved(state, 0, n);
        }
        // The old value is kept for the comparison in notifyChanged(). Only masters push one, so
        // the role must not change between the two calls.
        if (component->role() == StyleComponentMeta::Master)
            m_publishedStack.append(component->isPublished());
    }
    // Changes of other properties, such as position or fill, do not reach the observers by this
    // route.
    if ((mask & shownProperties) && object->parent()) {
        const int index = indexInParent(object);
        StyleObject *up = object->parent();
        broadcast([&](IStyleDocumentListener *l) { l->objectsAboutToChange(up, index, 1); });
    }
}

void StyleDocument::notifyChanged(StyleObject *object, quint64 mask)
{
    if (StyleComponent *component = StyleComponent::cast(object)) {
        // An empty stack means that no matching call came before, and is read as no exchange of
        // children.
        const bool reset = m_resetStack.isEmpty() ? false : m_resetStack.takeLast();
        StyleComponentState *state = component->activeState();
        const int n = state ? state->childCount() : 0;
        if (reset && n > 0) {
            broadcast([&](IStyleDocumentListener *l) { l->objectsAboutToBeInserted(state, 0, n); });
            broadcast([&](IStyleDocumentListener *l) { l->objectsInsertFinished(state, 0, n); });
        }
        if (component->role() == StyleComponentMeta::Master && !m_publishedStack.isEmpty()) {
            const bool was = m_publishedStack.takeLast();
            const bool now = component->isPublished();
            // Observers hear of the flag only if it really differs from the value kept before the
            // change.
            if (was != now)
                broadcast([&](IStyleDocumentListener *l) { l->publishedChanged(component, now); });
        }
    }
    if ((mask & shownProperties) && object->parent()) {
        // The index is looked up again, as the one from before the change may no longer hold.
        const int index = indexInParent(object);
        StyleObject *up = object->parent();
        broadcast([&](IStyleDocumentListener *l) { l->objectsChanged(up, index, 1); });
    }
}

// The tree bridge ----------------------------------------------------------------

bool StyleDocument::reportsPropertyChanges() const
{
    // Outside a command or a replay, property changes are neither recorded nor passed to watches
    // and observers. Insertions, removals and moves are not filtered like this.
    return m_commandDepth > 0 || (m_history && m_history->isReplaying());
}

void StyleDocument::refreshThemeSnapshot()
{
    StyleObjectTheme *theme = m_tree ? m_tree->theme() : nullptr;
    // Holds copies of the lists, so the snapshot does not follow the theme until the next refresh.
    m_colorsBefore = theme ? theme->colors() : QList<StyleThemeColor>();
    m_fontsBefore = theme ? theme->fonts() : QList<StyleThemeFont>();
}

void StyleDocument::broadcastTheme(int code, int a, int b)
{
    // The snapshot is renewed before the observers are called, so while they run it already shows
    // the theme after the change.
    refreshThemeSnapshot();
    broadcast([&](IStyleDocumentListener *l) { l->themeChanged(code, a, b); });
}

void StyleDocument::themeInserted(const QString &name, int index)
{
    // The theme callbacks share one pattern: record in the open command, if any, then refresh the
    // snapshot and broadcast. Events about a single entry send its index twice; moves send the old
    // and the new place.
    if (m_openCommand)
        m_openCommand->data()->themeInserted(name, index);
    broadcastTheme(IStyleDocumentListener::ThemeInserted, index, index);
}

void StyleDocument::themeAboutToBeRemoved(int index)
{
    // A theme is recorded before it goes, while its contents can still be read; themeRemoved()
    // therefore only broadcasts. Colors, fonts and resources are recorded in their removed
    // callback instead.
    if (m_openCommand)
        m_openCommand->data()->themeAboutToBeRemoved(index);
}

void StyleDocument::themeRemoved(int index)
{
    broadcastTheme(IStyleDocumentListener::ThemeRemoved, index, index);
}

void StyleDocument::currentThemeChanged(int current, int previous)
{
    if (m_openCommand)
        m_openCommand->data()->currentThemeChanged(current, previous);
    // The two numbers are swapped on the way out: the callback receives current before previous,
    // observers get previous before current, like from and to in a move.
    broadcastTheme(IStyleDocumentListener::CurrentThemeChanged, previous, current);
}

void StyleDocument::themeNameChanged(const QString &name, const QString &oldName, int index)
{
    if (m_openCommand)
        m_openCommand->data()->themeNameChanged(name, oldName, index);
    broadcastTheme(IStyleDocumentListener::ThemeNameChanged, index, index);
}

void StyleDocument::colorInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeColorValue> &values,
                                  int index)
{
    if (m_openCommand)
        m_openCommand->data()->colorInserted(name, uuid, values, index);
    broadcastTheme(IStyleDocumentListener::ColorInserted, index, index);
}

void StyleDocument::colorRemoved(int index)
{
    if (m_openCommand)
        m_openCommand->data()->colorRemoved(index);
    broadcastTheme(IStyleDocumentListener::ColorRemoved, index, index);
}

void StyleDocument::colorAboutToBeMoved(int from, int to)
{
    // Sent directly and not through broadcastTheme(): nothing has changed yet, so there is nothing
    // to record and the snapshot stays. colorMoved() does both.
    broadcast([&](IStyleDocumentListener *l) { l->themeChanged(IStyleDocumentListener::ColorAboutToBeMoved, from, to); });
}

void StyleDocument::colorMoved(int from, int to)
{
    if (m_openCommand)
        m_openCommand->data()->colorMoved(from, to);
    broadcastTheme(IStyleDocumentListener::ColorMoved, from, to);
}

void StyleDocument::colorValueChanged(const StyleShapeFill &oldValue, int index, int theme)
{
    if (m_openCommand)
        m_openCommand->data()->colorValueChanged(oldValue, index, theme);
    // The old value and the theme go into the command only; observers learn which color changed
    // and have to read the new value themselves.
    broadcastTheme(IStyleDocumentListener::ColorValueChanged, index, index);
}

void StyleDocument::colorNameChanged(const QString &name, const QString &oldName, int index)
{
    if (m_openCommand)
        m_openCommand->data()->colorNameChanged(name, oldName, index);
    broadcastTheme(IStyleDocumentListener::ColorNameChanged, index, index);
}

void StyleDocument::fontInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeFontValue> &values,
                                 int index)
{
    if (m_openCommand)
        m_openCommand->data()->fontInserted(name, uuid, values, index);
    broadcastTheme(IStyleDocumentListener::FontInserted, index, index);
}

void StyleDocument::fontRemoved(int index)
{
    if (m_openCommand)
        m_openCommand->data()->fontRemoved(index);
    broadcastTheme(IStyleDocumentListener::FontRemoved, index, index);
}

void StyleDocument::fontAboutToBeMoved(int from, int to)
{
    // As with colors, the announcement leaves the snapshot alone and the move is recorded in
    // fontMoved().
    broadcast([&](IStyleDocumentListener *l) { l->themeChanged(IStyleDocumentListener::FontAboutToBeMoved, from, to); });
}

void StyleDocument::fontMoved(int from, int to)
{
    if (m_openCommand)
        m_openCommand->data()->fontMoved(from, to);
    broadcastTheme(IStyleDocumentListener::FontMoved, from, to);
}

void StyleDocument::fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme)
{
    if (m_openCommand)
        m_openCommand->data()->fontValueChanged(oldValue, index, theme);
    // Observers are given the font's index but not the theme whose value changed.
    broadcastTheme(IStyleDocumentListener::FontValueChanged, index, index);
}

void StyleDocument::fontNameChanged(const QString &name, const QString &oldName, int index)
{
    if (m_openCommand)
        m_openCommand->data()->fontNameChanged(name, oldName, index);
    broadcastTheme(IStyleDocumentListener::FontNameChanged, index, index);
}

void StyleDocument::resourceInserted(const StyleThemeResource &resource, int index)
{
    if (m_openCommand)
        m_openCommand->data()->resourceInserted(resource, index);
    broadcastTheme(IStyleDocumentListener::ResourceInserted, index, index);
}

void StyleDocument::resourceRemoved(int index)
{
    if (m_openCommand)
        m_openCommand->data()->resourceRemoved(index);
    broadcastTheme(IStyleDocumentListener::ResourceRemoved, index, index);
}

void StyleDocument::resourceAboutToBeMoved(int from, int to)
{
    // An announcement only; resourceMoved() records the move and renews the snapshot.
    broadcast(
        [&](IStyleDocumentListener *l) { l->themeChanged(IStyleDocumentListener::ResourceAboutToBeMoved, from, to); });
}

void StyleDocument::resourceMoved(int from, int to)
{
    if (m_openCommand)
        m_openCommand->data()->resourceMoved(from, to);
    broadcastTheme(IStyleDocumentListener::ResourceMoved, from, to);
}

void StyleDocument::resourceChanged(const StyleThemeResource &oldResource, int index)
{
    // The command receives the resource as it was before the change, which undoing needs.
    if (m_openCommand)
        m_openCommand->data()->resourceChanged(oldResource, index);
    broadcastTheme(IStyleDocumentListener::ResourceChanged, index, index);
}

void StyleDocument::resourceNameChanged(const QString &name, const QString &oldName, int index)
{
    if (m_openCommand)
        m_openCommand->data()->resourceNameChanged(name, oldName, index);
    broadcastTheme(IStyleDocumentListener::ResourceNameChanged, index, index);
}

void StyleDocument::objectInserted(StyleObject *object)
{
    if (m_openCommand)
        m_openCommand->data()->objectInserted(object);
    // Appended whatever its place in the tree; addArtboard() relies on the newest artboard being
    // the last one in the list.
    if (isArtboard(object))
        m_artboards.append(object);
    if (StyleObject *up = object->parent()) {
        const int index = up->indexOf(object);
        broadcast([&](IStyleDocumentListener *l) { l->objectsInserted(up, index, 1); });
    }
}

void StyleDocument::objectAboutToBeRemoved(StyleObject *object)
{
    // Recorded first, while the object still has its parent, its place and its children.
    if (m_openCommand)
        m_openCommand->data()->objectAboutToBeRemoved(object);
    // A removed object is never left as the selection, and observers hear it
    // go now, while the object is still in the tree.
    for (StyleObject *up = m_selection.data(); up; up = up->parent()) {
        if (up == object) {
            const StyleObjectRef old = m_selection;
            m_selection = StyleObjectRef();
            notifySelectionCleared(old);
            break;
        }
    }
    StyleObject *up = object->parent();
    const int index = indexInParent(object);
    if (up)
        notifyAboutToBeRemoved(up, index, 1);
    // Parent and index cannot be read from the object once it is removed, so they wait here for
    // objectRemoved(). An entry is pushed even without a parent, to keep the pairs in step.
    m_removeStack.append(qMakePair(StyleObjectRef(up), index));
}

void StyleDocument::objectRemoved(StyleObject *object, StyleObject *oldParent)
{
    if (m_openCommand)
        m_openCommand->data()->objectRemoved(object, oldParent);
    if (isArtboard(object))
        m_artboards.removeOne(object);
    // Takes the entry of the innermost removal still open. Without one, or if the object had no
    // parent, no removal is reported.
    const QPair<StyleObjectRef, int> pair = m_removeStack.isEmpty() ? qMakePair(StyleObjectRef(), -1)
                                                                    : m_removeStack.takeLast();
    if (pair.first)
        notifyRemoved(pair.first.data(), pair.second, 1);
}

void StyleDocument::objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index)
{
    if (m_openCommand)
        m_openCommand->data()->objectAboutToBeMoved(object, newParent, index);
    StyleObject *up = object->parent();
    const int oldIndex = indexInParent(object);
    if (up) {
        broadcast(
            [&](IStyleDocumentListener *l) { l->objectsAboutToBeMoved(up, oldIndex, 1, newParent, index); });
    }
    // Keeps the old place for objectMoved(), when the object already answers with its new one.
    // Pushed even without a parent, so that each move finds its own entry.
    m_moveStack.append(qMakePair(StyleObjectRef(up), oldIndex));
}

void StyleDocument::objectMoved(StyleObject *, StyleObject *, StyleObject *newParent, int index)
{
    const QPair<StyleObjectRef, int> pair = m_moveStack.isEmpty() ? qMakePair(StyleObjectRef(), -1)
                                                                  : m_moveStack.takeLast();
    // Reports the same old parent and index that were announced before the move; an object that
    // had no parent then is not reported as moved.
    if (StyleObject *up = pair.first.data()) {
        const int oldIndex = pair.second;
        broadcast([&](IStyleDocumentListener *l) { l->objectsMoved(up, oldIndex, 1, newParent, index); });
    }
}

void StyleDocument::objectAboutToChange(StyleObject *object, quint64 mask)
{
    if (!reportsPropertyChanges())
        return;
    if (m_openCommand)
        m_openCommand->data()->objectAboutToChange(object, mask);
    // The command and the watches see the object before the observers do, while it still has its
    // old values.
    for (IStyleChangeWatch *watch : std::as_const(m_changeWatches))
        watch->objectAboutToChange(object);
    const StyleComponent *component = StyleComponent::cast(object);
    // Children count as exchanged only while a component switches its active state; other changes
    // to it leave the reported children alone.
    notifyAboutToChange(object, mask, component && component->isChangingActiveState());
}

void StyleDocument::objectChanged(StyleObject *object, quint64 mask)
{
    // Copies made by component synchronisation bypass the setters that keep
    // the theme's list of linked objects; a theme edit must find them all.
    if (StyleObjectTheme *theme = m_tree->theme(); theme && object && !object->isDetached())
        theme->updateLinkedObject(object);
    // The filter comes after the theme's list is updated, so links stay right even for changes
    // made outside a command.
    if (!reportsPropertyChanges())
        return;
    if (m_openCommand)
        m_openCommand->data()->objectChanged(object, mask);
    for (IStyleChangeWatch *watch : std::as_const(m_changeWatches))
        watch->objectChanged(object);
    notifyChanged(object, mask);
}

// Cloning as such is neither recorded nor reported here.
void StyleDocument::objectCloned(StyleObject *, StyleObject *) {}

void StyleDocument::objectCloneFinished(StyleObject *, StyleObject *) {}
