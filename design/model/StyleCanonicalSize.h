/*
 * Plain value type for an anchored size with its four edge distances, offering both exact and
 * tolerant comparison.
 */
#pragma once

#include <QtGlobal>

// Size and edge distances a shape's parent auto layout anchors it to.
// (-1, -1, 0, 0, 0, 0) means none is set.
class StyleCanonicalSize
{
public:
    StyleCanonicalSize() = default;
    // The distances run left, right, top, bottom, unlike the left, top, right, bottom of
    // QMarginsF. Giving only a size leaves them at 0.
    StyleCanonicalSize(double width, double height, double left = 0, double right = 0,
                       double top = 0, double bottom = 0)
        : canonicalWidth(width), canonicalHeight(height), canonicalLeft(left),
          canonicalRight(right), canonicalTop(top), canonicalBottom(bottom)
    {
    }

    // Any value differs exactly from the unset pattern.
    bool isSet() const
    {
        // A size of (0, 0) counts as set, since 0 differs from -1; (-1, -1) with a left distance
        // of 5 does too.
        return canonicalWidth != -1.0 || canonicalHeight != -1.0 || canonicalLeft != 0.0
            || canonicalRight != 0.0 || canonicalTop != 0.0 || canonicalBottom != 0.0;
    }
    // Value by value with qFuzzyCompare (so 0 equals only 0).
    bool fuzzyEquals(const StyleCanonicalSize &other) const
    {
        // The tolerance is relative, about one part in 10^12: 100 and 100.00000000001 match, while
        // 0 and 1e-15 do not.
        return qFuzzyCompare(canonicalWidth, other.canonicalWidth)
            && qFuzzyCompare(canonicalHeight, other.canonicalHeight)
            && qFuzzyCompare(canonicalLeft, other.canonicalLeft)
            && qFuzzyCompare(canonicalRight, other.canonicalRight)
            && qFuzzyCompare(canonicalTop, other.canonicalTop)
            && qFuzzyCompare(canonicalBottom, other.canonicalBottom);
    }
    bool operator==(const StyleCanonicalSize &other) const
    {
        return canonicalWidth == other.canonicalWidth && canonicalHeight == other.canonicalHeight
            && canonicalLeft == other.canonicalLeft && canonicalRight == other.canonicalRight
            && canonicalTop == other.canonicalTop && canonicalBottom == other.canonicalBottom;
    }
    bool operator!=(const StyleCanonicalSize &other) const { return !(*this == other); }

    // Sizes use -1 for unset, so 0 stays a usable width or height; a distance of 0 cannot be told
    // from an unset one.
    double canonicalWidth = -1.0;
    double canonicalHeight = -1.0;
    double canonicalLeft = 0.0;
    double canonicalRight = 0.0;
    double canonicalTop = 0.0;
    double canonicalBottom = 0.0;
};
