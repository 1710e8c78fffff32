// Writes the bundled samples: the Figma archive (resources/samples/sample.fig)
// and the Adobe XD archive (sample.xd) that ./run.sh converts, built with the
// same fixture builders as the importer tests, and the design file
// (sample.design) that a new user opens first, built on a meta object tree and
// saved with the design file writer, so that it always matches the format.
//   vh-makesamples [DIR]     (default: the source tree's resources/samples)
// With --fuzz-seeds it writes the generated seeds of the fuzz targets instead,
// one folder per target, with every node type the importers know:
//   vh-makesamples --fuzz-seeds [DIR]     (default: the source tree's fuzz/corpus)

#include "design/format/StyleObjectMetaWriter.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleThemeColorValue.h"
#include "design/model/StyleThemeFontValue.h"
#include "design/import/figma/FigmaImporter.h"
#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "tests/design/import/figma/FigmaNodeFixture.h"
#include "tests/design/import/figma/FigmaNodeFixtures.h"
#include "tests/design/import/figma/FigmaTestSupport.h"
#include "tests/design/import/xd/XdTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include "common/VHTest.h"

namespace {

// The sample's schema: the node list with sizes, positions and solid fills.
enum SampleType { NodeType, PaintType, Guid, ParentIndex, Vector, Matrix, Color, Paint, NodeChange, Message };

// Field types are given as numbers: zero and up is the place of a definition in the list below, a
// negative one is a built-in type. SampleType names those places, so the list and the enum have to
// keep one order. Paint's color field, for example, says Color, which is 6, and the seventh entry
// below is the definition of Color.
QByteArray sampleSchema()
{
    using namespace FigmaTest;
    // Built-in types of the schema. They are negative so that they cannot be mistaken for a place
    // in the definition list.
    const qint32 Bool = -1, Uint = -4, Float = -5, String = -6;
    // The number after the name is the kind: 0 an enum, 1 a struct, 2 a message. A struct's fields
    // are written one after another with no numbers, so none may be left out; a message writes the
    // field number before each value and ends with 0. sampleMessage() depends on this difference
    // as well as on the field numbers given here.
    return schemaBytes({
        {QStringLiteral("NodeType"), 0,
         {{QStringLiteral("NONE"), 0, false, 0},
          {QStringLiteral("DOCUMENT"), 0, false, 1},
          {QStringLiteral("CANVAS"), 0, false, 2},
          {QStringLiteral("FRAME"), 0, false, 4},
          {QStringLiteral("ELLIPSE"), 0, false, 9},
          {QStringLiteral("ROUNDED_RECTANGLE"), 0, false, 12}}},
        {QStringLiteral("PaintType"), 0, {{QStringLiteral("SOLID"), 0, false, 0}}},
        {QStringLiteral("GUID"), 1, {{QStringLiteral("sessionID"), Uint, false, 1}, {QStringLiteral("localID"), Uint, false, 2}}},
        {QStringLiteral("ParentIndex"), 2,
         {{QStringLiteral("guid"), Guid, false, 1}, {QStringLiteral("position"), String, false, 2}}},
        {QStringLiteral("Vector"), 1, {{QStringLiteral("x"), Float, false, 1}, {QStringLiteral("y"), Float, false, 2}}},
        {QStringLiteral("Matrix"), 1,
         {{QStringLiteral("m00"), Float, false, 1}, {QStringLiteral("m01"), Float, false, 2},
          {QStringLiteral("m02"), Float, false, 3}, {QStringLiteral("m10"), Float, false, 4},
          {QStringLiteral("m11"), Float, false, 5}, {QStringLiteral("m12"), Float, false, 6}}},
        {QStringLiteral("Color"), 1,
         {{QStringLiteral("r"), Float, false, 1}, {QStringLiteral("g"), Float, false, 2},
          {QStringLiteral("b"), Float, false, 3}, {QStringLiteral("a"), Float, false, 4}}},
        {QStringLiteral("Paint"), 2,
         {{QStringLiteral("type"), PaintType, false, 1}, {QStringLiteral("color"), Color, false, 2},
          {QStringLiteral("opacity"), Float, false, 3}, {QStringLiteral("visible"), Bool, false, 4}}},
        {QStringLiteral("NodeChange"), 2,
         {{QStringLiteral("guid"), Guid, false, 1},
          {QStringLiteral("parentIndex"), ParentIndex, false, 2},
          {QStringLiteral("type"), NodeType, false, 3},
          {QStringLiteral("name"), String, false, 4},
          {QStringLiteral("size"), Vector, false, 5},
          {QStringLiteral("transform"), Matrix, false, 6},
          {QStringLiteral("fillPaints"), Paint, true, 7}}},
        {QStringLiteral("Message"), 2, {{QStringLiteral("nodeChanges"), NodeChange, true, 1}}},
    });
}

// One row of the sample document, in the terms sampleMessage() encodes. A row that stops after the
// name, as the document and the pages do, is written without size, transform and fill.
struct SampleNode
{
    // The number by which children name this node in their parent field; it is not a place in the
    // list. The session half of the id is written as 0, so this number alone has to be unique.
    quint32 local;
    int parent;            // -1: the document
    const char *position;  // fractional-index key among the siblings
    quint32 type;
    // Read as UTF-8, while the position key is read as Latin-1.
    const char *name;
    // A width of 0 leaves out the size and the transform together, so x and y count for nothing
    // without a width.
    float width = 0, height = 0, x = 0, y = 0;
    // Black can still be a fill: qRgb() sets the alpha byte, which makes black 0xff000000 and not
    // 0.
    QRgb fill = 0;         // 0: no fill
};

// Encodes the nodes by hand against sampleSchema(). Nothing here checks the field numbers, the
// order of struct members or the closing zeros, so a change to the schema has to be repeated in
// these calls or the reader loses its place in the bytes.
QByteArray sampleMessage(const QList<SampleNode> &nodes)
{
    // Collects the bytes in its data member; the calls chain, so one line below can hold a whole
    // field.
    FigmaTest::KiwiWriter w;
    // Field 1 of Message, nodeChanges, is a list: its length comes first and then the nodes with
    // nothing between them.
    w.varUint(1).varUint(quint32(nodes.size()));
    for (const SampleNode &node : nodes) {
        // Field 1, guid, is a struct: the session 0 and the local number follow with no numbers of
        // their own and no closing zero.
        w.varUint(1).varUint(0).varUint(node.local);
        // The document is the root and gets no parentIndex. ParentIndex is a message inside the
        // message, so it has its own field numbers and its own closing 0: for Header under page 1
        // the values are 2, then 1 0 1 for the guid, then 2 and "!" for the position, then 0.
        if (node.parent >= 0)
            w.varUint(2).varUint(1).varUint(0).varUint(quint32(node.parent)).varUint(2).string(
                QString::fromLatin1(node.position)).varUint(0);
        // The enum's number from the schema, such as 4 for FRAME, and not a place in its list of
        // values.
        w.varUint(3).varUint(node.type);
        w.varUint(4).string(QString::fromUtf8(node.name));
        // The width alone decides; a node with a width has to state its height too.
        if (node.width > 0) {
            w.varUint(5).floatValue(node.width).floatValue(node.height);
            // The matrix goes out row by row, m00 m01 m02 m10 m11 m12, with no rotation or scale
            // and the offset in the third column. Button gives 1 0 263 0 1 16.
            w.varUint(6).floatValue(1).floatValue(0).floatValue(node.x).floatValue(0).floatValue(1).floatValue(node.y);
        }
        // The test is on the whole value, alpha included, so even a colour with zero red, green
        // and blue counts as a fill when its alpha is set.
        if (node.fill) {
            // Field 7, fillPaints, is a list like nodeChanges; the 1 after the field number is its
            // length.
            w.varUint(7).varUint(1);
            // From here to the closing 0 the numbers are those of Paint, not of NodeChange: field
            // 1 is the type, and its value 0 is SOLID.
            w.varUint(1).varUint(0);
            // Channels go from 0..255 to 0..1: the header's 51, 102, 204 become 0.2, 0.4, 0.8. The
            // alpha of the fill is not used; the colour is written with alpha 1.
            w.varUint(2).floatValue(qRed(node.fill) / 255.0f).floatValue(qGreen(node.fill) / 255.0f)
                .floatValue(qBlue(node.fill) / 255.0f).floatValue(1);
            // Opacity 1 and visible true, the latter a single byte, and then the 0 that ends the
            // Paint.
            w.varUint(3).floatValue(1).varUint(4).byte(1).varUint(0);
        }
        // Ends this NodeChange; without it the next node's guid would be read as a further field
        // of this one.
        w.varUint(0);
    }
    // Ends the Message itself, after the last node.
    w.varUint(0);
    return w.data;
}

// The zip writer stamps every entry with the time of writing and has no way
// to be given another; the samples and the seeds are to come out the same on
// every run, so every entry gets one fixed stamp: 1 January 1980, 00:00, the
// first time the archive format can hold.
constexpr quint16 FixedZipTime = 0;
// The day takes the low five bits, the month the four above and the year the rest, so the value is
// 32 + 1 = 33. Month and day count from 1, which is why this date is not 0 while the time is.
constexpr quint16 FixedZipDate = (0 << 9) | (1 << 5) | 1; // years since 1980, month, day

// Walks the archive twice over its headers: first the local header in front of each entry's data,
// then the central directory, since the format keeps the time in both. The walk needs the entries
// to follow one another without gaps and the local header to state the size of the packed data, as
// that is how it finds the next one. Checksums cover the contents and not the headers, so they
// stay right.
QByteArray withFixedTimes(QByteArray zip)
{
    // Zip numbers are little endian. The cast to quint8 keeps a byte above 127 from turning
    // negative and spreading ones into the high half. There is no bounds check here: the loops
    // below make sure that the fixed part of a header is present before they ask.
    auto u16 = [&](qsizetype at) { return qsizetype(quint8(zip.at(at))) | qsizetype(quint8(zip.at(at + 1))) << 8; };
    // Two 16-bit halves, the low one first; the shift binds tighter than the or.
    auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    // Time and date lie side by side in both kinds of header, time first, low byte first. The four
    // bytes written are 00 00 21 00.
    auto stamp = [&](qsizetype at) {
        const char bytes[4] = {char(FixedZipTime & 0xff), char(FixedZipTime >> 8), char(FixedZipDate & 0xff),
                               char(FixedZipDate >> 8)};
        // Four bytes replace four, so the offsets stored in the archive and the position of the
        // walk stay valid.
        zip.replace(at, 4, QByteArray(bytes, 4));
    };
    qsizetype at = 0;
    // 30 bytes is the fixed part of a local header. The size test comes before the signature so
    // that no field is read past the end; the first other signature ends the loop, normally that
    // of the central directory.
    while (at + 30 <= zip.size() && zip.mid(at, 4) == QByteArray("PK\x03\x04", 4)) {
        // In a local header the time is at offset 10 and the date at 12.
        stamp(at + 10);
        // Steps over the fixed part, the name (length at 26), the extra field (length at 28) and
        // the packed data (size at 18). An entry named images/ with no extra field and no data
        // moves the walk by 30 + 7 = 37 bytes.
        at += 30 + u16(at + 26) + u16(at + 28) + u32(at + 18);
    }
    // Goes on from where the first loop stopped, so the directory has to come straight after the
    // last entry. Its headers have a fixed part of 46 bytes.
    while (at + 46 <= zip.size() && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4)) {
        // Two bytes further in than in a local header, because a directory header starts with one
        // more 16-bit field, the version that made it.
        stamp(at + 12);
        // Name, extra field and comment follow the fixed part here, and no file data.
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    // The end record carries no time and is left as it is. Bytes that do not begin with a zip
    // header come back unchanged.
    return zip;
}

// Rewrites the archive at path with the fixed stamps.
bool fixZipTimes(const QString &path)
{
    // The whole archive is read into memory first, as the result goes back to the same path.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = withFixedTimes(in.readAll());
    // Closed before the new file takes the place of this one.
    in.close();
    // QSaveFile writes beside the target and moves the result into place on commit, so a failure
    // on the way leaves the archive as the zip writer made it.
    QSaveFile out(path);
    // The order matters: a write that fails or comes up short ends the chain before commit, and
    // the unfinished file is then dropped.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// The nodes become a message, schema and message are deflated into the canvas, the canvas goes
// into the zip, and the stamps are fixed last, on the finished file.
bool writeFigma(const QString &path)
{
    using namespace FigmaTest;
    // Parents are given by local number: Button names 3, which is Header, and Header names 1, the
    // page Home. The position keys are neighbouring characters, ! then " then #, so that siblings
    // sort in the order listed. Button ends at 263 + 96 = 359, which leaves the same 16 to the
    // right edge of the 375 wide header as it has above and below.
    const QList<SampleNode> nodes{
        {0, -1, "", 1, "Document"},
        {1, 0, "!", 2, "Home"},
        {2, 0, "\"", 2, "Settings"},
        {3, 1, "!", 4, "Header", 375, 64, 0, 0, qRgb(51, 102, 204)},
        {4, 3, "!", 12, "Button", 96, 32, 263, 16, qRgb(255, 255, 255)},
        {5, 1, "\"", 9, "Avatar", 48, 48, 16, 96, qRgb(230, 120, 40)},
        {6, 2, "!", 4, "Panel", 768, 400, 0, 0, qRgb(240, 240, 240)},
        {7, 0, "#", 2, "Internal Only Canvas"},
    };
    // Schema and message are deflated separately, since the canvas holds them as two parts.
    const QByteArray canvas = canvasBytes(deflateRaw(sampleSchema()), deflateRaw(sampleMessage(nodes)));
    // The result is not looked at: on a first run there is nothing to remove.
    QFile::remove(path);
    // The second entry is a folder, with a name that ends in a slash and no bytes. The stamps are
    // fixed only once the zip has been written.
    return writeZip(path, {{QStringLiteral("canvas.fig"), canvas}, {QStringLiteral("images/"), QByteArray(), true}})
           && fixZipTimes(path);
}

// The library entry states the artboards and the colour, and one artwork entry per artboard holds
// its nodes. The two sides are joined by the artboard's id alone.
bool writeXd(const QString &path)
{
    using namespace XdTest;
    // Each of these ids is used twice, as a key in the library's artboards and as the id of an
    // artwork document; the two have to stay equal. They are constants so that the archive does
    // not change between runs.
    const QString first = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    const QString second = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");
    // The Accent colour has the same values as the title bar's fill below, but the fill is a plain
    // colour and does not refer to it.
    QJsonObject library = libraryDocument(
        QJsonArray{colorElement(QStringLiteral("cccccccc-0000-4000-8000-000000000001"), QStringLiteral("Accent"),
                                rgb(51, 102, 204))});
    // The tablet starts at 500, past the phone's right edge at 375, so the artboards do not
    // overlap.
    library.insert(QStringLiteral("artboards"),
                   QJsonObject{{first, QJsonObject{{"name", "Phone"}, {"width", 375}, {"height", 812}, {"x", 0}, {"y", 0}}},
                               {second, QJsonObject{{"name", "Tablet"}, {"width", 768}, {"height", 1024}, {"x", 500}, {"y", 0}}}});
    Archive zip;
    // The shared library has a path of its own; the artwork entries below differ from one another
    // in the folder name.
    zip.add(QStringLiteral("resources/graphics/graphicContent.agc"), library);
    // The title bar has no transform and sits at the artboard's origin. The card at x 20 with a
    // width of 335 leaves 20 on both sides of the 375, and its top at 96 is 32 below the bar.
    zip.add(QStringLiteral("artwork/phone/graphics/graphicContent.agc"),
            artworkDocument(first,
                            QJsonArray{rectNode(QStringLiteral("dddddddd-0000-4000-8000-000000000001"),
                                                QStringLiteral("Title bar"), 375, 64, solidStyle(51, 102, 204)),
                                       rectNode(QStringLiteral("dddddddd-0000-4000-8000-000000000002"),
                                                QStringLiteral("Card"), 335, 200, solidStyle(240, 240, 240),
                                                translate(20, 96))},
                            solidStyle(255, 255, 255)));
    // This one has its rectangle inside a group, so that the sample also holds a nested node.
    zip.add(QStringLiteral("artwork/tablet/graphics/graphicContent.agc"),
            artworkDocument(second,
                            QJsonArray{groupNode(QStringLiteral("dddddddd-0000-4000-8000-000000000003"),
                                                 QStringLiteral("Toolbar"),
                                                 QJsonArray{rectNode(QStringLiteral("dddddddd-0000-4000-8000-000000000004"),
                                                                     QStringLiteral("Back"), 40, 40,
                                                                     solidStyle(200, 60, 60), translate(12, 12))})},
                            solidStyle(255, 255, 255)));
    QFileInfo info(path);
    // The folder has to exist before the temporary one can be made inside it. mkpath also succeeds
    // when it is already there.
    QDir().mkpath(info.absolutePath());
    // The temporary folder is made next to the target, not in the system's one, so that the rename
    // below stays within one file system.
    QTemporaryDir dir(info.absolutePath() + QStringLiteral("/.samples-XXXXXX"));
    const QString written = zip.write(dir, info.fileName());
    // QFile::rename does not replace an existing file, so the one of an earlier run has to go
    // first.
    QFile::remove(path);
    // The archive is moved out before dir goes out of scope, because the temporary folder is
    // deleted then with all that is still in it.
    return QFile::rename(written, path) && fixZipTimes(path);
}

// The design sample ------------------------------------------------------------

// Uuids from small numbers, so that the sample comes out the same on every run.
QUuid sampleUuid(uint n)
{
    // The number goes into the first group alone: 0x101 gives
    // 5a3d0101-5a3d-4000-8000-000000000001. The 0x4000 and 0x80 mark a version 4 uuid of the
    // standard variant. Different numbers give different uuids, so each object needs a number of
    // its own.
    return QUuid(0x5a3d0000u + n, 0x5a3d, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 1);
}

// A fill holds a colour and, where a link is given, the uuid of a theme colour as well. With no
// link the uuid is null and the fill is just its own colour.
StyleShapeFill solidFill(QRgb rgb, const QUuid &link = QUuid())
{
    StyleShapeFill fill;
    // fromRgba takes the alpha from the top byte, so the colours passed in have to start with 0xff
    // to be opaque; 0x2d7ff9 without it would be fully transparent.
    fill.setColor(QColor::fromRgba(rgb));
    fill.setColorLink(link);
    return fill;
}

// Theme fonts and texts both come from here. A text has no link to a theme font, so it matches one
// only by the same size and weight: 20 and 700 for Title, 14 and 400 for Body.
StyleShapeFont sampleFont(double size, int weight)
{
    StyleShapeFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setSize(size);
    font.setWeight(weight);
    return font;
}

// A phone and a tablet screen of a small app: a header, a title and a card of
// shapes, and a button component with a default and a pressed state placed on
// both. The theme has a light and a dark theme with colours and fonts; the
// artboards, the header, the button and the texts take their colours from it
// (a design file keeps colour links; a text keeps its font itself).
// Says which step of the design sample could not be made.
bool missing(const char *what)
{
    std::fprintf(stderr, "sample.design: %s could not be made\n", what);
    // False in every case, so that a caller can report the step and fail in one return statement.
    return false;
}

// Works in a fixed order: the theme, since fills link to its colours; the button with its two
// states; the artboards and their contents; and last the instances, which need both the button and
// the artboards. On false the tree is partly built and is not to be saved.
bool buildDesignSample(StyleObjectTreeMeta &tree)
{
    // The objects with an open update bracket, in the order they were opened. Whatever is in this
    // list still needs its endUpdate().
    QList<StyleObject *> placing;
    // Each object is set up inside its update bracket, as the reader does, so
    // that no layout moves what the sample states.
    auto hold = [&placing](auto *object) {
        // A null pointer passes through and is not recorded, so a create call can be wrapped in
        // hold() directly and tested afterwards.
        if (object) {
            object->beginUpdate();
            placing.append(object);
        }
        return object;
    };
    // Comes before the theme is fetched and filled, so that all that follows goes into an emptied
    // tree.
    tree.reset();
    StyleObjectTheme *theme = tree.theme();
    theme->renameTheme(0, QStringLiteral("Light"));
    // Light is theme 0 and Dark becomes theme 1; the setColorValue and setFontValue calls below
    // use these numbers.
    theme->insertTheme(QStringLiteral("Dark"), -1);
    // The fills further down link to the colours by these uuids, not by the index that addColor
    // returns.
    const QUuid accentId = sampleUuid(0x101), surfaceId = sampleUuid(0x102), inkId = sampleUuid(0x103);
    const QRgb accent = 0xff2d7ff9, surface = 0xffffffff, ink = 0xff1c1c1e;
    // The colour passed to addColor serves Light; the line after it sets just the value for theme
    // 1. The same pair follows for the other two colours.
    const int accentIndex = theme->addColor(QStringLiteral("Accent"), accentId, solidFill(accent));
    theme->setColorValue(accentIndex, 1, StyleThemeColorValue(solidFill(0xff5a9bff), true));
    // Surface and Ink trade light for dark: white under near black in Light, and near black under
    // near white in Dark, so linked texts keep their contrast on linked backgrounds.
    const int surfaceIndex = theme->addColor(QStringLiteral("Surface"), surfaceId, solidFill(surface));
    theme->setColorValue(surfaceIndex, 1, StyleThemeColorValue(solidFill(0xff1c1c1e), true));
    const int inkIndex = theme->addColor(QStringLiteral("Ink"), inkId, solidFill(ink));
    theme->setColorValue(inkIndex, 1, StyleThemeColorValue(solidFill(0xfff2f2f7), true));
    const QUuid titleId = sampleUuid(0x111), bodyId = sampleUuid(0x112);
    // Unlike the colours, a font gets a value for both themes, because the value also holds a text
    // colour, which addFont is not given.
    const int titleIndex = theme->addFont(QStringLiteral("Title"), titleId, sampleFont(20, 700));
    theme->setFontValue(titleIndex, 0, StyleThemeFontValue(sampleFont(20, 700), solidFill(ink)));
    // The same colour as the Dark value of Ink, written out here with no link to it.
    theme->setFontValue(titleIndex, 1, StyleThemeFontValue(sampleFont(20, 700), solidFill(0xfff2f2f7)));
    const int bodyIndex = theme->addFont(QStringLiteral("Body"), bodyId, sampleFont(14, 400));
    theme->setFontValue(bodyIndex, 0, StyleThemeFontValue(sampleFont(14, 400), solidFill(ink)));
    theme->setFontValue(bodyIndex, 1, StyleThemeFontValue(sampleFont(14, 400), solidFill(0xfff2f2f7)));

    // Texts are one line wide (automatic width) in a frame of the given
    // height, in which they are centred.
    auto text = [&](uint n, StyleObjectRef parent, const QString &name, const QString &content, const QRectF &at,
                     const StyleShapeFont &font) {
        // Gives null when the text could not be created, and sets nothing then.
        auto *item = hold(StyleText::cast(tree.createText(sampleUuid(n), parent)));
        if (item) {
            item->setName(name);
            item->setText(content);
            item->setFont(font);
            // Ink is the default for every text made here; a caller that needs another colour sets
            // it on the result, as the button's label does.
            item->setFill(solidFill(ink, inkId));
            // Of the rectangle passed in, the position and the height are used and the width is
            // not, which is why callers give 0 for it. QRectF(16, 84, 0, 24) places the frame at
            // (16, 84) with a height of 24.
            item->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, at.height()));
            item->setPosition(at.topLeft());
        }
        return item;
    };

    // The button: its default state in the accent colour with a label in the
    // body font; the pressed state a copy of it, darker.
    auto *button = hold(StyleComponentMeta::cast(
        tree.createComponent(sampleUuid(0x201), tree.components(), sampleUuid(0x200))));
    // hold() lets a null through, so the test has to come before the first setter.
    if (!button)
        return missing("the button");
    button->setName(QStringLiteral("Button"));
    button->setPublished(true);
    StyleComponentState *normal = hold(button->createState(sampleUuid(0x202), sampleUuid(0x200)));
    if (!normal)
        return missing("the button's default state");
    normal->setName(QStringLiteral("Default"));
    normal->setFrame(true);
    // The label's frame is 20 high and starts at 10, which centres it in these 40.
    normal->setSize(QSizeF(120, 40));
    normal->setCorners(StyleShapeCorners(8, 8, 8, 8));
    normal->setFill(solidFill(accent, accentId));
    StyleText *label = text(0x203, StyleObjectRef(normal), QStringLiteral("Label"), QStringLiteral("Continue"),
                            QRectF(28, 10, 0, 20), sampleFont(14, 400));
    if (!label)
        return missing("the button's label");
    // Replaces the ink that text() set. The label stands on the accent colour, and Surface makes
    // it white there in Light.
    label->setFill(solidFill(surface, surfaceId));
    // The brackets are closed before the state is cloned, so the copy is taken from a finished
    // default state. They end in reverse order, inner objects first: the label, the state, the
    // button.
    for (auto it = placing.crbegin(); it != placing.crend(); ++it)
        (*it)->endUpdate();
    // Emptied so that the loop near the end does not call endUpdate() on these objects a second
    // time.
    placing.clear();
    // Size, corners and label come with the copy; only what differs is set below.
    StyleComponentState *pressed = hold(button->cloneDefaultState(sampleUuid(0x211)));
    if (!pressed)
        return missing("the button's pressed state");
    pressed->setName(QStringLiteral("Pressed"));
    // A fixed colour with no link, so it does not follow the theme as the default state's fill
    // does.
    pressed->setFill(solidFill(0xff1f5fbf));
    pressed->setOpacity(0.9);
    // Set after the pressed state has been made, so that the button itself shows the default one.
    button->setActiveState(normal);

    // All three are created first and tested together, before any of them is used.
    auto *workspace = hold(StyleArtboard::cast(tree.createArtboard(sampleUuid(0x300))));
    auto *phone = hold(StyleArtboard::cast(tree.createArtboard(sampleUuid(0x301))));
    auto *tablet = hold(StyleArtboard::cast(tree.createArtboard(sampleUuid(0x302))));
    if (!workspace || !phone || !tablet)
        return missing("the artboards");
    workspace->setName(QStringLiteral("Workspace"));
    // This artboard gets the workspace mark and a name, but no size, fill or objects here.
    workspace->setWorkspace(true);
    phone->setName(QStringLiteral("Phone"));
    phone->setFrame(true);
    phone->setClipping(true);
    phone->setSize(QSizeF(375, 812));
    phone->setFill(solidFill(surface, surfaceId));
    tablet->setName(QStringLiteral("Tablet"));
    tablet->setFrame(true);
    tablet->setClipping(true);
    tablet->setSize(QSizeF(768, 1024));
    // 80 to the right of the phone, which is 375 wide.
    tablet->setPosition(QPointF(455, 0));
    tablet->setFill(solidFill(surface, surfaceId));
    // The create calls take the parent as a reference and not as a pointer; the objects of both
    // screens use these two.
    const StyleObjectRef phoneRef(phone), tabletRef(tablet);

    auto *header = hold(StyleRect::cast(tree.createRect(sampleUuid(0x310), phoneRef)));
    if (!header)
        return missing("the header");
    header->setName(QStringLiteral("Header"));
    // As wide as the phone. The title below starts at 84, which is 20 under the header's lower
    // edge.
    header->setRect(QRectF(0, 0, 375, 64));
    header->setFill(solidFill(accent, accentId));
    text(0x311, phoneRef, QStringLiteral("Title"), QStringLiteral("Welcome back"), QRectF(16, 84, 0, 24),
         sampleFont(20, 700));

    auto *card = hold(StyleGroup::cast(tree.createGroup(sampleUuid(0x320), phoneRef)));
    auto *avatar = hold(StyleEllipse::cast(tree.createEllipse(sampleUuid(0x322), StyleObjectRef(card))));
    auto *divider = hold(StyleLine::cast(tree.createLine(sampleUuid(0x323), StyleObjectRef(card))));
    auto *badge = hold(StylePolygon::cast(tree.createPolygon(sampleUuid(0x324), StyleObjectRef(card))));
    auto *check = hold(StylePath::cast(tree.createPath(sampleUuid(0x325), StyleObjectRef(card))));
    if (!card || !avatar || !divider || !badge || !check)
        return missing("the card");
    card->setName(QStringLiteral("Card"));
    // Positions inside the card count from this point: the avatar's (16, 16) is (32, 146) on the
    // phone. With the face 343 wide the card leaves 16 on each side of the 375.
    card->setPosition(QPointF(16, 130));
    avatar->setName(QStringLiteral("Avatar"));
    // Centre and radius are in the ellipse's own coordinates: 24 and 24 make it fill a 48 by 48
    // square from its origin. The position then moves that square within the card.
    avatar->setCenter(QPointF(24, 24));
    avatar->setRadius(QPointF(24, 24));
    avatar->setPosition(QPointF(16, 16));
    avatar->setFill(solidFill(0xffe0763a));
    // The name starts 16 past the avatar, at 16 + 48 + 16 = 80. Its frame from 28 to 52 has its
    // middle at 40, level with the avatar's centre.
    text(0x326, StyleObjectRef(card), QStringLiteral("Name"), QStringLiteral("Ada Berg"), QRectF(80, 28, 0, 24),
         sampleFont(14, 400));
    // The card's face last: the first child is drawn on top.
    auto *cardFace = hold(StyleRect::cast(tree.createRect(sampleUuid(0x321), StyleObjectRef(card))));
    // The face is made after the other children, so the test of the card above cannot cover it.
    if (!cardFace)
        return missing("the card");
    cardFace->setName(QStringLiteral("Face"));
    cardFace->setRect(QRectF(0, 0, 343, 120));
    cardFace->setCorners(StyleShapeCorners(12, 12, 12, 12));
    cardFace->setFill(solidFill(0xfff2f2f7));
    // Black at an alpha of 0x40, about a quarter, so the line takes its tone from the face under
    // it.
    StyleShapeStroke hairline;
    hairline.setColor(QColor(0, 0, 0, 0x40));
    hairline.setWidth(1);
    divider->setName(QStringLiteral("Divider"));
    divider->setP1(QPointF(0, 0));
    // The line is drawn from its own origin, and the position places it: 16 + 311 = 327 leaves 16
    // to the face's right edge at 343.
    divider->setP2(QPointF(311, 0));
    divider->setStroke(hairline);
    divider->setPosition(QPointF(16, 80));
    badge->setName(QStringLiteral("Badge"));
    // Three corners, with the first not repeated at the end.
    badge->setPolygon(QPolygonF({QPointF(0, 0), QPointF(12, 0), QPointF(6, 10)}));
    badge->setFill(solidFill(0xffff3b30));
    badge->setPosition(QPointF(311, 16));
    StyleShapeStroke tick;
    tick.setColor(QColor(0x34, 0xc7, 0x59));
    tick.setWidth(2);
    check->setName(QStringLiteral("Check"));
    // The path begins with a Move, which sets the start without drawing, and then draws two lines.
    // It stays open and gets a stroke but no fill here.
    check->setElements({StylePathElement(StylePathElement::Move, QPointF(0, 6)),
                        StylePathElement(StylePathElement::Line, QPointF(5, 11)),
                        StylePathElement(StylePathElement::Line, QPointF(14, 0))});
    check->setStroke(tick);
    check->setPosition(QPointF(16, 92));

    auto *panel = hold(StyleRect::cast(tree.createRect(sampleUuid(0x330), tabletRef)));
    if (!panel)
        return missing("the sidebar");
    panel->setName(QStringLiteral("Sidebar"));
    // The full height of the tablet. The heading and the button's instance both start at 264,
    // which is 24 past this edge.
    panel->setRect(QRectF(0, 0, 240, 1024));
    panel->setFill(solidFill(0xfff2f2f7));
    text(0x331, tabletRef, QStringLiteral("Heading"), QStringLiteral("Projects"), QRectF(264, 24, 0, 24),
         sampleFont(20, 700));
    // Closes the brackets opened since the list was cleared, children before their parents. The
    // instances below are made after it, from a button and artboards that are no longer being
    // updated.
    for (auto it = placing.crbegin(); it != placing.crend(); ++it)
        (*it)->endUpdate();

    // Instances: the phone's in the default state, the tablet's pressed.
    StyleComponentMeta *onPhone = button->createInstance(phone);
    StyleComponentMeta *onTablet = button->createInstance(tablet);
    // The number of states is tested because index 1 is set below; it needs the instance to have
    // brought both states along.
    if (!onPhone || !onTablet || onTablet->stateCount() != 2)
        return missing("the button's instances");
    onPhone->setName(QStringLiteral("Continue"));
    // Centred as far as whole numbers go: (375 - 120) / 2 is 127.5. The lower edge at 740 + 40 =
    // 780 is 32 above the phone's.
    onPhone->setPosition(QPointF(127, 740));
    onTablet->setName(QStringLiteral("New project"));
    onTablet->setPosition(QPointF(264, 80));
    // The states count in the order they were made: 0 is Default and 1 is Pressed. Only this
    // instance changes; the phone's keeps the default state.
    onTablet->setActiveStateIndex(1);
    return true;
}

bool writeDesign(const QString &path)
{
    StyleObjectTreeMeta tree;
    // The tree is complete before the file is opened, so a failed build does not touch an existing
    // sample.
    if (!buildDesignSample(tree))
        return false;
    StyleObjectMetaWriter writer(&tree, 0);
    QSaveFile file(path);
    // False asks for XML and not Fast Infoset. Commit comes only after the writer has succeeded;
    // until then the old file stays in place.
    return file.open(QIODevice::WriteOnly) && writer.saveToDevice(&file, false) && file.commit();
}

// Fuzz seeds ------------------------------------------------------------------

bool writeSeed(const QString &dir, const QString &name, const QByteArray &bytes)
{
    // Makes the target's folder on the way, so callers just name it. It does no harm when the
    // folder is already there.
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(name));
    // A short write counts as a failure just like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // The size is cast because %lld needs a 64-bit argument and the width of the size type depends
    // on the platform.
    std::printf("%s (%lld bytes)\n", qPrintable(file.fileName()), qlonglong(bytes.size()));
    return true;
}

// The two roads of the Figma target: 0 and a canvas container, or 1, the
// schema's length (two bytes, little endian), the raw schema and the message.
QByteArray figmaContainerSeed(const QByteArray &canvas)
{
    // The constructor with a count makes one real zero byte; the string literal "\0" would be
    // taken as an empty string.
    return QByteArray(1, '\0') + canvas;
}

// The length of the schema is what tells the reader where the message begins, as the two are
// joined with no mark between them.
QByteArray figmaRawSeed(const QByteArray &schema, const QByteArray &message)
{
    QByteArray seed(1, '\1');
    // Low byte first: a schema of 300 bytes gives 2c 01. Two bytes reach to 65535, so the schema
    // has to stay below 64 KiB.
    seed.append(char(schema.size() & 0xff)).append(char((schema.size() >> 8) & 0xff));
    return seed + schema + message;
}

// Shapes, paints, vectors and text of one page: every node type of the
// shape converters.
QJsonArray figmaShapeNodes()
{
    using namespace FigmaNodes;
    const QJsonObject red = solid(color(1, 0, 0));
    const QJsonObject gradient{{QStringLiteral("type"), QStringLiteral("GRADIENT_LINEAR")},
                               {QStringLiteral("stops"), QJsonArray{QJsonObject{{"color", color(0, 0, 1)}, {"position", 0}},
                                                                    QJsonObject{{"color", color(0, 1, 0)}, {"position", 1}}}},
                               {QStringLiteral("transform"), matrix(1, 0, 0, 0, 1, 0)}};
    // Derives name and place from the arguments: the name is the type in lower case, and the
    // offset grows with the number, so that node 3 is at (30, 15) and the shapes do not lie on one
    // another exactly.
    auto shape = [&](int local, const char *type, int parent, const char *position, QJsonObject extra = {}) {
        extra.insert(QStringLiteral("size"), vec(40, 30));
        extra.insert(QStringLiteral("transform"), matrix(1, 0, 10 * local, 0, 1, 5 * local));
        extra.insert(QStringLiteral("fillPaints"), QJsonArray{red});
        return node(local, type, QString::fromLatin1(type).toLower(), parent, QString::fromLatin1(position), extra);
    };
    const QJsonObject font{{QStringLiteral("family"), QStringLiteral("DejaVu Sans")},
                           {QStringLiteral("style"), QStringLiteral("Bold Italic")}};
    // There is one style id for each of the 11 characters, the line break included, so the text
    // and this list have to change together. Ids 1 at places 2 to 4 give "llo" the size 20 and the
    // underline; 0 leaves a character with the node's own style.
    const QJsonObject textData{{QStringLiteral("characters"), QStringLiteral("Hello\nworld")},
                               {QStringLiteral("characterStyleIDs"), QJsonArray{0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
                               {QStringLiteral("styleOverrideTable"),
                                QJsonArray{QJsonObject{{"styleID", 1}, {"fontSize", 20}, {"textDecoration", "UNDERLINE"}}}},
                               {QStringLiteral("layoutSize"), vec(80, 40)}};
    // Frame 2 is the parent of the other shapes except 10 and 11, which are the operands of the
    // boolean operation 9. Position keys start again at "a" under each parent. The blob numbers 0
    // and 1 in the vector are places in the list that figmaShapeBlobs() returns.
    return page({
        shape(2, "FRAME", 1, "a", {{"strokePaints", QJsonArray{solid(color(0, 0, 0))}}, {"strokeWeight", 2},
                                   {"cornerRadius", 4}}),
        shape(3, "ROUNDED_RECTANGLE", 2, "a", {{"rectangleTopLeftCornerRadius", 3}, {"dashPattern", QJsonArray{2, 1}}}),
        shape(4, "ELLIPSE", 2, "b", {{"fillPaints", QJsonArray{gradient}}}),
        shape(5, "LINE", 2, "c", {{"strokeCap", "ROUND"}, {"strokeWeight", 3}}),
        shape(6, "STAR", 2, "d", {{"count", 5}, {"starInnerScale", 0.4}}),
        shape(7, "REGULAR_POLYGON", 2, "e", {{"count", 6}}),
        shape(8, "VECTOR", 2, "f",
              {{"vectorData", QJsonObject{{"vectorNetworkBlob", 0}, {"normalizedSize", vec(40, 30)}}},
               {"fillGeometry", QJsonArray{QJsonObject{{"windingRule", "NONZERO"}, {"commandsBlob", 1}}}}}),
        shape(9, "BOOLEAN_OPERATION", 2, "g", {{"booleanOperation", "SUBTRACT"}}),
        shape(10, "ROUNDED_RECTANGLE", 9, "a"),
        shape(11, "ELLIPSE", 9, "b"),
        shape(12, "TEXT", 2, "h", {{"fontName", font}, {"fontSize", 14}, {"textData", textData},
                                   {"textAlignHorizontal", "CENTER"}, {"textAutoResize", "WIDTH_AND_HEIGHT"},
                                   {"letterSpacing", QJsonObject{{"value", 10}, {"units", "PERCENT"}}},
                                   {"lineHeight", QJsonObject{{"value", 120}, {"units", "PERCENT"}}}}),
        shape(13, "BRUSH", 2, "i"),
    });
}

QList<QByteArray> figmaShapeBlobs()
{
    using namespace FigmaNodes;
    // A triangle of three points and three segments, each named by the numbers of its two ends.
    // The last segment carries four more values; the region names all three segments as one loop.
    const QByteArray network = networkBlob({QPointF(0, 0), QPointF(40, 0), QPointF(20, 30)},
                                           {{0, 1}, {1, 2}, {2, 0, 0, 0, -5, 5}}, {{{0, 1, 2}}});
    BlobWriter commands;
    // A command is one byte followed by its points: one point after 1, one after 2, three after 4
    // and none after the final 0.
    commands.byte(1).f32(0).f32(0).byte(2).f32(40).f32(0).byte(4).f32(40).f32(10).f32(20).f32(30).f32(0).f32(30)
        .byte(0);
    // The order is part of the data: the vector node asks for the network as blob 0 and for the
    // commands as blob 1.
    return {network, commands.data};
}

// Shapes where a malformed list puts them: children under a rectangle, a line
// and a text, none of which holds children.
QJsonArray figmaUnplacedNodes()
{
    using namespace FigmaNodes;
    // The rectangles differ in number, parent and position key alone.
    auto rect = [](int local, int parent, const char *position) {
        return node(local, "ROUNDED_RECTANGLE", QStringLiteral("r%1").arg(local), parent, QString::fromLatin1(position),
                    {{"size", vec(10, 10)}, {"fillPaints", QJsonArray{solid(color(0, 1, 0))}}});
    };
    return page({rect(2, 1, "a"), rect(3, 2, "a"), rect(4, 3, "a"),
                 node(5, "LINE", QStringLiteral("l"), 1, QStringLiteral("b"), {{"size", vec(10, 0)}}),
                 node(6, "TEXT", QStringLiteral("t"), 5, QStringLiteral("a"),
                      {{"textData", QJsonObject{{"characters", "x"}}}}),
                 rect(7, 6, "a"),
                 node(8, "FRAME", QStringLiteral("f"), 4, QStringLiteral("a"), {{"size", vec(10, 10)}}),
                 rect(9, 8, "a")});
}

// Components, instances, auto layout, sections and variables.
QJsonArray figmaComponentNodes()
{
    using namespace FigmaTest;
    // As in the shape list, the number also sets the offset, here 5 to the right and 3 down for
    // each step; the parameter is a copy, so the additions do not reach the caller's object.
    auto frameNode = [](int local, const char *type, const QString &name, int parent, const char *position,
                        QJsonObject extra = {}) {
        extra.insert(QStringLiteral("size"), vec(60, 40));
        extra.insert(QStringLiteral("transform"), translation(local * 5, local * 3));
        return figmaNode(local, QString::fromLatin1(type), name, parent, QString::fromLatin1(position), extra);
    };
    // The modes are known by their ids. The variable below gives its value under the first of
    // them, Light, and has none for Dark.
    const QJsonObject modes{
        {QStringLiteral("variableSetModes"),
         QJsonArray{QJsonObject{{"id", guidObject(7, 100)}, {"name", "Light"}},
                    QJsonObject{{"id", guidObject(7, 101)}, {"name", "Dark"}}}}};
    // The set is named by its guid, 30, which is the number of the VARIABLE_SET node in the list
    // below; the two have to agree.
    const QJsonObject colorValue{
        {QStringLiteral("variableSetID"), QJsonObject{{"guid", guidObject(30)}}},
        {QStringLiteral("variableResolvedType"), QStringLiteral("COLOR")},
        {QStringLiteral("variableDataValues"),
         QJsonObject{{"entries",
                      QJsonArray{QJsonObject{{"modeID", guidObject(7, 100)},
                                             {"variableData",
                                              QJsonObject{{"dataType", "COLOR"},
                                                          {"resolvedDataType", "COLOR"},
                                                          {"value", QJsonObject{{"colorValue",
                                                                                 QJsonObject{{"r", 1}, {"g", 0.5},
                                                                                             {"b", 0}, {"a", 1}}}}}}}}}}}}};
    const QJsonObject stack{{QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL")},
                            {QStringLiteral("stackSpacing"), 4},
                            {QStringLiteral("stackHorizontalPadding"), 2},
                            {QStringLiteral("stackPrimarySizing"), QStringLiteral("RESIZE_TO_FIT")}};
    // Instance 8 refers to symbol 2 and, through a guid path, to node 3 inside it, whose opacity
    // it changes to 0.5. Symbols 5 and 6 are the states of frame 4, told apart by names of the
    // form State=On. The variable set and the variable hang on node 0, not on the page.
    return pageWith({
        frameNode(2, "SYMBOL", QStringLiteral("Button"), 1, "a", stack),
        frameNode(3, "ROUNDED_RECTANGLE", QStringLiteral("Face"), 2, "a"),
        frameNode(4, "FRAME", QStringLiteral("States"), 1, "b", {{"isStateGroup", true}}),
        frameNode(5, "SYMBOL", QStringLiteral("State=On"), 4, "a"),
        frameNode(6, "SYMBOL", QStringLiteral("State=Off"), 4, "b"),
        frameNode(8, "INSTANCE", QStringLiteral("Use"), 1, "c",
                  {{"symbolData",
                    QJsonObject{{"symbolID", guidObject(2)},
                                {"symbolOverrides",
                                 QJsonArray{QJsonObject{{"guidPath", QJsonObject{{"guids", QJsonArray{guidObject(3)}}}},
                                                        {"opacity", 0.5}}}}}}}),
        frameNode(9, "SECTION", QStringLiteral("Section"), 1, "d"),
        frameNode(10, "FRAME", QStringLiteral("Column"), 9, "a",
                  {{"stackMode", "VERTICAL"}, {"stackPrimaryAlignItems", "SPACE_BETWEEN"}, {"resizeToFit", true}}),
        frameNode(11, "ROUNDED_RECTANGLE", QStringLiteral("Grow"), 10, "a",
                  {{"stackChildPrimaryGrow", 1}, {"stackPositioning", "ABSOLUTE"}}),
        figmaNode(30, QStringLiteral("VARIABLE_SET"), QStringLiteral("Brand"), 0, QStringLiteral("s"), modes),
        figmaNode(31, QStringLiteral("VARIABLE"), QStringLiteral("Primary"), 0, QStringLiteral("v"), colorValue),
    });
}

// One scene of every XD node type, with its library and artboard, as the
// JSON road of the XD target stores it.
QJsonObject xdScene()
{
    using namespace XdTest;
    // Names the artboard in both the library part and the artwork part of the scene.
    const QString board = QStringLiteral("aaaaaaaa-0000-4000-8000-0000000000a1");
    // The number is padded with zeros to 12 decimal digits to fill the last group of the uuid: 20
    // gives one that ends in 000000000020.
    auto id = [](int n) { return QStringLiteral("dddddddd-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); };
    // One number gives the id, the name and the offset: 2 is called s2 and sits at (14, 6). It has
    // to be unique for the id to be.
    auto shapeNode = [&](int n, const QJsonObject &shape) {
        return QJsonObject{{"type", "shape"}, {"id", id(n)}, {"name", QStringLiteral("s%1").arg(n)},
                           {"shape", shape}, {"style", solidStyle(200, 40, 40)}, {"transform", translate(n * 7, n * 3)}};
    };
    const QJsonObject font{{"family", "DejaVu Sans"}, {"size", 14}, {"style", "Bold"}};
    const QJsonObject textStyle{{"font", font},
                                {"fill", QJsonObject{{"type", "solid"}, {"color", rgb(0, 0, 0)}}},
                                {"textAttributes", QJsonObject{{"paragraphAlign", "center"}}}};
    // Counted from the start of the text, this range covers three characters, "Hel".
    const QJsonArray ranges{QJsonObject{{"length", 3}, {"fontStyle", "Italic"}}};
    // The line covers the characters from 0 up to 5, "Hello", which ends just before the separator
    // in the raw text.
    const QJsonArray lines{QJsonArray{QJsonObject{{"x", 0}, {"y", 14}, {"from", 0}, {"to", 5}}}};
    const QJsonObject textBody{{"rawText", "Hello\u000bworld"},
                               {"frame", QJsonObject{{"type", "area"}, {"width", 80}, {"height", 40}}},
                               {"paragraphs", QJsonArray{QJsonObject{{"lines", lines}}}}};
    const QJsonObject text = withUx(QJsonObject{{"type", "text"}, {"id", id(20)}, {"name", "Label"},
                                                {"style", textStyle}, {"text", textBody}},
                                    QJsonObject{{"rangedStyles", ranges}});
    // Shapes 8 and 9 are the operands of the compound 7 and appear inside it, not at the top
    // level.
    const QJsonArray shapes{
        shapeNode(1, QJsonObject{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", 30}, {"height", 20}, {"r", QJsonArray{2, 2, 2, 2}}}),
        shapeNode(2, QJsonObject{{"type", "ellipse"}, {"cx", 10}, {"cy", 10}, {"rx", 10}, {"ry", 6}}),
        shapeNode(3, QJsonObject{{"type", "circle"}, {"cx", 5}, {"cy", 5}, {"r", 5}}),
        shapeNode(4, QJsonObject{{"type", "line"}, {"x1", 0}, {"y1", 0}, {"x2", 30}, {"y2", 10}}),
        shapeNode(5, QJsonObject{{"type", "polygon"}, {"x", 0}, {"y", 0}, {"width", 20}, {"height", 20},
                                 {"points", QJsonArray{QJsonObject{{"x", 0}, {"y", 0}}, QJsonObject{{"x", 20}, {"y", 0}},
                                                       QJsonObject{{"x", 10}, {"y", 20}}}}}),
        shapeNode(6, QJsonObject{{"type", "path"}, {"path", "M0 0 L20 0 C20 10 10 20 0 20 Z"}}),
        shapeNode(7, QJsonObject{{"type", "compound"}, {"operation", "subtract"}, {"path", "M0 0 L9 0 L9 9 Z"},
                                 {"children", QJsonArray{shapeNode(8, QJsonObject{{"type", "rect"}, {"width", 9}, {"height", 9}}),
                                                         shapeNode(9, QJsonObject{{"type", "circle"}, {"cx", 4}, {"cy", 4}, {"r", 3}})}}}),
        text,
    };
    // Two columns of 8 with a padding of 2 between them need 18, which fits the grid's width of
    // 40. One cell is stored and the numbers say how often it repeats.
    const QJsonObject grid = withUx(groupNode(id(30), QStringLiteral("Grid"),
                                              QJsonArray{groupNode(id(31), QStringLiteral("Cell"), QJsonArray{shapeNode(32, QJsonObject{{"type", "rect"}, {"width", 8}, {"height", 8}})})}),
                                    QJsonObject{{"repeatGrid", QJsonObject{{"width", 40}, {"height", 20}, {"paddingX", 2},
                                                                           {"paddingY", 2}, {"columns", 2}, {"rows", 1},
                                                                           {"cellWidth", 8}, {"cellHeight", 8}}}});
    const QJsonObject mask = withUx(groupNode(id(40), QStringLiteral("Masked"), QJsonArray{shapeNode(41, QJsonObject{{"type", "rect"}, {"width", 9}, {"height", 9}})}),
                                    QJsonObject{{"clipPathResources", QJsonObject{{"type", "clipPath"}}}});
    QJsonArray children = shapes;
    children.append(groupNode(id(10), QStringLiteral("Group"), QJsonArray{shapeNode(11, QJsonObject{{"type", "ellipse"}, {"cx", 3}, {"cy", 3}, {"rx", 3}, {"ry", 3}}), text}));
    children.append(grid);
    children.append(mask);
    // A node with no content of its own: it names the rectangle, id 1, as its source.
    children.append(QJsonObject{{"type", "syncref"}, {"id", id(50)}, {"syncSourceGuid", id(1)}});

    QJsonObject scene = libraryDocument(
        QJsonArray{colorElement(QStringLiteral("cccccccc-0000-4000-8000-000000000001"), QStringLiteral("Accent"), rgb(51, 102, 204))},
        {}, {}, QJsonObject{{board, QJsonObject{{"name", "Board"}, {"width", 200}, {"height", 120}, {"x", 0}, {"y", 0}}}});
    // Of the artwork document just the children are taken and put into the library document, so
    // that a single JSON object holds colours, artboard and nodes.
    scene.insert(QStringLiteral("children"), artworkDocument(board, children, solidStyle(255, 255, 255)).value("children"));
    return scene;
}

// A design file of the imported seeds, written as XML or Fast Infoset.
QByteArray designSeed(StyleObjectTreeMeta &tree, bool fastInfoset)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, so the result is there as soon as the writer is done.
    buffer.open(QIODevice::WriteOnly);
    StyleObjectMetaWriter writer(&tree, 0);
    // An empty array stands for a failed write.
    return writer.saveToDevice(&buffer, fastInfoset) ? bytes : QByteArray();
}

// Encodes the messages, writes the Figma seeds, then the XD seeds, and then runs the importers
// over the same scenes to get trees for the design seeds. The ok flag leads every later step, so
// after a failure the remaining writes and imports are skipped; seeds written by then stay.
bool writeFuzzSeeds(const QString &dir)
{
    // Two schemas are in use, and a message can be read only with the one it was encoded for: the
    // shapes and the unplaced nodes share the first helper's, the components have this one.
    const FigmaTest::NodeSchema componentSchema;
    const QByteArray shapeSchema = FigmaTest::schemaBytes(FigmaNodes::schema());
    const QByteArray shapeMessage = FigmaNodes::message(figmaShapeNodes(), figmaShapeBlobs());
    const QByteArray unplacedMessage = FigmaNodes::message(figmaUnplacedNodes());
    const QByteArray componentMessage = componentSchema.message(figmaComponentNodes());
    // An empty message means that the encoding failed. It is tested here, before the first file is
    // written.
    if (shapeMessage.isEmpty() || unplacedMessage.isEmpty() || componentMessage.isEmpty())
        return false;
    const QString figma = dir + QStringLiteral("/figma");
    // Deflates both parts, as in a real file. The raw seeds hold the same schema and message
    // without the deflate step.
    auto container = [](const QByteArray &schema, const QByteArray &message) {
        return FigmaTest::canvasBytes(FigmaTest::deflateRaw(schema), FigmaTest::deflateRaw(message));
    };
    bool ok = writeSeed(figma, QStringLiteral("gen-shapes-canvas.bin"),
                        figmaContainerSeed(container(shapeSchema, shapeMessage)))
              && writeSeed(figma, QStringLiteral("gen-shapes-raw.bin"), figmaRawSeed(shapeSchema, shapeMessage))
              && writeSeed(figma, QStringLiteral("gen-unplaced-raw.bin"), figmaRawSeed(shapeSchema, unplacedMessage))
              && writeSeed(figma, QStringLiteral("gen-components-canvas.bin"),
                           figmaContainerSeed(container(componentSchema.schema(), componentMessage)))
              && writeSeed(figma, QStringLiteral("gen-components-raw.bin"),
                           figmaRawSeed(componentSchema.schema(), componentMessage));

    // The XD target: 1 and the scene JSON, 2 and a whole archive.
    const QString xd = dir + QStringLiteral("/xd");
    const QByteArray scene = QJsonDocument(xdScene()).toJson(QJsonDocument::Compact);
    XdTest::Archive zip;
    // The same scene serves as library and as artwork, since it holds what each of the two is read
    // for.
    zip.add(QStringLiteral("resources/graphics/graphicContent.agc"), xdScene());
    zip.add(QStringLiteral("artwork/board/graphics/graphicContent.agc"), xdScene());
    // Has to live to the end of the function: the XD archive and the Figma file that the importers
    // read are both in it.
    QTemporaryDir temporary;
    QFile archive(zip.write(temporary, QStringLiteral("seed.xd")));
    // The leading byte is a char in single quotes, so it is put in front as one byte that tells
    // the target which road to take.
    ok = ok && archive.open(QIODevice::ReadOnly) && writeSeed(xd, QStringLiteral("gen-scene-json.bin"), '\1' + scene)
         && writeSeed(xd, QStringLiteral("gen-scene-archive.bin"), '\2' + withFixedTimes(archive.readAll()));

    // The design reader and the Fast Infoset reader: what the importers made
    // of the same seeds, as the design file writer stores it.
    const QString figmaFile = temporary.filePath(QStringLiteral("seed.fig"));
    // Written from the same nodes and blobs as the shape seeds, but as a file, because the
    // importer takes a path.
    ok = ok && FigmaNodes::writeFig(figmaFile, figmaShapeNodes(), figmaShapeBlobs());
    StyleObjectTreeMeta figmaTree;
    FigmaImporter figmaImporter(0, false, false, nullptr);
    // Uuids are counted instead of random, so that the design seeds are the same on each run. It
    // has to be set before the import, which hands them out.
    figmaImporter.setUuidGenerator(FigmaTest::countingUuids());
    ok = ok && figmaImporter.import(&figmaTree, figmaFile);
    StyleObjectTreeMeta xdTree;
    AdobeXdImporter xdImporter;
    // The XD importer gets a fixed seed for the same purpose.
    xdImporter.setUuidSeed(QUuid(QStringLiteral("{0f0f0f0f-1111-4222-8333-444444444444}")));
    ok = ok && xdImporter.import(&xdTree, archive.fileName());
    StyleObjectTreeMeta componentTree;
    FigmaImporter componentImporter(0, false, false, nullptr);
    componentImporter.setUuidGenerator(FigmaTest::countingUuids());
    // The components go into the importer from the node list directly, with no file in between.
    ok = ok && FigmaTest::importNodes(componentImporter, componentTree, figmaComponentNodes());
    // The design seeds below need all three trees, so none of them is written unless every import
    // has worked.
    if (!ok)
        return false;
    const QString design = dir + QStringLiteral("/design");
    const QString fastInfoset = dir + QStringLiteral("/fastinfoset");
    // Kept in variables because the same Fast Infoset bytes go into two folders, one for the
    // design reader and one for the Fast Infoset reader.
    const QByteArray figmaFi = designSeed(figmaTree, true);
    const QByteArray xdFi = designSeed(xdTree, true);
    return writeSeed(design, QStringLiteral("gen-figma-shapes.design"), designSeed(figmaTree, false))
           && writeSeed(design, QStringLiteral("gen-figma-shapes.finf"), figmaFi)
           && writeSeed(design, QStringLiteral("gen-figma-components.design"), designSeed(componentTree, false))
           && writeSeed(design, QStringLiteral("gen-xd-scene.design"), designSeed(xdTree, false))
           && writeSeed(design, QStringLiteral("gen-xd-scene.finf"), xdFi)
           && writeSeed(fastInfoset, QStringLiteral("gen-figma-shapes.finf"), figmaFi)
           && writeSeed(fastInfoset, QStringLiteral("gen-xd-scene.finf"), xdFi);
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display and without a platform chosen by the user, Qt would fail to start. It has
    // to be set before the application object is made, since that loads the platform plugin; a
    // platform that was already chosen is kept.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the PNG writer of the XD builders needs the GUI types
    // Taken from the application and not from argv, as Qt removes its own options, such as
    // -platform, on the way.
    const QStringList args = app.arguments();
    // The option counts in first place only; anything else found there is taken as the folder for
    // the samples.
    if (args.size() > 1 && args.at(1) == QLatin1String("--fuzz-seeds")) {
        const QString seeds = args.size() > 2 ? args.at(2) : (VHTest::sourceDir() + QStringLiteral("/fuzz/corpus"));
        if (!writeFuzzSeeds(seeds)) {
            std::fprintf(stderr, "could not write the fuzz seeds into %s\n", qPrintable(seeds));
            return 1;
        }
        return 0;
    }
    const QString dir = args.size() > 1 ? args.at(1) : (VHTest::sourceDir() + QStringLiteral("/resources/samples"));
    QDir().mkpath(dir);
    const QString fig = QDir(dir).filePath(QStringLiteral("sample.fig"));
    const QString xd = QDir(dir).filePath(QStringLiteral("sample.xd"));
    const QString design = QDir(dir).filePath(QStringLiteral("sample.design"));
    // Stops at the first sample that fails; those written before it stay in the folder.
    if (!writeFigma(fig) || !writeXd(xd) || !writeDesign(design)) {
        std::fprintf(stderr, "could not write the samples into %s\n", qPrintable(dir));
        return 1;
    }
    // The paths go to standard output once all three samples exist, while errors go to standard
    // error.
    std::printf("%s\n%s\n%s\n", qPrintable(fig), qPrintable(xd), qPrintable(design));
    return 0;
}
