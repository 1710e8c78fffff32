#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridViewLayoutPrimitive;

// One area of a view's layout primitive. Areas stack their visible children
// at their size hints; a zero extent stands for the area's whole extent.
class GridViewLayoutItemPrimitive : public GraphicPrimitive
{
public:
    explicit GridViewLayoutItemPrimitive(GridViewLayoutPrimitive *layout);

    GridViewLayoutPrimitive *layoutGP() const { return m_layout; }
    QSize sizeHint() const override;
    virtual void layoutChildren();

private:
    GridViewLayoutPrimitive *m_layout;
};

// The group-by box and the find panel.
class GridViewHeaderPrimitive : public GridViewLayoutItemPrimitive
{
public:
    using GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive;
    void paintEvent(QPainter &painter) override;
};

// The column header panel.
class GridViewColumnsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    using GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive;
};

// The rows pinned at the start: they size themselves through the rows primitive.
class GridViewTopRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    using GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive;
    QSize sizeHint() const override;
};

// The rows: the rows primitive fills the whole area.
class GridViewCentralRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    using GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive;
    void layoutChildren() override;
};

// The footer summary.
class GridViewBottomRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    using GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive;
};

// The filter panel; with auto-hide it slides in while the mouse is over it.
class GridViewFooterPrimitive : public GridViewLayoutItemPrimitive
{
public:
    using GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive;
    void paintEvent(QPainter &painter) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
};

} // namespace Kavrin
