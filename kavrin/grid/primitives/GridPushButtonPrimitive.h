#pragma once

#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"

namespace Kavrin {

// A shade button with white text on the plain glass picture (filter panel, filter UI).
class GridPushButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridPushButtonPrimitive(GraphicPrimitive *parent);
    ~GridPushButtonPrimitive() override;

    void paintTexture(QPainter *painter, const QColor &color, const QRect &rect) override;
    Glass glass() const override;
    QPalette palette() const override;
    // The plain glass of push buttons and tab columns.
    static Glass pushGlass();
};

} // namespace Kavrin
