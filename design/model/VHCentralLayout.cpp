/*
 * Lays items over one another in one central area. The area measures as the joined item rects, or,
 * for a frame container, as the container's rect less paddings and side parts. arrange then fits
 * the items to a given rect: a scalable area lets placeChild share the size difference between
 * each shape and its margins, any other area moves all its shapes by one offset, with the active
 * item's requested rect standing in for its geometry. Self measures are cached against the item
 * generation and the tree's change stamp, and their item rects are kept per thread for a measuring
 * arrange that follows at once.
 */
#include "design/model/VHCentralLayout.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/VHLayoutBounds.h"
#include "design/model/VHRowLayout.h"
#include "design/model/VHStyleShapeLayoutItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

using VHLayoutMath::isTiny;

namespace {

// Gives null for a null item as well as for one that is no shape's, so callers need one check; the
// static cast relies on isShapeItem being asked first.
VHStyleShapeLayoutItem *shapeItem(VHLayoutItem *item)
{
    return item && item->isShapeItem() ? static_cast<VHStyleShapeLayoutItem *>(item) : nullptr;
}

// Whether the item's shape lies in a mask: only then may it stay out of the
// area's bounds.
bool inMask(const VHStyleShapeLayoutItem *item)
{
    const StyleObject *parent = item->shape() ? item->shape()->parent() : nullptr;
    return parent && parent->kind() == StyleObjectKind::Mask;
}

// The canonical extents joined as the area takes them, the first as it is.
void joinExtent(QSizeF &size, bool &first, const QSizeF &e)
{
    // The first extent replaces the start value instead of being joined with it: a lone extent of
    // -5 stays -5, where a maximum with 0 would lose it.
    size = first ? e : QSizeF(std::max(size.width(), e.width()), std::max(size.height(), e.height()));
    first = false;
}

StyleCanonicalSize canonicalOf(const VHStyleShapeLayoutItem *item)
{
    return item->shape() ? item->shape()->canonicalSize() : StyleCanonicalSize();
}

QSizeF canonicalExtent(const StyleCanonicalSize &cv)
{
    // Margins count with their sign: left 20, width 60 and right 20 give 100, while a left of -20
    // gives 60.
    return QSizeF(cv.canonicalLeft + cv.canonicalWidth + cv.canonicalRight,
                  cv.canonicalTop + cv.canonicalHeight + cv.canonicalBottom);
}

// The bounds of the items that count, and of all of them, which are the
// same until the first item that does not count: only then kept apart.
struct ItemBounds
{
    VHLayoutBounds counted;
    VHLayoutBounds all;
    bool apart = false;

    void join(const QRectF &r, bool excluded)
    {
        // The first excluded item copies the bounds so far, so that all also covers the items
        // joined before it. Without such an item the second join is never made.
        if (excluded && !apart) {
            all = counted;
            apart = true;
        }
        if (apart)
            all.join(r);
        if (!excluded)
            counted.join(r);
    }
    // A mask without mask shapes: its content must not collapse to nothing.
    QRectF rect() const { return counted.set || !apart ? counted.rect() : all.rect(); }
};

// The item rects of the last self measure fit for reuse and what they were
// measured from: the measure of the area's size hint follows that one at
// once and joins the same rects moved. Kept once for all areas.
struct SelfSources
{
    // Null while the rects match no measure; keptSourcesHold then fails for every area.
    const VHCentralLayout *area = nullptr;
    quint64 generation = 0;
    const VHLayoutItem *active = nullptr;
    QRectF activeRect;
    std::vector<QRectF> rects;
};
// One slot per thread needs no lock, but a self measure of another area on the same thread takes
// it over.
thread_local SelfSources selfSources;

} // namespace

// Splits delta over the size and both margins of each axis, in proportion to their absolute
// lengths; constrained parts get nothing. With left 20, width 60, right 20 and right constrained,
// the sum is 80, and a delta of 40 gives the width 30 and left 10. If all parts of an axis are
// fixed or zero, its delta is dropped.
StyleCanonicalSize shareDelta(const StyleCanonicalSize &cv, const StyleShapeConstraint &k, const QSizeF &delta)
{
    StyleCanonicalSize r(0, 0, 0, 0, 0, 0);
    const double w = std::fabs(cv.canonicalWidth), h = std::fabs(cv.canonicalHeight);
    const double l = std::fabs(cv.canonicalLeft), rt = std::fabs(cv.canonicalRight);
    const double t = std::fabs(cv.canonicalTop), b = std::fabs(cv.canonicalBottom);
    const double sx = (k.constraintWidth() ? 0 : w) + (k.constraintLeft() ? 0 : l) + (k.constraintRight() ? 0 : rt);
    if (sx > 0) {
        if (!k.constraintWidth())
            r.canonicalWidth = delta.width() * w / sx;
        if (!k.constraintLeft())
            r.canonicalLeft = delta.width() * l / sx;
        if (!k.constraintRight())
            r.canonicalRight = delta.width() * rt / sx;
    }
    const double sy = (k.constraintHeight() ? 0 : h) + (k.constraintTop() ? 0 : t) + (k.constraintBottom() ? 0 : b);
    if (sy > 0) {
        if (!k.constraintHeight())
            r.canonicalHeight = delta.height() * h / sy;
        if (!k.constraintTop())
            r.canonicalTop = delta.height() * t / sy;
        if (!k.constraintBottom())
            r.canonicalBottom = delta.height() * b / sy;
    }
    return r;
}

// The opposite direction of shareDelta: delta is the change of the child's size alone, and the
// free margins grow at the same rate. With left 25, width 50, right 25 and delta 10, the sum is
// 100 and the factor 2, so each margin gets 10 * 2 * 25 / 100 = 5. A width of zero or less gives
// the factor 0, which avoids the division and leaves the margins as they are.
StyleCanonicalSize marginShift(const StyleCanonicalSize &cv, const StyleShapeConstraint &k, const QSizeF &delta)
{
    StyleCanonicalSize r(delta.width(), delta.height(), 0, 0, 0, 0);
    const double l = std::fabs(cv.canonicalLeft), rt = std::fabs(cv.canonicalRight);
    const double t = std::fabs(cv.canonicalTop), b = std::fabs(cv.canonicalBottom);
    const double sx = cv.canonicalWidth + (k.constraintLeft() ? 0 : l) + (k.constraintRight() ? 0 : rt);
    const double fx = cv.canonicalWidth > 0 ? sx / cv.canonicalWidth : 0.0;
    if (sx > 0) {
        if (!k.constraintLeft())
            r.canonicalLeft = delta.width() * fx * l / sx;
        if (!k.constraintRight())
            r.canonicalRight = delta.width() * fx * rt / sx;
    }
    const double sy = cv.canonicalHeight + (k.constraintTop() ? 0 : t) + (k.constraintBottom() ? 0 : b);
    const double fy = cv.canonicalHeight > 0 ? sy / cv.canonicalHeight : 0.0;
    if (sy > 0) {
        if (!k.constraintTop())
            r.canonicalTop = delta.height() * fy * t / sy;
        if (!k.constraintBottom())
            r.canonicalBottom = delta.height() * fy * b / sy;
    }
    return r;
}

// Returns the child's size and its margins inside rect. With margins 20, width 60 and rect width
// 200, the spare 100 makes the proposal 40, 120, 40. If the child's hint answers 100, the 20 it
// refuses goes half to each margin: 50, 100, 50.
StyleCanonicalSize placeChild(VHCentralLayout *area, VHStyleShapeLayoutItem *child, bool framed, bool fromCanonical,
                              const QRectF &rect)
{
    Q_UNUSED(area);
    StyleShapeConstraint k = child->effectiveConstraint();
    // The size always takes part in the sharing here; whether the child really accepts another
    // size is left to its sizeHint below.
    k.setConstraintWidth(false);
    k.setConstraintHeight(false);
    const StyleCanonicalSize cv = canonicalOf(child);
    StyleCanonicalSize r = fromCanonical ? cv : child->canonicalFromGeometry();
    // A constrained margin takes its canonical length again, even when the child's present
    // geometry has drifted from it. This must precede the extent, which would otherwise count the
    // drifted margin.
    if (k.constraintLeft())
        r.canonicalLeft = cv.canonicalLeft;
    if (k.constraintRight())
        r.canonicalRight = cv.canonicalRight;
    if (k.constraintTop())
        r.canonicalTop = cv.canonicalTop;
    if (k.constraintBottom())
        r.canonicalBottom = cv.canonicalBottom;

    const QSizeF extent = fromCanonical ? canonicalExtent(cv) : canonicalExtent(r);
    const StyleCanonicalSize d = shareDelta(cv, k, rect.size() - extent);
    const QSizeF proposed = fromCanonical
        ? QSizeF(cv.canonicalWidth + d.canonicalWidth, cv.canonicalHeight + d.canonicalHeight)
        : child->geometry().size() + QSizeF(d.canonicalWidth, d.canonicalHeight);
    // Outside a frame the child is never asked about a size larger than rect; in a frame the full
    // proposal is asked, so the child may reach over the edges.
    const QSizeF asked = framed ? proposed
                                : QSizeF(std::min(proposed.width(), rect.width()),
                                         std::min(proposed.height(), rect.height()));
    const QSizeF hint = child->sizeHint(asked);
    if (VHLayoutMath::sizeEqual(hint, proposed)) {
        r.canonicalWidth += d.canonicalWidth;
        r.canonicalHeight += d.canonicalHeight;
        r.canonicalLeft += d.canonicalLeft;
        r.canonicalRight += d.canonicalRight;
        r.canonicalTop += d.canonicalTop;
        r.canonicalBottom += d.canonicalBottom;
    } else {
        // What the child does not take goes into its free margins.
        k.setConstraintWidth(true);
        k.setConstraintHeight(true);
        // With the size constrained, the refused part can only go to free margins, by their
        // canonical lengths. If both margins of an axis are fixed or zero it goes nowhere, and the
        // child and its margins do not fill rect.
        const StyleCanonicalSize e = shareDelta(cv, k, proposed - hint);
        r.canonicalWidth += d.canonicalWidth - (proposed.width() - hint.width());
        r.canonicalHeight += d.canonicalHeight - (proposed.height() - hint.height());
        r.canonicalLeft += d.canonicalLeft + e.canonicalLeft;
        r.canonicalRight += d.canonicalRight + e.canonicalRight;
        r.canonicalTop += d.canonicalTop + e.canonicalTop;
        r.canonicalBottom += d.canonicalBottom + e.canonicalBottom;
    }
    // A negative margin means the child stands out of rect, which only a framed area allows.
    // Clamping comes after the sharing and does not correct the size.
    if (!framed) {
        r.canonicalLeft = std::max(r.canonicalLeft, 0.0);
        r.canonicalRight = std::max(r.canonicalRight, 0.0);
        r.canonicalTop = std::max(r.canonicalTop, 0.0);
        r.canonicalBottom = std::max(r.canonicalBottom, 0.0);
    }
    return r;
}

VHCentralLayout::~VHCentralLayout() = default;

// Works in three ways: from the container's rect when it is a frame, from the items' own geometry
// otherwise, and, while measureSelf has its flag set, from the items with the active one at its
// requested rect. Only the last way uses the cache.
QRectF VHCentralLayout::measureGeometry(double &spacing, double &autoGap)
{
    spacing = 0.0;
    autoGap = 0.0;
    StyleObjectLayout *layout = nearestObjectLayout(this);
    if (!layout)
        return QRectF();
    StyleObject *container = layout->container();
    const IStyleFrame *frame = container ? IStyleFrame::cast(container) : nullptr;
    if (frame && frame->isFrame()) {
        const QRectF local = container->rect();
        const StyleShapePaddings &p = frame->paddings();
        double left = local.left();
        double top = local.top();
        // The paddings shorten the size while left and top stay at the container's corner: a width
        // of 200 with paddings 10 and 10 spans 0 to 180, and a left part 30 wide then leaves 30 to
        // 180.
        double right = left + std::max(local.width() - p.paddingLeft() - p.paddingRight(), 0.0);
        double bottom = top + std::max(local.height() - p.paddingTop() - p.paddingBottom(), 0.0);
        if (const VHLayoutItem *part = layout->existingPart(StyleShapeConstraint::AlignLeft))
            left += part->geometry().width();
        if (const VHLayoutItem *part = layout->existingPart(StyleShapeConstraint::AlignTop))
            top += part->geometry().height();
        if (const VHLayoutItem *part = layout->existingPart(StyleShapeConstraint::AlignRight))
            right -= part->geometry().width();
        if (const VHLayoutItem *part = layout->existingPart(StyleShapeConstraint::AlignBottom))
            bottom -= part->geometry().height();
        double width = right - left;
        double height = bottom - top;
        if (isTiny(width))
            width = 0.0;
        if (isTiny(height))
            height = 0.0;
        return QRectF(left, top, width, height);
    }
    if (!m_measuringSelf) {
        bool reusable = false;
        return itemBounds(nullptr, reusable);
    }
    // Measured with the active item in place: the same items standing where
    // they stood give the same bounds.
    StyleObjectTree *tree = container ? container->tree() : nullptr;
    const SelfMeasure &last = m_lastSelfMeasure;
    // Every condition is needed: the generation and the active item tell which items are meant,
    // the stamp tells that the tree did not change, and the rect must be identical because the
    // active item moves without a change of the tree. Without a tree there is no stamp, so nothing
    // is reused.
    if (tree && last.valid && last.generation == m_itemsGeneration && last.stamp == tree->changeStamp()
        && last.active == m_activeItem && StyleLayoutSupport::identical(last.activeRect, m_activeRect))
        return last.result;
    bool reusable = false;
    SelfSources &kept = selfSources;
    // Let go before itemBounds overwrites the rects: if the new measure turns out not to be
    // reusable, the slot must not still name an area whose rects are gone.
    kept.area = nullptr;
    const QRectF r = itemBounds(m_activeItem, reusable, &kept.rects);
    if (tree) {
        m_lastSelfMeasure = {reusable, m_itemsGeneration, tree->changeStamp(), m_activeItem, m_activeRect, r};
        // The vector moves into the temporary and back with it, so its storage survives for the
        // next measure.
        if (reusable)
            kept = {this, m_itemsGeneration, m_activeItem, m_activeRect, std::move(kept.rects)};
    }
    return r;
}

// The change stamp is not compared, so the answer counts only right after measureSelf, as arrange
// asks it.
bool VHCentralLayout::keptSourcesHold() const
{
    // The rects are taken again with each self measure of the area, or let
    // go: once the area has just measured itself, the ones it holds are that
    // measure's. The items and active rect are checked all the same.
    const SelfSources &kept = selfSources;
    return kept.area == this && kept.generation == m_itemsGeneration && kept.active == m_activeItem
        && StyleLayoutSupport::identical(kept.activeRect, m_activeRect);
}

// True just where measureGeometry would join the items' own geometry. refresh relies on this to
// replace that walk, so the two conditions have to change together.
bool VHCentralLayout::measuresItems() const
{
    const StyleObjectLayout *layout = nearestObjectLayout(this);
    if (!layout || m_measuringSelf)
        return false;
    const StyleObject *container = layout->container();
    const IStyleFrame *frame = container ? IStyleFrame::cast(container) : nullptr;
    return !(frame && frame->isFrame());
}

void VHCentralLayout::refresh(bool canonical)
{
    // Every placement refreshes every item and then measures the area over
    // them again: the one pass joins each item as soon as it is refreshed,
    // in the order the second walk would. An item's refresh changes its own
    // values alone, so each stands then as it would in that walk. Any item
    // that is no shape's leaves the area to its own walk.
    const bool joining = canonical || measuresItems();
    bool shapesOnly = true;
    VHLayoutItem *central = nullptr;
    ItemBounds joined;
    QSizeF extent(0, 0);
    bool first = true;
    for (VHLayoutItem *item : std::as_const(m_items)) {
        if (!item->isShapeItem()) {
            shapesOnly = false;
            // The central item is held back until the loop is over, so it refreshes after all the
            // others.
            if (item->isCentral())
                central = item;
            else
                item->refresh(canonical);
            continue;
        }
        auto *shape = static_cast<VHStyleShapeLayoutItem *>(item);
        shape->refreshItem(canonical);
        if (!joining || !shapesOnly)
            continue;
        // inMask is asked first, so the exclusion of a shape outside a mask is never looked up;
        // itemBounds decides in the same way.
        if (canonical)
            joinExtent(extent, first, canonicalExtent(canonicalOf(shape)));
        else
            joined.join(shape->geometry(), inMask(shape) && shape->isExcludedFromBounds());
    }
    if (central)
        central->refresh(canonical);
    if (!joining || !shapesOnly) {
        VHLayoutItem::refresh(canonical);
        return;
    }
    // Must give what computeCanonicalSize gives for the same items, including a zero size for an
    // area without items.
    if (canonical) {
        m_canonicalSize = extent;
        m_canonicalMagnitude = QSizeF(std::fabs(extent.width()), std::fabs(extent.height()));
        return;
    }
    resetCache();
    // As measureGeometry leaves them for the central area.
    m_spacing = 0.0;
    m_autoGap = 0.0;
    m_geometry = joined.rect();
}

// Joins the item rects, with m_activeRect in place of the geometry of active; null takes every
// item as it stands. rects, if given, receives one rect per item in the order of m_items, excluded
// ones too.
QRectF VHCentralLayout::itemBounds(const VHLayoutItem *active, bool &reusable, std::vector<QRectF> *rects) const
{
    // Whether an item counts depends on its object's parent alone unless that
    // is a mask; the parent changes only with the tree's change stamp.
    reusable = true;
    ItemBounds joined;
    // Written in place: the room stays from one measure to the next.
    QRectF *kept = nullptr;
    if (rects) {
        if (rects->size() != std::size_t(m_items.size()))
            rects->resize(std::size_t(m_items.size()));
        kept = rects->data();
    }
    for (const VHLayoutItem *item : std::as_const(m_items)) {
        const QRectF &r = item == active ? m_activeRect : item->geometry();
        if (kept)
            *kept++ = r;
        // A shape item outside a mask always counts.
        if (item->isShapeItem() && !inMask(static_cast<const VHStyleShapeLayoutItem *>(item))) {
            joined.join(r, false);
            continue;
        }
        // One such item is enough to keep the whole result out of the cache, since its exclusion
        // can change without the stamp showing it.
        reusable = false;
        joined.join(r, item->isExcludedFromBounds());
    }
    return joined.rect();
}

// Measures the area as if the active item already stood at its requested rect. The flag must be
// down again before anything else measures, as measureGeometry and measuresItems both branch on
// it.
QRectF VHCentralLayout::measureSelf()
{
    double spacing = 0.0, autoGap = 0.0;
    m_measuringSelf = true;
    const QRectF r = measureGeometry(spacing, autoGap);
    m_measuringSelf = false;
    return r;
}

// size keeps its sign and magnitude does not. Items that are no shape's add nothing here, although
// computeMinMax counts them.
void VHCentralLayout::computeCanonicalSize(QSizeF &magnitude, QSizeF &size)
{
    size = QSizeF(0, 0);
    bool first = true;
    for (VHLayoutItem *item : std::as_const(m_items)) {
        const VHStyleShapeLayoutItem *shape = shapeItem(item);
        if (!shape)
            continue;
        joinExtent(size, first, canonicalExtent(canonicalOf(shape)));
    }
    magnitude = QSizeF(std::fabs(size.width()), std::fabs(size.height()));
}

// Items lie over one another, so limits are joined and not added: minimum widths of 40 and 60 ask
// for 60, not 100. The maximum starts at MaximumExtent, so an item's smaller maximum does not
// lower it.
void VHCentralLayout::computeMinMax()
{
    QSizeF minimum(MinimumExtent, MinimumExtent);
    QSizeF maximum(MaximumExtent, MaximumExtent);
    for (VHLayoutItem *item : std::as_const(m_items)) {
        minimum = minimum.expandedTo(item->minimumSize());
        maximum = maximum.expandedTo(item->maximumSize());
    }
    m_minimumSize = minimum;
    m_maximumSize = maximum;
    m_dirty = false;
}

// Answers which area rect would give the child childRect, the reverse of placeChild. With
// canonical margins 20 and width 60, a child rect at x 100 and 90 wide has delta 30; each margin
// grows by 10 to 30, so the area starts at 70 and is 150 wide. An area that does not scale has no
// such relation and measures itself with the active item.
QRectF VHCentralLayout::itemRectFor(VHLayoutItem *child, const QRectF &childRect, int mode)
{
    VHStyleShapeLayoutItem *item = shapeItem(child);
    if (!item || !isScalable())
        return measureSelf();
    const bool fromCanonical = (mode & (Measure | FromCanonical)) != 0;
    const StyleShapeConstraint k = item->effectiveConstraint();
    const StyleCanonicalSize cv = canonicalOf(item);
    // The change is counted from the same base the margins are taken from below, canonical or
    // present; mixing the two would count a difference twice.
    const QSizeF delta = fromCanonical ? childRect.size() - QSizeF(cv.canonicalWidth, cv.canonicalHeight)
                                       : childRect.size() - item->geometry().size();
    const StyleCanonicalSize m = marginShift(cv, k, delta);
    const StyleCanonicalSize base = fromCanonical ? cv : item->canonicalFromGeometry();
    double left = base.canonicalLeft + m.canonicalLeft;
    double right = base.canonicalRight + m.canonicalRight;
    double top = base.canonicalTop + m.canonicalTop;
    double bottom = base.canonicalBottom + m.canonicalBottom;
    if (!isFramed()) {
        left = std::max(left, 0.0);
        right = std::max(right, 0.0);
        top = std::max(top, 0.0);
        bottom = std::max(bottom, 0.0);
    }
    return QRectF(childRect.left() - left, childRect.top() - top,
                  base.canonicalWidth + delta.width() + left + right,
                  base.canonicalHeight + delta.height() + top + bottom);
}

// Fits the items to rect and returns the area's resulting bounds. With Measure in mode no item is
// placed, yet in an area that does not scale the correction below may still change m_activeRect.
QRectF VHCentralLayout::arrange(const QRectF &rect, int mode)
{
    const bool framed = isFramed();
    if (framed && (mode & Measure))
        return rect;
    const bool scalable = isScalable();
    const bool fromCanonical = (mode & (Measure | FromCanonical)) != 0;

    QPointF origin;
    if (!scalable) {
        QRectF cur = measureSelf();
        if (m_activeItem && !VHLayoutMath::sizeEqual(cur.size(), rect.size())) {
            // Correct the active item's requested rect so that the area
            // keeps the size it is given, growing on the sides that grow.
            const QSizeF d = cur.size() - rect.size();
            // How far each side has moved outwards from the area's last geometry; negative means
            // inwards.
            double dl = m_geometry.left() - cur.left();
            double dt = m_geometry.top() - cur.top();
            double dr = cur.right() - m_geometry.right();
            double db = cur.bottom() - m_geometry.bottom();
            // One side going out while the other comes in is partly a shift, which does not change
            // the size. It is cancelled and the net change stays on the growing side: 10 at the
            // top and -4 at the bottom become 6 and 0.
            if (dt > 0 && db < 0) {
                dt += db;
                db = 0;
            } else if (db > 0 && dt < 0) {
                db += dt;
                dt = 0;
            }
            if (dl > 0 && dr < 0) {
                dl += dr;
                dr = 0;
            } else if (dr > 0 && dl < 0) {
                dr += dl;
                dl = 0;
            }
            // The surplus size is charged to the sides by how much each moved: with 6 on the left,
            // 2 on the right and a surplus of 8, the shares are 6 and 2. A sum near zero would
            // make the division meaningless, so it charges nothing.
            const double sw = std::fabs(dl) + std::fabs(dr);
            const double sh = std::fabs(dt) + std::fabs(db);
            double sl = sw <= VHLayoutMath::Tiny ? 0.0 : d.width() * std::fabs(dl) / sw;
            double sr = sw <= VHLayoutMath::Tiny ? 0.0 : d.width() * std::fabs(dr) / sw;
            double st = sh <= VHLayoutMath::Tiny ? 0.0 : d.height() * std::fabs(dt) / sh;
            double sb = sh <= VHLayoutMath::Tiny ? 0.0 : d.height() * std::fabs(db) / sh;
            // Each share is reduced by the distance between the area's edge and the active item's:
            // a share of 8 with the item 3 inside the edge leaves 5.
            if (!isTiny(sl))
                sl -= std::fabs(cur.left() - m_activeRect.left());
            if (!isTiny(sr))
                sr -= std::fabs(cur.right() - m_activeRect.right());
            if (!isTiny(st))
                st -= std::fabs(cur.top() - m_activeRect.top());
            if (!isTiny(sb))
                sb -= std::fabs(cur.bottom() - m_activeRect.bottom());
            QMarginsF m = marginsIn(m_activeItem->geometry(), m_activeRect);
            // Each side's share is paired with the opposite margin, so that an item that was moved
            // keeps its size. Shifted right by 5, it has margins -5 and 5; a right share of 5
            // takes the right margin to 0, and a, being -5, brings the left one back to 0 as well.
            double a = std::min(std::fabs(sr), std::fabs(m.left()));
            double b = std::min(std::fabs(sl), std::fabs(m.right()));
            double t = std::min(std::fabs(sb), std::fabs(m.top()));
            double u = std::min(std::fabs(st), std::fabs(m.bottom()));
            if (sr > 0)
                a = -a;
            if (sl > 0)
                b = -b;
            if (sb > 0)
                t = -t;
            if (st > 0)
                u = -u;
            m.setLeft(m.left() - (a + sl));
            m.setRight(m.right() - (b + sr));
            m.setTop(m.top() - (t + st));
            m.setBottom(m.bottom() - (u + sb));
            m_activeRect = m_activeItem->geometry().marginsAdded(m);
            // The corrected rect may have moved the area's corner, and the offset for all items is
            // taken from that corner.
            cur = measureSelf();
        }
        origin = cur.topLeft();
        // Every item moves by the same offset: the container's bounds take
        // all its children again at once.
        if (!(mode & Measure) && (rect.left() != origin.x() || rect.top() != origin.y())) {
            const StyleObjectLayout *layout = nearestObjectLayout(this);
            if (StyleShapeContainer *container = StyleShapeContainer::cast(layout ? layout->container() : nullptr))
                container->allChildrenChanging();
        }
        // Measured just after the self measure, from the same items: every
        // one a shape's outside a mask, so each counts, the loop below joins
        // the rects that measure took, moved.
        if ((mode & Measure) && keptSourcesHold()) {
            const QPointF offset = rect.topLeft() - origin;
            VHLayoutBounds joined;
            for (const QRectF &source : selfSources.rects)
                joined.join(source.translated(offset));
            return joined.rect();
        }
    }

    ItemBounds joined;
    // A reference, so each pass of the loop sees the bounds as widened by the counted items before
    // it.
    const VHLayoutBounds &bounds = joined.counted;
    for (VHLayoutItem *entry : std::as_const(m_items)) {
        VHStyleShapeLayoutItem *item = shapeItem(entry);
        if (!item)
            continue;
        QRectF itemRect;
        if (scalable) {
            const StyleCanonicalSize r = placeChild(this, item, framed, fromCanonical, rect);
            itemRect = QRectF(r.canonicalLeft, r.canonicalTop, r.canonicalWidth, r.canonicalHeight)
                           .translated(rect.topLeft());
            if (!framed) {
                // The first counted item sets the bounds as it is; later ones are pulled to them
                // on sides where they have a canonical margin, and only on an axis where rect
                // exceeds the reference size.
                if ((mode & Measure) && bounds.set) {
                    // Items that do not touch a side must not widen the measured area.
                    const StyleCanonicalSize cv = canonicalOf(item);
                    const QSizeF ref = fromCanonical ? canonicalExtent(cv) : m_geometry.size();
                    if (rect.width() > ref.width()) {
                        if (!isTiny(cv.canonicalLeft))
                            itemRect.setLeft(bounds.left);
                        if (!isTiny(cv.canonicalRight))
                            itemRect.setRight(bounds.right);
                    }
                    if (rect.height() > ref.height()) {
                        if (!isTiny(cv.canonicalTop))
                            itemRect.setTop(bounds.top);
                        if (!isTiny(cv.canonicalBottom))
                            itemRect.setBottom(bounds.bottom);
                    }
                }
                joined.join(itemRect, item->isExcludedFromBounds());
            }
        } else {
            // The active item starts from its requested, perhaps corrected, rect; since origin was
            // measured with that same rect, one offset suits every item.
            const QRectF &source = item == m_activeItem ? m_activeRect : item->geometry();
            itemRect = source.translated(rect.topLeft() - origin);
            joined.join(itemRect, item->isExcludedFromBounds());
        }
        if (!(mode & Measure))
            item->place(itemRect, mode);
    }
    // A frame's size does not depend on its items, so they were placed without being joined.
    if (framed)
        return rect;
    return joined.rect();
}
