#pragma once

#include "design/model/IStyleShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleCanonicalSize.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleSharedValue.h"

#include <cstddef>
#include <optional>

class StyleObjectLayout;

// Every object of kind 7 and above: position, visibility, rotation about the
// origin, dock constraint, size limits, margins and canonical size. The
// appearance interface is left to the subclasses.
class StyleShape : public StyleObject, public IStyleShape, public IStyleShapeAppearance
{
public:
    // Geometry flags (the auto layout's modes): 1 measure, 2 from canonical
    // values, 4 placing (the layout is placing the shape: never skip).
    enum RectFlag { Measure = 1, FromCanonical = 2, Placing = 4 };

    static constexpr double MinimumExtent = 0.001;
    static constexpr double MaximumExtent = 1000000.0;

    ~StyleShape() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;

    // Size taken when the parent's auto layout offers a size.
    virtual QSizeF adjustedSize(const QSizeF &offered);
    virtual bool hasHeightForWidth() const;
    virtual QSizeF effectiveMinimumSize();
    virtual QSizeF effectiveMaximumSize();

    // The getters are final: placements call them through shapes millions
    // of times, and no shape answers them differently.
    bool isVisible() const final { return m_visible; }
    void setVisible(bool visible) override;
    double rotation() const final { return m_rotation; }
    void setRotation(double rotation) override;
    double originX() const final { return m_originX; }
    void setOriginX(double originX) override;
    double originY() const final { return m_originY; }
    void setOriginY(double originY) override;
    QPointF origin() const override;
    void setOrigin(const QPointF &origin) override;
    QPointF position() const final { return m_position; }
    void setPosition(const QPointF &position) override;
    const StyleShapeMargins &margins() const final { return m_margins.value(); }
    void setMargins(const StyleShapeMargins &margins) override;
    int scaleAlgorithmX() const final { return m_scaleAlgorithmX; }
    void setScaleAlgorithmX(int algorithm) final;
    int scaleAlgorithmY() const final { return m_scaleAlgorithmY; }
    void setScaleAlgorithmY(int algorithm) final;
    const StyleShapeConstraint &constraint() const final { return m_constraint.value(); }
    void setConstraint(const StyleShapeConstraint &constraint) override;
    QSizeF minimumSize() const final { return m_sizeLimits.value().minimum; }
    void setMinimumSize(const QSizeF &size) override;
    QSizeF maximumSize() const final { return m_sizeLimits.value().maximum; }
    void setMaximumSize(const QSizeF &size) override;
    QRectF geometry() const final { return rect().translated(m_position); }
    void setGeometry(const QRectF &rect, int flags = 0) override;
    // setGeometry for a caller that has just found rect apart from the
    // geometry, or that places the shape: the comparison is not made again.
    void placeGeometry(const QRectF &rect, int flags);
    // placeGeometry inside an update bracket, from the geometry the caller
    // has just read (no change since).
    void placeGeometry(const QRectF &rect, int flags, const QRectF &before);

    // setPosition inside an update bracket, where no layout is asked: the
    // central area moves the children of a placed container through it.
    Q_ALWAYS_INLINE void movePlaced(const QPointF &position)
    {
        if (position != m_position)
            movePlacedApart(position);
    }
    // movePlaced for a position the caller has found apart already.
    void movePlacedApart(const QPointF &position)
    {
        // About to change, changed and the geometry dropped.
        if (countedUnheard(3)) {
            m_position = position;
            dropCountedGeometry(false);
            return;
        }
        changePosition(m_position, position);
    }

    double x() const { return m_position.x(); }
    double y() const { return m_position.y(); }
    void setX(double x);
    void setY(double y);

    // The public resize, in local coordinates; goes through the parent's auto
    // layout when one arranges this shape and no update bracket is open.
    void setRect(const QRectF &rect, int flags = 0);
    // Whether doSetRect(rect) would store nothing new; false where unknown.
    virtual bool holdsRect(const QRectF &rect) const
    {
        Q_UNUSED(rect);
        return false;
    }
    // The rect the shape reports after doSetRect(rect), where that is known
    // without setting it.
    virtual std::optional<QRectF> rectAfter(const QRectF &rect) const
    {
        Q_UNUSED(rect);
        return std::nullopt;
    }

    const StyleCanonicalSize &canonicalSize() const { return m_canonicalSize; }
    bool hasCanonicalSize() const { return m_canonicalSize.isSet(); }
    // A layout derives the values of every child it places: inline.
    void setCanonicalSize(const StyleCanonicalSize &size)
    {
        // Against a width of -1 (the unset size's) a width of no sign compares
        // unequal at once.
        const bool apart = m_canonicalSize.canonicalWidth == -1.0 && size.canonicalWidth >= 0.0;
        if (!apart && size.fuzzyEquals(m_canonicalSize))
            return;
        // Nothing measured follows the value.
        storeCanonicalSize(size, false);
    }
    // Clears the canonical size, reporting even when none was set. A layout
    // resets every child after every placement: inline.
    void resetCanonicalSize() { storeCanonicalSize(StyleCanonicalSize(), true); }
    void applyCanonicalSize();

    // Kind 7 and above. Asked for every child of every placement: inline.
    static StyleShape *cast(StyleObject *object)
    {
        return object && object->kind() >= StyleObjectKind::Component ? static_cast<StyleShape *>(object) : nullptr;
    }
    static const StyleShape *cast(const StyleObject *object)
    {
        return object && object->kind() >= StyleObjectKind::Component ? static_cast<const StyleShape *>(object)
                                                                        : nullptr;
    }

protected:
    StyleShape(StyleObjectTree *tree, int kind);

    // First step of every doSetRect: a free shape without canonical size takes
    // its current size (margins included) as the canonical one.
    void captureCanonicalSize();
    // The change protocol for one stored value: compare outside, then this.
    template<typename T>
    void changeValue(T &field, const T &value, quint64 mask, bool invalidateAfter = true)
    {
        aboutToChange(mask);
        field = value;
        changed(mask, invalidateAfter);
    }
    template<typename T>
    void changeValue(StyleSharedValue<T> &field, const T &value, quint64 mask, bool invalidateAfter = true)
    {
        aboutToChange(mask);
        field.setValue(value);
        changed(mask, invalidateAfter);
    }

    // The auto layout that places this shape, when one does and no update
    // bracket is open: geometry setters then hand their value to it.
    StyleObjectLayout *arrangingLayout();

private:
    struct SizeLimits
    {
        QSizeF minimum{MinimumExtent, MinimumExtent};
        QSizeF maximum{MaximumExtent, MaximumExtent};
        bool operator==(const SizeLimits &other) const
        {
            return minimum == other.minimum && maximum == other.maximum;
        }
    };

    void markLayoutsDirty();
    // Where nobody hears the tree, nothing runs between the steps of a
    // change: they count at once, here, and true is returned. A heard tree
    // takes them one by one.
    bool countedUnheard(quint64 steps)
    {
        StyleObjectTree *owner = tree();
        if (owner && owner->hearsObjectChanges())
            return false;
        if (owner)
            owner->noteChanges(this, steps);
        return true;
    }
    // The change protocol for the canonical size: about to change, changed.
    void storeCanonicalSize(const StyleCanonicalSize &size, bool invalidateAfter)
    {
        if (countedUnheard(2)) {
            m_canonicalSize = size;
            if (invalidateAfter)
                canonicalSizeChanged();
            return;
        }
        changeCanonicalSize(m_canonicalSize, size, invalidateAfter);
    }

    QPointF m_position;
    double m_rotation = 0.0;
    double m_originX = 0.5;
    double m_originY = 0.5;
    // Auto-layout values most shapes leave unset: apart, shared by copies.
    StyleSharedValue<StyleShapeConstraint> m_constraint;
    StyleSharedValue<SizeLimits> m_sizeLimits;
    StyleSharedValue<StyleShapeMargins> m_margins;
    // Auto layouts set it on every shape they place (and reset it after):
    // kept in place, a placed shape holds no block for it, at the price of
    // its size in shapes no layout ever placed.
    StyleCanonicalSize m_canonicalSize;
    int m_scaleAlgorithmX = 0;
    int m_scaleAlgorithmY = 0;
    bool m_visible = true;
    // Where StyleObject::paintInfo builds the paint info: room kept for it
    // here for every kind but texts, which keep room for their larger one.
    void paintInfoRoom(void *&room, size_t &size) const;

    alignas(void *) mutable std::byte m_paintInfoRoom[120];

    friend class StyleObject;
};
