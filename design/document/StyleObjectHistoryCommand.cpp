/*
 * Records what one command did to the theme and the object tree, and replays it in either
 * direction. Notifications append to two lists, one for theme items and one for object structure,
 * and keep detached before and after copies of objects in a map keyed by uuid. Replay runs the
 * theme list, then the object list, then copies the stored states onto the objects that exist by
 * then, and last restores the selection. Objects are remembered by uuid, not pointer, because
 * replaying a removal destroys them and a later replay creates them anew.
 */
#include "design/document/StyleObjectHistoryCommand.h"

#include "design/document/DocumentHistoryManager.h"
#include "design/document/StyleCommandText.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

namespace {

// Copying leaves the rotation origin out (a copy placed elsewhere keeps its
// own pivot), but a snapshot has to bring it back on undo and redo.
void copyOrigin(StyleObject *to, const StyleObject *from)
{
    StyleShape *target = StyleShape::cast(to);
    const StyleShape *source = StyleShape::cast(from);
    // Objects that are not shapes have no origin to carry over, so a failed cast on either side
    // changes nothing.
    if (!target || !source)
        return;
    target->setOriginX(source->originX());
    target->setOriginY(source->originY());
}

StyleObjectTheme *themeOf(StyleDocument *document)
{
    // Null when the document or its tree is missing, which lets the recording and replay methods
    // return early without checks of their own.
    return document && document->tree() ? document->tree()->theme() : nullptr;
}

// Root and the two containers are singletons of their tree: the factory
// hands back the live object for them, so they are never copied.
bool isSnapshotKind(const StyleObject *object)
{
    // Relies on the order of the kinds: whatever sorts up to and including Artboards is left out
    // of the history, so a new kind must sort after it to be recorded. Null gives false, and
    // callers use this as their null check.
    return object && object->kind() > StyleObjectKind::Artboards;
}

// The second id the factory takes for an object: a component's id or a
// state's id.
QUuid secondIdOf(StyleObject *object)
{
    // Stored in the history entry and handed back to create on replay, so a recreated component or
    // state keeps the same id. Other kinds give a null id.
    if (StyleComponentMeta *component = StyleComponentMeta::cast(object))
        return component->componentId();
    if (StyleComponentStateMeta *state = StyleComponentStateMeta::cast(object))
        return state->stateId();
    return QUuid();
}

template<typename Item>
const Item *findByUid(const QList<Item> &items, const QUuid &uid)
{
    // The result points into the given list, so it must be used before that list changes. Null
    // means no item has this uid.
    for (const Item &item : items) {
        if (item.uid() == uid)
            return &item;
    }
    return nullptr;
}

// The position an item ends up at when moved from before the item at to.
int finalPosition(int from, int to, int count)
{
    // An item moved down leaves a gap that shifts its destination by one: from 1 to 4 among 5
    // items ends at 3. Moving up needs no correction: from 3 to 1 ends at 1. The result is clamped
    // to 0 and count - 1.
    int target = from < to ? to - 1 : to;
    if (target >= count)
        target = count - 1;
    return qMax(0, target);
}

// Source and destination that move an item from position `from` to final
// position `to` (destinations count before the item leaves).
std::pair<int, int> moveArguments(int from, int to)
{
    // The inverse of finalPosition: an item going from 1 to final position 3 needs destination 4,
    // because its old slot still counts. The way back, from 3 to 1, is passed on unchanged.
    return {from, to > from ? to + 1 : to};
}

// Puts back the stored values of colour index exactly (flags included).
void restoreColorValues(StyleObjectTheme *theme, int index, const QList<StyleThemeColorValue> &values)
{
    if (index < 0 || index >= theme->colorCount())
        return;
    // The stored list may be longer or shorter than the present number of themes, so only
    // positions found in both are restored. An empty list restores nothing.
    const int count = qMin(int(values.size()), theme->themeCount());
    for (int t = 0; t < count; ++t) {
        // Read again on each pass, because the restore call below may have changed the list.
        // Values that already match are not written, which avoids needless theme changes.
        const QList<StyleThemeColorValue> &current = theme->color(index).values();
        if (t >= current.size() || current.at(t) != values.at(t))
            theme->restoreColorValue(index, t, values.at(t));
    }
}

// Puts back the stored values of font index. setFontValue also seeds a
// default base value, so the base goes back last.
void restoreFontValues(StyleObjectTheme *theme, int index, const QList<StyleThemeFontValue> &values)
{
    if (index < 0 || index >= theme->fontCount())
        return;
    const int count = qMin(int(values.size()), theme->themeCount());
    // Starts at 1 to leave the base value for the end. With three themes the order of writing is
    // 1, 2, 0.
    for (int t = 1; t < count; ++t) {
        const QList<StyleThemeFontValue> &current = theme->font(index).values();
        if (t >= current.size() || current.at(t) != values.at(t))
            theme->setFontValue(index, t, values.at(t));
    }
    // An empty stored list has no base value to put back, and values.at(0) would be out of range.
    if (count > 0) {
        const QList<StyleThemeFontValue> &current = theme->font(index).values();
        if (current.isEmpty() || current.at(0) != values.at(0))
            theme->setFontValue(index, 0, values.at(0));
    }
}

// A component's active index follows its states silently when they come and
// go: the component is copied before its first state leaves and its after
// copy kept up to date as states arrive and leave.
bool isStateOfComponent(const StyleObject *object, const StyleObject *parent)
{
    // The parent is passed separately because, once a state has been removed, its former parent is
    // known only from the notification.
    return object && parent && object->kind() == StyleObjectKind::ComponentState
        && parent->kind() == StyleObjectKind::Component;
}

} // namespace

// Data ------------------------------------------------------------------------

StyleObjectHistoryData::StyleObjectHistoryData(StyleDocument *document) : m_document(document) {}

StyleObjectHistoryData::~StyleObjectHistoryData()
{
    clear();
}

void StyleObjectHistoryData::clear()
{
    // The map holds plain pointers, so the copies must be removed before the map is emptied. Both
    // pointers may be null; deleteCopy accepts that.
    for (const StyleObjectStateCopies &copies : std::as_const(m_objectStates)) {
        deleteCopy(copies.before);
        deleteCopy(copies.after);
    }
    m_objectStates.clear();
    m_themeChanges.clear();
    m_objectChanges.clear();
}

StyleObject *StyleObjectHistoryData::copyOf(StyleObject *object) const
{
    // The copy is created in the object's own tree, and an object without a tree cannot be copied.
    // Callers therefore have to expect null, which replay treats as having no stored state.
    StyleObjectTree *owner = object->tree();
    if (!owner)
        return nullptr;
    // Null uuids and no parent: the copy stays detached and silent.
    StyleObject *copy = owner->object(owner->create(QUuid(), QUuid(), object->kind(), StyleObjectRef(), -1));
    if (copy) {
        copy->copyFrom(*object, StyleObjectProperty::All);
        copyOrigin(copy, object);
    }
    return copy;
}

void StyleObjectHistoryData::deleteCopy(StyleObject *copy) const
{
    if (!copy)
        return;
    // The tree created the copy, so the tree removes it; it is not deleted directly.
    if (StyleObjectTree *owner = copy->tree())
        owner->remove(StyleObjectRef(copy));
}

StyleObject *StyleObjectHistoryData::findObject(const QUuid &uuid) const
{
    // A null id stands for no object here: the detached copies have null uuids and must not be
    // found through one.
    if (uuid.isNull() || !m_document || !m_document->tree())
        return nullptr;
    return m_document->tree()->find(uuid).data();
}

// Theme recording ---------------------------------------------------------------

void StyleObjectHistoryData::themeInserted(const QString &name, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ThemeInserted;
    // Only the after side gets an index, since the theme did not exist before; undo removes it at
    // this position and redo inserts it there.
    entry.after.index = index;
    entry.after.name = name;
    // Inserting keeps the current index, removing shifts it: undo puts it back.
    if (StyleObjectTheme *theme = themeOf(m_document))
        entry.before.current = theme->currentTheme();
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::themeAboutToBeRemoved(int index)
{
    // Must run while the theme is still present, because its name and values are read from it
    // here.
    StyleObjectTheme *theme = themeOf(m_document);
    if (!theme || index < 0 || index >= theme->themeCount())
        return;
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ThemeRemoved;
    entry.before.index = index;
    entry.before.name = theme->themeName(index);
    entry.before.current = theme->currentTheme();
    // One value is kept per colour, in list order, so position i belongs to colour i on undo. A
    // colour whose list is too short contributes a default value, which keeps the positions
    // aligned.
    for (const StyleThemeColor &color : theme->colors())
        entry.before.colorValues.append(index < color.values().size() ? color.values().at(index)
                                                                      : StyleThemeColorValue());
    for (const StyleThemeFont &font : theme->fonts()) {
        entry.before.fontValues.append(index < font.values().size() ? font.values().at(index)
                                                                   : StyleThemeFontValue());
    }
    // Base font values: replaying a font value may seed a default base.
    for (const StyleThemeFont &font : theme->fonts())
        entry.after.fontValues.append(font.values().isEmpty() ? StyleThemeFontValue() : font.values().at(0));
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::currentThemeChanged(int current, int previous)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::CurrentThemeChanged;
    // For this entry type the index fields hold the selected theme numbers themselves, not the
    // position of a changed item.
    entry.before.index = previous;
    entry.after.index = current;
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::themeNameChanged(const QString &name, const QString &oldName, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ThemeRenamed;
    entry.before.index = entry.after.index = index;
    entry.before.name = oldName;
    entry.after.name = name;
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::colorInserted(const QString &name, const QUuid &uuid,
                                           const QList<StyleThemeColorValue> &values, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ColorInserted;
    // The uid is stored so that redo brings back a colour with the same identity, and anything
    // that refers to it by uid still matches.
    entry.id = uuid;
    entry.before.index = entry.after.index = index;
    entry.after.name = name;
    entry.after.colorValues = values;
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::colorRemoved(int index)
{
    StyleObjectTheme *theme = themeOf(m_document);
    if (!theme || index < 0 || index >= theme->colorCount())
        return;
    // Has to be called while the colour is still at index: uid, name and values are all copied
    // from it, and undo rebuilds the colour from them.
    const StyleThemeColor &color = theme->color(index);
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ColorRemoved;
    entry.id = color.uid();
    entry.before.index = entry.after.index = index;
    entry.before.name = color.name();
    entry.before.colorValues = color.values();
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::appendMove(int type, int from, int to, int count)
{
    StyleThemeHistoryEntry entry;
    entry.type = type;
    entry.before.index = from;
    // Stores where the item ends up, not the destination that was passed, so undo can start from
    // that position. A move from 1 to 4 among 5 items is stored as 1 and 3.
    entry.after.index = finalPosition(from, to, count);
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::colorMoved(int from, int to)
{
    if (StyleObjectTheme *theme = themeOf(m_document))
        appendMove(StyleThemeHistoryEntry::ColorMoved, from, to, theme->colorCount());
}

void StyleObjectHistoryData::colorValueChanged(const StyleShapeFill &, int index, int theme)
{
    StyleObjectTheme *objectTheme = themeOf(m_document);
    if (!objectTheme || index < 0 || index >= objectTheme->colorCount())
        return;
    const StyleThemeColor &color = objectTheme->color(index);
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ColorValueChanged;
    entry.id = color.uid();
    entry.theme = theme;
    entry.before.index = entry.after.index = index;
    // The stored values before this change: the document keeps the lists as
    // they were at the previous theme notification.
    if (const StyleThemeColor *previous = findByUid(m_document->themeColorsBefore(), color.uid()))
        entry.before.colorValues = previous->values();
    // The whole value list is stored, not just the changed theme's value, and restoreColorValues
    // writes only the positions that differ. If no earlier colour was found, the before list stays
    // as constructed.
    entry.after.colorValues = color.values();
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::colorNameChanged(const QString &name, const QString &oldName, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ColorRenamed;
    entry.before.index = entry.after.index = index;
    entry.before.name = oldName;
    entry.after.name = name;
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::fontInserted(const QString &name, const QUuid &uuid,
                                          const QList<StyleThemeFontValue> &values, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::FontInserted;
    entry.id = uuid;
    entry.before.index = entry.after.index = index;
    entry.after.name = name;
    // Values for all themes are kept together with the uid, so redo can rebuild the font in one
    // insertion.
    entry.after.fontValues = values;
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::fontRemoved(int index)
{
    StyleObjectTheme *theme = themeOf(m_document);
    if (!theme || index < 0 || index >= theme->fontCount())
        return;
    // As with colours, the font must still be in the list, since the entry is filled from it.
    const StyleThemeFont &font = theme->font(index);
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::FontRemoved;
    entry.id = font.uid();
    entry.before.index = entry.after.index = index;
    entry.before.name = font.name();
    entry.before.fontValues = font.values();
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::fontMoved(int from, int to)
{
    if (StyleObjectTheme *theme = themeOf(m_document))
        appendMove(StyleThemeHistoryEntry::FontMoved, from, to, theme->fontCount());
}

void StyleObjectHistoryData::fontValueChanged(const StyleThemeFontValue &, int index, int theme)
{
    StyleObjectTheme *objectTheme = themeOf(m_document);
    if (!objectTheme || index < 0 || index >= objectTheme->fontCount())
        return;
    const StyleThemeFont &font = objectTheme->font(index);
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::FontValueChanged;
    entry.id = font.uid();
    entry.theme = theme;
    entry.before.index = entry.after.index = index;
    // The earlier values come from the lists the document keeps, because the theme already holds
    // the new ones. The match is by uid, not by index.
    if (const StyleThemeFont *previous = findByUid(m_document->themeFontsBefore(), font.uid()))
        entry.before.fontValues = previous->values();
    entry.after.fontValues = font.values();
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::fontNameChanged(const QString &name, const QString &oldName, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::FontRenamed;
    entry.before.index = entry.after.index = index;
    entry.before.name = oldName;
    entry.after.name = name;
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::resourceInserted(const StyleThemeResource &resource, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ResourceInserted;
    entry.id = resource.uid();
    entry.before.index = entry.after.index = index;
    entry.after.name = resource.name();
    // The full resource is kept, because redo adds it again from this entry after an undo has
    // removed it.
    entry.after.resource = resource;
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::resourceRemoved(int index)
{
    StyleObjectTheme *theme = themeOf(m_document);
    if (!theme || index < 0 || index >= theme->resourceCount())
        return;
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ResourceRemoved;
    entry.id = theme->resource(index).uid();
    entry.before.index = entry.after.index = index;
    entry.before.name = theme->resource(index).name();
    // Undo needs the complete resource, so it is copied while the theme still has it.
    entry.before.resource = theme->resource(index);
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::resourceMoved(int from, int to)
{
    if (StyleObjectTheme *theme = themeOf(m_document))
        appendMove(StyleThemeHistoryEntry::ResourceMoved, from, to, theme->resourceCount());
}

void StyleObjectHistoryData::resourceChanged(const StyleThemeResource &oldResource, int index)
{
    StyleObjectTheme *theme = themeOf(m_document);
    if (!theme || index < 0 || index >= theme->resourceCount())
        return;
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ResourceChanged;
    entry.id = theme->resource(index).uid();
    entry.before.index = entry.after.index = index;
    // The old resource has to come from the caller, since the theme already holds the changed one
    // at this index.
    entry.before.resource = oldResource;
    entry.after.resource = theme->resource(index);
    m_themeChanges.append(entry);
}

void StyleObjectHistoryData::resourceNameChanged(const QString &name, const QString &oldName, int index)
{
    StyleThemeHistoryEntry entry;
    entry.type = StyleThemeHistoryEntry::ResourceRenamed;
    entry.before.index = entry.after.index = index;
    entry.before.name = oldName;
    entry.after.name = name;
    m_themeChanges.append(entry);
}

// Object recording ---------------------------------------------------------------

void StyleObjectHistoryData::objectInserted(StyleObject *object)
{
    // Objects without a uuid are skipped because replay finds and recreates objects by uuid only.
    if (!isSnapshotKind(object) || object->uuid().isNull())
        return;
    StyleObjectHistoryEntry entry;
    entry.type = StyleObjectHistoryEntry::Inserted;
    entry.kind = object->kind();
    entry.id = object->uuid();
    entry.componentId = secondIdOf(object);
    if (StyleObject *parent = object->parent()) {
        entry.newParent = parent->uuid();
        entry.newIndex = parent->indexOf(object);
    }
    m_objectChanges.append(entry);
    // A new object had no earlier state, so it gets only an after copy; undo removes the object
    // and needs none. Later changes in the same command refresh that copy through objectChanged.
    StyleObjectStateCopies &copies = m_objectStates[entry.id];
    deleteCopy(copies.before);
    deleteCopy(copies.after);
    copies.before = nullptr;
    copies.after = copyOf(object);
    // The arrival of a state can alter the component's active index, so the component's after copy
    // is brought up to date. This has an effect only if the component already has an entry in the
    // map.
    if (isStateOfComponent(object, object->parent()))
        objectChanged(object->parent(), 0);
}

void StyleObjectHistoryData::objectRemoved(StyleObject *object, StyleObject *oldParent)
{
    // Runs after the state has left, so the component is copied with its new active index.
    // objectAboutToBeRemoved has already made the entry that objectChanged looks for.
    if (isStateOfComponent(object, oldParent))
        objectChanged(oldParent, 0);
}

void StyleObjectHistoryData::objectAboutToBeRemoved(StyleObject *object)
{
    // The component must be copied now, while the state is still its child; afterwards its active
    // index may have changed.
    if (isStateOfComponent(object, object ? object->parent() : nullptr))
        objectAboutToChange(object->parent(), 0);
    if (!isSnapshotKind(object) || object->uuid().isNull())
        return;
    StyleObjectHistoryEntry entry;
    entry.type = StyleObjectHistoryEntry::Removed;
    entry.kind = object->kind();
    entry.id = object->uuid();
    entry.componentId = secondIdOf(object);
    if (StyleObject *parent = object->parent()) {
        entry.oldParent = parent->uuid();
        entry.oldIndex = parent->indexOf(object);
    }
    m_objectChanges.append(entry);
    // An existing entry is kept: its before copy shows the object as it was at its first change in
    // this command, and overwriting it would make undo stop at a halfway state.
    if (!m_objectStates.contains(entry.id))
        m_objectStates.insert(entry.id, StyleObjectStateCopies{copyOf(object), nullptr});
}

void StyleObjectHistoryData::objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index)
{
    // Detached objects are not part of the document's structure, so moving them is no history
    // step.
    if (!isSnapshotKind(object) || object->isDetached() || object->uuid().isNull())
        return;
    StyleObjectHistoryEntry entry;
    entry.type = StyleObjectHistoryEntry::Moved;
    entry.kind = object->kind();
    entry.id = object->uuid();
    entry.componentId = secondIdOf(object);
    if (StyleObject *parent = object->parent()) {
        entry.oldParent = parent->uuid();
        entry.oldIndex = parent->indexOf(object);
        // Going back up inside one parent counts the object's own slot.
        const int destination = index < 0 ? parent->childCount() : index;
        // The insertion index counts the object's slot before it leaves. Moved from 3 to 1, the
        // object must return from 1 to 3, which takes index 4. Moved down from 1 to 4, it returns
        // with index 1 unchanged. A negative index means the end and never counts as moving up.
        if (newParent == parent && destination < entry.oldIndex)
            entry.oldIndex += 1;
    }
    if (newParent) {
        // The index is kept as passed, since redo repeats the same move from the same starting
        // position.
        entry.newParent = newParent->uuid();
        entry.newIndex = index;
    }
    m_objectChanges.append(entry);
}

void StyleObjectHistoryData::objectAboutToChange(StyleObject *object, quint64)
{
    // Only the first change of an object within the command makes a copy. With three changes in a
    // row, undo goes back to the state before the first one.
    if (!isSnapshotKind(object) || object->uuid().isNull() || m_objectStates.contains(object->uuid()))
        return;
    m_objectStates.insert(object->uuid(), StyleObjectStateCopies{copyOf(object), nullptr});
}

void StyleObjectHistoryData::objectChanged(StyleObject *object, quint64)
{
    if (!isSnapshotKind(object) || object->uuid().isNull() || m_objectStates.isEmpty())
        return;
    auto it = m_objectStates.find(object->uuid());
    // Objects without an entry have no before copy to return to, so their change is not recorded
    // here.
    if (it == m_objectStates.end())
        return;
    if (!it->after)
        it->after = copyOf(object);
    else {
        // The existing copy is updated in place, so many changes to one object, as in a drag,
        // still cost a single after copy. The origin follows separately because copyFrom leaves it
        // out.
        it->after->copyFrom(*object, StyleObjectProperty::All);
        copyOrigin(it->after, object);
    }
}

// Replay -------------------------------------------------------------------------

void StyleObjectHistoryData::apply(bool undo)
{
    // Undo walks each list from its end: changes 0, 1, 2 are reverted as 2, 1, 0, so each recorded
    // index is met in the list it was recorded for. Theme and object changes are kept apart, so
    // their order relative to each other is not preserved.
    const int themeCount = int(m_themeChanges.size());
    for (int i = 0; i < themeCount; ++i)
        applyTheme(m_themeChanges.at(undo ? themeCount - 1 - i : i), undo);
    const int objectCount = int(m_objectChanges.size());
    for (int i = 0; i < objectCount; ++i)
        applyObject(m_objectChanges.at(undo ? objectCount - 1 - i : i), undo);
    // Comes last because states can only be copied onto objects that the structural steps have
    // already recreated.
    applyStates(undo);
}

void StyleObjectHistoryData::applyTheme(const StyleThemeHistoryEntry &entry, bool undo)
{
    StyleObjectTheme *theme = themeOf(m_document);
    if (!theme)
        return;
    const StyleThemeItemState &before = entry.before;
    const StyleThemeItemState &after = entry.after;
    switch (entry.type) {
    case StyleThemeHistoryEntry::ThemeInserted:
        if (!undo) {
            theme->insertTheme(after.name, after.index);
            break;
        }
        theme->removeTheme(after.index);
        // Checked against the new theme count, because the removal just above has shortened the
        // list.
        if (before.current >= 0 && before.current < theme->themeCount() && theme->currentTheme() != before.current)
            theme->setCurrentTheme(before.current);
        break;
    case StyleThemeHistoryEntry::ThemeRemoved:
        if (!undo) {
            theme->removeTheme(before.index);
            break;
        }
        // The theme must exist again before its values can be written, as they are addressed by
        // its index.
        theme->insertTheme(before.name, before.index);
        for (int i = 0; i < before.colorValues.size() && i < theme->colorCount(); ++i) {
            // Default values are skipped, so only colours that had something stored for this theme
            // are written.
            if (before.colorValues.at(i) != StyleThemeColorValue())
                theme->restoreColorValue(i, before.index, before.colorValues.at(i));
        }
        for (int i = 0; i < before.fontValues.size() && i < theme->fontCount(); ++i) {
            if (before.fontValues.at(i) == StyleThemeFontValue())
                continue;
            // Writing this value may give the font a base value it did not have. The after side of
            // this entry holds the base values from before the removal, and the next step puts
            // them back where they differ.
            theme->setFontValue(i, before.index, before.fontValues.at(i));
            if (i < after.fontValues.size() && theme->font(i).values().value(0) != after.fontValues.at(i))
                theme->setFontValue(i, 0, after.fontValues.at(i));
        }
        // Removing a theme at or before the current one shifted the current index.
        if (before.current >= 0 && theme->currentTheme() != before.current)
            theme->setCurrentTheme(before.current);
        break;
    case StyleThemeHistoryEntry::CurrentThemeChanged:
        theme->setCurrentTheme(undo ? before.index : after.index);
        break;
    case StyleThemeHistoryEntry::ThemeRenamed:
        theme->renameTheme(undo ? before.index : after.index, undo ? before.name : after.name);
        break;
    case StyleThemeHistoryEntry::ColorInserted:
        // Undo of an insertion is a removal and the reverse for removals, so both entry types use
        // the same pair of calls, fed from opposite sides of the entry.
        if (undo)
            theme->removeColor(after.index);
        else
            theme->insertColor(StyleThemeColor(after.name, entry.id, after.colorValues), after.index);
        break;
    case StyleThemeHistoryEntry::ColorRemoved:
        if (undo)
            theme->insertColor(StyleThemeColor(before.name, entry.id, before.colorValues), before.index);
        else
            theme->removeColor(after.index);
        break;
    case StyleThemeHistoryEntry::ColorValueChanged:
        restoreColorValues(theme, undo ? before.index : after.index, undo ? before.colorValues : after.colorValues);
        break;
    case StyleThemeHistoryEntry::ColorRenamed:
        theme->renameColor(undo ? before.index : after.index, undo ? before.name : after.name);
        break;
    case StyleThemeHistoryEntry::ColorMoved: {
        // Both stored indexes are final positions and are turned back into move arguments. An
        // entry of 1 and 3 is redone as a move from 1 to 4 and undone as a move from 3 to 1.
        const auto [from, to] = undo ? moveArguments(after.index, before.index) : moveArguments(before.index, after.index);
        theme->moveColor(from, to);
        break;
    }
    case StyleThemeHistoryEntry::FontInserted:
        if (undo)
            theme->removeFont(after.index);
        else
            theme->insertFont(StyleThemeFont(after.name, entry.id, after.fontValues), after.index);
        break;
    case StyleThemeHistoryEntry::FontRemoved:
        if (undo)
            theme->insertFont(StyleThemeFont(before.name, entry.id, before.fontValues), before.index);
        else
            theme->removeFont(after.index);
        break;
    case StyleThemeHistoryEntry::FontValueChanged:
        // Goes through the font variant of the restore, which writes the base value last.
        restoreFontValues(theme, undo ? before.index : after.index, undo ? before.fontValues : after.fontValues);
        break;
    case StyleThemeHistoryEntry::FontRenamed:
        theme->renameFont(undo ? before.index : after.index, undo ? before.name : after.name);
        break;
    case StyleThemeHistoryEntry::FontMoved: {
        const auto [from, to] = undo ? moveArguments(after.index, before.index) : moveArguments(before.index, after.index);
        theme->moveFont(from, to);
        break;
    }
    case StyleThemeHistoryEntry::ResourceInserted:
        if (undo)
            theme->removeResource(after.index);
        else
            theme->addResource(after.resource, after.index);
        break;
    case StyleThemeHistoryEntry::ResourceRemoved:
        if (undo)
            theme->addResource(before.resource, before.index);
        else
            theme->removeResource(after.index);
        break;
    case StyleThemeHistoryEntry::ResourceMoved: {
        const auto [from, to] = undo ? moveArguments(after.index, before.index) : moveArguments(before.index, after.index);
        theme->moveResource(from, to);
        break;
    }
    case StyleThemeHistoryEntry::ResourceChanged: {
        const StyleThemeItemState &side = undo ? before : after;
        if (side.index < 0 || side.index >= theme->resourceCount())
            break;
        // Starts from the resource as it is now and replaces only image and content. The name is
        // left alone, because renames have entries of their own.
        StyleThemeResource resource = theme->resource(side.index);
        resource.setImage(side.resource.image());
        resource.setContent(side.resource.content());
        theme->setResource(side.index, resource);
        break;
    }
    case StyleThemeHistoryEntry::ResourceRenamed:
        theme->setResourceName(undo ? before.index : after.index, undo ? before.name : after.name);
        break;
    default:
        break;
    }
}

void StyleObjectHistoryData::applyObject(const StyleObjectHistoryEntry &entry, bool undo)
{
    StyleObjectTreeMeta *tree = m_document ? m_document->tree() : nullptr;
    if (!tree)
        return;
    // Undoing an insertion and redoing a removal both delete the object; the other two cases
    // create it. For Inserted on undo this is true == true, for Removed on redo false == false.
    const bool removes = (entry.type == StyleObjectHistoryEntry::Inserted) == undo;
    switch (entry.type) {
    case StyleObjectHistoryEntry::Inserted:
    case StyleObjectHistoryEntry::Removed:
        if (removes) {
            // An object that is already gone is skipped, for example when it left together with
            // its parent.
            if (StyleObject *object = findObject(entry.id))
                tree->remove(StyleObjectRef(object));
        } else {
            const QUuid &parentId = undo ? entry.oldParent : entry.newParent;
            const int index = undo ? entry.oldIndex : entry.newIndex;
            StyleObject *parent = findObject(parentId);
            // A recorded parent that cannot be found stops the step, since the object would
            // otherwise be created outside its parent. A null parent id is allowed and creates the
            // object without one.
            if (!parentId.isNull() && !parent)
                break;
            // The original uuid is reused, so later entries, the stored states and the selection
            // can find the new object. Its properties are filled in later by applyStates.
            tree->create(entry.id, entry.componentId, entry.kind, StyleObjectRef(parent), index);
        }
        break;
    case StyleObjectHistoryEntry::Moved: {
        StyleObject *object = findObject(entry.id);
        if (!object)
            break;
        const QUuid &parentId = undo ? entry.oldParent : entry.newParent;
        StyleObject *parent = findObject(parentId);
        // The old index was already corrected for moves within one parent when it was recorded, so
        // it is used as it stands. Without a parent there is no position, hence -1.
        object->setParent(parent, parent ? (undo ? entry.oldIndex : entry.newIndex) : -1);
        break;
    }
    default:
        break;
    }
}

void StyleObjectHistoryData::applyStates(bool undo)
{
    if (!m_document)
        return;
    for (auto it = m_objectStates.cbegin(); it != m_objectStates.cend(); ++it) {
        StyleObject *copy = undo ? it->before : it->after;
        // There is no before copy for an object that this command inserted, and no after copy for
        // one that was only removed.
        if (!copy)
            continue;
        // Looked up by uuid, since a replayed removal and creation leaves a different object
        // behind. Entries whose object does not exist on this side of the command are passed over.
        if (StyleObject *object = findObject(it.key())) {
            m_document->copyFrom(StyleObjectRef(object), StyleObjectRef(copy));
            // Must follow the copy above, which does not bring the rotation origin along.
            copyOrigin(object, copy);
        }
    }
}

// Command ------------------------------------------------------------------------

StyleObjectHistoryCommand::StyleObjectHistoryCommand(DocumentHistoryManager *history, int kind,
                                                     const QString &subject)
    : m_history(history),
      m_data(new StyleObjectHistoryData(history ? history->document() : nullptr)),
      m_kind(kind),
      m_subject(subject)
{
}

StyleObjectHistoryCommand::~StyleObjectHistoryCommand()
{
    // The command owns its data, and the detached copies in the tree go with it. The data's
    // destructor clears once more, which does nothing on empty containers.
    m_data->clear();
    delete m_data;
}

void StyleObjectHistoryCommand::setSelectionBefore(StyleObjectRef object)
{
    // The uuid is stored instead of the reference, because the object may be destroyed and
    // recreated between undo and redo. A null reference leaves the id unset.
    if (object)
        m_selectionBefore = object.data()->uuid();
}

void StyleObjectHistoryCommand::setDescription(int kind, const QString &subject)
{
    // Has an effect on the visible text only if called before finish, which builds the text from
    // these two values.
    m_kind = kind;
    m_subject = subject;
}

bool StyleObjectHistoryCommand::finish(StyleObjectRef selected)
{
    if (selected)
        m_selectionAfter = selected.data()->uuid();
    // Without recorded changes the command is worth keeping only if the selection moved. The same
    // id before and after, or none on both sides, returns false, so the caller can drop the
    // command.
    if (m_data->isEmpty()) {
        if (m_selectionBefore == m_selectionAfter)
            return false;
        // Replaces the kind given at construction, since the only thing left to undo is the
        // selection.
        m_kind = StyleCommandKind::Select;
    }
    setText(styleCommandText(m_kind, m_subject));
    return true;
}

void StyleObjectHistoryCommand::undo()
{
    replay(true);
}

void StyleObjectHistoryCommand::redo()
{
    replay(false);
}

void StyleObjectHistoryCommand::replay(bool undo)
{
    // The data was built from the history's document and may have none; then there is nothing to
    // replay onto.
    StyleDocument *document = m_data->document();
    if (!document)
        return;
    {
        // The inner block ends both guards before the selection is touched. They are destroyed in
        // reverse order, so the tree guard goes first and the batch last.
        StyleDocumentBatchGuard batch(document);
        IStyleObjectTree *tree = document->objectTree();
        tree->beginUpdate();
        StyleObjectTreeUpdateGuard treeGuard(tree);
        m_data->apply(undo);
    }
    // Observers must not keep showing a selection that is gone: an old
    // selection is dropped openly when none comes back. Taken after the
    // replay: removing the selected object already dropped it, openly.
    const StyleObjectRef old = document->selectedObject();
    // Each direction restores its own side: undo selects what was selected before the command,
    // redo what was selected after it. The lookup comes after the replay, so it can find an object
    // that was just recreated.
    const QUuid &id = undo ? m_selectionBefore : m_selectionAfter;
    StyleObject *target = id.isNull() ? nullptr : document->tree()->find(id).data();
    // Clears in every case, so a null id or an object that no longer exists leaves nothing
    // selected. If nothing was selected either, no notice is sent.
    document->clearSelection();
    if (target)
        document->select(StyleObjectRef(target));
    else if (old)
        document->notifySelectionCleared(old);
}
