#include "design/model/VHStyleShapeLayoutItem.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleShape.h"
#include "design/model/VHLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>

using VHLayoutMath::isTiny;

namespace {

// QPointF's comparison of one value, which QRectF's takes for each.
inline bool sameValue(double p, double q)
{
    return p == 0.0 || q == 0.0 ? qFuzzyIsNull(p - q) : qFuzzyCompare(p, q);
}

// VHLayoutMath::rectEqual with QRectF's comparison written out value by
// value: a moved rect is told apart at its first value, without a call.
// The first value found apart (0 x, 1 y, 2 width, 3 height), -1 where the
// two stand the same.
int firstApart(const QRectF &a, const QRectF &b)
{
    if (a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height())
        return -1;
    if (!sameValue(a.x(), b.x()))
        return 0;
    if (!sameValue(a.y(), b.y()))
        return 1;
    if (!sameValue(a.width(), b.width()))
        return 2;
    if (!sameValue(a.height(), b.height()))
        return 3;
    return -1;
}

bool isPositiveZero(double value)
{
    return std::bit_cast<quint64>(value) == 0;
}

// The rect a shape takes of its item's: inside its margins, within its limits.
QRectF withinMargins(const QRectF &rect, const StyleShapeMargins &m, const QSizeF &minimum, const QSizeF &maximum)
{
    const double marginWidth = m.marginLeft() + m.marginRight();
    const double marginHeight = m.marginTop() + m.marginBottom();
    QRectF r(rect.left() + m.marginLeft(), rect.top() + m.marginTop(), std::max(rect.width() - marginWidth, 0.0),
             std::max(rect.height() - marginHeight, 0.0));
    r.setWidth(std::max(std::min(r.width(), maximum.width()), minimum.width()));
    r.setHeight(std::max(std::min(r.height(), maximum.height()), minimum.height()));
    return r;
}

} // namespace

VHStyleShapeLayoutItem::~VHStyleShapeLayoutItem() = default;

bool VHStyleShapeLayoutItem::isEmpty() const
{
    if (!m_shape)
        return true;
    if (m_shape->constraint().alignment() == StyleShapeConstraint::AlignNone)
        return false;
    return !m_shape->isVisible();
}

bool VHStyleShapeLayoutItem::isMaskedOut() const
{
    return !StyleMask::cast(m_shape->parent())->isMaskChild(m_shape);
}

StyleShapeConstraint VHStyleShapeLayoutItem::effectiveConstraint() const
{
    if (!m_shape)
        return StyleShapeConstraint();
    StyleShapeConstraint k = m_shape->constraint();
    const int alignment = k.alignment();
    k.setHorizontalSpacing(std::max(k.horizontalSpacing(), 0.0));
    k.setVerticalSpacing(std::max(k.verticalSpacing(), 0.0));
    const bool horizontalDock =
        alignment == StyleShapeConstraint::AlignLeft || alignment == StyleShapeConstraint::AlignRight;
    const bool verticalDock =
        alignment == StyleShapeConstraint::AlignTop || alignment == StyleShapeConstraint::AlignBottom;
    if (!horizontalDock || m_suppressHorizontalSpacing)
        k.setHorizontalSpacing(0.0);
    if (!verticalDock || m_suppressVerticalSpacing)
        k.setVerticalSpacing(0.0);
    if (alignment == StyleShapeConstraint::AlignNone && !isFramed()) {
        const StyleCanonicalSize &cv = m_shape->canonicalSize();
        if (isTiny(cv.canonicalLeft))
            k.setConstraintLeft(true);
        if (isTiny(cv.canonicalRight))
            k.setConstraintRight(true);
        if (isTiny(cv.canonicalTop))
            k.setConstraintTop(true);
        if (isTiny(cv.canonicalBottom))
            k.setConstraintBottom(true);
    }
    return k;
}

void VHStyleShapeLayoutItem::effectiveMinMax(QSizeF &minimum, QSizeF &maximum) const
{
    if (!m_shape) {
        minimum = QSizeF(MinimumExtent, MinimumExtent);
        maximum = QSizeF(MaximumExtent, MaximumExtent);
        return;
    }
    minimum = m_shape->minimumSize();
    maximum = m_shape->maximumSize();
    const StyleShapeConstraint &k = m_shape->constraint();
    // Only a pinned extent reads the rect: most items of a placement have none.
    if (!k.constraintWidth() && !k.constraintHeight())
        return;
    const QRectF &cur = m_shape->rect();
    const QRectF ref = m_activeItem == this ? m_activeRect : cur;
    if (k.constraintWidth()) {
        const double maxWidth = maximum.width();
        minimum.setWidth(std::max(minimum.width(), std::min(std::min(ref.width(), cur.width()), maxWidth)));
        maximum.setWidth(std::max(minimum.width(), std::min(std::max(ref.width(), cur.width()), maxWidth)));
    }
    if (k.constraintHeight()) {
        const double maxHeight = maximum.height();
        minimum.setHeight(std::max(minimum.height(), std::min(std::min(ref.height(), cur.height()), maxHeight)));
        maximum.setHeight(std::max(minimum.height(), std::min(std::max(ref.height(), cur.height()), maxHeight)));
    }
}

StyleCanonicalSize VHStyleShapeLayoutItem::canonicalFromGeometry() const
{
    StyleCanonicalSize result(std::max(m_geometry.width(), MinimumExtent),
                              std::max(m_geometry.height(), MinimumExtent));
    if (m_shape && m_shape->constraint().alignment() == StyleShapeConstraint::AlignNone) {
        // The parent is the area: an item's parentItem is never overridden.
        const VHLayoutItem *area = m_parent;
        const QMarginsF m = marginsIn(m_geometry, area ? area->geometry() : QRectF());
        result.canonicalLeft = m.left();
        result.canonicalRight = m.right();
        result.canonicalTop = m.top();
        result.canonicalBottom = m.bottom();
    }
    return result;
}

QRectF VHStyleShapeLayoutItem::itemRectFor(VHLayoutItem *, const QRectF &childRect, int)
{
    if (!m_shape)
        return QRectF();
    QRectF r = childRect;
    if (!m_shape->isVisible()) {
        switch (m_shape->constraint().alignment()) {
        case StyleShapeConstraint::AlignTop:
        case StyleShapeConstraint::AlignBottom:
            r.setHeight(0);
            break;
        case StyleShapeConstraint::AlignLeft:
        case StyleShapeConstraint::AlignRight:
            r.setWidth(0);
            break;
        default:
            break;
        }
    }
    return shapeLayoutRect(m_shape, r, true);
}

QRectF VHStyleShapeLayoutItem::measureGeometry(double &spacing, double &autoGap)
{
    spacing = 0.0;
    autoGap = 0.0;
    if (!m_shape)
        return QRectF();
    const StyleShapeConstraint &k = m_shape->constraint();
    switch (k.alignment()) {
    case StyleShapeConstraint::AlignNone:
        return freeGeometry();
    case StyleShapeConstraint::AlignLeft:
    case StyleShapeConstraint::AlignRight:
        spacing = k.horizontalSpacing();
        break;
    case StyleShapeConstraint::AlignTop:
    case StyleShapeConstraint::AlignBottom:
        spacing = k.verticalSpacing();
        break;
    default:
        break;
    }
    return itemRectFor(this, m_shape->rect(), 0);
}

void VHStyleShapeLayoutItem::computeCanonicalSize(QSizeF &magnitude, QSizeF &size)
{
    if (!m_shape) {
        magnitude = QSizeF(0, 0);
        size = QSizeF(0, 0);
        return;
    }
    if (!m_shape->hasCanonicalSize()) {
        const StyleCanonicalSize derived = canonicalFromGeometry();
        m_shape->setCanonicalSize(derived);
        // Most derived algorithms stand as they were: the setters, which
        // change nothing then, are not called for them.
        const int x = derived.canonicalLeft < 0 || derived.canonicalRight < 0 ? 1 : 0;
        const int y = derived.canonicalTop < 0 || derived.canonicalBottom < 0 ? 1 : 0;
        if (m_shape->scaleAlgorithmX() != x)
            m_shape->setScaleAlgorithmX(x);
        if (m_shape->scaleAlgorithmY() != y)
            m_shape->setScaleAlgorithmY(y);
    }
    const StyleCanonicalSize &cv = m_shape->canonicalSize();
    size = QSizeF(cv.canonicalWidth, cv.canonicalHeight);
    magnitude = size;
}

void VHStyleShapeLayoutItem::computeMinMax()
{
    if (!m_shape) {
        VHLayoutItem::computeMinMax();
        return;
    }
    const StyleShapeMargins &m = m_shape->margins();
    const QSizeF grow(m.marginLeft() + m.marginRight(), m.marginTop() + m.marginBottom());
    m_minimumSize = m_shape->effectiveMinimumSize() + grow;
    m_maximumSize = m_shape->effectiveMaximumSize() + grow;
    m_dirty = false;
}

QRectF VHStyleShapeLayoutItem::arrange(const QRectF &rect, int mode)
{
    if (!m_shape)
        return QRectF(rect.topLeft(), QSizeF(0, 0));
    const StyleShapeMargins &m = m_shape->margins();
    QSizeF minimum, maximum;
    effectiveMinMax(minimum, maximum);
    const QRectF r = withinMargins(rect, m, minimum, maximum);
    QSizeF s;
    if (!(mode & Measure)) {
        const int flags = mode | (m_activeItem ? Placing : 0);
        // A shape already standing where it is asked to is not bracketed:
        // closing the bracket would invalidate it, and its container's
        // bounds would take its part again, for every sibling of a moved one.
        // The geometry compared is the one the placement starts from.
        const QRectF before = m_shape->geometry();
        if ((flags & Placing) || !VHLayoutMath::rectEqual(r, before)) {
            m_shape->beginUpdate();
            StyleObjectUpdateGuard guard(m_shape, StyleObjectUpdateGuard::Placement);
            m_shape->placeGeometry(r, flags, before);
        }
        s = m_shape->rect().size();
    } else {
        s = m_shape->adjustedSize(r.size());
    }
    return QRectF(rect.topLeft(), s + QSizeF(m.marginLeft() + m.marginRight(), m.marginTop() + m.marginBottom()));
}

void VHStyleShapeLayoutItem::place(const QRectF &rect, int mode)
{
    // A primitive's placement bracket closes without dropping anything, and
    // its size limits read no rect unless an extent is pinned: the steps
    // below are arrange's, the placing bracket left out where the shape
    // stands where it is asked to or only moves.
    StyleShape *shape = m_shape;
    const int kind = shape ? shape->kind() : StyleObjectKind::Null;
    if (kind < StyleObjectKind::Rect || kind > StyleObjectKind::Text || m_activeItem || (mode & (Measure | Placing))) {
        (void)arrange(rect, mode);
        return;
    }
    const StyleShapeConstraint &k = shape->constraint();
    if (k.constraintWidth() || k.constraintHeight()) {
        (void)arrange(rect, mode);
        return;
    }
    const QRectF r = withinMargins(rect, shape->margins(), shape->minimumSize(), shape->maximumSize());
    const QRectF before = shape->geometry();
    const int apart = firstApart(r, before);
    if (apart < 0)
        return;
    {
        shape->beginUpdate();
        StyleObjectUpdateGuard guard(shape, StyleObjectUpdateGuard::Placement);
        // placeGeometry's steps: its rect setter stores nothing where the
        // rect at the origin stands as it is, and the shape then only moves.
        const QRectF &local = shape->rect();
        if (!VHLayoutMath::rectEqual(QRectF(0.0, 0.0, r.width(), r.height()), local)) {
            shape->placeGeometry(r, mode, before);
        } else if (r.width() == local.width() && r.height() == local.height()) {
            // fitRect's own first step: a rect of the shape's size stands as it is.
            const QPointF position = r.topLeft() - local.topLeft();
            // With the rect at +0, +0 the position differs from the shape's
            // as r's corner from before's, value by value: the corner found
            // apart is a position apart.
            if (apart <= 1 && isPositiveZero(local.x()) && isPositiveZero(local.y()))
                shape->movePlacedApart(position);
            else
                shape->movePlaced(position);
        } else {
            shape->movePlaced(fitRect(r, before, local.size()).topLeft() - local.topLeft());
        }
    }
    // As arrange measures the size it answers: a rect the setter dropped is
    // measured now, not later.
    (void)shape->rect();
}
