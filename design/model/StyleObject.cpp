#include "design/model/StyleObject.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleCanonicalSize.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleShapePaddings.h"

int StyleObjectRef::kind() const
{
    return m_object ? m_object->kind() : 0;
}

bool StyleObjectRef::isShape() const
{
    return m_object && m_object->isShape();
}

bool StyleObjectRef::isContainer() const
{
    return m_object && IStyleObjectContainer::cast(m_object) != nullptr;
}

StyleObject::StyleObject(StyleObjectTree *tree, int kind) : m_tree(tree), m_kind(kind) {}

namespace {

// Tells object's container that object's geometry is outdated; containers
// keep their children's bounds and take only the changed ones again.
void reportGeometryChange(StyleObject *object)
{
    if (StyleShapeContainer *container = StyleShapeContainer::cast(object->parent()))
        container->childGeometryChanged(object);
}

// The auto layout object holds, when it has one. Asked on every change of
// every object: primitive shapes, which never hold one, answer at once.
StyleObjectLayout *existingLayout(StyleObject *object)
{
    if (object->kind() >= StyleObjectKind::Rect && object->kind() <= StyleObjectKind::Text)
        return nullptr;
    return StyleLayoutSupport::layoutOf(object, false);
}

// Every change of an object counts in its tree's stamp, reported or not.
void noteChange(StyleObjectTree *tree, const StyleObject *object)
{
    if (tree)
        tree->noteChange(object);
}

// Step 5 of the change protocol, leaving the container's bounds unasked. A
// canonical size feeds no paint info, so the object's stays valid: its next
// real change is then reported to the container as any other.
void invalidateInPlace(StyleObject *object)
{
    if (object->hasValidPaintInfo()) {
        if (StyleObjectLayout *layout = existingLayout(object))
            StyleLayoutSupport::invalidate(layout);
    }
    // A layout resetting its children finds their container invalid after the first.
    if (StyleObject *parent = object->parent(); parent && parent->hasValidPaintInfo())
        StyleObject::invalidateAncestors(parent);
}

} // namespace

StyleObject::~StyleObject()
{
    releasePaintInfo();
}

const QUuid &StyleObject::nullUuid()
{
    static const QUuid null;
    return null;
}

const QRectF &StyleObject::emptyRect()
{
    static const QRectF empty;
    return empty;
}

const QUuid &StyleObject::uuid() const
{
    return nullUuid();
}

void StyleObject::copyFrom(const StyleObject &source, quint64 mask)
{
    if (mask & StyleObjectProperty::Name)
        m_name = source.m_name;
    invalidate();
}

bool StyleObject::equals(const StyleObject &other) const
{
    if (m_tree && m_tree->isMeta() && !(other.m_tree && other.m_tree->isMeta()))
        return false;
    return other.m_kind == m_kind && other.m_name == m_name;
}

bool StyleObject::calculateRectAlone(QRectF &)
{
    return false;
}

QRectF StyleObject::calculatePaintedBounds()
{
    QRectF paintedBounds;
    calculateRects(paintedBounds);
    return paintedBounds;
}

void StyleObject::attach()
{
    setDetached(false);
    if (m_tree)
        m_tree->objectInserted(this);
}

void StyleObject::detach()
{
    if (!m_tree) {
        setDetached(true);
        return;
    }
    const bool discarding = m_tree->isDiscarding();
    if (StyleObjectTheme *theme = discarding ? nullptr : m_tree->theme())
        theme->removeLinkedObject(this);
    const bool wasAttached = !isDetached();
    if (wasAttached)
        m_tree->objectAboutToBeRemoved(this);
    setDetached(true);
    StyleObject *oldParent = m_parent;
    if (discarding) {
        // The parent goes as well: its list is kept, but neither its
        // geometry nor its layout.
        if (IStyleObjectContainer *container = oldParent ? IStyleObjectContainer::cast(oldParent) : nullptr)
            container->remove(this);
        m_parent = nullptr;
    } else {
        setParent(nullptr, -1);
    }
    if (wasAttached)
        m_tree->objectRemoved(this, oldParent);
}

bool StyleObject::hasLinks() const
{
    return false;
}

void StyleObject::unlink(const QUuid &) {}

bool StyleObject::isInMetaTree() const
{
    return m_tree && m_tree->isMeta();
}

bool StyleObject::isContainer() const
{
    return IStyleObjectContainer::cast(this) != nullptr;
}

void StyleObject::setDetached(bool detached)
{
    if (detached)
        m_flags |= DetachedFlag;
    else
        m_flags &= quint8(~DetachedFlag);
}

void StyleObject::setName(const QString &name)
{
    if (name == m_name)
        return;
    aboutToChange(StyleObjectProperty::Name);
    m_name = name;
    changed(StyleObjectProperty::Name, false);
    // Nothing measured or painted reads the name: the object keeps its own
    // geometry and paint info, as after a move (a text named after it is
    // not laid out again).
    invalidatePosition();
}

int StyleObject::childCount(const StyleObject *object)
{
    const IStyleObjectContainer *container = object ? IStyleObjectContainer::cast(object) : nullptr;
    return container ? container->count() : -1;
}

StyleObjectRef StyleObject::childAt(const StyleObject *object, int index)
{
    const IStyleObjectContainer *container = object ? IStyleObjectContainer::cast(object) : nullptr;
    return container ? container->childAt(index) : StyleObjectRef();
}

int StyleObject::indexOf(const StyleObject *object, const StyleObject *child)
{
    const IStyleObjectContainer *container = object ? IStyleObjectContainer::cast(object) : nullptr;
    return container ? container->indexOf(child) : -1;
}

int StyleObject::childCount() const
{
    return childCount(this);
}

StyleObjectRef StyleObject::childAt(int index) const
{
    return childAt(this, index);
}

int StyleObject::indexOf(const StyleObject *child) const
{
    return indexOf(this, child);
}

bool StyleObject::setParent(StyleObject *newParent, int index)
{
    // An object never goes below itself: the tree would hold a cycle.
    for (const StyleObject *above = newParent; above; above = above->m_parent) {
        if (above == this)
            return false;
    }
    StyleObject *old = m_parent;
    IStyleObjectContainer *oldContainer = old ? IStyleObjectContainer::cast(old) : nullptr;
    if (newParent == old && old) {
        const int current = oldContainer ? oldContainer->indexOf(this) : -1;
        if (current == index)
            return true;
    }
    if (reportsChanges())
        m_tree->objectAboutToBeMoved(this, newParent, index);

    bool result = true;
    bool placed = false;
    if (oldContainer) {
        if (newParent != old) {
            if (oldContainer->remove(this))
                setParentPointer(nullptr);
            else {
                result = false;
                placed = true;
            }
        } else {
            placed = true;
            const int current = oldContainer->indexOf(this);
            const int count = oldContainer->count();
            // -1 keeps its meaning of "at the end" inside the same parent too.
            int target = index == -1 ? count - 1 : (index > current ? index - 1 : index);
            if (target < 0)
                target = 0;
            if (target >= count)
                target = count - 1;
            result = current >= 0 && oldContainer->move(current, target) >= 0;
        }
    }
    if (!placed && newParent) {
        if (IStyleObjectContainer *container = IStyleObjectContainer::cast(newParent)) {
            const int at = index == -1 ? container->append(this) : container->insert(index, this);
            if (at >= 0)
                setParentPointer(newParent);
        }
    }
    if (reportsChanges())
        m_tree->objectMoved(this, old, newParent, index);
    return result;
}

void StyleObject::setParentPointer(StyleObject *parent)
{
    if (parent == m_parent)
        return;
    noteChange(m_tree, this);
    if (hasValidPaintInfo())
        invalidate();
    if (m_parent) {
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(m_parent, false))
            StyleLayoutSupport::requestRebuild(layout);
    }
    m_parent = parent;
    if (!parent)
        return;
    StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(parent, false);
    if (layout)
        StyleLayoutSupport::requestRebuild(layout);
    if (parent->hasValidPaintInfo()) {
        parent->m_paintInfo->invalidate(true);
        reportGeometryChange(parent);
        if (layout)
            StyleLayoutSupport::invalidate(layout);
        invalidateAncestors(parent->m_parent);
    }
}

void StyleObject::endUpdate()
{
    if (--m_updateCount <= 0)
        invalidate();
}

Q_NEVER_INLINE void StyleObject::endContainerPlacement()
{
    // A container's rect follows its children, a link's its target. Every
    // change of a group's child drops the group's rect: one measured since,
    // with nothing reported to its bounds, is what measuring it again finds
    // (the placement reads it as soon as this closes).
    if (m_kind == StyleObjectKind::Group && m_paintInfo && (m_paintInfo->validParts() & GeometryPart)
        && static_cast<const StyleShapeContainer *>(this)->rectCurrent()) {
        invalidatePosition();
        return;
    }
    invalidate();
}

void StyleObject::aboutToChange(quint64 mask)
{
    noteChange(m_tree, this);
    if (reportsChanges() && m_tree->hearsObjectChanges())
        m_tree->objectAboutToChange(this, mask);
}

void StyleObject::changed(quint64 mask, bool invalidateAfter)
{
    noteChange(m_tree, this);
    if (reportsChanges() && m_tree->hearsObjectChanges())
        m_tree->objectChanged(this, mask);
    if (!invalidateAfter)
        return;
    if (mask == StyleObjectProperty::Position) {
        invalidatePosition();
        return;
    }
    // Canonical values alone move and resize nothing: a layout resetting a
    // hundred children must not have their parts of its bounds taken again.
    if (mask == StyleObjectProperty::CanonicalSize)
        invalidateInPlace(this);
    else
        invalidate();
}

void StyleObject::changePosition(QPointF &field, const QPointF &value)
{
    aboutToChange(StyleObjectProperty::Position);
    field = value;
    changed(StyleObjectProperty::Position);
}

void StyleObject::changeCanonicalSize(StyleCanonicalSize &field, const StyleCanonicalSize &value,
                                      bool invalidateAfter)
{
    // A reset reports without comparing; one that finds the value it stores
    // says so, for the component copies not to be written for nothing.
    const bool unchanged = field == value;
    aboutToChange(StyleObjectProperty::CanonicalSize);
    field = value;
    if (unchanged && m_tree)
        m_tree->setUnchangedSubject(this);
    changed(StyleObjectProperty::CanonicalSize, invalidateAfter);
    if (unchanged && m_tree)
        m_tree->setUnchangedSubject(nullptr);
}

void StyleObject::canonicalSizeChanged()
{
    invalidateInPlace(this);
}

void StyleObject::invalidate()
{
    dropGeometry(true);
}

void StyleObject::invalidatePosition()
{
    // What the object measured is local to it and stays valid; its
    // container's bounds and the ancestors' geometry do not.
    dropGeometry(false);
}

void StyleObject::dropGeometry(bool own)
{
    noteChange(m_tree, this);
    dropCountedGeometry(own);
}

void StyleObject::dropCountedGeometry(bool own)
{
    if (!hasValidPaintInfo()) {
        // Ancestors measure through their children, so they hold nothing of
        // this one; unless its paint info was dropped after they did (the
        // texts of an opened document): they must hear of the change.
        if (m_parent && m_parent->hasValidPaintInfo()) {
            reportGeometryChange(this);
            invalidateAncestors(m_parent);
        }
        return;
    }
    if (own)
        m_paintInfo->invalidate(true);
    reportGeometryChange(this);
    if (StyleObjectLayout *layout = existingLayout(this))
        StyleLayoutSupport::invalidate(layout);
    // Mostly a sibling moved before has left the parent invalid already.
    if (m_parent && m_parent->hasValidPaintInfo())
        invalidateAncestors(m_parent);
}

void StyleObject::invalidateAncestors(StyleObject *start)
{
    for (StyleObject *object = start; object && object->hasValidPaintInfo(); object = object->m_parent) {
        object->m_paintInfo->invalidate(true);
        reportGeometryChange(object);
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(object, false))
            StyleLayoutSupport::invalidate(layout);
    }
}

void StyleObject::dropSummaries(StyleObject *start)
{
    for (StyleObject *object = start; object; object = object->m_parent) {
        if (object->m_paintInfo)
            object->m_paintInfo->setSummaryCurrent(false);
    }
}

StyleObjectPaintInfo *StyleObject::paintInfo() const
{
    if (!m_paintInfo) {
        // A placement measures nearly every shape soon after it is made: the
        // paint info is built inside the shape rather than in a block apart.
        void *room = nullptr;
        size_t roomSize = 0;
        if (const StyleShape *shape = StyleShape::cast(this))
            shape->paintInfoRoom(room, roomSize);
        m_paintInfo = StyleObjectPaintInfo::create(m_kind, room, roomSize);
        m_paintInfoInRoom = room && static_cast<void *>(m_paintInfo) == room;
    }
    return m_paintInfo;
}

StyleObjectPaintInfo *StyleObject::paintInfo(int parts) const
{
    StyleObjectPaintInfo *info = paintInfo();
    if (info && parts) {
        const int missing = parts & ~info->validParts();
        if (missing) {
            info->update(const_cast<StyleObject *>(this), missing);
            info->addValidParts(missing);
        }
    }
    return info;
}

void StyleObject::deletePaintInfo()
{
    // Without paint info later changes go unreported: the container takes
    // this child again now.
    if (m_paintInfo)
        reportGeometryChange(this);
    releasePaintInfo();
}

void StyleObject::releasePaintInfo()
{
    if (m_paintInfoInRoom) {
        m_paintInfo->~StyleObjectPaintInfo();
        m_paintInfoInRoom = false;
    } else {
        delete m_paintInfo;
    }
    m_paintInfo = nullptr;
}

const QRectF &StyleObject::measuredRect() const
{
    const StyleObjectPaintInfo *info = paintInfo(GeometryPart);
    return info ? info->rect() : emptyRect();
}

const QRectF &StyleObject::boundingRect() const
{
    const StyleObjectPaintInfo *info = paintInfo(GeometryPart);
    return info ? info->paintedBounds() : emptyRect();
}

StyleObject *StyleObject::frameParent() const
{
    StyleObject *candidate = m_parent;
    if (candidate && candidate->kind() == StyleObjectKind::ComponentState)
        candidate = candidate->m_parent;
    return candidate && IStyleFrame::cast(candidate) ? candidate : nullptr;
}

StyleObject *StyleObject::frameObject()
{
    StyleObject *candidate = m_kind == StyleObjectKind::ComponentState ? m_parent : this;
    return candidate && IStyleFrame::cast(candidate) ? candidate : nullptr;
}

QTransform objectTransform(const StyleObject *object, bool withRotation)
{
    if (!object || object->kind() <= StyleObjectKind::ComponentState)
        return QTransform();
    const StyleShape *shape = static_cast<const StyleShape *>(object);
    QTransform transform = QTransform::fromTranslate(shape->x(), shape->y());
    if (withRotation && shape->rotation() != 0.0) {
        const QPointF origin = shape->origin();
        transform.translate(origin.x(), origin.y());
        transform.rotate(shape->rotation());
        transform.translate(-origin.x(), -origin.y());
    }
    return transform;
}

QTransform objectTransformTo(const StyleObject *object, const StyleObject *ancestor)
{
    if (object == ancestor || !object)
        return QTransform();
    QTransform transform = object->isShape() ? objectTransform(object, true) : QTransform();
    StyleObject *frameParent = object->frameParent();
    if (!frameParent)
        return transform;
    if (const IStyleFrame *frame = IStyleFrame::cast(frameParent)) {
        const StyleShapePaddings &paddings = frame->paddings();
        transform.translate(paddings.paddingLeft(), paddings.paddingTop());
    }
    return transform * objectTransformTo(frameParent, ancestor);
}

StyleObject *radiusObjectCast(StyleObject *object)
{
    switch (object ? object->kind() : 0) {
    case StyleObjectKind::ComponentState:
    case StyleObjectKind::Rect:
    case StyleObjectKind::Group:
    case StyleObjectKind::Grid:
        return object;
    default:
        return nullptr;
    }
}
