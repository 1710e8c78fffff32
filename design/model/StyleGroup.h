/*
 * Declares the shape container that adds nothing to its base but a kind and a rect taken from its
 * children.
 */
#pragma once

#include "design/model/StyleShapeContainer.h"

// Plain container of shapes.
class StyleGroup : public StyleShapeContainer
{
public:
    explicit StyleGroup(StyleObjectTree *tree);
    ~StyleGroup() override;

    bool calculateRectAlone(QRectF &rect) override;

    static StyleGroup *cast(StyleObject *object);
    static const StyleGroup *cast(const StyleObject *object);
};
