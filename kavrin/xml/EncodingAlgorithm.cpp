/*
 * Converts values between three forms: a QVariant holding a native value or text, a typed
 * FastInfosetAlgorithmBuffer of items, and the octets of the binary stream. Writing goes through
 * fromVariant and then encodeToBytes or encodeToDevice; reading goes through decodeFromBytes and
 * then toVariant, which decodeBuiltInValue chains for an algorithm looked up by id. encodeToBytes
 * does not check the room in its output, so the caller sizes it first with
 * octetLengthFromPrimitiveLength. Buffers returned by fromVariant and decodeFromBytes belong to
 * the caller; until release() a unique_ptr holds them, so an exception on the way leaks nothing.
 */
#include "kavrin/xml/EncodingAlgorithm.h"
#include "kavrin/xml/EncodingAlgorithmValue_p.h"

#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"
#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetException.h"
#include "kavrin/xml/XmlStreamGlobal.h"

#include <QBuffer>
#include <QImage>
#include <QIODevice>
#include <QPixmap>
#include <QUuid>

#include <cstring>
#include <memory>

namespace Kavrin {

using Buffer = FastInfosetAlgorithmBuffer;
using FastInfoset::ErrorText;
using FastInfoset::errorText;
using FastInfoset::getBigEndian;
using FastInfoset::uuidFromItems;

namespace {

inline bool isXmlWhitespace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n';
}

// Fills from the last octet backwards, so the result does not depend on the byte order of the
// machine. Only the low size octets of value are used: 0x1234 with size 2 gives 12 34.
inline void putBigEndian(char *out, quint64 value, int size)
{
    for (int i = size - 1; i >= 0; --i) {
        out[i] = char(value & 0xFF);
        value >>= 8;
    }
}

// The text split at every single space, empty parts kept.
QList<QStringView> textTokens(const QString &text)
{
    // Keeping empty parts means that each extra space makes an item of its own: "1  2" has three
    // tokens, and the number algorithms read the middle one as 0. An empty text still gives one
    // empty token, not none. The views point into text, which must outlive them.
    return QStringView(text).split(u' ', Qt::KeepEmptyParts);
}

// Zero octets pass and mean no items. The negative test is needed on its own, since -4 % 2 is 0
// and would otherwise lead to a negative item count.
void checkMultiple(int octets, int size)
{
    if (octets < 0 || octets % size != 0)
        throw FastInfosetEncodingAlgorithmError(errorText(ErrorText::EncodingOctetLength));
}

// Puts exactly one space between items and none at the ends, the form that textTokens splits
// again. A count of 0 gives an empty text.
template<typename Fn>
QString joinItems(int count, Fn itemText)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += u' ';
        text += itemText(i);
    }
    return text;
}

// Writes the items one by one as big-endian octets. The size picks the width, and for 4 and 8 the
// buffer's type decides between the floating-point and the integer accessor, so both kinds share
// one path. Any size other than 2 or 4 is read as 8.
void writeItems(const Buffer &data, QIODevice *device, int size)
{
    // Room for the widest item; size must not exceed 8.
    char octets[8];
    for (int i = 0; i < data.count(); ++i) {
        quint64 v = 0;
        switch (size) {
        case 2: v = quint16(data.shortAt(i)); break;
        case 4:
            if (data.type() == Buffer::Float) {
                const float f = data.floatAt(i);
                quint32 bits;
                // Copies the bit pattern; a cast would convert the number instead, turning 1.0f
                // into 1 rather than 0x3F800000.
                memcpy(&bits, &f, 4);
                v = bits;
            } else {
                v = quint32(data.intAt(i));
            }
            break;
        default:
            if (data.type() == Buffer::Double) {
                const double d = data.doubleAt(i);
                memcpy(&v, &d, 8);
            } else {
                v = quint64(data.longAt(i));
            }
            break;
        }
        putBigEndian(octets, v, size);
        device->write(octets, size);
    }
}

} // namespace

EncodingAlgorithm::~EncodingAlgorithm() = default;

// Copies the characters one at a time, leaving out the four that XML counts as whitespace; other
// Unicode spaces stay. The range is not checked, so start and length must lie within text.
QString BuiltInEncodingAlgorithm::removeWhitespace(const QString &text, int start, int length)
{
    QString out;
    out.reserve(length);
    const QChar *p = text.constData() + start;
    for (int i = 0; i < length; ++i) {
        if (!isXmlWhitespace(p[i]))
            out += p[i];
    }
    return out;
}

// ---------------------------------------------------------------- hexadecimal

static int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0; // outside the alphabet: read as zero
}

// The device receives the raw octets; the digits exist only in the text form of the value.
void HexadecimalEncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const
{
    for (int i = 0; i < data.count(); ++i) {
        const char octet = char(data.octetAt(i));
        device->write(&octet, 1);
    }
}

// Two digits make one octet, high half first, once whitespace is gone: "0a F1" gives 0x0A and
// 0xF1. A last digit without a partner is not read, and a character outside the alphabet counts as
// 0, so "4G" gives 0x40.
Buffer *HexadecimalEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    const QString text = kvr_variantToString(value);
    const QString digits = removeWhitespace(text, 0, int(text.size()));
    auto data = std::make_unique<Buffer>(Buffer::Octets);
    const int n = int(digits.size() / 2);
    data->resize(n);
    for (int i = 0; i < n; ++i)
        data->setOctetAt(i, quint8(hexDigit(digits[2 * i]) << 4 | hexDigit(digits[2 * i + 1])));
    return data.release();
}

// Appends to the text already in result instead of replacing it, so content that arrives in
// several pieces can be gathered in one variant. Callers that want only this buffer's digits must
// pass an invalid or empty result.
void HexadecimalEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    // Leaves result as it was; an invalid variant stays invalid rather than becoming an empty
    // text.
    if (data.count() == 0)
        return;
    static const char digits[] = "0123456789ABCDEF";
    QString text = result.isValid() ? kvr_variantToString(result) : QString();
    const qsizetype base = text.size();
    // Grows the text once and then fills it in place, two characters for each octet.
    text.resize(base + 2 * qsizetype(data.count()));
    QChar *out = text.data() + base;
    for (int i = 0; i < data.count(); ++i) {
        const quint8 v = data.octetAt(i);
        *out++ = QLatin1Char(digits[v >> 4]);
        *out++ = QLatin1Char(digits[v & 0x0F]);
    }
    result = QVariant(text);
}

// Copies the octets, so the buffer does not depend on the input afterwards. A length of zero or
// less gives an empty buffer and never touches the octets pointer.
Buffer *HexadecimalEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    auto data = std::make_unique<Buffer>(Buffer::Octets);
    data->resize(qMax(length, 0));
    if (length > 0)
        memcpy(data->data(), octets + offset, size_t(length));
    return data.release();
}

void HexadecimalEncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    if (count > 0)
        memcpy(out + outOffset, data.constData() + start, size_t(count));
}

// An item is one octet here, so both lengths are equal and no octet count is refused.
int HexadecimalEncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const { return octets; }
int HexadecimalEncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const { return items; }

// --------------------------------------------------------------------- base64

static int base64Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    return 0; // padding and characters outside the alphabet read as zero
}

// Returns the image as PNG octets. A null image or a failed save gives an empty array; clearing it
// after a failure keeps a partly written PNG from being taken for content.
static QByteArray imagePng(const QImage &image)
{
    QByteArray png;
    if (image.isNull())
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", -1))
        png.clear();
    return png;
}

void BASE64EncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const
{
    if (data.count() > 0)
        device->write(data.constData(), data.count());
}

// Byte arrays are taken as they are and images as PNG; only other values are treated as base64
// text and decoded. A QByteArray that itself holds base64 characters is therefore not decoded.
Buffer *BASE64EncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto data = std::make_unique<Buffer>(Buffer::Octets);
    const int type = value.metaType().id();
    if (type == QMetaType::QByteArray) {
        data->setOctets(value.toByteArray());
        return data.release();
    }
    if (type == QMetaType::QPixmap) {
        data->setOctets(imagePng(value.value<QPixmap>().toImage()));
        return data.release();
    }
    if (type == QMetaType::QImage) {
        data->setOctets(imagePng(value.value<QImage>()));
        return data.release();
    }

    const QString text = kvr_variantToString(value);
    const QString chars = removeWhitespace(text, 0, int(text.size()));
    const int length = int(chars.size());
    const int groups = length / 4;
    // r is the number of octets that the last group yields: 3 without padding, 2 with one "=" and
    // 1 with two. "QUI=" has one group and r = 2, so count is 3 * 1 - 3 + 2 = 2.
    int r = 3;
    if (chars.endsWith(QLatin1String("==")))
        r = 1;
    else if (chars.endsWith(u'='))
        r = 2;
    // Fewer than four characters make no whole group and so no items.
    const int count = qMax(0, 3 * groups - 3 + r);
    data->resize(count);
    char *out = data->data();
    int written = 0;
    // Characters after the last whole group of four are not read.
    for (int g = 0; g < groups && written < count; ++g) {
        const QChar *p = chars.constData() + 4 * g;
        // Four 6-bit values form 24 bits, cut into three octets from the top. For "QUI=" the
        // values 16, 20, 8 and 0 give 0x41, 0x42 and 0x00.
        const quint32 bits = quint32(base64Value(p[0])) << 18 | quint32(base64Value(p[1])) << 12
                             | quint32(base64Value(p[2])) << 6 | quint32(base64Value(p[3]));
        const char octets[3] = {char(bits >> 16), char(bits >> 8), char(bits)};
        // The test on written drops the octets that came only from padding; in "QUI=" the third,
        // 0x00, is left out.
        for (int k = 0; k < 3 && written < count; ++k)
            out[written++] = octets[k];
    }
    return data.release();
}

// Replaces result, unlike the hexadecimal algorithm, and gives a QByteArray, not base64 text. The
// explicit count keeps zero octets within the data.
void BASE64EncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    result = QVariant(QByteArray(data.constData(), data.count()));
}

// The stream holds the plain octets, so nothing is decoded from base64 here; that happens only to
// text in fromVariant.
Buffer *BASE64EncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    auto data = std::make_unique<Buffer>(Buffer::Octets);
    data->resize(qMax(length, 0));
    if (length > 0)
        memcpy(data->data(), octets + offset, size_t(length));
    return data.release();
}

void BASE64EncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    if (count > 0)
        memcpy(out + outOffset, data.constData() + start, size_t(count));
}

int BASE64EncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const { return octets; }
int BASE64EncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const { return items; }

// -------------------------------------------------------------------- boolean

void BooleanEncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const
{
    // Items share octets, so they cannot be written one by one as writeItems does; the whole list
    // is packed in memory and written at once.
    const int size = octetLengthFromPrimitiveLength(data.count());
    QByteArray octets(size, '\0');
    encodeToBytes(data, 0, data.count(), octets.data(), 0);
    device->write(octets);
}

// A bool gives one item. In text only the first letter of each token counts: "t", "True" and
// "true" are true, while everything else, including "1" and an empty token, is false.
Buffer *BooleanEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto data = std::make_unique<Buffer>(Buffer::Boolean);
    if (value.metaType().id() == QMetaType::Bool) {
        data->addBoolean(value.toBool());
        return data.release();
    }
    const QString text = kvr_variantToString(value);
    for (QStringView token : textTokens(text))
        data->addBoolean(!token.isEmpty() && (token.front() == u't' || token.front() == u'T'));
    return data.release();
}

// One item comes back as a bool, any other number as a text such as "true false". With no items
// the result is an empty text.
void BooleanEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    if (data.count() == 1) {
        result = QVariant(data.booleanAt(0));
        return;
    }
    result = QVariant(joinItems(data.count(), [&](int i) {
        return data.booleanAt(i) ? QStringLiteral("true") : QStringLiteral("false");
    }));
}

// Reads a header in the upper half of the first octet, which tells how many bits at the end are
// unused, and then one bit per item from the highest to the lowest. The single octet 0x38 has 3
// unused bits, so it holds one item, and bit 4 is set: true.
Buffer *BooleanEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    auto data = std::make_unique<Buffer>(Buffer::Boolean);
    if (length <= 0)
        return data.release();
    const quint8 *in = reinterpret_cast<const quint8 *>(octets + offset);
    const int unused = in[0] >> 4;
    int count;
    if (length == 1) {
        // One octet has only four bits beside the header, so 4 or more unused would leave no item.
        if (unused >= 4)
            throw FastInfosetEncodingAlgorithmError(errorText(ErrorText::UnusedBitsTooLarge4));
        count = 4 - unused;
    } else {
        // Eight or more unused bits would mean that the last octet carries nothing.
        if (unused >= 8)
            throw FastInfosetEncodingAlgorithmError(errorText(ErrorText::UnusedBitsTooLarge8));
        // With two octets and 3 unused bits this gives 16 - 3 - 4 = 9 items.
        count = 8 * length - unused - 4;
    }
    data->resize(count);
    for (int i = 0; i < count; ++i) {
        const int bit = i + 4; // the items start after the half-octet header
        data->setBooleanAt(i, (in[bit / 8] >> (7 - bit % 8)) & 1);
    }
    return data.release();
}

// Writes octetLengthFromPrimitiveLength(count) octets at out + outOffset, header included. start
// selects items of the buffer, but the packing always begins at bit 4 of the first output octet,
// so two calls cannot continue one list.
void BooleanEncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    const int size = octetLengthFromPrimitiveLength(count);
    quint8 *o = reinterpret_cast<quint8 *>(out + outOffset);
    // Only true items set bits below, so whatever was in the output before must be cleared first.
    memset(o, 0, size_t(size));
    // The outer remainder turns 8 into 0 when the last octet is full. Nine items use 13 bits,
    // leaving 8 - 5 = 3; twelve use 16, leaving 0.
    const int unused = (8 - (count + 4) % 8) % 8;
    o[0] = quint8(unused << 4);
    for (int i = 0; i < count; ++i) {
        if (data.booleanAt(start + i)) {
            const int bit = i + 4;
            o[bit / 8] |= quint8(0x80 >> (bit % 8));
        }
    }
}

// The octet count alone does not fix the number of items, since one octet can hold one to four of
// them. decodeFromBytes works the number out from the header instead.
int BooleanEncodingAlgorithm::primitiveLengthFromOctetLength(int) const
{
    throw FastInfosetNotImplementedError();
}

// Adds the 4 header bits and rounds up to whole octets: 4 items fit in one, 5 to 12 need two, 13
// need three.
int BooleanEncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const
{
    if (items <= 4)
        return 1;
    return (items + 4 + 7) / 8;
}

// ---------------------------------------------------------------------- short

void ShortEncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const { writeItems(data, device, 2); }

// A short or unsigned short gives one item; everything else goes through text. Tokens that are not
// a number in range become 0 without an error, so the text "40000" gives 0.
Buffer *ShortEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto data = std::make_unique<Buffer>(Buffer::Short);
    const int type = value.metaType().id();
    if (type == QMetaType::Short || type == QMetaType::UShort) {
        // The unsigned value keeps its 16 bits but not its type: 65535 is stored as -1, written as
        // FF FF, and toVariant returns the short -1.
        data->addShort(type == QMetaType::Short ? value.value<short>() : qint16(value.value<ushort>()));
        return data.release();
    }
    const QString text = kvr_variantToString(value);
    for (QStringView token : textTokens(text))
        data->addShort(token.toShort(nullptr, 10));
    return data.release();
}

// The type of the result depends on the item count: a short for exactly one, otherwise a
// space-separated text, empty when there are no items.
void ShortEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    if (data.count() == 1) {
        result = QVariant::fromValue<short>(data.shortAt(0));
        return;
    }
    result = QVariant(joinItems(data.count(), [&](int i) { return QString::number(data.shortAt(i)); }));
}

Buffer *ShortEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    // The length is checked before anything is allocated or read, so a partial item at the end
    // raises an error instead of being cut off.
    const int count = primitiveLengthFromOctetLength(length);
    auto data = std::make_unique<Buffer>(Buffer::Short);
    data->resize(count);
    for (int i = 0; i < count; ++i)
        data->setShortAt(i, qint16(getBigEndian(octets + offset + 2 * i, 2)));
    return data.release();
}

void ShortEncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    for (int i = 0; i < count; ++i)
        putBigEndian(out + outOffset + 2 * i, quint16(data.shortAt(start + i)), 2);
}

int ShortEncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const
{
    checkMultiple(octets, 2);
    return octets / 2;
}

int ShortEncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const { return items * 2; }

// ------------------------------------------------------------------------ int

void IntEncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const { writeItems(data, device, 4); }

// Works as the short version does. An unsigned 4294967295 in the variant keeps its bits as -1, but
// the same number as text is out of range for toInt and gives 0.
Buffer *IntEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto data = std::make_unique<Buffer>(Buffer::Int);
    const int type = value.metaType().id();
    if (type == QMetaType::Int || type == QMetaType::UInt) {
        data->addInt(type == QMetaType::Int ? value.toInt() : qint32(value.toUInt()));
        return data.release();
    }
    const QString text = kvr_variantToString(value);
    for (QStringView token : textTokens(text))
        data->addInt(token.toInt(nullptr, 10));
    return data.release();
}

// Gives an int for exactly one item and a space-separated text otherwise.
void IntEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    if (data.count() == 1) {
        result = QVariant(int(data.intAt(0)));
        return;
    }
    result = QVariant(joinItems(data.count(), [&](int i) { return QString::number(data.intAt(i)); }));
}

Buffer *IntEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    const int count = primitiveLengthFromOctetLength(length);
    auto data = std::make_unique<Buffer>(Buffer::Int);
    data->resize(count);
    for (int i = 0; i < count; ++i)
        data->setIntAt(i, qint32(getBigEndian(octets + offset + 4 * i, 4)));
    return data.release();
}

void IntEncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    for (int i = 0; i < count; ++i)
        putBigEndian(out + outOffset + 4 * i, quint32(data.intAt(start + i)), 4);
}

int IntEncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const
{
    checkMultiple(octets, 4);
    return octets / 4;
}

int IntEncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const { return items * 4; }

// ----------------------------------------------------------------------- long

void LongEncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const { writeItems(data, device, 8); }

// Unsigned 64-bit values keep their bits, so those above the signed range are stored as negative
// items. As text such values are out of range for toLongLong and become 0.
Buffer *LongEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto data = std::make_unique<Buffer>(Buffer::Long);
    const int type = value.metaType().id();
    if (type == QMetaType::LongLong || type == QMetaType::ULongLong) {
        data->addLong(type == QMetaType::LongLong ? value.toLongLong() : qint64(value.toULongLong()));
        return data.release();
    }
    const QString text = kvr_variantToString(value);
    for (QStringView token : textTokens(text))
        data->addLong(token.toLongLong(nullptr, 10));
    return data.release();
}

void LongEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    if (data.count() == 1) {
        result = QVariant(qlonglong(data.longAt(0)));
        return;
    }
    result = QVariant(joinItems(data.count(), [&](int i) { return QString::number(data.longAt(i)); }));
}

// The UUID algorithm also uses this to read its items, after its own stricter length check. The
// test here asks only for a multiple of 8.
Buffer *LongEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    checkMultiple(length, 8);
    const int count = length / 8;
    auto data = std::make_unique<Buffer>(Buffer::Long);
    data->resize(count);
    for (int i = 0; i < count; ++i)
        data->setLongAt(i, qint64(getBigEndian(octets + offset + 8 * i, 8)));
    return data.release();
}

void LongEncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    for (int i = 0; i < count; ++i)
        putBigEndian(out + outOffset + 8 * i, quint64(data.longAt(start + i)), 8);
}

int LongEncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const
{
    checkMultiple(octets, 8);
    return octets / 8;
}

int LongEncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const { return items * 8; }

// ----------------------------------------------------------------------- uuid

Buffer *UUIDEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    // A UUID has no item type of its own; it is stored as two long items, and the methods below
    // depend on that pairing.
    auto data = std::make_unique<Buffer>(Buffer::Long);
    QUuid uuid;
    if (value.metaType().id() == QMetaType::QUuid) {
        uuid = value.toUuid();
    } else {
        const QString text = kvr_variantToString(value);
        // An empty text is not an error; it leaves the nil uuid in place.
        if (!text.isEmpty()) {
            uuid = QUuid::fromString(text);
            // The nil uuid is a valid text too; anything else that gives it is not.
            if (uuid.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000")
                && text != QLatin1String("{00000000-0000-0000-0000-000000000000}"))
                throw FastInfosetIllegalArgumentError(errorText(ErrorText::InvalidUuidString) + text);
        }
    }
    // data4 is taken in order, first octet highest. 00112233-4455-6677-8899-aabbccddeeff becomes
    // 0x0011223344556677 and 0x8899AABBCCDDEEFF, so big-endian output has the octets in the order
    // of the text.
    quint64 lo = 0;
    for (int i = 0; i < 8; ++i)
        lo = (lo << 8) | uuid.data4[i];
    data->addLong(qint64(quint64(uuid.data1) << 32 | quint64(uuid.data2) << 16 | uuid.data3));
    data->addLong(qint64(lo));
    return data.release();
}

// Two items are one UUID and give a QUuid. Otherwise each pair becomes a text without braces,
// joined by spaces.
void UUIDEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    if (data.count() == 2) {
        result = QVariant(uuidFromItems(data.longAt(0), data.longAt(1)));
        return;
    }
    result = QVariant(joinItems(data.count() / 2, [&](int i) {
        return uuidFromItems(data.longAt(2 * i), data.longAt(2 * i + 1)).toString(QUuid::WithoutBraces);
    }));
}

Buffer *UUIDEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    // Called only for its exception: 24 octets would satisfy the check for long items but are one
    // and a half UUIDs.
    primitiveLengthFromOctetLength(length);
    return LongEncodingAlgorithm::decodeFromBytes(octets, offset, length);
}

// Checks for whole UUIDs of 16 octets but counts long items, so 16 octets give 2, not 1.
int UUIDEncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const
{
    if (octets < 0 || octets % 16 != 0)
        throw FastInfosetEncodingAlgorithmError(errorText(ErrorText::UuidLength));
    return octets / 8;
}

// ---------------------------------------------------------------------- float

void FloatEncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const { writeItems(data, device, 4); }

// Only a float variant is stored directly; a double takes the way through text like any other
// type.
Buffer *FloatEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto data = std::make_unique<Buffer>(Buffer::Float);
    if (value.metaType().id() == QMetaType::Float) {
        data->addFloat(value.toFloat());
        return data.release();
    }
    const QString text = kvr_variantToString(value);
    for (QStringView token : textTokens(text))
        data->addFloat(token.toFloat());
    return data.release();
}

// A single item keeps its exact float value. In a list each item is written with six significant
// digits, so one third becomes "0.333333" and does not read back as the same float.
void FloatEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    if (data.count() == 1) {
        result = QVariant(data.floatAt(0));
        return;
    }
    result = QVariant(joinItems(data.count(), [&](int i) { return QString::number(data.floatAt(i), 'g', 6); }));
}

Buffer *FloatEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    const int count = primitiveLengthFromOctetLength(length);
    auto data = std::make_unique<Buffer>(Buffer::Float);
    data->resize(count);
    for (int i = 0; i < count; ++i) {
        // The octets are assembled as an integer first, which settles the byte order, and the bits
        // are then copied into the float unchanged.
        const quint32 bits = quint32(getBigEndian(octets + offset + 4 * i, 4));
        float f;
        memcpy(&f, &bits, 4);
        data->setFloatAt(i, f);
    }
    return data.release();
}

void FloatEncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    for (int i = 0; i < count; ++i) {
        const float f = data.floatAt(start + i);
        quint32 bits;
        memcpy(&bits, &f, 4);
        putBigEndian(out + outOffset + 4 * i, bits, 4);
    }
}

int FloatEncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const
{
    checkMultiple(octets, 4);
    return octets / 4;
}

int FloatEncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const { return items * 4; }

// --------------------------------------------------------------------- double

void DoubleEncodingAlgorithm::encodeToDevice(const Buffer &data, QIODevice *device) const { writeItems(data, device, 8); }

// A double variant gives one item with its bits intact; a float variant is converted to text and
// parsed again.
Buffer *DoubleEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto data = std::make_unique<Buffer>(Buffer::Double);
    if (value.metaType().id() == QMetaType::Double) {
        data->addDouble(value.toDouble());
        return data.release();
    }
    const QString text = kvr_variantToString(value);
    for (QStringView token : textTokens(text))
        data->addDouble(token.toDouble());
    return data.release();
}

// One item comes back as a double without passing through text; lists are joined as text.
void DoubleEncodingAlgorithm::toVariant(const Buffer &data, QVariant &result) const
{
    if (data.count() == 1) {
        result = QVariant(data.doubleAt(0));
        return;
    }
    result = QVariant(joinItems(data.count(), [&](int i) { return kvr_doubleToString(data.doubleAt(i)); }));
}

Buffer *DoubleEncodingAlgorithm::decodeFromBytes(const char *octets, int offset, int length) const
{
    const int count = primitiveLengthFromOctetLength(length);
    auto data = std::make_unique<Buffer>(Buffer::Double);
    data->resize(count);
    for (int i = 0; i < count; ++i) {
        const quint64 bits = getBigEndian(octets + offset + 8 * i, 8);
        double d;
        memcpy(&d, &bits, 8);
        data->setDoubleAt(i, d);
    }
    return data.release();
}

// Copies each item's bits into an integer so that putBigEndian can order the octets; no rounding
// takes place.
void DoubleEncodingAlgorithm::encodeToBytes(const Buffer &data, int start, int count, char *out, int outOffset) const
{
    for (int i = 0; i < count; ++i) {
        const double d = data.doubleAt(start + i);
        quint64 bits;
        memcpy(&bits, &d, 8);
        putBigEndian(out + outOffset + 8 * i, bits, 8);
    }
}

int DoubleEncodingAlgorithm::primitiveLengthFromOctetLength(int octets) const
{
    checkMultiple(octets, 8);
    return octets / 8;
}

int DoubleEncodingAlgorithm::octetLengthFromPrimitiveLength(int items) const { return items * 8; }

// ---------------------------------------------------------------------- table

namespace FastInfoset {

// Returns a shared instance that lives until the program ends, so callers must not delete it. The
// id is the position in the table, which makes the order of the entries part of the format: 0 is
// hexadecimal, 8 is uuid. Null comes back both for an id out of range and for the empty slot 9, so
// callers have to test for it.
EncodingAlgorithm *builtInAlgorithm(int id)
{
    static HexadecimalEncodingAlgorithm hexadecimal;
    static BASE64EncodingAlgorithm base64;
    static ShortEncodingAlgorithm shortAlgorithm;
    static IntEncodingAlgorithm intAlgorithm;
    static LongEncodingAlgorithm longAlgorithm;
    static BooleanEncodingAlgorithm boolean;
    static FloatEncodingAlgorithm floatAlgorithm;
    static DoubleEncodingAlgorithm doubleAlgorithm;
    static UUIDEncodingAlgorithm uuid;
    static EncodingAlgorithm *const table[BuiltInAlgorithmCount] = {
        &hexadecimal, &base64, &shortAlgorithm, &intAlgorithm, &longAlgorithm,
        &boolean, &floatAlgorithm, &doubleAlgorithm, &uuid, nullptr,
    };
    if (id < 0 || id >= BuiltInAlgorithmCount)
        return nullptr;
    return table[id];
}

// Tries the short way for single items first and otherwise decodes through a temporary buffer.
// Errors from decodeFromBytes, such as a length that is not a whole number of items, pass on to
// the caller.
QVariant decodeBuiltInValue(int id, const char *octets, int length)
{
    // One item of a fixed-size type is by far the most common value; it needs
    // no algorithm buffer.
    QVariant value;
    if (storeSingleBuiltInValue(id, octets, length, value))
        return value;
    EncodingAlgorithm *algorithm = builtInAlgorithm(id);
    if (!algorithm)
        return value;
    // Takes ownership of the returned buffer, which is freed even if toVariant throws.
    const std::unique_ptr<FastInfosetAlgorithmBuffer> data(algorithm->decodeFromBytes(octets, 0, length));
    algorithm->toVariant(*data, value);
    return value;
}

} // namespace FastInfoset
} // namespace Kavrin
