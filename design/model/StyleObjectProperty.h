#pragma once

#include <QtGlobal>

// One bit per property of a design object. Setters announce a change with the
// bits they touch; copyFrom copies the properties whose bits are set.
// Class-specific properties have no bit: they are announced with 0 and are
// always copied.
struct StyleObjectProperty
{
    static constexpr quint64 None = 0x0;
    static constexpr quint64 Name = 0x1;
    static constexpr quint64 Visible = 0x2;
    static constexpr quint64 Composition = 0x4;
    static constexpr quint64 Opacity = 0x8;
    static constexpr quint64 Rotation = 0x10;
    static constexpr quint64 OriginX = 0x20;
    static constexpr quint64 OriginY = 0x40;
    static constexpr quint64 Position = 0x80;
    static constexpr quint64 Margins = 0x100;
    static constexpr quint64 ConstraintAlignment = 0x200;
    static constexpr quint64 ConstraintWidth = 0x400;
    static constexpr quint64 ConstraintHeight = 0x800;
    static constexpr quint64 ConstraintLeft = 0x1000;
    static constexpr quint64 ConstraintRight = 0x2000;
    static constexpr quint64 ConstraintTop = 0x4000;
    static constexpr quint64 ConstraintBottom = 0x8000;
    static constexpr quint64 VerticalSpacing = 0x10000;
    static constexpr quint64 HorizontalSpacing = 0x20000;
    static constexpr quint64 CanonicalSize = 0x80000;
    static constexpr quint64 ScaleAlgorithmX = 0x100000;
    static constexpr quint64 ScaleAlgorithmY = 0x200000;
    static constexpr quint64 Fill = 0x400000;
    static constexpr quint64 Stroke = 0x800000;
    static constexpr quint64 MinimumSize = 0x1000000;
    static constexpr quint64 MaximumSize = 0x2000000;
    static constexpr quint64 Clipping = 0x4000000;
    static constexpr quint64 Frame = 0x8000000;
    static constexpr quint64 FrameSize = 0x10000000;
    static constexpr quint64 Paddings = 0x20000000;
    static constexpr quint64 Corners = 0x40000000;
    static constexpr quint64 Borders = 0x80000000;
    static constexpr quint64 ContentAware = 0x100000000;
    static constexpr quint64 ActiveState = 0x200000000;
    static constexpr quint64 Published = 0x400000000;

    // Every constraint part (alignment, the six pins, both spacings).
    static constexpr quint64 Constraint = 0x3fe00;
    static constexpr quint64 All = ~quint64(0);
};
