/*
 * Turns numbers and variants into the text that XML attributes carry. kvr_variantToString hands
 * doubles to kvr_doubleToString, which tries seventeenDigits first and falls back to Qt's
 * formatting when that returns 0. kvr_realToString and kvr_realToChars take small whole numbers as
 * integers and otherwise rely on the same digit routine, so their branches must stay in step to
 * give the same characters. Nothing is kept between calls.
 */
#include "kavrin/xml/XmlStreamGlobal.h"

#include <QByteArray>
#include <QMetaType>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using Wide = unsigned __int128;

// 10^19 is the largest power that fits 64 bits. seventeenDigits reaches it when exponent is -3,
// and its clamp to -3 keeps the index from going further.
constexpr std::uint64_t powersOfTen[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull};

// Two digits at a time: a quarter of the divisions.
void writeEightDigits(std::uint32_t value, char *out)
{
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    // The value must be below 10^8, or the lookups run past the table. 12345678 splits into 1234
    // and 5678, then into the pairs 12, 34, 56 and 78. Leading zeros are kept and no terminator is
    // written.
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    std::memcpy(out, pairs + 2 * (high / 100), 2);
    std::memcpy(out + 2, pairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, pairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, pairs + 2 * (low % 100), 2);
}

// The 17 significant digits of a value from 1e-3 to 1e16 (decimal notation
// in the 'g' form), computed exactly in 128 bits: m * 10^p / 2^s, rounded
// half away from zero as Qt rounds. Returns the length, 0 outside the range.
int seventeenDigits(double value, char *out)
{
    const double magnitude = std::fabs(value);
    // Written as a negated test so that NaN, for which both comparisons are false, is turned away
    // too.
    if (!(magnitude >= 1e-3 && magnitude < 1e16))
        return 0;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 52) & 0x7FF);
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    // The magnitude equals mantissa / 2^shift. The rounding below looks at bit shift - 1, so shift
    // has to be at least 1.
    const int shift = 1075 - biased;
    if (shift < 1)
        return 0; // an integer from 2^53 up: rare enough for the slow way

    // floor(log10) estimated from the binary exponent, then corrected.
    int exponent = std::max(((biased - 1023) * 78913) >> 18, -3);
    Wide scaled;
    std::uint64_t digits;
    // The estimate can be one too low: 12 has binary exponent 3, which gives 0, so whole is 12 *
    // 10^16 and exponent moves up to 1. The product stays below 2^117, well within 128 bits.
    for (;;) {
        scaled = Wide(mantissa) * powersOfTen[16 - exponent];
        const Wide whole = scaled >> shift;
        if (whole >= powersOfTen[17]) {
            ++exponent;
            continue;
        }
        if (whole < powersOfTen[16]) {
            --exponent;
            continue;
        }
        digits = std::uint64_t(whole);
        break;
    }
    // Rounds up when the cut-off fraction is at least one half: 0.1 leaves 10000000000000000.55,
    // so it prints as 0.10000000000000001.
    if ((scaled & ((Wide(1) << shift) - 1)) >= (Wide(1) << (shift - 1)))
        ++digits;
    // Rounding up seventeen nines would need an eighteenth digit; the value becomes a 1 with
    // zeros, one decade higher.
    if (digits == powersOfTen[17]) {
        digits = powersOfTen[16];
        ++exponent;
    }

    char text[17];
    text[0] = char('0' + digits / powersOfTen[16]);
    digits %= powersOfTen[16];
    writeEightDigits(std::uint32_t(digits / 100000000u), text + 1);
    writeEightDigits(std::uint32_t(digits % 100000000u), text + 9);
    int last = 16;
    while (last > 0 && text[last] == '0')
        --last;

    char *o = out;
    if (value < 0)
        *o++ = '-';
    if (exponent >= 0) {
        // Runs to the exponent and not to last, so that the zeros of a number such as 100.0 stay
        // in front of the point.
        for (int i = 0; i <= exponent; ++i)
            *o++ = text[i];
        if (last > exponent) {
            *o++ = '.';
            for (int i = exponent + 1; i <= last; ++i)
                *o++ = text[i];
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        // 0.0078125 has exponent -3, so two zeros go between the point and 78125.
        for (int i = 1; i < -exponent; ++i)
            *o++ = '0';
        for (int i = 0; i <= last; ++i)
            *o++ = text[i];
    }
    return int(o - out);
}

} // namespace

QString kvr_doubleToString(double value)
{
    // The longest text takes 22 characters: a sign, "0.", two zeros and 17 digits.
    char buffer[32];
    const int length = seventeenDigits(value, buffer);
    if (length == 0)
        return QString::number(value, 'g', 17);
    QString text(length, Qt::Uninitialized);
    char16_t *characters = reinterpret_cast<char16_t *>(text.data());
    for (int i = 0; i < length; ++i)
        characters[i] = char16_t(buffer[i]);
    return text;
}

namespace {

// Whole numbers, most coordinates and sizes, print the same digits as
// integers; the 17-digit conversion is many times slower.
bool isSmallWholeNumber(double value)
{
    // NaN fails the first test. Infinity passes it but fails the bound, which also keeps the
    // callers' casts to qint64 in range.
    return value == std::trunc(value) && std::fabs(value) < 1e15;
}

} // namespace

QString kvr_realToString(double value)
{
    if (isSmallWholeNumber(value))
        return QString::number(qint64(value));
    return kvr_doubleToString(value);
}

int kvr_realToChars(double value, char16_t (&buffer)[32])
{
    if (isSmallWholeNumber(value)) {
        // As QString::number(qint64): the digits, after a minus sign.
        const auto whole = qint64(value);
        std::uint64_t magnitude = whole < 0 ? 0 - std::uint64_t(whole) : std::uint64_t(whole);
        char16_t digits[20];
        int count = 0;
        // Digits come out lowest first and are reversed below; -120 is collected as 0, 2, 1. The
        // loop body runs once even for zero, which gives "0".
        do {
            digits[count++] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        int length = 0;
        if (whole < 0)
            buffer[length++] = u'-';
        while (count > 0)
            buffer[length++] = digits[--count];
        return length;
    }
    char text[32];
    const int length = seventeenDigits(value, text);
    if (length == 0)
        return -1;
    for (int i = 0; i < length; ++i)
        buffer[i] = char16_t(text[i]);
    return length;
}

QString kvr_variantToString(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
        return kvr_doubleToString(value.toDouble());
    case QMetaType::QByteArray: {
        QByteArray bytes;
        if (value.metaType() == QMetaType::fromType<QByteArray>())
            bytes = value.toByteArray();
        else
            QMetaType::convert(value.metaType(), value.constData(),
                               QMetaType::fromType<QByteArray>(), &bytes);
        return QString::fromLatin1(bytes.toBase64());
    }
    case QMetaType::QUuid:
        return value.toUuid().toString(QUuid::WithoutBraces);
    default:
        return value.toString();
    }
}
