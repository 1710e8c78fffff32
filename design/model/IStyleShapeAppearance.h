/*
 * Lets callers read and change how an object paints without knowing its concrete class, starting
 * from cast.
 */
#pragma once

#include <QtGlobal>

class StyleObject;
class StyleShapeFill;
class StyleShapeStroke;

// How a shape paints: blend mode, opacity, fill and stroke.
class IStyleShapeAppearance
{
public:
    // The numbers are written out, so moving an entry does not change its value.
    enum Composition : int {
        Normal = 0,
        PassThrough = 1,
        Plus = 2,
        Multiply = 3,
        Screen = 4,
        Overlay = 5,
        Darken = 6,
        Lighten = 7,
        ColorDodge = 8,
        ColorBurn = 9,
        HardLight = 10,
        SoftLight = 11,
        Difference = 12,
        Exclusion = 13,
        Hue = 14,
        Saturation = 15,
        Color = 16,
        Luminosity = 17
    };

    virtual ~IStyleShapeAppearance() = default;

    virtual Composition composition() const = 0;
    virtual void setComposition(Composition composition) = 0;
    virtual double opacity() const = 0;
    virtual void setOpacity(double opacity) = 0;
    // Fill and stroke come back as const references: to change one property, copy the value, edit
    // the copy and pass it whole to the setter.
    virtual const StyleShapeFill &fill() const = 0;
    virtual void setFill(const StyleShapeFill &fill) = 0;
    virtual const StyleShapeStroke &stroke() const = 0;
    virtual void setStroke(const StyleShapeStroke &stroke) = 0;

    // Kinds 6 and 7 and above; null otherwise.
    static IStyleShapeAppearance *cast(StyleObject *object);
};
