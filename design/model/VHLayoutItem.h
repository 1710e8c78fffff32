#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

class VHLayout;
class StyleObjectLayout;

// One node of a container's auto layout: a dock part, the central area or a
// shape. Everything is in the local coordinates of the container that owns
// the tree. Items never own design objects.
class VHLayoutItem
{
public:
    // Bits of the mode every arranging operation takes.
    enum Mode { Measure = 1, FromCanonical = 2, Placing = 4 };

    static constexpr double MinimumExtent = 0.001;
    static constexpr double MaximumExtent = 1000000.0;

    VHLayoutItem() = default;
    virtual ~VHLayoutItem();

    // Lays the item out in rect (moving objects unless Measure) and returns
    // the rect it occupies.
    virtual QRectF arrange(const QRectF &rect, int mode) = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isCentral() const { return false; }
    virtual bool isLayout() const { return false; }
    virtual VHLayoutItem *parentItem() const;
    // The size the item takes when offered available; cached per available size.
    virtual QSizeF sizeHint(const QSizeF &available);
    virtual bool isObjectLayout() const { return false; }
    virtual bool isExcludedFromBounds() const { return false; }
    virtual void markDirty() { m_dirty = true; }
    virtual void resetCache();
    // resetCache's own steps, inline where the layouts refresh every item.
    inline void resetValues();
    // Without canonical: current geometry and spacing; with it: canonical sums.
    virtual void refresh(bool canonical);
    virtual void computeCanonicalSize(QSizeF &magnitude, QSizeF &size);
    virtual void computeMinMax();
    // The rect this item would take if child stood at childRect.
    virtual QRectF itemRectFor(VHLayoutItem *child, const QRectF &childRect, int mode) = 0;
    // The rect the item occupies now.
    virtual QRectF measureGeometry(double &spacing, double &autoGap) = 0;

    // rect adjusted to the size hint for its size, against the current geometry.
    QRectF fitToSizeHint(const QRectF &rect);

    // Size limits, computed (bottom-up) on first read after markDirty.
    QSizeF minimumSize();
    QSizeF maximumSize();
    bool isDirty() const { return m_dirty; }
    // Whether this is a shape's item (VHStyleShapeLayoutItem): the central
    // area, which holds nothing else, asks without a virtual call per item.
    bool isShapeItem() const { return m_shapeItem; }
    // Whether the item lives in room its object layout holds for it: such an
    // item is disposed of, never deleted, and its memory goes with the room.
    bool isStored() const { return m_stored; }
    static void dispose(VHLayoutItem *item)
    {
        if (item && item->m_stored)
            item->~VHLayoutItem();
        else
            delete item;
    }

    VHLayout *parent() const { return m_parent; }
    void setParent(VHLayout *parent) { m_parent = parent; }
    const QRectF &geometry() const { return m_geometry; }
    double spacing() const { return m_spacing; }
    double autoGap() const { return m_autoGap; }
    const QSizeF &canonicalSize() const { return m_canonicalSize; }
    const QSizeF &canonicalMagnitude() const { return m_canonicalMagnitude; }
    VHLayoutItem *activeItem() const { return m_activeItem; }
    const QRectF &activeRect() const { return m_activeRect; }
    void setActive(VHLayoutItem *item, const QRectF &rect)
    {
        m_activeItem = item;
        m_activeRect = rect;
    }

    // Whether the layout may rescale its items (see nearestObjectLayout).
    bool isScalable() const;
    // Whether the container of the nearest object layout has a fixed frame.
    bool isFramed() const;

protected:
    QSizeF m_cachedAvailableSize{-1.0, -1.0};
    QSizeF m_cachedSizeHint{-1.0, -1.0};
    VHLayoutItem *m_activeItem = nullptr;
    QRectF m_activeRect;
    QSizeF m_minimumSize{-1.0, -1.0};
    QSizeF m_maximumSize{-1.0, -1.0};
    bool m_dirty = true;
    bool m_shapeItem = false;
    bool m_stored = false;
    VHLayout *m_parent = nullptr;
    QRectF m_geometry;
    double m_spacing = 0.0;
    double m_autoGap = 0.0;
    QSizeF m_canonicalSize{-1.0, -1.0};
    QSizeF m_canonicalMagnitude{-1.0, -1.0};

private:
    Q_DISABLE_COPY(VHLayoutItem)
};

// Distances of inner's edges inside outer (right and bottom measured inwards).
inline QMarginsF marginsIn(const QRectF &inner, const QRectF &outer)
{
    return QMarginsF(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
}
// item, or the first item above it, that is an object layout; null when none.
StyleObjectLayout *nearestObjectLayout(const VHLayoutItem *item);

namespace VHLayoutMath {
// Magnitudes up to this count as zero.
constexpr double Tiny = 1e-12;
inline bool isTiny(double value) { return value <= Tiny && value >= -Tiny; }
// Qt's fuzzy compare of doubles alone: 0 equals only 0.
bool fuzzyEqual(double a, double b);
// Size equality of the layout: fuzzy per component, or a tiny difference
// when one of the two is 0.
bool sizeEqual(const QSizeF &a, const QSizeF &b);
// QRectF's own fuzzy equality, answered at once where every value is equal:
// most rects a placement compares stand where they stood.
inline bool rectEqual(const QRectF &a, const QRectF &b)
{
    return (a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height()) || a == b;
}
} // namespace VHLayoutMath
