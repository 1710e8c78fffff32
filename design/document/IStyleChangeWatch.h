#pragma once

class StyleObject;

// Hears of every property change made to an object inside a command,
// whatever the property: the document's listeners hear only of what they
// list, and a view that draws the objects has to repaint where a changed one
// was and where it is, however the change reached it (component
// synchronisation carries one edit to many copies).
class IStyleChangeWatch
{
public:
    virtual ~IStyleChangeWatch() = default;

    virtual void objectAboutToChange(StyleObject *object) = 0;
    virtual void objectChanged(StyleObject *object) = 0;
};
