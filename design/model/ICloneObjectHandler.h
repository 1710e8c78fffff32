#pragma once

class StyleObject;

// Callback of IStyleObjectTree::clone around every copied object.
class ICloneObjectHandler
{
public:
    virtual ~ICloneObjectHandler() = default;

    virtual void copied(StyleObject *source, StyleObject *copy) = 0;
    virtual void created(StyleObject *source, StyleObject *copy) = 0;
    virtual void finished(StyleObject *source, StyleObject *copy) = 0;
};
