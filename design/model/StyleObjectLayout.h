#pragma once

#include "design/model/StyleLayoutSupport.h"
#include "design/model/VHRowLayout.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QVarLengthArray>

#include <algorithm>

class StyleObject;
class StyleObjectTree;
class StyleShape;
class StyleShapeConstraint;
class StyleShapeMargins;
class VHCentralLayout;
class VHStyleShapeLayoutItem;

// The auto layout of a container object: docks the container's shape
// children to its sides by their constraint alignment (top, bottom, left,
// right) and places the free ones in the central area. Owns its item tree;
// moves objects only through their geometry setters, inside their update
// brackets.
class StyleObjectLayout : public VHRowLayout
{
public:
    StyleObjectLayout(StyleObject *object, StyleObjectTree *tree);
    ~StyleObjectLayout() override;

    QRectF arrange(const QRectF &rect, int mode) override;
    // The container's item in the layout of the container's parent.
    VHLayoutItem *parentItem() const override;
    QSizeF sizeHint(const QSizeF &available) override;
    bool isObjectLayout() const override { return true; }
    // Limits are read from the items: they must match the children first.
    void computeMinMax() override;
    void clear() override;

    // Lays the children out in the container's content rect; the rect they take.
    QRectF setGeometry(const QRectF &rect);
    void invalidate() { m_flags |= NeedsUpdate; }
    void requestRebuild();
    bool isInteractive() const { return (m_flags & Interactive) != 0; }
    // While on, a child is being dragged: nothing is rescaled. Switching it
    // off makes the dragged geometry the new reference.
    void setInteractive(bool on);
    // Brings this layout and those of the containers above it up to date.
    void updateChain();
    // Brings the item tree up to date unless a placement runs through it.
    void update();
    // Places child at localRect (its local coordinates) and lets the
    // layouts above follow; a null rect when the child has no item.
    QRectF requestChildRect(StyleShape *child, const QRectF &localRect, int mode);
    QRectF rectForClientRect(const QRectF &clientRect, int mode);
    QRectF clientRect();

    // The property hooks of the children and the container.
    void setChildConstraint(StyleShape *child, const StyleShapeConstraint &constraint);
    void setChildMargins(StyleShape *child, const StyleShapeMargins &margins);
    void setChildVisible(StyleShape *child, bool visible);
    void setChildPosition(StyleShape *child, const QPointF &position);
    // A child changing its own content, and with it its rect: before the
    // change, whether the levels were left settled for it (else they are
    // brought up to date as for any placement); after it, the child is placed
    // where it stands.
    bool childAboutToReshape(StyleShape *child);
    void childReshaped(StyleShape *child, bool settled);
    void setFrame(bool on);

    // Forgets every shape child's canonical values; the next update derives
    // them from the current geometry.
    void resetCanonicalSizes();
    // Measures the free children's canonical values from the box around them.
    void rebaseFreeCanonicalSizes();
    void reapplyComponentRect(const QRectF &rect);

    VHStyleShapeLayoutItem *findItem(StyleObject *child);

    StyleObject *container() const { return m_object; }
    StyleObjectTree *tree() const { return m_tree; }
    bool needsUpdate() const { return (m_flags & NeedsUpdate) != 0; }
    bool needsRebuild() const { return (m_flags & NeedsRebuild) != 0; }
    // The dock part for an alignment (0 central, 1 top, 2 bottom, 3 left,
    // 4 right) when it exists.
    VHLayout *existingPart(int alignment) const;
    VHCentralLayout *centralPart() const { return m_centralPart; }

    // Lays item (a child of layout) at rect and lets every level above follow;
    // arranges once, at the top of the chain, or where the chain reaches
    // frameArea: a frame's area that keeps its place and its other items.
    static QRectF propagate(VHLayoutItem *layout, VHLayoutItem *item, const QRectF &rect, int mode,
                            VHLayoutItem *frameArea = nullptr);

    // Off, every move takes the full placement: for comparing the two.
    static void setMovesInPlace(bool on);

private:
    enum Flag : quint8 { NeedsUpdate = 0x1, NeedsRebuild = 0x2, Interactive = 0x4 };

    // The layouts a placement in this one walks through, this one first;
    // false when one is missing or when a component holds them.
    using Chain = QVarLengthArray<StyleObjectLayout *, 8>;
    bool chain(Chain &layouts) const;
    // Whether every level stands as its last full placement left it but for
    // child's own changes (changed: some were counted since); fills the chain.
    bool settledBut(StyleShape *child, bool changed, Chain &layouts) const;
    // Marks every level as just placed; whether its children are settled is
    // found when a move first asks.
    void settleChain();
    // Whether the flags and parts let the children be found settled: one
    // central area, fully placed, and no item active.
    bool placedAsOneArea(bool childAdded) const;
    // Whether childrenSettled would walk this hugging group's children in
    // their bounds, rather than answer no at once.
    bool settlesWhole() const;
    // Whether every child is a shape without canonical values whose scale
    // algorithms are 0; false without children.
    bool childrenPlain() const;
    // Moves child without placing anything else, where the full placement
    // would change nothing but the child's position; false when it might.
    bool moveInPlace(StyleShape *child, const QPointF &position);
    // Places child at position as the full placement does, up to the frame
    // above, which only gives this container its new rect; false, having
    // moved nothing, when the items are not found.
    bool placeUnderFrame(StyleShape *child, const QPointF &position, const QRectF &previous,
                         StyleObjectLayout *frame);
    // Whether a full placement, started now, would leave every value of the
    // children as it is: each child free, a normalized shape without
    // canonical values whose scale algorithms are those it would derive.
    // Keeps the area it measured; childAdded lets the items lack the one
    // child changed since. Where changed alone may have changed since the
    // children were last found settled, only it is looked at again.
    bool childrenSettled(bool childAdded = false, StyleShape *changed = nullptr);
    // With adopt, scale algorithms that differ from those the next refresh
    // derives are set to them (where a refresh is due) instead of failing.
    bool childSettled(StyleShape *shape, const QRectF &area, bool adopt = false) const;
    // The area a refresh would measure the free children's margins in: the
    // frame's, or the bounds of all of them.
    QRectF derivedArea() const;

    VHLayout *part(int alignment);
    void rebuild();
    // Where every child is free and the items hold the first of them in
    // order, gives the children added after those their items; false,
    // having changed nothing, otherwise.
    bool appendAdded();
    QMarginsF containerPaddings() const;

    // Room for the shape items, taken in blocks: all of a container's items
    // go with a few blocks rather than each with its own, and a rebuild
    // reuses the room of the items it drops.
    class ItemStore
    {
    public:
        ItemStore() = default;
        ~ItemStore();
        VHStyleShapeLayoutItem *make(StyleShape *shape);
        // Ends a stored item's life; its room serves the next item made.
        void release(VHStyleShapeLayoutItem *item);
        // Makes sure count more items take no more than one new block.
        void reserve(qsizetype count);

    private:
        struct Block
        {
            Block *next;
            qsizetype capacity;
            qsizetype used;
        };
        struct FreeSlot
        {
            FreeSlot *next;
        };
        static char *slotAt(Block *block, qsizetype index);
        void addBlock(qsizetype capacity);
        // Blocks grow with the store, by half of what it holds: little room
        // stays unused, and a large container needs few blocks.
        qsizetype nextBlockSize() const { return std::max<qsizetype>(8, m_capacity / 2); }

        Block *m_blocks = nullptr; // the newest first, the one items are taken from
        FreeSlot *m_free = nullptr;
        qsizetype m_freeCount = 0;
        qsizetype m_capacity = 0;
        Q_DISABLE_COPY(ItemStore)
    };

    VHVerticalLayout *m_topPart = nullptr;
    VHVerticalLayout *m_bottomPart = nullptr;
    VHHorizontalLayout *m_leftPart = nullptr;
    VHCentralLayout *m_centralPart = nullptr;
    VHHorizontalLayout *m_rightPart = nullptr;
    // Freed after the destructor's clear has disposed of every item in it.
    ItemStore m_itemStore;
    StyleObject *m_object;
    // Brackets a placement as one pass for the tree.
    class LayoutPass
    {
    public:
        explicit LayoutPass(StyleObjectTree *tree);
        ~LayoutPass();
        LayoutPass(const LayoutPass &) = delete;
        LayoutPass &operator=(const LayoutPass &) = delete;

    private:
        StyleObjectTree *m_tree;
    };
    StyleObjectTree *passTree() const;

    StyleObjectTree *m_tree;
    // The tree's change stamp when a full placement through this layout last
    // ended, and whether the children were settled then (unknown until asked).
    quint64 m_settledStamp = 0;
    // A hugging group's children bounds when its placement ended, and the
    // area the children were last found settled in.
    QRectF m_settledBounds;
    QRectF m_settledArea;
    enum class Settled : quint8 { Unknown, Yes, No } m_settled = Settled::Unknown;
    // Whether every settled child then had no negative margin (its scale
    // algorithms 0): each stays settled in any area holding that one.
    bool m_settledPlain = false;
    // What childrenPlain would answer as resetCanonicalSizes left the
    // children: the tree's change stamp then (0: unknown), and how many.
    quint64 m_resetStamp = 0;
    int m_resetCount = 0;
    bool m_resetPlain = false;
    quint8 m_flags = NeedsUpdate | NeedsRebuild;
    // Taken afresh, unique to the tree of items, whenever the items are
    // made again or dropped: what was found among them holds until then.
    quint64 m_itemsStamp = 0;
    // The container's item in the layout above, as last found there: a move
    // asks for it at every level, and a frame may hold a hundred items.
    mutable const StyleObjectLayout *m_foundIn = nullptr;
    mutable VHStyleShapeLayoutItem *m_foundItem = nullptr;
    mutable quint64 m_foundStamp = 0;
    mutable int m_foundAlignment = -1;
    // The items were made from a list naming every child once: a shape has
    // one item at most, found from either end.
    bool m_itemsUnique = false;
};

// The layout the meta tree makes; it behaves as its base.
class StyleObjectMetaLayout : public StyleObjectLayout
{
public:
    using StyleObjectLayout::StyleObjectLayout;
};

// The auto layout of object (a component: its active state's); with create,
// made when missing. Null for the workspace artboard and objects without one.
using StyleLayoutSupport::layoutOf;
// The four distances of the shape's layout rect (with margins) inside containerRect.
QMarginsF shapeMarginsIn(StyleShape *shape, const QRectF &containerRect);
