/*
 * Imports small Figma files made up for each case and checks the shapes that come out: paths,
 * polygons, rectangles, ellipses, lines and boolean groups, with damaged and misplaced input among
 * them. The data functions supply rows of node properties, binary blobs and expected results; the
 * test of the same name builds the nodes, has import() write and read the file, and looks up the
 * result by node id with objectOf(). Paths are compared as short strings made by pathText(). The
 * test on damaged networks also measures the process's peak memory through Linux's /proc. The
 * temporary directory and the file counter are shared by the tests, which otherwise use a new tree
 * for each import.
 */
#include "FigmaNodeFixtures.h"

#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectPainter.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <limits>

using namespace FigmaNodes;

namespace {

// Writes a path as one string, such as "M0,0 L10,0 Z", so that a failed comparison shows the whole
// outline. For a curve the end point comes first, as C, and the two control points follow as D.
QString pathText(const QList<StylePathElement> &elements)
{
    // The element type is the index into this table, so the letters must stay in the order of the
    // type values.
    static const char *const Letters[] = {"M", "L", "C", "D", "Z"};
    QStringList parts;
    for (const StylePathElement &e : elements) {
        // The bound makes a type outside 0 to 4 print a letter instead of reading past the table.
        QString part = QLatin1String(Letters[qBound(0, int(e.type), 4)]);
        if (e.type != StylePathElement::Close)
            part += QString::number(e.point.x()) + QLatin1Char(',') + QString::number(e.point.y());
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// Imported colours are compared with QColor(255, 0, 0) where this paint is expected to survive.
const QJsonArray RedFill{solid(color(1, 0, 0))};

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when unknown.
qint64 statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon belongs to the prefix so that a key cannot match a longer one that merely begins
    // with it.
    const QByteArray prefix = QByteArray(key) + ':';
    // Files under /proc report a size of 0, so a loop on atEnd() would stop at once; readAll()
    // reads until no more data comes.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // After the prefix a line holds padding, the number and its unit. Trimming and splitting
        // at the space turns "VmRSS:   1234 kB" into 1234.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets the process's peak resident memory to the current one, so that
// the peak read later bounds what the work in between allocated and used.
bool resetPeakMemory()
{
    FILE *file = std::fopen("/proc/self/clear_refs", "w");
    if (!file)
        return false;
    // fputs() may only fill the buffer, and the kernel then sees the text at fclose(), so both
    // results count. fclose() stands first in the return expression because the file has to be
    // closed even when writing failed.
    const bool written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

} // namespace

// Qt Test runs all test functions on one instance, so the directory and the counter below last
// from the first test to the last.
class tst_FigmaShapes : public QObject
{
    Q_OBJECT

private:
    // Writes the nodes on a page, with the blobs they refer to by index, and imports the file into
    // the tree. It returns false when either writing or importing fails. Nodes that give 1 as
    // their parent sit directly on the page.
    bool import(StyleObjectTreeMeta &tree, const QJsonArray &nodes, const QList<QByteArray> &blobs = {})
    {
        const QString file = m_dir.filePath(QStringLiteral("shapes%1.fig").arg(++m_count));
        if (!writeFig(file, page(nodes), blobs))
            return false;
        FigmaImporter importer(0, false, false, nullptr);
        return importer.import(&tree, file);
    }

    // Deletes the directory with the written files when the test object is destroyed.
    QTemporaryDir m_dir;
    // Goes up before each use and is never reset, so no import reads a file left by an earlier
    // row. opacityOutOfRange() counts on from the same value.
    int m_count = 0;

private slots:
    void vectorNetwork_data();
    void vectorNetwork();
    void damagedNetworkStaysInsideBlob_data();
    void damagedNetworkStaysInsideBlob();
    void commandsAndFallbacks_data();
    void commandsAndFallbacks();
    void polygons_data();
    void polygons();
    void rectangleCornersAndBorders_data();
    void rectangleCornersAndBorders();
    void ellipseAndSize();
    void lineKeepsDirectionInItsPoints();
    void booleanOperation_data();
    void booleanOperation();
    void unplacedNodesAreDropped_data();
    void unplacedNodesAreDropped();
    void opacityOutOfRange();
};

void tst_FigmaShapes::vectorNetwork_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QJsonObject>("normalized");
    QTest::addColumn<QString>("expected");
    // True where the outline is closed. The test gives the node a red fill in each row, and rows
    // with false expect the importer to drop it.
    QTest::addColumn<bool>("keepsFill");

    const QList<QPointF> triangle{{0, 0}, {10, 0}, {5, 10}};
    // Pairs of indices into the triangle's points; the last side returns to point 0 and closes the
    // outline.
    const QList<Segment> sides{{0, 1}, {1, 2}, {2, 0}};
    // The node is 20 x 20, so a 10 x 10 network is scaled by 2.
    QTest::newRow("triangle with region")
        << networkBlob(triangle, sides, {{{0, 1, 2}}}) << vec(10, 10) << "M0,0 L20,0 L10,20 L0,0" << true;
    // With no region in the blob the sides are chained by their shared vertices. They end where
    // they began, so outline and fill match the row above.
    QTest::newRow("triangle without region")
        << networkBlob(triangle, sides, {}) << vec(10, 10) << "M0,0 L20,0 L10,20 L0,0" << true;
    // The segments share no vertex, so the second starts with a move of its own. Neither is
    // closed, which costs the fill. The normalized size equals the node's, so the scale is 1.
    QTest::newRow("two open segments")
        << networkBlob({{0, 0}, {10, 0}, {0, 5}, {10, 5}}, {{0, 1}, {2, 3}}, {}) << vec(20, 20)
        << "M0,0 L10,0 M0,5 L10,5" << false;
    // The second segment is stored from C to B: it is turned round, tangents included.
    Segment backwards{2, 1, 1, 2, 3, 4};
    // Stored from (10,10) with tangent (1,2) to (10,0) with tangent (3,4). Walked from (10,0), the
    // first control point is (10,0) + (3,4) = (13,4) and the second (10,10) + (1,2) = (11,12).
    QTest::newRow("reversed segment")
        << networkBlob({{0, 0}, {10, 0}, {10, 10}}, {{0, 1}, backwards}, {}) << vec(20, 20)
        << "M0,0 L10,0 C10,10 D13,4 D11,12" << false;
    // Tangents are offsets from their own end of the segment: (0,0) + (2,3) gives the first
    // control point (2,3), and (10,0) + (-2,3) gives the second, (8,3).
    Segment curved{0, 1, 2, 3, -2, 3};
    QTest::newRow("curve tangents") << networkBlob({{0, 0}, {10, 0}}, {curved}, {}) << vec(20, 20)
                                    << "M0,0 C10,0 D2,3 D8,3" << false;
    // A width of 0 cannot be divided by, so x keeps a scale of 1 while y is still scaled by 20 /
    // 10. The point (5,10) becomes (5,20).
    QTest::newRow("zero normalized width keeps x")
        << networkBlob(triangle, sides, {{{0, 1, 2}}}) << vec(0, 10) << "M0,0 L10,0 L5,20 L0,0" << true;
    // A region loop whose first segment is stored the wrong way round.
    QTest::newRow("region loop oriented")
        << networkBlob(triangle, {{1, 0}, {1, 2}, {2, 0}}, {{{0, 1, 2}}}) << vec(10, 10)
        << "M0,0 L20,0 L10,20 L0,0" << true;
    // Segments outside the region are appended after its loops.
    QTest::newRow("region plus open segment")
        << networkBlob({{0, 0}, {10, 0}, {5, 10}, {20, 20}}, {{0, 1}, {1, 2}, {2, 0}, {2, 3}}, {{{0, 1, 2}}})
        << vec(20, 20) << "M0,0 L10,0 L5,10 L0,0 M5,10 L20,20" << true;
}

void tst_FigmaShapes::vectorNetwork()
{
    QFETCH(QByteArray, blob);
    QFETCH(QJsonObject, normalized);
    QFETCH(QString, expected);
    QFETCH(bool, keepsFill);

    StyleObjectTreeMeta tree;
    // The 0 is the index of the blob in the list passed to import(), which here has one entry.
    QJsonObject data{{QStringLiteral("vectorNetworkBlob"), 0}, {QStringLiteral("normalizedSize"), normalized}};
    QVERIFY(import(tree, {node(2, "VECTOR", QStringLiteral("Vector"), 1, QStringLiteral("a"),
                               {{QStringLiteral("size"), vec(20, 20)},
                                {QStringLiteral("vectorData"), data},
                                {QStringLiteral("fillPaints"), RedFill}})},
                   {blob}));
    StylePath *path = StylePath::cast(objectOf(tree, 2));
    QVERIFY(path);
    QCOMPARE(path->name(), QStringLiteral("Vector"));
    QCOMPARE(pathText(path->elements()), expected);
    const StyleShapeFill &fill = path->fill();
    // The node has a red fill in both cases. On an open path the fill must be back at its default,
    // not merely transparent red.
    if (keepsFill) {
        QCOMPARE(fill.fillType(), int(StyleShapeFill::Solid));
        QCOMPARE(fill.color(), QColor(255, 0, 0));
    } else {
        QVERIFY(fill.isDefault());
    }
}

void tst_FigmaShapes::damagedNetworkStaysInsideBlob_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QString>("expected");

    // The blob ends after its three counts, so there is nothing to draw. The import must still
    // succeed and yield a path without elements.
    QTest::newRow("huge counts, no tables")
        << BlobWriter().u32(0xffffffffu).u32(0xffffffffu).u32(0xffffffffu).data << QString();
    // One real segment between two vertices; the counts claim far more.
    BlobWriter lying;
    // The header gives the counts of vertices, segments and regions. Two vertices are true;
    // 0x7fffffff segments are claimed where one follows.
    lying.u32(2).u32(0x7fffffffu).u32(0);
    // A vertex takes a leading number, then x and y: here (0,0) and (4,0).
    lying.u32(0).f32(0).f32(0).u32(0).f32(4).f32(0);
    // A segment takes a leading number, the start index with its tangent and the end index with
    // its tangent, 28 bytes in all. This one joins vertex 0 to vertex 1 in a straight line.
    lying.u32(0).u32(0).f32(0).f32(0).u32(1).f32(0).f32(0);
    QTest::newRow("segment count beyond blob") << lying.data << "M0,0 L4,0";
    // A region whose loop claims a billion indices.
    BlobWriter region;
    region.u32(2).u32(1).u32(1);
    region.u32(0).f32(0).f32(0).u32(0).f32(4).f32(0);
    region.u32(0).u32(0).f32(0).f32(0).u32(1).f32(0).f32(0);
    // Both the loop count and the index count are far too large, and a single index follows. The
    // region is of no use, yet the valid segment must still be drawn.
    region.u32(0).u32(0xffffffffu).u32(1000000000u).u32(0);
    QTest::newRow("loop count beyond blob") << region.data << "M0,0 L4,0";
    // Vertex indices far outside the table read as (0, 0).
    QTest::newRow("vertex index outside")
        << networkBlob({{3, 3}}, {{0, 0x40000000u}}, {}) << "M3,3 L0,0";
    // The length is given because the bytes include a zero, at which a plain C string would end.
    QTest::newRow("shorter than header") << QByteArray("\x01\x00", 2) << QString();
}

void tst_FigmaShapes::damagedNetworkStaysInsideBlob()
{
    QFETCH(QByteArray, blob);
    QFETCH(QString, expected);

    StyleObjectTreeMeta tree;
    // Counts followed beyond the blob mean gigabytes: of flags, loop indices
    // or path elements. The peak memory of the import shows them, and the
    // path shows that nothing past the blob was drawn.
    QVERIFY(resetPeakMemory());
    // Read after the peak was reset and before the import, so the later difference covers the
    // import and not what earlier tests used. The check below also catches the -1 of a failed
    // read.
    const qint64 before = statusKiB("VmRSS");
    QVERIFY(before > 0);
    // Normalized size and node size are equal, so the expected strings show the blob's own
    // coordinates.
    QJsonObject data{{QStringLiteral("vectorNetworkBlob"), 0}, {QStringLiteral("normalizedSize"), vec(10, 10)}};
    QVERIFY(import(tree, {node(2, "VECTOR", QStringLiteral("Broken"), 1, QStringLiteral("a"),
                               {{QStringLiteral("size"), vec(10, 10)}, {QStringLiteral("vectorData"), data}})},
                   {blob}));
    // The peak stays recorded after memory has been freed, so reading it after the import is early
    // enough. The limit is 256 MiB; 0x7fffffff segments at a single byte apiece would already take
    // about 2 GiB, eight times as much.
    const qint64 grown = statusKiB("VmHWM") - before;
    QVERIFY2(grown < 256 * 1024, qPrintable(QStringLiteral("counts were followed beyond the blob: %1 KiB").arg(grown)));
    StylePath *path = StylePath::cast(objectOf(tree, 2));
    QVERIFY(path);
    QCOMPARE(pathText(path->elements()), expected);
}

void tst_FigmaShapes::commandsAndFallbacks_data()
{
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("hidden");

    // Vector data that names no network blob makes the importer turn to the drawing commands, or
    // to the plain box if there are none.
    const QJsonObject noNetwork{{QStringLiteral("normalizedSize"), vec(10, 10)}};
    const QJsonArray strokeGeometry{QJsonObject{{QStringLiteral("commandsBlob"), 0}}};
    // Byte 1 is a move and byte 2 a line, both followed by x and y; byte 0 closes the outline and
    // takes no numbers.
    const QByteArray commands = BlobWriter().byte(1).f32(0).f32(0).byte(2).f32(10).f32(0).byte(0).data;
    QTest::newRow("commands") << QJsonObject{{QStringLiteral("vectorData"), noNetwork},
                                             {QStringLiteral("strokeGeometry"), strokeGeometry}}
                              << commands << "M0,0 L10,0 Z" << false;
    // Byte 3 has no numbers after it, so the next byte must be read as a new command. Taking any
    // of the following bytes as its operands would garble the line.
    const QByteArray withThree = BlobWriter().byte(1).f32(0).f32(0).byte(3).byte(2).f32(10).f32(0).byte(0).data;
    QTest::newRow("byte 03 skipped") << QJsonObject{{QStringLiteral("vectorData"), noNetwork},
                                                    {QStringLiteral("strokeGeometry"), strokeGeometry}}
                                     << withThree << "M0,0 L10,0 Z" << false;
    // Byte 4 is a cubic curve with its two control points first and the end point last. The path
    // keeps the end point first, hence C5,6 before D1,2 and D3,4.
    const QByteArray curve =
        BlobWriter().byte(1).f32(0).f32(0).byte(4).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).data;
    QTest::newRow("curve") << QJsonObject{{QStringLiteral("vectorData"), noNetwork},
                                          {QStringLiteral("strokeGeometry"), strokeGeometry}}
                           << curve << "M0,0 C5,6 D1,2 D3,4" << false;
    // A command cut short stops the decoding and keeps what came before.
    const QByteArray truncated = BlobWriter().byte(1).f32(0).f32(0).byte(2).f32(10).data;
    // The line has its x but no y, so it is left out as a whole and the move alone remains.
    QTest::newRow("truncated") << QJsonObject{{QStringLiteral("vectorData"), noNetwork},
                                              {QStringLiteral("strokeGeometry"), strokeGeometry}}
                               << truncated << "M0,0" << false;
    // With neither a network nor commands the node's 30 x 20 box becomes the outline. It is not
    // the real shape, so fill and stroke must not show.
    QTest::newRow("hidden outline") << QJsonObject{{QStringLiteral("vectorData"), noNetwork}} << QByteArray()
                                    << "M0,0 L30,0 L30,20 L0,20 L0,0" << true;
}

void tst_FigmaShapes::commandsAndFallbacks()
{
    QFETCH(QJsonObject, extra);
    QFETCH(QByteArray, blob);
    QFETCH(QString, expected);
    QFETCH(bool, hidden);

    // Added here so that all rows share one size and the same paints, and differ only in where the
    // outline comes from.
    extra.insert(QStringLiteral("size"), vec(30, 20));
    extra.insert(QStringLiteral("fillPaints"), RedFill);
    extra.insert(QStringLiteral("strokePaints"), QJsonArray{solid(color(0, 0, 1))});
    StyleObjectTreeMeta tree;
    QVERIFY(import(tree, {node(2, "VECTOR", QStringLiteral("V"), 1, QStringLiteral("a"), extra)},
                   blob.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{blob}));
    StylePath *path = StylePath::cast(objectOf(tree, 2));
    QVERIFY(path);
    QCOMPARE(pathText(path->elements()), expected);
    // The hidden outline must be transparent while its colour, compared below with full alpha,
    // stays red. Hiding may therefore not be done by changing the colour.
    QCOMPARE(path->fill().isTransparent(), hidden);
    QCOMPARE(path->stroke().fill().isTransparent(), hidden);
    QCOMPARE(path->fill().color(), QColor(255, 0, 0));
}

void tst_FigmaShapes::polygons_data()
{
    QTest::addColumn<QByteArray>("type");
    // Wide enough for 0xffffffff, which a 32-bit int cannot hold.
    QTest::addColumn<qint64>("count");
    QTest::addColumn<double>("inner");
    QTest::addColumn<int>("points");

    // Each outline ends on its first point again.
    QTest::newRow("star 5 x 0.5") << QByteArray("STAR") << qint64(5) << 0.5 << 11;
    // At an inner scale of 1 no inner points are made: five corners and the repeated first one
    // make 6.
    QTest::newRow("star 5 x 1.0") << QByteArray("STAR") << qint64(5) << 1.0 << 6;
    QTest::newRow("hexagon ignores inner scale") << QByteArray("REGULAR_POLYGON") << qint64(6) << 0.5 << 7;
    QTest::newRow("octagon") << QByteArray("REGULAR_POLYGON") << qint64(8) << 1.0 << 9;
    // One point spans no outline. The object is still created, with an empty polygon.
    QTest::newRow("polygon of one point") << QByteArray("REGULAR_POLYGON") << qint64(1) << 1.0 << 0;
    // The cap applies to the outer points. A star adds an inner point for each of them and the
    // closing one, hence 2 * MaxPolygonPoints + 1.
    QTest::newRow("huge count capped")
        << QByteArray("STAR") << qint64(0xffffffffu) << 0.5 << int(2 * FigmaImporter::MaxPolygonPoints + 1);
}

void tst_FigmaShapes::polygons()
{
    QFETCH(QByteArray, type);
    QFETCH(qint64, count);
    QFETCH(double, inner);
    QFETCH(int, points);

    StyleObjectTreeMeta tree;
    QVERIFY(import(tree, {node(2, type.constData(), QStringLiteral("P"), 1, QStringLiteral("a"),
                               {{QStringLiteral("size"), vec(100, 100)},
                                {QStringLiteral("count"), count},
                                {QStringLiteral("starInnerScale"), inner},
                                {QStringLiteral("strokePaints"), QJsonArray{solid(color(0, 0, 0))}},
                                {QStringLiteral("strokeWeight"), 2}})}));
    StylePolygon *polygon = StylePolygon::cast(objectOf(tree, 2));
    QVERIFY(polygon);
    const QPolygonF p = polygon->polygon();
    QCOMPARE(p.size(), points);
    // The rest of the test indexes into the polygon and needs points to do so.
    if (points == 0)
        return;
    // The first corner is at the top centre of the 100 x 100 box. Its y is compared with a
    // tolerance, which leaves room for rounding in the trigonometry.
    QCOMPARE(p.first().x(), 50.0);
    QVERIFY(qAbs(p.first().y()) < 1e-9);
    QCOMPARE(p.last(), p.first());

    // The side from the last corner back to the first is stroked like the others.
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the alpha checks below would read
    // chance values.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        StyleObjectPainter(&tree).paint(&painter, polygon, QRegion(0, 0, 100, 100));
    }
    // The last point repeats the first, so the last real corner is the one before it. In the star
    // with 0.5 the other sampled side runs from (50,0) to about (64.7,29.8), and its middle falls
    // on pixel (57,14).
    const QPointF closing = (p.at(p.size() - 2) + p.first()) / 2;
    const QPointF other = (p.at(0) + p.at(1)) / 2;
    // The bounds keep the sampled position within the image's valid pixels, 0 to 99.
    QVERIFY(qAlpha(image.pixel(qBound(0, qFloor(other.x()), 99), qBound(0, qFloor(other.y()), 99))) > 0);
    QVERIFY(qAlpha(image.pixel(qBound(0, qFloor(closing.x()), 99), qBound(0, qFloor(closing.y()), 99))) > 0);
    // Without fill paints the inside stays clear, so only strokes were sampled.
    QCOMPARE(qAlpha(image.pixel(50, 50)), 0);
    if (points == 11) {
        // The first inner point lies half a step on, at half the radius.
        QVERIFY(qAbs(QLineF(QPointF(50, 50), p.at(1)).length() - 25) < 1e-6);
        QVERIFY(qAbs(QLineF(QPointF(50, 50), p.at(2)).length() - 50) < 1e-6);
    }
}

void tst_FigmaShapes::rectangleCornersAndBorders_data()
{
    QTest::addColumn<QJsonObject>("extra");
    // The order is top left, top right, bottom left, bottom right, not clockwise. The borders in
    // the next column go left, top, right, bottom.
    QTest::addColumn<QList<double>>("corners");
    QTest::addColumn<QList<double>>("borders");

    // The common radius fills the four corners, and a corner's own value then replaces it: 8
    // everywhere but 2 at the top left.
    QTest::newRow("radius with one corner")
        << QJsonObject{{QStringLiteral("cornerRadius"), 8}, {QStringLiteral("rectangleTopLeftCornerRadius"), 2}}
        << QList<double>{2, 8, 8, 8} << QList<double>{0, 0, 0, 0};
    QTest::newRow("radius zero") << QJsonObject{{QStringLiteral("cornerRadius"), 0}} << QList<double>{0, 0, 0, 0}
                                 << QList<double>{0, 0, 0, 0};
    // Without a common radius the corners not named stay at 0. The 5 is in the last place, which
    // is the bottom right.
    QTest::newRow("corners only")
        << QJsonObject{{QStringLiteral("rectangleBottomRightCornerRadius"), 5}} << QList<double>{0, 0, 0, 5}
        << QList<double>{0, 0, 0, 0};
    // The sides without a weight of their own, top and right, come out as 0.
    QTest::newRow("independent borders")
        << QJsonObject{{QStringLiteral("borderStrokeWeightsIndependent"), true},
                       {QStringLiteral("borderLeftWeight"), 1},
                       {QStringLiteral("borderBottomWeight"), 4}}
        << QList<double>{0, 0, 0, 0} << QList<double>{1, 0, 0, 4};
}

void tst_FigmaShapes::rectangleCornersAndBorders()
{
    QFETCH(QJsonObject, extra);
    QFETCH(QList<double>, corners);
    QFETCH(QList<double>, borders);

    extra.insert(QStringLiteral("size"), vec(40, 30));
    StyleObjectTreeMeta tree;
    QVERIFY(import(tree, {node(2, "ROUNDED_RECTANGLE", QStringLiteral("R"), 1, QStringLiteral("a"), extra)}));
    StyleRect *rect = StyleRect::cast(objectOf(tree, 2));
    QVERIFY(rect);
    QCOMPARE(rect->rect().size(), QSizeF(40, 30));
    const StyleShapeCorners &c = rect->corners();
    // The extra parentheses keep the commas within the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE((QList<double>{c.radiusTopLeft(), c.radiusTopRight(), c.radiusBottomLeft(), c.radiusBottomRight()}),
             corners);
    const QMarginsF b = rect->borders();
    QCOMPARE((QList<double>{b.left(), b.top(), b.right(), b.bottom()}), borders);
}

void tst_FigmaShapes::ellipseAndSize()
{
    StyleObjectTreeMeta tree;
    QVERIFY(import(tree, {node(2, "ELLIPSE", QStringLiteral("E"), 1, QStringLiteral("a"),
                               {{QStringLiteral("size"), vec(30, 20)}})}));
    StyleEllipse *ellipse = StyleEllipse::cast(objectOf(tree, 2));
    QVERIFY(ellipse);
    QCOMPARE(ellipse->rect().size(), QSizeF(30, 20));

    QSizeF size;
    // A missing size is reported as false, so the caller can tell it from a size that was read.
    QVERIFY(!FigmaImporter::readSize(QJsonValue(QJsonValue::Undefined), size));
    // An infinite component does not make the whole size fail: it becomes -1, and the finite one
    // is kept.
    QVERIFY(FigmaImporter::readSize(
        QJsonObject{{QStringLiteral("x"), 5}, {QStringLiteral("y"), std::numeric_limits<double>::infinity()}}, size));
    QCOMPARE(size, QSizeF(5, -1));
}

// A malformed list puts nodes under shapes that hold no children: what was
// made for them belongs to no tree and must be gone, not left registered.
void tst_FigmaShapes::unplacedNodesAreDropped_data()
{
    QTest::addColumn<QByteArray>("parentType");
    QTest::addColumn<QByteArray>("childType");
    // Four parents times three children give twelve rows. Two of the children, the frame and the
    // boolean operation, could hold nodes themselves, so whole branches are tried as well.
    for (const char *parent : {"ROUNDED_RECTANGLE", "LINE", "ELLIPSE", "STAR"}) {
        for (const char *child : {"ROUNDED_RECTANGLE", "FRAME", "BOOLEAN_OPERATION"})
            QTest::addRow("%s under %s", child, parent) << QByteArray(parent) << QByteArray(child);
    }
}

void tst_FigmaShapes::unplacedNodesAreDropped()
{
    QFETCH(QByteArray, parentType);
    QFETCH(QByteArray, childType);
    const QJsonObject size{{QStringLiteral("size"), vec(20, 10)}, {QStringLiteral("fillPaints"), RedFill}};
    StyleObjectTreeMeta tree;
    // Node 3 lies under the shape and node 4 under node 3, so both the misplaced node and what
    // hangs below it are covered. Node 5 is back on the page, after them.
    QVERIFY(import(tree, {node(2, parentType.constData(), QStringLiteral("P"), 1, QStringLiteral("a"), size),
                          node(3, childType.constData(), QStringLiteral("C"), 2, QStringLiteral("a"), size),
                          node(4, "ROUNDED_RECTANGLE", QStringLiteral("G"), 3, QStringLiteral("a"), size),
                          node(5, "ELLIPSE", QStringLiteral("Next"), 1, QStringLiteral("b"), size)}));
    StyleObject *parent = objectOf(tree, 2);
    QVERIFY(parent);
    QVERIFY(!objectOf(tree, 3));
    QVERIFY(!objectOf(tree, 4));
    // The walk goes on after them.
    QVERIFY(objectOf(tree, 5));
}

// A page's opacity is rounded to tenths; values no integer can hold come
// only from broken files and end at the nearest bound.
void tst_FigmaShapes::opacityOutOfRange()
{
    // The pairs hold the given and the expected opacity: 5 and -5 fit an integer but exceed the
    // range, 1e30 fits neither, and 0.46 is rounded to 0.5.
    const QList<QPair<double, double>> table{{1e30, 1}, {-1e30, 0}, {5, 1}, {-5, 0}, {0.46, 0.5}};
    for (const auto &[given, expected] : table) {
        const QString file = m_dir.filePath(QStringLiteral("opacity%1.fig").arg(++m_count));
        // The nodes are written out here instead of going through import() because the opacity
        // belongs to the page itself, node 1.
        QVERIFY(writeFig(file, {node(0, "DOCUMENT", QStringLiteral("Document"), -1, QString()),
                                node(1, "CANVAS", QStringLiteral("Page"), 0, QStringLiteral("!"),
                                     {{QStringLiteral("opacity"), given}}),
                                node(2, "ELLIPSE", QStringLiteral("E"), 1, QStringLiteral("a"),
                                     {{QStringLiteral("size"), vec(5, 5)}})}));
        StyleObjectTreeMeta tree;
        FigmaImporter importer(0, false, false, nullptr);
        QVERIFY(importer.import(&tree, file));
        QCOMPARE(IStyleShapeAppearance::cast(objectOf(tree, 1))->opacity(), expected);
    }
}

void tst_FigmaShapes::lineKeepsDirectionInItsPoints()
{
    // 100 x 0 turned by 90 degrees and moved to (30, 40); a rectangle at the
    // origin keeps the page from shifting its content.
    StyleObjectTreeMeta tree;
    // The line's matrix maps its end (100,0) to (30,140). Less the position (30,40) that leaves
    // (0,100) as the second point, and the rotation has to remain 0 so that the turn is not
    // applied twice.
    QVERIFY(import(tree, {node(3, "ROUNDED_RECTANGLE", QStringLiteral("Anchor"), 1, QStringLiteral("a"),
                               {{QStringLiteral("size"), vec(1, 1)},
                                {QStringLiteral("transform"), matrix(1, 0, 0, 0, 1, 0)}}),
                          node(2, "LINE", QStringLiteral("L"), 1, QStringLiteral("b"),
                               {{QStringLiteral("size"), vec(100, 0)},
                                {QStringLiteral("transform"), matrix(0, -1, 30, 1, 0, 40)}})}));
    StyleLine *line = StyleLine::cast(objectOf(tree, 2));
    QVERIFY(line);
    QCOMPARE(line->p1(), QPointF(0, 0));
    QCOMPARE(line->p2(), QPointF(0, 100));
    QCOMPARE(StyleShape::cast(objectOf(tree, 2))->position(), QPointF(30, 40));
    QCOMPARE(StyleShape::cast(objectOf(tree, 2))->rotation(), 0.0);
}

void tst_FigmaShapes::booleanOperation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("expected");

    QTest::newRow("union") << "UNION" << int(StyleCompound::Add);
    QTest::newRow("subtract") << "SUBTRACT" << int(StyleCompound::Subtract);
    QTest::newRow("intersect") << "INTERSECT" << int(StyleCompound::Intersect);
    QTest::newRow("xor lower case") << "xor" << int(StyleCompound::Exclude);
    QTest::newRow("unknown keeps") << "DIVIDE" << int(StyleCompound::Unknown);
    // The empty operation makes the test leave the key out of the node altogether.
    QTest::newRow("missing keeps") << QString() << int(StyleCompound::Unknown);
}

void tst_FigmaShapes::booleanOperation()
{
    QFETCH(QString, operation);
    QFETCH(int, expected);

    QJsonObject extra{{QStringLiteral("size"), vec(20, 10)}};
    if (!operation.isEmpty())
        extra.insert(QStringLiteral("booleanOperation"), operation);
    StyleObjectTreeMeta tree;
    QVERIFY(import(tree, {node(2, "BOOLEAN_OPERATION", QStringLiteral("B"), 1, QStringLiteral("a"), extra),
                          node(3, "ELLIPSE", QStringLiteral("Op1"), 2, QStringLiteral("a"),
                               {{QStringLiteral("size"), vec(10, 10)}}),
                          node(4, "ROUNDED_RECTANGLE", QStringLiteral("Op2"), 2, QStringLiteral("b"),
                               {{QStringLiteral("size"), vec(10, 10)}})}));
    StyleCompound *compound = StyleCompound::cast(objectOf(tree, 2));
    QVERIFY(compound);
    QCOMPARE(compound->operation(), expected);
    QCOMPARE(compound->childCount(), 2);
    QCOMPARE(compound->isFrame(), true);
    // The size is the node's own 20 x 10 and not taken from the operands, which are 10 x 10 each.
    QCOMPARE(compound->size(), QSizeF(20, 10));
}

// This main creates no GUI application. Painting in these tests therefore has to stay with QImage;
// a QPixmap would need one.
QTEST_GUILESS_MAIN(tst_FigmaShapes)
#include "tst_figmashapes.moc"
