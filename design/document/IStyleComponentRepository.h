#pragma once

#include "design/model/StyleObjectRef.h"

#include <QString>

// Something that shows the objects under one root.
class IStyledObjectOwner
{
public:
    virtual ~IStyledObjectOwner() = default;
    virtual StyleObjectRef root() const = 0;
};

// Implements root() for an owner interface over a stored handle.
template<class Interface>
class StyledObjectOwnerImpl : public Interface
{
public:
    explicit StyledObjectOwnerImpl(StyleObjectRef root = StyleObjectRef()) : m_root(root) {}
    StyleObjectRef root() const override { return m_root; }

protected:
    StyleObjectRef m_root;
};

// The document's component masters (the children of the components
// container) and the component operations of the user interface.
class IStyleComponentRepository : public IStyledObjectOwner
{
public:
    virtual int componentCount() const = 0;
    virtual StyleObjectRef componentAt(int index) const = 0;
    virtual bool removeComponent(int index) = 0;
    virtual QString componentName(int index) const = 0;
    virtual void renameComponent(int index, const QString &name) = 0;
    virtual bool isPublished(int index) const = 0;
    virtual void setPublished(int index, bool published) = 0;
    virtual int componentIndexOf(StyleObjectRef object) const = 0;
    virtual StyleObjectRef createInstance(StyleObjectRef component, StyleObjectRef parent, int index) = 0;
    virtual StyleObjectRef createComponent(StyleObjectRef object) = 0;
    virtual int addState(StyleObjectRef component) = 0;
    virtual bool removeState(StyleObjectRef component, int index) = 0;
    virtual StyleObjectRef editComponent(int index) = 0;
};
