// The reader's operations for everything that is not an object element:
// themes, resources, appearance and value records, text parts and elements
// whose value is their character content.

#include "design/format/StyleObjectReader.h"

#include "design/format/StyleEnumNames.h"
#include "design/format/StyleObjectReader_p.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleTextBlock.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleTextParagraph.h"
#include "design/format/StyleStreamReaderCache.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/XmlStreamGlobal.h"

#include <QImage>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <typeinfo>

using namespace StyleReaderValues;

namespace {

// The powers of ten a double holds exactly.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa / 10^fractionDigits for up to 19 digits, as the 17 digits the
// writer gives most fractions: with a 64-bit long double both operands are
// exact and the division rounds once, so narrowing it to double gives the
// nearest double, except where the wide result lies exactly halfway between
// two doubles. False for that case and where long double is no wider.
bool wideQuotient(quint64 mantissa, int fractionDigits, double &value)
{
    // The result is usable only if the mantissa converts without rounding. Nineteen digits reach
    // at most 9999999999999999999, which is below 2^64, so 64 mantissa bits hold them and fewer
    // may not.
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return false;
    } else {
        // Every power in the table is exact as a double, so also as a long double.
        const long double wide =
            static_cast<long double>(mantissa) / static_cast<long double>(ExactPowersOfTen[fractionDigits]);
        // This is a second rounding, after the one in the division. Two roundings in a row can
        // differ from a single one only when the first lands on a tie, which is what the check
        // below looks for.
        const double narrow = double(wide);
        // When the wide result is itself a double there is no tie to consider, and the value
        // stands as it is.
        if (static_cast<long double>(narrow) != wide) {
            // Steps one double from the narrowed value towards the wide one, so that the pair
            // encloses the wide result. Their midpoint needs one bit more than a double has, so
            // the long double holds it exactly. If the wide result equals it, the true quotient
            // may lie on either side, and the tie rule might have picked the wrong double.
            const double neighbour = std::nextafter(narrow, wide > narrow ? HUGE_VAL : -HUGE_VAL);
            const long double halfway = (static_cast<long double>(narrow) + static_cast<long double>(neighbour)) / 2;
            if (wide == halfway)
                return false;
        }
        value = narrow;
        return true;
    }
}

} // namespace

// Parses a plain decimal number in one pass and picks the cheapest exact route: a double division
// for small mantissas, wideQuotient for up to 19 digits, std::from_chars for the rest. The
// accepted form is an optional minus, digits, an optional point with digits and an optional
// exponent, with no leading plus and no blanks. False means only that the text was not settled
// here, not that it is no number, and value is then left untouched.
bool StyleReaderValues::toDoubleFast(QStringView text, double &value)
{
    const qsizetype size = text.size();
    // The upper limit matches the ascii buffer further down, which is filled without another
    // length check.
    if (size == 0 || size > 64)
        return false;
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + size;
    const char16_t *p = begin;
    const bool negative = *p == u'-';
    if (negative)
        ++p;
    // The digits summed as they are checked; the sum is exact up to 19 of them.
    quint64 mantissa = 0;
    uint digit = 0;
    const char16_t *const integerStart = p;
    // The subtraction is unsigned, so a character below '0' wraps to a huge number and one
    // comparison rejects both sides of the digit range.
    while (p != end && (digit = uint(*p) - u'0') <= 9) {
        mantissa = mantissa * 10 + digit;
        ++p;
    }
    // At least one integer digit is required, so "-" and ".5" are turned down here. This also
    // keeps the fraction to 18 digits at most when the total is 19.
    if (p == integerStart)
        return false;
    qsizetype digitCount = p - integerStart;
    int fractionDigits = 0;
    if (p != end && *p == u'.') {
        const char16_t *const fractionStart = ++p;
        // The fraction's digits go on into the same mantissa, and only their count is kept for
        // scaling: "3.25" gives mantissa 325 with fractionDigits 2, and later 325 / 100.
        while (p != end && (digit = uint(*p) - u'0') <= 9) {
            mantissa = mantissa * 10 + digit;
            ++p;
        }
        // A point without a digit after it, as in "5.", is not accepted.
        if (p == fractionStart)
            return false;
        fractionDigits = int(p - fractionStart);
        digitCount += fractionDigits;
    }
    // At most 19 digits in all, so the fraction's stay within the table.
    if (p == end && digitCount <= 19) {
        // Up to 2^53 each integer is exact as a double. "12.5" takes this path as 125 / 10.
        if (mantissa <= (quint64(1) << 53)) {
            // Both operands exact, so the one rounding of the division gives
            // the nearest double, as the general conversion would.
            const double parsed = double(mantissa) / ExactPowersOfTen[fractionDigits];
            // The sign is applied after the division, so "-0" becomes negative zero instead of
            // losing its sign in the unsigned mantissa.
            value = negative ? -parsed : parsed;
            return true;
        }
        // Reached by mantissas above 2^53 (9007199254740992). "0.12345678901234568" has 18 digits
        // and the mantissa 12345678901234568, so it is divided by 1e17 in long double. If that
        // gives no answer, the text goes on to std::from_chars below.
        double wide = 0.0;
        if (wideQuotient(mantissa, fractionDigits, wide)) {
            value = negative ? -wide : wide;
            return true;
        }
    }
    // Past 19 digits the sum wrapped: zero must then come from zeros alone.
    const bool mantissaNonZero = mantissa != 0 || digitCount > 19;
    // The exponent is only checked for form here. Its value is worked out by std::from_chars,
    // which reads the whole text again.
    if (p != end && (*p == u'e' || *p == u'E')) {
        ++p;
        if (p != end && (*p == u'+' || *p == u'-'))
            ++p;
        const char16_t *const exponentStart = p;
        while (p != end && uint(*p) - u'0' <= 9)
            ++p;
        if (p == exponentStart)
            return false;
    }
    // Anything left over, such as a trailing blank or a unit, makes the text one this function
    // does not handle.
    if (p != end)
        return false;
    // Checked above to be ASCII.
    char ascii[64];
    // std::from_chars takes char and not UTF-16, hence the narrowing copy. It ignores the locale,
    // so the point stays the decimal separator everywhere.
    for (qsizetype i = 0; i < size; ++i)
        ascii[i] = char(begin[i]);
    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(ascii, ascii + size, parsed);
    // Requiring the end pointer to match makes sure the number covers the whole text, not just a
    // prefix of it.
    if (result.ec != std::errc() || result.ptr != ascii + size)
        return false;
    // Zero only from a zero mantissa, and no subnormal or infinite results:
    // rounding at the edges stays with the general parser.
    if (parsed == 0.0 ? mantissaNonZero : !std::isnormal(parsed))
        return false;
    value = parsed;
    return true;
}

// Finds the Fast Infoset reader behind the given one, either inside a StyleStreamReaderCache or as
// the reader itself, so that attributes can be taken in their stored types. Null means that the
// attribute list has to be used. The cache argument is set only when the reader is the cache class
// and is otherwise left as the caller had it, so it must be initialised before the call. The
// reader must not be null.
Kavrin::FastInfosetStreamReader *ElementAttributes::typedSource(Kavrin::IXmlStreamReader *reader,
                                                                StyleStreamReaderCache *&cache)
{
    Kavrin::FastInfosetStreamReader *typed = nullptr;
    // The exact type comparison makes the static_cast below valid. A class derived from the cache
    // would not match and would take the dynamic_cast branch instead.
    if (typeid(*reader) == typeid(StyleStreamReaderCache)) {
        cache = static_cast<StyleStreamReaderCache *>(reader);
        typed = cache->fastInfoset();
    } else {
        typed = dynamic_cast<Kavrin::FastInfosetStreamReader *>(reader);
    }
    // Attributes belong to a start element, so at any other token the typed reader is not offered.
    return typed && typed->tokenType() == QXmlStreamReader::StartElement ? typed : nullptr;
}

int ElementAttributes::typedFind(QLatin1String name) const
{
    return m_typed->attributeIndex(name);
}

quint64 ElementAttributes::typedNameMask() const
{
    return m_typed->attributeNameMask();
}

int ElementAttributes::listFind(QLatin1String name) const
{
    // A linear search that compares the qualified name, prefix included. The first match wins, and
    // -1 stands for an absent attribute.
    for (qsizetype i = 0, n = m_attributes.size(); i < n; ++i) {
        if (m_attributes[i].qualifiedName() == name)
            return int(i);
    }
    return -1;
}

// The text the stream's attribute list holds for the value.
const QString &ElementAttributes::textAt(int index) const
{
    // Sized to the full attribute count on first use, so elements whose values are read only by
    // type never pay for the text list.
    if (m_texts.size() <= index)
        m_texts.resize(m_typed->attributeCount());
    // A null string marks a value not converted yet, so repeated requests for the same attribute
    // reuse the first conversion. The strings stay in m_texts because typedValue hands out views
    // into them.
    QString &text = m_texts[index];
    if (text.isNull())
        text = kvr_variantToString(m_typed->attributeValueAt(index));
    return text;
}

// An absent attribute gives a null view. The view points into m_texts, so it must be copied with
// toString() if it is to outlive this object.
QStringView ElementAttributes::typedValue(QLatin1String name) const
{
    const int i = find(name);
    return i < 0 ? QStringView() : QStringView(textAt(i));
}

namespace {

// A stored text value, or null for typed ones.
const QString *storedText(const QVariant &stored)
{
    // The pointer leads into the variant's own storage, so the variant must outlive its use. The
    // callers keep it in a local variable for that reason.
    return stored.typeId() == QMetaType::QString ? static_cast<const QString *>(stored.constData()) : nullptr;
}

} // namespace

// Returns the attribute as a number, or 0.0 when it is absent. With a cache and a value that has a
// table position, the converted number is stored under that position, so later attributes pointing
// at the same entry skip the conversion.
double ElementAttributes::typedReal(QLatin1String name) const
{
    const int i = find(name);
    if (i < 0)
        return 0.0;
    // A negative position means the value can't be remembered, either because there is no cache or
    // because the attribute has no table entry. Both cache steps below test for it.
    const int position = m_cache ? m_typed->attributeTablePosition(i) : -1;
    double value = 0.0;
    if (position >= 0 && m_cache->tableReal(position, value))
        return value;
    value = typedRealAt(i);
    if (position >= 0)
        m_cache->setTableReal(position, value);
    return value;
}

// Tries the sources from cheapest to dearest: text the stream kept, a stored string, a stored
// double, and last the text made from the variant. Each route has to give the number that parsing
// the attribute's text would give, so the stored type never changes the result.
double ElementAttributes::typedRealAt(int i) const
{
    const QStringView kept = m_typed->attributeTextAt(i);
    if (!kept.isNull())
        return toDouble(kept);
    const QVariant stored = m_typed->attributeValueAt(i);
    if (const QString *text = storedText(stored))
        return toDouble(*text);
    if (stored.typeId() == QMetaType::Double) {
        // A normal value's text (17 digits) parses back to the value itself.
        const double number = stored.toDouble();
        if (std::isnormal(number))
            return number;
    }
    return toDouble(textAt(i));
}

// Follows the same order of sources as typedRealAt. Only a stored int is returned directly; a
// stored double, for example, is turned into text first and then judged by toInt, as it would be
// in an XML file.
int ElementAttributes::typedInteger(QLatin1String name) const
{
    const int i = find(name);
    // An absent attribute is passed on as a null text, so toInt alone decides what a missing
    // number means. typedUuid does the same with toUuid.
    if (i < 0)
        return toInt(QStringView());
    const QStringView kept = m_typed->attributeTextAt(i);
    if (!kept.isNull())
        return toInt(kept);
    const QVariant stored = m_typed->attributeValueAt(i);
    if (const QString *text = storedText(stored))
        return toInt(*text);
    if (stored.typeId() == QMetaType::Int)
        return stored.toInt();
    return toInt(textAt(i));
}

// Same order of sources as the other typed getters, but an absent attribute is false without
// asking isTrue.
bool ElementAttributes::typedFlag(QLatin1String name) const
{
    const int i = find(name);
    if (i < 0)
        return false;
    const QStringView kept = m_typed->attributeTextAt(i);
    if (!kept.isNull())
        return isTrue(kept);
    const QVariant stored = m_typed->attributeValueAt(i);
    if (const QString *text = storedText(stored))
        return isTrue(*text);
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    return isTrue(textAt(i));
}

// Only a stored QUuid is taken as it is; each other stored type is reduced to text and parsed by
// toUuid.
QUuid ElementAttributes::typedUuid(QLatin1String name) const
{
    const int i = find(name);
    if (i < 0)
        return toUuid(QStringView());
    const QStringView kept = m_typed->attributeTextAt(i);
    if (!kept.isNull())
        return toUuid(kept);
    const QVariant stored = m_typed->attributeValueAt(i);
    if (const QString *text = storedText(stored))
        return toUuid(*text);
    if (stored.typeId() == QMetaType::QUuid)
        return stored.value<QUuid>();
    return toUuid(textAt(i));
}

namespace {

// For both attribute kinds: the element readers' and the list form of the
// public operations.
template<typename Attributes>
bool colorFrom(const Attributes &attributes, QColor &color)
{
    // An absent attribute leaves the caller's color untouched and returns false, which lets
    // readFill keep a default while readGradient treats it as a failure.
    if (!attributes.hasAttribute(QLatin1String("color")))
        return false;
    color = toColor(attributes.value(QLatin1String("color")));
    return true;
}

template<typename Attributes>
bool colorLinkFrom(const Attributes &attributes, QUuid &link)
{
    if (!attributes.hasAttribute(QLatin1String("colorLink")))
        return false;
    link = uuid(attributes, QLatin1String("colorLink"));
    return true;
}

} // namespace

bool StyleObjectReader::readThemes(Reader *reader, StyleObjectTheme *theme)
{
    // Checked before clear(), so a wrong element or a null theme does not cost the theme its
    // contents.
    if (!theme || !nameIs(reader, QLatin1String("Themes")))
        return false;
    theme->clear();
    // Each branch has to consume its element up to the end tag. If one stopped earlier, the next
    // call would step into the children or take the wrong end tag for the end of Themes.
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Theme"))) {
            // Only the name is used. It is copied before the skip, since the attributes are no
            // longer there once the reader has moved on.
            theme->insertTheme(ElementAttributes(reader).value(QLatin1String("name")).toString(), -1);
            reader->skipCurrentElement();
        } else if (nameIs(reader, QLatin1String("Color"))) {
            StyleThemeColor color;
            if (!readThemeColor(reader, color))
                return false;
            theme->insertColor(color, -1);
        } else if (nameIs(reader, QLatin1String("Font"))) {
            StyleThemeFont font;
            if (!readThemeFont(reader, font))
                return false;
            theme->insertFont(font, -1);
        } else {
            reader->skipCurrentElement();
        }
    }
    // The loop ends both at the closing tag and on a stream error, and the token type tells them
    // apart. On failure the theme keeps what was inserted up to then.
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

bool StyleObjectReader::readThemeColor(Reader *reader, StyleThemeColor &color)
{
    if (!nameIs(reader, QLatin1String("Color")))
        return false;
    // The attributes describe the element the reader stands on, so they are taken before the loop
    // moves it to the children.
    const ElementAttributes attributes(reader);
    color.setUid(uuid(attributes, QLatin1String("uid")));
    color.setName(attributes.value(QLatin1String("name")).toString());
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("ColorValue"))) {
            StyleThemeColorValue value(StyleShapeFill(), true);
            if (!readThemeColorValue(reader, value))
                return false;
            color.appendValue(value);
        } else {
            reader->skipCurrentElement();
        }
    }
    // Stream errors are not reported here: the loop simply ends, and readThemes notices by its own
    // check of the closing token.
    return true;
}

bool StyleObjectReader::readThemeColorValue(Reader *reader, StyleThemeColorValue &value)
{
    if (!nameIs(reader, QLatin1String("ColorValue")))
        return false;
    // Only the exact text "false" turns the flag off. An absent attribute, or a spelling such as
    // "False", leaves the value exclusive.
    value.setExclusive(ElementAttributes(reader).value(QLatin1String("exclusive")) != QLatin1String("false"));
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Fill"))) {
            StyleShapeFill fill;
            if (!readFill(reader, fill))
                return false;
            value.setFill(fill);
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// The Font element directly under Themes is a named entry with a uid and a list of values. The
// Font inside a FontValue is a different record, which readFont reads.
bool StyleObjectReader::readThemeFont(Reader *reader, StyleThemeFont &font)
{
    if (!nameIs(reader, QLatin1String("Font")))
        return false;
    const ElementAttributes attributes(reader);
    font.setUid(uuid(attributes, QLatin1String("uid")));
    font.setName(attributes.value(QLatin1String("name")).toString());
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("FontValue"))) {
            StyleThemeFontValue value;
            if (!readThemeFontValue(reader, value))
                return false;
            font.appendValue(value);
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

bool StyleObjectReader::readThemeFontValue(Reader *reader, StyleThemeFontValue &value)
{
    if (!nameIs(reader, QLatin1String("FontValue")))
        return false;
    // Both parts are optional and may come in either order. A part that is missing keeps what the
    // value already had.
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Fill"))) {
            StyleShapeFill fill;
            if (!readFill(reader, fill))
                return false;
            value.setFill(fill);
        } else if (nameIs(reader, QLatin1String("Font"))) {
            StyleShapeFont font;
            if (!readFont(reader, font))
                return false;
            value.setFont(font);
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// Unlike readThemes this does not clear the theme first, so resources are added to those it
// already holds. One resource that can't be read fails the whole list.
bool StyleObjectReader::readResources(Reader *reader, StyleObjectTheme *theme)
{
    if (!theme || !nameIs(reader, QLatin1String("Resources")))
        return false;
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Resource"))) {
            StyleThemeResource resource;
            if (!readResource(reader, resource))
                return false;
            // A uid the theme already holds is dropped by the theme.
            theme->addResource(resource, -1);
        } else {
            reader->skipCurrentElement();
        }
    }
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

bool StyleObjectReader::readResource(Reader *reader, StyleThemeResource &resource)
{
    if (!nameIs(reader, QLatin1String("Resource")))
        return false;
    // Attributes are taken from the reader as variants here and not through ElementAttributes,
    // because the content may be stored as raw bytes. A format that is neither Media nor Image
    // leaves the resource's preset format in place.
    const QString format = reader->attributeValue(QStringLiteral("format")).toString();
    if (format == QLatin1String("Media"))
        resource.setFormat(StyleThemeResource::Media);
    else if (format == QLatin1String("Image"))
        resource.setFormat(StyleThemeResource::Image);
    resource.setUid(variantUuid(reader->attributeValue(QStringLiteral("uid"))));
    resource.setName(reader->attributeValue(QStringLiteral("name")).toString());
    // A stream with typed values can deliver the bytes directly. Otherwise the attribute is text
    // and holds them as Base64.
    const QVariant content = reader->attributeValue(QStringLiteral("content"));
    if (content.typeId() == QMetaType::QByteArray)
        resource.setContent(content.toByteArray());
    else
        resource.setContent(QByteArray::fromBase64(content.toString().toLatin1()));
    // Everything but Media must decode as an image, so empty or damaged content fails the load at
    // this point instead of leaving a resource without a picture.
    if (resource.format() != StyleThemeResource::Media) {
        QImage image;
        // Qt's image allocation limit bounds what a crafted header can ask for.
        if (!image.loadFromData(resource.content()))
            return false;
        resource.setImage(image);
    }
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readAppearance(Reader *reader, IStyleShapeAppearance *appearance)
{
    // Unlike most readers here, this one moves to the next start element itself, so it is called
    // with the reader still before Appearance. The null test comes first so that a missing
    // appearance does not move the reader.
    if (!appearance || !reader->readNextStartElement() || !nameIs(reader, QLatin1String("Appearance")))
        return false;
    const ElementAttributes attributes(reader);
    // Attributes that are absent keep the values the appearance already has.
    if (attributes.hasAttribute(QLatin1String("opacity")))
        appearance->setOpacity(real(attributes, QLatin1String("opacity")));
    if (attributes.hasAttribute(QLatin1String("composition")))
        appearance->setComposition(IStyleShapeAppearance::Composition(integer(attributes, QLatin1String("composition"))));
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Stroke"))) {
            StyleShapeStroke stroke;
            if (!readStroke(reader, stroke))
                return false;
            appearance->setStroke(stroke);
        } else if (nameIs(reader, QLatin1String("Fill"))) {
            StyleShapeFill fill;
            if (!readFill(reader, fill))
                return false;
            appearance->setFill(fill);
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

bool StyleObjectReader::readFill(Reader *reader, StyleShapeFill &fill)
{
    if (!nameIs(reader, QLatin1String("Fill")))
        return false;
    const ElementAttributes attributes(reader);
    // Type, transparency and opacity are read now, while the reader is still on the Fill element,
    // but set only after the children. Color and link can be set at once, as nothing below has to
    // override them.
    const int type = fillTypeFromName(attributes.value(QLatin1String("fillType")));
    const bool transparent = flag(attributes, QLatin1String("transparent"));
    QUuid link;
    if (colorLinkFrom(attributes, link))
        fill.setColorLink(link);
    // A fill without the attribute is fully opaque, whatever opacity the passed fill had before.
    const double opacity = realOr(attributes, QLatin1String("opacity"), 1.0);
    QColor color;
    if (colorFrom(attributes, color))
        fill.setColor(color);
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Texture"))) {
            StyleShapeTexture texture;
            if (!readTexture(reader, texture))
                return false;
            fill.setTexture(texture);
        } else if (nameIs(reader, QLatin1String("Gradient"))) {
            StyleShapeGradient gradient;
            if (!readGradient(reader, gradient))
                return false;
            fill.setGradient(gradient);
        } else {
            reader->skipCurrentElement();
        }
    }
    // Last, so that they win over what the setters above implied.
    fill.setFillType(type);
    fill.setTransparent(transparent);
    fill.setOpacity(opacity);
    return true;
}

bool StyleObjectReader::readTexture(Reader *reader, StyleShapeTexture &texture)
{
    if (!nameIs(reader, QLatin1String("Texture")))
        return false;
    // The record holds a uid, a size and a scaling mode but no pixels. Attribute names are matched
    // exactly, so ScaleBehavior needs its capital letter while the others are lower case.
    const ElementAttributes attributes(reader);
    texture.setUid(uuid(attributes, QLatin1String("uid")));
    texture.setWidth(real(attributes, QLatin1String("width")));
    texture.setHeight(real(attributes, QLatin1String("height")));
    texture.setScaleBehavior(textureScaleFromName(attributes.value(QLatin1String("ScaleBehavior"))));
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readGradient(Reader *reader, StyleShapeGradient &gradient)
{
    if (!nameIs(reader, QLatin1String("Gradient")))
        return false;
    const ElementAttributes attributes(reader);
    gradient.setUnits(gradientUnitsFromName(attributes.value(QLatin1String("units"))));
    gradient.setType(gradientTypeFromName(attributes.value(QLatin1String("type"))));
    // Radius and angle are set only when present, so a gradient without them keeps its defaults,
    // whereas units and type are set each time.
    if (attributes.hasAttribute(QLatin1String("r")))
        gradient.setRadius(real(attributes, QLatin1String("r")));
    if (attributes.hasAttribute(QLatin1String("a")))
        gradient.setAngle(real(attributes, QLatin1String("a")));
    QGradientStops stops;
    while (reader->readNextStartElement()) {
        // A new point for each child, so nothing carries over from the element read before.
        QPointF point;
        if (nameIs(reader, QLatin1String("P1"))) {
            if (!readPoint(reader, QStringLiteral("P1"), point))
                return false;
            gradient.setP1(point);
        } else if (nameIs(reader, QLatin1String("P2"))) {
            if (!readPoint(reader, QStringLiteral("P2"), point))
                return false;
            gradient.setP2(point);
        } else if (nameIs(reader, QLatin1String("Center"))) {
            if (!readPoint(reader, QStringLiteral("Center"), point))
                return false;
            gradient.setCenter(point);
        } else if (nameIs(reader, QLatin1String("Focal"))) {
            if (!readPoint(reader, QStringLiteral("Focal"), point))
                return false;
            gradient.setFocal(point);
        } else if (nameIs(reader, QLatin1String("Stop"))) {
            const ElementAttributes stopAttributes(reader);
            QColor color;
            // A stop without a color fails the gradient, and through readFill the fill around it.
            // The stop's attributes are all read before the skip moves the reader.
            if (!colorFrom(stopAttributes, color))
                return false;
            stops.append(QGradientStop(real(stopAttributes, QLatin1String("offset")), color));
            reader->skipCurrentElement();
        } else {
            reader->skipCurrentElement();
        }
    }
    // Stops are collected in document order and handed over in one call, which replaces those the
    // gradient had, even when the element lists none.
    gradient.setStops(stops);
    return true;
}

bool StyleObjectReader::readStroke(Reader *reader, StyleShapeStroke &stroke)
{
    if (!nameIs(reader, QLatin1String("Stroke")))
        return false;
    const ElementAttributes attributes(reader);
    stroke.setStyle(dashStyleFromName(attributes.value(QLatin1String("style"))));
    stroke.setCap(capStyleFromName(attributes.value(QLatin1String("cap"))));
    stroke.setJoin(joinStyleFromName(attributes.value(QLatin1String("join"))));
    stroke.setAlignType(strokeAlignmentFromName(attributes.value(QLatin1String("alignType"))));
    // Kept aside because the fill read below brings its own transparency and would overwrite it.
    const bool transparent = flag(attributes, QLatin1String("transparent"));
    stroke.setWidth(real(attributes, QLatin1String("width")));
    stroke.setMiterLimit(real(attributes, QLatin1String("miterLimit")));
    // A stroke is expected to contain a fill, so an element without children is refused.
    if (!reader->readNextStartElement())
        return false;
    StyleShapeFill fill;
    if (readFill(reader, fill))
        stroke.setFill(fill);
    // After a Fill has been read the reader stands on its end tag, so this moves on to the end of
    // Stroke and passes over further children.
    reader->skipCurrentElement();
    // The stroke's own attribute has the last word. With transparent="true" on Stroke and
    // transparent="false" on its Fill, the copy of the fill is changed to transparent and set
    // again.
    StyleShapeFill strokeFill = stroke.fill();
    strokeFill.setTransparent(transparent);
    stroke.setFill(strokeFill);
    return true;
}

bool StyleObjectReader::readFont(Reader *reader, StyleShapeFont &font)
{
    if (!nameIs(reader, QLatin1String("Font")))
        return false;
    const ElementAttributes attributes(reader);
    // A font may state only some of its properties. Whatever is absent keeps the value of the font
    // passed in, so the caller's defaults survive.
    if (attributes.hasAttribute(QLatin1String("postscriptName")))
        font.setPostscriptName(attributes.value(QLatin1String("postscriptName")).toString());
    if (attributes.hasAttribute(QLatin1String("family")))
        font.setFamily(attributes.value(QLatin1String("family")).toString());
    if (attributes.hasAttribute(QLatin1String("weight")))
        font.setWeight(fontWeightFromName(attributes.value(QLatin1String("weight"))));
    if (attributes.hasAttribute(QLatin1String("style")))
        font.setStyle(StyleShapeFont::Style(fontStyleFromName(attributes.value(QLatin1String("style")))));
    bool ok = false;
    double value = toDouble(attributes.value(QLatin1String("size")), &ok);
    if (ok)
        font.setSize(value);
    value = toDouble(attributes.value(QLatin1String("letterSpacing")), &ok);
    if (ok)
        font.setLetterSpacing(value);
    value = toDouble(attributes.value(QLatin1String("charSpacing")), &ok);
    if (ok)
        font.setCharSpacing(value);
    value = toDouble(attributes.value(QLatin1String("lineSpacing")), &ok);
    if (ok)
        font.setLineSpacing(value);
    if (attributes.hasAttribute(QLatin1String("underline")))
        font.setUnderline(flag(attributes, QLatin1String("underline")));
    if (attributes.hasAttribute(QLatin1String("strikeThrough")))
        font.setStrikeThrough(flag(attributes, QLatin1String("strikeThrough")));
    // Here an empty attribute counts as absent, whereas weight and style are set as soon as the
    // attribute exists.
    const QStringView capitalization = attributes.value(QLatin1String("capitalization"));
    if (!capitalization.isEmpty())
        font.setCapitalization(StyleShapeFont::Capitalization(capitalizationFromName(capitalization)));
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readColor(const QXmlStreamAttributes &attributes, QColor &color)
{
    // Shares its template with the element readers, so a color given as a plain attribute list
    // follows the same rules as one read from the stream.
    return colorFrom(attributes, color);
}

bool StyleObjectReader::readColorLink(const QXmlStreamAttributes &attributes, QUuid &link)
{
    return colorLinkFrom(attributes, link);
}

bool StyleObjectReader::readTextAttributes(Reader *reader, StyleTextParagraph &paragraph)
{
    if (!nameIs(reader, QLatin1String("Attributes")))
        return false;
    const ElementAttributes attributes(reader);
    // The current value serves as the default, so an absent attribute changes nothing.
    paragraph.lineHeight = realOr(attributes, QLatin1String("lineHeight"), paragraph.lineHeight);
    paragraph.afterSpacing = realOr(attributes, QLatin1String("afterSpacing"), paragraph.afterSpacing);
    if (attributes.hasAttribute(QLatin1String("Align")))
        paragraph.align = alignmentFlagsFromName(attributes.value(QLatin1String("Align")).toString());
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readTextFrame(Reader *reader, StyleTextFrame &frame)
{
    if (!nameIs(reader, QLatin1String("Frame")))
        return false;
    const ElementAttributes attributes(reader);
    if (attributes.hasAttribute(QLatin1String("type")))
        frame.setType(StyleTextFrame::Type(textFrameFromName(attributes.value(QLatin1String("type")))));
    // Width and height are set in any case, while the type is changed only when its attribute is
    // present.
    frame.setWidth(real(attributes, QLatin1String("width")));
    frame.setHeight(real(attributes, QLatin1String("height")));
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readTextBlocks(Reader *reader, QList<StyleTextBlock> &blocks)
{
    if (!nameIs(reader, QLatin1String("Blocks")))
        return false;
    while (reader->readNextStartElement()) {
        StyleTextBlock block;
        block.len = -1;
        // This loop is strict: an element other than Block is not skipped. The reader then still
        // stands on that start tag, so the check below returns false, while the blocks read before
        // it stay in the list.
        if (!readTextBlock(reader, block))
            break;
        blocks.append(block);
    }
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

bool StyleObjectReader::readTextBlock(Reader *reader, StyleTextBlock &block)
{
    if (!nameIs(reader, QLatin1String("Block")))
        return false;
    const ElementAttributes attributes(reader);
    block.pos = integer(attributes, QLatin1String("pos"));
    block.len = integer(attributes, QLatin1String("len"));
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Fill"))) {
            // The parts are read straight into the block's own records and not into temporaries,
            // so attributes a part leaves out keep what the block already had.
            if (!readFill(reader, block.fill))
                return false;
        } else if (nameIs(reader, QLatin1String("Stroke"))) {
            if (!readStroke(reader, block.stroke))
                return false;
        } else if (nameIs(reader, QLatin1String("Font"))) {
            if (!readFont(reader, block.font))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    // False when the stream broke off inside the block, since the loop then ended without a
    // closing tag.
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

bool StyleObjectReader::readStringElement(Reader *reader, const QString &name, QString &value)
{
    if (!nameIs(reader, name))
        return false;
    QXmlStreamReader::TokenType token = reader->readNext();
    // An empty element counts as read but leaves value as it was, so the caller's preset stands.
    if (token == QXmlStreamReader::EndElement)
        return true;
    if (token != QXmlStreamReader::Characters)
        return true;
    // Streams may hand one run of text over in pieces (the plain reader
    // splits it at entity references): the run is everything up to the next
    // token of another type. A comment ends the run; the rest is skipped.
    QString text;
    // Each piece is appended before the next readNext(), because text() belongs to the current
    // token. A run such as "a &amp; b" may arrive in several pieces and is joined to "a & b".
    while (token == QXmlStreamReader::Characters) {
        text += reader->text();
        token = reader->readNext();
    }
    value = text;
    if (token != QXmlStreamReader::EndElement)
        reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readColorElement(Reader *reader, const QString &name, QColor &color)
{
    QString text;
    if (!readStringElement(reader, name, text))
        return false;
    // An empty element leaves the text empty and a text QColor does not know is accepted too. Both
    // give an invalid QColor with a result of true, so callers have to test isValid() if it
    // matters.
    color = QColor(text);
    return true;
}

bool StyleObjectReader::readIntElement(Reader *reader, const QString &name, int &value)
{
    if (!nameIs(reader, name))
        return false;
    // An empty element is no failure and leaves value unchanged. The double and bool readers below
    // keep to the same rule.
    if (reader->readNext() == QXmlStreamReader::EndElement)
        return true;
    // Only the first piece of content is converted, unlike in readStringElement, which joins the
    // pieces. The skip then moves to the end tag, as the caller's loop needs.
    value = toInt(reader->text());
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readDoubleElement(Reader *reader, const QString &name, double &value)
{
    if (!nameIs(reader, name))
        return false;
    if (reader->readNext() == QXmlStreamReader::EndElement)
        return true;
    value = toDouble(reader->text());
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readBoolElement(Reader *reader, const QString &name, bool &value)
{
    if (!nameIs(reader, name))
        return false;
    if (reader->readNext() == QXmlStreamReader::EndElement)
        return true;
    // The word is compared without regard to case, so "TRUE" is true. Anything else, such as "1"
    // or a text with blanks around the word, gives false and not an error.
    value = reader->text().view().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    reader->skipCurrentElement();
    return true;
}
