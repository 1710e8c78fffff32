/*
 * Lines up items along one axis, horizontal or vertical, and shares the available length among
 * them. The geometry, spacing and canonical sums gathered by a refresh are the basis on which
 * distribute works out a size and a following gap for each item. arrange then walks forward
 * through these records to place the items, while itemRectFor uses them to grow a child's rect out
 * to the rect of the whole row. The records are stale if the items were not refreshed first, since
 * distribute reads stored geometries rather than measuring.
 */
#include "design/model/VHRowLayout.h"

#include "design/model/VHLayoutBounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

using VHLayoutMath::isTiny;

namespace {

// Reads and writes sizes and rects along the row's main axis and across it.
struct Axis
{
    bool vertical;

    double main(const QSizeF &s) const { return vertical ? s.height() : s.width(); }
    double cross(const QSizeF &s) const { return vertical ? s.width() : s.height(); }
    void setMain(QSizeF &s, double v) const { vertical ? s.setHeight(v) : s.setWidth(v); }
    void setCross(QSizeF &s, double v) const { vertical ? s.setWidth(v) : s.setHeight(v); }
    QSizeF make(double mainValue, double crossValue) const
    {
        return vertical ? QSizeF(crossValue, mainValue) : QSizeF(mainValue, crossValue);
    }
    double start(const QRectF &r) const { return vertical ? r.top() : r.left(); }
    double end(const QRectF &r) const { return vertical ? r.bottom() : r.right(); }
};

// The item's size hint for size: the cross extent always follows it, the
// main one where it differs, which fixes the item's share. Returns whether it
// did.
bool takeHint(const Axis &ax, VHLayoutItem *item, QSizeF &size)
{
    const QSizeF hint = item->sizeHint(size);
    if (!VHLayoutMath::fuzzyEqual(ax.cross(hint), ax.cross(size)))
        ax.setCross(size, ax.cross(hint));
    if (VHLayoutMath::fuzzyEqual(ax.main(hint), ax.main(size)))
        return false;
    ax.setMain(size, ax.main(hint));
    return true;
}

// Shared by all rows. Relaxed ordering is enough because the flag guards no other data.
std::atomic<bool> loneShareOut{true};

} // namespace

VHRowLayout::~VHRowLayout() = default;

void VHRowLayout::setLoneShareOut(bool on)
{
    loneShareOut.store(on, std::memory_order_relaxed);
}

QRectF VHRowLayout::measureGeometry(double &spacing, double &autoGap)
{
    spacing = 0.0;
    autoGap = 0.0;
    if (m_items.isEmpty())
        return QRectF();
    const Axis ax{m_orientation == Vertical};
    // The row starts where its first item stands, even if that item is empty.
    const QPointF topLeft = m_items.first()->geometry().topLeft();
    double mainSum = 0.0;
    double crossMax = 0.0;
    double fixedSum = 0.0;
    double autoSum = 0.0;
    int autoCount = 0;
    const VHLayoutItem *previous = nullptr;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const VHLayoutItem *item = m_items.at(i);
        const QRectF &g = item->geometry();
        // An empty item still counts for the cross extent, though it adds neither length nor gap.
        // The first item seeds the maximum, so a negative extent is not lost to a starting 0.
        crossMax = i == 0 ? ax.cross(g.size()) : std::max(ax.cross(g.size()), crossMax);
        if (item->isEmpty())
            continue;
        double gap = 0.0;
        // A gap belongs to the item before it and exists only once a further non-empty item
        // follows. A negative spacing marks it as automatic. Widths 10, 20 and 30, with a spacing
        // of 5 after the first and an automatic gap standing at 8 after the second, give a length
        // of 73, a spacing of 5 and an autoGap of 8.
        if (previous && !previous->isLayout()) {
            if (previous->spacing() >= 0) {
                gap = previous->spacing();
                fixedSum += gap;
            } else {
                ++autoCount;
                // Overlapping neighbours count as a gap of 0, so they don't shorten the row.
                gap = std::max(ax.start(g) - ax.end(previous->geometry()), 0.0);
                autoSum += gap;
            }
        }
        mainSum += ax.main(g.size()) + gap;
        previous = item;
    }
    spacing = fixedSum;
    autoGap = autoCount ? autoSum / autoCount : 0.0;
    return QRectF(topLeft, ax.make(mainSum, crossMax));
}

void VHRowLayout::computeCanonicalSize(QSizeF &magnitude, QSizeF &size)
{
    const Axis ax{m_orientation == Vertical};
    double magMain = 0.0, magCross = 0.0, sizeMain = 0.0, sizeCross = 0.0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const VHLayoutItem *item = m_items.at(i);
        const QSizeF &cv = item->canonicalSize();
        // Magnitudes are summed without sign to serve as weights, sizes with sign to serve as the
        // extent: canonical values of 30 and -10 give a magnitude of 40 but a size of 20.
        const double aMain = std::fabs(ax.main(cv));
        const double aCross = std::fabs(ax.cross(cv));
        if (i == 0) {
            magCross = aCross;
            sizeCross = ax.cross(cv);
        } else {
            magCross = std::max(magCross, aCross);
            sizeCross = std::max(sizeCross, ax.cross(cv));
        }
        if (!item->isEmpty()) {
            magMain += aMain;
            sizeMain += ax.main(cv);
        }
    }
    magnitude = ax.make(magMain, magCross);
    size = ax.make(sizeMain, sizeCross);
}

void VHRowLayout::computeMinMax()
{
    const Axis ax{m_orientation == Vertical};
    QSizeF minimum(MinimumExtent, MinimumExtent);
    QSizeF maximum(MaximumExtent, MaximumExtent);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        VHLayoutItem *item = m_items.at(i);
        const QSizeF itemMin = item->minimumSize();
        const QSizeF itemMax = item->maximumSize();
        if (i == 0) {
            minimum = itemMin;
            maximum = itemMax;
            continue;
        }
        // Along the row the limits add up; across it the tightest ones win, the largest minimum
        // and the smallest maximum. The summed maximum is capped, so two unlimited items still
        // give MaximumExtent and not twice that.
        ax.setMain(minimum, ax.main(minimum) + ax.main(itemMin));
        ax.setCross(minimum, std::max(ax.cross(minimum), ax.cross(itemMin)));
        ax.setMain(maximum, std::min(ax.main(maximum) + ax.main(itemMax), MaximumExtent));
        ax.setCross(maximum, std::min(ax.cross(maximum), ax.cross(itemMax)));
    }
    m_minimumSize = minimum;
    m_maximumSize = maximum;
    m_dirty = false;
}

QSizeF VHRowLayout::distribute(const QSizeF &available, Shares &records, int mode)
{
    const Axis ax{m_orientation == Vertical};
    const qsizetype count = m_items.size();
    // A row holds a few parts: the records are made in the room on the
    // stack, without the array's general reallocation.
    if (!records.isEmpty())
        records.clear();
    for (qsizetype i = 0; i < count; ++i)
        records.append(Share());

    // Measuring works from the canonical values too, whether or not FromCanonical is set.
    const bool fromCanonical = (mode & (Measure | FromCanonical)) != 0;
    const bool scalable = isScalable();
    // itemRectFor passes -1 as the main extent when the row's length is unknown and has to follow
    // from the active item's rect.
    const bool sizeFromActive = ax.main(available) == -1.0;
    QSizeF delta = available - m_geometry.size();
    // A container's row mostly holds its central area alone, placed without
    // rescaling: the item takes its own size, as the share-out below gives it.
    if (count == 1 && !scalable && !isStretch(m_items.at(0)) && loneShareOut.load(std::memory_order_relaxed))
        return distributeLone(available, records[0], sizeFromActive, delta);
    // The weight of the items still open to sharing; it shrinks as items become fixed.
    double total = ax.main(m_canonicalMagnitude);

    // The central area without canonical extent takes what the others leave.
    qsizetype stretch = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const VHLayoutItem *item = m_items.at(i);
        // Only layouts are searched: the first shape ends the search, so a row that starts with
        // shapes has no stretched item.
        if (!item->isLayout())
            break;
        if (item->isCentral()) {
            if (item->canonicalMagnitude() == QSizeF(0, 0)) // exactly
                stretch = i;
            break;
        }
    }
    if (stretch >= 0) {
        // Marked as fixed beforehand so that the passes skip it; its size is set from the
        // remainder once the others are known.
        records[stretch].fixed = true;
        if (!m_activeItem) {
            QSizeF grown = m_geometry.size();
            QSizeF target = available;
            const QSizeF stretchSize = m_items.at(stretch)->geometry().size();
            // A negative extent means the other parts already need more than the row has. That
            // shortage is used up before they grow: with a row of 100 and a central width of -20,
            // grown is 120, so 130 on offer gives a delta of 10 and 110 gives 0.
            if (stretchSize.width() < 0) {
                grown.setWidth(grown.width() + std::fabs(stretchSize.width()));
                target.setWidth(std::max(grown.width(), target.width()));
            }
            if (stretchSize.height() < 0) {
                grown.setHeight(grown.height() + std::fabs(stretchSize.height()));
                target.setHeight(std::max(grown.height(), target.height()));
            }
            delta = target - grown;
        }
    }

    const VHLayoutItem *active = m_activeItem;

    // Emptiness and spacing do not change during a share-out: whether an
    // automatic gap comes before each item is known up front.
    QVarLengthArray<char, 8> empty(count);
    int gapCount = 0;
    {
        const VHLayoutItem *previous = nullptr;
        for (qsizetype i = 0; i < count; ++i) {
            const VHLayoutItem *item = m_items.at(i);
            empty[i] = item->isEmpty();
            if (empty[i])
                continue;
            if (previous && !previous->isLayout() && previous->spacing() < 0)
                ++gapCount;
            previous = item;
        }
    }

    // Each pass walks the records that are not fixed yet, in item order, and
    // starts again when one more becomes fixed. Only the last, complete pass
    // sums up; fixed records keep their sizes, so the sum is taken at the end.
    QVarLengthArray<qsizetype, 9> next(count + 1);
    for (qsizetype i = 0; i <= count; ++i)
        next[i] = i + 1; // next[count] is the head of the unfixed chain
    const qsizetype head = count;
    // Fixed records are unlinked as they are met, so later passes don't step over them again.
    // Starting from head yields the first open record, and a result of count means that none is
    // left.
    auto unfixedAfter = [&](qsizetype from) {
        qsizetype i = next[from];
        while (i < count && records[i].fixed)
            i = next[from] = next[i];
        return i;
    };
    next[head] = 0;

    double consumed = 0.0;
    // Not reset when a pass restarts: an item that became fixed isn't visited again, and its cross
    // extent must still count.
    double crossMax = -1.0;
    bool restart = true;
    // Each restart follows one more record becoming fixed, so there are at most count restarts.
    while (restart) {
        restart = false;
        for (qsizetype i = unfixedAfter(head); i < count; i = unfixedAfter(i)) {
            VHLayoutItem *item = m_items.at(i);
            Share &record = records[i];
            QSizeF size;
            ax.setCross(size, ax.cross(available));
            if (scalable) {
                // With no weight left to share by, the item keeps its base size instead of
                // dividing by zero.
                const double ratio = isTiny(total) ? 0.0 : ax.main(item->canonicalMagnitude()) / total;
                double k = 0.0;
                if (sizeFromActive) {
                    const double activeMagnitude = active ? ax.main(active->canonicalMagnitude()) : 0.0;
                    // Scales the active item's change up to the whole row. If it has 50 of a total
                    // of 200 and grows by 10, k is 4 and the row grows by 40, of which the active
                    // item's quarter is again 10.
                    k = isTiny(activeMagnitude) ? 0.0 : total / activeMagnitude;
                }
                if (fromCanonical) {
                    // What remains of the length after spacing and canonical sizes is shared by
                    // weight. For 200 on offer, a spacing of 10 and canonical sizes of 40 and 60,
                    // the base is 90 and the items get 76 and 114, which with the spacing fill the
                    // 200.
                    const double base = sizeFromActive && active
                        ? (ax.main(m_activeRect.size()) - ax.main(active->canonicalSize())) * k
                        : ax.main(available) - m_spacing - ax.main(m_canonicalSize);
                    ax.setMain(size, ax.main(item->canonicalSize()) + (base - consumed) * ratio);
                } else {
                    const double grow = sizeFromActive && active
                        ? (ax.main(m_activeRect.size()) - ax.main(active->geometry().size())) * k
                        : ax.main(delta) - consumed;
                    ax.setMain(size, ax.main(item->geometry().size()) + grow * ratio);
                }
            } else if (item == m_activeItem) {
                // Without rescaling, the active item alone absorbs the change and the others keep
                // their lengths.
                ax.setMain(size, sizeFromActive ? ax.main(m_activeRect.size())
                                                : ax.main(item->geometry().size()) + ax.main(delta));
            } else {
                ax.setMain(size, ax.main(item->geometry().size()));
            }

            bool becameFixed = takeHint(ax, item, size);
            crossMax = std::max(crossMax, ax.cross(size));
            // An empty item is settled on its first visit. Its magnitude was left out of the
            // canonical sum, so it must not be taken off total below.
            if (empty[i])
                becameFixed = true;
            record.size = size;
            if (becameFixed) {
                record.fixed = true;
                if (!empty[i]) {
                    // The fixed item's weight and the change it used up leave the pool. Two items
                    // of 50 offered 120 would grow by 10 each; if the first's hint stops it at 54,
                    // consumed is 4 and total 50, and the next pass gives the second the remaining
                    // 16, so 66.
                    total -= ax.main(item->canonicalMagnitude());
                    consumed += ax.main(size)
                        - (fromCanonical ? ax.main(item->canonicalSize()) : ax.main(item->geometry().size()));
                }
                restart = true;
                // Sizes worked out earlier in this pass used the old total and consumed, so the
                // open items are sized again from the start.
                break;
            }
        }
    }
    double sumMain = 0.0;
    for (const Share &record : std::as_const(records))
        sumMain += ax.main(record.size);

    if (stretch >= 0) {
        QSizeF size;
        if (!sizeFromActive) {
            // The remainder isn't clamped: it goes negative when the other items need more than is
            // available. Only rounding noise is snapped to 0.
            double mainValue = ax.main(available) - sumMain;
            double crossValue = ax.cross(available);
            if (isTiny(mainValue))
                mainValue = 0.0;
            if (isTiny(crossValue))
                crossValue = 0.0;
            size = ax.make(mainValue, crossValue);
        } else {
            // With the row's length unknown there is no remainder to take, so the item keeps its
            // current length, or none when working from canonical values.
            size = ax.make(fromCanonical ? 0.0 : ax.main(m_items.at(stretch)->geometry().size()),
                           ax.cross(available));
        }
        records[stretch].size = size;
        sumMain += ax.main(size);
    }

    if (gapCount > 0 || m_spacing > 0) {
        // Fixed spacing comes off first, then the automatic gaps split the rest evenly. Three
        // items of 20 in 100, with a fixed 10 after the first and an automatic gap after the
        // second, leave a gap of 30. Items that overfill the row get gaps of 0.
        sumMain += m_spacing;
        double gap = 0.0;
        if (gapCount > 0) {
            if (!sizeFromActive)
                gap = std::max(ax.main(available) - sumMain, 0.0) / gapCount;
            else
                gap = fromCanonical ? 0.0 : m_autoGap;
        }
        qsizetype previous = -1;
        for (qsizetype i = 0; i < count; ++i) {
            if (empty[i])
                continue;
            // The gap is written to the previous non-empty item once another one follows, so the
            // last one gets none and empty items in between are bridged.
            if (previous >= 0) {
                const VHLayoutItem *p = m_items.at(previous);
                double after = 0.0;
                if (!p->isLayout())
                    after = p->spacing() < 0 ? gap : std::max(p->spacing(), 0.0);
                records[previous].spacingAfter = after;
            }
            previous = i;
        }
    }

    // The main part includes fixed spacing but not the automatic gaps. The available cross extent
    // stands in when the passes found no usable one, as when the stretched item is alone.
    return ax.make(sumMain, crossMax >= 0 ? crossMax : ax.cross(available));
}

bool VHRowLayout::isStretch(const VHLayoutItem *item)
{
    return item->isLayout() && item->isCentral() && item->canonicalMagnitude() == QSizeF(0, 0); // exactly
}

QSizeF VHRowLayout::distributeLone(const QSizeF &available, Share &record, bool sizeFromActive, const QSizeF &delta)
{
    // distribute's steps for one item neither stretched nor rescaled, in its
    // order: no gap, one pass, the sums started from zero.
    const Axis ax{m_orientation == Vertical};
    VHLayoutItem *item = m_items.at(0);
    const bool empty = item->isEmpty();
    QSizeF size;
    ax.setCross(size, ax.cross(available));
    if (item == m_activeItem) {
        ax.setMain(size, sizeFromActive ? ax.main(m_activeRect.size())
                                        : ax.main(item->geometry().size()) + ax.main(delta));
    } else {
        ax.setMain(size, ax.main(item->geometry().size()));
    }
    // takeHint has to be the left operand: it also adjusts size, which an empty item needs as
    // well.
    const bool fixed = takeHint(ax, item, size) || empty;
    const double crossMax = std::max(-1.0, ax.cross(size));
    record.size = size;
    record.fixed = fixed;
    double sumMain = 0.0;
    sumMain += ax.main(size);
    if (m_spacing > 0)
        sumMain += m_spacing;
    return ax.make(sumMain, crossMax >= 0 ? crossMax : ax.cross(available));
}

QRectF VHRowLayout::arrange(const QRectF &rect, int mode)
{
    const bool vertical = m_orientation == Vertical;
    Shares records;
    const QSizeF total = distribute(rect.size(), records, mode);
    double pos = 0.0;
    VHLayoutBounds bounds, all;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        VHLayoutItem *item = m_items.at(i);
        QRectF r = vertical ? QRectF(rect.left(), rect.top() + pos, total.width(), records[i].size.height())
                            : QRectF(rect.left() + pos, rect.top(), records[i].size.width(), total.height());
        // When placing, the rect the item really took replaces the planned one, and the items
        // after it start from there.
        if (!(mode & Measure))
            r = item->arrange(r, mode);
        // An empty item takes no length but still joins the bounds at its position, so its cross
        // extent counts.
        if (item->isEmpty()) {
            if (vertical)
                r.setHeight(0);
            else
                r.setWidth(0);
        } else {
            pos += vertical ? r.height() : r.width();
        }
        pos += records[i].spacingAfter;
        all.join(r);
        if (!item->isExcludedFromBounds())
            bounds.join(r);
    }
    // When every item is excluded (a mask without mask shapes), all count.
    const VHLayoutBounds &used = bounds.set ? bounds : all;
    // The main extent is the distance walked, gaps and excluded items included; only the cross
    // extent comes from the joined bounds.
    return vertical ? QRectF(rect.topLeft(), QSizeF(used.width(), pos))
                    : QRectF(rect.topLeft(), QSizeF(pos, used.height()));
}

QRectF VHRowLayout::itemRectFor(VHLayoutItem *child, const QRectF &childRect, int mode)
{
    const bool vertical = m_orientation == Vertical;
    Shares records;
    // The sizes of the other items are derived from the active item and its rect, which must be
    // set beforehand; childRect provides only the cross extent here and the starting rect below.
    distribute(vertical ? QSizeF(childRect.width(), -1.0) : QSizeF(-1.0, childRect.height()), records, mode);
    QRectF out = childRect;
    double gap = 0.0;
    bool found = false;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        VHLayoutItem *item = m_items.at(i);
        if (item == child) {
            found = true;
            // Items before the child push the start edge outwards, those after it the end edge.
            // For a child from 100 to 130, a 10 wide item and a gap of 5 before it, and a gap of 8
            // and a 20 wide item after it, the start moves to 90 and then 85 and the end to 158, a
            // length of 73.
            if (vertical)
                out.setTop(out.top() - gap);
            else
                out.setLeft(out.left() - gap);
            gap = records[i].spacingAfter;
            continue;
        }
        // Skipping leaves gap untouched, so the spacing of the last non-empty item carries over to
        // the next one.
        if (item->isEmpty())
            continue;
        const QSizeF &s = records[i].size;
        if (vertical) {
            if (found)
                out.setBottom(out.bottom() + s.height() + gap);
            else
                out.setTop(out.top() - gap - s.height());
        } else {
            if (found)
                out.setRight(out.right() + s.width() + gap);
            else
                out.setLeft(out.left() - gap - s.width());
        }
        gap = records[i].spacingAfter;
    }
    return out;
}
