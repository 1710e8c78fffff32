/*
 * Checks the decoding of Kiwi binary data from the bottom up: single numbers and strings from a
 * byte reader, then schemas, then whole messages. A message is decoded twice, once into a
 * QJsonValue and once into a compact KiwiDocument, and the helper decode() fails the running test
 * when the two disagree on values, on success or on the byte where they stop. Table rows build
 * their bytes by hand or with KiwiWriter, and the reading functions run each row. The last tests
 * compare the results with an external peer program and a real sample, and are skipped where those
 * are absent.
 */
#include "FigmaTestSupport.h"

#include "design/import/figma/FigmaImporter.h"
#include "design/import/figma/KiwiByteReader.h"
#include "design/import/figma/KiwiSchema.h"
#include "design/import/figma/KiwiValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include <QtGui/private/qzipreader_p.h>
#include "common/VHTest.h"

using namespace FigmaTest;

namespace {

// First path at which two JSON values differ, for readable failures.
QString firstDifference(const QJsonValue &a, const QJsonValue &b, const QString &path = QStringLiteral("$"))
{
    // Later branches test only the type of a, which is enough because both types are equal from
    // here on.
    if (a.type() != b.type())
        return path + QStringLiteral(": type %1 vs %2").arg(a.type()).arg(b.type());
    if (a.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        // The union of both key lists is walked, so a member present on only one side is found
        // whichever side lacks it. Without removing duplicates each shared member would be
        // compared twice, again at every level below.
        QStringList keys = x.keys() + y.keys();
        keys.removeDuplicates();
        for (const QString &key : keys) {
            if (!x.contains(key) || !y.contains(key))
                return path + QLatin1Char('.') + key + QStringLiteral(": missing on one side");
            const QString d = firstDifference(x.value(key), y.value(key), path + QLatin1Char('.') + key);
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    if (a.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        // Lengths are compared first so that the loop can index both arrays by the size of one.
        if (x.size() != y.size())
            return path + QStringLiteral(": length %1 vs %2").arg(x.size()).arg(y.size());
        for (qsizetype i = 0; i < x.size(); ++i) {
            const QString d = firstDifference(x.at(i), y.at(i), path + QStringLiteral("[%1]").arg(i));
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    // Only scalars arrive here. Each is wrapped in a one-element array for the message, since a
    // QJsonDocument can hold only an array or an object at its top; the number 5 is therefore
    // printed as [5].
    if (a != b) {
        return path + QStringLiteral(": %1 vs %2")
                          .arg(QString::fromUtf8(QJsonDocument(QJsonArray{a}).toJson(QJsonDocument::Compact)),
                               QString::fromUtf8(QJsonDocument(QJsonArray{b}).toJson(QJsonDocument::Compact)));
    }
    return QString();
}

// Stricter than == on zeros and looser on NaN: 0.0 and -0.0 count as different because their sign
// bits differ, while two NaN count as the same although NaN == NaN is false.
bool sameDouble(double a, double b)
{
    return (qIsNaN(a) && qIsNaN(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// First path at which a reading the importer makes of the compact value
// (type tests, conversions with defaults, members by name and in order,
// elements) gives other than the same reading of the JSON value.
QString readDifference(const KiwiValue &compact, const QJsonValue &json, const QString &path = QStringLiteral("$"))
{
    // Captures path by reference, which holds because the lambda is used only inside this call.
    auto differ = [&path](const char *what) { return path + QStringLiteral(": ") + QLatin1String(what); };
    // All seven type tests are compared, not just the one that should hold, so a value that claims
    // two types at once is caught too.
    if (compact.isUndefined() != json.isUndefined() || compact.isNull() != json.isNull()
        || compact.isBool() != json.isBool() || compact.isDouble() != json.isDouble()
        || compact.isString() != json.isString() || compact.isArray() != json.isArray()
        || compact.isObject() != json.isObject())
        return differ("type");
    // A value that is no bool gives back the default it was asked with. Asking with true and with
    // false tells a real bool from a default: a string must answer true, then false.
    if (compact.toBool(true) != json.toBool(true) || compact.toBool(false) != json.toBool(false))
        return differ("toBool");
    // The default -7 shows where a conversion is refused. QJsonValue gives 3 for toInt() of 3.0
    // but -7 for 2.5, and for 2^40 toInt() gives -7 while toInteger() gives the number itself; the
    // compact value must draw the same lines.
    if (compact.toInt(-7) != json.toInt(-7) || compact.toInteger(-7) != json.toInteger(-7))
        return differ("toInt");
    if (!sameDouble(compact.toDouble(-7), json.toDouble(-7)) || !sameDouble(compact.toDouble(), json.toDouble()))
        return differ("toDouble");
    if (compact.toString() != json.toString() || compact.toString(QStringLiteral("-")) != json.toString(QStringLiteral("-")))
        return differ("toString");
    // A value that is no object reads as an empty one on the JSON side, so for scalars and arrays
    // this demands an empty KiwiObject and the member loop below does nothing.
    const KiwiObject object = compact.toObject();
    const QJsonObject jsonObject = json.toObject();
    if (object.size() != jsonObject.size() || object.isEmpty() != jsonObject.isEmpty())
        return differ("members");
    if (!object.value(QLatin1String("no such member")).isUndefined() || object.contains(QStringLiteral("no such member")))
        return differ("missing member");
    // QJsonObject iterates in its sorted key order, and the compact object must yield its members
    // in that same order. The two iterators advance together; the equal sizes checked above keep
    // member from running past its end.
    auto member = object.constBegin();
    for (auto it = jsonObject.constBegin(); it != jsonObject.constEnd(); ++it, ++member) {
        const QString key = it.key();
        const QString at = path + QLatin1Char('.') + key;
        if (member.key() != key)
            return at + QStringLiteral(": member order");
        // toLatin1() replaces characters outside Latin-1, so the converted name equals the key
        // only if it survives the way back. The Latin-1 lookup must succeed in just those cases:
        // "été" survives, a name with an emoji does not.
        const QByteArray latin1 = key.toLatin1();
        if (!object.contains(key) || object.constFind(key) == object.constEnd()
            || object.contains(QLatin1String(latin1)) != (QString::fromLatin1(latin1) == key))
            return at + QStringLiteral(": lookup");
        // Each member is read twice, once through the iterator and once by name, as the two may
        // take different paths to the value. Because this recurses, the work doubles with each
        // level of nested objects; keep that in mind for deeply nested test data.
        QString difference = readDifference(member.value(), it.value(), at);
        if (difference.isEmpty())
            difference = readDifference(object.value(key), it.value(), at);
        if (!difference.isEmpty())
            return difference;
    }
    const KiwiArray array = compact.toArray();
    const QJsonArray jsonArray = json.toArray();
    // Reading just past the end and at -1 must both give undefined rather than touch a
    // neighbouring value. This also holds for values that are no arrays, where the size is 0.
    if (array.size() != jsonArray.size() || !array.at(array.size()).isUndefined() || !array.at(-1).isUndefined())
        return differ("elements");
    qsizetype i = 0;
    for (const KiwiValue element : array) {
        const QString difference = readDifference(element, jsonArray.at(i), path + QStringLiteral("[%1]").arg(i));
        if (!difference.isEmpty())
            return difference;
        ++i;
    }
    return QString();
}

// A file that cannot be opened gives Undefined, which callers can tell from an object by
// isObject(). Text that does not parse gives an empty object instead, and so shows up when the
// contents are compared.
QJsonValue readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonValue(QJsonValue::Undefined);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Parses a schema and decodes a message; false when either step fails. The
// compact decode must give the same values, or fail at the same byte: where
// it does not, the test fails.
bool decode(const QByteArray &schemaData, const QByteArray &message, QJsonValue &value,
            const QString &root = QStringLiteral("Message"))
{
    KiwiSchema schema;
    KiwiByteReader schemaReader(schemaData.constData(), schemaData.size());
    if (!schema.parse(schemaReader))
        return false;
    KiwiByteReader reader(message.constData(), message.size());
    // The reader's position after this call matters as well as the result: on failure it marks the
    // byte where decoding stopped and is compared with failedAt below.
    const bool decoded = schema.decodeRoot(reader, root, value);
    KiwiDocument document;
    quint64 failedAt = 0;
    const bool compact = schema.decodeDocument(message, root, document, &failedAt);
    if (compact != decoded) {
        // qFail() records the failure without leaving this function. The QFAIL macro would not do
        // here, since it contains a return without a value. The caller still gets the result of
        // the plain decode, so a disagreement fails the test even where the caller expected false.
        QTest::qFail(compact ? "only the compact decode succeeds" : "only the compact decode fails", __FILE__,
                     __LINE__);
    } else if (!decoded && failedAt != reader.pos()) {
        QTest::qFail(qPrintable(QStringLiteral("the compact decode fails at byte %1, the other at %2")
                                    .arg(failedAt).arg(reader.pos())),
                     __FILE__, __LINE__);
    } else if (decoded) {
        // Two checks in turn: first the compact document converted back to JSON as a whole, then
        // its members and elements read in place. The second catches lookups and conversions that
        // go wrong although the stored values are right.
        QString difference = firstDifference(document.toJson(document.root()), value);
        if (difference.isEmpty())
            difference = readDifference(KiwiValue(&document, document.root()), value);
        if (!difference.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("compact decode: ") + difference), __FILE__, __LINE__);
    }
    return decoded;
}

// Schema of one message with one field of the given type.
QByteArray singleFieldSchema(qint32 type, bool isArray = false, QList<DefinitionDecl> before = {})
{
    // Message goes after the given definitions, so the first entry of before has type 0, the
    // second type 1, and so on. A field of Message refers to them by these indices; negative types
    // are the built-in ones, such as -4 for an unsigned number and -6 for a string.
    before.append({QStringLiteral("Message"), 2, {{QStringLiteral("v"), type, isArray, 1}}});
    return schemaBytes(before);
}

} // namespace

// QtTest runs the private slots as test functions and calls a slot ending in _data first to fill
// the table for the one of the same name. The QFETCH names and types in a test must match the
// columns its _data slot adds, otherwise the run stops at run time, not at compile time.
class TestKiwi : public QObject
{
    Q_OBJECT

private slots:
    void varUint_data();
    void varUint();
    void varUint64_data();
    void varUint64();
    void zigzag();
    void floats_data();
    void floats();
    void strings_data();
    void strings();
    void schemaParse_data();
    void schemaParse();
    void decodeValues_data();
    void decodeValues();
    void decodeFailures_data();
    void decodeFailures();
    void parallelArrays();
    void jsonReads_data();
    void jsonReads();
    void namesAcrossDocuments();
    void namesIgnoringCase();
    void peerCases_data();
    void peerCases();
    void realSampleMatchesPeer();
};

void TestKiwi::varUint_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("consumed");
    QTest::newRow("one byte") << QByteArray::fromHex("05") << true << 5u << 1;
    // Seven bits per byte, lowest first, with the high bit meaning that more follows: 0x96 gives
    // 22 and continues, 0x01 adds 1 * 128, which makes 150.
    QTest::newRow("150") << QByteArray::fromHex("9601") << true << 150u << 2;
    QTest::newRow("max") << QByteArray::fromHex("ffffffff0f") << true << 4294967295u << 5;
    // The fifth byte ends the number even with its high bit set; its upper
    // payload bits fall outside 32 bits.
    QTest::newRow("fifth byte stops") << QByteArray::fromHex("ffffffffff01") << true << 4294967295u << 5;
    // Both bytes announce another one, and the data ends before it comes.
    QTest::newRow("truncated") << QByteArray::fromHex("8080") << false << 0u << 2;
    QTest::newRow("empty") << QByteArray() << false << 0u << 0;
}

// In rows that expect failure only the result is compared; their value and consumed columns are
// placeholders that the table needs but nothing checks.
void TestKiwi::varUint()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    QFETCH(int, consumed);
    KiwiByteReader reader(bytes.constData(), bytes.size());
    quint32 v = 0;
    QCOMPARE(reader.readVarUint(v), ok);
    if (ok) {
        QCOMPARE(v, value);
        QCOMPARE(int(reader.pos()), consumed);
    }
}

void TestKiwi::varUint64_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<int>("consumed");
    QTest::newRow("small") << QByteArray::fromHex("9601") << quint64(150) << 2;
    // Eight bytes with empty payloads shift the ninth by 8 * 7 = 56 bits, so its 0x01 lands on bit
    // 56.
    QTest::newRow("2^56") << QByteArray::fromHex("808080808080808001") << (quint64(1) << 56) << 9;
    // The ninth byte carries eight bits: all ones in nine bytes.
    QTest::newRow("max") << QByteArray::fromHex("ffffffffffffffffff00") << ~quint64(0) << 9;
    // The ninth byte 0x80 contributes its high bit as data: 0x80 shifted by 56 is bit 63. A reader
    // that took this bit as a continuation mark, as in the earlier bytes, would lose the value and
    // ask for a tenth byte.
    QTest::newRow("top bit") << QByteArray::fromHex("808080808080808080") << (quint64(1) << 63) << 9;
}

void TestKiwi::varUint64()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint64, value);
    QFETCH(int, consumed);
    KiwiByteReader reader(bytes.constData(), bytes.size());
    quint64 v = 0;
    QVERIFY(reader.readVarUint64(v));
    QCOMPARE(v, value);
    QCOMPARE(int(reader.pos()), consumed);
}

// Signed numbers are stored with the sign in the lowest bit, so small negative ones stay short: 0,
// 1, 2, 3 stand for 0, -1, 1, -2. The last five bytes hold 0xfffffffe, which halves to 2147483647,
// the largest qint32. The loop ends when a read fails at the end of the data.
void TestKiwi::zigzag()
{
    const QByteArray bytes = QByteArray::fromHex("00010203feffffff0f");
    KiwiByteReader reader(bytes.constData(), bytes.size());
    QList<qint32> values;
    qint32 v;
    while (reader.readVarInt(v))
        values.append(v);
    QCOMPARE(values, (QList<qint32>{0, -1, 1, -2, 2147483647}));
}

void TestKiwi::floats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("consumed");
    // A first byte of 0 is the whole encoding of zero, so the 0xff after it must stay unread and
    // the position must be 1, not 4.
    QTest::newRow("zero byte alone") << QByteArray::fromHex("00ff") << true << 0.0f << 1;
    for (float f : {1.0f, -2.5f, 0.1f, 3.4e38f}) {
        KiwiWriter w;
        w.floatValue(f);
        QTest::addRow("%g", double(f)) << w.data << true << f << 4;
    }
    // 1.0f is 0x3f800000; rotated right by 23 bits it is stored as 7f 00 00 00.
    QTest::newRow("rotation") << QByteArray::fromHex("7f000000") << true << 1.0f << 4;
    QTest::newRow("short") << QByteArray::fromHex("7f0000") << false << 0.0f << 0;
    QTest::newRow("empty") << QByteArray() << false << 0.0f << 0;
}

void TestKiwi::floats()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(float, value);
    QFETCH(int, consumed);
    KiwiByteReader reader(bytes.constData(), bytes.size());
    // Starts at a value no row expects, so a successful read that forgot to store its result would
    // not pass as the zero case.
    float v = -1;
    QCOMPARE(reader.readFloat(v), ok);
    if (ok) {
        QCOMPARE(v, value);
        QCOMPARE(int(reader.pos()), consumed);
    }
}

void TestKiwi::strings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("pos");
    // The length is given because the data holds a zero byte in its middle. The position ends at
    // 4, after the three letters and their terminator, and leaves the x for the next read.
    QTest::newRow("plain") << QByteArray("abc\0x", 5) << true << QStringLiteral("abc") << 4;
    QTest::newRow("empty string") << QByteArray("\0", 1) << true << QString() << 1;
    // The literal is split before the e because a hex escape takes all the hex digits that follow,
    // and e is one. Five characters take seven bytes and the terminator makes eight: the position
    // counts bytes, not characters.
    QTest::newRow("utf-8") << QByteArray("Gr\xc3\xb6\xc3\x9f" "e\0", 8) << true << QStringLiteral("Größe") << 8;
    // Without a terminator nothing is read past the buffer and the position stays.
    QTest::newRow("no terminator") << QByteArray("abc") << false << QString() << 0;
    QTest::newRow("at end") << QByteArray() << false << QString() << 0;
}

void TestKiwi::strings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    QFETCH(int, pos);
    // A heap copy of exactly the bytes, so that reading past them is caught
    // by the sanitizers.
    char *buffer = new char[size_t(qMax<qsizetype>(bytes.size(), 1))];
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    KiwiByteReader reader(buffer, bytes.size(), true);
    QString v;
    QCOMPARE(reader.readString(v), ok);
    // Checked for failing rows as well, unlike in the number tests: a string without its
    // terminator must leave the position at 0.
    QCOMPARE(int(reader.pos()), pos);
    if (ok)
        QCOMPARE(v, value);
}

void TestKiwi::schemaParse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("definitions");

    const DefinitionDecl point{QStringLiteral("Point"), 1, {{QStringLiteral("x"), -5, false, 1}}};
    QTest::newRow("empty schema") << QByteArray::fromHex("00") << true << 0;
    QTest::newRow("one struct") << schemaBytes({point}) << true << 1;
    // A field may name a definition declared after it, but not one past the end.
    QTest::newRow("forward reference")
        << schemaBytes({{QStringLiteral("A"), 2, {{QStringLiteral("b"), 1, false, 1}}}, point}) << true << 2;
    // With two definitions the valid indices are 0 and 1, so a field of type 2 is the first one
    // out of range.
    QTest::newRow("type = definition count")
        << schemaBytes({{QStringLiteral("A"), 2, {{QStringLiteral("b"), 2, false, 1}}}, point}) << false << 0;
    // The built-in types used here go down to -8, the uint64 of decodeValues_data(), which makes
    // -9 the first invalid one below.
    QTest::newRow("type below uint64")
        << schemaBytes({{QStringLiteral("A"), 2, {{QStringLiteral("b"), -9, false, 1}}}}) << false << 0;
    // Definitions here are of kind 0 for an enum, 1 for a struct and 2 for a message; 3 is the
    // first number without a meaning.
    QTest::newRow("kind 3") << schemaBytes({{QStringLiteral("A"), 3, {}}}) << false << 0;
    QByteArray truncated = schemaBytes({point});
    truncated.chop(1);
    QTest::newRow("truncated") << truncated << false << 0;
    // Counts that the remaining bytes cannot hold are refused before anything
    // is allocated for them.
    QTest::newRow("huge definition count") << QByteArray::fromHex("ffffffff0f") << false << 0;
    KiwiWriter hugeFields;
    // One definition named A of kind 2 that announces 0xfffffff0 fields, after which the data
    // ends.
    hugeFields.varUint(1).string(QStringLiteral("A")).byte(2).varUint(0xfffffff0u);
    QTest::newRow("huge field count") << hugeFields.data << false << 0;
}

void TestKiwi::schemaParse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, definitions);
    KiwiSchema schema;
    KiwiByteReader reader(bytes.constData(), bytes.size());
    QCOMPARE(schema.parse(reader), ok);
    if (ok)
        QCOMPARE(schema.definitions().size(), definitions);
}

void TestKiwi::decodeValues_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QJsonObject>("expected");

    // JSON integers are held as qint64, so 2^63 does not fit and is expected as the same 64 bits
    // read as signed, the smallest qint64.
    QTest::newRow("uint64 top bit is negative")
        << singleFieldSchema(-8) << KiwiWriter().varUint(1).varUint64(quint64(1) << 63).varUint(0).data
        << QJsonObject{{QStringLiteral("v"), QJsonValue(std::numeric_limits<qint64>::min())}};
    // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold, so a detour
    // through double would come back one too small. The shift by one is the signed encoding of a
    // positive number.
    QTest::newRow("int64 exact")
        << singleFieldSchema(-7) << KiwiWriter().varUint(1).varUint64(quint64(9007199254740993LL) << 1).data
        << QJsonObject{{QStringLiteral("v"), QJsonValue(qint64(9007199254740993LL))}};
    // The data may end after the last complete field without the closing 0.
    QTest::newRow("no terminator") << singleFieldSchema(-4) << KiwiWriter().varUint(1).varUint(150).data
                                   << QJsonObject{{QStringLiteral("v"), 150}};
    QTest::newRow("id repeated keeps last")
        << singleFieldSchema(-4) << KiwiWriter().varUint(1).varUint(1).varUint(1).varUint(2).varUint(0).data
        << QJsonObject{{QStringLiteral("v"), 2}};
    const DefinitionDecl kind{QStringLiteral("Kind"), 0,
                              {{QStringLiteral("A"), 0, false, 0}, {QStringLiteral("B"), 0, false, 1}}};
    // Three elements follow the count: 1 gives B, 0 gives A, and 7 is declared nowhere in Kind and
    // gives an empty string rather than a failure, so the array keeps its length.
    QTest::newRow("enum") << singleFieldSchema(0, true, {kind})
                          << KiwiWriter().varUint(1).varUint(3).varUint(1).varUint(0).varUint(7).varUint(0).data
                          << QJsonObject{{QStringLiteral("v"), QJsonArray{QStringLiteral("B"), QStringLiteral("A"), QString()}}};
    // A field present with a count of 0 must give an empty array, not a missing member.
    QTest::newRow("empty array") << singleFieldSchema(-6, true) << KiwiWriter().varUint(1).varUint(0).varUint(0).data
                                 << QJsonObject{{QStringLiteral("v"), QJsonArray()}};
    // Ids counter to the names' order, over more than 64 names; of a
    // repeated field the later value counts.
    DefinitionDecl wide{QStringLiteral("Message"), 2, {}};
    for (int i = 0; i < 70; ++i)
        wide.fields.append({QStringLiteral("f%1").arg(69 - i, 2, 10, QLatin1Char('0')), -4, false, quint32(i + 1)});
    QTest::newRow("fields out of key order")
        << schemaBytes({wide})
        << KiwiWriter().varUint(1).varUint(1).varUint(70).varUint(2).varUint(36).varUint(4).varUint(1).varUint(3)
               .varUint(69).varUint(5).varUint(0).data
        << QJsonObject{{QStringLiteral("f69"), 3}, {QStringLiteral("f00"), 2}, {QStringLiteral("f34"), 4},
                       {QStringLiteral("f01"), 5}};
    // Far more values per byte than the compact form reserves for: its slots
    // move while runs of arrays, messages and structs are being filled.
    const DefinitionDecl item{QStringLiteral("Item"), 2,
                              {{QStringLiteral("on"), -1, false, 1}, {QStringLiteral("p"), 1, false, 2}}};
    const DefinitionDecl pair{QStringLiteral("Pair"), 1,
                              {{QStringLiteral("a"), -1, false, 1}, {QStringLiteral("b"), -1, false, 2}}};
    KiwiWriter dense;
    QJsonArray items;
    const int denseCount = 40000;
    dense.varUint(1).varUint(denseCount);
    for (int i = 0; i < denseCount; ++i) {
        // Six bytes per item: id 1 and its bool, id 2 and the two bools of the struct, then the
        // closing 0. A struct has no ids or terminator of its own. For i = 6 this writes 01 00 02
        // 01 00 00, that is on false, a true and b false.
        dense.varUint(1).byte(i % 2).varUint(2).byte(i % 3 == 0).byte(i % 5 == 0).varUint(0);
        items.append(QJsonObject{{QStringLiteral("on"), i % 2 == 1},
                                 {QStringLiteral("p"), QJsonObject{{QStringLiteral("a"), i % 3 == 0},
                                                                   {QStringLiteral("b"), i % 5 == 0}}}});
    }
    QTest::newRow("dense values") << singleFieldSchema(0, true, {item, pair}) << dense.varUint(0).data
                                  << QJsonObject{{QStringLiteral("v"), items}};
}

void TestKiwi::decodeValues()
{
    QFETCH(QByteArray, schema);
    QFETCH(QByteArray, message);
    QFETCH(QJsonObject, expected);
    QJsonValue value;
    QVERIFY(decode(schema, message, value));
    // Compares only the plain decode with the expected object; that the compact one agrees was
    // checked inside decode().
    QCOMPARE(value.toObject(), expected);
}

void TestKiwi::decodeFailures_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("root");

    const DefinitionDecl point{QStringLiteral("Point"), 1,
                               {{QStringLiteral("x"), -4, false, 1}, {QStringLiteral("y"), -4, false, 2}}};
    // Point needs two numbers and a struct cannot leave fields out, so the single 5 fills x and
    // nothing is left for y.
    QTest::newRow("struct missing its last byte")
        << singleFieldSchema(0, false, {point}) << KiwiWriter().varUint(1).varUint(5).data << QStringLiteral("Message");
    QTest::newRow("root named differently")
        << singleFieldSchema(-4) << KiwiWriter().varUint(0).data << QStringLiteral("Root");
    // The schema declares only id 1. An unknown id has to stop the decode, because without a type
    // there is no telling how many bytes its value takes.
    QTest::newRow("undeclared field id")
        << singleFieldSchema(-4) << KiwiWriter().varUint(2).varUint(5).varUint(0).data << QStringLiteral("Message");
    QTest::newRow("string without terminator")
        << singleFieldSchema(-6) << KiwiWriter().varUint(1).raw("abc").data << QStringLiteral("Message");
    // The count claims more than four billion elements while a single byte follows.
    QTest::newRow("array count beyond data")
        << singleFieldSchema(-4, true) << KiwiWriter().varUint(1).varUint(0xffffffffu).varUint(1).data
        << QStringLiteral("Message");
    // A struct that contains itself would recurse without consuming input.
    QTest::newRow("self-containing struct")
        << schemaBytes({{QStringLiteral("Loop"), 1, {{QStringLiteral("again"), 0, false, 1}}},
                        {QStringLiteral("Message"), 2, {{QStringLiteral("v"), 0, false, 1}}}})
        << KiwiWriter().varUint(1).data << QStringLiteral("Message");
    // Messages nested deeper than the limit.
    KiwiWriter deep;
    // Each 1 opens one more child message, so this goes five levels past the limit. It follows
    // DefaultMaxDepth and stays valid when that constant changes.
    for (int i = 0; i < KiwiSchema::DefaultMaxDepth + 5; ++i)
        deep.varUint(1);
    QTest::newRow("nesting beyond the limit")
        << schemaBytes({{QStringLiteral("Message"), 2, {{QStringLiteral("child"), 0, false, 1}}}}) << deep.data
        << QStringLiteral("Message");
    // Structs that expand to many objects without consuming input (the
    // innermost is empty: 16^7 objects per element) are stopped by the value
    // budget long before memory runs out.
    QList<DefinitionDecl> bomb;
    for (int level = 0; level < 8; ++level) {
        DefinitionDecl d{QStringLiteral("S%1").arg(level), 1, {}};
        // Levels 0 to 6 get 16 fields each of the next level's type and level 7 stays empty, so
        // one S0 would hold 16^7 = 268435456 empty structs. Definitions are appended in the order
        // of their level, which makes level + 1 the type index of the next; inserting one before
        // them would break these references.
        for (int f = 0; level < 7 && f < 16; ++f)
            d.fields.append({QStringLiteral("f%1").arg(f), level + 1, false, quint32(f + 1)});
        bomb.append(d);
    }
    bomb.append({QStringLiteral("Message"), 2, {{QStringLiteral("v"), 0, true, 1}}});
    QTest::newRow("expansion bomb") << schemaBytes(bomb) << KiwiWriter().varUint(1).varUint(1).raw(QByteArray(64, '\1')).data
                                    << QStringLiteral("Message");
}

void TestKiwi::decodeFailures()
{
    QFETCH(QByteArray, schema);
    QFETCH(QByteArray, message);
    QFETCH(QString, root);
    QJsonValue value;
    QVERIFY(!decode(schema, message, value, root));
}

// Decodes one large array with one thread and with four and demands the same result, then reads
// chosen items from the compact form in place and repeats the decodes with a damaged byte. Message
// is definition 0 here, so Item is type 1 and Point type 2.
void TestKiwi::parallelArrays()
{
    // message Message { Item[] items = 1; }  message Item { uint id = 1; string text = 2; Point p = 3; }
    // struct Point { float x; float y; }
    const QByteArray schemaData = schemaBytes({
        {QStringLiteral("Message"), 2, {{QStringLiteral("items"), 1, true, 1}}},
        {QStringLiteral("Item"), 2,
         {{QStringLiteral("id"), -4, false, 1}, {QStringLiteral("text"), -6, false, 2}, {QStringLiteral("p"), 2, false, 3}}},
        {QStringLiteral("Point"), 1, {{QStringLiteral("x"), -5, false, 1}, {QStringLiteral("y"), -5, false, 2}}},
    });
    const int count = 20000;
    KiwiWriter w;
    w.varUint(1).varUint(count);
    QList<int> itemStarts;
    for (int i = 0; i < count; ++i) {
        // The offset of each item's first byte, its first field id, is kept so that the damage
        // below hits an id and not the inside of a number or a text.
        itemStarts.append(int(w.data.size()));
        w.varUint(1).varUint(quint32(i));
        // Items of differing shapes, so that several prototypes are used.
        if (i % 3)
            w.varUint(2).string(QStringLiteral("item %1 ").arg(i) + QString(80, QLatin1Char('x')));
        if (i % 5 == 0)
            w.varUint(3).floatValue(float(i)).floatValue(-0.5f);
        w.varUint(0);
    }
    w.varUint(0);
    // Two of three items carry a text, and from item 10000 on such a field takes 93 bytes: its id,
    // 91 characters and the terminator. Shortening the text or lowering count can bring the
    // message under 1 MiB and fail this check.
    QVERIFY(w.data.size() > (1 << 20));

    KiwiSchema schema;
    KiwiByteReader schemaReader(schemaData.constData(), schemaData.size());
    QVERIFY(schema.parse(schemaReader));
    // Sets the thread count on the shared schema, where it stays until the next call, and uses a
    // fresh reader each time because a reader moves on as it is read.
    auto run = [&](int threads, const QByteArray &message, QJsonValue &value) {
        schema.setThreadCount(threads);
        KiwiByteReader reader(message.constData(), message.size());
        return schema.decodeRoot(reader, QStringLiteral("Message"), value);
    };
    QJsonValue sequential, parallel;
    QVERIFY(run(1, w.data, sequential));
    QVERIFY(run(4, w.data, parallel));
    QCOMPARE(sequential.toObject().value(QStringLiteral("items")).toArray().size(), count);
    QVERIFY(sequential == parallel);
    // 12346 leaves a remainder of 1 both by 3 and by 5, so this item has a text but no point, and
    // p must be absent rather than null.
    QCOMPARE(parallel.toObject().value(QStringLiteral("items")).toArray().at(12346).toObject(),
             (QJsonObject{{QStringLiteral("id"), 12346},
                          {QStringLiteral("text"), QStringLiteral("item 12346 ") + QString(80, QLatin1Char('x'))}}));
    // The compact form holds the same values, also read member by member in place.
    KiwiDocument document;
    QVERIFY(schema.decodeDocument(w.data, QStringLiteral("Message"), document));
    QVERIFY(document.toJson(document.root()) == sequential);
    // member() gives a null pointer for an unknown name, hence the test before the slot is used.
    // The elements of an array lie in consecutive slots from range.first, so adding 12340 reaches
    // that item directly. It is a multiple of 5 but not of 3 and therefore has all three fields.
    const KiwiDocument::Slot *items = document.member(document.root(), QLatin1String("items"));
    QVERIFY(items && items->tag == KiwiDocument::Array && items->range.count == quint32(count));
    const KiwiDocument::Slot &item = document.slot(items->range.first + 12340);
    const KiwiObject read = KiwiValue(&document, item).toObject();
    QCOMPARE(read.value(QLatin1String("id")).toInt(), 12340);
    QCOMPARE(read.value(QLatin1String("p")).toJson(),
             QJsonValue(QJsonObject{{QStringLiteral("x"), 12340.0}, {QStringLiteral("y"), -0.5}}));
    QCOMPARE(document.string(*document.member(item, QLatin1String("text"))),
             QStringLiteral("item 12340 ") + QString(80, QLatin1Char('x')));
    QVERIFY(!document.member(item, QLatin1String("missing")));

    // A fault deep inside the array fails both ways alike.
    QByteArray broken = w.data;
    broken[itemStarts.at(15000)] = char(9); // an undeclared field id
    QVERIFY(!run(1, broken, sequential));
    QVERIFY(!run(4, broken, parallel));
    schema.setThreadCount(1);
    // The lambda keeps its reader to itself, so the failing decode is repeated with one whose
    // position can be compared with failedAt. One thread is set again first, so that the position
    // comes from the sequential decode.
    KiwiByteReader reader(broken.constData(), broken.size());
    QVERIFY(!schema.decodeRoot(reader, QStringLiteral("Message"), sequential));
    quint64 failedAt = 0;
    // Refills the same document; items and item above were taken from its former content and must
    // not be used after this.
    QVERIFY(!schema.decodeDocument(broken, QStringLiteral("Message"), document, &failedAt));
    QCOMPARE(failedAt, reader.pos());
}

void TestKiwi::jsonReads_data()
{
    // Canvases given as JSON are read through the same compact form.
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("integers") << QJsonValue(QJsonArray{0, -1, qint64(1) << 40, std::numeric_limits<qint64>::min(),
                                                        qint64(9007199254740993LL)});
    // Covers whole numbers held as doubles, a negative zero, a value beyond 32 bits and NaN, the
    // cases where toInt(), toInteger() and sameDouble() part ways.
    QTest::newRow("doubles") << QJsonValue(QJsonArray{3.0, 2.5, -0.0, 1e300, 4294967296.0, qQNaN()});
    QTest::newRow("text and others")
        << QJsonValue(QJsonArray{QString(), QStringLiteral("h\u00e9 \U0001F600"), true, false, QJsonValue()});
    // The two eight-letter names differ only in their fourth character, and one name is empty; a
    // lookup that compared just length, start and end would confuse the first two.
    QTest::newRow("nested") << QJsonValue(QJsonObject{
        {QStringLiteral("b"), QJsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("\u00e9t\u00e9"), QJsonArray{}}}},
        {QStringLiteral("a"), QJsonArray{QJsonObject{}, QJsonArray{1, QStringLiteral("2")}}},
        {QStringLiteral("abcdefgh"), 1}, {QStringLiteral("abcXefgh"), 2}, {QStringLiteral(""), 3}});
    // Each member's own names are filed before the member itself: with
    // hundreds of them the name index grows under the outer member.
    QJsonObject many;
    for (int i = 0; i < 300; ++i) {
        QJsonObject inner;
        // The inner names include i, so none is repeated: 300 objects with three names each and
        // 300 outer names make 1200 different ones in a single document.
        for (int j = 0; j < 3; ++j)
            inner.insert(QStringLiteral("inner %1.%2").arg(i).arg(j), j);
        many.insert(QStringLiteral("outer %1").arg(i), inner);
    }
    QTest::newRow("many names") << QJsonValue(many);
    QTest::newRow("scalar root") << QJsonValue(7);
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined);
}

void TestKiwi::jsonReads()
{
    QFETCH(QJsonValue, value);
    const KiwiValue compact(value);
    const QString difference = readDifference(compact, value);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The value turns back into the JSON it came from.
    QCOMPARE(compact.toJson(), value);
}

void TestKiwi::namesAcrossDocuments()
{
    // A name's id is kept between reads: documents that give the same names
    // other ids, one filled again in place, and copies must all read right.
    const QJsonObject first{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    const QJsonObject second{{QStringLiteral("b"), 3}, {QStringLiteral("c"), 4}};
    KiwiDocument one, two;
    QVERIFY(one.assignJson(first));
    QVERIFY(two.assignJson(second));
    // Gives -1 for a name the document does not hold, which no value in this test equals.
    const auto read = [](const KiwiDocument &document, const KiwiName &name) {
        return KiwiValue(&document, document.root()).toObject().value(name).toInt(-1);
    };
    // The second round repeats the reads after each name has already been looked up in the other
    // document, so an id kept from there must not be taken for this one: c exists in two but must
    // stay missing in one.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(read(one, "b"_kiwi), 2);
        QCOMPARE(read(two, "b"_kiwi), 3);
        QCOMPARE(read(two, "c"_kiwi), 4);
        QCOMPARE(read(one, "c"_kiwi), -1);
        QVERIFY(!KiwiValue(&one, one.root()).toObject().contains("c"_kiwi));
    }
    // Taken while two still holds its members and read again at the end, after two has been moved
    // from and the moved document cleared; neither may affect it.
    const KiwiDocument copy = two;
    QCOMPARE(read(copy, "c"_kiwi), 4);
    QCOMPARE(read(one, "c"_kiwi), -1);
    QCOMPARE(read(copy, "b"_kiwi), 3);
    // The same document object holding other names.
    QVERIFY(one.assignJson(QJsonObject{{QStringLiteral("c"), 5}, {QStringLiteral("d"), 6}}));
    QCOMPARE(read(one, "c"_kiwi), 5);
    QCOMPARE(read(one, "b"_kiwi), -1);
    QCOMPARE(read(two, "c"_kiwi), 4);
    // Moved out of or cleared, a document has no members to give.
    KiwiDocument moved = std::move(two);
    QCOMPARE(read(moved, "b"_kiwi), 3);
    QCOMPARE(two.keyId("b"_kiwi), -1);
    moved.clear();
    QCOMPARE(moved.keyId("b"_kiwi), -1);
    QCOMPARE(copy.keyId("b"_kiwi), copy.keyId(QLatin1String("b")));
}

void TestKiwi::namesIgnoringCase()
{
    // Enum names are compared in place when ASCII, and as the strings would
    // be otherwise: both for strings in the buffer and for held texts.
    const QStringList texts{QStringLiteral("fill"), QStringLiteral("FILL"), QStringLiteral("Fill"),
                            QStringLiteral("FILLS"), QStringLiteral("FIL"), QString(), QStringLiteral("f_ll"),
                            QStringLiteral("\uFB01ll"), QStringLiteral("f\u0131ll"), QStringLiteral("F\u00cfLL"),
                            QStringLiteral("fill\u00e9"), QStringLiteral("{ill")};
    const char *names[] = {"FILL", "FI", "F_LL", ""};
    KiwiWriter message;
    message.varUint(1).varUint(quint32(texts.size()));
    for (const QString &text : texts)
        message.string(text);
    message.varUint(0);
    KiwiSchema schema;
    const QByteArray schemaData = singleFieldSchema(-6, true);
    KiwiByteReader schemaReader(schemaData.constData(), schemaData.size());
    QVERIFY(schema.parse(schemaReader));
    KiwiDocument inBuffer;
    QVERIFY(schema.decodeDocument(message.data, QStringLiteral("Message"), inBuffer));
    // Reads through inBuffer, so that document has to stay alive and unchanged for as long as
    // fromBuffer is used.
    const KiwiArray fromBuffer = KiwiValue(&inBuffer, inBuffer.root()).toObject().value("v"_kiwi).toArray();
    const KiwiArray held = KiwiArray(QJsonArray::fromStringList(texts));
    QCOMPARE(fromBuffer.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (const KiwiValue &value : {fromBuffer.at(i), held.at(i)}) {
            QCOMPARE(value.toString(), texts.at(i));
            QCOMPARE(value.isEmptyString(), texts.at(i).isEmpty());
            QCOMPARE(value.toLatin1(), texts.at(i).toLatin1());
            for (const char *name : names) {
                const QLatin1String latin1(name);
                // QString serves as the reference for both comparisons: upperEquals() must agree
                // with toUpper() followed by an exact match, equalsIgnoringCase() with a
                // case-insensitive compare. The two differ for some characters and cannot replace
                // each other.
                QCOMPARE(value.upperEquals(name), texts.at(i).toUpper() == latin1);
                QCOMPARE(value.equalsIgnoringCase(name), texts.at(i).compare(latin1, Qt::CaseInsensitive) == 0);
            }
        }
    }
    // The ligature upper-cases to two letters but folds to itself.
    QVERIFY(held.at(7).upperEquals("FILL") && !held.at(7).equalsIgnoringCase("FILL"));
    // Values that are no strings read as the empty string.
    for (const KiwiValue &other : {KiwiValue(), KiwiValue(QJsonValue(3)), KiwiValue(QJsonValue())}) {
        QVERIFY(other.isEmptyString());
        QVERIFY(other.upperEquals("") && !other.upperEquals("FILL"));
        QVERIFY(other.equalsIgnoringCase("") && !other.equalsIgnoringCase("FILL"));
    }
    // Codes kept by text index, read across documents that hold other texts
    // at the same indices, each value twice: as a fresh match gives them.
    const char *codeNames[] = {"FI", "FILL", "F_LL", ""};
    // Works out the expected code without any memory: the index of the name equal to the
    // upper-cased text, or -1. "Fill" gives 1, the empty string 3 and "FILLS" -1.
    auto freshCode = [&](const QString &text) {
        for (int i = 0; i < int(std::size(codeNames)); ++i) {
            if (text.toUpper() == QLatin1String(codeNames[i]))
                return i;
        }
        return -1;
    };
    QStringList reversedTexts = texts;
    std::reverse(reversedTexts.begin(), reversedTexts.end());
    const KiwiArray reversed = KiwiArray(QJsonArray::fromStringList(reversedTexts));
    KiwiNameCodes codes;
    for (int round = 0; round < 2; ++round) {
        // One KiwiNameCodes object serves all the arrays, so a code remembered for one document
        // must not leak into the next. The first text is "fill" with code 1 in held but "{ill"
        // with code -1 in reversed. With held last and first, the second round also begins on the
        // document just read.
        for (const KiwiArray &array : {held, reversed, fromBuffer, held}) {
            for (const KiwiValue &value : array)
                QCOMPARE(codes.indexOf(value, codeNames), freshCode(value.toString()));
        }
    }
    // A number reads as the empty string, which is entry 3 of codeNames; in a list without an
    // empty name the same reading has to give -1.
    QCOMPARE(codes.indexOf(KiwiValue(QJsonValue(3)), codeNames), 3);
    const char *noEmpty[] = {"FILL"};
    QCOMPARE(codes.indexOf(KiwiValue(), noEmpty), -1);
    QCOMPARE(FigmaImporter::typeCode(true, QStringLiteral("rounded_Rectangle")), int(FigmaImporter::RoundedRectangle));
    QCOMPARE(FigmaImporter::typeCode(true, QStringLiteral("\uFB01ll")), int(FigmaImporter::UnknownType));
    QCOMPARE(FigmaImporter::typeCode(true, QStringLiteral("T\u00c9XT")), int(FigmaImporter::UnknownType));
    QCOMPARE(FigmaImporter::typeCode(true, QStringLiteral("\u0131nstance")), int(FigmaImporter::Instance));
}

void TestKiwi::peerCases_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"scalars", "nested", "sparse", "large", "empty"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestKiwi::peerCases()
{
    QFETCH(QString, name);
    const QString missing = nodePeerMissing();
    if (!missing.isEmpty())
        VH_SKIP_MISSING(missing);
    // The peer writes the files of all cases in one run, so the directory and the flag are static
    // and shared by the rows. Whichever row runs first generates them, which lets a single row be
    // run alone. If generation fails the flag stays false and the next row tries again.
    static QTemporaryDir dir;
    static bool generated = false;
    if (!generated) {
        QString error;
        QVERIFY2(runNodePeer({QStringLiteral("cases"), dir.path()}, nullptr, &error), qPrintable(error));
        generated = true;
    }
    QFile schemaFile(dir.filePath(name + QStringLiteral(".schema")));
    QFile messageFile(dir.filePath(name + QStringLiteral(".message")));
    QVERIFY(schemaFile.open(QIODevice::ReadOnly) && messageFile.open(QIODevice::ReadOnly));
    QJsonValue ours;
    QVERIFY(decode(schemaFile.readAll(), messageFile.readAll(), ours));
    const QJsonValue theirs = readJsonFile(dir.filePath(name + QStringLiteral(".json")));
    QVERIFY(theirs.isObject());
    const QString difference = firstDifference(ours, theirs);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestKiwi::realSampleMatchesPeer()
{
    if (!QFileInfo::exists(realSample()))
        VH_SKIP_MISSING(QStringLiteral("the real sample shapes-sample.fig is not available"));
    QZipReader zip(realSample());
    const QByteArray canvas = zip.fileData(QStringLiteral("canvas.fig"));
    QVERIFY(!canvas.isEmpty());

    // Our own container code and decoder, through the importer.
    FigmaImporter importer(0, false, false, nullptr);
    QJsonValue ours;
    QVERIFY(importer.decodeCanvas(canvas, QString(), ours));
    const QJsonObject root = ours.toObject();
    QCOMPARE(root.value(QStringLiteral("nodeChanges")).toArray().size(), 11);
    QCOMPARE(root.value(QStringLiteral("blobs")).toArray().size(), 19);
    // The schema chunk on its own: raw deflate after the 16-byte head.
    const qint64 schemaLength = qFromLittleEndian<quint32>(canvas.constData() + 12);
    QByteArray schemaData;
    // Negative window bits tell zlib to expect raw deflate data without header or checksum.
    QVERIFY(inflateRange(canvas, 16, schemaLength, schemaData, -15));
    KiwiSchema schema;
    KiwiByteReader schemaReader(schemaData.constData(), schemaData.size());
    QVERIFY(schema.parse(schemaReader));
    QCOMPARE(schema.definitions().size(), 367);
    // The compact decode the import uses reads the same canvas.
    const qint64 messageLength = qFromLittleEndian<quint32>(canvas.constData() + 16 + schemaLength);
    QByteArray messageData;
    // The message chunk may be packed in either of two ways. 0xFD2FB528, stored as the bytes 28 b5
    // 2f fd, is the magic number that starts a Zstandard frame; anything else is taken as raw
    // deflate like the schema.
    if (qFromLittleEndian<quint32>(canvas.constData() + 20 + schemaLength) == 0xFD2FB528u)
        QVERIFY(zstdDecompressRange(canvas, 20 + schemaLength, messageLength, messageData));
    else
        QVERIFY(inflateRange(canvas, 20 + schemaLength, messageLength, messageData, -15));
    KiwiDocument document;
    QVERIFY(schema.decodeDocument(messageData, QStringLiteral("Message"), document));
    const QString compactDifference = firstDifference(document.toJson(document.root()), ours);
    QVERIFY2(compactDifference.isEmpty(), qPrintable(compactDifference));
    const QString readingDifference = readDifference(KiwiValue(&document, document.root()), ours);
    QVERIFY2(readingDifference.isEmpty(), qPrintable(readingDifference));

    // Everything above needs only the sample, so it runs even where the peer is missing; only the
    // comparison below is skipped.
    const QString missing = nodePeerMissing();
    if (!missing.isEmpty())
        VH_SKIP_MISSING(missing);
    QTemporaryDir dir;
    const QString canvasFile = dir.filePath(QStringLiteral("canvas.fig"));
    QFile file(canvasFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(canvas);
    // Closing writes out what is still buffered, so the peer process finds the complete file.
    file.close();
    QByteArray output;
    QString error;
    QVERIFY2(runNodePeer({QStringLiteral("decode-canvas"), canvasFile}, &output, &error), qPrintable(error));
    QJsonParseError parseError;
    const QJsonDocument theirs = QJsonDocument::fromJson(output, &parseError);
    // Output that is not JSON gives a null document, so isObject() catches it here and the
    // parser's message says why.
    QVERIFY2(theirs.isObject(), qPrintable(parseError.errorString()));
    const QString difference = firstDifference(ours, theirs.object());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Runs without a GUI application, so no display is needed. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKiwi)
#include "tst_kiwi.moc"
