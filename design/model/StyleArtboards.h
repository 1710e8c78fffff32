#pragma once

#include "design/model/StyleObjectContainer.h"

// Lists the design's artboards.
class StyleArtboards : public StyleObjectContainer
{
public:
    explicit StyleArtboards(StyleObjectTree *tree);

    void doSetRect(const QRectF &rect, int flags) override;
    // Bounds of the artboards, the workspace artboard counting by its content.
    QRectF calculateRects(QRectF &paintedBounds) override;

    static StyleArtboards *cast(StyleObject *object);
};
