/*
 * Checks the built-in Fast Infoset encoding algorithms in both directions between a QVariant, a
 * buffer of items and octets. Small helpers fetch an algorithm by id and chain its steps: a value
 * becomes a buffer, the buffer becomes octets, and decoding runs the same path backwards. Tables
 * of rows pin exact octets, result types and error texts, while other tests compare two routes to
 * one result, such as device output against memory output. The tests pass no state to each other,
 * so they can run singly.
 */
#include "kavrin/xml/EncodingAlgorithm.h"
#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"
#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetException.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QUuid>

#include <memory>
#include <typeinfo>

using namespace Kavrin;

// Test data columns go through Qt's meta-type system, so the enum is declared to it for
// decodingErrors_data(). The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(FastInfoset::ErrorText)

namespace {

using BufferPtr = std::unique_ptr<FastInfosetAlgorithmBuffer>;

// The returned object is shared, so callers don't delete it. It is null for an id without an
// algorithm, so the helpers below need an id from 0 to 8.
EncodingAlgorithm *algorithm(int id)
{
    return FastInfoset::builtInAlgorithm(id);
}

// Encodes the whole buffer. The octet length has to be asked first, because encodeToBytes writes
// into raw memory that must already be large enough: two ints, for example, need 8 octets.
QByteArray encode(int id, const FastInfosetAlgorithmBuffer &data)
{
    EncodingAlgorithm *a = algorithm(id);
    QByteArray out(a->octetLengthFromPrimitiveLength(data.count()), '\0');
    a->encodeToBytes(data, 0, data.count(), out.data(), 0);
    return out;
}

// Value to octets in one step. The buffer from fromVariant belongs to the caller; holding it in a
// BufferPtr frees it even when encoding throws.
QByteArray encodeVariant(int id, const QVariant &value)
{
    const BufferPtr data(algorithm(id)->fromVariant(value));
    return encode(id, *data);
}

// Octets to value. The result starts as an invalid QVariant because toVariant may add to what is
// already there, as the hexadecimal algorithm does. Octets of a wrong length raise a
// FastInfosetException, which passes through to the caller.
QVariant decode(int id, const QByteArray &octets)
{
    const BufferPtr data(algorithm(id)->decodeFromBytes(octets.constData(), 0, int(octets.size())));
    QVariant value;
    algorithm(id)->toVariant(*data, value);
    return value;
}

} // namespace

// Qt Test runs a slot named with _data first and then calls the matching slot once for each row it
// added, so the two must agree on column names and types.
class tst_FastInfosetAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void encodeFromValue_data();
    void encodeFromValue();
    void decodeToValue_data();
    void decodeToValue();
    void booleanPacking_data();
    void booleanPacking();
    void base64ItemCount_data();
    void base64ItemCount();
    void hexadecimalAppendsToResult();
    void uuidTexts();
    void images();
    void decodingErrors_data();
    void decodingErrors();
    void deviceOutputMatchesBytes_data();
    void deviceOutputMatchesBytes();
    void singleItemShortcutAgreesWithAlgorithms();
};

void tst_FastInfosetAlgorithms::table()
{
    for (int id = 0; id < 9; ++id)
        QVERIFY(algorithm(id));
    // The CDATA id has no algorithm object, and ids on either side of the table must give null
    // too.
    QVERIFY(!algorithm(FastInfoset::CdataAlgorithm));
    QVERIFY(!algorithm(-1));
    QVERIFY(!algorithm(10));
    // Each id has its own class, in X.891's order, and its own instance.
    const std::type_info *const classes[] = {
        &typeid(HexadecimalEncodingAlgorithm), &typeid(BASE64EncodingAlgorithm), &typeid(ShortEncodingAlgorithm),
        &typeid(IntEncodingAlgorithm),         &typeid(LongEncodingAlgorithm),   &typeid(BooleanEncodingAlgorithm),
        &typeid(FloatEncodingAlgorithm),       &typeid(DoubleEncodingAlgorithm), &typeid(UUIDEncodingAlgorithm)};
    // Equal pointers collapse in the set, so a size of 9 proves that no two ids share an object.
    QSet<const EncodingAlgorithm *> instances;
    for (int id = 0; id < 9; ++id) {
        EncodingAlgorithm *a = algorithm(id);
        // typeid compares the exact dynamic type. A dynamic_cast would not do here, since it also
        // accepts a derived class, as the UUID check below shows.
        QVERIFY2(typeid(*a) == *classes[id], qPrintable(QString::number(id)));
        instances.insert(a);
    }
    QCOMPARE(instances.size(), 9);
    // The UUID algorithm derives from the long one, and the double algorithm from a common
    // floating point base; code that casts to those bases relies on it.
    QVERIFY(dynamic_cast<LongEncodingAlgorithm *>(algorithm(FastInfoset::UuidAlgorithm)));
    QVERIFY(dynamic_cast<IEEE754FloatingPointEncodingAlgorithm *>(algorithm(FastInfoset::DoubleAlgorithm)));
}

void tst_FastInfosetAlgorithms::encodeFromValue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("octets");
    // Items in a text are separated by spaces and stored big-endian in two's complement, so -2
    // becomes FFFFFFFE.
    QTest::addRow("int text with negative") << 3 << QVariant(QStringLiteral("1 -2")) << QByteArray::fromHex("00000001FFFFFFFE");
    QTest::addRow("int value") << 3 << QVariant(258) << QByteArray::fromHex("00000102");
    // The value is above the int range but keeps its 32 bits, the same ones as for -1.
    QTest::addRow("uint value") << 3 << QVariant(4294967295u) << QByteArray::fromHex("FFFFFFFF");
    // Empty text counts as one item of value 0, not as no items; the short and long rows below
    // follow the same rule.
    QTest::addRow("int empty text") << 3 << QVariant(QString()) << QByteArray::fromHex("00000000");
    // Three items come out: "x" is no number and gives 0, the empty piece between the two spaces
    // gives 0, and then 7.
    QTest::addRow("int bad and doubled space") << 3 << QVariant(QStringLiteral("x  7")) << QByteArray::fromHex("000000000000000000000007");
    QTest::addRow("short empty text") << 2 << QVariant(QString()) << QByteArray::fromHex("0000");
    QTest::addRow("short value") << 2 << QVariant::fromValue<short>(-2) << QByteArray::fromHex("FFFE");
    QTest::addRow("short text") << 2 << QVariant(QStringLiteral("1 2")) << QByteArray::fromHex("00010002");
    QTest::addRow("long empty text") << 4 << QVariant(QString()) << QByteArray::fromHex("0000000000000000");
    // 2^32 needs the upper half of the 8 octets, so a conversion through 32 bits would show up
    // here.
    QTest::addRow("long 2^32 text") << 4 << QVariant(QStringLiteral("4294967296")) << QByteArray::fromHex("0000000100000000");
    QTest::addRow("long value") << 4 << QVariant(qlonglong(-1)) << QByteArray::fromHex("FFFFFFFFFFFFFFFF");
    // 38 is 0011 1000 in binary. The upper four bits say that 3 bits are unused, and the next bit
    // is the value, true.
    QTest::addRow("boolean value") << 5 << QVariant(true) << QByteArray::fromHex("38");
    // 0A is 0000 1010: no unused bits, then 1, 0, 1, 0. "True" is accepted beside "true", and the
    // unknown word "x" counts as false.
    QTest::addRow("boolean text") << 5 << QVariant(QStringLiteral("true false True x")) << QByteArray::fromHex("0A");
    QTest::addRow("float value") << 6 << QVariant(1.5f) << QByteArray::fromHex("3FC00000");
    QTest::addRow("double value") << 7 << QVariant(0.1) << QByteArray::fromHex("3FB999999999999A");
    QTest::addRow("double text") << 7 << QVariant(QStringLiteral("-2 0.5")) << QByteArray::fromHex("C0000000000000003FE0000000000000");
    // Two digits make an octet, so the fifth digit has no partner and is dropped. Letter case
    // doesn't matter.
    QTest::addRow("hex text") << 0 << QVariant(QStringLiteral("0a1B2")) << QByteArray::fromHex("0A1B");
    QTest::addRow("hex with spaces") << 0 << QVariant(QStringLiteral(" ff\n00 ")) << QByteArray::fromHex("FF00");
    QTest::addRow("base64 text") << 1 << QVariant(QStringLiteral("SGVs bG8=")) << QByteArray("Hello");
    // Only whole groups of four characters decode: "SGVs" gives "Hel", and the remaining "bG8" is
    // dropped because its padding is missing.
    QTest::addRow("base64 unpadded") << 1 << QVariant(QStringLiteral("SGVsbG8")) << QByteArray("Hel");
    // The explicit length of 2 is needed, since the data begins with a zero octet that would
    // otherwise end the string.
    QTest::addRow("base64 bytes") << 1 << QVariant(QByteArray("\x00\xff", 2)) << QByteArray("\x00\xff", 2);
    QTest::addRow("uuid value") << 8 << QVariant(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")))
                                << QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    QTest::addRow("uuid text") << 8 << QVariant(QStringLiteral("00112233-4455-6677-8899-aabbccddeeff"))
                               << QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    // Empty text is accepted as sixteen zero octets, whereas other text that is no uuid raises an
    // error, as uuidTexts() checks.
    QTest::addRow("uuid empty text") << 8 << QVariant(QString()) << QByteArray(16, '\0');
}

void tst_FastInfosetAlgorithms::encodeFromValue()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, octets);
    QCOMPARE(encodeVariant(id, value).toHex(), octets.toHex());
}

// One item decodes to its native type, and several decode to a text with spaces between them.
// Base64 gives a byte array and hexadecimal gives text, whatever the number of octets.
void tst_FastInfosetAlgorithms::decodeToValue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QVariant>("value");
    QTest::addRow("int pair") << 3 << QByteArray::fromHex("00000001FFFFFFFE") << QVariant(QStringLiteral("1 -2"));
    QTest::addRow("int one") << 3 << QByteArray::fromHex("FFFFFFFE") << QVariant(-2);
    QTest::addRow("short pair") << 2 << QByteArray::fromHex("00010002") << QVariant(QStringLiteral("1 2"));
    QTest::addRow("short one") << 2 << QByteArray::fromHex("8000") << QVariant::fromValue<short>(-32768);
    QTest::addRow("long one") << 4 << QByteArray::fromHex("0000000100000000") << QVariant(qlonglong(4294967296LL));
    QTest::addRow("double one") << 7 << QByteArray::fromHex("3FB999999999999A") << QVariant(0.1);
    // Doubles in a list are printed with 17 significant digits, enough to read back the identical
    // 64 bits; the return trip in decodeToValue() depends on it.
    QTest::addRow("double pair") << 7 << QByteArray::fromHex("3FB999999999999A3FC999999999999A")
                                 << QVariant(QStringLiteral("0.10000000000000001 0.20000000000000001"));
    QTest::addRow("float pair") << 6 << QByteArray::fromHex("3DCCCCCD3FC00000") << QVariant(QStringLiteral("0.1 1.5"));
    QTest::addRow("float one") << 6 << QByteArray::fromHex("3FC00000") << QVariant(1.5f);
    // 1A is 0001 1010: one unused bit, then 1, 0, 1, and a last bit that is ignored.
    QTest::addRow("boolean three") << 5 << QByteArray::fromHex("1A") << QVariant(QStringLiteral("true false true"));
    QTest::addRow("boolean one") << 5 << QByteArray::fromHex("38") << QVariant(true);
    QTest::addRow("base64") << 1 << QByteArray("Hi") << QVariant(QByteArray("Hi"));
    QTest::addRow("hex") << 0 << QByteArray::fromHex("0A1B") << QVariant(QStringLiteral("0A1B"));
    QTest::addRow("uuid one") << 8 << QByteArray::fromHex("00112233445566778899AABBCCDDEEFF")
                              << QVariant(QUuid(QStringLiteral("00112233-4455-6677-8899-aabbccddeeff")));
    // A uuid text holds one uuid, so this one does not go back to the same octets.
    QTest::addRow("uuid two") << 8 << QByteArray::fromHex("00112233445566778899AABBCCDDEEFF" "000000000000000000000000000000FF")
                              << QVariant(QStringLiteral("00112233-4455-6677-8899-aabbccddeeff 00000000-0000-0000-0000-0000000000ff"));
}

void tst_FastInfosetAlgorithms::decodeToValue()
{
    QFETCH(int, id);
    QFETCH(QByteArray, octets);
    QFETCH(QVariant, value);
    const QVariant decoded = decode(id, octets);
    // The types are compared first because QVariant equality converts between numeric types, so an
    // int of -32768 would pass for the short.
    QCOMPARE(decoded.metaType(), value.metaType());
    QCOMPARE(decoded, value);
    // And back: the same octets.
    if (QByteArray(QTest::currentDataTag()) != "uuid two")
        QCOMPARE(encodeVariant(id, decoded).toHex(), octets.toHex());
}

// The count of unused bits takes four bits ahead of the items. For 13 items that makes 17 bits, so
// 3 octets with 24 - 17 = 7 bits left over; 100 items fill 13 octets exactly.
void tst_FastInfosetAlgorithms::booleanPacking_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("octets");
    QTest::addColumn<int>("unused");
    QTest::addRow("0") << 0 << 1 << 4;
    QTest::addRow("1") << 1 << 1 << 3;
    QTest::addRow("4") << 4 << 1 << 0;
    QTest::addRow("5") << 5 << 2 << 7;
    QTest::addRow("12") << 12 << 2 << 0;
    QTest::addRow("13") << 13 << 3 << 7;
    QTest::addRow("100") << 100 << 13 << 0;
}

void tst_FastInfosetAlgorithms::booleanPacking()
{
    QFETCH(int, items);
    QFETCH(int, octets);
    QFETCH(int, unused);
    FastInfosetAlgorithmBuffer data(FastInfosetAlgorithmBuffer::Boolean);
    // The pattern true, false, true repeats every three items and so doesn't line up with octets;
    // a bit shifted or lost at an octet boundary would change it.
    for (int i = 0; i < items; ++i)
        data.addBoolean(i % 3 != 1);
    const QByteArray bytes = encode(FastInfoset::BooleanAlgorithm, data);
    QCOMPARE(bytes.size(), octets);
    // The upper half of the first octet holds the number of unused bits at the end.
    QCOMPARE(quint8(bytes[0]) >> 4, unused);
    if (items == 0)
        return; // zero items have no valid octet form to read back
    const BufferPtr back(algorithm(FastInfoset::BooleanAlgorithm)->decodeFromBytes(bytes.constData(), 0, int(bytes.size())));
    QCOMPARE(back->count(), items);
    for (int i = 0; i < items; ++i)
        QCOMPARE(back->booleanAt(i), i % 3 != 1);
}

// For base64 an item is one decoded octet. Characters that don't fill a group of four add nothing,
// and whitespace is left out before grouping: "Q U\tJ\r\nD" is the group "QUJD", which gives
// "ABC".
void tst_FastInfosetAlgorithms::base64ItemCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("octets");
    QTest::addRow("empty") << QString() << QByteArray();
    QTest::addRow("padding only") << "==" << QByteArray();
    QTest::addRow("one character") << "A" << QByteArray();
    QTest::addRow("three characters") << "QUJ" << QByteArray();
    QTest::addRow("one group, two pads") << "QQ==" << QByteArray("A");
    QTest::addRow("one group, one pad") << "QUI=" << QByteArray("AB");
    QTest::addRow("whitespace inside") << "Q U\tJ\r\nD" << QByteArray("ABC");
}

void tst_FastInfosetAlgorithms::base64ItemCount()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, octets);
    const BufferPtr data(algorithm(FastInfoset::Base64Algorithm)->fromVariant(QVariant(text)));
    QCOMPARE(data->count(), int(octets.size()));
    QCOMPARE(QByteArray(data->constData(), data->count()), octets);
}

void tst_FastInfosetAlgorithms::hexadecimalAppendsToResult()
{
    FastInfosetAlgorithmBuffer data(FastInfosetAlgorithmBuffer::Octets);
    data.setOctets(QByteArray::fromHex("0A1B"));
    QVariant result;
    algorithm(FastInfoset::HexadecimalAlgorithm)->toVariant(data, result);
    QCOMPARE(result, QVariant(QStringLiteral("0A1B")));
    // A second call with the same variant appends to the text instead of replacing it, so callers
    // who want a fresh result must pass an empty variant.
    algorithm(FastInfoset::HexadecimalAlgorithm)->toVariant(data, result);
    QCOMPARE(result, QVariant(QStringLiteral("0A1B0A1B")));
    FastInfosetAlgorithmBuffer none(FastInfosetAlgorithmBuffer::Octets);
    QVariant untouched(QStringLiteral("keep"));
    // A buffer without octets appends nothing and leaves the earlier content as it was.
    algorithm(FastInfoset::HexadecimalAlgorithm)->toVariant(none, untouched);
    QCOMPARE(untouched, QVariant(QStringLiteral("keep")));
}

void tst_FastInfosetAlgorithms::uuidTexts()
{
    const QByteArray plain = encodeVariant(8, QVariant(QStringLiteral("67c8770b-44f1-410a-ab9a-f9b5446f13ee")));
    const QByteArray braces = encodeVariant(8, QVariant(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")));
    QCOMPARE(plain, braces);
    QCOMPARE(plain.toHex(), QByteArray("67c8770b44f1410aab9af9b5446f13ee"));
    // QUuid yields the null uuid both for this text and for one it can't parse, so the algorithm
    // has to tell the two apart: this one is valid, while the one below raises an error.
    QCOMPARE(encodeVariant(8, QVariant(QStringLiteral("00000000-0000-0000-0000-000000000000"))), QByteArray(16, '\0'));
    try {
        encodeVariant(8, QVariant(QStringLiteral("not-a-uuid")));
        QFAIL("no error raised");
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.code, FastInfoset::IllegalArgumentError);
        // The message ends with the rejected text itself, so that a user can find it in the
        // document.
        QCOMPARE(e.text, FastInfoset::errorText(FastInfoset::ErrorText::InvalidUuidString) + QStringLiteral("not-a-uuid"));
    }
}

void tst_FastInfosetAlgorithms::images()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // An image and a pixmap both become the octets of a PNG file. PNG is lossless, so the colour
    // read back can be compared exactly.
    for (const QVariant &value : {QVariant(image), QVariant(QPixmap::fromImage(image))}) {
        const BufferPtr data(algorithm(FastInfoset::Base64Algorithm)->fromVariant(value));
        const QByteArray png(data->constData(), data->count());
        QVERIFY(png.startsWith("\x89PNG"));
        QImage back;
        QVERIFY(back.loadFromData(png, "PNG"));
        QCOMPARE(back.size(), image.size());
        QCOMPARE(back.pixelColor(1, 1), QColor(Qt::red));
    }
    // A null image gives a buffer without items, not an error.
    const BufferPtr none(algorithm(FastInfoset::Base64Algorithm)->fromVariant(QVariant(QImage())));
    QCOMPARE(none->count(), 0);
}

void tst_FastInfosetAlgorithms::decodingErrors_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<FastInfoset::ErrorText>("text");
    using E = FastInfoset::ErrorText;
    QTest::addRow("short odd") << 2 << QByteArray(3, '\0') << E::EncodingOctetLength;
    QTest::addRow("int not multiple of 4") << 3 << QByteArray(6, '\0') << E::EncodingOctetLength;
    QTest::addRow("long not multiple of 8") << 4 << QByteArray(12, '\0') << E::EncodingOctetLength;
    QTest::addRow("float not multiple of 4") << 6 << QByteArray(5, '\0') << E::EncodingOctetLength;
    QTest::addRow("double not multiple of 8") << 7 << QByteArray(4, '\0') << E::EncodingOctetLength;
    // 8 and 24 octets are whole numbers of longs, but a uuid takes 16, so the length rule of the
    // long algorithm isn't enough.
    QTest::addRow("uuid of 8 octets") << 8 << QByteArray(8, '\0') << E::UuidLength;
    QTest::addRow("uuid of 24 octets") << 8 << QByteArray(24, '\0') << E::UuidLength;
    // One octet has four bits for values, so 4 unused bits would leave no item; 3 is the largest
    // valid count there.
    QTest::addRow("boolean one octet, 4 unused") << 5 << QByteArray::fromHex("40") << E::UnusedBitsTooLarge4;
    // With more than one octet up to 7 bits can be unused. A count of 8 would mean that the last
    // octet needn't exist.
    QTest::addRow("boolean two octets, 8 unused") << 5 << QByteArray::fromHex("8000") << E::UnusedBitsTooLarge8;
}

void tst_FastInfosetAlgorithms::decodingErrors()
{
    QFETCH(int, id);
    QFETCH(QByteArray, octets);
    QFETCH(FastInfoset::ErrorText, text);
    try {
        decode(id, octets);
        QFAIL("no error raised");
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.code, FastInfoset::EncodingAlgorithmError);
        QCOMPARE(e.text, FastInfoset::errorText(text));
    }
}

void tst_FastInfosetAlgorithms::deviceOutputMatchesBytes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addRow("hex") << 0 << QVariant(QStringLiteral("00ff10"));
    QTest::addRow("base64") << 1 << QVariant(QByteArray("abcdef"));
    QTest::addRow("short") << 2 << QVariant(QStringLiteral("1 -1 300"));
    QTest::addRow("int") << 3 << QVariant(QStringLiteral("7 -8"));
    QTest::addRow("long") << 4 << QVariant(QStringLiteral("-9 10"));
    QTest::addRow("boolean") << 5 << QVariant(QStringLiteral("true false true true false"));
    QTest::addRow("float") << 6 << QVariant(QStringLiteral("1.25 -3"));
    QTest::addRow("double") << 7 << QVariant(QStringLiteral("1e300 -0"));
    // A random uuid will do, since the test compares two outputs of the same buffer and not fixed
    // octets.
    QTest::addRow("uuid") << 8 << QVariant(QUuid::createUuid());
}

void tst_FastInfosetAlgorithms::deviceOutputMatchesBytes()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    const BufferPtr data(algorithm(id)->fromVariant(value));
    QByteArray written;
    QBuffer device(&written);
    device.open(QIODevice::WriteOnly);
    algorithm(id)->encodeToDevice(*data, &device);
    QCOMPARE(written.toHex(), encode(id, *data).toHex());
    // encodeToBytes honours start and offset.
    if (id != FastInfoset::BooleanAlgorithm && data->count() > 1) {
        // Booleans are left out above because their items are bits and don't start on octet
        // boundaries. For the ints "7 -8" the size is 4: item 1 goes to offset 2, must equal
        // octets 4 to 7 of the full output, and the two filler octets before it must survive.
        const int size = algorithm(id)->octetLengthFromPrimitiveLength(1);
        QByteArray part(size + 2, '\x55');
        algorithm(id)->encodeToBytes(*data, 1, 1, part.data(), 2);
        QCOMPARE(part.mid(2).toHex(), encode(id, *data).mid(size, size).toHex());
        QCOMPARE(part.left(2), QByteArray("\x55\x55"));
    }
}

void tst_FastInfosetAlgorithms::singleItemShortcutAgreesWithAlgorithms()
{
    // The reader's shortcut for one item must give what the algorithm gives.
    const QList<QPair<int, QByteArray>> cases = {
        {2, QByteArray::fromHex("FFFE")}, {3, QByteArray::fromHex("80000000")},
        {4, QByteArray::fromHex("7FFFFFFFFFFFFFFF")}, {6, QByteArray::fromHex("BF800000")},
        {7, QByteArray::fromHex("7FF0000000000000")}, {8, QByteArray::fromHex("0123456789ABCDEF0123456789ABCDEF")},
        {1, QByteArray("xyz")}, {5, QByteArray::fromHex("38")}, {5, QByteArray::fromHex("30")},
    };
    // The cases include the int minimum, the long maximum, infinity, and one boolean of either
    // value. Types are compared before values for the same reason as in decodeToValue().
    for (const auto &c : cases) {
        const QVariant shortcut = FastInfoset::decodeBuiltInValue(c.first, c.second.constData(), int(c.second.size()));
        const QVariant full = decode(c.first, c.second);
        QCOMPARE(shortcut.metaType(), full.metaType());
        QCOMPARE(shortcut, full);
    }
}

// The image test creates a QPixmap, which needs a GUI application object; this macro sets one up.
QTEST_MAIN(tst_FastInfosetAlgorithms)
#include "tst_fastinfosetalgorithms.moc"
