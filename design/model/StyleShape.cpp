/*
 * Holds the placement state that shapes share and decides who carries out a change to it. With a
 * parent layout and no update open, the setters for visibility, position, margins and constraint
 * hand the request to StyleLayoutSupport and store nothing themselves; otherwise the value is
 * stored and reported here. Geometry runs from setGeometry through placeGeometry and setRect to
 * the subclass's doSetRect, and the position is worked out from the rectangle that results. An
 * open update bypasses the parent layout throughout.
 */
#include "design/model/StyleShape.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShapePaintInfo.h"
#include "design/model/StyleText.h"
#include "design/model/VHLayoutItem.h"

#include <algorithm>
#include <cmath>

StyleShape::StyleShape(StyleObjectTree *tree, int kind) : StyleObject(tree, kind) {}

StyleShape::~StyleShape()
{
    static_assert(sizeof(StyleShapePaintInfo) <= sizeof m_paintInfoRoom
                  && sizeof(StyleArtboardPaintInfo) <= sizeof m_paintInfoRoom);
    // Released while m_paintInfoRoom still exists; by the time the base destructor runs, the
    // members of this class are gone.
    releasePaintInfo();
}

void StyleShape::paintInfoRoom(void *&room, size_t &size) const
{
    // Text keeps a room of its own, so the size must be reported with the pointer and not assumed.
    // The cast relies on the kind alone.
    if (kind() == StyleObjectKind::Text) {
        const StyleText *text = static_cast<const StyleText *>(this);
        room = text->m_textPaintInfoRoom;
        size = sizeof text->m_textPaintInfoRoom;
        return;
    }
    room = m_paintInfoRoom;
    size = sizeof m_paintInfoRoom;
}

// Null tells the caller to store the value itself: an update is open, there is no tree, or no
// layout arranges this shape.
StyleObjectLayout *StyleShape::arrangingLayout()
{
    if (updateCount() >= 1 || !tree())
        return nullptr;
    return tree()->parentLayout(this);
}

void StyleShape::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleObject::copyFrom(source, mask);
    // Another kind hands over the base part only. This check also has to precede the cast below.
    if (source.kind() != kind())
        return;
    const StyleShape &other = static_cast<const StyleShape &>(source);
    const quint64 constraintParts = mask & StyleObjectProperty::Constraint;
    // The full mask takes the constraint whole. A partial one goes through edit(), and only if
    // either side has something set, since otherwise there is nothing to carry over.
    if (constraintParts == StyleObjectProperty::Constraint)
        m_constraint = other.m_constraint;
    else if (constraintParts && (m_constraint.isSet() || other.m_constraint.isSet()))
        m_constraint.edit().assign(other.constraint(), constraintParts);
    if (mask & StyleObjectProperty::Visible)
        m_visible = other.m_visible;
    if (mask & StyleObjectProperty::Rotation)
        m_rotation = other.m_rotation;
    if (mask & StyleObjectProperty::Position)
        m_position = other.m_position;
    if (mask & StyleObjectProperty::CanonicalSize)
        m_canonicalSize = other.m_canonicalSize;
    if (mask & StyleObjectProperty::ScaleAlgorithmX)
        m_scaleAlgorithmX = other.m_scaleAlgorithmX;
    if (mask & StyleObjectProperty::ScaleAlgorithmY)
        m_scaleAlgorithmY = other.m_scaleAlgorithmY;
    const quint64 limits = mask & (StyleObjectProperty::MinimumSize | StyleObjectProperty::MaximumSize);
    if (limits == (StyleObjectProperty::MinimumSize | StyleObjectProperty::MaximumSize))
        m_sizeLimits = other.m_sizeLimits;
    else if (limits && (m_sizeLimits.isSet() || other.m_sizeLimits.isSet())) {
        // Both limits together were handled above, so exactly one is wanted here and the else
        // branch means the maximum.
        if (limits & StyleObjectProperty::MinimumSize)
            m_sizeLimits.edit().minimum = other.m_sizeLimits.value().minimum;
        else
            m_sizeLimits.edit().maximum = other.m_sizeLimits.value().maximum;
    }
    if (mask & StyleObjectProperty::Margins)
        m_margins = other.m_margins;
    // Alignment is not a field copied here; the parent's layout is asked to rebuild instead.
    if ((mask & StyleObjectProperty::ConstraintAlignment) && parent()) {
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(parent(), false))
            StyleLayoutSupport::requestRebuild(layout);
    }
}

bool StyleShape::equals(const StyleObject &other) const
{
    if (!StyleObject::equals(other))
        return false;
    const StyleShape &shape = static_cast<const StyleShape &>(other);
    return constraint().differences(shape.constraint()) == 0 && m_visible == shape.m_visible
        && m_position == shape.m_position && canonicalSize().fuzzyEquals(shape.canonicalSize())
        && m_scaleAlgorithmX == shape.m_scaleAlgorithmX && m_scaleAlgorithmY == shape.m_scaleAlgorithmY
        && m_sizeLimits.value() == shape.m_sizeLimits.value() && m_rotation == shape.m_rotation
        && m_margins == shape.m_margins;
}

QSizeF StyleShape::adjustedSize(const QSizeF &offered)
{
    // Takes any offer as it is, without applying the size limits.
    return offered;
}

bool StyleShape::hasHeightForWidth() const
{
    return false;
}

QSizeF StyleShape::effectiveMinimumSize()
{
    // The larger value wins on each side: an own minimum of 50 by 10 and a layout minimum of 30 by
    // 40 give 50 by 40.
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        return minimumSize().expandedTo(StyleLayoutSupport::minimumSize(layout));
    return minimumSize();
}

QSizeF StyleShape::effectiveMaximumSize()
{
    // Here the smaller value wins on each side: 200 by 100 against 150 by 300 gives 150 by 100.
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        return maximumSize().boundedTo(StyleLayoutSupport::maximumSize(layout));
    return maximumSize();
}

void StyleShape::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    if (StyleObjectLayout *layout = arrangingLayout()) {
        StyleLayoutSupport::setChildVisible(layout, this, visible);
        return;
    }
    changeValue(m_visible, visible, StyleObjectProperty::Visible);
}

void StyleShape::setRotation(double rotation)
{
    if (rotation == m_rotation)
        return;
    changeValue(m_rotation, rotation, StyleObjectProperty::Rotation);
}

void StyleShape::setOriginX(double originX)
{
    if (originX == m_originX)
        return;
    changeValue(m_originX, originX, StyleObjectProperty::OriginX);
}

void StyleShape::setOriginY(double originY)
{
    if (originY == m_originY)
        return;
    changeValue(m_originY, originY, StyleObjectProperty::OriginY);
}

QPointF StyleShape::origin() const
{
    const QRectF &local = rect();
    // The origin is stored as fractions, so it follows a resize: 0.25 is 50 on a width of 200 and
    // 100 on 400. The result is an offset from the rectangle's top left corner.
    return QPointF(m_originX * local.width(), m_originY * local.height());
}

void StyleShape::setOrigin(const QPointF &origin)
{
    const QSizeF size = rect().size();
    const double w = size.width();
    const double h = size.height();
    // A point beyond the far edge is held at it: 300 on a width of 200 gives 1. A side of about
    // zero length gets the middle, which avoids dividing by zero.
    const double x = std::fabs(w) <= 1e-12 ? 0.5 : std::min(w, origin.x()) / w;
    const double y = std::fabs(h) <= 1e-12 ? 0.5 : std::min(h, origin.y()) / h;
    setOriginX(x);
    setOriginY(y);
}

void StyleShape::setPosition(const QPointF &position)
{
    if (position == m_position)
        return;
    if (StyleObjectLayout *layout = arrangingLayout()) {
        StyleLayoutSupport::setChildPosition(layout, this, position);
        return;
    }
    movePlacedApart(position);
}

void StyleShape::setX(double x)
{
    // Goes through setPosition so that a parent layout gets its say on a single coordinate too.
    setPosition(QPointF(x, m_position.y()));
}

void StyleShape::setY(double y)
{
    setPosition(QPointF(m_position.x(), y));
}

void StyleShape::setMargins(const StyleShapeMargins &margins)
{
    if (margins == m_margins.value())
        return;
    if (StyleObjectLayout *layout = arrangingLayout()) {
        StyleLayoutSupport::setChildMargins(layout, this, margins);
        return;
    }
    changeValue(m_margins, margins, StyleObjectProperty::Margins);
}

void StyleShape::setScaleAlgorithmX(int algorithm)
{
    if (algorithm == m_scaleAlgorithmX)
        return;
    changeValue(m_scaleAlgorithmX, algorithm, StyleObjectProperty::ScaleAlgorithmX, false);
}

void StyleShape::setScaleAlgorithmY(int algorithm)
{
    if (algorithm == m_scaleAlgorithmY)
        return;
    changeValue(m_scaleAlgorithmY, algorithm, StyleObjectProperty::ScaleAlgorithmY, false);
}

void StyleShape::setConstraint(const StyleShapeConstraint &constraint)
{
    // One mask serves twice: zero means nothing to do, and otherwise it names just the parts that
    // differ for the report.
    const quint64 mask = m_constraint.value().differences(constraint);
    if (!mask)
        return;
    if (StyleObjectLayout *layout = arrangingLayout()) {
        StyleLayoutSupport::setChildConstraint(layout, this, constraint);
        return;
    }
    changeValue(m_constraint, constraint, mask);
}

void StyleShape::setMinimumSize(const QSizeF &size)
{
    if (size == minimumSize())
        return;
    aboutToChange(StyleObjectProperty::MinimumSize);
    m_sizeLimits.edit().minimum = size.expandedTo(QSizeF(MinimumExtent, MinimumExtent));
    changed(StyleObjectProperty::MinimumSize);
    // Comes after the new limit is stored, so layouts that work out their sizes again find it.
    markLayoutsDirty();
}

void StyleShape::setMaximumSize(const QSizeF &size)
{
    if (size == maximumSize())
        return;
    aboutToChange(StyleObjectProperty::MaximumSize);
    m_sizeLimits.edit().maximum = size.boundedTo(QSizeF(MaximumExtent, MaximumExtent));
    changed(StyleObjectProperty::MaximumSize);
    markLayoutsDirty();
}

void StyleShape::markLayoutsDirty()
{
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, false))
        StyleLayoutSupport::markDirty(layout);
    // A child's limits can count in the limits of containers further up, so the walk goes to the
    // top and does not end at an ancestor without a layout.
    for (StyleObject *ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(ancestor, false))
            StyleLayoutSupport::markDirty(layout);
    }
}

void StyleShape::setGeometry(const QRectF &target, int flags)
{
    // Placing forces the request through even when the geometry already matches.
    if (!(flags & Placing) && VHLayoutMath::rectEqual(target, geometry()))
        return;
    placeGeometry(target, flags);
}

void StyleShape::placeGeometry(const QRectF &target, int flags)
{
    if (updateCount() < 1 && tree()) {
        if (StyleObjectLayout *layout = tree()->parentLayout(this)) {
            StyleLayoutSupport::updateChain(layout);
            // updateChain may change what arranges this shape, so the update count and the layout
            // are looked up again and the earlier pointer is not reused. The layout expects a
            // local rectangle: with position x 30, a target at x 50 becomes 20.
            if (updateCount() <= 0 && (layout = tree()->parentLayout(this)))
                StyleLayoutSupport::requestChildRect(layout, this, target.translated(-m_position), flags);
            return;
        }
    }
    // The geometry is read before the resize, because fitting needs the old one.
    placeGeometry(target, flags, geometry());
}

void StyleShape::placeGeometry(const QRectF &target, int flags, const QRectF &before)
{
    // Size first, position second: the shape may end up with another rectangle than asked for,
    // such as a path whose bounds round differently. With a local corner at (5, 0) and a fitted
    // corner at (100, 40), the position becomes (95, 40).
    setRect(QRectF(0, 0, target.width(), target.height()), flags);
    const QRectF local = rect();
    const QRectF fitted = fitRect(target, before, local.size());
    setPosition(fitted.topLeft() - local.topLeft());
}

void StyleShape::setRect(const QRectF &target, int flags)
{
    if (!(flags & Placing) && VHLayoutMath::rectEqual(target, rect()))
        return;
    // Same route as in placeGeometry, but the target is local already and is passed on unshifted.
    if (updateCount() <= 0 && tree()) {
        if (StyleObjectLayout *layout = tree()->parentLayout(this)) {
            StyleLayoutSupport::updateChain(layout);
            if (updateCount() <= 0 && (layout = tree()->parentLayout(this)))
                StyleLayoutSupport::requestChildRect(layout, this, target, flags);
            return;
        }
    }
    doSetRect(target, flags);
}

void StyleShape::applyCanonicalSize()
{
    if (!hasCanonicalSize())
        return;
    const StyleCanonicalSize &size = canonicalSize();
    // Keeps the top left corner and goes through setRect, so a parent layout still decides on the
    // size.
    setRect(QRectF(rect().topLeft(), QSizeF(size.canonicalWidth, size.canonicalHeight)),
            FromCanonical);
}

void StyleShape::captureCanonicalSize()
{
    // Happens once, and only for a shape without a parent; later resizes leave the recorded size
    // alone.
    if (hasCanonicalSize() || parent())
        return;
    const QSizeF size = rect().size();
    const StyleShapeMargins &margins = m_margins.value();
    // The margins become part of the size: 100 wide with margins of 8 and 12 records 120. They are
    // cleared only afterwards, since clearing them first would lose them from the sum.
    setCanonicalSize(StyleCanonicalSize(size.width() + margins.marginLeft() + margins.marginRight(),
                                        size.height() + margins.marginTop() + margins.marginBottom()));
    setMargins(StyleShapeMargins(0, 0, 0, 0));
}
