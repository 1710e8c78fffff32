// Scene conversion of the Adobe XD importer: path data, shapes, fills and
// strokes, placement and stacks, texts, symbols and the post-processing.

#include "XdTestSupport.h"

#include "design/model/IStyleFrame.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectPainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>
#include "common/VHTest.h"

using namespace XdTest;

// Builds small Adobe XD archives in a temporary directory, imports them and checks the resulting
// object tree, its model values and painted pixels. Most tests describe nodes as JSON with
// shapeNode, rect or textNode, pass them to Scene::load, and then find the objects by the small
// numbers that id turns into UUIDs. Other tests call the path parser and the importer's readers
// directly, without an archive. Each Scene has its own directory, tree and importer, so nothing
// carries over between tests, but its objects can be looked up only after load. Expected text
// measurements are taken with the font at run time rather than written down as numbers.
Q_DECLARE_METATYPE(QList<StylePathElement>)

namespace {

const QString ArtboardId = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString Font = QStringLiteral("DejaVu Sans");

// Pads n with zeros to the twelve digits of a UUID's last group, so id(31) ends in 000000000031.
// Scene::object uses the same mapping, which is why a number must be used for one node only within
// a scene.
QString id(int n)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// One artboard at the origin holding children, with a library around it.
struct Scene
{
    // The archive is written here, and QTemporaryDir removes the directory together with the
    // scene.
    QTemporaryDir dir;
    StyleObjectTreeMeta tree;
    // Stays available after load because several tests read its records, such as verticalStacks
    // and frameContainers, whose entries are objects of the tree above.
    AdobeXdImporter importer;
    // Null until load has found the artboard; paint and the placement checks need it.
    StyleObject *artboard = nullptr;
    // Extra archive entries, such as image resources.
    QList<QPair<QString, QByteArray>> files;

    // Writes a library entry with one 400 x 800 artboard and an artwork entry with the children,
    // adds the extra files, then imports the archive into tree. The result is true only if the
    // import reports success and the artboard is in the tree, so a caller that checks it may use
    // artboard freely afterwards.
    bool load(const QJsonArray &children, const QJsonArray &symbols = {}, const QJsonArray &elements = {},
              const QJsonObject &clipPaths = {}, const QJsonObject &gradients = {}, const QJsonArray &groups = {})
    {
        Archive zip;
        zip.add("resources/graphics/graphicContent.agc",
                libraryDocument(elements, groups, symbols,
                                QJsonObject{{ArtboardId, QJsonObject{{"name", "Board"}, {"width", 400}, {"height", 800}}}},
                                clipPaths, gradients));
        zip.add("artwork/board/graphics/graphicContent.agc", artworkDocument(ArtboardId, children));
        for (const auto &file : std::as_const(files))
            zip.add(file.first, file.second);
        const bool ok = importer.import(&tree, zip.write(dir));
        artboard = tree.find(QUuid::fromString(ArtboardId)).data();
        return ok && artboard;
    }

    // Gives null for a number that has no object in the tree. Tests use that to prove that a node
    // was skipped, so a mistyped number would look like a skipped node.
    StyleObject *object(int n) const { return tree.find(QUuid::fromString(id(n))).data(); }
    // The artboard's content painted into a transparent image of the given size.
    QImage paint(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Paints the artboard's children and not the artboard itself. Pixels that no child touches
        // therefore stay fully transparent, and a comparison with 0 proves that nothing was drawn
        // there.
        StyleObjectPainter(&tree).paintChildren(&painter, childrenOf(artboard), QRegion(0, 0, width, height));
        return image;
    }
    StyleShape *shape(int n) const { return StyleShape::cast(object(n)); }
    IStyleShapeAppearance *appearance(int n) const { return IStyleShapeAppearance::cast(object(n)); }
};

// Leaves out the style key when style is empty, so such a node has no style at all rather than an
// empty one. It writes no transform either; callers that need one insert it into the returned
// node.
QJsonObject shapeNode(int n, const QJsonObject &shape, const QJsonObject &style = {}, const QJsonObject &ux = {})
{
    QJsonObject node{{"type", "shape"}, {"id", id(n)}, {"name", QString::number(n)}, {"shape", shape}};
    if (!style.isEmpty())
        node.insert("style", style);
    return ux.isEmpty() ? node : withUx(node, ux);
}

// A rectangle with its corner at the local (0, 0) and always with a transform, so a child's offset
// in its parent is exactly the translation passed in. It never has a style.
QJsonObject rect(int n, double w, double h, const QJsonObject &transform = translate(0, 0),
                 const QJsonObject &ux = {})
{
    QJsonObject node = shapeNode(n, QJsonObject{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}}, {}, ux);
    node.insert("transform", transform);
    return node;
}

// The style font is always Font in Regular, and the transform always moves by (100, 200). Tests
// that check a text's position add their offsets to that base, and ranged styles equal to this
// font count as no override.
QJsonObject textNode(int n, const QString &raw, const QJsonObject &frame, const QJsonArray &paragraphs,
                     const QJsonObject &ux = {}, double size = 20)
{
    QJsonObject node{{"type", "text"},
                     {"id", id(n)},
                     {"name", "T" + QString::number(n)},
                     {"style", QJsonObject{{"font", QJsonObject{{"family", Font}, {"size", size}, {"style", "Regular"}}}}},
                     {"text", QJsonObject{{"rawText", raw}, {"frame", frame}, {"paragraphs", paragraphs}}},
                     {"transform", translate(100, 200)}};
    return ux.isEmpty() ? node : withUx(node, ux);
}

// One paragraph of one line. Nested arrays are built by append: a braced
// array inside a braced array would copy instead of nest.
QJsonArray paragraphOf(const QJsonArray &line)
{
    QJsonArray lines;
    lines.append(line);
    return QJsonArray{QJsonObject{{"lines", lines}}};
}

// from and to are positions in the raw text, with to one past the last character: 0 to 5 covers
// "Hello" in "Hello world".
QJsonArray oneRun(double x, double y, int from, int to)
{
    return paragraphOf(QJsonArray{QJsonObject{{"x", x}, {"y", y}, {"from", from}, {"to", to}}});
}

// The pixel covering p, as #AARRGGBB.
QRgb pixelAt(const QImage &image, const QPointF &p)
{
    // Rounds down instead of to the nearest: a point at x = 29.9 is covered by pixel 29, not 30.
    // The point has to lie inside the image.
    return image.pixel(qFloor(p.x()), qFloor(p.y()));
}

// Returns the fill even when readFill refuses the style, so a test can also check what a refused
// style leaves behind. Both callers set importer.tree before they call it.
StyleShapeFill readFillOf(AdobeXdImporter &importer, const QJsonObject &style, bool *ok = nullptr)
{
    StyleShapeFill fill;
    const bool result = importer.readFill(style, fill);
    if (ok)
        *ok = result;
    return fill;
}

} // namespace

class TestXdScene : public QObject
{
    Q_OBJECT

private slots:
    void svgPathData_data();
    void svgPathData();
    void svgNumberOverflow();
    void shapes();
    void polygonIsClosed();
    void fills_data();
    void fills();
    void patterns();
    void gradients();
    void backgroundBlur_data();
    void backgroundBlur();
    void strokesAndBlendModes();
    void strokeDashes_data();
    void strokeDashes();
    void themeColorLinks();
    void transforms();
    void rotatedPlacement_data();
    void rotatedPlacement();
    void constraintsAndStacks();
    void fonts_data();
    void fonts();
    void texts();
    void pointTextMeasured();
    void rotatedText_data();
    void rotatedText();
    void runsBounds();
    void symbolsAndStates();
    void gridsMasksAndCopies();
    void repeatGridStep_data();
    void repeatGridStep();
    void postProcessing();
};

// Each row gives path data and the elements to be read from it. An empty list has a second
// meaning: svgPathData then also expects the parser to return false.
void TestXdScene::svgPathData_data()
{
    using E = StylePathElement;
    QTest::addColumn<QString>("data");
    QTest::addColumn<QList<StylePathElement>>("expected");
    // The exponent counts in coordinates too, so -2e1 reads as -20. Close has no point of its own
    // and is stored with (0, 0).
    QTest::newRow("move line close") << "M 0 0 L 10.5 -2e1 Z"
                                     << QList<E>{E(E::Move, {0, 0}), E(E::Line, {10.5, -20}), E(E::Close, {0, 0})};
    // One C command becomes three elements. Its last pair, the end point (5, 6), comes first as
    // Curve, and the control points (1, 2) and (3, 4) follow as CurveData in their written order.
    QTest::newRow("curve") << "M 0 0 L 10 0 C 1 2 3 4 5 6 Z"
                           << QList<E>{E(E::Move, {0, 0}), E(E::Line, {10, 0}), E(E::Curve, {5, 6}),
                                       E(E::CurveData, {1, 2}), E(E::CurveData, {3, 4}), E(E::Close, {0, 0})};
    QTest::newRow("exponent") << "M 1.5e2 -3 Z" << QList<E>{E(E::Move, {150, -3}), E(E::Close, {0, 0})};
    QTest::newRow("point without digits") << "M 5. 6" << QList<E>{E(E::Move, {5, 6})};
    // A lower-case command ends the parse but does not undo it: the Move before it stays, and the
    // result is still true.
    QTest::newRow("relative command stops") << "M 0 0 l 5 5" << QList<E>{E(E::Move, {0, 0})};
    QTest::newRow("no blank after letter") << "M0 0" << QList<E>{};
    // A single blank or the like may part two numbers. A comma followed by two blanks is refused,
    // as are two blanks alone in the next row.
    QTest::newRow("comma and two blanks") << "M 0,  0" << QList<E>{};
    QTest::newRow("two blanks") << "M 0  0" << QList<E>{};
    QTest::newRow("exponent without digit") << "M 1e 2" << QList<E>{};
    // One blank ahead of the first command is skipped; with two, as in the next row, nothing is
    // read.
    QTest::newRow("one leading blank") << " M 1 2" << QList<E>{E(E::Move, {1, 2})};
    QTest::newRow("two leading blanks") << "  M 1 2" << QList<E>{};
    QTest::newRow("Z glued to M") << "ZM 0 0" << QList<E>{};
    QTest::newRow("empty") << "" << QList<E>{};
    QTest::newRow("trailing tab") << "M 1 2\t" << QList<E>{E(E::Move, {1, 2})};
    QTest::newRow("trailing line feed") << "M 1 2 L 3 4\n" << QList<E>{E(E::Move, {1, 2}), E(E::Line, {3, 4})};
    // L needs two numbers and gets only the 3. The half-read point is dropped, while the Move that
    // was already complete is kept.
    QTest::newRow("failed command appends nothing") << "M 1 2 L 3 x" << QList<E>{E(E::Move, {1, 2})};
    QTest::newRow("plus sign refused") << "M +1 2" << QList<E>{};
    // No digit is needed before the decimal point, just as "5." above needs none after it.
    QTest::newRow("minus point five") << "M -.5 1" << QList<E>{E(E::Move, {-0.5, 1})};
}

void TestXdScene::svgPathData()
{
    QFETCH(QString, data);
    QFETCH(QList<StylePathElement>, expected);
    QList<StylePathElement> elements;
    // The expected result follows from the list: true exactly when at least one element was read,
    // even if the parser stopped before the end of the data.
    QCOMPARE(parseSvgPathData(data, elements), !expected.isEmpty());
    QCOMPARE(elements.size(), expected.size());
    for (int i = 0; i < elements.size(); ++i) {
        QCOMPARE(int(elements.at(i).type), int(expected.at(i).type));
        // qFuzzyCompare works with a relative tolerance, which shrinks to nothing at zero. Adding
        // 1 to both sides moves the many zero coordinates away from there.
        QVERIFY2(qFuzzyCompare(elements.at(i).point.x() + 1, expected.at(i).point.x() + 1)
                     && qFuzzyCompare(elements.at(i).point.y() + 1, expected.at(i).point.y() + 1),
                 qPrintable(QString("element %1").arg(i)));
    }
}

void TestXdScene::svgNumberOverflow()
{
    // Long digit runs and huge exponents: no overflow, no infinity.
    int cursor = 0;
    double value = 0;
    // Thirty digits are more than a 64-bit integer can hold, so the value must come out as a
    // double, about 1.23e29, with the digits beyond its precision rounded away.
    const QString many = QStringLiteral("123456789012345678901234567890 ");
    QVERIFY(parseSvgNumber(many, cursor, value));
    QVERIFY(std::isfinite(value));
    QVERIFY(qFuzzyCompare(value, 1.2345678901234568e29));
    cursor = 0;
    QVERIFY(!parseSvgNumber(QStringLiteral("1e99999999999 "), cursor, value));
    // A refused number puts the cursor back where it started, so the caller does not end up in the
    // middle of it.
    QCOMPARE(cursor, 0);
    cursor = 0;
    // The two directions differ: an exponent far too large is refused, while one far too small is
    // accepted and gives 0.
    QVERIFY(parseSvgNumber(QStringLiteral("1e-99999999999"), cursor, value));
    QCOMPARE(value, 0.0);
    QList<StylePathElement> elements;
    // 1e400 is above the largest double, about 1.8e308. The number is refused, the Move is left
    // without its point, and with no element read the whole parse returns false.
    QVERIFY(!parseSvgPathData(QStringLiteral("M 1e400 0"), elements));
}

// Puts one node per rule into a single scene, so one import covers them all. The numbers tie the
// nodes to the checks below; 9 is the ellipse nested inside compound 8.
void TestXdScene::shapes()
{
    Scene s;
    const QJsonArray children{
        shapeNode(1, QJsonObject{{"type", "Rect"}, {"width", 10}, {"height", 20}, {"r", QJsonArray{4, 4, 8, 8}}}),
        shapeNode(2, QJsonObject{{"type", "RECT"}, {"width", 10}, {"height", 20}, {"r", QJsonArray{4, 4, 4}}}),
        shapeNode(3, QJsonObject{{"width", 10}}),
        shapeNode(4, QJsonObject{{"type", "image"}}),
        shapeNode(5,
                  QJsonObject{{"type", "rect"},
                              {"width", 5},
                              {"height", 5},
                              {"meta", QJsonObject{{"ux", QJsonObject{{"fill", QJsonObject{{"type", "solid"}, {"color", rgb(0, 0, 255)}}}}}}}}),
        shapeNode(6, QJsonObject{{"type", "circle"}, {"cx", 50}, {"cy", 50}, {"r", 10}}),
        shapeNode(7, QJsonObject{{"type", "line"}, {"x1", 1}, {"y1", 2}, {"x2", 30}, {"y2", 40}}, solidStyle(255, 0, 0)),
        shapeNode(8, QJsonObject{{"type", "compound"}, {"operation", "Subtract"},
                                 {"children", QJsonArray{shapeNode(9, QJsonObject{{"type", "ellipse"}, {"cx", 3}, {"cy", 4}, {"rx", 3}, {"ry", 4}})}}}),
        shapeNode(10, QJsonObject{{"type", "compound"}, {"operation", "union"}}),
        shapeNode(11, QJsonObject{{"type", "polygon"}, {"points", QJsonArray{QJsonObject{{"x", 0}, {"y", 0}}, QJsonObject{{"x", 10}, {"y", 0}}, QJsonObject{{"x", 5}, {"y", 8}}}}}),
        shapeNode(12, QJsonObject{{"type", "path"}, {"path", "M 0 0 L 10 0 Z"}}),
        shapeNode(13, QJsonObject{{"type", "path"}, {"path", "m 0 0"}}),
        shapeNode(14, QJsonObject{{"type", "rect"}, {"width", 5}, {"height", 5}}),
    };
    QVERIFY(s.load(children));

    QCOMPARE(s.object(1)->kind(), int(StyleObjectKind::Rect));
    // Node 1 gives neither x nor y, and both read as 0.
    QCOMPARE(StyleRect::cast(s.object(1))->localRect(), QRectF(0, 0, 10, 20));
    // The list 4, 4, 8, 8 gives the two upper corners 4 and the two lower ones 8.
    const StyleShapeCorners corners = IStyleRoundedShape::cast(s.object(1))->corners();
    QCOMPARE(corners.radiusTopLeft(), 4.0);
    QCOMPARE(corners.radiusTopRight(), 4.0);
    QCOMPARE(corners.radiusBottomRight(), 8.0);
    QCOMPARE(corners.radiusBottomLeft(), 8.0);
    // Three radii are one too few. They are neither padded nor repeated; the corners stay at their
    // default.
    QCOMPARE(IStyleRoundedShape::cast(s.object(2))->corners(), StyleShapeCorners());
    // A shape without a type makes no object, and neither does the type "image" of node 4.
    QVERIFY(!s.object(3));
    QVERIFY(!s.object(4));
    // Node 5 has no style. Its blue comes from the fill kept under the shape's own meta and ux
    // keys.
    QCOMPARE(s.appearance(5)->fill().color(), QColor(0, 0, 255));
    // The counterpart to node 5: with neither a style nor a fill in the shape's meta, the default
    // fill remains.
    QVERIFY(s.appearance(14)->fill().isDefault());

    StyleEllipse *circle = StyleEllipse::cast(s.object(6));
    // A circle becomes an ellipse marked as proportional, with its single r used for both radii.
    QVERIFY(circle && circle->isProportional());
    QCOMPARE(circle->center(), QPointF(50, 50));
    QCOMPARE(circle->radius(), QPointF(10, 10));
    StyleLine *line = StyleLine::cast(s.object(7));
    QCOMPARE(line->p1(), QPointF(1, 2));
    QCOMPARE(line->p2(), QPointF(30, 40));
    // Node 7 has a red fill in its style, but a line encloses no area and keeps the default fill.
    QVERIFY(s.appearance(7)->fill().isDefault());

    StyleCompound *compound = StyleCompound::cast(s.object(8));
    QCOMPARE(compound->operation(), int(StyleCompound::Subtract));
    // The children listed inside the compound's shape become child objects of the compound.
    QCOMPARE(s.object(9)->parent(), s.object(8));
    // The type decides, and "ellipse" with the radii 3 and 4 gives an ellipse that is not
    // proportional.
    QVERIFY(!StyleEllipse::cast(s.object(9))->isProportional());
    QCOMPARE(StyleEllipse::cast(s.object(9))->radius(), QPointF(3, 4));
    QCOMPARE(StyleCompound::cast(s.object(10))->operation(), int(StyleCompound::Add));
    // Three points go in and four come out: the first one is repeated at the end to close the
    // outline.
    QCOMPARE(StylePolygon::cast(s.object(11))->polygon(),
             QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(5, 8), QPointF(0, 0)}));
    // Move, Line and Close.
    QCOMPARE(StylePath::cast(s.object(12))->elements().size(), 3);
    // Unreadable path data still makes an object, only one without elements. That differs from a
    // missing shape type, which makes no object at all.
    QVERIFY(StylePath::cast(s.object(13))->elements().isEmpty());
}

// A stroked polygon shows every side, the one back to its first point too.
void TestXdScene::polygonIsClosed()
{
    Scene s;
    QJsonArray points;
    for (const QPointF &p : {QPointF(2, 2), QPointF(38, 2), QPointF(38, 38)})
        points.append(QJsonObject{{"x", p.x()}, {"y", p.y()}});
    // There is no fill, so a coloured pixel can come only from the stroke. It is 2 wide and
    // centred on the outline, so the side at y = 2 covers y from 1 to 3 and thereby pixel row 2.
    const QJsonObject stroke{{"stroke", QJsonObject{{"type", "solid"}, {"color", rgb(255, 0, 0)}, {"width", 2}}}};
    QVERIFY(s.load(QJsonArray{shapeNode(1, QJsonObject{{"type", "polygon"}, {"points", points}}, stroke)}));
    const QImage painted = s.paint(40, 40);
    QVERIFY(qAlpha(painted.pixel(20, 2)) > 0);  // first side
    QVERIFY(qAlpha(painted.pixel(38, 20)) > 0); // second side
    QVERIFY(qAlpha(painted.pixel(20, 20)) > 0); // the closing side, back to (2, 2)
    QCOMPARE(qAlpha(painted.pixel(10, 30)), 0); // outside the triangle
}

void TestXdScene::fills_data()
{
    // "read" is what readFill returns, and the other columns describe the fill afterwards. Type 1
    // stands in each row that yields a colour, 0 in each refused row.
    QTest::addColumn<QJsonObject>("style");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QColor>("color");

    const QJsonObject red = rgb(255, 0, 0);
    auto fill = [](const QJsonObject &f) { return QJsonObject{{"fill", f}}; };
    QTest::newRow("solid red") << fill({{"type", "solid"}, {"color", red}}) << true << 1 << false << QColor(255, 0, 0);
    // Half of 255 is 127.5, which rounds up to an alpha of 128. The type in capitals shows that
    // case does not matter.
    QTest::newRow("alpha") << fill({{"type", "SOLID"}, {"color", rgba(255, 0, 0, 0.5)}}) << true << 1 << false
                           << QColor(255, 0, 0, 128);
    // Hiding a fill does not lose its colour: the fill is marked transparent and the red stays in
    // the model. An unknown type, in the next row, is treated the same way.
    QTest::newRow("none keeps colour") << fill({{"type", "none"}, {"color", red}}) << true << 1 << true
                                       << QColor(255, 0, 0);
    QTest::newRow("unknown type") << fill({{"type", "weird"}, {"color", red}}) << true << 1 << true << QColor(255, 0, 0);
    // Without a type the fill is refused although its colour could be read. An empty type counts
    // as missing.
    QTest::newRow("no type") << fill({{"color", red}}) << false << 0 << true << QColor();
    QTest::newRow("empty type") << fill({{"type", ""}, {"color", red}}) << false << 0 << true << QColor();
    // mediaFill is the fallback for an empty fill only. In the next row a single key in fill is
    // enough to block it, and as that fill has no colour the style is refused.
    QTest::newRow("empty fill takes mediaFill")
        << QJsonObject{{"fill", QJsonObject{}}, {"mediaFill", QJsonObject{{"type", "solid"}, {"color", rgb(0, 255, 0)}}}}
        << true << 1 << false << QColor(0, 255, 0);
    QTest::newRow("fill with keys ignores mediaFill")
        << QJsonObject{{"fill", QJsonObject{{"type", "solid"}}}, {"mediaFill", QJsonObject{{"type", "solid"}, {"color", red}}}}
        << false << 0 << true << QColor();
    QTest::newRow("colour beats gradient")
        << fill({{"type", "gradient"}, {"color", red}, {"gradient", QJsonArray{}}}) << true << 1 << false
        << QColor(255, 0, 0);
    // A colour mode other than RGB does not refuse the fill; the colour becomes opaque black.
    QTest::newRow("HSB is black")
        << fill({{"type", "solid"}, {"color", QJsonObject{{"mode", "HSB"}, {"value", QJsonObject{{"h", 1}}}}}}) << true << 1
        << false << QColor(0, 0, 0);
    // An alpha given as text is not a number and counts as absent, which means opaque. The missing
    // channels g and b read as 0.
    QTest::newRow("alpha as text is opaque")
        << fill({{"type", "solid"}, {"color", QJsonObject{{"mode", "rgb"}, {"value", QJsonObject{{"r", 10}}}, {"alpha", "0.5"}}}})
        << true << 1 << false << QColor(10, 0, 0);
    // Channels are read as integers: 127.5 is not whole and becomes 0 instead of being rounded,
    // while g keeps its 3.
    QTest::newRow("fractional channel is zero")
        << fill({{"type", "solid"}, {"color", QJsonObject{{"mode", "RGB"}, {"value", QJsonObject{{"r", 127.5}, {"g", 3}}}}}})
        << true << 1 << false << QColor(0, 3, 0);
    QTest::newRow("channels clamped")
        << fill({{"type", "solid"}, {"color", QJsonObject{{"mode", "RGB"}, {"value", QJsonObject{{"r", 300}, {"g", -5}, {"b", 7}}}}}})
        << true << 1 << false << QColor(255, 0, 7);
}

void TestXdScene::fills()
{
    QFETCH(QJsonObject, style);
    QFETCH(bool, read);
    QFETCH(int, type);
    QFETCH(bool, transparent);
    QFETCH(QColor, color);
    StyleObjectTreeMeta tree;
    tree.reset();
    AdobeXdImporter importer;
    // import is not called here, so the tree is set by hand for readFill to work with.
    importer.tree = &tree;
    bool ok = false;
    const StyleShapeFill fill = readFillOf(importer, style, &ok);
    QCOMPARE(ok, read);
    QCOMPARE(fill.fillType(), type);
    QCOMPARE(fill.isTransparent(), transparent);
    // An invalid colour and plain black have the same channel values, so validity is compared
    // before the channels.
    QCOMPARE(fill.color().isValid(), color.isValid());
    QCOMPARE(fill.color().rgba(), color.rgba());
}

// Reads pattern fills directly for the scale behaviour and the resource names, then imports a
// whole scene with a photo in it to see how the picture is painted.
void TestXdScene::patterns()
{
    StyleObjectTreeMeta tree;
    tree.reset();
    StyleObjectTheme *theme = tree.theme();
    const QUuid unnamed = QUuid::fromString(id(900));
    const QUuid named = QUuid::fromString(id(901));
    // Both resources start without picture data; only their names differ. One name is empty, so
    // the reader may fill it in, and the other has to survive.
    theme->addResource(StyleThemeResource(unnamed, QString(), QImage()));
    theme->addResource(StyleThemeResource(named, QStringLiteral("kept.png"), QImage()));
    AdobeXdImporter importer;
    importer.tree = &tree;
    // Takes the scale as a QJsonValue so that Undefined can leave the scaleBehavior key out
    // altogether. The uid is passed as text because the tests write it in more than one form.
    auto pattern = [](const QJsonValue &scale, const QString &uid) {
        QJsonObject ux{{"uid", uid}};
        if (!scale.isUndefined())
            ux.insert("scaleBehavior", scale);
        return QJsonObject{{"fill", QJsonObject{{"type", "pattern"},
                                                {"pattern", QJsonObject{{"width", 640}, {"height", 480}, {"href", "images/photo.png"},
                                                                        {"meta", QJsonObject{{"ux", ux}}}}}}}};
    };
    const StyleShapeFill cover = readFillOf(importer, pattern("cover", unnamed.toString(QUuid::WithoutBraces)));
    QCOMPARE(cover.fillType(), int(StyleShapeFill::Texture));
    // Case matters in this key, unlike in type names: "cover" gives Fit, while "Cover" below gives
    // Cover. A missing key gives Cover too.
    QCOMPARE(cover.texture().scaleBehavior(), int(StyleShapeTexture::Fit));
    QCOMPARE(cover.texture().width(), 640.0);
    QCOMPARE(cover.texture().uid(), unnamed);
    // Reading the fill also names the resource it refers to. The name is the last part of href, so
    // images/photo.png gives photo.png.
    QCOMPARE(theme->resourceName(theme->resourceIndex(unnamed)), QStringLiteral("photo.png"));
    QCOMPARE(readFillOf(importer, pattern("Cover", id(901))).texture().scaleBehavior(), int(StyleShapeTexture::Cover));
    // This resource already had a name, and the href does not replace it.
    QCOMPARE(theme->resourceName(theme->resourceIndex(named)), QStringLiteral("kept.png"));
    QCOMPARE(readFillOf(importer, pattern(QJsonValue::Undefined, id(902))).texture().scaleBehavior(),
             int(StyleShapeTexture::Cover));
    QCOMPARE(readFillOf(importer, pattern("fill", id(902))).texture().scaleBehavior(), int(StyleShapeTexture::Fill));
    // 32 digits without dashes name the same resource.
    QCOMPARE(readFillOf(importer, pattern("fill", unnamed.toString(QUuid::Id128))).texture().uid(), unnamed);

    // A wide photo covering a square: scaled to its height, its middle half
    // shows, with nothing tiled, stretched or letterboxed.
    QImage photo(40, 20, QImage::Format_ARGB32);
    photo.fill(Qt::green);
    // Columns 0 to 9 turn red and 30 to 39 blue, which leaves the middle 20 of 40 green. At scale
    // 1 a centred 20 x 20 cut shows columns 10 to 29, green only. Stretching would bring red and
    // blue in at the sides, and letterboxing would leave transparent rows.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            photo.setPixel(x, y, qRgb(255, 0, 0));
            photo.setPixel(30 + x, y, qRgb(0, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef");
    Scene s;
    // The entry name is the uid that the pattern refers to, both written as 32 digits without
    // dashes.
    s.files.append({"resources/" + hex, bytes});
    // JSON objects are values, so the nested pattern is taken out level by level, changed, and put
    // back from the inside out. Leaving out one of the inserts would lose the new size.
    QJsonObject style = pattern("cover", hex);
    QJsonObject fill = style.value("fill").toObject();
    QJsonObject image = fill.value("pattern").toObject();
    image.insert("width", 40);
    image.insert("height", 20);
    fill.insert("pattern", image);
    style.insert("fill", fill);
    QVERIFY(s.load(QJsonArray{shapeNode(1, QJsonObject{{"type", "rect"}, {"width", 20}, {"height", 20}}, style)}));
    const QImage painted = s.paint(20, 20);
    // The four corners and the centre together rule out tiles, bars and side strips.
    for (const QPoint &p : {QPoint(1, 1), QPoint(18, 1), QPoint(10, 10), QPoint(1, 18), QPoint(18, 18)})
        QCOMPARE(painted.pixel(p), qRgb(0, 255, 0));
}

void TestXdScene::gradients()
{
    // Passed to load as the library's gradients; a node's fill points to one of them by its key
    // through "ref".
    const QJsonObject definitions{
        {"lin", QJsonObject{{"type", "linear"},
                            {"stops", QJsonArray{QJsonObject{{"offset", 0.25}, {"stop", 0.9}, {"color", rgb(255, 0, 0)}},
                                                 QJsonObject{{"stop", 0.75}, {"color", rgb(0, 0, 255)}}}}}},
        {"rad", QJsonObject{{"type", "Radial"}, {"stops", QJsonArray{QJsonObject{{"color", rgb(1, 1, 1)}}}}}},
        {"ang", QJsonObject{{"type", "angular"}, {"stops", QJsonArray{}}}},
    };
    // Takes any JSON value because a gradient may be an object with a ref or, as for node 5, a
    // plain list of stops.
    auto gradientStyle = [](const QJsonValue &g) {
        return QJsonObject{{"fill", QJsonObject{{"type", "gradient"}, {"gradient", g}}}};
    };
    Scene s;
    QJsonArray children{
        shapeNode(1, QJsonObject{{"type", "rect"}, {"width", 10}, {"height", 10}},
                  gradientStyle(QJsonObject{{"ref", "lin"}, {"x1", 1}, {"y1", 2}, {"x2", 3}, {"y2", 4}, {"cx", 9}, {"r", 9},
                                            {"units", "objectboundingbox"}})),
        shapeNode(2, QJsonObject{{"type", "rect"}, {"width", 10}, {"height", 10}},
                  gradientStyle(QJsonObject{{"ref", "rad"}, {"cx", 5}, {"cy", 6}, {"fx", 7}, {"fy", 8}, {"r", 9},
                                            {"units", "userSpaceOnUse"}})),
        shapeNode(3, QJsonObject{{"type", "rect"}, {"width", 10}, {"height", 10}},
                  gradientStyle(QJsonObject{{"ref", "ang"}, {"meta", QJsonObject{{"ux", QJsonObject{{"rotation", 45}, {"x", 2}}}}}})),
        shapeNode(4, QJsonObject{{"type", "rect"}, {"width", 10}, {"height", 10}}, gradientStyle(QJsonObject{{"ref", "missing"}})),
        shapeNode(5, QJsonObject{{"type", "rect"}, {"width", 10}, {"height", 10}},
                  gradientStyle(QJsonArray{QJsonObject{{"offset", 0}, {"color", rgb(0, 0, 0)}}, QJsonObject{{"offset", 1}, {"color", rgb(9, 9, 9)}}})),
        shapeNode(6, QJsonObject{{"type", "rect"}, {"width", 10}, {"height", 10}},
                  gradientStyle(QJsonObject{{"meta", QJsonObject{{"ux", QJsonObject{{"gradientResources", definitions.value("lin")}}}}}})),
    };
    QVERIFY(s.load(children, {}, {}, {}, definitions));

    const StyleShapeGradient linear = s.appearance(1)->fill().gradient();
    QCOMPARE(s.appearance(1)->fill().fillType(), int(StyleShapeFill::Gradient));
    QCOMPARE(linear.type(), int(StyleShapeGradient::Linear));
    QCOMPARE(linear.stops().size(), 2);
    // The first stop has both an offset of 0.25 and a stop of 0.9, and offset wins. The second has
    // only stop, and its 0.75 is used.
    QCOMPARE(linear.stops().at(0).first, 0.25);
    QCOMPARE(linear.stops().at(1).first, 0.75);
    QCOMPARE(linear.stops().at(1).second, QColor(0, 0, 255));
    QCOMPARE(linear.p1(), QPointF(1, 2));
    QCOMPARE(linear.p2(), QPointF(3, 4));
    // Node 1 also gives cx and r, but these belong to other gradient types; a linear gradient
    // leaves its centre and radius at zero.
    QCOMPARE(linear.center(), QPointF());
    QCOMPARE(linear.radius(), 0.0);
    // The node writes the unit in small letters only, so the name is matched without regard to
    // case.
    QCOMPARE(linear.units(), int(StyleShapeGradient::ObjectBoundingBox));

    const StyleShapeGradient radial = s.appearance(2)->fill().gradient();
    QCOMPARE(radial.type(), int(StyleShapeGradient::Radial));
    QCOMPARE(radial.center(), QPointF(5, 6));
    QCOMPARE(radial.focal(), QPointF(7, 8));
    QCOMPARE(radial.radius(), 9.0);
    QCOMPARE(radial.units(), int(StyleShapeGradient::Space));

    const StyleShapeGradient angular = s.appearance(3)->fill().gradient();
    QCOMPARE(angular.type(), int(StyleShapeGradient::Angular));
    QCOMPARE(angular.angle(), 45.0);
    // An angular gradient takes its angle and centre from the ux block. Only x is given there, as
    // 2, so y reads as 0.
    QCOMPARE(angular.center(), QPointF(2, 0));

    // A ref that names no known gradient still leaves a gradient fill, but one without stops.
    QCOMPARE(s.appearance(4)->fill().fillType(), int(StyleShapeFill::Gradient));
    QVERIFY(s.appearance(4)->fill().gradient().stops().isEmpty());

    const StyleShapeGradient bare = s.appearance(5)->fill().gradient();
    // A plain list supplies the stops and nothing else: type, units and points keep their starting
    // values.
    QCOMPARE(bare.type(), 0);
    QCOMPARE(bare.units(), int(StyleShapeGradient::Space));
    QCOMPARE(bare.stops().size(), 2);
    QCOMPARE(bare.p2(), QPointF());

    // Without a ref, the stops are found in the definition that the node carries itself under
    // gradientResources.
    QCOMPARE(s.appearance(6)->fill().gradient().stops().size(), 2);
}

void TestXdScene::backgroundBlur_data()
{
    QTest::addColumn<QJsonArray>("filters");
    // The opacity expected on the fill. 1 also covers each row in which the filters must leave the
    // fill alone.
    QTest::addColumn<double>("opacity");

    // extra is merged into the filter itself, next to type and params, which is where the
    // "visible" switch belongs.
    auto blur = [](const QJsonObject &params, const QJsonObject &extra = {}) {
        QJsonObject filter{{"type", "uxdesign#blur"}, {"params", params}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            filter.insert(it.key(), it.value());
        return filter;
    };
    const QJsonObject frosted{{"blurAmount", 20}, {"brightnessAmount", 0}, {"fillOpacity", 0}, {"backgroundEffect", true}};
    QJsonObject half = frosted;
    half.insert("fillOpacity", 0.5);
    // Differs from half in backgroundEffect only, so the fill opacity of 0.5 is present and must
    // still be ignored.
    QJsonObject object = half;
    object.insert("backgroundEffect", false);
    QJsonObject unset = frosted;
    unset.remove("fillOpacity");
    const QJsonObject shadow{{"type", "dropShadow"},
                             {"params", QJsonObject{{"dropShadows", QJsonArray{QJsonObject{{"dx", 1}, {"dy", 3}, {"r", 3}}}}}}};

    QTest::newRow("frosted, fill hidden") << QJsonArray{blur(frosted)} << 0.0;
    QTest::newRow("frosted, half fill") << QJsonArray{blur(half)} << 0.5;
    // The blur does not have to be the first filter in the list to be found.
    QTest::newRow("after a shadow") << QJsonArray{shadow, blur(half)} << 0.5;
    // A fill opacity of 3 is limited to 1.
    QTest::newRow("opacity out of range") << QJsonArray{blur(QJsonObject{{"fillOpacity", 3}, {"backgroundEffect", true}})} << 1.0;
    // With the filter switched off, the fill opacity of 0 in its parameters has no effect and the
    // white rectangle stays opaque.
    QTest::newRow("switched off") << QJsonArray{blur(frosted, QJsonObject{{"visible", false}})} << 1.0;
    QTest::newRow("object blur") << QJsonArray{blur(object)} << 1.0;
    QTest::newRow("no fill opacity") << QJsonArray{blur(unset)} << 1.0;
    QTest::newRow("shadow only") << QJsonArray{shadow} << 1.0;
    QTest::newRow("no filters") << QJsonArray{} << 1.0;
}

void TestXdScene::backgroundBlur()
{
    QFETCH(QJsonArray, filters);
    QFETCH(double, opacity);
    // A white frosting rectangle over a red one; the blur is dropped, the
    // white shows at the effect's fill opacity and never hides the red.
    Scene s;
    QJsonObject frost = solidStyle(255, 255, 255);
    if (!filters.isEmpty())
        frost.insert("filters", filters);
    const QJsonObject box{{"type", "rect"}, {"width", 20}, {"height", 20}};
    // The theme gets a colour with the same white as the frosting fill. A link to it would
    // normally be made, which is what the colorLink check below depends on.
    const QString brand = QStringLiteral("c0000000-0000-4000-8000-000000000001");
    // Later in the list is higher up, as in XD.
    QVERIFY(s.load(QJsonArray{shapeNode(2, box, solidStyle(255, 0, 0)), shapeNode(1, box, frost)}, {},
                   QJsonArray{colorElement(brand, "White", rgb(255, 255, 255))}));
    const StyleShapeFill fill = s.appearance(1)->fill();
    QCOMPARE(fill.opacity(), opacity);
    QCOMPARE(fill.color(), QColor(255, 255, 255));
    // A theme colour link would paint the theme's opaque value instead.
    QCOMPARE(fill.colorLink().isNull(), opacity != 1.0);

    // White at the given opacity lies over opaque red. Red and alpha stay at 255 in any case,
    // while green and blue rise with the white: an opacity of 0.5 gives 127.5, so 128 with a
    // tolerance of 1 for rounding in the painter.
    const QRgb pixel = s.paint(20, 20).pixel(10, 10);
    QCOMPARE(qRed(pixel), 255);
    QCOMPARE(qAlpha(pixel), 255);
    QVERIFY2(qAbs(qGreen(pixel) - qRound(255 * opacity)) <= 1, qPrintable(QString::number(qGreen(pixel))));
    QCOMPARE(qBlue(pixel), qGreen(pixel));
}

void TestXdScene::strokesAndBlendModes()
{
    Scene s;
    const QJsonObject box{{"type", "rect"}, {"width", 10}, {"height", 10}};
    const QJsonArray children{
        shapeNode(1, box, QJsonObject{{"stroke", QJsonObject{{"type", "solid"}}}}),
        shapeNode(2, box, QJsonObject{{"stroke", QJsonObject{{"type", "none"}, {"color", rgb(255, 0, 0)}, {"width", 3},
                                                             {"cap", "ROUND"}, {"align", "Inside"}, {"miterLimit", 4}}}}),
        shapeNode(3, box, QJsonObject{{"blendMode", "Multiply"}, {"opacity", 0.25}}),
        shapeNode(4, box, QJsonObject{{"blendMode", "pass-through"}}),
        shapeNode(5, box, QJsonObject{{"stroke", QJsonObject{{"type", "solid"}, {"color", rgb(0, 0, 0)}, {"cap", "butt"},
                                                             {"align", "outside"}}}}),
    };
    QVERIFY(s.load(children));

    // Node 1 names only the type, so these are the values that the importer starts a stroke with.
    const StyleShapeStroke plain = s.appearance(1)->stroke();
    QCOMPARE(plain.cap(), int(StyleShapeStroke::FlatCap));
    QCOMPARE(plain.width(), 1.0);
    QCOMPARE(plain.miterLimit(), 1.0);
    QCOMPARE(plain.alignType(), int(StyleShapeStroke::Central));
    // Without a colour the stroke's fill has the type NoFill, yet it is not marked transparent.
    // That mark comes from the type "none", as node 2 shows.
    QCOMPARE(plain.fill().fillType(), int(StyleShapeFill::NoFill));
    QVERIFY(!plain.fill().isTransparent());

    // A stroke of type "none" is still read in full. Colour, width, cap, alignment and miter limit
    // are all kept, and only its fill is marked transparent.
    const StyleShapeStroke hidden = s.appearance(2)->stroke();
    QCOMPARE(hidden.fill().color(), QColor(255, 0, 0));
    QVERIFY(hidden.fill().isTransparent());
    QCOMPARE(hidden.width(), 3.0);
    QCOMPARE(hidden.cap(), int(StyleShapeStroke::RoundCap));
    QCOMPARE(hidden.alignType(), int(StyleShapeStroke::Inside));
    QCOMPARE(hidden.miterLimit(), 4.0);
    QCOMPARE(hidden.style(), int(StyleShapeStroke::SolidLine));
    QCOMPARE(hidden.join(), int(StyleShapeStroke::MiterJoin));

    // No stroke in the style: the default stroke is set all the same.
    QCOMPARE(s.appearance(3)->stroke(), StyleShapeStroke());
    QCOMPARE(int(s.appearance(3)->composition()), int(IStyleShapeAppearance::Multiply));
    QCOMPARE(s.appearance(3)->opacity(), 0.25);
    // "pass-through" is treated as Normal.
    QCOMPARE(int(s.appearance(4)->composition()), int(IStyleShapeAppearance::Normal));
    QCOMPARE(s.appearance(5)->stroke().cap(), int(StyleShapeStroke::FlatCap));
    QCOMPARE(s.appearance(5)->stroke().alignType(), int(StyleShapeStroke::Outside));

    // The blend table, every name, case ignored.
    const QStringList names{"darken", "multiply", "color-burn", "lighten", "screen", "color-dodge", "overlay",
                            "soft-light", "hard-light", "difference", "exclusion", "hue", "saturation", "color",
                            "luminosity"};
    // Paired with names by position, so both lists must keep the same length and order: darken is
    // 6, luminosity is 17.
    const QList<int> values{6, 3, 9, 7, 4, 8, 5, 11, 10, 12, 13, 14, 15, 16, 17};
    StyleObjectTreeMeta tree;
    tree.reset();
    StyleObject *shape = tree.createRect(QUuid::createUuid(), tree.root());
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(shape);
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(AdobeXdImporter::readBlendMode(QJsonObject{{"blendMode", names.at(i).toUpper()}}, appearance));
        QCOMPARE(int(appearance->composition()), values.at(i));
    }
    QVERIFY(AdobeXdImporter::readBlendMode(QJsonObject{{"blendMode", "normal"}}, appearance));
    // "normal" is accepted, but the composition is not touched: 17 is still there from
    // "luminosity", the last pass of the loop.
    QCOMPARE(int(appearance->composition()), 17);
    // False means that the style has no blend mode at all, not that the name was unknown.
    QVERIFY(!AdobeXdImporter::readBlendMode(QJsonObject{}, appearance));
}

// The model knows a few named line styles, while the file gives lengths. The rows show how
// lengths, measured against the stroke width, are turned into one of the styles.
void TestXdScene::strokeDashes_data()
{
    QTest::addColumn<QJsonValue>("dash");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("style");

    using S = StyleShapeStroke;
    // A null value stands for no dash key: strokeDashes then does not insert it.
    QTest::newRow("none") << QJsonValue() << 2.0 << int(S::SolidLine);
    QTest::newRow("empty") << QJsonValue(QJsonArray{}) << 2.0 << int(S::SolidLine);
    // About 5.9 times the width of 2 counts as a dash. In the row "short against the width", 6 is
    // only 1.5 times the width of 4, and the same kind of even pattern becomes dots.
    QTest::newRow("even dashes") << QJsonValue(QJsonArray{11.8331, 11.8331}) << 2.0 << int(S::DashLine);
    QTest::newRow("round dots") << QJsonValue(QJsonArray{0, 4}) << 2.0 << int(S::DotLine);
    QTest::newRow("short against the width") << QJsonValue(QJsonArray{6, 6}) << 4.0 << int(S::DotLine);
    // One value serves as both dash and gap.
    QTest::newRow("one value repeats") << QJsonValue(QJsonArray{5}) << 1.0 << int(S::DashLine);
    // At a width of 2, the 8 is four widths long and makes the dash, and the 2 is one width long
    // and makes the dot. One more pair of 2 and 4 gives the style with two dots.
    QTest::newRow("dash dot") << QJsonValue(QJsonArray{8, 4, 2, 4}) << 2.0 << int(S::DashDotLine);
    QTest::newRow("dash dot dot") << QJsonValue(QJsonArray{8, 4, 2, 4, 2, 4}) << 2.0 << int(S::DashDotDotLine);
    // A width of 0 gives nothing to measure against; the dashes must still come out as dashes.
    QTest::newRow("no width") << QJsonValue(QJsonArray{3, 3}) << 0.0 << int(S::DashLine);
    // No visible gap is left, so the line is solid.
    QTest::newRow("all gaps") << QJsonValue(QJsonArray{0, 0}) << 2.0 << int(S::SolidLine);
    // A pattern with a negative number, a text or no list at all is dropped as a whole. The stroke
    // itself is still read and comes out solid.
    QTest::newRow("negative") << QJsonValue(QJsonArray{4, -1}) << 2.0 << int(S::SolidLine);
    QTest::newRow("text") << QJsonValue(QJsonArray{"4", 2}) << 2.0 << int(S::SolidLine);
    QTest::newRow("not a list") << QJsonValue(4) << 2.0 << int(S::SolidLine);
}

void TestXdScene::strokeDashes()
{
    QFETCH(QJsonValue, dash);
    QFETCH(double, width);
    QFETCH(int, style);
    QJsonObject stroke{{"type", "solid"}, {"color", rgb(0, 0, 0)}, {"width", width}};
    if (!dash.isNull())
        stroke.insert("dash", dash);
    AdobeXdImporter importer;
    // readStroke changes an existing stroke, so it gets the importer's default stroke as its
    // starting point.
    StyleShapeStroke out = AdobeXdImporter::defaultStroke();
    importer.readStroke(QJsonObject{{"stroke", stroke}}, out);
    QCOMPARE(out.style(), style);
    QCOMPARE(out.width(), width);
}

// A colour is linked to a theme entry when the two are equal. Node 1 uses the brand colour for
// fill and stroke, node 2 misses it by 1 in blue, and node 3 has it on a hidden fill.
void TestXdScene::themeColorLinks()
{
    Scene s;
    const QString brand = QStringLiteral("c0000000-0000-4000-8000-000000000001");
    const QJsonObject box{{"type", "rect"}, {"width", 10}, {"height", 10}};
    const QJsonArray children{
        shapeNode(1, box, QJsonObject{{"fill", QJsonObject{{"type", "solid"}, {"color", rgb(12, 34, 56)}}},
                                      {"stroke", QJsonObject{{"type", "solid"}, {"color", rgb(12, 34, 56)}}}}),
        shapeNode(2, box, QJsonObject{{"fill", QJsonObject{{"type", "solid"}, {"color", rgb(12, 34, 57)}}}}),
        // A transparent fill differs from the theme's value.
        shapeNode(3, box, QJsonObject{{"fill", QJsonObject{{"type", "none"}, {"color", rgb(12, 34, 56)}}}}),
    };
    QVERIFY(s.load(children, {}, QJsonArray{colorElement(brand, "Brand", rgb(12, 34, 56))}));
    QCOMPARE(s.appearance(1)->fill().colorLink(), QUuid::fromString(brand));
    QCOMPARE(s.appearance(1)->stroke().fill().colorLink(), QUuid::fromString(brand));
    QVERIFY(s.appearance(2)->fill().colorLink().isNull());
    QVERIFY(s.appearance(3)->fill().colorLink().isNull());
    // The link is known in both directions: the theme also lists the object as linked.
    QVERIFY(s.tree.theme()->linkedObjects().contains(s.object(1)));
}

// Calls readTransform repeatedly on one object, so each step starts from the position and rotation
// that the step before left. The order of the calls is part of the test.
void TestXdScene::transforms()
{
    StyleObjectTreeMeta tree;
    tree.reset();
    AdobeXdImporter importer;
    importer.tree = &tree;
    StyleObject *object = tree.createRect(QUuid::createUuid(), tree.root());
    StyleRect::cast(object)->setRect(QRectF(0, 0, 20, 10));
    StyleShape *shape = StyleShape::cast(object);
    const QTransform parent = QTransform::fromTranslate(10, 10);
    const QJsonObject node{{"transform", translate(30, 40)}};

    importer.readTransform(node, {}, parent, object);
    // The node's translation is taken relative to the parent: (30, 40) less (10, 10).
    QCOMPARE(shape->position(), QPointF(20, 30));
    QCOMPARE(shape->rotation(), 0.0);

    importer.readTransform(node, QJsonObject{{"rotation", 90}}, parent, object);
    QCOMPARE(shape->rotation(), 90.0);
    // The centre of the 20 x 10 rectangle is (10, 5). Turning the local (0, 0) back by 90 degrees
    // about it gives (5, 15), and adding the move of (20, 30) gives (25, 45).
    QVERIFY(qFuzzyCompare(shape->position().x(), 25.0) && qFuzzyCompare(shape->position().y(), 45.0));

    // A missing rotation keeps the one the object has.
    importer.readTransform(node, {}, parent, object);
    QCOMPARE(shape->rotation(), 90.0);
    importer.readTransform(node, QJsonObject{{"rotation", 0}}, parent, object);
    QCOMPARE(shape->rotation(), 0.0);
    // An explicit rotation of 0 resets the angle, and the position loses the offset that came with
    // the turn.
    QCOMPARE(shape->position(), QPointF(20, 30));

    // The matrix in rows, keyed "0" to "3". The last entries of the first two rows are the
    // translation, (25, 35), which less the parent gives (15, 25). The 7 and 99 of the third row
    // have no effect.
    const QJsonObject matrix{{"transform", QJsonObject{{"0", QJsonArray{1, 0, 0, 25}}, {"1", QJsonArray{0, 1, 0, 35}},
                                                       {"2", QJsonArray{0, 0, 7, 99}}, {"3", QJsonArray{0, 0, 0, 1}}}}};
    importer.readTransform(matrix, {}, parent, object);
    QCOMPARE(shape->position(), QPointF(15, 25));
    // Short rows read as zeros.
    importer.readTransform(QJsonObject{{"transform", QJsonObject{{"0", QJsonArray{1}}, {"1", QJsonArray{0, 1, 0, 5}}}}}, {},
                           QTransform(), object);
    // The first row has only one entry, so its translation counts as 0; the second row gives 5.
    // The parent is the identity here and takes nothing off.
    QCOMPARE(shape->position(), QPointF(0, 5));
    // No keys at all: the identity, less the parent.
    importer.readTransform(QJsonObject{{"transform", QJsonObject{}}}, {}, parent, object);
    QCOMPARE(shape->position(), QPointF(-10, -10));
}

// Crosses four shape types with two ways to learn the angle: stated in the ux block, or to be
// worked out from the matrix alone.
void TestXdScene::rotatedPlacement_data()
{
    QTest::addColumn<QJsonObject>("shape");
    QTest::addColumn<bool>("uxRotation");
    // The same 50 x 30 figure; all but the rectangle lie away from the
    // local (0, 0), so their rect's centre is not their origin.
    const QJsonObject rect{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", 50}, {"height", 30}};
    const QJsonObject path{{"type", "path"}, {"path", "M 100 100 L 150 100 L 150 130 L 100 130 Z"}};
    // The centre (125, 115) with the radii 25 and 15 spans the same box as the path: x from 100 to
    // 150, y from 100 to 130.
    const QJsonObject ellipse{{"type", "ellipse"}, {"cx", 125}, {"cy", 115}, {"rx", 25}, {"ry", 15}};
    QJsonArray points;
    for (const QPointF &p : {QPointF(100, 100), QPointF(150, 100), QPointF(150, 130), QPointF(100, 130)})
        points.append(QJsonObject{{"x", p.x()}, {"y", p.y()}});
    const QJsonObject polygon{{"type", "polygon"}, {"points", points}};
    for (bool ux : {true, false}) {
        const char *suffix = ux ? " with ux rotation" : " matrix only";
        QTest::addRow("rect%s", suffix) << rect << ux;
        QTest::addRow("path%s", suffix) << path << ux;
        QTest::addRow("ellipse%s", suffix) << ellipse << ux;
        QTest::addRow("polygon%s", suffix) << polygon << ux;
    }
}

void TestXdScene::rotatedPlacement()
{
    QFETCH(QJsonObject, shape);
    QFETCH(bool, uxRotation);
    // XD's matrix: turned by 30 degrees, then moved by (200, 300).
    const double angle = qDegreesToRadians(30.0);
    // QTransform maps (1, 0) to (m11, m12), so the cosine and sine in the first row turn the x
    // axis towards positive y, which is clockwise on the screen. The translation comes after the
    // turn.
    const QTransform xd(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 200, 300);
    QJsonObject node = shapeNode(1, shape, solidStyle(255, 0, 0),
                                 uxRotation ? QJsonObject{{"rotation", 30}} : QJsonObject());
    node.insert("transform", QJsonObject{{"a", xd.m11()}, {"b", xd.m12()}, {"c", xd.m21()}, {"d", xd.m22()},
                                         {"tx", xd.dx()}, {"ty", xd.dy()}});
    Scene s;
    QVERIFY(s.load(QJsonArray{node}));
    StyleShape *object = s.shape(1);
    QVERIFY(object);
    // The angle must come out as 30 in both variants, with a small tolerance because it may have
    // passed through sine and cosine.
    QVERIFY(qAbs(object->rotation() - 30.0) < 1e-9);

    // The painter's transform puts every local point where XD's matrix does.
    const QTransform placed = objectTransformTo(object, s.artboard);
    // The rectangle in the shape's own coordinates; for all but the rect rows it starts at (100,
    // 100).
    const QRectF local = object->rect();
    QCOMPARE(local.size(), QSizeF(50, 30));
    for (const QPointF &p : {local.topLeft(), local.topRight(), local.bottomRight(), local.bottomLeft()}) {
        // The distance between the two results for the same point. Checking all four corners
        // covers the turn and the move at once, which the position alone would not.
        const QPointF d = placed.map(p) - xd.map(p);
        QVERIFY2(qAbs(d.x()) < 1e-6 && qAbs(d.y()) < 1e-6,
                 qPrintable(QStringLiteral("(%1, %2) is off by (%3, %4)").arg(p.x()).arg(p.y()).arg(d.x()).arg(d.y())));
    }

    // And it paints there: points well inside the figure, towards each
    // corner, are filled; the spot the unturned figure would cover is not.
    const QImage image = s.paint(400, 800);
    const QPointF c = local.center();
    for (const QPointF &corner : {local.topLeft(), local.topRight(), local.bottomRight(), local.bottomLeft()}) {
        // 60 percent of the way from the centre to the corner. For the ellipse that is 0.36 + 0.36
        // = 0.72 in its equation, below 1, so the same points are inside all four shapes.
        const QPointF inside = c + 0.6 * (corner - c);
        QCOMPARE(pixelAt(image, xd.map(inside)), QRgb(0xffff0000));
    }
    // Three pixels inside the upper right corner of the figure as it would lie if it had only been
    // moved. For the rectangle this is (247, 303), which the turned figure leaves free.
    const QPointF unturned = QPointF(200, 300) + local.topRight() + QPointF(-3, 3);
    QCOMPARE(pixelAt(image, unturned), QRgb(0));
}

// Checks first what the importer notes while it reads stacks, constraints and paddings, then the
// margins that it can work out only when the children of a container are in place.
void TestXdScene::constraintsAndStacks()
{
    Scene s;
    QJsonArray vertical{
        rect(11, 50, 20, translate(0, 0), QJsonObject{{"contentStackMarginAfter", 12}, {"constraintWidth", true}, {"constraintHeight", true}}),
    };
    // Child 21 covers y from 10 to 30 and child 22 from 0 to 40. Together they make the container
    // 40 high, which the margins at the end rely on.
    QJsonArray horizontal{
        rect(21, 30, 20, translate(0, 10)),
        rect(22, 30, 40, translate(40, 0)),
    };
    const QJsonArray children{
        withUx(groupNode(id(10), "V", vertical), QJsonObject{{"contentStackType", "vertical"}}),
        [&] {
            QJsonObject g = withUx(groupNode(id(20), "H", horizontal),
                                   QJsonObject{{"contentStackType", "Horizontal"}, {"constraintWidth", true},
                                               {"contentPadding", QJsonObject{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}}}});
            g.insert("transform", translate(100, 100));
            return g;
        }(),
        rect(30, 10, 10, translate(5, 5), QJsonObject{{"constraintLeft", true}}),
        shapeNode(40, QJsonObject{{"type", "compound"}, {"children", QJsonArray{}}}, {},
                  QJsonObject{{"contentPadding", QJsonObject{{"left", 1}, {"top", 2}, {"right", 3}, {"bottom", 4}}}}),
        shapeNode(41, QJsonObject{{"type", "rect"}, {"width", 1}, {"height", 1}}, {},
                  QJsonObject{{"contentPadding", QJsonObject{{"left", 1}}}}),
    };
    QVERIFY(s.load(children));

    QVERIFY(s.importer.verticalStacks.contains(s.object(10)));
    QVERIFY(s.importer.horizontalStacks.contains(s.object(20)));
    // The node sets constraintWidth, but a horizontal stack does not keep it for itself.
    QVERIFY(!s.shape(20)->constraint().constraintWidth());

    // In a vertical stack a child is aligned to the top, and contentStackMarginAfter becomes its
    // vertical spacing. Its height constraint is dropped although the node sets it; the width
    // constraint, across the stacking direction, is kept.
    const StyleShapeConstraint stacked = s.shape(11)->constraint();
    QCOMPARE(stacked.alignment(), int(StyleShapeConstraint::AlignTop));
    QCOMPARE(stacked.verticalSpacing(), 12.0);
    QVERIFY(!stacked.constraintHeight());
    QVERIFY(stacked.constraintWidth());

    // Outside a stack there is no alignment and no spacing, and the constraints of the node are
    // taken over as they are.
    const StyleShapeConstraint free = s.shape(30)->constraint();
    QCOMPARE(free.alignment(), 0);
    QCOMPARE(free.verticalSpacing(), 0.0);
    QVERIFY(free.constraintLeft());
    QCOMPARE(s.shape(30)->margins(), StyleShapeMargins());

    // The empty compound takes the paddings, in the order left, top, right, bottom, and is
    // recorded as a frame container. Rectangle 41 has a contentPadding too but is not recorded.
    QCOMPARE(IStyleFrame::cast(s.object(40))->paddings(), StyleShapePaddings(1, 2, 3, 4));
    QVERIFY(s.importer.frameContainers.contains(s.object(40)));
    QVERIFY(!s.importer.frameContainers.contains(s.object(41)));

    // Post-processing: the child of the horizontal stack keeps its distance to
    // the top of the container's client area as a margin.
    const StyleShapeConstraint docked = s.shape(21)->constraint();
    QCOMPARE(docked.alignment(), int(StyleShapeConstraint::AlignLeft));
    const QRectF client = s.object(20)->rect();
    // The child's box as it lies in its container: its own rectangle moved by its own transform.
    const QRectF child = objectTransform(s.object(21), false).mapRect(s.object(21)->rect());
    QCOMPARE(s.shape(21)->margins().marginTop(), child.top() - client.top());
    QCOMPARE(s.shape(21)->margins().marginBottom(), client.bottom() - child.bottom());
    // Child 21 starts at 10 and ends at 30 in a container of height 40, so 10 is left on either
    // side. The literal numbers back up the comparisons above, which take both sides from the
    // model.
    QCOMPARE(s.shape(21)->margins().marginTop(), 10.0);
    QCOMPARE(s.shape(21)->margins().marginBottom(), 10.0);
    // Child 22 fills the whole height and leaves no margin.
    QCOMPARE(s.shape(22)->margins().marginTop(), 0.0);
}

void TestXdScene::fonts_data()
{
    QTest::addColumn<QJsonObject>("font");
    // The model's weights do not follow QFont's scale: Light is 200 and drawn at 300, Medium is
    // 600 and drawn at 500, Semibold is 500 and drawn at 600. That is why the stored and the drawn
    // weight have a column each.
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("drawn"); // the QFont weight the text is drawn at

    // 12 from "size" beats 14 from "fontSize". Rows that give neither expect 15.
    QTest::newRow("size beats fontSize") << QJsonObject{{"fontSize", 14}, {"size", 12}} << 400 << 0 << 12.0 << QString()
                                         << 400;
    QTest::newRow("fontFamily") << QJsonObject{{"fontFamily", "Inter"}} << 400 << 0 << 15.0 << "Inter" << 400;
    QTest::newRow("Light") << QJsonObject{{"fontStyle", "Light"}} << 200 << 0 << 15.0 << QString() << 300;
    QTest::newRow("Regular") << QJsonObject{{"fontStyle", "Regular"}} << 400 << 0 << 15.0 << QString() << 400;
    // The style text is split into a weight and a slant, without regard to case: bold gives 700
    // and italic gives the style 1.
    QTest::newRow("bold italic lower case") << QJsonObject{{"style", "bold italic"}} << 700 << 1 << 15.0 << QString()
                                            << 700;
    QTest::newRow("Medium") << QJsonObject{{"fontStyle", "Medium"}} << 600 << 0 << 15.0 << QString() << 500;
    QTest::newRow("Semibold") << QJsonObject{{"fontStyle", "Semibold"}} << 500 << 0 << 15.0 << QString() << 600;
    QTest::newRow("SemiBold") << QJsonObject{{"fontStyle", "SemiBold"}} << 500 << 0 << 15.0 << QString() << 600;
    // "Extra Bold" must not be taken for the "Bold" it contains, which would give 700 instead of
    // 900.
    QTest::newRow("Extra Bold Italic") << QJsonObject{{"style", "Extra Bold Italic"}} << 900 << 1 << 15.0 << QString()
                                       << 900;
    QTest::newRow("Heavy") << QJsonObject{{"style", "Heavy"}} << 800 << 0 << 15.0 << QString() << 800;
    // A style may be a plain number, with blanks around it ignored. 650 is stored as it is, but as
    // it has no drawn weight of its own the text is drawn at 400.
    QTest::newRow("number") << QJsonObject{{"style", " 650 "}} << 650 << 0 << 15.0 << QString() << 400;
    // A word that names no weight falls back to 400.
    QTest::newRow("Condensed") << QJsonObject{{"style", "Condensed"}} << 400 << 0 << 15.0 << QString() << 400;
    QTest::newRow("style beats fontStyle") << QJsonObject{{"style", "Thin"}, {"fontStyle", "Bold"}} << 100 << 0 << 15.0
                                           << QString() << 100;
}

void TestXdScene::fonts()
{
    QFETCH(QJsonObject, font);
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(double, size);
    QFETCH(QString, family);
    QFETCH(int, drawn);
    StyleShapeFont out;
    QVERIFY(AdobeXdImporter::readFont(font, out));
    QCOMPARE(out.weight(), weight);
    QCOMPARE(int(out.style()), style);
    QCOMPARE(out.size(), size);
    QCOMPARE(out.family(), family);
    QCOMPARE(int(out.toFont().weight()), drawn);
}

// Starts with the static readers, then imports eight texts: ranged styles in 1 to 5, and alignment
// and spacing in 6 to 8.
void TestXdScene::texts()
{
    VH_REQUIRE_FONT(Font);
    // Attribute details without an archive.
    StyleShapeFont font;
    // Set before reading, to show below that an empty postscriptName does not erase it.
    font.setPostscriptName("Keep-Me");
    // An object without any font key reads nothing, and the result says so.
    QVERIFY(!AdobeXdImporter::readFont(QJsonObject{}, font));
    QVERIFY(AdobeXdImporter::readFont(QJsonObject{{"postscriptName", ""}, {"textTransform", "titlecase"},
                                                  {"underline", true}, {"letterSpacing", 40}},
                                      font));
    QCOMPARE(font.postscriptName(), QStringLiteral("Keep-Me"));
    QCOMPARE(font.capitalization(), StyleShapeFont::Capitalize);
    QVERIFY(font.underline());
    QCOMPARE(font.letterSpacing(), 40.0);
    QVERIFY(AdobeXdImporter::readFont(QJsonObject{{"textTransform", "capitalize"}}, font));
    QCOMPARE(font.capitalization(), StyleShapeFont::Capitalize);

    StyleThemeFontValue value;
    // Kept for comparison: the fontColor below has a mode but no value, and the fill must stay as
    // it was. The family in the same object is read all the same, so the result is true.
    StyleShapeFill before = value.fill();
    QVERIFY(AdobeXdImporter::readCharacterStyleContent(
        QJsonObject{{"content", QJsonObject{{"fontFamily", Font}, {"fontColor", QJsonObject{{"mode", "HSB"}}}}}}, value));
    QCOMPARE(value.fill(), before);
    QCOMPARE(value.font().family(), Font);
    QVERIFY(!AdobeXdImporter::readCharacterStyleContent(QJsonObject{}, value));

    Scene s;
    const QJsonObject area{{"type", "area"}, {"width", 200}, {"height", 50}};
    const QJsonObject autoHeight{{"type", "autoHeight"}, {"width", 200}};
    const QJsonArray children{
        textNode(1, "Hello world!", area, oneRun(0, 16, 0, 12),
                 QJsonObject{{"rangedStyles", QJsonArray{QJsonObject{{"length", 5}}, QJsonObject{{"length", 0}}}}}),
        textNode(2, "Hello world!", area, oneRun(0, 16, 0, 12),
                 QJsonObject{{"rangedStyles", QJsonArray{QJsonObject{{"length", 5}, {"fontStyle", "Bold"}},
                                                         QJsonObject{{"length", 3}, {"fontFamily", Font}, {"fontSize", 20}, {"fontStyle", "Regular"}}}}}),
        textNode(3, "One" + QString(QChar(0x0B)) + "Two", autoHeight, oneRun(0, 16, 0, 7),
                 QJsonObject{{"rangedStyles", QJsonArray{QJsonObject{{"length", 7}, {"fontStyle", "Bold"}}}}}),
        textNode(4, "abc", area, {}, QJsonObject{{"rangedStyles", QJsonArray{}}}),
        // Lengths past the end of the text are cut at the end.
        textNode(5, "short", area, {}, QJsonObject{{"rangedStyles", QJsonArray{QJsonObject{{"length", 50}, {"fontStyle", "Bold"}},
                                                                               QJsonObject{{"length", 9}, {"fontStyle", "Thin"}}}}}),
    };
    QJsonObject aligned = textNode(6, "x", area, {});
    // The style is copied out, extended and put back. The same copy serves texts 7 and 8, where
    // each insert replaces textAttributes as a whole, so the line height and letter spacing of
    // text 6 do not reach them.
    QJsonObject style = aligned.value("style").toObject();
    style.insert("textAttributes", QJsonObject{{"paragraphAlign", "CENTER"}, {"lineHeight", 24}, {"letterSpacing", 7}});
    aligned.insert("style", style);
    QJsonObject justified = textNode(7, "x", area, {});
    style.insert("textAttributes", QJsonObject{{"paragraphAlign", "justify"}});
    justified.insert("style", style);
    QJsonObject right = textNode(8, "x", area, {});
    style.insert("textAttributes", QJsonObject{{"paragraphAlign", "right"}});
    right.insert("style", style);
    QJsonArray all = children;
    all.append(aligned);
    all.append(justified);
    all.append(right);
    QVERIFY(s.load(all));

    StyleText *t1 = StyleText::cast(s.object(1));
    // The first range covers 5 characters. The last one has the length 0 but runs to the end of
    // the 12 characters, which gives it 7.
    QCOMPARE(t1->blocks().size(), 2);
    QCOMPARE(t1->blocks().at(0).pos, 0);
    QCOMPARE(t1->blocks().at(0).len, 5);
    QCOMPARE(t1->blocks().at(1).pos, 5);
    QCOMPARE(t1->blocks().at(1).len, 7);
    QCOMPARE(t1->textFrame(), StyleTextFrame(StyleTextFrame::Area, 200, 50));
    QCOMPARE(t1->font().family(), Font);
    QCOMPARE(t1->font().size(), 20.0);

    StyleText *t2 = StyleText::cast(s.object(2));
    QCOMPARE(t2->blocks().size(), 2);
    QCOMPARE(t2->blocks().at(0).font.weight(), 700);
    // The last range says 3 and is stretched to the end as well, so no character is left without a
    // block.
    QCOMPARE(t2->blocks().at(1).len, 7);
    // Equal to the style font: no override.
    QVERIFY(t2->blocks().at(1).font.isDefault());

    StyleText *t3 = StyleText::cast(s.object(3));
    // The vertical tab in the raw text becomes a line break.
    QCOMPARE(t3->text(), QStringLiteral("One\nTwo"));
    // One range covers the whole text, so its Bold moves into the text's own font and the
    // remaining block overrides nothing.
    QCOMPARE(t3->blocks().size(), 1);
    QVERIFY(t3->blocks().first().font.isDefault());
    QCOMPARE(t3->font().weight(), 700);
    QCOMPARE(t3->textFrame().type(), StyleTextFrame::AutoHeight);
    // With autoHeight the frame fixes the width only; -1 marks the height as not set.
    QCOMPARE(t3->textFrame().height(), -1.0);
    QCOMPARE(t3->textFrame().width(), 200.0);

    // No ranged style: at most the one plain block that laying the text out adds.
    const QList<StyleTextBlock> plain = StyleText::cast(s.object(4))->blocks();
    // Either result is allowed, because whether the block exists depends on whether the text has
    // been laid out. If it is there, it must cover all three characters and override nothing.
    QVERIFY(plain.size() <= 1);
    if (!plain.isEmpty())
        QVERIFY(plain.first().font.isDefault() && plain.first().pos == 0 && plain.first().len == 3);
    StyleText *t5 = StyleText::cast(s.object(5));
    QCOMPARE(t5->blocks().size(), 2);
    // The first range asks for 50 characters and gets the 5 there are. The second then starts at
    // the end with a length of 0, but is kept as a block.
    QCOMPARE(t5->blocks().at(0).len, 5);
    QCOMPARE(t5->blocks().at(1).pos, 5);
    QCOMPARE(t5->blocks().at(1).len, 0);

    // XD sets text from the top: only the horizontal alignment varies.
    StyleText *t6 = StyleText::cast(s.object(6));
    QCOMPARE(t6->paragraph().align, int(Qt::AlignHCenter | Qt::AlignTop));
    QCOMPARE(t6->paragraph().lineHeight, 24.0);
    QCOMPARE(t6->paragraph().afterSpacing, -1.0);
    // letterSpacing stands among the text attributes in the file, but in the model it belongs to
    // the font.
    QCOMPARE(t6->font().letterSpacing(), 7.0);
    // Justified text has no counterpart here and becomes left-aligned.
    QCOMPARE(StyleText::cast(s.object(7))->paragraph().align, int(Qt::AlignLeft | Qt::AlignTop));
    QCOMPARE(StyleText::cast(s.object(8))->paragraph().align, int(Qt::AlignRight | Qt::AlignTop));
    // No attributes at all: XD's defaults, left and top, not the model's centre.
    StyleTextParagraph plainParagraph;
    plainParagraph.align = int(Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(t1->paragraph(), plainParagraph);
}

// Point text has no frame in the file, so its height and position must be measured from its runs.
// The file gives a baseline for each run, while the model places the text by its top-left corner.
void TestXdScene::pointTextMeasured()
{
    VH_REQUIRE_FONT(Font);
    Scene s;
    const QJsonObject positioned{{"type", "positioned"}};
    // Two runs on one baseline at y = 18. The blank at position 5 belongs to neither run.
    const QJsonArray runs = paragraphOf(QJsonArray{QJsonObject{{"x", 2}, {"y", 18}, {"from", 0}, {"to", 5}},
                                                   QJsonObject{{"x", 60}, {"y", 18}, {"from", 6}, {"to", 11}}});
    QVERIFY(s.load(QJsonArray{textNode(1, "Hello world", positioned, runs), textNode(2, "", positioned, {})}));
    StyleText *text = StyleText::cast(s.object(1));
    QCOMPARE(text->textFrame().type(), StyleTextFrame::AutoWidth);
    QCOMPARE(text->textFrame().width(), -1.0);

    // The expectation comes from the same font, measured here.
    QFont font(Font);
    font.setPixelSize(20);
    // Measured with the font of the imported text, so the expectation holds for whatever font the
    // system really delivers.
    const QFont used = text->font().toFont();
    const QFontMetricsF metrics(used);
    const QSizeF world = metrics.boundingRect(QRectF(QRect()), 0x900, "world").size();
    const double height = qMax(metrics.boundingRect(QRectF(QRect()), 0x900, "Hello").height(), world.height());
    // The runs share a baseline, so the taller one decides, but the height never falls below 20,
    // which the empty text gets too.
    QCOMPARE(text->textFrame().height(), qMax(20.0, height));
    // Moved by the measured top-left shifted up by the ascent.
    QVERIFY(qFuzzyCompare(text->position().x(), 100.0 + 2.0));
    // The first run starts at x = 2, which goes on top of the 100 of the transform. In y, the
    // baseline at 200 + 18 is moved up by the ascent to reach the top of the line.
    QVERIFY(qFuzzyCompare(text->position().y(), 200.0 + 18.0 - metrics.ascent()));

    // No runs: nothing measured, only the ascent moves the text.
    StyleText *empty = StyleText::cast(s.object(2));
    QCOMPARE(empty->textFrame().height(), 20.0);
    QVERIFY(qFuzzyCompare(empty->position().y(), 200.0 - metrics.ascent()));
}

// Point text is shifted after measuring and area text has a fixed frame, so both have to be tested
// with a turn. The ux rotation is the alternative to reading the angle from the matrix.
void TestXdScene::rotatedText_data()
{
    QTest::addColumn<QJsonObject>("frame");
    QTest::addColumn<bool>("uxRotation");
    const QJsonObject positioned{{"type", "positioned"}};
    const QJsonObject area{{"type", "area"}, {"width", 200}, {"height", 50}};
    QTest::newRow("point text, matrix only") << positioned << false;
    QTest::newRow("point text, ux rotation") << positioned << true;
    QTest::newRow("area text, matrix only") << area << false;
}

void TestXdScene::rotatedText()
{
    VH_REQUIRE_FONT(Font);
    QFETCH(QJsonObject, frame);
    QFETCH(bool, uxRotation);
    // The same text twice, once turned by 90 degrees about XD's local (0, 0):
    // every local point of the turned one lands where XD's turn takes the
    // same point of the other.
    const QJsonArray runs = oneRun(2, 18, 0, 5);
    const QTransform xd = QTransform().rotate(90);
    QJsonObject turned = textNode(2, "Hello", frame, runs, uxRotation ? QJsonObject{{"rotation", 90}} : QJsonObject());
    turned.insert("transform", QJsonObject{{"a", xd.m11()}, {"b", xd.m12()}, {"c", xd.m21()}, {"d", xd.m22()},
                                           {"tx", 100}, {"ty", 200}});
    Scene s;
    QVERIFY(s.load(QJsonArray{textNode(1, "Hello", frame, runs), turned}));
    const QTransform plain = objectTransformTo(s.object(1), s.artboard);
    const QTransform placed = objectTransformTo(s.object(2), s.artboard);
    // The angle is found even in the rows where only the matrix holds it.
    QCOMPARE(s.shape(2)->rotation(), 90.0);
    const QRectF local = s.object(2)->rect();
    // Both texts must have the same local rectangle, otherwise the corners compared below would
    // not be the same points.
    QCOMPARE(local, s.object(1)->rect());
    // Read from left to right: moves (100, 200) to the origin, turns by 90 degrees, and moves
    // back. Both texts have (100, 200) as the place of XD's local (0, 0), so this is the turn that
    // takes the first text to the second.
    const QTransform aboutTranslation = QTransform::fromTranslate(-100, -200) * xd * QTransform::fromTranslate(100, 200);
    for (const QPointF &p : {local.topLeft(), local.topRight(), local.bottomRight(), local.bottomLeft()}) {
        const QPointF d = placed.map(p) - aboutTranslation.map(plain.map(p));
        QVERIFY2(qAbs(d.x()) < 1e-6 && qAbs(d.y()) < 1e-6,
                 qPrintable(QStringLiteral("(%1, %2) is off by (%3, %4)").arg(p.x()).arg(p.y()).arg(d.x()).arg(d.y())));
    }
}

// Feeds textRunsBounds hand-made runs, where the braces nest paragraphs, lines and runs. The
// results are compared with one another, so no pixel sizes of the font are assumed.
void TestXdScene::runsBounds()
{
    VH_REQUIRE_FONT(Font);
    QFont font(Font);
    font.setPixelSize(20);
    AdobeXdTextRun a;
    a.x = 0;
    a.y = 10;
    a.from = 0;
    a.to = 5;
    // Copies y as well, so both runs sit on the same baseline.
    AdobeXdTextRun b = a;
    b.x = 100;
    b.from = 6;
    b.to = 11;
    const QString text = QStringLiteral("Hello world");
    const QRectF both = AdobeXdImporter::textRunsBounds(text, font, {{{a, b}}});
    const QRectF first = AdobeXdImporter::textRunsBounds(text, font, {{{a}}});
    const QRectF second = AdobeXdImporter::textRunsBounds(text, font, {{{b}}});
    QCOMPARE(both.left(), first.left());
    QCOMPARE(both.right(), second.right());
    // The box around both runs includes the gap between them: "Hello" ends well before x = 100,
    // where the second run begins.
    QVERIFY(both.width() > first.width() + second.width());
    // Without runs the result is a null rectangle, not an error.
    QVERIFY(AdobeXdImporter::textRunsBounds(text, font, {}).isNull());
    // A run with its own, larger font measures larger.
    AdobeXdTextRun big = a;
    big.font.setFamily(Font);
    // Twice the size of the font passed in, which the run must prefer to that one.
    big.font.setSize(40);
    QVERIFY(AdobeXdImporter::textRunsBounds(text, font, {{{big}}}).width() > first.width());
}

namespace {

const QString SymbolId = QStringLiteral("5e000000-0000-4000-8000-000000000001");
const QString StateA = QStringLiteral("5a000000-0000-4000-8000-00000000000a");
// Used by the master and by its instances alike, since states of the two belong together when they
// have the same id.
const QString StateB = QStringLiteral("5a000000-0000-4000-8000-00000000000b");

// Each symbol made here has the same SymbolId, so what it becomes depends on where it is placed
// and on extraUx, whose keys overwrite the ones set before. Its one child gets the number n * 10 +
// 1: symbol 2 contains 21, which must not be used elsewhere in the scene.
QJsonObject symbolNode(int n, const QString &name, const QJsonObject &extraUx, const QJsonArray &states = {})
{
    QJsonObject ux{{"symbolId", SymbolId}};
    for (auto it = extraUx.begin(); it != extraUx.end(); ++it)
        ux.insert(it.key(), it.value());
    if (!states.isEmpty())
        ux.insert("states", states);
    QJsonObject node = groupNode(id(n), name, QJsonArray{rect(n * 10 + 1, 40, 20)}, ux);
    node.insert("transform", translate(0, 0));
    return node;
}

// A state is a group without children and with an empty id of its own; stateId in the ux block is
// what identifies it.
QJsonObject stateNode(const QString &stateId, const QString &name, const QJsonObject &extraUx = {})
{
    QJsonObject ux{{"stateId", stateId}};
    for (auto it = extraUx.begin(); it != extraUx.end(); ++it)
        ux.insert(it.key(), it.value());
    return groupNode(QString(), name, QJsonArray{}, ux);
}

} // namespace

// Imports one symbol in the library and three uses of it on the artboard, then checks which role
// each one gets and which states the master holds.
void TestXdScene::symbolsAndStates()
{
    Scene s;
    const QJsonArray symbols{symbolNode(1, "Primary", QJsonObject{{"modTime", "1234"}, {"markedForExport", true}},
                                        QJsonArray{stateNode(StateA, "Hover", QJsonObject{{"componentType", "component"}}),
                                                   stateNode(StateB, "Pressed", QJsonObject{{"width", 0}, {"height", 0}})})};
    const QJsonArray children{
        symbolNode(2, "Linked", QJsonObject{{"isMaster", true}}, QJsonArray{stateNode(StateB, "Pressed")}),
        symbolNode(3, "Plain", {}),
        // Both symbol and repeat grid: a component only.
        symbolNode(4, "Both", QJsonObject{{"repeatGrid", QJsonObject{{"width", 10}}}}),
    };
    QVERIFY(s.load(children, symbols));

    StyleComponentMeta *master = StyleComponentMeta::cast(s.object(1));
    QVERIFY(master);
    QCOMPARE(master->role(), int(StyleComponentMeta::Master));
    QCOMPARE(master->parent(), s.tree.object(s.tree.components()));
    QCOMPARE(master->componentId(), QUuid::fromString(SymbolId));
    // modTime is text in the file and a number in the model.
    QCOMPARE(master->metainfo().mod, 1234);
    QVERIFY(master->metainfo().ForExport);
    // The node lists two states. The third is the default state, which is put in front, bears the
    // symbol's own id and is the active one.
    QCOMPARE(master->states().size(), 3);
    QCOMPARE(master->states().at(0)->stateId(), QUuid::fromString(SymbolId));
    QCOMPARE(master->states().at(1)->name(), QStringLiteral("Hover"));
    QCOMPARE(master->states().at(2)->name(), QStringLiteral("Pressed"));
    QCOMPARE(master->activeState(), master->states().at(0));
    // "component" forces a frame, shrunk from -1 by -1 to 0 by 0.
    QVERIFY(master->states().at(1)->isFrame());
    QCOMPARE(master->states().at(1)->size(), QSizeF(0, 0));
    // The default state's content measures what it measures: no fixed frame.
    QVERIFY(!master->states().at(0)->isFrame());
    // The symbol's own rectangle has moved into the default state.
    QCOMPARE(StyleObject::childCount(master->states().at(0)), 1);

    StyleComponentMeta *linked = StyleComponentMeta::cast(s.object(2));
    StyleComponentMeta *plain = StyleComponentMeta::cast(s.object(3));
    // isMaster on a node of the artboard makes it a linked instance. The role of master is held by
    // the symbol in the library.
    QCOMPARE(linked->role(), int(StyleComponentMeta::LinkedInstance));
    QCOMPARE(plain->role(), int(StyleComponentMeta::Instance));
    QCOMPARE(linked->componentId(), master->componentId());
    QCOMPARE(plain->componentId(), master->componentId());
    // The symbol id takes precedence over the repeat grid: node 4 is a component and not a grid.
    QCOMPARE(s.object(4)->kind(), int(StyleObjectKind::Component));
    // This list of the importer's is empty again when the import is over.
    QCOMPARE(s.importer.components.size(), 0);
}

// Covers three kinds of group that do not stay plain groups: a repeat grid, a group with a clip
// path, and a copy that refers to another object through syncSourceGuid.
void TestXdScene::gridsMasksAndCopies()
{
    Scene s;
    // Kept in the library, not in the artwork. Both shapes become children of the group that
    // refers to "clip1".
    const QJsonObject clipPaths{{"clip1", QJsonObject{{"children", QJsonArray{rect(51, 10, 10), rect(52, 5, 5)}}}}};
    QJsonObject grid = groupNode(id(30), "Grid", QJsonArray{rect(31, 10, 10), rect(32, 10, 10), rect(33, 10, 10)},
                                 QJsonObject{{"repeatGrid", QJsonObject{{"width", 300}, {"height", 100}, {"paddingX", 4}, {"paddingY", 6}}},
                                             {"constraintWidth", true}, {"constraintHeight", true}});
    QJsonObject masked = groupNode(id(50), "Masked", QJsonArray{rect(53, 40, 40)});
    masked.insert("style", QJsonObject{{"clipPath", QJsonObject{{"ref", "clip1"}}}});
    QJsonObject unknownClip = groupNode(id(60), "NoClip", QJsonArray{rect(61, 4, 4)});
    unknownClip.insert("style", QJsonObject{{"clipPath", QJsonObject{{"ref", "nothing"}}}});
    QJsonObject stack = withUx(groupNode(id(70), "Stack", QJsonArray{rect(71, 10, 10)}),
                               QJsonObject{{"contentStackType", "horizontal"}});
    // Copies: read before their sources appear only when the source is made
    // first, so they come earlier in the array (walked from the end).
    const QJsonObject copy{{"type", "syncref"}, {"guid", id(80)}, {"syncSourceGuid", id(70)},
                           {"group", QJsonObject{{"children", QJsonArray{rect(81, 6, 6)}}}}, {"transform", translate(200, 0)}};
    const QJsonObject containerCopy{{"type", "syncref"}, {"guid", id(90)},
                                    {"syncSourceGuid", "FF000000-0000-0000-0000-000000000001"}};
    const QJsonObject missingCopy{{"type", "syncref"}, {"guid", id(91)}, {"syncSourceGuid", id(999)}};
    QVERIFY(s.load(QJsonArray{containerCopy, missingCopy, copy, stack, unknownClip, masked, grid}, {}, {}, clipPaths));

    StyleGrid *g = StyleGrid::cast(s.object(30));
    QVERIFY(g);
    // The first of the three listed cells is the template, and the other two are not imported. The
    // grid repeats the template itself.
    QCOMPARE(StyleObject::childCount(g), 1);
    QVERIFY(s.object(31));
    QVERIFY(!s.object(32) && !s.object(33));
    // The node sets both size constraints, and the grid drops both.
    QVERIFY(!g->constraint().constraintWidth() && !g->constraint().constraintHeight());
    QCOMPARE(g->gridSize(), QSizeF(300, 100));
    QCOMPARE(g->gridPaddingX(), 4.0);
    QCOMPARE(g->gridPaddingY(), 6.0);

    StyleMask *mask = StyleMask::cast(s.object(50));
    QVERIFY(mask);
    // The two clip shapes count as masks, and rectangle 53 is the content, which makes three
    // children in total.
    QCOMPARE(mask->maskCount(), 2);
    QCOMPARE(StyleObject::childCount(mask), 3);
    QVERIFY(mask->isMaskChild(s.object(51)) && mask->isMaskChild(s.object(52)));
    QVERIFY(!mask->isMaskChild(s.object(53)));
    // A clip path that is not in the library leaves an ordinary group.
    QCOMPARE(s.object(60)->kind(), int(StyleObjectKind::Group));

    StyleObject *copied = s.object(80);
    QVERIFY(copied);
    QCOMPARE(copied->kind(), int(StyleObjectKind::Group));
    // The copy has no name of its own and takes over the kind, the name and the role as a stack
    // from object 70.
    QCOMPARE(copied->name(), QStringLiteral("Stack"));
    QVERIFY(s.importer.horizontalStacks.contains(copied));
    QVERIFY(s.importer.frameContainers.contains(copied));
    // The children come from the copy's own group, not from the source. They are still treated as
    // children of a horizontal stack, which is why 81 is aligned to the left.
    QCOMPARE(s.object(81)->parent(), copied);
    QCOMPARE(s.shape(81)->constraint().alignment(), int(StyleShapeConstraint::AlignLeft));
    QCOMPARE(StyleShape::cast(copied)->position(), QPointF(200, 0));
    // The tree's own containers are never copied; missing sources are skipped.
    QVERIFY(!s.object(90));
    QVERIFY(!s.object(91));
    QCOMPARE(StyleObject::childCount(s.tree.object(s.tree.artboards())), 2);
}

// Both rows hold the same content and paddings. Only the cell size differs, and the expected step
// is cell plus padding in each direction.
void TestXdScene::repeatGridStep_data()
{
    QTest::addColumn<QJsonObject>("repeatGrid");
    QTest::addColumn<QSizeF>("step");
    // The cell's content measures 50 x 28.7; XD's cell is 50 x 30.
    const QJsonObject area{{"width", 120}, {"height", 400}, {"paddingX", 8}, {"paddingY", 10}};
    QJsonObject cell = area;
    cell.insert("cellWidth", 50);
    cell.insert("cellHeight", 30);
    // 50 + 8 = 58 across and 30 + 10 = 40 down.
    QTest::newRow("cell size of the file") << cell << QSizeF(58, 40);
    // With no cell size the content is measured instead: 28.7 + 10 = 38.7 down.
    QTest::newRow("no cell size: measured content") << area << QSizeF(58, 38.7);
}

// Checks the step in the model first and then in a painted image, far down the grid, where a small
// error in the step has added up.
void TestXdScene::repeatGridStep()
{
    QFETCH(QJsonObject, repeatGrid);
    QFETCH(QSizeF, step);
    QJsonObject content = shapeNode(31, QJsonObject{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", 50}, {"height", 28.7}},
                                    solidStyle(255, 0, 0));
    content.insert("transform", translate(0, 0));
    QJsonObject cell = groupNode(id(32), "Cell", QJsonArray{content});
    cell.insert("transform", translate(0, 0));
    // XD lists every cell; only the first is the template.
    QJsonObject grid = groupNode(id(30), "Grid", QJsonArray{cell, cell}, QJsonObject{{"repeatGrid", repeatGrid}});
    grid.insert("transform", translate(100, 50));
    Scene s;
    QVERIFY(s.load(QJsonArray{grid}));

    StyleGrid *g = StyleGrid::cast(s.object(30));
    QVERIFY(g);
    QCOMPARE(g->gridSize(), QSizeF(120, 400));
    QCOMPARE(g->gridPaddingX(), 8.0);
    QCOMPARE(g->gridPaddingY(), 10.0);
    const QRectF cellRect = g->cellRect();
    QCOMPARE(cellRect.topLeft(), QPointF(0, 0));
    // Compares with a tolerance, because 28.7 and 38.7 have no exact double value.
    QVERIFY(qAbs(cellRect.width() + g->gridPaddingX() - step.width()) < 1e-9);
    QVERIFY(qAbs(cellRect.height() + g->gridPaddingY() - step.height()) < 1e-9);
    // 120 / 58 is a little over 2, and the column that has begun counts, so there are 3. The rows
    // follow the same rule: 10 at a step of 40, 11 at 38.7.
    QCOMPARE(g->columns(), 3);
    QCOMPARE(g->rows(), qCeil(400 / step.height()));

    // Row 8, column 1 is where the step puts it: filled from its top to the
    // content's bottom, empty just above it and just below.
    const QImage image = s.paint(400, 800);
    // The two steps differ by 1.3 per row, which makes 10.4 by row 8. The top of that cell lies at
    // y = 370 with a step of 40 and at 359.6 with 38.7, so a wrong step misses the points below.
    const QPointF cell81 = QPointF(100, 50) + QPointF(step.width(), 8 * step.height());
    QCOMPARE(pixelAt(image, cell81 + QPointF(25, 1)), QRgb(0xffff0000));
    // The content is 28.7 high: 27.5 is still inside it, and 30 lies in the gap below.
    QCOMPARE(pixelAt(image, cell81 + QPointF(25, 27.5)), QRgb(0xffff0000));
    QCOMPARE(pixelAt(image, cell81 + QPointF(25, -1.5)), QRgb(0));
    QCOMPARE(pixelAt(image, cell81 + QPointF(25, 30)), QRgb(0));
}

// Checks what the importer can settle only when all objects exist: group names in front of
// component names, links between states, and paddings that an instance takes from its master.
void TestXdScene::postProcessing()
{
    Scene s;
    const QString buttons = QStringLiteral("b0000000-0000-4000-8000-000000000001");
    // The group lists only the master's id; the instances are reached through their master.
    const QJsonArray groups{QJsonObject{{"id", buttons}, {"name", "Buttons"}, {"parentId", "groupComponents"},
                                        {"elementIds", QJsonArray{id(1)}}}};
    // Only Pressed has paddings, and the instance's Pressed below is given none, so paddings found
    // there must have come from here.
    QJsonObject master = symbolNode(1, "Primary", {},
                                    QJsonArray{stateNode(StateA, "Hover"),
                                               stateNode(StateB, "Pressed", QJsonObject{{"contentPadding", QJsonObject{{"left", 8}, {"top", 4}, {"right", 8}, {"bottom", 4}}}})});
    const QJsonArray children{
        symbolNode(2, "Instance", {}, QJsonArray{stateNode(StateB, "Pressed")}),
        symbolNode(3, "Buttons / Secondary", {}),
    };
    QVERIFY(s.load(children, QJsonArray{master}, {}, {}, {}, groups));

    StyleComponentMeta *m = StyleComponentMeta::cast(s.object(1));
    StyleComponentMeta *instance = StyleComponentMeta::cast(s.object(2));
    QCOMPARE(m->name(), QStringLiteral("Buttons / Primary"));
    QCOMPARE(instance->name(), QStringLiteral("Buttons / Instance"));
    // The name already starts with the group, and the prefix is not added a second time.
    QCOMPARE(s.object(3)->name(), QStringLiteral("Buttons / Secondary"));

    // The master's default state links to each other state.
    StyleComponentState *d = m->states().at(0);
    // The master has three states, so the default one has two others to link to.
    const QList<QUuid> fromDefault = m->inheritedValues(d->uuid());
    QCOMPARE(fromDefault.size(), 2);
    QVERIFY(fromDefault.contains(m->states().at(1)->uuid()));
    QVERIFY(fromDefault.contains(m->states().at(2)->uuid()));

    // The instance's states link back to the master's states of the same id.
    const QList<StyleComponentState *> own = instance->states();
    QVERIFY(own.size() >= 2);
    // The default states are linked to each other like the listed ones.
    QVERIFY(instance->inheritedValues(d->uuid()).contains(own.at(0)->uuid()));
    // Found by its id and not by its place, as the instance lists one state where the master lists
    // two.
    StyleComponentState *pressed = StyleComponent::stateById(instance, QUuid::fromString(StateB));
    QVERIFY(pressed);
    // Index 2 in the master is Pressed, after the default state and Hover.
    QVERIFY(instance->inheritedValues(m->states().at(2)->uuid()).contains(pressed->uuid()));

    // Paddings follow the master's state at the same index.
    QCOMPARE(pressed->paddings(), StyleShapePaddings(8, 4, 8, 4));
}

// Fonts and painting need a GUI application, so the main function that creates one is used here.
QTEST_MAIN(TestXdScene)
#include "tst_xdscene.moc"
