/*
 * Finds an object's painting interface from its kind; the range test relies on kinds from
 * Component upwards being StyleShape classes.
 */
#include "design/model/IStyleShapeAppearance.h"

#include "design/model/StyleShape.h"
#include "design/model/StyleComponentState.h"

IStyleShapeAppearance *IStyleShapeAppearance::cast(StyleObject *object)
{
    const int kind = object ? object->kind() : 0;
    // Kind 6 lies below the range tested next.
    if (kind == StyleObjectKind::ComponentState)
        return static_cast<StyleComponentState *>(object);
    if (kind >= StyleObjectKind::Component)
        return static_cast<StyleShape *>(object);
    return nullptr;
}
