/*
 * Turns JSON node lists into small Figma archives and runs them through FigmaImporter. NodeSchema
 * holds the type definitions; schema() writes them out and message() walks the same list to encode
 * the nodes, so both chunks agree on type indices and member ids. The free functions build the
 * JSON pieces, pageWith() puts a document and a page in front, and importNodes() encodes,
 * compresses, zips and imports the result. A message member or enum name that the definitions do
 * not list ends the process through qFatal().
 */
#pragma once

// Node-list fixtures for the frame, variable and symbol tests: a hand-written
// Kiwi schema that covers the members those converters read, an encoder that
// writes a JSON node list with it, and the .fig archive around it.

#include "FigmaTestSupport.h"

#include "design/import/figma/FigmaImporter.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace FigmaTest {

// Built-in Kiwi type codes.
enum : qint32 { KBool = -1, KByte = -2, KInt = -3, KUint = -4, KFloat = -5, KString = -6, KInt64 = -7, KUint64 = -8 };

// The kind of a definition steers the encoding: 0 is an enum, 1 a struct whose members are written
// in order without ids, 2 a message whose present members are written with ids and closed by 0.
// Nothing changes after the constructor, so one instance can encode many node lists.
class NodeSchema
{
public:
    NodeSchema()
    {
        // Definitions refer to each other by index; names are resolved below.
        add(QStringLiteral("NodeType"), 0,
            enumFields({{"NONE", 0}, {"DOCUMENT", 1}, {"CANVAS", 2}, {"FRAME", 4}, {"ROUNDED_RECTANGLE", 12},
                        {"TEXT", 13}, {"SYMBOL", 15}, {"INSTANCE", 16}, {"SECTION", 25}, {"VARIABLE", 28},
                        {"VARIABLE_SET", 31}}));
        add(QStringLiteral("StackMode"), 0, enumFields({{"NONE", 0}, {"HORIZONTAL", 1}, {"VERTICAL", 2}}));
        add(QStringLiteral("StackAlign"), 0,
            enumFields({{"MIN", 0}, {"CENTER", 1}, {"MAX", 2}, {"SPACE_EVENLY", 3}, {"SPACE_BETWEEN", 4}}));
        add(QStringLiteral("StackSize"), 0,
            enumFields({{"FIXED", 0}, {"RESIZE_TO_FIT", 1}, {"RESIZE_TO_FIT_WITH_IMPLICIT_SIZE", 2}}));
        add(QStringLiteral("StackPositioning"), 0, enumFields({{"AUTO", 0}, {"ABSOLUTE", 1}}));
        add(QStringLiteral("StackWrap"), 0, enumFields({{"NO_WRAP", 0}, {"WRAP", 1}}));
        add(QStringLiteral("StackCounterAlign"), 0, enumFields({{"MIN", 0}, {"AUTO", 1}, {"STRETCH", 2}}));
        add(QStringLiteral("ConstraintType"), 0,
            enumFields({{"MIN", 0}, {"CENTER", 1}, {"MAX", 2}, {"STRETCH", 3}, {"SCALE", 4}}));
        add(QStringLiteral("VariableDataType"), 0,
            enumFields({{"BOOLEAN", 0}, {"FLOAT", 1}, {"STRING", 2}, {"ALIAS", 3}, {"COLOR", 4}, {"EXPRESSION", 5},
                        {"MAP", 6}, {"SYMBOL_ID", 7}, {"FONT_STYLE", 8}}));
        // Not interchangeable with VariableDataType: COLOR is 4 in both, but MAP is 6 there and 5
        // here.
        add(QStringLiteral("VariableResolvedDataType"), 0,
            enumFields({{"BOOLEAN", 0}, {"FLOAT", 1}, {"STRING", 2}, {"COLOR", 4}, {"MAP", 5}, {"SYMBOL_ID", 6},
                        {"FONT_STYLE", 7}}));
        add(QStringLiteral("GUID"), 1, {{"sessionID", KUint}, {"localID", KUint}});
        add(QStringLiteral("Color"), 1, {{"r", KFloat}, {"g", KFloat}, {"b", KFloat}, {"a", KFloat}});
        add(QStringLiteral("Vector"), 1, {{"x", KFloat}, {"y", KFloat}});
        add(QStringLiteral("Matrix"), 1,
            {{"m00", KFloat}, {"m01", KFloat}, {"m02", KFloat}, {"m10", KFloat}, {"m11", KFloat}, {"m12", KFloat}});
        add(QStringLiteral("ParentIndex"), 2, {{"guid", ref("GUID")}, {"position", KString}});
        add(QStringLiteral("SizeValue"), 2, {{"value", ref("Vector")}});
        add(QStringLiteral("GUIDPath"), 2, {{"guids", ref("GUID"), true}});
        add(QStringLiteral("AssetRef"), 2, {{"key", KString}, {"version", KString}});
        add(QStringLiteral("VariableID"), 2, {{"guid", ref("GUID")}, {"assetRef", ref("AssetRef")}});
        add(QStringLiteral("VariableAnyValue"), 2,
            {{"boolValue", KBool}, {"textValue", KString}, {"floatValue", KFloat}, {"alias", ref("VariableID")},
             {"colorValue", ref("Color")}});
        add(QStringLiteral("VariableData"), 2,
            {{"value", ref("VariableAnyValue")}, {"dataType", ref("VariableDataType")},
             {"resolvedDataType", ref("VariableResolvedDataType")}});
        add(QStringLiteral("VariableDataValuesEntry"), 2,
            {{"modeID", ref("GUID")}, {"variableData", ref("VariableData")}});
        add(QStringLiteral("VariableDataValues"), 2, {{"entries", ref("VariableDataValuesEntry"), true}});
        add(QStringLiteral("VariableSetMode"), 2, {{"id", ref("GUID")}, {"name", KString}});
        // type is a plain string here, so a paint type name is written as given and not checked
        // against an enum.
        add(QStringLiteral("Paint"), 2,
            {{"type", KString}, {"color", ref("Color")}, {"opacity", KFloat}, {"visible", KBool}});
        // SymbolData and NodeChange refer to each other, so neither order would let both indices
        // be looked up at once. This is why ref() only notes the name.
        add(QStringLiteral("SymbolData"), 2, {{"symbolID", ref("GUID")}, {"symbolOverrides", ref("NodeChange"), true}});
        // Ids follow the position in this list: guid is 1, parentIndex 2, type 3. Schema and
        // encoder both take them from here, so a member can be inserted anywhere.
        add(QStringLiteral("NodeChange"), 2,
            {{"guid", ref("GUID")},
             {"parentIndex", ref("ParentIndex")},
             {"type", ref("NodeType")},
             {"name", KString},
             {"visible", KBool},
             {"opacity", KFloat},
             {"size", ref("Vector")},
             {"transform", ref("Matrix")},
             {"resizeToFit", KBool},
             {"frameMaskDisabled", KBool},
             {"targetAspectRatio", ref("Vector")},
             {"stackMode", ref("StackMode")},
             {"stackWrap", ref("StackWrap")},
             {"stackSpacing", KFloat},
             {"stackPrimaryAlignItems", ref("StackAlign")},
             {"stackHorizontalPadding", KFloat},
             {"stackVerticalPadding", KFloat},
             {"stackPaddingRight", KFloat},
             {"stackPaddingBottom", KFloat},
             {"stackPrimarySizing", ref("StackSize")},
             {"stackCounterSizing", ref("StackSize")},
             {"stackPositioning", ref("StackPositioning")},
             {"stackChildPrimaryGrow", KFloat},
             {"stackChildAlignSelf", ref("StackCounterAlign")},
             {"horizontalConstraint", ref("ConstraintType")},
             {"verticalConstraint", ref("ConstraintType")},
             {"minSize", ref("SizeValue")},
             {"maxSize", ref("SizeValue")},
             {"isStateGroup", KBool},
             {"isSymbolPublishable", KBool},
             {"internalOnly", KBool},
             {"symbolData", ref("SymbolData")},
             {"guidPath", ref("GUIDPath")},
             {"overriddenSymbolID", ref("GUID")},
             {"overrideKey", ref("GUID")},
             {"fillPaints", ref("Paint"), true},
             {"variableSetModes", ref("VariableSetMode"), true},
             {"variableSetID", ref("VariableID")},
             {"variableResolvedType", ref("VariableResolvedDataType")},
             {"variableDataValues", ref("VariableDataValues")},
             {"sourceLibraryKey", KString},
             {"isPublishable", KBool},
             {"key", KString}});
        add(QStringLiteral("Message"), 2, {{"type", KUint}, {"nodeChanges", ref("NodeChange"), true}});
        // Must follow the last add(), since a name is found only once its definition is in the
        // list.
        resolve();
    }

    QByteArray schema() const { return schemaBytes(m_definitions); }

    // QJsonObject keeps its keys sorted, so nodeChanges (id 2) goes out before type (id 1). A
    // message allows this because each member carries its id.
    QByteArray message(const QJsonArray &nodes) const
    {
        KiwiWriter w;
        encode(w, index(QStringLiteral("Message")),
               QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("nodeChanges"), nodes}});
        return w.data;
    }

private:
    // One member as the constructor lists it. For an enum entry, type carries the entry's number
    // until add() moves it to FieldDecl::value.
    struct Field
    {
        const char *name;
        qint32 type;        // built-in code, or -100 - pending reference slot
        bool isArray = false;
    };

    // Notes the name and returns a placeholder: slot 0 gives -100, slot 1 gives -101. Built-in
    // codes end at -8 and definition indices start at 0, so the ranges cannot meet.
    qint32 ref(const char *name)
    {
        m_pending.append(QString::fromLatin1(name));
        return -100 - qint32(m_pending.size() - 1);
    }

    static QList<Field> enumFields(std::initializer_list<std::pair<const char *, int>> values)
    {
        QList<Field> fields;
        for (const auto &v : values)
            fields.append(Field{v.first, qint32(v.second), false});
        return fields;
    }

    // Structs and messages get ids counted up from 1, because a 0 in place of an id ends a
    // message. An enum entry keeps its own number: FRAME ends up with type 0 and value 4.
    void add(const QString &name, quint8 kind, const QList<Field> &fields)
    {
        DefinitionDecl d{name, kind, {}};
        quint32 id = 1;
        for (const Field &f : fields)
            d.fields.append(FieldDecl{QString::fromLatin1(f.name), f.type, f.isArray, kind == 0 ? quint32(f.type) : id++});
        // type can be cleared only now that the loop above has copied the number to value.
        if (kind == 0) {
            for (FieldDecl &f : d.fields)
                f.type = 0;
        }
        m_definitions.append(d);
    }

    // Replaces placeholders by definition indices. The Vector in SizeValue is the second reference
    // and holds -101: -100 - (-101) is slot 1, the name there is Vector, and its index is 12.
    void resolve()
    {
        for (DefinitionDecl &d : m_definitions) {
            for (FieldDecl &f : d.fields) {
                if (d.kind != 0 && f.type <= -100)
                    f.type = index(m_pending.at(-100 - f.type));
            }
        }
    }

    // qFatal() does not return, so the function needs no value after the loop.
    int index(const QString &name) const
    {
        for (int i = 0; i < m_definitions.size(); ++i) {
            if (m_definitions.at(i).name == name)
                return i;
        }
        qFatal("unknown definition %s", qPrintable(name));
    }

    // Writes one value without its id. What is not a built-in code is taken as a definition index
    // and goes back to encode(), which handles nested objects.
    void encodeValue(KiwiWriter &w, qint32 type, const QJsonValue &value) const
    {
        switch (type) {
        case KBool: w.byte(value.toBool() ? 1 : 0); return;
        case KByte: w.byte(quint8(value.toInt())); return;
        case KInt: w.varInt(value.toInt()); return;
        case KUint: w.varUint(quint32(value.toInteger())); return;
        case KFloat: w.floatValue(float(value.toDouble())); return;
        case KString: w.string(value.toString()); return;
        // Zigzag moves the sign to the lowest bit so that small negative numbers stay short: 1
        // becomes 2, and -1 becomes 1.
        case KInt64: w.varUint64(quint64((value.toInteger() << 1) ^ (value.toInteger() >> 63))); return;
        case KUint64: w.varUint64(quint64(value.toInteger())); return;
        default: encode(w, type, value); return;
        }
    }

    void encode(KiwiWriter &w, int definition, const QJsonValue &value) const
    {
        const DefinitionDecl &d = m_definitions.at(definition);
        if (d.kind == 0) {
            const QString name = value.toString();
            for (const FieldDecl &f : d.fields) {
                if (f.name == name) {
                    w.varUint(f.value);
                    return;
                }
            }
            qFatal("unknown enum value %s", qPrintable(name));
        }
        const QJsonObject object = value.toObject();
        // An array is its count followed by the bare elements. A JSON value that is no array
        // counts as empty and writes 0.
        auto field = [&](const FieldDecl &f, const QJsonValue &v) {
            if (f.isArray) {
                const QJsonArray array = v.toArray();
                w.varUint(quint32(array.size()));
                for (const QJsonValue &element : array)
                    encodeValue(w, f.type, element);
            } else {
                encodeValue(w, f.type, v);
            }
        };
        // A struct has no ids, so each member must be written, in declared order. A number missing
        // from the JSON is written as 0.
        if (d.kind == 1) {
            for (const FieldDecl &f : d.fields)
                field(f, object.value(f.name));
            return;
        }
        // Goes by the JSON keys, so absent members leave no trace and an unknown key is noticed.
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            bool known = false;
            for (const FieldDecl &f : d.fields) {
                if (f.name == it.key()) {
                    w.varUint(f.value);
                    field(f, it.value());
                    known = true;
                    break;
                }
            }
            if (!known)
                qFatal("%s has no member %s", qPrintable(d.name), qPrintable(it.key()));
        }
        // Ends the message; an empty object is just this byte.
        w.varUint(0);
    }

    // The position in this list is the type number used in the encoded schema.
    QList<DefinitionDecl> m_definitions;
    QStringList m_pending;
};

inline QJsonObject guidObject(int local, int session = 0)
{
    return QJsonObject{{QStringLiteral("sessionID"), session}, {QStringLiteral("localID"), local}};
}

// A node of the list; extra members are merged in.
inline QJsonObject figmaNode(int local, const QString &type, const QString &name, int parent = -1,
                             const QString &position = QString(), QJsonObject extra = {})
{
    // Inserted after the caller's members, so guid, type and name win over equal keys in extra.
    extra.insert(QStringLiteral("guid"), guidObject(local));
    extra.insert(QStringLiteral("type"), type);
    extra.insert(QStringLiteral("name"), name);
    // parent is a local id in session 0. A negative one leaves out parentIndex, and position is
    // then unused.
    if (parent >= 0) {
        extra.insert(QStringLiteral("parentIndex"), QJsonObject{{QStringLiteral("guid"), guidObject(parent)},
                                                                {QStringLiteral("position"), position}});
    }
    return extra;
}

inline QJsonObject vec(double x, double y)
{
    return QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
}

// Identity matrix with the offset in the third column, m02 and m12.
inline QJsonObject translation(double x, double y)
{
    return QJsonObject{{QStringLiteral("m00"), 1}, {QStringLiteral("m01"), 0}, {QStringLiteral("m02"), x},
                       {QStringLiteral("m10"), 0}, {QStringLiteral("m11"), 1}, {QStringLiteral("m12"), y}};
}

// Document 0:0 and one page 0:1; the nodes given come after them.
inline QJsonArray pageWith(const QJsonArray &nodes, const QString &pageName = QStringLiteral("Page"))
{
    // Nodes are not reparented: one meant for the page must name parent 1 itself and use a local
    // id above 1.
    QJsonArray all{figmaNode(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document")),
                   figmaNode(1, QStringLiteral("CANVAS"), pageName, 0, QStringLiteral("!"))};
    for (const QJsonValue &n : nodes)
        all.append(n);
    return all;
}

// Encodes the nodes with the schema into a .fig archive and imports it.
inline bool importNodes(FigmaImporter &importer, StyleObjectTreeMeta &tree, const QJsonArray &nodes,
                        QString *error = nullptr)
{
    static const NodeSchema schema;
    // Removed with the archive when the function returns, so the importer must have read what it
    // needs by then.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fixture.fig"));
    const QByteArray canvas = canvasBytes(deflateRaw(schema.schema()), deflateRaw(schema.message(nodes)));
    // Returns before the import and leaves error untouched.
    if (!writeZip(file, {{QStringLiteral("canvas.fig"), canvas}}))
        return false;
    const bool ok = importer.import(&tree, file);
    if (error)
        *error = importer.errorString();
    return ok;
}

// Repeatable made-up identities: 00000000-0000-0000-0000-<counter>.
inline std::function<QUuid()> countingUuids()
{
    // Copies of a std::function copy the lambda, but the shared pointer keeps them all on one
    // counter, so they do not repeat each other's values.
    auto counter = std::make_shared<quint64>(0);
    return [counter] {
        // Incremented first, so the first result is not the null uuid. The low 48 bits fill the
        // last six bytes: 258 ends in 0102.
        const quint64 n = ++*counter;
        return QUuid(0, 0, 0, 0, 0, uchar(n >> 40), uchar(n >> 32), uchar(n >> 24), uchar(n >> 16), uchar(n >> 8),
                     uchar(n));
    };
}

} // namespace FigmaTest
