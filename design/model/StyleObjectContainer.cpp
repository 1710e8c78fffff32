/*
 * Keeps an ordered list of raw child pointers and takes it apart through the owning tree.
 * Additions report each child with noteListed, and a child found listed already marks this list as
 * one that may repeat. That mark decides whether teardown looks for duplicates, and it is handed
 * to unlist when a child is removed. During teardown the tree is asked to remove each child, and
 * remove then drops the entry from the list.
 */
#include "design/model/StyleObjectContainer.h"

#include "design/model/StyleObjectTree.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <functional>

StyleObjectContainer::StyleObjectContainer(StyleObjectTree *tree, int kind) : StyleObject(tree, kind) {}

StyleObjectContainer::~StyleObjectContainer() = default;

StyleObjectContainer *StyleObjectContainer::cast(StyleObject *object)
{
    // A null object takes kind 0, which matches no case, so it yields null.
    switch (object ? object->kind() : 0) {
    case StyleObjectKind::Root:
    case StyleObjectKind::Components:
    case StyleObjectKind::Artboards:
    case StyleObjectKind::ComponentState:
        return static_cast<StyleObjectContainer *>(object);
    default:
        return nullptr;
    }
}

const StyleObjectContainer *StyleObjectContainer::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

bool StyleObjectContainer::hasRepeatedChild(const QList<StyleObject *> &children)
{
    const qsizetype count = children.size();
    if (count < 2)
        return false;
    // Up to 16 entries, at most 120 pointer comparisons settle it without a copy. Longer lists are
    // sorted so that equal pointers become neighbours.
    if (count <= 16) {
        for (qsizetype i = 1; i < count; ++i) {
            for (qsizetype j = 0; j < i; ++j) {
                if (children.at(i) == children.at(j))
                    return true;
            }
        }
        return false;
    }
    QVarLengthArray<StyleObject *, 256> sorted(children.cbegin(), children.cend());
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    std::sort(sorted.begin(), sorted.end(), std::less<StyleObject *>());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

void StyleObjectContainer::removeChildren()
{
    StyleObjectTree *owner = tree();
    if (!owner)
        return;
    // Children leave from the back, so with every entry listed once each
    // removal pops the last entry instead of searching the whole list.
    // Lists almost never repeat an entry, and only one that took a child
    // listed somewhere already can: just those are searched.
    if (m_mayRepeat && hasRepeatedChild(m_children)) {
        QSet<StyleObject *> seen;
        seen.reserve(m_children.size());
        for (StyleObject *child : std::as_const(m_children))
            seen.insert(child);
        QList<StyleObject *> unique;
        unique.reserve(seen.size());
        for (StyleObject *child : std::as_const(m_children)) {
            // The first occurrence empties its slot in the set and is kept; later ones are dropped
            // and unlisted once each. [A, B, A] becomes [A, B], with A noted once.
            if (seen.remove(child))
                unique.append(child);
            else
                noteUnlisted(child, 1);
        }
        m_children = unique;
    }
    m_mayRepeat = false;
    m_removingChildren = true;
    StyleObject *components = nullptr;
    for (qsizetype i = m_children.size() - 1; i >= 0; --i) {
        // A removal may shorten the list by more than one entry, so the index is checked again.
        if (i >= m_children.size())
            continue;
        StyleObject *child = m_children.at(i);
        if (child->kind() == StyleObjectKind::Components) {
            components = child;
            continue;
        }
        owner->remove(StyleObjectRef(child));
    }
    if (components)
        owner->remove(StyleObjectRef(components));
    m_removingChildren = false;
}

void StyleObjectContainer::detach()
{
    // Children go first: removeChildren does nothing once tree() is null.
    removeChildren();
    StyleObject::detach();
}

StyleObjectRef StyleObjectContainer::childAt(int index) const
{
    if (index < 0 || index >= m_children.size())
        return StyleObjectRef();
    return StyleObjectRef(m_children.at(index));
}

int StyleObjectContainer::indexOf(const StyleObject *object) const
{
    return int(m_children.indexOf(const_cast<StyleObject *>(object)));
}

int StyleObjectContainer::append(StyleObject *object)
{
    invalidate();
    if (noteListed(object))
        m_mayRepeat = true;
    m_children.append(object);
    return int(m_children.size()) - 1;
}

bool StyleObjectContainer::remove(StyleObject *object)
{
    invalidate();
    // With [A, Components, B], B is popped here, but A is no longer last and goes through unlist.
    if (m_removingChildren && !m_children.isEmpty() && m_children.constLast() == object) {
        m_children.removeLast();
        noteUnlisted(object, 1);
        return true;
    }
    return unlist(m_children, object, m_mayRepeat);
}

int StyleObjectContainer::insert(int index, StyleObject *object)
{
    invalidate();
    // An index out of range appends: 9 in a list of three lands at 3, which is returned.
    if (index < 0 || index > m_children.size())
        index = int(m_children.size());
    if (noteListed(object))
        m_mayRepeat = true;
    m_children.insert(index, object);
    return index;
}

int StyleObjectContainer::move(int from, int to)
{
    invalidate();
    if (from < 0 || from >= m_children.size() || to < 0 || to >= m_children.size())
        return -1;
    // The target index is the final position: moving 0 to 2 turns [A, B, C] into [B, C, A].
    if (from != to)
        m_children.move(from, to);
    return to;
}
