/*
 * Holds an alignment, two spacings and six flags as a plain value, and gives each a mask bit so
 * that changes can be told and copied one by one. The setters write straight to the members, with
 * no check and no report; StyleShape hands its constraint out as const and takes a new one through
 * setConstraint. A new member needs its own bit, a place in AllParts and a step in both
 * differences and assign, or equality will miss it.
 */
#pragma once

#include <QMetaType>
#include <QtGlobal>

// Dock constraint of a shape inside its container's auto layout.
class StyleShapeConstraint
{
public:
    // Exclusive values, not bits to combine. The class keeps and takes them as int, so a number
    // outside the enum is stored as it is.
    enum Alignment { AlignNone = 0, AlignTop = 1, AlignBottom = 2, AlignLeft = 3, AlignRight = 4 };

    // Bits of the change mask; they are the object property bits of the constraint.
    enum Part : quint64 {
        AlignmentPart = 0x200,
        WidthPart = 0x400,
        HeightPart = 0x800,
        LeftPart = 0x1000,
        RightPart = 0x2000,
        TopPart = 0x4000,
        BottomPart = 0x8000,
        VerticalSpacingPart = 0x10000,
        HorizontalSpacingPart = 0x20000,
        // The nine bits above together, 9 to 17 without a gap: 0x3ffff less 0x1ff.
        AllParts = 0x3fe00
    };

    StyleShapeConstraint() = default;
    StyleShapeConstraint(int alignment, bool constraintWidth, bool constraintHeight, bool constraintLeft,
                         bool constraintTop, bool constraintRight, bool constraintBottom,
                         double verticalSpacing, double horizontalSpacing);

    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    double verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(double spacing) { m_verticalSpacing = spacing; }
    double horizontalSpacing() const { return m_horizontalSpacing; }
    void setHorizontalSpacing(double spacing) { m_horizontalSpacing = spacing; }
    bool constraintWidth() const { return m_constraintWidth; }
    void setConstraintWidth(bool on) { m_constraintWidth = on; }
    bool constraintHeight() const { return m_constraintHeight; }
    void setConstraintHeight(bool on) { m_constraintHeight = on; }
    bool constraintLeft() const { return m_constraintLeft; }
    void setConstraintLeft(bool on) { m_constraintLeft = on; }
    bool constraintTop() const { return m_constraintTop; }
    void setConstraintTop(bool on) { m_constraintTop = on; }
    bool constraintRight() const { return m_constraintRight; }
    void setConstraintRight(bool on) { m_constraintRight = on; }
    bool constraintBottom() const { return m_constraintBottom; }
    void setConstraintBottom(bool on) { m_constraintBottom = on; }

    // Mask of the parts that differ from other; 0 when equal.
    quint64 differences(const StyleShapeConstraint &other) const;
    // Copies the parts of other named by mask.
    void assign(const StyleShapeConstraint &other, quint64 mask);

    bool operator==(const StyleShapeConstraint &other) const { return differences(other) == 0; }
    bool operator!=(const StyleShapeConstraint &other) const { return differences(other) != 0; }

private:
    int m_alignment = AlignNone;
    double m_verticalSpacing = 0.0;
    double m_horizontalSpacing = 0.0;
    // As bit fields the flags share storage; no pointer or non-const reference can be bound to
    // one.
    bool m_constraintWidth : 1 = false;
    bool m_constraintHeight : 1 = false;
    bool m_constraintLeft : 1 = false;
    bool m_constraintTop : 1 = false;
    bool m_constraintRight : 1 = false;
    bool m_constraintBottom : 1 = false;
};

// Lets a QVariant carry the constraint, which needs the public default constructor and copying.
Q_DECLARE_METATYPE(StyleShapeConstraint)
