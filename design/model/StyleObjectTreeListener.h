/*
 * Declares the callbacks through which an object tree reports edits: theme, color, font and
 * resource edits, then object edits. The callbacks are pure, so an implementer answers each one,
 * if only with an empty body. Moves come as a pair, one call before and one after, while an
 * insertion is a single call. The meta tree takes the listener out of its slot while a callback
 * runs, so edits made inside a callback raise no nested call on it unless it is set again there.
 */
#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class StyleObject;
class StyleShapeFill;
class StyleThemeColorValue;
class StyleThemeFontValue;
class StyleThemeResource;

// Observer of an object tree: theme edits, then object structure and
// property changes. The tree declares the same operations as its hooks.
class StyleObjectTreeListener
{
public:
    virtual ~StyleObjectTreeListener() = default;

    virtual void themeInserted(const QString &name, int index) = 0;
    // Themes are announced before they go as well as after; colors, fonts and resources have only
    // the call afterwards.
    virtual void themeAboutToBeRemoved(int index) = 0;
    virtual void themeRemoved(int index) = 0;
    virtual void currentThemeChanged(int current, int previous) = 0;
    virtual void themeNameChanged(const QString &name, const QString &oldName, int index) = 0;
    virtual void colorInserted(const QString &name, const QUuid &uuid,
                               const QList<StyleThemeColorValue> &values, int index) = 0;
    virtual void colorRemoved(int index) = 0;
    virtual void colorAboutToBeMoved(int from, int to) = 0;
    virtual void colorMoved(int from, int to) = 0;
    virtual void colorValueChanged(const StyleShapeFill &oldValue, int index, int theme) = 0;
    virtual void colorNameChanged(const QString &name, const QString &oldName, int index) = 0;
    virtual void fontInserted(const QString &name, const QUuid &uuid,
                              const QList<StyleThemeFontValue> &values, int index) = 0;
    virtual void fontRemoved(int index) = 0;
    virtual void fontAboutToBeMoved(int from, int to) = 0;
    virtual void fontMoved(int from, int to) = 0;
    virtual void fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme) = 0;
    virtual void fontNameChanged(const QString &name, const QString &oldName, int index) = 0;
    virtual void resourceInserted(const StyleThemeResource &resource, int index) = 0;
    virtual void resourceRemoved(int index) = 0;
    virtual void resourceAboutToBeMoved(int from, int to) = 0;
    virtual void resourceMoved(int from, int to) = 0;
    virtual void resourceChanged(const StyleThemeResource &oldResource, int index) = 0;
    virtual void resourceNameChanged(const QString &name, const QString &oldName, int index) = 0;

    // Component copies are updated before this call, so reports raised by that update arrive ahead
    // of this one.
    virtual void objectInserted(StyleObject *object) = 0;
    virtual void objectAboutToBeRemoved(StyleObject *object) = 0;
    virtual void objectRemoved(StyleObject *object, StyleObject *oldParent) = 0;
    virtual void objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index) = 0;
    virtual void objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent,
                             int index) = 0;
    virtual void objectAboutToChange(StyleObject *object, quint64 mask) = 0;
    // A report is no proof of a new value: it is also passed on when the change left the value as
    // it was.
    virtual void objectChanged(StyleObject *object, quint64 mask) = 0;
    virtual void objectCloned(StyleObject *source, StyleObject *copy) = 0;
    virtual void objectCloneFinished(StyleObject *source, StyleObject *copy) = 0;
};
