#pragma once

#include <QRectF>

#include <cstddef>

class QPainter;
class QRegion;
class StyleObject;

// Lazily built cache of what drawing an object needs, filled part by part:
// 1 geometry (rect and painted bounds), 2 appearance (brush and pen),
// 4 paths (outline and stroke path). Owned by its object.
class StyleObjectPaintInfo
{
public:
    enum Part { Geometry = 1, Appearance = 2, Paths = 4, AllParts = 7 };

    StyleObjectPaintInfo() = default;
    virtual ~StyleObjectPaintInfo();

    // Draws the cached parts; this base draws nothing.
    virtual void paint(QPainter *painter, const QRegion &exposed);
    // Computes the requested parts from the object.
    virtual void update(StyleObject *object, int parts);

    // With all, every part becomes outdated; otherwise only the appearance.
    void invalidate(bool all = true);

    const QRectF &rect() const { return m_rect; }
    const QRectF &paintedBounds() const
    {
        if (m_boundsPending)
            resolvePaintedBounds();
        return m_paintedBounds;
    }
    int validParts() const { return m_validParts; }
    bool hasValidPart() const { return m_validParts != 0; }
    void addValidParts(int parts) { m_validParts |= parts; }
    // Whether the summary the object keeps of what is inside it (see
    // StyleContainerSummary) still tells it; any invalidation ends that.
    bool isSummaryCurrent() const { return m_summaryCurrent; }
    void setSummaryCurrent(bool current) { m_summaryCurrent = current; }

    // The paint info class the kind asks for; null for kinds never drawn.
    // Built in room (roomSize bytes, aligned for a pointer) where the class
    // fits there, else in a block of its own.
    static StyleObjectPaintInfo *create(int kind, void *room = nullptr, size_t roomSize = 0);

protected:
    // Geometry part shared by every class.
    void updateGeometry(StyleObject *object);
    // Computes painted bounds an update left pending: a class whose rect is
    // known long before what it paints sets m_boundsPending instead.
    virtual void resolvePaintedBounds() const;

    QRectF m_paintedBounds;
    QRectF m_rect;
    // The object whose painted bounds (or, for a shape, outline) are
    // resolved when pending.
    StyleObject *m_paintedBy = nullptr;
    int m_validParts = 0;
    mutable bool m_boundsPending = false;
    // Kept here, where the base leaves room: a shape's outline waits to be
    // built (see StyleShapePaintInfo).
    mutable bool m_outlinePending = false;
    bool m_summaryCurrent = false;
};
