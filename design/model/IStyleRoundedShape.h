#pragma once

#include <QMarginsF>

class StyleObject;
class StyleShapeCorners;

// Corner radii and per-side border widths.
class IStyleRoundedShape
{
public:
    virtual ~IStyleRoundedShape() = default;

    virtual const StyleShapeCorners &corners() const = 0;
    virtual void setCorners(const StyleShapeCorners &corners) = 0;
    // Left, top, right, bottom border widths.
    virtual QMarginsF borders() const = 0;
    virtual void setBorders(const QMarginsF &borders) = 0;

    // Kinds 6, 7, 8, 9, 15 to 18 (a link implements it but does not answer).
    static IStyleRoundedShape *cast(StyleObject *object);
};
