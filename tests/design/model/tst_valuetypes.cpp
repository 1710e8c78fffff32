/*
 * Checks the design model's value records: how fills, strokes, fonts, constraints and other small
 * records compare, drop their theme links and convert to Qt brushes, pens and fonts. Brush tests
 * mostly go two ways, first reading the properties of the returned QBrush, then painting it into
 * an image and sampling pixels. The helpers at the top build the gradients, solid fills, textures
 * and images that the tests share. Textures are looked up in one theme that initTestCase fills
 * before the other tests run, while tests that need theme colours or fonts build a local theme, so
 * the shared one keeps its two resources unchanged.
 */
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleTextFrame.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Deliberately not square: width, height and the smaller side give 200, 100 and 100, so a
// conversion that swaps the axes or takes the wrong side for a radius shows up in the numbers.
const QSizeF PaintSize(200, 100);

// Fills a transparent image of the given size with the brush, as a shape's
// outline would be filled.
QImage paintBrush(const QBrush &brush, const QSize &size = PaintSize.toSize())
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels. Clearing them to transparent lets a test read the
    // alpha of a single pixel as the alpha of the brush itself.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size), brush);
    // Painting ends before the image is returned, so the painter no longer holds the image when
    // the caller gets it.
    painter.end();
    return image;
}

// Sets only type, units and stops; points, centre, radius and angle stay at their defaults and are
// up to the caller. As the brush tests show, type 0 becomes a linear, 1 a radial and 2 a conical
// gradient. Units 0 and 1 are relative to the painted size and 2 is absolute.
StyleShapeGradient blackToWhite(int type, int units)
{
    StyleShapeGradient gradient;
    gradient.setType(type);
    gradient.setUnits(units);
    gradient.setStops({{0.0, QColor(Qt::black)}, {1.0, QColor(Qt::white)}});
    return gradient;
}

// setColor alone is enough to get a visible solid fill, because it also sets the fill type to 1
// and clears the transparent flag. fillDefaultsAndSetters pins that down.
StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// 16 x 16: top half red, bottom half blue, or left/right when sideways.
QImage twoColourImage(bool sideways, QImage::Format format = QImage::Format_ARGB32)
{
    // The border lies between index 7 and 8, so each colour takes exactly eight rows or columns.
    // The format is a parameter so that textureOpacityOnOpaqueImage can ask for an image without
    // an alpha channel.
    QImage image(16, 16, format);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixelColor(x, y, ((sideways ? x : y) < 8) ? QColor(Qt::red) : QColor(Qt::blue));
    return image;
}

// Behaviour 0 stretches the image to the painted size, 1 tiles it at its own size, and 2 scales it
// to cover the area and crops it around the centre. The uid is stored without any lookup, so a
// null or unknown one is accepted here and matters only in toBrush.
StyleShapeFill textureFill(const QUuid &uid, int behavior, double opacity = 1.0)
{
    StyleShapeTexture texture;
    texture.setUid(uid);
    texture.setScaleBehavior(behavior);
    StyleShapeFill fill;
    fill.setTexture(texture);
    fill.setOpacity(opacity);
    return fill;
}

// The thresholds leave room for smooth scaling but reject a blend: an even mix of red and blue,
// about (128, 0, 128), is neither reddish nor bluish. The alpha test keeps unpainted pixels from
// passing as a colour.
bool isReddish(const QColor &c) { return c.red() > 200 && c.blue() < 60 && c.alpha() > 200; }
bool isBluish(const QColor &c) { return c.blue() > 200 && c.red() < 60 && c.alpha() > 200; }

} // namespace

// Qt Test calls the private slots in order of declaration. A slot named with the suffix _data is
// not a test itself: it runs first and fills the table, then the slot without the suffix runs once
// for each row.
class tst_ValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fillEquality_data();
    void fillEquality();
    void fillDefaultsAndSetters();
    void fillUnlink();

    void solidBrush();
    void gradientBrush_data();
    void gradientBrush();
    void radialRadius();
    void textureBrush();
    void textureFitCentres();
    void textureFitCapsAndStretches();
    void textureOpacityOnOpaqueImage();
    void linkedFillBrush();

    void penMapping_data();
    void penMapping();
    void penWithoutPaint();
    void adjustRect_data();
    void adjustRect();

    void toFont_data();
    void toFont();
    void fontFromQFontWeight_data();
    void fontFromQFontWeight();
    void fontFromQFontOther();
    void fontEquality_data();
    void fontEquality();
    void fontUnlink();

    void constraintMask_data();
    void constraintMask();
    void smallRecordsEquality();
    void metaTypes();

private:
    // Shared by the tests as a lookup table for textures. Nothing after initTestCase adds to it,
    // so the tests do not depend on each other's order.
    StyleObjectTheme m_theme{nullptr};
    // Ids of the two shared textures: rows is red above blue, columns is red left of blue. They
    // are random and stay null until initTestCase has run.
    QUuid m_resourceRows;
    QUuid m_resourceColumns;
};

// Runs once before all other slots, the _data slots included, so fillEquality_data can already use
// the resource ids. If a check in here fails, Qt Test skips the remaining tests.
void tst_ValueTypes::initTestCase()
{
    m_theme.insertTheme(QString());
    m_resourceRows = QUuid::createUuid();
    m_resourceColumns = QUuid::createUuid();
    // addResource returns the index of the new entry, hence 0 for the first and 1 for the second.
    // Both images have an alpha channel; the opaque case is covered by its own test.
    QCOMPARE(m_theme.addResource(StyleThemeResource(m_resourceRows, "rows", twoColourImage(false))), 0);
    QCOMPARE(m_theme.addResource(StyleThemeResource(m_resourceColumns, "columns", twoColourImage(true))), 1);
}

// --- fill records -----------------------------------------------------------

void tst_ValueTypes::fillEquality_data()
{
    QTest::addColumn<StyleShapeFill>("a");
    QTest::addColumn<StyleShapeFill>("b");
    QTest::addColumn<bool>("equal");

    // A default fill is transparent and has type 0. Most of the following rows change one property
    // of it, so a failing row names the property that equality missed.
    const StyleShapeFill base;
    QTest::newRow("defaults") << base << StyleShapeFill() << true;

    StyleShapeFill visible;
    visible.setTransparent(false);
    QTest::newRow("transparent flag counts") << base << visible << false;

    StyleShapeFill halfOpaque;
    halfOpaque.setOpacity(0.5);
    QTest::newRow("opacity") << base << halfOpaque << false;

    StyleShapeFill linked;
    linked.setColorLink(QUuid::createUuid());
    QTest::newRow("colour link") << base << linked << false;

    // Qt::red and QColor(255, 0, 0) reach the fill by different constructors but must be stored as
    // the same value.
    QTest::newRow("same colour") << solid(Qt::red) << solid(QColor(255, 0, 0)) << true;
    QTest::newRow("other colour") << solid(Qt::red) << solid(Qt::green) << false;

    // Switching to solid keeps the old gradient, and equality still sees it.
    StyleShapeFill fromA;
    // The two fills differ only in the type of the gradient set first, 0 against 1. The later
    // setColor makes both solid and visible again, so they would paint the same red and yet must
    // compare unequal.
    fromA.setGradient(blackToWhite(0, 0));
    fromA.setTransparent(true);
    fromA.setColor(Qt::red);
    StyleShapeFill fromB;
    fromB.setGradient(blackToWhite(1, 0));
    fromB.setTransparent(true);
    fromB.setColor(Qt::red);
    QTest::newRow("kept gradients differ") << fromA << fromB << false;

    StyleShapeGradient g1 = blackToWhite(0, 0);
    g1.setP2(QPointF(1.0, 1.0));
    StyleShapeGradient g2 = g1;
    // QPointF compares its coordinates with a relative tolerance of about 1e-12, so a shift of
    // 1e-14 on 1.0 is lost. Comparing the coordinates as plain doubles would make this row fail.
    g2.setP2(QPointF(1.0 + 1e-14, 1.0));
    StyleShapeFill fillG1;
    fillG1.setGradient(g1);
    StyleShapeFill fillG2;
    fillG2.setGradient(g2);
    QTest::newRow("gradient points compare fuzzily") << fillG1 << fillG2 << true;

    StyleShapeGradient g3 = g1;
    // The same tiny amount as in the row above, but the radius is a plain double compared without
    // tolerance, so here it counts.
    g3.setRadius(1e-14);
    StyleShapeFill fillG3;
    fillG3.setGradient(g3);
    QTest::newRow("gradient radius compares exactly") << fillG1 << fillG3 << false;

    StyleShapeGradient g4 = g1;
    g4.setStops({{0.0, QColor(Qt::black)}, {0.9, QColor(Qt::white)}});
    StyleShapeFill fillG4;
    fillG4.setGradient(g4);
    QTest::newRow("stop offsets") << fillG1 << fillG4 << false;

    // Two random ids with equal behaviour isolate the uid; the next row does the reverse, keeping
    // the uid and changing the behaviour from 1 to 2.
    QTest::newRow("texture uid") << textureFill(QUuid::createUuid(), 1) << textureFill(QUuid::createUuid(), 1)
                                 << false;
    QTest::newRow("texture behaviour") << textureFill(m_resourceRows, 1) << textureFill(m_resourceRows, 2) << false;
}

void tst_ValueTypes::fillEquality()
{
    QFETCH(StyleShapeFill, a);
    QFETCH(StyleShapeFill, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    // Comparing in both directions catches an equality that is not symmetric, and the last check
    // keeps != the exact opposite of ==.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void tst_ValueTypes::fillDefaultsAndSetters()
{
    StyleShapeFill fill;
    QVERIFY(fill.isDefault());
    QVERIFY(!fill.hasLink());
    // The brush must be empty although a valid theme and size are passed: a default fill has
    // nothing to paint.
    QCOMPARE(fill.toBrush(PaintSize, &m_theme).style(), Qt::NoBrush);
    QCOMPARE(fill.texture().scaleBehavior(), 1);

    StyleShapeGradient gradient = blackToWhite(1, 1);
    // The order matters: setTransparent(true) comes before setColor so that the checks below prove
    // setColor makes the fill visible again. The gradient set first must still be there
    // afterwards, although the type is now 1.
    fill.setGradient(gradient);
    fill.setTransparent(true);
    fill.setColor(QColor::fromRgbF(0.2, 0.4, 0.6, 0.5));
    QCOMPARE(fill.fillType(), 1);
    QVERIFY(!fill.isTransparent());
    QCOMPARE(fill.gradient(), gradient);
    // Normalised to 8-bit RGBA.
    QCOMPARE(fill.color().spec(), QColor::Rgb);
    // Compares rgba() values because QColor keeps 16 bits per channel and its == would see the
    // rounding. Alpha 0.5 is 32768 there, but 128 * 257 = 32896 once it has gone through 8 bits.
    QCOMPARE(fill.color().rgba(), QColor::fromRgbF(0.2, 0.4, 0.6, 0.5).rgba());
    QVERIFY(!fill.isDefault());

    const QUuid link = QUuid::createUuid();
    StyleShapeFill linked;
    linked.setColorLink(link);
    QVERIFY(linked.hasLink());
    QVERIFY(linked.isLinkedTo(link));
    QVERIFY(!linked.isLinkedTo(QUuid::createUuid()));
    // Only the link is stored: type and transparency stay.
    QCOMPARE(linked.fillType(), 0);
    QVERIFY(linked.isTransparent());

    // The resource id of a texture counts as a link too, so isLinkedTo has to look at both the
    // colour link and the texture uid.
    const StyleShapeFill textured = textureFill(m_resourceRows, 0);
    QVERIFY(textured.hasLink());
    QVERIFY(textured.isLinkedTo(m_resourceRows));
}

// unlink takes a theme and an id and acts only on a link that matches the id. A matching colour
// link is replaced by the theme's value; a matching texture is dropped, and a fill of texture type
// then becomes type 0 and transparent.
void tst_ValueTypes::fillUnlink()
{
    StyleObjectTheme theme(nullptr);
    theme.insertTheme("base");
    const QUuid colour = QUuid::createUuid();
    theme.addColor("Accent", colour, solid(Qt::green));

    // A null id resolves whatever colour link there is.
    StyleShapeFill fill;
    fill.setColorLink(colour);
    fill.unlink(&theme, QUuid());
    QCOMPARE(fill.colorLink(), QUuid());
    // The whole record takes over the theme value: the fill started out transparent with type 0
    // and ends up equal to a visible solid green without any link.
    QCOMPARE(fill, solid(Qt::green));

    // Without a theme only the link goes.
    StyleShapeFill bare = solid(Qt::red);
    bare.setColorLink(colour);
    bare.unlink(nullptr, colour);
    QCOMPARE(bare, solid(Qt::red));

    // Another id leaves the link alone.
    StyleShapeFill other;
    // The id passed to unlink is a new random one, so it cannot match and the link to the accent
    // colour has to survive.
    other.setColorLink(colour);
    other.unlink(&theme, QUuid::createUuid());
    QCOMPARE(other.colorLink(), colour);

    // A texture fill losing its resource paints nothing; a copy made before
    // keeps its texture.
    StyleShapeFill textured = textureFill(m_resourceRows, 1);
    const StyleShapeFill copy = textured;
    textured.unlink(&theme, m_resourceRows);
    QCOMPARE(textured.texture().uid(), QUuid());
    QCOMPARE(textured.fillType(), 0);
    QVERIFY(textured.isTransparent());
    QCOMPARE(copy, textureFill(m_resourceRows, 1));
    QCOMPARE(copy.texture().uid(), m_resourceRows);

    // An unlinked texture fill without a resource is matched by the null id.
    StyleShapeFill orphan = textureFill(QUuid(), 2);
    orphan.unlink(&theme, QUuid());
    QCOMPARE(orphan.fillType(), 0);
    QVERIFY(orphan.isTransparent());

    // A solid fill naming a resource keeps its type.
    StyleShapeFill solidWithResource = textureFill(m_resourceRows, 1);
    // setColor after setTexture switches the type back to solid. Unlinking the resource must then
    // not fall into the texture case above, which would have made the fill transparent.
    solidWithResource.setColor(Qt::red);
    solidWithResource.unlink(&theme, m_resourceRows);
    QCOMPARE(solidWithResource.fillType(), 1);
    QVERIFY(!solidWithResource.isTransparent());
}

// --- brushes ----------------------------------------------------------------

void tst_ValueTypes::solidBrush()
{
    StyleShapeFill fill = solid(Qt::red);
    fill.setOpacity(0.5);
    const QBrush brush = fill.toBrush(PaintSize, &m_theme);
    QCOMPARE(brush.style(), Qt::SolidPattern);
    // The fill's opacity ends up in the alpha of the brush colour. The tolerance covers rounding:
    // 0.5 * 255 is 127.5, so the painted pixel may have alpha 127 to 129.
    QVERIFY(qAbs(brush.color().alphaF() - 0.5) < 0.01);
    const QColor pixel = paintBrush(brush).pixelColor(100, 50);
    QVERIFY2(qAbs(pixel.alpha() - 128) <= 1, qPrintable(QString::number(pixel.alpha())));
    // The image is not premultiplied, so red reads back at full strength and only alpha carries
    // the opacity.
    QCOMPARE(pixel.red(), 255);

    // A transparent fill paints nothing whatever its type.
    fill.setTransparent(true);
    QCOMPARE(fill.toBrush(PaintSize, &m_theme).style(), Qt::NoBrush);
}

void tst_ValueTypes::gradientBrush_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QPointF>("expectedEnd");
    QTest::addColumn<QPoint>("whitePixel");
    // A negative x marks a row without a dark pixel to sample; gradientBrush then checks pixel (0,
    // 0) instead.
    QTest::addColumn<QPoint>("darkPixel");

    // Relative units stretch over the painted size: the far corner is white,
    // the middle mid-grey.
    QTest::newRow("relative (units 0)") << 0 << QPointF(200, 100) << QPoint(199, 99) << QPoint(2, 1);
    QTest::newRow("relative (units 1)") << 1 << QPointF(200, 100) << QPoint(199, 99) << QPoint(2, 1);
    // Absolute units: the ramp ends at (1, 1), everything beyond is white.
    QTest::newRow("absolute (units 2)") << 2 << QPointF(1, 1) << QPoint(100, 50) << QPoint(-1, -1);
}

void tst_ValueTypes::gradientBrush()
{
    QFETCH(int, units);
    QFETCH(QPointF, expectedEnd);
    QFETCH(QPoint, whitePixel);
    QFETCH(QPoint, darkPixel);

    StyleShapeGradient gradient = blackToWhite(0, units);
    gradient.setP1(QPointF(0, 0));
    gradient.setP2(QPointF(1, 1));
    StyleShapeFill fill;
    fill.setGradient(gradient);
    const QBrush brush = fill.toBrush(PaintSize, &m_theme);
    QCOMPARE(brush.style(), Qt::LinearGradientPattern);
    // QBrush hands out a plain QGradient pointer. The cast holds because the style check above
    // returns from the test on a mismatch. The gradient belongs to the brush, so the brush has to
    // outlive the pointer.
    const auto *linear = static_cast<const QLinearGradient *>(brush.gradient());
    QCOMPARE(linear->finalStop(), expectedEnd);

    // Along the line from (0, 0) to (200, 100), the centre of pixel (2, 1) lies at (2.5 * 200 +
    // 1.5 * 100) / 50000 = 0.013, nearly black, and that of (199, 99) at 0.997, nearly white. On
    // the absolute ramp to (1, 1), the centre of pixel (0, 0) already lies at 0.5, which is
    // mid-grey.
    const QImage image = paintBrush(brush);
    QVERIFY(image.pixelColor(whitePixel).lightness() > 240);
    if (darkPixel.x() >= 0)
        QVERIFY(image.pixelColor(darkPixel).lightness() < 20);
    // Along the short absolute ramp the first pixel is already mid-grey or lighter.
    else
        QVERIFY(image.pixelColor(0, 0).lightness() > 100);
}

void tst_ValueTypes::radialRadius()
{
    StyleShapeGradient gradient = blackToWhite(1, 1);
    // Centre and focal point are the same, which keeps the ramp symmetric, so the distance from
    // the centre alone decides the grey value sampled below.
    gradient.setCenter(QPointF(0.5, 0.5));
    gradient.setFocal(QPointF(0.5, 0.5));
    gradient.setRadius(0.5);
    StyleShapeFill fill;
    fill.setGradient(gradient);
    fill.setOpacity(0.5);
    const QBrush brush = fill.toBrush(PaintSize, &m_theme);
    QCOMPARE(brush.style(), Qt::RadialGradientPattern);
    const auto *radial = static_cast<const QRadialGradient *>(brush.gradient());
    // Relative radius uses the smaller painted side.
    QCOMPARE(radial->radius(), 50.0);
    QCOMPARE(radial->center(), QPointF(100, 50));

    const QImage image = paintBrush(brush);
    // Half-way out the ramp is mid-grey; opacity halves every stop's alpha.
    const QColor half = image.pixelColor(125, 50);
    QVERIFY2(qAbs(half.red() - 128) < 12, qPrintable(QString::number(half.red())));
    QVERIFY(qAbs(half.alpha() - 128) <= 2);
    // At 55 pixels from the centre the ramp has ended, and the last stop continues outwards as
    // white.
    QVERIFY(image.pixelColor(100 + 55, 50).red() > 240);

    // Outside the known gradient types nothing is painted.
    StyleShapeGradient unknown = blackToWhite(7, 1);
    StyleShapeFill bad;
    bad.setGradient(unknown);
    QCOMPARE(bad.toBrush(PaintSize, &m_theme).style(), Qt::NoBrush);

    // An angular gradient starts at its angle around the mapped centre.
    StyleShapeGradient angular = blackToWhite(2, 0);
    angular.setCenter(QPointF(0.5, 0.5));
    // The angle is passed on in degrees, unlike the centre, which is scaled by the painted size:
    // (0.5, 0.5) becomes (100, 50).
    angular.setAngle(90);
    StyleShapeFill conical;
    conical.setGradient(angular);
    const QBrush conicalBrush = conical.toBrush(PaintSize, &m_theme);
    QCOMPARE(conicalBrush.style(), Qt::ConicalGradientPattern);
    const auto *cone = static_cast<const QConicalGradient *>(conicalBrush.gradient());
    QCOMPARE(cone->center(), QPointF(100, 50));
    QCOMPARE(cone->angle(), 90.0);
}

void tst_ValueTypes::textureBrush()
{
    // Fill: stretched to the painted size.
    QBrush brush = textureFill(m_resourceRows, 0).toBrush(PaintSize, &m_theme);
    QCOMPARE(brush.style(), Qt::TexturePattern);
    QCOMPARE(brush.textureImage().size(), QSize(200, 100));
    QImage painted = paintBrush(brush);
    // Stretched to a height of 100, the border lies at row 50. Rows 10 and 90 stay well clear of
    // the smoothing around it.
    QVERIFY(isReddish(painted.pixelColor(100, 10)));
    QVERIFY(isBluish(painted.pixelColor(100, 90)));

    // ... but never beyond 5000 pixels per side.
    brush = textureFill(m_resourceRows, 0).toBrush(QSizeF(8000, 100), &m_theme);
    // The limit works on each side by itself: 8000 is cut to 5000, while 100 stays as it is.
    QCOMPARE(brush.textureImage().size(), QSize(5000, 100));

    // Cover: the image itself, tiled.
    brush = textureFill(m_resourceRows, 1).toBrush(PaintSize, &m_theme);
    QCOMPARE(brush.textureImage().size(), QSize(16, 16));
    painted = paintBrush(brush);
    // Tiles repeat every 16 pixels, so row 18 is row 2 of the second tile and red again. A
    // stretched image would be red at row 12 too.
    QVERIFY(isReddish(painted.pixelColor(40, 2)));
    QVERIFY(isBluish(painted.pixelColor(40, 12)));
    QVERIFY(isReddish(painted.pixelColor(40, 18)));

    // Nothing to paint without the resource, without a uid or without a theme.
    QCOMPARE(textureFill(QUuid::createUuid(), 1).toBrush(PaintSize, &m_theme).style(), Qt::NoBrush);
    QCOMPARE(textureFill(QUuid(), 1).toBrush(PaintSize, &m_theme).style(), Qt::NoBrush);
    QCOMPARE(textureFill(m_resourceRows, 1).toBrush(PaintSize, nullptr).style(),
             Qt::NoBrush);
    // Unknown scale behaviour: the empty brush.
    QCOMPARE(textureFill(m_resourceRows, 9).toBrush(PaintSize, &m_theme).style(), Qt::NoBrush);
}

// The scale is the larger of 200 / 16 and 100 / 16, so 12.5. Of the resulting 200 rows, 50 are cut
// off at the top and 50 at the bottom, which moves the colour border from row 100 to row 50.
// Cropping from the top instead would leave the whole area red.
void tst_ValueTypes::textureFitCentres()
{
    // A square image covering 200 x 100 becomes 200 x 200, centred: only its
    // middle band shows, so the red/blue border lies at the middle row.
    const QBrush brush = textureFill(m_resourceRows, 2).toBrush(PaintSize, &m_theme);
    QCOMPARE(brush.style(), Qt::TexturePattern);
    QCOMPARE(brush.textureImage().size(), QSize(200, 100));
    const QImage painted = paintBrush(brush);
    QVERIFY(isReddish(painted.pixelColor(100, 5)));
    QVERIFY(isReddish(painted.pixelColor(100, 45)));
    QVERIFY(isBluish(painted.pixelColor(100, 55)));
    QVERIFY(isBluish(painted.pixelColor(100, 95)));
}

void tst_ValueTypes::textureFitCapsAndStretches()
{
    // A huge painted size keeps the canvas capped; the brush transform
    // stretches it so the whole painted width is still covered once.
    const QSize huge(8000, 100);
    // Uses the image split into columns because the cap acts on the width here; rows would look
    // the same with or without the stretch.
    const QBrush brush = textureFill(m_resourceColumns, 2).toBrush(QSizeF(huge), &m_theme);
    QCOMPARE(brush.textureImage().size(), QSize(5000, 100));
    // 8000 / 5000 = 1.6 horizontally; the height is below the cap and needs no scaling.
    QCOMPARE(brush.transform().m11(), 1.6);
    QCOMPARE(brush.transform().m22(), 1.0);
    // The border is at canvas column 2500, so at 2500 * 1.6 = 4000 when painted. Without the
    // transform the canvas would repeat after 5000 pixels: column 3400 would be blue, and column
    // 7000 would show canvas column 2000, which is red.
    const QImage painted = paintBrush(brush, huge);
    QVERIFY(isReddish(painted.pixelColor(1000, 50)));
    QVERIFY(isReddish(painted.pixelColor(3400, 50)));
    QVERIFY(isBluish(painted.pixelColor(4600, 50)));
    QVERIFY(isBluish(painted.pixelColor(7000, 50)));
}

// An RGB32 image has nowhere to keep an opacity, so toBrush has to give the texture an alpha
// channel before applying it. The colours must survive this: opacity may change alpha but not
// darken red or blue.
void tst_ValueTypes::textureOpacityOnOpaqueImage()
{
    StyleObjectTheme theme(nullptr);
    theme.insertTheme(QString());
    const QUuid uid = QUuid::createUuid();
    theme.addResource(StyleThemeResource(uid, "opaque", twoColourImage(false, QImage::Format_RGB32)));
    const QBrush brush = textureFill(uid, 1, 0.5).toBrush(PaintSize, &theme);
    const QImage texture = brush.textureImage();
    QVERIFY(texture.hasAlphaChannel());
    // Row 3 lies in the red half and row 12 in the blue one. Behaviour 1 keeps the image at its
    // own size, so texture pixels match source pixels directly.
    const QColor top = texture.pixelColor(3, 3);
    QVERIFY2(qAbs(top.alpha() - 128) <= 1, qPrintable(QString::number(top.alpha())));
    QVERIFY(top.red() > 250);
    QCOMPARE(top.blue(), 0);
    const QColor bottom = texture.pixelColor(3, 12);
    QVERIFY(qAbs(bottom.alpha() - 128) <= 1);
    QVERIFY(bottom.blue() > 250);
}

// Follows a colour link through toBrush: the fill's own transparent flag is looked at first, then
// the theme value replaces the fill, and a link inside that value is ignored. This single step is
// what keeps a value linked to itself from recursing without end.
void tst_ValueTypes::linkedFillBrush()
{
    StyleObjectTheme theme(nullptr);
    theme.insertTheme("base");
    const QUuid accent = QUuid::createUuid();
    const QUuid loop = QUuid::createUuid();
    theme.addColor("Accent", accent, solid(Qt::green));
    // A theme value that links to itself, as a file could carry it.
    StyleShapeFill selfLinked = solid(Qt::blue);
    selfLinked.setColorLink(loop);
    theme.addColor("Loop", loop, selfLinked);

    // Non-transparent and linked: the theme value, whatever the own type.
    StyleShapeFill linked;
    // Needed because setColorLink stores only the link, so the fill would otherwise keep its
    // default transparent flag and paint nothing.
    linked.setTransparent(false);
    linked.setColorLink(accent);
    QBrush brush = linked.toBrush(PaintSize, &theme);
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QCOMPARE(brush.color(), QColor(Qt::green));

    // Transparent and linked: nothing.
    linked.setTransparent(true);
    QCOMPARE(linked.toBrush(PaintSize, &theme).style(), Qt::NoBrush);

    // An unknown colour: the default fill, so nothing.
    StyleShapeFill dangling = solid(Qt::red);
    dangling.setColorLink(QUuid::createUuid());
    QCOMPARE(dangling.toBrush(PaintSize, &theme).style(), Qt::NoBrush);

    // The link inside the theme value is not followed: one level only.
    StyleShapeFill toLoop = solid(Qt::red);
    toLoop.setColorLink(loop);
    brush = toLoop.toBrush(PaintSize, &theme);
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QCOMPARE(brush.color(), QColor(Qt::blue));

    // The same through a stroke.
    StyleShapeStroke stroke;
    // setColor gives the stroke a visible fill of type 1, which toPen needs before it looks at the
    // link. Red must not show up in the result.
    stroke.setColor(Qt::red);
    stroke.setColorLink(loop);
    QCOMPARE(stroke.toPen(&theme).color(), QColor(Qt::blue));
}

// --- pens -------------------------------------------------------------------

void tst_ValueTypes::penMapping_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("join");
    QTest::addColumn<Qt::PenStyle>("penStyle");
    QTest::addColumn<Qt::PenCapStyle>("penCap");
    QTest::addColumn<Qt::PenJoinStyle>("penJoin");

    // Each row feeds one number to three separate tables. Styles are known from 0 to 4, caps and
    // joins only from 0 to 2, so rows 3 and 4 already test the fallbacks for cap and join: square
    // cap and miter join. An unknown style falls back to a solid line, and a negative number is
    // handled like one that is too large.
    QTest::newRow("0") << 0 << 0 << 0 << Qt::SolidLine << Qt::FlatCap << Qt::MiterJoin;
    QTest::newRow("1") << 1 << 1 << 1 << Qt::DashLine << Qt::SquareCap << Qt::BevelJoin;
    QTest::newRow("2") << 2 << 2 << 2 << Qt::DotLine << Qt::RoundCap << Qt::RoundJoin;
    QTest::newRow("3") << 3 << 3 << 3 << Qt::DashDotLine << Qt::SquareCap << Qt::MiterJoin;
    QTest::newRow("4") << 4 << 4 << 4 << Qt::DashDotDotLine << Qt::SquareCap << Qt::MiterJoin;
    QTest::newRow("out of table") << 9 << -1 << 17 << Qt::SolidLine << Qt::SquareCap << Qt::MiterJoin;
}

void tst_ValueTypes::penMapping()
{
    QFETCH(int, style);
    QFETCH(int, cap);
    QFETCH(int, join);
    QFETCH(Qt::PenStyle, penStyle);
    QFETCH(Qt::PenCapStyle, penCap);
    QFETCH(Qt::PenJoinStyle, penJoin);

    // Width and miter limit get values that differ from the defaults of 1.0, so a conversion that
    // forgets to pass them on is noticed.
    StyleShapeStroke stroke;
    stroke.setColor(Qt::red);
    stroke.setStyle(style);
    stroke.setCap(cap);
    stroke.setJoin(join);
    stroke.setWidth(3.5);
    stroke.setMiterLimit(2.5);
    stroke.setAlignType(2); // not part of the pen
    const QPen pen = stroke.toPen(&m_theme);
    QCOMPARE(pen.style(), penStyle);
    QCOMPARE(pen.capStyle(), penCap);
    QCOMPARE(pen.joinStyle(), penJoin);
    QCOMPARE(pen.widthF(), 3.5);
    QCOMPARE(pen.miterLimit(), 2.5);
    QCOMPARE(pen.color(), QColor(Qt::red));
}

void tst_ValueTypes::penWithoutPaint()
{
    // The default stroke paints nothing.
    StyleShapeStroke stroke;
    QCOMPARE(stroke.toPen(&m_theme).style(), Qt::NoPen);

    // A linked fill whose own type is none gives no pen either.
    StyleObjectTheme theme(nullptr);
    theme.insertTheme("base");
    const QUuid accent = QUuid::createUuid();
    theme.addColor("Accent", accent, solid(Qt::green));
    // The same kind of fill gives a solid brush in linkedFillBrush. A stroke is stricter: toPen
    // also asks for a fill type other than none before it resolves the link.
    StyleShapeFill linked;
    linked.setTransparent(false);
    linked.setColorLink(accent);
    stroke.setFill(linked);
    QCOMPARE(stroke.toPen(&theme).style(), Qt::NoPen);

    // Given a type it takes the theme colour.
    linked.setFillType(1);
    // setFill is called again because linked is a separate record; changing its type does not
    // reach the stroke by itself.
    stroke.setFill(linked);
    QCOMPARE(stroke.toPen(&theme).color(), QColor(Qt::green));

    // A gradient stroke is relative to a square of the stroke width.
    StyleShapeGradient gradient = blackToWhite(0, 0);
    gradient.setP2(QPointF(1, 1));
    StyleShapeFill gradientFill;
    gradientFill.setGradient(gradient);
    stroke.setFill(gradientFill);
    // The pen has no painted area to refer to, so the relative end point (1, 1) is scaled by a
    // square of 6 x 6 and lands on (6, 6).
    stroke.setWidth(6);
    const QPen pen = stroke.toPen(&theme);
    QCOMPARE(pen.brush().style(), Qt::LinearGradientPattern);
    // brush() returns a temporary QBrush that lives until the end of the full expression, so the
    // gradient pointer is used here and not stored.
    QCOMPARE(static_cast<const QLinearGradient *>(pen.brush().gradient())->finalStop(), QPointF(6, 6));
}

// The growth per side for a stroke of width 4: a central stroke lies half outside the outline, so
// 2, an outside stroke fully, so 4, and an inside stroke not at all. An unknown alignment or an
// invisible stroke leaves the rectangle unchanged.
void tst_ValueTypes::adjustRect_data()
{
    QTest::addColumn<int>("alignType");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<double>("grow");

    QTest::newRow("central") << 0 << true << 2.0;
    QTest::newRow("outside") << 2 << true << 4.0;
    QTest::newRow("inside") << 1 << true << 0.0;
    QTest::newRow("unknown align") << 5 << true << 0.0;
    QTest::newRow("transparent fill") << 0 << false << 0.0;
}

void tst_ValueTypes::adjustRect()
{
    QFETCH(int, alignType);
    QFETCH(bool, visible);
    QFETCH(double, grow);

    StyleShapeStroke stroke;
    // The default stroke paints nothing, so it needs a colour first; otherwise the visible rows
    // would not grow either.
    stroke.setColor(Qt::black);
    if (!visible) {
        // The fill is changed on a copy and has to be set again to take effect.
        StyleShapeFill fill = stroke.fill();
        fill.setTransparent(true);
        stroke.setFill(fill);
    }
    stroke.setWidth(4);
    stroke.setAlignType(alignType);
    QRectF rect(10, 20, 100, 50);
    stroke.adjustRect(rect);
    // adjustRect changes its argument in place. For the central row (10, 20, 100, 50) becomes (8,
    // 18, 104, 54): the position moves by 2 and each dimension grows by 4.
    QCOMPARE(rect, QRectF(10, 20, 100, 50).adjusted(-grow, -grow, grow, grow));
}

// --- fonts ------------------------------------------------------------------

void tst_ValueTypes::toFont_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("capitalization");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("qtWeight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QFont::Capitalization>("qtCaps");
    QTest::addColumn<int>("pixelSize");

    // Stored weights are the design files' names: 200 "Light" draws as
    // QFont::Light, 500 "Semibold" as DemiBold, 600 "Medium" as Medium.
    QTest::newRow("thin") << 100 << 0 << 0 << 15.0 << 100 << false << QFont::MixedCase << 15;
    // Fractions of a pixel are cut off, not rounded: 12.7 gives 12, and 9.99 in the bold row gives
    // 9.
    QTest::newRow("light") << 200 << 1 << 1 << 12.7 << 300 << true << QFont::AllUppercase << 12;
    QTest::newRow("semilight") << 300 << 0 << 0 << 15.0 << 350 << false << QFont::MixedCase << 15;
    // A stored weight without an entry of its own, such as 350 or 1000, draws as 400. Style 2 is
    // not italic; only style 1 is in these rows.
    QTest::newRow("in between") << 350 << 2 << 2 << 20.0 << 400 << false << QFont::AllLowercase << 20;
    QTest::newRow("semibold") << 500 << 0 << 0 << 15.0 << 600 << false << QFont::MixedCase << 15;
    QTest::newRow("medium") << 600 << 0 << 0 << 15.0 << 500 << false << QFont::MixedCase << 15;
    QTest::newRow("bold") << 700 << 0 << 3 << 9.99 << 700 << false << QFont::SmallCaps << 9;
    QTest::newRow("heavy") << 800 << 0 << 0 << 15.0 << 800 << false << QFont::MixedCase << 15;
    QTest::newRow("black") << 900 << 0 << 4 << 30.0 << 900 << false << QFont::Capitalize << 30;
    QTest::newRow("beyond range") << 1000 << 5 << 9 << 11.0 << 400 << false << QFont::MixedCase << 11;
    // Sizes read from files: past a font engine's range, or not a number.
    const int unset = int(QFont().pointSizeF() / 72.0 * 96.0);
    // A finite size that is too large is limited to 65535, while NaN and infinity are treated as
    // not set and take the default size.
    QTest::newRow("huge size") << 400 << 0 << 0 << 1e12 << 400 << false << QFont::MixedCase << 65535;
    QTest::newRow("size not a number") << 400 << 0 << 0 << std::nan("") << 400 << false << QFont::MixedCase
                                       << unset;
    QTest::newRow("infinite size") << 400 << 0 << 0 << std::numeric_limits<double>::infinity() << 400 << false
                                   << QFont::MixedCase << unset;
}

void tst_ValueTypes::toFont()
{
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(int, capitalization);
    QFETCH(double, size);
    QFETCH(int, qtWeight);
    QFETCH(bool, italic);
    QFETCH(QFont::Capitalization, qtCaps);
    QFETCH(int, pixelSize);

    StyleShapeFont font;
    font.setFamily("DejaVu Sans");
    font.setWeight(weight);
    // The plain numbers are cast to the enums so that the table can also carry values that neither
    // enum defines, such as 5 and 9.
    font.setStyle(StyleShapeFont::Style(style));
    font.setCapitalization(StyleShapeFont::Capitalization(capitalization));
    font.setSize(size);
    // Underline is set and strike-out is not, which shows that the two flags are not mixed up on
    // the way to QFont.
    font.setUnderline(true);
    font.setLetterSpacing(3);
    const QFont qfont = font.toFont();
    QCOMPARE(qfont.family(), QString("DejaVu Sans"));
    QCOMPARE(int(qfont.weight()), qtWeight);
    QCOMPARE(qfont.italic(), italic);
    QCOMPARE(qfont.capitalization(), qtCaps);
    QCOMPARE(qfont.pixelSize(), pixelSize);
    QVERIFY(qfont.underline());
    QVERIFY(!qfont.strikeOut());
    QCOMPARE(qfont.styleHint(), QFont::System);
    QCOMPARE(qfont.styleStrategy(), QFont::PreferDevice);
}

void tst_ValueTypes::fontFromQFontWeight_data()
{
    QTest::addColumn<int>("qtWeight");
    QTest::addColumn<int>("stored");

    // The inverse of toFont: QFont::Light is stored as "Light" (200),
    // Medium as "Medium" (600), DemiBold as "Semibold" (500).
    QTest::newRow("Thin") << 100 << 100;
    // ExtraLight and Light share the stored weight 200, so an ExtraLight font comes back from
    // toFont as Light. The design weight is kept, the exact QFont weight is not.
    QTest::newRow("ExtraLight keeps Light") << 200 << 200;
    QTest::newRow("Light") << 300 << 200;
    QTest::newRow("semilight") << 350 << 300;
    QTest::newRow("Normal") << 400 << 400;
    QTest::newRow("Medium") << 500 << 600;
    QTest::newRow("DemiBold") << 600 << 500;
    QTest::newRow("Bold") << 700 << 700;
    QTest::newRow("ExtraBold") << 800 << 800;
    QTest::newRow("Black") << 900 << 900;
    // The nearest known QFont weight is found first and then translated: 312 is 12 away from 300
    // and 38 from 350, so Light, stored as 200. 325 is 25 away from both and goes to 350, stored
    // as 300.
    QTest::newRow("312 nearest Light") << 312 << 200;
    QTest::newRow("325 tie goes heavier") << 325 << 300;
    // Heavier refers to the QFont weight, not to the stored number: halfway between 500 and 600
    // DemiBold wins, and that is stored as 500, while Medium would have been 600.
    QTest::newRow("550 tie goes heavier") << 550 << 500;
    QTest::newRow("1") << 1 << 100;
    QTest::newRow("1000") << 1000 << 900;
}

void tst_ValueTypes::fontFromQFontWeight()
{
    QFETCH(int, qtWeight);
    QFETCH(int, stored);
    QFont qfont("DejaVu Sans");
    qfont.setWeight(QFont::Weight(qtWeight));
    const StyleShapeFont font(qfont);
    QCOMPARE(font.weight(), stored);
    // Whatever it came from, the stored weight survives the way back.
    QCOMPARE(StyleShapeFont(font.toFont()).weight(), stored);
}

void tst_ValueTypes::fontFromQFontOther()
{
    QFont qfont("DejaVu Sans");
    qfont.setPointSizeF(12);
    qfont.setStyle(QFont::StyleOblique);
    qfont.setCapitalization(QFont::SmallCaps);
    qfont.setStrikeOut(true);
    StyleShapeFont font(qfont);
    QCOMPARE(font.family(), QString("DejaVu Sans"));
    // 12 / 72 * 96 = 16. The record keeps sizes in pixels, so a point size is converted, while the
    // pixel size 22 further down is taken as it is.
    QCOMPARE(font.size(), 16.0); // 12 pt at 96 dpi
    // QFont tells italic from oblique, the record does not: both slanted forms have to end up as
    // Italic.
    QCOMPARE(font.style(), StyleShapeFont::Italic);
    QCOMPARE(font.capitalization(), StyleShapeFont::SmallCaps);
    QVERIFY(font.strikeThrough());
    QVERIFY(!font.underline());

    // setFont keeps the name, the spacings and the link.
    const QUuid link = QUuid::createUuid();
    font.setPostscriptName("DejaVuSans-Oblique");
    font.setLineSpacing(4);
    font.setFontLink(link);
    QFont pixels("DejaVu Sans");
    pixels.setPixelSize(22);
    font.setFont(pixels);
    QCOMPARE(font.size(), 22.0);
    // What QFont can describe is replaced completely, so the italic style from the first font must
    // be gone and not merged with the new one.
    QCOMPARE(font.style(), StyleShapeFont::Normal);
    QCOMPARE(font.postscriptName(), QString("DejaVuSans-Oblique"));
    QCOMPARE(font.lineSpacing(), 4.0);
    QCOMPARE(font.fontLink(), link);

    // Size 0 takes the default font's point size in pixels.
    StyleShapeFont zero;
    zero.setSize(0);
    QCOMPARE(zero.toFont().pixelSize(), int(QFont().pointSizeF() / 72.0 * 96.0));
}

// Postscript names count only when both are set. This makes equality intransitive: an empty name
// equals "DejaVuSans" and "DejaVuSans-Bold", yet those two differ. Code that groups fonts by
// equality cannot rely on such a chain.
void tst_ValueTypes::fontEquality_data()
{
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<bool>("equal");

    QTest::newRow("one empty") << QString() << QString("DejaVuSans") << true;
    QTest::newRow("both empty") << QString() << QString() << true;
    QTest::newRow("same") << QString("DejaVuSans") << QString("DejaVuSans") << true;
    QTest::newRow("different") << QString("DejaVuSans") << QString("DejaVuSans-Bold") << false;
}

void tst_ValueTypes::fontEquality()
{
    QFETCH(QString, nameA);
    QFETCH(QString, nameB);
    QFETCH(bool, equal);
    StyleShapeFont a;
    a.setPostscriptName(nameA);
    StyleShapeFont b;
    b.setPostscriptName(nameB);
    QCOMPARE(a == b, equal);

    // Every other field counts.
    b.setPostscriptName(nameA);
    b.setCharSpacing(0.5);
    QVERIFY(a != b);
    // Without a name, a must still be a default font. For rows where it has a name the check
    // passes either way.
    QVERIFY(a.isDefault() || !nameA.isEmpty());
    QVERIFY(!b.isDefault());
}

void tst_ValueTypes::fontUnlink()
{
    StyleObjectTheme theme(nullptr);
    theme.insertTheme("base");
    const QUuid heading = QUuid::createUuid();
    StyleShapeFont headingFont;
    headingFont.setFamily("DejaVu Sans");
    headingFont.setWeight(700);
    // The theme keeps the font under the id that the link below refers to.
    theme.addFont("Heading", heading, headingFont);

    StyleShapeFont linked;
    linked.setFontLink(heading);
    QVERIFY(linked.hasLink());
    QVERIFY(linked.isLinkedTo(heading));
    linked.unlink(&theme);
    // The theme font replaces the linked one as a whole, family and weight included, and the link
    // is cleared with it.
    QCOMPARE(linked, headingFont);
    QVERIFY(!linked.hasLink());

    StyleShapeFont bare;
    bare.setSize(30);
    bare.setFontLink(heading);
    // Without a theme there is no value to take over, so the link goes and the font's own size of
    // 30 stays.
    bare.unlink(nullptr);
    QVERIFY(!bare.hasLink());
    QCOMPARE(bare.size(), 30.0);
}

// --- constraint and small records --------------------------------------------

void tst_ValueTypes::constraintMask_data()
{
    QTest::addColumn<StyleShapeConstraint>("other");
    QTest::addColumn<quint64>("mask");

    // Must stay the same as the base in constraintMask, because the masks in this table are the
    // differences from exactly these values.
    const StyleShapeConstraint base(1, true, false, true, false, true, false, 2.0, 3.0);
    QTest::newRow("equal") << base << quint64(0);
    StyleShapeConstraint c = base;
    c.setConstraintTop(true);
    c.setVerticalSpacing(5.0);
    QTest::newRow("top and vertical spacing") << c << quint64(0x14000);
    c = base;
    c.setAlignment(4);
    QTest::newRow("alignment") << c << quint64(0x200);
    c = base;
    c.setConstraintWidth(false);
    c.setConstraintHeight(true);
    QTest::newRow("width, height") << c << quint64(0xC00);
    c = base;
    c.setConstraintLeft(false);
    c.setConstraintRight(false);
    c.setConstraintBottom(true);
    QTest::newRow("left, right, bottom") << c << quint64(0x1000 | 0x2000 | 0x8000);
    c = base;
    // A change of 1e-7 must set the bit, so spacings are compared without tolerance.
    c.setHorizontalSpacing(3.0000001);
    QTest::newRow("spacing exact") << c << quint64(0x20000);
    // Each flag is the opposite of the one in base, and alignment and both spacings differ too, so
    // all bits must be set.
    QTest::newRow("everything") << StyleShapeConstraint(3, false, true, false, true, false, true, 0, 0)
                                << quint64(0x3fe00);
}

void tst_ValueTypes::constraintMask()
{
    QFETCH(StyleShapeConstraint, other);
    QFETCH(quint64, mask);

    const StyleShapeConstraint base(1, true, false, true, false, true, false, 2.0, 3.0);
    // differences and == must agree: the mask is zero exactly when the records are equal.
    QCOMPARE(base.differences(other), mask);
    QCOMPARE(base == other, mask == 0);

    // assign copies exactly the named parts...
    StyleShapeConstraint copy = base;
    // base and other differ only in the parts that the mask names, so copying just those must make
    // the records equal. A bit that differences sets but assign ignores would show up here.
    copy.assign(other, mask);
    QCOMPARE(copy, other);
    // ... and nothing else.
    StyleShapeConstraint untouched = base;
    // The inverted mask names the parts that are already equal, so assigning them changes nothing.
    // The expected value works out to zero, as it combines the mask with its own inverse; a part
    // copied by mistake would set its bit.
    untouched.assign(other, ~mask & 0x3fe00);
    QCOMPARE(untouched.differences(base), ~mask & 0x3fe00 & base.differences(other));
}

void tst_ValueTypes::smallRecordsEquality()
{
    QCOMPARE(StyleShapeCorners(1, 2, 3, 4), StyleShapeCorners(1, 2, 3, 4));
    // The same four numbers in another order must differ, which catches a comparison that mixes up
    // corners.
    QVERIFY(StyleShapeCorners(1, 2, 3, 4) != StyleShapeCorners(1, 2, 4, 3));
    QVERIFY(StyleShapeMargins(0, 0, 0, 1e-15) != StyleShapeMargins());
    // The four values go into QMarginsF in the order in which the constructor takes them: left,
    // top, right, bottom.
    QCOMPARE(StyleShapePaddings(1, 2, 3, 4).toMarginsF(), QMarginsF(1, 2, 3, 4));
    QVERIFY(StyleShapePaddings(1, 2, 3, 4) != StyleShapePaddings(1, 2, 3, 5));
    QVERIFY(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 30) != StyleTextFrame(StyleTextFrame::AutoHeight, -1, 30));
    QCOMPARE(StyleTextFrame(StyleTextFrame::Area, 10, 30), StyleTextFrame(StyleTextFrame::Area, 10, 30));

    const StyleShapeStroke stroke;
    QCOMPARE(stroke.style(), 0);
    QCOMPARE(stroke.cap(), 1);
    QCOMPARE(stroke.width(), 1.0);
    QCOMPARE(stroke.miterLimit(), 1.0);
    QVERIFY(stroke.fill().isDefault());
    StyleShapeStroke wider = stroke;
    // Differs from the default of 1.0 by 1e-7, so the width has to be compared without tolerance.
    // The stroke is copied first, which leaves it at its defaults.
    wider.setWidth(1.0000001);
    QVERIFY(stroke != wider);
    const StyleShapeFont font;
    QCOMPARE(font.weight(), 400);
    QCOMPARE(font.size(), 15.0);
    QVERIFY(font.isDefault());
}

void tst_ValueTypes::metaTypes()
{
    // Panels pass the records through signals by value.
    StyleShapeFill fill = solid(Qt::red);
    const QVariant fillVariant = QVariant::fromValue(fill);
    // value() returns a default fill if the variant holds another type. A red fill is used because
    // it differs from that default, so a failed conversion cannot pass unnoticed.
    QCOMPARE(fillVariant.value<StyleShapeFill>(), fill);
    QVERIFY(QMetaType::fromType<StyleShapeStroke>().isValid());
    QVERIFY(QMetaType::fromType<StyleShapeFont>().isValid());
    // Checks the registered name as text, so renaming the type or registering it under an alias
    // makes this fail.
    QCOMPARE(QString(QMetaType::fromType<StyleShapeConstraint>().name()), QString("StyleShapeConstraint"));
    QCOMPARE(QString(QMetaType::fromType<StyleTextFrame>().name()), QString("StyleTextFrame"));
}

// Creates the application object before the test object, which painting and fonts need. The class
// is declared in a source file with Q_OBJECT, so the moc output has to be included below, after
// the full class definition.
QTEST_MAIN(tst_ValueTypes)
#include "tst_valuetypes.moc"
