#pragma once

#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectProperty.h"
#include "design/model/StyleObjectRef.h"

#include <QRectF>
#include <QString>
#include <QTransform>
#include <QUuid>

class StyleCanonicalSize;
class StyleObjectTree;
class StyleObjectPaintInfo;

// Kinds of design objects. Type tests use these, never run-time type info.
namespace StyleObjectKind {
enum : int {
    Null = 0,
    Root = 1,
    Components = 2,
    Artboards = 3,
    Link = 4,
    Unused = 5,
    ComponentState = 6,
    Component = 7,
    Artboard = 8,
    Rect = 9,
    Line = 10,
    Ellipse = 11,
    Polygon = 12,
    Path = 13,
    Text = 14,
    Group = 15,
    Compound = 16,
    Grid = 17,
    Mask = 18,
    Last = Mask
};
}

// Base of every design object. Objects are made and deleted only by their
// tree; a new object is detached (silent) until the tree attaches it.
class StyleObject
{
public:
    // Paint-info parts (bits of StyleObjectPaintInfo::validParts).
    enum PaintPart { GeometryPart = 1, AppearancePart = 2, PathsPart = 4, AllParts = 7 };

    virtual ~StyleObject();

    // Null in plain trees; meta objects return their stored identity.
    virtual const QUuid &uuid() const;
    // Copies, from an object of the same class, the properties named by mask.
    // Reports nothing; invalidates paint info, layout and ancestors.
    virtual void copyFrom(const StyleObject &source, quint64 mask);
    // Equality of all stored properties, whatever any mask.
    virtual bool equals(const StyleObject &other) const;
    // Resizes the object to a rectangle in its local coordinates.
    virtual void doSetRect(const QRectF &rect, int flags) = 0;
    // Returns the local rectangle and fills the painted bounds.
    virtual QRectF calculateRects(QRectF &paintedBounds) = 0;
    // The local rectangle alone, where what the object paints can be worked
    // out later by calculatePaintedBounds; false where both come together.
    virtual bool calculateRectAlone(QRectF &rect);
    QRectF calculatePaintedBounds();
    virtual void attach();
    virtual void detach();
    virtual bool hasLinks() const;
    virtual void unlink(const QUuid &id);

    int kind() const { return m_kind; }
    StyleObjectTree *tree() const { return m_tree; }
    const QString &name() const { return m_name; }
    StyleObject *parent() const { return m_parent; }
    bool isDetached() const { return (m_flags & DetachedFlag) != 0; }
    bool isShape() const { return m_kind >= StyleObjectKind::Component; }
    bool isInMetaTree() const;
    bool isContainer() const;
    int updateCount() const { return m_updateCount; }

    void setName(const QString &name);

    // Container access; -1 / empty / -1 when the object lists no children.
    int childCount() const;
    StyleObjectRef childAt(int index) const;
    int indexOf(const StyleObject *child) const;
    static int childCount(const StyleObject *object);
    static StyleObjectRef childAt(const StyleObject *object, int index);
    static int indexOf(const StyleObject *object, const StyleObject *child);

    // Moves the object under newParent at index (-1 appends), reporting the
    // move. Refused, silently, when newParent is the object or lies below it.
    bool setParent(StyleObject *newParent, int index = -1);

    // Object update bracket: while open, geometry setters store directly
    // instead of asking the parent's auto layout.
    void beginUpdate() { ++m_updateCount; }
    void endUpdate();
    // Closes a bracket a layout opened to place the object. Shapes that
    // report every change of their own as it happens are not invalidated
    // again for it, so a sibling that only moved keeps its measured geometry.
    void endPlacement()
    {
        if (--m_updateCount > 0)
            return;
        // Rects, lines, ellipses, polygons, paths and texts: their rect setters
        // report what they change, nothing is left to drop.
        if (m_kind >= StyleObjectKind::Rect && m_kind <= StyleObjectKind::Text)
            return;
        endContainerPlacement();
    }

    // Change protocol steps for callers that change several fields themselves.
    void aboutToChange(quint64 mask);
    void changed(quint64 mask, bool invalidate = true);
    static void aboutToChange(StyleObject *object, quint64 mask) { object->aboutToChange(mask); }
    static void changed(StyleObject *object, quint64 mask, bool invalidate = true)
    {
        object->changed(mask, invalidate);
    }
    // changeValue for a move, in one call out of line: most changes of a
    // placement are moves, and the template inlined at each caller costs more.
    void changePosition(QPointF &field, const QPointF &value);
    // Drops cached geometry of this object, its auto layout and its ancestors
    // (stopping at the first one already invalid).
    void invalidate();
    // A move alone: the container and the ancestors are told, the object's
    // own geometry is kept.
    void invalidatePosition();
    static void invalidateAncestors(StyleObject *start);
    // Outdates the summaries start and its ancestors keep of what is inside
    // them, for changes that leave their geometry (a reorder, a theme colour).
    static void dropSummaries(StyleObject *start);

    // Paint info, created on demand with the class the kind asks for; null
    // for kinds that are never drawn. With parts, the missing ones are computed.
    StyleObjectPaintInfo *paintInfo() const;
    StyleObjectPaintInfo *paintInfo(int parts) const;
    StyleObjectPaintInfo *existingPaintInfo() const { return m_paintInfo; }
    void deletePaintInfo();
    bool isPaintInfoOutdated() const { return !m_paintInfo || !m_paintInfo->hasValidPart(); }
    bool hasValidPaintInfo() const { return !isPaintInfoOutdated(); }

    // Local rectangle and painted bounds, computed on demand. Placements ask
    // for rects all the time: one already measured is answered inline.
    const QRectF &rect() const
    {
        if (m_paintInfo && (m_paintInfo->validParts() & GeometryPart))
            return m_paintInfo->rect();
        return measuredRect();
    }
    const QRectF &boundingRect() const;

    // The nearest frame above: the parent, or the component of a state parent.
    StyleObject *frameParent() const;
    // This object, or the component when this is a component state.
    StyleObject *frameObject();

    static const QUuid &nullUuid();
    static const QRectF &emptyRect();

protected:
    StyleObject(StyleObjectTree *tree, int kind);

    // Re-points the parent and keeps paint info and auto layouts of both
    // parents in step; the container lists are the caller's business.
    void setParentPointer(StyleObject *parent);
    // Whether a change must be told to the tree now.
    bool reportsChanges() const { return m_tree && !(m_flags & DetachedFlag); }
    void setDetached(bool detached);
    // Ends the paint info's life. Shapes keep it in room of their own, and
    // call this from their destructor while the room is still there.
    void releasePaintInfo();
    // Every container list counts the entries naming object as it adds and
    // drops them, so a list learns without a search that an entry it takes
    // may repeat one of its own: only an object listed somewhere already can.
    // The count never falls below the entries there are. True when object
    // was listed before.
    static bool noteListed(StyleObject *object) { return object->m_listings++ != 0; }
    static void noteUnlisted(StyleObject *object, qsizetype entries) { object->m_listings -= quint32(entries); }
    // The change protocol (aboutToChange, store, changed) for a canonical
    // size at field: a layout sets and resets those of every child it places,
    // in one call each.
    void changeCanonicalSize(StyleCanonicalSize &field, const StyleCanonicalSize &value, bool invalidateAfter);
    // dropGeometry's steps after the change is counted.
    void dropCountedGeometry(bool own);
    // What changed does after a canonical size changed: nothing measured
    // follows it, only the layouts are told.
    void canonicalSizeChanged();
    // Drops every entry naming object from list; false when there was none.
    // An emptied list repeats nothing any more.
    static bool unlist(QList<StyleObject *> &list, StyleObject *object, bool &mayRepeat)
    {
        const qsizetype removed = list.removeAll(object);
        if (removed == 0)
            return false;
        noteUnlisted(object, removed);
        if (list.isEmpty())
            mayRepeat = false;
        return true;
    }

private:
    // The rect once the geometry is measured.
    const QRectF &measuredRect() const;
    // What invalidate does; with own false, the object's own geometry stays.
    void dropGeometry(bool own);
    // endPlacement's step for the kinds whose rect follows other objects.
    void endContainerPlacement();

    enum Flag : quint8 { DetachedFlag = 0x1 };

    StyleObjectTree *m_tree;
    int m_kind;
    quint32 m_listings = 0;
    QString m_name;
    StyleObject *m_parent = nullptr;
    quint8 m_flags = DetachedFlag;
    // The paint info lives in the shape's room, not in a block of its own.
    mutable bool m_paintInfoInRoom = false;
    int m_updateCount = 0;
    mutable StyleObjectPaintInfo *m_paintInfo = nullptr;

    Q_DISABLE_COPY(StyleObject)
};

// Closes an object update bracket at the end of a scope; the creator has
// called beginUpdate just before.
class StyleObjectUpdateGuard
{
public:
    enum Kind { Update, Placement };
    explicit StyleObjectUpdateGuard(StyleObject *object, Kind kind = Update) : m_object(object), m_kind(kind) {}
    ~StyleObjectUpdateGuard()
    {
        if (!m_object)
            return;
        if (m_kind == Placement)
            m_object->endPlacement();
        else
            m_object->endUpdate();
    }

private:
    StyleObject *m_object;
    Kind m_kind;
    Q_DISABLE_COPY(StyleObjectUpdateGuard)
};

// Maps local points of object into its parent's content area (position, and
// rotation about the origin point when asked). Identity for kinds 6 and below.
QTransform objectTransform(const StyleObject *object, bool withRotation = true);
// Maps local points of object into the content of ancestor, through every frame
// and its paddings on the way up.
QTransform objectTransformTo(const StyleObject *object, const StyleObject *ancestor);

// Whether the workspace flag of artboard (kind 8) is set.
bool isWorkspaceFlagSet(const StyleObject *artboard);
// An artboard (kind 8) whose workspace flag is set. Layout chains ask at
// every level: other kinds are answered without a call.
inline bool isWorkspaceArtboard(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Artboard && isWorkspaceFlagSet(object);
}

// Objects whose corner radii the property panel edits (kinds 6, 9, 15, 17).
StyleObject *radiusObjectCast(StyleObject *object);
