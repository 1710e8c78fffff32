// Appearance of Figma nodes: blend mode, opacity, paints (solid, gradients,
// images), strokes, and the fill styles of the document.
#include "design/import/figma/FigmaImporter.h"

#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// The switch in readFill uses positions in this table as its case labels (0 is SOLID, 5 is IMAGE,
// 7 is VIDEO), so inserting or reordering names means renumbering those cases as well.
constexpr const char *PaintTypes[] = {
    "SOLID", "GRADIENT_LINEAR", "GRADIENT_RADIAL", "GRADIENT_ANGULAR", "GRADIENT_DIAMOND",
    "IMAGE", "EMOJI", "VIDEO", "PATTERN",
};

// readStroke gives positions 0 and 1 caps of their own and draws the rest square, so those two
// names must stay in front.
constexpr const char *StrokeCaps[] = {
    "NONE", "ROUND", "SQUARE", "ARROW_LINES", "ARROW_EQUILATERAL", "DIAMOND_FILLED", "TRIANGLE_FILLED",
    "HIGHLIGHT", "WASHI_TAPE_1", "WASHI_TAPE_2", "WASHI_TAPE_3", "WASHI_TAPE_4", "WASHI_TAPE_5",
    "WASHI_TAPE_6", "CIRCLE_FILLED",
};

// An absent member returns `missing` without consulting `codes`, which lets a caller tell "not
// written" apart from whatever code a written name gets. N is deduced from the table, so a table
// can grow without a separate length to update.
template<std::size_t N>
int lookupName(const KiwiObject &object, const KiwiName &member, const char *const (&names)[N], int missing,
               KiwiNameCodes &codes)
{
    const auto it = object.constFind(member);
    if (it == object.constEnd())
        return missing;
    return codes.indexOf(*it, names);
}

bool finitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// A gradient transform maps the paint box into the unit square; the
// gradient's geometry lives in the box, so it comes from the inverse. A
// transform that cannot be inverted (or gives non-finite points) leaves the
// geometry at zero rather than spreading NaN into the document.
bool gradientInverse(const KiwiObject &paint, QTransform &inverse)
{
    // On false the caller skips points and units but still sets the gradient with its type and
    // stops, so a damaged transform costs the geometry and not the colours.
    QTransform transform;
    FigmaImporter::readTransform(paint, transform);
    bool invertible = false;
    inverse = transform.inverted(&invertible);
    if (!invertible)
        return false;
    return finitePoint(inverse.map(QPointF(0, 0))) && finitePoint(inverse.map(QPointF(1, 1)));
}

} // namespace

// A paint without a type gives -2 rather than -1, because readFill turns -1 into NoFill while -2
// falls through to its default case and leaves the fill type as it was.
int FigmaImporter::paintType(const KiwiObject &paint)
{
    return lookupName(paint, "type"_kiwi, PaintTypes, -2, m_paintTypes);
}

int FigmaImporter::strokeCap(const KiwiObject &node)
{
    return lookupName(node, "strokeCap"_kiwi, StrokeCaps, -1, m_strokeCaps);
}

// The name is upper-cased before the comparison, so its case does not matter. Any mode other than
// TILE, a missing one included, gives Fill.
int FigmaImporter::imageScaleMode(const KiwiObject &paint)
{
    return paint.value("imageScaleMode"_kiwi).toString().toUpper() == QLatin1String("TILE")
        ? StyleShapeTexture::Cover
        : StyleShapeTexture::Fill;
}

// With a null appearance nothing is read and neither blob index is written, so callers should
// initialise both. Otherwise each index is written if its pointer is given, even when the node has
// no paints.
bool FigmaImporter::readAppearance(const KiwiObject &node, IStyleShapeAppearance *appearance, int *strokeBlob,
                                   int *fillBlob)
{
    if (!appearance)
        return true;
    appearance->setComposition(IStyleShapeAppearance::Composition(blendModeComposition(blendMode(node))));
    // Opacity is rounded to three decimals, which removes float noise: 0.29999998 becomes
    // 300.49998 before the floor, then 300, then 0.3. NaN is tested separately because std::clamp
    // would hand it back unchanged. A missing opacity means fully opaque.
    const double opacity = node.value("opacity"_kiwi).toDouble(1.0);
    // Only a damaged file holds an opacity outside 0..1.
    appearance->setOpacity(qIsNaN(opacity) ? 1.0 : std::clamp(std::floor(opacity * 1000 + 0.5) / 1000, 0.0, 1.0));

    StyleShapeFill fill;
    const int fills = readFill(node.value("fillPaints"_kiwi).toArray(), fill);

    // -1 stands for no blob. The winding starts at -2, which can't be mistaken for the value 1
    // tested below for an even-odd outline.
    int fillIndex = -1;
    int winding = -2;
    const bool hasFillGeometry =
        readGeometryBlob(node.value("fillGeometry"_kiwi).toArray(), fillIndex, winding);
    if (fillBlob)
        *fillBlob = fillIndex;
    int strokeIndex = -1;
    int strokeWinding = -2;
    const bool hasStrokeGeometry =
        readGeometryBlob(node.value("strokeGeometry"_kiwi).toArray(), strokeIndex, strokeWinding);
    if (strokeBlob)
        *strokeBlob = strokeIndex;

    StyleShapeStroke stroke;
    int changes = 0;
    const int strokes = readStroke(node, changes, stroke);

    // A node without paints leaves the appearance's existing fill untouched instead of overwriting
    // it with the default one built here.
    if (fills > 0)
        appearance->setFill(fill);
    // An even-odd filled outline without stroke geometry keeps the stroke the
    // object was created with.
    const bool keepStroke = (fills > 0 || hasFillGeometry) && !hasStrokeGeometry && winding == 1;
    if (strokes > 0 && !keepStroke)
        appearance->setStroke(stroke);
    return true;
}

// The result is the number of paints, not a success flag; callers apply the fill when it is above
// zero. It counts the whole array, although a single paint is converted.
int FigmaImporter::readFill(const KiwiArray &paints, StyleShapeFill &fill)
{
    const int n = int(paints.size());
    fill.setTransparent(n > 0);
    if (n <= 0)
        return n;
    // Only the topmost paint reaches the model.
    const KiwiObject paint = paints.at(n - 1).toObject();
    switch (paintType(paint)) {
    case 0: {
        fill.setFillType(StyleShapeFill::Solid);
        QUuid link;
        QColor color;
        readPaintColor(paint, link, color);
        // A link to a theme colour takes precedence; the plain colour read alongside it is then
        // dropped.
        if (link.isNull())
            fill.setColor(color);
        else
            fill.setColorLink(link);
        break;
    }
    case 1: {
        StyleShapeGradient gradient;
        gradient.setType(StyleShapeGradient::Linear);
        readGradientStops(paint, gradient);
        QTransform inverse;
        if (gradientInverse(paint, inverse)) {
            // In the unit square a linear gradient runs along y = 0.5 from x = 0 to x = 1. An
            // identity transform gives (0, 0.5) to (1, 0.5), straight across the box; one that
            // doubles x has an inverse that halves it, so the gradient ends at (0.5, 0.5).
            gradient.setP1(inverse.map(QPointF(0, 0.5)));
            gradient.setP2(inverse.map(QPointF(1, 0.5)));
            gradient.setUnits(StyleShapeGradient::ObjectBoundingBox);
        }
        fill.setGradient(gradient);
        break;
    }
    case 2:
    // Diamond gradients are imported as radial ones.
    case 4: {
        StyleShapeGradient gradient;
        gradient.setType(StyleShapeGradient::Radial);
        readGradientStops(paint, gradient);
        QTransform inverse;
        if (gradientInverse(paint, inverse)) {
            const QPointF k = inverse.map(QPointF(0.5, 0.5));
            const QPointF a = inverse.map(QPointF(1, 0.5));
            const QPointF b = inverse.map(QPointF(0.5, 1));
            gradient.setCenter(k);
            gradient.setFocal(k);
            // The model takes one radius, so an ellipse becomes a circle with the longer
            // half-axis. If the transform doubles x, the centre is (0.25, 0.5) and the half-axes
            // are 0.25 and 0.5, giving a radius of 0.5.
            gradient.setRadius(qMax(QLineF(k, a).length(), QLineF(k, b).length()));
            gradient.setUnits(StyleShapeGradient::ObjectBoundingBox);
        }
        fill.setGradient(gradient);
        break;
    }
    case 3: {
        StyleShapeGradient gradient;
        gradient.setType(StyleShapeGradient::Angular);
        readGradientStops(paint, gradient);
        QTransform inverse;
        if (gradientInverse(paint, inverse)) {
            const QPointF k = inverse.map(QPointF(0.5, 0.5));
            const QPointF a = inverse.map(QPointF(1, 0.5));
            const QPointF b = inverse.map(QPointF(0.5, 1));
            // The longer half-axis sets the direction; on a tie the horizontal one of the unit
            // square, a, wins.
            const QPointF d = QLineF(k, b).length() > QLineF(k, a).length() ? b : a;
            gradient.setCenter(k);
            const double dx = d.x() - k.x();
            const double dy = d.y() - k.y();
            // A vertical axis has an infinite slope (±90 degrees); an axis of
            // no length has no direction at all and keeps angle 0.
            double angle = 0;
            // dy is negated because y grows downwards while the angle counts upwards: dx = 0.5
            // with dy = 0.5 gives -45 degrees. The zero test comes first to avoid dividing by
            // zero, and atan keeps the result between -90 and 90.
            if (dx != 0)
                angle = std::atan(-dy / dx) * 180 / M_PI;
            else if (dy != 0)
                angle = dy > 0 ? -90 : 90;
            gradient.setAngle(std::isfinite(angle) ? angle : 0);
            gradient.setUnits(StyleShapeGradient::ObjectBoundingBox);
        }
        fill.setGradient(gradient);
        break;
    }
    case 5: {
        StyleShapeTexture texture;
        texture.setScaleBehavior(StyleShapeTexture::Cover);
        readImagePaint(paint, texture);
        fill.setTexture(texture);
        break;
    }
    // A video gets the texture fill type, but no texture is built and no image is looked up for
    // it.
    case 7:
        fill.setFillType(StyleShapeFill::Texture);
        break;
    case -1:
        fill.setFillType(StyleShapeFill::NoFill);
        break;
    default:
        // Emoji, pattern and typeless paints leave the fill alone.
        break;
    }
    // This replaces the provisional flag set at the top of the method, so it has to come after it.
    // A paint that does not mention visibility counts as visible.
    fill.setTransparent(!paint.value("visible"_kiwi).toBool(true));
    // The paint's opacity stays on the fill, separate from the node's opacity that readAppearance
    // sets on the whole appearance.
    fill.setOpacity(paint.value("opacity"_kiwi).toDouble(1.0));
    return n;
}

bool FigmaImporter::readGradientStops(const KiwiObject &paint, StyleShapeGradient &gradient)
{
    const auto it = paint.constFind("stops"_kiwi);
    if (it == paint.constEnd())
        return false;
    // New stops are appended after those the gradient already holds. Without a "stops" member the
    // gradient is left exactly as passed in.
    QGradientStops stops = gradient.stops();
    for (const KiwiValue &value : it->toArray()) {
        const KiwiObject stop = value.toObject();
        double offset = 0;
        QColor color;
        const auto c = stop.constFind("color"_kiwi);
        if (c != stop.constEnd()) {
            readColor(c->toObject(), color);
            offset = stop.value("position"_kiwi).toDouble(0);
        }
        stops.append(QGradientStop(offset, color));
    }
    gradient.setStops(stops);
    return true;
}

// Gives either a link to a theme colour or a plain colour. The paint's own colour is read first,
// so each early return below leaves it in force as the fallback.
bool FigmaImporter::readPaintColor(const KiwiObject &paint, QUuid &link, QColor &color)
{
    const KiwiObject own = paint.value("color"_kiwi).toObject();
    if (!own.isEmpty())
        readColor(own, color);
    const KiwiObject variable = paint.value("colorVar"_kiwi).toObject();
    if (variable.isEmpty())
        return true;
    VariableValue value;
    const bool local = readVariableReference(variable, value);
    // A reference that neither resolves locally nor carries an alias key leads nowhere, so the
    // paint's own colour stands.
    if (!local && value.aliasKey.isEmpty())
        return true;
    // An alias follows the variable to the theme colour made from it. A
    // direct colour reference carries no colour of its own here, so the
    // paint keeps its "color".
    if (value.dataType != 3)
        return true;
    const VariableRecord *target = aliasTarget(value);
    if (!target)
        return true;
    // Membership in `variables` decides between link and value: a uuid is handed out just for a
    // variable held there.
    if (variables.contains(target->guid)) {
        link = target->uuid;
        return true;
    }
    // A library variable has no theme colour: its value replaces the paint's
    // own colour, which is only a fallback the file keeps.
    if (const VariableValue *resolved = resolveVariableValue(target->values, 0)) {
        // The type is checked as well as the colour, so a variable that resolves to something else
        // can't overwrite the paint's colour.
        if (resolved->dataType == 4 && resolved->colorValue.isValid())
            color = resolved->colorValue;
    }
    return true;
}

bool FigmaImporter::readImagePaint(const KiwiObject &paint, StyleShapeTexture &texture)
{
    resolveImage(paint, texture);
    texture.setScaleBehavior(imageScaleMode(paint));
    // A size absent from the file is stored as 0.
    texture.setWidth(paint.value("originalImageWidth"_kiwi).toDouble(0));
    texture.setHeight(paint.value("originalImageHeight"_kiwi).toDouble(0));
    return true;
}

bool FigmaImporter::resolveImage(const KiwiObject &paint, StyleShapeTexture &texture)
{
    const KiwiObject image = paint.value("image"_kiwi).toObject();
    QString key;
    const KiwiArray hash = image.value("hash"_kiwi).toArray();
    key.reserve(int(hash.size()) * 2);
    for (const KiwiValue &byte : hash) {
        const int v = byte.toInt(0);
        // Each byte must take two hex digits, or different hashes could share a key: without the
        // padding, bytes 1, 16 and bytes 17, 0 would both give "110". With it they give "0110" and
        // "1100".
        if (v < 16)
            key += QLatin1Char('0');
        key += QString::number(v, 16);
    }
    const auto it = images.find(key);
    if (it == images.end())
        return true;
    // The uid is set before any naming, so the texture refers to its image even when there is no
    // name, resource or tree.
    texture.setUid(it->uuid);
    const QString name = image.value("name"_kiwi).toString();
    // The resource is found by its uuid: an image that failed to load has
    // none, and must not rename the resource of another.
    const int index = imageResourceIndex(key);
    if (name.isEmpty() || index < 0 || !tree)
        return true;
    StyleObjectTheme *theme = tree->theme();
    // The naming state is kept in the `images` entry, so it carries over between paints that share
    // an image. With resource index 7, the names "Cat", "Dog" and "Sun" in turn produce "Cat",
    // "Cat-Dog" and "Picture7"; after that the name is final.
    switch (it->naming) {
    case 0:
        it->naming = 1;
        theme->setResourceName(index, name);
        break;
    case 1: {
        const QString current = theme->resourceName(index);
        if (current != name) {
            it->naming = 2;
            theme->setResourceName(index, current + QLatin1Char('-') + name);
        }
        break;
    }
    case 2:
        // This is a substring test, so a repeat of either joined name changes nothing and the
        // state stays at 2.
        if (!theme->resourceName(index).contains(name)) {
            it->naming = 3;
            theme->setResourceName(index, QStringLiteral("Picture") + QString::number(index));
        }
        break;
    default:
        break;
    }
    return true;
}

// `changes` is only added to, so the caller must initialise it. Cap and join are set without
// raising a flag.
int FigmaImporter::readStroke(const KiwiObject &node, int &changes, StyleShapeStroke &stroke)
{
    StyleShapeFill fill;
    const int n = readFill(node.value("strokePaints"_kiwi).toArray(), fill);
    StyleShapeFill own = stroke.fill();
    own.setTransparent(n > 0);
    stroke.setFill(own);
    // Without stroke paints, weight, dashes, alignment, cap and join are not read at all.
    if (n <= 0)
        return n;
    stroke.setFill(fill);
    changes |= StrokePaint;

    const double weight = node.value("strokeWeight"_kiwi).toDouble(-1.0);
    // -1 marks a missing weight; the stroke then keeps its default width and no flag is raised.
    if (weight != -1.0) {
        stroke.setWidth(weight);
        changes |= StrokeWeight;
    }
    // The dash lengths are not carried over; a pattern of two or more entries merely selects the
    // dashed style.
    if (node.value("dashPattern"_kiwi).toArray().size() > 1) {
        stroke.setStyle(StyleShapeStroke::DashLine);
        changes |= StrokeDash;
    }
    const auto align = node.constFind("strokeAlign"_kiwi);
    if (align != node.constEnd()) {
        const QString value = align->toString().toUpper();
        // An alignment the model does not know is drawn centred.
        int type = StyleShapeStroke::Central;
        if (value == QLatin1String("INSIDE"))
            type = StyleShapeStroke::Inside;
        else if (value == QLatin1String("OUTSIDE"))
            type = StyleShapeStroke::Outside;
        stroke.setAlignType(type);
        // The flag records that the file states an alignment, even one that fell back to centred.
        changes |= StrokeAlign;
    }
    switch (strokeCap(node)) {
    case 0: stroke.setCap(StyleShapeStroke::FlatCap); break;
    case 1: stroke.setCap(StyleShapeStroke::RoundCap); break;
    default: stroke.setCap(StyleShapeStroke::SquareCap); break;
    }
    const bool roundJoin =
        node.value("strokeJoin"_kiwi).toString().toUpper() == QLatin1String("ROUND");
    // Any join other than ROUND, a missing one included, becomes a miter.
    stroke.setJoin(roundJoin ? StyleShapeStroke::RoundJoin : StyleShapeStroke::MiterJoin);
    return n;
}

void FigmaImporter::readFillStyle(const KiwiObject &node)
{
    // A colour style is a definition, not a layer: nothing is kept of it but
    // the name it gives to the image of an image paint.
    StyleShapeFill fill;
    // Called for its effect through readImagePaint and resolveImage, where a name counts as one
    // more use of the image and can move its naming state on. Since readFill converts the topmost
    // paint alone, an image beneath another paint gets no name here.
    readFill(node.value("fillPaints"_kiwi).toArray(), fill);
    int blob = -1;
    int winding = -2;
    readGeometryBlob(node.value("fillGeometry"_kiwi).toArray(), blob, winding);
}
