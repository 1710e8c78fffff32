/*
 * Drives a FastInfosetStreamReader through Fast Infoset documents and checks the tokens, values
 * and errors it gives. Small documents are spelled out as hexadecimal octets; larger ones come
 * from FastInfosetStreamWriter or from test data files. A test puts the octets behind a device and
 * steps the reader by hand, with readAll or with dumpEvents, which turns the events into strings
 * that can be compared with a literal list or with what QXmlStreamReader gives for the same
 * content as XML. Devices that trickle, fail or cannot tell their size stand in for the buffer
 * where the input side is tested.
 */
#include "kavrin/xml/EncodingAlgorithm.h"
#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"
#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetQName.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QUuid>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <memory>
#include "common/FailingDevice.h"
#include "common/VHTest.h"

using namespace Kavrin;

namespace {

// The identification E0 00 followed by the version 00 01. Rows that change the last octet to 02
// test the version check alone.
const QByteArray Header = QByteArray::fromHex("E0000001");

// Spaces only group the octets for the eye, so "0069 0064" and "00 69 00 64" give the same four
// octets.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Expected messages are looked up by id, so a test pins down which error is reported and not how
// it is worded.
QString err(FastInfoset::ErrorText id)
{
    return FastInfoset::errorText(id);
}

// A reader over its own copy of the octets.
struct Reader
{
    // The buffer must be filled and open before the reader is built on it, since the reader is
    // given only a plain pointer to it.
    explicit Reader(const QByteArray &octets)
        : buffer(new QBuffer)
    {
        // QBuffer::setData does nothing on an open buffer, so it has to come before open().
        buffer->setData(octets);
        buffer->open(QIODevice::ReadOnly);
        reader = std::make_unique<FastInfosetStreamReader>(buffer.get());
    }
    FastInfosetStreamReader *operator->() { return reader.get(); }
    FastInfosetStreamReader &operator*() { return *reader; }

    // Declared before the reader, and therefore destroyed after it: the reader's device exists for
    // as long as the reader does.
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<FastInfosetStreamReader> reader;
};

// Reads to the end, bounded so that a reader that never ends fails the test
// instead of hanging it.
QXmlStreamReader::TokenType readAll(FastInfosetStreamReader &r, int limit = 1000000)
{
    // EndDocument and Invalid both end the loop. Invalid alone does not tell an error from a
    // reader that was already finished, so callers look at hasError() as well.
    QXmlStreamReader::TokenType t = QXmlStreamReader::NoToken;
    for (int i = 0; i < limit; ++i) {
        t = r.readNext();
        if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid)
            return t;
    }
    // Reached only when the limit is used up. NoToken equals neither of the two end tokens, so a
    // caller's comparison with either fails.
    return QXmlStreamReader::NoToken;
}

// One line per event, adjacent text joined, so that two readers that split
// character data differently still compare equal.
template<typename R>
QStringList dumpEvents(R &r, const std::function<bool()> &next)
{
    // The function next advances the reader and returns false at the end, because the two reader
    // classes signal their end differently. R only needs the accessors that both classes share.
    QStringList out;
    QString text;
    // Called before each event that separates text. Text that is empty leaves no line, so a reader
    // that reports an empty chunk compares equal to one that reports nothing.
    auto flush = [&] {
        if (!text.isEmpty())
            out << QStringLiteral("text:") + text;
        text.clear();
    };
    while (next()) {
        switch (r.tokenType()) {
        case QXmlStreamReader::StartElement: {
            flush();
            QStringList attrs;
            for (const QXmlStreamAttribute &a : r.attributes())
                attrs << QStringLiteral("%1|%2=%3").arg(a.namespaceUri(), a.qualifiedName(), a.value());
            // Attribute order carries no meaning in XML, so the lines are sorted. Namespace
            // declarations below keep the order in which the reader lists them.
            attrs.sort();
            QStringList ns;
            for (const QXmlStreamNamespaceDeclaration &n : r.namespaceDeclarations())
                ns << QStringLiteral("%1=%2").arg(n.prefix(), n.namespaceUri());
            // All four values go through one arg() call, so a "%1" inside a name or value is not
            // taken for a placeholder.
            out << QStringLiteral("start:%1|%2 [%3] {%4}")
                       .arg(r.namespaceUri().toString(), r.qualifiedName().toString(), attrs.join(u' '), ns.join(u' '));
            break;
        }
        case QXmlStreamReader::EndElement:
            flush();
            out << QStringLiteral("end:") + r.qualifiedName().toString();
            break;
        // No flush here: text is gathered until an element boundary, a comment or a processing
        // instruction. CDATA sections arrive as Characters too and are joined with the text around
        // them.
        case QXmlStreamReader::Characters:
            text += r.text().toString();
            break;
        case QXmlStreamReader::Comment:
            flush();
            out << QStringLiteral("comment:") + r.text().toString();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            flush();
            out << QStringLiteral("pi:%1 %2").arg(r.processingInstructionTarget().toString(),
                                                  r.processingInstructionData().toString());
            break;
        // Document start, DTD and other tokens leave no line and do not split the text.
        default:
            break;
        }
    }
    // Covers text that was still being gathered when next stopped, for example when an error ended
    // the reading inside an element.
    flush();
    return out;
}

// A document whose root element root holds what content writes; empty when
// the writer fails.
QByteArray writeDocument(const QString &root, const std::function<void(FastInfosetStreamWriter &)> &content)
{
    // The buffer writes straight into this array, so it holds the document once the writer has
    // finished.
    QByteArray fi;
    QBuffer b(&fi);
    b.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter w(&b, nullptr);
    w.writeStartDocument();
    w.writeStartElement(root);
    content(w);
    // The root element is not ended here by hand; ending the document closes it, unless content
    // has already done so.
    w.writeEndDocument();
    // The error state is looked at once, after all calls, so content need not check its own
    // writes. Callers test for an empty array.
    return w.hasError() ? QByteArray() : fi;
}

// A document of elements "e" under "r", each with the values of one row as
// attributes "a0", "a1", ...; empty when the writer fails.
QByteArray writeRows(const QList<QVariantList> &rows)
{
    // An attribute is named by its column, so rows may hold different types in one column: the row
    // {1.5, "one"} becomes a0 with a double and a1 with a string.
    return writeDocument(QStringLiteral("r"), [&](FastInfosetStreamWriter &w) {
        for (const QVariantList &row : rows) {
            w.writeStartElement(QStringLiteral("e"));
            for (qsizetype i = 0; i < row.size(); ++i)
                w.writeAttributeValue(QStringLiteral("a%1").arg(i), row[i]);
            w.writeEndElement();
        }
    });
}

// A file that cannot be opened gives an empty array, as an empty file does. Tests check for that
// first, so that a missing data file is not mistaken for a reader error.
QByteArray readFile(const QString &name)
{
    QFile f(VHTest::testData(QStringLiteral("reader/")) + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

// Qt Test runs the private slots as tests. A slot named X_data is not a test itself: it runs
// before X and fills the rows, and X then runs once per row. A failed QVERIFY or QCOMPARE returns
// from the slot at once, which is why checks that later lines depend on come first.
class tst_FastInfosetReader : public QObject
{
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void smallDocuments_data();
    void smallDocuments();
    void decodingErrors_data();
    void decodingErrors();
    void utf16AcceptsAnyXmlCharacter();
    void initialVocabularyCountsFromOne();
    void documentProperties();
    void restrictedAlphabet();
    void typedAttributes();
    void attributeLookup();
    void lookupsInAnyOrder();
    void textValuesByPosition();
    void valuesChangeTypeAcrossElements();
    void attributesFromTrickledInput();
    void duplicateAttributes();
    void tableTextsStayIntact();
    void duplicateAttributesAmongMany_data();
    void duplicateAttributesAmongMany();
    void utf8AsciiRuns_data();
    void utf8AsciiRuns();
    void base64ChunksJoin();
    void encodedChunks();
    void namespaces();
    void documentTypeDeclaration();
    void hugeLengthsAreRejected_data();
    void hugeLengthsAreRejected();
    void lazyConversionErrorIsCaught();
    void errorsStay();
    void misuseIsReportedNotThrown();
    void withoutDevice();
    void writerOutputReadsBack_data();
    void writerOutputReadsBack();
    void javaDocumentsMatchPlainXml_data();
    void javaDocumentsMatchPlainXml();
    void truncatedDocumentsEndWithError();
    void readFailureIsAnError_data();
    void readFailureIsAnError();
    void mutatedDocumentsNeverCrash();

private:
    // Filled by readFailureIsAnError_data and read by each row of readFailureIsAnError. The
    // failure positions are computed from its size, so both have to use the same octets.
    QByteArray m_sample;
};

void tst_FastInfosetReader::header_data()
{
    // The octets hold only what stands before the body; header() adds a minimal body to each row.
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("identification only") << Header << true;
    for (int i = 1; i <= FastInfoset::XmlDeclarationCount; ++i)
        QTest::addRow("declaration %d", i) << FastInfoset::xmlDeclaration(i).toLatin1() + Header << true;
    // The declaration here is accepted on its own, so the row shows that the version behind it is
    // still checked.
    QTest::addRow("declaration then wrong version")
        << QByteArray("<?xml encoding='finf'?>") + hex("E0000002") << false;
    QTest::addRow("unknown declaration") << QByteArray("<?xml version='2.0' encoding='finf'?>") + Header << false;
    QTest::addRow("wrong version") << hex("E0000002") << false;
    QTest::addRow("empty") << QByteArray() << false;
    QTest::addRow("plain xml") << QByteArray("<?xml version=\"1.0\"?><a/>") << false;
}

void tst_FastInfosetReader::header()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, accepted);
    // The octet 00 says that no optional parts follow and F0 ends the document. The "empty" row
    // therefore still feeds two octets, too few for the four of the header.
    Reader r(octets + hex("00 F0"));
    if (accepted) {
        QCOMPARE(r->readNext(), QXmlStreamReader::StartDocument);
        QCOMPARE(r->readNext(), QXmlStreamReader::EndDocument);
        // Reading on after the end gives Invalid but sets no error, so a clean end and a failure
        // are told apart by hasError().
        QCOMPARE(r->readNext(), QXmlStreamReader::Invalid);
        QVERIFY(!r->hasError());
        QVERIFY(r->atEnd());
    } else {
        QCOMPARE(r->readNext(), QXmlStreamReader::Invalid);
        QCOMPARE(r->error(), FastInfoset::MiscError);
        QCOMPARE(r->errorString(), err(FastInfoset::ErrorText::NotFastInfosetDocument));
    }
}

void tst_FastInfosetReader::smallDocuments_data()
{
    // In these rows a length octet holds the length less one: 00 61 is the one-letter name "a" and
    // 01 63 6D the two-letter text "cm".
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("events");
    // <a/>, as the Java library writes it.
    QTest::addRow("empty element") << hex("E0000001 00 3C 00 61 FF") << QStringList{"start:|a [] {}", "end:a"};
    // The 00 after the name starts an element named by position 0 of the name table, which is "a"
    // again. FF then ends both elements and F0 the document.
    QTest::addRow("nested by index") << hex("E0000001 00 3C 00 61 00 FF F0")
                                     << QStringList{"start:|a [] {}", "start:|a [] {}", "end:a", "end:a"};
    // The element's attribute list ends with a double terminator.
    QTest::addRow("typed int attribute") << hex("E0000001 00 7C 00 65 78 00 78 30 33 00000005 FF F0")
                                         << QStringList{"start:|e [|x=5] {}", "end:e"};
    // 81 starts a chunk of two octets. Of the two FF at the end, the first is the empty data of
    // the processing instruction and the second ends the element and the document.
    QTest::addRow("text, comment, processing instruction")
        << hex("E0000001 00 3C 00 61 81 68 69 E2 01 63 6D E1 00 74 FF FF")
        << QStringList{"start:|a [] {}", "text:hi", "comment:cm", "pi:t ", "end:a"};
    // A chunk added to the table and then used by index.
    QTest::addRow("chunk table") << hex("E0000001 00 3C 00 61 90 78 00 A0 FF F0")
                                 << QStringList{"start:|a [] {}", "text:x", "start:|a [] {}", "text:x", "end:a",
                                                "end:a"};
    // 82 says that the next octet holds the length less three, so 82 01 announces the four octets
    // of U+1F600. In UTF-16 the character becomes a surrogate pair.
    QTest::addRow("four-octet utf-8") << hex("E0000001 00 3C 00 61 82 01 F0 9F 98 80 FF")
                                      << QStringList{"start:|a [] {}", QStringLiteral("text:\U0001F600"), "end:a"};
    // An unexpanded entity reference is skipped without a token.
    QTest::addRow("entity reference dropped") << hex("E0000001 00 3C 00 61 C8 01 65 6E 81 6F 6B FF")
                                              << QStringList{"start:|a [] {}", "text:ok", "end:a"};
}

void tst_FastInfosetReader::smallDocuments()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, events);
    Reader r(octets);
    // Read by hand because dumpEvents leaves no line for the document start.
    QCOMPARE(r->readNext(), QXmlStreamReader::StartDocument);
    const QStringList seen = dumpEvents(*r, [&] {
        const auto t = r->readNext();
        return t != QXmlStreamReader::EndDocument && t != QXmlStreamReader::Invalid;
    });
    // Checked before the events are compared, so that a failing row shows the reader's message and
    // not just a list that is too short.
    QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    QCOMPARE(seen, events);
    QCOMPARE(r->tokenType(), QXmlStreamReader::EndDocument);
    // The end was taken by the function above; one more read must give Invalid without turning the
    // clean end into an error.
    QCOMPARE(r->readNext(), QXmlStreamReader::Invalid);
    QVERIFY(!r->hasError());
}

void tst_FastInfosetReader::decodingErrors_data()
{
    // The column code is the number behind the reader's error() value, compared as an int, and
    // text is the full message.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    using E = FastInfoset::ErrorText;
    // Bodies follow E0 00 00 01 00 3C 00 61 (element a opened).
    QTest::addRow("utf-8 overlong C0 80") << hex("81 C0 80 FF") << 5 << err(E::IllegalStateUtf8);
    // The length covers 41 and E2 only. E2 opens a three-octet sequence, so the sequence would run
    // past the chunk; the FF behind it is a terminator and must not be drawn in.
    QTest::addRow("utf-8 ends inside a sequence") << hex("81 41 E2 FF") << 5 << err(E::LengthDelimiterTooSmall);
    // These three octets would decode to U+D800, a surrogate, which UTF-8 may not encode.
    QTest::addRow("utf-8 surrogate ED A0 80") << hex("82 00 ED A0 80 FF") << 5 << err(E::IllegalStateUtf8);
    // U+0001 is correct UTF-8 but no XML 1.0 character, and it is reported with the same message
    // as a malformed sequence.
    QTest::addRow("utf-8 control character") << hex("80 01 FF") << 5 << err(E::IllegalStateUtf8);
    // F4 90 80 80 works out to 0x100000 + 0x10000 = U+110000, the first value above the Unicode
    // range.
    QTest::addRow("utf-8 beyond plane 16") << hex("82 01 F4 90 80 80 FF") << 5 << err(E::IllegalStateUtf8);
    // The four octets are the high surrogate D83D followed by "A", where a low surrogate has to
    // come.
    QTest::addRow("utf-16 lone surrogate") << hex("86 01 D8 3D 00 41 FF") << 5 << err(E::IllegalStateNonIdentifyingString);
    // The second octet holds the alphabet's index in its upper six bits and the length form in its
    // lower two: 14 is index 5 with one octet of data.
    QTest::addRow("restricted alphabet reserved") << hex("88 14 12 FF") << 1 << err(E::RestrictedAlphabetReserved);
    // A0 is 1010 0000 in binary, whose upper six bits give 40. That is the number the message has
    // to carry.
    QTest::addRow("restricted alphabet absent")
        << hex("88 A0 12 FF") << 1 << err(E::RestrictedAlphabetNotPresent) + FastInfoset::numberText(40);
    // A3 asks for position 3 of the chunk table, while nothing has been added to it yet.
    QTest::addRow("chunk index beyond table") << hex("A3 FF") << 5 << err(E::IllegalStateIndexSecondBit);
    // Only "a" is in the element name table, at position 0, so position 5 does not exist.
    QTest::addRow("element index beyond table") << hex("05 FF") << 5 << err(E::IllegalStateIndexSecondBit);
    // The same split as for alphabets: 28 is algorithm 10 with one octet of data.
    QTest::addRow("reserved algorithm") << hex("8C 28 00 FF") << 6 << err(E::EncodingAlgorithmReserved);
    // 80 gives algorithm 32, which needs a URI from an initial vocabulary. The document has none,
    // and the message names the number.
    QTest::addRow("algorithm without uri")
        << hex("8C 80 00 FF") << 6 << err(E::AlgorithmUriNotPresent) + FastInfoset::numberText(32);
    // 30 33 announces a value of the int algorithm with four octets, which is accepted in an
    // attribute but not in a comment.
    QTest::addRow("encoded comment") << hex("E2 30 33 00000001 FF") << 4 << err(E::CommentEncodingAlgorithm);
    QTest::addRow("encoded processing instruction")
        << hex("E1 00 74 30 33 00000001 FF") << 6 << err(E::ProcessingInstructionEncodingAlgorithm);
    // 30 90 names algorithm 9, the one for CDATA sections, with one octet of data. It is allowed
    // for character chunks only.
    QTest::addRow("cdata attribute value")
        << hex("F0 7C 00 65 78 00 78 30 90 41 F0 FF") << 4 << err(E::CdataNotSupported);
    QTest::addRow("unknown octet") << hex("D8 FF") << 5 << err(E::IllegalStateAfterNamespaceAttributes);
    QTest::addRow("second doctype") << hex("C4 F0 C4 F0 FF") << 5 << err(E::SecondDocumentTypeDeclaration);
    // p is bound on c only; p:b after c is out of scope.
    QTest::addRow("prefix not in scope") << hex("38 CF 00 70 00 75 F0 3C 00 63 F0 3F 81 81 00 62 FF") << 1
                                         << err(E::ElementQNameNotInScope);
    // 3E promises a prefix but no namespace. The position 80 is the built-in prefix "xml", which
    // heads the prefix table; that is why the first declared prefix is found at 81 in other rows.
    QTest::addRow("prefix without namespace") << hex("3E 80 00 62 FF") << 1 << err(E::LiteralQNamePrefixWithoutNamespace);
    // 3D is the opposite case, a namespace without a prefix, with 80 pointing at the built-in xml
    // namespace.
    QTest::addRow("xml namespace without xml prefix") << hex("3D 80 00 62 FF") << 1 << err(E::XmlNamespaceWithoutXmlPrefix);
    // 02 78 6D 6C spells out the prefix "xml" as a literal. It is already in the table and may not
    // be declared anew.
    QTest::addRow("literal xml prefix declared") << hex("38 CF 02 78 6D 6C 00 75 F0 3C 00 62 FF") << 1
                                                 << err(E::XmlPrefixLiteralIllegal);
    // A list of declarations ends with F0 before the element's name. Here the name octet 3C comes
    // where a declaration or F0 is due.
    QTest::addRow("namespace declarations not terminated") << hex("38 CD 00 75 3C FF") << 5
                                                           << err(E::NamespaceNamesNotTerminated);
    // The second declaration names the same prefix and URI through their table positions, 81 81,
    // so the check has to compare the names and not the way they are written.
    QTest::addRow("duplicate namespace prefix") << hex("38 CF 00 70 00 75 CF 81 81 F0 3C 00 62 FF") << 1
                                                << err(E::DuplicateNamespaceAttribute);
    // The chunk promises two octets and the input ends after one.
    QTest::addRow("truncated") << hex("81 41") << 1 << err(E::UnexpectedEof);
}

void tst_FastInfosetReader::decodingErrors()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, text);
    // The element is opened first, so each body is read as content and its error comes up after a
    // valid start element.
    Reader r(hex("E0000001 00 3C 00 61") + body);
    QCOMPARE(readAll(*r), QXmlStreamReader::Invalid);
    QCOMPARE(int(r->error()), code);
    QCOMPARE(r->errorString(), text);
}

void tst_FastInfosetReader::utf16AcceptsAnyXmlCharacter()
{
    // Written by the Java Fast Infoset library in UTF-16BE: an attribute value
    // and a chunk holding a line feed, '<' and a surrogate pair.
    const QByteArray octets = readFile(QStringLiteral("utf16.finf"));
    // Stops here when the data file is missing, since an empty document would fail below with a
    // misleading message.
    QVERIFY(!octets.isEmpty());
    Reader r(octets);
    QVERIFY(r->readNextStartElement());
    QCOMPARE(r->attributeValue(QStringLiteral("v")).toString(), QStringLiteral("x\n<y"));
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    // The surrogate pair counts as one valid character; a check of each 16-bit unit on its own
    // would refuse it.
    QCOMPARE(r->text().toString(), QStringLiteral("x\n<y \U0001F600"));
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);
    QVERIFY(!r->hasError());
}

void tst_FastInfosetReader::initialVocabularyCountsFromOne()
{
    // The local-name sequence length octet 00 means one item: "a".
    Reader r(hex("E0000001 20 00 80 00 00 61 3C 80 FF"));
    // 3C 80 opens an element whose local name is position 0 of that vocabulary. Were the count
    // octet taken as zero items, the 00 61 behind it would no longer be read as the name.
    QVERIFY(r->readNextStartElement());
    QCOMPARE(r->name().toString(), QStringLiteral("a"));
    QCOMPARE(r->readNext(), QXmlStreamReader::EndElement);
    QCOMPARE(r->readNext(), QXmlStreamReader::EndDocument);
    QVERIFY(!r->hasError());
}

void tst_FastInfosetReader::documentProperties()
{
    // Additional data, a notation and an unparsed entity (all dropped), the
    // encoding scheme, standalone and version.
    Reader r(hex("E0000001 5F 00 0069 0064 C0 006E F0 D0 0065 0073 006E F0 04 5554462D38 01 02 312E30 3C 00 61 FF"));
    // The dropped parts must still be stepped over exactly, item by item up to their F0, or the
    // encoding, standalone flag and version behind them would be read from the wrong place.
    QCOMPARE(r->readNext(), QXmlStreamReader::StartDocument);
    QVERIFY(r->readNextStartElement());
    QVERIFY(r->isStandaloneDocument());
    QCOMPARE(r->documentVersion().toString(), QStringLiteral("1.0"));
    QCOMPARE(r->documentEncoding().toString(), QStringLiteral("UTF-8"));
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);
    QVERIFY(!r->hasError());

    Reader plain(hex("E0000001 00 3C 00 61 FF"));
    QVERIFY(plain->readNextStartElement());
    QVERIFY(!plain->isStandaloneDocument());
    QVERIFY(plain->documentVersion().isEmpty());
    // UTF-8 is also the answer when the document names no encoding, so the value does not tell
    // whether one was given.
    QCOMPARE(plain->documentEncoding().toString(), QStringLiteral("UTF-8"));

    // The notation C0 is followed directly by the element octet 3C, without the F0 that ends the
    // list.
    Reader bad(hex("E0000001 10 C0 006E 3C 00 61 FF"));
    QCOMPARE(readAll(*bad), QXmlStreamReader::Invalid);
    QCOMPARE(bad->errorString(), err(FastInfoset::ErrorText::NotationsNotTerminated));
}

void tst_FastInfosetReader::restrictedAlphabet()
{
    // Numeric alphabet: codes 1 2 3 and the terminator nibble.
    Reader r(hex("E0000001 00 3C 00 61 88 01 12 3F FF"));
    // 88 01 means alphabet 0 with two octets of data. The octets 12 3F are the nibbles 1, 2, 3 and
    // F, and F fills the half octet that an odd number of characters leaves over.
    QVERIFY(r->readNextStartElement());
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    QCOMPARE(r->text().toString(), QStringLiteral("123"));
    // Date-time alphabet in an attribute value, added to the table and reused.
    Reader a(hex("E0000001 00 7C 00 61 78 00 64 60 10 CD 78 00 65 80 FF F0"));
    // The single octet CD holds both characters, C for T and D for Z, so no filling nibble is
    // needed. The attribute "e" then holds just 80, position 0 of the value table.
    QVERIFY(a->readNextStartElement());
    QCOMPARE(a->attributeValue(QStringLiteral("d")).toString(), QStringLiteral("TZ"));
    QCOMPARE(a->attributeValue(QStringLiteral("e")).toString(), QStringLiteral("TZ"));
    QVERIFY(!a->hasError());
}

void tst_FastInfosetReader::typedAttributes()
{
    // One attribute per built-in algorithm, each encoded by its algorithm.
    struct Case { const char *name; int id; QVariant value; };
    // Names have one letter each, because the document below writes the fixed length octet 00 in
    // front of them.
    const QList<Case> cases = {
        {"h", 0, QVariant(QStringLiteral("0A1B"))},
        {"b", 1, QVariant(QByteArray("\x01\x02\x03", 3))},
        {"s", 2, QVariant::fromValue<short>(-3)},
        {"i", 3, QVariant(5)},
        {"l", 4, QVariant(qlonglong(1) << 40)},
        {"o", 5, QVariant(true)},
        {"f", 6, QVariant(1.5f)},
        {"d", 7, QVariant(0.1)},
        {"u", 8, QVariant(QUuid(QStringLiteral("67c8770b-44f1-410a-ab9a-f9b5446f13ee")))},
    };
    QByteArray doc = hex("E0000001 00 7C 00 65");
    for (const Case &c : cases) {
        doc += hex("78 00") + QByteArray(c.name);
        // The algorithm is used through a plain pointer and not deleted here, while the buffer
        // made by fromVariant is owned and freed on each round.
        EncodingAlgorithm *algorithm = FastInfoset::builtInAlgorithm(c.id);
        std::unique_ptr<FastInfosetAlgorithmBuffer> data(algorithm->fromVariant(c.value));
        const int length = algorithm->octetLengthFromPrimitiveLength(data->count());
        // Only two length forms are written below, 1 to 8 and 9 upwards with one extra octet. The
        // UUID is the one value that needs 16.
        QVERIFY((length >= 1 && length <= 8) || length == 16);
        QByteArray octets(length, '\0');
        algorithm->encodeToBytes(*data, 0, data->count(), octets.data(), 0);
        // The algorithm id is spread over two octets, its upper half in the low bits of this one.
        // For the ids 0 to 8 the octet is always 30.
        doc += char(0x30 | (c.id >> 4));
        // The low half holds the length less one up to 8 octets, else the marker 8 and a further
        // octet with the length less nine. An int (id 3, 4 octets) gives 30 33 and a UUID (id 8,
        // 16 octets) gives 30 88 07.
        doc += char(((c.id << 4) & 0xF0) | (length <= 8 ? length - 1 : 8));
        if (length > 8)
            doc += char(length - 9);
        doc += octets;
    }
    doc += hex("FF F0");

    Reader r(doc);
    QVERIFY(r->readNextStartElement());
    for (const Case &c : cases) {
        const QVariant v = r->attributeValue(QString::fromLatin1(c.name));
        // The type is compared on its own, since QVariant may find two numbers of different types
        // equal.
        QCOMPARE(v.metaType(), c.value.metaType());
        QCOMPARE(v, c.value);
    }
    // The text list turns each typed value into a string: octets into Base64, and the double with
    // 17 significant digits, enough to give back the same double.
    const QXmlStreamAttributes attributes = r->attributes();
    QCOMPARE(attributes.size(), cases.size());
    QCOMPARE(attributes.value(QStringLiteral("i")), QStringLiteral("5"));
    QCOMPARE(attributes.value(QStringLiteral("b")), QStringLiteral("AQID"));
    QCOMPARE(attributes.value(QStringLiteral("d")), QStringLiteral("0.10000000000000001"));
    QCOMPARE(attributes.value(QStringLiteral("u")), QStringLiteral("67c8770b-44f1-410a-ab9a-f9b5446f13ee"));
    QVERIFY(!r->hasError());
}

void tst_FastInfosetReader::attributeLookup()
{
    // <e xmlns:p="u" p:a="1" a="2" z=""/>: p:a and a share a local name.
    Reader r(hex("E0000001 00 78 CF 00 70 00 75 F0 3C 00 65 7B 81 81 00 61 00 31 78 81 00 32 78 00 7A FF FF F0"));
    QVERIFY(r->readNextStartElement());
    // A qualified name is matched by prefix and local name together, so "a" must not find p:a
    // although p:a comes first.
    QCOMPARE(r->attributeValue(QStringLiteral("p:a")), QVariant(QStringLiteral("1")));
    QCOMPARE(r->attributeValue(QStringLiteral("a")), QVariant(QStringLiteral("2")));
    QCOMPARE(r->attributeValue(QStringLiteral("u"), QStringLiteral("a")), QVariant(QStringLiteral("1")));
    QVERIFY(r->hasAttribute(QStringLiteral("u"), QStringLiteral("a")));
    QVERIFY(!r->hasAttribute(QStringLiteral("v"), QStringLiteral("a")));
    // The empty value is an empty string; a missing attribute is invalid.
    const QVariant empty = r->attributeValue(QStringLiteral("z"));
    // Value and type separate the two cases: an empty attribute gives a valid QVariant holding a
    // string, a missing one an invalid QVariant.
    QCOMPARE(empty.metaType(), QMetaType::fromType<QString>());
    QVERIFY(empty.toString().isEmpty());
    QVERIFY(!r->attributeValue(QStringLiteral("missing")).isValid());
    // The text list names each attribute by its qualified name.
    const QXmlStreamAttribute first = r->attributes().first();
    QCOMPARE(first.qualifiedName(), QStringLiteral("p:a"));
    QCOMPARE(first.namespaceUri(), QStringLiteral("u"));
    QVERIFY(!r->hasError());
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);

    // A name is split at its first colon, also against a local name read
    // with a colon in it: <e a:b="1" x="2"/> with "a:b" unprefixed.
    Reader colons(hex("E0000001 00 7C 00 65 78 02 61 3A 62 00 31 78 00 78 00 32 FF F0"));
    QVERIFY(colons->readNextStartElement());
    // "a:b" is split into the prefix "a" and the local name "b", which no attribute has.
    QVERIFY(!colons->attributeValue(QStringLiteral("a:b")).isValid());
    // Here the first colon leaves an empty prefix and the local name "a:b", so a leading colon is
    // the way to ask for an unprefixed name that has a colon in it.
    QCOMPARE(colons->attributeValue(QStringLiteral(":a:b")), QVariant(QStringLiteral("1")));
    QCOMPARE(colons->attributeValue(QStringLiteral("x")), QVariant(QStringLiteral("2")));
    QCOMPARE(colons->attributeValue(QStringLiteral(":x")), QVariant(QStringLiteral("2")));
    QVERIFY(!colons->hasAttribute(QStringLiteral("b")));
    QCOMPARE(colons->attributes().first().qualifiedName(), QStringLiteral("a:b"));
    QVERIFY(!colons->hasError());
}

void tst_FastInfosetReader::lookupsInAnyOrder()
{
    // <e xmlns:p="u" p:a="1" a="2" z=""/>: unique qualified names, asked for
    // out of order, twice, and by position.
    Reader r(hex("E0000001 00 78 CF 00 70 00 75 F0 3C 00 65 7B 81 81 00 61 00 31 78 81 00 32 78 00 7A FF FF F0"));
    // Asking before anything is read is allowed and gives zero.
    QCOMPARE(r->attributeCount(), 0);
    QVERIFY(r->readNextStartElement());
    // The second pass repeats the same questions, so an answer that depends on what earlier
    // lookups left behind shows up.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(r->attributeValue(QStringLiteral("z")), QVariant(QString()));
        QCOMPARE(r->attributeValue(QStringLiteral("a")), QVariant(QStringLiteral("2")));
        QCOMPARE(r->attributeValue(QStringLiteral("p:a")), QVariant(QStringLiteral("1")));
        QVERIFY(!r->hasAttribute(QStringLiteral("b")));
        // Both parts exist in the element, but on different attributes: z has no prefix.
        QVERIFY(!r->hasAttribute(QStringLiteral("p:z")));
        QCOMPARE(r->attributeIndex(QLatin1String("a")), 1);
        QCOMPARE(r->attributeIndex(QLatin1String("p:a")), 0);
        QCOMPARE(r->attributeIndex(QLatin1String("q")), -1);
    }
    QCOMPARE(r->attributeCount(), 3);
    QCOMPARE(r->attributeQualifiedName(0), QStringView(u"p:a"));
    QCOMPARE(r->attributeValueAt(1), QVariant(QStringLiteral("2")));
    // Position 3 is one past the last attribute. Positions outside the range give a null view or
    // an invalid value and are no error.
    QVERIFY(r->attributeQualifiedName(3).isNull());
    QVERIFY(!r->attributeValueAt(-1).isValid());
    QCOMPARE(r->readNext(), QXmlStreamReader::EndElement);
    // Off a start element the positions are empty, and no error is kept.
    QCOMPARE(r->attributeCount(), 0);
    QCOMPARE(r->attributeIndex(QLatin1String("a")), -1);
    QVERIFY(!r->attributeValueAt(0).isValid());
    // Unlike these calls by position, attributes() off a start element does record an error; see
    // misuseIsReportedNotThrown.
    QVERIFY(!r->hasError());

    // <e xmlns:p="u" a="1" a="2"/>, the first a in namespace u without a
    // prefix: both are named "a", and the first one answers every time.
    Reader same(hex("E0000001 00 78 CF 00 70 00 75 F0 3C 00 65 79 81 00 61 00 31 78 81 00 32 FF F0"));
    // The octet 79 gives the first attribute a namespace but no prefix. The two differ by
    // namespace and are thus no duplicates, although their qualified names are the same.
    QVERIFY(same->readNextStartElement());
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(same->attributeValue(QStringLiteral("a")), QVariant(QStringLiteral("1")));
        QCOMPARE(same->attributeIndex(QLatin1String("a")), 0);
    }
    QCOMPARE(same->attributeValue(QStringLiteral("u"), QStringLiteral("a")), QVariant(QStringLiteral("1")));
    QCOMPARE(same->attributes().size(), 2);
    QVERIFY(!same->hasError());
}

void tst_FastInfosetReader::textValuesByPosition()
{
    // Text values read the same by name, by position and in the text list,
    // also where later elements refer to them by index; typed values have no
    // text view.
    const QStringList texts = {QStringLiteral("12.5"), QStringLiteral("-3"), QStringLiteral(".5e-3"),
                               QStringLiteral("name 1")};
    // The same four texts are written in three elements, so the first spells them out and the
    // later two can refer to the table. The double comes last, at position 4.
    const QByteArray fi = writeDocument(QStringLiteral("r"), [&](FastInfosetStreamWriter &w) {
        for (int element = 0; element < 3; ++element) {
            w.writeStartElement(QStringLiteral("e"));
            for (qsizetype i = 0; i < texts.size(); ++i)
                w.writeAttribute(QStringLiteral("a%1").arg(i), texts[i]);
            w.writeAttributeValue(QStringLiteral("d"), QVariant(2.5));
            w.writeEndElement();
        }
    });
    QVERIFY(!fi.isEmpty());
    Reader r(fi);
    // Filled from the second element and compared with the third.
    QList<int> positions;
    QVERIFY(r->readNextStartElement());
    for (int element = 0; element < 3; ++element) {
        QVERIFY(r->readNextStartElement());
        // The first element leaves a1 and a2 alone and asks by position
        // first, the others by name first.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString name = QStringLiteral("a%1").arg(i);
            // These two values are first needed when a later element refers to them, so the table
            // has to work for a text that was never asked for.
            if (element == 0 && (i == 1 || i == 2))
                continue;
            if (element == 0)
                QCOMPARE(r->attributeTextAt(int(i)).toString(), texts[i]);
            QCOMPARE(r->attributeValue(name), QVariant(texts[i]));
            QCOMPARE(r->attributeTextAt(int(i)).toString(), texts[i]);
            QCOMPARE(r->attributes().value(name), texts[i]);
        }
        // Position 4 is the double: attributeTextAt gives a null view for it, while attributeValue
        // gives the number.
        QVERIFY(r->attributeTextAt(int(texts.size())).isNull());
        QCOMPARE(r->attributeValue(QStringLiteral("d")), QVariant(2.5));
        // Repeats name their table position, the same each time; first
        // occurrences and typed values none.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const int position = r->attributeTablePosition(int(i));
            if (element == 0)
                QCOMPARE(position, -1);
            else if (element == 1)
                positions.append(position);
            else
                QCOMPARE(position, positions[i]);
            QVERIFY(element == 0 || position >= 0);
            // Bit i of the mask says the same as attributeTablePosition(i) >= 0. In the first
            // element the mask has no bit for a text, in the later ones bits 0 to 3 are set.
            QCOMPARE(bool(r->attributeTableMask() >> i & 1), position >= 0);
            const QString name = QStringLiteral("a%1").arg(i);
            // Each name present must have its bit set. Nothing is asked about absent names, so a
            // set bit must not be read as proof that a name is there.
            QVERIFY(r->attributeNameMask() & FastInfosetQName::lookupBit(name));
        }
        // The typed value at position 4 does not come from the table, so no bit may be left from
        // there upwards.
        QCOMPARE(r->attributeTableMask() >> texts.size(), quint64(0));
        QCOMPARE(r->attributeTablePosition(int(texts.size())), -1);
        QCOMPARE(r->attributeTablePosition(-1), -1);
        // Five attributes sit at positions 0 to 4, so this one lies just past the end.
        QCOMPARE(r->attributeTablePosition(int(texts.size()) + 1), -1);
        // Leaves the reader on the element's end, where both masks must have gone back to zero.
        r->skipCurrentElement();
        QCOMPARE(r->attributeTableMask(), quint64(0));
        QCOMPARE(r->attributeNameMask(), quint64(0));
    }
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);
    QVERIFY(!r->hasError());
}

void tst_FastInfosetReader::valuesChangeTypeAcrossElements()
{
    // Each element's values replace the previous element's in the same
    // positions; values taken earlier keep theirs.
    const QList<QVariantList> rows = {
        {QVariant(1.5), QVariant(QStringLiteral("one")), QVariant(3)},
        {QVariant(QStringLiteral("two")), QVariant(2.25), QVariant(QUuid(QStringLiteral("67c8770b-44f1-410a-ab9a-f9b5446f13ee")))},
        {QVariant(-0.0), QVariant(QStringLiteral("two")), QVariant(qlonglong(-5000000000LL))},
        {QVariant(QString()), QVariant(2.25f), QVariant(QByteArray("\x00\xff", 2))},
    };
    const QByteArray fi = writeRows(rows);
    QVERIFY(!fi.isEmpty());
    Reader r(fi);
    QVERIFY(r->readNextStartElement());
    // Comparison waits until the whole document is read. A value that still pointed into storage
    // the reader uses again would have changed by then.
    QList<QVariantList> taken;
    for (const QVariantList &row : rows) {
        QVERIFY(r->readNextStartElement());
        QVariantList values;
        for (qsizetype i = 0; i < row.size(); ++i)
            values << r->attributeValue(QStringLiteral("a%1").arg(i));
        taken << values;
        // Moves to the end of "e", so that the next readNextStartElement finds its sibling and
        // does not stop at the end element.
        r->skipCurrentElement();
    }
    QVERIFY(!r->hasError());
    for (qsizetype k = 0; k < rows.size(); ++k) {
        for (qsizetype i = 0; i < rows[k].size(); ++i) {
            // The value 2.25 occurs as a double and as a float in the rows, and only the type
            // tells them apart.
            QCOMPARE(taken[k][i].metaType(), rows[k][i].metaType());
            QCOMPARE(taken[k][i], rows[k][i]);
        }
    }
    // -0.0 equals 0.0 in a comparison, so the sign is looked at separately.
    QVERIFY(std::signbit(taken[2][0].toDouble()));
}

namespace {

// A pipe that hands out one to five octets per read, so that the reader's
// input runs out inside names and values again and again.
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(const QByteArray &content) : m_content(content)
    {
        // Unbuffered keeps QIODevice from gathering the small pieces in a buffer of its own, which
        // would hide them from the reader.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Marks the device as a stream without a size or position that the reader could go by.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The piece size goes round through 1, 2, 3, 4, 5 and is cut to what was asked for and
        // what is left. The sizes do not depend on chance, so a failure can be repeated.
        const qint64 n = qMin(qMin(maxSize, 1 + m_calls++ % 5), m_content.size() - m_offset);
        // At the end of the content -1 tells QIODevice that nothing more will come; 0 would mean
        // only that nothing is there yet.
        if (n <= 0)
            return -1;
        memcpy(data, m_content.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_content;
    qint64 m_offset = 0;
    qint64 m_calls = 0;
};

} // namespace

void tst_FastInfosetReader::attributesFromTrickledInput()
{
    // Typed values, short texts that go into the table, texts repeated from
    // it and a text too long for its blocks, read octets at a time.
    const QString longText = QStringLiteral("long value ").repeated(20);
    // A row depends on its number alone; even the UUID is derived from it by name. The expected
    // values can therefore be made again while reading.
    auto row = [&](int i) {
        return QVariantList{QVariant(i * 0.25 - 7), QVariant(QStringLiteral("name %1").arg(i)),
                            QVariant(QUuid::createUuidV5(QUuid(), QByteArray::number(i))),
                            QVariant(QStringLiteral("kind %1").arg(i % 3)), QVariant(i * 1000003), QVariant(longText)};
    };
    constexpr int Rows = 200;
    QList<QVariantList> written;
    for (int i = 0; i < Rows; ++i)
        written << row(i);
    const QByteArray fi = writeRows(written);
    QVERIFY(!fi.isEmpty());
    // Wrapped by hand, since the Reader helper always puts a QBuffer under the reader.
    TrickleDevice device(fi);
    FastInfosetStreamReader r(&device);
    QVERIFY(r.readNextStartElement());
    int rows = 0;
    while (r.readNextStartElement()) {
        const QVariantList expected = row(rows);
        QCOMPARE(r.attributeCount(), expected.size());
        for (int k = 0; k < r.attributeCount(); ++k) {
            // Attributes come back in the order in which they were written, so position k is
            // column k.
            QCOMPARE(r.attributeQualifiedName(k), QStringLiteral("a%1").arg(k));
            const QVariant v = r.attributeValueAt(k);
            QCOMPARE(v.metaType(), expected[k].metaType());
            QCOMPARE(v, expected[k]);
        }
        r.skipCurrentElement();
        ++rows;
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    // The loop above ends at the root's end as well as on an error, so the count shows that no row
    // was lost.
    QCOMPARE(rows, Rows);
}

void tst_FastInfosetReader::duplicateAttributes()
{
    // Same attribute twice on one element (second time by index).
    Reader dup(hex("E0000001 00 7C 00 65 78 00 61 00 31 00 00 32 FF F0"));
    // The second attribute is the octet 00, name position 0, so a repeat by position has to be
    // matched with a name that was spelled out.
    QCOMPARE(readAll(*dup), QXmlStreamReader::Invalid);
    QCOMPARE(dup->errorString(), err(FastInfoset::ErrorText::DuplicateAttribute));
    // The same name on two elements is fine.
    Reader two(hex("E0000001 00 7C 00 65 78 00 61 00 31 F0 40 00 00 32 FF FF"));
    // The F0 after the first value ends only the attribute list. 40 then opens a child with the
    // same element name and its own attributes, for which the duplicate check starts afresh.
    QVERIFY(two->readNextStartElement());
    QVERIFY(two->readNextStartElement());
    QCOMPARE(two->attributeValue(QStringLiteral("a")).toString(), QStringLiteral("2"));
    QCOMPARE(readAll(*two), QXmlStreamReader::EndDocument);
    QVERIFY(!two->hasError());
    // <e xmlns:p="u" xmlns:q="u" p:a="1" q:a="2"/>: other prefixes, one
    // namespace and one local name make the same attribute.
    Reader prefixes(hex("E0000001 00 78 CF 00 70 00 75 CF 00 71 81 F0 3C 00 65 7B 81 81 00 61 00 31 7B 82 81 81 00 32 FF F0"));
    // The two qualified names differ, so a check on qualified names alone would let this document
    // pass.
    QCOMPARE(readAll(*prefixes), QXmlStreamReader::Invalid);
    QCOMPARE(prefixes->errorString(), err(FastInfoset::ErrorText::DuplicateAttribute));
}

void tst_FastInfosetReader::tableTextsStayIntact()
{
    // Short values kept in the table share storage: every one reads back
    // whole and terminated, also by index in later elements, after the
    // reader is gone, and changing one taken value leaves the others alone.
    const QString longText = QStringLiteral("long value ").repeated(20);
    // The names hold one character of two and one of three UTF-8 octets, so octets and characters
    // are counted differently. Each of the 300 names is new to the table.
    auto name = [](int i) { return QStringLiteral("n\u00e4me %1 \u20ac").arg(i); };
    // Only seven different values, so from the eighth element on they repeat.
    auto kind = [](int i) { return QStringLiteral("k%1").arg(i % 7); };
    const QByteArray fi = writeDocument(QStringLiteral("r"), [&](FastInfosetStreamWriter &w) {
        for (int i = 0; i < 300; ++i) {
            w.writeStartElement(QStringLiteral("e"));
            w.writeAttribute(QStringLiteral("n"), name(i));
            w.writeAttribute(QStringLiteral("k"), kind(i));
            w.writeAttribute(QStringLiteral("l"), longText);
            w.writeEndElement();
        }
    });
    QVERIFY(!fi.isEmpty());
    // Filled inside the block below and compared after it, when the reader and its buffer are
    // gone.
    QStringList names, kinds, longs;
    {
        Reader r(fi);
        QVERIFY(r->readNextStartElement());
        while (r->readNextStartElement()) {
            names << r->attributeValue(QStringLiteral("n")).toString();
            kinds << r->attributeValue(QStringLiteral("k")).toString();
            longs << r->attributeValue(QStringLiteral("l")).toString();
            r->skipCurrentElement();
        }
        QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    }
    QCOMPARE(names.size(), 300);
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(names[i], name(i));
        QCOMPARE(names[i].utf16()[names[i].size()], u'\0');
        QCOMPARE(kinds[i], kind(i));
        QCOMPARE(longs[i], longText);
    }
    // Three kinds of change: a text that grows, one overwritten in place at the same length, and
    // one whose table entry is used by many elements. A write into shared storage would show in a
    // neighbour.
    names[10] += QStringLiteral(" changed");
    names[11].replace(0, 1, u'N');
    kinds[0] += QStringLiteral(" changed");
    QCOMPARE(names[9], name(9));
    QCOMPARE(names[10], name(10) + QStringLiteral(" changed"));
    QCOMPARE(names[11], QStringLiteral("N") + name(11).mid(1));
    QCOMPARE(names[12], name(12));
    // Elements 0 and 7 both have the value "k0", from one table entry, so changing the first must
    // not reach the other.
    QCOMPARE(kinds[7], kind(7));
}

void tst_FastInfosetReader::duplicateAttributesAmongMany_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("repeatAt"); // where attribute 2 comes again, -1 for never
    // The counts go from 5 to 40 and the repeat comes early, late or last, so that the duplicate
    // check is tried on short and long lists alike.
    QTest::newRow("few") << 5 << -1;
    QTest::newRow("few, repeated") << 5 << 4;
    QTest::newRow("sixteen, repeated last") << 16 << 15;
    QTest::newRow("many") << 40 << -1;
    QTest::newRow("many, repeated early") << 40 << 9;
    QTest::newRow("many, repeated late") << 40 << 30;
}

void tst_FastInfosetReader::duplicateAttributesAmongMany()
{
    QFETCH(int, count);
    QFETCH(int, repeatAt);
    // <e b0="0" b1="1" ...>, names literal; the repeat names b2 by its index.
    QByteArray doc = hex("E0000001 00 7C 00 65");
    for (int i = 0; i < count; ++i) {
        // Position 2 exists only once b0, b1 and b2 have been written, so repeatAt has to be
        // greater than 2.
        if (i == repeatAt) {
            doc += char(0x02);
        } else {
            const QByteArray name = "b" + QByteArray::number(i);
            doc += char(0x78);
            // Length less one: b7 is written as 01 and b12 as 02.
            doc += char(name.size() - 1);
            doc += name;
        }
        const QByteArray value = QByteArray::number(i);
        doc += char(value.size() - 1);
        doc += value;
    }
    doc += hex("FF F0");
    Reader r(doc);
    if (repeatAt >= 0) {
        QCOMPARE(readAll(*r), QXmlStreamReader::Invalid);
        QCOMPARE(r->errorString(), err(FastInfoset::ErrorText::DuplicateAttribute));
        // The repeat is reported in place of the start element, so there are no attributes to look
        // at.
        return;
    }
    QVERIFY(r->readNextStartElement());
    QCOMPARE(r->attributeCount(), count);
    // Asked from last to first, against the order of the document.
    for (int i = count - 1; i >= 0; --i)
        QCOMPARE(r->attributeValue(QStringLiteral("b%1").arg(i)).toString(), QString::number(i));
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);
}

void tst_FastInfosetReader::utf8AsciiRuns_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("valid");
    // The row names take a run as eight octets: 16 octets are two runs, and the 15 of the next row
    // are one run and a tail of seven.
    QTest::newRow("two runs") << QByteArray("0123456789abcdef") << true;
    QTest::newRow("run and tail") << QByteArray("Shape number 12") << true;
    // Tab and 7F are both allowed in XML 1.0, although they lie at the edges of the printable
    // range.
    QTest::newRow("tab and delete") << QByteArray("abcdefgh\tij\x7f" "klmnopq") << true;
    QTest::newRow("accent after a run") << QByteArray("abcdefgh\xc3\xa9" "ijklmnop") << true;
    // The literal is broken after the escape because "d" is a hexadecimal digit and would
    // otherwise be read as part of it.
    QTest::newRow("accent inside a run") << QByteArray("abc\xc3\xa9" "defghijkl") << true;
    QTest::newRow("accent before the tail") << QByteArray("abcdefgh\xc3\xa9" "ij") << true;
    QTest::newRow("tail after an accent") << QByteArray("\xc3\xa9" "abcdefghij") << true;
    QTest::newRow("euro sign at the end") << QByteArray("abcdefghij\xe2\x82\xac") << true;
    // The octet 01 is at offset 10, inside the second group of eight, after a first group that is
    // all plain ASCII.
    QTest::newRow("control in second run") << QByteArray("abcdefghij\x01" "klmnop") << false;
    QTest::newRow("control in the tail") << QByteArray("abcdefghijk\x02") << false;
    QTest::newRow("control in first run") << QByteArray("a\x1f" "bcdefghijk") << false;
    // 80 can only continue a sequence, and no lead octet comes before it.
    QTest::newRow("lone continuation in a run") << QByteArray("abcd\x80" "efghijkl") << false;
}

void tst_FastInfosetReader::utf8AsciiRuns()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, valid);
    // The document below writes the length as 08 and one octet with the length less nine, so 16
    // octets give 08 07 and a shorter value cannot be written this way.
    QVERIFY(octets.size() >= 9);
    // <e a="..."/> with the value as a literal of nine or more octets.
    const QByteArray doc = hex("E0000001 00 7C 00 65 78 00 61 08") + char(octets.size() - 9) + octets + hex("FF F0");
    Reader r(doc);
    if (!valid) {
        QCOMPARE(readAll(*r), QXmlStreamReader::Invalid);
        QCOMPARE(r->errorString(), err(FastInfoset::ErrorText::IllegalStateUtf8));
        return;
    }
    QVERIFY(r->readNextStartElement());
    // Qt's own decoder supplies the expected text.
    QCOMPARE(r->attributeValue(QStringLiteral("a")).toString(), QString::fromUtf8(octets));
}

void tst_FastInfosetReader::base64ChunksJoin()
{
    // Nine octets make twelve Base64 characters without padding, but the first chunk ends after
    // four, in the middle of a group of three.
    const QByteArray all("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
    // Chunks of 4 and 5 octets, then one more chunk of 2 after a comment.
    Reader r(hex("E0000001 00 3C 00 61 8C 06 01 01020304 8C 06 02 0506070809 E2 01 63 6D 8C 05 0A0B FF"));
    QVERIFY(r->readNextStartElement());
    QString joined;
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    // The first three octets make "AQID" and the fourth is held back. It joins the five of the
    // next chunk to six octets, eight characters, so no padding appears in between.
    joined += r->text().toString();
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    joined += r->text().toString();
    QCOMPARE(joined, QString::fromLatin1(all.toBase64()));
    QCOMPARE(r->readNext(), QXmlStreamReader::Comment);
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    // The comment ends the join, so 0A 0B are encoded on their own and padded with "=".
    QCOMPARE(r->text().toString(), QStringLiteral("Cgs="));
    QVERIFY(!r->hasError());

    // The join holds also when a chunk's text is never asked for.
    Reader s(hex("E0000001 00 3C 00 61 8C 06 01 01020304 8C 06 02 0506070809 FF"));
    QVERIFY(s->readNextStartElement());
    QCOMPARE(s->readNext(), QXmlStreamReader::Characters);
    QCOMPARE(s->readNext(), QXmlStreamReader::Characters);
    // The second text starts with octet 04, carried over from the first chunk, hence mid(3) and
    // not mid(4).
    QCOMPARE(s->text().toString(), QString::fromLatin1(all.mid(3).toBase64()));
}

void tst_FastInfosetReader::encodedChunks()
{
    // CDATA as UTF-8, an int pair, and a hexadecimal chunk.
    Reader r(hex("E0000001 00 3C 00 61 8C 26 00 61 3C 62 8C 0E 05 00000001 FFFFFFFE 8C 00 AB FF"));
    // 8C 26 00 is algorithm 9 with 0 + 3 octets, and 8C 0E 05 is algorithm 3 with 5 + 3 octets,
    // which makes two ints.
    QVERIFY(r->readNextStartElement());
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    QVERIFY(r->isCDATA());
    QCOMPARE(r->name().toString(), QStringLiteral("#cdata-section"));
    QCOMPARE(r->text().toString(), QStringLiteral("a<b"));
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    // The CDATA state belongs to one chunk and must be gone on the next.
    QVERIFY(!r->isCDATA());
    QVERIFY(!r->isWhitespace());
    // Several numbers in a chunk are separated by one space, and FFFFFFFE is -2 as a signed 32-bit
    // number.
    QCOMPARE(r->text().toString(), QStringLiteral("1 -2"));
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    QCOMPARE(r->text().toString(), QStringLiteral("AB"));
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);
    QVERIFY(!r->hasError());

    // An application algorithm URI with nothing registered for it.
    Reader app(hex("E0000001 20 04 00 00 00 78 3C 00 61 8C 80 00 FF"));
    // The vocabulary holds the single URI "x". Algorithms given by URI are counted from 32, which
    // is what 8C 80 refers to.
    QVERIFY(app->readNextStartElement());
    QCOMPARE(app->readNext(), QXmlStreamReader::Characters);
    // The Characters token is still given, but it has no text, and the reason is left in the error
    // string.
    QVERIFY(app->text().isEmpty());
    QCOMPARE(app->errorString(), err(FastInfoset::ErrorText::ApplicationAlgorithmDataNotReported));

    // The same chunk with the int algorithm registered under that URI.
    Reader reg(hex("E0000001 20 04 00 00 00 78 3C 00 61 8C 82 01 00000007 FF"));
    // Set before the chunk is read. The key is the URI from the vocabulary, so the number 32 is
    // resolved to "x" and then to the int algorithm.
    reg->setApplicationAlgorithms({{QStringLiteral("x"), FastInfoset::builtInAlgorithm(3)}});
    QVERIFY(reg->readNextStartElement());
    QCOMPARE(reg->readNext(), QXmlStreamReader::Characters);
    QCOMPARE(reg->text().toString(), QStringLiteral("7"));
    QVERIFY(!reg->hasError());
}

void tst_FastInfosetReader::namespaces()
{
    // <p:a xmlns:p="u"><p:a/></p:a><b/>: the binding ends with its element.
    Reader r(hex("E0000001 00 3C 00 72 38 CF 00 70 00 75 F0 3F 81 81 00 61 01 FF 3F 81 81 81 FF FF"));
    QVERIFY(r->readNextStartElement()); // r
    QVERIFY(r->readNextStartElement());
    QCOMPARE(r->qualifiedName().toString(), QStringLiteral("p:a"));
    QCOMPARE(r->prefix().toString(), QStringLiteral("p"));
    QCOMPARE(r->namespaceUri().toString(), QStringLiteral("u"));
    QCOMPARE(r->namespaceDeclarations().size(), 1);
    QCOMPARE(r->namespaceDeclarations().first().prefix(), QStringLiteral("p"));
    // The inner element is the single octet 01, position 1 of the element name table. Its prefix
    // is still bound by the outer element.
    QVERIFY(r->readNextStartElement());
    // The list holds only what the element itself declares, not the bindings it inherits.
    QVERIFY(r->namespaceDeclarations().isEmpty());
    QCOMPARE(r->readNext(), QXmlStreamReader::EndElement);
    QCOMPARE(r->readNext(), QXmlStreamReader::EndElement);
    // At the end of the outer element its own declarations are available again, and only after
    // that does the binding end.
    QCOMPARE(r->namespaceDeclarations().size(), 1);
    // p:a used again after its binding ended is out of scope.
    QCOMPARE(r->readNext(), QXmlStreamReader::Invalid);
    QCOMPARE(r->errorString(), err(FastInfoset::ErrorText::ElementQNameNotInScope));
}

void tst_FastInfosetReader::documentTypeDeclaration()
{
    // System "s", public "p", one processing instruction inside, then <a/>.
    Reader r(hex("E0000001 00 C7 00 73 00 70 E1 00 74 FF F0 3C 00 61 FF"));
    QCOMPARE(r->readNext(), QXmlStreamReader::StartDocument);
    // The processing instruction inside the declaration gives no token of its own; the next token
    // below is already the element.
    QCOMPARE(r->readNext(), QXmlStreamReader::DTD);
    QCOMPARE(r->name().toString(), QStringLiteral("dtd"));
    QCOMPARE(r->dtdSystemId().toString(), QStringLiteral("s"));
    QCOMPARE(r->dtdPublicId().toString(), QStringLiteral("p"));
    QVERIFY(r->dtdName().isEmpty());
    QCOMPARE(r->readNext(), QXmlStreamReader::StartElement);
    // The identifiers belong to the DTD token and are empty once the reader has moved on.
    QVERIFY(r->dtdSystemId().isEmpty());
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);
    QVERIFY(!r->hasError());

    // A double terminator after the declaration also ends the document.
    Reader end(hex("E0000001 00 C4 FF"));
    QCOMPARE(end->readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(end->readNext(), QXmlStreamReader::DTD);
    QCOMPARE(end->readNext(), QXmlStreamReader::EndDocument);
    QVERIFY(!end->hasError());
}

void tst_FastInfosetReader::hugeLengthsAreRejected_data()
{
    QTest::addColumn<QByteArray>("octets");
    // Four-octet lengths of 0xFFFFFFFF with almost nothing behind them.
    QTest::addRow("character chunk") << hex("E0000001 00 3C 00 61 83 FFFFFFFF 41 FF");
    // Each kind of string has its own octet for the four-octet length form: 83 for a chunk, 0C for
    // an attribute value or comment and 60 for a name.
    QTest::addRow("attribute value") << hex("E0000001 00 7C 00 61 78 00 78 0C FFFFFFFF 41 FF");
    QTest::addRow("identifying string") << hex("E0000001 00 3C 60 FFFFFFFF 41 FF");
    QTest::addRow("comment") << hex("E0000001 00 E2 0C FFFFFFFF FF");
}

void tst_FastInfosetReader::hugeLengthsAreRejected()
{
    QFETCH(QByteArray, octets);
    // Over a sequential device too, where the remaining size is unknown.
    for (bool sequential : {false, true}) {
        // The failure position is the end of the octets, so the device delivers them all and the
        // error comes from the length alone.
        VHTest::FailingDevice device(octets, octets.size(), sequential);
        FastInfosetStreamReader reader(&device);
        QCOMPARE(readAll(reader), QXmlStreamReader::Invalid);
        QCOMPARE(reader.error(), FastInfoset::MiscError);
        QCOMPARE(reader.errorString(), err(FastInfoset::ErrorText::UnexpectedEof));
        // A reader that believed the length would have grown its buffer
        // towards it and asked the device for gigabytes, or kept asking.
        QVERIFY2(device.bytesRequested() <= 4 * 64 * 1024, qPrintable(QString::number(device.bytesRequested())));
        QVERIFY2(device.readCalls() <= 8, qPrintable(QString::number(device.readCalls())));
    }
}

void tst_FastInfosetReader::lazyConversionErrorIsCaught()
{
    // An int chunk of three octets is only found bad when its text is made.
    Reader r(hex("E0000001 00 3C 00 61 8C 0E 00 010203 FF"));
    QVERIFY(r->readNextStartElement());
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    // Asking whether the chunk is whitespace needs its text, so this call starts the conversion
    // that fails. Three octets are no multiple of the four an int takes.
    QVERIFY(!r->isWhitespace());
    QVERIFY(r->hasError());
    QCOMPARE(r->error(), FastInfoset::EncodingAlgorithmError);
    QCOMPARE(r->errorString(), err(FastInfoset::ErrorText::EncodingOctetLength));
    QVERIFY(r->text().isEmpty());
    // The error found by the accessor also stops the reader, though the octets that follow are
    // intact.
    QCOMPARE(r->readNext(), QXmlStreamReader::Invalid);
}

void tst_FastInfosetReader::errorsStay()
{
    // A bad chunk inside the first child, then valid items: the error stays
    // until the reader starts over, so a read loop cannot end clean.
    const QByteArray doc = hex("E0000001 00 3C 00 72 3C 00 61 81 C0 80 FF 3C 00 62 FF FF");
    Reader r(doc);
    int starts = 0;
    while (r->readNextStartElement())
        ++starts;
    // The root and its first child. The third call meets the bad chunk and ends the loop just as
    // the end of an element would, so only hasError() tells the two apart.
    QCOMPARE(starts, 2);
    QVERIFY(r->hasError());
    const QString first = r->errorString();
    QCOMPARE(first, err(FastInfoset::ErrorText::IllegalStateUtf8));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(r->readNext(), QXmlStreamReader::Invalid);
    QCOMPARE(r->errorString(), first);
    QVERIFY(r->atEnd());
    // Must come back at once on a failed reader and not wait for an end element that can no longer
    // come.
    r->skipCurrentElement();
    QVERIFY(!r->readNextStartElement());

    // setDevice starts over.
    QBuffer good;
    good.setData(hex("E0000001 00 3C 00 61 FF"));
    good.open(QIODevice::ReadOnly);
    r->setDevice(&good);
    QVERIFY(!r->hasError());
    QCOMPARE(readAll(*r), QXmlStreamReader::EndDocument);
}

void tst_FastInfosetReader::misuseIsReportedNotThrown()
{
    Reader r(hex("E0000001 00 3C 00 61 81 68 69 FF"));
    QVERIFY(r->readNextStartElement());
    // On a text token the calls for attributes, namespaces and processing instructions are all out
    // of place.
    QCOMPARE(r->readNext(), QXmlStreamReader::Characters);
    // None of these may throw; each reports the first misuse as the error.
    QVERIFY(r->attributes().isEmpty());
    QCOMPARE(r->error(), FastInfoset::IllegalStateError);
    QCOMPARE(r->errorString(), err(FastInfoset::ErrorText::GetAttributeValueInvalidState));
    QVERIFY(!r->attributeValue(QStringLiteral("x")).isValid());
    QVERIFY(!r->hasAttribute(QStringLiteral("x")));
    QVERIFY(r->namespaceDeclarations().isEmpty());
    QVERIFY(r->processingInstructionTarget().isEmpty());
    QVERIFY(r->processingInstructionData().isEmpty());
    // The later calls were misuse as well, but the first message is kept.
    QCOMPARE(r->errorString(), err(FastInfoset::ErrorText::GetAttributeValueInvalidState));

    // A new reader for each kind of misuse, because the first error would cover the next one.
    Reader e(hex("E0000001 00 3C 00 61 FF"));
    QVERIFY(e->readNextStartElement());
    // On a start element the call itself is in place, and only the empty name is refused, with a
    // different error code.
    QVERIFY(!e->attributeValue(QString()).isValid());
    QCOMPARE(e->error(), FastInfoset::IllegalArgumentError);
    QCOMPARE(e->errorString(), err(FastInfoset::ErrorText::EmptyLocalName));

    Reader p(hex("E0000001 00 3C 00 61 FF"));
    QCOMPARE(p->readNext(), QXmlStreamReader::StartDocument);
    QVERIFY(p->processingInstructionData().isEmpty());
    QCOMPARE(p->errorString(), err(FastInfoset::ErrorText::PiDataInvalidState));
}

void tst_FastInfosetReader::withoutDevice()
{
    FastInfosetStreamReader none;
    QCOMPARE(none.readNext(), QXmlStreamReader::Invalid);
    QVERIFY(!none.hasError());
    QVERIFY(none.atEnd());
    QCOMPARE(none.tokenString(), QStringLiteral("Invalid"));
    // Without a device the answer is a valid QVariant holding false, not the invalid one that
    // stands for a missing attribute.
    QCOMPARE(none.attributeValue(QStringLiteral("a")), QVariant(false));
    FastInfosetStreamReader missing(QStringLiteral("/nonexistent/dir/file.finf"), nullptr);
    // A file that cannot be opened leaves the reader without a device and without an error, so
    // callers of this constructor have to check device().
    QVERIFY(!missing.device());
    QCOMPARE(missing.readNext(), QXmlStreamReader::Invalid);
    QVERIFY(!missing.hasError());
}

// The same calls for the plain writer and the Fast Infoset writer.
static void writeSample(IXmlStreamWriter &w, bool utf16)
{
    w.writeStartDocument();
    // setEncoding is not reached through the common interface. The cast holds only for a
    // FastInfosetStreamWriter, so utf16 must be false for the plain writer.
    if (utf16)
        static_cast<FastInfosetStreamWriter &>(w).setEncoding(QStringLiteral("UTF-16BE"));
    w.writeComment(QStringLiteral(" sample "));
    w.writeStartElement(QStringLiteral("root"));
    w.writeStartElement(QStringLiteral("typed"));
    w.writeAttributeValue(QStringLiteral("int"), QVariant(-42));
    w.writeAttributeValue(QStringLiteral("double"), QVariant(0.1));
    w.writeAttributeValue(QStringLiteral("bool"), QVariant(false));
    w.writeAttributeValue(QStringLiteral("uuid"), QVariant(QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"))));
    w.writeAttributeValue(QStringLiteral("bytes"), QVariant(QByteArray("\x00\x01\x02\xff", 4)));
    w.writeAttributeValue(QStringLiteral("long"), QVariant(qlonglong(-5000000000LL)));
    w.writeAttributeValue(QStringLiteral("float"), QVariant(2.5f));
    w.writeAttributeValue(QStringLiteral("short"), QVariant::fromValue<short>(7));
    w.writeAttributeValue(QStringLiteral("text"), QVariant(QStringLiteral("a < b & \"c\"")));
    // This number and the largest ulong do not fit the signed types of their size.
    w.writeAttributeValue(QStringLiteral("uint"), QVariant(4294967295u));
    w.writeAttributeValue(QStringLiteral("ushort"), QVariant::fromValue<ushort>(65535));
    w.writeAttributeValue(QStringLiteral("ulong"), QVariant(qulonglong(18446744073709551615ULL)));
    w.writeEndElement();
    // The remainders make names and texts come back at different distances: 2200 element names,
    // then 800 of them again, against 90 attribute names, 70 values and 1200 texts. This fills the
    // tables and uses high positions as well as low ones.
    for (int i = 0; i < 3000; ++i) {
        w.writeStartElement(QStringLiteral("n%1").arg(i % 2200));
        w.writeAttribute(QStringLiteral("k%1").arg(i % 90), QStringLiteral("v%1").arg(i % 70));
        w.writeCharacters(QStringLiteral("t%1").arg(i % 1200));
        w.writeEndElement();
    }
    // Long text with a line feed, markup characters and a surrogate pair, repeated 40 times.
    w.writeTextElement(QStringLiteral("long"), QStringLiteral("x\n<y> & \U0001F600 ").repeated(40));
    w.writeStartElement(QStringLiteral("cdata"));
    // The "]]" is not followed by ">", so it does not end the section in plain XML.
    w.writeCDATA(QStringLiteral("raw <b> ]] text"));
    w.writeEndElement();
    w.writeProcessingInstruction(QStringLiteral("target"), QStringLiteral("data"));
    w.writeEmptyElement(QStringLiteral("empty"));
    w.writeEndElement();
    w.writeEndDocument();
}

void tst_FastInfosetReader::writerOutputReadsBack_data()
{
    QTest::addColumn<bool>("utf16");
    QTest::addRow("utf-8") << false;
    QTest::addRow("utf-16") << true;
}

void tst_FastInfosetReader::writerOutputReadsBack()
{
    QFETCH(bool, utf16);
    // Both outputs are read only after the blocks below have ended, when writer and buffer are
    // gone.
    QByteArray plain;
    {
        QBuffer b(&plain);
        b.open(QIODevice::WriteOnly);
        XmlStreamWriter w(&b);
        writeSample(w, false);
    }
    QByteArray fi;
    {
        QBuffer b(&fi);
        b.open(QIODevice::WriteOnly);
        FastInfosetStreamWriter w(&b, nullptr);
        writeSample(w, utf16);
        QVERIFY2(!w.hasError(), qPrintable(w.errorString()));
    }
    QXmlStreamReader qt(plain);
    // QXmlStreamReader::atEnd() is true at the end of the document and after an error, so the
    // error is checked separately below.
    const QStringList expected = dumpEvents(qt, [&] {
        qt.readNext();
        return !qt.atEnd();
    });
    QVERIFY(!qt.hasError());

    Reader r(fi);
    const QStringList seen = dumpEvents(*r, [&] {
        const auto t = r->readNext();
        return t != QXmlStreamReader::EndDocument && t != QXmlStreamReader::Invalid;
    });
    QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    // Typed values are compared here as text: the string made from each encoded value must match
    // what the plain writer wrote for it.
    QCOMPARE(seen, expected);

    // The typed values come back with their types.
    Reader typed(fi);
    // A second reader, as the first has reached its end. The two calls pass the comment and the
    // root and stop on "typed".
    QVERIFY(typed->readNextStartElement());
    QVERIFY(typed->readNextStartElement());
    QCOMPARE(typed->name().toString(), QStringLiteral("typed"));
    QCOMPARE(typed->attributeValue(QStringLiteral("int")), QVariant(-42));
    QCOMPARE(typed->attributeValue(QStringLiteral("double")), QVariant(0.1));
    QCOMPARE(typed->attributeValue(QStringLiteral("bool")), QVariant(false));
    QCOMPARE(typed->attributeValue(QStringLiteral("uuid")).toUuid(), QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")));
    QCOMPARE(typed->attributeValue(QStringLiteral("bytes")), QVariant(QByteArray("\x00\x01\x02\xff", 4)));
    QCOMPARE(typed->attributeValue(QStringLiteral("long")), QVariant(qlonglong(-5000000000LL)));
    QCOMPARE(typed->attributeValue(QStringLiteral("float")), QVariant(2.5f));
    QCOMPARE(typed->attributeValue(QStringLiteral("short")), QVariant::fromValue<short>(7));
    QCOMPARE(typed->attributeValue(QStringLiteral("text")), QVariant(QStringLiteral("a < b & \"c\"")));
    // Unsigned values beyond the signed ranges read back as the same numbers.
    QCOMPARE(typed->attributeValue(QStringLiteral("uint")).toULongLong(), 4294967295ULL);
    // Compared as a number and not as a QVariant, since a ushort may come back as a wider type.
    QCOMPARE(typed->attributeValue(QStringLiteral("ushort")).toInt(), 65535);
    QCOMPARE(typed->attributeValue(QStringLiteral("ulong")).toULongLong(), 18446744073709551615ULL);
}

void tst_FastInfosetReader::javaDocumentsMatchPlainXml_data()
{
    QTest::addColumn<QString>("name");
    // Written by the Java Fast Infoset library from the .xml beside them.
    QTest::addRow("mixed content") << "mixed";
    QTest::addRow("large tables") << "tables";
    QTest::addRow("namespaces") << "namespaces";
}

void tst_FastInfosetReader::javaDocumentsMatchPlainXml()
{
    QFETCH(QString, name);
    // The .xml and the .finf file hold the same content; the plain one supplies the expected
    // events through Qt's reader.
    const QByteArray xml = readFile(name + QStringLiteral(".xml"));
    QVERIFY(!xml.isEmpty());
    QXmlStreamReader plain(xml);
    const QStringList expected = dumpEvents(plain, [&] {
        plain.readNext();
        return !plain.atEnd();
    });
    QVERIFY(!plain.hasError());

    // Read from the file itself, through the file-name constructor.
    FastInfosetStreamReader fi(VHTest::testData(QStringLiteral("reader/")) + name + QStringLiteral(".finf"), nullptr);
    // Shows that the file was opened. Otherwise reading would end at once without an error and
    // only the list of events would differ.
    QVERIFY(fi.device());
    const QStringList seen = dumpEvents(fi, [&] {
        const auto t = fi.readNext();
        return t != QXmlStreamReader::EndDocument && t != QXmlStreamReader::Invalid;
    });
    QVERIFY2(!fi.hasError(), qPrintable(fi.errorString()));
    QCOMPARE(seen, expected);
}

void tst_FastInfosetReader::truncatedDocumentsEndWithError()
{
    const QByteArray whole = readFile(QStringLiteral("mixed.finf"));
    QVERIFY(!whole.isEmpty());
    // Takes each proper beginning of the document, from no octets to all but the last. None may
    // pass as complete, not even with a single terminator missing.
    for (int n = 0; n < whole.size(); ++n) {
        Reader r(whole.left(n));
        QCOMPARE(readAll(*r), QXmlStreamReader::Invalid);
        QVERIFY2(r->hasError(), qPrintable(QString::number(n)));
        // The code is the same whether the input ends inside the header or later; only the message
        // differs, as readFailureIsAnError shows.
        QCOMPARE(r->error(), FastInfoset::MiscError);
    }
}

void tst_FastInfosetReader::readFailureIsAnError_data()
{
    QTest::addColumn<qint64>("failAt");
    QTest::addColumn<bool>("sequential");
    // The sample followed by enough distinct text to span several of the
    // reader's input blocks.
    const QByteArray fi = writeDocument(QStringLiteral("doc"), [](FastInfosetStreamWriter &w) {
        // The factor only makes the texts different from each other, so they cannot shrink to
        // table references. The largest, 5999 * 7919, still fits an int.
        for (int i = 0; i < 6000; ++i)
            w.writeTextElement(QStringLiteral("item"), QStringLiteral("text %1").arg(i * 7919));
        w.writeEndElement();
    });
    QVERIFY(!fi.isEmpty());
    m_sample = fi;
    const qint64 size = fi.size();
    // Keeps the positions near the end above those around 64 KiB, so that each row is a different
    // case.
    QVERIFY(size > 64 * 1024 + 2);
    for (const bool sequential : {false, true}) {
        const char *kind = sequential ? "pipe" : "file";
        // The positions lie on both sides of the four header octets, of 64 KiB and of the
        // document's end. The last one, size, is the counter-check in which nothing fails.
        for (const qint64 at : {qint64(0), qint64(3), qint64(4), qint64(5), qint64(64 * 1024 - 1), qint64(64 * 1024),
                                size / 2, size - 2, size - 1, size})
            QTest::addRow("%s, fails after %lld of %lld", kind, at, size) << at << sequential;
    }
}

// A device that fails part way must not read as a document that ended.
void tst_FastInfosetReader::readFailureIsAnError()
{
    QFETCH(qint64, failAt);
    QFETCH(bool, sequential);
    VHTest::FailingDevice device(m_sample, failAt, sequential);
    FastInfosetStreamReader reader(&device);
    const QXmlStreamReader::TokenType last = readAll(reader);
    // Holds after a failure too, so a loop that runs until atEnd() stops.
    QVERIFY(reader.atEnd());
    // The failure position lies behind the last octet. The reader must finish without touching it,
    // which the failure count of zero confirms.
    if (failAt >= m_sample.size()) {
        QCOMPARE(last, QXmlStreamReader::EndDocument);
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(device.failures(), 0);
        return;
    }
    // Makes sure the device did fail, so that the error below has the intended cause.
    QVERIFY(device.failures() > 0);
    QCOMPARE(last, QXmlStreamReader::Invalid);
    QVERIFY(reader.hasError());
    QCOMPARE(reader.error(), FastInfoset::MiscError);
    // The header cannot be checked without its four octets.
    QCOMPARE(reader.errorString(), err(failAt < 4 ? FastInfoset::ErrorText::NotFastInfosetDocument
                                                  : FastInfoset::ErrorText::UnexpectedEof));
    // It stays failed: no token is taken from the octets after the failure.
    QCOMPARE(reader.readNext(), QXmlStreamReader::Invalid);
}

void tst_FastInfosetReader::mutatedDocumentsNeverCrash()
{
    // A fixed-seed mutation run: whatever the octets, the reader ends with
    // EndDocument or an error, and throws nothing.
    QList<QByteArray> corpus = {readFile(QStringLiteral("mixed.finf")), readFile(QStringLiteral("utf16.finf")),
                                hex("E0000001 00 7C 00 65 78 00 78 30 33 00000005 FF F0"),
                                hex("E0000001 20 00 80 00 00 61 3C 80 FF")};
    // The fixed seed gives the same edits on each run, so a failing round can be found again.
    QRandomGenerator random(20261212);
    int errors = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray octets = corpus[random.bounded(int(corpus.size()))];
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            // Leaves the four header octets alone, else most rounds would end at the header check.
            // The shortest hand-written document has 13 octets and at most three removals come
            // before this line, so the bound stays at 6 or more.
            const int at = 4 + random.bounded(int(octets.size()) - 4);
            switch (random.bounded(3)) {
            case 0: octets[at] = char(random.bounded(256)); break;
            case 1: octets.insert(at, char(random.bounded(256))); break;
            default: octets.remove(at, 1); break;
            }
        }
        Reader r(octets);
        const auto last = readAll(*r);
        // NoToken, which readAll gives when its limit is used up, fails here and so catches a
        // reader that never ends.
        QVERIFY(last == QXmlStreamReader::EndDocument || last == QXmlStreamReader::Invalid);
        if (last == QXmlStreamReader::Invalid) {
            // Reading stops at the first end token, so Invalid here must always come with an
            // error.
            QVERIFY(r->hasError());
            ++errors;
        }
        // The accessors stay safe whatever state the reader ended in.
        r->attributes();
        r->text();
        r->isWhitespace();
        r->name();
    }
    // A run without a single error would mean that the edits never reached the parser.
    QVERIFY(errors > 0);
}

// Runs the tests with a QCoreApplication and so without a display. The class has Q_OBJECT inside a
// .cpp, so the moc output is included below it.
QTEST_GUILESS_MAIN(tst_FastInfosetReader)
#include "tst_fastinfosetreader.moc"
