/*
 * Keeps the component list out of layout: setting a rectangle does nothing, and calculating one
 * yields an empty result.
 */
#include "design/model/StyleComponents.h"

StyleComponents::StyleComponents(StyleObjectTree *tree) : StyleObjectContainer(tree, StyleObjectKind::Components) {}

StyleComponents *StyleComponents::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Components ? static_cast<StyleComponents *>(object)
                                                                     : nullptr;
}

void StyleComponents::doSetRect(const QRectF &, int) {}

QRectF StyleComponents::calculateRects(QRectF &paintedBounds)
{
    // Overwrites what the caller passed in, so earlier bounds are not merged.
    paintedBounds = QRectF();
    return QRectF();
}
