/*
 * Finds the auto layout interface of a design object from its kind, without RTTI.
 */
#include "design/model/IStyleClient.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleShapeContainer.h"

IStyleClient *IStyleClient::cast(StyleObject *object)
{
    // Null becomes kind 0 and falls to the default. Each cast names the concrete class, because
    // the compiler needs it to adjust the pointer to the interface base.
    switch (object ? object->kind() : 0) {
    case StyleObjectKind::ComponentState:
        return static_cast<StyleComponentState *>(object);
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
