#pragma once

#include "design/model/IStyleClient.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/StyleChildrenBounds.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapeRoundedObject.h"

#include <QList>
#include <QSizeF>

#include <memory>

struct StyleContainerSummary;

class StyleObjectLayout;
class StyleShapeStroke;

// A rounded shape that lists child shapes (artboards, groups, compounds,
// grids, masks and links). It has a frame (clipping, fixed size, paddings,
// content awareness) and a client area: the central area of the auto layout
// it owns once one is needed.
class StyleShapeContainer : public StyleShapeRoundedObject,
                            public IStyleObjectContainer,
                            public IStyleFrame,
                            public IStyleClient
{
public:
    ~StyleShapeContainer() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    QRectF calculateRects(QRectF &paintedBounds) override;
    void detach() override;
    QSizeF adjustedSize(const QSizeF &offered) override;
    // An empty group measures nothing, whatever rect it is given.
    std::optional<QRectF> rectAfter(const QRectF &rect) const override;

    // IStyleObjectContainer. The list changes leave invalidation to
    // StyleObject::setParentPointer, which also rebuilds the layouts.
    StyleObjectRef childAt(int index) const override;
    int count() const override { return int(m_children.size()); }
    int indexOf(const StyleObject *object) const override;
    int append(StyleObject *object) override;
    bool remove(StyleObject *object) override;
    int insert(int index, StyleObject *object) override;
    int move(int from, int to) override;

    // IStyleFrame
    bool isClipping() const override { return m_clipping; }
    void setClipping(bool clipping) override;
    bool isFrame() const override { return m_frame; }
    void setFrame(bool frame) override;
    QSizeF size() const override { return m_frameSize; }
    void setSize(const QSizeF &size) override;
    const StyleShapePaddings &paddings() const override { return m_paddings; }
    void setPaddings(const StyleShapePaddings &paddings) override;
    bool isContentAware() const override;
    void setContentAware(bool contentAware) override;

    // IStyleClient
    QRectF clientRect() override;
    void setClientRect(const QRectF &rect, int flags) override;

    const QList<StyleObject *> &children() const { return m_children; }
    // False while every entry of the list names another object.
    bool mayRepeatChildren() const { return m_mayRepeat; }
    double frameWidth() const { return m_frameSize.width(); }
    double frameHeight() const { return m_frameSize.height(); }
    void setFrameWidth(double width);
    void setFrameHeight(double height);

    // The summary of what is inside, while it still tells it; null otherwise.
    StyleContainerSummary *currentSummary() const;
    // The summary to fill in, emptied when outdated; current from now on.
    StyleContainerSummary *takeSummary() const;
    // A child's geometry became outdated: its part of the bounds is taken
    // again when they are next asked for. Told of every move of every child
    // a placement makes: inline.
    void childGeometryChanged(StyleObject *child)
    {
        if (m_childrenBounds)
            m_childrenBounds->childChanged(child);
    }
    // Whether every child is free, of no negative size, and without a
    // margin of a sign in childrenBounds, as the last bounds taken whole
    // found them with nothing reported since; false where not known.
    bool childrenFitBounds() const;
    // Whether childrenBounds, as last answered with nothing reported since,
    // reach every counted child's far sides as a margin measures them: a free
    // child of no negative size then has no margin of a sign in them.
    bool childrenReachBounds() const;
    // Whether measuring this container again would find its rect as it was
    // last measured, taking nothing from its children: a fixed frame, or
    // bounds to which no child was reported since.
    bool rectCurrent() const;
    // The children's layout bounds before the frame steps; with child
    // taking layoutRect (in this container, margins included).
    QRectF childrenBounds();
    // Every child is about to move (the content placed whole): their bounds
    // take them all again at once instead of one report at a time.
    void allChildrenChanging();
    std::optional<QRectF> childrenBoundsWith(const StyleShape *child, const QRectF &layoutRect);

    // Where the auto layout is kept; the layout support creates it on demand.
    StyleObjectLayout **layoutSlot() { return &m_layout; }

    // The frame geometry every framed container shares (shape containers and
    // component states): the children's rectangle, or the fixed frame, grown
    // by the stroke when framed, clipped when clipping, then the paddings.
    static QRectF frameRects(const QList<StyleObject *> &children, const IStyleFrame &frame,
                             const StyleShapeStroke &stroke, QRectF &paintedBounds);
    // The frame steps of frameRects after the children's rectangle local.
    static QRectF finishFrameRects(QRectF local, const IStyleFrame &frame, const StyleShapeStroke &stroke,
                                   QRectF &paintedBounds);
    // rect without the paddings at its right and bottom; never below zero size.
    static QRectF contentRect(const QRectF &rect, const StyleShapePaddings &paddings);
    // rect with the paddings added at its right and bottom.
    static QRectF paddedRect(const QRectF &rect, const StyleShapePaddings &paddings);

    // Kinds 4, 8, 15, 16, 17 and 18. Asked on every geometry change: inline.
    static StyleShapeContainer *cast(StyleObject *object)
    {
        if (!object)
            return nullptr;
        const int kind = object->kind();
        return kind == StyleObjectKind::Link || kind == StyleObjectKind::Artboard
                || (kind >= StyleObjectKind::Group && kind <= StyleObjectKind::Mask)
            ? static_cast<StyleShapeContainer *>(object)
            : nullptr;
    }
    static const StyleShapeContainer *cast(const StyleObject *object)
    {
        return cast(const_cast<StyleObject *>(object));
    }

protected:
    // The local rect calculateRects gives, without the painted bounds: what
    // groups and artboards are placed from before anything asks what they paint.
    QRectF childrenLayoutRect();

    StyleShapeContainer(StyleObjectTree *tree, int kind);

    // Stores the frame flag without reporting (constructors, readers).
    void initFrame(bool frame) { m_frame = frame; }
    // The content rectangle the children were laid out in, and the frame size
    // following it when framed.
    void layOutContent(const QRectF &content, int flags);

private:
    QList<StyleObject *> m_children;
    StyleObjectLayout *m_layout = nullptr;
    StyleChildrenBounds *m_childrenBounds = nullptr;
    StyleShapePaddings m_paddings;
    QSizeF m_frameSize{-1.0, -1.0};
    bool m_frame = false;
    bool m_clipping = false;
    bool m_contentAware = false;
    // While the whole list goes, each child once and from the front.
    bool m_detachingUnique = false;
    // An added child was listed somewhere already: it may be listed twice here.
    bool m_mayRepeat = false;
    mutable std::unique_ptr<StyleContainerSummary> m_summary;
};
