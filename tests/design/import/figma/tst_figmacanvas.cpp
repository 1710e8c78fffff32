/*
 * Builds small canvases byte by byte and checks which of them FigmaImporter::decodeCanvas()
 * accepts, what JSON comes out and which dump files are left beside the archive. The helpers write
 * a one-string schema and a matching message, pack() compresses them and canvasBytes() joins both
 * chunks behind a header. The data-driven tests vary one property per row, such as the compression
 * or a length field. The limit tests also call inflateRange() and zstdDecompressRange() directly,
 * so that a cap is checked on the bare stream as well as through the importer.
 */
#include "FigmaTestSupport.h"

#include "design/import/figma/FigmaImporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include "common/VHTest.h"

using namespace FigmaTest;

namespace {

// message Message { string text = 1; }
QByteArray textSchema()
{
    // The numbers are the definition kind (0 enum, 1 struct, 2 message), the field type, the array
    // flag and the field id. Negative types are built in, here -6 for string; a type from 0 up is
    // the index of another definition in the same list.
    return schemaBytes({{QStringLiteral("Message"), 2, {{QStringLiteral("text"), -6, false, 1}}}});
}

QByteArray textMessage(const QString &text)
{
    // A message is a run of field id and value pairs closed by id 0, so this writes field 1, its
    // text and the end mark.
    return KiwiWriter().varUint(1).string(text).varUint(0).data;
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened reads as empty, so a missing dump shows up as a failed
    // comparison with the expected text.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two zstd forms differ in whether the frame states its content size: ZstdFile gives true to
// zstdCompress(), ZstdPipe false.
enum Packing { Deflate, ZstdFile, ZstdPipe };

QByteArray pack(const QByteArray &data, Packing packing)
{
    switch (packing) {
    case Deflate: return deflateRaw(data);
    case ZstdFile: return zstdCompress(data, true);
    case ZstdPipe: return zstdCompress(data, false);
    }
    // Reached only by a value outside the enum, which the casts from int in chunks() would allow.
    return {};
}

} // namespace

class TestFigmaCanvas : public QObject
{
    Q_OBJECT

private slots:
    void chunks_data();
    void chunks();
    void bounds_data();
    void bounds();
    void inflateLimits();
    void zstdLimits();
    void schemaDump();
    void jsonDump();
};

void TestFigmaCanvas::chunks_data()
{
    // The packings travel as int and are cast back to Packing in chunks().
    QTest::addColumn<int>("schemaPacking");
    QTest::addColumn<int>("messagePacking");
    QTest::addColumn<bool>("ok");
    QTest::newRow("deflate + deflate") << int(Deflate) << int(Deflate) << true;
    QTest::newRow("zstd + deflate") << int(ZstdFile) << int(Deflate) << true;
    QTest::newRow("deflate + zstd") << int(Deflate) << int(ZstdFile) << true;
    QTest::newRow("zstd + zstd") << int(ZstdFile) << int(ZstdFile) << true;
    // A frame written from a pipe does not record its content size.
    QTest::newRow("zstd without content size") << int(Deflate) << int(ZstdPipe) << false;
}

void TestFigmaCanvas::chunks()
{
    QFETCH(int, schemaPacking);
    QFETCH(int, messagePacking);
    QFETCH(bool, ok);
    // Rows with a zstd chunk need the external command; the plain deflate row runs without it.
    if ((schemaPacking != Deflate || messagePacking != Deflate) && zstdProgram().isEmpty())
        VH_SKIP_MISSING(QStringLiteral("the zstd command is not installed"));
    // Long enough to inflate in several 32768-byte pieces.
    QString text;
    // Numbers below 20000 in base 36 have one to three digits: 36 x 1 + 1260 x 2 + 18704 x 3 =
    // 58668 characters, which is more than one piece can hold.
    for (int i = 0; i < 20000; ++i)
        text += QString::number(i, 36);
    const QByteArray canvas =
        canvasBytes(pack(textSchema(), Packing(schemaPacking)), pack(textMessage(text), Packing(messagePacking)));
    // A check that fails inside a helper returns from the helper only, so the test has to stop
    // here itself before it decodes a half-made canvas.
    if (QTest::currentTestFailed())
        return;
    // The second argument turns on the JSON dump and the third the schema dump. Both are off here,
    // so an empty archive path will do.
    FigmaImporter importer(0, false, false, nullptr);
    QJsonValue value;
    QCOMPARE(importer.decodeCanvas(canvas, QString(), value), ok);
    if (ok)
        QCOMPARE(value.toObject().value(QStringLiteral("text")).toString(), text);
}

void TestFigmaCanvas::bounds_data()
{
    QTest::addColumn<QByteArray>("canvas");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("schemaRead");

    // The single byte 0 is a count of zero definitions when read as a schema; further down the
    // same byte serves as a message that ends at once.
    const QByteArray emptySchema = deflateRaw(QByteArray::fromHex("00"));
    const QByteArray schema = deflateRaw(textSchema());
    const QByteArray message = deflateRaw(textMessage(QStringLiteral("x")));
    const QByteArray good = canvasBytes(schema, message);
    QTest::newRow("complete") << good << true << true;
    // The header takes 16 bytes: 8 of signature, 4 of version and 4 of schema length. This row
    // therefore ends just before the schema, and the next one four bytes into it.
    QTest::newRow("16 bytes") << good.left(16) << false << false;
    QTest::newRow("20 bytes") << good.left(20) << false << false;
    // 21 bytes hold a whole schema chunk (16 + 3 + 2 spare) but no message length.
    QByteArray small = QByteArray("fig-kiwi") + uint32Bytes(70) + uint32Bytes(3) + emptySchema.left(3) + "zz";
    // The first three bytes are the whole schema only if the compressor needs exactly three for
    // one zero byte. If it needs more, the chunk is cut short and no schema can be read, so the
    // expectation follows the real size.
    QTest::newRow("21 bytes") << small << false << (emptySchema.size() == 3);

    // The message chunk of a raw deflate stream followed by spare bytes: with
    // four bytes after the length the canvas is refused, with five it is tried.
    const QByteArray emptyMessage = deflateRaw(QByteArray::fromHex("00"));
    // A message type without fields is enough for the empty message of the next two rows.
    const QByteArray messageSchema = deflateRaw(schemaBytes({{QStringLiteral("Message"), 2, {}}}));
    // With an empty message of three bytes this adds one z, and the next line two. The row names
    // give the total size: 16 + L1 for header and schema, 4 for the message length, then the 4 or
    // 5 bytes, so L1 + 24 or L1 + 25.
    QByteArray four = emptyMessage + QByteArray(4 - emptyMessage.size(), 'z');
    QByteArray five = emptyMessage + QByteArray(5 - emptyMessage.size(), 'z');
    QTest::newRow("L1 + 24 bytes") << canvasBytes(messageSchema, four) << false << true;
    QTest::newRow("L1 + 25 bytes") << canvasBytes(messageSchema, five) << true << true;

    // Without its last two bytes the deflate stream never reaches its end, while the schema before
    // it is still whole.
    QByteArray truncated = canvasBytes(schema, message.left(message.size() - 2));
    QTest::newRow("truncated deflate") << truncated << false << true;
    QByteArray negative = good;
    // The schema length sits at offset 12, after signature and version. 0xfffffff0 is -16 when
    // taken as a signed 32-bit number.
    negative.replace(12, 4, uint32Bytes(0xfffffff0u));
    QTest::newRow("negative schema length") << negative << false << false;
    QByteArray overlong = good;
    // The message length follows the schema at 16 + schema.size(). It now claims 100 bytes more
    // than the canvas has, which must not keep the schema from being read.
    overlong.replace(16 + schema.size(), 4, uint32Bytes(quint32(message.size() + 100)));
    QTest::newRow("message chunk past the end") << overlong << false << true;
    // A first byte of 0xff selects the reserved deflate block type, so inflating fails at the
    // start.
    QTest::newRow("schema chunk not deflate")
        << canvasBytes(QByteArray(40, '\xff'), message) << false << false;
    // Field id 7 is not in the schema, which knows only id 1, so the chunk inflates well but
    // cannot be decoded.
    QTest::newRow("message not the schema's")
        << canvasBytes(schema, deflateRaw(KiwiWriter().varUint(7).varUint(1).data)) << false << true;
}

void TestFigmaCanvas::bounds()
{
    QFETCH(QByteArray, canvas);
    QFETCH(bool, ok);
    QFETCH(bool, schemaRead);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.fig"));
    // The schema dump shows whether decoding got as far as the schema chunk.
    FigmaImporter importer(0, false, true, nullptr);
    QJsonValue value;
    QCOMPARE(importer.decodeCanvas(canvas, archive, value), ok);
    QCOMPARE(QFileInfo::exists(archive + QStringLiteral(".txt")), schemaRead);
    // A refused canvas leaves the error text empty too: decodeCanvas() reports failure by its
    // result alone.
    QCOMPARE(importer.errorString(), QString());
}

void TestFigmaCanvas::inflateLimits()
{
    const QByteArray zeros(4 << 20, '\0');
    const QByteArray packed = deflateRaw(zeros);
    QByteArray out;
    // Window bits of -15 ask zlib for a raw deflate stream, without a zlib header or checksum.
    QVERIFY(inflateRange(packed, 0, packed.size(), out, -15));
    QCOMPARE(out, zeros);
    // A stream that would inflate beyond the cap fails instead of growing.
    QVERIFY(!inflateRange(packed, 0, packed.size(), out, -15, 1 << 20));
    // The output still held 4 MiB from the successful call, so this proves that a failed call
    // clears it.
    QVERIFY(out.isEmpty());
    // Ranges outside the data, or empty ones, fail.
    QVERIFY(!inflateRange(packed, 1, packed.size(), out, -15));
    // A negative start is refused before it can be used as an offset; the line above runs one byte
    // past the end because it starts at 1 with the full size.
    QVERIFY(!inflateRange(packed, -1, 4, out, -15));
    QVERIFY(!inflateRange(packed, 0, 0, out, -15));
    // The importer's chunk cap is a setting.
    FigmaImporter importer(0, false, false, nullptr);
    FigmaImportLimits limits;
    // The cap of 1 MiB is half the text below. The packed chunk is far smaller, so it is the
    // inflated size that counts.
    limits.maxChunkSize = 1 << 20;
    importer.setLimits(limits);
    const QByteArray canvas = canvasBytes(deflateRaw(textSchema()),
                                          deflateRaw(textMessage(QString(2 << 20, QLatin1Char('a')))));
    QJsonValue value;
    QVERIFY(!importer.decodeCanvas(canvas, QString(), value));
    // The same canvas decodes under the default limits, which shows that the cap alone caused the
    // refusal.
    importer.setLimits(FigmaImportLimits());
    QVERIFY(importer.decodeCanvas(canvas, QString(), value));
}

void TestFigmaCanvas::zstdLimits()
{
    if (zstdProgram().isEmpty())
        VH_SKIP_MISSING(QStringLiteral("the zstd command is not installed"));
    const QByteArray data(3 << 20, 'q');
    const QByteArray frame = zstdCompress(data, true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!frame.isEmpty());
    QByteArray out;
    QVERIFY(zstdDecompressRange(frame, 0, frame.size(), out));
    QCOMPARE(out, data);
    // The declared content size is checked against the cap before allocating.
    QVERIFY(!zstdDecompressRange(frame, 0, frame.size(), out, 1 << 20));
    // The range must lie inside the data: one byte too many fails, and so does the next call,
    // which leaves out the last three bytes of the frame.
    QVERIFY(!zstdDecompressRange(frame, 0, frame.size() + 1, out));
    QVERIFY(!zstdDecompressRange(frame, 0, frame.size() - 3, out));
    // A frame whose header claims a huge size is refused by the cap.
    QByteArray lying = frame;
    // The frame header descriptor follows the four magic bytes.
    const quint8 descriptor = quint8(lying.at(4));
    // The top two bits give the width of the content size field. The patch below writes four
    // bytes, so any other width would corrupt its neighbours.
    QCOMPARE(descriptor >> 6, 2); // a four-byte content size
    const int dictionaryBytes[] = {0, 1, 2, 4};
    // Magic and descriptor take 5 bytes. A window byte follows unless the 0x20 bit is set, then a
    // dictionary id of 0, 1, 2 or 4 bytes. With the bit set and no dictionary the size field is at
    // 5, with the bit clear at 6.
    const int sizeOffset = 5 + ((descriptor & 0x20) ? 0 : 1) + dictionaryBytes[descriptor & 3];
    // The header now claims almost 4 GiB against a cap of 16 MiB, although the data behind it is
    // unchanged.
    lying.replace(sizeOffset, 4, uint32Bytes(0xfffffff0u));
    QVERIFY(!zstdDecompressRange(lying, 0, lying.size(), out, 1 << 24));
    QVERIFY(out.isEmpty());
}

// Compares a whole schema dump byte for byte, CR LF line ends and tabs included. Message lists
// points (id 3) before kind (id 1), but the dump must print its fields in id order. Point holds
// only floats and gets level 1; Message contains a Point and gets level 2.
void TestFigmaCanvas::schemaDump()
{
    // enum Kind { A = 0; B = 1; }  struct Point { float x; float y; }
    // message Message { Point[] points = 3; Kind kind = 1; }
    const QByteArray schema = schemaBytes({
        {QStringLiteral("Kind"), 0, {{QStringLiteral("A"), 0, false, 0}, {QStringLiteral("B"), 0, false, 1}}},
        {QStringLiteral("Point"), 1, {{QStringLiteral("x"), -5, false, 1}, {QStringLiteral("y"), -5, false, 2}}},
        {QStringLiteral("Message"), 2,
         {{QStringLiteral("points"), 1, true, 3}, {QStringLiteral("kind"), 0, false, 1}}},
    });
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.fig"));
    FigmaImporter importer(0, false, true, nullptr);
    QJsonValue value;
    // The signature and version differ from the usual ones so that the dump can be seen to take
    // both from the canvas, the version as a signed number. The extra text after the empty message
    // keeps the chunk above the five-byte minimum that bounds() checks.
    QVERIFY(importer.decodeCanvas(canvasBytes(deflateRaw(schema), deflateRaw(QByteArray::fromHex("00")) + "spare",
                                              QByteArrayLiteral("HDR-kiwi"), quint32(-3)),
                                  archive, value));
    const QByteArray expected = "Header:HDR-kiwi\r\n"
                                "Version:-3\r\n"
                                "\r\n\r\n"
                                "//Kind \r\n"
                                "enum Kind {\r\n"
                                "    A = 0;\r\n"
                                "    B = 1;\r\n"
                                "}"
                                "\r\n\r\n"
                                "//Point struct level 1\r\n"
                                "struct Point {\r\n"
                                "    float x;\r\n"
                                "    float y;\r\n"
                                "}"
                                "\r\n\r\n"
                                "//Message message level 2\r\n"
                                "message Message {\r\n"
                                "    Kind kind = 1;\t\t\t\t\t\t //enum\r\n"
                                "    Point[] points = 3;\t\t\t\t\t\t //struct level 1\r\n"
                                "}";
    QCOMPARE(readFile(archive + QStringLiteral(".txt")), expected);
    // Each dump has its own flag, so asking for the schema must not write the JSON file.
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".json")));
}

void TestFigmaCanvas::jsonDump()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("b.fig"));
    // An older, longer dump is replaced.
    QFile old(archive + QStringLiteral(".json"));
    // The old file holds 10000 bytes, so writing over it without truncating would leave a tail of
    // spaces and fail the comparison below.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, ' '));
    old.close();
    FigmaImporter importer(0, true, false, nullptr);
    QJsonValue value;
    QVERIFY(importer.decodeCanvas(canvasBytes(deflateRaw(textSchema()), deflateRaw(textMessage(QStringLiteral("hé")))),
                                  archive, value));
    // The accented letter also checks that the text passes through message and dump as UTF-8.
    QCOMPARE(readFile(archive + QStringLiteral(".json")),
             QJsonDocument(QJsonObject{{QStringLiteral("text"), QStringLiteral("hé")}}).toJson(QJsonDocument::Indented));
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".txt")));
    // An unwritable dump location does not fail decoding.
    QVERIFY(importer.decodeCanvas(canvasBytes(deflateRaw(textSchema()), deflateRaw(textMessage(QStringLiteral("x")))),
                                  dir.filePath(QStringLiteral("missing/dir/c.fig")), value));
}

// The tests need no GUI application object. The moc file is included because the class with
// Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestFigmaCanvas)
#include "tst_figmacanvas.moc"
