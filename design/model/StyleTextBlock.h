/*
 * A plain value tying a font, fill and stroke to a range of the string, compared member by member.
 */
#pragma once

#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeStroke.h"

// One styled range of a text's string.
struct StyleTextBlock
{
    StyleShapeFont font;
    StyleShapeFill fill;
    StyleShapeStroke stroke;
    // Counted in QString units: the default block over "abc" has pos 0 and len 3.
    int pos = 0;
    int len = 0;

    bool operator==(const StyleTextBlock &other) const
    {
        return font == other.font && fill == other.fill && stroke == other.stroke && pos == other.pos
            && len == other.len;
    }
    bool operator!=(const StyleTextBlock &other) const { return !(*this == other); }
};
