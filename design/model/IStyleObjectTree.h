#pragma once

#include "design/model/StyleObjectRef.h"

#include <QPointF>
#include <QUuid>

class ICloneObjectHandler;
class StyleObject;
class StyleObjectTheme;

// The one access path to the objects of a design: factory by kind, removal,
// clone and assign, the fixed containers, the theme, hit test, update bracket.
class IStyleObjectTree
{
public:
    virtual ~IStyleObjectTree() = default;

    virtual void reset() = 0;
    // id is a component's id (kind 7) or a state's id (kind 6); index -1 appends.
    virtual StyleObjectRef create(const QUuid &uuid, const QUuid &id, int kind, StyleObjectRef parent,
                                  int index = -1) = 0;
    virtual void remove(StyleObjectRef object) = 0;
    virtual StyleObject *object(StyleObjectRef ref) const = 0;
    virtual StyleObjectRef find(const QUuid &uuid) const = 0;
    virtual StyleObjectRef clone(StyleObjectRef source, StyleObjectRef parent, int index, bool deep,
                                 ICloneObjectHandler *handler) = 0;
    virtual void assign(StyleObject *target, const StyleObject *source, quint64 mask) = 0;
    virtual void copyTheme(IStyleObjectTree *other) = 0;
    virtual StyleObject *createArtboard(const QUuid &uuid) = 0;
    virtual StyleObject *createGroup(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createCompound(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createGrid(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createComponent(const QUuid &uuid, StyleObjectRef parent,
                                         const QUuid &componentId) = 0;
    virtual StyleObject *createLink(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createMask(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createRect(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createLine(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createPolygon(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createEllipse(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createPath(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObject *createText(const QUuid &uuid, StyleObjectRef parent) = 0;
    virtual StyleObjectRef root() = 0;
    virtual StyleObjectRef components() = 0;
    virtual StyleObjectRef artboards() = 0;
    virtual StyleObjectTheme *theme() const = 0;
    // Deepest object under point (in from's content coordinates); kindFilter
    // 0 finds non-containers, 5 containers, any other value that kind.
    virtual StyleObject *objectAt(const QPointF &point, QPointF *localPoint, StyleObjectRef from,
                                  int kindFilter) = 0;
    virtual bool isMeta() const = 0;
    virtual int objectCount() const = 0;
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
};

// Closes a tree update bracket at the end of a scope; the creator has called
// beginUpdate just before.
class StyleObjectTreeUpdateGuard
{
public:
    explicit StyleObjectTreeUpdateGuard(IStyleObjectTree *tree) : m_tree(tree) {}
    ~StyleObjectTreeUpdateGuard()
    {
        if (m_tree)
            m_tree->endUpdate();
    }
    StyleObjectTreeUpdateGuard(const StyleObjectTreeUpdateGuard &) = delete;
    StyleObjectTreeUpdateGuard &operator=(const StyleObjectTreeUpdateGuard &) = delete;

private:
    IStyleObjectTree *m_tree;
};
