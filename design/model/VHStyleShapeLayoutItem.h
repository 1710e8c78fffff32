#pragma once

#include "design/model/StyleCanonicalSize.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/VHLayout.h"
#include "design/model/VHLayoutItem.h"

// Stands for one shape in its container's auto layout: the shape's layout
// rect (moved to its position, grown by its margins), spacing, canonical
// values and size limits. Arranging it moves the shape.
class VHStyleShapeLayoutItem final : public VHLayoutItem
{
public:
    explicit VHStyleShapeLayoutItem(StyleShape *shape) : m_shape(shape) { m_shapeItem = true; }
    struct Stored
    {
    };
    // An item made in room its object layout holds (see isStored).
    VHStyleShapeLayoutItem(StyleShape *shape, Stored) : m_shape(shape)
    {
        m_shapeItem = true;
        m_stored = true;
    }
    ~VHStyleShapeLayoutItem() override;

    QRectF arrange(const QRectF &rect, int mode) override;
    // arrange where its answer is not asked for: the central area places
    // every item of every placement, most of them primitive shapes that
    // only move, whose steps are taken here without a call each.
    void place(const QRectF &rect, int mode);
    // A hidden docked shape takes no room; a free one always counts.
    bool isEmpty() const override;
    // Masked content of a mask does not widen a layout. Asked for every
    // item on every measure: most parents are no masks.
    bool isExcludedFromBounds() const final
    {
        const StyleObject *parent = m_shape ? m_shape->parent() : nullptr;
        return parent && parent->kind() == StyleObjectKind::Mask && isMaskedOut();
    }
    void computeCanonicalSize(QSizeF &magnitude, QSizeF &size) override;
    // refresh without a virtual call, for the layouts that refresh every item
    // of every placement.
    Q_ALWAYS_INLINE void refreshItem(bool canonical)
    {
        if (canonical) {
            computeCanonicalSize(m_canonicalMagnitude, m_canonicalSize);
            return;
        }
        resetValues();
        // Most shapes are free: no call for them.
        if (m_shape && m_shape->constraint().alignment() == StyleShapeConstraint::AlignNone) {
            m_geometry = freeGeometry();
            return;
        }
        m_geometry = measureGeometry(m_spacing, m_autoGap);
    }
    void computeMinMax() override;
    // markDirty without a virtual call: this class keeps the base's.
    void markItemDirty() { m_dirty = true; }
    QRectF itemRectFor(VHLayoutItem *child, const QRectF &childRect, int mode) override;
    QRectF measureGeometry(double &spacing, double &autoGap) override;

    // The constraint as the layout applies it: spacings only along the dock,
    // never negative; free sides touching a hugging container pinned.
    StyleShapeConstraint effectiveConstraint() const;
    // The shape's limits; a pinned extent may only vary between its current
    // and its requested value.
    void effectiveMinMax(QSizeF &minimum, QSizeF &maximum) const;
    // Canonical values read from the current geometry.
    StyleCanonicalSize canonicalFromGeometry() const;

    StyleShape *shape() const { return m_shape; }
    bool suppressHorizontalSpacing() const { return m_suppressHorizontalSpacing; }
    void setSuppressHorizontalSpacing(bool on) { m_suppressHorizontalSpacing = on; }
    bool suppressVerticalSpacing() const { return m_suppressVerticalSpacing; }
    void setSuppressVerticalSpacing(bool on) { m_suppressVerticalSpacing = on; }

private:
    bool isMaskedOut() const;
    // A free shape measures as its rect where it stands, grown by its
    // margins, without spacing; hidden or not.
    QRectF freeGeometry() const { return shapeLayoutRect(m_shape, m_shape->rect(), true); }

    StyleShape *m_shape;
    bool m_suppressHorizontalSpacing = false;
    bool m_suppressVerticalSpacing = false;
};
