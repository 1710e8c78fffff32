/*
 * Runs whole imports and checks the resulting tree, image table, node records, progress and error
 * text. Archives are written with writeZip() and read by import() or readArchive(); other tests
 * pass node JSON straight to importCanvas(), which skips the zip and the binary decoding. Small
 * helpers build the nodes and read the artboards back by name and order. Limits, converters and
 * uuid generators are set on the importer before the import starts. Expected warnings are
 * announced before the call that emits them.
 */
#include "FigmaTestSupport.h"

#include "design/import/figma/FigmaImporter.h"
#include "design/format/IStyleReaderProgress.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectPainter.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeContainer.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>
#include "common/VHTest.h"

using namespace FigmaTest;

namespace {

// Keeps each reported percentage in call order, repeats included, so a test can compare the whole
// sequence. The importer gets only a pointer, so the tests declare this object before the importer
// and it outlives it.
class RecordingProgress : public IStyleReaderProgress
{
public:
    void setProgress(int percent) override { values.append(percent); }
    QList<int> values;
};

// Makes a 2 x 2 picture. Different colours give different bytes, which lets a test tell the
// imported pictures apart.
QByteArray pngBytes(const QColor &color)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The JSON form of a node id. The session is 0 unless a test needs to tell the two halves apart.
QJsonObject guid(int local, int session = 0)
{
    return QJsonObject{{QStringLiteral("sessionID"), session}, {QStringLiteral("localID"), local}};
}

// A parent of -1 leaves out parentIndex, as for the document. 0 is a real parent, the document's
// own id. The fixed members are inserted after extra was filled, so they win over equal keys in
// it.
QJsonObject node(int local, const QString &type, const QString &name, int parent = -1,
                 const QString &position = QString(), QJsonObject extra = {})
{
    extra.insert(QStringLiteral("guid"), guid(local));
    extra.insert(QStringLiteral("type"), type);
    extra.insert(QStringLiteral("name"), name);
    if (parent >= 0) {
        extra.insert(QStringLiteral("parentIndex"),
                     QJsonObject{{QStringLiteral("guid"), guid(parent)}, {QStringLiteral("position"), position}});
    }
    return extra;
}

// The top-level object of a decoded canvas: the flat node list and the blobs that nodes refer to
// by index. The nesting exists only in each node's parentIndex.
QJsonObject canvas(const QJsonArray &nodes, const QJsonArray &blobs = {})
{
    return QJsonObject{{QStringLiteral("nodeChanges"), nodes}, {QStringLiteral("blobs"), blobs}};
}

// Lists the artboards in tree order, which is also the order in which the tests expect the pages
// to have been walked. The objects stay owned by the tree, so the list is valid only as long as
// that lives.
QList<StyleObject *> artboardList(StyleObjectTreeMeta &tree)
{
    StyleObject *container = tree.object(tree.artboards());
    QList<StyleObject *> list;
    for (int i = 0; i < container->childCount(); ++i)
        list.append(container->childAt(i).data());
    return list;
}

QStringList artboardNames(StyleObjectTreeMeta &tree)
{
    QStringList names;
    for (StyleObject *artboard : artboardList(tree))
        names.append(artboard->name());
    return names;
}

// The cast may yield null for an object that is no artboard, which then counts as not being the
// workspace.
bool isWorkspace(StyleObject *object)
{
    const StyleArtboard *artboard = StyleArtboard::cast(object);
    return artboard && artboard->isWorkspace();
}

// Stands in for the shape converters: a rectangle of the node's "size" at the
// translation of its "transform".
StyleObjectRef sizedRect(FigmaImporter &importer, const KiwiObject &node, FigmaImporter::NodeRecord &record,
                         StyleObjectRef parent)
{
    // The record's guid is packed with the local id in the upper 32 bits and the session in the
    // lower. Splitting it again gives the object the same uuid that the tests work out with
    // guidToUuid().
    StyleObject *object = importer.objectTree()->createRect(guidToUuid(record.guid >> 32, record.guid & 0xffffffff),
                                                            parent);
    StyleShape *shape = StyleShape::cast(object);
    const KiwiObject size = node.value(QStringLiteral("size")).toObject();
    // A missing size reads as 0 x 0. The rectangle starts at the origin, because the place is set
    // separately through the position.
    shape->setRect(QRectF(0, 0, size.value(QStringLiteral("x")).toDouble(), size.value(QStringLiteral("y")).toDouble()));
    QTransform transform;
    // Only the translation is used afterwards; a rotation or scale in the node would be dropped.
    FigmaImporter::readTransform(node, transform);
    shape->setPosition(QPointF(transform.dx(), transform.dy()));
    return StyleObjectRef(object);
}

// The transform is the identity with x and y in the last column, m02 and m12. The name is built
// from the local id, as in R10.
QJsonObject rectNode(int local, int parent, const QString &position, double x, double y, double w, double h)
{
    return node(local, QStringLiteral("ROUNDED_RECTANGLE"), QStringLiteral("R%1").arg(local), parent, position,
                QJsonObject{{QStringLiteral("size"), QJsonObject{{QStringLiteral("x"), w}, {QStringLiteral("y"), h}}},
                            {QStringLiteral("transform"),
                             QJsonObject{{QStringLiteral("m00"), 1}, {QStringLiteral("m01"), 0}, {QStringLiteral("m02"), x},
                                         {QStringLiteral("m10"), 0}, {QStringLiteral("m11"), 1}, {QStringLiteral("m12"), y}}}});
}

// The whole error text, with its number, the path as given to the import and the CR LF at the end.
QString zipErrorLine(const QString &file)
{
    return QStringLiteral("Error: 6. Zip file error structure: ") + file + QStringLiteral("\r\n");
}

} // namespace

class TestFigmaImport : public QObject
{
    Q_OBJECT

private slots:
    void guidFunctions();
    void nodeTypes_data();
    void nodeTypes();
    void blendModes();
    void archiveFailures_data();
    void archiveFailures();
    void images();
    void readArchiveWithoutTree();
    void entrySizeCaps();
    void understatedEntrySize();
    void pagesAndWorkspace();
    void pageBackgrounds_data();
    void pageBackgrounds();
    void workspaceAppended();
    void placement();
    void brokenNodeLists_data();
    void brokenNodeLists();
    void fileReadsAsDecodedCanvas_data();
    void fileReadsAsDecodedCanvas();
    void recordsAndBlobs();
    void childrenByPosition();
    void guidPaths();
    void peerEncodedDocument();
    void realSample();
};

void TestFigmaImport::guidFunctions()
{
    // The local id fills data1. The session goes into the first four bytes of data4, lowest byte
    // first, and the rest stays zero.
    const QUuid uuid = guidToUuid(0x12345678, 0x0a0b0c0d);
    QCOMPARE(uuid.data1, 0x12345678u);
    QCOMPARE(uuid.data2, ushort(0));
    QCOMPARE(uuid.data3, ushort(0));
    const uchar data4[8] = {0x0d, 0x0c, 0x0b, 0x0a, 0, 0, 0, 0};
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(uuid.data4), 8), QByteArray(reinterpret_cast<const char *>(data4), 8));
    // The wide form spreads the first value over data1 to data3.
    const QUuid wide = guidToUuid(0x1122334455667788LL, 1);
    // The lowest 32 bits go to data1, the next 16 to data2 and the top 16 to data3, so
    // 0x1122334455667788 splits into 55667788, 3344 and 1122.
    QCOMPARE(wide.data1, 0x55667788u);
    QCOMPARE(wide.data2, ushort(0x3344));
    QCOMPARE(wide.data3, ushort(0x1122));

    QCOMPARE(guidUuid(guid(0x12345678, 0x0a0b0c0d)), uuid);
    // A guid without a session is accepted here and uses -1 for it, which keeps it apart from
    // session 0.
    QCOMPARE(guidUuid(QJsonObject{{QStringLiteral("localID"), 7}}), guidToUuid(7, -1));

    qint64 packed = 0;
    QVERIFY(readGuid(QJsonObject{{QStringLiteral("g"), guid(3, 2)}}, QStringLiteral("g"), packed));
    // The packed form has the local id on top: local 3 and session 2 give 3 x 2^32 + 2. Node
    // records and child lists are keyed by this number.
    QCOMPARE(packed, (qint64(3) << 32) | 2);
    // A marker value: the failing call below must leave it as it is.
    packed = 99;
    // Unlike guidUuid(), readGuid() insists on both halves and fails when the session is missing.
    QVERIFY(!readGuid(QJsonObject{{QStringLiteral("g"), QJsonObject{{QStringLiteral("localID"), 3}}}},
                      QStringLiteral("g"), packed));
    QCOMPARE(packed, qint64(99));
}

void TestFigmaImport::nodeTypes_data()
{
    // The column is a QJsonValue and not a string so that a row can also stand for a missing
    // member.
    QTest::addColumn<QJsonValue>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("document") << QJsonValue(QStringLiteral("DOCUMENT")) << 1;
    QTest::newRow("lower case") << QJsonValue(QStringLiteral("canvas")) << 2;
    QTest::newRow("rounded rectangle") << QJsonValue(QStringLiteral("ROUNDED_RECTANGLE")) << 12;
    QTest::newRow("section") << QJsonValue(QStringLiteral("SECTION")) << 25;
    QTest::newRow("brush") << QJsonValue(QStringLiteral("BRUSH")) << 37;
    // A name that is not known gives -1 and a missing type -2, so a caller can tell the two apart.
    QTest::newRow("unknown") << QJsonValue(QStringLiteral("WIDGET")) << -1;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << -2;
}

void TestFigmaImport::nodeTypes()
{
    QFETCH(QJsonValue, type);
    QFETCH(int, code);
    QJsonObject object;
    // An undefined value leaves the object empty, which is the case of the missing type.
    if (!type.isUndefined())
        object.insert(QStringLiteral("type"), type);
    QCOMPARE(FigmaImporter::nodeType(object), code);
}

void TestFigmaImport::blendModes()
{
    // Some names share a composition: both burns give 9 and both dodges 8. PLUS is not a known
    // name and falls back to 0, the same as normal. The lower-case entry checks that letter case
    // does not matter.
    const QList<QPair<QString, int>> table = {
        {QStringLiteral("PASS_THROUGH"), 1}, {QStringLiteral("normal"), 0}, {QStringLiteral("DARKEN"), 6},
        {QStringLiteral("MULTIPLY"), 3}, {QStringLiteral("LINEAR_BURN"), 9}, {QStringLiteral("COLOR_BURN"), 9},
        {QStringLiteral("LIGHTEN"), 7}, {QStringLiteral("SCREEN"), 4}, {QStringLiteral("LINEAR_DODGE"), 8},
        {QStringLiteral("COLOR_DODGE"), 8}, {QStringLiteral("OVERLAY"), 5}, {QStringLiteral("SOFT_LIGHT"), 11},
        {QStringLiteral("HARD_LIGHT"), 10}, {QStringLiteral("DIFFERENCE"), 12}, {QStringLiteral("EXCLUSION"), 13},
        {QStringLiteral("HUE"), 14}, {QStringLiteral("SATURATION"), 15}, {QStringLiteral("COLOR"), 16},
        {QStringLiteral("LUMINOSITY"), 17}, {QStringLiteral("PLUS"), 0}};
    // One importer reads them all: each object is a document of its own
    // holding its name at the same text index.
    FigmaImporter importer(0, false, false, nullptr);
    for (const auto &[name, composition] : table) {
        const QJsonObject object{{QStringLiteral("blendMode"), name}};
        // The message names the blend mode, since the loop would otherwise hide which entry
        // failed.
        QVERIFY2(blendModeComposition(importer.blendMode(object)) == composition, qPrintable(name));
    }
    // blendMode() itself still tells a missing member (-2) from an unknown name (-1). It is
    // blendModeComposition() that turns the -1 of PLUS into 0.
    QCOMPARE(importer.blendMode(QJsonObject()), -2);
    QCOMPARE(importer.blendMode(QJsonObject{{QStringLiteral("blendMode"), QStringLiteral("PLUS")}}), -1);
}

void TestFigmaImport::archiveFailures_data()
{
    // With create false the file is never written. The errorLine column says whether the zip error
    // text is expected or an empty one, because some failures are reported by the result only.
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("errorLine");

    // A mini node lists local id, parent, position, type code and name. A lone document is the
    // smallest canvas used here.
    const QByteArray good = miniFigmaCanvas({{0, -1, {}, 1, QStringLiteral("Document")}});
    QTest::newRow("missing file") << QList<ZipEntry>() << false << false;
    QTest::newRow("no entries") << QList<ZipEntry>() << true << true;
    // The canvas entry is looked up by its exact name at the top of the archive, so a capital
    // letter or a folder in front makes it count as missing.
    QTest::newRow("canvas name with capital") << QList<ZipEntry>{{QStringLiteral("Canvas.fig"), good}} << true << true;
    QTest::newRow("canvas in a folder") << QList<ZipEntry>{{QStringLiteral("x/canvas.fig"), good}} << true << true;
    // The entry is found but its content is refused, and this failure leaves no error text.
    QTest::newRow("canvas that does not decode")
        << QList<ZipEntry>{{QStringLiteral("canvas.fig"), QByteArray(64, 'x')}} << true << false;
}

void TestFigmaImport::archiveFailures()
{
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(bool, create);
    QFETCH(bool, errorLine);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.fig"));
    if (create)
        QVERIFY(writeZip(file, entries));
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(!importer.import(&tree, file));
    // The expected text contains the path of this run's temporary directory, so it has to be built
    // here and not in the data function.
    QCOMPARE(importer.errorString(), errorLine ? zipErrorLine(file) : QString());
}

void TestFigmaImport::images()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("images.fig"));
    const QByteArray red = pngBytes(Qt::red), green = pngBytes(Qt::green), blue = pngBytes(Qt::blue);
    // The third value marks a folder entry. The canvas sits between the pictures on purpose:
    // entries after it must be read too. One picture is broken, one is in a subfolder and one has
    // a capital in its folder name.
    QVERIFY(writeZip(file, {{QStringLiteral("images/"), {}, true},
                            {QStringLiteral("images/aa11"), red},
                            {QStringLiteral("images/broken"), QByteArray("not a picture")},
                            {QStringLiteral("canvas.fig"), miniFigmaCanvas({{0, -1, {}, 1, QStringLiteral("Document")}})},
                            {QStringLiteral("images/sub/bb22"), green},
                            {QStringLiteral("Images/cc33"), blue},
                            {QStringLiteral("images/dd44"), blue}}));
    StyleObjectTreeMeta tree;
    RecordingProgress progress;
    FigmaImporter importer(0, false, false, &progress);
    // The warning must be announced before the import, as ignoreMessage() only catches messages
    // that come later.
    QTest::ignoreMessage(QtWarningMsg, "Can't load data for image broken");
    QVERIFY(importer.import(&tree, file));
    // The full list pins the order and the number of the progress steps, not just the final 100.
    QCOMPARE(progress.values, (QList<int>{10, 30, 40, 60, 90, 100}));

    const QList<StyleThemeResource> &resources = tree.theme()->resources();
    // Of the five files under either folder name, the broken one and the one under Images/ make no
    // resource.
    QCOMPARE(resources.size(), 3);
    QCOMPARE(resources.at(0).name(), QStringLiteral("Picture1"));
    // The numbers count resources, not archive entries. The broken picture comes second in the
    // archive but leaves no gap, so the green one is Picture2.
    QCOMPARE(resources.at(1).name(), QStringLiteral("Picture2"));
    QCOMPARE(resources.at(2).name(), QStringLiteral("Picture3"));
    QCOMPARE(resources.at(1).content(), green);
    QCOMPARE(resources.at(2).format(), int(StyleThemeResource::Image));

    const auto &entries = importer.imageEntries();
    // The four are aa11, broken, sub/bb22 and dd44: a picture that fails to load is still
    // recorded.
    QCOMPARE(entries.size(), 4);
    // The folder prefix is compared with case, so this entry is not taken for a picture.
    QVERIFY(!entries.contains(QStringLiteral("cc33")));
    QCOMPARE(entries.value(QStringLiteral("aa11")).index, 0);
    // The key is the path after images/, subfolder included.
    QCOMPARE(entries.value(QStringLiteral("sub/bb22")).index, 1);
    QCOMPARE(entries.value(QStringLiteral("dd44")).index, 2);
    QCOMPARE(entries.value(QStringLiteral("aa11")).uuid, resources.at(0).uid());
    // The picture that failed has no resource, and resolving it can never
    // reach the resource of the image that came after it.
    QCOMPARE(entries.value(QStringLiteral("broken")).index, -1);
    QCOMPARE(importer.imageResourceIndex(QStringLiteral("broken")), -1);
    QCOMPARE(importer.imageResourceIndex(QStringLiteral("sub/bb22")), 1);

    // The same file imported again names its pictures the same, each its own.
    StyleObjectTreeMeta again;
    // A new importer and tree are used, so the equal ids below cannot come from state left by the
    // first run.
    FigmaImporter second(0, false, false, nullptr);
    QTest::ignoreMessage(QtWarningMsg, "Can't load data for image broken");
    QVERIFY(second.import(&again, file));
    const QList<StyleThemeResource> &repeated = again.theme()->resources();
    QCOMPARE(repeated.size(), resources.size());
    // Equal ids mean they depend on the file's content and not on chance. The two checks after the
    // loop make sure they still differ from picture to picture.
    for (int i = 0; i < resources.size(); ++i)
        QCOMPARE(repeated.at(i).uid(), resources.at(i).uid());
    QVERIFY(resources.at(0).uid() != resources.at(1).uid());
    QVERIFY(resources.at(1).uid() != resources.at(2).uid());
}

void TestFigmaImport::readArchiveWithoutTree()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("json.fig"));
    QVERIFY(writeZip(file, {{QStringLiteral("images/aa11"), pngBytes(Qt::red)},
                            {QStringLiteral("canvas.fig"), miniFigmaCanvas({{0, -1, {}, 1, QStringLiteral("Doc")}})}}));
    FigmaImporter importer(0, false, false, nullptr);
    QJsonValue value;
    QVERIFY(importer.readArchive(file, value));
    // Without a tree there is nowhere to put pictures, so the archive's image entry is passed over
    // and the table stays empty.
    QVERIFY(importer.imageEntries().isEmpty());
    const QJsonArray nodes = value.toObject().value(QStringLiteral("nodeChanges")).toArray();
    QCOMPARE(nodes.size(), 1);
    QCOMPARE(nodes.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Doc"));
    // The mini canvas stores the type as the code 1, and decoding turns it into the name from the
    // schema's enum.
    QCOMPARE(nodes.at(0).toObject().value(QStringLiteral("type")).toString(), QStringLiteral("DOCUMENT"));
}

void TestFigmaImport::entrySizeCaps()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.fig"));
    const QByteArray canvasData = miniFigmaCanvas({{0, -1, {}, 1, QStringLiteral("Document")}});
    QByteArray large = pngBytes(Qt::red);
    // A PNG reader stops at the end of the picture, so the zeros leave it loadable. The size cap
    // is then the only reason for skipping it.
    large.append(QByteArray(100000, '\0'));
    // The order matters for the last case: the large picture has to come first to use up the
    // archive's total.
    QVERIFY(writeZip(file, {{QStringLiteral("images/big"), large},
                            {QStringLiteral("images/small"), pngBytes(Qt::blue)},
                            {QStringLiteral("canvas.fig"), canvasData}}));
    FigmaImportLimits limits;
    // The cap lies between the large picture, over 100000 bytes, and the other two entries.
    limits.maxEntrySize = 50000;
    {
        // An oversized picture is skipped before it is inflated.
        StyleObjectTreeMeta tree;
        FigmaImporter importer(0, false, false, nullptr);
        importer.setLimits(limits);
        QTest::ignoreMessage(QtWarningMsg, "Image big is too large and is skipped");
        QVERIFY(importer.import(&tree, file));
        // Only the small picture became a resource. Skipping the large one does not fail the
        // import, and it gets no table entry either, unlike a picture that is broken.
        QCOMPARE(tree.theme()->resourceCount(), 1);
        QVERIFY(!importer.imageEntries().contains(QStringLiteral("big")));
    }
    {
        // An oversized canvas fails the import.
        StyleObjectTreeMeta tree;
        FigmaImporter importer(0, false, false, nullptr);
        // One byte less than the canvas needs. The canvas cannot be left out like a picture, so
        // the whole import fails.
        limits.maxEntrySize = canvasData.size() - 1;
        importer.setLimits(limits);
        QTest::ignoreMessage(QtWarningMsg, "Image big is too large and is skipped");
        QVERIFY(!importer.import(&tree, file));
        QCOMPARE(importer.errorString(), zipErrorLine(file));
    }
    {
        // So does a canvas that would take the archive over its total.
        StyleObjectTreeMeta tree;
        FigmaImporter importer(0, false, false, nullptr);
        // The entry cap goes back to its default, so that only the total is at work in this case.
        limits = FigmaImportLimits();
        // The large picture leaves 10 bytes of the total. The small one no longer fits and is
        // skipped with a warning, then the canvas does not fit either and the import fails.
        limits.maxArchiveTotal = large.size() + 10;
        importer.setLimits(limits);
        QTest::ignoreMessage(QtWarningMsg, "Image small is too large and is skipped");
        QVERIFY(!importer.import(&tree, file));
        QCOMPARE(importer.errorString(), zipErrorLine(file));
    }
}

void TestFigmaImport::understatedEntrySize()
{
    // A canvas entry that inflates to 8 MiB while the archive's directory and
    // local header claim 100 bytes: reading it stops at the cap.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liar.fig"));
    // Zeros compress very well, so the archive stays small although the entry inflates to 8 MiB.
    QVERIFY(writeZip(file, {{QStringLiteral("canvas.fig"), QByteArray(8 << 20, '\0')}}));
    QFile zip(file);
    QVERIFY(zip.open(QIODevice::ReadWrite));
    QByteArray bytes = zip.readAll();
    int patched = 0;
    // The first signature opens the local header before the data, the second the entry in the
    // central directory. Both state the size, so both have to be changed for them to agree.
    for (const QByteArray &signature : {QByteArray("PK\x03\x04", 4), QByteArray("PK\x01\x02", 4)}) {
        // The archive has a single entry, so the first match of each signature is the right one.
        const qsizetype at = bytes.indexOf(signature);
        QVERIFY(at >= 0);
        // The uncompressed size is at offset 22 in a local header and at 24 in a directory entry.
        // The third signature byte, 3 or 1, tells which one this is.
        const qsizetype sizeField = at + (signature.at(2) == 3 ? 22 : 24);
        // 8 MiB is 0x800000, stored lowest byte first as 00 00 80 00, so the third byte is 0x80.
        // The check guards against patching the wrong field.
        QCOMPARE(quint8(bytes.at(sizeField + 2)), quint8(0x80)); // 8 MiB as declared by the writer
        bytes.replace(sizeField, 4, uint32Bytes(100));
        ++patched;
    }
    QCOMPARE(patched, 2);
    // The patched bytes have the same length as before, so writing from the start replaces the
    // file completely.
    QVERIFY(zip.seek(0));
    zip.write(bytes);
    zip.close();

    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    FigmaImportLimits limits;
    // The claimed 100 bytes pass this cap of 1 MiB and the real 8 MiB do not. The refusal must
    // therefore come from counting while reading, not from the header.
    limits.maxEntrySize = 1 << 20;
    importer.setLimits(limits);
    QVERIFY(!importer.import(&tree, file));
    QCOMPARE(importer.errorString(), zipErrorLine(file));
}

void TestFigmaImport::pagesAndWorkspace()
{
    // The background colour has no alpha member, and the opacity of 0.87 has more digits than the
    // imported value keeps.
    QJsonObject first = node(1, QStringLiteral("CANVAS"), QStringLiteral("Page 1"), 0, QStringLiteral("!"),
                             {{QStringLiteral("opacity"), 0.87},
                              {QStringLiteral("blendMode"), QStringLiteral("MULTIPLY")},
                              {QStringLiteral("backgroundEnabled"), true},
                              {QStringLiteral("backgroundColor"),
                               QJsonObject{{QStringLiteral("r"), 1}, {QStringLiteral("g"), 0.5}, {QStringLiteral("b"), 0}}},
                              {QStringLiteral("backgroundOpacity"), 0.5}});
    // The positions sort as !, #, $, %, & by character code, so the walk from the last to the
    // first meets Styles, the workspace page, Hidden, Page 2 and Page 1.
    const QJsonArray nodes{
        node(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document")),
        first,
        node(2, QStringLiteral("CANVAS"), QStringLiteral("Page 2"), 0, QStringLiteral("#")),
        node(3, QStringLiteral("CANVAS"), QStringLiteral("Hidden"), 0, QStringLiteral("$"),
             {{QStringLiteral("internalOnly"), true}}),
        node(4, QStringLiteral("CANVAS"), QStringLiteral("Internal Only Canvas"), 0, QStringLiteral("%"),
             {{QStringLiteral("visible"), false}}),
        node(5, QStringLiteral("TEXT"), QStringLiteral("Hidden text"), 3, QStringLiteral("a")),
        node(6, QStringLiteral("CANVAS"), QStringLiteral("Styles"), 0, QStringLiteral("&"),
             {{QStringLiteral("styleType"), QStringLiteral("FILL")}}),
    };
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importer.importCanvas(&tree, canvas(nodes)));

    // Pages are walked last position first; the internal-only page and the
    // style node make nothing; the page named like the workspace becomes it.
    QCOMPARE(artboardNames(tree), (QStringList{QStringLiteral("Workspace"), QStringLiteral("Page 2"),
                                               QStringLiteral("Page 1")}));
    // The objects are fetched once and used by index, in the order just checked.
    const QList<StyleObject *> boards = artboardList(tree);
    QVERIFY(isWorkspace(boards.at(0)));
    QVERIFY(!isWorkspace(boards.at(1)));
    QCOMPARE(importer.workspace().data(), boards.at(0));
    // The page that becomes the workspace keeps the uuid of its own guid, although it is marked
    // invisible.
    QCOMPARE(boards.at(0)->uuid(), guidToUuid(4, 0));
    QCOMPARE(boards.at(2)->uuid(), guidToUuid(1, 0));
    QCOMPARE(tree.find(guidToUuid(2, 0)).data(), boards.at(1));

    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(boards.at(2));
    // Composition 3 is the code for MULTIPLY, as in blendModes().
    QCOMPARE(int(appearance->composition()), 3);
    // The opacity is rounded to one decimal: 0.87 becomes 0.9.
    QCOMPARE(appearance->opacity(), 0.9);
    QCOMPARE(appearance->fill().fillType(), 1);
    // The green share of 0.5 becomes 128. The background opacity of 0.5 goes into the colour's
    // alpha, also 128, so the fill's own opacity stays at 1 and is not applied twice.
    QCOMPARE(appearance->fill().color(), QColor(255, 128, 0, 128));
    QCOMPARE(appearance->fill().opacity(), 1.0);
    // Page 2 has no background members and so gets fill type 0.
    QCOMPARE(IStyleShapeAppearance::cast(boards.at(1))->fill().fillType(), 0);
}

void TestFigmaImport::pageBackgrounds_data()
{
    QTest::addColumn<QJsonObject>("members");
    // An invalid colour stands for no fill at all.
    QTest::addColumn<QColor>("painted");

    const QJsonObject green{{QStringLiteral("r"), 0}, {QStringLiteral("g"), 1}, {QStringLiteral("b"), 0}};
    // The colour has no alpha and the page no background opacity; both missing values must come
    // out as opaque.
    QTest::newRow("colour") << QJsonObject{{QStringLiteral("backgroundEnabled"), true},
                                           {QStringLiteral("backgroundColor"), green}}
                            << QColor(Qt::green);
    // Enabled without a colour is the case that could turn into black, if the missing channels
    // were read as zeros.
    QTest::newRow("no colour") << QJsonObject{{QStringLiteral("backgroundEnabled"), true}} << QColor();
    QTest::newRow("opacity, no colour") << QJsonObject{{QStringLiteral("backgroundEnabled"), true},
                                                       {QStringLiteral("backgroundOpacity"), 1}}
                                        << QColor();
    // The flag must be set: a colour on its own does not paint the page.
    QTest::newRow("colour, not enabled") << QJsonObject{{QStringLiteral("backgroundColor"), green}} << QColor();
}

void TestFigmaImport::pageBackgrounds()
{
    QFETCH(QJsonObject, members);
    QFETCH(QColor, painted);

    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    // The rectangle gives the page some content and has no paints of its own, so what shows at its
    // place is the page's background.
    QVERIFY(importer.importCanvas(&tree, canvas({node(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document")),
                                                 node(1, QStringLiteral("CANVAS"), QStringLiteral("Page"), 0,
                                                      QStringLiteral("!"), members),
                                                 rectNode(2, 1, QStringLiteral("a"), 0, 0, 20, 20)})));
    StyleObject *page = tree.object(tree.find(guidToUuid(1, 0)));
    QVERIFY(page);
    const StyleShapeFill fill = IStyleShapeAppearance::cast(page)->fill();
    if (painted.isValid()) {
        QCOMPARE(fill.fillType(), int(StyleShapeFill::Solid));
        QCOMPARE(fill.color(), painted);
    } else {
        // The fill must equal a default one in each part, not merely have the type for no fill.
        QCOMPARE(fill, StyleShapeFill());
    }
    // What the page paints under its content, never an opaque black.
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    // Starting from transparent pixels makes an unpainted page read back as exactly 0.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        StyleObjectPainter(&tree).paint(&painter, page, QRegion(0, 0, 20, 20));
    }
    // The pixel is well inside the 20 x 20 area, so smoothing at the edges cannot affect it.
    QCOMPARE(image.pixel(10, 10), painted.isValid() ? painted.rgba() : QRgb(0));
}

void TestFigmaImport::workspaceAppended()
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importer.importCanvas(&tree, canvas({node(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document")),
                                                 node(1, QStringLiteral("CANVAS"), QStringLiteral("Only"), 0,
                                                      QStringLiteral("!"))})));
    // No page has the workspace's name here, so one is made and put after the pages. In
    // pagesAndWorkspace() an existing page takes that role at its own place in the order.
    QCOMPARE(artboardNames(tree), (QStringList{QStringLiteral("Only"), QStringLiteral("Workspace")}));
    StyleObject *workspace = artboardList(tree).at(1);
    QVERIFY(isWorkspace(workspace));
    // A workspace made by the importer has no node to take an id from, but must still have one.
    QVERIFY(!workspace->uuid().isNull());
    // The workspace keeps its position; the page is placed at the gap.
    QCOMPARE(StyleShape::cast(workspace)->position(), QPointF(0, 0));
    // The page is empty and adds no width to the gap formula; the gap comes out as 10 in both
    // directions.
    QCOMPARE(StyleShape::cast(artboardList(tree).at(0))->position(), QPointF(10, 10));
}

void TestFigmaImport::placement()
{
    // Four pages (walked d, c, b, a) of one 1000 x 500 rectangle each, at an
    // offset that fitting removes; a fifth, hidden page of 300 x 300.
    QJsonArray nodes{node(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document"))};
    const QStringList positions{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // Page i has local id 1 + i, and its two rectangles have 10 + i and 20 + i, so no ids clash.
    for (int i = 0; i < positions.size(); ++i) {
        nodes.append(node(1 + i, QStringLiteral("CANVAS"), QStringLiteral("P") + positions.at(i), 0, positions.at(i)));
        // Together the two rectangles span x from 40 to 1040 and y from 60 to 560, which makes the
        // 1000 x 500 content. Neither is that wide alone, so the size must come from their union.
        nodes.append(rectNode(10 + i, 1 + i, QStringLiteral("a"), 40, 60, 600, 500));
        nodes.append(rectNode(20 + i, 1 + i, QStringLiteral("b"), 240, 70, 800, 100));
    }
    // The position 0 sorts before the letters, so this page is walked last.
    nodes.append(node(9, QStringLiteral("CANVAS"), QStringLiteral("Off"), 0, QStringLiteral("0"),
                      {{QStringLiteral("visible"), false}}));
    nodes.append(rectNode(30, 9, QStringLiteral("a"), 0, 0, 300, 300));

    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    // The converter must be in place before the import, since it is called while the nodes are
    // walked.
    importer.setConverter(FigmaImporter::RoundedRectangle, sizedRect);
    QVERIFY(importer.importCanvas(&tree, canvas(nodes)));
    QCOMPARE(artboardNames(tree), (QStringList{QStringLiteral("Pd"), QStringLiteral("Pc"), QStringLiteral("Pb"),
                                               QStringLiteral("Pa"), QStringLiteral("Off"), QStringLiteral("Workspace")}));
    const QList<StyleObject *> boards = artboardList(tree);
    // Only the four shown pages have this content; the hidden one and the workspace are checked by
    // position below.
    for (int i = 0; i < 4; ++i) {
        StyleShapeContainer *board = StyleShapeContainer::cast(boards.at(i));
        QCOMPARE(board->size(), QSizeF(1000, 500));
        // Children were appended last position first, and moved so that the
        // content starts at the artboard's corner.
        QCOMPARE(StyleShape::cast(board->children().at(0))->position(), QPointF(200, 10));
        // The content's corner (40, 60) is subtracted from both children. The first node lands at
        // (0, 0) and the second, walked before it, at (240 - 40, 70 - 60) = (200, 10).
        QCOMPARE(StyleShape::cast(board->children().at(1))->position(), QPointF(0, 0));
    }
    // total width 4 x 1000 + 300, six artboards: gap = 43000 / 600 = 71.
    const double gap = 71;
    auto position = [&](int i) { return StyleShape::cast(boards.at(i))->position(); };
    QCOMPARE(position(0), QPointF(gap, gap));
    // Three pages fit in a row, at x = 71, 1142 and 2213. The fourth starts a second row at y = 71
    // + 500 + 71 = 642.
    QCOMPARE(position(1), QPointF(gap + 1000 + gap, gap));
    QCOMPARE(position(2), QPointF(gap + 2 * (1000 + gap), gap));
    QCOMPARE(position(3), QPointF(gap, gap + 500 + gap));
    // The hidden page comes after the shown ones, in the same row.
    QCOMPARE(position(4), QPointF(gap + 1000 + gap, gap + 500 + gap));
    // The workspace stays at the origin and takes no slot in the rows.
    QCOMPARE(position(5), QPointF(0, 0));
}

void TestFigmaImport::brokenNodeLists_data()
{
    QTest::addColumn<QList<MiniNode>>("nodes");
    QTest::addColumn<int>("maxDepth");
    // The type codes used below are 1 for the document, 2 for a page, 4 for a frame and 12 for a
    // rounded rectangle.
    const MiniNode document{0, -1, {}, 1, QStringLiteral("Document")};
    const MiniNode page{1, 0, QStringLiteral("!"), 2, QStringLiteral("Page")};
    // A local id of -1 makes the node without a guid. The depth limit of 1024 is far above these
    // short lists, so it cannot be what fails them.
    QTest::newRow("node without guid") << QList<MiniNode>{document, page, {-1, 1, QStringLiteral("a"), 12, {}}} << 1024;
    QTest::newRow("node without parent") << QList<MiniNode>{document, page, {7, -1, {}, 12, {}}} << 1024;
    // The page names a parent, 5, that is not in the list, and there is no root to start from.
    QTest::newRow("no document") << QList<MiniNode>{{1, 5, QStringLiteral("!"), 2, {}}} << 1024;
    // The third node repeats the page's id 1 at another position.
    QTest::newRow("duplicate guid") << QList<MiniNode>{document, page, {1, 0, QStringLiteral("#"), 2, {}}} << 1024;
    QTest::newRow("own parent") << QList<MiniNode>{document, page, {7, 7, QStringLiteral("a"), 4, {}}} << 1024;
    // 7 is under 8, 8 under 9 and 9 under 7. Each node has a parent in the list, so looking for
    // missing parents would not find this.
    QTest::newRow("parent cycle") << QList<MiniNode>{document, page, {7, 8, QStringLiteral("a"), 4, {}},
                                                     {8, 9, QStringLiteral("a"), 4, {}}, {9, 7, QStringLiteral("a"), 4, {}}}
                                  << 1024;
    // Reached only through a node outside it, after nodes that end well.
    QTest::newRow("chain into a cycle")
        << QList<MiniNode>{document, page, {5, 1, QStringLiteral("a"), 4, {}}, {6, 5, QStringLiteral("a"), 4, {}},
                           {10, 7, QStringLiteral("a"), 4, {}}, {7, 8, QStringLiteral("b"), 4, {}},
                           {8, 9, QStringLiteral("a"), 4, {}}, {9, 8, QStringLiteral("a"), 4, {}}}
        << 1024;
    // Twelve frames with the ids 10 to 21, the first in the page and each of the others in the one
    // before it. The list is well formed and merely deeper than the limit of 8 in its row.
    QList<MiniNode> chain{document, page};
    for (int i = 0; i < 12; ++i)
        chain.append({10 + i, i == 0 ? 1 : 9 + i, QStringLiteral("a"), 4, {}});
    QTest::newRow("nesting beyond the limit") << chain << 8;
}

void TestFigmaImport::brokenNodeLists()
{
    QFETCH(QList<MiniNode>, nodes);
    QFETCH(int, maxDepth);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.fig"));
    QVERIFY(writeZip(file, {{QStringLiteral("canvas.fig"), miniFigmaCanvas(nodes)}}));
    StyleObjectTreeMeta tree;
    RecordingProgress progress;
    FigmaImporter importer(0, false, false, &progress);
    FigmaImportLimits limits;
    limits.maxNodeDepth = maxDepth;
    importer.setLimits(limits);
    QVERIFY(!importer.import(&tree, file));
    // Faults in the node list are reported with the same text as a damaged archive.
    QCOMPARE(importer.errorString(), zipErrorLine(file));
    // The final step must not be reported for an import that failed.
    QVERIFY(!progress.values.contains(100));
}

namespace {

// Node lists with a schema of odd member types: guids of floats, the type a
// string; every node: local id, parent (-1 none), position, type, name,
// override key (-1 none), state group.
struct OddNode
{
    // The ids are floats so that a row can use a fraction such as 2.5, which an integer field
    // could not hold.
    float local;
    float parent;
    const char *position;
    const char *type;
    const char *name;
    float overrideKey;
    bool stateGroup;
};

QByteArray oddCanvas(const QList<OddNode> &nodes)
{
    // The types 0, 1 and 2 are indexes into this list: GUID, ParentIndex and NodeChange. The
    // built-in ones are -1 for bool, -5 for float and -6 for string. The order of the definitions
    // must not change without the numbers.
    const QByteArray schema = schemaBytes({
        {QStringLiteral("GUID"), 1, {{QStringLiteral("sessionID"), -5, false, 1}, {QStringLiteral("localID"), -5, false, 2}}},
        {QStringLiteral("ParentIndex"), 2, {{QStringLiteral("guid"), 0, false, 1}, {QStringLiteral("position"), -6, false, 2}}},
        {QStringLiteral("NodeChange"), 2,
         {{QStringLiteral("guid"), 0, false, 1},
          {QStringLiteral("parentIndex"), 1, false, 2},
          {QStringLiteral("type"), -6, false, 3},
          {QStringLiteral("name"), -6, false, 4},
          {QStringLiteral("overrideKey"), 0, false, 5},
          {QStringLiteral("isStateGroup"), -1, false, 6}}},
        {QStringLiteral("Message"), 2, {{QStringLiteral("nodeChanges"), 2, true, 1}}},
    });
    KiwiWriter w;
    // Field 1 of the message is the node array, which starts with its length.
    w.varUint(1).varUint(quint32(nodes.size()));
    for (const OddNode &node : nodes) {
        // The guid is a struct, so its two floats follow field id 1 directly, session first, with
        // no ids of their own and no end mark.
        w.varUint(1).floatValue(0).floatValue(node.local);
        // The parent index is a message: field 1 is the guid, field 2 the position, and a 0 closes
        // it. The position is read as UTF-8, so rows may use characters beyond Latin-1.
        if (node.parent >= 0)
            w.varUint(2).varUint(1).floatValue(0).floatValue(node.parent).varUint(2).string(QString::fromUtf8(node.position)).varUint(0);
        w.varUint(3).string(QString::fromLatin1(node.type)).varUint(4).string(QString::fromLatin1(node.name));
        if (node.overrideKey >= 0)
            w.varUint(5).floatValue(0).floatValue(node.overrideKey);
        // The state group flag is one byte. The 0 after it ends this node.
        w.varUint(6).byte(node.stateGroup ? 1 : 0).varUint(0);
    }
    // Ends the outer message after the last node.
    w.varUint(0);
    return canvasBytes(deflateRaw(schema), deflateRaw(w.data));
}

// Yields the ids 1, 2, 3 and so on. The counter is shared, so copies of one generator continue the
// same sequence, while each call of this function starts a new one.
std::function<QUuid()> countingUuids()
{
    auto counter = std::make_shared<uint>(0);
    return [counter] { return QUuid(++*counter, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
}

} // namespace

void TestFigmaImport::fileReadsAsDecodedCanvas_data()
{
    QTest::addColumn<QByteArray>("canvas");
    QTest::addColumn<bool>("imported");
    const MiniNode document{0, -1, {}, 1, QStringLiteral("Document")};
    const MiniNode page{1, 0, QStringLiteral("!"), 2, QStringLiteral("Page")};
    // Nodes 2 and 4 are siblings listed against their position order, and the last one has no
    // name.
    QTest::newRow("enum types") << miniFigmaCanvas({document, page, {2, 1, QStringLiteral("b"), 4, QStringLiteral("Frame")},
                                                    {3, 2, QStringLiteral("a"), 12, QStringLiteral("Box")},
                                                    {4, 1, QStringLiteral("a"), 12, {}}})
                                << true;
    // Type 3 stands in for a node the importer does not convert; the import goes on all the same.
    QTest::newRow("unknown enum type") << miniFigmaCanvas({document, page, {2, 1, QStringLiteral("a"), 3, QStringLiteral("?")}})
                                       << true;
    // Here the types are strings, one of them in lower case, and the guids are floats. The compact
    // reader and the JSON reader must make the same values of them.
    QTest::newRow("float guids, override keys, state group")
        << oddCanvas({{0, -1, "", "DOCUMENT", "Document", -1, false},
                      {1, 0, "!", "canvas", "Page", -1, false},
                      {2, 1, "a", "FRAME", "Set", 7, true},
                      {3, 2, "a", "ROUNDED_RECTANGLE", "Box", 8, false}})
        << true;
    // Both readers have to turn 2.5 and 3.5 into whole ids in the same way, or records and keys
    // would differ.
    QTest::newRow("fractional guid") << oddCanvas({{0, -1, "", "DOCUMENT", "Document", -1, false},
                                                   {1, 0, "!", "CANVAS", "Page", -1, false},
                                                   {2.5f, 1, "a", "FRAME", "Half", 3.5f, false}})
                                     << true;
    // Both ways must fail alike, so the row checks the error text and the records left behind.
    QTest::newRow("node without guid")
        << miniFigmaCanvas({document, page, {-1, 1, QStringLiteral("a"), 12, {}}}) << false;
}

void TestFigmaImport::fileReadsAsDecodedCanvas()
{
    // An import from a file reads its canvas in the compact form; one of the
    // canvas decoded to JSON first must come out the same.
    QFETCH(QByteArray, canvas);
    QFETCH(bool, imported);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("odd.fig"));
    QVERIFY(writeZip(file, {{QStringLiteral("canvas.fig"), canvas}}));
    StyleObjectTreeMeta fromFile, fromJson;
    FigmaImporter direct(0, false, false, nullptr), viaJson(0, false, false, nullptr);
    // Objects without a node guid get generated ids. With equal sequences these match too,
    // provided that both imports ask for them in the same order.
    direct.setUuidGenerator(countingUuids());
    viaJson.setUuidGenerator(countingUuids());
    QJsonValue decoded;
    // A separate importer decodes the file, so neither of the compared ones carries state from
    // this step.
    QVERIFY(FigmaImporter(0, false, false, nullptr).readArchive(file, decoded));
    QCOMPARE(direct.import(&fromFile, file), imported);
    // The file path is passed along so that both error texts name the same file.
    QCOMPARE(viaJson.importCanvas(&fromJson, decoded, file), imported);
    QCOMPARE(direct.errorString(), viaJson.errorString());
    QCOMPARE(direct.overrideKeyMap(), viaJson.overrideKeyMap());
    QCOMPARE(fromFile.objectCount(), fromJson.objectCount());
    const auto records = direct.nodeRecords();
    const auto otherRecords = viaJson.nodeRecords();
    // With equal sizes, a lookup of each key of one table in the other is enough to compare the
    // two.
    QCOMPARE(records.size(), otherRecords.size());
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const FigmaImporter::NodeRecord other = otherRecords.value(it.key());
        QCOMPARE(it->index, other.index);
        QCOMPARE(it->name, other.name);
        QCOMPARE(it->parentGuid, other.parentGuid);
        // The children are compared as ordered lists, so sorting and dropping of siblings must
        // agree as well.
        QCOMPARE(direct.nodeChildren(it.key()), viaJson.nodeChildren(it.key()));
        QCOMPARE(it->componentId, other.componentId);
    }
    // A failed import leaves no finished tree to save.
    if (imported) {
        QByteArray a, b;
        QBuffer bufferA(&a), bufferB(&b);
        QVERIFY(bufferA.open(QIODevice::WriteOnly) && bufferB.open(QIODevice::WriteOnly));
        QVERIFY(StyleObjectMetaWriter(&fromFile, 0).saveToDevice(&bufferA, false));
        QVERIFY(StyleObjectMetaWriter(&fromJson, 0).saveToDevice(&bufferB, false));
        // The saved bytes cover the properties that are not compared one by one above.
        QCOMPARE(a, b);
    }
}

void TestFigmaImport::recordsAndBlobs()
{
    // The group's variants are listed against their position order: node 3 is at b and node 4 at
    // a. Icon is a component outside any group and carries an override key.
    const QJsonArray nodes{
        node(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document")),
        node(1, QStringLiteral("CANVAS"), QStringLiteral("Page"), 0, QStringLiteral("!")),
        node(2, QStringLiteral("FRAME"), QStringLiteral("Button"), 1, QStringLiteral("a"),
             {{QStringLiteral("isStateGroup"), true}}),
        node(3, QStringLiteral("SYMBOL"), QStringLiteral("State=Off"), 2, QStringLiteral("b")),
        node(4, QStringLiteral("SYMBOL"), QStringLiteral("State=On"), 2, QStringLiteral("a")),
        node(5, QStringLiteral("SYMBOL"), QStringLiteral("Icon"), 1, QStringLiteral("b"),
             {{QStringLiteral("overrideKey"), guid(6, 5)}}),
    };
    // Blob bytes are arrays of numbers in the JSON form. The second blob is empty on purpose.
    const QJsonArray blobs{QJsonObject{{QStringLiteral("bytes"), QJsonArray{1, 2, 255}}},
                           QJsonObject{{QStringLiteral("bytes"), QJsonArray()}}};
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importer.importCanvas(&tree, canvas(nodes, blobs)));

    // The empty blob is kept as well. Nodes refer to blobs by index, so dropping it would shift
    // the ones after it.
    QCOMPARE(importer.blobMap().size(), 2);
    QCOMPARE(importer.blobMap().value(0), QByteArray("\x01\x02\xff"));
    QCOMPARE(importer.blobMap().value(1), QByteArray());

    const auto &records = importer.nodeRecords();
    // Records are keyed by the packed guid. With session 0 this is the local id shifted up by 32
    // bits.
    const qint64 on = qint64(4) << 32, off = qint64(3) << 32, icon = qint64(5) << 32;
    // Variants share the id of the first variant in position order and are
    // named after their state group.
    QCOMPARE(records.value(on).componentName, QStringLiteral("Button"));
    QCOMPARE(records.value(off).componentName, QStringLiteral("Button"));
    QCOMPARE(records.value(off).componentId, records.value(on).componentId);
    // State=On stands first by position, so its own state id serves as the id of the whole
    // component.
    QCOMPARE(records.value(on).componentId, records.value(on).stateId);
    QVERIFY(records.value(off).stateId != records.value(on).stateId);
    // Without a state group a component is named after its own node.
    QCOMPARE(records.value(icon).componentName, QStringLiteral("Icon"));
    QCOMPARE(importer.nodeChildren(qint64(2) << 32), (QList<qint64>{on, off}));
    // The key -1 is the root of the walk. Its one child is the document, whose packed guid is 0.
    QCOMPARE(importer.nodeChildren(-1), QList<qint64>{0});

    // The override key is local 6 in session 5; it leads to the uuid of the node that carries it,
    // local 5 in session 0.
    QCOMPARE(importer.overrideKeyMap().value(guidToUuid(6, 5)), guidToUuid(5, 0));
    QList<QUuid> path;
    const QJsonObject withPath{{QStringLiteral("guidPath"),
                                QJsonObject{{QStringLiteral("guids"), QJsonArray{guid(6, 5), guid(9, 9)}}}}};
    QVERIFY(importer.readGuidPath(withPath, path));
    // The first step is an override key and is replaced by the node's own uuid. The second is in
    // no map and is passed on as it stands.
    QCOMPARE(path, (QList<QUuid>{guidToUuid(5, 0), guidToUuid(9, 9)}));
    QVERIFY(!importer.readGuidPath(QJsonObject(), path));
    // A missing path fails and also empties the list, so the result of the call before cannot be
    // mistaken for a new one.
    QVERIFY(path.isEmpty());
}

void TestFigmaImport::childrenByPosition()
{
    // Siblings out of position order, two pairs at one position (the later
    // node kept), and a position past Latin-1, which compares as "?": from a
    // file, whose strings are read as UTF-8 in place, and from JSON.
    const QList<OddNode> nodes{{0, -1, "", "DOCUMENT", "Document", -1, false},
                               {1, 0, "!", "CANVAS", "Page", -1, false},
                               {2, 1, "b", "FRAME", "Dropped", -1, false},
                               {3, 1, "a", "FRAME", "A", -1, false},
                               {4, 1, "b", "FRAME", "B", -1, false},
                               {5, 1, "\u20ac", "FRAME", "Dropped too", -1, false},
                               {6, 1, "?", "FRAME", "Question", -1, false},
                               {7, 6, "\u00e9", "FRAME", "E acute", -1, false},
                               {8, 6, "z", "FRAME", "Z", -1, false}};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("positions.fig"));
    QVERIFY(writeZip(file, {{QStringLiteral("canvas.fig"), oddCanvas(nodes)}}));
    QJsonValue decoded;
    QVERIFY(FigmaImporter(0, false, false, nullptr).readArchive(file, decoded));
    StyleObjectTreeMeta fromFile, fromJson;
    FigmaImporter direct(0, false, false, nullptr), viaJson(0, false, false, nullptr);
    QVERIFY(direct.import(&fromFile, file));
    QVERIFY(viaJson.importCanvas(&fromJson, decoded, file));
    // One importer read the strings in place and the other got them from JSON; both must sort and
    // drop alike.
    for (const FigmaImporter *importer : {&direct, &viaJson}) {
        QCOMPARE(importer->nodeChildren(qint64(1) << 32),
                 (QList<qint64>{qint64(6) << 32, qint64(3) << 32, qint64(4) << 32}));
        // Compared as Latin-1, z is 0x7a and the accented e is 0xe9, so node 8 comes before node
        // 7.
        QCOMPARE(importer->nodeChildren(qint64(6) << 32), (QList<qint64>{qint64(8) << 32, qint64(7) << 32}));
        // Node 2 shares its position with node 4 and was dropped in favour of that later one, so
        // it has no children to report.
        QCOMPARE(importer->nodeChildren(qint64(2) << 32), QList<qint64>());
    }
    const QList<StyleObject *> pages = artboardList(fromFile);
    QCOMPARE(pages.size(), 2); // the page and the workspace
    const StyleShapeContainer *page = StyleShapeContainer::cast(pages.at(0));
    QVERIFY(page);
    QStringList names;
    for (const StyleObject *child : page->children())
        names.append(child->name());
    // Artboard children are appended from the last position to the first, the reverse of
    // nodeChildren(). Of the pairs at b and at ? only B and Question are left.
    QCOMPARE(names, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Question")}));
}

void TestFigmaImport::guidPaths()
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    // Importing a bare document ties the importer to this tree. The components are then added by
    // hand, which gives full control over their keys.
    QVERIFY(importer.importCanvas(&tree, canvas({node(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document"))})));
    // outer component -> inner component (an instance inside it) -> rectangle
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    StyleObject *outer = tree.createComponent(QUuid::createUuid(), tree.components(), QUuid::createUuid());
    StyleObject *inner = tree.createComponent(QUuid::createUuid(), StyleObjectRef(outer), QUuid::createUuid());
    StyleObject *rect = tree.createRect(QUuid::createUuid(), StyleObjectRef(inner));
    StyleObject *other = tree.createRect(QUuid::createUuid(), StyleObjectRef(inner));
    auto *outerMeta = StyleComponentMeta::cast(outer);
    auto *innerMeta = StyleComponentMeta::cast(inner);
    QVERIFY(outerMeta && innerMeta);
    // Each component maps a key to the uuid of an object inside it. Outer knows only a; b and c
    // belong to inner.
    outerMeta->setInherited(a, inner->uuid());
    innerMeta->setInherited(b, rect->uuid());
    innerMeta->setInherited(c, rect->uuid());
    // The same key now leads to a second object, which makes c ambiguous.
    innerMeta->setInherited(c, other->uuid());

    QCOMPARE(importer.findByGuidPath(outer, {a}), inner);
    // Each key is looked up in the object reached by the one before: a in outer gives inner, then
    // b in inner gives the rectangle.
    QCOMPARE(importer.findByGuidPath(outer, {a, b}), rect);
    // A key listed twice is ambiguous, an unknown one leads nowhere.
    QCOMPARE(importer.findByGuidPath(outer, {a, c}), nullptr);
    // The key b exists, but only one level down. The search must not skip the step through a.
    QCOMPARE(importer.findByGuidPath(outer, {b}), nullptr);
    // A rectangle is no component and has no map to look in.
    QCOMPARE(importer.findByGuidPath(rect, {a}), nullptr);
}

void TestFigmaImport::peerEncodedDocument()
{
    // A small document written by the independent Kiwi encoder, end to end.
    const QString missing = nodePeerMissing();
    // The encoder runs as an external program, so the test is skipped with the reason when
    // something it needs is not there.
    if (!missing.isEmpty())
        VH_SKIP_MISSING(missing);
    QTemporaryDir dir;
    const QString canvasFile = dir.filePath(QStringLiteral("pages.canvas"));
    QString error;
    // The peer writes the canvas to the given path. On failure its error text becomes the test's
    // message.
    QVERIFY2(runNodePeer({QStringLiteral("pages"), canvasFile}, nullptr, &error), qPrintable(error));
    QFile canvasData(canvasFile);
    QVERIFY(canvasData.open(QIODevice::ReadOnly));
    const QString file = dir.filePath(QStringLiteral("pages.fig"));
    // Only the canvas comes from the peer; the archive around it is written as in the other tests.
    QVERIFY(writeZip(file, {{QStringLiteral("canvas.fig"), canvasData.readAll()}}));

    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importer.import(&tree, file));
    // The same order as in pagesAndWorkspace(), reached here through the binary form.
    QCOMPARE(artboardNames(tree), (QStringList{QStringLiteral("Workspace"), QStringLiteral("Page 2"),
                                               QStringLiteral("Page 1")}));
    QCOMPARE(importer.blobMap().value(0), QByteArray("\x01\x02\x03"));
    QCOMPARE(importer.blobMap().value(1), QByteArray("\xff"));
    const QList<StyleObject *> boards = artboardList(tree);
    QVERIFY(isWorkspace(boards.at(0)));
    IStyleShapeAppearance *page = IStyleShapeAppearance::cast(boards.at(2));
    QCOMPARE(int(page->composition()), 3);
    // These values match the ones expected from JSON in pagesAndWorkspace(), including the rounded
    // opacity and the alpha of 128 in the colour.
    QCOMPARE(page->opacity(), 0.9);
    QCOMPARE(page->fill().color(), QColor(255, 128, 0, 128));
}

void TestFigmaImport::realSample()
{
    // The sample is a file outside the test's own data, so its absence skips the test and does not
    // fail it.
    if (!QFileInfo::exists(FigmaTest::realSample()))
        VH_SKIP_MISSING(QStringLiteral("the real sample shapes-sample.fig is not available"));
    StyleObjectTreeMeta tree;
    RecordingProgress progress;
    FigmaImporter importer(0, false, false, &progress);
    QVERIFY(importer.import(&tree, FigmaTest::realSample()));
    QCOMPARE(importer.errorString(), QString());
    // A real file goes through the same progress steps as the small archive in images().
    QCOMPARE(progress.values, (QList<int>{10, 30, 40, 60, 90, 100}));
    QCOMPARE(importer.nodeRecords().size(), 12); // eleven nodes and the walk's root
    QCOMPARE(importer.blobMap().size(), 19);
    QCOMPARE(tree.theme()->resourceCount(), 1);
    // Archive order names it "Picture1"; the first image paint that uses it renames it.
    QCOMPARE(tree.theme()->resources().at(0).name(), QStringLiteral("pic_fe_watermelon"));

    // One page and the workspace appended after it.
    const QStringList names = artboardNames(tree);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.last(), QStringLiteral("Workspace"));
    const QList<StyleObject *> boards = artboardList(tree);
    QVERIFY(!isWorkspace(boards.at(0)));
    QVERIFY(isWorkspace(boards.at(1)));
    // The pages of the canvas: the one shown becomes the first artboard; the
    // internal-only one is skipped, so the workspace is made anew.
    FigmaImporter reader(0, false, false, nullptr);
    // The sample is decoded a second time, without a tree, so that the expected page names and ids
    // come from the file and are not written down here.
    QJsonValue decoded;
    QVERIFY(reader.readArchive(FigmaTest::realSample(), decoded));
    // The conditional in the loop picks the list by internalOnly; a page without that member
    // counts as shown.
    QList<QJsonObject> shown, internal;
    for (const QJsonValue &value : decoded.toObject().value(QStringLiteral("nodeChanges")).toArray()) {
        const QJsonObject page = value.toObject();
        if (page.value(QStringLiteral("type")).toString() != QStringLiteral("CANVAS"))
            continue;
        (page.value(QStringLiteral("internalOnly")).toBool() ? internal : shown).append(page);
    }
    // The checks below use first(), which needs both lists to have an entry.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(internal.size(), 1);
    QCOMPARE(boards.at(0)->name(), shown.first().value(QStringLiteral("name")).toString());
    QCOMPARE(boards.at(0)->uuid(), guidUuid(shown.first().value(QStringLiteral("guid")).toObject()));
    // An internal page must leave no object behind, not even one outside the list of artboards.
    QVERIFY(!tree.find(guidUuid(internal.first().value(QStringLiteral("guid")).toObject())));
}

// Runs with a full application object, unlike the other two tests, as this one paints a page and
// loads pictures.
QTEST_MAIN(TestFigmaImport)
#include "tst_figmaimport.moc"
