#pragma once

#include "design/model/StyleThemeColor.h"
#include "design/model/StyleThemeFont.h"
#include "design/model/StyleThemeResource.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

class StyleObject;
class StyleObjectTree;

// Themes of one design: theme names, the colour, font and resource library,
// and the objects whose fills, strokes or fonts link into it. Every edit is
// reported through the owning tree's theme hooks.
class StyleObjectTheme
{
public:
    explicit StyleObjectTheme(StyleObjectTree *tree);
    virtual ~StyleObjectTheme();

    StyleObjectTree *tree() const { return m_tree; }

    // Drops themes, colours and fonts; resources and linked objects stay.
    void clear();
    void copyFrom(const StyleObjectTheme &other);

    // Themes
    int themeCount() const { return int(m_themeNames.size()); }
    const QString &themeName(int index) const { return m_themeNames.at(index); }
    const QStringList &themeNames() const { return m_themeNames; }
    int themeIndexByName(const QString &name) const { return int(m_themeNames.indexOf(name)); }
    int currentTheme() const { return m_current; }
    void insertTheme(const QString &name, int index = -1);
    void removeTheme(int index);
    void setCurrentTheme(int index);
    void renameTheme(int index, const QString &name);

    // Colours
    int colorCount() const { return int(m_colorList.size()); }
    const StyleThemeColor &color(int index) const { return m_colorList.at(index); }
    const QList<StyleThemeColor> &colors() const { return m_colorList; }
    int colorIndexByName(const QString &name) const;
    int colorIndex(const QUuid &uid) const { return m_colorPositions.value(uid, -1); }
    const StyleShapeFill &colorValue(const QUuid &uid) const;
    // Effective value: a non-exclusive value of a theme above 0 shows theme 0.
    const StyleShapeFill &colorValueAt(int index, int theme = -1) const;
    int addColor(const QString &name, const QUuid &uid, const StyleShapeFill &fill, int index = -1);
    int insertColor(const StyleThemeColor &color, int index = -1);
    void removeColor(int index);
    void moveColor(int from, int to);
    void renameColor(int index, const QString &name);
    void setColorValue(int index, int theme, const StyleThemeColorValue &value);
    void setColorFill(int index, const StyleShapeFill &fill, int theme = -1);
    // Stores the value exactly as given, exclusive flag included, and leaves
    // the base value alone: how undo puts back a value that was there.
    void restoreColorValue(int index, int theme, const StyleThemeColorValue &value);

    // Fonts
    int fontCount() const { return int(m_fontList.size()); }
    const StyleThemeFont &font(int index) const { return m_fontList.at(index); }
    const QList<StyleThemeFont> &fonts() const { return m_fontList; }
    int fontIndexByName(const QString &name) const;
    int fontIndex(const QUuid &uid) const { return m_fontPositions.value(uid, -1); }
    const StyleThemeFontValue &fontValue(const QUuid &uid) const;
    // Effective value: a default value of a theme above 0 shows theme 0.
    const StyleThemeFontValue &fontValueAt(int index, int theme = -1) const;
    int addFont(const QString &name, const QUuid &uid, const StyleShapeFont &font, int index = -1);
    int insertFont(const StyleThemeFont &font, int index = -1);
    void removeFont(int index);
    void moveFont(int from, int to);
    void renameFont(int index, const QString &name);
    void setFontValue(int index, int theme, const StyleThemeFontValue &value);
    void setFont(int index, const StyleShapeFont &font, int theme = -1);

    // Resources
    int resourceCount() const { return int(m_resourceList.size()); }
    const StyleThemeResource &resource(int index) const { return m_resourceList.at(index); }
    const QList<StyleThemeResource> &resources() const { return m_resourceList; }
    const QString &resourceName(int index) const { return m_resourceList.at(index).name(); }
    int resourceIndex(const QUuid &uid) const { return m_resourcePositions.value(uid, -1); }
    // -1 and no change when the uid is already present.
    int addResource(const StyleThemeResource &resource, int index = -1);
    void removeResource(int index);
    void moveResource(int from, int to);
    void setResourceName(int index, const QString &name);
    // Replaces everything but the uid; not reported.
    void setResource(int index, const StyleThemeResource &resource);

    // Objects using theme links
    const QSet<StyleObject *> &linkedObjects() const { return m_linkedObjects; }
    void updateLinkedObject(StyleObject *object);
    void removeLinkedObject(StyleObject *object);
    // All at once, where every linked object is about to go.
    void forgetLinkedObjects() { m_linkedObjects.clear(); }
    void invalidateLinkedObjects();
    // Resolves every link to uid in the linked objects and in the other theme
    // values, so nothing points at an item about to be removed.
    void unlinkUuid(const QUuid &uid);

private:
    int resolveTheme(int theme) const { return theme < 0 ? m_current : theme; }
    void rebuildColorPositions();
    void rebuildFontPositions();
    void rebuildResourcePositions();
    static int finalMovePosition(int from, int to, int count);

    StyleObjectTree *m_tree = nullptr;
    int m_current = -1;
    QStringList m_themeNames;
    QList<StyleThemeColor> m_colorList;
    QList<StyleThemeFont> m_fontList;
    QList<StyleThemeResource> m_resourceList;
    QSet<StyleObject *> m_linkedObjects;
    QHash<QUuid, int> m_colorPositions;
    QHash<QUuid, int> m_fontPositions;
    QHash<QUuid, int> m_resourcePositions;
};
