/*
 * Makes, deletes, copies and hit-tests the objects of one design, and holds the theme they share.
 * Objects are made through create() and deleted through remove(); the typed create helpers,
 * clone() and reset() build on these. Root, Artboards and Components exist at most once per tree
 * and sit in fields of their own, which create() fills and remove() clears. The notification
 * methods do nothing in this class; the theme and clone() call them at set points of an edit.
 * objectAt() walks down the tree with the point mapped into each child's coordinates.
 */
#include "design/model/StyleObjectTree.h"

#include "design/model/ICloneObjectHandler.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleArtboards.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleComponents.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleObjectLink.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleRoot.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleText.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cstring>
#include <iterator>

namespace {

// QUuid::createUuidV5(original, QByteArray::number(count)), which a copy made
// for every object of a deep clone spends three allocations and a hash object
// on.
QUuid copyIdentity(const QUuid &original, quint64 count)
{
    // Reused between calls, one per thread, so reset() below has to run before new data goes in.
    thread_local QCryptographicHash hash(QCryptographicHash::Sha1);
    // 16 bytes of identity and up to 20 digits, the length of the largest quint64.
    char name[16 + 20];
    // The fields go in big-endian, the byte order a name-based UUID is hashed in, so the result is
    // the same on every machine.
    qToBigEndian(original.data1, name);
    qToBigEndian(original.data2, name + 4);
    qToBigEndian(original.data3, name + 6);
    std::memcpy(name + 8, original.data4, 8);
    // The decimal digits, as QByteArray::number writes them.
    char digits[20];
    // Filled from the back: for count 305 the loop writes 5, 0 and 3, which leaves first at the
    // text 305 with length 3, so 19 bytes are hashed. It is a do loop so that 0 still gives one
    // digit.
    char *first = std::end(digits);
    do {
        *--first = char('0' + count % 10);
        count /= 10;
    } while (count);
    const qsizetype length = std::end(digits) - first;
    std::memcpy(name + 16, first, size_t(length));
    hash.reset();
    hash.addData(QByteArrayView(name, 16 + length));
    QUuid uuid = QUuid::fromRfc4122(hash.resultView().first(16));
    // Version 5 goes into the top four bits of data3 and the variant into the top two of data4[0].
    // For example, 0xABCD becomes 0x5BCD, and 0xFF becomes 0xBF.
    uuid.data3 = (uuid.data3 & 0x0FFF) | (5 << 12);
    uuid.data4[0] = (uuid.data4[0] & 0x3F) | 0x80;
    return uuid;
}

} // namespace

StyleObjectTree::StyleObjectTree() : m_theme(new StyleObjectTheme(this)) {}

StyleObjectTree::~StyleObjectTree()
{
    // Empties the theme's set of linked objects before any of them is deleted.
    beginDiscarding();
    removeFixedContainers();
    // Deleted last, so that the theme still exists while the containers go.
    delete m_theme;
}

void StyleObjectTree::beginDiscarding()
{
    m_discarding = true;
    if (m_theme)
        m_theme->forgetLinkedObjects();
}

void StyleObjectTree::removeFixedContainers()
{
    // remove() clears the field of the container it deletes, so each test below sees whether that
    // one is still there.
    if (m_root)
        remove(StyleObjectRef(m_root));
    // The two containers normally went with the root; ones that were made
    // or moved outside it go now, artboards first as under the root.
    if (m_artboards)
        remove(StyleObjectRef(m_artboards));
    if (m_components)
        remove(StyleObjectRef(m_components));
}

const QUuid &StyleObjectTree::artboardsUuid()
{
    // Fixed, so the container artboards() makes has the same identity in every tree.
    static const QUuid uuid = QUuid::fromString(QStringLiteral("FF000000-0000-0000-0000-000000000001"));
    return uuid;
}

const QUuid &StyleObjectTree::componentsUuid()
{
    static const QUuid uuid = QUuid::fromString(QStringLiteral("FF000000-0000-0000-0000-000000000002"));
    return uuid;
}

StyleObject *StyleObjectTree::newObject(const QUuid &uuid, const QUuid &id, int kind)
{
    // Objects are made from their kind and this tree alone; neither identity is handed to them
    // here. An unknown kind gives null, which create() turns into an empty ref.
    Q_UNUSED(uuid);
    Q_UNUSED(id);
    switch (kind) {
    case StyleObjectKind::Root:
        return new StyleRoot(this);
    case StyleObjectKind::Components:
        return new StyleComponents(this);
    case StyleObjectKind::Artboards:
        return new StyleArtboards(this);
    case StyleObjectKind::Rect:
        return new StyleRect(this);
    case StyleObjectKind::Line:
        return new StyleLine(this);
    case StyleObjectKind::Ellipse:
        return new StyleEllipse(this);
    case StyleObjectKind::Polygon:
        return new StylePolygon(this);
    case StyleObjectKind::Path:
        return new StylePath(this);
    case StyleObjectKind::Text:
        return new StyleText(this);
    case StyleObjectKind::Link:
        return new StyleObjectLink(this);
    case StyleObjectKind::ComponentState:
        return new StyleComponentState(this);
    case StyleObjectKind::Component:
        return new StyleComponent(this);
    case StyleObjectKind::Artboard:
        return new StyleArtboard(this);
    case StyleObjectKind::Group:
        return new StyleGroup(this);
    case StyleObjectKind::Compound:
        return new StyleCompound(this);
    case StyleObjectKind::Grid:
        return new StyleGrid(this);
    case StyleObjectKind::Mask:
        return new StyleMask(this);
    default:
        return nullptr;
    }
}

StyleObjectRef StyleObjectTree::create(const QUuid &uuid, const QUuid &id, int kind, StyleObjectRef parent,
                                       int index)
{
    if (kind < StyleObjectKind::Root || kind > StyleObjectKind::Last || kind == StyleObjectKind::Unused)
        return StyleObjectRef();
    // Points at the field of a singleton container. An existing one is reused, so creating a
    // second Root returns the first; a new one is filed in the field.
    StyleObject **fixed = nullptr;
    if (kind == StyleObjectKind::Root)
        fixed = &m_root;
    else if (kind == StyleObjectKind::Components)
        fixed = &m_components;
    else if (kind == StyleObjectKind::Artboards)
        fixed = &m_artboards;
    StyleObject *object = fixed ? *fixed : nullptr;
    if (!object) {
        object = newObject(uuid, id, kind);
        if (!object)
            return StyleObjectRef();
        if (fixed)
            *fixed = object;
    }
    // A parent that is empty or no container is not an error: the step is left out and the object
    // is still attached and returned. With a parent, it is in place before attach() runs.
    if (parent.isContainer())
        object->setParent(parent.data(), index);
    object->attach();
    return StyleObjectRef(object);
}

void StyleObjectTree::remove(StyleObjectRef ref)
{
    StyleObject *object = ref.data();
    if (!object)
        return;
    // Detached while the object is still whole and, for a singleton, still filed in its field.
    object->detach();
    // A later object at the same address must not pass for this one.
    if (m_lastSubject == object) {
        m_lastSubject = nullptr;
        m_subjectSince = m_changeStamp;
    }
    // Without this the field would dangle, and create() would hand out the deleted object where it
    // should make a new one.
    if (object == m_root)
        m_root = nullptr;
    else if (object == m_components)
        m_components = nullptr;
    else if (object == m_artboards)
        m_artboards = nullptr;
    delete object;
}

StyleObjectRef StyleObjectTree::find(const QUuid &) const
{
    // No index is kept in this class, so every identity reads as free and clone() takes the first
    // one it tries.
    return StyleObjectRef();
}

void StyleObjectTree::reset()
{
    // Objects go before the theme entries they may link to. After clear() there is no current
    // theme, so the one inserted next becomes current, and the new Root then starts with a theme
    // in place.
    removeFixedContainers();
    m_theme->clear();
    m_theme->insertTheme(QString(), -1);
    create(QUuid(), QUuid(), StyleObjectKind::Root, StyleObjectRef(), -1);
}

void StyleObjectTree::assign(StyleObject *target, const StyleObject *source, quint64 mask)
{
    // An equal target is left alone without any announcement. equals() is given no mask, so a
    // difference outside mask still leads to the copy and both announcements.
    if (!target || !source || target->equals(*source))
        return;
    // Has to come while the old values are in place, and changed() after the copy, both with the
    // same bits.
    target->aboutToChange(mask);
    target->copyFrom(*source, mask);
    target->changed(mask, true);
}

void StyleObjectTree::copyTheme(IStyleObjectTree *other)
{
    // Two trees that share one theme need no copy. copyFrom() calls no hook, so the change of
    // theme is not reported.
    if (other && other->theme() && other->theme() != m_theme)
        m_theme->copyFrom(*other->theme());
}

StyleObject *StyleObjectTree::createArtboard(const QUuid &uuid)
{
    // artboards() makes the Artboards container, and the Root above it, if they are not there yet.
    return object(create(uuid, QUuid(), StyleObjectKind::Artboard, artboards(), -1));
}

StyleObject *StyleObjectTree::createGroup(const QUuid &uuid, StyleObjectRef parent)
{
    // As in the helpers below, a parent that is no container is not refused: create() makes the
    // object without one.
    return object(create(uuid, QUuid(), StyleObjectKind::Group, parent, -1));
}

StyleObject *StyleObjectTree::createCompound(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Compound, parent, -1));
}

StyleObject *StyleObjectTree::createGrid(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Grid, parent, -1));
}

StyleObject *StyleObjectTree::createComponent(const QUuid &uuid, StyleObjectRef parent, const QUuid &componentId)
{
    return object(create(uuid, componentId, StyleObjectKind::Component, parent, -1));
}

StyleObject *StyleObjectTree::createLink(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Link, parent, -1));
}

StyleObject *StyleObjectTree::createMask(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Mask, parent, -1));
}

StyleObject *StyleObjectTree::createRect(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Rect, parent, -1));
}

StyleObject *StyleObjectTree::createLine(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Line, parent, -1));
}

StyleObject *StyleObjectTree::createPolygon(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Polygon, parent, -1));
}

StyleObject *StyleObjectTree::createEllipse(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Ellipse, parent, -1));
}

StyleObject *StyleObjectTree::createPath(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Path, parent, -1));
}

StyleObject *StyleObjectTree::createText(const QUuid &uuid, StyleObjectRef parent)
{
    return object(create(uuid, QUuid(), StyleObjectKind::Text, parent, -1));
}

StyleObjectRef StyleObjectTree::root()
{
    // A tree without a root gets a full reset(), which also drops the theme's colours and fonts,
    // so the root has to exist before the theme is filled.
    if (!m_root)
        reset();
    return StyleObjectRef(m_root);
}

StyleObjectRef StyleObjectTree::components()
{
    // Evaluating root() for the argument makes the Root first when there is none.
    if (!m_components)
        create(componentsUuid(), QUuid(), StyleObjectKind::Components, root(), -1);
    return StyleObjectRef(m_components);
}

StyleObjectRef StyleObjectTree::artboards()
{
    if (!m_artboards)
        create(artboardsUuid(), QUuid(), StyleObjectKind::Artboards, root(), -1);
    return StyleObjectRef(m_artboards);
}

bool StyleObjectTree::isMeta() const
{
    return false;
}

int StyleObjectTree::objectCount() const
{
    return -1;
}

StyleObjectLayout *StyleObjectTree::createLayout(StyleObject *container)
{
    return new StyleObjectLayout(container, this);
}

StyleObjectLayout *StyleObjectTree::parentLayout(StyleObject *object)
{
    if (!object || !object->parent())
        return nullptr;
    return StyleLayoutSupport::layoutOf(object->parent(), true);
}

bool StyleObjectTree::setObjectParent(StyleObject *object, StyleObject *parent, int index)
{
    return object ? object->setParent(parent, index) : false;
}

// Empty reactions to events in the tree. StyleObjectTheme reports its edits through the theme,
// colour, font and resource ones, with indexes into its own lists.
void StyleObjectTree::themeInserted(const QString &, int) {}
void StyleObjectTree::themeAboutToBeRemoved(int) {}
void StyleObjectTree::themeRemoved(int) {}
void StyleObjectTree::currentThemeChanged(int, int) {}
void StyleObjectTree::themeNameChanged(const QString &, const QString &, int) {}
void StyleObjectTree::colorInserted(const QString &, const QUuid &, const QList<StyleThemeColorValue> &, int) {}
// Runs while the entry is still in the list, after the links to it have been resolved.
void StyleObjectTree::colorRemoved(int) {}
void StyleObjectTree::colorAboutToBeMoved(int, int) {}
// The second index counts positions before the move: 1 and 3 mean that the entry now stands at 2.
void StyleObjectTree::colorMoved(int, int) {}
// Gets the value shown before the edit; the new one is already in the theme.
void StyleObjectTree::colorValueChanged(const StyleShapeFill &, int, int) {}
void StyleObjectTree::colorNameChanged(const QString &, const QString &, int) {}
void StyleObjectTree::fontInserted(const QString &, const QUuid &, const QList<StyleThemeFontValue> &, int) {}
void StyleObjectTree::fontRemoved(int) {}
void StyleObjectTree::fontAboutToBeMoved(int, int) {}
void StyleObjectTree::fontMoved(int, int) {}
void StyleObjectTree::fontValueChanged(const StyleThemeFontValue &, int, int) {}
void StyleObjectTree::fontNameChanged(const QString &, const QString &, int) {}
void StyleObjectTree::resourceInserted(const StyleThemeResource &, int) {}
void StyleObjectTree::resourceRemoved(int) {}
void StyleObjectTree::resourceAboutToBeMoved(int, int) {}
void StyleObjectTree::resourceMoved(int, int) {}
void StyleObjectTree::resourceChanged(const StyleThemeResource &, int) {}
void StyleObjectTree::resourceNameChanged(const QString &, const QString &, int) {}
void StyleObjectTree::objectInserted(StyleObject *) {}
void StyleObjectTree::objectAboutToBeRemoved(StyleObject *) {}
void StyleObjectTree::objectRemoved(StyleObject *, StyleObject *) {}
void StyleObjectTree::objectAboutToBeMoved(StyleObject *, StyleObject *, int) {}
void StyleObjectTree::objectMoved(StyleObject *, StyleObject *, StyleObject *, int) {}
void StyleObjectTree::objectAboutToChange(StyleObject *, quint64) {}
void StyleObjectTree::objectChanged(StyleObject *, quint64) {}
// clone() calls this when the copy has been created but its properties have not been copied yet.
void StyleObjectTree::objectCloned(StyleObject *, StyleObject *) {}
// Comes after the properties and, in a deep clone, the children.
void StyleObjectTree::objectCloneFinished(StyleObject *, StyleObject *) {}

// Places a box of the given size in rect. A 20 by 10 box in a 100 by 50 rect at the origin lands
// at x 80, y 20 with AlignRight and AlignVCenter. A box larger than rect sticks out: one 120 wide
// and centred starts at x -10. Without a vertical flag it stays at the top.
QRectF alignedRect(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect)
{
    // Comes before the mirroring, so an alignment without a horizontal flag ends up on the right
    // in a right-to-left layout.
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))
        && direction == Qt::RightToLeft) {
        // Both flags are read before they are cleared, so that the swap works from the old state.
        const bool left = alignment & Qt::AlignLeft;
        const bool right = alignment & Qt::AlignRight;
        alignment &= ~(Qt::AlignLeft | Qt::AlignRight);
        if (left)
            alignment |= Qt::AlignRight;
        if (right)
            alignment |= Qt::AlignLeft;
    }
    double x = rect.x();
    double y = rect.y();
    if (alignment & Qt::AlignVCenter)
        y += (rect.height() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y += rect.height() - size.height();
    if (alignment & Qt::AlignRight)
        x += rect.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x += (rect.width() - size.width()) / 2;
    return QRectF(x, y, size.width(), size.height());
}

bool isWorkspaceFlagSet(const StyleObject *artboard)
{
    // The cast is unchecked: the caller has to know that the object is an artboard.
    return static_cast<const StyleArtboard *>(artboard)->isWorkspace();
}

namespace {

// The state a component shows; null when its active index is out of range.
StyleObject *activeStateOf(StyleObject *component)
{
    const StyleComponent *c = StyleComponent::cast(component);
    return c ? c->activeState() : nullptr;
}

bool isMaskShape(const StyleObject *object)
{
    const StyleMask *mask = StyleMask::cast(object->parent());
    return mask && mask->isMaskChild(object);
}

bool isFixedContainer(const StyleObject *object)
{
    // Components is a singleton too but is not listed, as the hit test passes over it among the
    // children.
    return object->kind() == StyleObjectKind::Root || object->kind() == StyleObjectKind::Artboards;
}

} // namespace

StyleObject *StyleObjectTree::objectAt(const QPointF &point, QPointF *localPoint, StyleObjectRef from,
                                       int kindFilter)
{
    // point is in the coordinates of from, or of the root when from is empty. localPoint may be
    // overwritten even when nothing is found.
    StyleObject *start = from ? from.data() : root().data();
    return objectAtImpl(start, point, localPoint, kindFilter);
}

StyleObject *StyleObjectTree::objectAtImpl(StyleObject *object, const QPointF &point, QPointF *localPoint,
                                           int kindFilter)
{
    if (!object)
        return nullptr;
    // An invisible shape is left out with everything inside it. So is the child a mask uses as its
    // mask, while the mask's other children stay reachable.
    if (const StyleShape *shape = StyleShape::cast(object)) {
        if (!shape->isVisible() || isMaskShape(object))
            return nullptr;
    }
    const bool container = object->isContainer();
    // The filter names one kind exactly, or asks for any container with Unused, or for any object
    // that is no container with 0. Objects that do not match are still searched for matching
    // children.
    const bool candidate = kindFilter == object->kind() || (kindFilter == StyleObjectKind::Unused && container)
        || (kindFilter == 0 && !container);
    StyleObject *accepted = nullptr;
    if (candidate) {
        // Workspace artboards and fixed containers accept any point. Another candidate must have
        // it inside its rect; if the point is only inside the larger bounding rect, the children
        // are still tried, and outside both the whole branch is dropped.
        if (isWorkspaceArtboard(object) || isFixedContainer(object) || object->rect().contains(point))
            accepted = object;
        else if (!object->boundingRect().contains(point))
            return nullptr;
    }
    if (localPoint)
        *localPoint = point;

    StyleObject *holder = object;
    if (object->kind() == StyleObjectKind::Component) {
        // The children of the active state stand in for those of the component, so nothing in the
        // other states can be hit.
        holder = activeStateOf(object);
        if (!holder)
            return accepted;
    }
    const IStyleObjectContainer *children = IStyleObjectContainer::cast(holder);
    if (!children)
        return accepted;

    QPointF inner = point;
    // Children are placed from the inner edge of the paddings: with 10 on the left and 5 on top,
    // point (30, 30) becomes (20, 25).
    if (const IStyleFrame *frame = IStyleFrame::cast(holder))
        inner -= QPointF(frame->paddings().paddingLeft(), frame->paddings().paddingTop());

    StyleObject *workspace = nullptr;
    QPointF workspacePoint;
    const int count = children->count();
    // The first child is painted on top, so going forward finds the topmost hit first.
    for (int i = 0; i < count; ++i) {
        StyleObject *child = children->childAt(i).data();
        if (!child || child->kind() == StyleObjectKind::Components)
            continue;
        const QTransform transform = objectTransform(child, true);
        bool invertible = false;
        const QTransform inverse = transform.inverted(&invertible);
        // A transform that cannot be inverted, such as a scale by zero, is treated as a plain
        // shift: with the child's origin at (40, 20), point (50, 50) becomes (10, 30).
        const QPointF childPoint = invertible ? inverse.map(inner) : inner - transform.map(QPointF(0, 0));
        // A separate variable, so that a child without a hit leaves the caller's localPoint alone.
        QPointF childLocal = childPoint;
        StyleObject *hit = objectAtImpl(child, childPoint, &childLocal, kindFilter);
        if (!hit)
            continue;
        // A workspace artboard accepts any point and would hide whatever lies behind it, so it is
        // only remembered while the walk goes on to the next children.
        if (isWorkspaceArtboard(hit)) {
            workspace = hit;
            workspacePoint = childLocal;
            continue;
        }
        // A fixed container accepts any point as well and is no better match than the workspace
        // already found.
        if (workspace && isFixedContainer(hit))
            break;
        if (localPoint)
            *localPoint = childLocal;
        return hit;
    }
    // The workspace is the fallback: it wins over no match and over a fixed container, but not
    // over an ordinary object that contains the point.
    if (workspace && (!accepted || isFixedContainer(accepted))) {
        if (localPoint)
            *localPoint = workspacePoint;
        return workspace;
    }
    return accepted;
}

// Copies depth first: the copy is made, gets its properties, and then its children through the
// same method, so a child's finished() comes before its parent's. An empty ref means nothing was
// copied; a child that fails is left out while its siblings go on.
StyleObjectRef StyleObjectTree::clone(StyleObjectRef sourceRef, StyleObjectRef parent, int index, bool deep,
                                      ICloneObjectHandler *handler)
{
    StyleObject *source = sourceRef.data();
    if (!source)
        return StyleObjectRef();
    // A singleton container cannot be copied into its own tree: the factory
    // would hand back the original itself.
    if (source->tree() == this && source->kind() >= StyleObjectKind::Root
        && source->kind() <= StyleObjectKind::Artboards)
        return StyleObjectRef();
    // Identities survive a paste from another tree unless this tree already
    // holds them (pasting the same content twice).
    // A fresh identity follows from the copied one and the number of copies
    // made so far, so that the same edits and imports write the same file; one
    // already in use here is passed over.
    auto uuidFor = [this](const StyleObject *original) {
        if (original->tree() != this && find(original->uuid()).isNull())
            return original->uuid();
        for (;;) {
            // The count goes up with every try, so an identity found in use is not tried again.
            const QUuid fresh = copyIdentity(original->uuid(), ++m_copyCount);
            if (find(fresh).isNull())
                return fresh;
        }
    };

    if (source->kind() == StyleObjectKind::Link) {
        // A link is copied as the object it shows.
        StyleObject *target = static_cast<StyleObjectLink *>(source)->target();
        if (!target)
            return StyleObjectRef();
        // Kind, identity and properties come from the target, so the copy is an object in its own
        // right and no longer a link.
        StyleObject *copy = object(create(uuidFor(target), QUuid(), target->kind(), parent, index));
        if (!copy)
            return StyleObjectRef();
        assign(copy, target, StyleObjectProperty::All);
        if (handler) {
            handler->copied(target, copy);
            handler->created(target, copy);
        }
        // The children are read through the link itself, not from its target, and only for a
        // group.
        if (deep && copy->kind() == StyleObjectKind::Group) {
            const int count = source->childCount();
            for (int i = 0; i < count; ++i)
                clone(source->childAt(i), StyleObjectRef(copy), -1, deep, handler);
        }
        if (handler)
            handler->finished(target, copy);
        return StyleObjectRef(copy);
    }

    // Components and their states have a second identity, which is passed on unchanged even where
    // the copy gets a fresh uuid.
    QUuid id;
    if (const StyleComponent *component = StyleComponent::cast(source))
        id = component->componentId();
    else if (const StyleComponentState *state = StyleComponentState::cast(source))
        id = state->stateId();
    // For a singleton from another tree this returns the container already present here, if there
    // is one, so the source's children are added to it.
    StyleObject *copy = object(create(uuidFor(source), id, source->kind(), parent, index));
    if (!copy)
        return StyleObjectRef();
    objectCloned(source, copy);
    if (handler)
        handler->created(source, copy);
    assign(copy, source, StyleObjectProperty::All);
    if (handler)
        handler->copied(source, copy);

    if (deep) {
        const StyleObjectRef copyRef(copy);
        switch (copy->kind()) {
        case StyleObjectKind::Root:
        case StyleObjectKind::Components:
        case StyleObjectKind::Artboards:
        case StyleObjectKind::Artboard:
        case StyleObjectKind::Group:
        case StyleObjectKind::Compound:
        case StyleObjectKind::Grid:
        case StyleObjectKind::Mask: {
            const int count = source->childCount();
            for (int i = 0; i < count; ++i)
                clone(source->childAt(i), copyRef, -1, deep, handler);
            break;
        }
        case StyleObjectKind::ComponentState: {
            const int count = source->childCount();
            for (int i = 0; i < count; ++i)
                clone(source->childAt(i), copyRef, -1, true, handler);
            break;
        }
        case StyleObjectKind::Component: {
            StyleComponent *sourceComponent = StyleComponent::cast(source);
            StyleComponent *copyComponent = StyleComponent::cast(copy);
            // Here the copy gets just the state the source shows, and none if its active index is
            // out of range.
            if (copyComponent->inUnlinkedComponent()) {
                if (StyleObject *active = sourceComponent->activeState())
                    clone(StyleObjectRef(active), copyRef, -1, true, handler);
            } else {
                const int count = source->childCount();
                for (int i = 0; i < count; ++i)
                    clone(source->childAt(i), copyRef, -1, true, handler);
                // Comes after the loop, which has put in place the states the index selects from.
                copyComponent->setActiveStateIndex(sourceComponent->activeStateIndex());
            }
            break;
        }
        default:
            break;
        }
    }
    // The children are done by now, so the handler gets the whole copied branch.
    if (handler)
        handler->finished(source, copy);
    objectCloneFinished(source, copy);
    return StyleObjectRef(copy);
}
