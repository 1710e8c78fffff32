/*
 * Gives the shade button its push button look; paintTexture() gets its picture from the virtual
 * glass(), so a derived button can change the picture by overriding that method alone.
 */
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"

namespace Kavrin {

GridPushButtonPrimitive::GridPushButtonPrimitive(GraphicPrimitive *parent)
    : GridShadeButtonPrimitive(parent)
{
}

GridPushButtonPrimitive::~GridPushButtonPrimitive() = default;

void GridPushButtonPrimitive::paintTexture(QPainter *painter, const QColor &color, const QRect &rect)
{
    paintGlass(painter, glass(), color, rect);
}

GridShadeButtonPrimitive::Glass GridPushButtonPrimitive::pushGlass()
{
    return {QImage(QStringLiteral(":res/glass_background.png")), 2, 2, 2, 2};
}

GridShadeButtonPrimitive::Glass GridPushButtonPrimitive::glass() const
{
    return pushGlass();
}

QPalette GridPushButtonPrimitive::palette() const
{
    QPalette result = GridShadeButtonPrimitive::palette();
    // No colour group is named, so the text turns white in the disabled and inactive groups too.
    result.setBrush(QPalette::Text, QBrush(Qt::white));
    return result;
}

} // namespace Kavrin
