/*
 * Gives a group no geometry of its own: calculateRectAlone hands out the layout rect of the
 * children and always returns true, even for an empty group.
 */
#include "design/model/StyleGroup.h"

StyleGroup::StyleGroup(StyleObjectTree *tree) : StyleShapeContainer(tree, StyleObjectKind::Group) {}

StyleGroup::~StyleGroup() = default;

bool StyleGroup::calculateRectAlone(QRectF &rect)
{
    rect = childrenLayoutRect();
    return true;
}

StyleGroup *StyleGroup::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Group ? static_cast<StyleGroup *>(object) : nullptr;
}

const StyleGroup *StyleGroup::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}
