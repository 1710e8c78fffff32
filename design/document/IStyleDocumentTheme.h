/*
 * Defines access to three lists, colours, fonts and resources, and to the themes that give colours
 * and fonts their values. An entry's name and id are read without a theme, while its value is read
 * and set for a given one. Views learn of edits through the themeChanged codes of the document's
 * listeners.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QUuid>

class StyleShapeFill;
class StyleShapeFont;
class StyleThemeFontValue;
class StyleThemeResource;

// The theme of a document as the user interface sees it. Theme arguments are
// theme indexes, -1 meaning the current theme. Opens no command: callers
// bracket their edits so that they are recorded.
class IStyleDocumentTheme
{
public:
    virtual ~IStyleDocumentTheme() = default;

    virtual int themeCount() const = 0;
    virtual QString themeName(int index) const = 0;
    virtual void renameTheme(int index, const QString &name) = 0;
    virtual void insertTheme(const QString &name, int index) = 0;
    virtual void removeTheme(int index) = 0;
    virtual int currentTheme() const = 0;
    // Affects what -1 means in later calls: colorValue(2, -1) reads the third colour in whichever
    // theme is current, colorValue(2, 0) in the first theme.
    virtual void setCurrentTheme(int index) = 0;

    virtual int colorCount() const = 0;
    virtual const QUuid &colorId(int index) const = 0;
    virtual const QString &colorName(int index) const = 0;
    virtual void renameColor(int index, const QString &name) = 0;
    virtual int addColor(const QString &name, const QUuid &uid, const StyleShapeFill &fill, int index) = 0;
    // Entries after the removed one move down by one, so indexes kept by a caller go stale; the id
    // from colorId does not depend on position.
    virtual void removeColor(int index) = 0;
    virtual void moveColor(int from, int to) = 0;
    virtual int indexOfColor(const StyleShapeFill &fill) const = 0;
    // Returned by reference: copy the value if it is needed beyond the next edit.
    virtual const StyleShapeFill &colorValue(int index, int theme) const = 0;
    virtual void setColor(int index, const QColor &color, int theme) = 0;
    virtual void setColorFill(int index, const StyleShapeFill &fill, int theme) = 0;

    virtual int fontCount() const = 0;
    virtual const QUuid &fontId(int index) const = 0;
    virtual const QString &fontName(int index) const = 0;
    virtual void renameFont(int index, const QString &name) = 0;
    virtual int addFont(const QString &name, const QUuid &uid, const StyleShapeFont &font, int index) = 0;
    virtual void removeFont(int index) = 0;
    virtual void moveFont(int from, int to) = 0;
    virtual int indexOfFont(const StyleShapeFont &font) const = 0;
    virtual const StyleThemeFontValue &fontValue(int index, int theme) const = 0;
    virtual void setFont(int index, const StyleShapeFont &font, int theme) = 0;

    // Not const, unlike indexOfColor, so a call may change the theme and should be treated as an
    // edit.
    virtual const QUuid &colorFor(const StyleShapeFill &fill) = 0;
    virtual const QUuid &fontFor(const StyleShapeFont &font) = 0;
    virtual const StyleThemeResource &resourceFor(const StyleThemeResource &resource) = 0;

    // No resource call takes a theme; entries are found by index, by uid or by comparing content.
    virtual int resourceCount() const = 0;
    virtual const StyleThemeResource &resource(int index) const = 0;
    virtual void renameResource(int index, const QString &name) = 0;
    virtual const QString &resourceName(int index) const = 0;
    virtual int addResource(const StyleThemeResource &resource, int index) = 0;
    virtual void removeResource(int index) = 0;
    virtual void moveResource(int from, int to) = 0;
    virtual int resourceIndex(const QUuid &uid) const = 0;
    virtual int indexOfResource(const StyleThemeResource &resource) const = 0;
};
