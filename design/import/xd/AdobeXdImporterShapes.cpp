/*
 * Reads XD shapes, paints and texts into model objects and places them. A shape reader creates its
 * object, sets geometry, fill and stroke, and leaves the position to readTransform, which needs
 * the geometry first. Fills and strokes go through readFill and readStroke, which also look for a
 * matching theme colour; gradients come from the shared gradients table or from the node itself.
 * Paths pass through a small strict parser that keeps what it understood up to the first unknown
 * piece. Stack membership noted by readConstraints in horizontalStacks and verticalStacks steers
 * the constraints of children read later.
 */
#include "design/import/xd/AdobeXdImporter_p.h"

#include "design/model/IStyleFrame.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleThemeFontValue.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QMatrix4x4>
#include <QtMath>

#include <cmath>

namespace {

QPointF point(const AdobeXdJsonObject &object, const char *x, const char *y)
{
    return QPointF(xdNumber(object, x), xdNumber(object, y));
}

// The opacity a background blur gives the fill it frosts, 1 without one. The
// blur itself has nothing to become in the model and is dropped.
double backgroundFillOpacity(const AdobeXdJsonObject &style)
{
    // The first visible background filter with a numeric opacity decides; later ones are not
    // looked at. A value of 1.4 is cut to 1, and a filter whose opacity is no number is passed
    // over.
    const AdobeXdJsonArray filters = xdArray(style, "filters");
    for (AdobeXdJsonValue value : filters) {
        const AdobeXdJsonObject filter = value.toObject();
        if (!xdBool(filter, "visible", true))
            continue;
        const AdobeXdJsonObject params = xdObject(filter, "params");
        // Only a background effect shows the fill at its own opacity.
        if (!xdBool(params, "backgroundEffect", false))
            continue;
        const AdobeXdJsonValue opacity = params.value(QLatin1String("fillOpacity"));
        if (opacity.isDouble() && !std::isnan(opacity.toDouble()))
            return qBound(0.0, opacity.toDouble(), 1.0);
    }
    return 1.0;
}

// The nearest stroke style to an SVG-like dash array, lengths in pen widths.
int dashStyleFor(const AdobeXdJsonArray &dash, double width)
{
    // Counts long and short dashes and picks the style from the two counts. With a pen width of 2,
    // the list 8, 4 has one dash of four widths and gives DashLine, while 2, 4 has one of a single
    // width and gives DotLine.
    QList<double> lengths;
    double total = 0.0;
    for (AdobeXdJsonValue value : dash) {
        // Minus one marks an entry that is no number. The negated comparison also catches NaN, and
        // one bad entry makes the whole line solid.
        const double length = value.toDouble(-1.0);
        if (!(length >= 0.0) || !std::isfinite(length))
            return StyleShapeStroke::SolidLine;
        lengths.append(length);
        total += length;
    }
    // An empty list, or one of zeros only, has no pattern to show and stays solid. The sum may
    // overflow even when the entries do not, so it is tested as well.
    if (!(total > 0.0) || !std::isfinite(total))
        return StyleShapeStroke::SolidLine;
    // An odd list repeats to make dash and gap pairs.
    if (lengths.size() % 2)
        lengths += lengths;
    // A missing or unusable pen width counts as 1, which avoids a division by zero.
    const double unit = width > 0.0 && std::isfinite(width) ? width : 1.0;
    int longDashes = 0;
    int shortDashes = 0;
    // Only even places are dashes; the odd ones are gaps and do not affect the style. With a width
    // of 2, the list 8, 2, 2 is doubled to 8, 2, 2, 8, 2, 2, whose dashes are 8, 2 and 2: one long
    // and two short.
    for (qsizetype i = 0; i < lengths.size(); i += 2) {
        // The model's dots are one width long, its dashes four: two parts them.
        if (lengths.at(i) / unit < 2.0)
            ++shortDashes;
        else
            ++longDashes;
    }
    if (longDashes == 0)
        return StyleShapeStroke::DotLine;
    if (shortDashes == 0)
        return StyleShapeStroke::DashLine;
    // Two or more short dashes to a long one make DashDotDotLine, fewer make DashDotLine. One long
    // and two short give the former, one of each the latter.
    return shortDashes >= 2 * longDashes ? StyleShapeStroke::DashDotDotLine : StyleShapeStroke::DashDotLine;
}

} // namespace

// Shapes ---------------------------------------------------------------------

StyleObject *AdobeXdImporter::readShape(const AdobeXdJsonObject &node, StyleObjectRef parent,
                                        const QTransform &parentTransform)
{
    // Chooses the reader by the shape's type name. An unknown or missing type creates nothing and
    // returns null.
    const AdobeXdJsonObject shape = xdObject(node, "shape");
    const AdobeXdJsonValue type = shape.value(QLatin1StringView("type"));
    if (xdEquals(type, "rect"))
        return readRect(node, parent, shape, parentTransform);
    if (xdEquals(type, "line"))
        return readLine(node, parent, shape, parentTransform);
    if (xdEquals(type, "circle"))
        return readCircle(node, parent, shape, parentTransform);
    if (xdEquals(type, "ellipse"))
        return readEllipse(node, parent, shape, parentTransform);
    if (xdEquals(type, "polygon"))
        return readPolygon(node, parent, shape, parentTransform);
    if (xdEquals(type, "path"))
        return readPath(node, parent, shape, parentTransform);
    if (xdEquals(type, "compound"))
        return readCompound(node, parent, shape, parentTransform);
    return nullptr;
}

StyleObject *AdobeXdImporter::readRect(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                                       const QTransform &parentTransform)
{
    StyleObject *rect = tree->createRect(nodeUuid(node), parent);
    return readObject(node, rect, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &style) {
        // The rect keeps its own x and y from the file. Its origin can therefore lie away from (0,
        // 0), which readTransform takes into account for rotated shapes.
        if (StyleRect *r = StyleRect::cast(object))
            r->setRect(QRectF(xdNumber(shape, "x"), xdNumber(shape, "y"), xdNumber(shape, "width"),
                              xdNumber(shape, "height")));
        const AdobeXdJsonArray r = xdArray(shape, "r");
        // Fewer than four radii leave the corners as they are. The last two are swapped for the
        // model: 1, 2, 3, 4 in the file become the arguments 1, 2, 4, 3.
        if (r.size() > 3) {
            // XD lists top-left, top-right, bottom-right, bottom-left.
            const StyleShapeCorners corners(r.at(0).toDouble(), r.at(1).toDouble(), r.at(3).toDouble(),
                                            r.at(2).toDouble());
            if (IStyleRoundedShape *rounded = IStyleRoundedShape::cast(object))
                rounded->setCorners(corners);
        }
        StyleShapeFill fill;
        // The style's fill comes first. Only when it gives none is the fill looked for in the
        // shape's own ux data, and without that the rect keeps the fill it was created with.
        if (readFill(style, fill)) {
            IStyleShapeAppearance::cast(object)->setFill(fill);
        } else if (xdObject(shape, "meta").contains(QLatin1String("ux"))) {
            applyFill(xdUx(shape), object);
        }
        applyStroke(style, object);
    });
}

// A line has two end points and a stroke; a fill in its style is not read.
StyleObject *AdobeXdImporter::readLine(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                                       const QTransform &parentTransform)
{
    StyleObject *line = tree->createLine(nodeUuid(node), parent);
    return readObject(node, line, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &style) {
        if (StyleLine *l = StyleLine::cast(object)) {
            l->setP1(point(shape, "x1", "y1"));
            l->setP2(point(shape, "x2", "y2"));
        }
        applyStroke(style, object);
    });
}

// A circle becomes an ellipse with equal radii that is marked proportional, which is what sets it
// apart from the result of readEllipse.
StyleObject *AdobeXdImporter::readCircle(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                                         const QTransform &parentTransform)
{
    StyleObject *ellipse = tree->createEllipse(nodeUuid(node), parent);
    if (StyleEllipse *e = StyleEllipse::cast(ellipse))
        e->setProportional(true);
    return readObject(node, ellipse, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &style) {
        if (StyleEllipse *e = StyleEllipse::cast(object)) {
            const double r = xdNumber(shape, "r");
            e->setCenter(point(shape, "cx", "cy"));
            e->setRadius(QPointF(r, r));
        }
        applyFill(style, object);
        applyStroke(style, object);
    });
}

StyleObject *AdobeXdImporter::readEllipse(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                                          const QTransform &parentTransform)
{
    StyleObject *ellipse = tree->createEllipse(nodeUuid(node), parent);
    return readObject(node, ellipse, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &style) {
        if (StyleEllipse *e = StyleEllipse::cast(object)) {
            e->setCenter(point(shape, "cx", "cy"));
            e->setRadius(point(shape, "rx", "ry"));
        }
        applyFill(style, object);
        applyStroke(style, object);
    });
}

StyleObject *AdobeXdImporter::readPolygon(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                                          const QTransform &parentTransform)
{
    StyleObject *polygon = tree->createPolygon(nodeUuid(node), parent);
    return readObject(node, polygon, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &style) {
        applyFill(style, object);
        applyStroke(style, object);
        QPolygonF points;
        const AdobeXdJsonArray list = xdArray(shape, "points");
        points.reserve(list.size());
        for (AdobeXdJsonValue value : list)
            points.append(point(value.toObject(), "x", "y"));
        // XD's polygons are closed shapes, but the model paints its points as
        // an open polyline: ending on the first point draws the closing side.
        if (points.size() > 2 && points.last() != points.first())
            points.append(points.first());
        if (StylePolygon *p = StylePolygon::cast(object))
            p->setPolygon(points);
    });
}

// Creates the path and opens its update here, then hands over to readPathContent for the
// properties, instead of going through readObject as the other shapes do.
StyleObject *AdobeXdImporter::readPath(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                                       const QTransform &parentTransform)
{
    StyleObject *path = tree->createPath(nodeUuid(node), parent);
    if (!path)
        return nullptr;
    path->beginUpdate();
    StyleObjectUpdateGuard guard(path);
    xdCommonProperties(path, node, xdUx(node));
    readPathContent(path, node, shape, parentTransform);
    return path;
}

// Fills in an existing path object. The elements are set before the transform is read, because the
// centre of a rotation comes from the path's geometry.
void AdobeXdImporter::readPathContent(StyleObject *object, const AdobeXdJsonObject &node, const AdobeXdJsonObject &shape,
                                      const QTransform &parentTransform)
{
    const AdobeXdJsonObject ux = xdUx(node);
    const AdobeXdJsonObject style = xdObject(node, "style");
    xdBlendAndOpacity(object, style);
    readConstraints(ux, object);
    QList<StylePathElement> elements;
    // The result is not needed: an unreadable path leaves the list empty, and one that is readable
    // in part keeps the elements before the break.
    parseSvgPathData(xdString(shape, "path"), elements);
    if (StylePath *path = StylePath::cast(object))
        path->setElements(elements);
    applyFill(style, object);
    applyStroke(style, object);
    readTransform(node, ux, parentTransform, object);
}

StyleObject *AdobeXdImporter::readCompound(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                                           const QTransform &parentTransform)
{
    StyleObject *compound = tree->createCompound(nodeUuid(node), parent);
    return readObject(node, compound, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &style) {
        applyFill(style, object);
        applyStroke(style, object);
        const AdobeXdJsonValue operation = shape.value(QLatin1StringView("operation"));
        // A missing or unknown operation counts as adding.
        int value = StyleCompound::Add;
        if (xdEquals(operation, "subtract"))
            value = StyleCompound::Subtract;
        else if (xdEquals(operation, "intersect"))
            value = StyleCompound::Intersect;
        else if (xdEquals(operation, "exclude"))
            value = StyleCompound::Exclude;
        if (StyleCompound *c = StyleCompound::cast(object))
            c->setOperation(value);
        // The parts are read without an offset, so their positions are taken as they stand,
        // relative to the compound.
        readChildren(xdArray(shape, "children"), StyleObjectRef(object), QTransform());
    });
}

// SVG path data ------------------------------------------------------------------

namespace {

// Reading outside the text gives a null character, which is neither digit, blank nor command. The
// parsers below can thus look ahead at the end of the text without checks of their own.
inline QChar charAt(const QString &text, int i)
{
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

} // namespace

// Skips a single blank, not a run of them, and tells whether there was one.
bool skipSvgBlank(const QString &text, int &cursor)
{
    if (!charAt(text, cursor).isSpace())
        return false;
    ++cursor;
    return true;
}

// Reads one number and the blank after it. On failure neither the cursor nor the value changes.
// For "-12.5e1 " the sign is -1, the whole part 12, the fraction 0.5 and the exponent 1, which
// gives -125 with the cursor behind the blank.
bool parseSvgNumber(const QString &text, int &cursor, double &value)
{
    const int start = cursor;
    int c = cursor;
    double sign = 1.0;
    if (charAt(text, c) == QLatin1Char('-')) {
        sign = -1.0;
        ++c;
    }
    // Accumulated as doubles: long digit runs cannot overflow.
    double integer = 0.0;
    while (charAt(text, c).isDigit()) {
        integer = integer * 10.0 + charAt(text, c).digitValue();
        ++c;
    }
    // Nothing was consumed, so there is no number here. A number has to open with a minus or a
    // digit; a plus or a point is not accepted in that place.
    if (c == start)
        return false;
    double fraction = 0.0;
    if (charAt(text, c) == QLatin1Char('.')) {
        ++c;
        int k = 1;
        while (charAt(text, c).isDigit()) {
            // Digits are weighted by their place: for ".25" the sum is 2 * 0.1 + 5 * 0.01.
            fraction += charAt(text, c).digitValue() * std::pow(0.1, k);
            ++k;
            ++c;
        }
    }
    int exponent = 0;
    if (charAt(text, c) == QLatin1Char('e') || charAt(text, c) == QLatin1Char('E')) {
        // Remembers where the exponent began, so that a letter without digits behind it can be
        // given back. The test for a blank then meets that letter and refuses the number, as with
        // "3e ".
        const int e = c;
        ++c;
        int exponentSign = 1;
        if (charAt(text, c) == QLatin1Char('-')) {
            exponentSign = -1;
            ++c;
        } else if (charAt(text, c) == QLatin1Char('+')) {
            ++c;
        }
        int digits = 0;
        int accumulated = 0;
        while (charAt(text, c).isDigit()) {
            // Beyond this every double over- or underflows anyway.
            if (accumulated < 100000)
                accumulated = accumulated * 10 + charAt(text, c).digitValue();
            ++digits;
            ++c;
        }
        if (digits > 0)
            exponent = accumulated * exponentSign;
        else
            c = e;
    }
    // A number must end at a blank or at the end of the text. "1,2" is therefore refused at the
    // comma instead of being read as 1.
    if (c < text.size()) {
        if (!text.at(c).isSpace()) {
            cursor = start;
            return false;
        }
        ++c;
    }
    const double result = std::pow(10.0, exponent) * (integer + fraction) * sign;
    // Refuses results too large for a double, and also a zero with a huge exponent, which comes
    // out as NaN. No such value gets into a path.
    if (!std::isfinite(result)) {
        cursor = start;
        return false;
    }
    value = result;
    cursor = c;
    return true;
}

// Reads absolute M, L, C and Z commands with single blanks between the parts, and stops at the
// first thing it does not know. "M 0 0 L 10 0 Z" gives Move (0, 0), Line (10, 0) and Close. The
// list is added to, not cleared.
bool parseSvgPathData(const QString &text, QList<StylePathElement> &elements)
{
    int cursor = charAt(text, 0).isSpace() ? 1 : 0;
    // Reads a fixed number of values in a row. A failed number ends the command before any element
    // is added for it, so half-read commands leave no trace.
    auto readNumbers = [&](int count, double *out) {
        for (int i = 0; i < count; ++i) {
            if (!parseSvgNumber(text, cursor, out[i]))
                return false;
        }
        return true;
    };
    while (cursor < text.size()) {
        const int p = cursor;
        const QChar command = charAt(text, p);
        const bool blankFollows = charAt(text, p + 1).isSpace();
        double v[6];
        if ((command == QLatin1Char('M') || command == QLatin1Char('L')) && blankFollows) {
            // Steps over the letter and its blank to the first number. As each number takes the
            // blank behind it, the cursor stands on the next command afterwards; a second blank
            // there would end the parse.
            cursor = p + 2;
            if (!readNumbers(2, v))
                break;
            elements.append(StylePathElement(command == QLatin1Char('M') ? StylePathElement::Move
                                                                         : StylePathElement::Line,
                                             QPointF(v[0], v[1])));
        } else if (command == QLatin1Char('C') && blankFollows) {
            cursor = p + 2;
            if (!readNumbers(6, v))
                break;
            // The model wants the end point first and the two control points after it, while the
            // text has the end point last. "C 1 2 3 4 5 6" becomes Curve (5, 6), CurveData (1, 2)
            // and CurveData (3, 4).
            elements.append(StylePathElement(StylePathElement::Curve, QPointF(v[4], v[5])));
            elements.append(StylePathElement(StylePathElement::CurveData, QPointF(v[0], v[1])));
            elements.append(StylePathElement(StylePathElement::CurveData, QPointF(v[2], v[3])));
        } else if (command == QLatin1Char('Z')) {
            // Z takes no numbers, so it may be the last character. Directly followed by anything
            // but a blank, it ends the parse without closing the figure.
            if (blankFollows)
                cursor = p + 2;
            else if (p + 1 >= text.size())
                cursor = p + 1;
            else
                break;
            elements.append(StylePathElement(StylePathElement::Close, QPointF(0, 0)));
        } else {
            break;
        }
    }
    // Success means that at least one element is in the list, not that the whole text was
    // understood.
    return !elements.isEmpty();
}

// Fills, strokes and blend modes --------------------------------------------------

bool AdobeXdImporter::readFill(const AdobeXdJsonObject &style, StyleShapeFill &fill)
{
    // Finds the paint of a style, with mediaFill used only when fill is missing or empty. When
    // false is returned, the caller's fill has not been changed.
    AdobeXdJsonObject f = xdObject(style, "fill");
    if (f.isEmpty())
        f = xdObject(style, "mediaFill");
    if (f.isEmpty())
        return false;
    // One pass over the fill's members.
    static const QLatin1StringView fillKeys[] = {QLatin1StringView("type"), QLatin1StringView("color"),
                                                 QLatin1StringView("pattern"), QLatin1StringView("gradient")};
    AdobeXdJsonValue members[4];
    f.pick(fillKeys, members);
    const AdobeXdJsonValue &type = members[0];
    const AdobeXdJsonValue *paintValues = members + 1;
    if (!type.isString() || xdEquals(type, ""))
        return false;
    // The code only tells known types from unknown ones; the paint itself is chosen by which
    // member is present.
    int code = 0;
    if (xdEquals(type, "solid"))
        code = 1;
    else if (xdEquals(type, "pattern"))
        code = 3;
    else if (xdEquals(type, "gradient"))
        code = 2;
    // The first of these the fill has is its paint.
    static const int paintKinds[] = {1, 3, 2};   // colour, pattern, gradient
    bool ok = false;
    for (int i = 0; i < 3; ++i) {
        // Stops at the first member present, whatever the type says. A fill with both a colour and
        // a gradient therefore takes the colour.
        if (!paintValues[i].isUndefined()) {
            ok = readPaint(paintValues[i], paintKinds[i], fill);
            break;
        }
    }
    if (!ok)
        return false;
    // An unknown type that still has a paint keeps that paint but is not shown, so the colour is
    // there if the fill is switched on later.
    fill.setTransparent(code == 0);
    // Set before the theme lookup: a fill shown at another opacity is not the
    // theme's colour.
    fill.setOpacity(backgroundFillOpacity(style));
    // A null id means that the theme has no such colour; the fill then keeps its own colour
    // without a link.
    const QUuid link = themeColorFor(fill);
    if (!link.isNull())
        fill.setColorLink(link);
    return true;
}

// Leaves the shape's present fill alone when the style has none, and reports this with false.
bool AdobeXdImporter::applyFill(const AdobeXdJsonObject &style, StyleObject *shape)
{
    StyleShapeFill fill;
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(shape);
    if (!appearance || !readFill(style, fill))
        return false;
    appearance->setFill(fill);
    return true;
}

// Turns one paint value into a colour (1), a gradient (2) or a texture (3), the numbers readFill
// passes in. Another kind changes nothing and gives false.
bool AdobeXdImporter::readPaint(const AdobeXdJsonValue &value, int kind, StyleShapeFill &fill)
{
    switch (kind) {
    case 1: {
        QColor color;
        // A colour that could not be read paints opaque black.
        if (!readColor(value.toObject(), color) && !color.isValid())
            color = QColor(0, 0, 0);
        fill.setColor(color);
        return true;
    }
    case 2: {
        // A gradient whose definition cannot be found still replaces the fill, with the gradient
        // in its default state.
        StyleShapeGradient gradient;
        readGradient(value, gradient);
        fill.setGradient(gradient);
        return true;
    }
    case 3: {
        const AdobeXdJsonObject pattern = value.toObject();
        StyleShapeTexture texture;
        texture.setWidth(xdNumber(pattern, "width"));
        texture.setHeight(xdNumber(pattern, "height"));
        const QString href = xdString(pattern, "href");
        const AdobeXdJsonObject ux = xdUx(pattern);
        // Other words leave the texture's default behaviour in place.
        const QString scale = xdString(ux, "scaleBehavior");
        // Case matters here: only the lower-case words are XD's own.
        if (scale == QLatin1String("fill"))
            texture.setScaleBehavior(StyleShapeTexture::Fill);
        else if (scale == QLatin1String("cover"))
            // XD's cover scales the image over the whole shape, which is what
            // the model's fit paints; the model's cover tiles it unscaled.
            texture.setScaleBehavior(StyleShapeTexture::Fit);
        const QString uid = xdString(ux, "uid");
        // Without a uid the texture keeps its size and scaling but names no image.
        if (!uid.isEmpty()) {
            texture.setUid(uuidFromId(uid));
            StyleObjectTheme *theme = tree ? tree->theme() : nullptr;
            const int index = theme ? theme->resourceIndex(texture.uid()) : -1;
            // The resource takes its name from the file part of the reference, so
            // "images/photo.png" gives "photo.png". A name that is already set is kept, which lets
            // the first use of a shared image decide.
            if (index >= 0 && !href.isEmpty() && theme->resourceName(index).isEmpty())
                theme->setResourceName(index, QFileInfo(href).fileName());
        }
        fill.setTexture(texture);
        return true;
    }
    default:
        return false;
    }
}

// Accepts two forms. An object names or holds a definition with type and stops, and adds its own
// coordinates; a bare array is only a list of stops. Anything else leaves the gradient as it was.
void AdobeXdImporter::readGradient(const AdobeXdJsonValue &value, StyleShapeGradient &gradient)
{
    AdobeXdJsonArray stops;
    AdobeXdJsonObject object;
    const bool objectForm = value.isObject();
    if (objectForm) {
        object = value.toObject();
        AdobeXdJsonObject definition;
        const AdobeXdJsonValue ref = object.value(QLatin1StringView("ref"));
        // A ref, once present, is the only source tried: if the table does not know it, the
        // gradient stays unchanged, even if the object also has its own resources.
        if (!ref.isUndefined()) {
            const QString id = ref.toString();
            if (!id.isEmpty())
                definition = gradients.value(id).toObject();
        } else {
            definition = xdObject(xdUx(object), "gradientResources");
        }
        if (definition.isEmpty())
            return;
        const AdobeXdJsonValue type = definition.value(QLatin1StringView("type"));
        if (xdEquals(type, "linear"))
            gradient.setType(StyleShapeGradient::Linear);
        else if (xdEquals(type, "radial"))
            gradient.setType(StyleShapeGradient::Radial);
        else if (xdEquals(type, "angular"))
            gradient.setType(StyleShapeGradient::Angular);
        stops = xdArray(definition, "stops");
    } else if (value.isArray()) {
        stops = value.toArray();
        // A bare array has no units member to read, so they are fixed here.
        gradient.setUnits(StyleShapeGradient::Space);
    } else {
        return;
    }

    // New stops go behind those the gradient already has.
    QGradientStops list = gradient.stops();
    for (AdobeXdJsonValue entry : std::as_const(stops)) {
        const AdobeXdJsonObject stop = entry.toObject();
        // The position of a stop is accepted under either of two names.
        const auto offset = xdFindEither(stop, "offset", "stop");
        QColor color;
        readColor(xdObject(stop, "color"), color);
        list.append(QGradientStop(offset.toDouble(), color));
    }
    gradient.setStops(list);
    if (!objectForm)
        return;

    // The coordinates come from the object that uses the gradient, not from the definition. One
    // shared set of stops can thus be laid differently over several shapes.
    switch (gradient.type()) {
    case StyleShapeGradient::Linear:
        gradient.setP1(point(object, "x1", "y1"));
        gradient.setP2(point(object, "x2", "y2"));
        break;
    case StyleShapeGradient::Radial:
        gradient.setCenter(point(object, "cx", "cy"));
        gradient.setFocal(point(object, "fx", "fy"));
        gradient.setRadius(xdNumber(object, "r"));
        break;
    case StyleShapeGradient::Angular: {
        const AdobeXdJsonObject ux = xdUx(object);
        if (!ux.isEmpty()) {
            // Starts from the present centre, so that a missing x or y keeps its value while the
            // other one changes.
            QPointF center = gradient.center();
            xdIfPresent(ux, "rotation", [&](const AdobeXdJsonValue &v) { gradient.setAngle(v.toDouble()); });
            xdIfPresent(ux, "x", [&](const AdobeXdJsonValue &v) { center.setX(v.toDouble()); });
            xdIfPresent(ux, "y", [&](const AdobeXdJsonValue &v) { center.setY(v.toDouble()); });
            gradient.setCenter(center);
        }
        break;
    }
    default:
        break;
    }
    // Units other than these two names leave the gradient's default.
    const AdobeXdJsonValue units = object.value(QLatin1StringView("units"));
    if (xdEquals(units, "objectBoundingBox"))
        gradient.setUnits(StyleShapeGradient::ObjectBoundingBox);
    else if (xdEquals(units, "userSpaceOnUse"))
        gradient.setUnits(StyleShapeGradient::Space);
}

// Reads RGB colours only. In any other mode it returns false with the output untouched, and
// callers rely on this to keep the colour they had.
bool AdobeXdImporter::readColor(const AdobeXdJsonObject &color, QColor &out)
{
    static const QLatin1StringView colorKeys[] = {QLatin1StringView("mode"), QLatin1StringView("value"),
                                                  QLatin1StringView("alpha")};
    AdobeXdJsonValue members[3];
    color.pick(colorKeys, members);
    const AdobeXdJsonValue &alpha = members[2];
    if (!xdEquals(members[0], "RGB"))
        return false;
    // Whole numbers only; values outside the byte range are clamped.
    static const QLatin1StringView channelKeys[] = {QLatin1StringView("r"), QLatin1StringView("g"),
                                                    QLatin1StringView("b")};
    AdobeXdJsonValue channels[3];
    members[1].toObject().pick(channelKeys, channels);
    const int rgb[3] = {channels[0].toInt(), channels[1].toInt(), channels[2].toInt()};
    // Red 300, green -5 and blue 16 become 255, 0 and 16. The alpha has to be set after this call,
    // which makes the colour opaque.
    out.setRgb(qBound(0, rgb[0], 255), qBound(0, rgb[1], 255), qBound(0, rgb[2], 255), 255);
    // A missing or non-numeric alpha means opaque, and numbers are held between 0 and 1.
    out.setAlphaF(alpha.isDouble() ? qBound(0.0f, float(alpha.toDouble()), 1.0f) : 1.0f);
    return true;
}

// The common starting point for shape strokes and for the blocks of a text, so both begin alike.
StyleShapeStroke AdobeXdImporter::defaultStroke()
{
    return StyleShapeStroke();
}

// Overlays the members found in the style onto the given stroke. Without a stroke entry nothing is
// changed, not even the visibility.
void AdobeXdImporter::readStroke(const AdobeXdJsonObject &style, StyleShapeStroke &stroke)
{
    const AdobeXdJsonObject s = xdObject(style, "stroke");
    if (s.isEmpty())
        return;
    static const QLatin1StringView strokeKeys[] = {
        QLatin1StringView("type"),  QLatin1StringView("cap"),        QLatin1StringView("color"),
        QLatin1StringView("width"), QLatin1StringView("align"),      QLatin1StringView("miterLimit"),
        QLatin1StringView("dash")};
    AdobeXdJsonValue members[7];
    s.pick(strokeKeys, members);
    const AdobeXdJsonValue &type = members[0];
    const AdobeXdJsonValue &capName = members[1];
    const AdobeXdJsonValue &colorValue = members[2];
    const AdobeXdJsonValue &width = members[3];
    const AdobeXdJsonValue &align = members[4];
    const AdobeXdJsonValue &miterLimit = members[5];
    const AdobeXdJsonValue &dash = members[6];
    // Only a solid stroke is shown. The other members are still read for a hidden one, so its
    // colour and width are kept.
    const bool visible = xdEquals(type, "solid");
    int cap = StyleShapeStroke::FlatCap;
    if (xdEquals(capName, "round"))
        cap = StyleShapeStroke::RoundCap;
    else if (xdEquals(capName, "square"))
        cap = StyleShapeStroke::SquareCap;
    stroke.setCap(cap);
    QColor color;
    if (readColor(colorValue.toObject(), color))
        stroke.setColor(color);
    if (!width.isUndefined())
        stroke.setWidth(width.toDouble());
    // An unknown word centres the stroke on the outline, whereas a missing one keeps the alignment
    // already set.
    if (!align.isUndefined())
        stroke.setAlignType(xdEquals(align, "inside")    ? StyleShapeStroke::Inside
                            : xdEquals(align, "outside") ? StyleShapeStroke::Outside
                                                         : StyleShapeStroke::Central);
    if (!miterLimit.isUndefined())
        stroke.setMiterLimit(miterLimit.toDouble());
    // Must follow the width, because dash lengths are judged in pen widths.
    stroke.setStyle(dashStyleFor(dash.toArray(), stroke.width()));
    const QUuid link = themeColorFor(stroke.fill());
    if (!link.isNull())
        stroke.setColorLink(link);
    // Fetched again after the link is set, so that writing the fill back does not undo it. The
    // visibility comes last and plays no part in the theme lookup above.
    StyleShapeFill fill = stroke.fill();
    fill.setTransparent(!visible);
    stroke.setFill(fill);
}

// Sets a stroke in every case where the object can have one, so a shape without a stroke entry
// gets the default. This differs from applyFill, which leaves the shape alone.
void AdobeXdImporter::applyStroke(const AdobeXdJsonObject &style, StyleObject *shape)
{
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(shape);
    if (!appearance)
        return;
    StyleShapeStroke stroke = defaultStroke();
    readStroke(style, stroke);
    appearance->setStroke(stroke);
}

// Tells whether the style names a blend mode at all. An unlisted name, such as "normal", also
// gives true but leaves the composition as it was.
bool AdobeXdImporter::readBlendMode(const AdobeXdJsonObject &style, IStyleShapeAppearance *appearance)
{
    const AdobeXdJsonValue blendMode = style.value(QLatin1StringView("blendMode"));
    if (blendMode.isUndefined())
        return false;
    static const struct
    {
        const char *name;
        IStyleShapeAppearance::Composition composition;
    } table[] = {
        {"darken", IStyleShapeAppearance::Darken},         {"multiply", IStyleShapeAppearance::Multiply},
        {"color-burn", IStyleShapeAppearance::ColorBurn},  {"lighten", IStyleShapeAppearance::Lighten},
        {"screen", IStyleShapeAppearance::Screen},         {"color-dodge", IStyleShapeAppearance::ColorDodge},
        {"overlay", IStyleShapeAppearance::Overlay},       {"soft-light", IStyleShapeAppearance::SoftLight},
        {"hard-light", IStyleShapeAppearance::HardLight},  {"difference", IStyleShapeAppearance::Difference},
        {"exclusion", IStyleShapeAppearance::Exclusion},   {"hue", IStyleShapeAppearance::Hue},
        {"saturation", IStyleShapeAppearance::Saturation}, {"color", IStyleShapeAppearance::Color},
        {"luminosity", IStyleShapeAppearance::Luminosity},
    };
    const QString mode = blendMode.toString();
    for (const auto &entry : table) {
        if (xdEquals(mode, entry.name)) {
            if (appearance)
                appearance->setComposition(entry.composition);
            break;
        }
    }
    return true;
}

// Texts and fonts -----------------------------------------------------------------

bool AdobeXdImporter::readFont(const AdobeXdJsonObject &font, StyleShapeFont &out)
{
    // Overwrites only what the entry contains, so the font passed in supplies the rest. A caller
    // wanting inheritance passes a copy of the base font. Several members go by two names, as
    // fonts, ranges and character styles spell them differently.
    if (font.isEmpty())
        return false;
    const AdobeXdJsonValue size = xdFindEither(font, "size", "fontSize");
    if (!size.isUndefined())
        out.setSize(size.toDouble());
    const AdobeXdJsonValue family = xdFindEither(font, "family", "fontFamily");
    if (!family.isUndefined())
        out.setFamily(family.toString());
    const QString postscript = xdString(font, "postscriptName");
    if (!postscript.isEmpty())
        out.setPostscriptName(postscript);

    const AdobeXdJsonValue styleName = xdFindEither(font, "style", "fontStyle");
    if (!xdEquals(styleName, "")) {
        static const struct
        {
            const char *name;
            int weight;
            StyleShapeFont::Style style;
        } table[] = {
            {"Thin", 100, StyleShapeFont::Normal},
            {"Thin Italic", 100, StyleShapeFont::Italic},
            {"Light", 200, StyleShapeFont::Normal},
            {"Light Italic", 200, StyleShapeFont::Italic},
            {"Semilight", 300, StyleShapeFont::Normal},
            {"Semilight Italic", 300, StyleShapeFont::Italic},
            {"Regular", 400, StyleShapeFont::Normal},
            {"Italic", 400, StyleShapeFont::Italic},
            {"Semibold", 500, StyleShapeFont::Normal},
            {"Semibold Italic", 500, StyleShapeFont::Italic},
            {"Bold", 700, StyleShapeFont::Normal},
            {"Bold Italic", 700, StyleShapeFont::Italic},
            {"Black", 900, StyleShapeFont::Normal},
            {"ExtraBold", 900, StyleShapeFont::Normal},
            {"Extra Bold", 900, StyleShapeFont::Normal},
            {"Black Italic", 900, StyleShapeFont::Italic},
            {"ExtraBold Italic", 900, StyleShapeFont::Italic},
            {"Extra Bold Italic", 900, StyleShapeFont::Italic},
            {"Medium", 600, StyleShapeFont::Normal},
            {"Medium Italic", 600, StyleShapeFont::Italic},
            {"Heavy", 800, StyleShapeFont::Normal},
            {"Heavy Italic", 800, StyleShapeFont::Italic},
        };
        bool matched = false;
        for (const auto &entry : table) {
            if (xdEquals(styleName, entry.name)) {
                out.setWeight(entry.weight);
                out.setStyle(entry.style);
                matched = true;
                break;
            }
        }
        // A name outside the table is tried as a plain weight: "650" sets weight 650 and an
        // upright style. Text that is neither leaves weight and style unchanged.
        if (!matched) {
            bool ok = false;
            const int weight = styleName.toString().toInt(&ok, 10);
            if (ok) {
                out.setWeight(weight);
                out.setStyle(StyleShapeFont::Normal);
            }
        }
    }

    xdIfPresent(font, "letterSpacing", [&](const AdobeXdJsonValue &v) { out.setLetterSpacing(v.toDouble()); });
    xdIfPresent(font, "charSpacing", [&](const AdobeXdJsonValue &v) { out.setCharSpacing(v.toDouble()); });
    xdIfPresent(font, "lineSpacing", [&](const AdobeXdJsonValue &v) { out.setLineSpacing(v.toDouble()); });
    xdIfPresent(font, "underline", [&](const AdobeXdJsonValue &v) { out.setUnderline(v.toBool(false)); });
    xdIfPresent(font, "strikethrough", [&](const AdobeXdJsonValue &v) { out.setStrikeThrough(v.toBool(false)); });
    // An unknown word keeps the capitalization already set.
    xdIfPresent(font, "textTransform", [&](const AdobeXdJsonValue &v) {
        if (xdEquals(v, "none"))
            out.setCapitalization(StyleShapeFont::MixedCase);
        else if (xdEquals(v, "uppercase"))
            out.setCapitalization(StyleShapeFont::Uppercase);
        else if (xdEquals(v, "lowercase"))
            out.setCapitalization(StyleShapeFont::Lowercase);
        else if (xdEquals(v, "titlecase"))
            out.setCapitalization(StyleShapeFont::Capitalize);
    });
    return true;
}

// Builds a text in steps that lean on each other: string and base font, styled ranges, paragraph
// attributes, then measuring, the frame and finally the position. If the created object is not a
// text, it is returned as it is.
StyleObject *AdobeXdImporter::readText(const AdobeXdJsonObject &node, StyleObjectRef parent,
                                       const QTransform &parentTransform)
{
    const AdobeXdJsonObject t = xdObject(node, "text");
    const AdobeXdJsonObject ux = xdUx(node);
    const AdobeXdJsonObject style = xdObject(node, "style");
    StyleObject *object = tree->createText(nodeUuid(node), parent);
    StyleText *text = StyleText::cast(object);
    if (!text)
        return object;
    text->beginUpdate();
    StyleObjectUpdateGuard guard(text);
    xdCommonProperties(text, node, ux);

    QString raw = xdString(t, "rawText");
    // Vertical tabs and form feeds become line feeds. One character replaces one, so lengths and
    // offsets given in the file still fit the string.
    raw.replace(QChar(0x0B), QChar(0x0A));
    raw.replace(QChar(0x0C), QChar(0x0A));
    text->setText(raw);

    xdBlendAndOpacity(text, style);
    readConstraints(ux, text);
    applyFill(style, text);
    applyStroke(style, text);

    StyleShapeFont baseFont;
    // A missing font entry leaves the default font. The ranges below are compared with this font,
    // not with the later one that may have taken its letter spacing from the text attributes.
    readFont(xdObject(style, "font"), baseFont);
    text->setFont(baseFont);

    const AdobeXdJsonValue rangedStyles = ux.value(QLatin1StringView("rangedStyles"));
    if (!rangedStyles.isUndefined()) {
        const AdobeXdJsonArray ranged = rangedStyles.toArray();
        const int textLength = int(raw.size());
        QList<StyleTextBlock> blocks;
        // The ranges carry only lengths, so each start is the sum of the lengths before it.
        int position = 0;
        for (qsizetype i = 0; i < ranged.size(); ++i) {
            const AdobeXdJsonObject r = ranged.at(i).toObject();
            StyleTextBlock block;
            block.stroke = defaultStroke();
            block.pos = position;
            int length = xdInt(r, "length");
            // The last range takes whatever remains. For 10 characters and lengths 4, 3 and 2, the
            // blocks are 0 to 4, 4 to 7 and 7 to 10. A length of 0 also takes the rest, which
            // leaves empty blocks for any ranges after it.
            if (length == 0 || i == ranged.size() - 1)
                length = textLength - position;
            // Ranges never reach past the string, whatever the file says.
            block.len = qBound(0, length, textLength - position);
            // Begins from a default font, not from the base font. The block keeps it only when it
            // differs; otherwise the block's font stays at its default, which stands for the font
            // of the text.
            StyleShapeFont rangeFont;
            readFont(r, rangeFont);
            if (!r.isEmpty() && !(rangeFont == baseFont))
                block.font = rangeFont;
            blocks.append(block);
            position += block.len;
        }
        text->setBlocks(blocks);
    }

    // May change the text's letter spacing, so it has to run before the font is used for
    // measuring.
    readTextAttributes(style, text);

    StyleTextFrame frame(StyleTextFrame::Area, 0.0, 0.0);
    readTextFrame(t, frame);

    QList<AdobeXdTextParagraph> runs;
    readTextParagraphs(t, text->font(), runs);

    // Texts share few fonts: their metrics are made once per import.
    static const StyleShapeFont defaultStyleFont;
    const StyleShapeFont textFont = text->font();
    // The ascent is copied out at once, as the measuring below calls metricsFor again and may move
    // or drop this entry.
    const double ascent = metricsFor(textFont).ascent;
    const QRectF bounds = xdRunsBounds(raw, runs, [&](const AdobeXdTextRun &run, const QString &part) {
        return measure(run.font == defaultStyleFont ? textFont : run.font, part);
    });
    // Negative means that the file gave no such side, and the measured bounds fill it in.
    if (frame.width() < 0)
        frame.setWidth(bounds.width());
    if (frame.height() < 0)
        frame.setHeight(bounds.height());
    QPointF shift;
    switch (frame.type()) {
    case StyleTextFrame::AutoHeight:
        // The width is fixed and at least one font size, so that a line has room; the height goes
        // back to -1 and is left to the text.
        frame.setWidth(qMax(baseFont.size(), frame.width()));
        frame.setHeight(-1.0);
        break;
    case StyleTextFrame::AutoWidth: {
        // The reverse case: the width follows the text. Such a text is placed by its first
        // baseline, so the shift moves from there to the top-left corner, up by the ascent and
        // sideways to where the measured runs begin.
        frame.setWidth(-1.0);
        frame.setHeight(qMax(baseFont.size(), frame.height()));
        shift = bounds.translated(0.0, -ascent).topLeft();
        break;
    }
    default:
        break;
    }

    // A single block covers the whole string, so its font can serve as the font of the text. The
    // block's own is then reset, which leaves one place to change it.
    if (text->blocks().size() == 1 && !text->blocks().first().font.isDefault()) {
        QList<StyleTextBlock> blocks = text->blocks();
        text->setFont(blocks.first().font);
        blocks.first().font = StyleShapeFont();
        text->setBlocks(blocks);
    }

    text->setTextFrame(frame);
    // Placed once the frame has given the size the rotation's origin comes
    // from; the measured shift runs along the text's own, turned axes.
    readTransform(node, ux, parentTransform, text);
    // With a shift of (5, 0) and a rotation of 90 degrees, the text moves by (0, 5). Without a
    // rotation the shift is added as it is.
    text->setPosition(text->position() + QTransform().rotate(text->rotation()).map(shift));
    return text;
}

// Sets the paragraph as a whole, even when the style has no attributes at all. Line height and
// spacing are then -1, the mark for not given, and the alignment is left.
void AdobeXdImporter::readTextAttributes(const AdobeXdJsonObject &style, StyleObject *object)
{
    StyleText *text = StyleText::cast(object);
    if (!text)
        return;
    // Without attributes XD's own defaults apply, not the model's.
    const AdobeXdJsonObject a = xdObject(style, "textAttributes");
    StyleTextParagraph paragraph;
    paragraph.lineHeight = xdNumber(a, "lineHeight", -1.0);
    paragraph.afterSpacing = xdNumber(a, "paragraphAfterSpacing", -1.0);
    const AdobeXdJsonValue align = a.value(QLatin1StringView("paragraphAlign"));
    const Qt::Alignment horizontal = xdEquals(align, "center") ? Qt::AlignHCenter
                                     : xdEquals(align, "right") ? Qt::AlignRight
                                                                : Qt::AlignLeft;
    // XD sets every text from the top of its frame.
    paragraph.align = int(horizontal | Qt::AlignTop);
    text->setParagraph(paragraph);
    xdIfPresent(a, "letterSpacing", [&](const AdobeXdJsonValue &v) {
        // The font is copied, changed and set again so that its other members survive. A value
        // here replaces the letter spacing read with the font.
        StyleShapeFont font = text->font();
        font.setLetterSpacing(v.toDouble());
        text->setFont(font);
    });
}

// An unknown type keeps the one the caller set, which for readText is Area. A missing width or
// height becomes -1, and readText replaces it with the measured size.
void AdobeXdImporter::readTextFrame(const AdobeXdJsonObject &text, StyleTextFrame &frame)
{
    const AdobeXdJsonObject f = xdObject(text, "frame");
    const AdobeXdJsonValue type = f.value(QLatin1StringView("type"));
    if (xdEquals(type, "positioned"))
        frame.setType(StyleTextFrame::AutoWidth);
    else if (xdEquals(type, "autoHeight"))
        frame.setType(StyleTextFrame::AutoHeight);
    else if (xdEquals(type, "area"))
        frame.setType(StyleTextFrame::Area);
    frame.setWidth(xdNumber(f, "width", -1.0));
    frame.setHeight(xdNumber(f, "height", -1.0));
}

void AdobeXdImporter::readTextParagraphs(const AdobeXdJsonObject &text, const StyleShapeFont &baseFont,
                                         QList<AdobeXdTextParagraph> &paragraphs)
{
    // One budget for the whole text, not for a line. With 3 runs allowed and two lines of two
    // runs, the second line keeps only its first; later lines and paragraphs are still added, but
    // empty.
    int budget = m_limits.maxRuns;
    const AdobeXdJsonArray list = xdArray(text, "paragraphs");
    for (AdobeXdJsonValue paragraphValue : list) {
        AdobeXdTextParagraph paragraph;
        const AdobeXdJsonArray lines = xdArray(paragraphValue.toObject(), "lines");
        for (AdobeXdJsonValue lineValue : lines) {
            AdobeXdTextLine line;
            const AdobeXdJsonArray runs = lineValue.toArray();
            for (AdobeXdJsonValue runValue : runs) {
                if (budget <= 0)
                    break;
                --budget;
                AdobeXdTextRun run;
                readTextRun(runValue.toObject(), baseFont, run);
                line.append(run);
            }
            paragraph.append(line);
        }
        paragraphs.append(paragraph);
    }
}

// Reads position, character range and optional style of one run. Without a style the font stays at
// its default, which the measuring code takes as the text's own font.
void AdobeXdImporter::readTextRun(const AdobeXdJsonObject &run, const StyleShapeFont &baseFont, AdobeXdTextRun &out)
{
    out.x = xdNumber(run, "x");
    out.y = xdNumber(run, "y");
    out.from = xdInt(run, "from");
    out.to = xdInt(run, "to");
    const AdobeXdJsonObject s = xdObject(run, "style");
    if (s.isEmpty())
        return;
    StyleShapeFill fill;
    if (readFill(s, fill))
        out.fill = fill;
    // Starts from the base font, so a run that changes only the size keeps the family and weight
    // of the text.
    StyleShapeFont font = baseFont;
    if (readFont(xdObject(s, "font"), font))
        out.font = font;
}

// Only a missing content entry gives false. A colour that cannot be read leaves the value's fill
// unchanged, and the font is set in any case.
bool AdobeXdImporter::readCharacterStyleContent(const AdobeXdJsonObject &element, StyleThemeFontValue &value)
{
    const AdobeXdJsonObject content = xdObject(element, "content");
    if (content.isEmpty())
        return false;
    const AdobeXdJsonObject fontColor = xdObject(content, "fontColor");
    QColor color;
    if (!fontColor.isEmpty() && readColor(fontColor, color)) {
        // Changes the colour on a copy of the present fill, which keeps the fill's other
        // properties.
        StyleShapeFill fill = value.fill();
        fill.setColor(color);
        value.setFill(fill);
    }
    StyleShapeFont font;
    readFont(content, font);
    value.setFont(font);
    return true;
}

// Placement ----------------------------------------------------------------------

bool AdobeXdImporter::readTransform(const AdobeXdJsonObject &node, const AdobeXdJsonObject &ux, const QTransform &parentTransform,
                                    StyleObject *object)
{
    // Turns the matrix of a node into the model's rotation and position. Objects that are not
    // shapes have neither, which counts as success.
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return true;

    QTransform m;
    const AdobeXdJsonValue transform = node.value(QLatin1StringView("transform"));
    if (!transform.isUndefined()) {
        const AdobeXdJsonObject t = transform.toObject();
        // A "0" row means the 4x4 form.
        static const QLatin1StringView keys[] = {QLatin1StringView("a"),  QLatin1StringView("b"),
                                                 QLatin1StringView("c"),  QLatin1StringView("d"),
                                                 QLatin1StringView("tx"), QLatin1StringView("ty"),
                                                 QLatin1StringView("0")};
        AdobeXdJsonValue v[7];   // a, b, c, d, tx, ty, the first row
        t.pick(keys, v);
        const bool rows = !v[6].isUndefined();
        // The 4x4 form is read row by row into one array, entry j of row i going to i * 4 + j, the
        // order QMatrix4x4 expects. Its fourth column holds the translation, and toTransform then
        // drops the z parts.
        if (rows) {
            float a[16];
            for (int i = 0; i < 4; ++i) {
                // Missing rows or entries read as 0.
                const char row_name = char('0' + i);
                const AdobeXdJsonArray row = t.value(QLatin1StringView(&row_name, 1)).toArray();
                for (int j = 0; j < 4; ++j)
                    a[i * 4 + j] = float(row.at(j).toDouble());
            }
            m = QMatrix4x4(a).toTransform();
        } else {
            // A missing a or d counts as 1 and the other members as 0, so an empty object gives
            // the identity.
            m = QTransform(v[0].toDouble(1.0), v[1].toDouble(), 0.0, v[2].toDouble(), v[3].toDouble(1.0), 0.0,
                           v[4].toDouble(), v[5].toDouble(), 1.0);
        }
    }
    // A rotation in ux is taken as it is, even where the matrix says otherwise.
    const AdobeXdJsonValue rotation = ux.value(QLatin1StringView("rotation"));
    if (!rotation.isUndefined()) {
        shape->setRotation(rotation.toDouble());
    } else if (m.m11() * m.m22() - m.m12() * m.m21() > 0.0) {
        // Without the ux value the matrix holds the only rotation. A matrix
        // that does not turn, or mirrors, keeps the rotation already set.
        const double turn = qRadiansToDegrees(std::atan2(m.m12(), m.m11()));
        if (turn != 0.0)
            shape->setRotation(turn);
    }

    // Only the parent's offset is taken off; a rotation or scale in the parent transform is not
    // applied.
    QTransform local(m.m11(), m.m12(), m.m21(), m.m22(), m.dx() - parentTransform.dx(),
                     m.dy() - parentTransform.dy());
    const double r = shape->rotation();
    if (r != 0.0 || std::isnan(r)) {
        // The centre the painter turns the shape about: the origin, which
        // sits off the rect's centre wherever the geometry does not start
        // at (0, 0), as for paths, ellipses and polygons.
        const QPointF c = shape->origin();
        // The model stores the unturned position, so the turn about the centre is undone. With 90
        // degrees, centre (10, 5) and translation (100, 50), the point (0, 0) goes to (5, 15) and
        // then through the matrix to (85, 55). Turning the shape about its centre from there
        // brings its corner back to (100, 50).
        local.translate(c.x(), c.y());
        local.rotate(-r);
        local.translate(-c.x(), -c.y());
    }
    shape->setPosition(local.map(QPointF(0.0, 0.0)));
    return true;
}

// Builds the constraints from scratch, so anything missing in ux is off. It must run for a stack
// before its children, which find out through the two sets that they are docked in one.
void AdobeXdImporter::readConstraints(const AdobeXdJsonObject &ux, StyleObject *object)
{
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    StyleShapeConstraint k;
    k.setConstraintWidth(xdBool(ux, "constraintWidth", false));
    k.setConstraintHeight(xdBool(ux, "constraintHeight", false));
    k.setConstraintLeft(xdBool(ux, "constraintLeft", false));
    k.setConstraintTop(xdBool(ux, "constraintTop", false));
    k.setConstraintRight(xdBool(ux, "constraintRight", false));
    k.setConstraintBottom(xdBool(ux, "constraintBottom", false));
    const AdobeXdJsonValue stackType = ux.value(QLatin1StringView("contentStackType"));
    if (xdEquals(stackType, "horizontal")) {
        // A stack grows with its content along its direction, so the size on that axis cannot be
        // held fixed.
        horizontalStacks.insert(object);
        k.setConstraintWidth(false);
    } else if (xdEquals(stackType, "vertical")) {
        verticalStacks.insert(object);
        k.setConstraintHeight(false);
    }
    const double margin = xdNumber(ux, "contentStackMarginAfter");
    StyleObject *frameParent = object->frameParent();
    // The spacing belongs to the child it follows. Both this test and the one above can apply: a
    // horizontal stack inside a vertical one loses its width constraint there and its height
    // constraint here.
    if (frameParent && horizontalStacks.contains(frameParent)) {
        k.setHorizontalSpacing(margin);
        k.setAlignment(StyleShapeConstraint::AlignLeft);
        k.setConstraintWidth(false);
    } else if (frameParent && verticalStacks.contains(frameParent)) {
        k.setVerticalSpacing(margin);
        k.setAlignment(StyleShapeConstraint::AlignTop);
        k.setConstraintHeight(false);
    }
    shape->setConstraint(k);
    // Margins start from their default, and adjustDockedChildMargins later adds the distances
    // across the stack to them.
    shape->setMargins(StyleShapeMargins());
    if (IStyleFrame *frame = IStyleFrame::cast(object)) {
        addFrameContainer(object);
        // Only containers take paddings here. The states of a component get theirs in
        // readSymbolState.
        if (StyleShapeContainer::cast(object))
            frame->setPaddings(readContentPadding(ux));
    }
}
