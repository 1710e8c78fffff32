#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QFont>

namespace Kavrin {

class GridViewBase;

// The large zoom percentage shown in the middle of a view after its zoom
// changed; it fades out over 300 ms through the control's effects and then
// hides itself. It stays in place when its parent scrolls.
class GridZoomIndicatorPrimitive : public GraphicPrimitive
{
public:
    GridZoomIndicatorPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridZoomIndicatorPrimitive() override;

    // Centres itself on the parent, on top of its siblings, with the new value.
    void showIndicator();
    // The control's font in bold, a quarter of the parent's smaller side
    // high, kept within 10..100 pixels.
    QFont font() const;
    GridViewBase *view() const { return m_view; }

    void paintEvent(QPainter &painter) override;

private:
    GridViewBase *m_view;
    // A new value waits to be drawn into the fading picture.
    bool m_active = false;
};

} // namespace Kavrin
