/*
 * Adds a combining operation to the shape container and carries it through copying and comparison.
 */
#include "design/model/StyleCompound.h"

StyleCompound::StyleCompound(StyleObjectTree *tree) : StyleShapeContainer(tree, StyleObjectKind::Compound) {}

StyleCompound::~StyleCompound() = default;

StyleCompound *StyleCompound::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Compound ? static_cast<StyleCompound *>(object) : nullptr;
}

const StyleCompound *StyleCompound::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

void StyleCompound::setOperation(int operation)
{
    m_operation = operation;
    invalidate();
}

void StyleCompound::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeContainer::copyFrom(source, mask);
    // The operation is copied whatever the mask holds; a source of another kind leaves it
    // unchanged.
    if (const StyleCompound *other = cast(&source))
        m_operation = other->m_operation;
}

bool StyleCompound::equals(const StyleObject &other) const
{
    // The base comparison has to come first: the unchecked cast relies on it being false for other
    // kinds.
    return StyleShapeContainer::equals(other) && m_operation == static_cast<const StyleCompound &>(other).m_operation;
}
