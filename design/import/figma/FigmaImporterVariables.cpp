// Figma variables: sets, modes and values per mode, read while the node list
// is read, and the document themes, theme colours and theme fonts made from
// them.
#include "design/import/figma/FigmaImporter.h"
#include "design/import/figma/FigmaImporterFrames_p.h"

#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QSet>

namespace {

// Names are written in upper case because namedCode converts the file's text to upper case before
// comparing. An entry with a lower-case letter would never match.
struct VariableCode
{
    const char *name;
    int code;
};

// This numbering differs from ResolvedTypes: MAP is 6 here and 5 there, FONT_STYLE 8 here and 7
// there. A code from one table must not be compared with constants for the other.
constexpr VariableCode DataTypes[] = {
    {"BOOLEAN", 0}, {"FLOAT", 1}, {"STRING", 2}, {"ALIAS", 3}, {"COLOR", 4},
    {"EXPRESSION", 5}, {"MAP", 6}, {"SYMBOL_ID", 7}, {"FONT_STYLE", 8},
};

constexpr VariableCode ResolvedTypes[] = {
    {"BOOLEAN", 0}, {"FLOAT", 1}, {"STRING", 2}, {"COLOR", 4}, {"MAP", 5}, {"SYMBOL_ID", 6}, {"FONT_STYLE", 7},
};

constexpr VariableCode MaskTypes[] = {{"ALPHA", 0}, {"OUTLINE", 1}, {"LUMINANCE", 2}};

// Looks up a member's text in a table whose length is deduced from the argument. It returns -2
// when the member is absent and -1 when its text is not listed, so a negative result means there
// is no usable code.
template<size_t N>
int namedCode(const KiwiObject &object, const QString &member, const VariableCode (&table)[N])
{
    const auto it = object.constFind(member);
    if (it == object.constEnd())
        return -2;
    const QString text = it->toString().toUpper();
    for (const VariableCode &entry : table) {
        if (text == QLatin1String(entry.name))
            return entry.code;
    }
    return -1;
}

// Repeats the DataTypes codes that readVariableValue handles. The two must be changed together.
enum DataType { BooleanData = 0, FloatData = 1, StringData = 2, AliasData = 3, ColorData = 4, FontData = 8 };
// Repeats codes from ResolvedTypes, which is why the font value is 7 and not the 8 of FontData.
enum ResolvedType { ColorResolved = 4, FontResolved = 7 };

StyleShapeFill solidFill(const QColor &color)
{
    StyleShapeFill fill;
    // The colour setter stores 8-bit RGBA; an invalid colour (a font's text
    // colour left open) is kept as it is.
    if (color.isValid())
        fill.setColor(color);
    fill.setFillType(StyleShapeFill::Solid);
    fill.setTransparent(false);
    fill.setOpacity(1.0);
    return fill;
}

} // namespace

int FigmaImporter::variableDataType(const KiwiObject &object)
{
    return namedCode(object, QStringLiteral("dataType"), DataTypes);
}

// The member name is a parameter because a variable node calls it "variableResolvedType" and a
// single value calls it "resolvedDataType".
int FigmaImporter::variableResolvedType(const KiwiObject &object, const QString &member)
{
    return namedCode(object, member, ResolvedTypes);
}

// Stores a set and its modes, and returns false for a set that comes from a library.
bool FigmaImporter::readVariableSet(const KiwiObject &node, qint64 guid)
{
    VariableSetRecord record;
    record.guid = guid;
    record.name = node.value("name"_kiwi).toString();
    record.isPublishable = node.value("isPublishable"_kiwi).toBool(false);
    // Must come before the modes are read: buildThemes makes themes from whatever is in
    // variableModes, so a library set's modes would otherwise become themes of this document.
    if (node.contains("sourceLibraryKey"_kiwi))
        return false;
    const KiwiArray modes = node.value("variableSetModes"_kiwi).toArray();
    for (const KiwiValue &mode : modes)
        readVariableMode(mode.toObject(), guid);
    variableSets.insert(guid, record);
    return true;
}

// Reads a variable with its values and files it either as the document's own or as a library
// variable, returning false for the latter. Library variables are kept because aliases may point
// to them, but buildThemes makes no theme entries from them.
bool FigmaImporter::readVariable(const KiwiObject &node, qint64 guid)
{
    VariableRecord record;
    record.guid = guid;
    record.name = node.value("name"_kiwi).toString();
    record.isPublishable = node.value("isPublishable"_kiwi).toBool(false);
    record.mask = node.value("mask"_kiwi).toBool(false);
    record.maskType = namedCode(node, QStringLiteral("maskType"), MaskTypes);
    record.blendMode = blendMode(node);
    record.resolvedType = variableResolvedType(node, QStringLiteral("variableResolvedType"));
    // Paints and other variables name a variable by its asset key as well.
    const QString key = node.value("key"_kiwi).toString();
    // The first variable with a given key keeps it; later ones do not redirect references already
    // tied to that key.
    if (!key.isEmpty() && !variableKeys.contains(key))
        variableKeys.insert(key, guid);

    bool library = node.contains("sourceLibraryKey"_kiwi);
    const KiwiObject set = node.value("variableSetID"_kiwi).toObject();
    // A variable whose set is named but has no readable guid is treated as a library variable too.
    // One with no set at all is not.
    if (!library && !set.isEmpty() && !readGuid(set, "guid"_kiwi, record.setGuid)) {
        const KiwiObject asset = set.value("assetRef"_kiwi).toObject();
        if (!asset.isEmpty()) {
            // Only needed to make the call. What remains of it is the key and version that
            // assetUuid records.
            QUuid uuid;
            assetUuid(asset.value("key"_kiwi).toString(), asset.value("version"_kiwi).toString(),
                      uuid);
        }
        library = true;
    }

    const KiwiArray entries =
        node.value("variableDataValues"_kiwi).toObject().value("entries"_kiwi).toArray();
    for (const KiwiValue &entryValue : entries) {
        const KiwiObject entry = entryValue.toObject();
        const KiwiObject modeId = entry.value("modeID"_kiwi).toObject();
        if (!modeId.contains("sessionID"_kiwi) || !modeId.contains("localID"_kiwi))
            continue;
        VariableValue value;
        const quint64 session = quint64(modeId.value("sessionID"_kiwi).toInteger(-1));
        const quint64 local = quint64(modeId.value("localID"_kiwi).toInteger(-1));
        // Packs the session into the low 32 bits and the local number into the high 32, so session
        // 3 and local 5 give 5 * 4294967296 + 3 = 21474836483. buildThemes looks modes up by this
        // number, so it must match the modeGuid that readGuid produced for the mode.
        value.modeGuid = qint64((session & 0xffffffffu) | local << 32);
        // The value is appended even when its data cannot be read, so the list keeps an element
        // for each entry that has a complete mode identifier.
        readVariableValue(entry, value);
        record.values.append(value);
    }
    if (library) {
        libraryVariables.insert(guid, record);
        return false;
    }
    // Made only for variables that are kept, so that library variables do
    // not move the identities of the ones that follow.
    record.uuid = newUuid();
    variables.insert(guid, record);
    return true;
}

// Fills the one field that belongs to the data type and leaves the others alone, so readers must
// check dataType first. Types known to the table but without a case here, such as MAP, keep their
// codes and return false.
bool FigmaImporter::readVariableValue(const KiwiObject &entry, VariableValue &value)
{
    const KiwiObject data = entry.value("variableData"_kiwi).toObject();
    value.dataType = variableDataType(data);
    if (value.dataType < 0)
        return false;
    value.resolvedType = variableResolvedType(data, QStringLiteral("resolvedDataType"));
    const KiwiObject v = data.value("value"_kiwi).toObject();
    switch (value.dataType) {
    case BooleanData:
        value.boolValue = v.value("boolValue"_kiwi).toBool(false);
        return true;
    case FloatData:
        value.floatValue = v.value("floatValue"_kiwi).toDouble(0);
        return true;
    case StringData:
        value.textValue = v.value("textValue"_kiwi).toString();
        return true;
    // Both ways of naming the target are kept, and aliasTarget decides between them.
    case AliasData: {
        const KiwiObject alias = v.value("alias"_kiwi).toObject();
        readGuid(alias, "guid"_kiwi, value.aliasGuid);
        value.aliasKey = alias.value("assetRef"_kiwi).toObject().value("key"_kiwi).toString();
        return true;
    }
    case ColorData:
        return readColor(v.value("colorValue"_kiwi).toObject(), value.colorValue);
    case FontData:
        return readTextStyle(v.value("fontValue"_kiwi).toObject(), value.fontValue);
    default:
        return false;
    }
}

// Reads the same alias structure as readVariableValue, but takes the asset key only when there is
// no guid.
bool FigmaImporter::readVariableReference(const KiwiObject &reference, VariableValue &value) const
{
    value.dataType = variableDataType(reference);
    value.resolvedType = variableResolvedType(reference, QStringLiteral("resolvedDataType"));
    const KiwiObject alias = reference.value("value"_kiwi).toObject().value("alias"_kiwi).toObject();
    if (alias.contains("guid"_kiwi))
        return readGuid(alias, "guid"_kiwi, value.aliasGuid);
    value.aliasKey = alias.value("assetRef"_kiwi).toObject().value("key"_kiwi).toString();
    return !alias.contains("assetRef"_kiwi);
}

// Finds the variable an alias names: by guid if it has one, otherwise through variableKeys. The
// document's own variables are searched before library ones. The result points into those tables,
// so it should not be held while they change.
const FigmaImporter::VariableRecord *FigmaImporter::aliasTarget(const VariableValue &alias) const
{
    qint64 guid = alias.aliasGuid;
    if (guid == -1 && !alias.aliasKey.isEmpty())
        guid = variableKeys.value(alias.aliasKey, -1);
    if (const auto it = variables.constFind(guid); it != variables.cend())
        return &it.value();
    if (const auto it = libraryVariables.constFind(guid); it != libraryVariables.cend())
        return &it.value();
    return nullptr;
}

// Follows aliases until it reaches a value that is not one. The index chooses only the starting
// value; each variable reached through an alias contributes its first value, whatever mode the
// start belonged to. Null means a bad index, an unknown target, a target without values or a loop.
const FigmaImporter::VariableValue *FigmaImporter::resolveVariableValue(const QList<VariableValue> &values,
                                                                        int index) const
{
    if (index < 0 || index >= values.size())
        return nullptr;
    const VariableValue *value = &values.at(index);
    // An alias chain that comes back to a variable already followed has no
    // value.
    QSet<qint64> followed;
    while (value->dataType == AliasData) {
        const VariableRecord *target = aliasTarget(*value);
        // For A -> B -> A, starting in A: B is noted, then A, and the next step finds B again and
        // stops. The emptiness test has to precede the call to first() below.
        if (!target || target->values.isEmpty() || followed.contains(target->guid))
            return nullptr;
        followed.insert(target->guid);
        value = &target->values.first();
    }
    return value;
}

// A mode without a readable id is dropped, since its guid is the key by which variable values find
// their theme.
bool FigmaImporter::readVariableMode(const KiwiObject &mode, qint64 setGuid)
{
    VariableModeRecord record;
    record.setGuid = setGuid;
    record.name = mode.value("name"_kiwi).toString();
    if (!readGuid(mode, "id"_kiwi, record.modeGuid))
        return false;
    variableModes.insert(record.modeGuid, record);
    return true;
}

// Runs in two steps that cannot be swapped: modes become themes and receive their themeIndex, then
// each variable's values are placed by that index. It therefore has to run after sets, modes and
// variables have been read.
void FigmaImporter::buildThemes()
{
    StyleObjectTheme *theme = tree->theme();
    if (!variableModes.isEmpty()) {
        // The map sorts the themes by name. Modes "Light" and "Dark" of a set "Theme" become "Dark
        // / Theme" at 0 and "Light / Theme" at 1. Modes with the same full name share one entry,
        // which holds the guid inserted last.
        QMap<QString, qint64> byName;
        for (auto it = variableModes.cbegin(); it != variableModes.cend(); ++it) {
            QString name = it->name;
            const auto set = variableSets.constFind(it->setGuid);
            if (set != variableSets.cend())
                name += QStringLiteral(" / ") + set->name;
            byName.insert(name, it.key());
        }
        int i = 0;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it, ++i) {
            // The first name takes over the existing theme 0 instead of adding another, which
            // keeps the theme positions in step with i.
            if (i == 0)
                theme->renameTheme(0, it.key());
            else
                theme->insertTheme(it.key(), -1);
            variableModes[it.value()].themeIndex = i;
        }
    }

    // The variable table is keyed by guid, so theme colours and fonts come in
    // the order of the variables' guids.
    for (const VariableRecord &variable : std::as_const(variables)) {
        const int count = theme->themeCount();
        if (count <= 0)
            break;
        if (variable.resolvedType == ColorResolved) {
            // One slot per theme. The flag is true only for a slot written for its own mode, so
            // untouched slots and the fallback in slot 0 stay false.
            QList<StyleThemeColorValue> values(count, StyleThemeColorValue(StyleShapeFill(), false));
            // Goes by index because resolveVariableValue needs the position in the list.
            for (int i = 0; i < variable.values.size(); ++i) {
                const auto mode = variableModes.constFind(variable.values.at(i).modeGuid);
                if (mode == variableModes.cend() || mode->themeIndex < 0 || mode->themeIndex >= count)
                    continue;
                const VariableValue *resolved = resolveVariableValue(variable.values, i);
                if (!resolved)
                    continue;
                const StyleShapeFill fill = solidFill(resolved->colorValue);
                // The first colour found also fills slot 0 as a fallback. With three themes and a
                // single red value for theme 2, slot 0 is red with false, slot 1 stays default and
                // slot 2 is red with true. A value for theme 0 itself overwrites the fallback just
                // below.
                if (values.at(0).fill().isDefault())
                    values[0] = StyleThemeColorValue(fill, false);
                values[mode->themeIndex] = StyleThemeColorValue(fill, true);
            }
            theme->insertColor(StyleThemeColor(variable.name, variable.uuid, values), -1);
        } else if (variable.resolvedType == FontResolved) {
            QList<StyleThemeFontValue> values(count, StyleThemeFontValue());
            for (const VariableValue &value : variable.values) {
                const auto mode = variableModes.constFind(value.modeGuid);
                if (mode == variableModes.cend() || mode->themeIndex < 0 || mode->themeIndex >= count)
                    continue;
                const StyleThemeFontValue fontValue(value.fontValue, solidFill(QColor()));
                // The same fallback as for colours, but font values carry no flag to tell it from
                // a font given for theme 0.
                if (values.at(0).font().isDefault())
                    values[0] = fontValue;
                values[mode->themeIndex] = fontValue;
            }
            theme->insertFont(StyleThemeFont(variable.name, variable.uuid, values), -1);
        }
    }
}

// Adds a text style to the theme's fonts, with the same font for every theme because the
// definition has no values per mode.
void FigmaImporter::readTextStyleDefinition(const KiwiObject &node, const NodeRecord &record)
{
    // Without them the document would list none of the design's fonts, and
    // a font the system lacks would show nowhere but in the texts.
    StyleObjectTheme *theme = tree ? tree->theme() : nullptr;
    if (!theme)
        return;
    const QUuid uuid = FigmaFrames::uuidOfGuid(record.guid);
    // The identity comes from the node's guid, so reading the same definition again adds nothing.
    if (theme->fontIndex(uuid) >= 0)
        return;
    StyleShapeFont font;
    readTextStyle(node, font);
    // Sized by the theme count at the time of the call: three themes give three equal values, and
    // at least one is made even if the count is 0.
    const QList<StyleThemeFontValue> values(qMax(1, theme->themeCount()),
                                            StyleThemeFontValue(font, solidFill(QColor())));
    theme->insertFont(StyleThemeFont(record.name, uuid, values), -1);
}

// Hands out a new identity for an asset and remembers what it stands for as "key|version" in
// assetReferences. The uuid argument is output only; its previous value is overwritten.
void FigmaImporter::assetUuid(const QString &key, const QString &version, QUuid &uuid)
{
    uuid = newUuid();
    assetReferences.insert(uuid, key + QLatin1Char('|') + version);
}
