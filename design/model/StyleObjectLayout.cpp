#include "design/model/StyleObjectLayout.h"

#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/VHCentralLayout.h"
#include "design/model/VHStyleShapeLayoutItem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

namespace {

StyleObject *resolve(StyleObjectTree *tree, const StyleObjectRef &ref)
{
    return tree ? tree->object(ref) : ref.data();
}

// A container's children by index. A shape container (a group, an
// artboard) is read straight from its list, as its childAt would answer,
// without a virtual call per child: layouts walk every child of every
// placement.
class ChildList
{
public:
    ChildList(StyleObject *object, StyleObjectTree *tree) : m_tree(tree)
    {
        if (const StyleShapeContainer *shapes = StyleShapeContainer::cast(object)) {
            m_list = &shapes->children();
            m_count = int(m_list->size());
        } else if ((m_container = object ? IStyleObjectContainer::cast(object) : nullptr)) {
            m_count = m_container->count();
        }
    }
    bool isContainer() const { return m_list || m_container; }
    int count() const { return m_count; }
    // Null past the end, as childAt: a listener may change the list midway.
    StyleObject *at(int index) const
    {
        if (m_list)
            return index >= 0 && index < m_list->size() ? m_list->at(index) : nullptr;
        return resolve(m_tree, m_container->childAt(index));
    }

private:
    const QList<StyleObject *> *m_list = nullptr;
    const IStyleObjectContainer *m_container = nullptr;
    StyleObjectTree *m_tree;
    int m_count = 0;
};

// Everything a layout needs to know about its container's frame.
IStyleFrame *frameOf(StyleObject *object)
{
    return object ? IStyleFrame::cast(object) : nullptr;
}

bool listsEachOnce(const StyleObject *object)
{
    const StyleShapeContainer *shapes = StyleShapeContainer::cast(object);
    return shapes && !shapes->mayRepeatChildren();
}

using StyleLayoutSupport::identical;

std::atomic<bool> movesInPlace{true};
std::atomic<quint64> itemsStamps{0};

// Grows a content rect by paddings at its right and bottom.
QRectF withPaddings(const QRectF &content, const QMarginsF &p)
{
    return QRectF(content.topLeft(),
                  QSizeF(content.width() + p.left() + p.right(), content.height() + p.top() + p.bottom()));
}

} // namespace

StyleObjectLayout::StyleObjectLayout(StyleObject *object, StyleObjectTree *tree)
    : VHRowLayout(Vertical), m_object(object), m_tree(tree)
{
}

StyleObjectLayout::~StyleObjectLayout()
{
    StyleObjectLayout::clear();
}

namespace {
// A block's items follow its header, aligned for them.
template <typename Header>
constexpr size_t itemsOffset = (sizeof(Header) + alignof(VHStyleShapeLayoutItem) - 1) / alignof(VHStyleShapeLayoutItem)
                               * alignof(VHStyleShapeLayoutItem);
static_assert(alignof(VHStyleShapeLayoutItem) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
} // namespace

char *StyleObjectLayout::ItemStore::slotAt(Block *block, qsizetype index)
{
    return reinterpret_cast<char *>(block) + itemsOffset<Block> + size_t(index) * sizeof(VHStyleShapeLayoutItem);
}

StyleObjectLayout::ItemStore::~ItemStore()
{
    while (Block *block = m_blocks) {
        m_blocks = block->next;
        ::operator delete(block);
    }
}

void StyleObjectLayout::ItemStore::addBlock(qsizetype capacity)
{
    auto *block = static_cast<Block *>(
        ::operator new(itemsOffset<Block> + size_t(capacity) * sizeof(VHStyleShapeLayoutItem)));
    block->next = m_blocks;
    block->capacity = capacity;
    block->used = 0;
    m_blocks = block;
    m_capacity += capacity;
}

void StyleObjectLayout::ItemStore::reserve(qsizetype count)
{
    if (count <= m_freeCount + (m_blocks ? m_blocks->capacity - m_blocks->used : 0))
        return;
    // What the current block has left is listed free, to be taken first.
    if (m_blocks) {
        for (qsizetype i = m_blocks->capacity - 1; i >= m_blocks->used; --i)
            m_free = new (slotAt(m_blocks, i)) FreeSlot{m_free};
        m_freeCount += m_blocks->capacity - m_blocks->used;
        m_blocks->used = m_blocks->capacity;
    }
    addBlock(std::max(count - m_freeCount, nextBlockSize()));
}

VHStyleShapeLayoutItem *StyleObjectLayout::ItemStore::make(StyleShape *shape)
{
    void *room;
    if (m_free) {
        room = m_free;
        m_free = m_free->next;
        --m_freeCount;
    } else {
        if (!m_blocks || m_blocks->used == m_blocks->capacity)
            addBlock(nextBlockSize());
        room = slotAt(m_blocks, m_blocks->used++);
    }
    return new (room) VHStyleShapeLayoutItem(shape, VHStyleShapeLayoutItem::Stored{});
}

void StyleObjectLayout::ItemStore::release(VHStyleShapeLayoutItem *item)
{
    static_assert(sizeof(FreeSlot) <= sizeof(VHStyleShapeLayoutItem));
    item->~VHStyleShapeLayoutItem();
    m_free = new (item) FreeSlot{m_free};
    ++m_freeCount;
}

void StyleObjectLayout::clear()
{
    m_itemsStamp = itemsStamps.fetch_add(1, std::memory_order_relaxed) + 1;
    m_itemsUnique = false;
    VHLayout::clear();
    m_topPart = nullptr;
    m_bottomPart = nullptr;
    m_leftPart = nullptr;
    m_centralPart = nullptr;
    m_rightPart = nullptr;
}

QMarginsF StyleObjectLayout::containerPaddings() const
{
    const IStyleFrame *frame = frameOf(m_object);
    return frame ? frame->paddings().toMarginsF() : QMarginsF();
}

VHLayout *StyleObjectLayout::existingPart(int alignment) const
{
    switch (alignment) {
    case StyleShapeConstraint::AlignNone:
        return m_centralPart;
    case StyleShapeConstraint::AlignTop:
        return m_topPart;
    case StyleShapeConstraint::AlignBottom:
        return m_bottomPart;
    case StyleShapeConstraint::AlignLeft:
        return m_leftPart;
    case StyleShapeConstraint::AlignRight:
        return m_rightPart;
    default:
        return nullptr;
    }
}

VHLayout *StyleObjectLayout::part(int alignment)
{
    switch (alignment) {
    case StyleShapeConstraint::AlignNone:
        if (!m_centralPart)
            m_centralPart = new VHCentralLayout;
        return m_centralPart;
    case StyleShapeConstraint::AlignTop:
        if (!m_topPart)
            m_topPart = new VHVerticalLayout;
        return m_topPart;
    case StyleShapeConstraint::AlignBottom:
        if (!m_bottomPart)
            m_bottomPart = new VHVerticalLayout;
        return m_bottomPart;
    case StyleShapeConstraint::AlignLeft:
        if (!m_leftPart)
            m_leftPart = new VHHorizontalLayout;
        return m_leftPart;
    case StyleShapeConstraint::AlignRight:
        if (!m_rightPart)
            m_rightPart = new VHHorizontalLayout;
        return m_rightPart;
    default:
        // No dock part exists for other alignments: such a child is left out.
        return nullptr;
    }
}

bool StyleObjectLayout::appendAdded()
{
    if (!m_centralPart || m_topPart || m_bottomPart || m_leftPart || m_rightPart || m_orientation != Vertical
        || m_items.size() != 1 || m_items.first() != m_centralPart)
        return false;
    const ChildList children(m_object, m_tree);
    if (!children.isContainer())
        return false;
    const QList<VHLayoutItem *> &items = m_centralPart->items();
    const int count = children.count();
    qsizetype kept = 0;
    int added = count;
    for (int i = 0; i < count; ++i) {
        const StyleShape *shape = StyleShape::cast(children.at(i));
        if (!shape)
            continue;
        if (shape->constraint().alignment() != StyleShapeConstraint::AlignNone)
            return false;
        if (kept == items.size()) {
            added = std::min(added, i);
            continue;
        }
        const VHLayoutItem *item = items.at(kept);
        if (!item->isShapeItem() || static_cast<const VHStyleShapeLayoutItem *>(item)->shape() != shape)
            return false;
        ++kept;
    }
    if (kept != items.size())
        return false;
    // Exact room for a child at a time would move the list with every child,
    // and exact room for the ones added now at every placement that adds
    // some: the list at least doubles.
    if (count - added > 1) {
        const qsizetype needed = items.size() + (count - added);
        if (needed > items.capacity())
            m_centralPart->reserve(std::max(needed, 2 * items.capacity()));
        m_itemStore.reserve(count - added);
    }
    for (int i = added; i < count; ++i) {
        if (StyleShape *shape = StyleShape::cast(children.at(i)))
            m_centralPart->addItem(m_itemStore.make(shape));
    }
    return true;
}

void StyleObjectLayout::rebuild()
{
    // Children mostly come one by one at the end of a container of free
    // children: the others keep their items, which are what a rebuild would
    // make again, since the refresh after it measures every item afresh.
    if (appendAdded()) {
        m_itemsStamp = itemsStamps.fetch_add(1, std::memory_order_relaxed) + 1;
        m_itemsUnique = listsEachOnce(m_object);
        m_flags &= quint8(~NeedsRebuild);
        return;
    }
    // Every shape gets a new item in the room of the old ones: a container
    // rebuilt for each child added would otherwise give it back and ask for
    // it again every time.
    for (VHLayout *dock : {static_cast<VHLayout *>(m_centralPart), static_cast<VHLayout *>(m_topPart),
                           static_cast<VHLayout *>(m_bottomPart), static_cast<VHLayout *>(m_leftPart),
                           static_cast<VHLayout *>(m_rightPart)}) {
        if (!dock)
            continue;
        const QList<VHLayoutItem *> items = dock->takeItems();
        // From the back, so that the room is taken again in the same order.
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            VHLayoutItem *item = items.at(i);
            if (item->isStored())
                m_itemStore.release(static_cast<VHStyleShapeLayoutItem *>(item));
            else
                VHLayoutItem::dispose(item);
        }
    }
    clear();
    if (IStyleObjectContainer *children = m_object ? IStyleObjectContainer::cast(m_object) : nullptr) {
        const int count = children->count();
        m_itemStore.reserve(count);
        for (int i = 0; i < count; ++i) {
            StyleShape *shape = StyleShape::cast(resolve(m_tree, children->childAt(i)));
            if (!shape)
                continue;
            const int alignment = shape->constraint().alignment();
            VHLayout *target = part(alignment);
            if (!target)
                continue;
            // Most children are free: their part takes the room for the rest at once.
            if (alignment == StyleShapeConstraint::AlignNone && target->items().isEmpty())
                target->reserve(count - i);
            target->addItem(m_itemStore.make(shape));
        }
    }
    if (const IStyleFrame *frame = frameOf(m_object); frame && frame->isFrame())
        part(StyleShapeConstraint::AlignNone);

    if (m_topPart)
        addItem(m_topPart);
    if (!m_leftPart && !m_rightPart) {
        m_orientation = Vertical;
        if (m_centralPart)
            addItem(m_centralPart);
        if (m_bottomPart)
            addItem(m_bottomPart);
    } else if (!m_topPart && !m_bottomPart) {
        m_orientation = Horizontal;
        if (m_leftPart)
            addItem(m_leftPart);
        if (m_centralPart)
            addItem(m_centralPart);
        if (m_rightPart)
            addItem(m_rightPart);
    } else {
        m_orientation = Vertical;
        auto *middle = new VHMiddleLayout;
        if (m_leftPart)
            middle->addItem(m_leftPart);
        if (m_centralPart)
            middle->addItem(m_centralPart);
        if (m_rightPart)
            middle->addItem(m_rightPart);
        addItem(middle);
        if (m_bottomPart)
            addItem(m_bottomPart);
    }
    m_itemsStamp = itemsStamps.fetch_add(1, std::memory_order_relaxed) + 1;
    m_itemsUnique = listsEachOnce(m_object);
    m_flags &= quint8(~NeedsRebuild);
}

void StyleObjectLayout::requestRebuild()
{
    m_dirty = true;
    m_flags |= NeedsUpdate | NeedsRebuild;
}

void StyleObjectLayout::update()
{
    if (m_activeItem)
        return;
    if (m_flags & NeedsRebuild)
        rebuild();
    if (m_flags & NeedsUpdate) {
        m_flags &= quint8(~NeedsUpdate);
        refresh(false);
        refresh(true);
        // Size limits follow the refreshed children when next read.
        markDirty();
        // Invalidation reaches this layout only through a container whose
        // geometry is cached: make sure it is, so the next change of a
        // child marks the layout again.
        if (m_object)
            (void)m_object->rect();
    }
}

void StyleObjectLayout::updateChain()
{
    StyleObjectLayout *layout = this;
    while (layout && !layout->m_activeItem) {
        layout->update();
        StyleObject *container = layout->m_object ? layout->m_object->frameObject() : nullptr;
        StyleObject *parent = container ? container->frameParent() : nullptr;
        if (!parent || isWorkspaceArtboard(parent))
            break;
        StyleObjectLayout *next = StyleLayoutSupport::layoutOf(parent, true);
        if (next == layout)
            break;
        layout = next;
    }
}

VHLayoutItem *StyleObjectLayout::parentItem() const
{
    StyleObject *container = m_object ? m_object->frameObject() : nullptr;
    if (!container || !m_tree)
        return nullptr;
    StyleObjectLayout *parentLayout = m_tree->parentLayout(container);
    if (!parentLayout || parentLayout == this)
        return nullptr;
    const StyleShape *shape = StyleShape::cast(container);
    if (shape && parentLayout == m_foundIn && parentLayout->m_itemsStamp == m_foundStamp
        && !(parentLayout->m_flags & NeedsRebuild) && shape->constraint().alignment() == m_foundAlignment
        && m_foundItem->shape() == shape)
        return m_foundItem;
    VHStyleShapeLayoutItem *item = parentLayout->findItem(container);
    if (item) {
        m_foundIn = parentLayout;
        m_foundItem = item;
        m_foundStamp = parentLayout->m_itemsStamp;
        m_foundAlignment = shape->constraint().alignment();
    }
    return item;
}

void StyleObjectLayout::computeMinMax()
{
    if (m_flags & NeedsRebuild)
        update();
    VHRowLayout::computeMinMax();
}

QSizeF StyleObjectLayout::sizeHint(const QSizeF &available)
{
    update();
    return VHLayoutItem::sizeHint(available);
}

QRectF StyleObjectLayout::arrange(const QRectF &rect, int mode)
{
    if (mode & Measure)
        return VHRowLayout::arrange(rect, mode);
    if (StyleShape *shape = StyleShape::cast(m_object ? m_object->frameObject() : nullptr))
        shape->setGeometry(rect.translated(shape->position()), mode | (m_activeItem ? Placing : 0));
    return rect;
}

QRectF StyleObjectLayout::setGeometry(const QRectF &rect)
{
    update();
    QRectF r = fitToSizeHint(rect);
    r = VHRowLayout::arrange(r, FromCanonical);
    if (m_activeItem) {
        // A framed container does not follow its content, so what a
        // placement changed becomes the children's new reference.
        const IStyleFrame *frame = frameOf(m_object);
        if (!frame || !frame->isContentAware() || frame->isFrame())
            resetCanonicalSizes();
    }
    return r;
}

void StyleObjectLayout::setInteractive(bool on)
{
    if (on == isInteractive())
        return;
    if (on) {
        m_flags |= Interactive;
        return;
    }
    m_flags &= quint8(~Interactive);
    resetCanonicalSizes();
}

QRectF StyleObjectLayout::propagate(VHLayoutItem *layout, VHLayoutItem *item, const QRectF &rect, int mode,
                                     VHLayoutItem *frameArea)
{
    if (layout == frameArea) {
        // As the frame's own placement would: its area stands where it
        // stood, so the item takes the asked rect, moved by nothing.
        item->arrange(rect.translated(0.0, 0.0), FromCanonical);
        return rect;
    }
    layout->setActive(item, rect);
    QRectF out = layout->itemRectFor(item, rect, mode);
    out = layout->fitToSizeHint(out);
    if (layout->isObjectLayout())
        out = withPaddings(out, static_cast<StyleObjectLayout *>(layout)->containerPaddings());
    if (VHLayoutItem *above = layout->parentItem())
        out = propagate(above, layout, out, mode, frameArea);
    else if (!(mode & Measure))
        layout->arrange(out, mode);
    layout->setActive(nullptr, QRectF());
    return out;
}

VHStyleShapeLayoutItem *StyleObjectLayout::findItem(StyleObject *child)
{
    StyleShape *shape = StyleShape::cast(child);
    if (!shape)
        return nullptr;
    if (m_flags & NeedsRebuild)
        update();
    const VHLayout *dock = existingPart(shape->constraint().alignment());
    if (!dock)
        return nullptr;
    const auto isFor = [shape](VHLayoutItem *item) {
        return !item->isLayout() && static_cast<VHStyleShapeLayoutItem *>(item)->shape() == shape;
    };
    const QList<VHLayoutItem *> &items = dock->items();
    // The child placed is mostly the one added last.
    if (m_itemsUnique) {
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            if (isFor(items.at(i)))
                return static_cast<VHStyleShapeLayoutItem *>(items.at(i));
        }
        return nullptr;
    }
    for (VHLayoutItem *item : items) {
        if (isFor(item))
            return static_cast<VHStyleShapeLayoutItem *>(item);
    }
    return nullptr;
}

QRectF StyleObjectLayout::requestChildRect(StyleShape *child, const QRectF &localRect, int mode)
{
    const LayoutPass pass(passTree());
    VHStyleShapeLayoutItem *item = findItem(child);
    if (!item)
        return QRectF();
    const QRectF placed = propagate(item, item, localRect, mode);
    if (!(mode & Measure))
        settleChain();
    return placed;
}

void StyleObjectLayout::setMovesInPlace(bool on)
{
    movesInPlace.store(on, std::memory_order_relaxed);
}

bool StyleObjectLayout::chain(Chain &layouts) const
{
    for (const StyleObjectLayout *layout = this;;) {
        StyleObject *container = layout->m_object ? layout->m_object->frameObject() : nullptr;
        // What changes in a component reaches its instances as well.
        if (!container || container->kind() == StyleObjectKind::Component)
            return false;
        layouts.append(const_cast<StyleObjectLayout *>(layout));
        StyleObject *parent = container->frameParent();
        if (!parent || isWorkspaceArtboard(parent))
            return true;
        if (parent->kind() == StyleObjectKind::Component)
            return false;
        const StyleObjectLayout *next = StyleLayoutSupport::layoutOf(parent, false);
        if (!next)
            return false;
        if (next == layout)
            return true;
        layout = next;
    }
}

// Finite and of no negative size, as a settled child's layout rect is.
static bool isSoundRect(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height())
        && r.width() >= 0.0 && r.height() >= 0.0;
}

static bool hasMargins(const StyleShapeMargins &m)
{
    return m.marginLeft() != 0.0 || m.marginTop() != 0.0 || m.marginRight() != 0.0 || m.marginBottom() != 0.0;
}

bool StyleObjectLayout::childSettled(StyleShape *shape, const QRectF &area, bool adopt) const
{
    if (!shape || shape->constraint().alignment() != StyleShapeConstraint::AlignNone || shape->hasCanonicalSize())
        return false;
    const QRectF r = shapeLayoutRect(shape, shape->rect(), true);
    if (!isSoundRect(r))
        return false;
    // Deriving the canonical values sets the scale algorithms by the sign of
    // the margins; even inside bounds of their own a far margin may round
    // below zero.
    const QMarginsF m = marginsIn(r, area);
    const int x = m.left() < 0 || m.right() < 0 ? 1 : 0;
    const int y = m.top() < 0 || m.bottom() < 0 ? 1 : 0;
    if (shape->scaleAlgorithmX() == x && shape->scaleAlgorithmY() == y)
        return true;
    // The refresh that starts a full placement would set them so: the
    // rest of that placement does not read them.
    if (!adopt || !(m_flags & NeedsUpdate))
        return false;
    shape->setScaleAlgorithmX(x);
    shape->setScaleAlgorithmY(y);
    return true;
}

QRectF StyleObjectLayout::derivedArea() const
{
    const IStyleFrame *frame = frameOf(m_object);
    if (frame && frame->isFrame()) {
        double spacing = 0.0, autoGap = 0.0;
        return m_centralPart ? m_centralPart->measureGeometry(spacing, autoGap) : QRectF();
    }
    // As the central part measures its items, first to last.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool joined = false;
    const ChildList children(m_object, m_tree);
    const int count = children.count();
    for (int i = 0; i < count; ++i) {
        const StyleShape *shape = StyleShape::cast(children.at(i));
        if (!shape)
            continue;
        const QRectF r = shapeLayoutRect(shape, shape->rect(), true);
        left = joined ? std::min(left, r.left()) : r.left();
        top = joined ? std::min(top, r.top()) : r.top();
        right = joined ? std::max(right, r.right()) : r.right();
        bottom = joined ? std::max(bottom, r.bottom()) : r.bottom();
        joined = true;
    }
    return joined ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

// A free child whose layout rect is finite and of no negative size: it adds
// to its group's bounds kept child by child as to the derived area.
static bool isNormal(const StyleShape *shape)
{
    return shape->constraint().alignment() == StyleShapeConstraint::AlignNone
        && isSoundRect(shapeLayoutRect(shape, shape->rect(), true));
}

static bool isPlain(const StyleShape *shape)
{
    return shape->scaleAlgorithmX() == 0 && shape->scaleAlgorithmY() == 0;
}

// A child childrenPlain counts: a shape without canonical values, plain.
static bool isPlainChild(const StyleObject *child)
{
    const StyleShape *shape = StyleShape::cast(child);
    return shape && !shape->hasCanonicalSize() && isPlain(shape);
}

// Whether outer holds inner as the margins measure it: a margin of no sign
// in inner keeps none in outer, the subtractions being monotone.
static bool holds(const QRectF &outer, const QRectF &inner)
{
    return outer.left() <= inner.left() && outer.top() <= inner.top() && outer.right() >= inner.right()
        && outer.bottom() >= inner.bottom();
}

bool StyleObjectLayout::childrenSettled(bool childAdded, StyleShape *changed)
{
    if (!placedAsOneArea(childAdded))
        return false;
    const int kind = m_object ? m_object->kind() : StyleObjectKind::Null;
    const IStyleFrame *frame = frameOf(m_object);
    if (!frame || (kind != StyleObjectKind::Group && kind != StyleObjectKind::Artboard))
        return false;
    // A hugging container rescales its children around a placed one.
    if (!frame->isFrame() && (kind != StyleObjectKind::Group || frame->isContentAware()))
        return false;
    // The others were found settled in this same area, and only the changed
    // child has moved since. Settled children are free, finite and of no
    // negative size, so a group's bounds kept child by child are the area,
    // without a walk, where the changed one is so too.
    const bool quick = changed && m_settled == Settled::Yes;
    StyleShapeContainer *group = !frame->isFrame() ? StyleShapeContainer::cast(m_object) : nullptr;
    const ChildList children(m_object, m_tree);
    const int count = children.count();
    // How many children, from the first, stand settled in the area given;
    // plain when every one of those is.
    const auto walk = [&](const QRectF &in, bool adopt, bool &plain) {
        plain = true;
        int i = 0;
        for (; i < count; ++i) {
            StyleShape *shape = StyleShape::cast(children.at(i));
            if (!childSettled(shape, in, adopt))
                break;
            plain = plain && isPlain(shape);
        }
        return i;
    };
    QRectF area;
    if (quick) {
        if (group && isNormal(changed))
            area = group->childrenBounds();
        else
            area = derivedArea();
        if (identical(area, m_settledArea) || (m_settledPlain && holds(area, m_settledArea))) {
            if (!childSettled(changed, area, true))
                return false;
            m_settledArea = area;
            m_settledPlain = m_settledPlain && isPlain(changed);
            return true;
        }
    } else if (group) {
        // After a full placement the children mostly stand settled: a walk
        // that adopts nothing, in the bounds kept child by child, shows it
        // without deriving the area, which those bounds are once every child
        // passes. Otherwise the walk below, in the derived area, decides.
        const QRectF kept = group->childrenBounds();
        bool plain = true;
        if (count > 0 && walk(kept, false, plain) == count) {
            m_settledArea = kept;
            m_settledPlain = plain;
            return true;
        }
        area = derivedArea();
    } else {
        area = derivedArea();
    }
    m_settledArea = area;
    m_settledPlain = false;
    bool plain = true;
    if (walk(m_settledArea, true, plain) < count)
        return false;
    m_settledPlain = plain;
    return true;
}

StyleObjectLayout::LayoutPass::LayoutPass(StyleObjectTree *tree) : m_tree(tree)
{
    if (m_tree)
        m_tree->beginLayoutPass();
}

StyleObjectLayout::LayoutPass::~LayoutPass()
{
    if (m_tree)
        m_tree->endLayoutPass();
}

StyleObjectTree *StyleObjectLayout::passTree() const
{
    return m_tree ? m_tree : (m_object ? m_object->tree() : nullptr);
}

void StyleObjectLayout::settleChain()
{
    StyleObjectTree *tree = m_tree ? m_tree : (m_object ? m_object->tree() : nullptr);
    Chain layouts;
    if (!tree || !chain(layouts))
        return;
    for (StyleObjectLayout *layout : std::as_const(layouts)) {
        const quint64 stamp = tree->changeStamp();
        layout->m_settledStamp = stamp;
        layout->m_settled = Settled::Unknown;
        const IStyleFrame *frame = frameOf(layout->m_object);
        StyleShapeContainer *container = StyleShapeContainer::cast(layout->m_object);
        const bool hugging = container && frame && !frame->isFrame();
        layout->m_settledBounds = hugging ? container->childrenBounds() : QRectF();
        // Where the bounds just took every child again (the content placed
        // whole), they tell whether every child fits them: then those without
        // canonical values and with plain scale algorithms stand settled, as
        // the walk would find them in the bounds.
        if (hugging && container->childrenFitBounds() && tree->changeStamp() == stamp && layout->settlesWhole()
            && layout->childrenPlain()) {
            layout->m_settled = Settled::Yes;
            layout->m_settledArea = layout->m_settledBounds;
            layout->m_settledPlain = true;
        }
    }
}

bool StyleObjectLayout::childrenPlain() const
{
    const ChildList children(m_object, m_tree);
    const int count = children.count();
    // Nothing but the container itself changed since the children were
    // reset: each child is as that walk found it.
    const StyleObjectTree *tree = m_object ? m_object->tree() : nullptr;
    if (m_resetStamp != 0 && count == m_resetCount && tree && tree->onlyChangedSince(m_object, m_resetStamp))
        return m_resetPlain;
    for (int i = 0; i < count; ++i) {
        if (!isPlainChild(children.at(i)))
            return false;
    }
    return count > 0;
}

bool StyleObjectLayout::placedAsOneArea(bool childAdded) const
{
    // A child added since is walked with the others: the items still lack it.
    return !((m_flags & NeedsRebuild) && !childAdded) && (m_flags & NeedsUpdate) && !m_activeItem && m_centralPart
        && !m_topPart && !m_bottomPart && !m_leftPart && !m_rightPart;
}

bool StyleObjectLayout::settlesWhole() const
{
    // What childrenSettled asks of a hugging group before it walks.
    const IStyleFrame *frame = frameOf(m_object);
    return placedAsOneArea(false) && m_object && m_object->kind() == StyleObjectKind::Group && frame
        && !frame->isFrame() && !frame->isContentAware();
}

bool StyleObjectLayout::settledBut(StyleShape *child, bool changed, Chain &layouts) const
{
    StyleObjectTree *tree = child->tree();
    if (!movesInPlace.load(std::memory_order_relaxed) || !tree || child->parent() != m_object)
        return false;
    // Nothing may have changed since the last full placement through every
    // level, but the child itself (just added, say).
    const quint64 settled = m_settledStamp;
    if (!tree->onlyChangedSince(child, settled) || !chain(layouts))
        return false;
    for (const StyleObjectLayout *layout : std::as_const(layouts)) {
        if (layout->m_settledStamp != settled || layout->m_activeItem
            || ((layout->m_flags & NeedsRebuild) && !(changed && layout == this)))
            return false;
    }
    return true;
}

bool StyleObjectLayout::childAboutToReshape(StyleShape *child)
{
    // The change to come is the child's own, so it may be placed in place
    // afterwards: bringing the levels up to date first would undo that.
    Chain layouts;
    if (child && settledBut(child, true, layouts))
        return true;
    updateChain();
    return false;
}

void StyleObjectLayout::childReshaped(StyleShape *child, bool settled)
{
    if (!child)
        return;
    if (settled) {
        if (moveInPlace(child, child->position()))
            return;
        updateChain();
    }
    requestChildRect(child, child->rect(), 0);
}

bool StyleObjectLayout::moveInPlace(StyleShape *child, const QPointF &position)
{
    StyleObjectTree *tree = child->tree();
    const quint64 settled = m_settledStamp;
    const bool changed = tree && settled != tree->changeStamp();
    Chain layouts;
    if (!settledBut(child, changed, layouts))
        return false;
    // The placement sets the child's rect at its origin at the size it has
    // (the margins taking nothing; below its minimum size it grows to it),
    // and the position that keeps it where it is asked to stand: the rect it
    // then holds must be known.
    const QRectF local = child->rect();
    const QSizeF minimum = child->minimumSize();
    const QSizeF maximum = child->maximumSize();
    if (hasMargins(child->margins()) || local.width() > maximum.width() || local.height() > maximum.height())
        return false;
    QSizeF size(std::max(local.width(), minimum.width()), std::max(local.height(), minimum.height()));
    bool grows = size.width() != local.width() || size.height() != local.height();
    if (grows) {
        // It takes the grown size as its size hint gives it, the growth
        // shared between its sides as far as each moves; a shape whose hint
        // keeps its size (an empty group) only moves.
        const StyleShapeConstraint &k = child->constraint();
        if (k.alignment() != StyleShapeConstraint::AlignNone || k.constraintWidth() || k.constraintHeight()
            || VHLayoutMath::sizeEqual(size, local.size()))
            return false;
        const QSizeF hint = child->adjustedSize(size);
        if (hint.width() == local.width() && hint.height() == local.height()) {
            size = local.size();
            grows = false;
        } else if (hint.width() != size.width() || hint.height() != size.height()) {
            return false;
        }
    }
    const QRectF origin(0.0, 0.0, size.width(), size.height());
    if (!(identical(local, origin) && child->holdsRect(local))) {
        const std::optional<QRectF> after = child->rectAfter(origin);
        if (!after || !identical(*after, origin))
            return false;
    }
    // Where it stands after: the same rect at the origin shifted by the
    // rect's offset, unless a zero's sign is lost on the way.
    QRectF target = shapeLayoutRectAt(child, local, position, false);
    if (grows)
        target = fitRect(target, shapeLayoutRect(child, local, false), size);
    if ((target.x() == 0.0 && std::signbit(target.x())) || (target.y() == 0.0 && std::signbit(target.y())))
        return false;
    // A framed container keeps its place whatever its children do. A group
    // must keep the origin of its bounds, or every sibling moves in its
    // coordinates and the group in its container; it may grow or shrink at
    // its far sides inside a frame, which only derives the group's scale
    // algorithms, from where it stands before the move.
    const IStyleFrame *frame = frameOf(m_object);
    const bool framed = frame && frame->isFrame();
    StyleShapeContainer *container = framed ? nullptr : StyleShapeContainer::cast(m_object);
    StyleObjectLayout *above = layouts.size() > 1 ? layouts.at(1) : nullptr;
    QRectF aboveArea;
    bool resized = false;
    bool shifted = false;
    if (!framed) {
        const std::optional<QRectF> after = container ? container->childrenBoundsWith(child, target) : std::nullopt;
        if (!after)
            return false;
        // Until the move a changed child may also widen the group (a new one
        // stands at the origin).
        shifted = !identical(*after, m_settledBounds, false);
        resized = shifted || !identical(*after, m_settledBounds)
            || (changed && !identical(container->childrenBounds(), m_settledBounds));
        if (resized) {
            const IStyleFrame *aboveFrame = above ? frameOf(above->m_object) : nullptr;
            if (!aboveFrame || !aboveFrame->isFrame() || !above->m_centralPart)
                return false;
            aboveArea = above->derivedArea();
            if (!above->childSettled(StyleShape::cast(m_object), aboveArea, true))
                return false;
        }
        // The origin moves: every sibling moves with it, and the group in
        // the frame that holds it. A plain group right under the top frame
        // is placed alone, without the frame's other children.
        if (shifted
            && (layouts.size() != 2 || m_object->kind() != StyleObjectKind::Group || !frame
                || frame->isContentAware() || hasMargins(StyleShape::cast(m_object)->margins())))
            return false;
    }
    // Every level stands as it was placed: what it holds is as settled as it
    // was then. Where the child changed, or the margins are measured in
    // bounds the child widened, the children are looked at as they stand now.
    if (changed || resized)
        m_settled = childrenSettled(changed, child) ? Settled::Yes : Settled::No;
    for (StyleObjectLayout *layout : std::as_const(layouts)) {
        if (layout->m_settled == Settled::Unknown)
            layout->m_settled = layout->childrenSettled() ? Settled::Yes : Settled::No;
        if (layout->m_settled == Settled::No)
            return false;
    }
    if (shifted)
        return placeUnderFrame(child, position, local, above);
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child, StyleObjectUpdateGuard::Placement);
        child->setPosition(position);
    }
    // As the placement does: the rect goes to the origin, the position takes its offset.
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child, StyleObjectUpdateGuard::Placement);
        child->setGeometry(target, Placing);
    }
    const quint64 now = tree->changeStamp();
    for (StyleObjectLayout *layout : std::as_const(layouts))
        layout->m_settledStamp = now;
    if (resized) {
        // New bounds, new margins for every child; the group may now stand
        // across its frame's edge.
        m_settledBounds = container->childrenBounds();
        // Bounds that shrank at a far side hold every child as well where
        // they still reach each far side: the others, settled plain and
        // unchanged, take no margin of a sign in them either.
        if (m_settledPlain
            && (holds(m_settledBounds, m_settledArea) || (isPlain(child) && container->childrenReachBounds()))
            && isNormal(child) && childSettled(child, m_settledBounds))
            m_settledArea = m_settledBounds;
        else
            m_settled = Settled::Unknown;
        if (!above->childSettled(StyleShape::cast(m_object), aboveArea))
            above->m_settled = Settled::No;
    } else if (!childSettled(child, m_settledArea)) {
        // The child may now stand outside the frame, or on a far edge of the bounds.
        m_settled = Settled::No;
    } else {
        m_settledPlain = m_settledPlain && isPlain(child);
    }
    return true;
}

bool StyleObjectLayout::placeUnderFrame(StyleShape *child, const QPointF &position, const QRectF &previous,
                                        StyleObjectLayout *frame)
{
    // The frame's other children and its own rect stay as they are: only
    // this level is brought up to date, and this container's item in the
    // frame measured again, as the frame's refresh would.
    update();
    VHStyleShapeLayoutItem *item = findItem(child);
    VHLayoutItem *own = parentItem();
    if (!item || !own)
        return false;
    own->refresh(false);
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child, StyleObjectUpdateGuard::Placement);
        child->setPosition(position);
    }
    item->setActive(item, previous);
    const QRectF out = item->fitToSizeHint(item->itemRectFor(item, previous, Placing));
    propagate(item->parentItem(), item, out, Placing, frame->m_centralPart);
    item->setActive(nullptr, QRectF());
    const bool frameSettled = frame->m_settled == Settled::Yes;
    settleChain();
    // Of the frame's children only this container moved.
    StyleShape *group = StyleShape::cast(m_object);
    if (frameSettled && frame->childSettled(group, frame->m_settledArea)) {
        frame->m_settled = Settled::Yes;
        frame->m_settledPlain = frame->m_settledPlain && isPlain(group);
    }
    return true;
}

void StyleObjectLayout::setChildPosition(StyleShape *child, const QPointF &position)
{
    if (!child || moveInPlace(child, position))
        return;
    const LayoutPass pass(passTree());
    const QRectF previous = child->rect();
    updateChain();
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child, StyleObjectUpdateGuard::Placement);
        child->setPosition(position);
    }
    VHStyleShapeLayoutItem *item = findItem(child);
    if (!item)
        return;
    item->setActive(item, previous);
    const QRectF out = item->fitToSizeHint(item->itemRectFor(item, previous, Placing));
    if (VHLayoutItem *above = item->parentItem())
        propagate(above, item, out, Placing);
    else
        item->arrange(out, Placing);
    item->setActive(nullptr, QRectF());
    settleChain();
}

QRectF StyleObjectLayout::rectForClientRect(const QRectF &clientRect, int mode)
{
    updateChain();
    VHLayoutItem *above = m_centralPart ? m_centralPart->parentItem() : nullptr;
    if (!above)
        return StyleObject::emptyRect();
    return propagate(above, m_centralPart, clientRect, mode);
}

QRectF StyleObjectLayout::clientRect()
{
    update();
    return m_centralPart ? m_centralPart->geometry() : StyleObject::emptyRect();
}

void StyleObjectLayout::setChildConstraint(StyleShape *child, const StyleShapeConstraint &constraint)
{
    if (!child)
        return;
    const int oldAlignment = child->constraint().alignment();
    StyleShape *frameShape = StyleShape::cast(m_object ? m_object->frameObject() : nullptr);
    const QRectF local = frameShape ? frameShape->rect() : (m_object ? m_object->rect() : QRectF());
    updateChain();
    const bool realigned = constraint.alignment() != oldAlignment;
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child);
        child->setConstraint(constraint);
        if (realigned) {
            // Pins, spacings, margins and limits belong to the old dock.
            child->setConstraint(StyleShapeConstraint(constraint.alignment(), false, false, false, false, false,
                                                      false, 0.0, 0.0));
            child->setMargins(StyleShapeMargins(0, 0, 0, 0));
            child->setMinimumSize(QSizeF(MinimumExtent, MinimumExtent));
            child->setMaximumSize(QSizeF(MaximumExtent, MaximumExtent));
            requestRebuild();
        }
    }
    if (realigned)
        rebaseFreeCanonicalSizes();
    else
        resetCanonicalSizes();
    if (frameShape)
        frameShape->setGeometry(local.translated(frameShape->position()), FromCanonical | Placing);
}

void StyleObjectLayout::setChildMargins(StyleShape *child, const StyleShapeMargins &margins)
{
    if (!child)
        return;
    StyleShape *frameShape = StyleShape::cast(m_object ? m_object->frameObject() : nullptr);
    const QRectF local = frameShape ? frameShape->rect() : QRectF();
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child);
        child->setMargins(margins);
        resetCanonicalSizes();
    }
    if (frameShape)
        frameShape->setRect(local, FromCanonical | Placing);
}

void StyleObjectLayout::setChildVisible(StyleShape *child, bool visible)
{
    if (!child)
        return;
    updateChain();
    {
        child->beginUpdate();
        StyleObjectUpdateGuard guard(child);
        child->setVisible(visible);
    }
    invalidate();
    if (child->constraint().alignment() == StyleShapeConstraint::AlignNone)
        return;
    update();
    if (StyleShape *frameShape = StyleShape::cast(m_object ? m_object->frameObject() : nullptr)) {
        // The layout's geometry is the content; the container keeps its paddings.
        const QRectF target = withPaddings(m_geometry, containerPaddings());
        frameShape->setGeometry(target.translated(frameShape->position()), FromCanonical | Placing);
    }
}

void StyleObjectLayout::setFrame(bool on)
{
    StyleObject *container = m_object ? m_object->frameObject() : nullptr;
    IStyleFrame *frame = frameOf(container);
    if (!container || !frame)
        return;
    StyleShape *frameShape = StyleShape::cast(container);
    const QRectF local = container->rect();
    const StyleShapePaddings &p = frame->paddings();
    const QRectF content = QRectF(local.topLeft(),
                                  QSizeF(std::max(local.width() - p.paddingLeft() - p.paddingRight(), 0.0),
                                         std::max(local.height() - p.paddingTop() - p.paddingBottom(), 0.0)))
                               .normalized();
    container->beginUpdate();
    StyleObjectUpdateGuard guard(container);
    frame->setFrame(on);
    if (!on) {
        rebaseFreeCanonicalSizes();
    } else {
        frame->setSize(content.size());
        resetCanonicalSizes();
    }
    requestRebuild();
    if (frameShape)
        frameShape->setRect(local, FromCanonical | Placing);
    resetCanonicalSizes();
}

void StyleObjectLayout::resetCanonicalSizes()
{
    const ChildList children(m_object, m_tree);
    const int count = children.count();
    StyleObjectTree *tree = m_object ? m_object->tree() : nullptr;
    const quint64 before = tree ? tree->changeStamp() : 0;
    // The walk that settles the children after a placement asks next
    // whether they are plain: the reset learns it on the way.
    bool plain = count > 0;
    quint64 resets = 0;
    for (int i = 0; i < count; ++i) {
        StyleShape *shape = StyleShape::cast(children.at(i));
        if (!shape) {
            plain = false;
            continue;
        }
        shape->resetCanonicalSize();
        ++resets;
        // As isPlainChild, the values just reset.
        plain = plain && isPlain(shape);
    }
    m_flags |= NeedsUpdate;
    // Each reset counts twice in the stamp (about to change, changed): any
    // other count means a listener changed something meanwhile, perhaps a
    // child already looked at.
    const bool known = tree && StyleShapeContainer::cast(m_object) && tree->changeStamp() == before + 2 * resets;
    m_resetStamp = known ? tree->changeStamp() : 0;
    m_resetCount = count;
    m_resetPlain = plain;
}

void StyleObjectLayout::rebaseFreeCanonicalSizes()
{
    const IStyleObjectContainer *children = m_object ? IStyleObjectContainer::cast(m_object) : nullptr;
    if (!children)
        return;
    QList<StyleShape *> free;
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    const int count = children->count();
    for (int i = 0; i < count; ++i) {
        StyleShape *shape = StyleShape::cast(resolve(m_tree, children->childAt(i)));
        // A child without canonical values has no reference to rebase yet.
        if (!shape || shape->constraint().alignment() != StyleShapeConstraint::AlignNone
            || !shape->hasCanonicalSize())
            continue;
        const StyleCanonicalSize &cv = shape->canonicalSize();
        left = std::min(left, cv.canonicalLeft);
        top = std::min(top, cv.canonicalTop);
        right = std::max(right, cv.canonicalLeft + cv.canonicalWidth);
        bottom = std::max(bottom, cv.canonicalTop + cv.canonicalHeight);
        free.append(shape);
    }
    for (StyleShape *shape : std::as_const(free)) {
        const StyleCanonicalSize cv = shape->canonicalSize();
        shape->setCanonicalSize(StyleCanonicalSize(cv.canonicalWidth, cv.canonicalHeight, cv.canonicalLeft - left,
                                                   right - (cv.canonicalLeft + cv.canonicalWidth),
                                                   cv.canonicalTop - top,
                                                   bottom - (cv.canonicalTop + cv.canonicalHeight)));
    }
}

void StyleObjectLayout::reapplyComponentRect(const QRectF &rect)
{
    StyleComponent *component = StyleComponent::cast(m_object ? m_object->frameObject() : nullptr);
    if (!component)
        return;
    component->beginUpdate();
    StyleObjectUpdateGuard guard(component);
    component->setRect(rect, FromCanonical | Placing);
}

QMarginsF shapeMarginsIn(StyleShape *shape, const QRectF &containerRect)
{
    if (!shape)
        return QMarginsF();
    return marginsIn(shapeLayoutRect(shape, shape->rect(), true), containerRect);
}
