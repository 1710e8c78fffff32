#pragma once

#include "design/model/StyleObjectRef.h"

class StyleObject;

// Observer of a document: structure, shown properties, theme edits, batches,
// selection and command brackets. A run of count children of parent starting
// at first names the objects concerned. Every implementation accepts every call.
class IStyleDocumentListener
{
public:
    // Codes of themeChanged; a and b are the item index unless noted.
    enum ThemeChange : int {
        ThemeInserted = 0,
        ThemeRemoved = 1,
        ThemeNameChanged = 2,
        CurrentThemeChanged = 3, // a = old index, b = new index
        ColorInserted = 4,
        ColorRemoved = 5, // before the colour leaves the list
        ColorNameChanged = 6,
        ColorValueChanged = 7,
        ColorAboutToBeMoved = 8, // a = from, b = to
        ColorMoved = 9,
        FontInserted = 10,
        FontRemoved = 11,
        FontNameChanged = 12,
        FontValueChanged = 13,
        FontAboutToBeMoved = 14,
        FontMoved = 15,
        ResourceInserted = 16,
        ResourceRemoved = 17,
        ResourceChanged = 18,
        ResourceNameChanged = 19,
        ResourceAboutToBeMoved = 20,
        ResourceMoved = 21
    };

    virtual ~IStyleDocumentListener() = default;

    virtual void objectsInserted(StyleObject *parent, int first, int count) = 0;
    virtual void objectsAboutToBeInserted(StyleObject *parent, int first, int count) = 0;
    virtual void objectsInsertFinished(StyleObject *parent, int first, int count) = 0;
    virtual void objectsAboutToBeRemoved(StyleObject *parent, int first, int count) = 0;
    virtual void objectsRemoved(StyleObject *parent, int first, int count) = 0;
    // newIndex is an insertion position counted before the object leaves.
    virtual void objectsAboutToBeMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                                       int newIndex) = 0;
    virtual void objectsMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                              int newIndex) = 0;
    virtual void objectsAboutToChange(StyleObject *parent, int first, int count) = 0;
    virtual void objectsChanged(StyleObject *parent, int first, int count) = 0;
    virtual void themeChanged(int code, int a, int b) = 0;
    virtual void beginBatch() = 0;
    virtual void endBatch() = 0;
    virtual void selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject) = 0;
    virtual void publishedChanged(StyleObject *component, bool published) = 0;
    virtual void commandStarted() = 0;
    virtual void commandFinished() = 0;
};
