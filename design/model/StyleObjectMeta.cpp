/*
 * Gives callers that hold only a StyleObject pointer access to what meta trees add: metainfo
 * records, copies that leave identity alone, and the component and state enclosing an object. The
 * model has no run-time type information, so the functions test isInMetaTree() and then switch on
 * kind() to pick the class to cast to. The upward searches follow parent() and build on each
 * other: isInheritedObject() and stateSource() both start from parentComponent(). Nothing is
 * cached, so each answer reflects the tree as it stands at the call.
 */
#include "design/model/StyleObjectMeta.h"

#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectTreeMeta.h"

// These classes declare no other virtual function of their own, so on ABIs with key functions
// defining the destructors here keeps each vtable in this one unit.
StyleRootMeta::~StyleRootMeta() = default;
StyleComponentsMeta::~StyleComponentsMeta() = default;
StyleArtboardsMeta::~StyleArtboardsMeta() = default;
StyleObjectLinkMeta::~StyleObjectLinkMeta() = default;
StyleArtboardMeta::~StyleArtboardMeta() = default;
StyleRectMeta::~StyleRectMeta() = default;
StyleLineMeta::~StyleLineMeta() = default;
StyleEllipseMeta::~StyleEllipseMeta() = default;
StylePolygonMeta::~StylePolygonMeta() = default;
StylePathMeta::~StylePathMeta() = default;
StyleTextMeta::~StyleTextMeta() = default;
StyleGroupMeta::~StyleGroupMeta() = default;
StyleCompoundMeta::~StyleCompoundMeta() = default;
StyleGridMeta::~StyleGridMeta() = default;
StyleMaskMeta::~StyleMaskMeta() = default;

StyleObjectLinkMeta *StyleObjectLinkMeta::cast(StyleObject *object)
{
    // The kind alone is not enough: a plain StyleObjectLink reports the same kind but has no
    // metainfo, so casting it would reach past the object.
    return object && object->kind() == StyleObjectKind::Link && object->isInMetaTree()
        ? static_cast<StyleObjectLinkMeta *>(object)
        : nullptr;
}

const StyleObjectLinkMeta *StyleObjectLinkMeta::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

StyleArtboardMeta *StyleArtboardMeta::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Artboard && object->isInMetaTree()
        ? static_cast<StyleArtboardMeta *>(object)
        : nullptr;
}

const StyleArtboardMeta *StyleArtboardMeta::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

namespace {

bool isMeta(const StyleObject *object)
{
    return object && object->isInMetaTree();
}

// The metainfo of a meta shape or link, by kind: a meta tree builds exactly
// one class per kind.
StyleObjectMetainfo *shapeMetainfo(StyleObject *object)
{
    // There is no common base that holds the record: each class gets its own from the
    // StyleObjectMetaShape template, so the cast has to name the exact class. The object must be
    // non-null and in a meta tree; both callers check that with isMeta() first. A new meta shape
    // kind needs a case here, or its record can be neither read nor set through these functions.
    switch (object->kind()) {
    case StyleObjectKind::Link:
        return &static_cast<StyleObjectLinkMeta *>(object)->metainfo();
    case StyleObjectKind::Artboard:
        return &static_cast<StyleArtboardMeta *>(object)->metainfo();
    case StyleObjectKind::Rect:
        return &static_cast<StyleRectMeta *>(object)->metainfo();
    case StyleObjectKind::Line:
        return &static_cast<StyleLineMeta *>(object)->metainfo();
    case StyleObjectKind::Ellipse:
        return &static_cast<StyleEllipseMeta *>(object)->metainfo();
    case StyleObjectKind::Polygon:
        return &static_cast<StylePolygonMeta *>(object)->metainfo();
    case StyleObjectKind::Path:
        return &static_cast<StylePathMeta *>(object)->metainfo();
    case StyleObjectKind::Text:
        return &static_cast<StyleTextMeta *>(object)->metainfo();
    case StyleObjectKind::Group:
        return &static_cast<StyleGroupMeta *>(object)->metainfo();
    case StyleObjectKind::Compound:
        return &static_cast<StyleCompoundMeta *>(object)->metainfo();
    case StyleObjectKind::Grid:
        return &static_cast<StyleGridMeta *>(object)->metainfo();
    case StyleObjectKind::Mask:
        return &static_cast<StyleMaskMeta *>(object)->metainfo();
    default:
        // Root, Components and Artboards carry an identity but no record. Components and states do
        // have one, which the callers handle before coming here.
        return nullptr;
    }
}

QString kindName(int kind)
{
    switch (kind) {
    case StyleObjectKind::Null:
        return QStringLiteral("Null");
    case StyleObjectKind::Root:
        return QStringLiteral("Root");
    case StyleObjectKind::Components:
        return QStringLiteral("Components");
    case StyleObjectKind::ComponentState:
        return QStringLiteral("State");
    case StyleObjectKind::Component:
        return QStringLiteral("Component");
    case StyleObjectKind::Artboard:
        return QStringLiteral("Artboard");
    case StyleObjectKind::Rect:
        return QStringLiteral("Rect");
    case StyleObjectKind::Line:
        return QStringLiteral("Line");
    case StyleObjectKind::Ellipse:
        return QStringLiteral("Ellipse");
    case StyleObjectKind::Polygon:
        return QStringLiteral("Polygon");
    case StyleObjectKind::Path:
        return QStringLiteral("Path");
    case StyleObjectKind::Text:
        return QStringLiteral("Text");
    case StyleObjectKind::Group:
        return QStringLiteral("Group");
    case StyleObjectKind::Compound:
        return QStringLiteral("Compound");
    case StyleObjectKind::Grid:
        return QStringLiteral("Grid");
    case StyleObjectKind::Mask:
        return QStringLiteral("Mask");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

QString objectKindName(StyleObject *object)
{
    if (!object)
        return QString();
    if (object->kind() == StyleObjectKind::Link) {
        // A link in a plain tree is not looked up and reads "Unknown", as does one whose target is
        // missing. target() resolves the link, so merely asking for the name can make it take over
        // the name and visibility of a newly found target.
        StyleObject *target = isMeta(object) ? static_cast<StyleObjectLink *>(object)->target() : nullptr;
        // A link never shows another link, but the name must not recurse anyway.
        return target && target->kind() != StyleObjectKind::Link ? kindName(target->kind())
                                                                  : QStringLiteral("Unknown");
    }
    return kindName(object->kind());
}

QUuid objectUuid(StyleObject *object)
{
    // The range test has a gap: in the header's numbering 1 to 4 and 6 to 18 pass, while 5, the
    // unused kind, gives a null uuid although it lies between Root and Last.
    if (!object || object->kind() < StyleObjectKind::Root || object->kind() > StyleObjectKind::Last
        || object->kind() == StyleObjectKind::Unused)
        return QUuid();
    return object->uuid();
}

const QUuid &componentId(StyleObject *object)
{
    if (const StyleComponent *component = object ? StyleComponent::cast(object) : nullptr)
        return component->componentId();
    // The function returns a reference, so the fallback has to be an object that outlives the
    // call; a temporary QUuid would dangle.
    return StyleObject::nullUuid();
}

StyleObjectMetainfo *objectMetainfo(StyleObject *object)
{
    // Objects of a plain tree have no record at all, so they answer null just as a null object
    // does.
    if (!isMeta(object))
        return nullptr;
    switch (object->kind()) {
    case StyleObjectKind::Component:
        // Read-only use is expected here; links change through the component.
        return const_cast<StyleComponentMetainfo *>(&static_cast<StyleComponentMeta *>(object)->metainfo());
    case StyleObjectKind::ComponentState:
        return &static_cast<StyleComponentStateMeta *>(object)->metainfo();
    default:
        return shapeMetainfo(object);
    }
}

// The record arrives by its base type. Component and state hand it on whole to their own
// setMetainfo(), while a shape takes only the two base fields, so the links of a component's
// record are dropped when it is stored on a shape. Kinds without a record are left unchanged.
void setObjectMetainfo(StyleObject *object, const StyleObjectMetainfo &record)
{
    if (!isMeta(object))
        return;
    switch (object->kind()) {
    case StyleObjectKind::Component:
        static_cast<StyleComponentMeta *>(object)->setMetainfo(record);
        break;
    case StyleObjectKind::ComponentState:
        static_cast<StyleComponentStateMeta *>(object)->setMetainfo(record);
        break;
    default:
        if (StyleObjectMetainfo *info = shapeMetainfo(object)) {
            info->mod = record.mod;
            info->ForExport = record.ForExport;
        }
        break;
    }
}

void copyPlainProperties(StyleObject *target, const StyleObject &source, quint64 mask)
{
    // The target has to be a meta object; the source is checked only for having the same kind,
    // which the casts to the plain class rely on.
    if (!isMeta(target) || source.kind() != target->kind())
        return;
    switch (target->kind()) {
    case StyleObjectKind::ComponentState:
        static_cast<StyleComponentStateMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Component:
        // The qualified name bypasses the virtual call, so only the plain class's copy runs and no
        // override in StyleComponentMeta takes part.
        static_cast<StyleComponentMeta *>(target)->StyleComponent::copyFrom(source, mask);
        break;
    case StyleObjectKind::Rect:
        static_cast<StyleRectMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Line:
        static_cast<StyleLineMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Ellipse:
        static_cast<StyleEllipseMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Polygon:
        static_cast<StylePolygonMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Path:
        static_cast<StylePathMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Text:
        static_cast<StyleTextMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Group:
        static_cast<StyleGroupMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Compound:
        static_cast<StyleCompoundMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Grid:
        static_cast<StyleGridMeta *>(target)->copyPlainFrom(source, mask);
        break;
    case StyleObjectKind::Mask:
        static_cast<StyleMaskMeta *>(target)->copyPlainFrom(source, mask);
        break;
    default:
        // Artboards, links and the fixed containers are not mirrored.
        break;
    }
}

StyleComponentMeta *metaComponentCast(StyleObject *object)
{
    // The header only forward-declares the class, so callers can get a checked pointer here
    // without including StyleComponentMeta.h.
    return StyleComponentMeta::cast(object);
}

StyleComponentStateMeta *metaStateCast(StyleObject *object)
{
    return StyleComponentStateMeta::cast(object);
}

StyleComponentMeta *parentComponent(StyleObject *object)
{
    // Starts at the parent, so a component never finds itself: for a component nested in another
    // the answer is the enclosing one.
    for (StyleObject *up = object ? object->parent() : nullptr; up; up = up->parent()) {
        if (StyleComponentMeta *component = StyleComponentMeta::cast(up))
            return component;
    }
    return nullptr;
}

// Keeps overwriting the result on the way up, so the last component met wins. With an object
// inside A, A inside B and B under the root, the answer is B, but with A as stop it is A. A stop
// that is not on the chain has no effect, and the walk runs to the root.
StyleComponentMeta *outermostComponent(StyleObject *object, StyleObject *stop)
{
    StyleComponentMeta *outermost = nullptr;
    for (StyleObject *up = object; up; up = up->parent()) {
        if (StyleComponentMeta *component = StyleComponentMeta::cast(up))
            outermost = component;
        // Tested after the cast so that stop itself can be the answer.
        if (up == stop)
            break;
    }
    return outermost;
}

QList<StyleComponentMeta *> componentChain(StyleObject *object)
{
    // Counted first: the chain is asked for at every object a synchronised
    // clone makes, and filled from the back it takes one allocation.
    StyleObject *start = object ? object->parent() : nullptr;
    qsizetype depth = 0;
    for (StyleObject *up = start; up; up = up->parent()) {
        if (StyleComponentMeta::cast(up))
            ++depth;
    }
    QList<StyleComponentMeta *> chain(depth);
    // Walks the same parents again, nearest first, and fills from the back. With two components
    // above, depth is 2: the nearer goes to index 1, the outer to index 0. The tree must not
    // change between the passes, or the index would no longer match the list's size.
    for (StyleObject *up = start; up; up = up->parent()) {
        if (StyleComponentMeta *component = StyleComponentMeta::cast(up))
            chain[--depth] = component;
    }
    return chain;
}

StyleComponentStateMeta *parentState(StyleObject *object)
{
    // Unlike parentComponent() this starts at the object itself, so a state answers itself. The
    // walk does not stop at components: from a nested component it goes on to the state that holds
    // it.
    for (StyleObject *up = object; up; up = up->parent()) {
        if (StyleComponentStateMeta *state = StyleComponentStateMeta::cast(up))
            return state;
    }
    return nullptr;
}

bool isInheritedObject(StyleObject *object)
{
    const StyleComponentMeta *above = parentComponent(object);
    // Only the nearest component is asked, not those further out. The null test comes first and
    // also covers a null object, for which parentComponent() returns null.
    return above && above->hasInherited(object->uuid());
}

StyleComponentMeta *stateSource(StyleObject *object)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (!component)
        return nullptr;
    // If an instance of master M holds N2, which follows N1 inside M, the states come from N1
    // rather than from the master N1 itself is made from. What M holds in its nested instance thus
    // takes precedence.
    if (const StyleComponentMeta *above = parentComponent(component)) {
        if (StyleComponentMeta *nested = StyleComponentMeta::cast(above->inheritedObject(component)))
            return nested;
    }
    // Reached when no component encloses this one, or when the enclosing one links it to nothing
    // that is a meta component.
    return component->masterComponent();
}
