#pragma once

#include "design/model/StyleObjectRef.h"

class StyleObject;

// Child list of a design object. The list operations neither set the child's
// parent pointer nor report anything: StyleObject::setParent does both.
class IStyleObjectContainer
{
public:
    virtual ~IStyleObjectContainer() = default;

    // Empty reference when index is out of range.
    virtual StyleObjectRef childAt(int index) const = 0;
    virtual int count() const = 0;
    virtual int indexOf(const StyleObject *object) const = 0;
    // The new index, or -1 when the object is refused.
    virtual int append(StyleObject *object) = 0;
    // Removes every occurrence; true when there was one.
    virtual bool remove(StyleObject *object) = 0;
    virtual int insert(int index, StyleObject *object) = 0;
    // Non-negative on success, -1 when moving is not supported.
    virtual int move(int from, int to) = 0;

    // The container interface of kinds 1, 2, 3, 4, 6, 7, 8, 15 to 18; null otherwise.
    static IStyleObjectContainer *cast(StyleObject *object);
    static const IStyleObjectContainer *cast(const StyleObject *object);
};
