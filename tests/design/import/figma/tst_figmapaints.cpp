/*
 * Checks how FigmaImporter turns fill paints, strokes, opacity, blend modes, images and colour
 * variables of a Figma document into the appearance of style objects. Small JSON nodes are built
 * by the helpers at the top, written to a temporary .fig file, imported into a fresh
 * StyleObjectTreeMeta, and the resulting object is looked up by its local id and compared.
 * Table-driven tests take their rows from the matching _data slot and import one rectangle per
 * row. The colour variable test skips the file and hands the canvas JSON straight to the importer.
 * The tests share just the temporary directory and a file counter, so they do not depend on the
 * order they run in.
 */
#include "FigmaNodeFixtures.h"

#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleRect.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace FigmaNodes;

namespace {

// Every gradient gets the same two stops: opaque red at 0 and half-transparent blue at 0.75. The
// last stop deliberately sits short of 1 and has its own alpha, so the stop checks in gradients()
// notice a position or an alpha that gets lost.
QJsonObject gradient(const char *type, const QJsonObject &transform = {})
{
    QJsonObject paint{{QStringLiteral("type"), QString::fromLatin1(type)},
                      {QStringLiteral("stops"),
                       QJsonArray{QJsonObject{{QStringLiteral("color"), color(1, 0, 0)},
                                              {QStringLiteral("position"), 0}},
                                  QJsonObject{{QStringLiteral("color"), color(0, 0, 1, 0.5)},
                                              {QStringLiteral("position"), 0.75}}}}};
    // Tests the object for keys, not for values, so the key is left out for the default argument.
    // That is how a row says "no transform at all", as opposed to an identity matrix.
    if (!transform.isEmpty())
        paint.insert(QStringLiteral("transform"), transform);
    return paint;
}

// The hash is a list of byte values, while the archive names its images in hex, so a test has to
// keep both in step: {1, 171, 255} belongs to the entry "01abff". The 64 by 32 size is only
// declared here; it is what imagePaints() expects back as texture width and height.
QJsonObject imagePaint(const QJsonArray &hash, const QString &name, const QString &scaleMode = QString())
{
    QJsonObject paint{{QStringLiteral("type"), QStringLiteral("IMAGE")},
                      {QStringLiteral("image"), QJsonObject{{QStringLiteral("hash"), hash},
                                                             {QStringLiteral("name"), name}}},
                      {QStringLiteral("originalImageWidth"), 64},
                      {QStringLiteral("originalImageHeight"), 32}};
    // Without a mode the key is absent rather than an empty string, so the importer sees a paint
    // that says nothing about scaling.
    if (!scaleMode.isEmpty())
        paint.insert(QStringLiteral("imageScaleMode"), scaleMode);
    return paint;
}

// Takes extra by value because it adds to it. The local id doubles as the handle with which the
// tests find the imported object again, so ids must differ within one document.
QJsonObject rect(int local, const QString &position, QJsonObject extra)
{
    // insert() replaces an existing key, so a size passed in extra would be overwritten by 10 by
    // 10.
    extra.insert(QStringLiteral("size"), vec(10, 10));
    return node(local, "ROUNDED_RECTANGLE", QStringLiteral("R%1").arg(local), 1, position, extra);
}

// False for infinity and for NaN in either coordinate. An ordinary comparison would not do, as NaN
// compares unequal to everything, itself included.
bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

// Qt Test runs each private slot as a test, calling the slot with the same name plus _data first
// to fill its table. Helpers therefore have to stay outside the slots section, or they would be
// taken for tests.
class tst_FigmaPaints : public QObject
{
    Q_OBJECT

private:
    // Does the full round trip through an archive on disk. The caller owns the tree and must keep
    // it while it uses the objects found in it; the importer itself is gone when this returns, so
    // a test that needs the importer's own tables has to create one itself, as colorVariables()
    // does.
    bool import(StyleObjectTreeMeta &tree, const QJsonArray &nodes,
                const QList<QPair<QString, QByteArray>> &images = {})
    {
        // The counter goes up before use, giving paints1.fig, paints2.fig and so on. Each import
        // thus writes a file of its own, also for the many rows of one table.
        const QString file = m_dir.filePath(QStringLiteral("paints%1.fig").arg(++m_count));
        if (!writeFig(file, page(nodes), {}, images))
            return false;
        FigmaImporter importer(0, false, false, nullptr);
        return importer.import(&tree, file);
    }

    // Imports a single rectangle with local id 2 and returns its appearance. A failed import gives
    // null, so each caller checks the pointer before it reads from it.
    IStyleShapeAppearance *importOne(StyleObjectTreeMeta &tree, const QJsonObject &extra)
    {
        if (!import(tree, {rect(2, QStringLiteral("a"), extra)}))
            return nullptr;
        return IStyleShapeAppearance::cast(objectOf(tree, 2));
    }

    // Removes the directory with all written files when the test object is destroyed. One instance
    // serves all slots, which is why the file names need the counter.
    QTemporaryDir m_dir;
    int m_count = 0;

private slots:
    void fills_data();
    void fills();
    void opacityAndBlendMode_data();
    void opacityAndBlendMode();
    void gradients_data();
    void gradients();
    void degenerateGradientTransforms_data();
    void degenerateGradientTransforms();
    void imagePaints();
    void imageNamesFollowTheirPaints_data();
    void imageNamesFollowTheirPaints();
    void failedImageRenamesNothing();
    void strokes_data();
    void strokes();
    void evenOddFillKeepsStroke();
    void colorVariables();
};

// The type column holds the bare number of the fill type. The colour column is an invalid QColor
// where no colour may be set, which differs from black: an imported black would fail the row.
void tst_FigmaPaints::fills_data()
{
    QTest::addColumn<QJsonValue>("paints");
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<double>("opacity");

    const QJsonObject red = solid(color(1, 0, 0));
    const QJsonObject blue = solid(color(0, 0, 1));
    // The paints are not blended: of red and blue only the later one, blue, remains.
    QTest::newRow("last paint wins") << QJsonValue(QJsonArray{red, blue}) << 1 << QColor(0, 0, 255) << false << 1.0;
    // A hidden paint still hands over its colour. Only the transparent flag records that it is not
    // shown, so red is expected along with true.
    QTest::newRow("invisible paint")
        << QJsonValue(QJsonArray{solid(color(1, 0, 0), {{QStringLiteral("visible"), false}})}) << 1
        << QColor(255, 0, 0) << true << 1.0;
    // Colour alpha and paint opacity stay apart. The alpha 0.5 becomes 128 of 255, since 127.5
    // rounds up, and the paint's 0.5 is kept as the fill's opacity; multiplied into the colour it
    // would give an alpha of about 64.
    QTest::newRow("paint opacity")
        << QJsonValue(QJsonArray{solid(color(0, 1, 0, 0.5), {{QStringLiteral("opacity"), 0.5}})}) << 1
        << QColor(0, 255, 0, 128) << false << 0.5;
    // A paint without image data still sets a fill type, and the other values stay at their
    // defaults.
    QTest::newRow("video") << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("VIDEO")}}})
                           << 3 << QColor() << false << 1.0;
    QTest::newRow("emoji leaves type")
        << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("EMOJI")}}}) << 0 << QColor()
        << false << 1.0;
    // The last paint counts even if its type is not known: the red paint before it is no fallback,
    // so the colour stays invalid. Unlike a shape without paints, the fill is no longer
    // transparent.
    QTest::newRow("unknown type")
        << QJsonValue(QJsonArray{red, QJsonObject{{QStringLiteral("type"), QStringLiteral("NOISE")}}}) << 0
        << QColor() << false << 1.0;
    // No paints, or an empty list, leave the fill the object was made with.
    QTest::newRow("no paints") << QJsonValue() << 0 << QColor() << true << 1.0;
    QTest::newRow("empty paints") << QJsonValue(QJsonArray()) << 0 << QColor() << true << 1.0;
}

void tst_FigmaPaints::fills()
{
    QFETCH(QJsonValue, paints);
    QFETCH(int, type);
    QFETCH(QColor, colour);
    QFETCH(bool, transparent);
    QFETCH(double, opacity);

    QJsonObject extra;
    // Tells two rows apart: a null value leaves the key out of the node, while an empty array is
    // not null and is written as an empty list.
    if (!paints.isNull())
        extra.insert(QStringLiteral("fillPaints"), paints);
    StyleObjectTreeMeta tree;
    IStyleShapeAppearance *appearance = importOne(tree, extra);
    QVERIFY(appearance);
    const StyleShapeFill &fill = appearance->fill();
    QCOMPARE(fill.fillType(), type);
    QCOMPARE(fill.color(), colour);
    QCOMPARE(fill.isTransparent(), transparent);
    QCOMPARE(fill.opacity(), opacity);
    if (type == StyleShapeFill::Texture)
        QVERIFY(fill.texture().uid().isNull());
}

// The last column is the number of the composition mode. Rows about opacity set no blend mode and
// expect 0, and rows about blend modes set no opacity and expect 1.0, so each also pins the
// default of the other property.
void tst_FigmaPaints::opacityAndBlendMode_data()
{
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("composition");

    // Opacity is rounded to thousandths: 0.12345 becomes 0.123, and in the next row 0.9996 becomes
    // 1.000.
    QTest::newRow("three decimals") << QJsonObject{{QStringLiteral("opacity"), 0.12345}} << 0.123 << 0;
    QTest::newRow("rounds up to one") << QJsonObject{{QStringLiteral("opacity"), 0.9996}} << 1.0 << 0;
    // Scaled by a thousand this is 1e33, which fits no integer type, so the value has to be
    // limited to the range 0 to 1 before any rounding that goes through an integer.
    QTest::newRow("huge opacity is one") << QJsonObject{{QStringLiteral("opacity"), 1e30}} << 1.0 << 0;
    QTest::newRow("negative opacity is zero") << QJsonObject{{QStringLiteral("opacity"), -5}} << 0.0 << 0;
    QTest::newRow("multiply") << QJsonObject{{QStringLiteral("blendMode"), QStringLiteral("MULTIPLY")}} << 1.0
                              << int(IStyleShapeAppearance::Multiply);
    // Covers two rules at once: the lower-case spelling is accepted, and linear burn, for which
    // ColorBurn is expected, shares its mode.
    QTest::newRow("linear burn") << QJsonObject{{QStringLiteral("blendMode"), QStringLiteral("linear_burn")}} << 1.0
                                 << int(IStyleShapeAppearance::ColorBurn);
    QTest::newRow("pass through") << QJsonObject{{QStringLiteral("blendMode"), QStringLiteral("PASS_THROUGH")}}
                                  << 1.0 << int(IStyleShapeAppearance::PassThrough);
    // A blend mode that has no counterpart falls back to Normal and does not make the import fail.
    QTest::newRow("unknown") << QJsonObject{{QStringLiteral("blendMode"), QStringLiteral("PLUS_LIGHTER")}} << 1.0
                             << int(IStyleShapeAppearance::Normal);
}

void tst_FigmaPaints::opacityAndBlendMode()
{
    QFETCH(QJsonObject, extra);
    QFETCH(double, opacity);
    QFETCH(int, composition);

    StyleObjectTreeMeta tree;
    IStyleShapeAppearance *appearance = importOne(tree, extra);
    QVERIFY(appearance);
    QCOMPARE(appearance->opacity(), opacity);
    QCOMPARE(int(appearance->composition()), composition);
}

// The expected points follow from applying the inverse of the paint's matrix to fixed points of
// the unit square: (0, 0.5) and (1, 0.5) for a linear axis, (0.5, 0.5) for a centre. Columns that
// do not belong to a gradient's type expect zero, so values left over in them are noticed.
void tst_FigmaPaints::gradients_data()
{
    QTest::addColumn<QJsonObject>("paint");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("angle");

    const QJsonObject identity = matrix(1, 0, 0, 0, 1, 0);
    QTest::newRow("linear identity") << gradient("GRADIENT_LINEAR", identity) << 0 << QPointF(0, 0.5)
                                     << QPointF(1, 0.5) << QPointF() << 0.0 << 0.0;
    // A missing transform has to act like the identity, hence the same numbers as in the row
    // above.
    QTest::newRow("linear without transform") << gradient("GRADIENT_LINEAR") << 0 << QPointF(0, 0.5)
                                              << QPointF(1, 0.5) << QPointF() << 0.0 << 0.0;
    // The inverse halves x, which moves the centre from (0.5, 0.5) to (0.25, 0.5). The half axes
    // become 0.25 along x and 0.5 along y, and the single radius expected is the 0.5.
    QTest::newRow("radial scaled in x") << gradient("GRADIENT_RADIAL", matrix(2, 0, 0, 0, 1, 0)) << 1 << QPointF()
                                        << QPointF() << QPointF(0.25, 0.5) << 0.5 << 0.0;
    QTest::newRow("diamond is radial") << gradient("GRADIENT_DIAMOND", identity) << 1 << QPointF() << QPointF()
                                       << QPointF(0.5, 0.5) << 0.5 << 0.0;
    QTest::newRow("angular identity") << gradient("GRADIENT_ANGULAR", identity) << 2 << QPointF() << QPointF()
                                      << QPointF(0.5, 0.5) << 0.0 << 0.0;
    // Turned by 45 degrees: the axis points down to the right.
    const double c = std::sqrt(0.5);
    // The inverse of this rotation is its transpose. It takes the centre (0.5, 0.5) to (0, 0.7071)
    // and the axis end (1, 0.5) to (0.3536, 1.0607). The difference is 0.3536 in both x and y, and
    // as y grows downwards this is -45 degrees when counter-clockwise counts as positive.
    QTest::newRow("angular turned")
        << gradient("GRADIENT_ANGULAR", matrix(c, c, 0, -c, c, 0)) << 2 << QPointF() << QPointF()
        << QPointF(0, std::sqrt(0.5)) << 0.0 << -45.0;
}

void tst_FigmaPaints::gradients()
{
    QFETCH(QJsonObject, paint);
    QFETCH(int, type);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(double, angle);

    StyleObjectTreeMeta tree;
    IStyleShapeAppearance *appearance = importOne(tree, {{QStringLiteral("fillPaints"), QJsonArray{paint}}});
    QVERIFY(appearance);
    QCOMPARE(appearance->fill().fillType(), int(StyleShapeFill::Gradient));
    QVERIFY(!appearance->fill().isTransparent());
    const StyleShapeGradient &g = appearance->fill().gradient();
    QCOMPARE(g.type(), type);
    // Points are fractions of the shape's box, so the expected values hold without regard to the
    // 10 by 10 size that rect() sets.
    QCOMPARE(g.units(), int(StyleShapeGradient::ObjectBoundingBox));
    // Compares by distance, because inverting a matrix with sqrt(0.5) in it may leave a tiny
    // remainder where the table says 0.
    auto near = [](const QPointF &a, const QPointF &b) { return QLineF(a, b).length() < 1e-6; };
    QVERIFY2(near(g.p1(), p1), qPrintable(QStringLiteral("p1 %1,%2").arg(g.p1().x()).arg(g.p1().y())));
    QVERIFY(near(g.p2(), p2));
    QVERIFY2(near(g.center(), centre), qPrintable(QStringLiteral("c %1,%2").arg(g.center().x()).arg(g.center().y())));
    QVERIFY(qAbs(g.radius() - radius) < 1e-6);
    QVERIFY2(qAbs(g.angle() - angle) < 1e-4, qPrintable(QString::number(g.angle())));
    // A radial gradient must have its focal point on the centre, or the colours would spread
    // off-centre.
    if (type == StyleShapeGradient::Radial)
        QVERIFY(near(g.focal(), centre));
    // Exactly the two stops of gradient(): none is added at 1 although the last one ends at 0.75.
    QCOMPARE(g.stops().size(), 2);
    QCOMPARE(g.stops().at(0).second, QColor(255, 0, 0));
    QVERIFY(qAbs(g.stops().at(1).first - 0.75) < 1e-6);
    // The tolerance is tighter than one step of an 8-bit alpha: 128 of 255 is 0.50196 and would
    // miss 0.5 by almost 0.002. Stop colours therefore have to keep more precision than the 128
    // expected for a solid paint in fills_data().
    QVERIFY(qAbs(g.stops().at(1).second.alphaF() - 0.5) < 1e-3);
}

// Both matrices have no inverse. For zero this is plain; for flat the determinant is 1 * 1 - 1 * 1
// = 0, although no coefficient that matters for it is zero, so a test for an all-zero matrix alone
// would not catch it.
void tst_FigmaPaints::degenerateGradientTransforms_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QJsonObject>("transform");

    const QJsonObject zero = matrix(0, 0, 0, 0, 0, 0);
    const QJsonObject flat = matrix(1, 1, 0, 1, 1, 0);
    for (const char *type : {"GRADIENT_LINEAR", "GRADIENT_RADIAL", "GRADIENT_ANGULAR"}) {
        // The tag is built in a temporary that lives until the end of the statement, which is
        // enough because newRow() copies the name.
        QTest::newRow(QByteArray(type).append(" zero").constData()) << QByteArray(type) << zero;
        QTest::newRow(QByteArray(type).append(" flat").constData()) << QByteArray(type) << flat;
    }
}

// No particular geometry is expected here, only that dividing by a zero determinant leaves no
// infinity or NaN in the model, that the fill is still a gradient and that its stops survive. All
// fields are checked for every type, including those the type does not use.
void tst_FigmaPaints::degenerateGradientTransforms()
{
    QFETCH(QByteArray, type);
    QFETCH(QJsonObject, transform);

    StyleObjectTreeMeta tree;
    IStyleShapeAppearance *appearance =
        importOne(tree, {{QStringLiteral("fillPaints"), QJsonArray{gradient(type.constData(), transform)}}});
    QVERIFY(appearance);
    const StyleShapeGradient &g = appearance->fill().gradient();
    QCOMPARE(appearance->fill().fillType(), int(StyleShapeFill::Gradient));
    QVERIFY(finite(g.p1()) && finite(g.p2()) && finite(g.center()) && finite(g.focal()));
    QVERIFY(std::isfinite(g.radius()));
    QVERIFY(std::isfinite(g.angle()));
    QCOMPARE(g.stops().size(), 2);
}

void tst_FigmaPaints::imagePaints()
{
    StyleObjectTreeMeta tree;
    // As hex with two digits per byte this reads 01 ab ff. The leading 1 checks that the zero in
    // front of it is kept when the archive entry is looked up.
    const QJsonArray hash{1, 171, 255};
    QVERIFY(import(tree,
                   {rect(2, QStringLiteral("a"), {{QStringLiteral("fillPaints"), QJsonArray{imagePaint(hash, QString(), QStringLiteral("TILE"))}}}),
                    rect(3, QStringLiteral("b"), {{QStringLiteral("fillPaints"), QJsonArray{imagePaint(hash, QString(), QStringLiteral("FIT"))}}}),
                    rect(4, QStringLiteral("c"), {{QStringLiteral("fillPaints"), QJsonArray{imagePaint({2, 3}, QString())}}})},
                   {{QStringLiteral("01abff"), pngBytes(Qt::red)}}));
    StyleObjectTheme *theme = tree.theme();
    // Two shapes share one image and the third names one that is absent, so exactly one resource
    // may exist.
    QCOMPARE(theme->resourceCount(), 1);
    const QUuid resource = theme->resource(0).uid();

    const StyleShapeFill tiled = IStyleShapeAppearance::cast(objectOf(tree, 2))->fill();
    QCOMPARE(tiled.fillType(), int(StyleShapeFill::Texture));
    QCOMPARE(tiled.texture().uid(), resource);
    // TILE arrives as Cover, and FIT, on the second shape, as Fill; the names on the two sides do
    // not correspond word for word.
    QCOMPARE(tiled.texture().scaleBehavior(), int(StyleShapeTexture::Cover));
    QCOMPARE(tiled.texture().width(), 64.0);
    QCOMPARE(tiled.texture().height(), 32.0);
    QCOMPARE(IStyleShapeAppearance::cast(objectOf(tree, 3))->fill().texture().scaleBehavior(),
             int(StyleShapeTexture::Fill));
    // A hash the archive does not hold: a texture fill without resource.
    const StyleShapeFill missing = IStyleShapeAppearance::cast(objectOf(tree, 4))->fill();
    QCOMPARE(missing.fillType(), int(StyleShapeFill::Texture));
    QVERIFY(missing.texture().uid().isNull());
    // Paints without names leave the archive's default name.
    QCOMPARE(theme->resourceName(0), QStringLiteral("Picture1"));
}

void tst_FigmaPaints::imageNamesFollowTheirPaints_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");

    // The image is the archive's second: its default name is Picture2, its
    // zero-based index 1.
    QTest::newRow("none") << QStringList() << "Picture2";
    QTest::newRow("first names it") << QStringList{"Logo"} << "Logo";
    QTest::newRow("same name twice") << QStringList{"Logo", "Logo"} << "Logo";
    // The names reach the image in list order: Logo names it, the second Logo changes nothing, and
    // Icon is appended with a hyphen.
    QTest::newRow("second name joined") << QStringList{"Logo", "Logo", "Icon"} << "Logo-Icon";
    // Ico is already contained in Logo-Icon, so it does not count as a third name.
    QTest::newRow("part of the name") << QStringList{"Logo", "Icon", "Ico"} << "Logo-Icon";
    // Photo would be a third different name, which replaces the joined one by a generic name. That
    // name uses the zero-based index 1, so it reads Picture1 and not the default Picture2.
    QTest::newRow("third name is generic") << QStringList{"Logo", "Logo", "Icon", "Photo"} << "Picture1";
    // Once the generic name is set, Later is neither appended nor does it start a new name.
    QTest::newRow("then nothing changes") << QStringList{"Logo", "Icon", "Photo", "Later"} << "Picture1";
}

void tst_FigmaPaints::imageNamesFollowTheirPaints()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);

    // Children are built from the last position to the first, so the paint
    // of the highest position names the image first. The first name comes
    // from a fill style, which names images too but makes no object.
    const QJsonArray hash{1, 171, 255};
    QJsonArray nodes;
    for (int i = 0; i < names.size(); ++i) {
        QJsonObject extra{{QStringLiteral("fillPaints"), QJsonArray{imagePaint(hash, names.at(i))}}};
        if (i == 0)
            extra.insert(QStringLiteral("styleType"), QStringLiteral("FILL"));
        // Positions run from z downwards, so the first entry of names has the highest position and
        // is handled first, and the order of the table is the order of naming.
        nodes.append(rect(2 + i, QString(QChar(u'z' - i)), extra));
    }
    StyleObjectTreeMeta tree;
    // The unused pad image takes index 0. Without it the image under test would be first, and its
    // default name and the generic name could not be told from those of another index.
    QVERIFY(import(tree, nodes,
                   {{QStringLiteral("pad"), pngBytes(Qt::blue)}, {QStringLiteral("01abff"), pngBytes(Qt::red)}}));
    StyleObjectTheme *theme = tree.theme();
    // Images become resources whether or not a paint uses them: pad has none in any row, and with
    // an empty names list neither has the other image.
    QCOMPARE(theme->resourceCount(), 2);
    QCOMPARE(theme->resourceName(0), QStringLiteral("Picture1"));
    QCOMPARE(theme->resourceName(1), expected);
    if (!names.isEmpty())
        QVERIFY(!objectOf(tree, 2));
}

void tst_FigmaPaints::failedImageRenamesNothing()
{
    // The first entry is no picture: it gets no resource, and naming it must
    // not reach the resource of the image read after it.
    StyleObjectTreeMeta tree;
    // The shape at b is built before the one at a, so Good is set first and Broken comes
    // afterwards. If the second name reached the same resource, the joining rule would turn it
    // into Good-Broken.
    QVERIFY(import(tree,
                   {rect(2, QStringLiteral("a"), {{QStringLiteral("fillPaints"), QJsonArray{imagePaint({11, 11}, QStringLiteral("Broken"))}}}),
                    rect(3, QStringLiteral("b"), {{QStringLiteral("fillPaints"), QJsonArray{imagePaint({1, 171, 255}, QStringLiteral("Good"))}}})},
                   {{QStringLiteral("0b0b"), QByteArrayLiteral("not a picture")},
                    {QStringLiteral("01abff"), pngBytes(Qt::red)}}));
    StyleObjectTheme *theme = tree.theme();
    QCOMPARE(theme->resourceCount(), 1);
    QCOMPARE(theme->resourceName(0), QStringLiteral("Good"));
    // An entry that exists but cannot be read still leaves an id in the texture, and the theme has
    // no resource for that id. This differs from a hash without an entry, which gives a null id in
    // imagePaints().
    QVERIFY(!IStyleShapeAppearance::cast(objectOf(tree, 2))->fill().texture().uid().isNull());
    QCOMPARE(theme->resourceIndex(IStyleShapeAppearance::cast(objectOf(tree, 2))->fill().texture().uid()), -1);
}

// Rows name the enum value for what they are about. The bare 0, 1 and 0 for alignment, cap and
// join are the same defaults that the first row spells out, so a renumbered enum would require
// changes here.
void tst_FigmaPaints::strokes_data()
{
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("join");
    QTest::addColumn<double>("width");

    using S = StyleShapeStroke;
    QTest::newRow("defaults") << QJsonObject() << int(S::SolidLine) << int(S::Central) << int(S::SquareCap)
                              << int(S::MiterJoin) << 1.0;
    // A single entry gives a dash but no gap, so the line stays solid; the next row, with 4 and 2,
    // is the shortest pattern here that makes a dashed line.
    QTest::newRow("one dash is solid") << QJsonObject{{QStringLiteral("dashPattern"), QJsonArray{4}}}
                                       << int(S::SolidLine) << 0 << 1 << 0 << 1.0;
    QTest::newRow("dashes") << QJsonObject{{QStringLiteral("dashPattern"), QJsonArray{4, 2}},
                                           {QStringLiteral("strokeWeight"), 3}}
                            << int(S::DashLine) << 0 << 1 << 0 << 3.0;
    // NONE is an explicit flat cap and not the same as an absent strokeCap, for which the first
    // row expects a square one. The lower-case round shows that case is ignored for joins.
    QTest::newRow("flat cap, round join")
        << QJsonObject{{QStringLiteral("strokeCap"), QStringLiteral("NONE")},
                       {QStringLiteral("strokeJoin"), QStringLiteral("round")}}
        << 0 << 0 << int(S::FlatCap) << int(S::RoundJoin) << 1.0;
    // Bevel is expected to become a miter join, the same value as when no join is given.
    QTest::newRow("round cap, bevel join is miter")
        << QJsonObject{{QStringLiteral("strokeCap"), QStringLiteral("ROUND")},
                       {QStringLiteral("strokeJoin"), QStringLiteral("BEVEL")}}
        << 0 << 0 << int(S::RoundCap) << int(S::MiterJoin) << 1.0;
    QTest::newRow("arrow cap is square") << QJsonObject{{QStringLiteral("strokeCap"), QStringLiteral("ARROW_LINES")}}
                                         << 0 << 0 << int(S::SquareCap) << 0 << 1.0;
    QTest::newRow("inside") << QJsonObject{{QStringLiteral("strokeAlign"), QStringLiteral("INSIDE")}} << 0
                            << int(S::Inside) << 1 << 0 << 1.0;
    QTest::newRow("outside") << QJsonObject{{QStringLiteral("strokeAlign"), QStringLiteral("outside")}} << 0
                             << int(S::Outside) << 1 << 0 << 1.0;
    QTest::newRow("unknown alignment is central")
        << QJsonObject{{QStringLiteral("strokeAlign"), QStringLiteral("SIDEWAYS")}} << 0 << int(S::Central) << 1 << 0
        << 1.0;
}

void tst_FigmaPaints::strokes()
{
    QFETCH(QJsonObject, extra);
    QFETCH(int, style);
    QFETCH(int, align);
    QFETCH(int, cap);
    QFETCH(int, join);
    QFETCH(double, width);

    // Added here and not in each row, so that every row has a visible blue stroke and the table
    // lists only what it varies.
    extra.insert(QStringLiteral("strokePaints"), QJsonArray{solid(color(0, 0, 1))});
    StyleObjectTreeMeta tree;
    IStyleShapeAppearance *appearance = importOne(tree, extra);
    QVERIFY(appearance);
    const StyleShapeStroke &stroke = appearance->stroke();
    QCOMPARE(stroke.fill().color(), QColor(0, 0, 255));
    QVERIFY(!stroke.fill().isTransparent());
    QCOMPARE(stroke.style(), style);
    QCOMPARE(stroke.alignType(), align);
    QCOMPARE(stroke.cap(), cap);
    QCOMPARE(stroke.join(), join);
    QCOMPARE(stroke.width(), width);
    QCOMPARE(stroke.miterLimit(), 1.0);
}

void tst_FigmaPaints::evenOddFillKeepsStroke()
{
    const QJsonArray strokePaints{solid(color(0, 0, 1))};
    const QJsonArray odd{QJsonObject{{QStringLiteral("windingRule"), QStringLiteral("ODD")}}};
    const QJsonArray nonzero{QJsonObject{{QStringLiteral("windingRule"), QStringLiteral("NONZERO")}}};
    StyleObjectTreeMeta tree;
    // Three variants with the same stroke paint: an even-odd fill geometry next to a stroke
    // geometry, an even-odd geometry with a fill paint and no stroke geometry, and a nonzero
    // geometry as the ordinary case.
    QVERIFY(import(tree, {rect(2, QStringLiteral("a"), {{QStringLiteral("strokePaints"), strokePaints},
                                                        {QStringLiteral("strokeGeometry"), nonzero},
                                                        {QStringLiteral("fillGeometry"), odd}}),
                          rect(3, QStringLiteral("b"), {{QStringLiteral("strokePaints"), strokePaints},
                                                        {QStringLiteral("fillPaints"), QJsonArray{solid(color(1, 0, 0))}},
                                                        {QStringLiteral("fillGeometry"), odd}}),
                          rect(4, QStringLiteral("c"), {{QStringLiteral("strokePaints"), strokePaints},
                                                        {QStringLiteral("fillGeometry"), nonzero}})}));
    QCOMPARE(IStyleShapeAppearance::cast(objectOf(tree, 2))->stroke().fill().color(), QColor(0, 0, 255));
    // Here the stroke is dropped completely: it equals a default-constructed one despite the
    // strokePaints. The shape before it has the same even-odd rule and keeps its stroke, so the
    // rule alone does not decide this.
    QCOMPARE(IStyleShapeAppearance::cast(objectOf(tree, 3))->stroke(), StyleShapeStroke());
    QCOMPARE(IStyleShapeAppearance::cast(objectOf(tree, 4))->stroke().fill().color(), QColor(0, 0, 255));
}

void tst_FigmaPaints::colorVariables()
{
    // Variables come from the decoded canvas directly: the paint's colorVar
    // is not part of the fixture schema.
    auto guidOf = [](int local) { return guid(local, 7); };
    // The set declares one mode, 100. The variable below refers to the set by guid and stores its
    // value under the same mode id, so these ids have to be changed together.
    const QJsonObject set{{QStringLiteral("guid"), guidOf(10)},
                          {QStringLiteral("type"), QStringLiteral("VARIABLE_SET")},
                          {QStringLiteral("name"), QStringLiteral("Brand")},
                          {QStringLiteral("parentIndex"), QJsonObject{{QStringLiteral("guid"), guid(0)},
                                                                      {QStringLiteral("position"), QStringLiteral("s")}}},
                          {QStringLiteral("variableSetModes"),
                           QJsonArray{QJsonObject{{QStringLiteral("id"), guidOf(100)},
                                                  {QStringLiteral("name"), QStringLiteral("Light")}}}}};
    QJsonObject variable{
        {QStringLiteral("guid"), guidOf(11)},
        {QStringLiteral("type"), QStringLiteral("VARIABLE")},
        {QStringLiteral("name"), QStringLiteral("Primary")},
        {QStringLiteral("parentIndex"), QJsonObject{{QStringLiteral("guid"), guid(0)},
                                                    {QStringLiteral("position"), QStringLiteral("v")}}},
        {QStringLiteral("variableResolvedType"), QStringLiteral("COLOR")},
        {QStringLiteral("variableSetID"), QJsonObject{{QStringLiteral("guid"), guidOf(10)}}},
        {QStringLiteral("variableDataValues"),
         QJsonObject{{QStringLiteral("entries"),
                      QJsonArray{QJsonObject{
                          {QStringLiteral("modeID"), guidOf(100)},
                          {QStringLiteral("variableData"),
                           QJsonObject{{QStringLiteral("dataType"), QStringLiteral("COLOR")},
                                       {QStringLiteral("resolvedDataType"), QStringLiteral("COLOR")},
                                       {QStringLiteral("value"),
                                        QJsonObject{{QStringLiteral("colorValue"), color(0, 1, 0)}}}}}}}}}}};
    variable.insert(QStringLiteral("key"), QStringLiteral("primary-key"));
    // A copy of a library variable: no theme colour, but its value.
    QJsonObject imported = variable;
    imported.insert(QStringLiteral("guid"), guidOf(12));
    imported.insert(QStringLiteral("name"), QStringLiteral("Ink"));
    imported.insert(QStringLiteral("key"), QStringLiteral("ink-key"));
    imported.insert(QStringLiteral("sourceLibraryKey"), QStringLiteral("lib"));
    imported.insert(QStringLiteral("parentIndex"), QJsonObject{{QStringLiteral("guid"), guid(0)},
                                                               {QStringLiteral("position"), QStringLiteral("w")}});
    // This copy names its set by asset key, and no set node with that key is in the document. Its
    // mode 300 is declared nowhere either, so the value must be found without help from a set.
    imported.insert(QStringLiteral("variableSetID"),
                    QJsonObject{{QStringLiteral("assetRef"),
                                 QJsonObject{{QStringLiteral("key"), QStringLiteral("set")}}}});
    imported.insert(QStringLiteral("variableDataValues"),
                    QJsonObject{{QStringLiteral("entries"),
                                 QJsonArray{QJsonObject{
                                     {QStringLiteral("modeID"), guidOf(300)},
                                     {QStringLiteral("variableData"),
                                      QJsonObject{{QStringLiteral("dataType"), QStringLiteral("COLOR")},
                                                  {QStringLiteral("value"),
                                                   QJsonObject{{QStringLiteral("colorValue"), color(0, 0, 1)}}}}}}}}});
    // Builds a reference by asset key instead of guid. The version has no counterpart in the
    // variables above, so the key alone has to make the match.
    auto byKey = [](const QString &key) {
        return QJsonObject{{QStringLiteral("dataType"), QStringLiteral("ALIAS")},
                           {QStringLiteral("resolvedDataType"), QStringLiteral("COLOR")},
                           {QStringLiteral("value"),
                            QJsonObject{{QStringLiteral("alias"),
                                         QJsonObject{{QStringLiteral("assetRef"),
                                                      QJsonObject{{QStringLiteral("key"), key},
                                                                  {QStringLiteral("version"),
                                                                   QStringLiteral("1:2")}}}}}}}};
    };
    // The paint's own colour is red, while the variables hold green and blue, so the imported
    // colour shows which source was used.
    auto paint = [](const QJsonObject &reference) {
        return QJsonArray{solid(color(1, 0, 0), {{QStringLiteral("colorVar"), reference}})};
    };
    auto keyed = [&](int local, const char *position, const char *key) {
        return rect(local, QLatin1String(position),
                    {{QStringLiteral("fillPaints"), paint(byKey(QLatin1String(key)))}});
    };
    const QJsonObject alias{{QStringLiteral("dataType"), QStringLiteral("ALIAS")},
                            {QStringLiteral("resolvedDataType"), QStringLiteral("COLOR")},
                            {QStringLiteral("value"),
                             QJsonObject{{QStringLiteral("alias"), QJsonObject{{QStringLiteral("guid"), guidOf(11)}}}}}};
    // Starts as a copy of the guid alias and replaces only the target, by an id that no node has.
    QJsonObject missing = alias;
    missing.insert(QStringLiteral("value"),
                   QJsonObject{{QStringLiteral("alias"), QJsonObject{{QStringLiteral("guid"), guidOf(99)}}}});
    const QJsonObject direct{{QStringLiteral("dataType"), QStringLiteral("COLOR")},
                             {QStringLiteral("resolvedDataType"), QStringLiteral("COLOR")}};
    QJsonArray nodes = page({rect(2, QStringLiteral("a"), {{QStringLiteral("fillPaints"), paint(alias)}}),
                             rect(3, QStringLiteral("b"), {{QStringLiteral("fillPaints"), paint(missing)}}),
                             rect(4, QStringLiteral("c"), {{QStringLiteral("fillPaints"), paint(direct)}}),
                             keyed(5, "d", "ink-key"), keyed(6, "e", "primary-key"), keyed(7, "f", "elsewhere")});
    // The variables follow the shapes in the list, so a paint refers to a variable that appears
    // only later.
    nodes.append(set);
    nodes.append(variable);
    nodes.append(imported);

    StyleObjectTreeMeta tree;
    // Created here rather than through import(), because its variable table is read after the
    // import.
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importer.importCanvas(&tree, QJsonObject{{QStringLiteral("nodeChanges"), nodes}}));
    // The table key packs the guid into 64 bits: the local id 11 in the upper half and 7 in the
    // lower, 11 * 2^32 + 7 = 47244640263. The cast has to come before the shift, as shifting a
    // 32-bit int by 32 is undefined.
    const QUuid link = importer.variableTable().value(qint64(quint64(11) << 32 | 7)).uuid;
    // Needed for the comparisons below: with a null link, a fill that is not linked at all would
    // compare equal to it.
    QVERIFY(!link.isNull());

    // The alias links the theme colour and keeps no colour of its own.
    const StyleShapeFill linked = IStyleShapeAppearance::cast(objectOf(tree, 2))->fill();
    QCOMPARE(linked.fillType(), int(StyleShapeFill::Solid));
    QCOMPARE(linked.colorLink(), link);
    QVERIFY(!linked.color().isValid());
    // By asset key: the file's own variable links its theme colour, a library
    // variable the file holds a copy of gives its value.
    QCOMPARE(IStyleShapeAppearance::cast(objectOf(tree, 6))->fill().colorLink(), link);
    const StyleShapeFill library = IStyleShapeAppearance::cast(objectOf(tree, 5))->fill();
    QVERIFY(library.colorLink().isNull());
    QCOMPARE(library.color(), QColor(0, 0, 255));
    QCOMPARE(tree.theme()->colorIndexByName(QStringLiteral("Ink")), -1);
    // A variable the file does not hold, or a direct colour reference, keeps
    // the paint's own colour.
    for (int local : {3, 4, 7}) {
        const StyleShapeFill own = IStyleShapeAppearance::cast(objectOf(tree, local))->fill();
        QVERIFY(own.colorLink().isNull());
        QCOMPARE(own.color(), QColor(255, 0, 0));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. As the class with Q_OBJECT is
// declared in a source file, the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(tst_FigmaPaints)
#include "tst_figmapaints.moc"
