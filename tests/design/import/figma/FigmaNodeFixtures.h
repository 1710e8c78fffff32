/*
 * Builds .fig archives for drawing and text nodes out of JSON, binary blobs and images. schema()
 * is the single source of type indices and member ids: canvas() writes it as the first chunk, and
 * Encoder walks it to produce the second. writeFig() drives the chain through canvas() and
 * message(), and an encoding failure travels back up as an empty byte array and then false. The
 * small JSON builders, BlobWriter, networkBlob() and pngBytes() supply the input, while objectOf()
 * finds an imported object again by its guid.
 */
#pragma once

// Node fixtures of the shape, paint and text tests: a hand-written Kiwi
// schema with the node members those converters read, a schema-driven
// encoder of JSON messages, and .fig archives built from them.

#include "FigmaTestSupport.h"

#include "design/import/figma/FigmaImporter.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

namespace FigmaNodes {

using FigmaTest::DefinitionDecl;
using FigmaTest::FieldDecl;
using FigmaTest::KiwiWriter;

// Built-in types are negative and definition indices start at 0, so a single number tells
// Encoder::value() which of the two it has.
enum Builtin : qint32 { Bool = -1, Byte = -2, Int = -3, Uint = -4, Float = -5, String = -6 };
// Each entry is the index of a definition in the list schema() returns, so both must keep the same
// order: DNodeType is 0, DNodeChange 15, DMessage 18. An entry added to just one of them shifts
// the types of all that follow.
enum Def : qint32 {
    DNodeType, DGuid, DParentIndex, DVector, DMatrix, DColor, DPaintType, DColorStop, DImage, DPaint, DPath,
    DVectorData, DNumber, DFontName, DStyleRef, DNodeChange, DTextData, DBlob, DMessage,
};

// Three helpers keep the list short: f() declares a member with its id still open, numbered()
// hands out the ids, and enumeration() makes an enum with explicit numbers. TextData and
// NodeChange contain each other, which works because the Def constants are known before the list
// exists.
inline QList<DefinitionDecl> schema()
{
    auto f = [](const char *name, qint32 type, bool array = false) {
        return FieldDecl{QString::fromLatin1(name), type, array, 0};
    };
    // Ids are position plus 1, so a in Color gets 4. They start at 1 because 0 marks the end of a
    // message.
    auto numbered = [](DefinitionDecl d) {
        for (int i = 0; i < d.fields.size(); ++i) {
            if (d.kind != 0)
                d.fields[i].value = quint32(i + 1);
        }
        return d;
    };
    // An enum entry has no type of its own; its number goes into value. The numbers are given one
    // by one because they have gaps, as from CANVAS 2 to FRAME 4.
    auto enumeration = [](const char *name, QList<QPair<const char *, quint32>> values) {
        DefinitionDecl d{QString::fromLatin1(name), 0, {}};
        for (const auto &v : values)
            d.fields.append(FieldDecl{QString::fromLatin1(v.first), 0, false, v.second});
        return d;
    };
    return {
        enumeration("NodeType", {{"NONE", 0}, {"DOCUMENT", 1}, {"CANVAS", 2}, {"FRAME", 4},
                                 {"BOOLEAN_OPERATION", 5}, {"VECTOR", 6}, {"STAR", 7}, {"LINE", 8},
                                 {"ELLIPSE", 9}, {"REGULAR_POLYGON", 11}, {"ROUNDED_RECTANGLE", 12},
                                 {"TEXT", 13}, {"BRUSH", 37}}),
        numbered({QStringLiteral("GUID"), 1, {f("sessionID", Uint), f("localID", Uint)}}),
        numbered({QStringLiteral("ParentIndex"), 2, {f("guid", DGuid), f("position", String)}}),
        numbered({QStringLiteral("Vector"), 1, {f("x", Float), f("y", Float)}}),
        numbered({QStringLiteral("Matrix"), 1,
                  {f("m00", Float), f("m01", Float), f("m02", Float), f("m10", Float), f("m11", Float),
                   f("m12", Float)}}),
        numbered({QStringLiteral("Color"), 1, {f("r", Float), f("g", Float), f("b", Float), f("a", Float)}}),
        enumeration("PaintType", {{"SOLID", 0}, {"GRADIENT_LINEAR", 1}, {"GRADIENT_RADIAL", 2},
                                  {"GRADIENT_ANGULAR", 3}, {"GRADIENT_DIAMOND", 4}, {"IMAGE", 5},
                                  {"EMOJI", 6}, {"VIDEO", 7}, {"PATTERN", 8}, {"NOISE", 9}}),
        numbered({QStringLiteral("ColorStop"), 2, {f("color", DColor), f("position", Float)}}),
        numbered({QStringLiteral("Image"), 2, {f("hash", Byte, true), f("name", String)}}),
        numbered({QStringLiteral("Paint"), 2,
                  {f("type", DPaintType), f("color", DColor), f("opacity", Float), f("visible", Bool),
                   f("blendMode", String), f("stops", DColorStop, true), f("transform", DMatrix),
                   f("image", DImage), f("imageScaleMode", String), f("originalImageWidth", Int),
                   f("originalImageHeight", Int)}}),
        numbered({QStringLiteral("Path"), 2, {f("windingRule", String), f("commandsBlob", Uint)}}),
        numbered({QStringLiteral("VectorData"), 2, {f("vectorNetworkBlob", Uint), f("normalizedSize", DVector)}}),
        numbered({QStringLiteral("Number"), 2, {f("value", Float), f("units", String)}}),
        numbered({QStringLiteral("FontName"), 2, {f("family", String), f("style", String), f("postscript", String)}}),
        numbered({QStringLiteral("StyleRef"), 2, {f("guid", DGuid)}}),
        numbered({QStringLiteral("NodeChange"), 2,
                  {f("guid", DGuid), f("parentIndex", DParentIndex), f("type", DNodeType), f("name", String),
                   f("visible", Bool), f("opacity", Float), f("blendMode", String), f("size", DVector),
                   f("transform", DMatrix), f("fillPaints", DPaint, true), f("strokePaints", DPaint, true),
                   f("strokeWeight", Float), f("strokeAlign", String), f("strokeCap", String),
                   f("strokeJoin", String), f("dashPattern", Float, true), f("fillGeometry", DPath, true),
                   f("strokeGeometry", DPath, true), f("vectorData", DVectorData), f("count", Uint),
                   f("starInnerScale", Float), f("cornerRadius", Float), f("rectangleTopLeftCornerRadius", Float),
                   f("rectangleTopRightCornerRadius", Float), f("rectangleBottomLeftCornerRadius", Float),
                   f("rectangleBottomRightCornerRadius", Float), f("booleanOperation", String),
                   f("fontName", DFontName), f("fontSize", Float), f("letterSpacing", DNumber),
                   f("lineHeight", DNumber), f("textDecoration", String), f("textCase", String),
                   f("textAlignHorizontal", String), f("textAlignVertical", String), f("textData", DTextData),
                   f("styleID", Uint), f("inheritTextStyleID", DGuid), f("styleIdForText", DStyleRef),
                   f("paragraphSpacing", Float), f("styleType", String), f("textAutoResize", String),
                   f("borderStrokeWeightsIndependent", Bool), f("borderLeftWeight", Float),
                   f("borderTopWeight", Float), f("borderRightWeight", Float), f("borderBottomWeight", Float)}}),
        numbered({QStringLiteral("TextData"), 2,
                  {f("characters", String), f("characterStyleIDs", Uint, true),
                   f("styleOverrideTable", DNodeChange, true), f("layoutSize", DVector)}}),
        numbered({QStringLiteral("Blob"), 2, {f("bytes", Byte, true)}}),
        numbered({QStringLiteral("Message"), 2, {f("nodeChanges", DNodeChange, true), f("blobs", DBlob, true)}}),
    };
}

// Encodes JSON values with the schema above: members the schema does not
// know are a fixture error and abort the encoding.
class Encoder
{
public:
    // Takes its own copy of the definitions. They match the chunk written by canvas() because both
    // come from schema().
    Encoder() : defs(schema()) {}

    // Writes v as the given type and calls itself for array items and members. It returns false at
    // the first value it cannot encode; the bytes written up to then stay in w, so the caller must
    // drop the whole buffer, as message() does.
    bool value(KiwiWriter &w, qint32 type, bool isArray, const QJsonValue &v)
    {
        // The count comes first, then the items without ids. Items are encoded with isArray false,
        // as the schema has no arrays of arrays. A value that is no array gives a count of 0.
        if (isArray) {
            const QJsonArray list = v.toArray();
            w.varUint(quint32(list.size()));
            for (const QJsonValue &item : list) {
                if (!value(w, type, false, item))
                    return false;
            }
            return true;
        }
        switch (type) {
        case Bool: w.byte(v.toBool() ? 1 : 0); return true;
        case Byte: w.byte(quint8(v.toInt())); return true;
        case Int: w.varInt(qint32(v.toInteger())); return true;
        case Uint: w.varUint(quint32(v.toInteger())); return true;
        case Float: w.floatValue(float(v.toDouble())); return true;
        case String: w.string(v.toString()); return true;
        default: break;
        }
        // Past the switch, type must be a definition index. This check keeps an unknown negative
        // code from reaching defs.at().
        if (type < 0 || type >= defs.size())
            return false;
        const DefinitionDecl &d = defs.at(type);
        // Enum values are given by name in the JSON and written as numbers. An unlisted name
        // fails.
        if (d.kind == 0) {
            for (const FieldDecl &field : d.fields) {
                if (field.name == v.toString()) {
                    w.varUint(field.value);
                    return true;
                }
            }
            return false;
        }
        const QJsonObject object = v.toObject();
        // All keys are checked before any member is written. The loop below goes by the schema and
        // would silently pass over a misspelled key. Structs are checked as well as messages.
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const FieldDecl &field : d.fields)
                known = known || field.name == it.key();
            if (!known) {
                qWarning("fixture member %s unknown in %s", qPrintable(it.key()), qPrintable(d.name));
                return false;
            }
        }
        // Members go out in schema order, whatever the order in the JSON. A struct writes each
        // member without an id, so a missing number becomes 0; a message writes just the members
        // that are present, each after its id.
        for (const FieldDecl &field : d.fields) {
            if (d.kind == 1) {
                if (!value(w, field.type, field.isArray, object.value(field.name)))
                    return false;
            } else if (object.contains(field.name)) {
                w.varUint(field.value);
                if (!value(w, field.type, field.isArray, object.value(field.name)))
                    return false;
            }
        }
        // A struct has a fixed set of members and needs no end mark.
        if (d.kind == 2)
            w.varUint(0);
        return true;
    }

    QList<DefinitionDecl> defs;
};

// The local id comes first and the session may be left out: guid(7) is session 0, local id 7.
inline QJsonObject guid(int local, int session = 0)
{
    return QJsonObject{{QStringLiteral("sessionID"), session}, {QStringLiteral("localID"), local}};
}

// The fixed members are set after extra was passed in, so they replace equal keys in it. A
// negative parent leaves parentIndex out, as page() does for the document.
inline QJsonObject node(int local, const char *type, const QString &name, int parent, const QString &position,
                        QJsonObject extra = {})
{
    extra.insert(QStringLiteral("guid"), guid(local));
    extra.insert(QStringLiteral("type"), QString::fromLatin1(type));
    extra.insert(QStringLiteral("name"), name);
    if (parent >= 0) {
        extra.insert(QStringLiteral("parentIndex"),
                     QJsonObject{{QStringLiteral("guid"), guid(parent)}, {QStringLiteral("position"), position}});
    }
    return extra;
}

inline QJsonObject vec(double x, double y)
{
    return QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
}

inline QJsonObject matrix(double m00, double m01, double m02, double m10, double m11, double m12)
{
    return QJsonObject{{QStringLiteral("m00"), m00}, {QStringLiteral("m01"), m01}, {QStringLiteral("m02"), m02},
                       {QStringLiteral("m10"), m10}, {QStringLiteral("m11"), m11}, {QStringLiteral("m12"), m12}};
}

// Components are passed on as given; a defaults to 1, because an alpha left out of the JSON would
// be encoded as 0.
inline QJsonObject color(double r, double g, double b, double a = 1)
{
    return QJsonObject{{QStringLiteral("r"), r}, {QStringLiteral("g"), g}, {QStringLiteral("b"), b},
                       {QStringLiteral("a"), a}};
}

// extra can add members such as opacity or visible, but type and color are overwritten.
inline QJsonObject solid(const QJsonObject &c, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("type"), QStringLiteral("SOLID"));
    extra.insert(QStringLiteral("color"), c);
    return extra;
}

// Document and one page (local ids 0 and 1); the nodes go under the page.
inline QJsonArray page(const QJsonArray &nodes)
{
    QJsonArray all{node(0, "DOCUMENT", QStringLiteral("Document"), -1, QString()),
                   node(1, "CANVAS", QStringLiteral("Page"), 0, QStringLiteral("!"))};
    // The nodes are appended as they are. They land under the page through their own parent
    // argument, which has to be 1, and their local ids must not reuse 0 or 1.
    for (const QJsonValue &n : nodes)
        all.append(n);
    return all;
}

// Encodes the root message, with the blobs in list order. An empty result can only mean failure,
// since even an empty node list gives three bytes: id 1, count 0 and the closing 0.
inline QByteArray message(const QJsonArray &nodes, const QList<QByteArray> &blobs = {})
{
    QJsonArray blobList;
    // The encoder takes JSON only, so each blob becomes an array of numbers from 0 to 255, which
    // the Byte case narrows back to single bytes.
    for (const QByteArray &blob : blobs) {
        QJsonArray bytes;
        for (char c : blob)
            bytes.append(int(quint8(c)));
        blobList.append(QJsonObject{{QStringLiteral("bytes"), bytes}});
    }
    QJsonObject root{{QStringLiteral("nodeChanges"), nodes}};
    if (!blobs.isEmpty())
        root.insert(QStringLiteral("blobs"), blobList);
    Encoder encoder;
    KiwiWriter w;
    if (!encoder.value(w, DMessage, false, root))
        return QByteArray();
    return w.data;
}

// Puts the compressed schema and message into the canvas container. The failure of message() is
// passed on, so that no container is built around an empty message.
inline QByteArray canvas(const QJsonArray &nodes, const QList<QByteArray> &blobs = {})
{
    const QByteArray body = message(nodes, blobs);
    if (body.isEmpty())
        return QByteArray();
    return FigmaTest::canvasBytes(FigmaTest::deflateRaw(FigmaTest::schemaBytes(schema())),
                                  FigmaTest::deflateRaw(body));
}

// Writes a .fig archive of the nodes, blobs and images (entry names after
// "images/") to path.
inline bool writeFig(const QString &path, const QJsonArray &nodes, const QList<QByteArray> &blobs = {},
                     const QList<QPair<QString, QByteArray>> &images = {})
{
    // Encoded before the archive is opened, so a faulty fixture leaves no file at path.
    const QByteArray bytes = canvas(nodes, blobs);
    if (bytes.isEmpty())
        return false;
    QList<FigmaTest::ZipEntry> entries;
    for (const auto &image : images)
        entries.append({QStringLiteral("images/") + image.first, image.second});
    entries.append({QStringLiteral("canvas.fig"), bytes});
    return FigmaTest::writeZip(path, entries);
}

// Little-endian blob writers for commands and vector networks.
class BlobWriter
{
public:
    // Each writer appends to data and returns the object, so a record can be written as one chain
    // in field order.
    BlobWriter &u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
        return *this;
    }
    // Copies the bit pattern, not the number: 1.0 is 0x3F800000 and is stored as 00 00 80 3F. This
    // is the plain form, unlike KiwiWriter::floatValue().
    BlobWriter &f32(float v)
    {
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    BlobWriter &byte(quint8 v)
    {
        data.append(char(v));
        return *this;
    }
    QByteArray data;
};

// start and end are positions in the vertex list given to networkBlob() and have no default. The
// t0 pair is written after start, the t1 pair after end.
struct Segment
{
    quint32 start, end;
    float t0x = 0, t0y = 0, t1x = 0, t1y = 0;
};

// Layout: three counts, then the vertices at 12 bytes each, the segments at 28, and the regions
// with a loop count and counted index lists. Three vertices, three segments and one region with
// one loop of three indices make 12 + 36 + 84 + 24 = 156 bytes. Indices are written as given, so
// the caller keeps them in range.
inline QByteArray networkBlob(const QList<QPointF> &vertices, const QList<Segment> &segments,
                                const QList<QList<QList<quint32>>> &regions)
{
    BlobWriter w;
    w.u32(quint32(vertices.size())).u32(quint32(segments.size())).u32(quint32(regions.size()));
    for (const QPointF &v : vertices)
        w.u32(0).f32(float(v.x())).f32(float(v.y()));
    for (const Segment &s : segments)
        w.u32(0).u32(s.start).f32(s.t0x).f32(s.t0y).u32(s.end).f32(s.t1x).f32(s.t1y);
    for (const auto &region : regions) {
        w.u32(0).u32(quint32(region.size()));
        for (const auto &loop : region) {
            w.u32(quint32(loop.size()));
            for (quint32 index : loop)
                w.u32(index);
        }
    }
    return w.data;
}

// A 2 by 2 image of one colour, encoded in memory; the ARGB32 format keeps the alpha of c.
inline QByteArray pngBytes(const QColor &c)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(c);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Goes through guidToUuid(), so a test can name an object by the ids it gave the node.
inline StyleObject *objectOf(StyleObjectTreeMeta &tree, int local, int session = 0)
{
    return tree.object(tree.find(guidToUuid(local, session)));
}

} // namespace FigmaNodes
