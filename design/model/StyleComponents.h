#pragma once

#include "design/model/StyleObjectContainer.h"

// Lists the design's component masters. Not laid out on a canvas.
class StyleComponents : public StyleObjectContainer
{
public:
    explicit StyleComponents(StyleObjectTree *tree);

    void doSetRect(const QRectF &rect, int flags) override;
    QRectF calculateRects(QRectF &paintedBounds) override;

    static StyleComponents *cast(StyleObject *object);
};
