#pragma once

#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"

namespace Kavrin {

class GridViewBase;

// The filter panel's pin: its glyph tells whether the panel hides itself
// (unpinned) or stays (pinned); the panel acts on its click.
class GridPinButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    GridPinButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridPinButtonPrimitive() override;

    GridViewBase *view() const { return m_view; }

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;

private:
    Q_DISABLE_COPY_MOVE(GridPinButtonPrimitive)
    GridViewBase *m_view;
};

} // namespace Kavrin
