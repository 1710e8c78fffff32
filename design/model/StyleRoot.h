#pragma once

#include "design/model/StyleObjectContainer.h"

// Top of a design: holds the artboards and the components containers.
class StyleRoot : public StyleObjectContainer
{
public:
    explicit StyleRoot(StyleObjectTree *tree);

    void doSetRect(const QRectF &rect, int flags) override;
    // The artboards container's rectangles; empty without one.
    QRectF calculateRects(QRectF &paintedBounds) override;

    static StyleRoot *cast(StyleObject *object);
};
