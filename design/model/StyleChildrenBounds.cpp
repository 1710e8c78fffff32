#include "design/model/StyleChildrenBounds.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleShape.h"

#include <QScopeGuard>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// A shape child's part with its extents taken from rect (either orientation).
StyleChildExtents extentsOf(const QRectF &rect)
{
    StyleChildExtents part;
    part.shape = true;
    part.values[0] = std::min(rect.left(), rect.right());
    part.values[1] = std::max(rect.left(), rect.right());
    part.values[2] = std::min(rect.top(), rect.bottom());
    part.values[3] = std::max(rect.top(), rect.bottom());
    return part;
}

// layoutIn's steps, inline where every child's part is taken.
Q_ALWAYS_INLINE StyleChildExtents layoutExtents(const StyleShape *shape, const QRectF &layoutRect)
{
    StyleChildExtents part = extentsOf(layoutRect);
    const int alignment = shape->constraint().alignment();
    const bool docked = alignment != StyleShapeConstraint::AlignNone;
    const bool vertical =
        alignment == StyleShapeConstraint::AlignTop || alignment == StyleShapeConstraint::AlignBottom;
    part.countsX = shape->isVisible() || !docked || vertical;
    part.countsY = shape->isVisible() || !docked || !vertical;
    part.fits = !docked && layoutRect.width() >= 0.0 && layoutRect.height() >= 0.0;
    return part;
}

} // namespace

namespace {

// layoutOf's steps, for the bounds that take every child's part at once
// without a call through their measure for each.
inline StyleChildExtents layoutPart(const StyleObject *child)
{
    const StyleShape *shape = StyleShape::cast(child);
    return shape ? layoutExtents(shape, shapeLayoutRect(shape, shape->rect(), true))
                 : StyleChildExtents();
}

bool isNegativeZero(double value)
{
    return value == 0.0 && std::signbit(value);
}

// A zero edge reached by several children keeps the sign the walk finds
// first; when their signs differ, only the walk can tell which.
bool settleZero(double &edge, int count, int negativeZeros)
{
    if (edge != 0.0)
        return true;
    if (negativeZeros == count)
        edge = -0.0;
    else if (negativeZeros == 0)
        edge = 0.0;
    else
        return false;
    return true;
}

// One side of an edge takes a child's value: one beyond the side replaces
// it, an equal one counts there. False where a zero side is then reached at
// both signs.
template<typename Beyond>
inline bool joinSide(double value, double &side, int &count, int &negativeZeros, Beyond beyond)
{
    if (beyond(value, side)) {
        side = value;
        count = 1;
        negativeZeros = isNegativeZero(value) ? 1 : 0;
        return true;
    }
    if (value != side)
        return true;
    ++count;
    negativeZeros += isNegativeZero(value) ? 1 : 0;
    return side != 0.0 || negativeZeros == 0 || negativeZeros == count;
}

} // namespace

// Every join of a part takes these steps: inline wherever parts are joined.
Q_ALWAYS_INLINE bool StyleChildrenBounds::Tracker::addTo(Edge &edge, double low, double high)
{
    if (edge.joined == 0) {
        edge.low = low;
        edge.high = high;
        edge.lowCount = 1;
        edge.highCount = 1;
        edge.lowNegativeZeros = isNegativeZero(low) ? 1 : 0;
        edge.highNegativeZeros = isNegativeZero(high) ? 1 : 0;
        edge.joined = 1;
        return true;
    }
    ++edge.joined;
    // Ties keep the value found first, as the walk's min and max do.
    const bool lowOk = joinSide(low, edge.low, edge.lowCount, edge.lowNegativeZeros, std::less<>());
    const bool highOk = joinSide(high, edge.high, edge.highCount, edge.highNegativeZeros, std::greater<>());
    return lowOk && highOk;
}

Q_ALWAYS_INLINE bool StyleChildrenBounds::Tracker::add(Edge *edges, const StyleChildExtents &part)
{
    bool ok = true;
    if (part.countsX)
        ok = addTo(edges[0], part.values[0], part.values[1]) && ok;
    if (part.countsY)
        ok = addTo(edges[1], part.values[2], part.values[3]) && ok;
    return ok;
}

StyleChildExtents StyleChildExtents::layoutOf(const StyleObject *child)
{
    return layoutPart(child);
}

StyleChildExtents StyleChildExtents::layoutIn(const StyleShape *shape, const QRectF &layoutRect)
{
    return layoutExtents(shape, layoutRect);
}

StyleChildExtents StyleChildExtents::paintedOf(const StyleObject *child)
{
    const StyleShape *shape = StyleShape::cast(child);
    if (!shape)
        return StyleChildExtents();
    const StyleObjectPaintInfo *info = shape->paintInfo(StyleObject::GeometryPart);
    const QRectF &bounding = info ? info->paintedBounds() : StyleObject::emptyRect();
    // Most children are unrotated: their transform is a plain translation,
    // which needs no matrix.
    StyleChildExtents part = extentsOf(shape->rotation() == 0.0 ? bounding.translated(shape->x(), shape->y())
                                                                 : objectTransform(shape, true).mapRect(bounding));
    part.countsX = true;
    part.countsY = true;
    return part;
}

bool StyleChildExtents::sameAs(const StyleChildExtents &other) const
{
    // Bit for bit, so that zeros of either sign and the flags count.
    return std::memcmp(values, other.values, sizeof values) == 0 && countsX == other.countsX
        && countsY == other.countsY && shape == other.shape;
}

bool StyleChildExtents::isOrdered() const
{
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(values[i]))
            return false;
    }
    return true;
}

bool StyleChildrenBounds::Tracker::needParts()
{
    if (m_partsKept)
        return false;
    // The first report: from now on this container's children change, and the
    // next walk keeps their parts.
    m_keepParts = true;
    listChanged();
    return true;
}

void StyleChildrenBounds::Tracker::queueChanged(StyleObject *child)
{
    if (needParts())
        return;
    // Children the bounds do not hold add nothing; a queued one is queued once.
    Part *it = m_parts.find(child);
    if (!it || it->pending)
        return;
    // A container whose bounds nobody asks for must not collect forever.
    if (qsizetype(m_changed.size()) > m_parts.size() + 64) {
        listChanged();
        return;
    }
    it->pending = true;
    m_changed.push_back(child);
}

void StyleChildrenBounds::Tracker::allChanging()
{
    forgetFindings();
    if (m_walk || needParts())
        return;
    m_allChanged = true;
}

void StyleChildrenBounds::Tracker::listChanged()
{
    forgetFindings();
    m_walk = true;
    m_allChanged = false;
    m_changed.clear();
    m_added = 0;
}

void StyleChildrenBounds::Tracker::childAdded(StyleObject *child)
{
    forgetFindings();
    if (m_walk || needParts())
        return;
    // Its part is taken with the changed ones; the order of the list only
    // matters for mixed zero edges, which adding detects. Many new children
    // at once are cheaper walked.
    if (m_added >= 64) {
        listChanged();
        return;
    }
    ++m_added;
    Part &part = m_parts[child];
    if (part.pending)
        return;
    part.pending = true;
    m_changed.push_back(child);
}

void StyleChildrenBounds::Tracker::childRemoved(StyleObject *child)
{
    forgetFindings();
    if (m_walk || needParts())
        return;
    // Its queue entry stays: finding no part, it is passed over. A child
    // never held gives a part that never joined.
    const Part part = m_parts.take(child);
    if (part.joined && !remove(m_edges, part.extents))
        listChanged();
}

void StyleChildrenBounds::Tracker::childMoved()
{
    forgetFindings();
    if (m_walk)
        return;
    // Reordering changes nothing unless an edge holds zeros of both signs.
    for (const Edge &edge : m_edges) {
        if (mixesZeros(edge)) {
            listChanged();
            return;
        }
    }
}

QRectF StyleChildrenBounds::Tracker::rect(const QList<StyleObject *> &children)
{
    // Content placed whole is taken whole. Every child is then measured
    // as it stands: whether all fit the bounds is known at little cost. A
    // fitting part's low margins take no sign, its layout rect's low sides
    // not lying below the bounds' lows; its high ones take none where the
    // bounds' far sides, low plus extent, reach the highest high side, the
    // subtractions being monotone.
    if (!m_walk && m_allChanged) {
        bool allFit = false;
        if (!takeAll(allFit)) {
            m_walk = true;
        } else if (allFit && !m_walk && m_changed.empty() && !children.isEmpty()
                   && m_parts.size() == children.size()) {
            const QRectF bounds = result();
            m_fits = bounds.right() >= m_edges[0].high && bounds.bottom() >= m_edges[1].high;
        }
    }
    // Where half the children or more were reported (a group's content
    // shifted whole), the parts are taken without swapping each in the edges,
    // which for such a shift soon cannot tell an emptied one anyway: the
    // edges are joined from the parts afterwards.
    if (!m_walk && !m_changed.empty() && !takeChanged(2 * qsizetype(m_changed.size()) >= children.size()))
        m_walk = true;
    if (m_walk && !rebuild(children)) {
        QRectF painted;
        const QRectF layout = childrenRect(children, painted);
        return m_measure == &StyleChildExtents::paintedOf ? painted : layout;
    }
    return result();
}

std::optional<QRectF> StyleChildrenBounds::Tracker::rectWith(const QList<StyleObject *> &children,
                                                             const StyleObject *child, const StyleChildExtents &moved)
{
    if (!moved.isOrdered())
        return std::nullopt;
    // Brings every part up to date first: the answer is about the bounds as
    // they will be asked for.
    (void)rect(children);
    Edge edges[2] = {m_edges[0], m_edges[1]};
    // The same swap the child's report will make: new part in, old part out.
    const Part *it = m_walk ? nullptr : m_parts.find(child);
    if (it && it->joined && !it->pending && moved.shape && add(edges, moved)
        && remove(edges, it->extents))
        return rectOf(edges);
    // The child alone on an edge it leaves, say: the kept parts joined
    // again, or, where their order counts, walked as rebuild walks.
    edges[0] = edges[1] = Edge();
    if (it && it->joined && moved.shape && m_changed.empty() && joinParts(edges, child, moved)) {
        m_joinedChild = child;
        m_joinedPart = moved;
        m_joinedEdges[0] = edges[0];
        m_joinedEdges[1] = edges[1];
        return rectOf(edges);
    }
    edges[0] = edges[1] = Edge();
    if (!joinAll(children, edges, child, moved, nullptr))
        return std::nullopt;
    return rectOf(edges);
}

bool StyleChildrenBounds::Tracker::takeChanged(bool rejoinAll)
{
    const StyleObject *joinedChild = m_joinedChild;
    forgetFindings();
    // The queue is taken whole, as a measure may report again; its room
    // comes back for the next one.
    std::vector<StyleObject *> changed = std::move(m_spare);
    changed.swap(m_changed);
    m_added = 0;
    const auto done = qScopeGuard([&] {
        changed.clear();
        m_spare = std::move(changed);
    });
    // Once an edge can no longer be told, the rest of the parts are still
    // taken, and the edges joined again from the parts alone.
    bool edgesKnown = !rejoinAll;
    for (StyleObject *child : std::as_const(changed)) {
        Part *it = m_parts.find(child);
        // Removed since it was queued, or queued twice.
        if (!it || !it->pending)
            continue;
        it->pending = false;
        const StyleChildExtents part = m_measure(child);
        if (!it->joined) {
            // A new child that adds nothing stays out.
            if (!part.shape) {
                (void)m_parts.take(child);
                continue;
            }
            if (!part.isOrdered())
                return false;
            edgesKnown = edgesKnown && add(m_edges, part);
            it->extents = part;
            it->joined = true;
            continue;
        }
        // Most children reported after a placement stand where they stood:
        // swapping a part for an equal one changes no edge.
        if (part.sameAs(it->extents))
            continue;
        if (!part.isOrdered())
            return false;
        // The new part goes in before the old one leaves: a child moving
        // outwards past its own edge needs no walk.
        edgesKnown = edgesKnown && add(m_edges, part) && remove(m_edges, it->extents);
        it->extents = part;
    }
    if (edgesKnown)
        return true;
    // The one child changed stands where rectWith last foresaw it, nothing
    // else having changed since: the parts it joined then are those of now.
    if (joinedChild && changed.size() == 1 && changed.front() == joinedChild) {
        const Part *it = m_parts.find(joinedChild);
        if (it && it->joined && it->extents.sameAs(m_joinedPart)) {
            m_edges[0] = m_joinedEdges[0];
            m_edges[1] = m_joinedEdges[1];
            return true;
        }
    }
    return rejoin();
}

bool StyleChildrenBounds::Tracker::takeAll(bool &allFit)
{
    m_allChanged = false;
    forgetFindings();
    allFit = true;
    // Whatever was queued is among the parts taken here; a measure below
    // may queue again.
    m_changed.clear();
    m_added = 0;
    // As takeChanged followed by rejoin, in one pass over the parts. A part
    // not reported holds what measuring its child gives: a child's geometry
    // is dropped only with a report, so a kept one is answered as it stands.
    Edge edges[2];
    const bool layout = m_measure == &StyleChildExtents::layoutOf;
    for (qsizetype i = 0; i < m_parts.size();) {
        StyleObject *child = const_cast<StyleObject *>(m_parts.childAt(i));
        m_parts.partAt(i).pending = false;
        StyleChildExtents part;
        const StyleShape *shape = layout ? StyleShape::cast(child) : nullptr;
        const StyleObjectPaintInfo *info = shape ? shape->existingPaintInfo() : nullptr;
        if (info && (info->validParts() & StyleObject::GeometryPart)) {
            // A rect already measured is read without a call: nothing can
            // report meanwhile.
            part = layoutExtents(shape, shapeLayoutRect(shape, info->rect(), true));
        } else {
            part = layout ? layoutPart(child) : m_measure(child);
            // A measure may report again: the part is found by its index
            // again, and a list changed meanwhile is walked.
            if (i >= m_parts.size() || m_parts.childAt(i) != child)
                return false;
        }
        Part &it = m_parts.partAt(i);
        if (!it.joined) {
            // A new child that adds nothing stays out; the last part takes its place.
            if (!part.shape) {
                (void)m_parts.take(child);
                continue;
            }
            it.joined = true;
        }
        if (!part.isOrdered())
            return false;
        it.extents = part;
        add(edges, part);
        allFit = allFit && part.fits;
        ++i;
    }
    if (mixesZeros(edges[0]) || mixesZeros(edges[1]))
        return false;
    m_edges[0] = edges[0];
    m_edges[1] = edges[1];
    return true;
}

bool StyleChildrenBounds::Tracker::rejoin()
{
    Edge edges[2];
    if (!joinParts(edges, nullptr, StyleChildExtents()))
        return false;
    m_edges[0] = edges[0];
    m_edges[1] = edges[1];
    return true;
}

bool StyleChildrenBounds::Tracker::joinParts(Edge *edges, const StyleObject *child,
                                             const StyleChildExtents &moved) const
{
    // Current parts joined in any order give the walk's edges, but where
    // zeros of both signs tie on an edge, whose sign the walk's order decides.
    m_parts.forEach([&](const StyleObject *owner, const Part &part) {
        if (part.joined)
            add(edges, owner == child ? moved : part.extents);
    });
    return !mixesZeros(edges[0]) && !mixesZeros(edges[1]);
}

bool StyleChildrenBounds::Tracker::rebuild(const QList<StyleObject *> &children)
{
    m_allChanged = false;
    forgetFindings();
    for (Edge &edge : m_edges)
        edge = Edge();
    m_parts.clear();
    m_changed.clear();
    m_added = 0;
    m_partsKept = false;
    if (!joinAll(children, m_edges, nullptr, StyleChildExtents(), m_keepParts ? &m_parts : nullptr)) {
        m_parts.clear();
        m_walk = true;
        return false;
    }
    m_partsKept = m_keepParts;
    m_walk = false;
    return true;
}

bool StyleChildrenBounds::Tracker::joinAll(const QList<StyleObject *> &children, Edge *edges,
                                           const StyleObject *child, const StyleChildExtents &moved,
                                           PartTable *kept) const
{
    // Last to first, as the bounds were always joined: where children tie on
    // an edge at zero, the sign of that zero comes from the same child.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        const StyleChildExtents part = child && children.at(i) == child ? moved : m_measure(children.at(i));
        if (!part.shape)
            continue;
        // Joins of NaN or infinite values depend on the order.
        if (!part.isOrdered())
            return false;
        add(edges, part);
        if (kept) {
            Part &entry = (*kept)[children.at(i)];
            entry.extents = part;
            entry.joined = true;
        }
    }
    return true;
}

bool StyleChildrenBounds::Tracker::removeFrom(Edge &edge, double low, double high)
{
    --edge.joined;
    if (edge.joined == 0) {
        edge = Edge();
        return true;
    }
    if (low == edge.low) {
        edge.lowNegativeZeros -= isNegativeZero(low) ? 1 : 0;
        if (--edge.lowCount == 0 || !settleZero(edge.low, edge.lowCount, edge.lowNegativeZeros))
            return false;
    }
    if (high == edge.high) {
        edge.highNegativeZeros -= isNegativeZero(high) ? 1 : 0;
        if (--edge.highCount == 0 || !settleZero(edge.high, edge.highCount, edge.highNegativeZeros))
            return false;
    }
    return true;
}

bool StyleChildrenBounds::Tracker::remove(Edge *edges, const StyleChildExtents &part)
{
    bool ok = true;
    if (part.countsX)
        ok = removeFrom(edges[0], part.values[0], part.values[1]) && ok;
    if (part.countsY)
        ok = removeFrom(edges[1], part.values[2], part.values[3]) && ok;
    return ok;
}

std::size_t StyleChildrenBounds::Tracker::PartTable::slotOf(const StyleObject *child) const
{
    // Fibonacci hashing of the address: allocations differ in their middle bits.
    return std::size_t((quint64(quintptr(child)) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

std::size_t StyleChildrenBounds::Tracker::PartTable::probe(const StyleObject *child) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = slotOf(child);
    while (m_slots[slot] >= 0 && m_entries[std::size_t(m_slots[slot])].child != child)
        slot = (slot + 1) & mask;
    return slot;
}

StyleChildrenBounds::Tracker::Part *StyleChildrenBounds::Tracker::PartTable::find(const StyleObject *child)
{
    if (m_entries.empty())
        return nullptr;
    const std::int32_t index = m_slots[probe(child)];
    return index >= 0 ? &m_entries[std::size_t(index)].part : nullptr;
}

StyleChildrenBounds::Tracker::Part &StyleChildrenBounds::Tracker::PartTable::operator[](const StyleObject *child)
{
    if (2 * (m_entries.size() + 1) > m_slots.size())
        grow();
    const std::size_t slot = probe(child);
    if (m_slots[slot] < 0) {
        m_slots[slot] = std::int32_t(m_entries.size());
        m_entries.push_back(Entry{child, Part()});
    }
    return m_entries[std::size_t(m_slots[slot])].part;
}

StyleChildrenBounds::Tracker::Part StyleChildrenBounds::Tracker::PartTable::take(const StyleObject *child)
{
    if (m_entries.empty())
        return Part();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = probe(child);
    const std::int32_t index = m_slots[hole];
    if (index < 0)
        return Part();
    const Part part = m_entries[std::size_t(index)].part;
    // Closes the hole in the probe sequence: a later entry moves back into it
    // unless its home slot lies cyclically after the hole.
    m_slots[hole] = -1;
    for (std::size_t next = (hole + 1) & mask; m_slots[next] >= 0; next = (next + 1) & mask) {
        const std::size_t home = slotOf(m_entries[std::size_t(m_slots[next])].child);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_slots[hole] = m_slots[next];
            m_slots[next] = -1;
            hole = next;
        }
    }
    // The last part fills the taken one's place.
    const std::size_t last = m_entries.size() - 1;
    if (std::size_t(index) != last) {
        m_slots[probe(m_entries[last].child)] = index;
        m_entries[std::size_t(index)] = m_entries[last];
    }
    m_entries.pop_back();
    return part;
}

void StyleChildrenBounds::Tracker::PartTable::clear()
{
    m_entries.clear();
    std::fill(m_slots.begin(), m_slots.end(), -1);
}

void StyleChildrenBounds::Tracker::PartTable::grow()
{
    const std::size_t size = std::max<std::size_t>(16, 2 * m_slots.size());
    m_shift = 64 - std::countr_zero(size);
    m_slots.assign(size, -1);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_slots[probe(m_entries[i].child)] = std::int32_t(i);
}

bool StyleChildrenBounds::Tracker::mixesZeros(const Edge &edge)
{
    return (edge.low == 0.0 && edge.lowNegativeZeros != 0 && edge.lowNegativeZeros != edge.lowCount)
        || (edge.high == 0.0 && edge.highNegativeZeros != 0 && edge.highNegativeZeros != edge.highCount);
}

QRectF StyleChildrenBounds::Tracker::rectOf(const Edge *edges)
{
    const Edge &x = edges[0];
    const Edge &y = edges[1];
    if (x.joined == 0 && y.joined == 0)
        return QRectF();
    return QRectF(x.joined ? x.low : 0.0, y.joined ? y.low : 0.0, x.joined ? x.high - x.low : 0.0,
                  y.joined ? y.high - y.low : 0.0);
}
