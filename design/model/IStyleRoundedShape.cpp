/*
 * Reaches an object's corner and border interface through its kind alone, without a dynamic_cast.
 */
#include "design/model/IStyleRoundedShape.h"

#include "design/model/StyleShapeRoundedObject.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"

IStyleRoundedShape *IStyleRoundedShape::cast(StyleObject *object)
{
    // Null is given kind 0, which matches no case and so ends in the null default.
    switch (object ? object->kind() : 0) {
    case StyleObjectKind::ComponentState:
        // The cast names the concrete class so that the compiler can adjust the pointer to the
        // interface base.
        return static_cast<StyleComponentState *>(object);
    case StyleObjectKind::Component:
        return static_cast<StyleComponent *>(object);
    // Shape containers are rounded objects; a link implements the interface
    // but does not answer it.
    case StyleObjectKind::Artboard:
    case StyleObjectKind::Rect:
    case StyleObjectKind::Group:
    case StyleObjectKind::Compound:
    case StyleObjectKind::Grid:
    case StyleObjectKind::Mask:
        return static_cast<StyleShapeRoundedObject *>(object);
    default:
        return nullptr;
    }
}
