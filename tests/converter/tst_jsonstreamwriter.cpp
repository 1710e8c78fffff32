// The converter's streaming JSON text must be QJsonDocument's indented text,
// byte for byte: integers and doubles, escapes, empty containers, nesting.

#include "converter/JsonStreamWriter.h"
#include "design/import/figma/FigmaImporter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <limits>
#include "common/FailingDevice.h"
#include "common/VHTest.h"

namespace {

// Returns whatever text reached the buffer, even after a failed write, so a comparison shows where
// the output stops. A caller that needs the writer's own verdict passes ok.
QByteArray streamed(const QJsonObject &object, bool *ok = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    JsonStreamWriter writer(&buffer);
    const bool written = writer.writeDocument(object);
    if (ok)
        *ok = written;
    return bytes;
}

// The same object written from the compact form the converter writes from.
QByteArray streamedCompact(const KiwiValue &object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    JsonStreamWriter writer(&buffer);
    // A failed write returns a string that is not JSON, so a caller comparing it with the expected
    // text fails without checking a separate flag.
    return writer.writeDocument(object) ? bytes : QByteArray("write failed");
}

// Larger than the writer's buffer, so the text crosses several flushes.
QJsonObject largeObject(int nodeCount)
{
    QJsonArray nodes;
    for (int i = 0; i < nodeCount; ++i) {
        QJsonArray bytes;
        // The mask keeps each number within 0 to 255. For i = 8 the run starts at 248, reaches 255
        // at b = 7 and continues with 0 to 7.
        for (int b = 0; b < 16; ++b)
            bytes.append((i * 31 + b) & 0xff);
        // x is a whole number on every fourth node and has a fraction on the others: node 4 gives
        // 1.0 and node 5 gives 1.25. QJsonObject sorts its keys, so the order written here does
        // not set the order in the text.
        nodes.append(QJsonObject{{"guid", QJsonObject{{"sessionID", i % 7}, {"localID", i}}},
                                 {"name", QStringLiteral("Node %1").arg(i)},
                                 {"x", i * 0.25},
                                 {"bytes", bytes}});
    }
    return QJsonObject{{"nodeChanges", nodes}, {"type", "NODE_CHANGES"}};
}

} // namespace

// Qt Test runs each private slot as a test, and calls a slot ending in _data first to fill the
// rows for the slot of the same name.
class TestJsonStreamWriter : public QObject
{
    Q_OBJECT

private slots:
    void sameTextAsQt_data();
    void sameTextAsQt();
    void largeDocument();
    void realCanvas();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
};

void TestJsonStreamWriter::sameTextAsQt_data()
{
    // The column name and type must match the QFETCH in the test, which looks the value up by
    // both.
    QTest::addColumn<QJsonObject>("object");
    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("scalars") << QJsonObject{{"t", true}, {"f", false}, {"n", QJsonValue()}, {"s", "text"}};
    // The value under "round" appears here as a qint64 and in the next row as a double, so the
    // text of the same number is checked for both stored types.
    QTest::newRow("integers") << QJsonObject{{"zero", 0},
                                             {"negative", -17},
                                             {"big", qint64(1) << 62},
                                             {"min", std::numeric_limits<qint64>::min()},
                                             {"round", qint64(100000000000)}};
    // JSON has no literal for infinity or NaN, so the writer has to substitute what Qt does.
    // double(0.1f) is not 0.1 and needs many more digits to survive a round trip.
    QTest::newRow("doubles") << QJsonObject{{"half", 0.5},
                                            {"whole", 3.0},
                                            {"large", 1e20},
                                            {"round", 100000000000.0},
                                            {"tiny", 1.0e-7},
                                            {"float", double(0.1f)},
                                            {"negative", -2.75},
                                            {"negativeZero", -0.0},
                                            {"infinite", std::numeric_limits<double>::infinity()},
                                            {"nan", std::numeric_limits<double>::quiet_NaN()}};
    // The quote inside a key checks that keys are escaped as well as values. A lone surrogate has
    // no valid UTF-8 form, so the writer must match Qt's replacement for it.
    QTest::newRow("escapes") << QJsonObject{{"quote\"key", "a\"b\\c/d"},
                                            {"controls", QString::fromUtf8("\x01\b\f\n\r\t\x1f")},
                                            {"unicode", QString::fromUtf8("Grüße 日本 \xF0\x9F\x98\x80")},
                                            {"lone surrogate", QString(QChar(0xD800))},
                                            {"delete", QString(QChar(0x7f))}};
    QTest::newRow("nesting") << QJsonObject{{"emptyArray", QJsonArray()},
                                            {"emptyObject", QJsonObject()},
                                            {"list", QJsonArray{1, 2.5, "x", QJsonArray{QJsonArray{}},
                                                                QJsonObject{{"a", QJsonObject{{"b", QJsonArray{true}}}}}}}};
}

void TestJsonStreamWriter::sameTextAsQt()
{
    QFETCH(QJsonObject, object);
    bool ok = false;
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    QCOMPARE(streamed(object, &ok), expected);
    QVERIFY(ok);
    QCOMPARE(streamedCompact(KiwiValue(object)), expected);
}

void TestJsonStreamWriter::largeDocument()
{
    const QJsonObject object = largeObject(40000);
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // Guards the premise of the test: if the generated nodes shrink, it fails here instead of
    // passing without crossing several flushes.
    QVERIFY(expected.size() > 4 * (1 << 20));
    QCOMPARE(streamed(object), expected);
    QCOMPARE(streamedCompact(KiwiValue(object)), expected);
}

// The decoded canvas of the real Figma file, with its own mix of values.
void TestJsonStreamWriter::realCanvas()
{
    const QString input = VHTest::realSample(QStringLiteral("shapes-sample.fig"));
    if (!QFileInfo::exists(input))
        VH_SKIP_MISSING(QStringLiteral("real sample shapes-sample.fig is not present"));
    FigmaImporter importer(0, false, false, nullptr);
    QJsonValue canvas;
    QVERIFY(importer.readArchive(input, canvas));
    // toObject() on anything but an object gives an empty one, and the comparisons below would
    // then no longer test the canvas.
    QVERIFY(canvas.isObject());
    const QByteArray expected = QJsonDocument(canvas.toObject()).toJson(QJsonDocument::Indented);
    QCOMPARE(streamed(canvas.toObject()), expected);
    // As the converter writes it: from the canvas decoded compactly.
    KiwiDocument compact;
    QVERIFY(importer.readArchive(input, compact));
    // The KiwiValue is built on a pointer to compact, so compact has to stay alive until the text
    // is written.
    QCOMPARE(streamedCompact(KiwiValue(&compact, compact.root())), expected);
}

void TestJsonStreamWriter::failedWriteIsReported_data()
{
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<bool>("shortWrites");
    // About 2.5 MiB of text: two full buffers and a last, partial one.
    const QJsonObject object = largeObject(5000);
    const qint64 size = QJsonDocument(object).toJson(QJsonDocument::Indented).size();
    const qint64 buffer = 1 << 20;
    // The rows below depend on these bounds: a capacity of 2 * buffer must run out after two full
    // buffers with text still to come, and size - 1 must fall in the third, partial one.
    QVERIFY(size > 2 * buffer + 4096 && size < 3 * buffer);
    QJsonArray list;
    for (int i = 0; i < 100; ++i)
        list.append(i);
    // This text is little more than a kilobyte, so it fits in one buffer and the refusal can only
    // show up when the writer empties that buffer at the end.
    QTest::newRow("small, full after 64 bytes") << QJsonObject{{"list", list}} << qint64(64) << false;
    for (const bool shortWrites : {false, true}) {
        const char *how = shortWrites ? "short write" : "failed write";
        QTest::addRow("%s at the start", how) << object << qint64(0) << shortWrites;
        QTest::addRow("%s in the first buffer", how) << object << buffer / 2 << shortWrites;
        QTest::addRow("%s mid-document", how) << object << buffer + buffer / 2 << shortWrites;
        QTest::addRow("%s right after a buffer", how) << object << 2 * buffer << shortWrites;
        QTest::addRow("%s at the last byte", how) << object << size - 1 << shortWrites;
        // Capacity equals the text's length exactly, so this is the one row of each kind that must
        // succeed.
        QTest::addRow("%s, room for all", how) << object << size << shortWrites;
    }
}

// A device that refuses bytes, or takes fewer than it is given, anywhere in
// the document makes the whole write fail; what did reach it is a prefix of
// the text, and nothing is written after the refusal.
void TestJsonStreamWriter::failedWriteIsReported()
{
    QFETCH(QJsonObject, object);
    QFETCH(qint64, capacity);
    QFETCH(bool, shortWrites);
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    VHTest::FailingDevice device(capacity, shortWrites ? VHTest::FailingDevice::ShortWrite
                                                       : VHTest::FailingDevice::FailWrite);
    JsonStreamWriter writer(&device);
    const bool ok = writer.writeDocument(object);
    if (capacity >= expected.size()) {
        QVERIFY(ok);
        // The writer is still alive here, so writeDocument itself must have passed on its last
        // partial buffer before returning.
        QCOMPARE(device.written(), expected);
        QCOMPARE(device.failures(), 0);
        return;
    }
    QVERIFY(!ok);
    // Exactly one failure means the writer stopped at the first refusal; a retry or a further
    // flush would raise the count.
    QCOMPARE(device.failures(), 1);
    QVERIFY(device.written().size() <= capacity);
    QVERIFY(expected.startsWith(device.written()));
    // A short write fills the device to its limit, 1572864 bytes in the mid-document row. A
    // refused write may leave it below that, so only the upper bound is checked there.
    if (shortWrites)
        QCOMPARE(device.written().size(), capacity);
}

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestJsonStreamWriter)
#include "tst_jsonstreamwriter.moc"
