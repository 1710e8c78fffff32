/*
 * Checks XmlStreamWriter and XmlStreamReader on in-memory documents, feeding one from the other or
 * judging each against plain Qt parsing. The writer tests pass a lambda to write(), which runs it
 * on a fresh buffer and hands back the bytes for comparison or re-reading. The reader tests pull
 * tokens from a QBuffer, or from a device made to fail at a chosen offset, and inspect the
 * reader's state after each step. Data functions supply the rows for the test of the same name.
 * The last test pipes the output to an external parser, so that well-formedness is not judged by
 * Qt alone.
 */
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include "common/FailingDevice.h"
#include "common/VHTest.h"

using namespace Kavrin;

class tst_PlainXml : public QObject
{
    Q_OBJECT

private:
    // Runs body on a new writer and returns the bytes it produced. When error is given, it
    // receives the writer's state after the last call in body, so a failure anywhere in body shows
    // there only if the writer keeps it.
    static QByteArray write(const std::function<void(IXmlStreamWriter &)> &body, bool *error = nullptr)
    {
        // The buffer holds a pointer to this array and the writer one to the buffer, so the three
        // must be declared in this order to be destroyed in the reverse one.
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        XmlStreamWriter writer(&buffer);
        body(writer);
        if (error)
            *error = writer.hasError();
        return out;
    }

private slots:
    void attributeValueText_data();
    void attributeValueText();
    void threeArgumentElements();
    void dtd_data();
    void dtd();
    void readerForwardsAndLooksUp();
    void readerReportsQtErrors();
    void readFailureIsAnError_data();
    void readFailureIsAnError();
    void outputIsWellFormed();
};

void tst_PlainXml::attributeValueText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("double") << QVariant(1.5) << "1.5";
    // 17 significant digits tell any two doubles apart; the shortest form "0.1" is not what the
    // writer prints.
    QTest::addRow("double 0.1") << QVariant(0.1) << "0.10000000000000001";
    QTest::addRow("uuid") << QVariant(QUuid("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"))
                          << "67c8770b-44f1-410a-ab9a-f9b5446f13ee";
    // Five bytes make one full group of three and a rest of two, hence eight base64 characters
    // with a single "=" as padding.
    QTest::addRow("bytes") << QVariant(QByteArray("Hello")) << "SGVsbG8=";
    QTest::addRow("bool") << QVariant(true) << "true";
    QTest::addRow("int") << QVariant(-7) << "-7";
}

void tst_PlainXml::attributeValueText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const QByteArray out = write([&](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttributeValue(QStringLiteral("a"), value);
        // The same value goes through both overloads. This one names a namespace but no prefix,
        // and the lookup below goes by namespace too, so the prefix in the output does not matter.
        w.writeAttributeValue(QStringLiteral("urn:x"), QStringLiteral("b"), value);
        w.writeEndElement();
    });
    QBuffer in;
    in.setData(out);
    in.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&in);
    // Attributes belong to the current token, so the reader has to stand on the start element
    // before the lookups.
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.attributeValue(QStringLiteral("a")).toString(), text);
    QCOMPARE(reader.attributeValue(QStringLiteral("urn:x"), QStringLiteral("b")).toString(), text);
}

void tst_PlainXml::threeArgumentElements()
{
    // The prefix, local name, namespace form must produce a real element in
    // that namespace, so that the end element that follows closes it and not
    // its parent.
    const QByteArray out = write([](IXmlStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("root"));
        w.writeStartElement(QStringLiteral("p"), QStringLiteral("inner"), QStringLiteral("urn:p"));
        w.writeEmptyElement(QStringLiteral("q"), QStringLiteral("leaf"), QStringLiteral("urn:q"));
        // Without a prefix the namespace becomes the default one, declared on this element alone:
        // the next element expects no namespace.
        w.writeEmptyElement(QString(), QStringLiteral("dflt"), QStringLiteral("urn:d"));
        // Namespaces in XML 1.0 cannot bind a prefix to an empty namespace, so the expected
        // element has lost its "z".
        w.writeEmptyElement(QStringLiteral("z"), QStringLiteral("plain"), QString());
        w.writeEndElement();
        // Shows which element the end above closed. Had it closed the root, this would be a second
        // top-level element and the parse would fail.
        w.writeStartElement(QStringLiteral("sibling"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    });

    // Qt's own reader parses the result, so a mistake in XmlStreamReader cannot hide one in the
    // writer.
    QXmlStreamReader r(out);
    QStringList seen;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            seen << QStringLiteral("<%1|%2|%3").arg(r.prefix(), r.name(), r.namespaceUri());
        else if (r.isEndElement())
            seen << QStringLiteral(">%1").arg(r.name());
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString() + QString::fromUtf8(out)));
    // Start entries hold prefix, name and namespace, end entries just the name. An empty element
    // yields both, one right after the other.
    const QStringList expected = {
        "<|root|",
        "<p|inner|urn:p",
        "<q|leaf|urn:q", ">leaf",
        "<|dflt|urn:d", ">dflt",
        "<|plain|", ">plain",
        ">inner",
        "<|sibling|", ">sibling",
        ">root",
    };
    QCOMPARE(seen, expected);
}

void tst_PlainXml::dtd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("systemId");
    QTest::addColumn<QString>("publicId");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("error");
    // An empty name falls back to "dtdname", as a declaration needs some name.
    QTest::addRow("all empty") << "" << "" << "" << "<!DOCTYPE dtdname>" << false;
    QTest::addRow("system only") << "doc" << "doc.dtd" << "" << "<!DOCTYPE doc SYSTEM \"doc.dtd\">" << false;
    QTest::addRow("public and system") << "doc" << "doc.dtd" << "-//X//DTD Doc//EN"
                                       << "<!DOCTYPE doc PUBLIC \"-//X//DTD Doc//EN\" \"doc.dtd\">" << false;
    // XML demands a system literal after a public one in a DOCTYPE, so an empty one is written
    // out.
    QTest::addRow("public only") << "doc" << "" << "-//X//EN" << "<!DOCTYPE doc PUBLIC \"-//X//EN\" \"\">" << false;
    // A literal containing a double quote is delimited by single quotes, since XML has no escape
    // inside it.
    QTest::addRow("double quote inside") << "doc" << "a\"b.dtd" << "" << "<!DOCTYPE doc SYSTEM 'a\"b.dtd'>" << false;
    // With both kinds of quote inside, no delimiter is left: the writer must set its error and
    // write nothing at all, not even the start of the declaration.
    QTest::addRow("both quotes") << "doc" << "a\"b'c" << "" << "" << true;
    QTest::addRow("both quotes in public") << "doc" << "s" << "a\"b'c" << "" << true;
}

void tst_PlainXml::dtd()
{
    QFETCH(QString, name);
    QFETCH(QString, systemId);
    QFETCH(QString, publicId);
    QFETCH(QString, expected);
    QFETCH(bool, error);
    bool hadError = false;
    // No document start is written, so the output is the bare declaration and can be compared
    // whole.
    const QByteArray out = write([&](IXmlStreamWriter &w) { w.writeDTD(name, systemId, publicId); }, &hadError);
    QCOMPARE(QString::fromUtf8(out), expected);
    QCOMPARE(hadError, error);
}

void tst_PlainXml::readerForwardsAndLooksUp()
{
    QBuffer in;
    in.setData("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<r xmlns:p=\"urn:p\" a=\"1\" p:b=\"two\"><?pi data?><!--c-->text</r>");
    in.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&in);
    QCOMPARE(reader.device(), &in);
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(reader.documentVersion(), QStringLiteral("1.0"));
    QCOMPARE(reader.documentEncoding(), QStringLiteral("UTF-8"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QStringLiteral("r"));
    // The xmlns:p declaration is counted here, apart from the ordinary attributes.
    QCOMPARE(reader.namespaceDeclarations().size(), 1);
    QVERIFY(reader.hasAttribute(QStringLiteral("a")));
    // The lookup takes the namespace the prefix stands for, not the "p" in the source.
    QVERIFY(reader.hasAttribute(QStringLiteral("urn:p"), QStringLiteral("b")));
    QVERIFY(!reader.hasAttribute(QStringLiteral("missing")));
    QCOMPARE(reader.attributeValue(QStringLiteral("a")), QVariant(QStringLiteral("1")));
    // A missing attribute is a valid variant holding an empty string.
    const QVariant missing = reader.attributeValue(QStringLiteral("missing"));
    QVERIFY(missing.isValid());
    QCOMPARE(missing.metaType(), QMetaType::fromType<QString>());
    QVERIFY(missing.toString().isEmpty());

    QCOMPARE(reader.readNext(), QXmlStreamReader::ProcessingInstruction);
    QCOMPARE(reader.processingInstructionTarget(), QStringLiteral("pi"));
    QCOMPARE(reader.processingInstructionData(), QStringLiteral("data"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::Comment);
    QCOMPARE(reader.text(), QStringLiteral("c"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QCOMPARE(reader.text(), QStringLiteral("text"));
    QCOMPARE(reader.tokenString(), QStringLiteral("Characters"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndDocument);
    QVERIFY(!reader.hasError());
}

void tst_PlainXml::readerReportsQtErrors()
{
    QBuffer in;
    // The end tag names r while a is still open. The error also makes atEnd() true, which is what
    // ends the loop.
    in.setData("<r><a></r>");
    in.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&in);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY(reader.hasError());
    QVERIFY(!reader.errorString().isEmpty());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
}

// Several of the reader's input blocks long, with whitespace after the root
// element so that a failure can also strike after the last element.
static QByteArray failureDocument()
{
    // The rows compute their offsets from one call and the test reads the result of another, so
    // the text must come out the same each time. It is 65833 bytes long.
    QByteArray text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc>\n");
    for (int i = 0; i < 2000; ++i)
        text += QByteArray("  <item n=\"") + QByteArray::number(i) + "\">text " + QByteArray::number(i) + "</item>\n";
    return text + "</doc>\n\n";
}

void tst_PlainXml::readFailureIsAnError_data()
{
    QTest::addColumn<qint64>("failAt");
    QTest::addColumn<bool>("sequential");
    const qint64 size = failureDocument().size();
    // The 6 is the length of "</doc>". With two newlines behind it, rootEnd is size - 2, or 65831.
    const qint64 rootEnd = failureDocument().lastIndexOf("</doc>") + 6;
    for (const bool sequential : {false, true}) {
        const char *kind = sequential ? "pipe" : "file";
        // The offsets cover the first read, the middle of the first item's tag (50), later blocks,
        // and both sides of the root's end. The last one, size, is the control: everything is
        // delivered and the read must succeed.
        for (const qint64 at : {qint64(0), qint64(1), qint64(50), qint64(16384), size / 2, rootEnd - 1, rootEnd,
                                size - 1, size})
            QTest::addRow("%s, fails after %lld of %lld", kind, at, size) << at << sequential;
    }
}

// A device that fails part way must not read as a document that ended.
void tst_PlainXml::readFailureIsAnError()
{
    QFETCH(qint64, failAt);
    QFETCH(bool, sequential);
    const QByteArray text = failureDocument();
    VHTest::FailingDevice device(text, failAt, sequential);
    XmlStreamReader reader(&device);
    int items = 0;
    bool ended = false;
    // The document needs some 8000 tokens, so the guard is reached only by a reader that never
    // ends; the check after the loop then fails instead of the test hanging.
    for (int guard = 0; guard < 100000 && !reader.atEnd(); ++guard) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        items += token == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("item");
        ended |= token == QXmlStreamReader::EndDocument;
    }
    QVERIFY(reader.atEnd());
    if (failAt >= text.size()) {
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QVERIFY(ended);
        QCOMPARE(items, 2000);
        QCOMPARE(device.failures(), 0);
        return;
    }
    QVERIFY(device.failures() > 0);
    // Matters most for failures at rootEnd or later: the XML is complete by then, and a reader
    // taking the failure for the end of data would report a finished document.
    QVERIFY(!ended);
    QVERIFY(reader.hasError());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    // The device's own message must come through, not a parser message about a premature end.
    QCOMPARE(reader.errorString(), device.errorString());
    // It stays failed.
    QCOMPARE(reader.readNext(), QXmlStreamReader::Invalid);
    QVERIFY(!reader.readNextStartElement());
}

void tst_PlainXml::outputIsWellFormed()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        VH_SKIP_MISSING(QStringLiteral("xmllint is not installed"));
    const QByteArray out = write([](IXmlStreamWriter &w) {
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("doc"), QStringLiteral("doc.dtd"), QStringLiteral("-//X//DTD Doc//EN"));
        w.writeStartElement(QStringLiteral("doc"));
        w.writeStartElement(QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("urn:p"));
        w.writeAttributeValue(QStringLiteral("urn:p"), QStringLiteral("v"), QVariant(2.25));
        // Both characters are markup in XML, so the parse succeeds only if the writer escapes
        // them.
        w.writeCharacters(QStringLiteral("x < y & z"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("q"), QStringLiteral("b"), QStringLiteral("urn:q"));
        w.writeEndElement();
        w.writeEndDocument();
    });
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("-")});
    QVERIFY(lint.waitForStarted());
    lint.write(out);
    // Signals the end of input; without it xmllint would keep waiting on its standard input and
    // waitForFinished() would time out.
    lint.closeWriteChannel();
    QVERIFY(lint.waitForFinished());
    QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(tst_PlainXml)
#include "tst_plainxml.moc"
