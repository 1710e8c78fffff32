/*
 * Keeps a tree of rectangles inside a widget and paints it, finds the primitive under a point and
 * maps coordinates between levels. Each rectangle lies in its parent's content coordinates, which
 * start inside the parent's border and move with its scroll position. paint() and hitTest() walk
 * down with the same offsets and clips, so a child is hit where it is drawn; the child list is the
 * stacking order, last on top. Larger child lists are searched through a bucket index, built on
 * demand and dropped by placementChanged(). Deleting a primitive deletes its subtree.
 */
#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicControl_p.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace Kavrin {

namespace {

// Below this many children a hit test walks them all.
constexpr int ChildIndexThreshold = 32;
// Buckets per axis at most.
constexpr int MaxIndexBuckets = 1024;

} // namespace

// Buckets over the children's rectangles, so that a hit test looks only at
// the children that may hold the point. Children fixed on an axis, and those
// covering a large part of the others, are always looked at.
struct GraphicPrimitive::ChildIndex
{
    // United rectangles of the children that do not stay fixed, in the parent's content
    // coordinates; buckets are counted from its top left corner.
    QRect bounds;
    int bucketWidth = 1;
    int bucketHeight = 1;
    // Zero columns mean that no child was placed; bucket() tests this before it touches offsets,
    // which is empty then.
    int columns = 0;
    int rows = 0;
    // Positions in the child list, ascending within each bucket.
    std::vector<int> offsets;
    // One array for all buckets: bucket b owns the positions from offsets[b] up to, but not
    // including, offsets[b + 1].
    std::vector<int> entries;
    // Positions that bucket() does not report and hitTest() has to merge in. A child is in this
    // list or in buckets, never in both.
    std::vector<int> always;

    explicit ChildIndex(const QList<GraphicPrimitive *> &children);
    // The bucket's entries holding point; empty outside the bounds.
    std::pair<const int *, const int *> bucket(const QPoint &point) const;
};

// Works in passes: measure the children, choose the bucket grid, count the entries of each bucket,
// then fill them in. It reads the rectangles, the fixed flags and the list order, so the result is
// valid only until one of these changes.
GraphicPrimitive::ChildIndex::ChildIndex(const QList<GraphicPrimitive *> &children)
{
    // Summed in 64 bits, as the widths of many wide children together may exceed an int.
    qint64 widths = 0;
    qint64 heights = 0;
    int placed = 0;
    for (int i = 0; i < children.size(); ++i) {
        const GraphicPrimitive *child = children[i];
        if (child->m_fixedX || child->m_fixedY)
            always.push_back(i);
        // An empty rectangle holds no point and would only pull the averages down. A fixed child
        // is not placed because its position does not follow the scroll offset that the lookup
        // adds.
        if (child->m_fixedX || child->m_fixedY || child->m_rect.isEmpty())
            continue;
        bounds |= child->m_rect;
        widths += child->m_rect.width();
        heights += child->m_rect.height();
        ++placed;
    }
    // The list of fixed children is complete at this point, so hit tests still find them without
    // any buckets.
    if (placed == 0)
        return;
    // About one child per bucket, the buckets as large as an average child.
    const auto axis = [](int extent, qint64 average) {
        // For 100 rows of 200 by 32 pixels stacked without gaps, the width gives 200 / 200 = 1
        // column and the height 3200 / 32 = 100 rows.
        return int(std::clamp<qint64>(extent / std::max<qint64>(average, 1), 1, MaxIndexBuckets));
    };
    columns = axis(bounds.width(), widths / placed);
    rows = axis(bounds.height(), heights / placed);
    // Children of very different sizes: a few buckets per child at most.
    while (qint64(columns) * rows > 4 * qint64(placed) + 64) {
        // The larger count is halved, rounding up, so neither reaches 0. With 40 placed children
        // the limit is 224: 40 by 40 becomes 20 by 40, 20 by 20 and then 10 by 20, which is 200
        // and fits.
        if (columns >= rows)
            columns = (columns + 1) / 2;
        else
            rows = (rows + 1) / 2;
    }
    // Rounded up so that the last pixel still falls into the last bucket. A width of 10 in 3
    // columns gives 4, and 9 / 4 = 2 is the last column; rounded down to 3, pixel 9 would land in
    // column 3, past the end.
    bucketWidth = (bounds.width() + columns - 1) / columns;
    bucketHeight = (bounds.height() + rows - 1) / rows;
    const int total = columns * rows;
    // A child covering more buckets than this is not entered into them, which keeps the entries
    // few. With 100 buckets the limit is 25, with 20 buckets it is 16.
    const int largeSpan = std::max(16, total / 4);

    struct Span
    {
        int left, top, right, bottom;
    };
    // The default span ends before it starts, so in the fill pass the loops run zero times for
    // children that were skipped or found too large.
    std::vector<Span> spans(size_t(children.size()), Span{0, 0, -1, -1});
    std::vector<int> large;
    offsets.assign(size_t(total) + 1, 0);
    for (int i = 0; i < children.size(); ++i) {
        const GraphicPrimitive *child = children[i];
        if (child->m_fixedX || child->m_fixedY || child->m_rect.isEmpty())
            continue;
        // Relative to the bounds, so the divisions start at bucket 0 and see no negative values.
        // QRect's right and bottom are the last pixels inside: a child from 64 to 95 in buckets of
        // 32 covers only bucket 2.
        const QRect r = child->m_rect.translated(-bounds.topLeft());
        Span span{r.left() / bucketWidth, r.top() / bucketHeight, r.right() / bucketWidth, r.bottom() / bucketHeight};
        if ((span.right - span.left + 1) * (span.bottom - span.top + 1) > largeSpan) {
            large.push_back(i);
            continue;
        }
        spans[size_t(i)] = span;
        for (int row = span.top; row <= span.bottom; ++row) {
            for (int column = span.left; column <= span.right; ++column)
                ++offsets[size_t(row * columns + column) + 1];
        }
    }
    // Each count was stored one place further on, so the running sum turns the counts into start
    // positions. Counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (size_t b = 1; b < offsets.size(); ++b)
        offsets[b] += offsets[b - 1];
    entries.resize(size_t(offsets.back()));
    // The next free place of each bucket. A copy is advanced because offsets itself must keep the
    // starts for bucket().
    std::vector<int> fill(offsets.begin(), offsets.end() - 1);
    // Children are visited in list order, which is what makes the positions ascend within each
    // bucket; hitTest() relies on it.
    for (int i = 0; i < children.size(); ++i) {
        const Span &span = spans[size_t(i)];
        for (int row = span.top; row <= span.bottom; ++row) {
            for (int column = span.left; column <= span.right; ++column)
                entries[size_t(fill[size_t(row * columns + column)]++)] = i;
        }
    }
    // Both lists ascend: merged, they stay in paint order.
    std::vector<int> merged(always.size() + large.size());
    std::merge(always.begin(), always.end(), large.begin(), large.end(), merged.begin());
    always.swap(merged);
}

// Gives candidates only: a child that touches the bucket need not hold the point, so the caller
// still tests each one. The point must be in content coordinates, with the scroll position already
// added.
std::pair<const int *, const int *> GraphicPrimitive::ChildIndex::bucket(const QPoint &point) const
{
    if (columns == 0 || !bounds.contains(point))
        return {nullptr, nullptr};
    const int column = (point.x() - bounds.left()) / bucketWidth;
    const int row = (point.y() - bounds.top()) / bucketHeight;
    const size_t b = size_t(row * columns + column);
    return {entries.data() + offsets[b], entries.data() + offsets[b + 1]};
}

// The parent must not be null, since its control is taken over.
GraphicPrimitive::GraphicPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent->control(), parent)
{
}

// A new child goes to the end of the parent's list and so lies on top of its siblings. Without a
// parent it is the top of its own tree.
GraphicPrimitive::GraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent)
    : m_control(control)
    , m_parent(parent)
    , m_mask(this)
{
    if (m_parent) {
        m_parent->m_children.append(this);
        placementChanged();
    }
}

GraphicPrimitive::~GraphicPrimitive()
{
    // Detached while m_parent is still set, because placementChanged() reaches the parent's index
    // through it.
    if (m_parent) {
        m_parent->m_children.removeOne(this);
        placementChanged();
    }
    m_parent = nullptr;
    // Each child's destructor takes it out of the list.
    while (!m_children.isEmpty())
        delete m_children.first();
    // Told after the children are gone, so the control hears of the deepest primitives first. The
    // derived parts of this object are already destroyed here.
    if (m_control)
        m_control->deleteGPNotify(this);
}

QRect GraphicPrimitive::clipRect() const
{
    return m_rect;
}

int GraphicPrimitive::borderLeft() const
{
    return m_borderLeft;
}

int GraphicPrimitive::borderRight() const
{
    return m_borderRight;
}

int GraphicPrimitive::borderTop() const
{
    return m_borderTop;
}

int GraphicPrimitive::borderBottom() const
{
    return m_borderBottom;
}

const QPen &GraphicPrimitive::borderPen() const
{
    return m_borderPen;
}

QRect GraphicPrimitive::viewRect() const
{
    return m_rect;
}

QCursor GraphicPrimitive::cursor() const
{
    return m_cursor;
}

bool GraphicPrimitive::hasCursor() const
{
    return m_hasCursor;
}

// Hidden children are passed over with their whole subtree, and setVisibility() does not lay them
// out either: after showing one, the layout has to be updated again.
void GraphicPrimitive::updateLayout()
{
    for (GraphicPrimitive *child : std::as_const(m_children)) {
        if (child->m_visibility)
            child->updateLayout();
    }
}

// Whoever returns true here must derive from ScrollableGraphicPrimitive: painting, hit testing and
// mapping cast to it on this answer alone, without a check at run time.
bool GraphicPrimitive::scrollable() const
{
    return false;
}

bool GraphicPrimitive::embeded() const
{
    return false;
}

QSize GraphicPrimitive::sizeHint() const
{
    return QSize(50, 10);
}

void GraphicPrimitive::paintEvent(QPainter &)
{
}

// Reached through setRectInternal() for a mere move as well as for a new size. Clearing the flag
// lets the next update() through, even if an earlier one has not been painted yet.
void GraphicPrimitive::resizeEvent(const QRect &)
{
    m_updating = false;
}

void GraphicPrimitive::wheelEvent(const QPoint &, QWheelEvent *)
{
}

void GraphicPrimitive::focusInEvent(QFocusEvent *)
{
}

void GraphicPrimitive::focusOutEvent(QFocusEvent *)
{
}

void GraphicPrimitive::mouseMoveEvent(const QPoint &, QMouseEvent *)
{
}

void GraphicPrimitive::mousePressEvent(const QPoint &, QMouseEvent *)
{
}

void GraphicPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *)
{
}

void GraphicPrimitive::mouseDoubleClickEvent(const QPoint &, QMouseEvent *)
{
}

void GraphicPrimitive::mouseOverEvent(const QPoint &)
{
}

void GraphicPrimitive::mouseOutEvent()
{
}

void GraphicPrimitive::keyPressEvent(QKeyEvent *)
{
}

void GraphicPrimitive::keyReleaseEvent(QKeyEvent *)
{
}

void GraphicPrimitive::shortcutOverrideEvent(QKeyEvent *)
{
}

QVariant GraphicPrimitive::inputMethodQuery(Qt::InputMethodQuery) const
{
    return QVariant();
}

// Ignoring the event tells its sender that no input method text was taken here.
void GraphicPrimitive::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}

void GraphicPrimitive::windowBlockedEvent(QEvent *)
{
}

void GraphicPrimitive::windowUnBlockedEvent(QEvent *)
{
}

GraphicPrimitive::DropResult GraphicPrimitive::checkDragDropEvent(const QPoint &, GridDragDropObject *)
{
    return DropUndecided;
}

// Handed up unchanged until an override takes it; the point is not converted to the parent's
// coordinates on the way. At the top of the tree the request ends without effect.
void GraphicPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *event)
{
    if (m_parent)
        m_parent->showContextMenuEvent(point, event);
}

void GraphicPrimitive::toolTipEvent(const QPoint &, QHelpEvent *)
{
}

void GraphicPrimitive::timeoutEvent()
{
}

// The painter already stands at the primitive's top left corner when paintData() calls this, hence
// the rectangle at 0, 0.
void GraphicPrimitive::paintBorder(QPainter &painter)
{
    drawBorderPrimitive(painter, borderPen(), QRect(QPoint(0, 0), m_rect.size()), QRect(), borderLeft(),
                        borderRight(), borderTop(), borderBottom());
}

GridDragDropObject *GraphicPrimitive::createDragDropObject(const QPoint &)
{
    return nullptr;
}

// ---- tree ----

void GraphicPrimitive::setParentGP(GraphicPrimitive *parent)
{
    if (parent == m_parent)
        return;
    // Both parents lose their index: the old one here, while m_parent still names it, the new one
    // after the switch.
    if (m_parent) {
        m_parent->m_children.removeOne(this);
        placementChanged();
    }
    if (parent)
        parent->m_children.append(this);
    m_parent = parent;
    placementChanged();
    // The mask that clips a masked child belongs to its parent, so the flag does not carry over to
    // the new one.
    m_masked = false;
}

// Moves the primitive to the end of the list, where it is painted last and hit first. Nothing is
// repainted by this.
void GraphicPrimitive::raise()
{
    if (!m_parent || m_parent->m_children.size() < 2 || m_parent->m_children.last() == this)
        return;
    m_parent->m_children.removeOne(this);
    m_parent->m_children.append(this);
    placementChanged();
}

void GraphicPrimitive::lower()
{
    if (!m_parent || m_parent->m_children.size() < 2 || m_parent->m_children.first() == this)
        return;
    m_parent->m_children.removeOne(this);
    m_parent->m_children.prepend(this);
    placementChanged();
}

// Requests no repaint itself; it only clears the pending flag so that the caller's next update()
// is not swallowed.
void GraphicPrimitive::setVisibility(bool visible)
{
    m_visibility = visible;
    m_updating = false;
}

bool GraphicPrimitive::visibleOnScreen() const
{
    for (const GraphicPrimitive *p = this; p; p = p->m_parent) {
        if (!p->m_visibility)
            return false;
    }
    return true;
}

void GraphicPrimitive::setCursor(const QCursor &cursor)
{
    m_cursor = cursor;
    // An arrow counts as having no cursor of its own, so setting one takes back an earlier cursor.
    m_hasCursor = cursor.shape() != Qt::ArrowCursor;
}

void GraphicPrimitive::setBorder(int width)
{
    setBorder(width, width, width, width);
}

void GraphicPrimitive::setBorder(int left, int right, int top, int bottom)
{
    m_borderLeft = left;
    m_borderRight = right;
    m_borderTop = top;
    m_borderBottom = bottom;
}

// ---- geometry ----

void GraphicPrimitive::setRectInternal(const QRect &rect)
{
    // The early return keeps the parent's index and spares the resize handler when nothing
    // changed. Otherwise the index is dropped before resizeEvent() runs, so a handler already
    // works with the new placement.
    if (rect == m_rect)
        return;
    m_rect = rect;
    placementChanged();
    resizeEvent(m_rect);
}

// Must follow every change to what the parent's index is built from: a child's rectangle, its
// fixed flags, or its place in the list. Without it hit tests would go by old positions, or by
// positions past the end of the list.
void GraphicPrimitive::placementChanged()
{
    if (m_parent)
        m_parent->m_childIndex.reset();
}

// Built on the first request after a change, so that moving many children costs one rebuild. The
// reference holds only until the next placementChanged() of a child.
const GraphicPrimitive::ChildIndex &GraphicPrimitive::childIndex()
{
    if (!m_childIndex)
        m_childIndex = std::make_unique<ChildIndex>(m_children);
    return *m_childIndex;
}

void GraphicPrimitive::setRect(const QRect &rect)
{
    setRectInternal(rect);
}

// Moves the primitive and keeps its size, as setTop() does; setWidth() and setHeight() keep the
// top left corner instead.
void GraphicPrimitive::setLeft(int left)
{
    setRectInternal(QRect(QPoint(left, m_rect.top()), m_rect.size()));
}

void GraphicPrimitive::setTop(int top)
{
    setRectInternal(QRect(QPoint(m_rect.left(), top), m_rect.size()));
}

void GraphicPrimitive::setWidth(int width)
{
    setRectInternal(QRect(m_rect.topLeft(), QSize(width, m_rect.height())));
}

void GraphicPrimitive::setHeight(int height)
{
    setRectInternal(QRect(m_rect.topLeft(), QSize(m_rect.width(), height)));
}

// The area inside the borders, counted from the primitive's own corner. A size of 100 by 40 with
// borders of 1 gives 1, 1 and 98 by 38.
QRect GraphicPrimitive::boundedRect() const
{
    return QRect(borderLeft(), borderTop(), m_rect.width() - borderLeft() - borderRight(),
                 m_rect.height() - borderTop() - borderBottom());
}

// ---- focus and hover ----

bool GraphicPrimitive::hasFocus() const
{
    // Compares with the control's activeGP(), not with its focusedGP().
    return m_control && m_control->activeGP() == this;
}

void GraphicPrimitive::setFocus()
{
    if (m_control)
        m_control->setFocusGP(this, Qt::OtherFocusReason);
}

bool GraphicPrimitive::isMouseOver() const
{
    return m_control && m_control->overGP() == this;
}

// Walks up from the hovered primitive rather than down through the subtree, so the cost depends on
// the depth alone.
bool GraphicPrimitive::isMouseOverRecursive() const
{
    if (!m_control)
        return false;
    for (const GraphicPrimitive *p = m_control->overGP(); p; p = p->m_parent) {
        if (p == this)
            return true;
    }
    return false;
}

Effects *GraphicPrimitive::effects() const
{
    return m_control ? m_control->effects() : nullptr;
}

// ---- repaint ----

void GraphicPrimitive::requestUpdate(const QRect &rect, bool immediate)
{
    if (!m_control)
        return;
    // The rectangle counts from the outer corner while mapToSite() counts from inside the border,
    // so the border is taken off first and the two cancel out.
    const QRect site(mapToSite(rect.topLeft() - QPoint(borderLeft(), borderTop())), rect.size());
    if (immediate)
        m_control->repaint(site);
    else
        m_control->update(site);
}

// Requests are merged: once one is pending, further calls do nothing until painting, resizing or a
// visibility change clears the flag. The overload with a rectangle bypasses the flag.
void GraphicPrimitive::update()
{
    if (m_updating)
        return;
    m_updating = true;
    update(clipRect().translated(-m_rect.topLeft()));
}

void GraphicPrimitive::update(const QRect &rect)
{
    requestUpdate(rect, false);
}

void GraphicPrimitive::repaint()
{
    if (m_updating)
        return;
    m_updating = true;
    repaint(clipRect().translated(-m_rect.topLeft()));
}

void GraphicPrimitive::repaint(const QRect &rect)
{
    requestUpdate(rect, true);
}

// ---- coordinates ----

QPoint GraphicPrimitive::ownScroll() const
{
    if (!scrollable())
        return QPoint();
    const auto *self = static_cast<const ScrollableGraphicPrimitive *>(this);
    return QPoint(self->scrollX(), self->scrollY());
}

QPoint GraphicPrimitive::siteOffset() const
{
    // Mapping is a pure translation: the offset of the parent's content
    // origin, walked up to the control.
    QPoint offset;
    const GraphicPrimitive *current = this;
    while (const GraphicPrimitive *parent = current->m_parent) {
        offset += parent->m_rect.topLeft() + QPoint(parent->borderLeft(), parent->borderTop());
        if (parent->scrollable()) {
            const auto *scrolled = static_cast<const ScrollableGraphicPrimitive *>(parent);
            // The flags are those of the primitive on the path at this level, not of the one being
            // mapped. Under a parent at 100, 50 with a border of 1, scrolled down by 30, the
            // offset is 101, 21; for a child with a fixed y it is 101, 51.
            if (!current->m_fixedX)
                offset.rx() -= scrolled->scrollX();
            if (!current->m_fixedY)
                offset.ry() -= scrolled->scrollY();
        }
        current = parent;
    }
    return offset;
}

// The point counts from inside the border, and the primitive's own scroll position is left out.
// mapFromSite() is the exact inverse.
QPoint GraphicPrimitive::mapToSite(const QPoint &point) const
{
    return siteOffset() + m_rect.topLeft() + point + QPoint(borderLeft(), borderTop());
}

QPoint GraphicPrimitive::mapFromSite(const QPoint &point) const
{
    return point - siteOffset() - m_rect.topLeft() - QPoint(borderLeft(), borderTop());
}

// Unlike mapToSite(), counts from the outer corner without the border and takes the primitive's
// own scroll position off.
QPoint GraphicPrimitive::mapViewportToSite(const QPoint &point) const
{
    return siteOffset() + m_rect.topLeft() + point - ownScroll();
}

QPoint GraphicPrimitive::mapViewportFromSite(const QPoint &point) const
{
    return point - siteOffset() - m_rect.topLeft() + ownScroll();
}

// Takes a rectangle in the parent's content coordinates, like m_rect, so the primitive's own
// position is not added; its own scroll position is taken off.
QRect GraphicPrimitive::translateToSiteRect(const QRect &rect) const
{
    return rect.translated(siteOffset() - ownScroll());
}

QRect GraphicPrimitive::translateFromSiteRect(const QRect &rect) const
{
    return rect.translated(ownScroll() - siteOffset());
}

QPoint GraphicPrimitive::mapToGlobal(const QPoint &point) const
{
    return m_control ? m_control->mapToGlobal(mapToSite(point)) : mapToSite(point);
}

QPoint GraphicPrimitive::mapFromGlobal(const QPoint &point) const
{
    return mapFromSite(m_control ? m_control->mapFromGlobal(point) : point);
}

QPoint GraphicPrimitive::mapViewportToGlobal(const QPoint &point) const
{
    return m_control ? m_control->mapToGlobal(mapViewportToSite(point)) : mapViewportToSite(point);
}

QPoint GraphicPrimitive::mapViewportFromGlobal(const QPoint &point) const
{
    return mapViewportFromSite(m_control ? m_control->mapFromGlobal(point) : point);
}

// ---- painting ----

QRect GraphicPrimitive::childArea(int dx, int dy) const
{
    int barWidth = 0;
    int barHeight = 0;
    if (scrollable()) {
        const auto *self = static_cast<const ScrollableGraphicPrimitive *>(this);
        barWidth = self->verScrollBarExtent();
        barHeight = self->horScrollBarExtent();
    }
    return m_rect.translated(dx, dy).adjusted(borderLeft(), borderTop(), -(borderRight() + barWidth),
                                              -(borderBottom() + barHeight));
}

void GraphicPrimitive::paintData(QPainter &painter, KvrPaintData &data, bool prepareOnly)
{
    GraphicPrimitive *primitive = data.primitive;
    // The clip is set before the translation because the region is in the coordinates of the
    // caller's painter. The caller also has to save and restore the painter around this.
    if (!data.keepClip)
        painter.setClipRegion(data.clip);
    painter.translate(data.left, data.top);
    if (data.opacity != 1.0)
        painter.setOpacity(data.opacity);
    if (!prepareOnly) {
        primitive->paintEvent(painter);
        primitive->paintBorder(painter);
    }
    primitive->m_updating = false;
}

void GraphicPrimitive::paint(QPainter &painter, int x, int y, int scrollX, int scrollY, double opacity,
                             const QRegion &region, bool printing)
{
    // The offset arguments give the parent's content origin and its scroll position, the region
    // what the ancestors leave visible. An empty intersection ends the walk for the whole subtree.
    if (!m_visibility)
        return;
    const int dx = x - scrollX;
    const int dy = y - scrollY;
    const QRegion area = region.intersected(clipRect().translated(dx, dy));
    if (area.isEmpty())
        return;

    KvrPaintData data;
    data.primitive = this;
    // Multiplied down the tree, as setOpacity() replaces the painter's value: a half opaque child
    // in a half opaque parent is painted at 0.25.
    data.opacity = opacity * m_opacity;
    data.left = dx + m_rect.left();
    data.top = dy + m_rect.top();
    data.clip = area;
    // A printer writes out every clip it is given, which makes a printed page
    // many times larger: a primitive that is printed whole keeps the clip of
    // the sheet.
    data.keepClip = printing && area.rectCount() == 1 && area.boundingRect() == m_rect.translated(dx, dy);

    int sx = 0;
    int sy = 0;
    if (scrollable()) {
        const auto *self = static_cast<const ScrollableGraphicPrimitive *>(this);
        sx = self->scrollX();
        sy = self->scrollY();
    }

    // Restored before the children are painted, because they receive offsets from the painter's
    // original origin and set clips of their own.
    painter.save();
    paintData(painter, data, false);
    painter.restore();

    if (!m_childrenDrawable)
        return;
    const QRect inner = childArea(dx, dy);
    const QPoint maskOrigin(data.left + borderLeft(), data.top + borderTop());
    // A child may delete siblings only from event handlers, never while painting.
    for (GraphicPrimitive *child : std::as_const(m_children)) {
        if (!child->m_visibility)
            continue;
        QRegion childRegion = area;
        if (child->m_masked)
            childRegion &= m_mask.rect().translated(maskOrigin);
        childRegion &= inner;
        if (childRegion.isEmpty())
            continue;
        child->paint(painter, maskOrigin.x(), maskOrigin.y(), child->m_fixedX ? 0 : sx, child->m_fixedY ? 0 : sy,
                     data.opacity, childRegion, printing);
    }
}

void GraphicPrimitive::print(QPainter &painter)
{
    const double opacity = m_control ? m_control->windowOpacity() : 1.0;
    // Painting replaces the clip: the caller's (a sheet's edges) is kept by
    // painting only inside it.
    QRect area(QPoint(0, 0), m_rect.size());
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    if (area.isEmpty())
        return;
    // The negative position cancels the primitive's own, so its corner lands on the painter's
    // origin wherever it lies in the tree.
    paint(painter, -m_rect.left(), -m_rect.top(), 0, 0, opacity, QRegion(area), true);
}

void GraphicPrimitive::drawBorderPrimitive(QPainter &painter, QPen pen, const QRect &rect, const QRect &, int left,
                                           int right, int top, int bottom)
{
    // The four widths only choose which sides are drawn; the thickness comes from the pen. With a
    // pen of 3 the lines run 1.5 inside the edge, so they stay within the rectangle.
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
        return;
    const QPen saved = painter.pen();
    painter.setPen(pen);
    // A pen of width 0 still draws one pixel: centred half a pixel in, as a pen of width 1.
    const qreal h = std::max<qreal>(pen.widthF(), 1.0) / 2.0;
    const qreal l = rect.left();
    const qreal t = rect.top();
    const qreal w = rect.width();
    const qreal ht = rect.height();
    if (left > 0)
        painter.drawLine(QPointF(l + h, t + h), QPointF(l + h, t + ht - h));
    if (bottom > 0)
        painter.drawLine(QPointF(l + h, t + ht - h), QPointF(l + w - h, t + ht - h));
    if (right > 0)
        painter.drawLine(QPointF(l + w - h, t + ht - h), QPointF(l + w - h, t + h));
    if (top > 0)
        painter.drawLine(QPointF(l + w - h, t + h), QPointF(l + h, t + h));
    painter.setPen(saved);
}

// ---- hit test ----

GraphicPrimitive *GraphicPrimitive::hitTest(const QPoint &point, int x, int y, int scrollX, int scrollY,
                                            const QRect &clip)
{
    const int dx = x - scrollX;
    const int dy = y - scrollY;
    // Uses the same offsets as paint(), with the clip narrowed at each level. A transparent
    // primitive returns here before its children are asked, so the point passes through its whole
    // subtree.
    const QRect r = m_rect.translated(dx, dy) & clip;
    if (!m_visibility || m_transparent || !r.contains(point))
        return nullptr;
    int sx = 0;
    int sy = 0;
    if (scrollable()) {
        const auto *self = static_cast<const ScrollableGraphicPrimitive *>(this);
        sx = self->scrollX();
        sy = self->scrollY();
    }
    const QRect inner = childArea(dx, dy);
    const QPoint origin(dx + m_rect.left() + borderLeft(), dy + m_rect.top() + borderTop());
    const auto test = [&](GraphicPrimitive *child) -> GraphicPrimitive * {
        if (!child->m_visibility)
            return nullptr;
        QRect childClip = r;
        if (child->m_masked)
            childClip &= m_mask.rect().translated(origin);
        childClip &= inner;
        if (childClip.isEmpty())
            return nullptr;
        return child->hitTest(point, origin.x(), origin.y(), child->m_fixedX ? 0 : sx, child->m_fixedY ? 0 : sy,
                              childClip);
    };
    // The topmost child holding the point wins: the last in the list.
    if (m_children.size() < ChildIndexThreshold) {
        for (qsizetype i = m_children.size() - 1; i >= 0; --i) {
            if (GraphicPrimitive *hit = test(m_children[i]))
                return hit;
        }
        return this;
    }
    const ChildIndex &index = childIndex();
    // The point where the children that scroll keep their rectangles.
    const auto [begin, end] = index.bucket(point - origin + QPoint(sx, sy));
    const int *placed = end;
    auto always = index.always.crbegin();
    // Merges both ascending lists from the back, so the higher position is tried first and the
    // topmost child wins. With 3 and 9 in the bucket and 5 in the other list, the order is 9, 5,
    // 3.
    while (placed != begin || always != index.always.crend()) {
        int position;
        if (always == index.always.crend() || (placed != begin && placed[-1] > *always))
            position = *--placed;
        else
            position = *always++;
        if (GraphicPrimitive *hit = test(m_children[position]))
            return hit;
    }
    return this;
}

// Decides whether a mouse event counts as a click on this primitive or one of its descendants. The
// pointer must still be over it, no drag may be running and the button must match. A single click
// is refused while m_leftButtonDblClicked is set; with dblClick that flag is not consulted.
bool GraphicPrimitive::checkClickEvent(QMouseEvent *event, bool dblClick, Qt::MouseButton button) const
{
    if (!m_control)
        return false;
    if (!isMouseOverRecursive())
        return false;
    if (GridDragDropObject *object = m_control->getDragDropObject(); object && object->state() == GridDragDropObject::Running)
        return false;
    if (event->button() != button)
        return false;
    return dblClick || !m_leftButtonDblClicked;
}

} // namespace Kavrin
