#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridViewBase;

// A thin bar between the fixed and the scrolled rows, drawn as a header
// section squeezed to the bar's thickness.
class GridRowSplitterPrimitive : public GraphicPrimitive
{
public:
    // Not scaled by zoom or DPI.
    enum { Thickness = 5 };

    GridRowSplitterPrimitive(GridViewBase *view, GraphicPrimitive *parent);

    GridViewBase *view() const { return m_view; }

    void paintEvent(QPainter &painter) override;

private:
    Q_DISABLE_COPY_MOVE(GridRowSplitterPrimitive)
    GridViewBase *m_view;
};

} // namespace Kavrin
