#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QPointer>
#include <QScrollBar>

namespace Kavrin {

class ScrollableGraphicPrimitive;

// A scroll bar of a scrollable primitive: a child widget of the control laid
// over the primitive's bottom or right edge.
class GraphicPrimitiveScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    GraphicPrimitiveScrollBar(Qt::Orientation orientation, ScrollableGraphicPrimitive *owner);
    ScrollableGraphicPrimitive *owner() const { return m_owner; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private Q_SLOTS:
    void slot_valueChanged(int value);

private:
    ScrollableGraphicPrimitive *m_owner;
};

// A primitive whose children move by a scroll offset, whose content (the view
// size) may be larger than its rectangle, and which may show scroll bars.
class ScrollableGraphicPrimitive : public GraphicPrimitive
{
public:
    // Per axis: 0 never a bar, 1 always, 2 (or any other value) when the content does not fit.
    enum ScrollOverflow {
        ScrollOverflowHidden = 0,
        ScrollOverflowVisible = 1,
        ScrollOverflowAuto = 2,
    };

    explicit ScrollableGraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent = nullptr);
    explicit ScrollableGraphicPrimitive(GraphicPrimitive *parent);
    ~ScrollableGraphicPrimitive() override;

    QRect viewRect() const override;
    void updateLayout() override;
    bool scrollable() const override;
    // Hands the wheel to the bar it turns; with no bar the parent gets it.
    void wheelEvent(const QPoint &point, QWheelEvent *event) override;

    virtual int scrollX() const;
    virtual int scrollY() const;
    virtual bool canScrollX() const;
    virtual bool canScrollY() const;
    virtual void updateScrollBars();
    virtual void scrollXEvent(int offset);
    virtual void scrollYEvent(int offset);

    // Store the offset only: no event, no repaint, no bar change.
    void setScrollX(int offset) { m_scrollX = offset; }
    void setScrollY(int offset) { m_scrollY = offset; }
    void scrollHorChanged(int offset);
    void scrollVerChanged(int offset);

    QSize viewSize() const { return m_viewSize; }
    void setViewSize(const QSize &size);
    int overflowX() const { return m_overflowX; }
    int overflowY() const { return m_overflowY; }
    void setOverflow(int overflow);
    void setOverflowX(int overflow);
    void setOverflowY(int overflow);
    bool isHorScrollBarVisible() const { return m_horScrollBarVisible; }
    bool isVerScrollBarVisible() const { return m_verScrollBarVisible; }
    void setHorScrollBarVisible(bool visible);
    void setVerScrollBarVisible(bool visible);
    bool isUpdateOnScrolling() const { return m_updateOnScrolling; }
    void setUpdateOnScrolling(bool update) { m_updateOnScrolling = update; }
    QScrollBar *scrollHor();
    QScrollBar *scrollVer();

    // The content area less the shown bars.
    QRect boundedRect() const;
    // The content size left when both bars of the host scroll area are shown.
    QSize minBoundedSize() const;

    static bool isGPFixedX(const GraphicPrimitive *primitive) { return primitive->m_fixedX; }
    static bool isGPFixedY(const GraphicPrimitive *primitive) { return primitive->m_fixedY; }
    static void setFixedGPX(GraphicPrimitive *primitive, bool fixed)
    {
        primitive->m_fixedX = fixed;
        primitive->placementChanged();
    }
    static void setFixedGPY(GraphicPrimitive *primitive, bool fixed)
    {
        primitive->m_fixedY = fixed;
        primitive->placementChanged();
    }

    // The thickness of the shown bars (0 for a bar not shown): what the paint
    // traversal and the hit test keep free of children.
    int verScrollBarExtent() const;
    int horScrollBarExtent() const;

protected:
    // The size hint of the bar of the nearest scroll area among the control
    // and its ancestors; invalid when there is none.
    QSize scrollBarSizeHint(Qt::Orientation orientation) const;
    void setScrollBarsPosition();
    // Forgets both bars without deleting them.
    void initGP();

private:
    friend class GraphicPrimitiveScrollBar;
    // Child widgets of the control, which may go first.
    QPointer<GraphicPrimitiveScrollBar> m_verScrollBar;
    QPointer<GraphicPrimitiveScrollBar> m_horScrollBar;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_overflowX = ScrollOverflowHidden;
    int m_overflowY = ScrollOverflowHidden;
    QSize m_viewSize;
    bool m_updateOnScrolling = false;
    bool m_verScrollBarVisible = false;
    bool m_horScrollBarVisible = false;
};

} // namespace Kavrin
