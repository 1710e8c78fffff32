/*
 * Compares and copies dock constraints part by part, with one mask bit for each stored value.
 * differences turns two constraints into a mask, and assign takes such a mask to copy just those
 * values, so both must pair a bit with the same member. The equality operators rest on differences
 * as well.
 */
#include "design/model/StyleShapeConstraint.h"

// Six bools stand side by side, the sides in the order left, top, right, bottom, and the vertical
// spacing comes before the horizontal one: swapped arguments still compile.
StyleShapeConstraint::StyleShapeConstraint(int alignment, bool constraintWidth, bool constraintHeight,
                                           bool constraintLeft, bool constraintTop, bool constraintRight,
                                           bool constraintBottom, double verticalSpacing, double horizontalSpacing)
    : m_alignment(alignment), m_verticalSpacing(verticalSpacing), m_horizontalSpacing(horizontalSpacing),
      m_constraintWidth(constraintWidth), m_constraintHeight(constraintHeight), m_constraintLeft(constraintLeft),
      m_constraintTop(constraintTop), m_constraintRight(constraintRight), m_constraintBottom(constraintBottom)
{
}

quint64 StyleShapeConstraint::differences(const StyleShapeConstraint &other) const
{
    quint64 mask = 0;
    if (m_alignment != other.m_alignment)
        mask |= AlignmentPart;
    if (m_constraintWidth != other.m_constraintWidth)
        mask |= WidthPart;
    if (m_constraintHeight != other.m_constraintHeight)
        mask |= HeightPart;
    if (m_constraintLeft != other.m_constraintLeft)
        mask |= LeftPart;
    if (m_constraintRight != other.m_constraintRight)
        mask |= RightPart;
    if (m_constraintTop != other.m_constraintTop)
        mask |= TopPart;
    if (m_constraintBottom != other.m_constraintBottom)
        mask |= BottomPart;
    // Spacings are compared exactly: 8.0 against 8.0000001 sets the bit, and a NaN differs even
    // from itself.
    if (m_verticalSpacing != other.m_verticalSpacing)
        mask |= VerticalSpacingPart;
    if (m_horizontalSpacing != other.m_horizontalSpacing)
        mask |= HorizontalSpacingPart;
    return mask;
}

void StyleShapeConstraint::assign(const StyleShapeConstraint &other, quint64 mask)
{
    // Each bit is tested alone: 0x1200 copies the alignment and the left flag, 0 copies nothing,
    // and bits outside AllParts are ignored.
    if (mask & AlignmentPart)
        m_alignment = other.m_alignment;
    if (mask & WidthPart)
        m_constraintWidth = other.m_constraintWidth;
    if (mask & HeightPart)
        m_constraintHeight = other.m_constraintHeight;
    if (mask & LeftPart)
        m_constraintLeft = other.m_constraintLeft;
    if (mask & RightPart)
        m_constraintRight = other.m_constraintRight;
    if (mask & TopPart)
        m_constraintTop = other.m_constraintTop;
    if (mask & BottomPart)
        m_constraintBottom = other.m_constraintBottom;
    if (mask & VerticalSpacingPart)
        m_verticalSpacing = other.m_verticalSpacing;
    if (mask & HorizontalSpacingPart)
        m_horizontalSpacing = other.m_horizontalSpacing;
}
