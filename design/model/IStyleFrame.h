/*
 * Gives access to a container's frame settings without knowledge of its concrete class. Callers
 * get the interface from cast and must test for null, since not every kind of object has a frame.
 */
#pragma once

#include <QSizeF>

class StyleObject;
class StyleShapePaddings;

// Frame of a container: clipping, fixed size, paddings, content awareness.
class IStyleFrame
{
public:
    virtual ~IStyleFrame() = default;

    virtual bool isClipping() const = 0;
    virtual void setClipping(bool clipping) = 0;
    virtual bool isFrame() const = 0;
    virtual void setFrame(bool frame) = 0;
    virtual QSizeF size() const = 0;
    virtual void setSize(const QSizeF &size) = 0;
    virtual const StyleShapePaddings &paddings() const = 0;
    virtual void setPaddings(const StyleShapePaddings &paddings) = 0;
    virtual bool isContentAware() const = 0;
    virtual void setContentAware(bool contentAware) = 0;

    // Kinds 4, 6, 7, 8, 15 to 18; null otherwise.
    static IStyleFrame *cast(StyleObject *object);
    // Lets code holding a const object reach the getters while the setters stay out of reach.
    static const IStyleFrame *cast(const StyleObject *object);
};
