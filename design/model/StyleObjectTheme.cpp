/*
 * Keeps the themes of a design, its colour, font and resource library, and the set of objects that
 * link into it. The values of a colour or font are listed by theme index, with the one at 0 as
 * fallback, so inserting or removing a theme also edits those lists. Entries are found by uid
 * through position hashes, which must be refreshed whenever an entry changes its index. A value
 * edit stores the value, calls the tree's hook if there is a tree, and then invalidates the linked
 * objects. Removing an entry first resolves the links to it, while its uid can still be looked up.
 */
#include "design/model/StyleObjectTheme.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTree.h"

#include <algorithm>

namespace {

const StyleShapeFill &defaultFill()
{
    // Static because look-ups that find nothing return it by reference. addColor() also compares
    // with it.
    static const StyleShapeFill fill;
    return fill;
}

const StyleThemeFontValue &defaultFontValue()
{
    static const StyleThemeFontValue value;
    return value;
}

// Text colour of a font value set without an explicit colour.
StyleShapeFill unsetTextFill()
{
    StyleShapeFill fill;
    fill.setColor(QColor());
    return fill;
}

// A negative or too large index appends: with 3 entries, -1 and 7 both give 3.
int insertPosition(int index, int count)
{
    return (index < 0 || index > count) ? count : index;
}

} // namespace

StyleObjectTheme::StyleObjectTheme(StyleObjectTree *tree) : m_tree(tree)
{
    // Calls no hook, so a tree that is still being constructed can pass itself in.
    clear();
}

StyleObjectTheme::~StyleObjectTheme() = default;

void StyleObjectTheme::clear()
{
    m_themeNames.clear();
    m_colorList.clear();
    m_fontList.clear();
    // With -1 here, the next insertTheme() makes its theme the current one.
    m_current = -1;
    rebuildColorPositions();
    rebuildFontPositions();
}

void StyleObjectTheme::copyFrom(const StyleObjectTheme &other)
{
    // The position hashes are copied along with the lists they index, so they need no rebuild. The
    // tree pointer and the linked objects stay this theme's own, and no hook is called.
    m_themeNames = other.m_themeNames;
    m_current = other.m_current;
    m_colorList = other.m_colorList;
    m_fontList = other.m_fontList;
    m_resourceList = other.m_resourceList;
    m_colorPositions = other.m_colorPositions;
    m_fontPositions = other.m_fontPositions;
    m_resourcePositions = other.m_resourcePositions;
}

// Themes -------------------------------------------------------------------

void StyleObjectTheme::insertTheme(const QString &name, int index)
{
    index = insertPosition(index, themeCount());
    m_themeNames.insert(index, name);
    if (m_current == -1)
        m_current = index;
    // Lists read from files may be short; they are never padded here, the
    // effective-value look-ups fall back for missing entries.
    for (auto &color : m_colorList) {
        // Keeps value positions equal to theme indexes. With 3 values, a theme inserted at 1 gets
        // a default value there and the old values 1 and 2 move to 2 and 3. With 1 value, a theme
        // inserted at 3 has nothing to move.
        if (index <= color.m_values.size())
            color.m_values.insert(index, StyleThemeColorValue());
    }
    for (auto &font : m_fontList) {
        if (index <= font.m_values.size())
            font.m_values.insert(index, StyleThemeFontValue());
    }
    if (m_tree)
        m_tree->themeInserted(name, index);
}

void StyleObjectTheme::removeTheme(int index)
{
    if (index < 0 || index >= themeCount())
        return;
    // The base theme is what every other theme falls back to: it stays.
    if (index == 0) {
        invalidateLinkedObjects();
        return;
    }
    // This hook still finds the theme's name and values in place; themeRemoved() below runs once
    // they are gone.
    if (m_tree)
        m_tree->themeAboutToBeRemoved(index);
    m_themeNames.removeAt(index);
    for (auto &color : m_colorList) {
        if (index < color.m_values.size())
            color.m_values.removeAt(index);
    }
    for (auto &font : m_fontList) {
        if (index < font.m_values.size())
            font.m_values.removeAt(index);
    }
    // The current theme stays the same when an earlier one goes: current 3 becomes 2 when 1 is
    // removed. When the current theme itself goes, the one before it takes over. As index is at
    // least 1 here, the result cannot fall below 0.
    if (m_current >= index)
        --m_current;
    if (m_tree)
        m_tree->themeRemoved(index);
    invalidateLinkedObjects();
}

void StyleObjectTheme::setCurrentTheme(int index)
{
    if (index < 0 || index >= themeCount())
        return;
    const int previous = m_current;
    m_current = index;
    if (m_tree)
        m_tree->currentThemeChanged(index, previous);
    // Look-ups with theme -1 resolve to m_current, so what linked objects show may differ now.
    // This also runs when index was already current.
    invalidateLinkedObjects();
}

void StyleObjectTheme::renameTheme(int index, const QString &name)
{
    if (index < 0 || index >= themeCount() || m_themeNames.at(index) == name)
        return;
    const QString oldName = m_themeNames.at(index);
    m_themeNames[index] = name;
    if (m_tree)
        m_tree->themeNameChanged(name, oldName, index);
}

// Colours ------------------------------------------------------------------

int StyleObjectTheme::colorIndexByName(const QString &name) const
{
    for (int i = 0; i < m_colorList.size(); ++i) {
        if (m_colorList.at(i).name() == name)
            return i;
    }
    return -1;
}

// Gives the value for the current theme, or the default fill for an unknown uid. The reference may
// point into the library, so it must not be kept across an edit.
const StyleShapeFill &StyleObjectTheme::colorValue(const QUuid &uid) const
{
    const int index = colorIndex(uid);
    return index < 0 ? defaultFill() : colorValueAt(index, -1);
}

const StyleShapeFill &StyleObjectTheme::colorValueAt(int index, int theme) const
{
    if (index < 0 || index >= m_colorList.size())
        return defaultFill();
    const auto &values = m_colorList.at(index).m_values;
    if (values.isEmpty())
        return defaultFill();
    const int t = resolveTheme(theme);
    // Theme 0, and -1 when there is no current theme, go straight to the base value. So does a
    // theme beyond a short list: with 2 values, theme 3 shows value 0.
    if (t > 0 && t < values.size() && values.at(t).isExclusive())
        return values.at(t).fill();
    return values.at(0).fill();
}

int StyleObjectTheme::addColor(const QString &name, const QUuid &uid, const StyleShapeFill &fill, int index)
{
    QList<StyleThemeColorValue> values;
    // Only the base theme gets the fill, marked exclusive when it differs from the default fill.
    for (int t = 0; t < themeCount(); ++t)
        values.append(t == 0 ? StyleThemeColorValue(fill, fill != defaultFill()) : StyleThemeColorValue());
    return insertColor(StyleThemeColor(name, uid, values), index);
}

int StyleObjectTheme::insertColor(const StyleThemeColor &color, int index)
{
    index = insertPosition(index, colorCount());
    m_colorList.insert(index, color);
    // An entry added at the end moves no other: filing it alone keeps a
    // file's long list of entries from costing its square.
    if (index == m_colorList.size() - 1)
        m_colorPositions.insert(color.uid(), index);
    else
        rebuildColorPositions();
    if (m_tree)
        m_tree->colorInserted(color.name(), color.uid(), color.values(), index);
    return index;
}

void StyleObjectTheme::removeColor(int index)
{
    if (index < 0 || index >= colorCount())
        return;
    // Comes first, while the entry can still be looked up to resolve the links to it. The hook
    // below also runs before the entry goes, so index still names it there.
    unlinkUuid(m_colorList.at(index).uid());
    if (m_tree)
        m_tree->colorRemoved(index);
    m_colorList.removeAt(index);
    rebuildColorPositions();
}

void StyleObjectTheme::moveColor(int from, int to)
{
    if (from < 0 || from >= colorCount())
        return;
    // The hooks get to as given, while the list uses target. Moving an entry to just behind itself
    // makes target equal to from: the order stays, but the hooks still run.
    const int target = finalMovePosition(from, to, colorCount());
    if (m_tree)
        m_tree->colorAboutToBeMoved(from, to);
    if (target != from)
        m_colorList.move(from, target);
    if (m_tree)
        m_tree->colorMoved(from, to);
    rebuildColorPositions();
}

void StyleObjectTheme::renameColor(int index, const QString &name)
{
    if (index < 0 || index >= colorCount() || m_colorList.at(index).name() == name)
        return;
    const QString oldName = m_colorList.at(index).name();
    m_colorList[index].setName(name);
    if (m_tree)
        m_tree->colorNameChanged(name, oldName, index);
}

void StyleObjectTheme::setColorValue(int index, int theme, const StyleThemeColorValue &value)
{
    // With no theme at all this stays -1, and the check below drops the call.
    theme = resolveTheme(theme);
    if (index < 0 || index >= colorCount() || theme < 0 || theme >= themeCount())
        return;
    // Has to be a copy, because colorValueAt() returns a reference into the list changed next.
    const StyleShapeFill oldValue = colorValueAt(index, theme);
    m_colorList[index].setValue(theme, value);
    if (m_tree)
        m_tree->colorValueChanged(oldValue, index, theme);
    invalidateLinkedObjects();
}

void StyleObjectTheme::setColorFill(int index, const StyleShapeFill &fill, int theme)
{
    setColorValue(index, resolveTheme(theme), StyleThemeColorValue(fill, true));
}

void StyleObjectTheme::restoreColorValue(int index, int theme, const StyleThemeColorValue &value)
{
    // theme is not resolved here, so -1 is refused and does not mean the current theme.
    if (index < 0 || index >= colorCount() || theme < 0 || theme >= themeCount())
        return;
    const StyleShapeFill oldValue = colorValueAt(index, theme);
    auto &values = m_colorList[index].m_values;
    // Fills up a short list first: with 1 value and theme 2, two default values are added so that
    // index 2 exists.
    while (values.size() <= theme)
        values.append(StyleThemeColorValue());
    values[theme] = value;
    if (m_tree)
        m_tree->colorValueChanged(oldValue, index, theme);
    invalidateLinkedObjects();
}

// Fonts --------------------------------------------------------------------

int StyleObjectTheme::fontIndexByName(const QString &name) const
{
    for (int i = 0; i < m_fontList.size(); ++i) {
        if (m_fontList.at(i).name() == name)
            return i;
    }
    return -1;
}

const StyleThemeFontValue &StyleObjectTheme::fontValue(const QUuid &uid) const
{
    const int index = fontIndex(uid);
    return index < 0 ? defaultFontValue() : fontValueAt(index, -1);
}

const StyleThemeFontValue &StyleObjectTheme::fontValueAt(int index, int theme) const
{
    if (index < 0 || index >= m_fontList.size())
        return defaultFontValue();
    const auto &values = m_fontList.at(index).m_values;
    if (values.isEmpty())
        return defaultFontValue();
    const int t = resolveTheme(theme);
    // The default flag does for fonts what the exclusive flag does for colours.
    if (t > 0 && t < values.size() && !values.at(t).isDefault())
        return values.at(t);
    return values.at(0);
}

int StyleObjectTheme::addFont(const QString &name, const QUuid &uid, const StyleShapeFont &font, int index)
{
    QList<StyleThemeFontValue> values;
    for (int t = 0; t < themeCount(); ++t)
        values.append(t == 0 ? StyleThemeFontValue(font, unsetTextFill()) : StyleThemeFontValue());
    return insertFont(StyleThemeFont(name, uid, values), index);
}

int StyleObjectTheme::insertFont(const StyleThemeFont &font, int index)
{
    index = insertPosition(index, fontCount());
    m_fontList.insert(index, font);
    if (index == m_fontList.size() - 1)
        m_fontPositions.insert(font.uid(), index);
    else
        rebuildFontPositions();
    if (m_tree)
        m_tree->fontInserted(font.name(), font.uid(), font.values(), index);
    return index;
}

void StyleObjectTheme::removeFont(int index)
{
    if (index < 0 || index >= fontCount())
        return;
    // Links are resolved before the entry goes, as in removeColor().
    unlinkUuid(m_fontList.at(index).uid());
    if (m_tree)
        m_tree->fontRemoved(index);
    m_fontList.removeAt(index);
    rebuildFontPositions();
}

void StyleObjectTheme::moveFont(int from, int to)
{
    if (from < 0 || from >= fontCount())
        return;
    const int target = finalMovePosition(from, to, fontCount());
    if (m_tree)
        m_tree->fontAboutToBeMoved(from, to);
    if (target != from)
        m_fontList.move(from, target);
    if (m_tree)
        m_tree->fontMoved(from, to);
    rebuildFontPositions();
}

void StyleObjectTheme::renameFont(int index, const QString &name)
{
    if (index < 0 || index >= fontCount() || m_fontList.at(index).name() == name)
        return;
    const QString oldName = m_fontList.at(index).name();
    m_fontList[index].setName(name);
    if (m_tree)
        m_tree->fontNameChanged(name, oldName, index);
}

void StyleObjectTheme::setFontValue(int index, int theme, const StyleThemeFontValue &value)
{
    theme = resolveTheme(theme);
    if (index < 0 || index >= fontCount() || theme < 0 || theme >= themeCount())
        return;
    const StyleThemeFontValue oldValue = fontValueAt(index, theme);
    auto &values = m_fontList[index].m_values;
    while (values.size() <= theme)
        values.append(StyleThemeFontValue());
    // A base that is still a default value takes the new one too. If all values are defaults and
    // theme 2 is set, both 0 and 2 hold the value, and theme 1 shows it through the base.
    if (values.at(0).isDefault())
        values[0] = value;
    values[theme] = value;
    if (m_tree)
        m_tree->fontValueChanged(oldValue, index, theme);
    invalidateLinkedObjects();
}

void StyleObjectTheme::setFont(int index, const StyleShapeFont &font, int theme)
{
    setFontValue(index, resolveTheme(theme), StyleThemeFontValue(font, unsetTextFill()));
}

// Resources ----------------------------------------------------------------

int StyleObjectTheme::addResource(const StyleThemeResource &resource, int index)
{
    // A resource uid has to be unique, unlike those of colours and fonts: a second one is refused
    // before anything changes.
    if (m_resourcePositions.contains(resource.uid()))
        return -1;
    index = insertPosition(index, resourceCount());
    m_resourceList.insert(index, resource);
    if (index == m_resourceList.size() - 1)
        m_resourcePositions.insert(resource.uid(), index);
    else
        rebuildResourcePositions();
    if (m_tree)
        m_tree->resourceInserted(m_resourceList.at(index), index);
    return index;
}

void StyleObjectTheme::removeResource(int index)
{
    if (index < 0 || index >= resourceCount())
        return;
    unlinkUuid(m_resourceList.at(index).uid());
    if (m_tree)
        m_tree->resourceRemoved(index);
    m_resourceList.removeAt(index);
    rebuildResourcePositions();
}

void StyleObjectTheme::moveResource(int from, int to)
{
    if (from < 0 || from >= resourceCount())
        return;
    const int target = finalMovePosition(from, to, resourceCount());
    if (m_tree)
        m_tree->resourceAboutToBeMoved(from, to);
    if (target != from)
        m_resourceList.move(from, target);
    if (m_tree)
        m_tree->resourceMoved(from, to);
    rebuildResourcePositions();
}

void StyleObjectTheme::setResourceName(int index, const QString &name)
{
    if (index < 0 || index >= resourceCount() || m_resourceList.at(index).name() == name)
        return;
    const QString oldName = m_resourceList.at(index).name();
    m_resourceList[index].setName(name);
    if (m_tree)
        m_tree->resourceNameChanged(name, oldName, index);
}

void StyleObjectTheme::setResource(int index, const StyleThemeResource &resource)
{
    if (index < 0 || index >= resourceCount())
        return;
    // Edited in place with its uid kept, so m_resourcePositions stays valid without a rebuild.
    StyleThemeResource &entry = m_resourceList[index];
    entry.setName(resource.name());
    entry.setImage(resource.image());
    entry.setContent(resource.content());
    entry.setFormat(resource.format());
}

// Linked objects -----------------------------------------------------------

void StyleObjectTheme::updateLinkedObject(StyleObject *object)
{
    if (!object)
        return;
    if (object->hasLinks())
        m_linkedObjects.insert(object);
    else
        m_linkedObjects.remove(object);
}

void StyleObjectTheme::removeLinkedObject(StyleObject *object)
{
    // The set holds plain pointers that invalidateLinkedObjects() follows, so an object must leave
    // it before it is deleted.
    m_linkedObjects.remove(object);
}

void StyleObjectTheme::invalidateLinkedObjects()
{
    // as_const keeps the loop from detaching the set. Nothing called here may register or
    // unregister a linked object, since that would change the set under the iterator.
    for (StyleObject *object : std::as_const(m_linkedObjects)) {
        // Paint info that is already outdated is left as it is, but the summaries are dropped
        // either way.
        if (!object->isPaintInfoOutdated())
            object->existingPaintInfo()->invalidate(false);
        // Its colours live on in what it and its containers summarise.
        StyleObject::dropSummaries(object);
    }
}

void StyleObjectTheme::unlinkUuid(const QUuid &uid)
{
    // A null uid would match every unlinked fill; there is nothing to resolve.
    if (uid.isNull())
        return;

    // Unlinking re-registers each object, which edits the set: walk a copy and
    // skip objects an earlier step took out.
    const QSet<StyleObject *> objects = m_linkedObjects;
    for (StyleObject *object : objects) {
        if (m_linkedObjects.contains(object))
            object->unlink(uid);
    }

    // Goes upwards from the base theme. Once theme 0 is resolved, a theme that merely shows the
    // base no longer reads as linked and keeps deferring to it.
    for (int t = 0; t < themeCount(); ++t) {
        for (int j = 0; j < colorCount(); ++j) {
            const StyleShapeFill &fill = colorValueAt(j, t);
            if (!fill.isLinkedTo(uid))
                continue;
            StyleShapeFill resolved = fill;
            resolved.unlink(this, uid);
            setColorValue(j, t, StyleThemeColorValue(resolved, true));
        }
        for (int j = 0; j < fontCount(); ++j) {
            const StyleThemeFontValue &value = fontValueAt(j, t);
            if (!value.font().isLinkedTo(uid))
                continue;
            StyleShapeFont resolved = value.font();
            resolved.unlink(this);
            setFontValue(j, t, StyleThemeFontValue(resolved, unsetTextFill()));
        }
    }
}

// Helpers ------------------------------------------------------------------

void StyleObjectTheme::rebuildColorPositions()
{
    m_colorPositions.clear();
    // If a uid occurs twice, the later entry wins, because QHash::insert replaces the stored
    // position.
    for (int i = 0; i < m_colorList.size(); ++i)
        m_colorPositions.insert(m_colorList.at(i).uid(), i);
}

void StyleObjectTheme::rebuildFontPositions()
{
    m_fontPositions.clear();
    for (int i = 0; i < m_fontList.size(); ++i)
        m_fontPositions.insert(m_fontList.at(i).uid(), i);
}

void StyleObjectTheme::rebuildResourcePositions()
{
    m_resourcePositions.clear();
    for (int i = 0; i < m_resourceList.size(); ++i)
        m_resourcePositions.insert(m_resourceList.at(i).uid(), i);
}

int StyleObjectTheme::finalMovePosition(int from, int to, int count)
{
    // to counts positions before the item leaves its place.
    const int target = from < to ? to - 1 : to;
    // With 4 entries, moving 1 to 3 gives 2, and moving 1 to 9 gives 8, clamped to 3. The inner
    // max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(target, 0, std::max(0, count - 1));
}
