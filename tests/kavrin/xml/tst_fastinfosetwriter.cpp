#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamGlobal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QXmlStreamReader>

#include <functional>
#include "common/VHTest.h"

using namespace Kavrin;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QString spaced(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Runs a script of writer calls on an in-memory device.
QByteArray written(const std::function<void(FastInfosetStreamWriter &)> &script,
                   FastInfosetStreamWriter **keep = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer, nullptr);
    script(writer);
    if (keep)
        *keep = nullptr;
    return buffer.data();
}

// Copies an XML document token by token, the way the design-file tools do.
QByteArray transcoded(const QByteArray &xml)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer, nullptr);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError() || writer.hasError())
        return QByteArray("error: ") + reader.errorString().toUtf8() + writer.errorString().toUtf8();
    return buffer.data();
}

// A device that refuses every octet, like a full disk.
class RefusingDevice : public QIODevice
{
public:
    RefusingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("disk full"));
        return -1;
    }
};

// A device that records the size of each write it gets.
class RecordingDevice : public QBuffer
{
public:
    RecordingDevice() { open(QIODevice::WriteOnly); }
    QList<qint64> writes;

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        writes.append(length);
        return QBuffer::writeData(data, length);
    }
};

const QByteArray Header = hex("E0 00 00 01 00");

} // namespace

class tst_FastInfosetWriter : public QObject
{
    Q_OBJECT

private slots:
    void javaFixtures_data();
    void javaFixtures();
    void documentFrames_data();
    void documentFrames();
    void typedAttributes_data();
    void typedAttributes();
    void attributeValueTable();
    void realAttributes();
    void elementNameReuse();
    void namespaceResolution();
    void heldStartTag();
    void commentsAndInstructions();
    void characterEncodings();
    void algorithmIdErrors_data();
    void algorithmIdErrors();
    void stateErrors();
    void failingDevice();
    void inertWriter();
    void outputBuffering();
    void copyFromFastInfosetReader();
    void fullValueTable();
    void namesKeptByAddress();
};

// Byte-for-byte equality with an independent Fast Infoset implementation:
// each .finf beside an .xml input was produced from it by its XML-to-FI tool.
void tst_FastInfosetWriter::javaFixtures_data()
{
    QTest::addColumn<QString>("xmlPath");
    const QDir dir(VHTest::testData(QStringLiteral("writer")));
    const QStringList inputs = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    QVERIFY(!inputs.isEmpty());
    for (const QString &name : inputs)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void tst_FastInfosetWriter::javaFixtures()
{
    QFETCH(QString, xmlPath);
    QFile xml(xmlPath);
    QVERIFY(xml.open(QIODevice::ReadOnly));
    QString finfPath = xmlPath;
    finfPath.replace(QLatin1String(".xml"), QLatin1String(".finf"));
    QFile expected(finfPath);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QByteArray ours = transcoded(xml.readAll());
    const QByteArray theirs = expected.readAll();
    if (ours != theirs) {
        qsizetype i = 0;
        while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i])
            ++i;
        qWarning("first difference at octet %lld\n ours:   %s\n theirs: %s", qlonglong(i),
                 qPrintable(spaced(ours.mid(qMax<qsizetype>(0, i - 8), 32))),
                 qPrintable(spaced(theirs.mid(qMax<qsizetype>(0, i - 8), 32))));
    }
    QCOMPARE(ours, theirs);
}

void tst_FastInfosetWriter::documentFrames_data()
{
    using Script = std::function<void(FastInfosetStreamWriter &)>;
    QTest::addColumn<Script>("script");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty document") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 F0");
    QTest::newRow("version and standalone are not written") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument(QStringLiteral("1.0"), true);
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 3C 00 61 FF");
    QTest::newRow("one element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEndElement();
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 3C 00 61 FF");
    QTest::newRow("nested name by index") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeStartElement(QStringLiteral("a"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 3C 00 61 00 FF F0");
    QTest::newRow("end document closes three open elements") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeStartElement(QStringLiteral("b"));
        w.writeStartElement(QStringLiteral("c"));
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 3C 00 61 3C 00 62 3C 00 63 FF FF");
    QTest::newRow("text element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeTextElement(QStringLiteral("t"), QStringLiteral("hi"));
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 3C 00 74 91 68 69 FF");
    QTest::newRow("unbalanced end element is ignored") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEndElement();
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 3C 00 61 FF");
    QTest::newRow("document type declaration") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("ignored"), QStringLiteral("s.dtd"), QStringLiteral("-//P"));
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEndDocument();
    }) << hex("E0 00 00 01 00 C7 04 73 2E 64 74 64 03 2D 2F 2F 50 F0 3C 00 61 FF");
}

void tst_FastInfosetWriter::documentFrames()
{
    using Script = std::function<void(FastInfosetStreamWriter &)>;
    QFETCH(Script, script);
    QFETCH(QByteArray, expected);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer, nullptr);
    script(writer);
    QCOMPARE(writer.errorString(), QString());
    QCOMPARE(spaced(buffer.data()), spaced(expected));
}

void tst_FastInfosetWriter::typedAttributes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("attributeOctets");

    // attribute name literal 78 00 78, then the value
    QTest::newRow("int") << QVariant(5) << hex("78 00 78 30 33 00 00 00 05");
    QTest::newRow("negative int") << QVariant(-2) << hex("78 00 78 30 33 FF FF FF FE");
    QTest::newRow("short") << QVariant::fromValue<short>(-1) << hex("78 00 78 30 21 FF FF");
    QTest::newRow("long") << QVariant(qlonglong(1) << 32) << hex("78 00 78 30 47 00 00 00 01 00 00 00 00");
    QTest::newRow("bool") << QVariant(true) << hex("78 00 78 30 50 38");
    QTest::newRow("float") << QVariant(1.5f) << hex("78 00 78 30 63 3F C0 00 00");
    QTest::newRow("double") << QVariant(0.1) << hex("78 00 78 30 77 3F B9 99 99 99 99 99 9A");
    QTest::newRow("uuid") << QVariant(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")))
                          << hex("78 00 78 30 88 07 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    QTest::newRow("bytes") << QVariant(QByteArray("Hi!")) << hex("78 00 78 30 12 48 69 21");
    QTest::newRow("empty bytes are the empty string") << QVariant(QByteArray()) << hex("78 00 78 FF");
    QTest::newRow("string stays text") << QVariant(QStringLiteral("5")) << hex("78 00 78 40 35");
    QTest::newRow("invalid variant is empty text") << QVariant() << hex("78 00 78 FF");
    // Unsigned values beyond the signed range take the next wider algorithm.
    QTest::newRow("uint fits int") << QVariant(5u) << hex("78 00 78 30 33 00 00 00 05");
    QTest::newRow("uint beyond int") << QVariant(4000000000u)
                                     << hex("78 00 78 30 47 00 00 00 00 EE 6B 28 00");
    QTest::newRow("ushort beyond short") << QVariant::fromValue<ushort>(40000)
                                         << hex("78 00 78 30 33 00 00 9C 40");
    QTest::newRow("ulonglong beyond long") << QVariant(Q_UINT64_C(18446744073709551615))
                                           << (hex("78 00 78 48 0B") + QByteArray("18446744073709551615"));
}

void tst_FastInfosetWriter::typedAttributes()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, attributeOctets);
    FastInfosetStreamWriter *unused = nullptr;
    const QByteArray bytes = written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttributeValue(QStringLiteral("x"), value);
        w.writeEndElement();
        w.writeEndDocument();
        QCOMPARE(w.errorString(), QString());
    }, &unused);
    QCOMPARE(spaced(bytes), spaced(Header + hex("7C 00 65") + attributeOctets + hex("FF F0")));
}

void tst_FastInfosetWriter::attributeValueTable()
{
    const QString nine = QStringLiteral("abcdefghi");
    const QString v31(31, QLatin1Char('v'));
    const QString v32(32, QLatin1Char('w'));
    const QByteArray bytes = written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        for (int i = 0; i < 2; ++i) {
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(QStringLiteral("a"), nine);
            w.writeAttribute(QStringLiteral("b"), v31);
            w.writeAttribute(QStringLiteral("c"), v32);
        }
        w.writeEndDocument();
    });
    const QByteArray first = hex("7C 00 65") + hex("78 00 61 48 00") + nine.toLatin1()
                             + hex("78 00 62 48 16") + v31.toLatin1()
                             + hex("78 00 63 08 17") + v32.toLatin1() + hex("FF");
    // Second time: element and attribute names by index, the short values by
    // index, the 32-character value again as a literal without the add bit.
    const QByteArray second = hex("41 00 80 01 81 02 08 17") + v32.toLatin1() + hex("FF");
    QCOMPARE(spaced(bytes), spaced(Header + hex("3C 00 72") + first + second + hex("FF")));
}

void tst_FastInfosetWriter::realAttributes()
{
    // A number given as such is written exactly as its text would be, table
    // hits and fallbacks included, with the table kept in step by both.
    const QList<double> values = {0.0, -0.0, 12.0, -7.0, 0.1, 364.54, 1e15, 1e16, 1e20, 5e-324, -1.25e-7,
                                  qInf(), qQNaN(), 12.0, 0.1, 364.54, 1e20};
    const auto script = [&](bool asReal) {
        return written([&](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("r"));
            for (double value : values) {
                w.writeEmptyElement(QStringLiteral("e"));
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("0.1"));
                if (asReal)
                    w.writeRealAttribute(QStringLiteral("v"), value);
                else
                    w.writeAttribute(QStringLiteral("v"), kvr_realToString(value));
            }
            w.writeEndDocument();
            QVERIFY(!w.hasError());
        });
    };
    const QByteArray asText = script(false);
    QCOMPARE(spaced(script(true)), spaced(asText));
    QCOMPARE(kvr_realToString(-7.0), QStringLiteral("-7"));
    QCOMPARE(kvr_realToString(364.54), QStringLiteral("364.54000000000002"));
    QCOMPARE(kvr_realToString(1e20), QStringLiteral("1e+20"));
}

void tst_FastInfosetWriter::elementNameReuse()
{
    const QByteArray bytes = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeNamespace(QStringLiteral("u"), QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("e"));
        w.writeEmptyElement(QStringLiteral("p"), QStringLiteral("e"), QStringLiteral("u"));
        w.writeEmptyElement(QStringLiteral("e"));
        w.writeEndDocument();
    });
    // 38 CF: namespace attribute with prefix and name; then "e" as a literal,
    // "p:e" as a literal reusing the local name's index, "e" again by index.
    QCOMPARE(spaced(bytes),
             spaced(Header + hex("38 CF 00 70 00 75 F0 3C 00 65 3F 81 81 80 F0 00 FF F0")));
}

void tst_FastInfosetWriter::namespaceResolution()
{
    // A prefixed qualified name is resolved when it is written; a later
    // declaration does not give it a namespace.
    QByteArray bytes = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("p:e"));
        w.writeNamespace(QStringLiteral("u"), QStringLiteral("p"));
        w.writeEndDocument();
    });
    QCOMPARE(spaced(bytes), spaced(Header + hex("38 CF 00 70 00 75 F0 3C 00 65 FF")));

    // An empty element by qualified name keeps its bound prefix, as a start
    // tag does.
    const auto prefixed = [](bool empty) {
        return written([empty](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            w.writeNamespace(QStringLiteral("u"), QStringLiteral("p"));
            w.writeStartElement(QStringLiteral("p:r"));
            if (empty) {
                w.writeEmptyElement(QStringLiteral("p:e"));
            } else {
                w.writeStartElement(QStringLiteral("p:e"));
                w.writeEndElement();
            }
            w.writeEndDocument();
        });
    };
    QCOMPARE(spaced(prefixed(true)), spaced(prefixed(false)));

    // Namespace name and local name: the prefix comes from the bindings in
    // force when the start tag is written.
    bytes = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("u"), QStringLiteral("e"));
        w.writeNamespace(QStringLiteral("u"), QStringLiteral("p"));
        w.writeEndDocument();
    });
    QCOMPARE(spaced(bytes), spaced(Header + hex("38 CF 00 70 00 75 F0 3F 81 81 00 65 FF")));

    // A qualified attribute name carries no namespace, so no prefix either;
    // attributes in the xmlns namespace are never written.
    bytes = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttribute(QStringLiteral("p:x"), QStringLiteral("1"));
        w.writeAttribute(FastInfoset::xmlnsNamespaceName(), QStringLiteral("q"), QStringLiteral("v"));
        w.writeAttribute(QXmlStreamAttribute(FastInfoset::xmlnsNamespaceName(), QStringLiteral("r"),
                                             QStringLiteral("v")));
        w.writeEndDocument();
        QCOMPARE(w.hasError(), false);
    });
    QCOMPARE(spaced(bytes), spaced(Header + hex("7C 00 65 78 00 78 40 31 FF F0")));

    // The xml prefix is built in; an attribute in an undeclared namespace fails.
    FastInfoset::ErrorCode code = FastInfoset::NoError;
    QString text;
    bytes = written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttribute(FastInfoset::xmlNamespaceName(), QStringLiteral("lang"), QStringLiteral("en"));
        w.writeAttribute(QStringLiteral("urn:nowhere"), QStringLiteral("x"), QStringLiteral("1"));
        code = w.error();
        text = w.errorString();
        w.writeEndDocument();
    });
    QCOMPARE(code, FastInfoset::MiscError);
    QCOMPARE(text, QStringLiteral("FastInfoset::ErrorCode: URI is unbound for this attribute: urn:nowhere"));
    QCOMPARE(spaced(bytes), spaced(Header + hex("7C 00 65 7B 80 80 03 6C 61 6E 67 41 65 6E FF F0")));

    // An element namespace that no namespace attribute declared cannot be
    // written.
    written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("urn:x"), QStringLiteral("e"));
        w.writeEndDocument();
        code = w.error();
        text = w.errorString();
    });
    QCOMPARE(code, FastInfoset::MiscError);
    QCOMPARE(text, QStringLiteral("FastInfoset::ErrorCode: Namespace URI of local name not indexed: urn:x"));
}

void tst_FastInfosetWriter::heldStartTag()
{
    // Empty CDATA and empty base64 leave the start tag held, so an attribute
    // may still follow; empty characters flush it and write no chunk.
    QByteArray bytes = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeCDATA(QString());
        w.writeBase64(QByteArray());
        w.writeAttribute(QStringLiteral("x"), QStringLiteral("1"));
        w.writeCharacters(QString());
        w.writeEndDocument();
        QVERIFY(!w.hasError());
    });
    QCOMPARE(spaced(bytes), spaced(Header + hex("7C 00 65 78 00 78 40 31 F0 FF")));

    bytes = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeCDATA(QStringLiteral("<x>"));
        w.writeBase64(QByteArray("\x01\x02", 2));
        w.writeEndDocument();
    });
    QCOMPARE(spaced(bytes), spaced(Header + hex("3C 00 65 8C 26 00 3C 78 3E 8C 05 01 02 FF")));
}

void tst_FastInfosetWriter::commentsAndInstructions()
{
    const QByteArray bytes = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeComment(QString());
        w.writeProcessingInstruction(QStringLiteral("t"), QString());
        w.writeComment(QStringLiteral("c"));
        w.writeComment(QStringLiteral("c"));
        w.writeProcessingInstruction(QStringLiteral("t"), QStringLiteral("c"));
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEndDocument();
    });
    // The comment text and the instruction data share the other-string
    // table; the target is indexed in the NCName table.
    QCOMPARE(spaced(bytes), spaced(Header + hex("E2 FF E1 00 74 FF E2 40 63 E2 80 E1 80 80 3C 00 61 FF")));
}

void tst_FastInfosetWriter::characterEncodings()
{
    // A lone high surrogate has no UTF-8 form.
    FastInfoset::ErrorCode code = FastInfoset::NoError;
    QString text;
    const QString lone = QStringLiteral("a") + QChar(0xD83D);
    written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeCharacters(lone);
        code = w.error();
        text = w.errorString();
    });
    QCOMPARE(code, FastInfoset::MiscError);
    QCOMPARE(text, QStringLiteral("FastInfoset::ErrorCode: Error while encode character as UTF8 4 byte."));

    // UTF-16BE is in force only when chosen after the document start; names
    // stay UTF-8, content and values are two octets per code unit.
    QString encoding;
    const QByteArray bytes = written([&](FastInfosetStreamWriter &w) {
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeStartDocument();
        QCOMPARE(w.encoding(), QStringLiteral("UTF-8"));
        w.setEncoding(QStringLiteral("UTF-16BE"));
        encoding = w.encoding();
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttribute(QStringLiteral("x"), QStringLiteral("y"));
        w.writeCharacters(lone);
        w.writeComment(QStringLiteral("c"));
        w.writeEndDocument();
        QVERIFY(!w.hasError());
    });
    QCOMPARE(encoding, QStringLiteral("UTF-16BE"));
    QCOMPARE(spaced(bytes), spaced(Header + hex("7C 00 65 78 00 78 51 00 79 F0 96 01 00 61 D8 3D E2 51 00 63 FF")));

    // Supplementary characters become one four-octet sequence.
    const QByteArray emoji = written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeCharacters(QString::fromUtf8("\xF0\x9F\x98\x80"));
        w.writeEndDocument();
    });
    QCOMPARE(spaced(emoji), spaced(Header + hex("3C 00 65 92 01 F0 9F 98 80 FF")));
}

void tst_FastInfosetWriter::algorithmIdErrors_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("cdata") << 9 << int(FastInfoset::NotSupportedError)
                           << QStringLiteral("FastInfoset::ErrorCode: CDATA encoding is not supported");
    QTest::newRow("reserved") << 10 << int(FastInfoset::EncodingAlgorithmError)
                              << QStringLiteral("FastInfoset::ErrorCode: Encoding algorithm identifiers 10 up to and including 31 are reserved for future use.");
    QTest::newRow("negative") << -2 << int(FastInfoset::NotSupportedError)
                              << QStringLiteral("FastInfoset::ErrorCode: Unsupported built-in encoding algorithm: -2.0000000000");
    QTest::newRow("application-defined") << 32 << int(FastInfoset::NotSupportedError)
                                         << QStringLiteral("FastInfoset::ErrorCode: Unsupported built-in encoding algorithm: 32.0000000000");
}

void tst_FastInfosetWriter::algorithmIdErrors()
{
    QFETCH(int, id);
    QFETCH(int, code);
    QFETCH(QString, text);
    for (bool attribute : {true, false}) {
        int gotCode = 0;
        QString gotText;
        const QByteArray bytes = written([&](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("e"));
            if (attribute) {
                w.writeEncodedAttribute(QStringLiteral("x"), QVariant(1), id);
                w.writeEndElement();
            } else {
                w.writeEncodedCharacters(QStringLiteral("1"), id);
            }
            gotCode = w.error();
            gotText = w.errorString();
        });
        QCOMPARE(gotCode, code);
        QCOMPARE(gotText, text);
        Q_UNUSED(bytes);
    }
}

void tst_FastInfosetWriter::stateErrors()
{
    int code = 0;
    QString text;
    const QByteArray bytes = written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeAttribute(QStringLiteral("x"), QStringLiteral("1"));
        code = w.error();
        text = w.errorString();
        // Errors are kept, and the writer goes on.
        w.writeEndDocument();
        QVERIFY(w.hasError());
    });
    QCOMPARE(code, int(FastInfoset::IllegalStateError));
    QCOMPARE(text, QStringLiteral("FastInfoset::ErrorCode: Current state does not allow attribute writing."));
    QCOMPARE(spaced(bytes), spaced(Header + hex("3C 00 65 90 74 FF")));

    written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        QVERIFY(!w.hasError());
        w.writeEntityReference(QStringLiteral("amp"));
        code = w.error();
        text = w.errorString();
    });
    QCOMPARE(code, int(FastInfoset::NotImplementedError));
    QCOMPARE(text, QStringLiteral("Operation is not implemented."));
}

void tst_FastInfosetWriter::failingDevice()
{
    RefusingDevice device;
    FastInfosetStreamWriter writer(&device, nullptr);
    writer.writeStartDocument();
    QVERIFY(writer.hasError());
    QCOMPARE(writer.error(), FastInfoset::MiscError);
    QCOMPARE(writer.errorString(),
             QStringLiteral("FastInfoset::ErrorCode: Write error on the output device: disk full"));

    // Also when only the final write fails: the save is not reported as done.
    RefusingDevice late;
    FastInfosetStreamWriter lateWriter(&late, nullptr);
    lateWriter.setDevice(&late);
    lateWriter.writeStartElement(QStringLiteral("e"));
    lateWriter.writeCharacters(QStringLiteral("x"));
    QVERIFY(!lateWriter.hasError());
    lateWriter.writeEndDocument();
    QVERIFY(lateWriter.hasError());

    // A file on a full disk: the failure shows when the document is ended.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        FastInfosetStreamWriter fullDisk(QStringLiteral("/dev/full"), nullptr);
        QVERIFY(fullDisk.device());
        fullDisk.writeStartDocument();
        fullDisk.writeEmptyElement(QStringLiteral("a"));
        fullDisk.writeEndDocument();
        QVERIFY(fullDisk.hasError());
        QVERIFY(fullDisk.errorString().startsWith(
            QStringLiteral("FastInfoset::ErrorCode: Write error on the output device: ")));
    }

    // A read-only device refuses writes too.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    FastInfosetStreamWriter readOnlyWriter(&readOnly, nullptr);
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    readOnlyWriter.writeStartDocument();
    QVERIFY(readOnlyWriter.hasError());
}

void tst_FastInfosetWriter::inertWriter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FastInfosetStreamWriter writer(dir.filePath(QStringLiteral("missing/dir/out.finf")), nullptr);
    QCOMPARE(writer.device(), nullptr);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("e"));
    writer.writeAttribute(QStringLiteral("x"), QStringLiteral("1"));
    writer.writeEntityReference(QStringLiteral("amp"));
    writer.writeEndDocument();
    QVERIFY(!writer.hasError());
    QCOMPARE(writer.error(), FastInfoset::NoError);
    QCOMPARE(writer.encoding(), QString());

    FastInfosetStreamWriter unset;
    QCOMPARE(unset.device(), nullptr);
    QVERIFY(!unset.hasError());

    // A file writer writes the whole document once it is ended.
    const QString path = dir.filePath(QStringLiteral("out.finf"));
    {
        FastInfosetStreamWriter fileWriter(path, nullptr);
        QVERIFY(fileWriter.device());
        fileWriter.writeStartDocument();
        fileWriter.writeEmptyElement(QStringLiteral("a"));
        fileWriter.writeEndDocument();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(spaced(file.readAll()), spaced(hex("E0 00 00 01 00 3C 00 61 FF")));
    QCOMPARE(writer.metaObject()->className(), "Kavrin::FastInfosetStreamWriter");

    // Only the end of the document writes the buffer out; destroying the
    // writer before it leaves just the identification on the device.
    QBuffer unfinished;
    unfinished.open(QIODevice::WriteOnly);
    {
        FastInfosetStreamWriter early(&unfinished, nullptr);
        early.writeStartDocument();
        early.writeEmptyElement(QStringLiteral("a"));
    }
    QCOMPARE(spaced(unfinished.data()), spaced(hex("E0 00 00 01")));
    QVERIFY(unfinished.isOpen());
}

void tst_FastInfosetWriter::outputBuffering()
{
    // Octets stay in the buffer until it is full; a single octet that does not
    // fit sends the whole buffer, a string that does not fit goes out after
    // the buffered part.
    RecordingDevice device;
    FastInfosetStreamWriter writer(&device, nullptr);
    writer.writeStartDocument();
    QCOMPARE(device.writes, QList<qint64>({4}));
    writer.writeStartElement(QStringLiteral("r"));
    for (int i = 0; i < 600; ++i) {
        writer.writeEmptyElement(QStringLiteral("r"));
        if (device.writes.size() > 1)
            break;
    }
    QCOMPARE(device.writes, QList<qint64>({4, 1024}));
    const QString big(2000, QLatin1Char('z'));
    writer.writeCharacters(big);
    QCOMPARE(device.writes.size(), 4);
    QCOMPARE(device.writes.at(3), qint64(2000));
    const qint64 before = device.data().size();
    writer.writeEndDocument();
    QVERIFY(!writer.hasError());
    QVERIFY(device.data().size() > before);
    QCOMPARE(device.data().right(2), hex("7A FF"));
}

// Copying every token of a Fast Infoset document through the Fast Infoset
// reader reproduces the document octet for octet.
void tst_FastInfosetWriter::copyFromFastInfosetReader()
{
    QFile xml(VHTest::testData(QStringLiteral("writer/namespaces.xml")));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray original = transcoded(xml.readAll());
    QVERIFY(original.startsWith(hex("E0 00 00 01")));

    QBuffer input;
    input.setData(original);
    input.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&input);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&output, nullptr);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Invalid)
            break;
        writer.writeCurrentToken(reader);
    }
    QCOMPARE(reader.errorString(), QString());
    QVERIFY(!writer.hasError());
    QCOMPARE(spaced(output.data()), spaced(original));
}

// X.891 indexes end at 2^20: once the attribute value table holds that many
// values, new values are written as literals and old ones keep their index.
void tst_FastInfosetWriter::fullValueTable()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer, nullptr);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("r"));
    const QString name = QStringLiteral("a");
    for (int i = 0; i < (1 << 20); ++i) {
        writer.writeEmptyElement(QStringLiteral("e"));
        writer.writeAttribute(name, QString::number(i, 36));
    }
    // "0" keeps value index 0; "x-y" is a literal without the add bit, twice.
    for (const char *value : {"0", "x-y", "x-y"}) {
        writer.writeEmptyElement(QStringLiteral("e"));
        writer.writeAttribute(name, QString::fromLatin1(value));
    }
    writer.writeEndDocument();
    QVERIFY(!writer.hasError());
    const QByteArray expected = hex("41 00 80 FF 41 00 02 78 2D 79 FF 41 00 02 78 2D 79 FF FF");
    QCOMPARE(spaced(buffer.data().right(expected.size())), spaced(expected));
}

// The writer keeps what it learnt about a name or a value by the address of
// its characters. A script whose names are long-lived strings must give the
// octets of the same script with new strings at every call (freed at once,
// so that their addresses come back for other names): across names sharing
// a slot, namespace scopes, typed and repeated values, and a second document
// on the same writer, whose vocabulary starts empty again.
void tst_FastInfosetWriter::namesKeptByAddress()
{
    const int count = 600;
    QStringList kept;
    for (int i = 0; i < count; ++i)
        kept.append(QStringLiteral("n%1").arg(i));
    const auto document = [&](FastInfosetStreamWriter &w, const std::function<QString(int)> &name) {
        w.writeStartDocument();
        w.writeStartElement(name(0));
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < count; ++i) {
                const int n = (i * 7 + round) % count;
                w.writeStartElement(name(n % 50));
                w.writeAttribute(name(n), QString::number(n % 5));
                w.writeRealAttribute(name((n + 1) % count), n % 3 == 0 ? 0.5 : double(n % 4));
                const QUuid uuid(uint(n % 9), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                w.writeAttributeValue(name((n + 2) % count), QVariant::fromValue(uuid));
                w.writeAttributeValue(name((n + 3) % count), QVariant(double(n % 6)));
                w.writeAttributeValue(name((n + 4) % count), QVariant(name(n % 3)));
                w.writeEndElement();
            }
        }
        // A default namespace declared after the start tag, and one in force
        // when it is given, put names seen without one into it.
        w.writeStartElement(name(1));
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeEmptyElement(name(2));
        w.writeStartElement(name(3));
        w.writeAttribute(name(4), name(5));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(name(1));
        w.writeEndElement();
        w.writeEndDocument();
        QVERIFY(!w.hasError());
    };
    const auto literal = [&](int i) { return kept.at(i); };
    const auto fresh = [](int i) { return QStringLiteral("n%1").arg(i); };

    const QByteArray once = written([&](FastInfosetStreamWriter &w) { document(w, fresh); });
    QCOMPARE(spaced(written([&](FastInfosetStreamWriter &w) { document(w, literal); })), spaced(once));
    const QByteArray twice = written([&](FastInfosetStreamWriter &w) {
        document(w, literal);
        document(w, literal);
    });
    QCOMPARE(spaced(twice), spaced(once + once));

    // The names read back as written.
    QBuffer input;
    input.setData(once);
    input.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&input);
    QStringList names;
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid) {
        if (reader.isStartElement() && names.size() < 3)
            names.append(reader.name().toString() + QLatin1Char(' ')
                         + reader.attributes().value(QStringLiteral("n7")).toString());
    }
    QCOMPARE(reader.errorString(), QString());
    QCOMPARE(names, QStringList({QStringLiteral("n0 "), QStringLiteral("n0 "), QStringLiteral("n7 2")}));
}

QTEST_MAIN(tst_FastInfosetWriter)
#include "tst_fastinfosetwriter.moc"
