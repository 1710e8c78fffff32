#pragma once

#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"

namespace Kavrin {

// The small cross that closes a tab or panel: half transparent at rest,
// red and opaque while hovered or pressed.
class GridCloseButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridCloseButtonPrimitive(GraphicPrimitive *parent);
    ~GridCloseButtonPrimitive() override;

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;

    // The red of a small cross or cancel mark on ground: the family's red
    // where it stands out there, else moved off the ground until it does.
    static QColor redOn(const QColor &ground);
    // The same for another red.
    static QColor redOn(const QColor &ground, const QColor &red);

    // What the cross stands on where that is not the grid's window colour,
    // such as a popup's balloon; invalid for the window colour.
    void setGround(const QColor &ground) { m_ground = ground; }

private:
    QColor m_ground;
};

} // namespace Kavrin
