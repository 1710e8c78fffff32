/*
 * Supplies what the nodes of a layout tree share: cached size hints, lazily computed size limits,
 * and the two kinds of refresh. A refresh without canonical drops the cached values and measures
 * the geometry again. One with canonical only fills in the canonical sums, so it has to come
 * second, as the first kind zeroes them. The questions about scaling and framing are answered by
 * climbing the parents to the nearest object layout and looking at its container.
 */
#include "design/model/VHLayoutItem.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/VHLayout.h"

#include <cmath>

namespace VHLayoutMath {

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) * 1000000000000. <= std::min(std::fabs(a), std::fabs(b));
}

static bool componentEqual(double a, double b)
{
    // The relative test would accept 0 only against an exact 0, so rounding noise such as 1e-15 is
    // compared by its absolute difference.
    if (a == 0.0 || b == 0.0)
        return isTiny(a - b);
    return fuzzyEqual(a, b);
}

bool sizeEqual(const QSizeF &a, const QSizeF &b)
{
    return componentEqual(a.width(), b.width()) && componentEqual(a.height(), b.height());
}

} // namespace VHLayoutMath

VHLayoutItem::~VHLayoutItem() = default;

VHLayoutItem *VHLayoutItem::parentItem() const
{
    return m_parent;
}

QSizeF VHLayoutItem::sizeHint(const QSizeF &available)
{
    // The hint holds until resetValues puts both sizes back to -1 or another available size is
    // asked for; only the last one is kept.
    if (VHLayoutMath::sizeEqual(m_cachedAvailableSize, available))
        return m_cachedSizeHint;
    const QRectF r = arrange(QRectF(QPointF(0, 0), available), Measure);
    m_cachedSizeHint = r.size();
    m_cachedAvailableSize = available;
    return m_cachedSizeHint;
}

void VHLayoutItem::resetCache()
{
    resetValues();
}

void VHLayoutItem::refresh(bool canonical)
{
    if (canonical) {
        computeCanonicalSize(m_canonicalMagnitude, m_canonicalSize);
        return;
    }
    // Resetting also tells the parent that its items changed, so it must come before the new
    // measure, whose results it would otherwise wipe.
    resetCache();
    m_geometry = measureGeometry(m_spacing, m_autoGap);
}

void VHLayoutItem::computeCanonicalSize(QSizeF &magnitude, QSizeF &size)
{
    magnitude = QSizeF(0, 0);
    size = QSizeF(0, 0);
}

void VHLayoutItem::computeMinMax()
{
    m_minimumSize = QSizeF(MinimumExtent, MinimumExtent);
    m_maximumSize = QSizeF(MaximumExtent, MaximumExtent);
    // Clearing the flag lets later reads use the stored limits until markDirty is called again; an
    // override has to do the same.
    m_dirty = false;
}

QSizeF VHLayoutItem::minimumSize()
{
    if (m_dirty)
        computeMinMax();
    return m_minimumSize;
}

QSizeF VHLayoutItem::maximumSize()
{
    if (m_dirty)
        computeMinMax();
    return m_maximumSize;
}

QRectF VHLayoutItem::fitToSizeHint(const QRectF &rect)
{
    if (isEmpty())
        return rect;
    const QSizeF hint = sizeHint(rect.size());
    if (VHLayoutMath::sizeEqual(hint, rect.size()))
        return rect;
    return fitRect(rect, m_geometry, hint);
}

bool VHLayoutItem::isScalable() const
{
    const StyleObjectLayout *layout = nearestObjectLayout(this);
    if (!layout || layout->isInteractive())
        return false;
    if (!m_activeItem)
        return true;
    // During a placement only a hugging content-aware container rescales
    // its items around the moving one; a framed container keeps its size and
    // place, and the moving item alone takes the requested rect.
    const StyleObject *container = layout->container();
    const IStyleFrame *frame = container ? IStyleFrame::cast(container) : nullptr;
    return frame && frame->isContentAware() && !frame->isFrame();
}

bool VHLayoutItem::isFramed() const
{
    const StyleObjectLayout *layout = nearestObjectLayout(this);
    const StyleObject *container = layout ? layout->container() : nullptr;
    const IStyleFrame *frame = container ? IStyleFrame::cast(container) : nullptr;
    return frame && frame->isFrame();
}

StyleObjectLayout *nearestObjectLayout(const VHLayoutItem *item)
{
    // The search starts at item itself, so an object layout finds itself.
    for (const VHLayoutItem *current = item; current; current = current->parentItem()) {
        if (current->isObjectLayout())
            return static_cast<StyleObjectLayout *>(const_cast<VHLayoutItem *>(current));
    }
    return nullptr;
}
