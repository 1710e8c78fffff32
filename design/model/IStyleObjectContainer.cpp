/*
 * Finds the child list interface of a design object from its kind, without RTTI; null and kinds
 * without children give null.
 */
#include "design/model/IStyleObjectContainer.h"

#include "design/model/StyleObjectContainer.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleShapeContainer.h"

IStyleObjectContainer *IStyleObjectContainer::cast(StyleObject *object)
{
    // Several kinds share one class, so the cases are grouped by the class that the pointer is
    // cast through.
    switch (object ? object->kind() : 0) {
    case StyleObjectKind::Root:
    case StyleObjectKind::Components:
    case StyleObjectKind::Artboards:
    case StyleObjectKind::ComponentState:
        return static_cast<StyleObjectContainer *>(object);
    case StyleObjectKind::Component:
        return static_cast<StyleComponent *>(object);
    case StyleObjectKind::Link:
    case StyleObjectKind::Artboard:
    case StyleObjectKind::Group:
    case StyleObjectKind::Compound:
    case StyleObjectKind::Grid:
    case StyleObjectKind::Mask:
        return static_cast<StyleShapeContainer *>(object);
    default:
        return nullptr;
    }
}

const IStyleObjectContainer *IStyleObjectContainer::cast(const StyleObject *object)
{
    // Shares the switch above; constness is restored by the return type.
    return cast(const_cast<StyleObject *>(object));
}
