/*
 * Ties a link to its target by uuid, not by pointer: target() calls resolve(), which looks the
 * uuid up in the tree again on each use. Rect calculation and resizing then work on what was
 * found, while name and visibility are taken only when the target is newly found.
 */
#include "design/model/StyleObjectLink.h"

#include "design/model/StyleObjectTree.h"

StyleObjectLink::StyleObjectLink(StyleObjectTree *tree) : StyleShapeContainer(tree, StyleObjectKind::Link) {}

StyleObjectLink::~StyleObjectLink() = default;

StyleObjectLink *StyleObjectLink::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Link ? static_cast<StyleObjectLink *>(object) : nullptr;
}

const StyleObjectLink *StyleObjectLink::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

void StyleObjectLink::setTargetUuid(const QUuid &uuid)
{
    if (uuid == m_targetUuid)
        return;
    m_targetUuid = uuid;
    // Forgetting the last target makes the next resolve() count as a first find, so the new
    // target's name and visibility are taken.
    m_lastTarget = nullptr;
    invalidate();
}

void StyleObjectLink::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeContainer::copyFrom(source, mask);
    // The uuid is copied whatever the mask holds; a source of another kind leaves it alone.
    if (const StyleObjectLink *other = cast(&source))
        setTargetUuid(other->m_targetUuid);
}

bool StyleObjectLink::equals(const StyleObject &other) const
{
    return StyleShapeContainer::equals(other) && tree() == other.tree()
        && m_targetUuid == static_cast<const StyleObjectLink &>(other).m_targetUuid;
}

bool StyleObjectLink::resolve()
{
    StyleObjectTree *owner = tree();
    StyleObject *found = owner ? owner->object(owner->find(m_targetUuid)) : nullptr;
    // Must be worked out before m_lastTarget is overwritten. A failed lookup stores null, so a
    // target that comes back counts as first again.
    const bool first = found && found != m_lastTarget;
    m_lastTarget = found;
    if (!found || !found->isShape())
        return false;
    if (first) {
        if (name() != found->name())
            setName(found->name());
        setVisible(static_cast<StyleShape *>(found)->isVisible());
    }
    return true;
}

StyleObject *StyleObjectLink::target()
{
    if (!tree() || !resolve())
        return nullptr;
    return const_cast<StyleObject *>(m_lastTarget);
}

QRectF StyleObjectLink::calculateRects(QRectF &paintedBounds)
{
    StyleObject *shown = target();
    if (!shown)
        return QRectF();
    if (shown->isContainer())
        return StyleShapeContainer::calculateRects(paintedBounds);
    paintedBounds = shown->rect();
    return paintedBounds;
}

void StyleObjectLink::doSetRect(const QRectF &rect, int flags)
{
    captureCanonicalSize();
    if (StyleObject *shown = target())
        shown->doSetRect(rect, flags);
}
